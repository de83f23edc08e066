/*
 * Declares the rich edit wrapper, a CWnd subclass without data members of its own. Call Create or
 * CreateEx before the other methods, which talk to the control window. Positions are zero-based
 * character indexes, and a range runs from its first index up to but not including its last.
 */
#pragma once
// Rich edit control (RichEdit 2.0 and later, "RichEdit20W").
#include "CWnd.h"
#include <richedit.h>

// Loads the rich edit library whose "RichEdit20W" class CRichEditCtrl
// creates, once; FALSE when it is missing.
BOOL AFXAPI AfxInitRichEdit2();

class CRichEditCtrl : public CWnd {
    DECLARE_DYNAMIC(CRichEditCtrl)
public:
    CRichEditCtrl();
    ~CRichEditCtrl() override;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                          UINT nID);

    BOOL CanUndo() const;
    BOOL CanRedo() const;
    // The default 0 asks whether any format now on the clipboard can be pasted.
    BOOL CanPaste(UINT nFormat = 0) const;
    int GetLineCount() const;
    BOOL GetModify() const;
    void SetModify(BOOL bModified = TRUE);
    void GetRect(LPRECT lpRect) const;
    void SetRect(LPCRECT lpRect);
    CPoint GetCharPos(long lChar) const;
    int CharFromPos(CPoint pt) const;
    DWORD GetEventMask() const;
    DWORD SetEventMask(DWORD dwEventMask);
    long GetLimitText() const;
    // Zero selects the control's own default limit, not an unlimited one.
    void LimitText(long nChars = 0);
    int GetFirstVisibleLine() const;
    long GetTextLength() const;
    long GetTextLengthEx(DWORD dwFlags, UINT nCodePage = 1200) const;
    int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const;
    // The default -1 means the line that holds the caret.
    int LineIndex(int nLine = -1) const;
    int LineLength(int nLine = -1) const;
    long LineFromChar(long nIndex) const;
    void LineScroll(int nLines, int nChars = 0);

    void GetSel(CHARRANGE& cr) const;
    void GetSel(long& nStartChar, long& nEndChar) const;
    // Takes a non-const reference although the range is input; use the overload with two positions
    // to pass plain values.
    void SetSel(CHARRANGE& cr);
    void SetSel(long nStartChar, long nEndChar);
    CString GetSelText() const;
    // bCanUndo defaults to FALSE, so pass TRUE if the user should be able to undo the replacement.
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    // Reads a range directly, without changing the selection.
    int GetTextRange(int nFirst, int nLast, CString& refString) const;
    void HideSelection(BOOL bHide, BOOL bPerm);
    WORD GetSelectionType() const;

    COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr);
    // The format calls take non-const references because even the setters write cbSize into the
    // caller's structure.
    DWORD GetDefaultCharFormat(CHARFORMAT2& cf) const;
    BOOL SetDefaultCharFormat(CHARFORMAT2& cf);
    DWORD GetSelectionCharFormat(CHARFORMAT2& cf) const;
    BOOL SetSelectionCharFormat(CHARFORMAT2& cf);
    BOOL SetWordCharFormat(CHARFORMAT2& cf);
    DWORD GetParaFormat(PARAFORMAT2& pf) const;
    BOOL SetParaFormat(PARAFORMAT2& pf);
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    UINT GetOptions() const;
    void SetOptions(WORD wOp, DWORD dwFlags);
    BOOL SetTargetDevice(HDC hDC, long lLineWidth);
    // Both streaming calls need a callback in es and run it before they return; nFormat takes SF_
    // flags such as SF_TEXT or SF_RTF.
    long StreamIn(int nFormat, EDITSTREAM& es);
    long StreamOut(int nFormat, EDITSTREAM& es);
    long FindText(DWORD dwFlags, FINDTEXTEX* pFindText) const;
    long FormatRange(FORMATRANGE* pfr, BOOL bDisplay = TRUE);
    void RequestResize();
    BOOL SetAutoURLDetect(BOOL bEnable = TRUE);
    // Draws what an earlier FormatRange call laid out, so it follows one made with bDisplay FALSE.
    BOOL DisplayBand(LPRECT pDisplayRect);

    void EmptyUndoBuffer();
    BOOL Undo();
    BOOL Redo();
    void Clear();
    void Copy();
    void Cut();
    void Paste();
};
