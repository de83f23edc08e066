// The base look's answers for the ribbon caption's title and the
// application menu's command buttons, which the styled looks replace.

#include "CZaraVisualManager.h"

#include "ZaraLookRibbonTable.h"

BOOL CZaraVisualManager::IsRibbonCaptionTextCentered(CZaraRibbonBar* /*pBar*/) { return TRUE; }

COLORREF CZaraVisualManager::OnFillRibbonMainCommandButton(CDC* pDC, CZaraRibbonButton* pButton)
{
    return OnFillRibbonButton(pDC, zara::look::RibbonElement(pButton, zara::RibbonKindButton));
}

void CZaraVisualManager::OnDrawRibbonMainCommandButtonBorder(CDC* pDC, CZaraRibbonButton* pButton)
{
    OnDrawRibbonButtonBorder(pDC, zara::look::RibbonElement(pButton, zara::RibbonKindButton));
}
