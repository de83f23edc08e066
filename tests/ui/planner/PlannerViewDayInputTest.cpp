// The day view's input: areas of points, moving the selected time with
// the keyboard, whole days selected in the bands, and its creation by
// class record.
#include "DayViewFixture.h"

#include <gtest/gtest.h>

#include <memory>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace planner_view_day_input_test_unit {

namespace {

using day_view_test::Day;

// Uses the day view class itself, so its real OnKeyDown and mouse handlers run. Selections here
// end on the last second of their last row: a row at 10:00 ends at 10:29:59.
class PlannerViewDayInputTest : public day_view_test::DayViewFixture<CZaraPlannerViewDay> {
protected:
    void SetUp() override
    {
        DayViewFixture::SetUp();
        // Set after the base SetUp, because ctrl and view must exist first; the layout is then
        // worked out again for the new row length.
        ctrl.m_TimeDelta = 1;  // 30-minute rows
        view->AdjustLayout(FALSE);
    }
    void TearDown() override
    {
        DayViewFixture::TearDown();
    }
    // Sends one key with Shift faked through the shared ShiftHeld() flag, then clears the flag so
    // that later keys come unshifted. It expects the view to handle the key, so one the view
    // ignores has to go to OnKeyDown directly.
    void Key(UINT nChar, BOOL bShift = FALSE)
    {
        day_view_test::ShiftHeld() = bShift;
        EXPECT_TRUE(view->OnKeyDown(nChar, 1, 0));
        day_view_test::ShiftHeld() = FALSE;
    }
};

}  // namespace

TEST_F(PlannerViewDayInputTest, CreatedByItsClassRecord)
{
    std::unique_ptr<CObject> pObject(RUNTIME_CLASS(CZaraPlannerViewDay)->CreateObject());
    ASSERT_NE(nullptr, dynamic_cast<CZaraPlannerViewDay*>(pObject.get()));
    EXPECT_EQ(CString(L"Day View"), static_cast<CZaraPlannerViewDay*>(pObject.get())->GetViewName());
}

TEST_F(PlannerViewDayInputTest, AreasOfPoints)
{
    const CRect bar = view->GetTimeBarRect();
    const int nCaption = view->GetCaptionHeight();
    const int nAllDay = view->GetAllDayHeight();
    const int x = view->rectClient.left + 10;
    // Above the time bar's labels, level with the captions, lies a corner that belongs to no area.
    EXPECT_EQ(CZaraPlannerView::HitNowhere, view->HitTest(CPoint(bar.left + 2, 2)));
    EXPECT_EQ(CZaraPlannerView::HitTimeBar, view->HitTest(CPoint(bar.left + 2, nCaption + nAllDay + 5)));
    EXPECT_EQ(CZaraPlannerView::HitHeader, view->HitTest(CPoint(x, 2)));
    EXPECT_EQ(CZaraPlannerView::HitAllDayArea, view->HitTest(CPoint(x, nCaption + 1)));
    EXPECT_EQ(CZaraPlannerView::HitClientArea, view->HitTest(CPoint(x, view->rectClient.top + 5)));
    EXPECT_EQ(DROPEFFECT_SCROLL, view->OnDragScroll(0, CPoint(x, 2)));
}

TEST_F(PlannerViewDayInputTest, UpAndDownKeepToTheRowsOrMoveTheRange)
{
    // One day: the first row stays the first row.
    view->SetSelection(Day(4), Day(4), FALSE);
    Key(VK_UP);
    EXPECT_EQ(Day(4), view->selStart);
    EXPECT_EQ(Day(4, 0, 29, 59), view->selEnd);
    Key(VK_DOWN);
    EXPECT_EQ(Day(4, 0, 30), view->selStart);

    // Three days: from the first row of the first day to the previous day.
    view->SetDateInterval(Day(4), Day(6) + COleDateTimeSpan(0, 23, 59, 59));
    view->SetSelection(Day(4), Day(4), FALSE);
    // The range keeps its three days and moves back by one, 4..6 to 3..5. The selection lands on
    // the first row of the 3rd, not on its last.
    Key(VK_UP);
    EXPECT_EQ(Day(3), view->dateStart);
    EXPECT_EQ(Day(5, 23, 59, 59), view->dateEnd);
    EXPECT_EQ(Day(3), view->selStart);
}

// The end, 11:09:59, lies in a later hour than the start of its row. Down has to step from 10:40
// by 30 minutes to 11:10; stepping from 11:00, the half hour that holds the end, would give 11:30.
TEST_F(PlannerViewDayInputTest, KeysMoveARowThatRunsIntoTheNextHour)
{
    // 10:40 .. 11:09:59: the moving end's row starts at 10:40.
    view->SetSelection(Day(4, 10, 40), Day(4, 10, 40), FALSE);
    ASSERT_EQ(Day(4, 11, 9, 59), view->selEnd);
    Key(VK_DOWN);
    EXPECT_EQ(Day(4, 11, 10), view->selStart);
    EXPECT_EQ(Day(4, 11, 39, 59), view->selEnd);
}

TEST_F(PlannerViewDayInputTest, PageAndEndKeys)
{
    view->SetSelection(Day(4, 10), Day(4, 10), FALSE);
    // Scrolled as far down as it goes, so Page Down has no further page and selects the day's last
    // row.
    view->vertScrollPos = view->vertScrollMax - view->vertScrollPage + 1;
    Key(VK_NEXT);
    EXPECT_EQ(Day(4, 23, 30), view->selStart);
    EXPECT_EQ(Day(4, 23, 59, 59), view->selEnd);

    ctrl.m_dblLastWorkingHour = 17.0;
    // End selects the row that finishes at the last working hour: 17:00 less 30 minutes is 16:30.
    Key(VK_END);
    EXPECT_EQ(Day(4, 16, 30), view->selStart);
    // 8.45 hours is 8:27; Home selects the row at 8:30, not the one at 8:00 that contains 8:27.
    ctrl.m_dblFirstWorkingHour = 8.45;
    Key(VK_HOME);
    EXPECT_EQ(Day(4, 8, 30), view->selStart);
    // Shift keeps the anchor.
    Key(VK_END, TRUE);
    EXPECT_EQ(Day(4, 8, 30), view->selStart);
    EXPECT_EQ(Day(4, 16, 59, 59), view->selEnd);
    // Called directly because Key() expects TRUE, and a letter is left unhandled.
    EXPECT_FALSE(view->OnKeyDown('A', 1, 0));
}

TEST_F(PlannerViewDayInputTest, ShiftRightOnTheLastDayMovesTheRange)
{
    view->SetDateInterval(Day(4), Day(5) + COleDateTimeSpan(0, 23, 59, 59));
    view->SetSelection(Day(4, 10), Day(4, 10), FALSE);
    Key(VK_RIGHT, TRUE);
    EXPECT_EQ(Day(4, 10), view->selStart);  // extended within the range
    EXPECT_EQ(Day(5, 10, 29, 59), view->selEnd);
    // With the date on the range's last day, Shift+Right moves the range on by a day. Both ends of
    // the selection go along: 4th 10:00 becomes 5th 10:00, and 5th 10:29:59 becomes 6th 10:29:59.
    view->date = Day(5);
    Key(VK_RIGHT, TRUE);
    EXPECT_EQ(Day(5), view->dateStart);
    EXPECT_EQ(Day(5, 10), view->selStart);
    EXPECT_EQ(Day(6, 10, 29, 59), view->selEnd);
}

TEST_F(PlannerViewDayInputTest, KeysDuringAMoveCancelIt)
{
    CZaraAppointment* pApp = Add(Day(4, 10), Day(4, 11));
    Show(1);
    // Sets up the state of a move in progress without any mouse input. The key is then used up by
    // the cancel, so it reports TRUE but leaves the selection where it was.
    view->capturedAppointment = pApp;
    ctrl.SetCaptured(TRUE);
    const COleDateTime start = view->selStart;
    EXPECT_TRUE(view->OnKeyDown(VK_DOWN, 1, 0));
    EXPECT_EQ(start, view->selStart);
    EXPECT_EQ(nullptr, view->capturedAppointment);  // the cancel stopped the capture
}

TEST_F(PlannerViewDayInputTest, ClicksInTheBandsSelectWholeDays)
{
    view->SetDateInterval(Day(4), Day(6) + COleDateTimeSpan(0, 23, 59, 59));
    const int y = view->GetCaptionHeight() + 2;
    const CPoint second(view->dayRects[1].left + 5, y);
    const CPoint third(view->dayRects[2].left + 5, y);
    EXPECT_TRUE(view->OnLButtonDown(0, second));
    EXPECT_EQ(Day(5), view->selStart);
    EXPECT_EQ(Day(5, 23, 59, 59), view->selEnd);
    EXPECT_TRUE(view->IsWholeDaySelected(1));
    EXPECT_TRUE(view->OnLButtonDown(MK_SHIFT, third));
    EXPECT_EQ(Day(5), view->selStart);
    EXPECT_EQ(Day(6, 23, 59, 59), view->selEnd);
    const CPoint first(view->dayRects[0].left + 5, 3);  // the captions
    EXPECT_TRUE(view->OnLButtonDown(MK_SHIFT, first));
    // Extending backwards leaves selStart later than selEnd: the start stays the anchor but
    // switches from the first to the last second of the 5th, so that the whole day remains
    // selected. Code that reads the two must not assume they are in order.
    EXPECT_EQ(Day(5, 23, 59, 59), view->selStart);
    EXPECT_EQ(Day(4), view->selEnd);
}

}  // namespace planner_view_day_input_test_unit
