// The default colour records of gauges, tiles, info boxes and charts.

#include "CZaraVisualManager.h"

#include "CZaraGlobalData.h"
#include "ZaraChartThemeColors.h"

void CZaraVisualManager::GetChartThemeColors(ZaraChartThemeColors& colors)
{
    colors.clrBackground = CZaraColor(g_globalData.m_clrWindow, 1.0);
    colors.clrForeground = CZaraColor(g_globalData.m_clrWindowText, 1.0);
}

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
