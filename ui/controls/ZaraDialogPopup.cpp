/*
 * Passes two options to a popup, then sends WM_CLOSE to the active one and waits.
 */
#include "ZaraDialogPopup.h"

#include "CZaraPopupMenu.h"

void zara::controls::ReadyDialogPopup(CZaraPopupMenu* pPopup, int bResizable, int bRightAlign)
{
    pPopup->m_bIsResizable = bResizable;
    pPopup->SetRightAlign(bRightAlign);
    if (CZaraPopupMenu* pActive = CZaraPopupMenu::GetActive())
        pActive->SendMessage(WM_CLOSE);
}
