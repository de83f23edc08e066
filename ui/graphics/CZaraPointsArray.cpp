/*
 * Works out the x/y extent of a set of points and scales points in place about a centre. Four
 * zeros in the stored rectangle mean that none is stored, and the extent is then computed afresh.
 */
#include "CZaraPointsArray.h"

CZaraRect CZaraPointsArray::GetBoundsRect() const
{
    if (m_rectBounds.left != 0.0 || m_rectBounds.right != 0.0 || m_rectBounds.top != 0.0 ||
        m_rectBounds.bottom != 0.0)
        return m_rectBounds;

    return GetPointsBounds(GetData(), GetSize());
}

CZaraRect CZaraPointsArray::GetPointsBounds(const CZaraPoint* pData, INT_PTR nCount)
{
    CZaraRect rect;
    if (pData == nullptr || nCount <= 0)
        return rect;
    // Starting from the first point keeps the origin out of the extent: (5, 5) and (9, 7) give 5
    // to 9 by 5 to 7.
    rect.left = rect.right = pData[0].x;
    rect.top = rect.bottom = pData[0].y;
    for (INT_PTR i = 1; i < nCount; ++i) {
        const CZaraPoint& pt = pData[i];
        if (pt.x < rect.left)
            rect.left = pt.x;
        if (pt.x > rect.right)
            rect.right = pt.x;
        if (pt.y < rect.top)
            rect.top = pt.y;
        if (pt.y > rect.bottom)
            rect.bottom = pt.y;
    }
    return rect;
}

void CZaraPointsArray::Scale(const CZaraPoint& ptCenter, double sx, double sy, double sz)
{
    CZaraPoint* pData = GetData();
    for (INT_PTR i = 0; i < GetSize(); ++i)
        pData[i].Scale(sx, sy, sz, ptCenter);
}
