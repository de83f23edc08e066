#pragma once
// The user-interface thread of one merge: it runs the hidden merge dialog
// modally, then its message loop until the dialog's window is gone, and
// deletes the dialog on the way out. Created suspended by its class record;
// the status page calls CreateMergeDialog, fills the dialog's hand-over
// fields and resumes it.

#include <afxwin.h>

#include <atomic>

#include "MergeOutcome.h"

class CDlgMargeThread;

class CThreadDunrake : public CWinThread {
    DECLARE_DYNCREATE(CThreadDunrake)
public:
    CThreadDunrake();
    ~CThreadDunrake() override;

    // On the thread that owns the status page's windows, before the resume.
    BOOL CreateMergeDialog();

    BOOL InitInstance() override;
    int Run() override;
    int ExitInstance() override;

    // Stop and pause reach the merge here: the thread object outlives its
    // dialog, so a caller that keeps it never writes into a freed dialog.
    void SetRunState(int state) { m_nRunState.store(state); }

    CDlgMargeThread* m_pMergeDialog;   // owned
    std::atomic<int> m_nRunState;
    // Taken from the dialog before it is freed.
    MergeOutcome m_outcome;

protected:
    void DeleteMergeDialog();
    DECLARE_MESSAGE_MAP()
};
