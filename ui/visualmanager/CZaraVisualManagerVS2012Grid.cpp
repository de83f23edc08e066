// The Visual Studio 2012 look of the grid and the report control: flat
// headers with one-pixel separators, a flat group-by box, accent-coloured
// selection and the theme's row colours.

#include "CZaraVisualManagerVS2012.h"

#include "../grid/ZaraGridColorData.h"
#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraWnd.h"
#include "MenuGlyphSet.h"
#include "ZaraColorMath.h"
#include "ZaraLookGanttBreadcrumb.h"
#include "ZaraLookQueries.h"

namespace look_vs2012_grid {

// The pointer is tested before the query, so a null grid counts as one without the theme's
// colours. The header fills below then leave the painting to the base manager.
BOOL IsThemeColors(CZaraGridCtrl* pCtrl)
{
    return pCtrl != nullptr && zara::look::Ask(zara::LookGrid().pfnIsGridVisualManagerColors, FALSE, pCtrl);
}

// A grid not made yet, or one switched to the look's style, takes the
// look's filter-bar colours; a plain grid window keeps the 2003 shades.
BOOL IsFilterBarOwnerStyled(CZaraGridCtrl* pCtrl)
{
    // There are three outcomes. A null grid or one without a window handle gives TRUE, a window
    // that is not a CZaraWnd gives FALSE, and a CZaraWnd answers with its own style setting.
    CWnd* pWnd = pCtrl != nullptr ? zara::look::GridWnd(pCtrl) : nullptr;
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return TRUE;
    // DYNAMIC_DOWNCAST gives null for a window of another class, so the null test has to stay in
    // front of the style call.
    const CZaraWnd* pZaraWnd = DYNAMIC_DOWNCAST(CZaraWnd, pWnd);
    return pZaraWnd != nullptr && pZaraWnd->IsVisualManagerStyle();
}

// White on a soft accent with a byte of 128 or less, black on a lighter one:
// the rule of the look's other text on that colour.
COLORREF TextOnSoftAccent(COLORREF clrSoft)
{
    // One dark channel is enough for white text: RGB(200, 200, 100) gets white because its blue is
    // 100. Black needs all three channels at 129 or more.
    const BOOL bDark = GetRValue(clrSoft) <= 128 || GetGValue(clrSoft) <= 128 || GetBValue(clrSoft) <= 128;
    return bDark ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

// LineTo leaves out its end point: a line from x 0 to x 10 colours pixels 0 to 9. Callers can
// therefore pass rect.right or rect.bottom as the end and stay inside the rectangle.
void Line(CDC* pDC, int x1, int y1, int x2, int y2)
{
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

}  // namespace look_vs2012_grid

BOOL CZaraVisualManagerVS2012::OnSetGridColorTheme(CZaraGridCtrl* pCtrl, ZaraGridColorData& theme)
{
    // The base runs in every mode, so each field not assigned below keeps the value it gave. Its
    // return value counts only outside colour mode; otherwise the method answers TRUE.
    const BOOL bResult = CZaraVisualManagerVS2010::OnSetGridColorTheme(pCtrl, theme);
    if (!IsColorMode())
        return bResult;
    const CZaraGlobalData& g = g_globalData;
    const COLORREF clrSelText = look_vs2012_grid::TextOnSoftAccent(m_clrAccentSoft);
    // A grid with property list colours takes its background from GetPropertyListColor, and its
    // even rows use that same colour. Other grids use the light bar colour behind the rows and a
    // blend of face and highlight for the even rows.
    const BOOL bPropertyList = zara::look::Ask(zara::LookGrid().pfnIsGridPropertyListColors, FALSE, pCtrl);
    const COLORREF clrBack = bPropertyList ? GetPropertyListColor(nullptr) : g.m_clrBarLight;

    theme.m_clrBackground = clrBack;
    theme.m_clrText = g.m_clrBarText;
    theme.m_clrVertLine = theme.m_clrHorzLine = g.m_clrBarShadow;

    const COLORREF clrEven =
        bPropertyList ? clrBack : CZaraDrawManager::BlendColorsHls(g.m_clrBarFace, g.m_clrBarHilite, 1.0, 1, 1);
    theme.m_EvenColors.m_clrBackground = clrEven;
    // The value -1 becomes 0xFFFFFFFF, which RGB() cannot produce because it leaves the top byte
    // zero. It therefore cannot be confused with a real colour.
    theme.m_EvenColors.m_clrGradient = (COLORREF)-1;
    theme.m_EvenColors.m_clrText = g.m_clrBarText;
    // The odd rows of a property list are the even colour shifted, lighter by 0.2 in a dark theme
    // and darker by 0.05 otherwise. In other grids only ThemeLight derives them from the even
    // colour. The remaining themes use the light bar colour, which is also clrBack there, so odd
    // rows match the grid's background.
    if (bPropertyList)
        theme.m_OddColors.m_clrBackground = IsDarkTheme() ? CZaraDrawManager::LightenColor(clrEven, 0.2, FALSE)
                                                          : CZaraDrawManager::DarkenColor(clrEven, 0.05, FALSE);
    else
        theme.m_OddColors.m_clrBackground =
            s_nTheme == ThemeLight ? CZaraDrawManager::DarkenColor(clrEven, 0.01, FALSE) : g.m_clrBarLight;
    theme.m_OddColors.m_clrGradient = (COLORREF)-1;
    theme.m_OddColors.m_clrText = g.m_clrBarText;

    // The blue theme skips this block and keeps the selection and header colours that the base
    // call put in. The two selection pairs use clrSelText because it was chosen for
    // m_clrAccentSoft; a new background here needs a new text colour too.
    if (!IsBlue()) {
        theme.m_SelColors.m_clrBackground = m_clrAccentSoft;
        theme.m_SelColors.m_clrGradient = (COLORREF)-1;
        theme.m_SelColors.m_clrText = clrSelText;
        theme.m_HeaderColors.m_clrBorder = g.m_clrBarShadow;
        theme.m_HeaderColors.m_clrGradient = (COLORREF)-1;
        theme.m_HeaderColors.m_clrText = g.m_clrBarText;
        theme.m_HeaderSelColors.m_clrBackground = m_clrAccentSoft;
        theme.m_HeaderSelColors.m_clrBorder = g.m_clrBarShadow;
        theme.m_HeaderSelColors.m_clrGradient = (COLORREF)-1;
        theme.m_HeaderSelColors.m_clrText = clrSelText;
    }
    // This stands outside the block above, so it holds for the blue theme as well. For a grid with
    // the theme's colours, OnFillGridHeaderBackground paints the header with the bar face.
    theme.m_HeaderColors.m_clrBackground = (COLORREF)-1;

    theme.m_LeftOffsetColors.m_clrBackground = g.m_clrBarLight;
    theme.m_LeftOffsetColors.m_clrGradient = (COLORREF)-1;
    theme.m_LeftOffsetColors.m_clrBorder = g.m_clrBarShadow;
    theme.m_LeftOffsetColors.m_clrText = g.m_clrBarText;
    // Selected and unselected groups get the same four colours, so selecting a group does not
    // change them.
    for (ZaraGridColorData::ColorData* pGroup : {&theme.m_GroupColors, &theme.m_GroupSelColors}) {
        pGroup->m_clrBackground = g.m_clrBarFace;
        pGroup->m_clrGradient = (COLORREF)-1;
        pGroup->m_clrBorder = g.m_clrBarShadow;
        pGroup->m_clrText = g.m_clrBarText;
    }
    return TRUE;
}

COLORREF CZaraVisualManagerVS2012::OnFillGridGroupByBoxBackground(CDC* pDC, CRect rect)
{
    // The null test comes first because the flat drawing uses the device context directly. The
    // value returned after the fill is the bar text colour, to go with the bar face.
    if (pDC == nullptr || !IsColorMode())
        return CZaraVisualManager::OnFillGridGroupByBoxBackground(pDC, rect);
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    return g_globalData.m_clrBarText;
}

COLORREF CZaraVisualManagerVS2012::OnFillGridGroupByBoxTitleBackground(CDC* pDC, CRect rect)
{
    // Naming the root class makes this a direct call, not a virtual one, and it passes over
    // whatever the managers in between do for this method. The other methods here that only
    // forward work the same way.
    return CZaraVisualManager::OnFillGridGroupByBoxTitleBackground(pDC, rect);
}

COLORREF CZaraVisualManagerVS2012::GetGridGroupByBoxLineColor() const
{
    return IsColorMode() ? m_clrSeparator : g_globalData.m_clrBarText;
}

void CZaraVisualManagerVS2012::OnDrawGridGroupByBoxItemBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManager::OnDrawGridGroupByBoxItemBorder(pCtrl, pDC, rect);
        return;
    }
    // The fill covers the whole rectangle, edges included, so the frame has to be drawn after it.
    // One colour for both pairs of sides makes the frame flat.
    pDC->FillRect(rect, &m_brMenuBackground);
    pDC->Draw3dRect(rect, m_clrSeparator, m_clrSeparator);
}

COLORREF CZaraVisualManagerVS2012::GetGridLeftOffsetColor(CZaraGridCtrl* pCtrl)
{
    // Colour mode alone is not enough here: a grid that does not use the bar colours gets the base
    // colour even then.
    if (!IsColorMode() || !zara::look::IsGridBarColors(pCtrl))
        return CZaraVisualManager::GetGridLeftOffsetColor(pCtrl);
    return IsDarkTheme() ? g_globalData.m_clrBarDkShadow : m_clrHighlight;
}

COLORREF CZaraVisualManagerVS2012::GetGridVertLineColor(CZaraGridCtrl* pCtrl)
{
    return IsColorMode() ? g_globalData.m_clrBarShadow : CZaraVisualManager::GetGridVertLineColor(pCtrl);
}

// The base's 3D light colour in every mode, not the gradient look's menu highlight.
COLORREF CZaraVisualManagerVS2012::GetGridLightColor()
{
    return CZaraVisualManager::GetGridLightColor();
}

void CZaraVisualManagerVS2012::OnDrawGridDataBarBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManager::OnDrawGridDataBarBorder(pCtrl, pDC, rect);
        return;
    }
    const COLORREF clr = g_globalData.m_clrBarDkShadow;
    // Two frames, one inside the other, make a border two pixels thick. For a bar of 20 by 10 the
    // second frame is 18 by 8. The rectangle is passed by value, so the caller's copy does not
    // shrink.
    pDC->Draw3dRect(rect, clr, clr);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, clr, clr);
}

void CZaraVisualManagerVS2012::OnDrawGridItemColorBox(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManager::OnDrawGridItemColorBox(pCtrl, pDC, rect);
        return;
    }
    pDC->FillSolidRect(rect, IsDarkTheme() ? RGB(62, 109, 171) : RGB(183, 203, 228));
}

void CZaraVisualManagerVS2012::GetGridDataBarColors(CZaraGridCtrl* pCtrl, COLORREF& clr1, COLORREF& clr2,
                                                    COLORREF& clrBorder)
{
    // This call has to come first, since the lighter themes compute their colours from the values
    // it leaves in the three references. The dark theme replaces all three and uses none of them.
    CZaraVisualManager::GetGridDataBarColors(pCtrl, clr1, clr2, clrBorder);
    if (!IsColorMode())
        return;
    if (IsDarkTheme()) {
        clr1 = RGB(50, 0, 0);
        clr2 = RGB(174, 112, 0);
        clrBorder = RGB(0, 100, 0);
        return;
    }
    // The loop goes through pointers so that the caller's own variables change; each of the three
    // is lightened from its base value by 0.2.
    for (COLORREF* pClr : {&clr1, &clr2, &clrBorder})
        *pClr = CZaraDrawManager::LightenColor(*pClr, 0.2, FALSE);
}

void CZaraVisualManagerVS2012::OnDrawGridExpandButton(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bIsOpened)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManager::OnDrawGridExpandButton(pCtrl, pDC, rect, bIsOpened);
        return;
    }
    MenuGlyphSet::Draw(pDC, bIsOpened ? MenuGlyphSet::IdArrowUpLarge : MenuGlyphSet::IdArrowDownLarge, rect,
                       MenuGlyphSet::StateBlack);
}

BOOL CZaraVisualManagerVS2012::OnFillGridHeaderBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    // All three conditions must hold for the flat face. The row header and the select-all corner
    // use the same test, so the three areas switch between flat and base filling together.
    if (pDC == nullptr || !IsColorMode() || !look_vs2012_grid::IsThemeColors(pCtrl))
        return CZaraVisualManager::OnFillGridHeaderBackground(pCtrl, pDC, rect);
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    return TRUE;
}

BOOL CZaraVisualManagerVS2012::OnFillGridRowHeaderBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !IsColorMode() || !look_vs2012_grid::IsThemeColors(pCtrl))
        return CZaraVisualManager::OnFillGridRowHeaderBackground(pCtrl, pDC, rect);
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    return TRUE;
}

void CZaraVisualManagerVS2012::OnFillGridSelectAllAreaBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                                 BOOL bPressed)
{
    // The pressed state reaches only the base; the flat corner has the same face pressed or not.
    if (pDC == nullptr || !IsColorMode() || !look_vs2012_grid::IsThemeColors(pCtrl)) {
        CZaraVisualManager::OnFillGridSelectAllAreaBackground(pCtrl, pDC, rect, bPressed);
        return;
    }
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
}

BOOL CZaraVisualManagerVS2012::OnDrawGridSelectAllAreaBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                            BOOL bPressed)
{
    // Unlike the fill of this corner, the border does not ask whether the grid uses the theme's
    // colours. A grid with colours of its own can thus have the base fill inside this frame.
    if (pDC == nullptr || !IsColorMode())
        return CZaraVisualManager::OnDrawGridSelectAllAreaBorder(pCtrl, pDC, rect, bPressed);
    pDC->Draw3dRect(rect, g_globalData.m_clrBarDkShadow, g_globalData.m_clrBarDkShadow);
    return FALSE;
}

BOOL CZaraVisualManagerVS2012::OnDrawGridHeaderItemBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    if (pDC == nullptr || !IsColorMode())
        return CZaraVisualManager::OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
    if (bPressed) {
        CRect rectFill = rect;
        // The last pixel column is left out for the separator drawn below. With a rectangle from 0
        // to 100 the pressed fill covers x 0 to 98 and the separator stands at x 99.
        rectFill.right--;
        pDC->FillRect(rectFill, &m_brHighlightDn);
    }
    CPen* pOldPen = pDC->SelectObject(&m_penSeparator);
    const BOOL bFullHeight = (zara::look::Ask(zara::LookGrid().pfnGridHeaderFlags, (DWORD)0, pCtrl) & 0x100) != 0;
    // Without the 0x100 flag the separator is shortened by a fifth of the height at both ends. For
    // a header from y 0 to y 20, d is 4 and the line covers y 4 to 15. Below a height of 5 the
    // integer division gives 0, so the line has full height anyway.
    const int d = bFullHeight ? 0 : rect.Height() / 5;
    look_vs2012_grid::Line(pDC, rect.right - 1, rect.top + d, rect.right - 1, rect.bottom - d);
    CPen pen(PS_SOLID, 1, g_globalData.m_clrBarDkShadow);
    pDC->SelectObject(&pen);
    // The top and bottom lines come after the separator, so where a full-height separator meets
    // them the dark shadow colour wins.
    look_vs2012_grid::Line(pDC, rect.left, rect.top, rect.right, rect.top);
    look_vs2012_grid::Line(pDC, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    // The first SelectObject returned the caller's pen, and that one is put back here. It must
    // happen before the local pen is destroyed, because GDI does not delete a pen properly while a
    // device context still holds it.
    pDC->SelectObject(pOldPen);
    return FALSE;
}

BOOL CZaraVisualManagerVS2012::OnDrawGridRowHeaderItemBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                            BOOL bPressed)
{
    if (pDC == nullptr || !IsColorMode())
        return CZaraVisualManager::OnDrawGridRowHeaderItemBorder(pCtrl, pDC, rect, bPressed);
    CPen* pOldPen = pDC->SelectObject(&m_penSeparator);
    // The horizontal lines end at rect.right - 1, which LineTo leaves out, so the last pixel
    // column is free for the dark vertical line below.
    look_vs2012_grid::Line(pDC, rect.left, rect.top, rect.right - 1, rect.top);
    look_vs2012_grid::Line(pDC, rect.left, rect.bottom, rect.right - 1, rect.bottom);
    CPen pen(PS_SOLID, 1, g_globalData.m_clrBarDkShadow);
    pDC->SelectObject(&pen);
    // Drawn after the separators, this line covers the first pixel of the upper one, so the dark
    // edge runs unbroken down the left side.
    look_vs2012_grid::Line(pDC, rect.left, rect.top, rect.left, rect.bottom);
    look_vs2012_grid::Line(pDC, rect.right - 1, rect.top, rect.right - 1, rect.bottom);
    pDC->SelectObject(pOldPen);
    return FALSE;
}

// The rows, items and group underline keep the base manager's drawing in
// every mode.
void CZaraVisualManagerVS2012::OnDrawGridGroupUnderline(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    CZaraVisualManager::OnDrawGridGroupUnderline(pCtrl, pDC, rect);
}

COLORREF CZaraVisualManagerVS2012::OnFillGridRowBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                           BOOL bSelected)
{
    return CZaraVisualManager::OnFillGridRowBackground(pCtrl, pDC, rect, bSelected);
}

COLORREF CZaraVisualManagerVS2012::OnFillGridItem(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                                  BOOL bActiveItem, BOOL bSortedColumn)
{
    return CZaraVisualManager::OnFillGridItem(pCtrl, pDC, rect, bSelected, bActiveItem, bSortedColumn);
}

COLORREF CZaraVisualManagerVS2012::OnFillReportCtrlRowBackground(CZaraReportCtrl* pCtrl, CDC* pDC, CRect rect,
                                                                 BOOL bSelected, BOOL bGroup)
{
    return CZaraVisualManager::OnFillReportCtrlRowBackground(pCtrl, pDC, rect, bSelected, bGroup);
}

// The separator shades of the filter-bar colours: darker when the flag is
// set.
COLORREF CZaraVisualManagerVS2012::ShadeColorByFlag(COLORREF clr, BOOL bFlag)
{
    return zara::ScaleColorPercent(clr, bFlag ? 85 : 95);
}

COLORREF CZaraVisualManagerVS2012::GetGridFilterBarColors(CZaraGridCtrl* pGrid, ZaraGridFilterBarColors& colors,
                                                          COLORREF clrBase)
{
    // The blue theme and plain grid windows both take the 2003 colours, and in that case nothing
    // below touches the structure.
    if (!IsColorMode() || IsBlue() || !look_vs2012_grid::IsFilterBarOwnerStyled(pGrid))
        return CZaraVisualManager2003::GetGridFilterBarColors(pGrid, colors, clrBase);
    const CZaraGlobalData& g = g_globalData;
    const BOOL bDark = IsDarkTheme();
    const BOOL bDefault = clrBase == ClrDefault;
    if (bDefault)
        clrBase = g.m_clrBarLight;
    colors.clr[0] = g.m_clrBarLight;
    colors.clr[9] = m_clrMenuShadowBase;
    colors.clr[3] = Accent();
    colors.clr[5] = m_clrAccentSoft;
    // This is the same blend that OnSetGridColorTheme gives the even rows of an ordinary grid; a
    // change in one place should be made in the other to keep them equal.
    colors.clr[1] = CZaraDrawManager::BlendColorsHls(g.m_clrBarFace, g.m_clrBarHilite, 1.0, 1, 1);
    // Entry 2 has three sources. A dark theme uses the light bar colour, a lighter theme without a
    // caller's colour darkens entry 1, and a lighter theme with one takes that colour at lightness
    // 0.9. It needs entry 1 before it, and entries 6 and 7 are shaded from it afterwards.
    if (bDefault || bDark)
        colors.clr[2] = bDark ? g.m_clrBarLight : CZaraDrawManager::DarkenColor(colors.clr[1], 0.05, FALSE);
    else
        colors.clr[2] = CZaraDrawManager::ColorWithLightness(clrBase, 0.9);
    colors.clr[8] = g.m_clrBarDkShadow;
    colors.clr[6] = bDark ? MenuSeparatorColor() : ShadeColorByFlag(colors.clr[2], TRUE);
    // In the lighter themes, entry 6 is always at 85 percent. Entry 7 is at 95 percent for the
    // default base and at 85 percent for a caller's colour, so in the second case both entries are
    // equal.
    colors.clr[7] = bDark ? MenuSeparatorColor() : ShadeColorByFlag(colors.clr[2], !bDefault);
    colors.clr[10] = m_clrAccentMedium;
    colors.clr[11] = Accent();
    return Accent();
}
