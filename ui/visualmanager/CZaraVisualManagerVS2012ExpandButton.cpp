// The Visual Studio 2012 look of the round expand/collapse button a button
// control draws (its command-link glyph): a flat circle with an up or down
// arrow, in the style of the look's check boxes.

#include "CZaraVisualManagerVS2012.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "MenuGlyphSet.h"

void CZaraVisualManagerVS2012::OnDrawCommandLinkImage(CDC* pDC, CRect rect, BOOL bAlternate, BOOL bHighlighted,
                                                      BOOL bPressed, BOOL bEnabled)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManagerVS2010::OnDrawCommandLinkImage(pDC, rect, bAlternate, bHighlighted, bPressed, bEnabled);
        return;
    }
    COLORREF clrFill = g_globalData.m_clrBarFace;
    COLORREF clrOutline = g_globalData.m_clrBarDkShadow;
    if (!bEnabled) {
        clrOutline = g_globalData.m_clrBarShadow;
    } else if (bPressed) {
        clrFill = m_clrHighlightDn;
    } else if (bHighlighted) {
        clrFill = m_clrHighlight;
        clrOutline = GetTheme() == ThemeBlue ? m_clrMenuItemBorder : m_clrHighlightDn;
    } else if (!IsDarkTheme()) {
        clrFill = RGB(255, 255, 255);
    }
    CZaraDrawManager(*pDC).DrawEllipse(rect, clrFill, clrOutline);
    // The alternate (expanded) state points up: pressing collapses.
    MenuGlyphSet::Draw(pDC, bAlternate ? MenuGlyphSet::IdArrowUpLarge : MenuGlyphSet::IdArrowDownLarge, rect,
                       MenuGlyphSet::StateForColor(clrFill, TRUE));
}
