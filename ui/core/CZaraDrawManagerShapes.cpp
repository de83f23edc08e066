/*
 * Draws lines, ellipses, arcs, rectangles and check marks, mostly by computing pixels in memory
 * and then transferring them to the DC. A typical shape normalises its rectangle, opens a
 * ZaraWorkBitmap over it, writes pixels and ends with Composite, or with CopyBack for a filled
 * rectangle. Where compositing is unavailable the bitmap starts from the background and Put blends
 * into it, so the same pixel code serves both cases. DrawEllipse and DrawArc share EllipseEdges
 * and differ in the filter they pass. GetDashPatternBit decides the gaps of styled lines and
 * outlines.
 */
#include "CZaraDrawManager.h"

#include "CZaraPenSelector.h"
#include "CZaraToolBarImages.h"
#include "ZaraGeometryMath.h"
#include "ZaraWorkBitmap.h"

#include <cmath>

namespace draw_manager_shapes {

const double kPi = 3.14159265358979323846;

// A colour at coverage c, premultiplied: channels and alpha times c.
DWORD CoveragePixel(COLORREF clr, double c)
{
    const DWORD px = CZaraDrawManager::ColorToPixel(clr);
    auto ch = [c](DWORD v) { return (DWORD)(int)(v * c); };
    return (ch(255) << 24) | (ch((px >> 16) & 0xFF) << 16) | (ch((px >> 8) & 0xFF) << 8) |
           ch(px & 0xFF);
}

// The colour at coverage 1 - f, written C - trunc(C * f).
DWORD InverseCoveragePixel(COLORREF clr, double f)
{
    const DWORD px = CZaraDrawManager::ColorToPixel(clr);
    // Subtracting the truncated part, instead of truncating C * (1 - f), makes this the exact
    // complement of CoveragePixel: for C = 255 and f = 0.3 that one gives 76 and this one 179,
    // together 255 with nothing lost to rounding.
    auto ch = [f](DWORD v) { return (DWORD)((int)v - (int)(v * f)); };
    return (ch(255) << 24) | (ch((px >> 16) & 0xFF) << 16) | (ch((px >> 8) & 0xFF) << 8) |
           ch(px & 0xFF);
}

// Opaque fill * (1 - f) + trunc(line * f) per channel.
DWORD MixedEdgePixel(COLORREF clrFill, COLORREF clrLine, double f)
{
    const DWORD pf = CZaraDrawManager::ColorToPixel(clrFill);
    const DWORD pl = CZaraDrawManager::ColorToPixel(clrLine);
    auto ch = [f](DWORD a, DWORD b) {
        const int v = (int)(a * (1.0 - f) + (int)(b * f));
        return (DWORD)std::min(255, std::max(0, v));
    };
    return 0xFF000000 | (ch((pf >> 16) & 0xFF, (pl >> 16) & 0xFF) << 16) |
           (ch((pf >> 8) & 0xFF, (pl >> 8) & 0xFF) << 8) | ch(pf & 0xFF, pl & 0xFF);
}

DWORD OpaquePixel(COLORREF clr) { return CZaraDrawManager::ColorToPixel(clr) | 0xFF000000; }

// A premultiplied pixel laid over an opaque one: what compositing would
// show. Used where the work bitmap starts from the background because it
// will be copied, not composited.
DWORD OverBackground(DWORD px, DWORD bg)
{
    const DWORD a = px >> 24;
    if (a == 255)
        return px;
    // Source is already multiplied by its alpha, so only the background is scaled: s = 76, a = 76
    // over d = 200 gives 76 + 140 = 216. The cap keeps a channel from spilling into its neighbour.
    auto ch = [a](DWORD s, DWORD d) { return std::min<DWORD>(255, s + d * (255 - a) / 255); };
    return 0xFF000000 | (ch((px >> 16) & 0xFF, (bg >> 16) & 0xFF) << 16) |
           (ch((px >> 8) & 0xFF, (bg >> 8) & 0xFF) << 8) | ch(px & 0xFF, bg & 0xFF);
}

void Put(DWORD& dst, DWORD px)
{
    // When compositing, a second write to a pixel replaces the first instead of blending with it,
    // so callers must write the fill before the edge.
    dst = ZaraWorkBitmap::CanComposite() ? px : OverBackground(px, dst);
}

// Pixel in memory rows (row 0 at the bottom), ignored outside the bitmap.
void PutRow(ZaraWorkBitmap& work, int x, int row, DWORD px)
{
    if (x >= 0 && row >= 0 && x < work.Width() && row < work.Height())
        Put(work.Row(row)[x], px);
}

// Cuts toward zero. The value must fit a long long, which DrawLineA ensures by clipping the line
// first.
double Trunc(double v) { return (double)(long long)v; }

double Nearest(double v)
{
    // Rounds to the nearest whole number with halves going up, also below zero: 2.4 gives 2, 2.5
    // gives 3 and -2.5 gives -2.
    return (v - Trunc(v - 0.5) >= 0.5) ? Trunc(v + 0.5) : Trunc(v - 0.5);
}

double NormalizedAngle(double dx, double dy)
{
    // Zero dy is settled by hand because atan2 looks at the sign of zero: for a point to the left
    // it would return pi for 0.0 but -pi for -0.0, and EllipseEdges can pass either.
    const double theta = (dy == 0.0) ? (dx < 0 ? -kPi : 0.0) : std::atan2(dy, dx);
    return zara::NormalizeAngleRadians(theta);
}

// The anti-aliased outline of the ellipse inscribed in a w x h work bitmap:
// pairs of an outer pixel and its inner neighbour, each pair offered with
// its exact offset from the centre; accept decides whether it is written.
template <typename Accept>
void EllipseEdges(ZaraWorkBitmap& work, COLORREF clrFill, COLORREF clrLine, int nStyle,
                  Accept accept)
{
    // Needs w and h above 1, since both radii are divisors below; the callers turn away sizes up
    // to 2. Rows count upward from the bottom, so a positive vertical offset points up on the
    // screen.
    const int w = work.Width();
    const int h = work.Height();
    const double rx = (w - 1) / 2.0;
    const double ry = (h - 1) / 2.0;
    // The outline has a 45 degree slope at rx * rx / d from the centre horizontally and ry * ry /
    // d vertically. Between those points it is walked by column, beyond them by row, so that
    // neighbouring steps never jump more than about a pixel.
    const double d = std::sqrt(rx * rx + ry * ry);
    const BOOL bFill = clrFill != (COLORREF)-1;

    auto pair = [&](int xo, int yo, int xi, int yi, double f) {
        // f is how far the outer pixel lies beyond the true edge. An edge at 9.3 has its outer
        // pixel at 10 and f = 0.7, so the outer pixel gets 30 percent of the line and the inner
        // one 70.
        PutRow(work, xo, yo, InverseCoveragePixel(clrLine, f));
        PutRow(work, xi, yi,
               bFill ? MixedEdgePixel(clrFill, clrLine, f) : CoveragePixel(clrLine, f));
    };

    int nDash = 0;
    // The column range is rounded outward and the row range below inward, so the two walks meet
    // without a gap. For w = h = 11 the columns run from 1 to 9 and the rows from 2 to 8.
    const int kFirst = (int)std::floor(rx - rx * rx / d);
    const int kLast = (int)std::ceil(rx + rx * rx / d);
    for (int k = kFirst; k <= kLast; ++k, ++nDash) {
        const double t = (k - rx) / rx;
        const double u = 1.0 - t * t;
        // A negative u would turn sqrt into NaN. A skipped step still advances nDash, and both
        // opposite edges of one step share the same dash bit.
        if (u < 0 || CZaraDrawManager::GetDashPatternBit(nStyle, nDash))
            continue;
        const double e = std::sqrt(u) * ry;
        const double top = std::ceil(ry + e);
        if (accept(k - rx, e))
            pair(k, (int)top, k, (int)top - 1, top - ry - e);
        const double bottom = std::floor(ry - e);
        if (accept(k - rx, -e))
            pair(k, (int)bottom, k, (int)bottom + 1, ry - e - bottom);
    }
    const int lFirst = (int)std::ceil(ry - ry * ry / d);
    const int lLast = (int)std::floor(ry + ry * ry / d);
    // nDash carries on from the column walk and is not reset, so the sides continue the count
    // instead of starting the pattern again.
    for (int l = lFirst; l <= lLast; ++l, ++nDash) {
        const double t = (l - ry) / ry;
        const double u = 1.0 - t * t;
        if (u < 0 || CZaraDrawManager::GetDashPatternBit(nStyle, nDash))
            continue;
        const double e = std::sqrt(u) * rx;
        const double left = std::floor(rx - e);
        if (accept(-e, l - ry))
            pair((int)left, l, (int)left + 1, l, rx - e - left);
        const double right = std::ceil(rx + e);
        if (accept(e, l - ry))
            pair((int)right, l, (int)right - 1, l, right - rx - e);
    }
}

}  // namespace draw_manager_shapes

// TRUE means a gap: the pixel is left out. Style 1 draws 18 pixels and skips 6, style 2 draws 2
// and skips 3, and an unlisted style is solid. The index is expected to be zero or more.
BOOL CZaraDrawManager::GetDashPatternBit(int nStyle, int nIndex)
{
    const int b = nIndex % 24;
    switch (nStyle) {
    case 1:
        return b > 17;
    case 2:
        return nIndex % 5 > 1;
    case 3:
        return (b >= 10 && b <= 14) || b > 17;
    case 4:
        return (b >= 10 && b <= 12) || (b >= 16 && b <= 18) || b > 20;
    default:
        return FALSE;
    }
}

// Integer line stepping that draws both end points. A line whose ends coincide draws nothing, not
// a single dot.
void CZaraDrawManager::DrawLine(int x1, int y1, int x2, int y2, COLORREF clrLine, int nStyle)
{
    if (clrLine == (COLORREF)-1 || (x1 == x2 && y1 == y2))
        return;
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int sx = (x2 > x1) - (x2 < x1);
    const int sy = (y2 > y1) - (y2 < y1);

    CRect rectArea(x1, y1, x2, y2);
    rectArea.NormalizeRect();
    // The right and bottom of a CRect are exclusive, so one more is needed for the end pixels to
    // fit in the bitmap.
    rectArea.right++;
    rectArea.bottom++;
    // The background is requested just when the result will be copied. The flush after the check
    // completes batched GDI calls before pixels are touched directly.
    ZaraWorkBitmap work(m_dc, rectArea, !ZaraWorkBitmap::CanComposite());
    if (!work.IsValid())
        return;
    ::GdiFlush();

    const DWORD px = draw_manager_shapes::OpaquePixel(clrLine);
    const BOOL bSteep = dx < dy;
    const int nMajor = bSteep ? dy : dx;
    const int nMinor = bSteep ? dx : dy;
    // err tracks twice the distance from the ideal line, and a tie steps at once. From (0,0) to
    // (4,2) it starts at 0 and the pixels are (0,0), (1,1), (2,1), (3,2), (4,2).
    int err = 2 * nMinor - nMajor;
    int x = x1;
    int y = y1;
    for (int i = 0; i <= nMajor; ++i) {
        if (!GetDashPatternBit(nStyle, i) && work.ContainsTop(x - rectArea.left, y - rectArea.top))
            work.AtTop(x - rectArea.left, y - rectArea.top) = px;
        if (i == nMajor)
            break;
        while (err >= 0) {
            if (bSteep)
                x += sx;
            else
                y += sy;
            err -= 2 * nMajor;
        }
        if (bSteep)
            y += sy;
        else
            x += sx;
        err += 2 * nMinor;
    }
    work.Composite();
}

// Anti-aliased line: at each step along the leading axis two neighbouring pixels share the colour
// according to how near the line passes to each. Work is done with x as the leading axis, and
// steep lines are mirrored on input and back again in put.
void CZaraDrawManager::DrawLineA(double x1, double y1, double x2, double y2, COLORREF clrLine,
                                 int nStyle)
{
    using namespace draw_manager_shapes;
    if (clrLine == (COLORREF)-1 || (x1 == x2 && y1 == y2))
        return;
    // NaN and infinite ends would reach the integer casts below, whose result is then undefined.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    // Ends far outside the device range are cut where the line leaves the
    // clip area (with a margin for the end pixels), so the pixel arithmetic
    // below stays within int.
    CRect rectClip;
    if (::GetClipBox(m_dc.GetSafeHdc(), &rectClip) == ERROR)
        return;
    rectClip.InflateRect(4, 4);
    // Where the major axis starts before the cut: the dashes keep the phase
    // the whole line has.
    const BOOL bSteepWhole = std::fabs(y2 - y1) >= std::fabs(x2 - x1);
    const double dStartWhole = bSteepWhole ? std::min(y1, y2) : std::min(x1, x2);
    CZaraPoint pt1(x1, y1), pt2(x2, y2);
    // A line that misses the widened clip area, or is cut down to a single point, draws nothing.
    if (!zara::ClipSegmentToRect(CZaraRect(rectClip), pt1, pt2) || (pt1.x == pt2.x && pt1.y == pt2.y))
        return;
    x1 = pt1.x;
    y1 = pt1.y;
    x2 = pt2.x;
    y2 = pt2.y;
    // Cutting keeps the line's direction: the whole line says which axis
    // leads (rounding in the cut must not flip an exact diagonal).
    const BOOL bSteep = bSteepWhole;
    if (bSteep) {
        std::swap(x1, y1);
        std::swap(x2, y2);
    }
    // Always walking toward larger x lets one loop serve both directions. It also makes the dashes
    // start at the smaller coordinate, whichever end the caller names first.
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // A cut through a corner of the margin can leave nothing along the
    // leading axis: no pixel of it is inside the clip.
    if (x2 == x1)
        return;
    const double gradient = (y2 - y1) / (x2 - x1);

    // The end is moved to its nearest pixel column and ye follows along the slope. gap is the
    // share of that column the line covers: x1 = 2.2 gives column 2, which reaches to 2.5, and gap
    // 0.3.
    double xe = Nearest(x1);
    double ye = y1 + gradient * (xe - x1);
    double gap = 1.0 - Frac(x1 + 0.5);
    const int xp1 = (int)xe;
    const int yp1 = (int)Trunc(ye);
    const double a1 = gap * (1.0 - Frac(ye));
    const double b1 = gap * Frac(ye);
    // The minor coordinate for column xp1 + 1, where the main loop begins.
    double intery = ye + gradient;

    xe = Nearest(x2);
    ye = y2 + gradient * (xe - x2);
    // At the far end the covered share lies on the other side of the column: x2 = 7.2 gives column
    // 7 and gap 0.7.
    gap = Frac(x2 + 0.5);
    const int xp2 = (int)xe;
    const int yp2 = (int)Trunc(ye);
    const double a2 = gap * (1.0 - Frac(ye));
    const double b2 = gap * Frac(ye);

    // Area in screen axes; the minor axis gets one more for the pairs.
    CRect rectArea;
    // Between its ends the line only rises or only falls, so the rows of the two ends bound the
    // rest.
    if (bSteep)
        rectArea.SetRect(std::min(yp1, yp2), std::min(xp1, xp2), std::max(yp1, yp2) + 2,
                         std::max(xp1, xp2) + 1);
    else
        rectArea.SetRect(std::min(xp1, xp2), std::min(yp1, yp2), std::max(xp1, xp2) + 1,
                         std::max(yp1, yp2) + 2);
    if (rectArea.IsRectEmpty())
        return;
    ZaraWorkBitmap work(m_dc, rectArea, !ZaraWorkBitmap::CanComposite());
    if (!work.IsValid())
        return;
    ::GdiFlush();

    // Takes leading and minor coordinates, swaps them back for steep lines and drops what falls
    // outside the bitmap.
    auto put = [&](int x, int y, DWORD px) {
        const int sx = (bSteep ? y : x) - rectArea.left;
        const int sy = (bSteep ? x : y) - rectArea.top;
        if (work.ContainsTop(sx, sy))
            Put(work.AtTop(sx, sy), px);
    };

    // The partly covered end pixels belong to solid lines only; a styled line starts one column in
    // and stops one column short.
    if (nStyle == 0) {
        put(xp1, yp1, CoveragePixel(clrLine, a1));
        put(xp1, yp1 + 1, CoveragePixel(clrLine, b1));
        put(xp2, yp2, CoveragePixel(clrLine, a2));
        put(xp2, yp2 + 1, CoveragePixel(clrLine, b2));
    }
    // The dash pattern repeats every 120 pixels (24 and 5).
    // In doubles: the uncut end may lie beyond any integer type.
    int nDash = (int)std::fmod(std::floor(x1 + 0.5) - std::floor(dStartWhole + 0.5), 120.0);
    // A line that starts at 0 but is cut at 130 enters with index 10, which has the same bit as
    // index 130 of the uncut line. A gap still advances nDash and intery, as both sit in the loop
    // header.
    for (int x = xp1 + 1; x <= xp2 - 1; ++x, ++nDash, intery += gradient) {
        if (GetDashPatternBit(nStyle, nDash))
            continue;
        const int ip = (int)Trunc(intery);
        // With intery = 3.25 row 3 gets 75 percent of the colour and row 4 gets 25.
        const double f = intery - ip;
        put(x, ip, InverseCoveragePixel(clrLine, f));
        put(x, ip + 1, CoveragePixel(clrLine, f));
    }
    work.Composite();
}

void CZaraDrawManager::DrawEllipse(const CRect& rectIn, COLORREF clrFill, COLORREF clrLine,
                                   int nStyle)
{
    using namespace draw_manager_shapes;
    if (clrFill == (COLORREF)-1 && clrLine == (COLORREF)-1)
        return;
    CRect rect = rectIn;
    rect.NormalizeRect();
    const int w = rect.Width();
    const int h = rect.Height();
    // An ellipse this thin is not drawn at all, which also keeps the radii used as divisors above
    // zero.
    if (w <= 2 || h <= 2)
        return;
    // Without a line colour the edge is drawn in the fill colour, so the rim is still smoothed.
    if (clrLine == (COLORREF)-1)
        clrLine = clrFill;

    ZaraWorkBitmap work(m_dc, rect, !ZaraWorkBitmap::CanComposite());
    if (!work.IsValid())
        return;
    ::GdiFlush();

    const double rx = (w - 1) / 2.0;
    const double ry = (h - 1) / 2.0;
    if (clrFill != (COLORREF)-1) {
        const DWORD px = OpaquePixel(clrFill);
        for (int j = 0; j <= (int)std::floor(2 * ry); ++j) {
            const double t = (j - ry) / ry;
            const double u = 1.0 - t * t;
            if (u < 0)
                continue;
            // Only pixels whose centre is inside the ellipse are filled. With rx = ry = 5 and j =
            // 3, half is about 4.58 and x runs from 1 to 9.
            const double half = std::sqrt(u) * rx;
            for (int x = (int)std::ceil(rx - half); x <= (int)std::floor(rx + half); ++x)
                PutRow(work, x, j, px);
        }
    }
    // Must follow the fill: the inner edge pixels replace solid fill pixels with a mix of both
    // colours.
    EllipseEdges(work, clrFill, clrLine, nStyle, [](double, double) { return true; });
    work.Composite();
}

// Angles come in degrees, with positive ones turning counter-clockwise on the screen. The arc is
// the full ellipse outline with the pixels outside the angle range rejected.
void CZaraDrawManager::DrawArc(const CRect& rectIn, double dblStartAngle, double dblFinishAngle,
                               BOOL bIsClockwise, COLORREF clrLine, int nStyle)
{
    using namespace draw_manager_shapes;
    if (clrLine == (COLORREF)-1)
        return;
    CRect rect = rectIn;
    rect.NormalizeRect();
    const int w = rect.Width();
    const int h = rect.Height();
    if (w <= 0 || h <= 0)
        return;
    // Too thin for an ellipse, so a straight line through the middle stands in and the angles are
    // ignored.
    if (w <= 2 || h <= 2) {
        if (w > 2) {
            const int y = (rect.top + rect.bottom) / 2;
            DrawLine(rect.left, y, rect.right, y, clrLine, nStyle);
        } else {
            const int x = (rect.left + rect.right) / 2;
            DrawLine(x, rect.top, x, rect.bottom, clrLine, nStyle);
        }
        return;
    }

    double a0 = zara::NormalizeAngleRadians(dblStartAngle * kPi / 180.0);
    double a1 = zara::NormalizeAngleRadians(dblFinishAngle * kPi / 180.0);
    // The end that comes later in the turning direction is lifted by a full turn, so the range
    // crosses zero in one piece. Normalised angles of 350 and 10 degrees become 350 to 370
    // counter-clockwise; equal angles leave a single direction, not a whole ellipse.
    if (!bIsClockwise) {
        if (a0 > a1)
            a1 += 2 * kPi;
    } else if (a0 < a1) {
        a0 += 2 * kPi;
    }
    if (a0 > a1)
        std::swap(a0, a1);

    ZaraWorkBitmap work(m_dc, rect, !ZaraWorkBitmap::CanComposite());
    if (!work.IsValid())
        return;
    ::GdiFlush();
    EllipseEdges(work, (COLORREF)-1, clrLine, nStyle, [a0, a1](double dx, double dy) {
        const double theta = NormalizedAngle(dx, dy);
        // The second test catches points past zero in a lifted range: in 350 to 370 a point at 5
        // degrees passes as 365.
        return (a0 <= theta && theta <= a1) || (a0 <= theta + 2 * kPi && theta + 2 * kPi <= a1);
    });
    work.Composite();
}

void CZaraDrawManager::DrawRect(const CRect& rectIn, COLORREF clrFill, COLORREF clrLine)
{
    using namespace draw_manager_shapes;
    if (clrFill == (COLORREF)-1 && clrLine == (COLORREF)-1)
        return;
    CRect rect = rectIn;
    rect.NormalizeRect();
    const int w = rect.Width();
    const int h = rect.Height();
    if (w == 0 || h == 0)
        return;

    const BOOL bFill = clrFill != (COLORREF)-1;
    const BOOL bLine = clrLine != (COLORREF)-1;
    // An unfilled rectangle keeps its interior: transparent when composited,
    // the background when copied.
    ZaraWorkBitmap work(m_dc, rect, !bFill && !ZaraWorkBitmap::CanComposite());
    if (!work.IsValid())
        return;
    ::GdiFlush();

    int nFirstInterior = 0;
    int nLastInterior = h - 1;
    if (bLine) {
        const DWORD L = OpaquePixel(clrLine);
        std::fill(work.Row(0), work.Row(0) + w, L);
        // For h = 1 the first row is also the last, and the two border lines coincide.
        if (h > 1)
            std::copy(work.Row(0), work.Row(0) + w, work.Row(h - 1));
        if (h > 2) {
            // Row 1 becomes the pattern for the rows between the borders. For h = 2 it is already
            // the last border row, hence the check.
            work.Row(1)[0] = L;
            if (w > 1)
                work.Row(1)[w - 1] = L;
        }
        nFirstInterior = 1;
        nLastInterior = h - 2;
    }
    if (bFill && nFirstInterior <= nLastInterior) {
        const DWORD F = OpaquePixel(clrFill);
        const int xFrom = bLine ? 1 : 0;
        const int xTo = bLine ? w - 1 : w;
        if (xFrom < xTo)
            std::fill(work.Row(nFirstInterior) + xFrom, work.Row(nFirstInterior) + xTo, F);
        // Copying the whole previous row carries the side pixels along with the fill. For h = 6
        // with a border, row 1 is built, rows 2 to 4 are copies and row 5 is the border.
        for (int r = nFirstInterior + 1; r <= nLastInterior; ++r)
            std::copy(work.Row(r - 1), work.Row(r - 1) + w, work.Row(r));
    } else if (bLine) {
        for (int r = 2; r <= h - 2; ++r) {
            work.Row(r)[0] = work.Row(1)[0];
            if (w > 1)
                work.Row(r)[w - 1] = work.Row(1)[w - 1];
        }
    }
    // A filled rectangle has covered its whole bitmap with opaque pixels, so a plain copy is
    // enough and the background was never requested.
    if (bFill)
        work.CopyBack();
    else
        work.Composite();
}

void CZaraDrawManager::DrawDottedRect(const CRect& rectIn, COLORREF clrLine)
{
    CRect rect = rectIn;
    rect.NormalizeRect();
    const int w = rect.Width();
    const int h = rect.Height();
    if (w == 0 || h == 0)
        return;
    ZaraWorkBitmap work(m_dc, rect, !ZaraWorkBitmap::CanComposite());
    if (!work.IsValid())
        return;
    ::GdiFlush();

    // Pixels between the dots are left alone: transparent when composited,
    // the background when copied.
    const DWORD px = draw_manager_shapes::OpaquePixel(clrLine);
    // Dots sit on odd positions and leave the corner at 0 empty. The sides also use odd rows, so
    // with odd w and h the dots keep alternating round the corners.
    for (int x = 1; x < w; x += 2)
        work.Row(0)[x] = px;
    if (h > 1)
        for (int x = 1; x < w; x += 2)
            work.Row(h - 1)[x] = px;
    for (int r = 1; r <= h - 2; r += 2) {
        work.Row(r)[0] = px;
        work.Row(r)[w - 1] = px;
    }
    work.Composite();
}

void CZaraDrawManager::DrawCheckMark(const CRect& rect, COLORREF clrLine, int nWidth)
{
    // On glass the alpha channel matters and GDI pens do not set it, so the mark is built from
    // DrawLine, which writes opaque pixels. Thickness comes from nWidth shifted passes.
    if (CZaraToolBarImages::s_bIsDrawOnGlass) {
        for (int i = 0; i < nWidth; ++i) {
            CRect r = rect;
            r.OffsetRect(i, i);
            const int cx = (r.left + r.right) / 2;
            const int cy = (r.top + r.bottom) / 2;
            // The offsets partly cancel the shift of r: in each pass the short stroke moves two
            // pixels right and keeps its height, while the long stroke moves one right and one
            // down.
            DrawLine(r.left + i, cy - i, cx + i - 1, r.bottom - i - 1, clrLine, 0);
            DrawLine(cx, r.bottom, r.right, r.top, clrLine, 0);
        }
        return;
    }
    LOGBRUSH lb = {BS_SOLID, clrLine, 0};
    CPen pen;
    if (!pen.Attach(::ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, nWidth, &lb, 0, nullptr)))
        return;
    // Declared after pen, so it is destroyed before pen deletes its GDI object, which must not
    // still be selected then.
    CZaraPenSelector selector(m_dc, &pen);
    const int cx = (rect.left + rect.right) / 2;
    const int cy = (rect.top + rect.bottom) / 2;
    POINT pts[3] = {{rect.left, cy}, {cx, rect.bottom}, {rect.right, rect.top}};
    m_dc.Polyline(pts, 3);
}
