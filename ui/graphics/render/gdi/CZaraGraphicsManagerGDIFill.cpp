// The GDI back end's area fills: image tiles, the brush's premultiplied
// fill image for fills that are not opaque, the draw manager's gradients
// and plain solid brushes.

#include "CZaraGraphicsManagerGDI.h"

#include "ZaraRenderCoords.h"

#include <algorithm>
#include <cmath>

#include "CZaraDrawManager.h"
#include "CZaraImage.h"
#include "CZaraToolBarImages.h"
#include "CZaraTransferFunction.h"
#include "ZaraGeometryMath.h"

namespace {

// An index image of gradient positions: its size and the stops over it.
struct BrushImageStop {
    // Place along the gradient as a fraction, 0.0 to 1.0; PrepareBrushImage scales it to a colour
    // table index, so 0.5 becomes 127.
    float fPosition;
    CZaraColor color;
    BrushImageStop() : fPosition(0.0f) {}
    BrushImageStop(float fPos, const CZaraColor& clr) : fPosition(fPos), color(clr) {}
};

// Drops the fraction instead of rounding, so 127.5 gives 127. The test is written as "not greater
// than zero" so that a NaN also lands on 0 and does not reach the cast.
int ClampByte(double d)
{
    if (!(d > 0.0))
        return 0;
    return d >= 255.0 ? 255 : static_cast<int>(d);
}

// Pipes highlight with colour 2, or with colour 1 lightened by half when
// colour 2 is white.
CZaraColor PipeHighlight(const CZaraColor& clr1, const CZaraColor& clr2)
{
    // The comparison is made on the 8-bit colour, so alpha plays no part in deciding whether
    // colour 2 is white.
    if (clr2.ToColorRef() == RGB(255, 255, 255)) {
        CZaraColor clr = clr1;
        clr.MakeLighter(0.5);
        return clr;
    }
    return clr2;
}

// 0 .. 254 along the sum of the coordinates, in steps of two.
BYTE DiagonalIndex(int k) { return static_cast<BYTE>(2 * (k / 2) * 255 / 509); }

// These nine types index the kRadial table as nType - 7, so the range and the table must change
// together.
BOOL IsRadial(int nType) { return nType >= 7 && nType <= 15; }

// The DC's surface in logical units: the bitmap of a memory DC, else the
// device's page or screen. FALSE when it cannot be told.
BOOL GetSurfaceBox(HDC hdc, CRect& rect)
{
    // Starts with the device's own resolution; a memory DC reports that of the device it is
    // compatible with, so its selected bitmap replaces the size below.
    POINT pts[2] = {{0, 0}, {::GetDeviceCaps(hdc, HORZRES), ::GetDeviceCaps(hdc, VERTRES)}};
    BITMAP bm = {};
    const HGDIOBJ hbmp = ::GetCurrentObject(hdc, OBJ_BITMAP);
    if (::GetObjectType(hdc) == OBJ_MEMDC && hbmp != NULL && ::GetObject(hbmp, sizeof(bm), &bm) != 0)
        pts[1] = {bm.bmWidth, std::abs(bm.bmHeight)};
    if (!::DPtoLP(hdc, pts, 2))
        return FALSE;
    // Mapping modes may turn an axis round, which leaves the converted corners in either order;
    // sorting them keeps the rectangle normalized for the clip arithmetic in TileImage.
    rect.SetRect(std::min(pts[0].x, pts[1].x), std::min(pts[0].y, pts[1].y), std::max(pts[0].x, pts[1].x),
                 std::max(pts[0].y, pts[1].y));
    return !rect.IsRectEmpty();
}

}  // namespace

namespace {

// Colour 2 counts only when the brush has a gradient type, because a plain fill does not show it.
BOOL IsTransparentBrush(const CZaraBrush& brush)
{
    return brush.GetOpacity() < 1.0 || brush.GetColor().a < 1.0 ||
           (brush.GetGradientType() != 0 && brush.GetGradientColor().a < 1.0);
}

}  // namespace

void CZaraGraphicsManagerGDI::GetFillColors(const CZaraBrush& brush, CZaraColor& clr1, CZaraColor& clr2)
{
    clr1 = brush.GetColor();
    clr2 = brush.GetGradientColor();
    const CZaraBrushGradientStops& stops = brush.GetGradientStops();
    // A colour 1 that is set wins over the stops, even when there are some.
    if (stops.IsEmpty() || !clr1.IsEmpty())
        return;
    // The first of the lowest offsets and the last of the highest, as a
    // stable sort by offset puts them.
    INT_PTR nFirst = 0;
    // Ties decide the two comparisons: with offsets 0, 0, 1, 1 the strict test keeps nFirst at 0,
    // while the test that admits equals moves nLast on to 3.
    INT_PTR nLast = 0;
    for (INT_PTR i = 1; i < stops.GetSize(); ++i) {
        if (stops[i].dOffset < stops[nFirst].dOffset)
            nFirst = i;
        if (stops[i].dOffset >= stops[nLast].dOffset)
            nLast = i;
    }
    clr1 = stops[nFirst].color;
    clr2 = stops[nLast].color;
}

CZaraColor CZaraGraphicsManagerGDI::GetFirstColor(const CZaraBrush& brush)
{
    CZaraColor clr1;
    CZaraColor clr2;
    GetFillColors(brush, clr1, clr2);
    return clr1;
}

namespace {

// Two ends of the same 8-bit colour count as no gradient, and so does the bevel type;
// FillRectWithBrush then paints such brushes with the plain native brush.
BOOL IsGradientBrush(const CZaraBrush& brush)
{
    const int nType = brush.GetGradientType();
    CZaraColor clr1;
    CZaraColor clr2;
    CZaraGraphicsManagerGDI::GetFillColors(brush, clr1, clr2);
    return clr1.ToColorRef() != clr2.ToColorRef() && nType != 0 && nType != CZaraBrush::GRADIENT_BEVEL;
}

}  // namespace

// Repeats the choices FillRectWithBrush makes, so a new kind of fill there needs a matching test
// here. A transparent brush is refused while alpha fills are on, even though its fill would turn
// solid if no fill image could be built.
BOOL CZaraGraphicsManagerGDI::IsSolidFill(const CZaraBrush& brush) const
{
    return m_pDrawManager != NULL && GetTargetDC() != NULL && zara::IsPaintableBrush(brush) &&
           brush.GetOpacity() != 0.0 && brush.GetImage().IsEmpty() &&
           !(s_bAlphaFills && IsTransparentBrush(brush)) && !IsGradientBrush(brush);
}

void CZaraGraphicsManagerGDI::FillRects(const RECT* pRects, int nCount, const CZaraBrush& brush)
{
    // The shortcut treats the rectangles as device rectangles and skips shadow handling, hence the
    // base class takes whatever is not a plain solid fill.
    if (pRects == NULL || nCount <= 0 || IsShadowMode() || !IsSolidFill(brush)) {
        CZaraGraphicsManager::FillRects(pRects, nCount, brush);
        return;
    }
    for (int i = 0; i < nCount; ++i)
        FillRectWithBrush(CRect(pRects[i]), brush);
}

BOOL CZaraGraphicsManagerGDI::FillIndexedPixels(const RECT& rcBlock, const uint16_t* pIndices, int nStride,
                                                const CZaraBrush* const* ppBrushes, int nBrushes)
{
    if (pIndices == NULL || ppBrushes == NULL || nBrushes <= 0 || rcBlock.left >= rcBlock.right ||
        rcBlock.top >= rcBlock.bottom || IsShadowMode())
        return FALSE;
    // The whole palette is checked before the first pixel is painted, so FALSE means that nothing
    // was drawn and the caller can paint the block another way. One unsuitable brush refuses the
    // block even if no pixel uses it.
    for (int i = 0; i < nBrushes; ++i) {
        if (ppBrushes[i] == NULL || !IsSolidFill(*ppBrushes[i]))
            return FALSE;
    }
    // Each row's runs of one index, as FillRects would paint them.
    for (LONG y = rcBlock.top; y < rcBlock.bottom; ++y) {
        // The stride counts 16-bit indices, not bytes. It is multiplied as INT_PTR to keep a large
        // block from overflowing an int.
        const uint16_t* pRow = pIndices + static_cast<INT_PTR>(y - rcBlock.top) * nStride;
        LONG x = rcBlock.left;
        while (x < rcBlock.right) {
            const uint16_t nIndex = pRow[x - rcBlock.left];
            LONG xEnd = x + 1;
            while (xEnd < rcBlock.right && pRow[xEnd - rcBlock.left] == nIndex)
                ++xEnd;
            // Indices are one-based and 0 leaves the pixel alone; those past the palette are
            // skipped too. With three brushes the row 2 2 0 5 becomes one fill, two pixels wide,
            // with ppBrushes[1].
            if (nIndex != 0 && nIndex <= nBrushes)
                FillRectWithBrush(CRect(x, y, xEnd, y + 1), *ppBrushes[nIndex - 1]);
            x = xEnd;
        }
    }
    return TRUE;
}

// Succeeds only when one drawing unit is exactly one device pixel, as any scaling, rotation or
// fractional shift would make edges fall between pixels. The bounds are the clip box in the DC's
// logical units.
BOOL CZaraGraphicsManagerGDI::GetWholePixelBounds(RECT& rcBounds) const
{
    CDC* pDC = GetTargetDC();
    // A scale ratio of zero or less is accepted as unscaled, the same as 1.0.
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || IsShadowMode() || (GetScaleRatio() > 0.0 && GetScaleRatio() != 1.0))
        return FALSE;
    const HDC hdc = pDC->GetSafeHdc();
    if (::GetMapMode(hdc) != MM_TEXT)
        return FALSE;
    // A world transform can exist only in the advanced graphics mode. A shift by whole units is
    // accepted, since it keeps pixels aligned; a shift of 0.5 is not.
    if (::GetGraphicsMode(hdc) == GM_ADVANCED) {
        XFORM xf = {};
        if (!::GetWorldTransform(hdc, &xf) || xf.eM11 != 1.0f || xf.eM22 != 1.0f || xf.eM12 != 0.0f ||
            xf.eM21 != 0.0f || xf.eDx != std::floor(xf.eDx) || xf.eDy != std::floor(xf.eDy))
            return FALSE;
    }
    // An empty clip region is not an error for GetClipBox, so the box itself is tested for having
    // an area.
    return ::GetClipBox(hdc, &rcBounds) != ERROR && rcBounds.left < rcBounds.right && rcBounds.top < rcBounds.bottom;
}

// The order of the branches sets the priority: an image beats everything, then the blended fill
// image, then the gradient, then the native brush.
void CZaraGraphicsManagerGDI::FillRectWithBrush(const CRect& rect, const CZaraBrush& brush)
{
    if (rect.Width() == 0 || rect.Height() == 0 || m_pDrawManager == NULL || GetTargetDC() == NULL ||
        !zara::IsPaintableBrush(brush) || brush.GetOpacity() == 0.0)
        return;
    if (!brush.GetImage().IsEmpty()) {
        TileImage(rect, brush);
        return;
    }
    // When no fill image can be made, control falls through and the rectangle is painted opaque by
    // one of the branches below.
    if (s_bAlphaFills && IsTransparentBrush(brush) && FillRectWithBrushImage(rect, brush))
        return;
    if (IsGradientBrush(brush)) {
        FillRectWithGradient(rect, brush);
        return;
    }
    ::FillRect(GetTargetDC()->GetSafeHdc(), rect, (HBRUSH)CreateBrush(brush));
}

// Static, so a replaced reader serves all managers of this class until it is put back.
CZaraGraphicsManagerGDI::ClipBoxReader CZaraGraphicsManagerGDI::s_pfnClipBox = ::GetClipBox;

CZaraGraphicsManagerGDI::ClipBoxReader CZaraGraphicsManagerGDI::SetClipBoxReader(ClipBoxReader pfnReader)
{
    const ClipBoxReader pfnOld = s_pfnClipBox;
    // NULL restores the system function, so TileImage can call through the pointer without testing
    // it.
    s_pfnClipBox = pfnReader != NULL ? pfnReader : ::GetClipBox;
    return pfnOld;
}

void CZaraGraphicsManagerGDI::TileImage(const CRect& rect, const CZaraBrush& brush)
{
    const CZaraImage& image = brush.GetImage();
    const CZaraSize sizeTile = image.GetSize(this);
    // Fractions of the tile size are dropped, so an image narrower or lower than one unit ends at
    // the test below.
    const int cxTile = static_cast<int>(sizeTile.cx);
    const int cyTile = static_cast<int>(sizeTile.cy);
    // A tile without width or height would never advance.
    if (cxTile <= 0 || cyTile <= 0)
        return;
    // Tiles start at the rectangle's corner, but only those the clip leaves
    // visible are drawn: a small image over a large rectangle is otherwise
    // billions of them. A DC that cannot give its clip box shows at most
    // its surface.
    const HDC hdc = GetTargetDC()->GetSafeHdc();
    CRect rectClip;
    // A failed read leaves no usable box, so the surface's box stands in for it; if that cannot be
    // told either, nothing is drawn.
    const int nClip = s_pfnClipBox(hdc, rectClip);
    if (nClip == NULLREGION || (nClip == ERROR && !GetSurfaceBox(hdc, rectClip)))
        return;
    // The loop counters are 64-bit because adding a tile size to a coordinate near the top of the
    // 32-bit range would overflow, and the loop would not end.
    const long long xEnd = std::min(rect.right, rectClip.right);
    const long long yEnd = std::min(rect.bottom, rectClip.bottom);
    long long xFirst = rect.left;
    long long yFirst = rect.top;
    // Skips whole tiles only, which keeps the pattern anchored at the rectangle's corner. With
    // left 0, clip left 105 and tiles 20 wide, 105 / 20 * 20 starts at 100, the tile that
    // straddles the clip edge.
    if (rectClip.left > rect.left)
        xFirst += (static_cast<long long>(rectClip.left) - rect.left) / cxTile * cxTile;
    if (rectClip.top > rect.top)
        yFirst += (static_cast<long long>(rectClip.top) - rect.top) / cyTile * cyTile;
    for (long long x = xFirst; x < xEnd; x += cxTile) {
        for (long long y = yFirst; y < yEnd; y += cyTile) {
            // The last tile is cropped, not squeezed: with a right edge of 50 and tiles 20 wide,
            // the one at 40 is 10 wide and takes a source rectangle of the same 10.
            const int cx = static_cast<int>(std::min<long long>(cxTile, rect.right - x));
            const int cy = static_cast<int>(std::min<long long>(cyTile, rect.bottom - y));
            if (cx > 0 && cy > 0)
                DrawImage(image, CZaraPoint(static_cast<double>(x), static_cast<double>(y)), CZaraSize(cx, cy),
                          brush.GetOpacity(), 0, CZaraRect(0, 0, cx, cy));
        }
    }
}

// Opaque path with two colours: stops between the ends are not used, nor is alpha. It needs the
// draw manager and the target DC, which FillRectWithBrush has tested before calling.
void CZaraGraphicsManagerGDI::FillRectWithGradient(const CRect& rect, const CZaraBrush& brush)
{
    CZaraColor clr1;
    CZaraColor clr2;
    GetFillColors(brush, clr1, clr2);
    COLORREF clrStart = clr1.ToColorRef();
    COLORREF clrEnd = clr2.ToColorRef();
    int nType = brush.GetGradientType();
    // A radial brush of stops alone starts at its centre with the first stop,
    // where the radial types below put their second colour.
    if (IsRadial(nType) && brush.GetColor().IsEmpty() && !brush.GetGradientStops().IsEmpty())
        std::swap(clrStart, clrEnd);
    if (nType == 17 || nType == 18) {
        clrEnd = clrStart;
        clrStart = PipeHighlight(clr1, clr2).ToColorRef();
    }

    // Radial gradients become the nearest linear ones.
    struct RadialAsLinear {
        int nType;
        bool bSwap;
    };
    // Indexed by type minus 7: type 8 reads entry 1 and becomes type 5 with its colours swapped.
    // For a brush of stops alone this swap undoes the one above, so clrStart is its first stop
    // again.
    static const RadialAsLinear kRadial[9] = {{3, false}, {5, true},  {3, true}, {2, true}, {2, false},
                                              {3, false}, {4, false}, {4, true}, {3, true}};
    if (IsRadial(nType)) {
        const RadialAsLinear& r = kRadial[nType - 7];
        nType = r.nType;
        if (r.bSwap)
            std::swap(clrStart, clrEnd);
    }

    // The angle comes from the rectangle's own corners, so the gradient follows its diagonal
    // whatever its proportions. GetLineAngle's radians are turned into whole degrees for the draw
    // manager.
    const auto diagonalAngle = [](const CZaraPoint& pt1, const CZaraPoint& pt2) {
        return static_cast<int>(
            zara::NormalizeAngleDegrees(zara::GetLineAngle(pt1, pt2, FALSE) * 180.0 / 3.14159265358979323846));
    };
    CZaraDrawManager& dm = *m_pDrawManager;
    switch (nType) {
    case 1:
        dm.FillGradient(rect, clrStart, clrEnd, TRUE, 0, 0);
        break;
    case 2:
        dm.FillGradient(rect, clrStart, clrEnd, FALSE, 0, 0);
        break;
    case 3:
        dm.FillGradientByAngle(
            rect, clrEnd, clrStart,
            diagonalAngle(CZaraPoint(rect.left, rect.bottom), CZaraPoint(rect.right, rect.top)));
        break;
    case 4:
        dm.FillGradientByAngle(
            rect, clrStart, clrEnd,
            diagonalAngle(CZaraPoint(rect.right, rect.top), CZaraPoint(rect.left, rect.bottom)));
        break;
    case 5:
    case 18:
        dm.FillTwoPartGradient(rect, clrStart, clrEnd, clrEnd, clrStart, TRUE, 50);
        break;
    case 6:
    case 17:
        dm.FillTwoPartGradient(rect, clrEnd, clrStart, clrStart, clrEnd, FALSE, 50);
        break;
    // A type without a case paints nothing at all; there is no fallback to a solid colour.
    default:
        break;
    }
}

BOOL CZaraGraphicsManagerGDI::FillRectWithBrushImage(const CRect& rect, const CZaraBrush& brush)
{
    if (brush.GetOpacity() == 0.0 || GetTargetDC() == NULL)
        return FALSE;
    CZaraToolBarImages& images = brush.GetImageList();
    // The image is built on first use and kept in the brush, so later fills only stretch it. A
    // change to the brush's colours shows once the image list has been cleared.
    if (images.GetImageWell() == NULL)
        PrepareBrushImage(brush);
    if (images.GetImageWell() == NULL)
        return FALSE;

    // Halftone stretching averages source pixels, which matters when the fill image is shrunk. The
    // DC's earlier mode is put back afterwards.
    const int nOldMode = GetTargetDC()->SetStretchBltMode(HALFTONE);
    const CSize size = images.GetImageSize();
    // Opacity is applied here and not stored in the image, so changing it needs no rebuild. An
    // opacity of 0.5 passes 127.
    images.DrawAligned(GetTargetDC(), rect, 0, ImageAlignHorzStretch, ImageAlignVertStretch,
                       CRect(0, 0, size.cx, size.cy), static_cast<BYTE>(ClampByte(brush.GetOpacity() * 255.0)));
    GetTargetDC()->SetStretchBltMode(nOldMode);
    return TRUE;
}

HBITMAP CZaraGraphicsManagerGDI::CreateIndexDib(const CSize& size, BYTE** ppBits)
{
    // BITMAPINFO declares a single colour entry; this layout gives the 256 that an 8-bit bitmap
    // needs, all black to begin with.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[256];
    } bmi = {};
    bmi.header.biSize = sizeof(BITMAPINFOHEADER);
    bmi.header.biWidth = size.cx;
    bmi.header.biHeight = size.cy;
    bmi.header.biPlanes = 1;
    bmi.header.biBitCount = 8;
    bmi.header.biCompression = BI_RGB;
    void* pBits = NULL;
    HBITMAP hbmp = ::CreateDIBSection(NULL, reinterpret_cast<BITMAPINFO*>(&bmi), DIB_RGB_COLORS, &pBits, NULL, 0);
    // The bits belong to the bitmap and go when the caller deletes it. On failure both the handle
    // and the pointer are NULL.
    if (ppBits != NULL)
        *ppBits = static_cast<BYTE*>(pBits);
    return hbmp;
}

// Works in two steps: an 8-bit image says how far along the gradient each pixel lies, and a
// 256-entry table of premultiplied colours says what each position looks like. GDI joins them in a
// blit, then alpha is written by hand.
void CZaraGraphicsManagerGDI::PrepareBrushImage(const CZaraBrush& brush)
{
    CZaraToolBarImages& images = brush.GetImageList();
    images.Clear();

    // A direction without change is one pixel wide, since the image is stretched over the target
    // anyway. Types outside the list leave the strip empty, which makes FillRectWithBrushImage
    // answer FALSE.
    const int t = brush.GetGradientType();
    CSize size;
    if (t == 0)
        size = CSize(1, 1);
    else if (t == 2 || t == 6 || t == 17)
        size = CSize(256, 1);
    else if (t == 1 || t == 5 || t == 18)
        size = CSize(1, 256);
    else if (t == 3 || t == 4 || IsRadial(t))
        size = CSize(255, 255);
    else
        return;

    BYTE* pIndex = NULL;
    HBITMAP hbmpIndex = CreateIndexDib(size, &pIndex);
    if (hbmpIndex == NULL || pIndex == NULL) {
        if (hbmpIndex != NULL)
            ::DeleteObject(hbmpIndex);
        return;
    }
    ::GdiFlush();
    // Rows of the bottom-up index image are padded to four bytes.
    const int nStride = (size.cx + 3) & ~3;
    // Takes y from the top, though the bitmap stores its last row first. A width of 255 has a
    // stride of 256, so the width itself cannot be used to step between rows.
    const auto index = [&](int x, int yFromTop) -> BYTE& {
        return pIndex[(size.cy - 1 - yFromTop) * nStride + x];
    };
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            BYTE v = 0;
            if (t == 2 || t == 6 || t == 17) {
                // Runs backwards: position 1.0 lies at the left edge and 0.0 at the right.
                v = static_cast<BYTE>(255 - x);
            } else if (t == 1 || t == 5 || t == 18) {
                v = static_cast<BYTE>(y);
            } else if (t == 3) {
                // Goes from 0 at the top left to 254 at the bottom right, where x + y is 508.
                v = DiagonalIndex(x + y);
            } else if (t == 4) {
                // Goes from 255 at the bottom left down to 1 at the top right.
                v = static_cast<BYTE>(255 - DiagonalIndex(x + (size.cy - 1 - y)));
            } else if (IsRadial(t)) {
                // The vertical centre moves a quarter of the 255-pixel image up or down, or stays
                // in the middle.
                const double dy = (t == 7 || t == 12 || t == 13)   ? -63.75
                                  : (t == 9 || t == 14 || t == 15) ? 63.75
                                                                   : 0.0;
                const double dx = (t == 10 || t == 12 || t == 14)   ? -63.75
                                  : (t == 11 || t == 13 || t == 15) ? 63.75
                                                                    : 0.0;
                const double px = ((x - 127) - dx) * 1.5;
                const double py = ((y - 127) - dy) * 1.5;
                // A bell curve with a standard deviation of 127.5, so the centre gets index 0. For
                // a centred type the middle of the right edge has px = 190.5 and a value near
                // 0.327, giving index 171; the corners reach about 227, so the last position's
                // pure colour does not appear.
                const double dValue = std::exp(-0.5 * (px * px + py * py) / (255.0 * 255.0 / 4.0));
                const double dLevel = std::min(std::max(255.0 * dValue, 0.0), 255.0);
                v = static_cast<BYTE>(255.0 - dLevel);
            }
            index(x, y) = v;
        }
    }

    const CZaraColor& clr1 = brush.GetColor();
    const CZaraColor& clr2 = brush.GetGradientColor();
    CArray<BrushImageStop, const BrushImageStop&> stops;
    if (t == 0) {
        stops.Add(BrushImageStop(0.0f, clr1));
    } else if (t == 5 || t == 6) {
        // Mirrored about the middle, so the reversed direction of type 6 makes no visible
        // difference.
        stops.Add(BrushImageStop(0.0f, clr2));
        stops.Add(BrushImageStop(0.5f, clr1));
        stops.Add(BrushImageStop(1.0f, clr2));
    } else if (t == 17 || t == 18) {
        stops.Add(BrushImageStop(0.0f, clr1));
        // Both put the highlight about 30% in from the top or left. Type 17 runs backwards, so 0.7
        // gives index 178, which is column 77; type 18 runs forwards, so 0.3 gives index 76, which
        // is row 76.
        stops.Add(BrushImageStop(t == 17 ? 0.7f : 0.3f, PipeHighlight(clr1, clr2)));
        stops.Add(BrushImageStop(1.0f, clr1));
    } else if (brush.GetGradientStops().IsEmpty()) {
        // Colour 2 sits at position 0, which is the centre of the radial types.
        stops.Add(BrushImageStop(0.0f, clr2));
        stops.Add(BrushImageStop(1.0f, clr1));
    } else {
        const CZaraBrushGradientStops& src = brush.GetGradientStops();
        for (INT_PTR i = 0; i < src.GetSize(); ++i)
            stops.Add(BrushImageStop(static_cast<float>(src[i].dOffset), src[i].color));
    }

    CZaraTransferFunction channels[4];
    // The input range matches the index range in steps of one, so the calculated values can be
    // read by table index.
    for (CZaraTransferFunction& f : channels)
        f.SetInput(0.0, 255.0, 1.0);
    for (INT_PTR i = 0; i < stops.GetSize(); ++i) {
        const double p = ClampByte(stops[i].fPosition * 255.0);
        const CZaraColor& c = stops[i].color;
        const int a = ClampByte(c.a * 255.0);
        // Colours are premultiplied, as alpha blending in GDI expects: full red at alpha 0.5 has a
        // = 127 and stores red 127, not 255.
        channels[0].AddPoint(p, ClampByte(c.r * a));
        channels[1].AddPoint(p, ClampByte(c.g * a));
        channels[2].AddPoint(p, ClampByte(c.b * a));
        channels[3].AddPoint(p, a);
    }
    CArray<double, double> values[4];
    for (int c = 0; c < 4; ++c)
        channels[c].Calculate(values[c]);

    RGBQUAD table[256] = {};
    BYTE alpha[256] = {};
    for (int i = 0; i < 256; ++i) {
        // An index without a calculated value reads as 0, which leaves that entry fully
        // transparent.
        const auto at = [&](int c) { return i < values[c].GetSize() ? ClampByte(values[c][i]) : 0; };
        // The channels are interpolated apart: a colour may come out a level
        // above its alpha, which blending over white wraps round to black.
        const int a = at(3);
        table[i].rgbRed = static_cast<BYTE>(std::min(at(0), a));
        table[i].rgbGreen = static_cast<BYTE>(std::min(at(1), a));
        table[i].rgbBlue = static_cast<BYTE>(std::min(at(2), a));
        alpha[i] = static_cast<BYTE>(a);
    }

    images.SetImageSize(size);
    void* pBits32 = NULL;
    HBITMAP hbmp = CZaraDrawManager::CreateBitmap32(size, &pBits32);
    if (hbmp != NULL) {
        // Without a target the DCs are made compatible with the screen, so the image can be
        // prepared outside a frame.
        HDC hdcTarget = GetTargetDC() != NULL ? GetTargetDC()->GetSafeHdc() : NULL;
        HDC hdcIndex = ::CreateCompatibleDC(hdcTarget);
        HDC hdc32 = ::CreateCompatibleDC(hdcTarget);
        // SetDIBColorTable changes the bitmap selected into the DC, so the index image has to be
        // selected before the table is set, and the table set before the blit.
        HGDIOBJ hOldIndex = ::SelectObject(hdcIndex, hbmpIndex);
        ::SetDIBColorTable(hdcIndex, 0, 256, table);
        HGDIOBJ hOld32 = ::SelectObject(hdc32, hbmp);
        ::BitBlt(hdc32, 0, 0, size.cx, size.cy, hdcIndex, 0, 0, SRCCOPY);
        ::SelectObject(hdc32, hOld32);
        ::SelectObject(hdcIndex, hOldIndex);
        ::DeleteDC(hdc32);
        ::DeleteDC(hdcIndex);
        images.AddImage(hbmp, TRUE);
        ::DeleteObject(hbmp);
    }

    // The strip holds its own copy: set its alpha from the index image,
    // read the way the strip stored it (mirrored in right-to-left layouts).
    const BOOL bMirrored = CZaraToolBarImages::s_bMirror;
    // GetObject fills the whole DIBSECTION only for a DIB section; for another kind of bitmap it
    // returns a smaller size, and the alpha step is skipped because there are no bits to write to.
    DIBSECTION ds = {};
    HBITMAP hbmpWell = images.GetImageWell();
    if (hbmpWell != NULL && ::GetObject(hbmpWell, sizeof(ds), &ds) == sizeof(ds) && ds.dsBm.bmBits != NULL &&
        ds.dsBm.bmBitsPixel == 32) {
        ::GdiFlush();
        const bool bTopDown = ds.dsBmih.biHeight < 0;
        BYTE* pWell = static_cast<BYTE*>(ds.dsBm.bmBits);
        for (int y = 0; y < size.cy && y < std::abs(ds.dsBm.bmHeight); ++y) {
            // Walks the image from the top in either storage order, to agree with index(), which
            // also counts from the top.
            const int nRow = bTopDown ? y : std::abs(ds.dsBm.bmHeight) - 1 - y;
            DWORD* pRow = reinterpret_cast<DWORD*>(pWell + nRow * ds.dsBm.bmWidthBytes);
            // Keeps the colour bytes from the blit and replaces the top byte, which the 8-bit
            // source could not supply. The index image is read again here, so it is deleted only
            // at the end.
            for (int x = 0; x < size.cx && x < ds.dsBm.bmWidth; ++x)
                pRow[x] = (pRow[x] & 0x00FFFFFF) |
                          (static_cast<DWORD>(alpha[index(bMirrored ? size.cx - 1 - x : x, y)]) << 24);
        }
    }

    // Releasing the manager's resources drops the image too.
    CZaraBrush& br = const_cast<CZaraBrush&>(brush);
    // Attaches the brush to this manager with no native handle yet. A brush that already has a
    // manager is left alone, so its existing handle is not lost.
    if (br.GetGraphicsManager() == NULL)
        br.SetHandles(this, NULL);
    ::DeleteObject(hbmpIndex);
}
