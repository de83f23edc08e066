#pragma once
// The user-interface thread of one merge: it runs the hidden merge dialog
// modally, then its message loop until the dialog's window is gone, and
// deletes the dialog on the way out. Created suspended by its class record;
// the status page calls CreateMergeDialog, fills the dialog's hand-over
// fields and resumes it.

#include <afxwin.h>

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

    CDlgMargeThread* m_pMergeDialog;   // owned

protected:
    DECLARE_MESSAGE_MAP()
};
