// Check cells: two- and three-state values, toggling by mouse, blank and
// accessibility, the refusals, and the box drawn where the label asks.
#include "GridTestOwner.h"

#include "../core/DibCanvas.h"

#include "CZaraGridCheckItem.h"
#include "CZaraVisualManager.h"
#include "GridTestInput.h"

#include <algorithm>
#include <utility>

namespace {

// Drives check cells inside a live grid by sending it window messages, with the key state supplied
// by a replaced input source instead of the real keyboard. Each test puts its cell into row 1,
// column 1 with Place, which also empties the owner's record, so Changes counts only what the test
// itself causes. Click and the WM_CHAR messages then go through the grid, while other tests call
// the cell's own methods. The drawing tests paint a cell onto a memory canvas and look for pixels
// that differ from the background.
class GridCheckItem : public GridOwnerFixture {
protected:
    void SetUp() override
    {
        m_old = grid_test_input::Install();
        GridOwnerFixture::SetUp();
        AddRows(3);
    }
    void TearDown() override
    {
        GridOwnerFixture::TearDown();
        // Put back last, so messages sent during the base teardown still read the replaced key
        // state.
        zara_grid_input::SetSource(m_old);
    }
    // Puts a check cell into row 1, column 1.
    CZaraGridCheckItem* Place(CZaraGridCheckItem* pItem)
    {
        grid.GetRow(1)->ReplaceItem(1, pItem, FALSE, TRUE);
        // Callers read the cell's rectangle straight after Place, so the layout has to be settled
        // here.
        grid.AdjustLayout();
        owner.received.clear();
        return pItem;
    }
    // The button counts as held only while the down message is handled. It is let go before the up
    // message, so a polled key state and the message flags agree.
    void Click(CPoint pt)
    {
        grid_test_input::held.insert(VK_LBUTTON);
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        grid_test_input::held.erase(VK_LBUTTON);
        grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    size_t Changes() const { return owner.Of(ZARA_GRID_ITEM_CHANGED).size(); }

    zara_grid_input::Source m_old = {};
};

VARIANT Child(long lChild)
{
    // Only the type and the number are set. A VT_I4 variant owns nothing, so no caller has to
    // clear it.
    VARIANT var;
    var.vt = VT_I4;
    var.lVal = lChild;
    return var;
}

TEST_F(GridCheckItem, AThreeStateCellCyclesOnClicksInItsBoxAndReportsEachChange)
{
    CZaraGridCheckItem* pItem = Place(new CZaraGridCheckItem(FALSE, TRUE));
    // The three-state cell keeps its state as a number, while a two-state cell keeps a VT_BOOL.
    EXPECT_EQ(VT_I4, pItem->GetValue().vt);
    EXPECT_FALSE(pItem->IsAllowEdit());
    EXPECT_EQ(0u, pItem->GetFlags() & CZaraGridItem::FlagList);
    const CPoint pt = pItem->GetRect().CenterPoint();
    // From unchecked, four clicks give 1, 2, back to 0 and then 1, so the wrap from the third
    // state is covered too.
    for (int nExpected : {1, 2, 0, 1}) {
        Click(pt);
        EXPECT_EQ(nExpected, pItem->GetCheck());
    }
    EXPECT_EQ(4u, Changes());
    // The clicks toggled the cell without opening an in-place editor.
    EXPECT_EQ(nullptr, pItem->GetInPlaceWnd());
    EXPECT_FALSE(grid.GetRow(1)->IsInPlaceEditing());
    // Out-of-range states are unchecked.
    pItem->SetCheck(7);
    // The state was 1 after the last click, so 0 shows that the 7 was turned into unchecked and
    // not just ignored.
    EXPECT_EQ(0, pItem->GetCheck());
}

TEST_F(GridCheckItem, ATwoStateCellAlternatesAndABlankTogglesIt)
{
    CZaraGridCheckItem* pItem = Place(new CZaraGridCheckItem(TRUE));
    EXPECT_EQ(VT_BOOL, pItem->GetValue().vt);
    EXPECT_EQ(1, pItem->GetCheck());
    grid.SetCurSel(CZaraGridCellID(1, 1));
    grid.SendMessage(WM_CHAR, L' ', 0);
    EXPECT_EQ(0, pItem->GetCheck());
    // The toggle reaches the stored value and not only the state that GetCheck answers.
    EXPECT_EQ(VARIANT_FALSE, pItem->GetValue().boolVal);
    grid.SendMessage(WM_CHAR, L' ', 0);
    EXPECT_EQ(1, pItem->GetCheck());
    // Any other key leaves it.
    grid.SendMessage(WM_CHAR, L'x', 0);
    EXPECT_EQ(1, pItem->GetCheck());
    EXPECT_EQ(VT_BOOL, pItem->GetValue().vt);
    // A two-state cell is checked only by 1.
    pItem->SetCheck(2);
    // 2 is the mixed state of a three-state cell. Here it unchecks a cell that was at 1.
    EXPECT_EQ(0, pItem->GetCheck());
}

// In a grid with row check boxes the blank goes to a current check cell;
// on any other cell it goes to the row's box.
TEST_F(GridCheckItem, SpaceOnACheckCellTogglesTheCellNotTheRowsBox)
{
    grid.EnableCheckBoxes(TRUE);
    grid.AdjustLayout();
    CZaraGridCheckItem* pItem = Place(new CZaraGridCheckItem(FALSE));
    CZaraGridRow* pRow = grid.GetRow(1);
    const int nRowCheck = pRow->GetCheck();
    struct SpaceCase {
        int nColumn;
        int nCellCheck;
        size_t nRowClicks;
    };
    // nCellCheck is the state after the case, and the cases build on each other. On column 1 the
    // cell goes from 0 to 1 with no row click; on column 0 it stays at 1 and the row reports one
    // click.
    for (const SpaceCase& c : {SpaceCase{1, 1, 0}, SpaceCase{0, 1, 1}}) {
        owner.received.clear();
        grid.SetCurSel(CZaraGridCellID(1, c.nColumn));
        // SendMessage goes round the message loop, so no WM_CHAR is made from the key press and
        // both are sent by hand.
        grid.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
        grid.SendMessage(WM_CHAR, L' ', 0);
        EXPECT_EQ(c.nCellCheck, pItem->GetCheck()) << c.nColumn;
        EXPECT_EQ(c.nRowClicks, owner.Of(ZARA_GRID_ROW_CHECKBOX_CLICK).size()) << c.nColumn;
    }
    EXPECT_NE(nRowCheck, pRow->GetCheck());
}

TEST_F(GridCheckItem, DisabledReadOnlyAndReadOnlyGridCellsStay)
{
    CZaraGridCheckItem* pItem = Place(new CZaraGridCheckItem(FALSE));
    pItem->Enable(FALSE);
    EXPECT_FALSE(pItem->ToggleCheck());
    // Enabled again, so the next refusal can come only from the read-only flag.
    pItem->Enable(TRUE);
    pItem->SetReadOnly(TRUE);
    EXPECT_FALSE(pItem->ToggleCheck());
    Click(pItem->GetRect().CenterPoint());
    EXPECT_EQ(0, pItem->GetCheck());
    // S_FALSE says that the default action did nothing, without being an error code.
    EXPECT_EQ(S_FALSE, pItem->accDoDefaultAction(Child(1)));
    // The cell may change again, so from here on the refusal has to come from the grid.
    pItem->SetReadOnly(FALSE);
    grid.SetReadOnly(TRUE);
    Click(pItem->GetRect().CenterPoint());
    EXPECT_EQ(0, pItem->GetCheck());
    EXPECT_EQ(0u, Changes());
}

TEST_F(GridCheckItem, WithALabelOnlyTheBoxPartToggles)
{
    CZaraGridCheckItem* pItem = Place(new CZaraGridCheckItem(FALSE, FALSE, L"Merge"));
    EXPECT_EQ(CString(L"Merge"), pItem->GetDisplayText());
    // The label is what the cell displays, but it is not the formatted value, which stays empty.
    EXPECT_TRUE(pItem->FormatItem().IsEmpty());
    const CRect rect = pItem->GetRect();
    // Three pixels in from the right edge lies over the label, and three in from the left edge
    // lies over the box.
    Click(CPoint(rect.right - 3, rect.CenterPoint().y));
    EXPECT_EQ(0, pItem->GetCheck());
    Click(CPoint(rect.left + 3, rect.CenterPoint().y));
    EXPECT_EQ(1, pItem->GetCheck());
    // The box part is as wide as the grid's base height, and the tooltip's area begins after it.
    EXPECT_EQ(rect.left + grid.GetBaseHeight(), pItem->GetTooltipRect().left);
}

TEST_F(GridCheckItem, TheCheckBoxChildAnswersAccessibility)
{
    CZaraGridCheckItem* pItem = Place(new CZaraGridCheckItem(FALSE, TRUE, L"Archive"));
    VARIANT var;
    ASSERT_EQ(S_OK, pItem->get_accRole(Child(1), &var));
    EXPECT_EQ(ROLE_SYSTEM_CHECKBUTTON, var.lVal);
    BSTR bstr = nullptr;
    // The caller owns each string it is handed, so it is freed before the variable is used again.
    ASSERT_EQ(S_OK, pItem->get_accName(Child(1), &bstr));
    EXPECT_STREQ(L"Archive", bstr);
    ::SysFreeString(bstr);
    ASSERT_EQ(S_OK, pItem->get_accDefaultAction(Child(1), &bstr));
    EXPECT_STREQ(L"Toggle", bstr);
    ::SysFreeString(bstr);

    EXPECT_EQ(S_OK, pItem->accDoDefaultAction(Child(1)));
    ASSERT_EQ(S_OK, pItem->get_accState(Child(1), &var));
    // The mask leaves out the other state bits, such as focus or selection, which this test does
    // not fix.
    EXPECT_EQ(STATE_SYSTEM_CHECKED, var.lVal & (STATE_SYSTEM_CHECKED | STATE_SYSTEM_MIXED));
    EXPECT_EQ(S_OK, pItem->accDoDefaultAction(Child(1)));
    ASSERT_EQ(S_OK, pItem->get_accState(Child(1), &var));
    // The second action takes the cell from 1 to 2, and the third state is reported as mixed, no
    // longer as checked.
    EXPECT_EQ(STATE_SYSTEM_MIXED, var.lVal & (STATE_SYSTEM_CHECKED | STATE_SYSTEM_MIXED));
    EXPECT_EQ(2u, Changes());
}

// Where the box is drawn: its ink's left edge.
int InkLeft(DibCanvas& canvas, const CRect& rect, COLORREF clrBack)
{
    // Goes column by column, so the first differing pixel found is the leftmost one. The rows at
    // the top and bottom edge are skipped, so a line drawn there does not count as ink.
    for (int x = rect.left; x < rect.right; x++)
        for (int y = rect.top + 2; y < rect.bottom - 1; y++)
            if (canvas.Pixel(x, y) != clrBack)
                return x;
    return -1;
}

TEST_F(GridCheckItem, TheBoxIsCentredAloneAndLeftBesideALabel)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    const COLORREF clrBack = RGB(250, 250, 200);
    CZaraGridCheckItem* pItem = Place(new CZaraGridCheckItem(TRUE));
    pItem->SetBackgroundColor(clrBack, FALSE);
    const CRect rect = pItem->GetRect();
    // Asked of the same manager that draws the box, so the expected place follows its size.
    const int nSide = CZaraVisualManager::GetInstance()->GetCheckRadioDefaultSize().cx;
    {
        DibCanvas canvas(rect.right + 10, rect.bottom + 10);
        CRect rectDraw = rect;
        pItem->OnDraw(&canvas.DC(), rectDraw);
        const int x = InkLeft(canvas, rect, clrBack);
        // With a width of 80 and a box of 13, for example, the ink would start 33 pixels in. One
        // pixel either way is allowed.
        EXPECT_NEAR(rect.left + (rect.Width() - nSide) / 2, x, 1);
    }
    pItem->SetLabel(L"Copy", FALSE);
    {
        DibCanvas canvas(rect.right + 10, rect.bottom + 10);
        pItem->OnDraw(&canvas.DC(), rect);
        const int x = InkLeft(canvas, rect, clrBack);
        EXPECT_NEAR(rect.left + DpiScaleValue(2), x, 1);
    }
}

// Merged, a check cell's label stands where the main cell's flags put
// it; the label itself is the cell's own.
TEST_F(GridCheckItem, AMergedLabelTakesItsPlaceFromTheMainCell)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    CZaraGridCheckItem* pMain = Place(new CZaraGridCheckItem(FALSE, FALSE, L"Top"));
    auto* pOther = new CZaraGridCheckItem(FALSE, FALSE, L"Label");
    grid.GetRow(2)->ReplaceItem(1, pOther, FALSE, TRUE);
    grid.AdjustLayout();
    // The range covers column 1 in rows 1 and 2, and the main cell is the one in the upper row.
    ASSERT_TRUE(grid.MergeRange(CZaraGridRange(1, 1, 1, 2)));
    ASSERT_EQ(pMain, pOther->GetMergedMainItem());
    pMain->SetFlags(CZaraGridItem::FlagBottom);
    pOther->SetFlags(CZaraGridItem::FlagTop);
    const CRect rect(0, 0, 120, 60);
    // Draws into a rectangle of 120 x 60, high enough to tell a label at the top from one at the
    // bottom.
    const auto inkRows = [&](CZaraGridItem* pItem) {
        DibCanvas canvas(rect.Width(), rect.Height());
        canvas.DC().SetBkMode(TRANSPARENT);
        pItem->OnDraw(&canvas.DC(), rect);
        // Only the label's part, right of the box.
        int nTop = rect.bottom, nBottom = 0;
        // The background is sampled near the upper right corner and not assumed, as this test sets
        // no colour.
        const COLORREF clrBack = canvas.Pixel(rect.right - 1, rect.top + 1);
        for (int y = rect.top + 1; y < rect.bottom - 1; y++)
            for (int x = 30; x < rect.right - 2; x++)
                if (canvas.Pixel(x, y) != clrBack) {
                    nTop = std::min(nTop, y);
                    nBottom = std::max(nBottom, y);
                }
        return std::make_pair(nTop, nBottom);
    };
    const auto ink = inkRows(pOther);
    // Without any ink the top would keep its start of 60 and the bottom its 0, so this also proves
    // that a label was drawn.
    ASSERT_LE(ink.first, ink.second);
    // At the bottom, as the main cell's flag says, not at its own top.
    EXPECT_GT(ink.first, rect.Height() / 2);
}

}  // namespace
