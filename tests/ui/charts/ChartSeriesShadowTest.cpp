// Series shadows: the series' angle and transparency, and the chart drawing a
// series with its shadow on first and then plainly.

#include <ios>
#include <vector>

#include <gtest/gtest.h>

#include "../graphics/RecordingGraphicsManager.h"
#include "../visual/VisualTestCanvas.h"
#include "CZaraChartAreaSeries.h"
#include "CZaraChartAxis.h"
#include "CZaraChartBarSeries.h"
#include "CZaraChartColorTheme.h"
#include "CZaraChartHistogramSeries.h"
#include "CZaraChartLineSeries.h"
#include "CZaraChartPieSeries.h"
#include "ChartBackEndCanvas.h"
#include "ChartTestHelpers.h"

namespace {

// Logs whether the shadow was on for every rectangle filled and line drawn.
class CShadowRecorder : public RecordingGraphicsManager {
public:
    void FillRectangle(const CZaraRect& rect, const CZaraBrush& brush) override
    {
        RecordingGraphicsManager::FillRectangle(rect, brush);
        m_shadowed.push_back(IsShadowMode());
    }
    void DrawLine(const CZaraPoint& pt1, const CZaraPoint& pt2, const CZaraBrush& brush, double dWidth,
                  const CZaraStrokeStyle* pStyle) override
    {
        RecordingGraphicsManager::DrawLine(pt1, pt2, brush, dWidth, pStyle);
        m_shadowed.push_back(IsShadowMode());
    }
    std::vector<BOOL> m_shadowed;
};

}  // namespace

TEST(ChartSeriesShadowTest, AnglesByKindAndTransparencyUnderTheThemesOpacity)
{
    CTestChart chart;
    CZaraChartSeries* pLine = new CZaraChartLineSeries(&chart, 1, 1);
    CZaraChartSeries* pArea = new CZaraChartAreaSeries(&chart, 11, 1);
    CZaraChartSeries* pColumn = new CZaraChartBarSeries(&chart, 8, 1);
    for (CZaraChartSeries* p : {pLine, pArea, pColumn})
        chart.AddSeries(p);
    EXPECT_EQ(315, pLine->GetShadowAngle());
    EXPECT_EQ(45, pArea->GetShadowAngle());
    EXPECT_EQ(350, pColumn->GetShadowAngle());
    // Bars along a vertical X axis.
    CZaraChartAxis* pX = pColumn->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    pX->SetVertical(TRUE);
    EXPECT_EQ(280, pColumn->GetShadowAngle());
    pX->SetVertical(FALSE);
    pLine->GetDataPointFormat(-1, FALSE)->m_shadow.m_nAngle = 30;
    EXPECT_EQ(30, pLine->GetShadowAngle());

    struct Case {
        double dblOpacity;
        int nTransparency;
        int nExpected;
    };
    for (const Case& c : {Case{1.0, 50, 50}, Case{1.0, 0, 0}, Case{0.5, 50, 75}, Case{0.0, 20, 100}}) {
        chart.SetThemeOpacity(c.dblOpacity);
        chart.SetColors(CZaraChartColorTheme(0), FALSE);
        pLine->GetDataPointFormat(-1, FALSE)->m_shadow.m_nTransparency = c.nTransparency;
        EXPECT_EQ(c.nExpected, pLine->GetShadowTransparency()) << c.dblOpacity << " " << c.nTransparency;
    }

    // Kinds drawn without a shadow say so whatever their format holds.
    CZaraChartHistogramSeries histogram(&chart, 1);
    CZaraChartPieSeries pie(&chart, 2);
    for (CZaraChartSeries* p : {static_cast<CZaraChartSeries*>(&histogram), static_cast<CZaraChartSeries*>(&pie),
                                pLine}) {
        p->GetDataPointFormat(-1, FALSE)->m_shadow.m_bShown = TRUE;
        EXPECT_EQ(p == pLine, p->IsShadowEnabled() != FALSE);
    }
}

TEST(ChartSeriesShadowTest, AShadowedSeriesIsDrawnWithTheShadowOnThenPlainly)
{
    CTestChart chart;
    chart.SetRect(CZaraRect(0.0, 0.0, 300.0, 200.0));
    CZaraChartSeries* pBars = new CZaraChartBarSeries(&chart, 8, 1);
    chart.AddSeries(pBars);
    pBars->AddDataPointY(3.0);
    pBars->SetMarkerOptions(0, TRUE, 6);
    CCanvas canvas(300, 200);
    canvas.Paint([&chart](CZaraGraphicsManager* pGM) { chart.OnDraw(pGM, CZaraRect(), 1); });

    auto record = [&chart](std::vector<BOOL>& bars, std::vector<BOOL>& markers) {
        CShadowRecorder gm;
        chart.m_drawPass = 0;
        chart.OnDrawChartSeries(&gm, chart.m_diagramAreaRect);
        bars = gm.m_shadowed;
        gm.m_shadowed.clear();
        chart.OnDrawChartSeriesMarkers(&gm, chart.m_diagramAreaRect);
        markers = gm.m_shadowed;
        EXPECT_FALSE(gm.IsShadowMode());
    };
    std::vector<BOOL> bars, markers;
    record(bars, markers);
    ASSERT_FALSE(bars.empty());
    for (BOOL b : bars)
        EXPECT_FALSE(b);

    DAROChartShadow& shadow = pBars->GetDataPointFormat(-1, FALSE)->m_shadow;
    shadow.m_bShown = TRUE;
    std::vector<BOOL> shadowedBars, shadowedMarkers;
    record(shadowedBars, shadowedMarkers);
    // The same calls twice: first in the shadow, then plain.
    ASSERT_EQ(2 * bars.size(), shadowedBars.size());
    for (size_t i = 0; i < bars.size(); i++) {
        EXPECT_TRUE(shadowedBars[i]) << i;
        EXPECT_FALSE(shadowedBars[bars.size() + i]) << i;
    }
    EXPECT_EQ(2 * markers.size(), shadowedMarkers.size());

    // Thumbnails draw no shadow.
    chart.m_thumbnailMode = TRUE;
    record(shadowedBars, shadowedMarkers);
    EXPECT_EQ(bars.size(), shadowedBars.size());
}

// --- The shadow on the back ends --------------------------------------------

namespace {

// A 300 x 200 chart of one half-transparent blue column, its shadow six
// pixels to the right, drawn on the back end of the parameter.
class ChartShadowDrawingTest : public ::testing::TestWithParam<int> {
protected:
    ChartShadowDrawingTest()
    {
        m_chart.SetRect(CZaraRect(0.0, 0.0, 300.0, 200.0));
        m_chart.m_layoutOptions.m_nShowTitle = 0;
        m_chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
        m_pBars = new CZaraChartBarSeries(&m_chart, 8, 1);
        m_chart.AddSeries(m_pBars);
        m_pBars->AddDataPointY(3.0);
        DAROChartFormatSeries* pFormat = m_pBars->GetDataPointFormat(-1, FALSE);
        pFormat->m_elementFormat.Fill().SetColor(CZaraColor(0.0, 0.0, 1.0, 0.5));
        pFormat->m_elementFormat.Outline().m_brLine.SetColor(CZaraColor(0.0, 0.0, 1.0, 0.5));
        DAROChartShadow& shadow = pFormat->m_shadow;
        shadow.m_nAngle = 0;
        shadow.m_nDepth = 6;
        shadow.m_nTransparency = 0;
        shadow.m_color = CZaraColor(0.0, 0.0, 0.0, 1.0);
        shadow.m_colorOnDark = shadow.m_color;
    }
    // The pixels left inside the column, right outside it and in its middle.
    struct Samples {
        DWORD dwInside, dwBeside, dwMiddle;
    };
    Samples Draw(BOOL bShadow)
    {
        m_pBars->GetDataPointFormat(-1, FALSE)->m_shadow.m_bShown = bShadow;
        CBackEndCanvas canvas(GetParam(), 300, 200);
        canvas.GM()->BeginDraw();
        canvas.GM()->FillRectangle(CZaraRect(0.0, 0.0, 300.0, 200.0), CZaraBrush(CZaraColor(1.0, 1.0, 1.0, 1.0)));
        m_chart.OnDraw(canvas.GM(), CZaraRect(), 1);
        canvas.GM()->EndDraw();
        const CZaraRect r = m_pBars->GetDataPointBounds(0);
        const double y = (r.top + r.bottom) / 2.0;
        return {canvas.At(CZaraPoint(r.left + 3.0, y)), canvas.At(CZaraPoint(r.right + 3.0, y)),
                canvas.At(CZaraPoint((r.left + r.right) / 2.0, y))};
    }

    CTestChart m_chart;
    CZaraChartBarSeries* m_pBars = NULL;
};

}  // namespace

// The shadow pass used to paint the series itself where it stands: a
// half-transparent column came out darker and cast no shadow.
TEST_P(ChartShadowDrawingTest, AColumnCastsItsShadowOnceAndKeepsItsOwnColourWhereNoShadowLies)
{
    const Samples plain = Draw(FALSE);
    const Samples shadowed = Draw(TRUE);
    ASSERT_GT(m_pBars->GetDataPointBounds(0).Width(), 20.0);
    // Where no shadow lies under it the column is blended once, as without a shadow.
    EXPECT_EQ(plain.dwInside, shadowed.dwInside);
    // Beside it the shadow darkens the plot area; without it the plot area shows.
    EXPECT_NE(plain.dwBeside, shadowed.dwBeside);
    EXPECT_EQ(0u, shadowed.dwBeside & 0xFF) << std::hex << shadowed.dwBeside;
}

INSTANTIATE_TEST_SUITE_P(BackEnds, ChartShadowDrawingTest,
                         ::testing::Values(CZaraGraphicsManager::TYPE_GDIPLUS, CZaraGraphicsManager::TYPE_GDI));
