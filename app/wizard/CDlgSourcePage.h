#pragma once
// Page 0 of the wizard: the list of source databases. Leaving it forward
// needs two files and (re)starts the wizard's Notes session.

#include <afxwin.h>

#include "CDlgCustum.h"
#include "CStaticHeader.h"
#include "CZaraReportCtrl.h"

class CDlgSourcePage : public CDlgCustum {
    DECLARE_DYNAMIC(CDlgSourcePage)
public:
    enum { COLUMN_FILE_NAME = 0, COLUMN_FILE_SIZE = 1 };
    // Characters of the open dialog's result: the folder and the names.
    static const DWORD kSelectionBufferSize = 1024;

    explicit CDlgSourcePage(CVSMainSheet* pSheet);

    BOOL IsFileListed(const CString& path) const;
    void AddFileRow(const CString& path);
    void UpdateButtons();
    // The listed paths in row order, empty texts left out.
    void GetSourceFiles(CStringList& files) const;
    CZaraReportCtrl& GetList() { return m_List; }

    BOOL OnInitDialog() override;

    afx_msg void OnAddFiles();
    // Runs the .nsf search; on OK lists the files found and checked.
    afx_msg void OnSearch();
    // Lists the paths not listed yet, in order; how many were added.
    int AddSearchedFiles(const CStringList& paths);
    afx_msg void OnRemove();
    afx_msg void OnRemoveAll();

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnValidateNsf();
    afx_msg LRESULT OnQueryNext(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    CStaticHeader m_Header;
    CZaraReportCtrl m_List;
    BOOL m_bInitialized;
};
