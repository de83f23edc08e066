#pragma once
// The edit window a toolbar combo button lays over the text area of a
// drop-down combo: it hands its keys, focus, hover and changes to the
// button, shows the button's context menu and paints the button's prompt
// while it is empty and unfocused.

#include "CZaraEdit.h"

class CZaraToolbarComboBoxButton;

class CZaraComboEdit : public CZaraEdit {
    DECLARE_DYNAMIC(CZaraComboEdit)
public:
    explicit CZaraComboEdit(CZaraToolbarComboBoxButton& button);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL IsMouseTracked() const { return m_bMouseTracked; }
    // The prompt is painted instead of the text.
    BOOL IsShowingPrompt() const;

    // Seam for the tests: the key state the keyboard handling reads.
    static SHORT(WINAPI* s_pfnGetKeyState)(int nVirtKey);

protected:
    BOOL HandleKeyDown(const MSG& msg);
    void PaintPrompt(CDC& dc);

    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg BOOL OnEditChange();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnPaint();
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CZaraToolbarComboBoxButton& m_button;
    BOOL m_bMouseTracked;
};
