#pragma once
// Print preview without a printer, shared by the frames' tests and their
// GUI check: the MFC layer's print dialog and printer DC seams and the
// preview control's escape seam answer with a pretend printer whose DC is a
// memory DC, a view prints three pages (a
// black block over the middle half of each page's drawing area), and a
// frame's preview is started with the library's preview view.

#include "CZaraPrintPreviewCtrl.h"
#include "CZaraPrintPreviewView.h"

#include <afxext.h>

#include <cstring>
#include <vector>

namespace preview_test {

inline const wchar_t kPrinterName[] = L"Preview Test Printer";

inline HGLOBAL MakeDevNames()
{
    const wchar_t* parts[] = {L"winspool", kPrinterName, L"FILE:"};
    size_t cch = 0;
    for (const wchar_t* psz : parts)
        cch += wcslen(psz) + 1;
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES) + cch * sizeof(WCHAR));
    auto* pNames = static_cast<DEVNAMES*>(::GlobalLock(h));
    auto* psz = reinterpret_cast<WCHAR*>(pNames);
    WORD wOffset = sizeof(DEVNAMES) / sizeof(WCHAR);
    WORD* offsets[] = {&pNames->wDriverOffset, &pNames->wDeviceOffset, &pNames->wOutputOffset};
    for (int i = 0; i < 3; ++i) {
        *offsets[i] = wOffset;
        const size_t n = wcslen(parts[i]) + 1;
        memcpy(psz + wOffset, parts[i], n * sizeof(WCHAR));
        wOffset = static_cast<WORD>(wOffset + n);
    }
    ::GlobalUnlock(h);
    return h;
}

inline INT_PTR CALLBACK AnswerDialog(CCommonDialog* pDialog)
{
    auto* pPrint = dynamic_cast<CPrintDialog*>(pDialog);
    if (pPrint == nullptr)
        return IDCANCEL;
    if (pPrint->m_pd.hDevNames == nullptr)
        pPrint->m_pd.hDevNames = MakeDevNames();
    return IDOK;
}

inline HDC CALLBACK MakePrinterDC(LPCWSTR, LPCWSTR pszDevice, LPCWSTR, const DEVMODEW*)
{
    if (pszDevice == nullptr || wcscmp(pszDevice, kPrinterName) != 0)
        return nullptr;
    return ::CreateCompatibleDC(nullptr);
}

// The pretend printer's escapes: its physical page is its whole surface
// and it prints from the page's corner. Other escapes go to the DC.
inline int WINAPI AnswerPrinterEscape(HDC hDC, int nEscape, int cbInput, LPCSTR lpvIn, LPVOID lpvOut)
{
    if (nEscape == GETPHYSPAGESIZE && lpvOut != nullptr) {
        auto* pt = static_cast<POINT*>(lpvOut);
        pt->x = ::GetDeviceCaps(hDC, HORZRES);
        pt->y = ::GetDeviceCaps(hDC, VERTRES);
        return 1;
    }
    if (nEscape == GETPRINTINGOFFSET && lpvOut != nullptr) {
        *static_cast<POINT*>(lpvOut) = POINT{0, 0};
        return 1;
    }
    return ::Escape(hDC, nEscape, cbInput, lpvIn, lpvOut);
}

// Installs the printer seams for one test.
class PrinterSeams {
public:
    PrinterSeams()
        : m_pfnOldEscape(CZaraPrintPreviewCtrl::s_pfnPrinterEscape),
          m_pfnOldDialog(AfxSetCommonDialogHook(&AnswerDialog)), m_pfnOldDC(AfxSetPrinterDCHook(&MakePrinterDC))
    {
        CZaraPrintPreviewCtrl::s_pfnPrinterEscape = &AnswerPrinterEscape;
        AfxGetApp()->SelectPrinter(nullptr, nullptr, TRUE);
    }
    ~PrinterSeams()
    {
        AfxSetPrinterDCHook(m_pfnOldDC);
        AfxSetCommonDialogHook(m_pfnOldDialog);
        AfxGetApp()->SelectPrinter(nullptr, nullptr, TRUE);
        CZaraPrintPreviewCtrl::s_pfnPrinterEscape = m_pfnOldEscape;
    }

private:
    CZaraPrintPreviewCtrl::PrinterEscapeFn m_pfnOldEscape;
    AFX_COMMONDIALOG_HOOK m_pfnOldDialog;
    AFX_PRINTERDC_HOOK m_pfnOldDC;
};

// A document of m_nPages pages. Each page prints a black block over the
// middle half of its drawing area. With an unknown count the view says
// where the document ends only when asked for the page after the last.
class CThreePageView : public CView {
public:
    UINT m_nPages = 3;
    BOOL m_bKnownCount = TRUE;
    std::vector<UINT> m_printed;
    BOOL m_bOwnedByTest = FALSE;

    void OnDraw(CDC*) override {}
    void PostNcDestroy() override
    {
        if (!m_bOwnedByTest)
            CView::PostNcDestroy();
    }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        if (m_bKnownCount)
            pInfo->SetMaxPage(m_nPages);
        return DoPreparePrinting(pInfo);
    }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
    {
        CView::OnPrepareDC(pDC, pInfo);
        if (pInfo == nullptr)
            return;
        pInfo->m_bContinuePrinting = pInfo->m_nCurPage <= m_nPages;
        if (!pInfo->m_bContinuePrinting && pInfo->GetMaxPage() > m_nPages)
            pInfo->SetMaxPage(m_nPages);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        m_printed.push_back(pInfo->m_nCurPage);
        CRect rect = pInfo->m_rectDraw;
        rect.DeflateRect(rect.Width() / 4, rect.Height() / 4);
        pDC->FillSolidRect(rect, RGB(0, 0, 0));
    }
};

// Shows pView's printout in its frame through the library's preview view.
inline BOOL StartPreview(CView* pView)
{
    auto* pState = new CPrintPreviewState;
    pState->lpfnCloseProc = &afxpreview::ClosePreviewOfFrame;
    if (pView->DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, pView, RUNTIME_CLASS(CZaraPrintPreviewView), pState))
        return TRUE;
    delete pState;
    return FALSE;
}

}  // namespace preview_test
