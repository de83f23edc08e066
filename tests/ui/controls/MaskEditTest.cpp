// The masked edit: the stored value behind the window text, typing and
// deleting under the mask, the groups the caret moves between and texts
// that do not fit.
#include <gtest/gtest.h>

#include "CZaraMaskEdit.h"
#include "ControlsTestHost.h"

#include <functional>
#include <vector>

namespace {

class MaskEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"mask host", WS_POPUP | WS_VISIBLE, 20, 20, 400, 200,
                                  nullptr, nullptr));
    }
    void TearDown() override
    {
        edit.DestroyWindow();
        host.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    // A telephone number: three groups between literals, '_' for empty.
    void CreatePhone()
    {
        edit.EnableMask(L"(DDD) DDD-DDDD", L"(___) ___-____", L'_');
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 34), &host, 7));
    }
    CString Shown()
    {
        CString str;
        edit.GetWindowText(str);
        return str;
    }
    void Caret(int n) { edit.SetSel(n, n); }
    int CaretPos()
    {
        int s = 0, e = 0;
        edit.GetSel(s, e);
        return e;
    }
    void Key(UINT vk) { edit.SendMessage(WM_KEYDOWN, vk, 1); }
    void Type(wchar_t ch) { edit.SendMessage(WM_CHAR, ch, 1); }

    ControlsHostWnd host;
    CZaraMaskEdit edit;
};

TEST_F(MaskEdit, AValueSetWithLiteralsReadsBackWithoutThemAndBadTextsAreRefused)
{
    CreatePhone();
    // Created on the template: every input position empty.
    EXPECT_EQ(CString(L"(___) ___-____"), edit.GetStoredValue());
    EXPECT_EQ(CString(L"__________"), Shown());
    EXPECT_TRUE(edit.SendMessage(WM_SETTEXT, 0, (LPARAM)L"(123) 456-7890"));
    EXPECT_EQ(CString(L"1234567890"), Shown());
    EXPECT_EQ(10, edit.GetWindowTextLength());
    EXPECT_EQ(CString(L"(123) 456-7890"), edit.GetStoredValue());
    EXPECT_EQ(CString(L"1234567890"), edit.GetInputChars(FALSE));

    for (LPCWSTR bad : {L"(123) 456-78901", L"[123) 456-7890", L"(12x) 456-7890"}) {
        EXPECT_FALSE(edit.SendMessage(WM_SETTEXT, 0, (LPARAM)bad)) << bad;
        EXPECT_EQ(CString(L"(123) 456-7890"), edit.GetStoredValue()) << bad;
    }
    // A short text leaves the rest empty.
    EXPECT_TRUE(edit.SendMessage(WM_SETTEXT, 0, (LPARAM)L"(12"));
    EXPECT_EQ(CString(L"(12_) ___-____"), edit.GetStoredValue());

    // A buffer of n characters takes n - 1 and the null.
    edit.SetWindowText(L"(123) 456-7890");
    wchar_t buffer[5] = {L'x', L'x', L'x', L'x', L'x'};
    EXPECT_EQ(4, edit.SendMessage(WM_GETTEXT, 5, (LPARAM)buffer));
    EXPECT_STREQ(L"1234", buffer);
    // A size too large for an int still copies the whole text.
    wchar_t bufferLarge[32] = {};
    EXPECT_EQ(10, edit.SendMessage(WM_GETTEXT, (WPARAM)-1, (LPARAM)bufferLarge));
    EXPECT_STREQ(L"1234567890", bufferLarge);
    edit.m_bGetInputOnly = FALSE;
    EXPECT_EQ(CString(L"(123) 456-7890"), Shown());
}

TEST_F(MaskEdit, TypingFillsAGroupAndRunsOnOverTheLiteralsIntoTheNext)
{
    CreatePhone();
    Caret(1);
    Type(L'4');
    Type(L'1');
    Type(L'5');
    EXPECT_EQ(CString(L"(415) ___-____"), edit.GetStoredValue());
    EXPECT_EQ(6, CaretPos());  // past ") " into the second group
    // A letter where a digit belongs changes nothing.
    Type(L'x');
    EXPECT_EQ(CString(L"(415) ___-____"), edit.GetStoredValue());
    EXPECT_EQ(6, CaretPos());
    // From a literal a character goes into the next group.
    Caret(4);
    Type(L'9');
    EXPECT_EQ(CString(L"(415) 9__-____"), edit.GetStoredValue());
    // At the last position it beeps.
    edit.SetWindowText(L"(415) 555-1234");
    Caret(14);
    Type(L'8');
    EXPECT_EQ(CString(L"(415) 555-1234"), edit.GetStoredValue());
}

// At a group's end the caret moves to the next group's start before the
// character is tested, so a refused character leaves it there.
TEST_F(MaskEdit, ARefusedCharacterAtAGroupsEndStillMovesTheCaretOn)
{
    struct Case {
        int nCaret;
        wchar_t ch;
        int nCaretAfter;
    };
    const Case cases[] = {
        {4, L'x', 6},    // end of the area code
        {9, L'-', 10},   // end of the exchange
        {9, L' ', 10},
        {14, L'x', 14},  // the last position: nowhere to go
    };
    CreatePhone();
    edit.SetWindowText(L"(415) 555-____");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCaret);
        Caret(c.nCaret);
        Type(c.ch);
        EXPECT_EQ(CString(L"(415) 555-____"), edit.GetStoredValue());
        EXPECT_EQ(c.nCaretAfter, CaretPos());
    }
}

TEST_F(MaskEdit, BackspaceAndDeleteCloseTheRunAndStopAtGroupEdges)
{
    CreatePhone();
    edit.SetWindowText(L"(123) 456-7890");
    Caret(3);
    Key(VK_BACK);
    EXPECT_EQ(CString(L"(13_) 456-7890"), edit.GetStoredValue());
    EXPECT_EQ(2, CaretPos());
    // At a group's start Backspace only steps back to the previous group.
    Caret(6);
    Key(VK_BACK);
    EXPECT_EQ(CString(L"(13_) 456-7890"), edit.GetStoredValue());
    EXPECT_EQ(4, CaretPos());
    // Delete at a group's end changes nothing.
    Caret(9);
    Key(VK_DELETE);
    EXPECT_EQ(CString(L"(13_) 456-7890"), edit.GetStoredValue());
    Caret(6);
    Key(VK_DELETE);
    EXPECT_EQ(CString(L"(13_) 56_-7890"), edit.GetStoredValue());
    // A selection reaching past its run is cut down to the run.
    edit.SetSel(7, 12);
    Key(VK_DELETE);
    EXPECT_EQ(CString(L"(13_) 56_-7890"), edit.GetStoredValue());
    // The whole text selected empties every input position.
    edit.SetSel(0, 14);
    Key(VK_BACK);
    EXPECT_EQ(CString(L"(___) ___-____"), edit.GetStoredValue());
    edit.m_bGetInputOnly = FALSE;
    EXPECT_EQ(CString(L"(___) ___-____"), Shown());
}

TEST_F(MaskEdit, ArrowsMoveBetweenGroupsAndATemplateWithoutInputTakesNoKey)
{
    CreatePhone();
    Caret(4);
    Key(VK_RIGHT);
    EXPECT_EQ(6, CaretPos());
    Key(VK_LEFT);
    EXPECT_EQ(4, CaretPos());
    Key(VK_HOME);
    EXPECT_EQ(1, CaretPos());
    Key(VK_END);
    EXPECT_EQ(4, CaretPos());

    CZaraMaskEdit fixed;
    fixed.EnableMask(L"----", L"-/-/", L'_');
    ASSERT_TRUE(fixed.Create(WS_CHILD | WS_VISIBLE, CRect(10, 40, 200, 64), &host, 8));
    fixed.SendMessage(WM_KEYDOWN, VK_BACK, 1);
    fixed.SendMessage(WM_KEYDOWN, VK_LEFT, 1);
    EXPECT_EQ(CString(L"-/-/"), fixed.GetStoredValue());
    fixed.DestroyWindow();
}

TEST_F(MaskEdit, ValidCharactersAloneLimitAnUnmaskedText)
{
    edit.SetValidChars(L"0123456789ABCDEF");
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 34), &host, 7));
    EXPECT_TRUE(edit.SendMessage(WM_SETTEXT, 0, (LPARAM)L"1F"));
    EXPECT_FALSE(edit.SendMessage(WM_SETTEXT, 0, (LPARAM)L"1G"));
    EXPECT_EQ(CString(L"1F"), Shown());
    edit.SetSel(2, 2);
    Type(L'z');
    EXPECT_EQ(CString(L"1F"), Shown());
    Type(L'A');
    EXPECT_EQ(CString(L"1FA"), Shown());
    EXPECT_EQ(CString(L"1FA"), edit.GetStoredValue());
}


// The owner reads the window text inside every EN_CHANGE of the edit.
class TextReadingHost : public CWnd {
public:
    std::vector<CString> textsAtChange;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (lParam != 0 && ReflectLastMsg((HWND)lParam))
            return TRUE;
        if (HIWORD(wParam) == EN_CHANGE) {
            CString str;
            CWnd::FromHandle((HWND)lParam)->GetWindowText(str);
            textsAtChange.push_back(str);
        }
        return CWnd::OnCommand(wParam, lParam);
    }
};

TEST(MaskEditChange, TheOwnersChangeHandlerReadsTheNewText)
{
    struct Step {
        LPCWSTR lpszName;
        int nCaret;
        std::function<void(CWnd&)> act;
        LPCWSTR lpszRead;  // what the owner reads at the change
    };
    const Step steps[] = {
        {L"typed character", 1, [](CWnd& w) { w.SendMessage(WM_CHAR, L'4', 1); }, L"4_________"},
        {L"second typed character", 2, [](CWnd& w) { w.SendMessage(WM_CHAR, L'2', 1); }, L"42________"},
        {L"Backspace", 2, [](CWnd& w) { w.SendMessage(WM_KEYDOWN, VK_BACK, 1); }, L"2_________"},
        {L"Delete", 1, [](CWnd& w) { w.SendMessage(WM_KEYDOWN, VK_DELETE, 1); }, L"__________"},
    };
    TextReadingHost host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"change host", WS_POPUP | WS_VISIBLE, 20, 20, 400, 200,
                              nullptr, nullptr));
    CZaraMaskEdit edit;
    edit.EnableMask(L"(DDD) DDD-DDDD", L"(___) ___-____", L'_');
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 34), &host, 7));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.lpszName);
        edit.SetSel(step.nCaret, step.nCaret);
        host.textsAtChange.clear();
        step.act(edit);
        ASSERT_FALSE(host.textsAtChange.empty());
        EXPECT_STREQ(step.lpszRead, host.textsAtChange.back());
    }
    edit.DestroyWindow();
    host.DestroyWindow();
    CWnd::DeleteTempMap();
}

}  // namespace
