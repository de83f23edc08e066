/*
 * Sets up a linear gauge pointer and copies its settings on top of those of the base class.
 */
#include "CZaraLinearGaugePointer.h"

IMPLEMENT_DYNCREATE(CZaraLinearGaugePointer, CZaraGaugeDataObject)

CZaraLinearGaugePointer::CZaraLinearGaugePointer()
    : m_dblSize(0.0), m_dblWidth(0.0), m_nStyle(PointerTriangle), m_nPosition(PositionNear)
{
    // An inherited member, so it is set in the body and not in the initialiser list.
    m_nScale = -1;
}

CZaraLinearGaugePointer::CZaraLinearGaugePointer(int nStyle, double dblSize, double dblWidth, int nPosition)
    : m_dblSize(dblSize), m_dblWidth(dblWidth), m_nStyle(nStyle), m_nPosition(nPosition)
{
    m_nScale = -1;
}

void CZaraLinearGaugePointer::CopyFrom(const CZaraVisualDataObject& src)
{
    CZaraGaugeDataObject::CopyFrom(src);
    const CZaraLinearGaugePointer* pSrc =
        DYNAMIC_DOWNCAST(CZaraLinearGaugePointer, const_cast<CZaraVisualDataObject*>(&src));
    // A source of another type passes on only its base part.
    if (pSrc == NULL)
        return;
    m_dblSize = pSrc->m_dblSize;
    m_dblWidth = pSrc->m_dblWidth;
    m_nStyle = pSrc->m_nStyle;
    m_nPosition = pSrc->m_nPosition;
}
