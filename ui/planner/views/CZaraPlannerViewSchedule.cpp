// The timeline's rows, areas, scroll ranges and geometry, and where its
// appointment bars go.
#include "CZaraPlannerViewSchedule.h"

#include "CZaraAliveCheck.h"
#include "CZaraAppointment.h"
#include "CZaraAppointmentBaseMultiStorage.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPlannerManagerCtrl.h"
#include "ZaraPlannerDates.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CZaraPlannerViewSchedule, CZaraPlannerViewDay)

namespace {

const DWORD kScheduleTwoLineCaptions = 0x800000;
const DWORD kScheduleLargeCaptions = 0x200000;
// Counts only together with kScheduleTwoLineCaptions, since AdjustRects looks at it just for the
// added line.
const DWORD kScheduleLargeUpperLine = 0x4000000;
// Has an effect in GetCaptionFormatStrings only while the two-line flag is off.
const DWORD kScheduleWideCaptions = 0x800;
const DWORD kScheduleCentredIcons = 0x4000;

}  // namespace

CZaraPlannerViewSchedule::CZaraPlannerViewSchedule() = default;

BOOL CZaraPlannerViewSchedule::IsHourlyTimeScale() const
{
    return planner != nullptr && planner->m_bScheduleHourlyTimeScale;
}

int CZaraPlannerViewSchedule::GetSlotsPerDay() const
{
    // Ten shown hours at 30 minutes give 10 * 60 / 30 = 20 slots. AdjustRects and AdjustScrollbars
    // multiply this by the days and m_nColumnWidth to get the timeline's length.
    return GetViewHourCount() * 60 / GetTimeDeltaMinutes();
}

int CZaraPlannerViewSchedule::GetFirstVisibleRow() const
{
    // The value is a distance in pixels from midnight, not a row number. With a first hour of 8,
    // 30-minute slots 40 wide and a scroll position of 20 it is 16 * 40 + 20 = 660.
    return GetFirstViewHour() * 60 / GetTimeDeltaMinutes() * m_nColumnWidth + horzScrollPos;
}

// ---- rows

UINT CZaraPlannerViewSchedule::GetCurrentResourceID() const
{
    // The stored id survives while there are no rows but is not reported; it shows again as soon
    // as m_arResources is filled.
    return m_arResources.IsEmpty() ? 0 : m_CurrentResourceID;
}

// Refuses with FALSE when there are no rows, and leaves the stored id alone. Rows are created
// first if the storage has resources, because an empty array would make GetCurrentResourceID
// answer 0 whatever id is set.
BOOL CZaraPlannerViewSchedule::SetCurrentResourceID(UINT nID, BOOL bRedraw, BOOL bNotify)
{
    if (m_bShowResources && m_arResources.IsEmpty()) {
        // Rows for now; the next UpdateResources fills them.
        if (const CZaraAppointmentBaseMultiStorage* pStorage = GetMultiStorage()) {
            if (pStorage->GetResourceCount() > 0)
                m_arResources.SetSize(pStorage->GetResourceCount());
        }
    }
    if (m_arResources.IsEmpty())
        return FALSE;
    ChangeCurrentResource(m_CurrentResourceID, nID, bRedraw, bNotify);
    return TRUE;
}

void CZaraPlannerViewSchedule::OnActivate(CZaraPlannerManagerCtrl* pPlanner, const CZaraPlannerView* pPrevView)
{
    // The query tells the owner of the selection let go, which may close
    // the planner and this view with it.
    CZaraAliveCheck alive(pPlanner);
    CZaraPlannerViewDay::OnActivate(pPlanner, pPrevView);
    if (alive.IsGone())
        return;
    TakeStorageResource();
}

// Without a multi-resource storage, or with resources switched off, existing rows are removed.
// TRUE then means that there were rows to remove, so a second call in the same state returns
// FALSE.
BOOL CZaraPlannerViewSchedule::UpdateResources()
{
    const CZaraAppointmentBaseMultiStorage* pStorage = GetMultiStorage();
    if (pStorage != nullptr && m_bShowResources)
        return ReadResources(*pStorage);
    if (m_arResources.IsEmpty())
        return FALSE;
    m_arResources.RemoveAll();
    return TRUE;
}

// Gives AdjustAppointments at least one row to work on. With no resource rows, a single row is
// made from the day rectangles and the control's current resource. The result is a copy, so
// changes to it do not reach m_arResources.
void CZaraPlannerViewSchedule::GetRows(ResourceArray& rows) const
{
    if (!m_arResources.IsEmpty()) {
        rows.Copy(m_arResources);
        return;
    }
    rows.SetSize(1);
    rows[0].m_ResourceID = planner != nullptr ? planner->GetCurrentResourceID() : 0;
    rows[0].m_arCells.Copy(dayRects);
}

// ---- geometry

UINT CZaraPlannerViewSchedule::GetResourceFromPoint(const CPoint& point) const
{
    if (!m_arResources.IsEmpty()) {
        // Cells are kept in unscrolled coordinates, so the scroll position is added to the point.
        // With vertScrollPos = 50, y = 60 becomes 110 and hits a row from 100 to 180. Testing the
        // first day's cell is enough, as a row has the same height on all days.
        const int y = point.y + vertScrollPos;
        for (INT_PTR i = 0; i < m_arResources.GetSize(); i++) {
            const XResource& row = m_arResources[i];
            if (!row.m_arCells.IsEmpty() && row.m_arCells[0].top <= y && y < row.m_arCells[0].bottom)
                return row.m_ResourceID;
        }
    }
    return planner != nullptr ? planner->GetCurrentResourceID() : 0;
}

// Maps x to a day and a slot, and y only to the choice between a plain date and a date with time.
// A point in the resource column gives a zero date, and without valid column widths the answer is
// dateStart.
COleDateTime CZaraPlannerViewSchedule::GetDateFromPoint(const CPoint& point) const
{
    if (!m_rectResources.IsRectEmpty() && m_rectResources.PtInRect(point))
        return COleDateTime();
    const int nLeft = m_rectResources.IsRectEmpty() ? rectClient.left : m_rectResources.right;
    const int x = point.x - nLeft + horzScrollPos;
    const int nDayWidth = GetDayWidth();
    if (nDayWidth <= 0 || m_nColumnWidth <= 0)
        return dateStart;
    const int nDay = x / nDayWidth;
    int xInDay = x - nDay * nDayWidth;
    COleDateTime result = dateStart + COleDateTimeSpan(nDay, 0, 0, 0);
    if (dateEnd < result) {
        // Past the last day: its last column, not a time of the day after.
        result = zara::planner::DateOnly(dateEnd);
        // The last pixel of the day puts the point in the last slot when the division below is
        // made.
        xInDay = nDayWidth - 1;
    }
    // Captions stand for whole days, so points above the time bar lose their time part. From the
    // time bar down the slot counts.
    const BOOL bBelowCaptions = m_rectTimeBar.IsRectEmpty() ? point.y > rectClient.top : point.y >= m_rectTimeBar.top;
    if (!bBelowCaptions)
        return zara::planner::DateOnly(result);
    // Example with days 800 wide, slots 40 wide, 30 minutes each and a first hour of 8: x = 1010
    // is day 1 with xInDay = 210, slot 5, so 5 * 30 + 480 = 630 minutes, or 10:30.
    const int nMinutes = xInDay / m_nColumnWidth * GetTimeDeltaMinutes() + GetFirstViewHour() * 60;
    return result + COleDateTimeSpan(0, nMinutes / 60, nMinutes % 60, 0);
}

// Works the other way round from GetDateFromPoint, but returns the full height of the day and not
// one resource's row. The result is empty for hours outside the shown range, for days outside the
// view and before the day rectangles match the view's length.
CRect CZaraPlannerViewSchedule::GetRectFromDate(const COleDateTime& value) const
{
    const int nDays = GetViewDuration();
    if (dayRects.GetSize() != nDays || value.GetHour() < GetFirstViewHour() || value.GetHour() > GetLastViewHour())
        return CRect();
    const int nIndex = zara::planner::WholeDays(zara::planner::DateOnly(value) - dateStart);
    if (nIndex < 0 || nIndex >= nDays)
        return CRect();
    const CRect& day = dayRects[nIndex];
    // Minutes are multiplied before the division, so a time inside a slot keeps its share of the
    // width. With slots of 30 minutes and 40 pixels and a first hour of 8, 10:30 lies 150 * 40 /
    // 30 = 200 pixels into the day and 10:45 lies 220. The scroll position is taken off because
    // dayRects is unscrolled.
    const int nLeft = ((value.GetHour() - GetFirstViewHour()) * 60 + value.GetMinute()) * m_nColumnWidth /
                          GetTimeDeltaMinutes() -
                      horzScrollPos + day.left;
    return CRect(nLeft, day.top, nLeft + m_nColumnWidth, day.bottom);
}

void CZaraPlannerViewSchedule::GetCaptionFormatStrings(CStringArray& arFormats)
{
    const DWORD dwFlags = GetDrawFlags();
    // True just when the wide flag is set and the two-line flag is not; with both set, the base
    // class formats apply.
    if ((dwFlags & (kScheduleWideCaptions | kScheduleTwoLineCaptions)) != 0 &&
        (dwFlags & kScheduleTwoLineCaptions) == 0) {
        arFormats.RemoveAll();
        arFormats.Add(L"d dddd");
        arFormats.Add(L"d ddd");
        arFormats.Add(L"d");
        return;
    }
    CZaraPlannerViewDay::GetCaptionFormatStrings(arFormats);
}

CRect CZaraPlannerViewSchedule::GetRect() const
{
    CRect rect = rectClient;
    // AdjustRects moves rectClient to the right of the resource column, so the column's left edge
    // is put back here to cover it.
    rect.left = m_rectResources.left;
    return rect;
}

CString CZaraPlannerViewSchedule::GetViewName() const
{
    return NameWithResource(L"Schedule View");
}

// ---- layout

void CZaraPlannerViewSchedule::AdjustRects(CDC*, const CRect& rectControl)
{
    if (IsCurrentTimeVisible())
        StartNowTimer(FALSE);
    else
        StopNowTimer(FALSE);
    const DWORD dwFlags = GetDrawFlags();
    const int rh = rowHeight;
    m_rectResources.SetRectEmpty();
    if (!m_arResources.IsEmpty()) {
        m_rectResources = rectClient;
        // The names get a seventh of the width: 100 of 700 pixels.
        m_rectResources.right = rectClient.left + rectClient.Width() / 7;
    }
    rectClient.left = m_rectResources.right;

    // At least one slot, as the next line divides by it.
    const int nSlots = std::max(1, GetViewDuration() * GetSlotsPerDay());
    // The slots share the width left beside a vertical scroll bar, but do not go below a minimum.
    // With 1017 pixels, a bar of 17 and rh = 16, 20 slots get 50 each. Forty slots would get 25
    // and are raised to 3 * 16 = 48, which makes the timeline 1920 wide and in need of scrolling.
    // The hourly scale allows slots as narrow as rh / 2.
    m_nColumnWidth = (rectClient.Width() - ::GetSystemMetrics(SM_CXVSCROLL)) / nSlots;
    m_nColumnWidth = std::max(m_nColumnWidth, IsHourlyTimeScale() ? rh / 2 : 3 * rh);

    const BOOL bTwoLines = (dwFlags & kScheduleTwoLineCaptions) != 0;
    const BOOL bLarge = (dwFlags & kScheduleLargeCaptions) != 0;
    // With rh = 16 a large line is 20 high, so two large lines give 40 and two plain ones 32.
    m_nCaptionHeight = bLarge ? rh * 5 / 4 : rh;
    if (bTwoLines)
        m_nCaptionHeight += (dwFlags & kScheduleLargeUpperLine) != 0 ? rh * 5 / 4 : rh;
    rectClient.top = rectControl.top + m_nCaptionHeight;

    m_rectTimeBar = rectClient;
    m_rectTimeBar.bottom = m_rectTimeBar.top + 3 * rh;
    rectClient.top = m_rectTimeBar.bottom;
    SetSelection(selStart, selEnd, FALSE);
}

void CZaraPlannerViewSchedule::AdjustDayRects()
{
    // Takes the full width again before the time bar is shortened below, since an earlier pass may
    // have cut it.
    m_rectTimeBar.right = rectClient.right;
    // The loop below writes dayRects by index, so it depends on this call having given the array
    // one entry per day. The rectangles themselves are replaced: days stand side by side, without
    // the scroll position.
    CZaraPlannerViewDay::AdjustDayRects();
    const int nDays = GetViewDuration();
    const int nDayWidth = GetDayWidth();
    for (int i = 0; i < nDays; i++)
        dayRects[i] = CRect(rectClient.left + i * nDayWidth, rectClient.top, rectClient.left + (i + 1) * nDayWidth,
                            rectClient.bottom);
    if (m_bShowResources && m_arResources.IsEmpty())
        UpdateResources();
    // With days that end before the right edge, the time bar stops where they stop.
    if (nDays > 0 && dayRects[nDays - 1].right < m_rectTimeBar.right)
        m_rectTimeBar.right = dayRects[nDays - 1].right;

    const int nRows = static_cast<int>(m_arResources.GetSize());
    // Keeps the division by rh below valid when the row height is 0.
    const int rh = std::max(1, rowHeight);
    for (int j = 0; j < nRows; j++) {
        m_arResources[j].m_bNameTruncated = FALSE;
        m_arResources[j].m_arCells.SetSize(std::max(0, nDays));
    }
    for (int i = 0; i < nDays && nRows > 0; i++) {
        const CRect& day = dayRects[i];
        // Rows share the height evenly: 301 pixels for three rows give 100 each, and the last one
        // is stretched to end at 301. With rh = 16, ten rows would get 30 each, which is less than
        // four lines, so they become 64 high and run past the bottom edge.
        int h = zara::planner::RoundToInt(static_cast<double>(day.Height()) / nRows);
        // Rows never lower than four lines; then they keep their height.
        BOOL bFixed = FALSE;
        if (h / rh < 4) {
            h = 4 * rh;
            if (h * nRows < day.Height())
                h += rh;
            bFixed = TRUE;
        }
        for (int j = 0; j < nRows; j++) {
            CRect cell(day.left, day.top + j * h, day.right, day.top + (j + 1) * h);
            // Fixed rows keep their height to the end. AdjustScrollbars recognises them by a last
            // cell that does not end at rectClient.bottom.
            if (!bFixed && j == nRows - 1)
                cell.bottom = day.bottom;
            m_arResources[j].m_arCells[i] = cell;
        }
    }
    // Has to follow the row layout, because the vertical range is read from the last row's cell.
    AdjustScrollbars();
}

// Sets ranges, pages and positions for both directions. The maximum is the last pixel, hence the -
// 1, and a range that fits its page is set to 0 altogether.
void CZaraPlannerViewSchedule::AdjustScrollbars()
{
    horzScrollPage = rectClient.Width();
    horzScrollMax = GetViewDuration() * GetSlotsPerDay() * m_nColumnWidth - 1;
    // Pulls the position back when the timeline got shorter or the window wider. With a length of
    // 1920 and a page of 1000 the position cannot exceed 920. A negative result here means that
    // everything fits, and the next test turns it into 0.
    horzScrollPos = std::min(horzScrollPos, horzScrollMax - horzScrollPage + 1);
    if (horzScrollMax - 1 < horzScrollPage)
        horzScrollPos = horzScrollMax = horzScrollPage = 0;

    BOOL bVert = FALSE;
    const INT_PTR nRows = m_arResources.GetSize();
    if (nRows >= 2) {
        const CArray<CRect, CRect&>& cells = m_arResources[nRows - 1].m_arCells;
        if (!cells.IsEmpty() && cells[0].bottom != rectClient.bottom) {
            vertScrollMax = cells[0].bottom - rectClient.top - 1;
            bVert = TRUE;
        }
    } else {
        // One row: as high as the stacked bars reach.
        const AppointmentArray* pQuery = GetQueryAppointments();
        BOOL bAny = FALSE;
        int nTop = 0;
        int nBottom = 0;
        auto scan = [&](const AppointmentArray& apps) {
            INT_PTR nFrom = 0;
            INT_PTR nTo = apps.GetSize();
            // With one resource row only that resource's run counts; with no rows the whole list
            // belongs to the single row.
            if (nRows == 1)
                FindRun(apps, m_arResources[0].m_ResourceID, nFrom, nTo);
            for (INT_PTR i = nFrom; i < nTo; i++) {
                const CRect rect = apps[i] != nullptr ? apps[i]->GetRectDraw(COleDateTime()) : CRect();
                // Appointments without a placed rectangle would otherwise pull the top or bottom
                // to a wrong value.
                if (rect.Height() <= 0)
                    continue;
                nTop = bAny ? std::min(nTop, static_cast<int>(rect.top)) : rect.top;
                nBottom = bAny ? std::max(nBottom, static_cast<int>(rect.bottom)) : rect.bottom;
                bAny = TRUE;
            }
        };
        if (pQuery != nullptr)
            scan(*pQuery);
        if (UseDragAppointments())
            scan(dragAppointments);
        const int rh = std::max(1, rowHeight);
        // Rounds the stack up to whole lines: 100 pixels at rh = 16 make 7 lines, or 112 pixels.
        // Only the distance from top to bottom is used, so it does not matter that the rectangles
        // already include the scroll position.
        const int n = bAny ? (nBottom - nTop + rh - 1) / rh : 0;
        if (bAny && rectClient.Height() < n * rh) {
            vertScrollMax = n * rh - 1;
            bVert = TRUE;
        }
    }
    if (bVert) {
        vertScrollPage = rectClient.Height();
        vertScrollPos = std::min(vertScrollPos, vertScrollMax - vertScrollPage + 1);
    }
    if (!bVert || vertScrollMax - 1 < vertScrollPage)
        vertScrollPos = vertScrollMax = vertScrollPage = 0;
    CZaraPlannerView::AdjustScrollbars();
}

// ---- placement

void CZaraPlannerViewSchedule::AdjustAppointments()
{
    const AppointmentArray* pQuery = GetQueryAppointments();
    const BOOL bDrag = UseDragAppointments();
    const int nDays = GetViewDuration();
    if (((pQuery == nullptr || pQuery->IsEmpty()) && dragAppointments.IsEmpty()) || dayRects.GetSize() != nDays) {
        ClearUpDownRects();
        return;
    }
    ResetDrawOfLists();
    ResourceArray rows;
    GetRows(rows);
    const BOOL bViewRows = !m_arResources.IsEmpty();
    for (INT_PTR k = 0; k < rows.GetSize(); k++) {
        auto place = [&](const AppointmentArray& apps) {
            INT_PTR nFrom = 0;
            INT_PTR nTo = apps.GetSize();
            if (bViewRows)
                FindRun(apps, rows[k].m_ResourceID, nFrom, nTo);
            // PlaceRow stacks only the appointments of one call. Queried and dragged lists go in
            // separately, so a dragged bar does not push queried bars down but may lie over them.
            PlaceRow(apps, nFrom, nTo, rows[k]);
        };
        if (pQuery != nullptr)
            place(*pQuery);
        if (bDrag)
            place(dragAppointments);
    }
    const BOOL bMultiRow = m_arResources.GetSize() > 1;
    for (int i = 0; i < nDays; i++)
        CheckVisibleAppointments(dateStart + COleDateTimeSpan(i, 0, 0, 0), rectClient, bMultiRow);
    CheckUpDownIcons(bMultiRow);
    toolTipsDirty = TRUE;
}

// Gives each appointment one bar across the days it touches, stacks the bars and finally trims
// them at the left edge. The bar is stored under the zero date and not day by day, so code that
// needs the whole bar asks with an empty COleDateTime.
void CZaraPlannerViewSchedule::PlaceRow(const AppointmentArray& apps, INT_PTR nFrom, INT_PTR nTo, const XResource& row)
{
    const int nMinWidth = DpiScaleValue(3);
    const int m = GetTimeDeltaMinutes();
    const int nDays = GetViewDuration();
    const int rh = rowHeight;
    // Times are first measured from midnight; this is the width of the hours before the first
    // shown one. A first hour of 8 with 30-minute slots 40 wide gives 40 * 16 = 640.
    const int nShift = m_nColumnWidth * (GetFirstViewHour() * 60 / m);
    const COleDateTime zero;
    AppointmentArray placed;
    for (INT_PTR n = nFrom; n < nTo; n++) {
        CZaraAppointment* pApp = apps[n];
        if (pApp == nullptr)
            continue;
        const COleDateTime a = pApp->GetStart();
        COleDateTime b = pApp->GetFinish();
        if ((a < dateStart && b < dateStart) || (dateEnd < a && dateEnd < b))
            continue;
        // A whole-day entry with equal start and end would otherwise have no length.
        if (a == b && pApp->IsAllDay())
            b += COleDateTimeSpan(0, 23, 59, 59);
        const int nFirst = std::clamp(zara::planner::WholeDays(zara::planner::DateOnly(a) - dateStart), 0, nDays - 1);
        // The extra day is needed because WholeDays counts full days: 22:00 to 02:00 is 0 whole
        // days but touches two dates. Days too many do no harm, as AppointmentOnDate filters them
        // in the loop.
        const int nLast = std::clamp(nFirst + 1 + zara::planner::WholeDays(b - a), 0, nDays - 1);
        CRect u;
        for (int d = nFirst; d <= nLast && d < row.m_arCells.GetSize(); d++) {
            const COleDateTime day = dateStart + COleDateTimeSpan(d, 0, 0, 0);
            if (!zara::planner::AppointmentOnDate(*pApp, day))
                continue;
            const CRect& c = row.m_arCells[d];
            CRect r(c.left, c.top + 1, c.right, c.top + rh);
            // A start at or before this day's midnight counts as minute 0, so a bar continued from
            // the day before begins at the left.
            const int s = day < a ? a.GetHour() * 60 + a.GetMinute() : 0;
            r.left = c.left + static_cast<int>(static_cast<double>(m_nColumnWidth) * s / m);
            const BOOL bEndsToday = zara::planner::IsSameDay(day, b) && b < day + COleDateTimeSpan(1, 0, 0, 0);
            // A day that the appointment runs through is filled up to minute 1440. Example for
            // 9:00 to 10:30 with 30-minute slots 40 wide: 720 to 840 from midnight, and 80 to 200
            // after taking off nShift = 640.
            const int e = bEndsToday ? b.GetHour() * 60 + b.GetMinute() : 1440;
            r.right = c.left + static_cast<int>(static_cast<double>(m_nColumnWidth) * e / m);
            // Very short appointments would be too thin to see or to hit, so they grow by the
            // minimum width.
            if (r.Width() < nMinWidth)
                r.right += nMinWidth;
            r.OffsetRect(-nShift, 0);
            // Keeps hours outside the shown range from reaching into the neighbouring day or the
            // resource column.
            r.left = std::max(r.left, c.left);
            r.right = std::min(r.right, c.right);
            if (u.IsRectEmpty())
                u = r;
            else
                u.UnionRect(u, r);
        }
        // Up to here the bar is in layout coordinates; from now on it is in window coordinates,
        // with both scroll positions taken off.
        u.OffsetRect(-horzScrollPos, -vertScrollPos);
        pApp->SetRectDraw(u, zero);
        placed.Add(pApp);
    }
    // Each bar goes down a line past every earlier bar it meets.
    for (INT_PTR i = 1; i < placed.GetSize(); i++) {
        CRect r = placed[i]->GetRectDraw(zero);
        for (INT_PTR k = 0; k < i; k++) {
            const CRect other = placed[k]->GetRectDraw(zero);
            if (!RectsMeet(other, r))
                continue;
            // With rh = 16 a bar at 101 to 116 pushes one that meets it to 117 to 132. Bars whose
            // times do not touch stay on the same line.
            r.top = other.top + rh;
            r.bottom = other.bottom + rh;
            // Together with the loop's increment this starts again at the first bar, as the new
            // line may hit one that was passed before. Each move goes down, so the search ends.
            k = -1;
        }
        placed[i]->SetRectDraw(r, zero);
    }
    for (INT_PTR i = 0; i < placed.GetSize(); i++) {
        CRect r = placed[i]->GetRectDraw(zero);
        r.left = std::max(r.left, rectClient.left);
        // A bar that lies wholly to the left would turn inside out when trimmed, so it keeps its
        // rectangle. EnsureVisible can then still tell on which side it is.
        if (r.left < r.right)
            placed[i]->SetRectDraw(r, zero);
    }
}

// Marks each appointment as visible or not from the rectangles that PlaceRow stored. A zero date
// takes in all appointments, any other date only those on that day.
void CZaraPlannerViewSchedule::CheckVisibleAppointments(const COleDateTime& value, const CRect& rect, BOOL bMultiRow)
{
    const AppointmentArray* pQuery = GetQueryAppointments();
    if ((pQuery == nullptr || pQuery->IsEmpty()) && dragAppointments.IsEmpty())
        return;
    const BOOL bAnyDay = zara::planner::IsZeroDate(value);
    const INT_PTR nRows = m_arResources.GetSize();
    auto check = [&](const AppointmentArray& apps) {
        for (INT_PTR k = 0; k < std::max<INT_PTR>(1, nRows); k++) {
            CRect band = rect;
            if (nRows >= 2) {
                const CArray<CRect, CRect&>& cells = m_arResources[k].m_arCells;
                if (cells.IsEmpty())
                    continue;
                // With several rows a bar must show within its own row, so the row's scrolled
                // cell, cut to rect, replaces the whole area as the limit.
                band.top = cells[0].top - vertScrollPos;
                band.bottom = cells[0].bottom - vertScrollPos;
                band.IntersectRect(band, rect);
            }
            for (INT_PTR i = 0; i < apps.GetSize(); i++) {
                CZaraAppointment* pApp = apps[i];
                if (pApp == nullptr || (nRows >= 2 && pApp->GetResourceID() != m_arResources[k].m_ResourceID) ||
                    (!bAnyDay && !zara::planner::AppointmentOnDate(*pApp, value)))
                    continue;
                const CRect rectApp = pApp->GetRectDraw(value);
                CRect shown;
                shown.IntersectRect(rectApp, band);
                // With several rows the full height must show: a bar from 101 to 116 in a band
                // ending at 110 shows 9 of 15 pixels and counts as hidden. With one row more than
                // a single pixel is enough. Bars scrolled out sideways have an empty intersection
                // and are hidden in both cases.
                const BOOL bVisible = bMultiRow ? shown.Height() == rectApp.Height() && shown.bottom < rect.bottom
                                                : shown.Height() > 1;
                pApp->SetVisibleDraw(bVisible, value);
            }
        }
    };
    if (UseDragAppointments())
        check(dragAppointments);
    if (pQuery != nullptr)
        check(*pQuery);
}

// Puts an up or down icon into each cell that has a bar out of sight above or below. It relies on
// the marks set by CheckVisibleAppointments, so it must run after it, and it begins by dropping
// the old icons.
void CZaraPlannerViewSchedule::CheckUpDownIcons(BOOL bMultiRow)
{
    ClearUpDownRects();
    const AppointmentArray* pQuery = GetQueryAppointments();
    const SIZE sizeImage = planner != nullptr ? planner->GetImageSize() : SIZE{0, 0};
    if ((sizeImage.cx == 0 && sizeImage.cy == 0) ||
        ((pQuery == nullptr || pQuery->IsEmpty()) && dragAppointments.IsEmpty()))
        return;
    const DROPEFFECT effect = GetDragOverResult();
    // True while a drag moves the appointments and does not copy them; the selected queried ones
    // are then about to leave their place.
    const BOOL bMovingAway = UseDragAppointments() && effect != DROPEFFECT_NONE &&
                             (effect & DROPEFFECT_COPY) == 0 && !IsCaptureAtStart();
    const BOOL bRows = m_arResources.GetSize() >= 2;
    for (int d = 0; d < dayRects.GetSize(); d++) {
        const COleDateTime day = dateStart + COleDateTimeSpan(d, 0, 0, 0);
        CRect rectDay = dayRects[d];
        rectDay.OffsetRect(-horzScrollPos, 0);
        // Days scrolled out of the window get no icons, and the rest are cut to the part that
        // shows.
        if (!rectDay.IntersectRect(rectDay, rectClient))
            continue;
        auto walk = [&](const AppointmentArray& apps, BOOL bQueried) {
            for (INT_PTR i = 0; i < apps.GetSize(); i++) {
                CZaraAppointment* pApp = apps[i];
                if (pApp == nullptr || !zara::planner::AppointmentOnDate(*pApp, day) || pApp->IsVisibleDraw(day))
                    continue;
                CRect cell = rectDay;
                if (bRows) {
                    const int nRow = FindResourceIndex(pApp->GetResourceID());
                    if (nRow >= 0 && d < m_arResources[nRow].m_arCells.GetSize()) {
                        cell = m_arResources[nRow].m_arCells[d];
                        cell.OffsetRect(-horzScrollPos, -vertScrollPos);
                        if (!cell.IntersectRect(cell, rectClient))
                            continue;
                    }
                }
                // The original of a copy being moved away does not count.
                if (bMovingAway && bQueried && pApp->IsSelected())
                    continue;
                const CRect r = pApp->GetRectDraw(day);
                // Bit 1 asks for the up icon and bit 2 for the down icon. A bar hidden only
                // sideways sets neither and adds nothing.
                UINT nFlags = 0;
                if (cell.top >= r.bottom)
                    nFlags |= 1;
                else if (r.top + 1 >= cell.bottom)
                    nFlags |= 2;
                // With several rows a bar that is partly cut counts as hidden too, so its edges
                // are compared more strictly. In a cell from 100 to 180 a bar at 165 to 180 gets
                // the down icon here, though the test above lets it pass.
                if (bMultiRow) {
                    if (cell.top >= r.top)
                        nFlags |= 1;
                    else if (r.bottom + 1 >= cell.bottom)
                        nFlags |= 2;
                }
                if (nFlags != 0)
                    AddUpDownRect(nFlags, cell);
            }
        };
        if (pQuery != nullptr)
            walk(*pQuery, TRUE);
        walk(dragAppointments, FALSE);
    }
}

void CZaraPlannerViewSchedule::AddUpDownRect(UINT nFlags, const CRect& rectCell)
{
    if (planner == nullptr)
        return;
    const SIZE size = planner->GetImageSize();
    const int dy = (GetDrawFlags() & kScheduleCentredIcons) != 0 ? (rowHeight - size.cy) / 2 : 0;
    // Several hidden bars of one cell lead to the same rectangle, which is added once.
    auto addOnce = [](CArray<CRect, CRect&>& rects, CRect rect) {
        for (INT_PTR i = 0; i < rects.GetSize(); i++)
            if (rects[i] == rect)
                return;
        rects.Add(rect);
    };
    // Both icons stand at the cell's right edge. For a cell ending at x = 500 and running from 100
    // to 180, with a 12 by 8 image and dy = 4, the up icon covers 488 to 500 and 104 to 112, the
    // down icon 167 to 175.
    if ((nFlags & 1) != 0)
        addOnce(upIconRects,
                CRect(rectCell.right - size.cx, rectCell.top + dy, rectCell.right, rectCell.top + dy + size.cy));
    if ((nFlags & 2) != 0)
        addOnce(downIconRects, CRect(rectCell.right - size.cx, rectCell.bottom - size.cy - dy - 1, rectCell.right,
                                     rectCell.bottom - dy - 1));
}

// Scrolls sideways when the bar lies wholly left or right of the timeline. The vertical position
// is not changed here, and TRUE means that the appointment has a rectangle, not that a scroll took
// place.
BOOL CZaraPlannerViewSchedule::EnsureVisible(CZaraAppointment* pApp, BOOL bPartialOK)
{
    if (pApp == nullptr)
        return FALSE;
    CRect r = pApp->GetRectDraw(COleDateTime());
    BOOL bVisible = pApp->IsVisibleDraw(COleDateTime());
    const CZaraAppointmentDSMap& map = pApp->GetDrawMap();
    if (!map.IsEmpty()) {
        const CZaraAppointmentDrawStruct* pFirst = map.GetInterval(0).pDS;
        r = pFirst->GetRect();
        bVisible = pFirst->IsVisible();
        // When a part is enough, any visible later piece ends the search without scrolling.
        if (bPartialOK && !bVisible) {
            for (int i = 1; i < map.GetCount(); i++)
                if (map.GetInterval(i).pDS->IsVisible())
                    return TRUE;
        }
    }
    if (r.IsRectEmpty())
        return FALSE;
    r.OffsetRect(0, 1);
    const BOOL bOutside = !rectClient.PtInRect(r.TopLeft()) || !rectClient.PtInRect(CPoint(r.right - 1, r.bottom - 1));
    const BOOL bAside = r.right <= rectClient.left || r.left >= rectClient.right;
    if ((!bVisible || (!bPartialOK && bOutside)) && bAside) {
        // Goes from window coordinates to positions along the timeline, which can be compared with
        // horzScrollPos.
        r.OffsetRect(horzScrollPos - rectClient.left, 0);
        // A bar further right that fits the window is brought in by its right edge, other bars by
        // their left edge. With rectClient.left = 100, a width and page of 400 and no scrolling, a
        // bar at 600 to 700 becomes 500 to 600 and the new position is 600 - 400 = 200.
        const BOOL bToLeft = !(r.left >= horzScrollPos && r.Width() <= rectClient.Width());
        const int x = bToLeft ? r.left : r.right;
        if (x < horzScrollPos || x > horzScrollPos + horzScrollPage)
            OnHScroll(SB_THUMBPOSITION, static_cast<UINT>(bToLeft ? x : x - horzScrollPage), nullptr);
    }
    return TRUE;
}
