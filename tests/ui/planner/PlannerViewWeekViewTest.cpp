// The week view: six cells with a shared weekend, appointments listed per
// day with an icon where they do not fit, whole-day selection, and moving
// through the weeks with the keys and the scroll bar.
#include "CZaraPlannerViewWeek.h"
#include "CZaraGlobalData.h"
#include "DayViewFixture.h"

#include <gtest/gtest.h>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace planner_view_week_view_test_unit {

namespace {

using day_view_test::Day;

class PlannerViewWeekViewTest : public day_view_test::DayViewFixture<CZaraPlannerViewWeek> {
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
    // The selected day after a key from a selected day.
    COleDateTime KeyFrom(const COleDateTime& day, UINT nChar)
    {
        view->SetDate(day);
        EXPECT_TRUE(view->OnKeyDown(nChar, 1, 0));
        return view->selStart;
    }
    CRect DayRect(int nFirstDayOfWeek, int nDay)
    {
        TestPlannerCtrl::SetFirstDayOfWeek(nFirstDayOfWeek);
        view->rectClient = CRect(0, 0, 601, 300);
        view->dayRects.RemoveAll();
        view->AdjustDayRects();
        EXPECT_EQ(7, view->dayRects.GetSize());
        return view->dayRects[nDay];
    }
};

}  // namespace

TEST_F(PlannerViewWeekViewTest, SixCellsWithASharedWeekend)
{
    // Monday first: the weekend shares the lower right cell.
    EXPECT_EQ(CRect(0, 0, 300, 100), DayRect(2, 0));
    EXPECT_EQ(CRect(0, 101, 300, 201), DayRect(2, 1));
    EXPECT_EQ(CRect(0, 202, 300, 300), DayRect(2, 2));
    EXPECT_EQ(CRect(301, 0, 601, 100), DayRect(2, 3));
    EXPECT_EQ(CRect(301, 202, 601, 251), DayRect(2, 5));
    EXPECT_EQ(CRect(301, 252, 601, 300), DayRect(2, 6));
    // Saturday first: the weekend is the upper left cell, Monday below.
    EXPECT_EQ(CRect(0, 0, 300, 50), DayRect(7, 0));
    EXPECT_EQ(CRect(0, 101, 300, 201), DayRect(7, 2));
    // Tuesday first: the weekend is the middle right cell.
    EXPECT_EQ(CRect(301, 101, 601, 151), DayRect(3, 4));
    EXPECT_EQ(CRect(301, 202, 601, 300), DayRect(3, 6));

    // Sunday first still starts the view on Monday.
    TestPlannerCtrl::SetFirstDayOfWeek(1);
    EXPECT_EQ(Day(4), view->CalculateDateStart(Day(10)));
    TestPlannerCtrl::SetFirstDayOfWeek(2);
    EXPECT_EQ(CString(L"Week View"), view->GetViewName());
}

TEST_F(PlannerViewWeekViewTest, AppointmentsListedPerDayWithAnIconWhenFull)
{
    for (int i = 0; i < 12; i++) {
        auto* pApp = Add(Day(5, 8 + i / 2), Day(5, 9 + i / 2));
        pApp->SetDescription(CString(static_cast<wchar_t>(L'A' + i)));
    }
    view->SetDate(Day(5));
    const CRect cell = view->dayRects[1];
    const auto& apps = ctrl.GetQueryAppointments();
    ASSERT_EQ(12, apps.GetSize());
    int nVisible = 0;
    for (INT_PTR i = 0; i < apps.GetSize(); i++)
        nVisible += apps[i]->IsVisibleDraw(Day(5)) ? 1 : 0;
    EXPECT_GT(nVisible, 0);
    EXPECT_LT(nVisible, 12);
    // Listed from the top under the caption, one row each.
    const CRect first = apps[0]->GetRectDraw(Day(5));
    EXPECT_EQ(cell.top + 1 + view->GetRowHeight(), first.top);
    EXPECT_EQ(cell.left + 1, first.left);
    const SIZE size = ctrl.GetImageSize();
    ASSERT_EQ(1, view->downIconRects.GetSize());
    EXPECT_EQ(CRect(cell.right - size.cx, cell.bottom - size.cy, cell.right, cell.bottom), view->downIconRects[0]);
    // Only the side edges resize.
    EXPECT_TRUE(view->CanCaptureAppointment(CZaraPlannerView::HitAppointmentRight));
    EXPECT_FALSE(view->CanCaptureAppointment(CZaraPlannerView::HitAppointmentBottom));
}

TEST_F(PlannerViewWeekViewTest, SelectionIsWholeDaysAndCaptionsAreHit)
{
    view->SetDate(Day(5));
    view->SetSelection(Day(5, 10), Day(6, 9), FALSE);
    EXPECT_EQ(Day(5), view->selStart);
    EXPECT_EQ(Day(6, 23, 59, 59), view->selEnd);
    view->SetSelection(Day(6, 10), Day(5, 9), FALSE);
    EXPECT_EQ(Day(6, 23, 59, 59), view->selStart);
    EXPECT_EQ(Day(5), view->selEnd);
    const CRect cell = view->dayRects[2];
    EXPECT_EQ(CZaraPlannerView::HitDayCaption, view->HitTestArea(CPoint(cell.left + 5, cell.top + 2)));
    EXPECT_EQ(CZaraPlannerView::HitClientArea, view->HitTestArea(CPoint(cell.left + 5, cell.bottom - 2)));
}

TEST_F(PlannerViewWeekViewTest, KeysMoveBetweenDaysColumnsAndWeeks)
{
    EXPECT_EQ(Day(13), KeyFrom(Day(9), VK_RIGHT));  // Saturday: Wednesday of the next week
    EXPECT_EQ(Day(11), view->dateStart);
    EXPECT_EQ(Day(4), KeyFrom(Day(7), VK_LEFT));    // Thursday: Monday
    EXPECT_EQ(Day(9), KeyFrom(Day(6), VK_RIGHT));   // Wednesday: Saturday
    // Monday: three days back is the week before, Thursday 29 February.
    EXPECT_EQ(COleDateTime(2024, 2, 29, 0, 0, 0), KeyFrom(Day(4), VK_LEFT));
    EXPECT_EQ(COleDateTime(2024, 2, 26, 0, 0, 0), view->dateStart);
    EXPECT_EQ(Day(6), KeyFrom(Day(5), VK_DOWN));
    EXPECT_FALSE(view->OnKeyDown('A', 1, 0));

    // The scroll bar moves whole weeks; the thumb where it is does nothing.
    view->SetDate(Day(5));
    const int nPos = view->vertScrollPos;
    EXPECT_FALSE(view->OnVScroll(SB_THUMBTRACK, static_cast<UINT>(nPos), nullptr));
    EXPECT_TRUE(view->OnVScroll(SB_LINEDOWN, 0, nullptr));
    EXPECT_EQ(Day(11), view->dateStart);
    EXPECT_EQ(Day(12), view->date);
    EXPECT_EQ(Day(12), view->selStart);
    EXPECT_FALSE(view->OnScroll(0x0101, 0, TRUE));
}

TEST_F(PlannerViewWeekViewTest, PaintsCellsCaptionsAndTheColumnLine)
{
    view->SetDate(Day(5));
    view->SetSelection(Day(6), Day(6), FALSE);
    DibCanvas canvas(500, 640, RGB(0, 160, 0));
    view->OnPaint(canvas.DC(), view->rectClient);
    const CRect selected = view->dayRects[2];
    const CRect plain = view->dayRects[0];
    EXPECT_EQ(g_globalData.m_clrHilite, canvas.At(selected.left + 3, selected.top + 3));
    EXPECT_EQ(g_globalData.m_clrBtnFace, canvas.At(plain.left + 3, plain.top + 3));
    EXPECT_EQ(g_globalData.m_clrWindowFrame, canvas.At(plain.right, plain.bottom + 20));
    EXPECT_EQ(0, canvas.Count(view->rectClient, RGB(0, 160, 0)));
}

}  // namespace planner_view_week_view_test_unit
