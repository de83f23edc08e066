#pragma once
// The edit window a toolbar combo button lays over the text area of a
// drop-down combo: it hands its keys, focus, hover and changes to the
// button, shows the button's context menu and paints the button's prompt
// while it is empty and unfocused.

#include "CZaraHostedEdit.h"

class CZaraToolbarComboBoxButton;

class CZaraComboEdit : public CZaraHostedEdit {
    DECLARE_DYNAMIC(CZaraComboEdit)
public:
    explicit CZaraComboEdit(CZaraToolbarComboBoxButton* pButton);

    BOOL PreTranslateMessage(MSG* pMsg) override;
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
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    void SetButtonHot(BOOL bHot) override;
    UINT GetButtonContextMenuId() const override;

    CZaraToolbarComboBoxButton* m_pComboButton;  // not owned
};
