// The Office 2007 look's base colours of a chart colour theme that follows
// it: with a style loaded the chart sits on the bars' light colour and draws
// in the ribbon panel's text colour.

#include "CZaraVisualManager2007.h"

#include "CZaraGlobalData.h"
#include "DAROChartThemeColors.h"

void CZaraVisualManager2007::GetChartThemeColors(DAROChartThemeColors& colors)
{
    // With a style the other entries stay as the chart built them: the
    // inherited look is not asked.
    if (!IsStyleActive()) {
        CZaraVisualManager2003::GetChartThemeColors(colors);
        return;
    }
    colors.clrBackground = CZaraColor(g_globalData.m_clrBarLight, 1.0);
    colors.clrForeground = CZaraColor(m_clrRibbonPanelText, 1.0);
}
