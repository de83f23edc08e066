// Error bars: a series of ends kept by the parent series, its values and
// ranges, the common base value, and the bars drawn into a DIB section.

#include <gtest/gtest.h>

#include <cmath>

#include "../visual/VisualTestCanvas.h"
#include "CZaraBaseChartImpl.h"
#include "CZaraChartAxis.h"
#include "CZaraChartBarSeries.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartErrorBarsSeries.h"
#include "CZaraChartLineSeries.h"
#include "CZaraChartPolarSeries.h"
#include "CZaraChartStockSeries.h"
#include "CZaraChartTrendFormula.h"
#include "ChartBackEndDrawingTest.h"
#include "ChartTestHelpers.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace chart_error_bars_test_unit {

namespace {

const CZaraColor kRed(1.0, 0.0, 0.0, 1.0);

// A laid-out chart whose first series has three points with error bars.
class ChartErrorBarsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
        m_pSeries = m_chart.GetSeries(0);
        for (double v : {10.0, 20.0, 30.0})
            m_pSeries->AddDataPointY(v);
        m_pSeries->GetDataPointFormat(-1, FALSE)->m_elementFormat.Outline().m_brLine.SetColor(kRed);
        m_pSeries->SetMarkerOptions(0, TRUE, 10);
    }
    // Ends (first, second) at every index.
    void SetEnds(std::initializer_list<std::pair<double, double>> ends)
    {
        CZaraChartErrorBarsSeries* pBars = m_pSeries->GetErrorBars();
        int i = 0;
        for (const auto& e : ends) {
            pBars->AddDataPointY(e.first);
            pBars->SetDataPointValue(i++, e.second, CZaraChartValue::COMPONENT_SIZE);
        }
    }
    // Red pixels in a column and in a row through a point.
    int RedInColumn(int x, int y0, int y1) const
    {
        int n = 0;
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); y++)
            n += m_canvas.At(x, y) == 0xFF0000u ? 1 : 0;
        return n;
    }
    void Layout()
    {
        m_chart.RecalcLayout(m_canvas.GM());
        m_chart.CalcSeriesScreenPositions(m_canvas.GM(), TRUE);
    }
    void Draw()
    {
        Layout();
        m_canvas.Clear();
        m_canvas.Paint([&](CZaraGraphicsManager* pGM) {
            m_pSeries->GetChartImpl()->OnDrawErrorBars(pGM, m_pSeries->GetAxesRect(), m_pSeries);
        });
    }
    CZaraPoint ScreenOf(double y, int nIndex)
    {
        CZaraChartValueArray values;
        values.SetAt(CZaraChartValue(y), CZaraChartValue::COMPONENT_Y);
        return m_pSeries->ValuesToScreenPoint(values, nIndex);
    }

    CCanvas m_canvas = CCanvas(400, 300);
    CTestChart m_chart;
    CZaraChartSeries* m_pSeries = NULL;
    CZaraChartTrendFormula m_formula;
};

}  // namespace

TEST_F(ChartErrorBarsTest, ErrorBarsSeriesBelongsToTheParent)
{
    EXPECT_FALSE(m_pSeries->UpdateErrorBars());
    ASSERT_TRUE(m_pSeries->SetErrorBars(m_formula));
    CZaraChartErrorBarsSeries* pBars = m_pSeries->GetErrorBars();
    ASSERT_TRUE(pBars != NULL);
    EXPECT_EQ(7, pBars->GetErrorBarFlags());
    EXPECT_EQ(m_pSeries, pBars->m_pParentSeries);
    EXPECT_EQ(CZaraChartSeries::TYPE_RANGE, pBars->GetSeriesType());
    EXPECT_EQ(m_pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_Y), pBars->GetRelatedAxis(CZaraChartSeries::AXIS_Y));
    EXPECT_EQ(1, m_chart.GetSeriesCount(TRUE));  // not one of the chart's series
    ASSERT_TRUE(pBars->GetFormula() != NULL);
    EXPECT_EQ(0, pBars->GetFormula()->FindSourceSeries(m_pSeries));
    EXPECT_FALSE(pBars->IsDataPointLegendEntryVisible(0));
    // Rebinding the parent rebinds the bars.
    m_pSeries->SetRelatedAxis(m_chart.GetChartAxis(1), CZaraChartSeries::AXIS_Y);
    EXPECT_EQ(m_chart.GetChartAxis(1), pBars->GetRelatedAxis(CZaraChartSeries::AXIS_Y));

    EXPECT_TRUE(m_pSeries->UpdateErrorBars(2));
    EXPECT_EQ(2, pBars->GetErrorBarFlags());
    pBars->SetErrorBarFlags(-1);
    EXPECT_EQ(7, pBars->GetErrorBarFlags());
    // A virtual formula is not recalculated by an update.
    ASSERT_TRUE(m_pSeries->SetErrorBars(CZaraChartVirtualFormula(), 1));
    EXPECT_EQ(1, m_pSeries->GetErrorBars()->GetErrorBarFlags());
    EXPECT_FALSE(m_pSeries->UpdateErrorBars());
    m_pSeries->RemoveErrorBars();
    EXPECT_EQ(NULL, m_pSeries->GetErrorBars());
}

// The bars share their parent's X axis: the parent binds it first and stays
// its indexed series when the bars take the switch after it.
TEST_F(ChartErrorBarsTest, IndexModeMakesTheParentTheAxisIndexedSeries)
{
    ASSERT_TRUE(m_pSeries->SetErrorBars(m_formula));
    CZaraChartErrorBarsSeries* pBars = m_pSeries->GetErrorBars();
    CZaraChartAxis* pX = m_pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    ASSERT_NE(nullptr, pX);
    ASSERT_EQ(pX, pBars->GetRelatedAxis(CZaraChartSeries::AXIS_X));
    ASSERT_EQ(nullptr, pX->GetIndexedSeries());
    m_pSeries->SetIndexMode(TRUE);
    EXPECT_EQ(m_pSeries, pX->GetIndexedSeries());
    EXPECT_TRUE(m_pSeries->IsIndexMode());
    EXPECT_TRUE(pBars->IsIndexMode());
    m_pSeries->SetIndexMode(FALSE);
    EXPECT_EQ(nullptr, pX->GetIndexedSeries());
    EXPECT_FALSE(pBars->IsIndexMode());
}

// Moving an indexed series to another X axis takes its bars along; the new
// axis is labelled from the series, not from its bars.
TEST_F(ChartErrorBarsTest, AnIndexedSeriesMovedToAnotherXAxisIndexesItItself)
{
    ASSERT_TRUE(m_pSeries->SetErrorBars(m_formula));
    CZaraChartErrorBarsSeries* pBars = m_pSeries->GetErrorBars();
    m_pSeries->SetIndexMode(TRUE);
    ASSERT_TRUE(pBars->IsIndexMode());
    CZaraChartAxis* pX = m_pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    ASSERT_NE(nullptr, pX);
    ASSERT_EQ(m_pSeries, pX->GetIndexedSeries());
    CZaraChartAxis* pX2 = m_chart.GetChartAxis(CZaraChartVisualObject::AXIS_SECONDARY_X);
    ASSERT_NE(nullptr, pX2);
    ASSERT_EQ(nullptr, pX2->GetIndexedSeries());
    m_pSeries->SetRelatedAxis(pX2, CZaraChartSeries::AXIS_X);
    EXPECT_EQ(pX2, pBars->GetRelatedAxis(CZaraChartSeries::AXIS_X));
    EXPECT_EQ(m_pSeries, pX2->GetIndexedSeries());
    // The axis it left no longer labels from it (it would keep a pointer to
    // the series after the series is deleted).
    EXPECT_EQ(nullptr, pX->GetIndexedSeries());
}

TEST_F(ChartErrorBarsTest, ACopyOfTheBarsBelongsToTheSameParent)
{
    ASSERT_TRUE(m_pSeries->SetErrorBars(m_formula));
    CZaraChartErrorBarsSeries copy;
    copy.CopyFrom(*m_pSeries->GetErrorBars());
    EXPECT_EQ(m_pSeries, copy.m_pParentSeries);
}

TEST_F(ChartErrorBarsTest, ValuesRangesAndTheCommonBase)
{
    m_pSeries->SetErrorBars(m_formula);
    CZaraChartErrorBarsSeries* pBars = m_pSeries->GetErrorBars();
    SetEnds({{12.0, 8.0}, {25.0, 45.0}});
    EXPECT_DOUBLE_EQ(12.0, pBars->GetDataPointValue(0, CZaraChartValue::COMPONENT_Y).GetValue());
    EXPECT_DOUBLE_EQ(8.0, pBars->GetDataPointValue(0, CZaraChartValue::COMPONENT_SIZE).GetValue());
    EXPECT_TRUE(pBars->GetDataPointValue(2, CZaraChartValue::COMPONENT_Y).IsEmpty());
    // With end flags the Y range holds the ends only.
    pBars->ResetMinMaxValues();
    for (int i = 0; i < 2; i++)
        pBars->UpdateMinMaxValues(CZaraChartValue(1.0), CZaraChartValue::COMPONENT_Y, i);
    EXPECT_DOUBLE_EQ(8.0, pBars->GetMinValue(CZaraChartValue::COMPONENT_Y).GetValue());
    EXPECT_DOUBLE_EQ(45.0, pBars->GetMaxValue(CZaraChartValue::COMPONENT_Y).GetValue());
    // The parent's Y range takes in the ends.
    m_pSeries->UpdateMinMaxValues(CZaraChartValue(20.0), CZaraChartValue::COMPONENT_Y, 1);
    EXPECT_DOUBLE_EQ(8.0, m_pSeries->GetMinValue(CZaraChartValue::COMPONENT_Y).GetValue());
    EXPECT_DOUBLE_EQ(45.0, m_pSeries->GetMaxValue(CZaraChartValue::COMPONENT_Y).GetValue());
    // A reset marks both empty; the bars' numbers still pull the parent's range.
    m_pSeries->ResetMinMaxValues();
    EXPECT_TRUE(pBars->GetMinValue(CZaraChartValue::COMPONENT_Y).IsEmpty());
    m_pSeries->UpdateMinMaxValues(CZaraChartValue(20.0), CZaraChartValue::COMPONENT_Y, 1);
    EXPECT_DOUBLE_EQ(8.0, m_pSeries->GetMinValue(CZaraChartValue::COMPONENT_Y).GetValue());
    EXPECT_DOUBLE_EQ(45.0, m_pSeries->GetMaxValue(CZaraChartValue::COMPONENT_Y).GetValue());

    pBars->SetErrorBarFlags(2);
    pBars->ResetMinMaxValues();
    pBars->UpdateMinMaxValues(CZaraChartValue(1.0), CZaraChartValue::COMPONENT_Y, 1);
    EXPECT_DOUBLE_EQ(25.0, pBars->GetMinValue(CZaraChartValue::COMPONENT_Y).GetValue());

    // The common base moves every bar's origin in the value direction.
    EXPECT_DOUBLE_EQ(20.0, m_pSeries->GetErrorBarValue(1, CZaraChartValue::COMPONENT_Y).GetValue());
    pBars->m_dataPointCommonBase.SetComponentValue(5.0, CZaraChartValue::COMPONENT_Y);
    EXPECT_DOUBLE_EQ(5.0, m_pSeries->GetErrorBarValue(1, CZaraChartValue::COMPONENT_Y).GetValue());
    Layout();
    const CZaraPoint ptOrigin = m_pSeries->GetErrorBarScreenPoint(1);
    EXPECT_DOUBLE_EQ(ScreenOf(5.0, 1).y, ptOrigin.y);
    EXPECT_DOUBLE_EQ(ScreenOf(20.0, 1).x, ptOrigin.x);
}

TEST_F(ChartErrorBarsTest, ARecalculatedRangeStillTakesInTheEnds)
{
    m_pSeries->SetErrorBars(m_formula);
    SetEnds({{12.0, 8.0}, {25.0, 45.0}});
    m_pSeries->RecalcMinMaxValues();
    EXPECT_DOUBLE_EQ(8.0, m_pSeries->GetMinValue(CZaraChartValue::COMPONENT_Y).GetValue());
    EXPECT_DOUBLE_EQ(45.0, m_pSeries->GetMaxValue(CZaraChartValue::COMPONENT_Y).GetValue());
    // Without end flags the bars add nothing beyond the series' own values.
    m_pSeries->GetErrorBars()->SetErrorBarFlags(CZaraChartErrorBarsSeries::BAR_CAPS);
    m_pSeries->RecalcMinMaxValues();
    EXPECT_DOUBLE_EQ(10.0, m_pSeries->GetMinValue(CZaraChartValue::COMPONENT_Y).GetValue());
    EXPECT_DOUBLE_EQ(30.0, m_pSeries->GetMaxValue(CZaraChartValue::COMPONENT_Y).GetValue());
}

// A point added after a reset widens the range to the ends the bars had.
TEST_F(ChartErrorBarsTest, APointAddedAfterAResetTakesInTheBarsExtent)
{
    const struct {
        std::pair<double, double> first, second;
        double dblAdded, dblMin, dblMax;
    } cases[] = {
        {{12.0, 8.0}, {25.0, 45.0}, 20.0, 8.0, 45.0},
        {{14.0, 16.0}, {15.0, 13.0}, 50.0, 13.0, 50.0},
        {{14.0, 16.0}, {15.0, 13.0}, -4.0, -4.0, 16.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dblAdded);
        m_pSeries->RemoveAllDataPoints();
        for (double v : {10.0, 20.0, 30.0})
            m_pSeries->AddDataPointY(v);
        m_pSeries->SetErrorBars(m_formula);
        SetEnds({c.first, c.second});
        m_pSeries->RecalcMinMaxValues();
        m_pSeries->ResetMinMaxValues();
        m_pSeries->AddDataPointY(c.dblAdded);
        EXPECT_DOUBLE_EQ(c.dblMin, m_pSeries->GetMinValue(CZaraChartValue::COMPONENT_Y).GetValue());
        EXPECT_DOUBLE_EQ(c.dblMax, m_pSeries->GetMaxValue(CZaraChartValue::COMPONENT_Y).GetValue());
    }
}

// Bars that hold no end leave the series' range to its own values, whether
// they came before the values or from a formula that gives no ends.
TEST(ChartErrorBarsRange, BarsWithoutEndsLeaveTheSeriesRangeAlone)
{
    for (const BOOL bBarsFirst : {FALSE, TRUE}) {
        SCOPED_TRACE(bBarsFirst);
        CTestChart chart;
        chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
        CZaraChartSeries* pSeries = chart.GetSeries(0);
        CZaraChartTrendFormula formula;
        if (bBarsFirst)
            ASSERT_TRUE(pSeries->SetErrorBars(formula));
        for (double v : {1000.0, 1005.0, 1010.0})
            pSeries->AddDataPointY(v);
        if (!bBarsFirst)
            ASSERT_TRUE(pSeries->SetErrorBars(formula));
        for (const BOOL bRecalc : {FALSE, TRUE}) {
            if (bRecalc)
                pSeries->RecalcMinMaxValues();
            EXPECT_DOUBLE_EQ(1000.0, pSeries->GetMinValue(CZaraChartValue::COMPONENT_Y).GetValue()) << bRecalc;
            EXPECT_DOUBLE_EQ(1010.0, pSeries->GetMaxValue(CZaraChartValue::COMPONENT_Y).GetValue()) << bRecalc;
        }
    }
}

TEST_F(ChartErrorBarsTest, BarsAndCapsFollowTheFlags)
{
    m_pSeries->SetErrorBars(m_formula);
    SetEnds({{14.0, 6.0}, {26.0, 14.0}});
    Draw();
    const CZaraPoint pt = ScreenOf(20.0, 1);
    const CZaraPoint ptUp = ScreenOf(26.0, 1);
    const CZaraPoint ptDown = ScreenOf(14.0, 1);
    const int x = static_cast<int>(pt.x);
    ASSERT_GT(ptDown.y - ptUp.y, 20.0);
    EXPECT_GE(RedInColumn(x, static_cast<int>(ptUp.y) + 1, static_cast<int>(pt.y) - 1), 5);
    EXPECT_GE(RedInColumn(x, static_cast<int>(pt.y) + 1, static_cast<int>(ptDown.y) - 1), 5);
    // Caps of half the marker size (5) to each side.
    EXPECT_EQ(0xFF0000u, m_canvas.At(x + 4, static_cast<int>(ptUp.y)));
    EXPECT_NE(0xFF0000u, m_canvas.At(x + 8, static_cast<int>(ptUp.y)));
    // No data for index 2: no bar there.
    const CZaraPoint pt2 = ScreenOf(30.0, 2);
    EXPECT_EQ(0, RedInColumn(static_cast<int>(pt2.x), static_cast<int>(pt2.y) - 20, static_cast<int>(pt2.y) + 20));

    // The first end alone, without caps.
    m_pSeries->UpdateErrorBars(2);
    Draw();
    EXPECT_GE(RedInColumn(x, static_cast<int>(ptUp.y) + 1, static_cast<int>(pt.y) - 1), 5);
    EXPECT_EQ(0, RedInColumn(x, static_cast<int>(pt.y) + 2, static_cast<int>(ptDown.y) - 1));
    EXPECT_NE(0xFF0000u, m_canvas.At(x + 4, static_cast<int>(ptUp.y)));
}

// A range series spans its two values itself: its bars used to be placed and
// drawn all the same.
TEST_F(ChartErrorBarsTest, ARangeSeriesPlacesAndDrawsNoBars)
{
    CZaraChartBarSeries* pRange = new CZaraChartBarSeries(&m_chart, 8, CZaraChartSeries::TYPE_RANGE);
    m_chart.AddSeries(pRange);
    for (double v : {10.0, 20.0, 30.0})
        pRange->AddDataPointY(v);
    pRange->GetDataPointFormat(-1, FALSE)->m_elementFormat.Outline().m_brLine.SetColor(kRed);
    ASSERT_TRUE(pRange->SetErrorBars(m_formula));
    CZaraChartErrorBarsSeries* pBars = pRange->GetErrorBars();
    for (double v : {14.0, 26.0, 34.0})
        pBars->AddDataPointY(v);
    m_pSeries->SetVisible(FALSE);
    m_pSeries = pRange;
    Draw();
    for (int i = 0; i < 3; i++) {
        EXPECT_TRUE(pBars->IsDataPointHidden(i)) << i;
        EXPECT_EQ(0, pBars->GetDataPointAt(i)->m_arScreenPoints.GetSize()) << i;
    }
    int nRed = 0;
    for (int y = 0; y < 300; y++)
        for (int x = 0; x < 400; x++)
            nRed += m_canvas.At(x, y) == 0xFF0000u ? 1 : 0;
    EXPECT_EQ(0, nRed);
}

// The bars used to stand at their stored ends while the parent grew: their
// own step scaled nothing and their positions read the stored ends.
TEST_F(ChartErrorBarsTest, TheEndsGrowWithTheParentAndStandAtTheirValuesWhenItEnds)
{
    m_pSeries->SetErrorBars(m_formula);
    CZaraChartErrorBarsSeries* pBars = m_pSeries->GetErrorBars();
    SetEnds({{14.0, 6.0}, {26.0, 14.0}});
    m_pSeries->m_nAnimatedComponent = CZaraChartValue::COMPONENT_Y;
    struct {
        int nFlags;
        double dblProgress;
        BOOL bFinished;
        double dblFirst, dblSecond;  // the ends of index 1 where they are drawn
    } cases[] = {
        {7, 0.5, FALSE, 13.0, 7.0},
        {2, 0.25, FALSE, 6.5, 14.0},
        {1, 0.25, FALSE, 26.0, 3.5},
        {7, 0.5, TRUE, 26.0, 14.0},
    };
    for (const auto& c : cases) {
        pBars->SetErrorBarFlags(c.nFlags);
        m_pSeries->ApplyAnimationProgress(c.dblProgress, c.bFinished);
        Layout();
        pBars->SetErrorBarFlags(7);
        pBars->CalcScreenPositions(NULL, CZaraRect());
        EXPECT_NEAR(ScreenOf(c.dblFirst, 1).y, pBars->GetDataPointScreenPoint(1, 0).y, 1e-9) << c.nFlags;
        EXPECT_NEAR(ScreenOf(c.dblSecond, 1).y, pBars->GetDataPointScreenPoint(1, 1).y, 1e-9) << c.nFlags;
    }
}

// The series' own step leaves the chart alone; its bars' step marks the chart
// for a new layout, the last one too, so the bars follow what is shown.
TEST_F(ChartErrorBarsTest, TheBarsStepMarksTheChartForANewLayout)
{
    m_pSeries->m_nAnimatedComponent = CZaraChartValue::COMPONENT_Y;
    m_chart.SetDirty(FALSE, FALSE);
    m_pSeries->ApplyAnimationProgress(0.5, FALSE);
    EXPECT_FALSE(m_chart.IsDirty());

    m_pSeries->SetErrorBars(m_formula);
    SetEnds({{14.0, 6.0}, {26.0, 14.0}});
    for (BOOL bFinished : {FALSE, TRUE}) {
        m_chart.SetDirty(FALSE, FALSE);
        m_pSeries->ApplyAnimationProgress(0.5, bFinished);
        EXPECT_TRUE(m_chart.IsDirty()) << bFinished;
    }
}

TEST_F(ChartErrorBarsTest, WhileTheSeriesAnimatesItsBarsStandOnTheValuesShown)
{
    m_pSeries->SetErrorBars(m_formula);
    CZaraChartErrorBarsSeries* pBars = m_pSeries->GetErrorBars();
    SetEnds({{14.0, 6.0}, {26.0, 14.0}});
    m_pSeries->m_nAnimatedComponent = CZaraChartValue::COMPONENT_Y;
    m_pSeries->ApplyAnimationProgress(0.5, FALSE);
    struct {
        double dblBase;  // 0: no common base
        double dblValue, dblShown;
    } cases[] = {{0.0, 20.0, 10.0}, {5.0, 5.0, 5.0}};
    for (const auto& c : cases) {
        pBars->m_dataPointCommonBase.m_arComponentValues.RemoveAll();
        if (c.dblBase != 0.0)
            pBars->m_dataPointCommonBase.SetComponentValue(c.dblBase, CZaraChartValue::COMPONENT_Y);
        EXPECT_DOUBLE_EQ(c.dblValue, m_pSeries->GetErrorBarValue(1, CZaraChartValue::COMPONENT_Y).GetValue());
        EXPECT_DOUBLE_EQ(c.dblShown, m_pSeries->GetErrorBarDisplayValue(1, CZaraChartValue::COMPONENT_Y).GetValue());
    }
    // Beyond the points there is no value, common base or not.
    EXPECT_TRUE(m_pSeries->GetErrorBarValue(3, CZaraChartValue::COMPONENT_Y).IsEmpty());
    EXPECT_TRUE(m_pSeries->GetErrorBarDisplayValue(3, CZaraChartValue::COMPONENT_Y).IsEmpty());
}

// The bars' positions used to be a plain member beside the series' own: asked
// through the series, the bars were placed as a range, the second end at
// the first plus the second.
TEST_F(ChartErrorBarsTest, AskedThroughTheSeriesTheBarsPlaceTheirOwnEnds)
{
    m_pSeries->SetErrorBars(m_formula);
    CZaraChartErrorBarsSeries* pBars = m_pSeries->GetErrorBars();
    SetEnds({{14.0, 6.0}, {26.0, 14.0}});
    Layout();
    CZaraChartSeries* pAsSeries = pBars;
    struct {
        int nFlags;
        int nPoints;  // at index 1
    } cases[] = {{7, 2}, {2, 1}};
    for (const auto& c : cases) {
        pBars->SetErrorBarFlags(c.nFlags);
        pAsSeries->CalcScreenPositions(m_canvas.GM(), m_pSeries->GetAxesRect());
        ASSERT_EQ(c.nPoints, pBars->GetDataPointScreenPointCount(1)) << c.nFlags;
        EXPECT_NEAR(ScreenOf(26.0, 1).y, pBars->GetDataPointScreenPoint(1, 0).y, 1e-9) << c.nFlags;
        if (c.nPoints == 2) {
            EXPECT_NEAR(ScreenOf(14.0, 1).y, pBars->GetDataPointScreenPoint(1, 1).y, 1e-9) << c.nFlags;
        }
    }
}

// Positions used to be made for every point, not only those in view.
TEST_F(ChartErrorBarsTest, OnlyThePointsInTheVisibleWindowArePlaced)
{
    for (int i = 3; i < 20; i++)
        m_pSeries->AddDataPointY(10.0 + i);
    m_pSeries->SetErrorBars(m_formula);
    CZaraChartErrorBarsSeries* pBars = m_pSeries->GetErrorBars();
    for (int i = 0; i < 20; i++) {
        pBars->AddDataPointY(5.0 + i);
        pBars->SetDataPointValue(i, 15.0 + i, CZaraChartValue::COMPONENT_SIZE);
    }
    m_chart.GetChartAxis(2)->SetFixedDisplayRange(10.0, 12.0, 1.0);
    Layout();
    for (int i = 0; i < 20; i++)
        pBars->GetDataPointAt(i)->m_arScreenPoints.RemoveAll();
    pBars->CalcScreenPositions(NULL, CZaraRect());
    int nFirst = 0, nLast = -1;
    pBars->GetVisibleWindow(nFirst, nLast);
    ASSERT_GT(nFirst, 0);
    ASSERT_LT(nLast, 19);
    for (int i = 0; i < 20; i++)
        EXPECT_EQ(i >= nFirst && i <= nLast ? 2 : 0, pBars->GetDataPointAt(i)->m_arScreenPoints.GetSize()) << i;
}

// --- Error bars of the chart types, on each back end ------------------------

namespace {

const CZaraColor kBarsBlue(0.0, 0.0, 1.0, 1.0);

// A 400 x 300 chart without title and legend; a series gets error bars with
// ends of its own, drawn blue and three pixels wide.
class ChartErrorBarsDrawingTest : public CChartBackEndDrawingTest {
protected:
    // Ends (first, second) at every index; markers of size 10 give caps of 5
    // to each side.
    void AddErrorBars(CZaraChartSeries* pSeries, std::initializer_list<std::pair<double, double>> ends)
    {
        DAROChartFormatSeries* pFormat = pSeries->GetDataPointFormat(-1, FALSE);
        pFormat->m_elementFormat.Outline().m_brLine.SetColor(kBarsBlue);
        pFormat->m_elementFormat.Outline().m_dblWidth = 3.0;
        pSeries->SetMarkerOptions(0, TRUE, 10);
        ASSERT_TRUE(pSeries->SetErrorBars(m_formula));
        CZaraChartErrorBarsSeries* pBars = pSeries->GetErrorBars();
        int i = 0;
        for (const auto& e : ends) {
            pBars->AddDataPointY(e.first);
            pBars->SetDataPointValue(i++, e.second, CZaraChartValue::COMPONENT_SIZE);
        }
        // The value axis takes in the ends.
        pSeries->RecalcMinMaxValues();
    }
    // The chart drawn, then only the series' error bars on white.
    void DrawErrorBars(CZaraChartSeries* pSeries)
    {
        CZaraGraphicsManager* pGM = m_canvas.GM();
        ASSERT_NE(nullptr, pGM);
        pGM->BeginDraw();
        m_chart.OnDraw(pGM, CZaraRect(), 1);
        pGM->FillRectangle(CZaraRect(0.0, 0.0, 400.0, 300.0), CZaraBrush(CZaraColor(1.0, 1.0, 1.0, 1.0)));
        pSeries->GetChartImpl()->OnDrawErrorBars(pGM, pSeries->GetAxesRect(), pSeries);
        pGM->EndDraw();
    }
    // Blue at a point of the canvas; outside it nothing is.
    BOOL IsBlue(double x, double y) const
    {
        return x >= 0.0 && y >= 0.0 && x < 400.0 && y < 300.0 && m_canvas.At(CZaraPoint(x, y)) == 0x0000FFu;
    }
    // Blue at the point or at one of its eight neighbours.
    BOOL BlueNear(const CZaraPoint& pt) const
    {
        for (int dy = -1; dy <= 1; dy++) {
            for (int dx = -1; dx <= 1; dx++) {
                if (IsBlue(pt.x + dx, pt.y + dy))
                    return TRUE;
            }
        }
        return FALSE;
    }
    // Blue pixels in the column x from y0 to y1.
    int BlueInColumn(double x, double y0, double y1) const
    {
        int n = 0;
        for (double y = std::min(y0, y1); y <= std::max(y0, y1); y += 1.0)
            n += IsBlue(x, y) ? 1 : 0;
        return n;
    }
    double Y(CZaraChartSeries* pSeries, double v) const
    {
        return pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_Y)->PointFromValue(v, FALSE, TRUE);
    }

    CZaraChartTrendFormula m_formula;
};

}  // namespace

TEST_P(ChartErrorBarsDrawingTest, APointTheLineLeavesOutHasNoErrorBar)
{
    // Mode 0 places the empty value at 0; modes 1 and 2 leave it out, and
    // mode 2 breaks the line there.
    for (int nMode : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "empty-value mode " << nMode);
        while (m_chart.GetSeriesCount(TRUE) > 0)
            m_chart.RemoveSeries(0);
        CZaraChartSeries* pLine = new CZaraChartLineSeries(&m_chart, 1, 1);
        m_chart.AddSeries(pLine);
        pLine->AddDataPointY(10.0);
        pLine->AddEmptyDataPoint();
        pLine->AddDataPointY(30.0);
        pLine->AddDataPointY(20.0);
        pLine->SetEmptyValueMode(nMode);
        AddErrorBars(pLine, {{14.0, 6.0}, {16.0, 8.0}, {34.0, 26.0}, {24.0, 16.0}});
        DrawErrorBars(pLine);

        CArray<int, int> arStarts;
        CArray<int, int> arEnds;
        pLine->GetChartImpl()->GetDataPointRanges(pLine, arStarts, arEnds);
        ASSERT_EQ(nMode == 2 ? 2 : 1, arStarts.GetSize());
        EXPECT_EQ(nMode == 2 ? 2 : 4, arEnds[arEnds.GetSize() - 1] - arStarts[arStarts.GetSize() - 1] + 1);

        for (int i : {0, 2, 3}) {
            const CZaraPoint pt = pLine->GetDataPointScreenPoint(i, 0);
            const double v = pLine->GetDataPointValue(i, CZaraChartValue::COMPONENT_Y).GetValue();
            EXPECT_GE(BlueInColumn(pt.x, Y(pLine, v + 4.0) + 1.0, Y(pLine, v - 4.0) - 1.0), 10) << "index " << i;
        }
        // Index 1 sits half way between its neighbours along X.
        const double x1 = (pLine->GetDataPointScreenPoint(0, 0).x + pLine->GetDataPointScreenPoint(2, 0).x) / 2.0;
        const int nBlue = BlueInColumn(x1, Y(pLine, 16.0) + 1.0, Y(pLine, 0.0) - 2.0);
        if (nMode == 0) {
            EXPECT_GE(nBlue, 10);
        } else {
            EXPECT_EQ(0, nBlue);
        }
    }
}

TEST_P(ChartErrorBarsDrawingTest, APolarErrorBarRunsAlongItsRayWithCapsAcrossIt)
{
    m_chart.SetCategory(16);
    CZaraChartPolarSeries* pPolar = new CZaraChartPolarSeries(&m_chart);
    m_chart.AddSeries(pPolar);
    const double angles[] = {90.0, 180.0, 45.0, 300.0};
    for (double a : angles)
        pPolar->SetDataPointValue(pPolar->AddDataPointY(5.0), a, CZaraChartValue::COMPONENT_X);
    AddErrorBars(pPolar, {{8.0, 2.0}, {8.0, 2.0}, {8.0, 2.0}, {8.0, 2.0}});
    DrawErrorBars(pPolar);

    const CZaraChartAxis* pRadial = pPolar->GetRelatedAxis(CZaraChartSeries::AXIS_Y);
    CZaraPoint ptPole;
    CZaraPoint ptTop;
    pRadial->GetAxisPoints3D(ptPole, ptTop);
    const auto d = [&](double v) { return ptPole.y - pRadial->PointFromValue(v, FALSE, TRUE); };
    ASSERT_GT(d(8.0) - d(2.0), 40.0);
    ASSERT_LE(d(8.0), ptPole.y - ptTop.y);
    const CZaraChartSeries* pBars = pPolar->GetErrorBars();
    const double pi = 3.14159265358979323846;
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(testing::Message() << "angle " << angles[i]);
        const double a = angles[i] * pi / 180.0;
        // Unit vectors along the ray and across it.
        const CZaraPoint along(std::sin(a), -std::cos(a));
        const CZaraPoint across(std::cos(a), std::sin(a));
        const auto at = [&](double r, double s) {
            return CZaraPoint(ptPole.x + along.x * r + across.x * s, ptPole.y + along.y * r + across.y * s);
        };
        // The ends lie on the point's ray.
        const CZaraPoint ptFar = pBars->GetDataPointScreenPoint(i, 0);
        const CZaraPoint ptNear = pBars->GetDataPointScreenPoint(i, 1);
        EXPECT_NEAR(at(d(8.0), 0.0).x, ptFar.x, 1e-6);
        EXPECT_NEAR(at(d(8.0), 0.0).y, ptFar.y, 1e-6);
        EXPECT_NEAR(at(d(2.0), 0.0).x, ptNear.x, 1e-6);
        EXPECT_NEAR(at(d(2.0), 0.0).y, ptNear.y, 1e-6);
        // The bar along the ray on both sides of the point.
        EXPECT_TRUE(BlueNear(at(d(6.5), 0.0)));
        EXPECT_TRUE(BlueNear(at(d(3.5), 0.0)));
        // Caps of half the marker size across the ray at both ends, and
        // nothing beyond the ends along it.
        for (double r : {d(8.0), d(2.0)}) {
            EXPECT_TRUE(BlueNear(at(r, 3.5)));
            EXPECT_TRUE(BlueNear(at(r, -3.5)));
            EXPECT_FALSE(BlueNear(at(r, 9.0)));
        }
        EXPECT_FALSE(BlueNear(at(d(8.0) + 5.0, 0.0)));
        EXPECT_FALSE(BlueNear(at(d(2.0) - 5.0, 0.0)));
    }
}

TEST_P(ChartErrorBarsDrawingTest, AStockErrorBarStartsAtThePriceItsKindShowsAndSkipsAnEmptyRecord)
{
    struct StockCase {
        int nKind;
        int nMode;
    };
    // Candles start their bars at the open price, a line of closes at the close.
    for (const StockCase& c : {StockCase{CZaraChartStockSeries::KIND_CANDLE, 1},
                               StockCase{CZaraChartStockSeries::KIND_CANDLE, 2},
                               StockCase{CZaraChartStockSeries::KIND_LINE_CLOSE, 2}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.nKind << ", empty-value mode " << c.nMode);
        while (m_chart.GetSeriesCount(TRUE) > 0)
            m_chart.RemoveSeries(0);
        m_chart.SetCategory(12);
        CZaraChartStockSeries* pStock = new CZaraChartStockSeries(&m_chart, c.nKind);
        m_chart.AddSeries(pStock);
        CArray<CZaraChartStockData, const CZaraChartStockData&>& records = pStock->GetStockDataArray();
        records.Add(CZaraChartStockData(6.0, 13.0, 5.0, 12.0, 1.0));
        records.Add(CZaraChartStockData(0.0, 0.0, 0.0, 0.0, 2.0));  // no prices: an empty point
        records.Add(CZaraChartStockData(6.0, 13.0, 5.0, 12.0, 3.0));
        records.Add(CZaraChartStockData(6.0, 13.0, 5.0, 12.0, 4.0));
        pStock->SetEmptyValueMode(c.nMode);
        AddErrorBars(pStock, {{15.0, 15.0}, {15.0, 15.0}, {15.0, 15.0}, {15.0, 15.0}});
        pStock->GetErrorBars()->SetErrorBarFlags(CZaraChartErrorBarsSeries::BAR_FIRST_END);
        DrawErrorBars(pStock);

        const double dblStart = c.nKind == CZaraChartStockSeries::KIND_CANDLE ? 6.0 : 12.0;
        const CZaraChartSeries* pBars = pStock->GetErrorBars();
        double x[4] = {};
        for (int i : {0, 2, 3}) {
            x[i] = pBars->GetDataPointScreenPoint(i, 0).x;
            EXPECT_NEAR(Y(pStock, 15.0), pBars->GetDataPointScreenPoint(i, 0).y, 1e-6);
            // From the start price up to the end, and not below the start.
            EXPECT_GE(BlueInColumn(x[i], Y(pStock, 14.5), Y(pStock, dblStart + 0.5)), 10) << "index " << i;
            EXPECT_EQ(0, BlueInColumn(x[i], Y(pStock, dblStart - 0.5), Y(pStock, 5.0))) << "index " << i;
        }
        // The empty record between them gets no bar.
        EXPECT_TRUE(pBars->IsDataPointHidden(1));
        x[1] = (x[0] + x[2]) / 2.0;
        EXPECT_EQ(0, BlueInColumn(x[1], Y(pStock, 15.0), Y(pStock, 0.0)));
    }
}

TEST_P(ChartErrorBarsDrawingTest, ABarsErrorBarStandsOnTheMiddleOfItsBar)
{
    m_chart.SetCategory(8);
    CZaraChartSeries* pFirst = new CZaraChartBarSeries(&m_chart, 8, 1);
    m_chart.AddSeries(pFirst);
    CZaraChartSeries* pSecond = new CZaraChartBarSeries(&m_chart, 8, 1);
    m_chart.AddSeries(pSecond);
    for (double v : {4.0, 6.0}) {
        pFirst->AddDataPointY(v);
        pSecond->AddDataPointY(v);
    }
    AddErrorBars(pSecond, {{5.0, 3.0}, {7.0, 5.0}});
    DrawErrorBars(pSecond);

    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(testing::Message() << "index " << i);
        const CZaraRect R = pSecond->GetDataPointBounds(i);
        const CZaraRect RFirst = pFirst->GetDataPointBounds(i);
        ASSERT_GT(R.Width(), 10.0);
        // The two bars of the category stand apart.
        ASSERT_GT(std::fabs(R.CenterPoint().x - RFirst.CenterPoint().x), R.Width() / 2.0);
        const double v = pSecond->GetDataPointValue(i, CZaraChartValue::COMPONENT_Y).GetValue();
        const double x = (R.left + R.right) / 2.0;
        EXPECT_GE(BlueInColumn(x, Y(pSecond, v + 0.9), Y(pSecond, v - 0.9)), 10);
        // Nothing in the middle of the first series' bar.
        EXPECT_EQ(0, BlueInColumn((RFirst.left + RFirst.right) / 2.0, Y(pSecond, v + 1.0), Y(pSecond, v - 1.0)));
        // The cap across the end above.
        EXPECT_TRUE(IsBlue(x + 3.5, Y(pSecond, v + 1.0)));
    }
}

INSTANTIATE_TEST_SUITE_P(BackEnds, ChartErrorBarsDrawingTest,
                         ::testing::Values(static_cast<int>(CZaraGraphicsManager::TYPE_GDIPLUS),
                                           static_cast<int>(CZaraGraphicsManager::TYPE_GDI)));

}  // namespace chart_error_bars_test_unit
