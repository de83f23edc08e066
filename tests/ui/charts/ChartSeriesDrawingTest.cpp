// Charts draw their data: series screen positions, lines with markers, areas
// and clustered bars in pixels through the GDI+ and GDI managers, and hit
// tests of data points.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../visual/VisualTestCanvas.h"
#include "CZaraAreaChartImpl.h"
#include "CZaraBarChartImpl.h"
#include "CZaraChartAreaSeries.h"
#include "CZaraChartAxis.h"
#include "CZaraChartBarSeries.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartLineSeries.h"
#include "CZaraChartDoughnutSeries.h"
#include "CZaraChartHistogramSeries.h"
#include "CZaraChartPieSeries.h"
#include "CZaraGraphicsManagerD2D.h"
#include "CZaraLineChartImpl.h"
#include "CZaraPieChartImpl.h"
#include "ChartBackEndCanvas.h"
#include "ChartTestHelpers.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace chart_series_drawing_test_unit {

namespace {

const CZaraColor kRed(1.0, 0.0, 0.0, 1.0);
const CZaraColor kGreen(0.0, 1.0, 0.0, 1.0);
const CZaraColor kBlue(0.0, 0.0, 1.0, 1.0);
const CZaraColor kYellow(1.0, 1.0, 0.0, 1.0);

// A 400 x 300 chart without title and legend, white, drawn on both back ends.
class ChartSeriesDrawingTest : public ::testing::TestWithParam<int> {
protected:
    ChartSeriesDrawingTest()
    {
        m_chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
        m_chart.m_layoutOptions.m_nShowTitle = 0;
        m_chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
    }

    template <class TSeries>
    TSeries* Add(int nCategory, std::initializer_list<double> values, const CZaraColor& fill,
                 const CZaraColor& line)
    {
        TSeries* pSeries = new TSeries(&m_chart, nCategory, 1);
        m_chart.AddSeries(pSeries);
        for (double v : values)
            pSeries->AddDataPointY(v);
        DAROChartFormatSeries* pFormat = pSeries->GetDataPointFormat(-1, FALSE);
        pFormat->m_elementFormat.Fill().SetColor(fill);
        pFormat->m_elementFormat.Outline().m_brLine.SetColor(line);
        pFormat->m_elementFormat.Outline().m_dblWidth = 3.0;
        return pSeries;
    }
    void Draw()
    {
        ASSERT_NE(nullptr, m_canvas.GM());
        m_canvas.GM()->BeginDraw();
        m_chart.OnDraw(m_canvas.GM(), CZaraRect(), 1);
        m_canvas.GM()->EndDraw();
    }
    CZaraPoint Screen(CZaraChartSeries* pSeries, int nIndex, int nPoint = 0)
    {
        return pSeries->GetDataPointScreenPoint(nIndex, nPoint);
    }
    static CZaraPoint Between(const CZaraPoint& a, const CZaraPoint& b, double t)
    {
        return CZaraPoint(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    }
    // A flat-bottomed torus alone in a chart of the given rectangle, in blue.
    CZaraChartPieSeries* AddTorus(const CZaraRect& rect, std::initializer_list<double> values)
    {
        m_chart.SetRect(rect);
        m_chart.SetCategory(19);
        CZaraChartPieSeries* pTorus = new CZaraChartPieSeries(&m_chart, 19);
        m_chart.AddSeries(pTorus);
        pTorus->m_nHeightPercent = 0;
        for (double v : values)
            pTorus->AddDataPointY(v);
        DAROChartFormatSeries* pFormat = pTorus->GetDataPointFormat(-1, FALSE);
        pFormat->m_elementFormat.Fill().SetColor(kBlue);
        pFormat->m_elementFormat.Outline().m_brLine.SetColor(kBlue);
        return pTorus;
    }
    // White, so that whatever is not white was drawn. A brush keeps its back
    // end's resource: each canvas gets its own.
    static void Whiten(CBackEndCanvas& canvas)
    {
        canvas.GM()->BeginDraw();
        canvas.GM()->FillRectangle(CZaraRect(0.0, 0.0, 400.0, 300.0), CZaraBrush(CZaraColor(1.0, 1.0, 1.0, 1.0)));
        canvas.GM()->EndDraw();
    }

    CBackEndCanvas m_canvas = CBackEndCanvas(GetParam(), 400, 300);
    CTestChart m_chart;
};

}  // namespace

TEST_P(ChartSeriesDrawingTest, ALineRunsThroughItsPointsWithMarkersOnThem)
{
    CZaraChartSeries* pLine = Add<CZaraChartLineSeries>(1, {1.0, 4.0, 2.0, 3.0}, kYellow, kRed);
    pLine->SetMarkerOptions(2, TRUE, 10);
    pLine->GetDataPointFormat(-1, FALSE)->m_marker.Fill().SetColor(kBlue);
    pLine->GetDataPointFormat(-1, FALSE)->m_marker.Outline().m_brLine.SetColor(kBlue);
    Draw();

    ASSERT_FALSE(pLine->IsDataPointHidden(1));
    const CZaraPoint p0 = Screen(pLine, 0);
    const CZaraPoint p1 = Screen(pLine, 1);
    EXPECT_LT(p1.y, p0.y) << "a larger value lies higher";
    EXPECT_GT(p1.x, p0.x);
    // The line between the markers, the markers on the points.
    EXPECT_EQ(0xFF0000u, m_canvas.At(Between(p0, p1, 0.5)));
    EXPECT_EQ(0x0000FFu, m_canvas.At(p1));
    EXPECT_EQ(0x0000FFu, m_canvas.At(CZaraPoint(p1.x + 3.0, p1.y + 3.0)));
    // Away from the line the plot area keeps its own fill.
    EXPECT_NE(0xFF0000u, m_canvas.At(CZaraPoint(p1.x, p1.y + 30.0)));
}

TEST_P(ChartSeriesDrawingTest, AnAreaFillsDownToTheBaseLineAndOutlinesItsTop)
{
    CZaraChartSeries* pArea = Add<CZaraChartAreaSeries>(11, {2.0, 6.0, 4.0}, kGreen, kRed);
    ASSERT_TRUE(pArea->GetChartImpl()->IsKindOf(RUNTIME_CLASS(CZaraAreaChartImpl)));
    Draw();

    const CZaraPoint p1 = Screen(pArea, 1);
    const CZaraChartAxis* pY = pArea->GetRelatedAxis(CZaraChartSeries::AXIS_Y);
    const double dblBase = pY->PointFromValue(0.0, FALSE, TRUE);
    ASSERT_GT(dblBase - p1.y, 40.0);
    EXPECT_EQ(0x00FF00u, m_canvas.At(CZaraPoint(p1.x, (p1.y + dblBase) / 2.0)));
    EXPECT_EQ(0x00FF00u, m_canvas.At(CZaraPoint(p1.x, dblBase - 3.0)));
    EXPECT_EQ(0xFF0000u, m_canvas.At(p1));
    EXPECT_NE(0x00FF00u, m_canvas.At(CZaraPoint(p1.x, p1.y - 10.0)));
}

TEST_P(ChartSeriesDrawingTest, ClusteredBarsStandSideBySideAndANegativeOneHangsBelowTheBase)
{
    CZaraChartSeries* pFirst = Add<CZaraChartBarSeries>(8, {3.0, -2.0}, kBlue, kBlue);
    CZaraChartSeries* pSecond = Add<CZaraChartBarSeries>(8, {2.0, 1.0}, kGreen, kGreen);
    m_chart.SetCategory(8);
    Draw();

    const CZaraChartAxis* pY = pFirst->GetRelatedAxis(CZaraChartSeries::AXIS_Y);
    const double dblBase = pY->PointFromValue(0.0, FALSE, TRUE);
    const CZaraRect a0 = pFirst->GetDataPointBounds(0);
    const CZaraRect b0 = pSecond->GetDataPointBounds(0);
    const CZaraRect a1 = pFirst->GetDataPointBounds(1);
    ASSERT_GT(a0.Width(), 10.0);
    // Side by side in the first category, of one width.
    EXPECT_NEAR(a0.right, b0.left, 1.0);
    EXPECT_NEAR(a0.Width(), b0.Width(), 0.5);
    EXPECT_NEAR(a0.top, pY->PointFromValue(3.0, FALSE, TRUE), 1.0);
    EXPECT_NEAR(a0.bottom, dblBase, 1.0);
    // The negative bar runs down from the base line.
    EXPECT_NEAR(a1.top, dblBase, 1.0);
    EXPECT_NEAR(a1.bottom, pY->PointFromValue(-2.0, FALSE, TRUE), 1.0);

    EXPECT_EQ(0x0000FFu, m_canvas.At(a0.CenterPoint()));
    EXPECT_EQ(0x00FF00u, m_canvas.At(b0.CenterPoint()));
    EXPECT_EQ(0x0000FFu, m_canvas.At(a1.CenterPoint()));
    EXPECT_NE(0x0000FFu, m_canvas.At(CZaraPoint(a1.CenterPoint().x, a1.bottom + 5.0)));
    EXPECT_NE(0x0000FFu, m_canvas.At(CZaraPoint(a0.CenterPoint().x, a0.top - 5.0)));
}

TEST_P(ChartSeriesDrawingTest, AHistogramDrawsALineFromTheBaseToEachValue)
{
    m_chart.SetCategory(10);
    CZaraChartHistogramSeries* pHistogram = new CZaraChartHistogramSeries(&m_chart, 1);
    m_chart.AddSeries(pHistogram);
    for (double v : {2.0, 5.0, 3.0})
        pHistogram->AddDataPointY(v);
    DAROChartFormatLine& line = pHistogram->GetDataPointFormat(-1, FALSE)->m_elementFormat.Outline();
    line.m_brLine.SetColor(kBlue);
    line.m_dblWidth = 3.0;
    Draw();

    const CZaraRect r = pHistogram->GetDataPointBounds(1);
    const CZaraChartAxis* pY = pHistogram->GetRelatedAxis(CZaraChartSeries::AXIS_Y);
    EXPECT_DOUBLE_EQ(r.left, r.right);
    EXPECT_NEAR(pY->PointFromValue(5.0, FALSE, TRUE), r.bottom, 0.5);
    EXPECT_NEAR(pY->PointFromValue(0.0, FALSE, TRUE), r.top, 0.5);
    EXPECT_EQ(0x0000FFu, m_canvas.At(CZaraPoint(r.left, (r.top + r.bottom) / 2.0)));
    EXPECT_NE(0x0000FFu, m_canvas.At(CZaraPoint(r.left, r.bottom - 10.0)));
    EXPECT_NE(0x0000FFu, m_canvas.At(CZaraPoint(r.left + 10.0, (r.top + r.bottom) / 2.0)));
}

namespace {

// A point at a distance from the centre along a layout angle (radians
// clockwise from 12 o'clock).
CZaraPoint Along(const CZaraPoint& c, double dblAngle, double dblDistance)
{
    return CZaraPoint(c.x + dblDistance * std::sin(dblAngle), c.y - dblDistance * std::cos(dblAngle));
}

double MidAngle(CZaraChartSeries* pSeries, int nIndex)
{
    const CZaraPoint angles = pSeries->GetDataPointScreenPoint(nIndex, CZaraChartPieSeries::SCREEN_ANGLES);
    return (angles.x + angles.y) / 2.0;
}

}  // namespace

TEST_P(ChartSeriesDrawingTest, APieSliceMovedOutLeavesAGapAtTheCentre)
{
    m_chart.SetCategory(2);
    CZaraChartSeries* pPie = new CZaraChartPieSeries(&m_chart, 2);
    m_chart.AddSeries(pPie);
    const CZaraColor colors[] = {kRed, kGreen, kBlue};
    for (int i = 0; i < 3; i++) {
        pPie->AddDataPointY(i == 0 ? 50.0 : 25.0);
        pPie->GetDataPointFormat(i, TRUE)->m_elementFormat.Fill().SetColor(colors[i]);
        pPie->GetDataPointFormat(i, TRUE)->m_elementFormat.Outline().m_brLine.SetColor(colors[i]);
    }
    // The second slice moves 20 pixels out along its middle.
    pPie->SetDataPointValue(1, 20.0, CZaraChartValue::COMPONENT_SIZE);
    Draw();

    const CZaraPoint C = pPie->GetDataPointScreenPoint(0, CZaraChartPieSeries::SCREEN_PIE_CENTER);
    const double r = pPie->GetDataPointScreenPoint(0, CZaraChartPieSeries::SCREEN_RADII).x;
    ASSERT_GT(r, 50.0);
    // Half of the pie, then two quarters, clockwise from 12 o'clock.
    EXPECT_NEAR(3.14159265 / 2.0, MidAngle(pPie, 0), 1e-6);
    EXPECT_NEAR(3.14159265 * 5.0 / 4.0, MidAngle(pPie, 1), 1e-6);
    EXPECT_EQ(0xFF0000u, m_canvas.At(Along(C, MidAngle(pPie, 0), r / 2.0)));
    EXPECT_EQ(0x0000FFu, m_canvas.At(Along(C, MidAngle(pPie, 2), r / 2.0)));
    // The moved slice: its colour further out, nothing in the gap it left.
    const CZaraPoint Q = pPie->GetDataPointScreenPoint(1, CZaraChartPieSeries::SCREEN_CENTER);
    EXPECT_NEAR(20.0, std::hypot(Q.x - C.x, Q.y - C.y), 1e-6);
    EXPECT_EQ(0x00FF00u, m_canvas.At(Along(Q, MidAngle(pPie, 1), r / 2.0)));
    const DWORD dwGap = m_canvas.At(Along(C, MidAngle(pPie, 1), 10.0));
    EXPECT_NE(0x00FF00u, dwGap);
    EXPECT_NE(0xFF0000u, dwGap);
    EXPECT_NE(0x0000FFu, dwGap);

    // A click on the moved slice finds it.
    DAROChartHitResult hit;
    ASSERT_TRUE(m_chart.HitTest(Along(Q, MidAngle(pPie, 1), r / 2.0), &hit, 0x1FFFE));
    EXPECT_EQ(static_cast<DWORD>(CZaraChartVisualObject::HIT_DATA_POINT), hit.m_dwHitCode);
    EXPECT_EQ(0, hit.m_nIndex1);
    EXPECT_EQ(1, hit.m_nIndex2);
    hit.Clear();
    ASSERT_TRUE(m_chart.HitTest(Along(C, MidAngle(pPie, 1), 10.0), &hit, 0x1FFFE));
    EXPECT_NE(static_cast<DWORD>(CZaraChartVisualObject::HIT_DATA_POINT), hit.m_dwHitCode);
}

TEST_P(ChartSeriesDrawingTest, PiesSharingAChartWriteTheirNamesOverTheirCells)
{
    m_chart.SetCategory(2);
    m_chart.m_titleFormat.m_brText.SetColor(kRed);
    CZaraChartPieSeries* pies[2] = {};
    const wchar_t* names[] = {L"North", L"South"};
    for (int k = 0; k < 2; k++) {
        pies[k] = new CZaraChartPieSeries(&m_chart, 2);
        m_chart.AddSeries(pies[k]);
        pies[k]->SetName(names[k]);
        for (double v : {1.0, 2.0}) {
            const int i = pies[k]->AddDataPointY(v);
            pies[k]->GetDataPointFormat(i, TRUE)->m_elementFormat.Fill().SetColor(kBlue);
            pies[k]->GetDataPointFormat(i, TRUE)->m_elementFormat.Outline().m_brLine.SetColor(kBlue);
        }
    }
    pies[1]->m_nTitlePosition = 2;
    Draw();

    const auto redIn = [&](const CZaraRect& r) {
        int n = 0;
        for (double y = r.top; y < r.bottom; y += 1.0) {
            for (double x = r.left; x < r.right; x += 1.0)
                n += m_canvas.At(CZaraPoint(x, y)) == 0xFF0000u ? 1 : 0;
        }
        return n;
    };
    for (int k = 0; k < 2; k++) {
        SCOPED_TRACE(testing::Message() << "series " << k);
        CZaraChartPieSeries* pPie = pies[k];
        ASSERT_GT(pPie->m_sizeTitle.cy, 5.0);
        const CZaraRect cell = pPie->GetAxesRect();
        const CZaraRect title = pPie->GetTitleRect();
        EXPECT_DOUBLE_EQ(cell.left, title.left);
        EXPECT_DOUBLE_EQ(cell.right, title.right);
        EXPECT_DOUBLE_EQ(pPie->m_sizeTitle.cy, title.Height());
        // Above the first cell, below the second; the text in the title's colour.
        EXPECT_DOUBLE_EQ(k == 0 ? cell.top : cell.bottom, k == 0 ? title.bottom : title.top);
        EXPECT_GT(redIn(title), 5);
        EXPECT_EQ(0, redIn(cell));
    }

    // A pie alone in its chart has no title.
    m_chart.RemoveSeries(1);
    ASSERT_EQ(1, m_chart.GetSeriesCount(FALSE));
    m_chart.SetDirty(TRUE, FALSE);
    Draw();
    EXPECT_EQ(0.0, pies[0]->m_sizeTitle.cx);
    EXPECT_TRUE(pies[0]->GetTitleRect().IsRectEmpty());
}

// A caption wider than its pie's cell used to be drawn after the series'
// clip was released and ran over the neighbouring pie.
TEST_P(ChartSeriesDrawingTest, AWideCaptionStaysWithinItsPiesClip)
{
    m_chart.SetCategory(2);
    m_chart.m_titleFormat.m_brText.SetColor(kRed);
    CZaraChartPieSeries* pies[2] = {};
    for (int k = 0; k < 2; k++) {
        pies[k] = new CZaraChartPieSeries(&m_chart, 2);
        m_chart.AddSeries(pies[k]);
        pies[k]->SetName(k == 0 ? CString(L'W', 80) : CString());  // the second without a caption
        for (double v : {1.0, 2.0}) {
            const int i = pies[k]->AddDataPointY(v);
            pies[k]->GetDataPointFormat(i, TRUE)->m_elementFormat.Fill().SetColor(kBlue);
            pies[k]->GetDataPointFormat(i, TRUE)->m_elementFormat.Outline().m_brLine.SetColor(kBlue);
        }
    }
    Draw();

    // The series' clip: its cell, reaching over its caption, and a pixel of slack.
    const CZaraRect cell = pies[0]->GetAxesRect();
    const CZaraRect title = pies[0]->GetTitleRect();
    ASSERT_FALSE(title.IsRectEmpty());
    const CZaraRect clip(cell.left - 1.0, std::min(cell.top, title.top) - 1.0, cell.right + 1.0,
                         std::max(cell.bottom, title.bottom) + 1.0);
    int nInside = 0;
    int nOutside = 0;
    for (int y = 0; y < 300; y++) {
        for (int x = 0; x < 400; x++) {
            if (m_canvas.At(CZaraPoint(x + 0.5, y + 0.5)) != 0xFF0000u)
                continue;
            const BOOL bInside = x + 0.5 > clip.left && x + 0.5 < clip.right && y + 0.5 > clip.top &&
                                 y + 0.5 < clip.bottom;
            (bInside ? nInside : nOutside)++;
        }
    }
    EXPECT_GT(nInside, 5);
    EXPECT_EQ(0, nOutside);
}

TEST_P(ChartSeriesDrawingTest, ADoughnutLeavesItsHoleEmpty)
{
    m_chart.SetCategory(17);
    CZaraChartDoughnutSeries* pRing = new CZaraChartDoughnutSeries(&m_chart, 17);
    m_chart.AddSeries(pRing);
    for (int i = 0; i < 2; i++) {
        pRing->AddDataPointY(1.0);
        pRing->GetDataPointFormat(i, TRUE)->m_elementFormat.Fill().SetColor(i == 0 ? kRed : kBlue);
        pRing->GetDataPointFormat(i, TRUE)->m_elementFormat.Outline().m_brLine.SetColor(i == 0 ? kRed : kBlue);
    }
    Draw();

    const CZaraPoint C = pRing->GetDataPointScreenPoint(0, CZaraChartPieSeries::SCREEN_CENTER);
    const double r = pRing->GetDataPointScreenPoint(0, CZaraChartPieSeries::SCREEN_RADII).x;
    ASSERT_GT(r, 50.0);
    EXPECT_EQ(0xFF0000u, m_canvas.At(Along(C, MidAngle(pRing, 0), r * 0.75)));
    EXPECT_EQ(0x0000FFu, m_canvas.At(Along(C, MidAngle(pRing, 1), r * 0.75)));
    for (double f : {0.0, 0.3})
        EXPECT_EQ(m_canvas.At(CZaraPoint(C.x, C.y - r - 5.0)), m_canvas.At(Along(C, MidAngle(pRing, 0), r * f))) << f;

    // The hole answers no slice, the ring does.
    DAROChartHitResult hit;
    ASSERT_TRUE(m_chart.HitTest(Along(C, MidAngle(pRing, 0), r * 0.4), &hit, 0x1FFFE));
    EXPECT_NE(static_cast<DWORD>(CZaraChartVisualObject::HIT_DATA_POINT), hit.m_dwHitCode);
    hit.Clear();
    ASSERT_TRUE(m_chart.HitTest(Along(C, MidAngle(pRing, 1), r * 0.6), &hit, 0x1FFFE));
    EXPECT_EQ(static_cast<DWORD>(CZaraChartVisualObject::HIT_DATA_POINT), hit.m_dwHitCode);
    EXPECT_EQ(1, hit.m_nIndex2);
}

TEST_P(ChartSeriesDrawingTest, ADataLabelStandsBesideItsPointWithALeaderLine)
{
    CZaraChartSeries* pLine = Add<CZaraChartLineSeries>(1, {2.0, 3.0, 2.0}, kYellow, kRed);
    pLine->ShowDataLabels(TRUE);
    DAROChartFormatDataLabel& label = pLine->GetDataPointFormat(-1, FALSE)->m_dataLabelFormat;
    label.Fill().SetColor(kYellow);
    label.Outline().m_brLine.SetColor(kGreen);
    label.Outline().m_dblWidth = 3.0;
    label.m_options.m_dblAngle = 45.0;
    label.m_options.m_dblDistance = 30.0;
    label.m_options.m_bLeaderLine = TRUE;
    label.m_options.m_bFrame = TRUE;
    Draw();

    const CZaraPoint A = Screen(pLine, 1);
    const CZaraRect L = pLine->GetDataPointLabelRect(1);
    ASSERT_GT(L.Width(), 5.0);
    // Up and to the right of the point, its near corner facing it.
    EXPECT_GT(L.left, A.x);
    EXPECT_LT(L.bottom, A.y);
    CZaraPoint ptPoint, ptNear, ptFar;
    ASSERT_TRUE(pLine->GetDataLabelLinePoints(1, ptPoint, ptNear, ptFar));
    EXPECT_EQ(A, ptPoint);
    EXPECT_EQ(CZaraPoint(L.left, L.bottom), ptNear);
    // The frame's fill inside, the leader line half way to the point.
    EXPECT_EQ(0xFFFF00u, m_canvas.At(CZaraPoint(L.left + 3.0, L.top + 3.0)));
    EXPECT_TRUE(m_canvas.Near(Between(ptPoint, ptNear, 0.5), 0x00FF00u));

    // A click on the label finds it.
    DAROChartHitResult hit;
    ASSERT_TRUE(m_chart.HitTest(L.CenterPoint(), &hit, 0x1FFFE));
    EXPECT_EQ(static_cast<DWORD>(CZaraChartVisualObject::HIT_DATA_LABEL), hit.m_dwHitCode);
    EXPECT_EQ(1, hit.m_nIndex2);
}

// A stretched 3-D pie in a short cell keeps a side of at least 5 pixels,
// which stands below the cell: the series clip grows to the figure, so the
// side is drawn whole.
TEST_P(ChartSeriesDrawingTest, AFigureReachingBelowItsCellIsDrawnWhole)
{
    m_chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 60.0));
    m_chart.SetCategory(3);
    CZaraChartPieSeries* pPie = new CZaraChartPieSeries(&m_chart, 3);
    m_chart.AddSeries(pPie);
    pPie->m_bStretch = 1;
    pPie->m_nHeightPercent = 10;
    pPie->AddDataPointY(1.0);
    DAROChartFormatSeries* pFormat = pPie->GetDataPointFormat(0, TRUE);
    pFormat->m_elementFormat.Fill().SetColor(kBlue);
    pFormat->m_elementFormat.Outline().m_brLine.SetColor(kBlue);
    Draw();

    const CZaraRect cell = pPie->GetAxesRect().Normalized();
    const CZaraPoint C = pPie->GetDataPointScreenPoint(0, CZaraChartPieSeries::SCREEN_CENTER);
    const CZaraPoint r = pPie->GetDataPointScreenPoint(0, CZaraChartPieSeries::SCREEN_RADII);
    const double H = pPie->GetDataPointScreenPoint(0, CZaraChartPieSeries::SCREEN_HEIGHT).x;
    ASSERT_DOUBLE_EQ(5.0, H);
    const double dblBottom = C.y + r.y + H;
    // The side runs a row past the cell and the clip's spare pixel.
    ASSERT_GT(dblBottom, cell.bottom + 2.0);
    const auto side = [](DWORD c) { return (c & 0xFF) >= 0xB0 && ((c >> 16) & 0xFF) < 0x40; };
    for (double y = cell.bottom - 2.0; y < std::floor(dblBottom); y += 1.0)
        EXPECT_TRUE(side(m_canvas.At(CZaraPoint(C.x, y)))) << "row " << y;
    EXPECT_EQ(0xFFFFFFu, m_canvas.At(CZaraPoint(C.x, std::ceil(dblBottom) + 1.0)));

    // The figure's rectangle: the cell, grown downwards by the side.
    const CZaraRect b = pPie->GetBoundsRect();
    EXPECT_DOUBLE_EQ(cell.top, b.top);
    EXPECT_NEAR(dblBottom, b.bottom, 1e-9);
    EXPECT_DOUBLE_EQ(cell.left, b.left);
    EXPECT_DOUBLE_EQ(cell.right, b.right);
}

// A torus' tube is thicker than the slice ellipse's rim and runs past the
// cell. The chart draws it as the bare graphics manager draws the same ring
// unclipped, and its figure rectangle holds the ring as either back end
// draws it (GDI fills a whole ring between two ellipses, GDI+ sweeps the
// tube's cross-sections), and no more.
TEST_P(ChartSeriesDrawingTest, ATorusTubeReachingPastItsCellIsDrawnWhole)
{
    CZaraChartPieSeries* pTorus = AddTorus(CZaraRect(0.0, 10.0, 400.0, 290.0), {1.0});
    Whiten(m_canvas);
    Draw();

    const CZaraPoint C = pTorus->GetDataPointScreenPoint(0, CZaraChartPieSeries::SCREEN_CENTER);
    const CZaraPoint r = pTorus->GetDataPointScreenPoint(0, CZaraChartPieSeries::SCREEN_RADII);
    ASSERT_GT(r.y, 40.0);
    const CZaraRect cell = pTorus->GetAxesRect().Normalized();
    const auto inked = [](DWORD c) { return c != 0xFFFFFFu; };
    // Rows the old clip (the cell and a spare pixel) cut away.
    const auto pastClip = [&](double y) { return y < cell.top - 1.0 || y > cell.bottom + 1.0; };
    double dblTop = 300.0;
    double dblBottom = 0.0;
    for (int nType : {static_cast<int>(CZaraGraphicsManager::TYPE_GDIPLUS),
                      static_cast<int>(CZaraGraphicsManager::TYPE_GDI)}) {
        CBackEndCanvas reference(nType, 400, 300);
        ASSERT_NE(nullptr, reference.GM());
        Whiten(reference);
        CZaraBrush fill(kBlue);
        CZaraBrush side(kBlue);
        side.MakeDarker(0.2);
        reference.GM()->BeginDraw();
        reference.GM()->DrawTorus(CZaraEllipse(C, r.x, r.y), r.y * 2.0 / 3.0, 90.0, -270.0, fill, side, fill, 0.0);
        reference.GM()->EndDraw();

        int nPastClip = 0;
        int nDiffering = 0;
        for (double y = 0.5; y < 300.0; y += 1.0) {
            for (double x = 0.5; x < 400.0; x += 1.0) {
                const BOOL bInked = inked(reference.At(CZaraPoint(x, y)));
                if (bInked) {
                    dblTop = std::min(dblTop, y - 0.5);
                    dblBottom = std::max(dblBottom, y + 0.5);
                }
                // Inside the old clip the chart draws its plot area too.
                if (pastClip(y) && bInked)
                    nPastClip++;
                if (nType == GetParam() && pastClip(y) && bInked != inked(m_canvas.At(CZaraPoint(x, y))))
                    nDiffering++;
            }
        }
        // The ring stands out of what the old clip kept.
        EXPECT_GT(nPastClip, 20) << "back end " << nType;
        EXPECT_EQ(0, nDiffering) << "back end " << nType;
    }

    const CZaraRect b = pTorus->GetBoundsRect();
    EXPECT_LE(b.top, dblTop);
    EXPECT_GT(b.top, dblTop - 2.0);
    EXPECT_GE(b.bottom, dblBottom);
    EXPECT_LT(b.bottom, dblBottom + 2.0);
}

// An exploded torus slice moves out with its tube. The layout shrinks the
// ring by the offset, so the moved slice stays in the cell; its own
// rectangle holds the slice as the graphics manager draws it on either back
// end, and no more.
TEST_P(ChartSeriesDrawingTest, AnExplodedTorusSliceRectangleHoldsItsTube)
{
    CZaraChartPieSeries* pTorus = AddTorus(CZaraRect(0.0, 10.0, 400.0, 290.0), {3.0, 1.0, 2.0});
    // The second slice points down and to the left.
    ASSERT_TRUE(pTorus->SetDataPointValue(1, 12.0, CZaraChartValue::COMPONENT_SIZE));
    Draw();

    const CZaraPoint C = pTorus->GetDataPointScreenPoint(1, CZaraChartPieSeries::SCREEN_CENTER);
    const CZaraPoint r = pTorus->GetDataPointScreenPoint(1, CZaraChartPieSeries::SCREEN_RADII);
    const CZaraPoint a = pTorus->GetDataPointScreenPoint(1, CZaraChartPieSeries::SCREEN_ANGLES);
    const CZaraPoint pie = pTorus->GetDataPointScreenPoint(1, CZaraChartPieSeries::SCREEN_PIE_CENTER);
    ASSERT_GT(C.y, pie.y + 5.0);
    ASSERT_LT(C.x, pie.x - 3.0);
    // Layout angles run clockwise from 12 o'clock, the manager's
    // counter-clockwise from 3 o'clock.
    const double g1 = 90.0 - a.y * 180.0 / 3.14159265358979323846;
    const double g2 = 90.0 - a.x * 180.0 / 3.14159265358979323846;

    CZaraRect ink(400.0, 300.0, 0.0, 0.0);
    for (int nType : {static_cast<int>(CZaraGraphicsManager::TYPE_GDIPLUS),
                      static_cast<int>(CZaraGraphicsManager::TYPE_GDI)}) {
        CBackEndCanvas reference(nType, 400, 300);
        ASSERT_NE(nullptr, reference.GM());
        Whiten(reference);
        reference.GM()->BeginDraw();
        reference.GM()->DrawTorus(CZaraEllipse(C, r.x, r.y), r.y * 2.0 / 3.0, g1, g2, CZaraBrush(kBlue),
                                  CZaraBrush(kGreen), CZaraBrush(kRed), 0.0, 0xFFFF);
        reference.GM()->EndDraw();
        for (double y = 0.5; y < 300.0; y += 1.0) {
            for (double x = 0.5; x < 400.0; x += 1.0) {
                if (reference.At(CZaraPoint(x, y)) != 0xFFFFFFu)
                    ink |= CZaraRect(x - 0.5, y - 0.5, x + 0.5, y + 0.5);
            }
        }
    }
    // The tube runs below the slice's own ellipse.
    ASSERT_GT(ink.bottom, C.y + r.y + 3.0);

    CZaraPieChartImpl* pImpl = DYNAMIC_DOWNCAST(CZaraPieChartImpl, pTorus->GetChartImpl());
    ASSERT_NE(nullptr, pImpl);
    // Every pixel touched lies in the rectangle with the clip's spare pixel,
    // and the rectangle is no wider than that.
    const CZaraRect b = pImpl->GetSliceBounds(pTorus, 1);
    EXPECT_LE(b.left - 1.0, ink.left);
    EXPECT_GT(b.left, ink.left - 2.0);
    EXPECT_LE(b.top - 1.0, ink.top);
    EXPECT_GT(b.top, ink.top - 2.0);
    EXPECT_GE(b.right + 1.0, ink.right);
    EXPECT_LT(b.right, ink.right + 2.0);
    EXPECT_GE(b.bottom + 1.0, ink.bottom);
    EXPECT_LT(b.bottom, ink.bottom + 2.0);
    // The series' figure rectangle takes the slice in.
    const CZaraRect figure = pTorus->GetBoundsRect();
    EXPECT_LE(figure.top, b.top);
    EXPECT_GE(figure.bottom, b.bottom);
}

// A series drawn against axes has no figure rectangle: a line running up to
// a value past the axis' fixed maximum is still cut at the axes' rectangle.
TEST_P(ChartSeriesDrawingTest, ALinePastTheAxisMaximumStaysCutAtTheAxes)
{
    CZaraChartSeries* pLine = Add<CZaraChartLineSeries>(1, {2.0, 30.0, 2.0}, kYellow, kRed);
    pLine->GetRelatedAxis(CZaraChartSeries::AXIS_Y)->SetFixedDisplayRange(0.0, 10.0);
    Draw();

    EXPECT_TRUE(pLine->GetBoundsRect().IsRectEmpty());
    const CZaraRect axes = pLine->GetAxesRect().Normalized();
    const CZaraPoint p0 = Screen(pLine, 0);
    const CZaraPoint p1 = Screen(pLine, 1);
    ASSERT_LT(p1.y, axes.top - 10.0);
    ASSERT_GE(axes.top, 6.0);
    // Where the rising line crosses a row: red inside the axes, nothing above.
    const auto at = [&](double y) { return Between(p0, p1, (p0.y - y) / (p0.y - p1.y)); };
    EXPECT_EQ(0xFF0000u, m_canvas.At(at(axes.top + 3.0)));
    for (double y = axes.top - 5.0; y <= axes.top - 2.0; y += 1.0)
        EXPECT_NE(0xFF0000u, m_canvas.At(at(y))) << "row " << y;
}

// The series pass leaves a pixel of slack round the axes' rectangle unless
// the series' X or Y axis asks for an exact clip.
TEST_P(ChartSeriesDrawingTest, AnAxisAskingForExactClippingCutsItsSeriesAtThePlotArea)
{
    struct Case {
        const char* pszName;
        int nAxis;  // the axis that asks, -1 for none
        bool bSlackInked;
    };
    const Case cases[] = {
        {"no axis asks", -1, true},
        {"the X axis asks", CZaraChartSeries::AXIS_X, false},
        {"the Y axis asks", CZaraChartSeries::AXIS_Y, false},
    };
    CZaraChartSeries* pLine = Add<CZaraChartLineSeries>(1, {2.0, 30.0, 2.0}, kYellow, kRed);
    pLine->GetRelatedAxis(CZaraChartSeries::AXIS_Y)->SetFixedDisplayRange(0.0, 10.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        for (int nKind : {CZaraChartSeries::AXIS_X, CZaraChartSeries::AXIS_Y})
            pLine->GetRelatedAxis(nKind)->m_bExactClipping = nKind == c.nAxis;
        m_canvas.Clear();
        Draw();
        const CZaraRect axes = pLine->GetAxesRect().Normalized();
        const CZaraPoint p0 = Screen(pLine, 0);
        const CZaraPoint p1 = Screen(pLine, 1);
        ASSERT_LT(p1.y, axes.top - 10.0);
        // The pixel of the line in the last row that reaches above the axes'
        // top edge, and in a row inside them: two below it, since the row
        // just below may carry the top grid line, drawn over the series.
        const auto at = [&](double y) {
            const CZaraPoint pt = Between(p0, p1, (p0.y - y) / (p0.y - p1.y));
            return CZaraPoint(std::floor(pt.x) + 0.5, y);
        };
        const double yEdge = std::ceil(axes.top) - 0.5;
        EXPECT_EQ(0xFF0000u, m_canvas.At(at(yEdge + 2.0)));
        EXPECT_EQ(c.bSlackInked, m_canvas.At(at(yEdge)) == 0xFF0000u);
    }
}

INSTANTIATE_TEST_SUITE_P(BackEnds, ChartSeriesDrawingTest,
                         ::testing::Values(static_cast<int>(CZaraGraphicsManager::TYPE_GDIPLUS),
                                           static_cast<int>(CZaraGraphicsManager::TYPE_GDI)));

// --- Hit tests of data points ---------------------------------------------

TEST(ChartDataPointHitTest, APointOrABarAnswersItsSeriesAndIndex)
{
    CCanvas canvas(400, 300);
    CTestChart chart;
    chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
    chart.m_layoutOptions.m_nShowTitle = 0;
    CZaraChartSeries* pBars = new CZaraChartBarSeries(&chart, 8, 1);
    chart.AddSeries(pBars);
    CZaraChartSeries* pLine = new CZaraChartLineSeries(&chart, 1, 1);
    chart.AddSeries(pLine);
    for (double v : {2.0, 5.0, 3.0})
        pBars->AddDataPointY(v);
    for (double v : {4.0, 1.0, 6.0})
        pLine->AddDataPointY(v);
    pLine->SetMarkerOptions(0, TRUE, 8);
    canvas.Paint([&](CZaraGraphicsManager* pGM) { chart.OnDraw(pGM, CZaraRect(), 1); });

    DAROChartHitResult hit;
    ASSERT_TRUE(chart.HitTest(pLine->GetDataPointScreenPoint(2, 0), &hit, CZaraChartVisualObject::HIT_DATA_POINT));
    EXPECT_EQ(static_cast<DWORD>(CZaraChartVisualObject::HIT_DATA_POINT), hit.m_dwHitCode);
    EXPECT_EQ(1, hit.m_nIndex1);
    EXPECT_EQ(2, hit.m_nIndex2);

    // Its tooltip: the series name over the point's X and Y texts.
    pLine->SetName(L"Line");
    CString strTip;
    CString strText;
    ASSERT_TRUE(chart.OnGetToolTip(pLine->GetDataPointScreenPoint(2, 0), strTip, strText));
    EXPECT_EQ(CString(L"Line"), strTip);
    EXPECT_EQ(CString(L"X: 3\nY: 6"), strText);

    const CZaraRect bar = pBars->GetDataPointBounds(1);
    ASSERT_GT(bar.Height(), 20.0);
    ASSERT_TRUE(chart.OnGetToolTip(bar.CenterPoint(), strTip, strText));
    EXPECT_EQ(CString(L"Series"), strTip);
    EXPECT_EQ(CString(L"X: 2\nY: 5"), strText);
    hit.Clear();
    ASSERT_TRUE(chart.HitTest(CZaraPoint(bar.CenterPoint().x, bar.bottom - 5.0), &hit, 0x1FFFE));
    EXPECT_EQ(static_cast<DWORD>(CZaraChartVisualObject::HIT_DATA_POINT), hit.m_dwHitCode);
    EXPECT_EQ(0, hit.m_nIndex1);
    EXPECT_EQ(1, hit.m_nIndex2);

    // Beside every point: the plot area.
    hit.Clear();
    ASSERT_TRUE(chart.HitTest(CZaraPoint(bar.right + 6.0, bar.CenterPoint().y), &hit, 0x1FFFE));
    EXPECT_EQ(static_cast<DWORD>(CZaraChartVisualObject::HIT_PLOT_AREA), hit.m_dwHitCode);
}

// --- Direct2D line snapping ------------------------------------------------

namespace {

// Notes the Direct2D back end's line-snapping switch as each series line is drawn.
class CSnapNotingChart : public CTestChart {
public:
    void OnDrawChartSeriesLine(CZaraGraphicsManager* pGM, const CZaraPoint& pt1, const CZaraPoint& pt2,
                               CZaraChartSeries* pSeries, int nIndex) override
    {
        m_snaps.push_back(CZaraGraphicsManagerD2D::SnapLinesToPixels);
        CTestChart::OnDrawChartSeriesLine(pGM, pt1, pt2, pSeries, nIndex);
    }
    std::vector<BOOL> m_snaps;
};

}  // namespace

// Near-horizontal data lines used to be pushed onto the pixel grid: the
// switch stayed on while a series drew.
TEST(ChartLineSnappingTest, ASeriesLineIsDrawnUnsnappedAndTheSwitchIsGivenBack)
{
    CSnapNotingChart chart;
    chart.SetRect(CZaraRect(0.0, 0.0, 200.0, 150.0));
    chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
    CZaraChartSeries* pSeries = new CZaraChartLineSeries(&chart, 1, 1);
    chart.AddSeries(pSeries);
    for (double v : {1.0, 1.001, 1.002})
        pSeries->AddDataPointY(v);
    CCanvas canvas(200, 150);
    for (BOOL bBefore : {TRUE, FALSE}) {
        CZaraGraphicsManagerD2D::SnapLinesToPixels = bBefore;
        chart.m_snaps.clear();
        canvas.Paint([&](CZaraGraphicsManager* pGM) { chart.OnDraw(pGM, CZaraRect(), 1); });
        ASSERT_EQ(2u, chart.m_snaps.size());
        for (BOOL b : chart.m_snaps)
            EXPECT_FALSE(b);
        EXPECT_EQ(bBefore, CZaraGraphicsManagerD2D::SnapLinesToPixels);
    }
    CZaraGraphicsManagerD2D::SnapLinesToPixels = TRUE;
}

// --- The data table ---------------------------------------------------------

namespace {

// A 200 x 150 chart without title and legend holding red lines of the given
// values, drawn into its canvas.
struct CPlainLineChart {
    CPlainLineChart()
    {
        chart.SetRect(CZaraRect(0.0, 0.0, 200.0, 150.0));
        chart.m_layoutOptions.m_nShowTitle = 0;
        chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
    }
    void AddLine(std::initializer_list<double> values)
    {
        CZaraChartSeries* pSeries = new CZaraChartLineSeries(&chart, 1, 1);
        chart.AddSeries(pSeries);
        for (double v : values)
            pSeries->AddDataPointY(v);
        pSeries->GetDataPointFormat(-1, FALSE)->m_elementFormat.Outline().m_brLine.SetColor(kRed);
    }
    void Draw()
    {
        canvas.Clear();
        canvas.Paint([this](CZaraGraphicsManager* pGM) { chart.OnDraw(pGM, CZaraRect(), 1); });
    }
    CTestChart chart;
    CCanvas canvas = CCanvas(200, 150);
};

TEST(ChartSeriesRemovalTest, TheNextDrawShowsTheChartAsIfTheSeriesHadNeverBeen)
{
    CPlainLineChart expected;
    expected.AddLine({1.0, 2.0, 3.0});
    expected.Draw();

    for (BOOL bCompact : {TRUE, FALSE}) {
        SCOPED_TRACE(testing::Message() << "compact " << bCompact);
        CPlainLineChart chart;
        chart.AddLine({10.0, 40.0, 30.0});
        chart.AddLine({1.0, 2.0, 3.0});
        chart.Draw();
        ASSERT_FALSE(chart.chart.IsDirty());
        chart.chart.RemoveSeries(0, bCompact);
        EXPECT_TRUE(chart.chart.IsDirty());
        chart.Draw();

        int nDiffering = 0;
        for (int y = 0; y < 150; y++) {
            for (int x = 0; x < 200; x++)
                nDiffering += chart.canvas.At(x, y) != expected.canvas.At(x, y);
        }
        EXPECT_EQ(0, nDiffering);
    }
}

// Records every value cell the table draws.
class CTableChart : public CTestChart {
public:
    struct Cell {
        CZaraRect rect;
        int nIndex;
        int nRow;
    };
    void OnDrawDataTableValue(CZaraGraphicsManager* pGM, const CZaraRect& rectCell, CZaraChartSeries* pSeries,
                              int nIndex, int nRow) override
    {
        m_cells.push_back({rectCell, nIndex, nRow});
        CString strText;
        if (pSeries != NULL && pSeries->GetDataPointLabelText(nIndex, -1, strText))
            m_texts.push_back(static_cast<LPCWSTR>(strText));
        CTestChart::OnDrawDataTableValue(pGM, rectCell, pSeries, nIndex, nRow);
    }
    std::vector<Cell> m_cells;
    std::vector<std::wstring> m_texts;
};

}  // namespace

TEST(ChartDataTableTest, EveryValueStandsInItsCellUnderItsCategory)
{
    CCanvas canvas(500, 300);
    CTableChart chart;
    chart.SetRect(CZaraRect(0.0, 0.0, 500.0, 300.0));
    chart.m_layoutOptions.m_nShowTitle = 0;
    chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
    chart.m_layoutOptions.m_nShowDataTable = 1;
    chart.m_dataTableFormat.m_textFormat.m_brText.SetColor(kRed);
    for (LPCWSTR lpszName : {L"North", L"South"}) {
        CZaraChartSeries* pSeries = new CZaraChartLineSeries(&chart, 1, 1);
        chart.AddSeries(pSeries);
        pSeries->SetName(lpszName);
        for (double v : {1.5, 22.5, 3.5, 4.5})
            pSeries->AddDataPointY(v);
    }
    canvas.Paint([&](CZaraGraphicsManager* pGM) { chart.OnDraw(pGM, CZaraRect(), 1); });

    const CZaraRect& band = chart.m_dataTableRect;
    ASSERT_GT(band.Height(), 10.0);
    EXPECT_GE(band.top, chart.m_diagramAreaRect.bottom);
    ASSERT_EQ(8u, chart.m_cells.size());
    CZaraChartSeries* pFirst = chart.GetSeries(0);
    for (const CTableChart::Cell& cell : chart.m_cells) {
        SCOPED_TRACE(cell.nIndex);
        // Under the category of its point, in the row of its series, inside the band.
        const double x = pFirst->GetDataPointScreenPoint(cell.nIndex, 0).x;
        EXPECT_LE(cell.rect.left, x);
        EXPECT_GE(cell.rect.right, x);
        EXPECT_NEAR(band.top + cell.nRow * chart.m_dataTableRowHeight, cell.rect.top, 0.5);
        EXPECT_LE(cell.rect.bottom, band.bottom + 0.5);
        // The value's text is drawn in it.
        int nText = 0;
        for (int py = static_cast<int>(cell.rect.top); py < static_cast<int>(cell.rect.bottom); py++)
            for (int px = static_cast<int>(cell.rect.left) + 1; px < static_cast<int>(cell.rect.right); px++)
                nText += canvas.At(px, py) == 0xFF0000u ? 1 : 0;
        EXPECT_GT(nText, 5);
    }
    CString strText;
    ASSERT_TRUE(pFirst->GetDataPointLabelText(1, -1, strText));
    EXPECT_EQ(CString(L"22.5"), strText);
    ASSERT_TRUE(pFirst->GetDataPointLabelText(1, 0, strText));
    EXPECT_EQ(CString(L"23"), strText);
    // The header names the series in the table's text colour.
    int nHeader = 0;
    for (int py = static_cast<int>(band.top); py < static_cast<int>(band.top + chart.m_dataTableRowHeight); py++)
        for (int px = static_cast<int>(band.left); px < static_cast<int>(band.left + chart.m_dataTableHeaderWidth);
             px++)
            nHeader += canvas.At(px, py) == 0xFF0000u ? 1 : 0;
    EXPECT_GT(nHeader, 10);
}

// The first visible point fills the cell around it once: a point on a grid
// line shared by two cells starts the row in the first of them only, also
// when the walk back from it has just stepped below the first index.
TEST(ChartDataTableTest, ThePointOnASharedGridLineStartsTheRowOnce)
{
    const struct {
        BOOL bReversed;
        int nLabelStep;
        std::vector<std::wstring> texts;
    } cases[] = {
        {FALSE, 1, {L"10", L"20"}},
        {TRUE, 1, {L"20", L"10"}},
        {TRUE, 2, {L"20"}},
        {FALSE, 2, {L"10"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "reversed " << c.bReversed << " step " << c.nLabelStep);
        CCanvas canvas(400, 300);
        CTableChart chart;
        chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
        chart.m_layoutOptions.m_nShowTitle = 0;
        chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
        CZaraChartSeries* pSeries = new CZaraChartLineSeries(&chart, 1, 1);
        chart.AddSeries(pSeries);
        pSeries->AddDataPointY(10.0);
        pSeries->AddDataPointY(20.0);
        CZaraChartAxis* pX = chart.GetChartAxis(2);
        pX->m_bReversed = c.bReversed;
        canvas.Paint([&](CZaraGraphicsManager* pGM) { chart.OnDraw(pGM, CZaraRect(), 1); });

        // The walk's first point: the last one on a reversed axis (the far
        // end is never visited, so two points leave one candidate).
        const int nFirst = c.bReversed ? 1 : 0;
        const int x = static_cast<int>(pSeries->GetDataPointScreenPoint(nFirst, 0).x);
        // Three grid lines 50 pixels apart in the walk's order, the middle
        // one through the first point.
        const int dx = c.bReversed ? -50 : 50;
        pX->m_arMajorGridHitRects.RemoveAll();
        for (int g = 0; g < 3; g++) {
            const int cx = x + (g - 1) * dx;
            pX->m_arMajorGridHitRects.Add(CRect(cx - 4, 0, cx + 4, 10));
        }
        pX->m_nLabelStep = c.nLabelStep;
        chart.m_cells.clear();
        chart.m_texts.clear();
        canvas.Paint([&](CZaraGraphicsManager* pGM) {
            chart.OnDrawDataTable(pGM, CZaraRect(0.0, 200.0, 400.0, 220.0), 0.0);
        });
        EXPECT_EQ(c.texts, chart.m_texts);
    }
}

// A click in the table finds the value drawn there: the hit test walks the
// cells as the drawing does, so the cell the drawing leaves empty answers no
// point.
TEST(ChartDataTableTest, AClickFindsTheValueDrawnInItsCellOnly)
{
    const struct {
        BOOL bReversed;
        int nLabelStep;
        std::vector<int> points;  // answered by the left and the right cell, -1 for none
    } cases[] = {
        {FALSE, 1, {0, 1}},
        {TRUE, 1, {1, 0}},
        {TRUE, 2, {1, -1}},
        {FALSE, 2, {0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "reversed " << c.bReversed << " step " << c.nLabelStep);
        CCanvas canvas(400, 300);
        CTableChart chart;
        chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
        chart.m_layoutOptions.m_nShowTitle = 0;
        chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
        CZaraChartSeries* pSeries = new CZaraChartLineSeries(&chart, 1, 1);
        chart.AddSeries(pSeries);
        pSeries->AddDataPointY(10.0);
        pSeries->AddDataPointY(20.0);
        CZaraChartAxis* pX = chart.GetChartAxis(2);
        pX->m_bReversed = c.bReversed;
        canvas.Paint([&](CZaraGraphicsManager* pGM) { chart.OnDraw(pGM, CZaraRect(), 1); });

        // Grid lines as in the drawing test above: the middle one through
        // the walk's first point.
        const int nFirst = c.bReversed ? 1 : 0;
        const int x = static_cast<int>(pSeries->GetDataPointScreenPoint(nFirst, 0).x);
        const int dx = c.bReversed ? -50 : 50;
        pX->m_arMajorGridHitRects.RemoveAll();
        for (int g = 0; g < 3; g++) {
            const int cx = x + (g - 1) * dx;
            pX->m_arMajorGridHitRects.Add(CRect(cx - 4, 0, cx + 4, 10));
        }
        pX->m_nLabelStep = c.nLabelStep;
        std::vector<int> points;
        for (int xCell : {x - 25, x + 25})
            points.push_back(chart.FindDataTableColumn(pSeries, xCell));
        EXPECT_EQ(c.points, points);
    }
}

}  // namespace chart_series_drawing_test_unit
