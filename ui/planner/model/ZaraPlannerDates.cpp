/*
 * Supplies the date arithmetic, day tests and locale-built texts that the planner shares. Locale
 * values come through ReadLocale, which asks the installed reader if there is one and Windows
 * otherwise, so the yes/no flags, separators and markers follow the same source.
 * FormatIntervalText builds on FormatTime, and the day tests build on DateOnly and IsSameDay. The
 * final formatting calls use the user's default locale directly, whatever reader is installed.
 */
#include "ZaraPlannerDates.h"

#include "CZaraAppointment.h"

#include <algorithm>
#include <cmath>

namespace zara {
namespace planner {

namespace {

LocaleInfoReader g_pfnLocaleReader = nullptr;

// A failed query answers an empty text, so the yes/no tests answer FALSE.
CString ReadLocale(LCTYPE type, int nBuffer)
{
    // One place is left out for the terminator, as in the Windows buffer: a size of 2 leaves one
    // character.
    if (g_pfnLocaleReader != nullptr)
        return g_pfnLocaleReader(type).Left(nBuffer - 1);
    CString text;
    const int n = ::GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text.GetBuffer(nBuffer), nBuffer);
    // The returned length includes the terminator, so "1" comes back as 2 and is cut to one
    // character.
    text.ReleaseBuffer(n > 0 ? n - 1 : 0);
    return text;
}

BOOL LocaleFlagIsOne(LCTYPE type)
{
    const CString value = ReadLocale(type, 2);
    return !value.IsEmpty() && value[0] == L'1';
}

}  // namespace

BOOL IsZeroDate(const COleDateTime& date)
{
    return date.m_dt == 0.0 && date.GetStatus() == COleDateTime::valid;
}

COleDateTime WholeSeconds(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return date;
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), date.GetHour(), date.GetMinute(),
                        date.GetSecond());
}

COleDateTime NoOccurrence()
{
    COleDateTime none;
    // A default COleDateTime is the valid zero date, so the status has to be set to tell the two
    // apart.
    none.SetStatus(COleDateTime::null);
    return none;
}

BOOL IsOccurrence(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid;
}

COleDateTime DateOnly(const COleDateTime& date)
{
    COleDateTime day;
    day.SetDate(date.GetYear(), date.GetMonth(), date.GetDay());
    return day;
}

COleDateTimeSpan CheckedSpan(double dDays)
{
    const double kMaxSpanDays = 3615897.0;
    COleDateTimeSpan span(dDays);
    if (dDays < -kMaxSpanDays || dDays > kMaxSpanDays)
        span.SetStatus(COleDateTimeSpan::invalid);
    return span;
}

void SetLocaleInfoReader(LocaleInfoReader pfnReader)
{
    g_pfnLocaleReader = pfnReader;
}

int GetTimeDeltaMinutes(int nCode)
{
    static const int kMinutes[] = {30, 20, 15, 10, 6, 5, 4, 3, 2, 1};
    // Codes count from 1: code 1 gives 30 minutes and code 10 gives 1.
    if (nCode >= 1 && nCode <= 10)
        return kMinutes[nCode - 1];
    return 60;
}

COleDateTime GetWeekStart(const COleDateTime& date, int nFirstDayOfWeek)
{
    // The remainder of a negative number is negative in C++, hence the added 7: Sunday (1) with a
    // week starting on Monday (2) gives -1, then 6 days back.
    const int nBack = ((date.GetDayOfWeek() - nFirstDayOfWeek) % 7 + 7) % 7;
    return date - COleDateTimeSpan(nBack, 0, 0, 0);
}

BOOL Is24HourTime() { return LocaleFlagIsOne(LOCALE_ITIME); }
BOOL IsDayMonthOrder() { return LocaleFlagIsOne(LOCALE_IDATE); }
BOOL IsDayLeadingZero() { return LocaleFlagIsOne(LOCALE_IDAYLZERO); }

CString GetTimeDesignator(BOOL bAM)
{
    return ReadLocale(bAM ? LOCALE_S1159 : LOCALE_S2359, 10);
}

CString GetTimeSeparator() { return ReadLocale(LOCALE_STIME, 10); }
CString GetDateSeparator() { return ReadLocale(LOCALE_SDATE, 10); }

int WholeDays(const COleDateTimeSpan& span)
{
    const double dHalfSecond = 0.5 / 86400.0;
    // The half second absorbs rounding noise: a span of 86399.9 seconds counts as one day rather
    // than none.
    return static_cast<int>(std::trunc(span.m_span + (span.m_span < 0 ? -dHalfSecond : dHalfSecond)));
}

double ViewHourInDay(double dHour)
{
    if (!(dHour >= 0.0))  // NaN too
        return 0.0;
    return dHour >= 24.0 ? 23.0 : dHour;
}

int WholeViewHour(double dHour)
{
    return std::min(23, static_cast<int>(ViewHourInDay(dHour)));
}

int RoundToInt(double x)
{
    // Both signs round halves upward: 2.5 has t = 2 and gives 3, while -2.5 has t = -3 and gives
    // -2.
    const double t = std::trunc(x - 0.5);
    return static_cast<int>(x - t >= 0.5 ? std::trunc(x + 0.5) : std::trunc(x - 0.5));
}

BOOL IsSameDay(const COleDateTime& a, const COleDateTime& b)
{
    if (a.GetYear() != b.GetYear())
        return FALSE;
    UDATE ua = {}, ub = {};
    // A failed conversion gives -1, which matches no real day of the year.
    const int nDayA = SUCCEEDED(::VarUdateFromDate(a.m_dt, 0, &ua)) ? ua.wDayOfYear : -1;
    const int nDayB = SUCCEEDED(::VarUdateFromDate(b.m_dt, 0, &ub)) ? ub.wDayOfYear : -1;
    return nDayA == nDayB;
}

BOOL AppointmentOnDate(const COleDateTime& start, const COleDateTime& finish,
                       BOOL bAllDay, const COleDateTime& day)
{
    const COleDateTime d = DateOnly(day);
    const COleDateTime s = DateOnly(start);
    if (bAllDay)
        return s <= d && d <= DateOnly(finish);
    // The second test lets an appointment of no length at midnight touch its own day, which the
    // first would miss because its finish is not after d.
    return (s <= d && d < finish) || (s == d && d == finish);
}

BOOL AppointmentOnDate(const CZaraAppointment& appointment, const COleDateTime& day)
{
    return AppointmentOnDate(appointment.GetStart(), appointment.GetFinish(), appointment.IsAllDay(), day);
}

BOOL IsLongAppointment(const CZaraAppointment* pApp)
{
    return pApp->IsAllDay() || pApp->IsLongerThanDay();
}

CString FormatTime(const COleDateTime& time, DWORD dwFlags, BOOL bLocaleFormat)
{
    SYSTEMTIME st = {};
    if (time.GetStatus() != COleDateTime::valid || !time.GetAsSystemTime(st))
        return CString();

    CString picture;
    if (!bLocaleFormat) {
        const BOOL b24 = (dwFlags & TIME_FORCE24HOURFORMAT) != 0 || Is24HourTime();
        picture = b24 ? L"H" : L"h";
        // Doubling the letter asks for a leading zero, as in HH or hh.
        if (LocaleFlagIsOne(LOCALE_ITLZERO))
            picture += picture;
        // The quotes make the separator literal text, so that letters in it are not read as format
        // codes.
        const CString separator = L"'" + GetTimeSeparator() + L"'";
        if ((dwFlags & TIME_NOMINUTESORSECONDS) == 0) {
            picture += separator + L"mm";
            if ((dwFlags & TIME_NOSECONDS) == 0)
                picture += separator + L"ss";
        }
        if (!b24) {
            const CString marker = GetTimeDesignator(st.wHour <= 11);
            if (!marker.IsEmpty()) {
                const CString position = ReadLocale(LOCALE_ITIMEMARKPOSN, 2);
                const CString quoted = L"'" + marker + L"'";
                // Position 0 puts the marker after the time and 1 before it; with any other answer
                // it is left out. A picture of h':'mm'AM' gives 9:30AM.
                if (position == L"0")
                    picture += quoted;
                else if (position == L"1")
                    picture = quoted + picture;
            }
        }
    }

    CString text;
    const int n = ::GetTimeFormatW(LOCALE_USER_DEFAULT, dwFlags, &st,
                                   bLocaleFormat ? nullptr : static_cast<LPCWSTR>(picture),
                                   text.GetBuffer(260), 260);
    text.ReleaseBuffer(n > 0 ? n - 1 : 0);
    return text;
}

CString FormatIntervalText(const COleDateTime& start, const COleDateTime& finish)
{
    CString picture;
    if (IsDayMonthOrder())
        picture = IsDayLeadingZero() ? L"dd MMM" : L"d MMM";
    else
        picture = IsDayLeadingZero() ? L"MMM dd" : L"MMM d";
    picture += L"   ";

    auto formatDate = [&picture](const COleDateTime& date) {
        SYSTEMTIME st = {};
        CString text;
        if (!date.GetAsSystemTime(st))
            return text;
        const int n = ::GetDateFormatW(LOCALE_USER_DEFAULT, 0, &st, picture, text.GetBuffer(100), 100);
        text.ReleaseBuffer(n > 0 ? n - 1 : 0);
        return text;
    };

    const CString startPart = formatDate(start) + FormatTime(start, TIME_NOSECONDS, FALSE);
    CString finishPart = FormatTime(finish, TIME_NOSECONDS, FALSE);
    // Whole days between, after rounding to the half second; the dates' own
    // subtraction, as the stored numbers of dates before 1900 run backwards
    // within a day.
    const double dSeconds = std::floor((finish - start).m_span * 86400.0 * 2.0 + 0.5) / 2.0;
    // An interval from 23:00 to 01:00 has no whole day in it, so its finish shows the time alone.
    if (static_cast<long long>(std::trunc(dSeconds / 86400.0)) != 0)
        finishPart = formatDate(finish) + finishPart;
    return startPart + L" - " + finishPart;
}

void AppendFollowingDays(CArray<double, double&>& days, const COleDateTime& start, const COleDateTime& finish,
                         const COleDateTime& first, const COleDateTime& last)
{
    if (IsSameDay(start, finish))
        return;
    COleDateTime end = finish;
    // Stepping back a day keeps a finish at midnight from adding the day it only touches.
    if (end.GetHour() == 0 && end.GetMinute() == 0)
        end -= COleDateTimeSpan(1, 0, 0, 0);
    const COleDateTime day = DateOnly(start);
    // Only the given days: an interval may run for decades.
    const int nFrom = std::max(1, WholeDays(DateOnly(first) - day));
    const int nTo = std::min(WholeDays(DateOnly(end) - day), WholeDays(DateOnly(last) - day));
    // Day 0 is the start's own, so counting begins at 1 or later. From 10 March 22:00 to 13 March
    // 00:00 the end becomes 12 March, and days 1 and 2 add 11 and 12 March if both lie within
    // first and last.
    for (int n = nFrom; n <= nTo; n++) {
        // The array takes its argument as double&, so the value needs a variable of its own.
        double dbl = day + COleDateTimeSpan(n, 0, 0, 0);
        days.Add(dbl);
    }
}

}  // namespace planner
}  // namespace zara
