/*
 * Declares the MFC-style wrapper for an edit control: queries are const, and state lives in the
 * window rather than in data members. Several defaults of -1 or 0 are special values that the
 * control interprets, not real positions or sizes.
 */
#pragma once
// Edit control ("Edit" class).
#include "CWnd.h"

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit();
    ~CEdit() override;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    BOOL CanUndo() const;
    int GetLineCount() const;
    BOOL GetModify() const;
    void SetModify(BOOL bModified = TRUE);
    // Gives the formatting rectangle, where text is laid out, which can differ from the client
    // area.
    void GetRect(LPRECT lpRect) const;
    DWORD GetSel() const;
    void GetSel(int& nStartChar, int& nEndChar) const;
    HLOCAL GetHandle() const;
    void SetHandle(HLOCAL hBuffer);
    void SetMargins(UINT nLeft, UINT nRight);
    DWORD GetMargins() const;
    void SetLimitText(UINT nMax);
    UINT GetLimitText() const;
    CPoint PosFromChar(UINT nChar) const;
    int CharFromPos(CPoint pt) const;
    // Copies line nIndex into the buffer and terminates it when there is
    // room; returns the characters copied.
    int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const;
    int GetLine(int nIndex, CString& rString) const;
    TCHAR GetPasswordChar() const;
    int GetFirstVisibleLine() const;
    BOOL SetCueBanner(LPCWSTR lpszText, BOOL fDrawIfFocused = FALSE);
    BOOL GetCueBanner(LPWSTR lpszText, int cchText) const;

    void EmptyUndoBuffer();
    BOOL FmtLines(BOOL bAddEOL);
    // Zero selects the control's default maximum; it doesn't forbid input.
    void LimitText(int nChars = 0);
    // -1 asks for the line with the caret, or the one where the selection begins.
    int LineFromChar(int nIndex = -1) const;
    int LineIndex(int nLine = -1) const;
    // nLine is a character index within the line, despite its name. -1 counts the unselected
    // characters on the lines the selection touches.
    int LineLength(int nLine = -1) const;
    void LineScroll(int nLines, int nChars = 0);
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    // Zero makes the control show the typed characters.
    void SetPasswordChar(TCHAR ch);
    void SetRect(LPCRECT lpRect);
    void SetRectNP(LPCRECT lpRect);
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    BOOL SetTabStops(int nTabStops, LPINT rgTabStops);
    void SetTabStops();
    BOOL SetTabStops(const int& cxEachStop);
    BOOL Undo();
    void Clear();
    void Copy();
    void Cut();
    void Paste();
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    BOOL ShowBalloonTip(LPCWSTR lpszTitle, LPCWSTR lpszText, INT ttiIcon = TTI_NONE);
    BOOL HideBalloonTip();
};
