#pragma once
// Canvases and images for the back ends' pixel checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "CZaraGraphicsManagerGDI.h"
#include "CZaraDrawManager.h"
#include "DibCanvas.h"

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlue = RGB(0, 0, 255);

inline CZaraColor Opaque(COLORREF clr) { return CZaraColor(clr, 1.0); }

// A top-down 32-bit opaque DIB section: columns below nSplit in the left
// colour, the others in the right one. The caller deletes it.
inline HBITMAP MakeSplitBitmap(int cx, int cy, int nSplit, COLORREF clrLeft, COLORREF clrRight)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hbmp = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    DWORD* p = static_cast<DWORD*>(pBits);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            const COLORREF c = x < nSplit ? clrLeft : clrRight;
            p[y * cx + x] = 0xFF000000 | CZaraDrawManager::ColorToPixel(c);
        }
    return hbmp;
}

// The box of the pixels that are not white; empty when there are none.
inline CRect InkBox(const DibCanvas& canvas)
{
    CRect rect(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (canvas.Pixel(x, y) != kWhite) {
                rect.left = std::min(rect.left, (LONG)x);
                rect.top = std::min(rect.top, (LONG)y);
                rect.right = std::max(rect.right, (LONG)x + 1);
                rect.bottom = std::max(rect.bottom, (LONG)y + 1);
            }
    return rect.left == INT_MAX ? CRect() : rect;
}

// A canvas with a GDI manager drawing straight onto it.
class GdiCanvasTest : public ::testing::Test {
protected:
    GdiCanvasTest() : canvas(100, 100, kWhite), manager(&canvas.DC(), FALSE) {}
    ~GdiCanvasTest() override { CZaraGraphicsManagerGDI::EnableAlphaFills(FALSE); }

    // Pixels neither of the two colours (within the tolerance).
    int CountBetween(COLORREF a, COLORREF b, int nTolerance = 8) const
    {
        int n = 0;
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x) {
                const COLORREF c = canvas.Pixel(x, y);
                if (!DibCanvas::Near(c, a, nTolerance) && !DibCanvas::Near(c, b, nTolerance))
                    ++n;
            }
        return n;
    }

    DibCanvas canvas;
    CZaraGraphicsManagerGDI manager;
};
