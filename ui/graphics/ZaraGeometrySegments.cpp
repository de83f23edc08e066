#include "ZaraGeometrySegments.h"

#include <cmath>

#include "ZaraGeometryMath.h"

IMPLEMENT_DYNAMIC(CZaraLineSegment, CObject)
IMPLEMENT_DYNAMIC(CZaraBezierSegment, CObject)
IMPLEMENT_DYNAMIC(CZaraArcSegment, CObject)

namespace {

const double kSegmentPi = 3.141592653589793;
const double kSegmentFloatEpsilon = 1.1920929e-7;

// atan2 of a direction, with a zero y difference giving 0 or -pi by the
// sign of the x difference.
double SegmentAngle(double dy, double dx)
{
    if (dy == 0.0)
        return dx < 0.0 ? -kSegmentPi : 0.0;
    return std::atan2(dy, dx);
}

}  // namespace

void CZaraArcSegment::GetCenterAndAngles(const CZaraPoint& ptStart, CZaraPoint& ptCenter,
                                         BOOL& bLargeArc, double& dRadiusX, double& dRadiusY) const
{
    const double r = zara::NormalizeAngleDegrees(m_dRotation);
    const double t = r * kSegmentPi / 180.0;

    double px = m_ptEnd.x - ptStart.x;
    double py = m_ptEnd.y - ptStart.y;
    if (r != 0.0) {
        const double phi = SegmentAngle(ptStart.y - m_ptEnd.y, m_ptEnd.x - ptStart.x) + t;
        const double L = std::sqrt(px * px + py * py);
        px = L * std::cos(phi);
        py = -L * std::sin(phi);
    }
    if (std::fabs(py) < kSegmentFloatEpsilon)
        py = 0.0;

    double rx = m_radius.cx;
    double ry = m_radius.cy;
    bLargeArc = m_bLargeArc;
    if (!(rx > 0.0) || !(ry > 0.0)) {
        ptCenter = CZaraPoint();
        dRadiusX = dRadiusY = 0.0;
        return;
    }

    const double a2 = rx * rx;
    const double b2 = ry * ry;
    const double k = b2 / a2;
    const double h = py == 0.0 ? 0.01 : -py;
    const double m = px * k / h;
    const double q = (-px * px * k - py * py) / (2.0 * h);
    const double A = a2 * m * m + b2;
    const double B = 2.0 * q * a2 * m;
    const double C = q * q * a2 - a2 * b2;
    const double D = B * B - 4.0 * A * C;

    double x;
    double y;
    if (D < 0.0) {
        x = px / 2.0;
        y = py / 2.0;
        const double g = ry / rx;
        rx = std::sqrt((px / 2.0) * (px / 2.0) + (py / 2.0 / g) * (py / 2.0 / g));
        ry = g * rx;
        bLargeArc = FALSE;
    } else {
        double s = D == 0.0 ? 0.0 : std::sqrt(D);
        if (py <= 0.0)
            s = -s;
        if ((m_bClockwise != FALSE) != (m_bLargeArc != FALSE))
            s = -s;
        x = (-B + s) / (2.0 * A);
        y = m * x + q;
    }

    if (r != 0.0) {
        const double psi = SegmentAngle(-y, x) - t;
        const double R = std::sqrt(x * x + y * y);
        x = R * std::cos(psi);
        y = -R * std::sin(psi);
    }

    ptCenter = CZaraPoint(x + ptStart.x, y + ptStart.y, 0.0);
    dRadiusX = rx;
    dRadiusY = ry;
}
