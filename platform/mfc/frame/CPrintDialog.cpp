/*
 * Runs the system print dialog and turns its results, a DEVNAMES and a DEVMODE block in global
 * memory, into names, a copy count and printer DCs. The dialog fills m_pd, the accessors read it,
 * and the destructor frees the handles still in it. DC creation and the spooler calls each look
 * for a process-wide hook first and go to GDI when it is null.
 */
#include "CPrintDialog.h"
#include "CWnd.h"
#include <atomic>
#include <cstddef>
#include <cstring>

IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

namespace afxprintdlg_detail {
std::atomic<AFX_PRINTJOB_HOOK> g_pfnJobHook{nullptr};
std::atomic<AFX_PRINTERDC_HOOK> g_pfnDCHook{nullptr};
}  // namespace afxprintdlg_detail

AFX_PRINTERDC_HOOK AFXAPI AfxSetPrinterDCHook(AFX_PRINTERDC_HOOK pfnHook)
{
    return afxprintdlg_detail::g_pfnDCHook.exchange(pfnHook);
}

AFX_PRINTJOB_HOOK AFXAPI AfxSetPrintJobHook(AFX_PRINTJOB_HOOK pfnHook)
{
    return afxprintdlg_detail::g_pfnJobHook.exchange(pfnHook);
}

int AFXAPI AfxPrintJobCall(HDC hDC, UINT nCall, const DOCINFOW* pDocInfo)
{
    // Loaded once into a local, so the pointer tested is the pointer called even if the hook is
    // swapped meanwhile. A hook also gets nCall values the switch below would reject.
    if (AFX_PRINTJOB_HOOK pfn = afxprintdlg_detail::g_pfnJobHook.load())
        return pfn(hDC, nCall, pDocInfo);
    switch (nCall) {
    case afxPrintStartDoc:
        return ::StartDocW(hDC, pDocInfo);
    case afxPrintStartPage:
        return ::StartPage(hDC);
    case afxPrintEndPage:
        return ::EndPage(hDC);
    case afxPrintEndDoc:
        return ::EndDoc(hDC);
    case afxPrintAbortDoc:
        return ::AbortDoc(hDC);
    default:
        return SP_ERROR;
    }
}

namespace afxprint {

// The caller owns the returned block. GlobalSize can report more than was asked for at allocation,
// so the copy may carry padding bytes.
HGLOBAL CopyGlobal(HGLOBAL hSource)
{
    SIZE_T cb = hSource ? ::GlobalSize(hSource) : 0;
    if (!cb)
        return nullptr;
    const void* pSource = ::GlobalLock(hSource);
    if (!pSource)
        return nullptr;
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE, cb);
    if (void* pCopy = hCopy ? ::GlobalLock(hCopy) : nullptr) {
        memcpy(pCopy, pSource, cb);
        ::GlobalUnlock(hCopy);
    }
    ::GlobalUnlock(hSource);
    return hCopy;
}

CString DevNamesString(HGLOBAL hDevNames, size_t nOffset)
{
    CString str;
    if (!hDevNames)
        return str;
    SIZE_T cb = ::GlobalSize(hDevNames);
    auto* pNames = static_cast<const BYTE*>(::GlobalLock(hDevNames));
    if (!pNames)
        return str;
    // Offsets count characters; a damaged block gives an empty name rather
    // than a read past its end.
    if (cb >= sizeof(DEVNAMES) && nOffset + sizeof(WORD) <= sizeof(DEVNAMES)) {
        // nOffset picks one of the four WORDs of DEVNAMES (0 to 6), whose value is an offset from
        // the block's start. With wChars 13 and a 60-byte block, the string starts at byte 26 and
        // nMax is (60 - 26) / 2 = 17: room for 16 characters and the terminator.
        WORD wChars = *reinterpret_cast<const WORD*>(pNames + nOffset);
        size_t cbStart = (size_t)wChars * sizeof(WCHAR);
        const auto* psz = reinterpret_cast<const WCHAR*>(pNames + cbStart);
        size_t nMax = cbStart < cb ? (cb - cbStart) / sizeof(WCHAR) : 0;
        size_t nLen = 0;
        while (nLen < nMax && psz[nLen])
            nLen++;
        // Reaching nMax means no terminator was found inside the block, and the name stays empty.
        if (nLen < nMax)
            str = CString(psz, (int)nLen);
    }
    ::GlobalUnlock(hDevNames);
    return str;
}

HDC CreateDCFromHandles(HGLOBAL hDevNames, HGLOBAL hDevMode)
{
    CString strDriver = DevNamesString(hDevNames, offsetof(DEVNAMES, wDriverOffset));
    CString strDevice = DevNamesString(hDevNames, offsetof(DEVNAMES, wDeviceOffset));
    CString strPort = DevNamesString(hDevNames, offsetof(DEVNAMES, wOutputOffset));
    // Without a device name there is no DC; an empty driver or port is passed on as null instead.
    if (strDevice.IsEmpty())
        return nullptr;
    // The block stays locked until the DC is made, since pMode points into it.
    const DEVMODEW* pMode = hDevMode ? static_cast<const DEVMODEW*>(::GlobalLock(hDevMode)) : nullptr;
    LPCWSTR pszDriver = strDriver.IsEmpty() ? nullptr : (LPCWSTR)strDriver;
    LPCWSTR pszPort = strPort.IsEmpty() ? nullptr : (LPCWSTR)strPort;
    AFX_PRINTERDC_HOOK pfnHook = afxprintdlg_detail::g_pfnDCHook.load();
    HDC hDC = pfnHook ? pfnHook(pszDriver, strDevice, pszPort, pMode)
                      : ::CreateDCW(pszDriver, strDevice, pszPort, pMode);
    if (pMode)
        ::GlobalUnlock(hDevMode);
    return hDC;
}

}  // namespace afxprint

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_pd()
{
    m_pd.lStructSize = sizeof(m_pd);
    m_pd.Flags = dwFlags;
    // The setup form asks for no DC; the print form has the dialog return one in m_pd.hDC.
    if (bPrintSetupOnly)
        m_pd.Flags |= PD_PRINTSETUP;
    else
        m_pd.Flags |= PD_RETURNDC;
    m_pd.nFromPage = 1;
    m_pd.nToPage = 1;
    m_pd.nMinPage = 1;
    m_pd.nMaxPage = 0xFFFF;
    m_pd.nCopies = 1;
}

CPrintDialog::~CPrintDialog()
{
    if (m_pd.hDC)
        ::DeleteDC(m_pd.hDC);
    if (m_pd.hDevMode)
        ::GlobalFree(m_pd.hDevMode);
    if (m_pd.hDevNames)
        ::GlobalFree(m_pd.hDevNames);
}

INT_PTR CPrintDialog::DoModal()
{
    if (AFX_COMMONDIALOG_HOOK pfnHook = AfxGetCommonDialogHook())
        return pfnHook(this);
    HWND hWndTop = nullptr;
    m_pd.hwndOwner = CWnd::GetSafeOwner_(m_pParentWnd->GetSafeHwnd(), &hWndTop);
    BOOL bResult = ::PrintDlgW(&m_pd);
    if (hWndTop)
        ::EnableWindow(hWndTop, TRUE);
    // A dialog that failed also answers IDCANCEL; CommDlgExtendedError tells that from a cancel.
    return bResult ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults()
{
    DWORD dwFlags = m_pd.Flags;
    m_pd.Flags |= PD_RETURNDEFAULT;
    BOOL bResult;
    if (AFX_COMMONDIALOG_HOOK pfnHook = AfxGetCommonDialogHook())
        bResult = pfnHook(this) == IDOK;
    else
        bResult = ::PrintDlgW(&m_pd);
    // The flags go back whole, so a later DoModal shows the dialog again, and flag changes made
    // during the call are dropped.
    m_pd.Flags = dwFlags;
    return bResult;
}

HDC CPrintDialog::GetPrinterDC() const { return m_pd.hDC; }

HDC CPrintDialog::CreatePrinterDC()
{
    m_pd.hDC = afxprint::CreateDCFromHandles(m_pd.hDevNames, m_pd.hDevMode);
    return m_pd.hDC;
}

int CPrintDialog::GetCopies() const
{
    // dmCopies counts when the flag is set and there is a DEVMODE block; in other cases nCopies
    // holds the number. GetDevMode leaves the block locked, so the value is read out before the
    // unlock.
    if (m_pd.Flags & PD_USEDEVMODECOPIES) {
        if (const DEVMODEW* pMode = GetDevMode()) {
            int nCopies = pMode->dmCopies;
            ::GlobalUnlock(m_pd.hDevMode);
            return nCopies;
        }
    }
    return m_pd.nCopies;
}

LPDEVMODEW CPrintDialog::GetDevMode() const
{
    return m_pd.hDevMode ? static_cast<LPDEVMODEW>(::GlobalLock(m_pd.hDevMode)) : nullptr;
}

CString CPrintDialog::GetDriverName() const
{
    return afxprint::DevNamesString(m_pd.hDevNames, offsetof(DEVNAMES, wDriverOffset));
}

CString CPrintDialog::GetDeviceName() const
{
    return afxprint::DevNamesString(m_pd.hDevNames, offsetof(DEVNAMES, wDeviceOffset));
}

CString CPrintDialog::GetPortName() const
{
    return afxprint::DevNamesString(m_pd.hDevNames, offsetof(DEVNAMES, wOutputOffset));
}
