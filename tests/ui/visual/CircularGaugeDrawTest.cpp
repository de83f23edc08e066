// Painting of the circular gauge into DIB sections: the frame and face in
// the dial square, tick marks and labels with their caches, closed scales
// drawing one of their coinciding ticks, needles in the dynamic layer over
// the cached static one, needle geometry and level-bar fills.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "CZaraCircularGaugeImpl.h"
#include "GaugeTestSupport.h"
#include "VisualTestCanvas.h"

namespace {

// Paints gauges into a memory canvas and judges them by pixel colours, by the tick marks a probe
// records, or by the tick and label positions the scale keeps from its last paint. A paint runs
// the static pass, which is cached, and then the dynamic pass with the needles. Tests that change
// colours or the frame size therefore call SetDirty before painting again. Two of the gauges here
// alter drawing: one lengthens the label of 0, the other computes a scale without drawing it, for
// positions far off the canvas.
const DWORD kRed = 0xFF0000;
// Each channel is fully on or fully off, so pixels can be compared exactly and one blended at an
// edge matches none of these colours.
const DWORD kGreen = 0x00FF00;
const DWORD kBlue = 0x0000FF;
const DWORD kYellow = 0xFFFF00;
const DWORD kMagenta = 0xFF00FF;

// A gauge that records the tick marks it draws and exposes its caches.
class CProbeGauge : public CZaraCircularGaugeImpl {
public:
    // Notes the value and whether the tick is major, then lets the base class draw it, so a probe
    // paints like an ordinary gauge.
    void OnDrawTickMark(CZaraGraphicsManager* pGM, const CZaraPoint& pt1, const CZaraPoint& pt2, int nStyle,
                        BOOL bMajor, double dblValue, double dblAngle, int nScale, const CZaraBrush& brFill,
                        const CZaraBrush& brOutline) override
    {
        // A set, so a value drawn twice counts once. Nothing here clears it: ticks add up over
        // several paints of the same gauge.
        m_ticks.insert(dblValue);
        m_majors[dblValue] = bMajor;
        CZaraCircularGaugeImpl::OnDrawTickMark(pGM, pt1, pt2, nStyle, bMajor, dblValue, dblAngle, nScale, brFill,
                                               brOutline);
    }
    // Only the frame and the face: every other brush of the set empty.
    void PlainColours()
    {
        CZaraCircularGaugeColors& c = GetColors();
        // A fresh colour set comes with brushes of its own, hence the Empty calls after this
        // assignment. In the other order they would be undone.
        c = CZaraCircularGaugeColors();
        c.m_brPointer.Empty();
        c.m_brPointerOutline.Empty();
        c.m_brText.Empty();
        c.m_brCap.Empty();
        c.m_brCapOutline.Empty();
        c.m_brTickMark.Empty();
        c.m_brTickMarkOutline.Empty();
        c.m_brFrame = SolidBrush(kRed);
        c.m_brFrameOutline = SolidBrush(kBlue);
        c.m_brFill = SolidBrush(kGreen);
        SetCapSize(0.0);
        // The colours were changed through a reference, so the cached static layer has to be
        // dropped explicitly.
        SetDirty();
    }
    using CZaraCircularGaugeImpl::CountScaleTicks;
    // Paints the way visual controls do: static pass, then dynamic pass.
    void Paint(CCanvas& canvas)
    {
        canvas.Paint([this](CZaraGraphicsManager* pGM) {
            // The static pass must come first: the second pass lays the needles over it.
            OnDraw(pGM, GetRect(), 1);
            OnDraw(pGM, GetRect(), 2);
        });
    }
    std::set<double> m_ticks;
    std::map<double, BOOL> m_majors;
};

// A probe whose label of 0 is longer than any other.
class CLongZeroGauge : public CProbeGauge {
public:
    // The base class formats first, so labels other than 0 keep their usual text. The comparison
    // with 0.0 can be exact because the scales used here reach 0 without rounding, as in 100 - 20
    // * 5.
    void FormatLabel(CString& strLabel, const CString& strFormat, double dblValue, int nScale) override
    {
        CProbeGauge::FormatLabel(strLabel, strFormat, dblValue, nScale);
        if (dblValue == 0.0)
            strLabel = L"0 at the end of the scale";
    }
};

// A gauge whose scale is walked without painting, so that far-off tick and
// label positions never reach the graphics manager.
class CFarScaleGauge : public CZaraCircularGaugeImpl {
public:
    // Only the drawing is left out. The scale still works out and stores its tick positions and
    // label rectangles, which the tests read.
    void OnDrawTickMark(CZaraGraphicsManager*, const CZaraPoint&, const CZaraPoint&, int, BOOL, double, double, int,
                        const CZaraBrush&, const CZaraBrush&) override
    {
    }
    void DrawTickMarkLabel(CZaraGraphicsManager*, const CZaraTextFormat&, const CZaraRect&, const CString&, double,
                           int, const CZaraBrush&) override
    {
    }
    // Writes the member directly, so the caller has to follow it with SetDirty.
    void SetLabelsOutside(BOOL bSet) { m_bLabelsOutside = bSet; }
    using CZaraCircularGaugeImpl::GetDrawRatio;
};

// The label rectangles and tick lengths of a painted scale.
struct ScaleLook {
    std::vector<CZaraRect> labels;
    std::vector<double> lengths;
    double dblMaxLabel;
};

// Paints the gauge afresh and copies what the paint left in scale 0. The result holds copies, so
// it stays valid when the same gauge is painted again with other settings.
ScaleLook LookOfScale(CCanvas& canvas, CProbeGauge& gauge)
{
    ScaleLook look;
    // Without this the cached layer could be reused, and the arrays would still describe the
    // previous settings.
    gauge.SetDirty();
    gauge.Paint(canvas);
    const CZaraCircularGaugeScale* pScale = gauge.GetCircularScale(0);
    for (INT_PTR i = 0; i < pScale->m_arLabelRects.GetSize(); ++i)
        look.labels.push_back(pScale->m_arLabelRects[i]);
    for (INT_PTR i = 0; i < pScale->m_arTickMarksOuter.GetSize(); ++i)
        look.lengths.push_back(std::hypot(pScale->m_arTickMarksOuter[i].x - pScale->m_arTickMarksInner[i].x,
                                          pScale->m_arTickMarksOuter[i].y - pScale->m_arTickMarksInner[i].y));
    // Measuring text needs a graphics manager, which exists only inside a canvas paint;
    // dblMaxLabel has no value until this has run.
    canvas.Paint([&](CZaraGraphicsManager* pGM) { look.dblMaxLabel = gauge.GetMaxLabelSize(pGM, 0); });
    return look;
}

// The sizes are asserted before the elements are compared, which keeps the indexing in range. A
// failed ASSERT ends just this helper, and the calling test goes on.
void ExpectSameLook(const ScaleLook& expected, const ScaleLook& actual)
{
    ASSERT_EQ(expected.labels.size(), actual.labels.size());
    for (size_t i = 0; i < expected.labels.size(); ++i) {
        EXPECT_DOUBLE_EQ(expected.labels[i].left, actual.labels[i].left) << "label " << i;
        EXPECT_DOUBLE_EQ(expected.labels[i].top, actual.labels[i].top) << "label " << i;
        EXPECT_DOUBLE_EQ(expected.labels[i].right, actual.labels[i].right) << "label " << i;
        EXPECT_DOUBLE_EQ(expected.labels[i].bottom, actual.labels[i].bottom) << "label " << i;
    }
    ASSERT_EQ(expected.lengths.size(), actual.lengths.size());
    for (size_t i = 0; i < expected.lengths.size(); ++i)
        EXPECT_DOUBLE_EQ(expected.lengths[i], actual.lengths[i]) << "tick " << i;
    EXPECT_DOUBLE_EQ(expected.dblMaxLabel, actual.dblMaxLabel);
}

TEST(CircularGaugeDrawTest, TheFrameAndFaceFillTheCentredSquare)
{
    CCanvas canvas(300, 200);
    CProbeGauge gauge;
    gauge.SetRect(CZaraRect(0, 0, 300, 200));
    gauge.PlainColours();
    gauge.Paint(canvas);

    // The dial is the 200 by 200 square in the middle, x from 50 to 250. The first point is left
    // of it; the second is inside the square but outside the circle.
    EXPECT_EQ(0u, canvas.At(30, 100)) << "beside the square";
    EXPECT_EQ(0u, canvas.At(55, 5)) << "the square's corner";
    // The frame ellipse lies in the square less one unit; the face is five
    // units (the frame size) further in.
    EXPECT_EQ(kRed, canvas.At(54, 100));
    // The frame begins at x = 51 and the face at 56, so 54 is still frame while 60 is face.
    EXPECT_EQ(kGreen, canvas.At(60, 100));
    EXPECT_EQ(kGreen, canvas.At(150, 100));
    EXPECT_EQ(kRed, canvas.At(150, 3));

    // A frame size of 2 or less: the whole dial is face.
    gauge.SetFrameSize(2);
    gauge.SetDirty();
    // Wipes the old picture so that no earlier pixel can pass for a new one. Pixel 54, frame
    // before, must now be face.
    canvas.Clear();
    gauge.Paint(canvas);
    EXPECT_EQ(kGreen, canvas.At(54, 100));
}

TEST(CircularGaugeDrawTest, TheInverseFrameBrushIsDerivedFromTheFrameBrush)
{
    CCanvas canvas(100, 100);
    CZaraCircularGaugeImpl gauge;
    gauge.SetRect(CZaraRect(0, 0, 100, 100));
    CZaraCircularGaugeColors& colors = gauge.GetColors();
    colors.SetTheme(CZaraCircularGaugeColors::ThemeGold);
    // Layer value 3 is 1 | 2, both passes in one call. The inverse brush is worked out while
    // painting, so it can be compared only afterwards.
    canvas.Paint([&gauge](CZaraGraphicsManager* pGM) { gauge.OnDraw(pGM, gauge.GetRect(), 3); });
    EXPECT_TRUE(colors.m_brFrameInv == CZaraBrush(colors.m_brFrame.GetGradientColor(), colors.m_brFrame.GetColor(),
                                                  colors.m_brFrame.GetGradientType(), colors.m_brFrame.GetOpacity()))
        << "the frame's colours swapped";

    // A solid frame brush has no second colour to swap: it is taken as it is.
    colors.SetTheme(6);
    colors.m_brFrame = SolidBrush(kRed);
    // The brush was replaced behind the gauge's back; a repaint from the cache would leave the
    // earlier inverse brush in place.
    gauge.SetDirty();
    canvas.Paint([&gauge](CZaraGraphicsManager* pGM) { gauge.OnDraw(pGM, gauge.GetRect(), 3); });
    EXPECT_TRUE(colors.m_brFrameInv == colors.m_brFrame);
}

TEST(CircularGaugeDrawTest, TheDefaultScaleHasTwentyOneTicksAndElevenLabels)
{
    CCanvas canvas(200, 200);
    CProbeGauge gauge;
    gauge.SetRect(CZaraRect(0, 0, 200, 200));
    gauge.Paint(canvas);

    CZaraCircularGaugeScale* pScale = gauge.GetCircularScale(0);
    // 0 to 100 in steps of 5 gives 100 / 5 + 1 = 21 ticks, and every second one is major with a
    // label: 11.
    ASSERT_EQ(21, pScale->m_arTickMarksOuter.GetSize());
    EXPECT_EQ(11, pScale->m_arLabelRects.GetSize());
    EXPECT_EQ(21u, gauge.m_ticks.size());
    // The tick of 50 points straight up; majors are twice as long.
    const CZaraPoint& ptTop = pScale->m_arTickMarksOuter[10];
    // Tick 10 is the value 50, halfway along the sweep from 225 to -45 degrees: 225 - 135 = 90,
    // straight up.
    EXPECT_NEAR(100.0, ptTop.x, 1e-9);
    EXPECT_LT(ptTop.y, 100.0);
    // Reads the arrays through the scale pointer at each call, so it also measures the ticks of
    // the later paint.
    const auto length = [pScale](int i) {
        return std::hypot(pScale->m_arTickMarksOuter[i].x - pScale->m_arTickMarksInner[i].x,
                          pScale->m_arTickMarksOuter[i].y - pScale->m_arTickMarksInner[i].y);
    };
    EXPECT_NEAR(10.0, length(10), 1e-9);
    EXPECT_NEAR(5.0, length(11), 1e-9);
    // Labels sit inside the ticks, towards the centre.
    const CZaraRect& rectLabel = pScale->m_arLabelRects[5];
    // Label 5 belongs to tick 10. Since y grows downwards, a larger top means nearer to the
    // centre.
    EXPECT_GT(rectLabel.top, pScale->m_arTickMarksInner[10].y);

    // Majors every three steps, and always the last tick.
    gauge.SetMajorTickMarkStep(3.0);
    gauge.Paint(canvas);
    // The arrays are refilled by each paint, not extended, or the earlier 11 labels would be
    // counted as well.
    EXPECT_EQ(8, pScale->m_arLabelRects.GetSize()) << "0, 15, ..., 90 and 100";
    // Tick 20 is no multiple of 3 and is major only because it is the last; tick 19 keeps the
    // short length.
    EXPECT_NEAR(10.0, length(20), 1e-9);
    EXPECT_NEAR(5.0, length(19), 1e-9);
}

// A major tick step counts by its size: a negative step, or one beyond the
// int range, marks the ticks its size marks.
TEST(CircularGaugeDrawTest, AMajorStepMarksTheTicksItsSizeMarks)
{
    // The sign is dropped and a fraction rounded: -2.6 becomes 3. A step of 7 marks ticks 0, 7, 14
    // and the last, 4 labels. Steps far beyond the 21 ticks, like 1000, leave just the first and
    // last, and values too large for an int must end the same way.
    const struct {
        double dblStep;
        double dblSameAs;
        size_t nLabels;
    } cases[] = {
        {-2.0, 2.0, 11},  {-3.0, 3.0, 8},     {-2.6, 3.0, 8},     {-1.0, 1.0, 21},
        {-7.0, 7.0, 4},   {1e20, 1000.0, 2},  {-1e20, 1000.0, 2}, {3e9, 1000.0, 2},
    };
    CCanvas canvas(200, 200);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dblStep << " as " << c.dblSameAs);
        CProbeGauge gauge;
        gauge.SetRect(CZaraRect(0, 0, 200, 200));
        gauge.SetMajorTickMarkStep(c.dblSameAs);
        const ScaleLook expected = LookOfScale(canvas, gauge);
        // Guards against an empty comparison: two scales without labels would look alike whatever
        // the step did.
        ASSERT_EQ(c.nLabels, expected.labels.size());
        ASSERT_GT(expected.dblMaxLabel, 0.0);
        gauge.SetMajorTickMarkStep(c.dblStep);
        // The same gauge is used with only the step changed, so any difference in the look comes
        // from the step.
        ExpectSameLook(expected, LookOfScale(canvas, gauge));
    }
}

// A scale that starts where it finishes has its one tick and label at the
// start angle.
TEST(CircularGaugeDrawTest, AScaleOfOneValueDrawsItsTickAtTheStartAngle)
{
    // With start equal to finish there is no span to divide by, so the angle can't come from the
    // value's share of the range. The rows vary the value's sign, and the third has no sweep
    // either.
    const struct {
        double dblValue;
        double dblStartAngle, dblFinishAngle;
    } cases[] = {
        {50.0, 225.0, -45.0},
        {-10.0, 225.0, -45.0},
        {0.0, 90.0, 90.0},
        {30.0, 10.0, 300.0},
    };
    CCanvas canvas(200, 200);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dblValue << " at " << c.dblStartAngle);
        CProbeGauge gauge;
        gauge.SetRect(CZaraRect(0, 0, 200, 200));
        gauge.SetScaleAngles(c.dblStartAngle, c.dblFinishAngle);
        gauge.SetRange(c.dblValue, c.dblValue);
        gauge.Paint(canvas);
        EXPECT_EQ(std::set<double>{c.dblValue}, gauge.m_ticks);
        const CZaraCircularGaugeScale* pScale = gauge.GetCircularScale(0);
        ASSERT_EQ(1, pScale->m_arTickMarksOuter.GetSize());
        ASSERT_EQ(1, pScale->m_arLabelRects.GetSize());
        const double a = c.dblStartAngle * 3.14159265358979323846 / 180.0;
        // Takes the point relative to the centre with y turned upwards. The first check is a cross
        // product, zero on the line through the centre at angle a; the second is a dot product,
        // positive on the start side only. At 225 degrees the point dx = dy = -50 gives 0 and
        // about 70.7, while its opposite at +50 would pass the first check but fail the second.
        const auto expectOnStartLine = [&](const CZaraPoint& pt, const char* what) {
            const double dx = pt.x - 100.0;
            const double dy = 100.0 - pt.y;
            EXPECT_NEAR(0.0, dx * std::sin(a) - dy * std::cos(a), 1e-6) << what << " off the start line";
            EXPECT_GT(dx * std::cos(a) + dy * std::sin(a), 0.0) << what << " on the start side";
        };
        expectOnStartLine(pScale->m_arTickMarksOuter[0], "outer end");
        expectOnStartLine(pScale->m_arTickMarksInner[0], "inner end");
        expectOnStartLine(pScale->m_arLabelRects[0].CenterPoint(), "label");
        // The centre point alone would also suit a rectangle without any area.
        EXPECT_FALSE(pScale->m_arLabelRects[0].IsRectEmpty());
    }
}

// The largest frame size still measures the tick radius and the label
// distance by its full value.
TEST(CircularGaugeDrawTest, TheLargestFrameSizeMovesTicksAndLabelsByItsFullValue)
{
    // The rows cover the ways the frame size enters the result: through the tick radius, through
    // the label distance, or through both.
    const struct {
        const char* name;
        BOOL bOutside, bRotate, bEquidistant;
    } cases[] = {
        {"labels outside", TRUE, FALSE, FALSE},
        {"rotated labels", FALSE, TRUE, FALSE},
        {"equidistant labels", FALSE, FALSE, TRUE},
        {"rotated labels outside", TRUE, TRUE, FALSE},
    };
    CCanvas canvas(200, 200);
    const CZaraPoint c(100.0, 100.0);
    const double R = 90.0;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        CFarScaleGauge gauge;
        gauge.SetRect(CZaraRect(0, 0, 200, 200));
        gauge.SetFrameSize(INT_MAX);
        gauge.SetLabelsOutside(row.bOutside);
        gauge.SetRotateLabels(row.bRotate);
        gauge.SetEquidistantLabels(row.bEquidistant);
        // The outside flag was written straight into the member, so the gauge is marked dirty
        // here.
        gauge.SetDirty();
        double dblLabel = 0.0;
        canvas.Paint([&](CZaraGraphicsManager* pGM) {
            dblLabel = gauge.GetMaxLabelSize(pGM, 0);
            // Calls the scale directly with a chosen centre and radius, so the expected distances
            // below depend on R alone and not on how OnDraw derives a radius.
            gauge.OnDrawScale(pGM, 0, c, R);
        });
        ASSERT_GT(dblLabel, 0.0);
        const CZaraCircularGaugeScale* pScale = gauge.GetCircularScale(0);
        ASSERT_EQ(21, pScale->m_arTickMarksOuter.GetSize());
        ASSERT_EQ(11, pScale->m_arLabelRects.GetSize());

        const double r = gauge.GetDrawRatio();
        // The sum is made in double: INT_MAX + 1 overflows an int, whereas 2147483648 is exact in
        // a double.
        const double dblFrame = (static_cast<double>(INT_MAX) + 1.0) * r + dblLabel;
        // Labels outside need their room between frame and ticks, so the whole of dblFrame comes
        // off the tick radius; otherwise the ticks don't depend on the frame size.
        const double dblOuter =
            R - (pScale->m_dblOffsetFromFrame + 1.0) * r - (row.bOutside ? dblFrame : 0.0);
        const double dblInner = dblOuter - pScale->m_dblMajorTickMarkSize * r;
        // Half the room is the distance from the tick end to the middle of the label. It counts
        // inwards for rotated or equidistant labels and outwards for the rest.
        const double dblLabelShift = row.bRotate || row.bEquidistant ? -dblFrame / 2.0 : dblFrame / 2.0;
        // Outside labels are measured from the outer tick end, the others from the inner one.
        const double dblLabelAt = (row.bOutside ? dblOuter : dblInner) + dblLabelShift;

        const double a = 225.0 * 3.14159265358979323846 / 180.0;
        // Signed distance from the centre along the start angle, with y turned upwards. It goes
        // negative beyond the centre, where these huge offsets put the points; a plain length
        // would lose that sign.
        const auto along = [&](const CZaraPoint& pt) { return (pt.x - c.x) * std::cos(a) - (pt.y - c.y) * std::sin(a); };
        // The tolerance is wider than elsewhere because neighbouring doubles near 2^31 are already
        // about 5e-7 apart.
        EXPECT_NEAR(dblOuter, along(pScale->m_arTickMarksOuter[0]), 1e-3);
        EXPECT_NEAR(dblInner, along(pScale->m_arTickMarksInner[0]), 1e-3);
        EXPECT_NEAR(dblLabelAt, along(pScale->m_arLabelRects[0].CenterPoint()), 1e-3);
    }
}

TEST(CircularGaugeDrawTest, AZeroStepDrawsNoTicksInsteadOfHanging)
{
    CCanvas canvas(100, 100);
    CProbeGauge gauge;
    gauge.SetRect(CZaraRect(0, 0, 100, 100));
    gauge.SetScaleStep(0.0);
    gauge.Paint(canvas);
    EXPECT_TRUE(gauge.m_ticks.empty());
    // Not zero, but 100 / 1e-9 would be 1e11 ticks, too many to walk. The record is never cleared,
    // so its being empty below covers both paints.
    gauge.SetScaleStep(1e-9);
    gauge.Paint(canvas);
    EXPECT_TRUE(gauge.m_ticks.empty());
}

// A step or range that gives no finite tick count walks no ticks, as one
// giving more than the cap does.
TEST(CircularGaugeDrawTest, ScalesWithoutAFiniteTickCountHaveNoTicks)
{
    const double kInf = std::numeric_limits<double>::infinity();
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double dblStart, dblFinish, dblStep;
        int nTicks;
    };
    // A descending range counts like an ascending one. 1e9 / 1e-3 is finite but far over the cap,
    // 100 / 1e-310 overflows to infinity, and infinity minus infinity is NaN. None of these may
    // reach a conversion to int as a count.
    const Case cases[] = {
        {0.0, 100.0, 5.0, 21},
        {100.0, 0.0, 5.0, 21},
        {0.0, 1e9, 1e-3, 0},
        {0.0, 100.0, 1e-310, 0},
        {0.0, 100.0, kNaN, 0},
        {kInf, kInf, 1.0, 0},
        {-kInf, -kInf, 1.0, 0},
        {0.0, kInf, 1.0, 0},
    };
    for (const Case& c : cases) {
        CZaraGaugeScaleObject scale;
        scale.m_dblStart = c.dblStart;
        scale.m_dblFinish = c.dblFinish;
        scale.m_dblStep = c.dblStep;
        // Counts from the scale object alone, so no gauge has to be painted with such values.
        EXPECT_EQ(c.nTicks, CProbeGauge::CountScaleTicks(scale))
            << c.dblStart << ".." << c.dblFinish << " by " << c.dblStep;
    }
}

// The finish of an ascending scale is always a major tick with its label; a
// descending scale forces only its first tick major, so its 0 takes neither
// the major length nor a label, nor a place in the label size.
TEST(CircularGaugeDrawTest, OnlyAnAscendingScaleForcesItsFinishMajor)
{
    // The major step of 3 does not divide the 20 steps, so the finish, tick 20, is major only if
    // it is forced. Ticks 0, 3, ..., 18 give 7 labels, and the forced finish makes the eighth.
    const struct {
        const char* name;
        double dblStart, dblFinish;
        BOOL bFinishMajor;
        INT_PTR nLabels;
    } cases[] = {
        {"0..100", 0.0, 100.0, TRUE, 8},   // 0, 15, ..., 90 and 100
        {"100..0", 100.0, 0.0, FALSE, 7},  // 100, 85, ..., 10
    };
    CCanvas canvas(200, 200);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CProbeGauge plain;
        CLongZeroGauge gauge;
        // Both probes get the same settings and differ only in the text for 0, so a difference in
        // label size can come from nothing else.
        for (CProbeGauge* pGauge : {static_cast<CProbeGauge*>(&plain), static_cast<CProbeGauge*>(&gauge)}) {
            pGauge->SetRect(CZaraRect(0, 0, 200, 200));
            pGauge->SetRange(c.dblStart, c.dblFinish);
            pGauge->SetMajorTickMarkStep(3.0);
            pGauge->Paint(canvas);
        }
        // Checked before the lookups below, since operator[] would answer FALSE for a tick that
        // was never drawn.
        ASSERT_EQ(21u, gauge.m_ticks.size());
        EXPECT_EQ(c.bFinishMajor, gauge.m_majors[c.dblFinish]);
        EXPECT_TRUE(gauge.m_majors[c.dblStart]);
        EXPECT_EQ(c.nLabels, gauge.GetCircularScale(0)->m_arLabelRects.GetSize());
        double dblPlain = 0.0, dblLong = 0.0;
        canvas.Paint([&](CZaraGraphicsManager* pGM) {
            // In the descending case 0 has no label, so its long text must leave the size as it is
            // in the plain gauge.
            dblPlain = plain.GetMaxLabelSize(pGM, 0);
            dblLong = gauge.GetMaxLabelSize(pGM, 0);
        });
        // The 0 is the start of the ascending scale: its long label counts.
        EXPECT_EQ(c.bFinishMajor, dblLong > dblPlain);
    }
}

TEST(CircularGaugeDrawTest, AClosedScaleDrawsOneOfItsCoincidingEndTicks)
{
    CCanvas canvas(200, 200);
    for (BOOL bDrawLast : {TRUE, FALSE}) {
        // A new gauge for each round, because the recorded ticks would otherwise add up.
        CProbeGauge gauge;
        gauge.SetRect(CZaraRect(0, 0, 200, 200));
        gauge.SetScaleStep(1.0);
        // Values 0 to 12 in steps of 1 make 13 ticks, but 0 and 12 meet at 90 degrees. The flag
        // chooses which of the two is drawn, leaving 12.
        gauge.SetClosedRange(0.0, 12.0, 90.0, bDrawLast, TRUE);
        gauge.Paint(canvas);
        EXPECT_EQ(12u, gauge.m_ticks.size()) << bDrawLast;
        EXPECT_EQ(bDrawLast ? 1u : 0u, gauge.m_ticks.count(12.0));
        EXPECT_EQ(bDrawLast ? 0u : 1u, gauge.m_ticks.count(0.0));
    }
}

TEST(CircularGaugeDrawTest, NeedlesMoveInTheDynamicLayerOverTheCachedStaticLayer)
{
    CCanvas canvas(200, 200);
    CProbeGauge gauge;
    gauge.SetRect(CZaraRect(0, 0, 200, 200));
    gauge.PlainColours();
    // Must follow PlainColours, which empties the pointer brush.
    gauge.GetColors().m_brPointer = SolidBrush(kYellow);
    gauge.SetValue(50.0, 0, 0);
    gauge.Paint(canvas);
    ASSERT_FALSE(gauge.GetCacheImage().IsNull()) << "the static layer is cached";
    // 50 points to 90 degrees, so the needle covers the pixel 40 above the centre.
    EXPECT_EQ(kYellow, canvas.At(100, 60)) << "the needle points up";
    EXPECT_EQ(kGreen, canvas.At(140, 140));

    gauge.SetValue(100.0, 0, 0);  // -45 degrees: down and right
    EXPECT_FALSE(gauge.GetCacheImage().IsNull()) << "a value change keeps the cache";
    // The canvas is wiped but the cache kept, so the red frame found below can only have been put
    // back from the cached layer.
    canvas.Clear();
    gauge.Paint(canvas);
    EXPECT_EQ(kGreen, canvas.At(100, 60));
    // At -45 degrees the needle runs along the diagonal, which crosses (140, 140).
    EXPECT_EQ(kYellow, canvas.At(140, 140));
    EXPECT_EQ(kRed, canvas.At(3, 100)) << "the frame comes from the cache";

    gauge.SetDirty();
    EXPECT_TRUE(gauge.GetCacheImage().IsNull()) << "dirty drops the cache";
}

TEST(CircularGaugeDrawTest, NeedleLengthAndWidthFollowSizeAndAreClamped)
{
    CZaraCircularGaugeImpl gauge;
    gauge.SetRect(CZaraRect(0, 0, 200, 200));
    gauge.SetValue(50.0, 0, 0);
    // Both values lie outside their limits on purpose: the size below 0.5, the width above a tenth
    // of the radius.
    CZaraCircularGaugePointer needle(CZaraCircularGaugePointer::NeedleTriangle, 0.3, 30.0);
    gauge.ModifyPointer(0, needle);

    CZaraPointsArray points;
    // For a radius of 80 the length becomes 0.5 * 80 = 40 and the width 80 / 10 = 8. Points 0 and
    // 1 are the base and point 2 is the tip; with the needle upright the base is level, so its
    // width is the difference in x.
    gauge.CreatePointerPoints(80.0, points, 0, FALSE);
    ASSERT_EQ(3, points.GetSize());
    EXPECT_NEAR(100.0, points[2].x, 1e-9);
    EXPECT_NEAR(100.0 - 40.0, points[2].y, 1e-9) << "a size below 0.5 counts as half the radius";
    EXPECT_NEAR(8.0, std::fabs(points[0].x - points[1].x), 1e-9) << "the width is a tenth of the radius at most";

    needle.m_nStyle = CZaraCircularGaugePointer::MarkerCircle;
    needle.m_dblWidth = 3.0;
    gauge.ModifyPointer(0, needle);
    // A circle marker yields two points of different kinds: the first is a position, the second
    // carries the size in x.
    gauge.CreatePointerPoints(80.0, points, 0, FALSE);
    ASSERT_EQ(2, points.GetSize());
    EXPECT_NEAR(60.0 + 2.0, points[0].y, 1e-9);
    EXPECT_EQ(3.0, points[1].x);

    needle.m_nStyle = 8;
    gauge.ModifyPointer(0, needle);
    gauge.CreatePointerPoints(80.0, points, 0, FALSE);
    // The array held two points from the marker, so it has to be emptied and not merely left
    // alone.
    EXPECT_EQ(0, points.GetSize()) << "no such style";
}

TEST(CircularGaugeDrawTest, LevelBarsFillUpToTheirValue)
{
    CCanvas canvas(200, 200);
    CProbeGauge gauge;
    gauge.SetRect(CZaraRect(0, 0, 200, 200));
    gauge.PlainColours();
    gauge.AddLevelBar(CZaraBrush(), CZaraBrush(), SolidBrush(kMagenta), 0, 10.0);
    // The bar starts at 225 degrees and at 50 ends straight up, so it covers the left half only.
    gauge.SetLevelBarValue(50.0, 0, 0);
    gauge.Paint(canvas);

    // Looks along the row through the centre for a single magenta pixel, so the test doesn't
    // depend on the bar's exact radius.
    const auto magentaOnRow = [&canvas](int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            if (canvas.At(x, 100) == kMagenta)
                return true;
        return false;
    };
    EXPECT_TRUE(magentaOnRow(0, 100)) << "left of the centre: below 50";
    // On the right, this row lies at 0 degrees, the value 225 / 270 * 100, about 83. A bar up to
    // 50 stops short of it and one up to 100 passes it.
    EXPECT_FALSE(magentaOnRow(100, 200)) << "right of the centre: above 50";

    gauge.SetLevelBarValue(100.0, 0, 0);
    canvas.Clear();
    gauge.Paint(canvas);
    EXPECT_TRUE(magentaOnRow(100, 200));
}

}  // namespace
