// How the day view paints itself: time rows with working hours and the
// selection, duration bars, the all-day band, the time bar with its hour
// labels and the current-time marker, appointments, icons and captions.
#include "CZaraPlannerViewDay.h"

#include "CZaraAppointment.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPlannerManagerCtrl.h"
#include "CZaraVisualManager.h"
#include "ZaraPlannerDates.h"
#include "ZaraPlannerTimeSlotColors.h"

#include <algorithm>

namespace {

// These bits are tested against GetDrawFlags(). kNoUpDownIcons must equal kFlagNoUpDownIcons in
// the input code, which uses it to ignore hits on icons.
const DWORD kNoDurationBars = 0x100;
const DWORD kBoldCaptions = 0x400;
const DWORD kSideBySideCaptions = 0x800;
const DWORD kNoUpDownIcons = 0x1000;
const DWORD kBoldToday = 0x100000;
const DWORD kLargeCaptions = 0x200000;
const DWORD kTwoLineCaptions = 0x800000;
const DWORD kBoldUpperLine = 0x1000000;
const DWORD kBoldUpperToday = 0x2000000;
const DWORD kLargeUpperLine = 0x4000000;
const DWORD kCompactTimeBar = 0x40000000;
const DWORD kTimeLineAcross = 0x80000000;
const UINT kSlotTextFormat = DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS;

BOOL IsToday(const COleDateTime& day)
{
    return zara::planner::IsSameDay(day, CZaraPlannerViewDay::GetNow());
}

// The look's grid colour, or the button shadow when it gives none.
COLORREF GridColor(COLORREF clr)
{
    return clr == CLR_DEFAULT ? g_globalData.m_clrBtnShadow : clr;
}

}  // namespace

// Captions are painted last, over whatever the rows and the band left at the top. Their strip
// begins at rectClient.left, so the corner above the time bar is left to OnDrawTimeBar.
void CZaraPlannerViewDay::OnPaint(CDC* pDC, const CRect& rect)
{
    PaintBelowCaptions(pDC);
    if (m_nCaptionHeight > 0)
        OnDrawDayCaptions(pDC, CRect(rectClient.left, rect.top, rect.right, rect.top + m_nCaptionHeight));
    CheckToolTips();
}

// The order is the stacking: rows, duration bars, band, time bar, timed appointments, icons. Timed
// appointments come after the time bar because the current-time line may run across the day
// columns, and they have to cover it.
void CZaraPlannerViewDay::PaintBelowCaptions(CDC* pDC)
{
    OnDrawClient(pDC, rectClient);
    OnDrawDurationBars(pDC);
    if (m_nAllDayHeight > 0) {
        const CRect band(rectClient.left, rectClient.top - m_nAllDayHeight, rectClient.right, rectClient.top);
        OnDrawAllDayArea(pDC, band);
        CRgn rgn;
        rgn.CreateRectRgnIndirect(band);
        pDC->SelectClipRgn(&rgn);
        // The band ends where rectClient begins, so the two do not overlap and OnDrawAppointments
        // picks the long appointments; the call with rectClient below picks the timed ones. The
        // clip region keeps either kind from spilling out of its area.
        OnDrawAppointments(pDC, band, COleDateTime());
        pDC->SelectClipRgn(nullptr);
    }
    if (!m_rectTimeBar.IsRectEmpty())
        OnDrawTimeBar(pDC, m_rectTimeBar, IsCurrentTimeVisible());
    {
        CRgn rgn;
        rgn.CreateRectRgnIndirect(rectClient);
        pDC->SelectClipRgn(&rgn);
        OnDrawAppointments(pDC, rectClient, COleDateTime());
        pDC->SelectClipRgn(nullptr);
    }
    OnDrawUpDownIcons(pDC);
}

void CZaraPlannerViewDay::OnDrawClient(CDC* pDC, const CRect& rectArea)
{
    const int m = GetTimeDeltaMinutes();
    const int nRowsPerHour = 60 / m;
    // Row numbers count from midnight and the end is exclusive: with m = 30, work from 8:00 to
    // 17:30 gives 16 and 35, so the row at 17:00 is the last working one.
    const int ws = GetFirstWorkingHour(FALSE) * nRowsPerHour + GetFirstWorkingMinute(FALSE) / m;
    const int we = GetLastWorkingHour(FALSE) * nRowsPerHour + GetLastWorkingMinute(FALSE) / m;
    // The owner is asked about the resource the control shows.
    const UINT nResource = planner != nullptr ? planner->GetCurrentResourceID() : 0;
    std::vector<TimeColumn> columns;
    for (INT_PTR i = 0; i < dayRects.GetSize(); i++)
        columns.push_back({dayRects[i], static_cast<int>(i), nResource, ws, we, TRUE});
    DrawTimeColumns(pDC, rectArea, columns);
}

// Fills the whole area as non-working time, then paints over the rows that differ and adds lines,
// slot texts and strips. Day, resource and working rows come with each column, so the caller
// decides what the columns stand for.
void CZaraPlannerViewDay::DrawTimeColumns(CDC* pDC, const CRect& rectArea, const std::vector<TimeColumn>& columns)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    CPen penHour[2];
    CPen penRow[2];
    for (int k = 0; k < 2; k++) {
        // Index 0 holds the working colour and 1 the non-working one; nKind below follows the same
        // order.
        penHour[k].CreatePen(PS_SOLID, 0, GridColor(GetGridLineColor(k == 0, TRUE)));
        penRow[k].CreatePen(PS_SOLID, 0, GridColor(GetGridLineColor(k == 0, FALSE)));
    }
    CBrush brSelection(pLook->GetPlannerSelectedTimeColor(this));
    CPen penSeparator(PS_SOLID, 0, pLook->GetPlannerSeparatorColor(this));
    CPen* pOldPen = pDC->SelectObject(&penSeparator);
    const COLORREF clrBackground = pLook->GetPlannerBackgroundColor();
    pLook->PreparePlannerBackground(0, 0);
    OnFillTimeSlot(pDC, rectArea, FALSE);

    const int m = GetTimeDeltaMinutes();
    const int nRowsPerHour = 60 / m;
    const int rh = rowHeight;
    const DWORD dwFlags = GetDrawFlags();
    const BOOL bBars = (dwFlags & kNoDurationBars) == 0;
    const int sw = DpiScaleValue(6);
    const int rf = GetFirstVisibleRow();
    // re is exclusive and capped at the end of the day, 48 rows with m = 30. A row height of 0
    // gives no rows and avoids the division.
    const int re = rh > 0 ? std::min(rf + rectArea.Height() / rh, 24 * nRowsPerHour) : rf;
    // A selection of whole days shows in the all-day band and captions only.
    auto isMidnight = [](const COleDateTime& t) { return t.GetHour() == 0 && t.GetMinute() == 0 && t.GetSecond() == 0; };
    auto isLastSecond = [](const COleDateTime& t) {
        return t.GetHour() == 23 && t.GetMinute() == 59 && t.GetSecond() == 59;
    };
    // Both orders are tested because SelectWholeDays hands over a backward range with its start at
    // 23:59:59 and its end at midnight.
    const BOOL bWholeDays = (isMidnight(selStart) && isLastSecond(selEnd)) ||
                            (isMidnight(selEnd) && isLastSecond(selStart));

    for (size_t i = 0; i < columns.size(); i++) {
        const TimeColumn& tc = columns[i];
        const COleDateTime day = dateStart + COleDateTimeSpan(tc.nDay, 0, 0, 0);
        const int nDayOfWeek = day.GetDayOfWeek();
        const BOOL bWeekend = nDayOfWeek == 1 || nDayOfWeek == 7;
        const CRect& column = tc.rect;
        const int ws = tc.nWorkStart;
        const int we = tc.nWorkEnd;
        const UINT nResource = tc.nResource;
        // The row starts right of the duration strip and its line: with sw = 6, 7 pixels in. Its
        // bottom is one pixel short of the row height, which is where the grid line goes.
        CRect row(column.left + (bBars ? sw + 1 : 0), column.top, column.right, column.top + rh - 1);
        ZARA_PLANNER_TIMESLOT_COLORS record;
        record.pView = this;
        // Minus one minute plus 59 seconds, that is one second back: a slot from 9:00 with m = 30
        // is asked for up to 9:29:59.
        const COleDateTimeSpan lastSecond(0, 0, -1, 59);
        // Asks once for the whole visible range; a nonzero answer and its colours then hold for
        // the entire column. With zero, the rows are asked for one by one below.
        const int a = GetTimeSlotColors(nResource, day + COleDateTimeSpan(0, 0, rf * m, 0),
                                        day + COleDateTimeSpan(0, 0, re * m, 0) + lastSecond, &record);
        for (int j = rf; j < re; j++) {
            const COleDateTime rowStart = day + COleDateTimeSpan(0, 0, j * m, 0);
            const int aj = a != 0 ? a
                                  : GetTimeSlotColors(nResource, rowStart,
                                                      rowStart + COleDateTimeSpan(0, 0, m, 0) + lastSecond, &record);
            BOOL bWorking = FALSE;
            // 1 makes the row non-working, 2 working, 3 follows the working hours even on
            // weekends, and other values follow them on weekdays only.
            if (aj == 1)
                bWorking = FALSE;
            else if (aj == 2)
                bWorking = TRUE;
            else if (aj == 3)
                bWorking = ws <= j && j < we;
            else
                bWorking = !bWeekend && ws <= j && j < we;
            if (tc.bSelection && !bWholeDays && IsDateInSelection(rowStart)) {
                pDC->FillRect(row, &brSelection);
            } else if (bWorking) {
                if (record.clrWorking != CLR_DEFAULT) {
                    CBrush brush(record.clrWorking);
                    pDC->FillRect(row, &brush);
                } else {
                    OnFillTimeSlot(pDC, row, TRUE);
                }
            } else if (record.clrNonWorking != CLR_DEFAULT && record.clrNonWorking != clrBackground) {
                CBrush brush(record.clrNonWorking);
                pDC->FillRect(row, &brush);
            }
            if (!record.strText.IsEmpty()) {
                CRect rectText = row;
                rectText.DeflateRect(record.rectMargins);
                const COLORREF clrOld =
                    record.clrText != CLR_DEFAULT ? pDC->SetTextColor(record.clrText) : pDC->GetTextColor();
                pDC->DrawText(record.strText, rectText, kSlotTextFormat);
                pDC->SetTextColor(clrOld);
            }
            const int nKind = bWorking ? 0 : 1;
            // The line belongs to the row's lower edge: with two rows an hour, row 17 from 8:30
            // has 18 % 2 = 0 and gets the hour line at 9:00.
            pDC->SelectObject((j + 1) % nRowsPerHour == 0 ? &penHour[nKind] : &penRow[nKind]);
            DrawLine(pDC, row.left, row.bottom, row.right, row.bottom);
            row.OffsetRect(0, rh);
        }
        pDC->SelectObject(&penSeparator);
        if (bBars) {
            const CRect strip(column.left, column.top, column.left + sw, column.bottom);
            pDC->FillRect(strip, &g_globalData.m_brWindow);
            DrawLine(pDC, strip.right, strip.top, strip.right, strip.bottom);
        }
        if (i > 0)
            DrawLine(pDC, column.left, column.top, column.left, column.bottom);
    }
    // The pens above are destroyed on return, and GDI does not delete a pen that is still
    // selected.
    pDC->SelectObject(pOldPen);
}

void CZaraPlannerViewDay::OnDrawDurationBars(CDC* pDC)
{
    const AppointmentArray* pQuery = GetQueryAppointments();
    const BOOL bDrag = UseDragAppointments();
    if ((GetDrawFlags() & kNoDurationBars) != 0 || ((pQuery == nullptr || pQuery->IsEmpty()) && !bDrag))
        return;
    const int nDays = GetViewDuration();
    // Columns are looked up by day number below, so a layout that does not match the number of
    // days paints nothing.
    if (dayRects.GetSize() != nDays || nDays <= 0)
        return;
    const int rh = rowHeight;
    const int m = GetTimeDeltaMinutes();
    const int sw = DpiScaleValue(6);
    const DROPEFFECT effect = GetDragOverResult();
    // In a move the drag copies stand in for the selected originals, which are then left out; with
    // a copy, or still at the starting place, the originals are drawn too.
    const BOOL bMovingAway = bDrag && effect != DROPEFFECT_NONE && (effect & DROPEFFECT_COPY) == 0 && !IsCaptureAtStart();

    auto draw = [&](const AppointmentArray& apps, BOOL bQueried) {
        for (INT_PTR n = 0; n < apps.GetSize(); n++) {
            CZaraAppointment* pApp = apps[n];
            if (pApp == nullptr || !zara::planner::IsLongAppointment(pApp) || pApp->GetDurationColor() == CLR_DEFAULT ||
                (bQueried && bMovingAway && pApp->IsSelected()))
                continue;
            COleDateTime first = zara::planner::DateOnly(pApp->GetStart());
            COleDateTime last = zara::planner::DateOnly(pApp->GetFinish());
            const BOOL bStartCut = first < dateStart;
            const BOOL bFinishCut = zara::planner::DateOnly(dateEnd) < last;
            if (bStartCut)
                first = dateStart;
            if (bFinishCut)
                last = zara::planner::DateOnly(dateEnd);
            // Column numbers of the first and last day within the shown dates. In a view from
            // Monday to Friday, an appointment from Wednesday to next Tuesday is cut to Friday: c0
            // = 2, c1 = 2 + 2 = 4.
            const int c0 = zara::planner::WholeDays(first - dateStart);
            const int c1 = std::min(nDays - 1, c0 + zara::planner::WholeDays(last - first));
            CBrush brush(GetDurationStripColor(pApp));
            for (int c = std::max(0, c0); c <= c1; c++) {
                const CRect* pColumn = GetDurationColumn(pApp, c);
                if (pColumn == nullptr)
                    continue;
                const CRect& column = *pColumn;
                // After the deflate the strip runs from column.left + 1 to column.left + sw; in
                // the appointment's first column it starts one pixel further left.
                CRect strip(column.left - (c == c0 ? 1 : 0), column.top - 1, column.left + 1 + sw,
                            column.top - 1 + GetRowCount() * rh);
                strip.DeflateRect(1, 0);
                if (!pApp->IsAllDay()) {
                    // Moves the strip so that its top stands for midnight, scrolled rows included.
                    // With rh = 20, m = 30 and row 16 at the top it goes up by 320; a start at
                    // 9:30 adds 20 * 570 / 30 = 380, so the bar begins 60 below the unscrolled
                    // top. The intersection then cuts off what lies outside the column.
                    strip.OffsetRect(0, -GetFirstVisibleRow() * rh);
                    const int nTop = strip.top;
                    if (c == c1 && !bFinishCut) {
                        const COleDateTime& finish = pApp->GetFinish();
                        strip.bottom = nTop + zara::planner::RoundToInt(
                                                  rh * (finish.GetHour() * 60.0 + finish.GetMinute()) / m);
                    }
                    if (c == c0 && !bStartCut) {
                        const COleDateTime& start = pApp->GetStart();
                        strip.top += zara::planner::RoundToInt(rh * (start.GetHour() * 60.0 + start.GetMinute()) / m);
                    }
                    strip.IntersectRect(strip, column);
                }
                pDC->FillRect(strip, &brush);
            }
        }
    };
    if (pQuery != nullptr)
        draw(*pQuery, TRUE);
    if (bDrag)
        draw(dragAppointments, FALSE);
}

// nDay must be a valid index of dayRects. It is not checked here; OnDrawDurationBars compares the
// counts first and limits its loop.
const CRect* CZaraPlannerViewDay::GetDurationColumn(CZaraAppointment*, int nDay) const
{
    return &dayRects[nDay];
}

COLORREF CZaraPlannerViewDay::GetDurationStripColor(CZaraAppointment* pApp)
{
    return CZaraVisualManager::GetInstance()->GetPlannerAppointmentDurationColor(this, pApp);
}

// With a zero value the appointments are drawn without regard to the day. With a day given, timed
// ones not visible on it are reported in the result instead: 0x1 for one that ends at or above the
// area's top, 0x2 for one that reaches below it.
BYTE CZaraPlannerViewDay::OnDrawAppointments(CDC* pDC, const CRect& rectArea, const COleDateTime& value)
{
    const AppointmentArray* pQuery = GetQueryAppointments();
    if ((pQuery == nullptr || pQuery->IsEmpty()) && dragAppointments.IsEmpty())
        return 0;
    CRect rectTime;
    // Whether the area overlaps rectClient decides the kind drawn: timed appointments if it does,
    // long ones otherwise.
    const BOOL bTimed = rectTime.IntersectRect(rectArea, rectClient);
    const BOOL bDay = !zara::planner::IsZeroDate(value);
    const BOOL bDragging = IsDragDrop() && GetDragOverResult() != DROPEFFECT_NONE;
    const DROPEFFECT effect = GetDragOverResult();
    std::vector<CZaraAppointment*> late;
    BYTE nFlags = 0;
    for (int nPass = 0; nPass < 2; nPass++) {
        // The copies are shown only for a drag this control started.
        if (nPass == 1 && (!IsDragDrop() || dragAppointments.IsEmpty()))
            break;
        const AppointmentArray* pApps = nPass == 0 ? pQuery : &dragAppointments;
        for (INT_PTR n = 0; pApps != nullptr && n < pApps->GetSize(); n++) {
            CZaraAppointment* pApp = pApps->GetAt(n);
            if (pApp == nullptr || zara::planner::IsLongAppointment(pApp) == bTimed || (bDay && !zara::planner::AppointmentOnDate(*pApp, value)))
                continue;
            const BOOL bSelected = pApp->IsSelected();
            // Selected ones wait until the rest is done. Queried ones wait only outside a drag,
            // since during one the copies of the second pass carry the selection.
            if (bSelected && ((nPass == 0 && !bDragging) || nPass == 1))
                late.push_back(pApp);
            if (!bDay || pApp->IsVisibleDraw(value)) {
                if (!bSelected) {
                    pApp->OnDrawDate(pDC, this, value);
                } else if (nPass == 0 && bDragging &&
                           ((effect & DROPEFFECT_COPY) != 0 || IsCaptureAtStart())) {
                    // An original that stays in place during the drag is drawn with its selection
                    // off for a moment, leaving the selected look to the copy; the flag has to be
                    // set back afterwards.
                    pApp->SetSelected(FALSE);
                    pApp->OnDrawDate(pDC, this, value);
                    pApp->SetSelected(TRUE);
                }
            } else if (!zara::planner::IsLongAppointment(pApp)) {
                if (rectArea.IsRectEmpty())
                    nFlags |= 0x1;
                else
                    nFlags |= rectArea.top < pApp->GetRectDraw(value).bottom ? 0x2 : 0x1;
            }
        }
    }
    // Selected appointments go over the others.
    const int nGrow = DpiScaleValue(6) - 1;
    // Reverse order paints the first one collected last, on top of the rest.
    for (auto it = late.rbegin(); it != late.rend(); ++it) {
        CZaraAppointment* pApp = *it;
        if (!bDay) {
            pApp->OnDrawDate(pDC, this, value);
        } else if (zara::planner::IsLongAppointment(pApp)) {
            if (pApp->IsVisibleDraw(value))
                pApp->OnDrawDate(pDC, this, value);
        } else if (pApp->IsSelected()) {
            CRect rect = pApp->GetRectDraw(value);
            // A selected timed appointment is still drawn when it lies just above or below the
            // area, by less than nGrow pixels.
            rect.InflateRect(0, nGrow);
            CRect shown;
            if (shown.IntersectRect(rect, rectArea))
                pApp->OnDrawDate(pDC, this, value);
        }
    }
    return nFlags;
}

// The band icons use the same rectangles that HitTestArea tests; the base class is left to draw
// its own.
void CZaraPlannerViewDay::OnDrawUpDownIcons(CDC* pDC)
{
    if ((GetDrawFlags() & kNoUpDownIcons) != 0 || pDC == nullptr || pDC->GetSafeHdc() == nullptr || planner == nullptr)
        return;
    // A band lower than the icons shows none anywhere.
    if (m_nAllDayHeight < planner->GetImageSize().cy)
        return;
    DrawImageIcons(pDC, 0, m_arAllDayUpIcons);
    DrawImageIcons(pDC, 1, m_arAllDayDownIcons);
    CZaraPlannerView::OnDrawUpDownIcons(pDC);
}

void CZaraPlannerViewDay::OnDrawAllDayArea(CDC* pDC, const CRect& rectBand)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    pLook->OnFillPlannerAllDayArea(pDC, this, rectBand);
    if (dayRects.GetSize() > 1) {
        CPen pen(PS_SOLID, 0, pLook->GetPlannerSeparatorColor(this));
        CPen* pOldPen = pDC->SelectObject(&pen);
        for (INT_PTR i = 1; i < dayRects.GetSize(); i++)
            DrawLine(pDC, dayRects[i].left, rectBand.top, dayRects[i].left, rectBand.bottom - 1);
        pDC->SelectObject(pOldPen);
    }
    for (INT_PTR i = 0; i < dayRects.GetSize(); i++) {
        const COleDateTime day = dateStart + COleDateTimeSpan(static_cast<LONG>(i), 0, 0, 0);
        // The band's last pixel row stays free of the cells. A whole-day range shows here because
        // DrawTimeColumns leaves it out of the rows.
        const CRect cell(dayRects[i].left, rectBand.top, dayRects[i].right, rectBand.bottom - 1);
        pLook->OnFillPlannerAllDayCell(pDC, this, cell, IsToday(day), IsWholeDaySelected(static_cast<int>(i)));
    }
}

void CZaraPlannerViewDay::OnDrawTimeLine(CDC* pDC, const CRect& rect)
{
    CZaraVisualManager::GetInstance()->OnDrawPlannerTimeLine(pDC, this, rect);
}

// Gives an empty rectangle when the marker is out of sight, which OnDrawTimeBar takes as nothing
// to draw.
CRect CZaraPlannerViewDay::GetTimeLineRect(const CRect& tb) const
{
    const int rh = rowHeight;
    const int p = 60 / GetTimeDeltaMinutes();
    const int yt = tb.top + m_nCaptionHeight + m_nAllDayHeight;
    const int y0 = yt - vertScrollPos * rh - 1;
    // Hours since the first view hour, as a fraction. At 10:30 with a first hour of 0, two rows an
    // hour, rh = 20 and 16 rows scrolled off, y is yt - 321 + 420 = yt + 99.
    const double dHours = m_dtNow.GetMinute() / 60.0 + m_dtNow.GetHour() - GetFirstViewHour();
    const int y = y0 + zara::planner::RoundToInt(dHours * p * rh);
    // y is the marker's lower edge; it is half a row high, or a quarter when a row is a full hour.
    CRect marker(tb.left + 5, y - (p < 2 ? rh / 4 : rh / 2), tb.right, y);
    const BOOL bAcross = (GetDrawFlags() & kTimeLineAcross) != 0;
    // A marker inside the bar may slide up beside the band and captions, because OnDrawTimeBar
    // fills that part again afterwards. One that runs across the columns has no such cover there
    // and stops at yt.
    if (y < (bAcross ? yt : tb.top) || marker.top > tb.bottom)
        return CRect();
    if (bAcross)
        marker.right = rectClient.right;
    return marker;
}

void CZaraPlannerViewDay::OnDrawTimeBar(CDC* pDC, const CRect& tb, BOOL bShowTimeLine)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const DWORD dwFlags = GetDrawFlags();
    const BOOL bCompact = (dwFlags & kCompactTimeBar) != 0;
    const BOOL b24 = zara::planner::Is24HourTime();
    CString strAM = zara::planner::GetTimeDesignator(TRUE);
    CString strPM = zara::planner::GetTimeDesignator(FALSE);
    strAM.MakeLower();
    strPM.MakeLower();
    COLORREF clrLine = g_globalData.m_clrBtnShadow;
    // The fill returns the text colour and may replace clrLine, so the pen is made after it.
    const COLORREF clrOldText = pDC->SetTextColor(pLook->OnFillPlannerTimeBar(pDC, this, tb, &clrLine));
    const int rh = rowHeight;
    const int p = 60 / GetTimeDeltaMinutes();
    const int yt = tb.top + m_nCaptionHeight + m_nAllDayHeight;
    const int y0 = yt - vertScrollPos * rh - 1;
    CPen pen(PS_SOLID, 0, clrLine);
    CPen* pOldPen = pDC->SelectObject(&pen);
    const UINT nLabelFormat = DT_RIGHT | DT_SINGLELINE | (p == 1 ? DT_VCENTER : 0);

    CFont fontHour;
    if (!bCompact) {
        LOGFONT lf = {};
        ::GetObjectW(GetFont(FALSE, FALSE), sizeof(lf), &lf);
        lf.lfHeight *= 2;
        fontHour.CreateFontIndirect(&lf);
    }
    const HFONT hHourFont = bCompact ? GetFont(FALSE, TRUE) : static_cast<HFONT>(fontHour.GetSafeHandle());

    // The marker goes in before the lines and labels, which then stay on top of it.
    CRect marker = bShowTimeLine ? GetTimeLineRect(tb) : CRect();
    if (!marker.IsRectEmpty())
        OnDrawTimeLine(pDC, marker);

    const int s = DpiScaleValue(5);
    const int mw = std::max<int>(DpiScaleValue(18), pDC->GetTextExtent(CString(L"000")).cx);
    const int xs = bCompact ? s : 0;
    const CString strSeparator = zara::planner::GetTimeSeparator();
    BOOL bFirstLabel = TRUE;
    for (int hr = GetFirstViewHour(); hr <= GetLastViewHour(); hr++) {
        const int nTop = y0 + (hr - GetFirstViewHour()) * p * rh;
        const CRect box(tb.left + s, nTop, tb.right - s, nTop + p * rh);
        // An hour scrolled wholly above the rows is skipped. One whose bottom is exactly at yt
        // still gets its line, but the test further down leaves out its label.
        if (box.bottom < yt)
            continue;
        if (p > 2 && !bCompact) {
            for (int k = 1; k < p; k++) {
                const int y = box.top + k * rh;
                if (y >= yt)
                    DrawLine(pDC, box.right - mw, y, box.right, y);
            }
        }
        DrawLine(pDC, box.left, box.bottom, box.right + xs, box.bottom);
        if (!(box.top >= yt || yt < box.bottom))
            continue;
        BOOL bCounted = FALSE;
        // The first hour in full view carries am or pm on a 12-hour clock. The 1 makes up for y0,
        // which lies a pixel above yt when nothing is scrolled.
        if (box.top >= yt - 1) {
            bCounted = bFirstLabel;
            bFirstLabel = FALSE;
        }
        // Hours above 23 wrap, so 25 shows as 1. On a 12-hour clock 0 becomes 12 and 13 becomes 1,
        // which is why bAM is taken before that change.
        int n = hr > 23 ? hr - 24 : hr;
        const BOOL bAM = n < 12;
        if (!b24)
            n = (n == 0 || n == 12) ? 12 : (n > 12 ? n - 12 : n);
        const CString& strDesignator = bAM ? strAM : strPM;
        const BOOL bDesignator = !b24 && (n == 12 || bCounted);
        if (p == 1 && !bCompact) {
            CString strLabel;
            if (!b24 && n == 12)
                strLabel.Format(L"12 %s", strDesignator.GetString());
            else
                strLabel.Format(L"%2d%s00", n, strSeparator.GetString());
            CRect rectLabel = box;
            pDC->DrawText(strLabel, rectLabel, nLabelFormat);
            continue;
        }
        if (!bCompact || bDesignator) {
            CRect rectMinutes(box.right - mw, box.top, box.right, box.top + rh);
            pDC->DrawText(bDesignator ? strDesignator : CString(L"00"), rectMinutes, DT_CENTER | DT_SINGLELINE);
        }
        CString strHour;
        strHour.Format(L"%d", n);
        const HGDIOBJ hOld = hHourFont != nullptr ? ::SelectObject(pDC->GetSafeHdc(), hHourFont) : nullptr;
        CRect rectHour(box.left, box.top, box.right - mw, box.bottom);
        pDC->DrawText(strHour, rectHour, nLabelFormat);
        if (hOld != nullptr)
            ::SelectObject(pDC->GetSafeHdc(), hOld);
    }

    // Fills the top part again, since an hour that is partly scrolled off has been drawn into it.
    const CRect rectTop(tb.left, tb.top, tb.right, yt);
    pLook->OnFillPlannerTimeBar(pDC, this, rectTop, &clrLine);
    DrawLine(pDC, tb.left + xs, yt - 1, tb.right + xs - s, yt - 1);
    DrawLine(pDC, tb.right - 1, tb.top, tb.right - 1, tb.bottom);
    // The line across is drawn again from the bar's right edge on, because the border just drawn
    // cuts through it.
    if ((dwFlags & kTimeLineAcross) != 0 && !marker.IsRectEmpty()) {
        marker.left = tb.right - 1;
        OnDrawTimeLine(pDC, marker);
    }
    pDC->SelectObject(pOldPen);
    pDC->SetTextColor(clrOldText);
}

void CZaraPlannerViewDay::OnDrawDayCaptions(CDC* pDC, const CRect& rectBand)
{
    if (dayRects.GetSize() == 0)
        return;
    const DWORD f = GetDrawFlags();
    OnDrawHeader(pDC, rectBand, dayRects[0].Width());
    // The font for the whole strip. DrawDayCaptionCell puts back what it selects, so one cell's
    // bold type does not reach the next.
    const HGDIOBJ hOldFont = SelectFont(pDC, (f & kBoldCaptions) != 0, (f & kLargeCaptions) != 0);
    for (INT_PTR i = 0; i < dayRects.GetSize(); i++) {
        const COleDateTime day = dateStart + COleDateTimeSpan(static_cast<LONG>(i), 0, 0, 0);
        const CRect r(dayRects[i].left, rectBand.top, dayRects[i].right, rectBand.bottom);
        DrawDayCaptionCell(pDC, r, day, IsWholeDaySelected(static_cast<int>(i)));
    }
    if (hOldFont != nullptr)
        ::SelectObject(pDC->GetSafeHdc(), hOldFont);
}

void CZaraPlannerViewDay::DrawDayCaptionCell(CDC* pDC, const CRect& r, const COleDateTime& day, BOOL bSel)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const DWORD f = GetDrawFlags();
    const BOOL bOwnHalves = pLook->IsPlannerCaptionSplitFill();
    const BOOL bToday = IsToday(day);
    const BOOL bFirstOfMonth = day.GetDay() == 1;
    // Today and the first of a month turn bold when the flag asks for it, unless the captions are
    // bold already.
    const BOOL bBoldDay = (f & kBoldToday) != 0 && (f & kBoldCaptions) == 0 && (bToday || bFirstOfMonth);
    const HGDIOBJ hCellFont = bBoldDay ? SelectFont(pDC, TRUE, (f & kLargeCaptions) != 0) : nullptr;
    auto fill = [&](const CRect& rect, BOOL bUpper) {
        // The 1 marks the upper part and is not an address, so it must not be dereferenced.
        pLook->SetPlannerContext(bUpper ? reinterpret_cast<void*>(1) : nullptr);
        return OnDrawDayCaption(pDC, rect, bToday, bSel, FALSE);
    };
    if ((f & (kSideBySideCaptions | kTwoLineCaptions)) == 0) {
        const COLORREF clr = fill(r, TRUE);
        OnDrawCaptionDate(pDC, r, day, clr, 1, FALSE);
    } else {
        CString strText;
        FormatDate(day, strText, captionFormat);
        const int nBreak = strText.Find(L'\n');
        if (nBreak < 0) {
            const COLORREF clr = fill(r, TRUE);
            OnDrawCaption(pDC, r, strText, clr, 0, FALSE);
        } else if ((f & kTwoLineCaptions) == 0) {
            const COLORREF clr = fill(r, TRUE);
            OnDrawCaption(pDC, r, strText.Left(nBreak), clr, 0, FALSE);
            // Only the day number bold on the first of a month.
            if (bBoldDay && !bToday)
                SelectFont(pDC, FALSE, (f & kLargeCaptions) != 0);
            if (nBreak + 1 < strText.GetLength())
                OnDrawCaption(pDC, r, strText.Mid(nBreak + 1), clr, 1, FALSE);
        } else {
            const int h = r.Height();
            const BOOL bLarge = (f & kLargeCaptions) != 0;
            const BOOL bLargeUpper = (f & kLargeUpperLine) != 0;
            // With h = 36 the split is at 18 for equal fonts, at 20 when only the upper line is
            // large and at 16 when only the lower one is.
            const int nSplit = bLarge == bLargeUpper ? r.top + h / 2
                                                     : (bLargeUpper ? r.top + h * 20 / 36 : r.top + h * 4 / 9);
            const CRect upper(r.left, r.top, r.right, nSplit);
            const CRect lower(r.left, nSplit, r.right, r.bottom);
            // With separate halves each fill below supplies its own text colour; otherwise this
            // one fill covers both lines.
            COLORREF clr = bOwnHalves ? g_globalData.m_clrBtnText : fill(r, TRUE);
            // The text before the line break goes into the lower half and the rest into the upper
            // one. hLower keeps the font from before both selections, so a single restore at the
            // end undoes them.
            const HGDIOBJ hLower = SelectFont(
                pDC, (f & kBoldCaptions) != 0 || ((f & kBoldToday) != 0 && (bToday || bFirstOfMonth)), bLarge);
            if (bOwnHalves)
                clr = fill(lower, FALSE);
            OnDrawCaption(pDC, lower, strText.Left(nBreak), clr, 0, FALSE);
            SelectFont(pDC, (f & kBoldUpperLine) != 0 || ((f & kBoldUpperToday) != 0 && bToday), bLargeUpper);
            if (bOwnHalves)
                clr = fill(upper, TRUE);
            OnDrawCaption(pDC, upper, strText.Mid(nBreak + 1), clr, 0, FALSE);
            if (hLower != nullptr)
                ::SelectObject(pDC->GetSafeHdc(), hLower);
        }
    }
    if (hCellFont != nullptr)
        ::SelectObject(pDC->GetSafeHdc(), hCellFont);
}
