// The 3-D diagram's projection from diagram space to the screen and its layout.

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "CZaraChartAxis.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartShape3DWall.h"
#include "CZaraChartVisualObject.h"
#include "CZaraEngine3D.h"
#include "ZaraGeometryMath.h"

namespace {

const double kPi = 3.141592653589793;

CZaraPoint Transformed(const double m[16], const CZaraPoint& pt)
{
    CZaraPoint out;
    zara::Matrix4TransformPoint(m, pt, out);
    return out;
}

}  // namespace

// Writes only the four cells of one turn, with the angle in radians; the rest of m is left alone,
// so the caller must hand in an identity matrix. Axis 0 leaves x unchanged, 1 leaves y and 2
// leaves z; another number changes nothing.
void CZaraChartDiagram3D::SetRotationMatrix(double* m, double dblAngle, int nAxis)
{
    const double c = std::cos(dblAngle);
    const double s = std::sin(dblAngle);
    switch (nAxis) {
    case 0:
        m[5] = c;
        m[6] = s;
        m[9] = -s;
        m[10] = c;
        break;
    case 1:
        m[0] = c;
        m[2] = -s;
        m[8] = s;
        m[10] = c;
        break;
    case 2:
        m[0] = c;
        m[1] = s;
        m[4] = -s;
        m[5] = c;
        break;
    default:
        break;
    }
}

void CZaraChartDiagram3D::RecalcProjection()
{
    const double ax = m_dblXRotation * kPi / 180.0;
    const double ay = m_dblYRotation * kPi / 180.0;
    const double az = m_dblThirdRotation * kPi / 180.0;
    double r1[16], r2[16], r3[16], r12[16];
    zara::Matrix4SetIdentity(r1);
    zara::Matrix4SetIdentity(r2);
    zara::Matrix4SetIdentity(r3);
    // The X rotation goes to axis 1 and the Y rotation to axis 2, and the third turns about axis 1
    // again. Rotations don't commute, so another order of the factors gives another view.
    SetRotationMatrix(r1, ax, 1);
    SetRotationMatrix(r2, ay, 2);
    SetRotationMatrix(r3, az, 1);
    zara::Matrix4Multiply(r12, r1, r2);
    zara::Matrix4Multiply(m_viewMatrix, r12, r3);

    // With a perspective of 36, an X rotation of 30 and a Y rotation of 0, d is 10 and cells 3, 7
    // and 11 get 8.66, 0 and 5, the last divided by the depth scale when that is above 1.
    const double d = m_dblPerspective / 3.6;
    m_viewMatrix[3] = std::cos(ax) * d;
    m_viewMatrix[7] = -d * std::sin(ay);
    double dblZ = std::cos(ay) * std::cos((m_dblXRotation - 90.0) * kPi / 180.0) * d;
    const double s = GetDepthScale();
    if (s > 1.0)
        dblZ /= s;
    m_viewMatrix[11] = dblZ;
}

// Fits the view-space bounds into m_rectPlot, so both must be set before the call. The inverse is
// kept for the way back from the screen.
void CZaraChartDiagram3D::RecalcScale()
{
    zara::Matrix4SetIdentity(m_scaleMatrix);
    const double w = m_rectPlot.right - m_rectPlot.left;
    const double h = m_rectPlot.bottom - m_rectPlot.top;
    const double sx = w / (m_bounds[1] - m_bounds[0]);
    const double sy = h / (m_bounds[3] - m_bounds[2]);
    const double s = std::min(sx, sy);
    m_scaleMatrix[10] = 2.0 / (m_bounds[5] - m_bounds[4]) * m_dblZoom;
    if (m_bUniformScale || w < h) {
        m_scaleMatrix[0] = m_scaleMatrix[5] = s * m_dblZoom;
    } else {
        // A wide plot may stretch x beyond y, at most by the plot's own aspect ratio. For a plot
        // of 400 by 200 and bounds of 4 by 4, sx is 100, sy and s are 50, and x gets min(100, 50 *
        // 400 / 200) = 100 while y stays at 50.
        m_scaleMatrix[0] = std::min(sx, s * w / h) * m_dblZoom;
        m_scaleMatrix[5] = s * m_dblZoom;
    }
    // The copy is inverted in place, so it is made only once all the cells of the scale are final.
    for (int i = 0; i < 16; i++)
        m_inverseScaleMatrix[i] = m_scaleMatrix[i];
    zara::Matrix4Invert(m_inverseScaleMatrix);
}

CZaraPoint CZaraChartDiagram3D::ScreenPointFromValue(const CZaraPoint& pt, const CZaraPoint& ptCenter,
                                                     BOOL bScreen) const
{
    // A centre of (-1, -1) stands for the centre of the plot rectangle; both coordinates must be
    // -1. Without bScreen the result stays in view space and the centre has no effect.
    const CZaraPoint c = ptCenter.x == -1.0 && ptCenter.y == -1.0 ? m_rectPlot.CenterPoint() : ptCenter;
    CZaraPoint q = Transformed(m_viewMatrix, CZaraPoint(pt.x, pt.y * m_dblHeightScale, pt.z * GetDepthScale()));
    if (bScreen)
        DiagramToScreen(q, c);
    return q;
}

// Unlike ScreenPointFromValue, takes the depth factor from the caller, changes pt in place and
// uses ptCenter as given, with no special meaning for (-1, -1).
void CZaraChartDiagram3D::TransformPoint(CZaraPoint& pt, double dblZFactor, const CZaraPoint& ptCenter,
                                         BOOL bScreen) const
{
    pt = Transformed(m_viewMatrix, CZaraPoint(pt.x, pt.y * m_dblHeightScale, pt.z * dblZFactor));
    if (bScreen)
        DiagramToScreen(pt, ptCenter);
}

void CZaraChartDiagram3D::DiagramToScreen(CZaraPoint& pt, const CZaraPoint& ptCenter) const
{
    const CZaraPoint q = Transformed(
        m_scaleMatrix, CZaraPoint(pt.x - m_ptBoxCenter.x, pt.y - m_ptBoxCenter.y, pt.z - m_ptBoxCenter.z));
    // Screen y grows downwards, hence the minus. With the centre at (200, 100), no scrolling, a
    // box centre of (1, 1) and a scale of 50, the point (2, 2) lands at (250, 50).
    pt = CZaraPoint(ptCenter.x + m_ptScrollOffset.x + q.x, ptCenter.y + m_ptScrollOffset.y - q.y, q.z);
}

// Undoes DiagramToScreen in reverse, so it needs the same centre and scroll offset, and the scaled
// z that call returned. The result is in view space: the rotation is not undone.
void CZaraChartDiagram3D::ScreenToDiagram(CZaraPoint& pt, const CZaraPoint& ptCenter) const
{
    const CZaraPoint q = Transformed(m_inverseScaleMatrix, CZaraPoint(pt.x - (ptCenter.x + m_ptScrollOffset.x),
                                                                      (ptCenter.y + m_ptScrollOffset.y) - pt.y, pt.z));
    pt = CZaraPoint(q.x + m_ptBoxCenter.x, q.y + m_ptBoxCenter.y, q.z + m_ptBoxCenter.z);
}

// Applies the inverse scale alone, with no centre, scroll offset or flip of y, so it suits lengths
// and directions, not screen positions.
CZaraPoint CZaraChartDiagram3D::ScaleToDiagram(const CZaraPoint& v) const
{
    return Transformed(m_inverseScaleMatrix, v);
}

void CZaraChartDiagram3D::ProjectShape(CZaraChartShape3D* pShape, BOOL bViewPoints)
{
    if (pShape == NULL)
        return;
    const CZaraPointsArray& model = pShape->GetModelPoints();
    const CZaraPoint c = m_rectPlot.CenterPoint();
    CZaraPointsArray points;
    points.SetSize(model.GetSize());
    for (INT_PTR i = 0; i < model.GetSize(); i++)
        points[i] = ScreenPointFromValue(model[i], c, TRUE);
    pShape->SetScreenPoints(points);
    if (bViewPoints) {
        for (INT_PTR i = 0; i < model.GetSize(); i++)
            points[i] = ScreenPointFromValue(model[i], c, FALSE);
        pShape->SetViewPoints(points);
    }
    pShape->OnProject(this);
}

// Sets the plot rectangle first, then the view matrix and bounds if dirty, then the scale, which
// reads both; walls and vertices are projected with the result.
void CZaraChartDiagram3D::AdjustLayout(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram)
{
    // Another size of diagram gives another scale, which the walls' thickness
    // follows. The labels' room is kept: it only grows with their needs.
    if (rectDiagram.Width() != m_sizeLaidOut.cx || rectDiagram.Height() != m_sizeLaidOut.cy) {
        m_sizeLaidOut = CZaraSize(rectDiagram.Width(), rectDiagram.Height());
        m_bProjectionDirty = TRUE;
    }
    CZaraRect r = rectDiagram;
    r.DeflateRect(CZaraSize(m_dblMarginX, m_dblMarginY));
    m_rectPlot = r;
    if (m_pChart != NULL)
        m_pChart->m_diagramAreaRect = r;
    const CZaraPoint c = r.CenterPoint();

    // Kept because the flag is cleared below, while the walls are rebuilt only after RecalcScale.
    const BOOL bProjected = m_bProjectionDirty;
    if (bProjected) {
        RecalcProjection();
        m_bounds[0] = m_bounds[2] = m_bounds[4] = DBL_MAX;
        m_bounds[1] = m_bounds[3] = m_bounds[5] = -DBL_MAX;
        for (INT_PTR i = 0; i < m_arVertices.GetSize(); i++) {
            const CZaraPoint& v = m_arVertices[i];
            const CZaraPoint q =
                Transformed(m_viewMatrix, CZaraPoint(v.x, v.y * m_dblHeightScale, v.z * GetDepthScale()));
            const double coords[3] = {q.x, q.y, q.z};
            for (int k = 0; k < 3; k++) {
                m_bounds[2 * k] = std::min(m_bounds[2 * k], coords[k]);
                m_bounds[2 * k + 1] = std::max(m_bounds[2 * k + 1], coords[k]);
            }
        }
        m_ptBoxCenter = CZaraPoint(m_bounds[0] + (m_bounds[1] - m_bounds[0]) / 2.0,
                                   m_bounds[2] + (m_bounds[3] - m_bounds[2]) / 2.0, 0.0);
        m_bProjectionDirty = FALSE;
    }
    if (m_pEngine != NULL && m_pChart != NULL) {
        CZaraRect e = m_pChart->m_plotAreaRect;
        e.left += 1.0;
        e.top += 1.0;
        e.right -= 1.0;
        m_pEngine->SetRect(e, m_bounds[4], m_bounds[5]);
    }
    m_arScreenPoints.RemoveAll();
    RecalcScale();
    if (bProjected)
        RebuildWalls();
    for (INT_PTR i = 0; i < m_arVertices.GetSize(); i++)
        m_arScreenPoints.Add(ScreenPointFromValue(m_arVertices[i], c, TRUE));
    for (INT_PTR i = 0; i < m_arWalls.GetSize(); i++) {
        ProjectShape(m_arWalls[i], TRUE);
        m_arWalls[i]->BuildSidePolygons(CZaraChartShape3D::POINTS_VIEW);
    }
    if (m_pChart == NULL)
        return;

    // Room for the labels of the axes on the box edges.
    double nx = 0.0;
    double ny = 0.0;
    for (INT_PTR i = 0; i < m_arEdges.GetSize(); i++) {
        CZaraChartAxis* pAxis = m_arEdges[i].m_nAxisID >= 0 ? m_pChart->GetChartAxis(m_arEdges[i].m_nAxisID) : NULL;
        if (pAxis == NULL)
            continue;
        pAxis->CalcAxisPos3D(FALSE);
        pAxis->CalcMajorMinorUnits(pGM, -1);
        pAxis->CalcMaxLabelSize(pGM);
        // The unscaled offset: the scaled one the axis places its labels
        // with already holds the tick.
        const double dblExtra = pAxis->m_dblLabelsOffset + pAxis->GetMajorTickMarkLen(FALSE);
        nx = std::max(nx, pAxis->m_sizeMaxLabel.cx + dblExtra);
        ny = std::max(ny, pAxis->m_sizeMaxLabel.cy + dblExtra);
    }
    // Larger margins shrink the plot rectangle, so the layout runs again from the start; marking
    // the projection dirty makes that run rebuild the walls for the new scale. A label 30 wide
    // with an offset of 5 and a tick of 4 needs a margin of 39.
    if (m_dblMarginX < nx || m_dblMarginY < ny) {
        m_dblMarginX = nx;
        m_dblMarginY = ny;
        m_bProjectionDirty = TRUE;
        AdjustLayout(pGM, rectDiagram);
    }
    for (INT_PTR i = 0; i < m_arEdges.GetSize(); i++) {
        CZaraChartAxis* pAxis = m_arEdges[i].m_nAxisID >= 0 ? m_pChart->GetChartAxis(m_arEdges[i].m_nAxisID) : NULL;
        if (pAxis != NULL) {
            pAxis->CalcAxisPos3D(FALSE);
            pAxis->CalcMajorMinorUnits(pGM, -1);
        }
    }
}
