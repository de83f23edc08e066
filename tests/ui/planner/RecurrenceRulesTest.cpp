/*
 * Checks the recurrence rules by setting up a series, stepping through it and comparing the dates
 * with expected text or with a second way of reaching them. The early tests pass a rule to Series,
 * which adjusts the start and then follows GetOccurrenceAfter. The parameterized tests further
 * down build a rule from a factory, walk it with GetFirstOccurrence and GetNextOccurrence, and
 * hold GetOccurrenceFrom to that walk, both in its answers and in the number of steps it takes.
 * Between them lie tests for day masks, pattern days, copying, archiving and registering. A rule's
 * settings go in before AdjustStart, because the adjusted start depends on them.
 */
#include "CZaraAppointmentProperty.h"
#include "CZaraRecurrenceRuleDaily.h"
#include "CZaraRecurrenceRuleMonthly.h"
#include "CZaraRecurrenceRuleRegistrator.h"
#include "CZaraRecurrenceRuleWeekly.h"
#include "CZaraRecurrenceRuleYearly.h"
#include "PlannerTestSupport.h"
#include "ZaraPlannerDates.h"
#include "ZaraRecurrenceDays.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace recurrence_rules_test_unit {

namespace {

// Gives "none" for whatever IsOccurrence rejects, without saying which status the date has. A test
// that must tell a null date from an invalid one uses Moment instead.
std::string Text(const COleDateTime& date)
{
    if (!zara::planner::IsOccurrence(date))
        return "none";
    return std::string(CStringA(date.Format(L"%Y-%m-%d")));
}

// The adjusted start and the steps after it, until the series ends or
// `max` dates are listed.
std::string Series(CZaraRecurrenceBaseRule& rule, int max = 6)
{
    // This changes the caller's rule: its start moves to the first date that fits the pattern. A
    // rule passed in twice therefore needs SetStartDate again if the second series is to begin
    // elsewhere.
    rule.AdjustStart();
    std::string text;
    COleDateTime date = rule.GetStartDate();
    // When the loop stops at `max`, `date` already holds the step after the last one listed. "
    // end" thus also appears when a series has exactly `max` dates, and its absence proves that at
    // least one more follows.
    for (int i = 0; i < max && zara::planner::IsOccurrence(date); ++i) {
        text += (text.empty() ? "" : " ") + Text(date);
        date = rule.GetOccurrenceAfter(date);
    }
    if (!zara::planner::IsOccurrence(date))
        text += " end";
    return text;
}

COleDateTime Day(int y, int m, int d)
{
    return COleDateTime(y, m, d, 0, 0, 0);
}

// Returns the concrete rule type so that the caller can go on to the setters of that kind. The
// start is left unadjusted, since the pattern is not set yet; Series adjusts it later.
template <class Rule>
std::unique_ptr<Rule> Starting(const COleDateTime& start)
{
    auto rule = std::make_unique<Rule>();
    rule->SetStartDate(start);
    return rule;
}

}  // namespace

TEST(RecurrenceRule, StartDateKeepsTheDayOnly)
{
    CZaraRecurrenceRuleDaily rule;
    rule.SetStartDate(COleDateTime(2024, 3, 10, 15, 45, 0));
    // The 15:45 is dropped and midnight of the same day remains. An invalid date, by contrast, is
    // stored with its status kept, so the caller can see it in GetStatus.
    EXPECT_EQ(Day(2024, 3, 10), rule.GetStartDate());
    COleDateTime bad;
    bad.SetStatus(COleDateTime::invalid);
    rule.SetStartDate(bad);
    EXPECT_EQ(COleDateTime::invalid, rule.GetStartDate().GetStatus());
}

TEST(RecurrenceRule, DailySeries)
{
    // Every weekday from a Saturday: starts Monday; Friday steps to Monday.
    auto weekdays = Starting<CZaraRecurrenceRuleDaily>(Day(2024, 3, 9));
    weekdays->SetDailyType(CZaraRecurrenceRuleDaily::DAILY_EVERY_WEEKDAY);
    EXPECT_EQ("2024-03-11 2024-03-12 2024-03-13 2024-03-14 2024-03-15 2024-03-18", Series(*weekdays));

    // Every weekday, count 6 from a Wednesday: Wed..Fri, Mon..Wed, end.
    auto counted = Starting<CZaraRecurrenceRuleDaily>(Day(2024, 2, 28));
    counted->SetDailyType(CZaraRecurrenceRuleDaily::DAILY_EVERY_WEEKDAY);
    counted->SetLimitType(CZaraRecurrenceBaseRule::LIMIT_COUNT);
    counted->SetLimitCount(6);
    EXPECT_EQ("2024-02-28 2024-02-29 2024-03-01 2024-03-04 2024-03-05 2024-03-06 end", Series(*counted, 10));

    // Every 3 days, count 4, across February of a leap year.
    auto every3 = Starting<CZaraRecurrenceRuleDaily>(Day(2024, 2, 25));
    // Four occurrences three days apart span 3 * 3 = 9 days: offsets 0, 3, 6 and 9 from 25
    // February, with the 29th counted on the way to 2 March.
    every3->SetDayInterval(3);
    every3->SetLimitType(CZaraRecurrenceBaseRule::LIMIT_COUNT);
    every3->SetLimitCount(4);
    EXPECT_EQ("2024-02-25 2024-02-28 2024-03-02 2024-03-05 end", Series(*every3, 10));

    // A date limit on an occurrence keeps it.
    auto limited = Starting<CZaraRecurrenceRuleDaily>(Day(2023, 12, 30));
    limited->SetLimitType(CZaraRecurrenceBaseRule::LIMIT_DATE);
    limited->SetLimitDate(Day(2024, 1, 1));
    EXPECT_EQ("2023-12-30 2023-12-31 2024-01-01 end", Series(*limited, 10));
}

TEST(RecurrenceRule, WeeklySeries)
{
    const int kMonday = 0x01, kTuesday = 0x02, kWednesday = 0x04, kThursday = 0x08;
    // Tuesday and Thursday every 2 weeks, from Wednesday 6 March 2024.
    auto biweekly = Starting<CZaraRecurrenceRuleWeekly>(Day(2024, 3, 6));
    // The Thursday of the starting week, 7 March, is passed over: an adjusted start is the first
    // day of the mask, here Tuesday the 12th. After Thursday the 14th the series skips a week and
    // goes on 12 days later, on Tuesday the 26th.
    biweekly->SetWeekInterval(2);
    biweekly->SetWeekDays(kTuesday | kThursday);
    EXPECT_EQ("2024-03-12 2024-03-14 2024-03-26 2024-03-28 2024-04-09 2024-04-11", Series(*biweekly));

    // Started on the Thursday of the mask: still moves to the Tuesday.
    auto fromThursday = Starting<CZaraRecurrenceRuleWeekly>(Day(2024, 3, 7));
    fromThursday->SetWeekDays(kTuesday | kThursday);
    EXPECT_EQ("2024-03-12 2024-03-14 2024-03-19", Series(*fromThursday, 3));

    // Monday and Wednesday, count 3: offsets 0, 2 and 7.
    auto counted = Starting<CZaraRecurrenceRuleWeekly>(Day(2024, 3, 4));
    counted->SetWeekDays(kMonday | kWednesday);
    counted->SetLimitType(CZaraRecurrenceBaseRule::LIMIT_COUNT);
    // The count is of occurrences, not of weeks: two days a week use up three of them in the
    // middle of the second week.
    counted->SetLimitCount(3);
    EXPECT_EQ("2024-03-04 2024-03-06 2024-03-11 end", Series(*counted, 10));

    // Sunday only, across the year end.
    auto sundays = Starting<CZaraRecurrenceRuleWeekly>(Day(2024, 12, 25));
    sundays->SetWeekDays(0x40);
    EXPECT_EQ("2024-12-29 2025-01-05 2025-01-12", Series(*sundays, 3));
}

// A count whose weeks times seven passes 2^32 still runs its full length:
// the series goes on well past the few days a wrapped limit would leave.
TEST(RecurrenceRule, AHugeWeeklyCountDoesNotEndTheSeriesEarly)
{
    const int kMonday = 0x01, kWednesday = 0x04;
    // Each row is chosen so that its days just pass 2^32. 613566757 weeks are 4294967299 days,
    // which is 2^32 + 3; the second row has twice the count over two days a week and so the same
    // number of weeks; the third gives 306783379 * 14 = 2^32 + 10. Kept in 32 bits, the limits
    // would be 3, 3 and 10 days after the start.
    const struct {
        int nCount;
        int nMask;
        int nWeeks;
        const char* series;
    } cases[] = {
        {613566757, kMonday, 1, "2024-03-04 2024-03-11 2024-03-18 2024-03-25"},
        {1227133514, kMonday | kWednesday, 1, "2024-03-04 2024-03-06 2024-03-11 2024-03-13"},
        {306783379, kMonday, 2, "2024-03-04 2024-03-18 2024-04-01 2024-04-15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nCount);
        auto rule = Starting<CZaraRecurrenceRuleWeekly>(Day(2024, 3, 4));
        rule->SetWeekDays(c.nMask);
        rule->SetWeekInterval(c.nWeeks);
        rule->SetLimitType(CZaraRecurrenceBaseRule::LIMIT_COUNT);
        rule->SetLimitCount(c.nCount);
        EXPECT_EQ(c.series, Series(*rule, 4));
    }
}

// However many weeks apart, an occurrence past the last year there is
// ends the series.
TEST(RecurrenceRule, AWeeklySeriesEndsPastTheLastYear)
{
    // 400000 weeks are 2800000 days, so one step fits and a second does not. 416116 weeks are
    // 2912812 days, two more than the 2912810 left between the start and 31 December 9999; 416115
    // would still fit. The last two rows also pass the range of a 32-bit int once multiplied by
    // seven.
    const struct {
        int nWeeks;
        const char* series;
    } cases[] = {
        {400000, "2024-12-29 9691-02-18 end"},  // the next would pass the year 9999
        {416116, "2024-12-29 end"},
        {400000000, "2024-12-29 end"},
        {INT_MAX, "2024-12-29 end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nWeeks);
        auto sundays = Starting<CZaraRecurrenceRuleWeekly>(Day(2024, 12, 29));
        sundays->SetWeekDays(0x40);
        sundays->SetWeekInterval(c.nWeeks);
        EXPECT_EQ(c.series, Series(*sundays, 2));
    }
}

TEST(RecurrenceRule, WeekDayMaskKeepsAtLeastOneDay)
{
    CZaraRecurrenceRuleWeekly rule;
    // Bit 0x80 stays in the stored mask but stands for no weekday: the day count is 2, not 3, and
    // the last day is 0x10.
    rule.SetWeekDays(0x02 | 0x10 | 0x80);
    EXPECT_EQ(0x92, rule.GetWeekDays());
    EXPECT_EQ(0x02, rule.GetFirstDay());
    EXPECT_EQ(0x10, rule.GetLastDay());
    EXPECT_EQ(2, rule.GetDayCount());
    // Neither 0 nor 0x100 names a day in the low eight bits, so both calls leave the former mask
    // as it was. A weekly rule without any day would have nothing to step to.
    rule.SetWeekDays(0);
    rule.SetWeekDays(0x100);
    EXPECT_EQ(0x92, rule.GetWeekDays());

    // Mask bits run from Monday at 0x01 to Sunday at 0x40, while day numbers follow COleDateTime,
    // where Sunday is 1 and Saturday 7. A mask with two bits, or with 0x80, has no single day and
    // gives 0.
    const struct { int bit, day; } bits[] = {{0x01, 2}, {0x20, 7}, {0x40, 1}, {0x80, 0}, {0x03, 0}};
    for (const auto& c : bits)
        EXPECT_EQ(c.day, CZaraRecurrenceRuleWeekly::DayOfWeekFromBit(c.bit)) << c.bit;
    // In the other direction, numbers outside 1 to 7 fall back to Monday's bit instead of giving
    // an empty mask.
    const struct { int day, bit; } days[] = {{1, 0x40}, {2, 0x01}, {3, 0x02}, {7, 0x20}, {0, 0x01}, {8, 0x01}};
    for (const auto& c : days)
        EXPECT_EQ(c.bit, CZaraRecurrenceRuleWeekly::BitFromDayOfWeek(c.day)) << c.day;
}

TEST(RecurrenceRule, PatternDayInMonth)
{
    using zara::planner::GetPatternDay;
    enum { kDay = 0, kWeekday = 1, kWeekend = 2, kMonday = 3, kSunday = 9 };
    // `week` counts from 0, and 4 means the last one in the month, not the fifth. In the fourth
    // weekday of May 2024, the 1st is a Wednesday, so the weekdays run 1, 2, 3 and then 6. The
    // first row returns 32 for the last day of February: the function leaves the cut to the
    // month's length to its caller, as the last-day series in MonthlySeries shows with 28
    // February.
    const struct { int week, kind, month, year, day; const char* what; } cases[] = {
        {4, kDay, 2, 2024, 32, "last day, clamped by the caller"},
        {1, kDay, 2, 2024, 2, "second day"},
        {0, kWeekday, 6, 2024, 3, "begins on Saturday"},
        {0, kWeekday, 9, 2024, 2, "begins on Sunday"},
        {3, kWeekday, 5, 2024, 6, "fourth weekday, begins on Wednesday"},
        {4, kWeekday, 3, 2024, 29, "last weekday, ends on Sunday"},
        {4, kWeekday, 2, 2024, 29, "last weekday, ends on Thursday"},
        {0, kWeekend, 9, 2024, 1, "first weekend day, begins on Sunday"},
        {1, kWeekend, 9, 2024, 7, "second weekend day, begins on Sunday"},
        {2, kWeekend, 9, 2024, 8, "third weekend day, begins on Sunday"},
        {3, kWeekend, 9, 2024, 14, "fourth weekend day, begins on Sunday"},
        {1, kWeekend, 6, 2024, 2, "second weekend day, begins on Saturday"},
        {4, kWeekend, 2, 2024, 25, "last weekend day, ends on Thursday"},
        {0, kMonday, 5, 2024, 6, "first Monday, begins on Wednesday"},
        {4, kMonday, 3, 2024, 25, "last Monday, ends on Sunday"},
        {4, kSunday, 3, 2024, 31, "last Sunday, ends on Sunday"},
        {0, kSunday, 9, 2024, 1, "first Sunday, begins on Sunday"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.day, GetPatternDay(1, 0, c.week, c.kind, c.month, c.year)) << c.what;
    // With 0 as its first argument the function returns the plain day it was given, 17, and
    // ignores the week and the kind.
    EXPECT_EQ(17, GetPatternDay(0, 17, 4, kWeekday, 2, 2024));
}

TEST(RecurrenceRule, MonthlySeries)
{
    auto day31 = Starting<CZaraRecurrenceRuleMonthly>(Day(2024, 1, 10));
    // Day 31 is cut to the length of each month but stays 31 in the rule. The step after 29
    // February is therefore 31 March and not 29 March; stepping from the day of the previous
    // occurrence would let the series drift.
    day31->SetDay(31);
    EXPECT_EQ("2024-01-31 2024-02-29 2024-03-31 2024-04-30", Series(*day31, 4));
    // The first Series call has moved the start, so it is set anew here. The second run begins in
    // a common year and shows February cut to 28.
    day31->SetStartDate(Day(2023, 1, 31));
    EXPECT_EQ("2023-01-31 2023-02-28 2023-03-31", Series(*day31, 3));

    auto day5 = Starting<CZaraRecurrenceRuleMonthly>(Day(2024, 12, 10));
    // The 5th has already passed on 10 December, so the start moves to the next month, across the
    // year end, and never backwards.
    day5->SetDay(5);
    EXPECT_EQ("2025-01-05 2025-02-05", Series(*day5, 2));

    auto counted = Starting<CZaraRecurrenceRuleMonthly>(Day(2024, 1, 15));
    counted->SetDay(15);
    // For a monthly rule on a fixed day this interval counts months: 15 January, 15 March, 15 May.
    counted->SetDayInterval(2);
    counted->SetLimitType(CZaraRecurrenceBaseRule::LIMIT_COUNT);
    counted->SetLimitCount(3);
    EXPECT_EQ("2024-01-15 2024-03-15 2024-05-15 end", Series(*counted, 10));

    // Last day of the month every month, across the year end; a count ends
    // this pattern too.
    auto last = Starting<CZaraRecurrenceRuleMonthly>(Day(2024, 11, 3));
    // Pattern type 1 switches from the fixed day to week index and day kind. The kind is left at
    // its default, which acts as a plain day, so index 4 means the last day of the month.
    last->SetPatternType(1);
    last->SetWeekIndex(4);
    last->SetLimitType(CZaraRecurrenceBaseRule::LIMIT_COUNT);
    last->SetLimitCount(4);
    EXPECT_EQ("2024-11-30 2024-12-31 2025-01-31 2025-02-28 end", Series(*last, 10));
}

TEST(RecurrenceRule, YearlySeries)
{
    auto leap = Starting<CZaraRecurrenceRuleYearly>(Day(2023, 1, 1));
    leap->SetDayMonth(2);
    // As with day 31 of a month, 29 February is cut to the 28th in common years and comes back in
    // 2024, because the rule keeps the day it was given.
    leap->SetDay(29);
    EXPECT_EQ("2023-02-28 2024-02-29 2025-02-28", Series(*leap, 3));

    auto counted = Starting<CZaraRecurrenceRuleYearly>(Day(2020, 6, 1));
    counted->SetDayMonth(6);
    counted->SetLimitType(CZaraRecurrenceBaseRule::LIMIT_COUNT);
    counted->SetLimitCount(2);
    EXPECT_EQ("2020-06-01 2021-06-01 end", Series(*counted, 10));

    // Second Tuesday of March, started after it: next year.
    auto secondTuesday = Starting<CZaraRecurrenceRuleYearly>(Day(2024, 3, 20));
    secondTuesday->SetPatternType(1);
    secondTuesday->SetKindMonth(3);
    // Index 1 is the second week and kind 4 is Tuesday. In 2024 that is 12 March, before the start
    // on the 20th, so the first occurrence is 11 March 2025. The limit date equals the occurrence
    // in 2026, and that one still belongs to the series.
    secondTuesday->SetWeekIndex(1);
    secondTuesday->SetDayKind(4);
    secondTuesday->SetLimitType(CZaraRecurrenceBaseRule::LIMIT_DATE);
    secondTuesday->SetLimitDate(Day(2026, 3, 10));
    EXPECT_EQ("2025-03-11 2026-03-10 end", Series(*secondTuesday, 10));
}

TEST(RecurrenceRule, OccurrenceFromFindsTheFirstOnOrAfter)
{
    auto rule = Starting<CZaraRecurrenceRuleDaily>(Day(2024, 3, 1));
    rule->SetDayInterval(3);
    rule->SetLimitType(CZaraRecurrenceBaseRule::LIMIT_COUNT);
    // The series is 1, 4, 7 and 10 March. A query on the 5th goes on to the 7th, and one on the
    // 11th finds nothing left.
    rule->SetLimitCount(4);
    // A date before the start gives no occurrence, although the series has one after it. FirstFrom
    // below keeps the same rule, and the query after 1 February shows that GetOccurrenceAfter does
    // too.
    EXPECT_EQ("none", Text(rule->GetOccurrenceFrom(Day(2024, 2, 29))));
    EXPECT_EQ("2024-03-01", Text(rule->GetOccurrenceFrom(Day(2024, 3, 1))));
    EXPECT_EQ("2024-03-07", Text(rule->GetOccurrenceFrom(Day(2024, 3, 5))));
    EXPECT_EQ("2024-03-10", Text(rule->GetOccurrenceFrom(Day(2024, 3, 10))));
    EXPECT_EQ("none", Text(rule->GetOccurrenceFrom(Day(2024, 3, 11))));
    EXPECT_EQ("none", Text(rule->GetOccurrenceAfter(Day(2024, 2, 1))));
    EXPECT_EQ("none", Text(rule->GetReservedDate(Day(2024, 3, 1))));
}

TEST(RecurrenceRule, CopyAndEquality)
{
    CZaraRecurrenceRuleMonthly rule;
    rule.SetStartDate(Day(2024, 1, 15));
    rule.SetTimeStart(COleDateTimeSpan(0, 9, 30, 0));
    rule.SetTimeFinish(COleDateTimeSpan(1, 1, 0, 0));
    rule.SetPatternType(1);
    rule.SetWeekIndex(2);
    rule.SetDayKind(7);
    rule.SetKindInterval(3);
    rule.SetLimitType(CZaraRecurrenceBaseRule::LIMIT_DATE);
    rule.SetLimitDate(Day(2025, 1, 1));
    rule.SetRuleID(3);
    // CreateCopy hands over a new object that the caller owns, hence the smart pointer around it.
    // The class has to survive the copy, as the checks below cast to the monthly rule to reach its
    // own fields.
    std::unique_ptr<CZaraRecurrenceBaseRule> copy(rule.CreateCopy());
    ASSERT_NE(nullptr, copy);
    EXPECT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CZaraRecurrenceRuleMonthly)));
    EXPECT_TRUE(copy->IsEqual(rule));
    EXPECT_EQ(3, static_cast<CZaraRecurrenceRuleMonthly*>(copy.get())->GetKindInterval());

    // The rule id takes part in the comparison. It is set back to 3 before the day kind changes,
    // so that the last check fails on the day kind alone.
    copy->SetRuleID(9);
    EXPECT_TRUE(copy->IsNotEqual(rule));
    copy->SetRuleID(3);
    static_cast<CZaraRecurrenceRuleMonthly*>(copy.get())->SetDayKind(8);
    EXPECT_FALSE(copy->IsEqual(rule));

    // A list without some ids leaves those fields; an empty one changes nothing.
    CZaraRecurrenceRuleWeekly weekly;
    CZaraAppointmentPropertyList props;
    weekly.SetProperties(props);
    EXPECT_EQ(1, weekly.GetWeekInterval());
    // This id falls in the range for fields of the kind itself; for a weekly rule it carries the
    // day mask. 0x14 is Wednesday and Friday, and the day count has to follow the new mask, while
    // the interval and the limit count keep their defaults.
    props.Add(RECURRENCE_PROPERTY_KIND_FIRST + 1, new CZaraAppointmentProperty(0x14L));
    weekly.SetProperties(props);
    EXPECT_EQ(0x14, weekly.GetWeekDays());
    EXPECT_EQ(2, weekly.GetDayCount());
    EXPECT_EQ(10, weekly.GetLimitCount());
}

TEST(RecurrenceRule, ArchiveRoundTripAndOldSchema)
{
    CZaraRecurrenceRuleWeekly weekly;
    weekly.SetStartDate(Day(2024, 3, 5));
    weekly.SetWeekInterval(2);
    weekly.SetWeekDays(0x0A);
    weekly.SetLimitType(CZaraRecurrenceBaseRule::LIMIT_COUNT);
    weekly.SetLimitCount(5);
    weekly.SetRuleID(2);
    const std::vector<BYTE> bytes = Archived([&weekly](CArchive& ar) { ar.WriteObject(&weekly); });
    // CMemFile works directly on the vector's memory, so `bytes` must outlive both the file and
    // the archive. The cast removes const because the constructor takes a writable buffer; an
    // archive opened for loading just reads from it.
    CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    // WriteObject stored the class along with the data, so ReadObject can be asked for the base
    // class and still create a weekly rule.
    std::unique_ptr<CObject> loaded(ar.ReadObject(RUNTIME_CLASS(CZaraRecurrenceBaseRule)));
    auto* pWeekly = dynamic_cast<CZaraRecurrenceRuleWeekly*>(loaded.get());
    ASSERT_NE(nullptr, pWeekly);
    EXPECT_TRUE(pWeekly->IsEqual(weekly));
    // 0x0A is Tuesday and Thursday. The last day must be right after loading as well, not just
    // after SetWeekDays.
    EXPECT_EQ(0x08, pWeekly->GetLastDay());

    // The fixed layout: the base fields, then the kind's.
    CZaraRecurrenceRuleDaily daily;
    daily.SetDailyType(1);
    daily.SetDayInterval(4);
    const std::vector<BYTE> data = StoreObject(daily);
    // 68 bytes: four dates or time spans of 12 bytes, each a 4-byte status and an 8-byte value,
    // then three 4-byte base fields and the two 4-byte fields of the daily kind. Stored series
    // depend on this order and size.
    ASSERT_EQ(4u * 12 + 4 * 3 + 8, data.size());
    EXPECT_EQ((std::vector<BYTE>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
              std::vector<BYTE>(data.begin(), data.begin() + 12));
    // The last 16 bytes are the limit count 10, the rule id 0, the daily type 1 and the interval
    // 4, each with its low byte first.
    EXPECT_EQ((std::vector<BYTE>{10, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0}),
              std::vector<BYTE>(data.end() - 16, data.end()));

    // Schema 1 has no rule id: the kind's own id is taken.
    std::vector<BYTE> old(data.begin(), data.end() - 12);
    old.insert(old.end(), data.end() - 8, data.end());
    CZaraRecurrenceRuleDaily read;
    CMemFile oldFile(old.data(), static_cast<UINT>(old.size()));
    CArchive oldAr(&oldFile, CArchive::load);
    // Serialize is called directly here, so no ReadObject has read a schema from the stream. It
    // must be set by hand beforehand, or the rule could not tell that the id is absent.
    oldAr.SetObjectSchema(1);
    read.Serialize(oldAr);
    EXPECT_EQ(1, read.GetRuleID());
    EXPECT_EQ(4, read.GetDayInterval());
    EXPECT_EQ(1, read.GetDailyType());
}

TEST(RecurrenceRule, RegistratorTakesOnlyRuleClasses)
{
    CZaraRecurrenceRuleRegistrator registrator;
    EXPECT_EQ(0, registrator.RegisterRule(nullptr));
    EXPECT_EQ(0, registrator.RegisterRule(RUNTIME_CLASS(CZaraAppointmentProperty)));
    EXPECT_EQ(0, registrator.GetCount());
    EXPECT_NE(0, registrator.RegisterRule(RUNTIME_CLASS(CZaraRecurrenceRuleDaily)));
    // Registering the same class twice is accepted and takes a second place in the list. Refused
    // classes, null among them, return 0 and add nothing, and an index past the end gives null.
    EXPECT_NE(0, registrator.RegisterRule(RUNTIME_CLASS(CZaraRecurrenceRuleDaily)));
    EXPECT_EQ(2, registrator.GetCount());
    EXPECT_EQ(RUNTIME_CLASS(CZaraRecurrenceRuleDaily), registrator.GetRule(1));
    EXPECT_EQ(nullptr, registrator.GetRule(2));
}

// Counts the steps a query takes through a rule of the given kind.
template <class Rule>
class Counted : public Rule {
public:
    // Mutable because GetOccurrenceAfter is const, yet has to count its own calls.
    mutable long m_nSteps = 0;
    COleDateTime GetOccurrenceAfter(const COleDateTime& date) const override
    {
        ++m_nSteps;
        // The qualified name calls the base version directly; a plain call would be virtual and
        // come back here without end.
        return Rule::GetOccurrenceAfter(date);
    }
};

// An application's kind that only changes the step: every other occurrence
// of the kind it derives from.
template <class Rule>
class EveryOther : public Rule {
public:
    COleDateTime GetOccurrenceAfter(const COleDateTime& date) const override
    {
        const COleDateTime next = Rule::GetOccurrenceAfter(date);
        // If the first of the two steps already ends the series, that result is passed on instead
        // of being stepped from. With a daily rule begun on 13 November the series is the 13th,
        // 15th, 17th and so on. A shortcut that works out dates from the interval alone would miss
        // this override.
        return zara::planner::IsOccurrence(next) ? Rule::GetOccurrenceAfter(next) : next;
    }
};

// The series walked one step at a time from the start until past `until`
// or its end; a null date last when it ends.
std::vector<COleDateTime> PlainWalk(const CZaraRecurrenceBaseRule& rule, const COleDateTime& until)
{
    std::vector<COleDateTime> series;
    COleDateTime date = rule.GetFirstOccurrence();
    while (zara::planner::IsOccurrence(date) && date <= until) {
        series.push_back(date);
        date = rule.GetNextOccurrence(date);
    }
    // The date that stopped the walk is added too, be it the first one past `until` or the end
    // mark. The list is therefore never empty, and FirstFrom can tell a series that ended from one
    // that merely was not walked further.
    series.push_back(date);
    return series;
}

// The first occurrence of the walked series on or after the date.
COleDateTime FirstFrom(const CZaraRecurrenceBaseRule& rule, const std::vector<COleDateTime>& series,
                       const COleDateTime& date)
{
    // Without this check a date before the start would find the first occurrence, whereas
    // GetOccurrenceFrom answers none there.
    if (rule.GetStartDate() > date)
        return zara::planner::NoOccurrence();
    for (const COleDateTime& occurrence : series) {
        if (!zara::planner::IsOccurrence(occurrence) || occurrence >= date)
            return occurrence;
    }
    return zara::planner::NoOccurrence();
}

struct WalkCase {
    const char* name;
    // A factory and not a finished rule: test parameters must be copyable, which a unique_ptr is
    // not, and each test gets a fresh rule this way.
    std::function<std::unique_ptr<CZaraRecurrenceBaseRule>()> make;
};

std::unique_ptr<CZaraRecurrenceBaseRule> Limited(std::unique_ptr<CZaraRecurrenceBaseRule> rule, int nType,
                                                 int nCount, const COleDateTime& limit)
{
    // Both limits are set, but the type decides which one applies. Cases therefore pass a filler
    // for the other: an empty date with a count, or a count of 1 with a date.
    rule->SetLimitType(nType);
    rule->SetLimitCount(nCount);
    rule->SetLimitDate(limit);
    return rule;
}

template <class Rule>
std::unique_ptr<CZaraRecurrenceBaseRule> Daily(const COleDateTime& start, int nType, int nInterval)
{
    auto rule = std::make_unique<Rule>();
    rule->SetStartDate(start);
    rule->SetDailyType(nType);
    rule->SetDayInterval(nInterval);
    // Comes last, since the adjusted start follows from the daily type: every weekday from
    // Saturday 16 November 2024 begins on Monday the 18th.
    rule->AdjustStart();
    return rule;
}

template <class Rule>
std::unique_ptr<CZaraRecurrenceBaseRule> Weekly(const COleDateTime& start, int nMask, int nInterval,
                                                bool bAdjust = true)
{
    auto rule = std::make_unique<Rule>();
    rule->SetStartDate(start);
    rule->SetWeekDays(nMask);
    rule->SetWeekInterval(nInterval);
    // Without the adjustment the start may lie on a day outside the mask, or after the last mask
    // day of its week. The unadjusted cases check that a query and a walk still agree from such a
    // start.
    if (bAdjust)
        rule->AdjustStart();
    return rule;
}

std::unique_ptr<CZaraRecurrenceBaseRule> Monthly(const COleDateTime& start, int nDay, int nInterval)
{
    auto rule = std::make_unique<CZaraRecurrenceRuleMonthly>();
    rule->SetStartDate(start);
    rule->SetDay(nDay);
    rule->SetDayInterval(nInterval);
    rule->AdjustStart();
    return rule;
}

std::unique_ptr<CZaraRecurrenceBaseRule> Yearly(const COleDateTime& start, int nMonth, int nDay)
{
    auto rule = std::make_unique<CZaraRecurrenceRuleYearly>();
    rule->SetStartDate(start);
    rule->SetDayMonth(nMonth);
    rule->SetDay(nDay);
    rule->AdjustStart();
    return rule;
}

// The rule with its start moved to the given moment, time of day and all,
// as the properties of a stored series set it.
std::unique_ptr<CZaraRecurrenceBaseRule> StartingAt(std::unique_ptr<CZaraRecurrenceBaseRule> rule,
                                                    const COleDateTime& start)
{
    // The start goes in through the property list because SetStartDate would cut the time of day.
    // AdjustStart is not called again, so the given moment has to fit the pattern by itself;
    // kNearMonday10 is a Monday, which the masks in use contain.
    CZaraAppointmentPropertyList props;
    props.Add(RECURRENCE_PROPERTY_START, new CZaraAppointmentProperty(start));
    rule->SetProperties(props);
    return rule;
}

const COleDateTime kNear = Day(2024, 11, 13);  // a Wednesday
const COleDateTime kNearMonday10 = COleDateTime(2024, 11, 11, 10, 0, 0);
const CZaraRecurrenceBaseRule::LimitType kNone = CZaraRecurrenceBaseRule::LIMIT_NONE;
const CZaraRecurrenceBaseRule::LimitType kCount = CZaraRecurrenceBaseRule::LIMIT_COUNT;
const CZaraRecurrenceBaseRule::LimitType kDate = CZaraRecurrenceBaseRule::LIMIT_DATE;
using D = CZaraRecurrenceRuleDaily;
using W = CZaraRecurrenceRuleWeekly;

class OccurrenceFromTest : public ::testing::TestWithParam<WalkCase> {};

// A date with its time of day; "none" for no occurrence (the null date),
// "invalid" for a date that is neither.
std::string Moment(const COleDateTime& date)
{
    if (date.GetStatus() == COleDateTime::null)
        return "none";
    if (date.GetStatus() != COleDateTime::valid)
        return "invalid";
    return std::string(CStringA(date.Format(L"%Y-%m-%d %H:%M")));
}

// Every query answers what a walk from the start answers, to the time of
// day: at midnight and early morning of each day of a stretch of weeks, a
// year and more after the start, and at noon near the start.
TEST_P(OccurrenceFromTest, AnswersAsAWalkFromTheStart)
{
    const std::unique_ptr<CZaraRecurrenceBaseRule> rule = GetParam().make();
    // The walk must reach beyond the last date queried, or FirstFrom would answer none for lack of
    // data. The queries below end on 28 June 2026, so 1 August leaves more than a month to spare.
    const std::vector<COleDateTime> series = PlainWalk(*rule, Day(2026, 8, 1));
    for (int i = -10; i < 120; ++i) {
        // For a series at midnight, 05:00 is already past the day's occurrence and the answer is a
        // later day. For one at 10:00, both hours come before it and the answer is the same day. A
        // query that compared days alone would fail one of the two.
        for (int nHour : {0, 5}) {
            const COleDateTime date = Day(2026, 3, 1) + COleDateTimeSpan(i, nHour, 0, 0);
            EXPECT_EQ(Moment(FirstFrom(*rule, series, date)), Moment(rule->GetOccurrenceFrom(date))) << Moment(date);
        }
    }
    // Runs from 10 November to 12 December 2024, so the first queries fall before the start and
    // expect none. Noon is later than both midnight and the 10:00 starts.
    for (int i = -3; i < 30; ++i) {
        const COleDateTime date = kNear + COleDateTimeSpan(i, 12, 0, 0);
        EXPECT_EQ(Moment(FirstFrom(*rule, series, date)), Moment(rule->GetOccurrenceFrom(date))) << Moment(date);
    }
}

// Several limits fall inside the queried weeks, so that queries on both sides of the end are
// compared: 50 occurrences ten days apart from 13 November 2024 end on 18 March 2026. Year 100 is
// the first that COleDateTime can hold. The names become part of the test names, so they must be
// unique and consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, OccurrenceFromTest,
    ::testing::Values(
        WalkCase{"daily", [] { return Daily<D>(kNear, D::DAILY_EVERY_N_DAYS, 1); }},
        WalkCase{"daily_every_3", [] { return Daily<D>(kNear, D::DAILY_EVERY_N_DAYS, 3); }},
        WalkCase{"daily_every_10_count",
                 [] { return Limited(Daily<D>(kNear, D::DAILY_EVERY_N_DAYS, 10), kCount, 50, COleDateTime()); }},
        WalkCase{"daily_every_7_until",
                 [] { return Limited(Daily<D>(kNear, D::DAILY_EVERY_N_DAYS, 7), kDate, 1, Day(2026, 4, 2)); }},
        WalkCase{"weekdays", [] { return Daily<D>(Day(2024, 11, 16), D::DAILY_EVERY_WEEKDAY, 1); }},
        WalkCase{"weekdays_count",
                 [] { return Limited(Daily<D>(kNear, D::DAILY_EVERY_WEEKDAY, 1), kCount, 350, COleDateTime()); }},
        WalkCase{"weekly", [] { return Weekly<W>(kNear, 0x04, 1); }},
        WalkCase{"weekly_mon_wed_fri_every_2", [] { return Weekly<W>(kNear, 0x15, 2); }},
        WalkCase{"weekly_tue_sun_every_3_count",
                 [] { return Limited(Weekly<W>(kNear, 0x42, 3), kCount, 49, COleDateTime()); }},
        WalkCase{"weekly_sat_every_5_until",
                 [] { return Limited(Weekly<W>(kNear, 0x20, 5), kDate, 1, Day(2026, 5, 9)); }},
        WalkCase{"weekly_unadjusted_after_last", [] { return Weekly<W>(Day(2024, 11, 16), 0x03, 2, false); }},
        WalkCase{"weekly_unadjusted_between", [] { return Weekly<W>(kNear, 0x11, 4, false); }},
        WalkCase{"weekly_no_interval", [] { return Weekly<W>(kNear, 0x11, 0); }},
        WalkCase{"monthly", [] { return Monthly(kNear, 31, 1); }},
        WalkCase{"monthly_every_5_count",
                 [] { return Limited(Monthly(kNear, 13, 5), kCount, 4, COleDateTime()); }},
        WalkCase{"yearly", [] { return Yearly(kNear, 3, 20); }},
        WalkCase{"yearly_until", [] { return Limited(Yearly(kNear, 4, 1), kDate, 1, Day(2026, 3, 31)); }},
        WalkCase{"daily_every_7_from_year_100",
                 [] { return Daily<D>(Day(100, 1, 1), D::DAILY_EVERY_N_DAYS, 7); }},
        WalkCase{"daily_every_7_from_year_100_count",
                 [] { return Limited(Daily<D>(Day(100, 1, 1), D::DAILY_EVERY_N_DAYS, 7), kCount, 100000,
                                     COleDateTime()); }},
        WalkCase{"weekdays_from_year_100", [] { return Daily<D>(Day(100, 1, 1), D::DAILY_EVERY_WEEKDAY, 1); }},
        WalkCase{"weekly_from_year_100", [] { return Weekly<W>(Day(100, 1, 1), 0x15, 3); }},
        WalkCase{"weekly_from_year_100_until",
                 [] { return Limited(Weekly<W>(Day(100, 1, 1), 0x1F, 1), kDate, 1, Day(2026, 3, 27)); }},
        WalkCase{"daily_from_10am",
                 [] { return StartingAt(Daily<D>(kNear, D::DAILY_EVERY_N_DAYS, 1), kNearMonday10); }},
        WalkCase{"daily_every_3_from_10am",
                 [] { return StartingAt(Daily<D>(kNear, D::DAILY_EVERY_N_DAYS, 3), kNearMonday10); }},
        WalkCase{"weekdays_from_10am",
                 [] { return StartingAt(Daily<D>(kNear, D::DAILY_EVERY_WEEKDAY, 1), kNearMonday10); }},
        WalkCase{"weekdays_from_10am_count",
                 [] {
                     // The limit is put on after the start has been moved. 350 weekdays from
                     // Monday 11 November 2024 fill 70 weeks, whose last Friday is 13 March 2026,
                     // within the queried stretch.
                     return Limited(StartingAt(Daily<D>(kNear, D::DAILY_EVERY_WEEKDAY, 1), kNearMonday10), kCount,
                                    350, COleDateTime());
                 }},
        WalkCase{"weekly_from_10am", [] { return StartingAt(Weekly<W>(kNear, 0x01, 1), kNearMonday10); }},
        WalkCase{"weekly_mon_wed_fri_every_2_from_10am",
                 [] { return StartingAt(Weekly<W>(kNear, 0x15, 2), kNearMonday10); }},
        WalkCase{"own_kind_every_other_day", [] { return Daily<EveryOther<D>>(kNear, D::DAILY_EVERY_N_DAYS, 1); }},
        WalkCase{"own_kind_every_other_weekday",
                 [] { return Daily<EveryOther<D>>(kNear, D::DAILY_EVERY_WEEKDAY, 1); }},
        WalkCase{"own_kind_every_other_mon_wed_fri", [] { return Weekly<EveryOther<W>>(kNear, 0x15, 1); }},
        WalkCase{"own_kind_every_other_tue_every_3",
                 [] { return Limited(Weekly<EveryOther<W>>(kNear, 0x02, 3), kCount, 40, COleDateTime()); }}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

struct FarStartCase {
    const char* name;
    std::function<std::unique_ptr<CZaraRecurrenceBaseRule>()> make;
    // Needed because `make` returns the base type, which has no counter; the function knows which
    // counting class to look for.
    std::function<long(const CZaraRecurrenceBaseRule&)> steps;
};

template <class Rule>
long StepsOf(const CZaraRecurrenceBaseRule& rule)
{
    // The reference cast throws if a case pairs its factory with the wrong kind, so
    // Daily<Counted<D>> goes together with StepsOf<D>.
    return dynamic_cast<const Counted<Rule>&>(rule).m_nSteps;
}

class FarStartTest : public ::testing::TestWithParam<FarStartCase> {};

// A query of a present-day month in a series begun in year 100 (pasted or
// loaded) steps through every occurrence since the start, as a walk does.
TEST_P(FarStartTest, AQueryOfTodayStepsFromTheStart)
{
    const std::unique_ptr<CZaraRecurrenceBaseRule> rule = GetParam().make();
    const COleDateTime date = Day(2026, 3, 18);
    long nWalked = 0;
    COleDateTime walked = rule->GetFirstOccurrence();
    while (zara::planner::IsOccurrence(walked) && walked < date) {
        walked = rule->GetNextOccurrence(walked);
        ++nWalked;
    }
    // Building the rule and walking it may already have raised the counter. Taking the value here
    // leaves just the steps of the query in the difference.
    const long nBefore = GetParam().steps(*rule);
    const COleDateTime found = rule->GetOccurrenceFrom(date);
    // Asks for the exact number of steps, some 700,000 in the daily case. A GetOccurrenceFrom that
    // jumped ahead by arithmetic would give the right date and still fail here, so this
    // expectation has to change along with such a change.
    EXPECT_EQ(nWalked, GetParam().steps(*rule) - nBefore);
    EXPECT_EQ(Moment(walked), Moment(found));
    EXPECT_GE(found, date);
    EXPECT_LT(found, date + COleDateTimeSpan(30, 0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, FarStartTest,
    ::testing::Values(
        FarStartCase{"daily", [] { return Daily<Counted<D>>(Day(100, 1, 1), D::DAILY_EVERY_N_DAYS, 1); },
                     StepsOf<D>},
        FarStartCase{"daily_every_9", [] { return Daily<Counted<D>>(Day(100, 1, 1), D::DAILY_EVERY_N_DAYS, 9); },
                     StepsOf<D>},
        FarStartCase{"weekdays", [] { return Daily<Counted<D>>(Day(100, 1, 1), D::DAILY_EVERY_WEEKDAY, 1); },
                     StepsOf<D>},
        FarStartCase{"weekly_every_2", [] { return Weekly<Counted<W>>(Day(100, 1, 1), 0x7F, 2); }, StepsOf<W>}),
    [](const ::testing::TestParamInfo<FarStartCase>& info) { return std::string(info.param.name); });

// A daily count whose days reach past the last day there is (a span of
// more than 3,615,897 days, or a date past the year 9999) still runs its
// full length up to that day: the series does not end after its start.
TEST(RecurrenceRule, ADailyCountReachingPastTheLastYearDoesNotEndTheSeriesEarly)
{
    // The first two rows fit in an int as a number of days but pass the last date. In the last row
    // the product of count and interval is about 4.6 * 10^18, far beyond 32 bits, and there the
    // series does end after its start, because the very next step is out of range.
    const struct {
        int nCount;
        int nDays;
        const char* series;
    } cases[] = {
        {100000, 30, "2024-03-04 2024-04-03 2024-05-03 2024-06-02"},  // the limit in year 10237
        {1000, 4000, "2024-03-04 2035-02-15 2046-01-28 2057-01-10"},  // 4,000,000 days on
        {INT_MAX, 1, "2024-03-04 2024-03-05 2024-03-06 2024-03-07"},
        {INT_MAX, INT_MAX, "2024-03-04 end"},                         // the next day is past any year
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.nCount) + " every " + std::to_string(c.nDays) + " days");
        auto rule = Starting<CZaraRecurrenceRuleDaily>(Day(2024, 3, 4));
        rule->SetDayInterval(c.nDays);
        rule->SetLimitType(CZaraRecurrenceBaseRule::LIMIT_COUNT);
        rule->SetLimitCount(c.nCount);
        EXPECT_EQ(c.series, Series(*rule, 4));
    }
}

// A rule asked for the step after an invalid date, or after its last
// occurrence before the year 10000, answers no occurrence (the null date)
// to a caller of the rule itself, as GetNextOccurrence does.
TEST(RecurrenceRule, AStepFromAnInvalidDateOrPastTheLastYearIsNoOccurrence)
{
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    const struct {
        const char* name;
        std::function<std::unique_ptr<CZaraRecurrenceBaseRule>()> make;
        // The date to step from. The starts in 1850 lie before 30 December 1899, the zero of
        // COleDateTime, so their value is negative, while SetStatus leaves the invalid date's
        // value at 0. By the bare number it would lie after an 1850 start and before a 2024 one,
        // so the status has to be looked at.
        COleDateTime from;
    } cases[] = {
        {"weekly from 1850, an invalid date", [] { return Weekly<W>(Day(1850, 1, 7), 0x05, 1); }, invalid},
        {"weekly from 2024, an invalid date", [] { return Weekly<W>(Day(2024, 3, 4), 0x05, 1); }, invalid},
        {"daily from 1850, an invalid date", [] { return Daily<D>(Day(1850, 1, 7), D::DAILY_EVERY_N_DAYS, 1); },
         invalid},
        {"weekdays from 1850, an invalid date", [] { return Daily<D>(Day(1850, 1, 7), D::DAILY_EVERY_WEEKDAY, 1); },
         invalid},
        {"daily, the last day", [] { return Daily<D>(Day(9999, 12, 1), D::DAILY_EVERY_N_DAYS, 1); },
         Day(9999, 12, 31)},
        {"daily every 40 days, past the last day",
         [] { return Daily<D>(Day(9999, 12, 1), D::DAILY_EVERY_N_DAYS, 40); }, Day(9999, 12, 1)},
        {"weekdays, the last Friday", [] { return Daily<D>(Day(9999, 12, 1), D::DAILY_EVERY_WEEKDAY, 1); },
         Day(9999, 12, 31)},
        {"yearly, the last year", [] { return Yearly(Day(9999, 1, 1), 3, 1); }, Day(9999, 3, 1)},
        {"yearly from 1850, an invalid date", [] { return Yearly(Day(1850, 1, 1), 3, 1); }, invalid},
        {"monthly, the last month", [] { return Monthly(Day(9999, 1, 1), 15, 1); }, Day(9999, 12, 15)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CZaraRecurrenceBaseRule> rule = c.make();
        // Moment is used here because it writes "invalid" for an invalid date: the answer must be
        // the null date, not the invalid one handed back.
        EXPECT_EQ("none", Moment(rule->GetOccurrenceAfter(c.from)));
    }
}

}  // namespace recurrence_rules_test_unit
