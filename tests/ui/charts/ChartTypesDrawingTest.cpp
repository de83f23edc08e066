// The further chart types draw their data: stock candles and price bars,
// pyramids and funnels, bubbles; pixels through the GDI+ and GDI managers.

#include <cmath>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CZaraBoxPlotChartImpl.h"
#include "CZaraBubbleChartImpl.h"
#include "CZaraChartAxis.h"
#include "CZaraChartAxisPolarX.h"
#include "CZaraChartAxisPolarY.h"
#include "CZaraChartBoxPlotSeries.h"
#include "CZaraChartBubbleSeries.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartDoughnutSeries.h"
#include "CZaraChartFunnelSeries.h"
#include "CZaraChartHistogramSeries.h"
#include "CZaraChartHistoricalLineSeries.h"
#include "CZaraChartLineSeries.h"
#include "CZaraChartLongSeries.h"
#include "CZaraChartPieSeries.h"
#include "CZaraChartPolarSeries.h"
#include "CZaraChartPyramidSeries.h"
#include "CZaraChartStockSeries.h"
#include "CZaraChartTernaryAxis.h"
#include "CZaraChartTernarySeries.h"
#include "CZaraFunnelChartImpl.h"
#include "CZaraHistogramChartImpl.h"
#include "CZaraPieChartImpl.h"
#include "CZaraPolarChartImpl.h"
#include "CZaraPyramidChartImpl.h"
#include "CZaraStockChartImpl.h"
#include "ChartBackEndDrawingTest.h"
#include "DAROChartLegendCellFormat.h"
#include "ChartTestHelpers.h"

namespace {

const CZaraColor kTypeRed(1.0, 0.0, 0.0, 1.0);
const CZaraColor kTypeGreen(0.0, 1.0, 0.0, 1.0);
const CZaraColor kTypeBlue(0.0, 0.0, 1.0, 1.0);
const CZaraColor kTypeBlack(0.0, 0.0, 0.0, 1.0);

// A 400 x 300 chart without title and legend, drawn on both back ends.
class ChartTypesDrawingTest : public CChartBackEndDrawingTest {};

// A stock series of a kind with rising and falling items after a first one
// that stands on the Y axis.
CZaraChartStockSeries* AddStock(CTestChart& chart, int nKind)
{
    chart.SetCategory(12);
    CZaraChartStockSeries* pStock = new CZaraChartStockSeries(&chart, nKind);
    chart.AddSeries(pStock);
    pStock->AddStockData(CZaraChartStockData(11.0, 12.0, 10.0, 11.5));
    pStock->AddStockData(CZaraChartStockData(10.0, 20.0, 5.0, 15.0));  // rising
    pStock->AddStockData(CZaraChartStockData(15.0, 18.0, 8.0, 10.0));  // falling
    pStock->AddStockData(CZaraChartStockData(12.0, 14.0, 6.0, 12.0));  // level: falling
    pStock->m_nBodyWidthPercent = 80;
    return pStock;
}

}  // namespace

namespace {

// The custom value of a stock item: its close price.
CZaraChartValue CloseOfItem(int nIndex, CZaraChartStockSeries* pSeries)
{
    return pSeries->GetChildSeries(CZaraChartStockSeries::CHILD_CLOSE)
        ->GetDataPointValue(nIndex, CZaraChartValue::COMPONENT_Y);
}

}  // namespace

// A line through custom values stands where the chart places them; without a
// function every value is empty and, empty values being skipped, no point has
// a place.
TEST_P(ChartTypesDrawingTest, ACustomStockLineStandsOnItsValuesAndNowhereWithoutThem)
{
    CZaraChartStockSeries* pStock = AddStock(m_chart, CZaraChartStockSeries::KIND_LINE_CUSTOM);
    pStock->m_pfnCustomValue = CloseOfItem;
    Draw();
    const CZaraChartSeries* pClose = pStock->GetChildSeries(CZaraChartStockSeries::CHILD_CLOSE);
    for (int i = 0; i < 4; i++) {
        const CZaraPoint pt = pClose->GetDataPointScreenPoint(i, 0);
        ASSERT_NE(CZaraPoint(), pt) << i;
        EXPECT_EQ(pt, pStock->GetDataPointScreenPoint(i, 0)) << i;
    }
    pStock->m_pfnCustomValue = NULL;
    ASSERT_EQ(1, pStock->GetEmptyValueMode());
    m_chart.SetDirty(TRUE, FALSE);
    Draw();
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(CZaraPoint(), pStock->GetDataPointScreenPoint(i, 0)) << i;
}

// Removing items is the main series' own business: its children keep theirs.
TEST(ChartStockSeriesTest, RemovingPointsFromTheMainSeriesLeavesTheChildrenAlone)
{
    CTestChart chart;
    CZaraChartStockSeries* pStock = AddStock(chart, CZaraChartStockSeries::KIND_CANDLE);
    pStock->RemoveDataPoints(0, 2);
    EXPECT_EQ(2, pStock->GetDataPointCount());
    pStock->RemoveAllDataPoints();
    EXPECT_EQ(0, pStock->GetDataPointCount());
    for (int nChild = 0; nChild < 3; nChild++)
        EXPECT_EQ(4, pStock->GetChildSeries(nChild)->GetDataPointCount()) << nChild;
}

// A candle body of no width (0 %, or a negative width taken as 0) leaves the
// wick alone.
TEST_P(ChartTypesDrawingTest, ACandleOfNoBodyWidthShowsItsWickOnly)
{
    CZaraChartStockSeries* pStock = AddStock(m_chart, CZaraChartStockSeries::KIND_CANDLE);
    SetLook(pStock->GetDataPointFormat(-1, FALSE), kTypeGreen, kTypeBlack);
    const struct {
        int nPercent;
        BOOL bBody;
    } cases[] = {{80, TRUE}, {0, FALSE}, {-20, FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nPercent);
        pStock->m_nBodyWidthPercent = c.nPercent;
        m_chart.SetDirty(TRUE, FALSE);
        Draw();
        const CZaraChartAxis* pY = pStock->GetRelatedAxis(CZaraChartSeries::AXIS_Y);
        ASSERT_NE(nullptr, pY);
        // Item 1 rises from 10 to 15 between a low of 5 and a high of 20.
        const CZaraRect r = pStock->GetDataPointBounds(1);
        const double x = (r.left + r.right) / 2.0;
        EXPECT_EQ(!c.bBody, r.Width() == 0.0);
        EXPECT_TRUE(m_canvas.Near(CZaraPoint(x, pY->PointFromValue(18.0, FALSE, TRUE)), 0x000000u));
        EXPECT_EQ(c.bBody, m_canvas.At(CZaraPoint(x + 3.0, pY->PointFromValue(12.5, FALSE, TRUE))) == 0x00FF00u);
    }
}

TEST_P(ChartTypesDrawingTest, ACandleFillsItsBodyInTheRisingOrFallingLookWithAWickFromHighToLow)
{
    CZaraChartStockSeries* pStock = AddStock(m_chart, CZaraChartStockSeries::KIND_CANDLE);
    ASSERT_TRUE(pStock->GetChartImpl()->IsKindOf(RUNTIME_CLASS(CZaraStockChartImpl)));
    SetLook(pStock->GetDataPointFormat(-1, FALSE), kTypeGreen, kTypeBlack);
    pStock->m_formatDown.Fill().SetColor(kTypeRed);
    pStock->m_formatDown.Outline().m_brLine.SetColor(kTypeBlue);
    Draw();

    const CZaraChartAxis* pY = pStock->GetRelatedAxis(CZaraChartSeries::AXIS_Y);
    ASSERT_NE(nullptr, pY);
    // The Y range spans the lows and highs of the children.
    EXPECT_LE(pY->GetMinDisplayedValue(), 5.0);
    EXPECT_GE(pY->GetMaxDisplayedValue(), 20.0);
    const auto y = [&](double v) { return pY->PointFromValue(v, FALSE, TRUE); };

    const CZaraRect r0 = pStock->GetDataPointBounds(1);
    const CZaraRect r1 = pStock->GetDataPointBounds(2);
    ASSERT_GT(r0.Width(), 4.0);
    EXPECT_NEAR(y(20.0), r0.top, 1.0);
    EXPECT_NEAR(y(5.0), r0.bottom, 1.0);
    const double x0 = (r0.left + r0.right) / 2.0;
    const double x1 = (r1.left + r1.right) / 2.0;
    // Rising body between open and close in the series look.
    EXPECT_EQ(0x00FF00u, m_canvas.At(CZaraPoint(x0 - 2.0, y(12.5))));
    // The wick above the body, not beside it.
    EXPECT_TRUE(m_canvas.Near(CZaraPoint(x0, y(18.0)), 0x000000u));
    EXPECT_NE(0x000000u, m_canvas.At(CZaraPoint(r0.left - 2.0, y(18.0))));
    EXPECT_NE(0x00FF00u, m_canvas.At(CZaraPoint(x0 - 2.0, y(17.0))));
    // Falling body in the falling formats, its wick in the falling outline.
    EXPECT_EQ(0xFF0000u, m_canvas.At(CZaraPoint(x1 - 2.0, y(12.5))));
    EXPECT_TRUE(m_canvas.Near(CZaraPoint(x1, y(9.0)), 0x0000FFu));
    // Close equal to open: a falling item.
    const CZaraRect r2 = pStock->GetDataPointBounds(3);
    EXPECT_TRUE(m_canvas.Near(CZaraPoint((r2.left + r2.right) / 2.0, y(13.0)), 0x0000FFu));
}

TEST_P(ChartTypesDrawingTest, APriceBarHasItsOpenTickLeftAndItsCloseTickRight)
{
    CZaraChartStockSeries* pStock = AddStock(m_chart, CZaraChartStockSeries::KIND_BAR);
    SetLook(pStock->GetDataPointFormat(-1, FALSE), kTypeGreen, kTypeBlack);
    pStock->m_formatDownBarLine.m_brLine.SetColor(kTypeRed);
    Draw();

    const CZaraChartAxis* pY = pStock->GetRelatedAxis(CZaraChartSeries::AXIS_Y);
    const auto y = [&](double v) { return pY->PointFromValue(v, FALSE, TRUE); };
    const CZaraRect r0 = pStock->GetDataPointBounds(1);
    ASSERT_GT(r0.Width(), 4.0);
    const double x0 = (r0.left + r0.right) / 2.0;
    EXPECT_TRUE(m_canvas.Near(CZaraPoint(x0, y(17.0)), 0x000000u));
    EXPECT_TRUE(m_canvas.Near(CZaraPoint(r0.left + 1.0, y(10.0)), 0x000000u)) << "open tick on the left";
    EXPECT_FALSE(m_canvas.Near(CZaraPoint(r0.right - 1.0, y(10.0)), 0x000000u));
    EXPECT_TRUE(m_canvas.Near(CZaraPoint(r0.right - 1.0, y(15.0)), 0x000000u)) << "close tick on the right";
    const CZaraRect r1 = pStock->GetDataPointBounds(2);
    EXPECT_TRUE(m_canvas.Near(CZaraPoint((r1.left + r1.right) / 2.0, y(12.0)), 0xFF0000u));
}

TEST_P(ChartTypesDrawingTest, AStockKeyFromALegendCellFormatIsARisingItemInTheKeysColours)
{
    DAROChartLegendCellFormat format;
    format.m_brKeyFill.SetColor(kTypeRed);
    format.m_keyLine.m_brLine.SetColor(kTypeBlue);
    format.m_keyLine.m_dblWidth = 1.0;
    const CZaraRect R(100.0, 100.0, 140.0, 140.0);  // x 120, a quarter 10 wide
    for (int nKind : {CZaraChartStockSeries::KIND_CANDLE, CZaraChartStockSeries::KIND_BAR}) {
        SCOPED_TRACE(testing::Message() << "kind " << nKind);
        CTestChart chart;
        chart.SetCategory(12);
        CZaraChartStockSeries* pStock = new CZaraChartStockSeries(&chart, nKind);
        chart.AddSeries(pStock);
        CZaraBaseChartImpl* pImpl = pStock->GetChartImpl();
        EXPECT_EQ(CZaraSize(20.0, 20.0), pImpl->GetLegendKeySizeFormat(format, pStock));
        m_canvas.GM()->BeginDraw();
        m_canvas.GM()->FillRectangle(CZaraRect(0.0, 0.0, 400.0, 300.0), CZaraBrush(CZaraColor(1.0, 1.0, 1.0, 1.0)));
        pImpl->DrawLegendKeyFormat(m_canvas.GM(), R, format, pStock, -1);
        m_canvas.GM()->EndDraw();

        // The high-low line above and below the middle.
        EXPECT_TRUE(m_canvas.Near(CZaraPoint(120.0, 103.0), 0x0000FFu));
        EXPECT_TRUE(m_canvas.Near(CZaraPoint(120.0, 137.0), 0x0000FFu));
        EXPECT_NE(0x0000FFu, m_canvas.At(CZaraPoint(104.0, 120.0)));
        if (nKind == CZaraChartStockSeries::KIND_CANDLE) {
            // A body a half wide from the open (a quarter down) to the close.
            EXPECT_EQ(0xFF0000u, m_canvas.At(CZaraPoint(115.0, 120.0)));
            EXPECT_EQ(0xFF0000u, m_canvas.At(CZaraPoint(125.0, 127.0)));
            EXPECT_NE(0xFF0000u, m_canvas.At(CZaraPoint(115.0, 105.0)));
            EXPECT_TRUE(m_canvas.Near(CZaraPoint(110.0, 120.0), 0x0000FFu));
        } else {
            // The open tick to the left a quarter down, the close tick to the
            // right a quarter up; no body.
            EXPECT_TRUE(m_canvas.Near(CZaraPoint(113.0, 110.0), 0x0000FFu));
            EXPECT_FALSE(m_canvas.Near(CZaraPoint(127.0, 110.0), 0x0000FFu));
            EXPECT_TRUE(m_canvas.Near(CZaraPoint(127.0, 130.0), 0x0000FFu));
            EXPECT_FALSE(m_canvas.Near(CZaraPoint(113.0, 130.0), 0x0000FFu));
            EXPECT_NE(0xFF0000u, m_canvas.At(CZaraPoint(115.0, 120.0)));
        }
    }
}

// A stock key stands for the series: drawn for a point's entry, whose own
// format has wider lines in other colours, it keeps the series' look.
TEST_P(ChartTypesDrawingTest, AStockKeyIsDrawnInTheSeriesLookWhateverFormatTheEntryHands)
{
    const CZaraRect R(100.0, 100.0, 140.0, 140.0);  // x 120, a quarter 10 wide
    for (int nKind : {CZaraChartStockSeries::KIND_CANDLE, CZaraChartStockSeries::KIND_BAR}) {
        SCOPED_TRACE(testing::Message() << "kind " << nKind);
        CTestChart chart;
        chart.SetCategory(12);
        CZaraChartStockSeries* pStock = new CZaraChartStockSeries(&chart, nKind);
        chart.AddSeries(pStock);
        DAROChartFormatSeries* pSeriesFormat = pStock->GetDataPointFormat(-1, FALSE);
        SetLook(pSeriesFormat, kTypeGreen, kTypeBlack);
        pSeriesFormat->m_elementFormat.Outline().m_dblWidth = 1.0;
        DAROChartFormatSeries pointFormat(*pSeriesFormat);
        SetLook(&pointFormat, kTypeRed, kTypeBlue);
        pointFormat.m_elementFormat.Outline().m_dblWidth = 7.0;

        m_canvas.GM()->BeginDraw();
        m_canvas.GM()->FillRectangle(CZaraRect(0.0, 0.0, 400.0, 300.0), CZaraBrush(CZaraColor(1.0, 1.0, 1.0, 1.0)));
        pStock->GetChartImpl()->DrawLegendKey(m_canvas.GM(), R, pointFormat, pStock, 0);
        m_canvas.GM()->EndDraw();

        // A thin high-low line in the series' outline colour.
        EXPECT_TRUE(m_canvas.Near(CZaraPoint(120.0, 103.0), 0x000000u));
        EXPECT_EQ(0xFFFFFFu, m_canvas.At(CZaraPoint(123.0, 103.0)));
        EXPECT_EQ(0xFFFFFFu, m_canvas.At(CZaraPoint(117.0, 103.0)));
        if (nKind == CZaraChartStockSeries::KIND_CANDLE) {
            // The body in the series' fill up to its thin edge.
            EXPECT_EQ(0x00FF00u, m_canvas.At(CZaraPoint(113.0, 120.0)));
            EXPECT_EQ(0x00FF00u, m_canvas.At(CZaraPoint(127.0, 127.0)));
        } else {
            // The open tick a quarter down, thin.
            EXPECT_TRUE(m_canvas.Near(CZaraPoint(113.0, 110.0), 0x000000u));
            EXPECT_EQ(0xFFFFFFu, m_canvas.At(CZaraPoint(113.0, 113.0)));
        }
    }
}

TEST_P(ChartTypesDrawingTest, APyramidNarrowsToItsApexAndAFunnelToItsNeck)
{
    m_chart.SetCategory(4);
    CZaraChartPyramidSeries* pPyramid = new CZaraChartPyramidSeries(&m_chart, 4);
    m_chart.AddSeries(pPyramid);
    const CZaraColor colors[] = {kTypeRed, kTypeGreen, kTypeBlue};
    for (int i = 0; i < 3; i++) {
        pPyramid->AddDataPointY(10.0 * (i + 1));
        SetLook(pPyramid->GetDataPointFormat(i, TRUE), colors[i], colors[i]);
    }
    Draw();

    // Sorted: the smallest on top; spans down from the body's top.
    const CZaraPoint tl = pPyramid->GetDataPointScreenPoint(0, CZaraChartPyramidSeries::SCREEN_TOP_LEFT);
    const CZaraPoint br = pPyramid->GetDataPointScreenPoint(0, CZaraChartPyramidSeries::SCREEN_BOTTOM_RIGHT);
    const double H = br.y - tl.y;
    ASSERT_GT(H, 100.0);
    const CZaraPoint s0 = pPyramid->GetDataPointScreenPoint(0, CZaraChartPyramidSeries::SCREEN_SPAN);
    const CZaraPoint s2 = pPyramid->GetDataPointScreenPoint(2, CZaraChartPyramidSeries::SCREEN_SPAN);
    EXPECT_NEAR(0.0, s0.x, 1e-9);
    EXPECT_NEAR(H / 6.0, s0.y, 1e-6);
    EXPECT_NEAR(H / 2.0, s2.x, 1e-6);
    EXPECT_NEAR(H, s2.y, 1e-6);
    EXPECT_NEAR(100.0 / 6.0, pPyramid->GetDataPointValue(0, CZaraChartValue::COMPONENT_X).GetValue(), 1e-9);
    // The bottom layer is nearly as wide as the body, the top one narrow.
    const double cx = (tl.x + br.x) / 2.0;
    const double W = br.x - tl.x;
    const double yBottom = br.y - 3.0;
    EXPECT_EQ(0x0000FFu, m_canvas.At(CZaraPoint(cx - W * 0.45, yBottom)));
    EXPECT_EQ(0x0000FFu, m_canvas.At(CZaraPoint(cx + W * 0.45, yBottom)));
    const double yTop = tl.y + H / 12.0;
    EXPECT_EQ(0xFF0000u, m_canvas.At(CZaraPoint(cx, yTop)));
    EXPECT_NE(0xFF0000u, m_canvas.At(CZaraPoint(cx - W * 0.2, yTop)));

    // The same values as a funnel: the largest on top, as wide as the body.
    CTestChart chart;
    chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
    chart.m_layoutOptions.m_nShowTitle = 0;
    chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
    chart.SetCategory(6);
    CZaraChartFunnelSeries* pFunnel = new CZaraChartFunnelSeries(&chart, 6);
    chart.AddSeries(pFunnel);
    ASSERT_TRUE(pFunnel->GetChartImpl()->IsKindOf(RUNTIME_CLASS(CZaraFunnelChartImpl)));
    for (int i = 0; i < 3; i++) {
        pFunnel->AddDataPointY(10.0 * (i + 1));
        SetLook(pFunnel->GetDataPointFormat(i, TRUE), colors[i], colors[i]);
    }
    CBackEndCanvas canvas(GetParam(), 400, 300);
    canvas.GM()->BeginDraw();
    chart.OnDraw(canvas.GM(), CZaraRect(), 1);
    canvas.GM()->EndDraw();
    const CZaraPoint f2 = pFunnel->GetDataPointScreenPoint(2, CZaraChartPyramidSeries::SCREEN_SPAN);
    EXPECT_NEAR(0.0, f2.x, 1e-9);
    EXPECT_NEAR(H / 2.0, f2.y, 1e-6);
    EXPECT_NEAR(H / 2.0, pFunnel->m_sizeNeck.cy, 1e-6);
    EXPECT_NEAR(W / 4.0, pFunnel->m_sizeNeck.cx, 1e-6);
    EXPECT_EQ(0x0000FFu, canvas.At(CZaraPoint(cx - W * 0.45, tl.y + 3.0)));
    EXPECT_EQ(0x0000FFu, canvas.At(CZaraPoint(cx + W * 0.45, tl.y + 3.0)));
    // In the neck only the middle quarter of the width is painted.
    EXPECT_EQ(0xFF0000u, canvas.At(CZaraPoint(cx, br.y - 5.0)));
    EXPECT_NE(0xFF0000u, canvas.At(CZaraPoint(cx - W * 0.2, br.y - 5.0)));
}

TEST_P(ChartTypesDrawingTest, ABubblesRadiusFollowsItsSizeValue)
{
    m_chart.SetCategory(13);
    CZaraChartBubbleSeries* pBubbles = new CZaraChartBubbleSeries(&m_chart);
    m_chart.AddSeries(pBubbles);
    const double sizes[] = {4.0, -8.0, 2.0};
    for (int i = 0; i < 3; i++) {
        const int n = pBubbles->AddDataPointY(2.0 + i);
        pBubbles->SetDataPointValue(n, sizes[i], CZaraChartValue::COMPONENT_SIZE);
    }
    DAROChartFormatSeries* pFormat = pBubbles->GetDataPointFormat(-1, FALSE);
    pFormat->m_marker.Fill().SetColor(kTypeBlue);
    pFormat->m_marker.Outline().m_brLine.SetColor(kTypeBlue);
    Draw();

    // The negative size is skipped; the largest magnitude taken in is 4.
    EXPECT_DOUBLE_EQ(4.0, pBubbles->GetMaxValue(CZaraChartValue::COMPONENT_SIZE).GetValue());
    EXPECT_TRUE(pBubbles->IsDataPointHidden(1));
    EXPECT_FALSE(pBubbles->IsDataPointLegendEntryVisible(1));
    const double S0 = pBubbles->GetDataPointScreenPoint(0, CZaraChartBubbleSeries::SCREEN_DIAMETER).x;
    const double S2 = pBubbles->GetDataPointScreenPoint(2, CZaraChartBubbleSeries::SCREEN_DIAMETER).x;
    ASSERT_GT(S0, 16.0);
    EXPECT_NEAR(S0 / 2.0, S2, 1e-9);
    const CZaraChartAxis* pY = pBubbles->GetRelatedAxis(CZaraChartSeries::AXIS_Y);
    const CZaraChartAxis* pX = pBubbles->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    const double u = std::fmin(pY->GetMajorUnitSize() / pY->GetMajorUnit(), pX->GetMajorUnitSize() / pX->GetMajorUnit());
    EXPECT_NEAR(0.95 * u, S0, 1e-6);

    // The drawn disc is S across.
    const CZaraPoint C0 = pBubbles->GetDataPointScreenPoint(0, CZaraChartBubbleSeries::SCREEN_CENTER);
    EXPECT_EQ(0x0000FFu, m_canvas.At(C0));
    EXPECT_EQ(0x0000FFu, m_canvas.At(CZaraPoint(C0.x + S0 / 2.0 - 3.0, C0.y)));
    EXPECT_NE(0x0000FFu, m_canvas.At(CZaraPoint(C0.x + S0 / 2.0 + 3.0, C0.y)));
    const CZaraPoint C2 = pBubbles->GetDataPointScreenPoint(2, CZaraChartBubbleSeries::SCREEN_CENTER);
    EXPECT_EQ(0x0000FFu, m_canvas.At(CZaraPoint(C2.x, C2.y + S2 / 2.0 - 2.0)));
    EXPECT_NE(0x0000FFu, m_canvas.At(CZaraPoint(C2.x, C2.y + S2 / 2.0 + 3.0)));
}

// Values fifty billionths apart make a unit billions of pixels long: the
// bubbles keep whole rectangles and cover the plot.
TEST_P(ChartTypesDrawingTest, ABubbleOverATinyValueSpanCoversThePlot)
{
    m_chart.SetCategory(13);
    CZaraChartBubbleSeries* pBubbles = new CZaraChartBubbleSeries(&m_chart);
    m_chart.AddSeries(pBubbles);
    pBubbles->AddDataPointXY(1.0, 1.0);
    pBubbles->AddDataPointXY(1.0 + 5e-8, 1.0 + 5e-8);
    DAROChartFormatSeries* pFormat = pBubbles->GetDataPointFormat(-1, FALSE);
    pFormat->m_marker.Fill().SetColor(kTypeBlue);
    pFormat->m_marker.Outline().m_brLine.SetColor(kTypeBlue);
    Draw();
    ASSERT_GT(pBubbles->GetDataPointScreenPoint(0, CZaraChartBubbleSeries::SCREEN_DIAMETER).x, 2.2e9);
    const CZaraRect D = m_chart.m_diagramAreaRect;
    ASSERT_GT(D.Width(), 100.0);
    for (int i = 0; i < 2; i++) {
        const CZaraRect rect = pBubbles->GetDataPointBounds(i);
        EXPECT_GT(rect.Width(), D.Width()) << i;
        EXPECT_GT(rect.Height(), D.Height()) << i;
        EXPECT_EQ(0x0000FFu, m_canvas.At(rect.CenterPoint())) << i;
    }
    for (const CZaraPoint& pt : {CZaraPoint(D.left + 10.0, D.top + 10.0), CZaraPoint(D.right - 10.0, D.top + 10.0),
                                 CZaraPoint(D.left + 10.0, D.bottom - 10.0),
                                 CZaraPoint(D.right - 10.0, D.bottom - 10.0)})
        EXPECT_EQ(0x0000FFu, m_canvas.At(pt)) << pt.x << ", " << pt.y;
}

// Points without a size are full-size bubbles while no point has one; once
// some have, those without get no size and leave no bounds.
TEST_P(ChartTypesDrawingTest, BubblesWithoutASizeAreFullSizeOnlyWhileNoneHasOne)
{
    m_chart.SetCategory(13);
    CZaraChartBubbleSeries* pBubbles = new CZaraChartBubbleSeries(&m_chart);
    m_chart.AddSeries(pBubbles);
    for (int i = 0; i < 3; i++)
        pBubbles->AddDataPointY(2.0 + i);
    Draw();
    const CZaraChartAxis* pY = pBubbles->GetRelatedAxis(CZaraChartSeries::AXIS_Y);
    const CZaraChartAxis* pX = pBubbles->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    const double u = std::fmin(pY->GetMajorUnitSize() / pY->GetMajorUnit(), pX->GetMajorUnitSize() / pX->GetMajorUnit());
    ASSERT_GT(u, 16.0);
    ASSERT_TRUE(pBubbles->GetMaxValue(CZaraChartValue::COMPONENT_SIZE).IsEmpty());
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(0.95 * u, pBubbles->GetDataPointScreenPoint(i, CZaraChartBubbleSeries::SCREEN_DIAMETER).x, 1e-6)
            << i;
    }

    pBubbles->SetDataPointValue(1, 3.0, CZaraChartValue::COMPONENT_SIZE);
    m_chart.SetDirty(TRUE, FALSE);
    Draw();
    const double expected[] = {0.0, 0.95 * u, 0.0};
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(expected[i], pBubbles->GetDataPointScreenPoint(i, CZaraChartBubbleSeries::SCREEN_DIAMETER).x, 1e-6)
            << i;
        EXPECT_EQ(expected[i] == 0.0, pBubbles->GetDataPointBounds(i).Width() == 0.0) << i;
    }
}

TEST_P(ChartTypesDrawingTest, ABubblesLabelHasNoLineBackToTheBubble)
{
    m_chart.SetCategory(13);
    CZaraChartBubbleSeries* pBubbles = new CZaraChartBubbleSeries(&m_chart);
    m_chart.AddSeries(pBubbles);
    for (int i = 0; i < 3; i++) {
        const int n = pBubbles->AddDataPointY(2.0 + i);
        pBubbles->SetDataPointValue(n, 1.0, CZaraChartValue::COMPONENT_SIZE);
    }
    DAROChartFormatSeries* pFormat = pBubbles->GetDataPointFormat(-1, FALSE);
    pFormat->m_marker.Fill().SetColor(kTypeBlue);
    pFormat->m_marker.Outline().m_brLine.SetColor(kTypeBlue);
    pFormat->m_dataLabelFormat.Outline().m_brLine.SetColor(kTypeRed);
    pBubbles->ShowDataLabels(TRUE);
    Draw();

    // Between the bubble's edge and its label, on the way back to the centre,
    // nothing of the label's outline colour.
    CZaraPoint ptCentre;
    CZaraPoint ptNear;
    CZaraPoint ptFar;
    ASSERT_TRUE(pBubbles->GetDataLabelLinePoints(1, ptCentre, ptNear, ptFar));
    const double R = pBubbles->GetDataPointScreenPoint(1, CZaraChartBubbleSeries::SCREEN_DIAMETER).x / 2.0;
    const double dblLength = std::hypot(ptNear.x - ptCentre.x, ptNear.y - ptCentre.y);
    ASSERT_GT(dblLength, R + 6.0);
    const double t = (R + (dblLength - R) / 2.0) / dblLength;
    const CZaraPoint ptGap(ptCentre.x + (ptNear.x - ptCentre.x) * t, ptCentre.y + (ptNear.y - ptCentre.y) * t);
    // A smoothed line is reddish rather than red.
    for (int dy = -1; dy <= 1; dy++) {
        for (int dx = -1; dx <= 1; dx++) {
            const DWORD dw = m_canvas.At(CZaraPoint(ptGap.x + dx, ptGap.y + dy));
            const BOOL bReddish = ((dw >> 16) & 0xFF) > 0x80 && ((dw >> 8) & 0xFF) < 0x60 && (dw & 0xFF) < 0x60;
            EXPECT_FALSE(bReddish) << std::hex << dw << " at " << dx << "," << dy;
        }
    }
}

// --- Polar charts -----------------------------------------------------------

TEST_P(ChartTypesDrawingTest, APolarPointAt90DegreesLiesRightOfThePoleAndTheGridIsCircles)
{
    m_chart.SetCategory(16);
    CZaraChartPolarSeries* pPolar = new CZaraChartPolarSeries(&m_chart);
    m_chart.AddSeries(pPolar);
    ASSERT_TRUE(pPolar->GetChartImpl()->IsKindOf(RUNTIME_CLASS(CZaraPolarChartImpl)));
    const double angles[] = {0.0, 90.0, 180.0, 270.0};
    for (int i = 0; i < 4; i++) {
        const int n = pPolar->AddDataPointY(i == 1 ? 8.0 : 4.0);
        pPolar->SetDataPointValue(n, angles[i], CZaraChartValue::COMPONENT_X);
    }
    DAROChartFormatSeries* pFormat = pPolar->GetDataPointFormat(-1, FALSE);
    SetLook(pFormat, kTypeGreen, kTypeRed);
    pFormat->m_elementFormat.Outline().m_dblWidth = 3.0;
    pPolar->SetMarkerOptions(2, TRUE, 10);
    pFormat->m_marker.Fill().SetColor(kTypeBlue);
    pFormat->m_marker.Outline().m_brLine.SetColor(kTypeBlue);
    CZaraChartAxis* pRadial = m_chart.GetChartAxis(CZaraChartVisualObject::AXIS_POLAR_Y);
    ASSERT_EQ(pRadial, pPolar->GetRelatedAxis(CZaraChartSeries::AXIS_Y));
    pRadial->m_majorGridFormat.m_brLine.SetColor(kTypeBlack);
    Draw();

    // The radial axis stands up from the centre of the plot rectangle.
    CZaraPoint ptPole;
    CZaraPoint ptTop;
    pRadial->GetAxisPoints3D(ptPole, ptTop);
    CZaraRect rectPlot;
    m_chart.OnGetPlotAreaRect(rectPlot);
    EXPECT_NEAR(rectPlot.CenterPoint().x, ptPole.x, 1.0);
    EXPECT_TRUE(rectPlot.PtInRect(ptPole));
    EXPECT_DOUBLE_EQ(ptPole.x, ptTop.x);
    const double R = ptPole.y - ptTop.y;
    ASSERT_GT(R, 50.0);
    EXPECT_LT(R, rectPlot.Height() / 2.0);

    // 90 degrees: to the right at the distance of its value; 180: below.
    const double d8 = ptPole.y - pRadial->PointFromValue(8.0, FALSE, TRUE);
    const double d4 = ptPole.y - pRadial->PointFromValue(4.0, FALSE, TRUE);
    const CZaraPoint p1 = pPolar->GetDataPointScreenPoint(1, 0);
    const CZaraPoint p2 = pPolar->GetDataPointScreenPoint(2, 0);
    EXPECT_NEAR(ptPole.x + d8, p1.x, 1e-6);
    EXPECT_NEAR(ptPole.y, p1.y, 1e-6);
    EXPECT_NEAR(ptPole.x, p2.x, 1e-6);
    EXPECT_NEAR(ptPole.y + d4, p2.y, 1e-6);
    EXPECT_EQ(0x0000FFu, m_canvas.At(p1));
    // The closed line runs from the last point back to the first.
    const CZaraPoint p3 = pPolar->GetDataPointScreenPoint(3, 0);
    const CZaraPoint p0 = pPolar->GetDataPointScreenPoint(0, 0);
    EXPECT_TRUE(m_canvas.Near(CZaraPoint((p3.x + p0.x) / 2.0, (p3.y + p0.y) / 2.0), 0xFF0000u));

    // A grid circle crosses the 45-degree spoke-free diagonal at its radius.
    const CZaraChartAxis* pAngular = m_chart.GetChartAxis(CZaraChartVisualObject::AXIS_POLAR_X);
    EXPECT_DOUBLE_EQ(90.0, pAngular->ValueFromPoint(CZaraPoint(ptPole.x + 20.0, ptPole.y)));
    EXPECT_DOUBLE_EQ(180.0, pAngular->ValueFromPoint(CZaraPoint(ptPole.x, ptPole.y + 20.0)));
    const double r = ptPole.y - pRadial->PointFromValue(pRadial->GetMinDisplayedValue() + pRadial->GetMajorUnit());
    const double a = 3.14159265358979 * 52.5 / 180.0;
    const CZaraPoint ptOnCircle(ptPole.x + r * std::sin(a), ptPole.y - r * std::cos(a));
    // The grey ramp of a smoothed line: darkest within a pixel or two.
    const auto dark = [&](const CZaraPoint& pt) {
        for (int dy = -2; dy <= 2; dy++) {
            for (int dx = -2; dx <= 2; dx++) {
                if ((m_canvas.At(CZaraPoint(pt.x + dx, pt.y + dy)) & 0xFF) < 0x40)
                    return TRUE;
            }
        }
        return FALSE;
    };
    EXPECT_TRUE(dark(ptOnCircle));
    EXPECT_FALSE(dark(CZaraPoint(ptPole.x + (r * 0.5) * std::sin(a), ptPole.y - (r * 0.5) * std::cos(a))));
}

// Without X values the points share the circle by their index; an empty value
// has no place while empty values are skipped, and lies at 0 while they count.
TEST_P(ChartTypesDrawingTest, PolarPointsWithoutAnglesShareTheCircleByIndex)
{
    m_chart.SetCategory(16);
    CZaraChartPolarSeries* pPolar = new CZaraChartPolarSeries(&m_chart);
    m_chart.AddSeries(pPolar);
    pPolar->AddDataPointY(10.0);
    pPolar->AddDataPointY(10.0);
    pPolar->AddEmptyDataPoint();
    pPolar->AddDataPointY(10.0);
    CZaraChartAxis* pRadial = m_chart.GetChartAxis(CZaraChartVisualObject::AXIS_POLAR_Y);
    const auto angleOf = [&](int i) {
        CZaraPoint ptPole;
        CZaraPoint ptTop;
        pRadial->GetAxisPoints3D(ptPole, ptTop);
        const CZaraPoint pt = pPolar->GetDataPointScreenPoint(i, 0);
        const double a = std::atan2(pt.x - ptPole.x, ptPole.y - pt.y) * 180.0 / 3.14159265358979323846;
        return a < -1e-9 ? a + 360.0 : a;
    };
    const struct {
        int nMode;
        int nEmptyPoints;
    } cases[] = {{1, 0}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nMode);
        pPolar->SetEmptyValueMode(c.nMode);
        m_chart.SetDirty(TRUE, FALSE);
        Draw();
        const double expected[] = {0.0, 90.0, 180.0, 270.0};
        for (int i : {0, 1, 3})
            EXPECT_NEAR(expected[i], angleOf(i), 1e-6) << i;
        ASSERT_EQ(c.nEmptyPoints, pPolar->GetDataPointScreenPointCount(2));
        if (c.nEmptyPoints == 0)
            continue;
        CZaraPoint ptPole;
        CZaraPoint ptTop;
        pRadial->GetAxisPoints3D(ptPole, ptTop);
        const CZaraPoint pt = pPolar->GetDataPointScreenPoint(2, 0);
        EXPECT_NEAR(ptPole.x, pt.x, 1e-6);
        EXPECT_NEAR(ptPole.y + (ptPole.y - pRadial->PointFromValue(0.0, FALSE, TRUE)), pt.y, 1e-6);
    }
}

TEST_P(ChartTypesDrawingTest, PolarPointsGroupedBySectorDrawWedgesFromThePole)
{
    m_chart.SetCategory(16);
    CZaraChartPolarSeries* pPolar = new CZaraChartPolarSeries(&m_chart);
    m_chart.AddSeries(pPolar);
    // Two wedges: 0-60 degrees and 180-240 degrees.
    const double angles[] = {0.0, 60.0, 180.0, 240.0};
    for (double a : angles)
        pPolar->SetDataPointValue(pPolar->AddDataPointY(10.0), a, CZaraChartValue::COMPONENT_X);
    pPolar->m_nPointsPerSector = 2;
    pPolar->SetFilled(TRUE);
    pPolar->SetCurveType(1);
    SetLook(pPolar->GetDataPointFormat(-1, FALSE), kTypeGreen, kTypeRed);
    Draw();

    CZaraPoint ptPole;
    CZaraPoint ptTop;
    m_chart.GetChartAxis(CZaraChartVisualObject::AXIS_POLAR_Y)->GetAxisPoints3D(ptPole, ptTop);
    const double d = std::hypot(pPolar->GetDataPointScreenPoint(1, 0).x - ptPole.x,
                                pPolar->GetDataPointScreenPoint(1, 0).y - ptPole.y);
    ASSERT_GT(d, 40.0);
    const auto at = [&](double dblDegrees, double r) {
        const double a = dblDegrees * 3.14159265358979 / 180.0;
        return CZaraPoint(ptPole.x + r * std::sin(a), ptPole.y - r * std::cos(a));
    };
    EXPECT_EQ(0x00FF00u, m_canvas.At(at(30.0, d * 0.5)));
    EXPECT_EQ(0x00FF00u, m_canvas.At(at(210.0, d * 0.5)));
    // Between the wedges the plot shows through.
    EXPECT_NE(0x00FF00u, m_canvas.At(at(120.0, d * 0.5)));
    EXPECT_NE(0x00FF00u, m_canvas.At(at(300.0, d * 0.5)));
}

TEST_P(ChartTypesDrawingTest, PyramidLabelsLineUpAtTheEdgeAndBubbleLabelsSitOnARayOutOfTheBubble)
{
    m_chart.SetCategory(4);
    CZaraChartPyramidSeries* pPyramid = new CZaraChartPyramidSeries(&m_chart, 4);
    m_chart.AddSeries(pPyramid);
    for (double v : {10.0, 20.0, 30.0})
        pPyramid->AddDataPointY(v);
    pPyramid->ShowDataLabels(TRUE);
    pPyramid->SetDataLabelAngle(90.0);
    pPyramid->GetDataPointFormat(-1, FALSE)->m_dataLabelFormat.m_options.m_dblDistance = 10.0;
    Draw();

    // Room on the right for the widest label; every label's left edge at the
    // diagram's right edge less the distance and that width.
    const double W = pPyramid->GetValueRangeHint().cx;
    ASSERT_GT(W, 10.0);
    const CZaraRect L0 = pPyramid->GetDataPointLabelRect(0);
    const CZaraRect L2 = pPyramid->GetDataPointLabelRect(2);
    ASSERT_GT(L0.Width(), 0.0);
    EXPECT_DOUBLE_EQ(L0.left, L2.left);
    const CZaraPoint br = pPyramid->GetDataPointScreenPoint(0, CZaraChartPyramidSeries::SCREEN_BOTTOM_RIGHT);
    EXPECT_LT(br.x, L0.left);
    // Labels stand at their segments' middle heights, top to bottom.
    EXPECT_LT(L0.CenterPoint().y, L2.CenterPoint().y);
}

// The room a pyramid keeps for its widest label follows the labels' scale
// both ways: measured at a larger scale, it shrinks again at the smaller one.
TEST_P(ChartTypesDrawingTest, APyramidMeasuresItsLabelsAnewAtANewScale)
{
    m_chart.SetCategory(4);
    CZaraChartPyramidSeries* pPyramid = new CZaraChartPyramidSeries(&m_chart, 4);
    m_chart.AddSeries(pPyramid);
    for (double v : {10.0, 20.0, 30.0})
        pPyramid->AddDataPointY(v);
    pPyramid->ShowDataLabels(TRUE);
    pPyramid->SetDataLabelAngle(90.0);
    const auto drawn = [&](double dblScale) {
        m_chart.SetScaleRatio(CZaraSize(dblScale, dblScale));
        m_chart.SetDirty(TRUE, FALSE);
        Draw();
        return pPyramid->GetValueRangeHint().cx;
    };
    // The first layout measures the labels before it knows the shares; the
    // sizes hold from the second on.
    drawn(1.0);
    const double W1 = drawn(1.0);
    const double W2 = drawn(2.0);
    ASSERT_GT(W2, W1 + 5.0);
    EXPECT_NEAR(W1, drawn(1.0), 0.5);
}

// --- Ternary charts ---------------------------------------------------------

TEST_P(ChartTypesDrawingTest, ATernaryPointAtACornerSitsOnItAndTheCentroidTakesEqualShares)
{
    m_chart.SetCategory(20);
    CZaraChartTernarySeries* pTernary = new CZaraChartTernarySeries(&m_chart);
    m_chart.AddSeries(pTernary);
    const double values[3][3] = {{0.0, 0.0, 5.0}, {1.0, 1.0, 1.0}, {-2.0, 6.0, 0.0}};
    for (int i = 0; i < 3; i++) {
        CZaraChartDataPoint* pPoint = new CZaraChartDataPoint(values[i][0]);
        pPoint->SetComponentValue(values[i][1], CZaraChartTernarySeries::COMPONENT_B);
        pPoint->SetComponentValue(values[i][2], CZaraChartTernarySeries::COMPONENT_C);
        pTernary->AddDataPoint(pPoint);
    }
    pTernary->SetMarkerOptions(2, TRUE, 10);
    DAROChartFormatSeries* pFormat = pTernary->GetDataPointFormat(-1, FALSE);
    pFormat->m_marker.Fill().SetColor(kTypeBlue);
    pFormat->m_marker.Outline().m_brLine.SetColor(kTypeBlue);
    Draw();

    const CZaraChartTernaryAxis* pA =
        DYNAMIC_DOWNCAST(CZaraChartTernaryAxis, m_chart.GetChartAxis(CZaraChartVisualObject::AXIS_TERNARY_1));
    ASSERT_NE(nullptr, pA);
    ASSERT_EQ(pA, pTernary->GetRelatedAxis(CZaraChartSeries::AXIS_X));
    // An equilateral triangle inside the plot rectangle.
    const CZaraRect T = pA->GetTriangleRect();
    CZaraRect rectPlot;
    m_chart.OnGetPlotAreaRect(rectPlot);
    ASSERT_GT(T.Width(), 100.0);
    EXPECT_NEAR(T.Width() * std::sqrt(3.0) / 2.0, T.Height(), 1e-6);
    EXPECT_GE(T.left, rectPlot.left);
    EXPECT_LE(T.right, rectPlot.right);
    EXPECT_GE(T.top, rectPlot.top);
    EXPECT_LE(T.bottom, rectPlot.bottom);
    CZaraPoint ptStart;
    CZaraPoint ptEnd;
    pA->GetAxisPoints3D(ptStart, ptEnd);
    EXPECT_DOUBLE_EQ(T.right, ptStart.x);
    EXPECT_DOUBLE_EQ(T.bottom, ptStart.y);
    EXPECT_DOUBLE_EQ((T.left + T.right) / 2.0, ptEnd.x);
    EXPECT_DOUBLE_EQ(T.top, ptEnd.y);

    // All C: the bottom-right corner; equal shares: the centroid; negatives by magnitude.
    const CZaraPoint p0 = pTernary->GetDataPointScreenPoint(0, 0);
    EXPECT_NEAR(T.right, p0.x, 1e-6);
    EXPECT_NEAR(T.bottom, p0.y, 1e-6);
    const CZaraPoint p1 = pTernary->GetDataPointScreenPoint(1, 0);
    EXPECT_NEAR((T.left + T.right) / 2.0, p1.x, 1e-6);
    EXPECT_NEAR(T.bottom - T.Height() / 3.0, p1.y, 1e-6);
    const CZaraPoint p2 = pTernary->GetDataPointScreenPoint(2, 0);
    EXPECT_NEAR(T.bottom - T.Height() * 0.25, p2.y, 1e-6);
    EXPECT_EQ(0x0000FFu, m_canvas.At(CZaraPoint(p1.x, p1.y)));
    EXPECT_EQ(0x0000FFu, m_canvas.At(CZaraPoint(p0.x - 2.0, p0.y - 2.0)));
    // No line joins the markers.
    EXPECT_NE(0x0000FFu, m_canvas.At(CZaraPoint((p0.x + p1.x) / 2.0, (p0.y + p1.y) / 2.0)));

    // Labels and tooltips in percent.
    EXPECT_DOUBLE_EQ(25.0, pTernary->GetPercentage(2, CZaraChartTernarySeries::COMPONENT_A));
    CString strText;
    pTernary->GetDataPointFormat(-1, FALSE)->m_dataLabelFormat.m_options.m_strSeparator = L"; ";
    EXPECT_TRUE(pTernary->FormatDataLabel(2, 0, strText));
    EXPECT_EQ(CString(L"25.00%; 75.00%; 0.00%"), strText);
    EXPECT_TRUE(pTernary->FormatDataLabel(2, 0x004 | 0x040, strText));
    EXPECT_EQ(CString(L"-2; 6"), strText);
    CString strTitle;
    EXPECT_TRUE(pTernary->FormatToolTip(1, strTitle, strText));
    EXPECT_EQ(CString(L"Series"), strTitle);
    EXPECT_EQ(CString(L"A Component: 33.33%\nB Component: 33.33%\nC Component: 33.33%"), strText);
}

TEST(ChartTernaryAxesTest, ZeroSumsLieAtTheOriginAndLabelsFollowTheirMode)
{
    CTestChart chart;
    CZaraChartTernaryAxis* pC =
        DYNAMIC_DOWNCAST(CZaraChartTernaryAxis, chart.GetChartAxis(CZaraChartVisualObject::AXIS_TERNARY_3));
    ASSERT_NE(nullptr, pC);
    EXPECT_EQ(chart.GetChartAxis(CZaraChartVisualObject::AXIS_TERNARY_1), pC->GetPerpendicularAxis());
    EXPECT_DOUBLE_EQ(25.0, pC->GetMajorUnit());
    for (int nID : {CZaraChartVisualObject::AXIS_TERNARY_1, CZaraChartVisualObject::AXIS_TERNARY_2,
                    CZaraChartVisualObject::AXIS_TERNARY_3})
        chart.GetChartAxis(nID)->UpdateAxisPos(CZaraRect(0.0, 0.0, 300.0, 300.0), FALSE);
    CZaraChartValueArray values;
    values.SetAt(CZaraChartValue(0.0), 0);
    CZaraPoint pt(5.0, 5.0);
    pC->ValuesToPoint(pt, values);
    EXPECT_DOUBLE_EQ(0.0, pt.x);
    EXPECT_DOUBLE_EQ(0.0, pt.y);
    // The C side runs along the base from left to right.
    const CZaraRect T = pC->GetTriangleRect();
    EXPECT_NEAR(T.left + T.Width() / 4.0, pC->PointOnSide(25.0).x, 1e-6);
    EXPECT_NEAR(T.bottom, pC->PointOnSide(25.0).y, 1e-6);
    CString strText;
    pC->m_nLabelFormatMode = CZaraChartTernaryAxis::LABELS_PAIR;
    pC->GetDisplayedLabel(25.0, strText);
    EXPECT_EQ(CString(L"25/75"), strText);
    pC->m_nLabelFormatMode = CZaraChartTernaryAxis::LABELS_FRACTION;
    pC->GetDisplayedLabel(25.0, strText);
    EXPECT_EQ(CString(L"0.25"), strText);
    EXPECT_LE(pC->ValueFromPoint(CZaraPoint(5000.0, T.bottom)), 100.0);
}

// --- Box plots -------------------------------------------------------------

TEST_P(ChartTypesDrawingTest, ABoxPlotHasItsBoxBetweenTheQuartilesAndWhiskersWithCapsToTheEnds)
{
    m_chart.SetCategory(27);
    CZaraChartBoxPlotSeries* pBox = new CZaraChartBoxPlotSeries(&m_chart);
    m_chart.AddSeries(pBox);
    ASSERT_TRUE(pBox->GetChartImpl()->IsKindOf(RUNTIME_CLASS(CZaraBoxPlotChartImpl)));
    pBox->AddBoxPlotData(5.0, 4.0, 7.0, 1.0, 9.0, CZaraChartValue(6.0));
    pBox->AddBoxPlotData(4.0, 3.0, 6.0, 2.0, 8.0, CZaraChartValue(), CZaraChartValue(3.5), CZaraChartValue(4.5));
    DAROChartFormatSeries* pFormat = pBox->GetDataPointFormat(-1, FALSE);
    SetLook(pFormat, kTypeGreen, kTypeBlack);
    pFormat->m_elementFormat.Outline().m_dblWidth = 1.0;
    pFormat->m_marker.m_nShape = 2;
    pFormat->m_marker.m_nSize = 6;
    pFormat->m_marker.Fill().SetColor(kTypeBlue);
    pFormat->m_marker.Outline().m_brLine.SetColor(kTypeBlue);
    Draw();

    const CZaraChartAxis* pY = pBox->GetRelatedAxis(CZaraChartSeries::AXIS_Y);
    const CZaraChartAxis* pX = pBox->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    ASSERT_NE(nullptr, pY);
    // The range takes in the children: the whiskers' ends.
    EXPECT_LE(pY->GetMinDisplayedValue(), 1.0);
    EXPECT_GE(pY->GetMaxDisplayedValue(), 9.0);
    const auto y = [&](double v) { return pY->PointFromValue(v, FALSE, TRUE); };
    const CZaraRect R = pBox->GetDataPointBounds(0);
    // One series, gap 150: the box is 0.4 of the slot, the bounds span the whiskers.
    const double W = pX->GetMajorUnitSize() / pX->GetMajorUnit();
    EXPECT_NEAR(W * 100.0 / (100.0 + pX->m_nColumnGapPercent), R.Width(), 1e-6);
    EXPECT_NEAR(y(9.0), R.top, 1e-6);
    EXPECT_NEAR(y(1.0), R.bottom, 1e-6);
    const double cx = (R.left + R.right) / 2.0;
    EXPECT_EQ(0x00FF00u, m_canvas.At(CZaraPoint(R.left + 3.0, y(4.5))));
    EXPECT_EQ(0x00FF00u, m_canvas.At(CZaraPoint(R.right - 3.0, y(6.5))));
    // Whiskers above and below the box, caps across their ends, nothing beside them.
    EXPECT_TRUE(m_canvas.Near(CZaraPoint(cx, y(8.0)), 0x000000u));
    EXPECT_TRUE(m_canvas.Near(CZaraPoint(cx, y(2.0)), 0x000000u));
    EXPECT_FALSE(m_canvas.Near(CZaraPoint(R.left + 2.0, y(8.0)), 0x000000u));
    EXPECT_TRUE(m_canvas.Near(CZaraPoint(cx - R.Width() * 0.2, y(9.0)), 0x000000u));
    EXPECT_TRUE(m_canvas.Near(CZaraPoint(cx + R.Width() * 0.2, y(1.0)), 0x000000u));
    EXPECT_FALSE(m_canvas.Near(CZaraPoint(cx - R.Width() * 0.4, y(9.0)), 0x000000u));
    // The centre line and the marker.
    EXPECT_TRUE(m_canvas.Near(CZaraPoint(R.left + 3.0, y(5.0)), 0x000000u));
    EXPECT_EQ(0x0000FFu, m_canvas.At(CZaraPoint(cx, y(6.0))));
    // The second box is notched at its centre line: its sides step in there.
    const CZaraRect R1 = pBox->GetDataPointBounds(1);
    EXPECT_EQ(0x00FF00u, m_canvas.At(CZaraPoint(R1.left + 2.0, y(5.5))));
    EXPECT_NE(0x00FF00u, m_canvas.At(CZaraPoint(R1.left + 2.0, y(4.0))));
    EXPECT_EQ(0x00FF00u, m_canvas.At(CZaraPoint((R1.left + R1.right) / 2.0, y(4.3))));
}

// A box of its own width takes no part in the range series' rules, the
// pixel given to a box of zero length among them.
TEST(ChartBoxPlotTest, EveryChildOfAMultiValueSeriesKnowsItsParent)
{
    CTestChart chart;
    CZaraChartBoxPlotSeries boxPlot(&chart);
    CZaraChartStockSeries stock(&chart, CZaraChartStockSeries::KIND_BAR);
    struct {
        CZaraBaseChartMultiSeries* pSeries;
        int nChildren;
    } cases[] = {{&boxPlot, 4}, {&stock, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pSeries->GetRuntimeClass()->m_lpszClassName);
        EXPECT_EQ(NULL, c.pSeries->m_pParentSeries);
        ASSERT_EQ(c.nChildren, c.pSeries->GetChildSeriesCount());
        for (int i = 0; i < c.nChildren; i++)
            EXPECT_EQ(c.pSeries, c.pSeries->GetChildSeries(i)->m_pParentSeries) << i;
    }
    // A copy of a child belongs to the same parent.
    CZaraChartLineSeries copy(&chart, 1, 1);
    copy.CopyFrom(*boxPlot.GetChildSeries(0));
    EXPECT_EQ(&boxPlot, copy.m_pParentSeries);
}

TEST(ChartBoxPlotTest, OnlyABoxInItsSlotsPlaceGetsAPixelForZeroLength)
{
    struct {
        BOOL bCustomWidth;
        double dblHeight;
    } cases[] = {{FALSE, 1.0}, {TRUE, 0.0}};
    for (const auto& c : cases) {
        CTestChart chart;
        chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
        chart.SetCategory(27, CZaraChartSeries::TYPE_RANGE);
        CZaraChartBoxPlotSeries* pBox = new CZaraChartBoxPlotSeries(&chart);
        chart.AddSeries(pBox);
        ASSERT_EQ(CZaraChartSeries::TYPE_RANGE, pBox->GetSeriesType());
        pBox->m_bCustomBarWidth = c.bCustomWidth;
        pBox->AddBoxPlotData(5.0, 4.0, 7.0, 5.0, 5.0);
        pBox->AddBoxPlotData(6.0, 3.0, 8.0, 1.0, 9.0);
        CCanvas canvas(10, 10);
        chart.RecalcLayout(canvas.GM());
        chart.CalcSeriesScreenPositions(canvas.GM(), TRUE);
        const CZaraRect R = pBox->GetDataPointBounds(0);
        ASSERT_GT(R.Width(), 0.0) << c.bCustomWidth;
        EXPECT_DOUBLE_EQ(c.dblHeight, R.Height()) << c.bCustomWidth;
    }
}

TEST_P(ChartTypesDrawingTest, ALongSeriesDrawsOneLineThroughItsColumns)
{
    m_chart.SetCategory(14);
    CZaraChartLongSeries* pLong = new CZaraChartLongSeries(&m_chart, 1000, 1000);
    m_chart.AddSeries(pLong);
    CArray<double, double> arY;
    for (int i = 0; i < 5000; i++)
        arY.Add(i % 2 == 0 ? 10.0 : 20.0);
    pLong->AddDataPoints(arY);
    SetLook(pLong->GetDataPointFormat(-1, FALSE), kTypeBlue, kTypeRed);
    Draw();

    // Many points per column: at most two drawn per column, the band between filled by the line.
    const CZaraPointsArray& reduced = pLong->GetReducedPoints();
    ASSERT_GT(reduced.GetSize(), 10);
    EXPECT_LE(reduced.GetSize(), 2 * 400);
    const CZaraChartAxis* pY = pLong->GetRelatedAxis(CZaraChartSeries::AXIS_Y);
    const double x = reduced[reduced.GetSize() / 2].x;
    EXPECT_TRUE(m_canvas.Near(CZaraPoint(x, pY->PointFromValue(15.0, FALSE, TRUE)), 0xFF0000u));
    EXPECT_FALSE(m_canvas.Near(CZaraPoint(x, pY->PointFromValue(25.0, FALSE, TRUE)), 0xFF0000u));
}

namespace chart_types_drawing_test {

// A pyramid laid out in a cell of its own, 200 x 40: 36 high inside.
class CShortCellPyramidSeries : public CZaraChartPyramidSeries {
public:
    CShortCellPyramidSeries(CZaraChartVisualObject* pChart) : CZaraChartPyramidSeries(pChart, 4) {}
    CZaraRect GetAxesRect() const override { return CZaraRect(0.0, 0.0, 200.0, 40.0); }
};

}  // namespace chart_types_drawing_test

// Forty segments in a body 36 high cannot keep even a reduced gap: they go
// without one, each takes its share of the body and none reaches outside it.
// 39 blue segments of 1 over a red one of 39: blue down to half the height.
TEST_P(ChartTypesDrawingTest, SegmentsTooManyForTheirGapShareTheBodyWithoutOne)
{
    m_chart.SetCategory(4);
    auto* pPyramid = new chart_types_drawing_test::CShortCellPyramidSeries(&m_chart);
    m_chart.AddSeries(pPyramid);
    pPyramid->m_nGap = 10;
    const int n = 40;
    for (int i = 0; i < n; i++) {
        const BOOL bBig = i == n - 1;
        pPyramid->AddDataPointY(bBig ? n - 1.0 : 1.0);
        SetLook(pPyramid->GetDataPointFormat(i, TRUE), bBig ? kTypeRed : kTypeBlue, bBig ? kTypeRed : kTypeBlue);
    }
    Draw();

    const CZaraPoint tl = pPyramid->GetDataPointScreenPoint(0, CZaraChartPyramidSeries::SCREEN_TOP_LEFT);
    const CZaraPoint br = pPyramid->GetDataPointScreenPoint(0, CZaraChartPyramidSeries::SCREEN_BOTTOM_RIGHT);
    const double H = br.y - tl.y;
    ASSERT_NEAR(36.0, H, 1e-9);
    EXPECT_EQ(0, pPyramid->m_nCalculatedGap);
    for (int i = 0; i < n; i++) {
        const CZaraPoint span = pPyramid->GetDataPointScreenPoint(i, CZaraChartPyramidSeries::SCREEN_SPAN);
        EXPECT_GE(span.x, -1e-9) << i;
        EXPECT_LE(span.y, H + 1e-9) << i;
    }
    const CZaraPoint big = pPyramid->GetDataPointScreenPoint(n - 1, CZaraChartPyramidSeries::SCREEN_SPAN);
    EXPECT_NEAR(H / 2.0, big.x, 1e-6);
    EXPECT_NEAR(H, big.y, 1e-6);

    const double cx = (tl.x + br.x) / 2.0;
    EXPECT_EQ(0x0000FFu, m_canvas.At(CZaraPoint(cx, tl.y + H / 4.0)));
    EXPECT_EQ(0xFF0000u, m_canvas.At(CZaraPoint(cx, tl.y + H * 3.0 / 4.0)));
}

INSTANTIATE_TEST_SUITE_P(BackEnds, ChartTypesDrawingTest,
                         ::testing::Values(static_cast<int>(CZaraGraphicsManager::TYPE_GDIPLUS),
                                           static_cast<int>(CZaraGraphicsManager::TYPE_GDI)));

// --- Geometry without drawing ----------------------------------------------

TEST(ChartStockSeriesTest, ChildrenCarryTheOtherPricesAndRecordsReplaceThem)
{
    CTestChart chart;
    CZaraChartStockSeries stock(&chart, CZaraChartStockSeries::KIND_CANDLE);
    ASSERT_EQ(3, stock.GetChildSeriesCount());
    EXPECT_EQ(nullptr, stock.GetChildSeries(3));
    stock.AddStockData(CZaraChartStockData(1.0, 4.0, 0.5, 2.0, 7.0));
    EXPECT_EQ(1, stock.GetChildSeries(CZaraChartStockSeries::CHILD_LOW)->GetDataPointCount());
    CZaraChartStockData data = stock.GetStockData(0);
    EXPECT_DOUBLE_EQ(4.0, data.m_dblHigh);
    EXPECT_DOUBLE_EQ(0.5, data.m_dblLow);
    EXPECT_DOUBLE_EQ(2.0, data.m_dblClose);
    EXPECT_DOUBLE_EQ(7.0, data.m_dblX);

    // Record mode: the children read from the parent's records.
    CZaraChartStockSeries records(&chart, CZaraChartStockSeries::KIND_BAR);
    records.GetStockDataArray().Add(CZaraChartStockData(3.0, 6.0, 1.0, 5.0, 2.0));
    records.GetStockDataArray().Add(CZaraChartStockData());
    EXPECT_TRUE(records.IsStockRecordMode());
    CZaraChartSeries* pClose = records.GetChildSeries(CZaraChartStockSeries::CHILD_CLOSE);
    EXPECT_EQ(2, pClose->GetDataPointCount());
    EXPECT_DOUBLE_EQ(5.0, pClose->GetDataPointValue(0, CZaraChartValue::COMPONENT_Y).GetValue());
    // An all-zero record is empty for every price but keeps its X value.
    EXPECT_TRUE(pClose->GetDataPointValue(1, CZaraChartValue::COMPONENT_Y).IsEmpty());
    EXPECT_FALSE(pClose->GetDataPointValue(1, CZaraChartValue::COMPONENT_X).IsEmpty());
    EXPECT_TRUE(pClose->GetDataPointValue(2, CZaraChartValue::COMPONENT_Y).IsEmpty());
    EXPECT_DOUBLE_EQ(6.0, records.GetStockData(0).m_dblHigh);
    EXPECT_THROW(records.GetStockData(5), CInvalidArgException*);

    // The tooltip lists the four prices of the item.
    CTestChart stockChart;
    stockChart.SetCategory(12);
    CZaraChartStockSeries* pStock = new CZaraChartStockSeries(&stockChart, CZaraChartStockSeries::KIND_CANDLE);
    stockChart.AddSeries(pStock);
    pStock->SetName(L"Shares");
    pStock->AddStockData(CZaraChartStockData(1.5, 4.0, 0.5, 2.25));
    CString strTip;
    CString strTipTitle;
    EXPECT_TRUE(pStock->FormatToolTip(0, strTipTitle, strTip));
    EXPECT_EQ(CString(L"Shares"), strTipTitle);
    EXPECT_NE(-1, strTip.Find(L"\nOpen: 1.5000\nHigh: 4.0000\nLow: 0.5000\nClose: 2.2500")) << strTip.GetString();
    EXPECT_EQ(0, strTip.Find(L"Time: "));

    // Without an X axis the tooltip leaves both strings alone.
    CZaraChartStockSeries loose;
    CString strTitle = L"t";
    CString strText = L"x";
    EXPECT_TRUE(loose.FormatToolTip(0, strTitle, strText));
    EXPECT_EQ(CString(L"t"), strTitle);
    EXPECT_EQ(CString(L"x"), strText);
}

// Every recalculation leaves the stock series' Y range spanning its prices,
// whether empty values count or not and wherever the prices are kept.
TEST(ChartStockSeriesTest, EachRecalculationLeavesTheYRangeSpanningThePrices)
{
    const CZaraChartStockData items[] = {
        CZaraChartStockData(3.0, 6.0, 1.0, 5.0, 0.0),
        CZaraChartStockData(4.0, 9.0, 2.0, 8.0, 1.0),
        CZaraChartStockData(5.0, 7.0, 3.0, 4.0, 2.0),
    };
    struct Case {
        BOOL bRecords;
        int nEmptyValueMode;
    } cases[] = {{FALSE, 0}, {FALSE, 1}, {TRUE, 0}, {TRUE, 1}};
    for (const Case& c : cases) {
        CTestChart chart;
        chart.SetCategory(12);
        CZaraChartStockSeries* pStock = new CZaraChartStockSeries(&chart, CZaraChartStockSeries::KIND_CANDLE);
        chart.AddSeries(pStock);
        for (const CZaraChartStockData& item : items) {
            if (c.bRecords)
                pStock->GetStockDataArray().Add(item);
            else
                pStock->AddStockData(item);
        }
        pStock->SetEmptyValueMode(c.nEmptyValueMode);
        // The X axis shows every item.
        CZaraChartAxis* pX = pStock->GetRelatedAxis(CZaraChartSeries::AXIS_X);
        ASSERT_NE(nullptr, pX);
        pX->SetDisplayedRange(0.0, 2.0);
        for (int nPass = 0; nPass < 2; nPass++) {
            pStock->RecalcMinMaxValues();
            const CZaraChartValue minY = pStock->GetMinValue(CZaraChartValue::COMPONENT_Y);
            const CZaraChartValue maxY = pStock->GetMaxValue(CZaraChartValue::COMPONENT_Y);
            EXPECT_FALSE(minY.IsEmpty()) << c.bRecords << c.nEmptyValueMode << nPass;
            EXPECT_FALSE(maxY.IsEmpty()) << c.bRecords << c.nEmptyValueMode << nPass;
            EXPECT_DOUBLE_EQ(1.0, minY.GetValue()) << c.bRecords << c.nEmptyValueMode << nPass;
            EXPECT_DOUBLE_EQ(9.0, maxY.GetValue()) << c.bRecords << c.nEmptyValueMode << nPass;
        }
    }
}

// A negative size empties a stock series the way it empties any series,
// whether its prices are kept as points or as records.
TEST(ChartStockSeriesTest, ANegativeArraySizeEmptiesTheSeries)
{
    for (BOOL bRecords : {FALSE, TRUE}) {
        CTestChart chart;
        chart.SetCategory(12);
        CZaraChartStockSeries* pStock = new CZaraChartStockSeries(&chart, CZaraChartStockSeries::KIND_CANDLE);
        chart.AddSeries(pStock);
        const CZaraChartStockData item(3.0, 6.0, 1.0, 5.0, 0.0);
        if (bRecords)
            pStock->GetStockDataArray().Add(item);
        else
            pStock->AddStockData(item);
        ASSERT_EQ(1, pStock->GetDataPointCount()) << bRecords;
        try {
            pStock->SetDataPointArraySize(-1);
        } catch (...) {
            ADD_FAILURE() << "threw, records " << bRecords;
        }
        EXPECT_EQ(0, pStock->GetDataPointCount()) << bRecords;
        EXPECT_EQ(0, (int)pStock->GetStockDataArray().GetSize()) << bRecords;
    }
}

TEST(ChartPyramidLayoutTest, GapsShrinkToFitAndAZeroTotalLeavesEverySegmentFlat)
{
    CTestChart chart;
    chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
    chart.SetCategory(4);
    CZaraChartPyramidSeries* pPyramid = new CZaraChartPyramidSeries(&chart, 4);
    chart.AddSeries(pPyramid);
    for (double v : {10.0, 20.0, 30.0, 40.0})
        pPyramid->AddDataPointY(v);
    CBackEndCanvas canvas(CZaraGraphicsManager::TYPE_GDIPLUS, 400, 300);
    ASSERT_NE(nullptr, canvas.GM());
    double S = 0.0;
    int n = 0;
    CZaraRect I;
    // 27 high inside with a gap of 10: the gap becomes (27 - 6) / 3 = 7, and
    // the segments share the 6 left.
    pPyramid->m_nGap = 10;
    ASSERT_TRUE(pPyramid->CalcSegmentHeights(canvas.GM(), CZaraRect(0.0, 0.0, 200.0, 30.0), S, n, I));
    EXPECT_EQ(4, n);
    EXPECT_DOUBLE_EQ(100.0, S);
    EXPECT_DOUBLE_EQ(27.0, I.Height());
    EXPECT_EQ(7, pPyramid->m_nCalculatedGap);
    EXPECT_NEAR(6.0 * 0.4, pPyramid->GetDataPointScreenPoint(3, CZaraChartPyramidSeries::SCREEN_HEIGHT).x, 1e-9);

    // 200 x 300 cell, gap 10: the segments share 240.
    ASSERT_TRUE(pPyramid->CalcSegmentHeights(canvas.GM(), CZaraRect(0.0, 0.0, 200.0, 300.0), S, n, I));
    EXPECT_NEAR(6.0, I.left, 1e-9);
    EXPECT_NEAR(15.0, I.top, 1e-9);
    EXPECT_NEAR(194.0, I.right, 1e-9);
    EXPECT_NEAR(285.0, I.bottom, 1e-9);
    EXPECT_NEAR(96.0, pPyramid->GetDataPointScreenPoint(3, CZaraChartPyramidSeries::SCREEN_HEIGHT).x, 1e-9);

    // A value that is not a number takes no share and no segment.
    pPyramid->m_nGap = 0;
    pPyramid->SetDataPointValue(1, std::nan(""), CZaraChartValue::COMPONENT_Y);
    ASSERT_TRUE(pPyramid->CalcSegmentHeights(canvas.GM(), CZaraRect(0.0, 0.0, 200.0, 300.0), S, n, I));
    EXPECT_EQ(3, n);
    EXPECT_DOUBLE_EQ(80.0, S);
    EXPECT_TRUE(pPyramid->IsDataPointHidden(1));
    EXPECT_NEAR(270.0 * 0.5, pPyramid->GetDataPointScreenPoint(3, CZaraChartPyramidSeries::SCREEN_HEIGHT).x, 1e-9);

    // Values that sum to zero: no division, every height 0.
    for (int i = 0; i < 4; i++)
        pPyramid->SetDataPointValue(i, 0.0, CZaraChartValue::COMPONENT_Y);
    ASSERT_TRUE(pPyramid->CalcSegmentHeights(canvas.GM(), CZaraRect(0.0, 0.0, 200.0, 300.0), S, n, I));
    for (int i = 0; i < 4; i++) {
        EXPECT_DOUBLE_EQ(0.0, pPyramid->GetDataPointScreenPoint(i, CZaraChartPyramidSeries::SCREEN_HEIGHT).x);
        EXPECT_DOUBLE_EQ(0.0, pPyramid->GetDataPointValue(i, CZaraChartValue::COMPONENT_X).GetValue());
    }
}

namespace {

// A funnel laid out in a cell of its own, 200 x 300.
class COneCellFunnelSeries : public CZaraChartFunnelSeries {
public:
    COneCellFunnelSeries(CZaraChartVisualObject* pChart) : CZaraChartFunnelSeries(pChart, 6) {}
    CZaraRect GetAxesRect() const override { return CZaraRect(0.0, 0.0, 200.0, 300.0); }
};

}  // namespace

// A sorted funnel puts the largest value on top; its neck is a share of the
// body's height, or the segments of the small values.
TEST(ChartPyramidLayoutTest, AFunnelStacksFromItsLargestValueDownToItsNeck)
{
    CTestChart chart;
    chart.SetCategory(6);
    COneCellFunnelSeries* pFunnel = new COneCellFunnelSeries(&chart);
    chart.AddSeries(pFunnel);
    for (double v : {10.0, 20.0, 30.0, 40.0})
        pFunnel->AddDataPointY(v);
    CBackEndCanvas canvas(CZaraGraphicsManager::TYPE_GDIPLUS, 400, 300);
    ASSERT_NE(nullptr, canvas.GM());
    pFunnel->CalcScreenPositions(canvas.GM(), CZaraRect());
    const double spans[4][2] = {{243.0, 270.0}, {189.0, 243.0}, {108.0, 189.0}, {0.0, 108.0}};
    for (int i = 0; i < 4; i++) {
        const CZaraPoint span = pFunnel->GetDataPointScreenPoint(i, CZaraChartPyramidSeries::SCREEN_SPAN);
        EXPECT_NEAR(spans[i][0], span.x, 1e-9) << i;
        EXPECT_NEAR(spans[i][1], span.y, 1e-9) << i;
    }
    EXPECT_NEAR(135.0, pFunnel->m_sizeNeck.cy, 1e-9);
    EXPECT_NEAR(47.0, pFunnel->m_sizeNeck.cx, 1e-9);

    pFunnel->m_bNeckByValue = TRUE;
    pFunnel->m_dblNeckHeight = 15.0;
    pFunnel->CalcScreenPositions(canvas.GM(), CZaraRect());
    EXPECT_NEAR(27.0, pFunnel->m_sizeNeck.cy, 1e-9);

    // Reversed, the smallest value is on top.
    pFunnel->m_bReverseOrder = TRUE;
    CArray<int, int> order;
    pFunnel->GetSegmentOrder(order);
    ASSERT_EQ(4, order.GetSize());
    for (int j = 0; j < 4; j++)
        EXPECT_EQ(j, order[j]) << j;
}

// Outside labels attach where a segment's middle height meets the outline.
TEST(ChartPyramidLayoutTest, EdgePointsLieOnTheOutlineAtTheSegmentsMiddle)
{
    CZaraPoint ptLeft;
    CZaraPoint ptRight;
    // The upper half of a 200 x 200 pyramid: half-width 25 at height 50.
    CZaraPyramidChartImpl::CalcEdgePoints(CZaraRect(0.0, 0.0, 200.0, 200.0), 0.0, 0.0, 0.0, 100.0, ptLeft, ptRight);
    EXPECT_NEAR(75.0, ptLeft.x, 1e-9);
    EXPECT_NEAR(125.0, ptRight.x, 1e-9);
    EXPECT_NEAR(50.0, ptLeft.y, 1e-9);
    EXPECT_NEAR(50.0, ptRight.y, 1e-9);

    // A funnel 200 x 300 narrowing to a neck 50 wide and 100 high.
    const struct {
        double t, b;
        double dblLeft, dblRight, y;
    } cases[] = {
        {0.0, 100.0, 18.75, 181.25, 50.0},    // in the cone
        {100.0, 220.0, 75.0, 125.0, 200.0},   // reaching into the neck: at the neck's top
        {250.0, 280.0, 75.0, 125.0, 265.0},   // in the neck
    };
    for (const auto& c : cases) {
        CZaraFunnelChartImpl::CalcEdgePoints(CZaraRect(0.0, 0.0, 200.0, 300.0), 0.0, CZaraSize(50.0, 100.0), c.t, c.b,
                                             ptLeft, ptRight);
        EXPECT_NEAR(c.dblLeft, ptLeft.x, 1e-9) << c.t;
        EXPECT_NEAR(c.dblRight, ptRight.x, 1e-9) << c.t;
        EXPECT_NEAR(c.y, ptLeft.y, 1e-9) << c.t;
        EXPECT_NEAR(c.y, ptRight.y, 1e-9) << c.t;
    }
}

namespace chart_types_drawing_test {

// Records the segments a funnel paints: 'F' through OnDrawFunnelSegment, 'P'
// through OnDrawSegment.
class CRecordingFunnelImpl : public CZaraFunnelChartImpl {
public:
    explicit CRecordingFunnelImpl(CZaraChartVisualObject* pChart) : CZaraFunnelChartImpl(pChart) {}
    void OnDrawSegment(CZaraGraphicsManager* /*pGM*/, CZaraChartSeries* /*pSeries*/, int nIndex) override
    {
        m_painted.push_back({'P', nIndex});
    }
    void OnDrawFunnelSegment(CZaraGraphicsManager* /*pGM*/, CZaraChartSeries* /*pSeries*/, int nIndex) override
    {
        m_painted.push_back({'F', nIndex});
    }
    std::vector<std::pair<char, int>> m_painted;
};

}  // namespace chart_types_drawing_test

// A funnel paints its segments from the bottom of the body up, each as a
// funnel segment.
TEST(ChartPyramidLayoutTest, AFunnelPaintsItsSegmentsFromTheBottomUpAsFunnelSegments)
{
    const struct {
        int bSort;
        int bReverse;
        std::vector<std::pair<char, int>> painted;
    } cases[] = {
        // The largest on top: from the bottom 10, 20, 30.
        {1, 0, {{'F', 0}, {'F', 2}, {'F', 1}}},
        {1, 1, {{'F', 1}, {'F', 2}, {'F', 0}}},
        // By index, the last on top.
        {0, 0, {{'F', 0}, {'F', 1}, {'F', 2}}},
        {0, 1, {{'F', 2}, {'F', 1}, {'F', 0}}},
    };
    CTestChart chart;
    chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
    chart.SetCategory(6);
    CZaraChartFunnelSeries* pFunnel = new CZaraChartFunnelSeries(&chart, 6);
    chart.AddSeries(pFunnel);
    for (double v : {10.0, 30.0, 20.0})
        pFunnel->AddDataPointY(v);
    CBackEndCanvas canvas(CZaraGraphicsManager::TYPE_GDIPLUS, 400, 300);
    ASSERT_NE(nullptr, canvas.GM());
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sort " << c.bSort << ", reverse " << c.bReverse);
        pFunnel->m_bSortByValue = c.bSort;
        pFunnel->m_bReverseOrder = c.bReverse;
        chart.SetDirty(TRUE, FALSE);
        canvas.GM()->BeginDraw();
        chart.OnDraw(canvas.GM(), CZaraRect(), 1);
        chart_types_drawing_test::CRecordingFunnelImpl impl(&chart);
        impl.OnDrawDiagram(canvas.GM(), chart.m_diagramAreaRect, pFunnel);
        canvas.GM()->EndDraw();
        EXPECT_EQ(c.painted, impl.m_painted);
    }
}

TEST(ChartPolarAxesTest, TheCircleFillsThePlotRectangleLessTheLabelRoomAndAnglesGrowClockwise)
{
    CTestChart chart;
    CZaraChartAxisPolarY* pY = DYNAMIC_DOWNCAST(CZaraChartAxisPolarY, chart.GetChartAxis(CZaraChartVisualObject::AXIS_POLAR_Y));
    CZaraChartAxisPolarX* pX = DYNAMIC_DOWNCAST(CZaraChartAxisPolarX, chart.GetChartAxis(CZaraChartVisualObject::AXIS_POLAR_X));
    ASSERT_NE(nullptr, pY);
    ASSERT_NE(nullptr, pX);
    EXPECT_EQ(pX, pY->GetPerpendicularAxis());
    EXPECT_EQ(pY, pX->GetPerpendicularAxis());
    // No labels measured: the room is two tick lengths and one pixel each, the margin 2.
    pX->m_sizeMaxLabel = CZaraSize();
    const double p = pY->GetLabelsOffset() != 0.0 ? pY->GetLabelsOffset() : (pX->GetMajorTickMarkLen(TRUE) + 1.0) * 2.0;
    ASSERT_TRUE(pY->UpdateAxisPos(CZaraRect(0.0, 0.0, 400.0, 300.0), FALSE));
    CZaraPoint ptStart;
    CZaraPoint ptEnd;
    pY->GetAxisPoints3D(ptStart, ptEnd);
    EXPECT_DOUBLE_EQ(200.0, ptStart.x);
    EXPECT_DOUBLE_EQ(150.0, ptStart.y);
    EXPECT_DOUBLE_EQ(200.0, ptEnd.x);
    EXPECT_DOUBLE_EQ(150.0 - (150.0 - p - 2.0), ptEnd.y);
    CZaraPoint c;
    EXPECT_DOUBLE_EQ(150.0 - p - 2.0, pX->GetCenterAndRadius(c));
    EXPECT_DOUBLE_EQ(150.0, c.y);
    // A wide label makes the margin make room beside the circle.
    pX->m_sizeMaxLabel = CZaraSize(130.0, 0.0);
    pY->UpdateAxisPos(CZaraRect(0.0, 0.0, 400.0, 300.0), FALSE);
    EXPECT_DOUBLE_EQ(150.0 - p - 2.0 - 30.0, pX->GetCenterAndRadius(c));

    // Angles of a value axis: 0 at the top, clockwise; the major unit stays
    // within 1..360.
    chart.SetCategory(16);
    CZaraChartPolarSeries* pPolar = new CZaraChartPolarSeries(&chart);
    chart.AddSeries(pPolar);
    pPolar->SetDataPointValue(pPolar->AddDataPointY(1.0), 30.0, CZaraChartValue::COMPONENT_X);
    pX->CalcMajorMinorUnits(NULL);
    EXPECT_TRUE(pX->IsValueAxis());
    EXPECT_NEAR(90.0, pX->ValueFromPoint(CZaraPoint(c.x + 10.0, c.y)), 1e-9);
    EXPECT_NEAR(270.0, pX->ValueFromPoint(CZaraPoint(c.x - 10.0, c.y)), 1e-9);
    EXPECT_NEAR(0.0, pX->ValueFromPoint(CZaraPoint(c.x, c.y - 10.0)), 1e-9);
    pX->SetFixedMajorUnit(500.0, TRUE);
    EXPECT_DOUBLE_EQ(360.0, pX->GetMajorUnit());
    pX->SetFixedMajorUnit(0.5, TRUE);
    EXPECT_DOUBLE_EQ(1.0, pX->GetMajorUnit());
    pX->SetFixedMajorUnit(0.5, FALSE);
    EXPECT_DOUBLE_EQ(15.0, pX->GetMajorUnit());
    EXPECT_DOUBLE_EQ(45.0, pX->GetAngleOfIndex(3));
    // Outside the circle the radial axis answers 0.
    EXPECT_DOUBLE_EQ(0.0, pY->ValueFromPoint(CZaraPoint(c.x, c.y + 1000.0)));
}

// --- Long data --------------------------------------------------------------

namespace {

// A long series on axes whose screen coordinate is the value itself: X from
// 0 at x = 0, Y from 0 at y = 0 growing downwards.
class CIdentityLongChart : public CTestChart {
public:
    CIdentityLongChart()
    {
        SetCategory(14);
        m_pLong = new CZaraChartLongSeries(this, 16, 16);
        AddSeries(m_pLong);
        for (int nID : {AXIS_PRIMARY_X, AXIS_PRIMARY_Y}) {
            CZaraChartAxis* pAxis = GetChartAxis(nID);
            pAxis->SetFixedDisplayRange(0.0, 1000.0);
        }
        GetChartAxis(AXIS_PRIMARY_X)->UpdateAxisPos(CZaraRect(0.0, -1000.0, 1000.0, 0.0), FALSE);
        GetChartAxis(AXIS_PRIMARY_Y)->UpdateAxisPos(CZaraRect(0.0, -1000.0, 1000.0, 0.0), FALSE);
    }
    CZaraChartLongSeries* m_pLong;
};

}  // namespace

// The point that opens a pixel column used to enter the column's range, and
// the last column was ended like the others: as its extremes or its middle.
TEST(ChartLongDataTest, EachPixelColumnBecomesItsExtremesOrItsMiddle)
{
    using Pairs = std::vector<std::pair<double, double>>;
    const double N = std::nan("");
    const Pairs five = {{10, 50}, {11, 40}, {11, 60}, {11, 45}, {12, 55}};
    struct Case {
        LPCWSTR pszName;
        Pairs screen;  // the screen points of the values; a y of N: a value that is not a number
        BOOL bMidPoints;
        BOOL bScatter;
        Pairs expected;
    } cases[] = {
        // The 40 that opens column 11 takes no part in its range; the first
        // point of all, (10, 50), does.
        {L"min/max", five, FALSE, FALSE, {{10, 50}, {11, 60}, {11, 45}, {12, 55}}},
        {L"mid-point", five, TRUE, FALSE, {{10, 50}, {11, 52.5}, {12, 55}}},
        {L"scatter", five, FALSE, TRUE, five},
        {L"one point a column", {{10, 50}, {11, 40}, {12, 60}}, FALSE, FALSE, {{10, 50}, {11, 40}, {12, 60}}},
        // The last column is its last point alone.
        {L"last column min/max", {{10, 50}, {11, 40}, {11, 60}, {11, 45}}, FALSE, FALSE, {{10, 50}, {11, 45}}},
        {L"last column mid-point", {{10, 50}, {11, 40}, {11, 60}, {11, 45}}, TRUE, FALSE, {{10, 50}, {11, 45}}},
        // A value that is not a number is left out of the reduction.
        {L"not a number", {{10, 50}, {11, 40}, {11, N}, {11, 45}, {12, 55}}, FALSE, FALSE,
         {{10, 50}, {11, 45}, {12, 55}}},
        {L"not a number, scatter", {{10, 50}, {11, 40}, {11, N}, {11, 45}, {12, 55}}, FALSE, TRUE,
         {{10, 50}, {11, 40}, {11, 45}, {12, 55}}},
    };
    for (const Case& c : cases) {
        CIdentityLongChart chart;
        CZaraChartLongSeries* pLong = chart.m_pLong;
        const CZaraChartAxis* pX = pLong->GetRelatedAxis(CZaraChartSeries::AXIS_X);
        const CZaraChartAxis* pY = pLong->GetRelatedAxis(CZaraChartSeries::AXIS_Y);
        ASSERT_NE(nullptr, pX);
        ASSERT_NE(nullptr, pY);
        for (const auto& s : c.screen) {
            const double y = std::isnan(s.second) ? 0.0 : pY->ValueFromPoint(CZaraPoint(0.0, s.second));
            const int nIndex = pLong->AddDataPointXY(y, pX->ValueFromPoint(CZaraPoint(s.first + 0.5, 0.0)));
            if (std::isnan(s.second))
                pLong->SetDataPointValue(nIndex, N, CZaraChartValue::COMPONENT_Y);
        }
        ASSERT_EQ(static_cast<int>(c.screen.size()), pLong->GetDataPointCount()) << c.pszName;
        ASSERT_NEAR(50.0, pY->PointFromValue(pLong->GetDataPointValue(0, 0).GetValue(), FALSE, TRUE), 1e-6);
        pLong->m_bMidPoints = c.bMidPoints;
        pLong->m_bScatter = c.bScatter;
        pLong->CalcScreenPositions(NULL, CZaraRect());
        Pairs reduced;
        for (INT_PTR i = 0; i < pLong->GetReducedPoints().GetSize(); i++)
            reduced.emplace_back(pLong->GetReducedPoints()[i].x, pLong->GetReducedPoints()[i].y);
        EXPECT_EQ(c.expected, reduced) << c.pszName;
    }
}

TEST(ChartLongDataTest, AHistoricalWindowShiftsValuesInFromTheRight)
{
    CTestChart chart;
    CZaraChartHistoricalLineSeries window(&chart, 5, 7.0);
    EXPECT_EQ(5, window.GetDataPointCount());
    EXPECT_DOUBLE_EQ(7.0, window.GetDataPointValue(4, 0).GetValue());
    window.RemoveAllDataPoints();
    EXPECT_DOUBLE_EQ(0.0, window.GetDataPointValue(4, 0).GetValue()) << "the reset value after construction is 0";
    for (double v : {1.0, 2.0, 3.0})
        EXPECT_EQ(4, window.AddDataPointY(v));
    const double expected[] = {0.0, 0.0, 1.0, 2.0, 3.0};
    for (int i = 0; i < 5; i++) {
        EXPECT_DOUBLE_EQ(expected[i], window.GetDataPointValue(i, CZaraChartValue::COMPONENT_Y).GetValue());
        EXPECT_DOUBLE_EQ(i, window.GetDataPointValue(i, CZaraChartValue::COMPONENT_X).GetValue());
    }
    EXPECT_TRUE(window.GetDataPointValue(5, 0).IsEmpty());

    CZaraChartLongSeries values(&chart, 8, 4);
    EXPECT_EQ(0, values.AddDataPointY(3.0));
    values.AddDataPointY(4.0);
    values.AddDataPointY(5.0);
    // Between the count and the initial size: a point of zeros, but no value.
    ASSERT_NE(nullptr, values.GetDataPointAt(6));
    EXPECT_TRUE(values.GetDataPointValue(6, 0).IsEmpty());
    values.MoveDataPoints(0, 1, 3);
    EXPECT_EQ(4, values.GetDataPointCount());
    EXPECT_DOUBLE_EQ(5.0, values.GetDataPointValue(3, 0).GetValue());
    values.RemoveDataPoints(0, 100);
    EXPECT_EQ(0, values.GetDataPointCount());
}

namespace chart_types_drawing_test {

// A historical window that shows the point objects the series base keeps.
class CWindowWithStoredPoints : public CZaraChartHistoricalLineSeries {
public:
    CWindowWithStoredPoints(CZaraChartVisualObject* pChart, int nWindow, double dblValue)
        : CZaraChartHistoricalLineSeries(pChart, nWindow, dblValue)
    {
    }
    std::vector<double> StoredValues() const
    {
        std::vector<double> values;
        for (INT_PTR i = 0; i < m_arDataPoints.GetSize(); i++) {
            const CZaraChartDataPoint* pPoint = m_arDataPoints[i];
            values.push_back(pPoint != NULL ? pPoint->GetComponentValue(CZaraChartValue::COMPONENT_Y).GetValue()
                                            : -1.0);
        }
        return values;
    }
};

}  // namespace chart_types_drawing_test

// Enabling history mode hands the create-points switch to the series base;
// a copy into another kind still takes the window's values, not those points.
TEST(ChartLongDataTest, EnablingHistoryModeCreatesThePointsAskedFor)
{
    const struct {
        BOOL bCreatePoints;
        std::vector<double> stored;
    } cases[] = {{TRUE, {3.0, 3.0, 3.0, 3.0}}, {FALSE, {-1.0, -1.0, -1.0, -1.0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bCreatePoints);
        CTestChart chart;
        chart_types_drawing_test::CWindowWithStoredPoints window(&chart, 5, 0.0);
        window.SetRelatedAxes(chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_X),
                              chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_Y), NULL);
        window.EnableHistoryMode(TRUE, 4, FALSE, c.bCreatePoints, 3.0);
        EXPECT_EQ(c.stored, window.StoredValues());
        window.AddValue(1.0);
        window.AddValue(2.0);
        CZaraChartSeries line(&chart, 1, 1);
        line.CopyFrom(window);
        ASSERT_EQ(4, line.GetDataPointCount());
        const double expected[] = {c.bCreatePoints ? 3.0 : 0.0, c.bCreatePoints ? 3.0 : 0.0, 1.0, 2.0};
        for (int i = 0; i < 4; i++)
            EXPECT_DOUBLE_EQ(expected[i], line.GetDataPointValue(i, CZaraChartValue::COMPONENT_Y).GetValue()) << i;
    }
}

// Removing or moving values used to leave the arrays shorter or longer than
// the window: the next value was then written past their end, or the window
// showed more values than it holds.
TEST(ChartLongDataTest, AfterRemovalsAndMovesAHistoricalWindowIsWholeAndTakesNewValues)
{
    CTestChart chart;
    CZaraChartHistoricalLineSeries window(&chart, 5, 7.0);
    for (double v : {1.0, 2.0, 3.0, 4.0, 5.0})
        window.AddDataPointY(v);
    const auto expect = [&](std::initializer_list<double> values) {
        ASSERT_EQ(5, window.GetDataPointCount());
        int i = 0;
        for (double v : values) {
            EXPECT_DOUBLE_EQ(v, window.GetDataPointValue(i, CZaraChartValue::COMPONENT_Y).GetValue()) << i;
            EXPECT_DOUBLE_EQ(i, window.GetDataPointValue(i, CZaraChartValue::COMPONENT_X).GetValue()) << i;
            i++;
        }
    };
    // The places left free at the end take the reset value (0 after construction).
    window.RemoveDataPoints(1, 2);
    expect({1.0, 4.0, 5.0, 0.0, 0.0});
    ASSERT_NO_THROW(window.AddDataPointY(9.0));
    expect({4.0, 5.0, 0.0, 0.0, 9.0});
    // Values moved past the end are dropped.
    window.MoveDataPoints(0, 3, 5);
    expect({4.0, 5.0, 0.0, 4.0, 5.0});
    ASSERT_NO_THROW(window.AddDataPointY(6.0));
    expect({5.0, 0.0, 4.0, 5.0, 6.0});
}

TEST(ChartLongDataTest, AnIndexedStepReducesOnlyTheIndexesTheAxisShows)
{
    CIdentityLongChart chart;
    CZaraChartLongSeries* pLong = chart.m_pLong;
    for (int i = 0; i < 100; i++)
        pLong->AddDataPointY(i);
    CZaraChartAxis* pX = chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_X);
    pX->SetFixedDisplayRange(10.0, 20.0);
    pX->UpdateAxisPos(CZaraRect(0.0, -1000.0, 1000.0, 0.0), FALSE);
    pX->SetStep(1.0, TRUE);
    EXPECT_TRUE(pX->IsIndexedStep());
    pLong->CalcScreenPositions(NULL, CZaraRect());
    // From the index before the minimum to the maximum.
    const CZaraPointsArray& R = pLong->GetReducedPoints();
    ASSERT_EQ(12, R.GetSize());
    EXPECT_DOUBLE_EQ(std::trunc(pX->PointFromValue(9.0, FALSE, TRUE)), R[0].x);
    EXPECT_DOUBLE_EQ(std::trunc(pX->PointFromValue(20.0, FALSE, TRUE)), R[11].x);
    // Switched off, the whole recalculated range again.
    pX->SetStep(1.0, FALSE);
    pLong->CalcScreenPositions(NULL, CZaraRect());
    EXPECT_EQ(100, pLong->GetReducedPoints().GetSize());
}

// The long series keeps X and Y pairs only: a point without a Y value, a
// search for a point object, per-point colours and legend entries have no
// place in it.
TEST(ChartLongDataTest, WhatNeedsAPointObjectOrALooseValueIsRefused)
{
    CTestChart chart;
    chart.SetCategory(14);
    CZaraChartLongSeries* pLong = new CZaraChartLongSeries(&chart, 10, 10);
    chart.AddSeries(pLong);
    pLong->AddDataPointY(5.0);
    const struct {
        const char* pszName;
        int (*pfnAdd)(CZaraChartSeries* pSeries);
    } adds[] = {
        {"x only", [](CZaraChartSeries* p) { return p->AddDataPointXOnly(3.0); }},
        {"empty", [](CZaraChartSeries* p) { return p->AddEmptyDataPoint(); }},
        {"empty with text", [](CZaraChartSeries* p) { return p->AddEmptyDataPointText(CString(L"a")); }},
    };
    for (const auto& add : adds) {
        EXPECT_EQ(-1, add.pfnAdd(pLong)) << add.pszName;
        EXPECT_EQ(1, pLong->GetDataPointCount()) << add.pszName;
    }
    CZaraChartSeries* pSeries = pLong;
    EXPECT_EQ(-1, pSeries->FindDataPointIndex(pLong->GetDataPointAt(0)));
    pSeries->SetColorEachDataPoint(TRUE);
    EXPECT_FALSE(pLong->m_bLegendPerDataPoint);
    EXPECT_FALSE(pLong->IsColorEachDataPoint());
}

// Removing every point resets the ranges only: the pairs and their count
// stay until RemoveDataPoints takes them.
TEST(ChartLongDataTest, RemovingEveryPointResetsTheRangesAndKeepsThePairs)
{
    CTestChart chart;
    chart.SetCategory(14);
    CZaraChartLongSeries* pLong = new CZaraChartLongSeries(&chart, 10, 10);
    chart.AddSeries(pLong);
    for (double v : {5.0, 7.0, 9.0})
        pLong->AddDataPointY(v);
    pLong->RemoveAllDataPoints();
    EXPECT_TRUE(pLong->GetMinValue(CZaraChartValue::COMPONENT_Y).IsEmpty());
    EXPECT_TRUE(pLong->GetMaxValue(CZaraChartValue::COMPONENT_X).IsEmpty());
    ASSERT_EQ(3, pLong->GetDataPointCount());
    const double expected[] = {5.0, 7.0, 9.0};
    for (int i = 0; i < 3; i++) {
        EXPECT_DOUBLE_EQ(expected[i], pLong->GetDataPointValue(i, CZaraChartValue::COMPONENT_Y).GetValue()) << i;
        EXPECT_DOUBLE_EQ(i, pLong->GetDataPointValue(i, CZaraChartValue::COMPONENT_X).GetValue()) << i;
    }
    // The next pair goes after them; a recalculation takes them all in again.
    EXPECT_EQ(3, pLong->AddDataPointY(4.0));
    pLong->RecalcMinMaxValues();
    EXPECT_DOUBLE_EQ(4.0, pLong->GetMinValue(CZaraChartValue::COMPONENT_Y).GetValue());
    EXPECT_DOUBLE_EQ(9.0, pLong->GetMaxValue(CZaraChartValue::COMPONENT_Y).GetValue());
    pLong->RemoveDataPoints(0, 4);
    EXPECT_EQ(0, pLong->GetDataPointCount());
}

// A copy used to take the series' settings but none of the values, which
// live in the long series' own arrays; a historical copy had no window.
TEST(ChartLongDataTest, ACopyHoldsTheValuesAndTheWindow)
{
    CTestChart chart;
    chart.SetCategory(14);
    CZaraChartLongSeries* pLong = new CZaraChartLongSeries(&chart, 10, 10);
    chart.AddSeries(pLong);
    pLong->m_bScatter = TRUE;
    CArray<double, double> arY;
    CArray<double, double> arX;
    for (int i = 0; i < 3; i++) {
        arY.Add(10.0 + i);
        arX.Add(2.0 * i);
    }
    pLong->AddDataPoints(arY, &arX);
    CZaraChartLongSeries copy;
    copy.CopyFrom(*pLong);
    ASSERT_EQ(3, copy.GetDataPointCount());
    for (int i = 0; i < 3; i++) {
        EXPECT_DOUBLE_EQ(10.0 + i, copy.GetDataPointValue(i, CZaraChartValue::COMPONENT_Y).GetValue()) << i;
        EXPECT_DOUBLE_EQ(2.0 * i, copy.GetDataPointValue(i, CZaraChartValue::COMPONENT_X).GetValue()) << i;
    }
    EXPECT_TRUE(copy.m_bScatter);
    EXPECT_DOUBLE_EQ(12.0, copy.GetMaxValue(CZaraChartValue::COMPONENT_Y).GetValue());

    // A series of points gives its values as pairs, the index for a missing X.
    CTestChart lineChart;
    CZaraChartSeries* pLine = lineChart.GetSeries(0);
    ASSERT_NE(nullptr, pLine);
    for (double v : {4.0, 5.0, 6.0})
        pLine->AddDataPointY(v);
    CZaraChartLongSeries fromLine;
    fromLine.CopyFrom(*pLine);
    ASSERT_EQ(3, fromLine.GetDataPointCount());
    for (int i = 0; i < 3; i++) {
        EXPECT_DOUBLE_EQ(4.0 + i, fromLine.GetDataPointValue(i, CZaraChartValue::COMPONENT_Y).GetValue()) << i;
        EXPECT_DOUBLE_EQ(i, fromLine.GetDataPointValue(i, CZaraChartValue::COMPONENT_X).GetValue()) << i;
    }

    // And a series of points made a copy of the long series gets a point for each pair.
    CZaraChartSeries lineCopy(&lineChart, 1, 1);
    CZaraChartSeries* pLineCopy = &lineCopy;
    pLineCopy->CopyFrom(*pLong);
    ASSERT_EQ(3, pLineCopy->GetDataPointCount());
    for (int i = 0; i < 3; i++) {
        EXPECT_DOUBLE_EQ(10.0 + i, pLineCopy->GetDataPointValue(i, CZaraChartValue::COMPONENT_Y).GetValue()) << i;
        EXPECT_DOUBLE_EQ(2.0 * i, pLineCopy->GetDataPointValue(i, CZaraChartValue::COMPONENT_X).GetValue()) << i;
    }

    CZaraChartHistoricalLineSeries window(&chart, 4, 1.0);
    window.AddValue(2.0);
    CZaraChartHistoricalLineSeries windowCopy;
    windowCopy.CopyFrom(window);
    ASSERT_EQ(4, windowCopy.GetWindowSize());
    windowCopy.AddValue(3.0);
    const double expected[4] = {1.0, 1.0, 2.0, 3.0};
    for (int i = 0; i < 4; i++)
        EXPECT_DOUBLE_EQ(expected[i], windowCopy.GetDataPointValue(i, CZaraChartValue::COMPONENT_Y).GetValue()) << i;
}

// A plot too small for the room of the angular labels used to put the
// circle's edge on the far side of its centre: a radius below zero.
TEST(ChartPolarAxesTest, APlotTooSmallForTheLabelRoomLeavesACircleOfNoSize)
{
    CTestChart chart;
    CZaraChartAxisPolarY* pY = DYNAMIC_DOWNCAST(CZaraChartAxisPolarY, chart.GetChartAxis(CZaraChartVisualObject::AXIS_POLAR_Y));
    CZaraChartAxisPolarX* pX = DYNAMIC_DOWNCAST(CZaraChartAxisPolarX, chart.GetChartAxis(CZaraChartVisualObject::AXIS_POLAR_X));
    ASSERT_NE(nullptr, pY);
    ASSERT_NE(nullptr, pX);
    pX->m_sizeMaxLabel = CZaraSize();
    struct Case {
        CZaraRect rect;
        BOOL bReversed;
    } cases[] = {
        {CZaraRect(0.0, 0.0, 4.0, 4.0), FALSE},
        {CZaraRect(0.0, 0.0, 4.0, 4.0), TRUE},
        {CZaraRect(10.0, 20.0, 60.0, 24.0), FALSE},
        {CZaraRect(10.0, 20.0, 12.0, 70.0), TRUE},
    };
    for (const Case& c : cases) {
        pY->m_bReversed = c.bReversed;
        ASSERT_TRUE(pY->UpdateAxisPos(c.rect, FALSE));
        CZaraPoint ptStart;
        CZaraPoint ptEnd;
        pY->GetAxisPoints3D(ptStart, ptEnd);
        const CZaraPoint centre = c.rect.CenterPoint();
        EXPECT_EQ(centre.y, ptStart.y) << c.rect.Width() << " " << c.bReversed;
        EXPECT_EQ(centre.y, ptEnd.y) << c.rect.Width() << " " << c.bReversed;
        CZaraPoint ptCentre;
        EXPECT_EQ(0.0, pX->GetCenterAndRadius(ptCentre)) << c.rect.Width() << " " << c.bReversed;
    }
    pY->m_bReversed = FALSE;
}

// At the centre the radial axis answers the value the centre stands for,
// the same on a circle of no size as on a full one.
TEST(ChartPolarAxesTest, TheCentreOfACircleOfNoSizeMapsToTheValueAtTheCentre)
{
    CTestChart chart;
    CZaraChartAxisPolarY* pY = DYNAMIC_DOWNCAST(CZaraChartAxisPolarY, chart.GetChartAxis(CZaraChartVisualObject::AXIS_POLAR_Y));
    CZaraChartAxisPolarX* pX = DYNAMIC_DOWNCAST(CZaraChartAxisPolarX, chart.GetChartAxis(CZaraChartVisualObject::AXIS_POLAR_X));
    ASSERT_NE(nullptr, pY);
    ASSERT_NE(nullptr, pX);
    pX->m_sizeMaxLabel = CZaraSize();
    pY->SetDisplayedRange(2.0, 12.0);
    struct Case {
        CZaraRect rect;
        BOOL bReversed;
        double dblExpected;
    } cases[] = {
        {CZaraRect(0.0, 0.0, 400.0, 300.0), FALSE, 2.0},
        {CZaraRect(0.0, 0.0, 4.0, 4.0), FALSE, 2.0},
        {CZaraRect(0.0, 0.0, 400.0, 300.0), TRUE, 12.0},
        {CZaraRect(0.0, 0.0, 4.0, 4.0), TRUE, 12.0},
    };
    for (const Case& c : cases) {
        pY->m_bReversed = c.bReversed;
        ASSERT_TRUE(pY->UpdateAxisPos(c.rect, FALSE));
        CZaraPoint ptCentre;
        pX->GetCenterAndRadius(ptCentre);
        EXPECT_DOUBLE_EQ(c.dblExpected, pY->ValueFromPoint(ptCentre)) << c.rect.Width() << " " << c.bReversed;
    }
    pY->m_bReversed = FALSE;
}

TEST(ChartPolarAxesTest, SwappingLeavesTheAngularNameLevelAndNeitherAxisTakesFixedIntervals)
{
    CTestChart chart;
    CZaraChartAxis* pX = chart.GetChartAxis(CZaraChartVisualObject::AXIS_POLAR_X);
    CZaraChartAxis* pY = chart.GetChartAxis(CZaraChartVisualObject::AXIS_POLAR_Y);
    ASSERT_TRUE(pX->IsKindOf(RUNTIME_CLASS(CZaraChartAxisPolarX)));
    ASSERT_TRUE(pY->IsKindOf(RUNTIME_CLASS(CZaraChartAxisPolarY)));
    const double dblAngle = pX->m_nameFormat.m_textFormat.GetDrawingAngle();
    pX->SwapOrientation();
    EXPECT_EQ(dblAngle, pX->m_nameFormat.m_textFormat.GetDrawingAngle());
    // Circles and rings are spaced by value, whoever asks through the base.
    for (CZaraChartAxis* pAxis : {pX, pY}) {
        pAxis->SetFixedIntervalWidth(20, 2);
        EXPECT_FALSE(pAxis->m_bFixedIntervalMode) << pAxis->GetRuntimeClass()->m_lpszClassName;
    }
}

TEST(ChartTernarySeriesTest, ASeriesMadeFromItsClassRecordIsOfItsOwnCategory)
{
    // Series whose class fixes the category, made without a chart.
    struct {
        CRuntimeClass* pSeriesClass;
        int nCategory;
        CRuntimeClass* pImplClass;
    } cases[] = {
        {RUNTIME_CLASS(CZaraChartTernarySeries), 20, NULL},
        {RUNTIME_CLASS(CZaraChartHistogramSeries), 10, RUNTIME_CLASS(CZaraHistogramChartImpl)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pSeriesClass->m_lpszClassName);
        CObject* pObject = c.pSeriesClass->CreateObject();
        ASSERT_NE(nullptr, pObject);
        CZaraChartSeries* pSeries = static_cast<CZaraChartSeries*>(pObject);
        EXPECT_EQ(c.nCategory, pSeries->GetCategory());
        if (c.pImplClass != NULL) {
            CZaraBaseChartImpl* pImpl = pSeries->GetChartImpl();
            ASSERT_NE(nullptr, pImpl);
            EXPECT_EQ(c.pImplClass, pImpl->GetRuntimeClass());
        }
        delete pSeries;
    }
}

TEST(ChartPieLabelTest, AnAnchorAskedForWithoutASeriesIsTheOrigin)
{
    CTestChart chart;
    CZaraPieChartImpl impl(&chart);
    CZaraChartDataPoint point(1.0);
    EXPECT_EQ(CZaraPoint(), impl.GetDataLabelAnchor(&point, NULL, 0));
}

// However it is made, a pie labels its slices outside with their category and
// share, at the pie's own distance and without a connector.
TEST(ChartPieSeriesTest, EveryWayOfMakingAPieGivesItsLabelsThePiesOptions)
{
    CTestChart chart;
    CZaraChartSeries* series[] = {
        static_cast<CZaraChartSeries*>(RUNTIME_CLASS(CZaraChartPieSeries)->CreateObject()),
        static_cast<CZaraChartSeries*>(RUNTIME_CLASS(CZaraChartDoughnutSeries)->CreateObject()),
        new CZaraChartPieSeries(&chart, 2),
        new CZaraChartDoughnutSeries(&chart, 17),
    };
    for (CZaraChartSeries* pSeries : series) {
        ASSERT_NE(nullptr, pSeries);
        SCOPED_TRACE(pSeries->GetRuntimeClass()->m_lpszClassName);
        const DAROChartDataLabelOptions& options = pSeries->GetSeriesFormat().m_dataLabelFormat.m_options;
        EXPECT_EQ(4, options.m_nPosition);
        EXPECT_EQ(0x00A, options.m_nContent);
        EXPECT_EQ(20.0, options.m_dblDistance);
        EXPECT_FALSE(options.m_bLeaderLine);
        delete pSeries;
    }
}

namespace {

// A ternary series whose points name their categories themselves.
class COwnCategoryTernarySeries : public CZaraChartTernarySeries {
public:
    explicit COwnCategoryTernarySeries(CZaraChartVisualObject* pChart) : CZaraChartTernarySeries(pChart) {}
    CString GetDataPointCategory(int nIndex) const override
    {
        CString s;
        s.Format(L"Own %d", nIndex);
        return s;
    }
};

}  // namespace

TEST(ChartTernarySeriesTest, ALabelsCategoryIsTheOneTheSeriesGives)
{
    CTestChart chart;
    COwnCategoryTernarySeries series(&chart);
    CZaraChartDataPoint* pPoint = new CZaraChartDataPoint(1.0);
    pPoint->SetCategoryName(L"Stored");
    series.AddDataPoint(pPoint);
    CString strText;
    EXPECT_TRUE(series.FormatDataLabel(0, 0x002, strText));
    EXPECT_STREQ(L"Own 0", static_cast<LPCWSTR>(strText));
}
