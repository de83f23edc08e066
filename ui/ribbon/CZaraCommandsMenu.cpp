/*
 * Builds a ribbon popup from a given set of elements and finds an open one again by its runtime
 * class.
 */
#include "CZaraCommandsMenu.h"

IMPLEMENT_DYNAMIC(CZaraCommandsMenu, CZaraRibbonPanelMenu)

CZaraCommandsMenu::CZaraCommandsMenu(CZaraRibbonBar* pRibbonBar,
                                     const CZaraRibbonPanelMenuBar::ElementArray& arElements)
    : CZaraRibbonPanelMenu(pRibbonBar, arElements)
{
}

CZaraCommandsMenu::~CZaraCommandsMenu() = default;

CZaraCommandsMenu* CZaraCommandsMenu::FindInActiveChain()
{
    for (CZaraPopupMenu* pPopup = CZaraPopupMenu::GetActive(); pPopup != nullptr;
         pPopup = pPopup->GetParentPopupMenu()) {
        // IsKindOf also accepts derived classes and makes the static_cast below valid.
        if (pPopup->IsKindOf(RUNTIME_CLASS(CZaraCommandsMenu)))
            return static_cast<CZaraCommandsMenu*>(pPopup);
    }
    return nullptr;
}
