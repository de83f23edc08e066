// Surface charts: the grid of a surface series cut into triangles and level
// pieces, its level brushes, texts and legend, and the 3-D drawing of the
// pieces (order, fills and lines) through a recording engine and into DIB sections.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <map>
#include <new>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CZaraChartAxis.h"
#include "CZaraChartColorTheme.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartSurfaceSeries.h"
#include "CZaraChartSurfaceStore.h"
#include "CZaraEngine3D.h"
#include "CZaraGraphicsManagerGDI.h"
#include "CZaraGraphicsManagerGdiPlus.h"
#include "CZaraSurfaceChart3DImpl.h"
#include "Chart3DTestHelpers.h"
#include "ChartBackEndCanvas.h"
#include "ChartTestHelpers.h"
#include "ScopedRestore.h"
#include "ZaraColorMath.h"
#include "ZaraChartWorkerPool.h"
#include "ZaraGeometryMath.h"

namespace {

const CZaraColor kSurfRed(1.0, 0.0, 0.0, 1.0);
const CZaraColor kSurfBlue(0.0, 0.0, 1.0, 1.0);

// A point of a surface: height y over (x, z).
CZaraChartDataPoint* SurfacePoint(double x, double y, double z)
{
    CZaraChartDataPoint* pPoint = new CZaraChartDataPoint(y);
    pPoint->SetComponentValue(x, CZaraChartValue::COMPONENT_X);
    pPoint->SetComponentValue(z, CZaraChartValue::COMPONENT_Z);
    return pPoint;
}

// A surface series of n x n points, row r at z = r, column c at x = c.
template <class F>
CZaraChartSurfaceSeries* AddSurface(CTestChart& chart, int n, F height)
{
    chart.SetCategory(25);
    CZaraChartSurfaceSeries* pSurface = new CZaraChartSurfaceSeries(&chart);
    chart.AddSeries(pSurface);
    for (int r = 0; r < n; r++)
        for (int c = 0; c < n; c++)
            pSurface->AddDataPoint(SurfacePoint(c, height(c, r), r));
    return pSurface;
}

// A 400 x 300 surface chart without title and legend; painted once to lay it out.
class ChartSurfaceTest : public ::testing::Test {
protected:
    ChartSurfaceTest()
    {
        m_chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
        m_chart.m_layoutOptions.m_nShowTitle = 0;
        m_chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
    }
    ~ChartSurfaceTest() override
    {
        if (m_chart.GetDiagram3D() != NULL && m_chart.GetDiagram3D()->GetEngine() == &m_engine)
            m_chart.GetDiagram3D()->SetEngine(NULL, FALSE);
    }
    void Paint()
    {
        m_chart.SetDirty(TRUE, FALSE);
        m_canvas.GM()->BeginDraw();
        m_chart.OnDraw(m_canvas.GM(), CZaraRect(), 1);
        m_canvas.GM()->EndDraw();
    }
    // Lays the chart out with the recording engine in place and clears what it recorded.
    void LayOutWithRecorder()
    {
        m_chart.GetDiagram3D()->SetEngine(&m_engine, FALSE);
        Paint();
        m_engine.m_lines.clear();
        m_engine.m_polygons.clear();
        m_engine.m_quads.clear();
    }
    // Draws the surface diagram alone into the recording engine.
    void DrawDiagram(CZaraChartSurfaceSeries* pSurface)
    {
        m_engine.BeginDraw(m_canvas.GM());
        pSurface->GetChartImpl()->OnDrawDiagram(m_canvas.GM(), m_chart.m_diagramAreaRect, NULL);
        m_engine.EndDraw(CZaraRect(), m_canvas.GM());
    }
    // Where the diagram puts a model point on the screen.
    CZaraPoint ToScreen(const CZaraPoint& pt)
    {
        CZaraChartDiagram3D* pDiagram = m_chart.GetDiagram3D();
        CZaraPoint q = pt;
        pDiagram->TransformPoint(q, pDiagram->GetDepthScale(), pDiagram->GetPlotRect().CenterPoint(), TRUE);
        return q;
    }

    CTestChart m_chart;
    CBackEndCanvas m_canvas = CBackEndCanvas(CZaraGraphicsManager::TYPE_GDIPLUS, 400, 300);
    CRecordingEngine m_engine;
};

BOOL SamePoint(const CZaraPoint& a, const CZaraPoint& b, double dblTolerance = 1e-9)
{
    return std::fabs(a.x - b.x) <= dblTolerance && std::fabs(a.y - b.y) <= dblTolerance &&
           std::fabs(a.z - b.z) <= dblTolerance;
}

}  // namespace

TEST(ChartSurfaceTriangleTest, ATriangleKeepsTheLinesOfItsScreenEdges)
{
    CZaraChartSurfaceTriangle triangle;
    triangle.m_ptScreen[0] = CZaraPoint(0.0, 0.0);
    triangle.m_ptScreen[1] = CZaraPoint(10.0, 5.0);
    triangle.m_ptScreen[2] = CZaraPoint(10.0 + 1e-8, 25.0);
    triangle.CalcEdgeLines();
    const struct {
        double dblSlope;
        double dblIntercept;
        bool bVertical;
    } expected[] = {
        {0.5, 0.0, false},          // corner 0 to 1
        {0.0, 10.0 + 1e-8, true},   // corner 1 to 2: closer than 2^-23 in x
        {2.5, 0.0, false},          // corner 2 to 0, through corner 0
    };
    for (int k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(expected[k].bVertical, triangle.m_bVertical[k]);
        EXPECT_NEAR(expected[k].dblSlope, triangle.m_dblSlope[k], 1e-6);
        EXPECT_NEAR(expected[k].dblIntercept, triangle.m_dblIntercept[k], 1e-6);
        EXPECT_TRUE(triangle.IsSegmentOnEdge(triangle.m_ptScreen[k], triangle.m_ptScreen[(k + 1) % 3], k, 1e-6));
        EXPECT_FALSE(triangle.IsSegmentOnEdge(triangle.m_ptScreen[k], triangle.m_ptScreen[(k + 2) % 3], k, 1e-6));
    }
    // Made anew, it keeps no line.
    triangle.Reset();
    for (int k = 0; k < 3; k++) {
        EXPECT_FALSE(triangle.m_bVertical[k]);
        EXPECT_EQ(0.0, triangle.m_dblSlope[k]);
        EXPECT_EQ(0.0, triangle.m_dblIntercept[k]);
    }
}

TEST_F(ChartSurfaceTest, EverySplitTriangleKeepsTheLinesOfItsScreenEdges)
{
    CZaraChartSurfaceSeries* pSurface = AddSurface(m_chart, 4, [](int c, int r) { return (c * 7 + r * 3) % 5; });
    Paint();
    ASSERT_EQ(18, pSurface->GetTriangleCount());
    for (int t = 0; t < pSurface->GetTriangleCount(); t++) {
        const CZaraChartSurfaceTriangle* pTriangle = pSurface->GetTriangle(t);
        ASSERT_NE(nullptr, pTriangle);
        ASSERT_FALSE(pTriangle->m_bEmpty) << t;
        for (int k = 0; k < 3; k++) {
            const CZaraPoint& a = pTriangle->m_ptScreen[k];
            const CZaraPoint& b = pTriangle->m_ptScreen[(k + 1) % 3];
            if (pTriangle->m_bVertical[k]) {
                EXPECT_NEAR(a.x, b.x, 1e-6) << t << " " << k;
                EXPECT_DOUBLE_EQ(b.x, pTriangle->m_dblIntercept[k]) << t << " " << k;
            } else {
                EXPECT_NEAR(a.y, pTriangle->m_dblSlope[k] * a.x + pTriangle->m_dblIntercept[k], 1e-6) << t << " " << k;
                EXPECT_NEAR(b.y, pTriangle->m_dblSlope[k] * b.x + pTriangle->m_dblIntercept[k], 1e-6) << t << " " << k;
            }
            EXPECT_TRUE(pTriangle->m_bVertical[k] || pTriangle->m_dblSlope[k] != 0.0 ||
                        pTriangle->m_dblIntercept[k] != 0.0)
                << t << " " << k;
        }
    }
}

TEST_F(ChartSurfaceTest, TheFirstFallingXEndsTheRowAndEveryCellGivesTwoTriangles)
{
    m_chart.SetCategory(25);
    CZaraChartSurfaceSeries* pSurface = new CZaraChartSurfaceSeries(&m_chart);
    m_chart.AddSeries(pSurface);
    const double heights[] = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
    for (int i = 0; i < 6; i++) {
        pSurface->AddDataPoint(SurfacePoint(i % 3, heights[i], i / 3));
        EXPECT_EQ(i < 3 ? -1 : 3, pSurface->GetRowLength()) << i;
    }
    Paint();
    ASSERT_EQ(4, pSurface->GetTriangleCount());
    const int corners[4][3] = {{0, 4, 3}, {0, 1, 4}, {1, 5, 4}, {1, 2, 5}};
    for (int t = 0; t < 4; t++) {
        const CZaraChartSurfaceTriangle* pTriangle = pSurface->GetTriangle(t);
        EXPECT_EQ(t, pTriangle->m_nIndex);
        EXPECT_EQ(t % 2 == 0, pTriangle->m_bFirstOfCell != FALSE);
        EXPECT_EQ(t / 2, pTriangle->m_nDataPoint);
        for (int n = 0; n < 3; n++)
            EXPECT_EQ(pSurface->GetDataPointScreenPoint(corners[t][n], 0), pTriangle->m_ptCorners[n]) << t << n;
    }
    // The seventh point of a row of three takes no part; removing points keeps the row length.
    pSurface->AddDataPoint(SurfacePoint(0.0, 7.0, 2.0));
    Paint();
    EXPECT_EQ(4, pSurface->GetTriangleCount());
    pSurface->RemoveDataPoints(3, 4);
    EXPECT_EQ(3, pSurface->GetRowLength());
    Paint();
    EXPECT_EQ(0, pSurface->GetTriangleCount());

    // X values that never fall: no rows, no triangles.
    CZaraChartSurfaceSeries* pLine = new CZaraChartSurfaceSeries(&m_chart);
    m_chart.AddSeries(pLine);
    for (int i = 0; i < 6; i++)
        pLine->AddDataPoint(SurfacePoint(i, 1.0, 0.0));
    Paint();
    EXPECT_EQ(-1, pLine->GetRowLength());
    EXPECT_EQ(0, pLine->GetTriangleCount());
}

// A large surface's triangles come in blocks: each is its own and in its
// place, made anew at each count the surface grows or shrinks to by rows.
TEST_F(ChartSurfaceTest, EveryTriangleOfALargeSurfaceIsItsOwnAndInItsPlace)
{
    const int nRow = 24;
    const auto height = [](int c, int r) { return std::sin(c * 0.3) * std::cos(r * 0.2) * 5.0; };
    CZaraChartSurfaceSeries* pSurface = AddSurface(m_chart, nRow, height);
    int nRows = nRow;
    // One block and a few triangles, several blocks, and back to fewer.
    for (int nWanted : {24, 50, 30}) {
        for (; nRows < nWanted; nRows++)
            for (int c = 0; c < nRow; c++)
                pSurface->AddDataPoint(SurfacePoint(c, height(c, nRows), nRows));
        if (nRows > nWanted) {
            pSurface->RemoveDataPoints(nWanted * nRow, (nRows - nWanted) * nRow);
            nRows = nWanted;
        }
        Paint();
        ASSERT_EQ(2 * (nRow - 1) * (nRows - 1), pSurface->GetTriangleCount()) << nRows;
        std::set<const CZaraChartSurfaceTriangle*> seen;
        for (int t = 0; t < pSurface->GetTriangleCount(); t++) {
            const CZaraChartSurfaceTriangle* pTriangle = pSurface->GetTriangle(t);
            ASSERT_NE(nullptr, pTriangle) << nRows << " " << t;
            EXPECT_TRUE(seen.insert(pTriangle).second) << nRows << " " << t;
            EXPECT_EQ(t, pTriangle->m_nIndex) << nRows << " " << t;
            const int r = t / 2 / (nRow - 1);
            const int c = t / 2 % (nRow - 1);
            const int i = r * nRow + c;
            const int j = i + nRow;
            EXPECT_EQ(i, pTriangle->m_nDataPoint) << nRows << " " << t;
            const int corners[2][3] = {{i, j + 1, j}, {i, i + 1, j + 1}};
            for (int n = 0; n < 3; n++)
                EXPECT_EQ(pSurface->GetDataPointScreenPoint(corners[t % 2][n], 0), pTriangle->m_ptCorners[n])
                    << nRows << " " << t << " " << n;
            EXPECT_LT(0, pTriangle->m_arLevels.GetSize()) << nRows << " " << t;
        }
    }
}

// A hole used to count as a point with one screen point at the origin: its
// triangles were drawn as spikes to (0, 0, 0).
TEST_F(ChartSurfaceTest, TrianglesAtAHoleInThePointsAreLeftOut)
{
    CZaraChartSurfaceSeries* pSurface = AddSurface(m_chart, 3, [](int c, int r) { return 1.0 + c + r; });
    // The middle point moves past the grid; its place stays empty.
    pSurface->MoveDataPoints(4, 9, 1);
    ASSERT_EQ(nullptr, pSurface->GetDataPointAt(4));
    Paint();
    ASSERT_EQ(3, pSurface->GetRowLength());
    ASSERT_EQ(8, pSurface->GetTriangleCount());
    // Corners per triangle, cell by cell: {i, j + 1, j} and {i, i + 1, j + 1}.
    const int corners[8][3] = {{0, 4, 3}, {0, 1, 4}, {1, 5, 4}, {1, 2, 5}, {3, 7, 6}, {3, 4, 7}, {4, 8, 7}, {4, 5, 8}};
    for (int t = 0; t < 8; t++) {
        const CZaraChartSurfaceTriangle* pTriangle = pSurface->GetTriangle(t);
        const BOOL bAtHole = corners[t][0] == 4 || corners[t][1] == 4 || corners[t][2] == 4;
        EXPECT_EQ(bAtHole, pTriangle->m_bEmpty != FALSE) << t;
        if (pTriangle->m_bEmpty)
            continue;
        for (int n = 0; n < 3; n++)
            EXPECT_EQ(pSurface->GetDataPointScreenPoint(corners[t][n], 0), pTriangle->m_ptCorners[n]) << t << n;
    }
}

TEST_F(ChartSurfaceTest, TheLevelCountIsClampedAndOnlyAChangeRefreshesTheBrushes)
{
    CZaraChartSurfaceSeries* pSurface = AddSurface(m_chart, 2, [](int, int) { return 1.0; });
    EXPECT_EQ(16, pSurface->GetLevelCount());
    EXPECT_EQ(17, pSurface->GetLevelFillBrushCount());
    const CZaraBrush* pBefore = pSurface->GetLevelFillBrush(0);
    pSurface->SetLevelCount(16);
    EXPECT_EQ(pBefore, pSurface->GetLevelFillBrush(0));
    for (const auto& c : {std::make_pair(0, 1), std::make_pair(300, 256), std::make_pair(-5, 1)}) {
        pSurface->SetLevelCount(c.first);
        EXPECT_EQ(c.second, pSurface->GetLevelCount()) << c.first;
        EXPECT_EQ(c.second + 1, pSurface->GetLevelFillBrushCount()) << c.first;
        EXPECT_EQ(NULL, pSurface->GetLevelFillBrush(c.second + 1));
        EXPECT_NE(nullptr, pSurface->GetLevelBackLineBrush(c.second));
    }
}

TEST_F(ChartSurfaceTest, LevelTextsShowTheLowBoundOrTheBandAndDropRoundingNoise)
{
    CZaraChartSurfaceSeries* pSurface = AddSurface(m_chart, 5, [](int c, int r) { return c * 4.0 + r; });
    m_chart.GetChartAxis(0)->SetFixedDisplayRange(0.0, 16.0);
    Paint();
    double dblMin = 0.0, dblMax = 0.0;
    pSurface->GetLevelRange(dblMin, dblMax);
    EXPECT_DOUBLE_EQ(0.0, dblMin);
    EXPECT_DOUBLE_EQ(16.0, dblMax);
    CString strText;
    pSurface->GetLevelLabel(3, strText);
    EXPECT_STREQ(L"3", strText);
    pSurface->m_bLegendShowsRange = TRUE;
    pSurface->GetLevelLabel(3, strText);
    EXPECT_STREQ(L"3 - 4", strText);
    // The data range, and a custom one whose low bound is noise beside its step.
    pSurface->m_nLevelRangeMode = CZaraChartSurfaceSeries::SurfaceRangeData;
    pSurface->GetLevelRange(dblMin, dblMax);
    EXPECT_DOUBLE_EQ(20.0, dblMax);
    pSurface->m_nLevelRangeMode = CZaraChartSurfaceSeries::SurfaceRangeCustom;
    pSurface->m_dblRangeMin = 1e-17;
    pSurface->m_dblRangeMax = 8.0 + 1e-17;
    pSurface->GetLevelLabel(0, strText);
    EXPECT_STREQ(L"0 - 0.5", strText);
}

TEST_F(ChartSurfaceTest, ALevelFormatThatWouldReadMoreThanItsNumberGivesWayToTheDefault)
{
    CZaraChartSurfaceSeries* pSurface = AddSurface(m_chart, 5, [](int c, int r) { return c * 4.0 + r; });
    m_chart.GetChartAxis(0)->SetFixedDisplayRange(0.0, 16.0);
    Paint();
    struct Case {
        LPCWSTR lpszFormat;
        BOOL bRange;
        LPCWSTR lpszText;
    };
    const Case cases[] = {
        {L"%.1f", FALSE, L"3.0"},       {L"%.1f", TRUE, L"3.0 - 4.0"}, {L"%s", FALSE, L"3"},
        {L"%s%s", TRUE, L"3 - 4"},      {L"%n", FALSE, L"3"},          {L"%.1f %d", FALSE, L"3"},
        {L"%*.1f", TRUE, L"3 - 4"},     {L"level", FALSE, L"level"},   {L"%", FALSE, L"3"},
    };
    for (const Case& c : cases) {
        pSurface->m_strLevelFormat = c.lpszFormat;
        pSurface->m_bLegendShowsRange = c.bRange;
        CString strText;
        pSurface->GetLevelLabel(3, strText);
        EXPECT_STREQ(c.lpszText, strText) << c.lpszFormat << " range " << c.bRange;
    }
}

TEST_F(ChartSurfaceTest, PaletteSpectrumAndCustomColoursFollowTheLevelRules)
{
    CZaraChartSurfaceSeries* pSurface = AddSurface(m_chart, 2, [](int, int) { return 1.0; });
    // Palette: five theme colours over 16 levels, shaded round each colour's middle level.
    struct Shade {
        int nColor;
        int nSteps;  // negative darker, positive lighter
    };
    const Shade shades[17] = {{0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 0}, {1, 1}, {2, -1}, {2, 0}, {2, 1},
                              {3, -1}, {3, 0}, {3, 1}, {4, -2}, {4, -1}, {4, 0}, {4, 1}, {4, -2}};
    for (int i = 0; i <= 16; i++) {
        DAROSeriesColorsRefs refs;
        m_chart.GetColors().GetSeriesColors(refs, shades[i].nColor, 0);
        CZaraColor expected = refs.m_pBrushes[DAROSeriesColors::FILL]->GetColor();
        for (int k = 0; k < std::abs(shades[i].nSteps); k++)
            shades[i].nSteps < 0 ? expected.MakeDarker(0.1) : expected.MakeLighter(0.1);
        EXPECT_EQ(expected, pSurface->GetLevelFillBrush(i)->GetColor()) << i;
        CZaraBrush back(expected);
        back.MakeDarker(0.25);
        EXPECT_EQ(back.GetColor(), pSurface->GetLevelBackFillBrush(i)->GetColor()) << i;
    }
    // Spectrum: a hue sweep from the top level down.
    pSurface->m_nColorMode = CZaraChartSurfaceSeries::SurfaceColorsSpectrum;
    pSurface->UpdateShapes3D();
    for (int i = 0; i < 16; i++) {
        EXPECT_EQ(CZaraColor(zara::HlsToColor((15.0 - i) / 15.0, 0.5, 0.75), 1.0),
                  pSurface->GetLevelFillBrush(i)->GetColor())
            << i;
        EXPECT_EQ(CZaraColor(zara::HlsToColor((15.0 - i) / 15.0, 0.4, 0.75), 1.0),
                  pSurface->GetLevelLineBrush(i)->GetColor())
            << i;
    }
    // Custom colours, as many as levels: one each, lines darker, the fills at the series' opacity.
    pSurface->m_nColorMode = CZaraChartSurfaceSeries::SurfaceColorsCustom;
    pSurface->m_arCustomColors.Add(kSurfRed);
    pSurface->m_arCustomColors.Add(kSurfBlue);
    pSurface->m_dblOpacity = 0.5;
    pSurface->SetLevelCount(2);
    EXPECT_EQ(kSurfRed, pSurface->GetLevelFillBrush(0)->GetColor());
    EXPECT_EQ(kSurfBlue, pSurface->GetLevelFillBrush(1)->GetColor());
    EXPECT_DOUBLE_EQ(0.5, pSurface->GetLevelFillBrush(1)->GetOpacity());
    EXPECT_DOUBLE_EQ(1.0, pSurface->GetLevelLineBrush(1)->GetOpacity());
    CZaraColor darker = kSurfBlue;
    darker.MakeDarker(0.1);
    EXPECT_EQ(darker, pSurface->GetLevelLineBrush(1)->GetColor());
    // The top bound keeps the last colour; nothing beyond it.
    EXPECT_EQ(kSurfBlue, pSurface->GetLevelFillBrush(2)->GetColor());
    EXPECT_EQ(NULL, pSurface->GetLevelFillBrush(3));
}

TEST_F(ChartSurfaceTest, ATriangleAcrossThreeBandsIsCutIntoThreePiecesThatMeetAtTheBounds)
{
    // One cell: heights 2.5 at the front, 4.5 at the back, eight levels of 1 from 0 to 8.
    CZaraChartSurfaceSeries* pSurface = AddSurface(m_chart, 2, [](int c, int) { return c == 0 ? 2.5 : 4.5; });
    pSurface->m_nLevelRangeMode = CZaraChartSurfaceSeries::SurfaceRangeCustom;
    pSurface->m_dblRangeMax = 8.0;
    pSurface->SetLevelCount(8);
    Paint();
    ASSERT_EQ(2, pSurface->GetTriangleCount());
    const CZaraChartSurfaceTriangle* pTriangle = pSurface->GetTriangle(0);
    ASSERT_EQ(3, pTriangle->m_arLevels.GetSize());
    for (int k = 0; k < 3; k++) {
        const CZaraChartSurfaceLevel& piece = pTriangle->m_arLevels[k];
        EXPECT_EQ(2 + k, piece.m_nLevel);
        EXPECT_EQ(pSurface->GetLevelFillBrush(2 + k), piece.m_pFillBrush);
        EXPECT_GE(piece.m_arPoints.GetSize(), 3);
    }
    // The band of level 2 ends at the bound of 3; the next piece starts from those points.
    const CZaraChartSurfaceLevel& low = pTriangle->m_arLevels[0];
    ASSERT_EQ(2, low.m_arTopPoints.GetSize());
    const double dblBound3 = pSurface->GetLevelBounds()[3];
    for (int i = 0; i < 2; i++) {
        EXPECT_DOUBLE_EQ(dblBound3, low.m_arTopPoints[i].y);
        const CZaraPoint pt = ToScreen(low.m_arTopPoints[i]);
        BOOL bFound = FALSE;
        for (INT_PTR k = 0; k < pTriangle->m_arLevels[1].m_arPoints.GetSize(); k++)
            bFound = bFound || SamePoint(pt, pTriangle->m_arLevels[1].m_arPoints[k], 1e-6);
        EXPECT_TRUE(bFound) << i;
    }
    // A point's colours come from its level.
    DAROSeriesColorsRefs refs;
    pSurface->GetColors(refs, 1);
    EXPECT_EQ(pSurface->GetLevelFillBrush(4), refs.m_pBrushes[DAROSeriesColors::FILL]);
    EXPECT_EQ(4, pSurface->GetDataPointLevel(1));

    // By cell: one piece each, in the level of the cell's first corner.
    pSurface->m_nFillMode = CZaraChartSurfaceSeries::SurfaceFillByCell;
    Paint();
    for (int t = 0; t < 2; t++) {
        ASSERT_EQ(1, pSurface->GetTriangle(t)->m_arLevels.GetSize());
        EXPECT_EQ(2, pSurface->GetTriangle(t)->m_arLevels[0].m_nLevel);
    }

    // A range of no width: a single piece of level 0, and no point has a level.
    pSurface->m_nFillMode = CZaraChartSurfaceSeries::SurfaceFillByLevel;
    pSurface->m_dblRangeMin = pSurface->m_dblRangeMax = 5.0;
    Paint();
    for (int t = 0; t < 2; t++) {
        ASSERT_EQ(1, pSurface->GetTriangle(t)->m_arLevels.GetSize());
        EXPECT_EQ(0, pSurface->GetTriangle(t)->m_arLevels[0].m_nLevel);
    }
    EXPECT_EQ(-1, pSurface->GetDataPointLevel(0));
    pSurface->GetColors(refs, 1);
    EXPECT_NE(pSurface->GetLevelFillBrush(0), refs.m_pBrushes[DAROSeriesColors::FILL]);
}

// Most pieces are their whole triangle: such a piece reads the triangle's
// own screen corners rather than a copy of them; a piece of a band does not.
TEST_F(ChartSurfaceTest, APieceThatIsItsWholeTriangleReadsTheTrianglesScreenCorners)
{
    // Front row 2.5, back row 4.5; eight levels of 1 from 0 to 8 cut each
    // triangle into three pieces; one level leaves each whole.
    CZaraChartSurfaceSeries* pSurface = AddSurface(m_chart, 3, [](int c, int) { return c == 0 ? 2.5 : 4.5; });
    pSurface->m_nLevelRangeMode = CZaraChartSurfaceSeries::SurfaceRangeCustom;
    pSurface->m_dblRangeMax = 8.0;
    for (int nLevels : {1, 8}) {
        pSurface->SetLevelCount(nLevels);
        Paint();
        ASSERT_EQ(8, pSurface->GetTriangleCount());
        int nWhole = 0;
        for (int t = 0; t < pSurface->GetTriangleCount(); t++) {
            const CZaraChartSurfaceTriangle* pTriangle = pSurface->GetTriangle(t);
            for (const CZaraChartSurfaceLevel& piece : pTriangle->m_arLevels) {
                const bool bWhole = pTriangle->m_arLevels.GetSize() == 1;
                nWhole += bWhole ? 1 : 0;
                EXPECT_EQ(bWhole, piece.m_arPoints.GetData() == pTriangle->m_ptScreen) << nLevels << " " << t;
                if (!bWhole)
                    continue;
                ASSERT_EQ(3, piece.m_arPoints.GetSize());
                for (int n = 0; n < 3; n++)
                    EXPECT_TRUE(SamePoint(pTriangle->m_ptScreen[n], piece.m_arPoints[n], 0.0)) << t << " " << n;
            }
        }
        EXPECT_EQ(nLevels == 1 ? 8 : 4, nWhole) << nLevels;
    }
}

TEST_F(ChartSurfaceTest, AFlatSurfaceLiesOnOnePlaneKeptAboveTheFloor)
{
    CZaraChartSurfaceSeries* pSurface = AddSurface(m_chart, 3, [](int c, int r) { return c + 2.0 * r; });
    m_chart.GetChartAxis(0)->SetFixedDisplayRange(0.0, 8.0);
    pSurface->m_bFlat = TRUE;
    pSurface->m_dblFlatLevel = -100.0;
    Paint();
    ASSERT_EQ(8, pSurface->GetTriangleCount());
    for (int t = 0; t < 8; t++) {
        const CZaraChartSurfaceTriangle* pTriangle = pSurface->GetTriangle(t);
        for (int n = 0; n < 3; n++) {
            const CZaraPoint& c = pTriangle->m_ptCorners[n];
            EXPECT_TRUE(SamePoint(ToScreen(CZaraPoint(c.x, -0.985, c.z)), pTriangle->m_ptScreen[n])) << t << n;
        }
        // Every piece lies in the plane of the flattened corners.
        double plane[4];
        zara::GetPlaneCoefficients(plane, pTriangle->m_ptScreen[0], pTriangle->m_ptScreen[1], pTriangle->m_ptScreen[2]);
        const double dblNorm = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
        ASSERT_GT(dblNorm, 0.0);
        for (INT_PTR i = 0; i < pTriangle->m_arLevels.GetSize(); i++) {
            for (INT_PTR k = 0; k < pTriangle->m_arLevels[i].m_arPoints.GetSize(); k++) {
                const CZaraPoint& p = pTriangle->m_arLevels[i].m_arPoints[k];
                EXPECT_NEAR(0.0, (plane[0] * p.x + plane[1] * p.y + plane[2] * p.z + plane[3]) / dblNorm, 1e-6);
            }
        }
    }
}

namespace {

// Which of a cell's lines a screen segment lies on: its border, its diagonal or neither.
enum { ON_BORDER, ON_DIAGONAL, INSIDE };

BOOL OnLine(const CZaraPoint& a, const CZaraPoint& b, const CZaraPoint& p)
{
    const double dblCross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    return std::fabs(dblCross) / std::hypot(b.x - a.x, b.y - a.y) < 1e-6;
}

int Classify(const CZaraPoint corners[4], const CZaraPoint& p, const CZaraPoint& q)
{
    // Corners: 0 (x0, z0), 1 (x1, z0), 2 (x0, z1), 3 (x1, z1); the diagonal joins 0 and 3.
    const int borders[4][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}};
    for (const auto& e : borders) {
        if (OnLine(corners[e[0]], corners[e[1]], p) && OnLine(corners[e[0]], corners[e[1]], q))
            return ON_BORDER;
    }
    return OnLine(corners[0], corners[3], p) && OnLine(corners[0], corners[3], q) ? ON_DIAGONAL : INSIDE;
}

}  // namespace

TEST_F(ChartSurfaceTest, FrameStylesDrawTheCellBorderTheLevelLinesOrBothButNeverTheDiagonal)
{
    // One cell whose heights cross the bound between levels 0 and 1 (two levels, 0 to 2).
    CZaraChartSurfaceSeries* pSurface = AddSurface(m_chart, 2, [](int c, int r) { return 0.5 + c + 0.25 * r; });
    pSurface->m_nLevelRangeMode = CZaraChartSurfaceSeries::SurfaceRangeCustom;
    pSurface->m_dblRangeMax = 2.0;
    pSurface->SetLevelCount(2);
    m_chart.GetDiagram3D()->m_bThickWalls = FALSE;  // no wall outlines among the lines
    LayOutWithRecorder();
    CZaraPoint corners[4];
    for (int i = 0; i < 4; i++)
        corners[i] = pSurface->GetDataPointScreenPoint(i, 0);
    for (int i = 0; i < 4; i++)
        corners[i] = ToScreen(corners[i]);
    struct Case {
        int nStyle;
        BOOL bBorder;
        BOOL bInside;
    };
    for (const Case& c : {Case{1, TRUE, FALSE}, Case{2, FALSE, TRUE}, Case{3, TRUE, TRUE}, Case{0, FALSE, FALSE}}) {
        pSurface->m_nFrameStyle = c.nStyle;
        m_engine.m_lines.clear();
        m_engine.m_polygons.clear();
        DrawDiagram(pSurface);
        int n[3] = {0, 0, 0};
        for (const CRecordingEngine::Line& line : m_engine.m_lines)
            n[Classify(corners, line.a, line.b)]++;
        EXPECT_EQ(c.bBorder, n[ON_BORDER] > 0) << c.nStyle;
        EXPECT_EQ(c.bInside, n[INSIDE] > 0) << c.nStyle;
        EXPECT_EQ(0, n[ON_DIAGONAL]) << c.nStyle;
        // The pieces of both levels are filled, each once.
        EXPECT_EQ(4u, m_engine.m_polygons.size()) << c.nStyle;
    }
    // Without fill only the lines remain, in the frame brush when it is set.
    pSurface->m_bNoFill = TRUE;
    pSurface->m_nFrameStyle = CZaraChartSurfaceSeries::SurfaceFrameAll;
    pSurface->m_brFrame.SetColor(kSurfRed);
    m_engine.m_lines.clear();
    m_engine.m_polygons.clear();
    DrawDiagram(pSurface);
    EXPECT_TRUE(m_engine.m_polygons.empty());
    ASSERT_FALSE(m_engine.m_lines.empty());
    for (const CRecordingEngine::Line& line : m_engine.m_lines)
        EXPECT_EQ(kSurfRed, line.clr);
}

TEST_F(ChartSurfaceTest, TheSoftwareOrderPaintsEveryTriangleOnceAfterTheOnesItMustCover)
{
    // A hill seen from the default angle: its front hides part of its back.
    CZaraChartSurfaceSeries* pSurface = AddSurface(m_chart, 9, [](int c, int r) {
        return 10.0 * std::exp(-((c - 4.0) * (c - 4.0) + (r - 4.0) * (r - 4.0)) / 6.0);
    });
    pSurface->m_nFrameStyle = CZaraChartSurfaceSeries::SurfaceFrameNone;
    m_chart.GetDiagram3D()->SetPosition(30.0, 30.0, 0.5);
    LayOutWithRecorder();
    DrawDiagram(pSurface);
    const CZaraSurfaceChart3DImpl* pImpl = DYNAMIC_DOWNCAST(CZaraSurfaceChart3DImpl, pSurface->GetChartImpl());
    ASSERT_NE(nullptr, pImpl);
    const auto& order = pImpl->GetDrawOrder();
    ASSERT_EQ(pSurface->GetTriangleCount(), order.GetSize());
    // Where each triangle's first piece was filled.
    std::map<int, size_t> filledAt;
    size_t nPieces = 0;
    for (int t = 0; t < pSurface->GetTriangleCount(); t++) {
        const CZaraChartSurfaceTriangle* pTriangle = pSurface->GetTriangle(t);
        EXPECT_TRUE(pTriangle->m_bDrawn) << t;
        nPieces += pTriangle->m_arLevels.GetSize();
        const auto& first = pTriangle->m_arLevels[0].m_arPoints;
        for (size_t k = 0; k < m_engine.m_polygons.size() && filledAt.count(t) == 0; k++) {
            const std::vector<CZaraPoint>& points = m_engine.m_polygons[k].points;
            BOOL bSame = points.size() == static_cast<size_t>(first.GetSize());
            for (size_t i = 0; bSame && i < points.size(); i++)
                bSame = SamePoint(points[i], first[static_cast<INT_PTR>(i)]);
            if (bSame)
                filledAt[t] = k;
        }
    }
    EXPECT_EQ(nPieces, m_engine.m_polygons.size());
    ASSERT_EQ(static_cast<size_t>(pSurface->GetTriangleCount()), filledAt.size());
    std::map<int, int> named;
    int nLinks = 0;
    for (INT_PTR e = 0; e < order.GetSize(); e++) {
        for (size_t k = 0; k < order[e].m_arBefore.size(); k++) {
            const int b = order[e].m_arBefore[k];
            named[b]++;
            nLinks++;
            EXPECT_LT(filledAt[order[b].m_nTriangle], filledAt[order[e].m_nTriangle]) << e << " " << b;
        }
    }
    EXPECT_GT(nLinks, 0);
    int nSeveral = 0;
    for (const auto& n : named)
        nSeveral += n.second > 1 ? 1 : 0;
    EXPECT_GT(nSeveral, 0);

    // A second paint at the same angles reuses the order and paints everything once again.
    const size_t nLinksBefore = order[0].m_arBefore.size();
    m_engine.m_polygons.clear();
    DrawDiagram(pSurface);
    EXPECT_EQ(nPieces, m_engine.m_polygons.size());
    EXPECT_EQ(nLinksBefore, order[0].m_arBefore.size());
}

TEST_F(ChartSurfaceTest, ThePairSearchSplitOverThreadsFindsTheSameBeforeListsAsOneThread)
{
    // A rippled hill seen steeply: plenty of triangles cover others.
    CZaraChartSurfaceSeries* pSurface = AddSurface(m_chart, 40, [](int c, int r) {
        return 10.0 * std::exp(-((c - 20.0) * (c - 20.0) + (r - 17.0) * (r - 17.0)) / 90.0) +
               std::sin(c * 0.7) * std::cos(r * 0.5);
    });
    pSurface->m_nFrameStyle = CZaraChartSurfaceSeries::SurfaceFrameNone;
    m_chart.GetDiagram3D()->SetPosition(35.0, 25.0, 0.5);
    LayOutWithRecorder();
    CZaraSurfaceChart3DImpl* pImpl = DYNAMIC_DOWNCAST(CZaraSurfaceChart3DImpl, pSurface->GetChartImpl());
    ASSERT_NE(nullptr, pImpl);
    struct ThreadsGuard {
        ~ThreadsGuard() { CZaraSurfaceChart3DImpl::s_nPairThreads = 0; }
    } guard;
    // Every entry's before-list, in order, built with the given threads.
    const auto lists = [&](int nThreads) {
        CZaraSurfaceChart3DImpl::s_nPairThreads = nThreads;
        pImpl->BuildDrawOrder(FALSE, pSurface->GetTriangleCount());
        std::vector<std::vector<int>> before;
        const auto& order = pImpl->GetDrawOrder();
        for (INT_PTR e = 0; e < order.GetSize(); e++)
            before.emplace_back(order[e].m_arBefore.begin(), order[e].m_arBefore.end());
        // The order seems built at another angle: the next build starts afresh.
        pImpl->m_dblCachedXRotation += 1.0;
        return before;
    };
    pImpl->m_dblCachedXRotation += 1.0;
    const std::vector<std::vector<int>> one = lists(1);
    ASSERT_EQ(static_cast<size_t>(pSurface->GetTriangleCount()), one.size());
    size_t nLinks = 0;
    for (const std::vector<int>& list : one)
        nLinks += list.size();
    EXPECT_GT(nLinks, one.size());
    for (int nThreads : {2, 3, 4, 7}) {
        const std::vector<std::vector<int>> split = lists(nThreads);
        EXPECT_EQ(one, split) << nThreads << " threads";
    }
}

// The kept threads take part in every round that asks for them, each call
// once, whether a round wants more or fewer of them than the last.
TEST(ChartWorkerPoolTest, EveryRoundCallsEachPartOnceAndOnlyPartZeroOnTheCaller)
{
    ZaraChartWorkerPool pool;
    const std::thread::id caller = std::this_thread::get_id();
    for (int nRound = 0; nRound < 60; nRound++) {
        const size_t nThreads = std::vector<size_t>{3, 1, 5, 2, 5, 4}[nRound % 6];
        std::vector<std::atomic<int>> calls(nThreads);
        std::vector<std::thread::id> where(nThreads);
        pool.Run(nThreads, [&](size_t k) {
            calls[k]++;
            where[k] = std::this_thread::get_id();
        });
        for (size_t k = 0; k < nThreads; k++) {
            EXPECT_EQ(1, calls[k].load()) << "round " << nRound << ", part " << k;
            EXPECT_EQ(k == 0, where[k] == caller) << "round " << nRound << ", part " << k;
        }
    }
    EXPECT_EQ(4u, pool.GetThreadCount());
}

namespace {

// A depth-buffer engine: draws in the order given, fills first, lines after.
class CDepthBufferEngine : public CRecordingEngine {
public:
    BOOL IsSoftwareRendering() const override { return FALSE; }
};

}  // namespace

TEST_F(ChartSurfaceTest, ADepthBufferEngineDrawsOpaqueSeriesFirstAndEachGroupFarToNear)
{
    CZaraChartSurfaceSeries* pOpaque = AddSurface(m_chart, 4, [](int c, int r) { return c + r; });
    CZaraChartSurfaceSeries* pGlass = new CZaraChartSurfaceSeries(&m_chart);
    m_chart.AddSeries(pGlass);
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            pGlass->AddDataPoint(SurfacePoint(c, 6.0 - c, r));
    pGlass->m_dblOpacity = 0.5;
    CDepthBufferEngine engine;
    m_chart.GetDiagram3D()->SetEngine(&engine, FALSE);
    Paint();
    const CZaraSurfaceChart3DImpl* pImpl = DYNAMIC_DOWNCAST(CZaraSurfaceChart3DImpl, pOpaque->GetChartImpl());
    const auto& order = pImpl->GetDrawOrder();
    ASSERT_EQ(36, order.GetSize());
    // Drawn from the last entry: the opaque series' 18 triangles, farthest first; then the glass.
    for (INT_PTR e = 0; e < 36; e++) {
        EXPECT_EQ(e < 18 ? pGlass : pOpaque, order[e].m_pSeries) << e;
        if (e % 18 != 0) {
            EXPECT_LE(order[e - 1].m_pSeries->GetTriangle(order[e - 1].m_nTriangle)->m_dblMinZ,
                      order[e].m_pSeries->GetTriangle(order[e].m_nTriangle)->m_dblMinZ);
        }
    }
    // All fills before any line.
    engine.m_lines.clear();
    engine.m_polygons.clear();
    engine.BeginDraw(m_canvas.GM());
    pOpaque->GetChartImpl()->OnDrawDiagram(m_canvas.GM(), m_chart.m_diagramAreaRect, NULL);
    engine.EndDraw(CZaraRect(), m_canvas.GM());
    EXPECT_FALSE(engine.m_polygons.empty());
    EXPECT_FALSE(engine.m_lines.empty());
    m_chart.GetDiagram3D()->SetEngine(NULL, FALSE);
}

TEST_F(ChartSurfaceTest, AReplacedEngineGetsAnOrderOfItsOwnAtTheSameAngles)
{
    // Painted first on the software engine, then on a depth-buffer one with
    // nothing else changed: the second engine's order puts the glass last.
    CZaraChartSurfaceSeries* pGlass = AddSurface(m_chart, 4, [](int c, int) { return 6.0 - c; });
    pGlass->m_dblOpacity = 0.5;
    CZaraChartSurfaceSeries* pOpaque = new CZaraChartSurfaceSeries(&m_chart);
    m_chart.AddSeries(pOpaque);
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            pOpaque->AddDataPoint(SurfacePoint(c, c + r, r));
    Paint();
    ASSERT_TRUE(m_chart.GetDiagram3D()->GetEngine()->IsSoftwareRendering());
    const CZaraSurfaceChart3DImpl* pImpl = DYNAMIC_DOWNCAST(CZaraSurfaceChart3DImpl, pGlass->GetChartImpl());
    ASSERT_NE(nullptr, pImpl);
    const auto& order = pImpl->GetDrawOrder();
    ASSERT_EQ(36, order.GetSize());
    // In series order, with links between the glass and the surface below it.
    EXPECT_EQ(pGlass, order[0].m_pSeries);
    EXPECT_EQ(pOpaque, order[35].m_pSeries);
    int nLinks = 0;
    for (INT_PTR e = 0; e < 36; e++)
        nLinks += static_cast<int>(order[e].m_arBefore.size());
    EXPECT_GT(nLinks, 0);
    CDepthBufferEngine engine;
    m_chart.GetDiagram3D()->SetEngine(&engine, FALSE);
    Paint();
    ASSERT_EQ(36, order.GetSize());
    // Opaque first in the drawing (from the last entry), no links to follow.
    for (INT_PTR e = 0; e < 36; e++) {
        EXPECT_EQ(e < 18 ? pGlass : pOpaque, order[e].m_pSeries) << e;
        EXPECT_TRUE(order[e].m_arBefore.empty()) << e;
    }
    m_chart.GetDiagram3D()->SetEngine(NULL, FALSE);
}

namespace {

// Notes whether the graphics manager smooths edges at every fill.
class CAntialiasProbeEngine : public CRecordingEngine {
public:
    void FillPolygon(const CZaraPointsArray& arPoints, const CZaraBrush& brush) override
    {
        m_seen.push_back(m_pGM->IsAntialiasingEnabled());
        CRecordingEngine::FillPolygon(arPoints, brush);
    }
    CZaraGraphicsManager* m_pGM = NULL;
    std::vector<BOOL> m_seen;
};

}  // namespace

TEST_F(ChartSurfaceTest, TrianglesAreFilledWithoutSmoothingWhenTheChartSaysSo)
{
    CZaraChartSurfaceSeries* pSurface = AddSurface(m_chart, 3, [](int c, int r) { return c + r; });
    struct Case {
        int nType;
        BOOL bOn;      // the manager's smoothing before the paint
        BOOL bOption;  // the chart's antialiasing option
        BOOL bDuring, bAfter;
    };
    // (The GDI manager never smooths, so its case cannot be seen here.)
    const Case cases[] = {
        {CZaraGraphicsManager::TYPE_GDIPLUS, TRUE, TRUE, TRUE, TRUE},
        {CZaraGraphicsManager::TYPE_GDIPLUS, TRUE, FALSE, FALSE, FALSE},
        {CZaraGraphicsManager::TYPE_GDIPLUS, FALSE, TRUE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        CBackEndCanvas canvas(c.nType, 400, 300);
        CAntialiasProbeEngine engine;
        engine.m_pGM = canvas.GM();
        m_chart.GetDiagram3D()->SetEngine(&engine, FALSE);
        m_chart.m_antialiasing = TRUE;
        m_chart.SetDirty(TRUE, FALSE);
        canvas.GM()->BeginDraw();
        m_chart.OnDraw(canvas.GM(), CZaraRect(), 1);
        canvas.GM()->EndDraw();
        m_chart.m_antialiasing = c.bOption;
        canvas.GM()->BeginDraw();
        canvas.GM()->EnableAntialiasing(c.bOn);
        ASSERT_EQ(c.bOn, canvas.GM()->IsAntialiasingEnabled()) << c.nType;
        engine.m_seen.clear();
        engine.BeginDraw(canvas.GM());
        pSurface->GetChartImpl()->OnDrawDiagram(canvas.GM(), m_chart.m_diagramAreaRect, NULL);
        engine.EndDraw(CZaraRect(), canvas.GM());
        const BOOL bAfter = canvas.GM()->IsAntialiasingEnabled();
        canvas.GM()->EndDraw();
        ASSERT_FALSE(engine.m_seen.empty());
        for (BOOL b : engine.m_seen)
            EXPECT_EQ(c.bDuring, b) << c.nType << " " << c.bOn << " " << c.bOption;
        EXPECT_EQ(c.bAfter, bAfter) << c.nType << " " << c.bOn << " " << c.bOption;
        m_chart.GetDiagram3D()->SetEngine(NULL, FALSE);
    }
    m_chart.m_antialiasing = TRUE;
}

TEST_F(ChartSurfaceTest, WallsSeenFromBelowLeaveTheFloorUnfilledAndKeepTheirOptions)
{
    CZaraChartSurfaceSeries* pSurface = AddSurface(m_chart, 3, [](int c, int r) { return c + r; });
    CZaraChartDiagram3D* pDiagram = m_chart.GetDiagram3D();
    ASSERT_TRUE(pDiagram->m_bThickWalls);
    pDiagram->SetPosition(30.0, -20.0, 0.5);
    LayOutWithRecorder();
    const auto filledQuads = [&](DWORD dwOptions) {
        pDiagram->SetDrawWallOptions(dwOptions, FALSE);
        m_engine.m_quads.clear();
        DrawDiagram(pSurface);
        EXPECT_EQ(dwOptions, pDiagram->GetDrawWallOptions());
        int n = 0;
        for (const CRecordingEngine::Quad& q : m_engine.m_quads)
            n += q.bFill ? 1 : 0;
        return n;
    };
    const int nAll = filledQuads(0x3F);
    EXPECT_GT(nAll, 0);
    EXPECT_EQ(filledQuads(0x2F), nAll);
    // Seen from above the floor is filled.
    pDiagram->SetPosition(30.0, 20.0, 0.5);
    LayOutWithRecorder();
    EXPECT_GT(filledQuads(0x3F), filledQuads(0x2F));
}

TEST_F(ChartSurfaceTest, PiecesAndLegendKeysShowTheirLevelColours)
{
    for (int nType : {CZaraGraphicsManager::TYPE_GDIPLUS, CZaraGraphicsManager::TYPE_GDI}) {
        CTestChart chart;
        chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
        chart.m_layoutOptions.m_nShowTitle = 0;
        CZaraChartSurfaceSeries* pSurface = AddSurface(chart, 5, [](int c, int r) { return (c + r) / 2.0; });
        pSurface->m_nColorMode = CZaraChartSurfaceSeries::SurfaceColorsCustom;
        pSurface->m_arCustomColors.Add(kSurfRed);
        pSurface->m_arCustomColors.Add(kSurfBlue);
        pSurface->m_nLevelRangeMode = CZaraChartSurfaceSeries::SurfaceRangeCustom;
        pSurface->m_dblRangeMax = 4.0;
        pSurface->m_nFrameStyle = CZaraChartSurfaceSeries::SurfaceFrameNone;
        pSurface->SetLevelCount(2);
        CBackEndCanvas canvas(nType, 400, 300);
        for (int k = 0; k < 2; k++) {
            chart.SetDirty(TRUE, FALSE);
            canvas.GM()->BeginDraw();
            chart.OnDraw(canvas.GM(), CZaraRect(), 1);
            canvas.GM()->EndDraw();
        }
        ::GdiFlush();  // GDI may still hold the last calls: read the finished picture
        // The middle of every piece of some size shows its level's colour.
        int nProbed[2] = {0, 0};
        for (int t = 0; t < pSurface->GetTriangleCount(); t++) {
            const CZaraChartSurfaceTriangle* pTriangle = pSurface->GetTriangle(t);
            for (INT_PTR i = 0; i < pTriangle->m_arLevels.GetSize(); i++) {
                const CZaraChartSurfaceLevel& piece = pTriangle->m_arLevels[i];
                const CZaraRect r = piece.m_arPoints.GetBoundsRect();
                if (r.Width() < 12.0 || r.Height() < 12.0)
                    continue;
                CZaraPoint ptMean;
                for (INT_PTR k = 0; k < piece.m_arPoints.GetSize(); k++)
                    ptMean = ptMean + piece.m_arPoints[k];
                ptMean = ptMean / static_cast<double>(piece.m_arPoints.GetSize());
                const CZaraColor& color = pTriangle->m_bBack ? piece.m_pBackFillBrush->GetColor()
                                                             : piece.m_pFillBrush->GetColor();
                EXPECT_EQ(color.ToColorRef(), RGB(GetBValue(canvas.At(ptMean)), GetGValue(canvas.At(ptMean)),
                                                   GetRValue(canvas.At(ptMean))))
                    << nType << " " << t << " " << i;
                nProbed[piece.m_nLevel]++;
            }
        }
        EXPECT_GT(nProbed[0], 0) << nType;
        EXPECT_GT(nProbed[1], 0) << nType;
        // The legend lists both bands with their colours.
        ASSERT_EQ(2, pSurface->GetLegendEntryCount()) << nType;
        CZaraRect rectKey, rectLabel;
        CString strLabel;
        const CZaraRect rectLegend = chart.m_legendRect;
        const CZaraSize pad = chart.m_legendAreaFormat.GetContentPadding(TRUE);
        for (int j = 0; j < 2; j++) {
            pSurface->GetLegendEntryRects(j, rectKey, rectLabel);
            pSurface->GetLegendEntryLabel(j, strLabel);
            EXPECT_STREQ(j == 0 ? L"0" : L"2", strLabel);
            EXPECT_LT(rectKey.right, rectLabel.left);
            const CZaraPoint pt = rectKey.CenterPoint() + CZaraPoint(rectLegend.left + pad.cx, rectLegend.top + pad.cy);
            EXPECT_EQ(j == 0 ? 0xFF0000u : 0x0000FFu, canvas.At(pt)) << nType << " " << j;
        }
    }
}

TEST_F(ChartSurfaceTest, TheLegendKeyOfLevelMinusOneIsTheFirstLevels)
{
    CZaraChartSurfaceSeries* pSurface = AddSurface(m_chart, 2, [](int, int) { return 1.0; });
    pSurface->m_nColorMode = CZaraChartSurfaceSeries::SurfaceColorsCustom;
    pSurface->m_arCustomColors.Add(kSurfRed);
    pSurface->m_arCustomColors.Add(kSurfBlue);
    pSurface->SetLevelCount(2);
    CBackEndCanvas canvas(CZaraGraphicsManager::TYPE_GDIPLUS, 40, 40);
    canvas.GM()->BeginDraw();
    pSurface->GetChartImpl()->DrawLegendKey(canvas.GM(), CZaraRect(10.0, 10.0, 30.0, 20.0),
                                            pSurface->GetSeriesFormat(), pSurface, -1);
    canvas.GM()->EndDraw();
    EXPECT_EQ(0xFF0000u, canvas.At(CZaraPoint(15.0, 15.0)));
    // The key grows by a pixel up and down so that keys one above another join.
    EXPECT_EQ(0xFF0000u, canvas.At(CZaraPoint(15.0, 9.0)));
    EXPECT_NE(0xFF0000u, canvas.At(CZaraPoint(15.0, 7.0)));
}

TEST_F(ChartSurfaceTest, ALegendKeyWithABorderIsOutlinedAsWideAsTheScaledOutline)
{
    CZaraChartSurfaceSeries* pSurface = AddSurface(m_chart, 2, [](int, int) { return 1.0; });
    pSurface->m_nColorMode = CZaraChartSurfaceSeries::SurfaceColorsCustom;
    pSurface->m_arCustomColors.Add(kSurfRed);
    pSurface->m_arCustomColors.Add(kSurfBlue);
    pSurface->SetLevelCount(2);
    ASSERT_NE(nullptr, pSurface->GetLevelLineBrush(0));
    ASSERT_NE(pSurface->GetLevelFillBrush(0)->GetColor().ToColorRef(),
              pSurface->GetLevelLineBrush(0)->GetColor().ToColorRef());
    struct Case {
        BOOL bNoBorder;
        double dblWidth;
        double dblScaleX, dblScaleY;
        int nMinRows, nMaxRows;  // rows above the key's middle neither fill nor background
    };
    const Case cases[] = {
        {TRUE, 4.0, 2.0, 2.0, 0, 0},   // the default: a band of colour only
        {FALSE, 1.0, 1.0, 1.0, 1, 2},  // a thin outline
        {FALSE, 2.0, 1.0, 3.0, 5, 7},  // the larger of the two ratios scales the width
    };
    for (const Case& c : cases) {
        pSurface->m_bLegendKeyNoBorder = c.bNoBorder;
        DAROChartFormatSeries format = pSurface->GetSeriesFormat();
        DAROChartFormatLine& line = format.m_elementFormat.Outline();
        line.m_dblWidth = c.dblWidth;
        line.m_sizeScaleRatio = CZaraSize(c.dblScaleX, c.dblScaleY);
        CBackEndCanvas canvas(CZaraGraphicsManager::TYPE_GDIPLUS, 60, 60);
        canvas.GM()->BeginDraw();
        pSurface->GetChartImpl()->DrawLegendKey(canvas.GM(), CZaraRect(10.0, 20.0, 50.0, 40.0), format, pSurface,
                                                0);
        canvas.GM()->EndDraw();
        const DWORD dwBackground = canvas.At(CZaraPoint(2.0, 2.0));
        const DWORD dwFill = canvas.At(CZaraPoint(30.0, 30.0));
        EXPECT_EQ(0xFF0000u, dwFill) << c.dblWidth;
        int nRows = 0;
        for (int y = 5; y < 30; y++) {
            const DWORD dw = canvas.At(CZaraPoint(30.0, y));
            nRows += dw != dwBackground && dw != dwFill ? 1 : 0;
        }
        EXPECT_GE(nRows, c.nMinRows) << c.bNoBorder << " " << c.dblWidth;
        EXPECT_LE(nRows, c.nMaxRows) << c.bNoBorder << " " << c.dblWidth;
    }
}

TEST_F(ChartSurfaceTest, OfTwoSurfacesInOnePlaneTheLaterSeriesShowsWhereTheyOverlap)
{
    // Two flat surfaces at the same height, the second half a cell to the
    // right: their triangles overlap at one depth, and the series added
    // later is drawn over the earlier one, whichever colours they have.
    struct Case {
        CZaraColor first, second;
    };
    const Case cases[] = {{kSurfRed, kSurfBlue}, {kSurfBlue, kSurfRed}};
    for (const Case& c : cases) {
        CTestChart chart;
        chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
        chart.m_layoutOptions.m_nShowTitle = 0;
        chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
        chart.SetCategory(25);
        CZaraChartSurfaceSeries* pSurfaces[2];
        for (int s = 0; s < 2; s++) {
            pSurfaces[s] = new CZaraChartSurfaceSeries(&chart);
            chart.AddSeries(pSurfaces[s]);
            for (int r = 0; r < 4; r++)
                for (int col = 0; col < 4; col++)
                    pSurfaces[s]->AddDataPoint(SurfacePoint(col + 0.5 * s, 1.0, r));
            pSurfaces[s]->m_nColorMode = CZaraChartSurfaceSeries::SurfaceColorsCustom;
            pSurfaces[s]->m_arCustomColors.Add(s == 0 ? c.first : c.second);
            pSurfaces[s]->m_nFrameStyle = CZaraChartSurfaceSeries::SurfaceFrameNone;
            pSurfaces[s]->SetLevelCount(1);
        }
        chart.GetDiagram3D()->SetPosition(30.0, 40.0, 0.5);
        CBackEndCanvas canvas(CZaraGraphicsManager::TYPE_GDI, 400, 300);
        // Drawn twice: the second paint reuses the order.
        for (int k = 0; k < 2; k++) {
            canvas.Clear();
            chart.SetDirty(TRUE, FALSE);
            canvas.GM()->BeginDraw();
            chart.OnDraw(canvas.GM(), CZaraRect(), 1);
            canvas.GM()->EndDraw();
        }
        ::GdiFlush();
        ASSERT_TRUE(chart.GetDiagram3D()->GetEngine()->IsSoftwareRendering());
        // The middle of every triangle of some size of the later series, most
        // of them over the earlier one, shows the later one's colour.
        int nProbed = 0;
        for (int t = 0; t < pSurfaces[1]->GetTriangleCount(); t++) {
            const CZaraChartSurfaceTriangle* pTriangle = pSurfaces[1]->GetTriangle(t);
            if (pTriangle->m_bEmpty || pTriangle->m_arLevels.GetSize() != 1)
                continue;
            const auto& points = pTriangle->m_arLevels[0].m_arPoints;
            const CZaraRect r = points.GetBoundsRect();
            if (r.Width() < 12.0 || r.Height() < 12.0)
                continue;
            CZaraPoint ptMean;
            for (INT_PTR i = 0; i < points.GetSize(); i++)
                ptMean = ptMean + points[i];
            ptMean = ptMean / static_cast<double>(points.GetSize());
            const DWORD dw = canvas.At(ptMean);
            EXPECT_EQ(c.second.ToColorRef(), RGB(GetBValue(dw), GetGValue(dw), GetRValue(dw))) << t;
            nProbed++;
        }
        EXPECT_GT(nProbed, 8);
    }
}

TEST_F(ChartSurfaceTest, OfTwoSurfacesInOnePlaneTheOneFacingTheViewerShowsWhereTheyOverlap)
{
    // As above, but one of the two surfaces runs its rows the other way
    // round, so its triangles turn their back to the viewer: at one depth
    // the triangle that faces the viewer is drawn over the one that faces
    // away, whichever series came first.
    struct Case {
        int nTurned;  // the series whose rows run from far to near
        int nShown;   // the series that faces the viewer and shows where they overlap
    };
    const Case cases[] = {{1, 0}, {0, 1}};
    const CZaraColor colors[2] = {kSurfRed, kSurfBlue};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nTurned);
        CTestChart chart;
        chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
        chart.m_layoutOptions.m_nShowTitle = 0;
        chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
        chart.SetCategory(25);
        CZaraChartSurfaceSeries* pSurfaces[2];
        for (int s = 0; s < 2; s++) {
            pSurfaces[s] = new CZaraChartSurfaceSeries(&chart);
            chart.AddSeries(pSurfaces[s]);
            for (int r = 0; r < 4; r++)
                for (int col = 0; col < 4; col++)
                    pSurfaces[s]->AddDataPoint(SurfacePoint(col + 0.5 * s, 1.0, s == c.nTurned ? 3 - r : r));
            pSurfaces[s]->m_nColorMode = CZaraChartSurfaceSeries::SurfaceColorsCustom;
            pSurfaces[s]->m_arCustomColors.Add(colors[s]);
            pSurfaces[s]->m_nFrameStyle = CZaraChartSurfaceSeries::SurfaceFrameNone;
            pSurfaces[s]->SetLevelCount(1);
        }
        chart.GetDiagram3D()->SetPosition(30.0, 40.0, 0.5);
        CBackEndCanvas canvas(CZaraGraphicsManager::TYPE_GDI, 400, 300);
        chart.SetDirty(TRUE, FALSE);
        canvas.GM()->BeginDraw();
        chart.OnDraw(canvas.GM(), CZaraRect(), 1);
        canvas.GM()->EndDraw();
        ::GdiFlush();
        ASSERT_TRUE(chart.GetDiagram3D()->GetEngine()->IsSoftwareRendering());
        const CZaraChartSurfaceSeries* pShown = pSurfaces[c.nShown];
        const CZaraChartSurfaceSeries* pHidden = pSurfaces[1 - c.nShown];
        // The fixture: only the turned series faces away.
        ASSERT_GT(pShown->GetTriangleCount(), 0);
        ASSERT_GT(pHidden->GetTriangleCount(), 0);
        for (const CZaraChartSurfaceSeries* pSeries : {pShown, pHidden}) {
            for (int t = 0; t < pSeries->GetTriangleCount(); t++) {
                if (!pSeries->GetTriangle(t)->m_bEmpty)
                    ASSERT_EQ(pSeries == pSurfaces[c.nTurned], pSeries->GetTriangle(t)->m_bBack) << t;
            }
        }
        // The middle of every triangle of some size of the shown series that
        // lies over the other one shows the shown one's colour.
        const COLORREF clrShown = colors[c.nShown].ToColorRef();
        int nProbed = 0;
        for (int t = 0; t < pShown->GetTriangleCount(); t++) {
            const CZaraChartSurfaceTriangle* pTriangle = pShown->GetTriangle(t);
            if (pTriangle->m_bEmpty || pTriangle->m_arLevels.GetSize() != 1)
                continue;
            const auto& points = pTriangle->m_arLevels[0].m_arPoints;
            const CZaraRect r = points.GetBoundsRect();
            if (r.Width() < 12.0 || r.Height() < 12.0)
                continue;
            CZaraPoint ptMean;
            for (INT_PTR i = 0; i < points.GetSize(); i++)
                ptMean = ptMean + points[i];
            ptMean = ptMean / static_cast<double>(points.GetSize());
            const DWORD dw = canvas.At(ptMean);
            const COLORREF clr = RGB(GetBValue(dw), GetGValue(dw), GetRValue(dw));
            EXPECT_EQ(clrShown, clr) << t;
            nProbed++;
        }
        EXPECT_GT(nProbed, 8);
    }
}

namespace {

// A 12 x 12 hill and valley surface on a 400 x 300 chart, drawn on a back end
// with room for the chart to grow.
struct SurfaceView {
    SurfaceView(int nType, double dblPhase) : canvas(nType, 440, 330)
    {
        chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
        chart.m_layoutOptions.m_nShowTitle = 0;
        chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
        pSurface = AddSurface(chart, 12, [&](int c, int r) { return Height(c, r, dblPhase); });
    }
    static double Height(int c, int r, double dblPhase)
    {
        return std::sin(c * 0.6 + dblPhase) * std::cos(r * 0.5 - dblPhase) * 5.0 + c * 0.2;
    }
    // A whole picture on a cleared canvas (a smaller chart leaves the rest).
    std::vector<DWORD> Draw()
    {
        canvas.Clear();
        chart.SetDirty(TRUE, FALSE);
        canvas.GM()->BeginDraw();
        chart.OnDraw(canvas.GM(), CZaraRect(), 1);
        canvas.GM()->EndDraw();
        return canvas.Picture();
    }

    CTestChart chart;
    CZaraChartSurfaceSeries* pSurface;
    CBackEndCanvas canvas;
};

int PixelsApart(const std::vector<DWORD>& a, const std::vector<DWORD>& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); i++)
        n += a[i] != b[i];
    return n + static_cast<int>(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

}  // namespace

TEST(ChartSurfaceRedrawTest, ARedrawWithNothingChangedReusesTheTrianglesAndDrawsTheSamePicture)
{
    for (int nType : {CZaraGraphicsManager::TYPE_GDI, CZaraGraphicsManager::TYPE_GDIPLUS}) {
        SurfaceView view(nType, 0.0);
        const std::vector<DWORD> first = view.Draw();
        const unsigned long long nBuilt = view.pSurface->GetTrianglesBuilt();
        const CZaraChartSurfaceTriangle* pTriangle = view.pSurface->GetTriangle(0);
        EXPECT_EQ(0, PixelsApart(first, view.Draw())) << nType;
        EXPECT_EQ(nBuilt, view.pSurface->GetTrianglesBuilt()) << nType;
        EXPECT_EQ(pTriangle, view.pSurface->GetTriangle(0)) << nType;
    }
}

namespace {

// A painter of its own: it logs every triangle it is asked for and paints it
// the stock way only while told to.
class COwnTrianglesSurfaceImpl : public CZaraSurfaceChart3DImpl {
public:
    explicit COwnTrianglesSurfaceImpl(CZaraChartVisualObject* pChart) : CZaraSurfaceChart3DImpl(pChart) {}
    void DrawTriangle(CZaraEngine3D* pEngine, int nEntry, BOOL bGDI, BOOL bFillPass) override
    {
        m_calls.insert(nEntry);
        if (m_bPaint && m_skipped.count(nEntry) == 0)
            CZaraSurfaceChart3DImpl::DrawTriangle(pEngine, nEntry, bGDI, bFillPass);
    }
    std::set<int> m_calls;
    BOOL m_bPaint = TRUE;
    std::set<int> m_skipped;
};

class COwnTrianglesSurfaceSeries : public CZaraChartSurfaceSeries {
public:
    explicit COwnTrianglesSurfaceSeries(CZaraChartVisualObject* pChart) : CZaraChartSurfaceSeries(pChart) {}
    CZaraBaseChartImpl* CreateChartImpl(int /*nCategory*/) override
    {
        delete m_pChartImpl;
        m_pChartImpl = new COwnTrianglesSurfaceImpl(m_pChart);
        return m_pChartImpl;
    }
};

}  // namespace

// Every triangle of every paint goes through the painter's DrawTriangle: the
// ones drawn first because others cover them, and those of a later paint in
// the same order. What it leaves unpainted stays unpainted.
TEST(ChartSurfaceRedrawTest, ADrawTriangleOfItsOwnPaintsEveryTriangleOfEveryPaint)
{
    for (BOOL bPaint : {TRUE, FALSE}) {
        SCOPED_TRACE(bPaint ? "stock paint" : "nothing painted");
        // The stock picture, or one without any fill or line.
        SurfaceView plain(CZaraGraphicsManager::TYPE_GDI, 0.4);
        if (!bPaint) {
            plain.pSurface->m_bNoFill = TRUE;
            plain.pSurface->m_nFrameStyle = CZaraChartSurfaceSeries::SurfaceFrameNone;
        }
        const std::vector<DWORD> expected = plain.Draw();

        SurfaceView own(CZaraGraphicsManager::TYPE_GDI, 0.4);
        own.chart.RemoveSeries(-1);
        COwnTrianglesSurfaceSeries* pSurface = new COwnTrianglesSurfaceSeries(&own.chart);
        own.chart.AddSeries(pSurface);
        for (int r = 0; r < 12; r++)
            for (int c = 0; c < 12; c++)
                pSurface->AddDataPoint(SurfacePoint(c, SurfaceView::Height(c, r, 0.4), r));
        own.pSurface = pSurface;
        COwnTrianglesSurfaceImpl* pImpl = dynamic_cast<COwnTrianglesSurfaceImpl*>(pSurface->GetChartImpl());
        ASSERT_NE(nullptr, pImpl);
        pImpl->m_bPaint = bPaint;
        for (int nPaint = 0; nPaint < 2; nPaint++) {
            SCOPED_TRACE(nPaint);
            pImpl->m_calls.clear();
            EXPECT_EQ(0, PixelsApart(expected, own.Draw()));
            const INT_PTR nEntries = pImpl->GetDrawOrder().GetSize();
            ASSERT_GT(nEntries, 100);
            int nBefore = 0;
            for (INT_PTR e = 0; e < nEntries; e++)
                nBefore += static_cast<int>(pImpl->GetDrawOrder()[e].m_arBefore.size());
            ASSERT_GT(nBefore, 0);
            EXPECT_EQ(static_cast<size_t>(nEntries), pImpl->m_calls.size());
        }
    }
}

// A triangle drawn first because another covers it goes through DrawTriangle
// too: one the painter leaves out is not filled, wherever the walk meets it.
TEST_F(ChartSurfaceTest, ATriangleReachedThroughABeforeListIsDrawnThroughDrawTriangle)
{
    m_chart.SetCategory(25);
    COwnTrianglesSurfaceSeries* pSurface = new COwnTrianglesSurfaceSeries(&m_chart);
    m_chart.AddSeries(pSurface);
    for (int r = 0; r < 9; r++) {
        for (int c = 0; c < 9; c++)
            pSurface->AddDataPoint(
                SurfacePoint(c, 10.0 * std::exp(-((c - 4.0) * (c - 4.0) + (r - 4.0) * (r - 4.0)) / 6.0), r));
    }
    pSurface->m_nFrameStyle = CZaraChartSurfaceSeries::SurfaceFrameNone;
    m_chart.GetDiagram3D()->SetPosition(30.0, 30.0, 0.5);
    LayOutWithRecorder();
    COwnTrianglesSurfaceImpl* pImpl = dynamic_cast<COwnTrianglesSurfaceImpl*>(pSurface->GetChartImpl());
    ASSERT_NE(nullptr, pImpl);
    // Left out: every entry some other entry must cover first.
    std::set<int> skipped;
    const auto& order = pImpl->GetDrawOrder();
    for (INT_PTR e = 0; e < order.GetSize(); e++)
        skipped.insert(order[e].m_arBefore.begin(), order[e].m_arBefore.end());
    ASSERT_FALSE(skipped.empty());
    ASSERT_LT(skipped.size(), static_cast<size_t>(order.GetSize()));
    pImpl->m_skipped = skipped;
    for (int nPaint = 0; nPaint < 2; nPaint++) {
        SCOPED_TRACE(nPaint);
        m_engine.m_polygons.clear();
        DrawDiagram(pSurface);
        for (INT_PTR e = 0; e < order.GetSize(); e++) {
            const CZaraChartSurfaceTriangle* pTriangle = pSurface->GetTriangle(order[e].m_nTriangle);
            ASSERT_NE(nullptr, pTriangle);
            const auto& first = pTriangle->m_arLevels[0].m_arPoints;
            BOOL bFilled = FALSE;
            for (size_t k = 0; k < m_engine.m_polygons.size() && !bFilled; k++) {
                const std::vector<CZaraPoint>& points = m_engine.m_polygons[k].points;
                bFilled = points.size() == static_cast<size_t>(first.GetSize());
                for (size_t i = 0; bFilled && i < points.size(); i++)
                    bFilled = SamePoint(points[i], first[static_cast<INT_PTR>(i)]);
            }
            EXPECT_EQ(skipped.count(static_cast<int>(e)) == 0, bFilled != FALSE) << e;
        }
    }
}

// After a redraw, each change that moves the triangles or their pieces must
// show in the next one: the triangles are made anew and the picture equals
// that of a chart made afresh with the change (a resized chart: one made at
// the new size, its labels' room found anew).
TEST(ChartSurfaceRedrawTest, AChangeAfterARedrawDrawsWhatAFreshChartDraws)
{
    const struct {
        const char* pszChange;
        double dblPhase;  // of the heights the chart ends with
        void (*apply)(SurfaceView& view);
    } cases[] = {
        {"heights", 1.3,
         [](SurfaceView& view) {
             for (int i = 0; i < view.pSurface->GetDataPointCount(); i++)
                 view.pSurface->SetDataPointValue(i, SurfaceView::Height(i % 12, i / 12, 1.3),
                                                  CZaraChartValue::COMPONENT_Y);
         }},
        {"angle", 0.0, [](SurfaceView& view) { view.chart.GetDiagram3D()->SetPosition(75.0, 35.0, 0.0); }},
        {"levels", 0.0, [](SurfaceView& view) { view.pSurface->SetLevelCount(5); }},
        {"smaller", 0.0, [](SurfaceView& view) { view.chart.SetRect(CZaraRect(0.0, 0.0, 360.0, 260.0)); }},
        {"larger", 0.0, [](SurfaceView& view) { view.chart.SetRect(CZaraRect(0.0, 0.0, 440.0, 330.0)); }},
        {"flat", 0.0, [](SurfaceView& view) { view.pSurface->m_bFlat = TRUE; }},
    };
    for (int nType : {CZaraGraphicsManager::TYPE_GDI, CZaraGraphicsManager::TYPE_GDIPLUS}) {
        for (const auto& c : cases) {
            SurfaceView redrawn(nType, 0.0);
            redrawn.Draw();
            redrawn.Draw();
            const unsigned long long nBuilt = redrawn.pSurface->GetTrianglesBuilt();
            c.apply(redrawn);
            const std::vector<DWORD> after = redrawn.Draw();
            EXPECT_NE(nBuilt, redrawn.pSurface->GetTrianglesBuilt()) << c.pszChange << " " << nType;
            SurfaceView fresh(nType, c.dblPhase);
            if (c.dblPhase == 0.0)
                c.apply(fresh);
            EXPECT_EQ(0, PixelsApart(fresh.Draw(), after)) << c.pszChange << " " << nType;
            SurfaceView before(nType, 0.0);
            EXPECT_LT(1000, PixelsApart(before.Draw(), after)) << c.pszChange << " " << nType << ": no change shows";
        }
    }
}

// Every two triangles whose areas overlap on screen at clearly different
// depths are ordered, one named in the other's list, however the pairs
// whose bounds meet were found and whichever were set aside as far apart: a
// surface of steep folds seen from several sides.
TEST(ChartSurfaceRedrawTest, EveryTwoTrianglesThatOverlapOnScreenAreOrdered)
{
    const struct {
        const char* pszName;
        double dblXRotation;
        double dblYRotation;
    } cases[] = {
        {"front", 30.0, 20.0}, {"behind", 200.0, 10.0}, {"above", 75.0, 60.0},
        {"nearly edge-on", 15.0, 0.5}, {"below", 120.0, -25.0},
    };
    for (const auto& c : cases) {
        SurfaceView view(CZaraGraphicsManager::TYPE_GDI, 0.0);
        for (int i = 0; i < view.pSurface->GetDataPointCount(); i++)
            view.pSurface->SetDataPointValue(i, std::sin(i % 12 * 1.9) * std::cos(i / 12 * 1.4) * 12.0,
                                             CZaraChartValue::COMPONENT_Y);
        view.chart.GetDiagram3D()->SetPosition(c.dblXRotation, c.dblYRotation, 0.5);
        view.Draw();
        const CZaraSurfaceChart3DImpl* pImpl =
            DYNAMIC_DOWNCAST(CZaraSurfaceChart3DImpl, view.pSurface->GetChartImpl());
        ASSERT_NE(nullptr, pImpl) << c.pszName;
        const auto& order = pImpl->GetDrawOrder();
        std::set<std::pair<int, int>> linked;
        for (INT_PTR e = 0; e < order.GetSize(); e++) {
            for (int b : order[e].m_arBefore)
                linked.insert(std::minmax(order[e].m_nTriangle, order[b].m_nTriangle));
        }
        int nOverlapping = 0;
        for (int t = 0; t < view.pSurface->GetTriangleCount(); t++) {
            const CZaraChartSurfaceTriangle* pA = view.pSurface->GetTriangle(t);
            for (int u = t + 1; u < view.pSurface->GetTriangleCount() && !pA->m_bEmpty; u++) {
                const CZaraChartSurfaceTriangle* pB = view.pSurface->GetTriangle(u);
                CZaraPoint overlap[15];
                int nCount = 0;
                zara::GetTrianglesIntersection(pA->m_ptRotated, pB->m_ptRotated, overlap, nCount);
                if (pB->m_bEmpty || nCount < 3)
                    continue;
                CZaraPoint ptMean;
                for (int k = 0; k < nCount; k++)
                    ptMean = ptMean + overlap[k];
                ptMean = ptMean / nCount;
                // Neighbours meet along an edge at one depth: either order paints the same.
                if (std::fabs(pA->GetDepthAt(ptMean) - pB->GetDepthAt(ptMean)) < 1e-6)
                    continue;
                nOverlapping++;
                EXPECT_EQ(1u, linked.count({t, u})) << c.pszName << ": " << t << " " << u;
            }
        }
        EXPECT_LT(20, nOverlapping) << c.pszName;
    }
}

namespace chart_surface_test_lines {

struct LoggedLine {
    CZaraPoint pt1;
    CZaraPoint pt2;
    CZaraColor clr;
    double dblOpacity;
    double dblWidth;
    const CZaraStrokeStyle* pStyle;
};

bool operator==(const LoggedLine& a, const LoggedLine& b)
{
    return a.pt1.x == b.pt1.x && a.pt1.y == b.pt1.y && a.pt2.x == b.pt2.x && a.pt2.y == b.pt2.y &&
           a.clr.r == b.clr.r && a.clr.g == b.clr.g && a.clr.b == b.clr.b && a.clr.a == b.clr.a &&
           a.dblOpacity == b.dblOpacity && a.dblWidth == b.dblWidth && a.pStyle == b.pStyle;
}

LoggedLine Log(const CZaraPoint& pt1, const CZaraPoint& pt2, const CZaraBrush& brush, double dblWidth,
               const CZaraStrokeStyle* pStyle)
{
    return {pt1, pt2, brush.GetColor(), brush.GetOpacity(), dblWidth, pStyle};
}

// The software engine, logging every line it is given; the manager logs
// what reaches it while the engine draws a line.
class CLineLoggingEngine : public CZaraEngine3D {
public:
    void DrawLine(const CZaraPoint& pt1, const CZaraPoint& pt2, const CZaraBrush& brush, double dWidth,
                  const CZaraStrokeStyle* pStyle) override
    {
        m_lines.push_back(Log(pt1, pt2, brush, dWidth, pStyle));
        m_bInLine = TRUE;
        CZaraEngine3D::DrawLine(pt1, pt2, brush, dWidth, pStyle);
        m_bInLine = FALSE;
    }
    std::vector<LoggedLine> m_lines;
    BOOL m_bInLine = FALSE;
};

template <class Base>
class CLineLoggingManager : public Base {
public:
    explicit CLineLoggingManager(const BOOL& bInEngineLine) : m_bInEngineLine(bInEngineLine) {}
    void DrawLine(const CZaraPoint& pt1, const CZaraPoint& pt2, const CZaraBrush& brush, double dLineWidth,
                  const CZaraStrokeStyle* pStrokeStyle) override
    {
        if (m_bInEngineLine)
            m_lines.push_back(Log(pt1, pt2, brush, dLineWidth, pStrokeStyle));
        Base::DrawLine(pt1, pt2, brush, dLineWidth, pStrokeStyle);
    }
    const BOOL& m_bInEngineLine;
    std::vector<LoggedLine> m_lines;
};

// A framed surface painted on a DIB through the manager and the engine;
// answers the lines the engine was given and those that reached the manager.
template <class Manager>
void PaintFramedSurface(std::vector<LoggedLine>& engineLines, std::vector<LoggedLine>& managerLines)
{
    DWORD* pBits = NULL;
    HBITMAP hbmp = CreateTopDownDib(440, 330, &pBits);
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbmp);
    {
        CLineLoggingEngine engine;
        engine.Initialize(FALSE);
        CLineLoggingManager<Manager> manager(engine.m_bInLine);
        manager.BindDCWithRect(&dc, CRect(0, 0, 440, 330));
        CTestChart chart;
        chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
        chart.m_layoutOptions.m_nShowTitle = 0;
        chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
        CZaraChartSurfaceSeries* pSurface =
            AddSurface(chart, 12, [](int c, int r) { return SurfaceView::Height(c, r, 0.4); });
        pSurface->m_nFrameStyle = CZaraChartSurfaceSeries::SurfaceFrameAll;
        struct EngineGuard {
            CZaraChartDiagram3D* pDiagram;
            ~EngineGuard() { pDiagram->SetEngine(NULL, FALSE); }
        } guard{chart.GetDiagram3D()};
        guard.pDiagram->SetEngine(&engine, FALSE);
        manager.BeginDraw();
        chart.SetDirty(TRUE, FALSE);
        chart.OnDraw(&manager, CZaraRect(), 1);
        manager.EndDraw();
        manager.BindDC(NULL, TRUE);
        engineLines = engine.m_lines;
        managerLines = manager.m_lines;
    }
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hbmp);
}

}  // namespace chart_surface_test_lines

// The software engine's lines are the manager's lines: every frame line of
// the surface reaches the manager with the points, brush, width and style
// the engine was given, on each back end.
TEST(ChartSurfaceRedrawTest, TheSoftwareEngineHandsEveryLineToTheManager)
{
    using namespace chart_surface_test_lines;
    const struct {
        const char* pszName;
        void (*paint)(std::vector<LoggedLine>&, std::vector<LoggedLine>&);
    } cases[] = {
        {"GDI", PaintFramedSurface<CZaraGraphicsManagerGDI>},
        {"GDI+", PaintFramedSurface<CZaraGraphicsManagerGdiPlus>},
    };
    for (const auto& c : cases) {
        std::vector<LoggedLine> engineLines, managerLines;
        c.paint(engineLines, managerLines);
        // A 12 x 12 surface with every frame line drawn.
        ASSERT_LT(100u, engineLines.size()) << c.pszName;
        ASSERT_EQ(engineLines.size(), managerLines.size()) << c.pszName;
        for (size_t i = 0; i < engineLines.size(); i++)
            EXPECT_TRUE(engineLines[i] == managerLines[i]) << c.pszName << " line " << i;
    }
}

// A redraw paints again what the last paint kept when nothing it depends on
// changed; a change of frame, fill or colours after two redraws must show in
// the next one as in a chart made afresh with it.
TEST(ChartSurfaceRedrawTest, AFrameFillOrColourChangeAfterRedrawsShowsInTheNext)
{
    const struct {
        const char* pszChange;
        void (*apply)(SurfaceView& view);
    } cases[] = {
        {"frame style", [](SurfaceView& view) { view.pSurface->m_nFrameStyle = CZaraChartSurfaceSeries::SurfaceFrameAll; }},
        {"level lines",
         [](SurfaceView& view) { view.pSurface->m_nFrameStyle = CZaraChartSurfaceSeries::SurfaceFrameLevels; }},
        {"no fill", [](SurfaceView& view) { view.pSurface->m_bNoFill = TRUE; }},
        {"frame brush", [](SurfaceView& view) { view.pSurface->m_brFrame.SetColor(CZaraColor(RGB(255, 0, 255), 1.0)); }},
        {"see-through frame",
         [](SurfaceView& view) { view.pSurface->m_brFrame.SetColor(CZaraColor(RGB(255, 0, 255), 0.5)); }},
        {"colours",
         [](SurfaceView& view) {
             view.pSurface->m_nColorMode = CZaraChartSurfaceSeries::SurfaceColorsSpectrum;
             view.chart.ResetSeries3DFormats();
         }},
    };
    for (int nType : {CZaraGraphicsManager::TYPE_GDI, CZaraGraphicsManager::TYPE_GDIPLUS}) {
        for (const auto& c : cases) {
            SurfaceView redrawn(nType, 0.0);
            const std::vector<DWORD> before = redrawn.Draw();
            redrawn.Draw();
            redrawn.Draw();
            c.apply(redrawn);
            const std::vector<DWORD> after = redrawn.Draw();
            SurfaceView fresh(nType, 0.0);
            c.apply(fresh);
            EXPECT_EQ(0, PixelsApart(fresh.Draw(), after)) << c.pszChange << " " << nType;
            EXPECT_LT(500, PixelsApart(before, after)) << c.pszChange << " " << nType << ": no change shows";
        }
    }
}

// A rebuild of the triangles (a turn, other levels, another fill) makes the
// pieces anew where the last build kept its pieces, and makes them as a
// chart made afresh with the change does: nothing of the last build stays.
TEST(ChartSurfaceRedrawTest, ARebuildMakesThePiecesAnewInTheStorageOfTheLastBuild)
{
    const struct {
        const char* pszChange;
        void (*apply)(SurfaceView& view);
    } cases[] = {
        {"angle", [](SurfaceView& view) { view.chart.GetDiagram3D()->SetPosition(75.0, 35.0, 0.0); }},
        {"fewer levels", [](SurfaceView& view) { view.pSurface->SetLevelCount(5); }},
        {"more levels", [](SurfaceView& view) { view.pSurface->SetLevelCount(40); }},
        {"by cell", [](SurfaceView& view) { view.pSurface->m_nFillMode = CZaraChartSurfaceSeries::SurfaceFillByCell; }},
    };
    // The first points a build stored: a piece of a whole triangle reads the
    // triangle's own corners.
    const auto firstStoredPoints = [](const CZaraChartSurfaceSeries* pSurface) -> const CZaraPoint* {
        for (int t = 0; t < pSurface->GetTriangleCount(); t++) {
            const CZaraChartSurfaceTriangle* pTriangle = pSurface->GetTriangle(t);
            for (const CZaraChartSurfaceLevel& piece : pTriangle->m_arLevels) {
                if (!piece.m_arTopPoints.IsEmpty())
                    return piece.m_arTopPoints.GetData();
                if (piece.m_arPoints.GetData() != pTriangle->m_ptScreen)
                    return piece.m_arPoints.GetData();
            }
        }
        return nullptr;
    };
    for (const auto& c : cases) {
        SurfaceView redrawn(CZaraGraphicsManager::TYPE_GDI, 0.0);
        redrawn.pSurface->m_nFrameStyle = CZaraChartSurfaceSeries::SurfaceFrameAll;
        redrawn.Draw();
        const CZaraChartSurfaceLevel* pFirstPieces = redrawn.pSurface->GetTriangle(0)->m_arLevels.GetData();
        const CZaraPoint* pFirstPoints = firstStoredPoints(redrawn.pSurface);
        ASSERT_NE(nullptr, pFirstPoints) << c.pszChange;
        const unsigned long long nBuilt = redrawn.pSurface->GetTrianglesBuilt();
        c.apply(redrawn);
        redrawn.Draw();
        ASSERT_NE(nBuilt, redrawn.pSurface->GetTrianglesBuilt()) << c.pszChange;
        EXPECT_EQ(pFirstPieces, redrawn.pSurface->GetTriangle(0)->m_arLevels.GetData()) << c.pszChange;
        // By cell every piece is a whole triangle: none stores points.
        if (const CZaraPoint* pNowFirst = firstStoredPoints(redrawn.pSurface))
            EXPECT_EQ(pFirstPoints, pNowFirst) << c.pszChange;

        SurfaceView fresh(CZaraGraphicsManager::TYPE_GDI, 0.0);
        fresh.pSurface->m_nFrameStyle = CZaraChartSurfaceSeries::SurfaceFrameAll;
        c.apply(fresh);
        fresh.Draw();
        ASSERT_EQ(fresh.pSurface->GetTriangleCount(), redrawn.pSurface->GetTriangleCount()) << c.pszChange;
        const auto samePoints = [](const CZaraChartSurfaceArray<CZaraPoint>& a,
                                   const CZaraChartSurfaceArray<CZaraPoint>& b) {
            if (a.GetSize() != b.GetSize())
                return false;
            for (INT_PTR k = 0; k < a.GetSize(); k++) {
                if (a[k].x != b[k].x || a[k].y != b[k].y || a[k].z != b[k].z)
                    return false;
            }
            return true;
        };
        int nPieces = 0;
        for (int t = 0; t < fresh.pSurface->GetTriangleCount(); t++) {
            const CZaraChartSurfaceTriangle* pA = redrawn.pSurface->GetTriangle(t);
            const CZaraChartSurfaceTriangle* pB = fresh.pSurface->GetTriangle(t);
            ASSERT_EQ(pB->m_arLevels.GetSize(), pA->m_arLevels.GetSize()) << c.pszChange << " " << t;
            for (INT_PTR i = 0; i < pA->m_arLevels.GetSize(); i++, nPieces++) {
                const CZaraChartSurfaceLevel& a = pA->m_arLevels[i];
                const CZaraChartSurfaceLevel& b = pB->m_arLevels[i];
                EXPECT_EQ(b.m_nLevel, a.m_nLevel) << c.pszChange << " " << t << " " << i;
                EXPECT_TRUE(samePoints(a.m_arPoints, b.m_arPoints)) << c.pszChange << " " << t << " " << i;
                EXPECT_TRUE(samePoints(a.m_arTopPoints, b.m_arTopPoints)) << c.pszChange << " " << t << " " << i;
                EXPECT_EQ(b.m_nFrameSides, a.m_nFrameSides) << c.pszChange << " " << t << " " << i;
                EXPECT_EQ(redrawn.pSurface->GetLevelFillBrush(a.m_nLevel), a.m_pFillBrush) << c.pszChange;
                EXPECT_EQ(redrawn.pSurface->GetLevelBackLineBrush(a.m_nLevel), a.m_pBackLineBrush) << c.pszChange;
            }
        }
        EXPECT_LT(2 * redrawn.pSurface->GetTriangleCount() / 3, nPieces) << c.pszChange;
    }
}

namespace {

// An element that shows whether it was made anew.
struct StoredMark {
    int nValue = -7;
};

}  // namespace

// The series' storage hands out runs that never overlap nor cross the end of
// a block (a run that does not fit starts the next block), and after a
// rewind the same runs again, made anew, without new blocks.
TEST(ChartSurfaceStoreTest, RunsNeitherOverlapNorCrossABlockAndComeAgainAfterARewind)
{
    const struct {
        size_t nCount;
        bool bNextBlock;
    } takes[] = {{3, true}, {4, false}, {2, true}, {8, true}, {1, true}, {5, false}, {2, false}, {5, true}};
    CZaraChartSurfaceStore<StoredMark, 8> store;
    std::vector<StoredMark*> runs;
    for (int nPass = 0; nPass < 2; nPass++) {
        size_t nBlocks = 0;
        for (size_t i = 0; i < sizeof(takes) / sizeof(takes[0]); i++) {
            StoredMark* pRun = store.Take(takes[i].nCount);
            ASSERT_NE(nullptr, pRun) << nPass << " " << i;
            for (size_t k = 0; k < takes[i].nCount; k++)
                EXPECT_EQ(-7, pRun[k].nValue) << nPass << " " << i << " " << k;
            if (takes[i].bNextBlock)
                nBlocks++;
            else
                EXPECT_EQ(runs[i - 1] + takes[i - 1].nCount, pRun) << nPass << " " << i;
            // The first pass makes its blocks; the second one takes them again.
            EXPECT_EQ(nPass == 0 ? nBlocks : 5u, store.GetBlockCount()) << nPass << " " << i;
            if (nPass == 0)
                runs.push_back(pRun);
            else
                EXPECT_EQ(runs[i], pRun) << i;
            for (size_t k = 0; k < takes[i].nCount; k++)
                pRun[k].nValue = static_cast<int>(i);
        }
        for (size_t i = 0; i < runs.size(); i++) {
            for (size_t k = 0; k < takes[i].nCount; k++)
                EXPECT_EQ(static_cast<int>(i), runs[i][k].nValue) << nPass << " " << i << " " << k;
        }
        EXPECT_EQ(nullptr, store.Take(0));
        EXPECT_EQ(nullptr, store.Take(9));
        EXPECT_EQ(5u, store.GetBlockCount());
        store.Rewind();
    }
    store.Release();
    EXPECT_EQ(0u, store.GetBlockCount());
    StoredMark* pRun = store.Take(2);
    ASSERT_NE(nullptr, pRun);
    EXPECT_EQ(-7, pRun[1].nValue);
    EXPECT_EQ(1u, store.GetBlockCount());
}

// A run of points reads as a points array without stored bounds does: its
// points, their extent and an exception for an index outside it.
TEST(ChartSurfaceStoreTest, ARunOfPointsReadsLikeAPointsArray)
{
    const std::vector<std::vector<CZaraPoint>> cases = {
        {},
        {{3.5, -2.0, 1.0}},
        {{0.0, 0.0}, {10.0, 0.0}, {0.0, 10.0}},
        {{-4.0, 7.5, 2.0}, {6.25, 1.0}, {9.0, 12.0, -1.0}, {2.0, -3.5}, {-6.0, 4.0}},
    };
    for (const auto& pts : cases) {
        std::vector<CZaraPoint> storage = pts;
        CZaraChartSurfaceArray<CZaraPoint> run;
        run.Attach(storage.data(), static_cast<INT_PTR>(storage.size()));
        CZaraPointsArray array;
        for (const CZaraPoint& pt : pts)
            array.Add(pt);
        ASSERT_EQ(array.GetSize(), run.GetSize());
        EXPECT_EQ(array.IsEmpty(), run.IsEmpty());
        for (INT_PTR k = 0; k < run.GetSize(); k++)
            EXPECT_TRUE(SamePoint(array[k], run[k], 0.0)) << k;
        const CZaraRect expected = array.GetBoundsRect();
        const CZaraRect bounds = run.GetBoundsRect();
        EXPECT_EQ(expected.left, bounds.left) << pts.size();
        EXPECT_EQ(expected.top, bounds.top) << pts.size();
        EXPECT_EQ(expected.right, bounds.right) << pts.size();
        EXPECT_EQ(expected.bottom, bounds.bottom) << pts.size();
        for (INT_PTR nOutside : {static_cast<INT_PTR>(-1), run.GetSize()}) {
            try {
                (void)run[nOutside];
                ADD_FAILURE() << "index " << nOutside << " of " << run.GetSize();
            } catch (CInvalidArgException* e) {
                e->Delete();
            }
        }
        run.RemoveAll();
        EXPECT_EQ(0, run.GetSize());
        EXPECT_EQ(nullptr, run.GetData());
    }
}

namespace {

// A surface series whose block is kept when it is deleted and then reads as a
// series holding the decoy triangles, as a freed block taken up again could
// read: a paint that still reaches the deleted series through its old order
// writes into the decoys.
class CKeptBlockSurface : public CZaraChartSurfaceSeries {
public:
    using TriangleArray = CArray<CZaraChartSurfaceTriangle*, CZaraChartSurfaceTriangle*>;
    struct Keep {
        std::vector<CZaraChartSurfaceTriangle>* pDecoys = nullptr;
        void* pBlock = nullptr;
        TriangleArray* pArray = nullptr;
        ptrdiff_t nArrayOffset = 0;
    };
    static Keep s_keep;

    explicit CKeptBlockSurface(CZaraChartVisualObject* pChart) : CZaraChartSurfaceSeries(pChart)
    {
        s_keep.nArrayOffset = reinterpret_cast<char*>(&m_arTriangles) - reinterpret_cast<char*>(this);
    }
    static void operator delete(void* p)
    {
        if (s_keep.pDecoys == nullptr) {
            ::operator delete(p);
            return;
        }
        s_keep.pBlock = p;
        s_keep.pArray = new (static_cast<char*>(p) + s_keep.nArrayOffset) TriangleArray;
        for (CZaraChartSurfaceTriangle& decoy : *s_keep.pDecoys)
            s_keep.pArray->Add(&decoy);
    }
    // Frees the kept block and stops keeping.
    static void Release()
    {
        if (s_keep.pArray != nullptr)
            s_keep.pArray->~TriangleArray();
        if (s_keep.pBlock != nullptr)
            ::operator delete(s_keep.pBlock);
        s_keep = Keep();
    }
};

CKeptBlockSurface::Keep CKeptBlockSurface::s_keep;

}  // namespace

TEST(ChartSurfaceRedrawTest, APaintAfterASeriesIsRemovedNeverReachesTheRemovedSeries)
{
    // Two surfaces painted, the later removed, painted again: the order is
    // made anew from the series left, and nothing goes through the old entries.
    CTestChart chart;
    chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
    chart.m_layoutOptions.m_nShowTitle = 0;
    chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
    CZaraChartSurfaceSeries* pFirst = AddSurface(chart, 6, [](int c, int r) { return c * 0.5 + r * 0.25; });
    CKeptBlockSurface* pSecond = new CKeptBlockSurface(&chart);
    chart.AddSeries(pSecond);
    for (int r = 0; r < 6; r++)
        for (int c = 0; c < 6; c++)
            pSecond->AddDataPoint(SurfacePoint(c + 0.5, 2.0 - c * 0.25, r));
    CBackEndCanvas canvas(CZaraGraphicsManager::TYPE_GDI, 400, 300);
    const auto paint = [&]() {
        canvas.Clear();
        chart.SetDirty(TRUE, FALSE);
        canvas.GM()->BeginDraw();
        chart.OnDraw(canvas.GM(), CZaraRect(), 1);
        canvas.GM()->EndDraw();
    };
    paint();
    ASSERT_TRUE(chart.GetDiagram3D()->GetEngine()->IsSoftwareRendering());
    ASSERT_GT(pSecond->GetTriangleCount(), 0);

    std::vector<CZaraChartSurfaceTriangle> decoys(static_cast<size_t>(pSecond->GetTriangleCount()));
    for (CZaraChartSurfaceTriangle& decoy : decoys)
        decoy.m_bDrawn = true;
    ScopedRestore<void (*)()> release(&CKeptBlockSurface::Release);
    CKeptBlockSurface::s_keep.pDecoys = &decoys;
    chart.RemoveSeries(1);
    ASSERT_NE(CKeptBlockSurface::s_keep.pArray, nullptr);
    paint();

    int nTouched = 0;
    for (const CZaraChartSurfaceTriangle& decoy : decoys)
        nTouched += decoy.m_bDrawn ? 0 : 1;
    EXPECT_EQ(0, nTouched);
    // The series left is drawn whole.
    int nDrawn = 0;
    for (int t = 0; t < pFirst->GetTriangleCount(); t++) {
        const CZaraChartSurfaceTriangle* pTriangle = pFirst->GetTriangle(t);
        if (!pTriangle->m_bEmpty) {
            EXPECT_TRUE(pTriangle->m_bDrawn) << t;
            nDrawn++;
        }
    }
    EXPECT_GT(nDrawn, 0);
}

TEST_F(ChartSurfaceTest, APointOfALaterSurfaceTakesTheThemesFirstColoursBesideItsLevelBrushes)
{
    // The level brushes tell the points apart; what they leave is the
    // theme's colour 0 for every surface, not the series' own colour index.
    AddSurface(m_chart, 3, [](int c, int r) { return c + r * 0.5; });
    CZaraChartSurfaceSeries* pLater = AddSurface(m_chart, 3, [](int c, int r) { return c * 0.5 + r; });
    Paint();
    ASSERT_NE(0, pLater->GetColorIndex(-1));
    DAROSeriesColorsRefs theme0;
    m_chart.GetColors().GetSeriesColors(theme0, 0, pLater->GetThemeGradientType());
    DAROSeriesColorsRefs own;
    m_chart.GetColors().GetSeriesColors(own, pLater->GetColorIndex(-1), pLater->GetThemeGradientType());
    ASSERT_FALSE(*theme0.m_pBrushes[DAROSeriesColors::MARKER_FILL] == *own.m_pBrushes[DAROSeriesColors::MARKER_FILL]);
    const int places[] = {DAROSeriesColors::SHADE_LIGHTER, DAROSeriesColors::SHADE_DARKER,
                          DAROSeriesColors::MARKER_FILL, DAROSeriesColors::MARKER_OUTLINE,
                          DAROSeriesColors::LABEL_FILL, DAROSeriesColors::LABEL_TEXT};
    for (int nPoint : {0, 4, 8}) {
        DAROSeriesColorsRefs refs;
        ASSERT_NE(nullptr, pLater->GetColors(refs, nPoint));
        const int nLevel = pLater->GetDataPointLevel(nPoint);
        ASSERT_GE(nLevel, 0) << nPoint;
        EXPECT_EQ(pLater->GetLevelFillBrush(nLevel), refs.m_pBrushes[DAROSeriesColors::FILL]) << nPoint;
        EXPECT_EQ(pLater->GetLevelLineBrush(nLevel), refs.m_pBrushes[DAROSeriesColors::OUTLINE]) << nPoint;
        for (int nPlace : places) {
            ASSERT_NE(nullptr, refs.m_pBrushes[nPlace]);
            EXPECT_EQ(theme0.m_pBrushes[nPlace]->GetColor(), refs.m_pBrushes[nPlace]->GetColor())
                << nPoint << " " << nPlace;
        }
    }
}
