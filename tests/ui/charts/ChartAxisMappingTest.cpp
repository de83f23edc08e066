// Mapping between values and screen coordinates along an axis: linear, log,
// fixed intervals, rounding, scroll ranges and the 3-D extents.

#include <gtest/gtest.h>

#include "CZaraChartAxisY.h"
#include "CZaraChartAxisZ.h"
#include "CZaraChartLineSeries.h"
#include "ChartTestHelpers.h"

namespace {

// The primary value axis of a chart laid out from (10, 110) up to (10, 10).
class ChartAxisMappingTest : public ::testing::Test {
protected:
    // Both axes are 100 pixels long. Y shows 0..50, so a value of 1 takes 2 pixels; X shows
    // 0..200, so it takes half a pixel. The expected numbers of the tests follow from these two
    // scales.
    void SetUp() override
    {
        m_pY = m_chart.GetChartAxis(0);
        // Screen y grows downwards, so the axis starts at the larger y and higher values have
        // smaller coordinates.
        m_pY->m_ptAxisStart = CZaraPoint(10.0, 110.0);
        m_pY->m_ptAxisEnd = CZaraPoint(10.0, 10.0);
        m_pY->SetDisplayedRange(0.0, 50.0);
        m_pY->SetMajorUnit(10.0);
        m_pX = m_chart.GetChartAxis(2);
        m_pX->m_ptAxisStart = CZaraPoint(0.0, 110.0);
        m_pX->m_ptAxisEnd = CZaraPoint(100.0, 110.0);
        m_pX->SetDisplayedRange(0.0, 200.0);
        // 30 does not divide the scroll minimum of 100 used below, so rounding from zero and
        // rounding from that minimum give different results.
        m_pX->SetMajorUnit(30.0);
        // Values, not categories between tick marks.
        m_pX->m_bDataBetweenTickMarks = FALSE;
    }

    // The helpers keep the other coordinate on the axis line, so a test names just the one that
    // varies.
    CZaraPoint AtY(double y) const { return CZaraPoint(10.0, y); }
    CZaraPoint AtX(double x) const { return CZaraPoint(x, 110.0); }

    // GoogleTest builds a new fixture for each test, so changed modes, ranges and scale ratios do
    // not carry over.
    CTestChart m_chart;
    // Both pointers are borrowed from m_chart and set in SetUp; nothing here deletes them.
    CZaraChartAxis* m_pY = NULL;
    CZaraChartAxis* m_pX = NULL;
};

}  // namespace

TEST_F(ChartAxisMappingTest, LinearMappingBothWays)
{
    EXPECT_EQ(100.0, m_pY->GetAxisSize());
    // 25 is half of 0..50, so it lies 50 pixels up from 110.
    EXPECT_EQ(60.0, m_pY->PointFromValue(25.0));
    EXPECT_EQ(25.0, m_pY->ValueFromPoint(AtY(60.0)));
    // Points off the axis are extrapolated, not clamped: (110 - 210) / 100 * 50 = -50.
    EXPECT_EQ(-50.0, m_pY->ValueFromPoint(AtY(210.0)));
    const CZaraPoint pt = m_pY->ScreenPointFromValue(25.0);
    EXPECT_EQ(10.0, pt.x);
    EXPECT_EQ(60.0, pt.y);
    EXPECT_EQ(50.0, m_pX->PointFromValue(100.0));
    EXPECT_TRUE(m_pX->ScreenPointFromValue(100.0) == CZaraPoint(50.0, 110.0));
    // A distance has no sign: 20 values at 2 pixels each give 40.
    EXPECT_EQ(40.0, m_pY->ValueToScreenDistance(-20.0));
}

TEST_F(ChartAxisMappingTest, CategoriesSitHalfAUnitIntoTheirInterval)
{
    m_pX->m_bDataBetweenTickMarks = TRUE;
    ASSERT_TRUE(m_pX->IsDisplayDataBetweenTickMarks());
    // The shift is half of one value, not half of the major unit of 30: (100 + 0.5) * 0.5 = 50.25.
    // Passing TRUE leaves it out, and the way back subtracts it, giving 99.5.
    EXPECT_EQ(50.25, m_pX->PointFromValue(100.0));
    EXPECT_EQ(50.0, m_pX->PointFromValue(100.0, TRUE));
    EXPECT_EQ(99.5, m_pX->ValueFromPoint(AtX(50.0)));
}

TEST_F(ChartAxisMappingTest, ZeroDisplayedRangeMapsToTheStart)
{
    // With a range of nothing there is no scale to divide by: every tested value lands on the
    // start, and a point reads as 0, not as the 7 displayed.
    m_pY->SetDisplayedRange(7.0, 7.0);
    EXPECT_EQ(110.0, m_pY->PointFromValue(3.0));
    EXPECT_EQ(0.0, m_pY->ValueFromPoint(AtY(20.0)));
    EXPECT_EQ(0.0, m_pY->ValueToScreenDistance(5.0));
}

TEST_F(ChartAxisMappingTest, RoundingModes)
{
    struct Case {
        double y;
        int nMode;
        double dblExpected;
    };
    // 1 pixel is 0.5; unit 10; step 5 for the nearest-step mode.
    m_pY->m_dblMajorUnitStep = 5.0;
    // At y = 56 the value is (110 - 56) * 0.5 = 27. The nearest step is trunc(27 / 5 + 0.5) = 5
    // steps, hence 25.
    const Case cases[] = {
        {56.0, CZaraChartAxis::ROUND_NONE, 27.0},
        {56.0, CZaraChartAxis::ROUND_DOWN, 20.0},
        {56.0, CZaraChartAxis::ROUND_UP, 30.0},
        {70.0, CZaraChartAxis::ROUND_UP, 30.0},  // already on a unit: the next one
        {56.0, CZaraChartAxis::ROUND_NEAREST_STEP, 25.0},
        {50.0, CZaraChartAxis::ROUND_NEAREST_STEP, 30.0},
        // A negative offset: trunc(-7 / 5 + 0.5) is 0.
        {124.0, CZaraChartAxis::ROUND_NEAREST_STEP, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.dblExpected, m_pY->ValueFromPoint(AtY(c.y), c.nMode)) << c.y << " " << c.nMode;
}

TEST_F(ChartAxisMappingTest, ReversedHorizontalAxisHasANegativeSize)
{
    m_pX->m_bReversed = TRUE;
    m_pX->m_ptAxisStart = CZaraPoint(100.0, 110.0);
    m_pX->m_ptAxisEnd = CZaraPoint(0.0, 110.0);
    // The size keeps its sign so that it cancels against the offset from the start: (75 - 100) /
    // -100 = 0.25, and a quarter of 200 is 50.
    EXPECT_EQ(-100.0, m_pX->GetAxisSize());
    EXPECT_EQ(50.0, m_pX->ValueFromPoint(AtX(75.0)));
    EXPECT_EQ(75.0, m_pX->PointFromValue(50.0));
}

TEST_F(ChartAxisMappingTest, LogAxisMapsInMajorUnits)
{
    m_pY->SetLogScale(TRUE);
    m_pY->SetDisplayedRange(1.0, 1000.0);
    // TRUE takes the logarithm and FALSE raises the base to the value, so 100 gives 2 and 3 gives
    // 1000. A negative value has no logarithm and gives 0.
    EXPECT_NEAR(2.0, m_pY->GetLogValue(100.0, TRUE), 1e-12);
    EXPECT_NEAR(1000.0, m_pY->GetLogValue(3.0, FALSE), 1e-9);
    EXPECT_EQ(0.0, m_pY->GetLogValue(-4.0, TRUE));
    // 1..1000 spans three powers of ten and 100 is the second, so it lies two thirds of the way
    // up.
    EXPECT_NEAR(110.0 - 200.0 / 3.0, m_pY->PointFromValue(100.0), 1e-9);
    EXPECT_NEAR(100.0, m_pY->ValueFromPoint(AtY(110.0 - 200.0 / 3.0)), 1e-9);
    // A value not above zero is placed linearly.
    EXPECT_NEAR(110.0 + 100.0 / 999.0, m_pY->PointFromValue(0.0), 1e-9);
    // A displayed minimum of zero counts as one.
    m_pY->SetDisplayedRange(0.0, 1000.0);
    EXPECT_NEAR(110.0 - 200.0 / 3.0, m_pY->PointFromValue(100.0), 1e-9);
}

TEST_F(ChartAxisMappingTest, FixedIntervalsOfConstantWidth)
{
    m_pX->m_bFixedIntervalMode = TRUE;
    m_pX->m_bLinearFixedIntervals = FALSE;
    m_pX->m_nFixedIntervalWidth = 10;
    m_pX->m_nLabelStep = 2;
    // The displayed range plays no part here: an interval of 10 pixels holds two values, so 4 lies
    // at 4 * 10 / 2 = 20.
    EXPECT_EQ(20.0, m_pX->PointFromValue(4.0));
    // The rounding mode has no effect in this mapping; rounding up to the unit of 30 would have
    // given 30.
    EXPECT_EQ(4.0, m_pX->ValueFromPoint(AtX(20.0), CZaraChartAxis::ROUND_UP));
    // Widths grow with the chart's scale ratio along the axis.
    m_chart.SetScaleRatio(CZaraSize(2.0, 1.0));
    EXPECT_EQ(40.0, m_pX->PointFromValue(4.0));
    // Linear fixed intervals map as usual.
    m_pX->m_bLinearFixedIntervals = TRUE;
    EXPECT_EQ(2.0, m_pX->PointFromValue(4.0));
}

TEST_F(ChartAxisMappingTest, ScrollRangeMapping)
{
    // No scroll range: an ordinary mapping.
    EXPECT_EQ(m_pX->ValueFromPoint(AtX(50.0)), m_pX->ValueFromPointByScrollRange(AtX(50.0)));
    m_pX->SetScrollRange(100.0, 500.0);
    // The axis length now stands for 100..500, so its middle is 300 whatever range is displayed.
    EXPECT_EQ(300.0, m_pX->ValueFromPointByScrollRange(AtX(50.0)));
    // Units are counted from the scroll minimum: 200 past it rounds down to 180, giving 280,
    // though 300 is itself a multiple of 30.
    EXPECT_EQ(280.0, m_pX->ValueFromPointByScrollRange(AtX(50.0), CZaraChartAxis::ROUND_DOWN));
    EXPECT_EQ(310.0, m_pX->ValueFromPointByScrollRange(AtX(50.0), CZaraChartAxis::ROUND_NEAREST_STEP));
    m_pX->SetScrollRange(100.0, 100.0);
    EXPECT_EQ(0.0, m_pX->ValueFromPointByScrollRange(AtX(50.0)));

    // An indexed axis rounds down.
    m_pX->SetScrollRange(100.0, 500.0);
    CZaraChartSeries* pSeries = new CZaraChartLineSeries(&m_chart, 1, 1);
    m_chart.AddSeries(pSeries);
    // Index mode replaces the unit of 30 with 1.
    pSeries->SetIndexMode(TRUE);
    ASSERT_EQ(1.0, m_pX->GetMajorUnit());
    // The point maps to 100 + 0.505 * 400 = 302. ROUND_UP would move a value already on a unit to
    // 303, so 302 shows that the requested mode is overridden.
    EXPECT_EQ(302.0, m_pX->ValueFromPointByScrollRange(AtX(50.5), CZaraChartAxis::ROUND_UP));
}

TEST_F(ChartAxisMappingTest, PointsOnTheAxisWithinATolerance)
{
    // The tolerance applies beyond both ends: 0.005 pixels outside still counts, 0.02 does not.
    EXPECT_TRUE(m_pX->IsPointInAxisRange(AtX(100.005)));
    EXPECT_FALSE(m_pX->IsPointInAxisRange(AtX(100.02)));
    EXPECT_TRUE(m_pX->IsPointInAxisRange(AtX(-0.005)));
    EXPECT_TRUE(m_pY->IsPointInAxisRange(AtY(9.995)));
    EXPECT_FALSE(m_pY->IsPointInAxisRange(AtY(110.02)));
}

TEST_F(ChartAxisMappingTest, MajorUnitSize)
{
    // No intervals yet: measured through the mapping.
    EXPECT_EQ(2.0, m_pY->GetMajorUnitSize());
    m_pY->m_nIntervalCount = 5;
    // The 100 pixels are shared out among five intervals.
    EXPECT_EQ(20.0, m_pY->GetMajorUnitSize());
    m_pY->m_nIntervalCount = 1;
    EXPECT_EQ(10.0, m_pY->GetMajorUnitSize());
    m_pY->m_nIntervalCount = 5;
    m_pY->m_bDateValues = TRUE;
    // Date values set the interval count aside: the result is 2 again, as it was without
    // intervals.
    EXPECT_EQ(2.0, m_pY->GetMajorUnitSize());
    EXPECT_EQ(10.0, m_pY->GetCategoryValueWidth());
}

TEST_F(ChartAxisMappingTest, ThreeDimensionalExtentsAndPoints)
{
    m_chart.SetCategory(21);
    ASSERT_TRUE(m_pY->IsChart3D());
    m_pY->m_dbl3DLength = 80.0;
    m_pY->m_pt3DStart = CZaraPoint(-1.0, -1.0, -0.5);
    m_pY->m_pt3DEnd = CZaraPoint(-1.0, 1.0, -0.5);
    // FALSE gives the stored 3-D length, TRUE the extent between the 3-D end points; the 100
    // pixels of the 2-D line count for neither.
    EXPECT_EQ(80.0, m_pY->GetAxisSize(FALSE));
    EXPECT_EQ(2.0, m_pY->GetAxisSize(TRUE));
    // The diagram coordinate of a value.
    EXPECT_DOUBLE_EQ(0.0, m_pY->PointFromValue(25.0));
    m_pY->m_bReversed = TRUE;
    EXPECT_DOUBLE_EQ(0.0, m_pY->PointFromValue(25.0));
    // Reversing measures from the 3-D end without swapping the stored points: 10 is a fifth of the
    // range, so 1 - 0.2 * 2 = 0.6.
    EXPECT_DOUBLE_EQ(0.6, m_pY->PointFromValue(10.0));
    m_pY->m_bReversed = FALSE;

    CZaraChartAxis* pZ = m_chart.GetChartAxis(4);
    pZ->m_pt3DStart = CZaraPoint(1.0, -1.0, -0.5);
    pZ->m_pt3DEnd = CZaraPoint(1.0, -1.0, 0.5);
    EXPECT_EQ(1.0, pZ->GetAxisSize(TRUE));
    EXPECT_TRUE(pZ->IsValueInRange3D(0.5));
    EXPECT_FALSE(pZ->IsValueInRange3D(0.6));
    // The argument is a diagram coordinate, not an axis value: -1 is outside the displayed 0..50
    // but is the start of the extent, which counts as inside.
    EXPECT_TRUE(m_pY->IsValueInRange3D(-1.0));
    // The coordinate replaces the one along the axis's own direction, z here and y for the value
    // axis; the other two come from the 3-D start.
    EXPECT_TRUE(pZ->GetPoint3D(0.25, FALSE) == CZaraPoint(1.0, -1.0, 0.25));
    EXPECT_TRUE(m_pY->GetPoint3D(0.25, FALSE) == CZaraPoint(-1.0, 0.25, -0.5));
    // Anchored: on the box edge that carries the axis (vertex 5 at the default angle).
    EXPECT_TRUE(m_pY->GetPoint3D(0.25, TRUE) == CZaraPoint(-1.0, 0.25, -0.1));

    // Offsets along an extent from the 3-D start.
    EXPECT_DOUBLE_EQ(9.0, m_pY->GetValue3DOffset(25.0, CZaraPoint(), 20.0, FALSE, 0, FALSE));
    EXPECT_DOUBLE_EQ(9.5, m_pY->GetValue3DOffset(25.0, CZaraPoint(), 20.0, FALSE, 2, FALSE));
    EXPECT_DOUBLE_EQ(10.0, m_pY->GetValue3DOffset(25.0, CZaraPoint(), 20.0, FALSE, 3, FALSE));
}
