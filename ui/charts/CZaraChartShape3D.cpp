/*
 * Holds the corners of a 3D solid as model, view and screen points and works out from them what
 * drawing its sides needs. A row of the side vertex table picks the corners of each side. The view
 * and screen points have to be set before OnProject, which finds planes, depths, bounds and
 * facing; CollectSides then sorts the sides by that facing. UpdateSides renews just the polygons
 * and screen bounds. Each side points back to its shape, so a copy has to relink its sides.
 */
#include "CZaraChartShape3D.h"

#include <algorithm>
#include <cfloat>

#include "CZaraChartSeries.h"
#include "CZaraMatrix.h"
#include "ZaraGeometryMath.h"

IMPLEMENT_DYNAMIC(CZaraChartShape3D, CObject)

namespace {

// Dropping the kept rectangle first makes GetBoundsRect measure the points now in the array, which
// the callers refill for side after side.
CZaraRect ScreenBounds(CZaraPointsArray& screen)
{
    screen.ClearBoundsRect();
    return screen.GetBoundsRect();
}

}  // namespace

// The depth range starts inverted, so the first side measured sets both ends.
CZaraChartShape3D::CZaraChartShape3D()
    : m_pSeries(NULL), m_nDataPointIndex(-1), m_dblMinZ(DBL_MAX), m_dblMaxZ(-DBL_MAX), m_bVisible(TRUE), m_pChart(NULL)
{
}

// Created through the runtime class, so the copy has the type of the object and not of this base.
// The caller owns it. NULL comes back when the class cannot be created dynamically.
CZaraChartShape3D* CZaraChartShape3D::CreateCopy() const
{
    CObject* pObject = GetRuntimeClass()->CreateObject();
    CZaraChartShape3D* pShape = DYNAMIC_DOWNCAST(CZaraChartShape3D, pObject);
    if (pShape == NULL) {
        delete pObject;
        return NULL;
    }
    pShape->CopyFrom(*this);
    return pShape;
}

void CZaraChartShape3D::CopyFrom(const CZaraChartShape3D& src)
{
    // Copying onto itself would empty the point arrays before reading them.
    if (this == &src)
        return;
    m_arModelPoints = src.m_arModelPoints;
    SetScreenPoints(src.m_arScreenPoints);
    SetViewPoints(src.m_arViewPoints);
    m_pSeries = src.m_pSeries;
    m_nDataPointIndex = src.m_nDataPointIndex;
    m_arSides.SetSize(src.m_arSides.GetSize());
    for (INT_PTR i = 0; i < src.m_arSides.GetSize(); i++) {
        m_arSides[i] = src.m_arSides[i];
        // The copied side still names the source shape as its owner.
        m_arSides[i].m_pOwner = this;
    }
    m_bVisible = src.m_bVisible;
    m_dblMinZ = src.m_dblMinZ;
    m_dblMaxZ = src.m_dblMaxZ;
    m_pChart = src.m_pChart;
}

void CZaraChartShape3D::SetScreenPoints(const CZaraPointsArray& points)
{
    m_arScreenPoints.RemoveAll();
    m_arScreenPoints.Append(points);
}

void CZaraChartShape3D::SetViewPoints(const CZaraPointsArray& points)
{
    m_arViewPoints.RemoveAll();
    m_arViewPoints.Append(points);
}

// The index has to lie within the model points and the array asked for; otherwise a default point
// is returned.
CZaraPoint CZaraChartShape3D::GetPoint(int nIndex, int nKind) const
{
    const CZaraPointsArray* pPoints = nKind == POINTS_MODEL    ? &m_arModelPoints
                                     : nKind == POINTS_VIEW   ? &m_arViewPoints
                                     : nKind == POINTS_SCREEN ? &m_arScreenPoints
                                                              : NULL;
    // A shape not yet projected has model points only.
    if (pPoints == NULL || nIndex < 0 || nIndex >= m_arModelPoints.GetSize() || nIndex >= pPoints->GetSize())
        return CZaraPoint();
    return (*pPoints)[nIndex];
}

// nSide must be a row of the table. Before projection the view and screen kinds yield default
// points, one per column, so the count stays the same.
void CZaraChartShape3D::GetSidePoints(CZaraPointsArray& points, int nSide, int nKind) const
{
    points.RemoveAll();
    if (m_arModelPoints.IsEmpty())
        return;
    const CZaraMatrix& table = GetSideVertexTable();
    for (int j = 0; j < table.GetColumnCount(); j++)
        points.Add(GetPoint(static_cast<int>(table[nSide][j]), nKind));
}

void CZaraChartShape3D::OnProject(CZaraChartDiagram3D* pDiagram)
{
    m_dblMinZ = DBL_MAX;
    m_dblMaxZ = -DBL_MAX;
    if (pDiagram == NULL)
        return;
    CZaraPointsArray screen;
    CZaraPointsArray view;
    for (int i = 0; i < GetSideCount(); i++) {
        CZaraChartSide3D& side = m_arSides[i];
        GetSidePoints(screen, i, POINTS_SCREEN);
        GetSidePoints(view, i, POINTS_VIEW);
        // The plane comes from the view points and decides the facing below; the normal comes from
        // the first three screen points.
        zara::GetPlaneCoefficients(side.m_plane, view);
        if (screen.GetSize() > 2)
            zara::GetPlaneEquation(side.m_normal, screen[0], screen[1], screen[2]);
        if (!view.IsEmpty()) {
            double dblSum = 0.0;
            side.m_dblMinDepth = DBL_MAX;
            side.m_dblMaxDepth = -DBL_MAX;
            // Corners at depths 2, 2, 6 and 6 give a side a minimum of 2, a maximum of 6 and a
            // mean of 4. The shape's own range then takes in the side's two ends.
            for (INT_PTR j = 0; j < view.GetSize(); j++) {
                dblSum += view[j].z;
                side.m_dblMinDepth = std::min(side.m_dblMinDepth, view[j].z);
                side.m_dblMaxDepth = std::max(side.m_dblMaxDepth, view[j].z);
            }
            side.m_dblMeanDepth = dblSum / static_cast<double>(view.GetSize());
        }
        side.m_rectScreenBounds = ScreenBounds(screen);
        // The third coefficient is the plane's z part, and a positive one means the side is turned
        // to the viewer.
        side.m_bFacesViewer = side.m_plane[2] > 0.0;
        m_dblMinZ = std::min(m_dblMinZ, side.m_dblMinDepth);
        m_dblMaxZ = std::max(m_dblMaxZ, side.m_dblMaxDepth);
    }
}

void CZaraChartShape3D::ResetSideFormats()
{
    for (INT_PTR i = 0; i < m_arSides.GetSize(); i++)
        m_arSides[i].ResetFormats();
}

void CZaraChartShape3D::ResetSideAxes()
{
    for (INT_PTR i = 0; i < m_arSides.GetSize(); i++) {
        CZaraChartSide3D& side = m_arSides[i];
        side.m_nTickAxis = -1;
        side.m_nGridAxisA = -1;
        side.m_nGridAxisB = -1;
        side.m_nWallNumberA = 0;
        side.m_nWallNumberB = 0;
    }
}

// Without a series or format the three pointers are left untouched, so the caller has to give them
// starting values.
void CZaraChartShape3D::GetSideFormat(int /*nSide*/, const CZaraBrush*& pFill, const CZaraBrush*& pOutline,
                                      const DAROChartFormatLine*& pOutlineFormat)
{
    if (m_pSeries == NULL)
        return;
    DAROSeriesColorsRefs refs;
    const DAROChartFormatSeries* pFormat = m_pSeries->GetColors(refs, m_nDataPointIndex);
    if (pFormat == NULL)
        return;
    pFill = refs.m_pBrushes[DAROSeriesColors::FILL];
    pOutline = refs.m_pBrushes[DAROSeriesColors::OUTLINE];
    pOutlineFormat = &pFormat->m_elementFormat.Outline();
}

// One call takes the front sides and another the rest. The list points into m_arSides and holds
// good until that array is resized.
void CZaraChartShape3D::CollectSides(CList<CZaraChartSide3D*, CZaraChartSide3D*>& lst, BOOL bFront)
{
    if (!m_bVisible)
        return;
    for (INT_PTR i = 0; i < m_arSides.GetSize(); i++) {
        if ((m_arSides[i].m_bFacesViewer != FALSE) == (bFront != FALSE))
            lst.AddTail(&m_arSides[i]);
    }
}

void CZaraChartShape3D::BuildSidePolygons(int nKind)
{
    if (m_arSidePolygons.IsEmpty())
        m_arSidePolygons.SetSize(GetSideCount());
    for (int i = 0; i < GetSideCount() && i < m_arSidePolygons.GetSize(); i++) {
        CZaraPointsArray& polygon = m_arSidePolygons[i];
        GetSidePoints(polygon, i, nKind);
        for (INT_PTR j = 0; j < polygon.GetSize(); j++) {
            CZaraPoint& pt = polygon[j];
            // Flattened and scaled by 100, so that (1.5, 2.25) becomes (150, 225) and fractions
            // survive a later rounding to whole units.
            pt = CZaraPoint(static_cast<float>(pt.x * 100.0), static_cast<float>(pt.y * 100.0), 0.0);
        }
        polygon.ClearBoundsRect();
        polygon.SetBoundsRect(polygon.GetBoundsRect().Normalized());
    }
}

// The polygons may follow the view points, but the bounds are always those on screen. Depths and
// facing stay as OnProject left them.
void CZaraChartShape3D::UpdateSides(BOOL bViewPoints)
{
    BuildSidePolygons(bViewPoints ? POINTS_VIEW : POINTS_SCREEN);
    CZaraPointsArray screen;
    for (int i = 0; i < GetSideCount() && i < m_arSides.GetSize(); i++) {
        GetSidePoints(screen, i, POINTS_SCREEN);
        m_arSides[i].m_rectScreenBounds = ScreenBounds(screen);
    }
}
