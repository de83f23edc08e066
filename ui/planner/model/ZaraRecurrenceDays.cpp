/*
 * Finds days of the month for recurrence rules by stepping from the weekday of the month's first
 * or last day.
 */
#include "ZaraRecurrenceDays.h"

#include <algorithm>

namespace zara {
namespace planner {

int GetMondayBasedDay(const COleDateTime& date)
{
    const int n = date.GetDayOfWeek() - 1;
    return n == 0 ? 7 : n;
}

COleDateTime ClampedDate(int nYear, int nMonth, int nDay)
{
    return COleDateTime(nYear, nMonth, std::min(nDay, GetDaysInMonth(nMonth, nYear)), 0, 0, 0);
}

int GetPatternDay(int nPattern, int nFixedDay, int nWeekIndex, int nDayKind, int nMonth, int nYear)
{
    if (nPattern == 0)
        return nFixedDay;
    const bool bLast = nWeekIndex == 4;
    // 32 lies past every month, so clamping turns it into the last day.
    if (nDayKind == 0)
        return bLast ? 32 : nWeekIndex + 1;

    int d = bLast ? GetDaysInMonth(nMonth, nYear) : 1;
    int w = GetMondayBasedDay(COleDateTime(nYear, nMonth, d, 0, 0, 0));
    if (nDayKind == 1) {
        if (bLast)
            return w > 5 ? d + 5 - w : d;
        if (w > 5) {
            d += 8 - w;
            w = 1;
        }
        // Steps over one weekend when the count passes Friday. Fourth weekday of a month starting
        // on Thursday: w 4 and k 3 give 7, so d becomes 4, k becomes 2, and the answer is 6.
        int k = nWeekIndex;
        if (w + k > 5) {
            d += 7 - w;
            k = k + w - 5;
        }
        return d + k;
    }
    if (nDayKind == 2) {
        if (bLast)
            return w < 6 ? d - w : d;
        if (w < 6) {
            d += 6 - w;
            w = 6;
        }
        static const int kFromSaturday[] = {0, 1, 7, 8};
        static const int kFromSunday[] = {0, 6, 7, 13};
        // Other indexes are not in use; keep the lookup inside the table.
        const int i = std::clamp(nWeekIndex, 0, 3);
        return d + (w == 6 ? kFromSaturday : kFromSunday)[i];
    }
    const int t = nDayKind - 2;
    if (bLast) {
        // A last day of Wednesday 31 with Friday wanted goes back to 24, then 24 + 5 - 3 gives 26.
        if (w < t)
            d -= 7;
        return d + t - w;
    }
    if (t < w)
        d += 7;
    return d + nWeekIndex * 7 + (t - w);
}

}  // namespace planner
}  // namespace zara
