#pragma once
// Base of the system's standard dialogs (file, colour). Their DoModal goes
// through one seam: a hook, when set, answers in place of the system dialog
// (tests fill in the result and return IDOK or IDCANCEL).

#include "CDialog.h"

class CCommonDialog;
typedef INT_PTR(CALLBACK* AFX_COMMONDIALOG_HOOK)(CCommonDialog* pDialog);
// Returns the previous hook (null for the system's dialogs).
AFX_COMMONDIALOG_HOOK AFXAPI AfxSetCommonDialogHook(AFX_COMMONDIALOG_HOOK pfnHook);
AFX_COMMONDIALOG_HOOK AFXAPI AfxGetCommonDialogHook();

class CCommonDialog : public CDialog {
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd);

    void OnOK() override;
    void OnCancel() override;
};
