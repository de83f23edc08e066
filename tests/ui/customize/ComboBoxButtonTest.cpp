// The toolbar combo box button: its stored items, selection and archive
// form without a window, and the hidden combo box, the edit window over
// it and the painting of the closed combo once it sits on a bar.

#include "ComboButtonTestSupport.h"
#include "UiCustomizeTestIds.h"

#include "CZaraAccessibilityData.h"
#include "CZaraComboBox.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraComboEdit.h"
#include "CZaraMenuHash.h"
#include "CZaraToolbarComboBoxButton.h"
#include "CZaraToolbarFontCombo.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraWorkspace.h"
#include "DibCanvas.h"
#include "ZaraLookToolbarsTable.h"

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

const DWORD kChildBits = WS_CHILD | WS_VISIBLE | WS_VSCROLL;

CString Items(const CZaraToolbarComboBoxButton& button)
{
    CString str;
    for (int i = 0; i < button.GetItemCount(); i++) {
        CString item;
        item.Format(L"%s=%d ", button.GetItem(i), static_cast<int>(button.GetItemData(i)));
        str += item;
    }
    str.TrimRight();
    return str;
}

class ComboButtonTest : public ::testing::Test {
protected:
    void SetUp() override { ResetToolbarStatics(); }
    void TearDown() override { ResetToolbarStatics(); }
};

// ---------------------------------------------------------------------------
// Without a window

TEST_F(ComboButtonTest, ConstructionTakesTheWindowBitsAndADefaultWidth)
{
    CZaraToolbarComboBoxButton byClass;
    EXPECT_EQ(0x50200403u, byClass.GetComboStyle());
    EXPECT_EQ(150, byClass.GetWidth());
    EXPECT_EQ(-1, byClass.GetCurSel());

    CZaraToolbarComboBoxButton zeroWidth(ID_CB_FONT, 3, CBS_DROPDOWN, 0);
    EXPECT_EQ(kChildBits | CBS_DROPDOWN, zeroWidth.GetComboStyle());
    EXPECT_EQ(150, zeroWidth.GetWidth());
    EXPECT_EQ(3, zeroWidth.GetImage());
    CZaraToolbarComboBoxButton wide(ID_CB_FONT, -1, CBS_DROPDOWNLIST, 220);
    EXPECT_EQ(220, wide.GetWidth());

    CZaraHelpComboBoxButton help(ID_CB_FIND, 0, L"Type a question");
    EXPECT_EQ(kChildBits | CBS_DROPDOWN, help.GetComboStyle());
    EXPECT_EQ(CString(L"Type a question"), help.GetPromptText());
    EXPECT_EQ(-1, help.GetImage());
    EXPECT_FALSE(help.IsEditable());
}

TEST_F(ComboButtonTest, AppendingKeepsOneEntryPerTextIgnoringCase)
{
    CZaraToolbarComboBoxButton button(ID_CB_SIZE, -1);
    EXPECT_EQ(0, button.AppendItem(L"Ten", 10));
    EXPECT_EQ(CString(L"Ten"), button.GetText()) << "the first text becomes the text";
    EXPECT_EQ(1, button.AppendItem(L"Twelve", 12));
    EXPECT_EQ(1, button.AppendItem(L"tEN", 99)) << "present already: the last index";
    EXPECT_EQ(CString(L"Ten=10 Twelve=12"), Items(button));
    EXPECT_EQ(CString(L"Ten"), button.GetText());
    EXPECT_EQ(-1, button.GetCurSel()) << "appending selects nothing";

    EXPECT_EQ(1, button.FindItemText(L"TWELVE"));
    EXPECT_EQ(-1, button.FindItemText(L"Twelv"));
    EXPECT_EQ(-1, button.FindItemText(L"Twelve "));
    // Only A-Z fold: other letters compare exactly.
    button.AppendItem(L"\u00C4pfel", 1);
    EXPECT_EQ(-1, button.FindItemText(L"\u00E4pfel"));
}

TEST_F(ComboButtonTest, SortedInsertionComparesCodeUnits)
{
    CZaraToolbarComboBoxButton button(ID_CB_SIZE, -1);
    EXPECT_EQ(0, button.InsertItemSorted(L"b", 2));
    EXPECT_EQ(0, button.InsertItemSorted(L"C", 1)) << "capitals sort before small letters";
    EXPECT_EQ(2, button.InsertItemSorted(L"d", 3)) << "appended: the last index";
    EXPECT_EQ(1, button.InsertItemSorted(L"a", 4));
    EXPECT_EQ(3, button.InsertItemSorted(L"A", 9)) << "present already: the last index";
    EXPECT_EQ(CString(L"C=1 a=4 b=2 d=3"), Items(button));

    EXPECT_LT(button.CompareItemText(L"Z", L"a"), 0);
    EXPECT_GT(button.CompareItemText(L"ab", L"a"), 0);
    EXPECT_EQ(0, button.CompareItemText(L"x", L"x"));
}

TEST_F(ComboButtonTest, SelectionAndItemQueriesWithoutAWindow)
{
    CZaraToolbarComboBoxButton button(ID_CB_SIZE, -1);
    button.AppendItem(L"8", 8);
    button.AppendItem(L"9", 9);

    EXPECT_EQ(nullptr, button.GetItem()) << "no current item";
    EXPECT_EQ(0u, button.GetItemData());
    EXPECT_FALSE(button.SelectItem(2)) << "index equal to the count";
    EXPECT_EQ(-1, button.GetCurSel());
    EXPECT_TRUE(button.SelectItem(1));
    EXPECT_EQ(CString(L"9"), button.GetItem());
    EXPECT_EQ(9u, button.GetItemData());
    EXPECT_TRUE(button.SelectItem(-5));
    EXPECT_EQ(-1, button.GetCurSel()) << "below -1 is none";
    EXPECT_EQ(nullptr, button.GetItem(2));
    EXPECT_EQ(0u, button.GetItemData(7));
    EXPECT_EQ(nullptr, button.GetParentToolBar());
    EXPECT_FALSE(button.OnClick(nullptr)) << "no window: an ordinary button";
    EXPECT_FALSE(button.NotifyCommand(CBN_SELENDOK));
}

TEST_F(ComboButtonTest, CopyTakesItemsAndSettingsButNotTheText)
{
    CZaraToolbarComboBoxButton source(ID_CB_SIZE, -1, CBS_DROPDOWN, 90);
    source.AppendItem(L"One", 1);
    source.AppendItem(L"Two", 2);
    source.SelectItem(1);
    source.SetPrompt(L"size", RGB(1, 2, 3));
    source.SetContextMenuId(IDR_CB_CONTEXT);

    CZaraToolbarComboBoxButton copy;
    copy.CopyFrom(source);
    EXPECT_EQ(CString(L"One=1 Two=2"), Items(copy));
    EXPECT_EQ(90, copy.GetWidth());
    EXPECT_EQ(kChildBits | CBS_DROPDOWN, copy.GetComboStyle());
    EXPECT_EQ(1, copy.GetCurSel());
    EXPECT_EQ(CString(L"size"), copy.GetPromptText());
    EXPECT_EQ(static_cast<UINT>(IDR_CB_CONTEXT), copy.GetContextMenuId());
    EXPECT_TRUE(copy.GetText().IsEmpty()) << "the text is not copied";
}

// The additions after the base part: width, style, selection, text, list
// height, [context menu], texts, values, prompt, prompt colour. Data of 7.0
// also left the base part's closing visible flag out.
std::vector<BYTE> Expected(CZaraToolbarComboBoxButton& button, bool bContextMenu, bool bVisibleFlag = true)
{
    std::vector<BYTE> bytes = BasePart(button);
    if (!bVisibleFlag)
        bytes.resize(bytes.size() - 4);
    AppendInt(bytes, 120);
    AppendInt(bytes, kChildBits | CBS_DROPDOWN);
    AppendInt(bytes, 1);
    AppendString(bytes, L"One");
    AppendInt(bytes, 150);
    if (bContextMenu)
        AppendInt(bytes, IDR_CB_CONTEXT);
    bytes.insert(bytes.end(), {2, 0});
    AppendString(bytes, L"One");
    AppendString(bytes, L"Two");
    AppendInt(bytes, 1);
    AppendInt(bytes, 2);
    AppendString(bytes, L"hint");
    AppendInt(bytes, RGB(1, 2, 3));
    return bytes;
}

TEST_F(ComboButtonTest, ArchiveFieldsFollowTheWorkspaceVersion)
{
    CZaraToolbarComboBoxButton button(ID_CB_SIZE, -1, CBS_DROPDOWN, 120);
    button.AppendItem(L"One", 1);
    button.AppendItem(L"Two", 2);
    button.SelectItem(1);
    button.SetPrompt(L"hint", RGB(1, 2, 3));
    button.SetContextMenuId(IDR_CB_CONTEXT);

    // No workspace: no context-menu id written; the prompt always is.
    EXPECT_EQ(Expected(button, false), Store(button));

    CZaraWorkspace workspace;
    // Data of version 0x70000 (7.0) has no context-menu id: a reader skips
    // it there, while a writer always writes the newest form.
    struct Case {
        int nMajor, nMinor;
        bool bWritten, bContextMenu, bPrompt;
    };
    const Case kCases[] = {{6, 41, true, true, false},  {6, 40, false, false, false}, {21, 0, true, true, true},
                           {20, 99, true, true, false}, {7, 0, true, false, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.nMajor << "." << c.nMinor);
        workspace.m_nStoredMajor = c.nMajor;
        workspace.m_nStoredMinor = c.nMinor;
        EXPECT_EQ(Expected(button, c.bWritten), Store(button));
        const bool bSeven = c.nMajor == 7 && c.nMinor == 0;
        const std::vector<BYTE> bytes = Expected(button, c.bContextMenu, !bSeven);

        CZaraToolbarComboBoxButton loaded;
        loaded.m_rect = CRect(5, 0, 6, 22);
        if (c.bPrompt) {
            Load(loaded, bytes);
        } else {
            // Data of a version without the prompt: the writer's tail left off.
            std::vector<BYTE> older(bytes.begin(), bytes.end() - 4 - 1 - 8);
            Load(loaded, older);
        }
        EXPECT_EQ(CString(L"One=1 Two=2"), Items(loaded));
        EXPECT_EQ(120, loaded.GetWidth());
        EXPECT_EQ(125, loaded.m_rect.right) << "the right edge follows the width";
        EXPECT_EQ(1, loaded.GetCurSel());
        EXPECT_EQ(c.bContextMenu ? static_cast<UINT>(IDR_CB_CONTEXT) : 0u, loaded.GetContextMenuId());
        EXPECT_EQ(c.bPrompt ? CString(L"hint") : CString(), loaded.GetPromptText());
    }
}

// A combo button that tells the height it gives its combo box window.
class CListHeightCombo : public CZaraToolbarComboBoxButton {
public:
    int ListHeight() const { return m_nListHeight; }
};

// A record whose width, window style or list height the bar cannot lay
// out or create is refused whole, and the button keeps what it had; the
// extremes a bar can take load.
TEST_F(ComboButtonTest, SizesAndStylesABarCannotUseAreRefused)
{
    const DWORD kDropDown = kChildBits | CBS_DROPDOWN;
    struct Case {
        const char* name;
        int nWidth;
        DWORD dwStyle;
        int nListHeight;
        bool bRefused;
    };
    const Case cases[] = {
        {"as saved", 120, kDropDown, 150, false},
        {"the widest and tallest", 0x7FFF, kDropDown, 0x7FFF, false},
        {"no width, no list", 0, kDropDown, 0, false},
        {"a negative width", -1, kDropDown, 150, true},
        {"a width past any screen", 0x8000, kDropDown, 150, true},
        {"the largest width", 0x7FFFFFFF, kDropDown, 150, true},
        {"no child style", 120, WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN, 150, true},
        {"a popup style", 120, kDropDown | WS_POPUP, 150, true},
        {"a negative list height", 120, kDropDown, -5, true},
        {"a list height past any screen", 120, kDropDown, 0x7FFFFFFF, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraToolbarComboBoxButton saved(ID_CB_SIZE, -1, CBS_DROPDOWN, 120);
        std::vector<BYTE> bytes = BasePart(saved);
        AppendInt(bytes, static_cast<DWORD>(c.nWidth));
        AppendInt(bytes, c.dwStyle);
        AppendInt(bytes, static_cast<DWORD>(-1));
        AppendString(bytes, L"");
        AppendInt(bytes, static_cast<DWORD>(c.nListHeight));
        bytes.insert(bytes.end(), {0, 0});  // no items

        CListHeightCombo loaded;
        loaded.m_rect = CRect(5, 0, 6, 22);
        int nCause = 0;
        try {
            Load(loaded, bytes);
        } catch (CArchiveException* e) {
            nCause = e->m_cause;
            e->Delete();
        }
        if (c.bRefused) {
            EXPECT_EQ(CArchiveException::genericException, nCause);
            EXPECT_EQ(150, loaded.GetWidth());
            EXPECT_EQ(6, loaded.m_rect.right);
            EXPECT_EQ(kChildBits | CBS_NOINTEGRALHEIGHT | CBS_DROPDOWNLIST, loaded.GetComboStyle());
            EXPECT_EQ(150, loaded.ListHeight());
        } else {
            EXPECT_EQ(0, nCause);
            EXPECT_EQ(c.nWidth, loaded.GetWidth());
            EXPECT_EQ(5 + c.nWidth, loaded.m_rect.right);
            EXPECT_EQ(c.dwStyle, loaded.GetComboStyle());
            EXPECT_EQ(c.nListHeight, loaded.ListHeight());
        }
    }
}

TEST_F(ComboButtonTest, HelpComboArchivesItsPromptOnceMore)
{
    CZaraHelpComboBoxButton help(ID_CB_FIND, 80, L"Ask");
    std::vector<BYTE> expected;
    {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        help.CZaraToolbarComboBoxButton::Serialize(ar);
        ar.Close();
        const ULONGLONG n = file.GetLength();
        expected.resize(static_cast<size_t>(n));
        file.SeekToBegin();
        file.Read(expected.data(), static_cast<UINT>(n));
    }
    AppendString(expected, L"Ask");
    EXPECT_EQ(expected, Store(help));

    CZaraHelpComboBoxButton loaded;
    Load(loaded, expected);
    EXPECT_EQ(CString(L"Ask"), loaded.GetPromptText());
}

TEST_F(ComboButtonTest, ExportToMenuTakesTheTextAfterTheNewline)
{
    CZaraToolbarComboBoxButton find(ID_CB_FIND, -1);
    CZaraToolbarMenuButton item;
    item.m_strText = L"before";
    EXPECT_TRUE(find.ExportToMenuButton(item));
    EXPECT_EQ(CString(L"Find"), item.m_strText);

    CZaraToolbarComboBoxButton size(ID_CB_SIZE, -1);
    EXPECT_TRUE(size.ExportToMenuButton(item));
    EXPECT_EQ(CString(L"Find"), item.m_strText) << "no newline: the item keeps its text";
}

// ---------------------------------------------------------------------------
// On a bar

class ComboOnBarTest : public ComboButtonTest {
protected:
    void SetUp() override
    {
        ComboButtonTest::SetUp();
        ASSERT_TRUE(m_bar.CreateIn(&m_frame));
    }
    void TearDown() override
    {
        if (m_bar.GetSafeHwnd() != nullptr)
            m_bar.DestroyWindow();
        if (m_bar2.GetSafeHwnd() != nullptr)
            m_bar2.DestroyWindow();
        ComboButtonTest::TearDown();
    }
    CZaraToolbarComboBoxButton* Add(CHostBar& bar, DWORD dwStyle, UINT nId = ID_CB_SIZE)
    {
        auto* pButton = new CZaraToolbarComboBoxButton(nId, -1, dwStyle, 120);
        pButton->AppendItem(L"Eight", 8);
        pButton->AppendItem(L"Nine", 9);
        pButton->AppendItem(L"Ninety", 90);
        bar.InsertButton(pButton);
        bar.LayOut(400, 30);
        return static_cast<CZaraToolbarComboBoxButton*>(bar.GetButton(bar.GetCount() - 1));
    }

    CCommandFrame m_frame;
    CHostBar m_bar;
    CHostBar m_bar2;
};

TEST_F(ComboOnBarTest, TheBarGivesTheButtonAHiddenOwnerDrawnCombo)
{
    CZaraToolbarComboBoxButton* pButton = Add(m_bar, CBS_DROPDOWNLIST);
    CZaraComboBox* pCombo = pButton->GetComboBox();
    ASSERT_NE(nullptr, pCombo);
    ASSERT_NE(nullptr, pCombo->GetSafeHwnd());
    EXPECT_EQ(m_bar.GetSafeHwnd(), ::GetParent(pCombo->GetSafeHwnd()));
    EXPECT_EQ(static_cast<int>(ID_CB_SIZE), pCombo->GetDlgCtrlID());
    EXPECT_EQ(static_cast<DWORD>(CBS_OWNERDRAWFIXED | CBS_HASSTRINGS),
              pCombo->GetStyle() & (CBS_OWNERDRAWFIXED | CBS_HASSTRINGS));
    EXPECT_FALSE(pCombo->GetStyle() & WS_VISIBLE) << "the button paints the closed combo";
    EXPECT_EQ(nullptr, pButton->GetEditWindow()) << "a drop-down list has no edit";
    EXPECT_EQ(pCombo->GetSafeHwnd(), pButton->GetHwnd());
    EXPECT_EQ(&m_bar, pButton->GetParentToolBar());

    ASSERT_EQ(3, pCombo->GetCount());
    EXPECT_EQ(90u, pCombo->GetItemData(2));
    EXPECT_EQ(120, pButton->m_rect.Width());
    const CRect rectArea = pButton->GetComboArea();
    EXPECT_EQ(pButton->m_rect.left + 1, rectArea.left);
    EXPECT_EQ(pButton->m_rect.right - 1, rectArea.right);
    EXPECT_EQ(rectArea.right - 2, pButton->GetDropButtonRect().right);
    EXPECT_LT(rectArea.left, pButton->GetDropButtonRect().left);

    // The window is the authority: selecting reads its text.
    EXPECT_TRUE(pButton->SelectItem(2, FALSE));
    EXPECT_EQ(CString(L"Ninety"), pButton->GetText());
    EXPECT_EQ(2, pCombo->GetCurSel());
    EXPECT_EQ(CString(L"Ninety"), pButton->GetItem());
    EXPECT_TRUE(pButton->SelectItem(2)) << "already selected";
    EXPECT_FALSE(pButton->SelectItem(-1)) << "deselecting reports failure";
    EXPECT_TRUE(pButton->GetText().IsEmpty());

    // Items appended later reach the window; a present text keeps one
    // entry and takes the new value.
    pButton->AppendItem(L"nine", 99);
    EXPECT_EQ(3, pCombo->GetCount());
    EXPECT_EQ(99u, pCombo->GetItemData(1));
    EXPECT_EQ(1, pCombo->GetCurSel());
}

// The box a button makes is in toolbar mode whatever window it is made
// in: its dropped items are a pixel lower and a font box leaves its
// filling to the button.
TEST_F(ComboOnBarTest, TheButtonsBoxWorksAsAToolbarsUnderAnyParent)
{
    struct Case {
        const char* pszName;
        std::function<CZaraToolbarComboBoxButton*()> make;
    };
    const Case kCases[] = {
        {"combo", [] { return new CZaraToolbarComboBoxButton(ID_CB_SIZE, -1, CBS_DROPDOWNLIST, 120); }},
        {"font combo", [] { return new CZaraToolbarFontCombo; }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        std::unique_ptr<CZaraToolbarComboBoxButton> pButton(c.make());
        std::unique_ptr<CZaraComboBox> pBox(pButton->CreateComboWindow(&m_frame, CRect(0, 0, 120, 150)));
        ASSERT_NE(nullptr, pBox);
        ASSERT_GT(pBox->GetItemHeight(), 0);
        EXPECT_EQ(pBox->GetItemHeight() - DpiScaleValue(1), pBox->GetDropDownItemHeight());
        EXPECT_EQ(0, pBox->GetCount());
        pBox->DestroyWindow();
    }
}

TEST_F(ComboOnBarTest, AVerticalBarHidesTheWindowsAndSizesAnOrdinaryButton)
{
    CZaraToolbarComboBoxButton* pButton = Add(m_bar, CBS_DROPDOWN);
    ASSERT_NE(nullptr, pButton->GetEditWindow());
    CClientDC dc(&m_bar);
    const CSize sizeHorz = pButton->OnCalculateSize(&dc, CSize(23, 22), TRUE);
    EXPECT_EQ(120, sizeHorz.cx);
    EXPECT_TRUE(pButton->GetEditWindow()->GetStyle() & WS_VISIBLE);

    const CSize sizeVert = pButton->OnCalculateSize(&dc, CSize(23, 22), FALSE);
    EXPECT_FALSE(pButton->GetEditWindow()->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(pButton->GetComboBox()->GetStyle() & WS_VISIBLE);
    EXPECT_LT(sizeVert.cx, 120);
    EXPECT_FALSE(pButton->OnClick(&m_bar)) << "nothing drops on a vertical bar";

    pButton->m_bVisible = FALSE;
    EXPECT_EQ(CSize(0, 0), CSize(pButton->OnCalculateSize(&dc, CSize(23, 22), TRUE)));
}

TEST_F(ComboOnBarTest, AnEditLiesOverADropDownComboAndKeepsItsText)
{
    CZaraToolbarComboBoxButton* pButton = Add(m_bar, CBS_DROPDOWN);
    CZaraComboEdit* pEdit = pButton->GetEditWindow();
    ASSERT_NE(nullptr, pEdit);
    EXPECT_EQ(m_bar.GetSafeHwnd(), ::GetParent(pEdit->GetSafeHwnd()));
    EXPECT_EQ(0x50001080u, pEdit->GetStyle() & 0xFFFFFFFFu & ~WS_TABSTOP & 0xFFFF10FFu);
    CRect rectEdit;
    pEdit->GetWindowRect(rectEdit);
    m_bar.ScreenToClient(rectEdit);
    EXPECT_EQ(pButton->m_rect.left + 4, rectEdit.left);
    EXPECT_EQ(pButton->m_rect.top + 3, rectEdit.top);
    EXPECT_EQ(pButton->m_rect.Width() - pButton->GetDropButtonRect().Width() - 8, rectEdit.Width());

    pButton->SelectItem(1, FALSE);
    CString strEdit;
    pEdit->GetWindowText(strEdit);
    EXPECT_EQ(CString(L"Nine"), strEdit);
    EXPECT_TRUE(pButton->IsOwnerOf(pEdit->GetSafeHwnd()));
    EXPECT_TRUE(pButton->IsOwnerOf(pButton->GetHwnd()));
    EXPECT_FALSE(pButton->IsOwnerOf(m_bar.GetSafeHwnd()));

    // Moving to another bar makes new windows with the same state.
    ASSERT_TRUE(m_bar2.CreateIn(&m_frame, 0xE801));
    const HWND hwndOld = pButton->GetHwnd();
    pButton->AttachToParent(&m_bar2);
    EXPECT_FALSE(::IsWindow(hwndOld));
    ASSERT_NE(nullptr, pButton->GetComboBox());
    EXPECT_EQ(m_bar2.GetSafeHwnd(), ::GetParent(pButton->GetHwnd()));
    EXPECT_EQ(1, pButton->GetComboBox()->GetCurSel());
    EXPECT_EQ(CString(L"Nine"), pButton->GetText());
    pButton->AttachToParent(nullptr);
    EXPECT_EQ(nullptr, pButton->GetComboBox());
    EXPECT_EQ(nullptr, pButton->GetEditWindow());
    EXPECT_EQ(3, pButton->GetItemCount()) << "the items stay with the button";
}

TEST_F(ComboOnBarTest, ChoosingInOneComboSelectsTheSameIndexInTheOthers)
{
    ASSERT_TRUE(m_bar2.CreateIn(&m_frame, 0xE801));
    CZaraToolbarComboBoxButton* pFirst = Add(m_bar, CBS_DROPDOWNLIST);
    CZaraToolbarComboBoxButton* pSecond = Add(m_bar2, CBS_DROPDOWNLIST);
    CZaraToolbarComboBoxButton* pOtherId = Add(m_bar2, CBS_DROPDOWNLIST, ID_CB_FONT);

    pFirst->GetComboBox()->SetCurSel(2);
    EXPECT_TRUE(pFirst->NotifyCommand(CBN_SELENDOK));
    EXPECT_EQ(2, pFirst->GetCurSel());
    EXPECT_EQ(CString(L"Ninety"), pFirst->GetText());
    EXPECT_EQ(2, pSecond->GetCurSel());
    EXPECT_EQ(2, pSecond->GetComboBox()->GetCurSel());
    EXPECT_EQ(CString(L"Ninety"), pSecond->GetText());
    EXPECT_EQ(-1, pOtherId->GetComboBox()->GetCurSel());

    pFirst->GetComboBox()->SetCurSel(-1);
    EXPECT_FALSE(pFirst->NotifyCommand(CBN_SELENDOK)) << "no selection: swallowed";
    EXPECT_TRUE(pFirst->NotifyCommand(0)) << "the edit's Enter command goes out";
    EXPECT_TRUE(pFirst->NotifyCommand(CBN_KILLFOCUS));
    EXPECT_FALSE(pFirst->NotifyCommand(CBN_DROPDOWN));
}

TEST_F(ComboOnBarTest, TypingFindsAnItemAndReachesTheOtherCombos)
{
    ASSERT_TRUE(m_bar2.CreateIn(&m_frame, 0xE801));
    CZaraToolbarComboBoxButton* pFirst = Add(m_bar, CBS_DROPDOWN);
    CZaraToolbarComboBoxButton* pSecond = Add(m_bar2, CBS_DROPDOWN);
    pFirst->GetComboBox()->SetCurSel(-1);

    // The edit's change comes back as CBN_EDITCHANGE.
    pFirst->GetEditWindow()->SetWindowText(L"Nin");
    EXPECT_EQ(1, pFirst->GetComboBox()->GetCurSel()) << "the first item beginning with the text";
    EXPECT_EQ(CString(L"Nin"), pFirst->GetText());
    EXPECT_EQ(CString(L"Nin"), pSecond->GetText());
    CString strSecond;
    pSecond->GetComboBox()->GetWindowText(strSecond);
    EXPECT_EQ(CString(L"Nin"), strSecond);

    pFirst->GetEditWindow()->SetWindowText(L"Ninety");
    EXPECT_EQ(2, pFirst->GetComboBox()->GetCurSel()) << "an exact match";
}

TEST_F(ComboOnBarTest, SavingReadsTheItemsBackFromTheWindow)
{
    CZaraToolbarComboBoxButton* pButton = Add(m_bar, CBS_DROPDOWNLIST);
    pButton->GetComboBox()->AddString(L"Added");
    pButton->GetComboBox()->SetItemData(3, 33);
    const std::vector<BYTE> bytes = Store(*pButton);
    EXPECT_EQ(CString(L"Eight=8 Nine=9 Ninety=90 Added=33"), Items(*pButton));

    CZaraToolbarComboBoxButton loaded;
    Load(loaded, bytes);
    EXPECT_EQ(CString(L"Eight=8 Nine=9 Ninety=90 Added=33"), Items(loaded));
}

TEST_F(ComboOnBarTest, EnterStoresTheTypedTextAndPostsTheCommand)
{
    CZaraToolbarComboBoxButton* pButton = Add(m_bar, CBS_DROPDOWN);
    CZaraComboEdit* pEdit = pButton->GetEditWindow();
    ASSERT_NE(nullptr, pEdit);
    m_frame.Pump();
    m_frame.m_commands.clear();
    pEdit->SetWindowText(L"Eleven");

    MSG msg = {pEdit->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0};
    EXPECT_TRUE(pEdit->PreTranslateMessage(&msg));
    EXPECT_EQ(CString(L"Eleven"), pButton->GetText());
    m_frame.Pump();
    // The edit's own notifications pass through the bar as well.
    std::vector<std::pair<WPARAM, LPARAM>> commands;
    for (const auto& command : m_frame.m_commands)
        if (HIWORD(command.first) == 0)
            commands.push_back(command);
    ASSERT_EQ(1u, commands.size());
    EXPECT_EQ(MAKEWPARAM(ID_CB_SIZE, 0), commands[0].first);
    EXPECT_EQ(reinterpret_cast<LPARAM>(pButton->GetHwnd()), commands[0].second);

    // Other keys go to the edit itself.
    MSG letter = {pEdit->GetSafeHwnd(), WM_KEYDOWN, 'A', 0};
    EXPECT_FALSE(pEdit->PreTranslateMessage(&letter));
}

bool s_bCtrl;

SHORT WINAPI CtrlKeyState(int nKey)
{
    return static_cast<SHORT>(nKey == VK_CONTROL && s_bCtrl ? 0x8000 : 0);
}

TEST_F(ComboOnBarTest, DownDropsTheClosedListAndCtrlLeavesItToTheEdit)
{
    CZaraToolbarComboBoxButton* pButton = Add(m_bar, CBS_DROPDOWN);
    CZaraComboEdit* pEdit = pButton->GetEditWindow();
    ASSERT_NE(nullptr, pEdit);

    auto* pfnSaved = CZaraComboEdit::s_pfnGetKeyState;
    CZaraComboEdit::s_pfnGetKeyState = CtrlKeyState;
    s_bCtrl = true;
    MSG down = {pEdit->GetSafeHwnd(), WM_KEYDOWN, VK_DOWN, 0};
    EXPECT_FALSE(pEdit->PreTranslateMessage(&down));
    EXPECT_FALSE(pButton->GetComboBox()->GetDroppedState());

    s_bCtrl = false;
    EXPECT_TRUE(pEdit->PreTranslateMessage(&down));
    EXPECT_TRUE(pButton->GetComboBox()->GetDroppedState());
    EXPECT_TRUE(pButton->HasFocus()) << "a dropped list counts as focus";

    MSG escape = {pEdit->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0};
    EXPECT_TRUE(pEdit->PreTranslateMessage(&escape));
    EXPECT_FALSE(pButton->GetComboBox()->GetDroppedState());
    CZaraComboEdit::s_pfnGetKeyState = pfnSaved;
}

TEST_F(ComboOnBarTest, CustomiseModeDisablesTheWindowsOfButtonsThatCannotBeEdited)
{
    CZaraToolbarComboBoxButton* pButton = Add(m_bar, CBS_DROPDOWN);
    pButton->SetStyle(TBBS_DISABLED);
    EXPECT_FALSE(pButton->GetComboBox()->IsWindowEnabled());
    EXPECT_FALSE(pButton->GetEditWindow()->IsWindowEnabled());
    pButton->SetStyle(0);
    EXPECT_TRUE(pButton->GetEditWindow()->IsWindowEnabled());

    CZaraToolBar::m_bCustomizeMode = TRUE;
    pButton->SetStyle(TBBS_DISABLED);
    EXPECT_TRUE(pButton->GetEditWindow()->IsWindowEnabled()) << "editable in customise mode";
    CZaraToolBar::m_bCustomizeMode = FALSE;
}

TEST_F(ComboOnBarTest, HoverOverTheEditMakesTheComboHotUntilThePointerLeaves)
{
    CZaraToolbarComboBoxButton* pButton = Add(m_bar, CBS_DROPDOWN);
    CZaraComboEdit* pEdit = pButton->GetEditWindow();
    ASSERT_NE(nullptr, pEdit);
    EXPECT_FALSE(pButton->IsHot());
    pEdit->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_TRUE(pButton->IsHot());
    EXPECT_TRUE(pEdit->IsMouseTracked());
    pEdit->SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(pButton->IsHot());
    EXPECT_FALSE(pEdit->IsMouseTracked());
}

// ---------------------------------------------------------------------------
// Painting

TEST_F(ComboOnBarTest, TheClosedComboIsDrawnThroughTheLook)
{
    ScopedComboLook look;
    CZaraToolbarComboBoxButton* pButton = Add(m_bar, CBS_DROPDOWNLIST);
    pButton->SelectItem(-1, FALSE);
    pButton->SetPrompt(L"Pick", (COLORREF)-1);

    const CRect rectArea = pButton->GetComboArea();
    DibCanvas canvas(rectArea.right + 10, rectArea.bottom + 10);
    ASSERT_TRUE(canvas.IsValid());
    CComboLook::s_calls.clear();
    pButton->OnDraw(&canvas.DC(), pButton->m_rect, nullptr, TRUE, FALSE, FALSE);

    CRect rectFill = rectArea;
    rectFill.DeflateRect(2, 2);
    auto Text = [](const CRect& r) {
        CString str;
        str.Format(L"%d,%d,%d,%d", r.left, r.top, r.right, r.bottom);
        return std::string(CT2A(str));
    };
    ASSERT_EQ(3u, CComboLook::s_calls.size());
    EXPECT_EQ("border " + Text(rectArea), CComboLook::s_calls[0]);
    EXPECT_EQ("fill " + Text(rectFill), CComboLook::s_calls[1]);
    EXPECT_EQ("arrow " + Text(pButton->GetDropButtonRect()), CComboLook::s_calls[2]);

    // Without a text the prompt shows, in the look's prompt colour, inside
    // the text area left of the arrow.
    int nPrompt = 0, nOutside = 0;
    for (int y = 0; y < canvas.Height(); y++)
        for (int x = 0; x < canvas.Width(); x++) {
            if (DibCanvas::Near(canvas.Pixel(x, y), CComboLook::kPromptColor, 40)) {
                nPrompt++;
                if (!rectFill.PtInRect(CPoint(x, y)) || x >= pButton->GetDropButtonRect().left)
                    nOutside++;
            }
        }
    EXPECT_GT(nPrompt, 5);
    EXPECT_EQ(0, nOutside);

    // Hot and disabled reach the look.
    CComboLook::s_calls.clear();
    pButton->SetHot(TRUE);
    pButton->m_nStyle |= TBBS_DISABLED;
    pButton->OnDraw(&canvas.DC(), pButton->m_rect, nullptr, TRUE, FALSE, FALSE);
    ASSERT_FALSE(CComboLook::s_calls.empty());
    EXPECT_EQ("border " + Text(rectArea) + " disabled hot", CComboLook::s_calls[0]);
}

TEST_F(ComboOnBarTest, TheEditShowsThePromptOnlyWhileEmptyAndUnfocused)
{
    auto* pButton = new CZaraHelpComboBoxButton(ID_CB_FIND, 150, L"Ask");
    m_bar.InsertButton(pButton);
    m_bar.LayOut(400, 30);
    pButton = static_cast<CZaraHelpComboBoxButton*>(m_bar.GetButton(0));
    CZaraComboEdit* pEdit = pButton->GetEditWindow();
    ASSERT_NE(nullptr, pEdit);
    EXPECT_EQ(CString(L"Ask"), pEdit->GetPrompt());
    EXPECT_TRUE(pEdit->IsShowingPrompt());
    pEdit->SetWindowText(L"x");
    EXPECT_FALSE(pEdit->IsShowingPrompt());
}

// An edit that notes, each time it loses the focus, the box its button
// still names then; the notes outlive the edit.
class FocusNotingEdit : public CZaraComboEdit {
public:
    FocusNotingEdit(CZaraToolbarComboBoxButton* pButton, std::vector<CZaraComboBox*>& notes)
        : CZaraComboEdit(pButton), m_pButton(pButton), m_notes(notes)
    {
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KILLFOCUS)
            m_notes.push_back(m_pButton->GetComboBox());
        return CZaraComboEdit::WindowProc(message, wParam, lParam);
    }

private:
    CZaraToolbarComboBoxButton* m_pButton;
    std::vector<CZaraComboBox*>& m_notes;
};

// A drop-down combo button whose edit notes its losses of focus.
class FocusNotingComboButton : public CZaraToolbarComboBoxButton {
public:
    explicit FocusNotingComboButton(std::vector<CZaraComboBox*>& notes)
        : CZaraToolbarComboBoxButton(ID_CB_SIZE, -1, CBS_DROPDOWN, 120), m_notes(notes)
    {
    }
    CZaraComboEdit* CreateEditWindow(CWnd* pWndParent, const CRect& rect, DWORD dwEditStyle) override
    {
        auto* pEdit = new FocusNotingEdit(this, m_notes);
        if (!pEdit->Create(dwEditStyle, rect, pWndParent, m_nID)) {
            delete pEdit;
            return nullptr;
        }
        return pEdit;
    }

private:
    std::vector<CZaraComboBox*>& m_notes;
};

// A bar outside a frame (in a dialog, say) that drops its buttons
// (removed, reset or loaded anew) while the edit of a combo has the focus:
// nothing takes the focus first, so the edit loses it as it goes, and then
// finds its box already forgotten instead of reaching the deleted one.
TEST_F(ComboOnBarTest, AButtonDeletedWhileItsEditHasTheFocusLeavesNoDeadBoxBehind)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP | WS_CLIPCHILDREN, CRect(0, 0, 500, 100),
                              nullptr, 0));
    ASSERT_TRUE(m_bar2.CreateIn(&host));
    std::vector<CZaraComboBox*> notes;
    m_bar2.InsertButton(new FocusNotingComboButton(notes));
    m_bar2.LayOut(400, 30);
    auto* pButton = static_cast<CZaraToolbarComboBoxButton*>(m_bar2.GetButton(0));
    CZaraComboEdit* pEdit = pButton->GetEditWindow();
    ASSERT_NE(nullptr, pEdit);
    ASSERT_NE(nullptr, pButton->GetComboBox());
    const HWND hwndEdit = pEdit->GetSafeHwnd();
    ::SetFocus(hwndEdit);
    ASSERT_EQ(hwndEdit, ::GetFocus());
    ASSERT_TRUE(notes.empty());

    m_bar2.RemoveAllButtons();
    m_frame.Pump();
    EXPECT_FALSE(::IsWindow(hwndEdit));
    EXPECT_EQ(std::vector<CZaraComboBox*>{nullptr}, notes);
    m_bar2.DestroyWindow();
}

TEST_F(ComboOnBarTest, AccessibilityTellsTheKindOfComboAndItsText)
{
    CZaraToolbarComboBoxButton* pList = Add(m_bar, CBS_DROPDOWNLIST);
    CZaraToolbarComboBoxButton* pEditable = Add(m_bar, CBS_DROPDOWN, ID_CB_FIND);
    pList->SelectItem(1, FALSE);
    CZaraAccessibilityData data;
    ASSERT_TRUE(pList->FillAccessibleData(&m_bar, data));
    EXPECT_EQ(ROLE_SYSTEM_DROPLIST, data.m_nRole);
    EXPECT_EQ(CString(L"Nine"), data.m_strValue);
    EXPECT_EQ(CString(L"Open"), data.m_strDefaultAction);
    EXPECT_EQ(static_cast<DWORD>(STATE_SYSTEM_FOCUSABLE), data.m_dwState);
    ASSERT_TRUE(pEditable->FillAccessibleData(&m_bar, data));
    EXPECT_EQ(ROLE_SYSTEM_COMBOBOX, data.m_nRole);
    EXPECT_EQ(CString(L"Find"), data.m_strName) << "the command's tooltip text";
}

TEST_F(ComboButtonTest, TheCustomisationListShowsAMockCombo)
{
    ScopedComboLook look;
    CZaraToolbarComboBoxButton button(ID_CB_SIZE, -1);
    button.m_strText = L"Size";
    DibCanvas canvas(200, 24, RGB(10, 10, 10));
    const CRect rect(0, 0, 200, 24);
    EXPECT_EQ(200, button.DrawAsListItem(&canvas.DC(), rect, FALSE));
    // Framed in the button-shadow colour at the right, with its arrow in a
    // square at the right end, 1 pixel inside.
    EXPECT_TRUE(DibCanvas::Near(canvas.Pixel(198, 12), g_globalData.m_clrBtnShadow));
    ASSERT_EQ(1u, CComboLook::s_calls.size());
    EXPECT_EQ(0u, CComboLook::s_calls[0].find("arrow 180,2,198,22")) << CComboLook::s_calls[0];
}

// ---------------------------------------------------------------------------
// The looks' questions

TEST_F(ComboOnBarTest, TheLooksLearnWhetherTheComboSitsInADialog)
{
    const zara::LookToolbarsTable& table = zara::LookToolbars();
    ASSERT_NE(nullptr, table.pfnIsComboButtonInDialog);
    CZaraToolbarComboBoxButton* pButton = Add(m_bar, CBS_DROPDOWNLIST);
    EXPECT_FALSE(table.pfnIsComboButtonInDialog(pButton));
    CZaraToolbarComboBoxButton alone;
    EXPECT_FALSE(table.pfnIsComboButtonInDialog(&alone));

    CWnd dialog;
    ASSERT_TRUE(dialog.CreateEx(0, L"#32770", L"dlg", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    pButton->AttachToParent(&dialog);
    EXPECT_TRUE(table.pfnIsComboButtonInDialog(pButton));
    pButton->AttachToParent(nullptr);
    dialog.DestroyWindow();

    ASSERT_NE(nullptr, table.pfnCreateControlComboButton);
    zara::ControlComboButton temporary;
    EXPECT_NE(nullptr, temporary.Get());
}

}  // namespace

namespace {

// A stored object of the class under another schema: a new-class tag, the
// schema and the name, then nothing of the object.
std::vector<BYTE> ClassTag(const char* pszName, WORD wSchema)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        const WORD wLength = static_cast<WORD>(strlen(pszName));
        ar << static_cast<WORD>(0xFFFF) << wSchema << wLength;
        ar.Write(pszName, wLength);
        ar.Close();
    }
    const UINT nBytes = static_cast<UINT>(file.GetLength());
    BYTE* pData = file.Detach();
    std::vector<BYTE> bytes(pData, pData + nBytes);
    free(pData);
    return bytes;
}

}  // namespace

// The buttons that host controls store one layout: a record of another
// schema is refused as such, not read with the wrong layout.
TEST(CustomizeClassRecords, HostedControlButtonsRefuseAnotherSchema)
{
    for (const char* pszName :
         {"CZaraToolbarComboBoxButton", "CZaraToolbarEditBoxButton", "CZaraToolbarFontCombo", "CZaraToolbarFontSizeCombo"}) {
        CRuntimeClass* pClass = CRuntimeClass::FromName(pszName);
        ASSERT_NE(nullptr, pClass) << pszName;
        EXPECT_EQ(1u, pClass->m_wSchema) << pszName;
        std::vector<BYTE> bytes = ClassTag(pszName, 2);
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        int nCause = -1;
        try {
            CObject* pObject = ar.ReadObject(nullptr);
            delete pObject;
        } catch (CArchiveException* e) {
            nCause = e->m_cause;
            e->Delete();
        } catch (CException* e) {
            e->Delete();
        }
        EXPECT_EQ(CArchiveException::badSchema, nCause) << pszName;
    }
}
