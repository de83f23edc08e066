/*
 * Reads a rectangle with optional corner radii and draws it, or hands it out as a geometry. The
 * constructor settles the radii so that they are either both zero or both positive, and Draw and
 * CreateGeometry choose between sharp and rounded corners by the same test.
 */
#include "CZaraSVGRect.h"

#include <algorithm>

#include "CZaraRectangleGeometry.h"
#include "CZaraRoundedRectangleGeometry.h"

IMPLEMENT_DYNCREATE(CZaraSVGRect, CZaraSVGBase)

CZaraSVGRect::CZaraSVGRect() : m_dblRadiusX(0.0), m_dblRadiusY(0.0) { m_strTypeName = _T("rect"); }

CZaraSVGRect::CZaraSVGRect(CZaraSVGBase* pParent, const CZaraXmlElement& element)
    : CZaraSVGBase(pParent, element, _T("rect")), m_dblRadiusX(0.0), m_dblRadiusY(0.0)
{
    m_ptLocation.x = ReadLength(element, _T("x"), TRUE, FALSE, 0.0);
    m_ptLocation.y = ReadLength(element, _T("y"), FALSE, FALSE, 0.0);
    m_size.cx = ReadLength(element, _T("width"), TRUE, TRUE, 0.0);
    m_size.cy = ReadLength(element, _T("height"), FALSE, TRUE, 0.0);
    // Negative radii are raised to 0, which stands for a radius not given in the test below.
    m_dblRadiusX = std::max(0.0, ReadNumber(element, _T("rx"), 0.0));
    m_dblRadiusY = std::max(0.0, ReadNumber(element, _T("ry"), 0.0));
    // A single radius serves for both directions: rx 5 without ry gives 5 and 5.
    if (m_dblRadiusX > 0.0 && m_dblRadiusY == 0.0)
        m_dblRadiusY = m_dblRadiusX;
    else if (m_dblRadiusY > 0.0 && m_dblRadiusX == 0.0)
        m_dblRadiusX = m_dblRadiusY;
}

// Worked out from location and size at each call, so it follows changes to either.
CZaraRect CZaraSVGRect::GetBoundsRect() { return CZaraRect(m_ptLocation, m_size); }

BOOL CZaraSVGRect::Draw(CZaraGraphicsManager* pGM)
{
    CZaraSVGPaintContext paint(this);
    const CZaraRect rect = GetBoundsRect();
    const CZaraStrokeStyle* pStyle = paint.m_pStrokeStyle;
    // Fill and stroke use the same outline, with the stroke second so that it lies on top.
    if (m_dblRadiusX == 0.0 && m_dblRadiusY == 0.0) {
        pGM->FillRectangle(rect, paint.Fill());
        pGM->DrawRectangle(rect, paint.Stroke(), paint.m_dblStrokeWidth, pStyle);
    } else {
        const CZaraRoundedRect rounded(rect, m_dblRadiusX, m_dblRadiusY);
        pGM->FillRoundedRectangle(rounded, paint.Fill());
        pGM->DrawRoundedRectangle(rounded, paint.Stroke(), paint.m_dblStrokeWidth, pStyle);
    }
    return TRUE;
}

void CZaraSVGRect::CopyFrom(const CZaraSVGBase& src)
{
    CZaraSVGBase::CopyFrom(src);
    if (const CZaraSVGRect* p = DYNAMIC_DOWNCAST(CZaraSVGRect, const_cast<CZaraSVGBase*>(&src))) {
        m_size = p->m_size;
        m_dblRadiusX = p->m_dblRadiusX;
        m_dblRadiusY = p->m_dblRadiusY;
    }
}

CZaraGeometry* CZaraSVGRect::CreateGeometry()
{
    // The caller gets a new object that holds the rectangle as it is now; later changes to the
    // element do not reach it.
    if (m_dblRadiusX == 0.0 && m_dblRadiusY == 0.0)
        return new CZaraRectangleGeometry(GetBoundsRect());
    return new CZaraRoundedRectangleGeometry(CZaraRoundedRect(GetBoundsRect(), m_dblRadiusX, m_dblRadiusY));
}
