// The input side of the planner's views: hit codes, selecting dates and
// appointments with the mouse, the in-place edit delay, the wheel, and the
// capture that moves or resizes one appointment.
#include "CZaraAliveCheck.h"
#include "CZaraPlannerView.h"

#include "CZaraAppointment.h"
#include "CZaraAppointmentProperty.h"
#include "CZaraPlannerManagerCtrl.h"
#include "CZaraPopupMenu.h"
#include "ZaraAppointmentPropertyIds.h"
#include "ZaraPlannerDates.h"

#include <cstdlib>

namespace {

// One notch of a standard wheel: OnMouseWheel divides by it, so a delta of 240 scrolls two lines
// and one of 60 none.
const int kWheelStep = 120;

}  // namespace

// ---- hit codes

int CZaraPlannerView::HitTest(const CPoint& point)
{
    // The area is asked first and an appointment only where it answers nowhere or plain client
    // area, so an up or down icon lying over an appointment wins the click.
    const int nCode = HitTestArea(point);
    if (nCode == HitNowhere || nCode == HitClientArea) {
        const int nApp = HitTestAppointment(point);
        if (nApp != HitNowhere)
            return nApp;
    }
    return nCode;
}

int CZaraPlannerView::HitTestArea(const CPoint& point)
{
    if (!rectClient.PtInRect(point))
        return HitNowhere;
    // With the icons switched off their rectangles are not looked at, so ones left in the arrays
    // cannot catch a click.
    if ((GetDrawFlags() & DrawFlagNoUpDownIcons) != 0)
        return HitClientArea;
    for (INT_PTR i = 0; i < upIconRects.GetSize(); i++)
        if (upIconRects[i].PtInRect(point))
            return HitUpIcon;
    for (INT_PTR i = 0; i < downIconRects.GetSize(); i++)
        if (downIconRects[i].PtInRect(point))
            return HitDownIcon;
    return HitClientArea;
}

int CZaraPlannerView::HitTestAppointment(const CPoint& point)
{
    const CZaraAppointment* pApp = GetAppointmentFromPoint(point);
    const int nArea = pApp != nullptr ? pApp->HitTest(point) : CZaraAppointment::HitAreaNone;
    if (nArea < CZaraAppointment::HitAreaInside || nArea > CZaraAppointment::HitAreaRight)
        return HitNowhere;
    // Shifts the appointment's own area code into the view's range: HitAreaInside becomes
    // HitAppointment, the area after it HitAppointment + 1. Both enumerations must therefore keep
    // their areas in the same order.
    return HitAppointment + nArea - CZaraAppointment::HitAreaInside;
}

// Ctrl turns a move into a copy; a point outside the client rectangle refuses the drop.
DROPEFFECT CZaraPlannerView::GetDragOverEffect(DWORD dwKeyState, const CPoint& point)
{
    if (HitTestArea(point) == HitNowhere)
        return DROPEFFECT_NONE;
    return (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

// For views whose header takes no drops: the same choice as GetDragOverEffect, with the header
// refused as well.
DROPEFFECT CZaraPlannerView::GetDropEffectOffHeader(DWORD dwKeyState, const CPoint& point)
{
    const int nArea = HitTestArea(point);
    if (nArea == HitNowhere || nArea == HitHeader)
        return DROPEFFECT_NONE;
    return (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

DROPEFFECT CZaraPlannerView::GetDropEffect(DWORD dwKeyState, const CPoint&)
{
    return (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

// A range test, so the codes from HitAppointmentTop to HitAppointmentRight must stay next to each
// other.
BOOL CZaraPlannerView::CanCaptureAppointment(int nHitCode) const
{
    return !IsReadOnly() && nHitCode >= HitAppointmentTop && nHitCode <= HitAppointmentRight;
}

// Without a planner window the point is left as it came, still in screen coordinates.
void CZaraPlannerView::ScreenToClient(CPoint& point) const
{
    if (HasPlannerWindow())
        planner->ScreenToClient(&point);
}

CPoint CZaraPlannerView::GetCursorClientPos() const
{
    CPoint point;
    s_pfnGetCursorPos(&point);
    ScreenToClient(point);
    return point;
}

BOOL CZaraPlannerView::CanStartDragDrop()
{
    // During a capture the code found at its start counts, since the mouse may have left that edge
    // by now; otherwise the point under the cursor is tested afresh.
    int nCode = captureHitCode;
    if (capturedAppointment == nullptr) {
        nCode = HitTestAppointment(GetCursorClientPos());
    }
    return nCode >= HitAppointment && !CanCaptureAppointment(nCode);
}

CString CZaraPlannerView::GetToolTipText(const CPoint& point)
{
    const CZaraAppointment* pApp = GetAppointmentFromPoint(point);
    return pApp != nullptr ? pApp->GetToolTipText() : CString();
}

// ---- the edit delay

void CZaraPlannerView::StartEditTimer()
{
    // A timer already running is left alone, so a second call does not put the edit off any
    // further.
    if (!HasPlannerWindow() || editTimer != 0)
        return;
    // A third of the double-click time: 500 ms gives a delay of 166 ms.
    editTimer = planner->SetTimer(EditTimerID, ::GetDoubleClickTime() / 3, nullptr);
}

void CZaraPlannerView::StopEditTimer()
{
    if (editTimer == 0)
        return;
    if (HasPlannerWindow())
        planner->KillTimer(EditTimerID);
    // Cleared even when the window has gone, because StartEditTimer does nothing while this is not
    // zero.
    editTimer = 0;
}

BOOL CZaraPlannerView::OnTimer(UINT_PTR nIDEvent)
{
    if (!HasPlannerWindow() || nIDEvent != EditTimerID || editTimer == 0)
        return FALSE;
    // A window timer repeats until killed, so it is stopped before the editor opens; the delay is
    // meant to run out once.
    StopEditTimer();
    const AppointmentList& selected = planner->GetSelectedAppointments();
    // The selection may have changed during the delay: only a single appointment that is still
    // selected gets the editor.
    if (selected.GetCount() == 1 && selected.GetHead()->IsSelected())
        StartEditAppointment(selected.GetHead());
    return TRUE;
}

void CZaraPlannerView::StartEditAppointment(CZaraAppointment* pApp)
{
    if (pApp == nullptr || !HasPlannerWindow())
        return;
    // One above the time area does not get an editor.
    if (pApp->GetRectEdit(COleDateTime()).top < rectClient.top)
        return;
    pApp->BeginInplaceEdit(planner);
}

// ---- mouse

BOOL CZaraPlannerView::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int nCode = HitTest(point);
    // Codes above HitDownIcon are taken as appointment hits here. Other places, the two icons
    // among them, are answered as handled without touching the selection.
    if (!(nCode == HitTimeBar || nCode == HitClientArea || nCode == HitDayCaption || nCode > HitDownIcon))
        return TRUE;
    const BOOL bExtend = (nFlags & (MK_CONTROL | MK_SHIFT)) != 0;
    BOOL bChanged = FALSE;
    // A selection change the owner hears of may close the planner, and this
    // view with it: the answer is then "handled" and the planner's caller
    // finds it gone.
    if (!bExtend) {
        // Asked before the clearing, as the list can no longer tell afterwards whether anything
        // needs repainting.
        const AppointmentList* pSelected = GetSelectedAppointments();
        bChanged = pSelected != nullptr && !pSelected->IsEmpty();
        if (!ClearAppointmentSelection(FALSE))
            return TRUE;
    }
    if (nCode > HitDownIcon) {
        CZaraAppointment* pApp = GetAppointmentFromPoint(point);
        // With Ctrl or Shift held this toggles: a click on a selected appointment lets it go and
        // leaves the others selected.
        if (pApp != nullptr && !SelectAppointment(pApp, !pApp->IsSelected(), FALSE))
            return TRUE;
        bChanged = TRUE;
    }
    const COleDateTime d = GetDateFromPoint(point);
    const COleDateTime day = zara::planner::DateOnly(d);
    const UINT nResource = GetResourceFromPoint(point);
    const UINT nCurrent = planner != nullptr ? planner->GetCurrentResourceID() : 0;
    // No date under the mouse, or the very selection already shown: SetSelection is skipped, so a
    // change among the selected appointments has to be painted here.
    if (zara::planner::IsZeroDate(day) ||
        (day == date && d == selStart && d == selEnd && nResource == nCurrent)) {
        if (bChanged && HasPlannerWindow())
            planner->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return TRUE;
    }
    date = day;
    // The owner, told of the resource changed, may close the planner and
    // this view with it: "handled", the planner's caller finds it gone.
    CZaraAliveCheck alive(planner);
    SetCurrentResourceID(nResource, FALSE, TRUE);
    if (alive.IsGone())
        return TRUE;
    // Shift stretches the selection from its old start: with selStart at 9:00, a click on 11:00
    // selects 9:00 to 11:00. On an appointment Shift only adds to the selected appointments, and
    // the dates collapse to the clicked one.
    if ((nFlags & MK_SHIFT) != 0 && nCode < HitAppointment)
        SetSelection(selStart, d, TRUE);
    else
        SetSelection(d, d, TRUE);
    return TRUE;
}

BOOL CZaraPlannerView::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The flags must be zero: with Ctrl, Shift or another button still down the release starts no
    // edit.
    if (HitTest(point) < HitAppointment || nFlags != 0 || IsReadOnly())
        return TRUE;
    CZaraAppointment* pApp = GetAppointmentFromPoint(point);
    // The press has already selected or toggled the appointment, so one just deselected fails
    // here. The point is handed over before the timer starts, because OnTimer has no mouse
    // position to pass on.
    if (pApp != nullptr && pApp->IsSelected() && pApp->PointInRectText(point)) {
        pApp->SetRectEditFromPoint(point);
        StartEditTimer();
    }
    return TRUE;
}

BOOL CZaraPlannerView::OnLButtonDblClk(UINT, CPoint)
{
    // The first release of the double click may have started the edit delay; it must not open the
    // editor now.
    StopEditTimer();
    return FALSE;
}

BOOL CZaraPlannerView::OnRButtonDown(UINT, CPoint point)
{
    BOOL bChanged = FALSE;
    int nCode = HitTest(point);
    if (nCode > HitDownIcon) {
        CZaraAppointment* pApp = GetAppointmentFromPoint(point);
        // A selected one keeps the whole selection.
        if (pApp != nullptr && !pApp->IsSelected()) {
            if (!ClearAppointmentSelection(FALSE) || !SelectAppointment(pApp, TRUE, FALSE))
                return TRUE;
            bChanged = TRUE;
        }
        // From here on an appointment counts as the time area beneath it, so the date under the
        // mouse is selected too.
        nCode = HitClientArea;
    }
    if (nCode == HitClientArea || nCode == HitTimeBar) {
        const COleDateTime d = GetDateFromPoint(point);
        const COleDateTime day = zara::planner::DateOnly(d);
        UINT nResource = GetResourceFromPoint(point);
        // Zero stands for "no change of resource" below, which spares the owner a needless notice.
        if (planner != nullptr && nResource == planner->GetCurrentResourceID())
            nResource = 0;
        if (!zara::planner::IsZeroDate(day) && (day != date || d != selStart || d != selEnd || nResource != 0)) {
            date = day;
            if (nResource != 0) {
                // The owner, told of the resource changed, may close the
                // planner and this view with it: "handled", the planner's
                // caller finds it gone.
                CZaraAliveCheck alive(planner);
                SetCurrentResourceID(nResource, FALSE, TRUE);
                if (alive.IsGone())
                    return TRUE;
            }
            // Not redrawn here: the single redraw at the end covers the appointments and the dates
            // together.
            SetSelection(d, d, FALSE);
            bChanged = TRUE;
        }
    }
    if (bChanged && HasPlannerWindow())
        planner->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return TRUE;
}

BOOL CZaraPlannerView::OnSetCursor(CWnd*, UINT, UINT)
{
    if (IsReadOnly() || !HasPlannerWindow())
        return FALSE;
    const CPoint point = GetCursorClientPos();
    const int nCode = HitTest(point);
    // The move area is answered before the edge test, which knows only the resizing cursors below.
    if (nCode == HitAppointmentMove) {
        static const HCURSOR s_hSizeAll = ::LoadCursorW(nullptr, IDC_SIZEALL);
        ::SetCursor(s_hSizeAll);
        return TRUE;
    }
    // FALSE leaves the cursor to the caller; this is also the answer away from the appointments.
    if (!CanCaptureAppointment(nCode))
        return FALSE;
    ::SetCursor(nCode == HitAppointmentTop || nCode == HitAppointmentBottom ? cursorSizeNS : cursorSizeWE);
    return TRUE;
}

BOOL CZaraPlannerView::OnMouseWheel(UINT nFlags, short zDelta, CPoint)
{
    // Scrolling under a running capture would shift the dates beneath the mouse, and an open popup
    // menu has the wheel to itself.
    if (capturedAppointment != nullptr || CZaraPopupMenu::m_pActivePopupMenu != nullptr)
        return FALSE;
    // Whole notches only; the rest is dropped. A delta of -240 gives 2, and its sign then picks
    // SB_LINEDOWN below.
    const int n = std::abs(static_cast<int>(zDelta)) / kWheelStep;
    // Shift turns the wheel sideways only if there is something to scroll sideways; otherwise the
    // wheel goes on to the vertical bar.
    if ((nFlags & MK_SHIFT) != 0 && HasScrollBar(SB_HORZ) && horzScrollMax > 0) {
        for (int i = 0; i < n; i++)
            OnHScroll(zDelta >= 0 ? SB_LINERIGHT : SB_LINELEFT, 0, nullptr);
    } else if (HasScrollBar(SB_VERT) && vertScrollMax > 0) {
        for (int i = 0; i < n; i++)
            OnVScroll(zDelta < 0 ? SB_LINEDOWN : SB_LINEUP, 0, nullptr);
    }
    return TRUE;
}

// Works out where a scroll code leads without moving anything. The result is not clamped:
// SB_LINEUP at position 0 gives -1, so a caller with a bounded bar must limit it. On FALSE nNew is
// left as it was.
BOOL CZaraPlannerView::GetScrollTarget(UINT nSBCode, UINT nThumb, int nPos, int nPage, int nMax, int& nNew)
{
    switch (nSBCode) {
    case SB_LINEUP:
        nNew = nPos - 1;
        return TRUE;
    case SB_LINEDOWN:
        nNew = nPos + 1;
        return TRUE;
    case SB_PAGEUP:
        nNew = nPos - nPage;
        return TRUE;
    case SB_PAGEDOWN:
        nNew = nPos + nPage;
        return TRUE;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        nNew = static_cast<int>(nThumb);
        return TRUE;
    case SB_TOP:
        nNew = 0;
        return TRUE;
    case SB_BOTTOM:
        nNew = nMax;
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CZaraPlannerView::OnHScroll(UINT, UINT, CScrollBar*)
{
    // An editor that will not close stops the scrolling, since the layout would move away beneath
    // it.
    if (!StopEditAppointment())
        return TRUE;
    if (planner != nullptr) {
        // The scroll code is ignored here: horzScrollPos must already hold the new position, which
        // is only shown on the bar and laid out.
        if (CScrollBar* pHorz = planner->GetScrollBarCtrl(SB_HORZ))
            pHorz->SetScrollPos(horzScrollPos, TRUE);
    }
    AdjustLayout(TRUE);
    return TRUE;
}

BOOL CZaraPlannerView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    // The drop target's code: the low byte horizontal, the high byte
    // vertical (0 back, 1 on, 0xFF none).
    const UINT nHorz = LOBYTE(nScrollCode & 0xFFFF);
    // The values 0 and 1 equal SB_LINEUP and SB_LINEDOWN, so each byte passes straight on as a
    // scroll code. 0xFF01 scrolls one column on and leaves the vertical bar alone.
    const UINT nVert = HIBYTE(nScrollCode & 0xFFFF);
    const BOOL bHorz = nHorz != 0xFF && horzScrollMax != 0;
    const BOOL bVert = nVert != 0xFF && vertScrollMax != 0;
    // Without bDoScroll this only answers whether a scroll would be possible.
    if (!bDoScroll)
        return bHorz || bVert;
    if (bVert)
        OnVScroll(nVert, nPos, nullptr);
    if (bHorz)
        OnHScroll(nHorz, nPos, nullptr);
    return TRUE;
}

// ---- the capture of an appointment

void CZaraPlannerView::StartCapture()
{
    const CPoint point = GetCursorClientPos();
    // The start values stay as the reference while OnMouseMove carries captureDate and captureArea
    // along.
    captureStartDate = captureDate = GetDateFromPoint(point);
    dragChanged = FALSE;
    capturedAppointment = nullptr;
    captureChanged = FALSE;
    const int nCode = HitTest(point);
    // Only an edge that can be resized sets captureHitCode. If it stays zero, OnMouseMove
    // stretches the date selection instead.
    if (CanCaptureAppointment(nCode)) {
        captureHitCode = nCode;
        capturedAppointment = GetAppointmentFromPoint(point);
        if (capturedAppointment != nullptr) {
            captureProperties.RemoveAll();
            // The values before the drag, which changes the appointment itself: StopCapture
            // compares with them and RestoreCapturedAppointment puts them back.
            captureProperties.Add(APPOINTMENT_PROPERTY_START,
                                  new CZaraAppointmentProperty(capturedAppointment->GetStart()));
            captureProperties.Add(APPOINTMENT_PROPERTY_FINISH,
                                  new CZaraAppointmentProperty(capturedAppointment->GetFinish()));
            captureProperties.Add(APPOINTMENT_PROPERTY_ALLDAY,
                                  new CZaraAppointmentProperty(capturedAppointment->IsAllDay() != FALSE));
            // UpdateAppointment is given this start along with the appointment, whose own start
            // may have moved by then.
            captureOriginalStart = capturedAppointment->GetStart();
        }
    }
    captureStartArea = captureArea = HitTestArea(point);
    captureStartResource = captureResource = GetResourceFromPoint(point);
}

BOOL CZaraPlannerView::OnMouseMove(UINT, CPoint point)
{
    if (!IsCaptured())
        return TRUE;
    const int nArea = HitTestArea(point);
    if (nArea == HitNowhere || nArea == HitHeader)
        return TRUE;
    COleDateTime d = GetDateFromPoint(point);
    captureArea = nArea;
    // Moves within the same date step end here, so the sorting and layout below run only when the
    // date changes.
    if (zara::planner::IsZeroDate(d) || d == captureDate)
        return TRUE;
    captureDate = d;
    // No appointment edge is held, so the mouse is drawing out a date selection from selStart.
    if (!IsDragDrop() && captureHitCode == 0) {
        SetSelection(selStart, captureDate, TRUE);
        return TRUE;
    }
    CZaraAppointment* pApp = capturedAppointment;
    if (pApp == nullptr)
        return TRUE;
    // The left and right edges move by whole days, so the time of day is dropped.
    if (captureHitCode == HitAppointmentLeft || captureHitCode == HitAppointmentRight)
        d = zara::planner::DateOnly(d);
    COleDateTime ns = pApp->GetStart();
    COleDateTime nf = pApp->GetFinish();
    const COleDateTime oldStart = ns;
    const COleDateTime oldFinish = nf;
    auto noSeconds = [](const COleDateTime& t) {
        return COleDateTime(t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(), 0);
    };
    if (captureHitCode == HitAppointmentTop || captureHitCode == HitAppointmentLeft) {
        if (ns != d)
            ns = noSeconds(d);
        // The start stops at the finish: with 10:00 to 11:00, the top edge dragged to 11:30 gives
        // 11:00 to 11:00, never a negative length.
        if (nf < ns)
            ns = nf;
    } else if (captureHitCode == HitAppointmentBottom || captureHitCode == HitAppointmentRight) {
        // The step under the mouse belongs to the appointment. The right edge over 5 March gives a
        // finish of 6 March 0:00, or 5 March if all-day; the bottom edge over 10:30 with a minimum
        // span of 30 minutes gives 11:00.
        COleDateTime e = d;
        if (captureHitCode == HitAppointmentRight && !pApp->IsAllDay())
            e = d + COleDateTimeSpan(1, 0, 0, 0);
        else if (captureHitCode == HitAppointmentBottom)
            e = d + GetMinimumSpan();
        if (nf != e)
            nf = noSeconds(e);
        if (nf < ns)
            nf = ns;
    }
    if (ns == oldStart && nf == oldFinish)
        return TRUE;
    captureChanged = TRUE;
    // Read before the new interval is set: an appointment shrinking to less than a day needs the
    // full layout just as one growing beyond it does.
    const BOOL bWasLong = pApp->IsLongerThanDay();
    pApp->SetInterval(ns, nf);
    if (planner != nullptr) {
        // The planner's own array is sorted in place, hence the cast; the changed interval may
        // have put it out of order.
        AppointmentArray& apps = const_cast<AppointmentArray&>(planner->GetQueryAppointments());
        zara::planner::SortAppointments(apps, apps.GetSize(), GetSortMode());
    }
    if (pApp->IsLongerThanDay() || bWasLong) {
        if (planner != nullptr)
            planner->AdjustLayout(FALSE);
        // The new layout may have put another date under the unmoved mouse. Taking it as the last
        // date seen keeps the next move from counting as a change.
        const COleDateTime now = GetDateFromPoint(point);
        if (!zara::planner::IsZeroDate(now))
            captureDate = now;
    } else {
        AdjustAppointments();
    }
    if (HasPlannerWindow())
        planner->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return TRUE;
}

void CZaraPlannerView::StopCapture()
{
    // Ends the capture: a changed appointment is offered to the planner and taken back if refused,
    // then the selection is set to its interval. The appointment's own capture fields are cleared
    // last because RestoreCapturedAppointment still reads them.
    captureStartDate = captureDate = COleDateTime();
    dragChanged = FALSE;
    captureStartArea = captureArea = 0;
    captureStartResource = captureResource = 0;
    CZaraAppointment* pApp = capturedAppointment;
    if (pApp != nullptr && captureChanged) {
        using Value = CZaraAppointmentProperty;
        const Value* pStart = captureProperties.GetAs<Value>(APPOINTMENT_PROPERTY_START);
        const Value* pFinish = captureProperties.GetAs<Value>(APPOINTMENT_PROPERTY_FINISH);
        const Value* pAllDay = captureProperties.GetAs<Value>(APPOINTMENT_PROPERTY_ALLDAY);
        const COleDateTime os = pStart != nullptr ? pStart->GetDate() : COleDateTime();
        const COleDateTime of = pFinish != nullptr ? pFinish->GetDate() : COleDateTime();
        const BOOL oa = pAllDay != nullptr && pAllDay->GetBool();
        // captureChanged stays set when an edge is dragged out and back again, so the values
        // themselves decide whether there is anything to report.
        if (pApp->GetStart() != os || pApp->GetFinish() != of || (pApp->IsAllDay() != FALSE) != (oa != FALSE)) {
            const BOOL bWasException = pApp->IsRecurrenceException();
            // A changed occurrence is an exception of its series.
            if (pApp->IsRecurrenceClone())
                pApp->SetRecurrenceException(TRUE);
            // The owner may close the planner, and this view with it, when
            // it hears of the change: the callers find the planner gone.
            BOOL bUpdated = TRUE;
            if (planner != nullptr) {
                CZaraAliveCheck alive(planner);
                bUpdated = planner->UpdateAppointment(pApp, captureOriginalStart, FALSE, FALSE);
                // No member may be touched after this, not even to clear the capture.
                if (alive.IsGone())
                    return;
            }
            if (!bUpdated) {
                if (pApp->IsRecurrenceClone())
                    pApp->SetRecurrenceException(bWasException);
                // Must come before captureProperties is emptied, as the old values are taken from
                // there.
                RestoreCapturedAppointment();
            }
        }
        captureProperties.RemoveAll();
        COleDateTime s = pApp->GetStart();
        COleDateTime f = pApp->GetFinish();
        if (s == f)
            f += GetMinimumSpan();
        // The selection ends inside the last step: 10:00 to 10:30 selects up to 10:29:59, not the
        // step that begins at 10:30. An empty interval has been widened by the minimum span first,
        // so the end cannot fall before the start.
        f -= COleDateTimeSpan(0, 0, 0, 1);
        SetSelection(s, f, FALSE);
        AdjustAppointments();
        if (HasPlannerWindow()) {
            planner->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            planner->UpdateCalendarMarks(nullptr);
        }
    }
    capturedAppointment = nullptr;
    captureHitCode = 0;
    captureOriginalStart = COleDateTime();
    captureChanged = FALSE;
}

void CZaraPlannerView::RestoreCapturedAppointment()
{
    // Nothing to undo unless a move changed the interval. The capture itself goes on; StopCapture
    // ends it.
    if (capturedAppointment == nullptr || !captureChanged)
        return;
    using Value = CZaraAppointmentProperty;
    const Value* pStart = captureProperties.GetAs<Value>(APPOINTMENT_PROPERTY_START);
    const Value* pFinish = captureProperties.GetAs<Value>(APPOINTMENT_PROPERTY_FINISH);
    const Value* pAllDay = captureProperties.GetAs<Value>(APPOINTMENT_PROPERTY_ALLDAY);
    capturedAppointment->SetInterval(pStart != nullptr ? pStart->GetDate() : COleDateTime(),
                                     pFinish != nullptr ? pFinish->GetDate() : COleDateTime());
    capturedAppointment->SetAllDay(pAllDay != nullptr && pAllDay->GetBool());
}

// ---- the week and month views

void CZaraPlannerView::SetWholeDaySelection(const COleDateTime& start, const COleDateTime& end, BOOL bRedraw)
{
    const COleDateTimeSpan lastSecond(0, 23, 59, 59);
    COleDateTime a = zara::planner::DateOnly(start);
    COleDateTime b = zara::planner::DateOnly(end);
    // The later end gets the last second of its day, whichever way the selection runs. From 3 to 5
    // March gives 3 March 0:00 to 5 March 23:59:59; from 5 to 3 March gives 5 March 23:59:59 back
    // to 3 March 0:00.
    if (start < end || zara::planner::IsSameDay(start, end))
        b += lastSecond;
    else
        a += lastSecond;
    // Named with its class so that an override of SetSelection is not entered again from here.
    CZaraPlannerView::SetSelection(a, b, bRedraw);
}

BOOL CZaraPlannerView::ScrollByWeeks(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Unclamped: the bar has no end, its thumb starts in the middle.
    int nNew = vertScrollPos;
    if (!GetScrollTarget(nSBCode, nPos, vertScrollPos, vertScrollPage, vertScrollMax, nNew) || nNew == vertScrollPos)
        return FALSE;
    // One scroll step is one week: from position 50 to 52 moves 14 days on, from 50 to 49 seven
    // days back. The shown range and the selection move together, so weekdays and times of day are
    // kept.
    const COleDateTimeSpan move(7 * (nNew - vertScrollPos), 0, 0, 0);
    vertScrollPos = nNew;
    date += move;
    dateStart += move;
    dateEnd += move;
    SetSelection(selStart + move, selEnd + move, TRUE);
    if (!QueryAppointments())
        return TRUE;
    return CZaraPlannerView::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CZaraPlannerView::AddDayCornerIcon(UINT nFlags, const CRect& rectDay)
{
    if (nFlags == 0 || planner == nullptr)
        return;
    const SIZE size = planner->GetImageSize();
    // The icon sits in the day's bottom right corner: a day ending at 200, 100 with a 16 by 16
    // image gives 184, 84 to 200, 100. Once in downIconRects, HitTestArea finds it as HitDownIcon.
    CRect rect(rectDay.right - size.cx, rectDay.bottom - size.cy, rectDay.right, rectDay.bottom);
    downIconRects.Add(rect);
}

BOOL CZaraPlannerView::CanCaptureSides(int nHitCode) const
{
    return !IsReadOnly() && (nHitCode == HitAppointmentLeft || nHitCode == HitAppointmentRight);
}

void CZaraPlannerView::SetLayoutOption(BOOL& bOption, BOOL bValue)
{
    // Compared as truth values, so 1 and 2 count as the same and cause no new layout.
    if ((bValue != FALSE) == (bOption != FALSE))
        return;
    bOption = bValue;
    AdjustLayout(TRUE);
}

void CZaraPlannerView::CentreEndlessScroll(int nPage, int nMax)
{
    // A repeated call with the same page and maximum keeps the position scrolled to. A new pair
    // starts in the middle: a maximum of 100 gives position 50, with room both ways.
    if (vertScrollPage != nPage && vertScrollMax != nMax) {
        vertScrollPage = nPage;
        vertScrollMax = nMax;
        vertScrollPos = nMax / 2;
    }
    CZaraPlannerView::AdjustScrollbars();
}

void CZaraPlannerView::ResetDrawOfLists()
{
    auto reset = [](const AppointmentArray& apps) {
        for (INT_PTR i = 0; i < apps.GetSize(); i++)
            if (apps[i] != nullptr)
                apps[i]->ResetDraw();
    };
    // Appointments being dragged are in a list of their own and need the reset too.
    if (UseDragAppointments())
        reset(dragAppointments);
    if (const AppointmentArray* pQuery = GetQueryAppointments())
        reset(*pQuery);
}

int CZaraPlannerView::OnWeekGridKey(UINT nChar, const COleDateTime& weekStart)
{
    // Any key during a capture cancels it and does nothing else. The answers are 1 for a key dealt
    // with, 0 for one not known here and -1 for an arrow key, which the caller must work out
    // itself.
    if (capturedAppointment != nullptr) {
        if (HasPlannerWindow())
            planner->SendMessage(WM_CANCELMODE, 0, 0);
        return 1;
    }
    const BOOL bShift = IsShiftDown();
    switch (nChar) {
    case VK_PRIOR:
    case VK_NEXT: {
        // A new range tells the owner of the selection let go; it may close
        // the planner, and this view with it.
        const CZaraAliveCheck alive(planner);
        OnVScroll(nChar == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0, nullptr);
        if (alive.IsAlive())
            SetSelection(date, date, TRUE);
        return 1;
    }
    case VK_HOME:
    case VK_END: {
        COleDateTime d = weekStart;
        if (nChar == VK_END)
            d += COleDateTimeSpan(6, 0, 0, 0);
        if (!bShift) {
            date = d;
            SetSelection(d, d, TRUE);
        } else if (nChar == VK_HOME) {
            // Kept because date is overwritten before the selection, which runs from the start of
            // the week to the old date.
            const COleDateTime old = date;
            date = d;
            SetSelection(d, old, TRUE);
        } else {
            date = selEnd;
            SetSelection(selEnd, d, TRUE);
        }
        return 1;
    }
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
        return -1;
    default:
        return 0;
    }
}

void CZaraPlannerView::MoveGridSelection(const COleDateTime& day)
{
    // As on Page Up and Page Down: the owner may close the planner.
    const CZaraAliveCheck alive(planner);
    BOOL bScrolled = FALSE;
    // The shown range is half open: with dateStart at 1 March and a duration of 28 days, 29 March
    // is the first day that scrolls on. One line is scrolled, however far off the day lies.
    if (day < dateStart) {
        OnVScroll(SB_LINEUP, 0, nullptr);
        bScrolled = TRUE;
    } else if (day >= dateStart + COleDateTimeSpan(GetViewDuration(), 0, 0, 0)) {
        OnVScroll(SB_LINEDOWN, 0, nullptr);
        bScrolled = TRUE;
    }
    if (alive.IsGone())
        return;
    // After a scroll the day is selected alone, even with Shift held.
    if (!IsShiftDown() || bScrolled) {
        date = zara::planner::DateOnly(day);
        SetSelection(day, day, TRUE);
        return;
    }
    // The selection keeps its start and stretches to the new day; date follows only when that day
    // is the same or earlier.
    SetSelection(selStart, day, TRUE);
    if (day < date || zara::planner::IsSameDay(day, date))
        date = zara::planner::DateOnly(day);
}
