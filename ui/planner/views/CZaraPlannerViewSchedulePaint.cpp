// How the timeline paints itself: the resource column, the time-slot grid
// with working time, the selection and the owner's colours, the day
// captions, the time scale with its labels and current-time marker, the
// duration strips, the bars and their icons.
#include "CZaraPlannerViewSchedule.h"

#include "CZaraAppointment.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPlannerManagerCtrl.h"
#include "CZaraVisualManager.h"
#include "ZaraPlannerDates.h"
#include "ZaraPlannerTimeSlotColors.h"

#include <algorithm>

namespace {

// Bits tested against GetDrawFlags(). The first two pick the bold and big font for the day
// captions. The third makes the time scale use the big font at its own height and drop the small
// "00" beside the hour.
const DWORD kScheduleBoldCaptions = 0x400;
const DWORD kScheduleBigCaptions = 0x200000;
const DWORD kSchedulePlainScale = 0x40000000;

// Grid colours may come back as CLR_DEFAULT, a marker rather than a drawable colour, so it is
// swapped for the button shadow before a pen is made from it.
COLORREF ScheduleGridColor(COLORREF clr)
{
    return clr == CLR_DEFAULT ? g_globalData.m_clrBtnShadow : clr;
}

// Limits drawing to a rectangle for the lifetime of the object. The destructor removes clipping
// altogether instead of restoring an earlier region, so scopes must follow one another and never
// nest: the end of an inner one would also lift the outer clip. The DC is borrowed and must
// outlive the scope.
class ClipScope {
public:
    ClipScope(CDC* pDC, const CRect& rect) : m_pDC(pDC)
    {
        CRgn rgn;
        rgn.CreateRectRgnIndirect(rect);
        // The DC takes its own copy of the region, so the local CRgn may be destroyed when the
        // constructor ends.
        pDC->SelectClipRgn(&rgn);
    }
    ~ClipScope() { m_pDC->SelectClipRgn(nullptr); }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    CDC* m_pDC;
};

}  // namespace

// Paints back to front, and the order matters: the grid's base fill also covers the caption and
// scale bands, so these come after it, and the duration strips lie on the lower half of the scale,
// so they follow OnDrawTimeBar. Each layer has its own clip. The resource column comes before the
// first clip and the up/down icons after the last one.
void CZaraPlannerViewSchedule::OnPaint(CDC* pDC, const CRect& rect)
{
    if (!m_rectResources.IsRectEmpty())
        OnDrawResourceCaptions(pDC, m_rectResources);
    // Right edge of the last day, or of the client area when no days are laid out. It matters
    // below only when the days stop short of the client edge.
    const int nEnd = dayRects.IsEmpty() ? rectClient.right : dayRects[dayRects.GetSize() - 1].right;
    {
        ClipScope clip(pDC, CRect(rectClient.left, rect.top, rectClient.right, rectClient.bottom));
        OnDrawClient(pDC, rectClient);
        if (m_nCaptionHeight != 0) {
            // When the days end early, the band goes one pixel past nEnd, because the closing
            // double line of a day occupies both right - 1 and right.
            CRect band(rectClient.left, rect.top, rect.right, rect.top + m_nCaptionHeight);
            if (nEnd < rectClient.right)
                band.right = nEnd + 1;
            OnDrawDayCaptions(pDC, band);
        }
        if (!m_rectTimeBar.IsRectEmpty())
            OnDrawTimeBar(pDC, m_rectTimeBar, IsCurrentTimeVisible());
    }
    {
        ClipScope clip(pDC, CRect(rectClient.left, rect.top, nEnd < rectClient.right ? nEnd : rectClient.right,
                                  rectClient.bottom));
        OnDrawDurationBars(pDC);
    }
    {
        ClipScope clip(pDC, rectClient);
        OnDrawAppointments(pDC, rectClient, COleDateTime());
    }
    OnDrawUpDownIcons(pDC);
    CheckToolTips();
}

// Walks every day, every row in it and every slot from left to right, filling the slot, writing
// its text and drawing the line on its right edge. Slot numbers count from midnight, not from the
// first visible hour.
void CZaraPlannerViewSchedule::OnDrawClient(CDC* pDC, const CRect& rectArea)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    // Lays the non-working look under everything, including the bands above the area. Slots that
    // need no colour of their own are later left unpainted and show this fill.
    OnFillTimeSlot(pDC,
                   CRect(rectArea.left, rectArea.top - (m_nCaptionHeight + m_rectTimeBar.Height()), rectArea.right,
                         rectArea.bottom),
                   FALSE);
    ResourceArray rows;
    GetRows(rows);
    const BOOL bViewRows = !m_arResources.IsEmpty();
    const UINT nCurrent = planner != nullptr ? planner->GetCurrentResourceID() : 0;
    const int m = GetTimeDeltaMinutes();
    // Integer division, so the slot length must be a non-zero divisor of 60. With 30 minutes there
    // are 2 slots per hour, and a view of 10 hours from 8:00 runs from slot 16 up to, but not
    // including, slot 36.
    const int nSlotsPerHour = 60 / m;
    const BOOL bHourly = IsHourlyTimeScale();
    const int nFirstSlot = GetFirstViewHour() * nSlotsPerHour;
    const int nEndSlot = GetViewHourCount() * nSlotsPerHour + nFirstSlot;
    struct HourMinute {
        int h;
        int m;
    };
    const HourMinute wsDefault = {GetFirstWorkingHour(bViewRows), GetFirstWorkingMinute(bViewRows)};
    const HourMinute weDefault = {GetLastWorkingHour(bViewRows), GetLastWorkingMinute(bViewRows)};

    // Index 0 holds the pens for working slots and index 1 those for non-working slots, matching
    // nKind in the slot loop.
    CPen penHour[2];
    CPen penSub[2];
    for (int k = 0; k < 2; k++) {
        penHour[k].CreatePen(PS_SOLID, 0, ScheduleGridColor(GetGridLineColor(k == 0, TRUE)));
        penSub[k].CreatePen(PS_SOLID, 0, ScheduleGridColor(GetGridLineColor(k == 0, FALSE)));
    }
    ZARA_PLANNER_TIMESLOT_COLORS record;
    record.pView = this;
    // A non-working colour equal to this one is not painted, so the base fill stays visible there.
    const COLORREF clrSkip = pLook->GetPlannerBackgroundColor();
    CBrush brSelection(pLook->GetPlannerSelectedTimeColor(this));
    CPen penSeparator(PS_SOLID, 0, pLook->GetPlannerSeparatorColor(this));
    CPen* pOldPen = pDC->SelectObject(&penSeparator);
    pLook->PreparePlannerBackground(0, 0);
    // Minus one minute plus 59 seconds is minus one second. It turns an exclusive end into an
    // inclusive one: the slot 9:00 to 9:30 is queried as 9:00:00 to 9:29:59.
    const COleDateTimeSpan lastSecond(0, 0, -1, 59);

    for (int d = 0; d < dayRects.GetSize(); d++) {
        const COleDateTime day = dateStart + COleDateTimeSpan(d, 0, 0, 0);
        const int nDayOfWeek = day.GetDayOfWeek();
        // COleDateTime numbers the days from 1 for Sunday to 7 for Saturday.
        const BOOL bWeekend = nDayOfWeek == 1 || nDayOfWeek == 7;
        const int nDayRight = dayRects[d].right - horzScrollPos;
        for (INT_PTR k = 0; k < rows.GetSize(); k++) {
            const XResource& row = rows[k];
            // A row can hold fewer cells than there are days, so the index is checked before
            // m_arCells[d] is read.
            if (d >= row.m_arCells.GetSize())
                continue;
            HourMinute ws = wsDefault;
            HourMinute we = weDefault;
            // A resource's own hours replace the defaults only when its start lies strictly before
            // its end. Equal or reversed times leave the defaults in force.
            if (bViewRows && row.m_dtWorkStart < row.m_dtWorkEnd) {
                ws = {row.m_dtWorkStart.GetHour(), row.m_dtWorkStart.GetMinute()};
                we = {row.m_dtWorkEnd.GetHour(), row.m_dtWorkEnd.GetMinute()};
            }
            // Minutes are rounded down to a slot boundary. With 30-minute slots a start of 8:45
            // becomes 8 * 2 + 1 = 17, the slot beginning at 8:30, and an end of 17:15 becomes 34,
            // so the last working slot ends at 17:00.
            const int nWorkStart = ws.h * nSlotsPerHour + ws.m / m;
            const int nWorkEnd = we.h * nSlotsPerHour + we.m / m;
            CRect cell = row.m_arCells[d];
            // Rows scroll vertically only when there are at least two. OnDrawResourceCaptions
            // applies the same rule to m_arResources, which keeps captions level with their rows.
            cell.OffsetRect(-horzScrollPos, rows.GetSize() <= 1 ? 0 : -vertScrollPos);
            // The day-wide cell shrinks to its first slot and is then moved along by
            // m_nColumnWidth.
            cell.right = cell.left + m_nColumnWidth;
            // Leaves the pixel column of the previous slot's grid line free, so this fill does not
            // erase it. The hourly scale draws no such lines, and its cells touch.
            if (!bHourly)
                cell.left++;
            // Asks once for the whole visible day. A non-zero code applies to all its slots, with
            // the colours and text left in record; zero means each slot is asked for separately.
            const int nCode = GetTimeSlotColors(row.m_ResourceID, day + COleDateTimeSpan(0, 0, nFirstSlot * m, 0),
                                                day + COleDateTimeSpan(0, 0, nEndSlot * m, 0) + lastSecond, &record);
            for (int s = nFirstSlot; s < nEndSlot; s++) {
                // Slots scrolled off to the left are skipped but still move the cell on. Since
                // cells only move right, the first one beyond the right edge ends the row.
                if (cell.right < rectArea.left) {
                    cell.OffsetRect(m_nColumnWidth, 0);
                    continue;
                }
                if (cell.left > rectArea.right)
                    break;
                const COleDateTime slot = day + COleDateTimeSpan(0, 0, s * m, 0);
                const int nSlotCode =
                    nCode != 0 ? nCode
                               : GetTimeSlotColors(row.m_ResourceID, slot, slot + COleDateTimeSpan(0, 0, m, 0) + lastSecond,
                                                   &record);
                // Code 2 forces working time and 1 forces non-working time. Code 3 applies the
                // working hours on every day, and other codes apply them on weekdays only. With
                // hours from 9 to 17, Saturday at 10:00 is working under 3 but not under 0.
                BOOL bWorking = FALSE;
                if (nSlotCode == 2)
                    bWorking = TRUE;
                else if (nSlotCode == 3)
                    bWorking = nWorkStart <= s && s < nWorkEnd;
                else if (nSlotCode != 1)
                    bWorking = nWorkStart <= s && s < nWorkEnd && !bWeekend;
                // The selection takes precedence over the slot's colours and shows only in the row
                // of the current resource.
                if (row.m_ResourceID == nCurrent && IsDateInSelection(slot)) {
                    pDC->FillRect(cell, &brSelection);
                } else if (!bWorking) {
                    if (record.clrNonWorking != CLR_DEFAULT && record.clrNonWorking != clrSkip) {
                        CBrush brush(record.clrNonWorking);
                        pDC->FillRect(cell, &brush);
                    }
                } else if (record.clrWorking == CLR_DEFAULT) {
                    OnFillTimeSlot(pDC, cell, TRUE);
                } else {
                    CBrush brush(record.clrWorking);
                    pDC->FillRect(cell, &brush);
                }
                if (!record.strText.IsEmpty()) {
                    // Without a custom text colour the current one is read instead, which makes
                    // the restore below harmless in both cases.
                    const COLORREF clrOld =
                        record.clrText != CLR_DEFAULT ? pDC->SetTextColor(record.clrText) : pDC->GetTextColor();
                    CRect rectText = cell;
                    rectText.DeflateRect(record.rectMargins);
                    pDC->DrawText(record.strText, rectText, DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
                    pDC->SetTextColor(clrOld);
                }
                if (cell.right == nDayRight) {
                    // The day ends with a double line.
                    pDC->SelectObject(&penSeparator);
                    DrawLine(pDC, cell.right - 1, cell.top, cell.right - 1, cell.bottom);
                    DrawLine(pDC, cell.right, cell.top, cell.right, cell.bottom);
                } else if (!bHourly) {
                    const int nKind = bWorking ? 0 : 1;
                    // The line sits on the right edge, so it belongs to the start of slot s + 1.
                    // With 30-minute slots, slot 17 ends at 9:00 and 18 % 2 is 0, which selects
                    // the hour pen.
                    pDC->SelectObject((s + 1) % nSlotsPerHour == 0 ? &penHour[nKind] : &penSub[nKind]);
                }
                if (!bHourly && cell.right > rectArea.left)
                    DrawLine(pDC, cell.right, cell.top, cell.right, cell.bottom);
                cell.OffsetRect(m_nColumnWidth, 0);
            }
            // Rows are parted by a line along the top of each, so a single row needs none. Rows
            // whose top has scrolled above the area are left out, as the line would fall in the
            // bands over it.
            if (rows.GetSize() >= 2) {
                const int y = row.m_arCells[0].top - vertScrollPos;
                if (y >= rectArea.top) {
                    pDC->SelectObject(&penSeparator);
                    const int nRight = std::min<int>(rectArea.right,
                                                     row.m_arCells[row.m_arCells.GetSize() - 1].right - horzScrollPos);
                    DrawLine(pDC, rectArea.left, y, nRight, y);
                }
            }
        }
    }
    // The local pens must be out of the DC before they are destroyed, since GDI does not delete a
    // selected object.
    pDC->SelectObject(pOldPen);
}

BYTE CZaraPlannerViewSchedule::OnDrawAppointments(CDC* pDC, const CRect& rectClip, const COleDateTime& value)
{
    return CZaraPlannerView::OnDrawAppointments(pDC, rectClip, value);
}

void CZaraPlannerViewSchedule::OnDrawUpDownIcons(CDC* pDC)
{
    CZaraPlannerView::OnDrawUpDownIcons(pDC);
}

// Fills the caption band and puts a border, two pixels wide, on each boundary between days. nStep
// is the width of one day, so the days are taken to be equally wide; zero draws no borders and
// also keeps the loop from running forever.
int CZaraPlannerViewSchedule::OnDrawHeader(CDC* pDC, const CRect& rectBand, int nStep)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const int nLast = dayRects.IsEmpty() ? rectClient.right : dayRects[dayRects.GetSize() - 1].right;
    pLook->OnFillPlannerDayCaption(
        pDC, this,
        CRect(rectBand.left - 1, rectBand.top, nLast < rectClient.right ? nLast + 1 : rectBand.right, rectBand.bottom));
    if (nStep > 0 && !dayRects.IsEmpty()) {
        const int nFirst = dayRects[0].left - horzScrollPos;
        CRect s(nFirst + 1, rectBand.top, nFirst + nStep - 1, rectBand.bottom);
        // The margin of 4 stops the loop before the end of the last day. With three days of 100
        // pixels from 0, borders start at 99 and 199, while 299 is no longer below 296.
        while (s.right < nLast - horzScrollPos - 4) {
            pLook->OnDrawPlannerDayCaptionBorder(pDC, this, CRect(s.right, s.top + 2, s.right + 2, s.bottom - 2));
            s.OffsetRect(nStep, 0);
        }
    }
    return rectBand.right;
}

void CZaraPlannerViewSchedule::OnDrawDayCaptions(CDC* pDC, const CRect& rectBand)
{
    OnDrawHeader(pDC, rectBand, dayRects.IsEmpty() ? 0 : dayRects[0].Width());
    const DWORD f = GetDrawFlags();
    const HGDIOBJ hOldFont =
        SelectFont(pDC, (f & kScheduleBoldCaptions) != 0, (f & kScheduleBigCaptions) != 0);
    for (INT_PTR d = 0; d < dayRects.GetSize(); d++) {
        const COleDateTime day = dateStart + COleDateTimeSpan(static_cast<LONG>(d), 0, 0, 0);
        CRect caption(dayRects[d].left - horzScrollPos, rectBand.top, dayRects[d].right - horzScrollPos,
                      rectBand.bottom);
        if (caption.right <= rectClient.left || caption.left >= rectClient.right)
            continue;
        // The cell is cut to its visible part, so DrawDayCaptionCell works with the on-screen
        // width of a day that is partly scrolled away.
        caption.left = std::max(caption.left, rectClient.left);
        caption.right = std::min(caption.right, rectClient.right);
        DrawDayCaptionCell(pDC, caption, day, FALSE);
    }
    if (hOldFont != nullptr)
        ::SelectObject(pDC->GetSafeHdc(), hOldFont);
}

// Draws a strip in the lower half of the time scale for each appointment with a duration colour.
// The left and right edges come from the appointment's drawing rectangle, so the layout must be
// done before this runs.
void CZaraPlannerViewSchedule::OnDrawDurationBars(CDC* pDC)
{
    const AppointmentArray* pQuery = GetQueryAppointments();
    if ((pQuery == nullptr || pQuery->IsEmpty()) && dragAppointments.IsEmpty())
        return;
    const CRect& band = m_rectTimeBar;
    const int rh = rowHeight;
    // Centres a strip of rowHeight in the lower half of the band. With a band 40 high and a row of
    // 12, (20 - 12) / 2 leaves 4 pixels below it.
    const int nBottom = band.bottom - (band.Height() / 2 - rh) / 2;
    int nTop = nBottom - rh;
    if (nTop - band.top != band.bottom - nBottom)
        nTop++;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const DROPEFFECT effect = GetDragOverResult();
    // True while a drag would move rather than copy. The selected originals then lose their strips
    // and only those in dragAppointments show; during a copy both stay visible.
    const BOOL bMovingAway =
        IsDragDrop() && effect != DROPEFFECT_NONE && (effect & DROPEFFECT_COPY) == 0 && !IsCaptureAtStart();
    auto draw = [&](const AppointmentArray& apps, BOOL bQueried) {
        for (INT_PTR i = 0; i < apps.GetSize(); i++) {
            CZaraAppointment* pApp = apps[i];
            // CLR_DEFAULT means the appointment has no duration strip. The selection test applies
            // only to queried appointments, so the dragged ones are never hidden by it.
            if (pApp == nullptr || pApp->GetDurationColor() == CLR_DEFAULT ||
                (bQueried && bMovingAway && pApp->IsSelected()))
                continue;
            const CRect r = pApp->GetRectDraw(COleDateTime());
            CBrush brush(pLook->GetPlannerAppointmentDurationColor(this, pApp));
            pDC->FillRect(CRect(r.left, nTop, r.right, nBottom), &brush);
        }
    };
    if (pQuery != nullptr)
        draw(*pQuery, TRUE);
    draw(dragAppointments, FALSE);
}

void CZaraPlannerViewSchedule::OnDrawResourceCaptions(CDC* pDC, const CRect& rectColumn)
{
    if (rectColumn.IsRectEmpty())
        return;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    pLook->SetPlannerContext(nullptr);
    pLook->OnFillPlannerCaptionBar(pDC, this, rectColumn);
    const HGDIOBJ hOldFont = SelectFont(pDC, FALSE, FALSE);
    CPen pen(PS_SOLID, 0, pLook->GetPlannerSeparatorColor(this));
    CPen* pOldPen = pDC->SelectObject(&pen);
    const COLORREF clrOldText = pDC->GetTextColor();
    DrawLine(pDC, rectColumn.right - 1, rectColumn.top, rectColumn.right - 1, rectColumn.bottom);
    DrawLine(pDC, rectColumn.left, rectClient.top, rectColumn.right, rectClient.top);
    const BOOL bScrolled = m_arResources.GetSize() >= 2;
    for (INT_PTR k = 0; k < m_arResources.GetSize(); k++) {
        const XResource& row = m_arResources[k];
        if (row.m_arCells.IsEmpty())
            continue;
        // The first day's cell gives the row its vertical extent, which is why rows without cells
        // are skipped.
        CRect r(rectColumn.left, row.m_arCells[0].top, rectColumn.right, row.m_arCells[0].bottom);
        if (bScrolled)
            r.OffsetRect(0, -vertScrollPos);
        CRect v;
        v.IntersectRect(r, CRect(r.left, rectClient.top, r.right, rectClient.bottom));
        if (v.Height() <= 0)
            continue;
        // The rectangle is empty because only the returned text colour is wanted here.
        const COLORREF clrText = pLook->OnDrawPlannerCaptionCell(pDC, this, CRect(), FALSE, FALSE, FALSE, FALSE);
        // A row cut off at the top starts exactly at rectClient.top, where a line has already been
        // drawn across the column, so it gets none of its own.
        if (rectClient.top < v.top && v.top < rectClient.bottom)
            DrawLine(pDC, v.left, v.top, v.right, v.top);
        // The name takes one text row at the top of the visible part, so it stays in view while a
        // tall row scrolls. With the client top at 50 and a row now spanning -20 to 180, a
        // rowHeight of 20 puts it at 50 to 70.
        v.bottom = std::min(v.bottom, v.top + rowHeight);
        if (v.Height() > 2) {
            pDC->SetTextColor(clrText);
            v.left += 5;
            pDC->DrawText(row.m_strDescription, v, DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
        }
    }
    pDC->SetTextColor(clrOldText);
    pDC->SelectObject(pOldPen);
    if (hOldFont != nullptr)
        ::SelectObject(pDC->GetSafeHdc(), hOldFont);
}

// ---- the time scale

BOOL CZaraPlannerViewSchedule::IsCurrentTimeVisible() const
{
    const int nDays = GetViewDuration();
    const COleDateTime now = GetNow();
    // The layout must match the current day count before dayRects is indexed by day. The last view
    // hour is inclusive, so 17:59 still counts when that hour is 17.
    if (dayRects.GetSize() != nDays || now.GetHour() < GetFirstViewHour() || now.GetHour() > GetLastViewHour())
        return FALSE;
    const int nDay = zara::planner::WholeDays(zara::planner::DateOnly(now) - dateStart);
    if (nDay < 0 || nDay >= nDays)
        return FALSE;
    // Converts the minutes since the first view hour to pixels. At 9:45 in a view from 8:00, with
    // 30-minute slots 40 pixels wide, this is 105 * 40 / 30 = 140 from the left of the day.
    // OnDrawTimeBar places the marker on the same scale, so change both together.
    const int x = zara::planner::RoundToInt(static_cast<double>((now.GetHour() - GetFirstViewHour()) * 60 +
                                                                now.GetMinute()) *
                                            m_nColumnWidth / GetTimeDeltaMinutes()) +
                  dayRects[nDay].left - horzScrollPos + 1;
    return rectClient.left <= x && x <= rectClient.right;
}

// Handles the current-time tick by repainting the scale directly, without a full paint. Other
// timer ids go to the base class.
BOOL CZaraPlannerViewSchedule::OnTimer(UINT_PTR nIDEvent)
{
    if (!HasPlannerWindow())
        return FALSE;
    if (nIDEvent != NowTimerID)
        return CZaraPlannerView::OnTimer(nIDEvent);
    const BOOL bVisible = IsCurrentTimeVisible();
    // The timer stops once the marker leaves the view, but the repaint below still runs once, with
    // no marker, to erase the old one.
    if (!bVisible)
        StopNowTimer(FALSE);
    // Must be set before OnDrawTimeBar, which places the marker from this field and does not read
    // the clock.
    m_dtNow = GetNow();
    // Only the upper half of the scale, where the marker is.
    CClientDC dc(planner);
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    {
        // OnDrawTimeBar refills the lower half too. The clip protects the duration strips there,
        // which this handler does not draw again.
        ClipScope clip(&dc, CRect(m_rectTimeBar.left, m_rectTimeBar.top, m_rectTimeBar.right,
                                  (m_rectTimeBar.top + m_rectTimeBar.bottom) / 2));
        OnDrawTimeBar(&dc, m_rectTimeBar, bVisible);
    }
    dc.SetBkMode(nOldMode);
    return TRUE;
}

// Paints the scale in two halves: marker, ticks and labels above, and below a working-time fill
// that OnDrawDurationBars draws on. The right side is not tested, so hours past the edge rely on
// the caller's clip.
void CZaraPlannerViewSchedule::OnDrawTimeBar(CDC* pDC, const CRect& band, BOOL bShowTimeLine)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const BOOL b24 = zara::planner::Is24HourTime();
    CString strAM = zara::planner::GetTimeDesignator(TRUE);
    CString strPM = zara::planner::GetTimeDesignator(FALSE);
    strAM.MakeLower();
    strPM.MakeLower();
    const CString strSep = zara::planner::GetTimeSeparator();
    const BOOL bPlain = (GetDrawFlags() & kSchedulePlainScale) != 0;
    const BOOL bHourly = IsHourlyTimeScale();
    const int m = GetTimeDeltaMinutes();
    const int nSlotsPerHour = 60 / m;
    const int rh = rowHeight;
    const int nMid = (band.top + band.bottom) / 2;

    COLORREF clrLine = g_globalData.m_clrBtnShadow;
    const COLORREF clrText = pLook->OnFillPlannerTimeBar(pDC, this, band, &clrLine);
    OnFillTimeSlot(pDC, CRect(band.left, nMid, band.right, band.bottom), TRUE);
    const COLORREF clrOldText = pDC->SetTextColor(clrText);
    CPen pen(PS_SOLID, 0, clrLine);
    CPen* pOldPen = pDC->SelectObject(&pen);

    const HFONT hRegular = GetFont(FALSE, FALSE);
    const HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), hRegular);
    LOGFONTW lf = {};
    ::GetObjectW(bPlain ? GetFont(FALSE, TRUE) : hRegular, sizeof(lf), &lf);
    // Doubling lfHeight enlarges the font whether the height is stored as a negative character
    // height or a positive cell height.
    if (!bPlain)
        lf.lfHeight *= 2;
    CFont fontBig;
    fontBig.CreateFontIndirect(&lf);
    const UINT dt = DT_SINGLELINE | (bHourly ? DT_NOCLIP : 0);

    const int nDays = GetViewDuration();
    const int nFirstHour = GetFirstViewHour();
    const int nLastHour = GetLastViewHour();
    if (bShowTimeLine) {
        const int nDay = zara::planner::WholeDays(zara::planner::DateOnly(m_dtNow) - dateStart);
        if (nDay >= 0 && nDay < nDays && nDay < dayRects.GetSize()) {
            const int x = static_cast<int>(static_cast<double>((m_dtNow.GetHour() - nFirstHour) * 60 +
                                                               m_dtNow.GetMinute()) *
                                           m_nColumnWidth / m) +
                          dayRects[nDay].left - horzScrollPos + 1;
            // The marker ends at the current time and extends to its left, narrower when an hour
            // has a single slot.
            OnDrawTimeLine(pDC, CRect(nSlotsPerHour < 2 ? x - rh / 4 : x - rh / 2, band.top, x,
                                      band.top + band.Height() / 2));
        }
    }

    const int nMargin = DpiScaleValue(5);
    // Ticks inside an hour start lower than the hour ticks and so look shorter. The offset is
    // measured with the regular font, which must already be selected.
    const int nTickTop = std::max<int>(18, pDC->GetTextExtent(CString(L"000")).cx);
    // x passes through all days without consulting dayRects, so the visible hours times the slot
    // width must add up to the width of a day.
    int x = band.left - horzScrollPos;
    for (int d = 0; d < nDays; d++) {
        int nLabels = 0;
        for (int h = nFirstHour; h <= nLastHour; h++) {
            int x0 = x;
            const int x1 = x + m_nColumnWidth * nSlotsPerHour;
            const int nTop = band.top;
            if (band.left <= x1) {
                if (!bHourly && nSlotsPerHour > 1) {
                    for (int k = 1; k < nSlotsPerHour; k++) {
                        const int tx = x + k * m_nColumnWidth;
                        if (tx > band.left)
                            DrawLine(pDC, tx, nTop + nTickTop, tx, nMid);
                    }
                }
                if (!bHourly && x > band.left)
                    DrawLine(pDC, x, nTop + nMargin, x, nMid);
                // Closes the day with the same double line as the grid below it.
                if (h == nLastHour) {
                    DrawLine(pDC, x1 - 1, nTop, x1 - 1, band.bottom);
                    DrawLine(pDC, x1, nTop, x1, band.bottom);
                }
            }
            if (band.left <= x0 || band.left < x1) {
                // Counts the hours of this day whose left edge is in view. The first of them
                // carries the am/pm mark, so the mark moves along as the view scrolls.
                if (x0 >= band.left - 1)
                    nLabels++;
                x0 += nMargin;
                // The view may run past midnight, so hour 25 is shown as 1. bAM has to be taken
                // before the 12-hour conversion, which turns both 0 and 12 into 12 and 13 into 1.
                int hh = h >= 24 ? h - 24 : h;
                const BOOL bAM = hh < 12;
                if (!b24)
                    hh = (hh == 0 || hh == 12) ? 12 : (hh > 12 ? hh - 12 : hh);
                // The hourly scale labels only the first and last hour of each day, the last one
                // aligned to the right.
                const BOOL bLabel = !bHourly || h == nFirstHour || h == nLastHour;
                const BOOL bAtEnd = bHourly && h == nLastHour;
                // With one slot per hour the label is a single string, such as "9:00". A 12-hour
                // clock shows "12 pm" at noon, and the hourly scale uses that form for both its
                // labels.
                if (bLabel && nSlotsPerHour == 1 && !bPlain) {
                    CString strText;
                    strText.Format(L"%2d%s00", hh, static_cast<LPCTSTR>(strSep));
                    if (!b24 && (hh == 12 || bHourly))
                        strText.Format(L"%d %s", hh, static_cast<LPCTSTR>(bAM ? strAM : strPM));
                    CRect rectLabel(x0, nTop, x1, nMid);
                    UINT nFormat = dt;
                    if (bAtEnd) {
                        rectLabel.OffsetRect(-nMargin, 0);
                        nFormat |= DT_RIGHT | DT_NOCLIP;
                    }
                    pDC->DrawText(strText, rectLabel, nFormat);
                } else if (bLabel) {
                    CRect rectLabel(x0, nTop, x0 + m_nColumnWidth, nMid);
                    CString strSmall = L"00";
                    BOOL bSmall = !bPlain;
                    // On a 12-hour clock the small text becomes am or pm at 12, on the first label
                    // in view and on the hourly scale. A day from 8:00 reads 8 am, 9 00, 10 00, 11
                    // 00, 12 pm, 1 00. The plain scale keeps these marks but shows no "00".
                    if (!b24 && (hh == 12 || nLabels == 1 || bHourly)) {
                        bSmall = TRUE;
                        strSmall = bAM ? strAM : strPM;
                    }
                    CString strHour;
                    strHour.Format(L"%d", hh);
                    CFont* pOld = pDC->SelectObject(&fontBig);
                    CRect rectHour = rectLabel;
                    // Only measures the hour, on a copy because DT_CALCRECT changes the rectangle.
                    // The big font must be selected here, as the width decides where the small
                    // text goes.
                    if (bSmall)
                        pDC->DrawText(strHour, rectHour, dt | DT_CALCRECT);
                    const int cxHour = bSmall ? rectHour.Width() : 0;
                    if (bAtEnd) {
                        CRect rectEnd = rectLabel;
                        // Uses the hour's own width as room for the small text. With a margin of 5
                        // and an hour 16 wide, the hour ends 31 pixels before the edge and the
                        // small text 10 pixels before it.
                        rectEnd.OffsetRect(-(bSmall ? 3 * nMargin + cxHour : 2 * nMargin), 0);
                        pDC->DrawText(strHour, rectEnd, dt | DT_RIGHT);
                    } else {
                        pDC->DrawText(strHour, rectLabel, dt);
                    }
                    // Brings back the regular font for the small text and frees fontBig from the
                    // DC before it is destroyed.
                    pDC->SelectObject(pOld);
                    if (bSmall) {
                        CRect rectSmall = rectLabel;
                        UINT nFormat = DT_SINGLELINE | (bHourly ? DT_NOCLIP : 0);
                        if (bAtEnd) {
                            rectSmall.right = rectLabel.right - 2 * nMargin;
                            nFormat |= DT_RIGHT;
                        } else {
                            rectSmall.left = x0 + cxHour + nMargin;
                        }
                        pDC->DrawText(strSmall, rectSmall, nFormat);
                    }
                }
            }
            // Advances for skipped hours as well, otherwise everything after them would shift to
            // the left.
            x = x1;
        }
    }
    DrawLine(pDC, band.left, nMid, band.right, nMid);
    DrawLine(pDC, band.left, band.bottom, band.right, band.bottom);
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    pDC->SelectObject(pOldPen);
    pDC->SetTextColor(clrOldText);
}
