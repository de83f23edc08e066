// The month page and the dual page of the planner's printing.
#include "CZaraAppointment.h"
#include "CZaraAppointmentDrawStruct.h"
#include "CZaraPlannerManagerCtrl.h"
#include "CZaraPlannerPrintDay.h"
#include "CZaraPlannerPrintDual.h"
#include "CZaraPlannerPrintMonth.h"
#include "CZaraPlannerPrintWeek.h"
#include "PlannerTestSupport.h"
#include "TestPlannerCtrl.h"
#include "ZaraPlannerDates.h"

#include <gtest/gtest.h>

#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace planner_print_month_test_unit {

namespace {

// The pixel checks compare exact RGB values, so these must equal the colours that the month page
// really fills with: a caption, the caption of a day outside the month, and blank paper.
const COLORREF kCaption = RGB(0xE4, 0xE4, 0xE4);
const COLORREF kDimmed = RGB(0xC0, 0xC0, 0xC0);
const COLORREF kPaper = RGB(0xFF, 0xFF, 0xFF);

// The year is fixed at 2024, a leap year. February therefore has a 29th, and a page from Monday 26
// February holds four February days before 1 March at index 4.
COleDateTime Day(int m, int d, int h = 0, int mi = 0)
{
    return COleDateTime(2024, m, d, h, mi, 0);
}

// The class-wide first day of the week (1 Sunday .. 7 Saturday) for a test.
class FirstDay {
public:
    // The old value is read before the body overwrites it. The getter counts one lower than the
    // setter, so without the + 1 the destructor would put back the day before.
    explicit FirstDay(int nDay) : m_nOld(CZaraPlannerManagerCtrl::GetFirstDayOfWeek() + 1)
    {
        TestPlannerCtrl::SetFirstDayOfWeek(nDay);
    }
    ~FirstDay() { TestPlannerCtrl::SetFirstDayOfWeek(m_nOld); }

private:
    int m_nOld;
};

// Notes each part that the page asks for and still paints it, so one run can be checked both by
// rectangles and by pixels.
class RecordingMonthPrint : public CZaraPlannerPrintMonth {
public:
    std::vector<std::pair<CZaraAppointment*, CRect>> printed;
    void DrawAppointment(CDC* pDC, CZaraAppointment* pApp, CZaraAppointmentDrawStruct* pDS) override
    {
        // The rectangle is copied at the time of the call, since one appointment may come through
        // here several times, once for each week row it crosses.
        printed.push_back({pApp, pDS->GetRect()});
        CZaraPlannerPrintMonth::DrawAppointment(pDC, pApp, pDS);
    }
};

class PlannerPrintMonthTest : public ::testing::Test {
protected:
    // Monday is set as the first day before a test can calculate dates, because that day decides
    // where the page's first week begins.
    PlannerPrintMonthTest() : canvas(700, 900, kPaper), firstDay(2)
    {
        // The page has the size of the canvas, so the rectangles a print reports can be used
        // directly as pixel positions.
        info.m_rectDraw = CRect(0, 0, 700, 900);
        locale.Use24Hour(true);
    }
    void Print(CZaraPlannerPrint& print)
    {
        // BeginJob has to come before PrintPage. A test sets its dates, flags and appointments
        // before calling Print, as the layout is made from them in here.
        print.BeginJob(canvas.DC(), PrintScreenFont());
        info.m_nCurPage = 1;
        print.PrintPage(canvas.DC(), &info);
    }

    DibCanvas canvas;
    CPrintInfo info;
    FakeLocaleScope locale;
    FirstDay firstDay;
};

}  // namespace

TEST_F(PlannerPrintMonthTest, RangeIsFiveWeeksFromTheWeekOfTheFirstUnlessTheViewShowsMore)
{
    CZaraPlannerPrintMonth print;
    // 1 March 2024 is a Friday, so its week starts on Monday 26 February. Five weeks from there
    // are 4 days of February and 31 of March, which ends the page exactly on 31 March.
    print.CalculateDates(Day(3, 14, 9));
    EXPECT_EQ(Day(2, 26), print.GetFirstDate()) << "the Monday before Friday 1 March";
    EXPECT_EQ(CString(L"2024-03-31 23:59:59"), print.GetLastDate().Format(L"%Y-%m-%d %H:%M:%S"));
    EXPECT_EQ(35, print.GetDaysCount());
    EXPECT_EQ(5, print.GetWeeksCount());

    // The month view's six weeks stay; a week is not enough.
    print.SetRange(Day(2, 26), Day(4, 7) + COleDateTimeSpan(0, 23, 59, 59));
    // 26 February to 7 April is 4 + 31 + 7 = 42 days. That is more than five weeks, so
    // CalculateDates keeps the range it was given.
    print.CalculateDates(Day(3, 14));
    EXPECT_EQ(42, print.GetDaysCount());
    // Seven days are fewer than 35, so this range is dropped and the page starts again at the week
    // of the first.
    print.SetRange(Day(3, 11), Day(3, 17) + COleDateTimeSpan(0, 23, 59, 59));
    print.CalculateDates(Day(3, 14));
    EXPECT_EQ(Day(2, 26), print.GetFirstDate());

    // Sunday as the first day: Monday while the weekend is compressed.
    FirstDay sunday(1);
    CZaraPlannerPrintMonth compressed;
    // With the weekend in one column a week has to end on Sunday. Sunday 1 September thus closes
    // the week that began on Monday 26 August, and that Monday is the first date.
    compressed.CalculateDates(Day(9, 10));
    EXPECT_EQ(Day(8, 26), compressed.GetFirstDate());
    CZaraPlannerPrintMonth full;
    // This has to be set before the dates are calculated, since it decides whether a week may
    // start on Sunday.
    full.SetCompressWeekend(FALSE);
    full.CalculateDates(Day(9, 10));
    EXPECT_EQ(Day(9, 1), full.GetFirstDate()) << "1 September 2024 is a Sunday";
}

TEST_F(PlannerPrintMonthTest, HeaderNamesTheMonthsTheWeeksMostlyShow)
{
    CZaraPlannerPrintMonth print;
    // Four of these 35 days are in February, 26 to 29. They even outnumber the March days of the
    // first week, yet the header names March alone.
    print.SetRange(Day(2, 26), Day(3, 31) + COleDateTimeSpan(0, 23, 59, 59));
    EXPECT_EQ(DatePicture(Day(3, 1), L"MMMM yyyy"), print.GetPageHeaderText()) << "February's last days do not count";
    // Eight weeks, 31 days of January and 25 of February, name both months. The text breaks after
    // the dash with a carriage return.
    print.SetRange(Day(1, 1), Day(2, 25) + COleDateTimeSpan(0, 23, 59, 59));
    EXPECT_EQ(DatePicture(Day(1, 1), L"MMMM yyyy") + L" -\r" + DatePicture(Day(2, 1), L"MMMM yyyy"),
              print.GetPageHeaderText());
}

TEST_F(PlannerPrintMonthTest, CompressedWeekendGivesSixColumnsWithSaturdayAboveSunday)
{
    CZaraPlannerPrintMonth print;
    print.CalculateDates(Day(3, 14));
    print.SetCurrentDate(Day(3, 14));
    Print(print);

    const CRect page = print.GetPageRect();
    const int r = print.GetRowHeight();
    EXPECT_EQ(r, print.GetCaptionHeight());
    EXPECT_EQ(0, print.GetWeekColumnWidth());
    EXPECT_EQ(print.GetHeaderRect().bottom + 6 + 1 + r, page.top) << "the weekday bar above the cells";
    const auto& rects = print.GetDayRects();
    ASSERT_EQ(35, rects.GetSize());
    // One unit of each column is left for the dividing line. A page 698 wide gives 698 / 6 =
    // 116.3, rounded to 116, so a cell is 115 wide and the next one starts 116 further on.
    const int cw = zara::planner::RoundToInt(page.Width() / 6.0) - 1;
    const int rh = zara::planner::RoundToInt(page.Height() / 5.0) - 1;
    EXPECT_EQ(CRect(page.left, page.top, page.left + cw, page.top + rh), rects[0]);
    EXPECT_EQ(CRect(page.left + 4 * (cw + 1), page.top, page.left + 5 * cw + 4, page.top + rh), rects[4]);
    // The last column runs to the page's edge and takes up what rounding left over: with 115 wide
    // cells on a 698 wide page it gets 698 - 5 * 116 = 118.
    EXPECT_EQ(CRect(page.left + 5 * (cw + 1), page.top, page.right, page.top + rh / 2), rects[5]) << "Saturday";
    EXPECT_EQ(CRect(rects[5].left, rects[5].bottom + 1, page.right, page.top + rh), rects[6]) << "Sunday";
    EXPECT_EQ(page.top + rh + 1, rects[7].top);
    EXPECT_EQ(page.bottom, rects[34].bottom) << "the last week reaches the bottom";

    // Day captions: grey in March, darker for February's days; the weekday
    // bar on top; a line under Saturday.
    EXPECT_EQ(kDimmed, canvas.At(rects[0].left + 3, rects[0].top + 3));
    EXPECT_EQ(kCaption, canvas.At(rects[4].left + 3, rects[4].top + 3)) << "1 March";
    EXPECT_GT(canvas.Count(CRect(rects[4].left, rects[4].top, rects[4].right, rects[4].top + r), RGB(0, 0, 0)), 0);
    EXPECT_EQ(kCaption, canvas.At(page.left + 3, page.top - r / 2));
    EXPECT_GT(canvas.Count(CRect(page.left, page.top - r, page.left + cw, page.top), RGB(0, 0, 0)), 0);
    // A CRect's bottom lies just outside it, so this pixel is in the one unit gap between Saturday
    // and Sunday, where the line is drawn.
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(rects[5].CenterPoint().x, rects[5].bottom));
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(rects[1].left - 1, rects[1].CenterPoint().y)) << "column line";
    EXPECT_EQ(kPaper, canvas.At(rects[1].CenterPoint().x, rects[1].bottom - 5));

    CZaraPlannerPrintMonth full;
    full.SetCompressWeekend(FALSE);
    full.CalculateDates(Day(3, 14));
    Print(full);
    const auto& fullRects = full.GetDayRects();
    ASSERT_EQ(35, fullRects.GetSize());
    // Without compression Sunday is a seventh column of full height instead of the lower half of
    // Saturday's.
    EXPECT_EQ(fullRects[0].top, fullRects[6].top);
    EXPECT_EQ(fullRects[0].bottom, fullRects[6].bottom);
    EXPECT_EQ(full.GetPageRect().right, fullRects[6].right);
    EXPECT_EQ(fullRects[5].right + 1, fullRects[6].left);
}

TEST_F(PlannerPrintMonthTest, WeekdayBarReadsSaturdayAndSundayInTheSharedColumn)
{
    CZaraPlannerPrintMonth print;
    CStringArray formats;
    print.GetCaptionFormatStrings(formats);
    ASSERT_EQ(2, formats.GetSize());
    EXPECT_EQ(CString(L"dddd"), formats[0]);
    EXPECT_EQ(CString(L"ddd"), formats[1]);

    // The drawn texts, caught on their way to the caption bar.
    class Captions : public CZaraPlannerPrintMonth {
    public:
        std::vector<CString> texts;
        void OnDrawCaptionText(CDC* pDC, const CRect& rect, const CString& text, BOOL bCenter, BOOL bBottomLine,
                               CBrush* pBrush) override
        {
            // The captions of the 35 day cells pass through here as well. Keeping the centred
            // texts leaves the six of the weekday bar.
            if (bCenter)
                texts.push_back(text);
            CZaraPlannerPrintMonth::OnDrawCaptionText(pDC, rect, text, bCenter, bBottomLine, pBrush);
        }
    } captions;
    captions.CalculateDates(Day(3, 14));
    captions.SetCurrentDate(Day(3, 14));
    Print(captions);
    ASSERT_EQ(6u, captions.texts.size());
    // The format is asked from the print because it was chosen by the width of the columns, which
    // depends on the font.
    EXPECT_EQ(DatePicture(Day(3, 11), captions.GetCaptionFormat()), captions.texts[0]) << "Monday";
    EXPECT_EQ(DatePicture(Day(3, 16), L"ddd") + L"/" + DatePicture(Day(3, 17), L"ddd"), captions.texts[5]);
}

TEST_F(PlannerPrintMonthTest, DayCaptionsNameTheMonthOnTheFirstCellAndOnEveryFirst)
{
    CZaraPlannerPrintMonth print;
    CDC* pDC = canvas.DC();
    // No job is needed here, as the text is measured on the given DC. The FALSE says that this is
    // not the page's first cell, and 200 is the width to fit.
    EXPECT_EQ(CString(L"2"), print.GetDayCaptionText(pDC, Day(3, 2), FALSE, 200));
    EXPECT_EQ(DatePicture(Day(3, 1), L"d MMMM"), print.GetDayCaptionText(pDC, Day(3, 1), FALSE, 200));
    EXPECT_EQ(DatePicture(Day(2, 26), L"d MMMM"), print.GetDayCaptionText(pDC, Day(2, 26), TRUE, 200));
    // The first of January also carries the year, which the first of another month leaves out.
    EXPECT_EQ(DatePicture(Day(1, 1), L"d MMMM yyyy"), print.GetDayCaptionText(pDC, Day(1, 1), FALSE, 200));
    // Too narrow: the short month without a further test.
    EXPECT_EQ(DatePicture(Day(1, 1), L"d MMM yy"), print.GetDayCaptionText(pDC, Day(1, 1), FALSE, 0));
    EXPECT_EQ(DatePicture(Day(3, 1), L"d MMM"), print.GetDayCaptionText(pDC, Day(3, 1), FALSE, 0));

    print.SetDrawFlags(0x800);
    // With this flag the short month is the first choice even where 200 units are free, and a
    // width of 0 drops down to the bare day number.
    EXPECT_EQ(DatePicture(Day(1, 1), L"d MMM yy"), print.GetDayCaptionText(pDC, Day(1, 1), FALSE, 200));
    EXPECT_EQ(DatePicture(Day(3, 1), L"d MMM"), print.GetDayCaptionText(pDC, Day(3, 1), TRUE, 200));
    EXPECT_EQ(CString(L"1"), print.GetDayCaptionText(pDC, Day(1, 1), FALSE, 0)) << "the last resort";
}

TEST_F(PlannerPrintMonthTest, AnAppointmentOfSeveralDaysIsOneBarPerWeekRow)
{
    CZaraAppointment trip, lunch, call;
    trip.SetInterval(Day(3, 7, 10), Day(3, 12, 12));  // Thursday to the next Tuesday
    trip.SetDescription(L"Trip");
    trip.SetBackgroundColor(RGB(0, 0, 255));
    lunch.SetInterval(Day(3, 8, 12), Day(3, 8, 13));
    call.SetInterval(Day(3, 8, 15), Day(3, 8, 16));

    RecordingMonthPrint print;
    print.SetCompressWeekend(FALSE);
    print.CalculateDates(Day(3, 14));
    print.SetCurrentDate(Day(3, 14));
    for (CZaraAppointment* pApp : {&trip, &lunch, &call})
        print.GetAppointments().Add(pApp);
    Print(print);
    // The list holds pointers to the local appointments. Emptying it leaves the print rectangles
    // stored in them, which the checks below still read.
    print.GetAppointments().RemoveAll();

    const auto& rects = print.GetDayRects();
    // A row takes its height and 2 units of space. The day caption fills row 0 of a cell, so the
    // first appointment starts one step below the cell's top.
    const int step = print.GetRowHeight() + 2;
    // 7 March is day 10 of the page (from 26 February), 11 March day 14.
    const CRect thursday = rects[10];
    const CRect sunday = rects[13];
    const CRect monday = rects[14];
    std::vector<CRect> bars;
    for (const auto& p : print.printed)
        if (p.first == &trip)
            bars.push_back(p.second);
    // 7 to 10 March are indexes 10 to 13 and end the second week, while 11 and 12 March are 14 and
    // 15 in the third, so the trip is split once.
    ASSERT_EQ(2u, bars.size()) << "Thursday to Sunday, then Monday and Tuesday";
    EXPECT_EQ(thursday.left + 1, bars[0].left);
    EXPECT_EQ(sunday.right - 1, bars[0].right);
    EXPECT_EQ(thursday.top + step, bars[0].top);
    EXPECT_EQ(monday.left + 1, bars[1].left);
    EXPECT_EQ(rects[15].right - 1, bars[1].right);
    EXPECT_EQ(monday.top + step, bars[1].top);

    // Friday: the trip keeps its row, the others take the next ones.
    const COleDateTime friday = Day(3, 8);
    EXPECT_EQ(thursday.top + 2 * step, lunch.GetRectPrint(friday).top);
    EXPECT_EQ(thursday.top + 3 * step, call.GetRectPrint(friday).top);
    // Two bars of the trip, the lunch and the call. The trip is not handed over again for each day
    // it covers.
    EXPECT_EQ(4u, print.printed.size());
    // The bar in its colour across the days, with its text.
    EXPECT_EQ(RGB(0, 0, 255), canvas.At(rects[12].CenterPoint().x, bars[0].CenterPoint().y));
    EXPECT_GT(canvas.Count(bars[0], RGB(0, 0, 0)), 0);
}

TEST_F(PlannerPrintMonthTest, WeekColumnWritesEachWeeksRangeUpward)
{
    CZaraPlannerPrintMonth print;
    // The flag has to be set before printing, because the column takes its width, one row height,
    // from the left of the page.
    print.SetDrawFlags(0x200);
    print.CalculateDates(Day(3, 14));
    print.SetCurrentDate(Day(3, 14));
    Print(print);
    const int r = print.GetRowHeight();
    EXPECT_EQ(r, print.GetWeekColumnWidth());
    const CRect page = print.GetPageRect();
    EXPECT_EQ(1 + r, page.left);
    // Each week's column below its caption row: grey with text written in it.
    const CRect& cell = print.GetDayRects()[7];
    // The area starts below the caption row and stops short of the lines around it, so black
    // pixels found in it come from the text.
    const CRect column(page.left - r, cell.top + r + 3, page.left - 1, cell.bottom - 2);
    EXPECT_GT(canvas.Count(column, kCaption), 0);
    EXPECT_GT(canvas.Count(column, RGB(0, 0, 0)), 0);
}

}  // namespace planner_print_month_test_unit
