/*
 * Builds 24- and 32-bit DIB sections and works on their alpha bytes, either straight in the bits
 * or by way of a device context. Both public creators go through one helper that reports failure
 * with a null handle and a null bits pointer, so callers test both before writing pixels. Effects
 * on a bitmap handle share a clipped pixel walk. Effects on the manager's own m_dc copy the area
 * into a temporary section, change it there and blit it back. GDI work is flushed before such
 * copied bits are touched directly.
 */
#include "CZaraDrawManager.h"

#include "CZaraDibScanlines.h"
#include "CZaraGlobalData.h"
#include "CZaraToolBarImages.h"
#include "ZaraBitmapBlit.h"

#include <cstring>

namespace draw_manager_dib {

HBITMAP CreateDib(const CSize& size, int nBitCount, DWORD nImageSize, void** ppBits)
{
    // Cleared before the first early return, so a caller that passes ppBits finds null there after
    // a failure.
    if (ppBits)
        *ppBits = nullptr;
    // A negative cy is let through, because it asks for a top-down section; a negative width has
    // no such meaning.
    if (size.cx <= 0 || size.cy == 0)
        return nullptr;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = size.cx;
    bmi.bmiHeader.biHeight = size.cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = (WORD)nBitCount;
    bmi.bmiHeader.biCompression = BI_RGB;
    bmi.bmiHeader.biSizeImage = nImageSize;
    void* pBits = nullptr;
    HBITMAP hbmp = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hbmp && pBits && ppBits)
        *ppBits = pBits;
    return hbmp;
}

// The 32-bit pixels of a rectangle of a bitmap, row by row; FALSE when the
// bitmap is no 32-bit DIB section.
template <typename F>
void ForEachPixel32(const CRect& rect, HBITMAP hbmp, F f)
{
    CZaraDibScanlines lines;
    if (!lines.Attach(hbmp) || lines.GetBytesPerPixel() != 4)
        return;
    // Clipping to the bitmap keeps row and column indexes inside its bits, even for a reversed or
    // oversized rectangle.
    CRect r = rect;
    r.NormalizeRect();
    r.IntersectRect(r, CRect(0, 0, lines.GetWidth(), lines.GetHeight()));
    if (r.IsRectEmpty())
        return;
    for (int y = r.top; y < r.bottom; ++y) {
        DWORD* row = reinterpret_cast<DWORD*>(lines.GetRow(y));
        for (int x = r.left; x < r.right; ++x)
            f(row[x]);
    }
}

}  // namespace draw_manager_dib

HBITMAP CZaraDrawManager::CreateBitmap32(const CSize& size, void** ppBits)
{
    // The image size field holds a pixel count.
    const DWORD nImageSize = (size.cx > 0) ? (DWORD)size.cx * (DWORD)std::abs(size.cy) : 0;
    return draw_manager_dib::CreateDib(size, 32, nImageSize, ppBits);
}

HBITMAP CZaraDrawManager::CreateBitmap24(const CSize& size, void** ppBits)
{
    return draw_manager_dib::CreateDib(size, 24, 0, ppBits);
}

// Returns a new 32-bit section that the caller must delete, or null. A 32-bit source that is
// itself a section keeps its alpha, and clrTransparent plays no part there. Other sources are
// blitted and then given alpha 255, with pixels of the key colour cleared to zero.
HBITMAP CZaraDrawManager::CreateBitmap32FromBitmap(HBITMAP hbmp, COLORREF clrTransparent)
{
    if (!hbmp)
        return nullptr;
    BITMAP bm = {};
    if (!::GetObject(hbmp, sizeof(bm), &bm))
        return nullptr;
    // The positive height makes the copy bottom-up, the row order requested from GetDIBits below.
    const int nHeight = std::abs(bm.bmHeight);
    void* pBits = nullptr;
    HBITMAP hCopy = CreateBitmap32(CSize(bm.bmWidth, nHeight), &pBits);
    if (!hCopy || !pBits) {
        if (hCopy)
            ::DeleteObject(hCopy);
        return nullptr;
    }
    const size_t nPixels = (size_t)bm.bmWidth * nHeight;

    if (bm.bmBitsPixel == 32 && bm.bmBits) {
        // GetDIBits hands the rows over bottom-up whichever way the source
        // lies (its section does not tell), with the alpha bytes as they are.
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = bm.bmWidth;
        bmi.bmiHeader.biHeight = nHeight;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        HDC hdcScreen = ::GetDC(nullptr);
        const int nRows = ::GetDIBits(hdcScreen, hbmp, 0, (UINT)nHeight, pBits, &bmi, DIB_RGB_COLORS);
        ::ReleaseDC(nullptr, hdcScreen);
        // When not all rows arrive, the raw bits are copied in the source's own row order. 32-bit
        // rows have no padding, so nPixels * 4 covers them.
        if (nRows != nHeight)
            std::memcpy(pBits, bm.bmBits, nPixels * 4);
        return hCopy;
    }

    if (!zara::BlitBitmap(hCopy, hbmp, bm.bmWidth, nHeight))
        return hCopy;  // unreadable source: the bits stay zero

    DWORD* pPixels = static_cast<DWORD*>(pBits);
    if (clrTransparent == (COLORREF)-1) {
        for (size_t i = 0; i < nPixels; ++i)
            pPixels[i] |= 0xFF000000;
    } else {
        // The comparison takes in the top byte, so it has to come before alpha is ORed in. With a
        // key of 0x00FF00FF, that pixel becomes 0 while 0x00112233 becomes 0xFF112233.
        const DWORD key = ColorToPixel(clrTransparent);
        for (size_t i = 0; i < nPixels; ++i)
            pPixels[i] = pPixels[i] == key ? 0 : (pPixels[i] | 0xFF000000);
    }
    return hCopy;
}

void CZaraDrawManager::AlphaBlendOrStretch(CDC* pDstDC, const CRect& rectDst, CDC* pSrcDC,
                                           const CRect& rectSrc, BYTE nOpacity)
{
    if (!pDstDC || !pSrcDC)
        return;
    if (CZaraToolBarImages::s_pfAlphaBlend && !g_globalData.m_bIsWin9x) {
        // AC_SRC_ALPHA expects source colours already multiplied by their alpha; nOpacity then
        // scales the whole image on top of that.
        BLENDFUNCTION bf = {AC_SRC_OVER, 0, nOpacity, AC_SRC_ALPHA};
        CZaraToolBarImages::s_pfAlphaBlend(pDstDC->GetSafeHdc(), rectDst.left, rectDst.top,
                                           rectDst.Width(), rectDst.Height(),
                                           pSrcDC->GetSafeHdc(), rectSrc.left, rectSrc.top,
                                           rectSrc.Width(), rectSrc.Height(), bf);
        return;
    }
    // Plain copies ignore both nOpacity and the source alpha, so the destination rectangle is
    // overwritten.
    if (rectDst.Size() == rectSrc.Size())
        pDstDC->BitBlt(rectDst.left, rectDst.top, rectDst.Width(), rectDst.Height(), pSrcDC,
                       rectSrc.left, rectSrc.top, SRCCOPY);
    else
        pDstDC->StretchBlt(rectDst.left, rectDst.top, rectDst.Width(), rectDst.Height(), pSrcDC,
                           rectSrc.left, rectSrc.top, rectSrc.Width(), rectSrc.Height(), SRCCOPY);
}

void CZaraDrawManager::SetAlphaChannel(const CRect& rect, BYTE nAlpha)
{
    const int cx = rect.Width();
    const int cy = rect.Height();
    void* pBits = nullptr;
    HBITMAP hDib = CreateBitmap32(CSize(cx, cy), &pBits);
    if (!hDib || !pBits) {
        if (hDib)
            ::DeleteObject(hDib);
        return;
    }
    CDC dcMem;
    if (dcMem.CreateCompatibleDC(&m_dc)) {
        HGDIOBJ hOld = dcMem.SelectObject(hDib);
        if (hOld) {
            dcMem.BitBlt(0, 0, cx, cy, &m_dc, rect.left, rect.top, SRCCOPY);
            ::GdiFlush();
            DWORD* p = static_cast<DWORD*>(pBits);
            // OR can only add bits, so the result equals nAlpha where the copied alpha byte is
            // zero. SetBitmapAlpha, by contrast, replaces the byte.
            const DWORD a = (DWORD)nAlpha << 24;
            for (size_t i = 0, n = (size_t)cx * cy; i < n; ++i)
                p[i] |= a;
            m_dc.BitBlt(rect.left, rect.top, cx, cy, &dcMem, 0, 0, SRCCOPY);
            // The section must be out of the DC before DeleteObject can free it.
            dcMem.SelectObject(hOld);
        }
    }
    ::DeleteObject(hDib);
}

void CZaraDrawManager::SetBitmapAlpha(const CRect& rect, HBITMAP hbmp, BYTE nAlpha)
{
    if (!hbmp || rect.IsRectEmpty())
        return;
    const DWORD a = (DWORD)nAlpha << 24;
    draw_manager_dib::ForEachPixel32(rect, hbmp,
                                     [a](DWORD& px) { px = (px & 0x00FFFFFF) | a; });
}

void CZaraDrawManager::MakeColorTransparent(const CRect& rect, HBITMAP hbmp, COLORREF clr)
{
    if (!hbmp || rect.IsRectEmpty())
        return;
    const DWORD key = ColorToPixel(clr);
    draw_manager_dib::ForEachPixel32(rect, hbmp, [key](DWORD& px) {
        // Alpha is masked off the pixel, so a match counts whatever its alpha is. The whole pixel
        // goes to zero, not just its alpha, as blending with premultiplied colours needs.
        if ((px & 0x00FFFFFF) == key)
            px = 0;
    });
}
