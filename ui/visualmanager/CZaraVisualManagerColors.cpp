// The default colour records of gauges, tiles, info boxes and charts.

#include "CZaraVisualManager.h"

void CZaraVisualManager::GetChartThemeColors(ZaraChartThemeColors& /*colors*/) {}

void CZaraVisualManager::GetGaugeColors(ZaraGaugeColors& /*colors*/) {}

void CZaraVisualManager::GetLinearGaugeColors(ZaraLinearGaugeColors& /*colors*/) {}

void CZaraVisualManager::GetKnobColors(ZaraKnobColors& /*colors*/) {}

void CZaraVisualManager::GetWinUITilesColors(ZaraWinUITilesColors& /*colors*/) {}

void CZaraVisualManager::GetInfoBoxColors(CWnd* /*pInfoBox*/, COLORREF& /*clrBackground*/,
                                          COLORREF& /*clrText*/, COLORREF& /*clrBorder*/,
                                          COLORREF& /*clrLink*/)
{
}

BOOL CZaraVisualManager::OnDrawInfoBoxCloseButton(CDC* /*pDC*/, CWnd* /*pInfoBox*/, CRect /*rect*/,
                                                  BOOL /*bIsHighlighted*/, BOOL /*bIsPressed*/)
{
    return FALSE;
}
