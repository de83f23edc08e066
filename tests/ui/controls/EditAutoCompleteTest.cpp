// Edit suggestions: the owner is asked on each change of a single-line
// edit, the same strings keep the open list, other ones rebuild it, an
// empty text or a multi-line edit closes or never asks; Down asks even for
// an empty text, arrows move the list and not the caret, a chosen or
// highlighted string becomes the text; and a combo box completes its edit
// part in place.

#include <gtest/gtest.h>

#include "CZaraComboBox.h"
#include "CZaraEdit.h"
#include "CZaraEditDropDownList.h"
#include "CZaraPopupMenuBar.h"
#include "ControlsTestHost.h"

#include <vector>

namespace {

// The owner: answers with the strings it is given and counts the requests.
class SuggestingHost : public CWnd {
public:
    std::vector<CString> suggestions;
    int nRequests = 0;
    int nLastId = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARA_EDIT_ON_FILL_AUTOCOMPLETE_LIST) {
            ++nRequests;
            nLastId = (int)wParam;
            auto* pList = (CStringList*)lParam;
            for (const CString& str : suggestions)
                pList->AddTail(str);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class EditAutoComplete : public ControlsHostFixture {
protected:
    void SetUp() override
    {
        ControlsHostFixture::SetUp();
        ASSERT_TRUE(owner.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE, 20, 20,
                                   400, 300, nullptr, nullptr));
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 10, 200, 34), &owner,
                                55));
        edit.SetFocus();
        owner.suggestions = {L"alpha", L"alpine", L"alps"};
    }
    void TearDown() override
    {
        edit.DestroyWindow();
        owner.DestroyWindow();
        Pump();
        ControlsHostFixture::TearDown();
    }
    // Types a printable key: key down, then its character.
    void Type(CZaraEdit& target, wchar_t ch)
    {
        target.SendMessage(WM_KEYDOWN, (WPARAM)towupper(ch), 0);
        target.SendMessage(WM_CHAR, ch, 0);
    }
    CString Text(CWnd& wnd)
    {
        CString str;
        wnd.GetWindowText(str);
        return str;
    }
    BOOL ListOpen() { return edit.GetAutoCompleteList() != nullptr && edit.GetAutoCompleteList()->GetSafeHwnd(); }

    SuggestingHost owner;
    CZaraEdit edit;
};

}  // namespace

TEST_F(EditAutoComplete, EachChangeAsksOnceAndTheSameStringsKeepTheOpenList)
{
    edit.SetWindowText(L"al");
    EXPECT_EQ(1, owner.nRequests);
    EXPECT_EQ(55, owner.nLastId);
    ASSERT_TRUE(ListOpen());
    CZaraEditDropDownList* pList = edit.GetAutoCompleteList();
    const HWND hwndList = pList->GetSafeHwnd();
    EXPECT_EQ(3, pList->GetItemCount());
    CString str;
    pList->GetText(1, str);
    EXPECT_STREQ(L"alpine", str);
    // Under the edit.
    CRect rectEdit, rectList;
    edit.GetWindowRect(rectEdit);
    pList->GetWindowRect(rectList);
    EXPECT_EQ(rectEdit.left, rectList.left);
    EXPECT_GE(rectList.top, rectEdit.bottom - 1);
    EXPECT_EQ(edit.GetSafeHwnd(), ::GetFocus());

    edit.SetWindowText(L"alp");
    EXPECT_EQ(2, owner.nRequests);
    EXPECT_EQ(hwndList, edit.GetAutoCompleteList()->GetSafeHwnd());

    owner.suggestions = {L"alps", L"alpha", L"alpine"};
    edit.SetWindowText(L"alps");
    EXPECT_EQ(3, owner.nRequests);
    ASSERT_TRUE(ListOpen());
    EXPECT_FALSE(::IsWindow(hwndList));
    edit.GetAutoCompleteList()->GetText(0, str);
    EXPECT_STREQ(L"alps", str);

    // No suggestions close it; an empty text closes it without asking.
    owner.suggestions.clear();
    edit.SetWindowText(L"x");
    EXPECT_EQ(4, owner.nRequests);
    EXPECT_FALSE(ListOpen());
    owner.suggestions = {L"alpha"};
    edit.SetWindowText(L"a");
    ASSERT_TRUE(ListOpen());
    edit.SetWindowText(L"");
    EXPECT_EQ(5, owner.nRequests);
    EXPECT_FALSE(ListOpen());
}

TEST_F(EditAutoComplete, AMultiLineEditNeverAsksAndSomeBrowseModesOnlyAskOnDown)
{
    CZaraEdit multi;
    ASSERT_TRUE(multi.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(10, 50, 200, 100), &owner, 56));
    multi.SetWindowText(L"al");
    multi.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(0, owner.nRequests);
    multi.DestroyWindow();

    edit.SetBrowseMode(EBM_CALCULATOR);
    edit.SetWindowText(L"al");
    EXPECT_EQ(0, owner.nRequests);
    EXPECT_FALSE(ListOpen());
    edit.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(1, owner.nRequests);
    EXPECT_TRUE(ListOpen());
}

// The window that routes the keys gives the arrows to the open list; the
// edit, which gets them as well, lets them go without a move of its own.
TEST_F(EditAutoComplete, DownAsksForAnEmptyTextAndArrowsThenMoveTheListNotTheCaret)
{
    edit.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(1, owner.nRequests);
    ASSERT_TRUE(ListOpen());
    CZaraEditDropDownList* pList = edit.GetAutoCompleteList();
    EXPECT_EQ(-1, pList->GetCurSel());
    edit.SetWindowText(L"al");  // asks again: same strings, same list
    ASSERT_EQ(pList, edit.GetAutoCompleteList());
    edit.SetSel(1, 1);
    auto arrow = [&](UINT nKey) {
        pList->SendMessage(WM_KEYDOWN, nKey, 0);
        edit.SendMessage(WM_KEYDOWN, nKey, 0);
    };
    arrow(VK_DOWN);
    arrow(VK_DOWN);
    EXPECT_EQ(1, pList->GetCurSel());
    arrow(VK_UP);
    EXPECT_EQ(0, pList->GetCurSel());
    int nStart = -1, nEnd = -1;
    edit.GetSel(nStart, nEnd);
    EXPECT_EQ(1, nStart);
    EXPECT_EQ(1, nEnd);
    EXPECT_EQ(2, owner.nRequests);
}

TEST_F(EditAutoComplete, AChosenStringBecomesTheTextWithoutAskingAgain)
{
    edit.SetWindowText(L"al");
    ASSERT_TRUE(ListOpen());
    CZaraEditDropDownList* pList = edit.GetAutoCompleteList();
    const HWND hwndList = pList->GetSafeHwnd();
    pList->SelectItem(2);
    pList->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    Pump();
    EXPECT_STREQ(L"alps", Text(edit));
    EXPECT_EQ(1, owner.nRequests);
    int nStart = -1, nEnd = -1;
    edit.GetSel(nStart, nEnd);
    EXPECT_EQ(4, nStart);
    EXPECT_EQ(4, nEnd);
    // The list closed itself and the edit forgot it.
    EXPECT_FALSE(::IsWindow(hwndList));
    EXPECT_EQ(nullptr, edit.GetAutoCompleteList());
}

TEST_F(EditAutoComplete, LeavingTheEditTakesTheHighlightedString)
{
    edit.SetWindowText(L"al");
    ASSERT_TRUE(ListOpen());
    const HWND hwndList = edit.GetAutoCompleteList()->GetSafeHwnd();
    edit.GetAutoCompleteList()->SelectItem(1);
    owner.SetFocus();
    EXPECT_STREQ(L"alpine", Text(edit));
    EXPECT_FALSE(::IsWindow(hwndList));
    EXPECT_EQ(nullptr, edit.GetAutoCompleteList());
    EXPECT_EQ(1, owner.nRequests);
}

TEST_F(EditAutoComplete, AComboBoxCompletesItsEditPartInPlace)
{
    CZaraComboBox combo;
    combo.m_bVisualManagerStyle = TRUE;
    combo.m_bAutoComplete = TRUE;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 60, 200, 200), &owner, 57));
    for (LPCWSTR lpsz : {L"banana", L"cherry", L"chestnut"})
        combo.AddString(lpsz);
    combo.SubclassEditCtrl();
    CZaraEdit& part = combo.GetEditCtrl();
    ASSERT_NE(nullptr, part.GetSafeHwnd());
    part.SetFocus();
    Type(part, L'c');
    Type(part, L'h');
    EXPECT_STREQ(L"cherry", Text(part));
    int nStart = -1, nEnd = -1;
    part.GetSel(nStart, nEnd);
    EXPECT_EQ(2, nStart);
    EXPECT_EQ(6, nEnd);
    // Backspace takes the completed rest away and completes nothing.
    part.SendMessage(WM_KEYDOWN, VK_BACK, 0);
    part.SendMessage(WM_CHAR, VK_BACK, 0);
    EXPECT_STREQ(L"ch", Text(part));
    combo.DestroyWindow();
}

namespace {

// A derived edit gives its own suggestions and its own calculator filter.
class OwnRulesEdit : public CZaraEdit {
public:
    BOOL QueryAutoCompleteList(const CString& strText, CStringList& lstAutoComplete) override
    {
        lstAutoComplete.AddTail(strText + L"-own");
        return TRUE;
    }
    BOOL AcceptCalculatorChar(UINT ch) override { return ch == L'x'; }
};

TEST_F(EditAutoComplete, ADerivedEditAnswersWithItsOwnSuggestionsAndCharacterFilter)
{
    OwnRulesEdit own;
    ASSERT_TRUE(own.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 50, 200, 74), &owner, 57));
    own.SetWindowText(L"al");
    EXPECT_EQ(0, owner.nRequests);
    ASSERT_TRUE(own.GetAutoCompleteList() != nullptr && own.GetAutoCompleteList()->GetSafeHwnd() != nullptr);
    ASSERT_EQ(1, own.GetAutoCompleteList()->GetItemCount());
    CString str;
    own.GetAutoCompleteList()->GetText(0, str);
    EXPECT_STREQ(L"al-own", str);
    own.CloseAutoCompleteList();

    own.SetBrowseMode(EBM_CALCULATOR);
    MSG msg = {own.GetSafeHwnd(), WM_CHAR, L'x', 0};
    EXPECT_FALSE(own.PreTranslateMessage(&msg));  // let through
    msg.wParam = L'7';
    EXPECT_TRUE(own.PreTranslateMessage(&msg));   // refused
    own.DestroyWindow();
    Pump();
}

}  // namespace
