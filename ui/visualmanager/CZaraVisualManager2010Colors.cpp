// The Office 2010 look's planner day captions and appointments in flat
// colours, the text of selected grid rows of a grid without the focus, and
// the colour answers of grids, property lists, spin buttons, calendars and
// tiles views from the style's toolbar colours.

#include "CZaraVisualManager2010.h"

#include "CZaraGlobalData.h"
#include "ZaraLookCalendarColors.h"
#include "ZaraLookPlannerTable.h"
#include "ZaraLookQueries.h"
#include "CZaraWinUITilesColors.h"

namespace look_2010_colors {

// These answers can overlap: a view can be a day view and a multi view at once. The code below
// therefore lets the month test decide before the day test, and asks about the multi view only
// inside the day case.
BOOL IsMonthView(CZaraPlannerView* pView) { return zara::look::IsPlannerView(pView, zara::PlannerViewMonth); }
BOOL IsDayView(CZaraPlannerView* pView) { return zara::look::IsPlannerView(pView, zara::PlannerViewDay); }
BOOL IsMultiView(CZaraPlannerView* pView) { return zara::look::IsPlannerView(pView, zara::PlannerViewMulti); }

}  // namespace look_2010_colors

// ---- property lists, spin buttons, calendar, tiles

COLORREF CZaraVisualManager2010::GetPropertyListColor(CWnd* pList, BOOL bFirst, BOOL bSecond, BOOL bThird)
{
    if (!IsStyleActive())
        return CZaraVisualManager2007::GetPropertyListColor(pList, bFirst, bSecond, bThird);
    // The flags are read in steps: without bFirst the answer is the light toolbar colour, with
    // bFirst alone the bar face, and with bFirst and bSecond the start of the highlighted combo
    // button gradient. bThird matters only to the 2007 look.
    if (!bFirst)
        return m_clrToolbarLight;
    return bSecond ? m_clrRibbonComboBtn.m_clrStart[BtnHighlighted] : g_globalData.m_clrBarFace;
}

COLORREF CZaraVisualManager2010::GetPropertyListTextColor(CWnd* pList, BOOL bFirst, BOOL bSecond, BOOL bThird)
{
    if (!IsStyleActive())
        return CZaraVisualManager2007::GetPropertyListTextColor(pList, bFirst, bSecond, bThird);
    // Highlighted text goes with the highlighted fill of GetPropertyListColor, so both methods
    // have to test the same two flags.
    return bFirst && bSecond ? m_clrToolBarBtnTextHighlighted : g_globalData.m_clrBarText;
}

COLORREF CZaraVisualManager2010::GetPropListGroupColor(CZaraPropList* pList)
{
    // A list that does not take the bar colours keeps the 2003 group colour even while the style
    // is active. The group text method makes the same test, which keeps text and background a
    // matching pair.
    if (!IsStyleActive() || !zara::look::IsPropListBarColors(pList))
        return CZaraVisualManager2003::GetPropListGroupColor(pList);
    return m_clrToolbarDark;
}

COLORREF CZaraVisualManager2010::GetPropListGroupTextColor(CZaraPropList* pList)
{
    if (!IsStyleActive() || !zara::look::IsPropListBarColors(pList))
        return CZaraVisualManager2003::GetPropListGroupTextColor(pList);
    return m_clrToolBarBtnText;
}

COLORREF CZaraVisualManager2010::GetSpinButtonColor(CWnd* pOwner, BOOL bHighlighted)
{
    if (!IsStyleActive())
        return CZaraVisualManagerXP::GetSpinButtonColor(pOwner, bHighlighted);
    return bHighlighted ? m_clrRibbonComboBtn.m_clrStart[BtnHighlighted] : m_clrToolbarLight;
}

void CZaraVisualManager2010::GetCalendarColors(CWnd* pCalendar, ZaraCalendarColors& colors)
{
    // The base fills the whole set first; the style then replaces the single entry at index 3. In
    // the other order the base could overwrite it.
    CZaraVisualManager2007::GetCalendarColors(pCalendar, colors);
    if (IsStyleActive())
        colors.clr[3] = m_clrMenuBarBtnTextHighlighted;
}

void CZaraVisualManager2010::GetWinUITilesColors(CZaraWinUITilesColors& colors)
{
    CZaraVisualManager2007::GetWinUITilesColors(colors);
    if (!IsStyleActive())
        return;
    // The black style sets both the tile and the background, dark behind light. The other styles
    // change the background alone and keep the tile brush set by the 2007 look.
    if (IsBlackStyle()) {
        colors.m_brTile.SetColor(CZaraColor(m_clrToolbarLight, 1.0), 1.0);
        colors.m_brBackground.SetColor(CZaraColor(m_clrToolbarDark, 1.0), 1.0);
    } else {
        colors.m_brBackground.SetColor(CZaraColor(m_clrToolbarLight, 1.0), 1.0);
    }
}

// ---- grid and report rows

COLORREF CZaraVisualManager2010::UnfocusedSelectionText(CZaraGridCtrl* pCtrl)
{
    // Shared by report rows and grid items, so that both show the same text colour for a selection
    // in a grid without the focus.
    return zara::look::IsGridBarColors(pCtrl) ? m_clrMenuBarBtnText : g_globalData.m_clrBtnText;
}

COLORREF CZaraVisualManager2010::GetGridVertLineColor(CZaraGridCtrl* pCtrl)
{
    if (IsStyleActive() && zara::look::Ask(zara::LookGrid().pfnIsGridVisualManagerColors, FALSE, pCtrl)) {
        // Silver and black have line colours of their own. Any other style falls through to the
        // 2007 colour, even for a grid that takes the manager's colours.
        if (GetStyle() == Style2010Silver)
            return g_globalData.m_clrBarShadow;
        if (GetStyle() == Style2010Black)
            return m_clrToolbarDark;
    }
    return CZaraVisualManager2007::GetGridVertLineColor(pCtrl);
}

COLORREF CZaraVisualManager2010::OnFillReportCtrlRowBackground(CZaraReportCtrl* pCtrl, CDC* pDC, CRect rect,
                                                               BOOL bSelected, BOOL bGroup)
{
    // The base paints the row in each case. This method can change nothing but the text colour it
    // returns, and does so for a selected row while the grid has no focus.
    const COLORREF clrText = CZaraVisualManager::OnFillReportCtrlRowBackground(pCtrl, pDC, rect, bSelected, bGroup);
    CZaraGridCtrl* pGrid = zara::look::ReportGrid(pCtrl);
    if (IsStyleActive() && bSelected && !zara::look::IsGridFocused(pGrid))
        return UnfocusedSelectionText(pGrid);
    return clrText;
}

COLORREF CZaraVisualManager2010::OnFillGridItem(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                                BOOL bActiveItem, BOOL bSortedColumn)
{
    const COLORREF clrText =
        CZaraVisualManager::OnFillGridItem(pCtrl, pDC, rect, bSelected, bActiveItem, bSortedColumn);
    // Unlike the report rows, the active item is left out: it keeps the base's text colour even
    // without the focus.
    if (IsStyleActive() && bSelected && !bActiveItem && !zara::look::IsGridFocused(pCtrl))
        return UnfocusedSelectionText(pCtrl);
    return clrText;
}

BOOL CZaraVisualManager2010::OnSetGridColorTheme(CZaraGridCtrl* pCtrl, ZaraGridColorData& theme)
{
    // The base call must come first, because the group selection colours copied below are read
    // from the theme it has set up. The copy is made with or without the style.
    CZaraVisualManager2007::OnSetGridColorTheme(pCtrl, theme);
    // Selected rows look like selected group rows; the angle stays.
    const ZaraGridColorData::ColorData& group = theme.m_GroupSelColors;
    theme.m_SelColors.m_clrBackground = group.m_clrBackground;
    theme.m_SelColors.m_clrText = group.m_clrText;
    theme.m_SelColors.m_clrGradient = group.m_clrGradient;
    theme.m_SelColors.m_clrBorder = group.m_clrBorder;
    return TRUE;
}

// ---- planner

COLORREF CZaraVisualManager2010::OnDrawPlannerAppointment(CDC* pDC, CZaraPlannerView* pView, CRect rect,
                                                          BOOL bSelected, BOOL bHighlighted, BOOL bNoFrame,
                                                          BOOL bHorz)
{
    if (pDC == nullptr || !IsStyleActive())
        return CZaraVisualManager2007::OnDrawPlannerAppointment(pDC, pView, rect, bSelected, bHighlighted, bNoFrame,
                                                                bHorz);
    // As in the 2007 look the first flag marks today; today's caption is
    // the 2007 look's (the same gradients and frame).
    const BOOL bMonth = look_2010_colors::IsMonthView(pView);
    // With a planner context present, a month caption is not painted here at all; the method just
    // returns its text colour.
    if (bMonth && m_pPlannerContext != nullptr)
        return m_clrPlannerNcText;
    if (bSelected) {
        CZaraVisualManager2007::OnDrawPlannerAppointment(pDC, pView, rect, bSelected, bHighlighted, bNoFrame, bHorz);
        return 0;
    }
    // Other days: a flat caption without a frame, one pixel off the side
    // that meets the neighbouring caption.
    if (!bMonth && look_2010_colors::IsDayView(pView)) {
        rect.left++;
        if (look_2010_colors::IsMultiView(pView))
            rect.top++;
    } else if (bMonth) {
        rect.bottom--;
    }
    CBrush br(GetPlannerSelectionColor(pView, nullptr, FALSE, TRUE));
    pDC->FillRect(rect, &br);
    return 0;
}

void CZaraVisualManager2010::OnFillPlannerDayCaption(CDC* pDC, CZaraPlannerView* pView, CRect rect)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2007::OnFillPlannerDayCaption(pDC, pView, rect);
        return;
    }
    const COLORREF clr = look_2010_colors::IsMonthView(pView) ? m_clrPlannerNcArea : GetPlannerSeparatorColor(pView);
    CBrush br(clr);
    pDC->FillRect(rect, &br);
    // Only a day view that is not also a month view goes on to the extra column at the left.
    if (!look_2010_colors::IsDayView(pView) || look_2010_colors::IsMonthView(pView))
        return;
    const CRect rectView = zara::look::Ask(zara::LookPlanner().pfnViewRect, CRect(0, 0, 0, 0), pView);
    // Just the caption that touches the left edge of the view gets the column; for the captions
    // further right the method ends here.
    if (rect.left != rectView.left)
        return;
    // A strip one pixel wide over the caption's left edge, in the colour that
    // OnDrawPlannerAppointment uses for its flat captions. It starts one pixel lower in a multi
    // view, as the flat caption does there. It must follow the caption fill, which covers the same
    // pixels.
    CRect rectColumn(rect.left, rect.top, rect.left + 1, rect.bottom);
    if (look_2010_colors::IsMultiView(pView))
        rectColumn.top++;
    CBrush brColumn(GetPlannerSelectionColor(pView, nullptr, FALSE, TRUE));
    pDC->FillRect(rectColumn, &brColumn);
}
