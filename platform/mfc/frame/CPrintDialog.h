#pragma once
// The system's print dialog. DoModal and GetDefaults go through the common
// dialog seam (AfxSetCommonDialogHook): a test hook fills m_pd in place of
// the system (GetDefaults sets PD_RETURNDEFAULT in m_pd.Flags first).
//
// The spooler calls of a print job (StartDoc, StartPage, EndPage, EndDoc,
// AbortDoc) go through a second seam, so that a job can run into a memory
// or metafile DC where no printer exists.

#include "CCommonDialog.h"
#include <commdlg.h>

class CDC;

enum AfxPrintJobCall : UINT {
    afxPrintStartDoc,
    afxPrintStartPage,
    afxPrintEndPage,
    afxPrintEndDoc,
    afxPrintAbortDoc
};
// pDocInfo is given with afxPrintStartDoc only. Answers as the GDI call would.
typedef int(CALLBACK* AFX_PRINTJOB_HOOK)(HDC hDC, UINT nCall, const DOCINFOW* pDocInfo);
// Returns the previous hook (null for the spooler).
AFX_PRINTJOB_HOOK AFXAPI AfxSetPrintJobHook(AFX_PRINTJOB_HOOK pfnHook);
int AFXAPI AfxPrintJobCall(HDC hDC, UINT nCall, const DOCINFOW* pDocInfo = nullptr);

// Printer DCs are made through one function as well; a test hook answers
// with a memory or metafile DC for its pretend printer.
typedef HDC(CALLBACK* AFX_PRINTERDC_HOOK)(LPCWSTR lpszDriver, LPCWSTR lpszDevice,
                                          LPCWSTR lpszPort, const DEVMODEW* pDevMode);
AFX_PRINTERDC_HOOK AFXAPI AfxSetPrinterDCHook(AFX_PRINTERDC_HOOK pfnHook);

// The dialog owns what m_pd holds (hDC, hDevMode, hDevNames) and frees it
// when destroyed; take a handle out of m_pd (set it null) to keep it.
class CPrintDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPrintDialog)
public:
    // bPrintSetupOnly: the "Print Setup" form of the dialog.
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                          PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
    ~CPrintDialog() override;

    PRINTDLGW m_pd;

    INT_PTR DoModal() override;
    // The default printer without showing anything; FALSE when there is none.
    BOOL GetDefaults();
    // The DC the dialog returned (PD_RETURNDC); the caller deletes it.
    HDC GetPrinterDC() const;
    // A DC for the chosen printer from m_pd's device names and mode.
    HDC CreatePrinterDC();

    int GetCopies() const;
    BOOL PrintAll() const { return (m_pd.Flags & (PD_PAGENUMS | PD_SELECTION)) == 0; }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }
    int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
    int GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }
    // m_pd.hDevMode locked (null without one); unlock with GlobalUnlock.
    LPDEVMODEW GetDevMode() const;
    CString GetDriverName() const;
    CString GetDeviceName() const;
    CString GetPortName() const;
};

namespace afxprint {
// A copy of a global memory block (null for null or an empty block).
HGLOBAL CopyGlobal(HGLOBAL hSource);
// DEVNAMES strings: nOffset is one of the wXxxOffset members.
CString DevNamesString(HGLOBAL hDevNames, size_t nOffset);
// A printer DC from device names and mode handles (either may be null:
// null names give no DC).
HDC CreateDCFromHandles(HGLOBAL hDevNames, HGLOBAL hDevMode);
}  // namespace afxprint
