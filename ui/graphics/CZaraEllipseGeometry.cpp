/*
 * Discards the native geometry before the ellipse changes; setting an equal ellipse keeps it.
 */
#include "CZaraEllipseGeometry.h"

IMPLEMENT_DYNAMIC(CZaraEllipseGeometry, CZaraGeometry)

BOOL CZaraEllipseGeometry::IsNull() const
{
    // One radius at or below zero leaves no area, but an existing native handle still counts.
    return (m_ellipse.radiusX <= 0.0 || m_ellipse.radiusY <= 0.0) && m_pHandle == NULL;
}

void CZaraEllipseGeometry::Scale(double sx, double sy, const CZaraPoint& ptCenter)
{
    Destroy(TRUE);
    m_ellipse.Scale(sx, sy, ptCenter);
}

void CZaraEllipseGeometry::SetEllipse(const CZaraEllipse& value)
{
    if (value == m_ellipse)
        return;
    DestroyKeepLink();
    m_ellipse = value;
}
