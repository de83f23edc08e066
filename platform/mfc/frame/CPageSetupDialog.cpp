/*
 * Wraps the system's page setup call around one PAGESETUPDLGW structure: the constructor prepares
 * it, DoModal lets the system fill it, and the getters read the results from it.
 */
#include "CPageSetupDialog.h"
#include "CPrintDialog.h"
#include "CWnd.h"
#include <cstddef>

IMPLEMENT_DYNAMIC(CPageSetupDialog, CCommonDialog)

CPageSetupDialog::CPageSetupDialog(DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_psd()
{
    m_psd.lStructSize = sizeof(m_psd);
    m_psd.Flags = dwFlags;
}

INT_PTR CPageSetupDialog::DoModal()
{
    // An installed hook replaces the system dialog entirely, and its result is returned as it is.
    if (AFX_COMMONDIALOG_HOOK pfnHook = AfxGetCommonDialogHook())
        return pfnHook(this);
    HWND hWndTop = nullptr;
    m_psd.hwndOwner = CWnd::GetSafeOwner_(m_pParentWnd->GetSafeHwnd(), &hWndTop);
    BOOL bResult = ::PageSetupDlgW(&m_psd);
    // GetSafeOwner_ reports a top window here when it needs enabling again after the dialog.
    if (hWndTop)
        ::EnableWindow(hWndTop, TRUE);
    // The system call also returns zero on an error, so IDCANCEL covers both cases.
    return bResult ? IDOK : IDCANCEL;
}

void CPageSetupDialog::GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const
{
    if (lpRectMargins)
        *lpRectMargins = m_psd.rtMargin;
    if (lpRectMinMargins)
        *lpRectMinMargins = m_psd.rtMinMargin;
}

LPDEVMODEW CPageSetupDialog::GetDevMode() const
{
    return m_psd.hDevMode ? static_cast<LPDEVMODEW>(::GlobalLock(m_psd.hDevMode)) : nullptr;
}

CString CPageSetupDialog::GetDriverName() const
{
    return afxprint::DevNamesString(m_psd.hDevNames, offsetof(DEVNAMES, wDriverOffset));
}

CString CPageSetupDialog::GetDeviceName() const
{
    return afxprint::DevNamesString(m_psd.hDevNames, offsetof(DEVNAMES, wDeviceOffset));
}

CString CPageSetupDialog::GetPortName() const
{
    return afxprint::DevNamesString(m_psd.hDevNames, offsetof(DEVNAMES, wOutputOffset));
}

HDC CPageSetupDialog::CreatePrinterDC()
{
    return afxprint::CreateDCFromHandles(m_psd.hDevNames, m_psd.hDevMode);
}
