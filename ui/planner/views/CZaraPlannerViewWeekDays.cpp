/*
 * Widens the inherited work week to seven days, counted from the planner's first day of the week,
 * with a range ending six days later.
 */
#include "CZaraPlannerViewWeekDays.h"

#include "CZaraPlannerManagerCtrl.h"
#include "ZaraPlannerDates.h"

IMPLEMENT_DYNCREATE(CZaraPlannerViewWeekDays, CZaraPlannerViewWorkWeek)

CZaraPlannerViewWeekDays::CZaraPlannerViewWeekDays()
{
    dateEnd = dateStart + COleDateTimeSpan(6, 23, 59, 59);
}

COleDateTime CZaraPlannerViewWeekDays::CalculateDateStart(const COleDateTime& value) const
{
    return zara::planner::GetWeekStart(value, CZaraPlannerManagerCtrl::GetFirstDayOfWeek() + 1);
}
