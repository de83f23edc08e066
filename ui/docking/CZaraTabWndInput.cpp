// The tab window's activation, button commands, hit testing, the shared
// horizontal scroll bar, edge resizing and its mouse and keyboard input.

#include "CZaraTabWnd.h"

#include <algorithm>

#include "CZaraAliveCheck.h"
#include "CZaraBaseControlBar.h"
#include "CZaraBaseTabbedBar.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraSDPlaceMarkerWnd.h"
#include "CZaraTabbedControlBar.h"
#include "CZaraVisualManager.h"
#include "TooltipFactory.h"
#include "ZaraDockingToolbarTable.h"
#include "ZaraDockingCursor.h"
#include "ZaraCoreResource.h"

#include <afxext.h>

// ZARA_UPDATETOOLTIPS goes through ON_REGISTERED_MESSAGE because a registered message gets its
// number at run time, while the WM_ messages are constants and can use ON_MESSAGE.
BEGIN_MESSAGE_MAP(CZaraTabWnd, CZaraBaseTabWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_CANCELMODE()
ON_WM_SETCURSOR()
ON_WM_HSCROLL()
ON_WM_SYSCOLORCHANGE()
ON_WM_SETTINGCHANGE()
ON_WM_SETFOCUS()
ON_WM_WINDOWPOSCHANGING()
ON_WM_WINDOWPOSCHANGED()
ON_WM_TIMER()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_PRINTCLIENT, &CZaraTabWnd::OnPrintClient)
ON_REGISTERED_MESSAGE(ZARA_UPDATETOOLTIPS, &CZaraTabWnd::OnUpdateToolTips)
ON_MESSAGE(WM_GESTURE, &CZaraTabWnd::OnGesture)
END_MESSAGE_MAP()

namespace {

// Set while OnHScroll relays a scroll to the page, so that a scroll message arriving in the
// meantime goes to the base class and is not relayed again. One flag serves all the tab windows of
// the process, so each way out of the relay has to clear it.
BOOL g_bRelayingScroll = FALSE;

// The library's split cursors, loaded once per process.
HCURSOR SplitCursor(BOOL bLeftRight)
{
    static HCURSOR s_hcurHorz = nullptr;
    static HCURSOR s_hcurVert = nullptr;
    // A reference to the chosen slot, so the load below fills the right cache. A load that fails
    // leaves the slot null and is tried again on the next call.
    HCURSOR& hcur = bLeftRight ? s_hcurHorz : s_hcurVert;
    if (hcur == nullptr)
        hcur = ::LoadCursor(AfxGetResourceHandle(),
                            MAKEINTRESOURCE(bLeftRight ? IDC_ZARA_SPLIT_HORZ : IDC_ZARA_SPLIT_VERT));
    return hcur;
}


}  // namespace

// ---- activation

BOOL CZaraTabWnd::SetActiveTab(int iTab)
{
    // The index is checked against the tab count and the array's real size, because the code below
    // reads m_arTabs directly.
    if (iTab < 0 || iTab >= m_iTabsNum || iTab >= m_arTabs.GetSize())
        return FALSE;
    // A document's activation handler, or an owner hearing of the change,
    // may close the frame and this window with it: FALSE then, and the
    // caller asks the window itself.
    CZaraAliveCheck alive(this);
    // No change of tab, so the owners hear nothing. An MDI group still activates the page;
    // ActivateMDITab is given the active index here and so does not call back into this method.
    if (iTab == m_iActiveTab) {
        if (IsMDITabGroup())
            ActivateMDITab(iTab);
        return alive.IsAlive();
    }
    m_nMarkerPos = INT_MAX;
    StopAnimation(FALSE);
    // The new-tab pseudo tab stands for the tab before it, which then runs
    // the whole activation even when it is active already.
    const BOOL bNewTabLast = m_arTabs[m_iTabsNum - 1]->m_bIsNewTab;
    // With the pseudo tab as the only tab there is no real tab before it to activate. With four
    // tabs of which the last is the pseudo tab, a request for 3 becomes 2 below.
    if (bNewTabLast && m_iTabsNum == 1)
        return FALSE;
    if (bNewTabLast && iTab == m_iTabsNum - 1)
        iTab = m_iTabsNum - 2;
    // The owners may refuse. They are asked before any window is hidden or the index changes, so a
    // refusal leaves the old page showing.
    if (FireChangingActiveTab(iTab) || alive.IsGone())
        return FALSE;

    // Both are read before m_iActiveTab changes: the index is needed later for the animation's
    // start and for the focus decision, the window for hiding it.
    const int iPrevActive = m_iActiveTab;
    CWnd* pWndPrev = GetActiveWnd();
    // In MFC GetSafeHwnd answers null for a null pointer as well, so one test covers both a
    // missing window object and a destroyed window. The same idiom is used throughout.
    if (m_bHideInactiveWnd && pWndPrev->GetSafeHwnd() != nullptr) {
        pWndPrev->ShowWindow(SW_HIDE);
        if (alive.IsGone())
            return FALSE;
    }
    // From here on GetActiveWnd speaks of the new page, which HideChildScrollBar and SyncScrollBar
    // below rely on.
    m_iActiveTab = iTab;
    if (m_bSharedScrollBar)
        HideChildScrollBar();
    CWnd* pWnd = m_arTabs[iTab]->m_pWnd;
    // FALSE here does not mean that the old tab is still active: m_iActiveTab already holds the
    // new index, but the page has no window to show and the owners are not told.
    if (pWnd->GetSafeHwnd() == nullptr) {
        if (GetParent() != nullptr)
            GetParent()->SetRedraw(TRUE);
        return FALSE;
    }
    pWnd->ShowWindow(SW_SHOW);
    if (alive.IsGone())
        return FALSE;
    if (!m_bHideInactiveWnd) {
        pWnd->BringWindowToTop();
        if (alive.IsGone())
            return FALSE;
    }
    if (m_bAutoSizeWindow) {
        // One pixel wider first, so that the window lays itself out again.
        pWnd->SetWindowPos(nullptr, m_rectWndArea.left, m_rectWndArea.top, m_rectWndArea.Width() + 1,
                           m_rectWndArea.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        if (alive.IsGone())
            return FALSE;
        // Back to the true size. A window given the size it already has gets no WM_SIZE; an area
        // 300 wide is set as 301 and then 300, which is a change both times.
        pWnd->SetWindowPos(nullptr, m_rectWndArea.left, m_rectWndArea.top, m_rectWndArea.Width(),
                           m_rectWndArea.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        if (alive.IsGone())
            return FALSE;
    }
    EnsureVisible(m_iActiveTab);
    if (m_bSharedScrollBar)
        SyncScrollBar();
    // A tabbed bar whose caption follows its active tab shows the label
    // before the new pane has the focus and the owners hear of the change.
    CZaraTabbedControlBar* pCaptionBar = DYNAMIC_DOWNCAST(CZaraTabbedControlBar, GetParent());
    if (pCaptionBar != nullptr && pCaptionBar->IsCaptionFollowsTab()) {
        pCaptionBar->SetWindowText(m_arTabs[iTab]->m_strText);
        if (alive.IsGone())
            return FALSE;
        // Docked, the bar's own frame is redrawn; otherwise it is the frame of the window that
        // holds the bar.
        CWnd* pRedraw = pCaptionBar->IsDocked() ? pCaptionBar : pCaptionBar->GetParent();
        if (pRedraw != nullptr)
            pRedraw->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
    // Bold text or close buttons can make a tab's size depend on which one is active. The layout
    // comes before the animation, which reads the tabs' rectangles.
    if (m_bActiveTabBold || m_nCloseButtonMode != 0) {
        RecalcLayout();
        if (alive.IsGone())
            return FALSE;
    }

    // OnLButtonDown sets m_bAnimateNext, and it is cleared below whether or not the animation
    // starts, so one click allows one slide. The previous index is checked because it is -1 before
    // the first activation.
    if (m_bAnimateNext && m_bAnimateMarker && m_dblAnimationTime > 0.0 && (m_bDivider || m_bUnderline) &&
        !IsMDITabGroup() && iPrevActive >= 0 && iPrevActive < m_iTabsNum) {
        StartAnimation(m_arTabs[iPrevActive]->m_rect.left, m_arTabs[iTab]->m_rect.left, m_dblAnimationTime, 1);
    }
    m_bAnimateNext = FALSE;

    if (GetSafeHwnd() != nullptr) {
        Invalidate();
        UpdateWindow();
        if (alive.IsGone())
            return FALSE;
    }
    // The first activation, from -1, leaves the focus where it is. A view is activated through its
    // frame, so that the frame's record of its active view stays right; other windows just take
    // the focus.
    if (iPrevActive != -1) {
        if (pWnd->IsKindOf(RUNTIME_CLASS(CView))) {
            CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, GetParentFrameWindow(pWnd));
            if (pFrame != nullptr)
                pFrame->SetActiveView(static_cast<CView*>(pWnd));
        } else {
            pWnd->SetFocus();
        }
        if (alive.IsGone())
            return FALSE;
    }

    // The close button follows the page's own system menu. GetMenuState gives -1 when the menu has
    // no Close item, which disables the button like a greyed item does; a page without a system
    // menu leaves it enabled.
    if (m_pBtnClose->GetSafeHwnd() != nullptr) {
        CMenu* pSysMenu = pWnd->GetSystemMenu(FALSE);
        BOOL bEnable = TRUE;
        if (pSysMenu != nullptr) {
            const UINT uiState = pSysMenu->GetMenuState(SC_CLOSE, MF_BYCOMMAND);
            bEnable = uiState != (UINT)-1 && (uiState & (MF_DISABLED | MF_GRAYED)) == 0;
        }
        m_pBtnClose->EnableWindow(bEnable);
    }

    // The owners are told last, when the page is shown, laid out and focused, so their handlers
    // see the finished state.
    FireChangeActiveTab(m_iActiveTab);
    if (alive.IsGone())
        return FALSE;
    // A tabbed bar rolls up as its active pane asks.
    CZaraBaseTabbedBar* pTabbedBar = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, GetParent());
    CZaraBaseControlBar* pActiveBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, pWnd);
    if (pTabbedBar != nullptr && pActiveBar != nullptr && pTabbedBar->GetSafeHwnd() != nullptr) {
        // Just the roll-up bit is carried over from the pane; the tabbed bar's other style bits
        // stay as they are. The mini frame's timer is then started or stopped to match.
        const DWORD dwRollUp = pActiveBar->GetControlBarStyleBits() & DARO_CBRS_AUTO_ROLLUP;
        pTabbedBar->SetControlBarStyle((pTabbedBar->GetControlBarStyleBits() & ~DARO_CBRS_AUTO_ROLLUP) | dwRollUp);
        if (CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pTabbedBar->GetParentMiniFrame())) {
            if (dwRollUp != 0)
                pMiniFrame->OnSetRollUpTimer();
            else
                pMiniFrame->OnKillRollUpTimer();
        }
    }
    return TRUE;
}

// Makes a page of the group the active MDI page; -1 stands for the active tab. The tab changes
// first, then the parent gets WM_MDIACTIVATE, and the focus moves last.
void CZaraTabWnd::ActivateMDITab(int nTab)
{
    if (nTab == -1)
        nTab = m_iActiveTab;
    CWnd* pWnd = GetTabWnd(nTab);
    if (pWnd == nullptr)
        return;
    // The owners' answer to the change may close this window.
    CZaraAliveCheck alive(this);
    // SetActiveTab gives FALSE for a refusal as well as for a closed window; in both cases the
    // client area must not be told of an activation.
    if (nTab != m_iActiveTab && !SetActiveTab(nTab))
        return;
    if (alive.IsGone())
        return;
    // The client area's answer may close this group, and the page with it:
    // the focus goes to the page's window only while it stands.
    const HWND hwndPage = pWnd->GetSafeHwnd();
    if (GetParent() != nullptr)
        GetParent()->SendMessage(WM_MDIACTIVATE, (WPARAM)hwndPage);
    if (::IsWindow(hwndPage))
        ::SetFocus(hwndPage);
}

// ---- button commands

void CZaraTabWnd::ScrollBy(int nCommand)
{
    const int d = DpiScaleValue(20);
    const int im = GetImageMargin();
    const int nOld = m_nTabsHorzOffset;
    if (nCommand < 0) {
        if (!IsSlopedStyle()) {
            m_nTabsHorzOffset -= d;
        } else if (m_nFirstVisibleTab > 0) {
            m_nTabsHorzOffset += m_nTabsHeight - TabWidth(m_nFirstVisibleTab - 1) - im - 2;
            --m_nFirstVisibleTab;
        }
    } else if (nCommand > 0) {
        if (!IsSlopedStyle()) {
            m_nTabsHorzOffset += d;
        } else if (m_nFirstVisibleTab < m_iTabsNum - 1) {
            // Sloped neighbours overlap by about the tab height, so a step is less than the tab's
            // width. With a width of 80, an image margin of 4 and a height of 20 the offset grows
            // by 80 + 4 - 20 + 1 = 65.
            m_nTabsHorzOffset += TabWidth(m_nFirstVisibleTab) + im - m_nTabsHeight + 1;
            ++m_nFirstVisibleTab;
        }
    }
    // The sloped style has no upper limit here, as the check on m_nFirstVisibleTab above already
    // stops at the last tab. Otherwise the offset is held between 0 and m_nTabsHorzOffsetMax: 10
    // less a step of 20 becomes 0.
    if (IsSlopedStyle())
        m_nTabsHorzOffset = std::max(0, m_nTabsHorzOffset);
    else
        m_nTabsHorzOffset = std::max(0, std::min(m_nTabsHorzOffset, m_nTabsHorzOffsetMax));
    if (nOld != m_nTabsHorzOffset || IsSlopedStyle()) {
        AdjustTabs();
        UpdateButtonsState();
        Invalidate();
        UpdateWindow();
    }
}

BOOL CZaraTabWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const HWND hwndFrom = (HWND)lParam;
    // A null handle means a menu or accelerator command. Returning here also means that the
    // comparisons below cannot match a button that was never created, whose handle is null too.
    if (hwndFrom == nullptr || hwndFrom == m_pScrollBar->GetSafeHwnd())
        return CZaraBaseTabWnd::OnCommand(wParam, lParam);
    if (hwndFrom == m_pBtnScrollLeft->GetSafeHwnd()) {
        ScrollBy(-1);
        return TRUE;
    }
    if (hwndFrom == m_pBtnScrollRight->GetSafeHwnd()) {
        // When the documents menu is on, the right scroll button opens the list of tabs and does
        // not scroll.
        if (m_bTabDocumentsMenu) {
            CRect rect;
            m_pBtnScrollRight->GetWindowRect(rect);
            // The button is made to drop its capture and pressed state first, since the menu takes
            // over the mouse.
            m_pBtnScrollRight->SendMessage(WM_CANCELMODE);
            m_pBtnScrollRight->Invalidate();
            const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
            // The tab chosen is made active: the owners hear of it and may
            // close this window.
            CZaraAliveCheck alive(this);
            ShowTabsMenu(bRTL ? rect.right : rect.left, rect.bottom + 2);
            if (alive.IsAlive() && m_pBtnScrollRight->GetSafeHwnd() != nullptr)
                m_pBtnScrollRight->Invalidate();
            return TRUE;
        }
        ScrollBy(1);
        return TRUE;
    }
    if (hwndFrom == m_pBtnScrollFirst->GetSafeHwnd() || hwndFrom == m_pBtnScrollLast->GetSafeHwnd()) {
        const int nOld = m_nTabsHorzOffset;
        m_nTabsHorzOffset = hwndFrom == m_pBtnScrollFirst->GetSafeHwnd() ? 0 : m_nTabsHorzOffsetMax;
        // Already at that end, nothing is laid out or painted again, but the command still counts
        // as handled.
        if (nOld != m_nTabsHorzOffset) {
            AdjustTabs();
            UpdateButtonsState();
            Invalidate();
            UpdateWindow();
        }
        return TRUE;
    }
    if (hwndFrom == m_pBtnClose->GetSafeHwnd()) {
        CWnd* pWnd = GetActiveWnd();
        if (pWnd != nullptr)
            CloseTabWnd(pWnd);
        return TRUE;
    }
    return CZaraBaseTabWnd::OnCommand(wParam, lParam);
}

// ---- hit testing

int CZaraTabWnd::GetTabFromPoint(CPoint& pt) const
{
    if (!m_rectTabsArea.PtInRect(pt))
        return -1;
    if (!IsSlopedStyle()) {
        for (int i = 0; i < m_iTabsNum; ++i)
            if (m_arTabs[i]->m_bVisible && m_arTabs[i]->m_rect.PtInRect(pt))
                return i;
        return -1;
    }
    // Sloped tabs overlap and the active one wins the shared part, so it is tested before the
    // others.
    if (m_iActiveTab >= 0 && m_iActiveTab < m_iTabsNum && m_arTabs[m_iActiveTab]->m_bVisible) {
        const CRect rect = m_arTabs[m_iActiveTab]->m_rect;
        if (rect.PtInRect(pt)) {
            const int h = rect.Height();
            const int dx = pt.x - rect.left;
            const int dy = pt.y - rect.top;
            // The upper left corner within a quarter circle of radius h / 1.41 is not the active
            // tab's. With h = 20 the limit is 200: a point 5 right and 5 down gives 50 and belongs
            // to the tab before, one 15 right and 5 down gives 250 and is the active tab's.
            if (!IsFirstTab(m_iActiveTab) && pt.x < rect.left + h && dx * dx + dy * dy < h * h / 2) {
                // The slope covers the tab shown before the active one.
                const BOOL bOrdered = IsDisplayOrderComplete();
                // Tabs may be shown in another order than they are stored. If m_arTabIndexes
                // covers them all, the active tab's place is looked up in it; if not, the index
                // itself is the place.
                int nPos = m_iActiveTab;
                if (bOrdered)
                    for (nPos = 0; nPos < m_iTabsNum && m_arTabIndexes[nPos] != m_iActiveTab; ++nPos) {
                    }
                // Walks left over hidden tabs to the nearest visible one. If there is none, the
                // point falls through to the active tab.
                for (int i = nPos - 1; i >= 0; --i) {
                    const int iTab = bOrdered ? m_arTabIndexes[i] : i;
                    if (m_arTabs[iTab]->m_bVisible)
                        return iTab;
                }
            }
            return m_iActiveTab;
        }
    }
    // The search runs in display order, so where two inactive tabs overlap the left one is found.
    for (int nPos = 0; nPos < m_iTabsNum; ++nPos) {
        const int iTab = IsDisplayOrderComplete() ? m_arTabIndexes[nPos] : nPos;
        if (m_arTabs[iTab]->m_bVisible && m_arTabs[iTab]->m_rect.PtInRect(pt))
            return iTab;
    }
    return -1;
}

// ---- the shared horizontal scroll bar

void CZaraTabWnd::AdjustScrollBar()
{
    if (!m_bSharedScrollBar) {
        m_rectScrollSplitter.SetRectEmpty();
        return;
    }
    CRect rectBar = m_rectTabsArea;
    const int nMin = 2 * ::GetSystemMetrics(SM_CXHSCROLL);
    // With the tabs hidden the bar gets the whole row and there is nothing to split. Below the
    // width of two arrow buttons it gets an empty rectangle, and the tabs keep the room.
    if (IsTabHidden()) {
        rectBar.bottom -= 2;
        m_rectScrollSplitter.SetRectEmpty();
    } else if (m_nScrollBarWidth < nMin) {
        rectBar.SetRectEmpty();
        m_rectScrollSplitter.SetRectEmpty();
    } else {
        // With a right edge of 400, a width of 100 and a 5 pixel splitter the bar spans 300 to
        // 400, the splitter 295 to 300, and the tabs end at 295.
        rectBar = CRect(m_nScrollBarRight - m_nScrollBarWidth, rectBar.top + 1, m_nScrollBarRight, rectBar.bottom - 2);
        const int nSplitter = DpiScaleValue(5);
        m_rectScrollSplitter = CRect(rectBar.left - nSplitter, rectBar.top + 1, rectBar.left, rectBar.bottom);
        m_rectTabsArea.right = m_rectScrollSplitter.left;
    }
    if (m_pScrollBar->GetSafeHwnd() != nullptr)
        m_pScrollBar->SetWindowPos(nullptr, rectBar.left, rectBar.top, rectBar.Width(), rectBar.Height(),
                                    SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

// Brings the shared bar in line with the page, from the caller's values or else from the page's
// own. TRUE means that the shared bar is in use, even when it has just been disabled; FALSE means
// there is none.
BOOL CZaraTabWnd::SyncScrollBar(SCROLLINFO* pScrollInfo)
{
    if (!m_bSharedScrollBar || m_pScrollBar->GetSafeHwnd() == nullptr)
        return FALSE;
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    if (pScrollInfo != nullptr) {
        info = *pScrollInfo;
    } else {
        CWnd* pWnd = GetActiveWnd();
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        // A page larger than the range has nothing to scroll. For a range of 0 to 99 a page of 100
        // exceeds 99 and disables the bar, while a page of 50 leaves it enabled.
        if (pWnd->GetSafeHwnd() == nullptr || !pWnd->GetScrollInfo(SB_HORZ, &info) ||
            (int)info.nPage > info.nMax - info.nMin) {
            m_pScrollBar->EnableScrollBar(ESB_DISABLE_BOTH);
            return TRUE;
        }
    }
    m_pScrollBar->EnableScrollBar(ESB_ENABLE_BOTH);
    m_pScrollBar->SetScrollInfo(&info);
    HideChildScrollBar();
    return TRUE;
}

// Keeps the page from showing a second scroll bar beside the shared one. Callers repeat this after
// the page has scrolled or its values were read, as a window can bring its own bar back.
void CZaraTabWnd::HideChildScrollBar()
{
    CWnd* pWnd = GetActiveWnd();
    if (pWnd->GetSafeHwnd() == nullptr)
        return;
    pWnd->ShowScrollBar(SB_HORZ, FALSE);
    // SWP_DRAWFRAME makes ModifyStyle apply the frame change, so the page's client area regains
    // the strip the bar took.
    pWnd->ModifyStyle(WS_HSCROLL, 0, SWP_DRAWFRAME);
}

// Passes a scroll of the shared bar on to the active page, then takes the resulting position back
// from the page. Messages from other bars, and any that arrive during a relay, go to the base
// class.
void CZaraTabWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar == nullptr || pScrollBar->GetSafeHwnd() != m_pScrollBar->GetSafeHwnd() || !m_bFlat ||
        m_iActiveTab < 0 || g_bRelayingScroll) {
        CZaraBaseTabWnd::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    g_bRelayingScroll = TRUE;
    CZaraTabInfo* pTab = m_arTabs[m_iActiveTab];
    CWnd* pWnd = pTab->m_pWnd;
    if (pWnd->GetSafeHwnd() != nullptr) {
        // LVM_SCROLL wants a distance, not a position: a thumb at 120 with the page at 100 sends
        // 20.
        if (pTab->m_bIsListView && (nSBCode == SB_THUMBPOSITION || nSBCode == SB_THUMBTRACK))
            pWnd->SendMessage(LVM_SCROLL, (WPARAM)((int)nPos - pWnd->GetScrollPos(SB_HORZ)), 0);
        // The page's own handler may close this window: then nothing of it
        // is read, and the relay is over.
        CZaraAliveCheck alive(this);
        pWnd->SendMessage(WM_HSCROLL, MAKEWPARAM(nSBCode, nPos), 0);
        if (alive.IsGone()) {
            // Left set, the flag would stop the relay in every other tab window of the process.
            g_bRelayingScroll = FALSE;
            return;
        }
        // The page has the last word on where it ended up; it may have limited or ignored the
        // request, so its position is read and not assumed.
        m_pScrollBar->SetScrollPos(pWnd->GetScrollPos(SB_HORZ));
        HideChildScrollBar();
        if (GetParent() != nullptr)
            GetParent()->SendMessage(ZARA_ON_HSCROLL, MAKEWPARAM(nSBCode, nPos));
    }
    g_bRelayingScroll = FALSE;
}

// ---- edge resizing

void CZaraTabWnd::ShowResizeMarker(const CRect& rect, const CRect& /*rectPrev*/)
{
    if (rect.IsRectEmpty()) {
        if (m_pResizeMarker != nullptr) {
            if (m_pResizeMarker->GetSafeHwnd() != nullptr)
                m_pResizeMarker->DestroyWindow();
            delete m_pResizeMarker;
            m_pResizeMarker = nullptr;
        }
        return;
    }
    if (m_pResizeMarker == nullptr) {
        m_pResizeMarker = new CZaraSDPlaceMarkerWnd(0, RGB(0, 0, 0), 255);
        if (!m_pResizeMarker->Create(rect, this)) {
            delete m_pResizeMarker;
            m_pResizeMarker = nullptr;
            return;
        }
        m_pResizeMarker->ShowAt(rect, 0);
        return;
    }
    // A move keeps the size given at creation; the dragged strip changes place but not its
    // dimensions.
    m_pResizeMarker->SetWindowPos(&wndTopMost, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

// Ends an edge drag. A cancelled one tells the parent nothing; a finished one sends it the window
// rectangle the user asked for and leaves the actual resizing to it.
void CZaraTabWnd::StopResize(BOOL bCancel)
{
    if (!m_bResizing)
        return;
    // Cleared before any message goes out, so that a second call made while the parent answers
    // returns at once.
    m_bResizing = FALSE;
    ShowResizeMarker(CRect(0, 0, 0, 0), m_rectResizeDrag);
    ReleaseCapture();
    if (!bCancel && GetParent() != nullptr) {
        // The parent's answer may close this window: then nothing more; the
        // callers ask their own check.
        CZaraAliveCheck alive(this);
        CRect rectWnd;
        GetWindowRect(rectWnd);
        // Mode 1 moves the right edge, the others the bottom one. A window from 0 to 300 whose
        // strip was dragged to 346 to 350 asks for a right edge of 350. The rectangle is a local,
        // valid just during the SendMessage.
        if (m_nResizeMode == 1)
            rectWnd.right = m_rectResizeDrag.right;
        else
            rectWnd.bottom = m_rectResizeDrag.bottom;
        GetParent()->SendMessage(ZARA_ON_DRAGCOMPLETE, (WPARAM)this, (LPARAM)&rectWnd);
        if (alive.IsGone())
            return;
    }
    m_rectResizeDrag.SetRectEmpty();
    m_rectResizeBounds.SetRectEmpty();
}

// ---- mouse and keyboard

void CZaraTabWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_rectScrollSplitter.PtInRect(point)) {
        m_bTrackSplitter = TRUE;
        SetCapture();
        return;
    }
    // The parent's answers and the owners' notices may close this window.
    CZaraAliveCheck alive(this);
    if (m_rectResize.PtInRect(point)) {
        CRect rectBounds(0, 0, 0, 0);
        // The parent must answer nonzero and fill in a non-empty rectangle, or no drag starts; the
        // press is used up either way.
        if (GetParent() != nullptr &&
            GetParent()->SendMessage(ZARA_GETDRAGBOUNDS, (WPARAM)this, (LPARAM)&rectBounds) != 0 &&
            alive.IsAlive() && !rectBounds.IsRectEmpty()) {
            m_rectResizeBounds = rectBounds;
            m_bResizing = TRUE;
            SetCapture();
            m_rectResizeDrag = m_rectResize;
            // The drag runs in screen coordinates, as OnMouseMove compares it with the screen
            // position of the cursor.
            ClientToScreen(m_rectResizeDrag);
            ShowResizeMarker(m_rectResizeDrag, CRect(0, 0, 0, 0));
        }
        return;
    }
    // A press on the tab that is already active changes no tab, yet it must still make this
    // group's page the active one.
    if (IsMDITabGroup()) {
        CPoint pt = point;
        if (GetTabFromPoint(pt) == m_iActiveTab && m_iActiveTab >= 0)
            ActivateMDITab(m_iActiveTab);
        if (alive.IsGone())
            return;
    }
    m_bAnimateNext = TRUE;
    CZaraBaseTabWnd::OnLButtonDown(nFlags, point);
    // Once a tab drag has begun the press belongs to it and is not handed on to the window under
    // the point.
    if (alive.IsGone() || m_bTabDrag)
        return;
    CWnd* pTarget = FindTargetWnd(point);
    if (pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr) {
        CPoint pt = point;
        // The receiver expects the point in its own client coordinates.
        MapWindowPoints(pTarget, &pt, 1);
        pTarget->SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(pt.x, pt.y));
    }
}

void CZaraTabWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // A fast second click on one of the tab window's visible buttons is dropped here, so that it
    // does not count as a double click on the tab area.
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;) {
        const HWND hwnd = m_lstButtons.GetNext(pos);
        CRect rect;
        ::GetWindowRect(hwnd, rect);
        ScreenToClient(rect);
        if (::IsWindowVisible(hwnd) && rect.PtInRect(point))
            return;
    }
    CWnd* pTarget = FindTargetWnd(point);
    if (pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr) {
        CPoint pt = point;
        MapWindowPoints(pTarget, &pt, 1);
        pTarget->SendMessage(WM_LBUTTONDBLCLK, nFlags, MAKELPARAM(pt.x, pt.y));
        return;
    }
    CZaraBaseTabWnd::OnLButtonDblClk(nFlags, point);
}

void CZaraTabWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The client area's answers to the drag may close this group.
    CZaraAliveCheck alive(this);
    if (m_bTrackSplitter) {
        m_bTrackSplitter = FALSE;
        ReleaseCapture();
    }
    // The resize ends before the tab drag is looked at, and its parent message may already have
    // destroyed the window.
    if (m_bResizing) {
        StopResize(FALSE);
        if (alive.IsGone())
            return;
    }
    if (IsMDITabGroup() && GetCapture() == this && m_bTabDrag) {
        const CPoint ptCursor = zara::GetDockingCursorPos();
        if (abs(ptCursor.x - m_ptDragStart.x) > ::GetSystemMetrics(SM_CXDRAG) ||
            abs(ptCursor.y - m_ptDragStart.y) > ::GetSystemMetrics(SM_CXDRAG)) {
            ReleaseCapture();
            // Dropped back on the tabs, the move is cancelled; dropped elsewhere, it is completed
            // by the client area.
            if (m_rectTabsArea.PtInRect(point))
                GetParent()->SendMessage(ZARA_ON_CANCELTABMOVE, 0, MAKELPARAM(point.x, point.y));
            else
                GetParent()->SendMessage(ZARA_ON_MOVETABCOMPLETE, (WPARAM)this, MAKELPARAM(point.x, point.y));
            if (alive.IsGone())
                return;
        } else {
            // The pointer hardly moved, so this was a click: the page is activated and nothing is
            // moved.
            ActivateMDITab(m_iActiveTab);
            if (alive.IsGone())
                return;
        }
    }
    CZaraBaseTabWnd::OnLButtonUp(nFlags, point);
}

void CZaraTabWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bResizing) {
        CPoint pt = point;
        ClientToScreen(&pt);
        const CRect rectPrev = m_rectResizeDrag;
        if (m_nResizeMode == 1) {
            const int w = m_rectResizeDrag.Width();
            // The strip is centred on the cursor and kept within the bounds. With a width of 4 and
            // bounds from 100 to 500, a cursor at 50 gives 48, raised to 100, and one at 600 gives
            // 598, lowered to 496.
            int x = pt.x - w / 2;
            x = std::max((int)m_rectResizeBounds.left, std::min(x, (int)m_rectResizeBounds.right - w));
            m_rectResizeDrag.OffsetRect(x - m_rectResizeDrag.left, 0);
        } else {
            const int h = m_rectResizeDrag.Height();
            int y = pt.y - h / 2;
            y = std::max((int)m_rectResizeBounds.top, std::min(y, (int)m_rectResizeBounds.bottom - h));
            m_rectResizeDrag.OffsetRect(0, y - m_rectResizeDrag.top);
        }
        if (rectPrev != m_rectResizeDrag)
            ShowResizeMarker(m_rectResizeDrag, rectPrev);
        return;
    }
    if (m_bTrackSplitter) {
        const int nMin = 2 * ::GetSystemMetrics(SM_CXHSCROLL);
        // The bar's right edge is fixed, so its width is the distance to the mouse: with an edge
        // at 400 and the mouse at 250 it is 150. The minimum is applied last and therefore wins
        // when the window is too narrow for both limits.
        int nWidth = m_nScrollBarRight - point.x;
        nWidth = std::min(nWidth, m_nScrollBarRight - (int)m_rectTabsArea.left - DpiScaleValue(5));
        nWidth = std::max(nWidth, nMin);
        if (nWidth != m_nScrollBarWidth) {
            // Kept before RecalcLayout moves the splitter, as the old place has to be painted over
            // too.
            const CRect rectOld = m_rectScrollSplitter;
            m_nScrollBarWidth = nWidth;
            RecalcLayout();
            // The splitter follows the mouse: its old and new place are
            // painted now, not when the drag has stopped.
            CRect rectRedraw;
            rectRedraw.UnionRect(rectOld, m_rectScrollSplitter);
            rectRedraw.InflateRect(GetTabBorderSize(), GetTabBorderSize());
            RedrawWindow(rectRedraw, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
        return;
    }
    if (IsMDITabGroup() && GetCapture() == this && m_bTabDrag) {
        const CPoint ptCursor = zara::GetDockingCursorPos();
        // Below the system's drag distance in both directions the move is still taken for a shaky
        // click.
        if (abs(ptCursor.x - m_ptDragStart.x) < ::GetSystemMetrics(SM_CXDRAG) &&
            abs(ptCursor.y - m_ptDragStart.y) < ::GetSystemMetrics(SM_CYDRAG))
            return;
        // The client area's answer may close the group: then nothing more.
        CZaraAliveCheck alive(this);
        // A nonzero answer means that the client area has dealt with the move, and the base class
        // is skipped.
        if (GetParent()->SendMessage(ZARA_ON_TABGROUPMOUSEMOVE, nFlags, MAKELPARAM(point.x, point.y)) != 0 ||
            alive.IsGone())
            return;
    }
    if (!m_bFlat) {
        CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
        if (pLook->IsTabHighlightOnHover() || m_bButtons)
            m_bHighLightTabs = TRUE;
        else if (m_bNotebook)
            m_bHighLightTabs = pLook->IsTabHotTracking();
    }
    CZaraBaseTabWnd::OnMouseMove(nFlags, point);
}

void CZaraTabWnd::OnCancelMode()
{
    if (IsMDITabGroup() && GetCapture() == this && GetParent() != nullptr) {
        CZaraAliveCheck alive(this);
        GetParent()->SendMessage(ZARA_ON_CANCELTABMOVE);
        if (alive.IsGone())
            return;  // the client area's answer closed the group
    }
    CZaraBaseTabWnd::OnCancelMode();
    // TRUE discards the drag, so the parent gets no ZARA_ON_DRAGCOMPLETE and the window keeps its
    // size.
    StopResize(TRUE);
    if (m_bTrackSplitter) {
        m_bTrackSplitter = FALSE;
        ReleaseCapture();
    }
}

BOOL CZaraTabWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // During in-place editing of a label the cursor is left to the base class. Otherwise tabs come
    // first, then the splitter, then the resize strip; TRUE keeps the chosen cursor from being
    // replaced.
    if (!m_bIsInPlaceEdit || m_pInPlaceEdit == nullptr) {
        CPoint pt = zara::GetDockingCursorPos();
        ScreenToClient(&pt);
        if (m_bHandCursor && GetTabFromPoint(pt) >= 0) {
            ::SetCursor(g_globalData.GetHandCursor());
            return TRUE;
        }
        if (m_bSharedScrollBar && m_rectScrollSplitter.PtInRect(pt)) {
            ::SetCursor(SplitCursor(TRUE));
            return TRUE;
        }
        if (m_rectResize.PtInRect(pt)) {
            ::SetCursor(SplitCursor(m_nResizeMode == 1));
            return TRUE;
        }
    }
    return CZaraBaseTabWnd::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CZaraTabWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_PRIOR || pMsg->wParam == VK_NEXT) &&
        (s_pfnGetAsyncKeyState(VK_CONTROL) & 0x8000) != 0 && m_iActiveTab >= 0) {
        const int nStep = pMsg->wParam == VK_NEXT ? 1 : -1;
        int iTab = m_iActiveTab;
        for (int n = 1; n < m_iTabsNum; ++n) {
            // Adding m_iTabsNum keeps the left side from going negative, since % keeps the sign in
            // C++. With 5 tabs, next from 4 gives 10 % 5 = 0 and previous from 0 gives 4 % 5 = 4.
            // Hidden tabs and the new-tab pseudo tab are passed over.
            const int iCandidate = (m_iActiveTab + nStep * n + m_iTabsNum) % m_iTabsNum;
            if (m_arTabs[iCandidate]->m_bVisible && !m_arTabs[iCandidate]->m_bIsNewTab) {
                iTab = iCandidate;
                break;
            }
        }
        if (iTab != m_iActiveTab) {
            CZaraAliveCheck alive(this);
            // Marks the change as the user's for as long as SetActiveTab runs. If the window is
            // gone afterwards the flag must not be touched.
            m_bUserSelectedTab = TRUE;
            SetActiveTab(iTab);
            if (alive.IsGone())
                return TRUE;
            m_bUserSelectedTab = FALSE;
            CWnd* pWnd = GetActiveWnd();
            if (pWnd->GetSafeHwnd() != nullptr)
                pWnd->SetFocus();
            if (alive.IsGone())
                return TRUE;
            FireChangeActiveTab(m_iActiveTab);
        }
        // The key is used up even if no other tab could be chosen, so the page does not scroll
        // instead.
        return TRUE;
    }
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        // Tooltip controls learn of the mouse through relayed messages; relaying does not consume
        // them, and they go on to the base class.
        if (m_pToolTip->GetSafeHwnd() != nullptr)
            m_pToolTip->RelayEvent(pMsg);
        if (m_pToolTipClose->GetSafeHwnd() != nullptr)
            m_pToolTipClose->RelayEvent(pMsg);
        break;
    case WM_LBUTTONDBLCLK:
        // TRUE keeps the double click from being dispatched to the close button.
        if (pMsg->hwnd == m_pBtnClose->GetSafeHwnd())
            return TRUE;
        break;
    default:
        break;
    }
    return CZaraBaseTabWnd::PreTranslateMessage(pMsg);
}

LRESULT CZaraTabWnd::OnGesture(WPARAM wParam, LPARAM lParam)
{
    // Touch gestures go to the active top-level window, which pans or
    // zooms what the user works in.
    const HWND hActive = ::GetActiveWindow();
    // The window's own handle is excluded, as sending the message to itself would enter this
    // handler again without end.
    if (hActive != nullptr && hActive != GetSafeHwnd())
        return ::SendMessage(hActive, WM_GESTURE, wParam, lParam);
    return CZaraBaseTabWnd::OnGesture(wParam, lParam);
}

void CZaraTabWnd::OnSysColorChange()
{
    CZaraBaseTabWnd::OnSysColorChange();
    // The brush is rebuilt when no colour has been set, because the active tab's colour may then
    // follow the system. The old brush must be deleted first: a CBrush can hold one handle.
    if (m_bFlat && m_clrActiveTabFg == (COLORREF)-1) {
        m_brActiveFlat.DeleteObject();
        m_brActiveFlat.CreateSolidBrush(GetActiveTabColor());
        Invalidate();
        UpdateWindow();
    }
}

void CZaraTabWnd::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CZaraBaseTabWnd::OnSettingChange(uFlags, lpszSection);
    if (m_bFlat) {
        // A changed setting can alter the metrics, so the height comes first, then the layout that
        // uses it, then the scroll bar.
        SetTabsHeight();
        RecalcLayout();
        SyncScrollBar();
    }
}

// The tab window does not keep the focus; it hands it to the active page, if that has a window.
void CZaraTabWnd::OnSetFocus(CWnd* pOldWnd)
{
    CZaraBaseTabWnd::OnSetFocus(pOldWnd);
    CWnd* pWnd = GetActiveWnd();
    if (pWnd->GetSafeHwnd() != nullptr)
        pWnd->SetFocus();
}

void CZaraTabWnd::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    CZaraBaseTabWnd::OnWindowPosChanging(lpwndpos);
    // Whatever place in the Z order was asked for, an MDI group goes to the bottom, beneath its
    // sibling windows.
    if (IsMDITabGroup())
        lpwndpos->hwndInsertAfter = HWND_BOTTOM;
}

void CZaraTabWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CZaraBaseTabWnd::OnWindowPosChanged(lpwndpos);
}

// ---- drop target

DROPEFFECT CZaraTabWnd::OnDragEnterTab(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return OnDragOverTab(pDataObject, dwKeyState, point);
}

DROPEFFECT CZaraTabWnd::OnDragOverTab(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // Only a tabbed toolbar's tabs take toolbar buttons: the one under the
    // point shows its page, where the button can be dropped.
    const zara::DockingToolbarTable& toolbars = zara::DockingToolbars();
    // The table's entries may be null when no toolbar code has filled them in; a drop is then
    // refused.
    if (toolbars.pfnIsTabbedToolbar == nullptr || !toolbars.pfnIsTabbedToolbar(GetParent()))
        return DROPEFFECT_NONE;
    if (toolbars.pfnHoldsToolbarButton == nullptr || !toolbars.pfnHoldsToolbarButton(pDataObject))
        return DROPEFFECT_NONE;
    const int iTab = GetTabFromPoint(point);
    if (iTab < 0)
        return DROPEFFECT_NONE;
    m_bUserSelectedTab = TRUE;
    // The owners hear of the change and may close this window.
    CZaraAliveCheck alive(this);
    // FALSE alone does not end the drag, since a refused change returns it as well. When the
    // window is gone the flag below must not be written.
    if (!SetActiveTab(iTab) && alive.IsGone())
        return DROPEFFECT_NONE;
    m_bUserSelectedTab = FALSE;
    return (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}
