/*
 * Checks the geometry classes: points arrays, simple shapes, splines, polygons, paths of segments
 * and groups. A geometry keeps its own shape data and may also carry a native counterpart made by
 * a graphics manager; a counting manager lets the tests see when a change of shape frees that
 * counterpart. Shapes are read back directly or flattened through the Polygons helper, where the
 * rounding rules of the different kinds show. Further tests cover arguments taken from the
 * object's own data, copies that outlive their source, and groups, which refer to other geometries
 * by pointer and must stay free of cycles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "CZaraComplexGeometry.h"
#include "CZaraEllipseGeometry.h"
#include "CZaraGeometryGroup.h"
#include "CZaraPolygonGeometry.h"
#include "CZaraRectangleGeometry.h"
#include "CZaraRoundedRectangleGeometry.h"
#include "CZaraSplineGeometry.h"
#include "CountingGraphicsManager.h"
#include "PointsFixture.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace geometry_test_unit {

namespace {

using test_points::Points;

// Flattens a geometry on construction. The points of all polygons stand one after another in
// points, and counts says how many belong to each, so the counts add up to the number of points.
struct Polygons {
    CZaraPolygonPoints points;
    CZaraPolygonCounts counts;

    explicit Polygons(const CZaraGeometry& geometry) { geometry.GetPolygonPoints(points, counts); }
};

TEST(ZaraPointsArray, BoundsStoredOrComputed)
{
    CZaraPointsArray ar = Points({{5, 7}, {-3, 2}, {4, 9}});
    // Nothing is stored yet, so the bounds come from the points: x from -3 to 5, y from 2 to 9.
    EXPECT_EQ(CZaraRect(-3, 2, 5, 9), ar.GetBoundsRect());
    // A stored rectangle wins over the points, even one that contains none of them.
    ar.SetBoundsRect(CZaraRect(100, 100, 200, 200));
    EXPECT_EQ(CZaraRect(100, 100, 200, 200), ar.GetBoundsRect());
    EXPECT_EQ(CZaraRect(), CZaraPointsArray().GetBoundsRect());

    // Scaling about the origin multiplies each coordinate by its own factor: (5, 7) becomes (5 *
    // 2, 7 * 3).
    ar.Scale(CZaraPoint(0, 0, 0), 2, 3, 1);
    EXPECT_EQ(CZaraPoint(10, 21), ar[0]);
}

TEST(ZaraGeometry, NullRulesOfTheSimpleKinds)
{
    CountingGraphicsManager gm;
    CZaraRoundedRectangleGeometry rounded(CZaraRoundedRect(CZaraRect(0, 0, 10, 10), 0.0, 3.0));
    gm.CreateGeometry(rounded);
    EXPECT_TRUE(rounded.IsNull());  // a zero radius, native geometry or not

    // Unlike the rounded rectangle, a default rectangle stops being null once it has a native
    // geometry.
    CZaraRectangleGeometry rect;
    EXPECT_TRUE(rect.IsNull());
    gm.CreateGeometry(rect);
    EXPECT_FALSE(rect.IsNull());

    // For the ellipse the radii decide: one zero radius makes it null, and two positive ones are
    // enough without a native geometry.
    CZaraEllipseGeometry ellipse(CZaraEllipse(CZaraPoint(5, 5), 0.0, 4.0));
    EXPECT_TRUE(ellipse.IsNull());
    ellipse.SetEllipse(CZaraEllipse(CZaraPoint(5, 5), 2.0, 4.0));
    EXPECT_FALSE(ellipse.IsNull());
}

TEST(ZaraGeometry, ScaleFreesTheNativeGeometry)
{
    CountingGraphicsManager gm;
    CZaraEllipseGeometry ellipse(CZaraEllipse(CZaraPoint(10, 10), 5, 5));
    gm.CreateGeometry(ellipse);
    // A native geometry cannot follow new coordinates, so scaling frees it, exactly once. The
    // centre (10, 10) goes to (20, 30) and the radii become 5 * 2 and 5 * 3.
    ellipse.Scale(2.0, 3.0, CZaraPoint(0, 0));
    EXPECT_EQ(1, gm.geometries.nFreed);
    EXPECT_EQ(CZaraEllipse(CZaraPoint(20, 30), 10, 15), ellipse.GetEllipse());

    CZaraRoundedRectangleGeometry rounded(CZaraRoundedRect(CZaraRect(10, 10, 20, 20), 2, 2));
    // Scaling about the rectangle's own corner leaves that corner in place; the opposite one moves
    // from 20 to 10 + 10 * 2 = 30, and the corner radii double as well.
    rounded.Scale(2.0, 2.0, CZaraPoint(10, 10));
    EXPECT_EQ(CZaraRoundedRect(CZaraRect(10, 10, 30, 30), 4, 4), rounded.GetRoundedRect());

    EXPECT_EQ(CZaraRect(), ellipse.GetBoundsRect());  // no manager any more
    gm.CreateGeometry(ellipse);
    // The bounds are the manager's answer and not computed from the ellipse, whose own extent
    // would run from (10, 15) to (30, 45).
    EXPECT_EQ(CZaraRect(1, 2, 3, 4), ellipse.GetBoundsRect());
}

TEST(ZaraSplineGeometry, ChainLengths)
{
    struct Case {
        int nPoints;
        INT_PTR nChain;
    };
    // An open spline of n points gives a chain of 3n - 2: the first point, then two control points
    // and an end for each of the n - 1 segments. Ten points give 1 + 9 * 3 = 28. Two points are
    // too few and leave the chain empty.
    const Case cases[] = {{2, 0}, {3, 7}, {4, 10}, {10, 28}};
    for (const Case& c : cases) {
        CZaraPointsArray ar;
        for (int i = 0; i < c.nPoints; ++i)
            ar.Add(CZaraPoint(i * 10.0, (i % 2) * 5.0));
        // Both spline types must give chains of the same length.
        for (int nType = 0; nType < 2; ++nType) {
            CZaraSplineGeometry spline(ar, nType, FALSE);
            EXPECT_EQ(c.nChain, spline.GetPoints().GetSize()) << c.nPoints << " points, type " << nType;
        }
    }
}

TEST(ZaraSplineGeometry, FullTensionGivesStraightSegments)
{
    const CZaraPointsArray ar = Points({{0, 0}, {10, 20}, {30, 5}, {40, 40}});
    // A tension above 1 acts like 1, and at full tension the last two arguments have no effect.
    for (double dTension : {1.0, 5.0}) {
        CZaraSplineGeometry spline(ar, CZaraSplineGeometry::SPLINE_KB, FALSE, dTension, 0.3, -0.2);
        const CZaraPointsArray& chain = spline.GetPoints();
        for (int i = 0; i < 3; ++i) {
            // Segment i uses chain entries 3i to 3i + 3. Both control points fall onto the ends of
            // the segment, which makes the curve a straight line.
            EXPECT_EQ(ar[i], chain[3 * i + 1]) << dTension;
            EXPECT_EQ(ar[i + 1], chain[3 * i + 2]) << dTension;
            EXPECT_EQ(ar[i + 1], chain[3 * i + 3]) << dTension;
        }
    }
}

TEST(ZaraSplineGeometry, CatmullRomControlPoints)
{
    const CZaraPointsArray ar = Points({{0, 0}, {10, 0}, {20, 10}});
    CZaraSplineGeometry spline(ar, CZaraSplineGeometry::SPLINE_KB, FALSE);
    const CZaraPointsArray& chain = spline.GetPoints();
    // C1 of the second segment: P1 + (P2 - P0) / 6.
    EXPECT_DOUBLE_EQ(10.0 + 20.0 / 6.0, chain[4].x);
    EXPECT_DOUBLE_EQ(10.0 / 6.0, chain[4].y);
}

TEST(ZaraSplineGeometry, RepeatedPointsStayFinite)
{
    // The repeated points are zero distance apart, so a calculation that divides by chord length
    // would give infinity or NaN here.
    const CZaraPointsArray ar = Points({{5, 5}, {5, 5}, {5, 5}, {9, 9}});
    CZaraSplineGeometry spline(ar, CZaraSplineGeometry::SPLINE_CHORD, TRUE);
    for (INT_PTR i = 0; i < spline.GetPoints().GetSize(); ++i) {
        EXPECT_TRUE(std::isfinite(spline.GetPoints()[i].x));
        EXPECT_TRUE(std::isfinite(spline.GetPoints()[i].y));
    }
    const Polygons p(spline);
    ASSERT_EQ(1, p.counts.GetSize());
    // A closed spline flattens to a single polygon that takes up all the points.
    EXPECT_EQ(p.points.GetSize(), p.counts[0]);
}

TEST(ZaraSplineGeometry, SetPointsFromItsOwnChainBuildsOnACopy)
{
    CZaraSplineGeometry spline(Points({{0, 0}, {10, 20}, {30, 5}, {40, 40}}),
                               CZaraSplineGeometry::SPLINE_KB, FALSE);
    // A separate copy taken before the change, so that the expected spline does not depend on the
    // array being replaced.
    const CZaraPointsArray chain = spline.GetPoints();
    const CZaraSplineGeometry expected(chain, CZaraSplineGeometry::SPLINE_CHORD, TRUE, 0.2);

    // The source is the chain that the call itself rebuilds; writing into it while still reading
    // would mix old and new points.
    spline.SetPoints(spline.GetPoints(), CZaraSplineGeometry::SPLINE_CHORD, TRUE, 0.2);
    ASSERT_EQ(expected.GetPoints().GetSize(), spline.GetPoints().GetSize());
    for (INT_PTR i = 0; i < expected.GetPoints().GetSize(); ++i)
        EXPECT_EQ(expected.GetPoints()[i], spline.GetPoints()[i]) << i;
    EXPECT_TRUE(spline.IsClosed());
}

TEST(ZaraPolygonGeometry, PolygonPointsRoundHalfUpAndNeedClosing)
{
    // Rounding is to the nearest whole number with halves going up, below zero too: 1.5 gives 2,
    // -1.5 gives -1 and 0.5 gives 1.
    CZaraPolygonGeometry polygon(Points({{1.5, -1.5}, {10.4, 0.5}, {3, 7}}), TRUE);
    const Polygons p(polygon);
    ASSERT_EQ(3, p.points.GetSize());
    EXPECT_EQ(2, p.points[0].x);
    EXPECT_EQ(-1, p.points[0].y);
    EXPECT_EQ(10, p.points[1].x);
    EXPECT_EQ(1, p.points[1].y);
    ASSERT_EQ(1, p.counts.GetSize());
    EXPECT_EQ(3, p.counts[0]);

    // An open polygon encloses nothing to fill and so gives no points at all.
    CZaraPolygonGeometry open(Points({{0, 0}, {1, 1}, {2, 0}}), FALSE);
    EXPECT_EQ(0, Polygons(open).points.GetSize());

    CountingGraphicsManager gm;
    gm.CreateGeometry(polygon);
    // Clearing removes the points only: the manager and the closed flag survive, and the polygon
    // can be filled again with the same settings.
    polygon.Clear();
    EXPECT_TRUE(polygon.IsNull());
    EXPECT_EQ(&gm, polygon.GetGraphicsManager());
    EXPECT_TRUE(polygon.IsClosed());
}

TEST(ZaraPolygonGeometry, SetPointsFromItsOwnPointsKeepsThem)
{
    CZaraPolygonGeometry polygon(Points({{1, 2}, {10, 0}, {3, 7}}), TRUE);
    // The argument is the polygon's own array. Emptying the target before reading the source would
    // lose the points, while the new closed flag must still take effect.
    polygon.SetPoints(polygon.GetPoints(), FALSE, TRUE);
    const CZaraPointsArray expected = Points({{1, 2}, {10, 0}, {3, 7}});
    ASSERT_EQ(expected.GetSize(), polygon.GetPoints().GetSize());
    for (INT_PTR i = 0; i < expected.GetSize(); ++i)
        EXPECT_EQ(expected[i], polygon.GetPoints()[i]) << i;
    EXPECT_FALSE(polygon.IsClosed());
}

TEST(ZaraComplexGeometry, PolygonPointsTruncateStartAndLinesRoundCurves)
{
    CZaraComplexGeometry path(CZaraPoint(10.7, 20.2));
    // All control points equal the start, so the curve has no extent and its points show nothing
    // but the rounding.
    path.AddBezier(CZaraPoint(10.7, 20.2), CZaraPoint(10.7, 20.2), CZaraPoint(10.7, 20.2));
    path.AddLine(CZaraPoint(30.9, -4.9));
    const Polygons p(path);
    ASSERT_GE(p.points.GetSize(), 3);
    EXPECT_EQ(10, p.points[0].x);
    EXPECT_EQ(20, p.points[0].y);
    EXPECT_EQ(11, p.points[1].x);  // the Bezier starts from the current point, rounded
    EXPECT_EQ(20, p.points[1].y);
    EXPECT_EQ(30, p.points[p.points.GetSize() - 1].x);
    // The start point and line ends are cut towards zero, so 30.9 gives 30 and -4.9 gives -4,
    // where rounding would give 31 and -5.
    EXPECT_EQ(-4, p.points[p.points.GetSize() - 1].y);
}

TEST(ZaraComplexGeometry, ArcsThatCannotBeBuiltEmptyThePolygons)
{
    CZaraComplexGeometry path(CZaraPoint(0, 0));
    path.AddLine(CZaraPoint(10, 0));
    // The negative radius is held at 0 when the arc is added. An arc with a zero radius cannot be
    // built, and it empties the whole result, including the valid line before it.
    path.AddArc(CZaraPoint(20, 0), CZaraSize(-5, 3));
    const CZaraArcSegment* pArc = static_cast<const CZaraArcSegment*>(path.GetSegments()[1]);
    EXPECT_EQ(CZaraSize(0, 3), pArc->m_radius);
    const Polygons p(path);
    EXPECT_EQ(0, p.points.GetSize());
    EXPECT_EQ(0, p.counts.GetSize());
}

TEST(ZaraComplexGeometry, ArcCentres)
{
    // Radii too small to reach the end grow; the centre is the midpoint.
    const CZaraArcSegment small(CZaraPoint(10, 0), CZaraSize(2, 2), TRUE, TRUE, 0.0);
    CZaraPoint centre;
    // Preset to TRUE, so the check below proves that the call writes it: the ends are 10 apart and
    // the radii grow from 2 to 5, which leaves a half circle, and the large arc asked for is
    // reported as FALSE.
    BOOL bLarge = TRUE;
    double rx = 0.0;
    double ry = 0.0;
    small.GetCenterAndAngles(CZaraPoint(0, 0), centre, bLarge, rx, ry);
    EXPECT_NEAR(5.0, centre.x, 1e-9);
    EXPECT_NEAR(0.0, centre.y, 1e-9);
    EXPECT_NEAR(5.0, rx, 1e-9);
    EXPECT_NEAR(5.0, ry, 1e-9);
    EXPECT_FALSE(bLarge);

    // A quarter circle: both ends lie on the circle about the centre found.
    for (BOOL bClockwise : {FALSE, TRUE}) {
        const CZaraArcSegment quarter(CZaraPoint(10, 10), CZaraSize(10, 10), bClockwise, FALSE, 0.0);
        quarter.GetCenterAndAngles(CZaraPoint(0, 0), centre, bLarge, rx, ry);
        // Circles of radius 10 through (0, 0) and (10, 10) have their centre at (10, 0) or (0,
        // 10). The direction picks one of them, and these two distances hold for both.
        EXPECT_NEAR(10.0, std::hypot(centre.x, centre.y), 1e-6);
        EXPECT_NEAR(10.0, std::hypot(centre.x - 10, centre.y - 10), 1e-6);
    }

    // A zero radius gives no arc. The centre and radii still hold the quarter circle's values, so
    // the call must reset them and not just return.
    const CZaraArcSegment flat(CZaraPoint(10, 0), CZaraSize(0, 2), TRUE, FALSE, 0.0);
    flat.GetCenterAndAngles(CZaraPoint(0, 0), centre, bLarge, rx, ry);
    EXPECT_EQ(0.0, rx);
    EXPECT_EQ(CZaraPoint(), centre);
}

TEST(ZaraComplexGeometry, FlattenedArcEndsAtItsEndPoint)
{
    CZaraComplexGeometry path(CZaraPoint(0, 0));
    // The ends are 20 apart with a radius of 10, which makes a half circle about (10, 0).
    path.AddArc(CZaraPoint(20, 0), CZaraSize(10, 10), FALSE, FALSE);
    const Polygons p(path);
    ASSERT_GT(p.points.GetSize(), 10);
    EXPECT_EQ(20, p.points[p.points.GetSize() - 1].x);
    EXPECT_EQ(0, p.points[p.points.GetSize() - 1].y);
    // The points are whole numbers, so each may be off the circle by up to about 0.71; the limit
    // of 1.0 allows for that.
    for (INT_PTR i = 1; i < p.points.GetSize(); ++i)
        EXPECT_NEAR(10.0, std::hypot(p.points[i].x - 10.0, p.points[i].y), 1.0) << i;
}

TEST(ZaraComplexGeometry, AddPoints)
{
    CZaraComplexGeometry curve;
    EXPECT_FALSE(curve.IsStartPointSet());
    curve.AddLine(CZaraPoint(5, 5));  // ignored: no start point
    EXPECT_TRUE(curve.IsEmpty());
    // With no start set, the first point becomes the start and the next three make one Bezier
    // segment: two control points and the end.
    curve.AddPoints(Points({{0, 0}, {1, 1}, {2, 2}, {3, 3}}), TRUE);
    EXPECT_EQ(CZaraPoint(0, 0), curve.GetStartPoint());
    ASSERT_EQ(1, curve.GetSegments().GetSize());
    const CZaraBezierSegment* pBezier = dynamic_cast<const CZaraBezierSegment*>(curve.GetSegments()[0]);
    ASSERT_NE(nullptr, pBezier);
    EXPECT_EQ(CZaraPoint(1, 1), pBezier->m_pt1);
    EXPECT_EQ(CZaraPoint(3, 3), pBezier->m_ptEnd);

    // Here the start is already set, so both points are added as segments; two are too few for a
    // curve and become lines, even with TRUE.
    CZaraComplexGeometry set(CZaraPoint(9, 9));
    set.AddPoints(Points({{0, 0}, {1, 1}}), TRUE);
    ASSERT_EQ(2, set.GetSegments().GetSize());
    EXPECT_TRUE(set.GetSegments()[0]->IsKindOf(RUNTIME_CLASS(CZaraLineSegment)));
    EXPECT_TRUE(set.GetSegments()[1]->IsKindOf(RUNTIME_CLASS(CZaraLineSegment)));

    // A short tail repeats the last point.
    CZaraComplexGeometry tail;
    // After the start and one full curve a single point is left, and it serves as both control
    // points and end of the second curve.
    tail.AddPoints(Points({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}), TRUE);
    ASSERT_EQ(2, tail.GetSegments().GetSize());
    const CZaraBezierSegment* pTail = static_cast<const CZaraBezierSegment*>(tail.GetSegments()[1]);
    EXPECT_EQ(CZaraPoint(4, 4), pTail->m_pt1);
    EXPECT_EQ(CZaraPoint(4, 4), pTail->m_ptEnd);

    CZaraComplexGeometry lines;
    // Without the flag the points after the first become lines.
    lines.AddPoints(Points({{0, 0}, {1, 1}, {2, 2}}));
    EXPECT_EQ(2, lines.GetSegments().GetSize());
}

TEST(ZaraComplexGeometry, AStartAtMinusOneTakesSegmentsLikeAnyOther)
{
    // Whether a start is set must not be read from its coordinates: (-1, -1) is an ordinary point.
    // The cases reach it by each way of giving a path its start.
    const CZaraPoint corner(-1.0, -1.0, 0.0);
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CZaraComplexGeometry>()> make;
    };
    const Case cases[] = {
        {"constructed there", [&] { return std::make_unique<CZaraComplexGeometry>(corner); }},
        {"set there",
         [&] {
             auto p = std::make_unique<CZaraComplexGeometry>();
             p->SetStartPoint(corner);
             return p;
         }},
        {"first of the points added",
         [&] {
             auto p = std::make_unique<CZaraComplexGeometry>();
             p->AddPoints(Points({{-1, -1}}));
             return p;
         }},
        {"copied",
         [&] {
             const CZaraComplexGeometry source(corner, FALSE);
             auto p = std::make_unique<CZaraComplexGeometry>();
             *p = source;
             return p;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CZaraComplexGeometry> p = c.make();
        EXPECT_TRUE(p->IsStartPointSet());
        p->AddLine(CZaraPoint(10, 10));
        ASSERT_EQ(1, p->GetSegments().GetSize());
        EXPECT_EQ(corner, p->GetStartPoint());

        // Cleared, it has no start again until one is given.
        p->Clear();
        // The start goes with the segments, so a line added now is ignored, as on a new path.
        EXPECT_FALSE(p->IsStartPointSet());
        p->AddLine(CZaraPoint(10, 10));
        EXPECT_TRUE(p->IsEmpty());
    }
}

TEST(ZaraComplexGeometry, AssignmentCopiesEverySegment)
{
    auto pSource = std::make_unique<CZaraComplexGeometry>(CZaraPoint(1, 1), FALSE);
    pSource->AddLine(CZaraPoint(2, 2));
    pSource->AddBezier(CZaraPoint(3, 3), CZaraPoint(4, 4), CZaraPoint(5, 5));
    pSource->AddArc(CZaraPoint(9, 9), CZaraSize(4, 4), TRUE, TRUE, 30.0);
    CZaraComplexGeometry copy;
    copy = *pSource;
    // The source is destroyed before the checks, so a copy that shared its segments would now
    // point to freed memory. The copy must hold segments of its own, including the arc's rotation
    // and flags.
    pSource.reset();
    ASSERT_EQ(3, copy.GetSegments().GetSize());
    EXPECT_FALSE(copy.IsClosed());
    const CZaraArcSegment* pArc = static_cast<const CZaraArcSegment*>(copy.GetSegments()[2]);
    EXPECT_EQ(CZaraPoint(9, 9), pArc->m_ptEnd);
    EXPECT_EQ(30.0, pArc->m_dRotation);
    EXPECT_TRUE(pArc->m_bLargeArc);
}

TEST(ZaraComplexGeometry, AddingASegmentFreesTheNativePath)
{
    CountingGraphicsManager gm;
    CZaraComplexGeometry path(CZaraPoint(0, 0));
    path.AddLine(CZaraPoint(1, 1));
    gm.CreateGeometry(path);
    // The native path was built from the old segments and is out of date, so it is freed once; the
    // path still knows its manager.
    path.AddLine(CZaraPoint(2, 2));
    EXPECT_EQ(1, gm.geometries.nFreed);
    EXPECT_EQ(&gm, path.GetGraphicsManager());
}

TEST(ZaraComplexGeometry, HostileCoordinatesFlattenInBoundedTime)
{
    CZaraComplexGeometry path(CZaraPoint(0, 0));
    // Subdividing by size would never come to an end with coordinates like these; the number of
    // points must stay limited however far apart they are.
    path.AddBezier(CZaraPoint(1e300, 0), CZaraPoint(-1e300, 1e300), CZaraPoint(5, 5));
    path.AddArc(CZaraPoint(1e12, 0), CZaraSize(1e12, 1e12));
    const Polygons p(path);
    EXPECT_LE(p.points.GetSize(), 200010);
}

TEST(ZaraGeometryGroup, MembersPolygonsInTurnAndNoEndlessNesting)
{
    // The group gets the addresses of these local objects, so it must not delete them, and they
    // are declared first in order to outlive it.
    CZaraPolygonGeometry triangle(Points({{0, 0}, {10, 0}, {0, 10}}));
    CZaraPolygonGeometry square(Points({{0, 0}, {5, 0}, {5, 5}, {0, 5}}));
    CZaraRectangleGeometry rect(CZaraRect(0, 0, 3, 3));
    CZaraGeometryGroup group;
    group.AddGeometry(&triangle);
    group.AddGeometry(&rect);
    group.AddGeometry(&square);
    group.AddGeometry(NULL);
    const Polygons p(group);
    // The rectangle gives no polygon points and NULL is skipped, which leaves the triangle with 3
    // and the square with 4, in the order added.
    ASSERT_EQ(2, p.counts.GetSize());
    EXPECT_EQ(3, p.counts[0]);
    EXPECT_EQ(4, p.counts[1]);
    EXPECT_EQ(7, p.points.GetSize());

    CZaraGeometryGroup loop;
    // Adding the group to itself is refused, so the triangle stays its only member and flattening
    // ends.
    loop.AddGeometry(&loop);
    loop.AddGeometry(&triangle);
    const Polygons looped(loop);  // returns
    EXPECT_GT(looped.points.GetSize(), 0);

    group.Clear();
    EXPECT_EQ(0, group.GetGeometries().GetSize());
}


// A group never comes to hold itself: a geometry that is the group, or a
// group that holds it at any depth, is refused and the list stays as it was.
TEST(ZaraGeometryGroup, AGroupRefusesWhatWouldHoldItself)
{
    CZaraPolygonGeometry rect(Points({{0, 0}, {3, 0}, {3, 3}, {0, 3}}));
    // Each case wires three fresh groups and names the last addition to try; bTaken is the
    // expected answer of AddGeometry.
    struct Case {
        const char* name;
        // Builds the groups and answers the group, the geometry it is given
        // and whether that is taken.
        std::function<void(CZaraGeometryGroup (&g)[3], CZaraGeometryGroup*& pTo, CZaraGeometry*& pAdd)> build;
        BOOL bTaken;
    } cases[] = {
        {"itself", [](CZaraGeometryGroup (&g)[3], CZaraGeometryGroup*& pTo, CZaraGeometry*& pAdd) {
             pTo = &g[0];
             pAdd = &g[0];
         }, FALSE},
        {"a group holding it", [](CZaraGeometryGroup (&g)[3], CZaraGeometryGroup*& pTo, CZaraGeometry*& pAdd) {
             g[0].AddGeometry(&g[1]);
             pTo = &g[1];
             pAdd = &g[0];
         }, FALSE},
        {"a group holding it two deep", [](CZaraGeometryGroup (&g)[3], CZaraGeometryGroup*& pTo, CZaraGeometry*& pAdd) {
             g[0].AddGeometry(&g[1]);
             // The chain is g[0] to g[1] to g[2]; putting g[0] into g[2] would close it into a
             // ring, so the search has to go deeper than direct members.
             g[1].AddGeometry(&g[2]);
             pTo = &g[2];
             pAdd = &g[0];
         }, FALSE},
        {"a group both hold", [](CZaraGeometryGroup (&g)[3], CZaraGeometryGroup*& pTo, CZaraGeometry*& pAdd) {
             g[0].AddGeometry(&g[1]);
             g[0].AddGeometry(&g[2]);
             // Sharing is allowed: g[2] sits in both g[0] and g[1], and g[1] then takes it a
             // second time. A repeated member makes no ring, so it is not refused.
             g[1].AddGeometry(&g[2]);
             pTo = &g[1];
             pAdd = &g[2];
         }, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraGeometryGroup groups[3];
        CZaraGeometryGroup* pTo = NULL;
        CZaraGeometry* pAdd = NULL;
        c.build(groups, pTo, pAdd);
        // This gives the group something to flatten and makes its list non-empty, so a refusal
        // that disturbed the list would be seen.
        pTo->AddGeometry(&rect);
        std::vector<CZaraGeometry*> before(pTo->GetGeometries().GetData(),
                                           pTo->GetGeometries().GetData() + pTo->GetGeometries().GetSize());
        EXPECT_EQ(c.bTaken, pTo->AddGeometry(pAdd));
        // When taken, the geometry must stand at the end; when refused, the list must match the
        // snapshot exactly.
        if (c.bTaken)
            before.push_back(pAdd);
        const std::vector<CZaraGeometry*> after(pTo->GetGeometries().GetData(),
                                                pTo->GetGeometries().GetData() + pTo->GetGeometries().GetSize());
        EXPECT_EQ(before, after);
        const Polygons p(*pTo);  // returns
        EXPECT_GT(p.points.GetSize(), 0);
    }
}

}  // namespace

}  // namespace geometry_test_unit
