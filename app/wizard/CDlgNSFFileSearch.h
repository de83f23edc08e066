#pragma once
// The source page's search for .nsf files: the user picks a folder, a worker
// walks it and its sub-folders and the dialog lists each file found with
// its size; OK hands back the checked paths in grid order.
//
// The grid and the label belong to the dialog's thread: the worker hands
// every folder name and every file found over to it and waits, so rows are
// added between paints, sorts and check clicks, never during one.

#include <afxcmn.h>
#include <afxwin.h>

#include <atomic>
#include <memory>
#include <set>

#include "CCheckBoxDAROReportCtrl.h"
#include "CZaraStatic.h"

class UiThreadInvoker;

// Posted by the worker when the walk is over.
constexpr UINT WM_SEARCH_FINISHED = WM_USER + 0x20;

class CDlgNSFFileSearch : public CDialog {
    DECLARE_DYNAMIC(CDlgNSFFileSearch)
public:
    enum { COLUMN_FILE_NAME = 0, COLUMN_FILE_SIZE = 1 };

    explicit CDlgNSFFileSearch(CWnd* pParent = nullptr);
    ~CDlgNSFFileSearch() override;

    // The last dot stands after the first character and what follows it,
    // left-trimmed, is "nsf" in any case.
    static BOOL IsNsfFile(const CString& path);
    // folder + "\" + name, also where the folder ends in a separator (a
    // drive root gives two); the source page names its files alike.
    static CString JoinPath(const CString& folder, const CString& name);

    BOOL IsPathListed(const CString& path) const;
    void AddSearchRow(const CString& path);

    // Valid after the dialog ended with OK: the checked paths in grid order.
    const CStringList& GetResults() const { return m_Results; }
    CCheckBoxDAROReportCtrl& GetGrid() { return m_Grid; }
    CAnimateCtrl& GetAnimation() { return m_Animate; }
    BOOL IsSearching() const { return m_bSearching.load(); }
    const CString& GetFolder() const { return m_strFolder; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnSearch();
    afx_msg void OnStop();
    // TRUE when the user chose a folder this time.
    BOOL OnBrowse();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnBrowseClicked();
    afx_msg LRESULT OnSearchFinished(WPARAM, LPARAM);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    static UINT __cdecl SearchThreadProc(LPVOID pParam);
    // Enters no folder twice: a link back up the tree would otherwise be
    // walked again and again. Folders are told apart by identity, not path.
    void SearchFolderTree(const CString& folder, std::set<CString>& entered);
    void EnableIdleControls(BOOL bEnable);
    void WaitForWorker();

    CStringList m_Results;
    CCheckBoxDAROReportCtrl m_Grid;
    CString m_strFolder;
    CZaraStatic m_Status;
    int m_bSubFolders;
    CAnimateCtrl m_Animate;
    std::atomic<bool> m_bStopRequested;
    std::atomic<bool> m_bSearching;
    std::unique_ptr<UiThreadInvoker> m_pInvoker;
    HANDLE m_hWorker;
};
