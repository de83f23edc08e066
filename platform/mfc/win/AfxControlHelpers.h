#pragma once
// Small helpers shared by the control wrappers.

#include "afx.h"
#include <commctrl.h>

namespace afxwin_detail {

// Registers the common-control classes of an ICC_* group once per process,
// so a wrapper's Create works whether or not the program did it at start-up.
BOOL EnsureCommonControls(DWORD dwICC);

// Module holding a resource: the resource module (AfxGetResourceHandle)
// when it has it, else the program itself.
HINSTANCE FindResourceModule(LPCTSTR lpszName, LPCTSTR lpszType);

// Reads a text of unknown length through fetch(buffer, capacity), which
// returns the characters copied; grows the buffer while the text may have
// been cut off.
template <class Fetch>
CString FetchGrowingText(Fetch fetch, int nFirstGuess = 256)
{
    CString text;
    for (int cap = nFirstGuess;; cap *= 2) {
        LPWSTR buf = text.GetBuffer(cap);
        buf[0] = L'\0';
        int got = fetch(buf, cap);
        if (got < 0)
            got = 0;
        if (got < cap - 1 || cap >= (1 << 24)) {
            text.ReleaseBuffer(got < cap ? got : cap - 1);
            return text;
        }
        text.ReleaseBuffer(0);
    }
}

} // namespace afxwin_detail
