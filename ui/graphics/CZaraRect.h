#pragma once
// A rectangle of the graphics layer. Memory order left, right, top, bottom;
// no invariant: right < left is allowed until Normalize.

#include <windows.h>

#include "CZaraPoint.h"
#include "CZaraSize.h"

class CZaraRect {
public:
    double left;
    double right;
    double top;
    double bottom;

    CZaraRect() : left(0.0), right(0.0), top(0.0), bottom(0.0) {}
    // Arguments in the usual left, top, right, bottom order.
    CZaraRect(double dLeft, double dTop, double dRight, double dBottom)
        : left(dLeft), right(dRight), top(dTop), bottom(dBottom) {}
    CZaraRect(const CZaraPoint& ptTopLeft, const CZaraSize& size)
        : left(ptTopLeft.x), right(ptTopLeft.x + size.cx), top(ptTopLeft.y), bottom(ptTopLeft.y + size.cy) {}
    explicit CZaraRect(const RECT& rc)
        : left(rc.left), right(rc.right), top(rc.top), bottom(rc.bottom) {}

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    CZaraSize Size() const { return CZaraSize(Width(), Height()); }
    CZaraPoint TopLeft() const { return CZaraPoint(left, top); }
    CZaraPoint BottomRight() const { return CZaraPoint(right, bottom); }
    // Both sides zero width or height.
    bool IsRectEmpty() const { return right == left || bottom == top; }
    // right > left and bottom > top.
    bool IsProper() const { return right > left && bottom > top; }
    void SetRectEmpty() { left = right = top = bottom = 0.0; }

    bool operator==(const CZaraRect& rc) const
    {
        return left == rc.left && right == rc.right && top == rc.top && bottom == rc.bottom;
    }
    bool operator!=(const CZaraRect& rc) const { return !(*this == rc); }

    // Borders inside.
    BOOL PtInRect(double x, double y) const { return left <= x && x <= right && top <= y && y <= bottom; }
    BOOL PtInRect(const CZaraPoint& pt) const { return PtInRect(pt.x, pt.y); }
    CZaraPoint CenterPoint() const { return CZaraPoint((left + right) / 2.0, (top + bottom) / 2.0, 0.0); }
    // Each side truncated toward zero, saturating at the LONG limits (NaN
    // gives 0).
    RECT ToRect() const;

    // Intersection; (0, 0, 0, 0) when the result has no area.
    CZaraRect& operator&=(const CZaraRect& rc);
    CZaraRect operator&(const CZaraRect& rc) const
    {
        CZaraRect r(*this);
        r &= rc;
        return r;
    }
    // this = a & b; TRUE unless the result has no width or no height.
    BOOL IntersectRect(const CZaraRect& a, const CZaraRect& b);
    // Smallest rectangle holding both; an improper operand is ignored.
    BOOL UnionRect(const CZaraRect& a, const CZaraRect& b);
    CZaraRect& operator|=(const CZaraRect& rc)
    {
        UnionRect(CZaraRect(*this), rc);
        return *this;
    }

    void Offset(const CZaraPoint& pt)
    {
        left += pt.x;
        right += pt.x;
        top += pt.y;
        bottom += pt.y;
    }
    void OffsetRect(double dx, double dy) { Offset(CZaraPoint(dx, dy)); }
    CZaraRect operator-(const CZaraPoint& pt) const
    {
        CZaraRect r(*this);
        r.Offset(CZaraPoint(-pt.x, -pt.y, -pt.z));
        return r;
    }
    void DeflateRect(const CZaraSize& size)
    {
        left += size.cx;
        right -= size.cx;
        top += size.cy;
        bottom -= size.cy;
    }
    void InflateRect(const CZaraSize& size) { DeflateRect(CZaraSize(-size.cx, -size.cy)); }
    void Normalize();
    CZaraRect Normalized() const
    {
        CZaraRect r(*this);
        r.Normalize();
        return r;
    }
    // Scales the top-left corner about the centre and the size by the factors.
    void Scale(double sx, double sy, const CZaraPoint& ptCenter);
};
