#pragma once
// The pixel checks of the programs run in a real window under Xvfb: each
// place's colour read back from a DC, one line on stderr for each place
// that differs.

#include <afxwin.h>

#include <cstddef>
#include <cstdio>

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
