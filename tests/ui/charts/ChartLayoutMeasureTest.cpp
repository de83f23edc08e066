// The chart's layout measurements: its own legend with every entry laid
// out, the data table, the title, axis names, tick lengths, the legend
// order and the scaled spacings.

#include <cmath>

#include <gtest/gtest.h>

#include "../visual/VisualTestCanvas.h"
#include "CZaraChartAxis.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartBarSeries.h"
#include "CZaraChartPieSeries.h"
#include "ChartTestHelpers.h"

namespace {

// Labels of a fixed size, whatever the text.
class CFixedLabelChart : public CTestChart {
public:
    CZaraSize OnCalcLegendEntryLabelSize(CZaraGraphicsManager*, CZaraChartSeries*, int) override
    {
        return CZaraSize(40.0, 14.0);
    }
};

// Bar series keep the plain 7 x 8 legend keys that the layout sums are built on.
CZaraChartSeries* AddBars(CZaraChartVisualObject& chart, const wchar_t* pszName)
{
    CZaraChartSeries* pSeries = new CZaraChartBarSeries(&chart, 8, 1);
    pSeries->SetName(pszName);
    chart.AddSeries(pSeries);
    return pSeries;
}

}  // namespace

TEST(ChartLayoutMeasureTest, VerticalLegendStacksEntriesWithCentredKeys)
{
    CCanvas canvas(10, 10);
    CFixedLabelChart chart;
    CZaraChartSeries* pFirst = AddBars(chart, L"A");
    CZaraChartSeries* pSecond = AddBars(chart, L"B");
    EXPECT_EQ(CZaraSize(72.0, 52.0), chart.OnCalcLegendSize(canvas.GM()));
    EXPECT_TRUE(pFirst->m_rectLegendKey == CZaraRect(0.0, 3.0, 7.0, 11.0));
    EXPECT_TRUE(pFirst->m_rectLegendLabel == CZaraRect(12.0, 0.0, 52.0, 14.0));
    EXPECT_TRUE(pSecond->m_rectLegendKey == CZaraRect(0.0, 21.0, 7.0, 29.0));
    EXPECT_TRUE(pSecond->m_rectLegendLabel == CZaraRect(12.0, 18.0, 52.0, 32.0));

    // Reversed order puts the last series first.
    chart.m_legendOrderMode = 1;
    chart.OnCalcLegendSize(canvas.GM());
    EXPECT_EQ(3.0, pSecond->m_rectLegendKey.top);
    EXPECT_EQ(21.0, pFirst->m_rectLegendKey.top);
}

TEST(ChartLayoutMeasureTest, HorizontalLegendPlacesEntriesSideBySide)
{
    CCanvas canvas(10, 10);
    CFixedLabelChart chart;
    chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_BOTTOM;
    EXPECT_TRUE(chart.IsLegendHorizontal());
    CZaraChartSeries* pFirst = AddBars(chart, L"A");
    CZaraChartSeries* pSecond = AddBars(chart, L"B");
    EXPECT_EQ(CZaraSize(130.0, 34.0), chart.OnCalcLegendSize(canvas.GM()));
    EXPECT_TRUE(pFirst->m_rectLegendKey == CZaraRect(0.0, 3.0, 7.0, 11.0));
    EXPECT_TRUE(pSecond->m_rectLegendKey == CZaraRect(58.0, 3.0, 65.0, 11.0));
    EXPECT_TRUE(pSecond->m_rectLegendLabel == CZaraRect(70.0, 0.0, 110.0, 14.0));
}

TEST(ChartLayoutMeasureTest, LegendOfPointsHiddenSeriesAndNoLegend)
{
    CCanvas canvas(10, 10);
    CFixedLabelChart chart;
    CZaraChartSeries* pPie = new CZaraChartPieSeries(&chart, 2);
    chart.AddSeries(pPie);
    for (double v : {1.0, 2.0, 3.0})
        pPie->AddDataPointY(v);
    // A second pie carries its own title and has no entries.
    CZaraChartSeries* pOther = new CZaraChartPieSeries(&chart, 2);
    chart.AddSeries(pOther);
    pOther->AddDataPointY(1.0);
    EXPECT_FALSE(pOther->IsLegendEntryVisible());
    // Pie keys are 26 x 26: they set the row height.
    EXPECT_EQ(CZaraSize(26.0 + 5.0 + 40.0 + 20.0, 26.0 * 3 + 4.0 * 2 + 20.0), chart.OnCalcLegendSize(canvas.GM()));
    EXPECT_EQ(30.0, pPie->GetDataPointAt(1)->m_rectLegendKey.top);
    EXPECT_TRUE(pOther->GetDataPointAt(0)->m_rectLegendKey.IsRectEmpty());

    // A hidden series has no entry unless it keeps one.
    CFixedLabelChart lines;
    CZaraChartSeries* pHidden = AddBars(lines, L"A");
    pHidden->SetVisible(FALSE);
    AddBars(lines, L"B");
    EXPECT_EQ(CZaraSize(72.0, 34.0), lines.OnCalcLegendSize(canvas.GM()));
    pHidden->m_bLegendWhenHidden = TRUE;
    EXPECT_EQ(CZaraSize(72.0, 52.0), lines.OnCalcLegendSize(canvas.GM()));

    lines.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
    pHidden->m_rectLegendKey = CZaraRect(1.0, 1.0, 2.0, 2.0);
    EXPECT_EQ(CZaraSize(), lines.OnCalcLegendSize(canvas.GM()));
    EXPECT_TRUE(pHidden->m_rectLegendKey == CZaraRect(1.0, 1.0, 2.0, 2.0));
    lines.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_RIGHT;
    lines.m_thumbnailMode = TRUE;
    EXPECT_EQ(CZaraSize(), lines.OnCalcLegendSize(canvas.GM()));
    EXPECT_EQ(CZaraSize(), lines.OnCalcLegendSize(NULL));
}

TEST(ChartLayoutMeasureTest, TitleAddsItsPaddingOnce)
{
    CCanvas canvas(10, 10);
    CZaraChartVisualObject chart;
    chart.SetTitle(L"Revenue");
    const CZaraSize text = canvas.GM()->GetTextSize(L"Revenue", chart.m_titleFormat.m_textFormat, 0.0, FALSE);
    ASSERT_GT(text.cx, 0.0);
    EXPECT_EQ(CZaraSize(text.cx + 3.0, text.cy + 3.0), chart.OnCalcTitleSize(canvas.GM()));
    chart.m_layoutOptions.m_nShowTitle = 0;
    EXPECT_EQ(CZaraSize(), chart.OnCalcTitleSize(canvas.GM()));
    chart.m_layoutOptions.m_nShowTitle = 1;
    chart.m_thumbnailMode = TRUE;
    EXPECT_EQ(CZaraSize(), chart.OnCalcTitleSize(canvas.GM()));
}

TEST(ChartLayoutMeasureTest, DataTableRowsAndHeader)
{
    CCanvas canvas(10, 10);
    CZaraChartVisualObject chart;
    chart.SetRect(CZaraRect(0.0, 0.0, 200.0, 100.0));
    double dblHeader = 0, dblHeight = 0, dblRow = 0, dblKey = 0;
    EXPECT_FALSE(chart.OnCalcDataTableSize(canvas.GM(), dblHeader, dblHeight, dblRow, dblKey));

    AddBars(chart, L"");
    AddBars(chart, L"");
    ASSERT_TRUE(chart.OnCalcDataTableSize(canvas.GM(), dblHeader, dblHeight, dblRow, dblKey));
    // No names and no keys: no header column.
    EXPECT_EQ(0.0, dblHeader);
    EXPECT_GT(dblRow, 4.0);
    EXPECT_EQ(2.0 * dblRow, dblHeight);

    // A long name is cut to a quarter of the chart's width.
    chart.GetSeries(0)->SetName(L"A very long series name for the table");
    ASSERT_TRUE(chart.OnCalcDataTableSize(canvas.GM(), dblHeader, dblHeight, dblRow, dblKey));
    EXPECT_EQ(50.0, dblHeader);
    // The stored row height is the least.
    chart.m_dataTableRowHeight = 40.0;
    ASSERT_TRUE(chart.OnCalcDataTableSize(canvas.GM(), dblHeader, dblHeight, dblRow, dblKey));
    EXPECT_EQ(40.0, dblRow);
    EXPECT_EQ(80.0, dblHeight);
    // Keys widen the header.
    chart.m_dataTableFormat.m_bShowLegendKeys = TRUE;
    ASSERT_TRUE(chart.OnCalcDataTableSize(canvas.GM(), dblHeader, dblHeight, dblRow, dblKey));
    EXPECT_EQ(7.0, dblKey);
}

// Without a table font each row is measured in its series' label font, and
// every row is as tall as the tallest: an earlier series' large text is
// never cut to the height of a later one's small text.
TEST(ChartLayoutMeasureTest, DataTableRowsAreAsTallAsTheTallestSeriesText)
{
    CCanvas canvas(10, 10);
    CZaraChartVisualObject chart;
    chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
    chart.m_dataTableFormat.m_textFormat.m_textFormat = CZaraTextFormat();
    const float sizes[] = {30.0f, 9.0f};
    double dblTallest = 0.0;
    for (float fSize : sizes) {
        CZaraChartSeries* pSeries = AddBars(chart, L"");
        CZaraTextFormat& format = pSeries->GetDataPointFormat(-1, FALSE)->m_dataLabelFormat.m_textFormat;
        format.Create(L"Calibri", fSize);
        const CZaraSize pad = chart.m_dataTableFormat.GetContentPadding(TRUE);
        dblTallest = std::fmax(dblTallest, canvas.GM()->GetTextSize(L"XYZ", format, 0.0, FALSE).cy + 2.0 * pad.cy);
    }
    double dblHeader = 0, dblHeight = 0, dblRow = 0, dblKey = 0;
    ASSERT_TRUE(chart.OnCalcDataTableSize(canvas.GM(), dblHeader, dblHeight, dblRow, dblKey));
    EXPECT_GT(dblTallest, 30.0);
    EXPECT_EQ(dblTallest, dblRow);
    EXPECT_EQ(2.0 * dblTallest, dblHeight);
}

// A wrapping name of a horizontal axis breaks at the plot area's width; a
// vertical axis' name is measured on one line.
TEST(ChartLayoutMeasureTest, AHorizontalAxisWrapsItsNameAtThePlotWidth)
{
    CCanvas canvas(10, 10);
    CZaraChartVisualObject chart;
    chart.m_plotAreaRect = CZaraRect(0.0, 0.0, 60.0, 100.0);
    for (int nID : {2, 0}) {
        CZaraChartAxis* pAxis = chart.GetChartAxis(nID);
        pAxis->m_bShowName = TRUE;
        pAxis->m_strName = L"Quarterly revenue in thousands";
        CZaraTextFormat& format = pAxis->m_nameFormat.m_textFormat;
        format.SetWordWrap(TRUE);
        const CZaraSize line = canvas.GM()->GetTextSize(pAxis->m_strName, format, 0.0, FALSE);
        const CZaraSize wrapped = canvas.GM()->GetTextSize(pAxis->m_strName, format, 60.0, FALSE);
        if (!pAxis->IsVertical())
            ASSERT_GT(wrapped.cy, line.cy);
        const CZaraSize expected = pAxis->IsVertical() ? line : wrapped;
        EXPECT_EQ(CZaraSize(expected.cx + 6.0, expected.cy + 6.0), chart.OnCalcAxisNameSize(canvas.GM(), pAxis))
            << nID;
    }
}

TEST(ChartLayoutMeasureTest, AxisNamesAndTickLengths)
{
    CCanvas canvas(10, 10);
    CZaraChartVisualObject chart;
    CZaraChartAxis* pX = chart.GetChartAxis(2);
    EXPECT_EQ(CZaraSize(), chart.OnCalcAxisNameSize(canvas.GM(), pX));
    pX->m_bShowName = TRUE;
    const CZaraSize text = canvas.GM()->GetTextSize(pX->m_strName, pX->m_nameFormat.m_textFormat, 0.0, FALSE);
    EXPECT_EQ(CZaraSize(text.cx + 6.0, text.cy + 6.0), chart.OnCalcAxisNameSize(canvas.GM(), pX));
    // The data table takes the place of horizontal axis names.
    chart.m_dataTableRect = CZaraRect(0.0, 0.0, 10.0, 10.0);
    EXPECT_EQ(CZaraSize(), chart.OnCalcAxisNameSize(canvas.GM(), pX));
    CZaraRect rect(1.0, 1.0, 2.0, 2.0);
    EXPECT_FALSE(chart.GetAxisNameRect(NULL, rect));
    EXPECT_TRUE(rect.IsRectEmpty());

    EXPECT_EQ(6.0, chart.GetMaxMajorTickMarkLen());
    chart.SetScaleRatio(CZaraSize(2.0, 3.0));
    // Scaled across the axis: x for the vertical Y axis, y for the X axis.
    EXPECT_EQ(12.0, chart.GetChartAxis(0)->GetMajorTickMarkLen(TRUE));
    EXPECT_EQ(18.0, pX->GetMajorTickMarkLen(TRUE));
    EXPECT_EQ(18.0, chart.GetMaxMajorTickMarkLen());
    pX->SetThumbnailMode(TRUE);
    EXPECT_EQ(9.0, pX->GetMajorTickMarkLen(TRUE));
    EXPECT_EQ(1.5, pX->GetMinorTickMarkLen(FALSE));
}

TEST(ChartLayoutMeasureTest, SpacingsScaleAndPaddingsVanishInThumbnails)
{
    CZaraChartVisualObject chart;
    chart.SetScaleRatio(CZaraSize(2.0, 3.0));
    EXPECT_TRUE(chart.GetPlotAreaPadding(TRUE) == CZaraRect(16.0, 12.0, 16.0, 12.0));
    EXPECT_TRUE(chart.GetPlotAreaPadding(FALSE) == CZaraRect(8.0, 4.0, 8.0, 4.0));
    EXPECT_EQ(CZaraSize(10.0, 15.0), chart.GetTitlePadding(TRUE));
    EXPECT_EQ(CZaraSize(12.0, 18.0), chart.GetLegendPadding(TRUE));
    EXPECT_EQ(CZaraSize(12.0, 12.0), chart.GetLegendEntrySpacing(TRUE));
    EXPECT_EQ(CZaraSize(8.0, 12.0), chart.GetDataPointSpacing(TRUE));
    chart.m_thumbnailMode = TRUE;
    EXPECT_TRUE(chart.GetPlotAreaPadding(TRUE) == CZaraRect());
    EXPECT_EQ(CZaraSize(), chart.GetTitlePadding(TRUE));
    EXPECT_EQ(CZaraSize(), chart.GetLegendPadding(FALSE));
    EXPECT_EQ(CZaraSize(6.0, 4.0), chart.GetLegendEntrySpacing(FALSE));
}

TEST(ChartLayoutMeasureTest, LegendOrderAgainstTheBarOrder)
{
    CTestChart chart;
    chart.SetCategory(8, 2);
    EXPECT_FALSE(chart.IsLegendOrderReversed());
    chart.m_legendOrderMode = 1;
    EXPECT_TRUE(chart.IsLegendOrderReversed());
    chart.m_legendOrderMode = 2;
    EXPECT_TRUE(chart.IsLegendOrderReversed());
    chart.SetCategory(8, 1);
    EXPECT_FALSE(chart.IsLegendOrderReversed());
    chart.SetCategory(21, 3);
    chart.GetChartAxis(2)->SetVertical(TRUE);
    EXPECT_FALSE(chart.IsLegendOrderReversed());

    // Horizontal bars with an upright X axis run the other way.
    CTestChart bars;
    bars.SetChartType(28, 1);
    bars.GetSeries(0, TRUE);
    bars.GetSeries(1, TRUE);
    // Bound to horizontal bars, the X axis stands upright; swapped, it lies.
    EXPECT_TRUE(bars.GetChartAxis(2)->IsVertical());
    EXPECT_TRUE(bars.IsBarOrderReversed());
    EXPECT_TRUE(bars.IsLegendOrderReversed());
    bars.SwapAxesDirection(FALSE);
    EXPECT_FALSE(bars.IsBarOrderReversed());
    EXPECT_FALSE(bars.IsLegendOrderReversed());
    bars.SwapAxesDirection(FALSE);
    ASSERT_TRUE(bars.GetChartAxis(2)->IsVertical());
    // Each series' drawing decides: bars on a reversed X axis keep their
    // order, and so does the legend.
    const struct {
        BOOL bReversedAxis;
        BOOL bExpected;
    } cases[] = {{FALSE, TRUE}, {TRUE, FALSE}};
    for (const auto& c : cases) {
        bars.GetChartAxis(2)->m_bReversed = c.bReversedAxis;
        EXPECT_EQ(c.bExpected, bars.IsBarOrderReversed()) << c.bReversedAxis;
        EXPECT_EQ(c.bExpected, bars.IsLegendOrderReversed()) << c.bReversedAxis;
    }
}
