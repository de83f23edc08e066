/*
 * Looks up the month in a common-year table and adds the leap day: February has 29 days in 2000
 * but 28 in 1900.
 */
#include "ZaraCalendarDays.h"

namespace zara {

int GetDaysInMonth(int nMonth, int nYear)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (nMonth < 1 || nMonth > 12)
        return 0;
    const bool bLeap = (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
    return kDays[nMonth - 1] + (nMonth == 2 && bLeap ? 1 : 0);
}

}  // namespace zara
