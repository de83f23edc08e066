/*
 * Keeps the children of the MDI client window under tabs in one of two exclusive modes: tabbed,
 * with the single m_wndTabs beside this window in the frame, or grouped, with the tab windows of
 * m_lstGroups inside it. The frame's layout enters through CalcWindowRect, which places tabs and
 * children, while RefreshTabs brings the tabs in line with the children. Activation runs through
 * ActivateChild. Tab drags arrive as registered messages that first record a drop rectangle and
 * act on it at the end. Document handlers can destroy this window midway, so several methods hold
 * a CZaraAliveCheck across such calls.
 */
#include "CZaraMainClientAreaWnd.h"
#include "CZaraAliveCheck.h"

#include "CZaraGlobalData.h"
#include "COleServerDoc.h"
#include "CZaraMDIChildDragWnd.h"
#include "CZaraMDIChildWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraMenuBar.h"
#include "CZaraToolBarImages.h"
#include "CZaraSDPlaceMarkerWnd.h"
#include "CZaraVisualManager.h"
#include "ZaraTabMessages.h"
#include "ZaraWindowPlacing.h"
#include "ZaraWindowHandles.h"
#include "ZaraFramesResource.h"

#include <cmath>

// Sent to the parent frame after a child has changed groups: wParam is the old group's window,
// lParam the new one's.
const UINT CZaraMainClientAreaWnd::ZARA_ON_MOVETOTABGROUP = ::RegisterWindowMessageW(L"ZARA_ON_MOVETOTABGROUP");

namespace {

// The tab drag in progress: its client area shows the drop marker.
HWND s_hwndDragOwner = nullptr;

// The child's active document is a server document embedded in a container.
BOOL ServesEmbedding(CZaraMDIChildWnd* pChild)
{
    COleServerDoc* pDoc = DYNAMIC_DOWNCAST(COleServerDoc, pChild->GetActiveDocument());
    return pDoc != nullptr && pDoc->IsEmbedded();
}

// FromHandlePermanent finds only windows that have a lasting MFC object and makes no temporary
// one, so a null, foreign or destroyed handle gives null here.
CZaraMainClientAreaWnd* AsClientArea(HWND hwnd)
{
    return DYNAMIC_DOWNCAST(CZaraMainClientAreaWnd, CWnd::FromHandlePermanent(hwnd));
}

CZaraMDIChildWnd* AsMDIChild(HWND hwnd)
{
    return DYNAMIC_DOWNCAST(CZaraMDIChildWnd, CWnd::FromHandlePermanent(hwnd));
}

// A tab's content rectangle in screen coordinates.
CRect ScreenContentRect(CZaraTabWnd* pTabWnd)
{
    CRect rect = pTabWnd->GetWndArea();
    pTabWnd->ClientToScreen(rect);
    return rect;
}

}  // namespace

IMPLEMENT_DYNAMIC(CZaraMainClientAreaWnd, CWnd)

// clang-format off
BEGIN_MESSAGE_MAP(CZaraMainClientAreaWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_STYLECHANGING()
    ON_WM_NCPAINT()
    ON_WM_NCACTIVATE()
    ON_MESSAGE(WM_MDISETMENU, &CZaraMainClientAreaWnd::OnMDISetMenu)
    ON_MESSAGE(WM_MDIREFRESHMENU, &CZaraMainClientAreaWnd::OnMDIRefreshMenu)
    ON_MESSAGE(WM_MDIDESTROY, &CZaraMainClientAreaWnd::OnMDIDestroy)
    ON_MESSAGE(WM_MDINEXT, &CZaraMainClientAreaWnd::OnMDINext)
    ON_MESSAGE(WM_MDITILE, &CZaraMainClientAreaWnd::OnMDIArrange)
    ON_MESSAGE(WM_MDICASCADE, &CZaraMainClientAreaWnd::OnMDIArrange)
    ON_MESSAGE(WM_MDIICONARRANGE, &CZaraMainClientAreaWnd::OnMDIArrange)
    ON_MESSAGE(CZaraMainClientAreaWnd::kRefreshTabsMessage, &CZaraMainClientAreaWnd::OnRefreshTabsRequest)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CZaraMainClientAreaWnd::OnIdleUpdateCmdUI)
    ON_REGISTERED_MESSAGE(ZARA_GETDRAGBOUNDS, &CZaraMainClientAreaWnd::OnGetDragBounds)
    ON_REGISTERED_MESSAGE(ZARA_ON_DRAGCOMPLETE, &CZaraMainClientAreaWnd::OnDragComplete)
    ON_REGISTERED_MESSAGE(ZARA_ON_TABGROUPMOUSEMOVE, &CZaraMainClientAreaWnd::OnTabGroupMouseMove)
    ON_REGISTERED_MESSAGE(ZARA_ON_CANCELTABMOVE, &CZaraMainClientAreaWnd::OnCancelTabMove)
    ON_REGISTERED_MESSAGE(ZARA_ON_MOVETABCOMPLETE, &CZaraMainClientAreaWnd::OnMoveTabComplete)
    ON_REGISTERED_MESSAGE(ZARA_ONCHANGE_ACTIVE_TAB, &CZaraMainClientAreaWnd::OnChangeActiveTab)
END_MESSAGE_MAP()
// clang-format on

CZaraMainClientAreaWnd::CZaraMainClientAreaWnd()
    : m_bAllowTearOff(FALSE),
      m_nMinGroupSize(40),
      m_nNewGroupZone(40),
      m_bTabsVisible(FALSE),
      m_bTabbedMode(FALSE),
      m_bGroupedMode(FALSE),
      m_nGroupOrientation(0),
      m_rectDrop(0, 0, 0, 0),
      m_bDropVertical(FALSE),
      m_bLocked(FALSE),
      m_bResizingGroups(FALSE),
      m_bClientFocused(FALSE),
      m_bTearOffOnly(FALSE),
      m_pDragWnd(nullptr),
      m_pDropMarker(nullptr),
      m_dwScrollStyle(0),
      m_bRestoringEdge(FALSE)
{
}

// The client area owns its groups, those in use and the spare ones, as well as the image list of
// each group. A group's window is destroyed before its object is deleted; the image lists go last,
// when no group window is left.
CZaraMainClientAreaWnd::~CZaraMainClientAreaWnd()
{
    DestroyDragWnd();
    DestroyDropMarker();
    // The window is usually gone by now: a drag owner that is no window
    // any more is this one.
    if (s_hwndDragOwner != nullptr && (s_hwndDragOwner == m_hWnd || !::IsWindow(s_hwndDragOwner)))
        s_hwndDragOwner = nullptr;
    for (CList<CZaraTabWnd*, CZaraTabWnd*>* pList : {&m_lstGroups, &m_lstSpareGroups}) {
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;) {
            CZaraTabWnd* pGroup = pList->GetNext(pos);
            if (pGroup->GetSafeHwnd() != nullptr)
                pGroup->DestroyWindow();
            delete pGroup;
        }
        pList->RemoveAll();
    }
    for (POSITION pos = m_mapGroupImages.GetStartPosition(); pos != nullptr;) {
        HWND hwnd = nullptr;
        CImageList* pImages = nullptr;
        m_mapGroupImages.GetNextAssoc(pos, hwnd, pImages);
        delete pImages;
    }
    m_mapGroupImages.RemoveAll();
}

CZaraMDIFrameWnd* CZaraMainClientAreaWnd::GetMDIFrame() const
{
    return DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, GetParent());
}

// The sunken edge stays only while the active child has a system menu, which grouped children lose
// in RefreshGroups. Without an active child the answer is FALSE.
BOOL CZaraMainClientAreaWnd::KeepsClientEdge() const
{
    if (m_bGroupedMode)
        return FALSE;
    const HWND hwndActive = reinterpret_cast<HWND>(::SendMessageW(GetSafeHwnd(), WM_MDIGETACTIVE, 0, 0));
    return hwndActive != nullptr && (::GetWindowLongW(hwndActive, GWL_STYLE) & WS_SYSMENU) != 0;
}

// The frame's layout passes in the room for the client area, in the frame's client coordinates.
// Besides adjusting that rectangle the method moves the tab window, this window and the children.
// While m_bLocked is set it does nothing, so that restyling many children does not lay everything
// out each time.
void CZaraMainClientAreaWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    if (m_bLocked)
        return;
    if (m_bGroupedMode) {
        LayoutGroups(*lpClientRect);
        CWnd::CalcWindowRect(lpClientRect, nAdjustType);
        return;
    }
    CRect rectNew(lpClientRect);
    const BOOL bTabs = m_wndTabs.GetSafeHwnd() != nullptr && m_bTabsVisible;
    if (m_wndTabs.GetSafeHwnd() != nullptr) {
        if (bTabs) {
            // The children fill what the tab window leaves inside it.
            zara::MoveWindowUnlessPlaced(m_wndTabs.GetSafeHwnd(), nullptr, rectNew, SWP_NOZORDER | SWP_NOACTIVATE);
            CRect rectTabsClient;
            m_wndTabs.GetClientRect(rectTabsClient);
            const CRect& rectContent = m_wndTabs.GetWndArea();
            // The children's room shrinks by the margins between the tab window's client area and
            // its content. With a client area of 800 by 600 and a content of (2, 25, 798, 598),
            // the left edge moves in by 2, the top by 25, the right and bottom by 2.
            rectNew.left += rectContent.left - rectTabsClient.left;
            rectNew.top += rectContent.top - rectTabsClient.top;
            rectNew.right -= rectTabsClient.right - rectContent.right;
            rectNew.bottom -= rectTabsClient.bottom - rectContent.bottom;
            m_wndTabs.ShowWindow(SW_SHOWNOACTIVATE);
        } else {
            m_wndTabs.ShowWindow(SW_HIDE);
        }
    }
    // Has to be read before the move: the frame is told both rectangles, and the change in height
    // steers the minimised children below.
    CRect rectOld;
    GetWindowRect(rectOld);
    GetParent()->ScreenToClient(rectOld);
    zara::MoveWindowUnlessPlaced(GetSafeHwnd(), nullptr, rectNew, SWP_NOZORDER | SWP_NOACTIVATE);
    if (CZaraMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->OnClientResized(rectOld, rectNew);

    // Minimised children keep their distance from the bottom edge.
    const int nDelta = rectNew.Height() - rectOld.Height();
    // Runs only without tabs and when the height changed. If it falls from 600 to 550, nDelta is
    // -50 and a minimised child at y = 560 goes to 510; none is moved above 0.
    for (HWND hwnd = ::GetWindow(GetSafeHwnd(), GW_CHILD); !bTabs && nDelta != 0 && hwnd != nullptr;
         hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        // One maximised child ends the walk, and the minimised ones behind it stay where they are.
        if (::IsZoomed(hwnd))
            break;
        if (!::IsIconic(hwnd))
            continue;
        CRect rectChild;
        ::GetWindowRect(hwnd, rectChild);
        ScreenToClient(rectChild);
        ::SetWindowPos(hwnd, nullptr, rectChild.left, std::max(0, static_cast<int>(rectChild.top) + nDelta), 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CWnd::CalcWindowRect(lpClientRect, nAdjustType);

    // Borderless tabbed children fill the client area.
    CRect rectClient;
    // Read after this window was moved, so the children get the new size and not the old one.
    GetClientRect(rectClient);
    for (int i = 0; m_wndTabs.GetSafeHwnd() != nullptr && i < m_wndTabs.GetTabsNum(); ++i) {
        CWnd* pWnd = m_wndTabs.GetTabWnd(i);
        // A child that still has its system menu is an ordinary framed window and keeps its own
        // place.
        if (pWnd->GetSafeHwnd() != nullptr && (pWnd->GetStyle() & WS_SYSMENU) == 0)
            FitChild(pWnd, rectClient, i == m_wndTabs.GetActiveTab());
    }
}

// Places the child so that its client area, not its outer frame, fills rect. With a 2-pixel border
// and rect (0, 0, 400, 300) the window goes to (-2, -2, 402, 302), and the border falls outside
// the room given.
void CZaraMainClientAreaWnd::FitChild(CWnd* pWnd, const CRect& rect, BOOL bActive)
{
    // A minimised child has no normal client area to measure the border by, so it is restored
    // before the rectangles are read.
    if (pWnd->IsIconic())
        pWnd->ShowWindow(SW_RESTORE);
    CRect rectWindow, rectInside;
    pWnd->GetWindowRect(rectWindow);
    pWnd->GetClientRect(rectInside);
    pWnd->ClientToScreen(rectInside);
    CRect rectTarget = rect;
    rectTarget.left -= rectInside.left - rectWindow.left;
    rectTarget.top -= rectInside.top - rectWindow.top;
    rectTarget.right += rectWindow.right - rectInside.right;
    rectTarget.bottom += rectWindow.bottom - rectInside.bottom;
    UINT nFlags = SWP_NOACTIVATE;
    // Only the active child is raised and redrawn; the others lie behind it, where a repaint would
    // be wasted. With SWP_NOZORDER the HWND_TOP passed below has no effect.
    if (!bActive)
        nFlags |= SWP_NOZORDER | SWP_NOREDRAW;
    zara::MoveWindowUnlessPlaced(pWnd->GetSafeHwnd(), HWND_TOP, rectTarget, nFlags);
}

BOOL CZaraMainClientAreaWnd::OnEraseBkgnd(CDC* pDC)
{
    // The groups' children cover everything.
    if (m_bGroupedMode) {
        // Without a visible child the background does show, even in grouped mode, and has to be
        // painted below.
        const HWND hwndActive = reinterpret_cast<HWND>(SendMessage(WM_MDIGETACTIVE));
        if (hwndActive != nullptr && ::IsWindowVisible(hwndActive))
            return TRUE;
    }
    // The frame is asked first, then the visual manager, then the system; the first to report that
    // it painted ends the search.
    CZaraMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame != nullptr && pFrame->OnFillClientBackground(pDC))
        return TRUE;
    CRect rectClient;
    GetClientRect(rectClient);
    if (CZaraVisualManager::GetInstance()->FillMDIClientBackground(pDC, rectClient))
        return TRUE;
    return static_cast<BOOL>(Default());
}

// WM_STYLECHANGING comes before the new style takes effect, so what is written to styleNew is what
// gets applied. The frame is asked after the edge has been dealt with and sees the corrected
// value.
void CZaraMainClientAreaWnd::OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    // The edge follows the mode; while it cannot stay, the extended styles
    // keep what they were. The client's own return of the edge on leaving
    // tabs or groups gets through, or it would never come back.
    if (nStyleType == GWL_EXSTYLE && !m_bRestoringEdge && !KeepsClientEdge())
        lpStyleStruct->styleNew = lpStyleStruct->styleOld & ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
    if (CZaraMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->OnClientStyleChanging(nStyleType, lpStyleStruct);
    Default();
}

// Without a border or client edge the system paints; otherwise the visual manager draws the
// border. The client area is cut out of the clipping region first, so the border drawing cannot
// touch the children.
void CZaraMainClientAreaWnd::OnNcPaint()
{
    if ((GetStyle() & WS_BORDER) == 0 && (GetExStyle() & WS_EX_CLIENTEDGE) == 0) {
        Default();
        return;
    }
    CWindowDC dc(this);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    // A window DC has its origin at the window's top left corner, border included, so both
    // rectangles are shifted from screen coordinates to that point. The client rectangle goes
    // first, because the shift is read from rectWindow before that becomes zero based.
    rectClient.OffsetRect(-rectWindow.TopLeft());
    rectWindow.OffsetRect(-rectWindow.TopLeft());
    dc.ExcludeClipRect(rectClient);
    CZaraVisualManager::GetInstance()->OnDrawControlBorder(&dc, rectWindow, this, CZaraToolBarImages::s_bIsDrawOnGlass);
    dc.SelectClipRgn(nullptr);
}

// The default handling may paint the system's own border in the new state, so the custom one is
// drawn over it at once.
BOOL CZaraMainClientAreaWnd::OnNcActivate(BOOL /*bActive*/)
{
    const BOOL bResult = static_cast<BOOL>(Default());
    SendMessage(WM_NCPAINT);
    return bResult;
}

LRESULT CZaraMainClientAreaWnd::OnMDISetMenu(WPARAM wParam, LPARAM lParam)
{
    // The menu bar shows the frame menu (no menu: the frame's own or the
    // detached frame's document menu); Windows keeps only the window list.
    HMENU hMenuFrame = reinterpret_cast<HMENU>(wParam);
    CZaraMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame == nullptr || pFrame->HandleMDIMenu(hMenuFrame) || pFrame->m_bDetached)
        hMenuFrame = nullptr;
    // With a null frame menu the system leaves the frame's menu as it is, but still takes the
    // window list menu from lParam.
    return DefWindowProc(WM_MDISETMENU, reinterpret_cast<WPARAM>(hMenuFrame), lParam);
}

LRESULT CZaraMainClientAreaWnd::OnMDIRefreshMenu(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const LRESULT lResult = Default();
    CZaraMDIFrameWnd* pFrame = GetMDIFrame();
    CZaraMenuBar* pMenuBar = pFrame != nullptr ? pFrame->m_frameImpl.m_pMenuBar : nullptr;
    if (pMenuBar != nullptr && pMenuBar->GetSafeHwnd() != nullptr)
        pFrame->GetWindowMenuPopup(pMenuBar->GetMenu());
    return lResult;
}

// Takes a child's tab away before the child itself goes. bRecalc reports that the tab row changed
// its height, hwndActivateNext the child to activate when the focused group has run empty; the
// caller acts on both once the child is out. m_bRemoving keeps a refresh in between from giving
// the child a new tab.
void CZaraMainClientAreaWnd::RemoveChildTab(HWND hwndChild, BOOL& bRecalc, HWND& hwndActivateNext)
{
    CZaraMDIChildWnd* pChild = AsMDIChild(hwndChild);
    if (m_bGroupedMode && pChild != nullptr) {
        CZaraTabWnd* pGroup = pChild->m_pGroup;
        pChild->m_pGroup = nullptr;
        // IsGroupWindow compares addresses only, so a stored pointer to a group that is no longer
        // listed is never followed.
        const int iTab = pGroup != nullptr && IsGroupWindow(pGroup) ? pGroup->GetTabFromHwnd(hwndChild) : -1;
        if (iTab >= 0) {
            const int nRowHeight = pGroup->GetTabsHeight();
            pChild->m_bRemoving = TRUE;
            pGroup->RemoveTab(iTab, TRUE);
            if (pGroup->GetTabsNum() > 0) {
                // With fewer tabs the row can become lower, and the children then get more room
                // through a new layout.
                bRecalc = nRowHeight != pGroup->GetTabsHeight();
            } else {
                // Focus and successor are both read before RemoveGroup, which clears the focus
                // flag and takes the group off the list that GetGroupAfter searches.
                const BOOL bWasFocused = pGroup->IsGroupFocused();
                CZaraTabWnd* pNext = GetGroupAfter(pGroup);
                RemoveGroup(pGroup);
                // The group behind the removed one takes over; if the last group went, the first
                // one does.
                if (bWasFocused && !m_lstGroups.IsEmpty()) {
                    if (pNext == nullptr)
                        pNext = m_lstGroups.GetHead();
                    CWnd* pActive = pNext->GetActiveWnd();
                    hwndActivateNext = pActive != nullptr ? pActive->GetSafeHwnd() : nullptr;
                }
            }
        }
    } else {
        // Groups waiting for grouped mode to come back keep no closed child.
        int iTab = -1;
        if (CZaraTabWnd* pGroup = FindGroupOfChild(hwndChild, &iTab)) {
            pGroup->RemoveTab(iTab, FALSE);
            if (pChild != nullptr)
                pChild->m_pGroup = nullptr;
            if (pGroup->GetTabsNum() == 0)
                RemoveGroup(pGroup);
        }
    }
    // Tabbed mode is handled on its own, because a child found in a waiting group above can have a
    // tab in m_wndTabs as well.
    if (!m_bGroupedMode && m_bTabbedMode && m_wndTabs.GetSafeHwnd() != nullptr) {
        const int iTab = m_wndTabs.GetTabFromHwnd(hwndChild);
        if (iTab >= 0) {
            const int nRowHeight = m_wndTabs.GetTabsHeight();
            if (pChild != nullptr)
                pChild->m_bRemoving = TRUE;
            m_wndTabs.RemoveTab(iTab, TRUE);
            bRecalc = nRowHeight != m_wndTabs.GetTabsHeight();
        }
    }

}

// For a child that leaves this client area but lives on. The clean-up is the one for closing,
// except that m_bRemoving is cleared again so that the child can get a tab in its next frame.
// FALSE means that this window was destroyed by the activation.
BOOL CZaraMainClientAreaWnd::ReleaseChild(CZaraMDIChildWnd* pChild)
{
    BOOL bRecalc = FALSE;
    HWND hwndActivateNext = nullptr;
    RemoveChildTab(pChild->GetSafeHwnd(), bRecalc, hwndActivateNext);
    pChild->m_bRemoving = FALSE;
    if (bRecalc)
        RecalcFrameLayout();
    // As when the child closes: an emptied focused group hands the focus on,
    // so this frame is not left with the leaving child active.
    return hwndActivateNext == nullptr || !::IsWindow(hwndActivateNext) || ActivateChild(hwndActivateNext);
}

// The order is fixed: first it is decided whether the frame goes too, then the tab is removed,
// then the system destroys the child and activates another, and only then come layout, activation
// and repaint.
LRESULT CZaraMainClientAreaWnd::OnMDIDestroy(WPARAM wParam, LPARAM /*lParam*/)
{
    const HWND hwndChild = zara::SignificantHwnd(reinterpret_cast<HWND>(wParam));
    CZaraMDIFrameWnd* pFrame = GetMDIFrame();

    // A detached frame goes with its last child.
    BOOL bCloseFrame = FALSE;
    if (pFrame != nullptr && pFrame->m_bDetached && !pFrame->m_bInClose) {
        // The children are counted while the closing one still exists, so it is the last when the
        // count is exactly 1 and it was met on the walk. Windows that are not CZaraMDIChildWnd
        // objects do not keep the frame open.
        int nChildren = 0;
        BOOL bFound = FALSE;
        for (HWND hwnd = zara::FirstChildWindow(GetSafeHwnd()); hwnd != nullptr; hwnd = zara::NextSiblingWindow(hwnd)) {
            if (AsMDIChild(hwnd) != nullptr) {
                nChildren++;
                bFound = bFound || hwnd == hwndChild;
            }
        }
        bCloseFrame = bFound && nChildren == 1;
    }
    // Holds back painting while tabs and children change places; a frame that is closing needs no
    // such care. Both early returns below happen only when this window is gone, so neither leaves
    // redrawing switched off.
    const BOOL bLockRedraw =
        !CZaraMDIFrameWnd::m_bSkipRedrawLock && (pFrame == nullptr || !pFrame->m_bInClose);
    if (bLockRedraw)
        SendMessage(WM_SETREDRAW, FALSE);

    // The child's tab goes first.
    BOOL bRecalc = FALSE;
    HWND hwndActivateNext = nullptr;
    RemoveChildTab(hwndChild, bRecalc, hwndActivateNext);

    // The system activates the next child: its handlers may close the frame.
    const CZaraAliveCheck alive(this);
    const LRESULT lResult = Default();
    if (alive.IsGone())
        return lResult;

    if (bRecalc)
        RecalcFrameLayout();
    if (hwndActivateNext != nullptr && ::IsWindow(hwndActivateNext) && !ActivateChild(hwndActivateNext))
        return lResult;
    if (bLockRedraw) {
        SendMessage(WM_SETREDRAW, TRUE);
        // Switching redraw on again paints nothing by itself, so the whole frame is invalidated
        // and updated here.
        if (pFrame != nullptr)
            pFrame->RedrawWindow(nullptr, nullptr,
                                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    // Posted rather than sent: closing destroys the frame and this window with it, which must not
    // happen while this handler is still running.
    if (bCloseFrame)
        pFrame->PostMessage(WM_CLOSE);
    return lResult;
}

// ---------------------------------------------------------------------------
// Tabbed mode

void CZaraMainClientAreaWnd::PreSubclassWindow()
{
    TZaraInternalScrollBarWrapperWnd<CWnd>::PreSubclassWindow();
    // Creates the tab window in advance. Both modes are still off, so it becomes a hidden child of
    // the frame and not of this window; EnableTabbedMode only has to show it.
    CreateGroupTabWnd(&m_wndTabs);
}

// The way back into CalcWindowRect: the frame works out the room for its client area again and
// passes it there. A parent that is no frame window gets no layout.
void CZaraMainClientAreaWnd::RecalcFrameLayout()
{
    if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, GetParent()))
        pFrame->RecalcLayout(TRUE);
}

void CZaraMainClientAreaWnd::SuspendScrollBars(BOOL bSuspend)
{
    // With tabs the children always fit: the system's scroll bars would
    // only eat into the room of the tabs and groups.
    const DWORD dwBars = WS_HSCROLL | WS_VSCROLL;
    if (bSuspend) {
        // m_dwScrollStyle remembers the bars that were taken away, and 0 means there are none to
        // return. It is filled only while empty, so suspending twice does not lose the first
        // value.
        if ((GetStyle() & dwBars) != 0 && m_dwScrollStyle == 0)
            m_dwScrollStyle = GetStyle() & dwBars;
        ShowScrollBar(SB_BOTH, FALSE);
        ModifyStyle(dwBars, 0, SWP_FRAMECHANGED);
    } else if (m_dwScrollStyle != 0) {
        ModifyStyle(0, m_dwScrollStyle, SWP_FRAMECHANGED);
        m_dwScrollStyle = 0;
    }
}

// The style filter in OnStyleChanging runs inside ModifyStyleEx, so the flag has to be up for
// exactly the length of that call; without it the filter would take the edge out again.
void CZaraMainClientAreaWnd::RestoreClientEdge()
{
    m_bRestoringEdge = TRUE;
    ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    m_bRestoringEdge = FALSE;
}

void CZaraMainClientAreaWnd::EnableTabbedMode(BOOL bEnable, const CZaraMDITabSettings& settings)
{
    // The modes exclude each other, and EnableGroupedMode turns this one off in the same manner.
    // The two do not call each other in circles, because only one of their flags is set at a time.
    if (m_bGroupedMode)
        EnableGroupedMode(FALSE, settings);
    // Flags and settings come before the calls that read them: RefreshTabs returns at once while
    // m_bTabsVisible is FALSE, and ApplySettings copies from m_settings.
    m_bTabbedMode = bEnable;
    m_bTabsVisible = bEnable;
    m_settings = settings;
    SuspendScrollBars(bEnable);
    if (m_wndTabs.GetSafeHwnd() != nullptr)
        ApplySettings(&m_wndTabs);
    if (bEnable) {
        RefreshTabs(FALSE);
        if (!KeepsClientEdge())
            ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    } else if (!KeepsClientEdge()) {
        RestoreClientEdge();
    }
    // Shown whether the mode goes on or off; the layout below hides the tab window again when
    // there are to be no tabs.
    if (m_wndTabs.GetSafeHwnd() != nullptr)
        m_wndTabs.ShowWindow(SW_SHOW);
    // Tab window and client area are siblings in the frame and overlap. This window is raised so
    // that the tab window around it does not cover the children.
    BringWindowToTop();
    RecalcFrameLayout();
    const UINT nRedraw =
        RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME;
    RedrawWindow(nullptr, nullptr, nRedraw);
    if (m_wndTabs.GetSafeHwnd() != nullptr)
        m_wndTabs.RedrawWindow(nullptr, nullptr, nRedraw);
}

// With an object given, as for m_wndTabs, only its window is created; with null a spare group is
// taken or a new object made, and the caller enters it in m_lstGroups. Null comes back on failure,
// when a heap object has already been deleted and the member m_wndTabs has not.
CZaraTabWnd* CZaraMainClientAreaWnd::CreateGroupTabWnd(CZaraTabWnd* pTabWnd)
{
    BOOL bReused = FALSE;
    if (pTabWnd == nullptr) {
        if (m_settings.bReuseRemovedGroups && m_bGroupedMode && !m_lstSpareGroups.IsEmpty()) {
            // The group removed last is reused first. If its window no longer exists, the object
            // is deleted and a new group is made; further spares are not tried.
            CZaraTabWnd* pSpare = m_lstSpareGroups.RemoveTail();
            if (pSpare->GetSafeHwnd() != nullptr) {
                pTabWnd = pSpare;
                bReused = TRUE;
            } else {
                delete pSpare;
            }
        }
        if (pTabWnd == nullptr) {
            CZaraMDIFrameWnd* pFrame = GetMDIFrame();
            pTabWnd = pFrame != nullptr ? pFrame->CreateGroupTabObject() : new CZaraTabWnd;
            if (pTabWnd == nullptr)
                return nullptr;
            pTabWnd->SetActiveState(m_bClientFocused);
        }
    }
    if (m_settings.bCustomTooltips)
        pTabWnd->EnableCustomToolTips(TRUE);

    // Groups are children of this window, whereas the single tab window of tabbed mode lies around
    // it in the frame.
    CWnd* pParent = m_bGroupedMode ? static_cast<CWnd*>(this) : GetParent();
    // A spare window exists already, so the values that Create would take are set one at a time,
    // and its parent is changed only if it differs.
    if (bReused) {
        if (pTabWnd->GetParent() != pParent)
            pTabWnd->SetParent(pParent);
        pTabWnd->SetTabStyle(m_settings.nStyle, FALSE);
        pTabWnd->SetLocation(m_settings.nLocation);
        pTabWnd->m_bCloseButton = m_settings.bAreaCloseButton;
    } else if (!pTabWnd->Create(m_settings.nStyle, CRect(0, 0, 0, 0), pParent, static_cast<UINT>(-1),
                                m_settings.nLocation, m_settings.bAreaCloseButton)) {
        if (pTabWnd != &m_wndTabs)
            delete pTabWnd;
        return nullptr;
    }
    ApplySettings(pTabWnd);
    // Document titles are no menu texts: an ampersand shows as itself.
    if (m_bGroupedMode)
        pTabWnd->SetLabelsNoPrefix(TRUE, FALSE);
    if (!m_bTabsVisible)
        pTabWnd->ShowWindow(SW_HIDE);

    const int cx = ::GetSystemMetrics(SM_CXSMICON);
    const int cy = ::GetSystemMetrics(SM_CYSMICON);
    if (!m_bGroupedMode) {
        // The list of tabbed mode is made once and kept, and the tab window receives it only with
        // its first image.
        if (m_imlTabIcons.GetSafeHandle() == nullptr)
            m_imlTabIcons.Create(cx, cy, ILC_COLOR32 | ILC_MASK, 0, 1);
    } else {
        CImageList* pImages = GroupImages(pTabWnd);
        if (pImages != nullptr) {
            // Remove(-1) takes out all images: a window that already has a list starts again with
            // an empty one.
            pImages->Remove(-1);
        } else {
            pImages = new CImageList;
            pImages->Create(cx, cy, ILC_COLOR32 | ILC_MASK, 0, 1);
            m_mapGroupImages.SetAt(pTabWnd->GetSafeHwnd(), pImages);
        }
    }
    return pTabWnd;
}

// Runs on new windows and again on existing ones whenever settings change, so each step must stand
// being repeated with the same values.
void CZaraMainClientAreaWnd::ApplySettings(CZaraTabWnd* pTabWnd)
{
    // The place of the tabs changes seldom, and a change repaints the parent.
    if (pTabWnd->GetLocation() != m_settings.nLocation)
        pTabWnd->SetLocation(m_settings.nLocation);
    pTabWnd->SetTabStyle(m_settings.nStyle, FALSE);
    // A mode other than 0 wins over bTabCloseButtons: mode 2 stays 2 either way, while mode 0
    // becomes 1 with the flag set and 0 without.
    pTabWnd->SetTabCloseButtonMode(m_settings.nTabCloseMode != 0 ? m_settings.nTabCloseMode
                                                                  : (m_settings.bTabCloseButtons ? 1 : 0));
    pTabWnd->m_bCloseButton = m_settings.bAreaCloseButton;
    pTabWnd->EnableCustomToolTips(m_settings.bCustomTooltips);
    // Turning automatic colours off clears every tab's colour: only a real
    // switch may do that, not the same settings applied again.
    if (m_settings.bAutoColor || pTabWnd->IsAutoColor())
        pTabWnd->EnableAutoColor(m_settings.bAutoColor);
    pTabWnd->EnableTabDocumentsMenu(m_settings.bDocumentsMenu, m_settings.nDocumentsMenuGlyph);
    pTabWnd->EnableTabSwap(m_settings.bTabSwap);
    pTabWnd->SetTabBorderSize(m_settings.nBorderSize, TRUE);
    pTabWnd->SetFrame3D(m_settings.bFilledBorder);
    pTabWnd->SetActiveTabBoldFont(m_settings.bActiveTabBold);
    pTabWnd->SetLargeFont(m_settings.bLargeFont);
    pTabWnd->EnableMultipleSelection(m_settings.bMultipleSelection);
    pTabWnd->m_bTabHeightButtons = m_settings.bSizedAreaButtons;
    pTabWnd->EnableCloseOnMiddleClick(m_settings.bMiddleClickClose);

    // The client area places, shows and hides the children itself.
    pTabWnd->SetMDITabMode(TRUE);
    pTabWnd->HideNoTabs(TRUE);
    pTabWnd->m_bTransparent = TRUE;
    pTabWnd->m_bTopEdge = TRUE;
    pTabWnd->m_bAutoSizeWindow = FALSE;
    pTabWnd->SetHideInactiveWindows(FALSE);
    // Tabs are also taken away from children that live on, for instance in MoveChildToGroup, so
    // removing a tab must not destroy its window.
    pTabWnd->SetDestroyWindowsOnRemoval(FALSE);
    pTabWnd->EnableWrapDetachableWnd(FALSE);
    pTabWnd->RecalcLayout();
}

// The handles come in z-order, front window first. Working on this copy lets the callers activate,
// move or close children without losing their place in the chain of windows.
void CZaraMainClientAreaWnd::CollectChildren(CArray<HWND, HWND>& children) const
{
    for (HWND hwnd = zara::FirstChildWindow(GetSafeHwnd()); hwnd != nullptr; hwnd = zara::NextSiblingWindow(hwnd))
        children.Add(hwnd);
}

// Compares each child with its tab and changes only what differs: a visible child without a tab
// gets one, a hidden child loses its own. Layout is asked for after the walk, not once per tab.
void CZaraMainClientAreaWnd::RefreshTabs(BOOL bShowActive)
{
    if (m_bLocked)
        return;
    if (m_bGroupedMode) {
        RefreshGroups(bShowActive);
        return;
    }
    if (m_wndTabs.GetSafeHwnd() == nullptr || !m_bTabsVisible)
        return;

    const BOOL bHadTabs = m_wndTabs.GetTabsNum() > 0;
    BOOL bRecalc = FALSE;
    // Activating a new tab changes the z-order: the walk runs on a copy.
    CArray<HWND, HWND> children;
    CollectChildren(children);
    for (INT_PTR n = 0; n < children.GetSize(); ++n) {
        const HWND hwnd = children[n];
        CWnd* pWnd = CWnd::FromHandle(hwnd);
        // What ran for an earlier child may have destroyed a later one, so each handle is checked
        // when its turn comes. Tab windows among the children are skipped, as they are no
        // documents.
        if (!::IsWindow(hwnd) || pWnd->IsKindOf(RUNTIME_CLASS(CZaraTabWnd)))
            continue;
        CZaraMDIChildWnd* pChild = AsMDIChild(hwnd);
        // Only CZaraMDIChildWnd children can decline a tab; other windows get one whenever they
        // are visible.
        const BOOL bWantsTab = pChild == nullptr || pChild->WantsTab();

        int nImage = -1;
        if (m_settings.bTabIcons) {
            HICON hIcon = nullptr;
            if (pChild != nullptr) {
                hIcon = pChild->GetIconForTab();
            } else {
                hIcon = reinterpret_cast<HICON>(pWnd->SendMessage(WM_GETICON, ICON_SMALL, 0));
                if (hIcon == nullptr)
                    hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(hwnd, GCLP_HICONSM));
            }
            // Children with the same icon handle share one image, as the map leads from the handle
            // to its index. A child without an icon keeps -1, which means no image.
            if (hIcon != nullptr && !m_mapIconImage.Lookup(hIcon, nImage)) {
                nImage = m_imlTabIcons.Add(hIcon);
                m_mapIconImage.SetAt(hIcon, nImage);
                // Setting the list once, with its first image, is enough: later images are added
                // to the same list.
                if (m_imlTabIcons.GetImageCount() == 1)
                    m_wndTabs.SetImageList(m_imlTabIcons.GetSafeHandle());
            }
        } else if (m_wndTabs.GetImageList() != nullptr || m_imlTabIcons.GetImageCount() > 0) {
            // Tab window, map and list are emptied together. An index left in the map would point
            // at an image that no longer exists once icons are switched on again.
            m_wndTabs.ResetImages();
            m_mapIconImage.RemoveAll();
            m_imlTabIcons.Remove(-1);
        }
        SetTaskbarIconOf(pChild);

        CString strLabel;
        if (pChild != nullptr)
            strLabel = pChild->GetTitleForTab();
        else
            pWnd->GetWindowText(strLabel);
        // -1 means no colour of its own; a new tab then keeps the colours the tab window gives it.
        const COLORREF clrTab = pChild != nullptr ? pChild->GetColorForTab() : static_cast<COLORREF>(-1);
        const COLORREF clrText = pChild != nullptr ? pChild->GetTextColorForTab() : static_cast<COLORREF>(-1);

        const int iTab = m_wndTabs.GetTabFromHwnd(hwnd);
        if (iTab >= 0) {
            // The style bit is tested instead of IsWindowVisible, which is FALSE for all children
            // of a hidden frame: hiding the frame must not cost them their tabs.
            if ((pWnd->GetStyle() & WS_VISIBLE) == 0) {
                m_wndTabs.RemoveTab(iTab, TRUE);
                bRecalc = TRUE;
                continue;
            }
            CString strOld;
            m_wndTabs.GetTabLabel(iTab, strOld);
            // Setting a label or icon can change the tab's width, so it leads to a new layout. The
            // colours below do not, and are set without one.
            if (strOld != strLabel) {
                m_wndTabs.SetTabLabel(iTab, strLabel);
                bRecalc = TRUE;
            }
            if (static_cast<int>(m_wndTabs.GetTabIcon(iTab)) != nImage) {
                m_wndTabs.SetTabIcon(iTab, static_cast<UINT>(nImage));
                bRecalc = TRUE;
            }
            if (m_wndTabs.GetTabBkColor(iTab) != clrTab)
                m_wndTabs.SetTabBkColor(iTab, clrTab);
            if (m_wndTabs.GetTabTextColor(iTab) != clrText)
                m_wndTabs.SetTabTextColor(iTab, clrText);
        } else if (bWantsTab && (pWnd->GetStyle() & WS_VISIBLE) != 0 && (pChild == nullptr || !pChild->m_bRemoving)) {
            m_wndTabs.AddTab(pWnd, strLabel, static_cast<UINT>(nImage), TRUE);
            // AddTab puts the new tab at the end, so its index is the last one.
            const int iNew = m_wndTabs.GetTabsNum() - 1;
            if (clrTab != static_cast<COLORREF>(-1))
                m_wndTabs.SetTabBkColor(iNew, clrTab);
            if (clrText != static_cast<COLORREF>(-1))
                m_wndTabs.SetTabTextColor(iNew, clrText);
            m_wndTabs.SetActiveTab(iNew);
            bRecalc = TRUE;
        }
    }

    if (CWnd* pActive = CWnd::GetActiveWindow())
        pActive->BringWindowToTop();
    if (bRecalc)
        RecalcFrameLayout();
    if (bShowActive && m_wndTabs.GetActiveTab() >= 0)
        m_wndTabs.EnsureVisible(m_wndTabs.GetActiveTab());
    // A row that has just appeared or has run empty changes the room of the client area and its
    // border, so layout and frame are done again here.
    if (!bHadTabs || m_wndTabs.GetTabsNum() == 0) {
        RecalcFrameLayout();
        RedrawWindow(nullptr, nullptr,
                     RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    }
}

// Two steps are needed: WM_MDIACTIVATE makes the system switch children, then ActivateTab selects
// the matching tab. The result tells only whether this window still lives; on FALSE the caller
// must return without touching a member.
BOOL CZaraMainClientAreaWnd::ActivateChild(HWND hwndChild)
{
    const CZaraAliveCheck alive(this);
    SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hwndChild));
    if (alive.IsGone())
        return FALSE;
    ActivateTab(hwndChild);
    return alive.IsAlive();
}

// Selects the child's tab without sending WM_MDIACTIVATE itself. A child without a tab is no
// failure: TRUE comes back then as well, since FALSE is kept for the destruction of this window.
BOOL CZaraMainClientAreaWnd::ActivateTab(HWND hwndChild)
{
    if (m_bLocked)
        return TRUE;
    // The frame's layout, the paints made at once and the document's
    // activation may close the frame, this window and its groups with it.
    const CZaraAliveCheck alive(this);
    if (m_bGroupedMode) {
        CZaraMDIChildWnd* pChild = AsMDIChild(hwndChild);
        CZaraTabWnd* pGroup = pChild != nullptr ? pChild->m_pGroup : nullptr;
        if (pGroup == nullptr || !IsGroupWindow(pGroup))
            return TRUE;
        const int iTab = pGroup->GetTabFromHwnd(hwndChild);
        if (iTab < 0)
            return TRUE;
        CRect rectGroup;
        pGroup->GetClientRect(rectGroup);
        // A group that was just created has no size before the frame's first layout, and its tab
        // could not be shown in it.
        if (rectGroup.IsRectEmpty()) {
            if (CFrameWnd* pTop = GetTopLevelFrame())
                pTop->RecalcLayout(TRUE);
            if (alive.IsGone())
                return FALSE;
        }
        // The focus leaves the old group before the new one gets it, so that no two groups are
        // focused and GetFocusedGroup has one answer.
        if (CZaraTabWnd* pFocused = GetFocusedGroup()) {
            // Clearing a selection changes the look of several tabs, so everything is repainted.
            // Otherwise only the active tab of the old group looks different.
            const BOOL bSelection = pFocused->ClearSelection() > 0;
            pFocused->SetGroupFocused(FALSE);
            if (bSelection)
                RedrawWindow(nullptr, nullptr,
                             RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            else
                pFocused->InvalidateTab(pFocused->GetActiveTab());
            if (alive.IsGone())
                return FALSE;
        }
        pGroup->SetGroupFocused(TRUE);
        if (pGroup->GetActiveTab() != iTab) {
            const CZaraAliveCheck groupAlive(pGroup);
            // A refused tab change alone does not end the method; it leaves only if the refusal
            // came with the destruction of this window or of the group.
            if (!pGroup->SetActiveTab(iTab) && (alive.IsGone() || groupAlive.IsGone()))
                return alive.IsAlive();
        }
        pGroup->RedrawWindow(nullptr, nullptr,
                             RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return alive.IsAlive();
    }
    if (m_bTabbedMode && m_bTabsVisible && m_wndTabs.GetSafeHwnd() != nullptr) {
        const int iTab = m_wndTabs.GetTabFromHwnd(hwndChild);
        if (iTab >= 0 && iTab != m_wndTabs.GetActiveTab())
            m_wndTabs.SetActiveTab(iTab);
    }
    return alive.IsAlive();
}

// Goes round in tab order. In tabbed mode the index wraps by remainder: with three tabs, the one
// before tab 0 is (0 + 3 - 1) % 3 = 2 and the one after tab 2 is 0. With groups the walk runs on
// into the neighbouring group at either end of a row.
CWnd* CZaraMainClientAreaWnd::GetNextTabChild(BOOL bPrevious)
{
    if (m_bGroupedMode) {
        int iTab = -1;
        CZaraTabWnd* pGroup = FindGroupOfActiveChild(&iTab);
        if (pGroup == nullptr)
            return nullptr;
        if (bPrevious) {
            if (iTab > 0)
                return pGroup->GetTabWnd(iTab - 1);
            POSITION pos = m_lstGroups.Find(pGroup);
            // GetPrev moves pos to the group before the one found. Null means that the first group
            // was left, so the walk goes on at the last tab of the last group.
            m_lstGroups.GetPrev(pos);
            CZaraTabWnd* pPrev = pos != nullptr ? m_lstGroups.GetAt(pos) : m_lstGroups.GetTail();
            return pPrev->GetTabWnd(pPrev->GetTabsNum() - 1);
        }
        if (iTab < pGroup->GetTabsNum() - 1)
            return pGroup->GetTabWnd(iTab + 1);
        CZaraTabWnd* pNext = GetGroupAfter(pGroup);
        if (pNext == nullptr)
            pNext = m_lstGroups.GetHead();
        return pNext->GetTabWnd(0);
    }
    if (!m_bTabbedMode || m_wndTabs.GetSafeHwnd() == nullptr || m_wndTabs.GetTabsNum() == 0)
        return nullptr;
    const int nTabs = m_wndTabs.GetTabsNum();
    // Without an active tab the index is -1; counting from 0 keeps the remainder valid.
    const int iActive = std::max(0, m_wndTabs.GetActiveTab());
    const int iNext = bPrevious ? (iActive + nTabs - 1) % nTabs : (iActive + 1) % nTabs;
    return m_wndTabs.GetTabWnd(iNext);
}

void CZaraMainClientAreaWnd::ShowTabs(BOOL bShow)
{
    m_bTabsVisible = bShow;
    if (m_wndTabs.GetSafeHwnd() != nullptr)
        m_wndTabs.ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

LRESULT CZaraMainClientAreaWnd::OnMDINext(WPARAM wParam, LPARAM lParam)
{
    // The system would follow the z-order, whereas with tabs the order of the row counts. A
    // non-zero lParam asks for the previous child.
    if (!m_bTabbedMode && !m_bGroupedMode)
        return Default();
    CWnd* pNext = GetNextTabChild(lParam != 0);
    // With a single tab the next child is the current one, which is not activated a second time.
    if (pNext != nullptr && pNext->GetSafeHwnd() != zara::SignificantHwnd(reinterpret_cast<HWND>(wParam)))
        ActivateChild(pNext->GetSafeHwnd());
    return 0;
}

LRESULT CZaraMainClientAreaWnd::OnMDIArrange(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // Groups dictate where their children lie, so tiling, cascading and arranging icons are
    // swallowed in grouped mode.
    return m_bGroupedMode ? 0 : Default();
}

LRESULT CZaraMainClientAreaWnd::OnRefreshTabsRequest(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    RefreshTabs(FALSE);
    return 0;
}

BOOL CZaraMainClientAreaWnd::IsFocusInside() const
{
    const HWND hwndFocus = ::GetFocus();
    return hwndFocus != nullptr && (hwndFocus == m_hWnd || ::IsChild(m_hWnd, hwndFocus));
}

void CZaraMainClientAreaWnd::SetActiveStateOfTabs(BOOL bActive)
{
    for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != nullptr;)
        m_lstGroups.GetNext(pos)->SetActiveState(bActive);
    // The tab row of tabbed mode drops its selection with the focus too.
    m_wndTabs.SetActiveState(bActive);
}

LRESULT CZaraMainClientAreaWnd::OnIdleUpdateCmdUI(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (m_bGroupedMode || m_wndTabs.GetSafeHwnd() != nullptr) {
        // While a detached frame is waiting to be reactivated, the keyboard focus says nothing
        // useful: the client area inside that frame counts as focused and the others do not.
        const HWND hwndReactivate = CZaraMDIFrameWnd::m_hwndDetachedToReactivate;
        const BOOL bFocused = hwndReactivate != nullptr ? zara::SignificantHwnd(hwndReactivate) == zara::ParentWindow(m_hWnd) : IsFocusInside();
        // Idle messages come all the time, so the tab windows are told only when the state has
        // really changed.
        if (bFocused != m_bClientFocused) {
            m_bClientFocused = bFocused;
            SetActiveStateOfTabs(bFocused);
        }
    }
    return Default();
}

// ---------------------------------------------------------------------------
// Tab groups

void CZaraMainClientAreaWnd::EnableGroupedMode(BOOL bEnable, const CZaraMDITabSettings& settings)
{
    // As in EnableTabbedMode, the other mode is left first, and its flag is FALSE before this one
    // is set.
    if (m_bTabbedMode)
        EnableTabbedMode(FALSE, settings);
    if (m_wndTabs.GetSafeHwnd() != nullptr)
        m_wndTabs.ShowWindow(SW_HIDE);
    // Read before the switch, so that this child's tab can be brought forward once the groups
    // stand.
    const HWND hwndActive = zara::SignificantHwnd(reinterpret_cast<HWND>(SendMessage(WM_MDIGETACTIVE)));

    if (m_bGroupedMode && !bEnable) {
        // The children get their captions back; the groups wait hidden.
        for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != nullptr;) {
            // The group stays in m_lstGroups with its tabs, and the children keep their m_pGroup,
            // so switching groups on again brings the arrangement back. RemoveChildTab takes
            // children closed in the meantime out of it.
            CZaraTabWnd* pGroup = m_lstGroups.GetNext(pos);
            pGroup->ShowWindow(SW_HIDE);
            for (int i = 0; i < pGroup->GetTabsNum(); ++i) {
                if (CWnd* pWnd = pGroup->GetTabWnd(i))
                    pWnd->ModifyStyle(0, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, SWP_NOZORDER | SWP_FRAMECHANGED);
            }
        }
    }
    m_bGroupedMode = bEnable;
    m_bTabsVisible = bEnable;
    SuspendScrollBars(bEnable);

    if (!bEnable) {
        if (!KeepsClientEdge())
            RestoreClientEdge();
        // SWP_FRAMECHANGED makes each child work out its frame anew. The lock keeps layouts and
        // tab refreshes set off by this from running once per child.
        m_bLocked = TRUE;
        CArray<HWND, HWND> children;
        CollectChildren(children);
        for (INT_PTR n = 0; n < children.GetSize(); ++n) {
            CZaraMDIChildWnd* pChild = AsMDIChild(children[n]);
            if (pChild != nullptr && pChild->WantsTab())
                pChild->SetWindowPos(nullptr, 0, 0, 0, 0,
                                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
        }
        m_bLocked = FALSE;
        RefreshTabs(FALSE);
        return;
    }
    m_settings = settings;
    if (!KeepsClientEdge())
        ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    // Groups waiting from an earlier spell in this mode are shown with the current settings,
    // before RefreshGroups finds places for children that joined since.
    for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != nullptr;) {
        CZaraTabWnd* pGroup = m_lstGroups.GetNext(pos);
        pGroup->ShowWindow(SW_SHOWNOACTIVATE);
        ApplySettings(pGroup);
    }
    RefreshGroups(TRUE);
    for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != nullptr;)
        m_lstGroups.GetNext(pos)->RecalcLayout();
    if (hwndActive != nullptr)
        ActivateTab(hwndActive);
}

// The lists are filed under the group's window handle, so a lookup works only while the window
// exists. The map owns them: who takes one out must delete it.
CImageList* CZaraMainClientAreaWnd::GroupImages(CZaraTabWnd* pGroup) const
{
    CImageList* pImages = nullptr;
    return m_mapGroupImages.Lookup(pGroup->GetSafeHwnd(), pImages) ? pImages : nullptr;
}

void CZaraMainClientAreaWnd::RefreshGroups(BOOL bShowActive)
{
    if (m_bLocked)
        return;
    // The counterpart of RefreshTabs for groups: the children are walked once, tabs are added,
    // removed or relabelled, and the layout is asked for after the walk if anything changed size.
    BOOL bRecalc = FALSE;
    CZaraMDIChildWnd* pNewActive = nullptr;
    CArray<HWND, HWND> children;
    CollectChildren(children);
    for (INT_PTR n = 0; n < children.GetSize(); ++n) {
        CZaraMDIChildWnd* pChild = AsMDIChild(children[n]);
        if (pChild == nullptr)
            continue;
        // A grouped child has no caption, border or system menu of its own; it fills the content
        // of its group. EnableGroupedMode gives these styles back, apart from WS_MAXIMIZE.
        pChild->ModifyStyle(WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZE | WS_SYSMENU, 0, SWP_NOZORDER);
        // A hidden child counts only while it serves a document embedded elsewhere.
        const BOOL bShown = pChild->WantsTab() && ((pChild->GetStyle() & WS_VISIBLE) != 0 || ServesEmbedding(pChild));
        const CString strLabel = pChild->GetTitleForTab();
        const COLORREF clrTab = pChild->GetColorForTab();
        const COLORREF clrText = pChild->GetTextColorForTab();

        CZaraTabWnd* pGroup = pChild->m_pGroup;
        int iTab = pGroup != nullptr ? pGroup->GetTabFromHwnd(pChild->GetSafeHwnd()) : -1;
        if (pGroup == nullptr && !pChild->m_bRemoving && bShown) {
            // A child without a group joins the focused one, else the first, and only when there
            // is no group at all is one created. In the last case the loop's later children find
            // it in the list.
            pGroup = GetFocusedGroup();
            if (pGroup == nullptr && !m_lstGroups.IsEmpty())
                pGroup = m_lstGroups.GetHead();
            if (pGroup == nullptr) {
                pGroup = CreateGroupTabWnd(nullptr);
                if (pGroup == nullptr)
                    return;
                m_lstGroups.AddTail(pGroup);
            }
            pChild->m_pGroup = pGroup;
            // The tab starts without an icon; the icon part further down gives it one, as it does
            // for tabs that existed before.
            pGroup->AddTab(pChild, strLabel, static_cast<UINT>(-1), TRUE);
            iTab = pGroup->GetTabsNum() - 1;
            if (iTab == 0 && IsFocusInside())
                pGroup->SetActiveState(TRUE);
            if (clrTab != static_cast<COLORREF>(-1))
                pGroup->SetTabBkColor(iTab, clrTab);
            if (pGroup->GetTabTextColor(iTab) != clrText)
                pGroup->SetTabTextColor(iTab, clrText);
            if ((pGroup->GetStyle() & WS_VISIBLE) == 0)
                pGroup->ShowWindow(SW_SHOWNOACTIVATE);
            // Overwritten by each further child, so of several new ones only the last added is
            // activated after the loop.
            pNewActive = pChild;
        } else if (pGroup != nullptr && iTab >= 0) {
            if (!bShown) {
                pGroup->RemoveTab(iTab, TRUE);
                pChild->m_pGroup = nullptr;
                bRecalc = TRUE;
                // A group without tabs must not stay in the list, where it would take up room in
                // the layout.
                if (pGroup->GetTabsNum() == 0)
                    RemoveGroup(pGroup);
                continue;
            }
            CString strOld;
            pGroup->GetTabLabel(iTab, strOld);
            if (strOld != strLabel) {
                pGroup->SetTabLabel(iTab, strLabel);
                bRecalc = TRUE;
            }
        }
        // Passes over children that are hidden or just being removed and so have no tab to carry
        // an icon.
        if (pGroup == nullptr || iTab < 0)
            continue;

        // Icons: each group has an image list of its own.
        CImageList* pImages = GroupImages(pGroup);
        if (pImages == nullptr)
            continue;
        if (m_settings.bTabIcons) {
            HICON hIcon = pChild->GetIconForTab();
            int nImage = -1;
            // The map belongs to the group, because image numbers count within one list: the same
            // icon can be image 0 in one group and 3 in another.
            if (hIcon != nullptr && !pGroup->m_mapAddedIcons.Lookup(hIcon, nImage)) {
                nImage = pImages->Add(hIcon);
                pGroup->m_mapAddedIcons.SetAt(hIcon, nImage);
            }
            if (pGroup->GetImageList() == nullptr || pGroup->m_hImageList != pImages->GetSafeHandle())
                pGroup->SetImageList(pImages->GetSafeHandle());
            if (static_cast<int>(pGroup->GetTabIcon(iTab)) != nImage)
                pGroup->SetTabIcon(iTab, static_cast<UINT>(nImage));
        } else {
            pGroup->ResetImages();
            m_mapIconImage.RemoveAll();
            pImages->Remove(-1);
            bRecalc = TRUE;
        }
        SetTaskbarIconOf(pChild);
    }

    // The children are fitted when all tabs are in place, since adding or removing one can change
    // the height of a row.
    for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != nullptr;)
        FitGroupChildren(m_lstGroups.GetNext(pos));
    if (bRecalc)
        RecalcFrameLayout();
    if (pNewActive != nullptr) {
        // The activation may end this window, and then neither the list nor the new child may be
        // touched.
        if (!ActivateTab(pNewActive->GetSafeHwnd()))
            return;  // the frame went, the documents with it
        pNewActive->BringWindowToTop();
    }
    if (bShowActive) {
        if (CZaraTabWnd* pFocused = GetFocusedGroup())
            pFocused->EnsureVisible(pFocused->GetActiveTab());
    }
}

void CZaraMainClientAreaWnd::LayoutGroups(const RECT& rect)
{
    // While OnDragComplete moves two groups their sizes do not add up, and sharing out by them
    // would spoil the widths the user has just dragged.
    if (m_bResizingGroups)
        return;
    const CRect rectNew(rect);
    SetWindowPos(&CWnd::wndBottom, rectNew.left, rectNew.top, rectNew.Width(), rectNew.Height(), SWP_NOACTIVATE);
    if (m_lstGroups.IsEmpty())
        return;
    if (m_lstGroups.GetCount() == 1) {
        CZaraTabWnd* pGroup = m_lstGroups.GetHead();
        pGroup->ShowWindow(SW_SHOWNOACTIVATE);
        zara::MoveWindowUnlessPlaced(pGroup->GetSafeHwnd(), nullptr, CRect(0, 0, rectNew.Width(), rectNew.Height()),
                                     SWP_NOZORDER | SWP_NOACTIVATE);
        FitGroupChildren(pGroup);
        return;
    }
    const BOOL bHorz = m_nGroupOrientation == 1;
    // The groups keep their proportions when the room changes, so the current sizes along the
    // direction of the split are added up first. Orientation 1 puts them side by side; otherwise
    // they lie one above the other.
    int nTotal = 0;
    for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != nullptr;) {
        CRect rectGroup;
        m_lstGroups.GetNext(pos)->GetWindowRect(rectGroup);
        nTotal += bHorz ? rectGroup.Width() : rectGroup.Height();
    }
    const int nAvailable = bHorz ? rectNew.Width() : rectNew.Height();
    int nOffset = 0;
    for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != nullptr;) {
        CZaraTabWnd* pGroup = m_lstGroups.GetNext(pos);
        if (pGroup->GetSafeHwnd() == nullptr)
            continue;
        CRect rectGroup;
        pGroup->GetWindowRect(rectGroup);
        const int nOld = bHorz ? rectGroup.Width() : rectGroup.Height();
        int nShare = 0;
        // GetNext has already moved pos on, so null marks the last group. It takes whatever is
        // left, which keeps rounding from leaving a gap at the edge.
        if (pos == nullptr) {
            nShare = nAvailable - nOffset;
        } else {
            // Shares in whole percent of the old total, rounded up.
            const double dblPercent = nTotal > 0 ? std::ceil(static_cast<double>(nOld) / nTotal * 100.0) : 0.0;
            // For groups of 333 and 667 pixels and a new width of 500, the first has 33.3 percent,
            // rounded up to 34, and gets 170; the last gets the remaining 330.
            nShare = static_cast<int>(nAvailable * dblPercent / 100.0);
        }
        // The minimum wins over the share, so in a very small window the groups can reach past the
        // edge.
        nShare = std::max(nShare, m_nMinGroupSize);
        const CRect rectGroupNew = bHorz ? CRect(nOffset, 0, nOffset + nShare, rectNew.Height())
                                         : CRect(0, nOffset, rectNew.Width(), nOffset + nShare);
        zara::MoveWindowUnlessPlaced(pGroup->GetSafeHwnd(), nullptr, rectGroupNew, SWP_NOZORDER | SWP_NOACTIVATE);
        nOffset += nShare;
        FitGroupChildren(pGroup);
        pGroup->RedrawWindow(nullptr, nullptr,
                             RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

void CZaraMainClientAreaWnd::FitGroupChildren(CZaraTabWnd* pGroup)
{
    if (pGroup->GetSafeHwnd() == nullptr || ((pGroup->GetStyle() & WS_VISIBLE) == 0 && CZaraMDIFrameWnd::m_bSkipRedrawLock))
        return;
    // The content rectangle comes in the group's own coordinates, while the children belong to
    // this window: it has to be converted before FitChild can use it.
    CRect rectContent = pGroup->GetWndArea();
    pGroup->MapWindowPoints(this, rectContent);
    for (int i = 0; i < pGroup->GetTabsNum(); ++i) {
        CWnd* pWnd = pGroup->GetTabWnd(i);
        if (pWnd->GetSafeHwnd() != nullptr)
            FitChild(pWnd, rectContent, i == pGroup->GetActiveTab());
        // The taskbar follows the tab order.
        CZaraMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CZaraMDIChildWnd, pWnd);
        // A new size makes the child's taskbar preview out of date, so it is dropped together with
        // the renewal of the order. Children without a taskbar tab have neither.
        if (pChild != nullptr && pChild->HasTaskbarTab()) {
            pChild->InvalidateTaskbarPreview();
            pChild->SetTaskbarTabOrder(GetNextTaskbarChild(pChild));
        }
    }
}

LRESULT CZaraMainClientAreaWnd::OnChangeActiveTab(WPARAM wParam, LPARAM lParam)
{
    // The taskbar keeps the groups' tab order.
    auto* pGroup = reinterpret_cast<CZaraTabWnd*>(lParam);
    // The pointer comes from the message and is looked up in the list before it is used. A tab
    // window that is no group, like m_wndTabs, gets 0.
    if (!g_globalData.m_bIsWin7OrLater || !m_bGroupedMode || !IsGroupWindow(pGroup))
        return 0;
    auto* pChild = DYNAMIC_DOWNCAST(CZaraMDIChildWnd, pGroup->GetTabWnd(static_cast<int>(wParam)));
    if (pChild == nullptr || !pChild->HasTaskbarTab())
        return 0;
    pChild->SetTaskbarTabOrder(GetNextTaskbarChild(pChild));
    return 1;
}

void CZaraMainClientAreaWnd::SetTaskbarIconOf(CZaraMDIChildWnd* pChild)
{
    if (pChild == nullptr || !pChild->HasTaskbarTab())
        return;
    // The child's own icon comes first; only if it has none is the top-level frame asked for its
    // small one.
    HICON hIcon = pChild->GetIconForTab();
    CFrameWnd* pTop = hIcon == nullptr ? pChild->GetTopLevelFrame() : nullptr;
    if (pTop != nullptr)
        hIcon = reinterpret_cast<HICON>(pTop->SendMessage(WM_GETICON, ICON_SMALL, 0));
    pChild->SetTaskbarIcon(hIcon);
}

CZaraTabWnd* CZaraMainClientAreaWnd::CreateGroupAfter(CZaraTabWnd* pAfter, RECT rectNew, BOOL bVertical)
{
    // Splits the room of pAfter. The new group gets the size of rectNew along the split and pAfter
    // gives up just as much; across it both keep the extent of pAfter. If pAfter is 600 wide and
    // rectNew 300, each ends up 300 wide. rectNew is in screen coordinates. On a null result no
    // group has been resized.
    POSITION posAfter = m_lstGroups.Find(pAfter);
    if (posAfter == nullptr)
        return nullptr;
    CZaraTabWnd* pGroup = CreateGroupTabWnd(nullptr);
    if (pGroup == nullptr)
        return nullptr;
    // One code serves as orientation and as resize mode: 1 side by side with an edge to drag on
    // the right, 2 one above the other with the edge at the bottom.
    const int nSide = bVertical ? 1 : 2;
    pAfter->SetResizeMode(nSide);
    const POSITION posNew = m_lstGroups.InsertAfter(posAfter, pGroup);
    POSITION posNext = posNew;
    m_lstGroups.GetNext(posNext);
    // A group can be resized only against one that follows it, so the last in the list gets 0.
    pGroup->SetResizeMode(posNext != nullptr ? nSide : 0);
    m_nGroupOrientation = nSide;

    CRect rectAfter;
    pAfter->GetWindowRect(rectAfter);
    ScreenToClient(rectAfter);
    CRect rectGroup(rectNew);
    ScreenToClient(rectGroup);
    if (bVertical) {
        rectAfter.right -= rectGroup.Width();
        rectGroup.top = rectAfter.top;
        rectGroup.bottom = rectAfter.bottom;
    } else {
        rectAfter.bottom -= rectGroup.Height();
        rectGroup.left = rectAfter.left;
        rectGroup.right = rectAfter.right;
    }
    pAfter->SetWindowPos(nullptr, 0, 0, rectAfter.Width(), rectAfter.Height(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pGroup->SetWindowPos(nullptr, rectGroup.left, rectGroup.top, rectGroup.Width(), rectGroup.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
    // Only pAfter has children to fit so far; the new group is empty until MoveChildToGroup gives
    // it a tab.
    FitGroupChildren(pAfter);
    pGroup->SetActiveState(m_bClientFocused);
    return pGroup;
}

// Takes the group out of the list and gives its room to a neighbour. The window is hidden, not
// destroyed, and joins the spare groups, so a pointer to it stays valid for code that is still
// running. A group that is not listed is ignored.
void CZaraMainClientAreaWnd::RemoveGroup(CZaraTabWnd* pGroup)
{
    POSITION pos = m_lstGroups.Find(pGroup);
    if (pos == nullptr)
        return;
    CZaraTabWnd* pNeighbour = nullptr;
    // The neighbour is the group before the removed one; the first group has none, so there the
    // one after it steps in. It is looked up before RemoveAt, which makes pos invalid.
    if (pos == m_lstGroups.GetHeadPosition()) {
        POSITION posNext = pos;
        m_lstGroups.GetNext(posNext);
        pNeighbour = posNext != nullptr ? m_lstGroups.GetAt(posNext) : nullptr;
    } else {
        POSITION posPrev = pos;
        m_lstGroups.GetPrev(posPrev);
        pNeighbour = m_lstGroups.GetAt(posPrev);
    }
    m_lstGroups.RemoveAt(pos);
    pGroup->ShowWindow(SW_HIDE);
    // The removed group may have been the last, and the one that is last now has no follower to
    // resize against.
    if (!m_lstGroups.IsEmpty())
        m_lstGroups.GetTail()->SetResizeMode(0);
    if (m_lstGroups.GetCount() <= 1)
        m_nGroupOrientation = 0;

    if (pNeighbour != nullptr) {
        CRect rectGroup, rectNeighbour;
        pGroup->GetWindowRect(rectGroup);
        pNeighbour->GetWindowRect(rectNeighbour);
        // The two lie next to each other, so the union is exactly their common room: 0 to 300 and
        // 300 to 700 become 0 to 700.
        rectNeighbour.UnionRect(rectNeighbour, rectGroup);
        ScreenToClient(rectNeighbour);
        pNeighbour->SetWindowPos(nullptr, rectNeighbour.left, rectNeighbour.top, rectNeighbour.Width(),
                                 rectNeighbour.Height(), SWP_NOZORDER);
        FitGroupChildren(pNeighbour);
    }
    if (CImageList* pImages = GroupImages(pGroup)) {
        delete pImages;
        m_mapGroupImages.RemoveKey(pGroup->GetSafeHwnd());
    }
    pGroup->ResetImages();
    pGroup->SetGroupFocused(FALSE);
    // From here the window can come back through CreateGroupTabWnd; what is not reused is
    // destroyed with the client area.
    m_lstSpareGroups.AddTail(pGroup);
}

BOOL CZaraMainClientAreaWnd::MoveChildToGroup(CZaraTabWnd* pFrom, CZaraTabWnd* pTo, int nIndex)
{
    // An index of -1 stands for the selected tabs, or for the active tab when none are selected.
    // The block below turns a selection into single moves by calling this method again with a real
    // index.
    if (nIndex == -1 && m_settings.bMultipleSelection && pFrom->GetSelectedTabsNum() > 0) {
        CList<int, int> lstTabs;
        pFrom->GetSelectedTabs(lstTabs);
        // Window handles are collected because the indices shift with each tab that leaves: after
        // tab 1 has gone, the former tab 3 is number 2.
        CArray<HWND, HWND> windows;
        for (POSITION pos = lstTabs.GetHeadPosition(); pos != nullptr;) {
            CWnd* pWnd = pFrom->GetTabWnd(lstTabs.GetNext(pos));
            if (pWnd != nullptr)
                windows.Add(pWnd->GetSafeHwnd());
        }
        SetRedraw(FALSE);
        BOOL bResult = TRUE;
        const CZaraAliveCheck alive(this);
        for (INT_PTR n = 0; bResult && n < windows.GetSize(); ++n) {
            // The last move may have emptied pFrom and sent it to the spare groups, and a child
            // may have closed, so group and index are both checked anew before each move.
            const int iTab = IsGroupWindow(pFrom) ? pFrom->GetTabFromHwnd(windows[n]) : -1;
            bResult = iTab >= 0 && MoveChildToGroup(pFrom, pTo, iTab);
            if (alive.IsGone())
                return FALSE;
        }
        SetRedraw(TRUE);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        RefreshTabs(FALSE);
        return bResult;
    }
    if (nIndex == -1)
        nIndex = pFrom->GetActiveTab();
    CZaraMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CZaraMDIChildWnd, pFrom->GetTabWnd(nIndex));
    if (pChild == nullptr)
        return FALSE;
    // The colours live in the tab and vanish with it, so they are read before RemoveTab.
    const COLORREF clrTab = pFrom->GetTabBkColor(nIndex);
    const COLORREF clrText = pFrom->GetTabTextColor(nIndex);
    const CString strLabel = pChild->GetTitleForTab();
    pFrom->RemoveTab(nIndex, TRUE);
    pChild->m_pGroup = pTo;
    pTo->AddTab(pChild, strLabel, static_cast<UINT>(-1), TRUE);
    const int iNew = pTo->GetTabsNum() - 1;
    pTo->SetTabBkColor(iNew, clrTab);
    pTo->SetTabTextColor(iNew, clrText);

    // The frame is told about the old group by handle at the end, even if the group was taken out
    // of the list in between.
    const HWND hwndFrom = pFrom->GetSafeHwnd();
    if (pFrom->GetTabsNum() == 0) {
        RemoveGroup(pFrom);
        RefreshGroups(TRUE);
        pTo->RecalcLayout();
    } else {
        FitGroupChildren(pFrom);
    }
    FitGroupChildren(pTo);
    // The child is activated before the message goes out, so the frame already finds it active in
    // its new group. If this window was destroyed on the way, no message is sent.
    if (!ActivateChild(pChild->GetSafeHwnd()))
        return FALSE;
    if (CWnd* pFrame = GetParent())
        pFrame->SendMessage(ZARA_ON_MOVETOTABGROUP, reinterpret_cast<WPARAM>(hwndFrom),
                            reinterpret_cast<LPARAM>(pTo->GetSafeHwnd()));
    return TRUE;
}

// Looks for the child before which pChild has to stand on the taskbar. The search starts behind
// its own tab and runs on through the later groups. With tabs A and B in the first group and C in
// the second, B gets C, and C gets null because nothing follows.
CZaraMDIChildWnd* CZaraMainClientAreaWnd::GetNextTaskbarChild(CZaraMDIChildWnd* pChild)
{
    if (pChild == nullptr)
        return nullptr;
    CArray<CZaraTabWnd*, CZaraTabWnd*> groups;
    if (m_bGroupedMode) {
        for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != nullptr;)
            groups.Add(m_lstGroups.GetNext(pos));
    } else if (m_bTabbedMode && m_wndTabs.GetSafeHwnd() != nullptr) {
        groups.Add(&m_wndTabs);
    }
    BOOL bFound = FALSE;
    for (INT_PTR n = 0; n < groups.GetSize(); ++n) {
        CZaraTabWnd* pGroup = groups[n];
        int iFirst = 0;
        // Groups before the one that holds pChild are passed over; groups after it are searched
        // from their first tab.
        if (!bFound) {
            const int iTab = pGroup->GetTabFromHwnd(pChild->GetSafeHwnd());
            if (iTab < 0)
                continue;
            bFound = TRUE;
            iFirst = iTab + 1;
        }
        for (int i = iFirst; i < pGroup->GetTabsNum(); ++i) {
            auto* pNext = DYNAMIC_DOWNCAST(CZaraMDIChildWnd, pGroup->GetTabWnd(i));
            if (pNext != nullptr && pNext->HasTaskbarTab())
                return pNext;
        }
    }
    return nullptr;
}

// Collects as bits what can be done with the active child: 0x01 and 0x02 open a new group in the
// one direction or the other, 0x04 and 0x08 move to the group before or after. Of two groups side
// by side, the first with three tabs gives 0x01 | 0x08 = 0x09. 0 means there is nothing to offer.
DWORD CZaraMainClientAreaWnd::GetGroupMenuItems()
{
    CZaraTabWnd* pGroup = FindGroupOfActiveChild();
    if (pGroup == nullptr)
        return 0;
    DWORD dwItems = 0;
    // A group with a single tab cannot be split. While there is only one group both directions are
    // open; after that the existing orientation is binding.
    if (pGroup->GetTabsNum() > 1) {
        if (m_lstGroups.GetCount() == 1)
            dwItems |= 0x03;
        else
            dwItems |= m_nGroupOrientation == 1 ? 0x01 : 0x02;
    }
    if (pGroup != m_lstGroups.GetHead())
        dwItems |= 0x04;
    if (pGroup != m_lstGroups.GetTail())
        dwItems |= 0x08;
    // A hosted docking bar may go back to docking, outside full screen.
    auto* pActive = DYNAMIC_DOWNCAST(CZaraMDIChildWnd, pGroup->GetActiveWnd());
    CZaraMDIFrameWnd* pFrame = GetMDIFrame();
    if (pActive != nullptr && pActive->m_pHostedBar != nullptr && pFrame != nullptr &&
        !pFrame->m_frameImpl.m_FullScreenMgr.IsFullScreen())
        dwItems |= 0x10;
    return dwItems;
}

CZaraTabWnd* CZaraMainClientAreaWnd::FindGroupOfChild(HWND hwndChild, int* pIndex) const
{
    for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != nullptr;) {
        CZaraTabWnd* pGroup = m_lstGroups.GetNext(pos);
        const int iTab = pGroup->GetTabFromHwnd(hwndChild);
        if (iTab >= 0) {
            if (pIndex != nullptr)
                *pIndex = iTab;
            return pGroup;
        }
    }
    return nullptr;
}

// The system's active child decides, not the focused group, so the result is null while no child
// is active or the active one has no tab.
CZaraTabWnd* CZaraMainClientAreaWnd::FindGroupOfActiveChild(int* pIndex) const
{
    const HWND hwndActive = zara::SignificantHwnd(reinterpret_cast<HWND>(::SendMessageW(m_hWnd, WM_MDIGETACTIVE, 0, 0)));
    return hwndActive != nullptr ? FindGroupOfChild(hwndActive, pIndex) : nullptr;
}

CZaraTabWnd* CZaraMainClientAreaWnd::GetFocusedGroup() const
{
    for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != nullptr;) {
        CZaraTabWnd* pGroup = m_lstGroups.GetNext(pos);
        if (pGroup->IsGroupFocused())
            return pGroup;
    }
    return nullptr;
}

// Compares addresses and never looks into pWnd, so even a pointer to a group that no longer exists
// may be tested. Outside grouped mode the answer is FALSE, although groups may be waiting in the
// list.
BOOL CZaraMainClientAreaWnd::IsGroupWindow(CWnd* pWnd) const
{
    for (POSITION pos = m_lstGroups.GetHeadPosition(); m_bGroupedMode && pos != nullptr;) {
        if (m_lstGroups.GetNext(pos) == pWnd)
            return TRUE;
    }
    return FALSE;
}

// Null for the last group as well as for one that is not listed; callers that want to go round
// take the head of the list themselves.
CZaraTabWnd* CZaraMainClientAreaWnd::GetGroupAfter(CZaraTabWnd* pGroup) const
{
    POSITION pos = m_lstGroups.Find(pGroup);
    if (pos == nullptr)
        return nullptr;
    m_lstGroups.GetNext(pos);
    return pos != nullptr ? m_lstGroups.GetAt(pos) : nullptr;
}

CZaraTabWnd* CZaraMainClientAreaWnd::GroupFromPoint(CPoint ptScreen) const
{
    for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != nullptr;) {
        CZaraTabWnd* pGroup = m_lstGroups.GetNext(pos);
        CRect rect;
        pGroup->GetWindowRect(rect);
        if (rect.PtInRect(ptScreen))
            return pGroup;
    }
    return nullptr;
}

void CZaraMainClientAreaWnd::CloseChildren(CZaraTabWnd* pGroup)
{
    // With a group its tabs are closed from the last to the first, without one all MDI children in
    // z-order. Handles are kept instead of pointers, because closing a child can delete its object
    // and others with it.
    CArray<HWND, HWND> windows;
    if (pGroup != nullptr) {
        for (int i = pGroup->GetTabsNum() - 1; i >= 0; --i) {
            if (CWnd* pWnd = pGroup->GetTabWnd(i))
                windows.Add(pWnd->GetSafeHwnd());
        }
    } else {
        CArray<HWND, HWND> children;
        CollectChildren(children);
        for (INT_PTR n = 0; n < children.GetSize(); ++n) {
            if (AsMDIChild(children[n]) != nullptr)
                windows.Add(children[n]);
        }
    }
    // In the order collected: the user is asked about the document in
    // front first. A window closed by an earlier close is skipped.
    for (INT_PTR n = 0; n < windows.GetSize(); ++n) {
        if (::IsWindow(windows[n]))
            ::SendMessageW(windows[n], WM_CLOSE, 0, 0);
    }
}

// ---------------------------------------------------------------------------
// The group tab windows' border and tab drags

LRESULT CZaraMainClientAreaWnd::OnGetDragBounds(WPARAM wParam, LPARAM lParam)
{
    CZaraTabWnd* pGroup = reinterpret_cast<CZaraTabWnd*>(wParam);
    CZaraTabWnd* pNext = m_bGroupedMode && pGroup != nullptr ? GetGroupAfter(pGroup) : nullptr;
    // The last group has no follower, so there is nothing between two groups to drag and the
    // message is answered with 0.
    if (pNext == nullptr)
        return 0;
    CRect rectGroup, rectNext;
    pGroup->GetWindowRect(rectGroup);
    pNext->GetWindowRect(rectNext);
    CRect rectBounds;
    // The edge between two groups may move within their common room, less the minimum size at
    // either end. For groups from 0 to 300 and 300 to 700 and a minimum of 40, it stays between 40
    // and 660.
    rectBounds.UnionRect(rectGroup, rectNext);
    if (m_nGroupOrientation == 1)
        rectBounds.DeflateRect(m_nMinGroupSize, 0);
    else
        rectBounds.DeflateRect(0, m_nMinGroupSize);
    *reinterpret_cast<RECT*>(lParam) = rectBounds;
    return 1;
}

LRESULT CZaraMainClientAreaWnd::OnDragComplete(WPARAM wParam, LPARAM lParam)
{
    if (!m_bGroupedMode || m_lstGroups.IsEmpty())
        return 0;
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    // No drop place is left over from a tab drag.
    ClearDrop();
    CZaraTabWnd* pGroup = reinterpret_cast<CZaraTabWnd*>(wParam);
    CZaraTabWnd* pNext = pGroup != nullptr ? GetGroupAfter(pGroup) : nullptr;
    if (pNext == nullptr)
        return 0;
    // Stops LayoutGroups until both groups have their new sizes.
    m_bResizingGroups = TRUE;
    const CRect rectNew(*reinterpret_cast<const RECT*>(lParam));
    // rectNew is the first group's new rectangle on the screen; its position does not change, so
    // only the size is used.
    pGroup->SetWindowPos(nullptr, 0, 0, rectNew.Width(), rectNew.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rectNext;
    pNext->GetWindowRect(rectNext);
    if (m_nGroupOrientation == 1)
        rectNext.left = rectNew.right;
    else
        rectNext.top = rectNew.bottom;
    // The second group's near edge was moved to the first group's new far edge in screen
    // coordinates, and its far edge stays. Only then is the rectangle converted for SetWindowPos.
    ScreenToClient(rectNext);
    pNext->SetWindowPos(nullptr, rectNext.left, rectNext.top, rectNext.Width(), rectNext.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE);
    for (CZaraTabWnd* p : {pGroup, pNext}) {
        FitGroupChildren(p);
        p->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    m_bResizingGroups = FALSE;
    return 1;
}

void CZaraMainClientAreaWnd::DestroyDropMarker()
{
    if (m_pDropMarker == nullptr)
        return;
    if (m_pDropMarker->GetSafeHwnd() != nullptr)
        m_pDropMarker->DestroyWindow();
    delete m_pDropMarker;
    m_pDropMarker = nullptr;
}

void CZaraMainClientAreaWnd::RemoveDropMarker()
{
    // A drag that crossed into another frame left its marker there.
    if (s_hwndDragOwner != m_hWnd) {
        if (CZaraMainClientAreaWnd* pOwner = AsClientArea(s_hwndDragOwner))
            pOwner->DestroyDropMarker();
    }
    DestroyDropMarker();
    s_hwndDragOwner = nullptr;
}

// The cursors are loaded once and shared through g_globalData. If loading fails they stay null,
// and the callers check for that before use.
void CZaraMainClientAreaWnd::LoadTabDragCursors()
{
    if (g_globalData.m_hcurMoveTab == nullptr)
        g_globalData.m_hcurMoveTab = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_ZARA_MOVE_TAB));
    if (g_globalData.m_hcurNoMoveTab == nullptr)
        g_globalData.m_hcurNoMoveTab = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_ZARA_NO_MOVE_TAB));
}

// Null destroys the marker, while an empty rectangle only hides it, so the next move can show the
// same window again.
void CZaraMainClientAreaWnd::ShowDropMarker(const RECT* pRect)
{
    if (pRect == nullptr) {
        // The drag stays this client area's: moves in the dragging group's
        // own tab row go on reordering its tabs.
        DestroyDropMarker();
        return;
    }
    // The frame may lie behind the one where the drag began; it is raised without being activated,
    // so the dragging window stays active.
    if (CZaraMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // One marker on the screen: the drag's earlier client area gives up its own.
    if (s_hwndDragOwner != m_hWnd) {
        if (CZaraMainClientAreaWnd* pOwner = AsClientArea(s_hwndDragOwner))
            pOwner->DestroyDropMarker();
        s_hwndDragOwner = m_hWnd;
    }
    const CRect rect(pRect);
    // During a drag the marker that exists is moved instead of made anew for each mouse move.
    if (m_pDropMarker != nullptr && m_pDropMarker->GetSafeHwnd() != nullptr) {
        m_pDropMarker->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                    SWP_NOZORDER | SWP_NOACTIVATE);
        m_pDropMarker->ShowWindow(rect.IsRectEmpty() ? SW_HIDE : SW_SHOWNOACTIVATE);
        return;
    }
    DestroyDropMarker();
    m_pDropMarker = new CZaraSDPlaceMarkerWnd(0, RGB(47, 103, 190), 127);
    if (!m_pDropMarker->Create(rect, this)) {
        delete m_pDropMarker;
        m_pDropMarker = nullptr;
        return;
    }
    if (!rect.IsRectEmpty())
        m_pDropMarker->ShowWindow(SW_SHOWNOACTIVATE);
}

// Marker and m_rectDrop are cleared together, so OnMoveTabComplete does not act on a place that is
// no longer shown.
void CZaraMainClientAreaWnd::ClearDrop()
{
    ShowDropMarker(nullptr);
    m_rectDrop.SetRectEmpty();
}

LRESULT CZaraMainClientAreaWnd::OnTabGroupMouseMove(WPARAM /*wParam*/, LPARAM lParam)
{
    // The tab window being dragged from holds the mouse capture, which is how it is found here;
    // without one there is no drag.
    CZaraTabWnd* pDragging = DYNAMIC_DOWNCAST(CZaraTabWnd, CWnd::GetCapture());
    if (pDragging == nullptr)
        return 0;
    m_bTearOffOnly = FALSE;
    // A single tab in a single group cannot be regrouped. If tearing off is not allowed either,
    // the move ends here; otherwise the flag turns the group targets off for this drag.
    if (m_lstGroups.GetCount() == 1 && m_lstGroups.GetHead()->GetTabsNum() == 1) {
        if (!m_bAllowTearOff)
            return 0;
        m_bTearOffOnly = TRUE;
    }
    if (m_pDragWnd == nullptr && m_bAllowTearOff) {
        // The selected tabs' children, or the active one's.
        CList<int, int> lstTabs;
        if (pDragging->GetSelectedTabs(lstTabs) == 0)
            lstTabs.AddTail(pDragging->GetActiveTab());
        CList<CZaraMDIChildWnd*, CZaraMDIChildWnd*> children;
        for (POSITION pos = lstTabs.GetHeadPosition(); pos != nullptr;) {
            CZaraMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CZaraMDIChildWnd, pDragging->GetTabWnd(lstTabs.GetNext(pos)));
            // Only children that can be torn off go into the drag window. If none can, it is not
            // created and the drag stays within the groups.
            if (pChild != nullptr && pChild->CanTearOff())
                children.AddTail(pChild);
        }
        if (!children.IsEmpty()) {
            m_pDragWnd = new CZaraMDIChildDragWnd(m_hWnd);
            if (!m_pDragWnd->Create(children, pDragging)) {
                delete m_pDragWnd;
                m_pDragWnd = nullptr;
            } else {
                s_hwndDragOwner = m_hWnd;
            }
        }
    }

    // The casts to short keep the sign: to the left of or above the tab window the coordinates are
    // negative, and 0xFFF6 must be read as -10, not as 65526.
    CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    if (pDragging->IsPtInTabArea(point) && s_hwndDragOwner == m_hWnd) {
        // The tab window reorders its own tabs.
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        ClearDrop();
        if (m_pDragWnd != nullptr)
            m_pDragWnd->ShowWindow(SW_HIDE);
        return 0;
    }
    // Everything below compares screen rectangles, while the tab row above was tested in the tab
    // window's own coordinates.
    pDragging->ClientToScreen(&point);
    LoadTabDragCursors();
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    // Outside means beyond this client area, or over the frame the drag window has found as its
    // target, even where that frame covers this client area.
    BOOL bOutside = !rectClient.PtInRect(point);
    if (!bOutside && m_pDragWnd != nullptr && ::IsWindow(m_pDragWnd->m_hwndTargetFrame)) {
        CRect rectTarget;
        ::GetWindowRect(m_pDragWnd->m_hwndTargetFrame, rectTarget);
        bOutside = rectTarget.PtInRect(point);
    }
    if (bOutside) {
        ClearDrop();
        if (m_pDragWnd != nullptr)
            m_pDragWnd->FollowCursor();
        else
            ::SetCursor(g_globalData.m_hcurNoMoveTab != nullptr ? g_globalData.m_hcurNoMoveTab
                                                                : ::LoadCursor(nullptr, IDC_NO));
        return 1;
    }
    if (g_globalData.m_hcurMoveTab != nullptr)
        ::SetCursor(g_globalData.m_hcurMoveTab);
    // Inside the client area but over no group there is no drop place, so the drag window is shown
    // at the cursor if there is one.
    CZaraTabWnd* pTarget = GroupFromPoint(point);
    if (pTarget == nullptr) {
        ClearDrop();
        if (m_pDragWnd != nullptr)
            m_pDragWnd->FollowCursor();
        return 0;
    }
    if (!m_bTearOffOnly) {
        CRect rectTarget;
        pTarget->GetWindowRect(rectTarget);
        // Before the first split the nearer edge decides: 10 pixels from the right and 200 from
        // the bottom means side by side. Later splits must follow the direction the groups already
        // have.
        const BOOL bVertical = m_nGroupOrientation == 0 ? rectTarget.right - point.x < rectTarget.bottom - point.y
                                                        : m_nGroupOrientation == 1;
        CRect rectZone = rectTarget;
        CRect rectHalf = rectTarget;
        if (bVertical) {
            // The zone that reacts is narrow, the area marked is half the group. With a target
            // from 0 to 400 and a zone of 40, a cursor at 365 marks 200 to 400.
            rectZone.left = rectTarget.right - m_nNewGroupZone;
            rectHalf.left = rectTarget.right - rectTarget.Width() / 2;
        } else {
            rectZone.top = rectTarget.bottom - m_nNewGroupZone;
            rectHalf.top = rectTarget.bottom - rectTarget.Height() / 2;
        }
        CRect rectDrop(0, 0, 0, 0);
        if (rectZone.PtInRect(point)) {
            // A group cannot be split by its own only tab: the new group would leave the old one
            // empty.
            if (pTarget != pDragging || pTarget->GetTabsNum() > 1)
                rectDrop = rectHalf;
        } else if (pTarget != pDragging) {
            CPoint ptTarget = point;
            pTarget->ScreenToClient(&ptTarget);
            if (pTarget->IsPtInTabArea(ptTarget))
                rectDrop = ScreenContentRect(pTarget);
        }
        // Called with an empty rectangle too, which hides the marker while the cursor is over no
        // drop place.
        ShowDropMarker(&rectDrop);
        m_rectDrop = rectDrop;
        m_bDropVertical = bVertical;
    }
    if (m_pDragWnd != nullptr)
        m_pDragWnd->ShowWindow(SW_HIDE);
    return 1;
}

void CZaraMainClientAreaWnd::DestroyDragWnd()
{
    if (m_pDragWnd == nullptr)
        return;
    // The window deletes its object.
    if (m_pDragWnd->GetSafeHwnd() != nullptr)
        m_pDragWnd->DestroyWindow();
    else
        delete m_pDragWnd;
    m_pDragWnd = nullptr;
}

BOOL CZaraMainClientAreaWnd::IsChildDragActive()
{
    return CZaraMDIChildDragWnd::s_hwndDragWnd != nullptr;
}

// Offers the whole window as the drop place for a child dragged over it. A null child or a frame
// with its backstage view open takes the offer back.
void CZaraMainClientAreaWnd::ShowDropTargetFor(CZaraMDIChildWnd* pChild)
{
    CZaraMDIFrameWnd* pFrame = GetMDIFrame();
    if (pChild == nullptr || (pFrame != nullptr && pFrame->IsBackstageViewShown())) {
        ClearDrop();
        return;
    }
    LoadTabDragCursors();
    CRect rect;
    GetWindowRect(rect);
    ShowDropMarker(&rect);
    m_rectDrop = rect;
    ::SetCursor(g_globalData.m_hcurMoveTab != nullptr ? g_globalData.m_hcurMoveTab : ::LoadCursor(nullptr, IDC_SIZEALL));
}

BOOL CZaraMainClientAreaWnd::TearOffDraggedChildren()
{
    // OnTabGroupMouseMove hides the drag window over this client area's own drop places, so a
    // visible one means that the drop is meant for another frame or the desktop.
    if (m_pDragWnd == nullptr || !m_pDragWnd->IsWindowVisible())
        return FALSE;
    CZaraMDIFrameWnd* pTarget =
        ::IsWindow(m_pDragWnd->m_hwndTargetFrame)
            ? DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, CWnd::FromHandlePermanent(m_pDragWnd->m_hwndTargetFrame))
            : nullptr;
    if (pTarget != nullptr && pTarget->IsBackstageViewShown())
        pTarget = nullptr;  // a frame showing its backstage view takes no documents
    if (pTarget != nullptr) {
        // The target's marker goes before the documents arrive, and window updates are held back
        // until they have all moved.
        pTarget->m_clientArea.ClearDrop();
        pTarget->LockWindowUpdate();
    }
    CRect rectNew;
    m_pDragWnd->GetWindowRect(rectNew);
    // The drag window's rectangle grows by a caption at the top and a frame on each side, which
    // gives the outer rectangle of a new frame window.
    rectNew.top -= ::GetSystemMetrics(SM_CYCAPTION);
    rectNew.InflateRect(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME));
    CZaraMDIFrameWnd* pFrame = GetMDIFrame();
    BOOL bFirst = TRUE;
    // A document leaving activates the next one here, whose handlers may
    // close this frame.
    const CZaraAliveCheck alive(this);
    // With a target frame each child is adopted by it. Without one the first child opens a new
    // frame, which then becomes the target and takes the others. If that fails, bFirst is FALSE
    // afterwards and the remaining children stay here.
    for (POSITION pos = m_pDragWnd->m_lstChildren.GetHeadPosition(); pos != nullptr;) {
        CZaraMDIChildWnd* pChild = m_pDragWnd->m_lstChildren.GetNext(pos);
        if (pTarget != nullptr) {
            pTarget->AdoptChild(pChild);
        } else if (bFirst && pFrame != nullptr) {
            pTarget = pFrame->TearOffChild(pChild, rectNew);
            if (pTarget != nullptr)
                pTarget->LockWindowUpdate();
        }
        // With this window gone the drag window and the list being walked are gone as well, so not
        // even pos may be used again.
        if (alive.IsGone())
            break;
        bFirst = FALSE;
    }
    if (pTarget != nullptr) {
        pTarget->UnlockWindowUpdate();
        pTarget->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    if (alive.IsAlive())
        DestroyDragWnd();
    // TRUE says that the drop was dealt with as a tear-off, so OnMoveTabComplete does not regroup
    // the tabs as well.
    return TRUE;
}

LRESULT CZaraMainClientAreaWnd::OnCancelTabMove(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    DestroyDragWnd();
    m_rectDrop.SetRectEmpty();
    RemoveDropMarker();
    return 0;
}

LRESULT CZaraMainClientAreaWnd::OnMoveTabComplete(WPARAM wParam, LPARAM lParam)
{
    // The drop place is copied and cleared at once, so each way out below leaves nothing behind
    // for the next drag.
    const CRect rectDrop = m_rectDrop;
    m_rectDrop.SetRectEmpty();
    RemoveDropMarker();
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    if (m_pDragWnd != nullptr) {
        const CZaraAliveCheck alive(this);
        // A drop outside the groups is settled here. If nothing was torn off because the drag
        // window was hidden, the window is removed and the drop goes on as a move between groups.
        const BOOL bTornOff = TearOffDraggedChildren();
        if (alive.IsGone())
            return 0;
        DestroyDragWnd();
        if (bTornOff)
            return 0;
    }
    CZaraTabWnd* pFrom = reinterpret_cast<CZaraTabWnd*>(wParam);
    // Group operations need a source that is still listed. The pointer from the message is
    // compared with the list before it is used.
    if (m_bTearOffOnly || pFrom == nullptr || !IsGroupWindow(pFrom))
        return 0;
    CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    pFrom->ClientToScreen(&point);
    CZaraTabWnd* pTarget = GroupFromPoint(point);
    if (pTarget == nullptr)
        return 0;

    BOOL bMenuShown = TRUE;
    // Only a drop without a marked place leads to the menu; a marked place already says what is
    // wanted.
    const DWORD dwItems = rectDrop.IsRectEmpty() ? GetGroupMenuItems() : 0;
    if (dwItems != 0) {
        CZaraMDIFrameWnd* pFrame = GetMDIFrame();
        bMenuShown = pFrame != nullptr && pFrame->OfferGroupMenu(point, dwItems, TRUE);
        // No menu was offered, so the drop is carried out directly: onto another group as a move
        // into it, onto the own group as a split, provided a tab stays behind.
        if (!bMenuShown) {
            if (pTarget != pFrom) {
                MoveChildToGroup(pFrom, pTarget, -1);
            } else if (pFrom->GetTabsNum() > 1) {
                const BOOL bVertical = m_nGroupOrientation != 2;
                // Half of the content goes to the new group: a content from 100 to 500 is split at
                // 300. Groups already one above the other are split in height, all others in
                // width.
                CRect rectNew = ScreenContentRect(pTarget);
                if (bVertical)
                    rectNew.left = rectNew.right - rectNew.Width() / 2;
                else
                    rectNew.top = rectNew.bottom - rectNew.Height() / 2;
                if (CZaraTabWnd* pNew = CreateGroupAfter(pTarget, rectNew, bVertical))
                    MoveChildToGroup(pFrom, pNew, -1);
            }
            return 0;
        }
    }
    if (rectDrop.IsRectEmpty())
        return 0;
    // A drop rectangle equal to the target's content was set over its tab row and means joining
    // that group. Any other is the marked half, and there a new group is created behind the target
    // first.
    if (rectDrop == ScreenContentRect(pTarget)) {
        MoveChildToGroup(pFrom, pTarget, -1);
    } else if (CZaraTabWnd* pNew = CreateGroupAfter(pTarget, rectDrop, m_bDropVertical)) {
        MoveChildToGroup(pFrom, pNew, -1);
    }
    return 0;
}
