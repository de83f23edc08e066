// Calendar selection and navigation: clicks and drags in single and
// multiple selection, Ctrl toggling, weeks from the week numbers, grey days
// of adjacent months, arrows and the wheel within the allowed range, the
// selection carried along when the view scrolls, Today, Escape and the
// reports to the owner.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CZaraCalendar.h"
#include "CZaraVisualManager.h"
#include "ControlsTestHost.h"

namespace {

// The time of day is not midnight, so a test can tell the current moment from the plain day.
COleDateTime g_today(2026, 5, 13, 10, 30, 0);
COleDateTime TestNow() { return g_today; }

// Counts the calendar's selection reports. Tests set the counter to 0 just before the step they
// measure.
class SelHostWnd : public ControlsHostWnd {
public:
    int nSelChanges = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARA_CALENDAR_ON_SELCHANGED) {
            ++nSelChanges;
            return 0;
        }
        return ControlsHostWnd::WindowProc(message, wParam, lParam);
    }
};

// Replaces the handler for a picked date with a record, so the tests see each pick in order, null
// dates included.
class PickingCalendar : public CZaraCalendar {
public:
    std::vector<COleDateTime> picked;
    void OnDatePicked(const COleDateTime& date) override { picked.push_back(date); }
};

class CalendarSelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CZaraVisualManager::GetInstance();
        // The clock is static and so shared by calendars in general, which is why TearDown takes
        // it out again. TestNow is a plain function without an object, so the day it gives lives
        // in a global.
        CZaraCalendar::SetNowFunction(TestNow);
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"calendar host", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400,
                                  nullptr, nullptr));
        calendar.SetFirstDayOfWeek(1);
        // One month wide.
        ASSERT_TRUE(calendar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &host, 4));
        // The month's size is read from the created calendar, and the window is then fitted to it.
        // The 4 spare pixels are too few for a second month.
        calendar.SetWindowPos(nullptr, 0, 0, calendar.GetMonthSize().cx + 4, calendar.GetMonthSize().cy + 4,
                              SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_EQ(1, calendar.GetMonthCount());
        calendar.SetDate(Day(2026, 5, 13));  // the object was made before the clock seam
        // Drops what the setup itself may have reported, so that tests count from 0.
        host.nSelChanges = 0;
    }
    void TearDown() override
    {
        calendar.DestroyWindow();
        host.DestroyWindow();
        CZaraCalendar::SetNowFunction(nullptr);
        CWnd::DeleteTempMap();
    }
    // Returns a value, so it can use an expectation but not an assertion, which needs a void
    // function. A missing day is recorded as a failure and the test runs on.
    CPoint DayPoint(int nYear, int nMonth, int nDay)
    {
        CRect rect;
        EXPECT_TRUE(calendar.GetDayRect(nYear, nMonth, nDay, rect)) << nDay;
        return rect.CenterPoint();
    }
    // As in real mouse input, the left button's flag is set during the press and the moves but not
    // at the release. Ctrl is passed in the flags and not read from the keyboard.
    void Press(CPoint pt, UINT nFlags = 0) { calendar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | nFlags, MAKELPARAM(pt.x, pt.y)); }
    void Move(CPoint pt, UINT nFlags = 0) { calendar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON | nFlags, MAKELPARAM(pt.x, pt.y)); }
    void Release(CPoint pt, UINT nFlags = 0) { calendar.SendMessage(WM_LBUTTONUP, nFlags, MAKELPARAM(pt.x, pt.y)); }
    static COleDateTime Day(int nYear, int nMonth, int nDay) { return COleDateTime(nYear, nMonth, nDay, 0, 0, 0); }

    SelHostWnd host;
    PickingCalendar calendar;
};

}  // namespace

TEST_F(CalendarSelectionTest, ASingleClickReportsAtThePressAndPicksAtTheRelease)
{
    Press(DayPoint(2026, 5, 20));
    EXPECT_EQ(1, host.nSelChanges) << "reported at the press";
    EXPECT_EQ(0, calendar.GetSelectedCount()) << "held as the drag range until the release";
    // Single selection does not stretch a range: the press on the 20th decides, although the mouse
    // is let go on the 22nd.
    Move(DayPoint(2026, 5, 22));
    Release(DayPoint(2026, 5, 22));
    EXPECT_EQ(1, calendar.GetSelectedCount());
    EXPECT_TRUE(calendar.IsDateSelected(Day(2026, 5, 20))) << "the end does not follow the mouse";
    ASSERT_EQ(1u, calendar.picked.size());
    EXPECT_EQ(Day(2026, 5, 20), calendar.picked[0]);
    EXPECT_EQ(1, host.nSelChanges);
}

TEST_F(CalendarSelectionTest, ADraggedRangeIsCommittedAtTheReleaseAndCtrlFlipsIt)
{
    calendar.SetMultipleSelection(TRUE);
    // A day outside the coming range, there to show that a press without Ctrl clears the old
    // selection.
    calendar.SelectDate(Day(2026, 5, 25), FALSE, FALSE);
    Press(DayPoint(2026, 5, 3));
    EXPECT_EQ(0, host.nSelChanges) << "cleared at the press without a report";
    Move(DayPoint(2026, 5, 6));
    Move(DayPoint(2026, 5, 9));
    Release(DayPoint(2026, 5, 9));
    EXPECT_EQ(1, host.nSelChanges);
    // Both ends count: 3 to 9 May is 9 - 3 + 1 = 7 days. The two moves on the way brought no
    // reports of their own.
    EXPECT_EQ(7, calendar.GetSelectedCount());
    for (int d = 3; d <= 9; d++)
        EXPECT_TRUE(calendar.IsDateSelected(Day(2026, 5, d))) << d;
    EXPECT_FALSE(calendar.IsDateSelected(Day(2026, 5, 25)));
    EXPECT_TRUE(calendar.picked.empty()) << "a range picks nothing";

    // Ctrl: each day of the range flips.
    Press(DayPoint(2026, 5, 8), MK_CONTROL);
    Move(DayPoint(2026, 5, 11), MK_CONTROL);
    Release(DayPoint(2026, 5, 11), MK_CONTROL);
    // The selection was 3 to 9 and Ctrl dragged over 8 to 11. The overlap 8 and 9 goes off, 10 and
    // 11 come on, and days outside the drag such as 3 and 7 stay.
    for (int d : {3, 7, 10, 11})
        EXPECT_TRUE(calendar.IsDateSelected(Day(2026, 5, d))) << d;
    for (int d : {8, 9})
        EXPECT_FALSE(calendar.IsDateSelected(Day(2026, 5, d))) << d;

    // A single Ctrl+click toggles one day.
    Press(DayPoint(2026, 5, 3), MK_CONTROL);
    Release(DayPoint(2026, 5, 3), MK_CONTROL);
    EXPECT_FALSE(calendar.IsDateSelected(Day(2026, 5, 3)));
    Press(DayPoint(2026, 5, 20), MK_CONTROL);
    Release(DayPoint(2026, 5, 20), MK_CONTROL);
    EXPECT_TRUE(calendar.IsDateSelected(Day(2026, 5, 20)));
}

TEST_F(CalendarSelectionTest, AGreyDayScrollsToItsMonthAndSelectsIt)
{
    calendar.SetMultipleSelection(TRUE);
    // May 2026 starts on a Friday: 27 April leads the first row.
    CRect rectFirst;
    ASSERT_TRUE(calendar.GetDayRect(2026, 5, 1, rectFirst));
    // With Monday first, Friday 1 May is in column 4. Four cells to the left is column 0 of the
    // same row, Monday 27 April.
    const CPoint ptApril = rectFirst.CenterPoint() - CSize(4 * calendar.GetCellSize().cx, 0);
    Press(ptApril);
    Release(ptApril);
    EXPECT_EQ(4, calendar.GetFirstMonth());
    // Once April is shown, the same point lies over a different cell. The count of 1 shows that
    // the release there added no second day.
    EXPECT_EQ(1, calendar.GetSelectedCount());
    EXPECT_TRUE(calendar.IsDateSelected(Day(2026, 4, 27)));
}

TEST_F(CalendarSelectionTest, AWeekNumberSelectsItsRow)
{
    calendar.SetMultipleSelection(TRUE);
    calendar.SetShowWeekNumbers(TRUE);
    CRect rectFirst;
    ASSERT_TRUE(calendar.GetDayRect(2026, 5, 1, rectFirst));
    CRect rectMonth;
    calendar.GetMonthRect(0, rectMonth);
    // Three pixels from the month's left edge lies in the week number column, beside the days. The
    // height is taken from the row of 1 May.
    const CPoint ptWeek(rectMonth.left + 3, rectFirst.CenterPoint().y);
    // Checked before the click, so that a point beside the column fails here and not as a wrong
    // selection.
    ASSERT_EQ(Day(2026, 4, 27), calendar.HitTestWeekNumber(ptWeek, TRUE));
    Press(ptWeek);
    Release(ptWeek);
    // The row runs from 27 April to 3 May, so the four grey days of April are selected along with
    // the three days of May.
    EXPECT_EQ(7, calendar.GetSelectedCount());
    EXPECT_TRUE(calendar.IsDateSelected(Day(2026, 4, 27)));
    EXPECT_TRUE(calendar.IsDateSelected(Day(2026, 5, 3)));
}

TEST_F(CalendarSelectionTest, ArrowsAndTheWheelStayWithinTheRange)
{
    // Both limits lie inside a month. April and June can still be shown as a whole, so the view
    // may stand on April, May or June.
    calendar.SetMinDate(Day(2026, 4, 10));
    calendar.SetMaxDate(Day(2026, 6, 5));
    calendar.SelectDate(Day(2026, 5, 20), FALSE, FALSE);
    Press(calendar.GetPrevArrowRect().CenterPoint());
    Release(calendar.GetPrevArrowRect().CenterPoint());
    EXPECT_EQ(4, calendar.GetFirstMonth());
    calendar.ScrollToPrevMonth();
    EXPECT_EQ(4, calendar.GetFirstMonth()) << "not before the minimum's month";

    // The wheel's turn is the signed high word of the parameter. The casts keep the bits of -120,
    // 0xFF88, and one notch is 120.
    EXPECT_TRUE(calendar.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), 0) != 0);
    EXPECT_EQ(5, calendar.GetFirstMonth()) << "a notch towards the user shows the next month";
    // Two notches from May would lead to July, but the view stops at June, the month of the
    // maximum.
    calendar.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-240), 0);
    EXPECT_EQ(6, calendar.GetFirstMonth()) << "not past the maximum's month";
    // Half a notch is less than a step: it answers 0 and leaves the month alone.
    EXPECT_EQ(0, calendar.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)60), 0));
    EXPECT_EQ(6, calendar.GetFirstMonth());
}

TEST_F(CalendarSelectionTest, TheSelectionMovesAlongWithTheView)
{
    calendar.SelectDate(Day(2027, 1, 31), FALSE, FALSE);
    ASSERT_EQ(1, calendar.GetFirstMonth());
    host.nSelChanges = 0;
    // A step of one month from 31 January would give 31 February. As 2027 is not a leap year, the
    // day is held to the 28th.
    calendar.ScrollToNextMonth();
    EXPECT_TRUE(calendar.IsDateSelected(Day(2027, 2, 28))) << "the day number clamped to February";
    EXPECT_EQ(1, host.nSelChanges);

    // Several days move by the same span.
    calendar.SetMultipleSelection(TRUE);
    calendar.SelectDate(Day(2027, 2, 15), FALSE, FALSE);
    calendar.SelectDate(Day(2027, 2, 20), TRUE, FALSE);
    // Asked from the calendar instead of taken to be the 15th, so the test does not depend on the
    // order in which selected days are kept. The absolute difference below serves the same end.
    const COleDateTime first = calendar.GetFirstSelectedDate();
    calendar.ScrollToNextMonth();
    ASSERT_EQ(2, calendar.GetSelectedCount());
    CList<double, double&> lst;
    calendar.GetSelectedDates(lst);
    const double dblA = lst.GetHead(), dblB = lst.GetTail();
    // The values are OLE dates, in which 1.0 is one day. 15 and 20 February are 5 apart, and both
    // move by the 28 days of February to 15 and 20 March.
    EXPECT_DOUBLE_EQ(5.0, std::fabs(dblA - dblB)) << "the gap is kept";
    EXPECT_EQ(3, COleDateTime(dblA).GetMonth());
    EXPECT_EQ(3, COleDateTime(dblB).GetMonth());
    EXPECT_TRUE(calendar.IsDateSelected(Day(2027, 3, first.GetDay()))) << "the first selected day keeps its day number";
}

TEST_F(CalendarSelectionTest, SelectionRulesOfTheProgrammingInterface)
{
    calendar.SetMinDate(Day(2026, 5, 2));
    calendar.SelectDate(Day(2026, 5, 1), FALSE, TRUE);
    EXPECT_FALSE(calendar.IsDateSelected(Day(2026, 5, 1))) << "before the minimum";
    EXPECT_EQ(0, host.nSelChanges);

    CList<double, double&> lst;
    // The list takes its elements by non-const reference, so the date needs a named variable.
    double dbl = (DATE)Day(2026, 5, 4);
    lst.AddTail(dbl);
    calendar.SetSelectedDates(lst);
    EXPECT_FALSE(calendar.IsDateSelected(Day(2026, 5, 4))) << "single selection ignores a list";

    calendar.SetMultipleSelection(TRUE);
    calendar.SetSelectedDates(lst);
    EXPECT_TRUE(calendar.IsDateSelected(Day(2026, 5, 4)));
    calendar.SelectDate(Day(2026, 5, 6), TRUE, FALSE);
    EXPECT_EQ(2, calendar.GetSelectedCount());
    host.nSelChanges = 0;
    // Two days are selected at this point, which single selection could not hold. Both are dropped
    // instead of one being kept.
    calendar.SetMultipleSelection(FALSE);
    EXPECT_EQ(0, calendar.GetSelectedCount());
    EXPECT_EQ(0, host.nSelChanges) << "emptied without a report";

    // The mode change has already emptied the selection, so there is no day to take out and the
    // answer is false.
    EXPECT_FALSE(calendar.UnselectDate(Day(2026, 5, 6)));
    calendar.ClearSelection();
    EXPECT_EQ(0, host.nSelChanges) << "an empty selection is not reported";
}

TEST_F(CalendarSelectionTest, TodayEscapeAndFocusLossHandBackADate)
{
    calendar.SelectDate(Day(2026, 3, 3), FALSE, FALSE);
    ASSERT_EQ(3, calendar.GetFirstMonth());
    // Sends the button's command as a click would. The calendar acts on it although the test has
    // not shown the button.
    calendar.SendMessage(WM_COMMAND, MAKEWPARAM(CZaraCalendar::ID_TODAY_BUTTON, BN_CLICKED), 0);
    EXPECT_EQ(5, calendar.GetFirstMonth()) << "today's month is shown";
    EXPECT_TRUE(calendar.IsDateSelected(Day(2026, 3, 3))) << "the selection stays";
    ASSERT_EQ(1u, calendar.picked.size());
    EXPECT_EQ(g_today, calendar.picked[0]) << "with its time of day";

    // The tests run no message loop, so the key message is built by hand and passed to the step
    // that sees it before dispatch. TRUE means that it was consumed.
    MSG msg = {calendar.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0};
    EXPECT_TRUE(calendar.PreTranslateMessage(&msg));
    ASSERT_EQ(2u, calendar.picked.size());
    // Escape hands back the null date, 0.0, which tells the receiver that no day was chosen.
    EXPECT_EQ(0.0, (DATE)calendar.picked[1]);

    // The calendar must hold the focus first, or moving it to the host would take nothing away.
    calendar.SetFocus();
    host.SetFocus();
    ASSERT_EQ(3u, calendar.picked.size()) << "losing the focus closes a drop-down";
    EXPECT_EQ(0.0, (DATE)calendar.picked[2]);
}
