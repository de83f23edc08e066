#pragma once
// An edit for values of a fixed shape: a template of literals and input
// positions ('_'), a mask code per position saying which characters it
// takes, a mask character standing in every empty input position and an
// optional set of valid characters. The control keeps its own copy of the
// value, answers the window-text messages from it and does every edit
// (typing, Backspace, Delete, cut, clear, paste) itself under the mask.
//
// Mask codes: D digit, d digit or blank, C letter, c letter or blank,
// A letter or digit, a letter, digit or blank, * any printable character,
// + plus, minus or blank.

#include "CZaraEdit.h"

class CZaraMaskEdit : public CZaraEdit {
    DECLARE_DYNAMIC(CZaraMaskEdit)
public:
    CZaraMaskEdit();
    ~CZaraMaskEdit() override;

    // Mask and template of equal length; the window text is not touched
    // (the stored value becomes the template itself).
    void EnableMask(LPCTSTR lpszMask, LPCTSTR lpszTemplate, WCHAR chMask, LPCTSTR lpszValidChars = nullptr);
    // The characters accepted at input positions (empty: all).
    void SetValidChars(LPCTSTR lpszChars);
    CString GetStoredValue() const { return m_strValue; }
    // The characters at the input positions, without the empty ones unless
    // asked; without a mask the whole value.
    CString GetInputChars(BOOL bWithPlaceholders) const;
    // Checks a whole text (with its literals, or the input positions only)
    // and stores it; FALSE: refused, nothing changed.
    BOOL StoreValue(LPCTSTR lpszText, BOOL bWithLiterals);
    // The input group from a position forwards or backwards; FALSE (start
    // -1) when there is none.
    BOOL FindInputGroup(int& nStart, int& nEnd, int nFrom, BOOL bForward) const;
    // Checks the window text after the edit's own operation; a refused text
    // beeps and, with bRestore, goes back to the stored value.
    BOOL RecheckText(BOOL bRestore, int nSelStart, int nSelEnd);
    void TypeChar(WCHAR ch);
    void DeleteBackward() { Delete(FALSE); }
    void DeleteForward() { Delete(TRUE); }

    virtual BOOL MatchesMaskCode(WCHAR ch, WCHAR chCode) const;
    virtual BOOL CanTypeAt(WCHAR ch, int nPos) const;
    BOOL ShouldDrawPrompt() override;

    // WM_GETTEXT answers the input positions only (on by default);
    // WM_SETTEXT gets the input positions only (off by default).
    BOOL m_bGetInputOnly;
    BOOL m_bSetInputOnly;

protected:
    BOOL IsInputPos(int nPos) const;
    void GroupAround(int nPos, int& nStart, int& nEnd) const;
    // Positions from nFrom up to nEnd with nFrom's mask code.
    int RunLength(int nFrom, int nEnd) const;
    void GetSelection(int& nStart, int& nEnd);
    void SelectRange(int nStart, int nEnd);
    // Replaces a range on screen (undoable) and in the stored value.
    // FALSE: the edit is gone (the parent's handler of the change deleted it).
    BOOL Replace(int nStart, int nEnd, const CString& str);
    // Sets the window text as it is; FALSE: the edit is gone, as above.
    BOOL SetNativeText(const CString& str);
    // The edit's own handling of the current message; FALSE: the edit is
    // gone, as above.
    BOOL DefaultKeepsEdit();
    void Delete(BOOL bForward);
    void MoveCaret(UINT nKey);
    static void Beep() { ::MessageBeep(0xFFFFFFFF); }

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnSetFocusReflect();
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnPaste(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCutOrClear(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CString m_strValue;
    CString m_strMask;
    CString m_strTemplate;
    WCHAR m_chPlaceholder;
    CString m_strValidChars;
    BOOL m_bMaskSet;
    BOOL m_bPassThrough;
    BOOL m_bInSetText;
};
