// The Office 2007 look: the grid's filter bar (its strip and its twelve
// colours) and the HSV shades they are made of.

#include "CZaraVisualManager2007.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "ZaraColorMath.h"
#include "ZaraLookGanttBreadcrumb.h"

#include <algorithm>

namespace look_2007_grid_filter {

// A pure colour's shade: its lightness raised to at least 0.85, then
// lowered by 0.3.
COLORREF MarkerShade(COLORREF clr)
{
    double dHue = 0, dSaturation = 0, dLightness = 0;
    zara::ColorToHls(clr, dHue, dSaturation, dLightness);
    // Lightness goes back in ahead of saturation, while it was read out last. Pure blue or green
    // has a lightness of 0.5, which is raised to 0.85 and comes out as 0.55; 0.9 would come out as
    // 0.6.
    return zara::HlsToColor(dHue, std::max(dLightness, 0.85) - 0.3, dSaturation);
}

}  // namespace look_2007_grid_filter

// bB is tested first, so it wins when both flags are set; with neither, the 0.34 and 1.12 pair
// applies.
COLORREF CZaraVisualManager2007::ShadeColorHsv(COLORREF clr, BOOL bA, BOOL bB)
{
    if (bB)
        return ShadePlannerColor(clr, 0.77, 1.03);
    if (bA)
        return ShadePlannerColor(clr, 0.2, 1.14);
    return ShadePlannerColor(clr, 0.34, 1.12);
}

COLORREF CZaraVisualManager2007::ShadeColorPair(COLORREF clr, BOOL bFlag)
{
    // The flag picks the pale shade, else the strong one.
    return bFlag ? ShadeColorHsv(clr, TRUE, FALSE) : ShadeColorHsv(clr, FALSE, TRUE);
}

COLORREF CZaraVisualManager2007::ShadeColorDeep(COLORREF clr) { return ShadePlannerColor(clr, 1.88, 0.56); }

COLORREF CZaraVisualManager2007::ShadeColorMedium(COLORREF clr) { return ShadePlannerColor(clr, 1.6, 0.85); }

COLORREF CZaraVisualManager2007::ShadeColorWhite(COLORREF /*clr*/) { return RGB(255, 255, 255); }

// MakeColorShades runs before the single assignments because they overwrite its results. Entry 4
// is not set here and keeps what that call left. The return value is entry 5, the green marker
// shade.
COLORREF CZaraVisualManager2007::GetGridFilterBarColors(CZaraGridCtrl* pGrid, ZaraGridFilterBarColors& colors,
                                                        COLORREF clrBase)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::GetGridFilterBarColors(pGrid, colors, clrBase);
    // Remembered before clrBase is replaced, since entry 7 still has to tell a default base from a
    // colour the caller chose.
    const BOOL bDefault = clrBase == ClrDefault;
    if (bDefault)
        clrBase = m_clrPlannerTodayCaption;
    zara::MakeColorShades(clrBase, colors);
    COLORREF* clr = colors.clr;
    clr[0] = g_globalData.m_clrWindow;
    clr[9] = m_clrMenuShadowBase;
    clr[1] = ShadeColorWhite(clrBase);
    clr[2] = ShadeColorPair(clrBase, TRUE);
    clr[6] = ShadeColorMedium(clrBase);
    clr[7] = bDefault ? g_globalData.m_clrBarFace : ShadeColorHsv(clrBase, FALSE, TRUE);
    clr[8] = ShadeColorDeep(clrBase);
    // Entries 10 and 11 copy 6 and 8, so those must be set first.
    clr[10] = clr[6];
    clr[11] = clr[8];
    clr[3] = look_2007_grid_filter::MarkerShade(RGB(0, 0, 255));
    clr[5] = look_2007_grid_filter::MarkerShade(RGB(0, 255, 0));
    return clr[5];
}

BOOL CZaraVisualManager2007::OnFillGridFilterBar(CZaraGridCtrl* pGrid, CDC* pDC, CRect rect, BOOL bBottomBorder)
{
    if (pDC == nullptr || !IsStyleActive())
        return CZaraVisualManager2003::OnFillGridFilterBar(pGrid, pDC, rect, bBottomBorder);
    CZaraDrawManager(*pDC).FillGradient(rect, m_clrGridHeaderNormalFinish, m_clrGridHeaderNormalStart, TRUE);

    // The separator stops a fifth of the height short at both ends: a strip 20 high gives 4, so
    // the line runs from top + 4 to bottom - 4.
    const int d = rect.Height() / 5;
    // This first select yields the DC's own pen. The later select of the local pen returns the
    // separator pen, which is ignored, so pOld stays the one to restore.
    CPen* pOld = pDC->SelectObject(&m_penGridHeaderSeparator);
    pDC->MoveTo(rect.right - 1, rect.top + d);
    pDC->LineTo(rect.right - 1, rect.bottom - d);

    CPen pen(PS_SOLID, 1, m_clrGridHeaderNormalBorder);
    pDC->SelectObject(&pen);
    const int y = bBottomBorder ? rect.bottom - 1 : rect.top;
    pDC->MoveTo(rect.left, y);
    pDC->LineTo(rect.right, y);
    // The local pen must be out of the DC before it is destroyed at the end of the method.
    pDC->SelectObject(pOld);
    return TRUE;
}

COLORREF CZaraVisualManager2007::GetGanttHeaderTextColor(BOOL bHighlighted)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::GetGanttHeaderTextColor(bHighlighted);
    return bHighlighted ? g_globalData.m_clrLinkText : g_globalData.m_clrBtnText;
}
