// The Office 2007 look's header controls, grid header, select-all corner and
// colour theme, and the outlook bar and tasks pane, with the blue style
// loaded; without a style each operation gives the 2003 look's pixels.

#include <gtest/gtest.h>

#include "Look2007TestSupport.h"
#include "ZaraLookControlsTable.h"
#include "ZaraLookFramesTable.h"
#include "ZaraLookGridTable.h"

#include <functional>
#include <vector>

using look2007_test::kBack;

namespace {

// The header behaviour bits the grid table reports.
DWORD s_dwHeaderFlags = 0;
// Whether a header control draws in the look.
BOOL s_bHeaderStyled = FALSE;
// The task the frames table reports.
zara::LookTask s_task;

// Replaces the three global look tables with the fixture's own, so that the look's questions about
// a grid, header or task are answered from the statics above and no real control is needed. SetUp
// keeps the previous table pointers and TearDown puts them back.
class Look2007Grid : public look2007_test::Look2007Fixture {
protected:
    void SetUp() override
    {
        look2007_test::Look2007Fixture::SetUp();
        // The statics outlive each test, so they are reset here; otherwise one test's flags or
        // task would leak into the next.
        s_dwHeaderFlags = 0;
        s_bHeaderStyled = FALSE;
        s_task = zara::LookTask();
        m_pSavedGrid = &zara::LookGrid();
        m_pSavedControls = &zara::LookControls();
        // The frames table starts as a copy of the current one, so its other entries keep working
        // and only pfnGetTask is replaced. The grid and controls tables start from their own
        // defaults instead.
        m_frames = zara::LookFrames();
        m_pSavedFrames = &zara::LookFrames();
        // The table holds plain function pointers, which only a lambda without captures converts
        // to. That is why the answers live in file-level statics and not in the fixture.
        m_grid.pfnGridHeaderFlags = [](CZaraGridCtrl*) { return s_dwHeaderFlags; };
        m_controls.pfnIsHeaderBarStyled = [](CZaraHeaderCtrl*) { return s_bHeaderStyled; };
        m_frames.pfnGetTask = [](CZaraTask*, zara::LookTask& task) -> BOOL {
            // The task pointer passed in is ignored: whatever task is drawn, the look sees s_task.
            task = s_task;
            return TRUE;
        };
        zara::SetLookGridTable(&m_grid);
        zara::SetLookControlsTable(&m_controls);
        zara::SetLookFramesTable(&m_frames);
    }
    void TearDown() override
    {
        // The tables are registered by address and are members of this fixture, so the global
        // pointers must be put back before the fixture is destroyed, or they would dangle.
        zara::SetLookGridTable(m_pSavedGrid);
        zara::SetLookControlsTable(m_pSavedControls);
        zara::SetLookFramesTable(m_pSavedFrames);
        look2007_test::Look2007Fixture::TearDown();
    }

    // The addresses of two statics serve as non-null handles. No grid or header object lies behind
    // them, so they may be passed on and compared but never dereferenced; the table functions
    // above ignore them.
    static CZaraGridCtrl* Grid() { return reinterpret_cast<CZaraGridCtrl*>(&s_dwHeaderFlags); }
    static CZaraHeaderCtrl* Header() { return reinterpret_cast<CZaraHeaderCtrl*>(&s_bHeaderStyled); }

    zara::LookGridTable m_grid;
    zara::LookControlsTable m_controls;
    zara::LookFramesTable m_frames;
    const zara::LookGridTable* m_pSavedGrid = nullptr;
    const zara::LookControlsTable* m_pSavedControls = nullptr;
    const zara::LookFramesTable* m_pSavedFrames = nullptr;
};

// The topmost and bottommost rows of column x that differ from the back.
std::pair<int, int> InkRows(const DibCanvas& canvas, int x, COLORREF clr)
{
    // Only pixels equal to clr count. Both rows stay -1 when the column has none, and a gap
    // between the first and last match goes unnoticed.
    int nTop = -1, nBottom = -1;
    for (int y = 0; y < canvas.Height(); y++)
        if (canvas.Pixel(x, y) == clr) {
            if (nTop < 0)
                nTop = y;
            nBottom = y;
        }
    return {nTop, nBottom};
}

}  // namespace

TEST_F(Look2007Grid, GridHeaderSeparatorIsShortenedUnlessTheGridAsksForFullLength)
{
    // A 14-pixel header: 2 pixels free at each end, or none with 0x100.
    const COLORREF clrSeparator = RGB(250, 0, 250);
    // The pen gets a colour of its own so that separator pixels stand out from the gradient and
    // the border. The old pen has to be deleted first, because an MFC pen object that still holds
    // a handle cannot be created again.
    m_look7.m_penGridHeaderSeparator.DeleteObject();
    m_look7.m_penGridHeaderSeparator.CreatePen(PS_SOLID, 1, clrSeparator);
    struct Case {
        DWORD dwFlags;
        int nTop, nBottom;
    };
    const Case cases[] = {{0, 2, 11}, {0x100, 0, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dwFlags);
        s_dwHeaderFlags = c.dwFlags;
        DibCanvas canvas(40, 14, kBack);
        m_look7.OnDrawGridHeaderItemBorder(Grid(), &canvas.DC(), CRect(0, 0, 40, 14), FALSE);
        const std::pair<int, int> rows = InkRows(canvas, 39, clrSeparator);
        // The top and bottom border lines cross the separator's column.
        EXPECT_EQ(std::max(c.nTop, 1), rows.first);
        // With 0x100 the separator would span rows 0 to 13, but the border lines take rows 0 and
        // 13, so 1 to 12 remain. Without the flag the limits change nothing and the rows are 2 to
        // 11.
        EXPECT_EQ(std::min(c.nBottom, 12), rows.second);
        EXPECT_EQ(m_look7.m_clrGridHeaderNormalBorder, canvas.Pixel(20, 0));
        EXPECT_EQ(m_look7.m_clrGridHeaderNormalBorder, canvas.Pixel(20, 13));
        // Row 0 belongs to the border, so the gradient's start is looked for one row down, with
        // some tolerance for the step.
        EXPECT_TRUE(DibCanvas::Near(m_look7.m_clrGridHeaderNormalStart, canvas.Pixel(20, 1), 12));
    }
}

TEST_F(Look2007Grid, HeaderControlBorderTakesTheColoursOfItsState)
{
    using VM = CZaraVisualManager2007;
    struct Case {
        BOOL bStyledCtrl, bPressed, bHighlighted;
        // Pointers to members let the table name a colour whose value is read from the look only
        // when the case runs.
        COLORREF VM::*pclrStart;
        COLORREF VM::*pclrBorder;  // null: drawn by the 2003 look
    };
    // The third case sets both flags and expects the pressed colours: pressed outranks
    // highlighted.
    const Case cases[] = {
        {TRUE, FALSE, FALSE, &VM::m_clrHeaderNormalStart, &VM::m_clrHeaderNormalBorder},
        {TRUE, FALSE, TRUE, &VM::m_clrHeaderHighlightedStart, &VM::m_clrHeaderHighlightedBorder},
        {TRUE, TRUE, TRUE, &VM::m_clrHeaderPressedStart, &VM::m_clrHeaderPressedBorder},
        {FALSE, FALSE, FALSE, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bStyledCtrl << c.bPressed << c.bHighlighted);
        s_bHeaderStyled = c.bStyledCtrl;
        CRect rect(0, 0, 50, 20);
        DibCanvas canvas(50, 20, kBack);
        m_look7.OnDrawHeaderCtrlBorder(Header(), &canvas.DC(), rect, c.bPressed, c.bHighlighted);
        if (c.pclrBorder == nullptr) {
            DibCanvas expected(50, 20, kBack);
            CRect rect2(0, 0, 50, 20);
            // The qualified name calls the 2003 drawing directly on the same object, bypassing the
            // 2007 override, so both pictures come from the same look's state.
            m_look7.CZaraVisualManager2003::OnDrawHeaderCtrlBorder(Header(), &expected.DC(), rect2, FALSE, FALSE);
            EXPECT_TRUE(SameContent(canvas, expected));
            // For a control that is not styled, -1 means the look offers no text colour.
            EXPECT_EQ((COLORREF)-1, m_look7.GetHeaderCtrlTextColor(Header(), FALSE, FALSE));
            continue;
        }
        EXPECT_TRUE(DibCanvas::Near(m_look7.*c.pclrStart, canvas.Pixel(20, 0), 3));
        EXPECT_EQ(m_look7.*c.pclrBorder, canvas.Pixel(49, 10));
        EXPECT_EQ(m_look7.*c.pclrBorder, canvas.Pixel(20, 19));
        // A pressed or highlighted item is framed on the left too.
        EXPECT_EQ(c.bPressed || c.bHighlighted, canvas.Pixel(0, 10) == m_look7.*c.pclrBorder);
    }
    // The header's text colour, also for no header control at all.
    EXPECT_EQ(m_look7.m_clrHeaderPressedText, m_look7.GetHeaderCtrlTextColor(nullptr, TRUE, TRUE));
    // The last case left s_bHeaderStyled FALSE, yet a null header still gets the style's colours:
    // only a real header is subject to the styled check.
    EXPECT_EQ(m_look7.m_clrHeaderHighlightedText, m_look7.GetHeaderCtrlTextColor(nullptr, FALSE, TRUE));
    EXPECT_EQ(m_look7.m_clrHeaderNormalText, m_look7.GetHeaderCtrlTextColor(nullptr, FALSE, FALSE));
}

TEST_F(Look2007Grid, SelectAllCornerShowsItsTriangleAndTheGridTakesTheStylesColours)
{
    // Equal start and finish colours make the gradient flat, so the pixels can be compared
    // exactly.
    m_look7.m_clrGridHeaderAllNormalSignStart = m_look7.m_clrGridHeaderAllNormalSignFinish = RGB(0, 200, 0);
    DibCanvas canvas(20, 20, kBack);
    // The fourth argument is 0 here and 5 in the next test; both draw the corner's triangle.
    m_look7.OnDrawGridSortArrow(Grid(), &canvas.DC(), CRect(0, 0, 20, 20), FALSE);
    // The triangle fills the lower right of the cell and leaves the upper left bare.
    EXPECT_EQ(RGB(0, 200, 0), canvas.Pixel(17, 17));
    EXPECT_EQ(kBack, canvas.Pixel(2, 2));

    ZaraGridColorData theme;
    EXPECT_TRUE(m_look7.OnSetGridColorTheme(Grid(), theme));
    EXPECT_EQ(m_look7.m_GridColors.m_clrBackground, theme.m_clrBackground);
    EXPECT_EQ(m_look7.m_GridColors.m_clrHorzLine, theme.m_clrHorzLine);
    // Vertical grid lines share the theme's horizontal line colour.
    EXPECT_EQ(m_look7.m_GridColors.m_clrHorzLine, m_look7.GetGridVertLineColor(Grid()));
    EXPECT_EQ(m_look7.m_clrGridLeftOffset, m_look7.GetGridLeftOffsetColor(Grid()));
}

// The grid asks for the corner's triangle with 5 before its all-selected
// state: that state alone picks the pressed colours, and the triangle stays
// inside the caller's clipping, which it keeps afterwards.
TEST_F(Look2007Grid, SelectAllTriangleFollowsTheGridsSelectionInsideTheCallersClip)
{
    const COLORREF clrNormal = RGB(0, 200, 0), clrPressed = RGB(200, 0, 0), clrAfter = RGB(1, 2, 3);
    m_look7.m_clrGridHeaderAllNormalSignStart = m_look7.m_clrGridHeaderAllNormalSignFinish = clrNormal;
    m_look7.m_clrGridHeaderAllPressedSignStart = m_look7.m_clrGridHeaderAllPressedSignFinish = clrPressed;
    for (BOOL bAllSelected : {FALSE, TRUE}) {
        SCOPED_TRACE(bAllSelected ? "all selected" : "not all selected");
        DibCanvas canvas(20, 20, kBack);
        CRgn rgnClip;
        // A region excludes its bottom edge, so rows 0 to 14 may be drawn and rows 15 to 19 may
        // not.
        rgnClip.CreateRectRgn(0, 0, 20, 15);
        canvas.DC().SelectClipRgn(&rgnClip);
        m_look7.OnDrawGridSortArrow(Grid(), &canvas.DC(), CRect(0, 0, 20, 20), 5, bAllSelected);
        // This point lies inside both the triangle and the clip, unlike (17, 17), which is in the
        // triangle only.
        EXPECT_EQ(bAllSelected ? clrPressed : clrNormal, canvas.Pixel(17, 12));
        EXPECT_EQ(kBack, canvas.Pixel(17, 17));  // below the caller's clip
        // Filling the whole cell afterwards shows which clip is still in force. Had the call left
        // a triangular clip behind, (2, 2) would stay bare; had it dropped the caller's clip, the
        // fill would reach (2, 17).
        canvas.DC().FillSolidRect(CRect(0, 0, 20, 20), clrAfter);
        EXPECT_EQ(clrAfter, canvas.Pixel(2, 2));
        EXPECT_EQ(kBack, canvas.Pixel(2, 17));
    }
}

// The corner's fill follows its pressed state; a greyed grid's text is bar
// text on a bar and the button shadow grey on a dialog.
TEST_F(Look2007Grid, SelectAllCornerFillAndRowTextFollowTheGridsState)
{
    m_look7.m_clrGridHeaderAllNormalBackStart = m_look7.m_clrGridHeaderAllNormalBackFinish = RGB(10, 120, 10);
    m_look7.m_clrGridHeaderAllPressedBackStart = m_look7.m_clrGridHeaderAllPressedBackFinish = RGB(200, 20, 20);
    for (BOOL bPressed : {FALSE, TRUE}) {
        SCOPED_TRACE(bPressed ? "pressed" : "normal");
        DibCanvas canvas(20, 20, kBack);
        m_look7.OnFillGridSelectAllAreaBackground(Grid(), &canvas.DC(), CRect(0, 0, 20, 20), bPressed);
        EXPECT_EQ(bPressed ? RGB(200, 20, 20) : RGB(10, 120, 10), canvas.Pixel(10, 10));
    }

    // Static locals can be used in a lambda without capturing them, so these lambdas still convert
    // to function pointers. Each case sets both values before drawing.
    static BOOL s_bGrayed = FALSE, s_bOnBar = FALSE;
    // SetUp registered m_grid by address, so changing its entries here takes effect at once,
    // without registering it again.
    m_grid.pfnIsGridGrayed = [](CZaraGridCtrl*) { return s_bGrayed; };
    m_grid.pfnIsGridBarColors = [](CZaraGridCtrl*) { return s_bOnBar; };
    struct Case {
        BOOL bGrayed, bOnBar;
        COLORREF clrText;
    };
    // The bar matters only for a greyed grid; otherwise the text is window text in both places.
    const Case cases[] = {{FALSE, FALSE, g_globalData.m_clrWindowText},
                          {FALSE, TRUE, g_globalData.m_clrWindowText},
                          {TRUE, TRUE, g_globalData.m_clrBarText},
                          {TRUE, FALSE, g_globalData.m_clrBtnShadow}};
    // With equal colours the last two cases could not be told apart.
    ASSERT_NE(g_globalData.m_clrBarText, g_globalData.m_clrBtnShadow);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "greyed " << c.bGrayed << ", on a bar " << c.bOnBar);
        s_bGrayed = c.bGrayed;
        s_bOnBar = c.bOnBar;
        DibCanvas canvas(40, 10, kBack);
        EXPECT_EQ(c.clrText, m_look7.OnFillGridRowBackground(Grid(), &canvas.DC(), CRect(0, 0, 40, 10), TRUE));
    }
}

TEST_F(Look2007Grid, OutlookPageButtonShowsItsStateImageAndText)
{
    using VM = CZaraVisualManager2007;
    struct Case {
        BOOL bHighlighted, bPressed;
        UINT nImage;
        COLORREF VM::*pclrText;
    };
    // The image index is 1 for highlighted plus 2 for pressed, so both together give 3. The text
    // has no fourth colour: pressed decides it, highlighted or not.
    const Case cases[] = {{FALSE, FALSE, 0, &VM::m_clrOutlookPageTextNormal},
                          {TRUE, FALSE, 1, &VM::m_clrOutlookPageTextHighlighted},
                          {FALSE, TRUE, 2, &VM::m_clrOutlookPageTextPressed},
                          {TRUE, TRUE, 3, &VM::m_clrOutlookPageTextPressed}};
    // Without a valid image the button is drawn as a gradient, which the next test covers.
    ASSERT_TRUE(m_look7.m_ctrlOutlookWndPageBtn.IsValid());
    const CRect rect(0, 0, 80, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nImage);
        DibCanvas drawn(80, 30, kBack);
        COLORREF clrText = 0;
        m_look7.OnFillOutlookPageButton(&drawn.DC(), rect, c.bHighlighted, c.bPressed, clrText);
        EXPECT_TRUE(DrawnAs(drawn, m_look7.m_ctrlOutlookWndPageBtn, rect, c.nImage));
        EXPECT_EQ(m_look7.*c.pclrText, clrText);
    }
}

TEST_F(Look2007Grid, OutlookPageButtonWithoutImageIsAGradientByState)
{
    // Emptying the image makes the button fall back to its gradient.
    m_look7.m_ctrlOutlookWndPageBtn.CleanUp();
    using VM = CZaraVisualManager2007;
    struct Case {
        BOOL bHighlighted, bPressed;
        COLORREF VM::*pclrBottom;
        COLORREF VM::*pclrTop;
    };
    // The pressed state alone takes the checked colours the other way round, with m_clrCheckedTop
    // at the bottom row. Pressed and highlighted together have a pair of their own.
    const Case cases[] = {{FALSE, FALSE, &VM::m_clrDockGradientStart, &VM::m_clrDockGradientEnd},
                          {TRUE, FALSE, &VM::m_clrHotBottom, &VM::m_clrHotTop},
                          {FALSE, TRUE, &VM::m_clrCheckedTop, &VM::m_clrCheckedBottom},
                          {TRUE, TRUE, &VM::m_clrPressedBottom, &VM::m_clrPressedTop}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bHighlighted << c.bPressed);
        DibCanvas canvas(40, 40, kBack);
        COLORREF clrText = 0;
        m_look7.OnFillOutlookPageButton(&canvas.DC(), CRect(0, 0, 40, 40), c.bHighlighted, c.bPressed, clrText);
        EXPECT_TRUE(DibCanvas::Near(m_look7.*c.pclrBottom, canvas.Pixel(20, 39), 3));
        EXPECT_TRUE(DibCanvas::Near(m_look7.*c.pclrTop, canvas.Pixel(20, 0), 3));
    }
}

TEST_F(Look2007Grid, TaskSeparatorFadesFromTheAreaColourToTheBorder)
{
    s_task.bIsSeparator = TRUE;
    // A separator is one row high and sits in the middle of its rectangle: for a height of 10 that
    // is row 5, so rows 4 and 6 must stay bare.
    s_task.rect = CRect(0, 0, 100, 10);
    DibCanvas canvas(100, 10, kBack);
    // The address of s_task is only a non-null handle here; the look reads the task through
    // pfnGetTask.
    m_look7.OnDrawTask(&canvas.DC(), reinterpret_cast<CZaraTask*>(&s_task), nullptr, FALSE, FALSE);
    EXPECT_TRUE(DibCanvas::Near(m_look7.m_clrTaskGroupTop, canvas.Pixel(0, 5), 3));
    EXPECT_TRUE(DibCanvas::Near(m_look7.m_clrTaskGroupBorder, canvas.Pixel(50, 5), 8));
    // The fade is symmetrical: the area colour returns at the right end, with the border colour in
    // the middle.
    EXPECT_TRUE(DibCanvas::Near(m_look7.m_clrTaskGroupTop, canvas.Pixel(99, 5), 3));
    EXPECT_EQ(kBack, canvas.Pixel(50, 4));
    EXPECT_EQ(kBack, canvas.Pixel(50, 6));
}

TEST_F(Look2007Grid, WithoutAStyleGridOutlookAndTasksAreThe2003Looks)
{
    CZaraVisualManager2003 base(TRUE);
    UnloadStyle(base);
    // An unstyled header control would get the 2003 drawing even with a style loaded. Setting this
    // to TRUE leaves the absent style as the only reason for it.
    s_bHeaderStyled = TRUE;
    s_task.bIsSeparator = TRUE;
    s_task.rect = CRect(0, 0, 60, 10);

    const CRect rect(2, 2, 58, 28);
    // Each part takes the look as a 2003 reference, so one lambda can draw with either look.
    const Parts parts = {
        {"header", [&](CZaraVisualManager2003& vm, CDC* p) { CRect r = rect; vm.OnDrawHeaderCtrlBorder(Header(), p, r, TRUE, FALSE); }},
        {"grid header", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnDrawGridHeaderItemBorder(Grid(), p, rect, FALSE); }},
        {"row header", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnDrawGridRowHeaderItemBorder(Grid(), p, rect, TRUE); }},
        {"corner", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnFillGridSelectAllAreaBackground(Grid(), p, rect); }},
        {"corner border", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnDrawGridSelectAllAreaBorder(Grid(), p, rect, FALSE); }},
        {"sort arrow", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnDrawGridSortArrow(Grid(), p, rect, FALSE); }},
        {"group box", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnDrawGridGroupByBoxItemBorder(Grid(), p, rect); }},
        {"colour box", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnDrawGridItemColorBox(Grid(), p, rect); }},
        {"page button", [&](CZaraVisualManager2003& vm, CDC* p) {
             // The text colour is discarded, as this part compares only pixels.
             COLORREF clr = 0;
             vm.OnFillOutlookPageButton(p, rect, TRUE, FALSE, clr);
         }},
        {"splitter", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnDrawOutlookBarSplitter(p, rect); }},
        {"task", [&](CZaraVisualManager2003& vm, CDC* p) {
             vm.OnDrawTask(p, reinterpret_cast<CZaraTask*>(&s_task), nullptr, FALSE, FALSE);
         }},
    };
    ExpectSamePixels(parts, base);
    // With a style loaded the same call gives the normal header text colour; without one there is
    // none to offer.
    EXPECT_EQ((COLORREF)-1, m_look7.GetHeaderCtrlTextColor(nullptr, FALSE, FALSE));
    EXPECT_EQ(base.GetGridVertLineColor(Grid()), m_look7.GetGridVertLineColor(Grid()));
    // Two separate objects, so that neither call sees what the other wrote.
    ZaraGridColorData theme, themeBase;
    EXPECT_EQ(base.OnSetGridColorTheme(Grid(), themeBase), m_look7.OnSetGridColorTheme(Grid(), theme));
}

// A cell's colour box: a green gradient, dark at the left and pale at the
// right, framed in the dark green.
TEST_F(Look2007Grid, ColourBoxIsAGreenGradientFramedInItsDarkEnd)
{
    const COLORREF clrDark = RGB(99, 195, 132), clrPale = RGB(223, 243, 229);
    DibCanvas canvas(60, 20, kBack);
    m_look7.OnDrawGridItemColorBox(Grid(), &canvas.DC(), CRect(5, 2, 55, 18));
    // The rectangle excludes its right and bottom edges, so the frame runs along columns 5 and 54
    // and rows 2 and 17.
    EXPECT_EQ(clrDark, canvas.Pixel(5, 10));
    EXPECT_EQ(clrDark, canvas.Pixel(54, 10));
    EXPECT_EQ(clrDark, canvas.Pixel(30, 2));
    EXPECT_EQ(clrDark, canvas.Pixel(30, 17));
    // Columns 6 and 53 are the first and last inside the frame. Red climbs from 99 to 223 over
    // about 50 columns, some 2.5 a column, so a tolerance of 6 covers being a step or two from the
    // end colours.
    EXPECT_TRUE(look2007_test::Near(clrDark, canvas.Pixel(6, 10), 6));
    EXPECT_TRUE(look2007_test::Near(clrPale, canvas.Pixel(53, 10), 6));
    // Column 4 and row 1 lie just outside the box, which must not spill over its rectangle.
    EXPECT_EQ(kBack, canvas.Pixel(4, 10));
    EXPECT_EQ(kBack, canvas.Pixel(30, 1));
}
