#pragma once
// A rectangle with rounded corners of the graphics layer.

#include "CZaraRect.h"

class CZaraRoundedRect {
public:
    CZaraRect rect;
    double radiusX;
    double radiusY;

    CZaraRoundedRect() : radiusX(0.0), radiusY(0.0) {}
    CZaraRoundedRect(const CZaraRect& rc, double dRadiusX, double dRadiusY)
        : rect(rc), radiusX(dRadiusX), radiusY(dRadiusY) {}
    CZaraRoundedRect(const CZaraRoundedRect&) = default;
    CZaraRoundedRect& operator=(const CZaraRoundedRect&) = default;

    bool operator==(const CZaraRoundedRect& o) const
    {
        return rect == o.rect && radiusX == o.radiusX && radiusY == o.radiusY;
    }
    bool operator!=(const CZaraRoundedRect& o) const { return !(*this == o); }

    // No area, or a zero radius (then it is a plain rectangle, not a rounded one).
    BOOL IsEmpty() const
    {
        return rect.right == rect.left || rect.bottom == rect.top || radiusX == 0.0 || radiusY == 0.0;
    }
};
