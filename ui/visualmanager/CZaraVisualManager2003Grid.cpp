// The gradient look of the grid: expand boxes, headers, row headers, the
// group underline, data bars, the grid's colour scheme, and Gantt bars.

#include "CZaraVisualManager2003.h"

#include "../grid/ZaraGridColorData.h"
#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "ZaraColorMath.h"
#include "ZaraLookGanttBreadcrumb.h"
#include "ZaraLookQueries.h"

#include <vssym32.h>

#include <algorithm>

namespace look_2003_grid {

// LineTo does not draw its end point, so callers pass an end one past the last pixel they want:
// from x 0 to x 5 covers pixels 0 to 4. The old pen is selected back before returning, so the
// caller may destroy its pen afterwards.
void Line(CDC* pDC, CPen& pen, int x1, int y1, int x2, int y2)
{
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    pDC->SelectObject(pOldPen);
}

// Top colour first.
void FillVertical(CDC* pDC, const CRect& rect, COLORREF clrTop, COLORREF clrBottom)
{
    // For a vertical gradient FillGradient takes the bottom colour first, so the two colours are
    // passed in reverse here.
    CZaraDrawManager(*pDC).FillGradient(rect, clrBottom, clrTop, TRUE);
}

}  // namespace look_2003_grid

void CZaraVisualManager2003::OnDrawGridSelectionBorderEx(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF clrLine)
{
    if (pDC == nullptr)
        return;
    if (IsLowColor()) {
        OnDrawGridSelectionBorder(pDC, rect, bIsOpened, clrLine);
        return;
    }
    // An odd size keeps the sign centred.
    if (rect.Width() % 2 != 0)
        rect.right++;
    if (rect.Height() % 2 != 0)
        rect.bottom++;
    // The fill starts one pixel in from the left and top, and the two light lines below leave out
    // the corner they share. The top left pixel thus keeps the background, which takes the
    // sharpness off that corner.
    CRect rectInside(rect.left + 1, rect.top + 1, rect.right, rect.bottom);
    CZaraDrawManager(*pDC).FillGradientByAngle(rectInside, RGB(255, 255, 255), m_clrToolbarDark, 45);
    look_2003_grid::Line(pDC, m_penGridLineLight, rect.left + 1, rect.top, rect.right, rect.top);
    look_2003_grid::Line(pDC, m_penGridLineLight, rect.left, rect.top + 1, rect.left, rect.bottom);
    // The dark lines are drawn after the light ones and run the full width and height, so the
    // bottom left and top right corner pixels end up dark.
    look_2003_grid::Line(pDC, m_penGridLineDark, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    look_2003_grid::Line(pDC, m_penGridLineDark, rect.right - 1, rect.top, rect.right - 1, rect.bottom);

    const CPoint ptCenter = rect.CenterPoint();
    // A 9 by 9 box at the origin has grown to 10 by 10 by now, with its centre at 5. The half
    // length is 10 / 2 - 3 = 2, so the stroke covers pixels 3 to 7; the + 1 in the call makes up
    // for the end point that LineTo leaves out.
    const int nHalfWidth = rect.Width() / 2 - 3;
    look_2003_grid::Line(pDC, m_penGridLineDark, ptCenter.x - nHalfWidth, ptCenter.y, ptCenter.x + nHalfWidth + 1,
                         ptCenter.y);
    // The upright stroke turns the minus into a plus and is drawn only while the item is closed.
    if (!bIsOpened) {
        const int nHalfHeight = rect.Height() / 2 - 3;
        look_2003_grid::Line(pDC, m_penGridLineDark, ptCenter.x, ptCenter.y - nHalfHeight, ptCenter.x,
                             ptCenter.y + nHalfHeight + 1);
    }
}

BOOL CZaraVisualManager2003::OnFillGridHeaderBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    // With a header theme only the button face is laid down here. The themed part itself comes
    // from OnDrawGridHeaderItemBorder, which tests the same conditions, so the two methods should
    // be changed together.
    if (pDC == nullptr || m_hThemeHeader == nullptr || IsLowColor())
        return CZaraVisualManager::OnFillGridHeaderBackground(pCtrl, pDC, rect);
    pDC->FillRect(rect, &g_globalData.m_brBtnFace);
    return TRUE;
}

void CZaraVisualManager2003::OnFillGridSelectAllAreaBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                              BOOL /*bPressed*/)
{
    // Forwarding keeps the corner area the same as the column headers;
    // OnDrawGridSelectAllAreaBorder does likewise for the border.
    OnFillGridHeaderBackground(pCtrl, pDC, rect);
}

BOOL CZaraVisualManager2003::OnDrawGridHeaderItemBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    // The themed part is drawn in its normal state whatever bPressed says; the flag counts only in
    // the base look. A failed DrawThemePart also ends up there, so the item still gets a border.
    if (pDC == nullptr || m_hThemeHeader == nullptr || IsLowColor() ||
        !DrawThemePart(m_hThemeHeader, pDC, HP_HEADERITEM, HIS_NORMAL, rect, nullptr))
        return CZaraVisualManager::OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
    return TRUE;
}

BOOL CZaraVisualManager2003::OnDrawGridSelectAllAreaBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                           BOOL bPressed)
{
    return OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
}

BOOL CZaraVisualManager2003::OnDrawGridRowHeaderItemBorder(CZaraGridCtrl* /*pCtrl*/, CDC* pDC, CRect rect,
                                                           BOOL /*bPressed*/)
{
    if (pDC == nullptr)
        return TRUE;
    // Draws the left, right and top edges but no bottom one, so between stacked rows a single line
    // shows, the top edge of the lower row. Neither the theme nor the colour depth is consulted.
    CPen* pOldPen = pDC->SelectObject(&g_globalData.m_penBarShadow);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.left, rect.bottom);
    pDC->MoveTo(rect.right - 1, rect.top);
    pDC->LineTo(rect.right - 1, rect.bottom);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right - 1, rect.top);
    pDC->SelectObject(pOldPen);
    return TRUE;
}

void CZaraVisualManager2003::OnDrawGridGroupUnderline(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (pDC == nullptr || IsLowColor() ||
        !zara::look::Ask(zara::LookGrid().pfnIsGridVisualManagerColors, FALSE, pCtrl)) {
        CZaraVisualManagerXP::OnDrawGridGroupUnderline(pCtrl, pDC, rect);
        return;
    }
    // FillSolidRect works through the device context's background colour, so the caller's colour
    // is saved before and put back after.
    const COLORREF clrOldBk = pDC->GetBkColor();
    pDC->FillSolidRect(rect, m_clrToolbarEdge);
    pDC->SetBkColor(clrOldBk);
}

void CZaraVisualManager2003::OnDrawGridDataBarBorder(CZaraGridCtrl* /*pCtrl*/, CDC* pDC, CRect rect)
{
    if (pDC == nullptr)
        return;
    // Two nested one-pixel frames make a border two pixels wide. rect is a copy, so shrinking it
    // does not affect the caller.
    pDC->Draw3dRect(rect, m_clrHotBottom, m_clrHotBottom);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, m_clrHotBottom, m_clrHotBottom);
}

COLORREF CZaraVisualManager2003::GetGridVertLineColor(CZaraGridCtrl* pCtrl)
{
    return IsLowColor() ? CZaraVisualManager::GetGridVertLineColor(pCtrl) : m_clrSeparator;
}

// The returned pointer is to a brush the manager holds as a member. The caller borrows it and must
// not delete it.
CBrush* CZaraVisualManager2003::GetGridCaptionBrush(CWnd* pWnd)
{
    // Low colour does not rebuild the toolbar brush.
    return !IsLowColor() && m_brToolbarLight.GetSafeHandle() != nullptr ? &m_brToolbarLight
                                                       : CZaraVisualManagerXP::GetGridCaptionBrush(pWnd);
}

BOOL CZaraVisualManager2003::OnSetGridColorTheme(CZaraGridCtrl* pCtrl, ZaraGridColorData& theme)
{
    // The colours below are used only with full colour and an open header theme, the same
    // condition under which the header methods above leave the base look.
    if (IsLowColor() || m_hThemeHeader == nullptr)
        return CZaraVisualManagerXP::OnSetGridColorTheme(pCtrl, theme);
    const COLORREF clrText = g_globalData.m_clrBarText;
    theme.m_EvenColors.m_clrBackground = m_clrToolbarLight;
    theme.m_EvenColors.m_clrText = clrText;
    theme.m_OddColors.m_clrBackground = CZaraDrawManager::BlendColorsHls(m_clrToolbarDark, m_clrToolbarLight, 1.0, 1, 1);
    theme.m_OddColors.m_clrText = clrText;
    // Group rows get a background and a gradient colour, the dark and light toolbar colours.
    // Selected group rows use the hot pair in the same two fields, while the text colour stays the
    // same.
    theme.m_GroupColors.m_clrBackground = m_clrToolbarDark;
    theme.m_GroupColors.m_clrGradient = m_clrToolbarLight;
    theme.m_GroupColors.m_clrText = clrText;
    theme.m_GroupSelColors.m_clrBackground = m_clrHotBottom;
    theme.m_GroupSelColors.m_clrGradient = m_clrHotTop;
    theme.m_GroupSelColors.m_clrText = clrText;
    const COLORREF clrSel = m_clrMenuItemHighlight;
    theme.m_SelColors.m_clrBackground = clrSel;
    // One channel below 101 is enough to count the selection as dark and give it white text.
    // RGB(49, 106, 197) gets white because of its red, while RGB(255, 238, 194) has no channel
    // that low and gets black.
    const BOOL bDark = GetRValue(clrSel) < 101 || GetGValue(clrSel) < 101 || GetBValue(clrSel) < 101;
    theme.m_SelColors.m_clrText = bDark ? RGB(255, 255, 255) : RGB(0, 0, 0);
    theme.m_LeftOffsetColors.m_clrBackground = GetGridLeftOffsetColor(pCtrl);
    theme.m_LeftOffsetColors.m_clrBorder = m_clrToolbarDark;
    theme.m_clrHorzLine = m_clrToolbarDark;
    theme.m_clrVertLine = m_clrToolbarDark;
    return TRUE;
}

BOOL CZaraVisualManager2003::OnFillGanttBar(CZaraGanttChart* pChart, CDC* pDC, CRect rect, COLORREF clrFill,
                                            double dProgress)
{
    if (pDC == nullptr)
        return FALSE;
    // Low colour paints one solid bar, so the progress does not show there.
    if (IsLowColor()) {
        pDC->FillSolidRect(rect, clrFill);
        return TRUE;
    }
    // Clamping keeps the split line inside the bar when the progress is below 0 or above 1.
    dProgress = std::max(0.0, std::min(1.0, dProgress));
    CRect rectUpper = rect;
    // Progress divides the bar by height, not by length. A bar 20 high at 0.25 gets an upper part
    // of 5 rows and a lower part of 15. The lower part starts exactly where the upper one ends; at
    // 0 the upper part is empty, at 1 the lower.
    rectUpper.bottom = rect.top + static_cast<int>(rect.Height() * dProgress);
    CRect rectLower = rect;
    rectLower.top = rectUpper.bottom;
    const COLORREF clrWhite = RGB(255, 255, 255);
    look_2003_grid::FillVertical(pDC, rectUpper, CZaraDrawManager::InterpolateColors(clrFill, clrWhite, 0.15),
                                 CZaraDrawManager::InterpolateColors(clrFill, clrWhite, 0.30));
    look_2003_grid::FillVertical(pDC, rectLower, clrFill, CZaraDrawManager::InterpolateColors(clrFill, RGB(0, 0, 0), 0.2));
    return TRUE;
}

// ---- planner

void CZaraVisualManager2003::OnFillPlannerWorkingHours(CDC* pDC, CZaraPlannerView* pView, CRect rect)
{
    if (pDC == nullptr || IsLowColor()) {
        CZaraVisualManagerXP::OnFillPlannerWorkingHours(pDC, pView, rect);
        return;
    }
    const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
    // In the schedule view the gradient runs across and the border line stands at the right edge;
    // in other views it runs down and the line lies at the bottom. Either way the today colour
    // ends beside the line.
    if (zara::look::IsPlannerView(pView, zara::PlannerViewSchedule)) {
        CZaraDrawManager(*pDC).FillGradient(rect, clrFace, m_clrTodayFill, FALSE);
        look_2003_grid::Line(pDC, m_penTodayBorder, rect.right - 1, rect.top, rect.right - 1, rect.bottom);
    } else {
        look_2003_grid::FillVertical(pDC, rect, clrFace, m_clrTodayFill);
        look_2003_grid::Line(pDC, m_penTodayBorder, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    }
}

// ---- sort corner and planner

void CZaraVisualManager2003::OnDrawGridSortArrow(CZaraGridCtrl* /*pCtrl*/, CDC* pDC, CRect rectArrow,
                                                 BOOL /*bIsPressed*/, BOOL bIsHighlighted)
{
    if (pDC == nullptr)
        return;
    // The arrow is a right-angled triangle with its square corner at the bottom right of
    // rectArrow. It is filled by clipping to the triangle and painting the whole rectangle.
    const POINT pts[3] = {{rectArrow.right, rectArrow.top}, {rectArrow.right, rectArrow.bottom},
                          {rectArrow.left, rectArrow.bottom}};
    CRgn rgn;
    rgn.CreatePolygonRgn(pts, 3, WINDING);
    // SaveDC and RestoreDC put back both the caller's clip and the background colour that
    // FillSolidRect uses. RGN_AND narrows the existing clip, so nothing is painted outside it.
    const int nSaved = pDC->SaveDC();
    pDC->SelectClipRgn(&rgn, RGN_AND);
    pDC->FillSolidRect(rectArrow, bIsHighlighted ? m_clrGridSortArrow : m_clrSeparator);
    pDC->RestoreDC(nSaved);
}

// A today cell: the today colour rising from its bottom (or left) edge,
// underlined in the today border.
COLORREF CZaraVisualManager2003::OnDrawPlannerAppointment(CDC* pDC, CZaraPlannerView* pView, CRect rect,
                                                          BOOL bSelected, BOOL bHighlighted, BOOL bNoFrame,
                                                          BOOL bHorz)
{
    // Only a selected appointment in full colour is drawn here; the rest go to the XP look.
    if (pDC == nullptr || !bSelected || IsLowColor())
        return CZaraVisualManagerXP::OnDrawPlannerAppointment(pDC, pView, rect, bSelected, bHighlighted, bNoFrame,
                                                              bHorz);
    rect.DeflateRect(1, 1);
    // FillGradient takes the bottom colour first when it runs vertically and the left one first
    // when it runs across, so one argument order serves both directions.
    CZaraDrawManager(*pDC).FillGradient(rect, m_clrTodayFill, ::GetSysColor(COLOR_BTNFACE), !bHorz);
    look_2003_grid::Line(pDC, m_penTodayBorder, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    return ::GetSysColor(COLOR_BTNTEXT);
}

void CZaraVisualManager2003::OnFillPlannerHeader(CDC* pDC, CZaraPlannerView* pView, CRect rect, BOOL bToday,
                                                 CZaraAppointment* pApp, BOOL bBackColor)
{
    if (pDC == nullptr || IsLowColor()) {
        CZaraVisualManager::OnFillPlannerHeader(pDC, pView, rect, bToday, pApp, bBackColor);
        return;
    }
    COLORREF clr =
        bBackColor ? GetPlannerAppointmentBackColor(pView, pApp) : GetPlannerAppointmentTextColor(pView, pApp);
    // ClrDefault means the appointment has no colour of its own for the part asked for, so its
    // general colour is used. GetPlannerSelectionColor resolves its colour by the same steps.
    if (clr == ClrDefault)
        clr = GetPlannerAppointmentColor(pView, pApp);
    pDC->FillSolidRect(rect, clr);
}

COLORREF CZaraVisualManager2003::GetPlannerSelectionColor(CZaraPlannerView* pView, CZaraAppointment* pApp,
                                                          BOOL bText, BOOL bSelected)
{
    if (IsLowColor())
        return CZaraVisualManager::GetPlannerSelectionColor(pView, pApp, bText, bSelected);
    COLORREF clr = bText ? GetPlannerAppointmentTextColor(pView, pApp) : GetPlannerAppointmentBackColor(pView, pApp);
    if (clr == ClrDefault)
        clr = GetPlannerAppointmentColor(pView, pApp);
    return ScaleColorPercent(clr, bSelected ? 85 : 95);
}

// ---- the filter bar

COLORREF CZaraVisualManager2003::GetGridFilterBarColors(CZaraGridCtrl* pGrid, ZaraGridFilterBarColors& colors,
                                                        COLORREF clrBase)
{
    // The XP look fills the entries first and is given clrBase as the caller passed it, before a
    // default is resolved below. Its result is returned even when entries are replaced afterwards.
    const COLORREF clrResult = CZaraVisualManagerXP::GetGridFilterBarColors(pGrid, colors, clrBase);
    if (IsLowColor())
        return clrResult;
    if (clrBase == ClrDefault)
        clrBase = g_globalData.m_clrWindow;
    colors.clr[0] = ScaleColorPercent(clrBase, 85);
    colors.clr[1] = ScaleColorPercent(clrBase, 95);
    colors.clr[6] = ::GetSysColor(COLOR_WINDOWFRAME);
    colors.clr[10] = ::GetSysColor(COLOR_HIGHLIGHT);
    colors.clr[11] = ::GetSysColor(COLOR_HIGHLIGHT);
    return clrResult;
}

BOOL CZaraVisualManager2003::OnFillGridFilterBar(CZaraGridCtrl* pGrid, CDC* pDC, CRect rect, BOOL bBottomBorder)
{
    // bBottomBorder is used only by the XP look, which takes over when the theme is not open or
    // cannot draw the part.
    if (pDC != nullptr && !IsLowColor() && m_hThemeHeader != nullptr &&
        DrawThemePart(m_hThemeHeader, pDC, HP_HEADERITEM, 1, rect))
        return TRUE;
    return CZaraVisualManagerXP::OnFillGridFilterBar(pGrid, pDC, rect, bBottomBorder);
}
