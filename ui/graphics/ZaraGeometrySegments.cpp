#include "ZaraGeometrySegments.h"

#include <cmath>

#include "ZaraGeometryMath.h"

IMPLEMENT_DYNAMIC(CZaraLineSegment, CObject)
IMPLEMENT_DYNAMIC(CZaraBezierSegment, CObject)
IMPLEMENT_DYNAMIC(CZaraArcSegment, CObject)

namespace {

const double kSegmentPi = 3.141592653589793;
}  // namespace

void CZaraArcSegment::GetCenterAndAngles(const CZaraPoint& ptStart, CZaraPoint& ptCenter,
                                         BOOL& bLargeArc, double& dRadiusX, double& dRadiusY) const
{
    // The end-point to centre conversion of SVG's implementation notes, in
    // the path's own (y down) coordinates: the sweep flag is m_bClockwise.
    ptCenter = CZaraPoint();
    dRadiusX = dRadiusY = 0.0;
    bLargeArc = m_bLargeArc;
    double rx = std::fabs(m_radius.cx);
    double ry = std::fabs(m_radius.cy);
    if (!(rx > 0.0) || !(ry > 0.0) || !std::isfinite(rx) || !std::isfinite(ry))
        return;
    const double phi = zara::NormalizeAngleDegrees(m_dRotation) * kSegmentPi / 180.0;
    const double c = std::cos(phi);
    const double s = std::sin(phi);
    const double dx2 = (ptStart.x - m_ptEnd.x) / 2.0;
    const double dy2 = (ptStart.y - m_ptEnd.y) / 2.0;
    const double x1 = c * dx2 + s * dy2;
    const double y1 = -s * dx2 + c * dy2;
    // Coincident end points draw no arc.
    if (x1 == 0.0 && y1 == 0.0)
        return;
    double coef = 0.0;
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    if (lambda >= 1.0) {
        // Radii too short for the end points grow until they just reach.
        const double k = std::sqrt(lambda);
        rx *= k;
        ry *= k;
        bLargeArc = FALSE;
    } else {
        const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
        const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
        coef = num > 0.0 && den > 0.0 ? std::sqrt(num / den) : 0.0;
        if ((m_bLargeArc != FALSE) == (m_bClockwise != FALSE))
            coef = -coef;
    }
    const double cx1 = coef * rx * y1 / ry;
    const double cy1 = -coef * ry * x1 / rx;
    ptCenter = CZaraPoint(c * cx1 - s * cy1 + (ptStart.x + m_ptEnd.x) / 2.0,
                          s * cx1 + c * cy1 + (ptStart.y + m_ptEnd.y) / 2.0, 0.0);
    dRadiusX = rx;
    dRadiusY = ry;
}
