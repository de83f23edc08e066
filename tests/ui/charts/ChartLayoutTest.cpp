// The chart's layout pass: title, legend, data table, plot and diagram
// areas, the axes laid out inside them, and the notification at the end.

#include <gtest/gtest.h>

#include "../visual/VisualTestCanvas.h"
#include "CZaraChartAxis.h"
#include "CZaraChartLineSeries.h"
#include "ChartTestHelpers.h"

namespace {

// Title and legend of fixed sizes.
class CMeasuredChart : public CTestChart {
public:
    CZaraSize OnCalcTitleSize(CZaraGraphicsManager*) override { return m_sizeTitle; }
    CZaraSize OnCalcLegendSize(CZaraGraphicsManager*) override { return m_sizeLegend; }
    BOOL OnGetPlotAreaRect(CZaraRect& rect) const override
    {
        if (m_rectCustomPlot.IsRectEmpty())
            return CTestChart::OnGetPlotAreaRect(rect);
        rect = m_rectCustomPlot;
        return TRUE;
    }

    CZaraSize m_sizeTitle = CZaraSize(100.0, 20.0);
    CZaraSize m_sizeLegend = CZaraSize(80.0, 50.0);
    CZaraRect m_rectCustomPlot;
};

// A 400 x 300 chart at the origin with one line series of data.
class ChartLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
        CZaraChartSeries* pSeries = m_chart.GetSeries(0);
        for (double v : {3.0, 7.0, 5.0})
            pSeries->AddDataPointY(v);
    }

    CCanvas m_canvas = CCanvas(10, 10);
    CMeasuredChart m_chart;
};

}  // namespace

TEST_F(ChartLayoutTest, TitleAndLegendOnTheRight)
{
    m_chart.RecalcLayout(m_canvas.GM());
    EXPECT_TRUE(m_chart.m_titleRect == CZaraRect(150.0, 8.0, 250.0, 28.0));
    EXPECT_EQ(37.0, m_chart.m_plotAreaRect.top);
    EXPECT_EQ(305.0, m_chart.m_plotAreaRect.right);
    EXPECT_EQ(11.0, m_chart.m_plotAreaRect.left);
    EXPECT_EQ(293.0, m_chart.m_plotAreaRect.bottom);
    const double dblMiddle = (m_chart.m_plotAreaRect.top + m_chart.m_plotAreaRect.bottom) / 2.0;
    EXPECT_TRUE(m_chart.m_legendRect == CZaraRect(311.0, dblMiddle - 25.0, 391.0, dblMiddle + 25.0));
    EXPECT_FALSE(m_chart.IsDirty());
}

TEST_F(ChartLayoutTest, LegendBelowTakesItsHeightAndPaddingsOnly)
{
    m_chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_BOTTOM;
    m_chart.RecalcLayout(m_canvas.GM());
    EXPECT_EQ(297.0 - 50.0 - 12.0, m_chart.m_plotAreaRect.bottom);
    EXPECT_EQ(389.0, m_chart.m_plotAreaRect.right);
    EXPECT_TRUE(m_chart.m_legendRect == CZaraRect(160.0, 241.0, 240.0, 291.0));

    // Overlapping: the plot keeps its size, the legend still has its place.
    m_chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_RIGHT;
    m_chart.m_layoutOptions.m_nLegendOverlapsPlot = 1;
    m_chart.RecalcLayout(m_canvas.GM());
    EXPECT_EQ(389.0, m_chart.m_plotAreaRect.right);
    EXPECT_EQ(311.0, m_chart.m_legendRect.left);
}

TEST_F(ChartLayoutTest, ThumbnailsAndCustomPlotAreas)
{
    m_chart.m_thumbnailMode = TRUE;
    m_chart.RecalcLayout(m_canvas.GM());
    EXPECT_TRUE(m_chart.m_legendRect.IsRectEmpty());
    // No paddings and no title: the plot area is the chart rectangle less
    // the legend (which measures as the hook says).
    EXPECT_EQ(3.0, m_chart.m_plotAreaRect.top);
    EXPECT_EQ(3.0, m_chart.m_plotAreaRect.left);

    m_chart.m_thumbnailMode = FALSE;
    m_chart.m_rectCustomPlot = CZaraRect(50.0, 60.0, 250.0, 200.0);
    m_chart.RecalcLayout(m_canvas.GM());
    EXPECT_TRUE(m_chart.m_plotAreaRect == CZaraRect(50.0, 60.0, 250.0, 200.0));
}

TEST_F(ChartLayoutTest, AxesAreLaidOutInsideThePlotArea)
{
    m_chart.RecalcLayout(m_canvas.GM());
    const CZaraRect& P = m_chart.m_plotAreaRect;
    const CZaraRect& D = m_chart.m_diagramAreaRect;
    EXPECT_GT(D.left, P.left);
    EXPECT_LE(D.right, P.right);
    EXPECT_GE(D.top, P.top);
    EXPECT_LT(D.bottom, P.bottom);

    const CZaraChartAxis* pX = m_chart.GetChartAxis(2);
    const CZaraChartAxis* pY = m_chart.GetChartAxis(0);
    EXPECT_TRUE(pX->IsScaleValid());
    EXPECT_TRUE(pY->IsScaleValid());
    EXPECT_TRUE(pY->IsAxisVisible());
    EXPECT_FALSE(m_chart.GetChartAxis(1)->IsAxisVisible());
    // Three categories between tick marks, the value axis from zero.
    EXPECT_EQ(1.0, pX->GetMinDisplayedValue());
    EXPECT_EQ(4.0, pX->GetMaxDisplayedValue());
    EXPECT_EQ(0.0, pY->GetMinDisplayedValue());
    EXPECT_GE(pY->GetMaxDisplayedValue(), 7.0);
    // The lines on the diagram's edges, the labels outside it.
    EXPECT_EQ(D.left, pY->m_ptAxisStart.x);
    EXPECT_EQ(D.bottom, pY->m_ptAxisStart.y);
    EXPECT_EQ(D.top, pY->m_ptAxisEnd.y);
    EXPECT_EQ(D.bottom, pX->m_ptAxisStart.y);
    EXPECT_LE(pY->GetLabelsRect().right, D.left);
    EXPECT_GE(pX->GetLabelsRect().top, D.bottom);
    EXPECT_GT(pY->GetLabelsRect().Width(), 0.0);
}

TEST_F(ChartLayoutTest, DataTableBelowCategoryAxesOnly)
{
    m_chart.m_layoutOptions.m_nShowDataTable = 1;
    ASSERT_TRUE(m_chart.CanShowDataTable());
    m_chart.RecalcLayout(m_canvas.GM());
    EXPECT_FALSE(m_chart.m_dataTableRect.IsRectEmpty());
    EXPECT_TRUE(m_chart.GetChartAxis(2)->m_bDataTableMark);
    EXPECT_EQ(m_chart.m_dataTableRect.Height(), m_chart.m_dataTableRowHeight);
    EXPECT_GE(m_chart.m_dataTableRect.top, m_chart.m_diagramAreaRect.bottom);

    // Bars with an upright X axis have no table.
    m_chart.SwapAxesDirection(FALSE);
    EXPECT_FALSE(m_chart.CanShowDataTable());
    m_chart.RecalcLayout(m_canvas.GM());
    EXPECT_TRUE(m_chart.m_dataTableRect.IsRectEmpty());
    EXPECT_FALSE(m_chart.GetChartAxis(2)->m_bDataTableMark);
}

TEST(ChartLayoutPassTest, CleanAfterwardsAndTheOwnerHears)
{
    CCanvas canvas(10, 10);
    CHostedChart hosted;
    hosted.m_owner.m_nWatched = ::RegisterWindowMessageW(L"ZARA_ON_CHART_AFTER_RECALC_LAYOUT");
    hosted.m_chart.SetID(9);
    hosted.m_chart.SetRect(CZaraRect(0.0, 0.0, 200.0, 100.0));
    hosted.m_chart.RecalcLayout(NULL);
    EXPECT_TRUE(hosted.m_chart.IsDirty());
    EXPECT_TRUE(hosted.m_owner.m_messages.empty());

    hosted.m_chart.RecalcLayout(canvas.GM());
    EXPECT_FALSE(hosted.m_chart.IsDirty());
    ASSERT_EQ(1u, hosted.m_owner.m_messages.size());
    EXPECT_EQ(9u, hosted.m_owner.m_messages[0].wParam);
    EXPECT_EQ(0, hosted.m_owner.m_messages[0].lParam);

    // A ternary chart missing an axis stays dirty.
    CTestChart ternary;
    ternary.SetCategory(20);
    ternary.ClearAxisSlot(9);
    ternary.SetRect(CZaraRect(0.0, 0.0, 200.0, 100.0));
    ternary.RecalcLayout(canvas.GM());
    EXPECT_TRUE(ternary.IsDirty());
}

namespace ChartLayoutTestNs {

// A chart that shows its data table whatever its axes are.
class CTableAlwaysChart : public CTestChart {
public:
    BOOL CanShowDataTable() override { return TRUE; }
};

}  // namespace ChartLayoutTestNs

// A derived chart may answer that it shows a table when it has no primary X
// axis: the table is laid out and nothing marks the missing axis.
TEST(ChartLayoutPassTest, ADataTableWithoutAPrimaryXAxisIsStillLaidOut)
{
    CCanvas canvas(10, 10);
    ChartLayoutTestNs::CTableAlwaysChart chart;
    chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
    CZaraChartSeries* pSeries = chart.GetSeries(0);
    for (double v : {3.0, 7.0, 5.0})
        pSeries->AddDataPointY(v);
    chart.m_layoutOptions.m_nShowDataTable = 1;
    chart.ClearAxisSlot(2);
    chart.RecalcLayout(canvas.GM());
    EXPECT_FALSE(chart.m_dataTableRect.IsRectEmpty());
    EXPECT_EQ(chart.m_dataTableRect.Height(), chart.m_dataTableRowHeight);
}
