// The linear gauge: ticks and labels along straight scales (fractional
// steps, reversed scales, vertical layout), values from points, pointer
// geometry across the scale, level bars and the cached static layer.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "CZaraLinearGaugeImpl.h"
#include "GaugeTestSupport.h"
#include "VisualTestCanvas.h"

namespace {

// Checks the linear gauge by the points and values it computes and by the pixels it paints. A
// probe subclass records each tick and label as it is drawn, so counts, values and places can be
// compared without reading the canvas. Tests of geometry set a rectangle and a range and call
// ValueToPoint or GetValueFromPoint; tests of ticks, the cache and level bars paint first. Several
// cases push steps and ranges to the limits of doubles, where a span overflows or a half rounds to
// zero, and expect values to keep finite, ordered places even when the ticks are dropped.
const DWORD kLinearYellow = 0xFFFF00;
const DWORD kLinearMagenta = 0xFF00FF;

// The two drawing overrides record their arguments and then call the base, so painting still gives
// real pixels. The records hold the last Paint alone, so a test that reads them must paint after
// changing the gauge.
class CProbeLinear : public CZaraLinearGaugeImpl {
public:
    void OnDrawTickMark(CZaraGraphicsManager* pGM, const CZaraPoint& pt1, const CZaraPoint& pt2, int nStyle,
                        BOOL bMajor, double dblValue, int nScale, const CZaraBrush& brFill,
                        const CZaraBrush& brOutline) override
    {
        m_ticks.push_back(dblValue);
        m_nMajors += bMajor ? 1 : 0;
        CZaraLinearGaugeImpl::OnDrawTickMark(pGM, pt1, pt2, nStyle, bMajor, dblValue, nScale, brFill, brOutline);
    }
    void DrawTickMarkLabel(CZaraGraphicsManager* pGM, const CZaraTextFormat& format, const CZaraRect& rect,
                           const CString& strText, double dblValue, int nScale, const CZaraBrush& brText) override
    {
        m_labels.push_back(strText);
        m_labelRects.push_back(rect);
        CZaraLinearGaugeImpl::DrawTickMarkLabel(pGM, format, rect, strText, dblValue, nScale, brText);
    }
    // Empties the records first, then runs both drawing passes. The default scale records 21 ticks
    // here, not 42, so ticks are drawn in one pass of the two.
    void Paint(CCanvas& canvas)
    {
        m_ticks.clear();
        m_labels.clear();
        m_labelRects.clear();
        m_nMajors = 0;
        canvas.Paint([this](CZaraGraphicsManager* pGM) {
            OnDraw(pGM, GetRect(), 1);
            OnDraw(pGM, GetRect(), 2);
        });
    }
    using CZaraLinearGaugeImpl::CountTicks;
    using CZaraLinearGaugeImpl::CreateLevelBarShape;
    using CZaraLinearGaugeImpl::GetScaleArea;
    using CZaraLinearGaugeImpl::GetScalePadding;
    // Sets the largest label size by hand, so padding and area can be checked without painting.
    void SetMaxLabelSize(const CZaraSize& size) { m_sizeMaxLabel = size; }

    std::vector<double> m_ticks;
    std::vector<CString> m_labels;
    std::vector<CZaraRect> m_labelRects;
    int m_nMajors = 0;
};

TEST(LinearGaugeTest, ScalePaddingComesFromTheLabelsAndTheLevelBars)
{
    // Labels of 40 x 8: a quarter of the side along the scale.
    const struct {
        BOOL bVertical;
        int nStyle;
        // 0.0 stands for the default width: the last case gives a bulb 20 and 5, as a width of 10
        // would.
        double dblWidth;
        // The larger of a quarter of the label's side and the bar's own need. The quarter is 40 /
        // 4 = 10 on a horizontal scale and 8 / 4 = 2 on a vertical one; a bulb needs twice its
        // width at the start, so 6 gives 12.
        double dblStart;
        // A rounded or bulb bar needs half its width here: 30 gives 15, more than the label's 10,
        // and a vertical bulb of 6 gives 3, more than 2. On the horizontal bulb, 3 loses to 10.
        double dblEnd;
    } cases[] = {
        {FALSE, CZaraLinearGaugeImpl::LevelBarSquare, 6.0, 10.0, 10.0},
        {FALSE, CZaraLinearGaugeImpl::LevelBarRounded, 30.0, 15.0, 15.0},
        {FALSE, CZaraLinearGaugeImpl::LevelBarBulb, 6.0, 12.0, 10.0},
        {TRUE, CZaraLinearGaugeImpl::LevelBarBulb, 6.0, 12.0, 3.0},
        {TRUE, CZaraLinearGaugeImpl::LevelBarBulb, 0.0, 20.0, 5.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bVertical << " " << c.nStyle << " " << c.dblWidth);
        CProbeLinear gauge;
        gauge.SetVertical(c.bVertical);
        gauge.SetMaxLabelSize(CZaraSize(40.0, 8.0));
        gauge.AddLevelBar(CZaraBrush(), CZaraBrush(), CZaraBrush(), 0, c.dblWidth, 0.0, c.nStyle);
        const auto padding = gauge.GetScalePadding();
        EXPECT_DOUBLE_EQ(c.dblStart, padding.dblStart);
        EXPECT_DOUBLE_EQ(c.dblEnd, padding.dblEnd);
    }
}

// The frame's room along the scale is its full size, even at the largest.
TEST(LinearGaugeTest, TheLargestFrameSizeKeepsItsFullRoomAlongTheScale)
{
    const struct {
        BOOL bVertical;
        int nFrameSize;
    } cases[] = {
        {FALSE, 4},
        {TRUE, 4},
        {FALSE, INT_MAX},
        {TRUE, INT_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bVertical << " " << c.nFrameSize);
        CProbeLinear gauge;
        gauge.SetVertical(c.bVertical);
        gauge.SetFrameSize(c.nFrameSize);
        gauge.SetMaxLabelSize(CZaraSize(40.0, 8.0));
        const CZaraRect rect(0.0, 0.0, 300.0, 300.0);
        const CZaraGaugeScaleObject* pScale = gauge.GetScale(0);
        ASSERT_NE(nullptr, pScale);
        const CZaraRect area = gauge.GetScaleArea(rect, *pScale, FALSE);
        const CZaraSize& ratio = gauge.GetScaleRatio();
        // The sum is done in doubles: INT_MAX + 1 overflows an int, while here it is 2147483648. A
        // frame of 4 gives 5, so with a ratio of 1 the horizontal area runs from 25 to 275.
        const double dblFrame = static_cast<double>(c.nFrameSize) + 1.0;
        if (!c.bVertical) {
            EXPECT_DOUBLE_EQ(20.0 + dblFrame * ratio.cx, area.left);
            EXPECT_DOUBLE_EQ(300.0 - 20.0 - dblFrame * ratio.cx, area.right);
        } else {
            EXPECT_DOUBLE_EQ(4.0 + dblFrame * ratio.cy, area.top);
            EXPECT_DOUBLE_EQ(300.0 - 4.0 - dblFrame * ratio.cy, area.bottom);
        }
    }
}

TEST(LinearGaugeTest, NewGaugeHasOneScaleNoPointerAndIsAPane)
{
    CZaraLinearGaugeImpl gauge;
    EXPECT_EQ(1, gauge.GetScalesCount());
    EXPECT_EQ(0, gauge.GetDataCount());
    EXPECT_EQ(2, gauge.GetFrameSize());
    EXPECT_EQ(1u, gauge.GetEditFlags());
    VARIANT self, role;
    // VT_I4 with 0 is CHILDID_SELF: the role asked for is the gauge's own, not a child's.
    self.vt = VT_I4;
    self.lVal = 0;
    ASSERT_EQ(S_OK, gauge.get_accRole(self, &role));
    EXPECT_EQ(ROLE_SYSTEM_PANE, role.lVal);
    EXPECT_EQ(100.0, gauge.GetDefaultGaugeSize(NULL, NULL).cx);
    gauge.SetVertical(TRUE);
    EXPECT_EQ(20.0, gauge.GetDefaultGaugeSize(NULL, NULL).cx);

    // Scale 1 does not exist, so nothing is added and the next pointer still gets index 0.
    EXPECT_EQ(-1, gauge.AddPointer(CZaraLinearGaugePointer(), 1));
    // The range is set before the pointer is added because a new pointer takes the scale's start
    // as its value, here 10.
    gauge.SetRange(10.0, 90.0);
    ASSERT_EQ(0, gauge.AddPointer(CZaraLinearGaugePointer(CZaraLinearGaugePointer::PointerDiamond)));
    EXPECT_EQ(10.0, gauge.GetValue(0));
    EXPECT_EQ(CZaraLinearGaugePointer::PointerDiamond, gauge.GetLinearPointer(0)->m_nStyle);
}

TEST(LinearGaugeTest, TheDefaultScaleDrawsTwentyOneTicksWithLabelsUnderTheMajors)
{
    CCanvas canvas(300, 60);
    CProbeLinear gauge;
    gauge.SetRect(CZaraRect(0, 0, 300, 60));
    gauge.Paint(canvas);
    // 0 to 100 by 5 is 20 steps and so 21 ticks; with every second one major, 11 majors carry the
    // labels.
    ASSERT_EQ(21u, gauge.m_ticks.size());
    EXPECT_EQ(11, gauge.m_nMajors);
    ASSERT_EQ(11u, gauge.m_labels.size());
    EXPECT_EQ(CString(L"0"), gauge.m_labels.front());
    EXPECT_EQ(CString(L"100"), gauge.m_labels.back());
    CZaraPoint ptStart, ptEnd;
    ASSERT_TRUE(gauge.ValueToPoint(0.0, ptStart));
    ASSERT_TRUE(gauge.ValueToPoint(100.0, ptEnd));
    EXPECT_LT(ptStart.x, ptEnd.x);
    EXPECT_NEAR(ptStart.x, gauge.m_labelRects.front().CenterPoint().x, 1e-9) << "centred under the tick";
    EXPECT_GT(gauge.m_labelRects.front().top, ptStart.y) << "below the scale line";
}

TEST(LinearGaugeTest, FractionalStepsReachTheFinishAndReversedScalesForceNoLastMajor)
{
    CCanvas canvas(300, 60);
    CProbeLinear gauge;
    gauge.SetRect(CZaraRect(0, 0, 300, 60));
    gauge.SetRange(0.0, 1.0);
    gauge.SetScaleStep(0.1);
    gauge.Paint(canvas);
    ASSERT_EQ(11u, gauge.m_ticks.size());
    // Ten additions of 0.1 end at 0.9999999999999999 and would miss the finish; dividing the
    // tick's index by 10 gives exactly 1.
    EXPECT_EQ(1.0, gauge.m_ticks.back()) << "computed as 10 / 10";
    // Exact equality matters: 3 x 0.1 is 0.30000000000000004, while 3 / 10 is the double written
    // 0.3.
    EXPECT_EQ(0.3, gauge.m_ticks[3]);

    gauge.SetRange(0.0, 100.0);
    gauge.SetScaleStep(5.0);
    // The major step counts ticks, not values: every third tick of 5 puts the majors 15 apart.
    gauge.SetMajorTickMarkStep(3.0);
    gauge.Paint(canvas);
    EXPECT_EQ(8, gauge.m_nMajors) << "0, 15, ..., 90 and the last";

    gauge.SetRange(100.0, 0.0);
    gauge.Paint(canvas);
    // 100, 85, 70, 55, 40, 25 and 10 are major; 0 is the last tick but falls between majors, and a
    // reversed scale doesn't force it.
    EXPECT_EQ(7, gauge.m_nMajors);
    CZaraPoint pt100, pt0;
    ASSERT_TRUE(gauge.ValueToPoint(100.0, pt100));
    ASSERT_TRUE(gauge.ValueToPoint(0.0, pt0));
    EXPECT_LT(pt100.x, pt0.x) << "the start sits at the left";
}

TEST(LinearGaugeTest, AZeroStepDrawsNoTicksInsteadOfHanging)
{
    CCanvas canvas(200, 40);
    CProbeLinear gauge;
    gauge.SetRect(CZaraRect(0, 0, 200, 40));
    gauge.SetScaleStep(0.0);
    gauge.Paint(canvas);
    EXPECT_TRUE(gauge.m_ticks.empty());
    CZaraPoint pt;
    EXPECT_TRUE(gauge.ValueToPoint(50.0, pt)) << "values keep their places";
}

// The walk of a scale from a by st to b, after the step multiplier: a
// subnormal step makes that multiplier infinite, so the ends become NaN
// (start 0) or both infinite (large ends), and such a walk has no ticks, as
// one over the cap has none.
TEST(LinearGaugeTest, WalksWithoutAFiniteTickCountHaveNoTicks)
{
    const double kInf = std::numeric_limits<double>::infinity();
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double a, b, st;
        int nTicks;
    };
    // The step carries the direction, so a reversed walk has a negative one. 1e6 / 1e-3 is a
    // billion ticks, over the cap, and such a walk gets none at all rather than being cut short at
    // the cap.
    const Case cases[] = {
        {0.0, 100.0, 5.0, 21},
        {100.0, 0.0, -5.0, 21},
        {0.0, 1e6, 1e-3, 0},
        {kNaN, kInf, -kInf, 0},
        {kInf, kInf, 1.0, 0},
        {-kInf, -kInf, -1.0, 0},
        {0.0, 100.0, kNaN, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nTicks, CProbeLinear::CountTicks(c.a, c.b, c.st)) << c.a << ".." << c.b << " by " << c.st;

    CCanvas canvas(200, 40);
    CProbeLinear gauge;
    gauge.SetRect(CZaraRect(0, 0, 200, 40));
    // 1e-310 is subnormal and its reciprocal overflows; 1e-300 has a finite one, but 1e300 x 2e10
    // overflows all the same. With 0 to 100 the latter stays finite at about 1e302 ticks, far over
    // the cap.
    for (const double dblStep : {1e-310, 1e-300}) {
        gauge.SetRange(1e9, 2e10);
        gauge.SetScaleStep(dblStep);
        gauge.Paint(canvas);
        EXPECT_TRUE(gauge.m_ticks.empty()) << dblStep;
        gauge.SetRange(0.0, 100.0);
        gauge.Paint(canvas);
        EXPECT_TRUE(gauge.m_ticks.empty()) << dblStep;
    }
}

// A step too small to scale by still leaves every value its place on the
// scale: pointers, bands and bars are placed as with an ordinary step.
TEST(LinearGaugeTest, ATinyStepLeavesValuesWhereAnOrdinaryStepPutsThem)
{
    // The reference differs from the gauges under test in its step alone, so a gap between the
    // points can be put down to the step. The values lie at 50, 62.5 and about 47.4 percent of
    // their scales.
    CProbeLinear reference;
    reference.SetRect(CZaraRect(0, 0, 200, 40));
    reference.SetScaleStep(5.0);
    struct Case {
        double dblStart, dblFinish, dblValue;
    };
    const Case cases[] = {{0.0, 100.0, 50.0}, {-100.0, 100.0, 25.0}, {1e9, 2e10, 1e10}};
    for (const Case& c : cases) {
        reference.SetRange(c.dblStart, c.dblFinish);
        CZaraPoint ptWant;
        ASSERT_TRUE(reference.ValueToPoint(c.dblValue, ptWant)) << c.dblValue;
        for (const double dblStep : {1e-310, 1e-300}) {
            CProbeLinear gauge;
            gauge.SetRect(CZaraRect(0, 0, 200, 40));
            gauge.SetRange(c.dblStart, c.dblFinish);
            gauge.SetScaleStep(dblStep);
            CZaraPoint pt;
            EXPECT_TRUE(gauge.ValueToPoint(c.dblValue, pt)) << c.dblValue << " by " << dblStep;
            EXPECT_NEAR(ptWant.x, pt.x, 1e-6) << c.dblValue << " by " << dblStep;
            EXPECT_NEAR(ptWant.y, pt.y, 1e-6) << c.dblValue << " by " << dblStep;
        }
    }
}

// Ends as far apart as doubles go still put values in their places, and a
// point still reads back as its value.
TEST(LinearGaugeTest, TheWidestScaleKeepsValuesInTheirPlaces)
{
    CProbeLinear gauge;
    gauge.SetRect(CZaraRect(0, 0, 200, 40));
    // The span is 2e308, above the largest double of about 1.8e308, so finish minus start taken
    // directly is infinite.
    gauge.SetRange(-1e308, 1e308);
    gauge.SetScaleStep(1e307);
    CZaraPoint ptStart, ptMiddle, ptEnd;
    ASSERT_TRUE(gauge.ValueToPoint(-1e308, ptStart));
    ASSERT_TRUE(gauge.ValueToPoint(0.0, ptMiddle));
    ASSERT_TRUE(gauge.ValueToPoint(1e308, ptEnd));
    ASSERT_TRUE(std::isfinite(ptMiddle.x)) << ptMiddle.x;
    EXPECT_NEAR((ptStart.x + ptEnd.x) / 2.0, ptMiddle.x, 1e-6);
    EXPECT_LT(ptStart.x, ptEnd.x);
    double dblValue = 1.0;
    ASSERT_TRUE(gauge.GetValueFromPoint(ptMiddle, dblValue, 0, FALSE));
    EXPECT_TRUE(std::isfinite(dblValue)) << dblValue;
    EXPECT_LT(std::fabs(dblValue), 2e307) << dblValue;  // near the middle of a 2e308 span
}

// The tiniest and the largest ends of one sign keep their places too, and a
// point tracked outside the scale reads as a value beyond the end it lies
// past (never the other end, never NaN).
TEST(LinearGaugeTest, EndsAtTheFarRangesOfDoublesKeepValuesAndPointsApart)
{
    // Half of the smallest subnormal rounds to 0, so halving the ends to avoid overflow would put
    // 0 and kTiny on one point.
    const double kTiny = std::numeric_limits<double>::denorm_min();
    struct Case {
        double dblStart, dblFinish;
    };
    // The last two pairs sit near the largest double on one side of zero, where adding the ends
    // overflows though their difference does not.
    const Case cases[] = {{0.0, kTiny}, {-kTiny, kTiny}, {1e308, 1.5e308}, {-1.5e308, -1e308}};
    for (const Case& c : cases) {
        CProbeLinear gauge;
        gauge.SetRect(CZaraRect(0, 0, 200, 40));
        gauge.SetRange(c.dblStart, c.dblFinish);
        CZaraPoint ptStart, ptEnd;
        ASSERT_TRUE(gauge.ValueToPoint(c.dblStart, ptStart)) << c.dblStart;
        ASSERT_TRUE(gauge.ValueToPoint(c.dblFinish, ptEnd)) << c.dblFinish;
        EXPECT_TRUE(std::isfinite(ptStart.x) && std::isfinite(ptEnd.x)) << ptStart.x << " " << ptEnd.x;
        EXPECT_LT(ptStart.x, ptEnd.x) << c.dblStart << ".." << c.dblFinish;
        double dblBefore = 0.0, dblAfter = 0.0;
        // FALSE skips the hit test, so points outside the gauge are read too. -400 and 600 lie two
        // widths beyond the 200 wide rectangle, far enough that even a span of kTiny rounds to a
        // value past the end.
        ASSERT_TRUE(gauge.GetValueFromPoint(CZaraPoint(-400.0, 20.0), dblBefore, 0, FALSE));
        ASSERT_TRUE(gauge.GetValueFromPoint(CZaraPoint(600.0, 20.0), dblAfter, 0, FALSE));
        // Comparisons with NaN are false, so these two checks fail for a NaN as well.
        EXPECT_LT(dblBefore, c.dblStart) << c.dblStart << ".." << c.dblFinish;
        EXPECT_GT(dblAfter, c.dblFinish) << c.dblStart << ".." << c.dblFinish;
    }
}

TEST(LinearGaugeTest, VerticalScalesRunUpwardsAndPointsIgnoreThePaddings)
{
    CCanvas canvas(60, 300);
    CProbeLinear gauge;
    gauge.SetRect(CZaraRect(0, 0, 60, 300));
    gauge.SetVertical(TRUE);
    gauge.Paint(canvas);
    CZaraPoint ptStart, ptFinish;
    ASSERT_TRUE(gauge.ValueToPoint(0.0, ptStart));
    ASSERT_TRUE(gauge.ValueToPoint(100.0, ptFinish));
    EXPECT_GT(ptStart.y, ptFinish.y);
    EXPECT_FALSE(gauge.ValueToPoint(100.5, ptFinish));

    // Without the paddings the area's bottom reads the start; the drawn
    // start sits a padding higher.
    double dblValue = -1.0;
    ASSERT_TRUE(gauge.GetValueFromPoint(ptStart, dblValue, 0, TRUE));
    EXPECT_GT(dblValue, 0.0);
    double dblLow = 0.0;
    ASSERT_TRUE(gauge.GetValueFromPoint(CZaraPoint(ptStart.x, 300.0 - 2.0), dblLow, 0, FALSE));
    EXPECT_LT(dblLow, 0.0) << "not clamped here";
    EXPECT_FALSE(gauge.GetValueFromPoint(CZaraPoint(ptStart.x, 299.0), dblLow, 0, TRUE)) << "must hit";
}

TEST(LinearGaugeTest, ShortPointersSitNearCentredOrFarAcrossTheScale)
{
    CZaraLinearGaugeImpl gauge;
    gauge.SetRect(CZaraRect(0, 0, 300, 60));
    gauge.AddPointer(CZaraLinearGaugePointer(CZaraLinearGaugePointer::PointerRect, 0.5, 0.0,
                                             CZaraLinearGaugePointer::PositionCenter));
    gauge.SetValue(50.0, 0, 0);
    CZaraPoint pt;
    ASSERT_TRUE(gauge.ValueToPoint(50.0, pt));
    struct Case {
        int nPosition;
        // The pointer takes 5 of the full 10, and the other 5 is split by position: none of it
        // before the pointer when near, 2.5 when centred, 5 when far.
        double dblFrom;
    } cases[] = {{CZaraLinearGaugePointer::PositionNear, 0.0},
                 {CZaraLinearGaugePointer::PositionCenter, 2.5},
                 {CZaraLinearGaugePointer::PositionFar, 5.0}};
    for (const Case& c : cases) {
        // This edits the gauge's own pointer in place, so the next CreatePointerPoints sees the
        // new position.
        gauge.GetLinearPointer(0)->m_nPosition = c.nPosition;
        CZaraPointsArray points;
        gauge.CreatePointerPoints(points, 0, FALSE);
        ASSERT_EQ(4, points.GetSize());
        const CZaraRect bounds = points.GetBoundsRect();
        EXPECT_NEAR(pt.y + c.dblFrom, bounds.top, 1e-9) << c.nPosition;
        EXPECT_NEAR(5.0, bounds.Height(), 1e-9) << "half the full length of 10";
        EXPECT_NEAR(5.0, bounds.Width(), 1e-9) << "as wide as long";
    }
    gauge.GetLinearPointer(0)->m_nStyle = 9;
    CZaraPointsArray points;
    gauge.CreatePointerPoints(points, 0, FALSE);
    EXPECT_EQ(0, points.GetSize());
}

TEST(LinearGaugeTest, PointersMoveOverTheCachedStaticLayer)
{
    CCanvas canvas(300, 60);
    CProbeLinear gauge;
    gauge.SetRect(CZaraRect(0, 0, 300, 60));
    CZaraLinearGaugePointer pointer(CZaraLinearGaugePointer::PointerRect);
    pointer.m_brFill = SolidBrush(kLinearYellow);
    pointer.m_brOutline = SolidBrush(kLinearYellow);
    gauge.AddPointer(pointer);
    gauge.SetValue(20.0, 0, 0);
    gauge.Paint(canvas);
    ASSERT_FALSE(gauge.GetCacheImage().IsNull());
    CZaraPoint pt20, pt80;
    gauge.ValueToPoint(20.0, pt20);
    gauge.ValueToPoint(80.0, pt80);
    EXPECT_EQ(kLinearYellow, canvas.At(static_cast<int>(pt20.x), static_cast<int>(pt20.y) + 4));

    gauge.SetValue(80.0, 0, 0);
    EXPECT_FALSE(gauge.GetCacheImage().IsNull()) << "a value keeps the cache";
    gauge.Paint(canvas);
    // The kept cache image must not hold the pointer, or yellow would stay at 20 after the move to
    // 80.
    EXPECT_NE(kLinearYellow, canvas.At(static_cast<int>(pt20.x), static_cast<int>(pt20.y) + 4));
    EXPECT_EQ(kLinearYellow, canvas.At(static_cast<int>(pt80.x), static_cast<int>(pt80.y) + 4));

    // Turning the gauge moves its ticks and labels, so the stored image no longer fits.
    gauge.SetVertical(TRUE);
    EXPECT_TRUE(gauge.GetCacheImage().IsNull()) << "a layout change drops it";
}

TEST(LinearGaugeTest, ABulbShowsAtTheStartWhereOtherBarsShowNothing)
{
    for (int nStyle : {CZaraLinearGaugeImpl::LevelBarSquare, CZaraLinearGaugeImpl::LevelBarBulb}) {
        CCanvas canvas(300, 60);
        CProbeLinear gauge;
        gauge.SetRect(CZaraRect(0, 0, 300, 60));
        // A new bar stands at the scale's start and has no length yet; the bulb is the part that
        // still shows. The third brush paints the value part.
        gauge.AddLevelBar(CZaraBrush(), CZaraBrush(), SolidBrush(kLinearMagenta), 0, 10.0, 0.0, nStyle);
        gauge.Paint(canvas);
        int nMagenta = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 300; ++x)
                nMagenta += canvas.At(x, y) == kLinearMagenta ? 1 : 0;
        EXPECT_EQ(nStyle == CZaraLinearGaugeImpl::LevelBarBulb, nMagenta > 0) << nStyle;

        gauge.SetLevelBarValue(50.0, 0, 0);
        gauge.Paint(canvas);
        CZaraPoint pt50;
        gauge.ValueToPoint(50.0, pt50);
        // The bar is 10 wide with no offset, so 5 below the scale line is its middle. Filled up to
        // 50, it covers the pixel 10 to the left and not the one 10 to the right.
        EXPECT_EQ(kLinearMagenta, canvas.At(static_cast<int>(pt50.x) - 10, static_cast<int>(pt50.y) + 5)) << nStyle;
        EXPECT_NE(kLinearMagenta, canvas.At(static_cast<int>(pt50.x) + 10, static_cast<int>(pt50.y) + 5)) << nStyle;
    }
}

TEST(LinearGaugeTest, UnknownThemesOnlyClearTheLookFlag)
{
    CZaraLinearGaugeColors colors;
    EXPECT_TRUE(colors.m_brFrame == CZaraBrush(CZaraColor(0xE4EAF3u, 1.0)));
    EXPECT_TRUE(colors.m_brFill == CZaraBrush(CZaraColor(0xC9D6E8u, 1.0), CZaraColor(0xE4EAF3u, 1.0), 3, 1.0));
    colors.m_brScale = SolidBrush(kLinearYellow);
    colors.SetTheme(CZaraLinearGaugeColors::ThemeGold);
    EXPECT_TRUE(colors.m_brScale == SolidBrush(kLinearYellow)) << "no theme touches the scale brushes";
    // A copy, not a reference, so it keeps the gold theme's brush for the comparison below.
    const CZaraBrush brPointer = colors.m_brPointer;
    for (int nTheme : {7, -1}) {
        // Set again for each theme: the first SetTheme clears it, and the second check would
        // otherwise pass by itself.
        colors.m_bIsVisualManagerTheme = TRUE;
        colors.SetTheme(nTheme);
        EXPECT_FALSE(colors.m_bIsVisualManagerTheme);
        EXPECT_TRUE(colors.m_brPointer == brPointer);
    }
}

}  // namespace
