#pragma once
// The edit window of a toolbar edit box button: Tab, Escape and the
// clipboard keys, hover and focus for the button's hot look, and the
// button's context menu.

#include "CZaraHostedEdit.h"

class CZaraToolbarEditBoxButton;

class CZaraToolbarEditCtrl : public CZaraHostedEdit {
    DECLARE_DYNAMIC(CZaraToolbarEditCtrl)
public:
    explicit CZaraToolbarEditCtrl(CZaraToolbarEditBoxButton* pButton);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Seam for the tests: the key state the keyboard handling reads.
    static SHORT(WINAPI* s_pfnGetKeyState)(int nVirtKey);

protected:
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

    void SetButtonHot(BOOL bHot) override;
    UINT GetButtonContextMenuId() const override;

    CZaraToolbarEditBoxButton* m_pEditButton;  // not owned
};
