// The gradient look's grid parts in the blue scheme: expand boxes, headers
// with and without the header theme, row headers, group underlines, data
// bars, the colour scheme it gives a grid and Gantt bars, each override
// driven once into a DIB section.

#include "../../../ui/grid/ZaraGridColorData.h"
#include "BarsToolbarsTestSupport.h"
#include "CZaraDrawManager.h"
#include "CZaraVisualManagerXP.h"
#include "Look2003TestSupport.h"
#include "LookTestSupport.h"
#include "ZaraColorMath.h"
#include "ZaraLookGanttBreadcrumb.h"
#include "ZaraLookGridTable.h"
#include "ZaraLookPlannerTable.h"

#include <vssym32.h>

#include <functional>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace look2003_grid_test_unit {

namespace {

// Draws grid, Gantt and planner parts of the gradient look into memory bitmaps and checks chosen
// pixels, returned colours or whole images against the look's own fields or another look's output.
// The fixture swaps in a grid table of its own and a made-up header theme handle, so the themed
// and unthemed paths can be driven without real Windows theme data. A test turns the header theme
// on before the calls that need it, draws, then compares. Tables are installed by address and
// colour depth is global, so what a test changes there has to be put back before it ends.
const COLORREF kSentinel = RGB(1, 254, 3);
const HTHEME kThemeHeader = reinterpret_cast<HTHEME>(static_cast<INT_PTR>(0x7AC0));
const COLORREF kHeaderItem = RGB(210, 220, 90);

// Stands in for the theme library's draw call. It paints one flat colour, so a pixel of that
// colour proves the look went through the theme and asked for the right part.
HRESULT WINAPI FakeDrawThemeBackground(HTHEME hTheme, HDC hdc, int nPart, int nState, const RECT* pRect, const RECT*)
{
    // Only a header item in its normal state succeeds. A wrong handle, part or state paints
    // nothing, which leaves the background or the look's own drawing for the pixel check to find.
    if (hTheme != kThemeHeader || nPart != HP_HEADERITEM || nState != HIS_NORMAL)
        return E_FAIL;
    HBRUSH hbr = ::CreateSolidBrush(kHeaderItem);
    ::FillRect(hdc, pRect, hbr);
    ::DeleteObject(hbr);
    return S_OK;
}

// Kept at namespace scope because the table entry is a plain function pointer: a lambda that
// captures cannot convert to one, while a captureless lambda can still read this variable.
BOOL s_bLookColors = TRUE;

// Owns the gradient look under test and the grid table it consults. GoogleTest builds a new
// fixture object for each test, so changes to m_vm or m_grid do not carry over, but the installed
// table pointer and the global data would.
class Look2003Grid : public looks_test::LookTest {
protected:
    void SetUp() override
    {
        looks_test::LookTest::SetUp();
        // Taken before the new table is installed, since afterwards this call would return the
        // fixture's own table and there would be nothing to restore.
        m_pSavedGrid = &zara::LookGrid();
        m_grid.pfnIsGridVisualManagerColors = [](CZaraGridCtrl*) { return s_bLookColors; };
        zara::SetLookGridTable(&m_grid);
        // Cleared before Rebuild and kept null, so the look has no close function to call with the
        // invented handle.
        m_vm.m_pfCloseThemeData = nullptr;
        m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNormalColor);
    }
    void TearDown() override
    {
        // The invented handle is dropped before m_vm is destroyed, and the saved table goes back
        // before m_grid is, so the global pointer does not outlive the table it points to.
        m_vm.m_hThemeHeader = nullptr;
        zara::SetLookGridTable(m_pSavedGrid);
        looks_test::LookTest::TearDown();
    }
    // Switches between the themed and unthemed header paths. The draw function is replaced in both
    // cases; the handle alone decides which path is taken.
    void HeaderTheme(BOOL bOpen)
    {
        m_vm.m_hThemeHeader = bOpen ? kThemeHeader : nullptr;
        m_vm.m_pfDrawThemeBackground = &FakeDrawThemeBackground;
    }

    look_test::DistinctColors m_colors;
    CSchemeLook m_vm;
    zara::LookGridTable m_grid;

private:
    const zara::LookGridTable* m_pSavedGrid = nullptr;
};

}  // namespace

TEST_F(Look2003Grid, EveryGridOverrideOnce)
{
    const COLORREF clrLight = look_test::PenColor(m_vm.m_penGridLineLight);
    const COLORREF clrDark = look_test::PenColor(m_vm.m_penGridLineDark);
    const COLORREF clrGantt = RGB(40, 80, 160);
    const COLORREF clrToolbarDark = m_vm.m_clrToolbarDark;
    const COLORREF clrRowLine = look_test::PenColor(g_globalData.m_penBarShadow);
    // Expected colours are copied while this list is built, but the drawing lambdas run later and
    // capture by reference, so a scheme change in between would leave the expectations stale.
    // Edges differ by part: the expand box with right and bottom at 21 paints pixel 21 itself,
    // while the row header ending at x = 55 has its line at 54. Its row 24 stays untouched, which
    // shows that no bottom line is drawn. The data bar is checked at x = 5 and x = 6, one pixel
    // for each nested frame.
    const std::vector<look_test::PixelCase> cases = {
        {"closed expand box: light top-left, dark bottom-right, a plus",
         [&](CDC* pDC) { m_vm.OnDrawGridSelectionBorderEx(pDC, CRect(10, 10, 21, 21), FALSE, RGB(0, 0, 0)); },
         {{{15, 10}, clrLight}, {{10, 15}, clrLight}, {{15, 21}, clrDark}, {{21, 15}, clrDark},
          {{13, 16}, clrDark}, {{16, 13}, clrDark}, {{12, 12}, RGB(255, 255, 255)}}},
        {"open expand box: only the minus",
         [&](CDC* pDC) { m_vm.OnDrawGridSelectionBorderEx(pDC, CRect(10, 10, 22, 22), TRUE, RGB(0, 0, 0)); },
         {{{13, 16}, clrDark}, {{16, 13}, CZaraDrawManager::InterpolateColors(RGB(255, 255, 255), clrToolbarDark, 0.5)}}},
        {"header with the header theme: the button face",
         [&](CDC* pDC) {
             // Opened inside the case, not before the list, because the other cases expect the
             // unthemed path.
             HeaderTheme(TRUE);
             EXPECT_TRUE(m_vm.OnFillGridHeaderBackground(nullptr, pDC, CRect(0, 0, 60, 30)));
         },
         {{{30, 15}, g_globalData.m_clrBtnFace}}},
        {"header item with the header theme: the theme's item",
         [&](CDC* pDC) {
             HeaderTheme(TRUE);
             EXPECT_TRUE(m_vm.OnDrawGridSelectAllAreaBorder(nullptr, pDC, CRect(0, 0, 60, 30), FALSE));
         },
         {{{30, 15}, kHeaderItem}}},
        {"row header: left, right and top lines in the bar shadow",
         [&](CDC* pDC) { EXPECT_TRUE(m_vm.OnDrawGridRowHeaderItemBorder(nullptr, pDC, CRect(5, 5, 55, 25), FALSE)); },
         {{{5, 15}, clrRowLine}, {{54, 15}, clrRowLine}, {{30, 5}, clrRowLine}, {{30, 24}, kSentinel}}},
        {"group underline of a grid in the look's colours: the toolbar edge",
         [&](CDC* pDC) { m_vm.OnDrawGridGroupUnderline(nullptr, pDC, CRect(0, 20, 60, 22)); },
         {{{30, 21}, m_vm.m_clrToolbarEdge}, {{30, 19}, kSentinel}}},
        {"data bar: two frames in the hot colour",
         [&](CDC* pDC) { m_vm.OnDrawGridDataBarBorder(nullptr, pDC, CRect(5, 5, 55, 25)); },
         {{{5, 15}, m_vm.m_clrHotBottom}, {{6, 15}, m_vm.m_clrHotBottom}, {{30, 24}, m_vm.m_clrHotBottom},
          {{30, 15}, kSentinel}}},
        {"Gantt bar half done: lightened above, darkening below",
         [&](CDC* pDC) { EXPECT_TRUE(m_vm.OnFillGanttBar(nullptr, pDC, CRect(0, 0, 60, 30), clrGantt, 0.5)); },
         {{{30, 0}, CZaraDrawManager::InterpolateColors(clrGantt, RGB(255, 255, 255), 0.15)},
          {{30, 15}, clrGantt},
          {{30, 29}, CZaraDrawManager::InterpolateColors(clrGantt, RGB(0, 0, 0), 0.2)}}},
    };
    // The 10 is the colour tolerance, needed because gradient rows rarely hit an end colour
    // exactly. The callback closes the header theme, so a case that opened it does not affect its
    // neighbours.
    look_test::CheckPixelCases(cases, CSize(60, 30), kSentinel, 10, [&] { HeaderTheme(FALSE); });
}

// Without the header theme the headers are the default look's, pixel for pixel.
TEST_F(Look2003Grid, HeadersWithoutTheThemeAreTheDefaultLooks)
{
    // Both canvases start in the same colour, so a pixel painted by one look and left alone by the
    // other counts as a difference too.
    DibCanvas mine(60, 30, kSentinel), plain(60, 30, kSentinel);
    m_vm.OnFillGridSelectAllAreaBackground(nullptr, &mine.DC(), CRect(0, 0, 60, 30));
    m_vm.OnDrawGridHeaderItemBorder(nullptr, &mine.DC(), CRect(0, 0, 60, 30), TRUE);
    m_look.OnFillGridSelectAllAreaBackground(nullptr, &plain.DC(), CRect(0, 0, 60, 30));
    m_look.OnDrawGridHeaderItemBorder(nullptr, &plain.DC(), CRect(0, 0, 60, 30), TRUE);
    EXPECT_EQ(0, look_test::CountDifferent(mine, plain));
}

// The answers only: the grid's colour scheme with the header theme, the
// vertical lines and the caption brush.
TEST_F(Look2003Grid, ColourSchemeAndColours)
{
    HeaderTheme(TRUE);
    // A fresh record holds -1 in its colours, which is how the checks below recognise entries the
    // look did not set, such as the header background and the preview text.
    ZaraGridColorData theme;
    EXPECT_TRUE(m_vm.OnSetGridColorTheme(nullptr, theme));
    const COLORREF clrText = g_globalData.m_clrBarText;
    EXPECT_EQ(m_vm.m_clrToolbarLight, theme.m_EvenColors.m_clrBackground);
    EXPECT_EQ(clrText, theme.m_EvenColors.m_clrText);
    EXPECT_EQ(CZaraDrawManager::BlendColorsHls(m_vm.m_clrToolbarDark, m_vm.m_clrToolbarLight, 1.0, 1, 1),
              theme.m_OddColors.m_clrBackground);
    EXPECT_EQ(m_vm.m_clrToolbarDark, theme.m_GroupColors.m_clrBackground);
    EXPECT_EQ(m_vm.m_clrToolbarLight, theme.m_GroupColors.m_clrGradient);
    EXPECT_EQ(m_vm.m_clrHotBottom, theme.m_GroupSelColors.m_clrBackground);
    EXPECT_EQ(m_vm.m_clrHotTop, theme.m_GroupSelColors.m_clrGradient);
    EXPECT_EQ(m_vm.m_clrMenuItemHighlight, theme.m_SelColors.m_clrBackground);
    EXPECT_EQ((COLORREF)-1, theme.m_HeaderColors.m_clrBackground) << "left as it was";
    // The record and the separate getter must agree, whatever colour the getter works out.
    EXPECT_EQ(m_vm.GetGridLeftOffsetColor(nullptr), theme.m_LeftOffsetColors.m_clrBackground);
    EXPECT_EQ(m_vm.m_clrToolbarDark, theme.m_LeftOffsetColors.m_clrBorder);
    EXPECT_EQ(m_vm.m_clrToolbarDark, theme.m_clrHorzLine);
    EXPECT_EQ(m_vm.m_clrToolbarDark, theme.m_clrVertLine);
    EXPECT_EQ((COLORREF)-1, theme.m_clrPreviewText);

    // The getter answers with the separator colour although the record's vertical line is the dark
    // toolbar colour, so the two are not interchangeable.
    EXPECT_EQ(m_vm.m_clrSeparator, m_vm.GetGridVertLineColor(nullptr));
    // Compares addresses: the caller receives the look's own brush, which stays owned by the look
    // and must not be deleted.
    EXPECT_EQ(&m_vm.m_brToolbarLight, m_vm.GetGridCaptionBrush(nullptr));
}

// Working hours: down the day in the day views, across in the schedule
// view, each closed by a line in today's border colour.

// Selected rows are written white on a selection colour with any channel
// below 101, black on a lighter one.
TEST_F(Look2003Grid, SelectedRowTextIsWhiteOnADarkChannelElseBlack)
{
    HeaderTheme(TRUE);
    const COLORREF clrSaved = m_vm.m_clrMenuItemHighlight;
    // The first three rows put 100 in one channel at a time, so each channel is shown to trigger
    // white by itself. RGB(101, 101, 101) gets black although it is darker overall than RGB(100,
    // 200, 200), which gets white: the rule is a threshold per channel, not a brightness.
    const struct {
        COLORREF clrSelection;
        COLORREF clrText;
    } cases[] = {
        {RGB(100, 200, 200), RGB(255, 255, 255)}, {RGB(200, 100, 200), RGB(255, 255, 255)},
        {RGB(200, 200, 100), RGB(255, 255, 255)}, {RGB(0, 0, 0), RGB(255, 255, 255)},
        {RGB(101, 101, 101), RGB(0, 0, 0)},       {RGB(255, 238, 194), RGB(0, 0, 0)},
        {RGB(101, 255, 180), RGB(0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.clrSelection);
        m_vm.m_clrMenuItemHighlight = c.clrSelection;
        // Made anew on each pass, so a text colour left from the previous selection cannot satisfy
        // the check.
        ZaraGridColorData theme;
        ASSERT_TRUE(m_vm.OnSetGridColorTheme(nullptr, theme));
        EXPECT_EQ(c.clrSelection, theme.m_SelColors.m_clrBackground);
        EXPECT_EQ(c.clrText, theme.m_SelColors.m_clrText);
    }
    m_vm.m_clrMenuItemHighlight = clrSaved;
}

TEST_F(Look2003Grid, PlannerWorkingHours)
{
    // Static so that the captureless lambda below can read it. It keeps its value after the test
    // returns, hence the reset at the end.
    static BOOL s_bSchedule = FALSE;
    zara::LookPlannerTable planner;
    planner.pfnIsViewKind = [](CZaraPlannerView*, zara::LookPlannerViewKind kind) -> BOOL {
        // Every view kind is denied while the flag is off, which sends the look down its day-view
        // path; with the flag on, only the schedule kind is confirmed.
        return s_bSchedule && kind == zara::PlannerViewSchedule;
    };
    const zara::LookPlannerTable* pSaved = &zara::LookPlanner();
    zara::SetLookPlannerTable(&planner);
    CZaraPlannerView* pView = reinterpret_cast<CZaraPlannerView*>(&planner);  // only handed to the table
    const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF clrBorder = look_test::PenColor(m_vm.m_penTodayBorder);

    DibCanvas day(60, 30, kSentinel);
    m_vm.OnFillPlannerWorkingHours(&day.DC(), pView, CRect(0, 0, 60, 30));
    // The gradient runs from the button face at row 0 to the today fill at row 28, compared
    // loosely. Row 29 is the closing line and must match exactly.
    EXPECT_TRUE(DibCanvas::Near(clrFace, day.Pixel(30, 0), 10));
    EXPECT_TRUE(DibCanvas::Near(m_vm.m_clrTodayFill, day.Pixel(30, 28), 10));
    EXPECT_EQ(clrBorder, day.Pixel(30, 29));

    s_bSchedule = TRUE;
    DibCanvas schedule(60, 30, kSentinel);
    m_vm.OnFillPlannerWorkingHours(&schedule.DC(), pView, CRect(0, 0, 60, 30));
    // The same picture turned on its side: the face colour at the left, the today fill near the
    // right at x = 57 and the line in the last column, 59.
    EXPECT_TRUE(DibCanvas::Near(clrFace, schedule.Pixel(0, 15), 10));
    EXPECT_TRUE(DibCanvas::Near(m_vm.m_clrTodayFill, schedule.Pixel(57, 15), 10));
    EXPECT_EQ(clrBorder, schedule.Pixel(59, 15));
    s_bSchedule = FALSE;
    // The local table is about to go out of scope, so the global pointer has to leave it first.
    zara::SetLookPlannerTable(pSaved);
}

// The sort corner, a today cell, appointment headers and selection shades,
// and the filter bar's colours and cells, each drawn or answered once.
TEST_F(Look2003Grid, SortCornerPlannerAndFilterBar)
{
    const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
    // The untouched pixels matter as much as the painted ones. In the 20 by 20 sort corner, (18,
    // 18) is painted but (18, 1) and (1, 1) are not, so the shape is confined to the lower right.
    // The today cell fills down to row 27, has its line at row 28 and leaves column 0 alone. In a
    // horizontal view the gradient starts with the today colour at the left and ends in the face
    // colour at the right.
    const std::vector<look_test::PixelCase> cases = {
        {"sort corner", [&](CDC* pDC) { m_vm.OnDrawGridSortArrow(nullptr, pDC, CRect(0, 0, 20, 20)); },
         {{{18, 18}, m_vm.m_clrSeparator}, {{18, 1}, kSentinel}, {{1, 1}, kSentinel}}},
        {"sort corner of the hot column",
         [&](CDC* pDC) { m_vm.OnDrawGridSortArrow(nullptr, pDC, CRect(0, 0, 20, 20), FALSE, TRUE); },
         {{{18, 18}, m_vm.m_clrGridSortArrow}, {{18, 1}, kSentinel}}},
        {"today cell: the today colour rising from its bottom, underlined",
         [&](CDC* pDC) {
             // The return value is the text colour for the caller to write with, so it is checked
             // along with the pixels.
             EXPECT_EQ(::GetSysColor(COLOR_BTNTEXT),
                       m_vm.OnDrawPlannerAppointment(pDC, nullptr, CRect(0, 0, 60, 30), TRUE, FALSE));
         },
         {{{30, 1}, clrFace}, {{30, 27}, m_vm.m_clrTodayFill},
          {{30, 28}, look_test::PenColor(m_vm.m_penTodayBorder)}, {{0, 15}, kSentinel}}},
        {"today cell across, in a horizontal view",
         [&](CDC* pDC) { m_vm.OnDrawPlannerAppointment(pDC, nullptr, CRect(0, 0, 60, 30), TRUE, FALSE, FALSE, TRUE); },
         {{{1, 10}, m_vm.m_clrTodayFill}, {{58, 10}, clrFace}}},
        {"an appointment's header in its back colour (the default appointment colour)",
         [&](CDC* pDC) { m_vm.OnFillPlannerHeader(pDC, nullptr, CRect(0, 0, 60, 30), FALSE, nullptr, TRUE); },
         {{{30, 15}, m_vm.m_clrPlannerTodayCaption}}},
        {"an appointment's header in its text colour",
         [&](CDC* pDC) { m_vm.OnFillPlannerHeader(pDC, nullptr, CRect(0, 0, 60, 30), FALSE, nullptr, FALSE); },
         {{{30, 15}, m_vm.DarkenPlannerColor(m_vm.m_clrPlannerTodayCaption)}}},
        {"filter bar cell with the header theme",
         [&](CDC* pDC) {
             HeaderTheme(TRUE);
             EXPECT_TRUE(m_vm.OnFillGridFilterBar(nullptr, pDC, CRect(0, 0, 60, 30)));
         },
         {{{30, 15}, kHeaderItem}}},
        {"filter bar cell without it: the default look's raised cell",
         [&](CDC* pDC) { m_vm.OnFillGridFilterBar(nullptr, pDC, CRect(0, 0, 60, 30)); },
         {{{30, 15}, g_globalData.m_clrBarFace}, {{0, 15}, g_globalData.m_clrBtnHilite}}},
        {"Gantt chart header cell with the header theme: still the default look's raised cell",
         [&](CDC* pDC) {
             // The theme is open on purpose: if the Gantt cell used it, its centre would show the
             // theme's item colour instead of the bar face.
             HeaderTheme(TRUE);
             EXPECT_TRUE(m_vm.OnDrawGanttHeaderCell(nullptr, pDC, CRect(0, 0, 60, 30), ZaraGanttHeaderCell()));
         },
         {{{30, 15}, g_globalData.m_clrBarFace}, {{0, 15}, g_globalData.m_clrBtnHilite}}},
    };
    look_test::CheckPixelCases(cases, CSize(60, 30), kSentinel, 10, [&] { HeaderTheme(FALSE); });

    const COLORREF clrApp = m_vm.m_clrPlannerTodayCaption;
    // The last argument picks the shade, 85 percent when TRUE and 95 when FALSE. The one before it
    // picks the base, the appointment colour or its darkened form.
    EXPECT_EQ(ScaleColorPercent(clrApp, 85), m_vm.GetPlannerSelectionColor(nullptr, nullptr, FALSE, TRUE));
    EXPECT_EQ(ScaleColorPercent(clrApp, 95), m_vm.GetPlannerSelectionColor(nullptr, nullptr, FALSE, FALSE));
    EXPECT_EQ(ScaleColorPercent(m_vm.DarkenPlannerColor(clrApp), 85),
              m_vm.GetPlannerSelectionColor(nullptr, nullptr, TRUE, TRUE));

    const COLORREF clrBase = RGB(100, 150, 200);
    ZaraGridFilterBarColors colors;
    // The answer comes in two parts: the returned colour and the filled record. Entries 0 and 1
    // are shades of the base colour passed in, while entry 3 stays as the default look sets it.
    EXPECT_EQ(g_globalData.m_clrHilite, m_vm.GetGridFilterBarColors(nullptr, colors, clrBase));
    EXPECT_EQ(ScaleColorPercent(clrBase, 85), colors.clr[0]);
    EXPECT_EQ(ScaleColorPercent(clrBase, 95), colors.clr[1]);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOWFRAME), colors.clr[6]);
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), colors.clr[10]);
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), colors.clr[11]);
    EXPECT_EQ(RGB(0, 0, 255), colors.clr[3]) << "the default look's";
    ZaraGanttChartColors chart;
    m_vm.GetGanttChartColors(nullptr, chart, clrBase);
    // The base colour is passed here too, yet the first entries are the window colour, so the
    // Gantt record does not depend on it as the filter bar's does.
    EXPECT_EQ(g_globalData.m_clrWindow, chart.clr[0]) << "a Gantt chart keeps the default look's colours";
    EXPECT_EQ(g_globalData.m_clrWindow, chart.clr[1]);
    EXPECT_EQ(g_globalData.m_clrBarShadow, chart.clr[6]);
    m_vm.m_nThemeScheme = -1;
    // Set without a Rebuild, so the look still holds its full-colour fields; the getter has to
    // notice the low depth at the time of the call. Entry 0 then becomes the window colour instead
    // of a shade of the base.
    g_globalData.m_nBitsPerPixel = 8;  // low colour: the default look's record
    ZaraGridFilterBarColors plain;
    m_vm.GetGridFilterBarColors(nullptr, plain, clrBase);
    EXPECT_EQ(g_globalData.m_clrWindow, plain.clr[0]);
    g_globalData.m_nBitsPerPixel = 32;
}

// Low colour builds none of the gradient look's toolbar colours: the group
// underline and the caption brush are the XP look's.
TEST_F(Look2003Grid, LowColourUnderlineAndCaptionAreTheXPLooks)
{
    // The depth must be lowered before Rebuild, which decides from it which colours to make.
    g_globalData.m_nBitsPerPixel = 8;
    m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNormalColor);
    CZaraVisualManagerXP xp(TRUE);
    // Run after the depth change, so the comparison look takes its colours under the same
    // conditions as m_vm.
    xp.OnUpdateSystemColors();
    s_bLookColors = TRUE;
    DibCanvas mine(60, 30, kSentinel), plain(60, 30, kSentinel);
    m_vm.OnDrawGridGroupUnderline(nullptr, &mine.DC(), CRect(0, 20, 60, 22));
    xp.OnDrawGridGroupUnderline(nullptr, &plain.DC(), CRect(0, 20, 60, 22));
    // Guards the comparison that follows: two canvases on which nothing was drawn would also be
    // equal.
    EXPECT_NE(CRect(), look_test::BoundsNot(plain, kSentinel));
    EXPECT_EQ(0, look_test::CountDifferent(mine, plain));
    EXPECT_EQ(&m_vm.m_brBarBackground, m_vm.GetGridCaptionBrush(nullptr));
    // The depth lives in global data shared by the looks and outlasts this test.
    g_globalData.m_nBitsPerPixel = 32;
}

}  // namespace look2003_grid_test_unit
