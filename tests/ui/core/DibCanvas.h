/*
 * Lets a test draw with GDI through DC() and then read the result straight from the bitmap's
 * memory. Access to that memory goes through a GdiFlush first, and colours are converted between
 * COLORREF, with red in the low byte, and the DIB's layout, with blue there. A second helper swaps
 * the process-wide AlphaBlend pointer of CZaraToolBarImages and puts it back at the end of its
 * scope.
 */
#pragma once
// A memory DC over a top-down 32-bit DIB section, for pixel checks of
// drawing code: pixel (x, y) is row y from the top.

#include "afxwin.h"

#include "CZaraToolBarImages.h"

#include <cstdlib>

class DibCanvas {
public:
    DibCanvas(int cx, int cy, COLORREF clrBackground = RGB(255, 255, 255)) : m_cx(cx), m_cy(cy)
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = cx;
        // The negative height puts the top row first in memory. With 32 bits a pixel the rows have
        // no padding, so y * m_cx + x finds a pixel.
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        void* pBits = nullptr;
        m_hbmp = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_pBits = static_cast<DWORD*>(pBits);
        m_dc.Attach(::CreateCompatibleDC(nullptr));
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hbmp);
        Fill(clrBackground);
    }
    // The old bitmap is selected back first, since GDI does not delete a bitmap that a DC still
    // holds.
    ~DibCanvas()
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        m_dc.DeleteDC();
        ::DeleteObject(m_hbmp);
    }
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    bool IsValid() const { return m_hbmp != nullptr && m_pBits != nullptr; }
    CDC& DC() { return m_dc; }
    HBITMAP Bitmap() const { return m_hbmp; }
    // The pixels as 0x00RRGGBB, row by row from the top.
    const DWORD* Bits() const
    {
        ::GdiFlush();
        // GDI batches drawing calls, so without the flush the memory could lag behind them.
        // Drawing done later needs a new call.
        return m_pBits;
    }
    int PixelCount() const { return m_cx * m_cy; }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }

    void Fill(COLORREF clr)
    {
        ::GdiFlush();
        // Red and blue change places: RGB(1, 2, 3) is 0x00030201 and is stored as 0x00010203.
        const DWORD px = ((clr & 0xFF) << 16) | (clr & 0xFF00) | ((clr >> 16) & 0xFF);
        for (int i = 0; i < m_cx * m_cy; ++i)
            m_pBits[i] = px;
    }
    DWORD Raw(int x, int y) const
    {
        ::GdiFlush();
        return m_pBits[y * m_cx + x];
    }
    COLORREF Pixel(int x, int y) const
    {
        // The top byte is dropped here; Raw() keeps it for checks of alpha.
        const DWORD p = Raw(x, y);
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    void SetRaw(int x, int y, DWORD px)
    {
        ::GdiFlush();
        m_pBits[y * m_cx + x] = px;
    }
    // Pixels in the area differing from clr by more than the tolerance.
    int CountNot(COLORREF clr, int nTolerance = 1) const
    {
        int n = 0;
        for (int y = 0; y < m_cy; ++y)
            for (int x = 0; x < m_cx; ++x)
                if (!Near(Pixel(x, y), clr, nTolerance))
                    ++n;
        return n;
    }
    static bool Near(COLORREF a, COLORREF b, int nTolerance = 1)
    {
        // The bytes are subtracted as int, so 0 - 255 is -255 and does not wrap. Each channel must
        // pass by itself.
        return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance &&
               std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
               std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
    }

private:
    int m_cx;
    int m_cy;
    HBITMAP m_hbmp;
    // Belongs to m_hbmp and goes with it, so it is not freed separately.
    DWORD* m_pBits;
    CDC m_dc;
    HGDIOBJ m_hOld;
};

// Binds or unbinds AlphaBlend for the life of a test.
class ScopedAlphaBlend {
public:
    explicit ScopedAlphaBlend(bool bBound) : m_pfSaved(CZaraToolBarImages::s_pfAlphaBlend)
    {
        // Loaded once and not released, so a pointer taken from it stays valid.
        static HMODULE s_hMsimg = ::LoadLibrary(L"msimg32.dll");
        CZaraToolBarImages::s_pfAlphaBlend =
            bBound && s_hMsimg
                ? reinterpret_cast<ZARA_ALPHABLEND>(::GetProcAddress(s_hMsimg, "AlphaBlend"))
                : nullptr;
    }
    ~ScopedAlphaBlend() { CZaraToolBarImages::s_pfAlphaBlend = m_pfSaved; }

private:
    ZARA_ALPHABLEND m_pfSaved;
};
