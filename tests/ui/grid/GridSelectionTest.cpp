// Rows as a list: the selection and its ranges, removing the selected rows,
// clearing a range, and the layout message of many added rows.
#include "GridTestOwner.h"

#include "CZaraGridFilter.h"
#include "ScopedRestore.h"
#include "ZaraMessageBox.h"

#include <climits>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Range {
    int left, top, right, bottom;
    bool operator==(const Range& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

std::ostream& operator<<(std::ostream& os, const Range& r)
{
    return os << "(" << r.left << "," << r.top << "-" << r.right << "," << r.bottom << ")";
}

class GridSelection : public GridOwnerFixture {
protected:
    std::vector<Range> Ranges() const
    {
        std::vector<Range> ranges;
        CZaraGridRange r;
        for (int i = 0; grid.GetSelection(i, r); i++)
            ranges.push_back({r.m_nLeft, r.m_nTop, r.m_nRight, r.m_nBottom});
        return ranges;
    }
    void SelectBlock(int nLeft, int nTop, int nRight, int nBottom)
    {
        ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(nTop, nLeft), GRID_SEL_MOUSE | GRID_SEL_SINGLE));
        ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(nBottom, nRight), GRID_SEL_MOUSE | GRID_SEL_EXTEND));
    }
};

// The number a row was added with (its first cell holds ten times that).
std::wstring RowName(const CZaraGridRow* pRow)
{
    return pRow == nullptr ? L"none" : std::to_wstring(pRow->GetItem(0)->GetValue().lVal / 10);
}

enum class RowChange { RemoveFirst, InsertFirst };

// A change of the row list drops the selection at the next layout pass:
// no row keeps a mark of it, wherever the change moved the rows.
TEST_F(GridSelection, RowsChangedInFrontOfARangeKeepNoMarks)
{
    struct Case {
        const char* name;
        bool bSorted;
        RowChange change;
        std::vector<std::wstring> rows;  // after the pass, in order
    };
    const Case cases[] = {
        {"remove first", false, RowChange::RemoveFirst, {L"1", L"2", L"3"}},
        {"insert first", false, RowChange::InsertFirst, {L"9", L"0", L"1", L"2", L"3"}},
        {"remove first, sorted", true, RowChange::RemoveFirst, {L"1", L"2", L"3"}},
    };
    for (const Case& c : cases) {
        grid.RemoveAll();
        grid.RemoveSortColumn(0);
        AddRows(4);
        if (c.bSorted)
            grid.ToggleSortColumn(0);
        grid.AdjustLayout();
        SelectBlock(0, 2, 2, 3);
        ASSERT_TRUE(grid.GetRow(3)->GetItem(2)->IsSelected()) << c.name;
        if (c.change == RowChange::RemoveFirst) {
            ASSERT_TRUE(grid.RemoveRow(grid.GetRow(0), FALSE)) << c.name;
        } else {
            CZaraGridRow* pRow = grid.CreateRow(grid.GetColumnCount());
            for (int col = 0; col < grid.GetColumnCount(); col++)
                pRow->GetItem(col)->SetValue(COleVariant((long)(90 + col)), FALSE);
            ASSERT_EQ(0, grid.InsertRowBefore(0, pRow, FALSE)) << c.name;
        }
        grid.AdjustLayout();
        EXPECT_TRUE(Ranges().empty()) << c.name;
        std::vector<std::wstring> rows;
        std::vector<std::wstring> marked;
        for (int i = 0; i < grid.GetRowCount(); i++) {
            const CZaraGridRow* pRow = grid.GetRow(i);
            rows.push_back(RowName(pRow));
            bool bMarked = pRow != nullptr && pRow->IsSelected();
            for (int col = 0; pRow != nullptr && col < pRow->GetItemCount(); col++)
                bMarked = bMarked || pRow->GetItem(col)->IsSelected();
            if (bMarked)
                marked.push_back(RowName(pRow));
        }
        EXPECT_EQ(c.rows, rows) << c.name;
        EXPECT_EQ(std::vector<std::wstring>(), marked) << c.name;
    }
}

// Between a removal and the next layout pass the rows keep their old
// indexes: a sorted list answers only a row that still stands at its
// index, a plain list the row carrying it.
TEST_F(GridSelection, RowsAreLookedUpByTheirOldIndexesUntilTheNextPass)
{
    struct Case {
        const char* name;
        bool bSorted;
        std::vector<std::wstring> before;  // GetRow (0..3) before the pass
        std::vector<std::wstring> after;   // and after it
    };
    const Case cases[] = {
        {"plain", false, {L"none", L"1", L"2", L"3"}, {L"1", L"2", L"3", L"none"}},
        {"sorted", true, {L"none", L"none", L"none", L"none"}, {L"1", L"2", L"3", L"none"}},
    };
    for (const Case& c : cases) {
        grid.RemoveAll();
        grid.RemoveSortColumn(0);
        AddRows(4);
        if (c.bSorted)
            grid.ToggleSortColumn(0);
        grid.AdjustLayout();
        ASSERT_TRUE(grid.RemoveRow(grid.GetRow(0), FALSE)) << c.name;
        std::vector<std::wstring> before;
        for (int i = 0; i < 4; i++)
            before.push_back(RowName(grid.GetRow(i)));
        EXPECT_EQ(c.before, before) << c.name;
        grid.AdjustLayout();
        std::vector<std::wstring> after;
        for (int i = 0; i < 4; i++)
            after.push_back(RowName(grid.GetRow(i)));
        EXPECT_EQ(c.after, after) << c.name;
    }
}

TEST_F(GridSelection, ShiftClickExtendsFromTheCurrentCell)
{
    for (int i = 3; i < 5; i++)
        grid.InsertColumn(i, L"more", 40);
    AddRows(8);
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(2, 1), GRID_SEL_MOUSE | GRID_SEL_SINGLE));
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(5, 3), GRID_SEL_MOUSE | GRID_SEL_EXTEND));
    EXPECT_EQ((std::vector<Range>{{1, 2, 3, 5}}), Ranges());
    EXPECT_EQ(CZaraGridCellID(2, 1), grid.GetCurSel());
    EXPECT_EQ(CZaraGridCellID(5, 3), grid.GetLastSel());
    EXPECT_EQ(grid.GetRow(2), grid.GetCurSelRow());
    EXPECT_EQ(grid.GetRow(2)->GetItem(1), grid.GetCurSelItem());
    EXPECT_TRUE(grid.GetRow(4)->GetItem(2)->IsSelected());
    EXPECT_FALSE(grid.GetRow(4)->GetItem(0)->IsSelected());
    EXPECT_TRUE(grid.IsRowSelected(3));
    EXPECT_FALSE(grid.IsRowSelected(3, TRUE));  // only some columns
    EXPECT_FALSE(grid.IsRowSelected(6));
}

TEST_F(GridSelection, CtrlClickCutsACellOutOfItsRange)
{
    AddRows(3);
    grid.EnableCtrlClickToggles(TRUE);
    SelectBlock(0, 0, 2, 2);
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_MOUSE | GRID_SEL_TOGGLE | GRID_SEL_ADD));
    // Below, right, left, above.
    EXPECT_EQ((std::vector<Range>{{0, 2, 2, 2}, {2, 0, 2, 2}, {0, 0, 0, 2}, {0, 0, 2, 0}}), Ranges());
    EXPECT_FALSE(grid.IsItemSelected(CZaraGridCellID(1, 1)));
    EXPECT_TRUE(grid.IsItemSelected(CZaraGridCellID(0, 0)));
    EXPECT_TRUE(grid.IsItemSelected(CZaraGridCellID(1, 2)));
}

TEST_F(GridSelection, TheSameCellAgainWithSingleAloneIsRefusedSilently)
{
    AddRows(3);
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_MOUSE | GRID_SEL_SINGLE));
    owner.received.clear();
    EXPECT_FALSE(grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_SINGLE));
    EXPECT_TRUE(owner.received.empty());
    EXPECT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_SINGLE | GRID_SEL_MOUSE));
    EXPECT_FALSE(owner.received.empty());
}

TEST_F(GridSelection, OneMinusTwoCoordinateCountsAsZero)
{
    AddRows(3);
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(-2, 2), GRID_SEL_MOUSE | GRID_SEL_SINGLE));
    EXPECT_EQ(CZaraGridCellID(0, 2), grid.GetCurSel());
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, -2), GRID_SEL_MOUSE | GRID_SEL_SINGLE));
    EXPECT_EQ(CZaraGridCellID(1, 0), grid.GetCurSel());
    EXPECT_TRUE(grid.SelectAll());
    EXPECT_TRUE(grid.IsAllSelected());
}

TEST_F(GridSelection, WholeRowsAndColumns)
{
    AddRows(4);
    EXPECT_TRUE(grid.SelectRow(1));
    EXPECT_TRUE(grid.IsRowSelected(1, TRUE));
    EXPECT_TRUE(grid.HasWholeRowSelection());
    EXPECT_TRUE(grid.GetRow(1)->IsSelected());
    EXPECT_FALSE(grid.IsColumnSelected(1, TRUE));
    EXPECT_TRUE(grid.SelectColumn(2));
    EXPECT_TRUE(grid.IsColumnSelected(2, TRUE));
    EXPECT_FALSE(grid.IsColumnSelected(1));
    EXPECT_FALSE(grid.IsColumnSelected(7));
    EXPECT_TRUE(grid.IsRowSelected(1));          // in column 2
    EXPECT_FALSE(grid.IsRowSelected(1, TRUE));   // not across the row
    EXPECT_FALSE(grid.GetRow(1)->GetItem(0)->IsSelected());  // unmarked with its range
    grid.GetColumnsInfo().SetColumnVisible(2, FALSE);
    EXPECT_FALSE(grid.IsColumnSelected(2));  // a hidden column never counts
}

TEST_F(GridSelection, WithoutColumnsAnySelectionClears)
{
    AddRows(3);
    SelectBlock(0, 0, 1, 1);
    ASSERT_EQ(1, grid.GetSelectionCount());
    grid.DeleteAllColumns();
    EXPECT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_MOUSE | GRID_SEL_SINGLE));
    EXPECT_EQ(0, grid.GetSelectionCount());
    EXPECT_EQ(CZaraGridCellID(-1, -1), grid.GetCurSel());
    EXPECT_EQ(nullptr, grid.GetCurSelRow());
}

// Select-all with no column or no row selects nothing: removing the
// selected rows then removes none.
TEST_F(GridSelection, SelectAllWithoutColumnsOrRowsSelectsNothing)
{
    struct Case {
        const char* name;
        bool bColumns;
        int nRows;
        std::function<void(CZaraGridCtrl&)> selectAll;
    };
    const Case cases[] = {
        {"no columns, SelectAll", false, 3, [](CZaraGridCtrl& g) { g.SelectAll(FALSE); }},
        {"no columns, all cells id", false, 3,
         [](CZaraGridCtrl& g) { g.SetCurSel(CZaraGridCellID(-2, -2), GRID_SEL_MOUSE | GRID_SEL_SINGLE, FALSE); }},
        {"no columns, all flag", false, 3,
         [](CZaraGridCtrl& g) { g.SetCurSel(CZaraGridCellID(1, 0), GRID_SEL_ALL, FALSE); }},
        {"no rows, SelectAll", true, 0, [](CZaraGridCtrl& g) { g.SelectAll(FALSE); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.RemoveAll();
        if (grid.GetColumnCount() == 0)
            for (int i = 0; i < 3; i++)
                grid.InsertColumn(i, L"column", 80);
        AddRows(c.nRows);
        if (!c.bColumns)
            grid.DeleteAllColumns();
        c.selectAll(grid);
        EXPECT_EQ(0, grid.GetSelectionCount());
        EXPECT_EQ(0, grid.RemoveSelectedRows(FALSE));
        EXPECT_EQ(c.nRows, grid.GetRowCount());
    }
}

TEST_F(GridSelection, NormalizingCutsOverlappingRowSpans)
{
    AddRows(8);
    SelectBlock(0, 1, 1, 3);
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(2, 0), GRID_SEL_MOUSE | GRID_SEL_ADD));
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(5, 2), GRID_SEL_MOUSE | GRID_SEL_EXTEND));
    ASSERT_EQ((std::vector<Range>{{0, 1, 1, 3}, {0, 2, 2, 5}}), Ranges());
    ASSERT_TRUE(grid.NormalizeSelection());
    EXPECT_EQ((std::vector<Range>{{0, 2, 2, 5}, {0, 1, 1, 1}}), Ranges());
}

// Rows that count their own deletions.
int g_nDeleted = 0;
class CountedRow : public CZaraGridRow {
public:
    explicit CountedRow(bool bGroup) : CZaraGridRow(CString(), 0, 10) { AllowSubItems(bGroup ? TRUE : FALSE); }
    ~CountedRow() override { g_nDeleted++; }
};

TEST_F(GridSelection, RemovingSelectedRowsRemovesEachRowOnce)
{
    // Rows 0..7; row 2 is a parent of rows 3 and 4.
    for (int i = 0; i < 8; i++) {
        if (i == 3 || i == 4)
            continue;
        CountedRow* pRow = new CountedRow(i == 2);
        grid.InitRowItems(pRow, 3);
        grid.AddRow(pRow, FALSE);
    }
    CZaraGridRow* pParent = grid.GetRow(2);
    for (int i = 0; i < 2; i++) {
        CountedRow* pSub = new CountedRow(false);
        grid.InitRowItems(pSub, 3);
        ASSERT_TRUE(pParent->AddSubItem(pSub, FALSE));
    }
    grid.AdjustLayout();
    ASSERT_EQ(8, grid.GetRowCount());
    ASSERT_EQ(pParent, grid.GetRow(3)->GetParent());
    ASSERT_EQ(pParent, grid.GetRow(4)->GetParent());

    SelectBlock(0, 1, 2, 3);
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(2, 0), GRID_SEL_MOUSE | GRID_SEL_ADD));
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(5, 2), GRID_SEL_MOUSE | GRID_SEL_EXTEND));
    g_nDeleted = 0;
    EXPECT_EQ(5, grid.RemoveSelectedRows());
    EXPECT_EQ(5, g_nDeleted);
    EXPECT_EQ(3, grid.GetRowCount());
    g_nDeleted = 0;
    grid.RemoveAll();
    EXPECT_EQ(3, g_nDeleted);
}

// A row removed without a layout pass leaves the ranges naming rows by
// their old indexes: removing the selected rows then takes the rows the
// ranges were made over, and no row past them. Grouped, the display list
// holds a group row ahead of rows 0-1 and one ahead of rows 2-3.
TEST_F(GridSelection, RemovingSelectedRowsAfterARowRemovalTakesTheRowsSelected)
{
    struct Case {
        const char* name;
        bool bGrouped;
        int nTop, nBottom;                // the rows selected, display indexes
        int nRemoved;                     // what RemoveSelectedRows answers
        std::vector<std::wstring> left;   // the rows left, in list order
    };
    const Case cases[] = {
        {"grouped, the second group to the end", true, 3, 5, 2, {L"1"}},
        {"grouped, one row of the second group", true, 4, 4, 1, {L"1", L"3"}},
        {"plain, the last two rows", false, 2, 3, 2, {L"1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.RemoveAll();
        grid.RemoveGroupColumn(1);
        AddRows(4);
        for (int i = 0; i < 4; i++)
            grid.GetRow(i)->GetItem(1)->SetValue(COleVariant(i < 2 ? 1L : 2L), FALSE);
        CZaraGridRow* pFirst = grid.GetRow(0);
        if (c.bGrouped) {
            grid.InsertGroupColumn(0, 1);
            grid.AdjustLayout();
            ASSERT_TRUE(grid.GetRow(0)->IsAutoGroup());
            ASSERT_TRUE(grid.GetRow(3)->IsAutoGroup());
            pFirst = grid.GetRow(1);
        }
        ASSERT_EQ(L"0", RowName(pFirst));
        SelectBlock(0, c.nTop, 2, c.nBottom);
        ASSERT_TRUE(grid.RemoveRow(pFirst, FALSE));
        EXPECT_EQ(c.nRemoved, grid.RemoveSelectedRows());
        std::vector<std::wstring> left;
        for (int i = 0; i < grid.GetRowCount(); i++)
            left.push_back(RowName(grid.GetListRow(i)));
        EXPECT_EQ(c.left, left);
    }
}

TEST_F(GridSelection, RemovingSelectedRowsAfterAnInsertionTakesTheRowSelectedNotTheNewOne)
{
    // The new row takes the index of the selected row it pushed down until
    // the next pass: the selected one goes, the new one stays.
    for (const bool bWholeRow : {false, true}) {
        SCOPED_TRACE(bWholeRow);
        grid.RemoveAll();
        AddRows(4);
        grid.AdjustLayout();
        if (bWholeRow)
            ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(2, -1), GRID_SEL_MOUSE | GRID_SEL_SINGLE | GRID_SEL_ROWS));
        else
            SelectBlock(0, 2, 2, 2);
        CZaraGridRow* pNew = grid.CreateRow(3);
        pNew->GetItem(0)->SetValue(COleVariant(990L), FALSE);
        ASSERT_EQ(2, grid.InsertRowBefore(2, pNew, FALSE));
        EXPECT_EQ(1, grid.RemoveSelectedRows());
        std::vector<std::wstring> left;
        for (int i = 0; i < grid.GetRowCount(); i++)
            left.push_back(RowName(grid.GetListRow(i)));
        EXPECT_EQ((std::vector<std::wstring>{L"0", L"1", L"99", L"3"}), left);
    }
}

TEST_F(GridSelection, ASelectionDroppedAfterARemovalLeavesNoRowMarked)
{
    // A row removed without a layout pass moves the rows behind it; the
    // selection dropped before the pass unmarks the rows it marked.
    struct Case {
        const char* name;
        bool bGrouped;
        int nTop, nBottom;  // the rows selected, display indexes
    };
    const Case cases[] = {
        {"plain, the last two rows", false, 2, 3},
        {"grouped, the second group's rows", true, 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.RemoveAll();
        grid.RemoveGroupColumn(1);
        AddRows(4);
        for (int i = 0; i < 4; i++)
            grid.GetRow(i)->GetItem(1)->SetValue(COleVariant(i < 2 ? 1L : 2L), FALSE);
        CZaraGridRow* pFirst = grid.GetRow(0);
        if (c.bGrouped) {
            grid.InsertGroupColumn(0, 1);
            grid.AdjustLayout();
            pFirst = grid.GetRow(1);
        }
        SelectBlock(0, c.nTop, 2, c.nBottom);
        ASSERT_TRUE(grid.RemoveRow(pFirst, FALSE));
        grid.SetCurSel(CZaraGridCellID(-1, -1), 0);
        std::vector<std::wstring> marked;
        for (int i = 0; i < grid.GetRowCount(); i++) {
            const CZaraGridRow* pRow = grid.GetListRow(i);
            bool bMarked = pRow->IsSelected();
            for (int col = 0; col < pRow->GetItemCount(); col++)
                bMarked = bMarked || pRow->GetItem(col)->IsSelected();
            if (bMarked)
                marked.push_back(RowName(pRow));
        }
        EXPECT_EQ(std::vector<std::wstring>(), marked);
    }
}

TEST_F(GridSelection, ManyAddedRowsQueueOneLayout)
{
    Pump();
    for (int i = 0; i < 1000; i++)
        grid.AddRow(grid.CreateRow(3), TRUE);
    MSG msg;
    int nQueued = 0;
    while (::PeekMessageW(&msg, grid.GetSafeHwnd(), ZARA_GRID_ADJUST_LAYOUT, ZARA_GRID_ADJUST_LAYOUT, PM_REMOVE)) {
        nQueued++;
        ::DispatchMessageW(&msg);
    }
    EXPECT_EQ(1, nQueued);
    EXPECT_EQ(999, grid.GetRow(999)->GetRowId());
    grid.AddRow(grid.CreateRow(3), TRUE);
    nQueued = 0;
    while (::PeekMessageW(&msg, grid.GetSafeHwnd(), ZARA_GRID_ADJUST_LAYOUT, ZARA_GRID_ADJUST_LAYOUT, PM_REMOVE)) {
        nQueued++;
        ::DispatchMessageW(&msg);
    }
    EXPECT_EQ(1, nQueued);
}

class GridClearRange : public GridSelection {
protected:
    int Ask(const zara::MessageBoxRequest& request)
    {
        questions.push_back(std::wstring(request.strText.GetString()));
        types.push_back(request.nType);
        return answer;
    }
    std::vector<std::wstring> questions;
    std::vector<UINT> types;
    int answer = IDOK;
};

TEST_F(GridClearRange, ARangeIsClearedAfterOneQuestion)
{
    AddRows(3);
    zara::ScopedMessageBoxHook hook([this](const zara::MessageBoxRequest& r) { return Ask(r); });
    BOOL bAsked = FALSE;
    EXPECT_TRUE(grid.ClearRange(CZaraGridRange(0, 0, 2, 1), TRUE, TRUE, &bAsked));
    EXPECT_TRUE(bAsked);
    ASSERT_EQ(1u, questions.size());
    EXPECT_EQ(L"Do you want to clear the contents of the cells?", questions[0]);
    EXPECT_EQ((UINT)MB_OKCANCEL, types[0] & 0xF);
    EXPECT_EQ(VT_EMPTY, grid.GetRow(1)->GetItem(2)->GetValue().vt);
    EXPECT_NE(VT_EMPTY, grid.GetRow(2)->GetItem(0)->GetValue().vt);

    // Asked already: not again. Empty cells: nothing to ask, and they
    // count as cleared.
    EXPECT_TRUE(grid.ClearRange(CZaraGridRange(0, 2, 0, 2), TRUE, TRUE, &bAsked));
    EXPECT_TRUE(grid.ClearRange(CZaraGridRange(0, 0, 2, 1), TRUE, TRUE));
    EXPECT_EQ(1u, questions.size());

    EXPECT_TRUE(grid.CanChangeRange(CZaraGridRange(1, 2, 2, 2), TRUE, nullptr, TRUE));
    ASSERT_EQ(2u, questions.size());
    EXPECT_EQ(L"Do you want to replace the contents of the destination cells?", questions[1]);
    EXPECT_NE(VT_EMPTY, grid.GetRow(2)->GetItem(1)->GetValue().vt);  // a check changes nothing
}

TEST_F(GridClearRange, AReadOnlyCellOrACancelLeavesAFailure)
{
    AddRows(3);
    zara::ScopedMessageBoxHook hook([this](const zara::MessageBoxRequest& r) { return Ask(r); });
    grid.GetRow(1)->GetItem(1)->SetReadOnly(TRUE);
    EXPECT_FALSE(grid.ClearRange(CZaraGridRange(0, 0, 2, 2), TRUE, TRUE));
    EXPECT_EQ(1u, questions.size());
    EXPECT_NE(VT_EMPTY, grid.GetRow(1)->GetItem(1)->GetValue().vt);

    answer = IDCANCEL;
    EXPECT_FALSE(grid.ClearRange(CZaraGridRange(0, 2, 2, 2), TRUE, TRUE));
    EXPECT_NE(VT_EMPTY, grid.GetRow(2)->GetItem(0)->GetValue().vt);
    EXPECT_EQ(2u, questions.size());

    grid.SetReadOnly(TRUE);
    EXPECT_FALSE(grid.ClearRange(CZaraGridRange(0, 2, 2, 2), TRUE, TRUE));
    EXPECT_EQ(2u, questions.size());
}

// An empty cell is not asked about, yet it counts as cleared: a range of
// empty cells may be cleared and may take a paste. A cell that may not change
// still refuses, empty or not.
TEST_F(GridClearRange, EmptyCellsAreClearedWithoutAQuestion)
{
    struct Case {
        const char* name;
        CZaraGridRange range;
        bool bReadOnlyCell;  // cell (row 0, column 1) may not change
        bool bFillRowTwo;    // row 2 keeps its values
        BOOL bExpected;
        size_t nQuestions;   // asked by the check and the clear together
    };
    const Case cases[] = {
        {"one empty cell", CZaraGridRange(1, 1, 1, 1), false, false, TRUE, 0},
        {"a block of empty cells", CZaraGridRange(0, 0, 2, 1), false, false, TRUE, 0},
        {"empty cells and filled ones", CZaraGridRange(0, 1, 2, 2), false, true, TRUE, 2},
        {"an empty cell that may not change", CZaraGridRange(0, 0, 2, 1), true, false, FALSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.RemoveAll();
        AddRows(3);
        for (int r = 0; r < 3; r++)
            for (int col = 0; col < 3; col++)
                if (r != 2 || !c.bFillRowTwo)
                    grid.GetRow(r)->GetItem(col)->EmptyValue(FALSE);
        grid.GetRow(0)->GetItem(1)->SetReadOnly(c.bReadOnlyCell);
        questions.clear();
        zara::ScopedMessageBoxHook hook([this](const zara::MessageBoxRequest& r) { return Ask(r); });
        EXPECT_EQ(c.bExpected, grid.CanChangeRange(c.range, TRUE, nullptr, TRUE));
        EXPECT_EQ(c.bExpected, grid.ClearRange(c.range, FALSE, TRUE));
        EXPECT_EQ(c.nQuestions, questions.size());
        if (c.bFillRowTwo) {
            EXPECT_EQ(VT_EMPTY, grid.GetRow(2)->GetItem(1)->GetValue().vt);
        }
    }
}

BOOL HideRowOneOfGridSelection(CZaraGridRow* pRow, LPARAM) { return pRow->GetRowId() == 1; }

// Rows the list holds but does not show are passed over by a clear and by
// its check: their cells keep their values, and a read-only cell among them
// refuses nothing.
class GridClearHiddenRows : public GridClearRange {
protected:
    void ExpectHiddenRowsPassedOver(const std::set<int>& hidden)
    {
        zara::ScopedMessageBoxHook hook([this](const zara::MessageBoxRequest& r) { return Ask(r); });
        const int nRows = grid.GetRowCount();
        for (int r : hidden)
            ASSERT_FALSE(grid.GetRow(r)->IsVisible()) << r;
        grid.GetRow(*hidden.begin())->GetItem(1)->SetReadOnly(TRUE);
        const CZaraGridRange range(0, 0, 2, nRows - 1);
        EXPECT_TRUE(grid.CanChangeRange(range, FALSE, nullptr, TRUE));
        EXPECT_TRUE(grid.ClearRange(range, FALSE, TRUE));
        EXPECT_EQ(1u, questions.size());
        for (int r = 0; r < nRows; r++)
            for (int c = 0; c < 3; c++) {
                const CZaraGridItem* pItem = grid.GetRow(r)->GetItem(c);
                ASSERT_NE(nullptr, pItem) << r << "," << c;
                EXPECT_EQ(hidden.count(r) == 0, pItem->GetValue().vt == VT_EMPTY) << r << "," << c;
            }
    }
};

TEST_F(GridClearHiddenRows, ARowFilteredOut)
{
    AddRows(4);
    CZaraGridFilter filter;
    grid.SetFilter(&filter, HideRowOneOfGridSelection, 0, FALSE);
    ScopedRestore noFilter([this] { grid.SetFilter(nullptr, nullptr, 0, FALSE); });
    grid.AdjustLayout();
    ExpectHiddenRowsPassedOver({1});
}

TEST_F(GridClearHiddenRows, SubRowsOfACollapsedParent)
{
    AddRows(2);
    const auto filled = [this](long nFirst) {
        CZaraGridRow* pRow = grid.CreateRow(3);
        for (int c = 0; c < 3; c++)
            pRow->GetItem(c)->SetValue(COleVariant(nFirst + c), FALSE);
        return pRow;
    };
    CZaraGridRow* pParent = filled(100);
    pParent->AllowSubItems(TRUE);
    grid.InsertRowAfter(0, pParent, FALSE);
    ASSERT_TRUE(pParent->AddSubItem(filled(200), FALSE));
    ASSERT_TRUE(pParent->AddSubItem(filled(300), FALSE));
    grid.AdjustLayout();
    pParent->Expand(FALSE);
    grid.AdjustLayout();
    // Row 0, the parent, its two sub-rows, the old row 1.
    ASSERT_EQ(5, grid.GetRowCount());
    ASSERT_EQ(pParent, grid.GetRow(1));
    ASSERT_TRUE(grid.GetRow(4)->IsVisible());
    ExpectHiddenRowsPassedOver({2, 3});
}

// A range reaching to the last row index there can be ends with the rows
// shown.
TEST_F(GridClearRange, ARangeToTheLastPossibleRowEndsWithTheRowsShown)
{
    AddRows(3);
    zara::ScopedMessageBoxHook hook([this](const zara::MessageBoxRequest& r) { return Ask(r); });
    const CZaraGridRange range(1, 1, 1, INT_MAX);
    EXPECT_TRUE(grid.CanChangeRange(range, FALSE, nullptr, FALSE));
    EXPECT_TRUE(grid.ClearRange(range, FALSE, FALSE));
    EXPECT_TRUE(questions.empty());
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            EXPECT_EQ(r >= 1 && c == 1, grid.GetRow(r)->GetItem(c)->GetValue().vt == VT_EMPTY) << r << "," << c;
}

// Whether all of rect waits to be painted in the grid's window.
bool AwaitsPaint(const CWnd& wnd, const CRect& rect)
{
    HRGN hUpdate = ::CreateRectRgn(0, 0, 0, 0);
    HRGN hRest = ::CreateRectRgnIndirect(&rect);
    const bool bWaiting = ::GetUpdateRgn(wnd.GetSafeHwnd(), hUpdate, FALSE) != NULLREGION &&
                          ::CombineRgn(hRest, hRest, hUpdate, RGN_DIFF) == NULLREGION;
    ::DeleteObject(hUpdate);
    ::DeleteObject(hRest);
    return bWaiting;
}

// A click on another row moves the current-row marker and the rows' marks:
// the old and the new row's band in the row header (or their left margin
// without one) and the select-all corner wait to be painted, also when the
// change itself paints nothing at once.
TEST_F(GridSelection, AnotherRowRepaintsTheMarkersOfBothRows)
{
    struct Case {
        const char* name;
        BOOL bRowHeader;
        BOOL bRedraw;
    } const cases[] = {
        {"row header", TRUE, FALSE},
        {"left margin", FALSE, FALSE},
    };
    owner.ShowWindow(SW_SHOWNOACTIVATE);
    AddRows(6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.EnableRowHeader(c.bRowHeader);
        grid.AdjustLayout();
        ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_MOUSE | GRID_SEL_SINGLE));
        grid.UpdateWindow();
        grid.ValidateRect(nullptr);
        ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(4, 2), GRID_SEL_MOUSE | GRID_SEL_SINGLE, c.bRedraw));
        CRect rectClient;
        grid.GetClientRect(rectClient);
        const CRect rectHeader = grid.GetRowHeaderRect(nullptr, rectClient);
        for (int nRow : {1, 4}) {
            const CRect rectRow = grid.GetRow(nRow)->GetRect();
            ASSERT_FALSE(rectRow.IsRectEmpty());
            const CRect rectMarker =
                c.bRowHeader ? CRect(rectHeader.left, rectRow.top, rectHeader.right, rectRow.bottom)
                             : CRect(rectRow.left, rectRow.top, rectRow.left + grid.GetLeftMarginWidth(), rectRow.bottom);
            ASSERT_FALSE(rectMarker.IsRectEmpty());
            EXPECT_TRUE(AwaitsPaint(grid, rectMarker)) << "row " << nRow;
        }
        if (c.bRowHeader)
            EXPECT_TRUE(AwaitsPaint(grid, grid.GetSelectAllRect(nullptr, rectClient)));
    }
}

// Whether any of rect waits to be painted in the grid's window.
bool PartAwaitsPaint(const CWnd& wnd, const CRect& rect)
{
    HRGN hUpdate = ::CreateRectRgn(0, 0, 0, 0);
    const bool bWaiting =
        ::GetUpdateRgn(wnd.GetSafeHwnd(), hUpdate, FALSE) != NULLREGION && ::RectInRegion(hUpdate, &rect);
    ::DeleteObject(hUpdate);
    return bWaiting;
}

// The button leaves the old current cell and comes to the new one: both
// places repaint even when the change itself paints nothing at once, or the
// old button would stay on screen.
TEST_F(GridSelection, ACurrentCellChangeWithoutRedrawRepaintsBothButtons)
{
    owner.ShowWindow(SW_SHOWNOACTIVATE);
    AddRows(4);
    CZaraGridItem* pOld = grid.GetRow(1)->GetItem(1);
    CZaraGridItem* pNew = grid.GetRow(3)->GetItem(2);
    for (CZaraGridItem* pItem : {pOld, pNew}) {
        pItem->AddOption(L"one");
        pItem->SetFlags(CZaraGridItem::FlagList);
    }
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_MOUSE | GRID_SEL_SINGLE));
    const CRect rectOldButton = pOld->GetButtonRect();
    ASSERT_FALSE(rectOldButton.IsRectEmpty());
    grid.UpdateWindow();
    grid.ValidateRect(nullptr);
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(3, 2), GRID_SEL_MOUSE | GRID_SEL_SINGLE, FALSE));
    EXPECT_TRUE(pOld->GetButtonRect().IsRectEmpty());
    const CRect rectNewButton = pNew->GetButtonRect();
    ASSERT_FALSE(rectNewButton.IsRectEmpty());
    EXPECT_TRUE(AwaitsPaint(grid, rectOldButton));
    EXPECT_TRUE(AwaitsPaint(grid, rectNewButton));
}

// A Ctrl-click that takes a cell out of the selection without redrawing
// leaves the cell's repaint to the caller.
TEST_F(GridSelection, ACtrlClickWithoutRedrawLeavesTheCutCellUnpainted)
{
    owner.ShowWindow(SW_SHOWNOACTIVATE);
    AddRows(3);
    grid.EnableCtrlClickToggles(TRUE);
    SelectBlock(0, 0, 2, 2);
    grid.UpdateWindow();
    grid.ValidateRect(nullptr);
    ASSERT_TRUE(
        grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_MOUSE | GRID_SEL_TOGGLE | GRID_SEL_ADD, FALSE));
    EXPECT_EQ((std::vector<Range>{{0, 2, 2, 2}, {2, 0, 2, 2}, {0, 0, 0, 2}, {0, 0, 2, 0}}), Ranges());
    EXPECT_FALSE(grid.GetRow(1)->GetItem(1)->IsSelected());
    for (const CZaraGridCellID& id : {CZaraGridCellID(1, 1), CZaraGridCellID(0, 1), CZaraGridCellID(2, 2)}) {
        const CRect rectCell = grid.GetRow(id.m_nRow)->GetItem(id.m_nColumn)->GetRect();
        ASSERT_FALSE(rectCell.IsRectEmpty());
        EXPECT_FALSE(PartAwaitsPaint(grid, rectCell)) << id.m_nRow << "," << id.m_nColumn;
    }
}

// The current cell shows its button only while it is marked: unmarked by a
// range it loses it, marked again it has it back.
TEST_F(GridSelection, AnUnmarkedCurrentCellLosesItsButton)
{
    AddRows(3);
    CZaraGridItem* pItem = grid.GetRow(1)->GetItem(1);
    pItem->AddOption(L"one");
    pItem->SetFlags(CZaraGridItem::FlagList);
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_MOUSE | GRID_SEL_SINGLE));
    const CRect rectButton = pItem->GetButtonRect();
    ASSERT_FALSE(rectButton.IsRectEmpty());
    grid.SelectRange(CZaraGridRange(1, 1, 1, 1), FALSE);
    EXPECT_TRUE(pItem->GetButtonRect().IsRectEmpty());
    grid.SelectRange(CZaraGridRange(1, 1, 1, 1), TRUE);
    EXPECT_EQ(rectButton, pItem->GetButtonRect());
}

}  // namespace

namespace {

// What the selection hooks of a derived grid and its rows hear, in order.
std::vector<std::string> g_heard;

std::string RowNumber(const CZaraGridRow* pRow)
{
    return pRow == nullptr ? "none" : std::to_string(pRow->GetItem(0)->GetValue().lVal / 10);
}

class HookRow : public CZaraGridRow {
public:
    using CZaraGridRow::CZaraGridRow;
    void OnCurRowChanged(CZaraGridRow* pOtherRow) override
    {
        g_heard.push_back("row " + RowNumber(this) + " hears " + RowNumber(pOtherRow));
    }
};

class HookGrid : public CZaraGridCtrl {
public:
    CZaraGridRow* CreateEmptyRow() override { return new HookRow; }
    void OnSelChanging() override { g_heard.push_back("changing"); }
    void OnChangeCurRow(CZaraGridRow* pNewRow, CZaraGridRow* pPrevRow) override
    {
        g_heard.push_back("grid: " + RowNumber(pNewRow) + " after " + RowNumber(pPrevRow));
    }
    LRESULT OnSelectionChanging(const CZaraGridRange& range, BOOL bSelect) override
    {
        g_heard.push_back(std::string(bSelect ? "mark " : "unmark ") + std::to_string(range.m_nTop));
        return CZaraGridCtrl::OnSelectionChanging(range, bSelect);
    }
};

using GridSelectionHooks = GridOwnerFixtureOf<HookGrid>;

// A selection change tells a derived grid it begins before any range is
// unmarked; with whole-row single selection the grid, the previous row and
// the new row hear that the current row moved, before the new range is marked.
TEST_F(GridSelectionHooks, AChangeAndAMoveOfTheCurrentRowAreHeard)
{
    struct Case {
        const char* name;
        BOOL bWholeRow;
        BOOL bSingle;
        std::vector<std::string> heard;
        // The cell made current after the first one.
        CZaraGridCellID to = CZaraGridCellID(2, 1);
        CZaraGridCellID from = CZaraGridCellID(0, 1);
    } const cases[] = {
        {"whole rows, single", TRUE, TRUE,
         {"changing", "unmark 0", "grid: 2 after 0", "row 0 hears 2", "row 2 hears 0", "mark 2"}},
        {"whole rows, several", TRUE, FALSE, {"changing", "unmark 0", "mark 2"}},
        {"cells, single", FALSE, TRUE, {"changing", "unmark 0", "mark 2"}},
        {"whole rows, single, another cell of the same row", TRUE, TRUE,
         {"changing", "unmark 0", "grid: 0 after 0", "row 0 hears 0", "row 0 hears 0", "mark 0"},
         CZaraGridCellID(0, 2)},
        // Nothing moved: a hook that closes the grid or removes its rows
        // would be told again by the drop of the selection, without end.
        {"whole rows, single, nothing current before or after", TRUE, TRUE, {"changing"},
         CZaraGridCellID(-1, -1), CZaraGridCellID(-1, -1)},
    };
    AddRows(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.SetWholeRowSel(c.bWholeRow);
        grid.EnableSingleSelection(c.bSingle);
        ASSERT_TRUE(grid.SetCurSel(c.from, GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE));
        g_heard.clear();
        ASSERT_TRUE(grid.SetCurSel(c.to, GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE));
        EXPECT_EQ(c.heard, g_heard);
    }
    g_heard.clear();
}

// A grid that records each end of an in-place edit it is asked for, with
// the reason given, and a way to forget the first visible row.
class EndRecordingGrid : public CZaraGridCtrl {
public:
    std::vector<std::pair<BOOL, DWORD>> ends;
    BOOL EndEditItem(BOOL bUpdateData) override
    {
        ends.emplace_back(bUpdateData, GetEndEditReason());
        return CZaraGridCtrl::EndEditItem(bUpdateData);
    }
    // As before a layout pass has found the first visible row.
    void ForgetFirstVisibleRow() { m_nFirstVisibleRow = -1; }
};

using GridSelectionEnds = GridOwnerFixtureOf<EndRecordingGrid>;

// Moving the current cell ends an edit of the previous row's cell without
// taking its text, and asks for no end when nothing is edited.
TEST_F(GridSelectionEnds, AnotherCurrentCellEndsAnOpenEditOnly)
{
    struct Case {
        const char* name;
        bool bEdit;
        std::vector<std::pair<BOOL, DWORD>> ends;
    } const cases[] = {
        {"nothing edited", false, {}},
        {"the current cell edited", true, {{FALSE, 0x20002}}},
    };
    AddRows(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(0, 1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE));
        if (c.bEdit) {
            ASSERT_TRUE(grid.EditItem(grid.GetRow(0)));
            ASSERT_TRUE(grid.GetRow(0)->IsInPlaceEditing());
        }
        grid.ends.clear();
        ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(2, 1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE));
        EXPECT_EQ(c.ends, grid.ends);
        EXPECT_FALSE(grid.GetRow(0)->IsInPlaceEditing());
    }
}

// Without a first visible row known the hit test walks the rows from the
// list's head.
TEST_F(GridSelectionEnds, AHitTestWithoutAFirstVisibleRowWalksFromTheHead)
{
    AddRows(5);
    struct Case {
        const char* name;
        bool bForget;
    } const cases[] = {
        {"first visible row known", false},
        {"first visible row not known", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.AdjustLayout();
        if (c.bForget)
            grid.ForgetFirstVisibleRow();
        for (int nRow = 0; nRow < 5; nRow++) {
            CZaraGridRow* pRow = grid.GetRow(nRow);
            CZaraGridCellID id(7, 7);
            EXPECT_EQ(pRow, grid.HitTest(pRow->GetItem(1)->GetRect().CenterPoint(), &id, nullptr, nullptr, FALSE))
                << nRow;
            EXPECT_EQ(nRow, id.m_nRow);
            EXPECT_EQ(1, id.m_nColumn);
        }
    }
}

}  // namespace
