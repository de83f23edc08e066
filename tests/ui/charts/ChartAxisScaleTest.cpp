// The automatic scale of an axis: nice units, rounding to units, interval
// counts, displayed ranges and the scroll range they open.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include <cmath>
#include <utility>

#include "CZaraChartAxisY.h"
#include "CZaraChartLineSeries.h"
#include "ChartTestHelpers.h"

namespace {

// The value axis of a chart with one line series, 300 pixels long, ten
// intervals wanted. Without a graphics manager labels measure as their
// margins alone.
class ChartAxisScaleTest : public ::testing::Test {
protected:
    ChartAxisScaleTest() : m_axis(*m_chart.GetChartAxis(0))
    {
        CZaraChartSeries* pSeries = new CZaraChartLineSeries(&m_chart, 1, 1);
        m_chart.AddSeries(pSeries);
        pSeries->AddDataPointY(1.0);
        m_axis.m_ptAxisStart = CZaraPoint(0.0, 310.0);
        m_axis.m_ptAxisEnd = CZaraPoint(0.0, 10.0);
        m_axis.m_nRequestedIntervalCount = 10;
    }

    void Scale(double dblMin, double dblMax)
    {
        m_axis.SetValueRange(dblMin, dblMax);
        m_axis.CalcMajorMinorUnits(NULL);
    }

    CZaraChartVisualObject m_chart;
    CZaraChartAxis& m_axis;
};

}  // namespace

TEST_F(ChartAxisScaleTest, NiceUnitsFromTheOneTwoFiveSeries)
{
    struct Case {
        int nCount;
        double dblRange;
        double dblExpected;
    };
    const Case cases[] = {
        {10, 95.0, 10.0}, {10, 10.0, 2.0}, {5, 10.0, 5.0}, {10, 1010.0, 200.0},
        {10, 0.37, 0.05}, {3, 7.0, 5.0},  {1, 9.0, 10.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.dblExpected, m_axis.CalcNiceUnit(c.nCount, c.dblRange, 1.05), 1e-12) << c.dblRange;
    EXPECT_EQ(1.0, m_axis.CalcNiceUnit(10, 0.0, 1.05));
    EXPECT_EQ(1.0, m_axis.CalcNiceUnit(10, 5.0, 0.0));
    m_axis.m_nIntervalWidth = 30;
    EXPECT_EQ(2.5, m_axis.CalcNiceUnit(4, 10.0, 1.05));
}

TEST_F(ChartAxisScaleTest, RoundingToUnitsWithHeadroom)
{
    EXPECT_EQ(110.0, m_axis.RoundToUnit(95.0, 10.0, 1.06));
    EXPECT_EQ(1014.0, m_axis.RoundToUnit(1010.0, 2.0, 1.06));
    EXPECT_EQ(-4.0, m_axis.RoundToUnit(-5.0, 2.0, 1.06));
    EXPECT_EQ(100.0, m_axis.RoundToUnit(99.0, 10.0, 1.01));
    // The scale follows the fraction alone: a unit of 0.25 rounds to 0.2s.
    EXPECT_NEAR(1.2, m_axis.RoundToUnit(1.0, 0.25, 1.06), 1e-12);
    EXPECT_NEAR(0.4, m_axis.RoundToUnit(0.37, 0.05, 1.06), 1e-12);
    EXPECT_EQ(7.0, m_axis.RoundToUnit(7.0, 0.0, 1.06));
    EXPECT_EQ(2e19 + 1e19, m_axis.RoundToUnit(2e19, 1e19, 1.06));
    m_axis.SetLogScale(TRUE);
    EXPECT_EQ(95.0, m_axis.RoundToUnit(95.0, 10.0, 1.06));
    m_axis.SetLogScale(FALSE);
}

// A unit that is not a positive number leaves the value as it is: a
// negative one stepped away from it without end.
TEST_F(ChartAxisScaleTest, AUnitThatIsNoPositiveNumberLeavesTheValue)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const double dblUnit : {-10.0, -0.25, -1e19, nan, inf, -inf}) {
        SCOPED_TRACE(dblUnit);
        EXPECT_EQ(95.0, m_axis.RoundToUnit(95.0, dblUnit, 1.06));
        EXPECT_EQ(-5.0, m_axis.RoundToUnit(-5.0, dblUnit, 1.06));
    }
    m_axis.SetMajorUnit(5.0);
    for (const double dblUnit : {-5.0, nan, inf}) {
        m_axis.SetMajorUnit(dblUnit);
        EXPECT_EQ(5.0, m_axis.GetMajorUnit());
    }
    m_axis.SetMajorUnit(0.0);
    EXPECT_EQ(0.0, m_axis.GetMajorUnit());
}

// Labels too wide for the intervals take one pass with one interval fewer:
// the count that pass settles on stays, however wide the labels.
TEST_F(ChartAxisScaleTest, WideLabelsLowerTheIntervalsInOnePass)
{
    const struct {
        double dblLabel;
        int nCount;
        double dblUnit;
    } cases[] = {{40.0, 5, 20.0}, {60.0, 5, 20.0}, {100.0, 5, 20.0}, {10.0, 10, 10.0}};
    for (const auto& c : cases) {
        m_axis.m_sizeFixedLabel = CZaraSize(c.dblLabel, c.dblLabel);
        m_axis.m_sizeMaxLabel = CZaraSize();
        Scale(0.0, 95.0);
        EXPECT_EQ(c.nCount, m_axis.m_nIntervalCount) << c.dblLabel;
        EXPECT_EQ(c.dblUnit, m_axis.GetMajorUnit()) << c.dblLabel;
    }
}

// Values too large for whole hundredths or tenths of a unit step out by the
// unit instead of wrapping round.
TEST_F(ChartAxisScaleTest, RoundingHugeValuesToFractionalUnits)
{
    const struct {
        double dblValue;
        double dblUnit;
        double dblExpected;
    } cases[] = {
        {1e18, 0.5, 1e18 + 0.5},
        {-1e18, 0.25, -1e18 - 0.25},
        {4e17, 0.05, 4e17 + 0.05},
        {1e300, 2.5, 1e300},
        {95.0, 2.5, 100.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.dblExpected, m_axis.RoundToUnit(c.dblValue, c.dblUnit, 1.06)) << c.dblValue << " " << c.dblUnit;
}

// A log base of one or less steps nowhere and is taken as ten; a base below
// two has no whole minor interval, and the axis made linear again takes its
// unit undivided.
TEST_F(ChartAxisScaleTest, LogBasesOfTwoOrLess)
{
    const struct {
        double dblBase;
        double dblUnit;
        double dblMin;
        double dblMax;
        int nMinorCount;
    } cases[] = {
        {1.5, 1.5, 2.25, std::pow(1.5, 22.0), 0},
        {1.0, 10.0, 0.1, 10000.0, 9},
        {0.5, 10.0, 0.1, 10000.0, 9},
        {2.0, 2.0, 2.0, 8192.0, 1},
    };
    m_axis.m_sizeFixedLabel = CZaraSize(10.0, 10.0);
    for (const auto& c : cases) {
        m_axis.m_dblLogBase = c.dblBase;
        m_axis.SetLogScale(TRUE);
        Scale(5.0, 5000.0);
        EXPECT_EQ(c.nMinorCount, m_axis.m_nMinorCount) << c.dblBase;
        EXPECT_DOUBLE_EQ(c.dblUnit, m_axis.GetMajorUnit()) << c.dblBase;
        EXPECT_NEAR(c.dblMin, m_axis.GetMinDisplayedValue(), 1e-9) << c.dblBase;
        EXPECT_NEAR(c.dblMax, m_axis.GetMaxDisplayedValue(), 1e-9 * c.dblMax) << c.dblBase;
        m_axis.SetLogScale(FALSE);
        Scale(0.0, 95.0);
        EXPECT_EQ(10.0, m_axis.GetMajorUnit()) << c.dblBase;
        EXPECT_EQ(10.0 / std::max(1, c.nMinorCount), m_axis.GetMinorUnit()) << c.dblBase;
    }
}

TEST_F(ChartAxisScaleTest, OneSidedDataNearZeroStartAtZero)
{
    Scale(0.0, 95.0);
    EXPECT_EQ(10, m_axis.m_nIntervalCount);
    EXPECT_EQ(10.0, m_axis.GetMajorUnit());
    EXPECT_EQ(2.0, m_axis.GetMinorUnit());
    EXPECT_EQ(0.0, m_axis.GetMinDisplayedValue());
    EXPECT_EQ(110.0, m_axis.GetMaxDisplayedValue());
    EXPECT_TRUE(m_axis.IsScaleValid());
    // The scroll range opens to the displayed range.
    EXPECT_EQ(0.0, m_axis.GetScrollMinimum());
    EXPECT_EQ(110.0, m_axis.GetScrollMaximum());
    // Values are left alone.
    EXPECT_EQ(95.0, m_axis.GetMaxValue());
}

TEST_F(ChartAxisScaleTest, DataFarFromZeroTakeTheirOwnRange)
{
    Scale(1000.0, 1010.0);
    EXPECT_EQ(2.0, m_axis.GetMajorUnit());
    EXPECT_EQ(6, m_axis.m_nIntervalCount);
    EXPECT_EQ(998.0, m_axis.GetMinDisplayedValue());
    EXPECT_EQ(1014.0, m_axis.GetMaxDisplayedValue());

    // Anchoring can be switched off for data near zero too.
    m_axis.m_bNoZeroAnchoring = TRUE;
    Scale(20.0, 95.0);
    EXPECT_GT(m_axis.GetMinDisplayedValue(), 0.0);
    EXPECT_LE(m_axis.GetMinDisplayedValue(), 20.0);
}

TEST_F(ChartAxisScaleTest, DataAcrossZeroAndNegativeData)
{
    Scale(-30.0, 45.0);
    EXPECT_EQ(10.0, m_axis.GetMajorUnit());
    EXPECT_LE(m_axis.GetMinDisplayedValue(), -30.0);
    EXPECT_GE(m_axis.GetMaxDisplayedValue(), 45.0);
    EXPECT_EQ(0.0, std::fmod(m_axis.GetMinDisplayedValue(), 10.0));

    Scale(-95.0, -10.0);
    EXPECT_EQ(0.0, m_axis.GetMaxDisplayedValue());
    EXPECT_EQ(-110.0, m_axis.GetMinDisplayedValue());
}

TEST_F(ChartAxisScaleTest, EqualValuesAnchorAtZero)
{
    Scale(7.0, 7.0);
    EXPECT_EQ(0.0, m_axis.GetMinDisplayedValue());
    EXPECT_GE(m_axis.GetMaxDisplayedValue(), 7.0);
}

// The count falls to the fewest intervals that give the same unit; a fixed
// display range of one value has a unit of range nothing, which one interval
// gives as well as any.
TEST_F(ChartAxisScaleTest, TheFewestIntervalsThatKeepTheUnit)
{
    const struct {
        double dblMin;
        double dblMax;
        BOOL bFixedDisplayRange;
        int nIntervalCount;
    } cases[] = {
        {1000.0, 1010.0, FALSE, 6},
        {5.0, 5.0, TRUE, 1},
        {-5.0, -5.0, TRUE, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dblMin << " " << c.dblMax << " " << c.bFixedDisplayRange);
        if (c.bFixedDisplayRange) {
            m_axis.SetFixedMinimumDisplayValue(c.dblMin);
            m_axis.SetFixedMaximumDisplayValue(c.dblMax);
            ASSERT_TRUE(m_axis.IsFixedDisplayRange());
            m_axis.CalcMajorMinorUnits(NULL);
        } else {
            Scale(c.dblMin, c.dblMax);
        }
        EXPECT_EQ(c.nIntervalCount, m_axis.m_nIntervalCount);
    }
}

TEST_F(ChartAxisScaleTest, NothingComputedForAZeroRangeOrAZeroLength)
{
    Scale(0.0, 95.0);
    Scale(0.0, 0.0);
    EXPECT_EQ(110.0, m_axis.GetMaxDisplayedValue());
    m_axis.m_ptAxisEnd = m_axis.m_ptAxisStart;
    Scale(0.0, 500.0);
    EXPECT_EQ(110.0, m_axis.GetMaxDisplayedValue());
}

TEST_F(ChartAxisScaleTest, MajorUnitStepRaisesTheUnit)
{
    m_axis.m_dblMajorUnitStep = 5.0;
    Scale(0.0, 95.0);
    EXPECT_EQ(15.0, m_axis.GetMajorUnit());
    m_axis.m_dblMajorUnitStep = 25.0;
    Scale(0.0, 95.0);
    EXPECT_EQ(25.0, m_axis.GetMajorUnit());
}

TEST_F(ChartAxisScaleTest, LabelsThatDoNotFitReduceTheIntervals)
{
    // Labels of 40 pixels (48 apart with their spacing) on 300 pixels.
    m_axis.m_sizeFixedLabel = CZaraSize(40.0, 40.0);
    Scale(0.0, 95.0);
    EXPECT_EQ(CZaraSize(40.0, 40.0), m_axis.m_sizeMaxLabel);
    EXPECT_LE(m_axis.m_nIntervalCount * 48.0, 300.0 - 40.0);
    EXPECT_EQ(5, m_axis.m_nIntervalCount);
    EXPECT_EQ(20.0, m_axis.GetMajorUnit());
    EXPECT_GE(m_axis.GetMaxDisplayedValue(), 95.0);

    // Smaller labels: the next pass counts with the size the last one measured.
    m_axis.m_sizeFixedLabel = CZaraSize(10.0, 10.0);
    Scale(0.0, 95.0);
    Scale(0.0, 95.0);
    EXPECT_EQ(10, m_axis.m_nIntervalCount);
}

TEST_F(ChartAxisScaleTest, FixedEndsAndFixedUnit)
{
    m_axis.SetFixedMinimumDisplayValue(20.0);
    Scale(20.0, 95.0);
    EXPECT_EQ(20.0, m_axis.GetMinDisplayedValue());
    EXPECT_EQ(20.0 + m_axis.m_nIntervalCount * m_axis.GetMajorUnit(), m_axis.GetMaxDisplayedValue());

    CZaraChartAxis fixed(0, 0, NULL);
    fixed.InitializeDefaults();
    fixed.m_ptAxisStart = CZaraPoint(0.0, 210.0);
    fixed.m_ptAxisEnd = CZaraPoint(0.0, 10.0);
    fixed.m_nRequestedIntervalCount = 10;
    fixed.SetFixedMinimumDisplayValue(3.0);
    fixed.SetFixedMaximumDisplayValue(8.0);
    fixed.CalcMajorMinorUnits(NULL);
    EXPECT_EQ(3.0, fixed.GetMinDisplayedValue());
    EXPECT_EQ(8.0, fixed.GetMaxDisplayedValue());

    CZaraChartAxis unit(0, 0, NULL);
    unit.InitializeDefaults();
    unit.m_ptAxisStart = CZaraPoint(0.0, 210.0);
    unit.m_ptAxisEnd = CZaraPoint(0.0, 10.0);
    unit.m_nRequestedIntervalCount = 4;
    unit.SetFixedMajorUnit(5.0, TRUE);
    EXPECT_EQ(1.0, unit.GetMinorUnit());
    unit.SetValueRange(10.0, 30.0);
    unit.CalcMajorMinorUnits(NULL);
    EXPECT_EQ(5.0, unit.GetMajorUnit());
    EXPECT_EQ(10.0, unit.GetMinDisplayedValue());
    EXPECT_EQ(30.0, unit.GetMaxDisplayedValue());
    // A log axis takes no fixed unit.
    unit.SetFixedMajorUnit(0.0, FALSE);
    unit.SetLogScale(TRUE);
    unit.SetFixedMajorUnit(3.0, TRUE);
    EXPECT_FALSE(unit.IsFixedMajorUnit());
}

TEST_F(ChartAxisScaleTest, LogAxisStepsByDecades)
{
    m_axis.SetLogScale(TRUE);
    Scale(5.0, 5000.0);
    EXPECT_EQ(10.0, m_axis.GetMajorUnit());
    EXPECT_EQ(9, m_axis.m_nMinorCount);
    EXPECT_NEAR(10000.0, m_axis.GetMaxDisplayedValue(), 1e-6);
    EXPECT_NEAR(0.1, m_axis.GetMinDisplayedValue(), 1e-12);
    // Not above zero: displayed from one.
    Scale(0.0, 500.0);
    EXPECT_EQ(1.0, m_axis.GetMinDisplayedValue());
    // Tall labels on a short axis: a label every few decades.
    m_axis.m_sizeFixedLabel = CZaraSize(20.0, 60.0);
    Scale(1.0, 1e9);
    EXPECT_GT(m_axis.GetMajorUnit(), 10.0);
}

TEST_F(ChartAxisScaleTest, IntervalCounts)
{
    EXPECT_EQ(10, m_axis.CalcNumberOfIntervals(-1));
    EXPECT_EQ(4, m_axis.CalcNumberOfIntervals(4));
    EXPECT_EQ(10, m_axis.CalcNumberOfIntervals(40));
    EXPECT_EQ(1, m_axis.CalcNumberOfIntervals(0));
    m_axis.m_bFixedIntervalCount = TRUE;
    m_axis.m_nIntervalCountSetting = 7;
    EXPECT_EQ(7, m_axis.CalcNumberOfIntervals(-1));
    m_axis.m_bFixedIntervalCount = FALSE;

    // Fixed intervals count the partial interval at the end.
    CZaraChartAxis axis(1, 1, NULL);
    axis.InitializeDefaults();
    axis.m_ptAxisStart = CZaraPoint(0.0, 0.0);
    axis.m_ptAxisEnd = CZaraPoint(105.0, 0.0);
    axis.m_bFixedIntervalMode = TRUE;
    axis.m_nFixedIntervalWidth = 10;
    axis.m_nLabelStep = 2;
    axis.m_bLinearFixedIntervals = FALSE;
    EXPECT_EQ(20, axis.CalcNumberOfIntervals(-1));
    axis.m_bLinearFixedIntervals = TRUE;
    EXPECT_EQ(20, axis.CalcNumberOfIntervals(-1));
    axis.m_nFirstLabelOffset = 12;
    EXPECT_EQ(2, axis.GetFixedIntervalLabelStep());
}

// Intervals of no width or labels of next to no size fit any number of
// times: the counts stay within what the axis can walk.
TEST_F(ChartAxisScaleTest, IntervalCountsOfDegenerateSizesStayInRange)
{
    CZaraChartAxis axis(1, 1, NULL);
    axis.InitializeDefaults();
    axis.m_ptAxisStart = CZaraPoint(0.0, 0.0);
    axis.m_ptAxisEnd = CZaraPoint(105.0, 0.0);
    axis.m_bFixedIntervalMode = TRUE;
    axis.m_nLabelStep = 1;
    for (int nWidth : {0, -10}) {
        for (BOOL bLinear : {TRUE, FALSE}) {
            SCOPED_TRACE(testing::Message() << nWidth << " " << bLinear);
            axis.m_nFixedIntervalWidth = nWidth;
            axis.m_bLinearFixedIntervals = bLinear;
            EXPECT_EQ(1, axis.CalcNumberOfIntervals(-1));
        }
    }
    // Any number of labels fits: the default count. Labels of no height on
    // a vertical axis fit without end too.
    ASSERT_EQ(10, m_axis.GetDefaultIntervalCount());
    for (const CZaraSize& size : {CZaraSize(1e-300, 1e-300), CZaraSize(1e-9, 1e-9), CZaraSize(1.0, 0.0)}) {
        SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy);
        m_axis.m_sizeMaxLabel = size;
        EXPECT_EQ(10, m_axis.CalcNumberOfIntervals(-1));
    }
}

TEST_F(ChartAxisScaleTest, ScrollRangeWidensUnlessSaved)
{
    m_axis.SetMinMaxValues(5.0, 2.0, FALSE);
    EXPECT_EQ(2.0, m_axis.GetScrollMinimum());
    EXPECT_EQ(5.0, m_axis.GetScrollMaximum());
    m_axis.SetMinMaxValues(3.0, 9.0, FALSE);
    EXPECT_EQ(2.0, m_axis.GetScrollMinimum());
    EXPECT_EQ(9.0, m_axis.GetScrollMaximum());
    m_axis.SetMinMaxValues(4.0, 6.0, TRUE);
    EXPECT_EQ(4.0, m_axis.GetScrollMinimum());
    EXPECT_EQ(6.0, m_axis.GetScrollMaximum());
    m_axis.SaveRangeState();
    m_axis.SetMinMaxValues(-100.0, 100.0, FALSE);
    EXPECT_EQ(4.0, m_axis.GetScrollMinimum());
}

TEST_F(ChartAxisScaleTest, IndexedAxisStepsByOneAndScrollsOverThePoints)
{
    CZaraChartVisualObject chart;
    CZaraChartSeries* pSeries = new CZaraChartLineSeries(&chart, 1, 1);
    for (int i = 0; i < 12; i++)
        pSeries->AddDataPointY(i);
    chart.AddSeries(pSeries);
    CZaraChartAxis* pX = chart.GetChartAxis(2);
    pSeries->SetIndexMode(TRUE);
    EXPECT_TRUE(pX->IsFixedMajorUnit());
    EXPECT_EQ(1.0, pX->GetMajorUnit());
    pX->m_ptAxisStart = CZaraPoint(0.0, 100.0);
    pX->m_ptAxisEnd = CZaraPoint(300.0, 100.0);
    pX->SetValueRange(0.0, 11.0);
    pX->CalcMajorMinorUnits(NULL);
    EXPECT_EQ(0.0, pX->GetScrollMinimum());
    EXPECT_EQ(11.0, pX->GetScrollMaximum());
    EXPECT_EQ(0.0, pX->GetMinDisplayedValue());
    pSeries->SetIndexMode(FALSE);
    EXPECT_FALSE(pX->IsFixedMajorUnit());
}

// The window of an indexed axis used to cast its displayed range to int
// unguarded: a range past int's gave an undefined window.
TEST(ChartIndexedWindowTest, ADisplayedRangePastIntsKeepsTheWindowInThePoints)
{
    CZaraChartVisualObject chart;
    CZaraChartSeries* pSeries = new CZaraChartLineSeries(&chart, 1, 1);
    for (int i = 0; i < 12; i++)
        pSeries->AddDataPointY(i);
    chart.AddSeries(pSeries);
    pSeries->SetIndexMode(TRUE);
    CZaraChartAxis* pX = chart.GetChartAxis(2);
    struct {
        double dblMin, dblMax;
        int nFirst, nLast;
    } cases[] = {
        {3.0, 7.0, 2, 7},
        {3.0, 1e12, 2, 11},
        {5e9, 6e9, 12, 11},
    };
    for (const auto& c : cases) {
        pX->SetFixedDisplayRange(c.dblMin, c.dblMax, 1.0);
        ASSERT_EQ(c.dblMin, pX->GetMinDisplayedValue());
        ASSERT_EQ(c.dblMax, pX->GetMaxDisplayedValue());
        int nFirst = -7, nLast = -7;
        pSeries->GetVisibleWindow(nFirst, nLast);
        EXPECT_EQ(c.nFirst, nFirst) << c.dblMin;
        EXPECT_EQ(c.nLast, nLast) << c.dblMin;
    }
}

// Off index mode the window used to cast the displayed range before cutting
// it to the points: a narrow range past int's (time stamps in milliseconds)
// gave a window of wrapped ints.
TEST(ChartIndexedWindowTest, ANarrowRangePastIntsOnAValueXAxisKeepsTheWindowInThePoints)
{
    CZaraChartVisualObject chart;
    chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
    CCanvas canvas(400, 300);
    CZaraChartSeries* pSeries = new CZaraChartLineSeries(&chart, 1, 1);
    for (int i = 0; i < 1000; i++)
        pSeries->AddDataPointY(i);
    chart.AddSeries(pSeries);
    CZaraChartAxis* pX = pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    pX->EnableScroll(FALSE);
    ASSERT_FALSE(pSeries->IsIndexMode());
    struct {
        double dblMin, dblMax;
        int nFirst, nLast;
    } cases[] = {
        {300.0, 400.0, 298, 402},
        {700.0, 2147483700.0, 698, 999},
        {3e9, 3e9 + 10.0, 1000, 999},
        {-3e9 - 10.0, -3e9, 0, -1},
        {-2147483647.0, -2147483637.0, 0, -1},
    };
    for (const auto& c : cases) {
        pX->SetFixedDisplayRange(c.dblMin, c.dblMax, 1.0);
        chart.SetDirty(TRUE, FALSE);
        chart.RecalcLayout(canvas.GM());
        ASSERT_TRUE(pX->IsScaleValid());
        ASSERT_EQ(c.dblMin, pX->GetMinDisplayedValue());
        ASSERT_EQ(c.dblMax, pX->GetMaxDisplayedValue());
        int nFirst = -7, nLast = -7;
        pSeries->GetVisibleWindow(nFirst, nLast);
        EXPECT_EQ(c.nFirst, nFirst) << c.dblMin;
        EXPECT_EQ(c.nLast, nLast) << c.dblMin;
    }
    // X values of their own do not follow the index: the whole series.
    CZaraChartSeries* pStamped = new CZaraChartLineSeries(&chart, 1, 1);
    chart.AddSeries(pStamped);
    for (int i = 0; i < 10; i++)
        pStamped->AddDataPointXY(3e9 + i, i);
    pX->SetFixedDisplayRange(3e9, 3e9 + 10.0, 1.0);
    int nFirst = -7, nLast = -7;
    pStamped->GetVisibleWindow(nFirst, nLast);
    EXPECT_EQ(0, nFirst);
    EXPECT_EQ(9, nLast);
}

TEST(ChartAxisYTest, ValueAxesWantNineIntervals)
{
    CZaraChartVisualObject chart;
    EXPECT_EQ(9, chart.GetChartAxis(0)->GetDefaultIntervalCount());
    EXPECT_EQ(5, chart.GetChartAxis(1)->m_nMinorCount);
}

// The labels of an indexed axis read the X value of the point at the index;
// a value past int's range reads no point rather than an undefined index.
TEST(ChartIndexedWindowTest, ALabelPastIntsRangeReadsNoPoint)
{
    CZaraChartVisualObject chart;
    CZaraChartSeries* pSeries = new CZaraChartLineSeries(&chart, 1, 1);
    for (int i = 0; i < 12; i++)
        pSeries->AddDataPointXY(i, 100.0 + i);
    chart.AddSeries(pSeries);
    pSeries->SetIndexMode(TRUE);
    CZaraChartAxis* pX = chart.GetChartAxis(2);
    ASSERT_TRUE(pSeries->HasXValues());
    const struct {
        double dblValue;
        const wchar_t* pszLabel;
    } cases[] = {
        {3.0, L"103"}, {11.0, L"111"}, {12.0, L""}, {-1.0, L""}, {2147483648.0, L""}, {-2147483649.0, L""}, {1e300, L""},
    };
    for (const auto& c : cases) {
        CString strText = L"unset";
        pX->GetDisplayedLabel(c.dblValue, strText);
        EXPECT_STREQ(c.pszLabel, static_cast<LPCWSTR>(strText)) << c.dblValue;
    }
}

TEST_F(ChartAxisScaleTest, ALogAxisWithNothingAboveZeroShowsItsFirstPower)
{
    m_axis.SetLogScale(TRUE);
    Scale(-50.0, -5.0);
    EXPECT_EQ(std::make_pair(1.0, 10.0), std::make_pair(m_axis.GetMinDisplayedValue(), m_axis.GetMaxDisplayedValue()));
    EXPECT_TRUE(std::isfinite(m_axis.GetMajorUnit()));
    Scale(-50.0, 0.0);
    EXPECT_EQ(std::make_pair(1.0, 10.0), std::make_pair(m_axis.GetMinDisplayedValue(), m_axis.GetMaxDisplayedValue()));
}

TEST_F(ChartAxisScaleTest, AMinorCountOfZeroGivesOneMinorIntervalPerUnit)
{
    m_axis.m_nMinorCount = 0;
    Scale(0.0, 95.0);
    EXPECT_EQ(std::make_pair(10.0, 10.0), std::make_pair(m_axis.GetMajorUnit(), m_axis.GetMinorUnit()));
    m_axis.SetFixedMajorUnit(5.0, TRUE);
    EXPECT_EQ(std::make_pair(5.0, 5.0), std::make_pair(m_axis.GetMajorUnit(), m_axis.GetMinorUnit()));
}

TEST_F(ChartAxisScaleTest, AnAxisWithoutAUnitHasNoUnitSize)
{
    for (int nCount : {0, 1}) {
        m_axis.m_nIntervalCount = nCount;
        m_axis.m_dblMajorUnit = 0.0;
        EXPECT_EQ(0.0, m_axis.GetMajorUnitSize()) << nCount;
    }
}

namespace {

// The bound the axes hold their minor counts to.
struct CMinorBound : CZaraChartAxis {
    using CZaraChartAxis::kMaxMinorCount;
};

}  // namespace

// A fixed unit far below the data's range used to have its interval count
// held to a walk's bound: the range shown round the data's centre was that
// many units wide and cut off both ends.
TEST_F(ChartAxisScaleTest, AFixedUnitFarBelowTheRangeShowsAllTheData)
{
    const struct {
        double dblLow;
        double dblHigh;
        double dblUnit;
        BOOL bFixedMinimum;
    } cases[] = {
        {0.0, 1e6, 1.0, FALSE},
        {-5e5, 5e5, 1.0, FALSE},
        {0.0, 1e6, 1.0, TRUE},
        {0.0, 1e8, 0.5, FALSE},
        {0.0, 1e3, 1e-5, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dblLow << ".." << c.dblHigh << " by " << c.dblUnit << " fixed minimum "
                                        << c.bFixedMinimum);
        CZaraChartVisualObject chart;
        CZaraChartAxis& axis = *chart.GetChartAxis(0);
        axis.m_ptAxisStart = CZaraPoint(0.0, 310.0);
        axis.m_ptAxisEnd = CZaraPoint(0.0, 10.0);
        axis.SetFixedMajorUnit(c.dblUnit, TRUE);
        if (c.bFixedMinimum)
            axis.SetFixedMinimumDisplayValue(c.dblLow);
        axis.SetValueRange(c.dblLow, c.dblHigh);
        axis.CalcMajorMinorUnits(NULL);
        EXPECT_EQ(c.dblUnit, axis.GetMajorUnit());
        EXPECT_LE(axis.GetMinDisplayedValue(), c.dblLow);
        EXPECT_GE(axis.GetMaxDisplayedValue(), c.dblHigh);
        // A unit or so beyond the data at either end, no more.
        EXPECT_GE(axis.GetMinDisplayedValue(), c.dblLow - 2.0 * c.dblUnit);
        EXPECT_LE(axis.GetMaxDisplayedValue(), c.dblHigh + 2.0 * c.dblUnit);
    }
}

// A log base past the int range used to be cast to int for its minor count:
// the count came out as whatever the conversion gave (one, here).
TEST_F(ChartAxisScaleTest, ALogBasePastTheIntRangeKeepsItsMinorMarks)
{
    const struct {
        double dblBase;
        int nMinorInUse;
    } cases[] = {
        {10.0, 9},
        {1000.0, 999},
        {3e9, CMinorBound::kMaxMinorCount},
        {1e300, CMinorBound::kMaxMinorCount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dblBase);
        m_axis.m_dblLogBase = c.dblBase;
        m_axis.SetLogScale(TRUE);
        Scale(5.0, 5000.0);
        EXPECT_GE(m_axis.m_nMinorCount, c.nMinorInUse);
        // Made linear again, the unit divides into the minor count in use.
        m_axis.SetLogScale(FALSE);
        Scale(0.0, 95.0);
        EXPECT_EQ(10.0, m_axis.GetMajorUnit());
        EXPECT_DOUBLE_EQ(10.0 / c.nMinorInUse, m_axis.GetMinorUnit());
    }
}

// An axis squeezed to no length gives its first shown value from any point,
// never a value from a division by nothing.
TEST_F(ChartAxisScaleTest, AnAxisOfNoLengthGivesItsStartFromAnyPoint)
{
    Scale(0.0, 100.0);
    m_axis.m_ptAxisEnd = m_axis.m_ptAxisStart;
    for (const CZaraPoint pt : {CZaraPoint(0.0, 310.0), CZaraPoint(0.0, 0.0), CZaraPoint(0.0, 400.0)}) {
        const double dblValue = m_axis.ValueFromPoint(pt, 0);
        EXPECT_TRUE(std::isfinite(dblValue)) << pt.y;
        EXPECT_EQ(m_axis.GetMinDisplayedValue(), dblValue) << pt.y;
    }
}
