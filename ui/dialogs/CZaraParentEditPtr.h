#pragma once
// Lets a dialog dropped down from an edit's button talk back to the edit.

#include "CZaraClosePopupDialogImpl.h"

class CZaraEdit;

// What the edit and menu button adaptors share: the control is a window.
namespace zara::popup_parent {
// NULL without a window; else the window's rectangle in its own client
// coordinates, and the window.
CWnd* WindowRect(CWnd* pWnd, RECT* pRect);
void GetText(CWnd* pWnd, CString& strText);
void SetText(CWnd* pWnd, LPCTSTR lpszText);
BOOL HasWindow(const CWnd* pWnd);
}  // namespace zara::popup_parent

class CZaraParentEditPtr : public CZaraClosePopupDialogImpl {
public:
    explicit CZaraParentEditPtr(CZaraEdit* pEdit) : m_pEdit(pEdit) {}

    void ClosePopupDlg(LPCTSTR lpszText, BOOL bOK, DWORD_PTR dwUserData) override;
    void OnDestroyPopupDlg() override;
    CWnd* GetParentRect(RECT* pRect) override;
    void GetParentText(CString& strText) override;
    void SetParentText(LPCTSTR lpszText) override;

private:
    CZaraEdit* m_pEdit;  // not owned
};
