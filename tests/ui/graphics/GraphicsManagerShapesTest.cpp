// The flat composite shapes emit the primitives they are made of.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "RecordingGraphicsManager.h"

namespace {

using Ops = std::vector<std::string>;

// Components run from 0 to 1, with alpha last.
const CZaraColor kRed(1.0, 0.0, 0.0, 1.0);
const CZaraColor kBlue(0.0, 0.0, 1.0, 1.0);

// Fill and line brushes have different colours, so a recorded call shows which of the two it was
// given.
class ShapesTest : public ::testing::Test {
protected:
    // Calls pile up in this recorder for the length of a test. Tests that draw more than once
    // either clear the list or use a local manager.
    RecordingGraphicsManager m_mgr;
    CZaraBrush m_fill{kRed};
    CZaraBrush m_line{kBlue};
    // The radii differ on purpose, so that swapping x and y would show. The bounds are 50 to 150
    // across and 70 to 130 down.
    const CZaraEllipse m_ellipse{CZaraPoint(100.0, 100.0), 50.0, 30.0};
};

// Points come out of sines and cosines, so they are compared within a small tolerance. Failures
// are reported at this helper's lines, and the label tells which point was meant.
void ExpectPoint(const CZaraPoint& expected, const CZaraPoint& actual, const char* what)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-6) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-6) << what;
}

// A ratio of 0.5 turns radii 50 and 30 into a hole of 25 and 15, whose bounds are 75, 85, 125,
// 115. The offset of 10 must change nothing, since a full ring has no slice to pull out. The hole
// is outlined before the outer edge.
TEST_F(ShapesTest, FullRingIsXorOfTwoEllipsesWithBothOutlinesWhateverTheOffset)
{
    m_mgr.DrawDoughnut(m_ellipse, 0.5, 0.0, 360.0, m_fill, m_line, 10.0);
    EXPECT_EQ((Ops{"CombineGeometry", "FillGeometry", "DrawEllipse", "DrawEllipse"}), m_mgr.Ops());
    EXPECT_EQ(CZaraGraphicsManager::CLIP_XOR, m_mgr.calls[0].nMode);
    EXPECT_EQ(m_ellipse, m_mgr.calls[0].ellipse);
    EXPECT_EQ(CZaraRect(75.0, 85.0, 125.0, 115.0), m_mgr.calls[0].rect);
    EXPECT_EQ(CZaraEllipse(CZaraPoint(100.0, 100.0), 25.0, 15.0), m_mgr.calls[2].ellipse);
    EXPECT_EQ(m_ellipse, m_mgr.calls[3].ellipse);
}

// The order of the angles matters near equality: a finish 0.05 above the start is a vanishing
// slice and draws nothing, while a finish 0.05 below it counts as a whole turn.
TEST_F(ShapesTest, SweepEdgeCases)
{
    struct Case {
        double start;
        double finish;
        double rx;
        Ops ops;
    };
    const Case cases[] = {
        {10.0, 10.05, 50.0, {}},                                // too small a slice
        {10.05, 10.0, 50.0, {"FillEllipse", "DrawEllipse"}},    // within the tolerance: full
        {10.0, 10.0, 50.0, {"FillEllipse", "DrawEllipse"}},     // equal angles: full
        {0.0, 360.0, 0.5, {}},                                  // radius below 1
        {0.0, 90.0, 50.0, {"FillGeometry", "DrawGeometry"}},    // a slice
    };
    for (const Case& c : cases) {
        RecordingGraphicsManager mgr;
        // Only the horizontal radius varies and the vertical one stays 30, so the row with 0.5
        // shows that one radius below 1 is enough to draw nothing.
        mgr.DrawPie(CZaraEllipse(CZaraPoint(0, 0), c.rx, 30.0), c.start, c.finish, m_fill, m_line);
        EXPECT_EQ(c.ops, mgr.Ops()) << c.start << ".." << c.finish << " rx " << c.rx;
    }
}

TEST_F(ShapesTest, PieSliceWithOffsetMovesItsCentreAndSpansTheGradientOverThePie)
{
    m_mgr.DrawPie(m_ellipse, 0.0, 90.0, m_fill, m_line, 10.0);
    ASSERT_EQ((Ops{"FillGeometry", "DrawGeometry"}), m_mgr.Ops());
    const RecordedCall& fill = m_mgr.calls[0];
    // The slice moves along its bisector. Between 0 and 90 degrees that is 45, so an offset of 10
    // gives 7.0710678 on each axis, with y going up the screen and therefore subtracted.
    const CZaraPoint c(100.0 + 7.0710678, 100.0 - 7.0710678);
    ExpectPoint(c, fill.ptStart, "centre");
    // The path starts at the centre, runs along a line to the start angle and then along the arc.
    // The edge back to the centre is not recorded as a segment.
    ASSERT_EQ(2u, fill.segments.size());
    EXPECT_EQ('L', fill.segments[0].kind);
    ExpectPoint(CZaraPoint(c.x + 50.0, c.y), fill.segments[0].ptEnd, "start");
    EXPECT_EQ('A', fill.segments[1].kind);
    ExpectPoint(CZaraPoint(c.x, c.y - 30.0), fill.segments[1].ptEnd, "finish");
    EXPECT_EQ(CZaraSize(50.0, 30.0), fill.segments[1].radius);
    // Angles grow counter-clockwise, so a finish above the start means a counter-clockwise arc,
    // and 90 degrees is less than the half turn that would need the large arc.
    EXPECT_FALSE(fill.segments[1].bClockwise);
    EXPECT_FALSE(fill.segments[1].bLargeArc);
    // The gradient spans the unmoved ellipse, and is reset afterwards.
    EXPECT_EQ(m_ellipse.GetBoundsRect(), fill.rectGradient);
    EXPECT_TRUE(m_mgr.GetGradientBounds().IsRectEmpty());
    // No width was passed, so this is the default.
    EXPECT_EQ(1.0, m_mgr.calls[1].dWidth);
    EXPECT_EQ(kBlue, m_mgr.calls[1].brush.GetColor());
}

// The start angle of 270 points down the screen, so the inner start is 15 below the centre and the
// outer start 30 below. The path goes out to the rim, along it, back in to the hole and along the
// hole to where it began.
TEST_F(ShapesTest, DoughnutSliceReturnsAlongTheHoleTheOtherWay)
{
    m_mgr.DrawDoughnut(m_ellipse, 0.5, 270.0, 0.0, m_fill, m_line);
    // Uses at() so that an empty list throws instead of reading past the end.
    const RecordedCall& fill = m_mgr.calls.at(0);
    ExpectPoint(CZaraPoint(100.0, 115.0), fill.ptStart, "inner start");
    ASSERT_EQ(4u, fill.segments.size());
    EXPECT_EQ('L', fill.segments[0].kind);
    ExpectPoint(CZaraPoint(100.0, 130.0), fill.segments[0].ptEnd, "outer start");
    EXPECT_TRUE(fill.segments[1].bClockwise);  // finish < start
    EXPECT_TRUE(fill.segments[1].bLargeArc);   // 270 degrees
    ExpectPoint(CZaraPoint(125.0, 100.0), fill.segments[2].ptEnd, "inner finish");
    // The inner arc has to run against the outer one to get back to the start point; the same
    // direction would cover the other part of the hole. Both arcs span 270 degrees, so both are
    // large.
    EXPECT_FALSE(fill.segments[3].bClockwise);
    EXPECT_TRUE(fill.segments[3].bLargeArc);
    EXPECT_EQ(CZaraSize(25.0, 15.0), fill.segments[3].radius);
}

TEST_F(ShapesTest, BevelBrushFillsTwoGradients)
{
    CZaraBrush bevel(kRed, kRed, CZaraBrush::GRADIENT_BEVEL, 0.8);
    m_mgr.DrawPie(m_ellipse, 0.0, 90.0, bevel, m_line);
    ASSERT_EQ((Ops{"FillGeometry", "FillGeometry", "DrawGeometry"}), m_mgr.Ops());
    // The bevel brush is not passed on as it is. The whole slice is filled with gradient type 3
    // first, then a smaller slice on top with type 1, and the brush's opacity is carried over.
    EXPECT_EQ(3, m_mgr.calls[0].brush.GetGradientType());
    EXPECT_EQ(1, m_mgr.calls[1].brush.GetGradientType());
    EXPECT_DOUBLE_EQ(0.8, m_mgr.calls[1].brush.GetOpacity());
    // The inner piece's outer arc is 4% of the smaller radius in.
    EXPECT_EQ(CZaraSize(50.0 - 1.2, 30.0 - 1.2), m_mgr.calls[1].segments[1].radius);
}

// A bevel of -1 asks for an automatic size, a fifteenth of the smaller side held between 3 and 10.
// A given size is used as it is, up to half the smaller side.
TEST_F(ShapesTest, BeveledRectangleBevelSizes)
{
    struct Case {
        CZaraRect rect;
        int bevel;
        int expected;
    };
    const Case cases[] = {
        {CZaraRect(0, 0, 100, 40), -1, 3},    // 40 / 15 = 2, raised to 3
        {CZaraRect(0, 0, 300, 300), -1, 10},  // 20, capped at 10
        {CZaraRect(0, 0, 100, 40), 50, 20},   // half the smaller side
        {CZaraRect(0, 0, 100, 40), 5, 5},
    };
    for (const Case& c : cases) {
        RecordingGraphicsManager mgr;
        mgr.DrawBeveledRectangle(c.rect, m_fill, c.bevel, FALSE);
        const int b = c.expected;
        // One fill for the inner rectangle plus four edge pieces for each ring, one ring per unit
        // of bevel: a bevel of 5 makes 21 calls.
        ASSERT_EQ(1u + 4u * b, mgr.calls.size()) << c.bevel;
        EXPECT_EQ(CZaraRect(c.rect.left + b, c.rect.top + b, c.rect.right - b, c.rect.bottom - b), mgr.calls[0].rect);
        // The outermost ring reaches the rectangle's edges.
        const size_t n = mgr.calls.size();
        // Rings are drawn from the inside out, so the last four calls are the outermost one, in
        // the order top, bottom, left, right.
        EXPECT_EQ(c.rect.top, mgr.calls[n - 4].rect.top);
        EXPECT_EQ(c.rect.bottom, mgr.calls[n - 3].rect.bottom);
        EXPECT_EQ(c.rect.left, mgr.calls[n - 2].rect.left);
        EXPECT_EQ(c.rect.right, mgr.calls[n - 1].rect.right);
    }
}

TEST_F(ShapesTest, BeveledRectangleWithBorder)
{
    // The coordinates are truncated to the frame 0, 0, 100, 40. The border shrinks it to 1, 1, 99,
    // 39 and leaves a bevel of 4, so the inner fill is 5, 5, 95, 35.
    m_mgr.DrawBeveledRectangle(CZaraRect(0.5, 0.5, 100.7, 40.9), m_fill, 5, TRUE);
    // The frame shrinks by one and the bevel loses one.
    ASSERT_EQ(1u + 4u * 4u + 1u, m_mgr.calls.size());
    EXPECT_EQ(CZaraRect(5, 5, 95, 35), m_mgr.calls[0].rect);
    EXPECT_EQ("DrawRectangle", m_mgr.calls.back().op);
    // The border itself keeps the fractional rectangle that was passed in; only the fill and rings
    // use whole numbers.
    EXPECT_EQ(CZaraRect(0.5, 0.5, 100.7, 40.9), m_mgr.calls.back().rect);

    // On a Direct2D manager the border's right and bottom edges are drawn one unit further in.
    RecordingGraphicsManager d2d(CZaraGraphicsManager::TYPE_D2D);
    d2d.DrawBeveledRectangle(CZaraRect(0, 0, 100, 40), m_fill, 5, TRUE);
    EXPECT_EQ(CZaraRect(0, 0, 99, 39), d2d.calls.back().rect);

    RecordingGraphicsManager empty;
    // An empty fill brush suppresses the whole shape, including the border that was asked for.
    empty.DrawBeveledRectangle(CZaraRect(0, 0, 100, 40), CZaraBrush(), 5, TRUE);
    EXPECT_TRUE(empty.calls.empty());
}

// The integer frame and the bevel are held to the int range (NaN as 0):
// coordinates beyond it draw at its ends.
TEST_F(ShapesTest, BeveledRectangleAtTheEndsOfTheIntRange)
{
    // A double holds every int exactly, so the ends of the range can be compared without a
    // tolerance.
    const double dMin = INT_MIN;
    const double dMax = INT_MAX;
    const double dNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* pszName;
        CZaraRect rect;
        int bevel;
        BOOL bBorder;
        CZaraRect frame;  // the integer frame, after the border's shrink
        // In the NaN row the frame is an ordinary 0, 0, 100, 40, yet the requested bevel of 5
        // comes out as 0, so only the inner fill is drawn. With a border, the bevel of 3 loses one
        // and leaves 2 rings.
        int rings;
    } const cases[] = {
        {"beyond both ends", CZaraRect(-1e12, -1e12, 1e12, 1e12), 2, FALSE, CZaraRect(dMin, dMin, dMax, dMax), 2},
        {"with border", CZaraRect(-1e12, -1e12, 1e12, 1e12), 3, TRUE,
         CZaraRect(dMin + 1, dMin + 1, dMax - 1, dMax - 1), 2},
        {"automatic bevel", CZaraRect(-1e12, 0, 1e12, 40), -1, FALSE, CZaraRect(dMin, 0, dMax, 40), 3},
        {"NaN edge", CZaraRect(dNaN, 0, 100, 40), 5, FALSE, CZaraRect(0, 0, 100, 40), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        RecordingGraphicsManager mgr;
        mgr.DrawBeveledRectangle(c.rect, m_fill, c.bevel, c.bBorder);
        const size_t nRings = static_cast<size_t>(c.rings);
        ASSERT_EQ(1u + 4u * nRings + (c.bBorder ? 1u : 0u), mgr.calls.size());
        const double b = c.rings;
        EXPECT_EQ(CZaraRect(c.frame.left + b, c.frame.top + b, c.frame.right - b, c.frame.bottom - b),
                  mgr.calls[0].rect);
        // With no rings the total below would be 1, and subtracting 4 from an unsigned 1 would
        // wrap to a huge index.
        if (nRings == 0)
            continue;
        // The outermost ring reaches the frame.
        const size_t n = 1u + 4u * nRings;
        // The total leaves out the border call, so these indexes still hit the outermost ring when
        // a border follows it.
        EXPECT_EQ(c.frame.top, mgr.calls[n - 4].rect.top);
        EXPECT_EQ(c.frame.bottom, mgr.calls[n - 3].rect.bottom);
        EXPECT_EQ(c.frame.left, mgr.calls[n - 2].rect.left);
        EXPECT_EQ(c.frame.right, mgr.calls[n - 1].rect.right);
    }
}

TEST_F(ShapesTest, ArrowHeadCornersAndTipModes)
{
    const double k = 10.0 / std::sin(30.0 / 180.0);
    const double theta = 30.0 * 3.14159265358979 / 180.0;
    for (int mode = 0; mode <= 2; ++mode) {
        RecordingGraphicsManager mgr;
        mgr.DrawArrowHead(CZaraPoint(0, 0), CZaraPoint(100, 0), 10.0, m_fill, m_line, 30.0, mode);
        ASSERT_EQ((Ops{"FillGeometry", "DrawGeometry"}), mgr.Ops());
        // Mode 0 leaves the tip at the end point, mode 1 moves it on by half the width of 10 and
        // mode 2 by all of it, giving 100, 105 and 110.
        const double tip = 100.0 + (mode == 1 ? 5.0 : mode == 2 ? 10.0 : 0.0);
        const RecordedCall& c = mgr.calls[0];
        ExpectPoint(CZaraPoint(tip, 0), c.ptStart, "tip");
        ASSERT_EQ(2u, c.segments.size());
        ExpectPoint(CZaraPoint(tip + k * std::cos(-theta), k * std::sin(-theta)), c.segments[0].ptEnd, "A");
        ExpectPoint(CZaraPoint(tip + k * std::cos(theta), k * std::sin(theta)), c.segments[1].ptEnd, "B");
    }

    m_mgr.DrawSweptArrowHead(CZaraPoint(0, 0), CZaraPoint(100, 0), 10.0, m_fill, m_line, 30.0, 0);
    // The swept head has one more point than the plain one: corner, notch, corner, with the tip as
    // the start. The notch lies on the axis, 7.5 short of the tip.
    ASSERT_EQ(3u, m_mgr.calls.at(0).segments.size());
    ExpectPoint(CZaraPoint(92.5, 0), m_mgr.calls[0].segments[1].ptEnd, "notch");
}

// Only an angle whose corners lie at infinity draws nothing; at multiples
// of 180 degrees the head folds onto one line and is drawn as it is.
TEST_F(ShapesTest, ArrowHeadsFoldedOntoALineAreDrawn)
{
    const struct {
        double angle;
        bool drawn;
    } cases[] = {{0.0, false}, {180.0, true}, {360.0, true}, {-180.0, true}, {540.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        // At 0 the sine is zero and the length infinite, so the two corners are unusable, but that
        // row leaves the loop before they are read. At 180 the length is 10 / sin(1) = 11.88 and
        // both corners fall near x = 88.12 on the axis.
        const double k = 10.0 / std::sin(c.angle / 180.0);
        const double theta = c.angle * 3.14159265358979323846 / 180.0;
        const CZaraPoint ptA(100.0 + k * std::cos(-theta), k * std::sin(-theta));
        const CZaraPoint ptB(100.0 + k * std::cos(theta), k * std::sin(theta));

        RecordingGraphicsManager plain;
        plain.DrawArrowHead(CZaraPoint(0, 0), CZaraPoint(100, 0), 10.0, m_fill, m_line, c.angle, 0);
        RecordingGraphicsManager swept;
        swept.DrawSweptArrowHead(CZaraPoint(0, 0), CZaraPoint(100, 0), 10.0, m_fill, m_line, c.angle, 0);
        // Plain and swept heads must agree on when nothing is drawn: neither may emit a fill
        // without its outline or the other way round.
        if (!c.drawn) {
            EXPECT_TRUE(plain.calls.empty());
            EXPECT_TRUE(swept.calls.empty());
            continue;
        }
        ASSERT_EQ((Ops{"FillGeometry", "DrawGeometry"}), plain.Ops());
        ExpectPoint(CZaraPoint(100, 0), plain.calls[0].ptStart, "tip");
        ASSERT_EQ(2u, plain.calls[0].segments.size());
        ExpectPoint(ptA, plain.calls[0].segments[0].ptEnd, "A");
        ExpectPoint(ptB, plain.calls[0].segments[1].ptEnd, "B");

        ASSERT_EQ((Ops{"FillGeometry", "DrawGeometry"}), swept.Ops());
        ASSERT_EQ(3u, swept.calls[0].segments.size());
        ExpectPoint(ptA, swept.calls[0].segments[0].ptEnd, "swept A");
        // The notch does not depend on the angle; it is the same in every row that draws.
        ExpectPoint(CZaraPoint(92.5, 0), swept.calls[0].segments[1].ptEnd, "notch");
        ExpectPoint(ptB, swept.calls[0].segments[2].ptEnd, "swept B");
    }
}

TEST_F(ShapesTest, CheckBox)
{
    RecordingGraphicsManager tiny;
    // The smaller side decides, so a width of 3 is too little even with a height of 20.
    tiny.DrawCheckBox(CZaraRect(0, 0, 3, 20), 1, kBlue, m_fill);
    EXPECT_TRUE(tiny.calls.empty());

    // The box is a square of the smaller side, centred in the rectangle: 20 wide in a height of 40
    // leaves 10 above and below. The tick goes between fill and frame, so the frame is drawn over
    // its ends.
    m_mgr.DrawCheckBox(CZaraRect(0, 0, 20, 40), 1, kBlue, m_fill);
    ASSERT_EQ((Ops{"FillRectangle", "DrawLines", "DrawRectangle"}), m_mgr.Ops());
    EXPECT_EQ(CZaraRect(0, 10, 20, 30), m_mgr.calls[0].rect);
    const RecordedCall& tick = m_mgr.calls[1];
    // Line widths are a tenth of the square's side, here 20 / 10.
    EXPECT_EQ(2.0, tick.dWidth);
    ASSERT_EQ(3u, tick.points.size());
    ExpectPoint(CZaraPoint(5, 20), tick.points[0], "tick 0");  // inset 5
    ExpectPoint(CZaraPoint(10, 25), tick.points[1], "tick 1");
    ExpectPoint(CZaraPoint(15, 15), tick.points[2], "tick 2");
    EXPECT_TRUE(tick.bHasStyle);
    EXPECT_EQ(CZaraStrokeStyle::CAP_ROUND, tick.nStartCap);
    EXPECT_EQ(CZaraStrokeStyle::JOIN_ROUND, tick.nLineJoin);
    EXPECT_EQ(kBlue, tick.brush.GetColor());
    EXPECT_EQ(2.0, m_mgr.calls[2].dWidth);

    RecordingGraphicsManager unchecked;
    unchecked.DrawCheckBox(CZaraRect(0, 0, 12, 12), 0, kBlue, m_fill);
    EXPECT_EQ((Ops{"FillRectangle", "DrawRectangle"}), unchecked.Ops());
    // A side of 12 gives 1.2, which rounding would have turned into 1.
    EXPECT_EQ(1.2, unchecked.calls[1].dWidth);  // not rounded
}

// The square of a check box is held to the int range.
TEST_F(ShapesTest, CheckBoxSquareAtTheEndsOfTheIntRange)
{
    // Doubles, so that sums such as dMax + 20 and 2 * dMax in the table do not overflow an int.
    const double dMin = INT_MIN;
    const double dMax = INT_MAX;
    struct Case {
        const char* pszName;
        CZaraRect rect;
        CZaraRect square;
    } const cases[] = {
        {"beyond the top end", CZaraRect(1e12, 1e12, 1e12 + 20, 1e12 + 40),
         CZaraRect(dMax, dMax, dMax + 20, dMax + 20)},
        {"beyond the bottom end", CZaraRect(-1e12 - 20, -1e12 - 40, -1e12, -1e12),
         CZaraRect(dMin, dMin, dMin + 20, dMin + 20)},
        {"a side beyond the range", CZaraRect(0, 0, 1e12, 1e12), CZaraRect(dMax, dMax, 2 * dMax, 2 * dMax)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        RecordingGraphicsManager mgr;
        mgr.DrawCheckBox(c.rect, 0, kBlue, m_fill);
        // Unchecked boxes are used here, so the fill and the frame are the only calls, and both
        // must get the same square.
        ASSERT_EQ((Ops{"FillRectangle", "DrawRectangle"}), mgr.Ops());
        EXPECT_EQ(c.square, mgr.calls[0].rect);
        EXPECT_EQ(c.square, mgr.calls[1].rect);
    }
}

TEST_F(ShapesTest, RadioButton)
{
    // The circle's diameter is the smaller side, so radius 10 around the centre 10, 20. The dot is
    // filled in the mark colour after the background and before the outline; any other order would
    // hide it or cover the rim.
    m_mgr.DrawRadioButton(CZaraRect(0, 0, 20, 40), TRUE, kBlue, m_fill);
    ASSERT_EQ((Ops{"FillEllipse", "FillEllipse", "DrawEllipse"}), m_mgr.Ops());
    EXPECT_EQ(CZaraEllipse(CZaraPoint(10, 20), 10, 10), m_mgr.calls[0].ellipse);
    EXPECT_EQ(CZaraEllipse(CZaraPoint(10, 20), 6, 6), m_mgr.calls[1].ellipse);  // inset 4
    EXPECT_EQ(kBlue, m_mgr.calls[1].brush.GetColor());

    RecordingGraphicsManager off;
    // Switched off, only the dot is left out.
    off.DrawRadioButton(CZaraRect(0, 0, 20, 40), FALSE, kBlue, m_fill);
    EXPECT_EQ((Ops{"FillEllipse", "DrawEllipse"}), off.Ops());
}

TEST_F(ShapesTest, PolygonFillsThenOutlinesEdgeByEdge)
{
    CZaraPointsArray pts;
    pts.Add(CZaraPoint(0, 0));
    pts.Add(CZaraPoint(10, 0));
    // Two points enclose no area, so neither a fill nor a line may come out.
    m_mgr.DrawPolygon(pts, m_fill, m_line);
    EXPECT_TRUE(m_mgr.calls.empty());

    pts.Add(CZaraPoint(10, 10));
    // An empty line brush drops the outline but leaves the fill.
    m_mgr.DrawPolygon(pts, m_fill, CZaraBrush());
    EXPECT_EQ((Ops{"FillGeometry"}), m_mgr.Ops());

    // The fill from the previous call is still recorded and would shift the indexes below.
    m_mgr.calls.clear();
    m_mgr.DrawPolygon(pts, m_fill, m_line);
    ASSERT_EQ((Ops{"FillGeometry", "DrawLine", "DrawLine", "DrawLine"}), m_mgr.Ops());
    // Three points give three lines because the last point is joined back to the first; the array
    // itself does not repeat it.
    ExpectPoint(CZaraPoint(10, 10), m_mgr.calls[3].pt1, "closing edge");
    ExpectPoint(CZaraPoint(0, 0), m_mgr.calls[3].pt2, "closing edge");
}

TEST_F(ShapesTest, QuadrangleAndClipHelpers)
{
    // Gives the same pattern as a polygon of four points, and the last edge shows that the width
    // reaches the closing line too.
    m_mgr.DrawQuadrangle(CZaraPoint(0, 0), CZaraPoint(1, 0), CZaraPoint(1, 1), CZaraPoint(0, 1), m_fill, m_line, 3.0);
    ASSERT_EQ((Ops{"FillGeometry", "DrawLine", "DrawLine", "DrawLine", "DrawLine"}), m_mgr.Ops());
    EXPECT_EQ(3.0, m_mgr.calls[4].dWidth);

    m_mgr.calls.clear();
    m_mgr.SetClipEllipse(m_ellipse, CZaraGraphicsManager::CLIP_EXCLUDE);
    // No mode is passed here, so the check below on the second call pins the default, which is to
    // intersect with the current clip.
    m_mgr.SetClipRect(CZaraRect(0, 0, 5, 5));
    ASSERT_EQ(2u, m_mgr.calls.size());
    EXPECT_EQ("ellipse", m_mgr.calls[0].geometryKind);
    EXPECT_EQ(CZaraGraphicsManager::CLIP_EXCLUDE, m_mgr.calls[0].nMode);
    EXPECT_EQ(CZaraGraphicsManager::CLIP_INTERSECT, m_mgr.calls[1].nMode);
}

}  // namespace
