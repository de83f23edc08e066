/*
 * Drives a Win32 edit control by turning method calls into window messages sent to m_hWnd. The
 * control itself holds the text, selection, undo state and margins; nothing is cached here, so a
 * getter reports the live state. The window has to exist before these calls mean anything.
 * Character positions are zero-based indexes into the whole text, and line numbers are zero-based
 * too; LineIndex and LineFromChar convert between them. The CString form of GetLine chains
 * LineIndex, LineLength and the raw GetLine to size its buffer before copying.
 */
#include "CEdit.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)

CEdit::CEdit() = default;
CEdit::~CEdit() = default;

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // EDIT is a window class the system registers itself, so no registration step comes first. The
    // null caption leaves the control empty.
    return CWnd::Create(L"EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CEdit::CanUndo() const
{
    return static_cast<BOOL>(::SendMessageW(m_hWnd, EM_CANUNDO, 0, 0));
}

int CEdit::GetLineCount() const
{
    // An empty control still counts as one line.
    return static_cast<int>(::SendMessageW(m_hWnd, EM_GETLINECOUNT, 0, 0));
}

BOOL CEdit::GetModify() const
{
    return static_cast<BOOL>(::SendMessageW(m_hWnd, EM_GETMODIFY, 0, 0));
}

void CEdit::SetModify(BOOL bModified)
{
    ::SendMessageW(m_hWnd, EM_SETMODIFY, bModified, 0);
}

void CEdit::GetRect(LPRECT lpRect) const
{
    ::SendMessageW(m_hWnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(lpRect));
}

DWORD CEdit::GetSel() const
{
    // The reply packs the start into the low word and the end into the high word, so it can't
    // express positions above 65535; the two-reference overload can.
    return static_cast<DWORD>(::SendMessageW(m_hWnd, EM_GETSEL, 0, 0));
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    // The control writes both positions through these pointers as full 32-bit values. The end is
    // the index just after the last selected character.
    DWORD start = 0, end = 0;
    ::SendMessageW(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    nStartChar = static_cast<int>(start);
    nEndChar = static_cast<int>(end);
}

HLOCAL CEdit::GetHandle() const
{
    // The handle still belongs to the control, which applies this message to multiline controls.
    return reinterpret_cast<HLOCAL>(::SendMessageW(m_hWnd, EM_GETHANDLE, 0, 0));
}

// The control doesn't free its previous buffer: fetch it with GetHandle and release it with
// LocalFree before calling this. The message also clears the undo buffer and the modify flag.
void CEdit::SetHandle(HLOCAL hBuffer)
{
    ::SendMessageW(m_hWnd, EM_SETHANDLE, reinterpret_cast<WPARAM>(hBuffer), 0);
}

void CEdit::SetMargins(UINT nLeft, UINT nRight)
{
    ::SendMessageW(m_hWnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(nLeft, nRight));
}

DWORD CEdit::GetMargins() const
{
    return static_cast<DWORD>(::SendMessageW(m_hWnd, EM_GETMARGINS, 0, 0));
}

void CEdit::SetLimitText(UINT nMax)
{
    ::SendMessageW(m_hWnd, EM_SETLIMITTEXT, nMax, 0);
}

UINT CEdit::GetLimitText() const
{
    return static_cast<UINT>(::SendMessageW(m_hWnd, EM_GETLIMITTEXT, 0, 0));
}

CPoint CEdit::PosFromChar(UINT nChar) const
{
    LRESULT r = ::SendMessageW(m_hWnd, EM_POSFROMCHAR, nChar, 0);
    // The words are signed: a character scrolled out of view has negative coordinates. A low word
    // of 0xFFF6 must become -10, not 65526.
    return CPoint(static_cast<short>(LOWORD(r)), static_cast<short>(HIWORD(r)));
}

int CEdit::CharFromPos(CPoint pt) const
{
    // The result is packed: the character index is in the low word and its line in the high word,
    // so callers split it with LOWORD and HIWORD.
    return static_cast<int>(::SendMessageW(m_hWnd, EM_CHARFROMPOS, 0, MAKELPARAM(pt.x, pt.y)));
}

int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const
{
    if (!lpszBuffer || nMaxLength <= 0)
        return 0;
    // EM_GETLINE reads the capacity from the buffer's first character.
    if (nMaxLength == 1) {
        // A one-character buffer has room for the null alone, so the control isn't asked.
        lpszBuffer[0] = L'\0';
        return 0;
    }
    // The capacity travels as one 16-bit character, hence the cap at 0xFFFF. With nMaxLength 10
    // the first character becomes 10, and up to 10 characters may be copied.
    lpszBuffer[0] = static_cast<WCHAR>(nMaxLength > 0xFFFF ? 0xFFFF : nMaxLength);
    int n = static_cast<int>(
        ::SendMessageW(m_hWnd, EM_GETLINE, nIndex, reinterpret_cast<LPARAM>(lpszBuffer)));
    // EM_GETLINE adds no null itself. A line that fills the whole buffer stays unterminated, so
    // callers must rely on the returned count.
    if (n < nMaxLength)
        lpszBuffer[n] = L'\0';
    return n;
}

int CEdit::GetLine(int nIndex, CString& rString) const
{
    // LineIndex gives -1 for a line past the end, which yields an empty string and 0.
    int start = LineIndex(nIndex);
    if (start < 0) {
        rString.Empty();
        return 0;
    }
    // LineLength wants a character index, so it gets the line's start rather than nIndex. For a
    // 5-character line the buffer is 6 long, 5 are copied and the null lands at index 5; an empty
    // line takes the one-character path.
    int len = LineLength(start);
    int n = GetLine(nIndex, rString.GetBuffer(len + 1), len + 1);
    rString.ReleaseBuffer(n);
    return n;
}

TCHAR CEdit::GetPasswordChar() const
{
    return static_cast<TCHAR>(::SendMessageW(m_hWnd, EM_GETPASSWORDCHAR, 0, 0));
}

int CEdit::GetFirstVisibleLine() const
{
    // A single-line control answers with its first visible character instead of a line.
    return static_cast<int>(::SendMessageW(m_hWnd, EM_GETFIRSTVISIBLELINE, 0, 0));
}

BOOL CEdit::SetCueBanner(LPCWSTR lpszText, BOOL fDrawIfFocused)
{
    return static_cast<BOOL>(::SendMessageW(m_hWnd, EM_SETCUEBANNER, fDrawIfFocused,
                                            reinterpret_cast<LPARAM>(lpszText)));
}

BOOL CEdit::GetCueBanner(LPWSTR lpszText, int cchText) const
{
    return static_cast<BOOL>(
        ::SendMessageW(m_hWnd, EM_GETCUEBANNER, reinterpret_cast<WPARAM>(lpszText), cchText));
}

void CEdit::EmptyUndoBuffer()
{
    ::SendMessageW(m_hWnd, EM_EMPTYUNDOBUFFER, 0, 0);
}

BOOL CEdit::FmtLines(BOOL bAddEOL)
{
    // Soft line breaks are the CR CR LF marks at word-wrap points. This switches whether they
    // appear in text read back from the control, not how it is displayed.
    return static_cast<BOOL>(::SendMessageW(m_hWnd, EM_FMTLINES, bAddEOL, 0));
}

void CEdit::LimitText(int nChars)
{
    ::SendMessageW(m_hWnd, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
}

int CEdit::LineFromChar(int nIndex) const
{
    return static_cast<int>(::SendMessageW(m_hWnd, EM_LINEFROMCHAR, static_cast<WPARAM>(nIndex), 0));
}

int CEdit::LineIndex(int nLine) const
{
    return static_cast<int>(::SendMessageW(m_hWnd, EM_LINEINDEX, static_cast<WPARAM>(nLine), 0));
}

int CEdit::LineLength(int nLine) const
{
    return static_cast<int>(::SendMessageW(m_hWnd, EM_LINELENGTH, static_cast<WPARAM>(nLine), 0));
}

void CEdit::LineScroll(int nLines, int nChars)
{
    ::SendMessageW(m_hWnd, EM_LINESCROLL, static_cast<WPARAM>(nChars), nLines);
}

// A null text is replaced by an empty string, so the call deletes the selection. With no
// selection, the text goes in at the caret.
void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo)
{
    ::SendMessageW(m_hWnd, EM_REPLACESEL, bCanUndo,
                   reinterpret_cast<LPARAM>(lpszNewText ? lpszNewText : L""));
}

void CEdit::SetPasswordChar(TCHAR ch)
{
    ::SendMessageW(m_hWnd, EM_SETPASSWORDCHAR, ch, 0);
}

void CEdit::SetRect(LPCRECT lpRect)
{
    ::SendMessageW(m_hWnd, EM_SETRECT, 0, reinterpret_cast<LPARAM>(lpRect));
}

// Same as SetRect, except that the control isn't redrawn; the caller has to repaint it.
void CEdit::SetRectNP(LPCRECT lpRect)
{
    ::SendMessageW(m_hWnd, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(lpRect));
}

void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll)
{
    // Takes the packed form GetSel returns. Sign extension keeps -1 meaningful: 0xFFFF0000 becomes
    // SetSel(0, -1), which selects everything.
    SetSel(static_cast<int>(static_cast<short>(LOWORD(dwSelection))),
           static_cast<int>(static_cast<short>(HIWORD(dwSelection))), bNoScroll);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    ::SendMessageW(m_hWnd, EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
    // EM_SETSEL moves the selection without scrolling, so the caret is brought into view by a
    // second message unless the caller declines.
    if (!bNoScroll)
        ::SendMessageW(m_hWnd, EM_SCROLLCARET, 0, 0);
}

// Stops are measured in dialog units, not pixels, and the control isn't redrawn by this message.
BOOL CEdit::SetTabStops(int nTabStops, LPINT rgTabStops)
{
    return static_cast<BOOL>(::SendMessageW(m_hWnd, EM_SETTABSTOPS, static_cast<WPARAM>(nTabStops),
                                            reinterpret_cast<LPARAM>(rgTabStops)));
}

// A count of zero restores the default stops, one every 32 dialog units.
void CEdit::SetTabStops()
{
    ::SendMessageW(m_hWnd, EM_SETTABSTOPS, 0, 0);
}

BOOL CEdit::SetTabStops(const int& cxEachStop)
{
    // A count of one makes the control repeat that single distance across the line instead of
    // setting one stop.
    return static_cast<BOOL>(
        ::SendMessageW(m_hWnd, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&cxEachStop)));
}

BOOL CEdit::Undo()
{
    // An undo can itself be undone, so a second call restores the change.
    return static_cast<BOOL>(::SendMessageW(m_hWnd, EM_UNDO, 0, 0));
}

// Deletes the selection without touching the clipboard, unlike Cut.
void CEdit::Clear()
{
    ::SendMessageW(m_hWnd, WM_CLEAR, 0, 0);
}

void CEdit::Copy()
{
    ::SendMessageW(m_hWnd, WM_COPY, 0, 0);
}

void CEdit::Cut()
{
    ::SendMessageW(m_hWnd, WM_CUT, 0, 0);
}

void CEdit::Paste()
{
    ::SendMessageW(m_hWnd, WM_PASTE, 0, 0);
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly)
{
    return static_cast<BOOL>(::SendMessageW(m_hWnd, EM_SETREADONLY, bReadOnly, 0));
}

BOOL CEdit::ShowBalloonTip(LPCWSTR lpszTitle, LPCWSTR lpszText, INT ttiIcon)
{
    // The size field tells the control which structure layout it was given. The structure can live
    // on the stack because SendMessageW returns after the message has been handled.
    EDITBALLOONTIP tip = {sizeof(tip), lpszTitle, lpszText, ttiIcon};
    return static_cast<BOOL>(
        ::SendMessageW(m_hWnd, EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&tip)));
}

BOOL CEdit::HideBalloonTip()
{
    return static_cast<BOOL>(::SendMessageW(m_hWnd, EM_HIDEBALLOONTIP, 0, 0));
}
