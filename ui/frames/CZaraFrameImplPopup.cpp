// Popup menus do not take the mouse capture: the frame looks at every
// mouse message before it is dispatched and is asked before a popup shows.

#include "CZaraAliveCheck.h"
#include "CZaraBaseControlBar.h"
#include "CZaraDockManager.h"
#include "CZaraFrameImpl.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMenuBar.h"
#include "CZaraPopupMenu.h"
#include "CZaraSmartDockingManager.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraWorkspace.h"
#include "ZaraFrameImplHelpers.h"

using namespace frame_impl;

namespace {

// WM_LBUTTONDOWN on a control that a toolbar button hosts goes to the
// toolbar, so that the control can be dragged in customise mode.
BOOL ForwardClickOnToolbarControl(CPoint pt, HWND hwnd)
{
    BOOL bFound = FALSE, bForwarded = FALSE;
    // The walk over the toolbars cannot be broken off, so bFound turns the remaining calls into
    // no-ops. The first bar with a button under the point ends the search, even if nothing is
    // forwarded.
    ForEachPermanentToolbar([&](CZaraToolBar* pToolBar) {
        if (bFound)
            return;
        // The point stays in screen coordinates for the next bar; each bar converts its own copy.
        CPoint ptClient = pt;
        pToolBar->ScreenToClient(&ptClient);
        const int nIndex = pToolBar->HitTest(ptClient);
        if (nIndex < 0)
            return;
        bFound = TRUE;
        CZaraToolbarButton* pButton = pToolBar->GetButton(nIndex);
        if (pButton != nullptr && pButton->GetHwnd() != nullptr && pButton->GetHwnd() == hwnd &&
            pButton->m_rect.PtInRect(ptClient)) {
            // SendMessage returns after the toolbar has handled the click, which by then carries
            // the toolbar's client coordinates and not those of the hosted control.
            pToolBar->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(ptClient.x, ptClient.y));
            bForwarded = TRUE;
        }
    });
    return bForwarded;
}

// The window of pPopup's torn-off copy when pt lies in it, else null.
HWND TearOffWndAt(const CZaraPopupMenu* pPopup, CPoint pt)
{
    const HWND hwnd = pPopup != nullptr ? pPopup->GetTearOffWnd() : nullptr;
    CRect rect;
    if (hwnd == nullptr || !::IsWindow(hwnd) || !::GetWindowRect(hwnd, rect) || !rect.PtInRect(pt))
        return nullptr;
    return hwnd;
}

// A click in the torn-off copy of a chain popup closes that popup; the copy
// becomes the active popup and takes the click.
BOOL ActivateTearOffAt(CZaraPopupMenu* pActive, CPoint pt)
{
    for (CZaraPopupMenu* p = pActive; p != nullptr; p = p->GetParentPopupMenu()) {
        const HWND hwnd = TearOffWndAt(p, pt);
        if (hwnd == nullptr)
            continue;
        // The permanent lookup gives null for a window without a lasting object, so no temporary
        // wrapper ever ends up as the active popup.
        auto* pTornOff = DYNAMIC_DOWNCAST(CZaraPopupMenu, CWnd::FromHandlePermanent(hwnd));
        // The link is cut before the close, so the closing popup no longer refers to the copy.
        // After WM_CLOSE p may be gone and is not read again.
        p->SetTearOffWnd(nullptr);
        p->SendMessage(WM_CLOSE);
        CZaraPopupMenu::m_pActivePopupMenu = pTornOff;
        return TRUE;
    }
    return FALSE;
}

// A drop-down list bound to a control that holds the focus lets a click
// outside it go on to a view.
BOOL LetsClickPass(CZaraPopupMenu* pPopup)
{
    return pPopup->GetMenuBar()->IsListMode() && pPopup->IsOwnerFocused();
}

UINT TrackSystemMenu(HMENU hMenu, int x, int y, HWND hwndOwner)
{
    // TPM_RETURNCMD makes the call return the chosen command, or 0 for none, rather than post it
    // to the owner. ProcessMouseClick sends the command itself.
    return static_cast<UINT>(::TrackPopupMenu(hMenu, TPM_RETURNCMD, x, y, 0, hwndOwner, nullptr));
}

}  // namespace

// The modal menu loop is reached through a pointer, so another function can be put in its place.
UINT (*CZaraFrameImpl::s_pfnTrackSystemMenu)(HMENU hMenu, int x, int y, HWND hwndOwner) = TrackSystemMenu;

// FALSE refuses the popup. Otherwise the popup becomes the active one, its rows are replaced if it
// is the control bar menu or a button list, and the focus moves to the docked bar that opened the
// chain.
BOOL CZaraFrameImpl::OnShowPopupMenu(CZaraPopupMenu* pMenuPopup, CFrameWnd* /*pWndFrame*/)
{
    // No popup while a pane is dragged over the smart-docking markers.
    if (m_pDockManager != nullptr) {
        CZaraSmartDockingManager* pSmartDocking = m_pDockManager->GetSmartDockingManagerPermanent();
        if (pSmartDocking != nullptr && pSmartDocking->IsActive())
            return FALSE;
    }

    // A popup that holds this entry is only a placeholder for the list of control bars: its rows
    // are dropped and the dock manager's menu is imported instead.
    if (pMenuPopup != nullptr && m_uiControlbarsMenuEntryID != 0 && m_pDockManager != nullptr &&
        pMenuPopup->GetMenuBar()->CommandToIndex(m_uiControlbarsMenuEntryID) >= 0) {
        if (CZaraToolBar::m_bCustomizeMode)
            return FALSE;
        pMenuPopup->RemoveAllItems();
        CMenu menu;
        menu.CreatePopupMenu();
        m_pDockManager->BuildControlBarsMenu(menu, m_bViewMenuShowsToolbarsOnly);
        // The import has to come before DestroyMenu, after which the menu handle is dead.
        pMenuPopup->GetMenuBar()->ImportFromMenu(menu.GetSafeHmenu(), TRUE);
        m_pDockManager->SetBarsMenuShown();
        menu.DestroyMenu();
    }

    CZaraPopupMenu::m_pActivePopupMenu = pMenuPopup;
    if (pMenuPopup != nullptr && IsButtonListMenu(pMenuPopup))
        BuildButtonListMenu(pMenuPopup);
    if (pMenuPopup == nullptr || CZaraToolBar::m_bCustomizeMode)
        return TRUE;

    // Keyboard navigation goes on from the bar that opened the chain.
    CZaraBaseControlBar* pOpener = nullptr;
    // Each pass overwrites pOpener, so the topmost popup with a parent button decides. For a
    // submenu of a toolbar's menu the first pass finds the menu's own bar and the second the
    // toolbar.
    for (CZaraPopupMenu* p = pMenuPopup; p != nullptr && p->GetParentButton() != nullptr;
         p = p->GetParentPopupMenu())
        pOpener = DYNAMIC_DOWNCAST(CZaraBaseControlBar, p->GetParentButton()->GetParentWnd());
    // A bar inside a popup, a floating bar and a bar that has the focus already are left alone.
    if (pOpener != nullptr && pOpener->GetSafeHwnd() != nullptr &&
        !pOpener->IsKindOf(RUNTIME_CLASS(CZaraPopupMenuBar)) && pOpener->IsDocked() &&
        ::GetFocus() != pOpener->GetSafeHwnd())
        pOpener->SetFocus();
    return TRUE;
}

// TRUE means the click is used up. The order is the overlay page, the menu bar, controls on
// toolbars, the open popup and last the caption's system menu; an earlier stage can end the matter
// for the later ones.
BOOL CZaraFrameImpl::ProcessMouseClick(UINT uiMsg, int x, int y, HWND hwnd)
{
    const CPoint pt(x, y);
    if (OverlayPageSwallowsClick(pt))
        return TRUE;
    const BOOL bCustomize = CZaraToolBar::m_bCustomizeMode;
    const BOOL bMenuBar = m_pMenuBar != nullptr && m_pMenuBar->GetSafeHwnd() != nullptr;
    const HWND hwndMenuBar = bMenuBar ? m_pMenuBar->GetSafeHwnd() : nullptr;

    if (bMenuBar && m_pMenuBar->IsAutoHide()) {
        // A press in a non-client area always hides the bar. Other clicks hide it only when no
        // menu is dropped down and they fall outside the bar.
        if (uiMsg == WM_NCLBUTTONDOWN ||
            (m_pMenuBar->GetDroppedDownMenu() == nullptr && hwnd != hwndMenuBar))
            m_pMenuBar->HideTemporarilyShown();
    }
    if (bMenuBar && hwnd != hwndMenuBar && ::GetFocus() == hwndMenuBar && !bCustomize &&
        m_pMenuBar->GetDroppedDownMenu() == nullptr)
        m_pMenuBar->CancelHighlight();

    // Holding Alt lets a hosted control be dragged outside customise mode too.
    if (uiMsg == WM_LBUTTONDOWN && (bCustomize || IsKeyDown(VK_MENU)) && ForwardClickOnToolbarControl(pt, hwnd))
        return TRUE;

    BOOL bResult = FALSE;
    // In customise mode the popup counts as absent, so the whole switch below is skipped.
    CZaraPopupMenu* pPopup = bCustomize ? nullptr : CZaraPopupMenu::GetActive();
    // A popup's close calls the frame's answer, which an application may
    // override, and it can close the frame and this object with it.
    const CZaraAliveCheck frameAlive(m_pFrame);
    if (pPopup != nullptr) {
        switch (pPopup->HitTest(pt)) {
        case zara::AreaOutside: {
            if (ActivateTearOffAt(pPopup, pt))
                return FALSE;
            CRect rectItem;
            CWnd* pHolder = pPopup->GetParentItemRect(rectItem);
            CZaraPopupMenuBar* pParentBar = DYNAMIC_DOWNCAST(CZaraPopupMenuBar, pHolder);
            if (pHolder != nullptr) {
                pHolder->ClientToScreen(&rectItem);
                // The click hit the item that opened this popup, so it is used up. A popup opened
                // from a bar is closed; a submenu opened from another popup's row stays open.
                if (rectItem.PtInRect(pt)) {
                    // The click would open the menu again.
                    if (pParentBar == nullptr)
                        pPopup->SendMessage(WM_CLOSE);
                    return TRUE;
                }
            }
            if (pParentBar != nullptr) {
                // A submenu still waiting for its delay is called off before the click is tried on
                // the parent popup.
                pParentBar->SetDelayedSubMenu(nullptr);
                if (CZaraPopupMenu* pParentPopup = pParentBar->GetParentPopup()) {
                    switch (pParentPopup->HitTest(pt)) {
                    case zara::AreaMenu:
                    case zara::AreaSideStrip:
                    case zara::AreaTearOffCaption:
                        return FALSE;  // the parent popup takes the click
                    case zara::AreaShadowRight:
                    case zara::AreaShadowBottom:
                        pParentPopup->SendMessage(WM_CLOSE);
                        if (frameAlive.IsAlive())
                            m_pFrame->SetFocus();
                        return TRUE;
                    default:
                        break;
                    }
                }
            }
            // The active popup is fetched afresh, and LetsClickPass is asked before WM_CLOSE,
            // because the popup may no longer exist afterwards.
            pPopup = CZaraPopupMenu::GetActive();
            const BOOL bPass = pPopup != nullptr && LetsClickPass(pPopup);
            if (pPopup != nullptr)
                pPopup->SendMessage(WM_CLOSE);
            if (frameAlive.IsGone())
                return TRUE;
            // A toolbar that still holds the focus gives it back to the frame once its popup has
            // closed.
            if (DYNAMIC_DOWNCAST(CZaraToolBar, CWnd::FromHandlePermanent(::GetFocus())) != nullptr)
                m_pFrame->SetFocus();
            // Looked up after the close, so the window found is the one that lay under the popup.
            // The click goes on only if the list allowed it and that window is a view; otherwise
            // it merely closed the popup.
            CWnd* pUnder = CWnd::FromHandlePermanent(::WindowFromPoint(pt));
            bResult = !(bPass && pUnder != nullptr && pUnder->IsKindOf(RUNTIME_CLASS(CView)));
            break;
        }
        case zara::AreaShadowRight:
        case zara::AreaShadowBottom:
            pPopup->SendMessage(WM_CLOSE);
            if (frameAlive.IsAlive())
                m_pFrame->SetFocus();
            return TRUE;
        default:
            break;
        }
    }

    if (uiMsg == WM_NCRBUTTONUP && hwnd == m_pFrame->GetSafeHwnd() && IsOwnerDrawCaption() &&
        (m_pFrame->GetStyle() & WS_SYSMENU) != 0) {
        const UINT nHit = OnNcHitTest(pt);
        CMenu* pSysMenu = m_pFrame->GetSystemMenu(FALSE);
        if (pSysMenu != nullptr && (nHit == HTCAPTION || nHit == HTSYSMENU || nHit == HTMINBUTTON ||
                                    nHit == HTMAXBUTTON || nHit == HTCLOSE)) {
            // Both entries are enabled first, since the system menu keeps the state of its last
            // use. A maximised frame then loses Maximize, a normal one loses Restore, and a
            // minimised one keeps both.
            pSysMenu->EnableMenuItem(SC_RESTORE, MF_BYCOMMAND | MF_ENABLED);
            pSysMenu->EnableMenuItem(SC_MAXIMIZE, MF_BYCOMMAND | MF_ENABLED);
            if (m_pFrame->IsZoomed())
                pSysMenu->EnableMenuItem(SC_MAXIMIZE, MF_BYCOMMAND | MF_GRAYED);
            else if (!m_pFrame->IsIconic())
                pSysMenu->EnableMenuItem(SC_RESTORE, MF_BYCOMMAND | MF_GRAYED);
            // A message handled in the menu's loop may close the frame, and
            // this object with it.
            const UINT nCmd = s_pfnTrackSystemMenu(pSysMenu->GetSafeHmenu(), x, y, m_pFrame->GetSafeHwnd());
            // Zero means the menu was dismissed without a choice. The frame is tested before
            // m_pFrame is read, as the menu's loop may have ended it.
            if (nCmd != 0 && frameAlive.IsAlive())
                m_pFrame->SendMessage(WM_SYSCOMMAND, nCmd);
            return TRUE;
        }
    }
    return bResult;
}

// TRUE swallows the move. It gets through in customise mode, without a popup, over the active
// torn-off menu, while a control in the popup has the focus, and over the popup or a bar that its
// menu bar finds at the point.
BOOL CZaraFrameImpl::ProcessMouseMove(int x, int y)
{
    CZaraPopupMenu* pPopup = CZaraPopupMenu::GetActive();
    if (CZaraToolBar::m_bCustomizeMode || pPopup == nullptr)
        return FALSE;
    const CPoint pt(x, y);
    if (TearOffWndAt(CZaraPopupMenu::GetActiveTearOffMenu(), pt) != nullptr || pPopup->IsControlFocused())
        return FALSE;
    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    if (rectPopup.PtInRect(pt) || pPopup->GetMenuBar()->FindBarAtPoint(pt) != nullptr)
        return FALSE;
    // Nothing under an open menu hot-tracks.
    return TRUE;
}

BOOL CZaraFrameImpl::ProcessMouseWheel(WPARAM wParam, LPARAM lParam)
{
    // An open popup takes every wheel message, even when it cannot scroll, so nothing behind the
    // menu scrolls.
    if (CZaraPopupMenu* pPopup = CZaraPopupMenu::GetActive()) {
        if (pPopup->IsScrollable())
            pPopup->SendMessage(WM_MOUSEWHEEL, wParam, lParam);
        return TRUE;
    }
    // A frame disabled by a modal dialog leaves the wheel to the normal dispatch.
    if (!m_pFrame->IsWindowEnabled())
        return FALSE;
    CZaraWorkspace* pWorkspace = GetWorkspace();
    // The window under the cursor is tried only if the workspace asks for it; if nothing there
    // takes the wheel, the backstage view is next.
    if (pWorkspace != nullptr && pWorkspace->m_bWheelUnderCursor && g_globalUtils.ProcessMouseWheel(wParam, lParam))
        return TRUE;
    if (CWnd* pBackstage = BackstageWindow(m_pBackstageView))
        return static_cast<BOOL>(pBackstage->SendMessage(WM_MOUSEWHEEL, wParam, lParam));
    return FALSE;
}
