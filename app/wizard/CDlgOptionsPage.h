#pragma once
// Page 1 of the wizard: the operation, the target folder and names, and the
// exclusions. The page owns the option record and fills it on every Next.

#include <afxwin.h>

#include "CDlgCustum.h"
#include "CStaticHeader.h"
#include "CZaraStatic.h"
#include "OptionRecord.h"

class CDlgOptionsPage : public CDlgCustum {
    DECLARE_DYNAMIC(CDlgOptionsPage)
public:
    explicit CDlgOptionsPage(CVSMainSheet* pSheet);

    OptionRecord* GetOptionRecord() { return &m_Options; }

    BOOL OnInitDialog() override;

    afx_msg void OnBrowseFolder();
    afx_msg void OnModeJoin();
    afx_msg void OnModeMerge();
    afx_msg void OnModeMergeContacts();
    afx_msg void OnShowPassword();
    afx_msg void OnAddToProfile();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Sets the mode and its default names, enables the item exclusions the
    // mode allows, clears both and shows the page values.
    void SetMode(int nMode, const wchar_t* pszFileName, const wchar_t* pszStoreName, BOOL bDuplicates,
                 BOOL bDeleted);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnQueryNext(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    int m_nAddToProfile;
    int m_nPasswordChar;
    OptionRecord m_Options;
    CStaticHeader m_Header;
    BOOL m_bInitialized;

    int m_nExcludeDuplicates;
    int m_nExcludeDeleted;
    int m_nMode;
    CString m_strFileName;
    CString m_strStoreName;
    CString m_strPassword;
    CString m_strTargetFolder;
    int m_nExcludeAllDocuments;

    CEdit m_editTargetFolder;
    CEdit m_editPassword;
    CButton m_chkShowPassword;
    CButton m_chkAddToProfile;
    CComboBox m_cmbProfile;
    CZaraStatic m_grpTarget;
    CZaraStatic m_grpNsfOptions;
    CZaraStatic m_grpMergeOptions;
};
