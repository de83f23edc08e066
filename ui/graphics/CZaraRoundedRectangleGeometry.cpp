/*
 * A rounded rectangle as a geometry, which gives up its native geometry before the shape changes
 * and keeps it when an equal shape is set.
 */
#include "CZaraRoundedRectangleGeometry.h"

IMPLEMENT_DYNAMIC(CZaraRoundedRectangleGeometry, CZaraGeometry)

BOOL CZaraRoundedRectangleGeometry::IsNull() const
{
    return m_roundedRect.IsEmpty();
}

void CZaraRoundedRectangleGeometry::Scale(double sx, double sy, const CZaraPoint& ptCenter)
{
    Destroy(TRUE);
    m_roundedRect.rect.Scale(sx, sy, ptCenter);
    // The radii are lengths, so the factors apply to them but the centre does not.
    m_roundedRect.radiusX *= sx;
    m_roundedRect.radiusY *= sy;
}

void CZaraRoundedRectangleGeometry::SetRoundedRect(const CZaraRoundedRect& value)
{
    if (value == m_roundedRect)
        return;
    DestroyKeepLink();
    m_roundedRect = value;
}
