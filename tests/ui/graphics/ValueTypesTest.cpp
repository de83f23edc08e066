/*
 * Checks the small geometry value types: points, rectangles, rounded rectangles and ellipses. The
 * compile-time checks pin down their memory layout, and the tests then cover arithmetic,
 * conversion to a Windows RECT, normalising, set operations, scaling and lookup of points by
 * index. Rectangles are constructed as left, top, right, bottom but stored as left, right, top,
 * bottom, so the two orders must not be mixed up. SameRect wraps the exact comparison of
 * rectangles and prints both when they differ.
 */
#include <gtest/gtest.h>

#include "CZaraEllipse.h"
#include "CZaraRect.h"
#include "CZaraRoundedRect.h"
#include "ZaraRectPoints.h"

#include <cstddef>
#include <limits>

namespace {

// The fields' memory order is part of the value types' contract.
static_assert(offsetof(CZaraRect, left) == 0 && offsetof(CZaraRect, right) == sizeof(double) &&
                  offsetof(CZaraRect, top) == 2 * sizeof(double) &&
                  offsetof(CZaraRect, bottom) == 3 * sizeof(double),
              "left, right, top, bottom");
// Four doubles for the rectangle and two for the radii leave no room for padding or a virtual
// table pointer.
static_assert(sizeof(CZaraRoundedRect) == 6 * sizeof(double), "six doubles");

::testing::AssertionResult SameRect(const CZaraRect& expected, const CZaraRect& actual)
{
    if (expected == actual)
        return ::testing::AssertionSuccess();
    // The numbers are printed in constructor order, so they can be compared directly with the
    // test's literals.
    return ::testing::AssertionFailure() << "expected (" << expected.left << ", " << expected.top << ", "
                                         << expected.right << ", " << expected.bottom << "), got ("
                                         << actual.left << ", " << actual.top << ", " << actual.right
                                         << ", " << actual.bottom << ")";
}

TEST(ZaraValueTypes, PointArithmeticCarriesZ)
{
    CZaraPoint p(1, 2, 3);
    p += CZaraPoint(10, 20, 30);
    EXPECT_EQ(CZaraPoint(11, 22, 33), p);
    p -= CZaraPoint(1, 2, 3);
    EXPECT_EQ(CZaraPoint(10, 20, 30), p);
    EXPECT_EQ(CZaraPoint(20, 40, 60), p * 2.0);
    EXPECT_EQ(CZaraPoint(5, 10, 15), p / 2.0);
    EXPECT_EQ(CZaraPoint(11, 21, 31), p + CZaraPoint(1, 1, 1));
    EXPECT_EQ(CZaraPoint(9, 19, 29), p - CZaraPoint(1, 1, 1));
    // Scaling multiplies the distance from the given centre: x stays at 10, y becomes 10 + 10 * 3
    // = 40 and z becomes 10 + 20 * 4 = 90.
    p.Scale(2, 3, 4, CZaraPoint(10, 10, 10));
    EXPECT_EQ(CZaraPoint(10, 40, 90), p);
}

TEST(ZaraValueTypes, RectQueriesAndTruncation)
{
    const CZaraRect rc(10, 20, 30, 60);  // left, top, right, bottom
    EXPECT_DOUBLE_EQ(20, rc.Width());
    EXPECT_DOUBLE_EQ(40, rc.Height());
    EXPECT_TRUE(rc.PtInRect(10, 20));   // borders inside
    EXPECT_TRUE(rc.PtInRect(30, 60));
    EXPECT_FALSE(rc.PtInRect(30.001, 40));
    EXPECT_FALSE(rc.PtInRect(20, 19.999));
    EXPECT_EQ(CZaraPoint(20, 40, 0), rc.CenterPoint());

    // The negative fractions tell truncation from rounding down, which would give -2 and -4 here.
    const RECT r = CZaraRect(-1.7, 2.9, 10.5, -3.2).ToRect();  // toward zero
    EXPECT_EQ(-1, r.left);
    EXPECT_EQ(2, r.top);
    EXPECT_EQ(10, r.right);
    EXPECT_EQ(-3, r.bottom);
}

// Converting an out-of-range double to an integer is undefined in C++, so ToRect has to clamp.
// Values beyond the LONG range, infinities included, go to the nearer limit, and NaN becomes 0. A
// value just inside, 2147483646.5, is still truncated normally.
TEST(ZaraValueTypes, RectTruncationSaturatesAtTheLongRange)
{
    const double dNaN = std::numeric_limits<double>::quiet_NaN();
    const double dInf = std::numeric_limits<double>::infinity();
    const LONG nMax = 2147483647L;
    // Written as a subtraction because 2147483648 does not fit in a 32-bit long, so the minimum
    // cannot be spelled as one negated literal.
    const LONG nMin = -2147483647L - 1;
    struct Case {
        CZaraRect rc;  // left, top, right, bottom
        RECT expected;
    } const cases[] = {
        {CZaraRect(2147483647.9, -2147483648.9, 1.0e10, -1.0e10), {nMax, nMin, nMax, nMin}},
        {CZaraRect(-dInf, dInf, dNaN, -7.9), {nMin, nMax, 0, -7}},
        {CZaraRect(dNaN, -1.0e300, 1.0e300, 2147483646.5), {0, nMin, nMax, 2147483646L}},
    };
    for (const Case& c : cases) {
        // The pointer difference is the index of the case, which a failure message then shows.
        SCOPED_TRACE(&c - cases);
        const RECT r = c.rc.ToRect();
        EXPECT_EQ(c.expected.left, r.left);
        EXPECT_EQ(c.expected.top, r.top);
        EXPECT_EQ(c.expected.right, r.right);
        EXPECT_EQ(c.expected.bottom, r.bottom);
    }
}

// Each axis is put in order on its own, so a rectangle reversed in only one direction is corrected
// there and left alone in the other. One without any extent stays as it is.
TEST(ZaraValueTypes, RectNormalisation)
{
    struct Case {
        CZaraRect in, out;
    } const cases[] = {
        {CZaraRect(30, 60, 10, 20), CZaraRect(10, 20, 30, 60)},
        {CZaraRect(30, 20, 10, 60), CZaraRect(10, 20, 30, 60)},
        {CZaraRect(10, 60, 30, 20), CZaraRect(10, 20, 30, 60)},
        {CZaraRect(10, 20, 30, 60), CZaraRect(10, 20, 30, 60)},
        {CZaraRect(-5, -5, -5, -5), CZaraRect(-5, -5, -5, -5)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(SameRect(c.out, c.in.Normalized()));
        // Normalized returns a new rectangle and Normalize changes its own; both must agree.
        CZaraRect inPlace = c.in;
        inPlace.Normalize();
        EXPECT_TRUE(SameRect(c.out, inPlace));
    }
}

TEST(ZaraValueTypes, RectIntersectionAndUnion)
{
    const CZaraRect a(0, 0, 10, 10), b(5, 5, 20, 20), disjoint(30, 30, 40, 40), touching(10, 0, 20, 10);
    EXPECT_TRUE(SameRect(CZaraRect(5, 5, 10, 10), a & b));
    CZaraRect r;
    EXPECT_TRUE(r.IntersectRect(a, b));
    EXPECT_TRUE(SameRect(CZaraRect(5, 5, 10, 10), r));
    // The result still holds the earlier intersection, so this also shows that a miss resets it to
    // zeros.
    EXPECT_FALSE(r.IntersectRect(a, disjoint));
    EXPECT_TRUE(SameRect(CZaraRect(), r));
    EXPECT_FALSE(r.IntersectRect(a, touching));  // an edge has no area
    EXPECT_TRUE(SameRect(CZaraRect(), r));
    CZaraRect c = a;
    c &= disjoint;
    EXPECT_TRUE(SameRect(CZaraRect(), c));

    // The union is the smallest rectangle around both, including the gap between them.
    EXPECT_TRUE(r.UnionRect(a, disjoint));
    EXPECT_TRUE(SameRect(CZaraRect(0, 0, 40, 40), r));
    const CZaraRect line(50, 0, 50, 100);  // right equals left: not proper
    // A rectangle without area is ignored on either side, leaving the other operand. Had the line
    // counted, this union would be (5, 0, 50, 100).
    r.UnionRect(line, b);
    EXPECT_TRUE(SameRect(b, r));
    r.UnionRect(a, line);
    EXPECT_TRUE(SameRect(a, r));
    CZaraRect u = a;
    u |= b;
    EXPECT_TRUE(SameRect(CZaraRect(0, 0, 20, 20), u));
}

TEST(ZaraValueTypes, RectMovesDeflatesAndScales)
{
    CZaraRect rc(10, 20, 30, 60);
    rc.Offset(CZaraPoint(5, -5));
    EXPECT_TRUE(SameRect(CZaraRect(15, 15, 35, 55), rc));
    // The subtraction returns a moved copy; rc itself stays put for the next step.
    EXPECT_TRUE(SameRect(CZaraRect(5, 25, 25, 65), rc - CZaraPoint(10, -10)));
    // The amounts come off every side, so the width shrinks by 4 and the height by 6.
    rc.DeflateRect(CZaraSize(2, 3));
    EXPECT_TRUE(SameRect(CZaraRect(17, 18, 33, 52), rc));

    CZaraRect s(10, 20, 30, 60);
    s.Scale(2, 0.5, CZaraPoint(0, 0));
    EXPECT_TRUE(SameRect(CZaraRect(20, 10, 60, 30), s));
    CZaraRect t(10, 20, 30, 60);
    // Each edge doubles its distance from (20, 40): left goes from 10 to 0 and bottom from 60 to
    // 80.
    t.Scale(2, 2, CZaraPoint(20, 40));  // about its centre
    EXPECT_TRUE(SameRect(CZaraRect(0, 0, 40, 80), t));
}

// Indexes 0 to 7 run clockwise on screen from the top left corner, alternating corners and edge
// midpoints, and 8 is the centre. An index outside that range gives the origin.
TEST(ZaraValueTypes, RectPointsByIndex)
{
    const CZaraRect rc(10, 20, 30, 60);
    const struct {
        int nIndex;
        double x, y;
    } points[] = {{0, 10, 20}, {1, 20, 20}, {2, 30, 20}, {3, 30, 40}, {4, 30, 60},
                  {5, 20, 60}, {6, 10, 60}, {7, 10, 40}, {8, 20, 40}, {9, 0, 0}, {-1, 0, 0}};
    for (const auto& p : points) {
        const CZaraPoint pt = zara::RectPointAt(rc, p.nIndex);
        EXPECT_DOUBLE_EQ(p.x, pt.x) << p.nIndex;
        EXPECT_DOUBLE_EQ(p.y, pt.y) << p.nIndex;
    }
}

TEST(ZaraValueTypes, EllipseAndRoundedRect)
{
    const CZaraEllipse e(CZaraRect(10, 20, 30, 60));
    EXPECT_EQ(CZaraPoint(20, 40, 0), e.point);
    EXPECT_DOUBLE_EQ(10, e.radiusX);
    EXPECT_DOUBLE_EQ(20, e.radiusY);
    EXPECT_TRUE(SameRect(CZaraRect(10, 20, 30, 60), e.GetBoundsRect()));

    // The radii are half the signed width and height, so a reversed rectangle gives negative ones:
    // (10 - 30) / 2 is -10.
    const CZaraEllipse reversed(CZaraRect(30, 60, 10, 20));  // signed radii
    EXPECT_DOUBLE_EQ(-10, reversed.radiusX);
    EXPECT_DOUBLE_EQ(-20, reversed.radiusY);

    CZaraEllipse s(CZaraPoint(10, 10, 7), 4, 6);
    // Only x and y are scaled; the centre's z of 100 would otherwise have moved the point's z.
    s.Scale(2, 3, CZaraPoint(0, 0, 100));
    EXPECT_EQ(CZaraPoint(20, 30, 7), s.point);  // z unchanged
    EXPECT_DOUBLE_EQ(8, s.radiusX);
    EXPECT_DOUBLE_EQ(18, s.radiusY);

    const CZaraRect rc(0, 0, 10, 10);
    // A rounded rectangle is empty if either radius is 0, or if its rectangle has no area.
    EXPECT_TRUE(CZaraRoundedRect(rc, 0, 5).IsEmpty());  // the rectangle is not
    EXPECT_TRUE(CZaraRoundedRect(rc, 5, 0).IsEmpty());
    EXPECT_TRUE(CZaraRoundedRect(CZaraRect(0, 0, 0, 10), 5, 5).IsEmpty());
    EXPECT_FALSE(CZaraRoundedRect(rc, 2, 3).IsEmpty());
    CZaraRoundedRect copy(rc, 2, 3);
    CZaraRoundedRect assigned;
    assigned = copy;
    EXPECT_TRUE(assigned == copy);
}

}  // namespace
