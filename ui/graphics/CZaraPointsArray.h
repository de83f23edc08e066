#pragma once
// An array of points with an optional stored bounding rectangle, on which
// polygons, splines and many charts and gauges are built.

#include "afx.h"
#include "afxtempl.h"

#include "CZaraPoint.h"
#include "CZaraRect.h"

class CZaraPointsArray : public CArray<CZaraPoint, const CZaraPoint&> {
public:
    CZaraPointsArray() {}
    CZaraPointsArray(const CZaraPointsArray& src) { *this = src; }
    CZaraPointsArray& operator=(const CZaraPointsArray& src)
    {
        if (this != &src) {
            Copy(src);
            m_rectBounds = src.m_rectBounds;
        }
        return *this;
    }

    // The stored bounds when any of their values is non-zero; (0, 0, 0, 0)
    // without points; else the extent of the points in x and y.
    CZaraRect GetBoundsRect() const;
    // The extent of nCount points in x and y; (0, 0, 0, 0) without points.
    static CZaraRect GetPointsBounds(const CZaraPoint* pData, INT_PTR nCount);
    void SetBoundsRect(const CZaraRect& rect) { m_rectBounds = rect; }
    void ClearBoundsRect() { m_rectBounds.SetRectEmpty(); }
    const CZaraRect& GetStoredBounds() const { return m_rectBounds; }

    // Every point becomes centre + (point - centre) * factor, per axis.
    void Scale(const CZaraPoint& ptCenter, double sx, double sy, double sz);

protected:
    CZaraRect m_rectBounds;
};
