#pragma once
// Bitmaps and canvases for the image-strip tests: DIB sections filled from
// code and read back pixel by pixel (x, y counted from the top).

#include "afxwin.h"

#include <functional>
#include <string>

namespace strip_test {

struct Rgba {
    BYTE r, g, b, a;
};

// A bottom-up DIB section of nBits (16, 24 or 32) whose pixel (x, y) is
// fill(x, y); 32-bit pixels are stored as given (premultiply yourself).
HBITMAP MakeDib(int cx, int cy, int nBits, const std::function<Rgba(int, int)>& fill);
// Pixel (x, y) of a 24- or 32-bit DIB section.
Rgba PixelOf(HBITMAP hbmp, int x, int y);
SIZE SizeOf(HBITMAP hbmp);
int BitsOf(HBITMAP hbmp);

// A 32-bit white canvas selected into a memory DC.
class Canvas {
public:
    Canvas(int cx, int cy, COLORREF clrFill = RGB(255, 255, 255));
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    CDC* DC() { return &m_dc; }
    Rgba At(int x, int y) const;
    // Pixels differing from the fill colour.
    int CountChanged() const;
    CRect ChangedBounds() const;

private:
    CDC m_dc;
    HBITMAP m_hbmp;
    HGDIOBJ m_hOld;
    DWORD* m_pBits;
    int m_cx, m_cy;
    COLORREF m_clrFill;
};

std::wstring TempFile(const wchar_t* pszName);
bool FileStartsWith(const std::wstring& path, const char* pszBytes, size_t n);

}  // namespace strip_test
