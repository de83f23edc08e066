// The work-week and full-week views: the days they show and how their
// range follows the date.
#include "CZaraPlannerViewWeekDays.h"
#include "CZaraPlannerViewWorkWeek.h"
#include "DayViewFixture.h"

#include <gtest/gtest.h>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace planner_view_week_test_unit {

namespace {

using day_view_test::Day;

class WorkWeekTest : public day_view_test::DayViewFixture<CZaraPlannerViewWorkWeek> {};
class FullWeekTest : public day_view_test::DayViewFixture<CZaraPlannerViewWeekDays> {};

}  // namespace

TEST_F(WorkWeekTest, ShowsTheWorkingDaysFromMonday)
{
    EXPECT_EQ(CString(L"Work Week View"), view->GetViewName());
    EXPECT_FALSE(view->IsFullWeek());
    // Activated on Monday 4 March.
    EXPECT_EQ(Day(4), view->dateStart);
    EXPECT_EQ(Day(8, 23, 59, 59), view->dateEnd);
    EXPECT_EQ(5, static_cast<int>(view->dayRects.GetSize()));
    EXPECT_EQ(Day(4, 9), view->selStart);

    // A Sunday shows the Monday to Friday before it.
    view->SetDate(Day(10, 15));
    EXPECT_EQ(Day(4), view->dateStart);
    EXPECT_EQ(Day(10), view->date);
    view->SetDate(Day(13));
    EXPECT_EQ(Day(11), view->dateStart);
    EXPECT_EQ(Day(18), view->GetNextDateStart());
    EXPECT_EQ(Day(4), view->GetPrevDateStart());

    ctrl.m_nWorkWeekDays = 6;
    view->SetDate(Day(20));
    EXPECT_EQ(Day(18), view->dateStart);
    EXPECT_EQ(Day(23, 23, 59, 59), view->dateEnd);
    CZaraPlannerViewWorkWeek fresh;
    EXPECT_EQ(5, fresh.GetViewDuration());

    // Right from the last shown day moves a whole week.
    view->date = Day(23);
    view->SetSelection(Day(23, 10), Day(23, 10), FALSE);
    EXPECT_TRUE(view->OnKeyDown(VK_RIGHT, 1, 0));
    EXPECT_EQ(Day(30, 10), view->selStart);
    EXPECT_EQ(Day(25), view->dateStart);
}

TEST_F(FullWeekTest, ShowsTheWholeWeekFromTheFirstDayOfTheWeek)
{
    TestPlannerCtrl::SetFirstDayOfWeek(1);  // Sunday
    EXPECT_EQ(CString(L"Full Week View"), view->GetViewName());
    EXPECT_TRUE(view->IsFullWeek());
    view->SetDate(Day(6));  // a Wednesday
    EXPECT_EQ(Day(3), view->dateStart);
    EXPECT_EQ(Day(9, 23, 59, 59), view->dateEnd);
    EXPECT_EQ(7, view->GetViewDuration());
    // With Monday first, Wednesday 13 March is in the week from Monday 11.
    TestPlannerCtrl::SetFirstDayOfWeek(2);
    view->SetDate(Day(13));
    EXPECT_EQ(Day(11), view->dateStart);
    TestPlannerCtrl::SetFirstDayOfWeek(CZaraPlannerManagerCtrl::GetSystemFirstDayOfWeek(TRUE) + 1);
}

}  // namespace planner_view_week_test_unit
