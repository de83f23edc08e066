// Rows and their factories: cells, lines, hierarchy, check boxes and the
// class records that let rows and cells be made by name.
#include "GridTestOwner.h"

#include "../core/DibCanvas.h"

#include "CZaraGridCheckItem.h"
#include "CZaraGridColorItem.h"
#include "CZaraReportCtrl.h"
#include "GridTestInput.h"
#include "ScopedRestore.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// A row that notes where it stood each time it was placed or moved.
class PlaceNotingRow : public CZaraGridRow {
public:
    void OnPosSizeChanged(CRect rectOld) override { before.push_back(rectOld); }
    std::vector<CRect> before;
};

class PlaceNotingGrid : public CZaraGridCtrl {
public:
    CZaraGridRow* CreateEmptyRow() override { return new PlaceNotingRow; }
};

using GridRowPlacing = GridOwnerFixtureOf<PlaceNotingGrid>;

TEST_F(GridRowPlacing, ARowIsToldWhereItStoodAfterEveryPlacingAndMove)
{
    AddRows(40);
    auto* pRow = static_cast<PlaceNotingRow*>(grid.GetRow(5));
    const CRect rectPlaced = pRow->GetRect();
    ASSERT_FALSE(rectPlaced.IsRectEmpty());
    ASSERT_FALSE(pRow->before.empty());
    EXPECT_TRUE(pRow->before.front().IsRectEmpty());  // first placed from nowhere
    pRow->before.clear();
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    ASSERT_FALSE(pRow->before.empty());
    EXPECT_EQ(rectPlaced, pRow->before.back());
    EXPECT_NE(rectPlaced, pRow->GetRect());
    // Moved in place, as a scroll moves the rows on screen.
    pRow->before.clear();
    const CRect rectScrolled = pRow->GetRect();
    grid.RepositionRows(0, 3);
    ASSERT_FALSE(pRow->before.empty());
    EXPECT_EQ(rectScrolled, pRow->before.back());
    EXPECT_EQ(rectScrolled.top + 3, pRow->GetRect().top);
}

TEST(GridFactories, RowsGetOneCellPerColumnAndMultiLineRowsCountTheirLines)
{
    CZaraGridCtrl grid;
    for (int i = 0; i < 3; i++)
        grid.InsertColumn(i, L"c", 60);
    CZaraGridRow* pEmpty = grid.CreateRow(0);
    EXPECT_EQ(&grid, pEmpty->GetOwnerList());
    EXPECT_EQ(0, pEmpty->GetItemCount());
    delete pEmpty;

    const int lines[][2] = {{0, 1}, {1, 1}, {3, 3}};
    for (const auto& l : lines) {
        CZaraGridRow* pRow = grid.CreateMultiLineRow(l[0]);
        EXPECT_EQ(l[1], pRow->GetLinesNumber()) << l[0];
        EXPECT_EQ(l[1] - 1, grid.GetExtraLines()) << l[0];
        ASSERT_EQ(3, pRow->GetItemCount());
        for (int c = 0; c < 3; c++)
            EXPECT_EQ(c, pRow->GetItem(c)->GetColumnId());
        const DWORD dwMulti = CZaraGridItem::FlagMultiLine | CZaraGridItem::FlagWordWrap | CZaraGridItem::FlagTop;
        EXPECT_EQ(l[1] > 1 ? dwMulti : (DWORD)CZaraGridItem::FlagVCenter, pRow->GetItem(0)->GetFlags()) << l[0];
        delete pRow;
        EXPECT_EQ(0, grid.GetExtraLines()) << l[0];
    }

    CZaraReportCtrl report;
    report.InsertColumn(0, L"c", 60);
    CZaraGridRow* pReportRow = report.CreateMultiLineRow(3);
    EXPECT_EQ(1, pReportRow->GetLinesNumber());
    EXPECT_EQ(0, report.GetExtraLines());
    delete pReportRow;
}

TEST(GridFactories, ACaptionRowIsAGroupWithOneDisabledTextCell)
{
    CZaraGridCtrl grid;
    CZaraGridRow* pRow = grid.CreateCaptionRow(L"Folder A");
    EXPECT_TRUE(pRow->IsGroup());
    ASSERT_EQ(1, pRow->GetItemCount());
    const CZaraGridItem* pItem = pRow->GetItem(0);
    EXPECT_EQ(VT_BSTR, pItem->GetValue().vt);
    EXPECT_EQ(0, wcscmp(L"Folder A", pItem->GetValue().bstrVal));
    EXPECT_FALSE(pItem->IsEnabled());
    EXPECT_EQ(nullptr, pRow->GetOwnerList());  // bound by whoever adds it
    delete pRow;
    CZaraGridRow* pTagged = grid.CreateEmptyRow();
    EXPECT_EQ(0, pTagged->GetItemCount());
    delete pTagged;
}

TEST(GridFactories, RowsAndCellsAreMadeByName)
{
    for (const char* name : {"CZaraGridRow", "CZaraGridItem"}) {
        CRuntimeClass* pClass = CRuntimeClass::FromName(name);
        ASSERT_NE(nullptr, pClass) << name;
        EXPECT_EQ((UINT)(VERSIONABLE_SCHEMA | 1), pClass->m_wSchema) << name;
        CObject* pObject = pClass->CreateObject();
        ASSERT_NE(nullptr, pObject) << name;
        EXPECT_TRUE(pObject->IsKindOf(pClass));
        delete pObject;
    }
    CZaraGridRow* pRow = (CZaraGridRow*)CRuntimeClass::CreateObject("CZaraGridRow");
    EXPECT_FALSE(pRow->IsGroup());
    EXPECT_EQ(nullptr, pRow->GetOwnerList());
    delete pRow;
}

using GridRows = GridOwnerFixture;

TEST(GridFactories, CellsComeOfTheirColumnsClassThenOfTheDefaultClass)
{
    CZaraGridCtrl grid;
    for (int i = 0; i < 3; i++)
        grid.InsertColumn(i, L"c", 60);
    EXPECT_TRUE(grid.SetColumnItemClass(1, RUNTIME_CLASS(CZaraGridCheckItem)));
    // Neither a class of something else nor one that cannot be made.
    EXPECT_FALSE(grid.SetColumnItemClass(2, RUNTIME_CLASS(CZaraGridRow)));
    EXPECT_FALSE(grid.SetDefaultItemClass(RUNTIME_CLASS(CObject)));
    EXPECT_EQ(nullptr, grid.GetColumnItemClass(2));

    const auto kinds = [&grid] {
        std::vector<CRuntimeClass*> classes;
        CZaraGridRow* pRow = grid.CreateRow(3);
        for (int c = 0; c < pRow->GetItemCount(); c++) {
            classes.push_back(pRow->GetItem(c)->GetRuntimeClass());
            EXPECT_EQ(c, pRow->GetItem(c)->GetColumnId());
        }
        delete pRow;
        return classes;
    };
    EXPECT_EQ((std::vector<CRuntimeClass*>{RUNTIME_CLASS(CZaraGridItem), RUNTIME_CLASS(CZaraGridCheckItem),
                                           RUNTIME_CLASS(CZaraGridItem)}),
              kinds());
    EXPECT_TRUE(grid.SetDefaultItemClass(RUNTIME_CLASS(CZaraGridColorItem)));
    EXPECT_EQ((std::vector<CRuntimeClass*>{RUNTIME_CLASS(CZaraGridColorItem), RUNTIME_CLASS(CZaraGridCheckItem),
                                           RUNTIME_CLASS(CZaraGridColorItem)}),
              kinds());
    EXPECT_TRUE(grid.SetColumnItemClass(1, nullptr));
    EXPECT_TRUE(grid.SetDefaultItemClass(nullptr));
    EXPECT_EQ((std::vector<CRuntimeClass*>(3, RUNTIME_CLASS(CZaraGridItem))), kinds());
}

// A row that keeps its cells 2 pixels off every side and remembers where
// its own rectangle was asked for.
class InsetRow : public CZaraGridRow {
public:
    void AdjustRowRect(CRect& rect) override { rectAsked = rect; }
    BOOL AdjustItemRect(CRect& rect, CZaraGridItem*) override
    {
        rect.DeflateRect(2, 2);
        return TRUE;
    }
    CRect rectAsked;
};

// A cell that records the right clicks it is given.
class RightClickItem : public CZaraGridItem {
public:
    void OnRClickValue(CPoint point, BOOL bNotLast) override { clicks.push_back({point, bNotLast}); }
    std::vector<std::pair<CPoint, BOOL>> clicks;
};

TEST_F(GridRows, ThePlacingHooksShapeTheRowAndItsCells)
{
    AddRows(1);
    auto* pRow = new InsetRow;
    grid.InitRowItems(pRow, 3);
    grid.AddRow(pRow, FALSE);
    grid.AdjustLayout();
    const CRect rectPlain = grid.GetRow(0)->GetItem(1)->GetRect();
    const CRect rectInset = pRow->GetItem(1)->GetRect();
    EXPECT_EQ(pRow->GetRect(), pRow->rectAsked);
    EXPECT_EQ(rectPlain.left + 2, rectInset.left);
    EXPECT_EQ(rectPlain.right - 2, rectInset.right);
    EXPECT_EQ(rectPlain.Height() - 4, rectInset.Height());
}

TEST_F(GridRows, ARightClickReachesTheCellUnderItOnceItIsCurrent)
{
    AddRows(2);
    auto* pItem = new RightClickItem;
    grid.GetRow(1)->ReplaceItem(1, pItem, FALSE, TRUE);
    grid.AdjustLayout();
    const CPoint pt = pItem->GetRect().CenterPoint();
    grid.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
    grid.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    ASSERT_EQ(1u, pItem->clicks.size());
    EXPECT_EQ(pt, pItem->clicks[0].first);
    EXPECT_TRUE(pItem->clicks[0].second);  // it was not the last cell selected
    grid.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
    grid.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    ASSERT_EQ(2u, pItem->clicks.size());
    EXPECT_FALSE(pItem->clicks[1].second);
    // A click beside the cell reaches it not.
    const CPoint ptOther = grid.GetRow(0)->GetItem(2)->GetRect().CenterPoint();
    grid.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(ptOther.x, ptOther.y));
    EXPECT_EQ(2u, pItem->clicks.size());
}

TEST_F(GridRows, SubRowsFollowTheirParentInTheList)
{
    AddRows(3);
    CZaraGridRow* pGroup = grid.CreateCaptionRow(L"group");
    grid.InsertRowAfter(0, pGroup, FALSE);
    CZaraGridRow* pFirst = grid.CreateRow(3);
    CZaraGridRow* pSecond = grid.CreateRow(3);
    CZaraGridRow* pHead = grid.CreateRow(3);
    ASSERT_TRUE(pGroup->AddSubItem(pFirst, FALSE));
    grid.AdjustLayout();
    ASSERT_TRUE(pGroup->AddSubItem(pSecond, FALSE));
    grid.AdjustLayout();
    ASSERT_TRUE(pGroup->InsertSubItem(pHead, nullptr, FALSE, TRUE));
    grid.AdjustLayout();
    // Row 0, the group, its sub-rows head first, then the old rows 1 and 2.
    EXPECT_EQ(pGroup, grid.GetRow(1));
    EXPECT_EQ(pHead, grid.GetRow(2));
    EXPECT_EQ(pFirst, grid.GetRow(3));
    EXPECT_EQ(pSecond, grid.GetRow(4));
    EXPECT_EQ(7, grid.GetRowCount());
    EXPECT_EQ(pHead, pGroup->GetSubItem(0));
    EXPECT_EQ(1, pSecond->GetHierarchyLevel());
    EXPECT_TRUE(pGroup->IsSubItem(pSecond));
    EXPECT_EQ(pFirst, pGroup->FindSubItemById(3));
    EXPECT_TRUE(pGroup->HasExpandButton());

    pGroup->Expand(FALSE);
    EXPECT_FALSE(pGroup->IsExpanded());
    EXPECT_FALSE(pFirst->IsVisible());
    pGroup->Expand(TRUE);
    EXPECT_TRUE(pFirst->IsVisible());

    // A plain row takes no sub-rows; a group without sub-rows stays as it is.
    CZaraGridRow* pPlain = grid.GetRow(0);
    CZaraGridRow* pLoose = grid.CreateRow(3);
    EXPECT_FALSE(pPlain->AddSubItem(pLoose, FALSE));
    EXPECT_EQ(nullptr, pLoose->GetParent());
    EXPECT_EQ(7, grid.GetRowCount());
    delete pLoose;
    CZaraGridRow* pEmptyGroup = grid.CreateCaptionRow(L"empty");
    grid.AddRow(pEmptyGroup, FALSE);
    pEmptyGroup->Expand(FALSE);
    EXPECT_TRUE(pEmptyGroup->IsExpanded());
}

TEST_F(GridRows, RemovingAParentKeepsItsSubRows)
{
    AddRows(1);
    CZaraGridRow* pGroup = grid.CreateCaptionRow(L"group");
    grid.AddRow(pGroup, FALSE);
    CZaraGridRow* pSub = grid.CreateRow(3);
    pGroup->AddSubItem(pSub, FALSE);
    grid.AdjustLayout();
    ASSERT_TRUE(grid.RemoveRow(pGroup));
    grid.AdjustLayout();
    EXPECT_EQ(2, grid.GetRowCount());
    EXPECT_EQ(pSub, grid.GetRow(1));
    EXPECT_EQ(nullptr, pSub->GetParent());
}

TEST_F(GridRows, ChecksStickOnlyWhileTheGridShowsCheckBoxes)
{
    AddRows(1);
    CZaraGridRow* pRow = grid.GetRow(0);
    EXPECT_FALSE(pRow->SetCheck(1));
    pRow->ToggleCheck();
    EXPECT_EQ(0, pRow->GetCheck());
    grid.EnableCheckBoxes(TRUE);
    EXPECT_TRUE(grid.GetColumnsInfo().IsHeaderCheckBox());
    EXPECT_TRUE(pRow->SetCheck(1));
    pRow->ToggleCheck();
    EXPECT_EQ(0, pRow->GetCheck());
    grid.EnableCheckBoxes(FALSE);
    EXPECT_FALSE(grid.GetColumnsInfo().IsHeaderCheckBox());
}

TEST_F(GridRows, VisitingReachesEveryRow)
{
    AddRows(4);
    EXPECT_EQ(4, grid.VisitAllItems());
    EXPECT_EQ(L"0, 1, 2", std::wstring(grid.GetRow(0)->GetRowText().GetString()));
    CZaraGridRow* pCaption = grid.CreateCaptionRow(L"x");
    EXPECT_EQ(L"Group", std::wstring(pCaption->GetName().GetString()));
    delete pCaption;
}

}  // namespace

namespace {

TEST_F(GridRows, AReplacedCellTakesTheOldOnesPlace)
{
    AddRows(2);
    CZaraGridRow* pRow = grid.GetRow(1);
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 1)));
    const CRect rectOld = pRow->GetItem(1)->GetRect();
    CZaraGridItem* pNew = new CZaraGridItem(COleVariant(L"new"));
    EXPECT_TRUE(pRow->CanReplaceItem(1, pNew));
    ASSERT_TRUE(pRow->ReplaceItem(1, pNew));
    EXPECT_EQ(pNew, pRow->GetItem(1));
    EXPECT_EQ(1, pNew->GetColumnId());
    EXPECT_EQ(pRow, pNew->GetParentRow());
    EXPECT_EQ(rectOld, pNew->GetRect());
    EXPECT_EQ(pNew, grid.GetCurSelItem());  // the current cell follows

    CZaraGridItem other;
    EXPECT_FALSE(pRow->ReplaceItem(3, &other));
    pNew->SetReadOnly(TRUE);
    EXPECT_FALSE(pRow->CanReplaceItem(1, &other));
}

// A cell added to a row that the grid placed already gets its place at the
// next pass, as the cells of the rows around it do: it is drawn and hit.
TEST_F(GridRows, ACellAddedToAPlacedRowIsPlacedByTheNextPass)
{
    for (int i = 0; i < 4; i++)
        grid.AddRow(grid.CreateRow(i == 1 ? 2 : 3), FALSE);
    grid.AdjustLayout();
    CZaraGridRow* pRow = grid.GetRow(1);
    ASSERT_EQ(2, pRow->GetItemCount());
    ASSERT_FALSE(pRow->GetRect().IsRectEmpty());

    CZaraGridItem* pNew = new CZaraGridItem(COleVariant(L"new"));
    pRow->AddItem(pNew);
    grid.AdjustLayout();
    const CRect rectAbove = grid.GetRow(0)->GetItem(2)->GetRect();
    const CRect rectFirst = pRow->GetItem(0)->GetRect();
    const CRect rectNew = pNew->GetRect();
    ASSERT_FALSE(rectNew.IsRectEmpty());
    EXPECT_EQ(CRect(rectAbove.left, rectFirst.top, rectAbove.right, rectFirst.bottom), rectNew);
    CZaraGridCellID id;
    CZaraGridItem* pHit = nullptr;
    EXPECT_EQ(pRow, grid.HitTest(rectNew.CenterPoint(), &id, &pHit));
    EXPECT_EQ(pNew, pHit);
    EXPECT_EQ(CZaraGridCellID(1, 2), id);
}

TEST_F(GridRows, SiblingsShareTheirParent)
{
    CZaraGridRow* pGroup = grid.CreateCaptionRow(L"group");
    grid.AddRow(pGroup, FALSE);
    CZaraGridRow* pFirst = grid.CreateRow(3);
    CZaraGridRow* pSecond = grid.CreateRow(3);
    pGroup->AddSubItem(pFirst, FALSE);
    grid.AdjustLayout();
    pGroup->AddSubItem(pSecond, FALSE);
    grid.AddRow(grid.CreateRow(3), FALSE);
    grid.AdjustLayout();
    EXPECT_TRUE(pFirst->HasNextSibling());
    EXPECT_FALSE(pSecond->HasNextSibling());  // the next row is top-level
    EXPECT_TRUE(pGroup->HasNextSibling());    // both top-level
}

TEST_F(GridRows, AColumnButtonClickIsToldWithTheColumn)
{
    grid.OnColumnButtonClick(2);
    const auto told = owner.Of(ZARA_GRID_COLUMN_BTN_CLICK);
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(1021u, told[0].wParam);
    EXPECT_EQ(2, told[0].lParam);
}

// A row drawn again takes its sub-rows along; while a mouse selection
// runs the grid paints once it is done, not for each row.
TEST_F(GridRows, ARedrawnRowTakesItsSubRowsAndWaitsForAMouseSelection)
{
    grid_test_input::ScopedInput input;
    owner.ShowWindow(SW_SHOW);
    AddRows(1);
    CZaraGridRow* pParent = grid.CreateRow(3);
    pParent->AllowSubItems(TRUE);
    grid.AddRow(pParent, FALSE);
    CZaraGridRow* pSub = grid.CreateRow(3);
    pParent->AddSubItem(pSub, FALSE);
    grid.AddRow(grid.CreateRow(3), FALSE);
    grid.AdjustLayout();
    ASSERT_FALSE(pSub->GetRect().IsRectEmpty());
    grid.UpdateWindow();
    grid_test_input::held.insert(VK_LBUTTON);
    ASSERT_TRUE(grid.BeginMouseSelection());
    pParent->Redraw();
    CRgn rgn;
    rgn.CreateRectRgn(0, 0, 0, 0);
    grid.GetUpdateRgn(&rgn);
    EXPECT_TRUE(rgn.PtInRegion(pParent->GetRect().CenterPoint()));
    EXPECT_TRUE(rgn.PtInRegion(pSub->GetRect().CenterPoint()));
    EXPECT_FALSE(rgn.PtInRegion(grid.GetRow(0)->GetRect().CenterPoint()));
    grid.EndMouseSelection();
    grid_test_input::held.clear();
}

}  // namespace

namespace grid_rows_test_unit {

// A cell that notes its own end.
class EndNotingItem : public CZaraGridItem {
public:
    explicit EndNotingItem(bool* pEnded) : CZaraGridItem(COleVariant(L"kept")), m_pEnded(pEnded) {}
    ~EndNotingItem() override { *m_pEnded = true; }

private:
    bool* m_pEnded;
};

// Putting a cell in the place it already holds keeps it where it is.
TEST(GridRowCells, ReplacingACellByItselfKeepsIt)
{
    bool bEnded = false;
    auto* pRow = new CZaraGridRow(0);
    pRow->AddItem(new CZaraGridItem);
    auto* pCell = new EndNotingItem(&bEnded);
    pRow->AddItem(pCell);
    EXPECT_TRUE(pRow->ReplaceItem(1, pCell, FALSE, FALSE));
    EXPECT_FALSE(bEnded);
    if (bEnded)
        return;  // the row holds a freed cell: it cannot be deleted
    EXPECT_EQ(pCell, pRow->GetItem(1));
    EXPECT_EQ(pRow, pCell->GetParentRow());
    EXPECT_EQ(1, pCell->GetColumnId());
    EXPECT_EQ(L"kept", std::wstring(pCell->GetDisplayText().GetString()));
    delete pRow;
    EXPECT_TRUE(bEnded);  // the row's end is the cell's
}

// A group row that notes the cursor shown as it expands or collapses.
class CursorNotingRow : public CZaraGridRow {
public:
    CursorNotingRow() : CZaraGridRow(CString(L"group")) {}
    void OnExpand(BOOL) override { cursors.push_back(::GetCursor()); }
    std::vector<HCURSOR> cursors;
};

// Without a grid the wait cursor shows; with one its option decides,
// whether the grid has a window or not.
TEST(GridRowExpand, TheWaitCursorShowsWithoutAGridOrWhenTheGridsOptionIsOn)
{
    const HCURSOR hWait = ::LoadCursorW(nullptr, IDC_WAIT);
    const HCURSOR hArrow = ::LoadCursorW(nullptr, IDC_ARROW);
    ScopedRestore restoreCursor([hArrow] { ::SetCursor(hArrow); });
    struct Case {
        const char* name;
        bool bGrid;
        BOOL bOption;
        HCURSOR hExpected;
    } const cases[] = {
        {"no grid", false, TRUE, hWait},
        {"a grid without a window, option on", true, TRUE, hWait},
        {"a grid without a window, option off", true, FALSE, hArrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraGridCtrl grid;
        grid.SetWaitCursor(c.bOption);
        CursorNotingRow row;
        CZaraGridRow sub;
        // Bound after the sub-row came: the grid does not take either in.
        ASSERT_TRUE(row.AddSubItem(&sub, FALSE));
        if (c.bGrid)
            row.SetOwnerList(&grid);
        ::SetCursor(hArrow);
        row.Expand(FALSE);
        ASSERT_EQ(1u, row.cursors.size());
        EXPECT_EQ(c.hExpected, row.cursors[0]);
        EXPECT_FALSE(row.IsExpanded());
        EXPECT_EQ(hArrow, ::GetCursor());  // given back afterwards
    }
}

// A grid that notes what each paint was asked to paint.
class UpdateNotingGrid : public CZaraGridCtrl {
public:
    CRect rectPainted;  // the union of the areas painted since cleared
protected:
    void OnPaint() override
    {
        CRect rect;
        if (::GetUpdateRect(GetSafeHwnd(), rect, FALSE))
            rectPainted.UnionRect(rectPainted, rect);
        CZaraGridCtrl::OnPaint();
    }
};

class GridRowsGone : public GridOwnerFixtureOf<UpdateNotingGrid> {
protected:
    // The lowest band a row stands in.
    CRect LowestBand()
    {
        CRect rectLowest;
        for (int i = 0; i < grid.GetRowCount(); i++)
            if (grid.GetRow(i)->GetRect().bottom > rectLowest.bottom)
                rectLowest = grid.GetRow(i)->GetRect();
        return rectLowest;
    }
    // Whether the paints since rectPainted was cleared covered the band.
    ::testing::AssertionResult PaintedWhole(const CRect& rectBand)
    {
        CRect rectBoth;
        if (rectBoth.IntersectRect(grid.rectPainted, rectBand) && rectBoth == rectBand)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << grid.rectPainted.top << ".." << grid.rectPainted.bottom << " of "
                                             << rectBand.top << ".." << rectBand.bottom;
    }
};

// The band a removed row left is painted again by the layout message's pass,
// in a plain list and in a sorted one.
TEST_F(GridRowsGone, TheBandOfARemovedRowIsPaintedAgain)
{
    owner.ShowWindow(SW_SHOW);
    const struct {
        const char* name;
        bool bSorted;
        int nRemoved;
    } cases[] = {
        {"the last row", false, 3},
        {"a row of a sorted list", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid.RemoveAll();
        AddRows(4);
        if (c.bSorted) {
            grid.SetSortColumn(0, FALSE);
            grid.SendMessage(ZARA_GRID_ADJUST_LAYOUT, 0, 0);
        }
        grid.UpdateWindow();
        // The lowest band shown, which nothing stands in once a row is gone.
        const CRect rectLowest = LowestBand();
        ASSERT_FALSE(rectLowest.IsRectEmpty());
        grid.rectPainted.SetRectEmpty();
        ASSERT_TRUE(grid.RemoveRow(grid.GetRow(c.nRemoved), FALSE));
        grid.SendMessage(ZARA_GRID_ADJUST_LAYOUT, 0, 0);
        grid.UpdateWindow();
        EXPECT_TRUE(PaintedWhole(rectLowest));
    }
    owner.ShowWindow(SW_HIDE);
}

// A key handled between an added row and the layout message places the
// rows itself; the pass that follows still paints the bands they moved to.
TEST_F(GridRowsGone, RowsAKeyPlacedBeforeTheLayoutMessageArePaintedByIt)
{
    owner.ShowWindow(SW_SHOW);
    AddRows(4);
    grid.SetSortColumn(0, TRUE);
    grid.SendMessage(ZARA_GRID_ADJUST_LAYOUT, 0, 0);
    grid.UpdateWindow();
    grid.rectPainted.SetRectEmpty();
    // Sorted first: every row below it moves down a band.
    CZaraGridRow* pRow = grid.CreateRow(grid.GetColumnCount());
    pRow->GetItem(0)->SetValue(COleVariant(-1L), FALSE);
    grid.AddRow(pRow, FALSE);
    grid.SendMessage(WM_KEYDOWN, VK_SHIFT, 0);
    grid.SendMessage(WM_KEYUP, VK_SHIFT, 0);
    grid.SendMessage(ZARA_GRID_ADJUST_LAYOUT, 0, 0);
    grid.UpdateWindow();
    const CRect rectLowest = LowestBand();
    ASSERT_FALSE(rectLowest.IsRectEmpty());
    EXPECT_TRUE(PaintedWhole(rectLowest));
    owner.ShowWindow(SW_HIDE);
}

// A key handled between an added row and the layout message drops the
// selection without a redraw; the pass that follows paints it away.
TEST_F(GridRowsGone, ASelectionAKeyDroppedBeforeTheLayoutMessageIsPaintedAway)
{
    owner.ShowWindow(SW_SHOW);
    // A whole row selected: no focus frame marks it.
    grid.SetWholeRowSel(TRUE);
    AddRows(4);
    grid.SetSortColumn(0, TRUE);
    grid.SendMessage(ZARA_GRID_ADJUST_LAYOUT, 0, 0);
    CZaraGridRow* pSelected = grid.GetRow(0);
    grid.SetCurSel(CZaraGridCellID(pSelected->GetRowId(), 0));
    ASSERT_NE(nullptr, grid.GetCurSelItem());
    grid.UpdateWindow();
    const CRect rectSelected = pSelected->GetRect();
    grid.rectPainted.SetRectEmpty();
    // Sorted last: no row moves.
    CZaraGridRow* pRow = grid.CreateRow(grid.GetColumnCount());
    pRow->GetItem(0)->SetValue(COleVariant(999L), FALSE);
    grid.AddRow(pRow, FALSE);
    grid.SendMessage(WM_KEYDOWN, VK_SHIFT, 0);
    grid.SendMessage(WM_KEYUP, VK_SHIFT, 0);
    EXPECT_EQ(nullptr, grid.GetCurSelItem());
    grid.SendMessage(ZARA_GRID_ADJUST_LAYOUT, 0, 0);
    grid.UpdateWindow();
    ASSERT_EQ(rectSelected, pSelected->GetRect());
    EXPECT_TRUE(PaintedWhole(rectSelected));
    owner.ShowWindow(SW_HIDE);
}

// Removing the current row drops the whole selection without a redraw; the
// layout pass that follows paints the other selected rows as unselected.
TEST_F(GridRowsGone, ASelectionARemovalDroppedIsPaintedAwayByTheLayoutPass)
{
    owner.ShowWindow(SW_SHOW);
    grid.SetWholeRowSel(TRUE);
    AddRows(5);
    grid.SetCurSel(CZaraGridCellID(0, 0));
    grid.SetCurSel(CZaraGridCellID(2, 0), GRID_SEL_EXTEND | GRID_SEL_MOUSE);
    ASSERT_TRUE(grid.GetRow(0)->IsSelected());
    grid.UpdateWindow();
    const CRect rectAbove = grid.GetRow(0)->GetRect();
    grid.rectPainted.SetRectEmpty();
    ASSERT_TRUE(grid.RemoveRow(grid.GetRow(2), FALSE));
    EXPECT_FALSE(grid.GetRow(0)->IsSelected());
    grid.SendMessage(ZARA_GRID_ADJUST_LAYOUT, 0, 0);
    grid.UpdateWindow();
    EXPECT_TRUE(PaintedWhole(rectAbove));
    owner.ShowWindow(SW_HIDE);
}

// The screen against a fresh paint of the grid, in the rows' bands: what a
// layout pass left stale differs.
::testing::AssertionResult ScreenShowsRows(CZaraGridCtrl& grid, const std::vector<CZaraGridRow*>& rows)
{
    CRect rectClient;
    grid.GetClientRect(rectClient);
    DibCanvas shown(rectClient.Width(), rectClient.Height());
    DibCanvas fresh(rectClient.Width(), rectClient.Height());
    {
        CClientDC dc(&grid);
        shown.DC().BitBlt(0, 0, rectClient.Width(), rectClient.Height(), &dc, 0, 0, SRCCOPY);
    }
    grid.SendMessage(WM_PRINTCLIENT, (WPARAM)fresh.DC().GetSafeHdc(), PRF_CLIENT);
    const CRect rectRows = grid.GetRowsRect();
    int nDiffering = 0;
    for (const CZaraGridRow* pRow : rows) {
        const CRect rectRow = pRow->GetRect();
        if (rectRow.IsRectEmpty())
            return ::testing::AssertionFailure() << "a row has no place";
        for (int y = std::max(rectRow.top, rectRows.top); y < std::min(rectRow.bottom, rectRows.bottom); y++)
            for (int x = 0; x < rectRows.right; x++)
                nDiffering += shown.Pixel(x, y) != fresh.Pixel(x, y) ? 1 : 0;
    }
    if (nDiffering == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << nDiffering << " pixels on the screen differ from a fresh paint";
}

// What changed in rows the layout message's pass does not move is painted
// by that pass too.
TEST_F(GridRowsGone, ARowTheLayoutMessagesPassDoesNotMoveShowsWhatChangedInIt)
{
    owner.ShowWindow(SW_SHOW);
    // A group row with sub-rows, and plain rows below it.
    const auto addGroup = [this](int nSubRows) {
        CZaraGridRow* pGroup = grid.CreateRow(grid.GetColumnCount());
        pGroup->AllowSubItems(TRUE);
        grid.AddRow(pGroup, FALSE);
        for (int i = 0; i < nSubRows; i++)
            pGroup->AddSubItem(grid.CreateRow(grid.GetColumnCount()), FALSE);
        AddRows(3);
        return pGroup;
    };
    struct Case {
        const char* name;
        BOOL bCheckBoxes;
        BOOL bTreeLines;
        // Makes the rows, changes them without a redraw and names the rows
        // whose look changed.
        std::function<std::vector<CZaraGridRow*>()> change;
    } const cases[] = {
        {"a cell's colour", FALSE, FALSE,
         [&] {
             AddRows(4);
             grid.GetRow(1)->GetItem(1)->SetBackgroundColor(RGB(255, 0, 0), FALSE);
             return std::vector<CZaraGridRow*>{grid.GetRow(1)};
         }},
        {"a cell's text colour", FALSE, FALSE,
         [&] {
             AddRows(4);
             grid.GetRow(2)->GetItem(0)->SetTextColor(RGB(255, 0, 0), FALSE);
             return std::vector<CZaraGridRow*>{grid.GetRow(2)};
         }},
        {"a cell's value", FALSE, FALSE,
         [&] {
             AddRows(4);
             grid.GetRow(1)->GetItem(1)->SetValue(COleVariant(777777L), FALSE);
             return std::vector<CZaraGridRow*>{grid.GetRow(1)};
         }},
        {"a row's check", TRUE, FALSE,
         [&] {
             AddRows(4);
             grid.GetRow(2)->SetCheck(1);
             return std::vector<CZaraGridRow*>{grid.GetRow(2)};
         }},
        {"a group row's first sub-row", FALSE, FALSE,
         [&] {
             CZaraGridRow* pGroup = addGroup(0);
             pGroup->AddSubItem(grid.CreateRow(grid.GetColumnCount()), FALSE);
             return std::vector<CZaraGridRow*>{pGroup};
         }},
        {"a sub-row after the last one", FALSE, TRUE,
         [&] {
             CZaraGridRow* pGroup = addGroup(1);
             CZaraGridRow* pLast = pGroup->GetSubItem(0);
             pGroup->AddSubItem(grid.CreateRow(grid.GetColumnCount()), FALSE);
             return std::vector<CZaraGridRow*>{pGroup, pLast};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.RemoveAll();
        grid.EnableCheckBoxes(c.bCheckBoxes);
        grid.EnableTreeLines(c.bTreeLines);
        grid.AdjustLayout();
        grid.UpdateWindow();
        // The rows are laid out and painted before their change (AddRows).
        const std::vector<CZaraGridRow*> rows = c.change();
        grid.SendMessage(ZARA_GRID_ADJUST_LAYOUT, 0, 0);
        grid.UpdateWindow();
        EXPECT_TRUE(ScreenShowsRows(grid, rows));
    }
    owner.ShowWindow(SW_HIDE);
}

}  // namespace grid_rows_test_unit
