/*
 * Checks the planner's date arithmetic and its locale-dependent time texts by calling the free
 * functions of zara::planner directly, with no window. Most tests run a table of inputs and
 * expected results through one function. The tests on PlannerLocaleTest first fill the fake locale
 * and then change single entries between expectations, so their statements depend on order: each
 * expectation sees the entries left by the lines above it.
 */
#include "ZaraPlannerDates.h"

#include "PlannerTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace planner_dates_test_unit {

using namespace zara::planner;

namespace {

// The time parts default to zero, so Date(2024, 3, 1) is midnight at the start of 1 March. The
// tables rely on this for finishes at midnight.
COleDateTime Date(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    return COleDateTime(y, m, d, h, mi, s);
}

// The locale scope is a member, so it lives exactly as long as one test: googletest builds a new
// fixture object for each. Tests call Use24Hour first and then overwrite single entries through
// FakeLocale().
class PlannerLocaleTest : public ::testing::Test {
protected:
    void Use24Hour(bool bLeadingZero) { m_locale.Use24Hour(bLeadingZero); }

    FakeLocaleScope m_locale;
};

}  // namespace

TEST(PlannerDates, TimeScaleCodesMapToMinutesPerRow)
{
    // Codes 1 to 10 pick ever finer rows, for example code 5 gives 6 minutes, or ten rows an hour.
    // Codes outside that range, here 0, 11 and -1, fall back to one row an hour.
    const struct { int code, minutes; } cases[] = {
        {1, 30}, {2, 20}, {3, 15}, {4, 10}, {5, 6}, {6, 5}, {7, 4}, {8, 3}, {9, 2}, {10, 1},
        {0, 60}, {11, 60}, {-1, 60}};
    for (const auto& c : cases)
        EXPECT_EQ(c.minutes, GetTimeDeltaMinutes(c.code)) << "code " << c.code;
}

TEST(PlannerDates, WeekStartMovesBackKeepingTheTime)
{
    // The first day counts from 1 for Sunday. From Sunday 10 March, a Monday start (2) goes back
    // six days to 4 March, a Sunday start (1) stays put, and a Saturday start (7) goes back one
    // day. The result is never later than the date given.
    const struct { COleDateTime date; int first; COleDateTime start; } cases[] = {
        // Sunday 10 March 2024.
        {Date(2024, 3, 10, 10), 2, Date(2024, 3, 4, 10)},
        {Date(2024, 3, 10, 10), 1, Date(2024, 3, 10, 10)},
        {Date(2024, 3, 10, 10), 7, Date(2024, 3, 9, 10)},
        // Across a year end and a leap day.
        {Date(2025, 1, 1, 8, 30), 2, Date(2024, 12, 30, 8, 30)},
        {Date(2024, 3, 1), 2, Date(2024, 2, 26)},
        {Date(2024, 3, 2), 1, Date(2024, 2, 25)},
    };
    for (const auto& c : cases) {
        const COleDateTime start = GetWeekStart(c.date, c.first);
        // Comparing text down to the minute keeps tiny rounding differences in the underlying
        // doubles from failing the test.
        EXPECT_EQ(c.start.Format(L"%Y-%m-%d %H:%M"), start.Format(L"%Y-%m-%d %H:%M"))
            << c.date.Format(L"%Y-%m-%d").GetString() << " first " << c.first;
    }
}

TEST(PlannerDates, RoundsHalvesTowardPositiveInfinity)
{
    // The results match floor(x + 0.5): -2.5 becomes floor(-2.0) = -2, while -2.6 becomes
    // floor(-2.1) = -3. Rounding halves away from zero would give -3 for -2.5 instead.
    const struct { double x; int n; } cases[] = {
        {2.5, 3}, {-2.5, -2}, {0.49, 0}, {-2.6, -3}, {-0.5, 0}, {0.5, 1}, {1.4999, 1}, {-1.5, -1}, {7.0, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(c.n, RoundToInt(c.x)) << c.x;
}

TEST(PlannerDates, SameDayComparesCalendarDays)
{
    // The distance in time does not matter: one minute across midnight separates two days, while
    // the next pair lies almost 24 hours apart within one day.
    EXPECT_FALSE(IsSameDay(Date(2024, 3, 10, 23, 59), Date(2024, 3, 11)));
    EXPECT_TRUE(IsSameDay(Date(2024, 3, 10, 0, 0), Date(2024, 3, 10, 23, 59, 59)));
    // Same day of the year, different years.
    EXPECT_FALSE(IsSameDay(Date(2023, 3, 10), Date(2024, 3, 10)));
    EXPECT_TRUE(IsSameDay(Date(2024, 12, 31, 1), Date(2024, 12, 31, 22)));
}

TEST(PlannerDates, AppointmentTouchesDays)
{
    // A timed finish is exclusive and an all-day finish is inclusive, which is why 1 March is off
    // in the third row but on in the fifth. The time of the day asked about is ignored. A
    // zero-length appointment needs its own rows, because a purely exclusive finish would leave it
    // on no day.
    const struct { COleDateTime start, finish; BOOL allDay; COleDateTime day; BOOL on; } cases[] = {
        // Timed, ending at midnight: days 1 and 2, not day 3.
        {Date(2024, 2, 28, 10), Date(2024, 3, 1), FALSE, Date(2024, 2, 28, 15), TRUE},
        {Date(2024, 2, 28, 10), Date(2024, 3, 1), FALSE, Date(2024, 2, 29), TRUE},
        {Date(2024, 2, 28, 10), Date(2024, 3, 1), FALSE, Date(2024, 3, 1), FALSE},
        {Date(2024, 2, 28, 10), Date(2024, 3, 1), FALSE, Date(2024, 2, 27, 23), FALSE},
        // All-day through day 3 touches day 3.
        {Date(2024, 2, 28), Date(2024, 3, 1), TRUE, Date(2024, 3, 1, 12), TRUE},
        {Date(2024, 2, 28), Date(2024, 3, 1), TRUE, Date(2024, 3, 2), FALSE},
        // Zero length at midnight touches its own day only.
        {Date(2024, 3, 5), Date(2024, 3, 5), FALSE, Date(2024, 3, 5, 9), TRUE},
        {Date(2024, 3, 5), Date(2024, 3, 5), FALSE, Date(2024, 3, 4), FALSE},
        // Timed within one day.
        {Date(2024, 3, 5, 9), Date(2024, 3, 5, 10), FALSE, Date(2024, 3, 5), TRUE},
    };
    int i = 0;
    for (const auto& c : cases)
        EXPECT_EQ(c.on, AppointmentOnDate(c.start, c.finish, c.allDay, c.day)) << "case " << i++;
}

// The days a timed interval runs into past its start's day, within the
// days a calendar shows (26 February to 7 April 2024 here): an interval
// that runs for decades gives those days and no others.
TEST(PlannerDates, FollowingDaysStayWithinTheShownDays)
{
    const COleDateTime first = Date(2024, 2, 26);
    // The last shown day counts up to its final second, so the range covers 4 days of February, 31
    // of March and 7 of April, 42 in all.
    const COleDateTime last = Date(2024, 4, 7, 23, 59, 59);
    std::vector<COleDateTime> shown;
    for (int n = 0; n < 42; n++)
        shown.push_back(first + COleDateTimeSpan(n, 0, 0, 0));
    // The day of the start is not among the results, and a finish at midnight does not reach its
    // day: 11 March 22:00 to 13 March 00:00 gives 12 March alone. An interval that begins before
    // the first shown day is cut there, so 20 February yields 26 February first.
    const struct {
        const char* name;
        COleDateTime start, finish;
        std::vector<COleDateTime> days;
    } cases[] = {
        {"within a day", Date(2024, 3, 11, 9), Date(2024, 3, 11, 10), {}},
        {"to midnight", Date(2024, 3, 11, 22), Date(2024, 3, 13), {Date(2024, 3, 12)}},
        {"from before the first", Date(2024, 2, 20, 10), Date(2024, 2, 28, 9),
         {Date(2024, 2, 26), Date(2024, 2, 27), Date(2024, 2, 28)}},
        {"past the last", Date(2024, 4, 5, 10), Date(2024, 4, 10, 10), {Date(2024, 4, 6), Date(2024, 4, 7)}},
        {"for decades", Date(1990, 1, 2, 10), Date(2090, 1, 2), shown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CArray<double, double&> days;
        AppendFollowingDays(days, c.start, c.finish, first, last);
        std::vector<COleDateTime> got;
        // The copy stops at 100 entries so that a runaway result fails quickly. The full size is
        // still compared below.
        for (INT_PTR i = 0; i < days.GetSize() && i < 100; i++)
            got.push_back(COleDateTime(days[i]));
        EXPECT_EQ(c.days.size(), static_cast<size_t>(days.GetSize()));
        EXPECT_EQ(c.days, got);
    }
}

TEST_F(PlannerLocaleTest, LocaleFlagsAndTexts)
{
    Use24Hour(true);
    FakeLocale()[LOCALE_SDATE] = L".";
    EXPECT_TRUE(Is24HourTime());
    EXPECT_TRUE(IsDayMonthOrder());
    EXPECT_TRUE(IsDayLeadingZero());
    EXPECT_EQ(CString(L":"), GetTimeSeparator());
    EXPECT_EQ(CString(L"."), GetDateSeparator());
    EXPECT_EQ(CString(L"AM"), GetTimeDesignator(TRUE));
    EXPECT_EQ(CString(L"PM"), GetTimeDesignator(FALSE));
    // A failed query reads as "no".
    FakeLocale().erase(LOCALE_ITIME);
    EXPECT_FALSE(Is24HourTime());
    FakeLocale()[LOCALE_IDATE] = L"0";
    EXPECT_FALSE(IsDayMonthOrder());
}

TEST_F(PlannerLocaleTest, FormatsTimeFromTheLocaleParts)
{
    // Here false means a 24-hour clock without a leading zero on the hour, so 9:05 stays one digit
    // wide. Minutes and seconds keep two digits either way.
    Use24Hour(false);
    EXPECT_EQ(CString(L"13:05"), FormatTime(Date(2024, 3, 10, 13, 5), TIME_NOSECONDS, FALSE));
    EXPECT_EQ(CString(L"9:05"), FormatTime(Date(2024, 3, 10, 9, 5), TIME_NOSECONDS, FALSE));
    EXPECT_EQ(CString(L"9:05:07"), FormatTime(Date(2024, 3, 10, 9, 5, 7), 0, FALSE));
    EXPECT_EQ(CString(L"9"), FormatTime(Date(2024, 3, 10, 9, 5), TIME_NOMINUTESORSECONDS, FALSE));

    Use24Hour(true);
    EXPECT_EQ(CString(L"09:05"), FormatTime(Date(2024, 3, 10, 9, 5), TIME_NOSECONDS, FALSE));

    // 12-hour, no leading zero, marker after the time, no space before it.
    FakeLocale()[LOCALE_ITIME] = L"0";
    FakeLocale()[LOCALE_ITLZERO] = L"0";
    EXPECT_EQ(CString(L"1:05PM"), FormatTime(Date(2024, 3, 10, 13, 5), TIME_NOSECONDS, FALSE));
    EXPECT_EQ(CString(L"11:59AM"), FormatTime(Date(2024, 3, 10, 11, 59), TIME_NOSECONDS, FALSE));
    // Noon must read 12 with the PM marker; taking the hour modulo 12 alone would print 0.
    EXPECT_EQ(CString(L"12:00PM"), FormatTime(Date(2024, 3, 10, 12, 0), TIME_NOSECONDS, FALSE));
    // Forced 24-hour form drops the marker.
    EXPECT_EQ(CString(L"13:05"),
              FormatTime(Date(2024, 3, 10, 13, 5), TIME_NOSECONDS | TIME_FORCE24HOURFORMAT, FALSE));
    // Marker in front, or left out for an unknown position.
    FakeLocale()[LOCALE_ITIMEMARKPOSN] = L"1";
    EXPECT_EQ(CString(L"PM1:05"), FormatTime(Date(2024, 3, 10, 13, 5), TIME_NOSECONDS, FALSE));
    FakeLocale()[LOCALE_ITIMEMARKPOSN] = L"2";
    EXPECT_EQ(CString(L"1:05"), FormatTime(Date(2024, 3, 10, 13, 5), TIME_NOSECONDS, FALSE));
    // A separator that is a picture letter stays literal.
    FakeLocale()[LOCALE_STIME] = L"h";
    FakeLocale()[LOCALE_ITIMEMARKPOSN] = L"0";
    EXPECT_EQ(CString(L"1h05PM"), FormatTime(Date(2024, 3, 10, 13, 5), TIME_NOSECONDS, FALSE));

    // An invalid date gives an empty text, whatever the locale says.
    COleDateTime bad;
    bad.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(CString(), FormatTime(bad, TIME_NOSECONDS, FALSE));
}

TEST_F(PlannerLocaleTest, IntervalTextShowsTheFinishDateOnlyAcrossWholeDays)
{
    Use24Hour(true);
    // The finish date appears once the interval lasts a full day, not when it merely crosses
    // midnight: 22:00 to 23:00 the next day is 25 hours and shows it, 22:00 to 21:00 is 23 hours
    // and does not. The 1899 rows have negative day values whose fraction still counts forward,
    // -2.9167 for 28 December 22:00 and -1.875 for 29 December 21:00. Subtracting those directly
    // gives 1.04 days instead of 0.96, which would wrongly show the date.
    const struct { COleDateTime start, finish; const wchar_t* text; } cases[] = {
        {Date(2024, 3, 10, 9, 30), Date(2024, 3, 10, 10, 30), L"10 Mar   09:30 - 10:30"},
        {Date(2024, 3, 10, 22), Date(2024, 3, 11, 23), L"10 Mar   22:00 - 11 Mar   23:00"},
        {Date(2024, 3, 10, 22), Date(2024, 3, 11, 21), L"10 Mar   22:00 - 21:00"},
        {Date(2024, 2, 28, 8), Date(2024, 3, 1, 8), L"28 Feb   08:00 - 01 Mar   08:00"},
        // Before 1900 the same rules hold.
        {Date(1899, 12, 28, 22), Date(1899, 12, 29, 21), L"28 Dec   22:00 - 21:00"},
        {Date(1899, 12, 28, 22), Date(1899, 12, 29, 23), L"28 Dec   22:00 - 29 Dec   23:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.text), FormatIntervalText(c.start, c.finish));

    // Month first without leading zeros.
    FakeLocale()[LOCALE_IDATE] = L"0";
    // Without the leading zero the day prints as "1"; the hours keep theirs, because that is a
    // separate locale entry.
    FakeLocale()[LOCALE_IDAYLZERO] = L"0";
    EXPECT_EQ(CString(L"Mar 1   08:00 - 09:00"), FormatIntervalText(Date(2024, 3, 1, 8), Date(2024, 3, 1, 9)));
}

}  // namespace planner_dates_test_unit
