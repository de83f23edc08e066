// The Office 2007 look's planner with the blue style loaded: the HSV shade
// table of the colour queries, the today frame of day and week views, the
// day caption cells, and the fixed PLANNER colours; with no style every
// override gives the 2003 look's.

#include "CZaraDrawManager.h"
#include "Look2007TestSupport.h"
#include "LookTestSupport.h"
#include "ZaraLookPlannerTable.h"

#include <algorithm>

namespace {

using look2007_test::kBack;
using look2007_test::SameContent;

// No RGB() result has a non-zero top byte, so this value differs from every real colour, black
// included. It plays two parts below: the planner that sets no colour of its own, and the base
// answer expected for the working-hours lines.
const COLORREF kNone = 0xFF000000;

// The test's planner: one view of a chosen kind, one planner colour.
int s_nKind = 0;  // 0 none (a week view), else a LookPlannerViewKind
// While this is kNone, the look shades the style's m_clrPlannerTodayCaption instead; any other
// value becomes the base of the shades.
COLORREF s_clrPlanner = kNone;
// The drawing flags of the view's planner.
DWORD s_dwDrawFlags = 0;

// The functions capture nothing and read the statics above at the time of the call. A test
// therefore changes what the look is told by setting a static, and need not install the table
// again.
zara::LookPlannerTable PlannerTable()
{
    zara::LookPlannerTable t;
    // At most one kind is confirmed at a time. With s_nKind at 0 the questions about day, month
    // and schedule views get FALSE, which is what the cases call a week view.
    t.pfnIsViewKind = [](CZaraPlannerView*, zara::LookPlannerViewKind kind) { return (BOOL)(s_nKind == (int)kind); };
    t.pfnGetPlannerColors = [](CZaraPlannerView*, zara::LookPlannerColors& colors) {
        // The shades follow the planner's appointment colour; its background
        // colour is another matter.
        colors.clrAppointment = s_clrPlanner;
        // A fixed marker that no case expects as a base: a look that shaded the background colour
        // instead of the appointment colour would miss the expected values.
        colors.clrBackground = RGB(1, 2, 3);
    };
    t.pfnViewDrawFlags = [](CZaraPlannerView*) { return s_dwDrawFlags; };
    return t;
}

// Works out the expected shade: the hue is kept, saturation and value are multiplied and cut off
// at 1. For RGB(200, 120, 60) the saturation is 0.7 and the value about 0.784; factors 1.88 and
// 0.56 give 1.316, cut to 1, and about 0.439, a colour with red near 112 and no blue.
COLORREF Shade(COLORREF clr, double s, double v)
{
    double h = 0, sat = 0, val = 0;
    CZaraDrawManager::ColorToHsv(clr, h, sat, val);
    return CZaraDrawManager::HsvToColor(h, std::min(sat * s, 1.0), std::min(val * v, 1.0));
}

// Allows a difference of 4, for probes inside gradients, where a pixel beside the end need not
// have exactly the end colour. Checks that need the exact colour use EXPECT_EQ instead.
bool Near(COLORREF a, COLORREF b) { return look2007_test::Near(a, b, 4); }

// Puts the test's planner table in place of the current one for the length of a test. The statics
// are shared by all tests of the file, so SetUp sets them back and no test depends on what ran
// before it.
class Look2007Planner : public look2007_test::StyledTest {
protected:
    void SetUp() override
    {
        // The current table has to be noted before the next line replaces it, since TearDown puts
        // this one back.
        m_pSaved = &zara::LookPlanner();
        zara::SetLookPlannerTable(&m_table);
        s_nKind = 0;
        s_clrPlanner = kNone;
        s_dwDrawFlags = 0;
        // The base fixture comes last, so whatever it sets up already meets the test's table and
        // the reset statics.
        look2007_test::StyledTest::SetUp();
    }
    void TearDown() override
    {
        // m_table is a member and goes with the fixture, so the earlier table has to be back in
        // place before that happens.
        zara::SetLookPlannerTable(m_pSaved);
        look2007_test::StyledTest::TearDown();
    }
    // The table's functions ignore the view they are handed. This pointer merely says that there
    // is a view; its kind, colour and flags come from the statics.
    CZaraPlannerView* View() { return Object<CZaraPlannerView>(); }

    zara::LookPlannerTable m_table = PlannerTable();

private:
    const zara::LookPlannerTable* m_pSaved = nullptr;
};

}  // namespace

TEST_F(Look2007Planner, ColourQueriesAreHsvShadesOfTheBaseColour)
{
    // The question is kept as a function, not as an answer, because it is asked again in both
    // passes of the loop and has to see the planner colour set for that pass. s and v are the
    // factors for saturation and value.
    struct Query {
        const char* name;
        std::function<COLORREF()> ask;
        double s, v;
    };
    const std::vector<Query> queries = {
        {"selection, strong", [&] { return m_look.GetPlannerSelectionColor(View(), nullptr, FALSE, TRUE); }, 0.77, 1.03},
        {"selection, pale", [&] { return m_look.GetPlannerSelectionColor(View(), nullptr, TRUE, FALSE); }, 0.2, 1.14},
        {"selection, light", [&] { return m_look.GetPlannerSelectionColor(View(), nullptr, FALSE, FALSE); }, 0.34, 1.12},
        {"selection border", [&] { return m_look.GetPlannerSelectionBorderColor(View()); }, 1.88, 0.56},
        {"separator", [&] { return m_look.GetPlannerSeparatorColor(View()); }, 1.6, 0.85},
        {"hour line", [&] { return m_look.GetPlannerHourLineColor(View(), FALSE, TRUE); }, 1.88, 0.5},
    };
    // The style's work colour while the planner has none; the planner's own
    // when it sets one.
    ASSERT_NE(kNone, m_look.m_clrPlannerTodayCaption);
    for (COLORREF clrPlanner : {kNone, RGB(200, 120, 60)}) {
        s_clrPlanner = clrPlanner;
        // Mirrors the look's choice of base: in the first pass kNone leads to the style's colour,
        // in the second RGB(200, 120, 60) stands for itself.
        const COLORREF clrBase = clrPlanner == kNone ? m_look.m_clrPlannerTodayCaption : clrPlanner;
        for (const Query& q : queries) {
            SCOPED_TRACE(testing::Message() << q.name << " of " << std::hex << clrBase);
            EXPECT_EQ(Shade(clrBase, q.s, q.v), q.ask());
            // Guards against a query that hands back the base colour unshaded, should the factors
            // happen to leave a colour unchanged.
            EXPECT_NE(clrBase, q.ask());
        }
    }
    // Values scaled above 1 stay at 1: white stays white.
    EXPECT_EQ(RGB(255, 255, 255), CZaraVisualManager2007::ShadePlannerColor(RGB(255, 255, 255), 0.2, 1.14));
}

// A planner that follows the look draws with its flags; those have the
// hour-line flag (4). A planner with flags of its own that lack it keeps the
// base answer for its working-hours lines.
TEST_F(Look2007Planner, WorkingHoursLinesTakeTheShadeOnlyWithTheHourLineFlag)
{
    // The last hex digit F is 1111 in binary and holds the bit 4. The cases use 0x6F1B, where B is
    // 1011, as the same flags with just that bit taken out.
    EXPECT_EQ((DWORD)0x6F1F, m_look.GetPlannerDrawFlags());
    const COLORREF clrShade = Shade(m_look.m_clrPlannerTodayCaption, 1.88, 0.5);
    struct Case {
        const char* name;
        DWORD dwFlags;
        BOOL bWorkingHours;
        COLORREF clrExpected;
    };
    // Just one combination falls back to the base answer: working hours with bit 4 missing. For
    // other hours the flag makes no difference, as the last row shows with the same flags as the
    // row before it.
    const Case cases[] = {
        {"the look's flags, working hours", 0x6F1F, TRUE, clrShade},
        {"own flags with 4, working hours", 0x4, TRUE, clrShade},
        {"own flags without 4, working hours", 0x6F1B, TRUE, kNone},
        {"own flags without 4, other hours", 0x6F1B, FALSE, clrShade},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These flags reach the look through the table, as the view's own. They are independent of
        // what m_look.GetPlannerDrawFlags() answers, which stays 0x6F1F.
        s_dwDrawFlags = c.dwFlags;
        EXPECT_EQ(c.clrExpected, m_look.GetPlannerHourLineColor(View(), c.bWorkingHours, TRUE));
    }
}

TEST_F(Look2007Planner, TodayHeaderGetsTwoFramesOutsideDayViews)
{
    const COLORREF clrBorder = m_look.m_clrPlannerTodayBorder;
    // The frame checks below compare with this colour, so it has to be a real one; -1 is no value
    // RGB() can give.
    ASSERT_NE((COLORREF)-1, clrBorder);
    // Right and bottom are exclusive: the rectangle covers columns 10 to 49 and rows 5 to 24.
    // Column 9 and row 25, probed below, therefore lie just outside it and show paint from the
    // second frame alone.
    const CRect rect(10, 5, 50, 25);
    struct Case {
        const char* name;
        int nKind;
        BOOL bToday, bSelected;
        bool bFramed;
        COLORREF clrFill;
    };
    const COLORREF kWhite = RGB(255, 255, 255);
    const Case cases[] = {
        {"week view, today", 0, TRUE, FALSE, true, kWhite},
        {"month view, today", zara::PlannerViewMonth, TRUE, FALSE, true, kWhite},
        {"day view, today: no frame", zara::PlannerViewDay, TRUE, FALSE, false, kWhite},
        {"week view, another day", 0, FALSE, FALSE, false, kWhite},
        {"week view, selected", 0, FALSE, TRUE, false, m_look.GetPlannerSelectionColor(nullptr, nullptr, TRUE, FALSE)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_nKind = c.nKind;
        // The header fill takes no argument for a selected day, so the selection has to be stored
        // in the look first. Without this call the selected row would be filled white.
        m_look.PreparePlannerBackground(c.bToday, c.bSelected);
        DibCanvas canvas(60, 30, kBack);
        m_look.OnFillPlannerHeader(&canvas.DC(), View(), rect, c.bToday);
        EXPECT_EQ(c.clrFill, canvas.Pixel(30, 15));
        // the first frame's left and right edges, the second's a pixel out
        const int xs[] = {10, 9, 48, 49};
        // Unframed, column 9 keeps the canvas colour because it is outside the rectangle, while
        // 10, 48 and 49 show the fill. Framed, all four show the border colour.
        for (int x : xs)
            EXPECT_EQ(c.bFramed ? clrBorder : (x == 9 ? kBack : c.clrFill), canvas.Pixel(x, 15)) << x;
        EXPECT_EQ(c.bFramed ? clrBorder : kBack, canvas.Pixel(30, 25)) << "the second frame's bottom";
    }
    // The look keeps the flags until the next call, and the last case leaves the selected one set.
    m_look.PreparePlannerBackground(FALSE, FALSE);
}

// Without the back-colour flag a header takes the text shade of the base
// colour: the pale one in day-kind views, the strong one in the others; a
// selected day keeps the selection shade.
TEST_F(Look2007Planner, HeaderWithoutTheBackFlagTakesTheTextShadeOfItsViewKind)
{
    const COLORREF clrBase = m_look.m_clrPlannerTodayCaption;
    const struct {
        const char* name;
        int nKind;
        BOOL bSelected;
        COLORREF clrFill;
    } cases[] = {
        {"week view", 0, FALSE, Shade(clrBase, 0.77, 1.03)},
        {"month view", zara::PlannerViewMonth, FALSE, Shade(clrBase, 0.77, 1.03)},
        {"day view", zara::PlannerViewDay, FALSE, Shade(clrBase, 0.2, 1.14)},
        {"week view, selected", 0, TRUE, Shade(clrBase, 0.2, 1.14)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s_nKind = c.nKind;
        // A selected day turns the week view's strong shade (0.77, 1.03) into the pale one (0.2,
        // 1.14), the same as an unselected day view has. The flag has to be stored before the
        // fill, which reads it.
        m_look.PreparePlannerBackground(FALSE, c.bSelected);
        DibCanvas canvas(60, 30, kBack);
        // The last argument is the back-colour flag. With FALSE the fill is the text shade; left
        // out, as in the test before, the header is white unless selected.
        m_look.OnFillPlannerHeader(&canvas.DC(), View(), CRect(10, 5, 50, 25), FALSE, nullptr, FALSE);
        EXPECT_EQ(c.clrFill, canvas.Pixel(30, 15));
        EXPECT_NE(clrBase, canvas.Pixel(30, 15));
    }
    m_look.PreparePlannerBackground(FALSE, FALSE);
}

// The header colours are the look's appointment colour queries: white, the
// shade of the view's kind, and the base colour; a look that changes one of
// them changes what the header is filled with.
TEST_F(Look2007Planner, HeaderColoursComeFromTheAppointmentColourQueries)
{
    const COLORREF clrBase = m_look.m_clrPlannerTodayCaption;
    EXPECT_EQ(clrBase, m_look.GetPlannerAppointmentColor(View(), nullptr));
    EXPECT_EQ(RGB(255, 255, 255), m_look.GetPlannerAppointmentBackColor(View(), nullptr));
    EXPECT_EQ(Shade(clrBase, 0.77, 1.03), m_look.GetPlannerAppointmentTextColor(View(), nullptr));
    // With no view there is no planner to ask for a colour, so the answer is the one a planner
    // without a colour gets.
    EXPECT_EQ(clrBase, m_look.GetPlannerAppointmentColor(nullptr, nullptr)) << "no view: the style's work colour";

    // Replaces just the text colour query, with a marker colour no shade here has. If the header
    // fill worked out its shade by itself instead of calling the virtual query, the marker would
    // not show.
    class CTextShadeLook : public CZaraVisualManager2007 {
    public:
        CTextShadeLook() : CZaraVisualManager2007(TRUE) {}
        COLORREF GetPlannerAppointmentTextColor(CZaraPlannerView*, CZaraAppointment*) override { return RGB(1, 2, 3); }
    } look;
    // A look made by the test has no style yet: the fixture prepared m_look, not this one. The
    // assertion after it makes sure that the fills below do not fall back to the 2003 look's.
    look.OnUpdateSystemColors();
    ASSERT_TRUE(look.IsStyleActive());
    DibCanvas canvas(60, 30, kBack);
    look.OnFillPlannerHeader(&canvas.DC(), View(), CRect(10, 5, 50, 25), FALSE, nullptr, FALSE);
    EXPECT_EQ(RGB(1, 2, 3), canvas.Pixel(30, 15));
    // With the back-colour flag the fill comes from the back colour query, which this look leaves
    // alone, so the marker must not appear.
    look.OnFillPlannerHeader(&canvas.DC(), View(), CRect(10, 5, 50, 25), FALSE, nullptr, TRUE);
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(30, 15));
}

// Asked outside any header fill, the appointment colour queries answer for
// the view they are given: a planner with a colour of its own gets its
// shades, one without the style's work colour.
TEST_F(Look2007Planner, AppointmentColourQueriesAnswerForTheViewTheyAreGiven)
{
    const COLORREF clrWork = m_look.m_clrPlannerTodayCaption;
    const COLORREF clrOwn = RGB(200, 120, 60);
    ASSERT_NE(clrWork, clrOwn);
    // Kind and colour vary separately over four rows: the colour decides the base, the kind
    // decides which factors the text shade takes, pale for day views and strong for the week view.
    const struct {
        const char* name;
        int nKind;
        COLORREF clrPlanner;
        COLORREF clrBase;
        COLORREF clrText;
    } cases[] = {
        {"week view, own colour", 0, clrOwn, clrOwn, Shade(clrOwn, 0.77, 1.03)},
        {"day view, own colour", zara::PlannerViewDay, clrOwn, clrOwn, Shade(clrOwn, 0.2, 1.14)},
        {"week view, no colour", 0, kNone, clrWork, Shade(clrWork, 0.77, 1.03)},
        {"day view, no colour", zara::PlannerViewDay, kNone, clrWork, Shade(clrWork, 0.2, 1.14)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s_nKind = c.nKind;
        s_clrPlanner = c.clrPlanner;
        // The base colour is expected unshaded and whatever the view kind; the kind shows in the
        // text query alone. The back colour stays white in all four rows.
        EXPECT_EQ(c.clrBase, m_look.GetPlannerAppointmentColor(View(), nullptr));
        EXPECT_EQ(c.clrText, m_look.GetPlannerAppointmentTextColor(View(), nullptr));
        EXPECT_EQ(RGB(255, 255, 255), m_look.GetPlannerAppointmentBackColor(View(), nullptr));
    }
}

TEST_F(Look2007Planner, DayCaptionCells)
{
    const CRect rect(10, 10, 70, 30);
    // Entries 0 and 1 are start and finish of the upper half, 2 and 3 those of the lower. The cell
    // spans columns 10 to 69 and rows 10 to 29, so column 40 is its middle, row 14 is in the upper
    // half and row 25 in the lower.
    const COLORREF* today = m_look.m_clrPlannerTodayGradients;
    // Today, horizontal: each half a gradient from its start at the edges to
    // its finish in the middle, framed in the today border.
    {
        DibCanvas canvas(80, 40, kBack);
        // The result is the text colour for the cell. The frame's left edge lies at column 9,
        // outside the cell, so column 10 still shows the gradient's start; its top edge stays on
        // row 10.
        EXPECT_EQ(RGB(0, 0, 0), m_look.OnDrawPlannerAppointment(&canvas.DC(), View(), rect, TRUE, FALSE, FALSE, TRUE));
        EXPECT_TRUE(Near(today[0], canvas.Pixel(10, 14)));
        EXPECT_TRUE(Near(today[1], canvas.Pixel(40, 14)));
        EXPECT_TRUE(Near(today[2], canvas.Pixel(10, 25)));
        EXPECT_TRUE(Near(today[3], canvas.Pixel(40, 25)));
        EXPECT_EQ(m_look.m_clrPlannerTodayBorder, canvas.Pixel(9, 20)) << "widened by a pixel outside day views";
        EXPECT_EQ(m_look.m_clrPlannerTodayBorder, canvas.Pixel(40, 10));
    }
    // Another day: the four shades of the base colour, framed in it in a
    // month view; a day view's cell is a pixel in and unframed.
    const COLORREF clrBase = m_look.m_clrPlannerTodayCaption;
    struct Case {
        int nKind;
        BOOL bNoFrame;
        bool bFramed;
    };
    // A frame needs both a view other than a day view and bNoFrame at FALSE. The second row takes
    // the frame away by the flag, the third by the kind.
    const Case cases[] = {{zara::PlannerViewMonth, FALSE, true}, {zara::PlannerViewMonth, TRUE, false},
                          {zara::PlannerViewDay, FALSE, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.nKind << " no frame " << c.bNoFrame);
        s_nKind = c.nKind;
        DibCanvas canvas(80, 40, kBack);
        m_look.OnDrawPlannerAppointment(&canvas.DC(), View(), rect, FALSE, FALSE, c.bNoFrame, FALSE);
        // The two probes tell the shades apart: near the middle the fuller one, near the left edge
        // the paler one. Column 12 is used because a day view's cell starts a pixel further in.
        EXPECT_TRUE(Near(Shade(clrBase, 0.48, 1.08), canvas.Pixel(41, 20)));
        EXPECT_TRUE(Near(Shade(clrBase, 0.2, 1.12), canvas.Pixel(12, 20)));
        // In a day view column 10, the cell's own first column, must stay bare. In a month view
        // the frame reaches column 9, outside the cell, or leaves it bare when no frame is wanted.
        if (c.nKind == zara::PlannerViewDay)
            EXPECT_EQ(kBack, canvas.Pixel(10, 20));
        else
            EXPECT_EQ(c.bFramed ? clrBase : kBack, canvas.Pixel(9, 20));
    }
    // The month view asks only for a colour while a planner is in context.
    s_nKind = zara::PlannerViewMonth;
    // The fixture's own address serves as the context: here it matters just that there is one.
    m_look.SetPlannerContext(this);
    DibCanvas canvas(80, 40, kBack);
    EXPECT_EQ(m_look.m_clrPlannerNcText, m_look.OnDrawPlannerAppointment(&canvas.DC(), View(), rect, TRUE, FALSE));
    // No pixel differs from the canvas colour: with a context set the call answers the text colour
    // and leaves the drawing out.
    EXPECT_EQ(0, canvas.CountNot(kBack, 0));
    // The context would otherwise stay in the look and point at this fixture.
    m_look.SetPlannerContext(nullptr);
}

TEST_F(Look2007Planner, TimeBarCaptionBarWorkingHoursAndTimeLine)
{
    const CRect rect(0, 0, 40, 30);
    struct Case {
        const char* name;
        int nKind;
        std::function<void(CDC*)> draw;
        std::vector<std::pair<CPoint, COLORREF>> probes;
    };
    // The time bar's case writes both through its captures when the loop runs it, and they are
    // checked after the loop. They have to be declared before the table whose functions refer to
    // them.
    COLORREF clrLine = 0, clrText = 0;
    const COLORREF clrNc = m_look.m_clrPlannerNcArea;
    // The expected colours are worked out while the table is built, with s_nKind still 0; the
    // drawing happens later, under the kind of the row. Some probes lie outside the rectangle on
    // purpose: the month caption border reaches rows 3 and 26 although its rectangle covers 5 to
    // 24, and the working hours' line is in column 39, just right of a rectangle 39 wide.
    const std::vector<Case> cases = {
        {"time bar", 0, [&](CDC* p) { clrText = m_look.OnFillPlannerTimeBar(p, View(), rect, &clrLine); },
         {{{20, 15}, clrNc}}},
        {"caption bar", 0, [&](CDC* p) { m_look.OnFillPlannerCaptionBar(p, View(), rect); }, {{{20, 15}, clrNc}}},
        {"day caption", 0, [&](CDC* p) { m_look.OnFillPlannerDayCaption(p, View(), rect); },
         {{{20, 15}, m_look.m_clrPlannerTodayCaption}}},
        {"month day caption", zara::PlannerViewMonth, [&](CDC* p) { m_look.OnFillPlannerDayCaption(p, View(), rect); },
         {{{20, 15}, clrNc}}},
        {"month day caption border", zara::PlannerViewMonth,
         [&](CDC* p) { m_look.OnDrawPlannerDayCaptionBorder(p, View(), CRect(0, 5, 40, 25)); },
         {{{39, 3}, m_look.m_clrPlannerNcText}, {{39, 26}, m_look.m_clrPlannerNcText}, {{38, 15}, kBack}}},
        {"day caption border elsewhere: nothing", 0,
         [&](CDC* p) { m_look.OnDrawPlannerDayCaptionBorder(p, View(), CRect(0, 5, 40, 25)); }, {{{39, 15}, kBack}}},
        {"time line", 0, [&](CDC* p) { m_look.OnFillPlannerTimeLine(p, View(), rect); },
         {{{20, 15}, Shade(m_look.m_clrPlannerTodayCaption, 0.77, 1.03)}}},
        {"selected resource caption", 0,
         [&](CDC* p) { m_look.OnFillPlannerResourceCaption(p, View(), rect, FALSE, TRUE); },
         {{{0, 15}, kBack}, {{20, 15}, m_look.GetPlannerSelectionBorderColor(View())}}},
        {"working hours of a schedule", zara::PlannerViewSchedule,
         [&](CDC* p) { m_look.OnFillPlannerWorkingHours(p, View(), CRect(0, 0, 39, 30)); },
         {{{0, 15}, clrNc}, {{39, 15}, look_test::PenColor(m_look.m_penTodayBorder)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The kind has to be set before the draw function runs, since the look asks the table for
        // it during the call.
        s_nKind = c.nKind;
        DibCanvas canvas(40, 30, kBack);
        c.draw(&canvas.DC());
        for (const auto& probe : c.probes)
            EXPECT_TRUE(Near(probe.second, canvas.Pixel(probe.first.x, probe.first.y)))
                << probe.first.x << "," << probe.first.y << " " << std::hex << canvas.Pixel(probe.first.x, probe.first.y);
    }
    // The time bar gives two colours: the line colour through the pointer and the text colour as
    // its result.
    EXPECT_EQ(m_look.m_clrPlannerNcLine, clrLine);
    EXPECT_EQ(m_look.m_clrPlannerNcText, clrText);
}

// The views clear the stored day flags after their day loops, so the
// caption's today frame follows the caller's flag alone.
TEST_F(Look2007Planner, ResourceCaptionIsFramedWhenTheCallerSaysToday)
{
    const CRect rect(0, 0, 40, 30);
    const COLORREF clrFrame = m_look.m_clrPlannerTodayBorder;
    struct Case {
        const char* name;
        BOOL bStoredToday, bToday;
        COLORREF clrEdge;
    };
    // In the second and fourth rows the stored flag and the caller's agree; in the first and third
    // they differ, and there the edge must follow the caller.
    const Case cases[] = {
        {"today, flags cleared", FALSE, TRUE, clrFrame},
        {"today, flags stored", TRUE, TRUE, clrFrame},
        {"another day while today is stored", TRUE, FALSE, kBack},
        {"another day", FALSE, FALSE, kBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored just for this one fill and cleared right after it, so that the next row starts
        // with no flags left over.
        m_look.PreparePlannerBackground(c.bStoredToday, FALSE);
        DibCanvas canvas(40, 30, kBack);
        m_look.OnFillPlannerResourceCaption(&canvas.DC(), View(), rect, c.bToday, FALSE);
        m_look.PreparePlannerBackground(FALSE, FALSE);
        // Columns 0 and 1 both carry the frame's colour: it is two pixels wide at the left. The
        // middle, checked last, stays bare because an unselected caption gets no fill.
        EXPECT_EQ(c.clrEdge, canvas.Pixel(0, 15));
        EXPECT_EQ(c.clrEdge, canvas.Pixel(1, 15));
        EXPECT_EQ(c.clrEdge, canvas.Pixel(38, 15));
        EXPECT_EQ(c.clrEdge, canvas.Pixel(20, 0));
        EXPECT_EQ(kBack, canvas.Pixel(20, 15));
    }
}

TEST_F(Look2007Planner, WithoutAStyleThePlannerIsThe2003Looks)
{
    using look2007_test::GuardCall;
    // Wraps the calls that return nothing, so that they fit the same list as those that answer a
    // colour.
    auto none = [](auto f) { return look2007_test::DrawOnly(f); };
    const CRect rect(5, 5, 55, 35);
    // The calls take the look as the 2003 type, so the same function can be run on either look and
    // the virtual call picks the override. Answers that are no colours, such as the drawing flags,
    // are cast to COLORREF to be compared the same way.
    const std::vector<GuardCall> calls = {
        {"selection", [&](CZaraVisualManager2003& l, CDC*) { return l.GetPlannerSelectionColor(View(), nullptr, TRUE, TRUE); }},
        {"selection border", [&](CZaraVisualManager2003& l, CDC*) { return l.GetPlannerSelectionBorderColor(View()); }},
        {"separator", [&](CZaraVisualManager2003& l, CDC*) { return l.GetPlannerSeparatorColor(View()); }},
        {"hour line", [&](CZaraVisualManager2003& l, CDC*) { return l.GetPlannerHourLineColor(View(), TRUE, TRUE); }},
        {"full day header", [&](CZaraVisualManager2003& l, CDC*) { return (COLORREF)l.IsPlannerFullDayHeaderOwnerDraw(); }},
        {"drawing flags", [&](CZaraVisualManager2003& l, CDC*) { return (COLORREF)l.GetPlannerDrawFlags(); }},
        {"header", none([&](CZaraVisualManager2003& l, CDC* p) { l.OnFillPlannerHeader(p, View(), rect, TRUE); })},
        {"today cell", [&](CZaraVisualManager2003& l, CDC* p) { return l.OnDrawPlannerAppointment(p, View(), rect, TRUE, FALSE); }},
        {"cell", [&](CZaraVisualManager2003& l, CDC* p) { return l.OnDrawPlannerAppointment(p, View(), rect, FALSE, TRUE); }},
        {"header text", none([&](CZaraVisualManager2003& l, CDC* p) {
             l.OnDrawPlannerHeader(p, View(), rect, L"Monday", DT_CENTER, TRUE, RGB(0, 0, 0));
         })},
        {"time bar", [&](CZaraVisualManager2003& l, CDC* p) {
             // The call gives two colours but a guard call returns one value, so both are folded
             // into one by exclusive or.
             COLORREF clr = 0;
             return l.OnFillPlannerTimeBar(p, View(), rect, &clr) ^ clr;
         }},
        {"caption bar", none([&](CZaraVisualManager2003& l, CDC* p) { l.OnFillPlannerCaptionBar(p, View(), rect); })},
        {"working hours", none([&](CZaraVisualManager2003& l, CDC* p) { l.OnFillPlannerWorkingHours(p, View(), rect); })},
        {"day caption", none([&](CZaraVisualManager2003& l, CDC* p) { l.OnFillPlannerDayCaption(p, View(), rect); })},
        {"day caption border", none([&](CZaraVisualManager2003& l, CDC* p) { l.OnDrawPlannerDayCaptionBorder(p, View(), rect); })},
        {"time line", none([&](CZaraVisualManager2003& l, CDC* p) { l.OnFillPlannerTimeLine(p, View(), rect); })},
        {"resource caption", none([&](CZaraVisualManager2003& l, CDC* p) { l.OnFillPlannerResourceCaption(p, View(), rect, TRUE, TRUE); })},
    };
    // The month view has branches of its own in several of these calls, so both kinds are tried.
    // The cast gives the list a single element type.
    for (int nKind : {0, (int)zara::PlannerViewMonth}) {
        SCOPED_TRACE(testing::Message() << "view kind " << nKind);
        s_nKind = nKind;
        // The last argument sets a look up for the comparison: the today flag is stored, so that
        // the header calls run with it.
        look2007_test::ExpectSameAs2003(calls, CSize(60, 40),
                                        [](CZaraVisualManager2003& look) { look.PreparePlannerBackground(TRUE, FALSE); });
    }
}
