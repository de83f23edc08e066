/*
 * Draws one face of a box after the faces it depends on, and answers depth, overlap and hit
 * questions about it. Draw marks the side, works through its dependencies, fetches missing formats
 * from the owner and then paints a plain quadrangle or goes on to DrawWallSide. The drawn flag
 * keeps a side from being painted twice, so ResetDrawState must run before the next pass. Depth
 * answers need the plane, and overlap answers need the owner's side polygons to have been built.
 */
#include "CZaraChartSide3D.h"

#include <cmath>

#include "CZaraChartAxis.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartShape3DWall.h"
#include "CZaraChartVisualObject.h"
#include "CZaraEngine3D.h"
#include "CZaraGraphicsManager.h"
#include "DAROChartFormatLine.h"
#include "ZaraGeometryMath.h"

namespace {

// Engine and manager draw without a global opacity while it lives.
class OpacityOffScope {
public:
    // Members are initialized in the order of their declaration, so m_pManager is ready when
    // m_dblManager reads from it. The old values are read before the body overwrites them with -1.
    explicit OpacityOffScope(CZaraEngine3D* pEngine)
        : m_pEngine(pEngine),
          m_pManager(pEngine->GetManager()),
          m_dblEngine(pEngine->GetOpacity()),
          m_dblManager(m_pManager != NULL ? m_pManager->GetGlobalOpacity() : -1.0)
    {
        m_pEngine->SetOpacity(-1.0);
        if (m_pManager != NULL)
            m_pManager->SetGlobalOpacity(-1.0);
    }
    ~OpacityOffScope()
    {
        m_pEngine->SetOpacity(m_dblEngine);
        if (m_pManager != NULL)
            m_pManager->SetGlobalOpacity(m_dblManager);
    }
    // A copy would restore the saved opacities a second time, possibly over a newer setting.
    OpacityOffScope(const OpacityOffScope&) = delete;
    OpacityOffScope& operator=(const OpacityOffScope&) = delete;

private:
    CZaraEngine3D* m_pEngine;
    CZaraGraphicsManager* m_pManager;
    double m_dblEngine;
    double m_dblManager;
};

}  // namespace

// A side without index or owner is what an array holds right after it grows; Draw and
// GetIntersectionPoint turn it away.
CZaraChartSide3D::CZaraChartSide3D() : CZaraChartSide3D(-1, NULL) {}

CZaraChartSide3D::CZaraChartSide3D(int nIndex, CZaraChartShape3D* pOwner)
    : m_nIndex(nIndex), m_pOwner(pOwner), m_lstDependencies(10)
{
    for (int i = 0; i < 4; i++)
        m_plane[i] = 1.0;
    Init();
}

// Init is needed although CopyFrom follows, because CopyFrom doesn't touch the drawn flag.
CZaraChartSide3D::CZaraChartSide3D(const CZaraChartSide3D& src) : m_lstDependencies(10)
{
    Init();
    CopyFrom(src);
}

// Index, owner, plane, screen bounds and dependencies are left alone, so this does not make a used
// side new again.
void CZaraChartSide3D::Init()
{
    m_bHidden = FALSE;
    m_bFacesViewer = FALSE;
    m_dblMeanDepth = 1.0;
    m_dblMinDepth = 0.0;
    m_dblMaxDepth = 0.0;
    m_nTickAxis = -1;
    m_nGridAxisA = -1;
    m_nGridAxisB = -1;
    m_nWallNumberA = 0;
    m_nWallNumberB = 0;
    m_bWallSide = FALSE;
    m_bDrawn = FALSE;
    m_normal[0] = 0.0;
    m_normal[1] = 0.0;
    m_normal[2] = 1.0;
    m_normal[3] = 0.0;
    ResetFormats();
}

// The owner pointer is copied too: a side copied into another shape still names the source's shape
// until it is replaced. An assigned side keeps its own dependencies and drawn flag.
void CZaraChartSide3D::CopyFrom(const CZaraChartSide3D& src)
{
    if (this == &src)
        return;
    m_bHidden = src.m_bHidden;
    m_bFacesViewer = src.m_bFacesViewer;
    m_dblMeanDepth = src.m_dblMeanDepth;
    m_dblMinDepth = src.m_dblMinDepth;
    m_dblMaxDepth = src.m_dblMaxDepth;
    for (int i = 0; i < 4; i++) {
        m_plane[i] = src.m_plane[i];
        m_normal[i] = src.m_normal[i];
    }
    m_rectScreenBounds = src.m_rectScreenBounds;
    m_bWallSide = src.m_bWallSide;
    m_nTickAxis = src.m_nTickAxis;
    m_nGridAxisA = src.m_nGridAxisA;
    m_nGridAxisB = src.m_nGridAxisB;
    m_nWallNumberA = src.m_nWallNumberA;
    m_nWallNumberB = src.m_nWallNumberB;
    m_nIndex = src.m_nIndex;
    m_pOwner = src.m_pOwner;
    m_pFill = src.m_pFill;
    m_pOutline = src.m_pOutline;
    m_pOutlineFormat = src.m_pOutlineFormat;
}

void CZaraChartSide3D::ResetDrawState(BOOL bKeepList)
{
    m_bDrawn = FALSE;
    if (!bKeepList)
        m_lstDependencies.RemoveAll();
}

// Solves the plane equation for z. The plane (0, 1, 2, -4) at point (5, 2) gives -(2 - 4) / 2 = 1.
// When the z coefficient is practically zero the division would blow up, so the mean depth stands
// in.
double CZaraChartSide3D::GetZAtPoint(const CZaraPoint& pt) const
{
    if (std::fabs(m_plane[2]) < 2.220446049250313e-16)
        return m_dblMeanDepth;
    return -(m_plane[0] * pt.x + m_plane[1] * pt.y + m_plane[3]) / m_plane[2];
}

BOOL CZaraChartSide3D::GetIntersectionPoint(const CZaraChartSide3D& other, CZaraPoint& pt) const
{
    if (m_pOwner == NULL || other.m_pOwner == NULL)
        return FALSE;
    // Sides of one box that face the same way don't cover each other, so only opposite-facing
    // pairs of one shape are compared.
    if (m_pOwner == other.m_pOwner && (m_bFacesViewer != FALSE) == (other.m_bFacesViewer != FALSE))
        return FALSE;
    if (m_bHidden || other.m_bHidden)
        return FALSE;
    // This also catches polygons not built yet: the count is then 0 and no index passes.
    if (m_nIndex < 0 || m_nIndex >= m_pOwner->GetSidePolygonCount() || other.m_nIndex < 0 ||
        other.m_nIndex >= other.m_pOwner->GetSidePolygonCount())
        return FALSE;
    // The early exits above leave pt untouched; from here on a FALSE result leaves it at its
    // default.
    pt = CZaraPoint();
    CZaraPoint ptOverlap;
    if (!zara::GetPolygonsOverlapCenter(m_pOwner->GetSidePolygon(m_nIndex),
                                        other.m_pOwner->GetSidePolygon(other.m_nIndex), ptOverlap))
        return FALSE;
    // Undoes the factor of 100 in the side polygons: an overlap center at (250, -40) becomes (2.5,
    // -0.4).
    pt = CZaraPoint(ptOverlap.x / 100.0, ptOverlap.y / 100.0, ptOverlap.z / 100.0);
    return TRUE;
}

void CZaraChartSide3D::Draw(CZaraEngine3D* pEngine, BOOL bFill, BOOL bOutline)
{
    if (pEngine == NULL || m_pOwner == NULL || m_bHidden || m_bDrawn)
        return;
    // Marked before the dependencies are drawn, so that a cycle ends. If A and B depend on each
    // other, drawing A reaches B, B's call back to A returns at once, B is painted and then A. It
    // also keeps the list from being changed by such a call during the loop.
    m_bDrawn = TRUE;
    for (POSITION pos = m_lstDependencies.GetHeadPosition(); pos != NULL;)
        m_lstDependencies.GetNext(pos)->Draw(pEngine, bFill, bOutline);
    // From here HitTest has no dependencies to search until new ones are added.
    m_lstDependencies.RemoveAll();

    // Cleared only after the dependencies got the caller's value, since each of them decides by
    // its own direction. A side facing away can still show its outline.
    if (!m_bFacesViewer)
        bFill = FALSE;
    if (m_pFill == NULL || m_pOutline == NULL || m_pOutlineFormat == NULL)
        m_pOwner->GetSideFormat(m_nIndex, m_pFill, m_pOutline, m_pOutlineFormat);
    // All three are required even when only the fill or only the outline is wanted; an owner that
    // can't supply them gets nothing painted for this side.
    if (m_pFill == NULL || m_pOutline == NULL || m_pOutlineFormat == NULL)
        return;
    CZaraPointsArray points;
    m_pOwner->GetSidePoints(points, m_nIndex, CZaraChartShape3D::POINTS_SCREEN);
    if (m_bWallSide) {
        DrawWallSide(pEngine, points, bFill, bOutline);
        return;
    }
    if (points.GetSize() != 4)
        return;
    const CZaraBrush brEmpty;
    pEngine->SetNormal(m_normal[0], m_normal[1], m_normal[2]);
    pEngine->DrawQuadrangle(points[0], points[1], points[2], points[3], bFill ? *m_pFill : brEmpty,
                            bOutline ? *m_pOutline : brEmpty, m_pOutlineFormat->m_dblWidth, bFill, bOutline);
}

void CZaraChartSide3D::DrawWallSide(CZaraEngine3D* pEngine, const CZaraPointsArray& points, BOOL bFill,
                                    BOOL bOutline)
{
    CZaraChartVisualObject* pChart = m_pOwner->GetChart();
    CZaraChartDiagram3D* pDiagram = pChart != NULL ? pChart->GetDiagram3D() : NULL;
    const CZaraChartShape3DWall* pWall = DYNAMIC_DOWNCAST(CZaraChartShape3DWall, m_pOwner);
    const int nWall = pWall != NULL ? pWall->GetWallIndex() : -1;
    if (pWall != NULL && pDiagram != NULL) {
        // Each wall role has one bit for fill and one for outline. Options of 0x15 fill the floor,
        // side wall and back wall but outline none of them. A wall in none of these roles keeps
        // the caller's flags.
        const DWORD dwOptions = pDiagram->GetDrawWallOptions();
        DWORD dwFill = 0;
        DWORD dwOutline = 0;
        if (nWall == CZaraChartShape3DWall::WALL_FLOOR) {
            dwFill = 0x10;
            dwOutline = 0x20;
        } else if (nWall == pDiagram->GetSideWallIndex()) {
            dwFill = 0x01;
            dwOutline = 0x02;
        } else if (nWall == pDiagram->GetBackWallIndex()) {
            dwFill = 0x04;
            dwOutline = 0x08;
        }
        if (dwFill != 0) {
            bFill = bFill && (dwOptions & dwFill) != 0;
            bOutline = bOutline && (dwOptions & dwOutline) != 0;
        }
    }
    const CZaraBrush brEmpty;
    // This block limits the first opacity scope, so the old values are back before the second
    // scope below saves them again.
    if (points.GetSize() == 4) {
        pEngine->SetNormal(m_normal[0], m_normal[1], m_normal[2]);
        OpacityOffScope opacity(pEngine);
        // Walls other than the floor are painted over what is there, whatever its depth, so they
        // rely on the drawing order. The test is switched back on before tick marks and lines
        // follow.
        pEngine->SetNoDepthTest(nWall != CZaraChartShape3DWall::WALL_FLOOR);
        // The outline is turned off here because the diagram draws it separately below.
        pEngine->DrawQuadrangle(points[0], points[1], points[2], points[3], bFill ? *m_pFill : brEmpty, brEmpty,
                                m_pOutlineFormat->m_dblWidth, bFill, FALSE);
        pEngine->SetNoDepthTest(FALSE);
    }
    if (pChart == NULL)
        return;
    OpacityOffScope opacity(pEngine);
    if (bOutline && pDiagram != NULL)
        pDiagram->DrawWallOutline(points, *m_pOutline, m_pOutlineFormat->m_dblWidth);
    // Neither the fill nor the outline flag matters from here on: tick marks, bands and grid lines
    // appear even when the wall itself is not painted.
    CZaraChartAxis* pTickAxis = m_nTickAxis != -1 ? pChart->GetChartAxis(m_nTickAxis) : NULL;
    if (pTickAxis != NULL)
        pTickAxis->OnDrawTickMarksOnWall(pEngine, this);
    // The grid lines of the axes that this side carries; wall number 1 is the
    // segment next to the axis, 0 the one beyond it.
    CZaraChartAxis* pAxisA = m_nGridAxisA != -1 ? pChart->GetChartAxis(m_nGridAxisA) : NULL;
    CZaraChartAxis* pAxisB = m_nGridAxisB != -1 ? pChart->GetChartAxis(m_nGridAxisB) : NULL;
    // Both axes fill their bands before either draws its lines; otherwise the bands of axis B
    // could cover the grid lines of axis A.
    if (pAxisA != NULL)
        pAxisA->OnFillInterlacedBandsOnWall(pEngine, this, m_nWallNumberA != 0);
    if (pAxisB != NULL)
        pAxisB->OnFillInterlacedBandsOnWall(pEngine, this, m_nWallNumberB != 0);
    if (pAxisA != NULL)
        pAxisA->OnDrawGridLinesOnWall(pEngine, this, m_nWallNumberA != 0);
    if (pAxisB != NULL)
        pAxisB->OnDrawGridLinesOnWall(pEngine, this, m_nWallNumberB != 0);
}

// Tests the bounding rectangle, not the outline, so a slanted side is also hit in the empty
// corners around it. Its own bounds come first because it is painted after its dependencies.
BOOL CZaraChartSide3D::HitTest(const CZaraPoint& pt, CZaraChartShape3D*& pShape)
{
    pShape = NULL;
    if (m_rectScreenBounds.Normalized().PtInRect(pt)) {
        pShape = m_pOwner;
        return TRUE;
    }
    // Dependencies are painted from head to tail, so the search from the tail meets the topmost
    // first. A side without owner reports TRUE with a NULL shape, which is why both are checked.
    for (POSITION pos = m_lstDependencies.GetTailPosition(); pos != NULL;) {
        if (m_lstDependencies.GetPrev(pos)->HitTest(pt, pShape) && pShape != NULL)
            return TRUE;
    }
    return FALSE;
}
