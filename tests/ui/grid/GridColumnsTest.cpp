// The column set: widths through the zoom, auto-size, display order, and
// the column indexes kept by sorting and grouping when a column is inserted.
#include <gtest/gtest.h>

#include "CZaraGridCtrl.h"

#include <vector>

namespace {

// A grid whose columns are at least 20 pixels wide.
class MinWidthGrid : public CZaraGridCtrl {
public:
    int GetColumnMinWidth(int) const override { return 20; }
};

// Gives the column indexes from left to right, without the hidden columns. The buffer holds 16,
// well above the five columns used here at most, and is cut to the count the call returns.
std::vector<int> Order(const CZaraGridColumnsInfo& columns)
{
    std::vector<int> order(16, -1);
    order.resize((size_t)columns.GetColumnOrderArray(order.data(), 16));
    return order;
}

// Lists the current widths by column index, not by display position, so moves do not change the
// order of the result.
std::vector<int> AutoWidths(const CZaraGridColumnsInfo& columns)
{
    std::vector<int> widths;
    for (int c = 0; c < columns.GetColumnCount(); c++)
        widths.push_back(columns.GetColumnWidth(c));
    return widths;
}

TEST(GridColumns, AutoSizeStretchesTheUnlockedColumnsToTheAvailableWidth)
{
    struct Case {
        int nAvailable;
        std::vector<int> widths;
    };
    // The locked column keeps its 50 and the others share the rest: 500 - 50 = 450 gives 225 each,
    // and 501 leaves 451, so 225 and 226. With 60 only 10 would be left for two minima of 20.
    const Case cases[] = {
        {500, {225, 225, 50}},
        {501, {225, 226, 50}},  // the remainder goes to the last stretchable column
        {200, {75, 75, 50}},
        {60, {20, 20, 50}},     // not even the minima fit: minima, and the total is what there is
    };
    for (const Case& c : cases) {
        // A new grid for each case, so that widths from the previous one cannot influence the
        // result.
        MinWidthGrid grid;
        grid.InsertColumn(0, L"a", 100);
        grid.InsertColumn(1, L"b", 100);
        grid.InsertColumn(2, L"c", 50);
        grid.SetColumnLocked(2, TRUE);
        CZaraGridColumnsInfo& columns = grid.GetColumnsInfo();
        columns.EnableAutoSize(TRUE);
        columns.RecalcColumnWidths(c.nAvailable);
        EXPECT_EQ(c.widths, AutoWidths(columns)) << c.nAvailable;
        // In the last case the widths add up to 90, yet the total is the available 60; do not take
        // the total for the sum of the widths.
        EXPECT_EQ(c.nAvailable, columns.GetTotalWidth()) << c.nAvailable;
    }
}

// The grid's width setter (a border drag ends in it) fits the width into
// what the other columns leave in auto-size mode; a locked column refuses.
TEST(GridColumns, TheGridsWidthSetterFitsTheWidthInAutoSizeMode)
{
    struct Case {
        const char* name;
        int nColumn;
        int nWidth;
        BOOL bResult;
        std::vector<int> widths;
    };
    // The unlocked columns share 500 - 50 = 450. Asking for 300 leaves 150 for the neighbour; 1000
    // is cut to 450 - 20 = 430; 5 is raised to 20, which leaves 430.
    const Case cases[] = {
        {"inside the range", 0, 300, TRUE, {300, 150, 50}},
        {"past the maximum: the next column keeps its minimum", 0, 1000, TRUE, {430, 20, 50}},
        {"below the minimum: raised to it", 0, 5, TRUE, {20, 430, 50}},
        {"a locked column", 2, 80, FALSE, {225, 225, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MinWidthGrid grid;
        grid.InsertColumn(0, L"a", 100);
        grid.InsertColumn(1, L"b", 100);
        grid.InsertColumn(2, L"c", 50);
        grid.SetColumnLocked(2, TRUE);
        CZaraGridColumnsInfo& columns = grid.GetColumnsInfo();
        columns.EnableAutoSize(TRUE);
        // Every case starts from 225, 225 and 50, which is what the refused case must still show.
        columns.RecalcColumnWidths(500);
        // A width that had to be adjusted still answers TRUE; FALSE is for the locked column.
        EXPECT_EQ(c.bResult, grid.SetColumnWidth(c.nColumn, c.nWidth));
        EXPECT_EQ(c.widths, AutoWidths(columns));
        EXPECT_EQ(500, columns.GetTotalWidth());
    }
}

TEST(GridColumns, WidthsGoThroughTheZoomRoundingUp)
{
    CZaraGridCtrl grid;
    grid.InsertColumn(0, L"a", 101);
    // The range is set first so that 1.25 lies inside it.
    grid.SetScaleRange(0.5, 4.0);
    grid.SetScale(1.25);
    EXPECT_EQ(127, grid.GetColumnsInfo().GetColumnWidth(0));  // 126.25
    // The setter takes zoomed pixels and stores the width without the zoom: 127 / 1.25 = 101.6,
    // which is rounded up only when read back.
    EXPECT_TRUE(grid.SetColumnWidth(0, 127));
    grid.SetScale(1.0);
    EXPECT_EQ(102, grid.GetColumnsInfo().GetColumnWidth(0));  // 101.6 stored
    // The grid has only column 0, so index 1 is refused.
    EXPECT_FALSE(grid.SetColumnWidth(1, 50));
}

TEST(GridColumns, InsertingAColumnMovesEveryStoredColumnIndex)
{
    CZaraGridCtrl grid;
    for (int i = 0; i < 4; i++)
        grid.InsertColumn(i, L"c", 60);
    CZaraGridColumnsInfo& columns = grid.GetColumnsInfo();
    // Sorting, grouping and the priority list each store column indexes of their own. All three
    // are filled here so that the insertion has to move each of them.
    columns.SetSortColumn(2, TRUE);
    columns.InsertGroupColumn(0, 3);
    columns.GetSortingPriority().Add(2);

    // Inserting at 1 shifts every index from 1 up: the sorted column goes from 2 to 3 and the
    // grouped one from 3 to 4.
    EXPECT_EQ(1, grid.InsertColumn(1, L"new", 60));
    EXPECT_EQ(0, columns.GetColumnState(2));
    EXPECT_EQ(1, columns.GetColumnState(3));
    EXPECT_TRUE(columns.IsGroupColumn(4));
    EXPECT_FALSE(columns.IsGroupColumn(3));
    // The priority still names the sorted column, now at 3.
    ASSERT_EQ(1, columns.GetSortingPriority().GetSize());
    EXPECT_EQ(3, columns.GetSortingPriority()[0]);
    int ordered[4] = {-1, -1, -1, -1};
    // The grouped column is listed together with the sorted one, which makes two entries.
    ASSERT_EQ(2, columns.GetOrderedSortColumns(ordered, -1));
    EXPECT_EQ(4, ordered[0]);  // grouping first
    EXPECT_EQ(3, ordered[1]);

    // A new column may go at 0 up to the count. With five columns, 5 would append and 6 is
    // refused, as is -1.
    EXPECT_EQ(-1, grid.InsertColumn(grid.GetColumnCount() + 1, L"beyond", 60));
    EXPECT_EQ(-1, grid.InsertColumn(-1, L"before", 60));
    EXPECT_EQ(5, grid.GetColumnCount());
}

// Without a priority the sorted columns come in the order they are shown,
// the hidden ones after them.
TEST(GridColumns, SortedColumnsWithoutAPriorityComeInDisplayOrderHiddenOnesLast)
{
    struct Case {
        const char* name;
        bool bMoved;                // column 2 moved to the front first
        std::vector<int> expected;  // of the columns 0 (hidden) and 2 sorted
    } const cases[] = {
        {"natural order", false, {2, 0}},
        {"moved order", true, {2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraGridCtrl grid;
        for (int i = 0; i < 3; i++)
            grid.InsertColumn(i, L"c", 60);
        CZaraGridColumnsInfo& columns = grid.GetColumnsInfo();
        // The move comes before column 0 is hidden and turns 0, 1, 2 into 2, 0, 1.
        if (c.bMoved)
            ASSERT_TRUE(columns.MoveColumn(0, 2));
        columns.SetColumnVisible(0, FALSE);
        columns.EnableMultipleSort(TRUE);
        // With multiple sort on and TRUE as the third argument, the second call adds its column to
        // the sorted ones and does not replace the first.
        columns.SetSortColumn(0, TRUE, TRUE);
        columns.SetSortColumn(2, TRUE, TRUE);
        std::vector<int> ordered(4, -1);
        ordered.resize((size_t)columns.GetOrderedSortColumns(ordered.data(), -1));
        EXPECT_EQ(c.expected, ordered);
    }
}

TEST(GridColumns, DisplayOrderFollowsMovesShowingAndHiding)
{
    CZaraGridCtrl grid;
    for (int i = 0; i < 4; i++)
        grid.InsertColumn(i, L"c", 60);
    CZaraGridColumnsInfo& columns = grid.GetColumnsInfo();
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), Order(columns));
    // The first argument is the target position and the second the column index.
    EXPECT_TRUE(columns.MoveColumn(0, 2));
    EXPECT_EQ((std::vector<int>{2, 0, 1, 3}), Order(columns));
    EXPECT_EQ(0, columns.GetColumnPos(2));
    EXPECT_EQ(1, columns.GetColumnAtPos(1) + 1);  // column 0 at position 1

    // A new column shows at the right; the old indexes at or after it move.
    grid.InsertColumn(1, L"new", 60);
    // From 2, 0, 1, 3 the indexes 1, 2 and 3 become 2, 3 and 4, giving 3, 0, 2, 4, and the new
    // column 1 follows.
    EXPECT_EQ((std::vector<int>{3, 0, 2, 4, 1}), Order(columns));

    columns.SetColumnVisible(3, FALSE);
    EXPECT_EQ((std::vector<int>{0, 2, 4, 1}), Order(columns));
    EXPECT_EQ(-1, columns.GetColumnPos(3));
    columns.SetColumnVisible(3, TRUE);
    // A column shown again goes to the right end; its former place at the front is not remembered.
    EXPECT_EQ((std::vector<int>{0, 2, 4, 1, 3}), Order(columns));
}

TEST(GridColumns, MovingToAPositionOutsideTheVisibleColumnsChangesNothing)
{
    CZaraGridCtrl grid;
    for (int i = 0; i < 3; i++)
        grid.InsertColumn(i, L"c", 60);
    CZaraGridColumnsInfo& columns = grid.GetColumnsInfo();
    ASSERT_TRUE(columns.MoveColumn(2, 0));
    const std::vector<int> before = Order(columns);
    EXPECT_EQ((std::vector<int>{1, 2, 0}), before);
    // With three visible columns the valid positions are 0 to 2, so 3, the count itself, is
    // already outside.
    for (int nPos : {3, 4, -1}) {
        EXPECT_FALSE(columns.MoveColumn(nPos, 1)) << nPos;
        EXPECT_EQ(before, Order(columns)) << nPos;
    }
    columns.SetColumnVisible(2, FALSE);
    EXPECT_FALSE(columns.MoveColumn(2, 1));  // two visible columns: 0..1
    // Position 0 is valid here; the move is refused because column 2 is hidden.
    EXPECT_FALSE(columns.MoveColumn(0, 2));  // hidden
}

TEST(GridColumns, NeutralAnswersForBadIndexes)
{
    CZaraGridCtrl grid;
    grid.InsertColumn(0, L"a", 60);
    const CZaraGridColumnsInfo& columns = grid.GetColumnsInfo();
    // An unknown column counts as locked, so code that asks before changing a column leaves it
    // alone.
    EXPECT_TRUE(columns.IsColumnLocked(5));
    EXPECT_FALSE(columns.IsColumnVisible(5));
    EXPECT_EQ(0, columns.GetColumnWidth(5));
    EXPECT_EQ(-1, columns.GetColumnImage(5));
    EXPECT_EQ(0, columns.GetPreviewOffset());
    EXPECT_EQ(-1, columns.GetColumnAtPos(1));
}

TEST(GridColumns, SortColumnIsUnknownWithMultipleSort)
{
    CZaraGridCtrl grid;
    grid.InsertColumn(0, L"a", 60);
    grid.InsertColumn(1, L"b", 60);
    CZaraGridColumnsInfo& columns = grid.GetColumnsInfo();
    columns.SetSortColumn(1, FALSE);
    EXPECT_EQ(1, columns.GetSortColumn());
    // The state is -1 for descending, 1 for ascending and 0 for unsorted. The -1 from
    // GetSortColumn below means instead that there is no single sort column.
    EXPECT_EQ(-1, columns.GetColumnState(1));
    columns.EnableMultipleSort(TRUE);
    // Column 1 is still the only sorted one at this point; switching the mode is enough to make
    // the answer -1.
    EXPECT_EQ(-1, columns.GetSortColumn());
    columns.SetSortColumn(0, TRUE, TRUE);
    EXPECT_EQ(2, columns.GetSortColumnCount());
    EXPECT_TRUE(grid.HasSortedColumns());
}

TEST(GridColumns, GroupColumnsMoveRatherThanRepeat)
{
    CZaraGridCtrl grid;
    for (int i = 0; i < 3; i++)
        grid.InsertColumn(i, L"c", 60);
    CZaraGridColumnsInfo& columns = grid.GetColumnsInfo();
    EXPECT_EQ(0, columns.InsertGroupColumn(0, 1));
    EXPECT_EQ(1, columns.InsertGroupColumn(1, 2));
    // Column 2 leaves position 1 for position 0 and pushes column 1 to position 1, so the count
    // stays at two.
    EXPECT_EQ(0, columns.InsertGroupColumn(0, 2));  // moved to the head
    EXPECT_EQ(2, columns.GetGroupColumnCount());
    EXPECT_EQ(2, columns.GetGroupColumn(0));
    EXPECT_EQ(1, columns.GetGroupColumnPos(1));
    // Column 0 exists, but position 5 lies beyond the two group columns, so nothing is added.
    EXPECT_EQ(-1, columns.InsertGroupColumn(5, 0));
    EXPECT_EQ(2, columns.GetGroupColumnCount());
}

}  // namespace
