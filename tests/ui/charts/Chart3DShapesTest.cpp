// The 3-D shapes: the dense matrix, boxes built three ways, sides projected
// into planes and depths, their ordering and drawing through an engine, hit
// testing, the series' shades by side, and the diagram's walls.

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "CZaraChartDiagram3D.h"
#include "CZaraChartSeries.h"
#include "CZaraChartShape3DWall.h"
#include "CZaraMatrix.h"
#include "Chart3DTestHelpers.h"
#include "ChartTestHelpers.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace chart3d_shapes_test_unit {

namespace {

const CZaraColor kRed(1.0, 0.0, 0.0, 1.0);
const CZaraColor kBlue(0.0, 0.0, 1.0, 1.0);

// A cube whose view and screen points are its model points, projected.
void ProjectFlat(CZaraChartShape3D& shape, CZaraChartDiagram3D& diagram)
{
    shape.SetViewPoints(shape.GetModelPoints());
    shape.SetScreenPoints(shape.GetModelPoints());
    shape.OnProject(&diagram);
    shape.BuildSidePolygons(CZaraChartShape3D::POINTS_SCREEN);
}

// Cached brushes so that sides draw without a series.
void GiveLook(CZaraChartShape3D& shape, const CZaraBrush& brFill, const CZaraBrush& brLine,
              const DAROChartFormatLine& line)
{
    for (int i = 0; i < shape.GetSideCount(); i++) {
        shape.GetSide(i).m_pFill = &brFill;
        shape.GetSide(i).m_pOutline = &brLine;
        shape.GetSide(i).m_pOutlineFormat = &line;
    }
}

}  // namespace

TEST(ChartMatrixTest, CreateFillDestroy)
{
    CZaraMatrix m;
    EXPECT_FALSE(m.HasStorage());
    m.Create(0, 4);
    m.Create(6, 0);
    EXPECT_EQ(0, m.GetRowCount());
    EXPECT_FALSE(m.HasStorage());
    m.Create(2, 3);
    m.Fill(1.5);
    m[1][2] = 4.0;
    EXPECT_EQ(1.5, m[0][0]);
    EXPECT_EQ(4.0, m[1][2]);
    m.Create(6, 4);  // the old rows go first
    EXPECT_EQ(6, m.GetRowCount());
    EXPECT_EQ(4, m.GetColumnCount());
    m.Destroy();
    EXPECT_FALSE(m.HasStorage());
    EXPECT_EQ(6, m.GetRowCount());
    m.Fill(2.0);  // no storage: nothing
    EXPECT_FALSE(m.HasStorage());
    // The fitting code's names do the same.
    m.SetSize(3, 5);
    EXPECT_TRUE(m.HasStorage());
    EXPECT_EQ(5, m.GetColumnCount());
    m.Free();
    EXPECT_FALSE(m.HasStorage());
}

TEST(Chart3DShapeTest, BoxesFromARectangleALineAndFourCorners)
{
    CZaraChartShape3DCube box(CZaraRect(1.0, 2.0, 5.0, 6.0), 0.5, -1.0);
    ASSERT_EQ(8, box.GetModelPoints().GetSize());
    // Depth -1 takes the rectangle's width: z from 0.5 - 2 to 0.5 + 2.
    const CZaraPoint expected[8] = {{1, 2, -1.5}, {1, 6, -1.5}, {5, 6, -1.5}, {5, 2, -1.5},
                                    {1, 2, 2.5},  {1, 6, 2.5},  {5, 6, 2.5},  {5, 2, 2.5}};
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(expected[i], box.GetPoint(i, CZaraChartShape3D::POINTS_MODEL)) << i;
    EXPECT_EQ(CZaraPoint(), box.GetPoint(8, CZaraChartShape3D::POINTS_MODEL));
    EXPECT_EQ(CZaraPoint(), box.GetPoint(0, 3));

    CZaraChartShape3DCube ribbon(CZaraPoint(0, 10), CZaraPoint(4, 12), 2.0, 0.0, 1.0);
    EXPECT_EQ(CZaraPoint(0, 11, -0.5), ribbon.GetPoint(0, 0));
    EXPECT_EQ(CZaraPoint(4, 11, -0.5), ribbon.GetPoint(2, 0));
    EXPECT_EQ(CZaraPoint(4, 13, 0.5), ribbon.GetPoint(7, 0));

    CZaraChartShape3DCube quad(CZaraPoint(0, 0), CZaraPoint(3, 0), CZaraPoint(0, 1), CZaraPoint(3, 2), 0.0, -1.0);
    EXPECT_EQ(CZaraPoint(0, 1, -1.5), quad.GetPoint(1, 0));
    EXPECT_EQ(CZaraPoint(3, 2, -1.5), quad.GetPoint(2, 0));
    EXPECT_EQ(CZaraPoint(3, 0, 1.5), quad.GetPoint(7, 0));

    // Side 1 runs along the top edge, side 5 is the near face.
    CZaraPointsArray side;
    box.GetSidePoints(side, 1, CZaraChartShape3D::POINTS_MODEL);
    ASSERT_EQ(4, side.GetSize());
    for (INT_PTR i = 0; i < 4; i++)
        EXPECT_EQ(2.0, side[i].y);
    box.GetSidePoints(side, 5, CZaraChartShape3D::POINTS_MODEL);
    for (INT_PTR i = 0; i < 4; i++)
        EXPECT_EQ(-1.5, side[i].z);
    EXPECT_EQ(12, box.GetEdges().GetCount());
    EXPECT_EQ(6, box.GetSideCount());

    // Flipping twice restores the points.
    for (BOOL bVertical : {TRUE, FALSE}) {
        box.FlipPoints(bVertical);
        EXPECT_NE(expected[0], box.GetPoint(0, 0));
        box.FlipPoints(bVertical);
        for (int i = 0; i < 8; i++)
            EXPECT_EQ(expected[i], box.GetPoint(i, 0));
    }
}

TEST(Chart3DShapeTest, ProjectionGivesPlanesDepthsBoundsAndFacing)
{
    CZaraChartDiagram3D diagram;
    CZaraChartShape3DCube box(CZaraRect(0.0, 0.0, 10.0, 20.0), 5.0, 4.0);
    ProjectFlat(box, diagram);
    EXPECT_DOUBLE_EQ(3.0, box.m_dblMinZ);
    EXPECT_DOUBLE_EQ(7.0, box.m_dblMaxZ);
    // The two faces across z: one faces the viewer, the other away; depth constant.
    CZaraChartSide3D& back = box.GetSide(0);
    CZaraChartSide3D& front = box.GetSide(5);
    EXPECT_NE(back.m_bFacesViewer, front.m_bFacesViewer);
    EXPECT_DOUBLE_EQ(7.0, back.m_dblMeanDepth);
    EXPECT_DOUBLE_EQ(7.0, back.GetZAtPoint(CZaraPoint(3.0, 4.0)));
    EXPECT_DOUBLE_EQ(3.0, front.GetZAtPoint(CZaraPoint(8.0, 1.0)));
    EXPECT_EQ(CZaraRect(0.0, 0.0, 10.0, 20.0), front.m_rectScreenBounds);
    // A side seen edge-on answers its mean depth everywhere.
    CZaraChartSide3D& top = box.GetSide(1);
    EXPECT_DOUBLE_EQ(0.0, top.m_plane[2]);
    EXPECT_DOUBLE_EQ(5.0, top.GetZAtPoint(CZaraPoint(100.0, -50.0)));
    EXPECT_DOUBLE_EQ(1.0, std::fabs(front.m_normal[2]));

    // Overlap polygons are scaled by 100 and rounded to single precision.
    ASSERT_EQ(6, box.GetSidePolygonCount());
    EXPECT_EQ(CZaraPoint(0.0, 2000.0, 0.0), box.GetSidePolygon(5)[0]);
    EXPECT_EQ(CZaraRect(0.0, 0.0, 1000.0, 2000.0), box.GetSidePolygon(5).GetStoredBounds());

    // The facing sides are collected apart from the others.
    CList<CZaraChartSide3D*, CZaraChartSide3D*> front3, back3;
    box.CollectSides(front3, TRUE);
    box.CollectSides(back3, FALSE);
    EXPECT_EQ(6, front3.GetCount() + back3.GetCount());
    box.m_bVisible = FALSE;
    box.CollectSides(front3, TRUE);
    EXPECT_EQ(6, front3.GetCount() + back3.GetCount());
}

TEST(Chart3DShapeTest, OnlySidesOfDifferentShapesOrFacingOrderEachOther)
{
    CZaraChartDiagram3D diagram;
    CZaraChartShape3DCube nearBox(CZaraRect(0.0, 0.0, 10.0, 10.0), 2.0, 2.0);
    CZaraChartShape3DCube farBox(CZaraRect(5.0, 5.0, 15.0, 15.0), 8.0, 2.0);
    ProjectFlat(nearBox, diagram);
    ProjectFlat(farBox, diagram);
    CZaraChartSide3D& a = nearBox.GetSide(5);
    CZaraChartSide3D& b = farBox.GetSide(5);
    CZaraPoint pt;
    ASSERT_TRUE(a.GetIntersectionPoint(b, pt));
    EXPECT_NEAR(10.0, pt.x, 2.6);
    EXPECT_LT(a.GetZAtPoint(pt), b.GetZAtPoint(pt));
    // Two sides of one shape facing the same way never; facing apart they do.
    CZaraChartSide3D& a0 = nearBox.GetSide(0);
    EXPECT_FALSE(a.GetIntersectionPoint(nearBox.GetSide(5), pt));
    EXPECT_EQ(a0.m_bFacesViewer != FALSE, !(a.m_bFacesViewer != FALSE));
    EXPECT_TRUE(a.GetIntersectionPoint(a0, pt));
    // Hidden sides and sides without owners take no part.
    b.m_bHidden = TRUE;
    EXPECT_FALSE(a.GetIntersectionPoint(b, pt));
    EXPECT_FALSE(CZaraChartSide3D().GetIntersectionPoint(a, pt));
    // Apart on the screen: no overlap.
    CZaraChartShape3DCube away(CZaraRect(50.0, 50.0, 60.0, 60.0), 8.0, 2.0);
    ProjectFlat(away, diagram);
    EXPECT_FALSE(a.GetIntersectionPoint(away.GetSide(5), pt));
}

TEST(Chart3DShapeTest, SidesDrawTheirDependenciesFirstAndEachOnce)
{
    CZaraChartDiagram3D diagram;
    CZaraChartShape3DCube box(CZaraRect(0.0, 0.0, 10.0, 10.0), 0.0, 2.0);
    ProjectFlat(box, diagram);
    const CZaraBrush brRed(kRed);
    const CZaraBrush brBlue(kBlue);
    DAROChartFormatLine line;
    GiveLook(box, brRed, brBlue, line);
    CRecordingEngine engine;
    CZaraChartSide3D& s0 = box.GetSide(0);
    CZaraChartSide3D& s1 = box.GetSide(1);
    CZaraChartSide3D& s5 = box.GetSide(5);
    // 5 depends on 1 and 0, 1 on 0, 0 on 5 (a cycle).
    s5.AddDependency(&s1);
    s5.AddDependency(&s0);
    s1.AddDependency(&s0);
    s0.AddDependency(&s5);
    s5.Draw(&engine, TRUE, TRUE);
    ASSERT_EQ(3u, engine.m_quads.size());
    EXPECT_EQ(s0.m_bFacesViewer, engine.m_quads[0].bFill);
    EXPECT_EQ(s5.m_bFacesViewer, engine.m_quads[2].bFill);
    EXPECT_TRUE(s5.GetDependencies().IsEmpty());
    EXPECT_TRUE(s0.m_bDrawn && s1.m_bDrawn && s5.m_bDrawn);
    // A side facing away gets its outline only.
    const CZaraChartSide3D& away = s0.m_bFacesViewer ? s5 : s0;
    const size_t nAway = &away == &s0 ? 0 : 2;
    EXPECT_FALSE(engine.m_quads[nAway].bFill);
    EXPECT_TRUE(engine.m_quads[nAway].bOutline);
    EXPECT_EQ(kRed, engine.m_quads[2 - nAway].clrFill);

    // Drawn sides wait for the next pass; hidden ones never draw.
    s5.Draw(&engine, TRUE, TRUE);
    EXPECT_EQ(3u, engine.m_quads.size());
    s5.ResetDrawState(TRUE);
    s5.m_bHidden = TRUE;
    s5.Draw(&engine, TRUE, TRUE);
    EXPECT_EQ(3u, engine.m_quads.size());

    // A whole box: sides facing away first.
    engine.m_quads.clear();
    for (int i = 0; i < 6; i++)
        box.GetSide(i).ResetDrawState(FALSE);
    box.GetSide(5).m_bHidden = FALSE;
    box.Draw(&engine);
    ASSERT_EQ(6u, engine.m_quads.size());
    EXPECT_FALSE(engine.m_quads[0].bFill);
    EXPECT_TRUE(engine.m_quads[5].bFill);
}

TEST(Chart3DShapeTest, HitTestOnTheBoundsOrThroughDependencies)
{
    CZaraChartDiagram3D diagram;
    CZaraChartShape3DCube box(CZaraRect(0.0, 0.0, 10.0, 10.0), 0.0, 2.0);
    CZaraChartShape3DCube other(CZaraRect(20.0, 0.0, 30.0, 10.0), 0.0, 2.0);
    ProjectFlat(box, diagram);
    ProjectFlat(other, diagram);
    CZaraChartShape3D* pShape = &other;
    CZaraChartSide3D& side = box.GetSide(5);
    EXPECT_TRUE(side.HitTest(CZaraPoint(10.0, 10.0), pShape));  // the border counts
    EXPECT_EQ(&box, pShape);
    EXPECT_FALSE(side.HitTest(CZaraPoint(25.0, 5.0), pShape));
    EXPECT_EQ(NULL, pShape);
    side.AddDependency(&other.GetSide(5));
    EXPECT_TRUE(side.HitTest(CZaraPoint(25.0, 5.0), pShape));
    EXPECT_EQ(&other, pShape);
}

TEST(Chart3DShapeTest, CopiesOwnTheirSidesAndKeepTheLook)
{
    CZaraChartShape3DCube box(CZaraRect(0.0, 0.0, 10.0, 10.0), 0.0, 2.0);
    box.m_bSideColorA = TRUE;
    box.m_nDataPointIndex = 3;
    box.GetSide(2).m_nTickAxis = 4;
    box.GetSide(2).AddDependency(&box.GetSide(1));
    std::unique_ptr<CZaraChartShape3D> pCopy(box.CreateCopy());
    ASSERT_TRUE(pCopy != nullptr);
    ASSERT_TRUE(pCopy->IsKindOf(RUNTIME_CLASS(CZaraChartShape3DCube)));
    EXPECT_TRUE(static_cast<CZaraChartShape3DCube*>(pCopy.get())->m_bSideColorA);
    EXPECT_EQ(3, pCopy->m_nDataPointIndex);
    EXPECT_EQ(4, pCopy->GetSide(2).m_nTickAxis);
    EXPECT_EQ(pCopy.get(), pCopy->GetSide(2).m_pOwner);
    EXPECT_TRUE(pCopy->GetSide(2).GetDependencies().IsEmpty());
    EXPECT_EQ(box.GetPoint(6, 0), pCopy->GetPoint(6, 0));
    pCopy->ResetSideAxes();
    EXPECT_EQ(-1, pCopy->GetSide(2).m_nTickAxis);
}

TEST(Chart3DShapeTest, CubeSidesTakeTheSeriesShades)
{
    CTestChart chart;
    CZaraChartSeries* pSeries = chart.GetSeries(0);
    pSeries->AddDataPointY(1.0);
    CZaraChartShape3DCube box(CZaraRect(0.0, 0.0, 10.0, 10.0), 0.0, 2.0);
    const CZaraBrush* pFill = NULL;
    const CZaraBrush* pOutline = NULL;
    const DAROChartFormatLine* pLine = NULL;
    box.GetSideFormat(0, pFill, pOutline, pLine);  // no series: unchanged
    EXPECT_EQ(NULL, pFill);

    box.m_pSeries = pSeries;
    box.m_nDataPointIndex = -1;
    // The sides' outline is the series' own outline, the one its width is set on.
    pSeries->GetDataPointFormat(-1, FALSE)->m_elementFormat.Outline().m_dblWidth = 3.0;
    DAROSeriesColorsRefs refs;
    const DAROChartFormatSeries* pFormat = pSeries->GetColors(refs, -1);
    struct {
        int nSide;
        BOOL bA, bB;
        int nEntry;
    } cases[] = {{0, FALSE, FALSE, DAROSeriesColors::FILL},
                 {5, FALSE, FALSE, DAROSeriesColors::FILL},
                 {1, FALSE, FALSE, DAROSeriesColors::SHADE_DARKEST},
                 {2, FALSE, FALSE, DAROSeriesColors::SHADE_DARKER},
                 {2, TRUE, FALSE, DAROSeriesColors::SHADE_LIGHTER},
                 {2, FALSE, TRUE, DAROSeriesColors::SHADE_DARKEST},
                 {3, FALSE, FALSE, DAROSeriesColors::SHADE_DARKER},
                 {4, FALSE, FALSE, DAROSeriesColors::SHADE_LIGHTER}};
    for (const auto& c : cases) {
        box.m_bSideColorA = c.bA;
        box.m_bSideColorB = c.bB;
        box.GetSideFormat(c.nSide, pFill, pOutline, pLine);
        EXPECT_EQ(refs.m_pBrushes[c.nEntry], pFill) << c.nSide;
        EXPECT_EQ(refs.m_pBrushes[DAROSeriesColors::OUTLINE], pOutline);
        EXPECT_EQ(&pFormat->m_elementFormat.Outline(), pLine);
        ASSERT_NE(nullptr, pLine);
        EXPECT_EQ(3.0, pLine->m_dblWidth);
    }
}

// --- Walls -----------------------------------------------------------------

namespace {

// The extent of a wall's model points.
struct Extent {
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9, z0 = 1e9, z1 = -1e9;
};

Extent ExtentOf(const CZaraChartShape3D& shape)
{
    Extent e;
    const CZaraPointsArray& points = shape.GetModelPoints();
    for (INT_PTR i = 0; i < points.GetSize(); i++) {
        e.x0 = std::min(e.x0, points[i].x), e.x1 = std::max(e.x1, points[i].x);
        e.y0 = std::min(e.y0, points[i].y), e.y1 = std::max(e.y1, points[i].y);
        e.z0 = std::min(e.z0, points[i].z), e.z1 = std::max(e.z1, points[i].z);
    }
    return e;
}

}  // namespace

TEST(Chart3DWallTest, WallsSurroundTheBoxAtTheDiagramsDepth)
{
    CTestChart chart;
    CZaraChartDiagram3D* pDiagram = chart.GetDiagram3D();
    ASSERT_DOUBLE_EQ(0.1, pDiagram->GetDepth());
    CZaraChartShape3DWall floor;
    floor.Build(CZaraChartShape3DWall::WALL_FLOOR, 0.1);  // no chart: nothing
    EXPECT_EQ(0, floor.GetModelPoints().GetSize());
    floor.SetChart(&chart);
    floor.Build(CZaraChartShape3DWall::WALL_FLOOR, 0.1);
    Extent e = ExtentOf(floor);
    EXPECT_DOUBLE_EQ(-1.0, e.x0);
    EXPECT_DOUBLE_EQ(1.0, e.x1);
    EXPECT_DOUBLE_EQ(-1.1, e.y0);
    EXPECT_DOUBLE_EQ(-1.0, e.y1);
    EXPECT_DOUBLE_EQ(-0.1, e.z0);
    EXPECT_DOUBLE_EQ(0.1, e.z1);
    EXPECT_TRUE(floor.GetSide(3).m_bWallSide);
    EXPECT_EQ(CZaraChartShape3DWall::WALL_FLOOR, floor.GetWallIndex());
    // After the flip the face towards the box (side 4) lies on top of the floor.
    CZaraPointsArray side;
    floor.GetSidePoints(side, 4, CZaraChartShape3D::POINTS_MODEL);
    for (INT_PTR i = 0; i < side.GetSize(); i++)
        EXPECT_DOUBLE_EQ(-1.0, side[i].y);

    // With overlap the back wall reaches over the visible side walls.
    pDiagram->RebuildWalls();
    CZaraChartShape3DWall back;
    back.SetChart(&chart);
    pDiagram->GetWall(CZaraChartShape3DWall::WALL_LEFT)->m_bVisible = TRUE;
    pDiagram->GetWall(CZaraChartShape3DWall::WALL_RIGHT)->m_bVisible = TRUE;
    back.Build(CZaraChartShape3DWall::WALL_BACK, 0.2);
    e = ExtentOf(back);
    EXPECT_DOUBLE_EQ(-1.2, e.x0);
    EXPECT_DOUBLE_EQ(1.2, e.x1);
    EXPECT_DOUBLE_EQ(-1.2, e.y0);
    EXPECT_NEAR(0.1, e.z0, 1e-12);  // (1 + c/2 - c/2) times the depth
    EXPECT_NEAR(0.12, e.z1, 1e-12);
    pDiagram->GetWall(CZaraChartShape3DWall::WALL_LEFT)->m_bVisible = FALSE;
    back.Build(CZaraChartShape3DWall::WALL_BACK, 0.2);
    EXPECT_DOUBLE_EQ(-1.0, ExtentOf(back).x0);
    EXPECT_DOUBLE_EQ(1.2, ExtentOf(back).x1);
}

TEST(Chart3DWallTest, WallLookComesFromTheWallFormatElseTheTheme)
{
    CTestChart chart;
    CZaraChartDiagram3D* pDiagram = chart.GetDiagram3D();
    pDiagram->RebuildWalls();
    CZaraChartShape3DWall* pFloor = pDiagram->GetWall(CZaraChartShape3DWall::WALL_FLOOR);
    const CZaraChartColorTheme& theme = chart.GetColors();
    const CZaraBrush* pFill = NULL;
    const CZaraBrush* pOutline = NULL;
    const DAROChartFormatLine* pLine = NULL;
    pFloor->GetSideFormat(0, pFill, pOutline, pLine);
    EXPECT_EQ(&theme.GetBrush(22), pFill);
    EXPECT_EQ(&theme.GetBrush(CZaraChartColorTheme::MAJOR_GRID), pOutline);
    EXPECT_EQ(&pDiagram->m_wallFormat.m_outlines[1], pLine);
    pDiagram->m_wallFormat.m_brushes[3].SetColor(kRed);
    pFloor->GetSideFormat(5, pFill, pOutline, pLine);
    EXPECT_EQ(&pDiagram->m_wallFormat.m_brushes[3], pFill);
    pFloor->GetSideFormat(1, pFill, pOutline, pLine);
    EXPECT_EQ(&theme.GetBrush(27), pFill);
    // Side and back walls by face; a face outside the cube leaves the fill.
    pDiagram->GetWall(CZaraChartShape3DWall::WALL_RIGHT)->GetSideFormat(4, pFill, pOutline, pLine);
    EXPECT_EQ(&theme.GetBrush(28), pFill);
    EXPECT_EQ(&pDiagram->m_wallFormat.m_outlines[2], pLine);
    pDiagram->GetWall(CZaraChartShape3DWall::WALL_BACK)->GetSideFormat(2, pFill, pOutline, pLine);
    EXPECT_EQ(&theme.GetBrush(32), pFill);
    EXPECT_EQ(&pDiagram->m_wallFormat.m_outlines[0], pLine);
    pDiagram->GetWall(CZaraChartShape3DWall::WALL_BACK)->GetSideFormat(9, pFill, pOutline, pLine);
    EXPECT_EQ(&theme.GetBrush(32), pFill);
}

TEST(Chart3DWallTest, AxisPointsFollowTheTickSideAndAVerticalAxisStartsOnTheFloor)
{
    CTestChart chart;
    CZaraChartDiagram3D* pDiagram = chart.GetDiagram3D();
    pDiagram->RebuildWalls();
    const double c = pDiagram->GetWallThickness();
    ASSERT_GT(c, 0.0);
    CZaraPoint ptStart(9, 9), ptEnd(9, 9);
    // X on the floor's side 5, the depth axis on its side 3, Y on the left wall's side 5.
    ASSERT_TRUE(pDiagram->GetWall(0)->GetAxisPoints(2, ptStart, ptEnd));
    EXPECT_DOUBLE_EQ(-1.0 - c, ptStart.y);
    EXPECT_DOUBLE_EQ(-1.0, ptStart.x);
    EXPECT_DOUBLE_EQ(1.0, ptEnd.x);
    ASSERT_TRUE(pDiagram->GetWall(1)->GetAxisPoints(0, ptStart, ptEnd));
    EXPECT_DOUBLE_EQ(-1.0, ptStart.y);
    EXPECT_DOUBLE_EQ(1.0, ptEnd.y);
    EXPECT_FALSE(pDiagram->GetWall(1)->GetAxisPoints(2, ptStart, ptEnd));
    EXPECT_FALSE(pDiagram->GetWall(2)->GetAxisPoints(0, ptStart, ptEnd));
}

}  // namespace chart3d_shapes_test_unit
