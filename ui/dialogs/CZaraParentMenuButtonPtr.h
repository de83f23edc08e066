#pragma once
// Lets a dialog dropped down from a menu button talk back to the button.

#include "CZaraClosePopupDialogImpl.h"

class CZaraMenuButton;

class CZaraParentMenuButtonPtr : public CZaraClosePopupDialogImpl {
public:
    explicit CZaraParentMenuButtonPtr(CZaraMenuButton* pButton) : m_pButton(pButton) {}

    void ClosePopupDlg(LPCTSTR lpszText, BOOL bOK, DWORD_PTR dwUserData) override;
    void OnDestroyPopupDlg() override;
    CWnd* GetParentRect(RECT* pRect) override;
    void GetParentText(CString& strText) override;
    void SetParentText(LPCTSTR lpszText) override;

private:
    CZaraMenuButton* m_pButton;  // not owned
};
