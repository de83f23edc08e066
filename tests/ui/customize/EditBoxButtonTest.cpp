// The toolbar edit box button: its archive form by data version, the
// edit window it keeps on a horizontal bar, the text shared by command id
// and the edit's own keys.

#include "ComboButtonTestSupport.h"
#include "UiCustomizeTestIds.h"

#include "CZaraToolbarEditBoxButton.h"
#include "CZaraToolbarEditCtrl.h"
#include "CZaraWorkspace.h"
#include "DibCanvas.h"

#include <climits>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace edit_box_button_test_unit {

namespace {

// Checks a toolbar edit box button in two ways: as a bare object written to and read from archive
// bytes, and as a live button on a host bar, where it has an edit window. The archive tests put
// the expected or input bytes together by hand and need no bar. The window tests call Add, which
// creates a bar under m_frame on first use, and then compare the edit window with the button.
// Toolbar statics are reset on both sides of a test so that state kept there does not carry over.
class EditBoxTest : public ::testing::Test {
protected:
    void SetUp() override { ResetToolbarStatics(); }
    void TearDown() override
    {
        for (CHostBar* pBar : {&m_bar, &m_bar2})
            if (pBar->GetSafeHwnd() != nullptr)
                pBar->DestroyWindow();
        ResetToolbarStatics();
    }
    CZaraToolbarEditBoxButton* Add(CHostBar& bar, UINT nId = ID_CB_EDIT)
    {
        // The bar is created by its first button, so a second Add on the same bar only inserts.
        // Both bars are children of one frame and get different control ids.
        if (bar.GetSafeHwnd() == nullptr)
            bar.CreateIn(&m_frame, &bar == &m_bar ? 0xE800 : 0xE801);
        auto* pButton = new CZaraToolbarEditBoxButton;
        pButton->m_nID = nId;
        bar.InsertButton(pButton);
        bar.LayOut(400, 30);
        return static_cast<CZaraToolbarEditBoxButton*>(bar.GetButton(bar.GetCount() - 1));
    }
    CString EditText(CZaraToolbarEditBoxButton* pButton)
    {
        CString str;
        pButton->GetEditBox()->GetWindowText(str);
        return str;
    }

    CCommandFrame m_frame;
    CHostBar m_bar;
    CHostBar m_bar2;
};

// Width, style, text, then context menu, calculator, prompt and its colour.
std::vector<BYTE> Expected(CZaraToolbarEditBoxButton& button, const wchar_t* pszText)
{
    std::vector<BYTE> bytes = BasePart(button);
    AppendInt(bytes, 150);
    AppendInt(bytes, 0x50000080);
    AppendString(bytes, pszText);
    AppendInt(bytes, IDR_CB_CONTEXT);
    AppendInt(bytes, 1);
    AppendString(bytes, L"hint");
    // RGB(1, 2, 3) packs to 0x00030201, so three different components show a swapped channel as
    // well as a lost value.
    AppendInt(bytes, RGB(1, 2, 3));
    return bytes;
}

TEST_F(EditBoxTest, SavingWithoutAWindowWritesAnEmptyTextAndEveryField)
{
    CZaraToolbarEditBoxButton button;
    button.m_nID = ID_CB_EDIT;
    button.SetContextMenuId(IDR_CB_CONTEXT);
    button.SetCalculator(TRUE);
    button.SetPrompt(L"hint", RGB(1, 2, 3));
    // The button has no edit window here, so saving finds no text to read: "typed" is not written,
    // and GetText is empty after the save.
    button.SetEditText(L"typed");
    EXPECT_EQ(Expected(button, L""), Store(button));
    EXPECT_TRUE(button.GetText().IsEmpty());

    CZaraToolbarEditBoxButton copy;
    copy.CopyFrom(button);
    EXPECT_EQ(static_cast<UINT>(IDR_CB_CONTEXT), copy.GetContextMenuId());
    EXPECT_TRUE(copy.HasCalculator());
    EXPECT_EQ(CString(L"hint"), copy.GetPromptText());
}

TEST_F(EditBoxTest, ReadingTakesTheFieldsTheDataVersionHolds)
{
    CZaraToolbarEditBoxButton source;
    source.SetContextMenuId(IDR_CB_CONTEXT);
    source.SetCalculator(TRUE);
    source.SetPrompt(L"hint", RGB(1, 2, 3));

    CZaraWorkspace workspace;
    struct Case {
        int nMajor, nMinor;
        bool bMenu, bCalculator, bPrompt;
    };
    // The menu id is present at 6.41 but not at 6.40; 6.72 also has the calculator and 21.0 also
    // the prompt. 7.0 is numerically higher than 6.72 yet holds none of the three, so a plain "at
    // least" comparison would read fields that are not there. A version of -1.-1 holds none
    // either.
    const Case kCases[] = {{6, 41, true, false, false},  {6, 40, false, false, false},
                           {6, 72, true, true, false},   {7, 0, false, false, false},
                           {21, 0, true, true, true},    {-1, -1, false, false, false}};
    for (const Case& c : kCases) {
        workspace.m_nStoredMajor = c.nMajor;
        workspace.m_nStoredMinor = c.nMinor;
        // Data of that version: the fields it lacks are left out.
        std::vector<BYTE> bytes = BasePart(source);
        // Cutting four bytes off the end works because the visible flag is the last value of the
        // base part; a value appended after it there would be cut instead.
        if (workspace.GetDataVersion() == 0x70000)
            bytes.resize(bytes.size() - 4);  // 7.0 saved the button without its visible flag
        AppendInt(bytes, 150);
        AppendInt(bytes, 0x50000080);
        AppendString(bytes, L"");
        if (c.bMenu)
            AppendInt(bytes, IDR_CB_CONTEXT);
        if (c.bCalculator)
            AppendInt(bytes, 1);
        if (c.bPrompt) {
            AppendString(bytes, L"hint");
            AppendInt(bytes, RGB(1, 2, 3));
        }
        CZaraToolbarEditBoxButton loaded;
        // The rectangle starts one unit wide, and loading must stretch it from the same left edge:
        // 10 + 150 = 160.
        loaded.m_rect = CRect(10, 0, 11, 22);
        Load(loaded, bytes);
        EXPECT_EQ(160, loaded.m_rect.right) << c.nMajor << "." << c.nMinor;
        EXPECT_EQ(c.bMenu ? static_cast<UINT>(IDR_CB_CONTEXT) : 0u, loaded.GetContextMenuId())
            << c.nMajor << "." << c.nMinor;
        EXPECT_EQ(c.bCalculator, loaded.HasCalculator() != FALSE) << c.nMajor << "." << c.nMinor;
        EXPECT_EQ(c.bPrompt, !loaded.GetPromptText().IsEmpty()) << c.nMajor << "." << c.nMinor;
    }
}

// A width the bar cannot lay out (the bar adds it to the button's left
// edge and to the row's) is refused whole and the button keeps what it
// had, as the combo box's record is; the extremes a bar can take load.
TEST_F(EditBoxTest, AWidthABarCannotLayOutIsRefused)
{
    // Widths from 0 to 0x7FFF load; 0x8000, one more, is refused, and so are negative ones. Each
    // limit is tried with its neighbour, and the two int extremes would show an overflow in a
    // check that adds before it compares.
    const struct {
        int nWidth;
        bool bRefused;
    } cases[] = {
        {150, false}, {0, false}, {0x7FFF, false}, {-1, true}, {0x8000, true}, {INT_MAX, true}, {INT_MIN, true},
    };
    CZaraToolbarEditBoxButton source;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nWidth);
        std::vector<BYTE> bytes = BasePart(source);
        AppendInt(bytes, static_cast<DWORD>(c.nWidth));
        AppendInt(bytes, 0x50000080);
        // The record ends with the text. Reading any of the version-dependent fields would run
        // past the end and give the accepted widths a non-zero cause.
        AppendString(bytes, L"kept");
        CZaraToolbarEditBoxButton loaded;
        loaded.m_rect = CRect(10, 0, 11, 22);
        const int nWidthBefore = loaded.GetWidth();
        int nCause = 0;
        try {
            Load(loaded, bytes);
        } catch (CArchiveException* e) {
            nCause = e->m_cause;
            e->Delete();
        }
        if (c.bRefused) {
            EXPECT_EQ(CArchiveException::genericException, nCause);
            EXPECT_EQ(nWidthBefore, loaded.GetWidth());
            EXPECT_EQ(11, loaded.m_rect.right);
        } else {
            EXPECT_EQ(0, nCause);
            EXPECT_EQ(c.nWidth, loaded.GetWidth());
            EXPECT_EQ(10 + c.nWidth, loaded.m_rect.right);
        }
    }
}

TEST_F(EditBoxTest, TheBarGivesTheButtonAnEditThatKeepsItsText)
{
    CZaraToolbarEditBoxButton* pButton = Add(m_bar);
    ASSERT_NE(nullptr, pButton->GetEditBox());
    EXPECT_EQ(pButton->GetEditBox()->GetSafeHwnd(), pButton->GetHwnd());
    CRect rectEdit;
    pButton->GetEditBox()->GetWindowRect(rectEdit);
    m_bar.ScreenToClient(rectEdit);
    // The edit is inset by 3 on each side, so a button 150 wide gets an edit 144 wide.
    // GetWindowRect answers in screen coordinates, hence the conversion before comparing with
    // m_rect.
    EXPECT_EQ(pButton->m_rect.left + 3, rectEdit.left);
    EXPECT_EQ(pButton->m_rect.Width() - 6, rectEdit.Width());
    EXPECT_TRUE(pButton->OnClick(&m_bar)) << "the click belongs to the edit";
    EXPECT_FALSE(pButton->HaveHotBorder());

    CRect rectBorder;
    pButton->GetEditBorderRect(rectBorder);
    rectEdit.InflateRect(1, 1);
    EXPECT_EQ(rectEdit, rectBorder);

    pButton->SetEditText(L"abc");
    EXPECT_EQ(CString(L"abc"), EditText(pButton));
    pButton->GetEditBox()->SetWindowText(L"abcd");
    const std::vector<BYTE> bytes = Store(*pButton);
    EXPECT_EQ(CString(L"abcd"), pButton->GetText()) << "saving reads the window";

    // Another bar: a new window with the typed text.
    m_bar2.CreateIn(&m_frame, 0xE801);
    pButton->AttachToParent(&m_bar2);
    ASSERT_NE(nullptr, pButton->GetEditBox());
    EXPECT_EQ(m_bar2.GetSafeHwnd(), ::GetParent(pButton->GetHwnd()));
    EXPECT_EQ(CString(L"abcd"), EditText(pButton));
}

TEST_F(EditBoxTest, TypingReachesTheOtherEditBoxesWithoutASecondCommand)
{
    CZaraToolbarEditBoxButton* pFirst = Add(m_bar);
    CZaraToolbarEditBoxButton* pSecond = Add(m_bar2);
    CZaraToolbarEditBoxButton* pOther = Add(m_bar2, ID_CB_FIND);
    // Adding buttons may leave commands in the queue; they are drained and dropped so that only
    // those caused by the typing are counted.
    m_frame.Pump();
    m_frame.m_commands.clear();

    pFirst->GetEditBox()->SetWindowText(L"query");
    EXPECT_EQ(CString(L"query"), pFirst->GetText());
    EXPECT_EQ(CString(L"query"), pSecond->GetText());
    EXPECT_EQ(CString(L"query"), EditText(pSecond));
    EXPECT_TRUE(EditText(pOther).IsEmpty());

    m_frame.Pump();
    int nChanges = 0;
    for (const auto& command : m_frame.m_commands)
        if (command.first == MAKEWPARAM(ID_CB_EDIT, EN_CHANGE))
            nChanges++;
    // Setting the text of pSecond's window changes an edit too, and an edit reports such a change
    // with EN_CHANGE by itself. One command in all means that the mirrored change did not reach
    // the frame as a second one.
    EXPECT_EQ(1, nChanges);
}

TEST_F(EditBoxTest, AVerticalBarHidesTheEdit)
{
    CZaraToolbarEditBoxButton* pButton = Add(m_bar);
    CClientDC dc(&m_bar);
    EXPECT_EQ(CSize(150, 22), CSize(pButton->OnCalculateSize(&dc, CSize(23, 22), TRUE)));
    EXPECT_TRUE(pButton->GetEditBox()->GetStyle() & WS_VISIBLE);
    const CSize sizeVert = pButton->OnCalculateSize(&dc, CSize(23, 22), FALSE);
    EXPECT_FALSE(pButton->GetEditBox()->GetStyle() & WS_VISIBLE);
    EXPECT_LT(sizeVert.cx, 150);
    // With the edit hidden the button leaves the click unclaimed and takes the hot border, the
    // reverse of the horizontal case.
    EXPECT_FALSE(pButton->OnClick(&m_bar));
    EXPECT_TRUE(pButton->HaveHotBorder());
}

TEST_F(EditBoxTest, HoverMakesTheButtonHotUnlessTheEditKeepsTheFocus)
{
    CZaraToolbarEditBoxButton* pButton = Add(m_bar);
    CZaraToolbarEditCtrl* pEdit = pButton->GetEditBox();
    pEdit->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_TRUE(pButton->IsHot());
    EXPECT_TRUE(pEdit->IsMouseTracked());
    pEdit->SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(pButton->IsHot());
}

HWND s_hwndFocus;
bool s_bCtrl;

HWND WINAPI TestFocus()
{
    return s_hwndFocus;
}

SHORT WINAPI TestKeyState(int nKey)
{
    // GetKeyState marks a pressed key with the high bit. As a SHORT, 0x8000 is negative, so it
    // satisfies both a sign test and a bit test.
    return static_cast<SHORT>(nKey == VK_CONTROL && s_bCtrl ? 0x8000 : 0);
}

TEST_F(EditBoxTest, CtrlKeysWorkOnTheFocusedEdit)
{
    CZaraToolbarEditBoxButton* pButton = Add(m_bar);
    CZaraToolbarEditCtrl* pEdit = pButton->GetEditBox();
    pEdit->SetWindowText(L"remove me");
    // Selects the seven characters of "remove ", space included, which leaves "me" after
    // Ctrl+Delete.
    pEdit->SetSel(0, 7);

    // The hooks are class statics, so they are saved here and put back at the end. Only EXPECT
    // checks stand in between: an ASSERT that failed would return early and leave them replaced
    // for later tests.
    auto* pfnFocus = CZaraEdit::s_pfnGetFocus;
    auto* pfnKeys = CZaraToolbarEditCtrl::s_pfnGetKeyState;
    CZaraEdit::s_pfnGetFocus = TestFocus;
    CZaraToolbarEditCtrl::s_pfnGetKeyState = TestKeyState;
    MSG del = {pEdit->GetSafeHwnd(), WM_KEYDOWN, VK_DELETE, 0};

    s_bCtrl = true;
    s_hwndFocus = nullptr;
    EXPECT_FALSE(pEdit->PreTranslateMessage(&del)) << "not focused: the edit's own handling";
    s_hwndFocus = pEdit->GetSafeHwnd();
    s_bCtrl = false;
    EXPECT_FALSE(pEdit->PreTranslateMessage(&del)) << "no Ctrl";
    s_bCtrl = true;
    EXPECT_TRUE(pEdit->PreTranslateMessage(&del));
    CString str;
    pEdit->GetWindowText(str);
    EXPECT_EQ(std::wstring(L"me"), std::wstring(str.GetString())) << "Ctrl+Delete clears the selection";

    MSG tab = {pEdit->GetSafeHwnd(), WM_KEYDOWN, VK_TAB, 0};
    EXPECT_TRUE(pEdit->PreTranslateMessage(&tab));
    CZaraEdit::s_pfnGetFocus = pfnFocus;
    CZaraToolbarEditCtrl::s_pfnGetKeyState = pfnKeys;
}

TEST_F(EditBoxTest, TheBorderIsDrawnThroughTheLookAroundTheEdit)
{
    ScopedComboLook look;
    CZaraToolbarEditBoxButton* pButton = Add(m_bar);
    CRect rectBorder;
    pButton->GetEditBorderRect(rectBorder);
    DibCanvas canvas(400, 40);
    CComboLook::s_calls.clear();
    pButton->OnDraw(&canvas.DC(), pButton->m_rect, nullptr, TRUE, FALSE, FALSE);
    CString strRect;
    strRect.Format(L"edit %d,%d,%d,%d", rectBorder.left, rectBorder.top, rectBorder.right, rectBorder.bottom);
    ASSERT_EQ(1u, CComboLook::s_calls.size());
    EXPECT_EQ(std::string(CT2A(strRect)), CComboLook::s_calls[0]);

    // OnDraw gets the same arguments both times, so " disabled hot" has to come from the button's
    // own state. Being disabled does not suppress the hot mark.
    pButton->SetHot(TRUE);
    pButton->SetStyle(TBBS_DISABLED);
    EXPECT_FALSE(pButton->GetEditBox()->IsWindowEnabled());
    CComboLook::s_calls.clear();
    pButton->OnDraw(&canvas.DC(), pButton->m_rect, nullptr, TRUE, FALSE, FALSE);
    ASSERT_EQ(1u, CComboLook::s_calls.size());
    EXPECT_EQ(std::string(CT2A(strRect)) + " disabled hot", CComboLook::s_calls[0]);
}

}  // namespace

}  // namespace edit_box_button_test_unit
