/*
 * Sets the text, menu and arrow flags of a menu button from the kind of bar it lands on, and draws
 * it in a list with its command hidden.
 */
#include "ZaraPickerButtons.h"

#include "CZaraMenuBar.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraToolbarMenuButton.h"

void zara::pickers::AttachToBar(CZaraToolbarMenuButton& button, CWnd* pWndParent)
{
    // The qualified call runs the plain button's version, passing over overrides in the menu
    // button and its descendants.
    button.CZaraToolbarButton::AttachToParent(pWndParent);
    if (pWndParent != nullptr) {
        if (pWndParent->IsKindOf(RUNTIME_CLASS(CZaraMenuBar)))
            button.m_bText = TRUE;
        if (pWndParent->IsKindOf(RUNTIME_CLASS(CZaraPopupMenuBar))) {
            button.m_bMenuMode = TRUE;
            button.m_bText = TRUE;
        } else {
            button.m_bMenuMode = FALSE;
        }
    }
    button.m_bDrawDownArrow = TRUE;
    button.m_pWndParent = pWndParent;
}

int zara::pickers::DrawAsPlainListItem(CZaraToolbarMenuButton& button, CDC* pDC, CRect rect, BOOL bSelected)
{
    const UINT uiID = button.m_nID;
    // The id is zero only while the row is drawn and must be put back, since the button is found
    // by it afterwards.
    button.m_nID = 0;
    const int nResult = button.CZaraToolbarMenuButton::DrawAsListItem(pDC, rect, bSelected);
    button.m_nID = uiID;
    return nResult;
}
