// What the grid tells its owner: each registered message with its wParam
// and lParam, and the answers the grid acts on.
#include "GridTestOwner.h"

#include <cstddef>
#include <new>

namespace {

using GridNotify = GridOwnerFixture;

// The fixture's owner window keeps what the grid tells it, and owner.Of picks out the entries of
// one message in order of arrival. The grid is created with control ID 1021, which is the wParam
// expected for messages that name their sender that way. For messages about a cell, the test reads
// the cell, its row and column and an extra value from the entry's record.
TEST_F(GridNotify, EachNotificationCarriesItsArguments)
{
    AddRows(2);
    CZaraGridItem* pItem = grid.GetRow(1)->GetItem(2);
    pItem->SetItemChanged();
    auto changed = owner.Of(ZARA_GRID_ITEM_CHANGED);
    ASSERT_EQ(1u, changed.size());
    EXPECT_EQ(1021u, changed[0].wParam);
    EXPECT_EQ(pItem, changed[0].record.item);
    EXPECT_EQ(1, changed[0].record.row);
    EXPECT_EQ(2, changed[0].record.column);
    EXPECT_EQ(0, changed[0].record.param);

    grid.OnColumnClick(2);
    grid.OnHeaderChanged();
    grid.OnHideColumnChooser();
    // With no answer set, the owner does not agree and the drag is refused. With 1 in answers, the
    // same call returns TRUE. Both calls reach the owner, so the loop below looks at the first
    // entry of the message.
    EXPECT_FALSE(grid.OnBeginDrag(CPoint(12, 34)));
    owner.answers[ZARA_GRID_BEGINDRAG] = 1;
    EXPECT_TRUE(grid.OnBeginDrag(CPoint(12, 34)));
    grid.OnFindResult(L"needle");

    // The column chooser message carries 0 as wParam, not the control ID. MAKELPARAM puts x in the
    // low word and y in the high word, so (12, 34) travels as 34 * 65536 + 12 = 2228236.
    const struct {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } expected[] = {
        {ZARA_GRID_COLUMN_CLICK, 1021, 2},
        {ZARA_GRID_HEADER_CHANGED, 1021, 0},
        {ZARA_GRID_ON_HIDE_COLUMNCHOOSER, 0, 0},
        {ZARA_GRID_BEGINDRAG, 1021, MAKELPARAM(12, 34)},
    };
    for (const auto& e : expected) {
        const auto got = owner.Of(e.message);
        // This has to stop the test, because got[0] below must not be read from an empty list.
        ASSERT_FALSE(got.empty()) << e.message;
        EXPECT_EQ(e.wParam, got[0].wParam) << e.message;
        EXPECT_EQ(e.lParam, got[0].lParam) << e.message;
    }
    const auto found = owner.Of(ZARA_GRID_FIND_RESULT);
    ASSERT_EQ(1u, found.size());
    // A find result belongs to no cell, so the item is null and row and column are -1. The text
    // travels in param.
    EXPECT_EQ(nullptr, found[0].record.item);
    EXPECT_EQ(-1, found[0].record.row);
    EXPECT_EQ(-1, found[0].record.column);
    // Compares the text, not the pointer. The literal lives as long as the program, so a pointer
    // to it can still be read after the call has returned.
    EXPECT_EQ(0, wcscmp(L"needle", (LPCWSTR)found[0].record.param));
}

TEST_F(GridNotify, TheOwnersAnswerDecidesTheRowCheck)
{
    AddRows(1);
    grid.EnableCheckBoxes(TRUE);
    CZaraGridRow* pRow = grid.GetRow(0);
    ASSERT_EQ(0, pRow->GetCheck());

    // A nonzero answer means the owner dealt with the click itself, so the grid leaves the check
    // at 0.
    owner.answers[ZARA_GRID_ROW_CHECKBOX_CLICK] = 1;
    grid.OnRowCheckBoxClick(pRow);
    EXPECT_EQ(0, pRow->GetCheck());
    // Taken before the two clicks below, so exactly one entry is expected here.
    const auto told = owner.Of(ZARA_GRID_ROW_CHECKBOX_CLICK);
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(1021u, told[0].wParam);
    EXPECT_EQ((LPARAM)pRow, told[0].lParam);

    // With 0 as the answer the grid toggles the check itself: 0 to 1, then back to 0.
    owner.answers[ZARA_GRID_ROW_CHECKBOX_CLICK] = 0;
    grid.OnRowCheckBoxClick(pRow);
    EXPECT_EQ(1, pRow->GetCheck());
    grid.OnRowCheckBoxClick(pRow);
    EXPECT_EQ(0, pRow->GetCheck());

    // Without an owner nothing is toggled.
    CZaraGridCtrl orphan;
    // A popup can exist without a parent, which a WS_CHILD window cannot. This grid therefore has
    // nobody to send the click to.
    ASSERT_TRUE(orphan.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    orphan.EnableCheckBoxes(TRUE);
    CZaraGridRow* pAlone = orphan.CreateRow(1);
    orphan.AddRow(pAlone, FALSE);
    orphan.OnRowCheckBoxClick(pAlone);
    EXPECT_EQ(0, pAlone->GetCheck());
    // Destroyed while the object is still whole. If it were left to CWnd's destructor, the derived
    // class's message handlers would no longer run.
    orphan.DestroyWindow();
}

TEST_F(GridNotify, AnUnansweredHeaderCheckTurnsOnFromNoneAndOffOtherwise)
{
    CZaraGridColumnsInfo& columns = grid.GetColumnsInfo();
    // Pairs of the state before the click and the state after it. State 2 goes to 0 just as 1
    // does, and 0 alone leads to 1.
    const int transitions[][2] = {{0, 1}, {1, 0}, {2, 0}};
    for (const auto& t : transitions) {
        columns.SetHeaderCheckState(t[0]);
        grid.OnHeaderCheckBoxClick(0);
        EXPECT_EQ(t[1], columns.GetHeaderCheckState()) << t[0];
    }
    // An answered click leaves the state alone: 2 stays 2, where an unanswered one would have made
    // it 0.
    owner.answers[ZARA_GRID_HEADERCHECKBOX_CLICK] = 1;
    columns.SetHeaderCheckState(2);
    grid.OnHeaderCheckBoxClick(0);
    EXPECT_EQ(2, columns.GetHeaderCheckState());
    // Three clicks from the loop and this one make 4, so the owner is asked whether or not it goes
    // on to answer.
    EXPECT_EQ(4u, owner.Of(ZARA_GRID_HEADERCHECKBOX_CLICK).size());
}

TEST_F(GridNotify, TwoGridsUnderOneOwnerAreToldApart)
{
    CZaraGridCtrl second;
    second.InsertColumn(0, L"only", 80);
    ASSERT_TRUE(second.Create(WS_CHILD | WS_VISIBLE, CRect(0, 300, 400, 400), &owner, 1022));
    grid.OnColumnClick(0);
    second.OnColumnClick(0);
    // The zoom limits start at 1.0 and 1.0. Without a wider range SetScale(2.0) would be held at
    // 1.0, and no change would be told.
    second.SetScaleRange(1.0, 2.0);
    second.SetScale(2.0);
    const auto clicks = owner.Of(ZARA_GRID_COLUMN_CLICK);
    ASSERT_EQ(2u, clicks.size());
    EXPECT_EQ(1021u, clicks[0].wParam);
    EXPECT_EQ(1022u, clicks[1].wParam);
    const auto scaled = owner.Of(ZARA_GRID_SCALE_CHANGED);
    ASSERT_EQ(1u, scaled.size());
    // This message names its sender by the grid's address in lParam, where the column click uses
    // the control ID in wParam.
    EXPECT_EQ((LPARAM)&second, scaled[0].lParam);
    second.DestroyWindow();
}

TEST_F(GridNotify, TheEndOfAnEditArrivesWithTheCellItNamesWhenItArrives)
{
    AddRows(3);
    CZaraGridItem* pFirst = grid.GetRow(1)->GetItem(1);
    CZaraGridItem* pSecond = grid.GetRow(2)->GetItem(0);
    // The reason is set before the edit begins and comes back as param of the begin message: 0x10
    // for the first edit.
    grid.SetBeginEditReason(0x10);
    grid.OnBeginInplaceEdit(pFirst);
    grid.OnEndInplaceEdit(pFirst);
    // Another edit begins before the posted end arrives.
    grid.SetBeginEditReason(0x20);
    grid.OnBeginInplaceEdit(pSecond);
    const auto begun = owner.Of(ZARA_GRID_ITEM_BEGININPLACEEDIT);
    // The begin messages are already here before any pumping, unlike the end.
    ASSERT_EQ(2u, begun.size());
    EXPECT_EQ(0x10, begun[0].record.param);
    EXPECT_EQ(pSecond, begun[1].record.item);
    EXPECT_TRUE(owner.Of(ZARA_GRID_ITEM_ENDINPLACEEDIT).empty());  // posted
    Pump();
    auto ended = owner.Of(ZARA_GRID_ITEM_ENDINPLACEEDIT);
    ASSERT_EQ(1u, ended.size());
    EXPECT_EQ(1021u, ended[0].wParam);
    // By now the second edit is under way, yet the end must name the cell it was raised for, not
    // the one being edited.
    EXPECT_EQ(pFirst, ended[0].record.item);
    EXPECT_EQ(1, ended[0].record.row);
    EXPECT_EQ(1, ended[0].record.column);

    // A cell gone by the time the notification arrives is named null.
    grid.OnEndInplaceEdit(pSecond);
    grid.RemoveRow(grid.GetRow(2), FALSE);
    // Clears the entries so far, so that the end pumped above is not counted with the one still to
    // arrive.
    owner.received.clear();
    Pump();
    ended = owner.Of(ZARA_GRID_ITEM_ENDINPLACEEDIT);
    ASSERT_EQ(1u, ended.size());
    EXPECT_EQ(nullptr, ended[0].record.item);
    // With the cell gone, row and column still tell where it stood when its edit ended: row 2,
    // column 0.
    EXPECT_EQ(2, ended[0].record.row);
    EXPECT_EQ(0, ended[0].record.column);
}

// Rows renumbered before the posted end arrives: it still names the
// edited cell, at its row's new index.
TEST_F(GridNotify, TheEndOfAnEditFollowsItsRowWhenRowsAreRenumbered)
{
    AddRows(3);
    CZaraGridItem* pEdited = grid.GetRow(1)->GetItem(2);
    grid.OnEndInplaceEdit(pEdited);
    // The new row goes in at index 0 and pushes the edited row from 1 to 2. FALSE posts no layout,
    // so AdjustLayout runs by hand before the end is pumped.
    grid.InsertRowBefore(0, grid.CreateRow(3), FALSE);
    grid.AdjustLayout();
    ASSERT_EQ(pEdited, grid.GetRow(2)->GetItem(2));
    Pump();
    const auto ended = owner.Of(ZARA_GRID_ITEM_ENDINPLACEEDIT);
    ASSERT_EQ(1u, ended.size());
    EXPECT_EQ(pEdited, ended[0].record.item);
    // A cell that still exists is reported at its present row, 2, and not at row 1 where the edit
    // ended.
    EXPECT_EQ(2, ended[0].record.row);
    EXPECT_EQ(2, ended[0].record.column);
}

// The rows go with the window: none of them is in the grid any more, and
// the end of the edit the window closed as it went is not told by the
// next window.
TEST_F(GridNotify, AWindowThatWentLeavesNoRowAndNoEndOfAnEditBehind)
{
    AddRows(3);
    // After DestroyWindow this pointer serves purely as an address to look up. It must not be
    // dereferenced.
    const CZaraGridRow* pGone = grid.GetRow(2);
    ASSERT_TRUE(grid.IsRowInGrid(pGone));
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(2, 1)));
    ASSERT_TRUE(grid.EditItem(grid.GetRow(2)));
    // Makes sure an edit really is open when the window goes. Otherwise there would be no end of
    // an edit to leave behind, and the checks below would prove nothing.
    ASSERT_NE(nullptr, grid.GetInplaceEditWnd());
    grid.DestroyWindow();
    EXPECT_FALSE(grid.IsRowInGrid(pGone));

    // The same grid object gets a second window with the same owner and ID, so anything it still
    // held from the first would show up here.
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 1021));
    AddRows(1);
    CZaraGridItem* pEdited = grid.GetRow(0)->GetItem(2);
    grid.OnEndInplaceEdit(pEdited);
    Pump();
    const auto ended = owner.Of(ZARA_GRID_ITEM_ENDINPLACEEDIT);
    // A leftover end from the first window would make this 2.
    ASSERT_EQ(1u, ended.size());
    EXPECT_EQ(pEdited, ended[0].record.item);
    EXPECT_EQ(0, ended[0].record.row);
    EXPECT_EQ(2, ended[0].record.column);
}

TEST_F(GridNotify, ADoubleClickOutsideTheCellsNamesNoCell)
{
    AddRows(1);
    CZaraGridRow* pRow = grid.GetRow(0);
    const CRect rectCell = pRow->GetItem(1)->GetRect();
    ASSERT_FALSE(rectCell.IsRectEmpty());
    EXPECT_FALSE(pRow->OnDblClick(rectCell.CenterPoint()));
    EXPECT_FALSE(pRow->OnDblClick(CPoint(pRow->GetRect().left + 1, rectCell.top)));  // the left margin
    const auto clicks = owner.Of(ZARA_GRID_ITEM_DBLCLICK);
    ASSERT_EQ(2u, clicks.size());
    // The double click message has 0 as wParam and the cell's address as lParam.
    EXPECT_EQ(0u, clicks[0].wParam);
    EXPECT_EQ((LPARAM)pRow->GetItem(1), clicks[0].lParam);
    // A click in the margin is still told to the owner, but with a null cell.
    EXPECT_EQ(0, clicks[1].lParam);
    // A nonzero answer ends the matter, and OnDblClick returns TRUE.
    owner.answers[ZARA_GRID_ITEM_DBLCLICK] = 1;
    EXPECT_TRUE(pRow->OnDblClick(rectCell.CenterPoint()));
}

// A cell that counts its double clicks in the counter it is given.
class DblClickCountingItem : public CZaraGridItem {
public:
    explicit DblClickCountingItem(int& nCount) : m_nCount(nCount) {}
    BOOL OnDblClick(CPoint) override
    {
        m_nCount++;
        return TRUE;
    }
    // The count lives outside the cell, so it can be read after the cell has been deleted. The
    // counter must outlive the cell.
    int& m_nCount;
};

// An owner that, told of a double click, removes the row or replaces the
// cell, and lets the grid go on.
class DblClickActingOwner : public CWnd {
public:
    enum Action { RemoveRow, ReplaceCell };
    Action action = RemoveRow;
    CZaraGridCtrl* pGrid = nullptr;
    CZaraGridRow* pRow = nullptr;
    int* pnNewCount = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != ZARA_GRID_ITEM_DBLCLICK)
            return CWnd::WindowProc(message, wParam, lParam);
        // This runs while pRow's own OnDblClick is waiting for the answer, so the row or the cell
        // disappears in the middle of that call.
        if (action == RemoveRow)
            pGrid->RemoveRow(pRow, FALSE);
        else
            pRow->ReplaceItem(1, new DblClickCountingItem(*pnNewCount));
        // 0 means not handled, so the grid goes on to look for a cell to ask.
        return 0;
    }
};

// The owner may change the rows while it answers a double click: the cell
// the click was on is asked only while it is still there, and a cell put
// in its place takes the click.
TEST_F(GridNotify, ADoubleClickGoesToTheCellThereAfterTheOwnerAnswered)
{
    DblClickActingOwner acting;
    ASSERT_TRUE(acting.CreateEx(0, AfxRegisterWndClass(0), L"acting", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    grid.SetOwner(&acting);
    // nOld and nNew are the double clicks each cell should have counted. With the row removed
    // neither cell is asked and the result is FALSE. With the cell replaced the new one counts 1,
    // and its TRUE becomes the result.
    struct Case {
        const char* what;
        DblClickActingOwner::Action action;
        BOOL bResult;
        int nOld, nNew;
    } const cases[] = {
        {"the row removed", DblClickActingOwner::RemoveRow, FALSE, 0, 0},
        {"the cell replaced", DblClickActingOwner::ReplaceCell, TRUE, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AddRows(1);
        CZaraGridRow* pRow = grid.GetRow(0);
        int nOld = 0, nNew = 0;
        ASSERT_TRUE(pRow->ReplaceItem(1, new DblClickCountingItem(nOld), FALSE, TRUE));
        const CPoint pt = pRow->GetItem(1)->GetRect().CenterPoint();
        ASSERT_FALSE(pRow->GetItem(1)->GetRect().IsRectEmpty());
        acting.action = c.action;
        acting.pGrid = &grid;
        acting.pRow = pRow;
        acting.pnNewCount = &nNew;
        EXPECT_EQ(c.bResult, pRow->OnDblClick(pt));
        EXPECT_EQ(c.nOld, nOld);
        EXPECT_EQ(c.nNew, nNew);
        // Drops the cells while the counters they refer to are still in scope, and lets the next
        // case find its row at index 0 again.
        grid.RemoveAll();
    }
    // The grid gets the fixture's owner back before acting is destroyed, so it is never left with
    // an owner whose window has gone.
    grid.SetOwner(&owner);
    acting.DestroyWindow();
}

TEST_F(GridNotify, SelectionIsToldByNotifyBeforeAndAfterAndThenSelChanged)
{
    AddRows(3);
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 1)));
    std::vector<int> codes;
    size_t nSelChanged = 0;
    for (const auto& r : owner.received) {
        // The codes are gathered in order of arrival, because the test is about the sequence: -100
        // first, then -101, and no other code.
        if (r.message == WM_NOTIFY)
            codes.push_back(r.nCode);
        if (r.message == ZARA_GRID_SEL_CHANGED) {
            nSelChanged++;
            EXPECT_EQ(0u, r.wParam);
            EXPECT_EQ((LPARAM)&grid, r.lParam);
        }
    }
    EXPECT_EQ((std::vector<int>{-100, -101}), codes);
    EXPECT_EQ(1u, nSelChanged);
    // As the last entry received, the selection message comes after both notifications.
    EXPECT_EQ(ZARA_GRID_SEL_CHANGED, owner.received.back().message);
}

}  // namespace

namespace grid_notify_test_unit {

// A row always made in one place: one made after another was deleted
// stands at the deleted one's address.
class SlotRow : public CZaraGridRow {
public:
    static void* operator new(size_t nSize);
    // The slot is static memory, so there is nothing to free. The row's destructor still runs
    // before this is called.
    static void operator delete(void*) {}
};

// A plain char array guarantees no more than byte alignment, so alignas makes the slot fit for an
// object of any ordinary type.
alignas(std::max_align_t) unsigned char g_rowSlot[sizeof(SlotRow)];

// Hands out the same memory on each call and does not check whether it is in use. At most one
// SlotRow may be alive at a time, or the second would overwrite the first.
void* SlotRow::operator new(size_t nSize)
{
    // A class derived from SlotRow would inherit this operator and could ask for more room than
    // the slot has.
    if (nSize > sizeof(g_rowSlot))
        throw std::bad_alloc();
    return g_rowSlot;
}

class SlotGrid : public CZaraGridCtrl {
public:
    CZaraGridRow* CreateEmptyRow() override { return bSlot ? new SlotRow : CZaraGridCtrl::CreateEmptyRow(); }
    // Off by default, so the rows the fixture adds come from the heap. It is switched on just
    // around the rows that have to share the address.
    BOOL bSlot = FALSE;
};

using GridNotifySlot = GridOwnerFixtureOf<SlotGrid>;

// The edited row is deleted and a new row takes its address before the
// posted end arrives: the end names no cell of the new row.
TEST_F(GridNotifySlot, TheEndOfAnEditIsNotToldOfARowMadeLaterAtItsAddress)
{
    AddRows(2);
    grid.bSlot = TRUE;
    CZaraGridRow* pEdited = grid.CreateRow(3);
    grid.AddRow(pEdited, FALSE);
    grid.AdjustLayout();
    ASSERT_EQ(2, pEdited->GetRowId());
    // Kept as a plain address, since the row behind it is deleted before the comparison.
    const void* const pAddress = pEdited;
    grid.OnEndInplaceEdit(pEdited->GetItem(1));
    ASSERT_TRUE(grid.RemoveRow(pEdited, FALSE));
    CZaraGridRow* pLater = grid.CreateRow(3);
    grid.bSlot = FALSE;
    // Without the shared address the rest would prove nothing, as a pointer comparison alone would
    // then tell the two rows apart.
    ASSERT_EQ(pAddress, (const void*)pLater);
    grid.InsertRowBefore(0, pLater, FALSE);
    grid.AdjustLayout();
    ASSERT_EQ(0, pLater->GetRowId());
    CZaraGridItem* pLaterCell = pLater->GetItem(1);
    owner.received.clear();
    Pump();
    const auto ended = owner.Of(ZARA_GRID_ITEM_ENDINPLACEEDIT);
    ASSERT_EQ(1u, ended.size());
    EXPECT_NE(pLaterCell, ended[0].record.item);
    EXPECT_EQ(nullptr, ended[0].record.item);
    // Row 2 and column 1 are where the deleted cell stood. The new row is at index 0, so neither
    // value comes from it.
    EXPECT_EQ(2, ended[0].record.row);
    EXPECT_EQ(1, ended[0].record.column);
}

}  // namespace grid_notify_test_unit
