// The Visual Studio 2010 look of property lists drawn in the bar colours:
// the group area in the grid caption colour, buttons and expand boxes with
// the look's pale yellow highlights.

#include "CZaraVisualManagerVS2010.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "MenuGlyphSet.h"
#include "ZaraLookQueries.h"

void CZaraVisualManagerVS2010::OnFillPropListGroup(CDC* pDC, CZaraPropList* pList, const CRect& rect)
{
    // A null list still gets the look's own fill, as the bar colour test applies only when there
    // is a list to ask. The base serves while the toolbar brush has no handle.
    if (pDC == nullptr || !IsColorMode() || (pList != nullptr && !zara::look::IsPropListBarColors(pList)) ||
        m_brToolbarLight.GetSafeHandle() == nullptr) {
        CZaraVisualManagerVS2008::OnFillPropListGroup(pDC, pList, rect);
        return;
    }
    pDC->FillRect(rect, &m_brToolbarLight);
}

// Draws the button body for both the expand box and the button border, and returns the face colour
// so that the caller can choose a glyph or text that shows on it. rect is trimmed in place: (100,
// 0, 117, 17) comes back as (101, 0, 117, 16), and the glyph must use that result.
COLORREF CZaraVisualManagerVS2010::FillPropListButton(CDC* pDC, CRect& rect, BOOL bPressed, BOOL bHighlighted)
{
    rect.left++;
    rect.bottom--;
    // Pressed wins over highlighted when both are set, for the fill and for the returned colour
    // alike.
    if (bPressed || bHighlighted) {
        OnFillHighlightedArea(pDC, rect, bPressed ? &m_brHighlightDn : &m_brHighlight, nullptr);
        pDC->Draw3dRect(rect, g_globalData.m_clrBarDkShadow, g_globalData.m_clrBarDkShadow);
        return bPressed ? m_clrHighlightDn : m_clrHighlight;
    }
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    pDC->Draw3dRect(rect, g_globalData.m_clrBarShadow, g_globalData.m_clrBarShadow);
    return g_globalData.m_clrBarFace;
}

void CZaraVisualManagerVS2010::OnDrawPropListExpandBox(CDC* pDC, CRect rect, CZaraProp* /*pProp*/,
                                                       BOOL bControlBarColors, BOOL /*bValue*/, BOOL bEnabled,
                                                       BOOL bPressed, BOOL bHighlighted)
{
    if (pDC == nullptr)
        return;
    if (!IsColorMode() || !bControlBarColors) {
        // The five arguments select another overload, so this is no recursion. It receives the
        // disabled state, the reverse of bEnabled.
        OnDrawPropListExpandBox(pDC, rect, FALSE, !bEnabled, (COLORREF)-1);
        return;
    }
    if (!bEnabled) {
        // The same trim as in FillPropListButton, which is not called here, so the arrow stays in
        // place when the box is enabled or disabled.
        rect.left++;
        rect.bottom--;
        MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdArrowDown, rect, MenuGlyphSet::StateGray);
        return;
    }
    const COLORREF clrFace = FillPropListButton(pDC, rect, bPressed, bHighlighted);
    MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdArrowDown, rect, MenuGlyphSet::StateForColor(clrFace, TRUE));
}

COLORREF CZaraVisualManagerVS2010::OnDrawPropListButtonBorder(CDC* pDC, CRect rect, BOOL bControlBarColors,
                                                              BOOL bEnabled, BOOL bPressed, BOOL bHighlighted)
{
    if (pDC == nullptr || !IsColorMode() || !bControlBarColors)
        return CZaraVisualManagerVS2008::OnDrawPropListButtonBorder(pDC, rect, bControlBarColors, bEnabled, bPressed,
                                                                    bHighlighted);
    // A disabled button gets no face or frame, only the gray text colour.
    if (!bEnabled)
        return g_globalData.m_clrGrayedText;
    const COLORREF clrFace = FillPropListButton(pDC, rect, bPressed, bHighlighted);
    // White is returned only when the theme is not dark but the face is. In the other cases the
    // bar text colour is kept.
    return IsDarkTheme() || !CZaraDrawManager::IsDarkColor(clrFace) ? g_globalData.m_clrBarText : RGB(255, 255, 255);
}
