#pragma once
// The pixel checks of the programs run in a real window under Xvfb: each
// place's colour read back from a DC, one line on stderr for each place
// that differs.

#include <afxwin.h>

#include <cstddef>
#include <cstdio>
#include <cwchar>

struct ExpectedPixel {
    const char* pszPlace;
    CPoint pt;
    COLORREF clr;
};

template <std::size_t N>
bool CheckPixels(CDC& dc, const ExpectedPixel (&expected)[N])
{
    bool bOk = true;
    for (const ExpectedPixel& e : expected) {
        const COLORREF clr = dc.GetPixel(e.pt);
        if (clr != e.clr) {
            std::fprintf(stderr, "%s at (%ld, %ld): %06lx, expected %06lx\n", e.pszPlace, e.pt.x, e.pt.y,
                         (unsigned long)clr, (unsigned long)e.clr);
            bOk = false;
        }
    }
    return bOk;
}

// The window programs' start: "--check" on the command line asks for the
// checks; the sample window is a plain overlapped one on the work-space
// colour, deleted when it cannot be made.
inline bool IsCheckRun(LPCWSTR lpszCmdLine)
{
    return std::wcsstr(lpszCmdLine ? lpszCmdLine : L"", L"--check") != nullptr;
}

inline bool CreateSampleWindow(CWnd* pWnd, LPCWSTR lpszTitle, const CRect& rect)
{
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                            ::GetSysColorBrush(COLOR_APPWORKSPACE));
    if (pWnd->CreateEx(0, lpszClass, lpszTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect, nullptr, 0))
        return true;
    delete pWnd;
    return false;
}

// A modeless sample dialog of the template, shown at (40, 40); deleted when
// it cannot be made.
inline bool ShowSampleDialog(CDialog* pDialog, UINT nIDTemplate)
{
    if (!pDialog->Create(nIDTemplate, nullptr)) {
        // Said aloud: a check that ends here would otherwise fail silently.
        std::fprintf(stderr, "failed: the sample dialog %u could not be created (error %lu)\n", nIDTemplate,
                     static_cast<unsigned long>(::GetLastError()));
        delete pDialog;
        return false;
    }
    pDialog->SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    pDialog->ShowWindow(SW_SHOW);
    return true;
}
