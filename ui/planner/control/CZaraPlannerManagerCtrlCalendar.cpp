// The planner's linked month calendar: it selects the days the planner
// shows and marks the days that hold appointments.
#include "CZaraAppointment.h"
#include "CZaraCalendar.h"
#include "CZaraPlannerManagerCtrl.h"
#include "CZaraPlannerView.h"
#include "ZaraPlannerDates.h"
#include "ZaraQueryOccurrences.h"

using namespace zara::planner;

// Keeps a month calendar in step with the planner in two passes: the days the current view covers
// become its selection, and the days with appointments are marked. UpdateCalendar selects first
// and marks second, because selecting can bring other months into sight. A null argument stands
// for the calendar held in m_pWndCalendar, and nothing happens when the calendar chosen has no
// window.
CZaraCalendar* CZaraPlannerManagerCtrl::LinkedCalendar(CZaraCalendar* pCalendar) const
{
    if (pCalendar == nullptr)
        pCalendar = m_pWndCalendar;
    return pCalendar != nullptr && pCalendar->GetSafeHwnd() != nullptr ? pCalendar : nullptr;
}

void CZaraPlannerManagerCtrl::UpdateCalendar(CZaraCalendar* pCalendar)
{
    pCalendar = LinkedCalendar(pCalendar);
    if (pCalendar == nullptr)
        return;
    UpdateCalendarSelection(pCalendar);
    // Moving the selection may have shown other months.
    const COleDateTime first = pCalendar->GetFirstVisibleDate();
    const COleDateTime last = pCalendar->GetLastVisibleDate();
    // Marks are queried again only when the visible range differs from the remembered one. After a
    // change to the appointments themselves, UpdateCalendarMarks has to be called directly, as the
    // drop code does.
    if (first != m_dtCalendarFirst || last != m_dtCalendarLast) {
        m_dtCalendarFirst = first;
        m_dtCalendarLast = last;
        UpdateCalendarMarks(pCalendar);
    }
}

void CZaraPlannerManagerCtrl::UpdateCalendarSelection(CZaraCalendar* pCalendar)
{
    pCalendar = LinkedCalendar(pCalendar);
    if (pCalendar == nullptr || m_pCurrentView == nullptr)
        return;
    CList<double, double&> selected;
    pCalendar->GetSelectedDates(selected);
    COleDateTime lo, hi;
    for (POSITION pos = selected.GetHeadPosition(); pos != nullptr;) {
        const COleDateTime day(selected.GetNext(pos));
        if (IsZeroDate(lo) || day < lo)
            lo = day;
        if (IsZeroDate(hi) || day > hi)
            hi = day;
    }

    COleDateTime first = DateOnly(m_pCurrentView->dateStart);
    const int nDays = m_pCurrentView->GetViewDuration();
    if (m_Type == DARO_PLANNER_TYPE_WEEK) {
        const int nFirst = GetFirstDayOfWeek();
        // First days 0 and 1 both pass 2 here, and 6 passes 7. The month branch differs for 0,
        // which passes 1 unless weekends are compressed.
        first = GetWeekStart(first, nFirst == 0 ? 2 : nFirst + 1);
    } else if (m_Type == DARO_PLANNER_TYPE_MONTH) {
        int nFirst = GetFirstDayOfWeek() + 1;
        if (nFirst == 1 && m_pCurrentView->IsCompressWeekend())
            nFirst = 2;
        first = GetWeekStart(first, nFirst);
    }
    // The end is inclusive: 7 days from the 3rd end on the 9th.
    const COleDateTime last = first + COleDateTimeSpan(nDays - 1, 0, 0, 0);
    if (lo == first && hi == last)
        return;

    CList<double, double&> days;
    for (int d = 0; d < nDays; d++) {
        // AddTail takes its double by reference, so the date needs a named variable.
        double dbl = first + COleDateTimeSpan(d, 0, 0, 0);
        days.AddTail(dbl);
    }
    pCalendar->SetSelectedDates(days, FALSE, TRUE);
}

void CZaraPlannerManagerCtrl::UpdateCalendarMarks(CZaraCalendar* pCalendar)
{
    pCalendar = LinkedCalendar(pCalendar);
    if (pCalendar == nullptr)
        return;
    const COleDateTime first = pCalendar->GetFirstVisibleDate();
    const COleDateTime last = pCalendar->GetLastVisibleDate();
    AppointmentArray apps;
    QueryAppointments(apps, first, last);
    // One place per appointment (all-day ones leave theirs empty), then the
    // further days of those that run past midnight.
    CArray<double, double&> days;
    days.SetSize(apps.GetSize());
    for (INT_PTR i = 0; i < apps.GetSize(); i++) {
        CZaraAppointment* pApp = apps[i];
        if (!pApp->IsAllDay()) {
            const COleDateTime start = pApp->GetStart();
            days[i] = start;
            AppendFollowingDays(days, start, pApp->GetFinish(), first, last);
        }
    }
    // The occurrences the query made are this call's; those the storage
    // files stay.
    AppointmentArray arOccurrences;
    GetQueryOccurrences(m_pAppsStorage, apps, arOccurrences);
    for (INT_PTR i = 0; i < arOccurrences.GetSize(); i++)
        delete arOccurrences[i];
    // The marks are plain date values and outlive the deleted occurrences. The array apps still
    // points to those, so it must not be read from here on.
    pCalendar->SetMarkedDates(days, TRUE);
}
