#pragma once
// One page of a property sheet: a dialog from a template, created by the
// common-controls property sheet when it is first shown. The sheet's
// notifications arrive as the virtual calls below.

#include "afxwin.h"
#include "CDialog.h"
#include <prsht.h>

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage();
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0, DWORD dwSize = sizeof(PROPSHEETPAGEW));
    explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0,
                           DWORD dwSize = sizeof(PROPSHEETPAGEW));
    ~CPropertyPage() override;

    void Construct(UINT nIDTemplate, UINT nIDCaption = 0);
    void Construct(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);

    // Page notifications. FALSE from OnSetActive skips the page; FALSE from
    // OnKillActive (after failed validation) keeps it.
    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    virtual BOOL OnWizardFinish();
    void OnOK() override;
    void OnCancel() override;

    void SetModified(BOOL bChanged = TRUE);
    void CancelToClose();
    CPropertySheet* GetParentSheet() const { return m_pSheet; }

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    PROPSHEETPAGEW m_psp;
    CPropertySheet* m_pSheet;  // set by the sheet that holds the page
    CString m_strCaption;
    BOOL m_bFirstSetActive;

    // The page's dialog procedure: binds the page object on WM_INITDIALOG.
    static INT_PTR CALLBACK PageDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    void CommonConstructPage(LPCTSTR lpszTemplateName, UINT nIDCaption, DWORD dwSize);
};
