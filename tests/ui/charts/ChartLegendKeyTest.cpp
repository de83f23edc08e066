// Legend keys by chart type: their sizes, and in pixels the line key with its
// marker, the thinner line of a low key, the rectangle keys of areas, bars
// and filled lines, and keys drawn from a separate legend's key format.

#include <functional>

#include <gtest/gtest.h>

#include "../visual/VisualTestCanvas.h"
#include "CZaraAreaChartImpl.h"
#include "CZaraBarChartImpl.h"
#include "CZaraChartAreaSeries.h"
#include "CZaraChartBarSeries.h"
#include "CZaraChartBoxPlotSeries.h"
#include "CZaraChartBubbleSeries.h"
#include "CZaraChartFunnelSeries.h"
#include "CZaraChartHistogramSeries.h"
#include "CZaraChartLineSeries.h"
#include "CZaraChartLongSeries.h"
#include "CZaraChartPieSeries.h"
#include "CZaraChartPyramidSeries.h"
#include "CZaraChartSurfaceSeries.h"
#include "CZaraChartTrendFormula.h"
#include "CZaraLineChartImpl.h"
#include "DAROChartLegendCellFormat.h"
#include "ChartTestHelpers.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace chart_legend_key_test_unit {

namespace {

const CZaraColor kRed(1.0, 0.0, 0.0, 1.0);
const CZaraColor kGreen(0.0, 1.0, 0.0, 1.0);
const CZaraColor kBlue(0.0, 0.0, 1.0, 1.0);
const CZaraColor kYellow(1.0, 1.0, 0.0, 1.0);

class ChartLegendKeyTest : public ::testing::Test {
protected:
    template <class TSeries>
    TSeries* Add(int nCategory, int nPoints)
    {
        TSeries* pSeries = new TSeries(&m_chart, nCategory, 1);
        m_chart.AddSeries(pSeries);
        for (int i = 0; i < nPoints; i++)
            pSeries->AddDataPointY(i + 1.0);
        DAROChartFormatSeries* pFormat = pSeries->GetDataPointFormat(-1, FALSE);
        pFormat->m_elementFormat.Fill().SetColor(kGreen);
        pFormat->m_elementFormat.Outline().m_brLine.SetColor(kRed);
        pFormat->m_marker.Fill().SetColor(kYellow);
        pFormat->m_marker.Outline().m_brLine.SetColor(kYellow);
        return pSeries;
    }
    void DrawKey(CZaraChartSeries* pSeries, const CZaraRect& rect)
    {
        m_canvas.Paint([&](CZaraGraphicsManager* pGM) {
            pSeries->GetChartImpl()->DrawLegendKey(pGM, rect, *pSeries->GetDataPointFormat(-1, FALSE), pSeries, -1);
        });
    }
    // Every pixel of the rectangle in the colour.
    bool All(const CRect& rect, DWORD dwColor) const
    {
        for (int y = rect.top; y < rect.bottom; y++) {
            for (int x = rect.left; x < rect.right; x++) {
                if (m_canvas.At(x, y) != dwColor)
                    return false;
            }
        }
        return true;
    }

    int RedRowsAt(int x) const
    {
        int n = 0;
        for (int y = 0; y < 60; y++)
            n += m_canvas.At(x, y) == 0xFF0000u ? 1 : 0;
        return n;
    }

    CCanvas m_canvas = CCanvas(100, 60);
    CTestChart m_chart;
};

}  // namespace

TEST_F(ChartLegendKeyTest, SizesByTypeMarkerAndScale)
{
    CZaraChartSeries* pLine = Add<CZaraChartLineSeries>(1, 1);
    CZaraChartSeries* pArea = Add<CZaraChartAreaSeries>(11, 1);
    CZaraChartSeries* pBar = Add<CZaraChartBarSeries>(8, 1);
    struct Case {
        int nMarkerSize;
        CZaraSize sizeRatio;
        CZaraSize line;
    };
    // A line key is as high as the marker, 9 at most.
    for (const Case& c : {Case{12, CZaraSize(1.0, 1.0), CZaraSize(28.0, 9.0)},
                          Case{5, CZaraSize(1.0, 1.0), CZaraSize(28.0, 5.0)},
                          Case{5, CZaraSize(2.0, 3.0), CZaraSize(56.0, 15.0)}}) {
        m_chart.SetScaleRatio(c.sizeRatio);
        pLine->SetMarkerOptions(0, TRUE, c.nMarkerSize);
        EXPECT_EQ(c.line, pLine->GetChartImpl()->GetLegendKeySize(pLine, -1)) << c.nMarkerSize;
    }
    EXPECT_EQ(CZaraSize(56.0, 27.0), pArea->GetChartImpl()->GetLegendKeySize(pArea, -1));
    EXPECT_EQ(CZaraSize(14.0, 24.0), pBar->GetChartImpl()->GetLegendKeySize(pBar, -1));
    EXPECT_EQ(CZaraSize(), CZaraLineChartImpl().GetLegendKeySize(pLine, -1));
    EXPECT_EQ(CZaraSize(), CZaraAreaChartImpl().GetLegendKeySize(pArea, -1));

    // From a key format: its own marker size and scale.
    DAROChartLegendCellFormat format;
    format.m_nMarkerSize = 6;
    format.m_sizeScaleRatio = CZaraSize(1.0, 2.0);
    EXPECT_EQ(CZaraSize(28.0, 12.0), pLine->GetChartImpl()->GetLegendKeySizeFormat(format, pLine));
    EXPECT_EQ(CZaraSize(28.0, 18.0), pArea->GetChartImpl()->GetLegendKeySizeFormat(format, pArea));
    EXPECT_EQ(CZaraSize(7.0, 16.0), pBar->GetChartImpl()->GetLegendKeySizeFormat(format, pBar));
}

TEST_F(ChartLegendKeyTest, ALineKeyIsAStretchOfTheLineWithTheMarkerInItsMiddle)
{
    CZaraChartSeries* pLine = Add<CZaraChartLineSeries>(1, 2);
    pLine->SetMarkerOptions(0, TRUE, 8);
    DrawKey(pLine, CZaraRect(10.0, 10.0, 38.0, 30.0));
    EXPECT_EQ(0xFF0000u, m_canvas.At(11, 20));  // the line at the left end
    EXPECT_EQ(0xFF0000u, m_canvas.At(36, 20));  // and at the right
    EXPECT_EQ(0xFFFF00u, m_canvas.At(24, 20));  // the marker in the middle
    EXPECT_EQ(0x000000u, m_canvas.At(11, 12));  // nothing above the line
    EXPECT_EQ(0x000000u, m_canvas.At(24, 13));  // nor above the marker

    // Without markers only the line.
    m_canvas.Clear();
    pLine->SetMarkerOptions(0, FALSE, 8);
    DrawKey(pLine, CZaraRect(10.0, 10.0, 38.0, 30.0));
    EXPECT_EQ(0xFF0000u, m_canvas.At(24, 20));
}

TEST_F(ChartLegendKeyTest, ATrendLinesKeyIsItsLineWithoutAMarker)
{
    CZaraChartSeries* pSource = Add<CZaraChartLineSeries>(1, 3);
    CZaraChartSeries* pTrend = Add<CZaraChartLineSeries>(1, 0);
    CZaraChartTrendFormula formula(DAROChartTrendLinear);
    formula.SetSourceSeries(pSource);
    pTrend->SetFormula(formula);
    pTrend->SetMarkerOptions(0, TRUE, 8);
    DAROChartFormatSeries* pFormat = pTrend->GetDataPointFormat(-1, FALSE);
    pFormat->m_elementFormat.Outline().m_brLine.SetColor(kRed);
    pFormat->m_marker.Fill().SetColor(kYellow);
    pFormat->m_marker.Outline().m_brLine.SetColor(kYellow);
    DAROChartLegendCellFormat cell;
    cell.m_keyLine.m_brLine.SetColor(kRed);
    cell.m_brMarkerFill.SetColor(kYellow);
    cell.m_markerLine.m_brLine.SetColor(kYellow);
    cell.m_bMarkerShown = TRUE;
    cell.m_nMarkerSize = 8;
    // The series' own key and a separate legend's key: the line through the
    // middle, and nothing of the marker above or below it.
    const std::function<void(CZaraGraphicsManager*, const CZaraRect&)> draws[] = {
        [&](CZaraGraphicsManager* pGM, const CZaraRect& rect) {
            pTrend->GetChartImpl()->DrawLegendKey(pGM, rect, *pFormat, pTrend, -1);
        },
        [&](CZaraGraphicsManager* pGM, const CZaraRect& rect) {
            pTrend->GetChartImpl()->DrawLegendCellKey(pGM, rect, cell, pTrend, -1);
        },
    };
    for (size_t i = 0; i < sizeof(draws) / sizeof(draws[0]); i++) {
        m_canvas.Clear();
        m_canvas.Paint([&](CZaraGraphicsManager* pGM) { draws[i](pGM, CZaraRect(10.0, 10.0, 38.0, 30.0)); });
        EXPECT_EQ(0xFF0000u, m_canvas.At(11, 20)) << i;
        EXPECT_EQ(0xFF0000u, m_canvas.At(24, 20)) << i;
        EXPECT_EQ(0x000000u, m_canvas.At(24, 17)) << i;
        EXPECT_EQ(0x000000u, m_canvas.At(24, 23)) << i;
    }
}

// A virtual formula series used to lose its key marker like a trend line.
TEST_F(ChartLegendKeyTest, AVirtualFormulaSeriesKeyKeepsItsMarker)
{
    CZaraChartSeries* pSeries = Add<CZaraChartLineSeries>(1, 0);
    CZaraChartVirtualFormula formula;
    formula.SetRange(0.0, 4.0);
    pSeries->SetFormula(formula);
    ASSERT_TRUE(pSeries->IsFormulaSeries());
    ASSERT_TRUE(pSeries->GetFormula()->HasOwnPoints());
    pSeries->SetMarkerOptions(0, TRUE, 8);
    DAROChartFormatSeries* pFormat = pSeries->GetDataPointFormat(-1, FALSE);
    DAROChartLegendCellFormat cell;
    cell.m_keyLine.m_brLine.SetColor(kRed);
    cell.m_brMarkerFill.SetColor(kYellow);
    cell.m_markerLine.m_brLine.SetColor(kYellow);
    cell.m_bMarkerShown = TRUE;
    cell.m_nMarkerSize = 8;
    // The series' own key and a separate legend's key: the line at its ends
    // and the marker in its middle, above and below the line too.
    const std::function<void(CZaraGraphicsManager*, const CZaraRect&)> draws[] = {
        [&](CZaraGraphicsManager* pGM, const CZaraRect& rect) {
            pSeries->GetChartImpl()->DrawLegendKey(pGM, rect, *pFormat, pSeries, -1);
        },
        [&](CZaraGraphicsManager* pGM, const CZaraRect& rect) {
            pSeries->GetChartImpl()->DrawLegendCellKey(pGM, rect, cell, pSeries, -1);
        },
    };
    for (size_t i = 0; i < sizeof(draws) / sizeof(draws[0]); i++) {
        m_canvas.Clear();
        m_canvas.Paint([&](CZaraGraphicsManager* pGM) { draws[i](pGM, CZaraRect(10.0, 10.0, 38.0, 30.0)); });
        EXPECT_EQ(0xFF0000u, m_canvas.At(11, 20)) << i;
        EXPECT_EQ(0xFFFF00u, m_canvas.At(24, 20)) << i;
        EXPECT_EQ(0xFFFF00u, m_canvas.At(24, 18)) << i;
        EXPECT_EQ(0xFFFF00u, m_canvas.At(24, 22)) << i;
        EXPECT_EQ(0x000000u, m_canvas.At(24, 12)) << i;
    }
}

TEST_F(ChartLegendKeyTest, ALowKeyDrawsAThinnerLineAndKeepsTheFormat)
{
    CZaraChartSeries* pHistogram = new CZaraChartHistogramSeries(&m_chart, 1);
    m_chart.AddSeries(pHistogram);
    pHistogram->AddDataPointY(1.0);
    DAROChartFormatLine& line = pHistogram->GetDataPointFormat(-1, FALSE)->m_elementFormat.Outline();
    line.m_brLine.SetColor(kRed);
    line.m_dblWidth = 6.0;
    // 6 high: the line is 6 / 1 - 2 = 4 pixels wide for this key.
    DrawKey(pHistogram, CZaraRect(10.0, 20.0, 38.0, 26.0));
    EXPECT_EQ(4, RedRowsAt(20));
    EXPECT_EQ(6.0, line.m_dblWidth);
    // A taller key keeps the full width.
    m_canvas.Clear();
    DrawKey(pHistogram, CZaraRect(10.0, 20.0, 38.0, 40.0));
    EXPECT_EQ(6, RedRowsAt(20));
}

TEST_F(ChartLegendKeyTest, AreasBarsAndFilledLinesShowRectanglesInTheirAreaLook)
{
    const CRect inner(12, 12, 36, 26);  // inside the outline
    CZaraChartSeries* pArea = Add<CZaraChartAreaSeries>(11, 3);
    DrawKey(pArea, CZaraRect(10.0, 10.0, 38.0, 28.0));
    EXPECT_TRUE(All(inner, 0x00FF00u));
    EXPECT_EQ(0xFF0000u, m_canvas.At(10, 20));

    m_canvas.Clear();
    CZaraChartSeries* pBar = Add<CZaraChartBarSeries>(8, 3);
    DrawKey(pBar, CZaraRect(10.0, 10.0, 38.0, 28.0));
    EXPECT_TRUE(All(inner, 0x00FF00u));

    // A filled line of three points; of two, its line.
    m_canvas.Clear();
    CZaraChartLineSeries* pLine = Add<CZaraChartLineSeries>(1, 3);
    pLine->SetFilled(TRUE);
    DrawKey(pLine, CZaraRect(10.0, 10.0, 38.0, 28.0));
    EXPECT_TRUE(All(inner, 0x00FF00u));
    m_canvas.Clear();
    pLine->RemoveDataPoints(2, 1);
    DrawKey(pLine, CZaraRect(10.0, 10.0, 38.0, 28.0));
    EXPECT_EQ(0x000000u, m_canvas.At(20, 13));
    EXPECT_EQ(0xFF0000u, m_canvas.At(20, 19));
}

// A filled line's rectangle key no taller than its outline narrows the
// outline as its line key does, so the fill still shows.
TEST_F(ChartLegendKeyTest, ALowAreaKeyOfAFilledLineNarrowsItsOutline)
{
    CZaraChartLineSeries* pLine = Add<CZaraChartLineSeries>(1, 3);
    pLine->SetFilled(TRUE);
    DAROChartFormatLine& line = pLine->GetDataPointFormat(-1, FALSE)->m_elementFormat.Outline();
    line.m_dblWidth = 6.0;
    // 6 high: the outline is 6 / 1 - 2 = 4 wide and leaves a row of fill;
    // at its full width it would cover the key.
    DrawKey(pLine, CZaraRect(10.0, 20.0, 38.0, 26.0));
    EXPECT_TRUE(All(CRect(14, 18, 34, 22), 0xFF0000u));
    EXPECT_TRUE(All(CRect(14, 22, 34, 23), 0x00FF00u));
    EXPECT_TRUE(All(CRect(14, 23, 34, 26), 0xFF0000u));
    EXPECT_EQ(0x000000u, m_canvas.At(24, 17));
    EXPECT_EQ(6.0, line.m_dblWidth);
    // A taller key keeps the full width.
    m_canvas.Clear();
    DrawKey(pLine, CZaraRect(10.0, 20.0, 38.0, 40.0));
    EXPECT_TRUE(All(CRect(14, 17, 34, 23), 0xFF0000u));
    EXPECT_TRUE(All(CRect(14, 23, 34, 36), 0x00FF00u));
}

TEST_F(ChartLegendKeyTest, KeysFromAKeyFormatUseItsBrushes)
{
    CZaraChartSeries* pLine = Add<CZaraChartLineSeries>(1, 2);
    CZaraChartSeries* pBar = Add<CZaraChartBarSeries>(8, 2);
    DAROChartLegendCellFormat format;
    format.m_brKeyFill.SetColor(kGreen);
    format.m_keyLine.m_brLine.SetColor(kBlue);
    format.m_keyLine.m_dblWidth = 2.0;
    format.m_brMarkerFill.SetColor(kYellow);
    format.m_markerLine.m_brLine.SetColor(kYellow);
    format.m_bMarkerShown = TRUE;
    format.m_nMarkerSize = 8;
    m_canvas.Paint([&](CZaraGraphicsManager* pGM) {
        pLine->GetChartImpl()->DrawLegendCellKey(pGM, CZaraRect(10.0, 10.0, 38.0, 30.0), format, pLine, -1);
        pBar->GetChartImpl()->DrawLegendCellKey(pGM, CZaraRect(50.0, 10.0, 78.0, 30.0), format, pBar, -1);
    });
    EXPECT_EQ(0x0000FFu, m_canvas.At(11, 20));
    EXPECT_EQ(0xFFFF00u, m_canvas.At(24, 20));
    EXPECT_EQ(0x000000u, m_canvas.At(11, 12));
    EXPECT_TRUE(All(CRect(53, 13, 75, 27), 0x00FF00u));
    EXPECT_EQ(0x0000FFu, m_canvas.At(50, 20));
}

// A separate legend's key format decides the key of every kind: box plots,
// pyramids and funnels fill and outline the rectangle with its brushes (not
// a drawing of their own in the series' colours), histograms and long data
// draw its line, at least 1 and at most 7 pixels wide.
TEST_F(ChartLegendKeyTest, EveryKindDrawsAFormatKeyInTheFormatsBrushes)
{
    enum Kind { RECT, LINE };
    CZaraChartSeries* pBoxPlot = new CZaraChartBoxPlotSeries(&m_chart);
    CZaraChartSeries* pPyramid = new CZaraChartPyramidSeries(&m_chart, 4);
    CZaraChartSeries* pFunnel = new CZaraChartFunnelSeries(&m_chart, 6);
    CZaraChartSeries* pHistogram = new CZaraChartHistogramSeries(&m_chart, 1);
    CZaraChartSeries* pLong = new CZaraChartLongSeries(&m_chart, 4, 4);
    const struct {
        CZaraChartSeries* pSeries;
        Kind kind;
        double dblLineWidth;
        int nRows;  // blue rows of a line key
    } cases[] = {
        {pBoxPlot, RECT, 2.0, 0}, {pPyramid, RECT, 2.0, 0}, {pFunnel, RECT, 2.0, 0},
        {pHistogram, LINE, 3.0, 3}, {pHistogram, LINE, 12.0, 7}, {pHistogram, LINE, 0.25, 1},
        {pLong, LINE, 3.0, 3},      {pLong, LINE, 12.0, 7},      {pLong, LINE, 0.25, 1},
    };
    for (CZaraChartSeries* p : {pBoxPlot, pPyramid, pFunnel, pHistogram, pLong}) {
        m_chart.AddSeries(p);
        p->AddDataPointY(2.0);
        DAROChartFormatSeries* pFormat = p->GetDataPointFormat(-1, FALSE);
        pFormat->m_elementFormat.Fill().SetColor(kRed);
        pFormat->m_elementFormat.Outline().m_brLine.SetColor(kRed);
    }
    for (const auto& c : cases) {
        DAROChartLegendCellFormat format;
        format.m_brKeyFill.SetColor(kGreen);
        format.m_keyLine.m_brLine.SetColor(kBlue);
        format.m_keyLine.m_dblWidth = c.dblLineWidth;
        m_canvas.Clear();
        m_canvas.Paint([&](CZaraGraphicsManager* pGM) {
            c.pSeries->GetChartImpl()->DrawLegendCellKey(pGM, CZaraRect(10.0, 10.0, 38.0, 30.0), format, c.pSeries,
                                                        -1);
        });
        const char* pszClass = c.pSeries->GetRuntimeClass()->m_lpszClassName;
        if (c.kind == RECT) {
            EXPECT_TRUE(All(CRect(13, 13, 35, 27), 0x00FF00u)) << pszClass;
            EXPECT_EQ(0x0000FFu, m_canvas.At(10, 20)) << pszClass;
            EXPECT_EQ(0x0000FFu, m_canvas.At(24, 10)) << pszClass;
        } else {
            int nBlue = 0;
            for (int y = 0; y < 60; y++)
                nBlue += m_canvas.At(24, y) == 0x0000FFu ? 1 : 0;
            EXPECT_EQ(c.nRows, nBlue) << pszClass << " " << c.dblLineWidth;
            EXPECT_TRUE(All(CRect(12, 20 - c.nRows / 2, 36, 20 - c.nRows / 2 + c.nRows), 0x0000FFu))
                << pszClass << " " << c.dblLineWidth;
            EXPECT_EQ(0x000000u, m_canvas.At(24, 12)) << pszClass;
        }
    }
}

// A kind without a format key of its own, such as a surface, fills the
// key with the format's key fill, not with a level of its own.
TEST_F(ChartLegendKeyTest, AFormatKeyOfAKindWithoutItsOwnIsTheKeyFill)
{
    CZaraChartSurfaceSeries* pSurface = new CZaraChartSurfaceSeries(&m_chart);
    m_chart.AddSeries(pSurface);
    pSurface->AddDataPointY(2.0);
    ASSERT_NE(nullptr, pSurface->GetChartImpl());
    DAROChartLegendCellFormat format;
    format.m_brKeyFill.SetColor(kGreen);
    format.m_keyLine.m_brLine.SetColor(kBlue);
    m_canvas.Paint([&](CZaraGraphicsManager* pGM) {
        pSurface->GetChartImpl()->DrawLegendCellKey(pGM, CZaraRect(10.0, 10.0, 38.0, 30.0), format, pSurface, 0);
    });
    EXPECT_TRUE(All(CRect(10, 10, 38, 30), 0x00FF00u));
    EXPECT_EQ(0x000000u, m_canvas.At(40, 20));
}

// Pies show a separate legend's key as an ellipse in its key brushes, and
// bubbles as a marker of its shape and marker brushes as high as the key,
// never in the series' own colours.
TEST_F(ChartLegendKeyTest, PieAndBubbleFormatKeysTakeTheFormatsShapeAndBrushes)
{
    CZaraChartSeries* pPie = new CZaraChartPieSeries(&m_chart, 2);
    CZaraChartSeries* pBubble = new CZaraChartBubbleSeries(&m_chart);
    for (CZaraChartSeries* p : {pPie, pBubble}) {
        m_chart.AddSeries(p);
        p->AddDataPointY(2.0);
        DAROChartFormatSeries* pFormat = p->GetDataPointFormat(-1, FALSE);
        pFormat->m_elementFormat.Fill().SetColor(kRed);
        pFormat->m_elementFormat.Outline().m_brLine.SetColor(kRed);
        pFormat->m_marker.Fill().SetColor(kRed);
        pFormat->m_marker.Outline().m_brLine.SetColor(kRed);
    }
    DAROChartLegendCellFormat format;
    format.m_brKeyFill.SetColor(kGreen);
    format.m_keyLine.m_brLine.SetColor(kBlue);
    format.m_keyLine.m_dblWidth = 1.0;
    format.m_brMarkerFill.SetColor(kYellow);
    format.m_markerLine.m_brLine.SetColor(kYellow);
    format.m_nMarkerShape = 0;
    format.m_sizeScaleRatio = CZaraSize(1.5, 2.0);
    EXPECT_EQ(CZaraSize(39.0, 52.0), pPie->GetChartImpl()->GetLegendKeySizeFormat(format, pPie));

    const struct {
        CZaraChartSeries* pSeries;
        CZaraRect rect;
        CPoint ptInside;   // the key's colour
        CPoint ptOutside;  // nothing: a corner of the pie's square, beyond the bubble's height
        DWORD dwColor;
    } cases[] = {
        {pPie, CZaraRect(10.0, 10.0, 36.0, 36.0), CPoint(23, 23), CPoint(12, 12), 0x00FF00u},
        {pBubble, CZaraRect(10.0, 10.0, 50.0, 30.0), CPoint(30, 20), CPoint(44, 20), 0xFFFF00u},
    };
    for (const auto& c : cases) {
        m_canvas.Clear();
        m_canvas.Paint([&](CZaraGraphicsManager* pGM) {
            c.pSeries->GetChartImpl()->DrawLegendCellKey(pGM, c.rect, format, c.pSeries, -1);
        });
        const char* pszClass = c.pSeries->GetRuntimeClass()->m_lpszClassName;
        EXPECT_EQ(c.dwColor, m_canvas.At(c.ptInside.x, c.ptInside.y)) << pszClass;
        EXPECT_EQ(0x000000u, m_canvas.At(c.ptOutside.x, c.ptOutside.y)) << pszClass;
        int nRed = 0;
        for (int y = 0; y < 60; y++)
            for (int x = 0; x < 100; x++)
                nRed += m_canvas.At(x, y) == 0xFF0000u ? 1 : 0;
        EXPECT_EQ(0, nRed) << pszClass;
        // The pie's ellipse is outlined in the key's line brush, 1 inside the key.
        if (c.pSeries == pPie) {
            const DWORD dwEdge = m_canvas.At(11, 23);
            EXPECT_GT(dwEdge & 0xFFu, 0xC0u) << std::hex << dwEdge;
            EXPECT_LT((dwEdge >> 8) & 0xFFu, 0x40u) << std::hex << dwEdge;
        }
    }
}

}  // namespace chart_legend_key_test_unit
