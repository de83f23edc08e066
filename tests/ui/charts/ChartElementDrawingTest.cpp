// The chart's own elements drawn into a DIB section after a layout: plot
// area, title, legend with its entries, the selection rectangle and axis names.

#include <gtest/gtest.h>

#include "../visual/VisualTestCanvas.h"
#include "CZaraChartAxis.h"
#include "CZaraChartSeries.h"
#include "ChartBackEndCanvas.h"
#include "ChartTestHelpers.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace chart_element_drawing_test_unit {

namespace {

const CZaraColor kRed(1.0, 0.0, 0.0, 1.0);
const CZaraColor kBlue(0.0, 0.0, 1.0, 1.0);
const CZaraColor kGreen(0.0, 1.0, 0.0, 1.0);

// Pixels of a colour inside a rectangle.
int CountPixels(const CCanvas& canvas, const CZaraRect& rect, DWORD dwColor)
{
    int nCount = 0;
    for (int y = static_cast<int>(rect.top); y < static_cast<int>(rect.bottom); y++) {
        for (int x = static_cast<int>(rect.left); x < static_cast<int>(rect.right); x++) {
            if (canvas.At(x, y) == dwColor)
                nCount++;
        }
    }
    return nCount;
}

// A 300 x 200 chart with a title and one series in a canvas of its size.
class ChartElementDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_chart.SetRect(CZaraRect(0.0, 0.0, 300.0, 200.0));
        m_chart.SetTitle(L"Sales");
        m_pSeries = m_chart.GetSeries(0);
        m_pSeries->SetName(L"North");
        for (double v : {3.0, 7.0})
            m_pSeries->AddDataPointY(v);
        m_chart.RecalcLayout(m_canvas.GM());
        m_canvas.Clear();
    }

    void Paint(const std::function<void(CZaraGraphicsManager*)>& draw) { m_canvas.Paint(draw); }

    CCanvas m_canvas = CCanvas(300, 200);
    CTestChart m_chart;
    CZaraChartSeries* m_pSeries = NULL;
};

}  // namespace

TEST_F(ChartElementDrawingTest, PlotAreaFillsTheAxesAreaAndOutlinesIt)
{
    m_chart.m_plotAreaFormat.Fill().SetColor(kBlue);
    m_chart.m_plotAreaFormat.Outline().m_brLine.SetColor(kRed);
    Paint([&](CZaraGraphicsManager* pGM) {
        m_chart.OnDrawPlotArea(pGM, m_chart.m_plotAreaRect, m_chart.m_diagramAreaRect);
    });
    const CZaraRect& D = m_chart.m_diagramAreaRect;
    const int nMidX = static_cast<int>((D.left + D.right) / 2);
    const int nMidY = static_cast<int>((D.top + D.bottom) / 2);
    EXPECT_EQ(0x0000FFu, m_canvas.At(nMidX, nMidY));
    EXPECT_EQ(0xFF0000u, m_canvas.At(static_cast<int>(D.left), nMidY));
    // The axes' labels lie outside it.
    EXPECT_EQ(0u, m_canvas.At(static_cast<int>(D.left) - 5, nMidY));

    // A rectangle under 2 pixels draws nothing.
    m_canvas.Clear();
    Paint([&](CZaraGraphicsManager* pGM) {
        m_chart.OnDrawPlotArea(pGM, CZaraRect(10.0, 10.0, 11.0, 50.0), m_chart.m_diagramAreaRect);
    });
    EXPECT_EQ(0u, m_canvas.At(nMidX, nMidY));
}

TEST_F(ChartElementDrawingTest, TitleTextInTheThemeBrushUnlessHidden)
{
    m_chart.m_titleFormat.Fill().SetColor(kBlue);
    const CZaraRect& rect = m_chart.m_titleRect;
    Paint([&](CZaraGraphicsManager* pGM) { m_chart.OnDrawChartTitle(pGM, L"Sales", rect, m_chart.m_titleFormat); });
    // Black text (theme 0's title brush) on the blue box.
    EXPECT_GT(CountPixels(m_canvas, rect, 0x000000u), 0);
    EXPECT_GT(CountPixels(m_canvas, rect, 0x0000FFu), 0);

    m_canvas.Clear();
    m_chart.m_thumbnailMode = TRUE;
    Paint([&](CZaraGraphicsManager* pGM) { m_chart.OnDrawChartTitle(pGM, L"Sales", rect, m_chart.m_titleFormat); });
    EXPECT_EQ(0, CountPixels(m_canvas, rect, 0x0000FFu));
}

TEST_F(ChartElementDrawingTest, LegendBackgroundAndEntryKeys)
{
    ASSERT_FALSE(m_chart.m_legendRect.IsRectEmpty());
    m_chart.m_legendAreaFormat.Fill().SetColor(kBlue);
    m_pSeries->GetDataPointFormat(-1, FALSE)->m_elementFormat.Outline().m_brLine.SetColor(kRed);
    const CZaraRect rectLegend = m_chart.m_legendRect;
    Paint([&](CZaraGraphicsManager* pGM) {
        m_chart.OnDrawChartLegend(pGM, rectLegend, m_chart.m_legendAreaFormat);
    });
    EXPECT_GT(CountPixels(m_canvas, rectLegend, 0x0000FFu), 0);
    // The line's key where the layout put it, inside the legend's padding: a
    // stretch of the line across its middle.
    CZaraRect rectKey = m_pSeries->m_rectLegendKey;
    rectKey.Offset(CZaraPoint(rectLegend.left + 10.0, rectLegend.top + 10.0));
    const double yMiddle = static_cast<int>((rectKey.top + rectKey.bottom) / 2.0);
    const CZaraRect rectMiddle(rectKey.left, yMiddle, rectKey.right, yMiddle + 1.0);
    EXPECT_GE(CountPixels(m_canvas, rectMiddle, 0xFF0000u), static_cast<int>(rectKey.Width()) - 1);
    EXPECT_EQ(0, CountPixels(m_canvas, CZaraRect(rectKey.left, rectKey.top, rectKey.right, rectKey.top + 1.0),
                             0xFF0000u));

    // Without the background the entries are still drawn.
    m_canvas.Clear();
    m_chart.m_layoutOptions.m_nLegendBackground = 0;
    Paint([&](CZaraGraphicsManager* pGM) {
        m_chart.OnDrawChartLegend(pGM, rectLegend, m_chart.m_legendAreaFormat);
    });
    EXPECT_EQ(0, CountPixels(m_canvas, rectLegend, 0x0000FFu));
    EXPECT_GT(CountPixels(m_canvas, rectKey, 0xFF0000u), 0);
}

TEST_F(ChartElementDrawingTest, SelectionOnlyWhileSelecting)
{
    m_chart.m_selectionFormat.Fill().SetColor(kGreen);
    m_chart.m_selectionStart = CZaraPoint(120.0, 90.0);
    m_chart.m_selectionEnd = CZaraPoint(80.0, 60.0);
    Paint([&](CZaraGraphicsManager* pGM) { m_chart.OnDrawSelectionRect(pGM); });
    EXPECT_EQ(0u, m_canvas.At(100, 75));
    m_chart.m_isSelecting = TRUE;
    Paint([&](CZaraGraphicsManager* pGM) { m_chart.OnDrawSelectionRect(pGM); });
    EXPECT_EQ(0x00FF00u, m_canvas.At(100, 75));
    EXPECT_EQ(0u, m_canvas.At(130, 75));
}

TEST_F(ChartElementDrawingTest, AxisNamesExceptHorizontalOnesBesideADataTable)
{
    CZaraChartAxis* pY = m_chart.GetChartAxis(0);
    CZaraChartAxis* pX = m_chart.GetChartAxis(2);
    EXPECT_TRUE(m_chart.OnDrawAxisName(m_canvas.GM(), pY));  // visible, name hidden
    pY->m_bShowName = TRUE;
    pX->m_bShowName = TRUE;
    m_chart.SetDirty(TRUE);
    m_chart.RecalcLayout(m_canvas.GM());
    ASSERT_FALSE(pY->m_rectName.IsRectEmpty());
    pY->m_nameFormat.Fill().SetColor(kBlue);
    BOOL bDrawn = FALSE;
    Paint([&](CZaraGraphicsManager* pGM) { bDrawn = m_chart.OnDrawAxisName(pGM, pY); });
    EXPECT_TRUE(bDrawn);
    EXPECT_GT(CountPixels(m_canvas, pY->m_rectName, 0x0000FFu), 0);

    m_chart.m_dataTableRect = CZaraRect(0.0, 180.0, 300.0, 200.0);
    EXPECT_FALSE(m_chart.OnDrawAxisName(m_canvas.GM(), pX));
    EXPECT_TRUE(m_chart.OnDrawAxisName(m_canvas.GM(), pY));
}

}  // namespace chart_element_drawing_test_unit

namespace chart_element_drawing_test_unit {

// Tick marks are drawn for the diagram; a chart whose diagram is gone draws none.
TEST(ChartTickMarkTest, ATickMarkIsDrawnOnlyWhileTheChartHasItsDiagram)
{
    struct Case {
        BOOL bDeleteDiagram;
        DWORD dwExpected;
    };
    const Case cases[] = {{FALSE, 0xFF0000}, {TRUE, 0xFFFFFF}};
    for (const Case& c : cases) {
        CTestChart chart;
        if (c.bDeleteDiagram)
            chart.DeleteDiagram3D();
        CBackEndCanvas canvas(CZaraGraphicsManager::TYPE_GDIPLUS, 100, 100);
        canvas.GM()->BeginDraw();
        canvas.GM()->FillRectangle(CZaraRect(0.0, 0.0, 100.0, 100.0), CZaraBrush(CZaraColor(1.0, 1.0, 1.0, 1.0)));
        DAROChartFormatLine format;
        format.m_brLine.SetColor(CZaraColor(1.0, 0.0, 0.0, 1.0));
        format.m_dblWidth = 5.0;
        chart.OnDrawTickMark(canvas.GM(), CZaraPoint(20.0, 50.0), CZaraPoint(80.0, 50.0), format, 0.0, TRUE);
        canvas.GM()->EndDraw();
        EXPECT_EQ(c.dwExpected, canvas.At(CZaraPoint(50.0, 50.0))) << std::hex << canvas.At(CZaraPoint(50.0, 50.0));
    }
}

// Grid lines are diagram lines too: a chart without its diagram, or whose
// diagram has no engine, draws none; a 2-D chart with both draws them.
TEST(ChartGridLineTest, AGridLineIsDrawnOnlyWhileTheDiagramHasItsEngine)
{
    struct Case {
        const char* pszName;
        BOOL bDropEngine;
        BOOL bDeleteDiagram;
        DWORD dwExpected;
    };
    const Case cases[] = {
        {"diagram and engine", FALSE, FALSE, 0xFF0000},
        {"no engine", TRUE, FALSE, 0xFFFFFF},
        {"no diagram", FALSE, TRUE, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTestChart chart;
        if (c.bDropEngine)
            chart.GetDiagram3D()->SetEngine(NULL, FALSE);
        if (c.bDeleteDiagram)
            chart.DeleteDiagram3D();
        CBackEndCanvas canvas(CZaraGraphicsManager::TYPE_GDIPLUS, 100, 100);
        canvas.GM()->BeginDraw();
        canvas.GM()->FillRectangle(CZaraRect(0.0, 0.0, 100.0, 100.0), CZaraBrush(CZaraColor(1.0, 1.0, 1.0, 1.0)));
        DAROChartFormatLine format;
        format.m_brLine.SetColor(CZaraColor(1.0, 0.0, 0.0, 1.0));
        format.m_dblWidth = 5.0;
        chart.OnDrawGridLine(canvas.GM(), CZaraPoint(20.0, 50.0), CZaraPoint(80.0, 50.0), NULL, 0.0, format, TRUE);
        canvas.GM()->EndDraw();
        EXPECT_EQ(c.dwExpected, canvas.At(CZaraPoint(50.0, 50.0))) << std::hex << canvas.At(CZaraPoint(50.0, 50.0));
    }
}

}  // namespace chart_element_drawing_test_unit
