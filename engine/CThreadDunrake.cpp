#include "CThreadDunrake.h"

#include "CDlgMargeThread.h"

IMPLEMENT_DYNCREATE(CThreadDunrake, CWinThread)

BEGIN_MESSAGE_MAP(CThreadDunrake, CWinThread)
END_MESSAGE_MAP()

CThreadDunrake::CThreadDunrake() : m_pMergeDialog(nullptr), m_nRunState(MRS_RUN) {}

CThreadDunrake::~CThreadDunrake() { DeleteMergeDialog(); }

void CThreadDunrake::DeleteMergeDialog()
{
    if (!m_pMergeDialog)
        return;
    m_outcome = m_pMergeDialog->m_outcome;
    // The dialog's destruction tells the status page, which may then read
    // the outcome.
    CDlgMargeThread* pDialog = m_pMergeDialog;
    m_pMergeDialog = nullptr;
    delete pDialog;
}

BOOL CThreadDunrake::CreateMergeDialog()
{
    m_pMergeDialog = new CDlgMargeThread;
    m_nRunState.store(MRS_RUN);
    m_pMergeDialog->m_pRunState = &m_nRunState;
    m_pMainWnd = m_pMergeDialog;
    return TRUE;
}

BOOL CThreadDunrake::InitInstance() { return TRUE; }

int CThreadDunrake::Run()
{
    if (m_pMergeDialog) {
        m_pMergeDialog->DoModal();
        // The destroyed main window has posted the quit message; a dialog
        // that never got a window has not.
        if (!m_pMergeDialog->WasShownModally())
            AfxPostQuitMessage(0);
    } else {
        AfxPostQuitMessage(0);
    }
    return CWinThread::Run();
}

int CThreadDunrake::ExitInstance()
{
    DeleteMergeDialog();
    m_pMainWnd = nullptr;
    return CWinThread::ExitInstance();
}
