// Printing: pages of rows with the header on each, slices of columns, a
// virtual grid's rows built for paper, and the grid view's print job
// through the MFC layer's print path with a pretend printer.
#include "GridTestOwner.h"

#include "../core/DibCanvas.h"
#include "../core/PretendPrinter.h"

#include "CPrintDialog.h"
#include "CPrintInfo.h"
#include "CZaraGridCheckItem.h"
#include "CZaraGridColorItem.h"
#include "CZaraGridView.h"
#include "ScopedRestore.h"

#include <afxext.h>
#include <afxpriv.h>

#include <string>
#include <vector>

#include <memory>

namespace {

// A job on a memory DC: the printer has the screen's resolution.
class GridPrint : public GridOwnerFixture {
protected:
    int Prepare(CDC& dc, int cx, int cy)
    {
        info.m_rectDraw.SetRect(0, 0, cx, cy);
        grid.InitPrintRange(&info, 0, std::max(0, grid.GetRowCount(TRUE) - 1));
        grid.SetPrinting(TRUE, &dc);
        EXPECT_EQ(1, grid.CreatePrintFonts(&dc, &info));
        return grid.PreparePrintLayout(&dc, &info);
    }
    void PrintPageInto(DibCanvas& canvas, int nPage)
    {
        info.m_nCurPage = (UINT)nPage;
        grid.PrintPage(&canvas.DC(), &info);
    }
    void End()
    {
        grid.DeletePrintFonts();
        grid.SetPrinting(FALSE, nullptr);
        grid.AdjustLayout();
    }
    static bool SameArea(const DibCanvas& a, const DibCanvas& b, const CRect& rect)
    {
        for (int y = rect.top; y < rect.bottom; y++)
            for (int x = rect.left; x < rect.right; x++)
                if (a.Raw(x, y) != b.Raw(x, y))
                    return false;
        return true;
    }
    static int Ink(const DibCanvas& canvas, const CRect& rect)
    {
        int n = 0;
        for (int y = rect.top; y < rect.bottom; y++)
            for (int x = rect.left; x < rect.right; x++)
                n += canvas.Pixel(x, y) != RGB(255, 255, 255) ? 1 : 0;
        return n;
    }
    CPrintInfo info;
};

TEST_F(GridPrint, TwoHundredRowsMakeThreePagesBrokenOnRowsWithTheHeaderOnEach)
{
    AddRows(200);
    const int cx = 400;
    // The printed row height first, then a page that holds 67 rows.
    DibCanvas probe(cx, 200);
    Prepare(probe.DC(), cx, 200);
    const GridPrintState& s = grid.GetPrintState();
    const int nRowHeight = s.nRowHeight;
    const int nTop = s.rectRows.top;
    ASSERT_GT(nRowHeight, 0);
    End();
    const int cy = nTop + 67 * nRowHeight + 1;
    DibCanvas page1(cx, cy), page2(cx, cy), page3(cx, cy);
    ASSERT_EQ(3, Prepare(page1.DC(), cx, cy));
    const auto& pages = grid.GetPrintPages();
    const int firsts[] = {0, 67, 134}, totals[] = {67, 67, 66};
    for (int p = 0; p < 3; p++) {
        EXPECT_EQ(firsts[p], pages[p].m_nFirstRow) << p;
        EXPECT_EQ(totals[p], pages[p].m_nTotalRows) << p;
        EXPECT_EQ(0, pages[p].m_nOffsetX) << p;
    }
    DibCanvas* canvases[] = {&page1, &page2, &page3};
    for (int p = 0; p < 3; p++) {
        PrintPageInto(*canvases[p], p + 1);
        // Each page starts with its first row at the top of the rows and
        // ends with a whole row.
        CZaraGridRow* pFirst = grid.GetRow(firsts[p]);
        CZaraGridRow* pLast = grid.GetRow(firsts[p] + totals[p] - 1);
        EXPECT_EQ(s.rectRows.top - 1, pFirst->GetRect().top) << p;
        EXPECT_LE(pLast->GetRect().bottom, s.rectRows.bottom) << p;
    }
    // The header is printed the same on every page; the rows differ.
    const CRect rectHeader = s.rectHeader;
    ASSERT_FALSE(rectHeader.IsRectEmpty());
    EXPECT_GT(Ink(page1, rectHeader), 20);
    EXPECT_TRUE(SameArea(page1, page2, rectHeader));
    EXPECT_TRUE(SameArea(page1, page3, rectHeader));
    const CRect rectRows(0, s.rectRows.top, cx, s.rectRows.top + 66 * nRowHeight);
    EXPECT_FALSE(SameArea(page1, page2, rectRows));
    EXPECT_GT(Ink(page2, rectRows), 1000);
    // Page 3 holds 66 rows: below them the paper stays white.
    EXPECT_EQ(0, Ink(page3, CRect(0, s.rectRows.top + 66 * nRowHeight + 1, cx, cy)));
    End();
    // The screen layout is back.
    EXPECT_EQ(grid.GetRowsRect().top, grid.GetRow(0)->GetRect().top);
    EXPECT_EQ(nullptr, grid.GetPrintFont());
}

// A caption row prints its caption where the screen shows it: the same
// text in the print font and colour, a margin in from the left.
TEST_F(GridPrint, ACaptionRowPrintsItsCaption)
{
    AddRows(2);
    CZaraGridRow* pCaption = grid.CreateGridCaptionRow(L"Totals so far");
    ASSERT_NE(nullptr, pCaption);
    grid.AddRow(pCaption, FALSE);
    grid.AdjustLayout();
    const int cx = 400, cy = 300;
    DibCanvas page(cx, cy);
    Prepare(page.DC(), cx, cy);
    PrintPageInto(page, 1);
    const CRect rectRow = pCaption->GetRect();
    ASSERT_FALSE(rectRow.IsRectEmpty());

    // What the caption looks like on this paper, alone on white.
    DibCanvas expected(cx, cy);
    CDC& dc = expected.DC();
    dc.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));
    CFont* pOld = dc.SelectObject(CFont::FromHandle(grid.GetPrintFont()));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(grid.GetPrintColors().clrText);
    const CString strCaption = L"Totals so far";
    const CSize size = dc.GetTextExtent(strCaption);
    const int x = rectRow.left + grid.PrintScaleX(3);
    dc.ExtTextOut(x, rectRow.top + (rectRow.Height() - size.cy) / 2, ETO_CLIPPED, rectRow, strCaption, nullptr);
    dc.SelectObject(pOld);

    const auto dark = [](COLORREF c) { return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128; };
    int nExpected = 0, nBoth = 0;
    for (int yy = rectRow.top; yy < rectRow.bottom; yy++)
        for (int xx = rectRow.left; xx < rectRow.right; xx++)
            if (dark(expected.Pixel(xx, yy))) {
                nExpected++;
                nBoth += dark(page.Pixel(xx, yy)) ? 1 : 0;
            }
    ASSERT_GT(nExpected, 20);
    EXPECT_GE(nBoth * 10, nExpected * 9);
    // Right of the text the row stays blank.
    EXPECT_EQ(0, Ink(page, CRect(x + size.cx + 2, rectRow.top + 1, rectRow.right - 2, rectRow.bottom - 1)));
    End();
}

// On paper a group's expand box is a plain frame with its sign in the
// print text colour, not the screen's colours.
TEST_F(GridPrint, AnExpandBoxPrintsInThePrintTextColour)
{
    AddRows(1);
    CZaraGridRow* pGroup = grid.CreateCaptionRow(L"group");
    grid.AddRow(pGroup, FALSE);
    ASSERT_TRUE(pGroup->AddSubItem(grid.CreateRow(3), FALSE));
    // A group without rows prints its box too.
    CZaraGridRow* pEmptyGroup = grid.CreateCaptionRow(L"empty");
    grid.AddRow(pEmptyGroup, FALSE);
    grid.AdjustLayout();
    ASSERT_TRUE(pGroup->HasExpandButton());
    ASSERT_FALSE(pEmptyGroup->HasExpandButton());
    DARO_GRID_COLOR_DATA colors = grid.GetColorTheme();
    colors.m_clrText = RGB(255, 0, 0);
    grid.SetColorTheme(colors, FALSE);
    const int cx = 400, cy = 300;
    DibCanvas page(cx, cy);
    Prepare(page.DC(), cx, cy);
    PrintPageInto(page, 1);
    const CRect rectRow = pGroup->GetRect();
    ASSERT_FALSE(rectRow.IsRectEmpty());
    const GridPrintState& s = grid.GetPrintState();
    const CRect rectBox(rectRow.left, rectRow.top, rectRow.left + s.nButtonSize, rectRow.bottom);
    int nRed = 0, nText = 0;
    for (int y = rectBox.top; y < rectBox.bottom; y++)
        for (int x = rectBox.left; x < rectBox.right; x++) {
            nRed += page.Pixel(x, y) == RGB(255, 0, 0) ? 1 : 0;
            nText += page.Pixel(x, y) == grid.GetPrintColors().clrText ? 1 : 0;
        }
    EXPECT_EQ(0, nRed);
    EXPECT_GT(nText, 20);  // four edges and a sign
    const CRect rectEmpty = pEmptyGroup->GetRect();
    ASSERT_FALSE(rectEmpty.IsRectEmpty());
    int nEmptyText = 0;
    for (int y = rectEmpty.top; y < rectEmpty.bottom; y++)
        for (int x = rectEmpty.left; x < rectEmpty.left + s.nButtonSize; x++)
            nEmptyText += page.Pixel(x, y) == grid.GetPrintColors().clrText ? 1 : 0;
    EXPECT_GT(nEmptyText, 20);
    End();
    // Without expand boxes the group prints none.
    grid.EnableExpandBoxes(FALSE);
    DibCanvas bare(cx, cy);
    Prepare(bare.DC(), cx, cy);
    PrintPageInto(bare, 1);
    int nBare = 0;
    for (int y = rectBox.top; y < rectBox.bottom; y++)
        for (int x = rectBox.left; x < rectBox.right; x++)
            nBare += bare.Pixel(x, y) == grid.GetPrintColors().clrText ? 1 : 0;
    EXPECT_EQ(0, nBare);
    End();
}

// Rows put in before others without a layout pass print the numbers of
// their places, as after a pass.
TEST_F(GridPrint, RowsInsertedWithoutALayoutPrintTheNumbersOfTheirPlaces)
{
    grid.EnableRowHeader(TRUE);
    grid.EnableRowNumbers(TRUE);
    AddRows(3);
    const int cx = 400, cy = 300;
    const auto printed = [&] {
        auto page = std::make_unique<DibCanvas>(cx, cy);
        Prepare(page->DC(), cx, cy);
        PrintPageInto(*page, 1);
        End();
        return page;
    };
    grid.InsertRowBefore(0, grid.CreateRow(3), FALSE);
    grid.InsertRowBefore(0, grid.CreateRow(3), FALSE);
    const auto inserted = printed();
    grid.AdjustLayout();
    const auto laidOut = printed();
    const CRect rectHeader = grid.GetPrintState().rectRowHeader;
    ASSERT_FALSE(rectHeader.IsRectEmpty());
    EXPECT_TRUE(SameArea(*laidOut, *inserted, rectHeader));
    EXPECT_GT(Ink(*laidOut, rectHeader), 0);
}

// Preparing a page counts the rows before the printed range again, and
// with them their extra lines.
// On paper a caption is centred or right-aligned by its header alignment,
// whether or not the alignment also puts the image at the right.
TEST_F(GridPrint, APrintedCaptionTakesItsAlignmentAlsoWithTheImageAtTheRight)
{
    AddRows(1);
    const CRect rectItem(0, 0, 160, 24);
    for (int nAlign : {HDF_CENTER, HDF_RIGHT}) {
        SCOPED_TRACE(nAlign);
        DibCanvas plain(200, 40), withImage(200, 40), left(200, 40);
        const auto print = [&](DibCanvas& canvas, int nHeaderAlign) {
            ASSERT_TRUE(grid.GetColumnsInfo().SetHeaderAlign(0, nHeaderAlign));
            Prepare(canvas.DC(), 200, 40);
            grid.GetColumnsInfo().PrintColumn(&canvas.DC(), 0, rectItem, rectItem);
            End();
        };
        print(plain, nAlign);
        print(withImage, nAlign | HDF_BITMAP_ON_RIGHT);
        print(left, 0);
        const CRect rectAll(0, 0, 200, 40);
        EXPECT_FALSE(SameArea(plain, left, rectAll));
        EXPECT_TRUE(SameArea(plain, withImage, rectAll));
    }
}

TEST_F(GridPrint, APageCountsTheExtraLinesOfTheRowsBeforeTheRange)
{
    AddRows(4);
    grid.InsertRowAfter(0, grid.CreateMultiLineRow(3), FALSE);  // position 1
    grid.AddRow(grid.CreateMultiLineRow(4), FALSE);             // position 5
    grid.AdjustLayout();
    ASSERT_EQ(5, grid.GetCountedExtraLines());  // the layout counted every row
    struct Case {
        int nFirstRow;
        int nExtraLines;
    } const cases[] = {{3, 2}, {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nFirstRow);
        const int cx = 400, cy = 300;
        DibCanvas page(cx, cy);
        info.m_rectDraw.SetRect(0, 0, cx, cy);
        grid.InitPrintRange(&info, c.nFirstRow, grid.GetRowCount(TRUE) - 1);
        grid.SetPrinting(TRUE, &page.DC());
        grid.CreatePrintFonts(&page.DC(), &info);
        ASSERT_GT(grid.PreparePrintLayout(&page.DC(), &info), 0);
        info.m_nCurPage = 1;
        grid.PreparePrintPage(&page.DC(), &info);
        EXPECT_EQ(c.nExtraLines, grid.GetCountedExtraLines());
        End();
    }
}

// A merged area prints once, as a whole, with its main cell's text in the
// middle of it.
TEST_F(GridPrint, AMergedAreaPrintsItsMainCellsTextAcrossTheArea)
{
    AddRows(4);
    ASSERT_TRUE(grid.MergeRange(CZaraGridRange(1, 1, 2, 2)));
    // A screen colour that paper does not show.
    grid.GetRow(1)->GetItem(1)->SetBackgroundColor(RGB(0, 255, 0), FALSE);
    const int cx = 400, cy = 300;
    DibCanvas page(cx, cy);
    Prepare(page.DC(), cx, cy);
    PrintPageInto(page, 1);
    CZaraGridItem* pMain = grid.GetRow(1)->GetItem(1);
    const CRect rectArea = pMain->GetMergedRect();
    const CRect rectCell = pMain->GetRect();
    ASSERT_EQ(2 * rectCell.Height(), rectArea.Height());
    ASSERT_GT(rectArea.Width(), rectCell.Width());

    DibCanvas expected(cx, cy);
    CDC& dc = expected.DC();
    CFont* pOld = dc.SelectObject(CFont::FromHandle(grid.GetPrintFont()));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(grid.GetPrintColors().clrText);
    CRect rectText = rectArea;
    rectText.DeflateRect(grid.PrintScaleX(3), 0);
    dc.DrawText(L"11", rectText, DT_NOPREFIX | DT_END_ELLIPSIS | DT_VCENTER | DT_SINGLELINE);
    dc.SelectObject(pOld);
    const auto dark = [](COLORREF c) { return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128; };
    int nExpected = 0, nBoth = 0;
    for (int y = rectArea.top + 2; y < rectArea.bottom - 1; y++)
        for (int x = rectArea.left + 2; x < rectArea.right - 1; x++)
            if (dark(expected.Pixel(x, y))) {
                nExpected++;
                nBoth += dark(page.Pixel(x, y)) ? 1 : 0;
            }
    ASSERT_GT(nExpected, 10);
    EXPECT_GE(nBoth * 10, nExpected * 9);
    // No line between the area's rows or columns.
    EXPECT_EQ(RGB(255, 255, 255), page.Pixel(rectArea.right - 3, rectCell.bottom));
    EXPECT_EQ(RGB(255, 255, 255), page.Pixel(rectArea.right - 3, rectCell.top + 3));
    EXPECT_EQ(RGB(255, 255, 255), page.Pixel(rectCell.right, rectArea.bottom - 3));
    End();
}

TEST_F(GridPrint, TheGroupByBoxAndColourAndCheckCellsPrint)
{
    AddRows(3);
    auto* pColor = new CZaraGridColorItem(RGB(200, 30, 40));
    grid.GetRow(0)->ReplaceItem(1, pColor, FALSE, TRUE);
    auto* pCheck = new CZaraGridCheckItem(TRUE);
    grid.GetRow(1)->ReplaceItem(2, pCheck, FALSE, TRUE);
    auto* pUnchecked = new CZaraGridCheckItem(FALSE);
    grid.GetRow(2)->ReplaceItem(2, pUnchecked, FALSE, TRUE);
    grid.ShowGroupByBox(TRUE);
    grid.InsertGroupColumn(0, 0);
    grid.AdjustLayout();
    const int cx = 400, cy = 300;
    DibCanvas page(cx, cy);
    Prepare(page.DC(), cx, cy);
    PrintPageInto(page, 1);
    const GridPrintState& s = grid.GetPrintState();
    ASSERT_GT(s.nGroupByBoxHeight, 0);
    EXPECT_EQ(s.nGroupByBoxHeight, s.rectHeader.top);
    // The grouping column's item: a caption framed in the line colour.
    const CRect rectBox(0, 0, cx, s.nGroupByBoxHeight);
    int nFrame = 0;
    for (int y = rectBox.top; y < rectBox.bottom; y++)
        for (int x = rectBox.left; x < rectBox.right; x++)
            nFrame += page.Pixel(x, y) == RGB(128, 128, 128);
    EXPECT_GT(nFrame, 40);
    EXPECT_GT(Ink(page, rectBox), nFrame + 10);

    // The colour cell's box holds its colour; a checked cell shows a mark,
    // an unchecked one nothing.
    const CRect rectColor = pColor->GetRect();
    EXPECT_EQ(RGB(200, 30, 40), page.Pixel(rectColor.left + rectColor.Height() / 2, rectColor.CenterPoint().y));
    const auto boxInk = [&](CZaraGridItem* pItem) {
        const CRect rect = pItem->GetRect();
        return Ink(page, CRect(rect.left + 2, rect.top + 2, rect.left + s.nButtonSize - 1, rect.bottom - 1));
    };
    EXPECT_GT(boxInk(pCheck), 3);
    EXPECT_EQ(0, boxInk(pUnchecked));
    End();
}

// Fonts the embedding code gives while a job runs stay its own when the job
// ends; the fonts the grid made for the job and that were replaced are no
// longer in use: the end of the job leaves them to the grid.
TEST_F(GridPrint, FontsGivenDuringAJobAreLeftToTheirOwnerAndTheReplacedOnesToTheGrid)
{
    AddRows(1);
    DibCanvas canvas(300, 200);
    Prepare(canvas.DC(), 300, 200);
    const HFONT hMade = grid.GetPrintFont();
    const HFONT hMadeBold = grid.GetPrintBoldFont();
    ASSERT_NE(nullptr, hMade);
    ASSERT_NE(nullptr, hMadeBold);
    CFont font, fontBold;
    ASSERT_TRUE(font.CreatePointFont(90, L"Tahoma"));
    ASSERT_TRUE(fontBold.CreatePointFont(100, L"Tahoma"));
    grid.SetPrintFonts(font, fontBold);
    End();
    EXPECT_EQ((DWORD)OBJ_FONT, ::GetObjectType(font.GetSafeHandle()));
    EXPECT_EQ((DWORD)OBJ_FONT, ::GetObjectType(fontBold.GetSafeHandle()));
    EXPECT_EQ((DWORD)OBJ_FONT, ::GetObjectType(hMade));
    EXPECT_EQ((DWORD)OBJ_FONT, ::GetObjectType(hMadeBold));
    EXPECT_EQ(nullptr, grid.GetPrintFont());
    EXPECT_EQ(nullptr, grid.GetPrintBoldFont());
}

// At the end of a job only the grid's fonts still in use go; one that was
// replaced goes with the grid, and the embedding code's stays.
TEST(GridPrintFonts, AReplacedFontOfTheGridsGoesWithTheGrid)
{
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, L"Tahoma"));
    HFONT hMade = nullptr, hMadeBold = nullptr;
    {
        CZaraGridCtrl grid;
        DibCanvas canvas(10, 10);
        ASSERT_EQ(1, grid.CreatePrintFonts(&canvas.DC(), nullptr));
        hMade = grid.GetPrintFont();
        hMadeBold = grid.GetPrintBoldFont();
        ASSERT_EQ((DWORD)OBJ_FONT, ::GetObjectType(hMade));
        ASSERT_EQ((DWORD)OBJ_FONT, ::GetObjectType(hMadeBold));
        grid.SetPrintFonts(font, hMadeBold);
        grid.DeletePrintFonts();
        EXPECT_EQ(nullptr, grid.GetPrintFont());
        EXPECT_EQ(nullptr, grid.GetPrintBoldFont());
        EXPECT_EQ((DWORD)OBJ_FONT, ::GetObjectType(hMade));
        EXPECT_EQ(0u, ::GetObjectType(hMadeBold));
    }
    EXPECT_EQ(0u, ::GetObjectType(hMade));
    EXPECT_EQ((DWORD)OBJ_FONT, ::GetObjectType(font.GetSafeHandle()));
}

// A grid that goes while a job has not ended takes the fonts it made along.
TEST(GridPrintFonts, TheFontsMadeForAnUnfinishedJobGoWithTheGrid)
{
    HFONT hMade = nullptr, hMadeBold = nullptr;
    {
        CZaraGridCtrl grid;
        DibCanvas canvas(10, 10);
        ASSERT_EQ(1, grid.CreatePrintFonts(&canvas.DC(), nullptr));
        hMade = grid.GetPrintFont();
        hMadeBold = grid.GetPrintBoldFont();
        ASSERT_EQ((DWORD)OBJ_FONT, ::GetObjectType(hMade));
        ASSERT_EQ((DWORD)OBJ_FONT, ::GetObjectType(hMadeBold));
    }
    EXPECT_EQ(0u, ::GetObjectType(hMade));
    EXPECT_EQ(0u, ::GetObjectType(hMadeBold));
}

// A report of one file row under its group band.
// A grid that notes the metrics hooks a print job asks.
class MetricsNotingGrid : public CZaraGridCtrl {
public:
    std::vector<std::string> printCalls;

protected:
    void RecalcRowHeights() override
    {
        if (IsPrinting())
            printCalls.push_back("RecalcRowHeights");
        CZaraGridCtrl::RecalcRowHeights();
    }
    void CalcRowHeaderWidth() override
    {
        if (IsPrinting())
            printCalls.push_back("CalcRowHeaderWidth");
        CZaraGridCtrl::CalcRowHeaderWidth();
    }
};

using GridPrintMetrics = GridOwnerFixtureOf<MetricsNotingGrid>;

// Paper has no zoom: the row header prints its stored width, and the
// metrics come through the grid's hooks.
TEST_F(GridPrintMetrics, TheRowHeaderPrintsItsUnzoomedWidthThroughTheMetricsHooks)
{
    grid.EnableRowHeader(TRUE, 40);
    AddRows(3);
    grid.SetScaleRange(0.5, 4.0);
    grid.SetScale(2.0);
    ASSERT_EQ(80, grid.GetRowHeaderWidth());
    DibCanvas page(600, 800);
    CPrintInfo info;
    info.m_rectDraw.SetRect(0, 0, 600, 800);
    grid.InitPrintRange(&info, 0, 2);
    grid.SetPrinting(TRUE, &page.DC());
    ASSERT_EQ(1, grid.CreatePrintFonts(&page.DC(), &info));
    grid.printCalls.clear();
    EXPECT_GT(grid.PreparePrintLayout(&page.DC(), &info), 0);
    // The memory DC has the screen's resolution.
    EXPECT_EQ(40, grid.GetPrintState().nRowHeaderWidth);
    EXPECT_EQ(40, grid.GetPrintState().rectRowHeader.Width());
    EXPECT_EQ((std::vector<std::string>{"RecalcRowHeights", "CalcRowHeaderWidth"}), grid.printCalls);
    grid.DeletePrintFonts();
    grid.SetPrinting(FALSE, nullptr);
    grid.AdjustLayout();
    EXPECT_EQ(80, grid.GetRowHeaderRect().Width());
}

// The filter bar stays on the screen: without a header, the printed row
// header starts where the printed rows start.
TEST_F(GridPrintMetrics, WithoutAHeaderThePrintedRowHeaderStartsWithTheRowsAlsoUnderAFilterBar)
{
    grid.EnableRowHeader(TRUE, 40);
    grid.EnableHeader(FALSE);
    grid.EnableFilterBar(TRUE);
    AddRows(3);
    grid.AdjustLayout();
    ASSERT_GT(grid.GetFilterBarArea().Height(), 0);
    DibCanvas page(600, 800);
    CPrintInfo info;
    info.m_rectDraw.SetRect(0, 0, 600, 800);
    grid.InitPrintRange(&info, 0, 2);
    grid.SetPrinting(TRUE, &page.DC());
    ASSERT_EQ(1, grid.CreatePrintFonts(&page.DC(), &info));
    EXPECT_GT(grid.PreparePrintLayout(&page.DC(), &info), 0);
    EXPECT_EQ(grid.GetPrintState().rectRows.top, grid.GetPrintState().rectRowHeader.top);
    grid.DeletePrintFonts();
    grid.SetPrinting(FALSE, nullptr);
}

class GridReportPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                                   nullptr));
        report.InsertColumn(0, L"NSF Name", 100);
        report.InsertColumn(1, L"Source Folder", 100);
        ASSERT_TRUE(report.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 5));
        CZaraGridRow* pRow = report.CreateRow(2);
        pRow->GetItem(0)->SetValue(COleVariant(L"a.nsf"), FALSE);
        report.AddRow(pRow, FALSE);
        report.InsertGroupColumn(0, 0);
    }
    void TearDown() override
    {
        report.DestroyWindow();
        owner.DestroyWindow();
    }
    CWnd owner;
    CZaraReportCtrl report;
};

TEST_F(GridReportPrint, GroupBandsArePrintedTallerWithTheirCaptionInTheLowerPart)
{
    report.AdjustLayout();

    DibCanvas page(400, 300);
    CPrintInfo info;
    info.m_rectDraw.SetRect(0, 0, 400, 300);
    report.InitPrintRange(&info, 0, report.GetRowCount(TRUE) - 1);
    report.SetPrinting(TRUE, &page.DC());
    report.CreatePrintFonts(&page.DC(), &info);
    report.PreparePrintLayout(&page.DC(), &info);
    const GridPrintState& s = report.GetPrintState();
    EXPECT_EQ(s.nRowHeight + report.PrintScaleY(16), s.nGroupRowHeight);
    info.m_nCurPage = 1;
    report.PrintPage(&page.DC(), &info);
    CZaraGridRow* pBand = report.GetRow(0);
    ASSERT_TRUE(pBand != nullptr && pBand->IsAutoGroup());
    const CRect rectBand = pBand->GetRect();
    EXPECT_EQ(s.nGroupRowHeight, rectBand.Height());
    // The caption's ink lies in the lower part of the band.
    const auto ink = [&](int yFrom, int yTo) {
        int n = 0;
        for (int y = yFrom; y < yTo; y++)
            for (int x = rectBand.left + 20; x < rectBand.right; x++)
                n += page.Pixel(x, y) != RGB(255, 255, 255);
        return n;
    };
    const int yMiddle = rectBand.top + (s.nGroupRowHeight - s.nRowHeight) / 2;
    EXPECT_GT(ink(yMiddle, rectBand.bottom - 1), 10);
    EXPECT_EQ(0, ink(rectBand.top + 2, yMiddle - 1));
    report.DeletePrintFonts();
    report.SetPrinting(FALSE, nullptr);
}

TEST_F(GridReportPrint, TheDescriptionAreaIsMeasuredInThePrintFontAndExpandBoxesSitOnPaperColours)
{
    // A paper font much taller than the screen's.
    LOGFONTW lf = {};
    lf.lfHeight = -40;
    wcscpy(lf.lfFaceName, L"Tahoma");
    CFont font, bold;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    lf.lfWeight = FW_BOLD;
    ASSERT_TRUE(bold.CreateFontIndirect(&lf));
    DibCanvas page(400, 300);
    CFont* pOld = page.DC().SelectObject(&font);
    TEXTMETRICW tm = {};
    page.DC().GetTextMetrics(&tm);
    page.DC().SelectObject(pOld);

    for (BOOL bPreview : {TRUE, FALSE}) {
        report.EnablePreview(bPreview);
        report.AdjustLayout();
        // A selected band: the screen would fill it, paper does not.
        report.SetCurSel(CZaraGridCellID(0, -1));
        ASSERT_TRUE(report.GetRow(0)->IsSelected());
        page.DC().FillSolidRect(0, 0, 400, 300, RGB(255, 255, 255));
        CPrintInfo info;
        info.m_rectDraw.SetRect(0, 0, 400, 300);
        report.InitPrintRange(&info, 0, report.GetRowCount(TRUE) - 1);
        report.SetPrinting(TRUE, &page.DC());
        report.SetPrintFonts(font, bold);
        report.CreatePrintFonts(&page.DC(), &info);
        report.PreparePrintLayout(&page.DC(), &info);
        EXPECT_EQ(bPreview ? 3 * tm.tmHeight + report.PrintScaleY(2) : 0, report.GetPrintDescriptionAreaHeight());
        if (bPreview) {
            EXPECT_LT(report.GetDescriptionAreaHeight(), report.GetPrintDescriptionAreaHeight());
        }
        info.m_nCurPage = 1;
        report.PrintPage(&page.DC(), &info);

        // The group band's expand box: white paper above the box, the box's
        // outline in the lower part where the caption sits.
        const GridPrintState& s = report.GetPrintState();
        CZaraGridRow* pBand = report.GetRow(0);
        ASSERT_TRUE(pBand != nullptr && pBand->HasExpandButton());
        const CRect rectBand = pBand->GetRect();
        const int yMiddle = rectBand.top + (s.nGroupRowHeight - s.nRowHeight) / 2;
        int nAbove = 0, nBox = 0;
        for (int y = rectBand.top + 1; y < rectBand.bottom - 1; y++)
            for (int x = rectBand.left; x < rectBand.left + s.nButtonSize; x++)
                (y < yMiddle ? nAbove : nBox) += page.Pixel(x, y) != RGB(255, 255, 255);
        EXPECT_EQ(0, nAbove) << bPreview;
        EXPECT_GT(nBox, 8) << bPreview;
        report.DeletePrintFonts();
        report.SetPrinting(FALSE, nullptr);
    }
    // The given fonts stay the embedding code's.
    LOGFONTW lfAfter = {};
    EXPECT_EQ((int)sizeof(lfAfter), ::GetObjectW((HFONT)font, sizeof(lfAfter), &lfAfter));
}

TEST_F(GridPrint, ColumnsWiderThanThePageAreSlicedAndACutColumnGoesOn)
{
    AddRows(3);
    grid.SetColumnWidth(0, 150);
    grid.SetColumnWidth(1, 300);
    grid.SetColumnWidth(2, 100);
    struct Case {
        BOOL bSplit;
        std::vector<std::pair<int, int>> columns;  // each slice's first and last position
    };
    // A page 250 wide: the second column (300) is cut either way and goes
    // on in the next slice; the third is cut as well, or, with splitting
    // off, begins the slice after.
    for (const Case& c : {Case{TRUE, {{0, 1}, {1, 2}, {2, 2}}}, Case{FALSE, {{0, 1}, {1, 1}, {2, 2}}}}) {
        grid.EnableSplitColumnsOnPrint(c.bSplit);
        DibCanvas canvas(250, 400);
        const int nSlices = Prepare(canvas.DC(), 250, 400);
        const auto& pages = grid.GetPrintPages();
        ASSERT_EQ((int)c.columns.size(), nSlices);
        int nOffset = -1;
        for (int i = 0; i < nSlices; i++) {
            EXPECT_EQ(c.columns[(size_t)i].first, pages[i].m_nFirstColumn) << i;
            EXPECT_EQ(c.columns[(size_t)i].second, pages[i].m_nLastColumn) << i;
            EXPECT_GT(pages[i].m_nOffsetX, nOffset) << i;
            EXPECT_EQ(0, pages[i].m_nFirstRow);
            nOffset = pages[i].m_nOffsetX;
        }
        End();
    }
    // Splitting off: a column that fits a whole slice but not the rest of
    // one starts the next slice.
    grid.SetColumnWidth(1, 200);
    for (BOOL bSplit : {TRUE, FALSE}) {
        grid.EnableSplitColumnsOnPrint(bSplit);
        DibCanvas canvas(250, 400);
        const int nSlices = Prepare(canvas.DC(), 250, 400);
        const auto& pages = grid.GetPrintPages();
        ASSERT_GE(nSlices, 2);
        if (bSplit)
            EXPECT_EQ(1, pages[0].m_nLastColumn);  // cut at the slice edge
        else
            EXPECT_EQ(0, pages[0].m_nLastColumn);
        EXPECT_EQ(1, pages[1].m_nFirstColumn);
        End();
    }
}

TEST_F(GridPrint, AParentRowPrintsItsExpandBoxInTheTreeColumn)
{
    grid.EnableRowHeader(FALSE);
    CZaraGridRow* pParent = grid.CreateRow(3);
    pParent->AllowSubItems(TRUE);
    grid.AddRow(pParent, FALSE);
    ASSERT_TRUE(pParent->AddSubItem(grid.CreateRow(3), FALSE));
    grid.AdjustLayout();
    ASSERT_TRUE(pParent->HasExpandButton());
    const int nMargin = grid.GetLeftMarginWidth();
    ASSERT_GT(nMargin, 0);
    struct Case {
        int nTreeColumn;
        int nTreePos;
    };
    for (const Case& c : {Case{-1, 0}, Case{2, 2}}) {
        SCOPED_TRACE(c.nTreeColumn);
        grid.SetTreeColumn(c.nTreeColumn);
        const int cx = 400, cy = 300;
        DibCanvas page(cx, cy);
        Prepare(page.DC(), cx, cy);
        PrintPageInto(page, 1);
        const CRect rectRow = pParent->GetRect();
        ASSERT_FALSE(rectRow.IsRectEmpty());
        const GridPrintState& s = grid.GetPrintState();
        // The start of each column: the box in the tree column's margin only.
        for (int nPos = 0; nPos < 3; nPos++) {
            SCOPED_TRACE(nPos);
            const int x = rectRow.left + 80 * nPos + (nPos > c.nTreePos ? nMargin : 0);
            int nText = 0;
            for (int y = rectRow.top; y < rectRow.bottom; y++)
                for (int xBox = x; xBox < x + s.nButtonSize; xBox++)
                    nText += page.Pixel(xBox, y) == grid.GetPrintColors().clrText ? 1 : 0;
            if (nPos == c.nTreePos)
                EXPECT_GT(nText, 20);  // four edges and a sign
            else
                EXPECT_EQ(0, nText);
        }
        End();
    }
}

BOOL AnswerPrintRow(GridDispInfo* pInfo, LPARAM)
{
    if (pInfo->column >= 0) {
        pInfo->value.vt = VT_I4;
        pInfo->value.lVal = pInfo->row;
    }
    return TRUE;
}

TEST_F(GridPrint, AVirtualGridPrintsRowsBuiltForPaperAndKeepsItsScreenRows)
{
    grid.EnableVirtualMode(AnswerPrintRow, 0);
    grid.SetVirtualRowCount(100);
    const CRect rectScreen = grid.GetRow(0)->GetRect();
    DibCanvas canvas(400, 300);
    info.m_rectDraw.SetRect(0, 0, 400, 300);
    grid.InitPrintRange(&info, 0, 99);
    grid.SetPrinting(TRUE, &canvas.DC());
    grid.CreatePrintFonts(&canvas.DC(), &info);
    const int nPages = grid.PreparePrintLayout(&canvas.DC(), &info);
    const GridPrintState& s = grid.GetPrintState();
    const int nPerPage = s.rectRows.Height() / s.nRowHeight;
    ASSERT_GT(nPerPage, 0);
    EXPECT_EQ((100 + nPerPage - 1) / nPerPage, nPages);
    PrintPageInto(canvas, 2);
    CZaraGridRow* pPrinted = grid.GetPrintState().cache.GetCachedRow(nPerPage);
    ASSERT_NE(nullptr, pPrinted);
    EXPECT_EQ(s.rectRows.top - 1, pPrinted->GetRect().top);
    EXPECT_GT(Ink(canvas, s.rectRows), 100);
    // The screen's row 0 is another object, still where the screen has it.
    EXPECT_NE(grid.GetPrintState().cache.GetCachedRow(0), grid.GetVirtualCache().GetCachedRow(0));
    EXPECT_EQ(rectScreen, grid.GetVirtualCache().GetCachedRow(0)->GetRect());
    End();
}

// A virtual grid printed from a later row counts the rows before the range
// as any grid does: the page stands that far down.
TEST_F(GridPrint, AVirtualGridCountsTheRowsBeforeThePrintedRange)
{
    grid.EnableVirtualMode(AnswerPrintRow, 0);
    grid.SetVirtualRowCount(100);
    DibCanvas canvas(400, 300);
    info.m_rectDraw.SetRect(0, 0, 400, 300);
    grid.InitPrintRange(&info, 10, 99);
    grid.SetPrinting(TRUE, &canvas.DC());
    grid.CreatePrintFonts(&canvas.DC(), &info);
    ASSERT_GT(grid.PreparePrintLayout(&canvas.DC(), &info), 0);
    PrintPageInto(canvas, 1);
    const GridPrintState& s = grid.GetPrintState();
    EXPECT_EQ(10, s.range.nRowsBefore);
    EXPECT_EQ(10 * s.nRowHeight, s.nOffsetY);
    // The range's first row heads the page.
    CZaraGridRow* pFirst = grid.GetPrintState().cache.GetCachedRow(10);
    ASSERT_NE(nullptr, pFirst);
    EXPECT_EQ(s.rectRows.top - 1, pFirst->GetRect().top);
    End();
}

// ---- the grid view's print job on a pretend printer


// The view as an application maps the print command, recording the pages.
class PrintingGridView : public CZaraGridView {
public:
    std::vector<int> pages;
    int nMaxPage = 0;
    BOOL bPrintingDuringJob = FALSE;

    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override
    {
        CZaraGridView::OnBeginPrinting(pDC, pInfo);
        nMaxPage = (int)pInfo->GetMaxPage();
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        pages.push_back((int)pInfo->m_nCurPage);
        bPrintingDuringJob = GetGridCtrl()->IsPrinting();
        CZaraGridView::OnPrint(pDC, pInfo);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PrintingGridView, CZaraGridView)
ON_COMMAND(ID_FILE_PRINT, &PrintingGridView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &PrintingGridView::OnFilePrintPreview)
END_MESSAGE_MAP()

// Two columns, Name and Count, and rows "row" 0, 1, ...
void FillViewGrid(CZaraGridCtrl* pGrid, int cxName, int cxCount, int nRows)
{
    pGrid->InsertColumn(0, L"Name", cxName);
    pGrid->InsertColumn(1, L"Count", cxCount);
    for (int i = 0; i < nRows; i++) {
        CZaraGridRow* pRow = pGrid->CreateRow(2);
        pRow->GetItem(0)->SetValue(COleVariant(L"row"), FALSE);
        pRow->GetItem(1)->SetValue(COleVariant((long)i), FALSE);
        pGrid->AddRow(pRow, FALSE);
    }
    pGrid->AdjustLayout();
}

TEST(GridViewPrinting, ThePrintCommandPrintsEveryPageOfTheGridAndGivesTheScreenBack)
{
    CWinApp app(L"ui_grid_tests");  // the print path asks the program for its printer
    AFX_COMMONDIALOG_HOOK pfnOldDialog = AfxSetCommonDialogHook(&printer::AnswerDialog);
    AFX_PRINTERDC_HOOK pfnOldDC = AfxSetPrinterDCHook(&printer::MakeDC);
    AFX_PRINTJOB_HOOK pfnOldJob = AfxSetPrintJobHook(&printer::Spool);
    printer::g_calls.clear();

    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP, 0, 0, 600, 500, nullptr, nullptr));
    auto* pView = new PrintingGridView;  // deletes itself with its window
    ASSERT_TRUE(pView->Create(nullptr, L"view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &owner, 1, nullptr));
    CZaraGridCtrl* pGrid = pView->GetGridCtrl();
    ASSERT_NE(nullptr, pGrid);
    // The grid fills the view.
    CRect rectGrid;
    pGrid->GetWindowRect(rectGrid);
    EXPECT_EQ(CSize(300, 200), rectGrid.Size());
    pView->SetWindowPos(nullptr, 0, 0, 320, 240, SWP_NOMOVE | SWP_NOZORDER);
    pGrid->GetWindowRect(rectGrid);
    EXPECT_EQ(CSize(320, 240), rectGrid.Size());

    FillViewGrid(pGrid, 120, 80, 60);

    pView->SendMessage(WM_COMMAND, ID_FILE_PRINT);

    ASSERT_GT(pView->nMaxPage, 1);
    std::vector<int> expected;
    for (int p = 1; p <= pView->nMaxPage; p++)
        expected.push_back(p);
    EXPECT_EQ(expected, pView->pages);
    EXPECT_TRUE(pView->bPrintingDuringJob);
    ASSERT_FALSE(printer::g_calls.empty());
    EXPECT_EQ(L"StartDoc", printer::g_calls[1]);
    EXPECT_EQ(L"EndDoc", printer::g_calls.back());
    EXPECT_FALSE(pGrid->IsPrinting());
    EXPECT_EQ(nullptr, pGrid->GetPrintFont());
    EXPECT_EQ(pGrid->GetRowsRect().top, pGrid->GetRow(0)->GetRect().top);

    owner.DestroyWindow();
    CWnd::DeleteTempMap();
    ::DeleteObject(printer::g_hSheet);
    printer::g_hSheet = nullptr;
    printer::g_pBits = nullptr;
    AfxSetPrintJobHook(pfnOldJob);
    AfxSetPrinterDCHook(pfnOldDC);
    AfxSetCommonDialogHook(pfnOldDialog);
}

// A frame whose one pane is the printing grid view.
class PreviewFrame : public CFrameWnd {
public:
    PrintingGridView* pView = nullptr;
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        pView = new PrintingGridView;  // deletes itself with its window
        return pView->Create(nullptr, L"view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST,
                             pContext);
    }
};

TEST(GridViewPrinting, ThePreviewShowsTheGridsPagesReducedAndGivesTheScreenBack)
{
    CWinApp app(L"ui_grid_tests");
    AFX_COMMONDIALOG_HOOK pfnOldDialog = AfxSetCommonDialogHook(&printer::AnswerDialog);
    AFX_PRINTERDC_HOOK pfnOldDC = AfxSetPrinterDCHook(&printer::MakeDC);
    app.SelectPrinter(nullptr, nullptr, TRUE);

    auto* pFrame = new PreviewFrame;  // deletes itself with its window
    ASSERT_TRUE(pFrame->Create(nullptr, L"preview", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
    const HWND hFrame = pFrame->GetSafeHwnd();
    PrintingGridView* pView = pFrame->pView;
    ASSERT_NE(nullptr, pView);
    pFrame->SetActiveView(pView);
    pFrame->RecalcLayout();
    CZaraGridCtrl* pGrid = pView->GetGridCtrl();
    FillViewGrid(pGrid, 200, 100, 90);

    pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    auto* pPreview = dynamic_cast<CPreviewView*>(pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
    ASSERT_NE(nullptr, pPreview);
    EXPECT_TRUE(pGrid->IsPrinting());
    ASSERT_GT(pView->nMaxPage, 1);
    // The pages the grid laid out for the pretend printer's sheet.
    const GridPrintState& s = pGrid->GetPrintState();
    const int nPerPage = s.rectRows.Height() / s.nRowHeight;
    ASSERT_GT(nPerPage, 0);
    EXPECT_EQ((90 + nPerPage - 1) / nPerPage, pView->nMaxPage);

    // Each page drawn through the preview: a reduced copy of the sheet,
    // the header band inked, and on the last page white paper below the
    // last row.
    CRect rectView;
    pPreview->GetClientRect(rectView);
    DibCanvas screen(rectView.Width(), rectView.Height());
    const auto render = [&] {
        screen.DC().FillSolidRect(rectView, RGB(255, 255, 255));
        pPreview->OnPrepareDC(&screen.DC());
        pPreview->OnDraw(&screen.DC());
        return pPreview->m_pageInfoArray[0].rectScreen;
    };
    const auto ink = [&](CRect rect) {
        rect.IntersectRect(rect, CRect(0, 0, screen.Width(), screen.Height()));
        int n = 0;
        for (int y = rect.top; y < rect.bottom; y++)
            for (int x = rect.left; x < rect.right; x++)
                n += screen.Pixel(x, y) != RGB(255, 255, 255);
        return n;
    };
    pView->pages.clear();
    const CRect rectPage = render();
    ASSERT_GT(rectPage.Width(), 20);
    // Printer pixels to the preview's page, which shows the sheet reduced.
    const int cxSheet = ::GetDeviceCaps(printer::g_hDC, HORZRES);
    const int cySheet = ::GetDeviceCaps(printer::g_hDC, VERTRES);
    ASSERT_LT(rectPage.Width(), cxSheet);
    const auto toScreen = [&](int x, int y) {
        return CPoint(rectPage.left + ::MulDiv(x, rectPage.Width(), cxSheet),
                      rectPage.top + ::MulDiv(y, rectPage.Height(), cySheet));
    };
    const CRect rectHeader(toScreen(s.rectHeader.left, s.rectHeader.top) + CPoint(1, 1),
                           toScreen(s.rectHeader.right, s.rectHeader.bottom));
    const CRect rectRows(toScreen(s.rectRows.left, s.rectRows.top) + CPoint(1, 1),
                         toScreen(s.rectRows.right - 1, s.rectRows.bottom - 1));
    EXPECT_GT(ink(rectHeader), 10);
    EXPECT_GT(ink(rectRows), 100);
    EXPECT_EQ(std::vector<int>{1}, pView->pages);

    for (int p = 2; p <= pView->nMaxPage; p++)
        pFrame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
    pView->pages.clear();
    render();
    EXPECT_EQ(std::vector<int>{pView->nMaxPage}, pView->pages);
    const int nLastRows = 90 - (pView->nMaxPage - 1) * nPerPage;
    const CPoint ptBelow = toScreen(s.rectRows.left, s.rectRows.top + nLastRows * s.nRowHeight + s.nRowHeight);
    EXPECT_EQ(0, ink(CRect(ptBelow.x + 1, ptBelow.y, rectRows.right, rectRows.bottom)));
    EXPECT_GT(ink(CRect(rectRows.left, rectRows.top, rectRows.right, ptBelow.y)), 10);

    pFrame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    EXPECT_EQ(pView, pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
    EXPECT_FALSE(pGrid->IsPrinting());
    EXPECT_EQ(nullptr, pGrid->GetPrintFont());
    EXPECT_EQ(pGrid->GetRowsRect().top, pGrid->GetRow(0)->GetRect().top);

    ::DestroyWindow(hFrame);
    CWnd::DeleteTempMap();
    ::DeleteObject(printer::g_hSheet);
    printer::g_hSheet = nullptr;
    printer::g_pBits = nullptr;
    app.SelectPrinter(nullptr, nullptr, TRUE);
    AfxSetPrinterDCHook(pfnOldDC);
    AfxSetCommonDialogHook(pfnOldDialog);
}

}  // namespace

namespace grid_print_test_unit {

using GridRowMarkerOnPaper = GridOwnerFixture;

// Paper shows no current row: the marker that the screen shows is not drawn
// while the grid prints.
TEST_F(GridRowMarkerOnPaper, TheCurrentRowMarkerDrawsNothingWhilePrinting)
{
    AddRows(3);
    CZaraGridRow* pRow = grid.GetRow(1);
    ASSERT_NE(nullptr, pRow);
    const CRect rectMarker(0, 0, 24, 24);
    const auto inkOf = [&]() {
        DibCanvas canvas(rectMarker.Width(), rectMarker.Height());
        pRow->OnDrawRowMarker(&canvas.DC(), rectMarker);
        int n = 0;
        for (int y = 0; y < canvas.Height(); y++)
            for (int x = 0; x < canvas.Width(); x++)
                n += canvas.Pixel(x, y) != RGB(255, 255, 255) ? 1 : 0;
        return n;
    };
    EXPECT_GT(inkOf(), 3);  // on screen
    DibCanvas page(100, 100);
    grid.SetPrinting(TRUE, &page.DC());
    ScopedRestore endPrinting([this] { grid.SetPrinting(FALSE, nullptr); });
    EXPECT_EQ(0, inkOf());
}

}  // namespace grid_print_test_unit
