/*
 * Moves a control bar between dock bars and mini frames and keeps its sizes. A press either
 * captures the mouse through EnterDragMode or is passed to the mini frame; mouse moves then shift
 * the stored rectangle and let the dock bar move the bar, and the release ends the capture. The
 * stored rectangle, in parent coordinates, is the place and size the bar asks for and may differ
 * from its window. Docking and floating share one order: leave the old owner, change the parent,
 * then call OnParentChanged. The recent dock info remembers where the bar can go back to.
 */
#include "CZaraControlBar.h"

#include "CZaraAliveCheck.h"
#include "CZaraBaseTabbedBar.h"
#include "CZaraBaseTabWnd.h"

#include "CZaraDockBar.h"
#include "CZaraDockBarRow.h"
#include "CZaraDockManager.h"
#include "CZaraDockSite.h"
#include "CZaraGlobalData.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraSmartDockingManager.h"
#include "ZaraDockingCursor.h"

#include <CControlBar.h>
#include <afxext.h>
#include "CZaraGlobalUtils.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CZaraControlBar, CZaraBaseControlBar)

namespace control_bar_impl {

const int kGripperSize = 7;
const LPCTSTR kClassPrefix = L"DAROControlBar";
// The release FloatControlBar sends to end the bar's own drag.
const UINT kEndOwnDragFlags = 0xFFFF;

}  // namespace control_bar_impl

// ---------------------------------------------------------------------------
// The docking decision

BOOL zara::ShouldLeaveDockBar(const CRect& rectStored, const CRect& rectDockBar, BOOL bHorzDockBar,
                              CPoint ptCursor, int nSensitivity)
{
    // A stored rectangle that no longer overlaps the dock bar leaves at once, wherever the cursor
    // is. This is also how a bar pulled across the dock bar's thickness leaves, since the test
    // below looks along its length alone.
    CRect rectCommon;
    if (!rectCommon.IntersectRect(rectStored, rectDockBar))
        return TRUE;
    // With a sensitivity of 10 the reach is 20: on a horizontal dock bar spanning 0 to 800 the bar
    // counts as pulled out once its left edge is below -20 or its right edge is above 820.
    const int nReach = 2 * nSensitivity;
    const BOOL bPulledOut = bHorzDockBar ? (rectStored.left < rectDockBar.left - nReach ||
                                            rectStored.right > rectDockBar.right + nReach)
                                         : (rectStored.top < rectDockBar.top - nReach ||
                                            rectStored.bottom > rectDockBar.bottom + nReach);
    // Even a bar pulled out past the end stays while the cursor is still over the dock bar.
    return bPulledOut && !rectDockBar.PtInRect(ptCursor);
}

BOOL zara::ShouldDockIntoDockBar(const CRect& rectBar, const CRect& rectDockBar, CPoint pt, int nSensitivity)
{
    if (rectDockBar.PtInRect(pt))
        return TRUE;
    // One division: a share of exactly two thirds gives exactly 2/3 of the
    // sensitivity.
    double dblThreshold = nSensitivity;
    // The allowed distance is the sensitivity times the share of the bar between the cursor and
    // the bar's edge on the dock bar's side. A bar from 40 to 130 held at x = 100, with
    // sensitivity 15, gives 30 * 15 / 90 = 5, so a dock bar starting at 104 takes it (distance 4)
    // and one starting at 106 does not.
    double dblDistance = 0;
    // An empty bar rectangle would otherwise divide by zero.
    const double dblWidth = rectBar.Width() != 0 ? rectBar.Width() : 1;
    const double dblHeight = rectBar.Height() != 0 ? rectBar.Height() : 1;
    // The first matching side decides: a cursor both left of and above the dock bar is judged by
    // its horizontal distance alone.
    if (pt.x < rectDockBar.left) {
        dblThreshold = (rectBar.right - pt.x) * static_cast<double>(nSensitivity) / dblWidth;
        dblDistance = rectDockBar.left - pt.x;
    } else if (pt.x > rectDockBar.right) {
        dblThreshold = (pt.x - rectBar.left) * static_cast<double>(nSensitivity) / dblWidth;
        dblDistance = pt.x - rectDockBar.right;
    } else if (pt.y < rectDockBar.top) {
        dblThreshold = (rectBar.bottom - pt.y) * static_cast<double>(nSensitivity) / dblHeight;
        dblDistance = rectDockBar.top - pt.y;
    } else if (pt.y > rectDockBar.bottom) {
        dblThreshold = (pt.y - rectBar.top) * static_cast<double>(nSensitivity) / dblHeight;
        dblDistance = pt.y - rectDockBar.bottom;
    }
    // PtInRect leaves out the right and bottom edges. A cursor exactly on one of them, and within
    // the dock bar's span the other way, matches no branch above, so its distance stays 0 and it
    // passes for any sensitivity that is not negative.
    return dblDistance <= dblThreshold;
}

BEGIN_MESSAGE_MAP(CZaraControlBar, CZaraBaseControlBar)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_CANCELMODE()
ON_WM_CHAR()
ON_WM_CONTEXTMENU()
ON_WM_DESTROY()
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CZaraControlBar::CZaraControlBar()
    : m_bFirstInGroup(TRUE), m_bLastInGroup(TRUE), m_bActiveInGroup(TRUE), m_nElementCount(0),
      m_pElementBuffer(nullptr), m_cxLeftBorder(6), m_cxRightBorder(6), m_cyTopBorder(2), m_cyBottomBorder(2),
      m_nBorderExtra(0), m_nMRUWidth(0x7FFF), m_rectStored(0, 0, 0, 0), m_rectDragStart(0, 0, 0, 0),
      m_bCapturing(false), m_nBarId(0), m_ptGrabPoint(0, 0), m_ptLastDrag(0, 0), m_bToggling(false),
      m_bDragMode(FALSE), m_pMiniFrameClass(RUNTIME_CLASS(CZaraMiniFrameWnd)),
      m_hwndPendingMiniFrame(nullptr), m_bExclusiveRow(FALSE), m_nPinState(0), m_nMaximizedState(0),
      m_sizeMin(1, 1), m_recentDockInfo(this), m_rectLoadedDocked(0, 0, 0, 0), m_bLoadedFloating(FALSE),
      m_bForwardedDown(FALSE)
{
}

CZaraControlBar::~CZaraControlBar()
{
    // The buffer comes from calloc in SetElementBuffer, so it must go back through free; a null
    // pointer is fine here.
    std::free(m_pElementBuffer);
}

// ---------------------------------------------------------------------------
// Creation

BOOL CZaraControlBar::Create(LPCTSTR lpszClassName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                             DWORD dwControlBarStyle, CCreateContext* pContext)
{
    return CreateEx(0, lpszClassName, dwStyle, rect, pParentWnd, nID, dwControlBarStyle, pContext);
}

BOOL CZaraControlBar::CreateEx(DWORD dwStyleEx, LPCTSTR lpszClassName, DWORD dwStyle, const RECT& rect,
                               CWnd* pParentWnd, UINT nID, DWORD dwControlBarStyle, CCreateContext* pContext)
{
    // A caller without a class name gets one registered under this bar's own prefix.
    CString strClass = lpszClassName != nullptr ? CString(lpszClassName)
                                                : g_globalData.RegisterWindowClass(control_bar_impl::kClassPrefix);
    // Set before the window exists, so that handlers running during creation already find the id.
    m_nBarId = static_cast<int>(nID);
    if (!CZaraBaseControlBar::CreateEx(dwStyleEx, strClass, nullptr, dwStyle | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                       rect, pParentWnd, nID, dwControlBarStyle, pContext))
        return FALSE;

    // The recent rectangles are seeded in screen coordinates, while the caller's rectangle is
    // relative to the parent.
    CRect rectScreen = rect;
    if (pParentWnd != nullptr && pParentWnd->GetSafeHwnd() != nullptr)
        pParentWnd->ClientToScreen(rectScreen);
    // Docked rectangles that already hold a value are kept; the floating one below is replaced by
    // any creation rectangle that is not empty.
    if (m_recentDockInfo.m_recentMiniFrameInfo.m_rectDockedRect.IsRectEmpty())
        m_recentDockInfo.m_recentMiniFrameInfo.m_rectDockedRect = rectScreen;
    if (m_recentDockInfo.m_recentSliderInfo.m_rectDockedRect.IsRectEmpty())
        m_recentDockInfo.m_recentSliderInfo.m_rectDockedRect = rectScreen;
    if (!rectScreen.IsRectEmpty())
        m_recentDockInfo.m_rectRecentFloatingRect = rectScreen;

    SetOwner(pParentWnd);
    UpdateWindowRect();
    // The drag frame is attached just to a bar that can float at this moment.
    if (CanFloat())
        m_dragFrame.Attach(this);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Borders and stored rectangles

void CZaraControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom, int nExtra)
{
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
    m_nBorderExtra = nExtra;
}

void CZaraControlBar::SetBorders(LPCRECT lpRect, int nExtra)
{
    SetBorders(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, nExtra);
}

void CZaraControlBar::CalcInsideRect(CRect& rect, BOOL bHorz)
{
    const DWORD dwStyle = GetBarStyle();
    // Floating and tabbed bars show no border edges.
    AfxDeflateBarRect(rect, !IsFloating() && !IsTabbed() ? dwStyle : 0, bHorz, m_cxLeftBorder, m_cyTopBorder,
                      m_cxRightBorder, m_cyBottomBorder);
    // The gripper takes 7 units from the leading end: the top of a vertical bar, the left of a
    // horizontal one, or the right when the window has a right-to-left layout. The style flag
    // decides here, so a bar marked CBRS_FLOATING gives up no room.
    if ((dwStyle & CBRS_GRIPPER) && !(dwStyle & CBRS_FLOATING)) {
        if (!bHorz)
            rect.top += control_bar_impl::kGripperSize;
        else if (GetExStyle() & WS_EX_LAYOUTRTL)
            rect.right -= control_bar_impl::kGripperSize;
        else
            rect.left += control_bar_impl::kGripperSize;
    }
}

BOOL CZaraControlBar::SetElementBuffer(int nElements, int cbElement)
{
    // A negative count would be walked as a huge one; the old buffer stays.
    if (nElements < 0)
        return FALSE;
    // The new buffer is allocated before the old one is freed, so a failed allocation leaves both
    // buffer and count as they were. On success the elements start zeroed and nothing is copied
    // over; a count of 0 frees the buffer and leaves a null pointer.
    void* pBuffer = nullptr;
    if (nElements > 0) {
        pBuffer = std::calloc(static_cast<size_t>(nElements), static_cast<size_t>(cbElement));
        if (pBuffer == nullptr)
            return FALSE;
    }
    std::free(m_pElementBuffer);
    m_pElementBuffer = pBuffer;
    m_nElementCount = nElements;
    return TRUE;
}

CRect CZaraControlBar::WindowRectInParent() const
{
    // Without a parent the result stays in screen coordinates.
    CRect rect;
    GetWindowRect(rect);
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(rect);
    return rect;
}

void CZaraControlBar::UpdateWindowRect()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // The place comes from the window but the size from CalcFixedLayout, so the stored rectangle
    // holds the size the bar wants even while its row has squeezed the window.
    // GetAvailableExpandSize lives on that difference.
    CRect rect;
    GetWindowRect(rect);
    const CSize size = CalcFixedLayout(FALSE, IsHorizontal());
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(rect);
    m_rectStored = rect;
}

void CZaraControlBar::SetStoredSize(int cx, int cy)
{
    // Changes the wanted size without touching the window; the corner is taken again from where
    // the window is now.
    CRect rect = WindowRectInParent();
    rect.right = rect.left + cx;
    rect.bottom = rect.top + cy;
    m_rectStored = rect;
}

void CZaraControlBar::GetStoredScreenRect(CRect& rect) const
{
    rect = m_rectStored;
    if (CWnd* pParent = GetParent())
        pParent->ClientToScreen(rect);
}

void CZaraControlBar::OffsetStoredRect(int x, int y)
{
    // In a mirrored parent client x grows to the left, so a horizontal move measured on the screen
    // has to change its sign.
    CWnd* pParent = GetParent();
    if (IsHorizontal() && pParent != nullptr && (pParent->GetExStyle() & WS_EX_LAYOUTRTL))
        x = -x;
    m_rectStored.OffsetRect(x, y);
}

void CZaraControlBar::MoveByAlignment(DWORD dwAlignment, int nOffset)
{
    CRect rect = WindowRectInParent();
    // A bar docked at the left or right side shifts horizontally, any other vertically. Window and
    // stored rectangle move by the same offset, so a difference in size between them survives.
    if (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) {
        rect.OffsetRect(nOffset, 0);
        m_rectStored.OffsetRect(nOffset, 0);
    } else {
        rect.OffsetRect(0, nOffset);
        m_rectStored.OffsetRect(0, nOffset);
    }
    CWnd::SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CZaraControlBar::IsPointBeforeBar(int x, int y, BOOL bScreen) const
{
    // A bar outside a dock bar counts as lying after every point.
    CZaraBaseControlBar* pDockBar = GetParentDockBar();
    if (pDockBar == nullptr)
        return TRUE;
    CRect rect;
    GetWindowRect(rect);
    // With bScreen the point is in screen coordinates, as the window rectangle already is;
    // otherwise both are compared in the dock bar's client coordinates.
    if (!bScreen)
        pDockBar->ScreenToClient(rect);
    return pDockBar->IsHorizontal() ? x < rect.left : y < rect.top;
}

void CZaraControlBar::StoreRecentDockedRect()
{
    // The rectangle is kept relative to the dock bar, or to the dock site when there is none. With
    // neither, the earlier one stays.
    CWnd* pRef = GetParentDockBar();
    if (pRef == nullptr)
        pRef = GetDockSite();
    if (pRef == nullptr)
        return;
    CRect rect;
    GetWindowRect(rect);
    pRef->ScreenToClient(rect);
    m_recentDockInfo.m_recentSliderInfo.m_rectDockedRect = rect;
}

// ---------------------------------------------------------------------------
// Sizes along the orientation

int CZaraControlBar::GetAvailableExpandSize() const
{
    // How far the bar may grow back to its wanted length: a window 80 wide with a stored width of
    // 120 gives 40. A window at or past the stored length gives 0, not a negative number.
    CRect rect;
    GetWindowRect(rect);
    if (IsHorizontal())
        return rect.Width() >= m_rectStored.Width() ? 0 : m_rectStored.Width() - rect.Width();
    return rect.Height() >= m_rectStored.Height() ? 0 : m_rectStored.Height() - rect.Height();
}

int CZaraControlBar::GetAvailableStretchSize() const
{
    // The room left for shrinking. It is negative when the window is already smaller than its
    // minimum.
    CRect rect;
    GetWindowRect(rect);
    CSize sizeMin;
    GetMinSize(sizeMin);
    return IsHorizontal() ? rect.Width() - sizeMin.cx : rect.Height() - sizeMin.cy;
}

int CZaraControlBar::StretchBar(int nStretchSize, HDWP& /*hdwp*/)
{
    // The answer is the change really applied, so a caller can pass the rest on. A request of 50
    // with 40 to expand gives 40; a request of -50 with 30 to give gives -30. A bar 5 below its
    // minimum has -5 available, so a request of -10 turns into growth by 5.
    int nResult = 0;
    if (nStretchSize >= 1) {
        nResult = std::min(nStretchSize, GetAvailableExpandSize());
    } else {
        const int nAvailable = GetAvailableStretchSize();
        nResult = -nStretchSize > nAvailable ? -nAvailable : nStretchSize;
    }
    // Called even when the change is 0, whereas OnAfterStretch follows an actual move.
    OnBeforeStretch(nResult);
    if (nResult != 0) {
        CRect rect = WindowRectInParent();
        if (IsHorizontal())
            rect.right += nResult;
        else
            rect.bottom += nResult;
        // The move takes effect at once and does not join the caller's deferred batch.
        CZaraBaseControlBar::MoveWindow(rect, TRUE, nullptr);
        OnAfterStretch(nResult);
    }
    return nResult;
}

CSize CZaraControlBar::ResizeToRect(CSize& sizeRequested, CRect rect, BOOL bNoMinimum)
{
    // The rectangle must arrive in screen coordinates: it is compared with the window's edges
    // below and converted to the parent's coordinates just before the move.
    CRect rectWnd;
    GetWindowRect(rectWnd);
    CSize sizeChange(sizeRequested.cx - rectWnd.Width(), sizeRequested.cy - rectWnd.Height());
    if (!bNoMinimum) {
        CSize sizeMin;
        GetMinSize(sizeMin);
        if (sizeRequested.cx < sizeMin.cx) {
            // The edge being dragged gives way to the minimum. For a window from 100 to 200 with a
            // minimum of 50, a rectangle from 180 to 200 has its right edge in place, so the left
            // one goes back to 150. When the left edge is in place, or both have moved, the right
            // edge is adjusted.
            if (rectWnd.left == rect.left || (rectWnd.left != rect.left && rectWnd.right != rect.right))
                rect.right = rect.left + sizeMin.cx;
            else if (rectWnd.right == rect.right)
                rect.left = rect.right - sizeMin.cx;
            sizeChange.cx = rectWnd.Width() - rect.Width();
        }
        if (sizeRequested.cy < sizeMin.cy) {
            if (rectWnd.top == rect.top || (rectWnd.top != rect.top && rectWnd.bottom != rect.bottom))
                rect.bottom = rect.top + sizeMin.cy;
            else if (rectWnd.bottom == rect.bottom)
                rect.top = rect.bottom - sizeMin.cy;
            sizeChange.cy = rectWnd.Height() - rect.Height();
        }
    }
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(rect);
    CZaraBaseControlBar::MoveWindow(rect, TRUE, nullptr);
    return sizeChange;
}

CSize CZaraControlBar::CalcSizeChange(CSize& sizeChange, CRect rect)
{
    // Measures without moving anything: a window 100 wide asked for 30 with a minimum of 50
    // answers -50. The result goes both into the parameter and into the return value.
    CSize sizeMin;
    GetMinSize(sizeMin);
    if (rect.Width() < sizeMin.cx)
        rect.right = rect.left + sizeMin.cx;
    if (rect.Height() < sizeMin.cy)
        rect.bottom = rect.top + sizeMin.cy;
    CRect rectWnd;
    GetWindowRect(rectWnd);
    sizeChange = CSize(rect.Width() - rectWnd.Width(), rect.Height() - rectWnd.Height());
    return sizeChange;
}

void CZaraControlBar::AdjustSizeImmediate(BOOL bRecalcLayout)
{
    // A bar whose parent is a CZaraReBar keeps its window and stored rectangle as they are.
    if (zara::IsKindOfClassName(GetParent(), "CZaraReBar"))
        return;
    const CSize size = CalcFixedLayout(FALSE, IsHorizontal());
    CRect rect;
    GetWindowRect(rect);
    // The size is set just when it differs, which spares a needless move and repaint.
    if (rect.Size() != size)
        CWnd::SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (GetParentDockBar() != nullptr) {
        // The stored rectangle has to hold the new size before the row arranges its bars, and the
        // row must be arranged before the frame lays itself out.
        UpdateWindowRect();
        if (bRecalcLayout) {
            if (CZaraDockBarRow* pRow = GetDockBarRow())
                pRow->ArrangeBars(this);
            if (CWnd* pFrame = GetParentFrameWindow(this))
                if (pFrame->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
                    static_cast<CFrameWnd*>(pFrame)->RecalcLayout();
        }
    }
}

void CZaraControlBar::AdjustParentLayout()
{
    // For a bar in a row just the wanted size is refreshed; laying the row out is left to others.
    if (GetDockBarRow() != nullptr) {
        UpdateWindowRect();
        return;
    }
    // Tab windows lay out their own tabs.
    CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetParentMiniFrame());
    if (pMiniFrame != nullptr && !zara::IsKindOfClassName(GetParent(), "CZaraTabWnd"))
        pMiniFrame->AdjustLayout();
}

void CZaraControlBar::OnRTLChanged(BOOL bIsRTL)
{
    // The flag is global, so it changes the direction for the whole program, not for this bar
    // alone.
    g_globalData.m_bIsRTL = bIsRTL;
    // Setting the stored position again makes the parent read the same client coordinates in its
    // new direction.
    if (IsHorizontal() && GetParentDockBar() != nullptr)
        CWnd::SetWindowPos(nullptr, m_rectStored.left, m_rectStored.top,
                           m_rectStored.Width(), m_rectStored.Height(), SWP_NOZORDER);
}

// ---------------------------------------------------------------------------
// Class tests and copies

BOOL CZaraControlBar::IsTabbed() const
{
    // Two arrangements count as tabbed: the bar directly in a tab window that belongs to a tabbed
    // bar or tabbed toolbar, or the bar inside a wrapper that sits in a tab window. In the second
    // case the owner of the tab window is not looked at.
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return FALSE;
    CWnd* pGrand = pParent->GetParent();
    if (zara::IsKindOfClassName(pParent, "CZaraBaseTabWnd"))
        return zara::IsKindOfClassName(pGrand, "CZaraBaseTabbedBar") ||
               zara::IsKindOfClassName(pGrand, "CZaraTabbedToolbar");
    return zara::IsKindOfClassName(pParent, "CZaraDockingCBWrapper") &&
           zara::IsKindOfClassName(pGrand, "CZaraBaseTabWnd");
}

BOOL CZaraControlBar::CanBeDocked(CZaraBaseControlBar* pDockBar) const
{
    // One shared side is enough. A bar enabled for left and right has no bit in common with a top
    // dock bar and is refused.
    return pDockBar != nullptr && (GetEnabledAlignment() & pDockBar->GetCurrentAlignment()) != 0;
}

BOOL CZaraControlBar::CanBeTabbedDocument() const
{
    // Only a frame that allows it takes panes as tabbed documents.
    if (IsAutoHideMode())
        return FALSE;
    CZaraDockSite* pSite = CZaraDockSite::FromWnd(GetDockSite());
    return pSite != nullptr && pSite->CanConvertPanesToDocuments();
}

void CZaraControlBar::CopyState(CZaraBaseControlBar* pOrgBar)
{
    CZaraBaseControlBar::CopyState(pOrgBar);
    // A source of another class passes on no more than what the base class copied.
    CZaraControlBar* pOther = DYNAMIC_DOWNCAST(CZaraControlBar, pOrgBar);
    if (pOther == nullptr)
        return;
    m_bFirstInGroup = pOther->m_bFirstInGroup;
    m_bLastInGroup = pOther->m_bLastInGroup;
    m_bActiveInGroup = pOther->m_bActiveInGroup;
    // Asks the method rather than reading the field, so a minimum computed by an override is what
    // gets copied.
    pOther->GetMinSize(m_sizeMin);
    m_recentDockInfo = pOther->m_recentDockInfo;
    m_rectLoadedDocked = pOther->m_rectLoadedDocked;
    m_bLoadedFloating = pOther->m_bLoadedFloating;
}

BOOL CZaraControlBar::LoadBarString(UINT uiResID, CString& str) const
{
    str.Empty();
    // A tabbed bar speaks with the words of its active tab.
    if (IsKindOf(RUNTIME_CLASS(CZaraBaseTabbedBar))) {
        CZaraBaseTabWnd* pTabWnd = static_cast<const CZaraBaseTabbedBar*>(this)->GetTabWindow();
        // The active pane is asked first and may itself be a tabbed bar, which then asks its own
        // active pane. The test against this bar keeps the recursion from looping. When the pane
        // has no such string, the resource string is loaded below.
        const CZaraControlBar* pActive =
            pTabWnd != nullptr ? DYNAMIC_DOWNCAST(CZaraControlBar, pTabWnd->GetActiveWnd()) : nullptr;
        if (pActive != nullptr && pActive != this && pActive->LoadBarString(uiResID, str))
            return TRUE;
        str.Empty();
    }
    return str.LoadString(uiResID);
}

// ---------------------------------------------------------------------------
// Docking and floating

BOOL CZaraControlBar::OnBeforeDock(CZaraBaseControlBar** /*ppDockBar*/, LPCRECT /*lpRect*/, int /*nMethod*/)
{
    // The frame's pin comes back when the bar floats again.
    if (CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetParentMiniFrame()))
        m_nPinState = pMiniFrame->IsPinned() ? 1 : 0;
    // This version accepts every dock; an override can refuse with FALSE.
    return TRUE;
}

BOOL CZaraControlBar::DockControlBar(CZaraBaseControlBar* pTarget, LPCRECT lpRect, int nMethod)
{
    // The target goes in by address, so an override of OnBeforeDock can exchange it, and Dock then
    // works with the new one. OnAfterDock runs just after a successful dock.
    if (!OnBeforeDock(&pTarget, lpRect, nMethod) || !Dock(pTarget, lpRect, nMethod))
        return FALSE;
    OnAfterDock(pTarget, lpRect, nMethod);
    return TRUE;
}

BOOL CZaraControlBar::DockByMouse(CZaraBaseControlBar* pDockBar)
{
    // Method 1 marks a dock made during a mouse drag; Dock and ReparentBar then keep the drag
    // going.
    return DockControlBar(pDockBar, nullptr, 1);
}

BOOL CZaraControlBar::Dock(CZaraBaseControlBar* pTargetBar, LPCRECT lpRect, int nMethod)
{
    // Method 2, the double click, ignores the caller's target and goes back to the remembered dock
    // bar.
    if (nMethod == 2) {
        pTargetBar = m_recentDockInfo.m_pRecentDockBar;
        // Without a remembered dock bar the dock manager docks the bar by
        // its own rules.
        if (pTargetBar == nullptr) {
            if (CZaraDockManager* pManager = g_globalUtils.DockManagerOfFrame(GetDockSite()))
                pManager->DockControlBar(this, 0, nullptr);
            return TRUE;
        }
    }
    // The checks come before any change, so a refused bar stays where it was.
    if (pTargetBar == nullptr || !CanBeDocked(pTargetBar) || !pTargetBar->CanAcceptBar(this))
        return FALSE;
    // Both the rectangle and the mini frame must be read now: DockToDockBar takes the bar out of
    // the frame and gives it another parent.
    CRect rectWnd;
    GetWindowRect(rectWnd);
    CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetParentMiniFrame());
    // The drag goes on after docking when the bar came from no mini frame, or from one that is
    // being moved.
    const BOOL bContinue = pMiniFrame == nullptr || pMiniFrame->IsMoving();
    // Drawing is held back until the bar has its new parent and its place in a row, so the steps
    // between do not show.
    pTargetBar->SetRedraw(FALSE);
    DockToDockBar(pTargetBar, nMethod);
    if (CZaraDockBar* pDockBar = DYNAMIC_DOWNCAST(CZaraDockBar, pTargetBar)) {
        // A mouse dock places the bar by where its window stood before the change of parent;
        // methods 2 and 4 use the caller's rectangle. With any other method the bar gets the new
        // parent but no placing here.
        if (nMethod == 1) {
            pDockBar->DockControlBar(this, 1, rectWnd);
            if (bContinue)
                OnContinueMoving();
        } else if (nMethod == 2 || nMethod == 4) {
            pDockBar->DockControlBar(this, nMethod, lpRect);
        }
    }
    pTargetBar->SetRedraw(TRUE);
    return TRUE;
}

void CZaraControlBar::DockToDockBar(CZaraBaseControlBar* pDockBar, int nMethod)
{
    if (pDockBar == nullptr)
        return;
    // Set before the change of parent, which is why OnBeforeChangeParent looks for the old dock
    // bar through the parent window.
    if (zara::IsKindOfClassName(pDockBar, "CZaraDockBar"))
        SetParentDockBar(pDockBar);
    ReparentBar(pDockBar, nMethod);
    // A docked bar may have all its borders again, and without the floating flag CalcInsideRect
    // makes room for the gripper.
    m_dwBarStyle = (m_dwBarStyle | CBRS_BORDER_ANY) & ~CBRS_FLOATING;
    SetBarAlignment(pDockBar->GetCurrentAlignment());
}

void CZaraControlBar::ReparentBar(CWnd* pNewParent, int nMethod)
{
    // Read before SetParent, which cuts the bar's link to the frame.
    CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetParentMiniFrame());
    CWnd* pOldParent = GetParent();
    OnBeforeChangeParent(pNewParent, FALSE);
    if (pMiniFrame != nullptr) {
        // In the first mouse dock of a drag, with no frame pending yet, the delay is FALSE and the
        // frame's handle is remembered; DestroyPendingMiniFrame destroys that window when the drag
        // ends, if it still exists. In all other cases the removal is delayed and the pending
        // handle stays as it is.
        const BOOL bDelay = !(nMethod == 1 && m_hwndPendingMiniFrame == nullptr);
        if (!bDelay)
            m_hwndPendingMiniFrame = pMiniFrame->GetSafeHwnd();
        pMiniFrame->RemoveControlBar(this, FALSE, bDelay);
        // The frame was being dragged, so it is told the button is up and ends its own drag.
        if (nMethod == 1)
            pMiniFrame->SendMessage(WM_LBUTTONUP, 0, 0);
    }
    if (pNewParent != nullptr && pNewParent != pOldParent)
        SetParent(pNewParent);
    // Called even when the parent stays the same, so the stored rectangle is refreshed either way.
    OnParentChanged(pOldParent);
}

void CZaraControlBar::OnBeforeChangeParent(CWnd* /*pWndNewParent*/, BOOL /*bDelay*/)
{
    // The parent dock bar is already the new one here: the old one is the
    // parent window.
    if (CZaraDockBar* pDockBar = DYNAMIC_DOWNCAST(CZaraDockBar, GetParent()))
        pDockBar->RemoveControlBar(this, FALSE);
}

void CZaraControlBar::OnParentChanged(CWnd* /*pWndOldParent*/)
{
    // The stored rectangle is relative to the parent and would be wrong under the new one.
    UpdateWindowRect();
    // Outside a dock bar the bar must not keep pointers to the dock bar and row it has left.
    if (!zara::IsKindOfClassName(GetParent(), "CZaraDockBar")) {
        SetParentDockBar(nullptr);
        SetDockBarRow(nullptr);
    }
}

void CZaraControlBar::UndockControlBar(BOOL bDelay)
{
    if (CZaraDockBar* pDockBar = DYNAMIC_DOWNCAST(CZaraDockBar, GetParentDockBar()))
        pDockBar->RemoveControlBar(this, FALSE);
    // With a delay the caller has to see to the layout, for example after removing several bars.
    if (!bDelay)
        AdjustDockingLayout(nullptr);
}

BOOL CZaraControlBar::FloatControlBar(CRect rect, int nMethod, BOOL bShow)
{
    // A bar with nothing to float answers TRUE, as does one whose OnBeforeFloat refuses. FALSE is
    // kept for a mini frame that could not be created and for a bar that went away during the
    // layout.
    if ((!IsDocked() && !IsTabbed()) || !CanFloat() || !(GetStyle() & WS_CHILD))
        return TRUE;
    CRect rectOld;
    // The old place is noted in the dock site's coordinates now, so that it can be repaired after
    // the bar has left.
    GetWindowRect(rectOld);
    CFrameWnd* pDockSite = GetDockSite();
    if (pDockSite != nullptr)
        pDockSite->ScreenToClient(rectOld);
    // Read once, so that ending the old drag and placing the new frame work with the same point.
    const CPoint ptCursor = zara::GetDockingCursorPos();
    if (!OnBeforeFloat(rect, nMethod))
        return TRUE;
    // Saved state may hold any rectangle; placing one past window range
    // would overflow.
    rect = CZaraRecentDockInfo::HoldToWindowRange(rect);
    CRect rectMargins(16, 16, 16, 16);
    g_globalUtils.AdjustRectToWorkArea(rect, &rectMargins);

    CZaraMiniFrameWnd* pMiniFrame = CreateDefaultMiniFrame(rect);
    // Nothing has been detached yet, so the bar simply stays where it is.
    if (pMiniFrame == nullptr)
        return FALSE;
    CZaraDockManager* pManager = g_globalUtils.DockManagerOfFrame(pDockSite);
    // The place must be recorded before the bar leaves it. It is skipped in a mouse drag, where
    // the press has recorded it, and while a saved state is restored, where it would overwrite the
    // loaded places.
    if (nMethod != 1 && pManager != nullptr && !CZaraBaseControlBar::s_bRestoringDockState)
        StoreRecentDockInfo();
    pMiniFrame->SetRecentFloatingRect(m_recentDockInfo.m_rectRecentFloatingRect);
    CZaraBaseControlBar* pOldDockBar = GetParentDockBar();
    CWnd* pOldParent = GetParent();
    OnBeforeChangeParent(pMiniFrame, FALSE);
    if (nMethod == 1) {
        // This release ends the bar's own capture. Its special flags make OnLButtonUp keep the
        // pending mini frame, since the drag as a whole is not over.
        CPoint ptClient = ptCursor;
        ScreenToClient(&ptClient);
        SendMessage(WM_LBUTTONUP, control_bar_impl::kEndOwnDragFlags, MAKELPARAM(ptClient.x, ptClient.y));
        // A tabbed bar's drag may have passed on to a mini frame: that one
        // is told the button is up too.
        if (IsKindOf(RUNTIME_CLASS(CZaraBaseTabbedBar))) {
            CPoint ptFrame = ptCursor;
            pMiniFrame->ScreenToClient(&ptFrame);
            pMiniFrame->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptFrame.x, ptFrame.y));
        }
    }
    // The old dock bar has already let go of the bar in OnBeforeChangeParent, and the frame takes
    // it in below once it is the parent.
    SetParent(pMiniFrame);
    OnParentChanged(pOldDockBar != nullptr ? pOldDockBar : pOldParent);
    SetParentDockBar(nullptr);
    pMiniFrame->AddControlBar(this);
    pMiniFrame->CheckGripperVisibility();
    CWnd::SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    // In immediate mode the new frame takes over the running drag and passes over the first mouse
    // move after that.
    if (nMethod == 1 && (GetControlBarStyle() & DARO_DT_IMMEDIATE)) {
        pMiniFrame->EnterDragMode(nullptr);
        pMiniFrame->SetSkipNextMouseMove();
    }
    OnAfterFloat();
    // Set after OnAfterFloat has changed the alignment; DockToDockBar clears it again.
    m_dwBarStyle |= CBRS_FLOATING;
    AdjustParentLayout();
    if (bShow) {
        // The mini frame's layout, which an application may override, can
        // take the bar with it: FALSE then, and nothing of the bar is read.
        CZaraAliveCheck alive(this);
        pMiniFrame->OnBarRecalcLayout();
        if (alive.IsGone())
            return FALSE;
    }

    if (nMethod == 1) {
        // Places the frame so that the grabbed point stays under the cursor. With the frame at
        // (100, 100), a grab point 30 right and 10 down in it and the cursor at (400, 300), the
        // frame shifts by (270, 190) to (370, 290).
        CRect rectFrame;
        pMiniFrame->GetWindowRect(rectFrame);
        CPoint ptGrab = m_ptGrabPoint;
        ClientToScreen(&ptGrab);
        ptGrab -= rectFrame.TopLeft();
        // A long docked bar can be grabbed beyond the end of its shorter frame. At 500 in a frame
        // 200 wide the point becomes 100, the middle; vertically it falls back to the middle of
        // the caption.
        if (ptGrab.x < 0 || ptGrab.x > rectFrame.Width())
            ptGrab.x = rectFrame.Width() / 2;
        if (ptGrab.y < 0 || ptGrab.y > rectFrame.Height())
            ptGrab.y = pMiniFrame->GetCaptionHeight() / 2;
        rectFrame.OffsetRect(ptCursor - (rectFrame.TopLeft() + ptGrab));
        pMiniFrame->SetWindowPos(nullptr, rectFrame.left, rectFrame.top, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        pMiniFrame->HotPoint() = ptCursor;
    }
    // The bar now lives in the frame, but the frame is left unshown for the caller.
    if (!bShow)
        return TRUE;
    // Shown without activation, so the focus stays where it was unless the bar asks for it below.
    pMiniFrame->ShowWindow(SW_SHOWNA);
    if (pDockSite != nullptr) {
        pDockSite->RedrawWindow(rectOld, nullptr, 0x5B1);
        // An OLE container's frame does not lay its bars out by itself.
        if (zara::IsKindOfClassName(pDockSite, "CZaraOleCntrFrameWnd"))
            if (CZaraDockSite* pSite = CZaraDockSite::FromWnd(pDockSite))
                pSite->AdjustDockingLayout(nullptr);
    }
    if (TakesFocusOnFloat())
        pMiniFrame->SetFocus();
    return TRUE;
}

CZaraMiniFrameWnd* CZaraControlBar::CreateDefaultMiniFrame(CRect rect)
{
    // A bar without a frame class cannot float; FloatControlBar then answers FALSE.
    if (m_pMiniFrameClass == nullptr)
        return nullptr;
    CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, m_pMiniFrameClass->CreateObject());
    if (pMiniFrame == nullptr)
        return nullptr;
    CWnd* pParentFrame = GetParentFrameWindow(this);
    // Given before Create, so the frame already knows its manager while its window is being made.
    pMiniFrame->SetDockManager(g_globalUtils.DockManagerOfFrame(GetDockSite()));
    if (pParentFrame == nullptr || !pMiniFrame->Create(L"", WS_POPUP, rect, pParentFrame)) {
        // A frame that got a window has to go through DestroyWindow; one without a window is
        // deleted here, as no window message will end it.
        if (pMiniFrame->GetSafeHwnd() != nullptr)
            pMiniFrame->DestroyWindow();
        else
            delete pMiniFrame;
        return nullptr;
    }
    return pMiniFrame;
}

void CZaraControlBar::OnAfterFloat()
{
    // A floating bar is laid out as if docked at the top, that is, horizontally.
    SetBarAlignment(CBRS_ALIGN_TOP);
    if (CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetParentMiniFrame())) {
        // Gives the new frame the pin state that OnBeforeDock saved from the last one.
        pMiniFrame->Pin(m_nPinState != 0);
        pMiniFrame->SetWindowPos(nullptr, 0, 0, 0, 0,
                                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

void CZaraControlBar::OnPressCloseButton()
{
    // Does nothing for a docked bar, or when the frame refuses to close.
    CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetParentMiniFrame());
    if (pMiniFrame != nullptr && pMiniFrame->CanCloseFrame())
        pMiniFrame->CloseMiniFrame();
}

CZaraBaseControlBar* CZaraControlBar::DockAtCursor(BOOL& bDocked)
{
    // This version docks nowhere. Returning the bar itself also keeps OnLButtonUp from floating it
    // after a standard drag, so an override that wants that must return something else.
    bDocked = FALSE;
    return this;
}

int CZaraControlBar::GetDockingStatus(CPoint pt, int nSensitivity, CZaraBaseControlBar*& pDockBar)
{
    // The dock bar found near the point is handed back in either case, also when the answer is
    // about leaving the present one.
    pDockBar = ControlBarFromPoint(pt, nSensitivity, false, g_globalUtils.RuntimeClassFromName(L"CZaraDockBar"));
    CRect rectStored;
    GetStoredScreenRect(rectStored);
    // The answer has two meanings: for a bar in a dock bar TRUE says that it should leave, for any
    // other bar that it should dock into the one found.
    if (CZaraBaseControlBar* pParentDockBar = GetParentDockBar()) {
        CRect rectDockBar;
        pParentDockBar->GetWindowRect(rectDockBar);
        return zara::ShouldLeaveDockBar(rectStored, rectDockBar, pParentDockBar->IsHorizontal(), pt, nSensitivity);
    }
    if (pDockBar == nullptr || !CanBeDocked(pDockBar))
        return FALSE;
    CRect rectBar, rectDockBar;
    GetWindowRect(rectBar);
    pDockBar->GetWindowRect(rectDockBar);
    return zara::ShouldDockIntoDockBar(rectBar, rectDockBar, pt, nSensitivity);
}

void CZaraControlBar::StoreRecentDockInfo()
{
    // Outside a dock bar both pointers become null, and a later Dock with method 2 falls back to
    // the dock manager; the row index keeps its earlier value.
    m_recentDockInfo.m_pRecentDockBarRow = GetDockBarRow();
    m_recentDockInfo.m_pRecentDockBar = GetParentDockBar();
    if (CZaraDockBar* pDockBar = DYNAMIC_DOWNCAST(CZaraDockBar, GetParentDockBar()))
        m_recentDockInfo.m_nRecentRowIndex = pDockBar->GetRowIndex(GetDockBarRow());
    StoreRecentDockedRect();
}

void CZaraControlBar::RestoreDockState(CZaraDockManager* pDockManager)
{
    // A bar loaded as floating needs no docking, just its recent visibility.
    if (m_bLoadedFloating) {
        ShowControlBar(GetRecentVisibleState(), TRUE, FALSE);
        return;
    }
    // Back into the outermost dock bar of the remembered side, shown by
    // its recent state; the row then shares its length again.
    if (pDockManager == nullptr)
        return;
    CZaraBaseControlBar* pDockBar = pDockManager->FindDockBar(m_recentDockInfo.m_dwRecentAlignmentToFrame, TRUE);
    if (pDockBar != nullptr) {
        // The loaded rectangle may be any; the dock bar moves it to screen
        // coordinates, which overflows past window range.
        const CRect rectDocked = CZaraRecentDockInfo::HoldToWindowRange(m_recentDockInfo.GetRecentRect(TRUE));
        pDockManager->DockControlBar(this, static_cast<UINT>(pDockBar->GetDlgCtrlID()), &rectDocked);
    }
    // Asked for again, because no dock bar may have been found above or the docking may have
    // failed.
    if (CZaraDockBar* pParentDockBar = DYNAMIC_DOWNCAST(CZaraDockBar, GetParentDockBar())) {
        pParentDockBar->ShowControlBar(this, GetRecentVisibleState(), TRUE, FALSE);
        if (CZaraDockBarRow* pRow = GetDockBarRow())
            pRow->ExpandBars();
    }
}

// ---------------------------------------------------------------------------
// Dragging

void CZaraControlBar::EnterDragMode(BOOL bChangeHotPoint)
{
    const CPoint ptCursor = zara::GetDockingCursorPos();
    UpdateWindowRect();
    // The grab point is updated even if no drag starts below, and FloatControlBar later uses it to
    // put the frame under the cursor.
    if (bChangeHotPoint) {
        m_ptGrabPoint = ptCursor;
        ScreenToClient(&m_ptGrabPoint);
    }
    // A drag already under way is not started twice, and a bar that is not docked does not capture
    // the mouse itself.
    if (m_bCapturing || !IsDocked())
        return;
    SetCapture();
    m_bCapturing = true;
    // The bar and the drag frame must start from the same point, as each move is measured from the
    // last one.
    m_ptLastDrag = ptCursor;
    m_dragFrame.m_ptLast = ptCursor;
    SetDragMode(TRUE);
    GetWindowRect(m_rectDragStart);
}

void CZaraControlBar::DestroyPendingMiniFrame(HWND hwndKeep)
{
    // The handle is cleared before the window is destroyed, so a call made during the destruction
    // finds nothing left to do.
    const HWND hwnd = m_hwndPendingMiniFrame;
    m_hwndPendingMiniFrame = nullptr;
    // The frame may have gone by itself in the meantime, hence the IsWindow test; the caller can
    // spare one frame by naming it.
    if (hwnd != nullptr && hwnd != hwndKeep && ::IsWindow(hwnd))
        ::DestroyWindow(hwnd);
}

void CZaraControlBar::EndDrag()
{
    if (m_bCapturing) {
        // Cleared before the capture is released, so that messages sent by the release find the
        // drag already over.
        m_bCapturing = false;
        ::ReleaseCapture();
    }
    if (m_dragFrame.m_bDragStarted)
        m_dragFrame.EndTracking(TRUE);
    SetDragMode(FALSE);
    DestroyPendingMiniFrame();
}

void CZaraControlBar::EndDragForToggle()
{
    // Marks the button release that follows the double click: OnLButtonUp then does not pass it to
    // the mini frame, and clears the mark.
    m_bToggling = true;
    StoreRecentDockInfo();
    if (m_bCapturing)
        EndDrag();
}

void CZaraControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A second press during a drag, or a bar that cannot float, gets the default handling.
    if (m_bCapturing || !CanFloat()) {
        CZaraBaseControlBar::OnLButtonDown(nFlags, point);
        return;
    }
    const DWORD dwMode = GetControlBarStyle();
    CWnd* pMiniFrame = GetParentMiniFrame();
    if ((dwMode & DARO_DT_IMMEDIATE) || pMiniFrame != nullptr) {
        // Recorded while the bar is still in place, because the drag starts moving it right away.
        StoreRecentDockInfo();
        if (pMiniFrame == nullptr) {
            EnterDragMode(TRUE);
            m_bForwardedDown = FALSE;
            CZaraBaseControlBar::OnLButtonDown(nFlags, point);
        } else if (!IsDocked()) {
            // The only bar of a mini frame: the frame moves as a whole.
            CPoint ptFrame = point;
            MapWindowPoints(pMiniFrame, &ptFrame, 1);
            m_bForwardedDown = TRUE;
            pMiniFrame->SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(ptFrame.x, ptFrame.y));
        } else {
            // A bar docked inside a mini frame drags on its own instead of moving the frame.
            EnterDragMode(TRUE);
            m_bForwardedDown = FALSE;
        }
        return;
    }
    // In the standard mode the bar stays put during the drag and the drag frame follows the mouse.
    if (dwMode & DARO_DT_STANDARD)
        EnterDragMode(TRUE);
    CZaraBaseControlBar::OnLButtonDown(nFlags, point);
}

void CZaraControlBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bCapturing) {
        CZaraBaseControlBar::OnMouseMove(nFlags, point);
        return;
    }
    // The bar itself moves at the release, when OnLButtonUp reads the tracked rectangle.
    if (!(GetControlBarStyle() & DARO_DT_IMMEDIATE)) {
        m_dragFrame.TrackMove(FALSE);
        return;
    }
    // Measured on the screen, since the point passed in is relative to the bar, which moves along.
    // From x = 300 to 305 the offset is 5.
    const CPoint ptCursor = zara::GetDockingCursorPos();
    const CSize offset = ptCursor - m_ptLastDrag;
    m_rectDragStart.OffsetRect(offset);
    // The stored rectangle follows the cursor before the dock bar is asked to move the bar, even
    // where the window cannot follow; GetDockingStatus measures from it whether the bar should
    // leave.
    OffsetStoredRect(offset.cx, offset.cy);
    m_ptLastDrag = ptCursor;
    if (CZaraDockBar* pDockBar = DYNAMIC_DOWNCAST(CZaraDockBar, GetParentDockBar())) {
        pDockBar->MoveControlBar(this, nFlags, offset.cx, offset.cy);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

void CZaraControlBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bCapturing) {
        m_bCapturing = false;
        ::ReleaseCapture();
        // The release sent by FloatControlBar keeps the pending frame; a real one ends the drag
        // and the frame with it.
        if (nFlags != control_bar_impl::kEndOwnDragFlags)
            DestroyPendingMiniFrame();
        SetDragMode(FALSE);
        // Markers left by a mini frame whose drag this bar took over go too.
        if (CZaraDockManager* pManager = g_globalUtils.DockManagerOfFrame(GetParent()))
            if (CZaraSmartDockingManager* pSmart = pManager->GetSmartDockingManagerPermanent())
                pSmart->Stop();
        const DWORD dwMode = GetControlBarStyle();
        if ((dwMode & DARO_DT_STANDARD) && !(dwMode & DARO_DT_IMMEDIATE) && m_dragFrame.m_bDragStarted) {
            // The place where the bar would dock is preferred to the dragged rectangle. It is
            // copied before EndTracking ends the tracking that produced it.
            const CRect rect =
                m_dragFrame.m_rectExpectedDocked.IsRectEmpty() ? m_dragFrame.m_rectDrag : m_dragFrame.m_rectExpectedDocked;
            m_dragFrame.EndTracking(TRUE);
            StoreRecentDockInfo();
            BOOL bDocked = FALSE;
            CZaraBaseControlBar* pBar = DockAtCursor(bDocked);
            // Floats when nothing took the bar at the cursor, the rectangle is not empty and
            // DockAtCursor returned something other than this bar.
            if (!bDocked && !rect.IsRectEmpty() && pBar != this)
                FloatControlBar(rect, 5, TRUE);
        }
        return;
    }
    CWnd* pMiniFrame = GetParentMiniFrame();
    // The mini frame got the press, so it gets the release too, in its own coordinates. After a
    // double click the release stays with the bar.
    if (pMiniFrame != nullptr && pMiniFrame->IsWindowVisible() && !m_bToggling) {
        CPoint ptFrame = point;
        MapWindowPoints(pMiniFrame, &ptFrame, 1);
        pMiniFrame->SendMessage(WM_LBUTTONUP, nFlags, MAKELPARAM(ptFrame.x, ptFrame.y));
        return;
    }
    m_bToggling = false;
    if (CZaraDockBarRow* pRow = GetDockBarRow())
        pRow->UpdateVisibleState(FALSE);
    CZaraBaseControlBar::OnLButtonUp(nFlags, point);
}

void CZaraControlBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // The first click of the pair may have started a drag, which has to end before the bar changes
    // its parent.
    EndDragForToggle();
    if (CanFloat()) {
        FloatControlBar(m_recentDockInfo.m_rectRecentFloatingRect, 2, TRUE);
        CZaraBaseControlBar::OnLButtonDblClk(nFlags, point);
    }
}

void CZaraControlBar::OnCancelMode()
{
    CZaraBaseControlBar::OnCancelMode();
    // Losing the mouse to a dialog or menu ends the drag, and the bar stays where it is.
    if (m_bCapturing)
        EndDrag();
}

void CZaraControlBar::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Escape ends the drag but does not put the bar back; the key still goes on to the base class.
    if (nChar == VK_ESCAPE && m_bCapturing)
        EndDrag();
    CZaraBaseControlBar::OnChar(nChar, nRepCnt, nFlags);
}

void CZaraControlBar::OnDestroy()
{
    // A tab takes its record out of its tabbed bar. A dock bar never keeps
    // a destroyed bar in its rows.
    if (CZaraBaseTabbedBar* pTabbedBar = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, GetParentTabbedBar()))
        pTabbedBar->RemoveDestroyedBar(this);
    if (CZaraDockBar* pDockBar = DYNAMIC_DOWNCAST(CZaraDockBar, GetParent()))
        pDockBar->RemoveControlBar(this, FALSE);
    // Runs last, after the tabbed bar and dock bar have dropped their records of the bar.
    CZaraBaseControlBar::OnDestroy();
}

void CZaraControlBar::OnNcDestroy()
{
    // The bar leaves the global list and its mini frame while its handle is still valid. The base
    // handler comes last because it detaches the handle and may delete the object, so nothing of
    // the bar may be read after it.
    CZaraMiniFrameWnd::AddRemoveBarFromGlobalList(this, FALSE);
    if (CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetParentMiniFrame()))
        pMiniFrame->RemoveControlBar(this, FALSE, FALSE);
    CZaraBaseControlBar::OnNcDestroy();
}
