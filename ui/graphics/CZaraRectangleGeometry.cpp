/*
 * A rectangle as a geometry: each change of shape gives up the native geometry before the new
 * sides are stored.
 */
#include "CZaraRectangleGeometry.h"

IMPLEMENT_DYNAMIC(CZaraRectangleGeometry, CZaraGeometry)

BOOL CZaraRectangleGeometry::IsNull() const
{
    return (m_rect == CZaraRect()) && m_pHandle == NULL;
}

void CZaraRectangleGeometry::Scale(double sx, double sy, const CZaraPoint& ptCenter)
{
    Destroy(TRUE);
    m_rect.Scale(sx, sy, ptCenter);
}

void CZaraRectangleGeometry::SetRect(const CZaraRect& value)
{
    // An equal rectangle keeps the native geometry that is already built.
    if (value == m_rect)
        return;
    DestroyKeepLink();
    m_rect = value;
}
