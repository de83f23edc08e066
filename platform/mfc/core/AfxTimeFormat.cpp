/*
 * Turns broken-down times and time spans into text by percent codes, and converts between calendar
 * dates and day numbers. FormatTm walks its format once and appends to one string; compound codes
 * such as %c or %T call it again with a simpler format. The tm fields are taken as given, not
 * normalised, and no locale is consulted. FormatSpan is a separate, smaller walk with its own
 * codes.
 */
#include "AfxTimeFormat.h"

#include <cstdlib>

namespace afx_time {

namespace {

const wchar_t* const kDayNames[] = {L"Sunday", L"Monday", L"Tuesday", L"Wednesday",
                                    L"Thursday", L"Friday", L"Saturday"};
const wchar_t* const kMonthNames[] = {L"January", L"February", L"March",     L"April",
                                      L"May",     L"June",     L"July",      L"August",
                                      L"September", L"October", L"November", L"December"};

// noPad overrides both width and padChar. The width is a minimum, so a longer number is printed in
// full.
CString Num(int v, int width, bool noPad, wchar_t padChar = L'0')
{
    CString s;
    if (noPad)
        s.Format(L"%d", v);
    else if (padChar == L' ')
        s.Format(L"%*d", width, v);
    else
        s.Format(L"%0*d", width, v);
    return s;
}

// ISO 8601 week-based year and week of t.
void IsoWeek(const struct tm& t, int& isoYear, int& week)
{
    // tm_wday has Sunday as 0; adding 6 modulo 7 makes Monday 0 and Sunday 6.
    int wday = (t.tm_wday + 6) % 7;  // Monday 0
    int year = t.tm_year + 1900;
    int yday = t.tm_yday;
    // Thursday of this week decides the year.
    int thursdayYday = yday - wday + 3;
    int daysInYear = IsLeapYear(year) ? 366 : 365;
    // 1 January 2021 was a Friday: wday 4, yday 0, Thursday at -1. The year becomes 2020, -1 + 366
    // gives 365, and 365 / 7 + 1 is week 53.
    if (thursdayYday < 0) {
        --year;
        thursdayYday += IsLeapYear(year) ? 366 : 365;
    } else if (thursdayYday >= daysInYear) {
        // 30 December 2024 was a Monday with yday 364: Thursday is 367, past the 366 days, so it
        // becomes day 1 of 2025, week 1.
        thursdayYday -= daysInYear;
        ++year;
    }
    isoYear = year;
    week = thursdayYday / 7 + 1;
}

}  // namespace

bool IsLeapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12)
        return 0;
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // Years run from March here, so that a leap day comes last; January and February belong to the
    // year before.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted to round down: year -1 gives
    // era -1 and yoe 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = (unsigned)(y - era * 400);
    // March counts as month 0, and (153 * month + 2) / 5 is the number of days before it: 155 / 5
    // = 31 for April.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days. 719468 is the count from 1 March of year 0 to 1 January 1970,
    // which therefore yields 0.
    return era * 146097 + (long long)doe - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = (unsigned)(z - era * 146097);
    // Takes out the leap days before dividing by 365. The last day of an era, 146096, becomes
    // 145999 and gives year 399, not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = (long long)yoe + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = (int)(doy - (153 * mp + 2) / 5 + 1);
    m = (int)(mp < 10 ? mp + 3 : mp - 9);
    // Undoes the March start: January and February go back to the following calendar year.
    y = (int)(yy + (m <= 2));
}

CString FormatTm(LPCWSTR pszFormat, const struct tm& t, int tzOffsetMinutes, LPCWSTR tzName)
{
    CString out;
    if (pszFormat == nullptr)
        return out;
    int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    // Weekday and month index the name tables, so values out of range fall back to Sunday and
    // January.
    int wday = t.tm_wday >= 0 && t.tm_wday < 7 ? t.tm_wday : 0;
    int mon = t.tm_mon >= 0 && t.tm_mon < 12 ? t.tm_mon : 0;
    for (LPCWSTR p = pszFormat; *p; ++p) {
        if (*p != L'%') {
            out += *p;
            continue;
        }
        LPCWSTR start = p;
        ++p;
        bool alt = false;
        if (*p == L'#') {
            alt = true;
            ++p;
        }
        switch (*p) {
        case L'a': out += CString(kDayNames[wday], 3); break;
        case L'A': out += kDayNames[wday]; break;
        case L'b':
        case L'h': out += CString(kMonthNames[mon], 3); break;
        case L'B': out += kMonthNames[mon]; break;
        case L'c':
            if (alt)
                out += FormatTm(L"%A, %B %#d, %Y %H:%M:%S", t, tzOffsetMinutes, tzName);
            else
                out += FormatTm(L"%m/%d/%y %H:%M:%S", t, tzOffsetMinutes, tzName);
            break;
        case L'C': out += Num((t.tm_year + 1900) / 100, 2, alt); break;
        case L'd': out += Num(t.tm_mday, 2, alt); break;
        case L'D': out += FormatTm(L"%m/%d/%y", t, tzOffsetMinutes, tzName); break;
        case L'e': out += Num(t.tm_mday, 2, alt, L' '); break;
        case L'F': out += FormatTm(L"%Y-%m-%d", t, tzOffsetMinutes, tzName); break;
        case L'g':
        case L'G':
        case L'V': {
            int isoYear, week;
            IsoWeek(t, isoYear, week);
            if (*p == L'V')
                out += Num(week, 2, alt);
            else if (*p == L'g')
                out += Num(isoYear % 100, 2, alt);
            else
                out += Num(isoYear, 4, alt);
            break;
        }
        case L'H': out += Num(t.tm_hour, 2, alt); break;
        case L'I': out += Num(hour12, 2, alt); break;
        case L'j': out += Num(t.tm_yday + 1, 3, alt); break;
        case L'm': out += Num(t.tm_mon + 1, 2, alt); break;
        case L'M': out += Num(t.tm_min, 2, alt); break;
        case L'n': out += L'\n'; break;
        case L'p': out += t.tm_hour < 12 ? L"AM" : L"PM"; break;
        case L'r': out += FormatTm(L"%I:%M:%S %p", t, tzOffsetMinutes, tzName); break;
        case L'R': out += FormatTm(L"%H:%M", t, tzOffsetMinutes, tzName); break;
        case L'S': out += Num(t.tm_sec, 2, alt); break;
        case L't': out += L'\t'; break;
        case L'T':
        case L'X': out += FormatTm(L"%H:%M:%S", t, tzOffsetMinutes, tzName); break;
        case L'u': out += Num(wday == 0 ? 7 : wday, 1, alt); break;
        // Weeks start on Sunday and days before the first Sunday are week 0. If 1 January is a
        // Thursday, (0 + 7 - 4) / 7 is 0; that Sunday, yday 3, gives 10 / 7 = 1.
        case L'U': out += Num((t.tm_yday + 7 - wday) / 7, 2, alt); break;
        case L'w': out += Num(wday, 1, alt); break;
        case L'W': out += Num((t.tm_yday + 7 - (wday + 6) % 7) / 7, 2, alt); break;
        case L'x':
            out += FormatTm(alt ? L"%A, %B %#d, %Y" : L"%m/%d/%y", t, tzOffsetMinutes, tzName);
            break;
        case L'y': out += Num((t.tm_year + 1900) % 100, 2, alt); break;
        case L'Y': out += Num(t.tm_year + 1900, 4, true); break;
        case L'z': {
            int off = tzOffsetMinutes;
            CString z;
            // The sign is printed apart from the magnitude, so -330 minutes gives -0530 with no
            // second minus.
            z.Format(L"%c%02d%02d", off < 0 ? L'-' : L'+', std::abs(off) / 60, std::abs(off) % 60);
            out += z;
            break;
        }
        case L'Z': out += tzName ? tzName : L""; break;
        case L'%': out += L'%'; break;
        case 0:
            // The format ended inside a code. What there was is copied, and p steps back so that
            // the loop's ++p lands on the terminator and not beyond it.
            out += CString(start, (int)(p - start));
            --p;
            break;
        default: out += CString(start, (int)(p - start + 1)); break;
        }
    }
    return out;
}

CString LoadFormat(UINT nID)
{
    CString format;
    format.LoadString(nID);
    return format;
}

CString FormatSpan(LPCWSTR pszFormat, LONGLONG days, LONG hours, LONG minutes, LONG seconds)
{
    CString out;
    for (LPCWSTR p = pszFormat; *p; ++p) {
        // A lone percent sign at the end is copied as text, so the ++p below cannot reach the
        // terminator. Unlike in FormatTm, pszFormat must not be null.
        if (*p != L'%' || p[1] == 0) {
            out += *p;
            continue;
        }
        ++p;
        switch (*p) {
        case L'D': out.AppendFormat(L"%I64d", days); break;
        case L'H': out.AppendFormat(L"%02ld", hours); break;
        case L'M': out.AppendFormat(L"%02ld", minutes); break;
        case L'S': out.AppendFormat(L"%02ld", seconds); break;
        case L'%': out += L'%'; break;
        default:
            out += L'%';
            out += *p;
            break;
        }
    }
    return out;
}

}  // namespace afx_time
