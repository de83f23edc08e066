/*
 * Holds the process-wide hook that can answer for the system dialogs, and the base class that ends
 * them.
 */
#include "CCommonDialog.h"
#include <atomic>

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

namespace afxcommondlg_detail {
std::atomic<AFX_COMMONDIALOG_HOOK> g_pfnHook{nullptr};
}

AFX_COMMONDIALOG_HOOK AFXAPI AfxSetCommonDialogHook(AFX_COMMONDIALOG_HOOK pfnHook)
{
    // Swaps in one atomic step, so the caller can later restore exactly the hook it replaced.
    return afxcommondlg_detail::g_pfnHook.exchange(pfnHook);
}

AFX_COMMONDIALOG_HOOK AFXAPI AfxGetCommonDialogHook() { return afxcommondlg_detail::g_pfnHook.load(); }

CCommonDialog::CCommonDialog(CWnd* pParentWnd) : CDialog((UINT)0, pParentWnd)
{
    m_lpszTemplateName = nullptr;
    m_nIDHelp = 0;
}

// The system dialog ends itself; nothing to exchange.
void CCommonDialog::OnOK() { EndDialog(IDOK); }
void CCommonDialog::OnCancel() { EndDialog(IDCANCEL); }
