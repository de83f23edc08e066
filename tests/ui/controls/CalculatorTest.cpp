// The calculator's state machine, number entry and formatting, its keys
// and command names, owner-defined keys and the owner edit.
#include <gtest/gtest.h>

#include "CZaraCalculator.h"
#include "CZaraCalculatorPopup.h"
#include "CZaraColorBar.h"
#include "CZaraEdit.h"
#include "CZaraVisualManager.h"
#include "CZaraWnd.h"
#include "ControlsTestHost.h"
#include "DibCanvas.h"
#include "HeapBlockCount.h"
#include "MessagePump.h"
#include "RefusingPopupFrame.h"
#include "ScopedRestore.h"
#include "ZaraToolbarFrameTable.h"

#include <afxpriv.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The override records the id of each owner key the calculator reports and does not call the base
// class, so a test can compare the ids and their order with a plain vector.
class CTestCalculator : public CZaraCalculator {
public:
    using CZaraCalculator::CZaraCalculator;
    void OnUserCommand(UINT uiCmd) override { userCommands.push_back(uiCmd); }
    std::vector<UINT> userCommands;
};

// The keys are made with the calculator's window.
class CalculatorTest : public ControlsHostFixture {
protected:
    // The host window has to exist first, for it is the calculator's parent. If the ASSERT fails,
    // gtest skips the test body but still calls TearDown, so TearDown has to cope with a
    // calculator that has no window.
    void SetUp() override
    {
        ControlsHostFixture::SetUp();
        ASSERT_TRUE(calc.CreateControl(&host, CRect(0, 0, 200, 220), 33));
    }
    void TearDown() override
    {
        // The calculator's window goes before the base fixture takes down the host it sits in. The
        // handle is null when creation failed or a test has already destroyed the window.
        if (calc.GetSafeHwnd() != nullptr)
            calc.DestroyWindow();
        ControlsHostFixture::TearDown();
    }

    // Looks a key up by digit when nDigit is 0 or more, and by command id otherwise; the other
    // argument is then ignored. Find(7, 0) gives the 7 key, and Find(-1, CmdSqrt) the root key.
    // The first match in button order wins, and null means there is none. A rebuild makes the keys
    // anew, so look a key up again after one.
    CCalculatorButton* Find(int nDigit, int nCmd)
    {
        for (int i = 0; i < calc.GetCount(); ++i) {
            CCalculatorButton* pKey = DYNAMIC_DOWNCAST(CCalculatorButton, calc.GetButton(i));
            if (pKey != nullptr && (nDigit >= 0 ? pKey->m_nDigit == nDigit : pKey->m_nCommandId == nCmd))
                return pKey;
        }
        return nullptr;
    }
    // Presses the keys of a string: digits, + - * / . = %, 'E' CE, 'C' C,
    // 'M' M+, 'B' backspace, 'S' sign; returns the display.
    CString Keys(const char* psz)
    {
        // The presses go straight to OnSendButtonCommand, so neither mouse nor focus is involved.
        // State carries over from one call to the next within a test; a string that must start
        // afresh begins with C.
        for (; *psz != 0; ++psz) {
            const char ch = *psz;
            int nCmd = 0;
            switch (ch) {
            case '+': nCmd = CZaraCalculator::CmdAdd; break;
            case '-': nCmd = CZaraCalculator::CmdSub; break;
            case '*': nCmd = CZaraCalculator::CmdMul; break;
            case '/': nCmd = CZaraCalculator::CmdDiv; break;
            case '.': nCmd = CZaraCalculator::CmdPoint; break;
            case '=': nCmd = CZaraCalculator::CmdResult; break;
            case '%': nCmd = CZaraCalculator::CmdPercent; break;
            case 'E': nCmd = CZaraCalculator::CmdClearEntry; break;
            case 'C': nCmd = CZaraCalculator::CmdClear; break;
            case 'M': nCmd = CZaraCalculator::CmdMemAdd; break;
            case 'B': nCmd = CZaraCalculator::CmdBack; break;
            case 'S': nCmd = CZaraCalculator::CmdSign; break;
            default: break;
            }
            // A character without a case leaves nCmd at 0 and is taken for a digit: '7' - '0'
            // gives 7. Strings may therefore hold digits and the letters and signs of the switch,
            // nothing else.
            CCalculatorButton* pKey = nCmd != 0 ? Find(-1, nCmd) : Find(ch - '0', 0);
            EXPECT_NE(nullptr, pKey) << ch;
            // The function returns a CString, so it can't use ASSERT, which needs a void function.
            // The check above only records the failure, and this test keeps a missing key from
            // being passed on.
            if (pKey != nullptr) {
                EXPECT_TRUE(calc.OnSendButtonCommand(pKey));
            }
        }
        return Display();
    }
    // Button 0 is the display, and its text is what the calculator shows.
    CString Display() { return calc.GetButton(0)->m_strText; }

    CTestCalculator calc;
};

// The second + first works out the waiting 2+3 and shows 5, which becomes the left operand. The
// next call goes on from there: 5+4 gives 9.
TEST_F(CalculatorTest, ChainedOperatorsApplyThePendingOne)
{
    EXPECT_EQ(CString(L"5"), Keys("2+3+"));
    EXPECT_EQ(CString(L"9"), Keys("4="));
}

// After a result, = applies the last operator and right operand again: 5-2 is 3, then 3-2 is 1;
// 8/2 is 4, then 4/2 is 2. When no right operand was typed, the left one serves: 5-5 is 0, and the
// repeat takes 5 away once more, giving -5.
TEST_F(CalculatorTest, RepeatedEqualsRepeatTheLastOperation)
{
    EXPECT_EQ(CString(L"3"), Keys("5-2="));
    EXPECT_EQ(CString(L"1"), Keys("="));
    EXPECT_EQ(CString(L"4"), Keys("C8/2="));
    EXPECT_EQ(CString(L"2"), Keys("="));
    EXPECT_EQ(CString(L"0"), Keys("C5-=")) << "the left operand minus itself";
    EXPECT_EQ(CString(L"-5"), Keys("="));
}

// The percent key turns the entry into that share of the left operand and leaves the operator
// waiting: 10 percent of 200 is 20, and = then adds 200 and 20.
TEST_F(CalculatorTest, PercentTakesThePartOfTheLeftOperand)
{
    EXPECT_EQ(CString(L"20"), Keys("200+10%"));
    EXPECT_EQ(CString(L"220"), Keys("="));
}

// Digits, operators and the sign key leave the error standing. CE resets the entry to 0 but keeps
// the 5 and the division, so = divides by zero a second time. C drops the operator as well.
TEST_F(CalculatorTest, AnErrorTakesOnlyClearKeys)
{
    EXPECT_EQ(CString(L"Error"), Keys("5/0="));
    EXPECT_TRUE(calc.IsError());
    EXPECT_EQ(CString(L"Error"), Keys("7+S"));
    EXPECT_EQ(CString(L"0"), Keys("E"));
    EXPECT_EQ(CString(L"Error"), Keys("=")) << "the pending division remains";
    EXPECT_EQ(CString(L"0"), Keys("C"));
    EXPECT_EQ(0, calc.GetPendingOperator());
}

// A fresh calculator holds 0, so the reciprocal fails at once. Both later strings begin with C
// because the error would otherwise swallow the digits. These functions have no letter in Keys,
// hence the direct calls.
TEST_F(CalculatorTest, FunctionsSetTheErrorOnBadOperands)
{
    calc.OnSendButtonCommand(Find(-1, CZaraCalculator::CmdReciprocal));
    EXPECT_EQ(CString(L"Error"), Display()) << "1/0";
    Keys("C4S");
    calc.OnSendButtonCommand(Find(-1, CZaraCalculator::CmdSqrt));
    EXPECT_EQ(CString(L"Error"), Display()) << "root of -4";
    Keys("C9");
    calc.OnSendButtonCommand(Find(-1, CZaraCalculator::CmdSqrt));
    EXPECT_EQ(CString(L"3"), Display());
}

// M+ completes 2+3, shows 5 and adds that to the empty memory. The operator and the left operand 2
// outlive it, so = takes the shown 5 as the right operand and gives 2+5, not 5 again. The
// display's m_bMemory follows whether something is stored.
TEST_F(CalculatorTest, MemoryAddAppliesThePendingOperatorFirst)
{
    EXPECT_EQ(CString(L"5"), Keys("2+3M"));
    EXPECT_EQ(5.0, calc.GetMemory());
    EXPECT_TRUE(DYNAMIC_DOWNCAST(CCalculatorDisplay, calc.GetButton(0))->m_bMemory);
    EXPECT_EQ(CString(L"7"), Keys("=")) << "2 + 5";
    calc.OnSendButtonCommand(Find(-1, CZaraCalculator::CmdMemClear));
    EXPECT_FALSE(DYNAMIC_DOWNCAST(CCalculatorDisplay, calc.GetButton(0))->m_bMemory);
}

// The entry is held as typed text until an operator turns it into a number: leading zeros go, a
// second point does nothing, and 1.50 keeps its last zero until + formats it as 1.5. Backspace
// edits typed text only. After an operator or = the display holds a value, so the key does
// nothing; that is why 12 stays and = gives 12+12.
TEST_F(CalculatorTest, NumberEntryKeepsTheTypedText)
{
    EXPECT_EQ(CString(L"7"), Keys("007"));
    EXPECT_EQ(CString(L"0."), Keys("+."));
    EXPECT_EQ(CString(L"0."), Keys("."));
    EXPECT_EQ(CString(L"1.50"), Keys("C1.50"));
    EXPECT_EQ(CString(L"1.5"), Keys("+"));
    EXPECT_EQ(CString(L"0"), Keys("C7B")) << "backspace on one character";
    EXPECT_EQ(CString(L"12"), Keys("123B"));
    EXPECT_EQ(CString(L"12"), Keys("+B")) << "nothing right after an operator";
    EXPECT_EQ(CString(L"24"), Keys("="));
    EXPECT_EQ(CString(L"24"), Keys("B")) << "nothing right after =";
}

// 1e22 is still written out in full, while a magnitude of 1e23 switches to the exponent form. The
// first Find expects -1, meaning no run of 21 zeros, and the second expects the e+ at any
// position. A format set by the owner is used for the values set after it: a third shows as 0.33.
TEST_F(CalculatorTest, LargeValuesTakeTheExponentForm)
{
    calc.SetValue(1e22);
    EXPECT_EQ(CString(L"10000000000000000000000"), Display());
    calc.SetValue(-1e23);
    EXPECT_EQ(-1, Display().Find(L"000000000000000000000")) << (LPCWSTR)Display();
    EXPECT_GE(Display().Find(L"e+"), 0);
    calc.SetValue(2.5);
    EXPECT_EQ(CString(L"2.5"), Display());
    calc.SetNumberFormat(L"%.2lf");
    calc.SetValue(1.0 / 3.0);
    EXPECT_EQ(CString(L"0.33"), Display());
}

// A number format is accepted when it reads exactly one double. In a printf-style call %s would
// take the number for a pointer, and "%d %f" would read a second argument that was never passed.
// The rejected rows show 0.25 in the default format without raising the error state. The last row
// shows that an accepted format is really used, along with the text around it.
TEST_F(CalculatorTest, AFormatReadingMoreThanOneDoubleFallsBackToTheDefault)
{
    struct {
        LPCWSTR lpszFormat;
        LPCWSTR lpszDisplay;
    } cases[] = {
        {L"%.2f", L"0.25"},
        {L"%s", L"0.25"},
        {L"%d %f", L"0.25"},
        {L"%%", L"0.25"},
        {L"abc", L"0.25"},
        {L"%.3f mm", L"0.250 mm"},
    };
    // The format is set before the value in each round, so the display checked is one made under
    // that row's format.
    for (const auto& c : cases) {
        calc.SetNumberFormat(c.lpszFormat);
        calc.SetValue(0.25);
        EXPECT_EQ(CString(c.lpszDisplay), Display()) << c.lpszFormat;
        EXPECT_FALSE(calc.IsError()) << c.lpszFormat;
    }
}

// Pins the fixed table behind the keys: ids to names, keys to image indexes, and keyboard input to
// commands. An id without a name gives an empty string, and a key without a picture has image -1.
TEST_F(CalculatorTest, KeysAndNamesFollowTheTable)
{
    EXPECT_EQ(CString(L"Pi"), CZaraCalculator::GetCommandName(59));
    EXPECT_EQ(CString(L"<-"), CZaraCalculator::GetCommandName(16));
    EXPECT_TRUE(CZaraCalculator::GetCommandName(17).IsEmpty());
    EXPECT_EQ(27, calc.GetCount()) << "display, backspace and five rows of five keys";
    EXPECT_TRUE(calc.GetButton(0)->IsKindOf(RUNTIME_CLASS(CCalculatorDisplay)));
    EXPECT_EQ(25, Find(-1, CZaraCalculator::CmdBack)->m_nImage);
    EXPECT_EQ(CString(L"1/x"), Find(-1, CZaraCalculator::CmdReciprocal)->m_strText);
    // A digit key's image index is the digit itself, and its caption is set as well.
    EXPECT_EQ(7, Find(7, 0)->m_nImage);
    EXPECT_EQ(CString(L"7"), Find(7, 0)->m_strText);
    // These two keys are built on their own and never put into the bar, which shows that the image
    // is chosen in the constructor from the command id.
    EXPECT_EQ(26, CCalculatorButton(L"", CZaraCalculator::CmdSin, 0).m_nImage);
    EXPECT_EQ(-1, CCalculatorButton(L"Tax", 100, 0).m_nImage);
    EXPECT_TRUE(calc.IsLocked());

    // The second argument tells a virtual key code (TRUE) from a typed character (FALSE). The same
    // value means different things in each: '9' is a digit as a character and is refused as a key
    // code. The calls build on one another: 9, then F9 makes it -9, r takes the reciprocal, Delete
    // clears the entry, and the comma starts "0.".
    EXPECT_TRUE(calc.ProcessKey('9', FALSE));
    EXPECT_TRUE(calc.ProcessKey(VK_F9, TRUE));
    EXPECT_EQ(CString(L"-9"), Display());
    EXPECT_TRUE(calc.ProcessKey('r', FALSE)) << "1/x";
    EXPECT_TRUE(calc.ProcessKey(VK_DELETE, TRUE)) << "CE";
    EXPECT_EQ(CString(L"0"), Display());
    EXPECT_TRUE(calc.ProcessKey(',', FALSE)) << "the decimal point";
    EXPECT_EQ(CString(L"0."), Display());
    EXPECT_FALSE(calc.ProcessKey('L', TRUE)) << "MC needs Ctrl";
    EXPECT_FALSE(calc.ProcessKey('9', TRUE)) << "a virtual key is not a character";
    Keys("C2+3");
    EXPECT_TRUE(calc.ProcessKey(VK_RETURN, TRUE));
    EXPECT_EQ(CString(L"5"), Display());
    EXPECT_TRUE(calc.ProcessKey(VK_ESCAPE, TRUE)) << "C without an owner edit";
    EXPECT_EQ(0, calc.GetPendingOperator());
}

// Owner keys are numbered from 100 in list order, so Tax is 100 and Net is 101. The key is looked
// up after the rebuild because the rebuild makes new keys.
TEST_F(CalculatorTest, OwnerKeysApplyThePendingOperatorAndCallTheHook)
{
    CStringList keys;
    keys.AddTail(L"Tax");
    keys.AddTail(L"Net");
    calc.SetUserCommands(keys);
    calc.RebuildButtons();
    CCalculatorButton* pNet = Find(-1, 101);
    ASSERT_NE(nullptr, pNet);
    EXPECT_TRUE(pNet->m_bUserKey);
    EXPECT_EQ(CString(L"Net"), pNet->m_strText);
    Keys("2+3");
    // The waiting 2+3 is worked out before the hook runs, so an owner key sees 5. The + is still
    // pending afterwards, and the next digit starts a new entry instead of being appended to the
    // 5.
    calc.OnSendButtonCommand(pNet);
    EXPECT_EQ(std::vector<UINT>({101}), calc.userCommands);
    EXPECT_EQ(CString(L"5"), Display());
    EXPECT_EQ(CZaraCalculator::CmdAdd, calc.GetPendingOperator()) << "the operator stays";
    EXPECT_EQ(CString(L"9"), Keys("9")) << "a new number follows";
}

// The edit lives in one window and the calculator in another. The result key closes the
// calculator's parent, and the edit has to outlive that for its text to be read at the end.
TEST(CalculatorEditTest, EqualsPutsTheResultIntoTheOwnerEdit)
{
    ControlsHostWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"calc host", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    CZaraEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &host, 5));
    edit.SetWindowText(L"2");
    // The first argument is the starting value, which the display shows as 2 once the window
    // exists; the third is the edit that gets the result.
    CZaraCalculator calc(2.0, 0, &edit);
    // The calculator's own parent: the result key closes it.
    ControlsHostWnd calcHost;
    ASSERT_TRUE(calcHost.CreateEx(0, AfxRegisterWndClass(0), L"calc popup", WS_POPUP, 0, 0, 200, 220, nullptr, nullptr));
    ASSERT_TRUE(calc.CreateControl(&calcHost, CRect(0, 0, 200, 220), 33));
    EXPECT_EQ(CString(L"2"), calc.GetButton(0)->m_strText);
    // The list mixes two kinds of number: 3 means the digit key and is matched against m_nDigit,
    // the others are command ids. Pressed in this order they work out 2+3, and the result key
    // writes 5 into the edit.
    for (int nCmd : {(int)CZaraCalculator::CmdAdd, 3, (int)CZaraCalculator::CmdResult}) {
        for (int i = 0; i < calc.GetCount(); ++i) {
            CCalculatorButton* pKey = DYNAMIC_DOWNCAST(CCalculatorButton, calc.GetButton(i));
            if (pKey != nullptr && ((nCmd == 3 && pKey->m_nDigit == 3) || (nCmd != 3 && pKey->m_nCommandId == nCmd)))
                calc.OnSendButtonCommand(pKey);
        }
    }
    CString strText;
    edit.GetWindowText(strText);
    EXPECT_EQ(CString(L"5"), strText);
    host.DestroyWindow();
}

// Records the edit notifications a window gets.
class CNoticeOwner : public CWnd {
public:
    std::vector<UINT> notices;  // HIWORD of WM_COMMAND from control 5
    // For a control's notice the low word of wParam is the control id and the high word the
    // notification code. Returning TRUE marks the command as handled, so MFC's own routing of it
    // stops here.
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        if (LOWORD(wParam) == 5)
            notices.push_back(HIWORD(wParam));
        return TRUE;
    }
    std::vector<WPARAM> prompts;  // WM_SETMESSAGESTRING
    // The prompt is recorded and the message still passed on. The base call is needed, for it is
    // also what leads WM_COMMAND to OnCommand above.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETMESSAGESTRING)
            prompts.push_back(wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Parent and owner are separate recorders, so a notice sent to the wrong one shows up. The edit is
// a child of the first and is owned by the second.
TEST(CalculatorEditTest, TheChangeNoticeGoesToTheEditsOwnerNotItsParent)
{
    CNoticeOwner parent, owner;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"parent", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    CZaraEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 5));
    // From here on the edit's owner differs from its parent, which is the case under test; without
    // this call GetOwner would give the parent.
    edit.SetOwner(&owner);
    CZaraCalculator calc(4.0, 0, &edit);
    // The calculator's own parent: the result key closes it.
    ControlsHostWnd calcHost;
    ASSERT_TRUE(calcHost.CreateEx(0, AfxRegisterWndClass(0), L"calc popup", WS_POPUP, 0, 0, 200, 220, nullptr, nullptr));
    ASSERT_TRUE(calc.CreateControl(&calcHost, CRect(0, 0, 200, 220), 33));
    // The root key is pressed in a loop of its own, and the result key in the next, so the order
    // doesn't depend on where the keys stand in the bar: 4 becomes 2 first, and then 2 goes into
    // the edit.
    for (int i = 0; i < calc.GetCount(); ++i) {
        CCalculatorButton* pKey = DYNAMIC_DOWNCAST(CCalculatorButton, calc.GetButton(i));
        if (pKey != nullptr && pKey->m_nCommandId == CZaraCalculator::CmdSqrt)
            calc.OnSendButtonCommand(pKey);
    }
    for (int i = 0; i < calc.GetCount(); ++i) {
        CCalculatorButton* pKey = DYNAMIC_DOWNCAST(CCalculatorButton, calc.GetButton(i));
        if (pKey != nullptr && pKey->m_nCommandId == CZaraCalculator::CmdResult)
            calc.OnSendButtonCommand(pKey);
    }
    // The edit window's own notices of the new text are sent at once; the
    // calculator's are posted.
    parent.notices.clear();
    // Whatever arrived up to now came from the edit window itself while its text was being set.
    // With both lists emptied, what the pump delivers next is the calculator's posted pair.
    owner.notices.clear();
    test_pump::DispatchWaiting();
    CString strText;
    edit.GetWindowText(strText);
    EXPECT_EQ(CString(L"2"), strText);
    // The posted pair comes as EN_CHANGE and then EN_UPDATE, and the vector comparison pins that
    // order. A Windows edit control sends its own two the other way round.
    EXPECT_EQ(std::vector<UINT>({EN_CHANGE, EN_UPDATE}), owner.notices);
    EXPECT_TRUE(parent.notices.empty());
    edit.DestroyWindow();
    owner.DestroyWindow();
    parent.DestroyWindow();
}

}  // namespace

namespace {

// Unlike the fixture above, this one makes no window in SetUp: each test picks its own rectangle,
// since the layout depends on the size. Tests may also leave the calculator without a window,
// which TearDown allows for.
class CalculatorBarTest : public ControlsHostFixture {
protected:
    void TearDown() override
    {
        if (calc.GetSafeHwnd() != nullptr)
            calc.DestroyWindow();
        ControlsHostFixture::TearDown();
    }
    CZaraCalculator calc;
};

// With 200 pixels and a margin of 3 on each side, a column is (200 - 6) / 5 = 38 wide. A key keeps
// 3 pixels free on each side within its cell, so the first key starts at 3 + 3 = 6 and is 38 - 6 =
// 32 wide.
TEST_F(CalculatorBarTest, TheGridPutsBackspaceAboveTheLastColumn)
{
    ASSERT_TRUE(calc.CreateControl(&host, CRect(0, 0, 200, 220), 33));
    calc.RecalcButtonLocations();
    EXPECT_EQ(CSize(3, 3), calc.GetMargins());
    ASSERT_EQ(27, calc.GetCount());
    const int cxColumn = (200 - 6) / 5;
    const CRect rectDisplay = calc.GetDisplayRect();
    // Button 0 is the display, 1 is backspace, and the five rows start at 2, so 7 opens the second
    // row and 26 is the last key.
    const CRect rectBack = calc.GetButton(1)->m_rect;
    const CRect rectLastKey = calc.GetButton(26)->m_rect;  // 1/x, last of row 5
    EXPECT_EQ(rectLastKey.left, rectBack.left) << "above the last column";
    EXPECT_EQ(rectLastKey.right, rectBack.right);
    // The 6 pixels are two gaps of 3, one belonging to the display and one to backspace.
    EXPECT_EQ(rectBack.left - 6, rectDisplay.right);
    EXPECT_EQ(calc.GetButton(0)->m_rect, rectDisplay);
    const CRect rectFirstKey = calc.GetButton(2)->m_rect;  // MC
    EXPECT_EQ(3 + 3, rectFirstKey.left);
    EXPECT_EQ(cxColumn - 6, rectFirstKey.Width());
    EXPECT_EQ(rectDisplay.bottom + 3 + 3, rectFirstKey.top);
    EXPECT_GE(calc.GetButton(7)->m_rect.top, rectFirstKey.bottom) << "the second row below the first";
    for (int i = 2; i < 27; ++i)
        EXPECT_GE(calc.GetButton(i)->m_rect.Width() + 6, 25) << i;
    const CSize size = calc.CalcSize(FALSE);
    EXPECT_GE(size.cx, 5 * 31 + 6);
    EXPECT_GE(size.cy, 5 * 31);
}

// A control inside a window that is no frame asks that window, not the
// frame above it; a plain bar of the same window still asks the frame.
class CStackFrame : public CFrameWnd {
public:
    // The base class deletes the frame object at this point. This frame is a local variable, so
    // the override has to do nothing.
    void PostNcDestroy() override {}
};

// The panel is a plain child window lying between the frame and three bars. Calculator and colour
// bar send their commands to the panel because their route flag is off; the toolbar has the flag
// on and reaches past the panel to the frame.
TEST(CalculatorControlTarget, ControlsAskTheirOwnWindowAndOrdinaryBarsTheFrame)
{
    CStackFrame frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), L"frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400),
                               nullptr, 0));
    CWnd panel;
    ASSERT_TRUE(panel.Create(nullptr, L"panel", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &frame, 10));
    CZaraCalculator calc;
    ASSERT_TRUE(calc.CreateControl(&panel, CRect(0, 0, 200, 220), 33));
    CZaraColorBar colors;
    ASSERT_TRUE(colors.CreateControl(&panel, CRect(200, 0, 380, 200), 34));
    CZaraToolBar bar;
    ASSERT_TRUE(bar.Create(&panel, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 35));
    // The toolbar gets the same owner as the two controls, so the differing targets below come
    // from the flag and not from the owner.
    bar.SetOwner(&panel);

    EXPECT_FALSE(calc.GetRouteCommandsViaFrame());
    EXPECT_EQ(&panel, calc.GetCommandTarget());
    EXPECT_EQ(&panel, colors.GetCommandTarget());
    EXPECT_TRUE(bar.GetRouteCommandsViaFrame());
    EXPECT_EQ(&frame, bar.GetCommandTarget());
    // An owner that is a frame is asked whatever the flag.
    calc.SetOwner(&frame);
    EXPECT_EQ(&frame, calc.GetCommandTarget());

    // The bars go first, then the panel they sit in, then the frame.
    bar.DestroyWindow();
    colors.DestroyWindow();
    calc.DestroyWindow();
    panel.DestroyWindow();
    frame.DestroyWindow();
    // Drops the temporary CWnd objects MFC made for window handles during the test. MFC normally
    // does this at idle time.
    CWnd::DeleteTempMap();
}

// A calculator class of the application may make its control its own way;
// a caller holding the library's calculator reaches it.
class SquareCalculator : public CZaraCalculator {
public:
    // Cuts the rectangle down to a square of its shorter side, keeping the top left corner, and
    // leaves the rest to the base class: 240 by 200 becomes 200 by 200. The counter shows that
    // this override was the one called.
    BOOL CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID) override
    {
        ++nCreates;
        const int nSide = std::min(rect.Width(), rect.Height());
        return CZaraCalculator::CreateControl(pParentWnd, CRect(rect.TopLeft(), CSize(nSide, nSide)), nID);
    }
    int nCreates = 0;
};

TEST_F(CalculatorBarTest, ADerivedCalculatorMakesItsControlItsOwnWay)
{
    SquareCalculator square;
    // The call goes through a reference to the base class, so the test holds only as long as
    // CreateControl is virtual.
    CZaraCalculator& calculator = square;
    ASSERT_TRUE(calculator.CreateControl(&host, CRect(0, 0, 240, 200), 33));
    EXPECT_EQ(1, square.nCreates);
    CRect rect;
    square.GetWindowRect(rect);
    EXPECT_EQ(CSize(200, 200), rect.Size());
    EXPECT_EQ(&host, square.GetOwner());
    // TearDown looks after the fixture's own calculator, not this local one, so its window is
    // destroyed here while the host still exists.
    square.DestroyWindow();
}

// At this size the margin drops to 1 pixel, leaving 98 / 5 = 19 per column. That is under the
// least cell of 25, so the cell becomes 25, and less 1 pixel on each side the key measures 23.
TEST_F(CalculatorBarTest, ASmallBarHasThinMarginsAndCellsOfAtLeast25)
{
    ASSERT_TRUE(calc.CreateControl(&host, CRect(0, 0, 100, 140), 33));
    calc.RecalcButtonLocations();
    EXPECT_EQ(CSize(1, 1), calc.GetMargins());
    EXPECT_EQ(25 - 2, calc.GetButton(2)->m_rect.Width()) << "98 / 5 is below 25";
    EXPECT_EQ(25 - 2, calc.GetButton(2)->m_rect.Height());
}

// While its popup refreshes the shadow the bar keeps its keys where they
// are, whatever size its window has for the moment.
TEST_F(CalculatorBarTest, ASuspendedLayoutKeepsTheKeysWhereTheyAre)
{
    ASSERT_TRUE(calc.CreateControl(&host, CRect(0, 0, 200, 220), 33));
    calc.RecalcButtonLocations();
    // Copies the rectangles by value, so the list taken before the resize can't change along with
    // the keys.
    auto keyRects = [this] {
        std::vector<CRect> rects;
        for (int i = 0; i < calc.GetCount(); ++i)
            rects.push_back(calc.GetButton(i)->m_rect);
        return rects;
    };
    const std::vector<CRect> before = keyRects();
    calc.SetLayoutSuspended(TRUE);
    // The window really gets the small size, and a layout is also asked for outright. Neither may
    // move a key or change the margins while the layout is suspended.
    calc.SetWindowPos(nullptr, 0, 0, 100, 140, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    calc.RecalcButtonLocations();
    EXPECT_EQ(before, keyRects());
    EXPECT_EQ(CSize(3, 3), calc.GetMargins());

    // The test asks for a layout after lifting the suspension and then expects the small window's
    // margin of 1 and moved keys: the size is taken from the window as it is now.
    calc.SetLayoutSuspended(FALSE);
    calc.RecalcButtonLocations();
    EXPECT_EQ(CSize(1, 1), calc.GetMargins()) << "laid out for the small window";
    EXPECT_NE(before, keyRects());
}

// Ten extra commands bring the 27 buttons to 37, and two owner keys make 39. The row count is n /
// 5 + 0.5 cut to a whole number: 7.4 + 0.5 gives 7, and 7.8 + 0.5 gives 8. Both setters take
// effect without a separate RebuildButtons call.
TEST_F(CalculatorBarTest, ExtraAndOwnerKeysAddRowsAndMnemonicKeys)
{
    ASSERT_TRUE(calc.CreateControl(&host, CRect(0, 0, 200, 220), 33));
    CList<UINT, UINT> extra;
    for (UINT uiCmd = 50; uiCmd < 60; ++uiCmd)
        extra.AddTail(uiCmd);
    calc.SetExtraCommands(extra);
    EXPECT_EQ(37, calc.GetCount());
    EXPECT_EQ(7, calc.GetRows()) << "37 / 5 + 0.5";
    CStringList owner;
    owner.AddTail(L"&Tax");
    owner.AddTail(L"Net&");
    calc.SetUserCommands(owner);
    EXPECT_EQ(8, calc.GetRows()) << "39 / 5 + 0.5";
    // Extra keys follow the standard ones at 27 to 36, and owner keys come after those, at 37 and
    // 38.
    CCalculatorButton* pTax = DYNAMIC_DOWNCAST(CCalculatorButton, calc.GetButton(37));
    CCalculatorButton* pNet = DYNAMIC_DOWNCAST(CCalculatorButton, calc.GetButton(38));
    ASSERT_TRUE(pTax != nullptr && pNet != nullptr);
    // The mnemonic is stored in lower case, while the caption keeps its & mark. A mark at the very
    // end has no character to take, so the key is 0.
    EXPECT_EQ((UINT)'t', pTax->m_uiKey);
    EXPECT_EQ(CString(L"&Tax"), pTax->m_strText);
    EXPECT_EQ(0u, pNet->m_uiKey) << "no character after the mark";
    EXPECT_EQ(CString(L"Sin"), calc.GetButton(27)->m_strText);
}

// A bar holds no more buttons than its saved state may (4096): the keys
// past them are refused, and the calculator does not keep a refused key
// either. Making the keys again leaves nothing behind.
TEST_F(CalculatorBarTest, KeysPastAFullBarAreRefusedAndLeaveNothingBehind)
{
    const int kMax = CZaraToolBar::kMaxButtons;
    ASSERT_TRUE(calc.CreateControl(&host, CRect(0, 0, 200, 220), 33));
    // Each case fills the bar from a different list, as the extra keys and the owner keys each
    // need the limit check. The lambdas capture nothing, which is what lets them turn into plain
    // function pointers.
    const struct {
        const char* pszName;
        void (*pfnFill)(CZaraCalculator& calc);
    } kCases[] = {
        {"extra keys",
         [](CZaraCalculator& calc) {
             CList<UINT, UINT> extra;
             // As many keys as the whole bar may hold are offered on top of the 27 it has already,
             // so 27 of them can't fit.
             for (int i = 0; i < CZaraToolBar::kMaxButtons; ++i)
                 extra.AddTail(50);
             calc.SetExtraCommands(extra);
         }},
        {"owner keys",
         [](CZaraCalculator& calc) {
             CStringList owner;
             for (int i = 0; i < CZaraToolBar::kMaxButtons; ++i)
                 owner.AddTail(L"&Tax");
             calc.SetUserCommands(owner);
         }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszName);
        c.pfnFill(calc);
        EXPECT_EQ(kMax, calc.GetCount());
        // One rebuild comes before the count, so the count starts from a state that a rebuild has
        // already produced. Three more follow, and a refused key kept by any of them would raise
        // the number of live blocks.
        calc.RebuildButtons();
        const long nBlocksBefore = test_heap::LiveBlocks();
        for (int i = 0; i < 3; ++i)
            calc.RebuildButtons();
        EXPECT_EQ(nBlocksBefore, test_heap::LiveBlocks()) << "no refused key is kept";
        EXPECT_EQ(kMax, calc.GetCount());
        // Empty lists bring the calculator back to its standard keys, so the next case starts from
        // the same 27. The ASSERT ends the test if they don't, since the second case would then
        // prove nothing.
        calc.SetExtraCommands(CList<UINT, UINT>());
        calc.SetUserCommands(CStringList());
        ASSERT_EQ(27, calc.GetCount());
    }
}

// Keys on white, captions in colours the test sets.
class CCalculatorLook : public CZaraVisualManager {
    // SetDefaultManager is given a runtime class and not an object, so the look must be creatable
    // from its class information.
    DECLARE_DYNCREATE(CCalculatorLook)
public:
    // A flat white key leaves the caption as the one thing in another colour, which the pixel
    // checks below rely on.
    BOOL OnFillCalculatorButton(CDC* pDC, CRect rect, CZaraCalculator*, ButtonState) override
    {
        pDC->FillSolidRect(rect, RGB(255, 255, 255));
        return TRUE;
    }
    COLORREF GetCalculatorButtonTextColor(BOOL bUser, UINT nCmd) override
    {
        // An owner key takes its own colour whatever its command. Command 0 and the decimal point
        // share the digit colour, and the remaining commands are drawn as operators.
        return bUser ? s_clrUser : nCmd == 0 || nCmd == CZaraCalculator::CmdPoint ? s_clrDigit : s_clrOperator;
    }
    // The colours are static because the tests never hold the look object itself; this way they
    // can be changed while the look is in use.
    static COLORREF s_clrDigit, s_clrOperator, s_clrUser;
};
IMPLEMENT_DYNCREATE(CCalculatorLook, CZaraVisualManager)
COLORREF CCalculatorLook::s_clrDigit = RGB(200, 0, 0);
COLORREF CCalculatorLook::s_clrOperator = RGB(0, 140, 0);
COLORREF CCalculatorLook::s_clrUser = RGB(0, 0, 210);

class CalculatorImagesTest : public CalculatorBarTest {
protected:
    // The look is in place before a test makes the calculator's window, so the keys are drawn with
    // it from the start.
    void SetUp() override
    {
        CalculatorBarTest::SetUp();
        CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CCalculatorLook));
    }
    // The calculator's window goes while the look is still installed. The digit colour is put back
    // because a test changes it and a static would carry the change into the next one.
    void TearDown() override
    {
        CalculatorBarTest::TearDown();
        CCalculatorLook::s_clrDigit = RGB(200, 0, 0);
        CZaraVisualManager::SetDefaultManager(nullptr);
    }
    // Same rule as Find in the first fixture: a digit of 0 or more is looked up as a digit,
    // anything below that by command id.
    CCalculatorButton* Key(int nDigit, int nCmd)
    {
        for (int i = 0; i < calc.GetCount(); ++i) {
            auto* pKey = DYNAMIC_DOWNCAST(CCalculatorButton, calc.GetButton(i));
            if (pKey != nullptr && (nDigit >= 0 ? pKey->m_nDigit == nDigit : pKey->m_nCommandId == nCmd))
                return pKey;
        }
        return nullptr;
    }
    // The pixel leans clearly toward the colour's strongest channel: the
    // caption's edges are blended with the white key.
    static bool IsTinted(COLORREF px, COLORREF clr)
    {
        // For a caption colour of (200, 0, 0) the channel is red. A pixel blended half with white
        // is about (227, 127, 127), and the lead of 100 counts as tinted. White and grey have no
        // lead and never count. When two channels tie, the earlier one is taken.
        const int c[3] = {GetRValue(clr), GetGValue(clr), GetBValue(clr)};
        const int p[3] = {GetRValue(px), GetGValue(px), GetBValue(px)};
        const int k = c[0] >= c[1] && c[0] >= c[2] ? 0 : c[1] >= c[2] ? 1 : 2;
        return p[k] - std::max(p[(k + 1) % 3], p[(k + 2) % 3]) > 50;
    }
    // The key as painted matches its strip image drawn centred on white,
    // and the image holds pixels of the colour.
    void ExpectKeyImage(CCalculatorButton* pKey, CZaraToolBarImages& images, COLORREF clr, int nMinTinted = 8)
    {
        // Paints the whole calculator into a bitmap and compares the key, pixel by pixel, with its
        // strip image drawn alone. The ASSERT leaves this helper only; the calling test goes on.
        ASSERT_NE(nullptr, pKey);
        // Magenta stands for "not painted": any spot of the key the calculator misses differs from
        // the white of the expected picture. WM_PRINTCLIENT draws into the given DC, so nothing
        // has to be visible on the screen.
        DibCanvas canvas(200, 220, RGB(255, 0, 255));
        calc.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
        CRect rectImage = pKey->m_rect;
        // An odd height loses one row before centring. A key 27 high is treated as 26, which
        // leaves a whole (26 - 20) / 2 = 3 rows above a 20-pixel image, where 27 would leave a
        // half.
        if (rectImage.Height() % 2 != 0)
            rectImage.bottom--;
        DibCanvas expected(200, 220, RGB(255, 255, 255));
        images.DrawAligned(&expected.DC(), rectImage, pKey->m_nImage, ImageAlignHorzCenter, ImageAlignVertCenter);
        int nInColour = 0, nDiffering = 0;
        // The loops cover the key's full rectangle, including a row taken off above. Tinted pixels
        // are counted in the expected picture; with no differing pixel allowed, the count holds
        // for the painted key too. The minimum keeps two blank pictures from passing as a match.
        for (int y = pKey->m_rect.top; y < pKey->m_rect.bottom; ++y)
            for (int x = pKey->m_rect.left; x < pKey->m_rect.right; ++x) {
                nInColour += IsTinted(expected.Pixel(x, y), clr) ? 1 : 0;
                nDiffering += canvas.Pixel(x, y) != expected.Pixel(x, y) ? 1 : 0;
            }
        EXPECT_GE(nInColour, nMinTinted) << "the caption is drawn in the key's colour";
        EXPECT_EQ(0, nDiffering);
    }
};

// The strip holds 36 images of 25 by 20 pixels, and it exists once in the digit colour and once in
// the operator colour. Which one a key uses follows the look's colour rule, so the decimal point
// comes from the digit strip. Its caption is a mere dot, hence the lower minimum of 2.
TEST_F(CalculatorImagesTest, KeysDrawTheirStripImageInTheLooksColours)
{
    ASSERT_TRUE(calc.CreateControl(&host, CRect(0, 0, 200, 220), 33));
    calc.RecalcButtonLocations();
    ASSERT_EQ(36, calc.GetKeyImages().GetCount());
    EXPECT_EQ(25, calc.GetKeyImages().GetImageSize().cx);
    EXPECT_EQ(20, calc.GetKeyImages().GetImageSize().cy);
    ExpectKeyImage(Key(7, 0), calc.GetDigitImages(), RGB(200, 0, 0));
    ExpectKeyImage(Key(-1, CZaraCalculator::CmdPoint), calc.GetDigitImages(), RGB(200, 0, 0), 2);  // a dot
    ExpectKeyImage(Key(-1, CZaraCalculator::CmdResult), calc.GetOperatorImages(), RGB(0, 140, 0));
    ExpectKeyImage(Key(-1, CZaraCalculator::CmdBack), calc.GetOperatorImages(), RGB(0, 140, 0));
    // The digit strip differs from the operator strip where the caption is.
    DibCanvas digits(25, 20), operators(25, 20);
    // Image 7 is drawn from both strips at the same place, so a differing pixel inside the caption
    // can come from the colour alone.
    calc.GetDigitImages().DrawAligned(&digits.DC(), CRect(0, 0, 25, 20), 7, ImageAlignHorzCenter, ImageAlignVertCenter);
    calc.GetOperatorImages().DrawAligned(&operators.DC(), CRect(0, 0, 25, 20), 7, ImageAlignHorzCenter,
                                         ImageAlignVertCenter);
    EXPECT_NE(digits.Pixel(12, 5), operators.Pixel(12, 5)) << "the top bar of the 7";
}

// The colour changes after the keys have been laid out and their images used. The message must
// make the calculator colour its strips again; strips kept from before would still be red.
TEST_F(CalculatorImagesTest, ALookChangeRecoloursTheKeys)
{
    ASSERT_TRUE(calc.CreateControl(&host, CRect(0, 0, 200, 220), 33));
    calc.RecalcButtonLocations();
    CCalculatorLook::s_clrDigit = RGB(0, 0, 220);
    calc.SendMessage(ZARA_CHANGEVISUALMANAGER);
    ExpectKeyImage(Key(4, 0), calc.GetDigitImages(), RGB(0, 0, 220));
    DibCanvas canvas(200, 220, RGB(255, 0, 255));
    calc.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
    const CRect rectKey = Key(4, 0)->m_rect;
    int nOld = 0;
    // The new blue can't count as red here, and neither can the white key, since both lack a lead
    // in the red channel.
    for (int y = rectKey.top; y < rectKey.bottom; ++y)
        for (int x = rectKey.left; x < rectKey.right; ++x)
            nOld += IsTinted(canvas.Pixel(x, y), RGB(200, 0, 0)) ? 1 : 0;
    EXPECT_EQ(0, nOld) << "nothing of the old colour is left";
}

// A look that fills each key in a shade of its command, as a look with
// images by command picks the image.
class CCommandShadeLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CCommandShadeLook)
public:
    // The command id goes into the green channel, so command 16 gives 36. Ids up to 235 fit into
    // the byte and have a shade of their own.
    static COLORREF Shade(UINT nCmd) { return RGB(10, 20 + nCmd, 30); }
    // This overload is also given the command, unlike the one CCalculatorLook overrides, and that
    // argument is what the test is about.
    BOOL OnFillCalculatorButton(CDC* pDC, CRect rect, CZaraCalculator*, ButtonState, UINT nCmd) override
    {
        pDC->FillSolidRect(rect, Shade(nCmd));
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(CCommandShadeLook, CZaraVisualManager)

TEST_F(CalculatorBarTest, EachKeyTellsTheLookItsCommand)
{
    // Resets the default look however the test body ends, including when an ASSERT returns early.
    struct LookGuard {
        LookGuard() { CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CCommandShadeLook)); }
        ~LookGuard() { CZaraVisualManager::SetDefaultManager(nullptr); }
    } guard;
    ASSERT_TRUE(calc.CreateControl(&host, CRect(0, 0, 200, 220), 33));
    calc.RecalcButtonLocations();
    DibCanvas canvas(200, 220, RGB(255, 0, 255));
    calc.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
    int nKeys = 0;
    for (int i = 0; i < calc.GetCount(); ++i) {
        auto* pKey = DYNAMIC_DOWNCAST(CCalculatorButton, calc.GetButton(i));
        if (pKey == nullptr)
            continue;
        SCOPED_TRACE(pKey->m_nCommandId);
        ++nKeys;
        // The pixel is taken one step in from the corner, where the fill shows and no caption lies
        // over it.
        EXPECT_EQ(CCommandShadeLook::Shade(pKey->m_nCommandId), canvas.Pixel(pKey->m_rect.left + 1, pKey->m_rect.top + 1));
    }
    // Guards the loop itself: if the cast failed for each button, the comparisons above would be
    // skipped without a sound.
    EXPECT_GT(nKeys, 20);
    // The window is destroyed by hand because the guard resets the look at the end of the body,
    // before TearDown would do it.
    calc.DestroyWindow();
}

// A look that fills each key in a shade of the state it is given.
class CStateShadeLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CStateShadeLook)
public:
    // The state goes into the red channel in steps wide enough to tell apart: 0 gives 40, 1 gives
    // 90 and 2 gives 140.
    static COLORREF Shade(int nState) { return RGB(40 + 50 * nState, 20, 30); }
    BOOL OnFillCalculatorButton(CDC* pDC, CRect rect, CZaraCalculator*, ButtonState state, UINT) override
    {
        pDC->FillSolidRect(rect, Shade((int)state));
        return FALSE;
    }
};
IMPLEMENT_DYNCREATE(CStateShadeLook, CZaraVisualManager)

// While the toolbars are being customised no key shows itself hot or
// pressed, though the bar (always locked) tells its keys it is not.
TEST_F(CalculatorBarTest, KeysShowNoHotOrPressedStateWhileCustomising)
{
    struct LookGuard {
        LookGuard() { CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CStateShadeLook)); }
        ~LookGuard() { CZaraVisualManager::SetDefaultManager(nullptr); }
    } guard;
    // The customise flag is a static shared by the toolbars, so it is set through a scope object
    // that puts the old value back when the test ends.
    ScopedValue<BOOL> customize(CZaraToolBar::m_bCustomizeMode, FALSE);
    ASSERT_TRUE(calc.CreateControl(&host, CRect(0, 0, 200, 220), 33));
    calc.RecalcButtonLocations();
    auto* pKey = DYNAMIC_DOWNCAST(CCalculatorButton, calc.GetButton(1));
    ASSERT_NE(nullptr, pKey);
    const UINT nOldStyle = pKey->m_nStyle;
    // Declared after the look guard and the flag, so it runs before them and while the key still
    // exists. The key is back in its old style before TearDown, even if a case fails.
    ScopedRestore style([&] { pKey->m_nStyle = nOldStyle; });
    struct Case {
        const char* name;
        BOOL bCustomize, bPressed, bHot;
        // The state the look must be given, as a number for Shade. With customising on it is 0 in
        // each row, even for a pressed or hot key.
        int nState;
    };
    const Case cases[] = {
        {"plain", FALSE, FALSE, FALSE, 0},
        {"pressed", FALSE, TRUE, FALSE, 1},
        {"hot", FALSE, FALSE, TRUE, 2},
        {"plain, customising", TRUE, FALSE, FALSE, 0},
        {"pressed, customising", TRUE, TRUE, FALSE, 0},
        {"hot, customising", TRUE, FALSE, TRUE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraToolBar::m_bCustomizeMode = c.bCustomize;
        // The style is worked out from the saved one each time, so nothing is left over from the
        // row before. In the rows that aren't pressed the checked bit is cleared too, so that
        // neither bit can influence the state.
        pKey->m_nStyle = c.bPressed ? (nOldStyle | TBBS_PRESSED) : (nOldStyle & ~(TBBS_PRESSED | TBBS_CHECKED));
        DibCanvas keyCanvas(40, 30, RGB(255, 0, 255));
        // The bar's own argument: never customising, for it is locked.
        pKey->OnDraw(&keyCanvas.DC(), CRect(0, 0, 40, 30), nullptr, TRUE, FALSE, c.bHot, FALSE, FALSE);
        EXPECT_EQ(CStateShadeLook::Shade(c.nState), keyCanvas.Pixel(20, 15));
    }
}

TEST_F(CalculatorImagesTest, ADialogsCalculatorWithoutTheLooksStyleDrawsAsTheBaseLook)
{
    // A dialog template built in memory: three zero words after the header stand for no menu, the
    // default dialog class and an empty title. The zeroed header also says there are no controls.
    struct {
        DLGTEMPLATE tpl;
        WORD wMenu, wClass, wTitle;
    } dlgTemplate = {};
    dlgTemplate.tpl.style = WS_POPUP | WS_VISIBLE;
    dlgTemplate.tpl.cx = 200;
    dlgTemplate.tpl.cy = 200;
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(&dlgTemplate.tpl, nullptr));
    ASSERT_TRUE(calc.CreateControl(&dlg, CRect(0, 0, 200, 220), 33));
    calc.RecalcButtonLocations();
    // The dialog has not switched the look's style on, so the calculator falls back to the base
    // look although a default look is installed. The checks that follow see this in the colour
    // returned and in the painted key.
    ASSERT_TRUE(calc.UsesBaseLook());
    EXPECT_NE(RGB(200, 0, 0), calc.GetButtonTextColor(FALSE, 0)) << "not the current look's digit colour";
    const CRect rectKey = Key(7, 0)->m_rect;
    {
        DibCanvas canvas(200, 220, RGB(255, 0, 255));
        calc.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
        int nRed = 0;
        for (int y = rectKey.top; y < rectKey.bottom; ++y)
            for (int x = rectKey.left; x < rectKey.right; ++x)
                nRed += IsTinted(canvas.Pixel(x, y), RGB(200, 0, 0)) ? 1 : 0;
        EXPECT_EQ(0, nRed);
        EXPECT_NE(RGB(255, 255, 255), canvas.Pixel(rectKey.left + 1, rectKey.top + 1)) << "the base look's key face";
    }
    // With the look's style the current look draws again.
    calc.SendMessage(ZARA_ONSETCONTROLVMMODE, TRUE);
    calc.SendMessage(ZARA_CHANGEVISUALMANAGER);
    EXPECT_FALSE(calc.UsesBaseLook());
    ExpectKeyImage(Key(7, 0), calc.GetDigitImages(), RGB(200, 0, 0));
    calc.DestroyWindow();
    dlg.DestroyWindow();
}

TEST_F(CalculatorBarTest, LoadingAStoredBarRestoresTheCalculatorsOwnKeys)
{
    ASSERT_TRUE(calc.CreateControl(&host, CRect(0, 0, 200, 220), 33));
    calc.RecalcButtonLocations();
    // What a user sees of each key: its caption, its picture and its place.
    struct Seen {
        CString strCaption;
        int nImage;
        CRect rect;
    };
    // Kept as values, since the keys themselves are removed before loading. The display at index 0
    // is left out, so entry i - 1 belongs to button i.
    std::vector<Seen> before;
    for (int i = 1; i < calc.GetCount(); ++i) {
        auto* pKey = DYNAMIC_DOWNCAST(CCalculatorButton, calc.GetButton(i));
        ASSERT_NE(nullptr, pKey);
        before.push_back({pKey->m_strText, pKey->m_nImage, pKey->m_rect});
    }
    CMemFile file;
    {
        // The inner block ends the archive, which flushes its buffer into the file, before the
        // file is rewound and read.
        CArchive ar(&file, CArchive::store);
        calc.Serialize(ar);
    }
    // With the bar emptied first, whatever is found afterwards must have come back through the
    // load.
    calc.RemoveAllButtons();
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        calc.Serialize(ar);
    }
    ASSERT_EQ(27, calc.GetCount());
    EXPECT_TRUE(calc.GetButton(0)->IsKindOf(RUNTIME_CLASS(CCalculatorDisplay)));
    for (int i = 1; i < calc.GetCount(); ++i) {
        auto* pKey = DYNAMIC_DOWNCAST(CCalculatorButton, calc.GetButton(i));
        ASSERT_NE(nullptr, pKey) << i;
        EXPECT_STREQ(before[i - 1].strCaption, pKey->m_strText) << i;
        EXPECT_EQ(before[i - 1].nImage, pKey->m_nImage) << i;
        EXPECT_EQ(before[i - 1].rect, pKey->m_rect) << i << ": laid out again in its place";
    }
    // The third key of the last row (0 . = % 1/x) is the result key.
    auto* pResult = DYNAMIC_DOWNCAST(CCalculatorButton, calc.GetButton(24));
    ASSERT_NE(nullptr, pResult);
    EXPECT_FALSE(pResult->m_strText.IsEmpty());
    EXPECT_STREQ(CZaraCalculator::GetCommandName(CZaraCalculator::CmdResult), pResult->m_strText);
    EXPECT_FALSE(pResult->m_rect.IsRectEmpty());
}

// The keys of a calculator: each key's command, or its digit + 1000.
std::vector<int> KeyCommands(CZaraCalculator& calc)
{
    // Adding 1000 keeps digits apart from command ids, so the 7 key reads 1007. The list starts at
    // index 1, skipping the display's place, and a button that is no calculator key gives -1.
    std::vector<int> keys;
    for (int i = 1; i < calc.GetCount(); ++i) {
        auto* pKey = DYNAMIC_DOWNCAST(CCalculatorButton, calc.GetButton(i));
        keys.push_back(pKey == nullptr ? -1 : pKey->m_nDigit >= 0 ? 1000 + pKey->m_nDigit : pKey->m_nCommandId);
    }
    return keys;
}

TEST_F(CalculatorBarTest, OnlyACalculatorWithAWindowMakesItsOwnKeysOnLoading)
{
    CMemFile file;
    {
        CZaraCalculator stored;
        ASSERT_TRUE(stored.CreateControl(&host, CRect(0, 0, 200, 220), 34));
        CArchive ar(&file, CArchive::store);
        stored.Serialize(ar);
        // Closes the archive while the stored calculator still has its window and keys, so the
        // file is complete before either goes.
        ar.Close();
        stored.DestroyWindow();
    }
    // Each calculator holds only a 7 key before the load.
    struct Case {
        const char* name;
        bool bWindow;
        size_t nKeys;  // keys after the load
    };
    // The same file is loaded in both cases. Without a window the stored keys don't replace the
    // one already held; with a window the calculator makes its 26 keys anew.
    const Case cases[] = {
        {"without a window the keys it holds stay", false, 1},
        {"with a window the calculator's own keys come back", true, 26},
    };
    for (const Case& c : cases) {
        CZaraCalculator loaded;
        if (c.bWindow) {
            ASSERT_TRUE(loaded.CreateControl(&host, CRect(0, 0, 200, 220), 35)) << c.name;
        }
        loaded.RemoveAllButtons();
        // This blank key fills index 0, the place KeyCommands skips, so the 7 key is the one that
        // gets counted.
        loaded.InsertButton(new CCalculatorButton(L"", 0, 0));
        loaded.InsertButton(new CCalculatorButton(7));
        file.SeekToBegin();
        {
            CArchive ar(&file, CArchive::load);
            loaded.Serialize(ar);
        }
        const std::vector<int> keys = KeyCommands(loaded);
        EXPECT_EQ(c.nKeys, keys.size()) << c.name;
        if (!c.bWindow)
            EXPECT_EQ(std::vector<int>({1007}), keys) << c.name;
        if (loaded.GetSafeHwnd() != nullptr)
            loaded.DestroyWindow();
    }
    // Nor does a calculator without a window make keys when asked.
    CZaraCalculator plain;
    // RebuildButtons without a window adds nothing, not even the display, which is why the count
    // is 0 and not 1.
    plain.RebuildButtons();
    EXPECT_EQ(0, plain.GetCount());
}

TEST_F(CalculatorBarTest, ThePaintedDisplayShowsTheValue)
{
    ASSERT_TRUE(calc.CreateControl(&host, CRect(0, 0, 200, 220), 33));
    calc.SetValue(8);
    calc.RecalcButtonLocations();
    DibCanvas canvas(200, 220, RGB(255, 0, 255));
    calc.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
    EXPECT_LT(canvas.CountNot(RGB(255, 0, 255)), 200 * 220) << "painted";
}

}  // namespace

namespace {

// An edit that records the owner keys its calculator reports.
class CRecordingCalculatorEdit : public CZaraEdit {
public:
    // Replaces the base handling and notes which calculator reported which owner key, so a test
    // can check both at once.
    void HandleCalculatorCommand(CZaraCalculator* pCalculator, UINT uiCmd) override
    {
        ownerKeys.emplace_back(pCalculator, uiCmd);
    }
    std::vector<std::pair<CZaraCalculator*, UINT>> ownerKeys;
};

class CalculatorPopupTest : public ControlsHostFixture {
protected:
    void SetUp() override
    {
        ControlsHostFixture::SetUp();
        // The animation type is a static of the popup menus, so the old value is kept and put back
        // in TearDown for the tests that follow.
        nSavedAnimation = CZaraPopupMenu::m_AnimationType;
        CZaraPopupMenu::m_AnimationType = 0;
        // The edit's owner is a window of its own, apart from the host it sits in, so the notices
        // it records are those sent to the owner.
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 150, 32), &host, 5));
        edit.SetOwner(&owner);
    }
    void TearDown() override
    {
        // A popup left open by a test is closed first, and the pump lets that finish while the
        // edit and its owner still exist.
        if (CZaraPopupMenu* pPopup = edit.GetCalculatorPopup())
            pPopup->SendMessage(WM_CLOSE);
        Pump();
        CZaraPopupMenu::m_AnimationType = nSavedAnimation;
        edit.DestroyWindow();
        owner.DestroyWindow();
        ControlsHostFixture::TearDown();
    }
    CZaraCalculator* OpenedCalculator()
    {
        // The cast gives null both when no popup is open and when the popup is of another class,
        // so callers have just one case to test.
        auto* pPopup = DYNAMIC_DOWNCAST(CZaraCalculatorPopup, edit.GetCalculatorPopup());
        return pPopup != nullptr ? &pPopup->GetCalculator() : nullptr;
    }
    static void Press(CZaraCalculator& calc, int nDigit, int nCmd)
    {
        for (int i = 0; i < calc.GetCount(); ++i) {
            CCalculatorButton* pKey = DYNAMIC_DOWNCAST(CCalculatorButton, calc.GetButton(i));
            if (pKey != nullptr && (nDigit >= 0 ? pKey->m_nDigit == nDigit : pKey->m_nCommandId == nCmd)) {
                calc.OnSendButtonCommand(pKey);
                // Leaves at once after the press. The result key can close the popup, and the
                // calculator belongs to the popup, so the loop must not touch it again.
                return;
            }
        }
        ADD_FAILURE() << "no key " << nDigit << " " << nCmd;
    }

    CNoticeOwner owner;
    CRecordingCalculatorEdit edit;
    int nSavedAnimation = 0;
};

// The number is read from the edit when the popup opens: "1,5" gives 1.5, the comma counting as
// the decimal point, and a text such as "abc" gives 0.
TEST_F(CalculatorPopupTest, TheButtonOpensThePopupOnTheTypedNumberAndTogglesIt)
{
    CStringList keys;
    keys.AddTail(L"&Tax");
    edit.SetCalculatorMode(&keys, nullptr, nullptr);
    EXPECT_EQ(EBM_CALCULATOR, edit.GetBrowseMode());
    edit.SetWindowText(L"1,5");
    edit.DoBrowse();
    CZaraCalculator* pCalc = OpenedCalculator();
    ASSERT_NE(nullptr, pCalc);
    EXPECT_DOUBLE_EQ(1.5, pCalc->GetValue());
    EXPECT_EQ(CString(L"1.5"), pCalc->GetDisplayText());
    EXPECT_EQ(pCalc, CWnd::GetFocus()) << "the calculator takes the keys";
    EXPECT_EQ(28, pCalc->GetCount()) << "display, 26 keys and the owner key";
    CRect rectEdit, rectPopup;
    edit.GetWindowRect(rectEdit);
    edit.GetCalculatorPopup()->GetWindowRect(rectPopup);
    EXPECT_EQ(rectEdit.left, rectPopup.left);
    // The popup opens directly under the edit; the 1 lets it overlap the edit's lower border by a
    // pixel.
    EXPECT_GE(rectPopup.top, rectEdit.bottom - 1);

    edit.DoBrowse();  // a second press closes it
    Pump();
    EXPECT_EQ(nullptr, edit.GetCalculatorPopup());

    edit.SetWindowText(L"abc");
    // Alt with the Down key arrives as WM_SYSKEYDOWN. The message is handed to PreTranslateMessage
    // directly, so the test needs no real keyboard state.
    MSG msg = {edit.GetSafeHwnd(), WM_SYSKEYDOWN, VK_DOWN, 0};
    EXPECT_TRUE(edit.PreTranslateMessage(&msg)) << "Alt+Down opens it";
    pCalc = OpenedCalculator();
    ASSERT_NE(nullptr, pCalc);
    EXPECT_DOUBLE_EQ(0.0, pCalc->GetValue()) << "a text that is no number starts at 0";
}

// A frame that refuses the popup when it opens: the button opens nothing
// and no calculator popup is left on the screen.
TEST_F(CalculatorPopupTest, APopupTheFrameRefusesIsNotLeftOpen)
{
    const RefusingPopupFrame frame;
    ASSERT_TRUE(frame.IsOpen());

    edit.SetCalculatorMode(nullptr, nullptr, nullptr);
    edit.DoBrowse();
    Pump();
    EXPECT_EQ(nullptr, edit.GetCalculatorPopup());
    int nPopups = 0;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            if (DYNAMIC_DOWNCAST(CZaraCalculatorPopup, CWnd::FromHandlePermanent(hwnd)) != nullptr)
                ++*reinterpret_cast<int*>(lParam);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&nPopups));
    EXPECT_EQ(0, nPopups);
}

// The edit's calculator mode: the extra keys, the owner keys and the number
// format reach every calculator it opens; a later call replaces both key
// lists and keeps the format unless it gives one.
TEST_F(CalculatorPopupTest, TheModesKeysAndFormatReachThePopupAndALaterCallReplacesTheLists)
{
    // Two extra keys and one owner key on top of the 27 make 30: the extras at 27 and 28, the
    // owner key at 29. The format without decimals shows 1.5 as 2, which is how the test sees
    // whether it is still in force.
    CStringList keys;
    keys.AddTail(L"&Tax");
    CList<UINT, UINT> extra;
    extra.AddTail(50);
    extra.AddTail(51);
    edit.SetCalculatorMode(&keys, &extra, L"%.0lf");
    edit.SetWindowText(L"1.5");
    struct Step {
        const wchar_t* lpszText;
        bool bSetAgain;  // SetCalculatorMode without lists, with this format
        const wchar_t* lpszFormat;
        int nButtons;
        const wchar_t* lpszDisplay;
    };
    // The steps build on one another. The second passes no format and must still show 2 from the
    // first; the third passes an empty one, which brings back the default and shows 1.5.
    const Step steps[] = {
        {L"both lists and the format", false, nullptr, 30, L"2"},
        {L"no lists, the format kept", true, nullptr, 27, L"2"},
        {L"an empty format: the calculator's own", true, L"", 27, L"1.5"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.lpszText);
        if (step.bSetAgain)
            edit.SetCalculatorMode(nullptr, nullptr, step.lpszFormat);
        EXPECT_EQ(EBM_CALCULATOR, edit.GetBrowseMode());
        edit.DoBrowse();
        CZaraCalculator* pCalc = OpenedCalculator();
        ASSERT_NE(nullptr, pCalc);
        EXPECT_EQ(step.nButtons, pCalc->GetCount());
        EXPECT_EQ(CString(step.lpszDisplay), pCalc->GetDisplayText());
        if (step.nButtons == 30) {
            EXPECT_EQ(CString(L"&Tax"), pCalc->GetButton(29)->m_strText) << "the owner key last";
            EXPECT_EQ(CZaraCalculator::GetCommandName(50), pCalc->GetButton(27)->m_strText);
            // The owner key is the edit's to handle.
            Press(*pCalc, -1, 100);
            EXPECT_EQ((std::vector<std::pair<CZaraCalculator*, UINT>>{{pCalc, 100u}}), edit.ownerKeys);
            ASSERT_EQ(pCalc, OpenedCalculator()) << "the popup stays open";
        }
        // Closes the popup before the next step, so that step opens a new calculator with the mode
        // then set.
        edit.DoBrowse();
        Pump();
        ASSERT_EQ(nullptr, edit.GetCalculatorPopup());
    }
}

// A click outside, a context menu or a system key closes the popup, unless
// a command chosen in the popup chain is still running.
TEST_F(CalculatorPopupTest, ThePopupClosesOnOutsideInputUnlessACommandIsRunning)
{
    edit.SetCalculatorMode(nullptr, nullptr, nullptr);
    struct Case {
        const char* name;
        UINT message;
        LPARAM lParam;
        BOOL bInCommand;
        bool bClosed;
    };
    const Case cases[] = {
        {"context menu", WM_CONTEXTMENU, 0, FALSE, true},
        {"context menu during a command", WM_CONTEXTMENU, 0, TRUE, false},
        {"system key during a command", WM_SYSKEYDOWN, 0, TRUE, false},
        {"click outside during a command", WM_LBUTTONDOWN, MAKELPARAM(-20, -20), TRUE, false},
        {"click outside", WM_LBUTTONDOWN, MAKELPARAM(-20, -20), FALSE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A popup that a case left open is used again, and a new one is opened only after a case
        // has closed it. The calculator is fetched anew each time, as the old pointer may belong
        // to a popup that is gone.
        if (OpenedCalculator() == nullptr)
            edit.DoBrowse();
        CZaraCalculator* pCalc = OpenedCalculator();
        ASSERT_NE(nullptr, pCalc);
        // Stands in for a running command. The same context menu and the same click close the
        // popup with the flag off and leave it open with the flag on.
        pCalc->SetFlagInChain(c.bInCommand);
        MSG msg = {pCalc->GetSafeHwnd(), c.message, 0, c.lParam};
        const BOOL bTaken = pCalc->PreTranslateMessage(&msg);
        Pump();
        EXPECT_EQ(c.bClosed, OpenedCalculator() == nullptr);
        // A closed popup has taken its calculator along, so the pointer may be used again only in
        // the other branch, which clears the flag for the next case.
        if (c.bClosed)
            EXPECT_TRUE(bTaken);
        else
            pCalc->SetFlagInChain(FALSE);
    }
}

TEST_F(CalculatorPopupTest, AnEditThatGoesTakesItsOpenCalculatorWithItAndIsNoLongerToldAnything)
{
    // A second edit of its own, destroyed and deleted while its popup is open.
    auto pEdit = std::make_unique<CRecordingCalculatorEdit>();
    ASSERT_TRUE(pEdit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 40, 150, 62), &host, 6));
    pEdit->SetCalculatorMode();
    pEdit->DoBrowse();
    auto* pPopup = DYNAMIC_DOWNCAST(CZaraCalculatorPopup, pEdit->GetCalculatorPopup());
    ASSERT_NE(nullptr, pPopup);
    // The raw handles are kept because the popup and calculator objects can't be asked once they
    // are gone, while IsWindow still accepts an old handle.
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    const HWND hwndCalc = pPopup->GetCalculator().GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(hwndPopup));
    ASSERT_EQ(pEdit.get(), pPopup->GetCalculator().GetEdit());

    pEdit->DestroyWindow();
    // The popup (and with it the calculator) went with the edit, synchronously.
    EXPECT_FALSE(::IsWindow(hwndCalc));
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_EQ(nullptr, pEdit->GetCalculatorPopup());
    // The edit object is deleted before the messages are pumped, so a message still waiting from
    // the popup or calculator is handled when there is no edit left to tell.
    pEdit.reset();
    Pump();
    EXPECT_FALSE(::IsWindow(hwndPopup));
}

TEST_F(CalculatorPopupTest, OnePlusTwoEqualsPutsThreeIntoTheEditClosesThePopupAndTellsTheOwner)
{
    edit.SetCalculatorMode();
    edit.DoBrowse();
    CZaraCalculator* pCalc = OpenedCalculator();
    ASSERT_NE(nullptr, pCalc);
    Press(*pCalc, 1, 0);
    Press(*pCalc, -1, CZaraCalculator::CmdAdd);
    Press(*pCalc, 2, 0);
    // Drops the notices gathered so far, so the list at the end holds what the result key alone
    // brought about.
    owner.notices.clear();
    Press(*pCalc, -1, CZaraCalculator::CmdResult);
    Pump();
    CString strText;
    edit.GetWindowText(strText);
    EXPECT_EQ(CString(L"3"), strText);
    EXPECT_EQ(nullptr, edit.GetCalculatorPopup());
    EXPECT_EQ(&edit, CWnd::GetFocus()) << "the focus comes back to the edit";
    EXPECT_EQ(std::vector<UINT>({EN_CHANGE, EN_UPDATE}), owner.notices);
}

TEST_F(CalculatorPopupTest, TheMouseLeavingThePopupsKeysClearsTheHotKeyAndThePrompt)
{
    edit.SetCalculatorMode();
    edit.DoBrowse();
    CZaraCalculator* pCalc = OpenedCalculator();
    ASSERT_NE(nullptr, pCalc);
    ASSERT_EQ(pCalc, CWnd::GetFocus());
    // The calculator sends its prompts to its owner, so the recording window is made the owner to
    // catch them.
    pCalc->SetOwner(&owner);
    // Button 5 lies in the first key row, which covers indexes 2 to 6. Its centre is in client
    // coordinates, as WM_MOUSEMOVE expects.
    const CPoint ptKey = pCalc->GetButton(5)->m_rect.CenterPoint();
    pCalc->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptKey.x, ptKey.y));
    ASSERT_EQ(5, pCalc->GetHighlightedIndex());

    // Off the keys but still over the bar, with the focus on it.
    pCalc->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(0, 0));
    EXPECT_EQ(-1, pCalc->GetHighlightedIndex()) << "the mouse, not the keyboard, held that key";

    pCalc->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptKey.x, ptKey.y));
    ASSERT_EQ(5, pCalc->GetHighlightedIndex());
    owner.prompts.clear();
    pCalc->SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(-1, pCalc->GetHighlightedIndex()) << "the focused popup still loses its hot key";
    ASSERT_FALSE(owner.prompts.empty());
    // Leaving has to end with the idle message, which puts the standard text back in place of the
    // key's prompt. Checking the last entry allows for other prompts before it.
    EXPECT_EQ((WPARAM)AFX_IDS_IDLEMESSAGE, owner.prompts.back());
}

}  // namespace
