// The layout pass: areas, scroll bars, row heights, the group-by box and
// the hit tests that read the places it gives.
#include "GridTestOwner.h"

#include "../core/DibCanvas.h"

#include "CZaraGlobalUtils.h"
#include "CZaraReportCtrl.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using GridReport = ReportOwnerFixture;
using GridLayout = GridOwnerFixture;

CRect ChildRect(CWnd& parent, CWnd& child)
{
    CRect rect;
    child.GetWindowRect(rect);
    parent.ScreenToClient(rect);
    return rect;
}

TEST_F(GridLayout, WithoutRowsHeaderOrRowHeaderTheRowsFillTheClientAndNoBarShows)
{
    grid.EnableHeader(FALSE);
    CRect rectClient;
    grid.GetClientRect(rectClient);
    EXPECT_EQ(rectClient, grid.GetRowsRect());
    EXPECT_TRUE(grid.GetHeaderRect().IsRectEmpty());
    EXPECT_EQ(0, ChildRect(grid, grid.GetVertScrollBar()).Width());
    EXPECT_EQ(0, ChildRect(grid, grid.GetHorzScrollBar()).Width());
    EXPECT_FALSE(grid.GetVertScrollBar().IsWindowEnabled());

    // With the header the rows start below it; many rows bring the bar.
    grid.EnableHeader(TRUE);
    EXPECT_EQ(rectClient.top + grid.GetRowHeight() + 4, grid.GetRowsRect().top);
    AddRows(100);
    const CRect rectBar = ChildRect(grid, grid.GetVertScrollBar());
    EXPECT_EQ(::GetSystemMetrics(SM_CXVSCROLL), rectBar.Width());
    EXPECT_EQ(grid.GetRowsRect().right, rectBar.left);
    EXPECT_TRUE(grid.GetVertScrollBar().IsWindowEnabled());
    EXPECT_GT(grid.GetVertScrollTotal(), grid.GetRowsRect().Height());
}

TEST_F(GridLayout, AClientLowerThanOneRowKeepsTheRowsBottomAtTheClientBottom)
{
    const int nHeight = grid.GetRowHeight() + 4 + grid.GetRowHeight() / 2;
    grid.MoveWindow(0, 0, 300, nHeight);
    CRect rectClient;
    grid.GetClientRect(rectClient);
    EXPECT_EQ(rectClient.bottom, grid.GetRowsRect().bottom);
    EXPECT_LT(grid.GetRowsRect().Height(), grid.GetRowHeight());
}

TEST_F(GridLayout, TheGroupByBoxGrowsWithItsGroupingColumns)
{
    EXPECT_EQ(0, grid.GetGroupByBoxHeight());
    grid.ShowGroupByBox(TRUE);
    const int h = grid.GetBaseHeight();
    EXPECT_EQ(DpiScaleValue(16) + h, grid.GetGroupByBoxHeight());  // no grouping column yet
    grid.InsertGroupColumn(0, 0);
    EXPECT_EQ(DpiScaleValue(16) + h, grid.GetGroupByBoxHeight());
    grid.InsertGroupColumn(1, 1);
    grid.InsertGroupColumn(2, 2);
    EXPECT_EQ(h + DpiScaleValue(3) + 2 * DpiScaleValue(7) + 2 * DpiScaleValue(10), grid.GetGroupByBoxHeight());
    EXPECT_EQ(grid.GetGroupByBoxHeight(), grid.GetHeaderRect().top);
}

TEST_F(GridLayout, GroupByBoxItemsArePaintedAndHitInTheSameRectangle)
{
    grid.ShowGroupByBox(TRUE);
    grid.InsertGroupColumn(0, 1);
    grid.InsertGroupColumn(1, 2);
    CRect rect0, rect1;
    ASSERT_EQ(1, grid.GetGroupByBoxItemRect(0, rect0));
    ASSERT_EQ(2, grid.GetGroupByBoxItemRect(1, rect1));
    EXPECT_EQ(-1, grid.GetGroupByBoxItemRect(2, rect1 = CRect()));
    EXPECT_TRUE(rect1.IsRectEmpty());
    ASSERT_EQ(2, grid.GetGroupByBoxItemRect(1, rect1));
    // One height: the base row height and the margin.
    EXPECT_EQ(grid.GetBaseHeight() + DpiScaleValue(3), rect0.Height());
    // The staircase: the second item lower and right of the first.
    EXPECT_EQ(rect0.top + DpiScaleValue(10), rect1.top);
    EXPECT_GT(rect1.left, rect0.right);
    // A click on the last pixel row of an item hits it.
    EXPECT_EQ(1, grid.HitTestGroupByBox(CPoint(rect0.left + 2, rect0.bottom - 1)));
    EXPECT_EQ(2, grid.HitTestGroupByBox(CPoint(rect1.right - 1, rect1.bottom - 1)));
    EXPECT_EQ(-1, grid.HitTestGroupByBox(CPoint(rect0.left - 2, rect0.top)));
}

TEST_F(GridLayout, RowsOfSeveralLinesGrowByTheTextHeightPerLine)
{
    CZaraGridRow* pRow = grid.CreateMultiLineRow(3);
    grid.AddRow(pRow, FALSE);
    CZaraGridRow* pNext = grid.CreateRow(3);
    grid.AddRow(pNext, FALSE);
    grid.AdjustLayout();
    const int h = grid.GetRowHeight();
    EXPECT_EQ(h + 2 * (h - 4), pRow->GetRect().Height());
    EXPECT_EQ(pRow->GetRect().bottom, pNext->GetRect().top);
    EXPECT_EQ(h, pNext->GetRect().Height());
}

// A grid whose scroll model lays the grid out again from inside the pass.
class ReenteringGrid : public CZaraGridCtrl {
public:
    void UpdateScrollBars() override
    {
        nDepth++;
        nMaxDepth = std::max(nMaxDepth, nDepth);
        AdjustLayout();
        CZaraGridCtrl::UpdateScrollBars();
        nDepth--;
    }
    int nDepth = 0;
    int nMaxDepth = 0;
};

TEST_F(GridLayout, ANestedLayoutDoesNothing)
{
    ReenteringGrid nested;
    nested.InsertColumn(0, L"c", 50);
    ASSERT_TRUE(nested.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &owner, 7));
    nested.AdjustLayout();
    EXPECT_EQ(1, nested.nMaxDepth);
    EXPECT_FALSE(nested.GetRowsRect().IsRectEmpty());
    nested.DestroyWindow();
}

// A row the rows area's bottom cuts is found below that edge only when
// asked to hit anywhere; the id names the row index and the cell's column.
TEST_F(GridLayout, AnAnywhereHitTestFindsTheCutRowBelowTheRowsArea)
{
    AddRows(30);
    const int h = grid.GetRowHeight();
    ASSERT_GT(h, 2);
    CZaraGridRow* pCut = nullptr;
    for (int dy = 0; dy < h && pCut == nullptr; dy++) {
        grid.SetWindowPos(nullptr, 0, 0, 400, 300 - dy, SWP_NOMOVE | SWP_NOZORDER);
        const int yBottom = grid.GetRowsRect().bottom;
        for (int i = 0; i < grid.GetRowCount() && pCut == nullptr; i++) {
            const CRect rect = grid.GetRow(i)->GetRect();
            if (rect.top < yBottom && rect.bottom > yBottom)
                pCut = grid.GetRow(i);
        }
    }
    ASSERT_NE(nullptr, pCut);
    CZaraGridRow* pRow2 = grid.GetRow(2);
    const int x = pCut->GetItem(1)->GetRect().CenterPoint().x;
    const CPoint ptBelow(x, grid.GetRowsRect().bottom);
    const CPoint ptMargin(pRow2->GetRect().left + 2, pRow2->GetRect().top + 2);
    struct Case {
        CPoint pt;
        BOOL bAnywhere;
        CZaraGridRow* pRow;
        CZaraGridCellID id;
    } const cases[] = {
        {pRow2->GetItem(1)->GetRect().CenterPoint(), FALSE, pRow2, CZaraGridCellID(2, 1)},
        {ptMargin, FALSE, pRow2, CZaraGridCellID(2, -1)},
        {ptBelow, FALSE, nullptr, CZaraGridCellID(-1, -1)},
        {ptBelow, TRUE, pCut, CZaraGridCellID(pCut->GetRowId(), 1)},
        {CPoint(x, pCut->GetRect().bottom + 2 * h), TRUE, nullptr, CZaraGridCellID(-1, -1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y << " " << c.bAnywhere);
        CZaraGridCellID id(7, 7);
        CZaraGridItem* pItem = nullptr;
        EXPECT_EQ(c.pRow, grid.HitTest(c.pt, &id, &pItem, nullptr, c.bAnywhere));
        EXPECT_EQ(c.id.m_nRow, id.m_nRow);
        EXPECT_EQ(c.id.m_nColumn, id.m_nColumn);
        EXPECT_EQ(c.id.m_nColumn >= 0, pItem != nullptr);
    }

    // On a grouping row the column is -1, though its caption is a cell.
    grid.SetVertScrollPos(0);
    grid.InsertGroupColumn(0, 0);
    grid.AdjustLayout();
    CZaraGridRow* pGroup = grid.GetRow(0);
    ASSERT_TRUE(pGroup != nullptr && pGroup->IsAutoGroup());
    CZaraGridCellID id(7, 7);
    EXPECT_EQ(pGroup, grid.HitTest(pGroup->GetRect().CenterPoint(), &id));
    EXPECT_EQ(0, id.m_nRow);
    EXPECT_EQ(-1, id.m_nColumn);
}

// A cell answers itself and the value area for a point in it (the line after
// it included), and nothing for a point outside, leaving the area alone.
TEST_F(GridLayout, ACellsHitTestAnswersTheCellAndItsValueAreaOrNothing)
{
    AddRows(3);
    CZaraGridItem* pCell = grid.GetRow(1)->GetItem(1);
    const CRect rect = pCell->GetRect();
    ASSERT_FALSE(rect.IsRectEmpty());
    struct Case {
        CPoint pt;
        bool bHit;
    } cases[] = {
        {rect.CenterPoint(), true},
        {rect.TopLeft(), true},
        {CPoint(rect.right, rect.top + 1), true},
        {CPoint(rect.right + 1, rect.top + 1), false},
        {CPoint(rect.left - 1, rect.top + 1), false},
        {CPoint(rect.left + 1, rect.top - 1), false},
        {CPoint(rect.left + 1, rect.bottom), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
        int nArea = -1;
        EXPECT_EQ(c.bHit ? pCell : nullptr, pCell->HitTest(c.pt, &nArea));
        EXPECT_EQ(c.bHit ? (int)CZaraGridRow::HitItem : -1, nArea);
    }
    // The area may be left out.
    EXPECT_EQ(pCell, pCell->HitTest(rect.CenterPoint(), nullptr));
}

TEST_F(GridLayout, HitTestsFindRowsCellsAndHeaderParts)
{
    AddRows(30);
    CZaraGridRow* pRow = grid.GetRow(2);
    const CZaraGridItem* pCell = pRow->GetItem(1);
    int nArea = -1;
    CZaraGridItem* pHit = nullptr;
    EXPECT_EQ(pRow, grid.HitTest(pCell->GetRect().CenterPoint(), nullptr, &pHit, &nArea));
    EXPECT_EQ((int)CZaraGridRow::HitItem, nArea);
    EXPECT_EQ(pCell, pHit);
    // The left margin before the first cell is the row itself.
    EXPECT_EQ(pRow, grid.HitTest(CPoint(pRow->GetRect().left + 2, pRow->GetRect().top + 2), nullptr, &pHit, &nArea));
    EXPECT_EQ((int)CZaraGridRow::HitRow, nArea);
    EXPECT_EQ(nullptr, pHit);
    EXPECT_EQ(nullptr, grid.HitTest(CPoint(5, grid.GetHeaderRect().top + 1)));

    // Scrolled: the walk starts at the first row shown.
    grid.SetVertScrollPos(10 * grid.GetRowHeight());
    EXPECT_EQ(10, grid.GetFirstVisibleRow());
    EXPECT_EQ(grid.GetRow(10), grid.HitTest(CPoint(100, grid.GetRowsRect().top + 1)));

    CRect rectColumn;
    ASSERT_TRUE(grid.GetColumnsInfo().GetColumnRect(1, rectColumn));
    const int y = grid.GetHeaderRect().CenterPoint().y;
    EXPECT_EQ(1, grid.HitTestColumn(CPoint(rectColumn.CenterPoint().x, y), &nArea));
    EXPECT_EQ(0, nArea);
    // The border counts within 2 pixels on either side of the right edge.
    EXPECT_EQ(1, grid.HitTestColumn(CPoint(rectColumn.right + 2, y), &nArea));
    EXPECT_EQ(1, nArea);
    EXPECT_EQ(1, grid.HitTestColumn(CPoint(rectColumn.right - 2, y), &nArea));
    EXPECT_EQ(1, nArea);
    EXPECT_EQ(2, grid.HitTestColumn(CPoint(rectColumn.right + 3, y), &nArea));
    EXPECT_EQ(0, nArea);
    // The first column's item carries the left margin; the free area follows the last.
    CRect rectFirst, rectFree;
    ASSERT_TRUE(grid.GetColumnsInfo().GetColumnRect(0, rectFirst));
    EXPECT_EQ(80 + grid.GetLeftMarginWidth(), rectFirst.Width());
    ASSERT_TRUE(grid.GetColumnsInfo().GetColumnRect(3, rectFree));
    EXPECT_EQ(grid.GetHeaderRect().right + 2, rectFree.right);
    // With check boxes the header's box sits right of the offsets.
    grid.EnableCheckBoxes(TRUE);
    ASSERT_TRUE(grid.GetColumnsInfo().GetColumnRect(0, rectFirst));
    const int xBox = rectFirst.left + grid.GetLeftMarginWidth() + 2;
    EXPECT_EQ(0, grid.HitTestColumn(CPoint(xBox, y), &nArea));
    EXPECT_EQ(3, nArea);
    EXPECT_EQ(0, grid.HitTestColumn(CPoint(xBox + grid.GetRowHeight() + 2, y), &nArea));
    EXPECT_EQ(0, nArea);
}

TEST_F(GridLayout, ACollapsedGroupHidesItsRowsAndTheRowsBehindMoveUp)
{
    CZaraGridRow* pParent = grid.CreateRow(3);
    pParent->AllowSubItems(TRUE);
    grid.AddRow(pParent, FALSE);
    CZaraGridRow* pChild = grid.CreateRow(3);
    pParent->AddSubItem(pChild, FALSE);
    CZaraGridRow* pAfter = grid.CreateRow(3);
    grid.AddRow(pAfter, FALSE);
    grid.AdjustLayout();
    const int h = grid.GetRowHeight();
    EXPECT_EQ(pParent->GetRect().top + 2 * h, pAfter->GetRect().top);
    pParent->Expand(FALSE);
    EXPECT_TRUE(pChild->GetRect().IsRectEmpty());
    EXPECT_EQ(pParent->GetRect().top + h, pAfter->GetRect().top);
    pParent->Expand(TRUE);
    EXPECT_EQ(pParent->GetRect().bottom, pChild->GetRect().top);
}

TEST_F(GridLayout, EveryShownRowStandsAtItsOwnPlaceInViewOrNot)
{
    // Rows of one and three lines, a collapsed parent with hidden sub-rows.
    std::vector<CZaraGridRow*> rows;
    for (int i = 0; i < 120; i++) {
        CZaraGridRow* pRow = i % 7 == 3 && i % 10 != 5 ? grid.CreateMultiLineRow(3) : grid.CreateRow(3);
        if (i % 10 == 5) {
            pRow->AllowSubItems(TRUE);
            grid.AddRow(pRow, FALSE);
            for (int k = 0; k < 3; k++)
                pRow->AddSubItem(grid.CreateRow(3), FALSE);
            if (i % 20 == 5)
                pRow->Expand(FALSE);
        } else {
            grid.AddRow(pRow, FALSE);
        }
    }
    grid.AdjustLayout();
    const int nRowsLeft = grid.GetRowsRect().left;
    const int nWidth = grid.GetColumnsInfo().GetTotalWidth();
    for (int nScroll : {0, 333, 2000, 100000}) {
        grid.SetVertScrollPos(nScroll);
        // Every row's place, summed from the top; only hidden rows have none.
        int y = grid.GetRowsRect().top - grid.GetVertScrollPos();
        int nAbove = 0, nBelow = 0;
        for (int i = 0; i < grid.GetRowCount(); i++) {
            CZaraGridRow* pRow = grid.GetRow(i);
            const int h = pRow->IsVisible() ? grid.GetRowHeightFor(pRow) : 0;
            const CRect rect = pRow->GetRect();
            if (h > 0) {
                EXPECT_EQ(CRect(nRowsLeft, y, nRowsLeft + nWidth, y + h), rect) << "row " << i << " at " << nScroll;
                nAbove += y + h <= grid.GetRowsRect().top ? 1 : 0;
                nBelow += y >= grid.GetRowsRect().bottom ? 1 : 0;
            } else {
                EXPECT_TRUE(rect.IsRectEmpty()) << "row " << i << " at " << nScroll;
            }
            y += h;
        }
        EXPECT_GT(nAbove + nBelow, 0) << nScroll;
        // The bottom of the content is the scroll total.
        EXPECT_EQ(grid.GetVertScrollTotal(), y - (grid.GetRowsRect().top - grid.GetVertScrollPos())) << nScroll;
    }
}

TEST_F(GridReport, DefaultsOfTheReportControl)
{
    EXPECT_FALSE(report.IsEditable());
    EXPECT_TRUE(report.IsWholeRowSel());
    EXPECT_FALSE(report.IsGridLinesEnabled());
    EXPECT_FALSE(report.IsFocusedCellMarked());
    EXPECT_EQ(0, report.GetLeftMarginWidth());
    EXPECT_EQ(report.GetRowHeight() + DpiScaleValue(16), report.GetGroupRowHeight());
    EXPECT_EQ(0, report.GetGroupIndentWidth());
    report.InsertGroupColumn(0, 0);
    report.InsertGroupColumn(1, 1);
    EXPECT_EQ(report.GetBaseHeight(), report.GetGroupIndentWidth());  // (n - 1) x h
    EXPECT_FALSE(report.IsPreviewEnabled());
    EXPECT_EQ(0, report.GetDescriptionAreaHeight());

    // Group rows are report rows without cells, as tall as the band.
    report.RemoveGroupColumn(1);
    CZaraGridRow* pRow = report.CreateRow(2);
    pRow->GetItem(0)->SetValue(COleVariant(L"a.nsf"), FALSE);
    report.AddRow(pRow, FALSE);
    report.AdjustLayout();
    CZaraGridRow* pBand = report.GetRow(0);
    ASSERT_NE(nullptr, pBand);
    EXPECT_TRUE(pBand->IsAutoGroup());
    EXPECT_FALSE(pBand->HasCells());
    EXPECT_EQ(L"NSF Name: a.nsf", std::wstring(pBand->GetName()));
    EXPECT_EQ(report.GetGroupRowHeight(), pBand->GetRect().Height());
    EXPECT_EQ(report.GetRowHeight(), pRow->GetRect().Height());
    EXPECT_EQ(0, pRow->GetHierarchyLevel());  // a report row under a band is not indented

    // The description area: measured once the preview is on.
    CZaraReportRow* pReportRow = DYNAMIC_DOWNCAST(CZaraReportRow, pRow);
    ASSERT_NE(nullptr, pReportRow);
    pReportRow->SetDescription(L"A description long enough to need a line or two under the cells.");
    report.EnablePreview(TRUE);
    EXPECT_GT(report.GetDescriptionAreaHeight(), 0);
    EXPECT_GT(pRow->GetRect().Height(), report.GetRowHeight());
    EXPECT_LE(pRow->GetRect().Height(), report.GetRowHeight() + report.GetDescriptionAreaHeight());
    EXPECT_EQ(report.GetRowHeight(), pRow->GetItem(1)->GetRect().Height());  // the cells keep their band
}

}  // namespace

namespace {

// A placed row made a group row, or a plain one again, takes the height of
// its kind at the next pass, and the rows below it follow.
TEST_F(GridReport, ARowMadeAGroupRowTakesTheGroupHeightAtTheNextPass)
{
    for (int i = 0; i < 4; i++)
        report.AddRow(report.CreateRow(2), FALSE);
    report.AdjustLayout();
    const int nPlain = report.GetRow(0)->GetRect().Height();
    ASSERT_GT(nPlain, 0);
    ASSERT_NE(nPlain, report.GetGroupRowHeight());
    CZaraGridRow* pRow = report.GetRow(1);
    const struct {
        BOOL bGroup;
        int nHeight;
    } cases[] = {{TRUE, report.GetGroupRowHeight()}, {FALSE, nPlain}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bGroup);
        pRow->AllowSubItems(c.bGroup);
        report.AdjustLayout();
        EXPECT_EQ(c.nHeight, pRow->GetRect().Height());
        for (int i = 1; i < 4; i++)
            EXPECT_EQ(report.GetRow(i - 1)->GetRect().bottom, report.GetRow(i)->GetRect().top) << i;
    }
}

TEST_F(GridReport, GroupBandsShowCheckBoxesOnlyWhenAskedTo)
{
    CZaraGridRow* pRow = report.CreateRow(2);
    pRow->GetItem(0)->SetValue(COleVariant(L"a.nsf"), FALSE);
    report.AddRow(pRow, FALSE);
    report.InsertGroupColumn(0, 0);
    report.EnableCheckBoxes(TRUE);
    report.AdjustLayout();
    CZaraGridRow* pBand = report.GetRow(0);
    ASSERT_TRUE(pBand != nullptr && pBand->IsAutoGroup());
    EXPECT_FALSE(pBand->HasCheckBox());
    EXPECT_TRUE(pRow->HasCheckBox());
    report.EnableGroupCheckBoxes(TRUE);
    EXPECT_TRUE(pBand->HasCheckBox());
    // The band's name lies right of its box, in the lower part of the band.
    const CRect rectName = pBand->GetNameRect();
    EXPECT_EQ(pBand->GetRect().top + (report.GetGroupRowHeight() - report.GetRowHeight()) / 2, rectName.top);
    report.EnableGroupCheckBoxes(FALSE);
    EXPECT_EQ(rectName.left - report.GetRowHeight(), pBand->GetNameRect().left);
}

// A row with a description: its check box stays in the cells' band, and
// the description's left strip below the box is not the box.
TEST_F(GridReport, ACheckBoxStaysInTheCellsBandAboveTheDescription)
{
    CZaraGridRow* pRow = report.CreateRow(2);
    DYNAMIC_DOWNCAST(CZaraReportRow, pRow)->SetDescription(L"A description long enough for a line or two.");
    report.AddRow(pRow, FALSE);
    report.EnableCheckBoxes(TRUE);
    report.EnablePreview(TRUE);
    // The box stands in the first column: wide enough to hold it.
    report.GetColumnsInfo().SetColumnWidth(0, 80);
    report.AdjustLayout();
    const CRect rectRow = pRow->GetRect();
    const int nBand = report.GetRowHeight();
    ASSERT_GT(rectRow.Height(), nBand + 4);
    const CRect rectBox = pRow->GetCheckBoxRect(report.GetRowLevelIndent(pRow));
    EXPECT_EQ(rectRow.top, rectBox.top);
    EXPECT_EQ(rectRow.top + nBand, rectBox.bottom);
    const int x = rectBox.CenterPoint().x;
    int nArea = -1;
    EXPECT_EQ(pRow, pRow->HitTest(CPoint(x, rectRow.top + nBand / 2), nullptr, nullptr, &nArea));
    EXPECT_EQ(CZaraGridRow::HitCheckBox, nArea);
    EXPECT_EQ(pRow, pRow->HitTest(CPoint(x, rectRow.bottom - 2), nullptr, nullptr, &nArea));
    EXPECT_NE(CZaraGridRow::HitCheckBox, nArea);
}

// A new font measures the descriptions again, in that font.
TEST_F(GridReport, ANewFontMeasuresTheDescriptionsAgain)
{
    CZaraGridRow* pRow = report.CreateRow(2);
    DYNAMIC_DOWNCAST(CZaraReportRow, pRow)
        ->SetDescription(L"A description long enough to take a line or two in the report's narrow width here.");
    report.AddRow(pRow, FALSE);
    report.EnablePreview(TRUE);
    report.AdjustLayout();
    const int nSmall = pRow->GetRect().Height() - report.GetRowHeight();
    ASSERT_GT(nSmall, 0);
    CFont fontBig;
    ASSERT_TRUE(fontBig.CreatePointFont(240, L"Arial"));
    report.SendMessage(WM_SETFONT, (WPARAM)fontBig.GetSafeHandle(), TRUE);
    report.AdjustLayout();
    EXPECT_GT(pRow->GetRect().Height() - report.GetRowHeight(), nSmall);
    report.SendMessage(WM_SETFONT, 0, TRUE);
}

TEST_F(GridReport, TheDescriptionAreaTakesTheRowsColours)
{
    CZaraGridRow* pRow = report.CreateRow(2);
    DYNAMIC_DOWNCAST(CZaraReportRow, pRow)->SetDescription(L"x");
    report.AddRow(pRow, FALSE);
    DARO_GRID_COLOR_DATA colors;
    colors.m_EvenColors.m_clrBackground = RGB(200, 230, 120);
    report.SetColorTheme(colors, FALSE);
    report.EnablePreview(TRUE);
    report.AdjustLayout();
    ASSERT_GT(pRow->GetRect().Height(), report.GetRowHeight());
    DibCanvas canvas(400, 300);
    report.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
    // Right of the description text, under the cells.
    const CPoint pt(pRow->GetRect().right - 10, pRow->GetRect().bottom - 2);
    EXPECT_EQ(RGB(200, 230, 120), canvas.Pixel(pt.x, pt.y));
}

// The description's indents: set ones, half the row height otherwise, or
// the anchor column's place once the layout has arranged the columns.
TEST_F(GridReport, PreviewIndentsSetOrFollowingTheAnchorColumn)
{
    report.AdjustLayout();
    const int nHalf = report.GetRowHeight() / 2;
    EXPECT_EQ(nHalf, report.GetPreviewMargins(nullptr).left);
    EXPECT_EQ(nHalf, report.GetPreviewMargins(nullptr).right);

    report.SetPreviewIndents(7, 9);
    EXPECT_EQ(7, report.GetPreviewMargins(nullptr).left);
    EXPECT_EQ(9, report.GetPreviewMargins(nullptr).right);

    report.SetPreviewFollowsAnchorColumn(TRUE);
    report.AdjustLayout();
    EXPECT_EQ(DpiScaleValue(3), report.GetPreviewLeftIndent());  // every column is an anchor
    EXPECT_EQ(DpiScaleValue(3), report.GetPreviewMargins(nullptr).left);
}

// A report marks whole rows: with whole-row selection switched off the
// focused cell still gets no marking of its own.
TEST_F(GridReport, TheFocusedCellIsNotMarkedWithoutWholeRowSelectionEither)
{
    report.SetWholeRowSel(FALSE);
    EXPECT_FALSE(report.IsFocusedCellMarked());
}

// A report whose rows may not be taller than the row height (the report
// option off) measures no description.
class ReportWithFixedRowHeights : public CZaraReportCtrl {
public:
    ReportWithFixedRowHeights() { m_bReportOption = FALSE; }
};
using GridReportFixedHeights = GridOwnerFixtureOf<ReportWithFixedRowHeights>;

TEST_F(GridReportFixedHeights, ADescriptionTakesNoRoomWithoutVariableRowHeights)
{
    CZaraGridRow* pRow = grid.CreateRow(grid.GetColumnCount());
    CZaraReportRow* pReportRow = DYNAMIC_DOWNCAST(CZaraReportRow, pRow);
    ASSERT_NE(nullptr, pReportRow);
    pReportRow->SetDescription(L"A description long enough for a line or two under the cells.");
    grid.AddRow(pRow, FALSE);
    grid.EnablePreview(TRUE);
    grid.AdjustLayout();
    EXPECT_EQ(0, grid.CalcDescriptionHeight(pReportRow));
    EXPECT_EQ(grid.GetRowHeight(), pRow->GetRect().Height());
}

// A description takes its lines and two scaled pixels above and below, up
// to the description area; an indent that follows the anchor column has the
// descriptions measured again when the anchor moves.
TEST_F(GridReport, DescriptionsTakeTheirLinesPlusMarginsAndFollowTheAnchorIndent)
{
    report.SetColumnWidth(0, 120);
    report.SetColumnWidth(1, 120);
    const wchar_t* texts[] = {L"", L"short", nullptr};
    CString strLong;
    for (int i = 0; i < 60; i++)
        strLong += L"lengthy ";
    std::vector<CZaraReportRow*> rows;
    for (const wchar_t* psz : texts) {
        auto* pRow = DYNAMIC_DOWNCAST(CZaraReportRow, report.CreateRow(2));
        pRow->SetDescription(psz != nullptr ? CString(psz) : strLong);
        report.AddRow(pRow, FALSE);
        rows.push_back(pRow);
    }
    report.EnablePreview(TRUE);
    report.AdjustLayout();
    CClientDC dc(&report);
    CFont* pOld = report.SelectGridFont(&dc);
    TEXTMETRICW tm = {};
    dc.GetTextMetrics(&tm);
    const int h = report.GetRowHeight();
    const int nMargins = 2 * DpiScaleValue(2);
    const int expected[] = {h, h + tm.tmHeight + nMargins, h + report.GetDescriptionAreaHeight()};
    for (size_t i = 0; i < rows.size(); i++)
        EXPECT_EQ(expected[i], rows[i]->GetRect().Height()) << i;

    // A text on one line at the default indents that needs two once the
    // indent moves to the second column.
    const int nRowWidth = report.GetColumnsInfo().GetTotalWidth();
    const int nHalf = h / 2;
    const int nOneLine = nRowWidth - 2 * nHalf;
    const int nMoved = nRowWidth - (120 + DpiScaleValue(3)) - nHalf;
    CString strText;
    while (dc.GetTextExtent(strText).cx <= nMoved + 10)
        strText += L"ab ";
    ASSERT_LT(dc.GetTextExtent(strText).cx, nOneLine - 10);
    dc.SelectObject(pOld);
    rows[1]->SetDescription(strText);
    report.ResetPreviewHeights();
    report.AdjustLayout();
    EXPECT_EQ(h + tm.tmHeight + nMargins, rows[1]->GetRect().Height());
    report.GetColumnsInfo().SetPreviewAnchor(0, FALSE);
    report.SetPreviewFollowsAnchorColumn(TRUE);
    report.AdjustLayout();
    EXPECT_EQ(120 + DpiScaleValue(3), report.GetPreviewLeftIndent());
    EXPECT_EQ(h + 2 * tm.tmHeight + nMargins, rows[1]->GetRect().Height());
}

// The grid font's metrics on a client DC of the report.
struct ReportFontMetrics {
    explicit ReportFontMetrics(CZaraReportCtrl& report) : dc(&report)
    {
        pOld = report.SelectGridFont(&dc);
        dc.GetTextMetrics(&tm);
    }
    ~ReportFontMetrics() { dc.SelectObject(pOld); }
    int Width(const CString& str) { return dc.GetTextExtent(str).cx; }

    CClientDC dc;
    CFont* pOld = nullptr;
    TEXTMETRICW tm = {};
};

// A report row placed at a rectangle grows by its description, measured
// once for the first rectangle with room: a row without width would take
// its text a word to a line.
TEST_F(GridReport, AReportRowGrowsByItsDescriptionMeasuredForTheRectangleItIsGiven)
{
    auto* pRow = DYNAMIC_DOWNCAST(CZaraReportRow, report.CreateRow(2));
    ASSERT_NE(nullptr, pRow);
    report.AddRow(pRow, FALSE);
    report.EnablePreview(TRUE);
    ReportFontMetrics font(report);
    CString strText;
    while (font.Width(strText) <= 200)
        strText += L"ab ";
    ASSERT_LT(font.Width(strText), 400);
    pRow->SetDescription(strText);
    const int h = report.GetRowHeight();
    const int nOneLine = font.tm.tmHeight + 2 * DpiScaleValue(2);

    CRect rect(10, 20, 10, 20 + h);
    pRow->AdjustRowRect(rect);
    EXPECT_EQ(CRect(10, 20, 10, 20 + h), rect);
    EXPECT_EQ(-1, pRow->GetDescriptionHeight());

    rect.SetRect(0, 20, 600, 20 + h);
    pRow->AdjustRowRect(rect);
    EXPECT_EQ(20 + h + nOneLine, rect.bottom);
    EXPECT_EQ(nOneLine, pRow->GetDescriptionHeight());
    // Measured once: a narrower rectangle later keeps the height.
    rect.SetRect(0, 20, 150, 20 + h);
    pRow->AdjustRowRect(rect);
    EXPECT_EQ(20 + h + nOneLine, rect.bottom);

    // Measured anew for the narrow rectangle, the text takes more lines.
    pRow->ResetDescriptionHeight();
    rect.SetRect(0, 20, 150, 20 + h);
    pRow->AdjustRowRect(rect);
    EXPECT_GT(rect.Height(), h + nOneLine);
    EXPECT_LE(rect.Height(), h + report.GetDescriptionAreaHeight());
    EXPECT_EQ(rect.Height() - h, pRow->CalcDescriptionHeight(CRect(0, 20, 150, 20 + h)));
    EXPECT_EQ(nOneLine, pRow->CalcDescriptionHeight(CRect(0, 20, 600, 20 + h)));
}

// A description set after the layout is measured again at the next pass,
// and the rows below make room for it.
TEST_F(GridReport, AChangedDescriptionMovesTheRowsBelowIt)
{
    std::vector<CZaraReportRow*> rows;
    for (int i = 0; i < 2; i++) {
        auto* pRow = DYNAMIC_DOWNCAST(CZaraReportRow, report.CreateRow(2));
        report.AddRow(pRow, FALSE);
        rows.push_back(pRow);
    }
    rows[0]->SetDescription(L"short");
    report.EnablePreview(TRUE);
    report.AdjustLayout();
    ReportFontMetrics font(report);
    const int h = report.GetRowHeight();
    ASSERT_EQ(h + font.tm.tmHeight + 2 * DpiScaleValue(2), rows[0]->GetRect().Height());

    CString strLong;
    for (int i = 0; i < 60; i++)
        strLong += L"lengthy ";
    rows[0]->SetDescription(strLong);
    report.AdjustLayout();
    EXPECT_EQ(h + report.GetDescriptionAreaHeight(), rows[0]->GetRect().Height());
    EXPECT_EQ(rows[0]->GetRect().bottom, rows[1]->GetRect().top);
}

// While the rows area is empty no row is placed, so no description is
// measured; once the report has room the descriptions take their lines.
TEST_F(GridReport, DescriptionsAreMeasuredOnceTheRowsAreaHasRoom)
{
    report.MoveWindow(0, 0, 0, 0);
    report.SetColumnWidth(0, 150);
    report.SetColumnWidth(1, 150);
    auto* pRow = DYNAMIC_DOWNCAST(CZaraReportRow, report.CreateRow(2));
    pRow->SetDescription(L"one two three four five six");
    report.AddRow(pRow, FALSE);
    report.EnablePreview(TRUE);
    report.AdjustLayout();
    ASSERT_TRUE(report.GetRowsRect().IsRectEmpty());

    report.MoveWindow(0, 0, 400, 300);
    report.AdjustLayout();
    ReportFontMetrics font(report);
    // The row spans its columns, not the rows area.
    ASSERT_LT(font.Width(L"one two three four five six"),
              report.GetColumnsInfo().GetTotalWidth() - report.GetRowHeight());
    EXPECT_EQ(report.GetRowHeight() + font.tm.tmHeight + 2 * DpiScaleValue(2), pRow->GetRect().Height());
}

// The even rows' text colour writes the description even when their colours
// fill nothing (the grid's background shows under it).
TEST_F(GridReport, TheEvenRowsTextColourWritesTheDescriptionWithoutAFillOfItsOwn)
{
    auto* pRow = DYNAMIC_DOWNCAST(CZaraReportRow, report.CreateRow(2));
    pRow->SetDescription(L"WWWW MMMM WWWW");
    report.AddRow(pRow, FALSE);
    DARO_GRID_COLOR_DATA colors;
    colors.m_clrBackground = RGB(250, 250, 240);
    colors.m_EvenColors.m_clrText = RGB(200, 0, 0);
    report.SetColorTheme(colors, FALSE);
    report.EnablePreview(TRUE);
    report.AdjustLayout();
    ASSERT_EQ(0, pRow->GetRowId());
    ASSERT_FALSE(pRow->IsSelected());
    DibCanvas canvas(400, 300);
    report.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
    const CRect rectRow = pRow->GetRect();
    int nRed = 0;
    for (int y = rectRow.top + report.GetRowHeight(); y < rectRow.bottom; y++)
        for (int x = rectRow.left; x < std::min((int)rectRow.right, 400); x++)
            if (canvas.Pixel(x, y) == RGB(200, 0, 0))
                nRed++;
    EXPECT_GT(nRed, 10);
}

// An unset row header width takes its default with the layout.
TEST_F(GridLayout, RowHeaderWidthDefaultsWhenUnset)
{
    grid.EnableRowHeader(TRUE, 0);
    EXPECT_EQ(DpiScaleValue(30), grid.GetRowHeaderWidth());
    EXPECT_EQ(DpiScaleValue(30), grid.GetRowsRect().left);
}

}  // namespace

namespace grid_layout_test_unit {

// A grid whose group rows stand taller than its other rows.
class TallGroupGrid : public CZaraGridCtrl {
public:
    void RecalcRowHeights() override
    {
        CZaraGridCtrl::RecalcRowHeights();
        m_nGroupRowHeight = m_nRowHeight + 10;
    }
};

using GridGroupHeights = GridOwnerFixtureOf<TallGroupGrid>;

// Every row with the group flag is a group row tall, however it got the
// flag; the rows after it stand below that height.
TEST_F(GridGroupHeights, EveryRowWithTheGroupFlagTakesTheGroupRowHeight)
{
    CZaraGridRow* pPlain = grid.CreateRow(3);
    grid.AddRow(pPlain, FALSE);
    CZaraGridRow* pParent = grid.CreateRow(3);
    pParent->AllowSubItems(TRUE);
    grid.AddRow(pParent, FALSE);
    CZaraGridRow* pCaption = grid.CreateCaptionRow(L"caption");
    grid.AddRow(pCaption, FALSE);
    CZaraGridRow* pGroup = new CZaraGridRow(CString(L"group"));
    grid.AddRow(pGroup, FALSE);
    CZaraGridRow* pLast = grid.CreateRow(3);
    grid.AddRow(pLast, FALSE);
    grid.AdjustLayout();
    const int h = grid.GetRowHeight();
    ASSERT_EQ(h + 10, grid.GetGroupRowHeight());
    struct Case {
        const char* name;
        CZaraGridRow* pRow;
        int nHeight;
    } const cases[] = {
        {"plain", pPlain, h},
        {"allowing sub-rows", pParent, h + 10},
        {"caption", pCaption, h + 10},
        {"group", pGroup, h + 10},
        {"plain after them", pLast, h},
    };
    int y = grid.GetRowsRect().top;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.nHeight, grid.GetRowHeightFor(c.pRow));
        EXPECT_EQ(y, c.pRow->GetRect().top);
        EXPECT_EQ(c.nHeight, c.pRow->GetRect().Height());
        y += c.nHeight;
    }
}

// A row ends with its last column: right of it nothing is hit, though the
// rows area goes on.
TEST_F(GridLayout, APointRightOfTheLastColumnHitsNoRow)
{
    AddRows(5);
    CZaraGridRow* pRow = grid.GetRow(2);
    const int nRight = grid.GetRowsRect().left + grid.GetColumnsInfo().GetTotalWidth();
    ASSERT_LT(nRight + 20, grid.GetRowsRect().right);
    EXPECT_EQ(nRight, pRow->GetRect().right);
    const int y = pRow->GetRect().CenterPoint().y;
    struct Case {
        int x;
        CZaraGridRow* pRow;
        int nArea;
    } const cases[] = {
        {nRight - 2, pRow, (int)CZaraGridRow::HitItem},
        {nRight, nullptr, -1},
        {nRight + 20, nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        int nArea = 7;
        EXPECT_EQ(c.pRow, grid.HitTest(CPoint(c.x, y), nullptr, nullptr, &nArea));
        EXPECT_EQ(c.nArea, nArea);
    }
}

// The expand box and the check box stand in the first column: a point right
// of it hits neither, even where a deep row's boxes reach past it (its
// indent leaves its first cell nothing) or a row has no cell there.
TEST_F(GridLayout, APointRightOfTheFirstColumnHitsNoBoxOfTheRow)
{
    grid.EnableCheckBoxes(TRUE);
    grid.GetColumnsInfo().SetColumnWidth(0, 0);
    CZaraGridRow* pTop = grid.CreateRow(3);
    pTop->AllowSubItems(TRUE);
    grid.AddRow(pTop, FALSE);
    CZaraGridRow* pMiddle = grid.CreateRow(3);
    pMiddle->AllowSubItems(TRUE);
    pTop->AddSubItem(pMiddle, FALSE);
    CZaraGridRow* pDeep = grid.CreateRow(3);
    pMiddle->AddSubItem(pDeep, FALSE);
    CZaraGridRow* pEmpty = grid.CreateRow(0);
    pEmpty->AllowSubItems(TRUE);
    pMiddle->AddSubItem(pEmpty, FALSE);
    pEmpty->AddSubItem(grid.CreateRow(3), FALSE);
    grid.AdjustLayout();
    CRect rectFirst;
    ASSERT_TRUE(grid.GetColumnsInfo().GetColumnRect(0, rectFirst));
    struct Case {
        const char* what;
        CZaraGridRow* pRow;
        BOOL bExpandBox;
    } const cases[] = {
        {"a deep row's check box", pDeep, FALSE},
        {"a row without cells: its check box", pEmpty, FALSE},
        {"a row without cells: its expand box", pEmpty, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int nIndent = grid.GetRowLevelIndent(c.pRow);
        const CRect rectBox = c.bExpandBox ? c.pRow->GetExpandBoxRect(nIndent) : c.pRow->GetCheckBoxRect(nIndent);
        const CPoint pt(std::max(rectBox.left, rectFirst.right) + 1, rectBox.CenterPoint().y);
        ASSERT_TRUE(rectBox.PtInRect(pt));
        int nColumn = 7, nArea = 7;
        CZaraGridItem* pItem = nullptr;
        EXPECT_EQ(c.pRow, c.pRow->HitTest(pt, &nColumn, &pItem, &nArea));
        // The cell there when the row has one, else the row.
        CZaraGridItem* pCell = c.pRow->GetItem(1);
        const BOOL bInCell = pCell != nullptr && pCell->GetRect().PtInRect(pt);
        EXPECT_EQ(bInCell ? (int)CZaraGridRow::HitItem : (int)CZaraGridRow::HitRow, nArea);
        EXPECT_EQ(bInCell ? 1 : -1, nColumn);
        EXPECT_EQ(bInCell ? pCell : nullptr, pItem);
    }
    // Within the first column the boxes are hit as ever.
    const CRect rectTopBox = pTop->GetExpandBoxRect(grid.GetRowLevelIndent(pTop));
    ASSERT_LT(rectTopBox.left + 1, rectFirst.right);
    int nArea = 7;
    EXPECT_EQ(pTop, pTop->HitTest(CPoint(rectTopBox.left + 1, rectTopBox.CenterPoint().y), nullptr, nullptr, &nArea));
    EXPECT_EQ((int)CZaraGridRow::HitExpandBox, nArea);
    EXPECT_EQ(nullptr, pTop->HitTest(CPoint(pTop->GetRect().left, pTop->GetRect().top - 1)));
}

// A row that makes itself taller than the grid places it.
class GrowingRow : public CZaraGridRow {
public:
    void AdjustRowRect(CRect& rect) override
    {
        if (!rect.IsRectEmpty())
            rect.bottom += 11;
    }
};

class GrowingRowGrid : public CZaraGridCtrl {
public:
    CZaraGridRow* CreateEmptyRow() override { return bGrowing ? new GrowingRow : CZaraGridCtrl::CreateEmptyRow(); }
    BOOL bGrowing = FALSE;
};

using GridGrowingRows = GridOwnerFixtureOf<GrowingRowGrid>;

// A row that grows its own rectangle pushes the rows below it down: each
// row begins where the one above it ends, after any later pass as well.
TEST_F(GridGrowingRows, ARowThatGrowsItselfMovesTheRowsBelow)
{
    for (int i = 0; i < 5; i++) {
        grid.bGrowing = i == 1 || i == 3;
        grid.AddRow(grid.CreateRow(3), FALSE);
    }
    grid.bGrowing = FALSE;
    for (int nPass = 0; nPass < 2; nPass++) {
        SCOPED_TRACE(nPass);
        grid.AdjustLayout();
        ASSERT_EQ(grid.GetRowHeight() + 11, grid.GetRow(1)->GetRect().Height());
        for (int i = 1; i < 5; i++)
            EXPECT_EQ(grid.GetRow(i - 1)->GetRect().bottom, grid.GetRow(i)->GetRect().top) << i;
        // A row added later goes under the last.
        grid.AddRow(grid.CreateRow(3), FALSE);
        grid.AdjustLayout();
        EXPECT_EQ(grid.GetRow(4)->GetRect().bottom, grid.GetRow(5)->GetRect().top);
        grid.RemoveRow(grid.GetRow(5));
    }
}

// A row that places itself nowhere when told to.
class PlacelessRow : public CZaraGridRow {
public:
    void AdjustRowRect(CRect& rect) override
    {
        if (bPlaceless)
            rect.SetRectEmpty();
    }
    BOOL bPlaceless = FALSE;
};

class PlacelessRowGrid : public CZaraGridCtrl {
public:
    CZaraGridRow* CreateEmptyRow() override { return new PlacelessRow; }
};

using GridPlacelessRows = GridOwnerFixtureOf<PlacelessRowGrid>;

// A row without a place among the placed ones: when the rows area moves
// down, every row in view moves with its cells at once all the same.
TEST_F(GridPlacelessRows, RowsInViewMoveWithTheirCellsPastARowWithoutAPlace)
{
    for (int i = 0; i < 40; i++) {
        CZaraGridRow* pRow = grid.CreateRow(3);
        static_cast<PlacelessRow*>(pRow)->bPlaceless = i == 20;
        grid.AddRow(pRow, FALSE);
    }
    // A rows area lower than its top's distance from the window's: rows
    // far below it stand lower than a page above it.
    grid.ShowGroupByBox(TRUE);
    const int nTop = grid.GetRowsRect().top;
    grid.ShowGroupByBox(FALSE);
    grid.MoveWindow(0, 0, 400, nTop + nTop / 2);
    grid.AdjustLayout();
    ASSERT_TRUE(grid.GetRow(20)->GetRect().IsRectEmpty());

    grid.ShowGroupByBox(TRUE);
    const CRect rectRows = grid.GetRowsRect();
    ASSERT_GT(rectRows.top - rectRows.Height(), 0);
    int nInView = 0;
    for (int i = 0; i < 40; i++) {
        CZaraGridRow* pRow = grid.GetRow(i);
        const BOOL bToMove = pRow->HasCellsToMove();  // before the row is asked
        CRect rectSeen;
        if (!rectSeen.IntersectRect(pRow->GetRect(), rectRows))
            continue;
        nInView++;
        EXPECT_FALSE(bToMove) << i;
        EXPECT_EQ(pRow->GetRect().top, pRow->GetItem(0)->GetRect().top) << i;
    }
    EXPECT_GT(nInView, 0);
}

// A row that notes every change of its place it is told of.
class PlaceNotingRow : public CZaraGridRow {
public:
    void OnPosSizeChanged(CRect rectOld) override { told.push_back({rectOld, GetRect()}); }
    std::vector<std::pair<CRect, CRect>> told;  // before, after
};

class PlaceNotingGrid : public CZaraGridCtrl {
public:
    CZaraGridRow* CreateEmptyRow() override { return new PlaceNotingRow; }
};

using GridPlaceNoting = GridOwnerFixtureOf<PlaceNotingGrid>;

// A row that loses its place (its parent collapsed) is told so, as a row
// that moves is.
TEST_F(GridPlaceNoting, ARowThatIsHiddenIsToldItLostItsPlace)
{
    CZaraGridRow* pParent = grid.CreateRow(3);
    pParent->AllowSubItems(TRUE);
    grid.AddRow(pParent, FALSE);
    auto* pChild = static_cast<PlaceNotingRow*>(grid.CreateRow(3));
    pParent->AddSubItem(pChild, FALSE);
    grid.AdjustLayout();
    const CRect rectShown = pChild->GetRect();
    ASSERT_FALSE(rectShown.IsRectEmpty());
    pChild->told.clear();
    pParent->Expand(FALSE);
    grid.AdjustLayout();
    ASSERT_TRUE(pChild->GetRect().IsRectEmpty());
    ASSERT_EQ(1u, pChild->told.size());
    EXPECT_EQ(rectShown, pChild->told[0].first);
    EXPECT_TRUE(pChild->told[0].second.IsRectEmpty());
    // Hidden it is not told again.
    grid.AdjustLayout();
    EXPECT_EQ(1u, pChild->told.size());
}

}  // namespace grid_layout_test_unit
