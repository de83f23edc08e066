/*
 * Sets up a gauge needle from default or given shape values and copies those values between
 * needles, on top of what the base class copies.
 */
#include "CZaraCircularGaugePointer.h"

IMPLEMENT_DYNCREATE(CZaraCircularGaugePointer, CZaraGaugeDataObject)

CZaraCircularGaugePointer::CZaraCircularGaugePointer()
    : m_dblSize(0.0), m_dblWidth(0.0), m_bExtraLen(FALSE), m_nStyle(NeedleTriangle)
{
    m_nScale = -1;
}

CZaraCircularGaugePointer::CZaraCircularGaugePointer(int nStyle, double dblSize, double dblWidth, BOOL bExtraLen)
    : m_dblSize(dblSize), m_dblWidth(dblWidth), m_bExtraLen(bExtraLen), m_nStyle(nStyle)
{
    m_nScale = -1;
}

void CZaraCircularGaugePointer::CopyFrom(const CZaraVisualDataObject& src)
{
    CZaraGaugeDataObject::CopyFrom(src);
    const CZaraCircularGaugePointer* pSrc =
        DYNAMIC_DOWNCAST(CZaraCircularGaugePointer, const_cast<CZaraVisualDataObject*>(&src));
    // A source of another class has still handed over its base part above; the needle's own four
    // fields then keep their values.
    if (pSrc == NULL)
        return;
    m_dblSize = pSrc->m_dblSize;
    m_dblWidth = pSrc->m_dblWidth;
    m_bExtraLen = pSrc->m_bExtraLen;
    m_nStyle = pSrc->m_nStyle;
}
