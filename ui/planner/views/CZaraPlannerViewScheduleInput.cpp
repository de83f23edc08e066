// How the timeline answers input: areas and appointments under a point,
// keys stepping along the time slots and between rows, scrolling in
// pixels, clicks on resource captions, and resizing bars at their ends.
#include "CZaraPlannerViewSchedule.h"

#include "CZaraAliveCheck.h"
#include "CZaraAppointment.h"
#include "CZaraPlannerManagerCtrl.h"
#include "ZaraAppointmentSort.h"
#include "ZaraPlannerDates.h"

#include <algorithm>

namespace {

// Tested against the draw flags: while this bit is set, the up and down icon rectangles take no
// hits.
const DWORD kScheduleNoIcons = 0x1000;

// Keeps the day and drops the seconds. COleDateTime does not carry an hour or minute that is out
// of range but becomes invalid, so callers work out values in range first.
COleDateTime AtTime(const COleDateTime& day, int nHour, int nMinute)
{
    return COleDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), nHour, nMinute, 0);
}

}  // namespace

// Tests the areas in a fixed order: resource column, time bar, then captions or client area. The
// right side ends at the last day, so empty space beyond it hits nothing. Icons are tested last
// but win over the time bar and the client area, on which they lie.
int CZaraPlannerViewSchedule::HitTestArea(const CPoint& point)
{
    CRect r = rectClient;
    if (!dayRects.IsEmpty())
        r.right = std::min(r.right, dayRects[dayRects.GetSize() - 1].right);
    int nCode = HitNowhere;
    // The corner above the resource names, level with the time bar and the captions, does not
    // count as a resource caption.
    if (!m_rectResources.IsRectEmpty() && m_rectResources.PtInRect(point) &&
        point.y >= m_rectTimeBar.Height() + m_nCaptionHeight)
        nCode = HitResourceCaption;
    else if (!m_rectTimeBar.IsRectEmpty() && m_rectTimeBar.PtInRect(point))
        nCode = HitTimeBar;
    else if (r.left <= point.x && point.x <= r.right) {
        if (0 <= point.y && point.y < m_nCaptionHeight)
            nCode = HitHeader;
        else
            nCode = r.PtInRect(point) ? HitClientArea : HitNowhere;
    }
    if ((GetDrawFlags() & kScheduleNoIcons) == 0 && (nCode == HitTimeBar || nCode == HitClientArea)) {
        for (INT_PTR i = 0; i < upIconRects.GetSize(); i++)
            if (upIconRects[i].PtInRect(point))
                return HitUpIcon;
        for (INT_PTR i = 0; i < downIconRects.GetSize(); i++)
            if (downIconRects[i].PtInRect(point))
                return HitDownIcon;
    }
    return nCode;
}

// Appointments are looked up only in the client area, so an icon lying over a bar takes the hit.
int CZaraPlannerViewSchedule::HitTest(const CPoint& point)
{
    const int nCode = HitTestArea(point);
    if (nCode != HitClientArea)
        return nCode;
    const int nApp = HitTestAppointment(point);
    return nApp != HitNowhere ? nApp : nCode;
}

int CZaraPlannerViewSchedule::HitTestAppointment(const CPoint& point)
{
    const CZaraAppointment* pApp = GetAppointmentFromPoint(point);
    if (pApp == nullptr)
        return HitNowhere;
    // Asks for the left and right ends as grips, since bars here are resized sideways; a hit that
    // is neither move nor grip is the appointment itself.
    switch (pApp->HitTestEx(point, CZaraAppointment::HitResizeHorizontal)) {
    case CZaraAppointment::HitAreaMove:
        return HitAppointmentMove;
    case CZaraAppointment::HitAreaLeft:
        return HitAppointmentLeft;
    case CZaraAppointment::HitAreaRight:
        return HitAppointmentRight;
    default:
        return HitAppointment;
    }
}

DROPEFFECT CZaraPlannerViewSchedule::GetDragOverEffect(DWORD dwKeyState, const CPoint& point)
{
    return GetDropEffectOffHeader(dwKeyState, point);
}

// s is the fixed end of the selection and e the end the keys move. While an appointment is
// captured, a key press cancels the capture and does nothing else. FALSE is returned for keys the
// view has no use for.
BOOL CZaraPlannerViewSchedule::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (capturedAppointment != nullptr) {
        if (HasPlannerWindow())
            planner->SendMessage(WM_CANCELMODE, 0, 0);
        return TRUE;
    }
    const BOOL bShift = IsShiftDown();
    const int m = GetTimeDeltaMinutes();
    const int nFirstHour = GetFirstViewHour();
    const int nLastHour = GetLastViewHour();
    // An end on a row's last second stands for the start of that row, one
    // row's length back; a row need not lie on the grid (10:09:59 in
    // 30-minute rows starts at 09:40), and may start on the day before.
    auto slotStart = [m](COleDateTime value) {
        if (value.GetSecond() != 59)
            return value;
        int nMinute = value.GetHour() * 60 + value.GetMinute() - (m - 1);
        // For 00:09:59 in 30-minute rows the sum is 9 - 29 = -20, which becomes 23:40 on the day
        // before.
        if (nMinute < 0) {
            value -= COleDateTimeSpan(1, 0, 0, 0);
            nMinute += 24 * 60;
        }
        return AtTime(value, nMinute / 60, nMinute % 60);
    };
    COleDateTime s = slotStart(selStart);
    COleDateTime e = slotStart(selEnd);
    if (nChar == VK_HOME || nChar == VK_END || nChar == VK_LEFT || nChar == VK_RIGHT) {
        const BOOL bForward = nChar == VK_END || nChar == VK_RIGHT;
        if (nChar == VK_HOME) {
            // Rounded down to the grid: a working day from 8:45 in 30-minute steps starts at 8:30.
            const int nMinute = GetFirstViewWorkingMinute() / m * m;
            e = AtTime(e, GetFirstViewWorkingHour(), nMinute);
        } else if (nChar == VK_END) {
            int h = GetLastViewWorkingHour();
            int nMinute = GetLastViewWorkingMinute() / m * m;
            // The end of work names the end of a slot, while the selection needs its start. For
            // 17:00 in 30-minute steps the minute is 0, so it is taken as 16:60 and gives 16:30.
            // The hour does not go below 0.
            if (nMinute < m) {
                h = std::max(0, h - 1);
                nMinute = 60;
            }
            e = AtTime(e, h, nMinute - m);
        } else {
            const COleDateTimeSpan step(0, 0, m, 0);
            // The first slot of the first shown day and the last slot of the last one; stepping
            // stops at both. With 17 as last hour and 30-minute steps, the last slot is 17:30.
            const COleDateTime lo = AtTime(dateStart, nFirstHour, 0);
            const COleDateTime hi = AtTime(dateEnd, nLastHour, 60 - m);
            // A step over midnight has already changed the day; the hours
            // past it may lie outside the view hours.
            const COleDateTime before = e;
            // Skips the hours that are not shown. With view hours 8 to 17 and 30-minute steps,
            // left from 8:00 reaches 7:30 and goes to 17:30 the day before; right from 17:30
            // reaches 18:00 and goes to 8:00 the next day.
            if (nChar == VK_LEFT) {
                e -= step;
                if (!zara::planner::IsSameDay(e, before))
                    e = AtTime(e, nLastHour, 60 - m);
                else if (e.GetHour() < nFirstHour)
                    e = AtTime(e, nLastHour, 60 - m) - COleDateTimeSpan(1, 0, 0, 0);
            } else {
                e += step;
                if (!zara::planner::IsSameDay(e, before))
                    e = AtTime(e, nFirstHour, 0);
                else if (e.GetHour() > nLastHour)
                    e = AtTime(e, nFirstHour, 0) + COleDateTimeSpan(1, 0, 0, 0);
            }
            if (e < lo)
                e = lo;
            if (hi < e)
                e = hi;
            // The view's current day follows the moving end.
            if (!zara::planner::IsSameDay(e, date))
                date = zara::planner::DateOnly(e);
        }
        // Without Shift the selection shrinks to the slot moved to.
        if (!bShift)
            s = e;
        BOOL bScroll = FALSE;
        int x = 0;
        if (horzScrollMax != 0) {
            const int nDay = zara::planner::WholeDays(zara::planner::DateOnly(e) - dateStart);
            // Counts the slots from the start of the first day, then turns them into pixels. With
            // 10 view hours from 8:00, 30-minute steps and 20-pixel columns, 9:30 on the second
            // day is (600 + 60 + 30) / 30 = 23, so x is 460. Going forward one more column is
            // added, because then the slot's right edge must be in view.
            x = ((GetViewHourCount() * nDay * 60 + (e.GetHour() - nFirstHour) * 60 + e.GetMinute()) / m +
                 (bForward ? 1 : 0)) *
                m_nColumnWidth;
            bScroll = x < horzScrollPos || x > horzScrollPos + horzScrollPage;
        }
        SetSelection(s, e, !bScroll);
        // Scrolls just far enough: the right edge goes to the end of the page, or the left edge to
        // its start. A negative position survives the cast to UINT and back, and ScrollTarget
        // raises it to 0.
        if (bScroll)
            OnHScroll(SB_THUMBPOSITION, static_cast<UINT>(bForward ? x - horzScrollPage : x), nullptr);
        return TRUE;
    }
    if (nChar == VK_PRIOR)
        nChar = VK_UP;
    else if (nChar == VK_NEXT)
        nChar = VK_DOWN;
    if (nChar != VK_UP && nChar != VK_DOWN)
        return FALSE;
    const BOOL bDown = nChar == VK_DOWN;
    const int nRows = static_cast<int>(m_arResources.GetSize());
    // With fewer than two rows there is none to step to, so the keys scroll by a line.
    if (nRows < 2) {
        OnVScroll(bDown ? SB_LINEDOWN : SB_LINEUP, 0, nullptr);
        return TRUE;
    }
    const int i = FindResourceIndex(GetCurrentResourceID());
    const int j = std::clamp(i + (bDown ? 1 : -1), 0, nRows - 1);
    if (j != i) {
        BOOL bScroll = FALSE;
        int y = 0;
        const CArray<CRect, CRect&>& cells = m_arResources[j].m_arCells;
        // Down brings the new row's bottom edge into view, up its top edge.
        if (vertScrollMax != 0 && !cells.IsEmpty()) {
            y = cells[0].top - rectClient.top + (bDown ? cells[0].Height() : 0);
            bScroll = y < vertScrollPos || y > vertScrollPos + vertScrollPage;
        }
        // The owner, told of the room changed, may close the planner and
        // this view with it; the planner's own check sees it gone.
        CZaraAliveCheck alive(planner);
        SetCurrentResourceID(m_arResources[j].m_ResourceID, !bScroll, TRUE);
        if (alive.IsGone())
            return TRUE;
        if (bScroll)
            OnVScroll(SB_THUMBPOSITION, static_cast<UINT>(bDown ? y - vertScrollPage : y), nullptr);
    }
    return TRUE;
}

// Works out a position without moving the view; the two scroll handlers store it. A code it does
// not know leaves nNew as it was.
BOOL CZaraPlannerViewSchedule::ScrollTarget(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar, int nLine, int nPosNow,
                                            int nPage, int nMax, int& nNew) const
{
    const BOOL bThumb = nSBCode == SB_THUMBPOSITION || nSBCode == SB_THUMBTRACK;
    int nThumb = static_cast<int>(nPos);
    // The position in a scroll message holds just 16 bits, so a long timeline needs the tracked
    // position from the bar itself. It is rounded down to whole lines, 95 to 80 with lines of 20.
    // The last position is exempt: 700 with lines of 30 would become 690 and the end could not be
    // reached. Calls without a scroll bar, as from the keys, keep their exact position.
    if (bThumb && pScrollBar != nullptr && pScrollBar->GetSafeHwnd() != nullptr) {
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        si.fMask = SIF_TRACKPOS;
        if (pScrollBar->GetScrollInfo(&si, SIF_TRACKPOS))
            nThumb = si.nTrackPos;
        // Whole lines, but the end stays reachable.
        if (nThumb != nMax - nPage + 1 && nLine > 0)
            nThumb = nThumb / nLine * nLine;
    }
    switch (nSBCode) {
    case SB_LINEUP:
        nNew = nPosNow - nLine;
        break;
    case SB_LINEDOWN:
        nNew = nPosNow + nLine;
        break;
    case SB_PAGEUP:
        nNew = nPosNow - nPage;
        break;
    case SB_PAGEDOWN:
        nNew = nPosNow + nPage;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        nNew = nThumb;
        break;
    case SB_TOP:
        nNew = 0;
        break;
    case SB_BOTTOM:
        nNew = nMax;
        break;
    default:
        return FALSE;
    }
    // The furthest position is the one at which the last page ends on nMax: with nMax 999 and a
    // page of 300 it is 700. This also pulls back SB_BOTTOM, which asks for nMax.
    nNew = std::max(0, nNew);
    if (nMax == nPage)
        nNew = std::min(nNew, 1);
    else
        nNew = std::min(nNew, nMax - nPage + 1);
    return TRUE;
}

BOOL CZaraPlannerViewSchedule::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // The vertical bar of the planner's header is not this view's to scroll by.
    if (pScrollBar != nullptr && planner != nullptr && pScrollBar == planner->GetHeaderScrollBarCtrl(SB_VERT))
        return FALSE;
    int nNew = vertScrollPos;
    if (!ScrollTarget(nSBCode, nPos, pScrollBar, rowHeight, vertScrollPos, vertScrollPage, vertScrollMax, nNew) ||
        nNew == vertScrollPos)
        return FALSE;
    // Stored before the base class is called, so that it finds the new position in place. An
    // unchanged position has already returned FALSE above.
    vertScrollPos = nNew;
    return CZaraPlannerView::OnVScroll(nSBCode, nPos, pScrollBar);
}

BOOL CZaraPlannerViewSchedule::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    int nNew = horzScrollPos;
    if (!ScrollTarget(nSBCode, nPos, pScrollBar, m_nColumnWidth, horzScrollPos, horzScrollPage, horzScrollMax,
                      nNew) ||
        nNew == horzScrollPos)
        return FALSE;
    horzScrollPos = nNew;
    return CZaraPlannerView::OnHScroll(nSBCode, nPos, pScrollBar);
}

// Handles clicks on the resource captions itself and leaves the others to the day view.
BOOL CZaraPlannerViewSchedule::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (HitTest(point) != HitResourceCaption)
        return CZaraPlannerViewDay::OnLButtonDown(nFlags, point);
    if (planner == nullptr)
        return TRUE;
    // A first click only puts the selected appointments away.
    const BOOL bCleared = !planner->GetSelectedAppointments().IsEmpty();
    BOOL bChanged = FALSE;
    // The owner, told of the selection let go or of the resource changed,
    // may close the planner and this view with it: "handled", the planner's
    // caller finds it gone.
    const CZaraAliveCheck alive(planner);
    if (bCleared) {
        planner->ClearAppointmentSelection(FALSE);
    } else {
        const UINT nID = GetResourceFromPoint(point);
        // Changed without a redraw, since the one at the end serves both this and a cleared
        // selection.
        if (nID != planner->GetCurrentResourceID())
            bChanged = SetCurrentResourceID(nID, FALSE, TRUE);
    }
    if (alive.IsGone())
        return TRUE;
    if ((bCleared || bChanged) && HasPlannerWindow())
        planner->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return TRUE;
}

// While the mouse is captured, moves either stretch the time selection or resize the captured bar;
// then the day view gets the move as well. Over the resource captions nothing changes.
BOOL CZaraPlannerViewSchedule::OnMouseMove(UINT nFlags, CPoint point)
{
    if (IsCaptured()) {
        const int nArea = HitTestArea(point);
        if (nArea == HitResourceCaption)
            return TRUE;
        const BOOL bTake = nArea != HitNowhere && nArea != HitHeader &&
                           (IsDragDrop() || nArea != HitAllDayArea || capturedAppointment != nullptr);
        const COleDateTime d = bTake ? GetDateFromPoint(point) : COleDateTime();
        if (bTake)
            captureArea = nArea;
        // Works only when the date under the mouse changes, so moves within one slot do not lay
        // out or redraw anything here.
        if (bTake && !zara::planner::IsZeroDate(d) && d != captureDate) {
            captureDate = d;
            if (!IsDragDrop() && captureHitCode == 0)
                SetSelection(selStart, d, TRUE);
            else if (capturedAppointment != nullptr)
                ResizeCaptured(point, d);
        }
    }
    return CZaraPlannerViewDay::OnMouseMove(nFlags, point);
}

// Changes the appointment itself while the mouse moves, then sorts, lays out and redraws. The
// dragged end stops at the other one, so an interval cannot turn round but may shrink to nothing.
void CZaraPlannerViewSchedule::ResizeCaptured(const CPoint& point, const COleDateTime& d)
{
    CZaraAppointment* pApp = capturedAppointment;
    COleDateTime s = pApp->GetStart();
    COleDateTime f = pApp->GetFinish();
    // An all-day finish names the last day. As a time the end is a day later: for the 3rd it is
    // midnight at the start of the 4th.
    if (pApp->IsAllDay())
        f += COleDateTimeSpan(1, 0, 0, 0);
    auto noSeconds = [](const COleDateTime& t) {
        return COleDateTime(t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(), 0);
    };
    if (captureHitCode == HitAppointmentLeft) {
        if (d != s)
            s = std::min(noSeconds(d), f);
    } else if (captureHitCode == HitAppointmentRight) {
        // d is the start of the slot under the mouse, but the bar should reach its end: 10:00 with
        // a minimum span of 30 minutes gives 10:30.
        const COleDateTime e = d + GetMinimumSpan();
        if (e != f)
            f = std::max(noSeconds(e), s);
    }
    if (s == pApp->GetStart() && f == pApp->GetFinish())
        return;
    captureChanged = TRUE;
    // Read before the interval changes, to be compared with the new length below.
    const BOOL bWasShort = !pApp->IsLongerThanDay();
    pApp->SetAllDay(FALSE);
    pApp->SetInterval(s, f);
    if (planner != nullptr) {
        // The new times can change the appointment's place in the order, so the planner's own list
        // is sorted in place before the bars are laid out from it.
        AppointmentArray& apps = const_cast<AppointmentArray&>(planner->GetQueryAppointments());
        zara::planner::SortAppointments(apps, apps.GetSize(), GetSortMode());
    }
    // A bar that was and stays short needs just the bars placed again. Otherwise the whole layout
    // is redone, which can put another date under the same point; captureDate is read again so
    // that the next move is not taken for a change.
    if (bWasShort && !pApp->IsLongerThanDay()) {
        AdjustAppointments();
    } else if (planner != nullptr) {
        planner->AdjustLayout(FALSE);
        const COleDateTime now = GetDateFromPoint(point);
        if (!zara::planner::IsZeroDate(now))
            captureDate = now;
    }
    if (HasPlannerWindow())
        planner->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Rebuilds the dragged copies only when the effect, date, area or resource has changed since the
// last call; otherwise those already shown stay.
DROPEFFECT CZaraPlannerViewSchedule::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    DROPEFFECT effect = GetDragOverEffect(dwKeyState, point);
    BOOL bChanged = effect != GetDragOverResult();
    const BOOL bAtStartBefore = IsCaptureAtStart();
    dragChanged = FALSE;
    if (effect != DROPEFFECT_NONE) {
        const COleDateTime d = GetDateFromPoint(point);
        if (!zara::planner::IsZeroDate(d) && d != captureDate) {
            captureDate = d;
            bChanged = TRUE;
        }
        const int nArea = HitTestArea(point);
        if (nArea != captureArea) {
            captureArea = nArea;
            bChanged = TRUE;
        }
        const UINT nResource = GetResourceFromPoint(point);
        if (nResource != captureResource) {
            captureResource = nResource;
            bChanged = TRUE;
        }
    }
    if (bChanged) {
        // The copies from the last position go first, also when no drop is possible here, so that
        // none stay behind.
        EmptyDragStorage();
        if (effect == DROPEFFECT_NONE) {
            dragChanged = TRUE;
            return DROPEFFECT_NONE;
        }
        // Over the resource captions only the resource changes.
        const BOOL bOverCaptions = captureArea == HitResourceCaption;
        AppointmentArray apps;
        const int nRead = ReadDragData(pDataObject, apps, FALSE);
        if (nRead < 0)
            return DROPEFFECT_NONE;
        if (nRead > 0) {
            // All-day copies become timed before the move, as the drop does:
            // moved while all day, they would lose the time of day.
            const BOOL bTimed = captureDate.GetHour() != 0 || captureDate.GetMinute() != 0 || captureDate.GetSecond() != 0;
            for (INT_PTR i = 0; i < apps.GetSize(); i++) {
                CZaraAppointment* pApp = apps[i];
                if (!bOverCaptions && bTimed && pApp->IsAllDay()) {
                    pApp->SetAllDay(FALSE);
                    // The finish moves on a day because an all-day one names the last day itself.
                    pApp->SetInterval(pApp->GetStart(), pApp->GetFinish() + COleDateTimeSpan(1, 0, 0, 0));
                }
            }
            if (!bOverCaptions)
                ShiftDragAppointments(apps);
            // Copies from different rows all end up in the row under the mouse.
            for (INT_PTR i = 0; i < apps.GetSize(); i++)
                apps[i]->SetResourceID(captureResource);
            // Showing the copies can change the effect, even to none, so its result replaces the
            // one worked out above.
            effect = ShowDragAppointments(apps, dwKeyState, point, effect, TRUE);
            if (effect == DROPEFFECT_NONE)
                return DROPEFFECT_NONE;
        }
    }
    dragChanged = bChanged || IsCaptureAtStart() != bAtStartBefore;
    return effect;
}
