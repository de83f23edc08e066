/*
 * Checks the day count by month and year, including the century rule (1900 has 28 days in
 * February, 2000 has 29) and zero for months 0 and 13.
 */
#include <gtest/gtest.h>

#include "ZaraCalendarDays.h"

TEST(CalendarDays, DaysInMonth)
{
    const struct {
        int month, year, days;
    } months[] = {
        {2, 2023, 28}, {2, 2024, 29}, {2, 1900, 28}, {2, 2000, 29}, {1, 2024, 31},
        {4, 2024, 30}, {12, 2024, 31}, {0, 2024, 0}, {13, 2024, 0},
    };
    for (const auto& c : months)
        EXPECT_EQ(c.days, zara::GetDaysInMonth(c.month, c.year)) << c.month << "/" << c.year;
}
