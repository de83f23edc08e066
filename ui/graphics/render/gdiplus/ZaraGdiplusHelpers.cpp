#include "ZaraGdiplusHelpers.h"

#include <cfloat>
#include <cstring>

#include "CZaraDrawManager.h"

namespace zara {

namespace gpf = Gdiplus::DllExports;

GdiplusPath* AddRoundedRectToPath(float x, float y, float width, float height, float radiusX, float radiusY)
{
    if (width < 0.0f) {
        width = -width;
        x -= width;
    }
    if (height < 0.0f) {
        height = -height;
        y -= height;
    }
    if (!(width > FLT_EPSILON) || !(height > FLT_EPSILON) || !(radiusX > 0.0f) || !(radiusY > 0.0f))
        return NULL;
    GdiplusPath* pRecord = NewGdiplusPath();
    if (pRecord == NULL || pRecord->pNative == NULL) {
        DeleteGdiplusPath(pRecord);
        return NULL;
    }
    Gdiplus::GpPath* pPath = pRecord->pNative;
    const float aw = width < 2.0f * radiusX ? width : 2.0f * radiusX;
    const float ah = height < 2.0f * radiusY ? height : 2.0f * radiusY;
    KeepStatus(pRecord, gpf::GdipAddPathArc(pPath, x, y, aw, ah, 180.0f, 90.0f));
    KeepStatus(pRecord, gpf::GdipAddPathArc(pPath, x + width - aw, y, aw, ah, 270.0f, 90.0f));
    KeepStatus(pRecord, gpf::GdipAddPathArc(pPath, x + width - aw, y + height - ah, aw, ah, 0.0f, 90.0f));
    KeepStatus(pRecord, gpf::GdipAddPathArc(pPath, x, y + height - ah, aw, ah, 90.0f, 90.0f));
    KeepStatus(pRecord, gpf::GdipClosePathFigure(pPath));
    return pRecord;
}

Gdiplus::GpBitmap* CreateGdiplusBitmapFromHBITMAP(HBITMAP hbmp, BOOL bIgnoreAlpha)
{
    if (hbmp == NULL)
        return NULL;
    BITMAP bm = {};
    if (::GetObject(hbmp, sizeof(bm), &bm) == 0)
        return NULL;
    Gdiplus::GpBitmap* pBitmap = NULL;
    if (bm.bmBitsPixel != 32 || bIgnoreAlpha) {
        if (gpf::GdipCreateBitmapFromHBITMAP(hbmp, NULL, &pBitmap) != Gdiplus::Ok)
            return NULL;
        return pBitmap;
    }

    const int cx = bm.bmWidth;
    const int cy = std::abs(bm.bmHeight);
    const BYTE* pBits = NULL;
    bool bTopDown = false;
    HBITMAP hbmpCopy = NULL;
    DIBSECTION ds = {};
    if (::GetObject(hbmp, sizeof(ds), &ds) == sizeof(ds) && ds.dsBm.bmBits != NULL) {
        pBits = static_cast<const BYTE*>(ds.dsBm.bmBits);
        bTopDown = ds.dsBm.bmHeight < 0 || ds.dsBmih.biHeight < 0;
    } else {
        void* pCopyBits = NULL;
        hbmpCopy = CZaraDrawManager::CreateBitmap32(CSize(cx, -cy), &pCopyBits);
        if (hbmpCopy == NULL)
            return NULL;
        HDC hdcSrc = ::CreateCompatibleDC(NULL);
        HDC hdcDst = ::CreateCompatibleDC(NULL);
        HGDIOBJ hOldSrc = ::SelectObject(hdcSrc, hbmp);
        HGDIOBJ hOldDst = ::SelectObject(hdcDst, hbmpCopy);
        ::BitBlt(hdcDst, 0, 0, cx, cy, hdcSrc, 0, 0, SRCCOPY);
        ::SelectObject(hdcSrc, hOldSrc);
        ::SelectObject(hdcDst, hOldDst);
        ::DeleteDC(hdcSrc);
        ::DeleteDC(hdcDst);
        pBits = static_cast<const BYTE*>(pCopyBits);
        bTopDown = true;
    }
    ::GdiFlush();

    if (gpf::GdipCreateBitmapFromScan0(cx, cy, 0, PixelFormat32bppPARGB, NULL, &pBitmap) == Gdiplus::Ok) {
        Gdiplus::GpRect rect(0, 0, cx, cy);
        Gdiplus::BitmapData data = {};
        if (gpf::GdipBitmapLockBits(pBitmap, &rect, Gdiplus::ImageLockModeWrite, PixelFormat32bppPARGB, &data) ==
                Gdiplus::Ok &&
            data.Scan0 != NULL) {
            BYTE* pDst = static_cast<BYTE*>(data.Scan0);
            const size_t cbRow = (size_t)cx * 4;
            for (int y = 0; y < cy; ++y) {
                const BYTE* pRow = pBits + (size_t)(bTopDown ? y : cy - 1 - y) * cbRow;
                std::memcpy(pDst + (ptrdiff_t)y * data.Stride, pRow, cbRow);
            }
            gpf::GdipBitmapUnlockBits(pBitmap, &data);
        } else {
            gpf::GdipDisposeImage(pBitmap);
            pBitmap = NULL;
        }
    } else {
        pBitmap = NULL;
    }
    if (hbmpCopy != NULL)
        ::DeleteObject(hbmpCopy);
    return pBitmap;
}

Gdiplus::GpBitmap* CreateGdiplusBitmapFromHICON(HICON hIcon)
{
    Gdiplus::GpBitmap* pBitmap = NULL;
    if (hIcon == NULL || gpf::GdipCreateBitmapFromHICON(hIcon, &pBitmap) != Gdiplus::Ok)
        return NULL;
    return pBitmap;
}

GdiplusImageAttributes* NewOpacityAttributes(float fOpacity)
{
    GdiplusImageAttributes* pAttributes = NewGdiplusImageAttributes();
    if (pAttributes == NULL || pAttributes->pNative == NULL) {
        DeleteGdiplusImageAttributes(pAttributes);
        return NULL;
    }
    Gdiplus::ColorMatrix matrix = {};
    for (int i = 0; i < 5; ++i)
        matrix.m[i][i] = 1.0f;
    matrix.m[3][3] = fOpacity;
    KeepStatus(pAttributes, gpf::GdipSetImageAttributesColorMatrix(pAttributes->pNative, Gdiplus::ColorAdjustTypeBitmap,
                                                                   TRUE, &matrix, NULL,
                                                                   Gdiplus::ColorMatrixFlagsDefault));
    return pAttributes;
}

namespace {

// The face GDI's font mapper picks for the name: installed whatever the
// name, so a system without GDI+'s generic families still has text.
Gdiplus::GpFontFamily* MappedFontFamily(const WCHAR* lpszFamily)
{
    LOGFONTW lf = {};
    lf.lfHeight = -12;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    if (lpszFamily != NULL)
        wcsncpy(lf.lfFaceName, lpszFamily, LF_FACESIZE - 1);
    HFONT hFont = ::CreateFontIndirectW(&lf);
    HDC hdc = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hdc, hFont);
    WCHAR szFace[LF_FACESIZE] = {};
    const int nLen = ::GetTextFaceW(hdc, LF_FACESIZE, szFace);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    ::DeleteObject(hFont);
    Gdiplus::GpFontFamily* pFamily = NULL;
    if (nLen <= 0 || gpf::GdipCreateFontFamilyFromName(szFace, NULL, &pFamily) != Gdiplus::Ok)
        return NULL;
    return pFamily;
}

}  // namespace

Gdiplus::GpFont* NewGdiplusFont(const WCHAR* lpszFamily, float fSize, int nStyle, int nUnit)
{
    Gdiplus::GpFontFamily* pNamed = NULL;
    if (gpf::GdipCreateFontFamilyFromName(lpszFamily, NULL, &pNamed) != Gdiplus::Ok)
        pNamed = NULL;
    Gdiplus::GpFontFamily* pSans = NULL;
    if (pNamed == NULL && gpf::GdipGetGenericFontFamilySansSerif(&pSans) != Gdiplus::Ok)
        pSans = MappedFontFamily(lpszFamily);
    Gdiplus::GpFont* pFont = NULL;
    Gdiplus::GpFontFamily* pFamily = pNamed != NULL ? pNamed : pSans;
    if (pFamily == NULL ||
        gpf::GdipCreateFont(pFamily, fSize, nStyle, (Gdiplus::Unit)nUnit, &pFont) != Gdiplus::Ok) {
        pFont = NULL;
        if (pSans == NULL && gpf::GdipGetGenericFontFamilySansSerif(&pSans) != Gdiplus::Ok)
            pSans = MappedFontFamily(lpszFamily);
        if (pSans != NULL &&
            gpf::GdipCreateFont(pSans, fSize, nStyle, (Gdiplus::Unit)nUnit, &pFont) != Gdiplus::Ok)
            pFont = NULL;
    }
    if (pNamed != NULL)
        gpf::GdipDeleteFontFamily(pNamed);
    if (pSans != NULL)
        gpf::GdipDeleteFontFamily(pSans);
    return pFont;
}

// ---- thin creators and destroyers

namespace {

template <class T>
GdiplusObject<T>* NewRecord()
{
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
    Native* pNative = NULL;
    pRecord->status = create(&pNative);
    pRecord->pNative = pRecord->status == Gdiplus::Ok ? pNative : NULL;
    if (pRecord->status == Gdiplus::Ok && pNative == NULL)
        pRecord->status = Gdiplus::GenericError;
    return pRecord;
}

template <class T, class Delete>
void Deleted(GdiplusObject<T>* pRecord, Delete del)
{
    if (pRecord == NULL)
        return;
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

GdiplusPen* CloneGdiplusPen(Gdiplus::GpPen* pPen)
{
    return Made<Gdiplus::GpPen, Gdiplus::GpPen>([&](Gdiplus::GpPen** pp) { return gpf::GdipClonePen(pPen, pp); });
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

GdiplusStringFormat* NewTypographicStringFormat(INT nFlags)
{
    Gdiplus::GpStringFormat* pTypographic = NULL;
    GdiplusStringFormat* pRecord = Made<Gdiplus::GpStringFormat, Gdiplus::GpStringFormat>(
        [&](Gdiplus::GpStringFormat** pp) {
            const Gdiplus::GpStatus status = gpf::GdipStringFormatGetGenericTypographic(&pTypographic);
            return status != Gdiplus::Ok ? status : gpf::GdipCloneStringFormat(pTypographic, pp);
        });
    if (pRecord != NULL && pRecord->pNative != NULL)
        KeepStatus(pRecord, gpf::GdipSetStringFormatFlags(pRecord->pNative, nFlags));
    return pRecord;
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

GdiplusBrush* NewGdiplusTexture(Gdiplus::GpImage* pImage, int nWrapMode)
{
    return Made<Gdiplus::GpBrush, Gdiplus::GpTexture>(
        [&](Gdiplus::GpTexture** pp) { return gpf::GdipCreateTexture(pImage, (Gdiplus::WrapMode)nWrapMode, pp); });
}

GdiplusBrush* NewGdiplusTextureBrush(Gdiplus::GpImage* pImage, int nWrapMode, float fOpacity)
{
    if (pImage == NULL)
        return NULL;
    if (!(fOpacity > 0.0f))
        fOpacity = 0.0f;
    else if (fOpacity > 1.0f)
        fOpacity = 1.0f;
    GdiplusImageAttributes* pAttributes = fOpacity != 1.0f ? NewOpacityAttributes(fOpacity) : NULL;
    UINT cx = 0;
    UINT cy = 0;
    gpf::GdipGetImageWidth(pImage, &cx);
    gpf::GdipGetImageHeight(pImage, &cy);
    GdiplusBrush* pRecord = Made<Gdiplus::GpBrush, Gdiplus::GpTexture>([&](Gdiplus::GpTexture** pp) {
        return gpf::GdipCreateTextureIAI(pImage, pAttributes != NULL ? pAttributes->pNative : NULL, 0, 0, (INT)cx,
                                         (INT)cy, pp);
    });
    if (pRecord != NULL && pRecord->pNative != NULL)
        KeepStatus(pRecord, gpf::GdipSetTextureWrapMode(static_cast<Gdiplus::GpTexture*>(pRecord->pNative),
                                                        (Gdiplus::WrapMode)nWrapMode));
    DeleteGdiplusImageAttributes(pAttributes);
    return pRecord;
}

GdiplusMatrix* NewGdiplusMatrix(float m11, float m12, float m21, float m22, float dx, float dy)
{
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
void DeleteGdiplusObject(GdiplusBrush* pBrush) { Deleted(pBrush, gpf::GdipDeleteBrush); }
void DeleteGdiplusObject(GdiplusImage* pImage) { Deleted(pImage, gpf::GdipDisposeImage); }

}  // namespace zara
