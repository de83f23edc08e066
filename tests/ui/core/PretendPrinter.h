/*
 * Three callbacks stand in for the printing system and share the globals below. AnswerDialog
 * supplies the device name that MakeDC insists on, MakeDC creates the sheet and its DC, and Spool
 * logs calls made on that DC. At and Count read the sheet's pixels, so they need a successful
 * MakeDC first.
 */
#pragma once
// A pretend printer for print jobs through the MFC layer's print path: the
// print dialog answers with it, its DC is a memory DC over a white DIB
// section, and the spooler calls are recorded instead of sent.

#include "afxwin.h"
#include "CPrintDialog.h"

#include <cwchar>
#include <string>
#include <vector>

namespace printer {

inline const wchar_t kName[] = L"Test Printer";
inline const int kWidth = 700;
inline const int kHeight = 900;
inline std::vector<std::wstring> g_calls;
inline HBITMAP g_hSheet = nullptr;
inline DWORD* g_pBits = nullptr;
inline HDC g_hDC = nullptr;

// Builds one movable block: the DEVNAMES header, then three strings at offsets counted in
// characters from the block's start. With 2-byte characters the header takes 4, so the driver is
// at 4, the device at 4 + 9 = 13 and the port at 13 + 13 = 26.
inline HGLOBAL DevNames()
{
    const size_t nDriver = 9, nDevice = wcslen(kName) + 1, nPort = 6;
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT,
                              sizeof(DEVNAMES) + (nDriver + nDevice + nPort) * sizeof(WCHAR));
    auto* pNames = static_cast<DEVNAMES*>(::GlobalLock(h));
    auto* psz = reinterpret_cast<WCHAR*>(pNames);
    WORD w = sizeof(DEVNAMES) / sizeof(WCHAR);
    pNames->wDriverOffset = w;
    wcscpy(psz + w, L"winspool");
    pNames->wDeviceOffset = w = static_cast<WORD>(w + nDriver);
    wcscpy(psz + w, kName);
    pNames->wOutputOffset = w = static_cast<WORD>(w + nDevice);
    wcscpy(psz + w, L"FILE:");
    ::GlobalUnlock(h);
    return h;
}

inline INT_PTR CALLBACK AnswerDialog(CCommonDialog* pDialog)
{
    auto* pPrint = dynamic_cast<CPrintDialog*>(pDialog);
    if (pPrint == nullptr)
        return IDCANCEL;
    // A request for the default printer shows no dialog, so it is not recorded.
    if (pPrint->m_pd.Flags & PD_RETURNDEFAULT) {
        pPrint->m_pd.hDevNames = DevNames();
        return IDOK;
    }
    g_calls.push_back(L"dialog");
    if (pPrint->m_pd.Flags & PD_RETURNDC)
        pPrint->CreatePrinterDC();
    return IDOK;
}

inline HDC CALLBACK MakeDC(LPCWSTR, LPCWSTR pszDevice, LPCWSTR, const DEVMODEW*)
{
    if (pszDevice == nullptr || wcscmp(pszDevice, kName) != 0)
        return nullptr;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = kWidth;
    // A negative height makes the rows run top down, which At relies on.
    bmi.bmiHeader.biHeight = -kHeight;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    g_hDC = ::CreateCompatibleDC(nullptr);
    g_hSheet = ::CreateDIBSection(g_hDC, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&g_pBits), nullptr, 0);
    ::SelectObject(g_hDC, g_hSheet);
    ::PatBlt(g_hDC, 0, 0, kWidth, kHeight, WHITENESS);
    return g_hDC;
}

inline int CALLBACK Spool(HDC hDC, UINT nCall, const DOCINFOW*)
{
    static const wchar_t* const names[] = {L"StartDoc", L"StartPage", L"EndPage", L"EndDoc", L"AbortDoc"};
    // Another DC or a call number above 4 is logged as "?".
    g_calls.push_back(hDC == g_hDC && nCall < 5 ? names[nCall] : L"?");
    // A positive result means success to the caller.
    return 1;
}

inline COLORREF At(int x, int y)
{
    // DIB pixels hold red in bits 16 to 23, COLORREF in the lowest byte. Coordinates must lie on
    // the sheet.
    const DWORD v = g_pBits[y * kWidth + x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

inline int Count(COLORREF clr)
{
    int n = 0;
    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++)
            n += At(x, y) == clr ? 1 : 0;
    return n;
}

}  // namespace printer
