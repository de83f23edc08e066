// The popup of the active chain that a ribbon mini toolbar is connected to.

#include "CZaraPopupMenu.h"

#include "ZaraToolbarRibbonTable.h"

CZaraPopupMenu* CZaraPopupMenu::GetActiveMenuWithFloaty()
{
    const auto pfnFloatyExists = zara::ToolbarRibbon().pfnFloatyExists;
    if (pfnFloatyExists == nullptr || !pfnFloatyExists())
        return nullptr;
    for (CZaraPopupMenu* pMenu = m_pActivePopupMenu; pMenu != nullptr; pMenu = pMenu->GetParentPopupMenu()) {
        if (CWnd::FromHandlePermanent(pMenu->GetSafeHwnd()) == pMenu && pMenu->m_hwndConnectedFloaty != nullptr)
            return pMenu;
    }
    return nullptr;
}
