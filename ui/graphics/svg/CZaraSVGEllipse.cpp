/*
 * Reads, draws, measures and copies an ellipse given by its centre and two radii, and makes a
 * geometry from the same numbers.
 */
#include "CZaraSVGEllipse.h"

#include "CZaraEllipseGeometry.h"

IMPLEMENT_DYNCREATE(CZaraSVGEllipse, CZaraSVGBase)

CZaraSVGEllipse::CZaraSVGEllipse(CZaraSVGBase* pParent, const CZaraXmlElement& element)
    : CZaraSVGBase(pParent, element), m_dblRadiusX(0.0), m_dblRadiusY(0.0)
{
    m_ptLocation.x = ReadLength(element, _T("cx"), TRUE, FALSE, 0.0);
    m_ptLocation.y = ReadLength(element, _T("cy"), FALSE, FALSE, 0.0);
    const double r = ReadLength(element, _T("r"), TRUE, TRUE, 0.0);
    // A non-zero r wins and sets both radii, so r=5 gives 5 and 5 and rx and ry are not read.
    if (r != 0.0) {
        m_dblRadiusX = m_dblRadiusY = r;
    } else {
        m_dblRadiusX = ReadLength(element, _T("rx"), TRUE, TRUE, 0.0);
        m_dblRadiusY = ReadLength(element, _T("ry"), FALSE, TRUE, 0.0);
    }
}

BOOL CZaraSVGEllipse::Draw(CZaraGraphicsManager* pGM)
{
    // The context must outlive both calls: its destructor puts the brush opacities back. The fill
    // goes first so that the stroke lies over it.
    CZaraSVGPaintContext paint(this);
    const CZaraEllipse ellipse(m_ptLocation, m_dblRadiusX, m_dblRadiusY);
    pGM->FillEllipse(ellipse, paint.Fill());
    pGM->DrawEllipse(ellipse, paint.Stroke(), paint.m_dblStrokeWidth, paint.m_pStrokeStyle);
    return TRUE;
}

CZaraRect CZaraSVGEllipse::GetBoundsRect()
{
    return CZaraRect(m_ptLocation.x - m_dblRadiusX, m_ptLocation.y - m_dblRadiusY, m_ptLocation.x + m_dblRadiusX,
                     m_ptLocation.y + m_dblRadiusY);
}

void CZaraSVGEllipse::CopyFrom(const CZaraSVGBase& src)
{
    CZaraSVGBase::CopyFrom(src);
    // A source of another class leaves the radii as they were.
    if (const CZaraSVGEllipse* p = DYNAMIC_DOWNCAST(CZaraSVGEllipse, const_cast<CZaraSVGBase*>(&src))) {
        m_dblRadiusX = p->m_dblRadiusX;
        m_dblRadiusY = p->m_dblRadiusY;
    }
}

CZaraGeometry* CZaraSVGEllipse::CreateGeometry()
{
    return new CZaraEllipseGeometry(CZaraEllipse(m_ptLocation, m_dblRadiusX, m_dblRadiusY));
}
