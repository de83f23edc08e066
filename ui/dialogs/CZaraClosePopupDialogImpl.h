#pragma once
// How a dialog shown as a control's drop-down popup talks back to that
// control. Holders delete adaptors through this interface, hence the
// virtual destructor.

#include "afxwin.h"

class CZaraClosePopupDialogImpl {
public:
    virtual ~CZaraClosePopupDialogImpl() {}
    // The popup closes: with ok and a text, the control takes the text.
    virtual void ClosePopupDlg(LPCTSTR lpszText, BOOL bOK, DWORD_PTR dwUserData) = 0;
    virtual void OnDestroyPopupDlg() = 0;
    // The control's rectangle in its parent's client coordinates, and the parent.
    virtual CWnd* GetParentRect(RECT* pRect) = 0;
    virtual void GetParentText(CString& strText) = 0;
    virtual void SetParentText(LPCTSTR lpszText) = 0;
};
