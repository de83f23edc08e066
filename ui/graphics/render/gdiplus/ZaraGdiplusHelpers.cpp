#include "ZaraGdiplusHelpers.h"

#include <cfloat>
#include <cstring>

#include "CZaraDrawManager.h"

namespace zara {

namespace gpf = Gdiplus::DllExports;

Gdiplus::GpPath* AddRoundedRectToPath(float x, float y, float width, float height, float radiusX, float radiusY)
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
    Gdiplus::GpPath* pPath = NULL;
    if (gpf::GdipCreatePath(Gdiplus::FillModeAlternate, &pPath) != Gdiplus::Ok)
        return NULL;
    const float aw = width < 2.0f * radiusX ? width : 2.0f * radiusX;
    const float ah = height < 2.0f * radiusY ? height : 2.0f * radiusY;
    gpf::GdipAddPathArc(pPath, x, y, aw, ah, 180.0f, 90.0f);
    gpf::GdipAddPathArc(pPath, x + width - aw, y, aw, ah, 270.0f, 90.0f);
    gpf::GdipAddPathArc(pPath, x + width - aw, y + height - ah, aw, ah, 0.0f, 90.0f);
    gpf::GdipAddPathArc(pPath, x, y + height - ah, aw, ah, 90.0f, 90.0f);
    gpf::GdipClosePathFigure(pPath);
    return pPath;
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

Gdiplus::GpImageAttributes* NewOpacityAttributes(float fOpacity)
{
    Gdiplus::GpImageAttributes* pAttributes = NULL;
    if (gpf::GdipCreateImageAttributes(&pAttributes) != Gdiplus::Ok)
        return NULL;
    Gdiplus::ColorMatrix matrix = {};
    for (int i = 0; i < 5; ++i)
        matrix.m[i][i] = 1.0f;
    matrix.m[3][3] = fOpacity;
    gpf::GdipSetImageAttributesColorMatrix(pAttributes, Gdiplus::ColorAdjustTypeBitmap, TRUE, &matrix, NULL,
                                           Gdiplus::ColorMatrixFlagsDefault);
    return pAttributes;
}

Gdiplus::GpTexture* NewGdiplusTextureBrush(Gdiplus::GpImage* pImage, int nWrapMode, float fOpacity)
{
    if (pImage == NULL)
        return NULL;
    if (!(fOpacity > 0.0f))
        fOpacity = 0.0f;
    else if (fOpacity > 1.0f)
        fOpacity = 1.0f;
    Gdiplus::GpImageAttributes* pAttributes = fOpacity != 1.0f ? NewOpacityAttributes(fOpacity) : NULL;
    UINT cx = 0;
    UINT cy = 0;
    gpf::GdipGetImageWidth(pImage, &cx);
    gpf::GdipGetImageHeight(pImage, &cy);
    Gdiplus::GpTexture* pTexture = NULL;
    if (gpf::GdipCreateTextureIAI(pImage, pAttributes, 0, 0, (INT)cx, (INT)cy, &pTexture) == Gdiplus::Ok)
        gpf::GdipSetTextureWrapMode(pTexture, (Gdiplus::WrapMode)nWrapMode);
    else
        pTexture = NULL;
    if (pAttributes != NULL)
        gpf::GdipDisposeImageAttributes(pAttributes);
    return pTexture;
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

}  // namespace zara
