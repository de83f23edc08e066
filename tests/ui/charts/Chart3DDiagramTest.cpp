// The 3-D diagram: settings, the axes on the box edges and the walls' roles
// by quadrant, the projection from diagram space to the screen, the layout,
// and the drawing of walls and floor through a recording engine.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CZaraChartAxis.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartSeries.h"
#include "CZaraChartShape3DWall.h"
#include "../visual/VisualTestCanvas.h"
#include "Chart3DTestHelpers.h"
#include "ChartTestHelpers.h"
#include "ZaraChartGlobals.h"

namespace {

const CZaraColor kRed(1.0, 0.0, 0.0, 1.0);

// Axis ids on the vertical, horizontal and depth edges (-1 when none).
struct EdgeAxes {
    int nEdgeOfV;
    int nEdgeOfH;
    int nEdgeOfDepth;
};

EdgeAxes EdgesOf(const CZaraChartDiagram3D& diagram, int nV, int nH)
{
    return {diagram.FindAxisEdge(nV), diagram.FindAxisEdge(nH), diagram.FindAxisEdge(4)};
}

}  // namespace

TEST(Chart3DDiagramTest, DefaultsPutTheAxesOnTheFirstQuadrantsEdges)
{
    CZaraChartDiagram3D diagram;
    EXPECT_DOUBLE_EQ(15.0, diagram.GetXRotation());
    EXPECT_DOUBLE_EQ(15.0, diagram.GetYRotation());
    EXPECT_DOUBLE_EQ(0.5, diagram.GetPerspective());
    EXPECT_DOUBLE_EQ(0.1, diagram.GetDepth());
    EXPECT_EQ(0x3Fu, diagram.GetDrawWallOptions());
    EXPECT_TRUE(diagram.m_bThickWalls);
    ASSERT_TRUE(diagram.GetEngine() != NULL);
    EXPECT_TRUE(diagram.GetEngine()->IsSoftwareRendering());
    ASSERT_EQ(8, diagram.GetBoxVertices().GetSize());
    EXPECT_EQ(CZaraPoint(1.0, 1.0, 0.1), diagram.GetBoxVertices()[0]);
    EXPECT_EQ(CZaraPoint(-1.0, 1.0, -0.1), diagram.GetBoxVertices()[4]);
    const EdgeAxes e = EdgesOf(diagram, 0, 2);
    EXPECT_EQ(5, e.nEdgeOfV);
    EXPECT_EQ(7, e.nEdgeOfH);
    EXPECT_EQ(8, e.nEdgeOfDepth);
    EXPECT_EQ(2, diagram.GetEdges()[5].m_nGridLink1);
    // Starts of the axis edge and of its grid links.
    EXPECT_EQ(diagram.GetBoxVertices()[5], diagram.GetAxisEdgePoint(0, 0));
    EXPECT_EQ(diagram.GetBoxVertices()[2], diagram.GetAxisEdgePoint(0, 1));
    EXPECT_EQ(diagram.GetBoxVertices()[1], diagram.GetAxisEdgePoint(0, 2));
    EXPECT_EQ(CZaraPoint(), diagram.GetAxisEdgePoint(0, 3));
    EXPECT_EQ(CZaraPoint(), diagram.GetAxisEdgePoint(7, 0));
}

TEST(Chart3DDiagramTest, QuadrantsMoveTheAxesAndEdgeOneStaysTurned)
{
    CZaraChartDiagram3D diagram;
    struct {
        double dblX;
        int nV, nH, nDepth;
    } cases[] = {{90.0, 2, 1, 8}, {180.0, 5, 1, 6}, {270.0, 2, 7, 6}, {-30.0, 2, 7, 6}, {375.0, 5, 7, 8}};
    for (const auto& c : cases) {
        diagram.SetPosition(c.dblX, 15.0, 0.5);
        const EdgeAxes e = EdgesOf(diagram, 0, 2);
        EXPECT_EQ(c.nV, e.nEdgeOfV) << c.dblX;
        EXPECT_EQ(c.nH, e.nEdgeOfH) << c.dblX;
        EXPECT_EQ(c.nDepth, e.nEdgeOfDepth) << c.dblX;
    }
    EXPECT_DOUBLE_EQ(15.0, diagram.GetXRotation());
    EXPECT_EQ(2, diagram.GetEdges()[1].m_nStart);
    EXPECT_EQ(1, diagram.GetEdges()[1].m_nEnd);

    diagram.SetPosition(15.0, 120.0, 2.0);
    EXPECT_DOUBLE_EQ(90.0, diagram.GetYRotation());
    EXPECT_DOUBLE_EQ(1.0, diagram.GetPerspective());

    // A vertical X axis swaps the ids on the edges.
    diagram.SetXAxisHorizontal(FALSE);
    const EdgeAxes e = EdgesOf(diagram, 2, 0);
    EXPECT_EQ(5, e.nEdgeOfV);
    EXPECT_EQ(7, e.nEdgeOfH);
}

TEST(Chart3DDiagramTest, SettingsAskTheChartForALayoutOnlyWhenTheyChange)
{
    CTestChart chart;
    CZaraChartDiagram3D* pDiagram = chart.GetDiagram3D();
    chart.SetDirty(FALSE, FALSE);
    pDiagram->SetDepth(0.1);
    EXPECT_FALSE(chart.IsDirty());
    pDiagram->SetDepth(0.0);
    EXPECT_TRUE(chart.IsDirty());
    EXPECT_DOUBLE_EQ(0.01, pDiagram->GetDepth());
    EXPECT_DOUBLE_EQ(-0.01, pDiagram->GetBoxVertices()[5].z);
    pDiagram->SetZoom(20.0);
    EXPECT_DOUBLE_EQ(10.0, pDiagram->GetZoom());
    // The depth scale: automatic 1, 2 for 3-D area charts.
    EXPECT_DOUBLE_EQ(1.0, pDiagram->GetDepthScale());
    chart.SetCategory(24);
    EXPECT_DOUBLE_EQ(2.0, pDiagram->GetDepthScale());
    pDiagram->m_dblDepthScale = 3.0;
    EXPECT_DOUBLE_EQ(3.0, pDiagram->GetDepthScale());
}

TEST(Chart3DDiagramTest, WallRolesByQuadrant)
{
    CTestChart chart;
    CZaraChartDiagram3D* pDiagram = chart.GetDiagram3D();
    struct {
        double dblX;
        int nHidden1, nHidden2, nSide, nBack;
        int nVWall, nVSide;  // where the vertical axis' tick marks go
    } cases[] = {
        {15.0, 4, 3, 1, 2, 1, 5}, {100.0, 2, 3, 4, 1, 1, 0}, {200.0, 2, 1, 3, 4, 4, 2}, {300.0, 1, 4, 2, 3, 2, 2}};
    for (const auto& c : cases) {
        pDiagram->SetPosition(c.dblX, 15.0, 0.5);
        pDiagram->RebuildWalls();
        for (int w = 0; w < 5; w++)
            EXPECT_EQ(w != c.nHidden1 && w != c.nHidden2, pDiagram->IsWallVisible(w)) << c.dblX << " " << w;
        EXPECT_EQ(c.nSide, pDiagram->GetSideWallIndex());
        EXPECT_EQ(c.nBack, pDiagram->GetBackWallIndex());
        EXPECT_EQ(0, pDiagram->GetWall(c.nVWall)->GetSide(c.nVSide).m_nTickAxis) << c.dblX;
        // The floor's face towards the box carries the horizontal and depth grids.
        const CZaraChartSide3D& top = pDiagram->GetWall(0)->GetSide(4);
        EXPECT_EQ(2, top.m_nGridAxisA);
        EXPECT_EQ(4, top.m_nGridAxisB);
        EXPECT_EQ(1, top.m_nWallNumberA);
    }
    EXPECT_FALSE(pDiagram->IsWallVisible(5));
    EXPECT_FALSE(pDiagram->IsWallVisible(-1));
}

TEST(Chart3DDiagramTest, AxisPointsFromTheEdgesOrTheWalls)
{
    CTestChart chart;
    CZaraChartDiagram3D* pDiagram = chart.GetDiagram3D();
    pDiagram->RebuildWalls();
    CZaraPoint ptStart(7, 7), ptEnd(7, 7);
    pDiagram->m_bThickWalls = FALSE;
    ASSERT_TRUE(pDiagram->GetAxisPoints(2, ptStart, ptEnd));
    EXPECT_EQ(pDiagram->GetBoxVertices()[5], ptStart);
    EXPECT_EQ(pDiagram->GetBoxVertices()[6], ptEnd);
    ptStart = ptEnd = CZaraPoint(7, 7);
    EXPECT_FALSE(pDiagram->GetAxisPoints(1, ptStart, ptEnd));
    EXPECT_EQ(CZaraPoint(7, 7), ptStart);

    pDiagram->m_bThickWalls = TRUE;
    ASSERT_TRUE(pDiagram->GetAxisPoints(0, ptStart, ptEnd));
    EXPECT_DOUBLE_EQ(-1.0, ptStart.y);
    EXPECT_FALSE(pDiagram->GetAxisPoints(1, ptStart, ptEnd));
    EXPECT_EQ(CZaraPoint(), ptStart);

    // The visible walls give their sides in two lists.
    CList<CZaraChartSide3D*, CZaraChartSide3D*> lstBack, lstFront;
    pDiagram->CollectWallSides(lstBack, lstFront);
    EXPECT_EQ(18, lstBack.GetCount() + lstFront.GetCount());
}

// --- Projection ------------------------------------------------------------

TEST(Chart3DDiagramTest, DefaultViewMatrixAndViewPoints)
{
    CZaraChartDiagram3D diagram;
    diagram.RecalcProjection();
    const double expected[16] = {0.965926, -0.066987, -0.250000, -0.035947, 0, 0.965926, -0.258819, -0.035947,
                                 0.258819, 0.250000,  0.933013,  0.129585,  0, 0,        0,         1};
    for (int i = 0; i < 16; i++)
        EXPECT_NEAR(expected[i], diagram.GetViewMatrix()[i], 1e-6) << i;
    const CZaraPoint a = diagram.ScreenPointFromValue(CZaraPoint(1, 1, 0.1), CZaraPoint(0, 0), FALSE);
    EXPECT_NEAR(1.053921, a.x, 1e-6);
    EXPECT_NEAR(0.981802, a.y, 1e-6);
    EXPECT_NEAR(-0.441540, a.z, 1e-6);
    const CZaraPoint b = diagram.ScreenPointFromValue(CZaraPoint(-1, -1, -0.1), CZaraPoint(0, 0), FALSE);
    EXPECT_NEAR(-0.936608, b.x, 1e-6);
    EXPECT_NEAR(-0.872516, b.y, 1e-6);
    EXPECT_NEAR(0.392392, b.z, 1e-6);

    // No perspective: a parallel projection.
    diagram.SetPosition(15.0, 15.0, 0.0);
    diagram.RecalcProjection();
    for (int i : {3, 7, 11})
        EXPECT_DOUBLE_EQ(0.0, diagram.GetViewMatrix()[i]);
}

TEST(Chart3DDiagramTest, LayoutFitsTheBoxAndScreenPointsGoBackToTheDiagram)
{
    CTestChart chart;
    chart.SetCategory(21);
    CZaraChartDiagram3D* pDiagram = chart.GetDiagram3D();
    pDiagram->AdjustLayout(NULL, CZaraRect(0.0, 0.0, 400.0, 200.0));
    EXPECT_FALSE(pDiagram->IsProjectionDirty());
    // The axes' labels take their room on every side.
    const CZaraRect& P = pDiagram->GetPlotRect();
    EXPECT_GT(pDiagram->m_dblMarginX, 0.0);
    EXPECT_EQ(CZaraRect(pDiagram->m_dblMarginX, pDiagram->m_dblMarginY, 400.0 - pDiagram->m_dblMarginX,
                        200.0 - pDiagram->m_dblMarginY),
              P);
    EXPECT_EQ(P, chart.m_diagramAreaRect);
    ASSERT_EQ(8, pDiagram->GetScreenPoints().GetSize());
    // Every corner inside the plot rectangle, the box filling its height.
    double top = 1e9, bottom = -1e9;
    for (INT_PTR i = 0; i < 8; i++) {
        const CZaraPoint& pt = pDiagram->GetScreenPoints()[i];
        EXPECT_GE(pt.x, P.left - 1e-9);
        EXPECT_LE(pt.x, P.right + 1e-9);
        top = std::min(top, pt.y);
        bottom = std::max(bottom, pt.y);
    }
    EXPECT_NEAR(P.top, top, 1e-6);
    EXPECT_NEAR(P.bottom, bottom, 1e-6);
    // x may stretch up to w / h times the y scale, never beyond the width fit.
    const double* s = pDiagram->GetScaleMatrix();
    EXPECT_GE(s[0], s[5]);
    EXPECT_LE(s[0], P.Width() / P.Height() * s[5] + 1e-9);

    const CZaraPoint c(200.0, 100.0);
    CZaraPoint q(0.3, -0.4, 0.05);
    CZaraPoint pt = q;
    pDiagram->DiagramToScreen(pt, c);
    pDiagram->ScreenToDiagram(pt, c);
    EXPECT_NEAR(q.x, pt.x, 1e-9);
    EXPECT_NEAR(q.y, pt.y, 1e-9);
    EXPECT_NEAR(q.z, pt.z, 1e-9);

    // A centre of (-1, -1) is the plot rectangle's; the scroll offset moves everything.
    const CZaraPoint v(0.5, 0.5, 0.0);
    EXPECT_EQ(pDiagram->ScreenPointFromValue(v, c, TRUE), pDiagram->ScreenPointFromValue(v, CZaraPoint(-1, -1), TRUE));
    pDiagram->m_ptScrollOffset = CZaraPoint(10.0, 5.0);
    const CZaraPoint moved = pDiagram->ScreenPointFromValue(v, c, TRUE);
    pDiagram->m_ptScrollOffset = CZaraPoint();
    EXPECT_NEAR(10.0, moved.x - pDiagram->ScreenPointFromValue(v, c, TRUE).x, 1e-9);

    // Zoom 2 doubles the three scale factors.
    const double s0 = s[0], s5 = s[5], s10 = s[10];
    pDiagram->SetZoom(2.0);
    EXPECT_DOUBLE_EQ(2.0 * s0, s[0]);
    EXPECT_DOUBLE_EQ(2.0 * s5, s[5]);
    EXPECT_DOUBLE_EQ(2.0 * s10, s[10]);

    // The walls are projected with the layout.
    const CZaraChartShape3DWall* pFloor = pDiagram->GetWall(0);
    EXPECT_EQ(pFloor->GetSidePolygonCount(), 6);
    EXPECT_LT(pFloor->m_dblMinZ, pFloor->m_dblMaxZ);
}

// --- Drawing ---------------------------------------------------------------

// The labels' room only grows: a diagram laid out at another size keeps
// margins its labels do not fill, and takes more when they need more.
TEST(Chart3DDiagramTest, TheLabelsRoomOnlyGrowsWhenTheDiagramChangesSize)
{
    const struct {
        const char* pszCase;
        double dblMargin;  // set between the two layouts
        CZaraRect rectSecond;
        bool bKept;
    } cases[] = {
        {"same size", 90.0, CZaraRect(0.0, 0.0, 400.0, 300.0), true},
        {"smaller", 90.0, CZaraRect(0.0, 0.0, 360.0, 260.0), true},
        {"larger", 90.0, CZaraRect(0.0, 0.0, 440.0, 330.0), true},
        {"too small a room", 1.0, CZaraRect(0.0, 0.0, 360.0, 260.0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        CTestChart chart;
        chart.SetCategory(21);
        CZaraChartDiagram3D* pDiagram = chart.GetDiagram3D();
        pDiagram->AdjustLayout(NULL, CZaraRect(0.0, 0.0, 400.0, 300.0));
        const double dblNeedX = pDiagram->m_dblMarginX;
        const double dblNeedY = pDiagram->m_dblMarginY;
        ASSERT_GT(dblNeedX, 1.0);
        ASSERT_GT(dblNeedY, 1.0);
        ASSERT_LT(dblNeedX, 90.0);
        ASSERT_LT(dblNeedY, 90.0);
        // Room an earlier, larger label took (or less than the labels need).
        pDiagram->m_dblMarginX = c.dblMargin;
        pDiagram->m_dblMarginY = c.dblMargin;
        pDiagram->AdjustLayout(NULL, c.rectSecond);
        const double x = c.bKept ? c.dblMargin : dblNeedX;
        const double y = c.bKept ? c.dblMargin : dblNeedY;
        EXPECT_DOUBLE_EQ(x, pDiagram->m_dblMarginX);
        EXPECT_DOUBLE_EQ(y, pDiagram->m_dblMarginY);
        CZaraRect rectPlot = c.rectSecond;
        rectPlot.DeflateRect(CZaraSize(x, y));
        EXPECT_EQ(rectPlot, pDiagram->GetPlotRect());
        EXPECT_FALSE(pDiagram->IsProjectionDirty());
    }
}

namespace {

// A 3-D chart whose diagram draws into a recording engine after a layout.
class Chart3DDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_chart.SetCategory(21);
        m_pDiagram = m_chart.GetDiagram3D();
        m_pDiagram->SetEngine(&m_engine, FALSE);
        m_pDiagram->AdjustLayout(NULL, CZaraRect(0.0, 0.0, 400.0, 300.0));
    }
    void TearDown() override { m_pDiagram->SetEngine(NULL, FALSE); }

    CTestChart m_chart;
    CRecordingEngine m_engine;
    CZaraChartDiagram3D* m_pDiagram = NULL;
};

}  // namespace

TEST_F(Chart3DDrawingTest, FlatWallsFollowTheOptions)
{
    m_pDiagram->DrawWallShapes(&m_engine);  // thick walls: shapes
    EXPECT_FALSE(m_engine.m_quads.empty());
    m_engine.m_quads.clear();
    m_engine.m_lines.clear();
    m_pDiagram->DrawWallsAndFloor(NULL, TRUE, TRUE);  // not flat walls
    EXPECT_TRUE(m_engine.m_quads.empty());

    m_pDiagram->m_bThickWalls = FALSE;
    m_pDiagram->DrawWallShapes(&m_engine);
    EXPECT_TRUE(m_engine.m_quads.empty());
    m_pDiagram->SetDrawWallOptions(0, FALSE);
    m_pDiagram->DrawWallsAndFloor(NULL, TRUE, TRUE);
    EXPECT_TRUE(m_engine.m_quads.empty());
    EXPECT_TRUE(m_engine.m_lines.empty());

    // Floor outline only.
    m_pDiagram->SetDrawWallOptions(0x20, FALSE);
    m_pDiagram->DrawWallsAndFloor(NULL, TRUE, TRUE);
    EXPECT_TRUE(m_engine.m_quads.empty());
    EXPECT_FALSE(m_engine.m_lines.empty());

    // Everything: floor, back wall and side wall filled, the format's brush before the theme's.
    m_pDiagram->m_wallFormat.m_brushes[3].SetColor(kRed);
    m_pDiagram->SetDrawWallOptions(0x3F, FALSE);
    m_pDiagram->DrawWallsAndFloor(NULL, TRUE, FALSE);
    ASSERT_EQ(3u, m_engine.m_quads.size());
    EXPECT_EQ(kRed, m_engine.m_quads[0].clrFill);
    EXPECT_EQ(m_chart.GetColors().GetBrush(24).GetColor(), m_engine.m_quads[1].clrFill);
    EXPECT_EQ(m_chart.GetColors().GetBrush(29).GetColor(), m_engine.m_quads[2].clrFill);

    // A floor seen from below is not filled by the software engine.
    m_engine.m_quads.clear();
    m_pDiagram->SetPosition(15.0, -10.0, 0.5);
    m_pDiagram->DrawFloor(NULL, TRUE, TRUE);
    EXPECT_TRUE(m_engine.m_quads.empty());
}

TEST_F(Chart3DDrawingTest, WallSidesDrawWithoutDepthTestAndOpacityAndByTheirWallsOptions)
{
    m_engine.SetOpacity(0.5);
    CZaraChartShape3DWall* pBack = m_pDiagram->GetWall(m_pDiagram->GetBackWallIndex());
    CZaraChartShape3DWall* pFloor = m_pDiagram->GetWall(0);
    pBack->Draw(&m_engine);
    ASSERT_EQ(6u, m_engine.m_quads.size());
    for (const auto& q : m_engine.m_quads) {
        EXPECT_TRUE(q.bNoDepthTest);
        EXPECT_DOUBLE_EQ(-1.0, q.dblOpacity);
        EXPECT_FALSE(q.bOutline);  // the outline goes edge by edge
    }
    EXPECT_DOUBLE_EQ(0.5, m_engine.GetOpacity());
    EXPECT_FALSE(m_engine.IsNoDepthTest());

    // The floor keeps the depth test; without 0x10 it is not filled.
    m_engine.m_quads.clear();
    m_pDiagram->SetDrawWallOptions(0x2F, FALSE);
    for (int i = 0; i < 6; i++)
        pFloor->GetSide(i).ResetDrawState(FALSE);
    pFloor->Draw(&m_engine);
    ASSERT_EQ(6u, m_engine.m_quads.size());
    for (const auto& q : m_engine.m_quads) {
        EXPECT_FALSE(q.bNoDepthTest);
        EXPECT_FALSE(q.bFill);
    }
}

TEST_F(Chart3DDrawingTest, OutlineEdgesOnAVisibleAxisAreLeftOut)
{
    m_pDiagram->m_bThickWalls = FALSE;
    m_chart.GetSeries(0)->AddDataPointY(1.0);
    CZaraChartAxis* pX = m_chart.GetChartAxis(2);
    ASSERT_TRUE(pX->IsAxisVisible());
    // The layout placed the axis line on the screen.
    CZaraPoint a, b;
    pX->GetAxisPoints3D(a, b);
    CZaraPoint ptStart, ptEnd;
    ASSERT_TRUE(m_pDiagram->GetAxisPoints(2, ptStart, ptEnd));
    m_pDiagram->m_bThickWalls = TRUE;
    ASSERT_TRUE(m_pDiagram->GetAxisPoints(2, ptStart, ptEnd));
    EXPECT_EQ(m_pDiagram->ScreenPointFromValue(ptStart, CZaraPoint(-1, -1), TRUE), a);
    EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), pX->GetAxisSize(FALSE), 1e-9);
    const CZaraPoint c(a.x, a.y - 50.0);
    CZaraPointsArray triangle;
    triangle.Add(a);
    triangle.Add(b);
    triangle.Add(c);
    m_pDiagram->DrawWallOutline(triangle, CZaraBrush(kRed), 1.0);
    ASSERT_EQ(2u, m_engine.m_lines.size());
    EXPECT_EQ(b, m_engine.m_lines[0].a);
    EXPECT_EQ(c, m_engine.m_lines[1].a);

    m_engine.m_lines.clear();
    pX->m_bVisible = FALSE;
    m_pDiagram->DrawWallOutline(triangle, CZaraBrush(kRed), 1.0);
    EXPECT_EQ(3u, m_engine.m_lines.size());
}

// --- The chart's drawing pass ---------------------------------------------

namespace {

// Pixels where green (or magenta) stands out: antialiased lines blend into what lies below.
int CountGreenish(const CCanvas& canvas, int cx, int cy, BOOL bMagenta = FALSE)
{
    int n = 0;
    for (int y = 0; y < cy; y++) {
        for (int x = 0; x < cx; x++) {
            const DWORD c = canvas.At(x, y);
            const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            n += bMagenta ? (r > g + 0x30 && b > g + 0x30 ? 1 : 0) : (g > r + 0x30 && g > b + 0x30 ? 1 : 0);
        }
    }
    return n;
}

int CountColor(const CCanvas& canvas, int cx, int cy, DWORD dwColor)
{
    int n = 0;
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++)
            n += canvas.At(x, y) == dwColor ? 1 : 0;
    return n;
}

}  // namespace

TEST(Chart3DDrawingPassTest, TheChartOpensTheEngineAndDrawsWallsAndFloor)
{
    CHostedChart hosted;
    CTestChart& chart = hosted.m_chart;
    chart.SetCategory(21);
    chart.SetRect(CZaraRect(0.0, 0.0, 300.0, 200.0));
    CZaraChartDiagram3D* pDiagram = chart.GetDiagram3D();
    pDiagram->m_wallFormat.m_brushes[0].SetColor(kRed);  // back wall faces
    pDiagram->m_wallFormat.m_brushes[3].SetColor(CZaraColor(0.0, 0.0, 1.0, 1.0));  // floor faces
    // The value axis' grid in green, on the walls.
    for (double v : {10.0, 20.0, 30.0})
        chart.GetSeries(0)->AddDataPointY(v);
    CZaraChartAxis* pY = chart.GetChartAxis(0);
    pY->ShowMajorGrid(TRUE);
    pY->m_majorGridFormat.m_brLine.SetColor(CZaraColor(0.0, 1.0, 0.0, 1.0));
    // Its bands in cyan on both walls.
    pY->m_bInterlaced = TRUE;
    pY->m_brInterlace.SetColor(CZaraColor(0.0, 1.0, 1.0, 1.0));
    pY->m_brInterlaceWall1.SetColor(CZaraColor(0.0, 1.0, 1.0, 1.0));
    // Its axis line and tick marks in magenta, along the wall's edge.
    pY->m_axisLineFormat.m_brLine.SetColor(CZaraColor(1.0, 0.0, 1.0, 1.0));
    // Flat walls are drawn with the plot area, which a 3-D bar chart has only when forced.
    chart.m_forcePlotArea = TRUE;
    for (BOOL bThick : {TRUE, FALSE, TRUE}) {
        pDiagram->m_bThickWalls = bThick;
        chart.SetDirty(TRUE, FALSE);
        hosted.m_owner.m_messages.clear();
        CCanvas canvas(300, 200);
        canvas.Paint([&](CZaraGraphicsManager* pGM) { chart.OnDraw(pGM, CZaraRect(), 1); });
        EXPECT_GT(CountColor(canvas, 300, 200, 0xFF0000u), 100) << bThick;
        EXPECT_GT(CountColor(canvas, 300, 200, 0x0000FFu), 20) << bThick;
        EXPECT_GT(CountGreenish(canvas, 300, 200), 40) << bThick;
        EXPECT_GT(CountGreenish(canvas, 300, 200, TRUE), 40) << bThick;
        EXPECT_GT(CountColor(canvas, 300, 200, 0x00FFFFu), 400) << bThick;
        // The engine was opened on the manager and closed again.
        int nBegin = 0, nEnd = 0;
        for (const RecordedMessage& m : hosted.m_owner.m_messages) {
            nBegin += m.nMessage == zara::chart::MsgAfterBegin3DDraw() ? 1 : 0;
            nEnd += m.nMessage == zara::chart::MsgBeforeEnd3DDraw() ? 1 : 0;
        }
        EXPECT_EQ(1, nBegin);
        EXPECT_EQ(1, nEnd);
        EXPECT_EQ(NULL, pDiagram->GetEngine()->GetManager());
        // Nothing of the box outside the plot area.
        const CZaraRect& P = chart.m_plotAreaRect;
        EXPECT_NE(0xFF0000u, canvas.At(static_cast<int>(P.right) + 2, static_cast<int>(P.CenterPoint().y)));
    }
}

TEST_F(Chart3DDrawingTest, LabelsStandBesideTheProjectedAxis)
{
    CZaraChartAxis* pY = m_chart.GetChartAxis(0);
    CZaraChartAxis* pX = m_chart.GetChartAxis(2);
    const double a = pY->GetLabelsOffset();
    const CZaraPoint pt(100.0, 120.0);
    // At the default angle the value labels stand left of the vertical axis.
    const CZaraRect rectY = pY->GetLabelRect3D(pt, CZaraSize(20.0, 10.0));
    EXPECT_DOUBLE_EQ(pt.x - a, rectY.right);
    EXPECT_DOUBLE_EQ(20.0, rectY.Width());
    EXPECT_DOUBLE_EQ(pt.y, rectY.CenterPoint().y);
    // Turned round, right of it.
    m_pDiagram->SetPosition(200.0, 15.0, 0.5);
    EXPECT_DOUBLE_EQ(pt.x + a, pY->GetLabelRect3D(pt, CZaraSize(20.0, 10.0)).left);
    // The nearly level X axis puts its labels below the point.
    m_pDiagram->SetPosition(15.0, 15.0, 0.5);
    const CZaraRect rectX = pX->GetLabelRect3D(pt, CZaraSize(20.0, 10.0));
    EXPECT_DOUBLE_EQ(pt.y + a, rectX.top);
    EXPECT_DOUBLE_EQ(pt.x, rectX.CenterPoint().x);
}

// --- Axes of the 3-D diagram: tick sides, names, and the selection zoom -----

namespace {

// A chart that keeps the tick marks handed to it.
class CTickChart : public CTestChart {
public:
    void OnDrawTickMark(CZaraGraphicsManager* /*pGM*/, const CZaraPoint& ptFrom, const CZaraPoint& ptTo,
                        const DAROChartFormatLine& /*format*/, double /*dblValue*/, BOOL bMajor) override
    {
        if (bMajor)
            m_marks.push_back({ptFrom, ptTo});
    }
    std::vector<std::pair<CZaraPoint, CZaraPoint>> m_marks;
};

// A 300 x 200 3-D bar chart of three values.
void SetUpBars3D(CTestChart& chart)
{
    chart.SetCategory(21);
    chart.SetRect(CZaraRect(0.0, 0.0, 300.0, 200.0));
    for (double v : {10.0, 20.0, 30.0})
        chart.GetSeries(0)->AddDataPointY(v);
}

// The chart laid out and drawn on a 300 x 200 canvas.
template <class TChart>
void DrawBars3D(TChart& chart, CCanvas& canvas)
{
    chart.SetDirty(TRUE, FALSE);
    canvas.Paint([&](CZaraGraphicsManager* pGM) { chart.OnDraw(pGM, CZaraRect(), 1); });
}

// The extent of strongly red pixels; right < 0 when there are none.
CRect RedExtent(const CCanvas& canvas, int cx, int cy)
{
    CRect r(cx, cy, -1, -1);
    for (int y = 0; y < cy; y++) {
        for (int x = 0; x < cx; x++) {
            const DWORD c = canvas.At(x, y);
            if (((c >> 16) & 0xFF) > 0xC0 && ((c >> 8) & 0xFF) < 0x60 && (c & 0xFF) < 0x60) {
                r.left = std::min<LONG>(r.left, x);
                r.right = std::max<LONG>(r.right, x);
                r.top = std::min<LONG>(r.top, y);
                r.bottom = std::max<LONG>(r.bottom, y);
            }
        }
    }
    return r;
}

}  // namespace

TEST(Chart3DAxesTest, OutsideTicksOfAVerticalAxisFollowItsLabelsWhenTheDiagramTurnsRound)
{
    CTickChart chart;
    SetUpBars3D(chart);
    CZaraChartAxis* pY = chart.GetChartAxis(0);
    CZaraChartAxis* pX = chart.GetChartAxis(2);
    pY->m_nMajorTickMarkType = 2;  // outside
    pX->m_nMajorTickMarkType = 2;
    struct Case {
        double dblAngle;
        BOOL bYToTheLeft;
    };
    for (const Case& c : {Case{15.0, TRUE}, Case{200.0, FALSE}, Case{89.0, TRUE}, Case{90.0, FALSE}, Case{270.0, TRUE}}) {
        chart.GetDiagram3D()->SetPosition(c.dblAngle, 15.0, 0.5);
        CCanvas canvas(300, 200);
        DrawBars3D(chart, canvas);
        for (CZaraChartAxis* pAxis : {pY, pX}) {
            chart.m_marks.clear();
            canvas.Paint([&](CZaraGraphicsManager* pGM) { pAxis->OnDrawTickMarks(pGM, chart.m_diagramAreaRect); });
            ASSERT_FALSE(chart.m_marks.empty()) << c.dblAngle;
            for (const auto& m : chart.m_marks) {
                if (pAxis == pY) {
                    EXPECT_EQ(c.bYToTheLeft, m.first.x < m.second.x) << c.dblAngle;
                    // On the side of the labels.
                    const CZaraRect rectLabel = pY->GetLabelRect3D(m.second, CZaraSize(10.0, 10.0));
                    EXPECT_EQ(m.first.x < m.second.x, rectLabel.right <= m.second.x) << c.dblAngle;
                } else {
                    EXPECT_GT(m.first.y, m.second.y) << c.dblAngle;  // the horizontal axis never turns
                }
            }
        }
    }
}

TEST(Chart3DAxesTest, TheNameOfAVerticalAxisStandsBeyondItsLabelsTurnedAlongTheAxis)
{
    CTestChart chart;
    SetUpBars3D(chart);
    chart.m_layoutOptions.m_nShowTitle = 0;
    chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
    CZaraChartAxis* pY = chart.GetChartAxis(0);
    pY->m_strName = L"Amount";
    pY->m_bShowName = TRUE;
    pY->m_nameFormat.m_brText.SetColor(kRed);
    const double dblAngle = pY->m_nameFormat.m_textFormat.GetDrawingAngle();
    CCanvas canvas(300, 200);
    DrawBars3D(chart, canvas);
    // The red text's extent.
    const CRect red = RedExtent(canvas, 300, 200);
    const int nLeft = red.left, nRight = red.right, nTop = red.top, nBottom = red.bottom;
    ASSERT_GE(nRight, 0);
    CZaraPoint ptStart, ptEnd;
    pY->GetAxisPoints3D(ptStart, ptEnd);
    // Left of the axis and of its widest label, and written upwards (taller than wide).
    EXPECT_LT(nRight, std::min(ptStart.x, ptEnd.x) - pY->m_sizeMaxLabel.cx);
    EXPECT_GT(nBottom - nTop, nRight - nLeft);
    EXPECT_DOUBLE_EQ(dblAngle, pY->m_nameFormat.m_textFormat.GetDrawingAngle());
    // Without its name switch nothing is drawn.
    pY->m_bShowName = FALSE;
    CCanvas plain(300, 200);
    DrawBars3D(chart, plain);
    EXPECT_LT(RedExtent(plain, 300, 200).right, 0);
    EXPECT_FALSE(pY->OnDrawAxisName3D(NULL));
}

TEST(Chart3DAxesTest, AClickFindsTheNameOfAnAxisWhereItIsDrawn)
{
    CTestChart chart;
    SetUpBars3D(chart);
    chart.m_layoutOptions.m_nShowTitle = 0;
    chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
    CZaraChartAxis* pY = chart.GetChartAxis(0);
    pY->m_strName = L"Amount";
    pY->m_bShowName = TRUE;
    pY->m_nameFormat.m_brText.SetColor(kRed);
    CCanvas canvas(300, 200);
    DrawBars3D(chart, canvas);
    const CRect red = RedExtent(canvas, 300, 200);
    ASSERT_GE(red.right, 0);
    const CZaraPoint ptName((red.left + red.right) / 2.0, (red.top + red.bottom) / 2.0);
    // Drawn twice, the name keeps its place and size.
    DrawBars3D(chart, canvas);
    const struct {
        CZaraPoint pt;
        BOOL bName;
    } cases[] = {{ptName, TRUE}, {CZaraPoint(2.0, 2.0), FALSE}, {CZaraPoint(8.0, 5.0), FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << ", " << c.pt.y);
        DAROChartHitResult result;
        const BOOL bHit = chart.HitTest(c.pt, &result, CZaraChartVisualObject::HIT_AXIS_NAME);
        EXPECT_EQ(c.bName, bHit && result.m_dwHitCode == CZaraChartVisualObject::HIT_AXIS_NAME);
        if (c.bName)
            EXPECT_EQ(0, result.m_nIndex1);
    }
}

TEST(Chart3DAxesTest, ASelectionZoomBringsTheSelectionsCentreToTheMiddleOfTheDiagram)
{
    CTestChart chart;
    SetUpBars3D(chart);
    CZaraChartDiagram3D* pDiagram = chart.GetDiagram3D();
    // Seen straight on, the box is centred on the origin.
    pDiagram->SetPosition(0.0, 0.0, 0.0);
    CCanvas canvas(300, 200);
    DrawBars3D(chart, canvas);
    ASSERT_NEAR(0.0, pDiagram->GetBoxCenter().x, 1e-9);
    ASSERT_NEAR(0.0, pDiagram->GetBoxCenter().y, 1e-9);
    const CZaraPoint m = pDiagram->GetPlotRect().CenterPoint();
    chart.m_selectionStart = CZaraPoint(m.x + 20.0, m.y + 10.0);
    chart.m_selectionEnd = CZaraPoint(m.x + 60.0, m.y - 20.0);
    const CZaraPoint c(m.x + 40.0, m.y - 5.0);

    chart.ZoomBySelection(FALSE);  // zoom disabled: nothing
    EXPECT_DOUBLE_EQ(1.0, pDiagram->GetZoom());
    chart.m_enableZoom = TRUE;
    chart.ZoomBySelection(FALSE);
    EXPECT_DOUBLE_EQ(2.0, pDiagram->GetZoom());
    EXPECT_NEAR(m.x - c.x, pDiagram->m_ptScrollOffset.x, 1e-9);
    EXPECT_NEAR(m.y - c.y, pDiagram->m_ptScrollOffset.y, 1e-9);
    // Zooming out moves by the same screen distance again and halves the zoom.
    chart.ZoomBySelection(TRUE);
    EXPECT_DOUBLE_EQ(1.0, pDiagram->GetZoom());
    EXPECT_NEAR(2.0 * (m.x - c.x), pDiagram->m_ptScrollOffset.x, 1e-9);
    EXPECT_NEAR(2.0 * (m.y - c.y), pDiagram->m_ptScrollOffset.y, 1e-9);
}

namespace {

// Records the grid lines the axes hand it.
class CGridRecordingChart : public CTestChart {
public:
    void OnDrawGridLine(CZaraGraphicsManager* pGM, const CZaraPoint& ptFrom, const CZaraPoint& ptTo,
                        CZaraChartAxis* pAxis, double dblValue, const DAROChartFormatLine& format,
                        BOOL bMajor) override
    {
        m_grid.push_back({ptFrom, ptTo});
        CTestChart::OnDrawGridLine(pGM, ptFrom, ptTo, pAxis, dblValue, format, bMajor);
    }
    std::vector<std::pair<CZaraPoint, CZaraPoint>> m_grid;
};

// A depth-buffer engine: it paints in any order, so nothing may lie on an axis line.
class CDepthBufferRecordingEngine : public CRecordingEngine {
public:
    BOOL IsSoftwareRendering() const override { return FALSE; }
};

}  // namespace

TEST(Chart3DGridTest, ADepthBufferEngineDrawsNoGridSegmentAlongAnAxisLine)
{
    typedef std::vector<std::pair<CZaraPoint, CZaraPoint>> Segments;
    // Seen straight from the front with thin walls, the part of a grid line
    // on the first wall shrinks to a point on its axis' line.
    struct Case {
        double dblXRotation;
        double dblYRotation;
        BOOL bDropsTheFirstWall;
    };
    const Case cases[] = {{0.0, 0.0, TRUE}, {20.0, 30.0, FALSE}};
    for (const Case& c : cases) {
        CDepthBufferRecordingEngine engine;
        CGridRecordingChart chart;
        chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
        chart.SetCategory(21);
        CZaraChartSeries* pSeries = chart.GetSeries(0, TRUE);
        for (double v : {3.0, 7.0, 5.0})
            pSeries->AddDataPointY(v);
        CZaraChartDiagram3D* pDiagram = chart.GetDiagram3D();
        pDiagram->m_bThickWalls = FALSE;
        pDiagram->SetPosition(c.dblXRotation, c.dblYRotation, 0.0);
        CCanvas canvas(400, 300);
        chart.RecalcLayout(canvas.GM());
        CZaraEngine3D* pSoftware = pDiagram->GetEngine();
        ASSERT_TRUE(pSoftware != NULL && pSoftware->IsSoftwareRendering());
        // The grid lines of both axes, drawn through an engine.
        const auto draw = [&]() {
            chart.m_grid.clear();
            for (int nID : {CZaraChartVisualObject::AXIS_PRIMARY_Y, CZaraChartVisualObject::AXIS_PRIMARY_X})
                chart.GetChartAxis(nID)->OnDrawMajorGridLines(canvas.GM(), chart.m_diagramAreaRect);
            return chart.m_grid;
        };
        const Segments software = draw();
        // A pair of segments for every line.
        ASSERT_GE(software.size(), 8u);
        ASSERT_EQ(0u, software.size() % 2);
        // The same layout drawn by a depth-buffer engine, which the diagram
        // lets go again whatever the checks find.
        struct EngineGuard {
            CZaraChartDiagram3D& diagram;
            ~EngineGuard() { diagram.SetEngine(NULL, FALSE); }
        } guard{*pDiagram};
        pDiagram->SetEngine(&engine, FALSE);
        const Segments depth = draw();
        Segments expected;
        for (size_t i = 0; i < software.size(); i++) {
            // The first of each pair lies on the first wall.
            if (!(c.bDropsTheFirstWall && i % 2 == 0))
                expected.push_back(software[i]);
        }
        ASSERT_EQ(expected.size(), depth.size()) << c.dblXRotation;
        for (size_t i = 0; i < depth.size(); i++) {
            EXPECT_EQ(expected[i].first, depth[i].first) << c.dblXRotation << " " << i;
            EXPECT_EQ(expected[i].second, depth[i].second) << c.dblXRotation << " " << i;
        }
    }
}

namespace {

// Records the value and kind of every grid line of the primary Y axis.
class CGridValueRecordingChart : public CTestChart {
public:
    struct Line {
        double dblValue;
        BOOL bMajor;
    };
    void OnDrawGridLine(CZaraGraphicsManager* pGM, const CZaraPoint& ptFrom, const CZaraPoint& ptTo,
                        CZaraChartAxis* pAxis, double dblValue, const DAROChartFormatLine& format,
                        BOOL bMajor) override
    {
        if (pAxis == GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_Y))
            m_lines.push_back({dblValue, bMajor});
        CTestChart::OnDrawGridLine(pGM, ptFrom, ptTo, pAxis, dblValue, format, bMajor);
    }
    std::vector<double> Values(BOOL bMajor) const
    {
        std::vector<double> values;
        for (const Line& line : m_lines) {
            if (line.bMajor == bMajor && (values.empty() || values.back() != line.dblValue))
                values.push_back(line.dblValue);
        }
        return values;
    }
    std::vector<Line> m_lines;
};

}  // namespace

// With thick walls the minor grid ends where the major grid does: a minor
// value a rounding above the maximum is no line at the wall's edge.
TEST(Chart3DGridTest, ThickWallsEndTheMinorGridWhereTheyEndTheMajorGrid)
{
    CGridValueRecordingChart chart;
    chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
    chart.SetCategory(21);
    for (double v : {0.1, 0.2, 0.15})
        chart.GetSeries(0, TRUE)->AddDataPointY(v);
    CZaraChartDiagram3D* pDiagram = chart.GetDiagram3D();
    ASSERT_TRUE(pDiagram->m_bThickWalls);
    CZaraChartAxis* pY = chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_Y);
    pY->ShowMajorGrid(TRUE);
    pY->m_bShowMinorGrid = TRUE;
    pY->m_nMinorCount = 2;
    // Six minor steps of 0.05 make 0.30000000000000004.
    pY->SetFixedDisplayRange(0.0, 0.3, 0.1);
    CCanvas canvas(400, 300);
    chart.RecalcLayout(canvas.GM());
    ASSERT_DOUBLE_EQ(0.3, pY->GetMaxDisplayedValue());
    ASSERT_DOUBLE_EQ(0.1, pY->GetMajorUnit());
    pY->OnDrawMinorGridLines(canvas.GM(), chart.m_diagramAreaRect);
    pY->OnDrawMajorGridLines(canvas.GM(), chart.m_diagramAreaRect);

    const std::vector<double> minor = chart.Values(FALSE);
    const std::vector<double> major = chart.Values(TRUE);
    const double expected[] = {0.05, 0.1, 0.15, 0.2, 0.25};
    ASSERT_EQ(5u, minor.size());
    for (size_t i = 0; i < minor.size(); i++) {
        EXPECT_NEAR(expected[i], minor[i], 1e-12) << i;
        EXPECT_TRUE(pY->IsValueInRange3D(pY->PointFromValue(minor[i], TRUE, FALSE))) << i;
    }
    // Every major line has its minor line.
    ASSERT_EQ(2u, major.size());
    for (double v : major)
        EXPECT_TRUE(std::find(minor.begin(), minor.end(), v) != minor.end()) << v;
}

// The minor lines of a logarithmic 3-D axis stand between its decades and
// report the decade they belong to.
TEST(Chart3DGridTest, MinorLinesOfALogarithmicAxisReportTheirDecade)
{
    CGridValueRecordingChart chart;
    chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
    chart.SetCategory(21);
    for (double v : {3.0, 70.0, 500.0})
        chart.GetSeries(0, TRUE)->AddDataPointY(v);
    CZaraChartAxis* pY = chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_Y);
    pY->SetLogScale(TRUE);
    pY->m_bShowMinorGrid = TRUE;
    pY->m_nMinorCount = 3;
    CCanvas canvas(400, 300);
    chart.RecalcLayout(canvas.GM());
    pY->OnDrawMinorGridLines(canvas.GM(), chart.m_diagramAreaRect);
    // Two segments a line, three lines a decade: the same value many times.
    ASSERT_GE(chart.m_lines.size(), 8u);
    const std::vector<double> minor = chart.Values(FALSE);
    ASSERT_GE(minor.size(), 2u);
    ASSERT_LT(minor.size(), chart.m_lines.size() / 2);
    for (double v : minor) {
        const double e = std::log10(v);
        EXPECT_NEAR(std::round(e), e, 1e-9) << v;
    }
}

namespace {

// Logs the tick marks and grid lines the axes hand the chart.
class CAxisLinesRecordingChart : public CTestChart {
public:
    void OnDrawGridLine(CZaraGraphicsManager* pGM, const CZaraPoint& ptFrom, const CZaraPoint& ptTo,
                        CZaraChartAxis* pAxis, double dblValue, const DAROChartFormatLine& format,
                        BOOL bMajor) override
    {
        m_lines.push_back({ptFrom, ptTo, format.m_brLine.GetColor()});
        CTestChart::OnDrawGridLine(pGM, ptFrom, ptTo, pAxis, dblValue, format, bMajor);
    }
    void OnDrawTickMark(CZaraGraphicsManager* pGM, const CZaraPoint& ptFrom, const CZaraPoint& ptTo,
                        const DAROChartFormatLine& format, double dblValue, BOOL bMajor) override
    {
        m_lines.push_back({ptFrom, ptTo, format.m_brLine.GetColor()});
        CTestChart::OnDrawTickMark(pGM, ptFrom, ptTo, format, dblValue, bMajor);
    }
    std::vector<CRecordingEngine::Line> m_lines;
};

}  // namespace

// A depth-buffer engine paints its own picture and puts it over the plot
// area when the diagram ends: tick marks and grid lines drawn straight on
// the manager before that were covered. A 3-D chart draws them through the
// engine; a 2-D chart, whose engine never puts a picture down, on the manager.
TEST(Chart3DGridTest, TickMarksAndGridLinesOfA3DChartGoThroughItsEngine)
{
    const CZaraColor kBlue(0.0, 0.0, 1.0, 1.0);
    struct Case {
        int nCategory;
        BOOL bThroughEngine;
    };
    for (const Case& c : {Case{21, TRUE}, Case{8, FALSE}}) {
        CDepthBufferRecordingEngine engine;
        CAxisLinesRecordingChart chart;
        chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
        chart.SetCategory(c.nCategory);
        CZaraChartSeries* pSeries = chart.GetSeries(0, TRUE);
        for (double v : {3.0, 7.0, 5.0})
            pSeries->AddDataPointY(v);
        CZaraChartAxis* pY = chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_Y);
        pY->m_axisLineFormat.m_brLine.SetColor(kRed);
        pY->m_majorGridFormat.m_brLine.SetColor(kBlue);
        CZaraChartDiagram3D* pDiagram = chart.GetDiagram3D();
        pDiagram->m_bThickWalls = FALSE;
        struct EngineGuard {
            CZaraChartDiagram3D& diagram;
            ~EngineGuard() { diagram.SetEngine(NULL, FALSE); }
        } guard{*pDiagram};
        pDiagram->SetEngine(&engine, FALSE);
        CCanvas canvas(400, 300);
        canvas.Paint([&chart](CZaraGraphicsManager* pGM) { chart.OnDraw(pGM, CZaraRect(), 1); });

        std::vector<CRecordingEngine::Line> axisLines;
        for (const CRecordingEngine::Line& line : chart.m_lines) {
            if (line.clr == kRed || line.clr == kBlue)
                axisLines.push_back(line);
        }
        ASSERT_GE(axisLines.size(), 6u) << c.nCategory;
        const auto inEngine = [&engine](const CRecordingEngine::Line& line) {
            for (const CRecordingEngine::Line& drawn : engine.m_lines) {
                if (drawn.a == line.a && drawn.b == line.b && drawn.clr == line.clr)
                    return true;
            }
            return false;
        };
        // Red or blue next to the line somewhere along it on the canvas (the
        // series may cover a grid line in part).
        const auto onCanvas = [&canvas](const CRecordingEngine::Line& line) {
            for (int k = 0; k <= 10; k++) {
                const int x = static_cast<int>(line.a.x + (line.b.x - line.a.x) * k / 10.0);
                const int y = static_cast<int>(line.a.y + (line.b.y - line.a.y) * k / 10.0);
                for (int dy = -1; dy <= 1; dy++) {
                    for (int dx = -1; dx <= 1; dx++) {
                        if (x + dx < 0 || y + dy < 0 || x + dx >= 400 || y + dy >= 300)
                            continue;
                        const DWORD dw = canvas.At(x + dx, y + dy);
                        if (dw == 0xFF0000 || dw == 0x0000FF)
                            return true;
                    }
                }
            }
            return false;
        };
        for (const CRecordingEngine::Line& line : axisLines) {
            EXPECT_EQ(c.bThroughEngine, inEngine(line))
                << c.nCategory << " " << line.a.x << "," << line.a.y << " " << line.b.x << "," << line.b.y;
            EXPECT_EQ(!c.bThroughEngine, onCanvas(line))
                << c.nCategory << " " << line.a.x << "," << line.a.y << " " << line.b.x << "," << line.b.y;
        }
    }
}

// The room kept around the box for the labels of the axes on its edges is
// each axis' largest label plus its labels offset and its tick length, both
// unscaled, and the tick counted once: the offset the axis lays its own
// labels out with already holds the tick.
TEST(Chart3DDiagramTest, TheLabelsRoomIsTheLabelPlusTheOffsetAndOneTick)
{
    const struct {
        const char* pszCase;
        double dblRatio;
        BOOL bThickWalls;
    } cases[] = {
        {"scale ratio 1", 1.0, FALSE},
        {"scale ratio 1, thick walls", 1.0, TRUE},
        {"scale ratio 2", 2.0, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        CCanvas canvas(400, 300);
        CTestChart chart;
        chart.SetCategory(21);
        chart.GetSeries(0)->AddDataPointY(12345.0);
        chart.SetScaleRatio(CZaraSize(c.dblRatio, c.dblRatio));
        CZaraChartDiagram3D* pDiagram = chart.GetDiagram3D();
        pDiagram->m_bThickWalls = c.bThickWalls;
        pDiagram->AdjustLayout(canvas.GM(), CZaraRect(0.0, 0.0, 400.0, 300.0));
        double cx = 0.0;
        double cy = 0.0;
        for (INT_PTR i = 0; i < pDiagram->GetEdges().GetSize(); i++) {
            const int nID = pDiagram->GetEdges()[i].m_nAxisID;
            const CZaraChartAxis* pAxis = nID >= 0 ? chart.GetChartAxis(nID) : NULL;
            if (pAxis == NULL)
                continue;
            cx = std::max(cx, pAxis->m_sizeMaxLabel.cx);
            cy = std::max(cy, pAxis->m_sizeMaxLabel.cy);
        }
        ASSERT_GT(cx, 0.0);
        ASSERT_GT(cy, 0.0);
        // Labels offset 2 and major tick 6 before scaling.
        EXPECT_DOUBLE_EQ(cx + 8.0, pDiagram->m_dblMarginX);
        EXPECT_DOUBLE_EQ(cy + 8.0, pDiagram->m_dblMarginY);
    }
}
