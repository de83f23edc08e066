#pragma once
// An ellipse of the graphics layer: centre and two radii.

#include "CZaraRect.h"

class CZaraEllipse {
public:
    CZaraPoint point;
    double radiusX;
    double radiusY;

    CZaraEllipse() : radiusX(0.0), radiusY(0.0) {}
    CZaraEllipse(const CZaraPoint& ptCenter, double dRadiusX, double dRadiusY)
        : point(ptCenter), radiusX(dRadiusX), radiusY(dRadiusY) {}
    // Signed radii: a reversed rectangle gives negative ones.
    explicit CZaraEllipse(const CZaraRect& rect)
        : point(rect.CenterPoint()), radiusX((rect.right - rect.left) / 2.0),
          radiusY((rect.bottom - rect.top) / 2.0) {}

    bool operator==(const CZaraEllipse& e) const
    {
        return point == e.point && radiusX == e.radiusX && radiusY == e.radiusY;
    }
    bool operator!=(const CZaraEllipse& e) const { return !(*this == e); }

    CZaraRect GetBoundsRect() const
    {
        return CZaraRect(point.x - radiusX, point.y - radiusY, point.x + radiusX, point.y + radiusY);
    }
    // The centre moves about ptCenter (z unchanged); the radii scale.
    void Scale(double sx, double sy, const CZaraPoint& ptCenter)
    {
        point.x = ptCenter.x + (point.x - ptCenter.x) * sx;
        point.y = ptCenter.y + (point.y - ptCenter.y) * sy;
        radiusX *= sx;
        radiusY *= sy;
    }
};
