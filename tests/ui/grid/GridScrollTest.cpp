// Scrolling: the wheel with its carried fractions and zoom, bringing rows
// and columns into view, the open edit on scrolls and the focus flag.
#include "GridTestOwner.h"

#include "../core/DibCanvas.h"

#include "CZaraGlobalUtils.h"
#include "ScopedRestore.h"
#include "ZaraGridInput.h"

#include <climits>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

UINT ThreeLines() { return 3; }
UINT AlmostPageLines() { return WHEEL_PAGESCROLL - 1; }
UINT BillionLines() { return 1000000000; }

// A grid that records how an open edit was ended.
class EditRecordingGrid : public CZaraGridCtrl {
public:
    std::vector<std::pair<BOOL, DWORD>> ends;  // take the value?, reason
    // The position hooks in order: 'v'/'h' changing, 'V'/'H' changed,
    // with the new and the old position and the offset seen then.
    struct Hook {
        char kind;
        int nNew;
        int nOld;
        int nSeen;
    };
    std::vector<Hook> hooks;

protected:
    void OnVertScrollChanging(int nNew, int nOld) override { hooks.push_back({'v', nNew, nOld, GetVertScrollPos()}); }
    void OnVertScrollChanged(int nNew, int nOld) override { hooks.push_back({'V', nNew, nOld, GetVertScrollPos()}); }
    void OnHorzScrollChanging(int nNew, int nOld) override { hooks.push_back({'h', nNew, nOld, GetHorzScrollPos()}); }
    void OnHorzScrollChanged(int nNew, int nOld) override { hooks.push_back({'H', nNew, nOld, GetHorzScrollPos()}); }

    BOOL EndEditItem(BOOL bUpdateData) override
    {
        ends.emplace_back(bUpdateData, GetEndEditReason());
        ClearEndEditReason();
        return TRUE;
    }
};

class GridScroll : public GridOwnerFixtureOf<EditRecordingGrid> {
protected:
    void SetUp() override
    {
        m_old = zara_grid_input::SetSource(zara_grid_input::Source{nullptr, nullptr, nullptr, ThreeLines});
        GridOwnerFixtureOf<EditRecordingGrid>::SetUp();
    }
    void TearDown() override
    {
        GridOwnerFixtureOf<EditRecordingGrid>::TearDown();
        zara_grid_input::SetSource(m_old);
    }
    LRESULT Wheel(int nDelta, UINT nKeys = 0)
    {
        return grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(nKeys, (short)nDelta), MAKELPARAM(10, 10));
    }
    int RowsScrolled() const { return grid.GetVertScrollPos() / grid.GetRowHeight(); }

    zara_grid_input::Source m_old = {};
};

TEST_F(GridScroll, TheWheelScrollsItsLinesAndCarriesFractionsInOneDirection)
{
    AddRows(300);
    struct Step {
        int nDelta;
        int nRowsAfter;
    };
    const Step steps[] = {
        {-120, 3},  // one notch: three lines
        {-60, 4},   // 1.5 lines: one, 0.5 carried
        {-60, 6},   // 1.5 + 0.5: two
        {-60, 7},   // one, 0.5 carried ...
        {60, 6},    // ... dropped by the reversed turn: 1.5 up is one line
        {60, 4},    // 0.5 carried up, then two
    };
    int nStep = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(nStep++);
        EXPECT_TRUE(Wheel(step.nDelta));
        EXPECT_EQ(step.nRowsAfter, RowsScrolled());
    }
}

TEST_F(GridScroll, ATurnWorthTheLineLimitJumpsAtOnce)
{
    AddRows(300);
    ASSERT_EQ(50, grid.GetWheelLineLimit());
    EXPECT_TRUE(Wheel(-2040));  // 51 lines
    EXPECT_EQ(51, RowsScrolled());
    EXPECT_TRUE(Wheel(2040));
    EXPECT_EQ(0, grid.GetVertScrollPos());
}

// A lines setting beyond what an int holds scrolls to the end of the rows
// in the wheel's direction, in one jump or line by line.
TEST_F(GridScroll, AHugeLinesSettingScrollsToTheEnd)
{
    AddRows(300);
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    const int nBottom = grid.GetVertScrollPos();
    ASSERT_GT(nBottom, 0);
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
    ASSERT_EQ(0, grid.GetVertScrollPos());
    struct Case {
        zara_grid_input::WheelLinesFn pfnLines;
        int nLimit;
    } const cases[] = {
        {BillionLines, 50},
        {AlmostPageLines, 50},
        {AlmostPageLines, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pfnLines() << " " << c.nLimit);
        const zara_grid_input::Source old =
            zara_grid_input::SetSource(zara_grid_input::Source{nullptr, nullptr, nullptr, c.pfnLines});
        ScopedRestore restoreSource([old] { zara_grid_input::SetSource(old); });
        grid.SetWheelLineLimit(c.nLimit);
        EXPECT_TRUE(Wheel(-120));
        EXPECT_EQ(nBottom, grid.GetVertScrollPos());
        EXPECT_TRUE(Wheel(120));
        EXPECT_EQ(0, grid.GetVertScrollPos());
    }
}

TEST_F(GridScroll, RowsThatFitLeaveTheWheelAndCtrlZoomsWithinTheRange)
{
    AddRows(3);
    EXPECT_FALSE(Wheel(-120));
    EXPECT_EQ(0, grid.GetVertScrollPos());

    grid.SetScaleRange(0.8, 1.2);
    EXPECT_TRUE(Wheel(120, MK_CONTROL));
    EXPECT_NEAR(1.1, grid.GetScale(), 1e-9);
    EXPECT_TRUE(Wheel(120, MK_CONTROL));
    EXPECT_TRUE(Wheel(120, MK_CONTROL));
    EXPECT_NEAR(1.2, grid.GetScale(), 1e-9);
    for (int i = 0; i < 5; i++)
        Wheel(-120, MK_CONTROL);
    EXPECT_NEAR(0.8, grid.GetScale(), 1e-9);
}

TEST_F(GridScroll, AnOpenLibraryMenuElsewhereSwallowsTheWheel)
{
    AddRows(300);
    ScopedPopupMenu menu;
    menu.Open();
    EXPECT_TRUE(Wheel(-120));
    EXPECT_EQ(0, grid.GetVertScrollPos());
    menu.Close();
    EXPECT_TRUE(Wheel(-120));
    EXPECT_EQ(3, RowsScrolled());
}

TEST_F(GridScroll, VerticalScrollsTakeTheOpenEditAndSidewaysScrollsCancelIt)
{
    for (int i = 0; i < 5; i++)
        grid.InsertColumn(grid.GetColumnCount(), L"wide", 150);
    AddRows(100);
    grid.ends.clear();
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    ASSERT_EQ(1u, grid.ends.size());
    EXPECT_TRUE(grid.ends[0].first);
    grid.SendMessage(WM_HSCROLL, SB_LINERIGHT);
    ASSERT_EQ(2u, grid.ends.size());
    EXPECT_FALSE(grid.ends[1].first);
    EXPECT_EQ(grid.GetRowHeight(), grid.GetVertScrollPos());
    EXPECT_EQ(grid.GetBaseHeight(), grid.GetHorzScrollPos());
}

TEST_F(GridScroll, EnsureVisibleExpandsACollapsedGroupOnlyWhenAsked)
{
    AddRows(60);
    CZaraGridRow* pGroup = grid.CreateRow(3);
    pGroup->AllowSubItems(TRUE);
    grid.AddRow(pGroup, FALSE);
    CZaraGridRow* pChild = grid.CreateRow(3);
    pGroup->AddSubItem(pChild, FALSE);
    grid.AdjustLayout();
    pGroup->Expand(FALSE);

    grid.EnsureVisible(pChild, FALSE);
    EXPECT_FALSE(pGroup->IsExpanded());
    EXPECT_TRUE(pChild->GetRect().IsRectEmpty());
    grid.EnsureVisible(pChild, TRUE);
    EXPECT_TRUE(pGroup->IsExpanded());
    const CRect rect = pChild->GetRect();
    ASSERT_FALSE(rect.IsRectEmpty());
    EXPECT_EQ(grid.GetRowsRect().bottom, rect.bottom);
}

// A grid whose font gives its rows no height yet.
class NoRowHeightGrid : public CZaraGridCtrl {
public:
    BOOL bNoHeight = FALSE;

protected:
    void RecalcRowHeights() override
    {
        CZaraGridCtrl::RecalcRowHeights();
        if (bNoHeight)
            m_nBaseHeight = m_nRowHeight = m_nGroupRowHeight = 0;
    }
};

using GridNoRowHeight = GridOwnerFixtureOf<NoRowHeightGrid>;

// Without a row height nothing is brought into view: a collapsed group
// stays collapsed even when its parents were to be expanded.
TEST_F(GridNoRowHeight, EnsureVisibleLeavesACollapsedGroupAsItIs)
{
    AddRows(60);
    CZaraGridRow* pGroup = grid.CreateRow(3);
    pGroup->AllowSubItems(TRUE);
    grid.AddRow(pGroup, FALSE);
    CZaraGridRow* pChild = grid.CreateRow(3);
    pGroup->AddSubItem(pChild, FALSE);
    grid.AdjustLayout();
    pGroup->Expand(FALSE);
    grid.bNoHeight = TRUE;
    grid.AdjustLayout();
    ASSERT_EQ(0, grid.GetRowHeight());

    grid.EnsureVisible(pChild, TRUE);
    EXPECT_FALSE(pGroup->IsExpanded());
    EXPECT_EQ(0, grid.GetVertScrollPos());
}

// Bringing a row or the current cell into view paints the current cell's
// button where the cell now stands before it returns, even while the rest
// of the grid waits for its next paint.
TEST_F(GridScroll, BringingACellIntoViewPaintsItsButtonAtOnce)
{
    for (int i = 0; i < 5; i++)
        grid.InsertColumn(grid.GetColumnCount(), L"wide", 150);
    AddRows(100);
    const int nLast = grid.GetColumnCount() - 1;
    owner.ShowWindow(SW_SHOWNOACTIVATE);
    struct Case {
        const char* name;
        int nRow;
        int nColumn;
    } const cases[] = {
        {"a row far below", 80, 1},
        {"a column far right", 1, nLast},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.SetVertScrollPos(0);
        grid.SetHorzScrollPos(0);
        CZaraGridItem* pItem = grid.GetRow(c.nRow)->GetItem(c.nColumn);
        pItem->SetFlags(CZaraGridItem::FlagList | CZaraGridItem::FlagVCenter);
        ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(c.nRow, c.nColumn), GRID_SEL_MOUSE | GRID_SEL_SINGLE));
        grid.UpdateWindow();
        grid.Invalidate();
        ASSERT_TRUE(::GetUpdateRect(grid.GetSafeHwnd(), nullptr, FALSE));

        grid.EnsureVisible(grid.GetRow(c.nRow), FALSE);
        const CRect rectList = grid.GetRowsRect();
        const CRect rectCell = pItem->GetRect();
        EXPECT_GE(rectCell.top, rectList.top);
        EXPECT_LE(rectCell.bottom, rectList.bottom);
        EXPECT_LE(rectCell.right, rectList.right);
        const CRect rectButton = pItem->GetButtonRect();
        ASSERT_FALSE(rectButton.IsRectEmpty());
        EXPECT_EQ(rectCell.right, rectButton.right);
        EXPECT_EQ(rectCell.top + 1, rectButton.top);
        CRgn rgnWaiting;
        rgnWaiting.CreateRectRgn(0, 0, 0, 0);
        grid.GetUpdateRgn(&rgnWaiting);
        EXPECT_FALSE(rgnWaiting.RectInRegion(rectButton));
    }
}

// A row taller than the rows area that sticks out at both ends is brought
// in bottom first: its bottom edge lines up with the rows area's bottom.
TEST_F(GridScroll, ARowTallerThanTheRowsAreaLinesUpItsBottom)
{
    AddRows(3);
    CZaraGridRow* pTall = grid.CreateMultiLineRow(60);
    ASSERT_EQ(60, pTall->GetLinesNumber());
    grid.AddRow(pTall, FALSE);
    AddRows(3);
    const int nPage = grid.GetRowsRect().Height();
    ASSERT_GT(pTall->GetRect().Height(), nPage + 40);
    const int nTallTop = pTall->GetRect().top - grid.GetRowsRect().top;  // at position 0
    grid.SetVertScrollPos(nTallTop + 20);
    ASSERT_LT(pTall->GetRect().top, grid.GetRowsRect().top);
    ASSERT_GT(pTall->GetRect().bottom, grid.GetRowsRect().bottom);

    grid.EnsureVisible(pTall, FALSE);
    EXPECT_EQ(grid.GetRowsRect().bottom, pTall->GetRect().bottom);
    EXPECT_LT(pTall->GetRect().top, grid.GetRowsRect().top);
}

// A group in view needs no scroll: the rows it shows are placed all the same.
TEST_F(GridScroll, EnsureVisibleOfARowInAGroupInViewPlacesTheRowsItShows)
{
    CZaraGridRow* pGroup = grid.CreateRow(3);
    pGroup->AllowSubItems(TRUE);
    grid.AddRow(pGroup, FALSE);
    CZaraGridRow* pChild = grid.CreateRow(3);
    pGroup->AddSubItem(pChild, FALSE);
    AddRows(2);
    pGroup->Expand(FALSE);
    ASSERT_TRUE(pChild->GetRect().IsRectEmpty());
    grid.EnsureVisible(pChild, TRUE);
    EXPECT_TRUE(pGroup->IsExpanded());
    EXPECT_EQ(pGroup->GetRect().bottom, pChild->GetRect().top);
    EXPECT_FALSE(pChild->GetRect().IsRectEmpty());
    EXPECT_EQ(0, grid.GetVertScrollPos());
}

// Scrolled sideways, a column that starts under the frozen one is brought
// out to the frozen column's right edge.
TEST_F(GridScroll, ACellOrColumnUnderTheFrozenColumnsIsScrolledOutFromUnderThem)
{
    grid.InsertColumn(grid.GetColumnCount(), L"wide", 500);
    grid.GetColumnsInfo().SetFrozenColumnCount(1);
    AddRows(3);
    const int nFrozenRight = grid.GetRowsRect().left + grid.GetColumnsInfo().GetFrozenWidth();
    ASSERT_GT(nFrozenRight, grid.GetRowsRect().left);
    for (bool bCell : {false, true}) {
        SCOPED_TRACE(bCell ? "cell" : "column");
        grid.SetHorzScrollPos(0);
        grid.SetCurSel(CZaraGridCellID(1, 2));
        grid.SetHorzScrollPos(200);  // column 2 wholly under column 0
        if (bCell)
            grid.EnsureVisible(grid.GetRow(1), FALSE);
        else
            grid.EnsureColumnVisible(2);
        CRect rect;
        ASSERT_TRUE(grid.GetColumnsInfo().GetColumnRect(2, rect));
        // Within the pixel of the frame between header items and cells.
        EXPECT_NEAR(nFrozenRight, rect.left, 1);
        EXPECT_NEAR(nFrozenRight, grid.GetRow(1)->GetItem(2)->GetRect().left, 1);
    }
}

// Frozen columns as wide as the rows area leave nothing to scroll into:
// the sideways total is 0 and a scroll stays at 0.
TEST_F(GridScroll, FrozenColumnsThatFillTheRowsAreaTurnSidewaysScrollingOff)
{
    grid.InsertColumn(grid.GetColumnCount(), L"wide", 500);
    AddRows(3);
    struct Case {
        int nFrozen;
        bool bScrolls;
    } const cases[] = {{1, true}, {4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nFrozen);
        grid.SetHorzScrollPos(0);
        grid.GetColumnsInfo().SetFrozenColumnCount(c.nFrozen);
        grid.AdjustLayout();
        ASSERT_EQ(!c.bScrolls, grid.GetColumnsInfo().GetFrozenWidth() >= grid.GetRowsRect().Width());
        EXPECT_EQ(c.bScrolls, grid.GetHorzScrollTotal() > 0);
        grid.SetHorzScrollPos(100);
        EXPECT_EQ(c.bScrolls ? 100 : 0, grid.GetHorzScrollPos());
        grid.SendMessage(WM_HSCROLL, SB_RIGHT);
        EXPECT_EQ(c.bScrolls, grid.GetHorzScrollPos() > 0);
    }
}

// Sideways a page and the bar's page are what the scrolled columns show
// beside the frozen ones; the positions reach as far as before.
TEST_F(GridScroll, AHorizontalPageLeavesOutTheFrozenWidth)
{
    for (int i = 0; i < 4; i++)
        grid.InsertColumn(grid.GetColumnCount(), L"wide", 300);
    AddRows(3);
    struct Case {
        int nFrozen;
    } const cases[] = {{0}, {1}, {2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nFrozen);
        grid.SetHorzScrollPos(0);
        grid.GetColumnsInfo().SetFrozenColumnCount(c.nFrozen);
        grid.AdjustLayout();
        const int cxFrozen = c.nFrozen > 0 ? grid.GetColumnsInfo().GetFrozenWidth() : 0;
        const int cxRows = grid.GetRowsRect().Width();
        const int cxAll = grid.GetColumnsInfo().GetTotalWidth();
        ASSERT_EQ(c.nFrozen > 0, cxFrozen > 0);
        ASSERT_GT(cxAll - cxRows, 2 * cxRows);
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        ASSERT_TRUE(grid.GetHorzScrollBar().GetScrollInfo(&si, SIF_ALL));
        EXPECT_EQ((UINT)(cxRows - cxFrozen), si.nPage);
        EXPECT_EQ(cxAll - cxRows, si.nMax + 1 - (int)si.nPage);
        grid.SendMessage(WM_HSCROLL, SB_PAGERIGHT);
        EXPECT_EQ(cxRows - cxFrozen, grid.GetHorzScrollPos());
        grid.SendMessage(WM_HSCROLL, SB_PAGERIGHT);
        EXPECT_EQ(2 * (cxRows - cxFrozen), grid.GetHorzScrollPos());
        grid.SendMessage(WM_HSCROLL, SB_PAGELEFT);
        EXPECT_EQ(cxRows - cxFrozen, grid.GetHorzScrollPos());
        grid.SendMessage(WM_HSCROLL, SB_RIGHT);
        EXPECT_EQ(cxAll - cxRows, grid.GetHorzScrollPos());
    }
}

// A frozen first column stays in place while the others scroll sideways,
// after the scroll and after a new layout alike: its cells keep their
// rectangles and pixels, and a point on it hits it.
TEST_F(GridScroll, AFrozenColumnStaysWhileTheOthersScrollSideways)
{
    grid.InsertColumn(grid.GetColumnCount(), L"wide", 500);
    grid.GetColumnsInfo().SetFrozenColumnCount(1);
    AddRows(3);
    CZaraGridRow* pRow = grid.GetRow(1);
    const CRect rect0 = pRow->GetItem(0)->GetRect();
    const CRect rect1 = pRow->GetItem(1)->GetRect();
    ASSERT_FALSE(rect0.IsRectEmpty());
    CRect rectClient;
    grid.GetClientRect(rectClient);
    DibCanvas before(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    grid.SendMessage(WM_PRINTCLIENT, (WPARAM)before.DC().GetSafeHdc(), PRF_CLIENT);
    struct Case {
        const char* name;
        bool bLayout;
    } const cases[] = {
        {"scrolled", false},
        {"laid out again", true},
    };
    grid.SetHorzScrollPos(40);
    ASSERT_EQ(40, grid.GetHorzScrollPos());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bLayout)
            grid.AdjustLayout();
        EXPECT_EQ(rect0, pRow->GetItem(0)->GetRect());
        EXPECT_EQ(rect1.left - 40, pRow->GetItem(1)->GetRect().left);
        CZaraGridItem* pHit = nullptr;
        EXPECT_EQ(pRow, grid.HitTest(CPoint(rect0.left + 3, rect0.CenterPoint().y), nullptr, &pHit));
        EXPECT_EQ(pRow->GetItem(0), pHit);
        DibCanvas after(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
        grid.SendMessage(WM_PRINTCLIENT, (WPARAM)after.DC().GetSafeHdc(), PRF_CLIENT);
        int nDiffering = 0;
        for (int y = rect0.top; y < rect0.bottom; y++)
            for (int x = rect0.left; x < rect0.right; x++)
                if (after.Pixel(x, y) != before.Pixel(x, y))
                    nDiffering++;
        EXPECT_EQ(0, nDiffering);
    }
}

TEST_F(GridScroll, AColumnWiderThanTheRowsAreaShowsItsRightEdge)
{
    grid.InsertColumn(grid.GetColumnCount(), L"very wide", 900);
    AddRows(3);
    const int nWide = grid.GetColumnCount() - 1;
    grid.EnsureColumnVisible(nWide);
    CRect rect;
    ASSERT_TRUE(grid.GetColumnsInfo().GetColumnRect(nWide, rect));
    EXPECT_EQ(grid.GetRowsRect().right, rect.right);
    grid.EnsureColumnVisible(0);
    ASSERT_TRUE(grid.GetColumnsInfo().GetColumnRect(0, rect));
    EXPECT_EQ(0, grid.GetHorzScrollPos());
}

TEST_F(GridScroll, TheFocusedFlagFollowsTheFocusButNotIntoTheGridsOwnChildren)
{
    AddRows(3);
    CWnd editor;
    ASSERT_TRUE(editor.CreateEx(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), &grid, 1));
    grid.SetFocus();
    EXPECT_TRUE(grid.IsFocused());
    editor.SetFocus();
    EXPECT_TRUE(grid.IsFocused());
    grid.SetFocus();
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(0, 250, 40, 270), &owner, 2));
    grid.ends.clear();
    other.SetFocus();
    EXPECT_FALSE(grid.IsFocused());
    ASSERT_FALSE(grid.ends.empty());
    EXPECT_FALSE(grid.ends.back().first);
    other.DestroyWindow();
    editor.DestroyWindow();
}

TEST_F(GridScroll, ThePositionHooksSurroundEveryMoveAndNoneRunsWithoutOne)
{
    for (int i = 0; i < 5; i++)
        grid.InsertColumn(grid.GetColumnCount(), L"wide", 150);
    AddRows(100);
    grid.hooks.clear();
    const int h = grid.GetRowHeight();
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    ASSERT_EQ(2u, grid.hooks.size());
    EXPECT_EQ('v', grid.hooks[0].kind);
    EXPECT_EQ(h, grid.hooks[0].nNew);
    EXPECT_EQ(0, grid.hooks[0].nOld);
    EXPECT_EQ(0, grid.hooks[0].nSeen);  // not applied yet
    EXPECT_EQ('V', grid.hooks[1].kind);
    EXPECT_EQ(h, grid.hooks[1].nSeen);
    // Already at the top: no move, no hook.
    grid.hooks.clear();
    grid.SendMessage(WM_VSCROLL, SB_TOP);
    grid.SendMessage(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(2u, grid.hooks.size());
    grid.hooks.clear();
    grid.SendMessage(WM_HSCROLL, SB_RIGHT);
    ASSERT_EQ(2u, grid.hooks.size());
    EXPECT_EQ('h', grid.hooks[0].kind);
    EXPECT_EQ('H', grid.hooks[1].kind);
    EXPECT_EQ(grid.GetHorzScrollPos(), grid.hooks[1].nNew);
    EXPECT_GT(grid.GetHorzScrollPos(), 0);
}

// Rows removed at the end pull the position back in the next layout: the
// derived grid hears of it before it is applied, as of a scroll.
TEST_F(GridScroll, ALayoutThatPullsThePositionBackRunsTheChangingHook)
{
    AddRows(100);
    grid.SendMessage(WM_VSCROLL, SB_BOTTOM);
    const int nOld = grid.GetVertScrollPos();
    ASSERT_GT(nOld, 0);
    for (int i = 0; i < 40; i++)
        ASSERT_TRUE(grid.RemoveRow(grid.GetListRow(grid.GetRowCount() - 1), FALSE));
    grid.hooks.clear();
    grid.AdjustLayout();
    const int nNew = grid.GetVertScrollPos();
    ASSERT_LT(nNew, nOld);
    ASSERT_EQ(1u, grid.hooks.size());
    EXPECT_EQ('v', grid.hooks[0].kind);
    EXPECT_EQ(nNew, grid.hooks[0].nNew);
    EXPECT_EQ(nOld, grid.hooks[0].nOld);
    EXPECT_EQ(nOld, grid.hooks[0].nSeen);  // not applied yet
    // A layout that keeps the position runs no hook.
    grid.hooks.clear();
    grid.AdjustLayout();
    EXPECT_TRUE(grid.hooks.empty());
}

TEST_F(GridScroll, TheWindowsScrollFunctionsReachTheGridsOwnBars)
{
    AddRows(100);
    EXPECT_EQ(&grid.GetVertScrollBar(), grid.GetScrollBarCtrl(SB_VERT));
    EXPECT_EQ(&grid.GetHorzScrollBar(), grid.GetScrollBarCtrl(SB_HORZ));
    EXPECT_EQ(nullptr, grid.GetScrollBarCtrl(SB_CTL));
    grid.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(grid.GetVertScrollPos(), grid.GetScrollPos(SB_VERT));
    EXPECT_GT(grid.GetScrollPos(SB_VERT), 0);
}

TEST_F(GridScroll, APanScrollsItsLongerAxisAndReportsWhatRanPastTheEnd)
{
    for (int i = 0; i < 5; i++)
        grid.InsertColumn(grid.GetColumnCount(), L"wide", 150);
    AddRows(100);
    const CPoint ptFrom = grid.GetRowsRect().CenterPoint();
    CSize over(0, 0);
    // The finger moves up 40 and sideways 10: the rows move down by 40.
    EXPECT_FALSE(grid.OnGestureEventPan(ptFrom, ptFrom + CSize(10, -40), over));
    EXPECT_EQ(40, grid.GetVertScrollPos());
    EXPECT_EQ(0, grid.GetHorzScrollPos());
    EXPECT_EQ(CSize(0, 0), over);
    // Down by 100 from 40: 60 beyond the top.
    EXPECT_TRUE(grid.OnGestureEventPan(ptFrom, ptFrom + CSize(0, 100), over));
    EXPECT_EQ(0, grid.GetVertScrollPos());
    EXPECT_EQ(CSize(0, 60), over);
    over = CSize(0, 0);
    EXPECT_FALSE(grid.OnGestureEventPan(ptFrom, ptFrom + CSize(-50, 5), over));
    EXPECT_EQ(50, grid.GetHorzScrollPos());
}

TEST_F(GridScroll, APinchZoomsWithinTheRangeAndAMenuElsewhereClosesInstead)
{
    AddRows(10);
    grid.SetScaleRange(0.5, 2.0);
    EXPECT_TRUE(grid.OnGestureEventZoom(CPoint(20, 20), 1.5));
    EXPECT_DOUBLE_EQ(1.5, grid.GetScale());
    EXPECT_TRUE(grid.OnGestureEventZoom(CPoint(20, 20), 4.0));
    EXPECT_DOUBLE_EQ(2.0, grid.GetScale());

    ScopedPopupMenu menu;
    menu.Open();
    HWND hMenu = g_globalUtils.GetActivePopupMenuWnd();
    EXPECT_TRUE(grid.OnGestureEventZoom(CPoint(20, 20), 0.5));
    EXPECT_DOUBLE_EQ(2.0, grid.GetScale());
    EXPECT_FALSE(::IsWindow(hMenu));
    menu.Close();
}

TEST_F(GridScroll, ABorderedGridDrawsATwoPixelFrameInItsBorderColour)
{
    owner.ShowWindow(SW_SHOW);
    CZaraGridCtrl bordered;
    bordered.InsertColumn(0, L"column", 80);
    ASSERT_TRUE(bordered.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 210, 110), &owner, 77));
    CRect rectClient;
    bordered.GetClientRect(rectClient);
    EXPECT_EQ(CSize(196, 96), rectClient.Size());
    DARO_GRID_COLOR_DATA colors = bordered.GetColorTheme();
    colors.m_clrBorder = RGB(255, 0, 0);
    bordered.SetColorTheme(colors, FALSE);
    bordered.SendMessage(WM_NCPAINT, 1);
    CWindowDC dc(&bordered);
    EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(0, 50));
    EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(1, 50));
    EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(100, 99));
    EXPECT_NE(RGB(255, 0, 0), dc.GetPixel(2, 50));
    bordered.DestroyWindow();
}


// The bars' rectangles in the grid's client coordinates.
CRect BarRect(CZaraGridCtrl& grid, CWnd& bar)
{
    CRect rect;
    bar.GetWindowRect(rect);
    grid.ScreenToClient(rect);
    return rect;
}

TEST_F(GridScroll, TheBarSwitchesGiveAndTakeTheRoomBesideAndBelowTheRows)
{
    AddRows(40);
    const int cxVert = ::GetSystemMetrics(SM_CXVSCROLL);
    const int cyHorz = ::GetSystemMetrics(SM_CYHSCROLL);
    CRect rectClient;
    grid.GetClientRect(rectClient);
    struct Case {
        const char* name;
        int nLastWidth;  // the third column; the other two are 80 wide
        BOOL bVert, bHorz, bHorzAlways;
        int cxRight, cyBelow;  // room the bars take
    } const cases[] = {
        {"both bars", 500, TRUE, TRUE, FALSE, cxVert, cyHorz},
        {"vertical bar off", 500, FALSE, TRUE, FALSE, 0, cyHorz},
        {"horizontal bar off", 500, TRUE, FALSE, FALSE, cxVert, 0},
        {"nothing to scroll sideways", 80, TRUE, TRUE, FALSE, cxVert, 0},
        {"horizontal bar always", 80, TRUE, TRUE, TRUE, cxVert, cyHorz},
        {"columns cut only by the vertical bar", (int)rectClient.Width() - 160 - cxVert / 2, TRUE, TRUE, FALSE,
         cxVert, cyHorz},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.SetColumnWidth(2, c.nLastWidth);
        grid.EnableVertScrollBar(c.bVert);
        grid.EnableHorzScrollBar(c.bHorz);
        grid.SetHorzScrollBarAlways(c.bHorzAlways);
        EXPECT_EQ(rectClient.right - c.cxRight, grid.GetRowsRect().right);
        EXPECT_EQ(rectClient.bottom - c.cyBelow, grid.GetRowsRect().bottom);
        EXPECT_EQ(c.cxRight, BarRect(grid, grid.GetVertScrollBar()).Width());
        const CRect rectHorz = BarRect(grid, grid.GetHorzScrollBar());
        EXPECT_EQ(c.cyBelow, rectHorz.Height());
        if (c.cyBelow > 0) {
            EXPECT_EQ(rectClient.bottom, rectHorz.bottom);
        }
        // Scrolled to the end, the last row stands on the rows' bottom,
        // also after another layout pass.
        grid.SetVertScrollPos(INT_MAX / 2);
        grid.AdjustLayout();
        EXPECT_EQ(grid.GetRowsRect().bottom, grid.GetRow(39)->GetRect().bottom);
        grid.SetVertScrollPos(0);
    }
}

TEST_F(GridScroll, FrozenGroupRowsStayWhileTheColumnsScrollSideways)
{
    grid.SetColumnWidth(2, 500);
    AddRows(6);
    grid.InsertGroupColumn(0, 0);
    grid.AdjustLayout();
    CZaraGridRow* pGroup = grid.GetRow(0);
    CZaraGridRow* pData = grid.GetRow(1);
    ASSERT_TRUE(pGroup != nullptr && pGroup->IsAutoGroup());
    ASSERT_TRUE(pData != nullptr && !pData->IsGroup());
    CRect rectClient;
    grid.GetClientRect(rectClient);
    struct Case {
        const char* name;
        BOOL bFreeze;
    } const cases[] = {{"frozen", TRUE}, {"scrolled", FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.SetFreezeGroupRows(c.bFreeze);
        grid.SetHorzScrollPos(0);
        const CRect rectGroup = pGroup->GetRect();
        const CRect rectCell = pData->GetItem(2)->GetRect();
        DibCanvas before(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
        grid.SendMessage(WM_PRINTCLIENT, (WPARAM)before.DC().GetSafeHdc(), PRF_CLIENT);
        grid.SetHorzScrollPos(60);
        ASSERT_EQ(60, grid.GetHorzScrollPos());
        EXPECT_EQ(rectCell.left - 60, pData->GetItem(2)->GetRect().left);
        EXPECT_EQ(rectGroup.left - (c.bFreeze ? 0 : 60), pGroup->GetRect().left);
        DibCanvas after(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
        grid.SendMessage(WM_PRINTCLIENT, (WPARAM)after.DC().GetSafeHdc(), PRF_CLIENT);
        // The group row's band: the same picture while frozen.
        CRect rectBand;
        rectBand.IntersectRect(rectGroup, grid.GetRowsRect());
        ASSERT_FALSE(rectBand.IsRectEmpty());
        int nDiffering = 0;
        for (int y = rectBand.top + 1; y < rectBand.bottom; y++)
            for (int x = rectBand.left; x < rectBand.right; x++)
                nDiffering += after.Pixel(x, y) != before.Pixel(x, y) ? 1 : 0;
        if (c.bFreeze) {
            EXPECT_EQ(0, nDiffering);
        } else {
            EXPECT_GT(nDiffering, 0);
        }
    }
}

using GridCounts = GridOwnerFixture;

// The shown list: a row, a row of three lines, a parent with two sub-rows
// (collapsed), a row.
TEST_F(GridCounts, RowsAreCountedByListPositionsWithTheirExtraLines)
{
    AddRows(1);
    grid.AddRow(grid.CreateMultiLineRow(3), FALSE);
    CZaraGridRow* pParent = grid.CreateRow(3);
    pParent->AllowSubItems(TRUE);
    grid.AddRow(pParent, FALSE);
    pParent->AddSubItem(grid.CreateRow(3), FALSE);
    pParent->AddSubItem(grid.CreateRow(3), FALSE);
    grid.AddRow(grid.CreateRow(3), FALSE);
    grid.AdjustLayout();
    pParent->Expand(FALSE);
    ASSERT_TRUE(pParent->IsGroup());
    struct Case {
        const char* name;
        int nFrom, nTo;  // -2: the whole list
        BOOL bShownOnly;
        int nRows, nGroups, nExtraLines;
    } const cases[] = {
        {"all", -2, -2, FALSE, 6, 1, 0},
        {"shown", -2, -2, TRUE, 4, 1, 2},
        {"a range", 1, 4, TRUE, 2, 1, 2},
        {"bounds either way", 4, 1, TRUE, 2, 1, 2},
        {"a range without the long row", 2, 6, TRUE, 2, 1, 0},
        {"a range of all entries", 2, 6, FALSE, 4, 1, 0},
        {"a negative bound", -1, 3, TRUE, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool bWhole = c.nFrom == -2;
        EXPECT_EQ(c.nGroups, bWhole ? grid.CountGroupRows(c.bShownOnly)
                                    : grid.CountGroupRowsInRange(c.nFrom, c.nTo, c.bShownOnly));
        EXPECT_EQ(c.nRows, bWhole ? grid.CountRows(c.bShownOnly) : grid.CountRowsInRange(c.nFrom, c.nTo, c.bShownOnly));
        EXPECT_EQ(c.nExtraLines, grid.GetCountedExtraLines());
    }
    // The total: every shown row, the long one with its two extra lines.
    CRect rect(0, 10, 0, 10);
    grid.GetTotalRowsRect(rect);
    const int h = grid.GetRowHeight();
    EXPECT_EQ(10 + 4 * h + 2 * (h - 2 * DpiScaleValue(2)), rect.bottom);
}

// The total keeps step with every change of the rows shown: rows added
// after a layout, a group closed and opened, a filter text: it is always
// the height the shown rows count up to.
TEST_F(GridCounts, TheTotalFollowsRowsAddedClosedOpenedAndFiltered)
{
    AddRows(3);
    CZaraGridRow* pParent = grid.CreateRow(3);
    pParent->AllowSubItems(TRUE);
    grid.AddRow(pParent, FALSE);
    pParent->AddSubItem(grid.CreateMultiLineRow(3), FALSE);
    pParent->AddSubItem(grid.CreateRow(3), FALSE);
    grid.AdjustLayout();
    grid.EnableFilterBar();
    const auto counted = [this]() {
        const int nGroups = grid.CountGroupRows(TRUE);
        const int nRows = grid.CountRows(TRUE);
        const int h = grid.GetRowHeight();
        return nGroups * grid.GetGroupRowHeight() + (nRows - nGroups) * h +
               grid.GetCountedExtraLines() * (h - 2 * DpiScaleValue(2));
    };
    const auto total = [this]() {
        CRect rect(0, 0, 0, 0);
        grid.GetTotalRowsRect(rect);
        return (int)rect.bottom;
    };
    struct Step {
        const char* name;
        std::function<void()> change;
    } const steps[] = {
        {"laid out", [] {}},
        {"rows added", [this] { AddRows(2); }},
        {"closed", [pParent] { pParent->Expand(FALSE); }},
        {"opened", [pParent] { pParent->Expand(TRUE); }},
        {"filtered", [this] { grid.SetFilterBarText(0, L"1"); }},
        {"filter cleared", [this] { grid.SetFilterBarText(0, L""); }},
    };
    int nPrevious = -1;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        const int nTotal = total();
        EXPECT_EQ(counted(), nTotal);
        EXPECT_NE(nPrevious, nTotal);
        nPrevious = nTotal;
    }
}

// A grid that reserves room below its rows.
class RoomBelowGrid : public CZaraGridCtrl {
public:
    void GetTotalRowsRect(CRect& rect) override
    {
        CZaraGridCtrl::GetTotalRowsRect(rect);
        rect.bottom += nRoom;
    }
    int nRoom = 0;
};

using GridTotal = GridOwnerFixtureOf<RoomBelowGrid>;

// The cells of a virtual grid: row x 10 + column.
BOOL AnswerVirtualCell(GridDispInfo* pInfo, LPARAM)
{
    if (pInfo->column >= 0) {
        pInfo->value.vt = VT_I4;
        pInfo->value.lVal = pInfo->row * 10 + pInfo->column;
    }
    return TRUE;
}

TEST_F(GridTotal, TheVerticalTotalIsTheHeightADerivedGridGivesItsRows)
{
    struct Case {
        const char* name;
        bool bVirtual;
    } const cases[] = {
        {"rows of the row list", false},
        {"virtual rows", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.nRoom = 0;
        grid.RemoveAll();
        if (c.bVirtual) {
            grid.EnableVirtualMode(AnswerVirtualCell, 0);
            grid.SetVirtualRowCount(40);
        } else {
            AddRows(40);
        }
        grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
        const int nTotal = grid.GetVertScrollTotal();
        ASSERT_GT(nTotal, 40 * (grid.GetRowHeight() - 1));
        grid.nRoom = 500;
        grid.AdjustLayout();
        EXPECT_EQ(nTotal + 500, grid.GetVertScrollTotal());
        grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
        EXPECT_GT(grid.GetVertScrollPos(), nTotal - grid.GetRowsRect().Height() + 1);
    }
}

// Virtual rows by the hundred million are taller than a rectangle can
// hold: the total stops at the largest coordinate, the height with it.
TEST_F(GridTotal, AVirtualTotalBeyondTheCoordinatesStopsAtTheLargestOne)
{
    grid.EnableVirtualMode(AnswerVirtualCell, 0);
    const int h = grid.GetRowHeight();
    ASSERT_GT(h, 10);
    struct Case {
        int nRows;
        int nTop;
        int nBottom;
    } const cases[] = {
        {1000, 0, 1000 * h},
        {1000, -10, 1000 * h - 10},
        {200000000, 0, INT_MAX},
        {200000000, 10, INT_MAX},
        {200000000, -10, INT_MAX - 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nRows << " rows from " << c.nTop);
        grid.SetVirtualRowCount(c.nRows);
        CRect rect(0, c.nTop, 0, c.nTop);
        grid.GetTotalRowsRect(rect);
        EXPECT_EQ(c.nTop, rect.top);
        EXPECT_EQ(c.nBottom, rect.bottom);
    }
}

// A scroll paints what it uncovered and what follows the columns before it
// returns: nothing is left waiting for the next WM_PAINT.
TEST_F(GridScroll, AScrollPaintsWhatItUncoversBeforeItReturns)
{
    for (int i = 0; i < 5; i++)
        grid.InsertColumn(grid.GetColumnCount(), L"wide", 150);
    AddRows(100);
    owner.ShowWindow(SW_SHOWNOACTIVATE);
    struct Case {
        const char* name;
        UINT message;
        UINT code;
        bool bRowsWaiting;  // the rows area waits for its paint already
    } const cases[] = {
        {"a line down", WM_VSCROLL, SB_LINEDOWN, false},
        {"a page down", WM_VSCROLL, SB_PAGEDOWN, false},
        {"a line up", WM_VSCROLL, SB_LINEUP, false},
        {"to the bottom", WM_VSCROLL, SB_BOTTOM, false},
        {"a line right", WM_HSCROLL, SB_LINERIGHT, false},
        {"to the right end", WM_HSCROLL, SB_RIGHT, false},
        {"a line left", WM_HSCROLL, SB_LINELEFT, false},
        {"a line up over waiting rows", WM_VSCROLL, SB_LINEUP, true},
        {"a page up over waiting rows", WM_VSCROLL, SB_PAGEUP, true},
        {"a line left over waiting rows", WM_HSCROLL, SB_LINELEFT, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.UpdateWindow();
        CRect rectWaiting;
        ASSERT_FALSE(::GetUpdateRect(grid.GetSafeHwnd(), rectWaiting, FALSE));
        if (c.bRowsWaiting) {
            grid.InvalidateRect(grid.GetRowsRect(), FALSE);
            ASSERT_TRUE(::GetUpdateRect(grid.GetSafeHwnd(), rectWaiting, FALSE));
        }
        const CPoint ptBefore(grid.GetHorzScrollPos(), grid.GetVertScrollPos());
        grid.SendMessage(c.message, c.code);
        ASSERT_NE(ptBefore, CPoint(grid.GetHorzScrollPos(), grid.GetVertScrollPos()));
        ::GetUpdateRect(grid.GetSafeHwnd(), rectWaiting, FALSE);
        EXPECT_EQ(CRect(0, 0, 0, 0), rectWaiting) << "still waiting: " << rectWaiting.left << "," << rectWaiting.top
                                                  << " - " << rectWaiting.right << "," << rectWaiting.bottom;
    }
}

// A missing bar stops the scroll model early: without the vertical bar
// neither position is pulled back into its range, no hook runs and the
// horizontal bar is told nothing; without the horizontal bar only the
// horizontal position stays.
TEST_F(GridScroll, AMissingBarStopsTheScrollModelBeforeThePositions)
{
    struct Case {
        const char* name;
        bool bVertGone;
        bool bVertKept;  // the vertical position stays beyond its range
    } const cases[] = {
        {"the vertical bar", true, true},
        {"the horizontal bar", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditRecordingGrid g;
        for (int i = 0; i < 8; i++)
            g.InsertColumn(i, L"wide", 150);
        ASSERT_TRUE(g.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 1022));
        for (int i = 0; i < 100; i++)
            g.AddRow(g.CreateRow(8), FALSE);
        g.AdjustLayout();
        g.SendMessage(WM_VSCROLL, SB_BOTTOM);
        g.SendMessage(WM_HSCROLL, SB_RIGHT);
        const int nTop = g.GetVertScrollPos();
        const int nLeft = g.GetHorzScrollPos();
        ASSERT_GT(nTop, 0);
        ASSERT_GT(nLeft, 0);
        SCROLLINFO siBefore = {sizeof(SCROLLINFO)};
        CZaraScrollBar& kept = c.bVertGone ? g.GetHorzScrollBar() : g.GetVertScrollBar();
        ASSERT_TRUE(kept.GetScrollInfo(&siBefore, SIF_ALL));
        ASSERT_TRUE((c.bVertGone ? g.GetVertScrollBar() : g.GetHorzScrollBar()).DestroyWindow());
        // Fewer rows and narrower columns: both positions lie beyond their
        // ranges now.
        for (int i = 0; i < 95; i++)
            ASSERT_TRUE(g.RemoveRow(g.GetListRow(g.GetRowCount() - 1), FALSE));
        for (int i = 0; i < g.GetColumnCount(); i++)
            g.SetColumnWidth(i, 40);
        g.hooks.clear();
        g.AdjustLayout();
        EXPECT_EQ(nLeft, g.GetHorzScrollPos());
        SCROLLINFO siAfter = {sizeof(SCROLLINFO)};
        ASSERT_TRUE(kept.GetScrollInfo(&siAfter, SIF_ALL));
        if (c.bVertKept) {
            EXPECT_EQ(nTop, g.GetVertScrollPos());
            EXPECT_TRUE(g.hooks.empty());
            EXPECT_EQ(siBefore.nMax, siAfter.nMax);
            EXPECT_EQ(siBefore.nPage, siAfter.nPage);
            EXPECT_EQ(siBefore.nPos, siAfter.nPos);
        } else {
            EXPECT_EQ(0, g.GetVertScrollPos());
            ASSERT_EQ(1u, g.hooks.size());
            EXPECT_EQ('v', g.hooks[0].kind);
            EXPECT_EQ(0, siAfter.nPos);
        }
        g.DestroyWindow();
    }
}

}  // namespace

namespace grid_scroll_test_unit {

using LiveSet = std::set<const CZaraGridRow*>;

// A row that notes in a set shared with its grid whether it still lives.
class LiveRow : public CZaraGridRow {
public:
    explicit LiveRow(std::shared_ptr<LiveSet> live) : m_live(std::move(live)) { m_live->insert(this); }
    ~LiveRow() override { m_live->erase(this); }

private:
    std::shared_ptr<LiveSet> m_live;
};

// A grid whose rows, the group rows it makes too, note whether they live.
class LiveRowsGrid : public CZaraGridCtrl {
public:
    std::shared_ptr<LiveSet> live = std::make_shared<LiveSet>();

protected:
    CZaraGridRow* CreateEmptyRow() override { return new LiveRow(live); }
};

// 100 rows under 3 columns, the first one holding row / 10: grouped by it,
// ten groups of ten rows.
void FillLiveGrid(LiveRowsGrid& grid, CWnd& owner, bool bGrouped)
{
    for (int i = 0; i < 3; i++)
        grid.InsertColumn(i, L"column", 80);
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 1022));
    for (int i = 0; i < 100; i++) {
        CZaraGridRow* pRow = grid.CreateRow(3);
        pRow->GetItem(0)->SetValue(COleVariant((long)(i / 10)), FALSE);
        pRow->GetItem(1)->SetValue(COleVariant((long)i), FALSE);
        grid.AddRow(pRow, FALSE);
    }
    if (bGrouped)
        grid.InsertGroupColumn(0, 0);
    grid.AdjustLayout();
}

using GridEnsureVisible = GridOwnerFixture;

// Rows added, removed or inserted since the last layout pass: the row is
// brought into view where it stands among the shown rows, without a pass
// (which would delete the group row passed in).
TEST_F(GridEnsureVisible, ARowIsBroughtIntoViewWhereItStandsBeforeTheNextPass)
{
    struct Case {
        const char* name;
        bool bGrouped;
        int nTarget;    // its place before the change
        int nExpected;  // its place after the next pass
        std::function<void(LiveRowsGrid&)> change;
    } const cases[] = {
        {"a group row, a row added to a later group", true, 77, 77,
         [](LiveRowsGrid& g) {
             CZaraGridRow* pRow = g.CreateRow(3);
             pRow->GetItem(0)->SetValue(COleVariant(9L), FALSE);
             g.AddRow(pRow, FALSE);
         }},
        {"a grouped row, a row of an earlier group removed", true, 80, 79,
         [](LiveRowsGrid& g) { ASSERT_TRUE(g.RemoveRow(g.GetRow(12), FALSE)); }},
        {"a row, a row inserted before it", false, 80, 81,
         [](LiveRowsGrid& g) { g.InsertRowBefore(5, g.CreateRow(3), FALSE); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LiveRowsGrid g;
        FillLiveGrid(g, owner, c.bGrouped);
        ASSERT_EQ(0, g.GetVertScrollPos());
        CZaraGridRow* pRow = g.GetRow(c.nTarget);
        ASSERT_NE(nullptr, pRow);
        ASSERT_EQ(c.bGrouped && c.nTarget == 77, pRow->IsAutoGroup() == TRUE);
        ASSERT_GT(pRow->GetRect().top, g.GetRowsRect().bottom);
        c.change(g);

        g.EnsureVisible(pRow, FALSE);
        ASSERT_EQ(1u, g.live->count(pRow)) << "the row passed was deleted";
        // The pass deletes a group row and makes a new one: ask before it.
        const bool bGroupRow = pRow->IsAutoGroup() != FALSE;
        g.AdjustLayout();
        CZaraGridRow* pShown = g.GetRow(c.nExpected);
        ASSERT_NE(nullptr, pShown);
        if (!bGroupRow) {
            EXPECT_EQ(pRow, pShown);
        }
        // Brought up from below: its bottom edge lines up with the rows
        // area's bottom.
        EXPECT_EQ(g.GetRowsRect().bottom, pShown->GetRect().bottom);
        g.DestroyWindow();
    }
}

// A grid that gathers the areas it was asked to paint.
class PaintGatheringGrid : public CZaraGridCtrl {
public:
    PaintGatheringGrid() { painted.CreateRectRgn(0, 0, 0, 0); }
    CRgn painted;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT) {
            CRgn waiting;
            waiting.CreateRectRgn(0, 0, 0, 0);
            if (GetUpdateRgn(&waiting) != ERROR)
                painted.CombineRgn(&painted, &waiting, RGN_OR);
        }
        return CZaraGridCtrl::WindowProc(message, wParam, lParam);
    }
};

using GridFocusPaint = GridOwnerFixtureOf<PaintGatheringGrid>;

// Losing the focus repaints the current row at once with what belongs to
// it: its sub-rows and a merged area reaching into it from another row.
TEST_F(GridFocusPaint, LosingTheFocusRepaintsTheCurrentRowWithWhatReachesIntoIt)
{
    owner.ShowWindow(SW_SHOWNOACTIVATE);
    struct Case {
        const char* name;
        std::function<CPoint()> build;  // rows and the current cell; the point to be painted
    } const cases[] = {
        {"a sub-row of the current row",
         [this] {
             AddRows(3);
             CZaraGridRow* pParent = grid.GetRow(1);
             pParent->AllowSubItems(TRUE);
             CZaraGridRow* pSub = grid.CreateRow(3);
             pParent->AddSubItem(pSub, FALSE);
             grid.AdjustLayout();
             EXPECT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 1)));
             return pSub->GetRect().CenterPoint();
         }},
        {"a merged area from the row above",
         [this] {
             AddRows(4);
             EXPECT_TRUE(grid.MergeRange(CZaraGridRange(0, 1, 0, 2)));
             EXPECT_TRUE(grid.SetCurSel(CZaraGridCellID(2, 1)));
             return CPoint(grid.GetRow(2)->GetItem(1)->GetRect().left - 10, grid.GetRow(1)->GetRect().CenterPoint().y);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.RemoveAll();
        const CPoint pt = c.build();
        ASSERT_NE(nullptr, grid.GetCurSelItem());
        grid.SendMessage(WM_SETFOCUS);
        ASSERT_TRUE(grid.IsFocused());
        grid.UpdateWindow();
        grid.painted.SetRectRgn(0, 0, 0, 0);

        grid.SendMessage(WM_KILLFOCUS);
        EXPECT_FALSE(grid.IsFocused());
        EXPECT_FALSE(::GetUpdateRect(grid.GetSafeHwnd(), nullptr, FALSE));
        EXPECT_TRUE(grid.painted.PtInRegion(grid.GetCurSelItem()->GetRect().CenterPoint()));
        EXPECT_TRUE(grid.painted.PtInRegion(pt)) << pt.x << "," << pt.y;
    }
}

}  // namespace grid_scroll_test_unit

// Rows added one by one the merge's way and scrolled in many steps: every
// reader of a row's place (its rectangle and its cells', the hit test, a
// screen reader, the in-place editor, the painting) finds it where its
// position in the shown rows puts it, far from view as well as in view.
class PlacesGrid : public CZaraGridCtrl {
public:
    using CZaraGridCtrl::GetDisplayedRowCount;
};

class GridRowPlaces : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateOwner());
        owner.ShowWindow(SW_SHOWNOACTIVATE);
        for (int i = 0; i < 3; i++)
            grid.InsertColumn(i, L"column", 80);
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 1021));
    }
    void TearDown() override
    {
        grid.DestroyWindow();
        owner.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    // Appended, laid out by the layout message and brought into view.
    CZaraGridRow* AddShown(long nKey)
    {
        CZaraGridRow* pRow = grid.CreateRow(grid.GetColumnCount());
        pRow->GetItem(0)->SetValue(COleVariant(nKey / 50), FALSE);
        pRow->GetItem(1)->SetValue(COleVariant(nKey), FALSE);
        pRow->GetItem(2)->SetValue(COleVariant(L"value"), FALSE);
        grid.AddRow(pRow, FALSE);
        grid.SendMessage(ZARA_GRID_ADJUST_LAYOUT, 0, 0);
        grid.EnsureVisible(pRow, TRUE);
        return pRow;
    }
    void AddShownRows(long nFirst, long nCount, long nStep = 1)
    {
        for (long i = 0; i < nCount; i++)
            AddShown(nFirst + i * nStep);
    }
    void Scroll(UINT nCode, int nTimes = 1)
    {
        for (int i = 0; i < nTimes; i++)
            grid.SendMessage(WM_VSCROLL, nCode);
    }
    void ScrollTo(int nPos) { grid.SetVertScrollPos(nPos); }
    // Every shown row one row height below the one before it (all rows of
    // this grid are as high), from the rows area's top less the position.
    void ExpectPlaces()
    {
        const CRect rectRows = grid.GetRowsRect();
        const int nHeight = grid.GetRowHeight();
        ASSERT_GT(nHeight, 0);
        int y = rectRows.top - grid.GetVertScrollPos();
        int nChecked = 0;
        for (int i = 0; i < grid.GetDisplayedRowCount(); i++) {
            CZaraGridRow* pRow = grid.GetRow(i);
            ASSERT_NE(nullptr, pRow) << "row " << i;
            const CRect rect = pRow->GetRect();
            if (!pRow->IsVisible()) {
                EXPECT_TRUE(rect.IsRectEmpty()) << "hidden row " << i << " at " << rect.top;
                continue;
            }
            ASSERT_EQ(y, rect.top) << "row " << i << " of " << grid.GetDisplayedRowCount();
            ASSERT_EQ(y + nHeight, rect.bottom) << "row " << i;
            for (int c = 0; c < pRow->GetItemCount() && !pRow->IsAutoGroup(); c++) {
                const CRect rectCell = pRow->GetItem(c)->GetRect();
                ASSERT_EQ(rect.top, rectCell.top) << "row " << i << " cell " << c;
                ASSERT_EQ(rect.bottom, rectCell.bottom) << "row " << i << " cell " << c;
            }
            CZaraAccessibilityData data;
            pRow->GetAccessibilityData(&grid, data);
            CRect rectScreen = rect;
            grid.ClientToScreen(rectScreen);
            ASSERT_EQ(rectScreen.top, data.m_rectLocation.top) << "row " << i;
            // In view the hit test answers the row under a point in it.
            if (rect.top >= rectRows.top && rect.bottom <= rectRows.bottom) {
                const CPoint pt(rect.left + 100, rect.CenterPoint().y);
                ASSERT_EQ(pRow, grid.HitTest(pt)) << "row " << i << " at " << pt.y;
                nChecked++;
            }
            y += nHeight;
        }
        EXPECT_GT(nChecked, 5);
    }

    RecordingOwner owner;
    PlacesGrid grid;
};

TEST_F(GridRowPlaces, RowsStandWhereTheirPositionsPutThemAfterAddsAndScrolls)
{
    struct Case {
        const char* name;
        std::function<void(GridRowPlaces&)> steps;
    } const cases[] = {
        {"added one by one", [](GridRowPlaces& t) { t.AddShownRows(0, 200); }},
        {"scrolled to the top, paged and lined down, moved by the thumb",
         [](GridRowPlaces& t) {
             t.AddShownRows(0, 200);
             t.Scroll(SB_TOP);
             t.Scroll(SB_PAGEDOWN, 3);
             t.Scroll(SB_LINEUP, 2);
             t.ScrollTo(1500);
             t.Scroll(SB_LINEDOWN, 5);
         }},
        {"added after scrolls away from the end",
         [](GridRowPlaces& t) {
             t.AddShownRows(0, 150);
             t.Scroll(SB_TOP);
             t.Scroll(SB_PAGEDOWN);
             t.AddShownRows(150, 50);
             t.Scroll(SB_PAGEUP, 4);
         }},
        {"sorted rows put in between after scrolls",
         [](GridRowPlaces& t) {
             t.grid.SetSortColumn(1);
             t.AddShownRows(0, 120, 2);
             t.Scroll(SB_TOP);
             t.Scroll(SB_PAGEDOWN, 2);
             t.AddShownRows(101, 40, 2);
             t.Scroll(SB_LINEUP, 3);
         }},
        {"sorted the other way after scrolls",
         [](GridRowPlaces& t) {
             t.grid.SetSortColumn(1);
             t.AddShownRows(0, 160);
             t.Scroll(SB_TOP);
             t.Scroll(SB_PAGEDOWN, 2);
             t.grid.SetSortColumn(1, FALSE);
             t.Scroll(SB_LINEDOWN, 3);
         }},
        {"grouped, a group closed after scrolls",
         [](GridRowPlaces& t) {
             t.grid.InsertGroupColumn(0, 0);
             t.AddShownRows(0, 180);
             t.Scroll(SB_TOP);
             t.Scroll(SB_PAGEDOWN);
             CZaraGridRow* pGroup = t.grid.GetRow(0);
             ASSERT_TRUE(pGroup != nullptr && pGroup->IsGroup());
             pGroup->Expand(FALSE);
             t.Scroll(SB_LINEDOWN, 2);
         }},
        {"the rows area lowered by the group-by box after scrolls",
         [](GridRowPlaces& t) {
             t.AddShownRows(0, 200);
             t.Scroll(SB_PAGEUP, 3);
             t.grid.ShowGroupByBox(TRUE);
             t.Scroll(SB_LINEUP);
         }},
        {"the position pulled back by removed rows",
         [](GridRowPlaces& t) {
             t.AddShownRows(0, 200);
             for (int i = 0; i < 30; i++)
                 t.grid.RemoveRow(t.grid.GetRow(t.grid.GetDisplayedRowCount() - 1), FALSE);
             t.grid.SendMessage(ZARA_GRID_ADJUST_LAYOUT, 0, 0);
         }},
        {"printed after scrolls, then laid out and scrolled again",
         [](GridRowPlaces& t) {
             t.AddShownRows(0, 200);
             t.Scroll(SB_PAGEUP, 3);
             DibCanvas page(600, 800);
             ASSERT_TRUE(page.IsValid());
             CPrintInfo info;
             info.m_rectDraw.SetRect(0, 0, 600, 800);
             t.grid.InitPrintRange(&info, 0, t.grid.GetRowCount(TRUE) - 1);
             t.grid.SetPrinting(TRUE, &page.DC());
             ASSERT_EQ(1, t.grid.CreatePrintFonts(&page.DC(), &info));
             ASSERT_GT(t.grid.PreparePrintLayout(&page.DC(), &info), 0);
             info.m_nCurPage = 1;
             t.grid.PrintPage(&page.DC(), &info);
             t.grid.DeletePrintFonts();
             t.grid.SetPrinting(FALSE, nullptr);
             t.grid.AdjustLayout();
             t.Scroll(SB_LINEDOWN, 2);
         }},
        {"the window made lower and higher after scrolls",
         [](GridRowPlaces& t) {
             t.AddShownRows(0, 200);
             t.Scroll(SB_PAGEUP, 2);
             t.grid.SetWindowPos(nullptr, 0, 0, 400, 150, SWP_NOZORDER | SWP_NOMOVE);
             t.Scroll(SB_LINEUP, 3);
             t.grid.SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOMOVE);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.RemoveAll();
        grid.SetSortColumn(-1);
        while (grid.GetColumnsInfo().GetGroupColumnCount() > 0)
            grid.RemoveGroupColumn(grid.GetColumnsInfo().GetGroupColumn(0));
        grid.ShowGroupByBox(FALSE);
        grid.AdjustLayout();
        c.steps(*this);
        ExpectPlaces();
    }
}

// A row far below the view through many scrolls and adds: brought back by
// the thumb it paints where it stands, and its editor opens over its cell.
TEST_F(GridRowPlaces, ARowFarFromViewPaintsAndEditsWhereItStandsOnceScrolledBack)
{
    AddShownRows(0, 300);
    CZaraGridRow* pMarked = grid.GetRow(40);
    ASSERT_NE(nullptr, pMarked);
    for (int c = 0; c < pMarked->GetItemCount(); c++)
        pMarked->GetItem(c)->SetBackgroundColor(RGB(255, 0, 0), FALSE);
    Scroll(SB_PAGEUP, 2);
    AddShownRows(300, 20);
    Scroll(SB_LINEUP, 3);
    const int nHeight = grid.GetRowHeight();
    const CRect rectRows = grid.GetRowsRect();
    // The marked row four rows below the rows area's top.
    ScrollTo(36 * nHeight);
    ASSERT_EQ(36 * nHeight, grid.GetVertScrollPos());
    const int yTop = rectRows.top + 4 * nHeight;
    EXPECT_EQ(yTop, pMarked->GetRect().top);

    CRect rectClient;
    grid.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height());
    ASSERT_TRUE(canvas.IsValid());
    grid.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
    const int x = pMarked->GetItem(2)->GetRect().CenterPoint().x;
    EXPECT_EQ(RGB(255, 0, 0), canvas.DC().GetPixel(x, yTop + nHeight / 2));
    EXPECT_NE(RGB(255, 0, 0), canvas.DC().GetPixel(x, yTop - nHeight / 2));
    EXPECT_NE(RGB(255, 0, 0), canvas.DC().GetPixel(x, yTop + nHeight + nHeight / 2));

    grid.SetCurSel(CZaraGridCellID(40, 2));
    ASSERT_TRUE(grid.EditItem(pMarked));
    CWnd* pEdit = pMarked->GetInplaceEditWnd();
    ASSERT_TRUE(pEdit != nullptr && pEdit->GetSafeHwnd() != nullptr);
    CRect rectEdit;
    pEdit->GetWindowRect(rectEdit);
    grid.ScreenToClient(rectEdit);
    const CRect rectCell = pMarked->GetItem(2)->GetRect();
    EXPECT_GE(rectEdit.top, rectCell.top);
    EXPECT_LE(rectEdit.bottom, rectCell.bottom);
    EXPECT_GE(rectEdit.top, yTop);
    EXPECT_LE(rectEdit.bottom, yTop + nHeight);
    grid.EndEditItem(FALSE);
}

namespace grid_far_rows_test_unit {

// A rows area of a few rows over an area of the grid's own below it: rows
// more than a page below the rows area still stand in the client, where
// what is painted for them shows. Scrolls may leave an open edit open, as
// a grid that refuses to end it does.
class FarRowsGrid : public grid_scroll_test_unit::PaintGatheringGrid {
public:
    FarRowsGrid() { m_nBottomAreaHeight = 230; }
    BOOL EndEditItem(BOOL bUpdateData) override
    {
        return bKeepEdit ? TRUE : CZaraGridCtrl::EndEditItem(bUpdateData);
    }
    BOOL bKeepEdit = FALSE;
};

using GridFarRows = GridOwnerFixtureOf<FarRowsGrid>;

// A row scrolled from far below the view to farther below leaves its cells
// where they stood until one of them is asked: the cell itself asked for
// its hit test, its repaint, its screen reader's place, its tip or its
// editor answers where the row stands, not where the cell stood.
TEST_F(GridFarRows, ACellOfARowFarFromViewAnswersWhereTheRowStands)
{
    owner.ShowWindow(SW_SHOWNOACTIVATE);
    AddRows(60);
    const int h = grid.GetRowHeight();
    ASSERT_GT(h, 3);
    const CRect rectRows = grid.GetRowsRect();
    const int yFar = rectRows.bottom + rectRows.Height();  // a page below the rows area
    CRect rectClient;
    grid.GetClientRect(rectClient);
    const int nRow = 20;
    CZaraGridRow* pRow = grid.GetRow(nRow);
    ASSERT_NE(nullptr, pRow);
    CZaraGridItem* pCell = pRow->GetItem(1);
    ASSERT_NE(nullptr, pCell);

    // The row at the rows area's top, its cell in edit from a click on it.
    grid.SetVertScrollPos(nRow * h);
    ASSERT_EQ(nRow * h, grid.GetVertScrollPos());
    ASSERT_EQ(rectRows.top, pRow->GetRect().top);
    CPoint ptClick = pCell->GetRect().CenterPoint();
    ASSERT_TRUE(grid.EditItem(pRow, &ptClick));
    ASSERT_TRUE(pCell->IsInPlaceEditing());
    grid.bKeepEdit = TRUE;
    // Lined up until the row is far below.
    for (int i = 0; i < nRow && pRow->GetRect().top <= yFar; i++)
        grid.SendMessage(WM_VSCROLL, SB_LINEUP);
    ASSERT_GT(pRow->GetRect().top, yFar);
    const int x = ptClick.x;

    struct Case {
        const char* name;
        std::function<void(const CRect& rectRow)> check;
    } const cases[] = {
        {"the cell's hit test",
         [&](const CRect& rectRow) {
             EXPECT_EQ(pCell, pCell->HitTest(CPoint(x, rectRow.CenterPoint().y)));
             EXPECT_EQ(nullptr, pCell->HitTest(CPoint(x, rectRow.top - h / 2)));
         }},
        {"the row's hit test, cell and all",
         [&](const CRect& rectRow) {
             int nColumn = -1;
             CZaraGridItem* pHit = nullptr;
             EXPECT_EQ(pRow, pRow->HitTest(CPoint(x, rectRow.CenterPoint().y), &nColumn, &pHit));
             EXPECT_EQ(pCell, pHit);
             EXPECT_EQ(1, nColumn);
         }},
        {"the cell's repaint",
         [&](const CRect& rectRow) {
             grid.UpdateWindow();
             grid.painted.SetRectRgn(0, 0, 0, 0);
             pCell->Redraw();
             EXPECT_TRUE(grid.painted.PtInRegion(CPoint(x, rectRow.CenterPoint().y)));
             EXPECT_FALSE(grid.painted.PtInRegion(CPoint(x, rectRow.top - h / 2)));
         }},
        {"the screen reader's place",
         [&](const CRect& rectRow) {
             CZaraAccessibilityData data;
             ASSERT_TRUE(pCell->GetAccessibilityData(&grid, data));
             CRect rectScreen = rectRow;
             grid.ClientToScreen(rectScreen);
             EXPECT_EQ(rectScreen.top, data.m_rectLocation.top);
             EXPECT_EQ(rectScreen.bottom, data.m_rectLocation.bottom);
         }},
        {"the tip's place",
         [&](const CRect& rectRow) {
             const CRect rectTip = pCell->GetTooltipRect();
             EXPECT_EQ(rectRow.top, rectTip.top);
             EXPECT_EQ(rectRow.bottom, rectTip.bottom);
         }},
        {"the editor opened again on a new value",
         [&](const CRect& rectRow) {
             ASSERT_TRUE(pCell->IsInPlaceEditing());
             ASSERT_TRUE(pCell->SetValue(COleVariant(12345L), FALSE));
             EXPECT_TRUE(pCell->IsInPlaceEditing());
             CWnd* pEdit = pCell->GetInPlaceWnd();
             ASSERT_TRUE(pEdit != nullptr && pEdit->GetSafeHwnd() != nullptr);
             CRect rectEdit;
             pEdit->GetWindowRect(rectEdit);
             grid.ScreenToClient(rectEdit);
             EXPECT_GE(rectEdit.top, rectRow.top);
             EXPECT_LE(rectEdit.bottom, rectRow.bottom);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One line farther: the row's move is taken, the cells' waits.
        grid.SendMessage(WM_VSCROLL, SB_LINEUP);
        ASSERT_TRUE(pCell->IsInPlaceEditing());
        const CRect rectRow = pRow->GetRect();
        ASSERT_GT(rectRow.top, yFar);
        ASSERT_LT(rectRow.bottom, rectClient.bottom);
        c.check(rectRow);
    }
    grid.bKeepEdit = FALSE;
    grid.EndEditItem(FALSE);
}

}  // namespace grid_far_rows_test_unit
