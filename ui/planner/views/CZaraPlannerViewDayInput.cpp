// The day view's input: the areas of points, keyboard moves of the
// selected time range, and whole days selected in the caption and all-day
// bands.
#include "CZaraPlannerViewDay.h"

#include "CZaraAliveCheck.h"

#include "CZaraAppointment.h"
#include "CZaraPlannerManagerCtrl.h"
#include "ZaraPlannerDates.h"

#include <algorithm>

namespace {

// The painting code tests the same bit as kNoUpDownIcons, so icons that are not painted cannot be
// hit either. Change both constants together.
const DWORD kFlagNoUpDownIcons = 0x1000;
const COleDateTimeSpan kDay(1, 0, 0, 0);

BOOL InAny(const CArray<CRect, CRect&>& rects, const CPoint& point)
{
    for (INT_PTR i = 0; i < rects.GetSize(); i++)
        if (rects[i].PtInRect(point))
            return TRUE;
    return FALSE;
}

// Drops the time of day in day. Callers wanting the last row of an hour pass 60 - m, which stays
// within 0 to 59 for rows of up to an hour.
COleDateTime At(const COleDateTime& day, int nHour, int nMinute, int nSecond = 0)
{
    return COleDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), nHour, nMinute, nSecond);
}

}  // namespace

// Finds the area first, then lets an up or down icon lying there replace it, so an icon wins over
// the area under it.
int CZaraPlannerViewDay::HitTestArea(const CPoint& point)
{
    int nCode = HitNowhere;
    BOOL bBandIcons = FALSE;
    if (m_rectTimeBar.PtInRect(point)) {
        // With a top of 0, captions of 20 and a band of 30, y = 50 is still HitNowhere and 51 is
        // HitTimeBar. The part beside the captions and the band can still hold band icons.
        nCode = point.y > m_rectTimeBar.top + m_nCaptionHeight + m_nAllDayHeight ? HitTimeBar : HitNowhere;
        bBandIcons = nCode == HitNowhere;
    } else if (rectClient.left <= point.x && point.x <= rectClient.right) {
        if (point.y >= 0 && point.y < m_nCaptionHeight)
            nCode = HitHeader;
        else if (point.y >= m_nCaptionHeight && point.y < m_nCaptionHeight + m_nAllDayHeight)
            nCode = HitAllDayArea;
        else if (rectClient.PtInRect(point))
            nCode = HitClientArea;
        bBandIcons = nCode == HitAllDayArea;
    }
    if ((GetDrawFlags() & kFlagNoUpDownIcons) == 0) {
        const BOOL bTimeIcons = nCode == HitTimeBar || nCode == HitClientArea;
        if (bTimeIcons || bBandIcons) {
            if (InAny(bTimeIcons ? upIconRects : m_arAllDayUpIcons, point))
                return HitUpIcon;
            if (InAny(bTimeIcons ? downIconRects : m_arAllDayDownIcons, point))
                return HitDownIcon;
        }
    }
    return nCode;
}

// Icon codes are neither of the two areas, so they return at once and an icon also wins over an
// appointment beneath it.
int CZaraPlannerViewDay::HitTest(const CPoint& point)
{
    const int nCode = HitTestArea(point);
    if (nCode == HitClientArea || nCode == HitAllDayArea) {
        const int nApp = HitTestAppointment(point);
        if (nApp != HitNowhere)
            return nApp;
    }
    return nCode;
}

DROPEFFECT CZaraPlannerViewDay::OnDragScroll(DWORD, CPoint)
{
    return DROPEFFECT_SCROLL;
}

// A timed appointment whose edit rectangle starts above the time area gets no edit box, which
// would otherwise reach over the band or the captions.
void CZaraPlannerViewDay::StartEditAppointment(CZaraAppointment* pApp)
{
    if (pApp == nullptr || !HasPlannerWindow())
        return;
    // Long ones lie in the all-day band above the time area.
    if (!zara::planner::IsLongAppointment(pApp) && pApp->GetRectEdit(COleDateTime()).top < rectClient.top)
        return;
    pApp->BeginInplaceEdit(planner);
}

BOOL CZaraPlannerViewDay::OnKeyDown(UINT nChar, UINT, UINT)
{
    // With an appointment captured, a key cancels that mode and is spent; the range does not move.
    if (capturedAppointment != nullptr) {
        if (HasPlannerWindow())
            planner->SendMessage(WM_CANCELMODE);
        return TRUE;
    }
    // Scrolling and a new range tell the owner of an ended edit and of the
    // selection let go; it may close the planner, and this view with it:
    // the key is then spent, and the planner's own check sees it gone.
    const CZaraAliveCheck alive(planner);
    const int m = GetTimeDeltaMinutes();
    const BOOL bShift = IsShiftDown();
    // A row that starts off the hour's rows may end in the next hour.
    auto rowStart = [m](const COleDateTime& t) {
        return t.GetSecond() == 59 ? zara::planner::WholeSeconds(t - COleDateTimeSpan(0, 0, m - 1, 59)) : t;
    };
    // a is the end that stays and b the one the keys move. With Shift, b may pass a, so a can be
    // the later one.
    COleDateTime a = rowStart(selStart);
    COleDateTime b = rowStart(selEnd);
    const COleDateTimeSpan step(0, 0, m, 0);
    const int h0 = GetFirstViewHour();
    const int h1 = GetLastViewHour();
    const int nDays = GetViewDuration();

    switch (nChar) {
    case VK_PRIOR:
    case VK_NEXT: {
        // An unchanged position afterwards means there was nothing left to scroll; b then jumps to
        // the day's first or last row.
        const int nOld = vertScrollPos;
        OnVScroll(nChar == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0, nullptr);
        if (alive.IsGone())
            return TRUE;
        if (vertScrollPos == nOld) {
            b = nChar == VK_PRIOR ? At(date, 0, 0) : At(date, 23, 60 - m);
        } else {
            const COleDateTimeSpan page(0, 0, vertScrollPage * m, 0);
            b = nChar == VK_PRIOR ? b - page : b + page;
        }
        if (!bShift)
            a = b;
        SetSelection(a, b, TRUE);
        return TRUE;
    }
    case VK_HOME:
    case VK_END: {
        if (nChar == VK_HOME) {
            const int nMinute = GetFirstViewWorkingMinute() / m * m;
            b = At(date, GetFirstViewWorkingHour(), nMinute);
        } else {
            int nHour = GetLastViewWorkingHour();
            int nMinute = GetLastViewWorkingMinute() / m * m;
            // Seeks the last row that ends by the end of work. With m = 30, 17:00 becomes 16:60
            // and gives the row 16:30, while 17:45 rounds to 17:30 and gives the row 17:00.
            if (nMinute < m) {
                nHour = std::max(0, nHour - 1);
                nMinute = 60;
            }
            b = zara::planner::DateOnly(date) + COleDateTimeSpan(0, nHour, nMinute - m, 0);
        }
        if (!bShift)
            a = b;
        // Row number from the first view hour. End counts one more: with h0 = 0 and m = 30, 16:30
        // is row 33, k is 34, and scrolling to 34 less a page leaves row 33 at the bottom.
        int k = ((b.GetHour() - h0) * 60 + b.GetMinute()) / m;
        if (nChar == VK_END)
            k++;
        if (k < vertScrollPos || k > vertScrollPos + vertScrollPage)
            OnVScroll(SB_THUMBPOSITION, static_cast<UINT>(nChar == VK_HOME ? k : k - vertScrollPage), nullptr);
        if (alive.IsGone())
            return TRUE;
        SetSelection(a, b, TRUE);
        return TRUE;
    }
    case VK_LEFT:
    case VK_RIGHT: {
        const COleDateTime first = bShift ? b : (a < b ? a : b);
        const COleDateTime last = bShift ? b : (a < b ? b : a);
        COleDateTimeSpan move = kDay;
        BOOL bMoved = FALSE;
        // On the first or last shown day the move is the distance between period starts, not one
        // day, so the range keeps its place in the new period.
        if (nChar == VK_LEFT && zara::planner::IsSameDay(first, dateStart)) {
            move = dateStart - GetPrevDateStart();
            bMoved = TRUE;
        } else if (nChar == VK_RIGHT && zara::planner::IsSameDay(last, dateEnd)) {
            move = GetNextDateStart() - dateStart;
            bMoved = TRUE;
        }
        b = nChar == VK_LEFT ? b - move : b + move;
        // A change of period takes a along even with Shift; otherwise the range would reach across
        // two periods.
        if (!bShift || bMoved)
            a = nChar == VK_LEFT ? a - move : a + move;
        break;
    }
    case VK_UP:
    case VK_DOWN: {
        BOOL bMoved = FALSE;
        b = nChar == VK_UP ? b - step : b + step;
        const COleDateTime firstRow = At(dateStart, h0, 0);
        const COleDateTime lastRow = At(dateEnd, h1, 59, 59);
        // Stepping off the period's first or last row undoes the step and moves by the distance
        // between periods: with weeks, up from Monday 0:00 leads to 0:00 on the Monday before. In
        // the other cases b stops at the edge of the current day's column.
        if (nDays > 1 && b < firstRow) {
            b = b + step - (dateStart - GetPrevDateStart());
            bMoved = TRUE;
        } else if (nDays > 1 && lastRow < b) {
            b = b - step + (GetNextDateStart() - dateStart);
            bMoved = TRUE;
        } else {
            const COleDateTime lo = At(date, h0, 0);
            const COleDateTime hi = At(date, h1, 60 - m);
            if (b < lo)
                b = lo;
            if (hi < b)
                b = hi;
        }
        if (!bShift || bMoved)
            a = b;
        break;
    }
    default:
        return FALSE;
    }

    // Left, right, up and down: a new day may need a new range.
    if (!zara::planner::IsSameDay(b, date)) {
        date = zara::planner::DateOnly(b);
        if (date < dateStart || dateEnd < date) {
            dateStart = CalculateDateStart(date);
            dateEnd = dateStart + COleDateTimeSpan(nDays - 1, 23, 59, 59);
            // When the query fails the key still counts as spent, and layout and range are left
            // alone.
            if (!QueryAppointments())
                return TRUE;
            AdjustLayout(FALSE);
            SetSelection(a, b, TRUE);
            return TRUE;
        }
    }
    BOOL bScroll = FALSE;
    if (vertScrollMax != 0) {
        const COleDateTime& lo = a < b ? a : b;
        const COleDateTime& hi = a < b ? b : a;
        if (nChar == VK_UP)
            bScroll = GetRectFromDate(lo).top < rectClient.top;
        else if (nChar == VK_DOWN)
            bScroll = GetRectFromDate(hi).bottom > rectClient.bottom;
    }
    SetSelection(a, b, !bScroll);
    // Scrolling may end with the view gone, so it comes last and no member is used after it.
    if (bScroll)
        OnVScroll(nChar == VK_UP ? SB_LINEUP : SB_LINEDOWN, 0, nullptr);
    return TRUE;
}

BOOL CZaraPlannerViewDay::IsDayBandCode(int nCode)
{
    return nCode == HitHeader || nCode == HitResourceCaption || nCode == HitAllDayArea;
}

// When extending backwards the ends are handed over reversed: from the 10th to the 8th, the start
// is the 10th at 23:59:59 and the end the 8th at 0:00. The first day thus stays in selStart, from
// which the next extension is measured.
void CZaraPlannerViewDay::SelectWholeDays(const COleDateTime& day, BOOL bExtend)
{
    const COleDateTime d = zara::planner::DateOnly(day);
    if (!bExtend) {
        SetSelection(d, d + COleDateTimeSpan(0, 23, 59, 59), TRUE);
        return;
    }
    const COleDateTime anchor = zara::planner::DateOnly(selStart);
    if (anchor < d)
        SetSelection(anchor, d + COleDateTimeSpan(0, 23, 59, 59), TRUE);
    else
        SetSelection(anchor + COleDateTimeSpan(0, 23, 59, 59), d, TRUE);
}

BOOL CZaraPlannerViewDay::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int nCode = HitTest(point);
    if (!IsDayBandCode(nCode))
        return CZaraPlannerView::OnLButtonDown(nFlags, point);
    const AppointmentList* pSelected = GetSelectedAppointments();
    const BOOL bCleared = pSelected != nullptr && !pSelected->IsEmpty();
    if (bCleared) {
        // The owner, told of the selection let go, may close the planner and
        // this view with it: "handled", the planner's caller finds it gone.
        const CZaraAliveCheck alive(planner);
        ClearAppointmentSelection(FALSE);
        if (alive.IsGone())
            return TRUE;
    }
    const UINT nResource = GetResourceFromPoint(point);
    const COleDateTime d = GetDateFromPoint(point);
    const COleDateTime day = zara::planner::DateOnly(d);
    const UINT nCurrent = planner != nullptr ? planner->GetCurrentResourceID() : 0;
    // A zero date, from a point that belongs to no day, changes nothing. Neither does a click that
    // would leave day, range and resource as they are.
    if (!zara::planner::IsZeroDate(day) && (day != date || d != selStart || d != selEnd || nResource != nCurrent)) {
        date = day;
        // The owner, told of the resource changed, may close the planner and
        // this view with it: "handled", the planner's caller finds it gone.
        CZaraAliveCheck alive(planner);
        SetCurrentResourceID(nResource, FALSE, TRUE);
        if (alive.IsGone())
            return TRUE;
        SelectWholeDays(day, (nFlags & MK_SHIFT) != 0 && nCode < HitAppointment);
    } else if (bCleared && HasPlannerWindow()) {
        planner->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    return TRUE;
}

BOOL CZaraPlannerViewDay::OnMouseMove(UINT nFlags, CPoint point)
{
    const int nArea = HitTestArea(point);
    // Whole days are selected here during a mouse capture without an appointment; other moves
    // belong to the base view.
    if (!IsCaptured() || IsDragDrop() || capturedAppointment != nullptr || !IsDayBandCode(nArea))
        return CZaraPlannerView::OnMouseMove(nFlags, point);
    const COleDateTime d = GetDateFromPoint(point);
    // Acts on a new day or area, not on each mouse move.
    if (!zara::planner::IsZeroDate(d) && (d != captureDate || nArea != captureArea)) {
        captureArea = nArea;
        captureDate = d;
        SelectWholeDays(d, TRUE);
    }
    return TRUE;
}

// Notes where the drag is now and rebuilds the shown copies when something changed. dragChanged
// starts at 0 and becomes 1 for a change, or 2 where the all-day band is concerned. The old values
// are read first because the capture fields are overwritten below.
DROPEFFECT CZaraPlannerViewDay::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    DROPEFFECT effect = GetDragOverEffect(dwKeyState, point);
    const DROPEFFECT previous = GetDragOverResult();
    const BOOL bAtStartBefore = IsCaptureAtStart();
    const int nPreviousArea = captureArea;
    dragChanged = 0;
    BOOL bDateChanged = FALSE;
    BOOL bAreaChanged = FALSE;
    BOOL bResourceChanged = FALSE;
    if (effect != DROPEFFECT_NONE) {
        const COleDateTime d = GetDateFromPoint(point);
        if (!zara::planner::IsZeroDate(d) && d != captureDate) {
            captureDate = d;
            bDateChanged = TRUE;
        }
        int nArea = HitTestArea(point);
        // Up from the band over the captions stays in the band.
        if (nPreviousArea == HitAllDayArea && (nArea == HitHeader || nArea == HitResourceCaption))
            nArea = HitAllDayArea;
        bAreaChanged = nArea != captureArea;
        captureArea = nArea;
        const UINT nResource = GetResourceFromPoint(point);
        bResourceChanged = nResource != captureResource;
        captureResource = nResource;
    }
    const BOOL bEffectChanged = effect != previous;
    const BOOL bBand = captureArea == HitAllDayArea;
    const int nNoneChange = (previous == effect || nPreviousArea != HitAllDayArea) ? 1 : 2;
    if (bEffectChanged || bDateChanged || bAreaChanged || bResourceChanged) {
        EmptyDragStorage();
        if (effect == DROPEFFECT_NONE) {
            dragChanged = nNoneChange;
            return DROPEFFECT_NONE;
        }
        AppointmentArray apps;
        const int nRead = ReadDragData(pDataObject, apps);
        if (nRead < 0)
            return DROPEFFECT_NONE;
        if (nRead > 0) {
            for (INT_PTR i = 0; i < apps.GetSize(); i++) {
                CZaraAppointment* pApp = apps[i];
                // Crossing the band's edge changes the kind: inside it a timed appointment becomes
                // all-day, outside it a long one becomes timed. Start and finish both become
                // captureDate, so the former length is not kept.
                if (bBand && !zara::planner::IsLongAppointment(pApp)) {
                    pApp->SetAllDay(TRUE);
                    pApp->SetInterval(captureDate, captureDate);
                } else if (!bBand && zara::planner::IsLongAppointment(pApp)) {
                    pApp->SetAllDay(FALSE);
                    pApp->SetInterval(captureDate, captureDate);
                }
                pApp->SetResourceID(captureResource);
            }
            effect = ShowDragAppointments(apps, dwKeyState, point, effect, nNoneChange);
            if (effect == DROPEFFECT_NONE)
                return DROPEFFECT_NONE;
        }
    } else if (IsCaptureAtStart() == bAtStartBefore) {
        return effect;
    }
    // Going from Monday to Tuesday within the band gives 2, the same move among the time rows
    // gives 1. Entering or leaving the band gives 2 as well.
    const BOOL bBandEdge = bAreaChanged && (nPreviousArea == HitAllDayArea || bBand);
    const BOOL bBandEffect =
        bEffectChanged && ((captureStartArea == HitAllDayArea && bBand) || (previous == DROPEFFECT_NONE && bBand));
    dragChanged = (bBandEdge || bBandEffect || ((bDateChanged || bResourceChanged) && bBand)) ? 2 : 1;
    return effect;
}
