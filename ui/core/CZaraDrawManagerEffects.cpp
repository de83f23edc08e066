/*
 * Draws gradients, recolours or mirrors rectangles and renders shadows on the manager's m_dc or on
 * a DC passed in. Linear gradients are built from 64 solid bands, while two-part row gradients
 * compute a colour for each row. Pixel effects copy the rectangle into a ZaraWorkBitmap, flush
 * GDI, edit the rows in memory and copy the result back. Shared state steers the path: the glass
 * flag sends gradients through a work bitmap to get opaque alpha, and a low colour depth replaces
 * highlighting and graying with dithering. Shadows can be kept in two caller-owned bitmaps and
 * replayed from them.
 */
#include "CZaraDrawManager.h"

#include "CZaraGlobalData.h"
#include "CZaraShadowRendering.h"
#include "CZaraToolBarImages.h"
#include "ZaraWorkBitmap.h"

#include <cmath>

namespace draw_manager_effects {

const double kPi = 3.14159265358979323846;

inline int ChR(DWORD px) { return (px >> 16) & 0xFF; }
inline int ChG(DWORD px) { return (px >> 8) & 0xFF; }
inline int ChB(DWORD px) { return px & 0xFF; }
inline DWORD MakePixel(int r, int g, int b, int a = 0xFF)
{
    return ((DWORD)a << 24) | ((DWORD)(r & 0xFF) << 16) | ((DWORD)(g & 0xFF) << 8) | (DWORD)(b & 0xFF);
}

// Weights the two colours in 64ths, for i from 0 to 63. The first band is exactly clrStart, but
// the last stops just short of clrFinish: from 0 to 255, i = 63 gives 255 * 63 >> 6 = 251.
COLORREF BandColor(COLORREF clrStart, COLORREF clrFinish, int i)
{
    auto ch = [i](int s, int f) { return (s * (64 - i) + f * i) >> 6; };
    return RGB(ch(GetRValue(clrStart), GetRValue(clrFinish)),
               ch(GetGValue(clrStart), GetGValue(clrFinish)),
               ch(GetBValue(clrStart), GetBValue(clrFinish)));
}

void FillSolid(CDC& dc, const CRect& rect, COLORREF clr)
{
    CBrush br;
    if (br.CreateSolidBrush(clr))
        dc.FillRect(rect, &br);
}

COLORREF TwoPartRowColor(int y, const CRect& rect, COLORREF c1, COLORREF c2, COLORREF c3,
                         COLORREF c4)
{
    const int mid = (rect.top + rect.bottom) / 2;
    const double h = rect.Height();
    if (y < mid)
        return CZaraDrawManager::InterpolateColors(c1, c2, (y - rect.top) * 2 / h);
    return CZaraDrawManager::InterpolateColors(c3, c4, (y - mid) * 2 / h);
}

// Runs fnPixel on each pixel of a 32-bit copy of rect, then puts the copy
// back; FALSE when no copy could be made.
template <class Fn> BOOL ChangeRectPixels(CDC& dc, const CRect& rect, Fn fnPixel)
{
    ZaraWorkBitmap work(dc, rect, TRUE);
    if (!work.IsValid())
        return FALSE;
    ::GdiFlush();
    for (int r = 0; r < work.Height(); ++r) {
        DWORD* p = work.Row(r);
        for (int x = 0; x < work.Width(); ++x)
            fnPixel(p[x]);
    }
    work.CopyBack();
    return TRUE;
}

}  // namespace draw_manager_effects

// ---------------------------------------------------------------------------
// Gradients

void CZaraDrawManager::FillGradientBands(CRect rect, COLORREF clrStart, COLORREF clrFinish,
                                         BOOL bHorz, int nStartFlat, int nEndFlat)
{
    using namespace draw_manager_effects;
    // Equal colours need no bands, so one fill covers the whole rectangle, flat parts included.
    if (clrStart == clrFinish) {
        FillSolid(m_dc, rect, clrStart);
        return;
    }
    nStartFlat = std::min(nStartFlat, 100);
    nEndFlat = std::min(nEndFlat, 100);
    // With bHorz the gradient climbs from clrStart at the bottom to clrFinish at the top, so the
    // flat part at the top takes clrFinish. Otherwise it runs from left to right and the left part
    // takes clrStart.
    if (nStartFlat > 0) {
        if (bHorz) {
            const int n = rect.Height() * nStartFlat / 100;
            FillSolid(m_dc, CRect(rect.left, rect.top, rect.right, rect.top + n), clrFinish);
            rect.top += n;
        } else {
            const int n = rect.Width() * nStartFlat / 100;
            FillSolid(m_dc, CRect(rect.left, rect.top, rect.left + n, rect.bottom), clrStart);
            rect.left += n;
        }
    }
    // This percentage applies to what the first flat part left over. At height 200 with 50 and 50,
    // the top takes 100 rows, the bottom 50, and 50 remain for the bands.
    if (nEndFlat > 0) {
        if (bHorz) {
            const int n = rect.Height() * nEndFlat / 100;
            FillSolid(m_dc, CRect(rect.left, rect.bottom - n, rect.right, rect.bottom), clrStart);
            rect.bottom -= n;
        } else {
            const int n = rect.Width() * nEndFlat / 100;
            FillSolid(m_dc, CRect(rect.right - n, rect.top, rect.right, rect.bottom), clrFinish);
            rect.right -= n;
        }
    }
    if (std::max(nStartFlat, 0) + std::max(nEndFlat, 0) > 100)
        return;

    const int h = rect.Height();
    const int w = rect.Width();
    // Each band ends where the next begins, and the last edge is (h * 64) >> 6 = h, so rounding
    // leaves no gap. A side shorter than 64 pixels makes some bands empty: at height 10 the first
    // band spans 0 to 10 >> 6 = 0 and is skipped.
    for (int i = 0; i < 64; ++i) {
        CRect band;
        if (bHorz)
            band.SetRect(rect.left, rect.bottom - ((h * (i + 1)) >> 6), rect.right,
                         rect.bottom - ((h * i) >> 6));
        else
            band.SetRect(rect.left + ((w * i) >> 6), rect.top, rect.left + ((w * (i + 1)) >> 6),
                         rect.bottom);
        if (band.Width() == 0 || band.Height() == 0)
            continue;
        FillSolid(m_dc, band, BandColor(clrStart, clrFinish, i));
    }
}

void CZaraDrawManager::FillGradient(CRect rect, COLORREF clrStart, COLORREF clrFinish, BOOL bHorz,
                                    int nStartFlat, int nEndFlat)
{
    if (!CZaraToolBarImages::s_bIsDrawOnGlass) {
        FillGradientBands(rect, clrStart, clrFinish, bHorz, nStartFlat, nEndFlat);
        return;
    }
    // The work bitmap and the zero-based rectangle below rely on positive sides, so a reversed
    // rectangle is turned round first.
    rect.NormalizeRect();
    if (rect.Width() == 0 || rect.Height() == 0)
        return;
    // Opaque alpha keeps the gradient solid on a composited frame.
    ZaraWorkBitmap work(m_dc, rect, FALSE);
    if (!work.IsValid())
        return;
    // The bands are drawn by calling FillGradientBands directly. Going through FillGradient would
    // find the glass flag still set and recurse.
    CZaraDrawManager dmMem(work.MemDC());
    dmMem.FillGradientBands(CRect(0, 0, rect.Width(), rect.Height()), clrStart, clrFinish, bHorz,
                            nStartFlat, nEndFlat);
    ::GdiFlush();
    // GDI fills do not supply an opaque alpha byte, so it is set by hand once the flush has
    // brought the bits up to date.
    for (int r = 0; r < work.Height(); ++r) {
        DWORD* p = work.Row(r);
        for (int x = 0; x < work.Width(); ++x)
            p[x] |= 0xFF000000;
    }
    work.CopyBack();
}

void CZaraDrawManager::FillGradientByAngle(CRect rect, COLORREF clrStart, COLORREF clrFinish,
                                           int nAngle)
{
    using namespace draw_manager_effects;
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    if (clrStart == clrFinish) {
        FillSolid(m_dc, rect, clrStart);
        return;
    }
    // Right angles reduce to the straight gradients. 0 runs from left to right and 90 from bottom
    // to top; 180 and 270 swap the colours to reverse these. An angle outside 0 to 360 is drawn by
    // the slanted code below, even when it is equivalent to one of them.
    switch (nAngle) {
    case 0:
    case 360:
        FillGradient(rect, clrStart, clrFinish, FALSE);
        return;
    case 90:
        FillGradient(rect, clrStart, clrFinish, TRUE);
        return;
    case 180:
        FillGradient(rect, clrFinish, clrStart, FALSE);
        return;
    case 270:
        FillGradient(rect, clrFinish, clrStart, TRUE);
        return;
    default:
        break;
    }

    const int width = rect.Width();
    const int height = rect.Height();
    // The bands go to a work bitmap (a chart fills each of its walls this
    // way at every paint: a bitmap of its own each time was fresh memory).
    ZaraWorkBitmap work(m_dc, rect, FALSE);
    if (!work.IsValid())
        return;
    CDC& dcMem = work.MemDC();
    // Polygon outlines its shape with the current pen, so without the null pen a line would show
    // between the bands.
    CGdiObject* pOldPen = dcMem.SelectStockObject(NULL_PEN);

    // o is how far a band's bottom edge lies sideways from its top edge, and span widens the run
    // so that the slanted bands still reach both corners. For 45 degrees, width 200 and height
    // 100, o is -70 and span 270: the top edges cover 0 to 270 and the bottom edges -70 to 200.
    // For 135 degrees o is 70, so shift moves the start to -70 and the two ranges change places.
    const int o = (int)(std::cos((nAngle + 180) * kPi / 180.0) * height);
    const int span = std::abs(o) + width;
    const int shift = o <= 0 ? 0 : -o;
    for (int i = 0; i < 64; ++i) {
        const int x1 = ((i * span) >> 6) + shift;
        const int x2 = (((i + 1) * span) >> 6) + shift;
        if (x1 == x2)
            continue;
        CBrush br;
        if (!br.CreateSolidBrush(BandColor(clrStart, clrFinish, i)))
            continue;
        CBrush* pOldBrush = dcMem.SelectObject(&br);
        POINT pts[4] = {{x1, 0}, {x2, 0}, {x2 + o, height}, {x1 + o, height}};
        dcMem.Polygon(pts, 4);
        // The brush has to leave the DC before br goes out of scope and deletes it.
        dcMem.SelectObject(pOldBrush);
    }
    if (pOldPen)
        dcMem.SelectObject(pOldPen);
    work.CopyBack();
}

void CZaraDrawManager::FillTwoPartGradient(CRect rect, COLORREF clrStart1, COLORREF clrFinish1,
                                           COLORREF clrStart2, COLORREF clrFinish2, BOOL bHorz,
                                           int nPercentage)
{
    // Clamping keeps the split inside the rectangle. With top 10, height 200 and 25 percent, the
    // parts meet at y = 60. At 0 or 100 one part has no size and draws nothing.
    nPercentage = std::max(0, std::min(100, nPercentage));
    if (bHorz) {
        const int y = rect.top + rect.Height() * nPercentage / 100;
        FillGradient(CRect(rect.left, rect.top, rect.right, y), clrStart1, clrFinish1, TRUE);
        FillGradient(CRect(rect.left, y, rect.right, rect.bottom), clrStart2, clrFinish2, TRUE);
    } else {
        const int x = rect.left + rect.Width() * nPercentage / 100;
        FillGradient(CRect(rect.left, rect.top, x, rect.bottom), clrStart1, clrFinish1, FALSE);
        FillGradient(CRect(x, rect.top, rect.right, rect.bottom), clrStart2, clrFinish2, FALSE);
    }
}

// Paints on pDC rather than on m_dc. The first pair of colours serves the upper half and the
// second pair the lower half.
void CZaraDrawManager::FillTwoPartGradientRows(CDC* pDC, CRect rect, COLORREF c1, COLORREF c2,
                                               COLORREF c3, COLORREF c4)
{
    if (!pDC || rect.Height() <= 0)
        return;
    for (int y = rect.top; y < rect.bottom; ++y)
        pDC->FillSolidRect(rect.left, y, rect.Width(), 1,
                           draw_manager_effects::TwoPartRowColor(y, rect, c1, c2, c3, c4));
}

void CZaraDrawManager::DrawTwoPartGradientBorder(CDC* pDC, CRect rect, COLORREF c1, COLORREF c2,
                                                 COLORREF c3, COLORREF c4)
{
    if (!pDC || rect.Height() <= 0)
        return;
    pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, c1);
    pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, c4);
    // The side pixels use the same row colours as FillTwoPartGradientRows, so border and fill
    // agree when given the same rectangle and colours. The top and bottom rows are already drawn
    // and are left out here.
    for (int y = rect.top + 1; y <= rect.bottom - 2; ++y) {
        const COLORREF clr = draw_manager_effects::TwoPartRowColor(y, rect, c1, c2, c3, c4);
        pDC->SetPixel(rect.left, y, clr);
        pDC->SetPixel(rect.right - 1, y, clr);
    }
}

// ---------------------------------------------------------------------------
// Pixel effects

BOOL CZaraDrawManager::HighlightRect(CRect rect, int nPercentage, COLORREF clrTransparent,
                                     int nTolerance, COLORREF clrBlend)
{
    using namespace draw_manager_effects;
    if (nPercentage == 100 || rect.Width() < 1 || rect.Height() < 1)
        return TRUE;
    // Palette displays cannot show the computed shades, so a dither pattern stands in and the
    // transparent colour is not considered.
    if (g_globalData.m_nBitsPerPixel <= 8) {
        CZaraToolBarImages::FillDitheredRect(&m_dc, rect);
        return TRUE;
    }
    if (clrBlend != (COLORREF)-1 && nPercentage > 100)
        return FALSE;

    const BOOL bKey = clrTransparent != (COLORREF)-1;
    const DWORD key = ColorToPixel(clrTransparent);
    const COLORREF clrHilite = g_globalData.m_clrBtnHilite;
    const double f = nPercentage * 0.01;

    return ChangeRectPixels(m_dc, rect, [&](DWORD& px) {
        if (bKey) {
            // Below a tolerance of 1 the whole pixel must equal the key, top byte included.
            // Otherwise only the three channels count, and each must differ by less than
            // nTolerance: with 10, a difference of 9 matches and 10 does not.
            if (nTolerance < 1) {
                if (px == key)
                    return;
            } else if (std::abs(ChR(px) - ChR(key)) < nTolerance &&
                       std::abs(ChG(px) - ChG(key)) < nTolerance &&
                       std::abs(ChB(px) - ChB(key)) < nTolerance) {
                return;
            }
        }
        // Tested before the blend colour, so -1 wins when both are given. Two parts pixel to one
        // part highlight: channel 100 with highlight 255 becomes (200 + 255) / 3 = 151.
        if (nPercentage == -1) {
            px = MakePixel((2 * ChR(px) + GetRValue(clrHilite)) / 3, (2 * ChG(px) + GetGValue(clrHilite)) / 3,
                           (2 * ChB(px) + GetBValue(clrHilite)) / 3);
        } else if (clrBlend == (COLORREF)-1) {
            px = (AdjustColorChannels(px & 0x00FFFFFF, f, f, f) & 0x00FFFFFF) | 0xFF000000;
        } else {
            // Moves the channel the given percentage of the way to the blend colour: from 100
            // towards 200 at 30 percent gives 130.
            auto mix = [nPercentage](int c, int b) {
                const int v = c + ::MulDiv(b - c, nPercentage, 100);
                return v >= 256 ? 255 : v;
            };
            px = MakePixel(mix(ChR(px), GetRValue(clrBlend)), mix(ChG(px), GetGValue(clrBlend)),
                           mix(ChB(px), GetBValue(clrBlend)));
        }
    });
}

// Reduces each pixel to a gray taken from its lightness. With -1 the gray is then moved halfway to
// clrDisabled; any other percentage scales it and leaves clrDisabled unused.
BOOL CZaraDrawManager::GrayRect(CRect rect, int nPercentage, COLORREF clrTransparent,
                                COLORREF clrDisabled)
{
    using namespace draw_manager_effects;
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return TRUE;
    if (g_globalData.m_nBitsPerPixel <= 8) {
        CZaraToolBarImages::FillDitheredRect(&m_dc, rect);
        return TRUE;
    }
    const BOOL bKey = clrTransparent != (COLORREF)-1;
    const DWORD key = ColorToPixel(clrTransparent);
    if (clrDisabled == (COLORREF)-1)
        clrDisabled = g_globalData.m_clrBtnHilite;
    const double f = nPercentage * 0.01;

    return ChangeRectPixels(m_dc, rect, [&](DWORD& px) {
        if (bKey && px == key)
            return;
        double h, s, l;
        ColorToHls(px & 0x00FFFFFF, h, s, l);
        const int g = (int)(l * 255);
        if (nPercentage == -1) {
            // For a gray of 100 and a disabled channel of 255 this gives 100 + 155 / 2 = 177. A
            // darker disabled colour pulls the gray down in the same way.
            auto half = [g](int d) { return std::min(255, g + (d - g) / 2); };
            px = MakePixel(half(GetRValue(clrDisabled)), half(GetGValue(clrDisabled)), half(GetBValue(clrDisabled)));
        } else {
            px = (AdjustColorChannels(RGB(g, g, g), f, f, f) & 0x00FFFFFF) | 0xFF000000;
        }
    });
}

void CZaraDrawManager::MirrorRect(CRect rect, BOOL bHorz)
{
    if (rect.IsRectEmpty())
        return;
    CRect rectClip;
    m_dc.GetClipBox(rectClip);
    CRect rectUnion;
    // The union equals the clip box only if rect lies wholly inside it. A partly clipped rectangle
    // is left alone, since mirroring it would need pixels that cannot all be read and written.
    rectUnion.UnionRect(rectClip, rect);
    if (rectUnion != rectClip)
        return;

    ZaraWorkBitmap work(m_dc, rect, TRUE);
    if (!work.IsValid())
        return;
    ::GdiFlush();
    const int w = work.Width();
    const int h = work.Height();
    // bHorz swaps left and right within each row; otherwise whole rows trade places.
    if (bHorz) {
        for (int y = 0; y < h; ++y) {
            DWORD* row = work.Row(y);
            std::reverse(row, row + w);
        }
    } else {
        // Stops at the middle, because going on would swap the rows back. With an odd height the
        // centre row stays put.
        for (int y = 0; y < h / 2; ++y)
            std::swap_ranges(work.Row(y), work.Row(y) + w, work.Row(h - 1 - y));
    }
    work.CopyBack();
}

// The source must be h pixels wide and w high, since destination row i reads source column i.
// Without bFlip the result is mirrored about the main diagonal. With it the source rows are taken
// from the bottom up, which makes a quarter turn clockwise: for w = 20, column 0 reads source row
// 19.
void CZaraDrawManager::DrawRotated(CRect rect, CDC* pDCSrc, BOOL bFlip)
{
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    if (pDCSrc == nullptr || w <= 0 || h <= 0)
        return;
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j)
            m_dc.SetPixel(rect.left + j, rect.top + i,
                          pDCSrc->GetPixel(i, bFlip ? w - 1 - j : j));
}

// ---------------------------------------------------------------------------
// Shadows

HBITMAP CZaraDrawManager::PrepareShadowBitmap(int nDepth, COLORREF clrBase, int nMinBrightness,
                                              int nMaxBrightness, double dblSmooth,
                                              double dblDarkRatio)
{
    if (nDepth == 0)
        return nullptr;
    if (dblSmooth <= 0)
        dblSmooth = 1.0;
    if (clrBase == (COLORREF)-1)
        clrBase = RGB(192, 192, 192);

    // The odd side gives the spot a single centre pixel, and the radius is never below 3. A depth
    // of 5 makes an 11 x 11 bitmap.
    const int r = std::max(nDepth, 3);
    const int n = 2 * r + 1;
    void* pBits = nullptr;
    HBITMAP hbmp = CreateBitmap32(CSize(n, n), &pBits);
    if (!hbmp || !pBits) {
        if (hbmp)
            ::DeleteObject(hbmp);
        return nullptr;
    }

    const double lo = nMinBrightness / 100.0;
    const double hi = nMaxBrightness / 100.0;
    // This is the squared half side: for n = 11, 5.5 squared is 30.25 and R2 is 30. The fall-off
    // exponent reaches about -2 * dblSmooth at that radius.
    const double dQuarter = n * n / 4.0;
    const int R2 = (int)(dQuarter + 0.5);
    const double k = dblSmooth * (-2.0 / dQuarter);
    const double dRed = GetRValue(clrBase) * dblDarkRatio;
    const double dGreen = GetGValue(clrBase) * dblDarkRatio;
    const double dBlue = GetBValue(clrBase) * dblDarkRatio;
    auto clamp = [](double v) { return v < 0 ? 0 : (v > 255 ? 255 : (int)v); };

    DWORD* p = static_cast<DWORD*>(pBits);
    for (int i = -r; i <= r; ++i) {
        // p advances in the loop header, so the continue below still moves on to the next pixel.
        for (int j = -r; j <= r; ++j, ++p) {
            const int d = i * i + j * j;
            // Pixels outside the circle keep the zero bits of the new section and stay fully
            // transparent, as in the corners, where d is 50 for r = 5.
            if (d > R2)
                continue;
            double v = std::exp(d * k) * (hi - lo) + lo;
            // The limits are sorted here, so a minimum brightness above the maximum works too.
            v = std::max(std::min(v, std::max(lo, hi)), std::min(lo, hi));
            *p = ((DWORD)clamp(255 * v) << 24) | ((DWORD)clamp(dRed * v) << 16) |
                 ((DWORD)clamp(dGreen * v) << 8) | (DWORD)clamp(dBlue * v);
        }
    }
    return hbmp;
}

void CZaraDrawManager::SetShadowPixel(DWORD* pBits, const CRect& rect, int x, int y, int nPercent,
                                      int nDepth, COLORREF clrBase, BOOL bLeftShadow)
{
    // The area is the rectangle enlarged by nDepth both ways, and pBits must hold exactly W pixels
    // per row. A left shadow mirrors the column: with W = 104, x = 101 lands in column 3, while x
    // = 0 falls outside and is dropped.
    const int W = rect.Width() + nDepth;
    const int H = rect.Height() + nDepth;
    const int col = bLeftShadow ? W - x : x;
    // Rows 1..H address the area's rows 0..H-1 from the top; anything else
    // lies outside the work bits.
    if (!pBits || col < 0 || col >= W || y < 1 || y > H)
        return;
    // The bottom-up area's row H - y is row y - 1 counted from the top.
    DWORD& px = pBits[(size_t)(H - y) * W + col];
    const DWORD scaled = ScaleColorPercent(px & 0x00FFFFFF, nPercent);
    // Three parts scaled pixel to one part base colour: channel 100 with base 192 gives (300 +
    // 192) >> 2 = 123. The top byte of the stored pixel becomes 0.
    auto mix = [](int c, int base) { return (3 * c + base) >> 2; };
    px = ((DWORD)mix((scaled >> 16) & 0xFF, GetRValue(clrBase)) << 16) |
         ((DWORD)mix((scaled >> 8) & 0xFF, GetGValue(clrBase)) << 8) |
         (DWORD)mix(scaled & 0xFF, GetBValue(clrBase));
}

// Draws a shadow below rect and on one side of it, from the two saved strips if both exist and by
// rendering otherwise. Returns TRUE also when there is nothing to draw, as with a depth that
// reaches the width or height; FALSE means that no work bitmap could be made.
BOOL CZaraDrawManager::DrawShadow(CRect rect, int nDepth, int nMinBrightness, int nMaxBrightness,
                                  CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight,
                                  COLORREF clrBase, BOOL bRightShadow)
{
    if (nDepth <= 0 || rect.IsRectEmpty() || nDepth >= rect.Width() || nDepth >= rect.Height())
        return TRUE;
    if (clrBase == (COLORREF)-1)
        clrBase = RGB(192, 192, 192);

    const int w = rect.Width();
    const int h = rect.Height();
    // For a rect from x = 10 to 110 and depth 4, a right shadow puts the side strip at 110 and the
    // bottom strip at 10. A left shadow starts both at 6.
    const int xSide = bRightShadow ? rect.right : rect.left - nDepth;
    const int xBottom = bRightShadow ? rect.left : rect.left - nDepth;

    // While both bitmaps hold handles nothing is rendered, so their size, colour and background
    // are reused as saved. A caller whose rect size or shadow settings change has to release at
    // least one of them first.
    if (pBmpSaveBottom && pBmpSaveRight && pBmpSaveBottom->GetSafeHandle() &&
        pBmpSaveRight->GetSafeHandle()) {
        m_dc.DrawState(CPoint(xSide, rect.top), CSize(nDepth, h + nDepth), pBmpSaveRight,
                       DSS_NORMAL | DST_BITMAP);
        m_dc.DrawState(CPoint(xBottom, rect.bottom), CSize(w + nDepth, nDepth), pBmpSaveBottom,
                       DSS_NORMAL | DST_BITMAP);
        return TRUE;
    }

    const CPoint ptOrigin(bRightShadow ? rect.left : rect.left - nDepth, rect.top);
    const CRect rectShadow(ptOrigin, CSize(w + nDepth, h + nDepth));
    // SetShadowPixel reads the area as whole rows.
    ZaraWorkBitmap work(m_dc, rectShadow, TRUE, TRUE);
    if (!work.IsValid())
        return FALSE;
    ::GdiFlush();

    // The renderer draws the right and bottom edges of the rectangle it is
    // given; a shadow on the left keeps the per-pixel drawing.
    BOOL bRendered = FALSE;
    if (bRightShadow && g_globalData.m_bLayeredWindows && !g_globalData.m_bIsWin9x)
        bRendered = zara::RenderShadow(work.MemDC(), CRect(nDepth, nDepth, w + nDepth, h + nDepth),
                                       nDepth, clrBase, 100 - nMinBrightness, 100 - nMaxBrightness,
                                       CZaraToolBarImages::s_bMirror);

    if (!bRendered) {
        DWORD* pBits = work.Bits();
        // Integer division: 50 to 100 over a depth of 4 gives steps of 12, and a range smaller
        // than the depth gives 0.
        const int step = (nMaxBrightness - nMinBrightness) / nDepth;
        const BOOL bLeft = !bRightShadow;
        // The four loops draw the start of the bottom strip, the bottom edge, the side edge and
        // the start of the side strip. SetShadowPixel scales what is already there, so a second
        // visit would change a pixel twice. The slanted loop limits prevent that when both sides
        // are at least 2 * nDepth: bottom row h + i stops at w + i - 1, just before side column w
        // + i.
        for (int i = 0; i < nDepth; ++i) {
            for (int y = h; y <= h + nDepth - i - 1; ++y)
                SetShadowPixel(pBits, rect, i + nDepth, y, nMaxBrightness - (nDepth - i) * step,
                               nDepth, clrBase, bLeft);
            for (int x = 2 * nDepth - i; x <= w + i - 1; ++x)
                SetShadowPixel(pBits, rect, x, h + i, nMaxBrightness - i * step, nDepth, clrBase,
                               bLeft);
            for (int y = 2 * nDepth - i; y <= h + i; ++y)
                SetShadowPixel(pBits, rect, w + i, y, nMaxBrightness - i * step, nDepth, clrBase,
                               bLeft);
            for (int x = w; x <= w + nDepth - i - 1; ++x)
                SetShadowPixel(pBits, rect, x, i + nDepth, nMaxBrightness - (nDepth - i) * step,
                               nDepth, clrBase, bLeft);
        }
    }
    // Has to come before the strips are saved, because save reads them back from m_dc.
    work.CopyBack();

    auto save = [this](CBitmap* pBmp, int x, int y, int cx, int cy, int cxBmp, int cyBmp) {
        // An old bitmap must be released before the CBitmap can take a new handle.
        pBmp->DeleteObject();
        if (!pBmp->CreateCompatibleBitmap(&m_dc, cxBmp, cyBmp))
            return;
        CDC dcMem;
        if (!dcMem.CreateCompatibleDC(&m_dc))
            return;
        CBitmap* pOld = dcMem.SelectObject(pBmp);
        dcMem.BitBlt(0, 0, cx, cy, &m_dc, x, y, SRCCOPY);
        dcMem.SelectObject(pOld);
    };
    // The bitmap is one pixel thicker than the strip. Only nDepth columns are copied, and the
    // replay above asks for the same nDepth. Either strip can be saved alone, but replay needs
    // both.
    if (pBmpSaveRight)
        save(pBmpSaveRight, xSide, rect.top, nDepth, h + nDepth, nDepth + 1, h + nDepth);
    if (pBmpSaveBottom)
        save(pBmpSaveBottom, xBottom, rect.bottom, w + nDepth, nDepth, w + nDepth, nDepth + 1);
    return TRUE;
}
