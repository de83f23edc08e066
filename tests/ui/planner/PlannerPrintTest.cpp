// The print job's bands and page layout, and the day page.
#include "CZaraAppointment.h"
#include "CZaraPlannerManagerCtrl.h"
#include "CZaraPlannerPrintDay.h"
#include "CZaraPlannerPrintWeek.h"
#include "PlannerTestSupport.h"
#include "ZaraPlannerDates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace planner_print_test_unit {

namespace {

// Pixels are compared by exact value, so a change of the caption colour in the printing has to be
// followed here.
const COLORREF kCaption = RGB(0xE4, 0xE4, 0xE4);
const COLORREF kPaper = RGB(0xFF, 0xFF, 0xFF);

// Measures a font on its own, so the expected band and row heights do not come from the print
// object under test.
int TextHeight(CDC* pDC, const LOGFONT& lf)
{
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* pOld = pDC->SelectObject(&font);
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    // The old font goes back before the local CFont is destroyed, because GDI does not delete a
    // font that is still selected into a DC.
    pDC->SelectObject(pOld);
    return tm.tmHeight;
}

// Gives each test a blank canvas and a page of the same size, so reported rectangles are also
// pixel positions. The locale and the first day of the week are left alone, and tests that depend
// on them open a scope of their own.
class PlannerPrintTest : public ::testing::Test {
protected:
    PlannerPrintTest() : canvas(600, 900, kPaper) { info.m_rectDraw = CRect(0, 0, 600, 900); }

    // A job laid out and printed on the canvas.
    void Print(CZaraPlannerPrint& print)
    {
        // The layout is made from what the print holds by now, so ranges, hours, flags and
        // appointments have to be set before this call.
        print.BeginJob(canvas.DC(), PrintScreenFont());
        info.m_nCurPage = 1;
        print.PrintPage(canvas.DC(), &info);
    }

    // The height of one bold text line with 4 units added, 20 for a font 16 high. It is the least
    // height of an hour row, before rows are stretched to fill the page.
    int BoldRowHeight()
    {
        LOGFONT lf = PrintScreenFont();
        lf.lfWeight = FW_BOLD;
        return TextHeight(canvas.DC(), lf) + 4;
    }

    DibCanvas canvas;
    CPrintInfo info;
};

}  // namespace

TEST_F(PlannerPrintTest, PreparePrintingMakesAOnePageJobWithoutSelectionOrPageNumbers)
{
    CZaraPlannerPrint print;
    // A flag is set beforehand to show that PreparePrinting adds its two flags to those already
    // there and does not replace them.
    info.m_pPD->Flags = PD_RETURNDC;
    print.PreparePrinting(&info);
    EXPECT_EQ(1u, info.GetMinPage());
    EXPECT_EQ(1u, info.GetMaxPage());
    EXPECT_EQ(static_cast<DWORD>(PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS), info.m_pPD->Flags);
    print.PreparePrinting(nullptr);  // no job information: nothing to do
}

TEST_F(PlannerPrintTest, BandsTakeTheirPlaceAndThePageLiesBetweenThem)
{
    CZaraPlannerPrint print;
    Print(print);
    // The screen and the memory DC share a resolution: one device pixel per unit.
    EXPECT_EQ(1, print.GetUnitX());
    EXPECT_EQ(1, print.GetUnitY());

    LOGFONT lfHeader = PrintScreenFont();
    // Multiplying keeps the sign of lfHeight, so the font grows threefold whether the value is a
    // cell height or a negative character height.
    lfHeader.lfHeight *= 3;
    lfHeader.lfWeight = FW_BOLD;
    // The header holds two lines of the large bold font, and the 4 units are added once for the
    // band, not for each line.
    const int nHeader = 2 * TextHeight(canvas.DC(), lfHeader) + 4;
    const int nFooter = TextHeight(canvas.DC(), PrintScreenFont()) + 4;
    EXPECT_EQ(CRect(0, 0, 600, nHeader), print.GetHeaderRect());
    EXPECT_EQ(CRect(0, 900 - nFooter, 600, 900), print.GetFooterRect());
    // The page keeps 1 unit from the sheet's sides, and 6 + 1 units from each band.
    EXPECT_EQ(CRect(1, nHeader + 6 + 1, 599, 900 - nFooter - 6 - 1), print.GetPageRect());
    EXPECT_EQ(BoldRowHeight(), print.GetRowHeight());

    // Header band: filled with the caption grey inside its frame.
    EXPECT_EQ(kCaption, canvas.At(300, nHeader / 2));
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(300, 0));
    // Footer: the print time on the right and the page number in the middle, no frame.
    EXPECT_GT(canvas.Count(CRect(400, 900 - nFooter, 600, 900), RGB(0, 0, 0)), 0);
    // The page number stands around x = 300, the middle of a 600 wide sheet, and the strip of 20
    // units is enough to catch one digit.
    EXPECT_GT(canvas.Count(CRect(290, 900 - nFooter, 310, 900), RGB(0, 0, 0)), 0);
    EXPECT_EQ(0, canvas.Count(CRect(0, 900 - nFooter, 250, 900), RGB(0, 0, 0)));
}

TEST_F(PlannerPrintTest, SwitchedOffBandsLeaveOnlyTheMargin)
{
    CZaraPlannerPrint print;
    // Both bands are switched off before the job starts, since the page area is worked out from
    // them.
    print.SetDrawPageHeader(FALSE);
    print.SetDrawPageFooter(FALSE);
    Print(print);
    EXPECT_TRUE(print.GetHeaderRect().IsRectEmpty());
    EXPECT_TRUE(print.GetFooterRect().IsRectEmpty());
    // Without a band its gap of 6 goes as well, and just the margin of 1 is left on each side.
    EXPECT_EQ(CRect(1, 1, 599, 899), print.GetPageRect());
    EXPECT_EQ(canvas.Count(CRect(0, 0, 600, 900), kPaper), 600 * 900) << "nothing printed";
}

TEST_F(PlannerPrintTest, LayoutIsComputedOnceAndFooterKeepsTheJobsStartTime)
{
    CZaraPlannerPrint print;
    // The two steps are called here and not through Print, because the time has to be set after
    // BeginJob and before the page is printed.
    print.BeginJob(canvas.DC(), PrintScreenFont());
    // The 59 seconds cannot be mistaken for the day, month, year, hour or minute, so finding 59 in
    // the footer would mean that seconds were printed.
    print.SetPrintedAt(COleDateTime(2024, 3, 5, 14, 30, 59));
    info.m_nCurPage = 1;
    print.PrintPage(canvas.DC(), &info);
    const CRect page = print.GetPageRect();
    const CString footer = print.GetFooterText();
    EXPECT_NE(-1, footer.Find(L"30")) << static_cast<LPCWSTR>(footer);
    EXPECT_NE(-1, footer.Find(L"2024")) << static_cast<LPCWSTR>(footer);
    EXPECT_EQ(-1, footer.Find(L"59")) << "time without seconds";

    // A smaller sheet for the second page would give another page rectangle if the layout were
    // computed again.
    info.m_rectDraw = CRect(0, 0, 300, 300);
    info.m_nCurPage = 2;
    print.PrintPage(canvas.DC(), &info);
    EXPECT_EQ(page, print.GetPageRect()) << "the first page's layout serves every page";
    EXPECT_EQ(footer, print.GetFooterText());
}

TEST_F(PlannerPrintTest, BeginJobWithoutADeviceContextChangesNothing)
{
    CZaraPlannerPrint print;
    // A CDC that was never attached has no handle, which BeginJob has to treat like a null
    // pointer.
    CDC empty;
    print.BeginJob(&empty, PrintScreenFont());
    print.BeginJob(nullptr, PrintScreenFont());
    // The expression gives null for an empty list and its first entry otherwise, so the check
    // holds as long as no appointment was added.
    EXPECT_EQ(nullptr, print.GetAppointments().GetSize() ? print.GetAppointments()[0] : nullptr);
    EXPECT_TRUE(print.GetPageRect().IsRectEmpty());
}

TEST_F(PlannerPrintTest, EndOfJobClearsThePrintLayoutOfStoredAppointments)
{
    CZaraAppointment app;
    app.SetInterval(COleDateTime(2024, 3, 5, 10, 0, 0), COleDateTime(2024, 3, 5, 11, 0, 0));
    {
        // The inner block ends the print's life while the appointment lives on, so the effect of
        // the print's destructor can be seen afterwards.
        CZaraPlannerPrint print;
        print.GetAppointments().Add(&app);
        app.SetRectPrint(CRect(1, 2, 30, 40), COleDateTime(2024, 3, 5, 0, 0, 0));
        // Makes sure that a rectangle was stored at all, otherwise the empty one after the block
        // would prove nothing.
        ASSERT_FALSE(app.GetRectPrint(COleDateTime(2024, 3, 5, 0, 0, 0)).IsRectEmpty());
    }
    EXPECT_TRUE(app.GetRectPrint(COleDateTime(2024, 3, 5, 0, 0, 0)).IsRectEmpty());
}

TEST(PlannerPrintDayDates, ADayRunsFromMidnightToItsLastSecond)
{
    CZaraPlannerPrintDay print;
    // The time of 14:30 is dropped. The last second belongs to the day, so a day from 0:00:00 to
    // 23:59:59 counts as one and not two.
    print.CalculateDates(COleDateTime(2024, 3, 5, 14, 30, 0));
    EXPECT_EQ(COleDateTime(2024, 3, 5, 0, 0, 0), print.GetFirstDate());
    EXPECT_EQ(CString(L"2024-03-05 23:59:59"), print.GetLastDate().Format(L"%Y-%m-%d %H:%M:%S"));
    EXPECT_EQ(1, print.GetDaysCount());
}

TEST(PlannerPrintDayDates, PrintedHoursAreWholeAndSetTheRows)
{
    CZaraPlannerPrintDay print;
    EXPECT_EQ(24, print.GetHoursCount());
    EXPECT_EQ(0, print.GetFirstRow());
    // Fractions are cut off, 8.7 to 8 and 17.2 to 17. The last hour is printed as a row too, so
    // there are 17 - 8 + 1 = 10 rows, and the first of them is row 8 of the day.
    print.SetPrintHours(8.7, 17.2);
    EXPECT_EQ(8.0, print.GetFirstHour());
    EXPECT_EQ(17.0, print.GetLastHour());
    EXPECT_EQ(10, print.GetHoursCount());
    EXPECT_EQ(8, print.GetFirstRow());
    EXPECT_EQ(10, print.GetRowsCount());
}

TEST_F(PlannerPrintTest, DayPageFillsWithHourRowsBelowOneAllDayRow)
{
    CZaraPlannerPrintDay print;
    print.CalculateDates(COleDateTime(2024, 3, 5, 9, 0, 0));
    print.SetCurrentDate(COleDateTime(2024, 3, 5, 9, 0, 0));
    Print(print);

    const CRect page = print.GetPageRect();
    const int r = print.GetRowHeight();
    const int r0 = BoldRowHeight();
    // Rows are stretched from their least height until 24 of them fill the page.
    EXPECT_GE(r, r0);
    EXPECT_EQ(24 * r, page.Height()) << "24 rows fill the page below the all-day area";
    EXPECT_EQ(0, print.GetCaptionHeight()) << "no caption bar for one day";
    EXPECT_GE(print.GetAllDayHeight(), r + 2) << "an empty all-day row stays";
    // What the division by 24 leaves over goes to the all-day area. With rows of 30 that area is
    // at least 32 high and stays below 2 * 32 + 30 = 94.
    EXPECT_LT(print.GetAllDayHeight(), 2 * (r + 2) + r) << "the all-day area only takes the remainder";
    EXPECT_EQ(print.GetHeaderRect().bottom + 6 + 1 + print.GetAllDayHeight(), page.top);

    const CRect bar = print.GetTimeBarRect();
    EXPECT_EQ(1, bar.left);
    // The bar's width comes from the unstretched row height: 3 * 20 + 5 = 65 for bold rows of 20.
    // It must not be worked out from r, which grows with the page.
    EXPECT_EQ(1 + 3 * r0 + 5, bar.right);
    EXPECT_EQ(bar.right, page.left);
    ASSERT_EQ(1, print.GetDayRects().GetSize());
    EXPECT_EQ(page, print.GetDayRects()[0]);

    // All-day area in caption grey with its bottom line; hour lines across the column.
    const int yAllDay = page.top - print.GetAllDayHeight() / 2;
    EXPECT_EQ(kCaption, canvas.At(page.CenterPoint().x, yAllDay));
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(page.CenterPoint().x, page.top - 1));
    // An hour's line is the last pixel row of its own row, hence the - 1. With rows of 30 the
    // lines lie 29, 59, 89 and so on below the page's top.
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(page.CenterPoint().x, page.top + r - 1));
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(page.CenterPoint().x, page.top + 5 * r - 1));
    EXPECT_EQ(kPaper, canvas.At(page.CenterPoint().x, page.top + r / 2));
    // The header prints the long date and the weekday inside its frame.
    CRect header = print.GetHeaderRect();
    // Cuts off the frame, so the black pixels counted in the two halves can come from the text.
    header.DeflateRect(2, 2);
    EXPECT_GT(canvas.Count(CRect(header.left, header.top, header.right, header.CenterPoint().y), RGB(0, 0, 0)), 0);
    EXPECT_GT(canvas.Count(CRect(header.left, header.CenterPoint().y, header.right, header.bottom), RGB(0, 0, 0)), 0);
    // The hour lines leave the duration strip free.
    EXPECT_NE(RGB(0, 0, 0), canvas.At(page.left + 3, page.top + r - 1));
}

TEST_F(PlannerPrintTest, AllDayAppointmentsGetARowEach)
{
    const COleDateTime day(2024, 3, 5, 0, 0, 0);
    CZaraAppointment first;
    // Start and finish are the same midnight, and together with the all-day mark that stands for
    // the whole of this one day.
    first.SetInterval(day, day);
    first.SetAllDay(TRUE);
    CZaraAppointment second;
    // This one has no all-day mark. It gets an all-day row because it runs across the whole of 5
    // March, from the day before to the day after.
    second.SetInterval(COleDateTime(2024, 3, 4, 10, 0, 0), COleDateTime(2024, 3, 6, 12, 0, 0));
    CZaraAppointment timed;
    timed.SetInterval(COleDateTime(2024, 3, 5, 10, 0, 0), COleDateTime(2024, 3, 5, 11, 0, 0));

    CZaraPlannerPrintDay print;
    print.CalculateDates(day);
    print.GetAppointments().Add(&first);
    print.GetAppointments().Add(&second);
    print.GetAppointments().Add(&timed);
    Print(print);
    const int r = print.GetRowHeight();
    EXPECT_GE(print.GetAllDayHeight(), 2 * (r + 2));
    // The third appointment lies within the day and adds no row. With rows of 30 the area is
    // between 64 and 125 high, two rows and the remainder.
    EXPECT_LT(print.GetAllDayHeight(), 3 * (r + 2) + r);
    EXPECT_EQ(24 * r, print.GetPageRect().Height());
    print.GetAppointments().RemoveAll();
}

TEST_F(PlannerPrintTest, SeveralDaysGetColumnsUnderACaptionBar)
{
    CZaraPlannerPrintDay print;
    print.SetRange(COleDateTime(2024, 3, 4, 0, 0, 0), COleDateTime(2024, 3, 6, 23, 59, 59));
    // Hours 8 to 17 give ten rows, which the page height is checked against below.
    print.SetPrintHours(8, 17);
    // An all-day appointment on the middle day and one over the last two.
    CZaraAppointment middle;
    middle.SetInterval(COleDateTime(2024, 3, 5, 0, 0, 0), COleDateTime(2024, 3, 5, 0, 0, 0));
    middle.SetAllDay(TRUE);
    CZaraAppointment lastTwo;
    // With the all-day mark a finish at 0:00 on 6 March still includes that day, so this one
    // covers the last two columns.
    lastTwo.SetInterval(COleDateTime(2024, 3, 5, 0, 0, 0), COleDateTime(2024, 3, 6, 0, 0, 0));
    lastTwo.SetAllDay(TRUE);
    print.GetAppointments().Add(&middle);
    print.GetAppointments().Add(&lastTwo);
    Print(print);
    // These appointments were declared after the print and are destroyed before it, so the list
    // has to be emptied or the print's destructor would reach dead objects.
    print.GetAppointments().RemoveAll();

    ASSERT_EQ(3, print.GetDaysCount());
    const CRect page = print.GetPageRect();
    const int r = print.GetRowHeight();
    // One text row, sized before the hour rows take the last of the page.
    EXPECT_GE(print.GetCaptionHeight(), BoldRowHeight());
    // From the top of the time bar down come the caption bar, the all-day area and then the hour
    // rows.
    EXPECT_EQ(print.GetTimeBarRect().top + print.GetCaptionHeight() + print.GetAllDayHeight(), page.top);
    // The area is as high as the fullest day needs. 5 March has two appointments, so the other
    // columns get two rows as well.
    EXPECT_GE(print.GetAllDayHeight(), 2 * (r + 2)) << "two all-day appointments share the middle day";
    EXPECT_EQ(10 * r, page.Height());
    ASSERT_EQ(3, print.GetDayRects().GetSize());
    // The width is rounded and day columns leave no gap. A page 533 wide gives 533 / 3 = 177.7, so
    // columns start at 0, 178 and 356, and the last is 177 wide.
    const int w = zara::planner::RoundToInt(page.Width() / 3.0);
    EXPECT_EQ(CRect(page.left, page.top, page.left + w, page.bottom), print.GetDayRects()[0]);
    EXPECT_EQ(page.left + 2 * w, print.GetDayRects()[2].left);
    EXPECT_EQ(page.right, print.GetDayRects()[2].right) << "the last column ends at the page's edge";
}

TEST_F(PlannerPrintTest, CaptionFormatIsTheMostDetailedThatFitsEveryDay)
{
    CStringArray formats;
    CZaraPlannerPrintDay probe;
    // The list runs from the most detailed format to the shortest and can be read without a job.
    probe.GetCaptionFormatStrings(formats);
    ASSERT_EQ(4, formats.GetSize());

    CZaraPlannerPrintDay wide;
    wide.CalculateDates(COleDateTime(2024, 3, 5, 0, 0, 0));
    Print(wide);
    EXPECT_EQ(formats[0], wide.GetCaptionFormat());

    // Thirty days on 600 pixels: nothing fits, the shortest stays.
    CZaraPlannerPrintDay narrow;
    // 30 columns share less than 600 units, so each gets under 20. No format fits, and the last
    // entry is taken all the same.
    narrow.SetRange(COleDateTime(2024, 3, 1, 0, 0, 0), COleDateTime(2024, 3, 30, 23, 59, 59));
    Print(narrow);
    EXPECT_EQ(formats[3], narrow.GetCaptionFormat());

    CZaraPlannerPrintDay twoLine;
    // This flag gives another list of three formats, where the first puts the day and the weekday
    // on separate lines.
    twoLine.SetDrawFlags(0x800);
    CStringArray shortFormats;
    twoLine.GetCaptionFormatStrings(shortFormats);
    ASSERT_EQ(3, shortFormats.GetSize());
    EXPECT_EQ(CString(L"d\ndddd"), shortFormats[0]);
    EXPECT_EQ(CString(L"d"), shortFormats[2]);
}

namespace {

// Records the parts the page asks to print.
class RecordingDayPrint : public CZaraPlannerPrintDay {
public:
    std::vector<std::pair<CZaraAppointment*, CRect>> printed;
    // The base is not called, so appointment bodies are not painted. Tests with this class check
    // rectangles, and those that look at an appointment's pixels print with the plain class.
    void DrawAppointment(CDC*, CZaraAppointment* pApp, CZaraAppointmentDrawStruct* pDS) override
    {
        printed.push_back({pApp, pDS->GetRect()});
    }
};

COleDateTime March5(int h, int mi = 0)
{
    return COleDateTime(2024, 3, 5, h, mi, 0);
}

}  // namespace

TEST_F(PlannerPrintTest, TimedAppointmentsLieOnTheirHourRowsSideBySideWhereTheyMeet)
{
    // Early and overlapping meet from 10 to 11. Later meets none of the others, and quarter lies
    // inside a single hour.
    CZaraAppointment early, overlapping, later, quarter;
    early.SetInterval(March5(9), March5(11));
    overlapping.SetInterval(March5(10), March5(12));
    later.SetInterval(March5(14), March5(15));
    quarter.SetInterval(March5(16, 15), March5(16, 45));

    RecordingDayPrint print;
    print.CalculateDates(March5(0));
    for (CZaraAppointment* pApp : {&early, &overlapping, &later, &quarter})
        print.GetAppointments().Add(pApp);
    Print(print);

    const CRect c = print.GetDayRects()[0];
    const int r = print.GetRowHeight();
    // Two appointments that meet share the column, so each gets half of its width.
    const int w = c.Width() / 2;
    const COleDateTime day = March5(0);
    // A part starts on the line above its first hour, hence the - 1 at both ends. With rows of 30
    // the hours 9 to 11 give 269 to 329 below the column's top.
    EXPECT_EQ(CRect(c.left, c.top + 9 * r - 1, c.left + w - 3, c.top + 11 * r - 1), early.GetRectPrint(day))
        << "ends 3 units before the later column";
    // The part that reaches the right side ends 6 units before the column's edge, while a part
    // with a neighbour on its right ends 3 units before that neighbour.
    EXPECT_EQ(CRect(c.left + w, c.top + 10 * r - 1, c.right - 6, c.top + 12 * r - 1), overlapping.GetRectPrint(day));
    EXPECT_EQ(CRect(c.left, c.top + 14 * r - 1, c.right - 6, c.top + 15 * r - 1), later.GetRectPrint(day))
        << "a layer's free entry keeps the whole width up to the duration margin";
    // 16:15 to 16:45 is widened to the row from 16 to 17. The exact times are not lost, as the
    // duration strip shows them.
    EXPECT_EQ(CRect(c.left, c.top + 16 * r - 1, c.right - 6, c.top + 17 * r - 1), quarter.GetRectPrint(day))
        << "a part-row appointment takes its whole rows";
    for (CZaraAppointment* pApp : {&early, &overlapping, &later, &quarter})
        EXPECT_TRUE(pApp->IsVisiblePrint(day));

    // Every part was printed once, on the column's rows.
    ASSERT_EQ(4u, print.printed.size());
    // Parts are handed over in the order of the list here, so early comes first.
    EXPECT_EQ(&early, print.printed[0].first);
    EXPECT_EQ(early.GetRectPrint(day), print.printed[0].second);
    print.GetAppointments().RemoveAll();
}

TEST_F(PlannerPrintTest, LongAppointmentsStackInTheAllDayArea)
{
    CZaraAppointment allDay, twoDays, timed;
    allDay.SetInterval(March5(0), March5(0));
    allDay.SetAllDay(TRUE);
    twoDays.SetInterval(COleDateTime(2024, 3, 4, 8, 0, 0), COleDateTime(2024, 3, 6, 8, 0, 0));
    // Two hours across midnight touch two days, but this stays a timed part in the hour rows and
    // does not go to the all-day area.
    timed.SetInterval(March5(23), COleDateTime(2024, 3, 6, 1, 0, 0));

    RecordingDayPrint print;
    print.CalculateDates(March5(0));
    for (CZaraAppointment* pApp : {&allDay, &twoDays, &timed})
        print.GetAppointments().Add(pApp);
    Print(print);

    const COleDateTime day = March5(0);
    const CRect c = print.GetDayRects()[0];
    const int r = print.GetRowHeight();
    // The first all-day row starts one unit inside the area's top.
    const int top = c.top - print.GetAllDayHeight() + 1;
    EXPECT_EQ(CRect(c.left, top, c.right, top + r), allDay.GetRectPrint(day));
    // The next row starts after one row height and 2 units of space. With rows of 30 the first
    // takes 0 to 30 and the second 32 to 62.
    EXPECT_EQ(CRect(c.left, top + r + 2, c.right, top + 2 * r + 2), twoDays.GetRectPrint(day)) << "one row down";
    EXPECT_TRUE(allDay.IsVisiblePrint(day));
    EXPECT_TRUE(twoDays.IsVisiblePrint(day));
    // Past midnight: the first day's part runs to the bottom of the day.
    EXPECT_EQ(c.top + 24 * r - 1, timed.GetRectPrint(day).bottom);
    // 23:00 is row 23, so the part that belongs to 5 March is exactly the last row of the page.
    EXPECT_EQ(c.top + 23 * r - 1, timed.GetRectPrint(day).top);
    print.GetAppointments().RemoveAll();
}

TEST_F(PlannerPrintTest, AnAppointmentEndingAtMidnightStaysOnItsFirstDayOfTwo)
{
    const COleDateTime march6(2024, 3, 6, 0, 0, 0);
    CZaraAppointment first, toMidnight, second;
    // Seconds past midnight: the second day is touched, its minutes are 0.
    toMidnight.SetInterval(March5(22), COleDateTime(2024, 3, 6, 0, 0, 30));
    // First and second overlap from 1 to 2 on 6 March and need two layers there. A third entry
    // from the day before would disturb their halves.
    first.SetInterval(march6, COleDateTime(2024, 3, 6, 2, 0, 0));
    second.SetInterval(COleDateTime(2024, 3, 6, 1, 0, 0), COleDateTime(2024, 3, 6, 3, 0, 0));

    RecordingDayPrint print;
    print.CalculateDates(March5(0));
    // Replaces the one day set above by two. The fraction is 86399 / 86400 of a day, that is
    // 23:59:59, so the range ends within 6 March.
    print.SetRange(March5(0), march6 + COleDateTimeSpan(0.999988425925926));
    // Listed between the two that meet on the second day.
    for (CZaraAppointment* pApp : {&first, &toMidnight, &second})
        print.GetAppointments().Add(pApp);
    Print(print);

    ASSERT_EQ(2, print.GetDaysCount());
    const CRect c = print.GetDayRects()[0];
    const CRect c6 = print.GetDayRects()[1];
    const int r = print.GetRowHeight();
    // From 22:00 to the day's end are rows 22 and 23, over the full width because nothing else
    // lies on 5 March.
    EXPECT_EQ(CRect(c.left, c.top + 22 * r - 1, c.right - 6, c.top + 24 * r - 1), toMidnight.GetRectPrint(March5(0)));
    const CZaraAppointmentDSMap& map = toMidnight.GetPrintMap();
    ASSERT_EQ(1, map.GetCount());
    // The single stored interval is cut at midnight. The 30 seconds beyond it get no part of their
    // own on the second day.
    EXPECT_EQ(march6, map.GetInterval(0).dtFinish);
    // Not on the second day's list: the two there that meet stand side by side.
    const int w = c6.Width() / 2;
    // This part starts at midnight, so the - 1 puts its top on the line above the first hour row.
    EXPECT_EQ(CRect(c6.left, c6.top - 1, c6.left + w - 3, c6.top + 2 * r - 1), first.GetRectPrint(march6));
    EXPECT_EQ(CRect(c6.left + w, c6.top + r - 1, c6.right - 6, c6.top + 3 * r - 1), second.GetRectPrint(march6));
    print.GetAppointments().RemoveAll();
}

TEST_F(PlannerPrintTest, LaterPrintedHoursHideEarlierAppointments)
{
    CZaraAppointment morning, noon;
    morning.SetInterval(March5(6), March5(7));
    noon.SetInterval(March5(12), March5(13));

    RecordingDayPrint print;
    print.CalculateDates(March5(0));
    print.SetPrintHours(8, 17);
    print.GetAppointments().Add(&morning);
    print.GetAppointments().Add(&noon);
    Print(print);

    const COleDateTime day = March5(0);
    const CRect c = print.GetDayRects()[0];
    const int r = print.GetRowHeight();
    // Noon is row 12 of the day and row 12 - 8 = 4 of the page. Taking the day's row would place
    // it below the last printed hour.
    EXPECT_EQ(c.top + 4 * r - 1, noon.GetRectPrint(day).top) << "rows count from the first printed hour";
    EXPECT_TRUE(noon.IsVisiblePrint(day));
    EXPECT_FALSE(morning.IsVisiblePrint(day));
    ASSERT_EQ(1u, print.printed.size());
    EXPECT_EQ(&noon, print.printed[0].first);
    // Called directly after the page is printed, so the layout exists. Just the bit with value 2
    // is tested, whatever other bits the result carries.
    EXPECT_EQ(2, print.OnDrawAppointments(canvas.DC(), CRect(0, 0, 600, 900), day) & 2)
        << "hidden part reported as cut off";
    print.GetAppointments().RemoveAll();
}

// Shown whole: inside the box and ending above its bottom; shown in part:
// more than one unit of it inside the box.
TEST(PlannerPrintVisibility, APartIsShownByHowMuchOfItLiesInTheBox)
{
    const COleDateTime day(2024, 3, 5, 0, 0, 0);
    const CRect box(0, 100, 200, 300);
    // Each case gives the top and bottom of a part, to be measured against a box from 100 to 300.
    // The sides always lie within the box.
    struct Case {
        const char* pszCase;
        BOOL bFullVisible;
        int nTop;
        int nBottom;
        BOOL bVisible;
    };
    // The cases stand in pairs around each limit. A whole part may end at 299 but not at 300, and
    // of a part from 298 two units are inside, of one from 299 just one, which is too little.
    const Case cases[] = {
        {"whole, inside", TRUE, 150, 299, TRUE},
        {"whole, from the top edge", TRUE, 100, 150, TRUE},
        {"whole, ending on the bottom edge", TRUE, 150, 300, FALSE},
        {"whole, running past the bottom", TRUE, 150, 301, FALSE},
        {"whole, starting above the top", TRUE, 99, 150, FALSE},
        {"part, ending on the bottom edge", FALSE, 150, 300, TRUE},
        {"part, two units inside", FALSE, 298, 310, TRUE},
        {"part, one unit inside", FALSE, 299, 310, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszCase);
        CZaraAppointment app;
        app.SetInterval(COleDateTime(2024, 3, 5, 10, 0, 0), COleDateTime(2024, 3, 5, 11, 0, 0));
        app.SetRectPrint(CRect(10, c.nTop, 190, c.nBottom), day);
        // The mark is first set to the opposite of the expected result, so a call that changed
        // nothing would fail in each case.
        app.SetVisiblePrint(!c.bVisible, day);
        CZaraPlannerPrint print;
        print.GetAppointments().Add(&app);
        print.CheckVisibleAppointments(day, box, c.bFullVisible);
        print.GetAppointments().RemoveAll();
        EXPECT_EQ(c.bVisible, app.IsVisiblePrint(day));
    }
}

TEST(PlannerPrintDayTimeBar, HourLabelsFollowTheClockOfTheLocale)
{
    FakeLocaleScope locale;
    CZaraPlannerPrintDay print;
    struct Case {
        int nHour;
        LPCWSTR pszTwelve;
        LPCWSTR pszTwentyFour;
    };
    // Each label is five characters long, one digit hours with a blank in front, so the labels
    // line up in the bar. On the twelve hour clock midnight and noon show am or pm in place of the
    // minutes.
    const Case cases[] = {
        {0, L"12 am", L" 0:00"}, {9, L" 9:00", L" 9:00"},   {12, L"12 pm", L"12:00"},
        {13, L" 1:00", L"13:00"}, {23, L"11:00", L"23:00"},
    };
    // The value 0 of LOCALE_ITIME stands for the twelve hour clock. The marks are given in
    // capitals while the expected labels have small letters.
    FakeLocale() = {{LOCALE_ITIME, L"0"}, {LOCALE_S1159, L"AM"}, {LOCALE_S2359, L"PM"}};
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.pszTwelve), print.GetHourLabel(c.nHour)) << c.nHour;
    // The same print object is asked again after the locale has changed, so a label or clock kept
    // from the first loop would be noticed.
    locale.Use24Hour(false);
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.pszTwentyFour), print.GetHourLabel(c.nHour)) << c.nHour;
}

TEST_F(PlannerPrintTest, TimeBarAndCaptionsArePrintedBesideAndAboveTheColumns)
{
    CZaraPlannerPrintDay print;
    // Two days are used because a single day prints no caption bar, and there would be nothing to
    // check above the columns.
    print.SetRange(COleDateTime(2024, 3, 4, 0, 0, 0), COleDateTime(2024, 3, 5, 23, 59, 59));
    Print(print);
    const CRect bar = print.GetTimeBarRect();
    const CRect page = print.GetPageRect();
    const int r = print.GetRowHeight();
    // Caption grey with an hour's text and the line below it.
    const CRect hour(bar.left + 5, page.top + 9 * r, bar.right - 5, page.top + 10 * r - 1);
    EXPECT_GT(canvas.Count(hour, kCaption), 0);
    EXPECT_GT(canvas.Count(hour, RGB(0, 0, 0)), 0);
    // The line below the 9 o'clock row is that row's last pixel row, 10 * r - 1 below the page's
    // top.
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(bar.CenterPoint().x, page.top + 10 * r - 1));
    // Caption bar above the all-day area, the day names on it.
    const int top = page.top - print.GetAllDayHeight() - print.GetCaptionHeight();
    // One unit is cut off on each side, so the frame lines of the caption bar do not count as
    // text.
    const CRect caption(page.left + 1, top + 1, page.right - 1, top + print.GetCaptionHeight() - 1);
    EXPECT_GT(canvas.Count(caption, kCaption), 0);
    EXPECT_GT(canvas.Count(caption, RGB(0, 0, 0)), 0);
}

TEST_F(PlannerPrintTest, PartRowAppointmentShowsItsTimesAndAShortDurationStrip)
{
    FakeLocaleScope locale;
    locale.Use24Hour(true);
    CZaraAppointment quarter;
    // A quarter hour is left free at both ends of the row, so the strip should cover the middle
    // half of its height.
    quarter.SetInterval(March5(10, 15), March5(10, 45));
    quarter.SetDescription(L"Review");
    quarter.SetBackgroundColor(RGB(0, 0, 255));
    quarter.SetDurationColor(RGB(255, 0, 0));
    CZaraAppointment instant;
    // Start and finish are the same, so there is no length that a strip could show.
    instant.SetInterval(March5(14), March5(14));
    instant.SetDurationColor(RGB(0, 255, 0));

    // A first run with the recorder gives the rectangle without painting the body. The second run
    // paints with the same range and page size, so the rectangle still fits.
    RecordingDayPrint recorder;
    recorder.CalculateDates(March5(0));
    recorder.SetCurrentDate(March5(0));
    recorder.GetAppointments().Add(&quarter);
    recorder.GetAppointments().Add(&instant);
    Print(recorder);
    recorder.GetAppointments().RemoveAll();
    const CRect part = quarter.GetRectPrint(March5(0));

    CZaraPlannerPrintDay print;
    print.CalculateDates(March5(0));
    print.GetAppointments().Add(&quarter);
    print.GetAppointments().Add(&instant);
    Print(print);
    print.GetAppointments().RemoveAll();

    // Strip: red over the middle half of the row only.
    const int x = part.left + 3;
    // With a row of 30 the strip runs from about 7 to 22. The samples at 15, 3 and 27 are inside,
    // above and below it.
    const int h = part.Height();
    EXPECT_EQ(RGB(255, 0, 0), canvas.At(x, part.top + h / 2));
    EXPECT_NE(RGB(255, 0, 0), canvas.At(x, part.top + h / 8));
    EXPECT_NE(RGB(255, 0, 0), canvas.At(x, part.bottom - h / 8));
    // Body in its background colour, with text on it.
    const CRect body(part.left + 8, part.top + 1, part.right - 1, part.bottom - 1);
    EXPECT_GT(canvas.Count(body, RGB(0, 0, 255)), 0);
    EXPECT_GT(canvas.Count(body, RGB(0, 0, 0)), 0);

    // Same instant: a triangle at the strip's top.
    const CRect tri = instant.GetRectPrint(March5(0));
    EXPECT_EQ(RGB(0, 255, 0), canvas.At(tri.left + 4, tri.top + 1));
    // The mark is coloured near its top, but four units lower and close to the left edge it is
    // not, which tells a triangle from a filled strip.
    EXPECT_NE(RGB(0, 255, 0), canvas.At(tri.left + 1, tri.top + 5));
}

TEST_F(PlannerPrintTest, LongAppointmentsMarkTheirDurationDownTheColumns)
{
    CZaraAppointment trip;
    // The trip covers the second half of 4 March, the whole of 5 March and the first six hours of
    // 6 March, so each column tests a different case.
    trip.SetInterval(COleDateTime(2024, 3, 4, 12, 0, 0), COleDateTime(2024, 3, 6, 6, 0, 0));
    trip.SetDurationColor(RGB(255, 0, 0));
    CZaraAppointment plain;  // no duration colour: no bar
    // It shares the middle day with the trip, but without a duration colour it must not claim the
    // strip there.
    plain.SetInterval(COleDateTime(2024, 3, 5, 0, 0, 0), COleDateTime(2024, 3, 5, 0, 0, 0));
    plain.SetAllDay(TRUE);

    CZaraPlannerPrintDay print;
    print.SetRange(COleDateTime(2024, 3, 4, 0, 0, 0), COleDateTime(2024, 3, 6, 23, 59, 59));
    print.GetAppointments().Add(&trip);
    print.GetAppointments().Add(&plain);
    Print(print);
    print.GetAppointments().RemoveAll();

    const int r = print.GetRowHeight();
    // Looks 3 units into the strip at the middle of an hour row, so row 6 means 6:30. It reads the
    // day rectangles and is of use after printing.
    const auto red = [&](int d, int nRow) {
        const CRect& c = print.GetDayRects()[d];
        return canvas.At(c.left + 3, c.top + nRow * r + r / 2) == RGB(255, 0, 0);
    };
    // 6:30 on 4 March is before the start at 12:00, and 18:30 on the same day is after it.
    EXPECT_FALSE(red(0, 6)) << "before the start";
    EXPECT_TRUE(red(0, 18));
    EXPECT_TRUE(red(1, 1));
    EXPECT_TRUE(red(1, 22));
    // 3:30 on 6 March is before the finish at 6:00, while 12:30 is past it.
    EXPECT_TRUE(red(2, 3));
    EXPECT_FALSE(red(2, 12)) << "after the finish";
}

TEST_F(PlannerPrintTest, JobTakesTheRangeAndAppointmentsOfThePlannersDay)
{
    CWnd owner;
    // The planner is created as a child window and needs a parent. The popup is made without
    // WS_VISIBLE and stays hidden.
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
    {
        CZaraPlannerManagerCtrl planner;
        ASSERT_TRUE(planner.Create(WS_CHILD, CRect(0, 0, 300, 200), &owner, 1));
        planner.SetDate(March5(0));
        // Allocated on the heap because the planner's window frees its appointments, so the test
        // must not delete them itself.
        auto* pOn = new CZaraAppointment;
        pOn->SetInterval(March5(10), March5(11));
        auto* pOff = new CZaraAppointment;
        pOff->SetInterval(COleDateTime(2024, 3, 7, 10, 0, 0), COleDateTime(2024, 3, 7, 11, 0, 0));
        planner.AddAppointment(pOn);
        planner.AddAppointment(pOff);

        // The job ends before the planner's window, which frees the appointments it refers to.
        {
            CZaraPlannerPrintDay print;
            print.BeginPrinting(canvas.DC(), &info, nullptr);  // no planner: nothing happens
            EXPECT_EQ(0, print.GetAppointments().GetSize());
            // The DC and the print information are left out in turn. In both cases the job takes
            // no appointments over.
            print.BeginPrinting(nullptr, &info, &planner);
            print.BeginPrinting(canvas.DC(), nullptr, &planner);
            EXPECT_EQ(0, print.GetAppointments().GetSize());

            // The range comes from the planner, which shows 5 March. The appointment of 7 March
            // lies outside it and is not taken.
            print.BeginPrinting(canvas.DC(), &info, &planner);
            EXPECT_EQ(March5(0), print.GetFirstDate());
            EXPECT_EQ(1, print.GetDaysCount());
            ASSERT_EQ(1, print.GetAppointments().GetSize());
            // The job refers to the planner's own object and not to a copy, so printing stores its
            // rectangle in the appointment the planner holds.
            EXPECT_EQ(pOn, print.GetAppointments()[0]);
            EXPECT_EQ(0.0, print.GetFirstHour());
            EXPECT_EQ(23.0, print.GetLastHour());
            info.m_nCurPage = 1;
            print.PrintPage(canvas.DC(), &info);
            EXPECT_FALSE(pOn->GetRectPrint(March5(0)).IsRectEmpty());
        }
        planner.DestroyWindow();
    }
    owner.DestroyWindow();
    // MFC keeps temporary CWnd objects for handles it has met and normally clears them in idle
    // time. This test runs no message loop, so it clears them itself.
    CWnd::DeleteTempMap();
}

namespace {

// Sets the planner's first day of the week for a test and puts it back.
class FirstDayScope : public CZaraPlannerManagerCtrl {
public:
    // Deriving from the control gives access to the member, which the objects share. It is read
    // and written in the same numbering, so no adjustment is needed as it would be with the
    // getter.
    explicit FirstDayScope(int nDay) : m_nOld(m_nFirstDayOfWeek) { m_nFirstDayOfWeek = nDay; }
    ~FirstDayScope() override { m_nFirstDayOfWeek = m_nOld; }

private:
    int m_nOld;
};

// Records which appointments are drawn and paints them too, as the test counts the parts and also
// looks at their pixels.
class RecordingWeekPrint : public CZaraPlannerPrintWeek {
public:
    std::vector<CZaraAppointment*> printed;
    void DrawAppointment(CDC* pDC, CZaraAppointment* pApp, CZaraAppointmentDrawStruct* pDS) override
    {
        printed.push_back(pApp);
        CZaraPlannerPrintWeek::DrawAppointment(pDC, pApp, pDS);
    }
};

}  // namespace

TEST_F(PlannerPrintTest, WeekFillsTwoColumnsWithTheWeekendSharingTheLastCell)
{
    for (int nFirstDay : {2, 1}) {  // Monday; Sunday still prints from Monday
        FirstDayScope firstDay(nFirstDay);
        CZaraPlannerPrintWeek print;
        // Whatever day is given, the page starts at that week's Monday, here 4 March. With Sunday
        // as the first day it still does, because Saturday and Sunday share the last cell.
        print.CalculateDates(COleDateTime(2024, 3, 7, 0, 0, 0));  // a Thursday
        EXPECT_EQ(COleDateTime(2024, 3, 4, 0, 0, 0), print.GetFirstDate()) << nFirstDay;
        EXPECT_EQ(7, print.GetDaysCount());
        Print(print);

        const CRect page = print.GetPageRect();
        const auto& rects = print.GetDayRects();
        ASSERT_EQ(7, rects.GetSize());
        // Monday to Wednesday stand in the left column and Thursday to Sunday in the right one,
        // each column having three cells.
        const int hw = page.Width() / 2;
        const int ht = page.Height() / 3;
        EXPECT_EQ(CRect(page.left, page.top, page.left + hw, page.top + ht), rects[0]);
        EXPECT_EQ(page.top + ht + 1, rects[1].top);
        // Integer division leaves units over, and the last cell of the left column takes them. The
        // cells above keep the plain third.
        EXPECT_EQ(page.bottom, rects[2].bottom) << "the left column's last cell reaches the bottom";
        EXPECT_EQ(CRect(page.left + hw + 1, page.top, page.right, page.top + ht), rects[3]);
        // Cells are one unit apart for the dividing line, so the third row starts after two cells
        // and two lines.
        EXPECT_EQ(rects[5].top, page.top + 2 * (ht + 1));
        EXPECT_EQ(rects[5].top + ht / 2, rects[5].bottom) << "Saturday the upper half";
        EXPECT_EQ(CRect(rects[5].left, rects[5].bottom + 1, rects[5].right, rects[5].top + ht), rects[6]);
    }
}

TEST_F(PlannerPrintTest, WeekCellsListTheRowsThatFitWholly)
{
    FirstDayScope firstDay(2);
    RecordingWeekPrint print;
    print.CalculateDates(COleDateTime(2024, 3, 4, 0, 0, 0));
    // The vector gets its full size at once. The print's list keeps pointers to the elements, and
    // these would break if the vector grew later.
    std::vector<CZaraAppointment> apps(30);
    for (size_t i = 0; i < apps.size(); i++) {
        apps[i].SetInterval(COleDateTime(2024, 3, 4, 8, 0, 0), COleDateTime(2024, 3, 4, 9, 0, 0));
        apps[i].SetDescription(L"Call");
        print.GetAppointments().Add(&apps[i]);
    }
    CZaraAppointment saturday;
    saturday.SetInterval(COleDateTime(2024, 3, 9, 8, 0, 0), COleDateTime(2024, 3, 9, 9, 0, 0));
    saturday.SetBackgroundColor(RGB(0, 0, 255));
    saturday.SetDescription(L"Market");
    print.GetAppointments().Add(&saturday);
    Print(print);
    // The appointments were declared after the print and are gone before its destructor runs, so
    // its list must not refer to them by then.
    print.GetAppointments().RemoveAll();

    const CRect cell = print.GetDayRects()[0];
    const int step = print.GetRowHeight() + 2;
    // One step goes to the day caption and the rest is divided by the step. A cell 260 high with a
    // step of 24 gives (260 - 24) / 24 = 9 rows.
    const int nFit = (cell.Height() - step) / step;  // rows that end inside the cell
    ASSERT_GT(nFit, 2);
    // There must be more appointments than rows, otherwise none would be hidden and the checks
    // below would prove nothing.
    ASSERT_LT(nFit, 30);
    const int nShown = static_cast<int>(std::count_if(
        apps.begin(), apps.end(), [](const CZaraAppointment& a) { return a.IsVisiblePrint(COleDateTime(2024, 3, 4, 0, 0, 0)); }));
    // One row fewer is accepted, since a row that ends right at the cell's bottom edge does not
    // count as wholly visible.
    EXPECT_GE(nShown, nFit - 1);
    EXPECT_LE(nShown, nFit);
    // The one added is Saturday's appointment, which has a cell to itself.
    EXPECT_EQ(static_cast<size_t>(nShown) + 1, print.printed.size()) << "hidden rows are not printed";
    const CRect second = apps[1].GetRectPrint(COleDateTime(2024, 3, 4, 0, 0, 0));
    // Row 0 is the caption and row 1 the first appointment, so the second starts two steps down.
    // Unlike the step, its height leaves out the 2 units of space.
    EXPECT_EQ(CRect(cell.left + 1, cell.top + 2 * step, cell.right - 1, cell.top + 2 * step + print.GetRowHeight()),
              second);

    // The Saturday row in its own colour, with its text.
    const CRect row = saturday.GetRectPrint(COleDateTime(2024, 3, 9, 0, 0, 0));
    EXPECT_EQ(print.GetDayRects()[5].top + step, row.top);
    EXPECT_GT(canvas.Count(row, RGB(0, 0, 255)), 0);
    EXPECT_GT(canvas.Count(row, RGB(0, 0, 0)), 0);
    EXPECT_NE(-1, print.GetPageHeaderText().Find(L" -\r"));
}

// On paper a timed part lists its start, its finish and then its
// description; an appointment without length leaves the finish's place
// empty, so descriptions line up down a page.
TEST_F(PlannerPrintTest, PrintedDescriptionsStartPastTheFinishsPlace)
{
    const struct {
        const char* name;
        COleDateTime finish;
        bool bFinishShown;
    } cases[] = {
        {"an hour long", COleDateTime(2024, 3, 4, 11, 0, 0), true},
        {"without length", COleDateTime(2024, 3, 4, 10, 0, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a canvas of its own, so ink from the case before cannot be counted again.
        DibCanvas paper(500, 40, kPaper);
        CZaraPlannerPrint print;
        // BeginJob alone is enough to draw a single part. No page is printed, so the part's
        // rectangle is set by hand below.
        print.BeginJob(paper.DC(), PrintScreenFont());
        // The offsets below are in pixels and hold only while one unit is one pixel.
        ASSERT_EQ(1, print.GetUnitX());
        CZaraAppointment app;
        app.SetInterval(COleDateTime(2024, 3, 4, 10, 0, 0), c.finish);
        app.SetDescription(L"WWW");
        CZaraAppointmentDrawStruct ds;
        ds.SetRect(CRect(0, 0, 490, 30));
        ds.SetBorder(CZaraAppointmentDrawStruct::BorderAll);
        print.DrawAppointment(paper.DC(), &app, &ds);

        // A start or finish is given the width of this sample time, whatever the real time is. The
        // date has no effect, as the format writes hours and minutes, with the day half on a
        // twelve hour clock.
        const CString sample =
            COleDateTime(2005, 1, 1, 23, 59, 0).Format(zara::planner::Is24HourTime() ? L"%H:%M" : L"%H:%M%p");
        const int nSample = paper.DC()->GetTextExtent(sample).cx;
        const int nBlank = paper.DC()->GetTextExtent(CString(L" ")).cx;
        const int x0 = 5;  // the part's side margin
        // Counts the pixels that are not paper, the area less the white ones, so the grey edges of
        // smoothed letters count as ink too.
        auto ink = [&paper](int left, int right) {
            const CRect rect(left, 0, right, 30);
            return rect.Width() * rect.Height() - paper.Count(rect, kPaper);
        };
        EXPECT_GT(ink(x0, x0 + nSample), 0) << "the start";
        EXPECT_EQ(c.bFinishShown, ink(x0 + nSample + nBlank, x0 + 2 * nSample + nBlank) > 0) << "the finish";
        // Two places, each a sample and a blank wide, and 4 more units. With a sample of 30 and a
        // blank of 3 the start has 5 to 35, the finish 38 to 68, and the description begins at 75
        // in both cases.
        const int nText = x0 + 2 * (nSample + nBlank) + 4;
        EXPECT_EQ(0, ink(x0 + 2 * nSample + nBlank, nText)) << "the gap before the description";
        // The area ends at 485, which is the part's right edge of 490 less the side margin of 5.
        EXPECT_GT(ink(nText, 485), 0) << "the description";
    }
}

}  // namespace planner_print_test_unit
