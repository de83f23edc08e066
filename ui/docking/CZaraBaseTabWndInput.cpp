// The tab collection's mouse: activation, close buttons on tabs, dragging
// tabs along the strip and out of it, multi-selection, in-place renaming
// and the tabs' tooltip texts.

#include "CZaraBaseTabWnd.h"

#include "CZaraAliveCheck.h"

#include <algorithm>

#include "CZaraBaseTabbedBar.h"
#include "CZaraControlBar.h"
#include "CZaraDockingControlBar.h"
#include "CZaraGlobalData.h"
#include "CZaraMiniFrameWnd.h"
#include "ZaraDockingResource.h"
#include "ZaraDockingControlsTable.h"
#include "ZaraDockingCursor.h"

BEGIN_MESSAGE_MAP(CZaraBaseTabWnd, CZaraWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_CANCELMODE()
ON_WM_SYSCOLORCHANGE()
ON_WM_WINDOWPOSCHANGED()
ON_WM_MBUTTONUP()
ON_NOTIFY_EX(TTN_NEEDTEXTW, 0, &CZaraBaseTabWnd::OnNeedTipText)
ON_MESSAGE(WM_SETFONT, &CZaraBaseTabWnd::OnSetFont)
ON_MESSAGE(WM_GETFONT, &CZaraBaseTabWnd::OnGetFont)
END_MESSAGE_MAP()

namespace {

// The high bit says that the key is down now. Masking drops the low bit, so 0x0001, a key that is
// up, gives FALSE and 0x8001 gives TRUE.
BOOL IsTabKeyDown(int vKey)
{
    return (CZaraBaseTabWnd::s_pfnGetAsyncKeyState(vKey) & 0x8000) != 0;
}

}  // namespace

int CZaraBaseTabWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // -1 makes Windows abandon the creation, so nothing is registered for a window that won't
    // exist.
    if (CZaraWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (GetParentFrameWindow(this) == nullptr)
        m_bEnableWrapping = FALSE;
    // Registration fails quietly in a thread without OLE.
    m_DropTarget.Register(this);
    return 0;
}

// The editor goes first because it is a child of this window and holds the mouse capture; the drop
// target is revoked while the window handle is still valid.
void CZaraBaseTabWnd::OnDestroy()
{
    CloseRenameEditor();
    m_DropTarget.Revoke();
    // Created before CleanUp because that call may delete this object; the base handler runs only
    // if the object is still there.
    CZaraAliveCheck alive(this);
    CleanUp();
    if (alive.IsGone())
        return;
    CZaraWnd::OnDestroy();
}

void CZaraBaseTabWnd::OnSysColorChange()
{
    CZaraWnd::OnSysColorChange();
    InitAutoColors();
}

void CZaraBaseTabWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CZaraWnd::OnWindowPosChanged(lpwndpos);
    // Reached synchronously from inside OnLButtonDown when an activation repositions the window.
    m_bWindowPosChanged = TRUE;
}

LRESULT CZaraBaseTabWnd::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    m_hFontCustom = (HFONT)wParam;
    // The low word of lParam is the redraw request of WM_SETFONT. Without it the new font is
    // stored but heights and layout stay as they are until a later recalculation.
    if (LOWORD(lParam) != 0) {
        SetTabsHeight();
        RecalcLayout();
        RedrawNow();
    }
    // Runs with or without a redraw, so a derived class hears of each font change.
    OnTabFontChanged();
    return 0;
}

LRESULT CZaraBaseTabWnd::OnGetFont(WPARAM, LPARAM)
{
    return (LRESULT)m_hFontCustom;
}

// ---- activation by the mouse

void CZaraBaseTabWnd::InvalidateTab(int iTab)
{
    CRect rect;
    // The update is forced here so that hover and press states show before the handler goes on,
    // instead of waiting for the next idle WM_PAINT.
    if (iTab >= 0 && GetTabRect(iTab, rect) && GetSafeHwnd() != nullptr) {
        InvalidateRect(rect);
        UpdateWindow();
    }
}

// Expects a valid active tab, since that is the tab being dragged. Taking the capture keeps moves
// and the release coming here when the cursor leaves the window.
void CZaraBaseTabWnd::StartTabDrag()
{
    m_bTabDrag = TRUE;
    SetCapture();
    m_ptDragStart = zara::GetDockingCursorPos();
    CRect rect;
    GetTabRect(m_iActiveTab, rect);
    ClientToScreen(rect);
    m_iTabBeforeDrag = m_iActiveTab;
    // Both values are in screen coordinates: a cursor at 540 on a tab whose left edge is at 500
    // gives 40.
    m_nDragOffset = m_ptDragStart.x - rect.left;
}

int CZaraBaseTabWnd::ActivateByUser(int iTab, BOOL bMouse)
{
    // TRUE when the tab became active; the activation flags guard the
    // notifications SetActiveTab may send itself.
    m_bSetActiveTabFired = FALSE;
    m_bUserSelectedTab = TRUE;
    m_bSetActiveTabByMouseClick = bMouse;
    // The owners hear of the change and may close this window: FALSE then,
    // and the caller checks the window itself.
    CZaraAliveCheck alive(this);
    const BOOL bSet = SetActiveTab(iTab);
    if (alive.IsGone())
        return FALSE;
    // A refused change is not reported. Both user flags are reset here too, so that a later
    // activation by code doesn't pass for one by the user.
    if (!bSet) {
        m_bSetActiveTabFired = TRUE;
        m_bUserSelectedTab = FALSE;
        m_bSetActiveTabByMouseClick = FALSE;
        return FALSE;
    }
    m_bUserSelectedTab = FALSE;
    m_bSetActiveTabByMouseClick = FALSE;
    // Still FALSE means that SetActiveTab sent no report of its own. Without this test the owners
    // could hear of the same change twice.
    if (!m_bSetActiveTabFired) {
        FireChangeActiveTab(m_iActiveTab);
        if (alive.IsGone())
            return FALSE;
    }
    m_bSetActiveTabFired = FALSE;
    return TRUE;
}

void CZaraBaseTabWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Reset before anything can move the window, so that a TRUE at the end of the handler belongs
    // to this press.
    m_bWindowPosChanged = FALSE;
    CZaraWnd::OnLButtonDown(nFlags, point);

    const int n = GetTabFromPoint(point);
    // A press on a close button neither activates nor drags. m_iHighlighted keeps the value set by
    // the mouse moves, and OnLButtonUp looks for the pressed button at that index.
    if (n >= 0 && m_arTabs[n]->m_rectClose.PtInRect(point)) {
        m_arTabs[n]->m_bClosePressed = TRUE;
        RedrawWindow(m_arTabs[n]->m_rectClose, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return;
    }
    m_iHighlighted = n;
    if (n == -1) {
        m_bWindowPosChanged = FALSE;
        return;
    }

    // The owners hear of a new active tab, a changed selection or a new tab
    // asked for, and may close this window: nothing of it is read then.
    CZaraAliveCheck alive(this);
    // Without Ctrl or Shift, a selected tab keeps the selection and an unselected one clears it.
    // Shift alone selects a range; Ctrl, with or without Shift, toggles one tab. The placeholder
    // of the new tab can't be selected, so a press on it goes on to the ordinary activation below.
    if (m_bIsMultipleSelection && CanMultiSelect()) {
        const BOOL bCtrl = IsTabKeyDown(VK_CONTROL);
        const BOOL bShift = IsTabKeyDown(VK_SHIFT);
        if (!bCtrl && !bShift) {
            if (IsTabSelected(n)) {
                if (n != m_iActiveTab) {
                    // Keeps ClearSelection idle in case the activation calls it; otherwise a press
                    // on one selected tab would lose the others before the drag.
                    m_bSelectionChanging = TRUE;
                    ActivateByUser(n, TRUE);
                    if (alive.IsGone())
                        return;
                    m_bSelectionChanging = FALSE;
                }
                StartTabDrag();
                m_bWindowPosChanged = FALSE;
                return;
            }
            // The message goes out only if a flag really changed; the press then goes on to
            // activate the tab.
            if (ClearSelection() > 0) {
                FireChangeTabSelection();
                if (alive.IsGone())
                    return;
            }
        } else if (bShift && !bCtrl) {
            if (!IsNewTabPlaceholder(n)) {
                if (SelectTabsRange(n))
                    FireChangeTabSelection();
                if (alive.IsAlive())
                    m_bWindowPosChanged = FALSE;
                return;
            }
        } else if (!IsNewTabPlaceholder(n)) {
            // The window is checked before the message, since toggling may activate another tab
            // and its owners may answer by closing this one.
            ToggleTabSelection(n, TRUE);
            if (alive.IsGone())
                return;
            FireChangeTabSelection();
            if (alive.IsAlive())
                m_bWindowPosChanged = FALSE;
            return;
        }
    }

    BOOL bMoved = FALSE;
    if (!m_bActivateOnBtnUp) {
        // Hit-tested again because the selection message above may have changed the tabs or their
        // layout, which would leave n out of date.
        const int m = GetTabFromPoint(point);
        if (m != m_iActiveTab && m >= 0) {
            // The placeholder stands for no page: it asks the owners for a new tab and is never
            // made active here.
            if (IsNewTabPlaceholder(m)) {
                FireNewTab();
                if (alive.IsAlive())
                    m_bWindowPosChanged = FALSE;
                return;
            }
            // Has to come before the activation, which changes m_iActiveTab.
            m_iPrevActiveTab = m_iActiveTab;
            if (!ActivateByUser(m, TRUE)) {
                if (alive.IsAlive())
                    m_bWindowPosChanged = FALSE;
                return;
            }
        } else if (m == m_iActiveTab && m >= 0) {
            // A press on the tab that is already active changes nothing, but moves the focus into
            // its window.
            CWnd* pWnd = m_arTabs[m]->m_pWnd;
            if (pWnd->GetSafeHwnd() != nullptr)
                pWnd->SetFocus();
        }
        // Activation may shift the strip under a mouse that stays still. If the point now lies on
        // another tab, a drag would begin away from the active tab, so none is started.
        bMoved = GetTabFromPoint(point) != m;
        m_iHighlighted = -1;
        ReleaseCapture();
    } else {
        // Just remembers the tab; OnLButtonUp activates it if the button comes up over it.
        m_iPressed = m_iHighlighted;
    }

    if (n != m_iActiveTab)
        InvalidateTab(n);
    // Comes after the ReleaseCapture above, because StartTabDrag takes the capture again and a
    // later release would end the drag at once.
    if (!bMoved && !m_bWindowPosChanged && m_iActiveTab >= 0)
        StartTabDrag();
    m_bWindowPosChanged = FALSE;
}

void CZaraBaseTabWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
    CZaraWnd::OnRButtonDown(nFlags, point);
    if (!m_bActivateTabOnRightClick)
        return;
    // Lets an existing selection outlive the activation, as ClearSelection does nothing while this
    // is set.
    m_bSelectionChanging = TRUE;
    const int iTab = GetTabFromPoint(point);
    if (iTab >= 0 && iTab != m_iActiveTab) {
        // Passing FALSE leaves m_bSetActiveTabByMouseClick off for the right button, while
        // m_bUserSelectedTab is still set during the call.
        ActivateByUser(iTab, FALSE);
    } else if (iTab >= 0) {
        CWnd* pWnd = m_arTabs[iTab]->m_pWnd;
        if (pWnd->GetSafeHwnd() != nullptr)
            pWnd->SetFocus();
    }
    m_bSelectionChanging = FALSE;
}

void CZaraBaseTabWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    // OnLButtonDown has already done the selection work for these presses, so no activation or
    // move is left to finish.
    if (m_bIsMultipleSelection && CanMultiSelect() && (IsTabKeyDown(VK_CONTROL) || IsTabKeyDown(VK_SHIFT))) {
        CZaraWnd::OnLButtonUp(nFlags, point);
        return;
    }
    if (m_iHighlighted >= 0 && m_iHighlighted < m_iTabsNum && m_arTabs[m_iHighlighted]->m_bClosePressed) {
        CZaraTabInfo* pTab = m_arTabs[m_iHighlighted];
        pTab->m_bClosePressed = FALSE;
        pTab->m_bCloseHighlighted = FALSE;
        // Closing needs the press and the release inside the same button: a release elsewhere just
        // restores its look. CloseTabWnd comes last because it may take this window with it, and
        // nothing is read afterwards.
        const CRect rectClose = pTab->m_rectClose;
        RedrawWindow(rectClose, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        if (rectClose.PtInRect(point) && pTab->m_pWnd != nullptr)
            CloseTabWnd(pTab->m_pWnd);
        return;
    }

    // SwapTabs keeps the dragged tab active, so its old and new places are these two indexes. A
    // tab dragged from 1 to 3 sends 1 as wParam and 3 as lParam.
    if (m_iTabBeforeDrag != m_iActiveTab) {
        CWnd* pParent = GetParent();
        if (pParent != nullptr) {
            // The parent's or the frame's answer may close this window: then
            // nothing more of it is read.
            CZaraAliveCheck alive(this);
            pParent->SendMessage(ZARA_ON_MOVE_TAB, (WPARAM)m_iTabBeforeDrag, (LPARAM)m_iActiveTab);
            if (alive.IsGone())
                return;
            // These parents are containers inside a frame, so the frame is told as well as the
            // direct parent.
            if (zara::IsKindOfClassName(pParent, "CZaraBaseTabbedBar") ||
                zara::IsKindOfClassName(pParent, "CZaraMainClientAreaWnd")) {
                CWnd* pFrame = GetParentFrameWindow(pParent);
                if (pFrame != nullptr)
                    pFrame->SendMessage(ZARA_ON_MOVE_TAB, (WPARAM)m_iTabBeforeDrag, (LPARAM)m_iActiveTab);
                if (alive.IsGone())
                    return;
            }
        }
    }

    if (m_bTabDrag) {
        m_bTabDrag = FALSE;
        ReleaseCapture();
        ClearSelection();
        // In the activate-on-release mode both indexes are still needed by the block below, which
        // resets them itself.
        if (!m_bActivateOnBtnUp) {
            m_iPressed = -1;
            m_iHighlighted = -1;
        }
    }

    if (m_bActivateOnBtnUp) {
        const int iHot = m_iHighlighted;
        const int iPressed = m_iPressed;
        // Taken before the activation, because afterwards iHot equals m_iActiveTab and the repaint
        // below would be skipped.
        const BOOL bWasActive = iHot == m_iActiveTab;
        // While a tab is pressed, OnMouseMove sets the hot index to -1 over any other tab.
        // Pressing tab 2 and releasing over tab 3 thus compares -1 with 2 and activates nothing.
        if (iHot == iPressed && iHot >= 0 && iHot < m_iTabsNum && iHot != m_iActiveTab) {
            m_iPrevActiveTab = m_iActiveTab;
            m_bUserSelectedTab = TRUE;
            // The owners hear of the change and may close this window.
            CZaraAliveCheck alive(this);
            const BOOL bSet = SetActiveTab(iHot);
            if (alive.IsGone())
                return;
            // A refusal resets the press and the capture as a success does, but sends no message
            // and skips the rest of the handler, the base call included.
            if (!bSet) {
                m_bUserSelectedTab = FALSE;
                m_iPressed = -1;
                if (!IsNotebookStyle())
                    m_iHighlighted = -1;
                ReleaseCapture();
                return;
            }
            FireChangeActiveTab(m_iActiveTab);
            if (alive.IsGone())
                return;
            m_bUserSelectedTab = FALSE;
        }
        m_iPressed = -1;
        if (!IsNotebookStyle())
            m_iHighlighted = -1;
        ReleaseCapture();
        if (!bWasActive) {
            InvalidateTab(iHot);
            if (iPressed != iHot)
                InvalidateTab(iPressed);
        }
    }

    // This style repaints both tab areas whole, without erasing the background first. An area the
    // strip doesn't use is empty and is skipped.
    if (IsNotebookStyle()) {
        CRect rectTop, rectBottom;
        GetTabArea(rectTop, rectBottom);
        if (!rectTop.IsRectEmpty())
            InvalidateRect(rectTop, FALSE);
        if (!rectBottom.IsRectEmpty())
            InvalidateRect(rectBottom, FALSE);
        UpdateWindow();
    }
    CZaraWnd::OnLButtonUp(nFlags, point);
}

void CZaraBaseTabWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CZaraWnd::OnLButtonDblClk(nFlags, point);
    // Renaming takes precedence and applies to the active tab alone. A double click elsewhere
    // detaches the active tab, provided FindTargetWnd finds nothing at the point; method 2 needs
    // no drag distance.
    if (m_bIsInPlaceEdit && m_iActiveTab >= 0 && GetTabFromPoint(point) == m_iActiveTab) {
        StartRenameTab(m_iActiveTab);
        return;
    }
    if (FindTargetWnd(point) == nullptr)
        DetachTab(2, -1, FALSE);
}

void CZaraBaseTabWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    CZaraWnd::OnMouseMove(nFlags, point);
    const int iPrevHot = m_iHighlighted;

    // Uses the hot tab from before this move, and redraws just when the cursor crosses the
    // button's edge rather than on each move.
    if (IsTabCloseButton() && m_iHighlighted >= 0 && m_iHighlighted < m_iTabsNum) {
        CZaraTabInfo* pTab = m_arTabs[m_iHighlighted];
        const BOOL bHot = pTab->m_rectClose.PtInRect(point);
        if (bHot != pTab->m_bCloseHighlighted) {
            pTab->m_bCloseHighlighted = bHot;
            RedrawWindow(pTab->m_rectClose, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
    }

    // Hovering captures the mouse, so moves keep arriving over other windows. Finding a different
    // window under the cursor is how the strip notices that the mouse has left. This is skipped
    // during a press or a drag, which need the capture outside the strip too.
    if (m_iHighlighted >= 0 && m_iPressed < 0 && !m_bTabDrag) {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        CWnd* pWndUnder = WindowFromPoint(ptScreen);
        if (pWndUnder != nullptr && pWndUnder->GetSafeHwnd() != GetSafeHwnd()) {
            ReleaseCapture();
            m_iHighlighted = -1;
            InvalidateTab(iPrevHot);
            OnHighlightedTabChanged(iPrevHot);
            return;
        }
    }

    int iHot = GetTabFromPoint(point);
    // A pressed tab is the only one that may look hot: with tab 2 pressed and the cursor over tab
    // 3, the result is -1.
    if (m_iPressed >= 0 && iHot != m_iPressed)
        iHot = -1;
    if (!m_bHighLightTabs && !IsTabCloseButton())
        iHot = -1;
    m_iHighlighted = iHot;

    if (m_iHighlighted != iPrevHot && (m_bHighLightTabs || IsTabCloseButton())) {
        // The capture is taken on entering a tab and given up on leaving the last one. Moving from
        // tab to tab keeps it, and so does leaving while a tab is pressed or dragged.
        if (iPrevHot == -1 && m_iHighlighted >= 0)
            SetCapture();
        else if (m_iHighlighted == -1 && m_iPressed < 0 && !m_bTabDrag)
            ReleaseCapture();
        OnHighlightedTabChanged(iPrevHot);
        InvalidateTab(m_iHighlighted);
        InvalidateTab(iPrevHot);
    }

    if (!m_bTabDrag)
        return;
    if (IsPtInTabArea(point)) {
        if (m_iTabsNum < 2 || !m_bEnableTabSwap)
            return;
        const int t = GetTabFromPoint(point);
        if (t >= 0 && t != m_iActiveTab) {
            // The dragged tab is the active one, so after the swap it sits at t. The layout must
            // be recalculated before the hit test below, which would otherwise still see the old
            // rectangles.
            SwapTabs(t, m_iActiveTab);
            RecalcLayout();
            // The owners hear of the change and may close this window.
            CZaraAliveCheck alive(this);
            if (!SetActiveTab(t) && alive.IsGone())
                return;
            // Tabs of unequal width can leave the cursor over the neighbour, and the next move
            // would swap them back. Take a 100-wide tab at 0 entering a 200-wide one at x = 101:
            // afterwards the dragged tab starts at 200, still right of the cursor. With a drag
            // offset of 40 the cursor is put at 240, back on the dragged tab.
            if (GetTabFromPoint(point) != t) {
                CRect rectTab;
                GetTabRect(t, rectTab);
                ClientToScreen(rectTab);
                CPoint ptScreen = point;
                ClientToScreen(&ptScreen);
                zara::SetDockingCursorPos(CPoint(rectTab.left + m_nDragOffset, ptScreen.y));
            }
        }
        return;
    }
    // Counted before the detach, since this window may not exist afterwards. With more than two
    // tabs at least two stay, so the bar isn't replaced and the member can be written; with two or
    // fewer nothing is touched.
    const int nTabs = m_iTabsNum;
    if (DetachTab(1, -1, FALSE) && nTabs > 2)
        m_bTabDrag = FALSE;
}

void CZaraBaseTabWnd::OnCancelMode()
{
    CZaraWnd::OnCancelMode();
    // The hot index is reset before the calls, so OnHighlightedTabChanged and the repaint already
    // see a strip without a hot tab.
    if (m_iHighlighted >= 0) {
        const int iHot = m_iHighlighted;
        ReleaseCapture();
        m_iHighlighted = -1;
        m_iPressed = -1;
        OnHighlightedTabChanged(iHot);
        InvalidateTab(iHot);
    }
    // A cancelled mode drops the typed name without asking RenameTab.
    if (m_pInPlaceEdit != nullptr)
        CloseRenameEditor();
    m_bTabDrag = FALSE;
}

void CZaraBaseTabWnd::OnMButtonUp(UINT nFlags, CPoint point)
{
    if (m_bIsMDITab && m_bCloseOnMiddleClick) {
        const int iTab = GetTabFromPoint(point);
        if (iTab >= 0 && m_arTabs[iTab]->m_pWnd->GetSafeHwnd() != nullptr) {
            // WM_CLOSE leaves the decision to the page window, which may refuse. The handler
            // returns at once, as closing the page may also end this strip.
            m_arTabs[iTab]->m_pWnd->SendMessage(WM_CLOSE, 0, 0);
            return;
        }
    }
    CZaraWnd::OnMButtonUp(nFlags, point);
}

// ---- detaching

BOOL CZaraBaseTabWnd::DetachTab(int nMethod, int nTabNum, BOOL bHide)
{
    const int iTab = ResolveTabIndex(nTabNum);
    if (iTab < 0 || iTab >= m_iTabsNum || !m_arTabs[iTab]->m_bDetachable)
        return FALSE;
    CWnd* pWnd = m_arTabs[iTab]->m_pWnd;
    // The class test has to come before the static_cast below; an ordinary page window can't float
    // and is refused here.
    if (!zara::IsKindOfClassName(pWnd, "CZaraControlBar"))
        return FALSE;
    CZaraControlBar* pBar = static_cast<CZaraControlBar*>(pWnd);
    if (!pBar->CanFloat())
        return FALSE;
    CRect rectFloat(0, 0, 0, 0);
    if (!pBar->OnBeforeFloat(rectFloat, nMethod))
        return FALSE;
    if (nMethod == 1) {
        const CPoint pt = zara::GetDockingCursorPos();
        // The drag is refused while both distances are below the system limits. With limits of 4,
        // a move of 3 by 2 keeps the tab in place and a move of 6 by 0 lets it go.
        if (abs(pt.x - m_ptDragStart.x) < ::GetSystemMetrics(SM_CXDRAG) &&
            abs(pt.y - m_ptDragStart.y) < ::GetSystemMetrics(SM_CYDRAG))
            return FALSE;
    }
    if (!pBar->CanBeTabbed())
        return FALSE;
    // Read before the pane moves, and used again afterwards. For a drag, bit 2 floats the pane
    // hidden and hands the drag to its new frame; bit 1 without it just gives that frame the
    // focus.
    const DWORD dwDockMode = pBar->GetControlBarStyle();

    // Outside a tabbed bar the pane stays where it is.
    CZaraBaseTabbedBar* pTabbedBar = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, GetParent());
    // The handle is kept instead of the pointer because the parent may be destroyed below, and
    // IsWindow can still test a handle.
    const HWND hWndParent = GetParent()->GetSafeHwnd();
    // The last tab may take the tabbed bar, and this window with it.
    BOOL bGone = FALSE;
    if (pTabbedBar != nullptr) {
        // A bar that can't float must keep its last visible tab.
        if (!pTabbedBar->CanFloat() && GetVisibleTabsNum() == 1)
            return FALSE;
        CZaraDockingControlBar* pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pBar);
        if (pPane != nullptr)
            pPane->EnableGripper(TRUE);
        if (!bHide && (dwDockMode & 2) != 0 && nMethod == 1)
            bHide = TRUE;
        // An inactive tab's window may be hidden, so it is shown before it floats on its own. The
        // old state is kept to undo this if FloatTab refuses.
        const BOOL bShownBefore = (pBar->GetStyle() & WS_VISIBLE) != 0;
        if (iTab != m_iActiveTab)
            pBar->ShowWindow(SW_SHOW);
        CZaraAliveCheck alive(this);
        if (!pTabbedBar->FloatTab(pBar, iTab, nMethod, bHide)) {
            if (alive.IsGone())
                return FALSE;  // the owners' answer deleted the tabbed bar
            // The bar keeps this tab (a tabbed bar may refuse to float its
            // last one): the tab stays as it was and a drag goes on.
            if (pPane != nullptr)
                pPane->EnableGripper(FALSE);
            if (!bShownBefore)
                pBar->ShowWindow(SW_HIDE);
            return FALSE;
        }
        if (m_iTabsNum == 0) {
            // The calls below may destroy the bar with this child window, so the handle is saved
            // and tested with IsWindow. Once bGone is TRUE, no member may be read.
            const HWND hWndSelf = GetSafeHwnd();
            if (CZaraMiniFrameWnd* pFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pTabbedBar->GetParentMiniFrame()))
                pFrame->RemoveControlBar(pTabbedBar, TRUE, FALSE);
            else if (pTabbedBar->DestroyWhenEmpty())
                pTabbedBar->DestroyWindow();
            else
                ShowWindow(SW_HIDE);
            bGone = !::IsWindow(hWndSelf);
        } else if (GetVisibleTabsNum() == 0) {
            // Tabs remain but all of them are hidden, so the empty-looking bar is hidden rather
            // than removed.
            pTabbedBar->ShowControlBar(FALSE, FALSE, FALSE);
        }
        if (!bGone)
            RecalcLayout();
    }

    // Asked after the float, so it is the frame that now holds the pane, if there is one.
    CWnd* pMiniFrame = pBar->GetParentMiniFrame(TRUE);
    if ((dwDockMode & 2) != 0 && nMethod == 1 && pMiniFrame != nullptr) {
        ::ReleaseCapture();
        // Follows the release of the strip's capture, which would otherwise keep the mouse away
        // from the frame that takes over the drag.
        pMiniFrame->SetFocus();
        if (::IsWindow(hWndParent))
            ::SendMessage(hWndParent, WM_IDLEUPDATECMDUI, 0, 0);
    }
    // A single tab left: its pane takes the tabbed bar's place.
    HWND hWndToDestroy = nullptr;
    if (!bGone) {
        m_bTabDrag = FALSE;
        if (pTabbedBar != nullptr && m_iTabsNum == 1 && m_bHideSingleTab)
            hWndToDestroy = ReplaceTabbedBarByLastPane(pTabbedBar, nMethod);
    }
    if (nMethod == 1 && pMiniFrame != nullptr) {
        if ((dwDockMode & 2) != 0) {
            CZaraMiniFrameWnd* pFrame = static_cast<CZaraMiniFrameWnd*>(pMiniFrame);
            // The frame receives the handle of the replaced bar. Clearing the local variable keeps
            // the code below from destroying that window while the drag is starting.
            pFrame->EnterDragMode(hWndToDestroy);
            // The drag shows at once, before the mouse moves on.
            pFrame->MoveDragFrame();
            hWndToDestroy = nullptr;
        } else if ((dwDockMode & 1) != 0) {
            pMiniFrame->SetFocus();
        }
    }
    // This strip is a child of the bar, so destroying the bar ends it too. It has to be the last
    // act, with no member read after it.
    if (hWndToDestroy != nullptr && ::IsWindow(hWndToDestroy))
        ::DestroyWindow(hWndToDestroy);
    return TRUE;
}

HWND CZaraBaseTabWnd::ReplaceTabbedBarByLastPane(CZaraBaseTabbedBar* pTabbedBar, int nMethod)
{
    // Relies on the caller having found exactly one tab. A pane of another kind leaves the bar as
    // it is.
    CZaraDockingControlBar* pLast = DYNAMIC_DOWNCAST(CZaraDockingControlBar, m_arTabs[0]->m_pWnd);
    if (pLast == nullptr)
        return nullptr;
    // Taken in screen coordinates before the layout changes, because the pane is to appear where
    // the bar was.
    CRect rect;
    pTabbedBar->GetWindowRect(rect);
    // Listed here after the tabbed bar, the pane needs no second entry from
    // the replacement.
    pTabbedBar->InsertControlBar(pLast, pTabbedBar, TRUE);
    if (!pTabbedBar->ReplaceDockedBar(pLast, nMethod, FALSE)) {
        // It stays a tab, and a tab is not listed.
        pTabbedBar->RemoveControlBarFromDockManager(pLast, FALSE, FALSE);
        return nullptr;
    }
    pLast->SetBarAlignment(pTabbedBar->GetCurrentAlignment());
    // Comes before the new parent is set, so the strip no longer lists a pane that belongs
    // elsewhere.
    RemoveTab(0, TRUE);
    CWnd* pNewParent = pTabbedBar->GetParentMiniFrame();
    if (pNewParent == nullptr)
        pNewParent = pTabbedBar->GetDockSite();
    pLast->EnableGripper(TRUE);
    pLast->SetParent(pNewParent);
    // The saved rectangle is converted for the new parent, since a child window is positioned in
    // its parent's client coordinates.
    if (pNewParent != nullptr)
        pNewParent->ScreenToClient(rect);
    // Placed while hidden and shown afterwards by ShowControlBar, so the pane doesn't appear at
    // its old tab position first.
    pLast->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    pLast->ShowControlBar(TRUE, FALSE, FALSE);
    pTabbedBar->ShowWindow(SW_HIDE);
    if (pNewParent != nullptr) {
        pNewParent->Invalidate();
        pNewParent->UpdateWindow();
    }
    // Only hidden here: this method still runs inside a child of the bar, so the destruction is
    // left to DetachTab or the frame.
    return pTabbedBar->GetSafeHwnd();
}

// ---- renaming

BOOL CZaraBaseTabWnd::StartRenameTab(int iTab)
{
    // An empty rectangle means that the tab isn't laid out, so there is no place for an editor.
    if (!m_bIsInPlaceEdit || iTab < 0 || iTab >= m_iTabsNum || m_arTabs[iTab]->m_rect.IsRectEmpty())
        return FALSE;
    CRect rectEdit = m_arTabs[iTab]->m_rect;
    CalcRectEdit(rectEdit);
    if (rectEdit.IsRectEmpty())
        return FALSE;
    CEdit* pEdit = zara::NewDockingEdit();
    if (!pEdit->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, rectEdit, this, 1)) {
        // The pointer is stored in m_pInPlaceEdit only after a successful Create, so a failed
        // start leaves no rename running.
        delete pEdit;
        return FALSE;
    }
    if (zara::DockingControls().pfnUseLook != nullptr)
        zara::DockingControls().pfnUseLook(pEdit);
    m_pInPlaceEdit = pEdit;
    pEdit->SetWindowText(m_arTabs[iTab]->m_strText);
    pEdit->SendMessage(WM_SETFONT, (WPARAM)GetTabFont()->GetSafeHandle(), TRUE);
    pEdit->SetSel(0, -1);
    pEdit->SetFocus();
    m_iEditedTab = iTab;
    // With the capture here, clicks outside the editor also reach this window, where
    // PreTranslateMessage takes them as the end of the rename.
    SetCapture();
    return TRUE;
}

void CZaraBaseTabWnd::CloseRenameEditor()
{
    if (m_pInPlaceEdit == nullptr)
        return;
    CWnd* pEdit = m_pInPlaceEdit;
    // Cleared before the window is destroyed: messages sent during the destruction may come back
    // here, and they must find no editor instead of deleting it twice.
    m_pInPlaceEdit = nullptr;
    if (pEdit->GetSafeHwnd() != nullptr)
        pEdit->DestroyWindow();
    delete pEdit;
    m_iEditedTab = -1;
    ReleaseCapture();
}

BOOL CZaraBaseTabWnd::RenameTab()
{
    if (m_pInPlaceEdit == nullptr)
        return FALSE;
    CString strName;
    m_pInPlaceEdit->GetWindowText(strName);
    // An empty name is refused before the hook is asked. No failure here closes the editor, so the
    // user can correct the text.
    if (strName.IsEmpty() || !OnRenameTab(m_iEditedTab, strName))
        return FALSE;
    // The parent's answer may close this window: then "not renamed", and
    // the callers ask the same check before they read anything of it.
    CZaraAliveCheck alive(this);
    // A non-zero answer from the parent is a veto. The text pointer belongs to the local string,
    // so it is valid only during the message.
    if (GetParent() != nullptr &&
        (GetParent()->SendMessage(ZARA_ON_RENAME_TAB, (WPARAM)m_iEditedTab, (LPARAM)(LPCTSTR)strName) != 0 ||
         alive.IsGone()))
        return FALSE;
    return SetTabLabel(m_iEditedTab, strName);
}

BOOL CZaraBaseTabWnd::PreTranslateMessage(MSG* pMsg)
{
    if (m_pInPlaceEdit == nullptr)
        return CZaraWnd::PreTranslateMessage(pMsg);
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= 0x0109) {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
            CZaraAliveCheck alive(this);
            // The name is applied before the editor closes, since RenameTab reads the text and
            // m_iEditedTab from the running rename. On a refusal the editor stays open.
            if (!RenameTab()) {
                if (alive.IsAlive())
                    s_pfnMessageBeep((UINT)-1);
                return TRUE;
            }
            CloseRenameEditor();
            return TRUE;
        }
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
            CloseRenameEditor();
            return TRUE;
        }
        // Other keys go to the editor by normal dispatch. The base class isn't asked, so its key
        // translation can't take them while a name is typed.
        return FALSE;
    }
    if (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= 0x020E) {
        CRect rectEdit;
        m_pInPlaceEdit->GetClientRect(rectEdit);
        // Brings the editor's rectangle into this window's client coordinates, the ones the cursor
        // is converted to below.
        m_pInPlaceEdit->MapWindowPoints(this, rectEdit);
        CPoint pt = zara::GetDockingCursorPos();
        ScreenToClient(&pt);
        if (rectEdit.PtInRect(pt)) {
            // The capture draws the mouse messages to this window, so those over the editor are
            // passed on by hand; without this the text couldn't be selected with the mouse.
            m_pInPlaceEdit->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
        // A click or wheel turn outside the editor confirms the name like Enter does, while plain
        // moves are swallowed. The result is TRUE either way, so the click doesn't also activate a
        // tab.
        if (pMsg->message != WM_MOUSEMOVE) {
            CZaraAliveCheck alive(this);
            if (RenameTab())
                CloseRenameEditor();
            else if (alive.IsAlive())
                s_pfnMessageBeep((UINT)-1);
        }
        return TRUE;
    }
    return FALSE;
}

// ---- multi-selection

BOOL CZaraBaseTabWnd::CanMultiSelect() const
{
    // Coloured tabs, automatic or set one by one, rule out multi-selection, and one of three
    // styles is required.
    return !m_bIsAutoColor && !IsColored() && (Is3DStyle() || IsFlatTab() || IsButtonStyle());
}

void CZaraBaseTabWnd::EnableMultipleSelection(BOOL bEnable)
{
    m_bIsMultipleSelection = bEnable;
    if (!bEnable)
        ClearSelection();
}

int CZaraBaseTabWnd::ClearSelection()
{
    if (m_bSelectionChanging)
        return 0;
    int nCleared = 0;
    for (int i = 0; i < m_iTabsNum; ++i) {
        if (m_arTabs[i]->m_bSelected) {
            m_arTabs[i]->m_bSelected = FALSE;
            ++nCleared;
        }
    }
    // Skipping the redraw for an unchanged strip matters because this also runs at the end of
    // every drag.
    if (nCleared > 0)
        RedrawNow();
    return nCleared;
}

int CZaraBaseTabWnd::GetSelectedTabs(CList<int, int>& lstTabs)
{
    lstTabs.RemoveAll();
    if (CanMultiSelect()) {
        for (int i = 0; i < m_iTabsNum; ++i)
            if (m_arTabs[i]->m_bSelected || i == m_iActiveTab)
                lstTabs.AddTail(i);
        // With tab 2 active and no flags set the list {2} is emptied and the count is 0; with tab
        // 0 flagged as well it is {0, 2} and the count is 2.
        if (lstTabs.GetCount() == 1 && lstTabs.GetHead() == m_iActiveTab)
            lstTabs.RemoveAll();
    }
    return (int)lstTabs.GetCount();
}

int CZaraBaseTabWnd::GetSelectedTabsNum()
{
    CList<int, int> lst;
    return GetSelectedTabs(lst);
}

BOOL CZaraBaseTabWnd::IsTabSelected(int iTab) const
{
    if (!m_bIsMultipleSelection || !CanMultiSelect() || iTab < 0 || iTab >= m_iTabsNum)
        return FALSE;
    // The active tab belongs to a selection even without its own flag: with tab 1 active and tab 3
    // flagged, asking for 1 gives TRUE. If no other tab is flagged, its own flag decides.
    if (iTab == m_iActiveTab) {
        int nSelected = 0;
        for (int i = 0; i < m_iTabsNum; ++i)
            if (m_arTabs[i]->m_bSelected || i == m_iActiveTab)
                ++nSelected;
        if (nSelected > 1)
            return TRUE;
    }
    return m_arTabs[iTab]->m_bSelected;
}

BOOL CZaraBaseTabWnd::SelectTabsRange(int iTab)
{
    if (!m_bIsMultipleSelection || !CanMultiSelect() || iTab < 0 || iTab >= m_iTabsNum)
        return FALSE;
    CList<int, int> lst;
    GetSelectedTabs(lst);
    if (lst.IsEmpty() && iTab == m_iActiveTab)
        return FALSE;
    int iFrom = iTab, iTo = iTab;
    if (iTab != m_iActiveTab) {
        // With no selection yet, the range starts from the active tab.
        if (lst.IsEmpty() && m_iActiveTab >= 0)
            lst.AddTail(m_iActiveTab);
        if (!lst.IsEmpty()) {
            // The range grows from the near or far end of the old selection. From {1, 3}, tab 5
            // gives 1 to 5 and tab 0 gives 0 to 3. The active tab with others selected shrinks the
            // range to itself.
            if (lst.GetHead() < iTab) {
                iFrom = lst.GetHead();
            } else {
                iTo = lst.GetTail();
            }
        }
    }
    for (int i = 0; i < m_iTabsNum; ++i)
        m_arTabs[i]->m_bSelected = i >= iFrom && i <= iTo;
    RedrawNow();
    return TRUE;
}

BOOL CZaraBaseTabWnd::ToggleTabSelection(int iTab, BOOL bRedraw)
{
    if (!m_bIsMultipleSelection || !CanMultiSelect() || iTab < 0 || iTab >= m_iTabsNum)
        return FALSE;
    CZaraTabInfo* pTab = m_arTabs[iTab];
    // The old value is restored instead of FALSE, so a caller that had already set the flag keeps
    // its protection.
    const BOOL bWasChanging = m_bSelectionChanging;
    m_bSelectionChanging = TRUE;
    // The owners hear of a new active tab and may close this window: FALSE
    // then, and the caller checks the window itself.
    CZaraAliveCheck alive(this);
    if (!pTab->m_bSelected && iTab != m_iActiveTab) {
        // The tab that stops being active is flagged, or it would drop out of the selection. With
        // tab 0 active, toggling tab 2 makes 2 active and leaves {0, 2} selected.
        if (m_iActiveTab >= 0)
            m_arTabs[m_iActiveTab]->m_bSelected = TRUE;
        SetActiveTab(iTab);
    } else if (pTab->m_bSelected && iTab == m_iActiveTab) {
        // Deselecting the active tab hands activation to the first other flagged tab. If there is
        // none, it stays active and just loses its flag.
        for (int i = 0; i < m_iTabsNum; ++i) {
            if (i != iTab && m_arTabs[i]->m_bSelected) {
                SetActiveTab(i);
                break;
            }
        }
    }
    if (alive.IsGone())
        return FALSE;
    m_bSelectionChanging = bWasChanging;
    // Reached only if the window survived, because pTab belongs to its collection.
    pTab->m_bSelected = !pTab->m_bSelected;
    if (bRedraw)
        RedrawNow();
    return pTab->m_bSelected;
}

// ---- tooltips

void CZaraBaseTabWnd::EnableCustomToolTips(BOOL bEnable)
{
    if (m_bCustomToolTips == bEnable)
        return;
    m_bCustomToolTips = bEnable;
    // The mode is remembered even when no tooltip window exists yet.
    if (m_pToolTip->GetSafeHwnd() == nullptr)
        return;
    for (int i = 0; i < m_iTabsNum; ++i) {
        CZaraTabInfo* pTab = m_arTabs[i];
        if (!bEnable)
            m_pToolTip->UpdateTipText(pTab->m_strText, this, pTab->m_uiID);
        else
            ReaddToolWithCallback(m_pToolTip, pTab->m_uiID);
    }
    RecalcLayout();
}

BOOL CZaraBaseTabWnd::OnNeedTipText(UINT /*id*/, NMHDR* pNMH, LRESULT* /*pResult*/)
{
    // The record outlives this handler, which matters because the tooltip reads lpszText after the
    // return; a local string would be gone by then.
    CZaraTabToolTipInfo& info = GetToolTipInfo();
    TOOLTIPTEXTW* pTTT = reinterpret_cast<TOOLTIPTEXTW*>(pNMH);
    if (m_pToolTipClose->GetSafeHwnd() != nullptr && pNMH->hwndFrom == m_pToolTipClose->GetSafeHwnd()) {
        info.m_strText.LoadString(IDS_ZARA_CLOSE);
        pTTT->lpszText = const_cast<LPWSTR>(info.m_strText.GetString());
        return TRUE;
    }
    if (m_pToolTip->GetSafeHwnd() == nullptr || pNMH->hwndFrom != m_pToolTip->GetSafeHwnd())
        return FALSE;
    info.m_pTabWnd = this;
    CPoint pt = zara::GetDockingCursorPos();
    ScreenToClient(&pt);
    // The close button has its own tooltip, so the tab's tip stays silent over it.
    if (m_iHighlighted >= 0 && m_iHighlighted < m_iTabsNum && m_arTabs[m_iHighlighted]->m_rectClose.PtInRect(pt))
        return FALSE;
    info.m_nTabIndex = GetTabFromPoint(pt);
    if (info.m_nTabIndex < 0)
        return FALSE;
    // Drops the text of the previous request, so that owners who don't answer produce no tip
    // rather than an old one.
    info.m_strText.Empty();
    // The owners answer by filling m_strText. FALSE as the last argument means that a non-zero
    // reply from the parent doesn't end the sending.
    SendToOwners(ZARA_ON_GET_TAB_TOOLTIP, 0, (LPARAM)&info, FALSE);
    if (info.m_strText.IsEmpty())
        return FALSE;
    pTTT->lpszText = const_cast<LPWSTR>(info.m_strText.GetString());
    return TRUE;
}
