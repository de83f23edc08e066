// The Visual Studio 2012 look's base colours of a chart colour theme that
// follows it: text, face and shadow of the bars, with darker walls and a
// stronger interlace step in the dark theme.

#include "CZaraVisualManagerVS2012.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "DAROChartThemeColors.h"

void CZaraVisualManagerVS2012::GetChartThemeColors(DAROChartThemeColors& colors)
{
    CZaraVisualManagerVS2010::GetChartThemeColors(colors);
    if (!IsColorMode())
        return;

    const CZaraGlobalData& g = g_globalData;
    if (s_nTheme == ThemeDark) {
        colors.clrTitle = CZaraColor(CZaraDrawManager::DarkenColor(g.m_clrBarText, 0.4, FALSE), 1.0);
        colors.clrBackground = CZaraColor(g.m_clrBarFace, 1.0);
        colors.clrForeground = colors.clrTitle;
        colors.clrPlot = CZaraColor(CZaraDrawManager::DarkenColor(g.m_clrBarLight, 0.2, FALSE), 1.0);
        colors.clrWallA = CZaraColor(g.m_clrBarLight, 1.0);
        colors.clrWallB = CZaraColor(g.m_clrBarHilite, 1.0);
        colors.dblOpacityStep = 0.2;
        return;
    }
    // Light and blue: the walls keep what the chart gave them.
    colors.clrTitle = CZaraColor(g.m_clrBarText, 1.0);
    colors.clrBackground = CZaraColor(g.m_clrBarHilite, 1.0);
    colors.clrForeground = CZaraColor(g.m_clrBarDkShadow, 1.0);
    colors.clrPlot = colors.clrBackground;
    colors.dblOpacityStep = 0.08;
}
