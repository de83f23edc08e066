// The calendar control: month layout and centring, day cells of the first,
// middle and last months, hit testing against the allowed range and the
// null date, week numbers, the Today button, painting of selected, today's
// and marked days, and the self-deleting popup kept inside the work area.

#include <gtest/gtest.h>

#include "CZaraCalendar.h"
#include "CZaraDateTimeCtrl.h"
#include "CZaraGlobalData.h"
#include "CZaraShadowWnd.h"
#include "CZaraGlobalUtils.h"
#include "CZaraVisualManager.h"
#include "CZaraVisualManager2003.h"
#include "CZaraVisualManagerVS2012.h"
#include "ControlsTestHost.h"
#include "DibCanvas.h"
#include "ScopedRestore.h"
#include "ShadowRefusal.h"
#include "ZaraCalendarDays.h"
#include "ZaraCalendarPlannerLink.h"
#include "ZaraLookControlsTable.h"

#include <algorithm>
#include <utility>
#include <climits>
#include <memory>
#include <vector>

namespace {

// Can be changed by a test, so SetUp gives it its starting value again each time.
COleDateTime g_now(2026, 5, 13, 10, 30, 0);
COleDateTime FakeNow() { return g_now; }

class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CZaraVisualManager::GetInstance();
        g_now = COleDateTime(2026, 5, 13, 10, 30, 0);
        CZaraCalendar::SetNowFunction(FakeNow);
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"calendar host", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600,
                                  nullptr, nullptr));
    }
    // Tests of drop-downs leave the pointer null, and others may have destroyed the window
    // already. A child calendar does not delete itself, so the object is freed here.
    void TearDown() override
    {
        if (pCalendar != nullptr && pCalendar->GetSafeHwnd() != nullptr)
            pCalendar->DestroyWindow();
        delete pCalendar;
        host.DestroyWindow();
        CZaraCalendar::SetNowFunction(nullptr);
        CWnd::DeleteTempMap();
    }
    // Overwrites the kept pointer. A test that wants a second calendar must first destroy and
    // delete the one before and set the pointer to null. The week starts on Monday, on which the
    // column numbers in the tests rest.
    CZaraCalendar& Create(const CRect& rect)
    {
        pCalendar = new CZaraCalendar;
        pCalendar->SetFirstDayOfWeek(1);
        EXPECT_TRUE(pCalendar->Create(WS_CHILD | WS_VISIBLE, rect, &host, 1));
        return *pCalendar;
    }
    // The width that holds n months side by side.
    int WidthFor(int nMonths)
    {
        // A throwaway calendar gives the width of one month. Its own window size does not matter,
        // and it is destroyed before the object leaves its scope.
        CZaraCalendar probe;
        probe.SetFirstDayOfWeek(1);
        probe.Create(WS_CHILD, CRect(0, 0, 50, 50), &host, 2);
        const int cx = probe.GetMonthSize().cx * nMonths;
        probe.DestroyWindow();
        return cx;
    }

    ControlsHostWnd host;
    CZaraCalendar* pCalendar = nullptr;
};

}  // namespace

TEST_F(CalendarTest, ASmallWindowShowsOneMonthAndAWideOneCentresItsMonths)
{
    // Too small for a month, yet one is still laid out: the count does not drop to 0.
    CZaraCalendar& small = Create(CRect(0, 0, 40, 40));
    EXPECT_EQ(1, small.GetMonthCount());
    EXPECT_EQ(COleDateTime(2026, 5, 1, 0, 0, 0), small.GetFirstVisibleDate());
    // A visible range ends in the last second of its last day, not at that day's midnight.
    EXPECT_EQ(COleDateTime(2026, 5, 31, 23, 59, 59), small.GetLastVisibleDate());
    small.DestroyWindow();
    delete pCalendar;
    pCalendar = nullptr;

    const int cx = WidthFor(3);
    // The 31 spare pixels are too few for a fourth month, and their odd number tests the rounding:
    // 15 go to the left and 16 to the right.
    CZaraCalendar& wide = Create(CRect(0, 0, cx + 31, 200));
    CRect rectClient;
    wide.GetClientRect(rectClient);
    ASSERT_EQ(3, wide.GetColumns());
    CRect rect0, rect2;
    ASSERT_TRUE(wide.GetMonthRect(0, rect0));
    ASSERT_TRUE(wide.GetMonthRect(2, rect2));
    EXPECT_EQ((rectClient.Width() - cx) / 2, rect0.left) << "centred horizontally";
    EXPECT_EQ(0, rect0.top) << "and kept at the top";
    EXPECT_EQ(rectClient.Width() - rect2.right, rect0.left + (rectClient.Width() - cx) % 2);
    CRect rectNone;
    // Months 0 to 2 are shown, so index 3 is one past the end. It must fail and also leave the
    // rectangle empty.
    EXPECT_FALSE(wide.GetMonthRect(3, rectNone));
    EXPECT_TRUE(rectNone.IsRectEmpty());
    // Indices count from the first shown month: May is 0, July is 2, and August is not shown and
    // gives -1.
    EXPECT_EQ(2, wide.GetMonthIndex(2026, 7));
    EXPECT_EQ(-1, wide.GetMonthIndex(2026, 8));
    EXPECT_EQ(COleDateTime(2026, 7, 31, 23, 59, 59), wide.GetLastVisibleDate());
}

TEST_F(CalendarTest, OnlyTheOuterMonthsShowTheirNeighboursDays)
{
    CZaraCalendar& calendar = Create(CRect(0, 0, WidthFor(3) + 10, 200));
    ASSERT_EQ(3, calendar.GetMonthCount());
    // May 2026 starts on a Friday: with Monday first, four days of April lead.
    int nCountBefore[3] = {}, nCountAfter[3] = {};
    for (int n = 0; n < 3; n++) {
        // Six rows of seven days. A cell that the month leaves blank comes back as an empty
        // rectangle.
        CRect cells[42];
        int nCol0 = 0, nPrev = 0;
        calendar.GetDayRects(n, cells, nCol0, nPrev);
        const COleDateTime first = calendar.GetMonthDate(n);
        const int nDays = zara::GetDaysInMonth(first.GetMonth(), first.GetYear());
        for (int k = 0; k < 42; k++) {
            if (cells[k].IsRectEmpty())
                continue;
            // Turns a cell index into a day number. With the 1st in column 4, cell 0 gives -3 and
            // belongs to the month before, cell 4 gives 1 and cell 34 gives 31.
            const int nDay = k - nCol0 + 1;
            nCountBefore[n] += nDay < 1 ? 1 : 0;
            nCountAfter[n] += nDay > nDays ? 1 : 0;
        }
        if (n == 0) {
            EXPECT_EQ(4, nCol0);
            EXPECT_EQ(30, nPrev) << "April";
        }
    }
    // The four are 27 to 30 April. May's trailing days, both sides of June and July's leading days
    // stay blank, because the neighbouring month is itself on show or the row is not at the outer
    // edge.
    EXPECT_EQ(4, nCountBefore[0]);
    EXPECT_EQ(0, nCountAfter[0]);
    EXPECT_EQ(0, nCountBefore[1]);
    EXPECT_EQ(0, nCountAfter[1]);
    EXPECT_EQ(0, nCountBefore[2]);
    EXPECT_GT(nCountAfter[2], 0);

    // Hitting the first month's grey days gives April, flagged as before.
    CRect rectCell;
    ASSERT_TRUE(calendar.GetDayRect(2026, 5, 1, rectCell));
    int nAdjacent = 0;
    EXPECT_EQ(COleDateTime(2026, 5, 1, 0, 0, 0), calendar.HitTestDate(rectCell.CenterPoint(), nAdjacent));
    EXPECT_EQ(0, nAdjacent);
    // One cell left of Friday 1 May is Thursday 30 April, a grey day in the same row.
    const CPoint ptApril = rectCell.CenterPoint() - CSize(calendar.GetCellSize().cx, 0);
    EXPECT_EQ(COleDateTime(2026, 4, 30, 0, 0, 0), calendar.HitTestDate(ptApril, nAdjacent));
    EXPECT_EQ(-1, nAdjacent);
    // This hit test answers for days of the shown month itself, so the grey day that was just hit
    // gives the null date here.
    EXPECT_EQ(0.0, (DATE)calendar.HitTestCurrentMonthDate(ptApril));
    // With FALSE the point need not lie in the week number column: a point over a day answers with
    // the first day of its row.
    EXPECT_EQ(COleDateTime(2026, 4, 27, 0, 0, 0), calendar.HitTestWeekNumber(ptApril, FALSE))
        << "the first row starts on Monday 27 April";
}

TEST_F(CalendarTest, DaysOutsideTheRangeAndTheNullDateAreNeverHit)
{
    CZaraCalendar& calendar = Create(CRect(0, 0, 300, 200));
    // The limits are whole days. The minimum's 15:00 goes back to midnight and the maximum's 1:00
    // goes forward to the last second, so neither day is cut short.
    calendar.SetMinDate(COleDateTime(2026, 5, 10, 15, 0, 0));
    calendar.SetMaxDate(COleDateTime(2026, 5, 20, 1, 0, 0));
    EXPECT_EQ(COleDateTime(2026, 5, 10, 0, 0, 0), calendar.GetMinDate());
    EXPECT_EQ(COleDateTime(2026, 5, 20, 23, 59, 59), calendar.GetMaxDate());
    EXPECT_EQ(COleDateTime(2026, 5, 10, 0, 0, 0), calendar.GetFirstVisibleDate()) << "moved up to the minimum";
    EXPECT_EQ(COleDateTime(2026, 5, 20, 23, 59, 59), calendar.GetLastVisibleDate());
    // The days on both sides of each limit: the limits themselves can be hit, their outer
    // neighbours cannot.
    const struct {
        int nDay;
        BOOL bHit;
    } days[] = {{9, FALSE}, {10, TRUE}, {20, TRUE}, {21, FALSE}};
    for (const auto& d : days) {
        CRect rect;
        // A day outside the allowed range still has its cell. It is drawn in its place and just
        // cannot be hit.
        ASSERT_TRUE(calendar.GetDayRect(2026, 5, d.nDay, rect));
        int nAdjacent = 0;
        EXPECT_EQ(d.bHit, (DATE)calendar.HitTestDate(rect.CenterPoint(), nAdjacent) != 0.0) << d.nDay;
    }
    // A null date takes the limit away, which leaves 1 January 100, the earliest day an OLE date
    // can hold.
    calendar.SetMinDate(COleDateTime());
    EXPECT_EQ(COleDateTime(100, 1, 1, 0, 0, 0), calendar.GetMinDate());

    // December 1899: the 30th is the null date and answers as no date.
    calendar.SetMaxDate(COleDateTime());
    calendar.SetDate(COleDateTime(1899, 12, 5, 0, 0, 0));
    CRect rect29, rect30;
    ASSERT_TRUE(calendar.GetDayRect(1899, 12, 29, rect29));
    ASSERT_TRUE(calendar.GetDayRect(1899, 12, 30, rect30));
    int nAdjacent = 0;
    // The 29th has the value -1.0 and is an ordinary day. A check for values above 0 would lose it
    // and all days before it; the comparison has to be with 0 itself.
    EXPECT_EQ(COleDateTime(1899, 12, 29, 0, 0, 0), calendar.HitTestDate(rect29.CenterPoint(), nAdjacent));
    EXPECT_EQ(0.0, (DATE)calendar.HitTestDate(rect30.CenterPoint(), nAdjacent));
}

TEST_F(CalendarTest, WeekNumbersFollowTheFirstWeekRule)
{
    CZaraCalendar& calendar = Create(CRect(0, 0, 300, 200));
    calendar.SetShowWeekNumbers(TRUE);
    // 1 January 2027 is a Friday, the fifth column with Monday first.
    calendar.SetDate(COleDateTime(2027, 1, 15, 0, 0, 0));
    // The first row of January 2027 holds three days of that year, Friday to Sunday. Rule 0 counts
    // it as week 1. Rules 1 and 2 leave it to the year before, which is stored as 0.
    const struct {
        int nRule;
        int nFirst;
    } rules[] = {{0, 1}, {1, 0}, {2, 0}};
    for (const auto& r : rules) {
        calendar.SetFirstWeekOfYear(r.nRule);
        // One number is kept for each shown month, that of its first row. The assertion also
        // guards the index on the next line.
        ASSERT_EQ(calendar.GetMonthCount(), calendar.GetFirstWeekNumbers().GetSize());
        EXPECT_EQ(r.nFirst, calendar.GetFirstWeekNumbers()[0]) << "rule " << r.nRule << " (0 is shown as 53)";
    }
    calendar.SetFirstWeekOfYear(0);
    calendar.SetDate(COleDateTime(2027, 3, 1, 0, 0, 0));
    // 1 March 2027 is a Monday: 59 days after 1 January, (59 + 4) / 7 + 1 = week 10.
    EXPECT_EQ(10, calendar.GetFirstWeekNumbers()[0]);
    calendar.SetShowWeekNumbers(FALSE);
    EXPECT_EQ(0, calendar.GetFirstWeekNumbers().GetSize());
}

TEST_F(CalendarTest, AShownMonthIsHeldToTheAllowedRange)
{
    CZaraCalendar& calendar = Create(CRect(0, 0, 300, 200));
    // A month outside 1 to 12 carries into the year first, and the result is then held to the
    // range. So month 13 of 2026 becomes January 2027, while month 13 of 9998 falls back to
    // December 9998. The INT_MAX and INT_MIN rows would overflow if years were turned into months
    // in plain int arithmetic.
    const struct {
        const char* pszName;
        int nYear;
        int nMonth;
        int nFirstYear;
        int nFirstMonth;
    } cases[] = {
        {"inside", 2031, 4, 2031, 4},
        {"the last month", 9998, 12, 9998, 12},
        {"the first month", 100, 1, 100, 1},
        {"past the last year", 10000, 1, 9998, 12},
        {"far past it", INT_MAX, INT_MAX, 9998, 12},
        {"before the first year", 99, 12, 100, 1},
        {"far before it", INT_MIN, INT_MIN, 100, 1},
        {"month 13 is the next January", 2026, 13, 2027, 1},
        {"month 0 is the last December", 2026, 0, 2025, 12},
        {"month 13 of the last year", 9998, 13, 9998, 12},
    };
    for (const auto& c : cases) {
        calendar.ShowMonth(c.nYear, c.nMonth);
        EXPECT_EQ(c.nFirstYear, calendar.GetFirstYear()) << c.pszName;
        EXPECT_EQ(c.nFirstMonth, calendar.GetFirstMonth()) << c.pszName;
    }

    // Narrower limits hold the view by month, not by day: the minimum of 5 March still lets the
    // whole of March be shown.
    calendar.SetMinDate(COleDateTime(2026, 3, 5, 0, 0, 0));
    calendar.SetMaxDate(COleDateTime(2026, 9, 5, 0, 0, 0));
    calendar.ShowMonth(2026, 2);
    EXPECT_EQ(2026, calendar.GetFirstYear());
    EXPECT_EQ(3, calendar.GetFirstMonth()) << "the minimum's month";
    calendar.ShowMonth(2027, 1);
    EXPECT_EQ(2026, calendar.GetFirstYear());
    EXPECT_EQ(9, calendar.GetFirstMonth()) << "the maximum's month";
}

TEST_F(CalendarTest, WeekRowsOfMonthsPastTheLastYearAreNeverHit)
{
    const int cx = WidthFor(5);
    // Made just to learn a month's height, which the final window's size depends on. It is deleted
    // before Create is called again.
    CZaraCalendar& probe = Create(CRect(0, 0, cx, 100));
    const int cyMonth = probe.GetMonthSize().cy;
    probe.DestroyWindow();
    delete pCalendar;
    pCalendar = nullptr;
    // Five months across and three and a half down. The half row is not used, which gives 15
    // months.
    CZaraCalendar& calendar = Create(CRect(0, 0, cx, 3 * cyMonth + cyMonth / 2));
    ASSERT_EQ(15, calendar.GetMonthCount());
    // December 9998 is the latest month the view can start with. Index 12 is then December 9999,
    // and indices 13 and 14 lie in the year 10000, which an OLE date cannot hold.
    calendar.ShowMonth(9998, 12);
    ASSERT_EQ(COleDateTime(9999, 12, 1, 0, 0, 0), calendar.GetMonthDate(12));

    // Rows are placed alike in every month: the first one's rows moved over.
    CRect rectFirstDay, rectMonth0;
    ASSERT_TRUE(calendar.GetDayRect(9998, 12, 1, rectFirstDay));
    ASSERT_TRUE(calendar.GetMonthRect(0, rectMonth0));
    // December 9999 starts in the week of Monday 29 November. Row 4 is 28 days later, 27 December,
    // and the last one with a date. Row 5 would start on 3 January 10000 and has to give the null
    // date, as do the rows of the two months after.
    const struct {
        int nMonthIndex;
        int nRow;
        double dateWeek;  // 0: no week
    } cases[] = {
        {0, 0, (DATE)COleDateTime(9998, 11, 30, 0, 0, 0)},
        {12, 0, (DATE)COleDateTime(9999, 11, 29, 0, 0, 0)},
        {12, 4, (DATE)COleDateTime(9999, 12, 27, 0, 0, 0)},
        {12, 5, 0.0},
        {13, 0, 0.0},
        {13, 3, 0.0},
        {14, 5, 0.0},
    };
    for (const auto& c : cases) {
        CRect rectMonth;
        ASSERT_TRUE(calendar.GetMonthRect(c.nMonthIndex, rectMonth));
        // Starts at the centre of 1 December 9998, which is in row 0, then adds the distance
        // between the two months and one cell height for each further row.
        const CPoint pt = rectFirstDay.CenterPoint() + (rectMonth.TopLeft() - rectMonth0.TopLeft()) +
                          CSize(0, c.nRow * calendar.GetCellSize().cy);
        EXPECT_EQ(c.dateWeek, (DATE)calendar.HitTestWeekNumber(pt, FALSE))
            << "month " << c.nMonthIndex << " row " << c.nRow;
    }
}

TEST_F(CalendarTest, DayNamesAreCutToTheirLengthAndStartWithTheFirstDay)
{
    CZaraCalendar& calendar = Create(CRect(0, 0, 300, 200));
    const CStringArray& names = calendar.GetDayNames();
    ASSERT_EQ(7, names.GetSize());
    // 11 May 2026 is a Monday. Formatting a real date gives the name in the language of the run,
    // so no spelling is fixed here.
    const CString strMonday = COleDateTime(2026, 5, 11, 0, 0, 0).Format(L"%a").Left(2);
    EXPECT_STREQ(strMonday, names[0]);
    // At most two characters, since a language may have shorter names.
    for (int i = 0; i < 7; i++)
        EXPECT_LE(names[i].GetLength(), 2);
    calendar.SetFirstDayOfWeek(0);
    EXPECT_STREQ(COleDateTime(2026, 5, 10, 0, 0, 0).Format(L"%a").Left(2), names[0]) << "Sunday";
}

TEST_F(CalendarTest, TheTodayButtonSitsUnderTheMonthsAndFollowsTheRange)
{
    CZaraCalendar& calendar = Create(CRect(0, 0, 300, 260));
    EXPECT_FALSE(calendar.GetTodayButton().IsWindowVisible());
    calendar.SetShowTodayButton(TRUE);
    CZaraButton& button = calendar.GetTodayButton();
    EXPECT_TRUE(button.IsWindowVisible());
    EXPECT_TRUE(button.IsWindowEnabled());
    CString strCaption;
    button.GetWindowText(strCaption);
    EXPECT_STREQ(L"Today", strCaption);
    CRect rectButton, rectClient;
    button.GetWindowRect(rectButton);
    // The button's rectangle comes in screen coordinates and must be turned into the calendar's
    // before the two are compared.
    calendar.ScreenToClient(rectButton);
    calendar.GetClientRect(rectClient);
    EXPECT_GT(rectButton.top, rectClient.Height() / 2);
    // Halving an odd width may shift the centre by one pixel.
    EXPECT_NEAR(rectClient.CenterPoint().x, rectButton.CenterPoint().x, 1);

    // The fake clock says 13 May, so a maximum of 1 May puts today out of reach. The button's
    // state is looked at after the layout is worked out again.
    calendar.SetMaxDate(COleDateTime(2026, 5, 1, 0, 0, 0));
    calendar.RecalcLayout(FALSE);
    EXPECT_FALSE(button.IsWindowEnabled()) << "today is past the maximum";
}

TEST_F(CalendarTest, PaintsSelectedTodayAndMarkedDays)
{
    CZaraCalendar& calendar = Create(CRect(0, 0, 300, 200));
    calendar.SetDate(COleDateTime(2026, 5, 20, 0, 0, 0));
    CArray<double, double&> arMarked;
    // The array takes its elements by non-const reference, so both dates need variables. The 27th
    // is in the shown month and 1 September is not.
    double dblMarked = (DATE)COleDateTime(2026, 5, 27, 0, 0, 0);
    double dblHidden = (DATE)COleDateTime(2026, 9, 1, 0, 0, 0);
    arMarked.Add(dblMarked);
    arMarked.Add(dblHidden);
    calendar.SetMarkedDates(arMarked);
    EXPECT_TRUE(calendar.IsDateMarked(2026, 5, 27));
    EXPECT_FALSE(calendar.IsDateMarked(2026, 9, 1)) << "only days of the shown months are kept";
    CRect rectClient;
    calendar.GetClientRect(rectClient);
    // The canvas starts in a colour that is not expected anywhere below, so a pixel left unpainted
    // fails the comparisons.
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    calendar.OnDraw(&canvas.DC());

    CRect rectSelected, rectToday, rectMarked, rectPlain;
    ASSERT_TRUE(calendar.GetDayRect(2026, 5, 20, rectSelected));
    ASSERT_TRUE(calendar.GetDayRect(2026, 5, 13, rectToday));
    ASSERT_TRUE(calendar.GetDayRect(2026, 5, 27, rectMarked));
    ASSERT_TRUE(calendar.GetDayRect(2026, 5, 26, rectPlain));
    // The colours the look gave for this paint, or their fallbacks.
    auto colour = [&](int nIndex, COLORREF clrFallback) {
        // An entry of -1 means that the look gave no colour for it, and the fallback then applies.
        return calendar.m_Colors.clr[nIndex] != (COLORREF)-1 ? calendar.m_Colors.clr[nIndex] : clrFallback;
    };
    const COLORREF clrBack = colour(CZaraCalendar::CLR_BACKGROUND, g_globalData.m_clrWindow);
    // One pixel in from the corner lies inside a frame and away from the digits, so it shows the
    // cell's own fill.
    EXPECT_EQ(colour(CZaraCalendar::CLR_SELECTION, ::GetSysColor(COLOR_HIGHLIGHT)),
              canvas.Pixel(rectSelected.left + 1, rectSelected.top + 1));
    // Today is marked by a frame and not by a fill: its inside keeps the background, while the
    // left edge below has the frame's colour.
    EXPECT_EQ(clrBack, canvas.Pixel(rectToday.left + 1, rectToday.top + 1));
    EXPECT_EQ(colour(CZaraCalendar::CLR_TODAY, ::GetSysColor(COLOR_HIGHLIGHT)),
              canvas.Pixel(rectToday.left, rectToday.CenterPoint().y))
        << "today's frame";
    EXPECT_EQ(clrBack, canvas.Pixel(rectPlain.left, rectPlain.CenterPoint().y));

    // Counts the pixels that differ from the background. The outer columns are left out, so
    // strokes on the cell's left and right edges do not count.
    auto ink = [&](const CRect& rect) {
        int n = 0;
        for (int y = rect.top; y < rect.bottom; y++)
            for (int x = rect.left + 1; x < rect.right - 1; x++)
                n += canvas.Pixel(x, y) != clrBack ? 1 : 0;
        return n;
    };
    // 27 in bold carries more ink than 26 does.
    EXPECT_GT(ink(rectMarked), ink(rectPlain));
}

// The looks ask the calendar's style through their table: a calendar of
// the look's style shows the look's control background behind its days (the
// bar face in the gradient look, the control face in the flat dark look); a
// plain one the window colour.
TEST_F(CalendarTest, ALookStyledCalendarTakesTheLooksControlBackground)
{
    // The looks reach the calendar through this table of function pointers. The entry is asserted
    // because it is called right below.
    const zara::LookControlsTable& table = zara::LookControls();
    ASSERT_NE(nullptr, table.pfnIsCalendarBarStyled);
    CZaraCalendar& calendar = Create(CRect(0, 0, 300, 200));
    EXPECT_FALSE(table.pfnIsCalendarBarStyled(&host)) << "not a calendar";
    CRect rectPlain;
    ASSERT_TRUE(calendar.GetDayRect(2026, 5, 26, rectPlain));
    CRect rectClient;
    calendar.GetClientRect(rectClient);
    // Puts the default look and the light theme back at the end of each pass, also when an
    // assertion leaves the test early.
    struct LookGuard {
        explicit LookGuard(CRuntimeClass* pClass) { CZaraVisualManager::SetDefaultManager(pClass); }
        ~LookGuard()
        {
            CZaraVisualManager::SetDefaultManager(nullptr);
            CZaraVisualManagerVS2012::SetTheme(CZaraVisualManagerVS2012::ThemeLight);
        }
    };
    for (CRuntimeClass* pClass : {RUNTIME_CLASS(CZaraVisualManager2003), RUNTIME_CLASS(CZaraVisualManagerVS2012)}) {
        SCOPED_TRACE(pClass->m_lpszClassName);
        CZaraVisualManagerVS2012::SetTheme(CZaraVisualManagerVS2012::ThemeDark);
        LookGuard look(pClass);
        CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
        ASSERT_TRUE(pLook->IsKindOf(pClass));
        // Null for the 2003 look, which then takes the bar face from the global data. The other
        // look has its own control face.
        auto* pVS2012 = DYNAMIC_DOWNCAST(CZaraVisualManagerVS2012, pLook);
        const COLORREF clrStyled = pVS2012 != nullptr ? pVS2012->m_clrControlFace : g_globalData.m_clrBarFace;
        // If the two backgrounds were the same colour, the comparison below would prove nothing.
        ASSERT_NE(clrStyled, g_globalData.m_clrWindow);
        // The same calendar is painted plain and then styled, so the switch alone accounts for the
        // difference.
        for (BOOL bStyled : {FALSE, TRUE}) {
            SCOPED_TRACE(bStyled);
            calendar.EnableVisualManagerStyle(bStyled);
            EXPECT_EQ(bStyled, table.pfnIsCalendarBarStyled(&calendar));
            DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
            calendar.OnDraw(&canvas.DC());
            // The middle of a plain day's left edge carries neither digits nor a frame, so the
            // background shows through.
            EXPECT_EQ(bStyled ? clrStyled : g_globalData.m_clrWindow,
                      canvas.Pixel(rectPlain.left, rectPlain.CenterPoint().y));
        }
    }
}

namespace {

// Tests that look at this counter set it to 0 first, since it is shared among them.
int g_nPopupsDeleted = 0;

// A drop-down deletes itself, so the test may not touch the object afterwards. The destructor
// leaves its trace in the global counter instead.
class CountedCalendar : public CZaraCalendar {
public:
    ~CountedCalendar() override { ++g_nPopupsDeleted; }
};

}  // namespace

TEST_F(CalendarTest, APopupStaysInsideTheWorkAreaAndDeletesItself)
{
    CRect rectWork;
    // The structure's size must be filled in before the call, or the system refuses it.
    MONITORINFO mi = {sizeof(mi)};
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromPoint(CPoint(0, 0), MONITOR_DEFAULTTONEAREST), &mi));
    rectWork = mi.rcWork;
    g_nPopupsDeleted = 0;
    CountedCalendar* pPopup = new CountedCalendar;
    // Ten pixels from the corner of the work area there is no room for a month, so the popup has
    // to move both left and up. The empty size leaves it to the popup to work out its own.
    const CPoint ptCorner(rectWork.right - 10, rectWork.bottom - 10);
    ASSERT_TRUE(pPopup->Create(WS_POPUP | WS_VISIBLE, CRect(ptCorner, CSize(0, 0)), &host, 0));
    CRect rect;
    pPopup->GetWindowRect(rect);
    EXPECT_LE(rect.right, rectWork.right) << "moved left";
    EXPECT_LE(rect.bottom, rectWork.bottom) << "moved up";
    EXPECT_GE(rect.Width(), pPopup->GetMonthSize().cx);
    EXPECT_NE(0u, pPopup->GetExStyle() & WS_EX_TOPMOST);
    // Destroying the window also deletes the object, so the pointer must not be used after this.
    pPopup->DestroyWindow();
    EXPECT_EQ(1, g_nPopupsDeleted);
}

namespace {

// A drop-down whose window refuses to be made (WM_CREATE answers -1).
class RefusingCalendar : public CountedCalendar {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // An answer of -1 makes the system destroy the window and fail the creation. The
        // calendar's own handling of the message is skipped.
        if (message == WM_CREATE)
            return -1;
        return CountedCalendar::WindowProc(message, wParam, lParam);
    }
};

}  // namespace

// The system may refuse a drop-down's shadow window; the shadow's frame then
// went with it, and the drop-down opens, sizes and closes without it.
TEST_F(CalendarTest, ADropDownWhoseShadowCannotBeMadeOpensWithoutIt)
{
    // Both globals are set for this test alone, so that a shadow is tried for whatever the display
    // of the machine can do.
    ScopedValue<BOOL> layered(g_globalData.m_bLayeredWindows, TRUE);
    ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, 32);
    g_nPopupsDeleted = 0;
    CountedCalendar* pPopup = new CountedCalendar;
    {
        // The refusal lasts for the creation alone. Its count below shows that a shadow really was
        // asked for, without which the test would pass for the wrong reason.
        CShadowRefusal refusal;
        ASSERT_TRUE(pPopup->Create(WS_POPUP | WS_VISIBLE, CRect(CPoint(300, 100), CSize(0, 0)), &host, 0));
        EXPECT_EQ(1, CShadowRefusal::Refused());
    }
    EXPECT_TRUE(pPopup->IsWindowVisible());
    // Sizing and closing are the steps that would reach for the shadow, so both are run without
    // one.
    pPopup->SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pPopup->DestroyWindow();
    EXPECT_EQ(1, g_nPopupsDeleted);
}

namespace {

// Opens the protected shadow pointer and the two margins to the tests. The counting destructor
// comes from the base.
class ShadowedCalendar : public CountedCalendar {
public:
    CZaraShadowWnd* Shadow() const { return m_pShadow; }
    CSize Margins() const { return CSize(m_nHorzMargin, m_nVertMargin); }
};

// What a shadow window was made with, read through its protected fields.
class ShadowFields : public CZaraShadowWnd {
public:
    // Naming the protected field through the derived class is allowed, yet the pointer to member
    // it yields belongs to the base. It can therefore be applied to a shadow that is not a
    // ShadowFields, without a cast.
    static int RendererDepth(const CZaraShadowWnd& shadow) { return shadow.*(&ShadowFields::m_nRendererDepth); }
    static CSize Corner(const CZaraShadowWnd& shadow) { return shadow.*(&ShadowFields::m_sizeCorner); }
    static CRect Deflate(const CZaraShadowWnd& shadow) { return shadow.*(&ShadowFields::m_rectDeflate); }
};

// The margins a drop-down takes from a font's metrics.
CSize MarginsOf(HFONT hFont)
{
    CClientDC dc(nullptr);
    // The font before is kept and selected again at the end, since a device context should not be
    // released with a foreign font in it.
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hFont);
    TEXTMETRIC tm = {};
    ::GetTextMetrics(dc.GetSafeHdc(), &tm);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    // A third of the widest character and a third of the height, but at least 1. A font 20 wide
    // and 17 high gives margins of 6 and 5.
    return CSize(std::max(1, (int)tm.tmMaxCharWidth / 3), std::max(1, (int)tm.tmHeight / 3));
}

}  // namespace

// The window that owns both a drop-down and its shadow may destroy the
// shadow first; the drop-down then knows it has none and neither uses nor
// destroys it again.
TEST_F(CalendarTest, ADropDownWhoseShadowWentFirstLetsItGo)
{
    ScopedValue<BOOL> layered(g_globalData.m_bLayeredWindows, TRUE);
    ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, 32);
    g_nPopupsDeleted = 0;
    auto* pPopup = new ShadowedCalendar;
    ASSERT_TRUE(pPopup->Create(WS_POPUP | WS_VISIBLE, CRect(CPoint(300, 100), CSize(0, 0)), &host, 0));
    ASSERT_NE(nullptr, pPopup->Shadow());
    // The handle is kept apart, because the shadow object may not be used once its window has
    // gone.
    const HWND hwndShadow = pPopup->Shadow()->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(hwndShadow));
    ::DestroyWindow(hwndShadow);
    // The drop-down's own pointer must be null by now. The sizing and closing that follow would
    // otherwise act on a shadow that is gone.
    EXPECT_EQ(nullptr, pPopup->Shadow());
    pPopup->SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pPopup->DestroyWindow();
    EXPECT_EQ(1, g_nPopupsDeleted);
}

// A drop-down's shadow lies 5 scaled pixels deep and blurs as deep, with
// corners of that size and nothing taken off the drop-down's rectangle.
TEST_F(CalendarTest, ADropDownsShadowIsFiveScaledPixelsDeepInEveryMeasure)
{
    ScopedValue<BOOL> layered(g_globalData.m_bLayeredWindows, TRUE);
    ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, 32);
    auto* pPopup = new ShadowedCalendar;
    ASSERT_TRUE(pPopup->Create(WS_POPUP | WS_VISIBLE, CRect(CPoint(300, 100), CSize(0, 0)), &host, 0));
    ASSERT_NE(nullptr, pPopup->Shadow());
    // The expected depth goes through the same scaling, so the test holds at display scales other
    // than 100 percent.
    const int d = DpiScaleValue(5);
    EXPECT_EQ(d, pPopup->Shadow()->GetDepth());
    EXPECT_EQ(d, ShadowFields::RendererDepth(*pPopup->Shadow()));
    EXPECT_EQ(CSize(d, d), ShadowFields::Corner(*pPopup->Shadow()));
    // Nothing is taken off on any of the four sides, so the shadow follows the drop-down's full
    // rectangle.
    EXPECT_EQ(CRect(0, 0, 0, 0), ShadowFields::Deflate(*pPopup->Shadow()));
    pPopup->DestroyWindow();
}

// A drop-down takes its margins from the font it writes in: the one given,
// or the global regular font when it is given none.
TEST_F(CalendarTest, ADropDownTakesItsMarginsFromTheFontItWritesIn)
{
    auto* pPopup = new ShadowedCalendar;
    ASSERT_TRUE(pPopup->Create(WS_POPUP | WS_VISIBLE, CRect(CPoint(300, 100), CSize(0, 0)), &host, 0));
    CFont fontBig;
    // The size is in tenths of a point, so 280 is 28 points, large enough for margins unlike those
    // of the regular font.
    ASSERT_TRUE(fontBig.CreatePointFont(280, L"Tahoma"));
    pPopup->SendMessage(WM_SETFONT, (WPARAM)fontBig.GetSafeHandle(), FALSE);
    EXPECT_EQ(MarginsOf((HFONT)fontBig.GetSafeHandle()), pPopup->Margins());
    // A null font handle asks for the default font. The margins must then be worked out again
    // instead of staying at those of the large font.
    pPopup->SendMessage(WM_SETFONT, 0, FALSE);
    const CSize sizeRegular = MarginsOf((HFONT)g_globalData.m_fontRegular.GetSafeHandle());
    // With equal margins the last comparison would hold even if the font change had been ignored.
    ASSERT_NE(MarginsOf((HFONT)fontBig.GetSafeHandle()), sizeRegular);
    EXPECT_EQ(sizeRegular, pPopup->Margins()) << "no font: the global regular font's margins";
    pPopup->DestroyWindow();
}

// A drop-down whose window cannot be made is left to its caller, unharmed:
// it deletes itself only once it had a window.
TEST_F(CalendarTest, ADropDownThatFailsToOpenIsLeftToItsCaller)
{
    g_nPopupsDeleted = 0;
    RefusingCalendar* pPopup = new RefusingCalendar;
    EXPECT_FALSE(pPopup->Create(WS_POPUP, CRect(CPoint(300, 100), CSize(0, 0)), &host, 0));
    // An assertion, because the lines below still use the object and must not run if it has gone.
    ASSERT_EQ(0, g_nPopupsDeleted) << "the object went with the failed window";
    EXPECT_EQ(nullptr, pPopup->GetSafeHwnd());
    EXPECT_FALSE(pPopup->IsDroppedDown());
    // The failed creation left the object to the caller, so this delete is the one the counter
    // sees.
    delete pPopup;
    EXPECT_EQ(1, g_nPopupsDeleted);
}

// A drop-down is laid out right to left only for a date-time control that
// is; any other right-to-left window it is made under leaves it as it is.
TEST_F(CalendarTest, ADropDownIsMirroredOnlyUnderAMirroredDateTimeControl)
{
    CZaraDateTimeCtrl dateTime;
    ASSERT_TRUE(dateTime.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 30), &host, 3));
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, AfxRegisterWndClass(0), L"plain", WS_CHILD | WS_VISIBLE, CRect(0, 40, 200, 70),
                               &host, 4));
    // The first two cases each meet half of the condition, a mirrored parent or a date-time
    // control. Just the last one meets both and is mirrored.
    const struct {
        const char* pszParent;
        CWnd* pParent;
        DWORD dwParentExStyle;
        bool bMirrored;
    } cases[] = {
        {"a right-to-left window", &plain, WS_EX_LAYOUTRTL, false},
        {"a date-time control", &dateTime, 0, false},
        {"a right-to-left date-time control", &dateTime, WS_EX_LAYOUTRTL, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszParent);
        // The style is removed before the case's value is added, because the date-time control
        // serves in two cases. The next line makes sure that the window really has the wanted
        // style.
        c.pParent->ModifyStyleEx(WS_EX_LAYOUTRTL, c.dwParentExStyle);
        ASSERT_EQ(c.dwParentExStyle, c.pParent->GetExStyle() & WS_EX_LAYOUTRTL);
        // A new drop-down for each case. It goes with its window at the end of the pass, so
        // nothing is deleted here.
        CZaraCalendar* pPopup = new CZaraCalendar;
        ASSERT_TRUE(pPopup->Create(WS_POPUP, CRect(CPoint(300, 100), CSize(0, 0)), c.pParent, 0));
        EXPECT_EQ(c.bMirrored, (pPopup->GetExStyle() & WS_EX_LAYOUTRTL) != 0);
        pPopup->DestroyWindow();
    }
    plain.DestroyWindow();
    dateTime.DestroyWindow();
}

namespace {

// Puts the mouse cursor back where a test found it.
class CursorPosGuard {
public:
    // The position is read when the guard is made, so it has to stand before the first move of the
    // cursor.
    CursorPosGuard() { ::GetCursorPos(&m_pt); }
    ~CursorPosGuard() { ::SetCursorPos(m_pt.x, m_pt.y); }
    CursorPosGuard(const CursorPosGuard&) = delete;
    CursorPosGuard& operator=(const CursorPosGuard&) = delete;

private:
    POINT m_pt = {};
};

}  // namespace

TEST_F(CalendarTest, AFocusedDropDownTakesTheWheelWhereverTheCursorIs)
{
    // The cursor rests on the host, away from both calendars.
    CursorPosGuard cursor;
    ASSERT_TRUE(::SetCursorPos(5, 5));
    POINT pt = {};
    ::GetCursorPos(&pt);
    // Makes sure that no other window on the desktop covers the host at this point, as the wheel's
    // target depends on it.
    ASSERT_EQ(host.GetSafeHwnd(), ::WindowFromPoint(pt));

    CZaraCalendar& child = Create(CRect(300, 300, 600, 500));
    CZaraCalendar* pPopup = new CZaraCalendar;
    ASSERT_TRUE(pPopup->Create(WS_POPUP | WS_VISIBLE, CRect(CPoint(300, 100), CSize(0, 0)), &host, 0));
    EXPECT_TRUE(pPopup->IsDroppedDown());
    EXPECT_FALSE(child.IsDroppedDown());

    // Both calendars get the focus in turn while the cursor stays over the host. The focus is
    // enough for the drop-down but not for the child calendar.
    const struct {
        CZaraCalendar* pFocus;
        bool bScrolls;
    } cases[] = {{&child, false}, {pPopup, true}};
    for (const auto& c : cases) {
        c.pFocus->SetFocus();
        ASSERT_EQ(c.pFocus->GetSafeHwnd(), ::GetFocus());
        const int nMonth = c.pFocus->GetFirstMonth();
        // One notch towards the user, at the cursor's own position. The call answers TRUE in both
        // cases, so the shown month is what tells them apart.
        EXPECT_TRUE(g_globalUtils.ProcessMouseWheel(MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(5, 5)));
        // The next month with the step over the year's end: 5 gives 6 and 12 gives 1.
        EXPECT_EQ(c.bScrolls ? nMonth % 12 + 1 : nMonth, c.pFocus->GetFirstMonth())
            << (c.bScrolls ? "the drop-down" : "a child calendar");
    }
    pPopup->DestroyWindow();
}

namespace {

// A planner stand-in: takes data unless told not to and records drops.
struct FakePlanner {
    // The planner link holds plain function pointers that carry no object, so the answer and the
    // record have to be static. Each test sets them anew.
    static BOOL s_bAccepts;
    static std::vector<std::pair<DROPEFFECT, COleDateTime>> s_drops;
    static BOOL Accepts(CWnd*, COleDataObject*) { return s_bAccepts; }
    static BOOL Drop(CWnd*, COleDataObject*, DROPEFFECT effect, const COleDateTime& day)
    {
        s_drops.emplace_back(effect, day);
        return TRUE;
    }
};
BOOL FakePlanner::s_bAccepts = TRUE;
std::vector<std::pair<DROPEFFECT, COleDateTime>> FakePlanner::s_drops;

TEST_F(CalendarTest, PlannerDataDraggedOverADayFramesItAndIsDroppedThere)
{
    // The link is shared by the whole program, so a copy is kept and written back at the end of
    // the test.
    const zara::CalendarPlannerLink saved = zara::CalendarPlanner();
    zara::CalendarPlanner().pfnAcceptsData = &FakePlanner::Accepts;
    zara::CalendarPlanner().pfnDropOnDay = &FakePlanner::Drop;
    FakePlanner::s_bAccepts = TRUE;
    FakePlanner::s_drops.clear();
    CZaraCalendar& calendar = Create(CRect(0, 0, 300, 200));
    CRect rect12, rectMay1;
    ASSERT_TRUE(calendar.GetDayRect(2026, 5, 12, rect12));
    ASSERT_TRUE(calendar.GetDayRect(2026, 5, 1, rectMay1));
    const CPoint pt12 = rect12.CenterPoint();
    const CPoint ptApril = rectMay1.CenterPoint() - CSize(calendar.GetCellSize().cx, 0);
    COleDataObject data;

    EXPECT_EQ(DROPEFFECT_NONE, calendar.OnDragEnter(&data, 0, pt12)) << "no planner attached";
    EXPECT_TRUE(calendar.GetDragFeedbackRect().IsRectEmpty());
    CWnd planner;
    ASSERT_TRUE(planner.CreateEx(0, AfxRegisterWndClass(0), L"planner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    calendar.SetAttachedPlanner(&planner);
    struct Case {
        CPoint pt;
        DWORD dwKeys;
        BOOL bAccepts;
        DROPEFFECT expected;
        CRect rectFeedback;
    };
    // Over a day of the shown month a plain drag moves and Ctrl copies. The grey day of April, a
    // point in the window's last corner and data the planner refuses give no effect. The second
    // case leaves a frame behind, so the third also shows that it is taken away.
    const Case cases[] = {
        {pt12, 0, TRUE, DROPEFFECT_MOVE, rect12},
        {pt12, MK_CONTROL, TRUE, DROPEFFECT_COPY, rect12},
        {ptApril, 0, TRUE, DROPEFFECT_NONE, CRect(0, 0, 0, 0)},
        {CPoint(299, 199), 0, TRUE, DROPEFFECT_NONE, CRect(0, 0, 0, 0)},
        {pt12, 0, FALSE, DROPEFFECT_NONE, CRect(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y << " keys " << c.dwKeys);
        FakePlanner::s_bAccepts = c.bAccepts;
        EXPECT_EQ(c.expected, calendar.OnDragOver(&data, c.dwKeys, c.pt));
        EXPECT_EQ(c.rectFeedback, calendar.GetDragFeedbackRect());
    }
    FakePlanner::s_bAccepts = TRUE;
    calendar.OnDragOver(&data, 0, pt12);
    calendar.OnDragLeave();
    EXPECT_TRUE(calendar.GetDragFeedbackRect().IsRectEmpty());

    calendar.OnDragEnter(&data, 0, pt12);
    // A link is neither a move nor a copy, so the drop is refused although the day is valid.
    EXPECT_FALSE(calendar.OnDrop(&data, DROPEFFECT_LINK, pt12));
    EXPECT_TRUE(calendar.GetDragFeedbackRect().IsRectEmpty()) << "erased before the effect is looked at";
    EXPECT_FALSE(calendar.OnDrop(&data, DROPEFFECT_MOVE, ptApril));
    EXPECT_TRUE(calendar.OnDrop(&data, DROPEFFECT_COPY, pt12));
    // Of the three drops tried, the link and the one on the grey day were stopped by the calendar.
    // Just the copy reached the planner.
    ASSERT_EQ(1u, FakePlanner::s_drops.size());
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_COPY, FakePlanner::s_drops[0].first);
    // The planner gets the day at midnight, without a time of day.
    EXPECT_EQ(COleDateTime(2026, 5, 12, 0, 0, 0), FakePlanner::s_drops[0].second);
    zara::CalendarPlanner() = saved;
}

// Puts the calendar's planner link back as it was.
class PlannerLinkGuard {
public:
    PlannerLinkGuard() : m_saved(zara::CalendarPlanner()) {}
    ~PlannerLinkGuard() { zara::CalendarPlanner() = m_saved; }
    PlannerLinkGuard(const PlannerLinkGuard&) = delete;
    PlannerLinkGuard& operator=(const PlannerLinkGuard&) = delete;

private:
    zara::CalendarPlannerLink m_saved;
};

TEST_F(CalendarTest, APlannerThatWentTakesNoDragNorDrop)
{
    // A guard instead of a hand-written restore, so the link is put back even if an assertion ends
    // the test early.
    const PlannerLinkGuard guard;
    zara::CalendarPlanner().pfnAcceptsData = &FakePlanner::Accepts;
    zara::CalendarPlanner().pfnDropOnDay = &FakePlanner::Drop;
    FakePlanner::s_bAccepts = TRUE;
    FakePlanner::s_drops.clear();
    CZaraCalendar& calendar = Create(CRect(0, 0, 300, 200));
    CRect rect12;
    ASSERT_TRUE(calendar.GetDayRect(2026, 5, 12, rect12));
    const CPoint pt12 = rect12.CenterPoint();
    COleDataObject data;
    // Its window destroyed, or the planner deleted with it: the calendar
    // hands neither to the planner link.
    for (const bool bDeleted : {false, true}) {
        SCOPED_TRACE(bDeleted ? "deleted" : "window destroyed");
        // Owned by a smart pointer, so that the deleting pass can end the object at a chosen
        // moment and the other pass frees it at the end of the loop body.
        std::unique_ptr<CWnd> pPlanner(new CWnd);
        ASSERT_TRUE(
            pPlanner->CreateEx(0, AfxRegisterWndClass(0), L"planner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        calendar.SetAttachedPlanner(pPlanner.get());
        EXPECT_EQ(pPlanner.get(), calendar.GetAttachedPlanner());
        // Shows that the drag is taken while the planner stands. The refusal further down is then
        // due to its going and nothing else.
        EXPECT_EQ(DROPEFFECT_MOVE, calendar.OnDragEnter(&data, 0, pt12)) << "attached and standing";
        calendar.OnDragLeave();
        if (bDeleted)
            pPlanner.reset();
        else
            pPlanner->DestroyWindow();
        // In one pass the object still exists without a window, in the other it is gone as well.
        // The calendar must report no planner in both, without reading through the old pointer.
        EXPECT_EQ(nullptr, calendar.GetAttachedPlanner());
        EXPECT_EQ(DROPEFFECT_NONE, calendar.OnDragEnter(&data, 0, pt12));
        EXPECT_TRUE(calendar.GetDragFeedbackRect().IsRectEmpty());
        EXPECT_FALSE(calendar.OnDrop(&data, DROPEFFECT_MOVE, pt12));
        // Checked in both passes on the same record, so a drop passed on in either of them would
        // show up.
        EXPECT_TRUE(FakePlanner::s_drops.empty());
    }
}

}  // namespace
