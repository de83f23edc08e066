// Merged cell areas: selection growth, rectangles, drawing once through the
// top-left cell, refusals of clearing, and the range walkers.
#include "GridTestOwner.h"

#include "../core/DibCanvas.h"

#include "CZaraGlobalData.h"
#include "CZaraGridMergedCells.h"
#include "CZaraVisualManager.h"

#include <vector>

namespace {

// A cell that notes the rectangles it was drawn into.
class DrawNotingItem : public CZaraGridItem {
public:
    void OnDraw(CDC* pDC, CRect rect) override
    {
        drawn.push_back(rect);
        CZaraGridItem::OnDraw(pDC, rect);
    }
    std::vector<CRect> drawn;
};

class DrawNotingGrid : public CZaraGridCtrl {
public:
    CZaraGridItem* CreateItem(int, int) override { return new DrawNotingItem; }
};

using GridMerge = GridOwnerFixtureOf<DrawNotingGrid>;

DrawNotingItem* Cell(CZaraGridCtrl& grid, int nRow, int nColumn)
{
    return static_cast<DrawNotingItem*>(grid.GetRow(nRow)->GetItem(nColumn));
}

std::wstring Text(CZaraGridItem* pItem) { return (LPCWSTR)pItem->GetDisplayText(); }

void PrintInto(CZaraGridCtrl& grid, DibCanvas& canvas)
{
    grid.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
}

void ClearNotes(CZaraGridCtrl& grid)
{
    for (int r = 0; r < grid.GetRowCount(); r++)
        for (int c = 0; c < grid.GetColumnCount(); c++)
            Cell(grid, r, c)->drawn.clear();
}

// Forgets what the cells drew, then paints the grid once.
void PaintAfresh(CZaraGridCtrl& grid)
{
    ClearNotes(grid);
    CRect rectClient;
    grid.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height());
    PrintInto(grid, canvas);
}

CZaraGridRange Selected(const CZaraGridCtrl& grid)
{
    CZaraGridRange range;
    EXPECT_EQ(1, grid.GetSelectionCount());
    grid.GetSelection(0, range);
    return range;
}

TEST_F(GridMerge, ASelectionIntoAMergedAreaGrowsToCoverItAndTheAreasItTouches)
{
    AddRows(6);
    ASSERT_TRUE(grid.MergeRange(CZaraGridRange(1, 1, 2, 2)));
    // A click on the area's bottom-right cell selects the whole area.
    grid.SetCurSel(CZaraGridCellID(2, 2));
    EXPECT_EQ(CZaraGridRange(1, 1, 2, 2), Selected(grid));
    EXPECT_TRUE(Cell(grid, 1, 1)->IsSelected());
    EXPECT_TRUE(Cell(grid, 2, 1)->IsSelected());

    // A second area left of the first one's lower row: a selection that
    // meets the first grows into the second as well.
    ASSERT_TRUE(grid.MergeRange(CZaraGridRange(0, 2, 0, 3)));
    grid.SetCurSel(CZaraGridCellID(1, 0));
    grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_EXTEND | GRID_SEL_MOUSE);
    EXPECT_EQ(CZaraGridRange(0, 1, 2, 3), Selected(grid));

    // A range that crosses no area stays, and so does one that is not set.
    CZaraGridRange plain(0, 5, 2, 5);
    EXPECT_FALSE(grid.ExtendRangeToMergedCells(plain));
    EXPECT_EQ(CZaraGridRange(0, 5, 2, 5), plain);
    CZaraGridRange unset(-1, 1, 2, 2);
    EXPECT_FALSE(grid.ExtendRangeToMergedCells(unset));
    EXPECT_EQ(CZaraGridRange(-1, 1, 2, 2), unset);
    // A range touching one cell of each area takes in both.
    CZaraGridRange touching(0, 2, 1, 2);
    EXPECT_TRUE(grid.ExtendRangeToMergedCells(touching));
    EXPECT_EQ(CZaraGridRange(0, 1, 2, 3), touching);
}

TEST_F(GridMerge, AnAreaShowsItsTopLeftValueAndStandsForTheCurrentCell)
{
    AddRows(4);
    Cell(grid, 1, 0)->EmptyValue(FALSE);
    ASSERT_TRUE(Cell(grid, 1, 0)->SetValue(COleVariant(L"main"), FALSE));
    ASSERT_TRUE(grid.MergeRange(CZaraGridRange(1, 2, 0, 1)));  // given back to front
    CZaraGridRange range;
    ASSERT_TRUE(Cell(grid, 2, 1)->GetMergedRange(range));
    EXPECT_EQ(CZaraGridRange(0, 1, 1, 2), range);
    EXPECT_EQ(Cell(grid, 1, 0), Cell(grid, 2, 1)->GetMergedMainItem());
    for (int r = 1; r <= 2; r++)
        for (int c = 0; c <= 1; c++)
            EXPECT_EQ(std::wstring(L"main"), Text(Cell(grid, r, c))) << r << "," << c;
    EXPECT_EQ(std::wstring(L"22"), Text(Cell(grid, 2, 2)));
    EXPECT_TRUE(Cell(grid, 2, 1)->IsMultiLineText());

    grid.SetCurSel(CZaraGridCellID(2, 1));
    EXPECT_EQ(Cell(grid, 1, 0), grid.GetCurSelItem());
    EXPECT_EQ(grid.GetRow(1), grid.GetCurSelRow());

    // Areas never overlap; a range outside the grid merges nothing.
    EXPECT_FALSE(grid.MergeRange(CZaraGridRange(1, 2, 2, 3)));
    EXPECT_FALSE(grid.MergeRange(CZaraGridRange(0, 3, 3, 3)));
    EXPECT_FALSE(grid.MergeRange(CZaraGridRange(0, 3, 1, 4)));
    EXPECT_FALSE(Cell(grid, 3, 0)->IsMerged());

    // Unmerged, every cell shows its own value again.
    EXPECT_TRUE(grid.UnmergeCell(2, 1));
    EXPECT_FALSE(grid.UnmergeCell(2, 1));
    for (int r = 1; r <= 2; r++)
        for (int c = 0; c <= 1; c++)
            EXPECT_FALSE(Cell(grid, r, c)->IsMerged());
    EXPECT_EQ(std::wstring(L"21"), Text(Cell(grid, 2, 1)));
}

TEST_F(GridMerge, AnEditInAnyCellOfAnAreaGoesIntoItsTopLeftCell)
{
    AddRows(4);
    ASSERT_TRUE(grid.MergeRange(CZaraGridRange(0, 1, 1, 2)));
    CZaraGridItem* pHidden = Cell(grid, 2, 1);
    ASSERT_TRUE(pHidden->OnEdit(nullptr));
    ASSERT_NE(nullptr, pHidden->GetInPlaceWnd());
    pHidden->GetInPlaceWnd()->SetWindowText(L"77");
    EXPECT_TRUE(pHidden->UpdateValueFromEdit());
    pHidden->OnEndEdit();
    EXPECT_EQ(77, Cell(grid, 1, 0)->GetValue().lVal);
    EXPECT_EQ(21, pHidden->GetValue().lVal);
    EXPECT_EQ(std::wstring(L"77"), Text(pHidden));
    const auto changed = owner.Of(ZARA_GRID_ITEM_CHANGED);
    ASSERT_EQ(1u, changed.size());
    EXPECT_EQ(Cell(grid, 1, 0), changed[0].record.item);
}

// The value an area shows is its top-left cell's wherever it is asked for:
// the editor opened in another cell of it and the formatted text.
TEST_F(GridMerge, AnEditorOpenedInAnyCellOfAnAreaShowsTheAreasValue)
{
    AddRows(4);
    ASSERT_TRUE(grid.MergeRange(CZaraGridRange(0, 1, 1, 2)));
    CZaraGridItem* pHidden = Cell(grid, 2, 1);
    EXPECT_EQ(CString(L"10"), pHidden->FormatItem());
    ASSERT_TRUE(pHidden->OnEdit(nullptr));
    ASSERT_NE(nullptr, pHidden->GetInPlaceWnd());
    CString strEditor;
    pHidden->GetInPlaceWnd()->GetWindowText(strEditor);
    EXPECT_EQ(CString(L"10"), strEditor);
    // Left as it came, the text changes nothing.
    EXPECT_TRUE(pHidden->UpdateValueFromEdit());
    pHidden->OnEndEdit();
    EXPECT_EQ(10, Cell(grid, 1, 0)->GetValue().lVal);
    EXPECT_TRUE(owner.Of(ZARA_GRID_ITEM_CHANGED).empty());
}

// A row inserted at the top is not numbered before the layout pass: a merge
// down to the last row in between finds no row there and skips it.
TEST_F(GridMerge, AMergeBeforeTheLayoutOfAnInsertedRowSkipsTheRowNotYetNumbered)
{
    AddRows(3);
    grid.InsertRowBefore(0, grid.CreateRow(grid.GetColumnCount()), FALSE);
    const int nLast = grid.GetRowCount() - 1;
    EXPECT_TRUE(grid.MergeRange(CZaraGridRange(0, 0, 0, nLast), FALSE));
    grid.AdjustLayout();
    EXPECT_EQ(4, grid.GetRowCount());
}

TEST_F(GridMerge, AListAreaShowsItsButtonAtTheAreasRightEdge)
{
    AddRows(4);
    Cell(grid, 1, 0)->AddOption(L"one");
    Cell(grid, 1, 0)->SetFlags(CZaraGridItem::FlagList | CZaraGridItem::FlagVCenter);
    ASSERT_TRUE(grid.MergeRange(CZaraGridRange(0, 1, 1, 2)));
    grid.SetCurSel(CZaraGridCellID(2, 1));
    const CRect rectArea = Cell(grid, 2, 1)->GetMergedRect();
    const CRect rectButton = Cell(grid, 1, 0)->GetButtonRect();
    ASSERT_FALSE(rectButton.IsRectEmpty());
    EXPECT_EQ(rectArea.right, rectButton.right);
    EXPECT_EQ(rectArea.bottom, rectButton.bottom);
    EXPECT_TRUE(Cell(grid, 2, 1)->GetButtonRect().IsRectEmpty());
    // A new layout keeps it there.
    grid.AdjustLayout();
    EXPECT_EQ(rectButton, Cell(grid, 1, 0)->GetButtonRect());
    // Another cell made current: the area's button goes.
    grid.SetCurSel(CZaraGridCellID(3, 2));
    EXPECT_TRUE(Cell(grid, 1, 0)->GetButtonRect().IsRectEmpty());
}

TEST_F(GridMerge, TheDescriptorLivesWhileACellHoldsIt)
{
    AddRows(3);
    CZaraGridMergedCells merged(CZaraGridRange(0, 0, 0, 1), FALSE);
    Cell(grid, 0, 0)->SetMergedCells(&merged);
    Cell(grid, 1, 0)->SetMergedCells(&merged);
    EXPECT_EQ(2, merged.GetRefCount());
    // A replacing cell takes the place in the area over.
    CZaraGridRow* pRow = grid.GetRow(1);
    ASSERT_TRUE(pRow->ReplaceItem(0, new DrawNotingItem));
    EXPECT_TRUE(pRow->GetItem(0)->IsMerged());
    EXPECT_EQ(2, merged.GetRefCount());
    ASSERT_TRUE(grid.RemoveRow(pRow, FALSE));
    EXPECT_EQ(1, merged.GetRefCount());
    Cell(grid, 0, 0)->SetMergedCells(nullptr);
    EXPECT_EQ(0, merged.GetRefCount());
}

TEST_F(GridMerge, TheAreaRectangleSpansItsCellsAndIsDrawnOnceThroughTheTopLeftCell)
{
    AddRows(6);
    ASSERT_TRUE(grid.MergeRange(CZaraGridRange(1, 2, 2, 4)));
    const CRect rectTopLeft = Cell(grid, 2, 1)->GetRect();
    const CRect rectBottomRight = Cell(grid, 4, 2)->GetRect();
    const CRect rectArea = Cell(grid, 3, 2)->GetMergedRect();
    EXPECT_EQ(CRect(rectTopLeft.left, rectTopLeft.top, rectBottomRight.right, rectBottomRight.bottom), rectArea);

    PaintAfresh(grid);
    ASSERT_EQ(1u, Cell(grid, 2, 1)->drawn.size());
    EXPECT_EQ(rectArea, Cell(grid, 2, 1)->drawn[0]);
    for (int r = 2; r <= 4; r++)
        for (int c = 1; c <= 2; c++)
            if (r != 2 || c != 1) {
                EXPECT_TRUE(Cell(grid, r, c)->drawn.empty()) << r << "," << c;
            }
    EXPECT_EQ(1u, Cell(grid, 3, 0)->drawn.size());
}

TEST_F(GridMerge, AnAreaWhoseTopRowScrolledAwayIsStillDrawnThroughItsTopLeftCell)
{
    AddRows(40);
    ASSERT_TRUE(grid.MergeRange(CZaraGridRange(0, 0, 1, 5)));
    grid.SetCurSel(CZaraGridCellID(4, 1));
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    const CRect rectRows = grid.GetRowsRect();
    ASSERT_FALSE(Cell(grid, 0, 0)->GetRect().IsRectEmpty());
    ASSERT_LE(Cell(grid, 0, 0)->GetRect().bottom, rectRows.top);  // scrolled out above
    const CRect rectArea = Cell(grid, 5, 0)->GetMergedRect();
    // The selection frame goes round the whole area.
    EXPECT_EQ(rectArea, grid.CalcSelectionFrame());
    EXPECT_LT(rectArea.top, rectRows.top);
    EXPECT_EQ(Cell(grid, 5, 1)->GetRect().bottom, rectArea.bottom);
    EXPECT_EQ(Cell(grid, 5, 1)->GetRect().right, rectArea.right);
    EXPECT_EQ(Cell(grid, 2, 0)->GetRect().Height() * 6, rectArea.Height());

    PaintAfresh(grid);
    ASSERT_EQ(1u, Cell(grid, 0, 0)->drawn.size());
    EXPECT_EQ(rectArea, Cell(grid, 0, 0)->drawn[0]);
    EXPECT_TRUE(Cell(grid, 3, 0)->drawn.empty());

    // Scrolled past the area's last row, nothing of it is drawn.
    for (int i = 0; i < 6; i++)
        grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    PaintAfresh(grid);
    EXPECT_TRUE(Cell(grid, 0, 0)->drawn.empty());
}

TEST_F(GridMerge, AMergedAreaIsOneFillWithoutTheLinesBetweenItsCells)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    AddRows(6);
    const COLORREF clrArea = RGB(200, 30, 40);
    Cell(grid, 1, 1)->SetBackgroundColor(clrArea, FALSE);
    ASSERT_TRUE(grid.MergeRange(CZaraGridRange(1, 1, 2, 2)));
    CRect rectClient;
    grid.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height());
    PrintInto(grid, canvas);

    // Where the cells of the area meet: the area's fill, no grid line.
    const CRect rectInner = Cell(grid, 1, 1)->GetRect();
    EXPECT_EQ(clrArea, canvas.Pixel(rectInner.right, rectInner.CenterPoint().y));
    EXPECT_EQ(clrArea, canvas.Pixel(rectInner.CenterPoint().x, rectInner.bottom));
    const CRect rectCovered = Cell(grid, 2, 2)->GetRect();
    EXPECT_EQ(clrArea, canvas.Pixel(rectCovered.CenterPoint().x, rectCovered.CenterPoint().y));
    // The area's own bottom line, and a plain cell's line beside it.
    EXPECT_EQ(g_globalData.m_clrBarShadow, canvas.Pixel(rectCovered.CenterPoint().x, rectCovered.bottom));
    const CRect rectPlain = Cell(grid, 4, 1)->GetRect();
    EXPECT_EQ(g_globalData.m_clrBarShadow, canvas.Pixel(rectPlain.CenterPoint().x, rectPlain.bottom));
    EXPECT_NE(clrArea, canvas.Pixel(rectPlain.CenterPoint().x, rectPlain.CenterPoint().y));
}

TEST_F(GridMerge, ClearingRefusesARangeThatMeetsAMergedArea)
{
    AddRows(4);
    ASSERT_TRUE(grid.MergeRange(CZaraGridRange(1, 1, 2, 2)));
    EXPECT_FALSE(grid.CanChangeRange(CZaraGridRange(0, 0, 1, 1)));
    EXPECT_FALSE(grid.ClearRange(CZaraGridRange(0, 0, 1, 1)));
    EXPECT_EQ(VT_I4, Cell(grid, 0, 0)->GetValue().vt);
    EXPECT_EQ(VT_I4, Cell(grid, 1, 1)->GetValue().vt);
    EXPECT_TRUE(grid.ClearRange(CZaraGridRange(0, 3, 2, 3)));
    EXPECT_EQ(VT_EMPTY, Cell(grid, 3, 1)->GetValue().vt);
}

TEST_F(GridMerge, TheWalkersVisitTheRangeInDisplayOrder)
{
    AddRows(5);
    grid.InsertColumn(3, L"fourth", 80);
    // Display order 2, 0, 3, 1.
    ASSERT_TRUE(grid.GetColumnsInfo().MoveColumn(0, 2));
    ASSERT_TRUE(grid.GetColumnsInfo().MoveColumn(2, 3));
    int order[4] = {};
    ASSERT_EQ(4, grid.GetColumnOrderArray(order, 4));
    ASSERT_EQ(std::vector<int>({2, 0, 3, 1}), std::vector<int>(order, order + 4));
    const auto columns = [this](const CZaraGridRange& range) {
        std::vector<int> seen;
        grid.ForEachColumnInRange(range, [&seen](int nColumn, const CZaraGridRange&) { seen.push_back(nColumn); });
        return seen;
    };
    EXPECT_EQ(std::vector<int>({3}), columns(CZaraGridRange(3, 0, 3, 0)));
    EXPECT_EQ(std::vector<int>({0, 3, 1}), columns(CZaraGridRange(0, 0, 1, 0)));
    EXPECT_EQ(std::vector<int>({0, 3, 1}), columns(CZaraGridRange(1, 0, 0, 0)));
    EXPECT_EQ(std::vector<int>({2, 0}), columns(CZaraGridRange(0, 0, 2, 0)));
    grid.ForEachColumnInRange(CZaraGridRange(0, 0, 1, 0), nullptr);  // no callback: nothing

    std::vector<std::wstring> steps;
    grid.ForEachRowInRange(
        CZaraGridRange(1, 3, 2, 1),
        [&steps](CZaraGridRow* pRow, const CZaraGridRange&) { steps.push_back(L"<" + Text(pRow->GetItem(0))); },
        [&steps](CZaraGridItem* pItem, const CZaraGridRange&) { steps.push_back(Text(pItem)); },
        [&steps](CZaraGridRow*, const CZaraGridRange&) { steps.push_back(L">"); });
    // Column 3 came after the rows: they have no cell there.
    const std::vector<std::wstring> expected = {L"<10", L"12", L"10", L"11", L">", L"<20", L"22", L"20", L"21",
                                                L">", L"<30", L"32", L"30", L"31", L">"};
    EXPECT_EQ(expected, steps);
    // Cells only, past the last row: the rows there are.
    int nCells = 0;
    grid.ForEachRowInRange(CZaraGridRange(0, 4, 0, 9), nullptr,
                           [&nCells](CZaraGridItem*, const CZaraGridRange&) { nCells++; }, nullptr);
    EXPECT_EQ(1, nCells);
}

}  // namespace

namespace {

// Under a filter bar the areas are drawn from the second line below the
// bar's bottom: the first line, where an area of the first row draws its
// top border, is left to the rows.
TEST_F(GridMerge, AnAreaUnderTheFilterBarIsDrawnFromTheSecondLineBelowTheBar)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    grid.EnableFilterBar(TRUE);
    AddRows(6);
    const COLORREF clrArea = RGB(200, 30, 40);
    Cell(grid, 0, 1)->SetBackgroundColor(clrArea, FALSE);
    ASSERT_TRUE(grid.MergeRange(CZaraGridRange(1, 0, 2, 1)));
    grid.AdjustLayout();
    const CRect rectBar = grid.GetFilterBarArea();
    ASSERT_FALSE(rectBar.IsRectEmpty());
    const CRect rectArea = Cell(grid, 0, 1)->GetMergedRect();
    ASSERT_EQ(rectBar.bottom, rectArea.top);
    CRect rectClient;
    grid.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height());
    PrintInto(grid, canvas);
    const int x = rectArea.CenterPoint().x;
    EXPECT_NE(g_globalData.m_clrBarShadow, canvas.Pixel(x, rectBar.bottom));
    EXPECT_NE(clrArea, canvas.Pixel(x, rectBar.bottom));
    EXPECT_EQ(clrArea, canvas.Pixel(x, rectBar.bottom + 1));
    EXPECT_EQ(clrArea, canvas.Pixel(x, rectArea.CenterPoint().y));
}

}  // namespace
