/*
 * Implements a splitter that resizes docked panes and, as a default slider, stands for a whole
 * docked group by owning its container manager. A drag moves just a marker window between limits
 * taken from the manager; releasing the button turns the marker's distance into a Move, while a
 * cancel drops it. Calls that add, insert, replace or find bars pass to the manager, and those
 * that change the group then bring the slider's visibility in line. A group left empty and
 * unreferenced takes its slider out of the dock manager. Once its window is made, the object
 * deletes itself in OnNcDestroy.
 */
#include "CZaraSlider.h"

#include "CZaraBarContainer.h"
#include "CZaraBarContainerManager.h"
#include "CZaraDockingControlBar.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraSDPlaceMarkerWnd.h"
#include "CZaraVisualManager.h"
#include "ZaraCoreResource.h"
#include "ZaraDockingCursor.h"
#include "ZaraDockingLookTable.h"

#include <afxext.h>

#include <algorithm>

IMPLEMENT_DYNCREATE(CZaraSlider, CZaraBaseControlBar)

int CZaraSlider::m_nDefaultWidth = 6;
// How far the slider stays from both ends of its drag range, in pixels before DPI scaling.
int CZaraSlider::m_nDragMargin = 25;
// Both cursors are shared by the sliders and loaded by the first OnCreate that finds them null.
HCURSOR CZaraSlider::s_hcurVert = nullptr;
HCURSOR CZaraSlider::s_hcurHorz = nullptr;

namespace slider_impl {

const LPCTSTR kClassPrefix = _T("DAROSlider");
const int kMarkerShape = 0;
const COLORREF kMarkerColour = 0xFF000000;
// Full alpha, so the drag marker is opaque on a layered window.
const int kMarkerTransparency = 255;
// Posted by the group's manager when a node under the root may have ended
// the group.
const UINT kCheckContainerMessage = WM_USER + 1002;

// SetWindowPos on a child takes the parent's client coordinates, hence the conversion; without a
// parent the result stays in screen coordinates.
CRect RectInParent(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(rect);
    if (CWnd* pParent = pWnd->GetParent())
        pParent->ScreenToClient(rect);
    return rect;
}

}  // namespace slider_impl

namespace slider_registration {

// The lambda runs during static initialisation and puts the conversion from slider to base class
// into the look table. It has to stand where the full class is known; the bool exists just to give
// it a moment to run.
const bool s_bRegistered = [] {
    zara::DockingLookTable().pfnSliderBar = [](CZaraSlider* pSlider) -> CZaraBaseControlBar* { return pSlider; };
    return true;
}();

}  // namespace slider_registration

BEGIN_MESSAGE_MAP(CZaraSlider, CZaraBaseControlBar)
ON_WM_CREATE()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_CANCELMODE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_NCDESTROY()
ON_MESSAGE(slider_impl::kCheckContainerMessage, &CZaraSlider::OnCheckContainer)
END_MESSAGE_MAP()

CZaraSlider::CZaraSlider(BOOL bDefaultSlider, CWnd* pParent)
{
    Init(bDefaultSlider, pParent);
}

// OnNcDestroy sets the manager pointer to null once it has dealt with it, so a slider that had a
// window does not delete the manager twice.
CZaraSlider::~CZaraSlider()
{
    // A window that was never made leaves the manager here.
    if (m_bDefaultSlider)
        delete m_pContainerManager;
}

// The parent is merely kept here, for Serialize to create the window under when loading. The
// manager stays null until CreateEx makes one or it is set from elsewhere.
void CZaraSlider::Init(BOOL bDefaultSlider, CWnd* pParent)
{
    m_nID = -1;
    m_dwSliderStyle = 0;
    m_nWidth = 0;
    m_bCaptured = FALSE;
    m_bDefaultSlider = bDefaultSlider;
    m_bAutoHideMode = FALSE;
    m_nMinOffset = 0;
    m_nMaxOffset = 0;
    m_nStep = -1;
    m_rectTrack.SetRectEmpty();
    m_rectDragBounds.SetRectEmpty();
    m_pWndTrackMarker = nullptr;
    m_pContainerManager = nullptr;
    m_pParentWndForSerialize = pParent;
}

// ---------------------------------------------------------------------------
// Creation

BOOL CZaraSlider::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    return CreateEx(0, dwStyle, rect, pParentWnd, nID, pContext);
}

BOOL CZaraSlider::CreateEx(DWORD dwStyleEx, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                           CCreateContext* pContext)
{
    m_nID = static_cast<int>(nID);
    // The orientation bits are kept apart from the window style, since dragging, moving and the
    // archive record depend on them. The thickness is the extent across the slider: a vertical one
    // of 6 by 300 gets m_nWidth 6.
    m_dwSliderStyle = dwStyle & (DARO_SS_HORZ | DARO_SS_VERT);
    if (m_dwSliderStyle & DARO_SS_VERT)
        m_nWidth = rect.right - rect.left;
    else if (m_dwSliderStyle & DARO_SS_HORZ)
        m_nWidth = rect.bottom - rect.top;
    // The manager is made before the window, so it is there for messages sent during creation. An
    // inner slider gets none here, and an existing manager is kept.
    if (m_bDefaultSlider && m_pContainerManager == nullptr) {
        m_pContainerManager = new CZaraBarContainerManager;
        m_pContainerManager->Create(pParentWnd, this);
    }
    // The dock site is the parent itself if that is a frame window, otherwise the frame found
    // above it; it stays null if neither is a CFrameWnd.
    m_pDockSite = DYNAMIC_DOWNCAST(CFrameWnd, pParentWnd);
    if (m_pDockSite == nullptr && pParentWnd != nullptr)
        m_pDockSite = DYNAMIC_DOWNCAST(CFrameWnd, GetParentFrameWindow(pParentWnd));
    const CString strClass = g_globalData.RegisterWindowClass(slider_impl::kClassPrefix);
    return CZaraBaseControlBar::CreateEx(dwStyleEx, strClass, nullptr,
                                         dwStyle | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, pParentWnd,
                                         nID, 0, pContext);
}

int CZaraSlider::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraBaseControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    HINSTANCE hInst = AfxGetResourceHandle();
    if (s_hcurVert == nullptr)
        s_hcurVert = ::LoadCursor(hInst, MAKEINTRESOURCE(IDC_ZARA_SPLIT_HORZ));
    if (s_hcurHorz == nullptr)
        s_hcurHorz = ::LoadCursor(hInst, MAKEINTRESOURCE(IDC_ZARA_SPLIT_VERT));
    // OnNcDestroy deletes the object on the strength of this flag. It is set after the base class
    // has accepted the window, so when the base refuses, this function does not hand the object
    // over to its window.
    m_bWindowMade = TRUE;
    return 0;
}

// Returning TRUE ends the processing, so the class cursor does not replace the one set here. Hits
// outside the client area go to the base class.
BOOL CZaraSlider::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest != HTCLIENT)
        return CZaraBaseControlBar::OnSetCursor(pWnd, nHitTest, message);
    if (m_dwSliderStyle & DARO_SS_HORZ)
        ::SetCursor(s_hcurHorz);
    else if (m_dwSliderStyle & DARO_SS_VERT)
        ::SetCursor(s_hcurVert);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Dragging

void CZaraSlider::SetDragLimits(int nMinOffset, int nMaxOffset)
{
    // Offsets are relative to the slider's own position, the minimum towards the left or top. A
    // slider with a manager passes these two fields to it at the start of a drag, so values set
    // here matter mainly without one.
    m_nMinOffset = nMinOffset;
    m_nMaxOffset = nMaxOffset;
}

CRect CZaraSlider::TrackRectAt(CPoint ptCursor, const CRect& rectLimit, const CRect& rectPrevious, int nThickness,
                               BOOL bVertical)
{
    // With limits 0 to 1000, margin 25 and thickness 6, a cursor at 300 gives 297 to 303. At 10
    // the slider is held at 25 to 31, and at 990 at 969 to 975. The coordinates along the slider
    // come unchanged from the previous rectangle.
    CRect rectBounds = rectLimit;
    // A negative margin would widen the range past its limits, so it counts as zero.
    const int nMargin = std::max(0, ::DpiScaleValue(m_nDragMargin));
    rectBounds.DeflateRect(nMargin, nMargin);
    CRect rect = rectPrevious;
    if (bVertical) {
        rect.left = ptCursor.x - nThickness / 2;
        rect.right = rect.left + nThickness;
        if (rect.left < rectBounds.left) {
            rect.left = rectBounds.left;
            rect.right = rect.left + rectPrevious.Width();
        } else if (rectBounds.right < rect.right) {
            rect.right = rectBounds.right;
            rect.left = rect.right - rectPrevious.Width();
        }
    } else {
        rect.top = ptCursor.y - nThickness / 2;
        rect.bottom = rect.top + nThickness;
        if (rect.top < rectBounds.top) {
            rect.top = rectBounds.top;
            rect.bottom = rect.top + nThickness;
        } else if (rectBounds.bottom < rect.bottom) {
            rect.bottom = rectBounds.bottom;
            rect.top = rect.bottom - nThickness;
        }
    }
    return rect;
}

void CZaraSlider::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A second press during a drag would make another marker and lose the first.
    if (m_bCaptured)
        return;
    m_bCaptured = TRUE;
    SetCapture();
    CRect rect;
    GetWindowRect(rect);
    m_pWndTrackMarker = new CZaraSDPlaceMarkerWnd(slider_impl::kMarkerShape, slider_impl::kMarkerColour,
                                                   slider_impl::kMarkerTransparency);
    if (!m_pWndTrackMarker->Create(rect, this, TRUE)) {
        delete m_pWndTrackMarker;
        m_pWndTrackMarker = nullptr;
    }
    // Tracking starts at the slider's own screen rectangle, so a click without a move yields
    // offset zero in StopTracking.
    m_rectTrack = rect;
    m_rectDragBounds = rect;
    if (m_pContainerManager != nullptr)
        m_pContainerManager->GetMinMaxOffset(this, m_nMinOffset, m_nMaxOffset, m_nStep);
    // The limits become a screen rectangle for TrackRectAt. A horizontal slider at 200 to 206 with
    // offsets -150 and 100 gets bounds 50 to 306; less a margin of 25 at both ends it can travel
    // within 75 to 281.
    if (IsHorizontal()) {
        m_rectDragBounds.top = rect.top + m_nMinOffset;
        m_rectDragBounds.bottom = rect.bottom + m_nMaxOffset;
    } else {
        m_rectDragBounds.left = rect.left + m_nMinOffset;
        m_rectDragBounds.right = rect.right + m_nMaxOffset;
    }
    // StopTracking switches the mode off again, whether the drag is finished or cancelled.
    if (m_pContainerManager != nullptr)
        m_pContainerManager->SetResizeMode(TRUE);
    CZaraBaseControlBar::OnLButtonDown(nFlags, point);
}

void CZaraSlider::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bCaptured) {
        const BOOL bVertical = !IsHorizontal();
        // Just the marker follows the cursor; the slider's window stays put, which StopTracking
        // relies on to measure the distance. The zero sizes below are ignored because of
        // SWP_NOSIZE.
        m_rectTrack = TrackRectAt(zara::GetDockingCursorPos(), m_rectDragBounds, m_rectTrack, m_nWidth, bVertical);
        if (m_pWndTrackMarker != nullptr && m_pWndTrackMarker->GetSafeHwnd() != nullptr)
            m_pWndTrackMarker->SetWindowPos(&CWnd::wndTopMost, m_rectTrack.left, m_rectTrack.top, 0, 0,
                                            SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
    CZaraBaseControlBar::OnMouseMove(nFlags, point);
}

// Ends a drag for both the button release and the cancel. Without a drag in progress it does
// nothing, so a stray button-up moves nothing.
void CZaraSlider::StopTracking(BOOL bMoveSlider)
{
    if (!m_bCaptured)
        return;
    CRect rect;
    GetWindowRect(rect);
    // Both rectangles are in screen coordinates and the slider has not moved yet, so the
    // difference is the whole distance dragged. It must be taken before m_rectTrack is cleared
    // below.
    const CPoint ptOffset = m_rectTrack.TopLeft() - rect.TopLeft();
    // The marker was created with auto-delete, so destroying its window frees the object and the
    // pointer is just dropped. This comes before Move, so the panes are not rearranged beneath it.
    if (m_pWndTrackMarker != nullptr) {
        if (m_pWndTrackMarker->GetSafeHwnd() != nullptr)
            m_pWndTrackMarker->DestroyWindow();
        m_pWndTrackMarker = nullptr;
    }
    if (bMoveSlider)
        Move(ptOffset);
    m_rectTrack.SetRectEmpty();
    m_bCaptured = FALSE;
    // The capture may have passed to another window by now, and that one must not lose it.
    if (::GetCapture() == GetSafeHwnd())
        ReleaseCapture();
    if (m_pContainerManager != nullptr)
        m_pContainerManager->SetResizeMode(FALSE);
}

void CZaraSlider::OnLButtonUp(UINT nFlags, CPoint point)
{
    StopTracking(TRUE);
    ::Sleep(20);
    CZaraBaseControlBar::OnLButtonUp(nFlags, point);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZaraSlider::OnCancelMode()
{
    // FALSE discards the distance, so the panes keep their sizes.
    StopTracking(FALSE);
    CZaraBaseControlBar::OnCancelMode();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---------------------------------------------------------------------------
// Moving and laying out

void CZaraSlider::Move(CPoint ptOffset, BOOL /*bAdjustLayout*/)
{
    // Takes just the part of the offset that lies across the slider; without an orientation it
    // returns with nothing changed.
    CRect rect = slider_impl::RectInParent(this);
    int nOffset = 0;
    if (m_dwSliderStyle & DARO_SS_VERT) {
        CWnd* pParent = GetParent();
        // In a mirrored parent the client x axis runs to the left, so 30 pixels to the right on
        // the screen are -30 in its coordinates.
        const BOOL bRTL = pParent != nullptr && (pParent->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        nOffset = bRTL ? -ptOffset.x : ptOffset.x;
        rect.OffsetRect(nOffset, 0);
    } else if (m_dwSliderStyle & DARO_SS_HORZ) {
        nOffset = ptOffset.y;
        rect.OffsetRect(0, nOffset);
    } else {
        return;
    }
    if (m_pContainerManager != nullptr) {
        // The panes are moved together to avoid repainting in between. The 50 is a starting
        // capacity, which the system enlarges as needed; the handle is tested afterwards because a
        // failed deferral leaves null.
        HDWP hdwp = ::BeginDeferWindowPos(50);
        m_pContainerManager->OnSliderMove(this, 0, nOffset, hdwp);
        if (hdwp != nullptr)
            ::EndDeferWindowPos(hdwp);
    }
    AdjustDockingLayout();
    // The target was computed before the layout ran and is applied last, so the slider ends at its
    // old place plus the offset.
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// The slider lies on the side of the area that faces away from the docked edge. For an area 0 to
// 200 wide and thickness 6, left alignment gives the group 0 to 194 and the slider 194 to 200,
// while right alignment gives the slider 0 to 6 and the group 6 to 200. An unknown alignment
// leaves both at the whole area.
void CZaraSlider::SplitDockArea(const CRect& rectArea, DWORD dwAlignment, int nThickness, CRect& rectSlider,
                                CRect& rectGroup)
{
    rectSlider = rectArea;
    rectGroup = rectArea;
    switch (dwAlignment & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_RIGHT:
        rectSlider.right = rectArea.left + nThickness;
        rectGroup.left = rectSlider.right;
        break;
    case CBRS_ALIGN_LEFT:
        rectSlider.left = rectArea.right - nThickness;
        rectGroup.right = rectSlider.left;
        break;
    case CBRS_ALIGN_TOP:
        rectSlider.top = rectArea.bottom - nThickness;
        rectGroup.bottom = rectSlider.top;
        break;
    case CBRS_ALIGN_BOTTOM:
        rectSlider.bottom = rectArea.top + nThickness;
        rectGroup.top = rectSlider.bottom;
        break;
    default:
        break;
    }
}

void CZaraSlider::LayoutDockArea(const CRect& rectArea, HDWP& hdwp)
{
    CRect rectSlider;
    CRect rectGroup;
    SplitDockArea(rectArea, GetCurrentAlignment(), m_nWidth, rectSlider, rectGroup);
    // The area comes in screen coordinates, and both parts are converted before they are used to
    // place children of the parent.
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(rectSlider);
    // The handle may change with a deferred move, so the result replaces the caller's and is then
    // passed on to the group.
    hdwp = MoveWindow(rectSlider, TRUE, hdwp);
    if (m_pContainerManager != nullptr) {
        if (CWnd* pParent = GetParent())
            pParent->ScreenToClient(rectGroup);
        m_pContainerManager->ResizeBarContainers(rectGroup, hdwp);
        ClipGroup(rectGroup);
    }
}

// The caller must have checked that there is a manager. Clipping applies when minimum sizes are
// kept and the area is too small for the group in at least one direction.
void CZaraSlider::ClipGroup(const CRect& rectGroup)
{
    CSize sizeMin;
    m_pContainerManager->GetMinSize(sizeMin);
    const BOOL bClip = CZaraBarContainer::m_bKeepMinSize &&
                       (rectGroup.Width() < sizeMin.cx || rectGroup.Height() < sizeMin.cy);
    CWnd* pParent = GetParent();
    const CObList& lstBars = m_pContainerManager->GetBars();
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
        CZaraDockingControlBar* pBar = DYNAMIC_DOWNCAST(CZaraDockingControlBar, lstBars.GetNext(pos));
        if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
            continue;
        if (!bClip || pParent == nullptr) {
            // Without this a bar clipped by an earlier, smaller layout would stay cut off after
            // the area has grown.
            pBar->SetWindowRgn(nullptr, TRUE);
            continue;
        }
        // A group kept at its minimum size sticks out of its area: what
        // lies past the area's right and bottom is cut off.
        CRect rectBar;
        pBar->GetWindowRect(rectBar);
        pParent->ScreenToClient(rectBar);
        // A window region is relative to the window's own corner. A bar from 100 to 300 in an area
        // ending at 250 keeps its first 150 pixels. The system owns the region once it is set.
        const CRect rectClip(0, 0, std::min(rectBar.right, rectGroup.right) - rectBar.left,
                             std::min(rectBar.bottom, rectGroup.bottom) - rectBar.top);
        pBar->SetWindowRgn(::CreateRectRgnIndirect(&rectClip), TRUE);
    }
    if (!bClip)
        return;
    const CObList& lstSliders = m_pContainerManager->GetSliders();
    for (POSITION pos = lstSliders.GetHeadPosition(); pos != nullptr;)
        if (CWnd* pSlider = DYNAMIC_DOWNCAST(CWnd, lstSliders.GetNext(pos)); pSlider != nullptr && pSlider->GetSafeHwnd() != nullptr)
            pSlider->SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// FALSE has two meanings: the group is not visible, or the slider is not a default one in normal
// mode with a manager. In the second case the window is left as it was, so a caller that wants it
// hidden must do that itself.
BOOL CZaraSlider::CheckVisibility()
{
    if (!m_bDefaultSlider || m_bAutoHideMode || m_pContainerManager == nullptr)
        return FALSE;
    const BOOL bVisible = m_pContainerManager->IsRootContainerVisible();
    if (GetSafeHwnd() != nullptr)
        ShowWindow(bVisible ? SW_SHOW : SW_HIDE);
    return bVisible;
}

CRect CZaraSlider::GetRootContainerRect() const
{
    CRect rect(0, 0, 0, 0);
    if (m_pContainerManager != nullptr)
        m_pContainerManager->GetWindowRect(rect);
    return rect;
}

BOOL CZaraSlider::AllowsInsertBefore() const
{
    // With no manager there is no group to object, so the answer is yes.
    return m_pContainerManager == nullptr || m_pContainerManager->AllowsInsertBefore();
}

void CZaraSlider::AddControlBar(CZaraBaseControlBar* pBar)
{
    if (m_pContainerManager == nullptr)
        return;
    m_pContainerManager->AddControlBar(pBar);
    CheckVisibility();
}

BOOL CZaraSlider::InsertControlBar(CZaraBaseControlBar* pBarToInsert, CZaraBaseControlBar* pTargetBar,
                                   DWORD dwAlignment, LPCRECT /*lpRect*/)
{
    if (m_pContainerManager == nullptr)
        return FALSE;
    // The result is kept while the visibility is updated, which happens even when the insertion
    // fails.
    const BOOL bResult = m_pContainerManager->InsertControlBar(pBarToInsert, pTargetBar, dwAlignment);
    CheckVisibility();
    return bResult;
}

void CZaraSlider::ReplaceControlBar(CZaraBaseControlBar* pBarOld, CZaraBaseControlBar* pBarNew)
{
    if (m_pContainerManager == nullptr)
        return;
    // The new bar learns its slider before it takes the old one's place in the group. With no
    // window yet, the handle passed is null.
    if (CZaraDockingControlBar* pDocking = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pBarNew))
        pDocking->SetDefaultSlider(GetSafeHwnd());
    m_pContainerManager->ReplaceControlBar(pBarOld, pBarNew);
    CheckVisibility();
}

BOOL CZaraSlider::CanFloatBars() const
{
    return m_pContainerManager != nullptr && m_pContainerManager->CanFloat();
}

void CZaraSlider::OnShowControlBar(CZaraBaseControlBar* pBar, BOOL bShow)
{
    if (m_pContainerManager == nullptr || m_bAutoHideMode)
        return;
    const BOOL bVisible = m_pContainerManager->CheckForVisibility();
    // A bar being shown brings the slider up even if the manager does not yet count it as visible.
    // Hiding a bar leaves the slider shown as long as the manager still reports something visible.
    if (GetSafeHwnd() != nullptr)
        ShowWindow(bShow || bVisible ? SW_SHOW : SW_HIDE);
    BOOL bLeftBar = FALSE;
    if (CZaraBarContainer* pContainer = m_pContainerManager->FindContainer(pBar, bLeftBar))
        pContainer->OnShowControlBar(pBar, bShow);
}

// Puts a bar back where its dock record says it was, trying the remembered container first and the
// remembered tab container second. Null means there is no manager, no record to use or no
// container left, or that the manager returned null.
CZaraBaseControlBar* CZaraSlider::AddRecentControlBar(CZaraBaseControlBar* pBar)
{
    CZaraControlBar* pControlBar = DYNAMIC_DOWNCAST(CZaraControlBar, pBar);
    if (m_pContainerManager == nullptr || pControlBar == nullptr)
        return nullptr;
    CZaraRecentDockInfo& info = pControlBar->RecentDockInfo();
    CZaraBarContainer* pContainer = info.GetRecentContainer(TRUE);
    if (pContainer == nullptr)
        pContainer = info.GetRecentTabContainer(TRUE);
    if (pContainer == nullptr)
        return nullptr;
    CZaraBaseControlBar* pResult = m_pContainerManager->AddControlBarToRecentContainer(pBar, pContainer);
    CheckVisibility();
    return pResult;
}

void CZaraSlider::RemoveControlBar(CZaraBaseControlBar* pBar)
{
    if (m_pContainerManager == nullptr)
        return;
    // The bar leaves the group before the emptiness test below, or the last bar would keep its own
    // group alive.
    m_pContainerManager->RemoveControlBar(pBar);
    RemoveControlBarFromDockManager(pBar, FALSE, FALSE, m_bAutoHideMode);
    CZaraControlBar* pControlBar = DYNAMIC_DOWNCAST(CZaraControlBar, pBar);
    // A bar that remembers this slider as its last place may want to come back, so an empty group
    // is kept for it, merely hidden.
    const BOOL bRemembered =
        pControlBar != nullptr && pControlBar->RecentDockInfo().m_hRecentDefaultSlider == GetSafeHwnd();
    if (m_pContainerManager->IsEmpty() && m_pContainerManager->GetTotalRefCount() == 0 && !bRemembered)
        RemoveControlBarFromDockManager(this, TRUE, FALSE, m_bAutoHideMode);
    else if (!CheckVisibility())
        ShowWindow(SW_HIDE);
}

BOOL CZaraSlider::AddContainerManager(CZaraBaseControlBar* pBar, CZaraBarContainerManager* pOther,
                                      DWORD dwAlignment)
{
    if (m_pContainerManager == nullptr)
        return FALSE;
    const BOOL bAdded = m_pContainerManager->AddContainerManager(pBar, dwAlignment, pOther, TRUE);
    CheckVisibility();
    return bAdded;
}

BOOL CZaraSlider::AddContainerManager(CZaraBarContainerManager* pOther, BOOL bOuterEdge)
{
    if (m_pContainerManager == nullptr)
        return FALSE;
    const BOOL bAdded = m_pContainerManager->AddContainerManager(pOther, bOuterEdge);
    CheckVisibility();
    return bAdded;
}

// The group ends when it has no bars and nothing still refers to its containers. Removing the
// slider is the last step, so no member is used after it.
void CZaraSlider::OnContainerEmpty()
{
    if (m_pContainerManager == nullptr || !m_pContainerManager->IsEmpty() ||
        m_pContainerManager->GetTotalRefCount() != 0)
        return;
    RemoveControlBarFromDockManager(this, TRUE, FALSE, m_bAutoHideMode);
}

// Posting delays the check until the current call chain has returned, so the slider is not removed
// while the manager is still at work. OnContainerEmpty tests the state afresh, so a group refilled
// in the meantime survives.
void CZaraSlider::PostContainerCheck()
{
    if (GetSafeHwnd() != nullptr)
        PostMessage(slider_impl::kCheckContainerMessage);
}

LRESULT CZaraSlider::OnCheckContainer(WPARAM, LPARAM)
{
    OnContainerEmpty();
    return 0;
}

int CZaraSlider::FindDropTargetBar(CWnd* pDragged, CPoint pt, CRect& rectDrop, BOOL& bDrawTab, CWnd*& pTargetBar)
{
    return g_globalUtils.FindDropTargetBar(m_pContainerManager, pDragged, pt, rectDrop, bDrawTab, pTargetBar);
}

void CZaraSlider::StoreRecentDockInfo(CZaraBaseControlBar* pBar)
{
    if (m_pContainerManager != nullptr)
        m_pContainerManager->StoreRecentDockInfo(pBar);
}

void CZaraSlider::AddBarsToList(CObList* plstBars)
{
    if (m_pContainerManager != nullptr)
        m_pContainerManager->AddBarsToList(plstBars, nullptr);
}

CZaraBarContainer* CZaraSlider::FindContainer(CZaraBaseControlBar* pBar, BOOL& bLeftBar)
{
    return m_pContainerManager != nullptr ? m_pContainerManager->FindContainer(pBar, bLeftBar) : nullptr;
}

CZaraBaseControlBar* CZaraSlider::FindTabbedBar(UINT nID)
{
    return m_pContainerManager != nullptr ? m_pContainerManager->FindTabbedBar(nID) : nullptr;
}

// The container looked up is that of the tabbed bar, not of pBar, since pBar is to remember the
// place it shared. Without a manager a null container is stored.
void CZaraSlider::StoreRecentTabRelatedInfo(CZaraDockingControlBar* pBar, CZaraDockingControlBar* pTabbedBar)
{
    if (pBar == nullptr)
        return;
    BOOL bLeftBar = FALSE;
    pBar->RecentDockInfo().StoreDockInfo(FindContainer(pTabbedBar, bLeftBar), pTabbedBar);
}

CZaraBaseControlBar* CZaraSlider::GetFirstBar() const
{
    return m_pContainerManager != nullptr ? m_pContainerManager->GetFirstBar() : nullptr;
}

CSize CZaraSlider::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    // A default slider answers for its whole docked area.
    CRect rect;
    GetWindowRect(rect);
    CSize size = rect.Size();
    if (m_pContainerManager != nullptr) {
        CRect rectGroup;
        m_pContainerManager->GetWindowRect(rectGroup);
        size += rectGroup.Size();
    }
    return size;
}

// ---------------------------------------------------------------------------
// Painting and destruction

void CZaraSlider::OnPaint()
{
    CPaintDC dcPaint(this);
    CRect rectClient;
    GetClientRect(rectClient);
    CDC dcMem;
    CBitmap bmp;
    CDC* pDC = &dcPaint;
    CBitmap* pOldBmp = nullptr;
    // If either memory object cannot be made, pDC stays the paint DC and the slider is drawn
    // directly, with possible flicker but no loss.
    if (dcMem.CreateCompatibleDC(&dcPaint) &&
        bmp.CreateCompatibleBitmap(&dcPaint, rectClient.Width(), rectClient.Height())) {
        pOldBmp = dcMem.SelectObject(&bmp);
        pDC = &dcMem;
    }
    CZaraVisualManager::GetInstance()->OnDrawSlider(pDC, this, rectClient, m_bAutoHideMode);
    if (pDC == &dcMem) {
        dcPaint.BitBlt(0, 0, rectClient.Width(), rectClient.Height(), &dcMem, 0, 0, SRCCOPY);
        // A bitmap cannot be deleted while selected into a DC, and bmp is destroyed before dcMem,
        // so the old one goes back first.
        dcMem.SelectObject(pOldBmp);
    }
}

BOOL CZaraSlider::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Reporting the background as erased avoids a flash before OnPaint covers the client area.
    return TRUE;
}

void CZaraSlider::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
}

void CZaraSlider::OnDestroy()
{
    // A drag may still be running. The marker is a popup, which Windows ties to the top-level
    // window rather than to this child, so it would outlive the slider.
    if (m_pWndTrackMarker != nullptr) {
        if (m_pWndTrackMarker->GetSafeHwnd() != nullptr)
            m_pWndTrackMarker->DestroyWindow();
        m_pWndTrackMarker = nullptr;
    }
    CZaraBaseControlBar::OnDestroy();
}

void CZaraSlider::OnNcDestroy()
{
    if (m_pContainerManager != nullptr) {
        // A default slider owns its manager; an inner one just takes itself off the list of a
        // manager that lives on.
        if (m_bDefaultSlider)
            delete m_pContainerManager;
        else
            m_pContainerManager->RemoveSlider(this);
        m_pContainerManager = nullptr;
    }
    // The flag is copied while the object is certainly intact, and the delete comes last. A slider
    // with a window must therefore be allocated with new and not be used after DestroyWindow.
    const BOOL bDelete = m_bWindowMade;
    CZaraBaseControlBar::OnNcDestroy();
    if (bDelete)
        delete this;
}

// ---------------------------------------------------------------------------
// Archive record

CZaraSlider* CZaraSlider::CreateFromArchive(CArchive& ar, BOOL bDefaultSlider, CWnd* pParent)
{
    CZaraSlider* pSlider = new CZaraSlider(bDefaultSlider, pParent);
    try {
        pSlider->Serialize(ar);
    } catch (...) {
        // With a window, DestroyWindow leads to OnNcDestroy, which frees the object, so a delete
        // as well would free it twice. Without one nothing else would free it.
        if (pSlider->GetSafeHwnd() != nullptr)
            pSlider->DestroyWindow();
        else
            delete pSlider;
        throw;
    }
    // Serialize does not report a failed creation, so the missing handle is the sign of it; the
    // caller gets null instead of an exception.
    if (pSlider->GetSafeHwnd() == nullptr) {
        delete pSlider;
        return nullptr;
    }
    return pSlider;
}

// Loading must read the fields in the order in which they are stored, the base class's part first
// and the manager's last. Loading also creates the window, so it needs a slider that has none yet.
void CZaraSlider::Serialize(CArchive& ar)
{
    CZaraBaseControlBar::Serialize(ar);
    if (ar.IsStoring()) {
        CRect rect = slider_impl::RectInParent(this);
        ar << m_nID;
        ar << m_nStep;
        ar.Write(static_cast<const RECT*>(&rect), sizeof(RECT));
        ar << static_cast<int>(IsWindowVisible());
        ar << static_cast<int>(m_dwSliderStyle);
        ar << m_nWidth;
        ar << static_cast<int>(m_bDefaultSlider);
        ar << m_nMinOffset;
        ar << m_nMaxOffset;
        if (m_bDefaultSlider && m_pContainerManager != nullptr)
            m_pContainerManager->Serialize(ar);
        return;
    }
    int nVisible = 0;
    int nStyle = 0;
    int nDefault = 0;
    RECT rect;
    ar >> m_nID;
    ar >> m_nStep;
    // The rectangle is stored as raw bytes, and a short read does not throw by itself.
    if (ar.Read(&rect, sizeof(RECT)) != sizeof(RECT))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    ar >> nVisible;
    ar >> nStyle;
    ar >> m_nWidth;
    ar >> nDefault;
    ar >> m_nMinOffset;
    ar >> m_nMaxOffset;
    // The reader decides the kind: an inner slider is its node's, a
    // default slider owns its group's manager. A record of the other kind
    // would make a manager that nothing owns, or none for a group.
    if ((nDefault != 0) != (m_bDefaultSlider != FALSE))
        AfxThrowArchiveException(CArchiveException::badIndex);
    // The rectangle's extent across the slider becomes its thickness, which
    // the layout adds to the group's edges: a rectangle upside down or
    // beyond a window's range (taken in 64 bits, as the sides may be any
    // ints) is no slider's.
    const long long cx = static_cast<long long>(rect.right) - rect.left;
    // Sides of -2000000000 and 2000000000 are 4000000000 apart, which a 32-bit int cannot hold;
    // here the true value reaches the range test and is refused.
    const long long cy = static_cast<long long>(rect.bottom) - rect.top;
    if (cx < 0 || cy < 0 || cx > kMaxLoadedExtent || cy > kMaxLoadedExtent)
        AfxThrowArchiveException(CArchiveException::badIndex);
    DWORD dwStyle = static_cast<DWORD>(nStyle);
    // The stored style holds the orientation bits without the visibility, which has its own field
    // and is merged in here.
    if (nVisible)
        dwStyle |= WS_VISIBLE;
    else
        dwStyle &= ~WS_VISIBLE;
    // CreateEx works out the thickness again from the rectangle when an orientation is set,
    // replacing the m_nWidth just read.
    CreateEx(0, dwStyle, rect, m_pParentWndForSerialize, static_cast<UINT>(m_nID), nullptr);
    // The manager is made by CreateEx, so its part of the record can be read just after that call.
    if (m_bDefaultSlider && m_pContainerManager != nullptr)
        m_pContainerManager->Serialize(ar);
}
