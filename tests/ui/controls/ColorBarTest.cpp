// The colour bar and its cells: the colour-name table and the cells'
// tooltips, the default colours, the grid of columns and rows, the layout
// of the text rows and the cell that repeats the current colour, and the
// drawing of a cell into a DIB section.

#include <gtest/gtest.h>

#include "CZaraColor.h"
#include "CZaraColorBar.h"
#include "CZaraGlobalData.h"
#include "CZaraToolBarColorButton.h"
#include "ControlsTestHost.h"
#include "FakeColorGridLink.h"
#include "DibCanvas.h"
#include "HeapBlockCount.h"
#include "ScopedRestore.h"
#include "ZaraToolbarFrameTable.h"

#include <oleauto.h>
#include <stdlib.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

// Opens the bar's protected fields to the tests. The setters only store values: no cell is made or
// moved until a test calls Rebuild, RecalcButtonLocations or another method that reads the fields.
class TestColorBar : public CZaraColorBar {
public:
    using CZaraColorBar::CZaraColorBar;
    void SetFloating(BOOL bFloating) { m_bFloating = bFloating; }
    // The two docked counts land in fields named for the docking side: the rows go to the
    // horizontal count and the columns to the vertical one.
    void SetGrid(int nColumns, int nRowsDocked, int nColumnsDocked)
    {
        m_nNumColumns = nColumns;
        m_nNumRowsHorz = nRowsDocked;
        m_nNumColumnsVert = nColumnsDocked;
    }
    void SetColors(int nCount)
    {
        m_colors.SetSize(nCount);
        // RGB keeps the low byte of each argument, so the reds repeat after 256 colours: index
        // 4094 gives 4094 - 15 * 256 = 254. The test of the full bar relies on this.
        for (int i = 0; i < nCount; i++)
            m_colors[i] = RGB(i, 0, 0);
    }
    void SetHighlighted(int nIndex) { m_iHighlighted = nIndex; }
    void SetCommand(UINT nCommand) { m_nCommandID = nCommand; }
    // Gives null for an index whose button is not a colour cell, such as a separator, so callers
    // that walk the whole bar have to check the result.
    CZaraToolBarColorButton* Cell(int nIndex) { return DYNAMIC_DOWNCAST(CZaraToolBarColorButton, GetButton(nIndex)); }
};

CString TipText(CZaraToolBarColorButton& button)
{
    TOOLINFO ti = {};
    if (!button.OnToolHitTest(nullptr, &ti))
        return L"<none>";
    // The text comes back in a block that the caller owns and releases with free, so it is copied
    // into the string first.
    CString str = ti.lpszText;
    free(ti.lpszText);
    return str;
}

// The palette shared by the fixtures, filled on the first call. Colour i stands in cell i + 1 when
// the bar has an automatic row and in cell i when it has none: red is index 1 and so cell 2. The
// array is handed out by reference, so a change made by one test would reach the later ones.
CArray<COLORREF, COLORREF>& SixColors()
{
    static CArray<COLORREF, COLORREF> colors;
    if (colors.IsEmpty()) {
        const COLORREF list[] = {RGB(0, 0, 0),     RGB(255, 0, 0),   RGB(0, 255, 0),
                                 RGB(0, 0, 255),   RGB(255, 255, 0), RGB(255, 255, 255)};
        for (COLORREF c : list)
            colors.Add(c);
    }
    return colors;
}

}  // namespace

TEST(ColorCell, TheTooltipNamesTheColourOrGivesItsHexForm)
{
    // The name table is static, so a name set here stays for every cell and for the tests that
    // follow in the same process.
    CZaraColorBar::SetColorName(RGB(0, 128, 0), L"Green");
    CZaraToolBarColorButton named(RGB(0, 128, 0));
    EXPECT_STREQ(L"Green", TipText(named));
    CZaraToolBarColorButton unnamed(RGB(254, 0, 0));
    // Each component is written as two upper-case hex digits in the order red, green, blue: 254
    // becomes FE and 0 becomes 00.
    EXPECT_STREQ(L"Hex={FE,00,00}", TipText(unnamed));
    // A cell with its own text shows that text. Its colour is the "no colour" value (COLORREF)-1,
    // which has no hex form worth showing.
    CZaraToolBarColorButton other((COLORREF)-1, FALSE, TRUE, L"More Colors...");
    EXPECT_STREQ(L"More Colors...", TipText(other));
    CZaraToolBarColorButton caption(L"Document's Colors", TRUE);
    EXPECT_TRUE(caption.m_bIsLabel);
    EXPECT_EQ((COLORREF)-1, caption.m_Color);
    // A disabled cell gives no tooltip; a replaced name is the new one.
    unnamed.m_nStyle |= TBBS_DISABLED;
    EXPECT_STREQ(L"<none>", TipText(unnamed));
    CZaraColorBar::SetColorName(RGB(0, 128, 0), L"Dark green");
    // The cell was built before the name was replaced, so the new text shows that the name is
    // looked up when the tooltip is asked for and not kept in the cell.
    EXPECT_STREQ(L"Dark green", TipText(named));
    EXPECT_TRUE(named.IsLocked());
}

TEST(ColorCell, ACellDrawsItsColourFramedAndASelectedOneLeavesItsStyleAsItWas)
{
    DibCanvas canvas(40, 40, RGB(255, 255, 255));
    CZaraToolBarColorButton cell(RGB(10, 200, 30), FALSE, FALSE, nullptr, TRUE);
    // The style is noted before drawing because the cell is a selected one: whatever the drawing
    // does to the style for the selected look has to be undone when OnDraw returns.
    const UINT nStyle = cell.m_nStyle;
    cell.OnDraw(&canvas.DC(), CRect(0, 0, 20, 20), nullptr);
    EXPECT_EQ(nStyle, cell.m_nStyle);
    EXPECT_EQ(RGB(10, 200, 30), canvas.Pixel(10, 10));
    // The shadow line of the frame lies two border widths inside the cell. With a border of 1
    // pixel, b is 2 and the pixel read is (2, 10), halfway down the left edge.
    const int b = 2 * ::GetSystemMetrics(SM_CXBORDER);
    EXPECT_EQ(g_globalData.m_clrBarShadow, canvas.Pixel(b, 10));

    // Disabled: no colour, an etched frame.
    canvas.Fill(RGB(255, 255, 255));
    // The same colour and rectangle as above, so the disabled style accounts for the missing
    // colour in the middle. The canvas was filled again to remove the first cell.
    CZaraToolBarColorButton disabled(RGB(10, 200, 30));
    disabled.m_nStyle |= TBBS_DISABLED;
    disabled.OnDraw(&canvas.DC(), CRect(0, 0, 20, 20), nullptr);
    EXPECT_NE(RGB(10, 200, 30), canvas.Pixel(10, 10));
}

TEST(ColorBarGrid, ColoursFromTheDefaultPaletteAndTheColumnsAndRowsRule)
{
    CArray<COLORREF, COLORREF> colors;
    // Without a palette the built-in set of 20 colours is used. The count is asserted because the
    // lines below read the first and the last entry by index.
    ASSERT_EQ(20, CZaraColorBar::InitColors(nullptr, colors));
    EXPECT_EQ(RGB(0, 0, 0), colors[0]);
    EXPECT_EQ(RGB(255, 255, 255), colors[19]);

    struct Case {
        const char* name;
        int nColors, nColumns, nRowsDocked, nColumnsDocked;
        BOOL bTearOff, bFloating, bByRows;
        CSize sizeGrid;
    };
    // With no counts given the columns are the whole part of the square root plus one, and the
    // rows are rounded up: 20 gives 4 + 1 = 5 columns and 4 rows, 16 gives 5 and 4, 40 gives 6 + 1
    // = 7 and 6. A docked torn-off bar starts from its docked count instead: 2 rows make 20 / 2 =
    // 10 columns, and 3 vertical columns make 7 rows. Floating or in a popup, the plain column
    // count of 4 applies.
    const Case cases[] = {
        {"20 colours", 20, 0, 0, 0, FALSE, FALSE, TRUE, CSize(5, 4)},
        {"16 colours: the square root plus one", 16, 0, 0, 0, FALSE, FALSE, TRUE, CSize(5, 4)},
        {"40 colours", 40, 0, 0, 0, FALSE, FALSE, TRUE, CSize(7, 6)},
        {"given columns", 20, 8, 0, 0, FALSE, FALSE, TRUE, CSize(8, 3)},
        {"torn off, docked in 2 rows", 20, 4, 2, 0, TRUE, FALSE, TRUE, CSize(10, 2)},
        {"torn off, floating", 20, 4, 2, 0, TRUE, TRUE, TRUE, CSize(4, 5)},
        {"torn off, docked, vertical", 20, 4, 2, 3, TRUE, FALSE, FALSE, CSize(3, 7)},
        {"popup: docked counts ignored", 20, 4, 2, 3, FALSE, FALSE, TRUE, CSize(4, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bar for each case, so that no count is carried over. It needs no window, because
        // the rule works from the fields alone.
        TestColorBar bar;
        bar.SetColors(c.nColors);
        bar.SetGrid(c.nColumns, c.nRowsDocked, c.nColumnsDocked);
        bar.m_bIsTearOff = c.bTearOff;
        bar.SetFloating(c.bFloating);
        EXPECT_EQ(c.sizeGrid, bar.GetColumnsAndRows(c.bByRows));
    }
}

// Holds one bar that is a child of the host window. A test either calls CreateBar or puts a bar of
// its own into pBar; in both cases TearDown destroys and deletes it.
class ColorBarFixture : public ControlsHostFixture {
protected:
    void CreateBar(COLORREF colorSelected)
    {
        CList<COLORREF, COLORREF> docColors;
        // Three columns for six colours make two grid rows. There is no document caption and no
        // document colour, and the command is 0. pBar is set before the window is created, so
        // TearDown frees the object even when Create fails.
        pBar = new TestColorBar(SixColors(), colorSelected, L"Automatic", L"More Colors...", nullptr, docColors, 3,
                                0, 0, RGB(0, 0, 0), 0);
        ASSERT_TRUE(pBar->Create(&host, WS_CHILD | WS_VISIBLE, 100));
        // The order matters: the size comes from the cells, the window takes that size, and the
        // cells are then placed for the width the window has.
        const CSize size = pBar->CalcSize(FALSE);
        pBar->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        pBar->RecalcButtonLocations();
    }
    // The window goes before its object, and both go before the base class takes down the host
    // that is the bar's parent.
    void TearDown() override
    {
        if (pBar != nullptr) {
            pBar->DestroyWindow();
            delete pBar;
        }
        ControlsHostFixture::TearDown();
    }
    TestColorBar* pBar = nullptr;
};

TEST_F(ColorBarFixture, CellsMirrorTheFieldsAndTheLastCellShowsAColourNoOtherCellShows)
{
    CreateBar((COLORREF)-1);
    // Automatic row, six cells, separator, other row, last cell.
    ASSERT_EQ(10, pBar->GetCount());
    CZaraToolBarColorButton* pAuto = pBar->Cell(0);
    ASSERT_NE(nullptr, pAuto);
    EXPECT_TRUE(pAuto->m_bIsAutomatic);
    EXPECT_TRUE(pAuto->m_bHighlight);
    CZaraToolBarColorButton* pOther = pBar->Cell(8);
    CZaraToolBarColorButton* pLast = pBar->Cell(9);
    ASSERT_NE(nullptr, pOther);
    ASSERT_NE(nullptr, pLast);
    EXPECT_TRUE(pOther->m_bIsOther);
    EXPECT_TRUE(pLast->m_bIsOtherColor);

    // Automatic chosen: the last cell is hidden, the other row spans the bar.
    const CSize cell = pBar->GetCellSize();
    // A hidden cell stays in the bar with an empty rectangle, so the indices of the other cells do
    // not shift when it appears.
    EXPECT_TRUE(pLast->m_rect.IsRectEmpty());
    const int nFullWidth = pOther->m_rect.Width();
    EXPECT_EQ(3 * cell.cx - 4, nFullWidth);  // less half the margin on each side
    // Cells in rows of three under the automatic row.
    EXPECT_EQ(pBar->Cell(1)->m_rect.top, pBar->Cell(3)->m_rect.top);
    // With three columns, cells 1 to 3 form the first row and cell 4 opens the second, exactly one
    // cell height lower. Cell 0 is the automatic row.
    EXPECT_EQ(pBar->Cell(1)->m_rect.top + cell.cy, pBar->Cell(4)->m_rect.top);

    // A colour no cell has: the last cell shows it beside a shorter row.
    pBar->SetColor(RGB(1, 2, 3));
    EXPECT_FALSE(pAuto->m_bHighlight);
    EXPECT_FALSE(pLast->m_rect.IsRectEmpty());
    EXPECT_EQ(RGB(1, 2, 3), pLast->m_Color);
    EXPECT_TRUE(pLast->m_bHighlight);
    // The other row gives up exactly one cell width, the room the last cell needs beside it. The
    // next check makes sure that the two do not overlap.
    EXPECT_EQ(nFullWidth - cell.cx, pOther->m_rect.Width());
    EXPECT_GE(pLast->m_rect.left, pOther->m_rect.right);

    // A colour of the grid: that cell is chosen and the last cell hides.
    pBar->SetColor(RGB(255, 0, 0));
    // Red is index 1 of the six colours; the automatic row in front moves it to cell 2.
    EXPECT_TRUE(pBar->Cell(2)->m_bHighlight);
    EXPECT_EQ(2, pBar->GetHighlightedIndex());
    EXPECT_TRUE(pLast->m_rect.IsRectEmpty());
    EXPECT_EQ(RGB(255, 0, 0), pBar->GetColor());
}

// A palette longer than a bar may hold (4096 buttons): the cells past them
// are refused, and the bar does not keep a refused cell either. Making the
// cells again leaves nothing behind.
TEST_F(ColorBarFixture, CellsPastAFullBarAreRefusedAndLeaveNothingBehind)
{
    const int kMax = CZaraToolBar::kMaxButtons;
    CreateBar((COLORREF)-1);
    // 4106 colours, ten more than the bar has room for even without its text rows. The array alone
    // changes here; the cells follow with Rebuild.
    pBar->SetColors(CZaraToolBar::kMaxButtons + 10);
    pBar->Rebuild();
    // The automatic row and the first 4095 colours.
    ASSERT_EQ(kMax, pBar->GetCount());
    // The automatic row takes cell 0, so the last cell, 4095, holds colour 4094, whose red part
    // wraps to 254. Eleven colours are left over, as are the separator and the rows after it.
    EXPECT_EQ(RGB(254, 0, 0), pBar->Cell(kMax - 1)->m_Color) << "colour 4094";
    // The count is taken after a first overfull Rebuild, so the growth of the bar's own arrays is
    // already in it and only blocks that pile up from one pass to the next can raise it.
    const long nBlocksBefore = test_heap::LiveBlocks();
    // Several passes, so that even a single block left behind per pass would show in the count.
    for (int i = 0; i < 3; ++i)
        pBar->Rebuild();
    EXPECT_EQ(nBlocksBefore, test_heap::LiveBlocks()) << "no refused cell is kept";
    EXPECT_EQ(kMax, pBar->GetCount());
}

// While its popup refreshes the shadow the bar keeps its cells where they
// are, whatever size its window has for the moment.
TEST_F(ColorBarFixture, ASuspendedLayoutKeepsTheCellsWhereTheyAre)
{
    CreateBar(RGB(255, 0, 0));
    // Copies the rectangles of all the buttons, separators included, so two layouts can be
    // compared as a whole.
    auto cellRects = [this] {
        std::vector<CRect> rects;
        for (int i = 0; i < pBar->GetCount(); ++i)
            rects.push_back(pBar->GetButton(i)->m_rect);
        return rects;
    };
    const std::vector<CRect> before = cellRects();
    CRect rectWindow;
    pBar->GetWindowRect(rectWindow);
    pBar->SetLayoutSuspended(TRUE);
    // 60 pixels wider at the same height. The new size may lead to a layout by itself, and the
    // direct call below asks for one; while suspended, neither may move a cell.
    pBar->SetWindowPos(nullptr, 0, 0, rectWindow.Width() + 60, rectWindow.Height(),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pBar->RecalcButtonLocations();
    EXPECT_EQ(before, cellRects());

    pBar->SetLayoutSuspended(FALSE);
    // With the suspension lifted, the same call on the same window does move the cells. This shows
    // that the earlier result came from the suspension and not from a width that made no
    // difference.
    pBar->RecalcButtonLocations();
    EXPECT_NE(before, cellRects()) << "laid out for the wider window";
}

TEST_F(ColorBarFixture, TheSizeCountsTheTextRowsAndTheMargins)
{
    CreateBar(RGB(255, 0, 0));
    const CSize cell = pBar->GetCellSize();
    // A text row is one and a half cells high, with the fraction dropped: a cell 15 high gives 45
    // / 2 = 22.
    const int nRowHeight = cell.cy * 3 / 2;
    // The 8 is a margin of 4 on each side. For cells 18 high the rows are 27, and the height is 27
    // + 27 + 36 + 8 = 98.
    EXPECT_EQ(CSize(3 * cell.cx + 8, nRowHeight + nRowHeight + 2 * cell.cy + 8), pBar->CalcSize(FALSE));
    // A null label takes the automatic row away, and the bar's cells are made anew: 10 become 9.
    // In the example above the height falls to 4 + 27 + 36 + 8 = 75.
    pBar->EnableAutomaticButton(nullptr, (COLORREF)-1, FALSE);
    // Without the automatic row the other row keeps a margin above it.
    EXPECT_EQ(CSize(3 * cell.cx + 8, 4 + nRowHeight + 2 * cell.cy + 8), pBar->CalcSize(FALSE));
    EXPECT_EQ(9, pBar->GetCount());
}

// A docked torn-off bar leaves its document colours out, caption and all:
// the other-colour row sits where it would without them.
TEST_F(ColorBarFixture, ADockedTornOffBarLeavesOutTheDocumentCaptionToo)
{
    CList<COLORREF, COLORREF> docColors;
    docColors.AddTail(RGB(1, 1, 1));
    docColors.AddTail(RGB(2, 2, 2));
    CList<COLORREF, COLORREF> noDocColors;
    // Builds a bar, makes a torn-off copy of it, lays the copy out and returns the rectangle of
    // the other-colour row. nOther is the index where the caller expects that row, which depends
    // on the document colours.
    const auto otherRow = [this](const CList<COLORREF, COLORREF>& docs, int nOther) {
        TestColorBar source(SixColors(), RGB(255, 0, 0), nullptr, L"More Colors...", L"Document", docs, 3, 0, 0,
                            RGB(0, 0, 0), 0);
        // The torn-off bar comes from the constructor that takes another bar; the source itself
        // has no window and only supplies the colours, labels and counts.
        TestColorBar bar(source, 0);
        // EXPECT is used in here because the ASSERT macros return without a value, which a lambda
        // that returns a rectangle cannot do.
        EXPECT_TRUE(bar.Create(&host, WS_CHILD | WS_VISIBLE, 101));
        const CSize size = bar.CalcSize(FALSE);
        bar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        bar.RecalcButtonLocations();
        // If the expected cell is not there, the empty rectangle goes back to the caller.
        CRect rectOther(0, 0, 0, 0);
        if (CZaraToolBarColorButton* pOther = bar.Cell(nOther)) {
            EXPECT_TRUE(pOther->m_bIsOther);
            rectOther = pOther->m_rect;
        }
        if (!docs.IsEmpty()) {
            // The six colours are cells 0 to 5 and the separator is 6, so the caption is 7. It is
            // still a cell of the bar but has no area.
            CZaraToolBarColorButton* pCaption = bar.Cell(7);
            EXPECT_TRUE(pCaption != nullptr && pCaption->m_bIsLabel);
            if (pCaption != nullptr)
                EXPECT_TRUE(pCaption->m_rect.IsRectEmpty());
        }
        // The bar is a local object, so its window has to go before it does.
        bar.DestroyWindow();
        return rectOther;
    };
    // Six cells, separator, caption, two colours, separator, other row.
    const CRect rectWithDocs = otherRow(docColors, 11);
    // Six cells, separator, other row.
    const CRect rectWithout = otherRow(noDocColors, 7);
    // Two empty rectangles would be equal, so the comparison below means something only when the
    // row was really found and placed.
    EXPECT_FALSE(rectWithout.IsRectEmpty());
    EXPECT_EQ(rectWithout, rectWithDocs);
}

namespace {

// A parent that records the close requests of a grid popup.
class PopupParentWnd : public CWnd {
public:
    int nCloses = 0;
    std::vector<UINT> prompts;
    // The whole wParam is kept. For a plain command the notification code in the high word is 0,
    // so the value equals the command id.
    std::vector<WPARAM> commands;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CLOSE) {
            ++nCloses;
            // The close request is counted and goes no further, so the parent and the bar in it
            // stay alive and one test can count several requests.
            return 0;
        }
        if (message == WM_SETMESSAGESTRING)
            prompts.push_back((UINT)wParam);
        if (message == WM_COMMAND)
            commands.push_back(wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

COLORREF g_colorFromDialog = (COLORREF)-1;
int g_nDialogs = 0;
COLORREF g_colorDialogInitial = 0;

// A window to destroy while the dialog is up, or null for none. The fixture does not reset it, so
// a test sets it through ScopedValue.
HWND g_hwndCloseInDialog = nullptr;

// Takes the place of the modal colour dialog. It notes the call and the colour it was opened with,
// then answers at once from the globals above.
BOOL FakeColorDialog(COLORREF colorInitial, COLORREF& colorRes, BOOL)
{
    ++g_nDialogs;
    // The window goes before the function returns, so the bar finds it gone when it carries on
    // after the dialog.
    if (g_hwndCloseInDialog != nullptr)
        ::DestroyWindow(g_hwndCloseInDialog);
    g_colorDialogInitial = colorInitial;
    // On a cancel colorRes is left as it came in, so the caller has to go by the return value.
    if (g_colorFromDialog == (COLORREF)-1)
        return FALSE;
    colorRes = g_colorFromDialog;
    return TRUE;
}

// Puts the bar into a parent that records messages and replaces the colour dialog, so that clicks
// and keys can be followed to the owner without any real dialog.
class ColorBarInputFixture : public ControlsHostFixture {
protected:
    void SetUp() override
    {
        ControlsHostFixture::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"popup parent", WS_CHILD | WS_VISIBLE, 0, 0, 300,
                                    250, host.GetSafeHwnd(), (HMENU)1));
        // The hook is a static member and so serves every bar. The counter and the answer are set
        // again for each test, and the default answer is a cancel.
        CZaraColorBar::s_pfnColorDialog = FakeColorDialog;
        g_nDialogs = 0;
        g_colorFromDialog = (COLORREF)-1;
    }
    void TearDown() override
    {
        if (pBar != nullptr) {
            // A test may have destroyed the bar's window already, so the handle is checked; the
            // object still has to be deleted. The parent goes after its child and before the host.
            if (pBar->GetSafeHwnd() != nullptr)
                pBar->DestroyWindow();
            delete pBar;
        }
        parent.DestroyWindow();
        ControlsHostFixture::TearDown();
    }
    // The cells are: automatic 0, the six colours 1 to 6, separator 7, caption 8, one document
    // colour 9, separator 10, other row 11 and the last cell 12. A choice sends command 321.
    void CreateBar(COLORREF colorSelected, FakeGridLink* pLink = nullptr)
    {
        CList<COLORREF, COLORREF> docColors;
        docColors.AddTail(RGB(9, 9, 9));
        pBar = new TestColorBar(SixColors(), colorSelected, L"Automatic", L"More Colors...", L"Document",
                                docColors, 3, 0, 0, RGB(0, 0, 0), 321);
        // With a null link the bar acts on its own; with a link it works for a grid. The link is
        // set before the window exists.
        pBar->SetGridLink(pLink);
        ASSERT_TRUE(pBar->Create(&parent, WS_CHILD | WS_VISIBLE, 100));
        const CSize size = pBar->CalcSize(FALSE);
        pBar->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        pBar->RecalcButtonLocations();
    }
    void Click(int nIndex)
    {
        const CPoint pt = pBar->Cell(nIndex)->m_rect.CenterPoint();
        // The button release alone makes the choice, so no press is sent. The point is the middle
        // of the cell, which must be a shown one.
        pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    // Finds the first cell that meets a condition, or gives -1. It takes a plain function pointer,
    // so the lambdas passed in must not capture anything. Separators are skipped because Cell
    // gives null for them.
    int IndexOf(BOOL (*pred)(CZaraToolBarColorButton*))
    {
        for (int i = 0; i < pBar->GetCount(); i++)
            if (pBar->Cell(i) != nullptr && pred(pBar->Cell(i)))
                return i;
        return -1;
    }

    PopupParentWnd parent;
    TestColorBar* pBar = nullptr;
};

}  // namespace

TEST_F(ColorBarInputFixture, AStandaloneBarTakesTheClickedColourAndTellsItsOwner)
{
    CreateBar((COLORREF)-1);
    Click(2);  // red
    EXPECT_EQ(RGB(255, 0, 0), pBar->GetColor());
    ASSERT_EQ(1u, parent.commands.size());
    // 321 is the command given in CreateBar. One click makes exactly one command.
    EXPECT_EQ(321u, parent.commands[0]);

    // The document caption does nothing.
    const int nCaption = IndexOf([](CZaraToolBarColorButton* p) -> BOOL { return p->m_bIsLabel; });
    ASSERT_GE(nCaption, 0);
    Click(nCaption);
    // The count is still 1, so the caption's click told the owner nothing.
    EXPECT_EQ(1u, parent.commands.size());

    // The automatic row chooses "automatic".
    Click(0);
    EXPECT_EQ((COLORREF)-1, pBar->GetColor());
    EXPECT_EQ(2u, parent.commands.size());
}

// A focused bar keeps the focus after a click and drops its highlight when
// the pointer leaves the cells: it remembers no window to hand the focus to.
TEST_F(ColorBarInputFixture, AFocusedBarKeepsTheFocusAndDropsItsHighlightOffTheCells)
{
    CreateBar((COLORREF)-1);
    CWnd other;
    ASSERT_TRUE(other.Create(L"Button", L"other", WS_CHILD | WS_VISIBLE, CRect(0, 200, 80, 224), &parent, 7));
    // The other window has the focus first, so the bar takes it from a window that it could
    // remember. If it did, the click below would hand the focus back there.
    other.SetFocus();
    pBar->SetFocus();
    ASSERT_EQ(pBar->GetSafeHwnd(), ::GetFocus());
    Click(2);
    EXPECT_EQ(RGB(255, 0, 0), pBar->GetColor());
    EXPECT_EQ(pBar->GetSafeHwnd(), ::GetFocus());

    const CPoint pt = pBar->Cell(3)->m_rect.CenterPoint();
    pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(3, pBar->GetHighlightedIndex());
    // The point lies above and to the left of the client area. The negative values survive the
    // packing into 16 bits because mouse positions are read back as signed numbers.
    pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(-5, -5));
    EXPECT_EQ(-1, pBar->GetHighlightedIndex());
    // The button object is local, so its window is destroyed here and not left for the parent to
    // take down after the object is gone.
    other.DestroyWindow();
}

TEST_F(ColorBarInputFixture, TheOtherColourRowAsksTheDialogAndACancelChangesNothing)
{
    CreateBar(RGB(0, 255, 0));
    const int nOther = IndexOf([](CZaraToolBarColorButton* p) -> BOOL { return p->m_bIsOther; });
    ASSERT_GE(nOther, 0);
    Click(nOther);
    EXPECT_EQ(1, g_nDialogs);
    // The dialog opens with the bar's current colour, not with black or the automatic colour.
    EXPECT_EQ(RGB(0, 255, 0), g_colorDialogInitial);
    EXPECT_EQ(RGB(0, 255, 0), pBar->GetColor());
    EXPECT_TRUE(parent.commands.empty());

    g_colorFromDialog = RGB(1, 2, 3);
    Click(nOther);
    // The colour is in neither the grid nor the document list, so the last cell, hidden until now,
    // shows it. The cancelled first click sent no command, which leaves one in all.
    EXPECT_EQ(RGB(1, 2, 3), pBar->GetColor());
    const int nLast = IndexOf([](CZaraToolBarColorButton* p) -> BOOL { return p->m_bIsOtherColor; });
    EXPECT_EQ(RGB(1, 2, 3), pBar->Cell(nLast)->m_Color);
    EXPECT_FALSE(pBar->Cell(nLast)->m_rect.IsRectEmpty());
    EXPECT_EQ(1u, parent.commands.size());
}

// While an in-place frame stands in for the top-level frame, the focus goes
// back to it after a choice, and after a cancelled colour dialog.
TEST_F(ColorBarInputFixture, TheFocusGoesToTheActiveInPlaceFrame)
{
    CFrameWnd* pInPlace = new CFrameWnd;  // deletes itself with its window
    ASSERT_TRUE(pInPlace->Create(nullptr, L"in place", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(500, 20, 700, 200)));
    // Locals are destroyed in reverse order: the override below is put back first and the frame is
    // closed after that, so the global does not point to a frame that is gone.
    ScopedRestore closeFrame([pInPlace] { pInPlace->DestroyWindow(); });
    ScopedValue<CFrameWnd*> inPlace(g_pTopLevelFrameOverride, pInPlace);
    CreateBar(RGB(0, 255, 0));
    const int nOther = IndexOf([](CZaraToolBarColorButton* p) -> BOOL { return p->m_bIsOther; });
    ASSERT_GE(nOther, 0);
    const struct {
        const char* pszWhat;
        int nCell;
    } cases[] = {{"a colour cell", 2}, {"the other-colour row, cancelled", nOther}};
    for (const auto& c : cases) {
        // The first case moves the focus to the frame, so the bar takes it again before each
        // click.
        pBar->SetFocus();
        ASSERT_EQ(pBar->GetSafeHwnd(), ::GetFocus()) << c.pszWhat;
        Click(c.nCell);
        EXPECT_EQ(pInPlace->GetSafeHwnd(), ::GetFocus()) << c.pszWhat;
    }
}

// A frame that goes while the colour dialog runs is not asked to take the
// focus: the focus stays where it was.
TEST_F(ColorBarInputFixture, AFrameClosedDuringTheColourDialogTakesNoFocus)
{
    class KeptFrame : public CFrameWnd {
        // The base class deletes the frame when its window goes, which must not happen to an
        // object on the stack.
        void PostNcDestroy() override {}  // the test owns the object
    } frame;
    ASSERT_TRUE(frame.Create(nullptr, L"in place", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(500, 20, 700, 200)));
    ScopedValue<CFrameWnd*> inPlace(g_pTopLevelFrameOverride, &frame);
    CreateBar(RGB(0, 255, 0));
    const int nOther = IndexOf([](CZaraToolBarColorButton* p) -> BOOL { return p->m_bIsOther; });
    ASSERT_GE(nOther, 0);
    pBar->SetFocus();
    ASSERT_EQ(pBar->GetSafeHwnd(), ::GetFocus());
    // The fake dialog destroys the frame in the middle of the click: after the bar has started its
    // choice and before it decides where the focus goes.
    ScopedValue<HWND> closeInDialog(g_hwndCloseInDialog, frame.GetSafeHwnd());
    Click(nOther);
    EXPECT_EQ(1, g_nDialogs);
    EXPECT_FALSE(::IsWindow(frame.m_hWnd));
    EXPECT_EQ(pBar->GetSafeHwnd(), ::GetFocus());
}

TEST_F(ColorBarInputFixture, AGridPopupGivesTheColourToTheGridAndClosesOnEscapeOrAClickOutside)
{
    FakeGridLink link;
    link.hwndGrid = host.GetSafeHwnd();
    CreateBar(RGB(0, 0, 255), &link);
    // Cell 3 is colour 2, green. For a grid the colour goes to the link and the popup's parent is
    // asked to close.
    Click(3);
    ASSERT_EQ(1u, link.updates.size());
    EXPECT_EQ(SixColors()[2], link.updates[0]);
    EXPECT_EQ(1, parent.nCloses);

    MSG msg = {pBar->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    EXPECT_TRUE(pBar->PreTranslateMessage(&msg));
    EXPECT_EQ(2, parent.nCloses);
    // x = 2000 lies well outside the bar, so the press counts as a click elsewhere: it is taken
    // and closes the popup without a colour.
    MSG click = {pBar->GetSafeHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(2000, 5), 0, {0, 0}};
    EXPECT_TRUE(pBar->PreTranslateMessage(&click));
    EXPECT_EQ(3, parent.nCloses);
    // A press inside is not a reason to close, and as the choice waits for the release, the grid
    // gets no second colour either.
    MSG inside = {pBar->GetSafeHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5), 0, {0, 0}};
    pBar->PreTranslateMessage(&inside);
    EXPECT_EQ(3, parent.nCloses);
    EXPECT_EQ(1u, link.updates.size());

    pBar->DestroyWindow();
    // The link is told once, when the window goes, and not at each of the three close requests
    // before.
    EXPECT_EQ(1, link.nClosed);
}

TEST_F(ColorBarInputFixture, EnterChoosesTheHighlightedCellAfterTheIdlePrompt)
{
    CreateBar((COLORREF)-1);
    // Only the highlight is set, as if the arrow keys had moved there. Return then takes cell 4,
    // which is colour 3, blue.
    pBar->SetHighlighted(4);
    EXPECT_TRUE(pBar->OnKey(VK_RETURN));
    ASSERT_FALSE(parent.prompts.empty());
    // 0xE001 is the framework's idle message. It has to be the first prompt sent.
    EXPECT_EQ(0xE001u, parent.prompts.front());
    EXPECT_EQ(SixColors()[3], pBar->GetColor());
}

TEST_F(ColorBarInputFixture, AccessibleNamesOfTheBarAndItsCells)
{
    CreateBar((COLORREF)-1);
    CZaraColor::GetNamedColorList();
    // Asks for the name of one child and returns it as a string, with the result code on request.
    // A null answer becomes "<null>", so it can be told from the empty name that an unnamed colour
    // gives.
    auto name = [&](long lChild, HRESULT* phr = nullptr) {
        VARIANT v;
        v.vt = VT_I4;
        v.lVal = lChild;
        BSTR bstr = nullptr;
        const HRESULT hr = pBar->get_accName(v, &bstr);
        if (phr != nullptr)
            *phr = hr;
        CString str = bstr != nullptr ? CString(bstr) : CString(L"<null>");
        ::SysFreeString(bstr);
        return str;
    };
    EXPECT_STREQ(L"ColorPicker", name(CHILDID_SELF));
    EXPECT_STREQ(L"Automatic", name(1));
    // Child ids start at 1, since 0 is the bar itself: 1 is the automatic row, 2 black, 3 red, 4
    // lime and 5 blue.
    EXPECT_STREQ(L"Red", name(3));
    EXPECT_STREQ(L"Lime", name(4));
    CZaraColorBar::SetColorName(RGB(0, 0, 255), L"Pure blue");
    EXPECT_STREQ(L"Pure blue", name(5));
    HRESULT hr = S_OK;
    name(-2, &hr);
    EXPECT_EQ(S_FALSE, hr);
    // Child ids count the shown cells: the separators and the hidden last
    // cell have none.
    EXPECT_STREQ(L"Document", name(8, &hr));
    EXPECT_EQ(S_OK, hr);
    // RGB(9, 9, 9) has no name. Here the answer is an empty string, unlike the tooltip, which
    // falls back to the hex form.
    EXPECT_STREQ(L"", name(9));  // the document colour
    EXPECT_STREQ(L"More Colors...", name(10));
    name(11, &hr);
    EXPECT_EQ(S_FALSE, hr) << "the last cell is hidden";
    // Once the last cell is shown it counts as a child, so id 11, refused a moment ago, is
    // answered.
    pBar->SetColor(RGB(1, 2, 3));
    name(11, &hr);
    EXPECT_EQ(S_OK, hr) << "the last cell shows the colour";
}

namespace {

// A frame whose update handler for command 321 enables or disables it, and
// that handles command 322 without an update handler.
class ColorCommandFrame : public CFrameWnd {
public:
    BOOL bEnable = TRUE;
    void OnUpdate321(CCmdUI* pCmdUI) { pCmdUI->Enable(bEnable); }
    void On322() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ColorCommandFrame, CFrameWnd)
    ON_UPDATE_COMMAND_UI(321, &ColorCommandFrame::OnUpdate321)
    ON_COMMAND(322, &ColorCommandFrame::On322)
END_MESSAGE_MAP()

class StoredColorBar : public CZaraColorBar {
public:
    CString Labels() const { return m_strAutoColor + L"|" + m_strOtherColor + L"|" + m_strDocColors; }
    // Packs three counts into one size to compare them at once: 2 docked rows and 3 vertical
    // columns become 2 * 100 + 3 = 203. This is unambiguous while the columns stay below 100.
    CSize Counts() const { return CSize(m_nNumColumns, m_nNumRowsHorz * 100 + m_nNumColumnsVert); }
    BOOL StdDialog() const { return m_bStdColorDlg; }
    COLORREF Automatic() const { return m_ColorAutomatic; }
};

}  // namespace

TEST(ColorBarControl, TheColumnSearchStopsOneAboveTheFirstCountWhoseRowsDoNotFit)
{
    // In a width of 200, 7 columns give cells of at most 28, and their 3 rows take 84 of the 100
    // available. 6 columns would give about 33 and need 4 rows, some 130 high. Going down, 6 is
    // the first count that does not fit, so the answer is 7.
    EXPECT_EQ(7, CZaraColorBar::SearchColumns(20, CRect(0, 0, 200, 100), 4, 4));
    // Everything fits in one column: the search runs out.
    EXPECT_EQ(-1, CZaraColorBar::SearchColumns(4, CRect(0, 0, 200, 1000), 4, 4));
    // Too narrow for any cell.
    EXPECT_EQ(-1, CZaraColorBar::SearchColumns(20, CRect(0, 0, 8, 100), 4, 4));
}

TEST_F(ColorBarFixture, AControlFitsSquareCellsIntoItsRectangleAndCentresThem)
{
    TestColorBar* pControl = new TestColorBar;
    // Handing the control to pBar before it is created lets the fixture clean up whatever happens
    // below.
    pBar = pControl;
    ASSERT_TRUE(pControl->CreateControl(&host, CRect(10, 10, 210, 110), 555));
    // No palette is given, so the 20 built-in colours are used: 7 columns make 3 rows, the last
    // one partly filled. The 7 is the result of the column search for a rectangle of this size.
    EXPECT_EQ(CSize(7, 3), pControl->GetColumnsAndRows());
    EXPECT_EQ(555u, pControl->GetCommandID());
    EXPECT_EQ(&host, pControl->GetOwner());
    const CSize cell = pControl->GetCellSize();
    EXPECT_EQ(cell.cx, cell.cy);
    CRect rectClient;
    pControl->GetClientRect(rectClient);
    // Every cell inside the control, the grid centred: equal space left
    // and right (within a pixel).
    int nLeft = INT_MAX, nRight = 0;
    // Finds the outermost edges over all the cells. The control has neither text rows nor
    // separators, so Cell gives a cell for each index.
    for (int i = 0; i < pControl->GetCount(); i++) {
        const CRect r = pControl->Cell(i)->m_rect;
        EXPECT_TRUE(rectClient.PtInRect(r.TopLeft()) && r.right <= rectClient.right && r.bottom <= rectClient.bottom);
        nLeft = std::min<int>(nLeft, r.left);
        nRight = std::max<int>(nRight, r.right);
    }
    EXPECT_LE(std::abs(nLeft - (rectClient.right - nRight)), 1);
    // The first row is full, so the span is exactly 7 cells with no gaps between them.
    EXPECT_EQ(7 * cell.cx, nRight - nLeft);
}

// A control made from a palette without colours has no column to widen:
// fitting stops with cells no larger than the control.
TEST_F(ColorBarFixture, AControlOfAnEmptyPaletteKeepsItsCellsInsideIt)
{
    // A palette with no entries. The count is asserted below, because the case rests on the system
    // accepting such a palette.
    LOGPALETTE empty = {0x300, 0, {}};
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(&empty));
    ASSERT_EQ(0, palette.GetEntryCount());
    TestColorBar* pControl = new TestColorBar;
    pBar = pControl;
    const CRect rect(10, 10, 210, 110);
    ASSERT_TRUE(pControl->CreateControl(&host, rect, 556, -1, &palette));
    const CSize cell = pControl->GetCellSize();
    // A size of 0 or less would leave nothing to divide by or draw, so the fitting has to end with
    // at least one pixel.
    EXPECT_GE(cell.cx, 1);
    EXPECT_LE(cell.cx, rect.Width());
    EXPECT_LE(cell.cy, rect.Height());
}

TEST_F(ColorBarFixture, TheEnablePassFollowsTheUpdateHandlerOrTheCommandHandler)
{
    // The frame is made with new because it deletes itself when its window is destroyed at the end
    // of the test.
    auto* pFrame = new ColorCommandFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, L"colour frame"));
    CreateBar(RGB(255, 0, 0));
    struct Case {
        UINT nCommand;
        BOOL bHandlerEnables;
        BOOL bDisableIfNoHandler;
        BOOL bEnabled;
    };
    // The cases share one bar and their order counts: the last one has no command and expects the
    // disabled state that the case before it leaves behind.
    const Case cases[] = {
        {321, FALSE, FALSE, FALSE},  // the handler disables
        {321, TRUE, FALSE, TRUE},    // the handler enables
        {323, TRUE, FALSE, FALSE},   // no handler at all: enabled starts FALSE
        {322, TRUE, TRUE, TRUE},     // a command handler counts when asked
        {323, TRUE, TRUE, FALSE},
        {0, FALSE, FALSE, FALSE},    // no command: the state stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCommand);
        pBar->SetCommand(c.nCommand);
        pFrame->bEnable = c.bHandlerEnables;
        pBar->OnUpdateCmdUI(pFrame, c.bDisableIfNoHandler);
        EXPECT_EQ(c.bEnabled, pBar->IsBarEnabled());
        // The state reaches the cells too: the disabled bit of the first colour cell is set
        // exactly when the bar is off.
        EXPECT_EQ(c.bEnabled ? 0u : (UINT)TBBS_DISABLED, pBar->Cell(1)->m_nStyle & TBBS_DISABLED);
    }
    pFrame->DestroyWindow();
}

TEST(ColorBarStorage, ABarReadBackHasTheSameColoursCountsLabelsCommandAndDialog)
{
    CArray<COLORREF, COLORREF> colors;
    colors.Add(RGB(1, 2, 3));
    colors.Add(RGB(200, 100, 50));
    CList<COLORREF, COLORREF> docColors;
    CZaraColorBar source(colors, RGB(1, 2, 3), L"Auto", L"Other", L"Doc", docColors, 4, 2, 3, RGB(9, 8, 7), 777);
    source.EnableOtherButton(L"Other", FALSE);
    CMemFile file;
    {
        // The archive has a buffer that reaches the file when the archive goes out of scope, so
        // the braces must close before the file is read from its start.
        CArchive ar(&file, CArchive::store);
        source.Serialize(ar);
    }
    file.SeekToBegin();
    StoredColorBar copy;
    {
        CArchive ar(&file, CArchive::load);
        copy.Serialize(ar);
    }
    ASSERT_EQ(2, (int)copy.GetColors().GetSize());
    EXPECT_EQ(RGB(200, 100, 50), copy.GetColors()[1]);
    EXPECT_STREQ(L"Auto|Other|Doc", copy.Labels());
    // 4 columns, and 2 and 3 for the docked counts, packed as 203.
    EXPECT_EQ(CSize(4, 203), copy.Counts());
    EXPECT_EQ(777u, copy.GetCommandID());
    EXPECT_TRUE(copy.StdDialog());
    EXPECT_EQ(RGB(9, 8, 7), copy.Automatic());
    // The source had RGB(1, 2, 3) selected. The selection is not stored, so the copy starts with
    // no colour.
    EXPECT_EQ((COLORREF)-1, copy.GetColor());

    // A damaged colour count, or a column or row count past the most
    // colours a bar holds (the layout multiplies it by the cell size), is
    // refused before the bar changes; counts of 0 or below lay the cells
    // out by themselves.
    const struct {
        int nColumns, nRowsHorz, nColumnsVert, nCount;
        bool bRefused;
    } cases[] = {
        {1, 0, 0, -7, true},
        {INT_MAX, 0, 0, 1, true},
        {0x10001, 0, 0, 1, true},
        {0, INT_MAX, 0, 1, true},
        {0, 0, INT_MAX, 1, true},
        {0x10000, 0x10000, 0x10000, 1, false},
        {-3, INT_MIN, -1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nColumns << " " << c.nRowsHorz << " " << c.nColumnsVert << " "
                                        << c.nCount);
        // The target is first filled from a sound stream. Its 2 colours and command 777 then show
        // whether a refused load left it alone.
        StoredColorBar target;
        {
            CMemFile file;
            {
                CArchive ar(&file, CArchive::store);
                source.Serialize(ar);
            }
            file.SeekToBegin();
            CArchive ar(&file, CArchive::load);
            target.Serialize(ar);
        }
        CMemFile damaged;
        {
            CArchive ar(&damaged, CArchive::store);
            // The damaged stream is written by hand and must follow the order in which the bar
            // reads. The qualified call writes the base class part alone; the bar's own values
            // come next, with the 5 as the new command id.
            source.CZaraToolBar::Serialize(ar);
            ar << c.nColumns << c.nRowsHorz << c.nColumnsVert << (DWORD)0 << CString(L"A") << CString() << CString()
               << 1 << 5 << 0 << c.nCount;
            // A negative count writes no colours, so in that case the stream ends right after the
            // count.
            for (int i = 0; i < c.nCount; ++i)
                ar << (DWORD)RGB(4, 5, 6);
        }
        damaged.SeekToBegin();
        bool bThrown = false;
        try {
            CArchive ar(&damaged, CArchive::load);
            target.Serialize(ar);
        } catch (CArchiveException* e) {
            bThrown = true;
            // The framework throws its exceptions as heap objects, and whoever catches one has to
            // delete it.
            e->Delete();
        }
        EXPECT_EQ(c.bRefused, bThrown);
        // A refused stream leaves the 2 colours and command 777 of the first load. An accepted one
        // brings 1 colour and command 5.
        EXPECT_EQ(c.bRefused ? 2 : c.nCount, (int)target.GetColors().GetSize());
        EXPECT_EQ(c.bRefused ? 777u : 5u, target.GetCommandID());
    }
}

TEST(ColorNames, TheNamedColoursOfTheGraphicsFoundationNameTheCells)
{
    // This call fills the static name table that the cells and GetColorName read, so it has to
    // come before the lookups.
    CZaraColor::GetNamedColorList();
    CString strName;
    ASSERT_TRUE(CZaraColorBar::GetColorName(RGB(240, 248, 255), strName));
    EXPECT_STREQ(L"Alice Blue", strName);
    CZaraToolBarColorButton cell(RGB(25, 25, 112));
    EXPECT_STREQ(L"Midnight Blue", TipText(cell));
    // Not a named colour: the hex form.
    CZaraToolBarColorButton odd(RGB(1, 2, 3));
    EXPECT_STREQ(L"Hex={01,02,03}", TipText(odd));
}
