// Where the day view draws its appointments: timed boxes side by side in
// their day columns, long bars stacked in the all-day band, which parts
// show, the more-above and more-below icons, and scrolling into view.
#include "CZaraPlannerViewDay.h"

#include "CZaraAppointment.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPlannerManagerCtrl.h"
#include "ZaraPlannerDates.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// These bits are tested against GetDrawFlags(): the first shifts later day columns by a pixel in
// PlaceDay, the other two steer PlaceUpDownIcons.
const DWORD kFlagNoDurationBars = 0x100;
const DWORD kFlagIconsPerCell = 0x2000;
const DWORD kFlagIconsCentred = 0x4000;

// The rectangle of a long appointment's first piece, or its whole one.
CRect FirstPiece(CZaraAppointment* pApp)
{
    // An empty draw map means the appointment has no separate pieces, so its rectangle is read
    // with a zero date instead of a day.
    const CZaraAppointmentDSMap& map = pApp->GetDrawMap();
    return map.IsEmpty() ? pApp->GetRectDraw(COleDateTime()) : map.GetInterval(0).pDS->GetRect();
}

// Must choose between map and plain rectangle just as FirstPiece does, because
// StackLongAppointments reads with one and writes back with the other.
void SetFirstPiece(CZaraAppointment* pApp, const CRect& rect)
{
    CZaraAppointmentDSMap& map = pApp->GetDrawMap();
    if (map.IsEmpty())
        pApp->SetRectDraw(rect, COleDateTime());
    else
        map.GetInterval(0).pDS->SetRect(rect);
}

}  // namespace

BOOL CZaraPlannerViewDay::RectsMeet(const CRect& a, const CRect& b)
{
    CRect rect;
    // Rectangles that only share an edge do not meet: a box ending at y 519 and one starting at
    // 519 can stay in the same column.
    return rect.IntersectRect(a, b);
}

void CZaraPlannerViewDay::AdjustAppointments()
{
    const AppointmentArray* pQuery = GetQueryAppointments();
    const BOOL bDrag = UseDragAppointments();
    const int nDays = GetViewDuration();
    // The loops below index dayRects by day number, so nothing is placed until there is exactly
    // one rectangle per shown day. Old icons are dropped so that none outlive their appointments.
    if (((pQuery == nullptr || pQuery->IsEmpty()) && !bDrag) || dayRects.GetSize() != nDays) {
        ClearUpDownRects();
        return;
    }
    // The order from here matters: old draw data goes first, then boxes and bars get rectangles,
    // then visibility is worked out from those, and the icons last, since they look only at
    // appointments marked as not visible.
    ResetDrawOfLists();

    AppointmentArray arLong;
    for (int i = 0; i < nDays; i++) {
        // The queried and dragged lists are placed in separate calls, so their timed boxes never
        // push each other aside. Long ones from both lists land in the shared arLong and are
        // stacked together.
        if (pQuery != nullptr)
            PlaceDay(*pQuery, 0, pQuery->GetSize(), i, dayRects[i], arLong);
        if (bDrag)
            PlaceDay(dragAppointments, 0, dragAppointments.GetSize(), i, dayRects[i], arLong);
    }
    StackLongAppointments(arLong);

    for (int i = 0; i < nDays; i++)
        CheckVisibleAppointments(dateStart + COleDateTimeSpan(i, 0, 0, 0), rectClient, FALSE);
    CheckUpDownIcons(FALSE);
    toolTipsDirty = TRUE;
}

void CZaraPlannerViewDay::PlaceDay(const AppointmentArray& apps, INT_PTR nFrom, INT_PTR nTo, int nDay,
                                   const CRect& column, AppointmentArray& arLong)
{
    const COleDateTime day = dateStart + COleDateTimeSpan(nDay, 0, 0, 0);
    const int m = GetTimeDeltaMinutes();
    const int rh = rowHeight;
    const int g = DpiScaleValue(3);
    // The y of midnight at the current scroll position. It lies above the column once rows are
    // scrolled off, so boxes on hidden rows get rectangles outside the column.
    const int nTop0 = column.top - GetFirstVisibleRow() * rh;
    const int nLeft = column.left + (((GetDrawFlags() & kFlagNoDurationBars) != 0 && nDay > 0) ? 1 : 0);

    AppointmentArray placed;
    for (INT_PTR n = nFrom; n < nTo; n++) {
        CZaraAppointment* pApp = apps[n];
        if (pApp == nullptr || !zara::planner::AppointmentOnDate(*pApp, day))
            continue;
        const COleDateTime& start = pApp->GetStart();
        const COleDateTime& finish = pApp->GetFinish();
        // The start is rounded down to its row. With 30-minute rows of 20 pixels and nTop0 at 100,
        // 9:40 is minute 580, row 19, so the top is 100 + 380 - 1 = 479.
        CRect r(nLeft, nTop0 + ((start.GetHour() * 60 + start.GetMinute()) / m) * rh - 1, column.right, 0);
        if (zara::planner::IsLongAppointment(pApp)) {
            BOOL bSeen = FALSE;
            // A long appointment turns up once for each shown day it covers, but must be stacked
            // only once, so it is added only if not yet in the list.
            for (INT_PTR k = 0; k < arLong.GetSize() && !bSeen; k++)
                bSeen = arLong[k] == pApp;
            if (!bSeen)
                arLong.Add(pApp);
            continue;
        }
        // Leaves a strip free at the right of the column; SpreadOverlaps later replaces this edge
        // for boxes that have a neighbour in the way.
        r.right -= 2 * g;
        // Without a duration the rounding below could give a box of no height, so it gets one full
        // row.
        if (start == finish) {
            r.bottom = r.top + rh;
        } else {
            int fm = finish.GetHour() * 60 + finish.GetMinute();
            if (!zara::planner::IsSameDay(start, finish)) {
                if (zara::planner::IsSameDay(start, day)) {
                    // On its first day an appointment that crosses midnight fills the column down
                    // to the end of the day, 1440 minutes.
                    fm = 1440;
                } else if (finish.GetHour() == 0 && finish.GetMinute() == 0) {
                    // An appointment ending at exactly 00:00 takes no space on this day. If the
                    // day before already made its single piece, only that piece's finish is set
                    // and no box is added here.
                    CZaraAppointmentDSMap& map = pApp->GetDrawMap();
                    if (map.GetCount() == 1) {
                        // The piece of the day before runs to this midnight.
                        map.SetIntervalFinish(0, day);
                        continue;
                    }
                    fm = 0;  // its first day is not shown: nothing to see
                } else {
                    // On a day after its start the box begins at midnight, not at the start's
                    // clock time that r.top was computed from.
                    r.top = nTop0 - 1;
                }
            }
            // The finish is rounded up to a whole row. With the same 30-minute rows, 10:10 is
            // minute 610, which rounds up to 21 rows, so the bottom is 100 + 420 - 1 = 519.
            r.bottom = nTop0 + static_cast<int>(std::ceil(static_cast<double>(fm) / m)) * rh - 1;
        }
        pApp->SetRectDraw(r, day);
        placed.Add(pApp);
    }
    if (placed.GetSize() > 1)
        SpreadOverlaps(placed, day, nLeft, column.right);
}

void CZaraPlannerViewDay::SpreadOverlaps(AppointmentArray& day, const COleDateTime& date, int nLeft, int nRight)
{
    // Each appointment is compared only with the last one kept in its
    // column; one that meets it moves on to the next column.
    std::vector<std::vector<CZaraAppointment*>> columns(1);
    for (INT_PTR n = 0; n < day.GetSize(); n++)
        columns[0].push_back(day[n]);
    // The vector grows while it is walked. Each pass keeps at least its first appointment, so
    // every moved list is shorter than the one before and the loop ends.
    for (size_t c = 0; c < columns.size(); c++) {
        std::vector<CZaraAppointment*> kept;
        std::vector<CZaraAppointment*> moved;
        for (CZaraAppointment* pApp : columns[c]) {
            if (kept.empty() || !RectsMeet(pApp->GetRectDraw(date), kept.back()->GetRectDraw(date)))
                kept.push_back(pApp);
            else
                moved.push_back(pApp);
        }
        // Stored before the push_back, which may reallocate the outer vector.
        columns[c] = kept;
        if (!moved.empty())
            columns.push_back(moved);
    }
    const int nColumns = static_cast<int>(columns.size());
    if (nColumns <= 1)
        return;
    // All left edges are set before any right edge is trimmed. The boxes still reach to the right
    // side of the day at that point, so the overlap test below depends on their vertical extent.
    const int w = (nRight - nLeft) / nColumns;
    const int g = DpiScaleValue(3);
    for (int j = 0; j < nColumns; j++) {
        for (CZaraAppointment* pApp : columns[static_cast<size_t>(j)]) {
            CRect r = pApp->GetRectDraw(date);
            r.left = nLeft + j * w;
            pApp->SetRectDraw(r, date);
        }
    }
    // The first later column with an appointment in the way sets the right
    // edge, leaving the shadow's gap.
    for (int j = 0; j < nColumns; j++) {
        for (CZaraAppointment* pApp : columns[static_cast<size_t>(j)]) {
            CRect r = pApp->GetRectDraw(date);
            for (int u = j + 1; u < nColumns; u++) {
                for (const CZaraAppointment* pOther : columns[static_cast<size_t>(u)]) {
                    if (RectsMeet(pOther->GetRectDraw(date), r)) {
                        // With a day 300 wide from 0, three columns and a gap of 3, a box in
                        // column 0 that meets nothing in column 1 but something in column 2 ends
                        // at 197, so it uses the free space of column 1.
                        r.right = nLeft + u * w - g;
                        // Leaves only the scan of column u. Further columns start to the right of
                        // the new edge, so they can no longer meet r.
                        break;
                    }
                }
            }
            pApp->SetRectDraw(r, date);
        }
    }
}

void CZaraPlannerViewDay::StackLongAppointments(const AppointmentArray& arLong)
{
    const int rh = rowHeight;
    // Top of the first bar row, moved up by one row pitch, the row height plus 2, per header
    // scroll step. With a caption of 24, rows of 20 and one step it is 24 + 1 - 22 = 3.
    const int nTop = m_nCaptionHeight + 1 - (rh + 2) * headerScrollPos;
    const int nDays = GetViewDuration();
    for (INT_PTR n = 0; n < arLong.GetSize(); n++) {
        CZaraAppointment* pApp = arLong[n];
        for (int i = 0; i < nDays; i++) {
            const COleDateTime day = dateStart + COleDateTimeSpan(i, 0, 0, 0);
            // Every piece starts on the first row; the loop below then moves bars down where they
            // collide.
            if (zara::planner::AppointmentOnDate(*pApp, day))
                pApp->SetRectDraw(CRect(dayRects[i].left, nTop, dayRects[i].right, nTop + rh), day);
        }
    }
    // Each bar takes the first row, going down, free of earlier bars.
    for (INT_PTR l = 1; l < arLong.GetSize(); l++) {
        CRect r = FirstPiece(arLong[l]);
        for (INT_PTR k = 0; k < l; k++) {
            const CRect rectOther = FirstPiece(arLong[k]);
            if (!RectsMeet(rectOther, r))
                continue;
            // Goes just below the bar in the way: with rows of 20, a bar at 25 to 45 sends this
            // one to 47 to 67.
            r.top = rectOther.top + rh + 2;
            r.bottom = rectOther.bottom + rh + 2;
            SetFirstPiece(arLong[l], r);
            // The lower row may hold a bar that was already checked, so the search restarts. The
            // loop's own k++ makes it resume at 1, which is enough: bar 0 never leaves the top row
            // and r is now below it.
            k = 0;
        }
    }
}

void CZaraPlannerViewDay::CheckVisibleAppointments(const COleDateTime& value, const CRect& rect, BOOL bFullOnly)
{
    // A zero date turns off the day filter, so every appointment in the lists is checked.
    const BOOL bAnyDay = zara::planner::IsZeroDate(value);
    auto check = [&](const AppointmentArray& apps) {
        for (INT_PTR i = 0; i < apps.GetSize(); i++) {
            CZaraAppointment* pApp = apps[i];
            if (pApp == nullptr || (!bAnyDay && !zara::planner::AppointmentOnDate(*pApp, value)))
                continue;
            CRect area = rect;
            BOOL bFull = bFullOnly;
            // Long bars are measured against the all-day band directly above rect, not rect
            // itself, and count as visible only when shown whole, whatever bFullOnly says.
            if (zara::planner::IsLongAppointment(pApp)) {
                area.bottom = rect.top;
                area.top = rect.top - m_nAllDayHeight;
                bFull = TRUE;
            }
            const CRect rectApp = pApp->GetRectDraw(value);
            CRect shown;
            shown.IntersectRect(rectApp, area);
            // Box tops sit one pixel above their row, so a box starting just below the area still
            // shows one pixel. Asking for more than one keeps it hidden and lets the icon check
            // find it.
            const BOOL bVisible = bFull ? shown.Height() == rectApp.Height() && shown.bottom < area.bottom
                                        : shown.Height() > 1;
            pApp->SetVisibleDraw(bVisible, value);
        }
    };
    if (UseDragAppointments())
        check(dragAppointments);
    if (const AppointmentArray* pQuery = GetQueryAppointments())
        check(*pQuery);
}

void CZaraPlannerViewDay::ClearUpDownRects()
{
    CZaraPlannerView::ClearUpDownRects();
    m_arAllDayUpIcons.RemoveAll();
    m_arAllDayDownIcons.RemoveAll();
}

void CZaraPlannerViewDay::CheckUpDownIcons(BOOL)
{
    // Cleared before the early return, so no icons remain when there is no image or nothing to
    // show.
    ClearUpDownRects();
    const AppointmentArray* pQuery = GetQueryAppointments();
    const BOOL bDrag = UseDragAppointments();
    const SIZE sizeImage = planner != nullptr ? planner->GetImageSize() : SIZE{0, 0};
    if ((sizeImage.cx == 0 && sizeImage.cy == 0) || ((pQuery == nullptr || pQuery->IsEmpty()) && !bDrag))
        return;
    // While a drag would move rather than copy, the selected queried appointments are about to
    // leave their place, so the scan skips them. Their dragged counterparts are scanned without
    // this exception.
    const DROPEFFECT effect = GetDragOverResult();
    const BOOL bMovingAway =
        bDrag && effect != DROPEFFECT_NONE && (effect & DROPEFFECT_COPY) == 0 && !IsCaptureAtStart();
    const int nDays = GetViewDuration();
    // The first pass handles long appointments in the all-day band, the second timed ones in the
    // day columns.
    for (int nPass = 0; nPass < 2; nPass++) {
        const BOOL bBand = nPass == 0;
        for (int i = 0; i < nDays && i < dayRects.GetSize(); i++) {
            const COleDateTime day = dateStart + COleDateTimeSpan(i, 0, 0, 0);
            CRect cell = dayRects[i];
            if (bBand) {
                cell.bottom = cell.top;
                cell.top -= m_nAllDayHeight;
            }
            UINT nFlags = 0;
            auto scan = [&](const AppointmentArray& apps, BOOL bQueried) {
                // Bit 0x1 stands for something above and 0x2 for something below; once both are
                // set no further appointment can change the result.
                for (INT_PTR n = 0; n < apps.GetSize() && nFlags != 0x3; n++) {
                    CZaraAppointment* pApp = apps[n];
                    if (pApp == nullptr || zara::planner::IsLongAppointment(pApp) != bBand || !zara::planner::AppointmentOnDate(*pApp, day) ||
                        pApp->IsVisibleDraw(day) || (bQueried && bMovingAway && pApp->IsSelected()))
                        continue;
                    const CRect t = pApp->GetRectDraw(day);
                    // A bar counts as soon as it is partly cut off, while a timed box must be
                    // wholly outside, matching the two visibility rules in
                    // CheckVisibleAppointments.
                    if (bBand) {
                        if (t.top < cell.top)
                            nFlags |= 0x1;
                        else if (cell.bottom < t.bottom)
                            nFlags |= 0x2;
                    } else if (cell.top >= t.bottom) {
                        nFlags |= 0x1;
                    } else if (t.top + 1 >= cell.bottom) {
                        // The added 1 undoes the pixel that box tops sit above their row: with the
                        // cell ending at 500, a box with top 499 is below it.
                        nFlags |= 0x2;
                    }
                }
            };
            if (pQuery != nullptr)
                scan(*pQuery, TRUE);
            if (bDrag)
                scan(dragAppointments, FALSE);
            if (nFlags == 0)
                continue;
            if (bBand)
                AddAllDayUpDownIcons(nFlags, cell);
            else
                AddUpDownRect(nFlags, cell);
        }
    }
}

void CZaraPlannerViewDay::PlaceUpDownIcons(UINT nFlags, const CRect& rectCell, CArray<CRect, CRect&>& arUp,
                                           CArray<CRect, CRect&>& arDown, int nUpTop, int nDownBottom)
{
    const SIZE size = planner != nullptr ? planner->GetImageSize() : SIZE{0, 0};
    const DWORD dwFlags = GetDrawFlags();
    // Centres the icon in a row: a 12-pixel icon in a 20-pixel row is set in by 4.
    const int yoff = (dwFlags & kFlagIconsCentred) != 0 ? (rowHeight - size.cy) / 2 : 0;
    // Per cell, or one of each kind at the time bar for the whole area.
    const BOOL bPerCell = (dwFlags & kFlagIconsPerCell) != 0;
    const int x = bPerCell ? rectCell.right - size.cx : m_rectTimeBar.right - size.cx;
    // In the shared mode the first day that needs an icon adds it, and later days find the array
    // filled.
    if ((nFlags & 0x1) != 0 && (bPerCell || arUp.IsEmpty())) {
        CRect rect(CPoint(x, bPerCell ? rectCell.top + yoff : nUpTop), size);
        // The array's Add takes a non-const reference, so the rectangle has to be a named
        // variable.
        arUp.Add(rect);
    }
    if ((nFlags & 0x2) != 0 && (bPerCell || arDown.IsEmpty())) {
        // The icon ends one pixel above the edge: with a bottom of 500, no inset and a height of
        // 12 it spans 487 to 499.
        CRect rect(CPoint(x, (bPerCell ? rectCell.bottom - yoff : nDownBottom) - size.cy - 1), size);
        arDown.Add(rect);
    }
}

void CZaraPlannerViewDay::AddUpDownRect(UINT nFlags, const CRect& rectCell)
{
    // For the shared icons, the timed area starts below the caption and the all-day band and runs
    // to the end of the time bar.
    PlaceUpDownIcons(nFlags, rectCell, upIconRects, downIconRects,
                     m_rectTimeBar.top + m_nCaptionHeight + m_nAllDayHeight + 1, m_rectTimeBar.bottom);
}

void CZaraPlannerViewDay::AddAllDayUpDownIcons(UINT nFlags, const CRect& rectCell)
{
    PlaceUpDownIcons(nFlags, rectCell, m_arAllDayUpIcons, m_arAllDayDownIcons, m_rectTimeBar.top + m_nCaptionHeight + 1,
                     m_rectTimeBar.top + m_nCaptionHeight + m_nAllDayHeight);
}

// ---- bringing into view

BOOL CZaraPlannerViewDay::ScrollIntoView(const CRect& rect, const CRect& area, int nStep, BOOL bHeader)
{
    if (rect.IsRectEmpty() || nStep <= 0)
        return FALSE;
    // A reference, so the assignment further down changes the scroll member itself, for the band
    // or for the time rows.
    int& nPosition = bHeader ? headerScrollPos : vertScrollPos;
    const int nMax = bHeader ? headerScrollMax : vertScrollMax;
    const int nPage = bHeader ? headerScrollPage : vertScrollPage;
    const int nTop = rect.top - area.top;
    const int nBottom = rect.bottom - area.top;
    // A target above the area, or one too tall to fit, is scrolled so that its top comes to the
    // top of the area; a negative nTop gives a negative step count.
    int nDelta = nTop / nStep;
    // Otherwise its bottom is brought to the bottom of the page: with steps of 20, a page of 10
    // and a bottom at 260, the position moves by 13 - 10 = 3.
    if (nTop >= 0 && rect.Height() <= area.Height())
        nDelta = nBottom / nStep - nPage;
    int nNew = nPosition + nDelta;
    if (nNew < 0)
        nNew = 0;
    // The last position still showing a full page: with a maximum of 47 and a page of 10 it is 38.
    if (nNew > nMax - nPage + 1)
        nNew = nMax - nPage + 1;
    // FALSE here means the position did not change, for instance because it is already at its
    // limit.
    if (nNew == nPosition)
        return FALSE;
    nPosition = nNew;
    CScrollBar* pBar = bHeader && planner != nullptr ? planner->GetHeaderScrollBarCtrl(TRUE) : nullptr;
    return CZaraPlannerView::OnVScroll(SB_LINEUP, 0, pBar);
}

BOOL CZaraPlannerViewDay::EnsureVisible(CZaraAppointment* pApp, BOOL bPartialOK)
{
    if (pApp == nullptr || dayRects.GetSize() == 0)
        return FALSE;
    const BOOL bLong = zara::planner::IsLongAppointment(pApp);
    // Without header scrolling the band cannot be moved, so there is nothing to do for a long
    // appointment.
    if (bLong && (planner == nullptr || !planner->IsHeaderScrollingEnabled()))
        return TRUE;
    CRect area = dayRects[0];
    int nStep = rowHeight;
    // The band scrolls by bar rows, which are 2 pixels taller than time rows, and a partly shown
    // bar never suffices.
    if (bLong) {
        nStep = rowHeight + 2;
        area.bottom = area.top;
        area.top = area.top - m_nAllDayHeight + 1;
        bPartialOK = FALSE;
    }
    // The first piece that has a draw structure, or the whole rectangle.
    const CZaraAppointmentDSMap& map = pApp->GetDrawMap();
    CRect rect = map.IsEmpty() ? pApp->GetRectDraw(COleDateTime()) : map.GetInterval(0).pDS->GetRect();
    const BOOL bVisible = map.IsEmpty() ? pApp->IsVisibleDraw(COleDateTime()) : map.GetInterval(0).pDS->IsVisible();
    if (bLong) {
        rect.top -= 1;
        rect.bottom += 2;
    }
    // The first piece is hidden, but another visible piece is enough when partial visibility is
    // accepted.
    if (bPartialOK && !bVisible && !map.GetVisibleRect(TRUE).IsRectEmpty())
        return TRUE;
    if (rect.IsRectEmpty())
        return FALSE;
    // Makes up for the pixel that timed boxes sit above their row, so the divisions in
    // ScrollIntoView work from row edges.
    rect.OffsetRect(0, 1);
    if (bVisible && (bPartialOK || (rect.top >= area.top && rect.bottom <= area.bottom)))
        return TRUE;
    return ScrollIntoView(rect, area, nStep, bLong);
}

BOOL CZaraPlannerViewDay::EnsureDateVisible(const COleDateTime& value, BOOL bPartialOK)
{
    if (zara::planner::IsZeroDate(value) || dayRects.GetSize() == 0)
        return FALSE;
    // Only the hour is limited to the view: if it starts at 8, 6:30 becomes 8:30. The date of
    // value is dropped and the time is looked up on the first shown day, as only the vertical
    // position matters.
    const int nHour = std::min(std::max(value.GetHour(), GetFirstViewHour()), GetLastViewHour());
    const CRect rect = GetRectFromDate(dateStart + COleDateTimeSpan(0, nHour, value.GetMinute(), 0));
    if (rect.IsRectEmpty())
        return FALSE;
    CRect shown;
    if (bPartialOK && shown.IntersectRect(rect, rectClient))
        return TRUE;
    return ScrollIntoView(rect, dayRects[0], rowHeight, FALSE);
}

BOOL CZaraPlannerViewDay::EnsureTargetVisible(int nTarget, BOOL bPartialOK)
{
    const AppointmentArray* pQuery = GetQueryAppointments();
    // Returns the first or last timed appointment in list order, without comparing times, or null
    // when there is none.
    auto timed = [pQuery](BOOL bFirst) -> CZaraAppointment* {
        if (pQuery == nullptr)
            return nullptr;
        const INT_PTR nCount = pQuery->GetSize();
        for (INT_PTR n = 0; n < nCount; n++) {
            CZaraAppointment* pApp = pQuery->GetAt(bFirst ? n : nCount - 1 - n);
            if (pApp != nullptr && !zara::planner::IsLongAppointment(pApp))
                return pApp;
        }
        return nullptr;
    };
    int nHour = 0;
    int nMinute = 0;
    switch (nTarget) {
    case 0:
        nHour = GetFirstViewHour();
        break;
    case 1:
        nHour = GetLastViewHour();
        break;
    case 2:
        nHour = GetFirstWorkingHour(TRUE);
        nMinute = GetFirstWorkingMinute(TRUE);
        break;
    case 3:
        nHour = GetLastWorkingHour(TRUE);
        nMinute = GetLastWorkingMinute(TRUE);
        break;
    case 4:
    case 5: {
        CZaraAppointment* pApp = timed(nTarget == 4);
        return pApp != nullptr && EnsureVisible(pApp, bPartialOK);
    }
    case 6:
    case 7: {
        // Cut to the shown days: a start before them counts from 00:00, an
        // end after them to 23:59.
        int nBest = nTarget == 6 ? 24 * 60 : -1;
        for (INT_PTR n = 0; pQuery != nullptr && n < pQuery->GetSize(); n++) {
            const CZaraAppointment* pApp = pQuery->GetAt(n);
            if (pApp == nullptr || zara::planner::IsLongAppointment(pApp))
                continue;
            if (nTarget == 6) {
                const COleDateTime& start = pApp->GetStart();
                // An appointment crossing midnight also has a piece that starts at 00:00, so 22:00
                // to 02:00 counts as 0 here and as 23:59 in the search for the latest end.
                const int nMinutes = (start < dateStart || !zara::planner::IsSameDay(start, pApp->GetFinish()))
                                         ? 0
                                         : start.GetHour() * 60 + start.GetMinute();
                nBest = std::min(nBest, nMinutes);
                // No start can be earlier than 0, so the search stops.
                if (nBest == 0)
                    break;
            } else {
                const COleDateTime& finish = pApp->GetFinish();
                const int nMinutes = (dateEnd < finish || !zara::planner::IsSameDay(pApp->GetStart(), finish))
                                         ? 23 * 60 + 59
                                         : finish.GetHour() * 60 + finish.GetMinute();
                nBest = std::max(nBest, nMinutes);
                if (nBest == 23 * 60 + 59)
                    break;
            }
        }
        if (nBest < 0 || nBest >= 24 * 60)
            return FALSE;
        nHour = nBest / 60;
        nMinute = nBest % 60;
        break;
    }
    case 8: {
        const COleDateTime now = GetNow();
        nHour = now.GetHour();
        nMinute = now.GetMinute();
        break;
    }
    // An unknown target keeps 00:00, which EnsureDateVisible raises to the first hour of the view.
    default:
        break;
    }
    return EnsureDateVisible(dateStart + COleDateTimeSpan(0, nHour, nMinute, 0), bPartialOK);
}
