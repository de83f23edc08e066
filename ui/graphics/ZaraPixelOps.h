#pragma once
// Pixel operations on GDI bitmaps: 24- and 32-bit DIB sections are changed
// in place through their bits; other bitmaps pixel by pixel. 32-bit pixels
// are blue, green, red, alpha with premultiplied colour.
//
// clrTransparent names pixels to leave alone ((COLORREF)-1 for none; a
// pixel is compared as red | green << 8 | blue << 16). bIgnoreAlpha treats a
// 32-bit bitmap like a 24-bit one: every pixel but the transparent colour is
// processed and alpha is not consulted; otherwise only pixels with alpha are
// processed and then repaired with ClampPremultipliedPixel.

#include "afxwin.h"

class CZaraColorLookupTable;

namespace zara {

// A 32-bit bitmap of the icon with alpha (kept, or rebuilt from the mask
// when the icon has none); the caller owns it.
HBITMAP CreateAlphaBitmapFromIcon(HICON hIcon);
// Keeps a premultiplied pixel valid: no colour channel above alpha.
void ClampPremultipliedPixel(BYTE* pPixel, BYTE nAlpha);
// Luma greys; lightness (0..2) scales the weights.
BOOL GrayBitmap(HBITMAP hbmp, COLORREF clrTransparent, BOOL bIgnoreAlpha, double dblLightness = 1.0);
BOOL ApplyColorLookupTable(HBITMAP hbmp, COLORREF clrTransparent, BOOL bIgnoreAlpha,
                           const CZaraColorLookupTable& table, BOOL bGrayFirst);
// 0 leaves pixels, 1 gives black, 2 white; between, mixed toward them.
BOOL ShadeBitmap(HBITMAP hbmp, COLORREF clrTransparent, BOOL bIgnoreAlpha, double dblFactor);
// A new bitmap turned a quarter; the caller owns it.
HBITMAP RotateBitmap90(HBITMAP hbmp, BOOL bCounterClockwise);
// Above 1 lightens by factor - 1, below darkens (24/32-bit DIB sections only).
BOOL LightenDarkenBitmap(HBITMAP hbmp, COLORREF clrTransparent, double dblFactor);

// The grey of a pixel as GrayBitmap makes it (weights 0.299, 0.587, 0.114
// times the lightness, clamped to 0..255).
BYTE GrayValue(BYTE r, BYTE g, BYTE b, double dblLightness);
// ShadeBitmap's mix of one colour.
COLORREF ShadeColor(COLORREF clr, double dblFactor);

}  // namespace zara
