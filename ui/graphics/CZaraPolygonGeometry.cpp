/*
 * Holds a polygon's points with its closed and curve flags, next to the native handle of the base
 * class. Replacing, clearing or scaling the points also drops the native geometry, which would
 * otherwise still describe the old ones.
 */
#include "CZaraPolygonGeometry.h"

IMPLEMENT_DYNAMIC(CZaraPolygonGeometry, CZaraGeometry)

CZaraPolygonGeometry::CZaraPolygonGeometry(const CZaraPointsArray& arPoints, BOOL bClosed,
                                           BOOL bCurve)
    : m_bClosed(TRUE), m_bCurve(FALSE)
{
    SetPoints(arPoints, bClosed, bCurve);
}

BOOL CZaraPolygonGeometry::IsNull() const
{
    // Without points the object still counts as filled while it has a native handle.
    return m_arPoints.IsEmpty() && m_pHandle == NULL;
}

void CZaraPolygonGeometry::Scale(double sx, double sy, const CZaraPoint& ptCenter)
{
    Destroy(TRUE);
    m_arPoints.Scale(ptCenter, sx, sy, 1.0);
}

void CZaraPolygonGeometry::GetPolygonPoints(CZaraPolygonPoints& arPoints,
                                            CZaraPolygonCounts& arCounts, BOOL bToDevice,
                                            CDC* pDC) const
{
    CZaraGeometry::GetPolygonPoints(arPoints, arCounts, bToDevice, pDC);
    // An open polyline encloses no area, so its own points are not added.
    if (!m_bClosed)
        return;
    for (INT_PTR i = 0; i < m_arPoints.GetSize(); ++i) {
        // Half up is not symmetric about zero: 2.5 becomes 3, but -2.5 becomes -2.
        const POINT pt = {RoundHalfUp(m_arPoints[i].x), RoundHalfUp(m_arPoints[i].y)};
        arPoints.Add(pt);
    }
    EndFigure(arPoints, arCounts, 0, bToDevice, pDC);
}

void CZaraPolygonGeometry::SetPoints(const CZaraPointsArray& arPoints, BOOL bClosed, BOOL bCurve)
{
    if (&arPoints == &m_arPoints) {
        // Clear would empty the source too.
        const CZaraPointsArray arOwn(arPoints);
        SetPoints(arOwn, bClosed, bCurve);
        return;
    }
    Clear();
    m_arPoints = arPoints;
    m_bClosed = bClosed;
    m_bCurve = bCurve;
}

void CZaraPolygonGeometry::Clear()
{
    m_bClosed = TRUE;
    m_bCurve = FALSE;
    m_arPoints.RemoveAll();
    m_arPoints.ClearBoundsRect();
    DestroyKeepLink();
}
