// The cartesian axes: percent value axes, category and value X axes, thin
// categories, date axes and the depth axis of 3-D charts.

#include <climits>
#include <cmath>
#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "CZaraChartAxisX.h"
#include "CZaraChartAxisY.h"
#include "CZaraChartAxisZ.h"
#include "CZaraChartBarSeries.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartLineSeries.h"
#include "ChartTestHelpers.h"

namespace {

// The chart is handed the raw pointer and the tests never delete it; the returned pointer only
// serves to add points or settings later. An empty value list gives a series without points, which
// callers fill themselves.
CZaraChartSeries* AddSeries(CZaraChartVisualObject& chart, int nType, std::initializer_list<double> values)
{
    CZaraChartSeries* pSeries = new CZaraChartLineSeries(&chart, 1, nType);
    chart.AddSeries(pSeries);
    for (double v : values)
        pSeries->AddDataPointY(v);
    return pSeries;
}

// The points get Y values 1 to nPoints and no X component, so the X axis stays a category axis
// with one category per point: 5 points make categories 1 to 5.
CZaraChartSeries* AddPoints(CZaraChartVisualObject& chart, int nPoints)
{
    CZaraChartSeries* pSeries = AddSeries(chart, 1, {});
    for (int i = 0; i < nPoints; i++)
        pSeries->AddDataPointY(i + 1.0);
    return pSeries;
}

// The label comes back through an output parameter. The string starts empty, so an axis that
// writes nothing reads as an empty label.
CString Label(const CZaraChartAxis& axis, double dblValue)
{
    CString strText;
    axis.GetDisplayedLabel(dblValue, strText);
    return strText;
}

}  // namespace

TEST(ChartCartesianAxesTest, PercentValueAxisShowsWholeHundreds)
{
    struct Case {
        double dblLow;
        double dblHigh;
        BOOL bFixedMax;
        double dblMin;
        double dblMax;
    };
    // In the first two rows a bound short of a whole hundred moves outward to it: 95 becomes 100
    // and -90 becomes -100. In the third, 60 stays 60 and the maximum is not reported as fixed.
    // The minimum has to be fixed in all three rows.
    const Case cases[] = {
        {0.0, 95.0, TRUE, 0.0, 100.0},
        {-90.0, 95.0, TRUE, -100.0, 100.0},
        {0.0, 60.0, FALSE, 0.0, 60.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dblHigh);
        CZaraChartVisualObject chart;
        // This series holds no points, so the range comes from the low and high values of the
        // second series alone.
        AddSeries(chart, 3, {});
        AddSeries(chart, 1, {c.dblLow, c.dblHigh});
        CZaraChartAxis* pY = chart.GetChartAxis(0);
        ASSERT_TRUE(pY->CalcMinMaxValues());
        EXPECT_EQ(c.bFixedMax, pY->IsFixedMaximumDisplayValue());
        EXPECT_TRUE(pY->IsFixedMinimumDisplayValue());
        EXPECT_EQ(c.dblMin, pY->GetMinValue());
        EXPECT_EQ(c.dblMax, pY->GetMaxValue());
    }
}

TEST(ChartCartesianAxesTest, ValueAxisIntervalsFromWidthStepOrFixedUnit)
{
    CZaraChartVisualObject chart;
    CZaraChartAxis* pY = chart.GetChartAxis(0);
    // The axis runs upward on the screen, from y 300 to y 100, which makes it 200 pixels long.
    // With an interval width of 50 that is 200 / 50 = 4 intervals, and the expected count is two
    // more, 6.
    pY->m_ptAxisStart = CZaraPoint(0.0, 300.0);
    pY->m_ptAxisEnd = CZaraPoint(0.0, 100.0);
    EXPECT_EQ(9, pY->GetDefaultIntervalCount());
    pY->m_nIntervalWidth = 50;
    EXPECT_EQ(6, pY->GetDefaultIntervalCount());
    // The width is cleared before the unit step is tried. Both settings lead to 6, so with the
    // width left in place a pass would not tell which of them had been used.
    pY->m_nIntervalWidth = 0;
    pY->m_dblMajorUnitStep = 5.0;
    // A range of 20 in steps of 5 makes 4 intervals, again with two added.
    pY->SetValueRange(0.0, 20.0);
    EXPECT_EQ(6, pY->GetDefaultIntervalCount());
    // The fixed unit of 4 differs from the step of 5 still set on the axis, so the result shows
    // which one counts: 20 / 4 = 5, plus two, is 7, where the step would give 6.
    pY->SetFixedMajorUnit(4.0, TRUE);
    EXPECT_EQ(7, pY->CalcNumberOfIntervals(-1));
}

TEST(ChartCartesianAxesTest, CategoryAxisCountsThePointsBetweenTickMarks)
{
    CZaraChartVisualObject chart;
    AddPoints(chart, 5);
    CZaraChartAxisX* pX = static_cast<CZaraChartAxisX*>(chart.GetChartAxis(2));
    pX->m_ptAxisStart = CZaraPoint(0.0, 300.0);
    pX->m_ptAxisEnd = CZaraPoint(400.0, 300.0);
    ASSERT_TRUE(pX->CalcMinMaxValues());
    EXPECT_FALSE(pX->IsValueAxis());
    EXPECT_FALSE(pX->IsFormulaOnly());
    EXPECT_EQ(5, pX->GetCategoryCount());
    EXPECT_EQ(1.0, pX->GetMinValue());
    // With data between tick marks each category needs a tick on both sides. Category 5 fills the
    // span from 5 to 6, so five categories reach from 1 to 6 and ask for six ticks.
    EXPECT_EQ(6.0, pX->GetMaxValue());
    EXPECT_EQ(6, pX->m_nRequestedIntervalCount);

    pX->CalcMajorMinorUnits(NULL);
    EXPECT_EQ(1.0, pX->GetMajorUnit());
    EXPECT_EQ(0.5, pX->GetMinorUnit());
    EXPECT_EQ(1.0, pX->GetMinDisplayedValue());
    EXPECT_EQ(6.0, pX->GetMaxDisplayedValue());
    // Five spans of one unit lie between 1 and 6. CalcNumberOfIntervals answers 6 for the same
    // axis, so the two counts cannot stand in for each other.
    EXPECT_EQ(5, pX->m_nIntervalCount);
    EXPECT_TRUE(pX->IsScaleValid());
    EXPECT_EQ(6, pX->CalcNumberOfIntervals(-1));

    // Without data between tick marks the range ends at the last category.
    pX->m_bDataBetweenTickMarks = FALSE;
    // The first pass left 6 here. The count is put back so that the second pass does not start
    // from the earlier result.
    pX->m_nRequestedIntervalCount = 1;
    ASSERT_TRUE(pX->CalcMinMaxValues());
    EXPECT_EQ(5.0, pX->GetMaxValue());
}

TEST(ChartCartesianAxesTest, CategoryLabelsByNameWithHalvesGoingUp)
{
    CZaraChartVisualObject chart;
    AddPoints(chart, 3);
    CZaraChartAxisX* pX = static_cast<CZaraChartAxisX*>(chart.GetChartAxis(2));
    // Names are indexed from 0 while category values start at 1, so index 0 belongs to value 1 and
    // index 2 to value 3. Index 1 is left out on purpose to give value 2 no name.
    pX->SetCategoryName(0, L"Jan");
    pX->SetCategoryName(2, L"Mar");
    // 2.5 rounds up to category 3, which is name index 2; 1.2 rounds down to category 1, index 0.
    EXPECT_EQ(CString(L"Mar"), Label(*pX, 2.5));
    EXPECT_EQ(CString(L"Jan"), Label(*pX, 1.2));
    // An empty name or a value outside the names prints the number.
    EXPECT_EQ(CString(L"2"), Label(*pX, 2.0));
    // Value 0 would need index -1 and value 4 index 3, both outside the names, so the number
    // itself is printed.
    EXPECT_EQ(CString(L"0"), Label(*pX, 0.0));
    EXPECT_EQ(CString(L"4"), Label(*pX, 4.0));
}

TEST(ChartCartesianAxesTest, XValuesMakeAValueAxisAndTheSecondaryFollows)
{
    CZaraChartVisualObject chart;
    CZaraChartSeries* pSeries = AddSeries(chart, 1, {});
    for (double x : {2.0, 4.0, 9.0}) {
        CZaraChartDataPoint* pPoint = new CZaraChartDataPoint(1.0);
        // The X component is what sets these points apart from those of AddPoints: it turns the
        // category axis into a value axis whose range is taken from the X values.
        pPoint->m_arComponentValues.SetAt(CZaraChartValue(x), CZaraChartValue::COMPONENT_X);
        pSeries->AddDataPoint(pPoint);
    }
    CZaraChartAxisX* pX = static_cast<CZaraChartAxisX*>(chart.GetChartAxis(2));
    ASSERT_TRUE(pX->CalcMinMaxValues());
    EXPECT_TRUE(pX->IsValueAxis());
    EXPECT_EQ(2.0, pX->GetMinValue());
    EXPECT_EQ(9.0, pX->GetMaxValue());
    // No span is added after the last point as on a category axis, so the maximum above is 9 and
    // not 10.
    EXPECT_FALSE(pX->IsDisplayDataBetweenTickMarks());

    CZaraChartAxisX* pSecondary = static_cast<CZaraChartAxisX*>(chart.GetChartAxis(3));
    // No series uses the secondary axis, so it has no range to calculate and answers FALSE. It
    // must still take over the kind of the primary axis.
    EXPECT_FALSE(pSecondary->CalcMinMaxValues());
    EXPECT_TRUE(pSecondary->IsValueAxis());
}

TEST(ChartCartesianAxesTest, ManyCategoriesOnANarrowPlotUseTheValueScale)
{
    CZaraChartVisualObject chart;
    AddPoints(chart, 500);
    // No layout runs in this test, so the plot rectangle and the ends of both axes are set by hand
    // and have to agree with each other. 500 categories on 600 pixels leave 1.2 pixels for each.
    chart.m_plotAreaRect = CZaraRect(0.0, 0.0, 600.0, 400.0);
    CZaraChartAxisX* pX = static_cast<CZaraChartAxisX*>(chart.GetChartAxis(2));
    CZaraChartAxis* pY = chart.GetChartAxis(0);
    pX->m_ptAxisStart = CZaraPoint(0.0, 400.0);
    pX->m_ptAxisEnd = CZaraPoint(600.0, 400.0);
    pY->m_ptAxisStart = CZaraPoint(0.0, 400.0);
    pY->m_ptAxisEnd = CZaraPoint(0.0, 0.0);
    EXPECT_TRUE(pX->GetPlotAreaRect() == CZaraRect(0.0, 0.0, 600.0, 400.0));
    ASSERT_TRUE(pX->CalcMinMaxValues());
    pX->CalcMajorMinorUnits(NULL);
    EXPECT_TRUE(pX->IsThinCategoriesActive());
    EXPECT_FALSE(pX->IsDisplayDataBetweenTickMarks());
    // One major unit now spans several categories, as on a value scale.
    EXPECT_GT(pX->GetMajorUnit(), 1.0);

    // Few categories keep one unit each.
    CZaraChartVisualObject few;
    // Here 600 / 20 leaves 30 pixels for each category, so the thin mode has to stay off under the
    // same plot size.
    AddPoints(few, 20);
    few.m_plotAreaRect = CZaraRect(0.0, 0.0, 600.0, 400.0);
    CZaraChartAxisX* pFewX = static_cast<CZaraChartAxisX*>(few.GetChartAxis(2));
    pFewX->m_ptAxisStart = CZaraPoint(0.0, 400.0);
    pFewX->m_ptAxisEnd = CZaraPoint(600.0, 400.0);
    few.GetChartAxis(0)->m_ptAxisStart = CZaraPoint(0.0, 400.0);
    ASSERT_TRUE(pFewX->CalcMinMaxValues());
    pFewX->CalcMajorMinorUnits(NULL);
    EXPECT_FALSE(pFewX->IsThinCategoriesActive());
    EXPECT_EQ(1.0, pFewX->GetMajorUnit());
}

TEST(ChartCartesianAxesTest, DateAxisShowsADayMoreOnBothEnds)
{
    CZaraChartVisualObject chart;
    CZaraChartSeries* pSeries = AddSeries(chart, 1, {});
    for (double x : {36526.0, 36527.0, 36528.0}) {
        CZaraChartDataPoint* pPoint = new CZaraChartDataPoint(1.0);
        pPoint->m_arComponentValues.SetAt(CZaraChartValue(x), CZaraChartValue::COMPONENT_X);
        pSeries->AddDataPoint(pPoint);
    }
    CZaraChartAxisX* pX = static_cast<CZaraChartAxisX*>(chart.GetChartAxis(2));
    // The date flag is set before the range is calculated, because that pass also finds the
    // smallest gap between the dates, checked below. For consecutive days the gap is 1, which is
    // also the major unit.
    pX->m_bDateValues = TRUE;
    pX->m_ptAxisStart = CZaraPoint(0.0, 300.0);
    pX->m_ptAxisEnd = CZaraPoint(500.0, 300.0);
    ASSERT_TRUE(pX->CalcMinMaxValues());
    EXPECT_EQ(1.0, pX->m_dblSmallestInterval);
    pX->CalcMajorMinorUnits(NULL);
    EXPECT_EQ(1.0, pX->GetMajorUnit());
    // The data runs from 36526 to 36528; one major unit is added before the first day and one
    // after the last.
    EXPECT_EQ(36525.0, pX->GetMinDisplayedValue());
    EXPECT_EQ(36529.0, pX->GetMaxDisplayedValue());
    // Date axes are never logarithmic.
    pX->SetLogScale(TRUE);
    EXPECT_FALSE(pX->IsLogScale());
}

TEST(ChartCartesianAxesTest, DepthAxisWhileAllSeriesShareOneRow)
{
    CTestChart chart;
    chart.SetCategory(21);
    CZaraChartSeries* pFirst = new CZaraChartBarSeries(&chart, 21, 2);
    pFirst->SetName(L"North");
    chart.AddSeries(pFirst);
    pFirst->AddDataPointY(1.0);
    CZaraChartAxis* pZ = chart.GetChartAxis(4);
    // The chart has to resolve as three-dimensional first, as the depth axis and the diagram used
    // below belong to a 3-D chart.
    ASSERT_TRUE(chart.Resolve3DDiagramFlag());
    EXPECT_FALSE(pZ->IsAxisVisible());
    ASSERT_TRUE(pZ->CalcMinMaxValues());
    // With one shared row the axis is hidden but still gets a usable range, 0 to 1 in a single
    // interval, and not an empty one.
    EXPECT_EQ(0.0, pZ->GetMinValue());
    EXPECT_EQ(1.0, pZ->GetMaxValue());
    EXPECT_EQ(1, pZ->m_nRequestedIntervalCount);
    pZ->SetMajorUnit(1.0);
    pZ->CalcMaxLabelSize(NULL);
    // The hidden axis has no labels to measure, so the size stays at its default.
    EXPECT_EQ(CZaraSize(), pZ->m_sizeMaxLabel);

    // A row per series: the axis shows and counts the series.
    chart.GetDiagram3D()->m_nGrouping = CZaraChartDiagram3D::GROUPING_ROW_PER_SERIES;
    CZaraChartSeries* pSecond = new CZaraChartBarSeries(&chart, 21, 1);
    pSecond->SetName(L"South");
    chart.AddSeries(pSecond);
    pSecond->AddDataPointY(2.0);
    EXPECT_TRUE(pZ->IsAxisVisible());
    ASSERT_TRUE(pZ->CalcMinMaxValues());
    // Rows are numbered from 1, so value 2 is the second series and its label is that series'
    // name.
    EXPECT_EQ(1.0, pZ->GetMinValue());
    EXPECT_GE(pZ->GetMaxValue(), 1.0);
    EXPECT_EQ(CString(L"South"), Label(*pZ, 2.0));
    // The same value that gave a name above gives no text in thumbnail mode.
    pZ->SetThumbnailMode(TRUE);
    EXPECT_TRUE(Label(*pZ, 2.0).IsEmpty());
}

namespace {

// The bound the axes hold their walks to.
struct CWalkBound : CZaraChartAxis {
    using CZaraChartAxis::kMaxWalkSteps;
};

}  // namespace

// A range of billions of units or a unit near zero used to be cast to int
// unchecked: the interval counts came out negative.
TEST(ChartCartesianAxesTest, AbsurdRangesAndUnitsGiveBoundedIntervalCounts)
{
    // No more intervals than a walk over the axis takes (and the two a fixed
    // unit adds); a fixed unit's count sizes the range shown, not a walk, and
    // is held only short of the int's end.
    const int nWalk = CWalkBound::kMaxWalkSteps + 2;
    // Half of INT_MAX leaves room to add to the count without overflow.
    const int nOverflow = INT_MAX / 2 + 2;
    struct Case {
        const char* pszCase;
        int nMax;
        std::function<int(CZaraChartVisualObject&)> count;
    } cases[] = {
        {"value axis by its unit step", nWalk,
         [](CZaraChartVisualObject& chart) {
             CZaraChartAxis* pY = chart.GetChartAxis(0);
             // 100 / 1e-12 is 1e14 intervals, far more than an int can hold.
             pY->m_dblMajorUnitStep = 1e-12;
             pY->SetValueRange(0.0, 100.0);
             return pY->GetDefaultIntervalCount();
         }},
        {"value axis by a fixed unit", nOverflow,
         [](CZaraChartVisualObject& chart) {
             CZaraChartAxis* pY = chart.GetChartAxis(0);
             pY->SetValueRange(0.0, 100.0);
             pY->SetFixedMajorUnit(1e-12, TRUE);
             return pY->CalcNumberOfIntervals(-1);
         }},
        {"category axis over billions", nWalk,
         [](CZaraChartVisualObject& chart) {
             AddPoints(chart, 5);
             CZaraChartAxisX* pX = static_cast<CZaraChartAxisX*>(chart.GetChartAxis(2));
             pX->m_ptAxisStart = CZaraPoint(0.0, 300.0);
             pX->m_ptAxisEnd = CZaraPoint(400.0, 300.0);
             pX->CalcMinMaxValues();
             // The range is replaced after CalcMinMaxValues, which sets 1 to 6 for these five
             // points. 5e9 lies above INT_MAX.
             pX->SetValueRange(1.0, 5e9);
             pX->CalcMajorMinorUnits(NULL);
             return pX->m_nIntervalCount;
         }},
        {"category axis crossed billions of categories away", nWalk,
         [](CZaraChartVisualObject& chart) {
             AddPoints(chart, 5);
             CZaraChartAxisX* pX = static_cast<CZaraChartAxisX*>(chart.GetChartAxis(2));
             pX->m_ptAxisStart = CZaraPoint(0.0, 300.0);
             pX->m_ptAxisEnd = CZaraPoint(400.0, 300.0);
             pX->CalcMinMaxValues();
             CZaraChartAxis* pY = chart.GetChartAxis(0);
             pY->SetCrossType(CZaraChartAxis::CROSS_VALUE);
             // The category axis keeps its own small range here; the huge number reaches it only
             // through the crossing value held by the Y axis.
             pY->m_dblCrossValue = 5e9;
             pX->CalcMajorMinorUnits(NULL);
             return pX->m_nIntervalCount;
         }},
        {"date axis zoomed out to billions of days", nWalk,
         [](CZaraChartVisualObject& chart) {
             CZaraChartSeries* pSeries = AddSeries(chart, 1, {});
             for (double x : {36526.0, 36527.0, 36528.0}) {
                 CZaraChartDataPoint* pPoint = new CZaraChartDataPoint(1.0);
                 pPoint->m_arComponentValues.SetAt(CZaraChartValue(x), CZaraChartValue::COMPONENT_X);
                 pSeries->AddDataPoint(pPoint);
             }
             CZaraChartAxisX* pX = static_cast<CZaraChartAxisX*>(chart.GetChartAxis(2));
             pX->m_bDateValues = TRUE;
             pX->m_ptAxisStart = CZaraPoint(0.0, 300.0);
             pX->m_ptAxisEnd = CZaraPoint(500.0, 300.0);
             pX->CalcMinMaxValues();
             // The range found from the data is saved before the fixed display range takes its
             // place, which is how this case sets up a zoomed axis.
             pX->SaveRangeState();
             pX->SetFixedDisplayRange(0.0, 5e9);
             return pX->CalcNumberOfIntervals(1);
         }},
    };
    for (const Case& c : cases) {
        CZaraChartVisualObject chart;
        const int n = c.count(chart);
        // Both limits are needed: a count that wrapped around shows up as negative or zero, one
        // that was not held shows up above the case's maximum.
        EXPECT_GT(n, 0) << c.pszCase;
        EXPECT_LE(n, c.nMax) << c.pszCase;
    }
}

// The minor count is a public field. Set to zero or below it used to give an
// endless or negative minor unit on category and date axes, and a fixed
// range or a zoom with a unit divided by it as it was.
TEST(ChartCartesianAxesTest, AMinorCountOfZeroOrLessActsAsOne)
{
    // Each case builds its axis on an empty chart with the given minor count and answers two
    // numbers: the major and minor unit, or for the zoom the ends of the displayed range.
    struct Case {
        const char* pszCase;
        std::function<std::pair<double, double>(CZaraChartVisualObject&, int)> result;
    } cases[] = {
        {"category axis",
         [](CZaraChartVisualObject& chart, int nMinor) {
             AddPoints(chart, 5);
             CZaraChartAxisX* pX = static_cast<CZaraChartAxisX*>(chart.GetChartAxis(2));
             pX->m_ptAxisStart = CZaraPoint(0.0, 300.0);
             pX->m_ptAxisEnd = CZaraPoint(400.0, 300.0);
             pX->m_nMinorCount = nMinor;
             pX->CalcMinMaxValues();
             pX->CalcMajorMinorUnits(NULL);
             return std::make_pair(pX->GetMajorUnit(), pX->GetMinorUnit());
         }},
        {"date axis",
         [](CZaraChartVisualObject& chart, int nMinor) {
             CZaraChartSeries* pSeries = AddSeries(chart, 1, {});
             for (double x : {36526.0, 36528.0, 36530.0}) {
                 CZaraChartDataPoint* pPoint = new CZaraChartDataPoint(1.0);
                 pPoint->m_arComponentValues.SetAt(CZaraChartValue(x), CZaraChartValue::COMPONENT_X);
                 pSeries->AddDataPoint(pPoint);
             }
             CZaraChartAxisX* pX = static_cast<CZaraChartAxisX*>(chart.GetChartAxis(2));
             pX->m_bDateValues = TRUE;
             pX->m_ptAxisStart = CZaraPoint(0.0, 300.0);
             pX->m_ptAxisEnd = CZaraPoint(500.0, 300.0);
             pX->m_nMinorCount = nMinor;
             pX->CalcMinMaxValues();
             pX->CalcMajorMinorUnits(NULL);
             return std::make_pair(pX->GetMajorUnit(), pX->GetMinorUnit());
         }},
        {"fixed range with a unit",
         [](CZaraChartVisualObject& chart, int nMinor) {
             CZaraChartAxis* pY = chart.GetChartAxis(0);
             // The count is set before the fixed range, since the minor unit is worked out from it
             // there. A count of 1 makes the minor unit equal to the major unit, 2.0.
             pY->m_nMinorCount = nMinor;
             pY->SetFixedDisplayRange(10.0, 20.0, 2.0);
             return std::make_pair(pY->GetMajorUnit(), pY->GetMinorUnit());
         }},
        // A zoom with a fixed unit keeps a minor unit to a pixel or more.
        {"zoom with a fixed unit",
         [](CZaraChartVisualObject& chart, int nMinor) {
             CZaraChartAxis* pY = chart.GetChartAxis(0);
             pY->m_ptAxisStart = CZaraPoint(0.0, 110.0);
             pY->m_ptAxisEnd = CZaraPoint(0.0, 10.0);
             pY->SetScrollRange(0.0, 1000.0);
             // 200 units are shown on 100 pixels, so a unit of 1.0 takes half a pixel and the
             // zoom's pixel limit comes into play.
             pY->SetDisplayedRange(400.0, 600.0);
             pY->SetFixedMajorUnit(1.0, TRUE);
             pY->m_nMinorCount = nMinor;
             pY->Zoom(-1, CZaraPoint());
             return std::make_pair(pY->GetMinDisplayedValue(), pY->GetMaxDisplayedValue());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszCase);
        CZaraChartVisualObject one;
        // The result for a count of 1 is the reference, so the cases need no expected numbers of
        // their own.
        const std::pair<double, double> expected = c.result(one, 1);
        // Two infinite results would compare equal, so the reference has to be finite for the
        // comparison below to mean anything.
        ASSERT_TRUE(std::isfinite(expected.first) && std::isfinite(expected.second));
        // The small allowance is for the unit cases, where a count of 1 makes both numbers equal:
        // 2.0 < 2.0 would fail.
        ASSERT_LT(expected.first, expected.second + 1e-9);
        // Zero covers the division and -3 the sign. Each count gets a new chart, so nothing
        // carries over from the run before.
        for (int nMinor : {0, -3}) {
            CZaraChartVisualObject chart;
            const std::pair<double, double> r = c.result(chart, nMinor);
            EXPECT_EQ(expected, r) << nMinor;
        }
    }
}
