/*
 * Reads a list of points into one polygon geometry and draws it, closed or open as the constructor
 * is told. The constructor also notes the end points and angles for markers. The fill rule is not
 * settled then: Draw and CreateGeometry bring the geometry up to date with it through
 * UpdateFillRule before they use it.
 */
#include "CZaraSVGPolygon.h"

#include "CZaraGeometryGroup.h"
#include "ZaraGeometryMath.h"
#include "ZaraSvgSyntax.h"

IMPLEMENT_DYNCREATE(CZaraSVGPolygon, CZaraSVGBase)

CZaraSVGPolygon::CZaraSVGPolygon(CZaraSVGBase* pParent, const CZaraXmlElement& element, BOOL bClosed)
    : CZaraSVGBase(pParent, element)
{
    CStringArray ar;
    zara_svg::SplitValueList(element.GetAttribute(_T("points")), ar, _T(","));
    CZaraPointsArray points;
    int i = 0;
    double x = 0.0, y = 0.0;
    // Reading stops at the first pair that is not complete, so "0,0 10,0 10" gives two points.
    while (zara_svg::ReadNumberToken(ar, i, x, TRUE) && zara_svg::ReadNumberToken(ar, i, y, TRUE))
        points.Add(CZaraPoint(x, y));
    m_geometry.SetPoints(points, bClosed, FALSE);

    const INT_PTR n = points.GetSize();
    // A direction needs two points; with fewer, the marker fields stay as the base set them.
    if (n >= 2) {
        if (!m_strMarkerStartId.IsEmpty()) {
            m_ptMarkerStart = points[0];
            m_dblMarkerStartAngle = zara_svg::Degrees(zara::GetLineAngle(points[0], points[1], FALSE));
        }
        if (!m_strMarkerEndId.IsEmpty()) {
            m_ptMarkerEnd = points[n - 1];
            m_dblMarkerEndAngle = zara_svg::Degrees(zara::GetLineAngle(points[n - 2], points[n - 1], FALSE));
        }
    }
}

void CZaraSVGPolygon::UpdateFillRule()
{
    const int nMode = IsFillRuleNonZero() ? CZaraGeometry::FILL_WINDING : CZaraGeometry::FILL_ALTERNATE;
    // Destroy runs just when the mode changes, so repeated drawing with the same rule keeps the
    // geometry as it is.
    if (m_geometry.GetFillMode() != nMode) {
        m_geometry.Destroy();
        m_geometry.SetFillMode(nMode);
    }
}

BOOL CZaraSVGPolygon::Draw(CZaraGraphicsManager* pGM)
{
    {
        CZaraSVGPaintContext paint(this);
        UpdateFillRule();
        pGM->FillGeometry(m_geometry, paint.Fill());
        pGM->DrawGeometry(m_geometry, paint.Stroke(), paint.m_dblStrokeWidth, paint.m_pStrokeStyle);
    }
    DrawMarkers(pGM);
    return TRUE;
}

CZaraRect CZaraSVGPolygon::GetBoundsRect() { return GetCachedPointsBounds(m_rectBounds); }

void CZaraSVGPolygon::CopyFrom(const CZaraSVGBase& src)
{
    CZaraSVGBase::CopyFrom(src);
    if (const CZaraSVGPolygon* p = DYNAMIC_DOWNCAST(CZaraSVGPolygon, const_cast<CZaraSVGBase*>(&src))) {
        // The fill mode is not copied, because the next Draw or CreateGeometry sets it from the
        // fill rule.
        m_geometry.SetPoints(p->m_geometry.GetPoints(), p->m_geometry.IsClosed(), p->m_geometry.IsCurve());
        m_rectBounds = p->m_rectBounds;
    }
}

CZaraGeometry* CZaraSVGPolygon::CreateGeometry()
{
    UpdateFillRule();
    CZaraGeometryGroup* pGroup = new CZaraGeometryGroup;
    pGroup->AddGeometry(&m_geometry);
    pGroup->SetFillMode(m_geometry.GetFillMode());
    return pGroup;
}
