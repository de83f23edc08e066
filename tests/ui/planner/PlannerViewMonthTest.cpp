// The month view's dates, cells and lanes: whole weeks, the weekend in one
// column or two, ranges of two to six weeks, and appointments stacked with
// bars keeping their lane along a week row.
#include "CZaraPlannerViewMonth.h"
#include "DayViewFixture.h"

#include <gtest/gtest.h>

namespace {

using day_view_test::Day;

// The month view with the operations its drawing brings.
class MonthView : public CZaraPlannerViewMonth {
public:
    int nLayouts = 0;
    void OnPaint(CDC*, const CRect&) override {}
    void OnDrawClient(CDC*, const CRect&) override {}
    BOOL OnKeyDown(UINT, UINT, UINT) override { return FALSE; }
    void AdjustAppointments() override
    {
        ++nLayouts;
        CZaraPlannerViewMonth::AdjustAppointments();
    }
};

class PlannerViewMonthTest : public day_view_test::DayViewFixture<MonthView> {
protected:
    void SetUp() override
    {
        TestPlannerCtrl::SetFirstDayOfWeek(2);  // Monday
        DayViewFixture::SetUp();
    }
    void TearDown() override
    {
        DayViewFixture::TearDown();
        TestPlannerCtrl::SetFirstDayOfWeek(CZaraPlannerManagerCtrl::GetSystemFirstDayOfWeek(TRUE) + 1);
    }
    void LayOutCells(int cx)
    {
        view->rectClient = CRect(0, 0, cx, 500);
        view->dayRects.RemoveAll();
        view->AdjustDayRects();
    }
};

}  // namespace

TEST_F(PlannerViewMonthTest, FiveWeeksFromTheWeekOfTheFirst)
{
    // March 2024 starts on a Friday: the view starts Monday 26 February.
    EXPECT_EQ(COleDateTime(2024, 2, 26, 0, 0, 0), view->dateStart);
    EXPECT_EQ(35, view->GetViewDuration());
    EXPECT_EQ(CString(L"Month View"), view->GetViewName());
    // A date inside the range does not move it; one outside does.
    view->SetDate(Day(20));
    EXPECT_EQ(COleDateTime(2024, 2, 26, 0, 0, 0), view->dateStart);
    view->SetDate(COleDateTime(2024, 4, 17, 0, 0, 0));
    EXPECT_EQ(COleDateTime(2024, 4, 15, 0, 0, 0), view->dateStart);
}

TEST_F(PlannerViewMonthTest, RangesOfTwoToSixWeeks)
{
    const struct { int nDays; int nShown; } cases[] = {{3, 14}, {10, 14}, {14, 14}, {15, 21}, {50, 42}};
    for (const auto& c : cases) {
        view->SetDateInterval(Day(4), Day(4) + COleDateTimeSpan(c.nDays, 0, 0, 0));
        EXPECT_EQ(c.nShown, view->GetDayCount()) << c.nDays;
        EXPECT_EQ(Day(4), view->dateStart);
    }
    // Sunday first with the weekend compressed: a Sunday start begins with
    // the following Monday's week.
    TestPlannerCtrl::SetFirstDayOfWeek(1);
    view->SetDateInterval(Day(3), Day(20));
    EXPECT_EQ(Day(4), view->dateStart);
}

TEST_F(PlannerViewMonthTest, ColumnsWithTheWeekendSharedOrNot)
{
    // Monday first, compressed: Saturday above Sunday in the sixth column.
    LayOutCells(600);
    ASSERT_EQ(35, view->dayRects.GetSize());
    const CRect saturday = view->dayRects[5];
    const CRect sunday = view->dayRects[6];
    EXPECT_EQ(saturday.left, sunday.left);
    EXPECT_EQ(saturday.bottom + 1, sunday.top);
    EXPECT_EQ(600, sunday.right);
    EXPECT_EQ(view->dayRects[0].top, saturday.top);

    // Sunday first, not compressed: seven columns from Sunday, 100 apart.
    TestPlannerCtrl::SetFirstDayOfWeek(1);
    view->SetCompressWeekend(FALSE);
    EXPECT_EQ(COleDateTime(2024, 2, 25, 0, 0, 0), view->CalculateDateStart(Day(20)));  // a Sunday
    LayOutCells(700);
    for (int d = 0; d < 6; d++) {
        EXPECT_EQ(d * 100, view->dayRects[d].left) << d;
        EXPECT_EQ(d * 100 + 99, view->dayRects[d].right) << d;
    }
    EXPECT_EQ(700, view->dayRects[6].right);
    EXPECT_EQ(view->dayRects[0].top, view->dayRects[6].top);
}

TEST_F(PlannerViewMonthTest, BarsKeepTheirLaneAlongAWeekRow)
{
    CZaraAppointment* pFirst = Add(Day(4), Day(6), TRUE);
    pFirst->SetDescription(L"A");
    CZaraAppointment* pSecond = Add(Day(5), Day(7), TRUE);
    pSecond->SetDescription(L"B");
    CZaraAppointment* pNight = Add(Day(12, 22), Day(13, 2));
    view->SetDate(Day(5));
    const int nTop0 = pFirst->GetRectDraw(Day(4)).top;
    // The second bar takes lane 1 where it meets the first and keeps it
    // on Thursday, where the first is gone.
    EXPECT_GT(pSecond->GetRectDraw(Day(5)).top, nTop0);
    EXPECT_EQ(pSecond->GetRectDraw(Day(5)).top, pSecond->GetRectDraw(Day(7)).top);
    EXPECT_EQ(1, pFirst->GetDrawMap().GetCount());
    // A timed appointment over midnight: a piece for each day.
    EXPECT_EQ(2, pNight->GetDrawMap().GetCount());
}

TEST_F(PlannerViewMonthTest, WeekBarStyleLaysOutOnlyWithTheWeekBar)
{
    const int nBefore = view->nLayouts;
    view->SetWeekBarStyle(2);
    EXPECT_EQ(2, view->GetWeekBarStyle());
    EXPECT_EQ(nBefore, view->nLayouts);
    ctrl.m_dwDrawFlags = 0x200;
    view->SetWeekBarStyle(3);
    EXPECT_EQ(nBefore + 1, view->nLayouts);
    EXPECT_GT(view->GetWeekBarWidth(), 0);
    ASSERT_EQ(5, view->GetWeekCaptionRects().GetSize());
    EXPECT_EQ(view->rectClient.left, view->GetWeekCaptionRects()[0].right);
}
