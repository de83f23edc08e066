// Colour cells: the hexadecimal text, the colour box and the automatic
// colour when painted, the masked editor and its parsing, and the colour
// popup from the button, whose choice goes into the cell through the grid.
#include "GridTestOwner.h"

#include "../core/DibCanvas.h"

#include "CColorPopup.h"
#include "CZaraGridColorItem.h"
#include "CZaraMaskEdit.h"
#include "CZaraPopupMenu.h"
#include "CZaraToolBarColorButton.h"
#include "GridTestInput.h"

namespace {

// Each test runs Place, then usually Edit, then drives the cell, and counts the notifications the
// owner has received since Place. The input source and the popup animation type are process-wide,
// so they are saved in SetUp and put back in TearDown for the tests that follow.
class GridColorItem : public GridOwnerFixture {
protected:
    void SetUp() override
    {
        // Both replacements come before the base SetUp, so the grid is created with them already
        // in force. Install hands back the source it replaced, which TearDown needs.
        m_old = grid_test_input::Install();
        m_nAnimation = CZaraPopupMenu::m_AnimationType;
        CZaraPopupMenu::m_AnimationType = 0;
        GridOwnerFixture::SetUp();
        owner.ShowWindow(SW_SHOW);
        AddRows(3);
    }
    void TearDown() override
    {
        // The base goes first, in the reverse of SetUp, so the grid is torn down while the test
        // input source is still installed.
        GridOwnerFixture::TearDown();
        CZaraPopupMenu::m_AnimationType = m_nAnimation;
        zara_grid_input::SetSource(m_old);
    }
    // Puts a colour cell into row 1, column 1.
    CZaraGridColorItem* Place(CZaraGridColorItem* pItem)
    {
        // No test deletes the cell it passes in; it belongs to the row from here on. The layout is
        // then redone because tests read the cell and button rectangles, and the owner's log is
        // emptied so that placing the cell is not counted by Changes.
        grid.GetRow(1)->ReplaceItem(1, pItem, FALSE, TRUE);
        grid.AdjustLayout();
        owner.received.clear();
        return pItem;
    }
    // It returns void because the ASSERT macros need that. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    void Edit(CZaraGridColorItem* pItem)
    {
        ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 1)));
        ASSERT_TRUE(grid.EditItem(grid.GetRow(1)));
        ASSERT_NE(nullptr, pItem->GetInPlaceWnd());
    }
    // An editor must be open, because the window pointer is used without a check. Call Edit first.
    CString EditText(CZaraGridColorItem* pItem)
    {
        CString str;
        pItem->GetInPlaceWnd()->GetWindowText(str);
        return str;
    }
    // The count is cumulative since Place, so tests with several steps expect running totals and
    // not one change per step.
    size_t Changes() const { return owner.Of(ZARA_GRID_ITEM_CHANGED).size(); }

    zara_grid_input::Source m_old = {};
    int m_nAnimation = 0;
};

TEST_F(GridColorItem, TheTextIsTheColourInLowerCaseHexAndEmptyForAnAutomaticColour)
{
    CZaraGridColorItem* pItem = Place(new CZaraGridColorItem);
    EXPECT_EQ(VT_I4, pItem->GetValue().vt);
    // A cell made without a colour holds -1, which stands for the automatic colour. RGB leaves the
    // top byte zero, so no real colour can equal it.
    EXPECT_EQ(-1L, pItem->GetValue().lVal);
    EXPECT_EQ((DWORD)(CZaraGridItem::FlagList | CZaraGridItem::FlagVCenter), pItem->GetFlags());
    pItem->EnableAutomaticButton(L"Automatic", RGB(0, 0, 128));
    // The label is only painted, never exported.
    EXPECT_STREQ(L"", pItem->GetDisplayText());
    EXPECT_STREQ(L"&nbsp;", pItem->GetHTMLText());

    // A COLORREF keeps red in its lowest byte, while the text puts red first. RGB(1, 2, 3) is the
    // number 0x030201 but reads "010203", so printing the value directly as hex would swap red and
    // blue.
    const struct {
        COLORREF color;
        LPCWSTR text;
    } cases[] = {{RGB(1, 2, 3), L"010203"}, {RGB(255, 128, 0), L"ff8000"}, {RGB(0, 0, 0), L"000000"}};
    for (const auto& c : cases) {
        pItem->SetColor(c.color);
        EXPECT_STREQ(c.text, pItem->GetDisplayText());
        // The value stays the raw COLORREF: for RGB(255, 128, 0) it is 255 + 128 * 256 = 33023.
        EXPECT_EQ((long)c.color, pItem->GetValue().lVal);
    }
}

TEST_F(GridColorItem, TheBoxShowsTheColourFramedInBlackAndAnAutomaticCellItsAutomaticColourAndLabel)
{
    CZaraGridColorItem* pItem = Place(new CZaraGridColorItem(RGB(200, 30, 40)));
    pItem->EnableAutomaticButton(L"Automatic", RGB(0, 90, 200));
    const CRect rect(0, 0, 120, 20);
    // The scan starts at x = 21, past the box, because the black frame would otherwise count as
    // text. Only pure black pixels count, and -1 means that none was found.
    auto inkRight = [&](DibCanvas& canvas) {
        // The rightmost pixel of text beside the box.
        int xMax = -1;
        for (int y = 0; y < rect.Height(); y++)
            for (int x = rect.Height() + 1; x < rect.right; x++)
                if (canvas.Pixel(x, y) == RGB(0, 0, 0))
                    xMax = std::max(xMax, x);
        return xMax;
    };
    DibCanvas canvas(rect.Width(), rect.Height());
    pItem->OnDraw(&canvas.DC(), rect);
    // The box: (1, 1) .. (19, 19) less one more at left and top: (2, 2) .. (19, 19).
    EXPECT_EQ(RGB(200, 30, 40), canvas.Pixel(10, 10));
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(2, 10));
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(10, 2));
    // The right edge of a rectangle is exclusive, so a box ending at 19 has its last frame column
    // at 18.
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(18, 10));
    EXPECT_NE(RGB(0, 0, 0), canvas.Pixel(1, 10));
    const int xHexText = inkRight(canvas);

    // The second drawing gets a canvas of its own; on the first one the old hex text could still
    // be found by the scan.
    pItem->SetColor((COLORREF)-1);
    DibCanvas automatic(rect.Width(), rect.Height());
    pItem->OnDraw(&automatic.DC(), rect);
    EXPECT_EQ(RGB(0, 90, 200), automatic.Pixel(10, 10));
    // "Automatic" is painted, and longer than "c81e28".
    EXPECT_GT(inkRight(automatic), xHexText);
    EXPECT_STREQ(L"", pItem->GetDisplayText());
}

TEST_F(GridColorItem, TheMaskedEditorTakesThreeHexPairsAndAnythingElseIsAutomatic)
{
    CZaraGridColorItem* pItem = Place(new CZaraGridColorItem(RGB(1, 2, 3)));
    Edit(pItem);
    // DYNAMIC_DOWNCAST gives null for a window of another class, so this checks the editor's type
    // as well as its presence.
    EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(CZaraMaskEdit, pItem->GetInPlaceWnd()));
    EXPECT_STREQ(L"010203", EditText(pItem));
    // The editor starts after the box and ends before the button.
    CRect rectEdit;
    // GetWindowRect answers in screen coordinates, while the cell and button rectangles are in the
    // grid's client coordinates, hence the conversion before comparing.
    pItem->GetInPlaceWnd()->GetWindowRect(rectEdit);
    grid.ScreenToClient(rectEdit);
    // The box ends inside the cell's first height; the editor's own margin,
    // that of the grid's font, stands between the box and the text.
    EXPECT_GE(rectEdit.left, pItem->GetRect().left + pItem->GetRect().Height());
    // With an exclusive right edge, exactly one pixel column stays free between the editor and the
    // button.
    EXPECT_EQ(pItem->GetButtonRect().left - 1, rectEdit.right);
    EXPECT_FALSE(pItem->GetButtonRect().IsRectEmpty());

    // The cases run in order on one cell, and changes is the running total. The second text
    // differs only in letter case and gives the same colour, so the total stays 1. "ff" is
    // incomplete and turns the cell automatic, making 2; the empty text finds it automatic
    // already; "ffffff" makes 3.
    const struct {
        LPCWSTR text;
        COLORREF color;
        size_t changes;
    } cases[] = {{L"0a0B0c", RGB(10, 11, 12), 1}, {L"0a0b0c", RGB(10, 11, 12), 1}, {L"ff", (COLORREF)-1, 2},
                 {L"", (COLORREF)-1, 2}, {L"ffffff", RGB(255, 255, 255), 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << CStringA(c.text).GetString());
        pItem->GetInPlaceWnd()->SetWindowText(c.text);
        EXPECT_TRUE(pItem->UpdateValueFromEdit());
        EXPECT_EQ(c.color, pItem->GetColor());
        EXPECT_EQ(c.changes, Changes());
    }
    EXPECT_TRUE(grid.EndEditItem(TRUE));
    EXPECT_EQ(nullptr, pItem->GetInPlaceWnd());
}

TEST_F(GridColorItem, AGridThatRefusesEditsKeepsTheColour)
{
    CZaraGridColorItem* pItem = Place(new CZaraGridColorItem(RGB(1, 2, 3)));
    grid.SetAcceptEditedValues(FALSE);
    Edit(pItem);
    pItem->GetInPlaceWnd()->SetWindowText(L"102030");
    // The answer is TRUE although the new text is dropped, so the return value does not tell
    // whether the colour changed.
    EXPECT_TRUE(pItem->UpdateValueFromEdit());
    EXPECT_EQ(RGB(1, 2, 3), pItem->GetColor());
    EXPECT_EQ(0u, Changes());
    grid.EndEditItem(FALSE);
}

TEST_F(GridColorItem, TheButtonOpensThePopupUnderTheCellAndItsChoiceGoesIntoTheCell)
{
    CZaraGridColorItem* pItem = Place(new CZaraGridColorItem(RGB(0, 255, 0)));
    CArray<COLORREF, COLORREF> palette;
    // The cell's own green is among the four, so the popup has a colour to show as the current
    // one.
    for (COLORREF c : {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(9, 9, 9)})
        palette.Add(c);
    pItem->SetColorPalette(palette);
    pItem->SetColumnsNumber(2);
    pItem->EnableAutomaticButton(L"Automatic", RGB(0, 0, 0));
    pItem->EnableOtherButton(L"More Colors...");
    Edit(pItem);
    // Taken before the popup opens, to contrast with the FALSE expected while it is open.
    EXPECT_TRUE(pItem->CanEndEdit());

    pItem->OnClickButton(pItem->GetButtonRect().CenterPoint());
    CColorPopup* pPopup = pItem->GetColorPopup();
    ASSERT_NE(nullptr, pPopup);
    ASSERT_NE(nullptr, pPopup->GetSafeHwnd());
    EXPECT_TRUE(pItem->IsButtonPressed());
    CZaraColorBar& bar = pPopup->GetColorBar();
    EXPECT_EQ(RGB(0, 255, 0), bar.GetColor());
    EXPECT_EQ(4, (int)bar.GetColors().GetSize());
    // Automatic row, four cells, separator, other row, last cell.
    EXPECT_EQ(8, bar.GetCount());
    EXPECT_EQ(bar.GetSafeHwnd(), ::GetFocus());

    // Placed against the current cell, one pixel in and under the button.
    CRect rectPlace;
    // The call fills the rectangle and returns the window whose client coordinates it uses.
    EXPECT_EQ(grid.GetSafeHwnd(), pPopup->GetParentItemRect(rectPlace)->GetSafeHwnd());
    EXPECT_EQ(pItem->GetRect(), rectPlace);
    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    CPoint ptCell(pItem->GetRect().left + 1, pItem->GetButtonRect().bottom + 1);
    grid.ClientToScreen(&ptCell);
    EXPECT_EQ(ptCell.x, rectPopup.left);

    // While it is open the edit stays, also when the focus goes to it.
    EXPECT_FALSE(pItem->CanEndEdit());
    EXPECT_FALSE(pItem->AllowsFocusLossTo(pPopup));
    EXPECT_TRUE(pItem->AllowsFocusLossTo(&owner));
    EXPECT_TRUE(grid.GetRow(1)->IsInPlaceEditing());

    // Choosing blue: the cell takes it, the row reports it once, the popup
    // closes and gives the grid the focus, which ends the edit with the
    // colour kept.
    CZaraToolBarColorButton* pBlue = DYNAMIC_DOWNCAST(CZaraToolBarColorButton, bar.GetButton(3));
    ASSERT_NE(nullptr, pBlue);
    ASSERT_EQ(RGB(0, 0, 255), pBlue->m_Color);
    const CPoint pt = pBlue->m_rect.CenterPoint();
    // The handle is kept because the popup goes away with the choice, and pPopup must not be used
    // after that.
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    // The click point is in the bar's own client coordinates, as WM_LBUTTONUP expects.
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    Pump();
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_EQ(RGB(0, 0, 255), pItem->GetColor());
    EXPECT_STREQ(L"0000ff", pItem->GetDisplayText());
    EXPECT_EQ(1u, Changes());
    EXPECT_EQ(nullptr, pItem->GetColorPopup());
    EXPECT_FALSE(pItem->IsButtonPressed());
    EXPECT_EQ(nullptr, pItem->GetInPlaceWnd());
    EXPECT_EQ(grid.GetSafeHwnd(), ::GetFocus());

    // Escape in a new popup closes it without a change.
    Edit(pItem);
    pItem->OnClickButton(CPoint());
    ASSERT_NE(nullptr, pItem->GetColorPopup());
    MSG msg = {pItem->GetColorPopup()->GetColorBar().GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    // The key goes straight to PreTranslateMessage, since SendMessage would bypass that step. TRUE
    // means the message was consumed and needs no dispatch.
    EXPECT_TRUE(pItem->GetColorPopup()->GetColorBar().PreTranslateMessage(&msg));
    Pump();
    EXPECT_EQ(nullptr, pItem->GetColorPopup());
    EXPECT_EQ(RGB(0, 0, 255), pItem->GetColor());
    // Still the one change from choosing blue.
    EXPECT_EQ(1u, Changes());
}

TEST_F(GridColorItem, ACellReplacedWhileItsPopupIsOpenTakesThePopupWithIt)
{
    CZaraGridColorItem* pItem = Place(new CZaraGridColorItem(RGB(5, 5, 5)));
    Edit(pItem);
    pItem->OnClickButton(CPoint());
    ASSERT_NE(nullptr, pItem->GetColorPopup());
    const HWND hwndPopup = pItem->GetColorPopup()->GetSafeHwnd();
    grid.EndEditItem(FALSE);
    // The old cell must not be touched after this, so the checks below use only the saved window
    // handle and the owner's log.
    ASSERT_TRUE(grid.GetRow(1)->ReplaceItem(1, new CZaraGridItem(COleVariant(7L)), FALSE, TRUE));
    Pump();
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_EQ(0u, Changes());
}

TEST_F(GridColorItem, AChoiceReachesOnlyAColourCellAndAnUnchangedColourReportsNothing)
{
    CZaraGridColorItem* pItem = Place(new CZaraGridColorItem(RGB(5, 5, 5)));
    // The current cell is an ordinary one: nothing happens.
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 0)));
    // The grid hands a choice to its current cell, not to the cell that last had a popup.
    grid.OnColorSelected(RGB(9, 9, 9));
    EXPECT_EQ(RGB(5, 5, 5), pItem->GetColor());
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 1)));
    grid.OnColorSelected(RGB(5, 5, 5));
    EXPECT_EQ(0u, Changes());
    // Automatic is a choice like the others: -1 differs from the stored colour, so it is stored
    // and reported once.
    grid.OnColorSelected((COLORREF)-1);
    EXPECT_EQ((COLORREF)-1, pItem->GetColor());
    EXPECT_EQ(1u, Changes());
}

TEST_F(GridColorItem, APressOnTheCurrentCellsButtonEditsAndOpensThePopup)
{
    CZaraGridColorItem* pItem = Place(new CZaraGridColorItem(RGB(5, 5, 5)));
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 1)));
    // The button has a rectangle before any edit begins, as long as the cell is the current one.
    const CRect rectButton = pItem->GetButtonRect();
    ASSERT_FALSE(rectButton.IsRectEmpty());
    const CPoint pt = rectButton.CenterPoint();
    // The left button counts as held only while the press is handled; it is released before the
    // checks so that later input does not see it down.
    grid_test_input::held = {VK_LBUTTON};
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    grid_test_input::held.clear();
    EXPECT_NE(nullptr, pItem->GetInPlaceWnd());
    ASSERT_NE(nullptr, pItem->GetColorPopup());
    EXPECT_TRUE(pItem->IsButtonPressed());
    // Closing the window directly stands for leaving without a choice: the cell forgets the popup
    // and reports nothing.
    const HWND hwndPopup = pItem->GetColorPopup()->GetSafeHwnd();
    ::SendMessageW(hwndPopup, WM_CLOSE, 0, 0);
    Pump();
    EXPECT_EQ(nullptr, pItem->GetColorPopup());
    EXPECT_EQ(0u, Changes());
}

}  // namespace
