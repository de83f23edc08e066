/*
 * Does the arithmetic of rectangles held as four doubles whose sides may be in either order.
 * Intersection and union treat a reversed rectangle as one without area, so callers need not
 * normalize first. Conversion to RECT passes each side through one helper that keeps the cast in
 * range.
 */
#include "CZaraRect.h"

namespace {

// Truncated toward zero; a coordinate beyond the LONG range saturates at its
// limit, and NaN gives 0.
LONG RectTruncToLong(double d)
{
    // Only NaN differs from itself; it has to be caught here, since both range tests below are
    // false for it and the cast would be undefined.
    if (!(d == d))
        return 0;
    if (d >= 2147483647.0)
        return 2147483647L;
    if (d <= -2147483648.0)
        return -2147483647L - 1;
    return (LONG)d;
}

}  // namespace

RECT CZaraRect::ToRect() const
{
    RECT rc;
    rc.left = RectTruncToLong(left);
    rc.top = RectTruncToLong(top);
    rc.right = RectTruncToLong(right);
    rc.bottom = RectTruncToLong(bottom);
    return rc;
}

CZaraRect& CZaraRect::operator&=(const CZaraRect& rc)
{
    left = left > rc.left ? left : rc.left;
    right = right < rc.right ? right : rc.right;
    top = top > rc.top ? top : rc.top;
    bottom = bottom < rc.bottom ? bottom : rc.bottom;
    // Rectangles that merely touch, such as a right side of 5 against a left side of 5, also
    // collapse to zeros.
    if (right <= left || top >= bottom)
        SetRectEmpty();
    return *this;
}

BOOL CZaraRect::IntersectRect(const CZaraRect& a, const CZaraRect& b)
{
    *this = a & b;
    // Testing for equal sides is enough, because the intersection has already turned reversed
    // results into zeros.
    return !(right == left || bottom == top);
}

BOOL CZaraRect::UnionRect(const CZaraRect& a, const CZaraRect& b)
{
    // With both operands improper the result is b as it stands, and the return is FALSE.
    if (!a.IsProper()) {
        *this = b;
    } else if (!b.IsProper()) {
        *this = a;
    } else {
        left = a.left < b.left ? a.left : b.left;
        right = a.right > b.right ? a.right : b.right;
        top = a.top < b.top ? a.top : b.top;
        bottom = a.bottom > b.bottom ? a.bottom : b.bottom;
    }
    return IsProper();
}

void CZaraRect::Normalize()
{
    if (left > right) {
        const double t = left;
        left = right;
        right = t;
    }
    if (top > bottom) {
        const double t = top;
        top = bottom;
        bottom = t;
    }
}

void CZaraRect::Scale(double sx, double sy, const CZaraPoint& ptCenter)
{
    // The size is taken before the corner moves. Sides 10 and 20 scaled by 2 about 0 give left 20
    // and right 20 + 2 * 10 = 40.
    const double w = right - left, h = bottom - top;
    left = ptCenter.x + (left - ptCenter.x) * sx;
    top = ptCenter.y + (top - ptCenter.y) * sy;
    right = left + sx * w;
    bottom = top + sy * h;
}
