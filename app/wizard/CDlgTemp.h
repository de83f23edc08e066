#pragma once
// A modal dialog that ends itself as soon as it is up; run once at start-up
// after the wizard is built.

#include <afxwin.h>

class CDlgTemp : public CDialog {
    DECLARE_DYNAMIC(CDlgTemp)
public:
    explicit CDlgTemp(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
};
