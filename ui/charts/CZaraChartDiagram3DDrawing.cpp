// The 3-D diagram's drawing of its walls and floor through its engine.

#include "CZaraAliveCheck.h"
#include "CZaraChartAxis.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartShape3DWall.h"
#include "CZaraChartVisualObject.h"
#include "CZaraEngine3D.h"
#include "ZaraGeometryMath.h"

namespace {

// A format brush, or the theme's brush of the role when it is empty.
const CZaraBrush& BrushOr(const CZaraBrush& brush, const CZaraChartVisualObject* pChart, int nTheme)
{
    // Returns a reference without copying and reads pChart whenever the format brush is empty, so
    // callers check the chart for NULL first.
    return brush.IsEmpty() ? pChart->GetColors().GetBrush(nTheme) : brush;
}

}  // namespace

void CZaraChartDiagram3D::BeginDraw(CZaraGraphicsManager* pGM)
{
    if (m_pEngine == NULL)
        return;
    m_pEngine->BeginDraw(pGM);
    // The chart is told only after the engine has begun.
    if (m_pChart != NULL)
        m_pChart->OnAfterBegin3DDraw(pGM);
}

void CZaraChartDiagram3D::EndDraw(const CZaraRect& rect, CZaraGraphicsManager* pGM)
{
    if (m_pEngine == NULL)
        return;
    if (m_pChart != NULL) {
        // The owner hears of it and may delete the chart with its diagram.
        CZaraAliveCheck alive(m_pChart->GetLifeline());
        m_pChart->OnBeforeEnd3DDraw(rect, reinterpret_cast<LPARAM>(pGM));
        // The diagram may have been deleted along with its chart, so not even m_pEngine may be
        // read from here on.
        if (alive.IsGone())
            return;
    }
    m_pEngine->EndDraw(rect, pGM);
}

// Serves thin walls only. DrawWallShapes has the opposite test, so a diagram is drawn by one of
// the two and never by both.
void CZaraChartDiagram3D::DrawWallsAndFloor(CZaraGraphicsManager* pGM, BOOL bFill, BOOL bOutline)
{
    if (m_bThickWalls)
        return;
    DrawFloor(pGM, bFill, bOutline);
    DrawWalls(pGM, bFill, bOutline);
}

// Walls draw through the engine passed in, not through m_pEngine, and those hidden for the current
// quadrant are skipped.
void CZaraChartDiagram3D::DrawWallShapes(CZaraEngine3D* pEngine)
{
    if (!m_bThickWalls)
        return;
    for (INT_PTR i = 0; i < m_arWalls.GetSize(); i++) {
        if (m_arWalls[i]->m_bVisible)
            m_arWalls[i]->Draw(pEngine);
    }
}

void CZaraChartDiagram3D::DrawFloor(CZaraGraphicsManager* /*pGM*/, BOOL bFill, BOOL bOutline)
{
    // The screen points are indexed by box vertex, so all eight must be there before any corner is
    // read.
    if (m_pChart == NULL || m_pEngine == NULL || (m_dwDrawWallOptions & (WALL_FLOOR_FILL | WALL_FLOOR_OUTLINE)) == 0 ||
        m_arScreenPoints.GetSize() < 8)
        return;
    const CZaraBrush& brFill = BrushOr(m_wallFormat.m_brushes[3], m_pChart, 22);
    const CZaraBrush& brLine = BrushOr(m_wallFormat.m_outlines[1].m_brLine, m_pChart, 16);
    const double dblWidth = m_wallFormat.m_outlines[0].m_dblWidth;
    // These are the four vertices with y = -1, and 1, 2, 5, 6 goes round the floor without
    // crossing.
    const CZaraPoint& p1 = m_arScreenPoints[1];
    const CZaraPoint& p2 = m_arScreenPoints[2];
    const CZaraPoint& p5 = m_arScreenPoints[5];
    const CZaraPoint& p6 = m_arScreenPoints[6];
    if (m_bLighting) {
        double normal[4];
        // Three corners fix the plane; the first three coefficients are its normal, which is set
        // before the quadrangle is drawn.
        zara::GetPlaneEquation(normal, p1, p2, p5);
        m_pEngine->SetNormal(normal[0], normal[1], normal[2]);
    }
    // The software engine leaves a floor seen from below unfilled.
    if (bFill && (m_dwDrawWallOptions & WALL_FLOOR_FILL) != 0 &&
        (m_dblYRotation > 0.0 || !m_pEngine->IsSoftwareRendering()))
        m_pEngine->DrawQuadrangle(p1, p2, p5, p6, brFill, CZaraBrush(), 1.0, TRUE, TRUE);
    // Unlike the fill, the outline does not depend on the Y angle or the kind of engine.
    if (bOutline && (m_dwDrawWallOptions & WALL_FLOOR_OUTLINE) != 0) {
        CZaraPointsArray points;
        for (const CZaraPoint* p : {&p1, &p2, &p5, &p6})
            points.Add(*p);
        DrawWallOutline(points, brLine, dblWidth);
    }
}

void CZaraChartDiagram3D::DrawWalls(CZaraGraphicsManager* pGM, BOOL bFill, BOOL bOutline)
{
    // 0x0F covers the fill and outline bits of the side and back walls; the floor has its own
    // bits, tested in DrawFloor.
    if (m_pChart == NULL || (m_dwDrawWallOptions & 0x0F) == 0)
        return;
    const double dblWidth = m_wallFormat.m_outlines[0].m_dblWidth;
    // The axis ID selects the wall: the horizontal axis leads to the back wall and the depth axis
    // to the side wall, each opposite the edge its axis lies on.
    DrawWall(pGM, HorizontalAxisID(), BrushOr(m_wallFormat.m_brushes[0], m_pChart, 24),
             BrushOr(m_wallFormat.m_outlines[0].m_brLine, m_pChart, 16), dblWidth, bFill, bOutline);
    DrawWall(pGM, AXIS_DEPTH, BrushOr(m_wallFormat.m_brushes[1], m_pChart, 29),
             BrushOr(m_wallFormat.m_outlines[2].m_brLine, m_pChart, 16), dblWidth, bFill, bOutline);
}

// Finds the wall through the links of the axis edge. At 15 degrees the horizontal axis is on edge
// 7, whose links 1 and 3 supply the four corners at positive z.
void CZaraChartDiagram3D::DrawWall(CZaraGraphicsManager* /*pGM*/, int nAxisID, const CZaraBrush& brFill,
                                   const CZaraBrush& brLine, double dblLineWidth, BOOL bFill, BOOL bOutline)
{
    const int e = FindAxisEdge(nAxisID);
    if (e < 0 || m_pEngine == NULL || m_arScreenPoints.GetSize() < 8)
        return;
    const CZaraChartEdge3D& edge = m_arEdges[e];
    // Both links are needed, as each gives two of the four corners.
    if (edge.m_nGridLink1 < 0 || edge.m_nGridLink2 < 0)
        return;
    const CZaraChartEdge3D& A = m_arEdges[edge.m_nGridLink1];
    const CZaraChartEdge3D& B = m_arEdges[edge.m_nGridLink2];
    CZaraPointsArray p;
    for (int nVertex : {A.m_nStart, A.m_nEnd, B.m_nStart, B.m_nEnd})
        p.Add(m_arScreenPoints[nVertex]);
    // A quadrangle that would cross itself takes its last two corners the other way.
    CZaraPoint ptCross;
    // Linked edges may run in the same direction. For the depth axis on edge 8 the corners come as
    // 5, 2, 4, 3, where sides 5-3 and 2-4 cross; the swap gives 5, 2, 3, 4.
    if (zara::GetLinesIntersection(p[0], p[3], p[1], p[2], ptCross)) {
        const CZaraPoint pt = p[2];
        p[2] = p[3];
        p[3] = pt;
    }
    if (m_bLighting) {
        double normal[4];
        zara::GetPlaneEquation(normal, p[0], p[1], p[2]);
        m_pEngine->SetNormal(normal[0], normal[1], normal[2]);
    }
    const BOOL bDepth = nAxisID == AXIS_DEPTH;
    const DWORD dwFill = bDepth ? WALL_SIDE_FILL : WALL_BACK_FILL;
    const DWORD dwOutline = bDepth ? WALL_SIDE_OUTLINE : WALL_BACK_OUTLINE;
    if (bFill && (m_dwDrawWallOptions & dwFill) != 0)
        m_pEngine->DrawQuadrangle(p[0], p[1], p[2], p[3], brFill, CZaraBrush(), 1.0, TRUE, TRUE);
    if (bOutline && (m_dwDrawWallOptions & dwOutline) != 0)
        DrawWallOutline(p, brLine, dblLineWidth);
}

void CZaraChartDiagram3D::DrawWallOutline(const CZaraPointsArray& points, const CZaraBrush& brLine,
                                          double dblLineWidth)
{
    if (m_pEngine == NULL)
        return;
    // The screen lines of the visible axes that the outline must not draw over.
    CArray<CZaraPoint, const CZaraPoint&> axisLines;
    for (int nID : {2, 0, static_cast<int>(AXIS_DEPTH)}) {
        CZaraChartAxis* pAxis = m_pChart != NULL ? m_pChart->GetChartAxis(nID) : NULL;
        // A hidden or missing axis adds no line, so the outline is drawn in full where that axis
        // would be.
        if (pAxis == NULL || !pAxis->IsAxisVisible())
            continue;
        CZaraPoint ptStart, ptEnd;
        pAxis->GetAxisPoints3D(ptStart, ptEnd);
        axisLines.Add(ptStart);
        axisLines.Add(ptEnd);
    }
    const INT_PTR n = points.GetSize();
    for (INT_PTR i = 0; i < n; i++) {
        const CZaraPoint& a = points[i];
        // The modulo closes the polygon: with four points, the last edge joins point 3 to point 0.
        const CZaraPoint& b = points[(i + 1) % n];
        BOOL bOnAxis = FALSE;
        // Axis lines are stored as pairs of points, hence the step of 2; the search ends at the
        // first axis that covers the edge.
        for (INT_PTR k = 0; k + 1 < axisLines.GetSize() && !bOnAxis; k += 2) {
            // Both ends must lie within 0.5 of the same axis line; an edge that only meets an axis
            // at one corner is still drawn.
            bOnAxis = zara::IsPointNearSegment(axisLines[k], axisLines[k + 1], a, 0.5) != 0 &&
                      zara::IsPointNearSegment(axisLines[k], axisLines[k + 1], b, 0.5) != 0;
        }
        if (!bOnAxis)
            m_pEngine->DrawLine(a, b, brLine, dblLineWidth, NULL);
    }
}
