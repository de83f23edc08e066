// The mouse through the grid's input seam: column resize by a border,
// header clicks and drags, the check box, click timers, selection by
// dragging and the hot header item.
#include "GridTestOwner.h"

#include "CZaraGlobalUtils.h"
#include "CZaraHeaderItemDragWnd.h"
#include "CZaraHeaderItemDropWnd.h"
#include "GridTestInput.h"
#include "ZaraMouseLeaveTimer.h"

#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace {

std::set<int>& g_held = grid_test_input::held;
CPoint& g_cursor = grid_test_input::cursor;

class MouseFixture {
protected:
    void Install()
    {
        m_old = grid_test_input::Install();
    }
    void Restore() { zara_grid_input::SetSource(m_old); }

    static LPARAM At(CPoint pt) { return MAKELPARAM(pt.x, pt.y); }
    static void Press(CWnd& wnd, CPoint pt)
    {
        g_held.insert(VK_LBUTTON);
        wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(pt));
    }
    static void Move(CWnd& wnd, CPoint pt) { wnd.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(pt)); }
    static void Release(CWnd& wnd, CPoint pt)
    {
        g_held.erase(VK_LBUTTON);
        wnd.SendMessage(WM_LBUTTONUP, 0, At(pt));
    }
    static void Click(CWnd& wnd, CPoint pt)
    {
        Press(wnd, pt);
        Release(wnd, pt);
    }
    // Where the timers read the cursor: a client point of the window.
    static void CursorTo(CWnd& wnd, CPoint pt)
    {
        wnd.ClientToScreen(&pt);
        g_cursor = pt;
    }

    zara_grid_input::Source m_old = {};
};

class GridMouse : public GridOwnerFixture, public MouseFixture {
protected:
    void SetUp() override
    {
        Install();
        GridOwnerFixture::SetUp();
    }
    void TearDown() override
    {
        GridOwnerFixture::TearDown();
        Restore();
    }
    CRect ColumnRect(int nColumn)
    {
        CRect rect;
        EXPECT_TRUE(grid.GetColumnsInfo().GetColumnRect(nColumn, rect));
        return rect;
    }
    CPoint CellPoint(int nRow, int nColumn)
    {
        const CZaraGridItem* pItem = grid.GetRow(nRow)->GetItem(nColumn);
        return pItem->GetRect().CenterPoint();
    }
    int Order(int nPos)
    {
        int order[16] = {};
        grid.GetColumnOrderArray(order, 16);
        return order[nPos];
    }
};

// A press on the header that selects a column leaves nothing behind: a
// later press on a row outside its cells drag-selects cells, not columns.
TEST_F(GridMouse, AfterAColumnPressAPressOnARowSelectsCellsAgain)
{
    AddRows(6);
    grid.EnableHeader(TRUE, 8);  // a header press selects the column
    const CPoint ptHeader = ColumnRect(1).CenterPoint();
    Click(grid, ptHeader);
    ASSERT_EQ(-1, grid.GetLastSel().m_nRow);
    ASSERT_EQ(1, grid.GetLastSel().m_nColumn);
    // The row's own part left of its cells, then down onto a cell.
    const CRect rectRow = grid.GetRow(1)->GetRect();
    Press(grid, CPoint(rectRow.left + 2, rectRow.CenterPoint().y));
    Move(grid, CellPoint(3, 1));
    Release(grid, CellPoint(3, 1));
    EXPECT_EQ(3, grid.GetLastSel().m_nRow);
    EXPECT_EQ(1, grid.GetLastSel().m_nColumn);
}

TEST_F(GridMouse, APressNearABorderInTheRowsStartsAResizeButNotOnALockedColumn)
{
    AddRows(5);
    const int xBorder = ColumnRect(1).right;
    const int y = grid.GetRow(2)->GetRect().CenterPoint().y;
    Press(grid, CPoint(xBorder + 2, y));
    EXPECT_TRUE(grid.IsColumnResizing());
    EXPECT_EQ(grid.GetSafeHwnd(), ::GetCapture());
    grid.SendMessage(WM_RBUTTONUP, 0, At(CPoint(xBorder, y)));
    EXPECT_FALSE(grid.IsColumnResizing());
    Press(grid, CPoint(xBorder + 2, y));
    ASSERT_TRUE(grid.IsColumnResizing());
    grid.SendMessage(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_FALSE(grid.IsColumnResizing());
    EXPECT_NE(grid.GetSafeHwnd(), ::GetCapture());
    Release(grid, CPoint(xBorder + 2, y));

    grid.SetColumnLocked(1, TRUE);
    Press(grid, CPoint(xBorder + 1, y));
    EXPECT_FALSE(grid.IsColumnResizing());
    Release(grid, CPoint(xBorder + 1, y));

    // Without the button down any more nothing starts.
    grid.SetColumnLocked(1, FALSE);
    grid.SendMessage(WM_LBUTTONDOWN, 0, At(CPoint(xBorder, y)));
    EXPECT_FALSE(grid.IsColumnResizing());
}

TEST_F(GridMouse, TheWidthTakesTheLastTrackedXOnlyAndNeverGoesBelowTheMinimum)
{
    grid.EnableLiveColumnResize(FALSE);
    AddRows(3);
    const int nWidth = grid.GetColumnsInfo().GetColumnWidth(1);
    const CRect rect = ColumnRect(1);
    const int y = rect.CenterPoint().y;
    Press(grid, CPoint(rect.right, y));
    Move(grid, CPoint(rect.right + 30, y));
    Release(grid, CPoint(rect.right + 31, y));  // off the last tracked x
    EXPECT_EQ(nWidth, grid.GetColumnsInfo().GetColumnWidth(1));

    Press(grid, CPoint(rect.right, y));
    Move(grid, CPoint(rect.right + 30, y));
    Release(grid, CPoint(rect.right + 30, y));
    EXPECT_EQ(nWidth + 30, grid.GetColumnsInfo().GetColumnWidth(1));

    Press(grid, CPoint(ColumnRect(1).right, y));
    Move(grid, CPoint(rect.left + 1, y));
    Release(grid, CPoint(rect.left + 1, y));
    EXPECT_EQ(grid.GetColumnMinWidth(1), grid.GetColumnsInfo().GetColumnWidth(1));
}

// With the grid scrolled sideways a frozen column's border is dragged where
// it stands, in both resize modes.
TEST_F(GridMouse, AFrozenColumnIsResizedWhereItStandsWhileTheOthersAreScrolled)
{
    grid.InsertColumn(grid.GetColumnCount(), L"wide", 500);
    grid.GetColumnsInfo().SetFrozenColumnCount(2);
    AddRows(3);
    grid.SetHorzScrollPos(40);
    ASSERT_EQ(40, grid.GetHorzScrollPos());
    struct Case {
        const char* name;
        BOOL bLive;
    } const cases[] = {
        {"tracked", FALSE},
        {"live", TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.EnableLiveColumnResize(c.bLive);
        const int nWidth = grid.GetColumnsInfo().GetColumnWidth(1);
        const CRect rect = ColumnRect(1);
        const int y = rect.CenterPoint().y;
        Press(grid, CPoint(rect.right, y));
        ASSERT_TRUE(grid.IsColumnResizing());
        Move(grid, CPoint(rect.right + 20, y));
        Release(grid, CPoint(rect.right + 20, y));
        EXPECT_EQ(nWidth + 20, grid.GetColumnsInfo().GetColumnWidth(1));
    }
}

TEST_F(GridMouse, LiveTheColumnFollowsEveryMoveButNeverNarrowerThanARow)
{
    ASSERT_TRUE(grid.IsLiveColumnResize());
    AddRows(3);
    const int nWidth = grid.GetColumnsInfo().GetColumnWidth(1);
    const CRect rect = ColumnRect(1);
    const int y = rect.CenterPoint().y;
    Press(grid, CPoint(rect.right, y));
    Move(grid, CPoint(rect.right + 30, y));
    EXPECT_EQ(nWidth + 30, grid.GetColumnsInfo().GetColumnWidth(1));
    EXPECT_EQ(rect.right + 30, ColumnRect(1).right);  // laid out at once
    Move(grid, CPoint(rect.right + 10, y));
    EXPECT_EQ(nWidth + 10, grid.GetColumnsInfo().GetColumnWidth(1));
    // A release off the last move keeps what the moves gave.
    Release(grid, CPoint(rect.right + 12, y));
    EXPECT_EQ(nWidth + 10, grid.GetColumnsInfo().GetColumnWidth(1));
    EXPECT_FALSE(grid.IsColumnResizing());

    Press(grid, CPoint(ColumnRect(1).right, y));
    Move(grid, CPoint(rect.left + 2, y));
    EXPECT_EQ(grid.GetBaseHeight(), grid.GetColumnsInfo().GetColumnWidth(1));
    Release(grid, CPoint(rect.left + 2, y));
    EXPECT_EQ(grid.GetBaseHeight(), grid.GetColumnsInfo().GetColumnWidth(1));
}

TEST_F(GridMouse, AHeaderPressAndReleaseInPlaceReportsAColumnClickAndSorts)
{
    grid.EnableHeader(TRUE, 5);
    AddRows(3);
    const CPoint pt = ColumnRect(1).CenterPoint();
    Click(grid, pt);
    EXPECT_EQ(1u, owner.Of(ZARA_GRID_COLUMN_CLICK).size());
    EXPECT_EQ(1, grid.GetColumnsInfo().GetSortColumn());
    EXPECT_EQ(1, grid.GetColumnsInfo().GetColumnState(1));  // ascending
    Click(grid, pt);
    EXPECT_EQ(2u, owner.Of(ZARA_GRID_COLUMN_CLICK).size());
    EXPECT_EQ(-1, grid.GetColumnsInfo().GetColumnState(1));  // descending
    EXPECT_EQ(-1, grid.GetDraggedColumn());
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(GridMouse, DropsReorderBesideTheColumnHitAndOnItselfChangeNothing)
{
    grid.InsertColumn(3, L"column", 80);
    AddRows(3);
    const int y = ColumnRect(0).CenterPoint().y;
    // Column 0 onto the right part of column 1: between 1 and 2.
    Press(grid, ColumnRect(0).CenterPoint());
    Move(grid, CPoint(ColumnRect(1).right - 10, y));
    Release(grid, CPoint(ColumnRect(1).right - 10, y));
    EXPECT_EQ(1, Order(0));
    EXPECT_EQ(0, Order(1));
    EXPECT_EQ(2, Order(2));
    EXPECT_TRUE(owner.Of(ZARA_GRID_COLUMN_CLICK).empty());

    // Column 3 onto the left half of column 1, now first, clear of the
    // edge where the header scrolls instead.
    Press(grid, ColumnRect(3).CenterPoint());
    Move(grid, CPoint(ColumnRect(1).left + 30, y));
    Release(grid, CPoint(ColumnRect(1).left + 30, y));
    EXPECT_EQ(3, Order(0));
    EXPECT_EQ(1, Order(1));

    // Dragged and dropped on itself: nothing.
    Press(grid, ColumnRect(2).CenterPoint());
    Move(grid, ColumnRect(2).CenterPoint() + CPoint(10, 0));
    Release(grid, ColumnRect(2).CenterPoint() + CPoint(10, 0));
    EXPECT_EQ(3, Order(0));
    EXPECT_EQ(2, Order(3));
    EXPECT_EQ(-1, grid.GetColumnsInfo().GetSortColumn());

    // Released near the rows' left edge, where the header scrolls, nothing
    // drops. The first move only makes the image; the second scrolls.
    Press(grid, ColumnRect(2).CenterPoint());
    Move(grid, CPoint(grid.GetRowsRect().left + 3, y));
    Move(grid, CPoint(grid.GetRowsRect().left + 3, y));
    Release(grid, CPoint(grid.GetRowsRect().left + 3, y));
    EXPECT_EQ(3, Order(0));
    EXPECT_EQ(2, Order(3));
}

// Beside the last header item is off the header: no marker shows at the
// left end, and a drop there takes the column away.
TEST_F(GridMouse, AHeaderItemDroppedBesideTheLastOneIsRemoved)
{
    AddRows(3);
    const CPoint ptBeside(ColumnRect(2).right + 30, ColumnRect(0).CenterPoint().y);
    ASSERT_TRUE(grid.GetHeaderRect().PtInRect(ptBeside));
    ASSERT_LT(ptBeside.x + grid.GetRowHeight(), grid.GetRowsRect().right);
    Press(grid, ColumnRect(0).CenterPoint());
    Move(grid, ptBeside);
    EXPECT_EQ(0, grid.GetDraggedColumn());
    EXPECT_TRUE(grid.GetDropWnd() == nullptr || !grid.GetDropWnd()->IsWindowVisible());
    Release(grid, ptBeside);
    EXPECT_FALSE(grid.GetColumnsInfo().IsColumnVisible(0));
    EXPECT_TRUE(grid.GetColumnsInfo().IsColumnVisible(1));
}

TEST_F(GridMouse, ADropIntoTheGroupByBoxGroupsByTheColumn)
{
    grid.ShowGroupByBox(TRUE);
    AddRows(3);
    Press(grid, ColumnRect(2).CenterPoint());
    const CPoint ptBox(DpiScaleValue(9) + 20, DpiScaleValue(7) + 5);
    Move(grid, ptBox);
    EXPECT_EQ(2, grid.GetDraggedColumn());
    Release(grid, ptBox);
    ASSERT_EQ(1, grid.GetColumnsInfo().GetGroupColumnCount());
    EXPECT_EQ(0, grid.GetColumnsInfo().GetGroupColumnPos(2));
    EXPECT_EQ(-1, grid.GetDraggedColumn());
}

TEST_F(GridMouse, TheDragImageAndTheDropMarkerLiveOnlyDuringADrag)
{
    AddRows(3);
    const int y = ColumnRect(0).CenterPoint().y;
    Press(grid, ColumnRect(0).CenterPoint());
    EXPECT_EQ(nullptr, grid.GetDragWnd());  // not before the mouse moved
    Move(grid, CPoint(ColumnRect(2).left + 5, y));
    Move(grid, CPoint(ColumnRect(2).left + 5, y));  // the first only made it
    ASSERT_NE(nullptr, grid.GetDragWnd());
    const HWND hwndImage = grid.GetDragWnd()->GetSafeHwnd();
    EXPECT_TRUE(::IsWindowVisible(hwndImage));
    ASSERT_NE(nullptr, grid.GetDropWnd());
    const HWND hwndMarker = grid.GetDropWnd()->GetSafeHwnd();
    EXPECT_TRUE(::IsWindowVisible(hwndMarker));
    // Dragged rightwards, the marker stands on the right edge of the column hit.
    CRect rectMarker;
    ::GetWindowRect(hwndMarker, rectMarker);
    CPoint ptEdge(ColumnRect(2).right, 0);
    grid.ClientToScreen(&ptEdge);
    EXPECT_EQ(ptEdge.x, rectMarker.CenterPoint().x);
    Release(grid, CPoint(ColumnRect(2).left + 5, y));
    EXPECT_EQ(nullptr, grid.GetDragWnd());
    EXPECT_EQ(nullptr, grid.GetDropWnd());
    EXPECT_FALSE(::IsWindow(hwndImage));
    EXPECT_FALSE(::IsWindow(hwndMarker));
    EXPECT_EQ(1, Order(0));

    // Escape ends a drag without a drop, as does a right button release.
    Press(grid, ColumnRect(1).CenterPoint());
    Move(grid, CPoint(ColumnRect(2).right - 5, y));
    ASSERT_NE(nullptr, grid.GetDragWnd());
    grid.SendMessage(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(nullptr, grid.GetDragWnd());
    EXPECT_EQ(-1, grid.GetDraggedColumn());
    Release(grid, CPoint(ColumnRect(2).right - 5, y));
    EXPECT_EQ(1, Order(0));

    Press(grid, ColumnRect(1).CenterPoint());
    Move(grid, CPoint(ColumnRect(2).right - 5, y));
    ASSERT_NE(nullptr, grid.GetDragWnd());
    grid.SendMessage(WM_RBUTTONUP, 0, At(CPoint(ColumnRect(2).right - 5, y)));
    EXPECT_EQ(nullptr, grid.GetDragWnd());
    EXPECT_EQ(1, Order(0));
    EXPECT_EQ(-1, grid.GetDraggedColumn());
}

// A grid object deleted in the middle of a column drag, its window never
// destroyed first: the drag image and the drop marker go with it, so that
// neither paints through the grid after it is gone.
TEST_F(GridMouse, TheDragWindowsGoWithAGridDeletedDuringADrag)
{
    auto* pGone = new CZaraGridCtrl;
    for (int i = 0; i < 3; i++)
        pGone->InsertColumn(i, L"column", 80);
    ASSERT_TRUE(pGone->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 1031));
    CRect rectFrom, rectTo;
    ASSERT_TRUE(pGone->GetColumnsInfo().GetColumnRect(0, rectFrom));
    ASSERT_TRUE(pGone->GetColumnsInfo().GetColumnRect(2, rectTo));
    Press(*pGone, rectFrom.CenterPoint());
    Move(*pGone, CPoint(rectTo.left + 5, rectFrom.CenterPoint().y));
    Move(*pGone, CPoint(rectTo.left + 5, rectFrom.CenterPoint().y));  // shows the marker
    g_held.erase(VK_LBUTTON);
    const HWND hwndImage = pGone->GetDragWnd() != nullptr ? pGone->GetDragWnd()->GetSafeHwnd() : nullptr;
    const HWND hwndMarker = pGone->GetDropWnd() != nullptr ? pGone->GetDropWnd()->GetSafeHwnd() : nullptr;
    delete pGone;
    ASSERT_NE(nullptr, hwndImage);
    ASSERT_NE(nullptr, hwndMarker);
    EXPECT_FALSE(::IsWindow(hwndImage));
    EXPECT_FALSE(::IsWindow(hwndMarker));
    // Left behind, they would reach the freed grid from a later test.
    for (HWND hwnd : {hwndImage, hwndMarker})
        if (::IsWindow(hwnd))
            ::DestroyWindow(hwnd);
}

TEST_F(GridMouse, ACheckBoxPressSelectsTheRowAndTheOwnersAnswerDecidesTheToggle)
{
    grid.EnableCheckBoxes(TRUE);
    AddRows(4);
    CZaraGridRow* pRow = grid.GetRow(2);
    const CPoint pt = pRow->GetCheckBoxRect(grid.GetRowLevelIndent(pRow)).CenterPoint();
    const int nBefore = pRow->GetCheck();
    owner.answers[ZARA_GRID_ROW_CHECKBOX_CLICK] = 1;
    Click(grid, pt);
    EXPECT_EQ(CZaraGridCellID(2, -1), grid.GetCurSel());
    EXPECT_TRUE(grid.IsRowSelected(2, TRUE));
    EXPECT_EQ(1u, owner.Of(ZARA_GRID_ROW_CHECKBOX_CLICK).size());
    EXPECT_EQ(nBefore, pRow->GetCheck());
    owner.answers[ZARA_GRID_ROW_CHECKBOX_CLICK] = 0;
    Click(grid, pt);
    EXPECT_NE(nBefore, pRow->GetCheck());
}

// A second click with a key held: what stays selected of the first cell.
TEST_F(GridMouse, ShiftAndCtrlClicksAddToTheSelectionUnlessOnlyOneRangeIsAllowed)
{
    AddRows(5);
    struct ClickCase {
        BOOL bSingleSel;
        BOOL bToggles;
        int vKey;
        bool bFirstKept;
        int nRanges;
    };
    const ClickCase cases[] = {
        {FALSE, FALSE, VK_CONTROL, true, 2}, {FALSE, TRUE, VK_CONTROL, true, 2},
        {FALSE, FALSE, VK_SHIFT, true, 1},   {TRUE, FALSE, VK_CONTROL, false, 1},
        {TRUE, TRUE, VK_CONTROL, false, 1},  {TRUE, FALSE, VK_SHIFT, false, 1},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bSingleSel << c.bToggles << c.vKey);
        grid.EnableSingleSelection(c.bSingleSel);
        grid.EnableCtrlClickToggles(c.bToggles);
        g_held.clear();
        Click(grid, CellPoint(1, 1));
        grid.SendMessage(WM_TIMER, 1);
        g_held = {c.vKey};
        Click(grid, CellPoint(3, 2));
        grid.SendMessage(WM_TIMER, 1);
        g_held.clear();
        EXPECT_TRUE(grid.IsItemSelected(CZaraGridCellID(3, 2)));
        EXPECT_EQ(c.bFirstKept, (bool)grid.IsItemSelected(CZaraGridCellID(1, 1)));
        EXPECT_EQ(c.nRanges, grid.GetSelectionCount());
    }
    // A header that selects columns on a press only with a key held: with
    // one range allowed a Ctrl-press starts a column drag instead.
    grid.EnableHeader(TRUE, 8 | 1);
    const CPoint ptHeader = ColumnRect(1).CenterPoint();
    for (BOOL bSingleSel : {FALSE, TRUE}) {
        grid.EnableSingleSelection(bSingleSel);
        grid.SetCurSel(CZaraGridCellID(), 0);
        g_held = {VK_CONTROL};
        Press(grid, ptHeader);
        EXPECT_EQ(!bSingleSel, grid.IsColumnSelected(1)) << bSingleSel;
        EXPECT_EQ(bSingleSel ? 1 : -1, grid.GetDraggedColumn()) << bSingleSel;
        Release(grid, ptHeader);
        g_held.clear();
    }
}

TEST_F(GridMouse, TheClickTimerDropsAPendingClickAndAMoveStartsSelecting)
{
    AddRows(10);
    const CPoint pt = CellPoint(1, 1);
    Press(grid, pt);
    EXPECT_TRUE(grid.IsClickPending());
    EXPECT_TRUE(grid.IsMouseSelecting());
    grid.SendMessage(WM_TIMER, 1);  // held beyond 200 ms
    EXPECT_FALSE(grid.IsClickPending());
    Release(grid, pt);
    EXPECT_FALSE(grid.IsMouseSelecting());

    Press(grid, pt);
    const CPoint ptFar = CellPoint(3, 2);
    Move(grid, pt + CPoint(5, 0));  // within the distance
    EXPECT_TRUE(grid.IsClickPending());
    Move(grid, ptFar);
    EXPECT_FALSE(grid.IsClickPending());
    EXPECT_TRUE(grid.IsItemSelected(CZaraGridCellID(3, 2)));
    EXPECT_TRUE(grid.IsItemSelected(CZaraGridCellID(2, 1)));
    EXPECT_EQ(CZaraGridCellID(1, 1), grid.GetCurSel());
    Release(grid, ptFar);
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(GridMouse, HeldBelowTheRowsTheSelectionScrollsOneLinePerTick)
{
    AddRows(100);
    const CPoint pt = CellPoint(2, 0);
    Press(grid, pt);
    const CPoint ptBelow(pt.x, grid.GetRowsRect().bottom + 20);
    Move(grid, ptBelow);
    const int nPos = grid.GetVertScrollPos();
    EXPECT_EQ(grid.GetRowHeight(), nPos);  // the move itself extended once
    const int nLast = grid.GetLastSel().m_nRow;
    CursorTo(grid, ptBelow);
    grid.SendMessage(WM_TIMER, 2);
    EXPECT_EQ(nPos + grid.GetRowHeight(), grid.GetVertScrollPos());
    EXPECT_EQ(nLast + 1, grid.GetLastSel().m_nRow);
    grid.SendMessage(WM_TIMER, 2);
    EXPECT_EQ(nPos + 2 * grid.GetRowHeight(), grid.GetVertScrollPos());
    Release(grid, ptBelow);
    grid.SendMessage(WM_TIMER, 2);  // after the release nothing moves
    EXPECT_EQ(nPos + 2 * grid.GetRowHeight(), grid.GetVertScrollPos());
}

TEST_F(GridMouse, FromTheRowHeaderWholeRowsAreSelectedAndNothingScrollsSideways)
{
    grid.EnableRowHeader(TRUE);
    for (int i = 0; i < 4; i++)
        grid.InsertColumn(grid.GetColumnCount(), L"wide", 150);
    AddRows(20);
    CZaraGridRow* pRow = grid.GetRow(1);
    const CPoint pt(grid.GetRowHeaderWidth() / 2, pRow->GetRect().CenterPoint().y);
    Press(grid, pt);
    EXPECT_EQ(CZaraGridCellID(1, -1), grid.GetCurSel());
    const CPoint ptFar(grid.GetRowsRect().right - 2, grid.GetRow(4)->GetRect().CenterPoint().y);
    Move(grid, ptFar);
    CursorTo(grid, ptFar);
    grid.SendMessage(WM_TIMER, 2);
    EXPECT_EQ(0, grid.GetHorzScrollPos());
    EXPECT_TRUE(grid.IsRowSelected(4, TRUE));
    EXPECT_TRUE(grid.IsRowSelected(2, TRUE));
    EXPECT_FALSE(grid.IsRowSelected(5, FALSE));
    Release(grid, ptFar);
}

TEST_F(GridMouse, TheRowHeaderIsOutsideTheRowsForAHitTestAndARightClickThereClearsTheSelection)
{
    grid.EnableRowHeader(TRUE);
    AddRows(5);
    CZaraGridRow* pRow = grid.GetRow(1);
    const CPoint pt(grid.GetRowHeaderWidth() / 2, pRow->GetRect().CenterPoint().y);
    ASSERT_TRUE(grid.GetRowHeaderRect().PtInRect(pt));
    ASSERT_FALSE(grid.GetRowsRect().PtInRect(pt));
    int nArea = 7;
    CZaraGridItem* pItem = pRow->GetItem(0);
    CZaraGridCellID id(3, 3);
    EXPECT_EQ(nullptr, grid.HitTest(pt, &id, &pItem, &nArea, FALSE));
    EXPECT_EQ(-1, nArea);
    EXPECT_EQ(nullptr, pItem);
    EXPECT_EQ(CZaraGridCellID(-1, -1), id);
    // Anywhere, too: a point left of the row is not on it.
    nArea = 7;
    pItem = pRow->GetItem(0);
    id = CZaraGridCellID(3, 3);
    EXPECT_EQ(nullptr, grid.HitTest(pt, &id, &pItem, &nArea, TRUE));
    EXPECT_EQ(-1, nArea);
    EXPECT_EQ(nullptr, pItem);
    EXPECT_EQ(CZaraGridCellID(-1, -1), id);

    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(3, 1)));
    grid.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, At(pt));
    grid.SendMessage(WM_RBUTTONUP, 0, At(pt));
    EXPECT_EQ(CZaraGridCellID(-1, -1), grid.GetCurSel());
    EXPECT_FALSE(grid.IsRowSelected(1, FALSE));
}

TEST_F(GridMouse, ADoubleClickOnAnExpandBoxTogglesOnce)
{
    CZaraGridRow* pGroup = grid.CreateRow(3);
    pGroup->AllowSubItems(TRUE);
    grid.AddRow(pGroup, FALSE);
    pGroup->AddSubItem(grid.CreateRow(3), FALSE);
    grid.AdjustLayout();
    const CPoint pt = pGroup->GetExpandBoxRect(grid.GetRowLevelIndent(pGroup)).CenterPoint();
    Click(grid, pt);
    EXPECT_FALSE(pGroup->IsExpanded());
    grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(pt));
    Release(grid, pt);
    EXPECT_FALSE(pGroup->IsExpanded());
}

TEST_F(GridMouse, TheHotHeaderItemFollowsTheMouseAndClearsWhenItLeaves)
{
    AddRows(3);
    grid.SendMessage(WM_MOUSEMOVE, 0, At(ColumnRect(1).CenterPoint()));
    EXPECT_EQ(1, grid.GetColumnsInfo().GetHighlightedColumn());
    grid.SendMessage(WM_MOUSEMOVE, 0, At(CellPoint(1, 1)));
    EXPECT_EQ(-1, grid.GetColumnsInfo().GetHighlightedColumn());
    grid.SendMessage(WM_MOUSEMOVE, 0, At(ColumnRect(2).CenterPoint()));
    EXPECT_EQ(2, grid.GetColumnsInfo().GetHighlightedColumn());
    grid.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(-1, grid.GetColumnsInfo().GetHighlightedColumn());
}

TEST_F(GridMouse, TheHeadersHotHighlightStillClearsAfterAMouseSelection)
{
    AddRows(10);
    grid.SendMessage(WM_MOUSEMOVE, 0, At(ColumnRect(1).CenterPoint()));
    ASSERT_EQ(1, grid.GetColumnsInfo().GetHighlightedColumn());
    // A selection by dragging runs and stops its own timer.
    Press(grid, CellPoint(1, 1));
    Move(grid, CellPoint(4, 1));
    CursorTo(grid, CellPoint(4, 1));
    grid.SendMessage(WM_TIMER, 2);
    Release(grid, CellPoint(4, 1));
    EXPECT_TRUE(grid.IsRowSelected(4, FALSE));
    // The leave timer the hover started is still there to report the leave.
    EXPECT_TRUE(::KillTimer(grid.GetSafeHwnd(), zara::kMouseLeaveTimerId));
    grid.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(-1, grid.GetColumnsInfo().GetHighlightedColumn());
}

// Records what the edge scrolling of a drag is offered.
class EdgeScrollGrid : public CZaraGridCtrl {
public:
    std::vector<std::pair<DWORD, CPoint>> offered;
    DROPEFFECT OnDragScroll(DWORD dwKeyState, CPoint point) override
    {
        offered.emplace_back(dwKeyState, point);
        return CZaraGridCtrl::OnDragScroll(dwKeyState, point);
    }
};

class EdgeScrollMouse : public GridOwnerFixtureOf<EdgeScrollGrid>, public MouseFixture {
protected:
    void SetUp() override
    {
        Install();
        GridOwnerFixtureOf<EdgeScrollGrid>::SetUp();
    }
    void TearDown() override
    {
        GridOwnerFixtureOf<EdgeScrollGrid>::TearDown();
        Restore();
    }
};

TEST_F(EdgeScrollMouse, EveryMoveOfAMouseSelectionGoesToTheEdgeScrollYetOnlyTheSelectionScrolls)
{
    AddRows(100);
    const CPoint ptCell = grid.GetRow(2)->GetItem(0)->GetRect().CenterPoint();
    Move(grid, ptCell);  // hovering: no selection runs
    EXPECT_TRUE(grid.offered.empty());

    Press(grid, ptCell);
    const CPoint ptBelow(ptCell.x, grid.GetRowsRect().bottom + 20);
    const CPoint moves[] = {ptCell + CPoint(2, 0), grid.GetRow(4)->GetItem(1)->GetRect().CenterPoint(), ptBelow,
                            CPoint(grid.GetRowsRect().right - 1, ptCell.y)};
    std::vector<std::pair<DWORD, CPoint>> expected;
    for (const CPoint& pt : moves) {
        Move(grid, pt);
        expected.emplace_back(0, pt);
    }
    EXPECT_EQ(expected, grid.offered);
    // The move below the rows scrolled one line by the selection's own
    // step, not a second one by the edge scroll.
    const int h = grid.GetRowHeight();
    EXPECT_EQ(h, grid.GetVertScrollPos());
    // Scroll requests wait for the selection to end.
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(h, grid.GetVertScrollPos());
    Release(grid, moves[3]);

    grid.offered.clear();
    Move(grid, ptBelow);
    EXPECT_TRUE(grid.offered.empty());
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(2 * h, grid.GetVertScrollPos());
}

class ReportMouse : public ReportOwnerFixture, public MouseFixture {
protected:
    void SetUp() override
    {
        Install();
        ReportOwnerFixture::SetUp();
    }
    void TearDown() override
    {
        ReportOwnerFixture::TearDown();
        Restore();
    }
};

TEST_F(ReportMouse, APressOnABorderInTheRowsSelectsInsteadOfResizing)
{
    for (int i = 0; i < 3; i++)
        report.AddRow(report.CreateRow(2), FALSE);
    report.AdjustLayout();
    CRect rect;
    ASSERT_TRUE(report.GetColumnsInfo().GetColumnRect(1, rect));
    const CPoint pt(rect.right - 1, report.GetRow(1)->GetRect().CenterPoint().y);
    Click(report, pt);
    EXPECT_FALSE(report.IsColumnResizing());
    EXPECT_EQ(1, report.GetCurSel().m_nRow);
}

// A grid that notes which pressed cell each selection call is handed.
class ClickedCellGrid : public CZaraGridCtrl {
public:
    std::vector<const CZaraGridItem*> clicked;  // at each selection call
    const CZaraGridItem* ClickedNow() const { return m_pClickedItem; }
    BOOL SetCurSel(CZaraGridCellID id, DWORD dwSelMode, BOOL bRedraw) override
    {
        clicked.push_back(m_pClickedItem);
        return CZaraGridCtrl::SetCurSel(id, dwSelMode, bRedraw);
    }
};

class ClickedCellMouse : public GridOwnerFixtureOf<ClickedCellGrid>, public MouseFixture {
protected:
    void SetUp() override
    {
        Install();
        GridOwnerFixtureOf<ClickedCellGrid>::SetUp();
    }
    void TearDown() override
    {
        GridOwnerFixtureOf<ClickedCellGrid>::TearDown();
        Restore();
    }
    CPoint CellPoint(int nRow, int nColumn) { return grid.GetRow(nRow)->GetItem(nColumn)->GetRect().CenterPoint(); }
    CRect ColumnRect(int nColumn)
    {
        CRect rect;
        EXPECT_TRUE(grid.GetColumnsInfo().GetColumnRect(nColumn, rect));
        return rect;
    }
};

// Pressing, moving a held press onto, stepping to or reselecting a cell
// hands that cell to the selection call, and only for that call.
TEST_F(ClickedCellMouse, ThePressedCellIsKnownForItsSelectionCallOnly)
{
    AddRows(5);
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<std::pair<int, int>> cells;  // handed to the selection calls, in order
    } const cases[] = {
        {"a left press", [&] { Click(grid, CellPoint(1, 1)); }, {{1, 1}}},
        {"a right press",
         [&] {
             grid.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, At(CellPoint(2, 0)));
             grid.SendMessage(WM_RBUTTONUP, 0, At(CellPoint(2, 0)));
         },
         {{2, 0}}},
        {"the Right key", [&] { grid.SendMessage(WM_KEYDOWN, VK_RIGHT); }, {{2, 1}}},
        {"the Left key", [&] { grid.SendMessage(WM_KEYDOWN, VK_LEFT); }, {{2, 0}}},
        {"a held press moved on",
         [&] {
             Press(grid, CellPoint(0, 0));
             Move(grid, CellPoint(3, 2));
             Release(grid, CellPoint(3, 2));
         },
         {{0, 0}, {3, 2}}},
        {"a column moved in the header",
         [&] {
             const int y = ColumnRect(0).CenterPoint().y;
             Press(grid, ColumnRect(0).CenterPoint());
             Move(grid, CPoint(ColumnRect(1).right - 10, y));
             Release(grid, CPoint(ColumnRect(1).right - 10, y));
         },
         {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.clicked.clear();
        c.act();
        std::vector<const CZaraGridItem*> expected, handed;
        for (const auto& cell : c.cells)
            expected.push_back(grid.GetRow(cell.first)->GetItem(cell.second));
        for (const CZaraGridItem* pItem : grid.clicked)
            if (pItem != nullptr)
                handed.push_back(pItem);
        EXPECT_EQ(expected, handed);
        EXPECT_EQ(nullptr, grid.ClickedNow());
    }
}

// A grid drawn in the report's style still resizes its columns from the
// rows: only the report control keeps that to the header.
class ReportStyleGrid : public CZaraGridCtrl {
public:
    BOOL IsReportStyle() const override { return TRUE; }
};

class ReportStyleMouse : public GridOwnerFixtureOf<ReportStyleGrid>, public MouseFixture {
protected:
    void SetUp() override
    {
        Install();
        GridOwnerFixtureOf<ReportStyleGrid>::SetUp();
    }
    void TearDown() override
    {
        GridOwnerFixtureOf<ReportStyleGrid>::TearDown();
        Restore();
    }
};

TEST_F(ReportStyleMouse, APressOnABorderInTheRowsStillStartsAResize)
{
    AddRows(5);
    CRect rect;
    ASSERT_TRUE(grid.GetColumnsInfo().GetColumnRect(1, rect));
    const CPoint pt(rect.right + 2, grid.GetRow(2)->GetRect().CenterPoint().y);
    Press(grid, pt);
    EXPECT_TRUE(grid.IsColumnResizing());
    Release(grid, pt);
    EXPECT_FALSE(grid.IsColumnResizing());
}

}  // namespace

namespace grid_ctrl_impl {
HCURSOR RemoveCursor();
HCURSOR NoDropCursor();
}

// Dragging a header item: when the image shows, where the marker stands and
// which positions the drop hook is asked about, the group-by box margins,
// and the selection a drop leaves behind.
namespace grid_mouse_column_drag {

// Notes what the drag asks of its hooks and what it selects.
class HookedGrid : public CZaraGridCtrl {
public:
    BOOL CanDropColumnAt(int nNewPos, int nOldPos) const override
    {
        drops.emplace_back(nNewPos, nOldPos);
        return !bRefuseDrop;
    }
    BOOL SetCurSel(CZaraGridCellID id, DWORD dwSelMode, BOOL bRedraw) override
    {
        selections.push_back({id, dwSelMode});
        return CZaraGridCtrl::SetCurSel(id, dwSelMode, bRedraw);
    }

    struct Selection {
        CZaraGridCellID id;
        DWORD dwFlags;
    };
    mutable std::vector<std::pair<int, int>> drops;
    std::vector<Selection> selections;
    BOOL bRefuseDrop = FALSE;
};

class ColumnDrag : public GridOwnerFixtureOf<HookedGrid> {
protected:
    static LPARAM At(CPoint pt) { return MAKELPARAM(pt.x, pt.y); }
    void Press(CPoint pt)
    {
        grid_test_input::held.insert(VK_LBUTTON);
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(pt));
    }
    void Move(CPoint pt) { grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(pt)); }
    void Release(CPoint pt)
    {
        grid_test_input::held.erase(VK_LBUTTON);
        grid.SendMessage(WM_LBUTTONUP, 0, At(pt));
    }
    // Ends a drag without a drop.
    void Cancel()
    {
        grid_test_input::held.erase(VK_LBUTTON);
        grid.SendMessage(WM_KEYDOWN, VK_ESCAPE);
    }
    CRect ColumnRect(int nColumn)
    {
        CRect rect;
        EXPECT_TRUE(grid.GetColumnsInfo().GetColumnRect(nColumn, rect));
        return rect;
    }
    bool MarkerShown() { return grid.GetDropWnd() != nullptr && grid.GetDropWnd()->IsWindowVisible(); }
    // The marker's middle in client coordinates.
    int MarkerX()
    {
        CRect rect;
        grid.GetDropWnd()->GetWindowRect(rect);
        grid.ScreenToClient(rect);
        return rect.CenterPoint().x;
    }

    grid_test_input::ScopedInput input;
};

TEST_F(ColumnDrag, TheMoveThatMakesTheImageOnlySetsTheCursor)
{
    AddRows(3);
    const CPoint ptTo(ColumnRect(2).left + 5, ColumnRect(0).CenterPoint().y);
    Press(ColumnRect(0).CenterPoint());
    Move(ptTo);
    ASSERT_NE(nullptr, grid.GetDragWnd());
    EXPECT_FALSE(grid.GetDragWnd()->IsWindowVisible());
    EXPECT_FALSE(MarkerShown());
    EXPECT_TRUE(grid.drops.empty());
    EXPECT_EQ(::LoadCursorW(nullptr, IDC_ARROW), ::GetCursor());

    // The next move places and shows it and works out the target.
    Move(ptTo);
    EXPECT_TRUE(grid.GetDragWnd()->IsWindowVisible());
    EXPECT_TRUE(MarkerShown());
    EXPECT_EQ((std::vector<std::pair<int, int>>{{3, 0}}), grid.drops);
    Cancel();
}

// Where the marker stands and what the drop hook hears while the item is
// held over the header; positions count before the item leaves its place.
TEST_F(ColumnDrag, OverTheHeaderTheMarkerAndTheHookSeeTheGapTheItemWouldFill)
{
    grid.InsertColumn(3, L"column", 80);
    AddRows(3);
    enum Edge { None, Left, Right };
    struct Case {
        const char* name;
        int nColumn;   // dragged
        int nOver;     // held over this column
        int dx;        // from its middle
        std::vector<std::pair<int, int>> drops;
        Edge marker;   // of the column held over
    } const cases[] = {
        {"rightwards over the left half", 0, 2, -10, {{3, 0}}, Right},
        {"rightwards over the right half", 0, 2, 10, {{3, 0}}, Right},
        {"leftwards over the right half", 3, 1, 10, {{1, 3}}, Left},
        {"over its own right half", 1, 1, 10, {{2, 1}}, Right},
        {"over its own left half", 1, 1, -10, {}, None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CPoint pt = ColumnRect(c.nOver).CenterPoint() + CPoint(c.dx, 0);
        Press(ColumnRect(c.nColumn).CenterPoint());
        Move(pt);
        grid.drops.clear();
        Move(pt);
        EXPECT_EQ(c.drops, grid.drops);
        EXPECT_EQ(c.marker != None, MarkerShown());
        if (c.marker != None && MarkerShown())
            EXPECT_EQ(c.marker == Left ? ColumnRect(c.nOver).left : ColumnRect(c.nOver).right, MarkerX());
        Cancel();
        EXPECT_EQ(-1, grid.GetDraggedColumn());
    }
}

// The group-by box's margins round its items still count as the box: the
// marker stays where it was and the image allows the drop.
TEST_F(ColumnDrag, InTheGroupByBoxMarginsTheItemStillCountsAsOverTheBox)
{
    grid.ShowGroupByBox(TRUE);
    AddRows(3);
    const CPoint ptItems(DpiScaleValue(9) + 20, DpiScaleValue(7) + 5);
    const CPoint ptTopMargin(DpiScaleValue(9) + 20, DpiScaleValue(7) - 3);
    const CPoint ptLeftMargin(DpiScaleValue(9) - 4, DpiScaleValue(7) + 5);
    const HCURSOR hArrow = ::LoadCursorW(nullptr, IDC_ARROW);
    ASSERT_NE(nullptr, grid_ctrl_impl::NoDropCursor());
    struct Case {
        const char* name;
        CPoint ptFirst;  // held here first
        CPoint ptMargin;
        bool bMarker;
        HCURSOR hCursor;
    } const cases[] = {
        {"from the items into the top margin", ptItems, ptTopMargin, true, hArrow},
        {"from the items into the left margin", ptItems, ptLeftMargin, true, hArrow},
        {"straight into the top margin", ptTopMargin, ptTopMargin, false, grid_ctrl_impl::NoDropCursor()},
        {"straight into the left margin", ptLeftMargin, ptLeftMargin, false, grid_ctrl_impl::NoDropCursor()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LT(grid.GetGroupByBoxDropIndex(c.ptMargin), 0);
        Press(ColumnRect(2).CenterPoint());
        Move(c.ptFirst);
        Move(c.ptFirst);
        Move(c.ptMargin);
        ASSERT_NE(nullptr, grid.GetDragWnd());
        EXPECT_TRUE(grid.GetDragWnd()->m_bDropAllowed);
        EXPECT_EQ(c.bMarker, MarkerShown());
        EXPECT_EQ(c.hCursor, ::GetCursor());
        Cancel();
    }
}

// A press and release in place still asks the drop hook: a refusal drops
// the click and the sort with it.
TEST_F(ColumnDrag, APressAndReleaseInPlaceAsksTheDropHookFirst)
{
    grid.EnableHeader(TRUE, 5);
    AddRows(3);
    struct Case {
        const char* name;
        BOOL bRefuse;
        size_t nClicks;
        int nSortColumn;
    } const cases[] = {
        {"refused", TRUE, 0, -1},
        {"allowed", FALSE, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.bRefuseDrop = c.bRefuse;
        grid.drops.clear();
        owner.received.clear();
        Press(ColumnRect(1).CenterPoint());
        Release(ColumnRect(1).CenterPoint());
        EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 1}}), grid.drops);
        EXPECT_EQ(c.nClicks, owner.Of(ZARA_GRID_COLUMN_CLICK).size());
        EXPECT_EQ(c.nSortColumn, grid.GetColumnsInfo().GetSortColumn());
        EXPECT_EQ(-1, grid.GetDraggedColumn());
    }
}

// Without a current cell a drop that moves columns selects "no cell" again,
// which clears the selection and tells the owner.
TEST_F(ColumnDrag, WithoutACurrentCellADropSelectsNoCellAgain)
{
    grid.ShowGroupByBox(TRUE);
    AddRows(3);
    ASSERT_TRUE(grid.GetCurSel().IsNull());
    struct Case {
        const char* name;
        int nColumn;
        CPoint ptDrop;
    } const cases[] = {
        {"along the header", 0, CPoint(ColumnRect(2).CenterPoint().x + 10, ColumnRect(2).CenterPoint().y)},
        {"into the group-by box", 2, CPoint(DpiScaleValue(9) + 20, DpiScaleValue(7) + 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Press(ColumnRect(c.nColumn).CenterPoint());
        Move(c.ptDrop);
        Move(c.ptDrop);
        grid.selections.clear();
        owner.received.clear();
        Release(c.ptDrop);
        bool bFound = false;
        for (const HookedGrid::Selection& s : grid.selections)
            bFound = bFound || (s.id.IsNull() && s.dwFlags == (GRID_SEL_SINGLE | GRID_SEL_KEYBOARD));
        EXPECT_TRUE(bFound);
        EXPECT_FALSE(owner.Of(ZARA_GRID_SEL_CHANGED).empty());
        EXPECT_EQ(0, grid.GetSelectionCount());
    }
}

// A grid that notes the grouping columns of every display list it builds.
class ListNotingGrid : public CZaraGridCtrl {
public:
    void BuildDisplayList() override
    {
        std::vector<int> groups;
        for (int i = 0; i < GetColumnsInfo().GetGroupColumnCount(); i++)
            groups.push_back(GetColumnsInfo().GetGroupColumn(i));
        built.push_back(groups);
        CZaraGridCtrl::BuildDisplayList();
    }
    std::vector<std::vector<int>> built;
};

using GroupByBoxDrop = GridOwnerFixtureOf<ListNotingGrid>;

// A grouping column dragged to another place in the group-by box moves
// there at once: no list is built without it, and the outer groups keep
// the state they had.
TEST_F(GroupByBoxDrop, AColumnMovedInsideTheBoxNeverLeavesTheGrouping)
{
    grid_test_input::ScopedInput input;
    grid_test_input::held.insert(VK_LBUTTON);
    grid.ShowGroupByBox(TRUE);
    // One outer group of two rows, each in an inner group of its own.
    for (long nInner : {1L, 2L}) {
        CZaraGridRow* pRow = grid.CreateRow(grid.GetColumnCount());
        pRow->GetItem(0)->SetValue(COleVariant(7L), FALSE);
        pRow->GetItem(1)->SetValue(COleVariant(nInner), FALSE);
        pRow->GetItem(2)->SetValue(COleVariant(nInner), FALSE);
        grid.AddRow(pRow, FALSE);
    }
    struct Case {
        const char* name;
        int nColumn;  // dragged out of the box
        int nIndex;   // dropped at this place of the box
    } const cases[] = {
        {"the inner column to the front", 1, 0},
        {"the outer column to the end", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (grid.GetColumnsInfo().GetGroupColumnCount() > 0)
            grid.RemoveGroupColumn(grid.GetColumnsInfo().GetGroupColumn(0));
        grid.InsertGroupColumn(0, 0);
        grid.InsertGroupColumn(1, 1);
        CZaraGridRow* pOuter = grid.GetRow(0);
        ASSERT_TRUE(pOuter != nullptr && pOuter->IsAutoGroup());
        pOuter->Expand(FALSE);
        CRect rectItem, rectLast;
        ASSERT_GE(grid.GetGroupByBoxItemRect(grid.GetColumnsInfo().GetGroupColumnPos(c.nColumn), rectItem), 0);
        ASSERT_GE(grid.GetGroupByBoxItemRect(1, rectLast), 0);
        CRect rectFirst;
        ASSERT_GE(grid.GetGroupByBoxItemRect(0, rectFirst), 0);
        const CPoint ptDrop = c.nIndex == 0 ? CPoint(rectFirst.left + 2, rectFirst.CenterPoint().y)
                                            : CPoint(rectLast.right + 10, rectLast.CenterPoint().y);
        ASSERT_EQ(c.nIndex, grid.GetGroupByBoxDropIndex(ptDrop));
        ASSERT_TRUE(grid.StartColumnDrag(c.nColumn, rectItem, TRUE));
        grid.built.clear();
        EXPECT_TRUE(grid.EndColumnDrag(ptDrop, TRUE));
        ASSERT_EQ(2, grid.GetColumnsInfo().GetGroupColumnCount());
        EXPECT_EQ(1, grid.GetColumnsInfo().GetGroupColumn(0));
        EXPECT_EQ(0, grid.GetColumnsInfo().GetGroupColumn(1));
        ASSERT_FALSE(grid.built.empty());
        for (const std::vector<int>& groups : grid.built)
            EXPECT_EQ((std::vector<int>{1, 0}), groups);
        // The outer groups now are the former inner ones, which take the
        // outer group's state.
        int nOuter = 0;
        for (int i = 0; i < grid.GetRowCount(TRUE); i++) {
            CZaraGridRow* pRow = grid.GetRow(i);
            if (pRow != nullptr && pRow->IsAutoGroup() && pRow->GetParent() == nullptr) {
                nOuter++;
                EXPECT_FALSE(pRow->IsExpanded()) << i;
            }
        }
        EXPECT_EQ(2, nOuter);
    }
}

}  // namespace grid_mouse_column_drag
