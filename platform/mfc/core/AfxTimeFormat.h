#pragma once
// strftime-style formatting shared by CTime and COleDateTime, with the C
// locale's English names so results do not depend on the run-time's state.
#include "AfxDefs.h"
#include "CString.h"
#include <ctime>

namespace afx_time {

// Codes: %a %A %b %B %c %C %d %D %e %F %g %G %h %H %I %j %m %M %n %p %r %R
// %S %t %T %u %U %V %w %W %x %X %y %Y %z %Z %%; '#' after '%' drops leading
// zeros and gives the long forms of %c and %x. tzOffsetMinutes is east of
// UTC; tzName is printed for %Z. Unknown codes are kept as written.
CString FormatTm(LPCWSTR pszFormat, const struct tm& t, int tzOffsetMinutes, LPCWSTR tzName);

// The format string resource nID of the Format(UINT) overloads; empty
// where there is none.
CString LoadFormat(UINT nID);

// The span codes of CTimeSpan and COleDateTimeSpan: %D days, %H %M %S as
// two digits, %%. Unknown codes are kept as written.
CString FormatSpan(LPCWSTR pszFormat, LONGLONG days, LONG hours, LONG minutes, LONG seconds);

// Days since 1 January 1970 of a proleptic Gregorian date, and back.
long long DaysFromCivil(long long y, unsigned m, unsigned d);
void CivilFromDays(long long z, int& y, int& m, int& d);
bool IsLeapYear(int y);
int DaysInMonth(int y, int m);

}  // namespace afx_time
