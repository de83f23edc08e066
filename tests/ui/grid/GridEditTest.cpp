// In-place editing: keys and clicks that open the editor, the keys that
// close it, taking the text back into the cell's value by its type, list
// cells, scrolling with an open editor and the report control, which never
// edits.
#include "GridTestOwner.h"

#include "CZaraComboBox.h"
#include "CZaraEdit.h"
#include "CZaraGlobalData.h"
#include "CZaraMaskEdit.h"
#include "GridTestInput.h"

#include <set>
#include <vector>

namespace {

// These refer to the variables in grid_test_input itself, so a write here changes what the
// installed input source answers. Tests set them instead of pressing real keys or moving the
// mouse.
std::set<int>& g_held = grid_test_input::held;
CPoint& g_cursor = grid_test_input::cursor;

// What answers at the handle of a closed editor, as a new window that
// Windows gave the same handle would: it records the clicks it gets.
class HandleTaker : public CWnd {
public:
    // Owns the takers. Destroying a window does not free a plain CWnd object, so DestroyAll has to
    // delete each one made in LingeringEdit::DestroyWindow.
    static inline std::vector<HandleTaker*> all;
    std::vector<UINT> clicks;

    // DestroyWindow comes before delete so that the window never outlives its object. If a parent
    // has already taken the window down, the handle is null and the call just returns FALSE.
    // Clearing the list lets the next test count from zero.
    static void DestroyAll()
    {
        for (HandleTaker* p : all) {
            p->DestroyWindow();
            delete p;
        }
        all.clear();
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The range runs over down, up and double click of the left, right and middle buttons.
        // WM_MOUSEMOVE lies just below it and WM_MOUSEWHEEL just above, so neither counts as a
        // click.
        if (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK)
            clicks.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// An editor whose window outlives it, handed to a HandleTaker.
class LingeringEdit : public CZaraEdit {
public:
    // Reports success like a real destroy, but the window lives on under the same handle. Anything
    // later sent to that handle reaches HandleTaker::WindowProc, which shows whether a caller kept
    // using an editor it had closed.
    BOOL DestroyWindow() override
    {
        // Hidden, because a closed editor must not stay in sight beside the one that follows it.
        ShowWindow(SW_HIDE);
        HandleTaker* pTaker = new HandleTaker;
        // Detach runs first and takes the handle out of MFC's map. Attach needs that, since a
        // handle can belong to one permanent CWnd at a time.
        pTaker->Attach(Detach());
        HandleTaker::all.push_back(pTaker);
        return TRUE;
    }
};

// A cell that records how its edit ends and can keep its editor alive.
class RecordingItem : public CZaraGridItem {
public:
    explicit RecordingItem(const VARIANT& var) : CZaraGridItem(var) {}
    // Static, so one list gathers the calls of all recording cells in order. It outlives a test,
    // which is why SetUp clears it.
    static inline std::vector<const char*> calls;
    static inline bool lingering = false;

    // Logs and then forwards, so the cell behaves as usual. A "take" before "end" means the text
    // was read into the value; "end" alone means the edit closed without that.
    BOOL UpdateValueFromEdit() override
    {
        calls.push_back("take");
        return CZaraGridItem::UpdateValueFromEdit();
    }
    BOOL OnEndEdit() override
    {
        calls.push_back("end");
        return CZaraGridItem::OnEndEdit();
    }
    // The editor window of the last edit, or null.
    static inline CWnd* lastEdit = nullptr;

protected:
    CEdit* CreateEditCtrl() override
    {
        // The flag is read each time an editor is made, not when the cell is made. A test can
        // therefore set it after SetUp has filled the grid.
        CEdit* pEdit = lingering ? new LingeringEdit : CZaraGridItem::CreateEditCtrl();
        return pEdit;
    }
    CWnd* CreateInPlaceEdit(CRect rect, BOOL& bDefault) override
    {
        lastEdit = CZaraGridItem::CreateInPlaceEdit(rect, bDefault);
        return lastEdit;
    }
};

// Overrides the grid's cell factory, so that rows the grid fills itself hold recording cells. Each
// starts with an empty VARIANT, and both position arguments are ignored.
class RecordingGrid : public CZaraGridCtrl {
public:
    CZaraGridItem* CreateItem(int, int) override { return new RecordingItem(COleVariant()); }
};

// The base class depends on Grid, so its members need this-> here to be found. Tests built on the
// concrete aliases below can name them directly.
template <class Grid>
class EditFixture : public GridOwnerFixtureOf<Grid> {
protected:
    void SetUp() override
    {
        RecordingItem::calls.clear();
        RecordingItem::lingering = false;
        // The input source is swapped before the grid exists and put back after it is gone, so the
        // grid never runs on the real keyboard during a test.
        m_old = grid_test_input::Install();
        GridOwnerFixtureOf<Grid>::SetUp();
        // A child window counts as visible only when its parents are, so the tests on focus and on
        // IsWindowVisible need the owner shown.
        this->owner.ShowWindow(SW_SHOW);
        // The tests rely on the values these rows get: row 3, column 2 holds 32 and row 3, column
        // 1 holds 31. Forty rows also leave room to scroll down.
        this->AddRows(40);
    }
    void TearDown() override
    {
        // The grid goes first, because closing an editor that is still open can add one more
        // taker. DestroyAll then finds them all, and the real input source returns last.
        GridOwnerFixtureOf<Grid>::TearDown();
        HandleTaker::DestroyAll();
        zara_grid_input::SetSource(m_old);
        g_held.clear();
    }
    // The held keys last for this one press. They replace whatever the test had put into g_held,
    // and the set is empty afterwards. SendMessage returns only when the key has been handled, so
    // clearing then is not too early.
    void Key(UINT vk, std::initializer_list<int> held = {})
    {
        g_held = std::set<int>(held);
        this->grid.SendMessage(WM_KEYDOWN, vk, 0);
        g_held.clear();
    }
    // A key pressed in the open editor passes the grid's pre-translation.
    BOOL EditorKey(UINT vk)
    {
        CWnd* pEdit = this->grid.GetInplaceEditWnd();
        // The message is handed to the pre-translation alone and never dispatched. TRUE means the
        // grid used the key up; FALSE means it would have gone on to the window, which does not
        // happen here. Without an editor the grid is the target.
        MSG msg = {pEdit != nullptr ? pEdit->GetSafeHwnd() : this->grid.GetSafeHwnd(), WM_KEYDOWN, vk, 1, 0, {}};
        return this->grid.PreTranslateMessage(&msg);
    }
    // Needed beside Key, because a WM_KEYDOWN that is sent directly does not pass TranslateMessage
    // and so brings no WM_CHAR.
    void Char(UINT ch) { this->grid.SendMessage(WM_CHAR, ch, 0); }
    CZaraGridItem* Cell(int nRow, int nColumn) { return this->grid.GetRow(nRow)->GetItem(nColumn); }
    // Gives an empty string both for an empty editor and for none, so the tests assert that an
    // editor is open before they compare the text.
    CString EditText()
    {
        CString str;
        if (CWnd* pEdit = this->grid.GetInplaceEditWnd())
            pEdit->GetWindowText(str);
        return str;
    }
    // A failed ASSERT_TRUE leaves this helper only. The test that called it is marked as failed
    // but runs on.
    void Select(int nRow, int nColumn) { ASSERT_TRUE(this->grid.SetCurSel(CZaraGridCellID(nRow, nColumn))); }
    // Puts a list cell showing "Beta" with these options into column 0.
    CZaraGridItem* PutListCell(int nRow, std::initializer_list<LPCTSTR> options)
    {
        CZaraGridItem* pItem = new CZaraGridItem(COleVariant(L"Beta"));
        for (LPCTSTR lpszOption : options)
            pItem->AddOption(lpszOption);
        pItem->SetFlags(CZaraGridItem::FlagList | CZaraGridItem::FlagVCenter);
        EXPECT_TRUE(this->grid.GetRow(nRow)->ReplaceItem(0, pItem));
        // The layout is redone after a cell is replaced, since the tests go on to use the new
        // cell's rectangle for clicks and button positions.
        this->grid.AdjustLayout();
        return pItem;
    }
    // Packs client coordinates, as the mouse button messages expect them; each part keeps its low
    // 16 bits.
    static LPARAM At(CPoint pt) { return MAKELPARAM(pt.x, pt.y); }

    zara_grid_input::Source m_old = {};
};

using GridEdit = EditFixture<CZaraGridCtrl>;
using GridEditRecording = EditFixture<RecordingGrid>;

TEST_F(GridEdit, ATypedDigitOpensTheEditorWithOnlyThatDigitAndEnterTakesIt)
{
    Select(2, 1);
    Char('7');
    ASSERT_NE(nullptr, grid.GetInplaceEditWnd());
    EXPECT_TRUE(grid.GetRow(2)->IsInPlaceEditing());
    // The cell held 21 before. The editor shows "7" rather than "217" or "21", so the typed digit
    // replaced the text instead of joining it.
    EXPECT_EQ(CString(L"7"), EditText());
    const auto begins = owner.Of(ZARA_GRID_ITEM_BEGININPLACEEDIT);
    ASSERT_EQ(1u, begins.size());
    EXPECT_EQ(0x20000, begins[0].record.param);
    EXPECT_EQ(2, begins[0].record.row);

    EXPECT_TRUE(EditorKey(VK_RETURN));
    EXPECT_EQ(nullptr, grid.GetInplaceEditWnd());
    EXPECT_FALSE(grid.GetRow(2)->IsInPlaceEditing());
    EXPECT_EQ(7, Cell(2, 1)->GetValue().lVal);
    EXPECT_EQ(VT_I4, Cell(2, 1)->GetValue().vt);
    ASSERT_EQ(1u, owner.Of(ZARA_GRID_ITEM_CHANGED).size());
    // The change notification is already there when the key returns, but the end of the edit is
    // looked for only after the message queue has run.
    Pump();
    const auto ends = owner.Of(ZARA_GRID_ITEM_ENDINPLACEEDIT);
    ASSERT_EQ(1u, ends.size());
    EXPECT_EQ(0x11, ends[0].record.param);
    EXPECT_EQ(Cell(2, 1), ends[0].record.item);
}

// A cell whose editor class makes no control.
class NoEditorItem : public CZaraGridItem {
public:
    NoEditorItem() : CZaraGridItem(COleVariant(5L)) {}
    CEdit* CreateEditCtrl() override { return nullptr; }
};

// A derived cell that makes no edit control opens no editor: the edit key
// leaves the cell closed and the grid without an editor.
TEST_F(GridEdit, ACellThatMakesNoEditControlOpensNoEditor)
{
    ASSERT_TRUE(grid.GetRow(2)->ReplaceItem(1, new NoEditorItem));
    grid.AdjustLayout();
    Select(2, 1);
    Key(VK_F2);
    // The grid, the cell and the row each answer for themselves whether an edit is open, so a
    // refusal has to leave all three closed.
    EXPECT_EQ(nullptr, grid.GetInplaceEditWnd());
    EXPECT_FALSE(Cell(2, 1)->IsInPlaceEditing());
    EXPECT_FALSE(grid.GetRow(2)->IsInPlaceEditing());
    EXPECT_EQ(5, Cell(2, 1)->GetValue().lVal);
}

// A spin cell merged with the cell below keeps its spin control within its
// own cell's height, not the merged area's.
TEST_F(GridEdit, TheSpinOfAMergedCellTakesItsOwnCellsHeight)
{
    Cell(1, 1)->EnableSpinControl(TRUE, 0, 100);
    ASSERT_TRUE(grid.MergeRange(CZaraGridRange(1, 1, 1, 2), FALSE));
    grid.AdjustLayout();
    Select(1, 1);
    Key(VK_F2);
    CWnd* pSpin = grid.GetRow(1)->GetInplaceSpinWnd();
    ASSERT_NE(nullptr, pSpin);
    CRect rectSpin;
    pSpin->GetWindowRect(rectSpin);
    // GetWindowRect gives screen coordinates and the cell's rectangle is in the grid's client
    // area, so the spin has to be converted before the two are compared.
    grid.ScreenToClient(rectSpin);
    const CRect rectCell = Cell(1, 1)->GetRect();
    EXPECT_EQ(rectCell.top + 2, rectSpin.top);
    // With a cell from 40 to 60 the spin runs from 42 to 59. Had it followed the merged area, its
    // bottom would lie about a row lower.
    EXPECT_EQ(rectCell.bottom - 1, rectSpin.bottom);
}

// A disabled cell of a text, number or boolean type shows its editor on the
// window colour; a date cell keeps the default colours.
TEST_F(GridEdit, ADisabledCellOfATextNumberOrBooleanTypeEditsOnTheWindowColour)
{
    COleVariant varCy;
    // CY counts ten-thousandths, so 12345 stands for 1.2345.
    varCy.cyVal.int64 = 12345;
    varCy.vt = VT_CY;
    DECIMAL dec = {};
    dec.Lo32 = 7;
    COleVariant varDec;
    varDec.decVal = dec;
    // The type must be set after decVal. A DECIMAL covers the whole VARIANT, including vt, so the
    // assignment before it overwrites the type.
    varDec.vt = VT_DECIMAL;
    struct Case {
        const char* name;
        COleVariant value;
        bool bWindow;
    } const cases[] = {
        {"long", COleVariant(5L), true},
        {"text", COleVariant(L"x"), true},
        {"currency", varCy, true},
        {"decimal", varDec, true},
        {"boolean", COleVariant((short)VARIANT_TRUE, VT_BOOL), true},
        {"date", COleVariant(COleDateTime(2024, 1, 2, 0, 0, 0)), false},
    };
    CClientDC dc(&grid);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraGridItem* pItem = new CZaraGridItem(c.value);
        ASSERT_TRUE(grid.GetRow(1)->ReplaceItem(1, pItem));
        // Makes sure the cell kept the type. Otherwise the case would pass or fail for a different
        // type than the one it names.
        ASSERT_EQ(c.value.vt, pItem->GetValue().vt);
        pItem->Enable(FALSE);
        // A marker colour, set again for each case because all of them share one device context.
        // If OnCtlColor leaves the background alone, the marker is read back; without the reset,
        // the date case would see the window colour of the case before.
        dc.SetBkColor(RGB(1, 2, 3));
        const HBRUSH hBrush = pItem->OnCtlColor(&dc, CTLCOLOR_EDIT);
        // A null brush means the cell made no choice and leaves the colours to the default
        // handling.
        EXPECT_EQ(c.bWindow ? (HBRUSH)g_globalData.m_brWindow.GetSafeHandle() : nullptr, hBrush);
        EXPECT_EQ(c.bWindow ? g_globalData.m_clrWindow : RGB(1, 2, 3), dc.GetBkColor());
    }
}

// The grid's current cell lies in another row: the caption row has no
// cell of its own to edit.
TEST_F(GridEdit, EditingACaptionRowOpensNoEditorOfAnotherRowsCell)
{
    CZaraGridRow* pCaption = grid.CreateGridCaptionRow(L"Section");
    grid.AddRow(pCaption, FALSE);
    grid.AdjustLayout();
    Select(2, 1);
    EXPECT_FALSE(grid.EditItem(pCaption));
    EXPECT_FALSE(pCaption->IsInPlaceEditing());
    EXPECT_FALSE(grid.GetRow(2)->IsInPlaceEditing());
    EXPECT_EQ(nullptr, grid.GetInplaceEditWnd());
    EXPECT_FALSE(Cell(2, 1)->IsInPlaceEditing());
}

TEST_F(GridEdit, F2OpensOnTheValueAndEscapeClosesWithoutTakingIt)
{
    Select(3, 2);
    Key(VK_F2);
    ASSERT_NE(nullptr, grid.GetInplaceEditWnd());
    EXPECT_EQ(CString(L"32"), EditText());
    EXPECT_EQ(0x400u, grid.GetBeginEditReason());
    // The text is changed first so that taking it would show: the cell would turn to 99 and a
    // change would be reported. With the text still "32", a wrong take would go unseen.
    grid.GetInplaceEditWnd()->SetWindowText(L"99");
    EXPECT_TRUE(EditorKey(VK_ESCAPE));
    EXPECT_EQ(nullptr, grid.GetInplaceEditWnd());
    EXPECT_TRUE(grid.IsEditCancelled());
    EXPECT_EQ(32, Cell(3, 2)->GetValue().lVal);
    EXPECT_TRUE(owner.Of(ZARA_GRID_ITEM_CHANGED).empty());
    Pump();
    const auto ends = owner.Of(ZARA_GRID_ITEM_ENDINPLACEEDIT);
    ASSERT_EQ(1u, ends.size());
    EXPECT_EQ(0x402, ends[0].record.param);
}

TEST_F(GridEdit, ShiftEnterStaysInTheEditorAndCtrlCharactersStartNothing)
{
    Select(1, 0);
    Key(VK_F2);
    ASSERT_NE(nullptr, grid.GetInplaceEditWnd());
    g_held = {VK_SHIFT};
    // FALSE leaves Shift+Enter to the editor instead of ending the edit. The modifier goes into
    // g_held by hand, as EditorKey takes none.
    EXPECT_FALSE(EditorKey(VK_RETURN));
    g_held.clear();
    EXPECT_NE(nullptr, grid.GetInplaceEditWnd());
    EXPECT_TRUE(EditorKey(VK_ESCAPE));

    g_held = {VK_CONTROL};
    Char('x');
    g_held.clear();
    EXPECT_EQ(nullptr, grid.GetInplaceEditWnd());
    // Tab and Escape never open the editor; a blank with Shift selects.
    Char(VK_TAB);
    Char(VK_ESCAPE);
    EXPECT_EQ(nullptr, grid.GetInplaceEditWnd());
}

TEST_F(GridEdit, AReadOnlyGridNeverEdits)
{
    grid.SetReadOnly(TRUE);
    Select(1, 1);
    Key(VK_F2);
    Char('5');
    EXPECT_EQ(nullptr, grid.GetInplaceEditWnd());
    // No begin notification either, so the edit is turned down before the owner hears of it, not
    // opened and closed again.
    EXPECT_TRUE(owner.Of(ZARA_GRID_ITEM_BEGININPLACEEDIT).empty());
}

TEST_F(GridEdit, AClickOutsideTheEditorTakesTheValueButARefusedOneKeepsTheEditor)
{
    // A byte cell refuses 300.
    CZaraGridRow* pRow = grid.GetRow(4);
    VARIANT var;
    var.vt = VT_UI1;
    var.bVal = 5;
    CZaraGridItem* pByte = new CZaraGridItem(var);
    ASSERT_TRUE(pRow->ReplaceItem(1, pByte));
    grid.AdjustLayout();
    Select(4, 1);
    Key(VK_F2);
    ASSERT_NE(nullptr, grid.GetInplaceEditWnd());
    grid.GetInplaceEditWnd()->SetWindowText(L"300");
    const CPoint ptOutside = grid.GetRow(8)->GetItem(0)->GetRect().CenterPoint();
    // The cursor is kept in screen coordinates while the message carries client ones. Both must
    // name the same point, or the two would disagree about where the click fell.
    g_cursor = ptOutside;
    grid.ClientToScreen(&g_cursor);
    MSG msg = {grid.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(ptOutside), 0, {}};
    // A byte holds 0 to 255, so 300 is refused. TRUE swallows the click, which keeps it from
    // moving on to row 8 while the editor still holds a bad text.
    EXPECT_TRUE(grid.PreTranslateMessage(&msg));
    EXPECT_NE(nullptr, grid.GetInplaceEditWnd());
    EXPECT_EQ(5, pByte->GetValue().bVal);

    grid.GetInplaceEditWnd()->SetWindowText(L"200");
    // The same message again: 200 fits, the editor closes, and FALSE lets the click go on to the
    // grid.
    EXPECT_FALSE(grid.PreTranslateMessage(&msg));
    EXPECT_EQ(nullptr, grid.GetInplaceEditWnd());
    EXPECT_EQ(200, pByte->GetValue().bVal);
    Pump();
    const auto ends = owner.Of(ZARA_GRID_ITEM_ENDINPLACEEDIT);
    // Two clicks but one end, since the refused attempt did not end the edit.
    ASSERT_EQ(1u, ends.size());
    EXPECT_EQ(0x20004, ends[0].record.param);
}

TEST_F(GridEdit, TextsAreTakenByTheValuesType)
{
    // The rows pin the edges of each type. Out-of-range bytes are refused and leave 0; "42abc"
    // yields its leading 42; VT_INT comes back as VT_I4; an empty text makes a double 0. "True"
    // gives True, while "true" is accepted but gives False. The largest VT_UI8 value would not fit
    // a signed 64-bit number.
    struct Case {
        VARTYPE vt;
        const wchar_t* text;
        BOOL accepted;
        const wchar_t* shown;  // FormatItem afterwards
        VARTYPE vtAfter;
    } cases[] = {
        {VT_UI1, L"300", FALSE, L"0", VT_UI1},
        {VT_UI1, L"-1", FALSE, L"0", VT_UI1},
        {VT_UI1, L"255", TRUE, L"255", VT_UI1},
        {VT_INT, L"12", TRUE, L"12", VT_I4},
        {VT_I2, L"42abc", TRUE, L"42", VT_I2},
        {VT_R8, L"2.5", TRUE, L"2.50", VT_R8},
        {VT_R8, L"", TRUE, L"0.00", VT_R8},
        {VT_BSTR, L"text", TRUE, L"text", VT_BSTR},
        {VT_BOOL, L"true", TRUE, L"False", VT_BOOL},
        {VT_BOOL, L"True", TRUE, L"True", VT_BOOL},
        {VT_UI8, L"18446744073709551615", TRUE, L"18446744073709551615", VT_UI8},
        {VT_DATE, L"1.1.2000", FALSE, nullptr, VT_DATE},
    };
    for (const Case& c : cases) {
        VARIANT var;
        ::VariantInit(&var);
        var.vt = c.vt;
        // Clears all eight bytes of the value, so every numeric type in the table starts from zero
        // whatever its width.
        var.llVal = 0;
        if (c.vt == VT_BSTR)
            var.bstrVal = ::SysAllocString(L"");
        // VariantClear frees the string right after this, so the test depends on the cell keeping
        // its own copy.
        CZaraGridItem* pItem = new CZaraGridItem(var);
        ::VariantClear(&var);
        ASSERT_TRUE(grid.GetRow(0)->ReplaceItem(0, pItem));
        EXPECT_EQ(c.accepted, pItem->TextToValue(c.text)) << c.text;
        EXPECT_EQ(c.vtAfter, pItem->GetValue().vt) << c.text;
        // The refused date has no text to compare, so only its result and its type are checked.
        if (c.shown != nullptr) {
            EXPECT_EQ(CString(c.shown), pItem->FormatItem()) << c.text;
        }
    }
}

TEST_F(GridEdit, AReadOnlyListCellStepsItsOptionsByTheTypedLetter)
{
    // The search starts after the shown option, wraps round and ignores case. From Beta, 'b' finds
    // bravo; the next 'b' passes the end and Alpha and comes to Beta; the blank then moves one on
    // to bravo. That makes three changes, each reported.
    CZaraGridItem* pItem = PutListCell(1, {L"Alpha", L"Beta", L"bravo"});
    pItem->SetReadOnly(TRUE);
    Select(1, 0);
    Char('b');
    EXPECT_EQ(CString(L"bravo"), pItem->FormatItem());
    EXPECT_EQ(nullptr, grid.GetInplaceEditWnd());  // the editor closed again
    Char('b');
    EXPECT_EQ(CString(L"Beta"), pItem->FormatItem());
    // A blank steps to the next option.
    Char(' ');
    EXPECT_EQ(CString(L"bravo"), pItem->FormatItem());
    EXPECT_EQ(3u, owner.Of(ZARA_GRID_ITEM_CHANGED).size());
}

TEST_F(GridEdit, ABooleanCellEditsOnlyOnceAllowedAndOffersTheGridsTexts)
{
    CZaraGridItem* pItem = new CZaraGridItem(COleVariant((short)VARIANT_TRUE, VT_BOOL));
    EXPECT_FALSE(pItem->IsAllowEdit());
    EXPECT_EQ((DWORD)CZaraGridItem::FlagList, pItem->GetFlags() & CZaraGridItem::FlagList);
    ASSERT_TRUE(grid.GetRow(5)->ReplaceItem(2, pItem));
    grid.AdjustLayout();
    Select(5, 2);
    CPoint pt = pItem->GetRect().CenterPoint();
    // OnEdit is called on the row itself, so the refusal comes from the cell's own permission and
    // not from how the grid treats a click or key.
    EXPECT_FALSE(grid.GetRow(5)->OnEdit(&pt));
    pItem->AllowEdit(TRUE);
    ASSERT_TRUE(grid.GetRow(5)->OnEdit(&pt));
    ASSERT_NE(nullptr, pItem->GetComboWnd());
    EXPECT_EQ(2, pItem->GetComboWnd()->GetCount());
    EXPECT_EQ(1u, pItem->GetComboWnd()->GetItemData(0));
    CString str;
    pItem->GetComboWnd()->GetLBText(1, str);
    EXPECT_EQ(CString(L"False"), str);
    grid.EndEditItem(FALSE);
    // The two texts were options for the length of the edit only. The cell has none left once the
    // combo box is closed.
    EXPECT_EQ(0, pItem->GetOptionCount());
}

TEST_F(GridEditRecording, VerticalScrollsTakeTheEditedTextAndSidewaysScrollsDropIt)
{
    // Five columns of 150 make the row wider by 750, so that the sideways scroll below has
    // somewhere to go.
    for (int i = 0; i < 5; i++)
        grid.InsertColumn(grid.GetColumnCount(), L"wide", 150);
    grid.AdjustLayout();
    Select(1, 1);
    Key(VK_F2);
    ASSERT_NE(nullptr, grid.GetInplaceEditWnd());
    grid.GetInplaceEditWnd()->SetWindowText(L"55");
    // Cleared after the editor is open, so that the list holds just what the scroll causes.
    RecordingItem::calls.clear();
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ((std::vector<const char*>{"take", "end"}), RecordingItem::calls);
    EXPECT_EQ(55, Cell(1, 1)->GetValue().lVal);
    // The position counts in pixels: one line down equals one row height.
    EXPECT_EQ(grid.GetRowHeight(), grid.GetVertScrollPos());

    Key(VK_F2);
    ASSERT_NE(nullptr, grid.GetInplaceEditWnd());
    grid.GetInplaceEditWnd()->SetWindowText(L"66");
    RecordingItem::calls.clear();
    grid.SendMessage(WM_HSCROLL, SB_LINERIGHT);
    // No "take" this time, so 66 is dropped and the cell keeps the 55 from the first scroll.
    EXPECT_EQ((std::vector<const char*>{"end"}), RecordingItem::calls);
    EXPECT_EQ(55, Cell(1, 1)->GetValue().lVal);
    EXPECT_TRUE(grid.IsEditCancelled());
}

TEST_F(GridEditRecording, ADoubleClickSendsNothingToTheEditorItClosed)
{
    RecordingItem::lingering = true;
    Select(2, 1);
    // Notifications from selecting the cell and from setting up are dropped, so the begins counted
    // below belong to the two edits.
    owner.received.clear();
    Key(VK_F2);
    ASSERT_NE(nullptr, grid.GetInplaceEditWnd());
    // The double click of a second press on the edited cell.
    const CPoint pt = Cell(2, 1)->GetRect().CenterPoint();
    // This ends the first edit and opens a second. The first editor's handle still answers,
    // through the taker, so a click forwarded to the old handle would be recorded instead of
    // vanishing.
    grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(pt));
    // One taker means that exactly one editor has been closed so far; the one now open has not
    // reached its DestroyWindow.
    ASSERT_EQ(1u, HandleTaker::all.size());
    EXPECT_TRUE(HandleTaker::all[0]->clicks.empty());
    ASSERT_NE(nullptr, grid.GetInplaceEditWnd());
    EXPECT_TRUE(grid.GetInplaceEditWnd()->IsWindowVisible());
    // The new editor's begin notification carries the double click's
    // reason, not the reset of the edit that ended.
    const auto begins = owner.Of(ZARA_GRID_ITEM_BEGININPLACEEDIT);
    ASSERT_EQ(2u, begins.size());
    EXPECT_EQ(0x400, begins[0].record.param);
    EXPECT_EQ(0x18000, begins[1].record.param);
}

TEST_F(GridEdit, AQuickClickOnTheCurrentCellEditsAndAClickOnAnotherCellSelects)
{
    Select(3, 1);
    const CPoint pt = Cell(3, 1)->GetRect().CenterPoint();
    // The button is in the held set while it is down and leaves it before the release is sent, so
    // that key state and messages tell the same story.
    g_held = {VK_LBUTTON};
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(pt));
    EXPECT_TRUE(grid.IsClickPending());
    g_held.clear();
    grid.SendMessage(WM_LBUTTONUP, 0, At(pt));
    ASSERT_NE(nullptr, grid.GetInplaceEditWnd());
    EXPECT_EQ(0x8000u, grid.GetBeginEditReason());
    EXPECT_EQ(CString(L"31"), EditText());
    EXPECT_TRUE(grid.EndEditItem(TRUE));

    // Held past the timer the press only selects.
    g_held = {VK_LBUTTON};
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(pt));
    // The timer message is sent by hand, so the test need not wait. It arrives between press and
    // release and makes the press too long to count as a quick click.
    grid.SendMessage(WM_TIMER, 1);
    g_held.clear();
    grid.SendMessage(WM_LBUTTONUP, 0, At(pt));
    EXPECT_EQ(nullptr, grid.GetInplaceEditWnd());
}

// Columns run from 0 to 2. Tab at (2, 2) therefore goes to (3, 0), Shift+Tab goes back over the
// same edge, and a Tab inside the row moves one column.
TEST_F(GridEdit, TabStepsToTheNextCellAndWrapsToTheNextRow)
{
    Select(2, 2);
    Key(VK_TAB);
    EXPECT_EQ(CZaraGridCellID(3, 0), grid.GetCurSel());
    Key(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(CZaraGridCellID(2, 2), grid.GetCurSel());
    Key(VK_TAB);
    EXPECT_EQ(CZaraGridCellID(3, 0), grid.GetCurSel());
    Key(VK_TAB);
    EXPECT_EQ(CZaraGridCellID(3, 1), grid.GetCurSel());
}

TEST_F(GridEdit, SettingTheValueOfAnEditedCellReopensItsEditor)
{
    Select(6, 0);
    Key(VK_F2);
    CWnd* pFirst = grid.GetInplaceEditWnd();
    ASSERT_NE(nullptr, pFirst);
    EXPECT_TRUE(Cell(6, 0)->SetValue(COleVariant(123L)));
    ASSERT_NE(nullptr, grid.GetInplaceEditWnd());
    EXPECT_EQ(CString(L"123"), EditText());
    // F2 gave the reason 0x400. A different one here shows that the editor was opened anew and not
    // merely given a new text.
    EXPECT_EQ(0x4000u, grid.GetBeginEditReason());
}

TEST_F(GridEdit, TheFocusLeavingForAnotherWindowTakesTheValueUnlessItIsRefused)
{
    CEdit other;
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, CRect(0, 320, 100, 340), &owner, 99));
    Select(2, 1);
    Key(VK_F2);
    ASSERT_NE(nullptr, grid.GetInplaceEditWnd());
    grid.GetInplaceEditWnd()->SetFocus();
    // The editor must really have the focus first, or moving it to the other window would take
    // nothing away from the editor.
    ASSERT_EQ(grid.GetInplaceEditWnd(), CWnd::GetFocus());
    grid.GetInplaceEditWnd()->SetWindowText(L"77");
    // SetFocus delivers WM_KILLFOCUS before it returns, so the value can be checked at once
    // without pumping messages.
    other.SetFocus();
    EXPECT_EQ(nullptr, grid.GetInplaceEditWnd());
    EXPECT_EQ(77, Cell(2, 1)->GetValue().lVal);
    EXPECT_FALSE(grid.IsFocused());

    // A byte cell refuses 300 and its editor takes the focus back.
    VARIANT var;
    var.vt = VT_UI1;
    var.bVal = 5;
    ASSERT_TRUE(grid.GetRow(3)->ReplaceItem(1, new CZaraGridItem(var)));
    grid.AdjustLayout();
    Select(3, 1);
    Key(VK_F2);
    ASSERT_NE(nullptr, grid.GetInplaceEditWnd());
    grid.GetInplaceEditWnd()->SetFocus();
    grid.GetInplaceEditWnd()->SetWindowText(L"300");
    other.SetFocus();
    ASSERT_NE(nullptr, grid.GetInplaceEditWnd());
    EXPECT_EQ(grid.GetInplaceEditWnd(), CWnd::GetFocus());
    EXPECT_EQ(5, Cell(3, 1)->GetValue().bVal);
    // The window is destroyed while its object still exists, as the object is a local that goes
    // away at the end of the test.
    other.DestroyWindow();
}

TEST_F(GridEdit, F4AndAltDownDropTheListOfAListCellAndAPickIsTaken)
{
    CZaraGridItem* pItem = PutListCell(2, {L"Alpha", L"Beta", L"Gamma"});
    Select(2, 0);
    Key(VK_F4);
    ASSERT_NE(nullptr, pItem->GetComboWnd());
    EXPECT_EQ(0x800u, grid.GetBeginEditReason());
    EXPECT_TRUE(pItem->IsButtonPressed());
    // Index 1 is Beta, the cell's value, so the list opens on what the cell shows and not on its
    // first entry.
    EXPECT_EQ(1, pItem->GetComboWnd()->GetCurSel());  // the shown option
    EXPECT_NE(0, pItem->GetComboWnd()->SendMessage(CB_GETDROPPEDSTATE));
    // Picking Gamma in the list takes it into the cell.
    pItem->GetComboWnd()->SetCurSel(2);
    // SetCurSel from code sends no notification, so the ones a user's pick would cause are sent to
    // the grid by hand. The first takes the choice; the second, sent when the list closes,
    // releases the button.
    grid.SendMessage(WM_COMMAND, MAKEWPARAM(32766, CBN_SELENDOK), (LPARAM)pItem->GetComboWnd()->GetSafeHwnd());
    EXPECT_EQ(CString(L"Gamma"), pItem->FormatItem());
    grid.SendMessage(WM_COMMAND, MAKEWPARAM(32766, CBN_CLOSEUP), (LPARAM)pItem->GetComboWnd()->GetSafeHwnd());
    EXPECT_FALSE(pItem->IsButtonPressed());
    EXPECT_TRUE(EditorKey(VK_ESCAPE));
    EXPECT_EQ(nullptr, pItem->GetComboWnd());

    // Alt+Down before any editor is open does the same through the
    // pre-translation, and is taken whatever the cell.
    MSG msg = {grid.GetSafeHwnd(), WM_SYSKEYDOWN, VK_DOWN, 0, 0, {}};
    EXPECT_TRUE(grid.PreTranslateMessage(&msg));
    ASSERT_NE(nullptr, pItem->GetComboWnd());
    EXPECT_EQ(0x40200u, grid.GetBeginEditReason());
    EXPECT_TRUE(grid.EndEditItem(FALSE));
    Select(4, 1);
    // This cell has no list. The key is still used up, but no editor opens.
    EXPECT_TRUE(grid.PreTranslateMessage(&msg));
    EXPECT_EQ(nullptr, grid.GetInplaceEditWnd());
}

TEST_F(GridEdit, OnlyTheCurrentListCellShowsItsButtonAndAPressOnItOpensTheList)
{
    CZaraGridItem* pItem = PutListCell(2, {L"Alpha", L"Beta"});
    EXPECT_TRUE(pItem->GetButtonRect().IsRectEmpty());
    Select(2, 0);
    const CRect rectButton = pItem->GetButtonRect();
    ASSERT_FALSE(rectButton.IsRectEmpty());
    EXPECT_EQ(pItem->GetRect().right, rectButton.right);
    // The button is nearly square and sits at the cell's right edge: with a base height of 20 it
    // is 17 wide.
    EXPECT_EQ(grid.GetBaseHeight() - 3, rectButton.Width());
    // It moves with the rows.
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(pItem->GetRect().top + 1, pItem->GetButtonRect().top);
    // The rectangle has to follow the cell when rows scroll, or the press below would hit the
    // button's old place.
    EXPECT_EQ(rectButton.top - grid.GetRowHeight(), pItem->GetButtonRect().top);
    // A press on it opens the editor and drops the list at once.
    g_held = {VK_LBUTTON};
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(pItem->GetButtonRect().CenterPoint()));
    g_held.clear();
    ASSERT_NE(nullptr, pItem->GetComboWnd());
    EXPECT_TRUE(pItem->IsButtonPressed());
    // The list opens on the press itself, so no click is left waiting for the release or the timer
    // as it would be elsewhere in the current cell.
    EXPECT_FALSE(grid.IsClickPending());
    EXPECT_TRUE(grid.EndEditItem(FALSE));
    Select(3, 0);
    EXPECT_TRUE(pItem->GetButtonRect().IsRectEmpty());
    // A read-only grid shows no button.
    grid.SetReadOnly(TRUE);
    Select(2, 0);
    EXPECT_TRUE(pItem->GetButtonRect().IsRectEmpty());
}

TEST_F(GridEdit, ClipboardAndSelectionKeysReachTheOpenEditor)
{
    Select(5, 2);
    Key(VK_F2);
    CWnd* pEdit = grid.GetInplaceEditWnd();
    ASSERT_NE(nullptr, pEdit);
    pEdit->SetWindowText(L"abcdef");
    // Puts the caret after the first letter with nothing selected, so the selection from 0 to 6
    // found below can only come from Ctrl+A.
    pEdit->SendMessage(EM_SETSEL, 1, 1);
    g_held = {VK_CONTROL};
    EXPECT_TRUE(EditorKey('A'));
    g_held.clear();
    DWORD dwStart = 0, dwEnd = 0;
    pEdit->SendMessage(EM_GETSEL, (WPARAM)&dwStart, (LPARAM)&dwEnd);
    EXPECT_EQ(0u, dwStart);
    EXPECT_EQ(6u, dwEnd);
    // Delete goes to the editor; a plain letter is left to it.
    pEdit->SendMessage(EM_SETSEL, 0, 1);
    EXPECT_TRUE(EditorKey(VK_DELETE));
    CString str;
    pEdit->GetWindowText(str);
    EXPECT_EQ(CString(L"bcdef"), str);
    EXPECT_FALSE(EditorKey('Q'));
}

TEST_F(GridEdit, AMaskedCellEditsItsFullTextInAMaskedEdit)
{
    CZaraGridItem* pMasked = new CZaraGridItem(COleVariant(L"(415) 555-1234"), 0, L"(DDD) DDD-DDDD",
                                               L"(___) ___-____", nullptr);
    ASSERT_TRUE(grid.GetRow(1)->ReplaceItem(0, pMasked));
    CZaraGridItem* pHex = new CZaraGridItem(COleVariant(L"1F"), 0, nullptr, nullptr, L"0123456789ABCDEF");
    ASSERT_TRUE(grid.GetRow(1)->ReplaceItem(1, pHex));
    grid.AdjustLayout();
    Select(1, 0);
    Key(VK_F2);
    CZaraMaskEdit* pEdit = DYNAMIC_DOWNCAST(CZaraMaskEdit, grid.GetInplaceEditWnd());
    ASSERT_NE(nullptr, pEdit);
    // With both flags off, the window text includes the brackets, blank and dash, so the cell and
    // the editor exchange the same 14 characters.
    EXPECT_FALSE(pEdit->m_bGetInputOnly);
    EXPECT_FALSE(pEdit->m_bSetInputOnly);
    EXPECT_EQ(CString(L"(415) 555-1234"), EditText());
    // A letter is refused where the mask wants a digit; a digit is taken.
    pEdit->SetSel(6, 6);
    pEdit->SendMessage(WM_CHAR, 'x', 1);
    pEdit->SendMessage(WM_CHAR, '9', 1);
    EXPECT_TRUE(EditorKey(VK_RETURN));
    EXPECT_EQ(CString(L"(415) 955-1234"), pMasked->FormatItem());

    Select(1, 1);
    Key(VK_F2);
    pEdit = DYNAMIC_DOWNCAST(CZaraMaskEdit, grid.GetInplaceEditWnd());
    ASSERT_NE(nullptr, pEdit);
    // This cell has a list of allowed characters but no mask. None of X, Y and Z is in it, so the
    // new text is refused as a whole and "1F" stays.
    EXPECT_FALSE(pEdit->SendMessage(WM_SETTEXT, 0, (LPARAM)L"XYZ"));
    EXPECT_EQ(CString(L"1F"), EditText());
    EXPECT_TRUE(EditorKey(VK_ESCAPE));
}

class ReportEdit : public ReportOwnerFixture {};

TEST_F(ReportEdit, KeysAndDoubleClicksOpenNoEditor)
{
    for (int i = 0; i < 3; i++) {
        CZaraGridRow* pRow = report.CreateRow(2);
        pRow->GetItem(1)->SetValue(COleVariant(L"folder"), FALSE);
        report.AddRow(pRow, FALSE);
    }
    report.AdjustLayout();
    // A current cell is needed, as otherwise the keys would open nothing for want of a target and
    // the test would prove little.
    ASSERT_TRUE(report.SetCurSel(CZaraGridCellID(1, 1)));
    report.SendMessage(WM_KEYDOWN, VK_F2);
    report.SendMessage(WM_CHAR, 'a');
    const CPoint pt = report.GetRow(1)->GetRect().CenterPoint();
    report.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(nullptr, report.GetInplaceEditWnd());
    // Also rules out an editor that opened and closed again before the check above.
    EXPECT_TRUE(owner.Of(ZARA_GRID_ITEM_BEGININPLACEEDIT).empty());
}

}  // namespace
