// Scale breaks: parts found in the data or given by the user, their ranges
// and spans, values mapped through them, the hit on a gap, and the gap's
// pixels through GDI+.

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CZaraChartAxis.h"
#include "CZaraChartLineSeries.h"
#include "CZaraChartPolarSeries.h"
#include "ChartBackEndCanvas.h"
#include "ChartTestHelpers.h"

namespace {

const CZaraColor kBreakYellow(1.0, 1.0, 0.0, 1.0);

// A 400 x 300 line chart without title and legend whose Y axis may break.
class ChartScaleBreaksTest : public ::testing::Test {
protected:
    ChartScaleBreaksTest()
    {
        m_chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
        m_chart.m_layoutOptions.m_nShowTitle = 0;
        m_chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
        m_pY = m_chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_Y);
        m_pY->m_bScaleBreaksEnabled = TRUE;
        m_pY->EnableScroll(FALSE);
    }
    CZaraChartLineSeries* AddLine(std::initializer_list<double> values)
    {
        CZaraChartLineSeries* pLine = new CZaraChartLineSeries(&m_chart, 1, 1);
        m_chart.AddSeries(pLine);
        for (double v : values)
            pLine->AddDataPointY(v);
        return pLine;
    }
    void Draw()
    {
        m_chart.SetDirty(TRUE, FALSE);
        m_canvas.GM()->BeginDraw();
        m_chart.OnDraw(m_canvas.GM(), CZaraRect(), 1);
        m_canvas.GM()->EndDraw();
    }
    std::vector<CZaraChartAxisScalePart> Parts() const
    {
        std::vector<CZaraChartAxisScalePart> parts;
        for (POSITION pos = m_pY->m_lstScaleParts.GetHeadPosition(); pos != NULL;)
            parts.push_back(m_pY->m_lstScaleParts.GetNext(pos));
        return parts;
    }

    CTestChart m_chart;
    CZaraChartAxis* m_pY = NULL;
    CBackEndCanvas m_canvas = CBackEndCanvas(CZaraGraphicsManager::TYPE_GDIPLUS, 400, 300);
};

}  // namespace

TEST_F(ChartScaleBreaksTest, TwoClustersBecomeTwoRoundedPartsOverSeventyAndThirtyPercent)
{
    AddLine({1.0, 2.0, 3.0, 1000.0, 1001.0});
    m_pY->SetValueRange(1.0, 1001.0);
    m_pY->UpdateScaleBreaks();
    const std::vector<CZaraChartAxisScalePart> parts = Parts();
    ASSERT_EQ(2u, parts.size());
    EXPECT_DOUBLE_EQ(-1.0, parts[0].m_dblMinimum);
    EXPECT_DOUBLE_EQ(4.0, parts[0].m_dblMaximum);
    EXPECT_NEAR(999.8, parts[1].m_dblMinimum, 1e-9);
    EXPECT_NEAR(1001.6, parts[1].m_dblMaximum, 1e-9);
    EXPECT_EQ(3, parts[0].m_nValueCount);
    EXPECT_EQ(2, parts[1].m_nValueCount);
    EXPECT_DOUBLE_EQ(0.0, parts[0].m_dblStartPercent);
    EXPECT_DOUBLE_EQ(70.0, parts[0].m_dblEndPercent);
    EXPECT_DOUBLE_EQ(70.0, parts[1].m_dblStartPercent);
    EXPECT_DOUBLE_EQ(100.0, parts[1].m_dblEndPercent);
}

TEST_F(ChartScaleBreaksTest, ClustersBeyondTheBreakCountMergeIntoTheHighest)
{
    struct Case {
        std::vector<double> values;
        size_t nParts;
    };
    const Case cases[] = {
        {{1.0, 2.0, 500.0, 501.0, 1000.0}, 3u},
        // Four clusters merge into the highest until three remain; rounded, the
        // upper two then lie closer than a quarter of the range and join.
        {{1.0, 2.0, 400.0, 401.0, 800.0, 801.0, 1200.0}, 2u},
        // Scrolling keeps the axis whole.
        {{1.0, 1000.0}, 0u},
    };
    for (const Case& c : cases) {
        CTestChart chart;
        CZaraChartAxis* pY = chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_Y);
        pY->m_bScaleBreaksEnabled = TRUE;
        pY->EnableScroll(c.nParts == 0u);
        CZaraChartLineSeries* pLine = new CZaraChartLineSeries(&chart, 1, 1);
        chart.AddSeries(pLine);
        for (double v : c.values)
            pLine->AddDataPointY(v);
        pY->SetValueRange(c.values.front(), c.values.back());
        if (pY->CanUseScaleBreaks())
            pY->UpdateScaleBreaks();
        EXPECT_EQ(c.nParts, static_cast<size_t>(pY->m_lstScaleParts.GetCount())) << c.values.size();
    }
    // Four far clusters: the highest part takes in the one below it, the rest stay.
    AddLine({1.0, 2.0, 10000.0, 10001.0, 20000.0, 20001.0, 30000.0});
    m_pY->m_scaleBreakOptions.m_dblThresholdPercent = 5.0;
    m_pY->SetValueRange(1.0, 30000.0);
    m_pY->UpdateScaleBreaks();
    const std::vector<CZaraChartAxisScalePart> parts = Parts();
    ASSERT_EQ(3u, parts.size());
    EXPECT_LT(parts[1].m_dblMaximum, 20000.0);
    EXPECT_LT(parts[2].m_dblMinimum, 20000.0);
    EXPECT_GT(parts[2].m_dblMaximum, 30000.0);
    EXPECT_EQ(3, parts[2].m_nValueCount);
    EXPECT_EQ(2, parts[1].m_nValueCount);
}

TEST_F(ChartScaleBreaksTest, ASeriesThatStopsCountingEmptyValuesAsZeroRebuildsTheParts)
{
    CZaraChartLineSeries* pLine = AddLine({1.0, 2.0});
    pLine->AddEmptyDataPoint();
    pLine->AddDataPointY(1000.0);
    pLine->AddDataPointY(1001.0);
    pLine->SetEmptyValueMode(0);
    m_pY->SetValueRange(0.0, 1001.0);
    m_pY->UpdateScaleBreaks();
    std::vector<CZaraChartAxisScalePart> parts = Parts();
    ASSERT_EQ(2u, parts.size());
    EXPECT_EQ(3, parts[0].m_nValueCount);
    // Left out, the empty value no longer counts in the lower part.
    pLine->SetEmptyValueMode(1, FALSE);
    parts = Parts();
    ASSERT_EQ(2u, parts.size());
    EXPECT_EQ(2, parts[0].m_nValueCount);
    EXPECT_EQ(2, parts[1].m_nValueCount);
}

TEST_F(ChartScaleBreaksTest, AnEmptySlotStaysEmptyWhileThePartsAreRebuilt)
{
    // A slot emptied without compacting, then a new series or a new
    // empty-value mode: the parts are rebuilt over the series there are.
    for (int nTrigger = 0; nTrigger < 2; nTrigger++) {
        SCOPED_TRACE(nTrigger == 0 ? "new series" : "empty-value mode");
        m_chart.RemoveSeries(-1);
        AddLine({1.0, 2.0});
        CZaraChartLineSeries* pKept = AddLine({1000.0, 1001.0});
        m_chart.RemoveSeries(0, FALSE);
        ASSERT_EQ(2, m_chart.GetSeriesCount(TRUE));
        ASSERT_EQ(1, m_chart.GetSeriesCount());
        if (nTrigger == 0) {
            CZaraChartLineSeries* pNew = new CZaraChartLineSeries(&m_chart, 1, 1);
            EXPECT_EQ(0, m_chart.AddSeries(pNew, -1));
            EXPECT_EQ(pNew, m_chart.GetSeries(0, FALSE));
            EXPECT_EQ(2, m_chart.GetSeriesCount());
        } else {
            pKept->SetEmptyValueMode(pKept->GetEmptyValueMode() == 0 ? 1 : 0);
            EXPECT_EQ(NULL, m_chart.GetSeries(0, FALSE));
            EXPECT_EQ(1, m_chart.GetSeriesCount());
        }
        EXPECT_EQ(2, m_chart.GetSeriesCount(TRUE));
        EXPECT_EQ(pKept, m_chart.GetSeries(1, FALSE));
    }
}

TEST_F(ChartScaleBreaksTest, UserBreaksCutTheAxisAtTheirPositions)
{
    m_pY->m_scaleBreakOptions.m_bAutomatic = FALSE;
    m_pY->SetValueRange(0.0, 100.0);
    CZaraChartAxisScaleBreak brk;
    brk.m_dblFrom = 20.0;
    brk.m_dblTo = 80.0;
    m_pY->m_lstScaleBreaks.AddTail(brk);
    m_pY->UpdateScaleBreaks();
    std::vector<CZaraChartAxisScalePart> parts = Parts();
    ASSERT_EQ(2u, parts.size());
    EXPECT_EQ(std::make_pair(0.0, 20.0), std::make_pair(parts[0].m_dblMinimum, parts[0].m_dblMaximum));
    EXPECT_EQ(std::make_pair(80.0, 100.0), std::make_pair(parts[1].m_dblMinimum, parts[1].m_dblMaximum));
    EXPECT_EQ(std::make_pair(0.0, 60.0), std::make_pair(parts[0].m_dblStartPercent, parts[0].m_dblEndPercent));
    EXPECT_EQ(std::make_pair(60.0, 100.0), std::make_pair(parts[1].m_dblStartPercent, parts[1].m_dblEndPercent));
    EXPECT_EQ(0, parts[1].m_nGapSize);

    // A second break at the same place moves on to 80 %.
    brk.m_dblFrom = 85.0;
    brk.m_dblTo = 90.0;
    m_pY->m_lstScaleBreaks.AddTail(brk);
    m_pY->UpdateScaleBreaks();
    parts = Parts();
    ASSERT_EQ(3u, parts.size());
    EXPECT_DOUBLE_EQ(80.0, parts[1].m_dblEndPercent);
    EXPECT_DOUBLE_EQ(80.0, parts[2].m_dblStartPercent);
}

TEST_F(ChartScaleBreaksTest, ValuesMapIntoTheirPartsAndTheGapAnswersTheHitTest)
{
    AddLine({1.0, 2.0, 3.0, 1000.0, 1001.0});
    m_pY->SetValueRange(1.0, 1001.0);
    m_pY->UpdateScaleBreaks();
    m_pY->m_scaleBreakOptions.m_format.Fill().SetColor(kBreakYellow);
    Draw();
    ASSERT_TRUE(m_pY->IsScaleBreakActive());
    const std::vector<CZaraChartAxisScalePart> parts = Parts();
    ASSERT_EQ(2u, parts.size());
    EXPECT_EQ(2, m_pY->GetShownScalePartCount());
    // Lower part from the axis start up to 70 % of the axis; the upper one 8 pixels higher.
    const double dblBottom = m_pY->m_ptAxisStart.y;
    const double L = std::fabs(m_pY->GetAxisSize(FALSE));
    EXPECT_DOUBLE_EQ(dblBottom, parts[0].m_dblStartCoordinate);
    EXPECT_DOUBLE_EQ(dblBottom - 0.7 * L, parts[0].m_dblEndCoordinate);
    EXPECT_DOUBLE_EQ(dblBottom - 0.7 * L - 8.0, parts[1].m_dblStartCoordinate);
    struct Probe {
        double dblValue;
        int nPart;
    };
    for (const Probe& p : {Probe{2.0, 0}, Probe{3.5, 0}, Probe{1000.0, 1}, Probe{1001.0, 1}}) {
        const CZaraChartAxisScalePart& part = parts[p.nPart];
        const double y = m_pY->PointFromValue(p.dblValue, TRUE);
        EXPECT_LE(y, part.m_dblStartCoordinate) << p.dblValue;
        EXPECT_GE(y, part.m_dblEndCoordinate) << p.dblValue;
        const double dblExpected = part.m_dblStartCoordinate - (p.dblValue - part.GetLow()) *
                                                                   (part.m_dblStartCoordinate - part.m_dblEndCoordinate) /
                                                                   part.GetRange();
        EXPECT_NEAR(dblExpected, y, 1e-9) << p.dblValue;
        EXPECT_NEAR(p.dblValue, m_pY->ValueFromPoint(CZaraPoint(m_pY->m_ptAxisStart.x, y)), 1e-9);
    }
    // The series' points lie in their parts on the screen.
    CZaraChartSeries* pLine = m_chart.GetSeries(0);
    EXPECT_GT(pLine->GetDataPointScreenPoint(1, 0).y, parts[0].m_dblEndCoordinate);
    EXPECT_LT(pLine->GetDataPointScreenPoint(3, 0).y, parts[1].m_dblStartCoordinate);

    // The gap: no value, the hit test's scale break and its yellow band.
    const CZaraPoint ptGap((m_chart.m_diagramAreaRect.left + m_chart.m_diagramAreaRect.right) / 2.0,
                           (parts[0].m_dblEndCoordinate + parts[1].m_dblStartCoordinate) / 2.0);
    EXPECT_DOUBLE_EQ(0.0, m_pY->ScalePartPointToValue(ptGap, 0));
    DAROChartHitResult hit;
    ASSERT_TRUE(m_chart.HitTest(ptGap, &hit, CZaraChartVisualObject::HIT_SCALE_BREAK));
    EXPECT_EQ(static_cast<DWORD>(CZaraChartVisualObject::HIT_SCALE_BREAK), hit.m_dwHitCode);
    EXPECT_EQ(CZaraChartVisualObject::AXIS_PRIMARY_Y, hit.m_nIndex1);
    EXPECT_DOUBLE_EQ(parts[0].GetHigh(), hit.m_dblValue1);
    EXPECT_DOUBLE_EQ(parts[1].GetLow(), hit.m_dblValue2);
    EXPECT_EQ(0xFFFF00u, m_canvas.At(ptGap)) << std::hex << m_canvas.At(ptGap);
    // Off the gap nothing is yellow.
    EXPECT_NE(0xFFFF00u, m_canvas.At(CZaraPoint(ptGap.x, parts[0].m_dblEndCoordinate + 20.0)));
    DAROChartHitResult miss;
    EXPECT_FALSE(m_chart.HitTest(CZaraPoint(ptGap.x, parts[0].m_dblEndCoordinate + 20.0), &miss,
                                 CZaraChartVisualObject::HIT_SCALE_BREAK) &&
                 miss.m_dwHitCode == static_cast<DWORD>(CZaraChartVisualObject::HIT_SCALE_BREAK));
}

TEST_F(ChartScaleBreaksTest, AGapDrawsByItsStyleAndTheDiagramTopCutsIt)
{
    struct Case {
        int nStyle;
        CZaraRect rectGap;
        DWORD dwInside;   // the band's middle
        DWORD dwOnEdge;   // the top edge's line
    };
    const DWORD kWhite = 0xFFFFFF, kYellow = 0xFFFF00, kBlue = 0x0000FF, kAny = 0xFFFFFFFF;
    const Case cases[] = {
        {1, CZaraRect(50.0, 100.0, 350.0, 120.0), kYellow, kYellow},
        {2, CZaraRect(50.0, 100.0, 350.0, 120.0), kYellow, kBlue},
        {3, CZaraRect(50.0, 100.0, 350.0, 120.0), kYellow, kBlue},
        {0, CZaraRect(50.0, 100.0, 350.0, 120.0), kWhite, kWhite},
        // Above the diagram's top: nothing.
        {2, CZaraRect(50.0, 10.0, 350.0, 30.0), kWhite, kWhite},
        // Waves fill between their curves; a gap of 3 pixels takes straight lines.
        {4, CZaraRect(50.0, 100.0, 350.0, 120.0), kYellow, kAny},
        {5, CZaraRect(50.0, 100.0, 350.0, 120.0), kYellow, kAny},
        {4, CZaraRect(50.0, 100.0, 350.0, 103.0), kAny, kBlue},
    };
    CZaraBrush fill(kBreakYellow);
    CZaraBrush outline(CZaraColor(0.0, 0.0, 1.0, 1.0));
    for (const Case& c : cases) {
        CBackEndCanvas canvas(CZaraGraphicsManager::TYPE_GDIPLUS, 400, 300);
        canvas.GM()->BeginDraw();
        canvas.GM()->FillRectangle(CZaraRect(0.0, 0.0, 400.0, 300.0), CZaraBrush(CZaraColor(1.0, 1.0, 1.0, 1.0)));
        m_chart.OnDrawScaleBreak(canvas.GM(), c.rectGap, c.nStyle, fill, outline, 1.0, CZaraStrokeStyle(), 0.0, 1.0,
                                 m_pY, CZaraRect(40.0, 50.0, 360.0, 250.0));
        canvas.GM()->EndDraw();
        if (c.dwInside != kAny) {
            EXPECT_EQ(c.dwInside, canvas.At(c.rectGap.CenterPoint())) << c.nStyle;
        }
        if (c.dwOnEdge != kAny) {
            EXPECT_TRUE(canvas.Near(CZaraPoint(200.0, c.rectGap.top), c.dwOnEdge)) << c.nStyle;
        }
        // Waves stay near the gap: nothing drawn far above or below it.
        if (c.rectGap.top >= 30.0) {
            EXPECT_EQ(kWhite, canvas.At(CZaraPoint(200.0, c.rectGap.top - 30.0))) << c.nStyle;
        }
        EXPECT_EQ(kWhite, canvas.At(CZaraPoint(200.0, c.rectGap.bottom + 40.0))) << c.nStyle;
    }
}

namespace scale_break_grid_tests {

// Keeps the values of the major grid lines that one axis draws.
class CGridRecordingChart : public CTestChart {
public:
    void OnDrawGridLine(CZaraGraphicsManager* pGM, const CZaraPoint& ptFrom, const CZaraPoint& ptTo,
                        CZaraChartAxis* pAxis, double dblValue, const DAROChartFormatLine& format,
                        BOOL bMajor) override
    {
        // One call for each plot rectangle standing on the axis: each value once.
        if (pAxis == m_pRecorded && bMajor && (m_values.empty() || m_values.back() != dblValue))
            m_values.push_back(dblValue);
        if (pAxis == m_pRecorded && !bMajor)
            m_minorGrid.push_back(dblValue);
        CTestChart::OnDrawGridLine(pGM, ptFrom, ptTo, pAxis, dblValue, format, bMajor);
    }
    // The minor tick marks of the recorded axis, told apart by its line format.
    void OnDrawTickMark(CZaraGraphicsManager* pGM, const CZaraPoint& ptFrom, const CZaraPoint& ptTo,
                        const DAROChartFormatLine& format, double dblValue, BOOL bMajor) override
    {
        if (m_pRecorded != NULL && &format == &m_pRecorded->m_axisLineFormat && !bMajor)
            m_minorTicks.push_back(dblValue);
        CTestChart::OnDrawTickMark(pGM, ptFrom, ptTo, format, dblValue, bMajor);
    }
    void OnDrawScaleBreak(CZaraGraphicsManager* pGM, CZaraRect rectGap, int nStyle, const CZaraBrush& brFill,
                          const CZaraBrush& brOutline, double dblWidth, const CZaraStrokeStyle& style,
                          double dblValueBefore, double dblValueAfter, CZaraChartAxis* pAxis,
                          const CZaraRect& rectDiagram) override
    {
        m_nBreaksDrawn++;
        CTestChart::OnDrawScaleBreak(pGM, rectGap, nStyle, brFill, brOutline, dblWidth, style, dblValueBefore,
                                     dblValueAfter, pAxis, rectDiagram);
    }
    // Past a million labels measured it gives up, so that a walk without an
    // end fails instead of hanging.
    CZaraSize OnCalcAxisLabelSize(CZaraGraphicsManager* pGM, CZaraChartAxis* pAxis, double dblValue,
                                  const CString& strText, const CZaraTextFormat& format) override
    {
        if (++m_nMeasured > 1000000)
            throw std::runtime_error("labels measured without end");
        return CTestChart::OnCalcAxisLabelSize(pGM, pAxis, dblValue, strText, format);
    }
    const CZaraChartAxis* m_pRecorded = NULL;
    std::vector<double> m_values;
    std::vector<double> m_minorGrid;
    std::vector<double> m_minorTicks;
    int m_nBreaksDrawn = 0;
    long long m_nMeasured = 0;
};

// A 400 x 300 chart whose Y axis breaks at the user's break between two
// clusters of values; drawn.
void DrawBrokenAxis(CGridRecordingChart& chart, const std::vector<double>& values, double dblFrom, double dblTo,
                    int nStyle, BOOL bAutomatic)
{
    chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
    chart.m_layoutOptions.m_nShowTitle = 0;
    chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
    CZaraChartAxis* pY = chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_Y);
    pY->m_bScaleBreaksEnabled = TRUE;
    pY->EnableScroll(FALSE);
    pY->ShowMajorGrid(TRUE);
    pY->m_scaleBreakOptions.m_bAutomatic = bAutomatic;
    CZaraChartLineSeries* pLine = new CZaraChartLineSeries(&chart, 1, 1);
    chart.AddSeries(pLine);
    for (double v : values)
        pLine->AddDataPointY(v);
    pY->SetValueRange(values.front(), values.back());
    if (!bAutomatic) {
        CZaraChartAxisScaleBreak brk;
        brk.m_dblFrom = dblFrom;
        brk.m_dblTo = dblTo;
        brk.m_nGapStyle = nStyle;
        pY->m_lstScaleBreaks.AddTail(brk);
    }
    pY->UpdateScaleBreaks();
    chart.m_pRecorded = pY;
    CBackEndCanvas canvas(CZaraGraphicsManager::TYPE_GDIPLUS, 400, 300);
    canvas.GM()->BeginDraw();
    chart.OnDraw(canvas.GM(), CZaraRect(), 1);
    canvas.GM()->EndDraw();
}

}  // namespace scale_break_grid_tests

TEST(ChartScaleBreakGridTest, NoGridLineStandsAtADrawnBreakAndEachPartStepsByItsOwnUnit)
{
    for (int nStyle : {2, 0}) {
        SCOPED_TRACE(nStyle);
        scale_break_grid_tests::CGridRecordingChart chart;
        scale_break_grid_tests::DrawBrokenAxis(chart, {0.0, 10.0, 90.0, 100.0}, 20.0, 80.0, nStyle, FALSE);
        CZaraChartAxis* pY = chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_Y);
        ASSERT_TRUE(pY->IsScaleBreakActive());

        std::vector<CZaraChartAxisScalePart> parts;
        for (POSITION pos = pY->m_lstScaleParts.GetHeadPosition(); pos != NULL;)
            parts.push_back(pY->m_lstScaleParts.GetNext(pos));
        ASSERT_EQ(2u, parts.size());
        const CZaraChartAxisScalePart& lower = parts[0];
        const CZaraChartAxisScalePart& upper = parts[1];
        ASSERT_GT(lower.m_dblMajorUnit, 0.0);
        ASSERT_GT(upper.m_dblMajorUnit, 0.0);

        // Below the break: from the part's low value by its unit; the top
        // line only where no gap is drawn. Above it: by the upper part's unit,
        // one unit in where the gap is drawn. Nothing inside the gap.
        std::vector<double> expected;
        for (double v = lower.GetLow(); v <= lower.GetHigh() + 1e-9; v += lower.m_dblMajorUnit) {
            if (nStyle == 0 || v < lower.GetHigh() - lower.m_dblMinorUnit)
                expected.push_back(v);
        }
        for (double v = upper.GetLow() + (nStyle != 0 ? upper.m_dblMajorUnit : 0.0); v <= upper.GetHigh() + 1e-9;
             v += upper.m_dblMajorUnit)
            expected.push_back(v);
        std::string strDrawn;
        for (double v : chart.m_values)
            strDrawn += std::to_string(v) + " ";
        ASSERT_EQ(expected.size(), chart.m_values.size()) << strDrawn;
        for (size_t i = 0; i < expected.size(); i++)
            EXPECT_NEAR(expected[i], chart.m_values[i], 1e-9) << i;
        EXPECT_EQ(nStyle == 0, std::find(chart.m_values.begin(), chart.m_values.end(), lower.GetHigh()) !=
                                   chart.m_values.end());
        for (double v : chart.m_values)
            EXPECT_FALSE(v > lower.GetHigh() && v < upper.GetLow()) << v;
    }
}

// A part with a gap style keeps its top free of a major grid line whether or
// not a shown part follows it: the last part's top as well.
TEST(ChartScaleBreakGridTest, APartWithAGapStyleHasNoLineAtItsTopEvenWhenLast)
{
    scale_break_grid_tests::CGridRecordingChart chart;
    scale_break_grid_tests::DrawBrokenAxis(chart, {0.0, 10.0, 90.0, 100.0}, 20.0, 80.0, 2, FALSE);
    CZaraChartAxis* pY = chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_Y);
    ASSERT_TRUE(pY->IsScaleBreakActive());
    ASSERT_EQ(2, pY->m_lstScaleParts.GetCount());
    const auto walk = [&]() {
        std::vector<double> values;
        pY->DrawMajorGridLinesByParts([&](const CZaraPoint&, double v) { values.push_back(v); });
        return values;
    };
    CZaraChartAxisScalePart& upper = pY->m_lstScaleParts.GetTail();
    const double dblTop = upper.GetHigh();
    const double dblNearTop = dblTop - upper.m_dblMinorUnit;
    for (int nStyle : {0, 2}) {
        SCOPED_TRACE(nStyle);
        upper.m_nGapStyle = nStyle;
        const std::vector<double> values = walk();
        ASSERT_FALSE(values.empty());
        int nAtTop = 0;
        for (double v : values)
            nAtTop += v >= dblNearTop ? 1 : 0;
        if (nStyle == 0)
            EXPECT_GT(nAtTop, 0);
        else
            EXPECT_EQ(0, nAtTop);
    }
}

// The parts' walks used to add the unit to the value: far from zero the sum
// drifted past the part's top and its grid line was lost, and where a unit
// is below the values' precision the label measuring never ended.
TEST(ChartScaleBreakGridTest, FarFromZeroEachPartKeepsEveryGridLineThroughItsTop)
{
    const struct {
        double dblBase;
        double dblScale;
    } cases[] = {{0.0, 10.0}, {0.0, 0.2}, {1001.1, 0.2}, {1e6 + 0.3, 0.2}, {123456789.7, 0.2}, {35.4, 0.1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dblBase << " " << c.dblScale);
        const double b = c.dblBase, k = c.dblScale;
        scale_break_grid_tests::CGridRecordingChart chart;
        ASSERT_NO_THROW(scale_break_grid_tests::DrawBrokenAxis(chart, {b, b + k, b + 9.0 * k, b + 10.0 * k},
                                                               b + 2.0 * k, b + 8.0 * k, 0, FALSE));
        CZaraChartAxis* pY = chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_Y);
        ASSERT_TRUE(pY->IsScaleBreakActive());
        std::vector<double> expected;
        std::string strParts;
        for (POSITION pos = pY->m_lstScaleParts.GetHeadPosition(); pos != NULL;) {
            const CZaraChartAxisScalePart& part = pY->m_lstScaleParts.GetNext(pos);
            strParts += std::to_string(part.GetLow()) + ".." + std::to_string(part.GetHigh()) + " by " +
                        std::to_string(part.m_dblMajorUnit) + "; ";
            ASSERT_GT(part.m_dblMajorUnit, 0.0);
            const int n = static_cast<int>(std::floor((part.GetHigh() - part.GetLow()) / part.m_dblMajorUnit + 1e-6));
            for (int i = 0; i <= n; i++)
                expected.push_back(part.GetLow() + i * part.m_dblMajorUnit);
        }
        std::string strDrawn;
        for (double v : chart.m_values)
            strDrawn += std::to_string(v) + " ";
        ASSERT_EQ(expected.size(), chart.m_values.size()) << strParts << strDrawn;
        for (size_t i = 0; i < expected.size(); i++)
            EXPECT_NEAR(expected[i], chart.m_values[i], 1e-6 * k) << i;
    }
    // A part near 10^16 whose unit is below the values' precision: its labels
    // are measured and the walk ends.
    scale_break_grid_tests::CGridRecordingChart chart;
    CZaraChartAxis* pY = chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_Y);
    CZaraChartAxisScalePart part;
    part.m_bShown = TRUE;
    part.m_dblMinDisplayed = 1e16;
    part.m_dblMaxDisplayed = 1e16 + 4.0;
    part.m_dblMajorUnit = 0.2;
    pY->m_lstScaleParts.AddTail(part);
    CBackEndCanvas canvas(CZaraGraphicsManager::TYPE_GDIPLUS, 40, 30);
    ASSERT_NO_THROW(pY->CalcScalePartLabelSizes(canvas.GM()));
    CString strLabel;
    pY->GetDisplayedLabel(1e16, strLabel);
    const CZaraSize text = canvas.GM()->GetTextSize(strLabel, pY->m_labelsFormat.m_textFormat, 0.0, FALSE);
    const CZaraSize pad = pY->m_labelsFormat.GetContentPadding(TRUE);
    const CZaraSize measured = pY->m_lstScaleParts.GetHead().m_sizeMaxLabel;
    EXPECT_EQ(text.cx + 2.0 * pad.cx, measured.cx) << (LPCWSTR)strLabel;
    EXPECT_EQ(text.cy + 2.0 * pad.cy, measured.cy);
}

// The depth axis (a row per series) never breaks either.
TEST(ChartScaleBreakKindsTest, ThePolarAndTernaryAxesKeepTheirWholeScale)
{
    struct Case {
        int nAxisID;
        BOOL bCanBreak;
    };
    const Case cases[] = {
        {CZaraChartVisualObject::AXIS_PRIMARY_Y, TRUE},  {CZaraChartVisualObject::AXIS_POLAR_Y, FALSE},
        {CZaraChartVisualObject::AXIS_POLAR_X, FALSE},   {CZaraChartVisualObject::AXIS_TERNARY_1, FALSE},
        {CZaraChartVisualObject::AXIS_TERNARY_2, FALSE}, {CZaraChartVisualObject::AXIS_TERNARY_3, FALSE},
        {CZaraChartVisualObject::AXIS_PRIMARY_X, TRUE},  {CZaraChartVisualObject::AXIS_Z, FALSE},
    };
    CTestChart chart;
    for (const Case& c : cases) {
        CZaraChartAxis* pAxis = chart.GetChartAxis(c.nAxisID);
        ASSERT_TRUE(pAxis != NULL) << c.nAxisID;
        pAxis->m_bScaleBreaksEnabled = TRUE;
        pAxis->EnableScroll(FALSE);
        EXPECT_EQ(c.bCanBreak, pAxis->CanUseScaleBreaks()) << c.nAxisID;
    }

    // Two far clusters on a polar chart whose radial axis has breaks
    // switched on: the rings stay evenly spaced.
    CTestChart polar;
    polar.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
    polar.SetCategory(16);
    CZaraChartAxis* pRadial = polar.GetChartAxis(CZaraChartVisualObject::AXIS_POLAR_Y);
    pRadial->m_bScaleBreaksEnabled = TRUE;
    pRadial->EnableScroll(FALSE);
    CZaraChartPolarSeries* pPolar = new CZaraChartPolarSeries(&polar);
    polar.AddSeries(pPolar);
    const double values[] = {1.0, 2.0, 3.0, 1000.0, 1001.0};
    for (int i = 0; i < 5; i++)
        pPolar->SetDataPointValue(pPolar->AddDataPointY(values[i]), i * 60.0, CZaraChartValue::COMPONENT_X);
    CBackEndCanvas canvas(CZaraGraphicsManager::TYPE_GDI, 400, 300);
    polar.SetDirty(TRUE, FALSE);
    canvas.GM()->BeginDraw();
    polar.OnDraw(canvas.GM(), CZaraRect(), 1);
    canvas.GM()->EndDraw();
    EXPECT_FALSE(pRadial->IsScaleBreakActive());
    const double y0 = pRadial->PointFromValue(0.0, FALSE, TRUE);
    const double y500 = pRadial->PointFromValue(500.0, FALSE, TRUE);
    const double y1000 = pRadial->PointFromValue(1000.0, FALSE, TRUE);
    ASSERT_GT(y0 - y1000, 50.0);
    EXPECT_NEAR((y0 + y1000) / 2.0, y500, 1e-6);
}

// Showing a scroll bar switches scrolling on, under which an axis cannot
// break: an axis that is cut by breaks keeps them and shows no bar, one
// whose breaks are not active shows it.
TEST_F(ChartScaleBreaksTest, AnAxisCutByBreaksKeepsThemWhenAskedForAScrollBar)
{
    AddLine({1.0, 2.0, 3.0, 1000.0, 1001.0});
    m_pY->SetValueRange(1.0, 1001.0);
    m_pY->UpdateScaleBreaks();
    Draw();
    ASSERT_TRUE(m_pY->IsScaleBreakActive());
    const double dblBroken = m_pY->PointFromValue(1000.0, TRUE);
    m_pY->ShowScrollBar(TRUE, FALSE);
    Draw();
    EXPECT_TRUE(m_pY->IsScaleBreakActive());
    EXPECT_FALSE(m_pY->m_bShowScrollBar);
    EXPECT_FALSE(m_pY->CanScroll());
    EXPECT_DOUBLE_EQ(dblBroken, m_pY->PointFromValue(1000.0, TRUE));

    // Without breaks the same call shows the bar and lets the axis scroll.
    CZaraChartAxis* pX = m_chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_X);
    ASSERT_FALSE(pX->IsScaleBreakActive());
    pX->ShowScrollBar(TRUE, FALSE);
    EXPECT_TRUE(pX->m_bShowScrollBar);
    EXPECT_TRUE(pX->CanScroll());
}

namespace scale_break_grid_tests {

std::vector<CZaraChartAxisScalePart> ShownParts(const CZaraChartAxis* pAxis)
{
    std::vector<CZaraChartAxisScalePart> parts;
    for (POSITION pos = pAxis->m_lstScaleParts.GetHeadPosition(); pos != NULL;) {
        const CZaraChartAxisScalePart& part = pAxis->m_lstScaleParts.GetNext(pos);
        if (!part.m_bShown)
            break;
        parts.push_back(part);
    }
    return parts;
}

// Every value of a part from its low value by its minor unit.
std::vector<double> MinorValuesOfParts(const std::vector<CZaraChartAxisScalePart>& parts)
{
    std::vector<double> values;
    for (const CZaraChartAxisScalePart& part : parts) {
        const int n =
            static_cast<int>(std::floor((part.GetHigh() - part.GetLow()) / part.m_dblMinorUnit + 1e-6));
        for (int i = 0; i <= n; i++)
            values.push_back(part.GetLow() + i * part.m_dblMinorUnit);
    }
    return values;
}

std::string Listed(const std::vector<double>& values)
{
    std::string str;
    for (double v : values)
        str += std::to_string(v) + " ";
    return str;
}

}  // namespace scale_break_grid_tests

// Two parts of different units: the upper part's minor lines used to take
// the lower part's step, and lines inside the break were drawn at the axis
// start, one over the other.
TEST(ChartScaleBreakGridTest, MinorGridLinesStepThroughEachPartByItsOwnMinorUnit)
{
    for (BOOL bAutomatic : {FALSE, TRUE}) {
        SCOPED_TRACE(bAutomatic);
        scale_break_grid_tests::CGridRecordingChart chart;
        CZaraChartAxis* pY = chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_Y);
        pY->m_bShowMinorGrid = TRUE;
        scale_break_grid_tests::DrawBrokenAxis(chart, {0.0, 10.0, 20.0, 900.0, 1000.0}, 30.0, 800.0, 0, bAutomatic);
        ASSERT_TRUE(pY->IsScaleBreakActive());
        const std::vector<CZaraChartAxisScalePart> parts = scale_break_grid_tests::ShownParts(pY);
        ASSERT_EQ(2u, parts.size());
        ASSERT_GT(parts[0].m_dblMinorUnit, 0.0);
        ASSERT_NE(parts[0].m_dblMinorUnit, parts[1].m_dblMinorUnit);
        const std::vector<double> expected = scale_break_grid_tests::MinorValuesOfParts(parts);
        const std::string strDrawn = scale_break_grid_tests::Listed(chart.m_minorGrid);
        ASSERT_EQ(expected.size(), chart.m_minorGrid.size()) << strDrawn;
        for (size_t i = 0; i < expected.size(); i++)
            EXPECT_NEAR(expected[i], chart.m_minorGrid[i], 1e-9) << i << ": " << strDrawn;
    }
}

// Minor marks stand at each part's own minor step, and a value axis gives
// its top major value its minor mark too.
TEST(ChartScaleBreakGridTest, MinorTickMarksTakeTheirPartsStepAndReachTheTop)
{
    scale_break_grid_tests::CGridRecordingChart chart;
    CZaraChartAxis* pY = chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_Y);
    pY->m_nMinorTickMarkType = 2;
    scale_break_grid_tests::DrawBrokenAxis(chart, {0.0, 10.0, 20.0, 900.0, 1000.0}, 30.0, 800.0, 0, FALSE);
    ASSERT_TRUE(pY->IsScaleBreakActive());
    const std::vector<CZaraChartAxisScalePart> parts = scale_break_grid_tests::ShownParts(pY);
    ASSERT_EQ(2u, parts.size());
    ASSERT_NE(parts[0].m_dblMinorUnit, parts[1].m_dblMinorUnit);
    // The marks in the upper part, in order, one minor unit apart.
    std::vector<double> upper;
    for (double v : chart.m_minorTicks) {
        if (v >= parts[1].GetLow() - 1e-9 && v <= parts[1].GetHigh() + 1e-9)
            upper.push_back(v);
    }
    const std::string strDrawn = scale_break_grid_tests::Listed(chart.m_minorTicks);
    ASSERT_GE(upper.size(), 3u) << strDrawn;
    for (size_t i = 1; i < upper.size(); i++)
        EXPECT_NEAR(parts[1].m_dblMinorUnit, upper[i] - upper[i - 1], 1e-9) << strDrawn;

    // Without breaks: 0 to 10 by 2, two minor marks a unit.
    scale_break_grid_tests::CGridRecordingChart flat;
    flat.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
    flat.m_layoutOptions.m_nShowTitle = 0;
    flat.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
    CZaraChartAxis* pFlatY = flat.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_Y);
    pFlatY->m_nMinorTickMarkType = 2;
    pFlatY->m_nMinorCount = 2;
    CZaraChartLineSeries* pLine = new CZaraChartLineSeries(&flat, 1, 1);
    flat.AddSeries(pLine);
    pLine->AddDataPointY(1.0);
    pLine->AddDataPointY(9.0);
    pFlatY->SetFixedDisplayRange(0.0, 10.0);
    pFlatY->SetFixedMajorUnit(2.0, TRUE);
    flat.m_pRecorded = pFlatY;
    CBackEndCanvas canvas(CZaraGraphicsManager::TYPE_GDIPLUS, 400, 300);
    canvas.GM()->BeginDraw();
    flat.OnDraw(canvas.GM(), CZaraRect(), 1);
    canvas.GM()->EndDraw();
    ASSERT_TRUE(pFlatY->CanCrossAtZero());
    const std::string strFlat = scale_break_grid_tests::Listed(flat.m_minorTicks);
    ASSERT_FALSE(flat.m_minorTicks.empty());
    EXPECT_NEAR(10.0, flat.m_minorTicks.back(), 1e-9) << strFlat;
}

// Hiding the last series with axes stops the layout before the scale parts;
// the gaps of the old ones used to stay drawn across a chart without axes.
TEST(ChartScaleBreakGridTest, NoGapIsDrawnWithoutASeriesWithAxes)
{
    scale_break_grid_tests::CGridRecordingChart chart;
    scale_break_grid_tests::DrawBrokenAxis(chart, {0.0, 10.0, 90.0, 100.0}, 20.0, 80.0, 2, FALSE);
    ASSERT_GT(chart.m_nBreaksDrawn, 0);
    chart.GetSeries(0)->SetVisible(FALSE);
    ASSERT_FALSE(chart.HasSeriesWithAxes());
    chart.m_nBreaksDrawn = 0;
    chart.SetDirty(TRUE, FALSE);
    CBackEndCanvas canvas(CZaraGraphicsManager::TYPE_GDIPLUS, 400, 300);
    canvas.GM()->BeginDraw();
    chart.OnDraw(canvas.GM(), CZaraRect(), 1);
    canvas.GM()->EndDraw();
    EXPECT_EQ(0, chart.m_nBreaksDrawn);
}

// Below the zero threshold a value prints as zero only when it is below the
// precision of its own part's unit.
TEST(ChartScaleBreakLabelTest, ATinyValueIsZeroByTheUnitOfItsOwnPart)
{
    CTestChart chart;
    CZaraChartAxis* pY = chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_Y);
    pY->m_bScaleBreaksEnabled = TRUE;
    pY->EnableScroll(FALSE);
    pY->SetFixedMajorUnit(1.0, TRUE);
    pY->m_strCustomFormat = L"%g";
    const struct {
        double dblLow, dblHigh, dblUnit;
    } parts[] = {{0.0, 2e-16, 1e-17}, {3e-16, 5e-16, 0.0}, {10.0, 20.0, 1.0}};
    for (const auto& p : parts) {
        CZaraChartAxisScalePart part;
        part.m_bShown = TRUE;
        part.m_dblMinDisplayed = p.dblLow;
        part.m_dblMaxDisplayed = p.dblHigh;
        part.m_dblMajorUnit = p.dblUnit;
        pY->m_lstScaleParts.AddTail(part);
    }
    ASSERT_TRUE(pY->IsScaleBreakActive());
    struct Case {
        double dblValue;
        BOOL bZero;
    };
    const Case cases[] = {
        {1e-16, FALSE},  // above its part's precision
        {1e-18, TRUE},   // below it
        {4e-16, FALSE},  // a part without a unit keeps it
        {-1e-16, TRUE},  // in no part: the axis' unit
    };
    CString strZero;
    pY->FormatValue(0.0, strZero);
    for (const Case& c : cases) {
        CString strText;
        pY->GetDisplayedLabel(c.dblValue, strText);
        CString strOwn;
        pY->FormatValue(c.dblValue, strOwn);
        EXPECT_EQ(c.bZero ? strZero : strOwn, strText) << c.dblValue;
        EXPECT_NE(strZero, strOwn) << c.dblValue;
    }
}

TEST_F(ChartScaleBreaksTest, ValuesThatAreNoNumbersStayOutOfTheParts)
{
    for (double dblOdd : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        CTestChart chart;
        CZaraChartAxis* pY = chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_Y);
        pY->m_bScaleBreaksEnabled = TRUE;
        pY->EnableScroll(FALSE);
        CZaraChartLineSeries* pLine = new CZaraChartLineSeries(&chart, 1, 1);
        chart.AddSeries(pLine);
        for (double v : {1.0, 2.0, 3.0, dblOdd, 1000.0, 1001.0})
            pLine->AddDataPointY(v);
        pY->SetValueRange(1.0, 1001.0);
        pY->UpdateScaleBreaks();
        ASSERT_EQ(2, pY->m_lstScaleParts.GetCount()) << dblOdd;
        EXPECT_DOUBLE_EQ(-1.0, pY->GetMinValue()) << dblOdd;
        EXPECT_NEAR(1001.6, pY->GetMaxValue(), 1e-9) << dblOdd;
        EXPECT_EQ(2, pY->m_lstScaleParts.GetTail().m_nValueCount) << dblOdd;
    }
}

TEST_F(ChartScaleBreaksTest, ABreakCountBelowOneKeepsTheAxisWhole)
{
    AddLine({1.0, 2.0, 3.0, 1000.0, 1001.0});
    for (int nMaxBreaks : {0, -1, -5}) {
        m_pY->m_scaleBreakOptions.m_nMaxBreaks = nMaxBreaks;
        m_pY->SetValueRange(1.0, 1001.0);
        m_pY->UpdateScaleBreaks();
        ASSERT_EQ(1u, Parts().size()) << nMaxBreaks;
        EXPECT_EQ(5, Parts()[0].m_nValueCount) << nMaxBreaks;
        EXPECT_FALSE(m_pY->IsScaleBreakActive()) << nMaxBreaks;
    }
}

namespace {

// Keeps the largest size measured for any axis label.
class CLabelSizeChart : public CTestChart {
public:
    CZaraSize OnCalcAxisLabelSize(CZaraGraphicsManager* pGM, CZaraChartAxis* pAxis, double dblValue,
                                  const CString& strText, const CZaraTextFormat& format) override
    {
        const CZaraSize size = CTestChart::OnCalcAxisLabelSize(pGM, pAxis, dblValue, strText, format);
        m_sizeLargest.cx = std::max(m_sizeLargest.cx, size.cx);
        m_sizeLargest.cy = std::max(m_sizeLargest.cy, size.cy);
        return size;
    }
    CZaraSize m_sizeLargest;
};

}  // namespace

// Across breaks the largest label takes in the labels of every part, and the
// parts keep the labels' margins themselves.
TEST(ChartScaleBreakLabelsTest, TheLargestLabelOfABrokenAxisTakesInItsPartsWithoutMargins)
{
    CBackEndCanvas canvas(CZaraGraphicsManager::TYPE_GDIPLUS, 400, 300);
    CLabelSizeChart chart;
    chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
    chart.m_layoutOptions.m_nShowTitle = 0;
    chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
    CZaraChartAxis* pY = chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_Y);
    pY->m_bScaleBreaksEnabled = TRUE;
    pY->EnableScroll(FALSE);
    CZaraChartLineSeries* pLine = new CZaraChartLineSeries(&chart, 1, 1);
    chart.AddSeries(pLine);
    for (double v : {1.0, 2.0, 3.0, 1000.0, 1001.0})
        pLine->AddDataPointY(v);
    pY->SetValueRange(1.0, 1001.0);
    pY->UpdateScaleBreaks();
    canvas.GM()->BeginDraw();
    chart.OnDraw(canvas.GM(), CZaraRect(), 1);
    canvas.GM()->EndDraw();
    ASSERT_TRUE(pY->IsScaleBreakActive());

    for (POSITION pos = pY->m_lstScaleParts.GetHeadPosition(); pos != NULL;)
        pY->m_lstScaleParts.GetNext(pos).m_sizeMaxLabel = CZaraSize();
    chart.m_sizeLargest = CZaraSize();
    canvas.GM()->BeginDraw();
    pY->CalcMaxLabelSize(canvas.GM());
    canvas.GM()->EndDraw();
    ASSERT_GT(chart.m_sizeLargest.cx, 0.0);
    EXPECT_EQ(chart.m_sizeLargest, pY->m_sizeMaxLabel);
    const CZaraSize pad = pY->m_labelsFormat.GetContentPadding(TRUE);
    ASSERT_GT(pad.cx, 0.0);
    for (POSITION pos = pY->m_lstScaleParts.GetHeadPosition(); pos != NULL;) {
        const CZaraChartAxisScalePart& part = pY->m_lstScaleParts.GetNext(pos);
        EXPECT_GT(part.m_sizeMaxLabel.cx, 2.0 * pad.cx) << part.m_dblMinimum;
        EXPECT_GT(part.m_sizeMaxLabel.cy, 2.0 * pad.cy) << part.m_dblMinimum;
    }
}

namespace {

// An axis that breaks while it scrolls, which the stock axis never does.
class CScrollingBreakAxis : public CZaraChartAxis {
public:
    CScrollingBreakAxis() : CZaraChartAxis(0, CZaraChartAxis::POSITION_PRIMARY_VERTICAL, NULL)
    {
        InitializeDefaults();
    }
    BOOL CanUseScaleBreaks() const override { return TRUE; }
};

}  // namespace

TEST(ChartScaleBreakScrollBarTest, AnAxisCutByBreaksShowsNoScrollBar)
{
    CScrollingBreakAxis axis;
    axis.EnableScroll(TRUE);
    axis.m_bShowScrollBar = TRUE;
    axis.SetScrollRange(0.0, 100.0);
    axis.SetDisplayedRange(10.0, 20.0);
    ASSERT_TRUE(axis.IsScrollBarVisible());
    for (double dblLow : {0.0, 50.0}) {
        CZaraChartAxisScalePart part;
        part.m_bShown = TRUE;
        part.m_dblMinimum = dblLow;
        part.m_dblMaximum = dblLow + 10.0;
        part.m_dblMajorUnit = 5.0;
        axis.m_lstScaleParts.AddTail(part);
    }
    ASSERT_TRUE(axis.IsScaleBreakActive());
    EXPECT_FALSE(axis.IsScrollBarVisible());
}

// A fixed maximum below a user break hides the part above it: the part below
// takes over the rest of the axis, and no second copy of it is left behind to
// be counted as shown or to have a gap drawn over its band.
TEST_F(ChartScaleBreaksTest, APartAboveAFixedMaximumStaysHiddenAndThePartBelowTakesOver)
{
    AddLine({0.0, 10.0, 90.0, 100.0});
    m_pY->m_scaleBreakOptions.m_bAutomatic = FALSE;
    m_pY->SetValueRange(0.0, 100.0);
    CZaraChartAxisScaleBreak brk;
    brk.m_dblFrom = 20.0;
    brk.m_dblTo = 80.0;
    m_pY->m_lstScaleBreaks.AddTail(brk);
    m_pY->SetFixedMaximumDisplayValue(50.0);
    m_pY->UpdateScaleBreaks();
    Draw();
    const std::vector<CZaraChartAxisScalePart> parts = Parts();
    ASSERT_EQ(2u, parts.size());
    EXPECT_EQ(std::make_pair(TRUE, FALSE), std::make_pair(parts[0].m_bShown, parts[1].m_bShown));
    EXPECT_EQ(80.0, parts[1].m_dblMinimum);
    EXPECT_EQ(std::make_pair(0.0, 50.0), std::make_pair(parts[0].GetLow(), parts[0].GetHigh()));
    EXPECT_FALSE(m_pY->IsScaleBreakActive());
}
