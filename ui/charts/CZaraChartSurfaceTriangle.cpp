#include "CZaraChartSurfaceTriangle.h"

#include <cmath>

CZaraChartSurfaceTriangle::CZaraChartSurfaceTriangle()
    : m_dblMinZ(0.0),
      m_dblMaxZ(0.0),
      m_plane{1.0, 1.0, 1.0, 1.0},
      m_planeScreen{0.0, 0.0, 1.0, 0.0},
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
    for (int k = 0; k < 4; k++) {
        m_plane[k] = 1.0;
        m_planeScreen[k] = k == 2 ? 1.0 : 0.0;
    }
    m_bBack = m_bDrawn = m_bEmpty = false;
    m_bFirstOfCell = true;
    m_nDataPoint = m_nIndex = -1;
    m_arLevels.RemoveAll();
    m_nFrameSegmentsStyle = -1;
}

CZaraChartSurfaceTriangle::EdgeLine CZaraChartSurfaceTriangle::GetEdgeLine(int nEdge) const
{
    const CZaraPoint& a = m_ptScreen[nEdge];
    const CZaraPoint& b = m_ptScreen[(nEdge + 1) % 3];
    const double dx = b.x - a.x;
    EdgeLine line;
    line.bVertical = std::fabs(dx) < 1.1920928955078125e-7;
    if (line.bVertical) {
        line.dblSlope = 0.0;
        line.dblIntercept = b.x;
    } else {
        line.dblSlope = (b.y - a.y) / dx;
        line.dblIntercept = b.y - line.dblSlope * b.x;
    }
    return line;
}

bool CZaraChartSurfaceTriangle::IsSegmentOnLine(const EdgeLine& line, const CZaraPoint& p, const CZaraPoint& q,
                                                double dblTolerance)
{
    if (line.bVertical)
        return std::fabs(p.x - line.dblIntercept) <= dblTolerance && std::fabs(q.x - line.dblIntercept) <= dblTolerance;
    const double s = line.dblSlope;
    const double c = line.dblIntercept;
    return std::fabs(p.y - (s * p.x + c)) <= dblTolerance && std::fabs(q.y - (s * q.x + c)) <= dblTolerance;
}

BOOL CZaraChartSurfaceTriangle::IsSegmentOnEdge(const CZaraPoint& p, const CZaraPoint& q, int nEdge,
                                                double dblTolerance) const
{
    if (m_bEmpty || nEdge < 0 || nEdge > 2)
        return FALSE;
    return IsSegmentOnLine(GetEdgeLine(nEdge), p, q, dblTolerance) ? TRUE : FALSE;
}

double CZaraChartSurfaceTriangle::GetDepthAt(const CZaraPoint& pt) const
{
    // A plane seen edge-on has no depth of its own at a point: its mean.
    if (m_plane[2] == 0.0)
        return (m_dblMinZ + m_dblMaxZ) / 2.0;
    return -(m_plane[0] * pt.x + m_plane[1] * pt.y + m_plane[3]) / m_plane[2];
}
