// The printer members of CWinApp: the printer chosen for the program's
// print jobs and the print setup command.
#include "CWinApp.h"
#include "CPrintDialog.h"
#include "CDC.h"

namespace afxappprint_detail {

// Asks for the default printer when none is chosen yet.
BOOL EnsurePrinter(CWinApp* pApp)
{
    if (pApp->m_hDevNames)
        return TRUE;
    CPrintDialog dlg(FALSE);
    if (!dlg.GetDefaults() || !dlg.m_pd.hDevNames)
        return FALSE;
    pApp->SelectPrinter(dlg.m_pd.hDevNames, dlg.m_pd.hDevMode, TRUE);
    dlg.m_pd.hDevNames = nullptr;
    dlg.m_pd.hDevMode = nullptr;
    return TRUE;
}

}  // namespace afxappprint_detail

BOOL CWinApp::GetPrinterDeviceDefaults(tagPDW* pPrintDlg)
{
    if (!pPrintDlg || !afxappprint_detail::EnsurePrinter(this))
        return FALSE;
    if (pPrintDlg->hDevNames)
        ::GlobalFree(pPrintDlg->hDevNames);
    if (pPrintDlg->hDevMode)
        ::GlobalFree(pPrintDlg->hDevMode);
    pPrintDlg->hDevNames = afxprint::CopyGlobal(m_hDevNames);
    pPrintDlg->hDevMode = afxprint::CopyGlobal(m_hDevMode);
    return pPrintDlg->hDevNames != nullptr;
}

void CWinApp::SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld)
{
    if (bFreeOld) {
        if (m_hDevNames && m_hDevNames != hDevNames)
            ::GlobalFree(m_hDevNames);
        if (m_hDevMode && m_hDevMode != hDevMode)
            ::GlobalFree(m_hDevMode);
    }
    m_hDevNames = static_cast<HGLOBAL>(hDevNames);
    m_hDevMode = static_cast<HGLOBAL>(hDevMode);
}

BOOL CWinApp::CreatePrinterDC(CDC& dc)
{
    if (!afxappprint_detail::EnsurePrinter(this))
        return FALSE;
    HDC hDC = afxprint::CreateDCFromHandles(m_hDevNames, m_hDevMode);
    return hDC && dc.Attach(hDC);
}

INT_PTR CWinApp::DoPrintDialog(CPrintDialog* pPD)
{
    afxappprint_detail::EnsurePrinter(this);
    if (pPD->m_pd.hDevNames)
        ::GlobalFree(pPD->m_pd.hDevNames);
    if (pPD->m_pd.hDevMode)
        ::GlobalFree(pPD->m_pd.hDevMode);
    pPD->m_pd.hDevNames = afxprint::CopyGlobal(m_hDevNames);
    pPD->m_pd.hDevMode = afxprint::CopyGlobal(m_hDevMode);
    INT_PTR nResult = pPD->DoModal();
    // The dialog may have replaced the handles; the program keeps a copy of
    // whatever was chosen.
    if (nResult == IDOK && pPD->m_pd.hDevNames)
        SelectPrinter(afxprint::CopyGlobal(pPD->m_pd.hDevNames),
                      afxprint::CopyGlobal(pPD->m_pd.hDevMode), TRUE);
    return nResult;
}

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog dlg(TRUE);
    DoPrintDialog(&dlg);
}
