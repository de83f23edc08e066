// The Visual Studio 2012 look of the planner views: captions and bars in
// the face colour, the accent for the selected day, one-pixel lines in the
// shadow colour.

#include "CZaraVisualManagerVS2012.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraPenSelector.h"
#include "ZaraLookPlannerTable.h"
#include "ZaraLookQueries.h"

// Answers the planner's colour queries and paints its headers, bars and captions flat in the
// colour mode, with base classes doing the rest. PreparePlannerBackground stores the today and
// selected marks, and OnFillPlannerHeader reads those members for its accent fill and frame, so
// the marks must be set before the header is filled. Appointment colours take another path:
// HasPlannerWorkColor decides whether the selection, back and text colours are replaced or come
// from the base. The kind of view, asked through IsPlannerView, settles which edges get a line, a
// strip or a frame. Rectangles arrive by value, so the shifts made here stay local.
void CZaraVisualManagerVS2012::PreparePlannerBackground(BOOL bToday, BOOL bSelected)
{
    // Kept for the day cell being filled next (the base clears both).
    m_bPlannerBackItemToday = bToday;
    m_bPlannerBackItemSelected = bSelected;
}

COLORREF CZaraVisualManagerVS2012::GetPlannerSelectionBorderColor(CZaraPlannerView* pView)
{
    return IsColorMode() ? s_clrAccent : CZaraVisualManager2003::GetPlannerSelectionBorderColor(pView);
}

// The same colour draws the lines of the time bar and the time line, and OnFillPlannerDayCaption
// uses it as its fill outside the month view.
COLORREF CZaraVisualManagerVS2012::GetPlannerSeparatorColor(CZaraPlannerView* pView)
{
    return IsColorMode() ? m_clrPlannerSelection : CZaraVisualManager2003::GetPlannerSeparatorColor(pView);
}

void CZaraVisualManagerVS2012::OnFillPlannerHeader(CDC* pDC, CZaraPlannerView* pView, CRect rect, BOOL bToday,
                                                   CZaraAppointment* pApp, BOOL bBackColor)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManager2003::OnFillPlannerHeader(pDC, pView, rect, bToday, pApp, bBackColor);
        return;
    }
    // The stored mark decides here, not an argument; bToday is merely passed on to the base, which
    // still fills the headers that are not selected.
    if (m_bPlannerBackItemSelected)
        pDC->FillRect(rect, &m_brAccent);
    else
        CZaraVisualManager2003::OnFillPlannerHeader(pDC, pView, rect, bToday, pApp, bBackColor);
    // The frame comes after the fill, which would otherwise cover it. Day views get no frame.
    if (m_bPlannerBackItemToday && !zara::look::IsPlannerView(pView, zara::PlannerViewDay))
        pDC->Draw3dRect(rect, m_clrTodayBorder, m_clrTodayBorder);
}

COLORREF CZaraVisualManagerVS2012::OnFillPlannerTimeBar(CDC* pDC, CZaraPlannerView* pView, CRect rect,
                                                        COLORREF* pclrLine)
{
    if (pDC == nullptr || !IsColorMode())
        return CZaraVisualManager::OnFillPlannerTimeBar(pDC, pView, rect, pclrLine);
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    // The line colour is an optional output, so a caller that needs just the returned text colour
    // may pass null.
    if (pclrLine != nullptr)
        *pclrLine = m_clrPlannerSelection;
    return g_globalData.m_clrBarText;
}

void CZaraVisualManagerVS2012::OnFillPlannerCaptionBar(CDC* pDC, CZaraPlannerView* pView, CRect rect)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManager::OnFillPlannerCaptionBar(pDC, pView, rect);
        return;
    }
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
}

void CZaraVisualManagerVS2012::OnFillPlannerTimeLine(CDC* pDC, CZaraPlannerView* pView, CRect rect)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManager::OnFillPlannerTimeLine(pDC, pView, rect);
        return;
    }
    // Frees the last row for the line. With a rectangle from 0 to 20 the bottom becomes 19, the
    // fill covers rows 0 to 18 and the line is drawn on row 19.
    rect.bottom--;
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    CPen pen(PS_SOLID, 1, m_clrPlannerSelection);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(rect.left, rect.bottom);
    pDC->LineTo(rect.right, rect.bottom);
    // Puts the old pen back before the local one is destroyed; GDI cannot delete a pen that is
    // still selected.
    pDC->SelectObject(pOldPen);
}

void CZaraVisualManagerVS2012::OnDrawPlannerHeader(CDC* pDC, CZaraPlannerView* pView, CRect rect,
                                                   const CString& strText, int nAlign, BOOL bToday, COLORREF clrText)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManager::OnDrawPlannerHeader(pDC, pView, rect, strText, nAlign, bToday, clrText);
        return;
    }
    // No highlight box behind today's text: the header's fill shows the day.
    rect.DeflateRect(2, 0);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    // DT_VCENTER works only together with DT_SINGLELINE, so nAlign should bring nothing but the
    // horizontal alignment.
    pDC->DrawText(strText, rect, (UINT)nAlign | DT_VCENTER | DT_SINGLELINE);
    // The device context belongs to the caller, so its text colour is restored.
    pDC->SetTextColor(clrOld);
}

void CZaraVisualManagerVS2012::OnDrawPlannerDayCaptionBorder(CDC* pDC, CZaraPlannerView* pView, CRect rect)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManager::OnDrawPlannerDayCaptionBorder(pDC, pView, rect);
        return;
    }
    // A one-pixel column at the right edge that reaches two pixels past the caption at both ends:
    // a caption from 10 to 30 gets a line from 8 to 32. Other views get no line here.
    if (zara::look::IsPlannerView(pView, zara::PlannerViewMonth))
        pDC->FillSolidRect(rect.right - 1, rect.top - 2, 1, rect.Height() + 4, m_clrPlannerSelection);
}

// ---- appointment colours: the accent frames them; without a colour of
// their own appointments are white on the face colour

BOOL CZaraVisualManagerVS2012::HasPlannerWorkColor(CZaraPlannerView* pView, CZaraAppointment* pApp)
{
    // An exact match with this one colour marks an appointment that the look may recolour. With
    // any other colour the selection, back and text getters below fall through to the base, so an
    // appointment's own colour is kept.
    return GetPlannerAppointmentColor(pView, pApp) == m_clrPlannerTodayCaption;
}

void CZaraVisualManagerVS2012::GetPlannerAppointmentColors(CZaraPlannerView* pView, BOOL bSelected, BOOL bSimple,
                                                           DWORD dwDrawFlags, COLORREF* pclrBack1,
                                                           COLORREF* pclrBack2, COLORREF* pclrFrame1,
                                                           COLORREF* pclrFrame2, COLORREF* pclrText)
{
    // The base goes first and sets its full set of colours; afterwards just the two frame colours
    // are replaced, so back and text colours stay the base's. This order matters, as the base
    // would overwrite the frames.
    CZaraVisualManager::GetPlannerAppointmentColors(pView, bSelected, bSimple, dwDrawFlags, pclrBack1, pclrBack2,
                                                    pclrFrame1, pclrFrame2, pclrText);
    if (!IsColorMode())
        return;
    // The null tests let a caller ask for a part of the colours.
    if (pclrFrame1 != nullptr)
        *pclrFrame1 = m_clrTodayFill;
    // A selected appointment gets a black second frame colour, while the first stays the same
    // whether selected or not.
    if (pclrFrame2 != nullptr)
        *pclrFrame2 = bSelected ? RGB(0, 0, 0) : m_clrTodayFill;
}

COLORREF CZaraVisualManagerVS2012::GetPlannerViewBackgroundColor(CZaraPlannerView* pView, CWnd* pPlanner)
{
    if (!IsColorMode())
        return CZaraVisualManager::GetPlannerViewBackgroundColor(pView, pPlanner);
    const COLORREF clr = zara::look::PlannerColors(pView).clrBackground;
    // A background set on the view itself wins; ClrDefault means that none was set.
    return clr == ClrDefault ? m_clrTodayFill : clr;
}

COLORREF CZaraVisualManagerVS2012::GetPlannerSelectionColor(CZaraPlannerView* pView, CZaraAppointment* pApp,
                                                            BOOL bText, BOOL bSelected)
{
    // The same test stands in the back and text getters called below, so once it has passed here
    // they return the look's colours and not the base's.
    if (!IsColorMode() || !HasPlannerWorkColor(pView, pApp))
        return CZaraVisualManager2003::GetPlannerSelectionColor(pView, pApp, bText, bSelected);
    if (bSelected)
        return m_clrPlannerSelection;
    // Without the selection the result lies between the selection colour and the appointment's own
    // text or back colour, with bText choosing which of the two is mixed in.
    const COLORREF clr =
        bText ? GetPlannerAppointmentTextColor(pView, pApp) : GetPlannerAppointmentBackColor(pView, pApp);
    return CZaraDrawManager::MixColorsPercent(clr, m_clrPlannerSelection, 50);
}

COLORREF CZaraVisualManagerVS2012::GetPlannerAppointmentBackColor(CZaraPlannerView* pView, CZaraAppointment* pApp)
{
    if (!IsColorMode() || !HasPlannerWorkColor(pView, pApp))
        return CZaraVisualManager2003::GetPlannerAppointmentBackColor(pView, pApp);
    return g_globalData.m_clrBarHilite;
}

COLORREF CZaraVisualManagerVS2012::GetPlannerAppointmentTextColor(CZaraPlannerView* pView, CZaraAppointment* pApp)
{
    if (!IsColorMode() || !HasPlannerWorkColor(pView, pApp))
        return CZaraVisualManager2003::GetPlannerAppointmentTextColor(pView, pApp);
    // The text is a blend of the highlight and face colours, and the dark theme uses a different
    // share, 50 instead of 15.
    return CZaraDrawManager::MixColorsPercent(g_globalData.m_clrBarHilite, g_globalData.m_clrBarFace,
                                              IsDarkTheme() ? 50 : 15);
}

// The planner reads these two as its drawing flags and its extra caption height.
BOOL CZaraVisualManagerVS2012::IsPlannerFullDayHeaderOwnerDraw()
{
    return IsColorMode() ? (BOOL)0xCE76EB5C : FALSE;
}

BOOL CZaraVisualManagerVS2012::IsPlannerHeaderOwnerDraw()
{
    // BOOL is an int, so the 3 reaches the planner unchanged. Turning the result into a bool, or
    // comparing it with TRUE, would lose the value.
    return IsColorMode() ? 3 : FALSE;
}

// ---- working hours, day and resource captions, appointment captions

void CZaraVisualManagerVS2012::OnFillPlannerWorkingHours(CDC* pDC, CZaraPlannerView* pView, CRect rect)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManager2003::OnFillPlannerWorkingHours(pDC, pView, rect);
        return;
    }
    // A three-pixel accent strip: along the right edge of a schedule, the
    // bottom of any other view.
    CPen pen(PS_SOLID, 1, s_clrAccent);
    // The view kind is asked once and kept, because the strip and the line inside it must agree on
    // the direction.
    const BOOL bSchedule = zara::look::IsPlannerView(pView, zara::PlannerViewSchedule);
    if (bSchedule)
        rect.left = rect.right - 3;
    else
        rect.top = rect.bottom - 3;
    pDC->FillRect(rect, &m_brAccentSoft);
    // Declared after the pen, so it is destroyed first and the pen is no longer in use when it is
    // deleted.
    CZaraPenSelector selector(*pDC, &pen);
    if (bSchedule) {
        // The line runs through the middle of the strip: with a right edge of 100 the strip covers
        // columns 97 to 99 and the line is on column 98, leaving a soft accent column on either
        // side.
        pDC->MoveTo(rect.right - 2, rect.top);
        pDC->LineTo(rect.right - 2, rect.bottom);
    } else {
        // The same along the bottom: with a bottom of 50 the strip covers rows 47 to 49 and the
        // line is on row 48.
        pDC->MoveTo(rect.left, rect.bottom - 2);
        pDC->LineTo(rect.right, rect.bottom - 2);
    }
}

void CZaraVisualManagerVS2012::OnFillPlannerDayCaption(CDC* pDC, CZaraPlannerView* pView, CRect rect)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManager::OnFillPlannerDayCaption(pDC, pView, rect);
        return;
    }
    const COLORREF clr = zara::look::IsPlannerView(pView, zara::PlannerViewMonth) ? g_globalData.m_clrBarFace
                                                                                  : GetPlannerSeparatorColor(pView);
    pDC->FillSolidRect(rect, clr);
    // The first day of a day view keeps a face-coloured column at the view's edge.
    const zara::LookPlannerTable& planner = zara::LookPlanner();
    // The function table may have no entry for the view's rectangle; then the plain fill above is
    // the whole caption.
    if (!zara::look::IsPlannerView(pView, zara::PlannerViewDay) || planner.pfnViewRect == nullptr)
        return;
    const CRect rectView = planner.pfnViewRect(pView);
    // The first day is found by its place: its left edge is that of the view. An empty view
    // rectangle would give a false match for a caption at 0, so it is ruled out first.
    if (rectView.IsRectEmpty() || rect.left != rectView.left)
        return;
    CRect rectColumn(rect.left, rect.top, rect.left + 1, rect.bottom);
    // A multi-day view keeps the top pixel of the column in the caption's colour.
    if (zara::look::IsPlannerView(pView, zara::PlannerViewMulti))
        rectColumn.top++;
    pDC->FillRect(rectColumn, &g_globalData.m_brBarFace);
}

void CZaraVisualManagerVS2012::OnFillPlannerResourceCaption(CDC* pDC, CZaraPlannerView* pView, CRect rect,
                                                            BOOL bToday, BOOL bSelected)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManager::OnFillPlannerResourceCaption(pDC, pView, rect, bToday, bSelected);
        return;
    }
    // Leaves the first pixel column unpainted. The frame for today takes it back below.
    rect.left++;
    if (bSelected)
        pDC->FillSolidRect(rect, GetPlannerSelectionBorderColor(pView));
    // Today's caption is framed, as its header is.
    if (bToday) {
        // The frame is one pixel larger than the fill on three sides: a caption from (10, 20) to
        // (60, 40) is filled from (11, 20) when selected and framed from (10, 19) to (60, 41). The
        // right edge stays.
        rect.top--;
        rect.left--;
        rect.bottom++;
        pDC->Draw3dRect(rect, m_clrTodayBorder, m_clrTodayBorder);
    }
}

COLORREF CZaraVisualManagerVS2012::OnDrawPlannerAppointment(CDC* pDC, CZaraPlannerView* pView, CRect rect,
                                                            BOOL bSelected, BOOL bHighlighted, BOOL bNoFrame,
                                                            BOOL bHorz)
{
    if (pDC == nullptr || !IsColorMode())
        return CZaraVisualManager2003::OnDrawPlannerAppointment(pDC, pView, rect, bSelected, bHighlighted, bNoFrame,
                                                                bHorz);
    // bSelected marks the current day's caption.
    const BOOL bMonthOrWeek = zara::look::IsPlannerView(pView, zara::PlannerViewMonth) ||
                              zara::look::IsPlannerView(pView, zara::PlannerViewWeek);
    // With a planner context set, month and week views paint nothing here and just report the text
    // colour, even for the current day.
    if (bMonthOrWeek && m_pPlannerContext != nullptr)
        return g_globalData.m_clrBarText;
    if (!bSelected) {
        // The month and week test comes first, so the inset for day views cannot reach a view that
        // counts as month or week.
        if (!bMonthOrWeek && zara::look::IsPlannerView(pView, zara::PlannerViewDay)) {
            rect.left++;
            if (zara::look::IsPlannerView(pView, zara::PlannerViewMulti))
                rect.top++;
        }
        // Month and week captions leave their last pixel row as it was.
        if (bMonthOrWeek)
            rect.bottom--;
        pDC->FillRect(rect, &g_globalData.m_brBarFace);
        return g_globalData.m_clrBarText;
    }
    pDC->FillSolidRect(rect, m_clrTodayFill);
    // The frame is drawn over the fill, and bNoFrame drops it without changing the fill or the
    // white text.
    if (!bNoFrame)
        pDC->Draw3dRect(rect, m_clrTodayBorder, m_clrTodayBorder);
    return RGB(255, 255, 255);
}
