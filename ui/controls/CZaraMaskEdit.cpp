/*
 * Turns a plain edit into one that accepts text only at the template's input positions and only in
 * the characters the mask allows there. The stored value holds the whole text, literals included,
 * and is the reference: edits change it first or are checked against it, and the native window is
 * brought into line. Key and character messages find the input group at the selection and then
 * type, delete or move the caret inside it. Text messages from outside are answered from the
 * stored value, unless the pass-through flag is up, when they reach the native edit. Calls that
 * notify the parent may end the object's life, so their result must be tested before a member is
 * touched again.
 */
#include "CZaraMaskEdit.h"

#include "CZaraAliveCheck.h"

#include <algorithm>
#include <cwctype>

IMPLEMENT_DYNAMIC(CZaraMaskEdit, CZaraEdit)

BEGIN_MESSAGE_MAP(CZaraMaskEdit, CZaraEdit)
    ON_WM_CREATE()
    ON_CONTROL_REFLECT_EX(EN_SETFOCUS, &CZaraMaskEdit::OnSetFocusReflect)
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_MESSAGE(WM_PASTE, &CZaraMaskEdit::OnPaste)
    ON_MESSAGE(WM_CUT, &CZaraMaskEdit::OnCutOrClear)
    ON_MESSAGE(WM_CLEAR, &CZaraMaskEdit::OnCutOrClear)
    ON_MESSAGE(WM_SETTEXT, &CZaraMaskEdit::OnSetText)
    ON_MESSAGE(WM_GETTEXT, &CZaraMaskEdit::OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, &CZaraMaskEdit::OnGetTextLength)
END_MESSAGE_MAP()

namespace mask_edit_impl {

// Marks an input position in the template. It is separate from m_chPlaceholder, the character
// shown where nothing has been entered yet.
const WCHAR kInputChar = L'_';

// GetKeyState sets the high bit while a key is down, which makes the SHORT negative.
BOOL IsKeyHeld(int vKey) { return ::GetKeyState(vKey) < 0; }

}  // namespace mask_edit_impl

// Until EnableMask gets a non-empty mask, text is filtered by the valid characters alone. With
// these defaults text is set with its literals but read without them: "12/34" set under the
// template "__/__" reads back as "1234".
CZaraMaskEdit::CZaraMaskEdit()
    : m_bGetInputOnly(TRUE), m_bSetInputOnly(FALSE), m_chPlaceholder(0), m_bMaskSet(FALSE), m_bPassThrough(FALSE),
      m_bInSetText(FALSE)
{
}

CZaraMaskEdit::~CZaraMaskEdit() {}

// Mask and template are read by the same index, so position k of the template takes the code at
// position k of the mask. Only the stored strings change here; the window text is not touched.
// Null strings count as empty, and an empty set of valid characters permits every character.
void CZaraMaskEdit::EnableMask(LPCTSTR lpszMask, LPCTSTR lpszTemplate, WCHAR chMask, LPCTSTR lpszValidChars)
{
    m_strMask = lpszMask != nullptr ? lpszMask : L"";
    m_strTemplate = lpszTemplate != nullptr ? lpszTemplate : L"";
    m_chPlaceholder = chMask;
    m_strValue = m_strTemplate;
    m_strValidChars = lpszValidChars != nullptr ? lpszValidChars : L"";
    m_bMaskSet = !m_strMask.IsEmpty();
}

void CZaraMaskEdit::SetValidChars(LPCTSTR lpszChars) { m_strValidChars = lpszChars != nullptr ? lpszChars : L""; }

// Out-of-range positions give FALSE, so the group searches may probe one place before the start or
// past the end without a check of their own.
BOOL CZaraMaskEdit::IsInputPos(int nPos) const
{
    return nPos >= 0 && nPos < m_strTemplate.GetLength() && m_strTemplate[nPos] == mask_edit_impl::kInputChar;
}

// Literals are dropped and placeholders kept on request. With template "__/__", value "1_/34" and
// placeholder '_', the result is "1_34" with placeholders and "134" without. Keeping them
// preserves which position each character came from.
CString CZaraMaskEdit::GetInputChars(BOOL bWithPlaceholders) const
{
    if (!m_bMaskSet)
        return m_strValue;
    CString str;
    for (int i = 0; i < m_strTemplate.GetLength() && i < m_strValue.GetLength(); i++)
        if (IsInputPos(i) && (bWithPlaceholders || m_strValue[i] != m_chPlaceholder))
            str += m_strValue[i];
    return str;
}

// The lower-case codes accept what their upper-case partners do and white space as well. A code
// not listed here refuses every character, so its position cannot be filled.
BOOL CZaraMaskEdit::MatchesMaskCode(WCHAR ch, WCHAR chCode) const
{
    switch (chCode) {
    case L'D': return std::iswdigit(ch) != 0;
    case L'd': return std::iswdigit(ch) || std::iswspace(ch);
    case L'C': return std::iswalpha(ch) != 0;
    case L'c': return std::iswalpha(ch) || std::iswspace(ch);
    case L'A': return std::iswalnum(ch) != 0;
    case L'a': return std::iswalnum(ch) || std::iswspace(ch);
    case L'*': return std::iswprint(ch) != 0;
    case L'+': return ch == L'+' || ch == L'-' || std::iswspace(ch);
    default: return FALSE;
    }
}

// Mask code and valid characters must both agree. Without a mask the position plays no part.
BOOL CZaraMaskEdit::CanTypeAt(WCHAR ch, int nPos) const
{
    const BOOL bValid = m_strValidChars.IsEmpty() || m_strValidChars.Find(ch) >= 0;
    if (!m_bMaskSet)
        return bValid;
    return IsInputPos(nPos) && nPos < m_strMask.GetLength() && MatchesMaskCode(ch, m_strMask[nPos]) && bValid;
}

// Checks a whole text and rebuilds the value from it; on refusal m_strValue stays as it was. With
// template "__/__" and digit codes, "1234" without literals becomes "12/34", and "12/3" with
// literals becomes "12/3_" when the placeholder is '_'.
BOOL CZaraMaskEdit::StoreValue(LPCTSTR lpszText, BOOL bWithLiterals)
{
    const CString strText = lpszText != nullptr ? lpszText : L"";
    const int nLength = strText.GetLength();
    if (m_bMaskSet) {
        int nInputs = 0;
        for (int k = 0; k < m_strTemplate.GetLength(); k++)
            nInputs += IsInputPos(k) ? 1 : 0;
        // Longer text is refused, not cut. For "__/__" the limit is 5 characters with literals and
        // 4 without.
        if (nLength > (bWithLiterals ? m_strMask.GetLength() : nInputs))
            return FALSE;
    }
    if (!m_strValidChars.IsEmpty()) {
        const BOOL bTemplate = !m_strTemplate.IsEmpty();
        for (int i = 0; i < nLength; i++) {
            const BOOL bLiteral = bTemplate && i < m_strTemplate.GetLength() && !IsInputPos(i);
            // With a template, the placeholder passes even if it is not among the valid
            // characters, because it stands for an empty position.
            if (bLiteral || (bTemplate && strText[i] == m_chPlaceholder))
                continue;
            if (m_strValidChars.Find(strText[i]) < 0)
                return FALSE;
        }
    }
    if (!m_bMaskSet) {
        m_strValue = strText;
        return TRUE;
    }
    // Starting from the template keeps the value exactly as long as the template, which the
    // position arithmetic elsewhere relies on. Positions the text does not reach stay
    // placeholders.
    CString strNew = m_strTemplate;
    for (int k = 0; k < strNew.GetLength(); k++)
        if (IsInputPos(k))
            strNew.SetAt(k, m_chPlaceholder);
    // k moves on at each step, i only when a character of the text is used up. A literal uses one
    // up only if the text is said to contain literals, and it must then match exactly.
    for (int i = 0, k = 0; i < nLength && k < m_strTemplate.GetLength(); k++) {
        if (IsInputPos(k)) {
            const WCHAR ch = strText[i++];
            if (ch != m_chPlaceholder && (k >= m_strMask.GetLength() || !MatchesMaskCode(ch, m_strMask[k])))
                return FALSE;
            strNew.SetAt(k, ch);
        } else if (bWithLiterals) {
            if (strText[i++] != m_strTemplate[k])
                return FALSE;
        }
    }
    m_strValue = strNew;
    return TRUE;
}

// Expects nPos to be an input position. nEnd is exclusive: in "__/__" position 4 gives 3 to 5.
void CZaraMaskEdit::GroupAround(int nPos, int& nStart, int& nEnd) const
{
    nStart = nPos;
    while (nStart > 0 && IsInputPos(nStart - 1))
        nStart--;
    nEnd = nPos + 1;
    while (IsInputPos(nEnd))
        nEnd++;
}

// Finds the group at nFrom or the nearest one in the given direction. On failure nStart is -1 and
// nEnd is 0, and callers test for that. Without a template the whole value counts as one group, so
// the key handling needs no separate path.
BOOL CZaraMaskEdit::FindInputGroup(int& nStart, int& nEnd, int nFrom, BOOL bForward) const
{
    nStart = -1;
    nEnd = 0;
    if (m_strTemplate.IsEmpty()) {
        nStart = 0;
        nEnd = m_strValue.GetLength();
        return TRUE;
    }
    const int nLength = m_strTemplate.GetLength();
    if (bForward) {
        // A caret just behind a group belongs to it.
        if (nFrom > 0 && IsInputPos(nFrom - 1)) {
            GroupAround(nFrom - 1, nStart, nEnd);
            return TRUE;
        }
        for (int i = std::max(0, nFrom); i < nLength; i++)
            if (IsInputPos(i)) {
                GroupAround(i, nStart, nEnd);
                return TRUE;
            }
        return FALSE;
    }
    if (IsInputPos(nFrom)) {
        GroupAround(nFrom, nStart, nEnd);
        return TRUE;
    }
    for (int i = std::min(nFrom, nLength) - 1; i >= 0; i--)
        if (IsInputPos(i)) {
            GroupAround(i, nStart, nEnd);
            return TRUE;
        }
    return FALSE;
}

// Counts the neighbouring positions with the same mask code, up to nEnd. Deleting shifts
// characters only inside such a run, since beyond it they might not fit the code: in the mask
// "AADD" the run from 1 is 1 long, from 2 it is 2. Outside the mask the result is 0.
int CZaraMaskEdit::RunLength(int nFrom, int nEnd) const
{
    if (nFrom < 0 || nFrom >= m_strMask.GetLength())
        return 0;
    int n = 0;
    while (nFrom + n < nEnd && nFrom + n < m_strMask.GetLength() && m_strMask[nFrom + n] == m_strMask[nFrom])
        n++;
    return n;
}

void CZaraMaskEdit::GetSelection(int& nStart, int& nEnd)
{
    GetSel(nStart, nEnd);
    if (nEnd < nStart)
        std::swap(nStart, nEnd);
}

void CZaraMaskEdit::SelectRange(int nStart, int nEnd)
{
    SetSel(nStart, nEnd);
    SendMessage(EM_SCROLLCARET);
}

// With a mask, str must be as long as the range it replaces, or the value falls out of step with
// the template. On FALSE the edit is gone and the caller must return at once.
BOOL CZaraMaskEdit::Replace(int nStart, int nEnd, const CString& str)
{
    // The edit reports the change while it replaces, and the text is read
    // back from the stored value: store first. The parent's handler of the
    // change may delete the edit.
    m_strValue = m_strValue.Left(nStart) + str + m_strValue.Mid(nEnd);
    SetSel(nStart, nEnd);
    CZaraAliveCheck alive(this);
    ReplaceSel(str, TRUE);
    return alive.IsAlive();
}

// Default passes on the message now being handled, so this works only from inside a message
// handler. It returns FALSE if the edit did not survive.
BOOL CZaraMaskEdit::DefaultKeepsEdit()
{
    // The edit's own change goes to the parent, whose handler may delete it.
    CZaraAliveCheck alive(this);
    Default();
    return alive.IsAlive();
}

// The raised flag makes OnSetText hand the text straight to the native edit instead of checking it
// again. The former state is put back, not FALSE, because OnPaste and OnCutOrClear call this with
// the flag already up and still need it.
BOOL CZaraMaskEdit::SetNativeText(const CString& str)
{
    const BOOL bOld = m_bPassThrough;
    m_bPassThrough = TRUE;
    // The change goes to the parent, whose handler may delete the edit.
    CZaraAliveCheck alive(this);
    ::SendMessageW(GetSafeHwnd(), WM_SETTEXT, 0, (LPARAM)(LPCWSTR)str);
    if (alive.IsGone())
        return FALSE;
    m_bPassThrough = bOld;
    return TRUE;
}

// Takes over what the native edit has made of its text, or puts the stored value back if that text
// is refused. The flag must be up during GetWindowText, or OnGetText would answer with the old
// stored value. A start of -1 leaves the selection alone.
BOOL CZaraMaskEdit::RecheckText(BOOL bRestore, int nSelStart, int nSelEnd)
{
    if (m_bPassThrough)
        return FALSE;
    m_bPassThrough = TRUE;
    CString strText;
    GetWindowText(strText);
    const BOOL bOk = StoreValue(strText, TRUE);
    if (!bOk) {
        Beep();
        if (bRestore) {
            if (!SetNativeText(m_strValue))
                return FALSE;
            if (nSelStart != -1)
                SelectRange(nSelStart, nSelEnd);
        }
    }
    m_bPassThrough = FALSE;
    return bOk;
}

// Literals and placeholders do not count as content, so a masked edit with nothing entered still
// shows its prompt.
BOOL CZaraMaskEdit::ShouldDrawPrompt()
{
    return m_bHasPrompt && !HasFocus() && GetInputChars(FALSE).IsEmpty();
}

// ---------------------------------------------------------------------------
// Typing and deleting

void CZaraMaskEdit::TypeChar(WCHAR ch)
{
    const DWORD dwStyle = GetStyle();
    if ((dwStyle & ES_UPPERCASE) != 0)
        ch = (WCHAR)std::towupper(ch);
    else if ((dwStyle & ES_LOWERCASE) != 0)
        ch = (WCHAR)std::towlower(ch);
    int s = 0, e = 0;
    GetSelection(s, e);
    int gs = 0, ge = 0;
    if (!FindInputGroup(gs, ge, s, TRUE) || s > ge) {
        Beep();
        if (gs >= 0)
            SelectRange(gs, ge);
        return;
    }
    // A selection wholly in front of the group, such as a caret before the bracket in "(__)",
    // moves to the group's first position.
    if (e < gs) {
        s = e = gs;
        SelectRange(s, e);
    }
    // A selection that reaches beyond the group is replaced by the whole group.
    if (s < gs || e > ge) {
        s = gs;
        e = ge;
        SelectRange(s, e);
    }
    const int nLength = m_strValue.GetLength();
    if (s == e && m_bMaskSet) {
        int nCaret = s;
        // A caret at a group's end belongs to that group but has no position left to fill. In
        // "__/__" a caret at 2 goes on to the group from 3 to 5; at the end of the text there is
        // nowhere to go.
        if (nCaret >= ge || nCaret < gs) {
            int ns = 0, ne = 0;
            if (nCaret >= nLength - 1 || !FindInputGroup(ns, ne, nCaret + 1, TRUE) || ns <= nCaret) {
                Beep();
                return;
            }
            nCaret = ns;
            gs = ns;
            ge = ne;
            // The caret moves on before the character is tested, so a refused
            // one leaves it where the next accepted one would go.
            SelectRange(nCaret, nCaret);
        }
        if (!CanTypeAt(ch, nCaret)) {
            Beep();
            return;
        }
        // Typing overwrites one position instead of inserting, so the characters behind it stay in
        // place.
        if (!Replace(nCaret, nCaret + 1, CString(ch)))
            return;
        nCaret++;
        // Typing runs on over the literals into the next group.
        int ns = 0, ne = 0;
        if (nCaret == ge && nCaret < nLength - 1 && FindInputGroup(ns, ne, nCaret + 1, TRUE) && ns > nCaret)
            nCaret = ns;
        SelectRange(nCaret, nCaret);
        return;
    }
    if (s == e || m_strTemplate.IsEmpty()) {
        if (!CanTypeAt(ch, s)) {
            Beep();
            return;
        }
        // Here the native edit inserts the character itself. RecheckText then adopts the new text
        // or restores the old one with its selection.
        if (DefaultKeepsEdit())
            RecheckText(TRUE, s, e);
        return;
    }
    if (!CanTypeAt(ch, s)) {
        Beep();
        return;
    }
    // A selection covering different mask codes cannot close up. It is cut down to the first run,
    // and the next key acts on that.
    const int n = RunLength(s, ge);
    if (e - s > n) {
        Beep();
        SelectRange(s, s + n);
        return;
    }
    // The selection collapses into the character; the rest of the run moves
    // left and its end fills with mask characters.
    CString str(ch);
    // With the digit run "1234", 1 to 3 selected and 9 typed, n is 3: the new part is "9", then
    // "4", then one placeholder, giving "194_". The length does not change.
    str += m_strValue.Mid(e, s + n - e);
    str += CString(m_chPlaceholder, e - s - 1);
    if (Replace(s, s + n, str))
        SelectRange(s + 1, s + 1);
}

void CZaraMaskEdit::Delete(BOOL bForward)
{
    int s = 0, e = 0;
    GetSelection(s, e);
    int gs = 0, ge = 0;
    const BOOL bGroup = FindInputGroup(gs, ge, s, TRUE);
    const int nLength = m_strValue.GetLength();
    // A fully selected text spans literals and groups, so it is handled before the group test
    // below. Storing an empty text leaves the literals and sets each input position to the
    // placeholder.
    if (m_bMaskSet && s == 0 && e > 0 && e == nLength) {
        StoreValue(L"", !m_bSetInputOnly);
        if (!SetNativeText(m_strValue))
            return;
        if (bGroup)
            SelectRange(gs, gs);
        return;
    }
    // Both ends of the selection must lie in one group; otherwise nothing is deleted and the group
    // is selected.
    if (!bGroup || s < gs || s > ge || e < gs || e > ge) {
        Beep();
        if (bGroup)
            SelectRange(gs, ge);
        return;
    }
    if (s == e) {
        if (!m_bMaskSet) {
            if (DefaultKeepsEdit())
                RecheckText(TRUE, s, e);
            return;
        }
        if (!bForward && s == gs) {
            // At a group's start Backspace only steps back over the literals.
            int ps = 0, pe = 0;
            // In "__/__" Backspace at 3 searches back from 2, finds the group 0 to 2 and puts the
            // caret at 2 without deleting anything.
            if (s > 1 && FindInputGroup(ps, pe, s - 1, FALSE) && pe < s)
                SelectRange(pe, pe);
            else
                Beep();
            return;
        }
        if (bForward && s == ge) {
            Beep();
            return;
        }
        // Backspace removes the position before the caret, Delete the one at it. In the digit run
        // "123", p = 1 gives n = 2, so "3" moves left and a placeholder fills the end: "13_".
        const int p = bForward ? s : s - 1;
        const int n = RunLength(p, ge);
        CString str = m_strValue.Mid(p + 1, std::max(0, n - 1));
        str += m_chPlaceholder;
        if (Replace(p, p + n, str))
            SelectRange(p, p);
        return;
    }
    if (m_strTemplate.IsEmpty()) {
        if (DefaultKeepsEdit())
            RecheckText(TRUE, s, e);
        return;
    }
    const int n = RunLength(s, ge);
    if (n < e - s) {
        Beep();
        SelectRange(s, s + n);
        return;
    }
    // As many placeholders are added as characters were removed: "1234" with 1 to 3 deleted
    // becomes "14__".
    CString str = m_strValue.Mid(e, s + n - e);
    str += CString(m_chPlaceholder, e - s);
    if (Replace(s, s + n, str))
        SelectRange(s, s);
}

// ---------------------------------------------------------------------------
// Caret keys

void CZaraMaskEdit::MoveCaret(UINT nKey)
{
    int s = 0, e = 0;
    GetSelection(s, e);
    const int nLength = m_strValue.GetLength();
    const BOOL bShift = mask_edit_impl::IsKeyHeld(VK_SHIFT);
    const BOOL bCtrl = mask_edit_impl::IsKeyHeld(VK_CONTROL);
    const BOOL bBack = nKey == VK_HOME || nKey == VK_LEFT || nKey == VK_UP;
    int gs = 0, ge = 0;
    // Where no group lies in the key's direction, the first group serves for the back keys and the
    // last one for the others.
    if (bBack ? !FindInputGroup(gs, ge, s, FALSE) : !FindInputGroup(gs, ge, e, TRUE))
        bBack ? FindInputGroup(gs, ge, 0, TRUE) : FindInputGroup(gs, ge, nLength, FALSE);
    const auto clamp = [&](int n) { return std::min(std::max(n, gs), ge); };
    // SetSel leaves the caret at the end of the selection, so after extending backwards it is
    // moved to the start by hand. SetCaretPos moves the thread's caret whichever window owns it,
    // hence the focus test.
    const auto placeCaret = [this](int n) {
        if (HasFocus()) {
            const CPoint pt = PosFromChar((UINT)n);
            ::SetCaretPos(pt.x, pt.y);
        }
    };
    if (nKey == VK_END) {
        if (bShift)
            SelectRange(m_bMaskSet ? std::max(s, gs) : s, ge);
        else
            SelectRange(ge, ge);
    } else if (nKey == VK_HOME) {
        if (bShift) {
            SelectRange(gs, m_bMaskSet ? std::min(e, ge) : e);
            placeCaret(gs);
        } else {
            SelectRange(gs, gs);
        }
    } else if (bBack) {
        if (bShift) {
            const int sNew = m_bMaskSet ? clamp(s - 1) : s - 1;
            SelectRange(sNew, e);
            placeCaret(sNew);
        } else if (bCtrl) {
            // With Ctrl a whole group is selected. From the end of "__/__" the first press selects
            // 3 to 5 and the next 0 to 2; a further press changes nothing and beeps.
            if (s > 1 && !FindInputGroup(gs, ge, s - 1, FALSE))
                gs = -1;
            if (gs < 0 || (gs == s && ge == e))
                Beep();
            else
                SelectRange(gs, ge);
        } else if (s == e && s == gs) {
            int ps = 0, pe = 0;
            if (s > 1 && FindInputGroup(ps, pe, s - 1, FALSE) && pe < s)
                SelectRange(pe, pe);
            else
                Beep();
        } else {
            // From a selection the caret goes one place before its start, not to the start itself,
            // but never out of the group.
            SelectRange(clamp(s - 1), clamp(s - 1));
        }
    } else {
        const auto clampUp = [&](int n) { return std::max(std::min(n, ge), gs); };
        if (bShift) {
            SelectRange(s, m_bMaskSet ? clampUp(e + 1) : e + 1);
        } else if (bCtrl) {
            if (e < nLength - 1 && !FindInputGroup(gs, ge, e + 1, TRUE))
                gs = -1;
            if (gs < 0 || (gs == s && ge == e))
                Beep();
            else
                SelectRange(gs, ge);
        } else if (s == e && e == ge) {
            int ns = 0, ne = 0;
            if (e < nLength - 1 && FindInputGroup(ns, ne, e + 1, TRUE) && ns > e)
                SelectRange(ns, ns);
            else
                Beep();
        } else {
            SelectRange(clampUp(e + 1), clampUp(e + 1));
        }
    }
}

// ---------------------------------------------------------------------------
// Messages

int CZaraMaskEdit::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraEdit::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The value goes through OnSetText like any other text, so it is checked on its way to the
    // window.
    SetWindowText(m_strValue);
    return 0;
}

BOOL CZaraMaskEdit::OnSetFocusReflect()
{
    int gs = 0, ge = 0;
    if (!m_bMaskSet)
        SetSel(0, -1);
    else if (FindInputGroup(gs, ge, 0, TRUE))
        SetSel(gs, ge);
    SendMessage(EM_SCROLLCARET);
    // FALSE lets the parent receive the focus notification too.
    return FALSE;
}

void CZaraMaskEdit::OnLButtonUp(UINT nFlags, CPoint point)
{
    int s = 0, e = 0;
    GetSelection(s, e);
    int gs = 0, ge = 0;
    if (m_bMaskSet && (FindInputGroup(gs, ge, s, TRUE) || FindInputGroup(gs, ge, s, FALSE))) {
        // A selection dragged over several groups is trimmed to one: 1 to 4 in "__/__" becomes 1
        // to 2.
        const int sNew = std::min(std::max(s, gs), ge);
        const int eNew = std::max(std::min(e, ge), gs);
        if (sNew != s || eNew != e)
            SelectRange(sNew, eNew);
    }
    CZaraEdit::OnLButtonUp(nFlags, point);
}

void CZaraMaskEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    int gs = 0, ge = 0;
    // Fails only for a template without input positions; each key then just beeps.
    if (!FindInputGroup(gs, ge, 0, TRUE)) {
        Beep();
        return;
    }
    const BOOL bReadOnly = (GetStyle() & ES_READONLY) != 0;
    const BOOL bShift = mask_edit_impl::IsKeyHeld(VK_SHIFT);
    switch (nChar) {
    case VK_BACK:
        if (bReadOnly)
            CZaraEdit::OnKeyDown(nChar, nRepCnt, nFlags);
        else
            DeleteBackward();
        return;
    case VK_DELETE:
        // Shift+Delete is the keyboard's cut and goes to the base class, as does Shift+Insert, its
        // paste. Insert alone is swallowed under a mask.
        if (!bReadOnly && !bShift)
            DeleteForward();
        else
            CZaraEdit::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    case VK_INSERT:
        if (bReadOnly || bShift || mask_edit_impl::IsKeyHeld(VK_CONTROL) || !m_bMaskSet)
            CZaraEdit::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        MoveCaret(nChar);
        return;
    default:
        CZaraEdit::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CZaraMaskEdit::OnChar(UINT nChar, UINT, UINT)
{
    if ((GetStyle() & ES_READONLY) != 0) {
        Default();
        return;
    }
    const WCHAR ch = (WCHAR)nChar;
    // Printable characters are typed under the mask's rules. Control characters such as Ctrl+V go
    // to the native edit, and its resulting text is checked afterwards.
    if (std::iswprint(ch) && !mask_edit_impl::IsKeyHeld(VK_CONTROL)) {
        TypeChar(ch);
        return;
    }
    // Backspace was handled as a key.
    if ((ch == 8 || ch == L'.') && m_bMaskSet)
        return;
    int s = 0, e = 0;
    GetSelection(s, e);
    if (DefaultKeepsEdit())
        RecheckText(TRUE, s, e);
}

// Lets the native edit paste in order to learn the inserted text, then builds the real result from
// the stored value, which is still the old one. The flag stays up throughout so that the window's
// own text is read and written.
LRESULT CZaraMaskEdit::OnPaste(WPARAM, LPARAM)
{
    m_bPassThrough = TRUE;
    int s0 = 0, e0 = 0;
    GetSelection(s0, e0);
    if (!DefaultKeepsEdit())
        return 0;
    int s1 = 0, e1 = 0;
    GetSelection(s1, e1);
    CString strWindow;
    GetWindowText(strWindow);
    const CString strPasted = strWindow.Mid(s0, std::max(0, e1 - s0));
    CString strBase = m_strValue;
    int p = s0;
    if (m_bSetInputOnly) {
        strBase = GetInputChars(TRUE);
        // Counts p in input characters by leaving out the literals before it: position 3 in
        // "__/__" becomes 2.
        for (int k = 0; k < s0; k++)
            p -= IsInputPos(k) || !m_bMaskSet ? 0 : 1;
    }
    CString strNew = strBase.Left(p) + strPasted;
    // Under a mask pasted text overwrites as many characters as it has: "9" pasted at 1 into
    // "12/34" gives "19/34". Without a mask it replaces the selection as usual.
    const int nTail = m_bMaskSet ? p + strPasted.GetLength() : p + (e0 - s0);
    const int nCaret = m_bMaskSet ? p : p + strPasted.GetLength();
    if (nTail < strBase.GetLength())
        strNew += strBase.Mid(nTail);
    const BOOL bOk = StoreValue(strNew, !m_bSetInputOnly);
    if (!bOk)
        Beep();
    // Runs after a refusal too, to take the native paste out of the window again.
    if (!SetNativeText(m_strValue))
        return 0;
    int gs = 0, ge = 0;
    if (!bOk)
        SelectRange(s0, e0);
    else if (!m_bMaskSet)
        SelectRange(nCaret, nCaret);
    else if (FindInputGroup(gs, ge, nCaret, TRUE))
        SelectRange(gs, gs);
    m_bPassThrough = FALSE;
    return 0;
}

LRESULT CZaraMaskEdit::OnCutOrClear(WPARAM, LPARAM)
{
    m_bPassThrough = TRUE;
    int s = 0, e = 0;
    GetSelection(s, e);
    if (!DefaultKeepsEdit())
        return 0;
    CString strText;
    GetWindowText(strText);
    // What is left must still fit the template. Cutting 3 to 5 from "12/34" leaves "12/", which is
    // stored with two placeholders behind it; cutting 0 to 1 leaves "2/34", which is refused and
    // undone.
    if (!StoreValue(strText, TRUE))
        Beep();
    if (!SetNativeText(m_strValue))
        return 0;
    int gs = 0, ge = 0;
    if (!m_bMaskSet)
        SelectRange(s, s);
    else if (FindInputGroup(gs, ge, s, TRUE))
        SelectRange(gs, gs);
    m_bPassThrough = FALSE;
    return 0;
}

// Refused text changes neither value nor window, and the result is FALSE.
LRESULT CZaraMaskEdit::OnSetText(WPARAM, LPARAM lParam)
{
    if (m_bInSetText || m_bPassThrough)
        return Default();
    m_bInSetText = TRUE;
    const CString strText = lParam != 0 ? (LPCWSTR)lParam : L"";
    LRESULT lResult = FALSE;
    if (StoreValue(strText, !m_bSetInputOnly)) {
        // The change goes to the parent, whose handler may delete the edit.
        CZaraAliveCheck alive(this);
        // If storing changed the text, as when "1234" became "12/34", the full form is sent
        // instead. m_bInSetText lets that nested message through to the native edit.
        if (m_strValue != strText)
            lResult = ::SendMessageW(GetSafeHwnd(), WM_SETTEXT, 0, (LPARAM)(LPCWSTR)m_strValue);
        else
            lResult = Default();
        if (alive.IsGone())
            return lResult;
    }
    m_bInSetText = FALSE;
    return lResult;
}

LRESULT CZaraMaskEdit::OnGetText(WPARAM wParam, LPARAM lParam)
{
    if (m_bPassThrough)
        return Default();
    if (lParam == 0 || wParam == 0)
        return 0;
    const CString str = m_bGetInputOnly ? GetInputChars(TRUE) : m_strValue;
    // The buffer size is unsigned: a huge one must not turn negative.
    const int n = (size_t)str.GetLength() < (size_t)wParam - 1 ? str.GetLength() : (int)(wParam - 1);
    LPWSTR pBuffer = (LPWSTR)lParam;
    wmemcpy(pBuffer, str, (size_t)n);
    pBuffer[n] = 0;
    return n;
}

LRESULT CZaraMaskEdit::OnGetTextLength(WPARAM, LPARAM)
{
    if (m_bPassThrough)
        return Default();
    // Must measure the same string OnGetText copies, since callers size their buffer by this
    // length.
    return (m_bGetInputOnly ? GetInputChars(TRUE) : m_strValue).GetLength();
}
