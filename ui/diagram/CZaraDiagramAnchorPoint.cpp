/*
 * Compares anchor points, with the location counting only for free ones, and makes free points
 * from plain coordinates.
 */
#include "CZaraDiagramAnchorPoint.h"

bool CZaraDiagramAnchorPoint::operator==(const CZaraDiagramAnchorPoint& o) const
{
    if (m_idObject != o.m_idObject || m_nConnectionPort != o.m_nConnectionPort)
        return false;
    if (!IsNull())
        return true;
    // Exact comparison: a free point moved by 0.001 is different.
    return m_ptNullAnchor.x == o.m_ptNullAnchor.x && m_ptNullAnchor.y == o.m_ptNullAnchor.y &&
           m_ptNullAnchor.z == o.m_ptNullAnchor.z;
}

CZaraDiagramAnchorPoint CZaraDiagramAnchorPoint::FromPoint(double x, double y, double z)
{
    CZaraDiagramAnchorPoint point;
    point.m_ptNullAnchor = CZaraPoint(x, y, z);
    return point;
}
