#pragma once
// The edit window of a toolbar edit box button: Tab, Escape and the
// clipboard keys, hover and focus for the button's hot look, and the
// button's context menu.

#include "CZaraEdit.h"

class CZaraToolbarEditBoxButton;

class CZaraToolbarEditCtrl : public CZaraEdit {
    DECLARE_DYNAMIC(CZaraToolbarEditCtrl)
public:
    explicit CZaraToolbarEditCtrl(CZaraToolbarEditBoxButton& button);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL IsMouseTracked() const { return m_bMouseTracked; }

    // Seam for the tests: the key state the keyboard handling reads.
    static SHORT(WINAPI* s_pfnGetKeyState)(int nVirtKey);

protected:
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()

    CZaraToolbarEditBoxButton& m_button;
    BOOL m_bMouseTracked;
};
