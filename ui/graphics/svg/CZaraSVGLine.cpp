/*
 * Reads a line's two end points, strokes it and then draws its markers. The start point is kept in
 * the base's m_ptLocation and the end in m_ptEnd; marker positions and angles are worked out once,
 * while loading.
 */
#include "CZaraSVGLine.h"

#include "ZaraGeometryMath.h"
#include "ZaraSvgSyntax.h"

IMPLEMENT_DYNCREATE(CZaraSVGLine, CZaraSVGBase)

CZaraSVGLine::CZaraSVGLine(CZaraSVGBase* pParent, const CZaraXmlElement& element)
    : CZaraSVGBase(pParent, element, _T("line"))
{
    m_ptLocation.x = ReadLength(element, _T("x1"), TRUE, FALSE, 0.0);
    m_ptEnd.x = ReadLength(element, _T("x2"), TRUE, FALSE, 0.0);
    m_ptLocation.y = ReadLength(element, _T("y1"), FALSE, FALSE, 0.0);
    m_ptEnd.y = ReadLength(element, _T("y2"), FALSE, FALSE, 0.0);
    // A straight line has one direction, so both markers share this angle.
    const double dblAngle = zara_svg::Degrees(zara::GetLineAngle(m_ptLocation, m_ptEnd, FALSE));
    if (!m_strMarkerStartId.IsEmpty()) {
        m_ptMarkerStart = m_ptLocation;
        m_dblMarkerStartAngle = dblAngle;
    }
    if (!m_strMarkerEndId.IsEmpty()) {
        m_ptMarkerEnd = m_ptEnd;
        m_dblMarkerEndAngle = dblAngle;
    }
}

BOOL CZaraSVGLine::Draw(CZaraGraphicsManager* pGM)
{
    {
        // The inner block ends the paint context before the markers are drawn.
        CZaraSVGPaintContext paint(this);
        pGM->DrawLineXY(m_ptLocation.x, m_ptLocation.y, m_ptEnd.x, m_ptEnd.y, paint.Stroke(), paint.m_dblStrokeWidth,
                        paint.m_pStrokeStyle);
    }
    DrawMarkers(pGM);
    return TRUE;
}

CZaraRect CZaraSVGLine::GetBoundsRect() { return CZaraRect(m_ptLocation.x, m_ptLocation.y, m_ptEnd.x, m_ptEnd.y); }

void CZaraSVGLine::CopyFrom(const CZaraSVGBase& src)
{
    CZaraSVGBase::CopyFrom(src);
    // The end point is copied only from another line; a source of a different type leaves it
    // unchanged.
    if (const CZaraSVGLine* p = DYNAMIC_DOWNCAST(CZaraSVGLine, const_cast<CZaraSVGBase*>(&src)))
        m_ptEnd = p->m_ptEnd;
}
