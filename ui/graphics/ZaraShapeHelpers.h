#pragma once
// Small helpers shared by the composite shapes of the graphics manager.

#include <cmath>

#include "CZaraBrush.h"
#include "CZaraColor.h"
#include "CZaraComplexGeometry.h"
#include "CZaraPoint.h"

namespace zara {
namespace shapes {

const double kPi = 3.14159265358979323846;

inline double Radians(double dDegrees)
{
    return dDegrees * kPi / 180.0;
}

// The point of the ellipse (centre, rx, ry) at the angle in degrees.
inline CZaraPoint PointAt(const CZaraPoint& ptCenter, double dAngle, double rx, double ry)
{
    const double a = Radians(dAngle);
    return CZaraPoint(ptCenter.x + std::cos(a) * rx, ptCenter.y - std::sin(a) * ry);
}

// The centre moved along the middle direction of the slice.
inline CZaraPoint OffsetCenter(const CZaraPoint& ptCenter, double dStart, double dFinish, double dOffset)
{
    const double m = Radians((dStart + dFinish) / 2.0);
    return CZaraPoint(ptCenter.x + std::cos(m) * dOffset, ptCenter.y - std::sin(m) * dOffset, ptCenter.z);
}

// A colour made darker, lighter or pale, as a value.
inline CZaraColor Darker(CZaraColor clr, double dRatio)
{
    clr.MakeDarker(dRatio);
    return clr;
}
inline CZaraColor Lighter(CZaraColor clr, double dRatio)
{
    clr.MakeLighter(dRatio);
    return clr;
}
inline CZaraColor Pale(CZaraColor clr, double dLightness)
{
    clr.MakePale(dLightness);
    return clr;
}

// Nearest integer, halves away from the lower neighbour.
inline int RoundToInt(double x)
{
    const int i = static_cast<int>(x - 0.5);
    return x - i >= 0.5 ? static_cast<int>(x + 0.5) : static_cast<int>(x - 0.5);
}

// One slice of a pie or doughnut: the inner end (or the centre), the outer
// arc, and back along the hole's arc.
inline void BuildSlice(CZaraComplexGeometry& geometry, const CZaraPoint& ptCenter, double rx, double ry,
                       double hrx, double hry, BOOL bHole, double dStart, double dFinish)
{
    const BOOL bLarge = std::fabs(dFinish - dStart) >= 180.0;
    const BOOL bClockwise = dFinish < dStart;
    geometry.Clear();
    geometry.SetClosed(TRUE);
    geometry.SetStartPoint(bHole ? PointAt(ptCenter, dStart, hrx, hry) : ptCenter);
    geometry.AddLine(PointAt(ptCenter, dStart, rx, ry));
    geometry.AddArc(PointAt(ptCenter, dFinish, rx, ry), CZaraSize(rx, ry), bClockwise, bLarge, 0.0);
    if (bHole) {
        geometry.AddLine(PointAt(ptCenter, dFinish, hrx, hry));
        geometry.AddArc(PointAt(ptCenter, dStart, hrx, hry), CZaraSize(hrx, hry), !bClockwise, bLarge, 0.0);
    }
}

}  // namespace shapes
}  // namespace zara
