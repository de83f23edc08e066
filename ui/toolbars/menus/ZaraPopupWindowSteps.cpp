// The steps of the menu button, the item bar and the show-all item that
// open, find or close a popup menu window. Until the popup window exists
// no popup opens: each step answers as if none were open.

#include "CZaraPopupMenuBar.h"
#include "CZaraShowAllButton.h"
#include "CZaraToolbarMenuButton.h"

// ---- the toolbar

BOOL CZaraToolBar::IsPopupMenuActive()
{
    return FALSE;
}

// ---- the menu button

HWND CZaraToolbarMenuButton::GetPopupMenuHwnd() const
{
    return nullptr;
}

BOOL CZaraToolbarMenuButton::OpenPopupMenu(CWnd* /*pWnd*/)
{
    return FALSE;
}

CZaraPopupMenu* CZaraToolbarMenuButton::CreatePopupMenu()
{
    return nullptr;
}

BOOL CZaraToolbarMenuButton::TogglePopup(CWnd* pWnd, BOOL bDelay)
{
    CZaraPopupMenuBar* pBar = DYNAMIC_DOWNCAST(CZaraPopupMenuBar, pWnd);
    if (pBar != nullptr && bDelay && !CZaraToolBar::m_bCustomizeMode) {
        pBar->SetDelayedSubMenu(this);
        return TRUE;
    }
    return OpenPopupMenu(pWnd);
}

BOOL CZaraToolbarMenuButton::ClosePopup()
{
    return TRUE;
}

void CZaraToolbarMenuButton::ClosePopupForDrag() const
{
}

void CZaraToolbarMenuButton::OnAfterAltDrop()
{
}

void CZaraToolbarMenuButton::DetachPopup()
{
    m_pPopupMenu = nullptr;
}

// ---- the item bar

CZaraPopupMenu* CZaraPopupMenuBar::GetParentPopup() const
{
    return nullptr;
}

CZaraPopupMenuBar* CZaraPopupMenuBar::GetParentMenuBar() const
{
    return nullptr;
}

CZaraToolBar* CZaraPopupMenuBar::FindOpeningToolbar() const
{
    return nullptr;
}

CZaraToolBar* CZaraPopupMenuBar::FindBarAtPoint(CPoint /*pt*/) const
{
    return nullptr;
}

BOOL CZaraPopupMenuBar::ForwardToBarAtPoint(UINT /*message*/, UINT /*nFlags*/, CPoint /*point*/)
{
    return FALSE;
}

void CZaraPopupMenuBar::CloseChain()
{
}

void CZaraPopupMenuBar::NotifyPopupHot(int /*iHot*/)
{
}

BOOL CZaraPopupMenuBar::NotifyPopupChoice(UINT /*uiCmdId*/)
{
    return FALSE;
}

BOOL CZaraPopupMenuBar::PostToMessageWnd(UINT /*uiCmdId*/)
{
    return FALSE;
}

void CZaraPopupMenuBar::ReactivatePopup()
{
}

void CZaraPopupMenuBar::KeepParentItemOpen()
{
}

void CZaraPopupMenuBar::CloseSubMenus()
{
}

// ---- the show-all item

BOOL CZaraShowAllButton::ShowAllCommands(CWnd* /*pBar*/)
{
    return FALSE;
}
