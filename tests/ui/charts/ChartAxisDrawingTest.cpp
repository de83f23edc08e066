// Axes draw their tick marks, scroll bars and grid lines through the chart.

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "../visual/VisualTestCanvas.h"
#include "CZaraChartAxis.h"
#include "CZaraChartAxisPolarX.h"
#include "CZaraChartPolarSeries.h"
#include "CZaraChartSeries.h"
#include "CZaraChartTernaryAxis.h"
#include "ChartTestHelpers.h"
#include "ZaraChartGlobals.h"

namespace {

struct DrawnLine {
    CZaraPoint ptFrom;
    CZaraPoint ptTo;
    double dblValue;
    BOOL bMajor;
};

// Records the tick marks and grid lines it is asked to draw, then draws them.
class CLineRecordingChart : public CTestChart {
public:
    void OnDrawTickMark(CZaraGraphicsManager* pGM, const CZaraPoint& ptFrom, const CZaraPoint& ptTo,
                        const DAROChartFormatLine& format, double dblValue, BOOL bMajor) override
    {
        m_ticks.push_back({ptFrom, ptTo, dblValue, bMajor});
        Note('t');
        CTestChart::OnDrawTickMark(pGM, ptFrom, ptTo, format, dblValue, bMajor);
    }
    void OnDrawGridLine(CZaraGraphicsManager* pGM, const CZaraPoint& ptFrom, const CZaraPoint& ptTo,
                        CZaraChartAxis* pAxis, double dblValue, const DAROChartFormatLine& format,
                        BOOL bMajor) override
    {
        m_grid.push_back({ptFrom, ptTo, dblValue, bMajor});
        Note('g');
        CTestChart::OnDrawGridLine(pGM, ptFrom, ptTo, pAxis, dblValue, format, bMajor);
    }
    void OnFillAxisInterlace(CZaraGraphicsManager* pGM, const CZaraRect& rect, const CZaraBrush& brush) override
    {
        m_bands.push_back(rect);
        Note('b');
        CTestChart::OnFillAxisInterlace(pGM, rect, brush);
    }
    void OnDrawAxisLabel(CZaraGraphicsManager* pGM, double dblValue, const CString& strText, CZaraChartAxis* pAxis,
                         const CZaraRect& rectLabel, const CZaraRect& rectLabels,
                         const CZaraRect& rectDiagram) override
    {
        m_labels.push_back({dblValue, strText, rectLabel});
        Note('l');
        CTestChart::OnDrawAxisLabel(pGM, dblValue, strText, pAxis, rectLabel, rectLabels, rectDiagram);
    }
    struct Label {
        double dblValue;
        CString strText;
        CZaraRect rect;
    };
    // The kinds drawn, in order, each run of one kind noted once.
    void Note(char c)
    {
        if (m_strOrder.empty() || m_strOrder.back() != c)
            m_strOrder += c;
    }
    std::string m_strOrder;
    std::vector<DrawnLine> m_ticks;
    std::vector<DrawnLine> m_grid;
    std::vector<CZaraRect> m_bands;
    std::vector<Label> m_labels;
};

// A 300 x 200 chart with one series, laid out, in a canvas of its size.
class ChartAxisDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_chart.SetRect(CZaraRect(0.0, 0.0, 300.0, 200.0));
        CZaraChartSeries* pSeries = m_chart.GetSeries(0);
        for (double v : {3.0, 7.0, 5.0})
            pSeries->AddDataPointY(v);
        m_chart.RecalcLayout(m_canvas.GM());
        m_pY = m_chart.GetChartAxis(0);
        m_pX = m_chart.GetChartAxis(2);
        m_canvas.Clear();
    }

    // The major values of the Y axis' displayed range.
    std::vector<double> MajorValues() const
    {
        std::vector<double> values;
        for (double v = m_pY->GetMinDisplayedValue(); v <= m_pY->GetMaxDisplayedValue() + 1e-9;
             v += m_pY->GetMajorUnit())
            values.push_back(v);
        return values;
    }

    void DrawYTicks()
    {
        m_chart.m_ticks.clear();
        m_canvas.Paint([&](CZaraGraphicsManager* pGM) { m_pY->OnDrawTickMarks(pGM, m_chart.m_diagramAreaRect); });
    }

    CCanvas m_canvas = CCanvas(300, 200);
    CLineRecordingChart m_chart;
    CZaraChartAxis* m_pY = NULL;
    CZaraChartAxis* m_pX = NULL;
};

}  // namespace

TEST_F(ChartAxisDrawingTest, MajorTickMarksOfEachTypeOnAVerticalAxis)
{
    ASSERT_GT(m_pY->GetMajorUnit(), 0.0);
    const std::vector<double> values = MajorValues();
    const double x = m_pY->m_ptAxisStart.x;
    const double len = m_pY->GetMajorTickMarkLen(TRUE);
    ASSERT_GT(len, 0.0);

    // Outside (the default): from the left of the line to the line.
    m_pY->m_nMajorTickMarkType = 2;
    DrawYTicks();
    ASSERT_EQ(values.size(), m_chart.m_ticks.size());
    for (size_t i = 0; i < values.size(); i++) {
        const DrawnLine& tick = m_chart.m_ticks[i];
        EXPECT_DOUBLE_EQ(values[i], tick.dblValue);
        EXPECT_TRUE(tick.bMajor);
        EXPECT_DOUBLE_EQ(x - len, tick.ptFrom.x);
        EXPECT_DOUBLE_EQ(x, tick.ptTo.x);
        EXPECT_DOUBLE_EQ(m_pY->ScreenPointFromValue(values[i], TRUE).y, tick.ptFrom.y);
        EXPECT_DOUBLE_EQ(tick.ptFrom.y, tick.ptTo.y);
    }
    // Inside: towards the plot area.
    m_pY->m_nMajorTickMarkType = 1;
    DrawYTicks();
    ASSERT_FALSE(m_chart.m_ticks.empty());
    EXPECT_DOUBLE_EQ(x + len, m_chart.m_ticks[0].ptFrom.x);
    // Cross: both sides alike.
    m_pY->m_nMajorTickMarkType = 3;
    DrawYTicks();
    ASSERT_FALSE(m_chart.m_ticks.empty());
    EXPECT_DOUBLE_EQ(x - len, m_chart.m_ticks[0].ptFrom.x);
    EXPECT_DOUBLE_EQ(x + len, m_chart.m_ticks[0].ptTo.x);
    // None.
    m_pY->m_nMajorTickMarkType = 0;
    DrawYTicks();
    EXPECT_TRUE(m_chart.m_ticks.empty());
}

TEST_F(ChartAxisDrawingTest, HorizontalAxisAndReversedPerpendicularAxis)
{
    const double y = m_pX->m_ptAxisStart.y;
    const double len = m_pX->GetMajorTickMarkLen(TRUE);
    m_pX->m_nMajorTickMarkType = 2;
    m_chart.m_ticks.clear();
    m_canvas.Paint([&](CZaraGraphicsManager* pGM) { m_pX->OnDrawTickMarks(pGM, m_chart.m_diagramAreaRect); });
    ASSERT_FALSE(m_chart.m_ticks.empty());
    // Outside a bottom axis is downwards.
    EXPECT_DOUBLE_EQ(y + len, m_chart.m_ticks[0].ptFrom.y);

    // With the X axis reversed, outside marks of the Y axis point inside.
    m_pY->m_nMajorTickMarkType = 2;
    m_pX->m_bReversed = TRUE;
    DrawYTicks();
    ASSERT_FALSE(m_chart.m_ticks.empty());
    EXPECT_DOUBLE_EQ(m_pY->m_ptAxisStart.x + m_pY->GetMajorTickMarkLen(TRUE), m_chart.m_ticks[0].ptFrom.x);
}

TEST_F(ChartAxisDrawingTest, MinorMarksOnlyWithinTheAxisLine)
{
    m_pY->m_nMajorTickMarkType = 0;
    m_pY->m_nMinorTickMarkType = 1;
    DrawYTicks();
    const size_t nIntervals = MajorValues().size() - 1;
    // A value axis crosses at zero: the minor marks start at each major value,
    // the top one included, and those beyond it fall outside the line.
    EXPECT_EQ(nIntervals * 5 + 1, m_chart.m_ticks.size());
    for (const DrawnLine& tick : m_chart.m_ticks) {
        EXPECT_FALSE(tick.bMajor);
        EXPECT_TRUE(m_pY->IsPointInAxisRange(tick.ptTo));
        EXPECT_DOUBLE_EQ(m_pY->m_ptAxisStart.x + m_pY->GetMinorTickMarkLen(TRUE), tick.ptFrom.x);
    }
}

TEST_F(ChartAxisDrawingTest, LogAxisMinorMarksEvenlyBetweenPowers)
{
    m_pY->SetLogScale(TRUE);
    m_pY->SetDisplayedRange(1.0, 100.0);
    m_pY->SetMajorUnit(10.0);
    m_pY->m_nMajorTickMarkType = 0;
    m_pY->m_nMinorTickMarkType = 2;
    m_pY->m_nMinorCount = 5;
    DrawYTicks();
    // Five a decade, and the top power's own.
    ASSERT_EQ(11u, m_chart.m_ticks.size());
    const double first[] = {1.0, 2.8, 4.6, 6.4, 8.2};
    for (int i = 0; i < 5; i++)
        EXPECT_NEAR(first[i], m_chart.m_ticks[i].dblValue, 1e-9);
    EXPECT_NEAR(10.0, m_chart.m_ticks[5].dblValue, 1e-9);
    EXPECT_NEAR(28.0, m_chart.m_ticks[6].dblValue, 1e-9);
    EXPECT_NEAR(100.0, m_chart.m_ticks[10].dblValue, 1e-9);
}

TEST_F(ChartAxisDrawingTest, NoMarksWithoutAMajorUnitOrWhenHidden)
{
    m_pY->SetMajorUnit(0.0);
    DrawYTicks();
    EXPECT_TRUE(m_chart.m_ticks.empty());
    CZaraChartAxis loose;
    m_canvas.Paint([&](CZaraGraphicsManager* pGM) { loose.OnDrawTickMarks(pGM, CZaraRect()); });
    // The scroll bar is not shown while the whole range is displayed.
    EXPECT_FALSE(m_pY->OnDrawScrollBar(m_canvas.GM(), m_pY->m_rectScrollBar));
    EXPECT_FALSE(m_pY->DrawScrollBar(m_canvas.GM()));
}

// The walk used to add the unit and stop at the maximum plus an absolute
// 3 DBL_EPSILON: far from zero a rounding step is larger, and the top value
// lost its tick, grid line and label.
TEST_F(ChartAxisDrawingTest, TheTopValueOfARangeFarFromZeroKeepsItsTickGridLineAndLabel)
{
    struct {
        double dblLow, dblHigh;         // the data
        double dblMin, dblMax, dblUnit;  // the axis it gets
    } cases[] = {
        {35.4, 36.3, 35.2, 36.6, 0.2},
        {47.1, 47.43, 47.0, 47.6, 0.1},
        {1001.1, 1002.0, 1001.0, 1002.4, 0.2},
        {63.1, 63.43, 63.0, 63.6, 0.1},
        {12.3, 13.2, 12.2, 13.6, 0.2},  // kept its top before too
        {35.4, 38.1, 34.0, 39.0, 1.0},
    };
    for (const auto& c : cases) {
        CZaraChartSeries* pSeries = m_chart.GetSeries(0);
        pSeries->RemoveAllDataPoints();
        for (double v : {c.dblLow, (c.dblLow + c.dblHigh) / 2.0, c.dblHigh})
            pSeries->AddDataPointY(v);
        m_chart.SetDirty(TRUE, FALSE);
        m_chart.RecalcLayout(m_canvas.GM());
        ASSERT_NEAR(c.dblMin, m_pY->GetMinDisplayedValue(), 1e-9) << c.dblLow;
        ASSERT_NEAR(c.dblMax, m_pY->GetMaxDisplayedValue(), 1e-9) << c.dblLow;
        ASSERT_NEAR(c.dblUnit, m_pY->GetMajorUnit(), 1e-12) << c.dblLow;
        const int nValues = static_cast<int>(std::lround((c.dblMax - c.dblMin) / c.dblUnit)) + 1;

        m_chart.m_ticks.clear();
        m_chart.m_grid.clear();
        m_chart.m_labels.clear();
        m_pY->m_bLabelSkipping = FALSE;
        m_canvas.Paint([&](CZaraGraphicsManager* pGM) {
            m_pY->OnDrawTickMarks(pGM, m_chart.m_diagramAreaRect);
            m_pY->OnDrawMajorGridLines(pGM, m_chart.m_diagramAreaRect);
            m_pY->OnDrawAxisLabels(pGM, m_chart.m_diagramAreaRect);
        });
        std::vector<double> ticks, grid, labels;
        for (const DrawnLine& line : m_chart.m_ticks)
            if (line.bMajor)
                ticks.push_back(line.dblValue);
        for (const DrawnLine& line : m_chart.m_grid)
            if (grid.empty() || grid.back() != line.dblValue)
                grid.push_back(line.dblValue);
        for (const auto& label : m_chart.m_labels)
            labels.push_back(label.dblValue);
        for (const auto* pValues : {&ticks, &grid, &labels}) {
            ASSERT_EQ(static_cast<size_t>(nValues), pValues->size()) << c.dblLow;
            for (int k = 0; k < nValues; k++)
                EXPECT_NEAR(c.dblMin + k * c.dblUnit, (*pValues)[static_cast<size_t>(k)], 1e-9) << c.dblLow << " " << k;
        }
        CString strTop;
        m_pY->GetDisplayedLabel(c.dblMax, strTop);
        EXPECT_EQ(strTop, m_chart.m_labels.back().strText);
    }
}

TEST_F(ChartAxisDrawingTest, MajorGridLinesAcrossThePlotAreaWithHitRects)
{
    m_pY->m_majorGridFormat.m_brLine.SetColor(CZaraColor(1.0, 0.0, 0.0, 1.0));
    m_canvas.Paint([&](CZaraGraphicsManager* pGM) { m_pY->OnDrawMajorGridLines(pGM, m_chart.m_diagramAreaRect); });
    const std::vector<double> values = MajorValues();
    // One segment per value and per plot rect standing on the axis (the
    // hidden secondary axes stand on it too), one hit rect per value.
    CArray<CZaraRect, const CZaraRect&> arRects;
    m_pY->GetPlotAreaRects(arRects);
    const size_t nRects = static_cast<size_t>(arRects.GetSize());
    ASSERT_EQ(values.size() * nRects, m_chart.m_grid.size());
    ASSERT_EQ(values.size(), static_cast<size_t>(m_pY->m_arMajorGridHitRects.GetSize()));
    const CZaraRect rectPlot = m_pY->GetPlotAreaRect();
    for (size_t i = 0; i < values.size(); i++) {
        const DrawnLine& line = m_chart.m_grid[i * nRects];
        EXPECT_DOUBLE_EQ(values[i], line.dblValue);
        EXPECT_TRUE(line.bMajor);
        EXPECT_DOUBLE_EQ(rectPlot.left, line.ptFrom.x);
        EXPECT_DOUBLE_EQ(rectPlot.right, line.ptTo.x);
        const CRect& hit = m_pY->m_arMajorGridHitRects[static_cast<INT_PTR>(i)];
        EXPECT_EQ(static_cast<int>(line.ptFrom.y - 4.0), hit.top);
        EXPECT_EQ(static_cast<int>(line.ptFrom.y + 4.0), hit.bottom);
    }
    // The middle line in red pixels.
    const DrawnLine& middle = m_chart.m_grid[values.size() / 2 * nRects];
    EXPECT_EQ(0xFF0000u, m_canvas.At(static_cast<int>((middle.ptFrom.x + middle.ptTo.x) / 2),
                                     static_cast<int>(middle.ptFrom.y)));

    // Hidden grid: nothing drawn and the old hit rects stay.
    m_chart.m_grid.clear();
    m_pY->ShowMajorGrid(FALSE);
    m_pY->OnDrawMajorGridLines(m_canvas.GM(), m_chart.m_diagramAreaRect);
    EXPECT_TRUE(m_chart.m_grid.empty());
    EXPECT_EQ(values.size(), static_cast<size_t>(m_pY->m_arMajorGridHitRects.GetSize()));
}

TEST_F(ChartAxisDrawingTest, SplitAxesGiveOneSegmentPerBandAndOneHitRect)
{
    m_pY->Split(50.0, 10, NULL, TRUE);
    m_chart.RecalcLayout(m_canvas.GM());
    m_pX->ShowMajorGrid(TRUE);
    m_chart.m_grid.clear();
    m_pX->OnDrawMajorGridLines(m_canvas.GM(), m_chart.m_diagramAreaRect);
    const INT_PTR nLines = m_pX->m_arMajorGridHitRects.GetSize();
    ASSERT_GT(nLines, 0);
    CArray<CZaraRect, const CZaraRect&> arRects;
    m_pX->GetPlotAreaRects(arRects);
    ASSERT_GE(arRects.GetSize(), 2);
    EXPECT_EQ(static_cast<size_t>(arRects.GetSize() * nLines), m_chart.m_grid.size());
    // The two bands of the split axes give two different segments of one line.
    const DrawnLine& first = m_chart.m_grid[0];
    const DrawnLine& second = m_chart.m_grid[1];
    EXPECT_DOUBLE_EQ(first.ptFrom.x, second.ptFrom.x);
    EXPECT_NE(first.ptFrom.y, second.ptFrom.y);
    EXPECT_DOUBLE_EQ(first.ptFrom.x, m_pX->m_arMajorGridHitRects[0].left + 4.0);
}

TEST_F(ChartAxisDrawingTest, MinorGridLinesAtEveryMinorValue)
{
    m_pY->m_bShowMinorGrid = TRUE;
    m_pY->OnDrawMinorGridLines(m_canvas.GM(), m_chart.m_diagramAreaRect);
    const size_t nIntervals = MajorValues().size() - 1;
    // Every minor value, the one at the maximum unless the sum of the steps
    // drifts above it.
    ASSERT_GE(m_chart.m_grid.size(), nIntervals * 5);
    EXPECT_LE(m_chart.m_grid.size(), nIntervals * 5 + 1);
    EXPECT_DOUBLE_EQ(m_pY->GetMinDisplayedValue(), m_chart.m_grid[0].dblValue);
    EXPECT_NEAR(m_pY->GetMajorUnit() / 5.0, m_chart.m_grid[1].dblValue - m_chart.m_grid[0].dblValue, 1e-9);
    EXPECT_EQ(m_chart.m_grid.size(), static_cast<size_t>(m_pY->m_arMinorGridHitRects.GetSize()));
    for (const DrawnLine& line : m_chart.m_grid)
        EXPECT_FALSE(line.bMajor);

    // The chart's step draws the minor lines before the major ones.
    m_chart.m_grid.clear();
    m_chart.OnDrawGridLines(m_canvas.GM(), m_chart.m_diagramAreaRect);
    ASSERT_FALSE(m_chart.m_grid.empty());
    EXPECT_FALSE(m_chart.m_grid.front().bMajor);
    EXPECT_TRUE(m_chart.m_grid.back().bMajor);
}

TEST_F(ChartAxisDrawingTest, ScrollBarOfAZoomedAxisWithItsThumb)
{
    m_pY->SetScrollRange(0.0, 100.0);
    m_pY->SetDisplayedRange(40.0, 60.0);
    m_pY->ShowScrollBar(TRUE);
    ASSERT_TRUE(m_pY->IsScrollBarVisible());
    m_pY->m_rectScrollBar = CZaraRect(20.0, m_pY->m_ptAxisEnd.y, 30.0, m_pY->m_ptAxisStart.y);
    BOOL bDrawn = FALSE;
    m_canvas.Paint([&](CZaraGraphicsManager* pGM) { bDrawn = m_pY->DrawScrollBar(pGM); });
    EXPECT_TRUE(bDrawn);
    // The thumb stands for 40 to 60 of 0 to 100: the middle fifth.
    const CZaraRect& thumb = m_pY->m_rectThumb;
    const double dblLength = m_pY->m_ptAxisStart.y - m_pY->m_ptAxisEnd.y;
    EXPECT_NEAR(dblLength / 5.0, thumb.Height(), 1.0);
    EXPECT_NEAR((m_pY->m_ptAxisStart.y + m_pY->m_ptAxisEnd.y) / 2.0, (thumb.top + thumb.bottom) / 2.0, 1.0);
    auto dib = [](const CZaraBrush& brush) {
        const COLORREF cr = brush.GetColor();
        return static_cast<DWORD>(GetRValue(cr)) << 16 | static_cast<DWORD>(GetGValue(cr)) << 8 | GetBValue(cr);
    };
    const CZaraChartColorTheme& colors = m_chart.GetColors();
    const int yMid = static_cast<int>((thumb.top + thumb.bottom) / 2.0);
    const int yBar = static_cast<int>(m_pY->m_ptAxisEnd.y) + 5;
    // The thumb's brush is a gradient: not the bar's fill, not the background.
    EXPECT_NE(dib(colors.GetBrush(0)), m_canvas.At(25, yMid));
    EXPECT_NE(0u, m_canvas.At(25, yMid));
    EXPECT_EQ(dib(colors.GetBrush(0)), m_canvas.At(25, yBar));
    EXPECT_EQ(dib(colors.GetBrush(15)), m_canvas.At(20, yBar));
    EXPECT_EQ(0u, m_canvas.At(35, yBar));
}

TEST_F(ChartAxisDrawingTest, InterlacedBandsEveryOtherIntervalFromTheFirst)
{
    const std::vector<double> values = MajorValues();
    ASSERT_GE(values.size(), 5u);
    CArray<CZaraRect, const CZaraRect&> arRects;
    m_pY->GetPlotAreaRects(arRects);
    const size_t nRects = static_cast<size_t>(arRects.GetSize());
    m_pY->m_bInterlaced = TRUE;
    m_pY->m_brInterlace.SetColor(CZaraColor(1.0, 0.0, 0.0, 1.0));
    m_canvas.Paint(
        [&](CZaraGraphicsManager* pGM) { m_chart.OnDrawAxesInterlacedBands(pGM, m_chart.m_diagramAreaRect); });
    // Bands between the 1st and 2nd, the 3rd and 4th values, once per plot rect.
    const size_t nBands = (values.size() - 1 + 1) / 2;
    ASSERT_EQ(nBands * nRects, m_chart.m_bands.size());
    const CZaraRect& band = m_chart.m_bands[0];
    EXPECT_DOUBLE_EQ(m_pY->ScreenPointFromValue(values[1], TRUE).y, band.top);
    EXPECT_DOUBLE_EQ(m_pY->ScreenPointFromValue(values[0], TRUE).y, band.bottom);
    const CZaraRect rectPlot = m_pY->GetPlotAreaRect();
    EXPECT_DOUBLE_EQ(rectPlot.left, band.left);
    EXPECT_DOUBLE_EQ(rectPlot.right, band.right);
    // Red inside the first band, not in the second interval.
    const int x = static_cast<int>((rectPlot.left + rectPlot.right) / 2);
    auto yBetween = [&](double a, double b) {
        return static_cast<int>((m_pY->ScreenPointFromValue(a, TRUE).y + m_pY->ScreenPointFromValue(b, TRUE).y) / 2);
    };
    EXPECT_EQ(0xFF0000u, m_canvas.At(x, yBetween(values[0], values[1])));
    EXPECT_NE(0xFF0000u, m_canvas.At(x, yBetween(values[1], values[2])));

    // Step 3 from the second interval: the band after the 2nd value only.
    m_chart.m_bands.clear();
    m_pY->m_nInterlaceStep = 3;
    m_pY->m_nFirstInterlacedInterval = 1;
    m_pY->OnFillInterlacedBands(m_canvas.GM(), m_chart.m_diagramAreaRect);
    ASSERT_EQ(nRects, m_chart.m_bands.size());
    EXPECT_DOUBLE_EQ(m_pY->ScreenPointFromValue(values[2], TRUE).y, m_chart.m_bands[0].top);
    EXPECT_DOUBLE_EQ(m_pY->ScreenPointFromValue(values[1], TRUE).y, m_chart.m_bands[0].bottom);

    // Without the flag the chart's step skips the axis.
    m_chart.m_bands.clear();
    m_pY->m_bInterlaced = FALSE;
    m_chart.OnDrawAxesInterlacedBands(m_canvas.GM(), m_chart.m_diagramAreaRect);
    EXPECT_TRUE(m_chart.m_bands.empty());
}

// In fixed interval mode each interval holds label-step values: marks, grid
// lines, bands and labels stand at every label step, one per interval.
TEST_F(ChartAxisDrawingTest, FixedIntervalsMarkEveryLabelStepValue)
{
    const struct {
        int nLabelStep;
        std::vector<double> values;                   // ticks, grid lines and labels
        std::vector<std::pair<double, double>> bands;  // filled from, to
    } cases[] = {
        {1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}}},
        {2, {0, 2, 4, 6, 8, 10}, {{0, 2}, {4, 6}, {8, 10}}},
        {3, {0, 3, 6, 9}, {{0, 3}, {6, 9}}},
    };
    CArray<CZaraRect, const CZaraRect&> arRects;
    m_pY->GetPlotAreaRects(arRects);
    const size_t nRects = static_cast<size_t>(arRects.GetSize());
    ASSERT_GT(nRects, 0u);
    for (const auto& c : cases) {
        m_pY->SetFixedIntervalWidth(40, c.nLabelStep);
        ASSERT_TRUE(m_pY->m_bFixedIntervalMode);
        m_pY->SetDisplayedRange(0.0, 10.0);
        m_pY->SetMajorUnit(1.0);
        m_pY->m_nMajorTickMarkType = 2;
        m_pY->m_nMinorTickMarkType = 0;
        m_pY->ShowMajorGrid(TRUE);
        m_pY->m_bLabelSkipping = FALSE;
        m_pY->m_bInterlaced = TRUE;
        m_chart.m_ticks.clear();
        m_chart.m_grid.clear();
        m_chart.m_labels.clear();
        m_chart.m_bands.clear();
        m_canvas.Paint([&](CZaraGraphicsManager* pGM) {
            m_pY->OnFillInterlacedBands(pGM, m_chart.m_diagramAreaRect);
            m_pY->OnDrawMajorGridLines(pGM, m_chart.m_diagramAreaRect);
            m_pY->OnDrawTickMarks(pGM, m_chart.m_diagramAreaRect);
            m_pY->OnDrawAxisLabels(pGM, m_chart.m_diagramAreaRect);
        });
        std::vector<double> ticks, grid, labels;
        for (const DrawnLine& line : m_chart.m_ticks)
            ticks.push_back(line.dblValue);
        for (size_t i = 0; i < m_chart.m_grid.size(); i += nRects)
            grid.push_back(m_chart.m_grid[i].dblValue);
        for (const auto& label : m_chart.m_labels)
            labels.push_back(label.dblValue);
        EXPECT_EQ(c.values, ticks) << c.nLabelStep;
        EXPECT_EQ(c.values, grid) << c.nLabelStep;
        EXPECT_EQ(c.values, labels) << c.nLabelStep;
        std::vector<std::pair<double, double>> bands;
        for (size_t i = 0; i < m_chart.m_bands.size(); i += nRects)
            bands.emplace_back(m_chart.m_bands[i].bottom, m_chart.m_bands[i].top);
        std::vector<std::pair<double, double>> expected;
        for (const auto& band : c.bands)
            expected.emplace_back(m_pY->ScreenPointFromValue(band.first, TRUE).y,
                                  m_pY->ScreenPointFromValue(band.second, TRUE).y);
        EXPECT_EQ(expected, bands) << c.nLabelStep;
    }
}

TEST_F(ChartAxisDrawingTest, LabelsAtEveryMajorValueOrEveryNthWhenTheyCollide)
{
    const std::vector<double> values = MajorValues();
    m_pY->m_labelsFormat.m_brText.SetColor(CZaraColor(1.0, 0.0, 0.0, 1.0));
    m_canvas.Paint([&](CZaraGraphicsManager* pGM) { m_pY->OnDrawAxisLabels(pGM, m_chart.m_diagramAreaRect); });
    ASSERT_EQ(values.size(), m_chart.m_labels.size());
    for (size_t i = 0; i < values.size(); i++) {
        const CLineRecordingChart::Label& label = m_chart.m_labels[i];
        CString strText;
        m_pY->GetDisplayedLabel(values[i], strText);
        EXPECT_STREQ(strText, label.strText);
        EXPECT_DOUBLE_EQ(m_pY->m_rectLabels.left, label.rect.left);
        EXPECT_DOUBLE_EQ(m_pY->m_rectLabels.right, label.rect.right);
        EXPECT_NEAR(m_pY->ScreenPointFromValue(values[i], TRUE).y, label.rect.CenterPoint().y, 1e-9);
    }
    // The texts are drawn in the labels rect, in the labels' text brush.
    int nInk = 0;
    const CZaraRect& rectLabels = m_pY->m_rectLabels;
    for (int y = static_cast<int>(rectLabels.top); y < static_cast<int>(rectLabels.bottom); y++) {
        for (int x = static_cast<int>(rectLabels.left); x < static_cast<int>(rectLabels.right); x++)
            nInk += (m_canvas.At(x, y) & 0xFF0000u) != 0u ? 1 : 0;
    }
    EXPECT_GT(nInk, 0);

    // Labels two and a half intervals high: every third one is drawn.
    const double dblDistance = std::fabs(m_pY->ValueToScreenDistance(m_pY->GetMajorUnit()));
    m_pY->m_sizeMaxLabel.cy = 2.5 * dblDistance;
    m_pY->m_bLabelSkipping = TRUE;
    m_pY->m_nAllLabelsIntervalCount = 0;
    m_chart.m_labels.clear();
    m_pY->OnDrawAxisLabels(m_canvas.GM(), m_chart.m_diagramAreaRect);
    ASSERT_EQ((values.size() + 2) / 3, m_chart.m_labels.size());
    EXPECT_DOUBLE_EQ(values[0], m_chart.m_labels[0].dblValue);
    EXPECT_DOUBLE_EQ(values[3], m_chart.m_labels[1].dblValue);
    // With skipping off they all are, overlapping.
    m_pY->m_bLabelSkipping = FALSE;
    m_chart.m_labels.clear();
    m_pY->OnDrawAxisLabels(m_canvas.GM(), m_chart.m_diagramAreaRect);
    EXPECT_EQ(values.size(), m_chart.m_labels.size());
}

TEST_F(ChartAxisDrawingTest, CategoryLabelsBetweenTickMarksStopBeforeTheMaximum)
{
    ASSERT_TRUE(m_pX->IsDisplayDataBetweenTickMarks());
    m_pX->OnDrawAxisLabels(m_canvas.GM(), m_chart.m_diagramAreaRect);
    ASSERT_FALSE(m_chart.m_labels.empty());
    for (const CLineRecordingChart::Label& label : m_chart.m_labels)
        EXPECT_LT(label.dblValue, m_pX->GetMaxDisplayedValue());
    // Each label stands in the middle of its interval.
    const CLineRecordingChart::Label& first = m_chart.m_labels[0];
    const double dblMiddle = (m_pX->ScreenPointFromValue(first.dblValue, TRUE).x +
                              m_pX->ScreenPointFromValue(first.dblValue + m_pX->GetMajorUnit(), TRUE).x) / 2.0;
    EXPECT_NEAR(dblMiddle, first.rect.CenterPoint().x, 1.0);
}

TEST_F(ChartAxisDrawingTest, TheDrawingPassDrawsBandsGridTicksThenLabels)
{
    m_pY->m_bInterlaced = TRUE;
    m_chart.m_strOrder.clear();
    m_canvas.Paint([&](CZaraGraphicsManager* pGM) { m_chart.OnDraw(pGM, m_chart.GetRect(), 1); });
    EXPECT_EQ("bgtl", m_chart.m_strOrder);

    // A 3-D chart (thick walls: ticks and bands on the walls) draws the grid, then the labels.
    m_chart.m_strOrder.clear();
    m_chart.m_grid.clear();
    m_chart.SetCategory(zara::chart::CATEGORY_AREA_3D);
    m_chart.OnDrawDiagram(m_canvas.GM(), m_chart.m_plotAreaRect, m_chart.m_diagramAreaRect);
    EXPECT_EQ("gl", m_chart.m_strOrder);
}

TEST_F(ChartAxisDrawingTest, SplitAxisLabelsStayBelowTheAxisEnd)
{
    CZaraChartAxis* pTop = m_pY->Split(50.0, 10, NULL, TRUE);
    ASSERT_NE(nullptr, pTop);
    m_chart.RecalcLayout(m_canvas.GM());
    // The lower axis ends at the gap: its top label, centred on the end,
    // would reach above it and is moved down, keeping its height.
    CZaraChartAxis* pLower = m_pY->m_dblSplitEndPercent != 0.0 ? m_pY : pTop;
    ASSERT_NE(0.0, pLower->m_dblSplitEndPercent);
    m_chart.m_labels.clear();
    pLower->OnDrawAxisLabels(m_canvas.GM(), m_chart.m_diagramAreaRect);
    ASSERT_FALSE(m_chart.m_labels.empty());
    const CLineRecordingChart::Label& top = m_chart.m_labels.back();
    EXPECT_DOUBLE_EQ(pLower->m_ptAxisEnd.y, top.rect.top);
    const CZaraRect& first = m_chart.m_labels.front().rect;
    EXPECT_NEAR(first.Height(), top.rect.Height(), 1e-9);
    for (const CLineRecordingChart::Label& label : m_chart.m_labels)
        EXPECT_GE(label.rect.top, pLower->m_ptAxisEnd.y);
}

namespace {

// The bounds the axes hold their walks to.
struct CAxisBounds : CZaraChartAxis {
    using CZaraChartAxis::kMaxMinorCount;
    using CZaraChartAxis::kMaxWalkSteps;
};

// Keeps the values of the marks, lines and labels it is asked for and draws
// none of them.
class CValueRecordingChart : public CTestChart {
public:
    void OnDrawTickMark(CZaraGraphicsManager*, const CZaraPoint&, const CZaraPoint&, const DAROChartFormatLine&,
                        double dblValue, BOOL) override
    {
        m_values.push_back(dblValue);
    }
    void OnDrawGridLine(CZaraGraphicsManager*, const CZaraPoint&, const CZaraPoint&, CZaraChartAxis*,
                        double dblValue, const DAROChartFormatLine&, BOOL) override
    {
        m_values.push_back(dblValue);
    }
    void OnDrawAxisLabel(CZaraGraphicsManager*, double dblValue, const CString&, CZaraChartAxis*, const CZaraRect&,
                         const CZaraRect&, const CZaraRect&) override
    {
        m_values.push_back(dblValue);
    }
    std::vector<double> m_values;
};

}  // namespace

// A ternary side walked k * unit up to 100 without a bound: a tiny unit
// stalled the drawing and could take k past the int range.
TEST(ChartTernaryAxisWalkTest, EveryWalkAlongASideStopsAtTheBound)
{
    CValueRecordingChart chart;
    chart.SetCategory(20);
    for (int nID : {CZaraChartVisualObject::AXIS_TERNARY_1, CZaraChartVisualObject::AXIS_TERNARY_2,
                    CZaraChartVisualObject::AXIS_TERNARY_3})
        chart.GetChartAxis(nID)->UpdateAxisPos(CZaraRect(0.0, 0.0, 300.0, 300.0), FALSE);
    CZaraChartTernaryAxis* pC =
        DYNAMIC_DOWNCAST(CZaraChartTernaryAxis, chart.GetChartAxis(CZaraChartVisualObject::AXIS_TERNARY_3));
    ASSERT_NE(nullptr, pC);
    pC->m_bAlwaysVisible = TRUE;
    pC->ShowMajorGrid(TRUE);
    pC->m_bShowMinorGrid = TRUE;
    pC->m_nMajorTickMarkType = 1;
    pC->m_nMinorTickMarkType = 0;
    // A quarter more values along the side than any walk takes.
    const double dblUnit = 100.0 / (CAxisBounds::kMaxWalkSteps * 1.25);
    pC->SetFixedMajorUnit(dblUnit, TRUE);
    const double dblMinor = pC->GetMinorUnit();
    CCanvas canvas(300, 300);
    const CZaraRect rect(0.0, 0.0, 300.0, 300.0);
    struct Case {
        const char* pszWalk;
        std::function<void(CZaraGraphicsManager*)> draw;
        double dblStep;
    } cases[] = {
        {"tick marks", [&](CZaraGraphicsManager* pGM) { pC->OnDrawTickMarks(pGM, rect); }, dblUnit},
        {"major grid", [&](CZaraGraphicsManager* pGM) { pC->OnDrawMajorGridLines(pGM, rect); }, dblUnit},
        // Without the major grid every minor line is drawn.
        {"minor grid",
         [&](CZaraGraphicsManager* pGM) {
             pC->ShowMajorGrid(FALSE);
             pC->OnDrawMinorGridLines(pGM, rect);
             pC->ShowMajorGrid(TRUE);
         },
         dblMinor},
        {"labels", [&](CZaraGraphicsManager* pGM) { pC->OnDrawAxisLabels(pGM, rect); }, dblUnit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWalk);
        chart.m_values.clear();
        canvas.Paint(c.draw);
        ASSERT_GT(chart.m_values.size(), 1000u);
        EXPECT_LE(chart.m_values.size(), static_cast<size_t>(CAxisBounds::kMaxWalkSteps));
        // The walk that is left still runs from 0 in whole steps.
        EXPECT_EQ(0.0, chart.m_values.front());
        EXPECT_NEAR(c.dblStep, chart.m_values[1] - chart.m_values[0], 1e-12);
    }
}

// The minor count is a public field: thousands of minor marks per interval
// used to be walked and drawn one by one.
TEST_F(ChartAxisDrawingTest, AMinorCountOfThousandsIsHeldToTheBound)
{
    m_pY->m_nMajorTickMarkType = 0;
    m_pY->m_nMinorTickMarkType = 1;
    m_pY->m_nMinorCount = CAxisBounds::kMaxMinorCount * 5;
    DrawYTicks();
    const size_t nIntervals = MajorValues().size() - 1;
    const double dblMinor = m_pY->GetMajorUnit() / CAxisBounds::kMaxMinorCount;
    EXPECT_EQ(nIntervals * CAxisBounds::kMaxMinorCount + 1, m_chart.m_ticks.size());
    ASSERT_GE(m_chart.m_ticks.size(), 2u);
    EXPECT_NEAR(dblMinor, m_chart.m_ticks[1].dblValue - m_chart.m_ticks[0].dblValue, 1e-9);

    m_pY->m_bShowMinorGrid = TRUE;
    m_pY->OnDrawMinorGridLines(m_canvas.GM(), m_chart.m_diagramAreaRect);
    ASSERT_GE(m_chart.m_grid.size(), 2u);
    EXPECT_LE(m_chart.m_grid.size(), nIntervals * CAxisBounds::kMaxMinorCount + 1);
    EXPECT_NEAR(dblMinor, m_chart.m_grid[1].dblValue - m_chart.m_grid[0].dblValue, 1e-9);

    // The angular axis of a polar chart divides its 15 degrees the same way.
    CTestChart polar;
    CZaraChartAxis* pAngles = polar.GetChartAxis(CZaraChartVisualObject::AXIS_POLAR_X);
    ASSERT_NE(nullptr, pAngles);
    pAngles->m_nMinorCount = CAxisBounds::kMaxMinorCount * 5;
    pAngles->CalcMajorMinorUnits(NULL);
    EXPECT_DOUBLE_EQ(pAngles->GetMajorUnit() / CAxisBounds::kMaxMinorCount, pAngles->GetMinorUnit());
}

namespace {

// Also counts the bands it is asked to fill.
class CBandRecordingChart : public CValueRecordingChart {
public:
    void OnFillAxisInterlace3D(CZaraGraphicsManager*, const CZaraGeometry&, const CZaraBrush&) override
    {
        m_bands++;
    }
    size_t m_bands = 0;
};

}  // namespace

// The angular axis' bands and labels stepped round the circle by the major
// unit without a bound: the unit is a public field, and a tiny one stalled
// the drawing (below the precision of the angle, for ever).
TEST(ChartPolarAxisWalkTest, BandsAndLabelsRoundTheCircleStopAtTheBound)
{
    CBandRecordingChart chart;
    chart.SetCategory(16);
    CZaraChartPolarSeries* pPolar = new CZaraChartPolarSeries(&chart);
    chart.AddSeries(pPolar);
    pPolar->SetDataPointValue(pPolar->AddDataPointY(1.0), 30.0, CZaraChartValue::COMPONENT_X);
    CZaraChartAxis* pY = chart.GetChartAxis(CZaraChartVisualObject::AXIS_POLAR_Y);
    CZaraChartAxisPolarX* pX =
        DYNAMIC_DOWNCAST(CZaraChartAxisPolarX, chart.GetChartAxis(CZaraChartVisualObject::AXIS_POLAR_X));
    ASSERT_NE(nullptr, pX);
    ASSERT_TRUE(pY->UpdateAxisPos(CZaraRect(0.0, 0.0, 300.0, 300.0), FALSE));
    pX->CalcMajorMinorUnits(NULL);
    ASSERT_TRUE(pX->IsValueAxis());
    CZaraPoint c;
    ASSERT_GT(pX->GetCenterAndRadius(c), 0.0);
    pX->m_bAlwaysVisible = TRUE;
    pX->ShowMajorGrid(TRUE);
    pX->m_bInterlaced = TRUE;
    pX->m_nInterlaceStep = 1;
    pX->m_nFirstInterlacedInterval = 0;
    // A quarter more steps round the circle than any walk takes.
    const double dblUnit = 360.0 / (CAxisBounds::kMaxWalkSteps * 1.25);
    pX->m_dblMajorUnit = dblUnit;
    CCanvas canvas(300, 300);
    const CZaraRect rect(0.0, 0.0, 300.0, 300.0);

    canvas.Paint([&](CZaraGraphicsManager* pGM) { pX->OnFillInterlacedBands(pGM, rect); });
    EXPECT_GT(chart.m_bands, 1000u);
    EXPECT_LE(chart.m_bands, static_cast<size_t>(CAxisBounds::kMaxWalkSteps));

    canvas.Paint([&](CZaraGraphicsManager* pGM) { pX->OnDrawAxisLabels(pGM, rect); });
    ASSERT_GT(chart.m_values.size(), 1000u);
    EXPECT_LE(chart.m_values.size(), static_cast<size_t>(CAxisBounds::kMaxWalkSteps));
    // The labels that are left still run from 0 in whole steps.
    EXPECT_EQ(0.0, chart.m_values.front());
    EXPECT_NEAR(dblUnit, chart.m_values[1] - chart.m_values[0], 1e-12);
}

namespace {

// Keeps whether each mark and grid line it is asked for is a major one.
class CMajorRecordingChart : public CTestChart {
public:
    void OnDrawTickMark(CZaraGraphicsManager*, const CZaraPoint&, const CZaraPoint&, const DAROChartFormatLine&,
                        double dblValue, BOOL bMajor) override
    {
        m_marks.emplace_back(dblValue, bMajor != FALSE);
    }
    void OnDrawGridLine(CZaraGraphicsManager*, const CZaraPoint&, const CZaraPoint&, CZaraChartAxis*,
                        double dblValue, const DAROChartFormatLine&, BOOL bMajor) override
    {
        m_marks.emplace_back(dblValue, bMajor != FALSE);
    }
    std::vector<std::pair<double, bool>> m_marks;
};

}  // namespace

// A ternary side counted its marks round to the next major one by the minor
// count as it was: at zero or below the count was never met, and every mark
// and minor grid line after the first came out minor.
TEST(ChartTernaryAxisWalkTest, AMinorCountOfZeroOrLessMarksLikeOne)
{
    const auto marks = [](int nMinor) {
        CMajorRecordingChart chart;
        chart.SetCategory(20);
        for (int nID : {CZaraChartVisualObject::AXIS_TERNARY_1, CZaraChartVisualObject::AXIS_TERNARY_2,
                        CZaraChartVisualObject::AXIS_TERNARY_3})
            chart.GetChartAxis(nID)->UpdateAxisPos(CZaraRect(0.0, 0.0, 300.0, 300.0), FALSE);
        CZaraChartTernaryAxis* pC =
            DYNAMIC_DOWNCAST(CZaraChartTernaryAxis, chart.GetChartAxis(CZaraChartVisualObject::AXIS_TERNARY_3));
        pC->m_bAlwaysVisible = TRUE;
        pC->m_nMajorTickMarkType = 1;
        pC->m_nMinorTickMarkType = 1;
        pC->m_nMinorCount = nMinor;
        pC->SetFixedMajorUnit(25.0, TRUE);
        // Minor lines are left out where major ones lie.
        pC->ShowMajorGrid(TRUE);
        pC->m_bShowMinorGrid = TRUE;
        CCanvas canvas(300, 300);
        const CZaraRect rect(0.0, 0.0, 300.0, 300.0);
        canvas.Paint([&](CZaraGraphicsManager* pGM) {
            pC->OnDrawTickMarks(pGM, rect);
            pC->OnDrawMinorGridLines(pGM, rect);
        });
        return chart.m_marks;
    };
    const std::vector<std::pair<double, bool>> expected = marks(1);
    // Five major marks at 0, 25 .. 100; every minor line lies on a major one.
    ASSERT_EQ(5u, expected.size());
    EXPECT_TRUE(expected[1].second);
    for (int nMinor : {0, -3})
        EXPECT_EQ(expected, marks(nMinor)) << nMinor;
}
