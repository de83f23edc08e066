/*
 * Gives a test two views of one bitmap: drawing goes in through the DC and pixels come out through
 * Pixel or, in bulk, Bits. The constructor builds both views and the destructor takes them apart.
 */
#pragma once
// A 32-bit top-down DIB section selected into a memory DC, for pixel checks.

#include <afxwin.h>

namespace wizardtest {

class DibCanvas {
public:
    DibCanvas(int width, int height) : m_width(width), m_height(height)
    {
        m_dc.CreateCompatibleDC(nullptr);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        // A negative height puts the top row first, so pixel (x, y) is at index y * width + x of
        // Bits.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_hBitmap = ::CreateDIBSection(m_dc.GetSafeHdc(), &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
        m_old = m_dc.SelectObject(m_hBitmap);
    }
    ~DibCanvas()
    {
        // GDI does not delete a bitmap that is still selected into a DC.
        m_dc.SelectObject(m_old);
        ::DeleteObject(m_hBitmap);
    }
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    bool IsValid() const { return m_hBitmap != nullptr; }
    CDC& DC() { return m_dc; }
    void Fill(COLORREF color) { m_dc.FillSolidRect(0, 0, m_width, m_height, color); }
    COLORREF Pixel(int x, int y) { return m_dc.GetPixel(x, y); }
    // The flush finishes batched drawing before the memory is read.
    const DWORD* Bits() const
    {
        ::GdiFlush();
        return static_cast<const DWORD*>(m_bits);
    }
    int PixelCount() const { return m_width * m_height; }

private:
    int m_width;
    int m_height;
    CDC m_dc;
    HBITMAP m_hBitmap = nullptr;
    void* m_bits = nullptr;
    HGDIOBJ m_old = nullptr;
};

}  // namespace wizardtest
