#pragma once
#include "afxdisp.h"
#include "ZaraCalendarDays.h"

// Day arithmetic that the recurrence rules share.
namespace zara {
namespace planner {

using zara::GetDaysInMonth;
// Monday 1 .. Sunday 7.
int GetMondayBasedDay(const COleDateTime& date);
// The day of the month on which a monthly pattern falls: a fixed day
// (pattern 0), or the Nth day of a kind (pattern 1: week index 0-3 first to
// fourth, 4 last; day kind 0 any day, 1 weekday, 2 weekend day, 3-9 Monday
// to Sunday). May exceed the month's length: callers clamp.
int GetPatternDay(int nPattern, int nFixedDay, int nWeekIndex, int nDayKind, int nMonth, int nYear);
// (year, month, min(day, days in month)) at 00:00.
COleDateTime ClampedDate(int nYear, int nMonth, int nDay);

// The ranges of the monthly and yearly rules' fields. A pattern day has no
// upper bound: one past the month's length falls on its last day.
enum : int {
    kMaxPatternKind = 1,
    kMaxWeekIndex = 4,
    kMaxDayKind = 9,
};
inline bool IsInRange(int nValue, int nMin, int nMax) { return nValue >= nMin && nValue <= nMax; }
// Stores the value when it lies within [min, max]; FALSE otherwise.
inline BOOL SetInRange(int& nField, int nValue, int nMin, int nMax)
{
    if (!IsInRange(nValue, nMin, nMax))
        return FALSE;
    nField = nValue;
    return TRUE;
}

}  // namespace planner
}  // namespace zara
