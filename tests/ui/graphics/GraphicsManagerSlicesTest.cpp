// 3D pie, doughnut and torus slices; funnel and pyramid slices.

#include <gtest/gtest.h>

#include <vector>

#include <cmath>

#include "RecordingGraphicsManager.h"
#include "ZaraGeometrySegments.h"
#include "ZaraSliceGeometry.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace graphics_manager_slices_test_unit {

namespace {

using Ops = std::vector<std::string>;

// Three plain colours, one for each brush role: red for the fill, green for the side, blue for the
// line. The Walls and Faces helpers recognise side fills by green alone, so a test that changes
// the side colour would no longer find them.
const CZaraColor kRed(1.0, 0.0, 0.0, 1.0);
const CZaraColor kGreen(0.0, 1.0, 0.0, 1.0);
const CZaraColor kBlue(0.0, 0.0, 1.0, 1.0);

// Two recordings match when their calls agree one by one in operation, ellipse, start point,
// brush, and the end point and radius of each segment. The comparison has no tolerance of its own,
// so it suits two drawing paths expected to make the very same calls.
bool SameCalls(const RecordingGraphicsManager& a, const RecordingGraphicsManager& b)
{
    // Equal lengths must be settled first, because the loop indexes both lists with the same
    // counter.
    if (a.calls.size() != b.calls.size())
        return false;
    for (size_t i = 0; i < a.calls.size(); ++i) {
        const RecordedCall& x = a.calls[i];
        const RecordedCall& y = b.calls[i];
        // The segment counts are compared here so that the inner loop can index both segment lists
        // without running past the shorter one.
        if (x.op != y.op || x.ellipse != y.ellipse || x.ptStart != y.ptStart ||
            x.segments.size() != y.segments.size() || x.brush != y.brush)
            return false;
        for (size_t j = 0; j < x.segments.size(); ++j) {
            if (x.segments[j].ptEnd != y.segments[j].ptEnd || x.segments[j].radius != y.segments[j].radius)
                return false;
        }
    }
    return true;
}

class SlicesTest : public ::testing::Test {
protected:
    CZaraBrush m_fill{kRed};
    CZaraBrush m_side{kGreen};
    CZaraBrush m_line{kBlue};
    // Centre (200, 100) with radii 100 and 50. Angles grow counterclockwise while y grows
    // downwards, so 0 to 180 degrees is the back half and 180 to 360 the front. The silhouettes
    // lie at x 100 (180 degrees) and x 300 (0 or 360 degrees).
    const CZaraEllipse m_ellipse{CZaraPoint(200.0, 100.0), 100.0, 50.0};

    // The outer-wall pieces: side-brush fills that contain arcs, in order.
    static std::vector<RecordedCall> Walls(const RecordingGraphicsManager& mgr)
    {
        std::vector<RecordedCall> walls;
        for (const RecordedCall& c : mgr.calls) {
            // Green marks the side brush; the op test drops outlines and ellipse fills.
            if (c.op != "FillGeometry" || c.brush.GetColor() != kGreen)
                continue;
            for (const RecordedSegment& s : c.segments) {
                if (s.kind == 'A') {
                    walls.push_back(c);
                    // One arc is enough to call the piece a wall. A wall piece has an arc along
                    // its top and another along its bottom, so without the break the same call
                    // would be pushed twice.
                    break;
                }
            }
        }
        return walls;
    }
    // The radial faces: side-brush fills of straight edges only.
    static size_t Faces(const RecordingGraphicsManager& mgr)
    {
        size_t n = 0;
        for (const RecordedCall& c : mgr.calls) {
            // A fill without segments has to be skipped here, since bStraight starts out true and
            // would count it as a face.
            if (c.op != "FillGeometry" || c.brush.GetColor() != kGreen || c.segments.empty())
                continue;
            bool bStraight = true;
            for (const RecordedSegment& s : c.segments)
                bStraight = bStraight && s.kind == 'L';
            n += bStraight ? 1 : 0;
        }
        return n;
    }
};

// A wall of 1.5 still yields exactly the calls of the flat doughnut, and 1.6 no longer does. Both
// are tried with a hole and without one, at a non-zero offset of 5.
TEST_F(SlicesTest, LowWallDrawsTheFlatSlice)
{
    for (double hole : {0.0, 0.4}) {
        RecordingGraphicsManager flat, low, high;
        flat.DrawDoughnut(m_ellipse, hole, 30.0, 120.0, m_fill, m_line, 5.0);
        low.Draw3DDoughnut(m_ellipse, hole, 1.5, 30.0, 120.0, m_fill, m_side, m_line, 5.0);
        high.Draw3DDoughnut(m_ellipse, hole, 1.6, 30.0, 120.0, m_fill, m_side, m_line, 5.0);
        EXPECT_TRUE(SameCalls(flat, low)) << hole;
        EXPECT_FALSE(SameCalls(flat, high)) << hole;
        // The higher slice has to add calls to the flat one, not merely alter them.
        EXPECT_GT(high.calls.size(), flat.calls.size()) << hole;
    }
}

TEST_F(SlicesTest, OuterWallPieces)
{
    // The wall's lower edge is expected 20.5 below the ellipse when a height of 20 is passed, so
    // the bottom points below carry that extra half.
    const double H = 20.5;
    {
        // Both ends in front, small: one piece from the start's bottom.
        RecordingGraphicsManager mgr;
        // The sweep of 140 degrees stays within the front half, from 200 to 340, so neither end is
        // cut at a silhouette.
        mgr.Draw3DPie(m_ellipse, 20.0, 200.0, 340.0, m_fill, m_side, m_line, 0.0, 0x02);
        std::vector<RecordedCall> walls = Walls(mgr);
        ASSERT_EQ(1u, walls.size());
        const double a = 200.0 * 3.14159265358979 / 180.0;
        // At 200 degrees the cosine is about -0.940 and the sine about -0.342. The bottom start
        // point is therefore near x 200 - 93.97 = 106.03 and y 100 + 17.10 + 20.5 = 137.60.
        EXPECT_NEAR(200.0 + std::cos(a) * 100.0, walls[0].ptStart.x, 1e-6);
        EXPECT_NEAR(100.0 - std::sin(a) * 50.0 + H, walls[0].ptStart.y, 1e-6);
        // Three segments are enough for the four-cornered piece, because the start point is the
        // first corner and the figure closes back to it.
        ASSERT_EQ(3u, walls[0].segments.size());
        // 140 degrees is less than a half turn, so the arc must take the short way round.
        EXPECT_FALSE(walls[0].segments[0].bLargeArc);
    }
    {
        // Large, both ends at the back: the whole front half.
        RecordingGraphicsManager mgr;
        // The sweep is 240 degrees, and its ends, 150 and 390 (that is 30), both lie on the back
        // half. The visible wall is thus cut at both silhouettes and covers 180 to 360 degrees.
        mgr.Draw3DPie(m_ellipse, 20.0, 150.0, 390.0, m_fill, m_side, m_line, 0.0, 0x06);
        std::vector<RecordedCall> walls = Walls(mgr);
        ASSERT_EQ(1u, walls.size());
        // This piece starts at the top of the left silhouette, runs along the upper edge to the
        // right one, and then drops by H. The small slice above starts at the bottom instead, so
        // the two cases don't share an order of points.
        EXPECT_EQ(CZaraPoint(100.0, 100.0), walls[0].ptStart);
        EXPECT_EQ(CZaraPoint(300.0, 100.0), walls[0].segments.at(0).ptEnd);
        EXPECT_EQ(CZaraPoint(300.0, 100.0 + H), walls[0].segments.at(1).ptEnd);
    }
    {
        // From the front end at 300 degrees to the right silhouette only.
        RecordingGraphicsManager mgr;
        // The slice passes the right silhouette at 360 degrees and goes on to 420 at the back. Its
        // visible wall is the part from 300 to 360.
        mgr.Draw3DPie(m_ellipse, 20.0, 300.0, 420.0, m_fill, m_side, m_line, 0.0, 0x06);
        std::vector<RecordedCall> walls = Walls(mgr);
        ASSERT_EQ(1u, walls.size());
        EXPECT_EQ(CZaraPoint(300.0, 100.0 + H), walls[0].ptStart);
        // The piece starts at the silhouette's bottom and goes back from 360 to 300 degrees. With
        // y growing downwards, falling angles run clockwise. The third segment then returns along
        // the upper edge to (300, 100).
        EXPECT_TRUE(walls[0].segments.at(0).bClockwise);
        EXPECT_EQ(CZaraPoint(300.0, 100.0), walls[0].segments.at(2).ptEnd);
    }
    {
        // Without the wall flags no wall.
        RecordingGraphicsManager mgr;
        mgr.Draw3DPie(m_ellipse, 20.0, 200.0, 340.0, m_fill, m_side, m_line, 0.0, 0x01);
        EXPECT_TRUE(Walls(mgr).empty());
        // Flag 0x01 alone leaves the top of the slice: one fill and its outline.
        EXPECT_EQ((Ops{"FillGeometry", "DrawGeometry"}), mgr.Ops());
    }
}

// A radial face is left out when its outer end has the same x as the centre, for it is then seen
// edge on and has no width.
TEST_F(SlicesTest, RadialFaceNearTheCentreLineIsNotDrawn)
{
    RecordingGraphicsManager mgr;
    // The start at 90 degrees lies on the centre's x; the finish at 200 does not.
    mgr.Draw3DPie(m_ellipse, 20.0, 90.0, 200.0, m_fill, m_side, m_line, 0.0, 0x18);
    // Flags 0x18 ask for both faces. At 90 degrees the cosine is 0, so the start face has no width
    // and the face at 200 degrees is the one that remains.
    EXPECT_EQ(1u, Faces(mgr));
    RecordingGraphicsManager both;
    // Ten degrees further on, the outer end is at x 200 - 17.36 = 182.64, wide enough to show, so
    // both faces are counted.
    both.Draw3DPie(m_ellipse, 20.0, 100.0, 200.0, m_fill, m_side, m_line, 0.0, 0x18);
    EXPECT_EQ(2u, Faces(both));
}

// Flag 0x20 asks for the inner wall alone. The viewer sees that wall on the back half of the hole;
// from 200 to 340 degrees it faces away, so nothing at all may be recorded.
TEST_F(SlicesTest, InnerWallOfASliceWhollyInFrontIsNotDrawn)
{
    RecordingGraphicsManager front;
    front.Draw3DDoughnut(m_ellipse, 0.5, 20.0, 200.0, 340.0, m_fill, m_side, m_line, 0.0, 0x20);
    EXPECT_EQ(0u, front.Count("DrawArcBetweenPoints"));
    EXPECT_TRUE(front.calls.empty());

    RecordingGraphicsManager back;
    back.Draw3DDoughnut(m_ellipse, 0.5, 20.0, 30.0, 150.0, m_fill, m_side, m_line, 0.0, 0x20);
    // From 30 to 150 degrees the wall is in view: it is filled first, and its edge is then drawn
    // as an arc over the fill.
    EXPECT_EQ((Ops{"FillGeometry", "DrawArcBetweenPoints"}), back.Ops());
}

// A full turn has no direction to be pulled out in, so the offset of 10 must not move it. The loop
// covers two ways of asking for a full turn: 0 to 360, and equal start and finish.
TEST_F(SlicesTest, FullSweepIgnoresTheOffset)
{
    for (double finish : {360.0, 45.0}) {
        RecordingGraphicsManager mgr;
        // Gives the pairs 0 to 360 and 45 to 45; the second must count as a full sweep and not as
        // an empty one.
        const double start = finish == 360.0 ? 0.0 : 45.0;
        mgr.Draw3DDoughnut(m_ellipse, 0.5, 20.0, start, finish, m_fill, m_side, m_line, 10.0, 0x1F);
        // Without this check a slice that drew nothing would pass the loop below without testing
        // anything.
        ASSERT_FALSE(mgr.calls.empty());
        for (const RecordedCall& c : mgr.calls) {
            if (c.op == "DrawEllipse") {
                EXPECT_EQ(m_ellipse.point, c.ellipse.point) << finish;
            }
        }
        // The whole front half of the wall, around the own centre.
        std::vector<RecordedCall> walls = Walls(mgr);
        ASSERT_EQ(1u, walls.size());
        // The left silhouette of the unmoved ellipse is 200 - 100 = 100. An offset of 10 that was
        // applied would shift this point.
        EXPECT_EQ(CZaraPoint(100.0, 100.0), walls[0].ptStart);
        // The bounds used for gradients while drawing must be empty again afterwards, or a later
        // shape on the same manager would find them still set.
        EXPECT_TRUE(mgr.GetGradientBounds().IsRectEmpty());
    }
}

// With a tube of 2 the torus gives the same calls as a flat doughnut with a hole of 0.5, at the
// same angles and offset.
TEST_F(SlicesTest, TorusThinTubeIsAFlatDoughnut)
{
    RecordingGraphicsManager flat, torus;
    flat.DrawDoughnut(m_ellipse, 0.5, 10.0, 100.0, m_fill, m_line, 3.0);
    torus.DrawTorus(m_ellipse, 2.0, 10.0, 100.0, m_fill, m_side, m_line, 3.0);
    EXPECT_TRUE(SameCalls(flat, torus));
    // Two empty recordings would also compare equal, so this makes sure something was drawn.
    EXPECT_FALSE(torus.calls.empty());
}

// With no advanced features a 90 degree tube is a single fill. The advanced GDI+ manager splits it
// into one-degree pieces, so the same slice gives 90 fills.
TEST_F(SlicesTest, TorusTubeInOnePieceOrDegreeByDegree)
{
    RecordingGraphicsManager plain(CZaraGraphicsManager::TYPE_GDI, 0);
    plain.DrawTorus(m_ellipse, 20.0, 0.0, 90.0, m_fill, m_side, m_line, 0.0, 0x02);
    EXPECT_EQ(1u, plain.Count("FillGeometry"));

    RecordingGraphicsManager blended(CZaraGraphicsManager::TYPE_GDIPLUS, CZaraGraphicsManager::FEATURES_ADVANCED);
    blended.DrawTorus(m_ellipse, 20.0, 0.0, 90.0, m_fill, m_side, m_line, 0.0, 0x02);
    EXPECT_EQ(90u, blended.Count("FillGeometry"));
    // The tube brush is the darker-to-pale gradient of the fill.
    EXPECT_EQ(3, blended.calls.at(0).brush.GetGradientType());
}

// An image is not split degree by degree even where blending is available. A full ring can't be
// one simple outline, so it is filled as two pieces and no other call follows.
TEST_F(SlicesTest, TorusImageFillOnBlendingBackEndFillsAFullSweepInTwoPieces)
{
    CZaraBrush image;
    image.SetTextureImage(CZaraImage(101, RT_BITMAP));
    RecordingGraphicsManager mgr(CZaraGraphicsManager::TYPE_D2D, CZaraGraphicsManager::FEATURES_ADVANCED);
    mgr.DrawTorus(m_ellipse, 20.0, 0.0, 360.0, image, m_side, m_line);
    ASSERT_EQ((Ops{"FillGeometry", "FillGeometry"}), mgr.Ops());
    // Both pieces start on the same tangent point (0 and 360 degrees).
    EXPECT_NEAR(mgr.calls[0].ptStart.x, mgr.calls[1].ptStart.x, 1e-6);
    // Sharing the start point in both x and y leaves no gap at the seam. The small tolerance is
    // needed because sine and cosine of 0 and 360 degrees need not agree to the last bit.
    EXPECT_NEAR(mgr.calls[0].ptStart.y, mgr.calls[1].ptStart.y, 1e-6);
}

// Checks the order for an open slice: the tube is filled first, then come the start cap and the
// finish cap, each as a fill, an outline and an arc. The caps must follow the tube because they
// are painted over its ends.
TEST_F(SlicesTest, TorusPartialSliceCapsAndArcs)
{
    RecordingGraphicsManager mgr;
    // The start cap lies right of the centre, the finish cap left of it.
    mgr.DrawTorus(m_ellipse, 20.0, 20.0, 160.0, m_fill, m_side, m_line, 0.0, 0x1E);
    EXPECT_EQ((Ops{"FillGeometry", "FillEllipse", "DrawEllipse", "DrawArcBetweenPoints", "FillEllipse",
                   "DrawEllipse", "DrawArcBetweenPoints"}),
              mgr.Ops());
    // The cap is filled with gradient type 4, unlike the tube's type 3 in the test above, while
    // its outline takes the line brush unchanged.
    EXPECT_EQ(4, mgr.calls[1].brush.GetGradientType());
    EXPECT_EQ(kBlue, mgr.calls[2].brush.GetColor());
}

// Angles so large that a small step no longer changes them still give a
// bounded tube: a few turns of outline at most, a bounded number of pieces
// and finite bounds.
TEST_F(SlicesTest, TorusWithHugeAnglesStaysBounded)
{
    // The shape gives the outer and inner ellipse and the tube thickness, so that
    // BuildTorusSegment can be tested directly as well as through DrawTorus.
    const zara::ZaraTorusShape shape = zara::GetTorusShape(m_ellipse, 20.0, m_ellipse.point);
    // Near 1e18 neighbouring doubles are 128 apart, so adding one degree gives the same number
    // back and a loop counting up to the finish would never end. The other cases have a huge
    // sweep, ends of opposite sign, or two ends that are both huge.
    const struct {
        double dStart;
        double dFinish;
    } cases[] = {{1e18, 1e18 + 1e5}, {0.0, 1e18}, {-1e300, 1e300}, {1e20, 3e20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dStart << " " << c.dFinish);
        CZaraComplexGeometry tube;
        zara::BuildTorusSegment(shape.outer, shape.inner, shape.dThickness, c.dStart, c.dFinish, NULL, NULL, tube,
                                NULL, NULL, TRUE);
        EXPECT_GT(tube.GetSegments().GetSize(), 0);
        // One turn in steps of 0.01 radians is about 628 points, or some 1257 for the outer and
        // inner edges together. The limit of 5000 thus leaves room for almost four turns.
        EXPECT_LT(tube.GetSegments().GetSize(), 5000) << "a few turns of 0.01 radians at most";

        RecordingGraphicsManager mgr(CZaraGraphicsManager::TYPE_GDIPLUS, CZaraGraphicsManager::FEATURES_ADVANCED);
        mgr.DrawTorus(m_ellipse, 20.0, c.dStart, c.dFinish, m_fill, m_side, m_line, 0.0, 0x02);
        // One piece per degree makes 360 to a turn, so two turns give 720.
        EXPECT_LE(mgr.Count("FillGeometry"), 720u) << "two turns of one-degree pieces at most";

        const CZaraRect bounds = zara::GetTorusBounds(m_ellipse, 20.0, c.dStart, c.dFinish);
        EXPECT_FALSE(bounds.IsRectEmpty());
        EXPECT_TRUE(std::isfinite(bounds.left) && std::isfinite(bounds.right));
        // The ellipse is 200 wide, so the bounds may be at most twice that, below 400. Infinite or
        // runaway coordinates would fail here or on the line above.
        EXPECT_LT(bounds.right - bounds.left, 4.0 * m_ellipse.radiusX);
    }
}

// A sweep longer than the outline's samples reach is shortened by whole
// turns at its start: the outer and inner edges then run over the same
// angles, as in the same slice a turn shorter.
TEST_F(SlicesTest, ALongTorusSweepIsShortenedByWholeTurns)
{
    const zara::ZaraTorusShape shape = zara::GetTorusShape(m_ellipse, 20.0, m_ellipse.point);
    // Collects the start point and the end of each straight segment; the cast gives null for other
    // kinds of segment, which are passed over.
    auto outline = [&](double dFrom, double dTo) {
        CZaraComplexGeometry tube;
        zara::BuildTorusSegment(shape.outer, shape.inner, shape.dThickness, dFrom, dTo, NULL, NULL, tube, NULL, NULL,
                                TRUE);
        std::vector<CZaraPoint> points{tube.GetStartPoint()};
        for (INT_PTR i = 0; i < tube.GetSegments().GetSize(); ++i)
            if (const auto* pLine = dynamic_cast<const CZaraLineSegment*>(tube.GetSegments()[i]))
                points.push_back(pLine->m_ptEnd);
        return points;
    };
    const std::vector<CZaraPoint> longSweep = outline(0.0, 1200.0);
    const std::vector<CZaraPoint> turnShorter = outline(360.0, 1200.0);
    // The size check has to stop the test on failure, as the loop indexes both lists by the length
    // of the first.
    ASSERT_EQ(turnShorter.size(), longSweep.size());
    for (size_t i = 0; i < longSweep.size(); ++i) {
        EXPECT_NEAR(turnShorter[i].x, longSweep[i].x, 1e-6) << i;
        EXPECT_NEAR(turnShorter[i].y, longSweep[i].y, 1e-6) << i;
    }
}

// The y of the given point against the centre's y decides: 40 is above 50, on the back half, and
// adds nothing, while 55 is below it and adds a wall piece. The same geometry serves both calls,
// so the count of 3 also relies on the first leaving it empty.
TEST(SliceGeometry, WallSegmentOnTheBackHalfAddsNothing)
{
    CZaraComplexGeometry geometry;
    zara::AddPieWallSegment(geometry, CZaraPoint(50, 40), 10.0, 20.0, CZaraSize(10, 5), CZaraPoint(50, 50), 10.0);
    EXPECT_TRUE(geometry.IsEmpty());
    zara::AddPieWallSegment(geometry, CZaraPoint(50, 55), 20.0, 10.0, CZaraSize(-10, 5), CZaraPoint(50, 50), 10.0);
    ASSERT_EQ(3, geometry.GetSegments().GetSize());
    // With no radius left the start falls on the centre's x, and on its y plus the height of 10:
    // 50 + 10 = 60.
    EXPECT_EQ(CZaraPoint(50, 60), geometry.GetStartPoint());  // radius clamped to 0
}

// ---- funnels and pyramids

class FunnelTest : public SlicesTest {};

// The depth decides the form: 0.9 gives a flat outline of straight edges, and exactly 1.0 already
// gives a curved body with an ellipse on top.
TEST_F(FunnelTest, DepthBelowOneIsFlatFromOneItHasArcsAndACap)
{
    const CZaraRect rect(0, 0, 200, 300);
    RecordingGraphicsManager flat;
    flat.Draw3DFunnel(rect, 0.9, 50.0, 40.0, m_fill, m_line, 10.0, 100.0, TRUE, CZaraBrush());
    ASSERT_EQ((Ops{"FillGeometry", "DrawGeometry"}), flat.Ops());
    // Four corners need three segments, as the start point is the first corner.
    ASSERT_EQ(3u, flat.calls[0].segments.size());
    for (const RecordedSegment& s : flat.calls[0].segments)
        EXPECT_EQ('L', s.kind);

    RecordingGraphicsManager deep;
    deep.Draw3DFunnel(rect, 1.0, 50.0, 40.0, m_fill, m_line, 10.0, 100.0, TRUE, m_side);
    // The top ellipse comes after the body, so it covers the body's upper edge.
    ASSERT_EQ((Ops{"FillGeometry", "DrawGeometry", "FillEllipse", "DrawEllipse"}), deep.Ops());
    EXPECT_EQ('A', deep.calls[0].segments.at(0).kind);
    EXPECT_EQ(kGreen, deep.calls[2].brush.GetColor());  // the top brush
}

TEST_F(FunnelTest, FlatSliceCrossingIntoTheNeckHasSixVertices)
{
    RecordingGraphicsManager mgr;
    // Cone from 0 to 250, neck from 250 to 300.
    mgr.DrawFunnel(CZaraRect(0, 0, 200, 300), 50.0, 40.0, m_fill, m_line, 200.0, 280.0);
    // Two corners lie at y 200, two at the bend at 250 and two at 280. One of the six is the start
    // point, which leaves five segments.
    ASSERT_EQ(5u, mgr.calls.at(0).segments.size());
    // The neck is 40 wide and centred on x 100, so its sides are at 80 and 120.
    EXPECT_EQ(CZaraPoint(120, 280), mgr.calls[0].segments[1].ptEnd);
    EXPECT_EQ(CZaraPoint(80, 280), mgr.calls[0].segments[2].ptEnd);
}

TEST_F(FunnelTest, NeckSliceTopArcStartsLowerOnAdvancedBackEnds)
{
    const CZaraRect rect(0, 0, 200, 300);
    RecordingGraphicsManager gdi(CZaraGraphicsManager::TYPE_GDI);
    RecordingGraphicsManager gdip(CZaraGraphicsManager::TYPE_GDIPLUS);
    RecordingGraphicsManager d2d(CZaraGraphicsManager::TYPE_D2D);
    gdi.Draw3DFunnel(rect, 10.0, 50.0, 40.0, m_fill, m_line, 260.0, 290.0, TRUE, CZaraBrush());
    gdip.Draw3DFunnel(rect, 10.0, 50.0, 40.0, m_fill, m_line, 260.0, 290.0, TRUE, CZaraBrush());
    d2d.Draw3DFunnel(rect, 10.0, 50.0, 40.0, m_fill, m_line, 260.0, 290.0, TRUE, CZaraBrush());
    // Depth 10 leaves 300 - 10 = 290 of the height, starting 5 down. The slice's top at 260
    // becomes 5 + 260 * 290 / 300, about 256.33; on GDI+ and Direct2D the arc is expected to start
    // 2 lower, at about 258.33.
    const double y1 = 5.0 + 260.0 * 290.0 / 300.0;
    EXPECT_NEAR(y1, gdi.calls.at(0).ptStart.y, 1e-9);
    EXPECT_NEAR(y1 + 2.0, gdip.calls.at(0).ptStart.y, 1e-9);
    EXPECT_NEAR(y1 + 2.0, d2d.calls.at(0).ptStart.y, 1e-9);
    EXPECT_NEAR(y1, gdi.calls[0].segments.at(0).ptEnd.y, 1e-9);
}

TEST_F(FunnelTest, DegenerateFunnelsDrawNothingOrStayFinite)
{
    RecordingGraphicsManager mgr;
    // The three calls have a depth equal to the height, a depth greater than it, and a rectangle
    // without width. They share one manager, so a single check for an empty recording covers them
    // together.
    mgr.Draw3DFunnel(CZaraRect(0, 0, 200, 100), 100.0, 20.0, 40.0, m_fill, m_line, 0.0, 50.0, TRUE, CZaraBrush());
    mgr.Draw3DFunnel(CZaraRect(0, 0, 200, 100), 150.0, 20.0, 40.0, m_fill, m_line, 0.0, 50.0, TRUE, CZaraBrush());
    mgr.Draw3DFunnel(CZaraRect(0, 0, 0, 100), 0.0, 20.0, 40.0, m_fill, m_line, 0.0, 50.0, TRUE, CZaraBrush());
    EXPECT_TRUE(mgr.calls.empty());

    // All neck: no cone to divide by.
    mgr.DrawFunnel(CZaraRect(0, 0, 200, 100), 100.0, 40.0, m_fill, m_line, -10.0, 50.0);
    ASSERT_FALSE(mgr.calls.empty());
    EXPECT_TRUE(std::isfinite(mgr.calls[0].ptStart.x));
    for (const RecordedSegment& s : mgr.calls[0].segments)
        EXPECT_TRUE(std::isfinite(s.ptEnd.x));
}

// A depth of 4 on a 400 by 400 pyramid counts as flat, so the front vertex stays on the slice's
// upper edge at y 100 instead of being moved down.
TEST_F(FunnelTest, PyramidSmallDepthIsFlat)
{
    RecordingGraphicsManager mgr;
    mgr.Draw3DPyramid(CZaraRect(0, 0, 400, 400), 4.0, m_fill, m_side, m_line, 0.0, 100.0, 200.0, FALSE,
                      CZaraBrush());
    // Front and side faces, no top face.
    EXPECT_EQ(2u, mgr.Count("FillGeometry"));
    EXPECT_EQ(CZaraPoint(200, 100), mgr.calls.at(0).ptStart);  // front vertex, no depth
}

TEST_F(FunnelTest, PyramidOffsetIsClampedAndRemovesTheDepth)
{
    RecordingGraphicsManager mgr;
    // Body 40 wide: offset 30 becomes 20, which leaves no depth.
    mgr.Draw3DPyramid(CZaraRect(0, 0, 60, 200), 10.0, m_fill, m_side, m_line, 30.0, 50.0, 100.0, FALSE,
                      CZaraBrush());
    ASSERT_EQ(2u, mgr.Count("FillGeometry"));  // no top face
    // The front vertex at y 100 is moved by s * 20.
    const double s = 100.0 / 190.0;
    EXPECT_NEAR(30.0 + s * 20.0, mgr.calls[0].segments.at(2).ptEnd.x, 1e-9);
    EXPECT_NEAR(100.0, mgr.calls[0].segments.at(2).ptEnd.y, 1e-9);
}

// A slice that begins at the apex has no upper edge, so it has three corners. Halfway down the 200
// high pyramid it is half as wide as the base: 50, from x 25 to 75.
TEST_F(FunnelTest, FlatApexSliceWithoutSideBrushIsATriangle)
{
    RecordingGraphicsManager mgr;
    mgr.DrawPyramid(CZaraRect(0, 0, 100, 200), m_fill, m_line, 0.0, 100.0);
    ASSERT_EQ((Ops{"FillGeometry", "DrawLine", "DrawLine", "DrawLine"}), mgr.Ops());
    EXPECT_EQ(CZaraPoint(50, 0), mgr.calls[0].ptStart);
    ASSERT_EQ(2u, mgr.calls[0].segments.size());
    EXPECT_EQ(CZaraPoint(25, 100), mgr.calls[0].segments[0].ptEnd);
    EXPECT_EQ(CZaraPoint(75, 100), mgr.calls[0].segments[1].ptEnd);
}

TEST_F(FunnelTest, TransparentPyramidDrawsFaintBackEdges)
{
    CZaraBrush glass(kRed, 0.5);
    CZaraBrush line(kBlue, 0.5);
    RecordingGraphicsManager mgr;
    mgr.Draw3DPyramid(CZaraRect(0, 0, 200, 200), 10.0, glass, m_side, line, 0.0, 50.0, 100.0, FALSE,
                      CZaraBrush());
    std::vector<RecordedCall> faint;
    for (const RecordedCall& c : mgr.calls) {
        // The line brush has opacity 0.5, so the value 0.1 picks out the edges seen through the
        // glass body.
        if (c.op == "DrawLine" && c.brush.GetOpacity() == 0.1)
            faint.push_back(c);
    }
    // Must stop the test on failure, since the next lines index three elements.
    ASSERT_EQ(3u, faint.size());
    // All three leave the back vertex.
    EXPECT_EQ(faint[0].pt2, faint[1].pt1);
    // The first faint edge ends at the back vertex and the other two start there, hence pt2 on one
    // side and pt1 on the other.
    EXPECT_EQ(faint[0].pt2, faint[2].pt1);
}

// With TRUE in place of FALSE the pyramid is drawn round: the same four calls as a deep funnel,
// the body with arcs first and the top ellipse after it in the brush passed last.
TEST_F(FunnelTest, CircularPyramidSliceHasArcsAndATopEllipse)
{
    RecordingGraphicsManager mgr;
    mgr.Draw3DPyramid(CZaraRect(0, 0, 200, 200), 20.0, m_fill, m_side, m_line, 0.0, 50.0, 100.0, TRUE, m_side);
    ASSERT_EQ((Ops{"FillGeometry", "DrawGeometry", "FillEllipse", "DrawEllipse"}), mgr.Ops());
    EXPECT_EQ('A', mgr.calls[0].segments.at(0).kind);
    EXPECT_EQ(kGreen, mgr.calls[2].brush.GetColor());
}

}  // namespace

}  // namespace graphics_manager_slices_test_unit
