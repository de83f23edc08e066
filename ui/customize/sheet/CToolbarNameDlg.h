#pragma once
// Asks the name of a new or renamed toolbar; OK stays disabled while the
// name is empty.

#include "CZaraButton.h"
#include "CZaraDialog.h"

class CToolbarNameDlg : public CZaraDialog {
public:
    explicit CToolbarNameDlg(CWnd* pParent = nullptr);

    CZaraButton m_btnOk;
    CString m_strToolbarName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnUpdateToolbarName();
    DECLARE_MESSAGE_MAP()
};
