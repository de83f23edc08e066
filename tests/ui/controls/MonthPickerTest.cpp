// The month picker over a calendar caption: rows centred on the pressed
// month, the jump on release, Escape, the scrolling limits and speed.

#include <gtest/gtest.h>

#include "CZaraCalendar.h"
#include "CZaraMonthPickerWnd.h"
#include "CZaraVisualManager.h"
#include "ControlsTestHost.h"

namespace {

// Pickers are opened over a calendar showing May, June and July 2026, and the tests check which
// month it shows first after a release, Escape or a refused row. Mouse, key and timer messages are
// sent straight to the windows, so no test waits for real input or a running timer. For scrolling,
// the cursor position comes from g_ptCursor through FakeCursor. No test deletes a picker, and once
// one has closed only its saved window handle is used.
POINT g_ptCursor = {0, 0};
BOOL WINAPI FakeCursor(LPPOINT ppt)
{
    *ppt = g_ptCursor;
    return TRUE;
}

class MonthPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CZaraVisualManager::GetInstance();
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"picker host", WS_POPUP | WS_VISIBLE, 0, 0, 900, 400,
                                  nullptr, nullptr));
        calendar.SetFirstDayOfWeek(1);
        ASSERT_TRUE(calendar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &host, 4));
        // A month's size is asked of the created calendar, hence the tiny window first and then
        // room for three months in one row.
        calendar.SetWindowPos(nullptr, 0, 0, 3 * calendar.GetMonthSize().cx + 4, calendar.GetMonthSize().cy + 4,
                              SWP_NOZORDER | SWP_NOACTIVATE);
        calendar.SetDate(COleDateTime(2026, 5, 13, 0, 0, 0));
        // The month indexes 0 to 2 used by the tests rest on this count.
        ASSERT_EQ(3, calendar.GetMonthCount());
    }
    void TearDown() override
    {
        // The cursor function is static and would otherwise stay in force for later tests.
        CZaraMonthPickerWnd::SetCursorPosFunction(nullptr);
        // A test may end with its picker open; it goes before the calendar it was given.
        if (::IsWindow(calendar.GetMonthPicker()))
            ::DestroyWindow(calendar.GetMonthPicker());
        calendar.DestroyWindow();
        host.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    // The index counts the shown months from 0, and the picker is centred on the screen point 300,
    // 200. A failed Create is only reported, since a gtest ASSERT cannot be used in a function
    // that returns a value.
    CZaraMonthPickerWnd* Open(int nMonthIndex)
    {
        CZaraMonthPickerWnd* pPicker = new CZaraMonthPickerWnd(&calendar, nMonthIndex);
        EXPECT_TRUE(pPicker->Create(300, 200));
        return pPicker;
    }
    // Skips the one pixel frame line and goes one pixel into the row: with rows 20 high, row 5
    // gives y = 102.
    LPARAM RowPoint(CZaraMonthPickerWnd* pPicker, int nRow)
    {
        return MAKELPARAM(10, 1 + nRow * pPicker->GetRowHeight() + 1);
    }

    ControlsHostWnd host;
    CZaraCalendar calendar;
};

}  // namespace

TEST_F(MonthPickerTest, ThePressedMonthIsTheMiddleRowAndTheReleaseMovesTheCalendar)
{
    CZaraMonthPickerWnd* pPicker = Open(1);  // June, the second shown month
    EXPECT_EQ(3, pPicker->GetFirstMonth()) << "June three rows down";
    EXPECT_EQ(2026, pPicker->GetFirstYear());
    EXPECT_EQ(3, pPicker->GetHighlightedRow());
    EXPECT_EQ(pPicker->GetSafeHwnd(), calendar.GetMonthPicker());
    EXPECT_EQ(pPicker->GetSafeHwnd(), ::GetCapture());
    CRect rect;
    pPicker->GetWindowRect(rect);
    EXPECT_NEAR(300, rect.CenterPoint().x, 1);
    EXPECT_NEAR(200, rect.CenterPoint().y, 1);
    EXPECT_EQ(7 * pPicker->GetRowHeight() + 2, rect.Height());

    // Two rows below the middle: August takes June's place, second.
    const HWND hwndPicker = pPicker->GetSafeHwnd();
    pPicker->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, RowPoint(pPicker, 5));
    pPicker->SendMessage(WM_LBUTTONUP, 0, RowPoint(pPicker, 5));
    EXPECT_FALSE(::IsWindow(hwndPicker)) << "closed and gone";
    EXPECT_EQ(nullptr, calendar.GetMonthPicker());
    // The rows start at March, so row 5 is August. The pressed month was at index 1, so the
    // calendar starts one month earlier, in July.
    EXPECT_EQ(7, calendar.GetFirstMonth());
    EXPECT_EQ(COleDateTime(2026, 8, 1, 0, 0, 0), calendar.GetMonthDate(1));
}

TEST_F(MonthPickerTest, TheBottomFrameLineCountsAsARowAndEscapeChangesNothing)
{
    CZaraMonthPickerWnd* pPicker = Open(0);
    CRect rectClient;
    pPicker->GetClientRect(rectClient);
    pPicker->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, rectClient.bottom - 1));
    // The rows 0 to 6 are February to August. The last pixel line gives 7, and February plus seven
    // months is September.
    EXPECT_EQ(7, pPicker->GetHighlightedRow());
    pPicker->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, rectClient.bottom - 1));
    EXPECT_EQ(9, calendar.GetFirstMonth()) << "four months on from May";

    pPicker = Open(0);
    const HWND hwndPicker = pPicker->GetSafeHwnd();
    MSG msg = {hwndPicker, WM_KEYDOWN, VK_ESCAPE, 0};
    EXPECT_TRUE(pPicker->PreTranslateMessage(&msg));
    EXPECT_FALSE(::IsWindow(hwndPicker));
    EXPECT_EQ(9, calendar.GetFirstMonth());
}

// The picker never takes the focus: Escape goes to the calendar, which
// hands it to its open picker.
TEST_F(MonthPickerTest, EscapeTypedIntoTheCalendarClosesItsOpenPickerAndNothingElse)
{
    calendar.SetFocus();
    CZaraMonthPickerWnd* pPicker = Open(1);
    const HWND hwndPicker = pPicker->GetSafeHwnd();
    // August is highlighted first: if Escape took the highlighted row, the calendar would move to
    // July.
    pPicker->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, RowPoint(pPicker, 5));
    MSG msg = {calendar.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0};
    // Offers the message to the calendar and then to its parents until one returns TRUE, as the
    // message loop would.
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(nullptr, &msg)) << "the key is spent";
    EXPECT_FALSE(::IsWindow(hwndPicker)) << "the picker closed";
    EXPECT_EQ(nullptr, calendar.GetMonthPicker());
    EXPECT_EQ(5, calendar.GetFirstMonth()) << "the calendar stays on May";
    EXPECT_TRUE(::IsWindow(calendar.GetSafeHwnd()));
}

TEST_F(MonthPickerTest, ScrollingStopsAtTheLimitsAndSpeedsUpWithDistance)
{
    calendar.SetMaxDate(COleDateTime(2027, 3, 10, 0, 0, 0));
    calendar.SetMinDate(COleDateTime(2026, 1, 5, 0, 0, 0));
    CZaraMonthPickerWnd* pPicker = Open(0);
    // More calls than needed: seven steps take the first row from February to September, where the
    // seventh row is March 2027.
    for (int i = 0; i < 30; i++)
        pPicker->ScrollForward();
    EXPECT_EQ(9, pPicker->GetFirstMonth()) << "the last row stops at March";
    EXPECT_EQ(2026, pPicker->GetFirstYear());
    for (int i = 0; i < 30; i++)
        pPicker->ScrollBack();
    EXPECT_EQ(1, pPicker->GetFirstMonth());
    EXPECT_EQ(2026, pPicker->GetFirstYear());

    CZaraMonthPickerWnd::SetCursorPosFunction(FakeCursor);
    CRect rect;
    pPicker->GetWindowRect(rect);
    g_ptCursor = {rect.left + 5, rect.bottom + 400};
    pPicker->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, rect.Height() + 400));
    EXPECT_EQ(-1, pPicker->GetHighlightedRow());
    // Sent by hand, one message is one tick, and it moves the rows by one month, from January to
    // February.
    pPicker->SendMessage(WM_TIMER, CZaraMonthPickerWnd::TIMER_SCROLL);
    EXPECT_EQ(50u, pPicker->GetTimerInterval()) << "far away: the fastest";
    EXPECT_EQ(2, pPicker->GetFirstMonth());
    CRect rectClient;
    pPicker->GetClientRect(rectClient);
    pPicker->ClientToScreen(rectClient);
    g_ptCursor = {rect.left + 5, rectClient.bottom + 2};
    pPicker->SendMessage(WM_TIMER, CZaraMonthPickerWnd::TIMER_SCROLL);
    // The interval is 200 ms times the row height over the distance, at least 50. Rows 20 high
    // give 2000 ms at 2 pixels, while 400 pixels would give 10 and so 50.
    EXPECT_EQ((UINT)std::max(50, 200 * pPicker->GetRowHeight() / 2), pPicker->GetTimerInterval());
    g_ptCursor = {rect.left + 5, rectClient.top + 3};
    // Read again here because the tick just before may have scrolled.
    const int nMonth = pPicker->GetFirstMonth();
    pPicker->SendMessage(WM_TIMER, CZaraMonthPickerWnd::TIMER_SCROLL);
    EXPECT_EQ(200u, pPicker->GetTimerInterval()) << "inside: no scrolling";
    EXPECT_EQ(nMonth, pPicker->GetFirstMonth());
}

TEST_F(MonthPickerTest, ARowOutsideTheRangeIsNotOfferedAndItsReleaseChangesNothing)
{
    calendar.SetMinDate(COleDateTime(2026, 4, 10, 0, 0, 0));
    calendar.SetMaxDate(COleDateTime(2026, 8, 20, 0, 0, 0));
    const struct {
        const char* pszName;
        int nMonthIndex;  // pressed: the middle row
        int nRow;         // released
        int nFirstMonth;  // the calendar's first month after
    } cases[] = {
        {"March, before the minimum", 0, 0, 6},
        {"November, after the maximum", 2, 6, 6},
        {"June, inside", 2, 1, 4},
    };
    for (const auto& c : cases) {
        // Each case starts from June, July and August, as an earlier one may have moved the
        // calendar.
        calendar.ShowMonth(2026, 6);
        ASSERT_EQ(6, calendar.GetFirstMonth());
        CZaraMonthPickerWnd* pPicker = Open(c.nMonthIndex);
        pPicker->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, RowPoint(pPicker, c.nRow));
        pPicker->SendMessage(WM_LBUTTONUP, 0, RowPoint(pPicker, c.nRow));
        EXPECT_EQ(nullptr, calendar.GetMonthPicker()) << c.pszName;
        EXPECT_EQ(2026, calendar.GetFirstYear()) << c.pszName;
        // In the last case August is the middle row, so row 1 is June; put at index 2, it makes
        // April the first month.
        EXPECT_EQ(c.nFirstMonth, calendar.GetFirstMonth()) << c.pszName;
    }
}

TEST_F(MonthPickerTest, APressOnACaptionOpensThePicker)
{
    CRect rectMonth;
    calendar.GetMonthRect(1, rectMonth);
    const CPoint pt(rectMonth.CenterPoint().x, rectMonth.top + 4);
    CRect rectCaption;
    ASSERT_EQ(1, calendar.HitTestMonthCaption(pt, rectCaption));
    calendar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    // Stops the test here if no picker opened, since the pointer below is used without a check.
    ASSERT_TRUE(::IsWindow(calendar.GetMonthPicker()));
    CWnd* pPicker = CWnd::FromHandle(calendar.GetMonthPicker());
    CRect rect;
    pPicker->GetWindowRect(rect);
    CPoint ptCentre = rectCaption.CenterPoint();
    calendar.ClientToScreen(&ptCentre);
    EXPECT_NEAR(ptCentre.x, rect.CenterPoint().x, 1);
    // Cancelling closes it.
    pPicker->SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(::IsWindow(calendar.GetMonthPicker()));
}
