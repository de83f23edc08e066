// The Office 2007 look's planner views: headers, day captions, the time
// bar, the working hours and the current-time line, with every colour a
// shade of the view's base colour (the planner's own, else the style's
// work colour) and the fixed colours of the style's PLANNER section.

#include "CZaraVisualManager2007.h"

#include "CZaraDrawManager.h"
#include "ZaraLookPlannerTable.h"
#include "ZaraLookQueries.h"

#include <algorithm>

namespace look_2007_planner {

// Stands for "no colour". RGB leaves the top byte zero, so no colour built with it can equal this
// value. It is not the (COLORREF)-1 used for the same purpose elsewhere, and the two must not be
// mixed.
const COLORREF kNone = 0xFF000000;

// The drawing flag that gives every hour line the look's colour.
const DWORD kHourLineFlag = 0x4;

BOOL IsDayKind(CZaraPlannerView* pView) { return zara::look::IsPlannerView(pView, zara::PlannerViewDay); }
BOOL IsMonth(CZaraPlannerView* pView) { return zara::look::IsPlannerView(pView, zara::PlannerViewMonth); }

// Two one-colour frames one pixel apart: the today mark of week and month
// views.
void TodayFrame(CDC* pDC, const CRect& rect, COLORREF clr)
{
    // For a rectangle of 10, 10, 50, 30 the frames are 10, 10, 49, 30 and 9, 10, 50, 31. They
    // share the top row, and the second reaches one pixel outside at the left and at the bottom,
    // so callers must allow for that.
    pDC->Draw3dRect(CRect(rect.left, rect.top, rect.right - 1, rect.bottom), clr, clr);
    pDC->Draw3dRect(CRect(rect.left - 1, rect.top, rect.right, rect.bottom + 1), clr, clr);
}

}  // namespace look_2007_planner

// Scales saturation and value and keeps the hue, so the shades of one base colour stay related.
// Both results are capped at 1.0: a saturation of 0.6 times 1.88 gives 1.128 and becomes 1.0. A
// grey base has no saturation to scale and stays grey whatever the first factor is. There is no
// lower cap, so factors must not be negative.
COLORREF CZaraVisualManager2007::ShadePlannerColor(COLORREF clr, double dSaturation, double dValue)
{
    double dHue = 0.0, dS = 0.0, dV = 0.0;
    CZaraDrawManager::ColorToHsv(clr, dHue, dS, dV);
    return CZaraDrawManager::HsvToColor(dHue, std::min(dS * dSaturation, 1.0), std::min(dV * dValue, 1.0));
}

COLORREF CZaraVisualManager2007::GetPlannerBaseColor(CZaraPlannerView* pView)
{
    zara::LookPlannerColors colors;
    // The table's function is optional. Without it, or without a view, the struct keeps the values
    // it was constructed with, and the test below decides between its colour and the style's.
    if (pView != nullptr && zara::LookPlanner().pfnGetPlannerColors != nullptr)
        zara::LookPlanner().pfnGetPlannerColors(pView, colors);
    return colors.clrAppointment != look_2007_planner::kNone ? colors.clrAppointment : m_clrPlannerTodayCaption;
}

// Gives the selection's three shades, with bB winning when both flags are set. For a base of
// saturation 0.5 and value 0.8, bB gives 0.385 and 0.824, bA gives the palest at 0.1 and 0.912,
// and neither flag gives 0.17 and 0.896.
COLORREF CZaraVisualManager2007::PlannerSelectionShade(CZaraPlannerView* pView, BOOL bA, BOOL bB)
{
    const COLORREF clr = GetPlannerBaseColor(pView);
    if (bB)
        return ShadePlannerColor(clr, 0.77, 1.03);
    return bA ? ShadePlannerColor(clr, 0.2, 1.14) : ShadePlannerColor(clr, 0.34, 1.12);
}

// ---- colours

COLORREF CZaraVisualManager2007::GetPlannerAppointmentColor(CZaraPlannerView* pView, CZaraAppointment* pApp)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::GetPlannerAppointmentColor(pView, pApp);
    // The style colours by view and not by appointment, so pApp matters to the base look alone.
    return GetPlannerBaseColor(pView);
}

COLORREF CZaraVisualManager2007::GetPlannerAppointmentBackColor(CZaraPlannerView* pView, CZaraAppointment* pApp)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::GetPlannerAppointmentBackColor(pView, pApp);
    // Derived from the appointment colour query, as is the text colour below, so a change to that
    // query carries over to both.
    return ShadeColorWhite(GetPlannerAppointmentColor(pView, pApp));
}

COLORREF CZaraVisualManager2007::GetPlannerAppointmentTextColor(CZaraPlannerView* pView, CZaraAppointment* pApp)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::GetPlannerAppointmentTextColor(pView, pApp);
    return ShadeColorPair(GetPlannerAppointmentColor(pView, pApp), look_2007_planner::IsDayKind(pView));
}

// The views ask with the text flag for the pale shade and the selected flag
// for the strong one.
COLORREF CZaraVisualManager2007::GetPlannerSelectionColor(CZaraPlannerView* pView, CZaraAppointment* pApp,
                                                          BOOL bText, BOOL bSelected)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::GetPlannerSelectionColor(pView, pApp, bText, bSelected);
    return PlannerSelectionShade(pView, bText, bSelected);
}

COLORREF CZaraVisualManager2007::GetPlannerSelectionBorderColor(CZaraPlannerView* pView)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::GetPlannerSelectionBorderColor(pView);
    // Nearly doubles the saturation, so a base above about 0.53 reaches the cap. The resource
    // caption uses this same colour to fill a selected cell.
    return ShadePlannerColor(GetPlannerBaseColor(pView), 1.88, 0.56);
}

COLORREF CZaraVisualManager2007::GetPlannerSeparatorColor(CZaraPlannerView* pView)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::GetPlannerSeparatorColor(pView);
    return ShadePlannerColor(GetPlannerBaseColor(pView), 1.6, 0.85);
}

// A planner drawing with this look's flags has the hour-line flag: every
// hour line takes the deep shade. With flags of its own that lack it, its
// working-hours lines keep the base answer.
COLORREF CZaraVisualManager2007::GetPlannerHourLineColor(CZaraPlannerView* pView, BOOL bWorkingHours, BOOL bHour)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::GetPlannerHourLineColor(pView, bWorkingHours, bHour);
    const auto pfnFlags = zara::LookPlanner().pfnViewDrawFlags;
    // The view's own flags come first; a null view or a missing table function falls back to this
    // look's flags.
    const DWORD dwFlags = pView != nullptr && pfnFlags != nullptr ? pfnFlags(pView) : GetPlannerDrawFlags();
    // Flags of 0x5 contain 0x4, so working hours get the deep shade; 0x3 does not, and the base
    // answers. Lines outside working hours skip this test and take the deep shade either way.
    if (bWorkingHours && (dwFlags & look_2007_planner::kHourLineFlag) == 0)
        return CZaraVisualManager2003::GetPlannerHourLineColor(pView, bWorkingHours, bHour);
    return ShadePlannerColor(GetPlannerBaseColor(pView), 1.88, 0.5);
}

BOOL CZaraVisualManager2007::IsPlannerFullDayHeaderOwnerDraw()
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::IsPlannerFullDayHeaderOwnerDraw();
    return 0x6F1F;
}

void CZaraVisualManager2007::PreparePlannerBackground(BOOL bToday, BOOL bSelected)
{
    // The two flags stored below are read by OnFillPlannerHeader, so this call has to come before
    // the header of the same cell is filled. With no active style they keep their earlier values,
    // which does no harm there because the header fill then goes straight to the base.
    CZaraVisualManager2003::PreparePlannerBackground(bToday, bSelected);
    if (!IsStyleActive())
        return;
    m_bPlannerBackItemToday = bToday;
    m_bPlannerBackItemSelected = bSelected;
}

// ---- headers and day captions

void CZaraVisualManager2007::OnFillPlannerHeader(CDC* pDC, CZaraPlannerView* pView, CRect rect, BOOL bToday,
                                                 CZaraAppointment* pApp, BOOL bBackColor)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnFillPlannerHeader(pDC, pView, rect, bToday, pApp, bBackColor);
        return;
    }
    // The selection replaces the header's usual fill with the palest selection shade; it is not
    // laid over it.
    if (m_bPlannerBackItemSelected) {
        pDC->FillSolidRect(rect, PlannerSelectionShade(pView, TRUE, FALSE));
    } else {
        // The 2003 look fills with the appointment colour queries of the view.
        CZaraVisualManager2003::OnFillPlannerHeader(pDC, pView, rect, bToday, pApp, bBackColor);
    }
    // Comes after the fill, which would otherwise cover the frame. Day views are left out here.
    if (m_bPlannerBackItemToday && !look_2007_planner::IsDayKind(pView))
        look_2007_planner::TodayFrame(pDC, rect, m_clrPlannerTodayBorder);
}

// bSelected is the today flag of the cell, bHighlighted its selection
// (not shown with a style).
COLORREF CZaraVisualManager2007::OnDrawPlannerAppointment(CDC* pDC, CZaraPlannerView* pView, CRect rect,
                                                          BOOL bSelected, BOOL bHighlighted, BOOL bNoFrame,
                                                          BOOL bHorz)
{
    if (pDC == nullptr || !IsStyleActive())
        return CZaraVisualManager2003::OnDrawPlannerAppointment(pDC, pView, rect, bSelected, bHighlighted, bNoFrame,
                                                                bHorz);
    const BOOL bToday = bSelected;
    const BOOL bMonth = look_2007_planner::IsMonth(pView);
    // With a planner context set, a month cell gets no background at all from this method, and the
    // caller receives just the text colour.
    if (bMonth && m_pPlannerContext != nullptr)
        return m_clrPlannerNcText;
    const BOOL bDayKind = !bMonth && look_2007_planner::IsDayKind(pView);
    // Cells other than today give up some edge pixels: one on each side in day views, the bottom
    // row in a month. Today keeps its full rectangle.
    if (!bToday) {
        if (bDayKind)
            rect.DeflateRect(1, 1);
        else if (bMonth)
            rect.bottom--;
    }
    COLORREF clrFrame = look_2007_planner::kNone;
    CZaraDrawManager dm(*pDC);
    if (bToday) {
        const COLORREF* c = m_clrPlannerTodayGradients;
        if (bHorz) {
            // Each half gets its own mirrored gradient. At height 25 the middle lies 12 rows down,
            // so the halves take 12 and 13 rows and meet without a gap.
            const int nMiddle = rect.top + rect.Height() / 2;
            dm.FillTwoPartGradient(CRect(rect.left, rect.top, rect.right, nMiddle), c[0], c[1], c[1], c[0], FALSE, 50);
            dm.FillTwoPartGradient(CRect(rect.left, nMiddle, rect.right, rect.bottom), c[2], c[3], c[3], c[2], FALSE,
                                   50);
        } else {
            const int nMiddle = rect.left + rect.Width() / 2;
            // The same two colour pairs as in the horizontal case, but with the order inside each
            // pair swapped, so the outer and middle colours trade places.
            dm.FillTwoPartGradient(CRect(rect.left, rect.top, nMiddle, rect.bottom), c[1], c[0], c[0], c[1], TRUE, 50);
            dm.FillTwoPartGradient(CRect(nMiddle, rect.top, rect.right, rect.bottom), c[3], c[2], c[2], c[3], TRUE,
                                   50);
        }
        clrFrame = m_clrPlannerTodayBorder;
    } else {
        const COLORREF clrBase = GetPlannerBaseColor(pView);
        // The four shades differ mainly in saturation, from a at 0.2 through d at 0.37 and b at
        // 0.4 to c at 0.48; the value factors stay between 1.08 and 1.12.
        const COLORREF a = ShadePlannerColor(clrBase, 0.2, 1.12);
        const COLORREF b = ShadePlannerColor(clrBase, 0.4, 1.09);
        const COLORREF c = ShadePlannerColor(clrBase, 0.48, 1.08);
        const COLORREF d = ShadePlannerColor(clrBase, 0.37, 1.1);
        if (bHorz)
            dm.FillTwoPartGradient(rect, b, a, d, c, TRUE, 50);
        else
            dm.FillTwoPartGradient(rect, a, b, c, d, FALSE, 50);
        // In day views clrFrame stays kNone, so an ordinary day gets no frame. Today has set its
        // own colour above, whatever the view.
        if (!bDayKind)
            clrFrame = clrBase;
    }
    // bNoFrame suppresses today's frame as well as the ordinary one. Outside day views the frame
    // is widened by one pixel to the left and right of the cell.
    if (clrFrame != look_2007_planner::kNone && !bNoFrame) {
        if (!bDayKind)
            rect.InflateRect(1, 0);
        pDC->Draw3dRect(rect, clrFrame, clrFrame);
    }
    return RGB(0, 0, 0);
}

void CZaraVisualManager2007::OnDrawPlannerHeader(CDC* pDC, CZaraPlannerView* pView, CRect rect,
                                                 const CString& strText, int nAlign, BOOL bToday, COLORREF clrText)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawPlannerHeader(pDC, pView, rect, strText, nAlign, bToday, clrText);
        return;
    }
    rect.DeflateRect(2, 0);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // nAlign supplies the horizontal DT_ flags. DT_VCENTER has an effect only together with
    // DT_SINGLELINE, so the two must stay paired.
    pDC->DrawText(strText, rect, (UINT)nAlign | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}

// ---- time bar, caption bar, working hours, day captions, time line

COLORREF CZaraVisualManager2007::OnFillPlannerTimeBar(CDC* pDC, CZaraPlannerView* pView, CRect rect,
                                                      COLORREF* pclrLine)
{
    if (pDC == nullptr || !IsStyleActive())
        return CZaraVisualManager2003::OnFillPlannerTimeBar(pDC, pView, rect, pclrLine);
    pDC->FillSolidRect(rect, m_clrPlannerNcArea);
    // The line colour is an optional result; callers that do not need it pass null.
    if (pclrLine != nullptr)
        *pclrLine = m_clrPlannerNcLine;
    return m_clrPlannerNcText;
}

void CZaraVisualManager2007::OnFillPlannerCaptionBar(CDC* pDC, CZaraPlannerView* pView, CRect rect)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnFillPlannerCaptionBar(pDC, pView, rect);
        return;
    }
    pDC->FillSolidRect(rect, m_clrPlannerNcArea);
}

void CZaraVisualManager2007::OnFillPlannerWorkingHours(CDC* pDC, CZaraPlannerView* pView, CRect rect)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnFillPlannerWorkingHours(pDC, pView, rect);
        return;
    }
    CZaraDrawManager dm(*pDC);
    CPen* pOld = pDC->SelectObject(&m_penTodayBorder);
    // The gradient ends in the today fill on the side where the line is drawn: at the right in a
    // schedule view, and reversed with the line along the bottom in the others. The line sits at
    // right or bottom itself, one pixel beyond the filled area.
    if (zara::look::IsPlannerView(pView, zara::PlannerViewSchedule)) {
        dm.FillGradient(rect, m_clrPlannerNcArea, m_clrTodayFill, FALSE);
        pDC->MoveTo(rect.right, rect.top);
        pDC->LineTo(rect.right, rect.bottom);
    } else {
        dm.FillGradient(rect, m_clrTodayFill, m_clrPlannerNcArea, TRUE);
        pDC->MoveTo(rect.left, rect.bottom);
        pDC->LineTo(rect.right, rect.bottom);
    }
    pDC->SelectObject(pOld);
}

void CZaraVisualManager2007::OnFillPlannerDayCaption(CDC* pDC, CZaraPlannerView* pView, CRect rect)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnFillPlannerDayCaption(pDC, pView, rect);
        return;
    }
    // A month's day captions blend into the surrounding area; other views show them in the base
    // colour.
    pDC->FillSolidRect(rect, look_2007_planner::IsMonth(pView) ? m_clrPlannerNcArea : GetPlannerBaseColor(pView));
}

void CZaraVisualManager2007::OnDrawPlannerDayCaptionBorder(CDC* pDC, CZaraPlannerView* pView, CRect rect)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawPlannerDayCaptionBorder(pDC, pView, rect);
        return;
    }
    // A bar one pixel wide on the last column, reaching two pixels above and below the caption: a
    // height of 20 gives a bar of 24. Other views get no border.
    if (look_2007_planner::IsMonth(pView))
        pDC->Draw3dRect(rect.right - 1, rect.top - 2, 1, rect.Height() + 4, m_clrPlannerNcText, m_clrPlannerNcText);
}

void CZaraVisualManager2007::OnFillPlannerTimeLine(CDC* pDC, CZaraPlannerView* pView, CRect rect)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnFillPlannerTimeLine(pDC, pView, rect);
        return;
    }
    // The strong selection shade, so the time line follows the view's base colour.
    pDC->FillSolidRect(rect, PlannerSelectionShade(pView, FALSE, TRUE));
}

// The today frame follows the caller's flag: the views clear the stored
// day flags once their day loop is done.
void CZaraVisualManager2007::OnFillPlannerResourceCaption(CDC* pDC, CZaraPlannerView* pView, CRect rect,
                                                          BOOL bToday, BOOL bSelected)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnFillPlannerResourceCaption(pDC, pView, rect, bToday, bSelected);
        return;
    }
    // Leaves the first column unfilled. It also makes room for the today frame, whose outer line
    // lies one pixel left of the rectangle it is given: with left moved from 10 to 11, that line
    // falls on 10, inside the caption.
    rect.left++;
    if (bSelected)
        pDC->FillSolidRect(rect, GetPlannerSelectionBorderColor(pView));
    if (bToday)
        look_2007_planner::TodayFrame(pDC, rect, m_clrPlannerTodayBorder);
}
