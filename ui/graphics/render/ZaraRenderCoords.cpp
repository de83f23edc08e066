/*
 * Guards the step from double coordinates to GDI integers and works out arc and dash data. The
 * finite tests let drawing code reject a whole shape before any of it is painted, while the
 * conversions bring whatever reaches them into GDI's range. The functions keep no state and work
 * on their arguments alone.
 */
#include "ZaraRenderCoords.h"

#include <cmath>

#include "ZaraGeometrySegments.h"

namespace zara {

BOOL IsFiniteValue(double d) { return std::isfinite(d) ? TRUE : FALSE; }

BOOL AreFinite(std::initializer_list<double> values)
{
    for (double d : values) {
        if (!std::isfinite(d))
            return FALSE;
    }
    return TRUE;
}

BOOL IsFiniteRect(const CZaraRect& rect) { return AreFinite({rect.left, rect.top, rect.right, rect.bottom}); }

BOOL IsFiniteEllipse(const CZaraEllipse& ellipse)
{
    return AreFinite({ellipse.point.x, ellipse.point.y, ellipse.radiusX, ellipse.radiusY});
}

BOOL IsFiniteColor(const CZaraColor& color) { return AreFinite({color.r, color.g, color.b, color.a}); }

BOOL IsFinitePoint(const CZaraPoint& pt) { return AreFinite({pt.x, pt.y}); }

// An empty array passes, so a caller that needs a minimum number of points has to check for it.
BOOL AreFinitePoints(const CZaraPointsArray& arPoints)
{
    for (INT_PTR i = 0; i < arPoints.GetSize(); ++i) {
        if (!IsFinitePoint(arPoints[i]))
            return FALSE;
    }
    return TRUE;
}

BOOL IsPaintableBrush(const CZaraBrush& brush)
{
    return !brush.IsEmpty() && IsFiniteColor(brush.GetColor()) && IsFiniteColor(brush.GetGradientColor()) &&
           IsFiniteValue(brush.GetOpacity());
}

// Comes before each cast to int, since converting a double that int cannot hold is undefined.
// Infinity becomes 0, not the limit.
static double HoldToGdiRange(double d)
{
    if (!std::isfinite(d))
        return 0.0;
    if (d > kGdiCoordLimit)
        return kGdiCoordLimit;
    if (d < -kGdiCoordLimit)
        return -kGdiCoordLimit;
    return d;
}

int GdiTrunc(double d) { return static_cast<int>(HoldToGdiRange(d)); }

// The inner hold removes values that are not finite before the floor. Halves go up on both sides
// of zero: 2.5 gives 3 and -2.5 gives -2.
int GdiRound(double d) { return static_cast<int>(HoldToGdiRange(std::floor(HoldToGdiRange(d) + 0.5))); }

RECT GdiRect(const CZaraRect& rect)
{
    RECT rc;
    rc.left = GdiTrunc(rect.left);
    rc.top = GdiTrunc(rect.top);
    rc.right = GdiTrunc(rect.right);
    rc.bottom = GdiTrunc(rect.bottom);
    return rc;
}

double PointAngleDegrees(const CZaraPoint& ptCenter, const CZaraPoint& pt)
{
    const double kPi = 3.14159265358979323846;
    // Screen y grows downwards, so the difference is taken from the centre to make up positive.
    const double dy = ptCenter.y - pt.y;
    const double dx = pt.x - ptCenter.x;
    // The level case is split off because atan2 would answer +180 for a point on the left, where
    // the rule here is -180.
    const double a = dy == 0.0 ? (dx < 0.0 ? -kPi : 0.0) : std::atan2(dy, dx);
    return a * 180.0 / kPi;
}

// The ellipse and both angles are written even when the answer is FALSE.
BOOL ArcBetweenPoints(const CZaraPoint& ptFrom, const CZaraPoint& ptTo, const CZaraSize& radius, BOOL bClockwise,
                      BOOL bLargeArc, CZaraEllipse& ellipse, double& dStart, double& dFinish)
{
    const CZaraArcSegment segment(ptTo, radius, bClockwise, bLargeArc, 0.0);
    CZaraPoint ptCenter;
    BOOL bLarge = bLargeArc;
    double rx = 0.0;
    double ry = 0.0;
    segment.GetCenterAndAngles(ptFrom, ptCenter, bLarge, rx, ry);
    ellipse = CZaraEllipse(ptCenter, rx, ry);
    dStart = PointAngleDegrees(ptCenter, ptFrom);
    dFinish = PointAngleDegrees(ptCenter, ptTo);
    return rx != 0.0 && ry != 0.0;
}

// Dashes 4, 2 with offset 1 become 2.999, 2, 1 and a hair of 0.001, still 6 in all. Offset 5 falls
// in the gap and, with flat caps, gives 0.001, 1, 3.999, 1. The output must be a different array
// from the input, because it is emptied before the input is copied.
BOOL DashPatternFromOffset(const CZaraDashArray& dashes, double dOffset, BOOL bFlatCaps, CZaraDashArray& out)
{
    const INT_PTR n = dashes.GetSize();
    if (n == 0 || n % 2 != 0 || dOffset == 0.0 || !std::isfinite(dOffset))
        return FALSE;
    double dPeriod = 0.0;
    for (INT_PTR i = 0; i < n; ++i) {
        // Written as a negation so that NaN is refused too.
        if (!(dashes[i] > 0.0f) || !std::isfinite(dashes[i]))
            return FALSE;
        dPeriod += dashes[i];
    }
    // fmod keeps the offset's sign, so an offset of -1 in a period of 6 is moved to 5.
    double o = std::fmod(dOffset, dPeriod);
    if (o < 0.0)
        o += dPeriod;
    INT_PTR k = 0;
    // Stopping at the last piece keeps k in range even if rounding leaves o at that piece's end.
    while (k < n - 1 && o >= dashes[k]) {
        o -= dashes[k];
        ++k;
    }
    const bool bInGap = k % 2 != 0;
    if (o == 0.0 && k == 0)
        return FALSE;  // a whole number of periods: the pattern as it is
    if (bInGap && !bFlatCaps)
        return FALSE;
    const float kHair = 1e-3f;
    out.RemoveAll();
    int nHairs = 0;
    if (bInGap) {
        out.Add(kHair);
        ++nHairs;
    }
    out.Add((float)(dashes[k] - o));
    for (INT_PTR i = 1; i < n; ++i)
        out.Add(dashes[(k + i) % n]);
    if (o > 0.0)
        out.Add((float)o);
    // Keep an even count with dashes at even places.
    if (out.GetSize() % 2 != 0) {
        out.Add(kHair);
        ++nHairs;
    }
    // The hairs come out of the longest piece: a period a hair longer would
    // move the dashes of a long line by whole dashes.
    INT_PTR nLongest = 0;
    for (INT_PTR i = 1; i < out.GetSize(); ++i)
        if (out[i] > out[nLongest])
            nLongest = i;
    // The piece is shortened only when it is well above the hairs, so it cannot reach zero.
    if (out[nLongest] > 4 * nHairs * kHair)
        out[nLongest] -= nHairs * kHair;
    return TRUE;
}

}  // namespace zara
