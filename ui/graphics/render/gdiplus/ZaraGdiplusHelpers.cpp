/*
 * Creates, copies and destroys GDI+ objects through the flat API, each in a record that pairs the
 * native pointer with a status. The thin creators go through Made, which allocates the record and
 * runs the GDI+ call passed as a lambda, and they return the record even when GDI+ refused; the
 * destroyers go through Deleted. Functions that promise a usable object or NULL pass the record
 * through Held, which drops one without an object. The rounded rectangle, the texture brushes, the
 * bitmap copy that keeps alpha and the font lookup with its fallbacks are built on these. Records
 * come from GdipAlloc, so they must go through the destroyers and not through delete.
 */
#include "ZaraGdiplusHelpers.h"

#include <cfloat>
#include <cstring>

#include "CZaraDrawManager.h"
#include "ZaraBitmapBlit.h"

namespace zara {

namespace gpf = Gdiplus::DllExports;

GdiplusPath* AddRoundedRectToPath(float x, float y, float width, float height, float radiusX, float radiusY)
{
    // A negative size is turned round so that x and y become the left and top edges: x 20 with
    // width -10 becomes x 10 with width 10.
    if (width < 0.0f) {
        width = -width;
        x -= width;
    }
    if (height < 0.0f) {
        height = -height;
        y -= height;
    }
    // The comparisons are negated so that a NaN size or radius is turned away too.
    if (!(width > FLT_EPSILON) || !(height > FLT_EPSILON) || !(radiusX > 0.0f) || !(radiusY > 0.0f))
        return NULL;
    GdiplusPath* pRecord = NewGdiplusPath();
    if (pRecord == NULL || pRecord->pNative == NULL) {
        DeleteGdiplusPath(pRecord);
        return NULL;
    }
    Gdiplus::GpPath* pPath = pRecord->pNative;
    // An arc is given by the box of its whole ellipse, so the box is two radii wide, but never
    // wider than the rectangle. With width 100 and radiusX 8 it is 16; with width 10 it is cut to
    // 10, and the left and right arcs meet in the middle.
    const float aw = width < 2.0f * radiusX ? width : 2.0f * radiusX;
    const float ah = height < 2.0f * radiusY ? height : 2.0f * radiusY;
    // The arcs run clockwise from the left edge: top left, top right, bottom right, bottom left.
    // GDI+ joins each arc to the end of the last one with a straight line, which draws the top,
    // right and bottom sides, and closing the figure draws the left one. The order therefore
    // matters. A refused call does not stop the others; its status stays in the record and the
    // path is still returned.
    KeepStatus(pRecord, gpf::GdipAddPathArc(pPath, x, y, aw, ah, 180.0f, 90.0f));
    KeepStatus(pRecord, gpf::GdipAddPathArc(pPath, x + width - aw, y, aw, ah, 270.0f, 90.0f));
    KeepStatus(pRecord, gpf::GdipAddPathArc(pPath, x + width - aw, y + height - ah, aw, ah, 0.0f, 90.0f));
    KeepStatus(pRecord, gpf::GdipAddPathArc(pPath, x, y + height - ah, aw, ah, 90.0f, 90.0f));
    KeepStatus(pRecord, gpf::GdipClosePathFigure(pPath));
    return pRecord;
}

GdiplusImageAttributes* NewOpacityAttributes(float fOpacity)
{
    GdiplusImageAttributes* pAttributes = NewGdiplusImageAttributes();
    if (pAttributes == NULL || pAttributes->pNative == NULL) {
        DeleteGdiplusImageAttributes(pAttributes);
        return NULL;
    }
    // GDI+ multiplies each pixel's red, green, blue, alpha and constant 1 by this matrix. The
    // identity leaves colours alone, and the fourth diagonal entry scales alpha: with 0.5, an
    // alpha of 200 becomes 100.
    Gdiplus::ColorMatrix matrix = {};
    for (int i = 0; i < 5; ++i)
        matrix.m[i][i] = 1.0f;
    matrix.m[3][3] = fOpacity;
    KeepStatus(pAttributes, gpf::GdipSetImageAttributesColorMatrix(pAttributes->pNative, Gdiplus::ColorAdjustTypeBitmap,
                                                                   TRUE, &matrix, NULL,
                                                                   Gdiplus::ColorMatrixFlagsDefault));
    return pAttributes;
}

// ---- thin creators and destroyers

namespace {

template <class T>
GdiplusObject<T>* NewRecord()
{
    // GdipAlloc gives raw memory and no constructor runs, so both fields must be set by hand.
    GdiplusObject<T>* pRecord = static_cast<GdiplusObject<T>*>(gpf::GdipAlloc(sizeof(GdiplusObject<T>)));
    if (pRecord != NULL) {
        pRecord->pNative = NULL;
        pRecord->status = Gdiplus::Ok;
    }
    return pRecord;
}

// Makes the record's object with create(&native); a refusal leaves NULL
// and its status.
template <class T, class Native, class Create>
GdiplusObject<T>* Made(Create create)
{
    GdiplusObject<T>* pRecord = NewRecord<T>();
    if (pRecord == NULL)
        return NULL;
    // The call needs a pointer of its exact type: a GpLineGradient** does not convert to
    // GpBrush**. The local takes the result, and the assignment below converts the pointer to the
    // record's base type T.
    Native* pNative = NULL;
    pRecord->status = create(&pNative);
    pRecord->pNative = pRecord->status == Gdiplus::Ok ? pNative : NULL;
    // An Ok without an object is turned into an error, so a record from here with a NULL object
    // always carries a status other than Ok.
    if (pRecord->status == Gdiplus::Ok && pNative == NULL)
        pRecord->status = Gdiplus::GenericError;
    return pRecord;
}

template <class T, class Delete>
void Deleted(GdiplusObject<T>* pRecord, Delete del)
{
    if (pRecord == NULL)
        return;
    // The object goes before the record that holds its only pointer here. The status of the
    // deletion is dropped, as there is no record left to keep it.
    if (pRecord->pNative != NULL)
        del(pRecord->pNative);
    gpf::GdipFree(pRecord);
}

}  // namespace

GdiplusPen* NewGdiplusPen(Gdiplus::GpBrush* pBrush, float fWidth)
{
    return Made<Gdiplus::GpPen, Gdiplus::GpPen>(
        [&](Gdiplus::GpPen** pp) { return gpf::GdipCreatePen2(pBrush, fWidth, Gdiplus::UnitWorld, pp); });
}

GdiplusPen* CloneGdiplusPen(GdiplusPen* pPen)
{
    // A NULL pen is passed on as a NULL native pointer, so the outcome is still reported through
    // the copy's record. KeepStatus skips the NULL source.
    GdiplusPen* pCopy = Made<Gdiplus::GpPen, Gdiplus::GpPen>(
        [&](Gdiplus::GpPen** pp) { return gpf::GdipClonePen(pPen != NULL ? pPen->pNative : NULL, pp); });
    if (pCopy != NULL)
        KeepStatus(pPen, pCopy->status);
    return pCopy;
}

GdiplusBrush* NewGdiplusSolidBrush(Gdiplus::ARGB color)
{
    return Made<Gdiplus::GpBrush, Gdiplus::GpSolidFill>(
        [&](Gdiplus::GpSolidFill** pp) { return gpf::GdipCreateSolidFill(color, pp); });
}

GdiplusBrush* NewGdiplusLinearGradientBrush(const Gdiplus::PointF& pt1, const Gdiplus::PointF& pt2,
                                            Gdiplus::ARGB color1, Gdiplus::ARGB color2)
{
    return Made<Gdiplus::GpBrush, Gdiplus::GpLineGradient>([&](Gdiplus::GpLineGradient** pp) {
        return gpf::GdipCreateLineBrush(&pt1, &pt2, color1, color2, Gdiplus::WrapModeTile, pp);
    });
}

GdiplusBrush* NewGdiplusPathGradientBrush(const Gdiplus::GpPath* pPath)
{
    return Made<Gdiplus::GpBrush, Gdiplus::GpPathGradient>(
        [&](Gdiplus::GpPathGradient** pp) { return gpf::GdipCreatePathGradientFromPath(pPath, pp); });
}

GdiplusPath* NewGdiplusPath() { return NewGdiplusPath(Gdiplus::FillModeAlternate); }

GdiplusPath* NewGdiplusPath(Gdiplus::FillMode fill)
{
    return Made<Gdiplus::GpPath, Gdiplus::GpPath>([&](Gdiplus::GpPath** pp) { return gpf::GdipCreatePath(fill, pp); });
}

GdiplusPath* NewGdiplusPath(const Gdiplus::PointF* pPoints, const BYTE* pTypes, INT nCount, Gdiplus::FillMode fill)
{
    // Both arrays must hold nCount entries, one kind for each point.
    return Made<Gdiplus::GpPath, Gdiplus::GpPath>(
        [&](Gdiplus::GpPath** pp) { return gpf::GdipCreatePath2(pPoints, pTypes, nCount, fill, pp); });
}

GdiplusGraphics* NewGdiplusGraphicsFromHDC(HDC hdc)
{
    return Made<Gdiplus::GpGraphics, Gdiplus::GpGraphics>(
        [&](Gdiplus::GpGraphics** pp) { return gpf::GdipCreateFromHDC(hdc, pp); });
}

GdiplusRegion* NewGdiplusRegion()
{
    return Made<Gdiplus::GpRegion, Gdiplus::GpRegion>([](Gdiplus::GpRegion** pp) { return gpf::GdipCreateRegion(pp); });
}

GdiplusRegion* NewGdiplusRegionFromPath(Gdiplus::GpPath* pPath)
{
    return Made<Gdiplus::GpRegion, Gdiplus::GpRegion>(
        [&](Gdiplus::GpRegion** pp) { return gpf::GdipCreateRegionPath(pPath, pp); });
}

GdiplusRegion* CloneGdiplusRegion(Gdiplus::GpRegion* pRegion)
{
    return Made<Gdiplus::GpRegion, Gdiplus::GpRegion>(
        [&](Gdiplus::GpRegion** pp) { return gpf::GdipCloneRegion(pRegion, pp); });
}

GdiplusImageAttributes* NewGdiplusImageAttributes()
{
    return Made<Gdiplus::GpImageAttributes, Gdiplus::GpImageAttributes>(
        [](Gdiplus::GpImageAttributes** pp) { return gpf::GdipCreateImageAttributes(pp); });
}

GdiplusStringFormat* NewGdiplusStringFormat(INT nFlags, LANGID language)
{
    return Made<Gdiplus::GpStringFormat, Gdiplus::GpStringFormat>(
        [&](Gdiplus::GpStringFormat** pp) { return gpf::GdipCreateStringFormat(nFlags, language, pp); });
}

GdiplusFontFamily* NewGdiplusFontFamilyOf(Gdiplus::GpFont* pFont)
{
    return Made<Gdiplus::GpFontFamily, Gdiplus::GpFontFamily>(
        [&](Gdiplus::GpFontFamily** pp) { return gpf::GdipGetFamily(pFont, pp); });
}

GdiplusMatrix* NewGdiplusMatrix()
{
    return Made<Gdiplus::GpMatrix, Gdiplus::GpMatrix>(
        [](Gdiplus::GpMatrix** pp) { return gpf::GdipCreateMatrix(pp); });
}

GdiplusBrush* NewGdiplusTexture(GdiplusImage* pImage, int nWrapMode)
{
    // Unlike the two texture creators below, a NULL image does not end in an early NULL: the call
    // is still made and its status lands in the new record. The wrap mode is cast unchecked.
    return Made<Gdiplus::GpBrush, Gdiplus::GpTexture>([&](Gdiplus::GpTexture** pp) {
        return gpf::GdipCreateTexture(pImage != NULL ? pImage->pNative : NULL, (Gdiplus::WrapMode)nWrapMode, pp);
    });
}

GdiplusBrush* NewGdiplusTextureBrush(GdiplusImage* pImage, int nWrapMode, float fOpacity)
{
    if (pImage == NULL || pImage->pNative == NULL)
        return NULL;
    // The opacity is brought into 0 to 1; the negated test sends NaN to 0 as well.
    if (!(fOpacity > 0.0f))
        fOpacity = 0.0f;
    else if (fOpacity > 1.0f)
        fOpacity = 1.0f;
    // Full opacity needs no colour matrix, so the attributes are made only for less than 1.
    GdiplusImageAttributes* pAttributes = fOpacity != 1.0f ? NewOpacityAttributes(fOpacity) : NULL;
    // Both start at 0, so a refused size query leaves a defined value for the call below.
    UINT cx = 0;
    UINT cy = 0;
    KeepStatus(pImage, gpf::GdipGetImageWidth(pImage->pNative, &cx));
    KeepStatus(pImage, gpf::GdipGetImageHeight(pImage->pNative, &cy));
    GdiplusBrush* pRecord = Made<Gdiplus::GpBrush, Gdiplus::GpTexture>([&](Gdiplus::GpTexture** pp) {
        return gpf::GdipCreateTextureIAI(pImage->pNative, pAttributes != NULL ? pAttributes->pNative : NULL, 0, 0, (INT)cx,
                                         (INT)cy, pp);
    });
    // The creating call has no wrap mode parameter, so the mode is set afterwards, and only when
    // there is a brush to set it on.
    if (pRecord != NULL && pRecord->pNative != NULL)
        KeepStatus(pRecord, gpf::GdipSetTextureWrapMode(static_cast<Gdiplus::GpTexture*>(pRecord->pNative),
                                                        (Gdiplus::WrapMode)nWrapMode));
    // The attributes serve only the creation of the brush and belong to this function.
    DeleteGdiplusImageAttributes(pAttributes);
    return pRecord;
}

GdiplusBrush* NewGdiplusTextureArea(GdiplusImage* pImage, GdiplusImageAttributes* pAttributes, float x, float y,
                                    float width, float height)
{
    if (pImage == NULL || pImage->pNative == NULL)
        return NULL;
    // The attributes stay the caller's and are not freed here, unlike those NewGdiplusTextureBrush
    // makes for itself.
    GdiplusBrush* pRecord = Made<Gdiplus::GpBrush, Gdiplus::GpTexture>([&](Gdiplus::GpTexture** pp) {
        return gpf::GdipCreateTextureIA(pImage->pNative, pAttributes != NULL ? pAttributes->pNative : NULL, x, y,
                                        width, height, pp);
    });
    if (pRecord != NULL && pRecord->pNative != NULL)
        KeepStatus(pRecord, gpf::GdipSetTextureWrapMode(static_cast<Gdiplus::GpTexture*>(pRecord->pNative),
                                                        Gdiplus::WrapModeClamp));
    return pRecord;
}

GdiplusMatrix* NewGdiplusMatrix(float m11, float m12, float m21, float m22, float dx, float dy)
{
    // GDI+ multiplies row vectors: x' = m11*x + m21*y + dx and y' = m12*x + m22*y + dy. With (2,
    // 0, 0, 3, 10, 20) the point (1, 1) goes to (12, 23).
    return Made<Gdiplus::GpMatrix, Gdiplus::GpMatrix>(
        [&](Gdiplus::GpMatrix** pp) { return gpf::GdipCreateMatrix2(m11, m12, m21, m22, dx, dy, pp); });
}

void DeleteGdiplusGraphics(GdiplusGraphics* pGraphics) { Deleted(pGraphics, gpf::GdipDeleteGraphics); }
void DeleteGdiplusPen(GdiplusPen* pPen) { Deleted(pPen, gpf::GdipDeletePen); }
void DeleteGdiplusPath(GdiplusPath* pPath) { Deleted(pPath, gpf::GdipDeletePath); }
void DeleteGdiplusRegion(GdiplusRegion* pRegion) { Deleted(pRegion, gpf::GdipDeleteRegion); }
void DeleteGdiplusImageAttributes(GdiplusImageAttributes* pAttributes)
{
    Deleted(pAttributes, gpf::GdipDisposeImageAttributes);
}
void DeleteGdiplusFont(GdiplusFont* pFont) { Deleted(pFont, gpf::GdipDeleteFont); }
void DeleteGdiplusStringFormat(GdiplusStringFormat* pFormat) { Deleted(pFormat, gpf::GdipDeleteStringFormat); }
void DeleteGdiplusMatrix(GdiplusMatrix* pMatrix) { Deleted(pMatrix, gpf::GdipDeleteMatrix); }
void DeleteGdiplusFontFamily(GdiplusFontFamily* pFamily) { Deleted(pFamily, gpf::GdipDeleteFontFamily); }
// The record's type picks the overload, so a solid, gradient or texture brush needs no deletion of
// its own kind.
void DeleteGdiplusObject(GdiplusBrush* pBrush) { Deleted(pBrush, gpf::GdipDeleteBrush); }
void DeleteGdiplusObject(GdiplusImage* pImage) { Deleted(pImage, gpf::GdipDisposeImage); }

GdiplusImage* NewGdiplusBitmapFromHBITMAP(HBITMAP hbmp)
{
    return Made<Gdiplus::GpImage, Gdiplus::GpBitmap>(
        [&](Gdiplus::GpBitmap** pp) { return gpf::GdipCreateBitmapFromHBITMAP(hbmp, NULL, pp); });
}

GdiplusImage* NewGdiplusBitmapFromFile(const WCHAR* lpszPath)
{
    // GDI+ keeps the file open and locked until the bitmap is deleted.
    return Made<Gdiplus::GpImage, Gdiplus::GpBitmap>(
        [&](Gdiplus::GpBitmap** pp) { return gpf::GdipCreateBitmapFromFile(lpszPath, pp); });
}

GdiplusImage* NewGdiplusBitmap(INT cx, INT cy, INT nStride, Gdiplus::PixelFormat format, BYTE* pScan0)
{
    // Memory passed as pScan0 is used in place and must stay valid until the bitmap is deleted.
    // With NULL, GDI+ allocates the pixels and works out the stride itself.
    return Made<Gdiplus::GpImage, Gdiplus::GpBitmap>(
        [&](Gdiplus::GpBitmap** pp) { return gpf::GdipCreateBitmapFromScan0(cx, cy, nStride, format, pScan0, pp); });
}

GdiplusImage* CloneGdiplusBitmapArea(GdiplusImage* pSource, float x, float y, float width, float height,
                                     Gdiplus::PixelFormat format)
{
    // The cast is unchecked, so the source must hold a bitmap and not a metafile.
    GdiplusImage* pCopy = Made<Gdiplus::GpImage, Gdiplus::GpBitmap>([&](Gdiplus::GpBitmap** pp) {
        return gpf::GdipCloneBitmapArea(
            x, y, width, height, format,
            pSource != NULL ? static_cast<Gdiplus::GpBitmap*>(pSource->pNative) : NULL, pp);
    });
    if (pCopy != NULL)
        KeepStatus(pSource, pCopy->status);
    return pCopy;
}

namespace {

// The record when it holds an object; else it goes and NULL is returned.
template <class T, class Delete>
GdiplusObject<T>* Held(GdiplusObject<T>* pRecord, Delete del)
{
    // The status goes with the record, so a caller that wants it must copy it first, as FontOf
    // does.
    if (pRecord != NULL && pRecord->pNative == NULL) {
        del(pRecord);
        return NULL;
    }
    return pRecord;
}

// DeleteGdiplusObject is overloaded, so its bare name cannot tell Held which function is meant;
// this wrapper names the image one.
void DeleteImageRecord(GdiplusImage* pImage) { DeleteGdiplusObject(pImage); }

}  // namespace

// Lets GDI+ convert the bitmap when there is no alpha to keep; otherwise copies the 32-bit pixels
// by hand into a new premultiplied bitmap, since GDI+'s own conversion drops alpha. The pixels
// come straight from a DIB section's memory, or from a temporary 32-bit copy when the source has
// none to read. The result shares no memory with hbmp on the 32-bit path, and hbmp stays the
// caller's.
GdiplusImage* CreateGdiplusBitmapFromHBITMAP(HBITMAP hbmp, BOOL bIgnoreAlpha)
{
    if (hbmp == NULL)
        return NULL;
    BITMAP bm = {};
    if (::GetObject(hbmp, sizeof(bm), &bm) == 0)
        return NULL;
    if (bm.bmBitsPixel != 32 || bIgnoreAlpha)
        return Held(NewGdiplusBitmapFromHBITMAP(hbmp), DeleteImageRecord);

    const int cx = bm.bmWidth;
    const int cy = std::abs(bm.bmHeight);
    const BYTE* pBits = NULL;
    bool bTopDown = false;
    HBITMAP hbmpCopy = NULL;
    DIBSECTION ds = {};
    // Only a DIB section fills the whole structure and exposes its bits; a device-dependent bitmap
    // fills just the BITMAP part and takes the other branch.
    if (::GetObject(hbmp, sizeof(ds), &ds) == sizeof(ds) && ds.dsBm.bmBits != NULL) {
        pBits = static_cast<const BYTE*>(ds.dsBm.bmBits);
        bTopDown = ds.dsBm.bmHeight < 0 || ds.dsBmih.biHeight < 0;
    } else {
        void* pCopyBits = NULL;
        // The negative height asks for top-down rows, which is why bTopDown is simply set to true
        // below.
        hbmpCopy = CZaraDrawManager::CreateBitmap32(CSize(cx, -cy), &pCopyBits);
        if (hbmpCopy == NULL)
            return NULL;
        // A failed copy (say, the source is selected elsewhere) would read as all transparent.
        if (!zara::BlitBitmap(hbmpCopy, hbmp, cx, cy)) {
            ::DeleteObject(hbmpCopy);
            return NULL;
        }
        pBits = static_cast<const BYTE*>(pCopyBits);
        bTopDown = true;
    }
    ::GdiFlush();

    // The flush above makes GDI finish its batched drawing, the copy included, before the bits are
    // read directly. Stride 0 and no memory let GDI+ allocate the pixels.
    GdiplusImage* pRecord = Held(NewGdiplusBitmap(cx, cy, 0, PixelFormat32bppPARGB, NULL), DeleteImageRecord);
    if (pRecord != NULL) {
        Gdiplus::GpBitmap* pBitmap = static_cast<Gdiplus::GpBitmap*>(pRecord->pNative);
        Gdiplus::GpRect rect(0, 0, cx, cy);
        Gdiplus::BitmapData data = {};
        // The lock uses the bitmap's own format, so the bytes go in unconverted.
        if (KeepStatus(pRecord, gpf::GdipBitmapLockBits(pBitmap, &rect, Gdiplus::ImageLockModeWrite,
                                                        PixelFormat32bppPARGB, &data)) == Gdiplus::Ok &&
            data.Scan0 != NULL) {
            BYTE* pDst = static_cast<BYTE*>(data.Scan0);
            // At four bytes a pixel a source row needs no padding: 3 pixels take 12 bytes. The
            // target has its own stride, which may differ from this, so its rows are stepped by
            // data.Stride.
            const size_t cbRow = (size_t)cx * 4;
            for (int y = 0; y < cy; ++y) {
                // Bottom-up rows are read from the end: with cy 3, target row 0 takes source row 2
                // and row 2 takes source row 0.
                const BYTE* pRow = pBits + (size_t)(bTopDown ? y : cy - 1 - y) * cbRow;
                std::memcpy(pDst + (ptrdiff_t)y * data.Stride, pRow, cbRow);
            }
            KeepStatus(pRecord, gpf::GdipBitmapUnlockBits(pBitmap, &data));
        } else {
            // Without a lock no pixels were copied, so NULL is returned rather than a blank
            // bitmap.
            DeleteGdiplusObject(pRecord);
            pRecord = NULL;
        }
    }
    // pBits may point into this copy, so it is deleted only after the rows were read.
    if (hbmpCopy != NULL)
        ::DeleteObject(hbmpCopy);
    return pRecord;
}

GdiplusImage* CreateGdiplusBitmapFromHICON(HICON hIcon)
{
    if (hIcon == NULL)
        return NULL;
    return Held(Made<Gdiplus::GpImage, Gdiplus::GpBitmap>(
                    [&](Gdiplus::GpBitmap** pp) { return gpf::GdipCreateBitmapFromHICON(hIcon, pp); }),
                DeleteImageRecord);
}

namespace {

GdiplusFontFamily* FontFamilyNamed(const WCHAR* lpszFamily)
{
    // The NULL collection means the installed fonts.
    return Held(Made<Gdiplus::GpFontFamily, Gdiplus::GpFontFamily>([&](Gdiplus::GpFontFamily** pp) {
                    return gpf::GdipCreateFontFamilyFromName(lpszFamily, NULL, pp);
                }),
                DeleteGdiplusFontFamily);
}

// The face GDI's font mapper picks for the name: installed whatever the
// name, so a system without GDI+'s generic families still has text.
GdiplusFontFamily* MappedFontFamily(const WCHAR* lpszFamily)
{
    LOGFONTW lf = {};
    // Only the face name is taken from this font, so its height does not affect the result.
    // TrueType is demanded because GDI+ cannot use raster fonts.
    lf.lfHeight = -12;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    // The structure is zeroed and at most 31 characters are copied, so a longer name is cut and
    // still ends in a zero.
    if (lpszFamily != NULL)
        wcsncpy(lf.lfFaceName, lpszFamily, LF_FACESIZE - 1);
    HFONT hFont = ::CreateFontIndirectW(&lf);
    HDC hdc = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hdc, hFont);
    WCHAR szFace[LF_FACESIZE] = {};
    // Gives the face GDI really selected, which can differ from the name asked for.
    const int nLen = ::GetTextFaceW(hdc, LF_FACESIZE, szFace);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    ::DeleteObject(hFont);
    // GDI+ may not know this face either, so NULL is still possible.
    return nLen > 0 ? FontFamilyNamed(szFace) : NULL;
}

// GDI+'s generic sans-serif family, or where it has none the mapped face.
GdiplusFontFamily* SansSerifFamily(const WCHAR* lpszFamily)
{
    GdiplusFontFamily* pSans = Held(Made<Gdiplus::GpFontFamily, Gdiplus::GpFontFamily>(
                                        [](Gdiplus::GpFontFamily** pp) {
                                            return gpf::GdipGetGenericFontFamilySansSerif(pp);
                                        }),
                                    DeleteGdiplusFontFamily);
    return pSans != NULL ? pSans : MappedFontFamily(lpszFamily);
}

// The font of the family; NULL when GDI+ refused it, whose status the
// family's record keeps.
GdiplusFont* FontOf(GdiplusFontFamily* pFamily, float fSize, int nStyle, int nUnit)
{
    if (pFamily == NULL || pFamily->pNative == NULL)
        return NULL;
    GdiplusFont* pFont = Made<Gdiplus::GpFont, Gdiplus::GpFont>([&](Gdiplus::GpFont** pp) {
        return gpf::GdipCreateFont(pFamily->pNative, fSize, nStyle, (Gdiplus::Unit)nUnit, pp);
    });
    // The status is copied to the family now, because Held frees the font's record when it holds
    // no font.
    if (pFont != NULL)
        KeepStatus(pFamily, pFont->status);
    return Held(pFont, DeleteGdiplusFont);
}

}  // namespace

// Tries the named family first and the sans-serif one when the name is unknown or its family
// refuses the font, for example for a style it lacks. Size, style and unit stay the same for each
// try.
GdiplusFont* NewGdiplusFont(const WCHAR* lpszFamily, float fSize, int nStyle, int nUnit)
{
    GdiplusFontFamily* pNamed = FontFamilyNamed(lpszFamily);
    GdiplusFontFamily* pSans = pNamed == NULL ? SansSerifFamily(lpszFamily) : NULL;
    GdiplusFont* pFont = FontOf(pNamed != NULL ? pNamed : pSans, fSize, nStyle, nUnit);
    if (pFont == NULL) {
        // The fallback is looked up here only if the named family was found but could not make the
        // font.
        if (pSans == NULL)
            pSans = SansSerifFamily(lpszFamily);
        pFont = FontOf(pSans, fSize, nStyle, nUnit);
    }
    // The font does not need its family once made, so both records go on success and failure
    // alike; either may be NULL.
    DeleteGdiplusFontFamily(pNamed);
    DeleteGdiplusFontFamily(pSans);
    return pFont;
}

}  // namespace zara
