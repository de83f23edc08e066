// The steps of the menu button, the item bar and the show-all item that
// open, find or close a popup menu window.

#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"
#include "CZaraMenuBar.h"
#include "CZaraPopupMenu.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraShowAllButton.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraVisualManager.h"
#include "ZaraToolbarRibbonTable.h"

// ---- the toolbar

BOOL CZaraToolBar::IsPopupMenuActive()
{
    return CZaraPopupMenu::GetActive() != nullptr;
}

// ---- the menu button

HWND CZaraToolbarMenuButton::GetPopupMenuHwnd() const
{
    return m_pPopupMenu != nullptr ? m_pPopupMenu->GetSafeHwnd() : nullptr;
}

CZaraPopupMenu* CZaraToolbarMenuButton::CreatePopupMenu()
{
    return new CZaraPopupMenu;
}

// Makes the popup object, works out a point and a drop direction from the kind of window that
// holds the button, then creates the popup's window. It returns FALSE while a popup is still held,
// so the old one must be let go first. m_pPopupMenu is set before Create, so code that runs during
// creation can already reach the popup through the button.
BOOL CZaraToolbarMenuButton::OpenPopupMenu(CWnd* pWnd)
{
    if (m_pPopupMenu != nullptr)
        return FALSE;
    if (pWnd == nullptr)
        pWnd = m_pWndParent;
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return FALSE;

    HMENU hMenu = CreateMenu();
    if (hMenu == nullptr && !IsEmptyMenuAllowed())
        return FALSE;

    CZaraPopupMenu* pPopup = CreatePopupMenu();
    if (pPopup == nullptr) {
        // No popup has taken the menu handle yet, so it is still this method's to destroy.
        if (hMenu != nullptr)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    m_pPopupMenu = pPopup;

    CZaraToolBar* pBar = DYNAMIC_DOWNCAST(CZaraToolBar, m_pWndParent);
    if (!m_bQuickCustomMode && pBar != nullptr && pBar->m_bMenuSizesIgnored)
        pPopup->GetMenuBar()->m_bMenuSizesIgnored = TRUE;
    // Items that the new popup's bar already holds win over the menu. The handle is nulled after
    // it is destroyed because it is passed to Create further down.
    if (hMenu != nullptr && pPopup->GetMenuBar()->GetCount() > 0) {
        ::DestroyMenu(hMenu);
        hMenu = nullptr;
    }

    CPoint pt;
    // The numbers match PopupDropDirection: 1 is DropBelowBar, 3 is DropRight and 4 is DropLeft.
    int nDirection;
    // A sub-menu opens beside the whole bar, not beside its item: x comes from the bar's window
    // rectangle and only y from the item, 2 above its top. For a bar from x 100 to 300 and a gap
    // of 1 the popup goes to 301, or to 99 when the bar is laid out right to left.
    if (pWnd->IsKindOf(RUNTIME_CLASS(CZaraPopupMenuBar))) {
        CRect rectBar;
        pWnd->GetWindowRect(rectBar);
        CPoint ptItem(0, m_rect.top - 2);
        pWnd->ClientToScreen(&ptItem);
        // The result is used as a number, the horizontal distance between bar and popup.
        const int nGap = CZaraVisualManager::GetInstance()->IsMenuItemTextAfterImage();
        if (pWnd->GetExStyle() & WS_EX_LAYOUTRTL) {
            pt = CPoint(rectBar.left - nGap, ptItem.y);
            nDirection = 4;
        } else {
            pt = CPoint(rectBar.right + nGap, ptItem.y);
            nDirection = 3;
        }
    } else {
        if (pWnd->IsKindOf(RUNTIME_CLASS(CZaraMenuBar)) && !IsHorizontal()) {
            pt = CPoint(m_rect.right, m_rect.top);
            nDirection = 3;
        } else {
            // These points are in client coordinates until the ClientToScreen below. The right and
            // bottom of a CRect lie one past the last pixel, so the -1 puts the popup on the
            // button's own edge: a bottom of 22 gives y 21.
            if (m_bShowAtRightSide)
                pt = CPoint(m_rect.right - 1, m_rect.top);
            else if (pPopup->IsRightAlign())
                pt = CPoint(m_rect.right - 1, m_rect.bottom - 1);
            else
                pt = CPoint(m_rect.left, m_rect.bottom - 1);
            nDirection = 1;
        }
        pWnd->ClientToScreen(&pt);
    }

    pPopup->m_pParentBtn = this;
    pPopup->m_nDropDirection = nDirection;
    // The frame asked to show the popup (an application's hook) may close
    // the bar, which takes this button with it: FALSE then, and nothing of
    // the button is read.
    CZaraAliveCheck barAlive(m_pWndParent);
    // A failed Create has disposed of the popup and the menu.
    if (!pPopup->Create(pWnd, pt.x, pt.y, hMenu, FALSE, FALSE)) {
        if (barAlive.IsGone())
            return FALSE;
        // A pointer left here would dangle, and the test at the top would refuse every later
        // attempt to open the menu.
        m_pPopupMenu = nullptr;
        return FALSE;
    }
    if (barAlive.IsGone())
        return FALSE;
    OnAfterCreatePopupMenu();

    // The pointer is tested again after the hook. The button's own message window comes first;
    // without one, a sub-menu takes over the window of the popup it opened from, so that commands
    // from both levels reach the same receiver.
    if (m_pPopupMenu != nullptr) {
        if (m_hwndMessage != nullptr) {
            m_pPopupMenu->SetMessageWnd(CWnd::FromHandle(m_hwndMessage));
        } else if (CZaraPopupMenu* pParentPopup = DYNAMIC_DOWNCAST(CZaraPopupMenu, pWnd->GetParent())) {
            if (pParentPopup->GetMessageWnd() != nullptr)
                m_pPopupMenu->SetMessageWnd(pParentPopup->GetMessageWnd());
        }
    }
    return TRUE;
}

// Closes the popup if the button holds one, otherwise opens it. With bDelay set on a popup bar
// outside customising, opening is left to the bar's delayed sub-menu, so TRUE does not mean that a
// popup is open now. FALSE means that OpenPopupMenu failed.
BOOL CZaraToolbarMenuButton::TogglePopup(CWnd* pWnd, BOOL bDelay)
{
    CZaraToolBar* pBar = DYNAMIC_DOWNCAST(CZaraToolBar, pWnd);
    if (m_pPopupMenu != nullptr) {
        CZaraPopupMenu* pPopup = m_pPopupMenu;
        // Cleared before the window is destroyed, so that code running meanwhile finds no open
        // popup in this button.
        m_pPopupMenu = nullptr;
        if (pPopup->GetSafeHwnd() != nullptr) {
            // Only this popup goes: the popup that holds the button stays.
            pPopup->m_bCloseParent = FALSE;
            pPopup->DestroyWindow();
        }
        if (pBar != nullptr && pBar->IsKindOf(RUNTIME_CLASS(CZaraMenuBar)))
            pBar->SetHot(-1);
    } else {
        CZaraPopupMenuBar* pPopupBar = DYNAMIC_DOWNCAST(CZaraPopupMenuBar, pWnd);
        if (pPopupBar != nullptr && bDelay && !CZaraToolBar::m_bCustomizeMode) {
            pPopupBar->SetDelayedSubMenu(this);
        } else {
            if (pBar != nullptr && pBar->IsKindOf(RUNTIME_CLASS(CZaraMenuBar))) {
                // Another menu dropped from the same menu bar is cancelled before this one opens.
                CZaraToolbarMenuButton* pDropped = pBar->GetDroppedDownMenu();
                if (pDropped != nullptr && pDropped != this)
                    pDropped->OnCancelMode();
            }
            // Leaves at once on failure: the bar and this button may be gone by then, so no member
            // may be read.
            if (!OpenPopupMenu(pWnd))
                return FALSE;
            if (pBar != nullptr && pBar->IsKindOf(RUNTIME_CLASS(CZaraMenuBar)))
                pBar->SetHotButton(this);
        }
    }
    if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr)
        RedrawWithMargin(FALSE, FALSE);
    return TRUE;
}

// Closes from the inside out: the items drop what they hold, the popup commits to its button, and
// then it closes. TRUE also covers the case of nothing to close; FALSE means that a command is
// under way and the popup stays open.
BOOL CZaraToolbarMenuButton::ClosePopup()
{
    CZaraPopupMenu* pPopup = m_pPopupMenu;
    if (pPopup == nullptr || pPopup->GetSafeHwnd() == nullptr)
        return TRUE;
    // A command chosen in the chain is still on its way: keep the chain.
    if (pPopup->GetMenuBar()->IsInCommand())
        return FALSE;
    CZaraPopupMenuBar* pBar = pPopup->GetMenuBar();
    // Every item, of whatever kind, drops what it holds open.
    for (int i = 0; i < pBar->GetCount(); ++i)
        if (CZaraToolbarButton* pItem = pBar->GetButton(i))
            pItem->OnCancelMode();
    pPopup->CommitToParentButton();
    // Must be cleared before CloseMenu, as in TogglePopup, so that the popup holding this button
    // stays.
    pPopup->m_bCloseParent = FALSE;
    pPopup->CloseMenu(FALSE);
    return TRUE;
}

// Unlike ClosePopup, this does not ask whether a command is under way. Sub-menus go first, and
// WM_CLOSE is sent rather than posted, so it has been handled when the call returns.
void CZaraToolbarMenuButton::ClosePopupForDrag() const
{
    CZaraPopupMenu* pPopup = m_pPopupMenu;
    if (pPopup == nullptr || pPopup->GetSafeHwnd() == nullptr)
        return;
    pPopup->CloseSubMenus();
    pPopup->SendMessage(WM_CLOSE);
}

void CZaraToolbarMenuButton::OnAfterAltDrop()
{
    if (m_pWndParent == nullptr || m_pWndParent->GetSafeHwnd() == nullptr)
        return;
    // A button dropped into a menu becomes part of the menu button that
    // opened it, up the chain of popups.
    CZaraPopupMenu* pOutermost = nullptr;
    // Climbs while the parents are popups and stops at the first other window. With the parents
    // popup, popup, frame, the second popup is the one that commits.
    for (CWnd* pWnd = m_pWndParent->GetParent(); pWnd != nullptr; pWnd = pWnd->GetParent()) {
        auto* pPopup = DYNAMIC_DOWNCAST(CZaraPopupMenu, pWnd);
        if (pPopup == nullptr)
            break;
        pOutermost = pPopup;
    }
    if (pOutermost != nullptr)
        pOutermost->CommitToParentButton();
    m_pWndParent->RedrawWindow();
}

// Cuts the link on both sides without closing the popup. The popup's back pointer is cleared only
// while it still names this button, so a link to another button is left alone.
void CZaraToolbarMenuButton::DetachPopup()
{
    if (m_pPopupMenu != nullptr && m_pPopupMenu->m_pParentBtn == this)
        m_pPopupMenu->m_pParentBtn = nullptr;
    m_pPopupMenu = nullptr;
}

// ---- the item bar

CZaraPopupMenu* CZaraPopupMenuBar::GetParentPopup() const
{
    return DYNAMIC_DOWNCAST(CZaraPopupMenu, GetParent());
}

// The opening button's text comes first, then the ribbon element's text, then the element's
// tooltip when that text is blank. An empty string means that no opener could be asked.
CString CZaraPopupMenuBar::GetOpenerText() const
{
    CZaraPopupMenu* pPopup = GetParentPopup();
    if (pPopup == nullptr)
        return CString();
    if (CZaraToolbarMenuButton* pParent = pPopup->GetParentButton())
        return pParent->GetDisplayText();
    CZaraBaseRibbonElement* pElement = pPopup->GetParentRibbonElement();
    const zara::ToolbarRibbonTable& ribbon = zara::ToolbarRibbon();
    // The table's function pointers are null until the ribbon registers, so each is tested before
    // its call.
    if (pElement == nullptr || ribbon.pfnElementText == nullptr)
        return CString();
    CString strText = ribbon.pfnElementText(pElement);
    // Trimming works on a copy, so the text returned keeps its own spaces.
    CString strTrimmed = strText;
    strTrimmed.Trim();
    if (strTrimmed.IsEmpty() && ribbon.pfnElementToolTip != nullptr)
        strText = ribbon.pfnElementToolTip(pElement);
    return strText;
}

// The bar one level up, or null when this popup was not opened from another popup.
CZaraPopupMenuBar* CZaraPopupMenuBar::GetParentMenuBar() const
{
    CZaraPopupMenu* pPopup = GetParentPopup();
    CZaraPopupMenu* pParentPopup = pPopup != nullptr ? pPopup->GetParentPopupMenu() : nullptr;
    return pParentPopup != nullptr ? pParentPopup->GetMenuBar() : nullptr;
}

// Climbs the chain until a popup's parent toolbar is not itself a popup bar: that is the bar from
// which the whole chain dropped.
CZaraToolBar* CZaraPopupMenuBar::FindOpeningToolbar() const
{
    for (CZaraPopupMenu* pPopup = GetParentPopup(); pPopup != nullptr; pPopup = pPopup->GetParentPopupMenu()) {
        CZaraToolBar* pBar = pPopup->GetParentToolBar();
        if (pBar != nullptr && !pBar->IsKindOf(RUNTIME_CLASS(CZaraPopupMenuBar)))
            return pBar;
    }
    return nullptr;
}

// Takes a screen point. The parent popups are tried from the nearest outwards and the opening
// toolbar last, so where bars overlap the nearer popup wins. This bar itself is not tested.
CZaraToolBar* CZaraPopupMenuBar::FindBarAtPoint(CPoint pt) const
{
    CZaraPopupMenu* pPopup = GetParentPopup();
    for (CZaraPopupMenu* p = pPopup != nullptr ? pPopup->GetParentPopupMenu() : nullptr; p != nullptr;
         p = p->GetParentPopupMenu()) {
        CZaraPopupMenuBar* pBar = p->GetMenuBar();
        CRect rect;
        pBar->GetClientRect(rect);
        pBar->ClientToScreen(rect);
        if (rect.PtInRect(pt))
            return pBar;
    }
    CZaraToolBar* pOpener = FindOpeningToolbar();
    if (pOpener != nullptr && pOpener->GetSafeHwnd() != nullptr) {
        CRect rect;
        pOpener->GetClientRect(rect);
        pOpener->ClientToScreen(rect);
        if (rect.PtInRect(pt))
            return pOpener;
    }
    return nullptr;
}

// Passes a message on to the parent bar under the point, which goes from this bar's client
// coordinates to the screen and then to the target's. FALSE means that no such bar lies there and
// nothing was sent.
BOOL CZaraPopupMenuBar::ForwardToBarAtPoint(UINT message, UINT nFlags, CPoint point)
{
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    CZaraToolBar* pBar = FindBarAtPoint(ptScreen);
    if (pBar == nullptr)
        return FALSE;
    pBar->ScreenToClient(&ptScreen);
    pBar->SendMessage(message, nFlags, MAKELPARAM(ptScreen.x, ptScreen.y));
    return TRUE;
}

void CZaraPopupMenuBar::CloseChain()
{
    // Only a popup's frame closes: a bar hosted elsewhere has no chain.
    CZaraPopupMenu* pPopup = DYNAMIC_DOWNCAST(CZaraPopupMenu, ::GetParentFrameWindow(this));
    // DestroyWindow works at once and takes child windows along, so a caller must not count on
    // this bar's window afterwards.
    if (pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr)
        pPopup->DestroyWindow();
}

void CZaraPopupMenuBar::NotifyPopupHot(int iHot)
{
    if (CZaraPopupMenu* pPopup = GetParentPopup())
        pPopup->OnChangeHot(iHot);
}

// TRUE says that the bar stands in a popup and the popup was told, not how the choice turned out.
BOOL CZaraPopupMenuBar::NotifyPopupChoice(UINT uiCmdId)
{
    CZaraPopupMenu* pPopup = GetParentPopup();
    if (pPopup == nullptr)
        return FALSE;
    pPopup->OnChooseItem(uiCmdId);
    return TRUE;
}

BOOL CZaraPopupMenuBar::PostToMessageWnd(UINT uiCmdId)
{
    CZaraPopupMenu* pPopup = GetParentPopup();
    if (pPopup == nullptr)
        return FALSE;
    if (pPopup->GetMessageWnd() != nullptr)
        return pPopup->PostCommand(uiCmdId);
    // Without a message window the command goes to the owner of the
    // chain's first popup, which outlives the chain: the popups close
    // before the command arrives.
    CZaraPopupMenu* pRoot = pPopup;
    while (CZaraPopupMenu* pParent = pRoot->GetParentPopupMenu())
        pRoot = pParent;
    HWND hOwner = ::GetWindow(pRoot->GetSafeHwnd(), GW_OWNER);
    if (hOwner == nullptr)
        return FALSE;
    // System commands need a message of their own: SC_CLOSE, 0xF060, lies in the range and goes as
    // WM_SYSCOMMAND, while 0xE100 goes as WM_COMMAND.
    const BOOL bSys = uiCmdId >= 0xF000 && uiCmdId < 0xF1F0;
    return ::PostMessage(hOwner, bSys ? WM_SYSCOMMAND : WM_COMMAND, uiCmdId, 0);
}

// Finishes a drag that moved a button by taking it off this bar; after a copying drag the button
// stays.
void CZaraPopupMenuBar::RemoveMovedDragButton()
{
    if (m_pDragButton == nullptr || m_bIsDragCopy)
        return;
    // The index is negative when the button is not on this bar; the drag pointer is forgotten
    // either way.
    const int iDragged = ButtonToIndex(m_pDragButton);
    if (iDragged >= 0)
        RemoveButton(iDragged);
    m_pDragButton = nullptr;
}

void CZaraPopupMenuBar::ReactivatePopup()
{
    CZaraPopupMenu* pPopup = GetParentPopup();
    if (pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr)
        CZaraPopupMenu::ActivatePopupMenu(pPopup->GetTopFrame(), pPopup);
}

void CZaraPopupMenuBar::KeepParentItemOpen()
{
    CZaraPopupMenu* pPopup = GetParentPopup();
    CZaraPopupMenuBar* pParentBar = GetParentMenuBar();
    if (pPopup == nullptr || pParentBar == nullptr)
        return;
    // The null test matters: a popup opened by something other than a menu button has no parent
    // button, and two nulls would compare as equal.
    if (pParentBar->m_pDelayedClosePopupMenuButton != nullptr &&
        pParentBar->m_pDelayedClosePopupMenuButton == pPopup->GetParentButton())
        pParentBar->RestoreDelayedSubMenu();
}

// WM_CLOSE is posted, not sent, so the popups close after the loop and the items do not change
// while they are being walked. Each popup commits first, while it is still whole.
void CZaraPopupMenuBar::CloseSubMenus()
{
    for (int i = 0; i < GetCount(); ++i) {
        CZaraToolbarMenuButton* pItem = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, GetButton(i));
        if (pItem == nullptr || pItem->m_pPopupMenu == nullptr || pItem->m_pPopupMenu->GetSafeHwnd() == nullptr)
            continue;
        pItem->m_pPopupMenu->CommitToParentButton();
        pItem->m_pPopupMenu->PostMessage(WM_CLOSE);
    }
}

// ---- the show-all item

BOOL CZaraShowAllButton::ShowAllCommands(CWnd* pBar)
{
    // A null bar, or one whose parent is not a popup, gives FALSE and nothing is shown.
    CZaraPopupMenu* pPopup = pBar != nullptr ? DYNAMIC_DOWNCAST(CZaraPopupMenu, pBar->GetParent()) : nullptr;
    if (pPopup == nullptr)
        return FALSE;
    pPopup->ShowAllCommands();
    return TRUE;
}
