/*
 * Keeps one triangle's geometry and answers two questions about it: whether a segment lies on a
 * screen edge's line, and how deep its plane is at a point. CalcEdgeLines must run after the
 * screen corners are set, since IsSegmentOnEdge reads only the stored lines; until then they all
 * describe y = 0.
 */
#include "CZaraChartSurfaceTriangle.h"

#include <cmath>

CZaraChartSurfaceTriangle::CZaraChartSurfaceTriangle()
    : m_dblMinZ(0.0),
      m_dblMaxZ(0.0),
      m_plane{1.0, 1.0, 1.0, 1.0},
      m_planeScreen{0.0, 0.0, 1.0, 0.0},
      m_dblSlope{0.0, 0.0, 0.0},
      m_dblIntercept{0.0, 0.0, 0.0},
      m_bVertical{false, false, false},
      m_bBack(false),
      m_bDrawn(false),
      m_bFirstOfCell(true),
      m_bEmpty(false),
      m_nDataPoint(-1),
      m_nIndex(-1)
{
}

void CZaraChartSurfaceTriangle::Reset()
{
    for (int k = 0; k < 3; k++)
        m_ptCorners[k] = m_ptRotated[k] = m_ptScreen[k] = CZaraPoint();
    m_rectBounds = CZaraRect();
    m_dblMinZ = m_dblMaxZ = 0.0;
    // Must match the constructor's values, so that a reused triangle starts out like a new one.
    for (int k = 0; k < 4; k++) {
        m_plane[k] = 1.0;
        m_planeScreen[k] = k == 2 ? 1.0 : 0.0;
    }
    for (int k = 0; k < 3; k++) {
        m_dblSlope[k] = m_dblIntercept[k] = 0.0;
        m_bVertical[k] = false;
    }
    m_bBack = m_bDrawn = m_bEmpty = false;
    m_bFirstOfCell = true;
    m_nDataPoint = m_nIndex = -1;
    m_arLevels.RemoveAll();
    m_nFrameSegmentsStyle = -1;
}

void CZaraChartSurfaceTriangle::CalcEdgeLines()
{
    for (int k = 0; k < 3; k++) {
        const CZaraPoint& a = m_ptScreen[k];
        const CZaraPoint& b = m_ptScreen[(k + 1) % 3];
        const double dx = b.x - a.x;
        // Near-vertical edges are split off because dividing by a tiny dx would blow up the slope.
        m_bVertical[k] = std::fabs(dx) < 1.1920928955078125e-7;
        if (m_bVertical[k]) {
            m_dblSlope[k] = 0.0;
            m_dblIntercept[k] = b.x;
        } else {
            m_dblSlope[k] = (b.y - a.y) / dx;
            // From (2,1) to (4,5) the slope is 2 and the intercept 5 - 2 * 4 = -3.
            m_dblIntercept[k] = b.y - m_dblSlope[k] * b.x;
        }
    }
}

BOOL CZaraChartSurfaceTriangle::IsSegmentOnEdge(const CZaraPoint& p, const CZaraPoint& q, int nEdge,
                                                double dblTolerance) const
{
    if (m_bEmpty || nEdge < 0 || nEdge > 2)
        return FALSE;
    const double c = m_dblIntercept[nEdge];
    if (m_bVertical[nEdge])
        return std::fabs(p.x - c) <= dblTolerance && std::fabs(q.x - c) <= dblTolerance;
    const double s = m_dblSlope[nEdge];
    // The offset is measured along y, and the line is endless: points beyond the corners match
    // too.
    return std::fabs(p.y - (s * p.x + c)) <= dblTolerance && std::fabs(q.y - (s * q.x + c)) <= dblTolerance;
}

double CZaraChartSurfaceTriangle::GetDepthAt(const CZaraPoint& pt) const
{
    // A plane seen edge-on has no depth of its own at a point: its mean.
    if (m_plane[2] == 0.0)
        return (m_dblMinZ + m_dblMaxZ) / 2.0;
    // Solves ax + by + cz + d = 0 for z; coefficients 1, 1, 1, 1 at (2,3) give -6.
    return -(m_plane[0] * pt.x + m_plane[1] * pt.y + m_plane[3]) / m_plane[2];
}
