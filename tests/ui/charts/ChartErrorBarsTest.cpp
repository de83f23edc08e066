// Error bars: a series of ends kept by the parent series, its values and
// ranges, the common base value, and the bars drawn into a DIB section.

#include <gtest/gtest.h>

#include "../visual/VisualTestCanvas.h"
#include "CZaraBaseChartImpl.h"
#include "CZaraChartErrorBarsSeries.h"
#include "CZaraChartTrendFormula.h"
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
    void Draw()
    {
        m_chart.RecalcLayout(m_canvas.GM());
        m_canvas.Clear();
        m_canvas.Paint([&](CZaraGraphicsManager* pGM) { m_pSeries->GetChartImpl()->DrawErrorBars(pGM, m_pSeries); });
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
    // A reset empties both; the bars' empty range does not pull the parent's to 0.
    m_pSeries->ResetMinMaxValues();
    EXPECT_TRUE(pBars->GetMinValue(CZaraChartValue::COMPONENT_Y).IsEmpty());
    m_pSeries->UpdateMinMaxValues(CZaraChartValue(20.0), CZaraChartValue::COMPONENT_Y, 1);
    EXPECT_DOUBLE_EQ(20.0, m_pSeries->GetMinValue(CZaraChartValue::COMPONENT_Y).GetValue());

    pBars->SetErrorBarFlags(2);
    pBars->ResetMinMaxValues();
    pBars->UpdateMinMaxValues(CZaraChartValue(1.0), CZaraChartValue::COMPONENT_Y, 1);
    EXPECT_DOUBLE_EQ(25.0, pBars->GetMinValue(CZaraChartValue::COMPONENT_Y).GetValue());

    // The common base moves every bar's origin in the value direction.
    EXPECT_DOUBLE_EQ(20.0, m_pSeries->GetErrorBarValue(1, CZaraChartValue::COMPONENT_Y).GetValue());
    pBars->m_dataPointCommonBase.SetComponentValue(5.0, CZaraChartValue::COMPONENT_Y);
    EXPECT_DOUBLE_EQ(5.0, m_pSeries->GetErrorBarValue(1, CZaraChartValue::COMPONENT_Y).GetValue());
    m_chart.RecalcLayout(m_canvas.GM());
    const CZaraPoint ptOrigin = m_pSeries->GetErrorBarScreenPoint(1);
    EXPECT_DOUBLE_EQ(ScreenOf(5.0, 1).y, ptOrigin.y);
    EXPECT_DOUBLE_EQ(ScreenOf(20.0, 1).x, ptOrigin.x);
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

}  // namespace chart_error_bars_test_unit
