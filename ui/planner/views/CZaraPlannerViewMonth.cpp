/*
 * Keeps the month view's range of whole weeks and lays out its cells and appointments. The date
 * setters move dateStart and dateEnd through SetRange, starting from a day that GetWeekStartOf
 * gives, so that a row begins on the first column's weekday. Layout then depends on order:
 * AdjustRects cuts the header and week bar off rectClient, AdjustDayRects divides what is left
 * into dayRects, one per day, and AdjustAppointments stacks appointments in those cells. The last
 * step lays out nothing unless dayRects matches the number of days in view.
 */
#include "CZaraPlannerViewMonth.h"

#include "CZaraAppointment.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPlannerManagerCtrl.h"
#include "ZaraPlannerDates.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CZaraPlannerViewMonth, CZaraPlannerView)

namespace {

const DWORD kMonthWeekBar = 0x200;
const DWORD kMonthTallHeader = 0x4000000;
const DWORD kMonthWeekBarRowWide = 0x10000000;
const DWORD kMonthWeekCaptionsWhole = 0x20000000;
const int kMonthScrollPage = 5;
const int kMonthScrollMax = 250;
// Two to six week rows, both multiples of 7, so that clamping in SetDateInterval still leaves
// whole weeks.
const int kMinDays = 14;
const int kMaxDays = 42;

COleDateTimeSpan MonthDays(int n)
{
    return COleDateTimeSpan(n, 0, 0, 0);
}

}  // namespace

CZaraPlannerViewMonth::CZaraPlannerViewMonth()
{
    dateEnd = dateStart + COleDateTimeSpan(m_nDayCount - 1, 23, 59, 59);
}

// Days count from 1 for Sunday here, while the planner's setting counts from 0. A compressed
// weekend needs Sunday right after Saturday in the same row, so a Sunday start becomes Monday.
COleDateTime CZaraPlannerViewMonth::GetWeekStartOf(const COleDateTime& value) const
{
    int nFirst = CZaraPlannerManagerCtrl::GetFirstDayOfWeek() + 1;
    if (nFirst == 1 && IsCompressWeekend())
        nFirst = 2;
    return zara::planner::GetWeekStart(value, nFirst);
}

// The same rule as GetWeekStartOf, counted from 0 for Sunday; the two have to agree or the columns
// would not match the dates in them.
int CZaraPlannerViewMonth::GetFirstColumnDay() const
{
    const int f = CZaraPlannerManagerCtrl::GetFirstDayOfWeek();
    return f == 0 && IsCompressWeekend() ? 1 : f;
}

void CZaraPlannerViewMonth::SetRange(const COleDateTime& first)
{
    dateStart = first;
    // The end is the last second of the last day, so 35 days end at start plus 34 days 23:59:59
    // and any time on that day still compares as inside.
    dateEnd = first + COleDateTimeSpan(m_nDayCount - 1, 23, 59, 59);
}

COleDateTime CZaraPlannerViewMonth::CalculateDateStart(const COleDateTime& value) const
{
    return GetWeekStartOf(COleDateTime(value.GetYear(), value.GetMonth(), 1, 0, 0, 0));
}

void CZaraPlannerViewMonth::SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL bRedraw)
{
    SetWholeDaySelection(start, end, bRedraw);
}

void CZaraPlannerViewMonth::SetDate(const COleDateTime& value)
{
    const COleDateTime day = zara::planner::DateOnly(value);
    // A day already in view leaves the weeks where they are; any other day brings its own week to
    // the top row.
    if (dateEnd < day || day < dateStart)
        SetRange(GetWeekStartOf(day));
    CZaraPlannerView::SetDate(day);
}

void CZaraPlannerViewMonth::SetDateInterval(const COleDateTime& start, const COleDateTime& end)
{
    const int nDays = zara::planner::WholeDays(end - start);
    // Rounds up to whole weeks: 30 days give 28, then 35. The clamp turns 7 days into 14 and 63
    // into 42.
    int nCount = nDays / 7 * 7;
    if (nDays > nCount)
        nCount += 7;
    m_nDayCount = std::min(kMaxDays, std::max(kMinDays, nCount));
    // With weeks set to start on Sunday but compressed, a Sunday start would fall in the week of
    // the Monday six days before. One day more picks the Monday that follows it.
    COleDateTime first = start;
    if (IsCompressWeekend() && CZaraPlannerManagerCtrl::GetFirstDayOfWeek() == 0)
        first += MonthDays(1);
    SetRange(GetWeekStartOf(first));
    // Without this, SetDate would find the old date outside the new range and move the range away
    // from the requested start.
    if (date < dateStart || dateEnd < date)
        date = dateStart;
    SetDate(date);
}

void CZaraPlannerViewMonth::SetCompressWeekend(BOOL bCompress)
{
    if ((bCompress != FALSE) == (m_bCompressWeekend != FALSE))
        return;
    m_bCompressWeekend = bCompress;
    // With Monday first, both modes begin their weeks on the same day, so only the cells change.
    if (CZaraPlannerManagerCtrl::GetFirstDayOfWeek() == 1) {
        AdjustLayout(TRUE);
        return;
    }
    // The first day may change: from a Sunday start, compressing moves it back six days to a
    // Monday. SetDate then moves the range again if the date has dropped off the end.
    SetRange(GetWeekStartOf(dateStart));
    SetDate(date);
}

void CZaraPlannerViewMonth::SetDrawTimeFinish(BOOL bDraw)
{
    SetLayoutOption(m_bDrawTimeFinish, bDraw);
}

void CZaraPlannerViewMonth::SetDrawTimeAsIcons(BOOL bDraw)
{
    SetLayoutOption(m_bDrawTimeAsIcons, bDraw);
}

void CZaraPlannerViewMonth::SetWeekBarStyle(int nStyle)
{
    if (nStyle == m_nWeekBarStyle)
        return;
    m_nWeekBarStyle = nStyle;
    // Without a week bar the style is only stored and costs no new layout.
    if ((GetDrawFlags() & kMonthWeekBar) != 0)
        AdjustLayout(TRUE);
}

void CZaraPlannerViewMonth::GetCaptionFormatStrings(CStringArray& arFormats)
{
    arFormats.RemoveAll();
    arFormats.Add(L"dddd");
    arFormats.Add(L"ddd");
}

void CZaraPlannerViewMonth::AdjustRects(CDC*, const CRect&)
{
    const DWORD f = GetDrawFlags();
    const int rh = rowHeight;
    // A row height of 20 gives a tall header of 25.
    m_nHeaderHeight = (f & kMonthTallHeader) != 0 ? rh * 5 / 4 : rh;
    m_nWeekBarWidth = 0;
    if ((f & kMonthWeekBar) != 0)
        m_nWeekBarWidth = (f & kMonthWeekBarRowWide) != 0 ? GetRowHeight() : DpiScaleValue(3) + rh;
    rectClient.left += m_nWeekBarWidth;
    AdjustScrollbars();
    rectClient.top += m_nHeaderHeight;
}

void CZaraPlannerViewMonth::AdjustDayRects()
{
    const CRect& c = rectClient;
    const int nDays = GetViewDuration();
    const int nWeeks = nDays / 7;
    const BOOL bCompress = IsCompressWeekend();
    const int nColumns = bCompress ? 6 : 7;
    if (nWeeks <= 0)
        return;
    // Cells are one pixel short of their pitch, which leaves room for the separator lines: a width
    // of 703 in 7 columns gives cells 99 wide every 100 pixels. The last column and the last row
    // run on to the client's edge and take up the rounding remainder.
    const int cw = zara::planner::RoundToInt(static_cast<double>(c.Width()) / nColumns) - 1;
    const int chh = zara::planner::RoundToInt(static_cast<double>(c.Height()) / nWeeks) - 1;
    if (dayRects.GetSize() != nDays)
        dayRects.SetSize(nDays);
    const int f = GetFirstColumnDay();
    for (int w = 0; w < nWeeks; w++) {
        const int nRowTop = (chh + 1) * w + c.top;
        const int nRowBottom = w == nWeeks - 1 ? c.bottom : nRowTop + chh;
        CRect rect(c.left, nRowTop, c.left + cw, nRowBottom);
        int nColumn = 0;
        for (int d = 0; d < 7; d++) {
            // k is -1 on Saturday and 0 on Sunday whatever day comes first: with Monday first (f =
            // 1), d = 5 gives -1 and d = 6 gives 0.
            const int k = f + d - 7;
            if (bCompress && k == -1) {
                rect.bottom = chh / 2 + rect.top;  // Saturday above
            } else if (bCompress && k == 0) {
                rect.top = rect.bottom + 1;  // Sunday below, in Saturday's column
                rect.bottom = nRowBottom;
            } else {
                rect.top = nRowTop;
                rect.bottom = nRowBottom;
            }
            dayRects[w * 7 + d] = rect;
            // Saturday does not advance the column, so that Sunday lands below it.
            if (bCompress && k == -1)
                continue;
            rect.OffsetRect(cw + 1, 0);
            nColumn++;
            if (nColumn == (bCompress ? 5 : 6))
                rect.right = c.right;
        }
    }

    if (m_nWeekBarWidth <= 0)
        return;
    const DWORD flags = GetDrawFlags();
    // If the week starts with a split Saturday and Sunday, their cells are only half a row high,
    // so the caption takes its height from the third day.
    INT_PTR nSource = bCompress && nDays > 1 && dayRects[0].top != dayRects[1].top ? 2 : 0;
    m_arWeekCaptionRects.SetSize(nWeeks);
    for (int w = 0; w < nWeeks; w++, nSource += 7) {
        const CRect& source = dayRects[nSource];
        CRect caption(c.left - ((flags & kMonthWeekBarRowWide) != 0 ? GetRowHeight() : rowHeight), source.top,
                      c.left, source.bottom);
        if ((flags & kMonthWeekCaptionsWhole) == 0)
            caption.top += GetRowHeight();
        // Reaches over the separator lines above and below the row.
        caption.InflateRect(0, 1);
        m_arWeekCaptionRects[w] = caption;
    }
}

void CZaraPlannerViewMonth::AdjustScrollbars()
{
    CentreEndlessScroll(kMonthScrollPage, kMonthScrollMax);
}

void CZaraPlannerViewMonth::AdjustAppointments()
{
    const AppointmentArray* pQuery = GetQueryAppointments();
    const BOOL bDrag = UseDragAppointments();
    const int nDays = GetViewDuration();
    if (((pQuery == nullptr || pQuery->IsEmpty()) && !bDrag) || dayRects.GetSize() != nDays) {
        ClearUpDownRects();
        return;
    }
    ResetDrawOfLists();

    const int rh = rowHeight;
    // The distance between lane tops. With a row height of 20 and 3 scaled pixels it is 22, so
    // lane 2 starts 44 below the first.
    const int nStep = rh - 1 + DpiScaleValue(3);
    const int nCaption = GetRowHeight();
    AppointmentArray arLong;
    auto collect = [&arLong](const AppointmentArray& apps) {
        for (INT_PTR i = 0; i < apps.GetSize(); i++)
            if (apps[i] != nullptr && zara::planner::IsLongAppointment(apps[i]))
                arLong.Add(apps[i]);
    };
    if (pQuery != nullptr)
        collect(*pQuery);
    if (bDrag)
        collect(dragAppointments);
    // Long appointments are sorted and placed before timed ones, so that they get the upper lanes
    // and their bars can run on from day to day.
    zara::planner::SortAppointments(arLong, arLong.GetSize(), 1);

    for (int i = 0; i < nDays; i++) {
        const COleDateTime day = dateStart + MonthDays(i);
        CRect r = dayRects[i];
        r.top += 1 + nCaption;
        r.DeflateRect(1, 0);
        // Within a week row both edges match the day before. A split Saturday after a full-height
        // day shares the top but not the bottom; Sunday below it, like the first day of a new row,
        // has another top.
        const BOOL bSameTop = i == 0 || dayRects[i].top == dayRects[i - 1].top;
        const BOOL bSameBottom = i == 0 || dayRects[i].bottom == dayRects[i - 1].bottom;
        std::vector<int> lanes;
        auto place = [&](CZaraAppointment* pApp) {
            if (!zara::planner::AppointmentOnDate(*pApp, day))
                return;
            const BOOL bLong = zara::planner::IsLongAppointment(pApp);
            int nLane = 0;
            // Takes the lowest free lane: with 0 and 2 in use, this is 1.
            while (std::find(lanes.begin(), lanes.end(), nLane) != lanes.end())
                nLane++;
            CRect rect(r.left, r.top + nLane * nStep, r.right, r.top + nLane * nStep + rh);
            CZaraAppointmentDSExMap& map = pApp->GetDrawMap();
            // A bar keeps its lane along the days of a week row.
            if (i > 0 && bSameTop && bLong && !map.IsEmpty()) {
                const CRect before = pApp->GetRectDraw(day - MonthDays(1));
                if (!before.IsRectEmpty() && before.top != rect.top) {
                    rect.top = before.top;
                    rect.bottom = before.bottom;
                }
            }
            // A new piece: below a split weekend, or each day of a timed
            // appointment over midnight.
            const BOOL bNewPiece = (bSameTop && !bSameBottom) ||
                                   (!bLong && !zara::planner::IsSameDay(pApp->GetStart(), pApp->GetFinish()));
            if (bNewPiece && !map.IsEmpty()) {
                CRect clipped;
                clipped.IntersectRect(rect, dayRects[i]);
                if (clipped.Height() < rect.Height() || clipped.bottom >= r.bottom || !bLong) {
                    CRect moved = rect;
                    moved.OffsetRect(0, 1);
                    pApp->SetRectDraw(moved, day);
                }
            }
            pApp->SetRectDraw(rect, day);
            // The lane is worked out from the final top, because a bar may have kept the previous
            // day's place: 44 below r.top at a step of 22 books lane 2 and leaves 0 and 1 free for
            // later appointments.
            lanes.push_back(nStep > 0 ? (rect.top - r.top) / nStep : 0);
        };
        for (INT_PTR n = 0; n < arLong.GetSize(); n++)
            place(arLong[n]);
        auto placeTimed = [&](const AppointmentArray& apps) {
            for (INT_PTR n = 0; n < apps.GetSize(); n++)
                if (apps[n] != nullptr && !zara::planner::IsLongAppointment(apps[n]))
                    place(apps[n]);
        };
        // Dragged timed appointments come before the queried ones and so choose their lanes first.
        if (bDrag)
            placeTimed(dragAppointments);
        if (pQuery != nullptr)
            placeTimed(*pQuery);
        CheckVisibleAppointments(day, r, TRUE);
    }
    CheckUpDownIcons(TRUE);
    toolTipsDirty = TRUE;
}

BOOL CZaraPlannerViewMonth::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    return ScrollByWeeks(nSBCode, nPos, pScrollBar);
}

void CZaraPlannerViewMonth::OnActivate(CZaraPlannerManagerCtrl* pPlanner, const CZaraPlannerView* pPrevView)
{
    if (pPrevView != nullptr)
        date = pPrevView->date;
    m_nDayCount = 35;
    SetRange(CalculateDateStart(zara::planner::DateOnly(date)));
    // Five weeks can end before the month does: if the 1st falls in the last column, a month of 31
    // days needs 6 + 31 = 37 cells. A date beyond the range falls back to the first cell.
    if (dateEnd < date || date < dateStart)
        date = dateStart;
    if (pPrevView != nullptr)
        SetSelection(pPrevView->selStart, pPrevView->selEnd, FALSE);
    else
        SetSelection(date, date, FALSE);
    // The base gets no previous view, since its date and selection were taken over above.
    CZaraPlannerView::OnActivate(pPlanner, nullptr);
}

BOOL CZaraPlannerViewMonth::CanCaptureAppointment(int nHitCode) const
{
    return CanCaptureSides(nHitCode);
}

void CZaraPlannerViewMonth::AddUpDownRect(UINT nFlags, const CRect& rectDay)
{
    AddDayCornerIcon(nFlags, rectDay);
}
