/*
 * Shows one or more days as columns of time rows beside a time bar, with captions and an all-day
 * band above. LayoutAreas divides the control and sets rowHeight, rectClient and the scroll
 * ranges; AdjustDayRects cuts rectClient into columns, and the conversions between points and
 * dates read these results, so they hold after a layout. SetSelection snaps the selection to whole
 * rows. A timer moves the current-time marker: layout starts or stops it depending on whether now
 * is in view, and deactivation and destruction stop it.
 */
#include "CZaraPlannerViewDay.h"

#include "CZaraAliveCheck.h"
#include "CZaraAppointment.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPlannerManagerCtrl.h"
#include "ZaraPlannerDates.h"

#include <algorithm>
#include <ctime>
#include <vector>

IMPLEMENT_DYNCREATE(CZaraPlannerViewDay, CZaraPlannerView)

namespace {

const COleDateTimeSpan kOneDay(1, 0, 0, 0);
const COleDateTimeSpan kRestOfDay(0, 23, 59, 59);
const DWORD kFlagTwoLineCaptions = 0x800000;
const DWORD kFlagLargeCaptions = 0x200000;
const DWORD kFlagLargeUpperCaption = 0x4000000;
const DWORD kFlagCompactTimeBar = 0x40000000;
const DWORD kFlagSideBySideCaptions = 0x800;

COleDateTime LocalNow()
{
    const __time64_t t = _time64(nullptr);
    struct tm local = {};
    _localtime64_s(&local, &t);
    // The C library counts years from 1900 and months from 0, hence the two corrections.
    return COleDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec);
}

CZaraPlannerViewDay::NowReader& NowSource()
{
    // One reader serves all day views; while it is null, GetNow uses the local clock.
    static CZaraPlannerViewDay::NowReader s_pfnNow = nullptr;
    return s_pfnNow;
}

}  // namespace

CZaraPlannerViewDay::CZaraPlannerViewDay()
{
    m_dtNow = COleDateTime();
    dateEnd = dateStart + kRestOfDay;
}

CZaraPlannerViewDay::~CZaraPlannerViewDay()
{
    // Passes FALSE because a tick would draw, and the view is being destroyed.
    StopNowTimer(FALSE);
}

void CZaraPlannerViewDay::SetNowReader(NowReader pfnNow)
{
    NowSource() = pfnNow;
}

COleDateTime CZaraPlannerViewDay::GetNow()
{
    return NowSource() != nullptr ? NowSource()() : LocalNow();
}

// ---- the time scale

int CZaraPlannerViewDay::GetTimeDeltaMinutes() const
{
    return zara::planner::GetTimeDeltaMinutes(planner != nullptr ? planner->GetTimeDelta() : 0);
}

int CZaraPlannerViewDay::GetFirstViewHour() const
{
    return planner != nullptr ? zara::planner::WholeViewHour(planner->m_dblFirstViewHour) : 0;
}

// Never before the first: a day of no rows would have nothing to divide
// its height among.
int CZaraPlannerViewDay::GetLastViewHour() const
{
    // Without a planner the first hour is 0 and the last 23, so the scale covers the whole day.
    if (planner == nullptr)
        return 23;
    return std::max(GetFirstViewHour(), zara::planner::WholeViewHour(planner->m_dblLastViewHour));
}

int CZaraPlannerViewDay::GetFirstWorkingHour(BOOL bRaw) const
{
    return planner != nullptr ? planner->GetFirstWorkingHour(bRaw) : 0;
}

int CZaraPlannerViewDay::GetFirstWorkingMinute(BOOL bRaw) const
{
    return planner != nullptr ? planner->GetFirstWorkingMinute(bRaw) : 0;
}

int CZaraPlannerViewDay::GetLastWorkingHour(BOOL bRaw) const
{
    return planner != nullptr ? planner->GetLastWorkingHour(bRaw) : 0;
}

int CZaraPlannerViewDay::GetLastWorkingMinute(BOOL bRaw) const
{
    return planner != nullptr ? planner->GetLastWorkingMinute(bRaw) : 0;
}

int CZaraPlannerViewDay::GetFirstViewWorkingHour() const
{
    return planner != nullptr ? planner->GetFirstViewWorkingHour() : 0;
}

int CZaraPlannerViewDay::GetFirstViewWorkingMinute() const
{
    return planner != nullptr ? planner->GetFirstViewWorkingMinute() : 0;
}

int CZaraPlannerViewDay::GetLastViewWorkingHour() const
{
    return planner != nullptr ? planner->GetLastViewWorkingHour() : 0;
}

int CZaraPlannerViewDay::GetLastViewWorkingMinute() const
{
    return planner != nullptr ? planner->GetLastViewWorkingMinute() : 0;
}

// Counts rows from midnight, not from the first hour shown. With a first hour of 8, half-hour rows
// and two rows scrolled away, it is 16 + 2 = 18, which stands for 09:00.
int CZaraPlannerViewDay::GetFirstVisibleRow() const
{
    return GetFirstViewHour() * 60 / GetTimeDeltaMinutes() + vertScrollPos;
}

BOOL CZaraPlannerViewDay::IsWholeDaySelected(int nDay) const
{
    return nDay >= 0 && nDay < m_arWholeDaySelected.GetSize() && m_arWholeDaySelected[nDay];
}

// ---- layout

void CZaraPlannerViewDay::CountAllDayDays(const AppointmentArray& apps, INT_PTR nFrom, INT_PTR nTo,
                                          std::vector<int>& counters) const
{
    const int nDays = static_cast<int>(counters.size());
    for (INT_PTR i = nFrom; i < nTo; i++) {
        const CZaraAppointment* pApp = apps[i];
        if (pApp == nullptr || !(pApp->IsAllDay() || pApp->IsLongerThanDay()))
            continue;
        // With a single day the dates are not looked at: each such appointment in the list counts.
        if (nDays < 2) {
            counters[0]++;
            continue;
        }
        COleDateTime start = zara::planner::DateOnly(pApp->GetStart());
        const COleDateTime& finish = pApp->GetFinish();
        // From here end is exclusive. An all-day finish names its last day, so a day is added. A
        // finish at 00:00 already excludes its date, while one at 08:00 is moved to the next
        // midnight so that its day counts.
        COleDateTime end = finish;
        if (pApp->IsAllDay())
            end = finish + kOneDay;
        else if (finish.GetHour() != 0 || finish.GetMinute() != 0)
            end = zara::planner::DateOnly(finish) + kOneDay;
        // Cutting off the days before the view first keeps the length below right. For three days
        // from 6 May and an all-day appointment from 5 to 7 May, start becomes 6 May, end is 8
        // May, and columns 0 and 1 are counted.
        if (start < dateStart)
            start = dateStart;
        const int nFirst = zara::planner::WholeDays(start - dateStart);
        const int nLast = std::min(nDays, nFirst + zara::planner::WholeDays(end - start));
        for (int n = std::max(0, nFirst); n < nLast; n++)
            counters[static_cast<size_t>(n)]++;
    }
}

int CZaraPlannerViewDay::CountAllDayRows() const
{
    const int nDays = GetViewDuration();
    if (nDays <= 0)
        return 0;
    std::vector<int> counters(static_cast<size_t>(nDays), 0);
    if (const AppointmentArray* pQuery = GetQueryAppointments())
        CountAllDayDays(*pQuery, 0, pQuery->GetSize(), counters);
    if (UseDragAppointments())
        CountAllDayDays(dragAppointments, 0, dragAppointments.GetSize(), counters);
    // The band is equally high across all days, so the busiest day decides.
    return *std::max_element(counters.begin(), counters.end());
}

void CZaraPlannerViewDay::AdjustRects(CDC*, const CRect& rectControl)
{
    LayoutAreas(rectControl, 0, CountAllDayRows());
}

// Shares the control's height among captions, the all-day band and the time rows.
// nExtraCaptionRows adds rows to the caption band; nAllDayCount is the largest number of all-day
// entries on one day, and at least one row is kept even when it is 0.
void CZaraPlannerViewDay::LayoutAreas(const CRect& rectControl, int nExtraCaptionRows, int nAllDayCount)
{
    if (IsCurrentTimeVisible())
        StartNowTimer(FALSE);
    else
        StopNowTimer(FALSE);

    const DWORD dwFlags = GetDrawFlags();
    const int m = GetTimeDeltaMinutes();
    const int nRows = GetRowCount();
    int rh = rowHeight;

    // Caption band: a count of rows, or pixels at once for large or
    // two-line captions.
    BOOL bCaptionCount = TRUE;
    m_nCaptionHeight = ((dwFlags & kFlagTwoLineCaptions) != 0 ? 2 : 1) + nExtraCaptionRows;
    if ((dwFlags & (kFlagTwoLineCaptions | kFlagLargeCaptions)) != 0) {
        bCaptionCount = FALSE;
        // With a row height of 20, a large caption takes 25 pixels; two lines take 40, 45 or 50
        // depending on which of them are large.
        m_nCaptionHeight = (dwFlags & kFlagLargeCaptions) != 0 ? rh * 5 / 4 : rh;
        if ((dwFlags & kFlagTwoLineCaptions) != 0)
            m_nCaptionHeight += (dwFlags & kFlagLargeUpperCaption) != 0 ? rh * 5 / 4 : rh;
    }

    const double k = (m == 60 || (dwFlags & kFlagCompactTimeBar) != 0) ? 2.5 : 3.0;
    m_rectTimeBar = rectControl;
    // Uses the row height before it grows, so taller rows do not widen the time bar.
    m_rectTimeBar.right = rectControl.left + static_cast<int>(rh * k) + DpiScaleValue(5);
    rectClient.left = m_rectTimeBar.right;

    const int nAllDayRows = std::max(1, nAllDayCount);

    // Rows grow to fill the height.
    const int cy = rectControl.Height();
    // The row height at which everything would just fill the control: a height of 1000 with 48
    // time rows, one caption row and one all-day row gives 20. Rows grow to it but do not shrink.
    const int p = bCaptionCount ? cy / (nRows + m_nCaptionHeight + nAllDayRows)
                                : (cy - m_nCaptionHeight) / (nRows + nExtraCaptionRows + nAllDayRows);
    // The starting height is kept for the second comparison below, once the real height of the
    // band is known.
    const int rh0 = rh;
    if (rh < p)
        rh = p;
    if (bCaptionCount)
        m_nCaptionHeight *= rh;
    else
        m_nCaptionHeight += nExtraCaptionRows * rh;
    m_nAllDayHeight = nAllDayRows * (rh + 2);
    rectClient.top += m_nCaptionHeight;
    headerScrollMax = 0;
    headerScrollPage = 1;

    // The all-day band takes at most half the height and scrolls.
    if (planner != nullptr && planner->IsHeaderScrollingEnabled() && m_nAllDayHeight > rectClient.Height() / 2) {
        // Shows as many rows as fit in half the height, but at least one, and scrolls if that is
        // fewer than there are.
        const int nVisible = std::max(1, std::min(nAllDayRows, rectClient.Height() / ((rh + 2) * 2)));
        if (nVisible != nAllDayRows) {
            headerScrollMax = nAllDayRows - 1;
            headerScrollPage = nVisible;
        }
        m_nAllDayHeight = nVisible * (rh + 2);
    }

    // Divides again, now with the band's final number of rows, and replaces the first estimate if
    // the result still exceeds the starting height.
    const int p2 = nRows > 0 ? (rectClient.Height() - m_nAllDayHeight) / nRows : 0;
    if (rh0 < p2)
        rh = p2;

    // The rows get whole pixels; the band takes what is left over.
    const int nSpare = rectClient.Height() - m_nAllDayHeight;
    if (nSpare < 0) {
        // The band alone is higher than the space, so it gets all of it and no room is left for
        // time rows.
        m_nAllDayHeight = rectClient.Height();
    } else if (rh > 0) {
        const int nFit = nSpare / rh;
        // If not all rows fit, the band takes the part of a row left over: 305 pixels at 20 a row
        // hold 15 rows, and the band gains 5. If they all fit, it takes everything the rows do not
        // need.
        if (nFit < nRows)
            m_nAllDayHeight += nSpare - nFit * rh;
        else
            m_nAllDayHeight = rectClient.Height() - nRows * rh;
    }
    rowHeight = rh;
    rectClient.top += m_nAllDayHeight;
    // Needs the final rowHeight and rectClient set just above, from which the page size is worked
    // out.
    AdjustScrollbars();
    // Snaps the existing selection again, as the row length may have changed since it was made.
    SetSelection(selStart, selEnd, FALSE);
}

void CZaraPlannerViewDay::AdjustDayRects()
{
    const int nDays = GetViewDuration();
    dayRects.SetSize(nDays);
    m_arWholeDaySelected.SetSize(nDays);
    if (nDays <= 0)
        return;
    const int w = zara::planner::RoundToInt(static_cast<double>(rectClient.Width()) / nDays);
    for (int i = 0; i < nDays; i++) {
        m_arWholeDaySelected[i] = FALSE;
        // The last column ends at the client edge and takes the rounding remainder: 1000 pixels
        // for three days give 333, 333 and 334.
        const int nRight = i == nDays - 1 ? rectClient.right : rectClient.left + (i + 1) * w;
        dayRects[i] = CRect(rectClient.left + i * w, rectClient.top, nRight, rectClient.bottom);
    }
}

void CZaraPlannerViewDay::AdjustScrollbars()
{
    const int nRows = GetRowCount();
    vertScrollPage = rowHeight > 0 ? rectClient.Height() / rowHeight : 0;
    vertScrollMax = nRows - 1;
    // Pulls the position back when the page has grown, so that no empty space shows below the last
    // row.
    vertScrollPos = std::min(vertScrollPos, nRows - vertScrollPage);
    // When the band does not scroll, a maximum of 0 and a page of 1 bring this to 0.
    headerScrollPos = std::min(headerScrollPos, headerScrollMax - headerScrollPage + 1);
    CZaraPlannerView::AdjustScrollbars();
}

BOOL CZaraPlannerViewDay::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    const BOOL bHeader =
        planner != nullptr && pScrollBar != nullptr && pScrollBar == planner->GetHeaderScrollBarCtrl(TRUE);
    // A reference, so that the code below moves either the band or the time rows.
    int& nPosition = bHeader ? headerScrollPos : vertScrollPos;
    const int nMax = bHeader ? headerScrollMax : vertScrollMax;
    const int nPage = bHeader ? headerScrollPage : vertScrollPage;
    int nNew = nPosition;
    if (!GetScrollTarget(nSBCode, nPos, nPosition, nPage, nMax, nNew))
        return FALSE;
    if (nNew < 0)
        nNew = 0;
    // The last position that still fills the page: 48 rows have a maximum of 47, and with a page
    // of 20 that gives 28.
    if (nNew > nMax - nPage + 1)
        nNew = nMax - nPage + 1;
    if (nNew == nPosition)
        return FALSE;
    // Stored before the base class runs, so that it finds the new position.
    nPosition = nNew;
    return CZaraPlannerView::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CZaraPlannerViewDay::GetCaptionFormatStrings(CStringArray& arFormats)
{
    arFormats.RemoveAll();
    if ((GetDrawFlags() & (kFlagTwoLineCaptions | kFlagSideBySideCaptions)) != 0) {
        arFormats.Add(L"d\ndddd");
        arFormats.Add(L"d\nddd");
        arFormats.Add(L"d");
    } else if (zara::planner::IsDayMonthOrder()) {
        arFormats.Add(L"dddd d MMMM");
        arFormats.Add(L"dddd d MMM");
        arFormats.Add(L"ddd d MMM");
        arFormats.Add(L"d" + zara::planner::GetDateSeparator() + L"M");
    } else {
        arFormats.Add(L"dddd MMMM d");
        arFormats.Add(L"dddd MMM d");
        arFormats.Add(L"ddd MMM d");
        arFormats.Add(L"M" + zara::planner::GetDateSeparator() + L"d");
    }
}

CRect CZaraPlannerViewDay::GetRectFromDate(const COleDateTime& value) const
{
    const int nDays = GetViewDuration();
    // An empty rectangle is returned for a date outside the view and also while the columns do not
    // match the number of days.
    if (value < dateStart || dateEnd < value || dayRects.GetSize() != nDays)
        return CRect();
    const int nIndex = zara::planner::WholeDays(zara::planner::DateOnly(value) - dateStart);
    if (nIndex < 0 || nIndex >= nDays)
        return CRect();
    return GetRowRect(dayRects[nIndex], value);
}

CRect CZaraPlannerViewDay::GetRowRect(const CRect& column, const COleDateTime& value) const
{
    // Rows count from the first hour shown. For 09:45 with a first hour of 8 and half-hour rows
    // this is 105 / 30 = 3; after one row of scrolling and at 20 pixels a row, the top is 40 below
    // the column's. The result is not clipped, so scrolled-off times lie outside the column.
    const int nRow = ((value.GetHour() - GetFirstViewHour()) * 60 + value.GetMinute()) / GetTimeDeltaMinutes();
    const int nTop = column.top + (nRow - vertScrollPos) * rowHeight;
    return CRect(column.left, nTop, column.right, nTop + rowHeight);
}

// The reverse of GetRectFromDate: the column gives the day and the row gives the time, rounded
// down to the start of the row.
COleDateTime CZaraPlannerViewDay::GetDateFromPoint(const CPoint& point) const
{
    CRect area = rectClient;
    if (!m_rectTimeBar.IsRectEmpty())
        area.left = m_rectTimeBar.right;
    const int nDays = std::max(1, GetViewDuration());
    const int cw = zara::planner::RoundToInt(static_cast<double>(area.Width()) / nDays);
    const int nIndex = std::min<int>(nDays - 1, cw > 0 ? (point.x - area.left) / cw : 0);
    COleDateTime result = dateStart + COleDateTimeSpan(nIndex, 0, 0, 0);
    // Above the time rows, in the all-day band or captions, the answer is the day at midnight.
    if (point.y <= area.top || rowHeight <= 0)
        return result;
    // The first visible row counts from midnight, so the product is minutes of the day. With first
    // row 18, 20 pixels a row and a point 45 below the top, it is 405 / 20 = 20 rows, or 600
    // minutes: 10:00.
    const int nMinutes = ((GetFirstVisibleRow() * rowHeight + point.y - area.top) / rowHeight) *
                         GetTimeDeltaMinutes();
    // In the time bar the time is that of the current day.
    if (m_rectTimeBar.PtInRect(point))
        result = zara::planner::DateOnly(date);
    return result + COleDateTimeSpan(0, nMinutes / 60, nMinutes % 60, 0);
}

CRect CZaraPlannerViewDay::GetRect() const
{
    CRect rect = rectClient;
    rect.left = m_rectTimeBar.left;
    return rect;
}

// ---- dates and selection

void CZaraPlannerViewDay::SetDate(const COleDateTime& value)
{
    // Read before dateStart changes, so the length comes from the old range and the view keeps its
    // number of days.
    const int nDays = GetViewDuration();
    dateStart = zara::planner::DateOnly(value);
    dateEnd = dateStart + COleDateTimeSpan(nDays - 1, 23, 59, 59);
    CZaraPlannerView::SetDate(dateStart);
}

void CZaraPlannerViewDay::SetDateInterval(const COleDateTime& start, const COleDateTime& end)
{
    // An interval given end first is the same days: taken in order, so the
    // view never counts fewer than one day.
    const BOOL bInOrder = !(end < start);
    dateStart = bInOrder ? start : end;
    dateEnd = bInOrder ? end : start;
    // Widens both ends to whole days, from midnight of the first to 23:59:59 of the last.
    SetDate(dateStart);
}

// Ignores its argument and goes by the view's own date. A date inside the range leaves the start
// alone; one outside moves it a single day towards that date, however far away it is.
COleDateTime CZaraPlannerViewDay::CalculateDateStart(const COleDateTime&) const
{
    if (dateStart <= date && date <= dateEnd)
        return dateStart;
    return date < dateStart ? dateStart - kOneDay : dateStart + kOneDay;
}

COleDateTime CZaraPlannerViewDay::GetNextDateStart() const
{
    return dateStart + kOneDay;
}

COleDateTime CZaraPlannerViewDay::GetPrevDateStart() const
{
    return dateStart - kOneDay;
}

BOOL CZaraPlannerViewDay::IsDateInSelection(const COleDateTime& value) const
{
    const COleDateTime& lo = selStart < selEnd ? selStart : selEnd;
    // Compares hour, minute and second rather than the stored doubles, so a tiny rounding
    // difference cannot lose the first row of a selection within one day.
    if (zara::planner::IsSameDay(selStart, value) && zara::planner::IsSameDay(selEnd, value) &&
        value.GetHour() == lo.GetHour() && value.GetMinute() == lo.GetMinute() &&
        value.GetSecond() == lo.GetSecond())
        return TRUE;
    return CZaraPlannerView::IsDateInSelection(value);
}

// Takes the two ends in either order and keeps their roles, so dragging upwards leaves the anchor
// later than the moving end. Does nothing while the view is not active.
void CZaraPlannerViewDay::SetSelection(const COleDateTime& anchor, const COleDateTime& moving, BOOL bRedraw)
{
    if (!active)
        return;
    const int m = GetTimeDeltaMinutes();
    auto at = [](const COleDateTime& day, int h, int mi, int s) {
        return COleDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), h, mi, s);
    };
    // Row start, or the last second of the row for an end on a 59.
    auto snap = [&](const COleDateTime& t) {
        // With half-hour rows, 10:47:00 becomes 10:30:00 and 10:47:59 becomes 10:59:59.
        const int nRowMinute = t.GetMinute() / m * m;
        return t.GetSecond() == 59 ? at(t, t.GetHour(), nRowMinute + m - 1, 59) : at(t, t.GetHour(), nRowMinute, 0);
    };
    const BOOL bEqual = anchor == moving;
    COleDateTime a = bEqual ? anchor : snap(anchor);
    COleDateTime b = bEqual ? moving : snap(moving);
    // The earlier end starts a row, the later one ends one. Equal ends are
    // not snapped, so a row that starts at 10:40 ends in the next hour:
    // the span is added, then the moment taken to the whole second.
    COleDateTime& first = (a < b || a == b) ? a : b;
    COleDateTime& last = (a < b || a == b) ? b : a;
    const COleDateTimeSpan rowRest(0, 0, m - 1, 59);
    // Saved before first may change, for the case where both ends are the same moment.
    const int nFirstMinute = first.GetMinute();
    if (first.GetSecond() == 59)
        first = zara::planner::WholeSeconds(first - rowRest);
    if (last.GetSecond() == 0)
        last = zara::planner::WholeSeconds(at(last, last.GetHour(), bEqual ? nFirstMinute : last.GetMinute(), 0) +
                                           rowRest);

    const int nDays = GetViewDuration();
    if (m_arWholeDaySelected.GetSize() == nDays) {
        const COleDateTime& lo = a < b ? a : b;
        const COleDateTime& hi = a < b ? b : a;
        for (int i = 0; i < nDays; i++) {
            const COleDateTime day = dateStart + COleDateTimeSpan(i, 0, 0, 0);
            // A day counts as wholly selected when the selection reaches from its midnight to its
            // 23:59:59.
            m_arWholeDaySelected[i] = day >= lo && day + kRestOfDay <= hi;
        }
    }
    CZaraPlannerView::SetSelection(a, b, bRedraw);
}

COleDateTimeSpan CZaraPlannerViewDay::GetMinimumSpan() const
{
    return COleDateTimeSpan(0, 0, GetTimeDeltaMinutes(), 0);
}

void CZaraPlannerViewDay::OnActivate(CZaraPlannerManagerCtrl* pPlanner, const CZaraPlannerView* pPrevView)
{
    // The date shown by the previous view is carried over here, and the base class below is given
    // no previous view.
    if (pPrevView != nullptr)
        date = pPrevView->date;
    dateStart = zara::planner::DateOnly(date);
    dateEnd = dateStart + kRestOfDay;
    // The query tells the owner of the selection let go, which may close
    // the planner and this view with it.
    CZaraAliveCheck alive(pPlanner);
    CZaraPlannerView::OnActivate(pPlanner, nullptr);
    if (alive.IsGone())
        return;
    // Comes after the base class call because SetSelection ignores an inactive view.
    SelectWorkingStart();
}

void CZaraPlannerViewDay::SelectWorkingStart()
{
    const int m = GetTimeDeltaMinutes();
    const int nHour = GetFirstViewWorkingHour();
    // Moves the start of work back to the start of its row: 08:20 with half-hour rows selects
    // 08:00:00 to 08:29:59.
    const int nMinute = GetFirstViewWorkingMinute() / m * m;
    const COleDateTime start = dateStart + COleDateTimeSpan(0, nHour, nMinute, 0);
    SetSelection(start, start + COleDateTimeSpan(0, 0, m - 1, 59), TRUE);
}

void CZaraPlannerViewDay::OnDeactivate(CZaraPlannerManagerCtrl* pPlanner)
{
    // Stopping the timer needs the planner's window, so it is done before the base class lets go.
    StopNowTimer(FALSE);
    CZaraPlannerView::OnDeactivate(pPlanner);
}

// ---- the current-time marker

BOOL CZaraPlannerViewDay::IsCurrentTimeVisible() const
{
    const COleDateTime now = GetNow();
    const COleDateTime from = dateStart + COleDateTimeSpan(0, GetFirstViewHour(), 0, 0);
    // Now is tested against one span, from the first hour of the first day to the end of the last
    // hour of the last day.
    const COleDateTime to = zara::planner::DateOnly(dateEnd) + COleDateTimeSpan(0, GetLastViewHour(), 59, 59);
    return from <= now && now <= to;
}

void CZaraPlannerViewDay::StartNowTimer(BOOL bTick)
{
    if (!HasPlannerWindow())
        return;
    // Layout calls this repeatedly, and a running timer is left as it is. If SetTimer fails it
    // returns 0, so the next call tries again.
    if (m_nNowTimer == 0) {
        m_dtNow = GetNow();
        m_nNowTimer = planner->SetTimer(NowTimerID, NowTimerPeriod, nullptr);
    }
    if (bTick)
        OnTimer(NowTimerID);
}

void CZaraPlannerViewDay::StopNowTimer(BOOL bTick)
{
    // With bTick set the method goes on even when no timer runs, so that the marker is still
    // redrawn.
    if (!bTick && m_nNowTimer == 0)
        return;
    if (!HasPlannerWindow())
        return;
    if (m_nNowTimer != 0)
        planner->KillTimer(NowTimerID);
    m_nNowTimer = 0;
    if (bTick)
        OnTimer(NowTimerID);
}

BOOL CZaraPlannerViewDay::OnTimer(UINT_PTR nIDEvent)
{
    if (!HasPlannerWindow())
        return FALSE;
    if (nIDEvent != NowTimerID)
        return CZaraPlannerView::OnTimer(nIDEvent);
    // Kept in a variable because the time bar is drawn after the timer stops too: the last pass
    // gets FALSE, once now has left the range.
    const BOOL bVisible = IsCurrentTimeVisible();
    // FALSE matters here, as TRUE would call OnTimer again from within itself.
    if (!bVisible)
        StopNowTimer(FALSE);
    m_dtNow = GetNow();
    // The marker moves: the time bar, or the whole view with a line across.
    CClientDC dc(planner);
    if ((GetDrawFlags() & 0x80000000) != 0) {
        planner->OnDraw(&dc);
    } else {
        const int nOldMode = dc.SetBkMode(TRANSPARENT);
        const HGDIOBJ hOldFont = SelectFont(&dc, FALSE, FALSE);
        OnDrawTimeBar(&dc, m_rectTimeBar, bVisible);
        if (hOldFont != nullptr)
            ::SelectObject(dc.GetSafeHdc(), hOldFont);
        dc.SetBkMode(nOldMode);
    }
    return TRUE;
}
