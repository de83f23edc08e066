// The default look of the grid, report control, property list, planner,
// Gantt chart and breadcrumb bar.

#include <gtest/gtest.h>

#include "CZaraDrawManager.h"
#include "LookTestSupport.h"
#include "MenuGlyphSet.h"
#include "ZaraLookGanttBreadcrumb.h"
#include "ZaraLookGridTable.h"
#include "ZaraLookPlannerTable.h"
#include "ZaraLookToolbarsTable.h"

#include <vssym32.h>

#include <memory>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace look_grid_test_unit {

using namespace look_test;

namespace {

using ScopedGrid = ScopedTable<zara::LookGridTable, zara::SetLookGridTable>;
using ScopedPlanner = ScopedTable<zara::LookPlannerTable, zara::SetLookPlannerTable>;

// The state of the test's grid, read through the grid table.
struct TestGrid {
    // The table entries below read these flags back. One set serves the grid, the report control
    // and the property list, so a test sets bFocused or bBarColors once, whichever control it
    // draws.
    BOOL bFocused = FALSE, bGrayed = FALSE, bBarColors = FALSE;
    // (COLORREF)-1 means that the control has no colour of its own, and the look then falls back
    // to a colour from the global data.
    COLORREF clrSorted = (COLORREF)-1, clrBack = (COLORREF)-1;
    COLORREF clrCaptionVert = (COLORREF)-1, clrCaptionHorz = (COLORREF)-1;
};
// The table entries are lambdas without captures, so what they report has to live in a static
// object. Its address also serves as the control pointer that the tests hand to the look.
TestGrid s_grid;

// Stands in for a real grid. The constructor fills a grid table whose entries answer from s_grid,
// and the look gets the address of s_grid cast to a control pointer. No window or control object
// exists behind that pointer, so state may be read through the table only, not through the
// pointer.
class LookGrid : public LookFixture {
protected:
    LookGrid()
    {
        // s_grid outlives each test, so without this reset the flags and colours one test sets
        // would carry over into the next.
        s_grid = TestGrid();
        zara::LookGridTable table;
        table.pfnIsGridFocused = [](CZaraGridCtrl*) { return s_grid.bFocused; };
        table.pfnIsGridGrayed = [](CZaraGridCtrl*) { return s_grid.bGrayed; };
        table.pfnIsGridBarColors = [](CZaraGridCtrl*) { return s_grid.bBarColors; };
        table.pfnGridSortedColumnColor = [](CZaraGridCtrl*) { return s_grid.clrSorted; };
        table.pfnGridBackgroundColor = [](CZaraGridCtrl*) { return s_grid.clrBack; };
        table.pfnGridCaptionLineColors = [](CZaraGridCtrl*, COLORREF& clrVert, COLORREF& clrHorz) {
            clrVert = s_grid.clrCaptionVert;
            clrHorz = s_grid.clrCaptionHorz;
        };
        // Leads a report control back to the same fake grid, so the report row tests steer focus
        // and bar colours through s_grid too.
        table.pfnReportGrid = [](CZaraReportCtrl*) { return reinterpret_cast<CZaraGridCtrl*>(&s_grid); };
        table.pfnIsPropListBarColors = [](CZaraPropList*) { return s_grid.bBarColors; };
        // Enabled is the reverse of bGrayed. The return type is spelled out because the ! operator
        // gives a bool, and a lambda returning bool would not fit an entry that returns BOOL.
        table.pfnIsPropListEnabled = [](CZaraPropList*) -> BOOL { return !s_grid.bGrayed; };
        // The scope object takes a finished table, so it can only be made here, after the entries
        // are filled in; that is why the member is a pointer.
        m_pTable.reset(new ScopedGrid(table));
    }

    // Keeps the table's scope object alive for as long as the fixture, and so for the whole test
    // body.
    std::unique_ptr<ScopedGrid> m_pTable;
    // Only an address to pass along. Using it as a CZaraGridCtrl would read the bytes of a
    // TestGrid.
    CZaraGridCtrl* const m_pGrid = reinterpret_cast<CZaraGridCtrl*>(&s_grid);
};

// ---------------------------------------------------------------- grid items and rows

TEST_F(LookGrid, FillGridItem)
{
    // A reference, not a copy, so changes a test makes to g_globalData show through it.
    const CZaraGlobalData& g = g_globalData;
    // The five flags come first, then what the call should paint and return. A text colour of -1
    // means that the item sets none.
    struct Case {
        const char* pszName;
        BOOL bFocused, bBarColors, bSelected, bActive, bSorted;
        COLORREF clrFill;  // kSentinel: untouched
        COLORREF clrText;
    };
    // The rows fix the order of the rules. The current cell wins over selection and over the
    // sorted column, and gets the window colour. Selection wins over the sorted column. Focus and
    // bar colours matter only for a selected cell: the last row has both set and still stays
    // unpainted.
    const Case cases[] = {
        {"current cell", TRUE, FALSE, TRUE, TRUE, FALSE, g.m_clrWindow, (COLORREF)-1},
        {"current cell in the sorted column", FALSE, FALSE, FALSE, TRUE, TRUE, g.m_clrWindow, (COLORREF)-1},
        {"sorted column", FALSE, FALSE, FALSE, FALSE, TRUE, g.m_clrHilite, (COLORREF)-1},
        {"selected, focused", TRUE, FALSE, TRUE, FALSE, TRUE, g.m_clrHilite, g.m_clrTextHilite},
        {"selected, bar colours", FALSE, TRUE, TRUE, FALSE, FALSE, g.m_clrBarFace, g.m_clrBarText},
        {"selected, unfocused", FALSE, FALSE, TRUE, FALSE, FALSE, g.m_clrBtnFace, g.m_clrBtnText},
        {"plain cell", TRUE, TRUE, FALSE, FALSE, FALSE, kSentinel, (COLORREF)-1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        s_grid.bFocused = c.bFocused;
        s_grid.bBarColors = c.bBarColors;
        // The sorted column gets the same fill as a focused selection, so in the case with both
        // flags set it is the returned text colour that tells which rule was applied.
        s_grid.clrSorted = g.m_clrHilite;
        // The canvas starts out filled with kSentinel, so a pixel that still has that colour was
        // not drawn on.
        DibCanvas canvas(40, 20, kSentinel);
        EXPECT_EQ(c.clrText,
                  m_vm.OnFillGridItem(m_pGrid, &canvas.DC(), CRect(5, 5, 35, 15), c.bSelected, c.bActive, c.bSorted));
        EXPECT_TRUE(AllColor(canvas, CRect(5, 5, 35, 15), c.clrFill));
        // The five rows above the cell must stay untouched, which shows that the fill keeps to the
        // rectangle it is given.
        EXPECT_TRUE(AllColor(canvas, CRect(0, 0, 40, 5), kSentinel));
    }
}

TEST_F(LookGrid, ItemsBackgroundIsThreePercentDarker)
{
    s_grid.clrBack = RGB(255, 255, 255);
    // 255 * 0.97 is 247.35, which is cut to 247 in each channel.
    EXPECT_EQ(RGB(247, 247, 247), m_vm.GetGridItemsBackgroundColor(m_pGrid));
    // Without a background colour of its own the grid starts from the window colour, which is then
    // darkened by the same factor.
    s_grid.clrBack = (COLORREF)-1;
    EXPECT_EQ(CZaraDrawManager::AdjustColorChannels(g_globalData.m_clrWindow, 0.97, 0.97, 0.97),
              m_vm.GetGridItemsBackgroundColor(m_pGrid));
    // At 8 bits per pixel the darkening is left out and the window colour comes back as it is.
    g_globalData.m_nBitsPerPixel = 8;
    EXPECT_EQ(g_globalData.m_clrWindow, m_vm.GetGridItemsBackgroundColor(m_pGrid));
}

TEST_F(LookGrid, GroupRowTextColour)
{
    const CZaraGlobalData& g = g_globalData;
    // Grayed is decided first: its two rows give a shadow colour whatever the focus and selection,
    // and bar colours only choose which shadow. Otherwise a selected row takes the highlight text
    // colour with focus and the link colour without it, and a focused but unselected row takes the
    // window text colour.
    const struct {
        BOOL bGrayed, bBarColors, bFocused, bSelected;
        COLORREF clr;
    } cases[] = {
        {FALSE, FALSE, TRUE, TRUE, g.m_clrTextHilite},  {FALSE, FALSE, FALSE, TRUE, g.m_clrLinkText},
        {FALSE, FALSE, TRUE, FALSE, g.m_clrWindowText}, {TRUE, TRUE, TRUE, TRUE, g.m_clrBarShadow},
        {TRUE, FALSE, FALSE, FALSE, g.m_clrBtnShadow},
    };
    for (const auto& c : cases) {
        s_grid.bGrayed = c.bGrayed;
        s_grid.bBarColors = c.bBarColors;
        s_grid.bFocused = c.bFocused;
        EXPECT_EQ(c.clr, m_vm.GetGridGroupRowTextColor(m_pGrid, c.bSelected));
    }
}

TEST_F(LookGrid, ReportRowBackground)
{
    const CZaraGlobalData& g = g_globalData;
    // The same address as the grid's, under another type. The look gets from it to the grid
    // through pfnReportGrid.
    CZaraReportCtrl* const pReport = reinterpret_cast<CZaraReportCtrl*>(&s_grid);
    struct Case {
        const char* pszName;
        BOOL bFocused, bBarColors, bSelected, bGroup;
        COLORREF clrFill;
        COLORREF clrText;
    };
    // A group row changes only the text colour; the background stays unpainted until the row is
    // selected. The last row is both selected and a group, and selection decides its fill. With
    // bar colours the text is the report's group colour, where a plain grid item would get the bar
    // text colour.
    const Case cases[] = {
        {"plain row", TRUE, FALSE, FALSE, FALSE, kSentinel, (COLORREF)-1},
        {"group row", TRUE, FALSE, FALSE, TRUE, kSentinel, m_vm.m_clrReportGroupText},
        {"selected, focused", TRUE, FALSE, TRUE, FALSE, g.m_clrHilite, g.m_clrTextHilite},
        {"selected, bar colours", FALSE, TRUE, TRUE, FALSE, g.m_clrBarFace, m_vm.m_clrReportGroupText},
        {"selected", FALSE, FALSE, TRUE, TRUE, g.m_clrBtnFace, m_vm.m_clrReportGroupText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        s_grid.bFocused = c.bFocused;
        s_grid.bBarColors = c.bBarColors;
        DibCanvas canvas(40, 20, kSentinel);
        EXPECT_EQ(c.clrText, m_vm.OnFillReportCtrlRowBackground(pReport, &canvas.DC(), CRect(0, 0, 40, 20), c.bSelected,
                                                                c.bGroup));
        EXPECT_TRUE(AllColor(canvas, CRect(0, 0, 40, 20), c.clrFill));
    }
}

TEST_F(LookGrid, RowBackgroundAndGroupUnderline)
{
    // A selected row without focus but with bar colours: the fill is the bar face, while the text
    // is the link colour, as in the group row test above.
    s_grid.bFocused = FALSE;
    s_grid.bBarColors = TRUE;
    DibCanvas canvas(40, 20, kSentinel);
    EXPECT_EQ(g_globalData.m_clrLinkText,
              m_vm.OnFillGridRowBackground(m_pGrid, &canvas.DC(), CRect(0, 0, 40, 10), TRUE));
    EXPECT_TRUE(AllColor(canvas, CRect(0, 0, 40, 10), g_globalData.m_clrBarFace));
    // Read after the row fill, so that the comparison below covers the underline alone. MFC's
    // FillSolidRect leaves its fill colour behind as the background colour of the device context,
    // so a line drawn that way has to put the old one back.
    const COLORREF clrBk = canvas.DC().GetBkColor();
    m_vm.OnDrawGridGroupUnderline(m_pGrid, &canvas.DC(), CRect(0, 10, 40, 11));
    EXPECT_TRUE(AllColor(canvas, CRect(0, 10, 40, 11), g_globalData.m_clrBarShadow));
    EXPECT_EQ(clrBk, canvas.DC().GetBkColor());
}

// ---------------------------------------------------------------- expand box, sort arrow, caption row

TEST_F(LookGrid, ExpandBoxIsAPlusWhenClosedAndAMinusWhenOpen)
{
    const COLORREF clr = g_globalData.m_clrBarText;
    // The box (5, 5, 16, 16) is 11 pixels on each side and covers 5 to 15, so its middle row and
    // middle column are both 10. The odd size is what lets a line one pixel wide sit exactly in
    // the centre.
    DibCanvas closed(20, 20, kSentinel);
    m_vm.OnDrawGridSelectionBorder(&closed.DC(), CRect(5, 5, 16, 16), FALSE, clr);
    DibCanvas open(20, 20, kSentinel);
    // The open box goes through the Ex call and the closed one through the plain call, so the
    // shared checks below hold both entry points to the same frame and minus.
    m_vm.OnDrawGridSelectionBorderEx(&open.DC(), CRect(5, 5, 16, 16), TRUE, clr);
    for (DibCanvas* p : {&closed, &open}) {
        EXPECT_TRUE(IsFrame(*p, CRect(5, 5, 16, 16), clr, clr));
        EXPECT_EQ(clr, p->Pixel(8, 10));   // the minus through the middle
        EXPECT_EQ(clr, p->Pixel(12, 10));
        // Just inside the frame the canvas shows through: the box is an outline and does not fill
        // its inside.
        EXPECT_EQ(kSentinel, p->Pixel(6, 6));
    }
    EXPECT_EQ(clr, closed.Pixel(10, 8));  // the plus's upright
    EXPECT_EQ(clr, closed.Pixel(10, 12));
    // The same two points of column 10 are empty in the open box, so the upright is the only
    // difference tested between the two states.
    EXPECT_EQ(kSentinel, open.Pixel(10, 8));
    EXPECT_EQ(kSentinel, open.Pixel(10, 12));
}

TEST_F(LookGrid, SortArrowFillsOnlyTheLowerRightTriangle)
{
    DibCanvas canvas(30, 30, kSentinel);
    canvas.DC().IntersectClipRect(0, 0, 30, 30);  // a clip of the caller's own stays
    m_vm.OnDrawGridSortArrow(m_pGrid, &canvas.DC(), CRect(5, 5, 25, 25));
    // The coordinates of these two points add up to 42 and 33, well past the diagonal. The two
    // points after them add up to 18 and 20 and must stay clear.
    EXPECT_EQ(g_globalData.m_clrBtnShadow, canvas.Pixel(22, 20));
    EXPECT_EQ(g_globalData.m_clrBtnShadow, canvas.Pixel(10, 23));
    EXPECT_EQ(kSentinel, canvas.Pixel(8, 10));
    EXPECT_EQ(kSentinel, canvas.Pixel(12, 8));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            if (canvas.Pixel(x, y) != kSentinel) {
                // The diagonal runs from (5, 24) to (24, 5), where x + y is 29. The 1 taken off
                // allows for a pixel of rounding along the slanted edge, so sums from 28 upwards
                // pass.
                EXPECT_GE(x + y, 5 + 24 - 1) << x << "," << y;  // on or below the diagonal
            }
    // If the call left a narrower clip behind, the box would come back smaller than the canvas and
    // later drawing would be cut off.
    CRect rectClip;
    canvas.DC().GetClipBox(rectClip);
    EXPECT_EQ(CRect(0, 0, 30, 30), rectClip);
}

TEST_F(LookGrid, CaptionRowLines)
{
    const CZaraGlobalData& g = g_globalData;
    // The first two cases give no line colours, so the look picks them: the button face normally,
    // the bar shadow in black high contrast. In the third the grid's own colours are used as they
    // are, a different one for each direction so that a swap would show.
    const struct {
        COLORREF clrVert, clrHorz;
        BOOL bHighContrast;
        COLORREF clrExpectVert, clrExpectHorz;
    } cases[] = {
        {(COLORREF)-1, (COLORREF)-1, FALSE, g.m_clrBtnFace, g.m_clrBtnFace},
        {(COLORREF)-1, (COLORREF)-1, TRUE, g.m_clrBarShadow, g.m_clrBarShadow},
        {g.m_clrHilite, g.m_clrLinkText, FALSE, g.m_clrHilite, g.m_clrLinkText},
    };
    for (const auto& c : cases) {
        s_grid.clrCaptionVert = c.clrVert;
        s_grid.clrCaptionHorz = c.clrHorz;
        g_globalData.m_bIsBlackHighContrast = c.bHighContrast;
        DibCanvas canvas(40, 20, kSentinel);
        EXPECT_EQ(g.m_clrBarText, m_vm.OnFillGridCaptionRow(m_pGrid, &canvas.DC(), CRect(0, 0, 40, 20)));
        // The vertical line is the last column, 39, over the full height. The horizontal lines in
        // rows 0 and 19 are checked up to column 38 only, because the corner pixels belong to the
        // vertical one.
        EXPECT_TRUE(AllColor(canvas, CRect(39, 0, 40, 20), c.clrExpectVert));
        EXPECT_TRUE(AllColor(canvas, CRect(0, 0, 39, 1), c.clrExpectHorz));
        EXPECT_TRUE(AllColor(canvas, CRect(0, 19, 39, 20), c.clrExpectHorz));
        EXPECT_TRUE(AllColor(canvas, CRect(0, 1, 39, 19), g.m_clrBarFace));  // the caption brush
    }
    // The flag is global and outlives this test. The last case already leaves it FALSE; this line
    // keeps that so if cases are added or reordered.
    g_globalData.m_bIsBlackHighContrast = FALSE;
}

TEST_F(LookGrid, ExpandButtonWithoutThemeIsTheLargeTriangleGlyph)
{
    DibCanvas open(20, 20, kSentinel);
    m_vm.OnDrawGridExpandButton(m_pGrid, &open.DC(), CRect(0, 0, 20, 20), TRUE);
    // The expected picture comes from the same glyph set, so the test fixes which glyph, state and
    // rectangle are used and not the shape of the arrow. An open row gets the arrow pointing up.
    DibCanvas expected(20, 20, kSentinel);
    MenuGlyphSet::Draw(&expected.DC(), MenuGlyphSet::IdArrowUpLarge, CRect(0, 0, 20, 20), MenuGlyphSet::StateBlack);
    EXPECT_EQ(0, CountDifferent(open, expected));
    // Two blank canvases would also compare as equal, so this makes sure that something was drawn
    // at all.
    EXPECT_GT(open.CountNot(kSentinel, 0), 0);
}

TEST_F(LookGrid, ThemedExpandButtonIsTheHeaderSortArrowWidened)
{
    // The class data comes from the running system, so the test can only run where visual styles
    // offer it; otherwise it is skipped and does not fail.
    ScopedTheme theme(L"HEADER");
    if (theme.Get() == nullptr)
        GTEST_SKIP() << "the running theme has no HEADER class";
    BindThemeFunctions(m_vm);
    m_vm.m_hThemeHeader = theme.Get();
    // Kept so that the global flag can be put back at the end. The checks in between are EXPECT
    // ones, which do not leave the function, so the restoring line is reached even after a
    // failure.
    const BOOL bWin7 = g_globalData.m_bIsWin7OrLater;
    g_globalData.m_bIsWin7OrLater = TRUE;
    for (BOOL bOpen : {TRUE, FALSE}) {
        DibCanvas drawn(40, 20, kSentinel);
        m_vm.OnDrawGridExpandButton(m_pGrid, &drawn.DC(), CRect(14, 2, 24, 12), bOpen);
        DibCanvas raw(40, 20, kSentinel);
        // The centre of 14 to 24 is 19. Half of 15 is 7 in whole numbers, so the wide rectangle
        // starts at 12 and ends at 27, while top and bottom stay as given. State 1 is the arrow
        // sorted up, used for open, and 2 the one sorted down.
        const RECT rect = {12, 2, 27, 12};  // 10 wide, 10 high: widened to 15 about its centre
        ::DrawThemeBackground(theme.Get(), raw.DC().GetSafeHdc(), HP_HEADERSORTARROW, bOpen ? 1 : 2, &rect, nullptr);
        EXPECT_EQ(0, CountDifferent(drawn, raw)) << bOpen;
    }
    g_globalData.m_bIsWin7OrLater = bWin7;
    // The handle belongs to the local theme object, which goes out of scope here while the look
    // lives on in the fixture, so the look must not keep it.
    m_vm.m_hThemeHeader = nullptr;
}

TEST_F(LookGrid, ColumnChooserItem)
{
    DibCanvas plain(40, 20, kSentinel);
    // An unselected item returns -1: it leaves the choice of text colour to the caller.
    EXPECT_EQ((COLORREF)-1, m_vm.OnDrawGridColumnChooserItem(m_pGrid, &plain.DC(), CRect(0, 0, 40, 20), FALSE));
    EXPECT_TRUE(IsFrame(plain, CRect(0, 0, 40, 20), g_globalData.m_clrWindow, g_globalData.m_clrBtnText));
    EXPECT_EQ(g_globalData.m_clrBtnFace, plain.Pixel(20, 10));
    DibCanvas selected(40, 20, kSentinel);
    EXPECT_EQ(g_globalData.m_clrTextHilite,
              m_vm.OnDrawGridColumnChooserItem(m_pGrid, &selected.DC(), CRect(0, 0, 40, 20), TRUE));
    // The rectangle leaves out the outermost pixel on each side, where the frame lies.
    EXPECT_TRUE(AllColor(selected, CRect(1, 1, 39, 19), g_globalData.m_clrHilite));
}

TEST_F(LookGrid, GroupByBox)
{
    // The box and its title each get one half of the canvas, so one fill cannot hide the other.
    DibCanvas canvas(40, 20, kSentinel);
    EXPECT_EQ(g_globalData.m_clrBarText, m_vm.OnFillGridGroupByBoxBackground(&canvas.DC(), CRect(0, 0, 40, 10)));
    EXPECT_TRUE(AllColor(canvas, CRect(0, 0, 40, 10), g_globalData.m_clrBtnShadow));
    // The colours swap roles: the shadow colour that fills the box is the text colour of the
    // title, and the title itself is filled with the button face.
    EXPECT_EQ(g_globalData.m_clrBtnShadow,
              m_vm.OnFillGridGroupByBoxTitleBackground(&canvas.DC(), CRect(0, 10, 40, 20)));
    EXPECT_TRUE(AllColor(canvas, CRect(0, 10, 40, 20), g_globalData.m_clrBtnFace));
}

// ---------------------------------------------------------------- grid extras

TEST_F(LookGrid, HeaderItemBordersIgnoreThePressedFlag)
{
    // Both rounds expect the same picture, so a look that drew a sunken border for a pressed
    // header would fail in the second.
    for (BOOL bPressed : {FALSE, TRUE}) {
        DibCanvas canvas(30, 20, kSentinel);
        // The background has to come first. It fills the whole cell, so in the other order it
        // would paint over the border.
        EXPECT_TRUE(m_vm.OnFillGridHeaderBackground(m_pGrid, &canvas.DC(), CRect(0, 0, 30, 20)));
        EXPECT_TRUE(m_vm.OnDrawGridHeaderItemBorder(m_pGrid, &canvas.DC(), CRect(0, 0, 30, 20), bPressed));
        EXPECT_TRUE(IsFrame(canvas, CRect(0, 0, 30, 20), g_globalData.m_clrBtnHilite, g_globalData.m_clrBtnDkShadow));
        EXPECT_EQ(g_globalData.m_clrBtnFace, canvas.Pixel(15, 10));
    }
}

TEST_F(LookGrid, PropertyListColours)
{
    // The first pair of colours is read without bar colours and the second with them: the group
    // and its text move together from the button set to the bar set.
    s_grid.bBarColors = FALSE;
    CZaraPropList* const pList = reinterpret_cast<CZaraPropList*>(&s_grid);
    EXPECT_EQ(g_globalData.m_clrBtnFace, m_vm.GetPropListGroupColor(pList));
    EXPECT_EQ(g_globalData.m_clrBtnDkShadow, m_vm.GetPropListGroupTextColor(pList));
    s_grid.bBarColors = TRUE;
    EXPECT_EQ(g_globalData.m_clrBarFace, m_vm.GetPropListGroupColor(pList));
    EXPECT_EQ(g_globalData.m_clrBarDkShadow, m_vm.GetPropListGroupTextColor(pList));
    // Read with bar colours still on. Neither this colour nor the command colour below comes from
    // the bar set.
    EXPECT_EQ(g_globalData.m_clrGrayedText, m_vm.GetPropListDisabledTextColor(pList));
    EXPECT_EQ(g_globalData.m_clrLinkText, m_vm.GetPropListCommandTextColor(pList));

    DibCanvas canvas(20, 20, kSentinel);
    // Through pfnIsPropListEnabled this makes the list a disabled one. The text turns gray, yet
    // the item keeps its highlight fill.
    s_grid.bGrayed = TRUE;
    EXPECT_EQ(g_globalData.m_clrGrayedText,
              m_vm.OnFillPropListSelectedItem(&canvas.DC(), pList, nullptr, CRect(0, 0, 20, 20), TRUE));
    EXPECT_TRUE(AllColor(canvas, CRect(0, 0, 20, 20), g_globalData.m_clrHilite));
    // Enabled again, and with the last argument FALSE the item takes the bar colours, because
    // bBarColors is still TRUE from above. The fill covers the highlight of the earlier call on
    // the same canvas.
    s_grid.bGrayed = FALSE;
    EXPECT_EQ(g_globalData.m_clrBarText,
              m_vm.OnFillPropListSelectedItem(&canvas.DC(), pList, nullptr, CRect(0, 0, 20, 20), FALSE));
    EXPECT_TRUE(AllColor(canvas, CRect(0, 0, 20, 20), g_globalData.m_clrBarFace));

    // An output argument. It starts as -1, so the check after the call shows that the look has
    // written the background colour to it.
    COLORREF clrBack = (COLORREF)-1;
    EXPECT_EQ(g_globalData.m_clrWindowText,
              m_vm.OnFillPropListDescriptionArea(&canvas.DC(), pList, CRect(0, 0, 20, 20), clrBack));
    EXPECT_EQ(g_globalData.m_clrWindow, clrBack);
}

TEST_F(LookGrid, PropertyListCommandsAreaHasAnIWhenTallerThanTen)
{
    s_grid.bBarColors = FALSE;
    CZaraPropList* const pList = reinterpret_cast<CZaraPropList*>(&s_grid);
    // Larger than the 20 by 20 area, so that there are pixels outside it to check.
    DibCanvas canvas(30, 30, kSentinel);
    m_vm.OnDrawPropListCommandsArea(&canvas.DC(), pList, CRect(0, 0, 20, 20));
    // The ellipse (2, 2, 18, 18): the dot at rows 4 and 5, the stem from 7 to 14.
    EXPECT_EQ(g_globalData.m_clrGrayedText, canvas.Pixel(10, 4));
    EXPECT_EQ(g_globalData.m_clrGrayedText, canvas.Pixel(10, 5));
    // Row 6 is the gap between dot and stem, where the window colour of the ellipse shows through.
    // Without this check one unbroken line would pass as the letter.
    EXPECT_EQ(g_globalData.m_clrWindow, canvas.Pixel(10, 6));
    EXPECT_EQ(g_globalData.m_clrGrayedText, canvas.Pixel(10, 10));
    // The corner lies outside the ellipse, so it shows the fill of the area itself.
    EXPECT_EQ(g_globalData.m_clrBtnFace, canvas.Pixel(0, 0));
    EXPECT_EQ(kSentinel, canvas.Pixel(25, 25));
}

// Written by the table entries below, which cannot capture local variables and so need statics.
// s_comboButton lends only its address, as a button that can be recognised when it comes back.
int s_nComboButtonsMade = 0;
int s_nComboButtonsDeleted = 0;
int s_comboButton = 0;

TEST_F(LookGrid, PropertyListExpandBoxBorrowsAToolbarComboButton)
{
    // The reference picture, drawn before the test puts its toolbar table in place.
    DibCanvas plain(20, 20, kSentinel);
    m_vm.OnDrawPropListExpandBox(&plain.DC(), CRect(0, 0, 20, 20), FALSE, FALSE, (COLORREF)-1);

    zara::LookToolbarsTable table;
    table.pfnCreateControlComboButton = []() {
        ++s_nComboButtonsMade;
        return reinterpret_cast<CZaraToolbarComboBoxButton*>(&s_comboButton);
    };
    table.pfnDeleteControlComboButton = [](CZaraToolbarComboBoxButton* p) {
        // The look must hand back the very button it was given, not another one and not null.
        EXPECT_EQ(reinterpret_cast<CZaraToolbarComboBoxButton*>(&s_comboButton), p);
        ++s_nComboButtonsDeleted;
    };
    // In place until the end of the test, so of the two drawings only the second one goes through
    // these entries.
    ScopedTable<zara::LookToolbarsTable, zara::SetLookToolbarsTable> scoped(table);
    DibCanvas borrowed(20, 20, kSentinel);
    m_vm.OnDrawPropListExpandBox(&borrowed.DC(), CRect(0, 0, 20, 20), FALSE, FALSE, (COLORREF)-1);
    // One drawing makes one button and deletes one: the look owns the button for the length of the
    // call and does not keep it for the next.
    EXPECT_EQ(1, s_nComboButtonsMade);
    EXPECT_EQ(1, s_nComboButtonsDeleted);
    // The base look's drop button does not read the button.
    EXPECT_EQ(0, CountDifferent(plain, borrowed));
}

TEST_F(LookGrid, PropertyListButtonBorderWithoutTheme)
{
    // Both calls draw on this canvas. The second fill has to cover the first one for the last
    // check to find the button face.
    DibCanvas canvas(20, 20, kSentinel);
    EXPECT_EQ(g_globalData.m_clrBarText,
              m_vm.OnDrawPropListButtonBorder(&canvas.DC(), CRect(0, 0, 20, 20), TRUE, TRUE, FALSE, FALSE));
    EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(10, 10));
    EXPECT_EQ(g_globalData.m_clrGrayedText,
              m_vm.OnDrawPropListButtonBorder(&canvas.DC(), CRect(0, 0, 20, 20), FALSE, FALSE, FALSE, FALSE));
    EXPECT_EQ(g_globalData.m_clrBtnFace, canvas.Pixel(10, 10));
}

TEST_F(LookGrid, InactiveCaption)
{
    DibCanvas canvas(20, 20, kSentinel);
    EXPECT_EQ(g_globalData.m_clrInactiveCaptionText, m_vm.OnFillInactiveCaption(&canvas.DC(), CRect(0, 0, 20, 20)));
    // One colour for both arguments of IsFrame: the border is flat, without a light and a dark
    // side.
    const COLORREF clrBorder = g_globalData.m_clrInactiveBorder;
    EXPECT_TRUE(IsFrame(canvas, CRect(0, 0, 20, 20), clrBorder, clrBorder));
    EXPECT_EQ(g_globalData.m_clrInactiveCaption, canvas.Pixel(10, 10));
}

// ---------------------------------------------------------------- planner

struct TestPlanner {
    // The table compares this with the kind it is asked about, so the fake view is of one kind at
    // a time.
    int nKind = 0;  // the view's kind; 0: none
    // Handed to the look as a whole, so a test changes the one field it is about and the others
    // keep their defaults.
    zara::LookPlannerColors colors;
};
TestPlanner s_planner;

// Builds on LookGrid, so the grid table is already in place when this constructor runs and both
// tables serve a planner test. On the way out the planner's scope object goes first, in the
// reverse order.
class LookPlanner : public LookGrid {
protected:
    LookPlanner()
    {
        // Starts each test with no view kind and the default colours, for the same reason as the
        // reset of s_grid.
        s_planner = TestPlanner();
        zara::LookPlannerTable table;
        table.pfnIsViewKind = [](CZaraPlannerView*, zara::LookPlannerViewKind kind) -> BOOL {
            return s_planner.nKind == kind;
        };
        table.pfnGetPlannerColors = [](CZaraPlannerView*, zara::LookPlannerColors& colors) {
            colors = s_planner.colors;
        };
        m_pPlannerTable.reset(new ScopedPlanner(table));
    }
    std::unique_ptr<ScopedPlanner> m_pPlannerTable;
    CZaraPlannerView* const m_pView = reinterpret_cast<CZaraPlannerView*>(&s_planner);
};

// Compares each pixel with its right neighbour, which must differ, and with the one diagonally
// below, which must be equal. With A at (0, 0) this asks for B at (1, 0) and A at (1, 1). The
// loops stop one short of the right and bottom edges, because the neighbours are read at x + 1 and
// y + 1. It says nothing about which colours are used, so callers count a colour separately.
bool IsChecker(const DibCanvas& canvas, const CRect& rect)
{
    for (int y = rect.top; y + 1 < rect.bottom; ++y)
        for (int x = rect.left; x + 1 < rect.right; ++x)
            if (canvas.Pixel(x, y) == canvas.Pixel(x + 1, y) || canvas.Pixel(x, y) != canvas.Pixel(x + 1, y + 1))
                return false;
    return true;
}

TEST_F(LookPlanner, HeaderIsACheckerForStyles0145AndPlainFor23)
{
    const CZaraGlobalData& g = g_globalData;
    // The planner's own header colour. Later checks look for exactly this colour in both the plain
    // fill and the checker.
    s_planner.colors.clrHeader = g.m_clrHilite;
    for (int nStyle : {0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(nStyle);
        s_planner.colors.nDrawingStyle = nStyle;
        for (BOOL bToday : {TRUE, FALSE}) {
            DibCanvas canvas(16, 16, kSentinel);
            // A known text colour goes in before the call, so that the check after it shows
            // whether the look left the device context as it found it. The canvas's own colour is
            // kept here and put back afterwards.
            const COLORREF clrText = canvas.DC().SetTextColor(g.m_clrBarText);
            m_vm.OnFillPlannerHeader(&canvas.DC(), m_pView, CRect(0, 0, 16, 16), bToday);
            EXPECT_EQ(g.m_clrBarText, canvas.DC().GetTextColor());
            canvas.DC().SetTextColor(clrText);
            if (nStyle == 2 || nStyle == 3) {
                // A header colour of its own fills today's header; other days the face.
                EXPECT_TRUE(AllColor(canvas, CRect(0, 0, 16, 16), bToday ? g.m_clrHilite : g.m_clrBtnFace));
            } else {
                // Today or not makes no difference here: both get a checker that has the header
                // colour in it.
                EXPECT_TRUE(IsChecker(canvas, CRect(0, 0, 16, 16)));
                EXPECT_GT(CountColor(canvas, CRect(0, 0, 16, 16), g.m_clrHilite), 0);
            }
        }
    }
}

TEST_F(LookPlanner, PlainHeaderWithTheDefaultColour)
{
    // The fixture has reset the colours, so the header colour is still the default. A plain header
    // for today then takes the window colour.
    s_planner.colors.nDrawingStyle = 2;
    DibCanvas today(8, 8, kSentinel);
    m_vm.OnFillPlannerHeader(&today.DC(), m_pView, CRect(0, 0, 8, 8), TRUE);
    EXPECT_TRUE(AllColor(today, CRect(0, 0, 8, 8), g_globalData.m_clrWindow));
    // The checker in the look's today colour.
    s_planner.colors.nDrawingStyle = 0;
    DibCanvas checker(8, 8, kSentinel);
    m_vm.OnFillPlannerHeader(&checker.DC(), m_pView, CRect(0, 0, 8, 8), TRUE);
    // The same default colour leads to another result in the checker style: the look's own caption
    // colour for today, not the window colour.
    EXPECT_GT(CountColor(checker, CRect(0, 0, 8, 8), m_vm.m_clrPlannerTodayCaption), 0);
}

// One call of the colour rules. The fields up to clrPlannerAppointment go in, and the last line
// holds what should come out.
struct AppointmentCase {
    const char* pszName;
    int nKind;
    BOOL bSelected, bSimple;
    DWORD dwFlags;
    // clrBackIn is the appointment's own colour, passed in through both background arguments;
    // clrPlannerAppointment is the one that the planner reports through its table.
    COLORREF clrBackIn, clrPlannerAppointment;
    COLORREF clrBack1, clrBack2, clrFrame1, clrFrame2, clrText;
};

TEST_F(LookPlanner, AppointmentColourRules)
{
    const CZaraGlobalData& g = g_globalData;
    // The marker for a colour that has not been set. Its top byte is not zero, as it is in a value
    // made by RGB(), so it cannot be mistaken for a real colour.
    const COLORREF kDefault = 0xFF000000;
    const COLORREF clrOwn = g.m_clrLinkText;
    const COLORREF clrToday = m_vm.m_clrPlannerTodayCaption;
    const COLORREF clrWhite = CZaraDrawManager::LightenColor(RGB(0, 0, 0), 1.0, FALSE);
    // The second colour of a gradient, mixed from the first. The lambda below it gives the frame
    // that goes with a gradient. Both use the draw manager's own mixing, so the rounding matches.
    const auto light = [&](COLORREF clr) { return CZaraDrawManager::MixColorsPercent(clr, clrWhite, 25); };
    const auto dark = [](COLORREF clr) { return CZaraDrawManager::MixColorsPercent(clr, RGB(0, 0, 0), 75); };
    // dwFlags is a bit mask: 1 asks for a gradient, 4 keeps the appointment's colour when it is
    // selected, and 0x20000 is bit 17, so 5 is a gradient that keeps its colour. Selection without
    // flag 4 turns both ends of a gradient into the highlight. A selected gradient takes the mixed
    // dark colour for the first frame only, an unselected one for both.
    const AppointmentCase cases[] = {
        {"selected, month view", zara::PlannerViewMonth, TRUE, TRUE, 0, kDefault, kDefault, g.m_clrHilite,
         g.m_clrHilite, g.m_clrWindowFrame, g.m_clrWindowFrame, g.m_clrTextHilite},
        {"selected, day view, not simple", zara::PlannerViewDay, TRUE, FALSE, 0, kDefault, kDefault, g.m_clrBtnFace,
         g.m_clrBtnFace, g.m_clrWindowFrame, g.m_clrWindowFrame, g.m_clrBtnText},
        {"selected with flag 4 keeps its colour", zara::PlannerViewMonth, TRUE, TRUE, 4, clrOwn, kDefault, clrOwn,
         clrOwn, g.m_clrWindowFrame, g.m_clrWindowFrame, g.m_clrWindowText},
        {"plain, day view", zara::PlannerViewDay, FALSE, TRUE, 0, kDefault, kDefault, g.m_clrWindow, g.m_clrWindow,
         g.m_clrWindowFrame, g.m_clrWindowFrame, g.m_clrWindowText},
        {"plain, month view, simple", zara::PlannerViewMonth, FALSE, TRUE, 0, kDefault, kDefault, kDefault, kDefault,
         g.m_clrWindowFrame, g.m_clrWindowFrame, g.m_clrWindowText},
        {"flag 17: the planner's colour", zara::PlannerViewMonth, FALSE, TRUE, 0x20000, kDefault, clrOwn, clrOwn,
         clrOwn, g.m_clrWindowFrame, g.m_clrWindowFrame, g.m_clrWindowText},
        {"flag 17, default: today's caption", zara::PlannerViewMonth, FALSE, TRUE, 0x20000, kDefault, kDefault,
         clrToday, clrToday, g.m_clrWindowFrame, g.m_clrWindowFrame, g.m_clrBarText},
        {"gradient, own colour", zara::PlannerViewMonth, FALSE, TRUE, 1, kDefault, clrOwn, clrOwn, light(clrOwn),
         dark(clrOwn), dark(clrOwn), g.m_clrWindowText},
        {"gradient, default colour", zara::PlannerViewMonth, FALSE, TRUE, 1, kDefault, kDefault, clrToday, clrWhite,
         dark(clrToday), dark(clrToday), g.m_clrWindowText},
        {"gradient, selected with flag 4", zara::PlannerViewMonth, TRUE, TRUE, 5, clrOwn, kDefault, clrOwn,
         light(clrOwn), dark(clrOwn), g.m_clrWindowFrame, g.m_clrWindowText},
        {"gradient, selected", zara::PlannerViewMonth, TRUE, TRUE, 1, kDefault, kDefault, g.m_clrHilite,
         g.m_clrHilite, dark(g.m_clrHilite), g.m_clrWindowFrame, g.m_clrTextHilite},
    };
    for (const AppointmentCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        s_planner.nKind = c.nKind;
        s_planner.colors.clrAppointment = c.clrPlannerAppointment;
        // The two background colours go both ways: they carry the appointment's own colour in and
        // the result out. In the plain month case the marker comes back unchanged, so a caller
        // must be ready to see it.
        COLORREF clrBack1 = c.clrBackIn, clrBack2 = c.clrBackIn;
        COLORREF clrFrame1 = kDefault, clrFrame2 = kDefault, clrText = kDefault;
        m_vm.GetPlannerAppointmentColors(m_pView, c.bSelected, c.bSimple, c.dwFlags, &clrBack1, &clrBack2,
                                         &clrFrame1, &clrFrame2, &clrText);
        EXPECT_EQ(c.clrBack1, clrBack1);
        EXPECT_EQ(c.clrBack2, clrBack2);
        EXPECT_EQ(c.clrFrame1, clrFrame1);
        EXPECT_EQ(c.clrFrame2, clrFrame2);
        EXPECT_EQ(c.clrText, clrText);
    }
}

TEST_F(LookPlanner, GradientNeedsHighColourWithoutHighContrast)
{
    s_planner.nKind = zara::PlannerViewMonth;
    // With a gradient this colour would become the first background, as in the case with the
    // planner's own colour above. That the marker stays shows that flag 1 was not followed.
    s_planner.colors.clrAppointment = g_globalData.m_clrLinkText;
    // Too few colours for a gradient, so the appointment is treated as if flag 1 were not set, and
    // its frame is the plain window frame and not a mixed dark one.
    g_globalData.m_nBitsPerPixel = 8;
    COLORREF clrBack1 = 0xFF000000, clrBack2 = 0xFF000000, clrFrame1 = 0, clrFrame2 = 0, clrText = 0xFF000000;
    m_vm.GetPlannerAppointmentColors(m_pView, FALSE, TRUE, 1, &clrBack1, &clrBack2, &clrFrame1, &clrFrame2, &clrText);
    EXPECT_EQ(0xFF000000, clrBack1);  // no gradient, no flag 17: the default stays
    EXPECT_EQ(g_globalData.m_clrWindowFrame, clrFrame1);
}

TEST_F(LookPlanner, Appointment)
{
    const CZaraGlobalData& g = g_globalData;
    s_planner.nKind = zara::PlannerViewMonth;
    DibCanvas month(30, 20, kSentinel);
    EXPECT_EQ(g.m_clrBtnText, m_vm.OnDrawPlannerAppointment(&month.DC(), m_pView, CRect(0, 0, 30, 20), FALSE, FALSE));
    // In the month view the call paints nothing, but it still returns a text colour for the caller
    // to use.
    EXPECT_EQ(0, month.CountNot(kSentinel, 0));

    s_planner.nKind = zara::PlannerViewDay;
    DibCanvas plain(30, 20, kSentinel);
    m_vm.OnDrawPlannerAppointment(&plain.DC(), m_pView, CRect(0, 0, 30, 20), FALSE, FALSE);
    // The day view's fill leaves the outermost pixels free; the bottom row takes the line and the
    // top row stays untouched, as the next two checks show.
    EXPECT_TRUE(AllColor(plain, CRect(1, 1, 29, 19), g.m_clrBtnFace));
    EXPECT_TRUE(AllColor(plain, CRect(1, 19, 29, 20), g.m_clrBtnShadow));
    EXPECT_TRUE(AllColor(plain, CRect(0, 0, 30, 1), kSentinel));

    DibCanvas hot(30, 20, kSentinel);
    EXPECT_EQ(g.m_clrTextHilite, m_vm.OnDrawPlannerAppointment(&hot.DC(), m_pView, CRect(0, 0, 30, 20), FALSE, TRUE));
    EXPECT_TRUE(AllColor(hot, CRect(1, 1, 29, 19), g.m_clrHilite));

    // The bottom line: always under a selected cell, under any other one
    // unless its caller asks for no line.
    const struct {
        // The calls above leave the third flag out and do get a line, which matches FALSE here.
        BOOL bSelected, bHighlighted, bNoLine;
        COLORREF clrLine;  // kSentinel: no line
    } lines[] = {
        {FALSE, FALSE, FALSE, g.m_clrBtnShadow}, {FALSE, TRUE, FALSE, g.m_clrBtnShadow},
        {FALSE, FALSE, TRUE, kSentinel},         {FALSE, TRUE, TRUE, kSentinel},
        {TRUE, FALSE, FALSE, g.m_clrBarShadow},  {TRUE, FALSE, TRUE, g.m_clrBarShadow},
    };
    // A fresh canvas for each case, because a line left from the case before would hide a missing
    // or unwanted one.
    for (const auto& c : lines) {
        DibCanvas cell(30, 20, kSentinel);
        m_vm.OnDrawPlannerAppointment(&cell.DC(), m_pView, CRect(0, 0, 30, 20), c.bSelected, c.bHighlighted, c.bNoLine);
        EXPECT_TRUE(AllColor(cell, CRect(1, 19, 29, 20), c.clrLine))
            << "selected " << c.bSelected << ", highlighted " << c.bHighlighted << ", no line " << c.bNoLine;
    }
}

TEST_F(LookPlanner, WorkingHoursLineFollowsTheView)
{
    s_planner.nKind = zara::PlannerViewSchedule;
    DibCanvas schedule(30, 20, kSentinel);
    // The area is one pixel smaller than the canvas each way, since the line lies just outside it:
    // at column 29 or in row 19.
    m_vm.OnFillPlannerWorkingHours(&schedule.DC(), m_pView, CRect(0, 0, 29, 19));
    EXPECT_EQ(g_globalData.m_clrBarShadow, schedule.Pixel(29, 5));
    EXPECT_EQ(kSentinel, schedule.Pixel(5, 19));
    s_planner.nKind = zara::PlannerViewDay;
    DibCanvas day(30, 20, kSentinel);
    m_vm.OnFillPlannerWorkingHours(&day.DC(), m_pView, CRect(0, 0, 29, 19));
    // A day view has the line below the cell and none at its right, the reverse of the schedule
    // view.
    EXPECT_EQ(g_globalData.m_clrBarShadow, day.Pixel(5, 19));
    EXPECT_EQ(kSentinel, day.Pixel(29, 5));
    EXPECT_EQ(g_globalData.m_clrActiveCaption, day.Pixel(5, 5));
}

TEST_F(LookPlanner, PlannerContextAndBackground)
{
    // Both flags start as TRUE, so finding them FALSE shows that the call clears them, even though
    // it is given TRUE twice.
    m_vm.m_bPlannerBackItemToday = m_vm.m_bPlannerBackItemSelected = TRUE;
    m_vm.PreparePlannerBackground(TRUE, TRUE);
    EXPECT_FALSE(m_vm.m_bPlannerBackItemToday);
    EXPECT_FALSE(m_vm.m_bPlannerBackItemSelected);
    // The look keeps the pointer exactly as given, so what it points to has to stay valid for as
    // long as it is set.
    m_vm.SetPlannerContext(&s_planner);
    EXPECT_EQ(&s_planner, m_vm.m_pPlannerContext);
    EXPECT_EQ(g_globalData.m_clrWindow, m_vm.GetPlannerViewBackgroundColor(m_pView, nullptr));
    // A background colour set by the planner wins; before this the field held its default and the
    // window colour was returned.
    s_planner.colors.clrBackground = g_globalData.m_clrHilite;
    EXPECT_EQ(g_globalData.m_clrHilite, m_vm.GetPlannerViewBackgroundColor(m_pView, nullptr));
}

// ---------------------------------------------------------------- breadcrumb and Gantt chart

TEST_F(LookGrid, BreadcrumbItemFillsOnlyInItsActiveStates)
{
    // States 0 and 2 leave the item unpainted; 64, 1 and 2048 each fill it on their own.
    for (UINT uState : {0u, 2u, 64u, 1u, 2048u}) {
        SCOPED_TRACE(uState);
        DibCanvas canvas(30, 20, kSentinel);
        // The -1 says that the caller has no colour of its own, so the system highlight is used.
        m_vm.OnFillBreadcrumbItem(&canvas.DC(), nullptr, nullptr, CRect(0, 0, 30, 20), uState, (COLORREF)-1);
        if (uState == 0 || uState == 2) {
            EXPECT_EQ(0, canvas.CountNot(kSentinel, 0));
            continue;
        }
        // The live system highlight, one pixel short at the bottom.
        EXPECT_TRUE(AllColor(canvas, CRect(0, 0, 30, 19), ::GetSysColor(COLOR_HIGHLIGHT)));
        // The last row stays free, so the fill is 19 pixels high in a rectangle of 20.
        EXPECT_TRUE(AllColor(canvas, CRect(0, 19, 30, 20), kSentinel));
    }
    DibCanvas own(30, 20, kSentinel);
    // With a colour from the caller the arrow is filled in that one. Unlike the item it fills the
    // full height and leaves the first column free instead.
    m_vm.OnFillBreadcrumbArrow(&own.DC(), nullptr, nullptr, CRect(0, 0, 30, 20), 64, g_globalData.m_clrHilite);
    EXPECT_TRUE(AllColor(own, CRect(1, 0, 30, 20), g_globalData.m_clrHilite));
    EXPECT_TRUE(AllColor(own, CRect(0, 0, 1, 20), kSentinel));
}

TEST_F(LookGrid, GanttHeaderTextClippedOutsideTheCellDrawsNothing)
{
    ZaraGanttHeaderCell cell;
    cell.rectCell = CRect(0, 0, 60, 20);
    // The cell ends at column 60 and the clip starts at 70. They share no pixel, so there is
    // nowhere for the text to go.
    cell.rectClip = CRect(70, 0, 100, 20);
    DibCanvas canvas(100, 20, kSentinel);
    m_vm.OnDrawGanttHeaderText(nullptr, &canvas.DC(), cell, _T("Week 12"), FALSE);
    EXPECT_EQ(0, canvas.CountNot(kSentinel, 0));

    // The clip now covers the whole canvas, so it is the cell alone that has to keep the text left
    // of column 60.
    cell.rectClip = CRect(0, 0, 100, 20);
    m_vm.OnDrawGanttHeaderText(nullptr, &canvas.DC(), cell, _T("Week 12"), FALSE);
    EXPECT_GT(canvas.CountNot(kSentinel, 0), 0);
    EXPECT_TRUE(AllColor(canvas, CRect(60, 0, 100, 20), kSentinel));
}

TEST_F(LookGrid, GanttChartColoursFromTheWindowColour)
{
    ZaraGanttChartColors colors;
    // The call fills the table and returns the highlight colour, the same one that it puts into
    // entry 11.
    EXPECT_EQ(g_globalData.m_clrHilite, m_vm.GetGanttChartColors(nullptr, colors, 0xFF000000));
    EXPECT_EQ(g_globalData.m_clrWindow, colors.clr[0]);
    EXPECT_EQ(g_globalData.m_clrWindow, colors.clr[1]);
    EXPECT_EQ(g_globalData.m_clrBarShadow, colors.clr[6]);
    EXPECT_EQ(g_globalData.m_clrBarLight, colors.clr[7]);
    EXPECT_EQ(m_vm.m_clrMenuShadowBase, colors.clr[9]);
    EXPECT_EQ(g_globalData.m_clrHilite, colors.clr[11]);
    // The default marker stands for the window colour.
    ZaraGanttChartColors fromWindow;
    // The window colour passed in openly must give the same twelve entries as the marker did.
    m_vm.GetGanttChartColors(nullptr, fromWindow, g_globalData.m_clrWindow);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(fromWindow.clr[i], colors.clr[i]) << "entry " << i;
}

// The entries the look leaves to the looks' shade maker: the day-off fill
// (a shade of lightness at least 0.85, less 0.05) and the darkest shade
// (the light shade mixed 85 % towards black).
TEST_F(LookGrid, GanttDayOffCellsTakeTheShadeOfTheBaseColour)
{
    // White has lightness 1.0, less 0.05 is 0.95, and 0.95 * 255 is about 242. Black is first
    // raised to 0.85, which gives 0.80 and so 204. For the dark shade 15 % of the light one is
    // left: 255 * 0.15 is about 38, and for black 0.85 * 255 * 0.15 is about 32.
    const struct {
        const char* name;
        COLORREF clrBase;
        COLORREF clrDayOff;
        COLORREF clrDark;
    } cases[] = {
        {"white", RGB(255, 255, 255), RGB(242, 242, 242), RGB(38, 38, 38)},
        {"black", RGB(0, 0, 0), RGB(204, 204, 204), RGB(32, 32, 32)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZaraGanttChartColors colors;
        m_vm.GetGanttChartColors(nullptr, colors, c.clrBase);
        // One step of difference per channel is allowed, because the way through lightness and
        // back rounds.
        EXPECT_TRUE(DibCanvas::Near(c.clrDayOff, colors.clr[2], 1)) << std::hex << colors.clr[2];
        EXPECT_TRUE(DibCanvas::Near(c.clrDark, colors.clr[8], 1)) << std::hex << colors.clr[8];

        DibCanvas canvas(20, 10, kSentinel);
        // The two cells lie side by side on one canvas and differ only in the last argument, which
        // marks a day off.
        m_vm.OnFillGanttRowCell(nullptr, &canvas.DC(), nullptr, CRect(0, 0, 10, 10), colors, TRUE);
        m_vm.OnFillGanttRowCell(nullptr, &canvas.DC(), nullptr, CRect(10, 0, 20, 10), colors, FALSE);
        EXPECT_TRUE(AllColor(canvas, CRect(0, 0, 10, 10), colors.clr[2])) << "day off";
        // A working day takes the window colour from the global data, not the base colour: with a
        // black base the cell is still filled with the window colour.
        EXPECT_TRUE(AllColor(canvas, CRect(10, 0, 20, 10), g_globalData.m_clrWindow)) << "working day";
    }
}

}  // namespace

}  // namespace look_grid_test_unit
