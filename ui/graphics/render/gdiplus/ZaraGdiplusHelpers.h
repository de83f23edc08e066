#pragma once
// Helpers of the GDI+ back end over GDI+'s flat API: the rounded-rectangle
// path, bitmaps that keep their alpha, texture brushes with an opacity and
// fonts that fall back to the generic sans-serif family. Each returns a
// new native object (the caller deletes it) or NULL.

#include <windows.h>

#include <gdiplus.h>

namespace zara {


// A native GDI+ object with the last status other than Ok that a call on
// it returned. Records are made with GdipAlloc and freed with GdipFree.
template <class T>
struct GdiplusObject {
    T* pNative;
    Gdiplus::GpStatus status;
};
using GdiplusGraphics = GdiplusObject<Gdiplus::GpGraphics>;
using GdiplusPen = GdiplusObject<Gdiplus::GpPen>;
using GdiplusBrush = GdiplusObject<Gdiplus::GpBrush>;
using GdiplusPath = GdiplusObject<Gdiplus::GpPath>;
using GdiplusRegion = GdiplusObject<Gdiplus::GpRegion>;
using GdiplusImageAttributes = GdiplusObject<Gdiplus::GpImageAttributes>;
using GdiplusFont = GdiplusObject<Gdiplus::GpFont>;
using GdiplusStringFormat = GdiplusObject<Gdiplus::GpStringFormat>;
using GdiplusMatrix = GdiplusObject<Gdiplus::GpMatrix>;
using GdiplusImage = GdiplusObject<Gdiplus::GpImage>;
using GdiplusFontFamily = GdiplusObject<Gdiplus::GpFontFamily>;

// Bitmaps of a Windows bitmap or icon, each in a record from the start: a
// refused call on the bitmap leaves its status there. NULL when no bitmap
// could be made. 32-bit bitmaps keep their (premultiplied) alpha unless
// bIgnoreAlpha; bottom-up rows are put in order.
GdiplusImage* CreateGdiplusBitmapFromHBITMAP(HBITMAP hbmp, BOOL bIgnoreAlpha);
GdiplusImage* CreateGdiplusBitmapFromHICON(HICON hIcon);
// An unknown family, or one that cannot make the font, becomes the generic
// sans-serif family, or where GDI+ has none, the face GDI maps the name to.
// NULL when no font could be made.
GdiplusFont* NewGdiplusFont(const WCHAR* lpszFamily, float fSize, int nStyle, int nUnit);

// Four corner arcs joined into a closed figure, in a record that keeps the
// status of a refused call on it; NULL for a rectangle of no area or a
// radius of 0 or less, or when GDI+ made no path. A negative width or
// height counts from the other side.
GdiplusPath* AddRoundedRectToPath(float x, float y, float width, float height, float radiusX, float radiusY);

// The status of a call on the object, kept in its record when not Ok.
template <class T>
Gdiplus::GpStatus KeepStatus(GdiplusObject<T>* pObject, Gdiplus::GpStatus status)
{
    if (pObject != NULL && status != Gdiplus::Ok)
        pObject->status = status;
    return status;
}

// A record for an object made elsewhere; NULL when no record could be had
// (the caller still owns the object).
template <class T, class Native>
GdiplusObject<T>* HoldGdiplusObject(Native* pNative)
{
    GdiplusObject<T>* pRecord =
        static_cast<GdiplusObject<T>*>(Gdiplus::DllExports::GdipAlloc(sizeof(GdiplusObject<T>)));
    if (pRecord != NULL) {
        pRecord->pNative = pNative;
        pRecord->status = Gdiplus::Ok;
    }
    return pRecord;
}

// Frees the record alone: its object went with GDI+ when it was shut down.
template <class T>
void ForgetGdiplusObject(GdiplusObject<T>* pObject)
{
    if (pObject != NULL)
        Gdiplus::DllExports::GdipFree(pObject);
}

// The thin creators: a record holding the new native object, or NULL and
// the status GDI+ gave when it refused; NULL only when no record could be
// had. Each destroyer deletes the native object and frees the record, and
// does nothing for NULL.
GdiplusPen* NewGdiplusPen(Gdiplus::GpBrush* pBrush, float fWidth);  // world units
// A refused copy leaves its status in the pen's record as well.
GdiplusPen* CloneGdiplusPen(GdiplusPen* pPen);
GdiplusBrush* NewGdiplusSolidBrush(Gdiplus::ARGB color);
// Wrap mode Tile.
GdiplusBrush* NewGdiplusLinearGradientBrush(const Gdiplus::PointF& pt1, const Gdiplus::PointF& pt2,
                                            Gdiplus::ARGB color1, Gdiplus::ARGB color2);
GdiplusBrush* NewGdiplusPathGradientBrush(const Gdiplus::GpPath* pPath);
GdiplusBrush* NewGdiplusTexture(GdiplusImage* pImage, int nWrapMode);
// Over the whole image; an opacity below 1 goes through image attributes.
// A refused wrap mode leaves its status in the brush's record, a refused
// size in the image's.
GdiplusBrush* NewGdiplusTextureBrush(GdiplusImage* pImage, int nWrapMode, float fOpacity);
// Over the area of the image in its pixels, through the attributes (NULL
// for none), clamped: nothing lies beyond the area. A refused wrap mode
// leaves its status in the brush's record.
GdiplusBrush* NewGdiplusTextureArea(GdiplusImage* pImage, GdiplusImageAttributes* pAttributes, float x, float y,
                                    float width, float height);
// Bitmaps: of a Windows bitmap without palette, of a file, of pixels in
// the format (the caller's scan0 memory, or the bitmap's own for NULL).
GdiplusImage* NewGdiplusBitmapFromHBITMAP(HBITMAP hbmp);
GdiplusImage* NewGdiplusBitmapFromFile(const WCHAR* lpszPath);
GdiplusImage* NewGdiplusBitmap(INT cx, INT cy, INT nStride, Gdiplus::PixelFormat format, BYTE* pScan0);
// A copy of the area of the bitmap in the format; a refusal leaves its
// status in the source's record as well.
GdiplusImage* CloneGdiplusBitmapArea(GdiplusImage* pSource, float x, float y, float width, float height,
                                     Gdiplus::PixelFormat format);
GdiplusPath* NewGdiplusPath();  // fill mode Alternate
GdiplusPath* NewGdiplusPath(Gdiplus::FillMode fill);
// Of the points and their kinds (GdipCreatePath2).
GdiplusPath* NewGdiplusPath(const Gdiplus::PointF* pPoints, const BYTE* pTypes, INT nCount, Gdiplus::FillMode fill);
GdiplusGraphics* NewGdiplusGraphicsFromHDC(HDC hdc);
GdiplusRegion* NewGdiplusRegion();  // infinite
GdiplusRegion* NewGdiplusRegionFromPath(Gdiplus::GpPath* pPath);
GdiplusRegion* CloneGdiplusRegion(Gdiplus::GpRegion* pRegion);
GdiplusImageAttributes* NewGdiplusImageAttributes();
// Image attributes of the identity colour matrix with the alpha factor;
// NULL when none could be made.
GdiplusImageAttributes* NewOpacityAttributes(float fOpacity);
GdiplusStringFormat* NewGdiplusStringFormat(INT nFlags, LANGID language);
// The font's family.
GdiplusFontFamily* NewGdiplusFontFamilyOf(Gdiplus::GpFont* pFont);
GdiplusMatrix* NewGdiplusMatrix();  // identity
GdiplusMatrix* NewGdiplusMatrix(float m11, float m12, float m21, float m22, float dx, float dy);
void DeleteGdiplusGraphics(GdiplusGraphics* pGraphics);
void DeleteGdiplusPen(GdiplusPen* pPen);
void DeleteGdiplusPath(GdiplusPath* pPath);
void DeleteGdiplusRegion(GdiplusRegion* pRegion);
void DeleteGdiplusImageAttributes(GdiplusImageAttributes* pAttributes);
void DeleteGdiplusFont(GdiplusFont* pFont);
void DeleteGdiplusStringFormat(GdiplusStringFormat* pFormat);
void DeleteGdiplusMatrix(GdiplusMatrix* pMatrix);
void DeleteGdiplusFontFamily(GdiplusFontFamily* pFamily);
// Brushes and images, each through its own deletion.
void DeleteGdiplusObject(GdiplusBrush* pBrush);
void DeleteGdiplusObject(GdiplusImage* pImage);

inline Gdiplus::ARGB MakeARGB(BYTE red, BYTE green, BYTE blue, BYTE alpha)
{
    return (Gdiplus::ARGB)alpha << 24 | (Gdiplus::ARGB)red << 16 | (Gdiplus::ARGB)green << 8 | blue;
}

}  // namespace zara
