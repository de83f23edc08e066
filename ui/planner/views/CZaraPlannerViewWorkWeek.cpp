/*
 * Gives the day view the date range of a week. SetDate and OnActivate take the start from
 * CalculateDateStart and the length from GetWeekDayCount, both before they call the base class.
 * The next and previous starts lie seven days away however many days are shown. A derived class
 * alters the span through IsFullWeek and CalculateDateStart.
 */
#include "CZaraPlannerViewWorkWeek.h"

#include "CZaraAliveCheck.h"
#include "CZaraPlannerManagerCtrl.h"
#include "ZaraPlannerDates.h"

IMPLEMENT_DYNCREATE(CZaraPlannerViewWorkWeek, CZaraPlannerViewDay)

namespace {

const int kMonday = 2;
const int kWorkDays = 5;
const COleDateTimeSpan kWeek(7, 0, 0, 0);

}  // namespace

CZaraPlannerViewWorkWeek::CZaraPlannerViewWorkWeek()
{
    dateEnd = dateStart + COleDateTimeSpan(kWorkDays - 1, 23, 59, 59);
}

int CZaraPlannerViewWorkWeek::GetWeekDayCount(const CZaraPlannerManagerCtrl* pPlanner) const
{
    if (IsFullWeek())
        return 7;
    // Five days serve as the default while there is no planner to ask.
    return pPlanner != nullptr ? pPlanner->m_nWorkWeekDays : kWorkDays;
}

COleDateTime CZaraPlannerViewWorkWeek::CalculateDateStart(const COleDateTime& value) const
{
    return zara::planner::GetWeekStart(value, kMonday);
}

COleDateTime CZaraPlannerViewWorkWeek::GetNextDateStart() const
{
    return dateStart + kWeek;
}

COleDateTime CZaraPlannerViewWorkWeek::GetPrevDateStart() const
{
    return dateStart - kWeek;
}

void CZaraPlannerViewWorkWeek::SetDate(const COleDateTime& value)
{
    const COleDateTime day = zara::planner::DateOnly(value);
    dateStart = CalculateDateStart(day);
    // The last day counts in full: five days from Monday give 4 days and 23:59:59, the end of
    // Friday.
    dateEnd = dateStart + COleDateTimeSpan(GetWeekDayCount(planner) - 1, 23, 59, 59);
    CZaraPlannerView::SetDate(day);
}

void CZaraPlannerViewWorkWeek::OnActivate(CZaraPlannerManagerCtrl* pPlanner, const CZaraPlannerView* pPrevView)
{
    if (pPrevView != nullptr)
        date = pPrevView->date;
    dateStart = CalculateDateStart(zara::planner::DateOnly(date));
    dateEnd = dateStart + COleDateTimeSpan(GetWeekDayCount(pPlanner) - 1, 23, 59, 59);
    // The query tells the owner of the selection let go, which may close
    // the planner and this view with it.
    CZaraAliveCheck alive(pPlanner);
    CZaraPlannerView::OnActivate(pPlanner, nullptr);
    if (alive.IsGone())
        return;
    SelectWorkingStart();
}
