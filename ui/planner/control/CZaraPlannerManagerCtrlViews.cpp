// The planner control's view types, shown days and current resource.
#include "CZaraPlannerManagerCtrl.h"

#include "CZaraAliveCheck.h"

#include "CZaraAppointment.h"
#include "CZaraAppointmentBaseMultiStorage.h"
#include "CZaraPlannerView.h"
#include "ZaraPlannerDates.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const COleDateTimeSpan kDay(1, 0, 0, 0);
// Added to a week's first midnight this gives the last second shown: Monday 00:00:00 becomes
// Sunday 23:59:59. The end is that last second itself, not the midnight after it.
const COleDateTimeSpan kLastSecondOfWeek(6, 23, 59, 59);

// DARO_PLANNER_TYPE_WEEK is not among these: SetDate handles it together with the month type
// before it asks this question.
BOOL IsWeekStyle(int nType)
{
    return nType == DARO_PLANNER_TYPE_WORK_WEEK || nType == DARO_PLANNER_TYPE_FULL_WEEK;
}

// One occurrence of a series, whichever object the query made for it.
struct OccurrenceKey {
    UINT nResourceID;
    DWORD dwSeries;
    COleDateTime date;
    bool operator==(const OccurrenceKey& other) const
    {
        return nResourceID == other.nResourceID && dwSeries == other.dwSeries && date == other.date;
    }
};

// The key holds copied values and no pointer to the appointment, so it can still be compared after
// a query has replaced the object it was taken from.
OccurrenceKey KeyOf(const CZaraAppointment& app)
{
    return {app.GetResourceID(), app.GetRecurrenceID(), app.GetRecurrenceDate()};
}

}  // namespace

// Integer division rounds the first working minute down to the start of a time row: with 30-minute
// rows 8:45 becomes 8:30 (45 / 30 * 30), with 60-minute rows 8:00. The row length must not be
// zero.
COleDateTime CZaraPlannerManagerCtrl::GetWorkingStart(const COleDateTime& day) const
{
    const int nRow = zara::planner::GetTimeDeltaMinutes(GetTimeDelta());
    const int nMinute = GetFirstViewWorkingMinute() / nRow * nRow;
    return zara::planner::DateOnly(day) + COleDateTimeSpan(0, GetFirstViewWorkingHour(), nMinute, 0);
}

// Moves a selection to another day, keeping its time of day and length: Monday 10:00 to 11:30
// carried to Wednesday becomes Wednesday 10:00 to 11:30. A selection made backwards, 11:30 to
// 10:00, comes out in ascending order: the later end is placed first and the length is subtracted
// from it.
void CZaraPlannerManagerCtrl::CarrySelection(CZaraPlannerView* pView, const COleDateTime& day, COleDateTime s0,
                                             COleDateTime s1) const
{
    const BOOL bForward = s0 < s1;
    const COleDateTimeSpan length = bForward ? s1 - s0 : s0 - s1;
    const COleDateTime t0(day.GetYear(), day.GetMonth(), day.GetDay(), s0.GetHour(), s0.GetMinute(),
                          s0.GetSecond());
    if (t0 != s0)
        s0 = t0;
    if (bForward) {
        s1 = s0 + length;
    } else {
        s1 = s0;
        s0 = s0 - length;
    }
    auto outside = [pView](const COleDateTime& t) { return t < pView->dateStart || pView->dateEnd < t; };
    // One end outside the shown days is enough to give up the length: the selection shrinks to a
    // single point, the working start of the day s0 falls on.
    if (outside(s0) || outside(s1))
        s0 = s1 = GetWorkingStart(s0);
    pView->SetSelection(s0, s1, FALSE);
}

// The result must be handed to ResumeRedraw. A hidden window is left alone because WM_SETREDRAW
// with TRUE would give it the visible style. The same style is cleared while drawing is off, so a
// nested call, such as SetType within SetDateInterval, gets FALSE here and leaves switching on
// again to the outer caller.
BOOL CZaraPlannerManagerCtrl::StopRedraw()
{
    if (GetSafeHwnd() == nullptr || !IsWindowVisible())
        return FALSE;
    SendMessage(WM_SETREDRAW, FALSE);
    return TRUE;
}

// FALSE means that the planner went away during the repaint, and the caller must return without
// touching a member. With bRedraw FALSE drawing is allowed again but nothing is invalidated.
BOOL CZaraPlannerManagerCtrl::ResumeRedraw(BOOL bStopped, BOOL bRedraw)
{
    if (!bStopped)
        return TRUE;
    SendMessage(WM_SETREDRAW, TRUE);
    if (!bRedraw)
        return TRUE;
    // RDW_UPDATENOW paints before RedrawWindow returns, so the check has to exist before the call
    // and be asked after it.
    CZaraAliveCheck alive(this);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return alive.IsAlive();
}

void CZaraPlannerManagerCtrl::SetBackgroundColor(COLORREF clr, BOOL bRedraw)
{
    // Storing the colour is enough: the looks fetch the planner's colours through the table set up
    // in CZaraPlannerView.cpp each time they need them.
    m_clrBackground = clr;
    if (bRedraw && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CZaraPlannerManagerCtrl::SetAppointmentColor(COLORREF clr, BOOL bRedraw)
{
    m_clrAppointment = clr;
    if (bRedraw && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CZaraPlannerManagerCtrl::SetHeaderColor(COLORREF clr, BOOL bRedraw)
{
    m_clrHeader = clr;
    if (bRedraw && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Switches views in a fixed order: save the selection, deactivate the old view, activate the new
// one, fit dates and selection, select the appointments again, repaint, and tell the owner last.
// The present type, a number out of range, or the multi-resource type without a multi-resource
// storage changes nothing.
void CZaraPlannerManagerCtrl::SetType(int nType, BOOL bRedraw)
{
    if (nType == m_Type || nType < 0 || nType >= DARO_PLANNER_TYPE_COUNT ||
        (nType == DARO_PLANNER_TYPE_MULTI && !m_bMultiResourceStorage))
        return;
    // Before the window makes the views there is nothing to switch: the
    // window opens in the type chosen.
    if (m_pCurrentView == nullptr) {
        m_Type = nType;
        return;
    }
    // Tested before m_Type is written, so a type that has no view leaves the control as it was.
    if (m_pViews[nType] == nullptr)
        return;
    const int nOldType = m_Type;
    const BOOL bStopped = StopRedraw();
    // The new view's query makes its occurrences again: a selected one is
    // kept by its series and date, a stored appointment by itself.
    AppointmentList selected;
    std::vector<OccurrenceKey> occurrences;
    for (POSITION pos = m_lsSelectedApps.GetHeadPosition(); pos != nullptr;) {
        CZaraAppointment* pApp = m_lsSelectedApps.GetNext(pos);
        if (pApp->IsRecurrenceClone())
            occurrences.push_back(KeyOf(*pApp));
        else
            selected.AddTail(pApp);
    }
    CZaraPlannerView* pOld = m_pCurrentView;
    COleDateTime s0, s1;
    UINT nResourceID = 0;
    // The old view's edited text and the new view's query (the selection
    // let go) are told to the owner, which may close the planner: nothing
    // more is read then.
    CZaraAliveCheck alive(this);
    if (pOld != nullptr) {
        s0 = pOld->selStart;
        s1 = pOld->selEnd;
        nResourceID = pOld->GetCurrentResourceID();
        pOld->OnDeactivate(this);
        if (alive.IsGone())
            return;
    }

    m_Type = nType;
    m_pCurrentView = m_pViews[nType];
    // Set ahead of OnActivate because SetCurrentResourceID, called next, already works through the
    // new view, and a deactivated view has no planner.
    m_pCurrentView->planner = this;
    SetCurrentResourceID(nResourceID, FALSE);
    if (alive.IsGone())
        return;
    m_pCurrentView->OnActivate(this, pOld);
    if (alive.IsGone())
        return;

    if (IsDayStyleType(nType) || nType == DARO_PLANNER_TYPE_FULL_WEEK) {
        CZaraPlannerView* pNew = m_pCurrentView;
        auto outside = [pNew](const COleDateTime& t) { return t < pNew->dateStart || pNew->dateEnd < t; };
        // A selection from the week type, or one reaching outside the new view's days, is not
        // kept: a single point at the working start of the first day takes its place.
        if (nOldType == DARO_PLANNER_TYPE_WEEK || outside(s0) || outside(s1))
            s0 = s1 = GetWorkingStart(pNew->dateStart);
        // The day, multi-resource and schedule views show the same days.
        const BOOL bFromMulti = nOldType == DARO_PLANNER_TYPE_MULTI &&
                                (nType == DARO_PLANNER_TYPE_DAY || nType == DARO_PLANNER_TYPE_SCHEDULE);
        const BOOL bToMulti = nType == DARO_PLANNER_TYPE_MULTI &&
                              (nOldType == DARO_PLANNER_TYPE_DAY || nOldType == DARO_PLANNER_TYPE_SCHEDULE);
        if ((bFromMulti || bToMulti) && pOld != nullptr) {
            // The interval has to be in place before SetSelection, which cuts the selection to the
            // view's first and last date.
            pNew->SetDateInterval(pOld->dateStart, pOld->dateEnd);
            if (alive.IsGone())
                return;
        }
        pNew->SetSelection(s0, s1, FALSE);
    }
    // This call clears the whole selection before it selects anything, so the occurrences can only
    // be added after it.
    RestoreAppointmentSelection(selected, FALSE);
    // The alive check stands first in the condition, so that the member array is not read once a
    // SelectAppointment call has led to the planner's end.
    for (INT_PTR i = 0; alive.IsAlive() && i < m_arQueryApps.GetSize() && !occurrences.empty(); i++) {
        CZaraAppointment* pApp = m_arQueryApps[i];
        if (pApp != nullptr && pApp->IsRecurrenceClone() &&
            std::find(occurrences.begin(), occurrences.end(), KeyOf(*pApp)) != occurrences.end())
            SelectAppointment(pApp, TRUE, FALSE);
    }
    if (alive.IsGone() || !ResumeRedraw(bStopped, bRedraw))
        return;
    UpdateCalendarSelection(nullptr);
    UpdateCalendarMarks(nullptr);
    // The old type travels in wParam and the new one in lParam. Nothing is read after this call,
    // so the owner may close the planner in its answer.
    if (m_bNotifyParent)
        NotifyOwner(DARO_PLANNER_TYPE_CHANGED, static_cast<WPARAM>(nOldType), static_cast<LPARAM>(nType));
}

// Takes the cheapest way that shows the day: move the current date within the days already shown,
// or else have the view fetch a new range. A date equal to the current day does nothing and sends
// no notification.
void CZaraPlannerManagerCtrl::SetDate(const COleDateTime& date, BOOL bRedraw)
{
    CZaraPlannerView* pView = m_pCurrentView;
    if (pView == nullptr)
        return;
    const COleDateTime day = zara::planner::DateOnly(date);
    if (day == pView->date)
        return;
    const BOOL bShown = pView->dateStart <= day && day <= pView->dateEnd;
    // The selection let go is told to the owner, which may close the
    // planner: nothing more is read then.
    CZaraAliveCheck alive(this);

    if (m_Type == DARO_PLANNER_TYPE_WEEK || m_Type == DARO_PLANNER_TYPE_MONTH) {
        // Being shown is not enough here: a day whose own range would begin elsewhere goes through
        // the view's SetDate, so that the range moves with it.
        if (bShown && pView->CalculateDateStart(day) == pView->dateStart) {
            if (!ClearAppointmentSelection(FALSE))
                return;
            pView->date = day;
            pView->SetSelection(day, day, TRUE);
        } else {
            pView->SetDate(day);
            if (alive.IsGone())
                return;
        }
        OnDateChanged();
        return;
    }

    const BOOL bStopped = StopRedraw();
    const COleDateTime s0 = pView->selStart;
    const COleDateTime s1 = pView->selEnd;
    // A view of several days keeps its range: with Monday to Wednesday shown, choosing Tuesday
    // moves the current date and needs no query.
    if (pView->GetViewDuration() >= 2 && bShown) {
        pView->date = day;
    } else if (IsWeekStyle(m_Type) && bShown) {
        ResumeRedraw(bStopped, FALSE);
        OnDateChanged();
        return;
    } else {
        pView->SetDate(day);
        if (alive.IsGone())
            return;
        // A day the work week leaves out: its first day stands for it.
        if (IsWeekStyle(m_Type) && pView->dateEnd < day)
            pView->date = pView->dateStart;
    }
    // The view's date is passed, not the day asked for, since the two can differ: Saturday asked
    // of a Monday-to-Friday week has become Monday, and the selection goes there too.
    CarrySelection(pView, pView->date, s0, s1);
    if (!ResumeRedraw(bStopped, bRedraw))
        return;
    OnDateChanged();
}

// Picks the type from the distance between the two dates, so the 1st to the 7th counts as 6.
// Exactly 6 from the first day of a week gives a week view; 7 to 13 gives the month, unless the
// schedule is on; 14 or more gives the month in every case. What remains is shown by the day type,
// or by the multi-resource or schedule type if already current.
void CZaraPlannerManagerCtrl::SetDateInterval(const COleDateTime& startGiven, const COleDateTime& endGiven,
                                              BOOL bRedraw)
{
    if (m_pCurrentView == nullptr)
        return;
    // An interval given end first shows the same days.
    const BOOL bInOrder = !(endGiven < startGiven);
    const COleDateTime start = bInOrder ? startGiven : endGiven;
    const COleDateTime end = bInOrder ? endGiven : startGiven;
    const int nDays = zara::planner::WholeDays(end - start);
    // The calendar follows once, at the end, not at every step.
    CZaraCalendar* pCalendar = m_pWndCalendar;
    // Each early return below is for a planner that is gone, so the pointer needs putting back at
    // the end and nowhere else.
    m_pWndCalendar = nullptr;
    const BOOL bStopped = StopRedraw();
    const COleDateTime weekStart = zara::planner::GetWeekStart(start, GetFirstDayOfWeek() + 1);
    // The views' queries let the selection go, told to the owner, which may
    // close the planner: nothing more is read then.
    CZaraAliveCheck alive(this);

    if (nDays == 6 && weekStart == start && m_Type != DARO_PLANNER_TYPE_SCHEDULE) {
        SetType(m_bFullWeekForSevenDays ? DARO_PLANNER_TYPE_FULL_WEEK : DARO_PLANNER_TYPE_WEEK, FALSE);
        if (alive.IsGone())
            return;
        // The week views begin their weeks on a Monday.
        COleDateTime monday = weekStart;
        // GetDayOfWeek counts from Sunday as 1, so Monday is 2. The step goes forward: a week
        // given from Sunday the 1st is shown from Monday the 2nd to Sunday the 8th.
        while (monday.GetDayOfWeek() != 2)
            monday += kDay;
        // Both ends are written before SetDate because the selection made there is cut to them.
        m_pCurrentView->dateStart = monday;
        m_pCurrentView->dateEnd = monday + kLastSecondOfWeek;
        m_pCurrentView->SetDate(monday);
        if (alive.IsGone())
            return;
    } else if ((nDays > 6 && m_Type != DARO_PLANNER_TYPE_SCHEDULE) || nDays >= 14) {
        SetType(DARO_PLANNER_TYPE_MONTH, FALSE);
        if (alive.IsGone())
            return;
        m_pCurrentView->SetDateInterval(start, end);
        if (alive.IsGone())
            return;
    } else {
        // Read now, because SetType changes m_Type.
        const BOOL bWasDayStyle = IsDayStyleType(m_Type);
        CZaraPlannerView* pOld = m_pCurrentView;
        const COleDateTime s0 = pOld->selStart;
        const COleDateTime s1 = pOld->selEnd;
        const BOOL bKeepType = m_Type == DARO_PLANNER_TYPE_MULTI || m_Type == DARO_PLANNER_TYPE_SCHEDULE;
        // For a kept type SetType returns at once, and just the interval below changes.
        SetType(bKeepType ? m_Type : DARO_PLANNER_TYPE_DAY, FALSE);
        if (alive.IsGone())
            return;
        m_pCurrentView->SetDateInterval(start, end);
        if (alive.IsGone())
            return;
        if (bWasDayStyle)
            CarrySelection(pOld, pOld->date, s0, s1);
    }
    if (!ResumeRedraw(bStopped, bRedraw))
        return;
    m_pWndCalendar = pCalendar;
    OnDateChanged();
}

void CZaraPlannerManagerCtrl::OnDateChanged()
{
    UpdateCalendar(nullptr);
    if (m_bNotifyParent)
        NotifyOwner(DARO_PLANNER_DATE_CHANGED, 0, 0);
}

// FALSE stands for a single-resource storage, an ID of 0, an ID the storage refuses, or a planner
// closed on the way. The cast relies on m_bMultiResourceStorage telling the storage's real class.
BOOL CZaraPlannerManagerCtrl::SetCurrentResourceID(UINT nID, BOOL bRedraw)
{
    if (!m_bMultiResourceStorage || nID == 0)
        return FALSE;
    auto* pStorage = static_cast<CZaraAppointmentBaseMultiStorage*>(m_pAppsStorage);
    const UINT nOld = pStorage->GetCurrentResourceID();
    if (!pStorage->SetCurrentResourceID(nID))
        return FALSE;
    if (m_pCurrentView != nullptr) {
        // A view that shows resources itself keeps the storage on all.
        if (m_pCurrentView->SetCurrentResourceID(nID, FALSE, FALSE))
            pStorage->SetCurrentResourceID(0);
        const BOOL bChanged = m_pCurrentView->UpdateResources();
        // The storage is asked again instead of comparing with nID: if it stood on 0 and the view
        // put it back to 0, the same appointments are wanted and a repaint is enough.
        if (pStorage->GetCurrentResourceID() == nOld && !bChanged) {
            if (bRedraw && GetSafeHwnd() != nullptr)
                RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        } else {
            // The selection let go is told to the owner, which may close
            // the planner: FALSE then, as for a change refused.
            CZaraAliveCheck alive(this);
            if (!QueryAppointments())
                return FALSE;
            AdjustLayout(bRedraw);
            if (alive.IsGone())
                return FALSE;
            UpdateCalendarMarks(nullptr);
        }
    }
    return TRUE;
}

// A storage set to all resources (0) is turned to the control's current resource for the look-up
// and back to 0 before returning, so the caller finds it unchanged.
CZaraAppointment* CZaraPlannerManagerCtrl::GetRecurrence(DWORD dwID) const
{
    if (m_pAppsStorage == nullptr)
        return nullptr;
    if (!m_bMultiResourceStorage)
        return m_pAppsStorage->GetRecurrence(dwID);
    auto* pStorage = static_cast<CZaraAppointmentBaseMultiStorage*>(m_pAppsStorage);
    if (pStorage->GetCurrentResourceID() != 0)
        return pStorage->GetRecurrence(dwID);
    pStorage->SetCurrentResourceID(GetCurrentResourceID());
    CZaraAppointment* pMaster = pStorage->GetRecurrence(dwID);
    pStorage->SetCurrentResourceID(0);
    return pMaster;
}

// The list is matched by address against the current query result. An appointment no longer in
// that result is passed over without being read.
void CZaraPlannerManagerCtrl::RestoreAppointmentSelection(const AppointmentList& apps, BOOL bRedraw)
{
    ClearAppointmentSelection(FALSE);
    if (apps.IsEmpty())
        return;
    for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++) {
        if (apps.Find(m_arQueryApps[i]) != nullptr)
            SelectAppointment(m_arQueryApps[i], TRUE, FALSE);
    }
    if (!m_lsSelectedApps.IsEmpty() && bRedraw && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Without a view the answer is a default COleDateTime, the zero date of 30 December 1899, whose
// status is valid: callers can't detect it by status. The getters below do the same.
COleDateTime CZaraPlannerManagerCtrl::GetDate() const
{
    return m_pCurrentView != nullptr ? m_pCurrentView->date : COleDateTime();
}

COleDateTime CZaraPlannerManagerCtrl::GetDateStart() const
{
    return m_pCurrentView != nullptr ? m_pCurrentView->dateStart : COleDateTime();
}

COleDateTime CZaraPlannerManagerCtrl::GetDateEnd() const
{
    return m_pCurrentView != nullptr ? m_pCurrentView->dateEnd : COleDateTime();
}

// The ends are given as the view holds them, so the start can be later than the end after a
// backward selection.
COleDateTime CZaraPlannerManagerCtrl::GetSelectionStart() const
{
    return m_pCurrentView != nullptr ? m_pCurrentView->selStart : COleDateTime();
}

COleDateTime CZaraPlannerManagerCtrl::GetSelectionEnd() const
{
    return m_pCurrentView != nullptr ? m_pCurrentView->selEnd : COleDateTime();
}

int CZaraPlannerManagerCtrl::GetViewDuration() const
{
    return m_pCurrentView != nullptr ? m_pCurrentView->GetViewDuration() : 0;
}

BOOL CZaraPlannerManagerCtrl::IsCompressWeekend() const
{
    return m_pCurrentView != nullptr && m_pCurrentView->IsCompressWeekend();
}
