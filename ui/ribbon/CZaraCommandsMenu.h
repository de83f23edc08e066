#pragma once
// The popup that lists the commands a commands-search edit found. The edit
// tells it from the other ribbon popups by its class: focus leaving the
// edit closes it, and Enter over it is left to the list.

#include "CZaraRibbonPanelMenu.h"

class CZaraCommandsMenu : public CZaraRibbonPanelMenu {
    DECLARE_DYNAMIC(CZaraCommandsMenu)
public:
    // The found elements, shown as copies in a menu.
    CZaraCommandsMenu(CZaraRibbonBar* pRibbonBar, const CZaraRibbonPanelMenuBar::ElementArray& arElements);
    ~CZaraCommandsMenu() override;

    // The first commands menu of the chain of popups, from the active one
    // up through each popup that opened the next; null when none.
    static CZaraCommandsMenu* FindInActiveChain();
};
