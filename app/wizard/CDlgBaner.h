#pragma once
// The banner picture of the frame's left pane.

#include "CZaraDialog.h"

class CDlgBaner : public CZaraDialog {
    DECLARE_DYNAMIC(CDlgBaner)
public:
    explicit CDlgBaner(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

protected:
    void OnOK() override {}
    void OnCancel() override {}
};
