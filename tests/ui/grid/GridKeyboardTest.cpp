// The keyboard: moves of the current cell, page keys, Home and End, group
// rows and the row check box, with the key state read through the grid's
// input seam.
#include "GridTestOwner.h"

#include "GridTestInput.h"
#include "ZaraGridInput.h"

#include <set>
#include <utility>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace grid_keyboard_test_unit {

namespace {

// Keys the test holds down.
std::set<int> g_held;

SHORT WINAPI HeldKeyState(int vKey) { return g_held.count(vKey) != 0 ? (SHORT)0x8000 : 0; }

class GridKeyboard : public GridOwnerFixture {
protected:
    void SetUp() override
    {
        g_held.clear();
        m_old = zara_grid_input::SetSource(zara_grid_input::Source{HeldKeyState, nullptr, nullptr});
        GridOwnerFixture::SetUp();
    }
    void TearDown() override
    {
        GridOwnerFixture::TearDown();
        zara_grid_input::SetSource(m_old);
        g_held.clear();
    }
    void Key(UINT vk, std::initializer_list<int> held = {})
    {
        g_held = std::set<int>(held);
        grid.SendMessage(WM_KEYDOWN, vk, 0);
        g_held.clear();
    }
    void Select(int nRow, int nColumn) { ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(nRow, nColumn))); }
    CZaraGridCellID Cur() const { return grid.GetCurSel(); }

    zara_grid_input::Source m_old = {};
};

// From a whole row (a row picked without a cell, as a click on a group row
// picks it) the vertical keys step to whole rows.
TEST_F(GridKeyboard, UpDownAndPageKeysStepFromAWholeRow)
{
    AddRows(40);
    ASSERT_GT(grid.GetVertScrollTotal(), 0);
    struct Case {
        UINT vk;
        int nFrom;
        bool bDown;
    } const cases[] = {
        {VK_DOWN, 5, true},
        {VK_UP, 5, false},
        {VK_NEXT, 5, true},
        {VK_PRIOR, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        Select(c.nFrom, -1);
        ASSERT_EQ(c.nFrom, Cur().m_nRow);
        Key(c.vk);
        EXPECT_EQ(-1, Cur().m_nColumn);
        if (c.bDown)
            EXPECT_GT(Cur().m_nRow, c.nFrom);
        else
            EXPECT_LT(Cur().m_nRow, c.nFrom);
    }
}

TEST_F(GridKeyboard, TheGridAsksForArrowsAndCharacters)
{
    const LRESULT code = grid.SendMessage(WM_GETDLGCODE);
    EXPECT_EQ(DLGC_WANTARROWS | DLGC_WANTCHARS, code & (DLGC_WANTARROWS | DLGC_WANTCHARS));
}

TEST_F(GridKeyboard, UpAndDownStepOverCaptionAndCollapsedRowsAndStopAtTheEnds)
{
    AddRows(2);
    grid.InsertRowAfter(0, grid.CreateGridCaptionRow(L"caption"), FALSE);  // position 1
    CZaraGridRow* pParent = grid.CreateRow(3);
    pParent->AllowSubItems(TRUE);
    grid.AddRow(pParent, FALSE);  // position 3
    pParent->AddSubItem(grid.CreateRow(3), FALSE);
    pParent->AddSubItem(grid.CreateRow(3), FALSE);
    grid.AddRow(grid.CreateRow(3), FALSE);  // position 6
    grid.AdjustLayout();
    pParent->Expand(FALSE);

    Select(0, 1);
    Key(VK_DOWN);
    EXPECT_EQ(CZaraGridCellID(2, 1), Cur());  // past the caption row, same column
    Key(VK_DOWN);
    EXPECT_EQ(CZaraGridCellID(3, 1), Cur());
    Key(VK_DOWN);
    EXPECT_EQ(CZaraGridCellID(6, 1), Cur());  // past the collapsed rows
    Key(VK_DOWN);
    EXPECT_EQ(CZaraGridCellID(6, 1), Cur());  // the last row stays
    Key(VK_UP);
    EXPECT_EQ(CZaraGridCellID(3, 1), Cur());
    Key(VK_UP);
    Key(VK_UP);
    EXPECT_EQ(CZaraGridCellID(0, 1), Cur());
    EXPECT_EQ(1, grid.GetSelectionCount());
}

// A base row far outside the rows area is brought into view before the
// step: the view ends with it at the edge it came in by.
TEST_F(GridKeyboard, AnArrowFromARowFarOutOfViewShowsThatRowFirst)
{
    AddRows(100);
    const int h = grid.GetRowHeight();
    const int nPage = grid.GetRowsRect().Height();
    struct Case {
        UINT vk;
        int nFrom;
        int nScroll;
        int nTo;
        int nExpectedScroll;
    } const cases[] = {
        {VK_DOWN, 10, 50 * h, 11, 10 * h},          // the row scrolled far above: at the top
        {VK_UP, 80, 0, 79, 81 * h - nPage},          // far below: at the bottom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.vk);
        Select(c.nFrom, 1);
        grid.SetVertScrollPos(c.nScroll);
        ASSERT_EQ(c.nScroll, grid.GetVertScrollPos());
        Key(c.vk);
        EXPECT_EQ(CZaraGridCellID(c.nTo, 1), Cur());
        EXPECT_EQ(c.nExpectedScroll, grid.GetVertScrollPos());
    }
}

// The current row inside a group closed since: the arrow opens the group
// and steps from the row itself.
TEST_F(GridKeyboard, AnArrowFromARowInAClosedGroupOpensTheGroupFirst)
{
    CZaraGridRow* pParent = grid.CreateRow(3);
    pParent->AllowSubItems(TRUE);
    grid.AddRow(pParent, FALSE);                    // position 0
    pParent->AddSubItem(grid.CreateRow(3), FALSE);  // 1
    pParent->AddSubItem(grid.CreateRow(3), FALSE);  // 2
    grid.AddRow(grid.CreateRow(3), FALSE);          // 3
    grid.AdjustLayout();
    struct Case {
        UINT vk;
        CZaraGridCellID to;
    } const cases[] = {
        {VK_DOWN, CZaraGridCellID(2, 1)},
        {VK_RIGHT, CZaraGridCellID(1, 2)},
        {VK_LEFT, CZaraGridCellID(1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.vk);
        pParent->Expand(TRUE);
        Select(1, 1);
        pParent->Expand(FALSE);
        ASSERT_EQ(CZaraGridCellID(1, 1), Cur());
        ASSERT_FALSE(grid.IsRowShown(grid.GetRow(1)));
        Key(c.vk);
        EXPECT_TRUE(pParent->IsExpanded());
        EXPECT_EQ(c.to, Cur());
    }
}

// Left and Right take what the row itself has beside the cell: an
// automatic group row keeps its caption to itself, so there is only the
// whole row beside it; from a column where a row has no cell, Right
// starts again at the first cell and Left has nowhere to go; a merged
// area steps from its side edge, in the row of its top-left cell.
TEST_F(GridKeyboard, LeftAndRightTakeWhatTheRowHasBesideTheCell)
{
    for (int i = 0; i < 3; i++)
        grid.InsertColumn(grid.GetColumnCount(), L"wide", 150);
    // Three groups of three rows by the first column.
    for (int i = 0; i < 9; i++) {
        CZaraGridRow* pRow = grid.CreateRow(grid.GetColumnCount());
        for (int c = 0; c < grid.GetColumnCount(); c++)
            pRow->GetItem(c)->SetValue(COleVariant((long)(c == 0 ? i / 3 : i * 10 + c)), FALSE);
        grid.AddRow(pRow, FALSE);
    }
    grid.InsertGroupColumn(0, 0);
    grid.AdjustLayout();
    // Shown: group 0, rows 1 to 3, group 4, rows 5 to 7, group 8, ...
    CZaraGridRow* pGroup = grid.GetRow(4);
    ASSERT_TRUE(pGroup != nullptr && pGroup->IsAutoGroup());
    ASSERT_NE(nullptr, pGroup->GetItem(0));  // its caption
    ASSERT_EQ(nullptr, pGroup->GetItem(2));
    ASSERT_FALSE(grid.GetRow(5)->IsGroup());
    ASSERT_TRUE(grid.MergeRange(CZaraGridRange(0, 5, 1, 6)));
    const int nRight = grid.GetHorzScrollTotal() - grid.GetRowsRect().Width();
    ASSERT_GT(nRight, 0);
    // Left closes an open group row and Right opens a closed one: from the
    // group row, Right starts with it open and Left with it closed.
    struct Case {
        const char* name;
        CZaraGridCellID from;
        UINT vk;
        bool bClosed;
        int nScroll;
        CZaraGridCellID to;
        int nExpectedScroll;
    } const cases[] = {
        {"caption, Right", CZaraGridCellID(4, 0), VK_RIGHT, false, 0, CZaraGridCellID(4, 0), nRight},
        {"caption, Left", CZaraGridCellID(4, 0), VK_LEFT, true, 0, CZaraGridCellID(4, -1), 0},
        {"no cell, Right", CZaraGridCellID(4, 2), VK_RIGHT, false, 0, CZaraGridCellID(4, 0), 0},
        {"no cell, Left", CZaraGridCellID(4, 2), VK_LEFT, true, nRight, CZaraGridCellID(4, 2), 0},
        {"merged, Right", CZaraGridCellID(6, 0), VK_RIGHT, false, 0, CZaraGridCellID(5, 2), 0},
        {"merged, Left", CZaraGridCellID(6, 1), VK_LEFT, false, 0, CZaraGridCellID(5, -1), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pGroup->Expand(TRUE);
        Select(c.from.m_nRow, c.from.m_nColumn);
        if (c.bClosed)
            pGroup->Expand(FALSE);
        grid.SetHorzScrollPos(c.nScroll);
        ASSERT_EQ(c.nScroll, grid.GetHorzScrollPos());
        Key(c.vk);
        EXPECT_EQ(c.to, Cur());
        EXPECT_EQ(c.nExpectedScroll, grid.GetHorzScrollPos());
    }
}

// Right onto a cell wider than the rows area, out on both sides, leaves
// the columns where they are.
TEST_F(GridKeyboard, RightOntoACellWiderThanTheRowsLeavesTheColumnsWhereTheyAre)
{
    grid.InsertColumn(3, L"wide", 1000);
    AddRows(3);
    Select(1, 2);
    grid.SetHorzScrollPos(300);
    ASSERT_EQ(300, grid.GetHorzScrollPos());
    Key(VK_RIGHT);
    ASSERT_EQ(CZaraGridCellID(1, 3), Cur());
    const CRect rectCell = grid.GetRow(1)->GetItem(3)->GetRect();
    ASSERT_LT(rectCell.left, grid.GetRowsRect().left - 1);
    ASSERT_GT(rectCell.right, grid.GetRowsRect().right);
    EXPECT_EQ(300, grid.GetHorzScrollPos());
}

// Alt counts as held even for the keys the grid sends itself.
TEST_F(GridKeyboard, WithAltHeldTheGridsOwnStepsMoveNothing)
{
    AddRows(5);
    Select(2, 1);
    g_held = {VK_MENU};
    const BOOL bMoved = grid.NavigateAfterEdit(0x01);
    g_held.clear();
    EXPECT_FALSE(bMoved);
    EXPECT_EQ(CZaraGridCellID(2, 1), Cur());
    EXPECT_TRUE(grid.NavigateAfterEdit(0x01));
    EXPECT_EQ(CZaraGridCellID(1, 1), Cur());
}

// The next-cell step from the last column goes Right first, which scrolls
// fully right and keeps the cell; then it wraps to the next row.
TEST_F(GridKeyboard, TheNextCellStepFromTheLastColumnScrollsFullyRightBeforeItWraps)
{
    for (int i = 0; i < 3; i++)
        grid.InsertColumn(grid.GetColumnCount(), L"wide", 150);
    AddRows(3);
    const int nRight = grid.GetHorzScrollTotal() - grid.GetRowsRect().Width();
    ASSERT_GT(nRight, 0);
    // From the last row nothing wraps: the scroll is all that happens.
    Select(2, 5);
    ASSERT_EQ(0, grid.GetHorzScrollPos());
    EXPECT_FALSE(grid.NavigateAfterEdit(0x22));
    EXPECT_EQ(CZaraGridCellID(2, 5), Cur());
    EXPECT_EQ(nRight, grid.GetHorzScrollPos());
    Select(0, 5);
    EXPECT_TRUE(grid.NavigateAfterEdit(0x22));
    EXPECT_EQ(CZaraGridCellID(1, 0), Cur());
}

TEST_F(GridKeyboard, UpFromTheFirstRowScrollsToTheTopAndKeepsTheSelection)
{
    AddRows(100);
    Select(0, 2);
    grid.SetVertScrollPos(5 * grid.GetRowHeight());
    ASSERT_GT(grid.GetVertScrollPos(), 0);
    Key(VK_UP);
    EXPECT_EQ(0, grid.GetVertScrollPos());
    EXPECT_EQ(CZaraGridCellID(0, 2), Cur());
    EXPECT_TRUE(grid.IsItemSelected(CZaraGridCellID(0, 2)));
}

TEST_F(GridKeyboard, DownBringsTheNewRowIntoView)
{
    AddRows(100);
    const int nPageRows = grid.GetRowsRect().Height() / grid.GetRowHeight();
    Select(nPageRows - 1, 0);
    Key(VK_DOWN);
    ASSERT_EQ(nPageRows, Cur().m_nRow);
    const CRect rect = grid.GetCurSelRow()->GetRect();
    EXPECT_FALSE(rect.IsRectEmpty());
    EXPECT_LE(rect.bottom, grid.GetRowsRect().bottom);
    EXPECT_GT(grid.GetVertScrollPos(), 0);
}

TEST_F(GridKeyboard, PageDownMovesAPageNeverPastTheLastRowAndNothingWhenAllRowsFit)
{
    AddRows(5);
    Select(1, 0);
    Key(VK_NEXT);
    EXPECT_EQ(CZaraGridCellID(1, 0), Cur());  // every row fits

    AddRows(95);
    const int nPage = grid.GetRowsRect().Height();
    const int h = grid.GetRowHeight();
    Select(1, 0);
    Key(VK_NEXT);
    // The row under a point a page below the current row's top, less a row.
    const int nExpected = (h + nPage - h) / h;
    EXPECT_EQ(CZaraGridCellID(nExpected, 0), Cur());
    EXPECT_LE(grid.GetCurSelRow()->GetRect().bottom, grid.GetRowsRect().bottom);
    for (int i = 0; i < 20; i++)
        Key(VK_NEXT);
    EXPECT_EQ(CZaraGridCellID(99, 0), Cur());
    for (int i = 0; i < 20; i++)
        Key(VK_PRIOR);
    EXPECT_EQ(CZaraGridCellID(0, 0), Cur());
    EXPECT_EQ(0, grid.GetVertScrollPos());
}

TEST_F(GridKeyboard, HomeAndEndKeepTheColumnAndScrollFully)
{
    AddRows(100);
    Select(40, 2);
    Key(VK_END);
    EXPECT_EQ(CZaraGridCellID(99, 2), Cur());
    EXPECT_EQ(grid.GetVertScrollTotal() - grid.GetRowsRect().Height(), grid.GetVertScrollPos());
    Key(VK_HOME);
    EXPECT_EQ(CZaraGridCellID(0, 2), Cur());
    EXPECT_EQ(0, grid.GetVertScrollPos());
}

TEST_F(GridKeyboard, HomeOnACaptionRowLandsOnTheRowBelowIt)
{
    AddRows(3);
    grid.InsertRowBefore(0, grid.CreateGridCaptionRow(L"caption"), TRUE);
    grid.AdjustLayout();
    Select(2, 1);
    Key(VK_HOME);
    EXPECT_EQ(CZaraGridCellID(1, 1), Cur());
    EXPECT_TRUE(grid.GetCurSelRow()->IsSelectable());
}

TEST_F(GridKeyboard, LeftAndRightStepColumnsWithWholeRowAndScrollAtTheEdges)
{
    for (int i = 0; i < 3; i++)
        grid.InsertColumn(grid.GetColumnCount(), L"wide", 150);
    AddRows(3);
    Select(1, 0);
    Key(VK_RIGHT);
    EXPECT_EQ(CZaraGridCellID(1, 1), Cur());
    Key(VK_LEFT);
    Key(VK_LEFT);
    EXPECT_EQ(CZaraGridCellID(1, -1), Cur());  // the whole row
    EXPECT_TRUE(grid.IsRowSelected(1, TRUE));
    Key(VK_RIGHT);
    EXPECT_EQ(CZaraGridCellID(1, 0), Cur());

    // Right from the last column scrolls fully right and keeps the cell.
    Select(1, 5);
    ASSERT_GT(grid.GetHorzScrollTotal(), 0);
    const int nRight = grid.GetHorzScrollTotal() - grid.GetRowsRect().Width();
    Key(VK_RIGHT);
    EXPECT_EQ(CZaraGridCellID(1, 5), Cur());
    EXPECT_EQ(nRight, grid.GetHorzScrollPos());

    // Scrolled sideways, Left from the first column scrolls back first.
    Select(1, 0);
    grid.SetHorzScrollPos(nRight);
    Key(VK_LEFT);
    EXPECT_EQ(CZaraGridCellID(1, 0), Cur());
    EXPECT_EQ(0, grid.GetHorzScrollPos());
    Key(VK_LEFT, {VK_SHIFT});
    EXPECT_EQ(CZaraGridCellID(1, 0), Cur());  // Shift never widens to the row
    Key(VK_LEFT, {VK_CONTROL});
    EXPECT_EQ(CZaraGridCellID(1, 0), Cur());
}

TEST_F(GridKeyboard, ShiftExtendsFromTheAnchorAndShiftSpaceWidensToWholeRows)
{
    AddRows(6);
    Select(1, 1);
    Key(VK_DOWN, {VK_SHIFT});
    Key(VK_DOWN, {VK_SHIFT});
    EXPECT_EQ(CZaraGridCellID(1, 1), Cur());
    EXPECT_EQ(CZaraGridCellID(3, 1), grid.GetLastSel());
    ASSERT_EQ(1, grid.GetSelectionCount());
    CZaraGridRange range;
    ASSERT_TRUE(grid.GetSelection(0, range));
    EXPECT_EQ(1, std::min(range.m_nTop, range.m_nBottom));
    EXPECT_EQ(3, std::max(range.m_nTop, range.m_nBottom));
    EXPECT_FALSE(grid.IsItemSelected(CZaraGridCellID(2, 0)));

    Key(VK_SPACE, {VK_SHIFT});
    EXPECT_TRUE(grid.IsItemSelected(CZaraGridCellID(2, 0)));
    EXPECT_TRUE(grid.IsItemSelected(CZaraGridCellID(3, 2)));
    EXPECT_FALSE(grid.IsItemSelected(CZaraGridCellID(4, 0)));

    Key(VK_SPACE, {VK_SHIFT, VK_CONTROL});
    EXPECT_TRUE(grid.IsAllSelected());

    Select(2, 2);
    Key('A');
    EXPECT_FALSE(grid.IsAllSelected());
    Key('A', {VK_CONTROL});
    EXPECT_TRUE(grid.IsAllSelected());
}

TEST_F(GridKeyboard, SpaceTogglesTheRowCheckBoxThroughTheOwnersAnswer)
{
    grid.EnableCheckBoxes(TRUE);
    AddRows(3);
    Select(1, 0);
    CZaraGridRow* pRow = grid.GetRow(1);
    const int nBefore = pRow->GetCheck();
    owner.answers[ZARA_GRID_ROW_CHECKBOX_CLICK] = 1;  // the owner handles it
    Key(VK_SPACE);
    EXPECT_EQ(1u, owner.Of(ZARA_GRID_ROW_CHECKBOX_CLICK).size());
    EXPECT_EQ(nBefore, pRow->GetCheck());
    owner.answers[ZARA_GRID_ROW_CHECKBOX_CLICK] = 0;
    Key(VK_SPACE);
    EXPECT_EQ(2u, owner.Of(ZARA_GRID_ROW_CHECKBOX_CLICK).size());
    EXPECT_NE(nBefore, pRow->GetCheck());
    EXPECT_EQ((LPARAM)pRow, owner.Of(ZARA_GRID_ROW_CHECKBOX_CLICK).back().lParam);
}

TEST_F(GridKeyboard, EnterAndTheKeypadAndLeftRightOpenAndCloseAGroup)
{
    CZaraGridRow* pGroup = grid.CreateRow(3);
    pGroup->AllowSubItems(TRUE);
    grid.AddRow(pGroup, FALSE);
    pGroup->AddSubItem(grid.CreateRow(3), FALSE);
    grid.AddRow(grid.CreateRow(3), FALSE);
    grid.AdjustLayout();
    Select(0, 0);
    ASSERT_TRUE(pGroup->IsExpanded());
    Key(VK_RETURN);
    EXPECT_FALSE(pGroup->IsExpanded());
    Key(VK_RETURN);
    EXPECT_TRUE(pGroup->IsExpanded());
    Key(VK_SUBTRACT);
    EXPECT_FALSE(pGroup->IsExpanded());
    Key(VK_ADD);
    EXPECT_TRUE(pGroup->IsExpanded());
    Key(VK_LEFT);
    EXPECT_FALSE(pGroup->IsExpanded());
    EXPECT_EQ(CZaraGridCellID(0, 0), Cur());
    Key(VK_RIGHT);
    EXPECT_TRUE(pGroup->IsExpanded());
    EXPECT_EQ(CZaraGridCellID(0, 0), Cur());
    // Enter on an ordinary row changes nothing.
    Select(2, 0);
    Key(VK_RETURN);
    EXPECT_EQ(CZaraGridCellID(2, 0), Cur());
    EXPECT_TRUE(pGroup->IsExpanded());
}

// The moving keys go with Shift alone: with Ctrl or Alt they move nothing
// (Ctrl+Left and Ctrl+Right are swallowed, Alt+Down opens a list).
TEST_F(GridKeyboard, MovingKeysWithCtrlOrAltLeaveTheCurrentCell)
{
    AddRows(100);
    struct Case {
        UINT vk;
        int nHeld;
    } const cases[] = {
        {VK_UP, VK_CONTROL},   {VK_DOWN, VK_CONTROL}, {VK_PRIOR, VK_CONTROL}, {VK_NEXT, VK_CONTROL},
        {VK_HOME, VK_CONTROL}, {VK_END, VK_CONTROL},  {VK_TAB, VK_CONTROL},   {VK_UP, VK_MENU},
        {VK_LEFT, VK_MENU},    {VK_RIGHT, VK_MENU},   {VK_TAB, VK_MENU},      {VK_HOME, VK_MENU},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.vk << " with " << c.nHeld);
        Select(50, 1);
        grid.EnsureVisible(grid.GetRow(50), FALSE);
        const int nScroll = grid.GetVertScrollPos();
        Key(c.vk, {c.nHeld});
        EXPECT_EQ(CZaraGridCellID(50, 1), Cur());
        EXPECT_EQ(nScroll, grid.GetVertScrollPos());
    }
    // Without them the same keys move.
    Select(50, 1);
    Key(VK_DOWN);
    EXPECT_EQ(CZaraGridCellID(51, 1), Cur());
    Key(VK_TAB);
    EXPECT_EQ(CZaraGridCellID(51, 2), Cur());
}

// Right opens a closed group row, whether or not it still has rows to
// show; the current cell stays on the group row.
TEST_F(GridKeyboard, RightOnAClosedGroupRowOpensItInsteadOfMoving)
{
    CZaraGridRow* pGroup = grid.CreateRow(3);
    pGroup->AllowSubItems(TRUE);
    grid.AddRow(pGroup, FALSE);
    CZaraGridRow* pSub = grid.CreateRow(3);
    pGroup->AddSubItem(pSub, FALSE);
    AddRows(2);
    pGroup->Expand(FALSE);
    ASSERT_TRUE(grid.RemoveRow(pSub, FALSE));  // closed, with no rows left
    grid.AdjustLayout();
    ASSERT_FALSE(pGroup->IsExpanded());
    Select(0, -1);
    ASSERT_EQ(CZaraGridCellID(0, -1), Cur());
    Key(VK_RIGHT);
    EXPECT_EQ(CZaraGridCellID(0, -1), Cur());
}

// While a filter edit's column is remembered, Tab goes on to the next
// column's edit (Shift+Tab back) and the current cell stays.
TEST_F(GridKeyboard, TabFromARememberedFilterColumnGoesToTheNextFilterEdit)
{
    AddRows(3);
    grid.EnableFilterBar();
    Select(1, 0);
    grid.SetFilterBarFocusColumn(0);
    Key(VK_TAB);
    EXPECT_EQ(1, grid.GetFilterBarFocusColumn());
    EXPECT_EQ(CZaraGridCellID(1, 0), Cur());
    Key(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(0, grid.GetFilterBarFocusColumn());
    EXPECT_EQ(CZaraGridCellID(1, 0), Cur());
}

TEST_F(GridKeyboard, WithoutACurrentRowAnArrowSelectsTheFirstCell)
{
    AddRows(3);
    Key(VK_DOWN);
    EXPECT_EQ(CZaraGridCellID(0, 0), Cur());
}

using ReportKeyboard = ReportOwnerFixture;

TEST_F(ReportKeyboard, LeftAndRightMoveUpAndDown)
{
    for (int i = 0; i < 4; i++) {
        CZaraGridRow* pRow = report.CreateRow(2);
        report.AddRow(pRow, FALSE);
    }
    report.AdjustLayout();
    ASSERT_TRUE(report.SetCurSel(CZaraGridCellID(1, 0)));
    report.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(2, report.GetCurSel().m_nRow);
    report.SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    report.SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(0, report.GetCurSel().m_nRow);
}

TEST_F(GridKeyboard, ArrowsLeaveAMergedAreaAsOneBlock)
{
    AddRows(8);
    ASSERT_TRUE(grid.MergeRange(CZaraGridRange(0, 2, 1, 4)));
    Select(1, 0);
    Key(VK_DOWN);
    EXPECT_EQ(CZaraGridCellID(2, 0), Cur());
    // From inside the area, Down lands under it and Up right above it.
    Key(VK_DOWN);
    EXPECT_EQ(CZaraGridCellID(5, 0), Cur());
    Key(VK_UP);
    EXPECT_EQ(CZaraGridCellID(4, 0), Cur());
    Key(VK_UP);
    EXPECT_EQ(CZaraGridCellID(1, 0), Cur());
}

// A grid that notes every vertical scroll step.
class ScrollNotingGrid : public CZaraGridCtrl {
public:
    void OnVertScrollChanged(int nNew, int nOld) override { steps.emplace_back(nNew, nOld); }
    std::vector<std::pair<int, int>> steps;
};

class GridKeyboardScrolling : public GridOwnerFixtureOf<ScrollNotingGrid> {
protected:
    grid_test_input::ScopedInput m_input;
};

// Passing over a caption row whose far edge lies just below the rows
// area, the rows scroll one line at a time until the row after it shows.
TEST_F(GridKeyboardScrolling, SkippingACaptionRowAtTheBottomScrollsLineByLine)
{
    const int h = grid.GetRowHeight();
    const int nPage = grid.GetRowsRect().Height();
    ASSERT_GT(h, 2);
    // The caption row's bottom, plus the probe's 2 pixels, more than one
    // and at most two lines below the rows area.
    const int k = (nPage - h - 2) / h + 2;
    AddRows(k + 10);
    grid.InsertRowBefore(k, grid.CreateGridCaptionRow(L"caption"), FALSE);
    grid.AdjustLayout();
    ASSERT_FALSE(grid.GetRow(k)->IsSelectable());
    const int nBeyond = (k + 1) * h + 2 - nPage;
    ASSERT_GT(nBeyond, h);
    ASSERT_LE(nBeyond, 2 * h);
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(k - 1, 1)));
    ASSERT_EQ(0, grid.GetVertScrollPos());
    grid.steps.clear();
    grid.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(CZaraGridCellID(k + 1, 1), grid.GetCurSel());
    ASSERT_GE(grid.steps.size(), 2u);
    EXPECT_EQ(std::make_pair(h, 0), grid.steps[0]);
    EXPECT_EQ(std::make_pair(2 * h, h), grid.steps[1]);
}

}  // namespace

}  // namespace grid_keyboard_test_unit
