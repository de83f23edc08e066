// The calendar bar: a child control with one stretched month that reports
// picked days as its command and selection changes to its owner, its
// calendar style bits, its size and its status prompt.

#include <gtest/gtest.h>

#include "CZaraCalendarBar.h"
#include "CZaraVisualManager.h"
#include "ControlsTestHost.h"

namespace {

// Stands in for the bar's owner. It counts selection reports and keeps the string id of each
// prompt request, answering both with 0 so that they end here. Other messages go to the base host,
// whose clicks list the tests read for commands.
class BarHostWnd : public ControlsHostWnd {
public:
    int nSelChanges = 0;
    std::vector<WPARAM> messageStrings;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARA_CALENDAR_ON_SELCHANGED) {
            ++nSelChanges;
            return 0;
        }
        if (message == 0x0362) {  // WM_SETMESSAGESTRING
            messageStrings.push_back(wParam);
            return 0;
        }
        return ControlsHostWnd::WindowProc(message, wParam, lParam);
    }
};

class CalendarBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CZaraVisualManager::GetInstance();
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"bar host", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400,
                                  nullptr, nullptr));
    }
    void TearDown() override
    {
        // A test that works with its own bars leaves this one without a window, hence the check.
        // The bar goes before the host, because destroying a parent window takes its child windows
        // along.
        if (bar.GetSafeHwnd() != nullptr)
            bar.DestroyWindow();
        host.DestroyWindow();
        // MFC clears its temporary handle map during idle processing. Doing it here keeps wrappers
        // made in one test from reaching the next.
        CWnd::DeleteTempMap();
    }
    // Sends a press and a release to the centre of the day's cell, in the calendar's client
    // coordinates. The day must belong to a shown month. SendMessage returns after the handling,
    // so results can be checked at once. A failed assertion leaves just this helper, not the
    // calling test.
    void Click(const COleDateTime& date)
    {
        CZaraCalendar& calendar = bar.GetCalendar();
        CRect rect;
        ASSERT_TRUE(calendar.GetDayRect(date.GetYear(), date.GetMonth(), date.GetDay(), rect));
        const LPARAM lp = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
        calendar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lp);
        calendar.SendMessage(WM_LBUTTONUP, 0, lp);
    }

    BarHostWnd host;
    CZaraCalendarBar bar;
};

}  // namespace

TEST_F(CalendarBarTest, AControlShowsOneStretchedMonthAndReportsThePickedDay)
{
    ASSERT_TRUE(bar.CreateControl(&host, CRect(10, 10, 310, 260), 77));
    CZaraCalendar& calendar = bar.GetCalendar();
    ASSERT_TRUE(calendar.GetSafeHwnd() != nullptr);
    EXPECT_NE(0u, calendar.GetStyle() & WS_BORDER);
    EXPECT_EQ(1, calendar.GetMonthCount());
    CRect rectBar, rectCalendar;
    bar.GetClientRect(rectBar);
    calendar.GetWindowRect(rectCalendar);
    // The bar's client area is compared with the calendar's whole window, border included. One
    // rectangle is in client and the other in screen coordinates, so just their sizes can be
    // compared.
    EXPECT_EQ(rectBar.Size(), rectCalendar.Size()) << "the calendar fills the bar";
    EXPECT_EQ(&host, bar.GetOwner());
    EXPECT_NE(0u, bar.GetCalendarStyle() & CZaraCalendarBar::STYLE_WEEK_NUMBERS) << "the default style 27";

    // Brings May 2026 into view, without which Click would find no cell for the 20th.
    calendar.SetDate(COleDateTime(2026, 5, 13, 0, 0, 0));
    host.clicks.clear();
    Click(COleDateTime(2026, 5, 20, 0, 0, 0));
    ASSERT_EQ(1u, host.clicks.size());
    EXPECT_EQ(77, host.clicks[0]) << "the status command";
    EXPECT_TRUE(calendar.IsDateSelected(COleDateTime(2026, 5, 20, 0, 0, 0)));
    // The counter was not reset after SetDate, so this is a lower bound and not an exact count.
    EXPECT_GT(host.nSelChanges, 0) << "the bar reports selection changes for its calendar";
}

TEST_F(CalendarBarTest, TheStyleDecidesWeekNumbersAndSelection)
{
    ASSERT_TRUE(bar.CreateControl(&host, CRect(0, 0, 300, 250), 5, TRUE));
    CZaraCalendar& calendar = bar.GetCalendar();
    EXPECT_TRUE(calendar.IsMultipleSelection());
    calendar.SelectDate(COleDateTime(2026, 5, 4, 0, 0, 0), FALSE, FALSE);
    calendar.SelectDate(COleDateTime(2026, 5, 5, 0, 0, 0), TRUE, FALSE);
    ASSERT_EQ(2, calendar.GetSelectedCount());
    // 0x18 is 24, which is the default 27 less 3. The two lowest bits are gone, and so is the
    // multiple selection asked for at creation.
    bar.SetCalendarStyle(0x18);
    EXPECT_FALSE(calendar.IsMultipleSelection());
    EXPECT_EQ(0, calendar.GetSelectedCount()) << "a single-selection style starts empty";
    EXPECT_EQ(0, calendar.GetFirstWeekNumbers().GetSize()) << "no week numbers";

    // The size is one month plus a gap on either side. With a month 150 wide and gaps of 4 it
    // would be 158.
    const CSize size = bar.CalcSize(FALSE);
    EXPECT_EQ(calendar.GetMonthSize().cx + 2 * calendar.GetGaps().cx, size.cx);
    EXPECT_EQ(calendar.GetMonthSize().cy + 2 * calendar.GetGaps().cy, size.cy);
}

// The bar's size holds the Today button's strip whenever its calendar shows
// the button, also while the bar itself is still hidden.
TEST_F(CalendarBarTest, TheSizeMakesRoomForTheTodayButtonBeforeTheBarIsShown)
{
    // WS_VISIBLE is left out on purpose. Windows reports a child of a hidden window as not
    // visible, so a size that relied on the button's visibility would miss the strip here.
    ASSERT_TRUE(bar.Create(&host, WS_CHILD | CBRS_ALIGN_TOP, 9));
    CZaraCalendar& calendar = bar.GetCalendar();
    struct Case {
        BOOL bShown;
        bool bStrip;
    };
    for (const Case& c : {Case{FALSE, false}, Case{TRUE, true}}) {
        SCOPED_TRACE(c.bShown);
        calendar.SetShowTodayButton(c.bShown);
        CRect rectButton;
        calendar.GetTodayButton().GetClientRect(rectButton);
        const CSize size = bar.CalcSize(FALSE);
        // The strip is the button's height plus 10, so a button 24 high adds 34. Without the
        // button nothing is added.
        EXPECT_EQ(calendar.GetMonthSize().cy + 2 * calendar.GetGaps().cy + (c.bStrip ? rectButton.Height() + 10 : 0),
                  size.cy);
        if (c.bStrip)
            EXPECT_GT(rectButton.Height(), 0);
    }
}

TEST_F(CalendarBarTest, TheStatusPromptIsTheCommandOrTheIdlePrompt)
{
    ASSERT_TRUE(bar.CreateControl(&host, CRect(0, 0, 300, 250), 1234));
    bar.ShowCommandMessageString(0);
    // A command id of -1 means that the bar has no command, so it must ask for the idle prompt
    // instead.
    CZaraCalendarBar idle(COleDateTime(2026, 5, 13, 0, 0, 0), (UINT)-1);
    ASSERT_TRUE(idle.Create(&host, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 8));
    idle.SetOwner(&host);
    idle.ShowCommandMessageString(0);
    // An assertion rather than an expectation, because the next two lines index the list. The
    // entries stand in the order of the two calls.
    ASSERT_EQ(2u, host.messageStrings.size());
    EXPECT_EQ(1234u, host.messageStrings[0]);
    EXPECT_EQ(0xE001u, host.messageStrings[1]) << "the idle prompt";
    idle.DestroyWindow();
}

TEST_F(CalendarBarTest, ACopyStartsOnTheSourcesSelectedDay)
{
    // Neither bar gets a window, so the selected day must pass from one calendar object to the
    // other without one.
    CZaraCalendarBar source(COleDateTime(2027, 2, 14, 0, 0, 0), 3);
    CZaraCalendarBar copy(source, 3, TRUE);
    EXPECT_TRUE(copy.GetCalendar().IsDateSelected(COleDateTime(2027, 2, 14, 0, 0, 0)));
    EXPECT_NE(0u, copy.GetCalendarStyle() & CZaraCalendarBar::STYLE_MULTIPLE_SELECTION);
    EXPECT_NE(0u, copy.GetCalendarStyle() & CZaraCalendarBar::STYLE_WEEK_NUMBERS);
}
