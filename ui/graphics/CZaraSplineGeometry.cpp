/*
 * Turns a list of points into a chain of cubic Bezier segments that passes through each of them.
 * SetPoints clears the old chain and native geometry, then derives two control points per segment
 * from the segment's ends and the neighbour on either side. The closed flag decides which
 * neighbours the two ends of the curve use, and whether GetPolygonPoints flattens the chain into a
 * polygon.
 */
#include "CZaraSplineGeometry.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CZaraSplineGeometry, CZaraGeometry)

namespace {

const double kSplineFloatEpsilon = 1.1920929e-7;

double SplineClampUnit(double d)
{
    // Written as a negated test so that NaN also ends up at -1.
    if (!(d >= -1.0))
        return -1.0;
    return d > 1.0 ? 1.0 : d;
}

double SplineDistance(const CZaraPoint& a, const CZaraPoint& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    // Coinciding points count as 1 apart, because the chord weights divide by this distance.
    return d <= kSplineFloatEpsilon ? 1.0 : d;
}

}  // namespace

CZaraSplineGeometry::CZaraSplineGeometry(const CZaraPointsArray& arPoints, int nType, BOOL bClosed,
                                         double dTension, double dBias, double dContinuity)
    : m_bClosed(FALSE)
{
    SetPoints(arPoints, nType, bClosed, dTension, dBias, dContinuity);
}

BOOL CZaraSplineGeometry::IsNull() const
{
    return m_arPoints.IsEmpty() && m_pHandle == NULL;
}

void CZaraSplineGeometry::Scale(double sx, double sy, const CZaraPoint& ptCenter)
{
    Destroy(TRUE);
    m_arPoints.Scale(ptCenter, sx, sy, 1.0);
}

void CZaraSplineGeometry::Clear()
{
    m_arPoints.RemoveAll();
    m_arPoints.ClearBoundsRect();
    m_bClosed = FALSE;
    DestroyKeepLink();
}

void CZaraSplineGeometry::SetPoints(const CZaraPointsArray& arPoints, int nType, BOOL bClosed,
                                    double dTension, double dBias, double dContinuity)
{
    if (&arPoints == &m_arPoints) {
        // Clear would empty the source too.
        const CZaraPointsArray arOwn(arPoints);
        SetPoints(arOwn, nType, bClosed, dTension, dBias, dContinuity);
        return;
    }
    Clear();
    m_bClosed = bClosed;

    const INT_PTR n = arPoints.GetSize();
    // The closed flag is already stored here, so a closed spline can have an empty chain.
    if (n < 3)
        return;

    const double t = SplineClampUnit(dTension);
    const double b = SplineClampUnit(dBias);
    const double c = SplineClampUnit(dContinuity);

    // One start point plus three entries per segment: 4 points make 3 segments and 10 entries.
    m_arPoints.SetSize(3 * n - 2);
    m_arPoints[0] = arPoints[0];
    INT_PTR k = 1;
    for (INT_PTR i = 0; i <= n - 2; ++i) {
        const CZaraPoint& pi = arPoints[i];
        const CZaraPoint& pn = arPoints[i + 1];
        // A closed curve's last point repeats its first, so the neighbour across the seam is one
        // further in: n - 2 before the start, 1 after the end. An open curve uses its end point as
        // its own neighbour, which makes that difference zero.
        const CZaraPoint& pp = i == 0 ? (bClosed ? arPoints[n - 2] : arPoints[0]) : arPoints[i - 1];
        const CZaraPoint& pq = i == n - 2 ? (bClosed ? arPoints[1] : arPoints[n - 1]) : arPoints[i + 2];

        CZaraPoint c1;
        CZaraPoint c2;
        if (nType == SPLINE_KB) {
            // With all parameters 0, points at -6, 0, 6 and 12 on a line give c1 = 0 + 12 / 6 = 2
            // and c2 = 6 - 12 / 6 = 4. Tension 1 makes f zero, which puts the control points on
            // the segment's ends and straightens it.
            const double f = (1.0 - t) / 6.0;
            c1 = pi + ((pn - pi) * ((1.0 - b) * (1.0 - c)) + (pi - pp) * ((1.0 + b) * (1.0 + c))) * f;
            c2 = pn - ((pq - pn) * ((1.0 - b) * (1.0 + c)) + (pn - pi) * ((1.0 + b) * (1.0 - c))) * f;
        } else {
            const double d = SplineDistance(pi, pn);
            const double dp = SplineDistance(pp, pi);
            const double dq = SplineDistance(pn, pq);
            // The neighbouring chord is rescaled to this segment's length, so uneven spacing does
            // not skew the tangent: a chord of 3 before one of 6 counts as 3 * (6 / 3) = 6.
            c1 = pi + ((pn - pi) + (pi - pp) * (d / dp)) / 6.0;
            c2 = pn - ((pn - pi) + (pq - pn) * (d / dq)) / 6.0;
        }
        m_arPoints[k++] = c1;
        m_arPoints[k++] = c2;
        m_arPoints[k++] = pn;
    }
}

void CZaraSplineGeometry::GetPolygonPoints(CZaraPolygonPoints& arPoints,
                                           CZaraPolygonCounts& arCounts, BOOL bToDevice,
                                           CDC* pDC) const
{
    CZaraGeometry::GetPolygonPoints(arPoints, arCounts, bToDevice, pDC);
    // An empty chain gives (0 - 1) / 3, which truncates to 0 and returns below.
    const INT_PTR nSegments = (m_arPoints.GetSize() - 1) / 3;
    if (!m_bClosed || nSegments < 1)
        return;
    CZaraPolygonPoints arSegment;
    for (INT_PTR i = 0; i < nSegments; ++i) {
        // Segments share their end entries: 3 * i + 3 is where the next one starts.
        FlattenBezier(m_arPoints[3 * i], m_arPoints[3 * i + 1], m_arPoints[3 * i + 2],
                      m_arPoints[3 * i + 3], arSegment);
        arPoints.Append(arSegment);
    }
    EndFigure(arPoints, arCounts, 0, bToDevice, pDC);
}
