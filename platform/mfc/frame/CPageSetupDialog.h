#pragma once
// The system's page setup dialog; DoModal goes through the common dialog
// seam (AfxSetCommonDialogHook) like the other standard dialogs.

#include "CCommonDialog.h"
#include <commdlg.h>

class CPageSetupDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPageSetupDialog)
public:
    explicit CPageSetupDialog(DWORD dwFlags = PSD_MARGINS | PSD_INWININIINTLMEASURE,
                              CWnd* pParentWnd = nullptr);

    PAGESETUPDLGW m_psd;

    INT_PTR DoModal() override;
    CSize GetPaperSize() const { return CSize(m_psd.ptPaperSize.x, m_psd.ptPaperSize.y); }
    // Either pointer may be null.
    void GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const;
    // m_psd.hDevMode locked (null without one); unlock with GlobalUnlock.
    LPDEVMODEW GetDevMode() const;
    CString GetDriverName() const;
    CString GetDeviceName() const;
    CString GetPortName() const;
    // A DC for the chosen printer; the caller deletes it.
    HDC CreatePrinterDC();
};
