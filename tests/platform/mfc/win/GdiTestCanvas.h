#pragma once
// A memory DC with a top-down 32-bit DIB section selected, whose pixels the
// tests read straight from memory.

#include "afxcmn.h"

class GdiTestCanvas {
public:
    GdiTestCanvas(int width, int height, COLORREF fill = RGB(255, 255, 255))
        : m_width(width), m_height(height)
    {
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateDIBSection32(width, height, reinterpret_cast<void**>(&m_bits));
        m_pOld = m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, width, height, fill);
    }
    ~GdiTestCanvas()
    {
        if (m_pOld)
            m_dc.SelectObject(m_pOld);
    }

    // Takes the bitmap out of the DC (a bitmap selected in one DC cannot be
    // used by another); the pixels stay readable.
    void Unselect()
    {
        if (m_pOld)
            m_dc.SelectObject(m_pOld);
        m_pOld = nullptr;
    }

    CDC& dc() { return m_dc; }
    CBitmap& bitmap() { return m_bitmap; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    COLORREF Pixel(int x, int y) const
    {
        ::GdiFlush();
        DWORD v = m_bits[y * m_width + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    // Pixels of colour c inside the rectangle.
    int Count(const RECT& r, COLORREF c) const
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; y++)
            for (int x = r.left; x < r.right; x++)
                n += Pixel(x, y) == c;
        return n;
    }

private:
    int m_width, m_height;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOld = nullptr;
    DWORD* m_bits = nullptr;
};
