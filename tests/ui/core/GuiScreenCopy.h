#pragma once
// The client area of a window read back from the screen, for the programs
// that check their pixels in a real window under Xvfb.

#include <afxwin.h>

class ScreenCopy {
public:
    explicit ScreenCopy(CWnd* pWnd)
    {
        pWnd->GetClientRect(m_rect);
        CClientDC dcWnd(pWnd);
        CDC dcMem;
        dcMem.CreateCompatibleDC(&dcWnd);
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = m_rect.Width();
        bmi.bmiHeader.biHeight = -m_rect.Height();
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        void* pBits = nullptr;
        m_hbmp = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_pPixels = static_cast<const DWORD*>(pBits);
        HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), m_hbmp);
        dcMem.BitBlt(0, 0, m_rect.Width(), m_rect.Height(), &dcWnd, 0, 0, SRCCOPY);
        ::GdiFlush();
        ::SelectObject(dcMem.GetSafeHdc(), hOld);
    }
    ~ScreenCopy() { ::DeleteObject(m_hbmp); }
    ScreenCopy(const ScreenCopy&) = delete;
    ScreenCopy& operator=(const ScreenCopy&) = delete;

    COLORREF Pixel(CPoint pt) const
    {
        const DWORD px = m_pPixels[pt.y * m_rect.Width() + pt.x];
        return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
    }
    // Pixels of one colour in a rectangle of the client area.
    int Count(const CRect& rect, COLORREF clr) const
    {
        int n = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                n += Pixel(CPoint(x, y)) == clr;
        return n;
    }

private:
    CRect m_rect;
    HBITMAP m_hbmp;
    const DWORD* m_pPixels;
};
