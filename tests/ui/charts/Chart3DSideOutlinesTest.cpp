// The side outlines a 3-D shape needs before it can take part in the side
// order: a shape's copy carries none until its sides are updated, and every
// 3-D layout updates the shape each shown point holds. Also the corner order
// of 3-D area prisms, which a range series or a reversed axis turns round,
// and the wall sides the diagram hands to the side order.

#include <algorithm>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "CZaraAreaChart3DImpl.h"
#include "CZaraChartAreaSeries.h"
#include "CZaraChartAxis.h"
#include "CZaraChartBarSeries.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartLineSeries.h"
#include "CZaraChartShape3DCube.h"
#include "CZaraChartShape3DWall.h"
#include "CZaraChartValue.h"
#include "ChartBackEndCanvas.h"
#include "ChartTestHelpers.h"

namespace chart3d_side_outlines_test_unit {

namespace {

// A box whose screen points are its model points moved by an offset and
// whose view points are its model points.
void PlaceBox(CZaraChartShape3D& shape, CZaraChartDiagram3D& diagram, double dx)
{
    CZaraPointsArray screen;
    for (INT_PTR i = 0; i < shape.GetModelPoints().GetSize(); i++) {
        const CZaraPoint& pt = shape.GetModelPoints()[i];
        screen.Add(CZaraPoint(pt.x + dx, pt.y, pt.z));
    }
    shape.SetViewPoints(shape.GetModelPoints());
    shape.SetScreenPoints(screen);
    shape.OnProject(&diagram);
}

// The colour a pixel is mostly made of: 'r', 'g', 'b', or '-' for none.
char MainColour(DWORD dw)
{
    const int r = (dw >> 16) & 0xFF, g = (dw >> 8) & 0xFF, b = dw & 0xFF;
    if (r > 100 && g < r / 2 && b < r / 2)
        return 'r';
    if (g > 100 && r < g / 2 && b < g / 2)
        return 'g';
    if (b > 100 && r < b / 2 && g < b / 2)
        return 'b';
    return '-';
}

void Paint(CZaraChartSeries* pSeries, const CZaraColor& color)
{
    DAROChartFormatSeries* pFormat = pSeries->GetDataPointFormat(-1, FALSE);
    pFormat->m_elementFormat.Fill().SetColor(color);
    pFormat->m_elementFormat.Outline().m_brLine.SetColor(color);
}

void DrawChart(CTestChart& chart, CBackEndCanvas& canvas)
{
    chart.SetDirty(TRUE, FALSE);
    canvas.GM()->BeginDraw();
    chart.OnDraw(canvas.GM(), CZaraRect(), 1);
    canvas.GM()->EndDraw();
}

void PrepareChart(CTestChart& chart, int nCategory, int nType = 1)
{
    chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
    chart.m_layoutOptions.m_nShowTitle = 0;
    chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
    chart.SetCategory(nCategory, nType);
}

// The mean of a side's four screen corners: inside the side.
CZaraPoint SideCentre(const CZaraChartShape3D& shape, int nSide)
{
    CZaraPointsArray points;
    shape.GetSidePoints(points, nSide, CZaraChartShape3D::POINTS_SCREEN);
    CZaraPoint c;
    for (INT_PTR i = 0; i < points.GetSize(); i++) {
        c.x += points[i].x / static_cast<double>(points.GetSize());
        c.y += points[i].y / static_cast<double>(points.GetSize());
    }
    return c;
}

}  // namespace

TEST(Chart3DSideOutlinesTest, UpdatingTheSidesGivesACopyItsOutlinesAndBoundsFromItsOwnPoints)
{
    CZaraChartDiagram3D diagram;
    CZaraChartShape3DCube box(CZaraRect(0.0, 0.0, 10.0, 10.0), 2.0, 2.0);
    CZaraChartShape3DCube other(CZaraRect(5.0, 5.0, 15.0, 15.0), 8.0, 2.0);
    PlaceBox(box, diagram, 0.0);
    PlaceBox(other, diagram, 0.0);
    other.UpdateSides(FALSE);

    // A copy holds the projected points but no outlines: its sides order against nothing.
    std::unique_ptr<CZaraChartShape3D> pCopy(box.CreateCopy());
    ASSERT_TRUE(pCopy != nullptr);
    EXPECT_EQ(0, pCopy->GetSidePolygonCount());
    CZaraPoint pt;
    EXPECT_FALSE(pCopy->GetSide(5).GetIntersectionPoint(other.GetSide(5), pt));

    // From the screen points: the outline of the front face, scaled by 100.
    pCopy->UpdateSides(FALSE);
    ASSERT_EQ(6, pCopy->GetSidePolygonCount());
    const CZaraPoint expected[4] = {CZaraPoint(0.0, 1000.0), CZaraPoint(0.0, 0.0), CZaraPoint(1000.0, 0.0),
                                    CZaraPoint(1000.0, 1000.0)};
    ASSERT_EQ(4, pCopy->GetSidePolygon(5).GetSize());
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(expected[i], pCopy->GetSidePolygon(5)[i]) << i;
    ASSERT_TRUE(pCopy->GetSide(5).GetIntersectionPoint(other.GetSide(5), pt));
    EXPECT_LT(pCopy->GetSide(5).GetZAtPoint(pt), other.GetSide(5).GetZAtPoint(pt));

    // Screen points moved 30 to the right: the bounds follow them; the
    // outlines follow the kind of points asked for.
    PlaceBox(*pCopy, diagram, 30.0);
    pCopy->GetSide(5).m_rectScreenBounds = CZaraRect();
    pCopy->UpdateSides(TRUE);
    EXPECT_EQ(CZaraRect(30.0, 0.0, 40.0, 10.0), pCopy->GetSide(5).m_rectScreenBounds);
    EXPECT_EQ(expected[2], pCopy->GetSidePolygon(5)[2]);
    pCopy->UpdateSides(FALSE);
    EXPECT_EQ(CZaraPoint(4000.0, 0.0), pCopy->GetSidePolygon(5)[2]);
    EXPECT_FALSE(pCopy->GetSide(5).GetIntersectionPoint(other.GetSide(5), pt));

    // A box never projected has model points only: its sides are updated to
    // empty bounds and zero outlines instead of reading past its points.
    CZaraChartShape3DCube bare(CZaraRect(0.0, 0.0, 10.0, 10.0), 2.0, 2.0);
    bare.UpdateSides(TRUE);
    ASSERT_EQ(6, bare.GetSidePolygonCount());
    EXPECT_EQ(CZaraPoint(), bare.GetSidePolygon(5)[2]);
    EXPECT_EQ(CZaraRect(), bare.GetSide(5).m_rectScreenBounds);
    EXPECT_EQ(CZaraPoint(), bare.GetPoint(2, CZaraChartShape3D::POINTS_SCREEN));
    EXPECT_EQ(CZaraPoint(10.0, 10.0, 1.0), bare.GetPoint(2, CZaraChartShape3D::POINTS_MODEL));
}

// A shape copied into a shown point of a 3-D chart, behind a bar it overlaps:
// the layout updates its sides, so the side order paints it before the bar.
TEST(Chart3DSideOutlinesTest, ALayoutUpdatesTheSidesOfACopiedShapeSoTheBarInFrontCoversIt)
{
    CTestChart chart;
    PrepareChart(chart, 21);
    chart.GetDiagram3D()->m_nGrouping = CZaraChartDiagram3D::GROUPING_ONE_ROW;
    CZaraChartBarSeries* pBars = new CZaraChartBarSeries(&chart, 21, 1);
    chart.AddSeries(pBars);
    pBars->AddDataPointY(5.0);
    Paint(pBars, CZaraColor(0.0, 0.8, 0.0, 1.0));
    // A series whose layout builds no shapes of its own.
    CZaraChartLineSeries* pOther = new CZaraChartLineSeries(&chart, 1, 1);
    chart.AddSeries(pOther);
    pOther->AddDataPointY(5.0);
    Paint(pOther, CZaraColor(0.0, 0.0, 1.0, 1.0));
    CBackEndCanvas canvas(CZaraGraphicsManager::TYPE_GDIPLUS, 400, 300);
    DrawChart(chart, canvas);
    CZaraChartShape3D* pBar = pBars->GetDataPointShape3D(0);
    ASSERT_NE(nullptr, pBar);

    // The bar's box moved a third of its width to the right and one depth back.
    const CZaraPointsArray& model = pBar->GetModelPoints();
    ASSERT_EQ(8, model.GetSize());
    const double dx = (model[3].x - model[0].x) / 3.0;
    const double dz = model[4].z - model[0].z;
    CZaraChartShape3DCube behind(CZaraRect(model[0].x + dx, model[0].y, model[3].x + dx, model[1].y),
                                 (model[0].z + model[4].z) / 2.0 + dz, dz);
    behind.m_pSeries = pOther;
    behind.m_nDataPointIndex = 0;
    behind.SetChart(&chart);
    chart.GetDiagram3D()->ProjectShape(&behind, TRUE);
    pOther->SetDataPointShape3DCopy(behind, 0);

    DrawChart(chart, canvas);
    CZaraChartShape3D* pStored = pOther->GetDataPointShape3D(0);
    ASSERT_NE(nullptr, pStored);
    EXPECT_EQ(6, pStored->GetSidePolygonCount());
    // Where the two front faces overlap the bar is seen; right of the bar the box behind it.
    pBar = pBars->GetDataPointShape3D(0);
    ASSERT_NE(nullptr, pBar);
    const CZaraRect front = pBar->GetSide(5).m_rectScreenBounds;
    const CZaraRect back = pStored->GetSide(5).m_rectScreenBounds;
    double dblBarRight = front.right;
    for (int nSide = 0; nSide < 6; nSide++)
        dblBarRight = std::max(dblBarRight, pBar->GetSide(nSide).m_rectScreenBounds.right);
    ASSERT_LT(back.left + 4.0, front.right);
    ASSERT_LT(dblBarRight + 4.0, back.right);
    const double y = (std::max(front.top, back.top) + std::min(front.bottom, back.bottom)) / 2.0;
    const CZaraPoint ptOverlap((back.left + front.right) / 2.0, y);
    const CZaraPoint ptBehindOnly((dblBarRight + back.right) / 2.0, y);
    EXPECT_EQ('g', MainColour(canvas.At(ptOverlap))) << std::hex << canvas.At(ptOverlap);
    EXPECT_EQ('b', MainColour(canvas.At(ptBehindOnly))) << std::hex << canvas.At(ptBehindOnly);
}

// A range series or exactly one reversed axis turns a prism's corner pairs
// round, so its front face still faces the viewer and is filled.
TEST(Chart3DSideOutlinesTest, AreaPrismsSwapTheirCornerPairsForRangesAndOneReversedAxis)
{
    struct Case {
        int nType;
        BOOL bReverseX;
        BOOL bReverseY;
        BOOL bSwapped;
    };
    const Case cases[] = {
        {CZaraChartSeries::TYPE_SIMPLE, FALSE, FALSE, FALSE}, {CZaraChartSeries::TYPE_SIMPLE, FALSE, TRUE, TRUE},
        {CZaraChartSeries::TYPE_SIMPLE, TRUE, FALSE, TRUE},   {CZaraChartSeries::TYPE_SIMPLE, TRUE, TRUE, FALSE},
        {CZaraChartSeries::TYPE_RANGE, FALSE, FALSE, TRUE},
    };
    const double values[4] = {3.0, 6.0, 4.0, 5.0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nType * 100 + c.bReverseX * 10 + c.bReverseY);
        CTestChart chart;
        PrepareChart(chart, 24, c.nType);
        CZaraChartAreaSeries* pArea = new CZaraChartAreaSeries(&chart, 24, c.nType);
        chart.AddSeries(pArea);
        for (int i = 0; i < 4; i++) {
            pArea->AddDataPointY(values[i]);
            if (c.nType == CZaraChartSeries::TYPE_RANGE)
                pArea->SetDataPointValue(i, 1.0, CZaraChartValue::COMPONENT_SIZE);
        }
        Paint(pArea, CZaraColor(1.0, 0.0, 0.0, 1.0));
        pArea->GetRelatedAxis(CZaraChartSeries::AXIS_X)->m_bReversed = c.bReverseX;
        pArea->GetRelatedAxis(CZaraChartSeries::AXIS_Y)->m_bReversed = c.bReverseY;
        CBackEndCanvas canvas(CZaraGraphicsManager::TYPE_GDIPLUS, 400, 300);
        DrawChart(chart, canvas);
        for (int i = 0; i < 3; i++) {
            const CZaraChartShape3D* pPrism = pArea->GetDataPointShape3D(i);
            ASSERT_NE(nullptr, pPrism) << i;
            // The value corner at the point comes second, or first when turned round.
            const CZaraPoint V = pArea->GetDataPointScreenPoint(i, 0);
            const CZaraPoint value = pPrism->GetPoint(c.bSwapped ? 0 : 1, CZaraChartShape3D::POINTS_MODEL);
            const CZaraPoint base = pPrism->GetPoint(c.bSwapped ? 1 : 0, CZaraChartShape3D::POINTS_MODEL);
            EXPECT_EQ(V.x, value.x) << i;
            EXPECT_EQ(V.y, value.y) << i;
            EXPECT_EQ(V.x, base.x) << i;
            EXPECT_NE(V.y, base.y) << i;
            CZaraChartShape3D* pShape = pArea->GetDataPointShape3D(i);
            EXPECT_TRUE(pShape->GetSide(5).m_bFacesViewer) << i;
            const CZaraPoint centre = SideCentre(*pShape, 5);
            EXPECT_EQ('r', MainColour(canvas.At(centre))) << i << " " << std::hex << canvas.At(centre);
        }
    }
}

// The diagram hands each shown wall's sides to the side order, those facing
// away in the first list and those facing the viewer in the second; the
// walls the view hides give none.
TEST(Chart3DSideOutlinesTest, TheWallSidesSplitByFacingAndOnlyFromShownWalls)
{
    for (double dblXRotation : {15.0, 200.0}) {
        SCOPED_TRACE(dblXRotation);
        CTestChart chart;
        PrepareChart(chart, 21);
        CZaraChartBarSeries* pBars = new CZaraChartBarSeries(&chart, 21, 1);
        chart.AddSeries(pBars);
        pBars->AddDataPointY(5.0);
        CZaraChartDiagram3D* pDiagram = chart.GetDiagram3D();
        pDiagram->SetPosition(dblXRotation, 15.0, 0.5);
        CBackEndCanvas canvas(CZaraGraphicsManager::TYPE_GDIPLUS, 400, 300);
        DrawChart(chart, canvas);

        CList<CZaraChartSide3D*, CZaraChartSide3D*> lstBack, lstFront;
        pDiagram->CollectWallSides(lstBack, lstFront);
        // Every side of every shown wall once, in the list its facing says.
        for (int w = 0; w < CZaraChartDiagram3D::WALL_COUNT; w++) {
            CZaraChartShape3DWall* pWall = pDiagram->GetWall(w);
            ASSERT_NE(nullptr, pWall) << w;
            for (int nSide = 0; nSide < pWall->GetSideCount(); nSide++) {
                CZaraChartSide3D* pSide = &pWall->GetSide(nSide);
                const BOOL bInBack = lstBack.Find(pSide) != NULL;
                const BOOL bInFront = lstFront.Find(pSide) != NULL;
                if (!pDiagram->IsWallVisible(w)) {
                    EXPECT_FALSE(bInBack || bInFront) << w << " " << nSide;
                    continue;
                }
                EXPECT_EQ(pSide->m_bFacesViewer == FALSE, bInBack) << w << " " << nSide;
                EXPECT_EQ(pSide->m_bFacesViewer != FALSE, bInFront) << w << " " << nSide;
            }
        }
        // Both lists hold wall sides only: the bar's box stays out.
        for (const auto* pList : {&lstBack, &lstFront}) {
            for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
                EXPECT_TRUE(pList->GetNext(pos)->m_pOwner->IsKindOf(RUNTIME_CLASS(CZaraChartShape3DWall)));
        }
        EXPECT_FALSE(lstBack.IsEmpty());
        EXPECT_FALSE(lstFront.IsEmpty());
    }
}

}  // namespace chart3d_side_outlines_test_unit
