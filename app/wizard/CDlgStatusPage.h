#pragma once
// Page 2 of the wizard: each showing starts one merge on a thread of its
// own and shows its progress, labels and status grid; the grid can be saved
// as an HTML report once the merge has ended.
//
// The page owns the merge's thread object from the start of a merge until
// WM_MERGE_FINISHED, and answers whether a merge runs from its own flag, so
// nothing it reads is freed under it.

#include <afxwin.h>
#include <afxcmn.h>

#include "CDlgCustum.h"
#include "CZaraReportCtrl.h"
#include "CZaraStatic.h"
#include "IWizardMergeState.h"
#include "MergeOutcome.h"

class CThreadDunrake;
struct OptionRecord;

namespace wizard {

// The message at the end of a merge: the stop text, the mode's success text
// for a clean run, otherwise what failed.
CString MergeFinishedText(int runState, int mode, const MergeOutcome& outcome);
// The report heading for a mode, stamped with the local time.
CString ReportHeading(int mode);

}  // namespace wizard

class CDlgStatusPage : public CDlgCustum, public IWizardMergeState {
    DECLARE_DYNAMIC(CDlgStatusPage)
public:
    enum { GRID_ID = 1 };

    // Registers itself with the sheet as the wizard's merge state.
    explicit CDlgStatusPage(CVSMainSheet* pSheet);
    // A merge still running is stopped and waited for first.
    ~CDlgStatusPage() override;

    // The options page's record; the merge reads it through this pointer.
    void SetOptionRecord(OptionRecord* pOptions) { m_pOptions = pOptions; }
    OptionRecord* GetOptionRecord() const { return m_pOptions; }

    // The database a target is created from; empty: the one beside the
    // program.
    void SetTemplatePath(const CString& path) { m_strTemplatePath = path; }

    bool IsMergeRunning() const override { return m_bMerging; }
    void SetMergeRunState(MergeRunState state) override;
    int GetRunState() const { return m_nRunState; }

    CZaraReportCtrl& GetGrid() { return m_Grid; }
    CProgressCtrl& GetOverallProgress() { return m_OverallProgress; }
    CProgressCtrl& GetFileProgress() { return m_FileProgress; }

    BOOL OnInitDialog() override;

    afx_msg LRESULT StartMerge(WPARAM = 0, LPARAM = 0);
    afx_msg LRESULT MergeFinished(WPARAM = 0, LPARAM = 0);
    afx_msg void OnExportReport();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    // Restores the sheet's buttons and the page's after a merge (or one that
    // could not start).
    void EndMergeButtons();
    // Waits, dispatching this thread's messages, until the merge thread has
    // ended; then frees it. The outcome it recorded.
    MergeOutcome ReleaseMergeThread();

    CThreadDunrake* m_pMergeThread;
    int m_nRunState;
    OptionRecord* m_pOptions;
    CString m_strTemplatePath;
    BOOL m_bInitialized;
    bool m_bMerging;
    CZaraReportCtrl m_Grid;
    CZaraStatic m_SourceLabel;
    CZaraStatic m_TargetLabel;
    CZaraStatic m_TargetCaption;
    CProgressCtrl m_OverallProgress;
    CProgressCtrl m_FileProgress;
};
