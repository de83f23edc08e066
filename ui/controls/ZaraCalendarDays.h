#pragma once
// Calendar arithmetic the calendar controls and the planner share.

namespace zara {

// Days of a month of the Gregorian calendar (month 1-12); 0 for any other month.
int GetDaysInMonth(int nMonth, int nYear);

}  // namespace zara
