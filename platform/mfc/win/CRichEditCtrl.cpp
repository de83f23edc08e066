/*
 * Wraps the system rich edit control by sending EM_ and WM_ messages to m_hWnd, so text,
 * selection, formatting and undo state all stay in the control. The creation methods first make
 * sure the rich edit library is loaded, since loading it registers the window class. Text getters
 * size a CString buffer, let the control fill it and then fix the length from the returned count.
 * Format calls stamp the structure size before sending, because the control uses it to tell which
 * version of the structure it was given.
 */
#include "CRichEditCtrl.h"

#include <atomic>

IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

namespace {
inline LRESULT RichSend(HWND h, UINT msg, WPARAM w = 0, LPARAM l = 0)
{
    return ::SendMessageW(h, msg, w, l);
}
// Also drops const, since LPARAM cannot carry it; input structures and text pass through here as
// well as output buffers.
inline LPARAM RichArg(const void* p)
{
    return reinterpret_cast<LPARAM>(p);
}
} // namespace

// The module handle is kept in a static and is not released after success, so the window class
// stays registered. A failed load stores nothing, and a later call tries again.
BOOL AFXAPI AfxInitRichEdit2()
{
    static std::atomic<HMODULE> s_module{nullptr};
    if (s_module.load())
        return TRUE;
    HMODULE h = ::LoadLibraryW(L"riched20.dll");
    if (!h)
        return FALSE;
    HMODULE expected = nullptr;
    // Two threads can both find null and load the library. The exchange stores a handle just for
    // the first; the other gives back its extra reference, and both report success.
    if (!s_module.compare_exchange_strong(expected, h))
        ::FreeLibrary(h);  // another thread won; keep one reference
    return TRUE;
}

CRichEditCtrl::CRichEditCtrl() = default;
CRichEditCtrl::~CRichEditCtrl() = default;

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Without the library the window class does not exist and creation could not succeed, so stop
    // here.
    if (!AfxInitRichEdit2())
        return FALSE;
    return CWnd::Create(RICHEDIT_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CRichEditCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                             UINT nID)
{
    if (!AfxInitRichEdit2())
        return FALSE;
    return CWnd::CreateEx(dwExStyle, RICHEDIT_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CRichEditCtrl::CanUndo() const { return static_cast<BOOL>(RichSend(m_hWnd, EM_CANUNDO)); }
BOOL CRichEditCtrl::CanRedo() const { return static_cast<BOOL>(RichSend(m_hWnd, EM_CANREDO)); }
BOOL CRichEditCtrl::CanPaste(UINT nFormat) const { return static_cast<BOOL>(RichSend(m_hWnd, EM_CANPASTE, nFormat)); }
int CRichEditCtrl::GetLineCount() const { return static_cast<int>(RichSend(m_hWnd, EM_GETLINECOUNT)); }
BOOL CRichEditCtrl::GetModify() const { return static_cast<BOOL>(RichSend(m_hWnd, EM_GETMODIFY)); }
void CRichEditCtrl::SetModify(BOOL bModified) { RichSend(m_hWnd, EM_SETMODIFY, bModified); }
void CRichEditCtrl::GetRect(LPRECT lpRect) const { RichSend(m_hWnd, EM_GETRECT, 0, RichArg(lpRect)); }
void CRichEditCtrl::SetRect(LPCRECT lpRect) { RichSend(m_hWnd, EM_SETRECT, 0, RichArg(lpRect)); }

// A rich edit control writes the position through a pointer in wParam and takes the character
// index in lParam, unlike the plain edit control, which packs the point into its return value.
CPoint CRichEditCtrl::GetCharPos(long lChar) const
{
    POINTL pt = {0, 0};
    RichSend(m_hWnd, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&pt), lChar);
    return CPoint(pt.x, pt.y);
}

int CRichEditCtrl::CharFromPos(CPoint pt) const
{
    // The message expects a pointer to a POINTL, so the point is copied into one rather than
    // packed into lParam.
    POINTL p = {pt.x, pt.y};
    return static_cast<int>(RichSend(m_hWnd, EM_CHARFROMPOS, 0, RichArg(&p)));
}

DWORD CRichEditCtrl::GetEventMask() const { return static_cast<DWORD>(RichSend(m_hWnd, EM_GETEVENTMASK)); }
// Replaces the whole mask and returns the old one. To add a notification, combine it with
// GetEventMask first.
DWORD CRichEditCtrl::SetEventMask(DWORD dwEventMask) { return static_cast<DWORD>(RichSend(m_hWnd, EM_SETEVENTMASK, 0, dwEventMask)); }
long CRichEditCtrl::GetLimitText() const { return static_cast<long>(RichSend(m_hWnd, EM_GETLIMITTEXT)); }
void CRichEditCtrl::LimitText(long nChars) { RichSend(m_hWnd, EM_EXLIMITTEXT, 0, nChars); }
int CRichEditCtrl::GetFirstVisibleLine() const { return static_cast<int>(RichSend(m_hWnd, EM_GETFIRSTVISIBLELINE)); }
long CRichEditCtrl::GetTextLength() const { return static_cast<long>(RichSend(m_hWnd, WM_GETTEXTLENGTH)); }

long CRichEditCtrl::GetTextLengthEx(DWORD dwFlags, UINT nCodePage) const
{
    GETTEXTLENGTHEX info = {dwFlags, nCodePage};
    return static_cast<long>(RichSend(m_hWnd, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&info)));
}

// Returns the number of characters copied. A buffer with no room for a character and a terminator
// yields 0, and an empty string when it holds one element.
int CRichEditCtrl::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const
{
    if (!lpszBuffer || nMaxLength < 2) {
        if (lpszBuffer && nMaxLength == 1)
            lpszBuffer[0] = L'\0';
        return 0;
    }
    // EM_GETLINE reads the buffer capacity from its first 16-bit word, so this must be set before
    // sending. Larger sizes are capped: 70000 is passed as 65535.
    lpszBuffer[0] = static_cast<WCHAR>(nMaxLength > 0xFFFF ? 0xFFFF : nMaxLength);
    int n = static_cast<int>(RichSend(m_hWnd, EM_GETLINE, static_cast<WPARAM>(nIndex), RichArg(lpszBuffer)));
    // The message adds no terminator. A line that fills the buffer exactly is left without one, so
    // use the returned count in that case.
    if (n < nMaxLength)
        lpszBuffer[n] = L'\0';
    return n;
}

int CRichEditCtrl::LineIndex(int nLine) const { return static_cast<int>(RichSend(m_hWnd, EM_LINEINDEX, static_cast<WPARAM>(nLine))); }
// Despite its name, nLine reaches the control as a character index, and the length returned is
// that of the line containing it. Use LineIndex to turn a line number into such an index.
int CRichEditCtrl::LineLength(int nLine) const { return static_cast<int>(RichSend(m_hWnd, EM_LINELENGTH, static_cast<WPARAM>(nLine))); }
long CRichEditCtrl::LineFromChar(long nIndex) const { return static_cast<long>(RichSend(m_hWnd, EM_EXLINEFROMCHAR, 0, nIndex)); }
// The message takes the horizontal amount in wParam and the vertical in lParam, the reverse of
// this method's parameter order.
void CRichEditCtrl::LineScroll(int nLines, int nChars) { RichSend(m_hWnd, EM_LINESCROLL, static_cast<WPARAM>(nChars), nLines); }

void CRichEditCtrl::GetSel(CHARRANGE& cr) const { RichSend(m_hWnd, EM_EXGETSEL, 0, RichArg(&cr)); }

void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const
{
    CHARRANGE cr = {0, 0};
    GetSel(cr);
    nStartChar = cr.cpMin;
    nEndChar = cr.cpMax;
}

void CRichEditCtrl::SetSel(CHARRANGE& cr) { RichSend(m_hWnd, EM_EXSETSEL, 0, RichArg(&cr)); }

// 0 and -1 select the whole text.
void CRichEditCtrl::SetSel(long nStartChar, long nEndChar)
{
    CHARRANGE cr = {nStartChar, nEndChar};
    SetSel(cr);
}

CString CRichEditCtrl::GetSelText() const
{
    CHARRANGE cr = {0, 0};
    GetSel(cr);
    // The length sizes the buffer before any text is copied: a selection from 4 to 9 gives 5
    // characters and a buffer of 6 with the terminator.
    long len = cr.cpMax - cr.cpMin;
    if (len <= 0)
        return CString();
    CString text;
    long n = static_cast<long>(RichSend(m_hWnd, EM_GETSELTEXT, 0, RichArg(text.GetBuffer(len + 1))));
    // The count is held between 0 and len so that the string length cannot run past the buffer
    // just allocated.
    text.ReleaseBuffer(n < 0 ? 0 : (n > len ? len : n));
    return text;
}

void CRichEditCtrl::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo)
{
    // Null is treated as empty text, which deletes the selection.
    RichSend(m_hWnd, EM_REPLACESEL, bCanUndo, RichArg(lpszNewText ? lpszNewText : L""));
}

// Copies the characters from nFirst up to but not including nLast; a negative nLast means the end
// of the text. An empty or reversed range clears refString and returns 0 without asking the
// control.
int CRichEditCtrl::GetTextRange(int nFirst, int nLast, CString& refString) const
{
    if (nLast < 0)
        nLast = GetTextLength();
    int len = nLast - nFirst;
    if (len <= 0) {
        refString.Empty();
        return 0;
    }
    TEXTRANGEW tr = {};
    tr.chrg.cpMin = nFirst;
    tr.chrg.cpMax = nLast;
    tr.lpstrText = refString.GetBuffer(len + 1);
    // Leaves an empty string in the buffer if the control writes nothing.
    tr.lpstrText[0] = L'\0';
    int n = static_cast<int>(RichSend(m_hWnd, EM_GETTEXTRANGE, 0, RichArg(&tr)));
    refString.ReleaseBuffer(n < 0 ? 0 : (n > len ? len : n));
    return n;
}

void CRichEditCtrl::HideSelection(BOOL bHide, BOOL bPerm) { RichSend(m_hWnd, EM_HIDESELECTION, bHide, bPerm); }
WORD CRichEditCtrl::GetSelectionType() const { return static_cast<WORD>(RichSend(m_hWnd, EM_SELECTIONTYPE)); }

// When bSysColor is nonzero the control uses the system window colour and ignores cr. Returns the
// previous colour.
COLORREF CRichEditCtrl::SetBackgroundColor(BOOL bSysColor, COLORREF cr)
{
    return static_cast<COLORREF>(RichSend(m_hWnd, EM_SETBKGNDCOLOR, bSysColor, static_cast<LPARAM>(cr)));
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT2& cf) const
{
    cf.cbSize = sizeof(cf);
    return static_cast<DWORD>(RichSend(m_hWnd, EM_GETCHARFORMAT, SCF_DEFAULT, RichArg(&cf)));
}

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT2& cf)
{
    cf.cbSize = sizeof(cf);
    return static_cast<BOOL>(RichSend(m_hWnd, EM_SETCHARFORMAT, SCF_DEFAULT, RichArg(&cf)));
}

// The returned mask tells which attributes are uniform across the selection; fields outside it are
// not reliable for mixed text.
DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT2& cf) const
{
    cf.cbSize = sizeof(cf);
    return static_cast<DWORD>(RichSend(m_hWnd, EM_GETCHARFORMAT, SCF_SELECTION, RichArg(&cf)));
}

// The caller must set dwMask, since just the attributes flagged there are applied.
BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT2& cf)
{
    cf.cbSize = sizeof(cf);
    return static_cast<BOOL>(RichSend(m_hWnd, EM_SETCHARFORMAT, SCF_SELECTION, RichArg(&cf)));
}

// SCF_WORD extends the change to the word at the insertion point when the selection is empty.
BOOL CRichEditCtrl::SetWordCharFormat(CHARFORMAT2& cf)
{
    cf.cbSize = sizeof(cf);
    return static_cast<BOOL>(RichSend(m_hWnd, EM_SETCHARFORMAT, SCF_SELECTION | SCF_WORD, RichArg(&cf)));
}

DWORD CRichEditCtrl::GetParaFormat(PARAFORMAT2& pf) const
{
    pf.cbSize = sizeof(pf);
    return static_cast<DWORD>(RichSend(m_hWnd, EM_GETPARAFORMAT, 0, RichArg(&pf)));
}

BOOL CRichEditCtrl::SetParaFormat(PARAFORMAT2& pf)
{
    pf.cbSize = sizeof(pf);
    return static_cast<BOOL>(RichSend(m_hWnd, EM_SETPARAFORMAT, 0, RichArg(&pf)));
}

BOOL CRichEditCtrl::SetReadOnly(BOOL bReadOnly) { return static_cast<BOOL>(RichSend(m_hWnd, EM_SETREADONLY, bReadOnly)); }
UINT CRichEditCtrl::GetOptions() const { return static_cast<UINT>(RichSend(m_hWnd, EM_GETOPTIONS)); }
// wOp is an ECOOP_ value that decides whether dwFlags replaces the current options or is combined
// with them.
void CRichEditCtrl::SetOptions(WORD wOp, DWORD dwFlags) { RichSend(m_hWnd, EM_SETOPTIONS, wOp, static_cast<LPARAM>(dwFlags)); }

BOOL CRichEditCtrl::SetTargetDevice(HDC hDC, long lLineWidth)
{
    return static_cast<BOOL>(RichSend(m_hWnd, EM_SETTARGETDEVICE, reinterpret_cast<WPARAM>(hDC), lLineWidth));
}

// The control pulls data by calling the callback in es until it reports no more, and leaves any
// error in es.dwError. Check that field, since the return value is just a count.
long CRichEditCtrl::StreamIn(int nFormat, EDITSTREAM& es)
{
    return static_cast<long>(RichSend(m_hWnd, EM_STREAMIN, static_cast<WPARAM>(nFormat), RichArg(&es)));
}

long CRichEditCtrl::StreamOut(int nFormat, EDITSTREAM& es)
{
    return static_cast<long>(RichSend(m_hWnd, EM_STREAMOUT, static_cast<WPARAM>(nFormat), RichArg(&es)));
}

// Returns -1 when nothing matches; otherwise the start of the match, with its full range in
// pFindText->chrgText.
long CRichEditCtrl::FindText(DWORD dwFlags, FINDTEXTEX* pFindText) const
{
    return static_cast<long>(RichSend(m_hWnd, EM_FINDTEXTEXW, dwFlags, RichArg(pFindText)));
}

// Returns the index just past the last character that fit, which is where the next page begins.
// Passing null for pfr after the last page frees the information the control cached.
long CRichEditCtrl::FormatRange(FORMATRANGE* pfr, BOOL bDisplay)
{
    return static_cast<long>(RichSend(m_hWnd, EM_FORMATRANGE, bDisplay, RichArg(pfr)));
}

void CRichEditCtrl::RequestResize() { RichSend(m_hWnd, EM_REQUESTRESIZE); }
// The message answers 0 on success, so the result is inverted to make TRUE mean success.
BOOL CRichEditCtrl::SetAutoURLDetect(BOOL bEnable) { return !RichSend(m_hWnd, EM_AUTOURLDETECT, bEnable); }
BOOL CRichEditCtrl::DisplayBand(LPRECT pDisplayRect) { return static_cast<BOOL>(RichSend(m_hWnd, EM_DISPLAYBAND, 0, RichArg(pDisplayRect))); }
void CRichEditCtrl::EmptyUndoBuffer() { RichSend(m_hWnd, EM_EMPTYUNDOBUFFER); }
BOOL CRichEditCtrl::Undo() { return static_cast<BOOL>(RichSend(m_hWnd, EM_UNDO)); }
BOOL CRichEditCtrl::Redo() { return static_cast<BOOL>(RichSend(m_hWnd, EM_REDO)); }
void CRichEditCtrl::Clear() { RichSend(m_hWnd, WM_CLEAR); }
void CRichEditCtrl::Copy() { RichSend(m_hWnd, WM_COPY); }
void CRichEditCtrl::Cut() { RichSend(m_hWnd, WM_CUT); }
void CRichEditCtrl::Paste() { RichSend(m_hWnd, WM_PASTE); }
