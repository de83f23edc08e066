// The calculator's keys, command names and state machine.

#include "CZaraCalculator.h"

#include <cmath>
#include <cwchar>

#include "CZaraAliveCheck.h"
#include "CZaraEdit.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraLocalResource.h"
#include "CZaraVisualManager.h"
#include "ZaraControlsResource.h"
#include "ZaraNumberFormat.h"

#include <algorithm>

namespace {

// The starting format and the fallback in FormatValue, which strips the zeros that the 16 fixed
// decimals leave at the end.
const LPCWSTR kDefaultNumberFormat = L"%.16lf";

// One table for all calculators, built on the first call, so a key can ask for its caption before
// any calculator exists.
CMap<UINT, UINT, CString, LPCTSTR>& CommandNames()
{
    // The 10 is the number of entries allocated at a time, not a limit on the table's size.
    static CMap<UINT, UINT, CString, LPCTSTR> s_map(10);
    return s_map;
}

// Reads a number from the text; the value stays when nothing is read.
void ParseNumber(const CString& str, double& dblValue)
{
    // swscanf reads the longest number at the start of the text, so "12." gives 12 while a decimal
    // part is still being typed.
    double dbl = 0.0;
    if (::swscanf(str, L"%lf", &dbl) == 1)
        dblValue = dbl;
}

// Raises to a whole power by repeated squaring, one round for each bit of n. For n = 3 the result
// picks up dbl, then dbl squared, giving the cube; n = 0 gives 1, and a negative n is not inverted
// but also gives 1.
double IntPower(double dbl, int n)
{
    double dblResult = 1.0;
    for (; n > 0; n >>= 1, dbl *= dbl)
        if ((n & 1) != 0)
            dblResult *= dbl;
    return dblResult;
}

}  // namespace

// ---- keys

IMPLEMENT_SERIAL(CCalculatorButton, CZaraToolbarButton, 1)

CCalculatorButton::CCalculatorButton() : CCalculatorButton(L"", 0, 0) {}

// A digit key has command 0 and is told apart by m_nDigit >= 0. Its key code is the typed
// character, L'0' + 7 for the 7, and its value is also its index in the key pictures.
CCalculatorButton::CCalculatorButton(int nDigit)
    : m_nDigit((short)nDigit), m_nCommandId(0), m_uiKey(L'0' + nDigit), m_uiAltKey(0), m_pCalculator(nullptr),
      m_bVirtualKey(FALSE), m_bCtrl(FALSE), m_bUserKey(FALSE), m_nImage(nDigit)
{
    m_strText.Format(L"%d", nDigit);
    m_bText = TRUE;
    m_bImage = FALSE;
}

// A null or empty caption is replaced by the command's name from the shared table, which is why
// RebuildButtons passes L"" for the built-in keys. m_nDigit = -1 marks the key as a command.
CCalculatorButton::CCalculatorButton(LPCTSTR lpszCaption, int nCommandId, UINT uiKey, UINT uiAltKey,
                                     BOOL bVirtualKey, BOOL bCtrl, BOOL bUserKey)
    : m_nDigit(-1), m_nCommandId(nCommandId), m_uiKey(uiKey), m_uiAltKey(uiAltKey), m_pCalculator(nullptr),
      m_bVirtualKey(bVirtualKey), m_bCtrl(bCtrl), m_bUserKey(bUserKey), m_nImage(-1)
{
    m_strText = lpszCaption != nullptr && lpszCaption[0] != 0 ? CString(lpszCaption)
                                                              : CZaraCalculator::GetCommandName(nCommandId);
    // The pictures lie in one strip: 0 to 9 are the digits, commands 1 to 16 follow at 10 to 25,
    // and commands 50 to 59 at 26 to 35. So "=" (14) uses picture 23 and "Pi" (59) picture 35. Any
    // other command keeps -1 and is drawn as text.
    if (nCommandId >= 1 && nCommandId <= 16)
        m_nImage = nCommandId + 9;
    else if (nCommandId >= 50 && nCommandId <= 59)
        m_nImage = nCommandId - 24;
    m_bText = TRUE;
    m_bImage = FALSE;
}

CCalculatorButton::~CCalculatorButton() = default;

// The link to the calculator is made here, not in the constructor. Under any other kind of parent
// the downcast gives null, and OnDraw then paints nothing.
void CCalculatorButton::AttachToParent(CWnd* pWndParent)
{
    CZaraToolbarButton::AttachToParent(pWndParent);
    m_pCalculator = DYNAMIC_DOWNCAST(CZaraCalculator, pWndParent);
}

IMPLEMENT_SERIAL(CCalculatorDisplay, CZaraToolbarButton, 1)

CCalculatorDisplay::CCalculatorDisplay(LPCTSTR lpszText) : m_bMemory(FALSE), m_pCalculator(nullptr)
{
    // The class does not derive from CCalculatorButton, so the downcasts in ProcessKey and
    // OnSendButtonCommand pass over it and the display cannot act as a key.
    m_strText = lpszText != nullptr ? lpszText : L"0";
    m_bText = TRUE;
    m_bImage = FALSE;
}

CCalculatorDisplay::~CCalculatorDisplay() = default;

void CCalculatorDisplay::AttachToParent(CWnd* pWndParent)
{
    CZaraToolbarButton::AttachToParent(pWndParent);
    m_pCalculator = DYNAMIC_DOWNCAST(CZaraCalculator, pWndParent);
}

// ---- the calculator

IMPLEMENT_SERIAL(CZaraCalculator, CZaraPopupMenuBar, 1)

CZaraCalculator::CZaraCalculator() : CZaraCalculator(0.0, 0, nullptr) {}

// pEdit decides how the calculator behaves. With an edit it is that edit's popup: it captures the
// mouse, "=" writes the result into the edit and closes the popup, and Escape or a click outside
// closes it too. With null it stands alone and "=" just shows the result.
CZaraCalculator::CZaraCalculator(double dblValue, UINT uiStatusCmdId, CZaraEdit* pEdit)
    : m_bBorder(FALSE), m_dblValue(dblValue), m_dblSecondValue(0.0), m_dblMemory(0.0), m_nPendingOperator(0),
      m_uiStatusCmdId(uiStatusCmdId), m_pEdit(pEdit), m_nVertMargin(3), m_nHorzMargin(3),
      m_rectDisplay(0, 0, 0, 0), m_bIsNewNumber(TRUE), m_bIsError(FALSE), m_bSeqResult(FALSE), m_nRows(5),
      m_nColumns(5), m_lstUserCommands(10), m_lstExtraCommands(10)
{
    ResetState();
}

CZaraCalculator::~CZaraCalculator() = default;

// Clears the memory, the pending operation and the error but keeps m_dblValue, so the
// constructor's starting value is what gets formatted. The format has to be set before FormatValue
// reads it, and the error flag cleared before it, as FormatValue may raise the flag again for a
// value that is not finite.
void CZaraCalculator::ResetState()
{
    m_bBorder = FALSE;
    m_bLocked = TRUE;  // never customised
    m_nVertMargin = m_nHorzMargin = 3;
    m_dblSecondValue = m_dblMemory = 0.0;
    m_nPendingOperator = 0;
    m_bIsNewNumber = TRUE;
    m_bIsError = m_bSeqResult = FALSE;
    m_nRows = m_nColumns = 5;
    m_strNumberFormat = kDefaultNumberFormat;
    InitCommandNames();
    FormatValue();
}

void CZaraCalculator::InitCommandNames()
{
    CMap<UINT, UINT, CString, LPCTSTR>& map = CommandNames();
    // The table is shared, so only the first calculator or key to get here fills it. InitHashTable
    // also needs an empty table.
    if (!map.IsEmpty())
        return;
    map.InitHashTable(17);
    static const struct {
        UINT uiCmd;
        LPCWSTR lpszName;
    } names[] = {{1, L"CE"},    {2, L"C"},    {3, L"MC"},   {4, L"MR"},   {5, L"M+"},    {6, L"+"},
                 {7, L"-"},     {8, L"*"},    {9, L"/"},    {10, L"+/-"}, {11, L"."},    {12, L"Sqrt"},
                 {13, L"%"},    {14, L"="},   {15, L"1/x"}, {16, L"<-"},  {50, L"Sin"},  {51, L"Cos"},
                 {52, L"Tan"},  {53, L"X^2"}, {54, L"X^3"}, {55, L"Exp"}, {56, L"10^x"}, {57, L"Ln"},
                 {58, L"Log"},  {59, L"Pi"}};
    for (const auto& name : names)
        map.SetAt(name.uiCmd, name.lpszName);
}

// An unknown command gives an empty string, since Lookup leaves str untouched when it finds
// nothing.
CString CZaraCalculator::GetCommandName(UINT uiCmd)
{
    InitCommandNames();
    CString str;
    CommandNames().Lookup(uiCmd, str);
    return str;
}

void CZaraCalculator::SetValue(double dblValue)
{
    m_dblValue = dblValue;
    FormatValue();
    UpdateDisplay();
}

// Before the window exists the list is only stored; OnCreate builds the keys from it later. With a
// window the whole set of keys is replaced, so pointers to the old keys must not be kept across
// this call.
void CZaraCalculator::SetUserCommands(const CStringList& lstCommands)
{
    m_lstUserCommands.RemoveAll();
    // CStringList::AddTail takes a non-const list but only copies the strings from it.
    m_lstUserCommands.AddTail(const_cast<CStringList*>(&lstCommands));
    if (GetSafeHwnd() != nullptr) {
        RebuildButtons();
        RecalcButtonLocations();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

// Takes command numbers, not captions: each key gets its caption from the command table and no
// keyboard key. The numbers must be ones that OnSendButtonCommand handles for the key to do
// anything.
void CZaraCalculator::SetExtraCommands(const CList<UINT, UINT>& lstCommands)
{
    m_lstExtraCommands.RemoveAll();
    for (POSITION pos = lstCommands.GetHeadPosition(); pos != nullptr;)
        m_lstExtraCommands.AddTail(lstCommands.GetNext(pos));
    if (GetSafeHwnd() != nullptr) {
        RebuildButtons();
        RecalcButtonLocations();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

// The format is stored as given. FormatValue checks it at each use and falls back to the default,
// so an unsuitable one does no harm to the shown number.
void CZaraCalculator::SetNumberFormat(LPCTSTR lpszFormat)
{
    m_strNumberFormat = lpszFormat;
    FormatValue();
    UpdateDisplay();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// The order of insertion is part of the layout and must be kept: the display is button 0, Back is
// button 1, and from button 2 on the keys fill the grid row by row, five to a row. It also settles
// key clashes, since ProcessKey takes the first match and the built-in keys come before the
// user's.
void CZaraCalculator::RebuildButtons()
{
    // A bar without a window (one being loaded) keeps the buttons it has.
    if (GetSafeHwnd() == nullptr)
        return;
    RemoveAllButtons();
    // A key the bar refuses (a full bar) stays ours.
    const auto insert = [this](CZaraToolbarButton* pButton) {
        if (InsertButton(pButton) < 0)
            delete pButton;
    };
    insert(new CCalculatorDisplay(GetDisplayText()));
    insert(new CCalculatorButton(L"", CmdBack, VK_BACK, 0, TRUE));
    // The memory keys are matched as virtual keys with Ctrl held. That lets the letter R serve
    // twice: Ctrl+R recalls the memory, while a plain r arrives as a character and takes the
    // reciprocal.
    insert(new CCalculatorButton(L"", CmdMemClear, 'L', 'l', TRUE, TRUE));
    insert(new CCalculatorButton(L"", CmdMemRecall, 'R', 'r', TRUE, TRUE));
    insert(new CCalculatorButton(L"", CmdMemAdd, 'P', 'p', TRUE, TRUE));
    insert(new CCalculatorButton(L"", CmdClear, VK_ESCAPE, 0, TRUE));
    insert(new CCalculatorButton(L"", CmdClearEntry, VK_DELETE, 0, TRUE));
    for (int nDigit : {7, 8, 9})
        insert(new CCalculatorButton(nDigit));
    insert(new CCalculatorButton(L"", CmdDiv, '/'));
    insert(new CCalculatorButton(L"", CmdMul, '*'));
    for (int nDigit : {4, 5, 6})
        insert(new CCalculatorButton(nDigit));
    insert(new CCalculatorButton(L"", CmdSign, VK_F9, 0, TRUE));
    insert(new CCalculatorButton(L"", CmdSub, '-'));
    for (int nDigit : {1, 2, 3})
        insert(new CCalculatorButton(nDigit));
    insert(new CCalculatorButton(L"", CmdSqrt, '@'));
    insert(new CCalculatorButton(L"", CmdAdd, '+'));
    insert(new CCalculatorButton(0));
    insert(new CCalculatorButton(L"", CmdPoint, '.', ','));
    insert(new CCalculatorButton(L"", CmdResult, VK_RETURN, 0, TRUE));
    insert(new CCalculatorButton(L"", CmdPercent, '%'));
    insert(new CCalculatorButton(L"", CmdReciprocal, 'R', 'r'));
    for (POSITION pos = m_lstExtraCommands.GetHeadPosition(); pos != nullptr;)
        insert(new CCalculatorButton(L"", (int)m_lstExtraCommands.GetNext(pos), 0));
    // User commands are numbered by their place in the list: the first is CmdUserFirst, the second
    // CmdUserFirst + 1. Reordering the captions therefore changes the numbers that the handlers
    // receive.
    int nUserId = CmdUserFirst;
    for (POSITION pos = m_lstUserCommands.GetHeadPosition(); pos != nullptr;) {
        const CString strCaption = m_lstUserCommands.GetNext(pos);
        // "&x" gives the key x, typed without Shift.
        UINT uiKey = 0;
        // The first ampersand counts, and one that ends the caption gives no key.
        const int nAmp = strCaption.Find(L'&');
        if (nAmp >= 0 && nAmp < strCaption.GetLength() - 1)
            uiKey = (UINT)(WCHAR)(UINT_PTR)::CharLowerW((LPWSTR)(UINT_PTR)strCaption[nAmp + 1]);
        insert(new CCalculatorButton(strCaption, nUserId++, uiKey, 0, FALSE, FALSE, TRUE));
    }
    if (m_lstUserCommands.IsEmpty() && m_lstExtraCommands.IsEmpty()) {
        m_nRows = 5;
        m_nColumns = 5;
    } else {
        m_nColumns = 5;
        // Rounds up to whole rows, because the display and Back are counted but lie outside the
        // grid. The built-in set has 27 buttons, so one more makes 28 / 5.0 + 0.5 = 6.1, six rows
        // for 26 grid keys; with five more, 32 gives 6.9, still six rows for 30.
        m_nRows = (int)(GetCount() / 5.0 + 0.5);
    }
    UpdateDisplay();
}

// Turns m_dblValue into the display string. It also raises the error state for a value that is not
// finite, but does not clear it; the clear keys and ResetState do that. Typed input must not pass
// through here, as the trimming would eat a decimal point or zero just entered.
void CZaraCalculator::FormatValue()
{
    // Beyond 10^22 fixed notation would give very long strings, so the exponent form is used.
    if (std::fabs(m_dblValue) > IntPower(10.0, 22))
        m_strDisplay.Format(L"%le", m_dblValue);
    else {
        // A caller's format that would read more than the one double is not used.
        m_strDisplay.Format(zara::IsSingleDoubleFormat(m_strNumberFormat) ? (LPCWSTR)m_strNumberFormat
                                                                            : kDefaultNumberFormat,
                            m_dblValue);
        // Zeros are trimmed only behind a decimal point. "0.5000" becomes "0.5" and "5.000"
        // becomes "5", but "100" from a format without decimals must not shrink to "1".
        if (m_strDisplay.Find(L'.') >= 0) {
            m_strDisplay.TrimRight(L'0');
            m_strDisplay.TrimRight(L'.');
        }
    }
    // The run-time may spell infinite and undefined values otherwise.
    if (!std::isfinite(m_dblValue) || m_strDisplay.Find(L"#INF") >= 0 || m_strDisplay.Find(L"#IND") >= 0 ||
        m_strDisplay.Find(L"#NAN") >= 0) {
        m_bIsError = TRUE;
        UpdateDisplay();
    }
}

void CZaraCalculator::UpdateDisplay()
{
    // There is nothing to update while the constructor runs, since the buttons come later.
    if (GetCount() == 0)
        return;
    if (CCalculatorDisplay* pDisplay = DYNAMIC_DOWNCAST(CCalculatorDisplay, GetButton(0))) {
        pDisplay->m_strText = GetDisplayText();
        // The "M" mark follows the stored number itself, so adding up to exactly zero removes it
        // just as clearing the memory does.
        pDisplay->m_bMemory = m_dblMemory != 0.0;
    }
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(m_rectDisplay, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Combines the left operand in m_dblSecondValue with the shown value. The operator stays pending,
// which is what lets "=" be pressed again to repeat it. Division by zero sets the error state and
// leaves the value as it was.
void CZaraCalculator::ApplyPendingOperator()
{
    switch (m_nPendingOperator) {
    case CmdAdd:
        m_dblValue = m_dblSecondValue + m_dblValue;
        break;
    case CmdSub:
        // On a repeated "=" the two values have changed places: m_dblValue is the last result and
        // m_dblSecondValue the typed right operand. 10 - 3 gives 7, and a second "=" must give 7 -
        // 3 = 4, not 3 - 7. Division needs the same swap; addition and multiplication do not care.
        m_dblValue = m_bSeqResult ? m_dblValue - m_dblSecondValue : m_dblSecondValue - m_dblValue;
        break;
    case CmdMul:
        m_dblValue = m_dblSecondValue * m_dblValue;
        break;
    case CmdDiv:
        if (m_bSeqResult) {
            if (m_dblSecondValue == 0.0)
                m_bIsError = TRUE;
            else
                m_dblValue = m_dblValue / m_dblSecondValue;
        } else if (m_dblValue == 0.0)
            m_bIsError = TRUE;
        else
            m_dblValue = m_dblSecondValue / m_dblValue;
        break;
    default:
        break;
    }
}

// Typing works on the display string and reads the value back from it. A number could not hold the
// state "1.0" on the way to "1.05".
void CZaraCalculator::PushDigit(short nDigit)
{
    if (m_bIsError)
        return;
    // The flag says that the shown number is finished, such as a result or an operand already
    // taken, so the first digit replaces it instead of extending it.
    if (m_bIsNewNumber) {
        m_dblValue = 0.0;
        m_strDisplay = L"0";
        m_bIsNewNumber = FALSE;
    }
    // Drops a lone leading zero, so 0 then 7 shows "7". "0." is a different string and keeps its
    // zero.
    if (m_strDisplay == L"0")
        m_strDisplay.Empty();
    CString strDigit;
    strDigit.Format(L"%d", nDigit);
    m_strDisplay += strDigit;
    ParseNumber(m_strDisplay, m_dblValue);
    UpdateDisplay();
}

// Ends a one-operand function. When bValid is false the old value stays and only the error state
// is set. Callers must pass a harmless result in that case, since both arguments are computed
// before the call. A result that overflows or is undefined is caught by FormatValue.
void CZaraCalculator::ApplyFunction(BOOL bValid, double dblResult)
{
    if (!bValid)
        m_bIsError = TRUE;
    else {
        m_dblValue = dblResult;
        m_bIsNewNumber = TRUE;
    }
    FormatValue();
    UpdateDisplay();
}

// SendMessage returns only after the parent has handled WM_CLOSE, and by then the calculator may
// be destroyed. Callers must return at once without touching a member.
void CZaraCalculator::CloseParent()
{
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_CLOSE);
}

// The state machine behind both mouse and keyboard. TRUE means the key was dealt with, even if it
// changed nothing; FALSE is for a button that is not a calculator key, such as the display. The
// calculator may be gone when this returns.
BOOL CZaraCalculator::OnSendButtonCommand(CZaraToolbarButton* pButton)
{
    CCalculatorButton* pKey = DYNAMIC_DOWNCAST(CCalculatorButton, pButton);
    if (pKey == nullptr)
        return FALSE;
    const int nCmd = pKey->m_nCommandId;
    // In the error state the keys are swallowed except for CE and C, which lead out of it.
    if (m_bIsError && nCmd != CmdClearEntry && nCmd != CmdClear)
        return TRUE;
    if (nCmd >= CmdUserFirst) {
        // The open operation is completed first, so after 5 + 3 the handler finds 8 as the value.
        ApplyPendingOperator();
        FormatValue();
        UpdateDisplay();
        // Has to be set up before the handler runs, since the handler may close the popup and
        // destroy this object.
        const CZaraAliveCheck alive(this, m_lifeline);
        if (m_pEdit != nullptr)
            m_pEdit->HandleCalculatorCommand(this, nCmd);
        else
            OnUserCommand(nCmd);
        // Gone with its popup: handled, and the bar's callers ask their
        // window before they read it.
        if (alive.IsGone())
            return TRUE;
        // The handler may have set another value. Either way it counts as finished, and the next
        // digit starts a new number.
        m_bIsNewNumber = TRUE;
        FormatValue();
        UpdateDisplay();
        return TRUE;
    }
    // Any other key ends the run of repeated "=" and brings the operands back to their normal
    // order.
    if (nCmd != CmdResult)
        m_bSeqResult = FALSE;
    if (pKey->m_nDigit >= 0) {
        PushDigit(pKey->m_nDigit);
        return TRUE;
    }
    // Keeps the operand as it was before ApplyPendingOperator overwrites m_dblValue; "=" needs it
    // as the right operand to repeat.
    const double dbl = m_dblValue;
    switch (nCmd) {
    // C also drops the pending operation and then does all that CE does. After CE alone the
    // operation waits for a new right operand. Neither touches the memory.
    case CmdClear:
        m_dblSecondValue = 0.0;
        m_nPendingOperator = 0;
        [[fallthrough]];
    case CmdClearEntry:
        m_dblValue = 0.0;
        m_strDisplay = L"0";
        m_bIsError = FALSE;
        m_bIsNewNumber = TRUE;
        m_bSeqResult = FALSE;
        break;
    case CmdMemClear:
        m_dblMemory = 0.0;
        UpdateDisplay();
        return TRUE;
    case CmdMemRecall:
        m_dblValue = m_dblMemory;
        break;
    case CmdMemAdd:
        ApplyPendingOperator();
        m_dblMemory += m_dblValue;
        m_bIsNewNumber = TRUE;
        break;
    case CmdAdd:
    case CmdSub:
    case CmdMul:
    case CmdDiv:
        // An operator first completes the one before it, so evaluation runs left to right without
        // precedence: 2 + 3 * 4 = gives 20. If no new operand was typed, nothing is computed and
        // the new operator simply replaces the old one.
        if (!m_bIsNewNumber) {
            ApplyPendingOperator();
            FormatValue();
            UpdateDisplay();
        }
        m_nPendingOperator = nCmd;
        m_dblSecondValue = m_dblValue;
        m_bIsNewNumber = TRUE;
        return TRUE;
    case CmdSign:
        m_dblValue = -m_dblValue;
        m_bIsNewNumber = TRUE;
        break;
    case CmdPoint:
        // A point at the start of a number is taken as "0.".
        if (m_bIsNewNumber) {
            m_dblValue = 0.0;
            m_strDisplay = L"0.";
            m_bIsNewNumber = FALSE;
        }
        // A second decimal point in the same number is ignored.
        if (m_strDisplay.Find(L'.') < 0)
            m_strDisplay += L'.';
        // Returns without the FormatValue after the switch, which would trim the point again.
        UpdateDisplay();
        return TRUE;
    case CmdSqrt:
        ApplyFunction(dbl >= 0.0, dbl >= 0.0 ? std::sqrt(dbl) : 0.0);
        return TRUE;
    // Takes the percentage of the left operand: 200 + 10 % turns the 10 into 10 * 200 / 100 = 20,
    // and "=" then gives 220. Without a left operand the result is 0.
    case CmdPercent:
        m_dblValue = m_dblValue * m_dblSecondValue / 100.0;
        FormatValue();
        UpdateDisplay();
        m_bIsNewNumber = TRUE;
        break;
    case CmdResult: {
        // Must be read before the flag is set below.
        const BOOL bTyped = !m_bIsNewNumber;
        ApplyPendingOperator();
        // Stores the typed right operand for the next "=". On a repeated "=" nothing was typed,
        // and the stored operand has to stay.
        if (bTyped)
            m_dblSecondValue = dbl;
        m_bIsNewNumber = TRUE;
        m_bSeqResult = TRUE;
        // With an error the popup stays open and the edit keeps its text.
        if (m_pEdit != nullptr && !m_bIsError) {
            CString strEdit;
            m_pEdit->GetWindowText(strEdit);
            FormatValue();
            // The edit is written to and notified only on a real change; the popup closes in both
            // cases.
            if (strEdit != m_strDisplay) {
                // The edit tells its parent of the change at once: a parent
                // that closes the popup or the edit takes the calculator or
                // the edit with it.
                CZaraEdit* pEdit = m_pEdit;
                const CZaraAliveCheck alive(this, m_lifeline);
                const CZaraAliveCheck editAlive(pEdit);
                pEdit->SetWindowText(m_strDisplay);
                // Gone with its popup: handled, and the bar's callers ask
                // their window before they read it.
                if (alive.IsGone())
                    return TRUE;
                if (editAlive.IsGone()) {
                    // The calculator outlived its edit. OnDestroy calls through m_pEdit, so the
                    // link has to go before the popup is closed.
                    DetachEdit();
                } else {
                    pEdit->NotifyBrowseUpdate();
                }
            }
            CloseParent();
            return TRUE;
        }
        break;
    }
    case CmdReciprocal:
        ApplyFunction(dbl != 0.0, dbl != 0.0 ? 1.0 / dbl : 0.0);
        return TRUE;
    // Removes the last typed character, "12" becoming "1" and a single character becoming "0". A
    // finished number cannot be edited this way.
    case CmdBack:
        if (m_bIsError || m_bIsNewNumber)
            return TRUE;
        if (m_strDisplay.GetLength() <= 1)
            m_strDisplay = L"0";
        else
            m_strDisplay = m_strDisplay.Left(m_strDisplay.GetLength() - 1);
        ParseNumber(m_strDisplay, m_dblValue);
        UpdateDisplay();
        return TRUE;
    case CmdSin:
        ApplyFunction(TRUE, std::sin(dbl));
        return TRUE;
    case CmdCos:
        ApplyFunction(TRUE, std::cos(dbl));
        return TRUE;
    case CmdTan:
        ApplyFunction(TRUE, std::tan(dbl));
        return TRUE;
    case CmdSqr:
        ApplyFunction(TRUE, IntPower(dbl, 2));
        return TRUE;
    case CmdCube:
        ApplyFunction(TRUE, IntPower(dbl, 3));
        return TRUE;
    case CmdExp:
        ApplyFunction(TRUE, std::exp(dbl));
        return TRUE;
    case CmdPow10:
        ApplyFunction(TRUE, std::pow(10.0, dbl));
        return TRUE;
    // A negative operand passes this test, but its logarithm is not a number, and FormatValue
    // turns that into the error state. The same holds for Log.
    case CmdLn:
        ApplyFunction(dbl != 0.0, dbl != 0.0 ? std::log(dbl) : 0.0);
        return TRUE;
    case CmdLog:
        ApplyFunction(dbl != 0.0, dbl != 0.0 ? std::log10(dbl) : 0.0);
        return TRUE;
    case CmdPi:
        ApplyFunction(TRUE, 3.141592653589793);
        return TRUE;
    default:
        break;
    }
    FormatValue();
    UpdateDisplay();
    return TRUE;
}

// Finds the key for a keystroke and runs its command; FALSE leaves the message to others. In an
// edit's popup Escape is taken here first, so it closes the popup and does not reach the C key,
// which has the same code.
BOOL CZaraCalculator::ProcessKey(UINT uiKey, BOOL bIsVirtualKey)
{
    if (m_pEdit != nullptr && uiKey == VK_ESCAPE) {
        CloseParent();
        return TRUE;
    }
    // The high bit tells whether Ctrl is down at this moment.
    const BOOL bCtrl = (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
    for (int i = 0; i < GetCount(); ++i) {
        CCalculatorButton* pKey = DYNAMIC_DOWNCAST(CCalculatorButton, GetButton(i));
        // Characters and virtual keys share the same numbers, so the kind has to match as well:
        // 0x2E is both the character "." and VK_DELETE, which belong to the decimal point and CE.
        if (pKey == nullptr || pKey->m_bVirtualKey != bIsVirtualKey)
            continue;
        // An alternative key of 0 means there is none. Ctrl is demanded by the keys that ask for
        // it, but does not keep the others from matching.
        if ((pKey->m_uiKey == uiKey || (pKey->m_uiAltKey != 0 && pKey->m_uiAltKey == uiKey)) &&
            (!pKey->m_bCtrl || bCtrl)) {
            // The command may rebuild the keys or destroy the calculator, so the search must not
            // go on after it.
            OnSendButtonCommand(pKey);
            return TRUE;
        }
    }
    return FALSE;
}

// Keyboard input is handled before the message is dispatched. A key press that matches nothing
// goes on and comes back as WM_CHAR, where the digits and signs are matched.
BOOL CZaraCalculator::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_CHAR && ProcessKey((UINT)pMsg->wParam, FALSE))
        return TRUE;
    if (pMsg->message == WM_KEYDOWN && ProcessKey((UINT)pMsg->wParam, TRUE))
        return TRUE;
    // A command chosen in the popup chain is still running: the popup stays.
    if (m_pEdit != nullptr && !IsInCommand()) {
        BOOL bClose = pMsg->message == WM_CONTEXTMENU || pMsg->message == WM_SYSKEYDOWN;
        if (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_RBUTTONDOWN || pMsg->message == WM_MBUTTONDOWN) {
            CRect rectClient;
            GetClientRect(rectClient);
            // With the mouse captured, clicks left of or above the window have negative
            // coordinates. The casts to short keep the sign: 0xFFFB is -5 and lies outside, where
            // 65531 would be wrong for any later use.
            bClose = !rectClient.PtInRect(CPoint((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam)));
        }
        if (bClose) {
            CloseParent();
            return TRUE;
        }
    }
    return CZaraPopupMenuBar::PreTranslateMessage(pMsg);
}

// ---- the window

BEGIN_MESSAGE_MAP(CZaraCalculator, CZaraPopupMenuBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_NCPAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSELEAVE()
    ON_REGISTERED_MESSAGE(ZARA_CHANGEVISUALMANAGER, &CZaraCalculator::OnChangeVisualManager)
END_MESSAGE_MAP()

int CZaraCalculator::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraPopupMenuBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Has to come before OnChangeVisualManager, which makes its copies from these pictures and
    // returns early when there are none.
    LoadKeyImages();
    OnChangeVisualManager(0, 0);
    // The keyboard's key stays where it is when the mouse passes over keys.
    m_bFocusNavigation = FALSE;
    RebuildButtons();
    // Clicks anywhere reach the bar of an edit's popup, which closes on
    // one outside.
    if (m_pEdit != nullptr)
        SetCapture();
    return 0;
}

void CZaraCalculator::LoadKeyImages()
{
    CZaraLocalResource locaRes;
    m_KeyImages.Clear();
    m_KeyImages.SetImageSize(CSize(25, 20));
    if (m_KeyImages.Load(IDB_ZARA_CALCULATOR_KEYS_PNG))
        g_globalUtils.ScaleToolBarImages(m_KeyImages);
}

// Makes one recoloured set each for digits, operators and user keys. The colours are changed in
// the copies, while m_KeyImages keeps its own, so every change of look starts from the same
// pictures.
LRESULT CZaraCalculator::OnChangeVisualManager(WPARAM, LPARAM)
{
    if (m_KeyImages.GetCount() == 0)
        return 0;
    if (m_OperatorImages.GetCount() > 0) {
        m_DigitImages.Clear();
        m_OperatorImages.Clear();
        m_UserImages.Clear();
    }
    const struct {
        CZaraToolBarImages* pImages;
        BOOL bUserKey;
        UINT uiCmd;
    } copies[] = {{&m_DigitImages, FALSE, 0}, {&m_OperatorImages, FALSE, CmdClearEntry},
                  {&m_UserImages, TRUE, CmdUserFirst}};
    for (const auto& copy : copies) {
        m_KeyImages.CopyTo(*copy.pImages);
        copy.pImages->AdjustColors(RGB(0, 0, 0), GetButtonTextColor(copy.bUserKey, copy.uiCmd));
    }
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return 0;
}

void CZaraCalculator::OnNcPaint()
{
    CZaraToolBar::OnNcPaint();
}

// Like its neighbours, this goes straight to CZaraToolBar and leaves out whatever
// CZaraPopupMenuBar does for the message.
void CZaraCalculator::OnMouseMove(UINT nFlags, CPoint point)
{
    CZaraToolBar::OnMouseMove(nFlags, point);
}

void CZaraCalculator::OnLButtonUp(UINT nFlags, CPoint point)
{
    CZaraToolBar::OnLButtonUp(nFlags, point);
}

void CZaraCalculator::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CZaraToolBar::OnLButtonDblClk(nFlags, point);
}

void CZaraCalculator::OnMouseLeave()
{
    // An edit's popup keeps the capture: only the hot key goes.
    if (m_pEdit == nullptr)
        CZaraToolBar::OnMouseLeave();
    else
        LeaveKeepingCapture();
}

// Adds nothing of its own to the archive, so value, memory and command lists are not saved here.
// When loading into a bar with a window, the loaded buttons are replaced by a fresh set.
void CZaraCalculator::Serialize(CArchive& ar)
{
    CZaraToolBar::Serialize(ar);
    if (ar.IsLoading()) {
        RebuildButtons();
        RecalcButtonLocations();
    }
}

void CZaraCalculator::OnDestroy()
{
    // The edit may have lost its window first, so its handle is checked before it is told.
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr)
        m_pEdit->OnCalculatorClosed();
    CZaraPopupMenuBar::OnDestroy();
}

BOOL CZaraCalculator::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    m_rectDisplay.SetRectEmpty();
    return CZaraToolBar::Create(pParentWnd, dwStyle, nID);
}

// Places the calculator as a child control in another window. Create already runs OnCreate, so the
// pictures are loaded by the time it returns.
BOOL CZaraCalculator::CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID)
{
    SetLargeIconsFlag(FALSE);
    if (!Create(pParentWnd, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, nID))
        return FALSE;
    SetBarStyle(GetBarStyle() & ~(CBRS_BORDER_ANY | CBRS_GRIPPER));
    RebuildButtons();
    // The keys must exist by now, because the size change leads through OnSize to
    // RecalcButtonLocations.
    MoveWindow(rect);
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The owner is the window that ShowCommandMessageString sends its status messages to.
    SetOwner(pParentWnd);
    m_uiStatusCmdId = nID;
    SetRouteCommandsViaFrame(FALSE);
    GetBackgroundColorFromParent(pParentWnd);
    OnChangeVisualManager(0, 0);
    return TRUE;
}

void CZaraCalculator::OnSize(UINT nType, int cx, int cy)
{
    CZaraToolBar::OnSize(nType, cx, cy);
    RecalcButtonLocations();
    Invalidate();
}

void CZaraCalculator::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The keyboard shortcuts depend on messages reaching this window, so a click takes the focus.
    SetFocus();
    CZaraToolBar::OnLButtonDown(nFlags, point);
}

void CZaraCalculator::PlaceButton(CZaraToolbarButton* pButton, const CRect& rect)
{
    if (pButton->m_rect != rect)
        pButton->m_rect = rect;
}

// Lays out the display row with Back at its right end, then the grid below. It relies on the
// button order set by RebuildButtons.
void CZaraCalculator::RecalcButtonLocations()
{
    if (GetSafeHwnd() == nullptr || IsLayoutSuspended() || GetCount() == 0)
        return;
    CRect rect;
    GetClientRect(rect);
    m_nHorzMargin = m_nVertMargin = rect.Width() < 150 || rect.Height() < 150 ? 1 : 3;
    rect.DeflateRect(m_nHorzMargin, m_nVertMargin);
    // Columns and rows do not go below 25 pixels, so in a very small window the grid runs over the
    // edge instead of shrinking further.
    const int cxColumn = std::max(25, (int)rect.Width() / m_nColumns);

    CClientDC dc(this);
    const HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), GetBarFont(&dc));
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
    // With a text height of 16 and margins of 3 the row is 16 + 12 + 2 = 30 high, of which 24
    // remain for the display after its margins.
    const int cyDisplayRow = tm.tmHeight + 4 * m_nVertMargin + 2;

    m_rectDisplay.SetRect(rect.left, rect.top, rect.right, rect.top + cyDisplayRow);
    m_rectDisplay.DeflateRect(m_nHorzMargin, m_nVertMargin);
    CZaraToolbarButton* pDisplay = GetButton(0);
    CZaraToolbarButton* pBack = GetCount() > 1 ? GetButton(1) : nullptr;
    // Back takes one column's width from the right of the display.
    CRect rectBack(m_rectDisplay.right - cxColumn, m_rectDisplay.top, m_rectDisplay.right, m_rectDisplay.bottom);
    rectBack.DeflateRect(m_nHorzMargin, 0);
    m_rectDisplay.right = rectBack.left - m_nHorzMargin;
    PlaceButton(pDisplay, m_rectDisplay);
    if (pBack != nullptr)
        PlaceButton(pBack, rectBack);

    const int yGrid = m_rectDisplay.bottom + m_nVertMargin;
    const int cyRow = std::max(25, (int)(rect.bottom - yGrid) / m_nRows);
    int x = rect.left;
    int y = yGrid;
    int nColumn = 0;
    for (int i = 2; i < GetCount(); ++i) {
        // At the end of a row x is the true right edge of the grid, and Back is lined up with it.
        // Whole-number division can leave pixels over: 203 pixels in five columns give 40 each, so
        // the grid ends at 200 and Back would otherwise stick out by 3. The display is shortened
        // to match.
        if (nColumn == m_nColumns) {
            rectBack.left = x - cxColumn;
            rectBack.right = x;
            rectBack.DeflateRect(m_nHorzMargin, 0);
            m_rectDisplay.right = rectBack.left - 2 * m_nHorzMargin;
            PlaceButton(pDisplay, m_rectDisplay);
            if (pBack != nullptr)
                PlaceButton(pBack, rectBack);
            nColumn = 0;
            x = rect.left;
            y += cyRow;
        }
        CRect rectCell(x, y, x + cxColumn, y + cyRow);
        rectCell.DeflateRect(m_nHorzMargin, m_nVertMargin);
        PlaceButton(GetButton(i), rectCell);
        x += cxColumn;
        ++nColumn;
    }
    UpdateTooltips();
}

// All cells are as large as the largest text needs, with at least 25 pixels plus margins. With
// margins of 3 the smallest cell is 31 wide, which makes 5 * 31 + 6 = 161 for the whole width.
CSize CZaraCalculator::CalcSize(BOOL)
{
    if (GetCount() == 0)
        return CSize(0, 0);
    int cxCell = 2 * m_nHorzMargin + 25;
    int cyCell = 2 * m_nVertMargin + 25;
    CClientDC dc(this);
    const HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), GetBarFont(&dc));
    for (int i = 0; i < GetCount(); ++i) {
        const CSize size = dc.GetTextExtent(GetButton(i)->m_strText);
        cxCell = std::max(cxCell, (int)size.cx + 2 * m_nHorzMargin + 8);
        cyCell = std::max(cyCell, (int)size.cy + 2 * m_nVertMargin + 8);
    }
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
    return CSize(m_nColumns * cxCell + 2 * m_nHorzMargin,
                 g_globalData.m_nTextHeight + m_nRows * cyCell + 6 * m_nVertMargin);
}

void CZaraCalculator::DoPaint(CDC* pDC)
{
    CZaraPopupMenuBar::DoPaint(pDC);
    if (!m_bBorder)
        return;
    CRect rect;
    GetClientRect(rect);
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    // Naming the class in the call switches off virtual dispatch, so the base look is drawn even
    // when the current visual manager overrides it. The other drawing helpers below use the same
    // means.
    if (UsesBaseLook())
        pLook->CZaraVisualManager::OnDrawThemedControlBorder(pDC, rect, this, FALSE);
    else
        pLook->OnDrawControlBorder(pDC, rect, this, FALSE);
}

// The command passed in is ignored: every key shows the calculator's one status text, or the idle
// message when the id is -1.
void CZaraCalculator::ShowCommandMessageString(UINT)
{
    if (CWnd* pOwner = GetOwner())
        pOwner->SendMessage(WM_SETMESSAGESTRING, m_uiStatusCmdId == (UINT)-1 ? AFX_IDS_IDLEMESSAGE : m_uiStatusCmdId);
}

COLORREF CZaraCalculator::GetButtonTextColor(BOOL bUserKey, UINT nCmd)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    return UsesBaseLook() ? pLook->CZaraVisualManager::GetCalculatorButtonTextColor(bUserKey, nCmd)
                          : pLook->GetCalculatorButtonTextColor(bUserKey, nCmd);
}

// -1 means no colour of its own; the display then keeps the text colour already set in the device
// context.
COLORREF CZaraCalculator::GetDisplayTextColor()
{
    return UsesBaseLook() ? (COLORREF)-1 : CZaraVisualManager::GetInstance()->GetCalculatorDisplayTextColor();
}

// A FALSE result ends the drawing of the key in CCalculatorButton::OnDraw, so neither picture nor
// text follows. nState must be 0, 1 or 2 in step with the visual manager's ButtonState.
BOOL CZaraCalculator::OnDrawButton(CDC* pDC, CRect rect, CCalculatorButton*, int nState, int nCmd)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const auto state = (CZaraVisualManager::ButtonState)nState;
    return UsesBaseLook() ? pLook->CZaraVisualManager::OnFillCalculatorButton(pDC, rect, this, state)
                          : pLook->OnFillCalculatorButton(pDC, rect, this, state, (UINT)nCmd);
}

BOOL CZaraCalculator::OnDrawDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    return UsesBaseLook() ? pLook->CZaraVisualManager::OnDrawCalculatorDisplay(pDC, rect, strText, bMem, this)
                          : pLook->OnDrawCalculatorDisplay(pDC, rect, strText, bMem, this);
}

void CCalculatorButton::OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages*, BOOL, BOOL, BOOL bHighlight, BOOL,
                               BOOL)
{
    // The global flag: the bar, always locked, tells its keys it is never
    // customised.
    int nState = 0;
    if (!CZaraToolBar::m_bCustomizeMode) {
        // Pressed or checked takes precedence over highlighted.
        if ((m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0)
            nState = 1;
        else if (bHighlight)
            nState = 2;
    }
    if (m_pCalculator == nullptr || !m_pCalculator->OnDrawButton(pDC, rect, this, nState, m_nCommandId))
        return;
    // Pictures need more than 8 bits of colour and no high contrast scheme. In the other cases,
    // and for keys without a picture, the caption is drawn.
    if (m_nImage >= 0 && m_pCalculator->GetKeyImages().GetCount() > 0 && g_globalData.m_nBitsPerPixel > 8 &&
        !g_globalData.m_bIsBlackHighContrast && !g_globalData.m_bIsWhiteHighContrast) {
        // The decimal point is a command but shares the colour of the digits, which have command
        // 0.
        CZaraToolBarImages& images = m_bUserKey ? m_pCalculator->GetUserImages()
                                     : m_nCommandId == 0 || m_nCommandId == CZaraCalculator::CmdPoint
                                         ? m_pCalculator->GetDigitImages()
                                         : m_pCalculator->GetOperatorImages();
        CRect rectImage = rect;
        if (rectImage.Height() % 2 != 0)
            rectImage.bottom--;
        images.DrawAligned(pDC, rectImage, m_nImage, ImageAlignHorzCenter, ImageAlignVertCenter);
        return;
    }
    // Text takes the colour of the key's own command, where the pictures have one colour for a
    // whole group.
    const COLORREF clrText = m_pCalculator->GetButtonTextColor(m_bUserKey, m_nCommandId);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rectText = rect;
    pDC->DrawText(m_strText, rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}

void CCalculatorDisplay::OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages*, BOOL, BOOL, BOOL, BOOL, BOOL)
{
    if (m_pCalculator == nullptr || !m_pCalculator->OnDrawDisplay(pDC, rect, m_strText, m_bMemory))
        return;
    const COLORREF clrText = m_pCalculator->GetDisplayTextColor();
    // -1 also records that the colour was left alone, so it is put back at the end only if it was
    // changed.
    const COLORREF clrOld = clrText != (COLORREF)-1 ? pDC->SetTextColor(clrText) : (COLORREF)-1;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rectText = rect;
    // Keeps the number clear of the "M" drawn at the left edge.
    if (m_bMemory)
        rectText.left += pDC->GetTextExtent(L"M").cx;
    rectText.DeflateRect(4, 2);
    pDC->DrawText(m_strText, rectText, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    if (m_bMemory) {
        CRect rectMem = rect;
        rectMem.DeflateRect(4, 2);
        pDC->DrawText(L"M", rectMem, DT_SINGLELINE);
    }
    pDC->SetBkMode(nOldMode);
    if (clrOld != (COLORREF)-1)
        pDC->SetTextColor(clrOld);
}
