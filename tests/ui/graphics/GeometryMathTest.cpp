/*
 * Checks the free functions of the zara namespace for plane and matrix geometry: angles, rounding,
 * segments, polygons, ellipse sectors, 4 x 4 matrices and plane equations. The tests share no
 * state; each sets up its own inputs, calls the functions and compares against values written into
 * the test. Many of the functions answer through reference or pointer arguments, so several tests
 * preset an output to a value the right answer cannot have, or check that a refused call left its
 * arguments alone. Return codes and sign conventions are pinned here too, so a change to one of
 * them shows up as a failure.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CZaraPointsArray.h"
#include "ZaraGeometryMath.h"

namespace {

const double kPi = 3.141592653589793;
// The gap between 1.0 and the next double, 2 to the power -52; the rounding cases below expect
// results nudged by half of it.
const double kEps = 2.220446049250313e-16;

CZaraPointsArray Points(std::initializer_list<CZaraPoint> pts)
{
    CZaraPointsArray ar;
    for (const CZaraPoint& pt : pts)
        ar.Add(pt);
    return ar;
}

TEST(GeometryMath, AngleNormalisation)
{
    struct Case {
        double dIn;
        double dOut;
    };
    // Results lie in [0, 360): 720 and -360 become 0, and -725 becomes -725 + 3 * 360 = 355. Whole
    // turns taken out of 1e12 leave 280, so with the 90 it is 370, that is 10; taking off 360 at a
    // time would need billions of steps for it.
    const Case degrees[] = {{-30, 330}, {720, 0}, {-360, 0}, {359.5, 359.5}, {725, 5}, {-725, 355}, {1e12 + 90, 10}};
    for (const Case& c : degrees)
        EXPECT_NEAR(c.dOut, zara::NormalizeAngleDegrees(c.dIn), 1e-3) << c.dIn;
    // Minus pi comes back as plus pi, so the radian form also answers from 0 upwards and not in a
    // signed range.
    EXPECT_DOUBLE_EQ(kPi, zara::NormalizeAngleRadians(-kPi));
    EXPECT_NEAR(0.5, zara::NormalizeAngleRadians(0.5 + 4 * kPi), 1e-12);
}

TEST(GeometryMath, FullSweeps)
{
    // A sweep is full when its ends meet, modulo a whole turn, within the tolerance in the last
    // argument. Equal ends therefore mean a whole turn and not an empty sweep.
    EXPECT_TRUE(zara::IsFullSweep(0, 360, FALSE, 0.1));
    EXPECT_TRUE(zara::IsFullSweep(10, 10, FALSE, 0.1));
    EXPECT_FALSE(zara::IsFullSweep(10, 20, FALSE, 0.1));
    EXPECT_FALSE(zara::IsFullSweep(10, 20, TRUE, 0.1));
    // The gap equals the tolerance here, so the limit itself still counts as full.
    EXPECT_TRUE(zara::IsFullSweep(20, 10, TRUE, 10.0));  // clockwise 20 -> 10 is a 10 degree sweep
}

TEST(GeometryMath, LineAngle)
{
    // A line pointing left gives -pi, not +pi. The last argument turns the sign over: from (0, 0)
    // to (0, 10) the angle is pi / 2 with FALSE and -pi / 2 with TRUE.
    EXPECT_DOUBLE_EQ(-kPi, zara::GetLineAngle(CZaraPoint(5, 5), CZaraPoint(0, 5), FALSE));
    EXPECT_DOUBLE_EQ(0.0, zara::GetLineAngle(CZaraPoint(5, 5), CZaraPoint(9, 5), FALSE));
    EXPECT_DOUBLE_EQ(kPi / 2, zara::GetLineAngle(CZaraPoint(0, 0), CZaraPoint(0, 10), FALSE));
    EXPECT_DOUBLE_EQ(-kPi / 2, zara::GetLineAngle(CZaraPoint(0, 0), CZaraPoint(0, 10), TRUE));
}

TEST(GeometryMath, IntPowerAndRoundToDigits)
{
    // A negative exponent gives the reciprocal, 1 / 100 here, and exponent 0 gives 1 whatever the
    // base.
    EXPECT_DOUBLE_EQ(0.01, zara::IntPower(10, -2));
    EXPECT_DOUBLE_EQ(1.0, zara::IntPower(7.5, 0));
    EXPECT_DOUBLE_EQ(1024.0, zara::IntPower(2, 10));
    EXPECT_DOUBLE_EQ(-8.0, zara::IntPower(-2, 3));

    struct Case {
        double dValue;
        int nDigits;
        double dExpected;
    };
    // Halves go towards plus infinity: 0.125 becomes 0.13 but -0.125 becomes -0.12, and -2.5
    // becomes -2. Rounded results carry half of kEps away from zero, while 5.0 and 0.0, which need
    // no rounding, come back as they are. Around 2 or 3 the nudge is smaller than the spacing of
    // doubles and vanishes.
    const Case cases[] = {
        {0.125, 2, 0.13 + kEps / 2},  {-0.125, 2, -0.12 - kEps / 2}, {2.5, 0, 3.0 + kEps / 2},
        {-2.5, 0, -2.0 - kEps / 2},   {1.23456, 3, 1.235 + kEps / 2}, {-1.23456, 3, -1.235 - kEps / 2},
        {5.0, 2, 5.0},                {0.0, 3, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.dExpected, zara::RoundToDigits(c.dValue, c.nDigits)) << c.dValue;
    // A negative digit count switches rounding off, hence the exact comparison. More than 15
    // digits gives the same result as 15.
    EXPECT_EQ(0.123456, zara::RoundToDigits(0.123456, -1));
    EXPECT_EQ(zara::RoundToDigits(1.0 / 3.0, 15), zara::RoundToDigits(1.0 / 3.0, 20));
    EXPECT_TRUE(std::isinf(zara::RoundToDigits(INFINITY, 2)));
}

TEST(GeometryMath, PointNearSegment)
{
    const CZaraPoint p1(0, 0);
    const CZaraPoint p2(10, 10);
    // The code tells where the point lies: 1 near the segment, 0 away from it, 2 on the line but
    // before the first end, 3 beyond the second end. (5, 5.5) is 0.5 / sqrt(2) = 0.35 from the
    // line, within 1.0; (5, 8) is 2.12 away.
    EXPECT_EQ(1, zara::IsPointNearSegment(p1, p2, CZaraPoint(5, 5.5), 1.0));
    EXPECT_EQ(0, zara::IsPointNearSegment(p1, p2, CZaraPoint(5, 8), 1.0));
    EXPECT_EQ(3, zara::IsPointNearSegment(p1, p2, CZaraPoint(15, 15), 1.0));
    EXPECT_EQ(2, zara::IsPointNearSegment(p1, p2, CZaraPoint(-3, -3), 1.0));
    // A segment of zero length falls back to the distance from its single point: 0.71 is within
    // 1.0, 1.41 is not.
    EXPECT_EQ(1, zara::IsPointNearSegment(p1, p1, CZaraPoint(0.5, 0.5), 1.0));
    EXPECT_EQ(0, zara::IsPointNearSegment(p1, p1, CZaraPoint(1, 1), 1.0));
    // A vertical segment.
    EXPECT_EQ(1, zara::IsPointNearSegment(CZaraPoint(3, 0), CZaraPoint(3, 10), CZaraPoint(3.5, 4), 1.0));
}

TEST(GeometryMath, ClipGivesEndsInExchangedOrder)
{
    const CZaraRect rect(0, 0, 10, 10);
    // The slope is 14 / 20 = 0.7, so the line meets x = 0 at y = -2 + 5 * 0.7 = 1.5 and x = 10 at
    // y = -2 + 15 * 0.7 = 8.5. The clipped ends come back exchanged: p1 holds the exit at x = 10
    // and p2 the entry at x = 0, so a caller that needs the direction must not rely on the order.
    CZaraPoint p1(-5, -2);
    CZaraPoint p2(15, 12);
    ASSERT_TRUE(zara::ClipSegmentToRect(rect, p1, p2));
    EXPECT_DOUBLE_EQ(10.0, p1.x);
    EXPECT_DOUBLE_EQ(8.5, p1.y);
    EXPECT_DOUBLE_EQ(0.0, p2.x);
    EXPECT_DOUBLE_EQ(1.5, p2.y);

    // Crossing from the top-left outside to the bottom-right outside needs
    // all four moves and is visible from (3, 0) to (7, 10).
    CZaraPoint q1(-1, -10);
    CZaraPoint q2(11, 20);
    ASSERT_TRUE(zara::ClipSegmentToRect(rect, q1, q2));
    EXPECT_NEAR(7.0, q1.x, 1e-12);
    EXPECT_NEAR(10.0, q1.y, 1e-12);
    EXPECT_NEAR(3.0, q2.x, 1e-12);
    EXPECT_NEAR(0.0, q2.y, 1e-12);

    // Both ends lie left of the rectangle, so no part can be visible; a refused segment keeps its
    // coordinates.
    CZaraPoint r1(-5, -5);
    CZaraPoint r2(-1, 20);
    EXPECT_FALSE(zara::ClipSegmentToRect(rect, r1, r2));
    EXPECT_EQ(CZaraPoint(-5, -5), r1);  // unchanged

    // A single point inside counts as visible, although it has no length to clip.
    CZaraPoint s1(2, 2);
    CZaraPoint s2(2, 2);
    EXPECT_TRUE(zara::ClipSegmentToRect(rect, s1, s2));
    // The outcode has one bit for each side the point is beyond; (-1, 11) is outside in x and in
    // y, so two bits are set.
    EXPECT_EQ(1 | 8, zara::GetRectOutcode(rect, CZaraPoint(-1, 11)));
}

TEST(GeometryMath, OutsideParts)
{
    const CZaraRect rect(0, 0, 10, 10);
    // The segment sticks out on both sides. The first outside part, x from -5 to 0, overwrites p1
    // and p2, and the second, x from 10 to 15, goes to the two optional outputs; the return value
    // is the number of parts.
    CZaraPoint p1(-5, 5);
    CZaraPoint p2(15, 5);
    CZaraPoint outStart;
    CZaraPoint outEnd;
    ASSERT_EQ(2, zara::GetSegmentOutsideRect(rect, p1, p2, &outStart, &outEnd));
    EXPECT_EQ(CZaraPoint(-5, 5), p1);
    EXPECT_EQ(CZaraPoint(0, 5), p2);
    EXPECT_EQ(CZaraPoint(10, 5), outStart);
    EXPECT_EQ(CZaraPoint(15, 5), outEnd);

    // With one part outside, the inner end is moved to the border, so in1 to out2 becomes (10, 5)
    // to (15, 5).
    CZaraPoint in1(2, 5);
    CZaraPoint out2(15, 5);
    EXPECT_EQ(1, zara::GetSegmentOutsideRect(rect, in1, out2));
    EXPECT_EQ(CZaraPoint(10, 5), in1);

    CZaraPoint a(1, 1);
    CZaraPoint b(2, 2);
    EXPECT_EQ(0, zara::GetSegmentOutsideRect(rect, a, b));

    CZaraPoint end;
    // This form answers whether the first point is outside and, if so, where the way to the second
    // point enters the rectangle.
    EXPECT_TRUE(zara::GetOutsidePartEnd(rect, CZaraPoint(-5, 5), CZaraPoint(5, 5), end));
    EXPECT_EQ(CZaraPoint(0, 5), end);
    EXPECT_FALSE(zara::GetOutsidePartEnd(rect, CZaraPoint(1, 5), CZaraPoint(5, 5), end));
}

TEST(GeometryMath, LinesAndSides)
{
    // The 7 in z shows that only x and y of the output are written.
    CZaraPoint out(0, 0, 7);
    EXPECT_TRUE(zara::GetLinesIntersection(CZaraPoint(0, 0), CZaraPoint(10, 10), CZaraPoint(0, 10),
                                           CZaraPoint(10, 0), out));
    EXPECT_EQ(CZaraPoint(5, 5, 7), out);
    EXPECT_FALSE(zara::GetLinesIntersection(CZaraPoint(0, 0), CZaraPoint(10, 0), CZaraPoint(0, 1),
                                            CZaraPoint(10, 1), out));
    // The infinite lines would meet at (5, 5), but the first segment ends at (1, 1), so there is
    // no intersection.
    EXPECT_FALSE(zara::GetLinesIntersection(CZaraPoint(0, 0), CZaraPoint(1, 1), CZaraPoint(0, 10),
                                            CZaraPoint(10, 0), out));
    EXPECT_EQ(1, zara::GetPointSide(CZaraPoint(0, 0), CZaraPoint(10, 0), CZaraPoint(5, 5)));
    EXPECT_EQ(-1, zara::GetPointSide(CZaraPoint(0, 0), CZaraPoint(10, 0), CZaraPoint(5, -5)));
    // The side is judged against the endless line: (20, 0) is past the end of the segment and
    // still gives 0.
    EXPECT_EQ(0, zara::GetPointSide(CZaraPoint(0, 0), CZaraPoint(10, 0), CZaraPoint(20, 0)));
}

TEST(GeometryMath, PolygonHitTests)
{
    // Repeating the first point at the end must not change the answer, so the closing edge may not
    // be counted twice. The probes lie inside, beyond each side and near a corner.
    const CZaraPointsArray open = Points({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const CZaraPointsArray closed = Points({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    const CZaraPointsArray concave = Points({{0, 0}, {10, 0}, {10, 10}, {5, 3}, {0, 10}});
    const CZaraPoint probes[] = {{5, 5}, {-1, 5}, {11, 5}, {5, -1}, {5, 11}, {9.9, 0.1}, {5, 8}, {1, 8}};
    for (const CZaraPoint& pt : probes)
        EXPECT_EQ(zara::IsPointInPolygon(open, pt), zara::IsPointInPolygon(closed, pt)) << pt.x << "," << pt.y;
    EXPECT_TRUE(zara::IsPointInPolygon(open, CZaraPoint(5, 5)));
    EXPECT_FALSE(zara::IsPointInPolygon(open, CZaraPoint(11, 5)));
    EXPECT_FALSE(zara::IsPointInPolygon(concave, CZaraPoint(5, 8)));  // in the notch
    // At y = 8 the edge from (5, 3) to (0, 10) is at x = 1.43, so x = 1 is still inside the left
    // arm.
    EXPECT_TRUE(zara::IsPointInPolygon(concave, CZaraPoint(1, 8)));
    // Two points enclose no area, so even a point on their line is outside.
    EXPECT_FALSE(zara::IsPointInPolygon(Points({{0, 0}, {10, 0}}), CZaraPoint(5, 0)));

    const CZaraPoint triangle[3] = {{0, 0}, {10, 0}, {0, 10}};
    EXPECT_TRUE(zara::IsPointInTriangle(triangle, CZaraPoint(2, 2)));
    EXPECT_FALSE(zara::IsPointInTriangle(triangle, CZaraPoint(8, 8)));
}

TEST(GeometryMath, PieSlices)
{
    // Centre (50, 25), radii 50 and 25. Offsets are measured in radii: (70, 35) gives 0.4 and 0.4,
    // with a square sum of 0.32, inside; (99, 49) gives 0.98 and 0.96, with 1.88, outside although
    // in the rectangle.
    const CZaraRect bounds(0, 0, 100, 50);  // an ellipse squeezed in y
    // Angles on screen grow clockwise here (y down): 0 to pi/2 is the lower right quarter.
    EXPECT_TRUE(zara::IsPointInPieSlice(bounds, 0.0, kPi / 2, CZaraPoint(70, 35), 0.0));
    EXPECT_FALSE(zara::IsPointInPieSlice(bounds, 0.0, kPi / 2, CZaraPoint(70, 15), 0.0));
    EXPECT_FALSE(zara::IsPointInPieSlice(bounds, 0.0, kPi / 2, CZaraPoint(99, 49), 0.0));  // outside the ellipse
    EXPECT_FALSE(zara::IsPointInPieSlice(bounds, 0.0, 2 * kPi, CZaraPoint(50, 25), 0.0));  // the centre
    EXPECT_TRUE(zara::IsPointInPieSlice(bounds, 0.0, 2 * kPi, CZaraPoint(30, 25), 0.0));
    // The last argument is the hole as a fraction of the radii: (45, 25) is 5 / 50 = 0.1 from the
    // centre, less than 0.5.
    EXPECT_FALSE(zara::IsPointInPieSlice(bounds, 0.0, 2 * kPi, CZaraPoint(45, 25), 0.5));  // in the hole
    // A slice across angle 0.
    EXPECT_TRUE(zara::IsPointInPieSlice(bounds, 3 * kPi / 2, kPi / 2, CZaraPoint(90, 24), 0.0));
}

TEST(GeometryMath, OverlapCentres)
{
    const CZaraPointsArray a = Points({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const CZaraPointsArray b = Points({{5, 5}, {15, 5}, {15, 15}, {5, 15}});
    CZaraPoint centre;
    // The squares share x and y from 5 to 10, whose middle is 7.5.
    ASSERT_TRUE(zara::GetPolygonsOverlapCenter(a, b, centre));
    EXPECT_NEAR(7.5, centre.x, 1e-9);
    EXPECT_NEAR(7.5, centre.y, 1e-9);
    const CZaraPointsArray distant = Points({{50, 50}, {60, 50}, {60, 60}});
    EXPECT_FALSE(zara::GetPolygonsOverlapCenter(a, distant, centre));
    EXPECT_FALSE(zara::GetPolygonsOverlapCenter(a, CZaraPointsArray(), centre));

    const CZaraPoint t1[3] = {{0, 0}, {10, 0}, {0, 10}};
    const CZaraPoint t2[3] = {{1, 1}, {3, 1}, {1, 3}};
    // Fifteen places are enough for the six corners of both triangles and a crossing for each of
    // the nine pairs of edges.
    CZaraPoint buffer[15];
    // Preset to -1, so the checks below prove that the count is written on success and set to 0 on
    // failure.
    int nCount = -1;
    EXPECT_TRUE(zara::GetTrianglesIntersection(t2, t1, buffer, nCount));  // t2 inside t1
    EXPECT_EQ(3, nCount);
    const CZaraPoint t3[3] = {{20, 20}, {30, 20}, {20, 30}};
    EXPECT_FALSE(zara::GetTrianglesIntersection(t1, t3, buffer, nCount));
    EXPECT_EQ(0, nCount);
}

TEST(GeometryMath, Determinants)
{
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_DOUBLE_EQ(1.0, zara::Matrix4Determinant(identity, 4));

    // A permutation with a zero in the corner is regular: its determinant is -1.
    const double permutation[16] = {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_DOUBLE_EQ(-1.0, zara::Matrix4Determinant(permutation, 4));

    const double m[16] = {2, 0, 1, 3, 1, 1, 0, 2, 0, 3, 1, 1, 4, 0, 2, 1};
    // By cofactor expansion: -25.
    EXPECT_NEAR(-25.0, zara::Matrix4Determinant(m, 4), 1e-9);
    // The second argument picks the upper left block of that order, with rows still four apart:
    // order 2 is 2 * 1 - 0 * 1 = 2, where reading the first four numbers as a block would give 6.
    // Order 5 is out of range and gives 0.
    EXPECT_DOUBLE_EQ(2.0, zara::Matrix4Determinant(m, 1));
    EXPECT_DOUBLE_EQ(2.0, zara::Matrix4Determinant(m, 2));
    EXPECT_DOUBLE_EQ(5.0, zara::Matrix4Determinant(m, 3));
    EXPECT_DOUBLE_EQ(0.0, zara::Matrix4Determinant(m, 5));

    // The second row is twice the first, which makes the determinant 0.
    const double singular[16] = {1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 1, 1, 0, 0, 1};
    EXPECT_DOUBLE_EQ(0.0, zara::Matrix4Determinant(singular, 4));
}

TEST(GeometryMath, InverseTimesMatrixIsIdentity)
{
    const double m[16] = {2, 0, 1, 3, 1, 1, 0, 2, 0, 3, 1, 1, 4, 0, 2, 1};
    double inv[16];
    for (int i = 0; i < 16; ++i)
        inv[i] = m[i];
    // The inversion works in place, hence the copy of m that keeps the original for the product.
    ASSERT_TRUE(zara::Matrix4Invert(inv));
    double product[16];
    zara::Matrix4Multiply(product, m, inv);
    // In a 4 x 4 array stored in one run, indices 0, 5, 10 and 15 are the diagonal.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(i % 5 == 0 ? 1.0 : 0.0, product[i], 1e-12) << i;

    double singular[16] = {1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 1, 1, 0, 0, 1};
    EXPECT_FALSE(zara::Matrix4Invert(singular));
    EXPECT_EQ(8.0, singular[7]);  // unchanged
}

TEST(GeometryMath, TransformAndPlanes)
{
    double m[16];
    zara::Matrix4SetIdentity(m);
    // The translation sits in the last four numbers, and the result is divided by w: (1 + 5, 2, 3)
    // / 2 = (3, 1, 1.5).
    m[12] = 5;  // translate x
    m[15] = 2;  // w
    CZaraPoint out;
    zara::Matrix4TransformPoint(m, CZaraPoint(1, 2, 3), out);
    EXPECT_EQ(CZaraPoint(3, 1, 1.5), out);

    double plane[4];
    zara::GetPlaneEquation(plane, CZaraPoint(0, 0, 0), CZaraPoint(1, 0, 0), CZaraPoint(0, 1, 0));
    EXPECT_DOUBLE_EQ(0.0, plane[0]);
    EXPECT_DOUBLE_EQ(0.0, plane[1]);
    // Only the size is checked, because the direction of the normal depends on the order of the
    // three points.
    EXPECT_DOUBLE_EQ(1.0, std::fabs(plane[2]));

    double coeff[4] = {9, 9, 9, 9};
    zara::GetPlaneCoefficients(coeff, CZaraPoint(0, 0, 1), CZaraPoint(1, 0, 1), CZaraPoint(0, 1, 1));
    // z = 1: 0x + 0y + Cz + D = 0 with D = -C.
    EXPECT_DOUBLE_EQ(0.0, coeff[0]);
    EXPECT_DOUBLE_EQ(0.0, coeff[1]);
    EXPECT_DOUBLE_EQ(-coeff[2], coeff[3]);
    // One point defines no plane, so the output must keep its old values.
    double untouched[4] = {9, 9, 9, 9};
    zara::GetPlaneCoefficients(untouched, Points({{1, 1}}));
    EXPECT_EQ(9.0, untouched[0]);

    // A zero vector has no length to divide by; it must stay zero and not turn into NaN.
    double v[4] = {0, 0, 0, 0};
    zara::NormalizeVector4(v);
    EXPECT_EQ(0.0, v[0]);
}

TEST(GeometryMath, SquareCells)
{
    struct Case {
        double w;
        double h;
        int n;
        double dExpected;
    };
    // The answer is the side of the largest square that fits n times: four in 100 x 100 make a 2 x
    // 2 grid of 50, and three need that same grid. 101 cells in 10 x 10 cannot even be one unit
    // wide and give 0, as do a zero count and a zero width.
    const Case cases[] = {{100, 100, 4, 50}, {100, 50, 2, 50}, {10, 10, 101, 0}, {100, 40, 1, 40},
                          {100, 100, 0, 0},  {0, 100, 2, 0},  {100, 100, 3, 50}, {300, 100, 3, 100}};
    for (const Case& c : cases) {
        const double size[2] = {c.w, c.h};
        EXPECT_DOUBLE_EQ(c.dExpected, zara::GetSquareCellSize(size, c.n)) << c.w << "x" << c.h << " n=" << c.n;
    }
}

TEST(GeometryMath, UniquePoints)
{
    CZaraPointsArray ar;
    EXPECT_TRUE(zara::AddUniquePoint(ar, CZaraPoint(1, 2, 3)));
    EXPECT_FALSE(zara::AddUniquePoint(ar, CZaraPoint(1, 2, 9)));  // z does not count
    EXPECT_EQ(0, zara::FindPointIndex(ar, CZaraPoint(1, 2)));
    EXPECT_EQ(-1, zara::FindPointIndex(CZaraPointsArray(), CZaraPoint(1, 2)));

    CZaraPoint buffer[4];
    // The caller owns the count: it goes up when a point is added and stays when the point is
    // already there.
    int nCount = 0;
    EXPECT_TRUE(zara::AddUniquePoint(buffer, nCount, CZaraPoint(5, 5)));
    EXPECT_FALSE(zara::AddUniquePoint(buffer, nCount, CZaraPoint(5, 5)));
    EXPECT_EQ(1, nCount);
}

}  // namespace

// Offsets are again taken in radii, here 100 and 50: (195, 95) gives 0.95 and 0.9, with a square
// sum of 1.71, so it is beyond the ellipse, while (110, 52) is about 0.11 from the centre and
// falls into a hole of 0.5.
TEST(GeometryMath, EllipseSectorHitsInsideItsAnglesAndItsRing)
{
    // A 200 x 100 ellipse about (100, 50); the sector from 3 o'clock to 6 o'clock.
    const CZaraRect rect(0.0, 0.0, 200.0, 100.0);
    const double kQuarter = 1.5707963267948966;
    struct {
        CZaraPoint pt;
        double dblStart;
        double dblFinish;
        double dblHole;
        BOOL bHit;
    } cases[] = {
        {CZaraPoint(150.0, 70.0), 0.0, kQuarter, 0.0, TRUE},   // lower right
        {CZaraPoint(50.0, 70.0), 0.0, kQuarter, 0.0, FALSE},   // lower left: outside the angles
        {CZaraPoint(195.0, 95.0), 0.0, kQuarter, 0.0, FALSE},  // in the rectangle, beyond the ellipse
        {CZaraPoint(110.0, 52.0), 0.0, kQuarter, 0.5, FALSE},  // in the hole
        {CZaraPoint(170.0, 60.0), 0.0, kQuarter, 0.5, TRUE},   // on the ring
        {CZaraPoint(50.0, 30.0), 0.0, 4.0 * kQuarter, 0.0, TRUE},  // a full turn holds every angle
        {CZaraPoint(150.0, 30.0), 3.0 * kQuarter, 0.5, 0.0, TRUE},  // across 3 o'clock: start above finish
        {CZaraPoint(250.0, 50.0), 0.0, kQuarter, 0.0, FALSE},  // outside the rectangle
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.bHit, zara::HitTestEllipseSector(rect, c.dblStart, c.dblFinish, c.pt, c.dblHole))
            << c.pt.x << ", " << c.pt.y;
}
