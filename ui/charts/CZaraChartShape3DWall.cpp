/*
 * Builds the floor and walls as thin boxes just outside the cube from -1 to 1, colours them from
 * the diagram's wall format with the theme as fallback, and finds where an axis runs along them.
 * The chart must be set before Build, because the diagram is reached through it. Build stores the
 * wall index, on which the choice of brushes and of axis corners then depends.
 */
#include "CZaraChartShape3DWall.h"

#include "CZaraChartAxis.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartVisualObject.h"

IMPLEMENT_DYNCREATE(CZaraChartShape3DWall, CZaraChartShape3DCube)

BOOL CZaraChartShape3DWall::s_bOverlap = TRUE;

namespace {

// Brushes of the wall format (and the theme's in their place) by wall kind
// and face: faces 0 and 5, face 1, face 4, faces 2 and 3; then the outline format.
struct WallLook {
    // Both arrays use the column from FaceColumn. Face 4 of a left wall is column 2: brush 7 of
    // the format or, if that is empty, theme brush 28.
    int nBrush[4];
    int nTheme[4];
    int nOutline;
};

const WallLook kFloorLook = {{3, 6, 4, 5}, {22, 27, 25, 26}, 1};
const WallLook kSideLook = {{1, 9, 7, 8}, {23, 30, 28, 29}, 2};
const WallLook kBackLook = {{0, 12, 10, 11}, {24, 33, 31, 32}, 0};

const WallLook* LookOf(int nWall)
{
    switch (nWall) {
    case CZaraChartShape3DWall::WALL_FLOOR:
        return &kFloorLook;
    case CZaraChartShape3DWall::WALL_LEFT:
    case CZaraChartShape3DWall::WALL_RIGHT:
        return &kSideLook;
    case CZaraChartShape3DWall::WALL_BACK:
    case CZaraChartShape3DWall::WALL_FRONT:
        return &kBackLook;
    default:
        return NULL;
    }
}

// The look's column of a face; -1 outside the cube's faces.
int FaceColumn(int nSide)
{
    switch (nSide) {
    case 0:
    case 5:
        return 0;
    case 1:
        return 1;
    case 4:
        return 2;
    case 2:
    case 3:
        return 3;
    default:
        return -1;
    }
}

CZaraChartDiagram3D* DiagramOf(const CZaraChartVisualObject* pChart)
{
    return pChart != NULL ? pChart->GetDiagram3D() : NULL;
}

}  // namespace

// Index -1 matches no look, so GetSideFormat supplies nothing until Build has run.
CZaraChartShape3DWall::CZaraChartShape3DWall() : m_nWallIndex(-1)
{
    Init();
}

void CZaraChartShape3DWall::CopyFrom(const CZaraChartShape3D& src)
{
    CZaraChartShape3DCube::CopyFrom(src);
}

// Without a diagram nothing changes, not even the wall index.
void CZaraChartShape3DWall::Build(int nWall, double c)
{
    CZaraChartDiagram3D* pDiagram = DiagramOf(m_pChart);
    if (pDiagram == NULL)
        return;
    // With overlap and a thickness of 0.1, side, back and front walls reach down to y = -1.1,
    // level with the floor's underside. The back and front walls widen to x = -1.1 or 1.1 only
    // where that side wall is visible, so no corner is left open.
    const double g = s_bOverlap ? -1.0 - c : -1.0;
    const double x0 = s_bOverlap && pDiagram->IsWallVisible(WALL_LEFT) ? -1.0 - c : -1.0;
    const double x1 = s_bOverlap && pDiagram->IsWallVisible(WALL_RIGHT) ? 1.0 + c : 1.0;
    CZaraPoint a, b, pc, d;
    double zc = 0.0;
    double dz = 2.0;
    switch (nWall) {
    case WALL_FLOOR:
        a = CZaraPoint(-1.0, -1.0);
        b = CZaraPoint(1.0, -1.0);
        pc = CZaraPoint(-1.0, -1.0 - c);
        d = CZaraPoint(1.0, -1.0 - c);
        break;
    case WALL_LEFT:
        a = CZaraPoint(-1.0 - c, 1.0);
        b = CZaraPoint(-1.0, 1.0);
        pc = CZaraPoint(-1.0 - c, g);
        d = CZaraPoint(-1.0, g);
        break;
    case WALL_RIGHT:
        a = CZaraPoint(1.0, 1.0);
        b = CZaraPoint(1.0 + c, 1.0);
        pc = CZaraPoint(1.0, g);
        d = CZaraPoint(1.0 + c, g);
        break;
    case WALL_BACK:
    case WALL_FRONT:
        a = CZaraPoint(x0, 1.0);
        b = CZaraPoint(x1, 1.0);
        pc = CZaraPoint(x0, g);
        d = CZaraPoint(x1, g);
        // The center lies half a thickness outside the cube: at 0.1 the back wall spans z 1.0 to
        // 1.1 and the front wall -1.1 to -1.0.
        zc = nWall == WALL_BACK ? 1.0 + c / 2.0 : -1.0 - c / 2.0;
        dz = c;
        break;
    default:
        break;
    }
    SetPointsFromQuad(a, b, pc, d, zc, dz);
    // This flag sends the sides' Draw to DrawWallSide, which adds tick marks, bands and grid
    // lines.
    for (INT_PTR i = 0; i < m_arSides.GetSize(); i++)
        m_arSides[i].m_bWallSide = TRUE;
    // After the flip points 0 and 3 are at the bottom and 1 and 2 on top; the corner numbers in
    // GetAxisPoints count on this.
    FlipPoints(TRUE);
    m_nWallIndex = nWall;
    // Scaling comes last because it works on the finished points. It multiplies in place, so a
    // further call compounds, and a wall's thickness along z shrinks or grows with it.
    ScaleDepth(pDiagram->GetDepth());
}

void CZaraChartShape3DWall::ScaleDepth(double dblFactor)
{
    for (INT_PTR i = 0; i < m_arModelPoints.GetSize(); i++)
        m_arModelPoints[i].z *= dblFactor;
}

void CZaraChartShape3DWall::GetSideFormat(int nSide, const CZaraBrush*& pFill, const CZaraBrush*& pOutline,
                                          const DAROChartFormatLine*& pOutlineFormat)
{
    CZaraChartDiagram3D* pDiagram = DiagramOf(m_pChart);
    const WallLook* pLook = LookOf(m_nWallIndex);
    if (pDiagram == NULL || pLook == NULL)
        return;
    const DAROChartFormatArea& format = pDiagram->m_wallFormat;
    const CZaraChartColorTheme& theme = m_pChart->GetColors();
    pOutlineFormat = &format.m_outlines[pLook->nOutline];
    // The side keeps these pointers, so a brush that becomes empty or filled later is not noticed
    // until the side's formats are reset.
    pOutline = pOutlineFormat->m_brLine.IsEmpty() ? &theme.GetBrush(CZaraChartColorTheme::MAJOR_GRID)
                                                  : &pOutlineFormat->m_brLine;
    const int nColumn = FaceColumn(nSide);
    // For an unknown face the outline is already set, but the fill stays as passed in.
    if (nColumn < 0)
        return;
    const CZaraBrush& brush = format.m_brushes[pLook->nBrush[nColumn]];
    pFill = brush.IsEmpty() ? &theme.GetBrush(pLook->nTheme[nColumn]) : &brush;
}

BOOL CZaraChartShape3DWall::GetAxisPoints(int nAxisID, CZaraPoint& ptStart, CZaraPoint& ptEnd) const
{
    if (m_pChart == NULL)
        return FALSE;
    int nSide = -1;
    CZaraChartAxis* pAxis = NULL;
    // The search stops at the first match, which leaves pAxis on the matching axis for the check
    // at the end.
    for (INT_PTR i = 0; i < m_arSides.GetSize() && nSide < 0; i++) {
        if (m_arSides[i].m_nTickAxis == -1)
            continue;
        pAxis = m_pChart->GetChartAxis(m_arSides[i].m_nTickAxis);
        if (pAxis != NULL && pAxis->GetAxisID() == nAxisID)
            nSide = static_cast<int>(i);
    }
    if (nSide < 0)
        return FALSE;
    CZaraPointsArray p;
    GetSidePoints(p, nSide, POINTS_MODEL);
    if (p.GetSize() < 4)
        return FALSE;
    // Which corners of the side the axis runs between, by wall and side.
    struct Ends {
        int nWall, nSide, nStart, nEnd;
    };
    // The numbers index the side's own four corners, not the box's points. Floor side 5 holds
    // points 1, 0, 3, 2, so its ends 1 and 2 are points 0 and 3: the lower edge from left to
    // right. Left wall side 5 runs from 1 to 0, which is bottom to top.
    static const Ends kEnds[] = {{WALL_FLOOR, 5, 1, 2}, {WALL_FLOOR, 3, 0, 1}, {WALL_FLOOR, 0, 0, 3},
                                 {WALL_FLOOR, 2, 3, 2}, {WALL_LEFT, 5, 1, 0},  {WALL_LEFT, 0, 0, 1},
                                 {WALL_BACK, 2, 2, 1},  {WALL_RIGHT, 5, 2, 3}, {WALL_FRONT, 2, 3, 0}};
    if (m_nWallIndex < WALL_FLOOR || m_nWallIndex > WALL_FRONT) {
        ptStart = p[1];
        ptEnd = p[0];
    } else {
        for (const Ends& e : kEnds) {
            if (e.nWall == m_nWallIndex && e.nSide == nSide) {
                ptStart = p[e.nStart];
                ptEnd = p[e.nEnd];
            }
        }
    }
    // A vertical axis starts on top of the floor, not below it.
    if (pAxis->IsVertical() && ptStart.y < -1.0)
        ptStart.y = -1.0;
    return TRUE;
}
