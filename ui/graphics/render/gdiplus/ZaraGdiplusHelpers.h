#pragma once
// Helpers of the GDI+ back end over GDI+'s flat API: the rounded-rectangle
// path, bitmaps that keep their alpha, texture brushes with an opacity and
// fonts that fall back to the generic sans-serif family. Each returns a
// new native object (the caller deletes it) or NULL.

#include <windows.h>

#include <gdiplus.h>

namespace zara {

// Four corner arcs joined into a closed figure; NULL for a rectangle of no
// area or a radius of 0 or less. A negative width or height counts from
// the other side.
Gdiplus::GpPath* AddRoundedRectToPath(float x, float y, float width, float height, float radiusX, float radiusY);
// 32-bit bitmaps keep their (premultiplied) alpha unless bIgnoreAlpha;
// bottom-up rows are put in order.
Gdiplus::GpBitmap* CreateGdiplusBitmapFromHBITMAP(HBITMAP hbmp, BOOL bIgnoreAlpha);
Gdiplus::GpBitmap* CreateGdiplusBitmapFromHICON(HICON hIcon);
// Over the whole image; an opacity below 1 goes through image attributes.
Gdiplus::GpTexture* NewGdiplusTextureBrush(Gdiplus::GpImage* pImage, int nWrapMode, float fOpacity);
// An unknown family, or one that cannot make the font, becomes the generic
// sans-serif family, or where GDI+ has none, the face GDI maps the name to.
Gdiplus::GpFont* NewGdiplusFont(const WCHAR* lpszFamily, float fSize, int nStyle, int nUnit);
// The identity colour matrix with the alpha factor; NULL when that fails.
Gdiplus::GpImageAttributes* NewOpacityAttributes(float fOpacity);

inline Gdiplus::ARGB MakeARGB(BYTE red, BYTE green, BYTE blue, BYTE alpha)
{
    return (Gdiplus::ARGB)alpha << 24 | (Gdiplus::ARGB)red << 16 | (Gdiplus::ARGB)green << 8 | blue;
}

}  // namespace zara
