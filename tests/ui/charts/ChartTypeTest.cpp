// Changing the chart's category and type (series retyped, replaced or
// refusing), the plot area, undoing zoom, and mapping data points to the
// screen and screen points to axis values.

#include <gtest/gtest.h>

#include "CZaraBarChart3DImpl.h"
#include "CZaraChartAreaSeries.h"
#include "CZaraChartAxis.h"
#include "CZaraChartBarSeries.h"
#include "CZaraChartBaseEffect.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartHistoricalLineSeries.h"
#include "CZaraChartLineSeries.h"
#include "CZaraChartLongSeries.h"
#include "CZaraChartPieSeries.h"
#include "CZaraChartStockSeries.h"
#include "CZaraPieChartImpl.h"
#include "ChartTestHelpers.h"

namespace {

// Appends one series at the index just past the last and lets GetSeries create it, so the class
// follows the chart's current category: line by default, but bars or a pie when the category was
// set first. The returned pointer is good only while the chart keeps that series; a category
// change can replace it.
CZaraChartSeries* AddLine(CZaraChartVisualObject& chart, std::initializer_list<double> values)
{
    CZaraChartSeries* pSeries = chart.GetSeries(chart.GetSeriesCount(TRUE), TRUE);
    for (double v : values)
        pSeries->AddDataPointY(v);
    return pSeries;
}

// An effect whose update does nothing. The tests only count it, to see whether a type change
// dropped the chart's effects.
class CNullEffect : public CZaraChartBaseEffect {
public:
    void OnUpdate(CZaraGraphicsManager*) override {}
};

// Axes laid out on a 100 x 100 pixel plot from (0, 100).
void LayOut(CZaraChartVisualObject& chart, double dblXMax, double dblYMax)
{
    CZaraChartAxis* pX = chart.GetChartAxis(2);
    CZaraChartAxis* pY = chart.GetChartAxis(0);
    // With data on the tick marks a value maps straight to its share of the axis, without a shift
    // of half a unit: X = 4 of 10 lands at pixel 40.
    pX->m_bDataBetweenTickMarks = FALSE;
    pX->m_ptAxisStart = CZaraPoint(0.0, 100.0);
    pX->m_ptAxisEnd = CZaraPoint(100.0, 100.0);
    // Screen Y grows downwards, so the value axis starts at pixel 100 and ends at 0: a value of 6
    // on a range of 10 lands at 100 - 60 = 40.
    pY->m_ptAxisStart = CZaraPoint(0.0, 100.0);
    pY->m_ptAxisEnd = CZaraPoint(0.0, 0.0);
    pX->SetDisplayedRange(0.0, dblXMax);
    pY->SetDisplayedRange(0.0, dblYMax);
    pX->SetMajorUnit(1.0);
    pY->SetMajorUnit(1.0);
}

}  // namespace

TEST(ChartTypeTest, NewCategoryReplacesTheSeriesKeepingTheirData)
{
    CZaraChartVisualObject chart;
    CZaraChartSeries* pFirst = AddLine(chart, {1.0, 2.0, 3.0});
    pFirst->SetName(L"Sales");
    // Hidden and named, so that the copied settings can be told from those of a fresh series.
    pFirst->SetVisible(FALSE);
    AddLine(chart, {4.0});
    chart.AddEffect(new CNullEffect);

    // From here on pFirst may point to a replaced series, so the test fetches the series again by
    // index.
    EXPECT_TRUE(chart.SetChartType(8, 2, FALSE));
    EXPECT_EQ(8, chart.GetChartCategory());
    EXPECT_EQ(2, chart.GetChartType());
    // A real change of type drops the effects; the test for an unchanged type below shows the
    // opposite.
    EXPECT_EQ(0, chart.GetEffectCount());
    CZaraChartSeries* pBar = chart.GetSeries(0);
    ASSERT_NE(nullptr, pBar);
    EXPECT_EQ(RUNTIME_CLASS(CZaraChartBarSeries), pBar->GetRuntimeClass());
    EXPECT_EQ(8, pBar->GetCategory());
    EXPECT_EQ(2, pBar->GetSeriesType());
    EXPECT_EQ(CString(L"Sales"), pBar->GetName());
    EXPECT_FALSE(pBar->IsVisible());
    ASSERT_EQ(3, pBar->GetDataPointCount());
    EXPECT_EQ(3.0, pBar->GetDataPointValue(2, 0).GetValue());
    // The replacement has to be bound to the chart's own X axis (slot 2) and to a bar
    // implementation, or it could hold the right data and still not be laid out as bars.
    EXPECT_EQ(chart.GetChartAxis(2), pBar->GetRelatedAxis(CZaraChartSeries::AXIS_X));
    EXPECT_TRUE(pBar->GetChartImpl()->IsKindOf(RUNTIME_CLASS(CZaraBarChartImpl)));
    EXPECT_EQ(2, chart.GetSeriesCount(FALSE));
    // Colour indexes restart.
    EXPECT_EQ(0, pBar->GetColorIndex(-1));
    // The two replacements take 0 and 1 again rather than counting on from the two line series
    // before them.
    EXPECT_EQ(1, chart.GetSeries(1)->GetColorIndex(-1));
    // Series made afterwards are of the new kind.
    EXPECT_EQ(RUNTIME_CLASS(CZaraChartBarSeries), chart.GetSeries(2, TRUE)->GetRuntimeClass());
}

TEST(ChartTypeTest, BarsKeepTheirOwnWidthAndOffsetWhenTheChartTurns3D)
{
    CZaraChartVisualObject chart;
    chart.SetChartType(8, 1, FALSE);
    // The chart is already in category 8, so the helper yields a bar series here and the cast
    // succeeds.
    CZaraChartBarSeries* pBar = DYNAMIC_DOWNCAST(CZaraChartBarSeries, AddLine(chart, {1.0, 2.0}));
    ASSERT_NE(nullptr, pBar);
    pBar->m_bCustomBarWidth = TRUE;
    // The width and the offset get different numbers, 70 and 30, so that a copy mixing up the two
    // fields would fail.
    pBar->m_nCustomBarWidthPercent = 70;
    pBar->m_bBarOffset = TRUE;
    pBar->m_nBarOffsetPercent = 30;

    // The 3-D columns are new series copied from the flat ones.
    chart.SetChartType(21, 1, FALSE);
    CZaraChartBarSeries* p3D = DYNAMIC_DOWNCAST(CZaraChartBarSeries, chart.GetSeries(0));
    ASSERT_NE(nullptr, p3D);
    EXPECT_EQ(21, p3D->GetCategory());
    EXPECT_TRUE(p3D->m_bCustomBarWidth);
    EXPECT_EQ(70, p3D->m_nCustomBarWidthPercent);
    EXPECT_TRUE(p3D->m_bBarOffset);
    EXPECT_EQ(30, p3D->m_nBarOffsetPercent);
}

TEST(ChartTypeTest, SameTypeOrARefusingSeriesChangesNothing)
{
    CZaraChartVisualObject chart;
    CZaraChartSeries* pLine = AddLine(chart, {1.0});
    chart.AddEffect(new CNullEffect);
    // The chart already has category 1, so this call must return early enough to keep both the
    // effect and the series object.
    chart.SetChartType(1, 1);
    EXPECT_EQ(1, chart.GetEffectCount());
    EXPECT_EQ(pLine, chart.GetSeries(0));

    // No series takes the stock category; a ternary series takes no other.
    chart.SetChartType(12, 1);
    // A refusal is all or nothing: one series that can't take the new category leaves the
    // category, the series and the effects as they were.
    EXPECT_EQ(1, chart.GetChartCategory());
    EXPECT_EQ(pLine, chart.GetSeries(0));
    EXPECT_EQ(1, chart.GetEffectCount());

    CZaraChartVisualObject ternary;
    // The chart has no series yet, so nothing can refuse category 20; the series created next is
    // then ternary and holds the chart to it.
    ternary.SetChartType(20, 1);
    ternary.GetSeries(0, TRUE);
    EXPECT_FALSE(ternary.GetSeries(0)->IsChartCategoryCompatible(1));
    EXPECT_TRUE(ternary.GetSeries(0)->IsChartCategoryCompatible(20));
    ternary.SetChartType(1, 1);
    EXPECT_EQ(20, ternary.GetChartCategory());
}

// Another type would replace the window by a series without one: a
// historical line, like the long data it is, refuses every other type.
// Whether the window was made for a historical chart or by turning a line
// chart into one, it is the same long data.
TEST(ChartTypeTest, AHistoricalLineKeepsItsWindowThroughATypeChange)
{
    for (BOOL bTurned : {FALSE, TRUE}) {
        SCOPED_TRACE(bTurned ? "turned from a line chart" : "made for the chart");
        CTestChart chart;
        if (bTurned) {
            AddLine(chart, {1.0, 2.0});
            chart.SetChartType(15, 1, FALSE);
        } else {
            chart.SetCategory(15);
        }
        // In the turned case this finds the converted series; in the other case the chart is still
        // empty and the call creates it.
        CZaraChartSeries* pSeries = chart.GetSeries(0, TRUE);
        auto* pWindow = DYNAMIC_DOWNCAST(CZaraChartHistoricalLineSeries, pSeries);
        ASSERT_NE(nullptr, pWindow);
        EXPECT_EQ(14, pWindow->GetCategory());  // long data
        pWindow->AddValue(5.0);
        // The count covers the slots of the window, not the values added: the series made for the
        // chart got one value and still counts more than one. The newest value sits in the last
        // slot, which is why index nWindow - 1 is read below.
        const int nWindow = pWindow->GetDataPointCount();
        ASSERT_GT(nWindow, 1);

        for (int nCategory : {1, 8, 11}) {
            SCOPED_TRACE(nCategory);
            EXPECT_FALSE(pWindow->IsChartCategoryCompatible(nCategory));
            chart.SetChartType(nCategory, 1);
            EXPECT_EQ(15, chart.GetChartCategory());
            ASSERT_EQ(pSeries, chart.GetSeries(0));
            // Asked directly, the series returns the one to use from now on. Getting itself back
            // means that it refused and nothing was replaced.
            EXPECT_EQ(pSeries, pWindow->SetChartType(nCategory, 1));
            EXPECT_EQ(nWindow, pWindow->GetDataPointCount());
            EXPECT_EQ(5.0, pWindow->GetDataPointValue(nWindow - 1, CZaraChartValue::COMPONENT_Y).GetValue());
        }
    }
}

TEST(ChartTypeTest, LongDataKeepsEachSeriesCategory)
{
    CZaraChartVisualObject chart;
    CZaraChartSeries* pLine = AddLine(chart, {1.0});
    chart.SetChartType(14, 1);
    EXPECT_EQ(14, chart.GetChartCategory());
    EXPECT_EQ(pLine, chart.GetSeries(0));
    // Category 14 on the chart lets series of different kinds stand side by side, so the line
    // stays the same object and still reports 1, not 14.
    EXPECT_EQ(1, pLine->GetCategory());
}

TEST(ChartTypeTest, ColumnsTurningIntoBarsTurnTheAxes)
{
    CZaraChartVisualObject chart;
    chart.SetChartType(8, 1);
    CZaraChartSeries* pSeries = AddLine(chart, {1.0, 2.0});
    chart.SetChartType(9, 1);
    // Columns and bars share a series class, so the object is retyped in place and pSeries stays
    // usable; only the axes change direction, and they turn back below.
    EXPECT_EQ(pSeries, chart.GetSeries(0));
    EXPECT_EQ(9, pSeries->GetCategory());
    EXPECT_TRUE(chart.GetChartAxis(2)->IsVertical());
    EXPECT_FALSE(chart.GetChartAxis(0)->IsVertical());
    chart.SetChartType(8, 1);
    EXPECT_FALSE(chart.GetChartAxis(2)->IsVertical());

    // From a line to horizontal bars: X axes upright, Y axes flat.
    CZaraChartVisualObject lines;
    AddLine(lines, {1.0});
    lines.SetChartType(28, 1);
    // Slots 3 and 1 are the second X and Y axes. They have to turn along with slots 2 and 0, or a
    // series on them would be drawn the wrong way round.
    EXPECT_TRUE(lines.GetChartAxis(3)->IsVertical());
    EXPECT_FALSE(lines.GetChartAxis(1)->IsVertical());
}

TEST(ChartTypeTest, FlatAnd3DFormsKeepTheSeries)
{
    CZaraChartVisualObject chart;
    chart.SetChartType(2, 1);
    CZaraChartSeries* pPie = AddLine(chart, {1.0, 2.0});
    ASSERT_EQ(RUNTIME_CLASS(CZaraChartPieSeries), pPie->GetRuntimeClass());
    // Switched on first, so that the check below shows the change to the 3-D form switching it
    // off.
    chart.m_enableMagnifier = TRUE;
    chart.SetChartType(3, 1);
    EXPECT_EQ(pPie, chart.GetSeries(0));
    EXPECT_EQ(3, pPie->GetCategory());
    // The cast relies on the pie category checked above. The 3-D flag lives in the implementation
    // object, so it has to follow the series' new category.
    EXPECT_TRUE(static_cast<CZaraPieChartImpl*>(pPie->GetChartImpl())->m_b3D);
    EXPECT_FALSE(chart.m_enableMagnifier);
}

TEST(ChartTypeTest, PlotAreaOfTheChartKinds)
{
    struct Case {
        int nCategory;
        BOOL bPlotArea;
    };
    const Case cases[] = {{1, TRUE}, {8, TRUE}, {25, TRUE}, {21, FALSE}, {2, FALSE},
                          {7, FALSE}, {16, FALSE}, {20, FALSE}, {26, FALSE}, {27, TRUE}};
    for (const Case& c : cases) {
        // A new chart for each case, so that the forced plot area set at the end of one case
        // doesn't reach the next.
        CTestChart chart;
        chart.SetCategory(c.nCategory);
        EXPECT_EQ(c.bPlotArea, chart.HasPlotArea()) << c.nCategory;
        // The flag overrides the category: kinds that have no plot area of their own report one as
        // well.
        chart.m_forcePlotArea = TRUE;
        EXPECT_TRUE(chart.HasPlotArea()) << c.nCategory;
    }
}

TEST(ChartTypeTest, UnZoomRestoresTheSavedRanges)
{
    CZaraChartVisualObject chart;
    AddLine(chart, {1.0, 5.0});
    CZaraChartAxis* pY = chart.GetChartAxis(0);
    LayOut(chart, 3.0, 10.0);
    pY->SetValueRange(0.0, 10.0);
    pY->CalcMajorMinorUnits(NULL);
    // Stands in for a zoom: the axis is pinned to 2 to 4 out of its range of 0 to 10.
    pY->SetFixedMinimumDisplayValue(2.0, TRUE);
    pY->SetFixedMaximumDisplayValue(4.0, TRUE);
    // While zooming is off the call reports FALSE and must leave the pinned range alone.
    EXPECT_FALSE(chart.UnZoom(FALSE));  // zooming is off
    EXPECT_TRUE(pY->IsFixedDisplayRange());
    chart.m_enableZoom = TRUE;
    EXPECT_TRUE(chart.UnZoom(FALSE));
    EXPECT_FALSE(pY->IsFixedDisplayRange());
    // The saved range is used up by the restore; left behind, it would make the axis look as if it
    // were still zoomed.
    EXPECT_FALSE(pY->IsRangeSaved());
}

TEST(ChartTypeTest, DataPointsOnTheScreen)
{
    CTestChart chart;
    CZaraChartSeries* pSeries = AddLine(chart, {2.0, 4.0, 6.0});
    LayOut(chart, 10.0, 10.0);
    BOOL bEmpty = TRUE;

    // Point 3 without an X value stands at X = 4.
    CZaraPoint pt = chart.ChartValuesToScreenPoint(pSeries->GetDataPointAt(2)->m_arComponentValues, 3, bEmpty, pSeries);
    EXPECT_FALSE(bEmpty);
    // X comes from the index argument and Y from the values, which here belong to different
    // points. Index 3 gives X = 3 + 1 = 4, so pixel 40; the value 6 gives 100 - 60 = 40.
    EXPECT_EQ(40.0, pt.x);
    EXPECT_EQ(40.0, pt.y);
    // On an indexed axis at X = 3.
    pSeries->SetIndexMode(TRUE);
    chart.GetChartAxis(2)->SetMajorUnit(1.0);
    pt = chart.ChartValuesToScreenPoint(pSeries->GetDataPointAt(2)->m_arComponentValues, 3, bEmpty, pSeries);
    // Index mode takes the index as it is, without adding 1: 3 of 10 is pixel 30.
    EXPECT_EQ(30.0, pt.x);
    pSeries->SetIndexMode(FALSE);

    // Rotated charts swap the coordinates.
    chart.GetChartAxis(2)->SetVertical(TRUE);
    chart.GetChartAxis(2)->m_ptAxisStart = CZaraPoint(0.0, 100.0);
    chart.GetChartAxis(2)->m_ptAxisEnd = CZaraPoint(0.0, 0.0);
    chart.GetChartAxis(0)->SetVertical(FALSE);
    // Only the end moves, because this axis already starts at (0, 100).
    chart.GetChartAxis(0)->m_ptAxisEnd = CZaraPoint(100.0, 100.0);
    pt = chart.ChartValuesToScreenPoint(pSeries->GetDataPointAt(0)->m_arComponentValues, 0, bEmpty, pSeries);
    // The value 2 now runs along the screen's X, at 2 of 10 = 20. Index 0 stands at X = 1, which
    // runs upwards: 100 - 10 = 90.
    EXPECT_EQ(20.0, pt.x);
    EXPECT_EQ(90.0, pt.y);

    // Empty values: left out when the series leaves them out.
    CZaraChartValueArray empty;
    empty.SetSize(1);
    pSeries->SetEmptyValueMode(1, FALSE);
    pt = chart.ChartValuesToScreenPoint(empty, 0, bEmpty, pSeries);
    EXPECT_TRUE(bEmpty);
    EXPECT_TRUE(pt == CZaraPoint());

    // Without axes: nothing, and the flag is left alone.
    CZaraChartLineSeries detached(&chart, 1, 1);
    // 7 is neither TRUE nor FALSE, so a write of either would show. The series was built by hand
    // and not added to the chart, which leaves it without axes.
    bEmpty = 7;
    pt = chart.ChartValuesToScreenPoint(empty, 0, bEmpty, &detached);
    EXPECT_EQ(7, bEmpty);
    EXPECT_TRUE(pt == CZaraPoint());
}

TEST(ChartTypeTest, DepthOfSeriesIn3DCharts)
{
    CTestChart chart;
    chart.SetCategory(21);
    CZaraChartSeries* pFirst = new CZaraChartBarSeries(&chart, 21, 1);
    CZaraChartSeries* pSecond = new CZaraChartBarSeries(&chart, 21, 1);
    chart.AddSeries(pFirst);
    chart.AddSeries(pSecond);
    pFirst->AddDataPointY(1.0);
    pSecond->AddDataPointY(1.0);
    CZaraChartAxis* pZ = chart.GetChartAxis(4);
    pZ->m_pt3DStart = CZaraPoint(0.0, 0.0, 0.0);
    // A range of 0 to 4 over a depth of 0 to 4 makes the z coordinate equal to the value on the Z
    // axis.
    pZ->m_pt3DEnd = CZaraPoint(0.0, 0.0, 4.0);
    pZ->SetDisplayedRange(0.0, 4.0);
    pZ->m_bDataBetweenTickMarks = FALSE;
    chart.GetChartAxis(2)->SetDisplayedRange(0.0, 1.0);
    chart.GetChartAxis(0)->SetDisplayedRange(0.0, 1.0);
    BOOL bEmpty = FALSE;
    // Each series stands at its index plus 1 on the Z axis: the first at 1, the second at 2.
    EXPECT_EQ(1.0, chart.ChartValuesToScreenPoint(pFirst->GetDataPointAt(0)->m_arComponentValues, 0, bEmpty, pFirst).z);
    EXPECT_EQ(2.0,
              chart.ChartValuesToScreenPoint(pSecond->GetDataPointAt(0)->m_arComponentValues, 0, bEmpty, pSecond).z);
}

TEST(ChartTypeTest, ClampingToFixedEndsIn3D)
{
    CTestChart chart;
    CZaraChartAxis* pY = chart.GetChartAxis(0);
    pY->m_bClamp3DValues = TRUE;
    // Both ends are fixed, since they are the limits the value is clamped to. The value is changed
    // in place: in 3-D 15 becomes 10 and -3 becomes 0.
    pY->SetFixedMinimumDisplayValue(0.0);
    pY->SetFixedMaximumDisplayValue(10.0);
    CZaraChartValue value(15.0);
    chart.ClampValueTo3DAxisRange(pY, value);
    EXPECT_EQ(15.0, value.GetValue());  // 2-D: untouched
    chart.SetCategory(21);
    chart.ClampValueTo3DAxisRange(pY, value);
    EXPECT_EQ(10.0, value.GetValue());
    value = CZaraChartValue(-3.0);
    chart.ClampValueTo3DAxisRange(pY, value);
    EXPECT_EQ(0.0, value.GetValue());
}

TEST(ChartTypeTest, AxisValuesAtAPoint)
{
    CTestChart chart;
    LayOut(chart, 10.0, 10.0);
    // Points can be turned into values only on a valid scale, so both axes get a range and units
    // first; the assertions below stop the test if that failed.
    chart.GetChartAxis(0)->SetValueRange(0.0, 10.0);
    chart.GetChartAxis(0)->CalcMajorMinorUnits(NULL);
    chart.GetChartAxis(2)->SetValueRange(1.0, 10.0);
    chart.GetChartAxis(2)->CalcMajorMinorUnits(NULL);
    // Empties the slots of the second X and Y axes, so that only slots 0 and 2 can yield a value.
    chart.ClearAxisSlot(3);
    chart.ClearAxisSlot(1);
    ASSERT_TRUE(chart.GetChartAxis(0)->IsScaleValid());
    ASSERT_TRUE(chart.GetChartAxis(2)->IsScaleValid());
    const CZaraChartAxis* pX = chart.GetChartAxis(2);
    const CZaraChartAxis* pY = chart.GetChartAxis(0);

    CZaraChartValueArray values;
    chart.GetAxisValuesAtPoint(values, CZaraPoint(50.0, 25.0), 0, FALSE, TRUE);
    // Values are stored by axis slot, not packed together: slot 2 is the last one filled, so the
    // size is 3 and slot 1 stays as an empty gap.
    ASSERT_EQ(3, values.GetSize());
    EXPECT_EQ(pY, values[0].GetAxis());
    // The expected value comes from the axis itself, so this checks which axis and point were
    // used, not the scaling.
    EXPECT_EQ(pY->ValueFromPoint(CZaraPoint(50.0, 25.0)), values[0].GetValue());
    EXPECT_TRUE(values[1].IsEmpty());
    EXPECT_EQ(pX, values[2].GetAxis());
    EXPECT_EQ(pX->ValueFromPoint(CZaraPoint(50.0, 25.0)), values[2].GetValue());

    // A selection of an X range skips the vertical axes.
    chart.m_plotAreaRect = CZaraRect(0.0, 0.0, 100.0, 100.0);
    // The selection is dragged from bottom right to top left, so the corners must be put in order
    // before use. It then spans 20 to 60 by 10 to 90 and lies within the plot area.
    chart.m_selectionStart = CZaraPoint(60.0, 90.0);
    chart.m_selectionEnd = CZaraPoint(20.0, 10.0);
    chart.m_selectionFormat.m_nSelectionMode = 0;
    chart.GetAxisValuesAtPoint(values, CZaraPoint(50.0, 25.0), 0, TRUE, TRUE);
    EXPECT_TRUE(values.GetAtOrEmpty(0).IsEmpty());
    EXPECT_FALSE(values.GetAtOrEmpty(2).IsEmpty());
    // A selection outside the plot area takes no axis.
    chart.m_selectionStart = CZaraPoint(200.0, 200.0);
    chart.m_selectionEnd = CZaraPoint(300.0, 300.0);
    chart.GetAxisValuesAtPoint(values, CZaraPoint(50.0, 25.0), 0, TRUE, TRUE);
    // The same array still held an X value from the call before, so the call has to clear old
    // entries as well as add none.
    EXPECT_TRUE(values.IsAllEmpty());
}

// Zooming and retyping recalculate every series' range but a long-data
// store's; a plain recalculation takes it too.
TEST(ChartTypeTest, ZoomingLeavesTheRangeOfALongDataStoreAsItIs)
{
    CZaraChartVisualObject chart;
    CZaraChartSeries* pLine = AddLine(chart, {1.0, 3.0});
    auto* pLong = new CZaraChartLongSeries(&chart, 8, 8);
    chart.AddSeries(pLong);
    for (double v : {2.0, 6.0})
        pLong->AddDataPointY(v);
    // Returns -1 for a range that is not calculated. The data is positive, so -1 can't be mistaken
    // for a real maximum.
    const auto maxOf = [](CZaraChartSeries* p) {
        const CZaraChartValue v = p->GetMaxValue(CZaraChartValue::COMPONENT_Y);
        return v.IsEmpty() ? -1.0 : v.GetValue();
    };
    // The cases run in this order on one chart, so the last starts from the category set by the
    // second. The highest values are 3 in the line and 6 in the long series; -1 means its range
    // was left cleared.
    const struct {
        const char* pszName;
        void (*run)(CZaraChartVisualObject&);
        double dblLine, dblLong;
    } cases[] = {
        {"reset zoom", [](CZaraChartVisualObject& c) { c.ResetAxesZoom(TRUE, FALSE); }, 3.0, -1.0},
        {"retype", [](CZaraChartVisualObject& c) { c.SetChartType(14, 1, FALSE); }, 3.0, -1.0},
        {"recalculate", [](CZaraChartVisualObject& c) { c.RecalcMinMaxValues(); }, 3.0, 6.0},
    };
    for (const auto& c : cases) {
        // Fetched again by index, because a type change may replace the line series.
        pLine = chart.GetSeries(0);
        // Both ranges are cleared before each case, so a maximum found afterwards can only come
        // from the call under test.
        pLine->ResetMinMaxValues();
        pLong->ResetMinMaxValues();
        c.run(chart);
        EXPECT_EQ(c.dblLine, maxOf(chart.GetSeries(0))) << c.pszName;
        EXPECT_EQ(c.dblLong, maxOf(pLong)) << c.pszName;
    }
}

namespace chart_type_tests {

// Sets the progress of a running animation as the animation manager would.
class CRevealedLineSeries : public CZaraChartLineSeries {
public:
    explicit CRevealedLineSeries(CZaraChartVisualObject* pChart) : CZaraChartLineSeries(pChart, 23, 1) {}
    // Writes the progress directly, so the test needs no timer and can stop the animation at an
    // exact share.
    void SetProgress(double dblValue) { m_dblCurrentValue = dblValue; }
};

}  // namespace chart_type_tests

// A 3-D series revealed from the axis grows out of its start: points
// placed by their index stand at the progress' share of their X, never
// before the axis' displayed minimum; other styles leave them in place.
TEST(ChartTypeTest, ARevealed3DSeriesGrowsOutOfTheAxisStart)
{
    CTestChart chart;
    chart.SetCategory(23);
    auto* pSeries = new chart_type_tests::CRevealedLineSeries(&chart);
    chart.AddSeries(pSeries);
    for (double v : {2.0, 4.0, 6.0})
        pSeries->AddDataPointY(v);
    CZaraChartAxis* pX = chart.GetChartAxis(2);
    pX->m_bDataBetweenTickMarks = FALSE;
    pX->m_pt3DStart = CZaraPoint(0.0, 0.0, 0.0);
    pX->m_pt3DEnd = CZaraPoint(100.0, 0.0, 0.0);
    pX->m_ptAxisStart = CZaraPoint(0.0, 100.0);
    pX->m_ptAxisEnd = CZaraPoint(100.0, 100.0);
    // Starting at 0.5 rather than 0 makes the lower limit visible: a point held at the displayed
    // minimum differs from one at zero.
    pX->SetDisplayedRange(0.5, 10.0);
    chart.GetChartAxis(0)->SetDisplayedRange(0.0, 10.0);
    // Guards the comparisons below: if both values fell on the same point, a series that doesn't
    // grow would pass too.
    ASSERT_NE(pX->PointFromValue(1.5, FALSE, TRUE), pX->PointFromValue(3.0, FALSE, TRUE));
    // Point 2 rests at X = 2 + 1 = 3. Styles 4 and 5 at half progress give 3 * 0.5 = 1.5; at 0.1
    // the product 0.3 lies below the displayed minimum, so 0.5 is used. Styles 2 and 3 leave it at
    // 3.
    const struct {
        int nStyle;
        double dblProgress;
        double dblX;  // point 2 stands at X = 3 when at rest
    } cases[] = {{4, 0.5, 1.5}, {5, 0.5, 1.5}, {4, 0.1, 0.5}, {2, 0.5, 3.0}, {3, 0.5, 3.0}};
    for (const auto& c : cases) {
        // Style 3 is started as style 4 and gets its own number on the next line, so the animation
        // is running in every case when the point is mapped.
        ASSERT_TRUE(pSeries->StartAnimation(1.0, c.nStyle == 3 ? 4 : c.nStyle, 0, -1));
        pSeries->m_nAnimationStyle = c.nStyle;
        pSeries->SetProgress(c.dblProgress);
        BOOL bEmpty = FALSE;
        const CZaraPoint pt =
            chart.ChartValuesToScreenPoint(pSeries->GetDataPointAt(2)->m_arComponentValues, 2, bEmpty, pSeries);
        EXPECT_DOUBLE_EQ(pX->PointFromValue(c.dblX, FALSE, TRUE), pt.x) << c.nStyle << " " << c.dblProgress;
        // Ends the animation before the next case starts its own, and leaves the series at rest
        // for the check after the loop.
        pSeries->StopAnimation(FALSE);
    }
    // At rest: X = 3.
    BOOL bEmpty = FALSE;
    // No share of the progress may linger after the stop, so the point is back at its full X.
    EXPECT_DOUBLE_EQ(pX->PointFromValue(3.0, FALSE, TRUE),
                     chart.ChartValuesToScreenPoint(pSeries->GetDataPointAt(2)->m_arComponentValues, 2, bEmpty, pSeries).x);
}
