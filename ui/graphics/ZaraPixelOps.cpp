/*
 * Recolours, rotates and builds GDI bitmaps. The colour operations each supply a COLORREF mapping
 * to ProcessPixels, which decides which pixels to visit and writes the results back into the same
 * bitmap. Rotation and icon conversion instead produce a new bitmap. Where the pixel bits are
 * reachable they are used directly; ProcessPixels and RotateBitmap90 otherwise fall back to
 * GetPixel and SetPixel on memory DCs.
 */
#include "ZaraPixelOps.h"

#include "CMemoryDC.h"
#include "CZaraColorLookupTable.h"
#include "CZaraDibScanlines.h"
#include "CZaraDrawManager.h"
#include "CZaraGlobalUtils.h"
#include "ZaraColorMath.h"

#include <cmath>

namespace pixel_ops {

// Maps the colour of every pixel that is to be processed. F: COLORREF -> COLORREF.
template <typename F>
BOOL ProcessPixels(HBITMAP hbmp, COLORREF clrTransparent, BOOL bIgnoreAlpha, int nMinBits, F map)
{
    if (!hbmp)
        return FALSE;
    BITMAP bm = {};
    if (!::GetObject(hbmp, sizeof(bm), &bm) || bm.bmBitsPixel < nMinBits)
        return FALSE;

    CZaraDibScanlines lines;
    // bmBits is set only for DIB sections. A failed Attach is not an error, since the GDI loop
    // below then does the work.
    if ((bm.bmBitsPixel == 24 || bm.bmBitsPixel == 32) && bm.bmBits && lines.Attach(hbmp)) {
        const int bpp = lines.GetBytesPerPixel();
        const BOOL bUseAlpha = bpp == 4 && !bIgnoreAlpha;
        for (int y = 0; y < lines.GetHeight(); ++y) {
            BYTE* p = lines.GetRow(y);
            for (int x = 0; x < lines.GetWidth(); ++x, p += bpp) {
                if (bUseAlpha) {
                    // With alpha in use, clrTransparent is not compared at all; alpha 0 alone
                    // excludes a pixel.
                    if (p[3] == 0)
                        continue;
                } else if (RGB(p[2], p[1], p[0]) == clrTransparent) {
                    continue;
                }
                const COLORREF c = map(RGB(p[2], p[1], p[0]));
                p[0] = GetBValue(c);
                p[1] = GetGValue(c);
                p[2] = GetRValue(c);
                // The map works on the premultiplied colour and may lift it above alpha. A grey of
                // 100 at alpha 100, doubled to 200, is brought back to 100 here.
                if (bUseAlpha)
                    zara::ClampPremultipliedPixel(p, p[3]);
            }
        }
        return TRUE;
    }

    HDC hdc = ::CreateCompatibleDC(nullptr);
    if (!hdc)
        return FALSE;
    // Selection fails, for example, while the bitmap is selected into another DC.
    HGDIOBJ hOld = ::SelectObject(hdc, hbmp);
    if (!hOld) {
        ::DeleteDC(hdc);
        return FALSE;
    }
    const int h = std::abs(bm.bmHeight);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < bm.bmWidth; ++x) {
            const COLORREF c = ::GetPixel(hdc, x, y);
            // CLR_INVALID is GetPixel's failure value. This path has no alpha to consult, so
            // bIgnoreAlpha plays no part.
            if (c == CLR_INVALID || c == clrTransparent)
                continue;
            ::SetPixel(hdc, x, y, map(c));
        }
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    return TRUE;
}

}  // namespace pixel_ops

void zara::ClampPremultipliedPixel(BYTE* p, BYTE nAlpha)
{
    if (!p || nAlpha == 255)
        return;
    const BYTE nMax = std::max(p[0], std::max(p[1], p[2]));
    // This also catches a black pixel, where nMax is 0, before the division below.
    if (nAlpha >= nMax)
        return;
    // One factor for all three channels keeps their proportions: 200, 100, 50 with alpha 100 gives
    // 0.5 and so 100, 50, 25.
    const double f = (double)nAlpha / nMax;
    for (int i = 0; i < 3; ++i)
        p[i] = (BYTE)std::min((int)(p[i] * f), (int)nAlpha);
}

BYTE zara::GrayValue(BYTE r, BYTE g, BYTE b, double dblLightness)
{
    // The weights add up to 1, so a grey keeps its level at lightness 1. The fraction is cut off:
    // pure red gives 76.245 and returns 76.
    const double v = (0.299 * r + 0.587 * g + 0.114 * b) * dblLightness;
    return (BYTE)(v < 0 ? 0 : (v > 255 ? 255 : (int)v));
}

BOOL zara::GrayBitmap(HBITMAP hbmp, COLORREF clrTransparent, BOOL bIgnoreAlpha, double dblLightness)
{
    dblLightness = std::max(0.0, std::min(2.0, dblLightness));
    BITMAP bm = {};
    if (!hbmp || !::GetObject(hbmp, sizeof(bm), &bm) || bm.bmBitsPixel <= 3)
        return FALSE;
    // Such pixels carry no alpha, so the caller's bIgnoreAlpha is replaced by TRUE.
    if (bm.bmBitsPixel <= 8) {
        // Few colours: four grey levels from the HLS lightness.
        return pixel_ops::ProcessPixels(hbmp, clrTransparent, TRUE, 4, [dblLightness](COLORREF c) {
            double H, S, L;
            zara::ColorToHls(c, H, S, L);
            double dv = dblLightness * L * 255;
            // A lightness of 0.5 with factor 1 gives 127.5, cut to 127, and so the grey 128. White
            // needs the full 255; anything from 128 to 254 becomes 192.
            const int v = (int)std::max(0.0, std::min(255.0, dv));
            if (v < 64)
                return RGB(0, 0, 0);
            if (v < 128)
                return RGB(128, 128, 128);
            if (v < 255)
                return RGB(192, 192, 192);
            return RGB(255, 255, 255);
        });
    }
    return pixel_ops::ProcessPixels(hbmp, clrTransparent, bIgnoreAlpha, 4,
                                    [dblLightness](COLORREF c) {
                                        const BYTE g = GrayValue(GetRValue(c), GetGValue(c),
                                                                 GetBValue(c), dblLightness);
                                        return RGB(g, g, g);
                                    });
}

BOOL zara::ApplyColorLookupTable(HBITMAP hbmp, COLORREF clrTransparent, BOOL bIgnoreAlpha,
                                 const CZaraColorLookupTable& table, BOOL bGrayFirst)
{
    // Bitmaps below 16 bits per pixel are refused with FALSE.
    return pixel_ops::ProcessPixels(hbmp, clrTransparent, bIgnoreAlpha, 16,
                                    [&table, bGrayFirst](COLORREF c) {
                                        int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
                                        // The integer weights add up to 1000, so the grey stays
                                        // within 0..255 as a table index. All three tables are
                                        // then read at the same index.
                                        if (bGrayFirst)
                                            r = g = b = (299 * r + 587 * g + 114 * b) / 1000;
                                        return RGB(table.Red(r), table.Green(g), table.Blue(b));
                                    });
}

COLORREF zara::ShadeColor(COLORREF clr, double dblFactor)
{
    dblFactor = std::max(0.0, std::min(2.0, dblFactor));
    COLORREF clrTarget = RGB(0, 0, 0);
    // The upper half of the range starts again from the unchanged colour: 1.25 becomes white at 25
    // percent. Exactly 1.0 stays in the black half at 100 percent.
    if (dblFactor > 1.0) {
        clrTarget = RGB(255, 255, 255);
        dblFactor -= 1.0;
    }
    const int p = std::max(0, std::min(100, (int)std::floor(dblFactor * 100 + 0.5)));
    return CZaraDrawManager::MixColorsPercent(clrTarget, clr, p);
}

BOOL zara::ShadeBitmap(HBITMAP hbmp, COLORREF clrTransparent, BOOL bIgnoreAlpha, double dblFactor)
{
    return pixel_ops::ProcessPixels(hbmp, clrTransparent, bIgnoreAlpha, 16,
                                    [dblFactor](COLORREF c) { return ShadeColor(c, dblFactor); });
}

BOOL zara::LightenDarkenBitmap(HBITMAP hbmp, COLORREF clrTransparent, double dblFactor)
{
    // Factor 1 changes nothing and succeeds before the bitmap is looked at, even for a null
    // handle.
    if (dblFactor == 1.0)
        return TRUE;
    BITMAP bm = {};
    // ProcessPixels would accept a bitmap without reachable bits, so the limit to DIB sections has
    // to be enforced here.
    if (!hbmp || !::GetObject(hbmp, sizeof(bm), &bm) || !bm.bmBits ||
        (bm.bmBitsPixel != 24 && bm.bmBitsPixel != 32))
        return FALSE;
    // Alpha decides for 32-bit pixels; the transparent colour for 24-bit ones.
    return pixel_ops::ProcessPixels(hbmp, clrTransparent, FALSE, 24, [dblFactor](COLORREF c) {
        // The two calls take different scales: 1.2 lightens by 0.2, while 0.8 is handed to
        // DarkenColor as it is.
        return dblFactor > 1.0 ? CZaraDrawManager::LightenColor(c, dblFactor - 1.0, TRUE)
                               : CZaraDrawManager::DarkenColor(c, dblFactor, TRUE);
    });
}

HBITMAP zara::RotateBitmap90(HBITMAP hbmp, BOOL bCounterClockwise)
{
    BITMAP bm = {};
    if (!hbmp || !::GetObject(hbmp, sizeof(bm), &bm))
        return nullptr;
    const int W = bm.bmWidth;
    const int H = std::abs(bm.bmHeight);

    if (bm.bmBits && bm.bmBitsPixel >= 24) {
        const int bpp = bm.bmBitsPixel / 8;
        void* pDstBits = nullptr;
        HBITMAP hDst = bpp == 4 ? CZaraDrawManager::CreateBitmap32(CSize(H, W), &pDstBits)
                                : CZaraDrawManager::CreateBitmap24(CSize(H, W), &pDstBits);
        if (!hDst || !pDstBits) {
            if (hDst)
                ::DeleteObject(hDst);
            return nullptr;
        }
        // DIB rows are padded to a multiple of four bytes: five 24-bit pixels use 15 bytes but
        // take 16. Source and target widths differ, so each needs its own stride.
        const int nSrcStride = ((W * bm.bmBitsPixel + 31) / 32) * 4;
        const int nDstStride = ((H * bm.bmBitsPixel + 31) / 32) * 4;
        const BYTE* pSrc = static_cast<const BYTE*>(bm.bmBits);
        BYTE* pDst = static_cast<BYTE*>(pDstBits);
        for (int i = 0; i < H; ++i)
            for (int j = 0; j < W; ++j) {
                // Source row i becomes one target column. With W 3 and H 2, the first pixel of row
                // 0 goes to row 0, column 1, or with bCounterClockwise to row 2, column 0.
                const int xSrc = bCounterClockwise ? W - 1 - j : j;
                const int xDst = bCounterClockwise ? i : H - 1 - i;
                std::memcpy(pDst + (size_t)j * nDstStride + (size_t)xDst * bpp,
                            pSrc + (size_t)i * nSrcStride + (size_t)xSrc * bpp, bpp);
            }
        return hDst;
    }

    HDC hdcScreen = ::GetDC(nullptr);
    HDC hdcSrc = ::CreateCompatibleDC(hdcScreen);
    HDC hdcDst = ::CreateCompatibleDC(hdcScreen);
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would give a
    // monochrome result.
    HBITMAP hDst = ::CreateCompatibleBitmap(hdcScreen, H, W);
    ::ReleaseDC(nullptr, hdcScreen);
    if (hdcSrc && hdcDst && hDst) {
        HGDIOBJ hOldSrc = ::SelectObject(hdcSrc, hbmp);
        HGDIOBJ hOldDst = ::SelectObject(hdcDst, hDst);
        if (hOldSrc && hOldDst)
            for (int i = 0; i < H; ++i)
                for (int j = 0; j < W; ++j) {
                    const int xSrc = bCounterClockwise ? W - 1 - j : j;
                    const int xDst = bCounterClockwise ? i : H - 1 - i;
                    ::SetPixel(hdcDst, xDst, j, ::GetPixel(hdcSrc, xSrc, i));
                }
        // Both bitmaps must leave their DCs before the target can be deleted or handed to the
        // caller.
        if (hOldSrc)
            ::SelectObject(hdcSrc, hOldSrc);
        if (hOldDst)
            ::SelectObject(hdcDst, hOldDst);
        if (!hOldSrc || !hOldDst) {
            ::DeleteObject(hDst);
            hDst = nullptr;
        }
    } else if (hDst) {
        ::DeleteObject(hDst);
        hDst = nullptr;
    }
    if (hdcSrc)
        ::DeleteDC(hdcSrc);
    if (hdcDst)
        ::DeleteDC(hdcDst);
    return hDst;
}

HBITMAP zara::CreateAlphaBitmapFromIcon(HICON hIcon)
{
    if (!hIcon)
        return nullptr;
    const CSize size = CZaraGlobalUtils::GetIconSize(hIcon);
    if (size.cx <= 0 || size.cy <= 0)
        return nullptr;

    CMemoryDC dcColor;
    dcColor.SetSize(size);
    if (!dcColor.m_bmp.GetSafeHandle() ||
        !::GetObject(dcColor.m_bmp.GetSafeHandle(), sizeof(BITMAP), &dcColor.m_bitmap) ||
        !dcColor.m_bitmap.bmBits)
        return nullptr;
    ::DrawIconEx(dcColor.m_dc.GetSafeHdc(), 0, 0, hIcon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
    ::GdiFlush();

    // GDI batches its drawing, so the GdiFlush above has to come before the bits are read.
    DWORD* pColor = static_cast<DWORD*>(dcColor.m_bitmap.bmBits);
    // Rows of 32-bit pixels need no padding, so the image can be walked as one flat array.
    const size_t nPixels = (size_t)size.cx * size.cy;
    BOOL bHasAlpha = FALSE;
    // A single non-zero alpha byte is enough to treat the icon as having its own alpha.
    for (size_t i = 0; i < nPixels && !bHasAlpha; ++i)
        bHasAlpha = (pColor[i] & 0xFF000000) != 0;

    if (!bHasAlpha) {
        CMemoryDC dcMask;
        dcMask.SetSize(size);
        if (!dcMask.m_bmp.GetSafeHandle() ||
            !::GetObject(dcMask.m_bmp.GetSafeHandle(), sizeof(BITMAP), &dcMask.m_bitmap) ||
            !dcMask.m_bitmap.bmBits)
            return nullptr;
        ::DrawIconEx(dcMask.m_dc.GetSafeHdc(), 0, 0, hIcon, size.cx, size.cy, 0, nullptr, DI_MASK);
        ::GdiFlush();
        const DWORD* pMask = static_cast<const DWORD*>(dcMask.m_bitmap.bmBits);
        for (size_t i = 0; i < nPixels; ++i) {
            // The mask is black where the icon is opaque and white where it is transparent, so the
            // inverted red byte is the alpha: 0 becomes 255. The cast to BYTE drops the high bits
            // that ~ sets after promotion to int.
            const BYTE nRed = (BYTE)((pMask[i] >> 16) & 0xFF);
            pColor[i] = (pColor[i] & 0x00FFFFFF) | ((DWORD)(BYTE)~nRed << 24);
        }
    }
    return CZaraDrawManager::CreateBitmap32FromBitmap((HBITMAP)dcColor.m_bmp.GetSafeHandle(), (COLORREF)-1);
}
