// Where the day view puts its appointments: boxes side by side in their
// columns, pieces over midnight, bars stacked in the all-day band, the
// more-above and more-below icons, and scrolling things into view.
#include "CZaraAppointment.h"
#include "CZaraAppointmentBaseStorage.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPlannerViewDay.h"
#include "DayViewFixture.h"
#include "PlannerTestSupport.h"

#include <gtest/gtest.h>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace planner_view_day_placement_test_unit {

namespace {

using day_view_test::Day;

class DayView : public CZaraPlannerViewDay {
public:
    void OnPaint(CDC*, const CRect&) override {}
    void OnDrawClient(CDC*, const CRect&) override {}
    BOOL OnKeyDown(UINT, UINT, UINT) override { return FALSE; }
};

class PlannerViewDayPlacementTest : public day_view_test::DayViewFixture<DayView> {
protected:
    int Top(int nHour, int nMinute = 0) const
    {
        const CRect column = view->dayRects[0];
        return column.top - view->GetFirstVisibleRow() * view->rowHeight +
               (nHour * 60 + nMinute) / 60 * view->rowHeight - 1;
    }
};

}  // namespace

TEST_F(PlannerViewDayPlacementTest, OverlappingBoxesShareTheirColumn)
{
    CZaraAppointment* pNine = Add(Day(4, 9), Day(4, 10));
    CZaraAppointment* pHalf = Add(Day(4, 9, 30), Day(4, 11));
    CZaraAppointment* pTen = Add(Day(4, 10), Day(4, 10, 30));
    Show(1);
    const CRect column = view->dayRects[0];
    const int g = DpiScaleValue(3);
    const int w = column.Width() / 2;
    const int rh = view->rowHeight;
    // Columns {9:00, 10:00} and {9:30}; the 9:00 and 10:00 boxes stop
    // before the middle, 9:30 keeps the full width minus the shadow.
    EXPECT_EQ(CRect(column.left, Top(9), column.left + w - g, Top(10)), pNine->GetRectDraw(Day(4)));
    EXPECT_EQ(CRect(column.left, Top(10), column.left + w - g, Top(10) + rh), pTen->GetRectDraw(Day(4)));
    EXPECT_EQ(CRect(column.left + w, Top(9, 30), column.right - 2 * g, Top(11)), pHalf->GetRectDraw(Day(4)));

    // Back to back: one column, full width.
    CZaraAppointment* pEleven = Add(Day(5, 11), Day(5, 12));
    CZaraAppointment* pTwelve = Add(Day(5, 12), Day(5, 13));
    view->SetDateInterval(Day(5), Day(5) + COleDateTimeSpan(0, 23, 59, 59));
    const CRect shown = view->dayRects[0];
    EXPECT_EQ(shown.left, pEleven->GetRectDraw(Day(5)).left);
    EXPECT_EQ(shown.right - 2 * g, pTwelve->GetRectDraw(Day(5)).right);
}

TEST_F(PlannerViewDayPlacementTest, BoxesOverMidnightAndOfNoLength)
{
    CZaraAppointment* pNight = Add(Day(4, 22), Day(5, 2));
    CZaraAppointment* pToMidnight = Add(Day(4, 22), Day(5));
    CZaraAppointment* pZero = Add(Day(4, 7), Day(4, 7));
    Show(2);
    const int rh = view->rowHeight;
    const CRect first = view->dayRects[0];
    const CRect second = view->dayRects[1];
    const int nTop0 = first.top - view->GetFirstVisibleRow() * rh;
    // The night runs to the bottom of the first day and from the top of
    // the second.
    const CRect rectNight1 = pNight->GetRectDraw(Day(4));
    const CRect rectNight2 = pNight->GetRectDraw(Day(5));
    EXPECT_EQ(nTop0 + 22 * rh - 1, rectNight1.top);
    EXPECT_EQ(nTop0 + 24 * rh - 1, rectNight1.bottom);
    EXPECT_EQ(nTop0 - 1, rectNight2.top);
    EXPECT_EQ(nTop0 + 2 * rh - 1, rectNight2.bottom);
    EXPECT_GE(rectNight2.left, second.left);
    // Ending at midnight: no box on the second day.
    ASSERT_EQ(1, pToMidnight->GetDrawMap().GetCount());
    EXPECT_EQ(Day(5), pToMidnight->GetDrawMap().GetInterval(0).dtFinish);
    EXPECT_EQ(rh, pZero->GetRectDraw(Day(4)).Height());
}

TEST_F(PlannerViewDayPlacementTest, AllDayBarsTakeTheFirstFreeRow)
{
    CZaraAppointment* pFirst = Add(Day(4), Day(4), TRUE);
    CZaraAppointment* pSecond = Add(Day(4), Day(5), TRUE);
    CZaraAppointment* pThird = Add(Day(4), Day(4), TRUE);
    pFirst->SetDescription(L"A");  // the order of equal bars
    pThird->SetDescription(L"B");
    CZaraAppointment* pBesideSecond = Add(Day(5), Day(6), TRUE);
    Show(3);
    const int rh = view->rowHeight;
    const int nRow0 = view->GetCaptionHeight() + 1;
    auto topOf = [](CZaraAppointment* pApp) {
        return pApp->GetDrawMap().IsEmpty() ? pApp->GetRectDraw(COleDateTime()).top
                                            : pApp->GetDrawMap().GetInterval(0).pDS->GetRect().top;
    };
    // The query sorts long appointments of a day by length, then text.
    EXPECT_EQ(nRow0, topOf(pSecond));
    EXPECT_EQ(nRow0 + rh + 2, topOf(pFirst));
    EXPECT_EQ(nRow0 + 2 * (rh + 2), topOf(pThird));
    // It meets the two-day bar on day 5 only: second row.
    EXPECT_EQ(nRow0 + rh + 2, topOf(pBesideSecond));
    // One piece over both days of the two-day bar.
    ASSERT_EQ(1, pSecond->GetDrawMap().GetCount());
    EXPECT_EQ(view->dayRects[0].left, pSecond->GetRectDraw(Day(4)).left);
    EXPECT_EQ(view->dayRects[1].right, pSecond->GetRectDraw(Day(5)).right);
    EXPECT_TRUE(pSecond->IsVisibleDraw(Day(4)));
}

TEST_F(PlannerViewDayPlacementTest, HiddenAppointmentsRaiseIconsAtTheTimeBar)
{
    // Rows of an hour in a short window: early and late boxes are hidden.
    ctrl.m_dblFirstWorkingHour = 9.0;
    ctrl.MoveWindow(0, 0, 500, 240);
    view->AdjustLayout(FALSE);
    ASSERT_LT(view->vertScrollPage, 24);
    CZaraAppointment* pLate = Add(Day(4, 23), Day(4, 23, 30));
    Show(1);
    EXPECT_FALSE(pLate->IsVisibleDraw(Day(4)));
    const SIZE size = ctrl.GetImageSize();
    ASSERT_EQ(1, view->downIconRects.GetSize());
    const CRect bar = view->GetTimeBarRect();
    EXPECT_EQ(CRect(CPoint(bar.right - size.cx, bar.bottom - size.cy - 1), size), view->downIconRects[0]);
    EXPECT_EQ(0, view->upIconRects.GetSize());

    // Per cell with flag 0x2000.
    ctrl.m_dwDrawFlags = 0x2000;
    view->AdjustLayout(FALSE);
    ASSERT_EQ(1, view->downIconRects.GetSize());
    const CRect cell = view->dayRects[0];
    EXPECT_EQ(CRect(CPoint(cell.right - size.cx, cell.bottom - size.cy - 1), size), view->downIconRects[0]);

    // Scrolled down to it, it shows and the icon goes.
    EXPECT_TRUE(view->EnsureVisible(pLate, FALSE));
    EXPECT_TRUE(pLate->IsVisibleDraw(Day(4)));
    EXPECT_EQ(0, view->downIconRects.GetSize());
    EXPECT_TRUE(view->EnsureVisible(pLate, FALSE));  // already in view
    // The first view hour is at the top again.
    EXPECT_TRUE(view->EnsureTargetVisible(0, FALSE));
    EXPECT_EQ(0, view->vertScrollPos);
    EXPECT_FALSE(view->EnsureTargetVisible(0, FALSE));  // nothing to move
    EXPECT_TRUE(view->EnsureTargetVisible(7, FALSE));   // the latest end
    EXPECT_GT(view->vertScrollPos, 0);
}

TEST_F(PlannerViewDayPlacementTest, NoTimedAppointmentNoTarget)
{
    Add(Day(4), Day(4), TRUE);
    Show(1);
    EXPECT_FALSE(view->EnsureTargetVisible(6, FALSE));
    EXPECT_FALSE(view->EnsureTargetVisible(4, FALSE));
    EXPECT_EQ(0, view->vertScrollPos);
    EXPECT_FALSE(view->EnsureDateVisible(COleDateTime(), FALSE));

    // Without images no icon is ever added.
    ctrl.SetImageSize(0, 0);
    for (int i = 0; i < 6; i++)
        Add(Day(4), Day(4), TRUE);
    ctrl.MoveWindow(0, 0, 500, 160);
    Show(1);
    EXPECT_EQ(0, view->GetAllDayUpIcons().GetSize() + view->GetAllDayDownIcons().GetSize());
}

}  // namespace planner_view_day_placement_test_unit
