// The Visual Studio 2012 look of property lists drawn in the look's style:
// flat control faces, the soft accent behind the selected property, the
// dialog background behind the panes.

#include "CZaraVisualManagerVS2012.h"

#include "CZaraGlobalData.h"
#include "ZaraLookQueries.h"

namespace {

// The text on the soft accent: light on a dark shade, dark on a light one.
COLORREF TextOnAccent(COLORREF clrAccent, BOOL bEnabled)
{
    // One channel at 128 or below is enough to count as dark: RGB(0, 122, 204) gets light text,
    // while RGB(200, 220, 240) has all three above and gets dark text.
    const BOOL bDark = GetRValue(clrAccent) <= 128 || GetGValue(clrAccent) <= 128 || GetBValue(clrAccent) <= 128;
    if (bDark)
        return bEnabled ? RGB(241, 241, 241) : RGB(192, 192, 192);
    return bEnabled ? RGB(30, 30, 30) : RGB(82, 82, 82);
}

}  // namespace

BOOL CZaraVisualManagerVS2012::IsPropListInStyle(CZaraPropList* pList)
{
    // Two conditions in one place: the look is in its colour mode and the list takes the bar's
    // colours. Most of the overrides below go to the base class when either fails.
    return IsColorMode() && zara::look::IsPropListBarColors(pList);
}

COLORREF CZaraVisualManagerVS2012::OnFillPropListDescriptionArea(CDC* pDC, CZaraPropList* pList, const CRect& rect,
                                                                 COLORREF& clrBackground)
{
    // The blue theme keeps the base's description area, though the list counts as being in style.
    if (pDC == nullptr || !IsPropListInStyle(pList) || IsBlue())
        return CZaraVisualManagerVS2010::OnFillPropListDescriptionArea(pDC, pList, rect, clrBackground);
    pDC->FillRect(rect, &m_brControlFace);
    // Tells the caller which colour was just painted, so it has to stay in step with the brush
    // used for the fill.
    clrBackground = m_clrControlFace;
    return g_globalData.m_clrBarText;
}

void CZaraVisualManagerVS2012::OnFillPropListGroup(CDC* pDC, CZaraPropList* pList, const CRect& rect)
{
    // The test is written out here because a null list is accepted: in the colour mode it gets the
    // flat fill, and a list that is present must still take the bar's colours.
    if (pDC == nullptr || !IsColorMode() || (pList != nullptr && !zara::look::IsPropListBarColors(pList))) {
        CZaraVisualManagerVS2010::OnFillPropListGroup(pDC, pList, rect);
        return;
    }
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
}

COLORREF CZaraVisualManagerVS2012::OnFillPropListSelectedItem(CDC* pDC, CZaraPropList* pList, CZaraProp* pProp,
                                                              const CRect& rect, BOOL bFocused)
{
    if (pDC == nullptr || !IsPropListInStyle(pList))
        return CZaraVisualManagerVS2010::OnFillPropListSelectedItem(pDC, pList, pProp, rect, bFocused);
    const BOOL bEnabled = zara::look::IsPropEnabled(pProp);
    // The soft accent is for focused items outside the blue theme, and its text colour is worked
    // out from the accent's shade, since the accent can be light or dark.
    if (bFocused && !IsBlue()) {
        pDC->FillRect(rect, &m_brAccentSoft);
        return TextOnAccent(m_clrAccentSoft, bEnabled);
    }
    // Reached with the focus only in the blue theme, which uses the highlight brush and the
    // ordinary bar text.
    if (bFocused) {
        pDC->FillRect(rect, &m_brHighlight);
        return bEnabled ? g_globalData.m_clrBarText : m_clrTextDisabled;
    }
    // Without the focus the selection is a neutral bar shade in every theme, so it can be told
    // from a focused one.
    pDC->FillSolidRect(rect, IsDarkTheme() ? g_globalData.m_clrBarLight : g_globalData.m_clrBarShadow);
    return bEnabled ? g_globalData.m_clrBarText : g_globalData.m_clrBarDkShadow;
}

COLORREF CZaraVisualManagerVS2012::GetPropListGroupColor(CZaraPropList* pList)
{
    if (!IsPropListInStyle(pList))
        return CZaraVisualManagerVS2010::GetPropListGroupColor(pList);
    return m_clrDialogBack;
}

COLORREF CZaraVisualManagerVS2012::GetPropListGroupTextColor(CZaraPropList* pList)
{
    if (!IsPropListInStyle(pList))
        return CZaraVisualManagerVS2010::GetPropListGroupTextColor(pList);
    // The blue and light themes share one fixed dark grey; the dark theme needs the bar's own text
    // colour to stay readable.
    return IsDarkTheme() ? g_globalData.m_clrBarText : RGB(30, 30, 30);
}

COLORREF CZaraVisualManagerVS2012::GetPropListDisabledTextColor(CZaraPropList* pList)
{
    if (!IsPropListInStyle(pList))
        return CZaraVisualManagerVS2010::GetPropListDisabledTextColor(pList);
    return g_globalData.m_clrBarDkShadow;
}

COLORREF CZaraVisualManagerVS2012::GetPropListCommandTextColor(CZaraPropList* pList)
{
    if (!IsPropListInStyle(pList))
        return CZaraVisualManagerVS2010::GetPropListCommandTextColor(pList);
    return m_clrAccentStrong;
}

COLORREF CZaraVisualManagerVS2012::OnDrawPropListExpandBoxEx(CDC* pDC, CZaraPropList* pList, CRect rect,
                                                             BOOL bIsOpened)
{
    if (pDC == nullptr || !IsPropListInStyle(pList))
        return CZaraVisualManagerVS2010::OnDrawPropListExpandBoxEx(pDC, pList, rect, bIsOpened);
    // Both expand box overrides end in the same helper, so the two ways of drawing the box give
    // one background and one returned colour. bIsOpened makes no difference to it.
    return FillPropListPane(pDC, rect);
}

COLORREF CZaraVisualManagerVS2012::OnDrawPropListExpandBoxTheme(CDC* pDC, CZaraPropList* pList, CRect rect)
{
    if (pDC == nullptr || !IsPropListInStyle(pList))
        return CZaraVisualManagerVS2010::OnDrawPropListExpandBoxTheme(pDC, pList, rect);
    return FillPropListPane(pDC, rect);
}

// Has no null test of its own: the two callers check pDC before they come here. The return value
// is a border colour that goes with the fill and depends on the theme.
COLORREF CZaraVisualManagerVS2012::FillPropListPane(CDC* pDC, const CRect& rect)
{
    pDC->FillRect(rect, &m_brDialogBackground);
    return IsDarkTheme() ? m_clrEditBorder : m_clrMenuBorder;
}
