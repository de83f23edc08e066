// The GDI+ back end drawing straight into the bits of a 32-bit DIB section
// selected into its DC: the DC's origin and clip carried over, and large
// solid rectangles and outlines written there directly.

#include "CZaraGraphicsManagerGdiPlus.h"

#include "ZaraDibBits.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gpf = Gdiplus::DllExports;

namespace {

// Whether the DIB holds a picture GDI drew: no pixel carries alpha and not
// all are transparent black. Anything else may be a picture with alpha in
// the making (a layered window's, an image's), which GDI+'s DC path blends.
bool HoldsGdiPicture(const DIBSECTION& ds)
{
    const BYTE* pRow = static_cast<const BYTE*>(ds.dsBm.bmBits);
    DWORD dwAll = 0;
    for (LONG y = 0; y < ds.dsBm.bmHeight; ++y, pRow += ds.dsBm.bmWidthBytes) {
        const DWORD* p = reinterpret_cast<const DWORD*>(pRow);
        DWORD dwRow = 0;
        for (LONG x = 0; x < ds.dsBm.bmWidth; ++x)
            dwRow |= p[x];
        if ((dwRow & 0xFF000000) != 0)
            return false;
        dwAll |= dwRow;
    }
    return dwAll != 0;
}

}  // namespace

BOOL CZaraGraphicsManagerGdiPlus::OpenOnDibBits(HDC hdc)
{
    // GDI+ on a DC holding a 32-bit DIB blends each primitive through a
    // bitmap of its own onto the DC; drawing into the bits saves that round
    // trip. 32bppRGB reads pixels GDI wrote (alpha 0) as the colours they
    // show, and leaves alpha 0 as GDI does.
    if (!m_bDrawIntoBits || ::GetObjectType(hdc) != OBJ_MEMDC)
        return FALSE;
    DIBSECTION ds = {};
    HGDIOBJ hbmp = ::GetCurrentObject(hdc, OBJ_BITMAP);
    POINT ptOffset = {0, 0};
    if (hbmp == NULL || ::GetObject(hbmp, sizeof(ds), &ds) != sizeof(ds) || !zara::IsPlain32BitDib(ds) ||
        !zara::GetDcOffset(hdc, ptOffset))
        return FALSE;
    ::GdiFlush();
    if (!HoldsGdiPicture(ds))
        return FALSE;

    HRGN hrgn = ::CreateRectRgn(0, 0, 0, 0);
    if (hrgn == NULL)
        return FALSE;
    const int nClip = ::GetClipRgn(hdc, hrgn);
    Gdiplus::GpRegion* pClip = NULL;
    const bool bClipOk = nClip == 0 || (nClip == 1 && gpf::GdipCreateRegionHrgn(hrgn, &pClip) == Gdiplus::Ok);
    ::DeleteObject(hrgn);
    if (!bClipOk)
        return FALSE;

    // A bottom-up DIB starts with its last row.
    BYTE* pScan0 = static_cast<BYTE*>(ds.dsBm.bmBits);
    INT nStride = ds.dsBm.bmWidthBytes;
    if (!zara::IsDibTopDown(hdc, ds, ptOffset)) {
        pScan0 += static_cast<size_t>(ds.dsBm.bmHeight - 1) * static_cast<size_t>(nStride);
        nStride = -nStride;
    }
    if (gpf::GdipCreateBitmapFromScan0(ds.dsBm.bmWidth, ds.dsBm.bmHeight, nStride, PixelFormat32bppRGB, pScan0,
                                       &m_pBitsBitmap) != Gdiplus::Ok ||
        m_pBitsBitmap == NULL) {
        m_pBitsBitmap = NULL;
        if (pClip != NULL)
            gpf::GdipDeleteRegion(pClip);
        return FALSE;
    }
    // Sizes in points come out as on the DC.
    gpf::GdipBitmapSetResolution(m_pBitsBitmap, static_cast<float>(::GetDeviceCaps(hdc, LOGPIXELSX)),
                                 static_cast<float>(::GetDeviceCaps(hdc, LOGPIXELSY)));
    if (gpf::GdipGetImageGraphicsContext(m_pBitsBitmap, &m_pGraphics) != Gdiplus::Ok || m_pGraphics == NULL) {
        m_pGraphics = NULL;
        gpf::GdipDisposeImage(m_pBitsBitmap);
        m_pBitsBitmap = NULL;
        if (pClip != NULL)
            gpf::GdipDeleteRegion(pClip);
        return FALSE;
    }
    m_pScan0 = pScan0;
    m_nStride = nStride;
    m_sizeBits = CSize(ds.dsBm.bmWidth, ds.dsBm.bmHeight);
    m_pBaseClip = pClip;
    m_ptBaseOffset = Gdiplus::PointF(static_cast<float>(ptOffset.x), static_cast<float>(ptOffset.y));
    ApplyBaseClip();
    ResetToBaseTransform();
    return TRUE;
}

void CZaraGraphicsManagerGdiPlus::SyncWithGdi() const
{
    if (m_pBitsBitmap != NULL)
        ::GdiFlush();
}

void CZaraGraphicsManagerGdiPlus::ResetToBaseTransform()
{
    gpf::GdipResetWorldTransform(m_pGraphics);
    if (m_ptBaseOffset.X != 0.0f || m_ptBaseOffset.Y != 0.0f)
        gpf::GdipTranslateWorldTransform(m_pGraphics, m_ptBaseOffset.X, m_ptBaseOffset.Y,
                                         Gdiplus::MatrixOrderPrepend);
}

void CZaraGraphicsManagerGdiPlus::ApplyBaseClip()
{
    if (m_pBaseClip == NULL || m_pGraphics == NULL)
        return;
    // Clips are taken through the world transform; the DC's is in pixels.
    Gdiplus::GpMatrix* pWorld = NULL;
    if (gpf::GdipCreateMatrix(&pWorld) != Gdiplus::Ok)
        return;
    gpf::GdipGetWorldTransform(m_pGraphics, pWorld);
    gpf::GdipResetWorldTransform(m_pGraphics);
    gpf::GdipSetClipRegion(m_pGraphics, m_pBaseClip, Gdiplus::CombineModeIntersect);
    gpf::GdipSetWorldTransform(m_pGraphics, pWorld);
    gpf::GdipDeleteMatrix(pWorld);
}

BOOL CZaraGraphicsManagerGdiPlus::GetBitsWrite(Gdiplus::GpBrush* pBrush, Gdiplus::ARGB& argb,
                                               Gdiplus::GpMatrix* pWorld, float m[6]) const
{
    Gdiplus::BrushType type = Gdiplus::BrushTypeHatchFill;
    Gdiplus::CompositingMode compositing = Gdiplus::CompositingModeSourceCopy;
    Gdiplus::CompositingQuality quality = Gdiplus::CompositingQualityGammaCorrected;
    Gdiplus::PixelOffsetMode offset = Gdiplus::PixelOffsetModeNone;
    return m_pBitsBitmap != NULL && m_pScan0 != NULL && pBrush != NULL && pWorld != NULL &&
           gpf::GdipGetBrushType(pBrush, &type) == Gdiplus::Ok && type == Gdiplus::BrushTypeSolidColor &&
           gpf::GdipGetSolidFillColor(static_cast<Gdiplus::GpSolidFill*>(pBrush), &argb) == Gdiplus::Ok &&
           gpf::GdipGetCompositingMode(m_pGraphics, &compositing) == Gdiplus::Ok &&
           compositing == Gdiplus::CompositingModeSourceOver &&
           gpf::GdipGetCompositingQuality(m_pGraphics, &quality) == Gdiplus::Ok &&
           quality != Gdiplus::CompositingQualityGammaCorrected &&
           gpf::GdipGetPixelOffsetMode(m_pGraphics, &offset) == Gdiplus::Ok &&
           (offset == Gdiplus::PixelOffsetModeHighQuality || offset == Gdiplus::PixelOffsetModeHalf) &&
           gpf::GdipGetWorldTransform(m_pGraphics, pWorld) == Gdiplus::Ok &&
           gpf::GdipGetMatrixElements(pWorld, m) == Gdiplus::Ok && m[1] == 0.0f && m[2] == 0.0f;
}

BOOL CZaraGraphicsManagerGdiPlus::GetDeviceClip(Gdiplus::GpMatrix* pWorld, HRGN& hrgnClip)
{
    // Read with no transform: GDI+ keeps the clip in device pixels.
    hrgnClip = NULL;
    Gdiplus::GpRegion* pClip = NULL;
    BOOL bInfinite = FALSE;
    gpf::GdipResetWorldTransform(m_pGraphics);
    if (gpf::GdipCreateRegion(&pClip) == Gdiplus::Ok && gpf::GdipGetClip(m_pGraphics, pClip) == Gdiplus::Ok &&
        gpf::GdipIsInfiniteRegion(pClip, m_pGraphics, &bInfinite) == Gdiplus::Ok && !bInfinite)
        gpf::GdipGetRegionHRgn(pClip, m_pGraphics, &hrgnClip);
    gpf::GdipSetWorldTransform(m_pGraphics, pWorld);
    if (pClip != NULL)
        gpf::GdipDeleteRegion(pClip);
    return bInfinite || hrgnClip != NULL;
}

void CZaraGraphicsManagerGdiPlus::BlendIntoBits(const RECT& rect, Gdiplus::ARGB argb, HRGN hrgnClip)
{
    const RECT rcBits = {0, 0, m_sizeBits.cx, m_sizeBits.cy};
    RECT rc;
    if (!::IntersectRect(&rc, &rect, &rcBits))
        return;
    HRGN hrgn = ::CreateRectRgnIndirect(&rc);
    if (hrgn == NULL)
        return;
    if (hrgnClip != NULL)
        ::CombineRgn(hrgn, hrgn, hrgnClip, RGN_AND);
    const DWORD cbData = ::GetRegionData(hrgn, 0, NULL);
    std::vector<BYTE> data(std::max<size_t>(cbData, sizeof(RGNDATA)));
    RGNDATA* pData = reinterpret_cast<RGNDATA*>(data.data());
    const DWORD nRects = cbData != 0 && ::GetRegionData(hrgn, cbData, pData) == cbData ? pData->rdh.nCount : 0;
    ::DeleteObject(hrgn);

    // As GDI+ writes a 32bppRGB pixel: alpha 0, the colour blended over
    // the pixel taken as opaque, truncated.
    const UINT a = argb >> 24;
    const UINT na = 255u - a;
    const DWORD rgb = argb & 0x00FFFFFF;
    const UINT cr = ((argb >> 16) & 0xFF) * a, cg = ((argb >> 8) & 0xFF) * a, cb = (argb & 0xFF) * a;
    const RECT* pRects = reinterpret_cast<const RECT*>(pData->Buffer);
    for (DWORD i = 0; i < nRects; ++i) {
        const RECT& r = pRects[i];
        for (LONG y = r.top; y < r.bottom; ++y) {
            DWORD* p = reinterpret_cast<DWORD*>(m_pScan0 + static_cast<ptrdiff_t>(y) * m_nStride) + r.left;
            DWORD* const pEnd = p + (r.right - r.left);
            if (a == 255) {
                std::fill(p, pEnd, rgb);
                continue;
            }
            for (; p < pEnd; ++p) {
                const DWORD d = *p;
                *p = ((((d >> 16) & 0xFF) * na + cr) / 255) << 16 | ((((d >> 8) & 0xFF) * na + cg) / 255) << 8 |
                     (((d & 0xFF) * na + cb) / 255);
            }
        }
    }
}

BOOL CZaraGraphicsManagerGdiPlus::FillIndexedPixelsIntoBits(const RECT& rcBlock, const uint16_t* pIndices,
                                                            int nStride, const Gdiplus::ARGB* pPalette, int nColours)
{
    // GDI+ would copy the block into an image of its own and blend that
    // pixel by pixel through its clip; opaque colours on whole pixels are
    // simply the colours.
    Gdiplus::GpMatrix* pWorld = NULL;
    if (m_pBitsBitmap == NULL || m_pScan0 == NULL || gpf::GdipCreateMatrix(&pWorld) != Gdiplus::Ok)
        return FALSE;
    float m[6] = {};
    Gdiplus::Unit unit = Gdiplus::UnitWorld;
    Gdiplus::REAL scale = 0.0f;
    HRGN hrgnClip = NULL;
    const BOOL bWhole = gpf::GdipGetWorldTransform(m_pGraphics, pWorld) == Gdiplus::Ok &&
                        gpf::GdipGetMatrixElements(pWorld, m) == Gdiplus::Ok && m[0] == 1.0f && m[1] == 0.0f &&
                        m[2] == 0.0f && m[3] == 1.0f && m[4] == std::floor(m[4]) && m[5] == std::floor(m[5]) &&
                        std::fabs(m[4]) < 1e6f && std::fabs(m[5]) < 1e6f &&
                        gpf::GdipGetPageUnit(m_pGraphics, &unit) == Gdiplus::Ok &&
                        (unit == Gdiplus::UnitPixel || unit == Gdiplus::UnitDisplay) &&
                        gpf::GdipGetPageScale(m_pGraphics, &scale) == Gdiplus::Ok && scale == 1.0f &&
                        GetDeviceClip(pWorld, hrgnClip);
    gpf::GdipDeleteMatrix(pWorld);
    if (!bWhole)
        return FALSE;
    const LONG dx = static_cast<LONG>(m[4]);
    const LONG dy = static_cast<LONG>(m[5]);
    RECT rcDevice = rcBlock;
    ::OffsetRect(&rcDevice, dx, dy);
    const RECT rcBits = {0, 0, m_sizeBits.cx, m_sizeBits.cy};
    RECT rc;
    if (!::IntersectRect(&rc, &rcDevice, &rcBits)) {
        if (hrgnClip != NULL)
            ::DeleteObject(hrgnClip);
        return TRUE;
    }
    // The clip's rectangles within the block: one, as a rule.
    std::vector<RECT> parts;
    if (hrgnClip == NULL) {
        parts.push_back(rc);
    } else {
        HRGN hrgn = ::CreateRectRgnIndirect(&rc);
        if (hrgn != NULL && ::CombineRgn(hrgn, hrgn, hrgnClip, RGN_AND) != ERROR) {
            const DWORD cbData = ::GetRegionData(hrgn, 0, NULL);
            std::vector<BYTE> data(std::max<size_t>(cbData, sizeof(RGNDATA)));
            RGNDATA* pData = reinterpret_cast<RGNDATA*>(data.data());
            if (cbData != 0 && ::GetRegionData(hrgn, cbData, pData) == cbData) {
                const RECT* pRects = reinterpret_cast<const RECT*>(pData->Buffer);
                parts.assign(pRects, pRects + pData->rdh.nCount);
            }
        }
        if (hrgn != NULL)
            ::DeleteObject(hrgn);
        ::DeleteObject(hrgnClip);
    }
    SyncWithGdi();
    // As GDI+ writes a 32bppRGB pixel: alpha 0.
    for (const RECT& r : parts) {
        for (LONG y = r.top; y < r.bottom; ++y) {
            const uint16_t* pIndex = pIndices + static_cast<ptrdiff_t>(y - rcDevice.top) * nStride + (r.left - rcDevice.left);
            DWORD* p = reinterpret_cast<DWORD*>(m_pScan0 + static_cast<ptrdiff_t>(y) * m_nStride) + r.left;
            for (LONG x = 0; x < r.right - r.left; ++x) {
                const uint16_t nIndex = pIndex[x];
                if (nIndex != 0 && nIndex < nColours)
                    p[x] = pPalette[nIndex] & 0x00FFFFFF;
            }
        }
    }
    return TRUE;
}

BOOL CZaraGraphicsManagerGdiPlus::FillRectangleIntoBits(const Gdiplus::RectF& rect, Gdiplus::GpBrush* pBrush)
{
    Gdiplus::GpMatrix* pWorld = NULL;
    if (m_pBitsBitmap == NULL || gpf::GdipCreateMatrix(&pWorld) != Gdiplus::Ok)
        return FALSE;
    const BOOL bDone = FillRectangleIntoBits(rect, pBrush, pWorld);
    gpf::GdipDeleteMatrix(pWorld);
    return bDone;
}

BOOL CZaraGraphicsManagerGdiPlus::FillRectangleIntoBits(const Gdiplus::RectF& rect, Gdiplus::GpBrush* pBrush,
                                                        Gdiplus::GpMatrix* pWorld)
{
    // Below this many whole pixels GDI+'s own fill costs little.
    const LONGLONG kMinPixels = 4096;
    Gdiplus::ARGB argb = 0;
    float m[6] = {1, 0, 0, 1, 0, 0};
    if (!GetBitsWrite(pBrush, argb, pWorld, m))
        return FALSE;
    if ((argb >> 24) == 0)
        return TRUE;  // nothing shows

    const double x0 = m[0] * rect.X + m[4], x1 = m[0] * (rect.X + rect.Width) + m[4];
    const double y0 = m[3] * rect.Y + m[5], y1 = m[3] * (rect.Y + rect.Height) + m[5];
    double l = std::min(x0, x1), r = std::max(x0, x1), t = std::min(y0, y1), b = std::max(y0, y1);
    if (!(std::isfinite(l) && std::isfinite(r) && std::isfinite(t) && std::isfinite(b)))
        return FALSE;
    const double cx = m_sizeBits.cx, cy = m_sizeBits.cy;
    if (r <= 0.0 || b <= 0.0 || l >= cx || t >= cy)
        return TRUE;  // wholly off the bitmap
    // What lies a pixel past the bitmap never shows: a rectangle reaching
    // far out (beyond the int range) is cut to it before any conversion.
    l = std::max(l, -1.0);
    t = std::max(t, -1.0);
    r = std::min(r, cx + 1.0);
    b = std::min(b, cy + 1.0);
    // The whole pixels inside: every rasteriser covers them fully.
    const LONG L = static_cast<LONG>(std::max(0.0, std::ceil(l)));
    const LONG T = static_cast<LONG>(std::max(0.0, std::ceil(t)));
    const LONG R = static_cast<LONG>(std::min<double>(m_sizeBits.cx, std::floor(r)));
    const LONG B = static_cast<LONG>(std::min<double>(m_sizeBits.cy, std::floor(b)));
    HRGN hrgnClip = NULL;
    if (R <= L || B <= T || static_cast<LONGLONG>(R - L) * (B - T) < kMinPixels || !GetDeviceClip(pWorld, hrgnClip))
        return FALSE;
    const RECT rcInner = {L, T, R, B};
    BlendIntoBits(rcInner, argb, hrgnClip);
    if (hrgnClip != NULL)
        ::DeleteObject(hrgnClip);

    // The part pixels at the edges, as GDI+ draws them: the strips around the
    // whole pixels, in device pixels (a rectangle's cover splits along lines
    // between pixels). GDI+ costs the size of a shape's bounds, not its area.
    if (l != L || t != T || r != R || b != B) {
        gpf::GdipResetWorldTransform(m_pGraphics);
        const auto strip = [this, pBrush](double sl, double st, double sr, double sb) {
            if (sr > sl && sb > st)
                gpf::GdipFillRectangle(m_pGraphics, pBrush, static_cast<float>(sl), static_cast<float>(st),
                                       static_cast<float>(sr - sl), static_cast<float>(sb - st));
        };
        strip(l, t, r, T);
        strip(l, B, r, b);
        strip(l, T, L, B);
        strip(R, T, r, B);
        gpf::GdipSetWorldTransform(m_pGraphics, pWorld);
    }
    return TRUE;
}

BOOL CZaraGraphicsManagerGdiPlus::StrokeProfile(Gdiplus::GpPen* pPen, double dWidth, const float m[6], float fAt,
                                                BOOL bVertical, StrokeCut& cut) const
{
    // A long straight stroke looks the same all along: GDI+ draws a piece of
    // it, in the same place within a pixel, into a small transparent bitmap
    // whose middle line then holds each pixel's colour and cover.
    const float fScale = std::fabs(bVertical ? m[0] : m[3]);
    const double dDevice = (bVertical ? m[0] : m[3]) * static_cast<double>(fAt) + (bVertical ? m[4] : m[5]);
    const double dReach = dWidth * fScale;
    if (!std::isfinite(dDevice) || !(dReach < 256.0) || std::fabs(dDevice) > 1e7)
        return FALSE;
    const int nSize = 2 * static_cast<int>(std::ceil(dReach)) + 10;
    const LONG nShift = static_cast<LONG>(std::floor(dDevice)) - nSize / 2;
    Gdiplus::GpBitmap* pScratch = NULL;
    Gdiplus::GpGraphics* pGraphics = NULL;
    if (gpf::GdipCreateBitmapFromScan0(nSize, nSize, 0, PixelFormat32bppARGB, NULL, &pScratch) != Gdiplus::Ok ||
        gpf::GdipGetImageGraphicsContext(pScratch, &pGraphics) != Gdiplus::Ok) {
        if (pScratch != NULL)
            gpf::GdipDisposeImage(pScratch);
        return FALSE;
    }
    Gdiplus::SmoothingMode smoothing = Gdiplus::SmoothingModeNone;
    Gdiplus::PixelOffsetMode offset = Gdiplus::PixelOffsetModeNone;
    gpf::GdipGetSmoothingMode(m_pGraphics, &smoothing);
    gpf::GdipGetPixelOffsetMode(m_pGraphics, &offset);
    gpf::GdipGraphicsClear(pGraphics, 0);
    gpf::GdipSetSmoothingMode(pGraphics, smoothing);
    gpf::GdipSetPixelOffsetMode(pGraphics, offset);
    Gdiplus::GpMatrix* pMatrix = NULL;
    const float dx = bVertical ? m[4] - nShift : 0.0f, dy = bVertical ? 0.0f : m[5] - nShift;
    if (gpf::GdipCreateMatrix2(m[0], 0.0f, 0.0f, m[3], dx, dy, &pMatrix) == Gdiplus::Ok) {
        gpf::GdipSetWorldTransform(pGraphics, pMatrix);
        gpf::GdipDeleteMatrix(pMatrix);
    }
    // Well past both sides of the bitmap.
    const float fFrom = -2.0f * nSize / (bVertical ? m[3] : m[0]), fTo = 3.0f * nSize / (bVertical ? m[3] : m[0]);
    if (bVertical)
        gpf::GdipDrawLine(pGraphics, pPen, fAt, fFrom, fAt, fTo);
    else
        gpf::GdipDrawLine(pGraphics, pPen, fFrom, fAt, fTo, fAt);
    gpf::GdipDeleteGraphics(pGraphics);
    cut.colours.clear();
    cut.nFirst = 0;
    for (int i = 0; i < nSize; ++i) {
        Gdiplus::ARGB argb = 0;
        gpf::GdipBitmapGetPixel(pScratch, bVertical ? i : nSize / 2, bVertical ? nSize / 2 : i, &argb);
        if (cut.colours.empty() && (argb >> 24) == 0)
            continue;
        if (cut.colours.empty())
            cut.nFirst = nShift + i;
        cut.colours.push_back(argb);
    }
    while (!cut.colours.empty() && (cut.colours.back() >> 24) == 0)
        cut.colours.pop_back();
    gpf::GdipDisposeImage(pScratch);
    // A stroke touching the bitmap's edge may reach further.
    return cut.colours.empty() || (cut.nFirst > nShift && cut.End() < nShift + nSize);
}

BOOL CZaraGraphicsManagerGdiPlus::DrawRectangleIntoBits(const Gdiplus::RectF& rect, Gdiplus::GpBrush* pBrush,
                                                        Gdiplus::GpPen* pPen, double dWidth)
{
    // Below this many pixels of bounds GDI+'s own outline costs little.
    const double kMinBounds = 4096.0;
    Gdiplus::GpMatrix* pWorld = NULL;
    if (m_pBitsBitmap == NULL || pPen == NULL || !(dWidth > 0.0) || gpf::GdipCreateMatrix(&pWorld) != Gdiplus::Ok)
        return FALSE;
    Gdiplus::ARGB argb = 0;
    float m[6] = {1, 0, 0, 1, 0, 0};
    const float xs[2] = {rect.X, rect.X + rect.Width};
    const float ys[2] = {rect.Y, rect.Y + rect.Height};
    StrokeCut cutX[2], cutY[2];
    BOOL bDone = FALSE;
    HRGN hrgnClip = NULL;
    Gdiplus::GpRegion* pSaved = NULL;
    if (GetBitsWrite(pBrush, argb, pWorld, m) &&
        std::fabs(m[0] * rect.Width) * std::fabs(m[3] * rect.Height) >= kMinBounds &&
        StrokeProfile(pPen, dWidth, m, xs[0], TRUE, cutX[0]) && StrokeProfile(pPen, dWidth, m, xs[1], TRUE, cutX[1]) &&
        StrokeProfile(pPen, dWidth, m, ys[0], FALSE, cutY[0]) &&
        StrokeProfile(pPen, dWidth, m, ys[1], FALSE, cutY[1])) {
        // The sides in device order; they must not meet but at the corners.
        const int nLeft = cutX[0].nFirst <= cutX[1].nFirst ? 0 : 1;
        const int nTop = cutY[0].nFirst <= cutY[1].nFirst ? 0 : 1;
        const StrokeCut& left = cutX[nLeft];
        const StrokeCut& right = cutX[1 - nLeft];
        const StrokeCut& top = cutY[nTop];
        const StrokeCut& bottom = cutY[1 - nTop];
        if (left.End() < right.nFirst && top.End() < bottom.nFirst &&
            gpf::GdipCreateRegion(&pSaved) == Gdiplus::Ok && GetDeviceClip(pWorld, hrgnClip)) {
            // The sides, line by line of their cut, between the corners.
            for (const StrokeCut* pCut : {&top, &bottom})
                for (size_t i = 0; i < pCut->colours.size(); ++i) {
                    const RECT rc = {left.End(), pCut->nFirst + (LONG)i, right.nFirst, pCut->nFirst + (LONG)i + 1};
                    BlendIntoBits(rc, pCut->colours[i], hrgnClip);
                }
            for (const StrokeCut* pCut : {&left, &right})
                for (size_t i = 0; i < pCut->colours.size(); ++i) {
                    const RECT rc = {pCut->nFirst + (LONG)i, top.End(), pCut->nFirst + (LONG)i + 1, bottom.nFirst};
                    BlendIntoBits(rc, pCut->colours[i], hrgnClip);
                }
            // Each corner as GDI+ joins it: two arms of the outline, clipped
            // to where both sides' cuts cross.
            const float fArm = static_cast<float>(dWidth) * 2.0f + 2.0f / std::min(std::fabs(m[0]), std::fabs(m[3]));
            gpf::GdipResetWorldTransform(m_pGraphics);
            gpf::GdipGetClip(m_pGraphics, pSaved);
            for (int ix = 0; ix < 2; ++ix)
                for (int iy = 0; iy < 2; ++iy) {
                    const StrokeCut& cx = cutX[ix];
                    const StrokeCut& cy = cutY[iy];
                    if (cx.colours.empty() || cy.colours.empty())
                        continue;
                    const float ax = (xs[1 - ix] > xs[ix] ? 1.0f : -1.0f) * fArm;
                    const float ay = (ys[1 - iy] > ys[iy] ? 1.0f : -1.0f) * fArm;
                    const Gdiplus::PointF arms[3] = {
                        {xs[ix], ys[iy] + ay}, {xs[ix], ys[iy]}, {xs[ix] + ax, ys[iy]}};
                    gpf::GdipSetClipRectI(m_pGraphics, cx.nFirst, cy.nFirst, cx.End() - cx.nFirst,
                                          cy.End() - cy.nFirst, Gdiplus::CombineModeIntersect);
                    gpf::GdipSetWorldTransform(m_pGraphics, pWorld);
                    gpf::GdipDrawLines(m_pGraphics, pPen, arms, 3);
                    gpf::GdipResetWorldTransform(m_pGraphics);
                    gpf::GdipSetClipRegion(m_pGraphics, pSaved, Gdiplus::CombineModeReplace);
                }
            gpf::GdipSetWorldTransform(m_pGraphics, pWorld);
            bDone = TRUE;
        }
    }
    if (hrgnClip != NULL)
        ::DeleteObject(hrgnClip);
    if (pSaved != NULL)
        gpf::GdipDeleteRegion(pSaved);
    gpf::GdipDeleteMatrix(pWorld);
    return bDone;
}
