// The tree column: the column whose cells carry the rows' indent, expand
// box and check box, in the rows, the header and the painted rows.
#include "GridTestOwner.h"

#include "../core/DibCanvas.h"

#include "CZaraVisualManager.h"

#include <set>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace grid_tree_column_test {

namespace {

class GridTreeColumn : public GridOwnerFixture {
protected:
    void SetUp() override
    {
        GridOwnerFixture::SetUp();
        // Without a row header the indent column carries a left margin.
        grid.EnableRowHeader(FALSE);
        ASSERT_GT(grid.GetLeftMarginWidth(), 0);
    }
    // A parent row (index 0) with one sub-row (index 1), then a plain row;
    // the cells are empty so that only the row's parts draw ink.
    CZaraGridRow* AddTree()
    {
        CZaraGridRow* pParent = grid.CreateRow(3);
        pParent->AllowSubItems(TRUE);
        grid.AddRow(pParent, FALSE);
        pParent->AddSubItem(grid.CreateRow(3), FALSE);
        grid.AddRow(grid.CreateRow(3), FALSE);
        grid.AdjustLayout();
        pParent->Expand(TRUE);
        return pParent;
    }
    // Left edge of the column at display position nPos in a row, without
    // the offsets that a column before it carries.
    static int ColumnLeft(const CZaraGridRow* pRow, int nPos) { return pRow->GetRect().left + 80 * nPos; }
    // The set of colours inside a rectangle of a canvas.
    static std::set<COLORREF> Colours(const DibCanvas& canvas, const CRect& rect)
    {
        std::set<COLORREF> colours;
        for (int y = rect.top; y < rect.bottom; y++)
            for (int x = rect.left; x < rect.right; x++)
                colours.insert(canvas.Pixel(x, y));
        return colours;
    }
};

// Which display position carries the margin, for each setting.
struct TreeCase {
    int nTreeColumn;
    int nTreePos;
};
const TreeCase kTreeCases[] = {{-1, 0}, {2, 2}, {1, 1}};

TEST_F(GridTreeColumn, TheTreeColumnsCellsAndHeaderItemCarryTheMarginAndNoOtherDoes)
{
    EXPECT_EQ(-1, grid.GetTreeColumn());
    AddTree();
    const int nMargin = grid.GetLeftMarginWidth();
    for (const TreeCase& c : kTreeCases) {
        SCOPED_TRACE(c.nTreeColumn);
        grid.SetTreeColumn(c.nTreeColumn);
        EXPECT_EQ(c.nTreeColumn, grid.GetTreeColumn());
        for (int nRow : {0, 1}) {
            const CZaraGridRow* pRow = grid.GetRow(nRow);
            const int nLevel = nRow == 1 ? grid.GetRowLevelIndent(pRow) : 0;
            for (int nPos = 0; nPos < 3; nPos++) {
                SCOPED_TRACE(nPos);
                const CRect rectCell = pRow->GetItem(nPos)->GetRect();
                const int xColumn = ColumnLeft(pRow, nPos) + (nPos > c.nTreePos ? nMargin : 0);
                const int nIndent = nPos == c.nTreePos ? nMargin + nLevel : 0;
                EXPECT_EQ(xColumn + 1 + nIndent, rectCell.left);
                EXPECT_EQ(xColumn + 80 + (nPos == c.nTreePos ? nMargin : 0), rectCell.right);
                CRect rectHeader;
                ASSERT_TRUE(grid.GetColumnsInfo().GetColumnRect(nPos, rectHeader));
                EXPECT_EQ(80 + (nPos == c.nTreePos ? nMargin : 0), rectHeader.Width());
            }
            // The indent and the expand box start in the tree column.
            EXPECT_EQ(ColumnLeft(pRow, c.nTreePos), pRow->GetIndentRect(nLevel).left);
            EXPECT_EQ(ColumnLeft(pRow, c.nTreePos) + nLevel, pRow->GetExpandBoxRect(nLevel).left);
        }
    }
    // A hidden tree column leaves the indent to the first visible column.
    grid.SetTreeColumn(2);
    grid.GetColumnsInfo().SetColumnVisible(2, FALSE);
    grid.AdjustLayout();
    const CZaraGridRow* pRow = grid.GetRow(0);
    EXPECT_EQ(pRow->GetRect().left + 1 + nMargin, pRow->GetItem(0)->GetRect().left);
    EXPECT_EQ(pRow->GetRect().left, pRow->GetExpandBoxRect(0).left);
}

TEST_F(GridTreeColumn, AClickInTheTreeColumnsMarginHitsTheRowButNoCell)
{
    AddTree();
    const int nMargin = grid.GetLeftMarginWidth();
    for (const TreeCase& c : kTreeCases) {
        SCOPED_TRACE(c.nTreeColumn);
        grid.SetTreeColumn(c.nTreeColumn);
        // The plain row (index 2): no expand box in its margin.
        CZaraGridRow* pRow = grid.GetRow(2);
        const int y = pRow->GetRect().CenterPoint().y;
        for (int nPos = 0; nPos < 3; nPos++) {
            SCOPED_TRACE(nPos);
            const int xColumn = ColumnLeft(pRow, nPos) + (nPos > c.nTreePos ? nMargin : 0);
            int nArea = -1;
            CZaraGridItem* pHit = nullptr;
            EXPECT_EQ(pRow, grid.HitTest(CPoint(xColumn + 2, y), nullptr, &pHit, &nArea));
            if (nPos == c.nTreePos) {
                EXPECT_EQ((int)CZaraGridRow::HitRow, nArea);
                EXPECT_EQ(nullptr, pHit);
            } else {
                EXPECT_EQ((int)CZaraGridRow::HitItem, nArea);
                EXPECT_EQ(pRow->GetItem(nPos), pHit);
            }
        }
        // The parent's expand box answers in the tree column.
        CZaraGridRow* pParent = grid.GetRow(0);
        int nArea = -1;
        EXPECT_EQ(pParent, grid.HitTest(pParent->GetExpandBoxRect(0).CenterPoint(), nullptr, nullptr, &nArea));
        EXPECT_EQ((int)CZaraGridRow::HitExpandBox, nArea);
    }
}

TEST_F(GridTreeColumn, TheExpandBoxAndIndentArePaintedInTheTreeColumnOnly)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    AddTree();
    const int nMargin = grid.GetLeftMarginWidth();
    CRect rectClient;
    grid.GetClientRect(rectClient);
    for (const TreeCase& c : kTreeCases) {
        SCOPED_TRACE(c.nTreeColumn);
        grid.SetTreeColumn(c.nTreeColumn);
        DibCanvas canvas(rectClient.Width(), rectClient.Height());
        grid.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
        const CZaraGridRow* pParent = grid.GetRow(0);
        const CRect rectRow = pParent->GetRect();
        for (int nPos = 0; nPos < 3; nPos++) {
            SCOPED_TRACE(nPos);
            // The start of the column, inside its lines: the margin with the
            // expand box in the tree column, an empty cell elsewhere.
            const int xColumn = ColumnLeft(pParent, nPos) + (nPos > c.nTreePos ? nMargin : 0);
            const CRect rectStart(xColumn + 3, rectRow.top + 2, xColumn + nMargin - 1, rectRow.bottom - 2);
            const std::set<COLORREF> colours = Colours(canvas, rectStart);
            if (nPos == c.nTreePos)
                EXPECT_GE(colours.size(), 2u);
            else
                EXPECT_EQ(1u, colours.size());
        }
    }
}

TEST_F(GridTreeColumn, WithoutItemBordersTheCellsLeftOfTheTreeColumnKeepTheirRowLine)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    grid.EnableItemBorders(FALSE);
    AddTree();
    grid.SetTreeColumn(2);
    CRect rectClient;
    grid.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height());
    grid.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
    const CZaraGridRow* pRow = grid.GetRow(2);
    const int y = pRow->GetRect().bottom;
    // The line right of the tree column's margin is the reference.
    const COLORREF clrLine = canvas.Pixel(pRow->GetItem(2)->GetRect().CenterPoint().x, y);
    EXPECT_NE(canvas.Pixel(pRow->GetItem(2)->GetRect().CenterPoint().x, y - 3), clrLine);
    for (int nPos : {0, 1})
        EXPECT_EQ(clrLine, canvas.Pixel(ColumnLeft(pRow, nPos) + 40, y)) << nPos;
}

TEST_F(GridTreeColumn, AMergedAreaTakesTheMarginOnlyWhenItSpansTheTreeColumn)
{
    AddTree();
    const int nMargin = grid.GetLeftMarginWidth();
    for (const TreeCase& c : kTreeCases) {
        SCOPED_TRACE(c.nTreeColumn);
        grid.SetTreeColumn(c.nTreeColumn);
        const CZaraGridRow* pRow = grid.GetRow(2);
        const int xRow = pRow->GetRect().left;
        // From the middle cell, once to the left and once to the right: each
        // area ends where the cells of its last column end.
        const CRect rectLeft = grid.ComputeMergedRect(CZaraGridRange(0, 2, 1, 2), CZaraGridCellID(2, 1));
        // (The area's main cell keeps its own indent.)
        EXPECT_EQ(xRow + 1 + (c.nTreePos == 1 ? nMargin : 0), rectLeft.left);
        EXPECT_EQ(xRow + 160 + (c.nTreePos <= 1 ? nMargin : 0), rectLeft.right);
        EXPECT_EQ(pRow->GetItem(1)->GetRect().right, rectLeft.right);
        const CRect rectRight = grid.ComputeMergedRect(CZaraGridRange(1, 2, 2, 2), CZaraGridCellID(2, 1));
        EXPECT_EQ(xRow + 240 + nMargin, rectRight.right);
        EXPECT_EQ(pRow->GetItem(2)->GetRect().right, rectRight.right);
    }
}

TEST_F(GridTreeColumn, FrozenColumnsCountTheMarginOnlyWhenTheTreeColumnIsAmongThem)
{
    AddTree();
    grid.GetColumnsInfo().SetFrozenColumnCount(1);
    for (const TreeCase& c : kTreeCases) {
        SCOPED_TRACE(c.nTreeColumn);
        grid.SetTreeColumn(c.nTreeColumn);
        EXPECT_EQ(80 + (c.nTreePos == 0 ? grid.GetLeftMarginWidth() : 0), grid.GetColumnsInfo().GetFrozenWidth());
    }
}

}  // namespace

}  // namespace grid_tree_column_test
