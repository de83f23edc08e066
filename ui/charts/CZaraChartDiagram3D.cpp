/*
 * Keeps the state of a 3-D chart's box: eight vertices, twelve edges and five walls, with the view
 * angles, depth, zoom and drawing engine. SetPosition, SetDepth and SetZoom clamp their input,
 * store it and flag the projection as out of date. A new X angle can move the axes to other edges
 * through UpdateAxisEdges, while a new depth rebuilds vertices and walls through InitBoxVertices
 * and RebuildWalls. Edges refer to vertices and to each other by index, so the tables in
 * InitBoxVertices and InitEdges have to agree. Axis positions come from the edges when walls are
 * thin and from the wall shapes when they are thick.
 */
#include "CZaraChartDiagram3D.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "CZaraChartShape3DWall.h"
#include "CZaraChartVisualObject.h"
#include "CZaraEngine3D.h"
#include "CZaraGlobalData.h"
#include "ZaraChartGlobals.h"
#include "ZaraGeometryMath.h"

namespace {

// The settings every new diagram starts from (user X angle, Y angle, perspective).
const double kDefaultXRotation = 15.0;
const double kDefaultYRotation = 15.0;
const double kDefaultPerspective = 0.5;

}  // namespace

CZaraChartDiagram3D::CZaraChartDiagram3D()
    : m_dblHeightScale(1.0),
      m_dblDepthScale(0.0),
      m_dblBaseDepthRatio(0.5),
      m_bUniformScale(FALSE),
      m_bFlatXAngleForHardware(FALSE),
      m_bThickWalls(TRUE),
      m_bDrawBackSides(TRUE),
      m_bGroupingDefault(FALSE),
      m_nGrouping(GROUPING_AUTO),
      m_bEngineChanged(FALSE),
      m_bLighting(FALSE),
      m_bOwnsEngine(TRUE),
      m_dblMarginX(0.0),
      m_dblMarginY(0.0),
      m_dblXRotation(90.0),
      m_dblYRotation(0.0),
      m_dblThirdRotation(270.0),
      m_dblPerspective(0.0),
      m_dblLastEdgeAngle(0.0),
      m_bXAxisHorizontal(TRUE),
      m_dblDepth(1.0),
      m_dblDepthBeforeLayout(1.0),
      m_bInDepthLayout(FALSE),
      m_dblZoom(1.0),
      m_dwDrawWallOptions(0x3F),
      m_bProjectionDirty(TRUE),
      m_nSideWallIndex(-1),
      m_nBackWallIndex(-1),
      m_pChart(NULL),
      m_pEngine(NULL),
      m_dblWallThickness(0.0)
{
    // RebuildWalls reads the inverse scale matrix as early as the SetDepth call below, before any
    // scale has been worked out.
    zara::Matrix4SetIdentity(m_viewMatrix);
    zara::Matrix4SetIdentity(m_scaleMatrix);
    zara::Matrix4SetIdentity(m_inverseScaleMatrix);
    for (double& dbl : m_bounds)
        dbl = 0.0;
    // No destructor runs for a constructor that throws: the engine and the
    // walls made before memory ran out are freed here.
    try {
        // The edge array is still empty, so the UpdateAxisEdges call inside returns at once.
        SetRenderingType(0, TRUE);
        InitEdges();
        UpdateAxisEdges(FALSE);
        // 0.1 differs from the initial depth of 1.0, so this passes the change test and makes the
        // first vertices and walls.
        SetDepth(0.1);
        // The X angle goes from 0 to 15 here, which is the change that puts the axes on their
        // edges; InitEdges has to have run by then.
        SetPosition(kDefaultXRotation, kDefaultYRotation, kDefaultPerspective);
    } catch (...) {
        DestroyEngine();
        DeleteWalls();
        throw;
    }
}

CZaraChartDiagram3D::~CZaraChartDiagram3D()
{
    DestroyEngine();
    DeleteWalls();
}

void CZaraChartDiagram3D::DeleteWalls()
{
    for (INT_PTR i = 0; i < m_arWalls.GetSize(); i++)
        delete m_arWalls[i];
    // RebuildWalls makes new walls only when this array is empty, so deleted pointers must not
    // stay in it.
    m_arWalls.RemoveAll();
}

void CZaraChartDiagram3D::DestroyEngine()
{
    // A borrowed engine is neither deleted nor forgotten: m_pEngine keeps pointing to it until the
    // caller stores another one.
    if (!m_bOwnsEngine)
        return;
    delete m_pEngine;
    // NULL makes a second call harmless and is what the drawing methods test for.
    m_pEngine = NULL;
}

// The constructor gets here through SetDepth and SetPosition before there is a chart, hence the
// NULL test.
void CZaraChartDiagram3D::SetChartDirty()
{
    if (m_pChart != NULL)
        m_pChart->SetDirty(TRUE, FALSE);
}

// The chart is not owned. UpdateWallSides does nothing without a chart, so the walls get their
// side axes only when it next runs after this call.
void CZaraChartDiagram3D::SetChart(CZaraChartVisualObject* pChart)
{
    m_pChart = pChart;
    for (INT_PTR i = 0; i < m_arWalls.GetSize(); i++)
        m_arWalls[i]->SetChart(pChart);
}

void CZaraChartDiagram3D::SetPosition(double dblXRotation, double dblYRotation, double dblPerspective)
{
    // fmod keeps the sign of its input, so a negative result is moved up by a full turn: -30
    // becomes 330 and is stored as 420, and GetXRotation gives back 330.
    dblXRotation = std::fmod(dblXRotation, 360.0);
    if (dblXRotation < 0.0)
        dblXRotation += 360.0;
    m_dblXRotation = dblXRotation + 90.0;
    m_dblYRotation = std::min(90.0, std::max(-90.0, dblYRotation));
    m_dblPerspective = std::min(1.0, std::max(0.0, dblPerspective));
    m_bProjectionDirty = TRUE;
    SetChartDirty();
    UpdateAxisEdges(FALSE);
}

void CZaraChartDiagram3D::SetXAxisHorizontal(BOOL bHorizontal)
{
    if (bHorizontal == m_bXAxisHorizontal)
        return;
    m_bXAxisHorizontal = bHorizontal;
    // The X angle is unchanged, so without force UpdateAxisEdges would return early and leave the
    // axes on their old edges.
    UpdateAxisEdges(TRUE);
    m_bProjectionDirty = TRUE;
    SetChartDirty();
}

void CZaraChartDiagram3D::SetDepth(double dblDepth)
{
    dblDepth = std::min(1.0, std::max(0.01, dblDepth));
    // Between BeginDepthLayout and the first depth set, the stored depth is 0 while the clamped
    // value is at least 0.01, so this test cannot stop that rebuild.
    if (std::fabs(dblDepth - m_dblDepth) < 4.440892098500626e-16)
        return;
    m_dblDepth = dblDepth;
    // The vertices restart at z = 1 and -1 each time, so the scaling below never builds up over
    // calls: a depth of 0.1 puts them at 0.1 and -0.1.
    InitBoxVertices();
    for (INT_PTR i = 0; i < m_arVertices.GetSize(); i++)
        m_arVertices[i].z *= dblDepth;
    m_bProjectionDirty = TRUE;
    // A series layout that comes back to the depth of the box it was laid
    // out in needs no other layout (the chart lays out again itself after
    // one that changes it); marked dirty, a 3-D chart would stay dirty after
    // every paint and answer no hit test.
    if (!m_bInDepthLayout || std::fabs(dblDepth - m_dblDepthBeforeLayout) >= 4.440892098500626e-16)
        SetChartDirty();
}

void CZaraChartDiagram3D::SetZoom(double dblZoom)
{
    m_bProjectionDirty = TRUE;
    dblZoom = std::min(10.0, std::max(0.1, dblZoom));
    // Compared after clamping: asking for 20 when the zoom is already 10 recalculates the scale
    // but does not mark the chart dirty.
    const BOOL bChanged = dblZoom != m_dblZoom;
    m_dblZoom = dblZoom;
    RecalcScale();
    if (bChanged)
        SetChartDirty();
}

void CZaraChartDiagram3D::SetDrawWallOptions(DWORD dwOptions, BOOL bRedraw)
{
    m_dwDrawWallOptions = dwOptions;
    if (bRedraw && m_pChart != NULL)
        m_pChart->Redraw();
}

void CZaraChartDiagram3D::SetRenderingType(int nType, BOOL bHardware)
{
    // Hardware mode is dropped before the comparison below; otherwise a system without it would
    // get a new engine on every call that asks for it.
    if (!g_globalData.m_bIsVistaOrLater)
        bHardware = FALSE;
    if (m_pEngine != NULL && m_pEngine->GetEngineType() == nType && m_pEngine->IsHardwareMode() == bHardware)
        return;
    DestroyEngine();
    m_pEngine = CZaraEngine3D::CreateInstance(nType, bHardware);
    m_bOwnsEngine = TRUE;
    m_bEngineChanged = TRUE;
    // Forced because the angle used for the edges can depend on whether the engine renders in
    // software, even when the X angle stays the same.
    UpdateAxisEdges(TRUE);
}

double CZaraChartDiagram3D::GetDepthScale() const
{
    if (m_dblDepthScale != 0.0)
        return m_dblDepthScale;
    if (m_pChart != NULL && m_pChart->GetChartCategory() == zara::chart::CATEGORY_AREA_3D)
        return 2.0;
    return 1.0;
}

BOOL CZaraChartDiagram3D::IsWallVisible(int nIndex) const
{
    const CZaraChartShape3DWall* pWall = GetWall(nIndex);
    return pWall != NULL && pWall->m_bVisible;
}

CZaraChartShape3DWall* CZaraChartDiagram3D::GetWall(int nIndex) const
{
    // The side and back wall indices start at -1, which ends up here as NULL and makes
    // IsWallVisible answer FALSE.
    if (nIndex < 0 || nIndex >= m_arWalls.GetSize())
        return NULL;
    return m_arWalls[nIndex];
}

void CZaraChartDiagram3D::InitBoxVertices()
{
    // Vertices 0 to 3 lie at positive z and 4 to 7 at negative z; vertex i and vertex 7 - i share
    // x and y. The floor corners, with y = -1, are 1, 2, 5 and 6. The edge table and DrawFloor
    // rely on these numbers.
    static const double kVertices[8][3] = {{1, 1, 1},   {1, -1, 1},   {-1, -1, 1}, {-1, 1, 1},
                                           {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}};
    m_arVertices.RemoveAll();
    for (const auto& v : kVertices)
        m_arVertices.Add(CZaraPoint(v[0], v[1], v[2]));
    RebuildWalls();
}

void CZaraChartDiagram3D::InitEdges()
{
    // Each row holds a start vertex, an end vertex and two linked edges, -1 for none. Edge 7, for
    // example, runs from vertex 5 to 6 at negative z and links to edges 1 and 3, the bottom and
    // top of the opposite wall at positive z.
    static const int kEdges[12][4] = {{1, 0, -1, -1}, {1, 2, 7, 9},   {2, 3, 5, 10},  {3, 0, -1, -1},
                                      {4, 3, -1, -1}, {5, 4, 2, 0},   {5, 2, 8, 11},  {5, 6, 1, 3},
                                      {6, 1, 6, 4},   {4, 7, -1, -1}, {6, 7, -1, -1}, {0, 7, -1, -1}};
    m_arEdges.RemoveAll();
    for (const auto& e : kEdges)
        m_arEdges.Add(CZaraChartEdge3D(e[0], e[1], -1, e[2], e[3]));
}

void CZaraChartDiagram3D::UpdateAxisEdges(BOOL bForce)
{
    double a = m_dblXRotation - 90.0;
    // In this mode a fixed 10 degrees stands in for the user's angle, so the axes stay on the
    // edges of the first quadrant however the box is turned.
    if (m_bFlatXAngleForHardware && m_pEngine != NULL && !m_pEngine->IsSoftwareRendering() && !m_bThickWalls)
        a = 10.0;
    if ((a == m_dblLastEdgeAngle && !bForce) || m_arEdges.IsEmpty())
        return;
    m_dblLastEdgeAngle = a;
    // FindAxisEdge returns the first match, so an ID left from the previous quadrant could hide
    // the new edge.
    for (INT_PTR i = 0; i < m_arEdges.GetSize(); i++)
        m_arEdges[i].m_nAxisID = -1;
    const int H = HorizontalAxisID();
    const int V = VerticalAxisID();
    // Makes edge 1 run from x = -1 to x = 1, the direction edge 7 has, so the horizontal axis
    // starts at the same end on either edge.
    const auto turnEdge1 = [this]() {
        m_arEdges[1].m_nStart = 2;
        m_arEdges[1].m_nEnd = 1;
    };
    // Grid lines of the vertical axis go from its own edge over link 1 to link 2, round the corner
    // between two walls. Link 2 is fixed, and link 1 chooses the corner. At 15 degrees the axis is
    // on edge 5 (x = -1, z negative) and goes over edge 2 (x = -1, z positive) to edge 0 (x = 1, z
    // positive).
    if (a < 90.0) {
        m_arEdges[5].m_nAxisID = V;
        m_arEdges[7].m_nAxisID = H;
        m_arEdges[8].m_nAxisID = AXIS_DEPTH;
        m_arEdges[5].m_nGridLink1 = 2;
    } else if (a < 180.0) {
        m_arEdges[2].m_nAxisID = V;
        m_arEdges[1].m_nAxisID = H;
        m_arEdges[8].m_nAxisID = AXIS_DEPTH;
        m_arEdges[2].m_nGridLink1 = 5;
        turnEdge1();
    } else if (a < 270.0) {
        m_arEdges[5].m_nAxisID = V;
        m_arEdges[1].m_nAxisID = H;
        m_arEdges[6].m_nAxisID = AXIS_DEPTH;
        m_arEdges[5].m_nGridLink1 = 10;
        turnEdge1();
    } else {
        m_arEdges[2].m_nAxisID = V;
        m_arEdges[7].m_nAxisID = H;
        m_arEdges[6].m_nAxisID = AXIS_DEPTH;
        m_arEdges[2].m_nGridLink1 = 0;
    }
}

void CZaraChartDiagram3D::RebuildWalls()
{
    if (m_arWalls.IsEmpty()) {
        // All the walls or none: the rest of the diagram reads every one.
        try {
            for (int i = 0; i < WALL_COUNT; i++) {
                // The pointer stays owned here until Add has succeeded, so a throwing Add does not
                // leak the wall; after release, DeleteWalls is responsible for it.
                std::unique_ptr<CZaraChartShape3DWall> pWall(new CZaraChartShape3DWall);
                pWall->SetChart(m_pChart);
                m_arWalls.Add(pWall.get());
                pWall.release();
            }
        } catch (...) {
            DeleteWalls();
            throw;
        }
    }
    const double T = m_pChart != NULL ? m_pChart->GetMaxMajorTickMarkLen() : 6.0;
    CZaraPoint ptThickness;
    // The tick mark length goes through the inverse scale matrix into diagram units, so the
    // thickness has to be worked out again whenever the scale changes.
    zara::Matrix4TransformPoint(m_inverseScaleMatrix, CZaraPoint(T, 0.0, 0.0), ptThickness);
    m_dblWallThickness = ptThickness.x;
    UpdateWallSides();
    for (int i = 0; i < WALL_COUNT; i++) {
        m_arWalls[i]->SetChart(m_pChart);
        m_arWalls[i]->Build(i, m_dblWallThickness);
    }
}

void CZaraChartDiagram3D::UpdateWallSides()
{
    if (m_pChart == NULL || m_arWalls.GetSize() < WALL_COUNT)
        return;
    // Clears what the previous quadrant left, since the code below sets only the sides and hidden
    // walls of the current one.
    for (int i = 0; i < WALL_COUNT; i++) {
        m_arWalls[i]->m_bVisible = TRUE;
        m_arWalls[i]->ResetSideAxes();
    }
    const int H = HorizontalAxisID();
    const int V = VerticalAxisID();
    const int D = AXIS_DEPTH;
    const auto side = [this](int nWall, int nSide) -> CZaraChartSide3D& { return m_arWalls[nWall]->GetSide(nSide); };
    const auto grid = [&side](int nWall, int nSide, int nAxisA, int nWallA, int nAxisB, int nWallB) {
        CZaraChartSide3D& s = side(nWall, nSide);
        s.m_nGridAxisA = nAxisA;
        s.m_nWallNumberA = nWallA;
        s.m_nGridAxisB = nAxisB;
        s.m_nWallNumberB = nWallB;
    };
    grid(CZaraChartShape3DWall::WALL_FLOOR, 4, H, 1, D, 1);

    // Per quadrant of the X angle: the hidden walls, the side and back wall,
    // three tick-mark sides (wall, side, axis) and two grid sides (wall, side,
    // axis A, wall number A, axis B, wall number B). Axes: 0 H, 1 V, 2 depth.
    enum { FLOOR = 0, LEFT = 1, BACK = 2, RIGHT = 3, FRONT = 4 };
    struct Quadrant {
        int nHidden[2];
        int nSideWall;
        int nBackWall;
        int nTicks[3][3];
        int nGrids[2][6];
    };
    // At 15 degrees the first row applies: FRONT and RIGHT are hidden, LEFT is the side wall and
    // BACK the back wall. Horizontal ticks go on floor side 5, depth ticks on floor side 3 and
    // vertical ticks on side 5 of LEFT.
    static const Quadrant kQuadrants[4] = {
        {{FRONT, RIGHT}, LEFT, BACK, {{FLOOR, 5, 0}, {FLOOR, 3, 2}, {LEFT, 5, 1}},
         {{LEFT, 3, 1, 1, 2, 0}, {BACK, 5, 1, 0, 0, 0}}},
        {{BACK, RIGHT}, FRONT, LEFT, {{FLOOR, 0, 0}, {FLOOR, 3, 2}, {LEFT, 0, 1}},
         {{LEFT, 3, 1, 1, 2, 0}, {FRONT, 0, 1, 0, 0, 0}}},
        {{BACK, LEFT}, RIGHT, FRONT, {{FLOOR, 0, 0}, {FLOOR, 2, 2}, {FRONT, 2, 1}},
         {{FRONT, 0, 1, 1, 0, 0}, {RIGHT, 2, 1, 0, 2, 0}}},
        {{LEFT, FRONT}, BACK, RIGHT, {{FLOOR, 5, 0}, {FLOOR, 2, 2}, {BACK, 2, 1}},
         {{BACK, 5, 1, 1, 0, 0}, {RIGHT, 2, 1, 0, 2, 0}}},
    };
    // Turns the table's 0, 1, 2 into real axis IDs: 2, 0, 4 with a horizontal X axis, 0, 2, 4
    // otherwise.
    const int nAxes[3] = {H, V, D};
    const double a = m_dblXRotation - 90.0;
    // The limits at 90, 180 and 270 have to match those in UpdateAxisEdges.
    const Quadrant& q = kQuadrants[a < 90.0 ? 0 : a < 180.0 ? 1 : a < 270.0 ? 2 : 3];
    m_nSideWallIndex = q.nSideWall;
    m_nBackWallIndex = q.nBackWall;
    for (const auto& t : q.nTicks)
        side(t[0], t[1]).m_nTickAxis = nAxes[t[2]];
    for (const auto& g : q.nGrids)
        grid(g[0], g[1], nAxes[g[2]], g[3], nAxes[g[4]], g[5]);
    for (int nWall : q.nHidden)
        m_arWalls[nWall]->m_bVisible = FALSE;
}

int CZaraChartDiagram3D::FindAxisEdge(int nAxisID) const
{
    for (INT_PTR i = 0; i < m_arEdges.GetSize(); i++) {
        if (m_arEdges[i].m_nAxisID == nAxisID)
            return static_cast<int>(i);
    }
    return -1;
}

// With a horizontal X axis at 15 degrees, axis 0 is on edge 5, so points 0, 1 and 2 are vertices
// 5, 2 and 1. A missing edge or link, or another point number, gives a default point.
CZaraPoint CZaraChartDiagram3D::GetAxisEdgePoint(int nAxisID, int nPoint) const
{
    const int nEdge = FindAxisEdge(nAxisID);
    if (nEdge < 0)
        return CZaraPoint();
    const CZaraChartEdge3D& edge = m_arEdges[nEdge];
    int nVertexEdge = -1;
    switch (nPoint) {
    case 0:
        return m_arVertices[edge.m_nStart];
    case 1:
        nVertexEdge = edge.m_nGridLink1;
        break;
    case 2:
        nVertexEdge = edge.m_nGridLink2;
        break;
    default:
        break;
    }
    if (nVertexEdge < 0)
        return CZaraPoint();
    return m_arVertices[m_arEdges[nVertexEdge].m_nStart];
}

BOOL CZaraChartDiagram3D::GetAxisPoints(int nAxisID, CZaraPoint& ptStart, CZaraPoint& ptEnd) const
{
    // Thin walls have no sides to carry an axis, so the box edge itself is the axis line. On
    // failure this branch leaves both points untouched, whereas the thick one resets them first.
    if (!m_bThickWalls) {
        const int nEdge = FindAxisEdge(nAxisID);
        if (nEdge < 0)
            return FALSE;
        ptStart = m_arVertices[m_arEdges[nEdge].m_nStart];
        ptEnd = m_arVertices[m_arEdges[nEdge].m_nEnd];
        return TRUE;
    }
    ptStart = CZaraPoint();
    ptEnd = CZaraPoint();
    // The first wall that knows the axis decides.
    for (INT_PTR i = 0; i < m_arWalls.GetSize(); i++) {
        if (m_arWalls[i]->GetAxisPoints(nAxisID, ptStart, ptEnd))
            return TRUE;
    }
    return FALSE;
}

// Adds to both lists without emptying them; each visible wall is asked once for its back sides and
// once for its front sides.
void CZaraChartDiagram3D::CollectWallSides(CList<CZaraChartSide3D*, CZaraChartSide3D*>& lstBack,
                                           CList<CZaraChartSide3D*, CZaraChartSide3D*>& lstFront)
{
    for (INT_PTR i = 0; i < m_arWalls.GetSize(); i++) {
        if (!m_arWalls[i]->m_bVisible)
            continue;
        m_arWalls[i]->CollectSides(lstBack, FALSE);
        m_arWalls[i]->CollectSides(lstFront, TRUE);
    }
}
