/*
 * Stores the shape settings of a knob's mark; a width or offset of 0 makes
 * CZaraKnob::CreatePointerPoints choose its own measure.
 */
#include "CZaraKnobPointer.h"

IMPLEMENT_DYNCREATE(CZaraKnobPointer, CZaraGaugeDataObject)

CZaraKnobPointer::CZaraKnobPointer() : m_dblOffsetFromCenter(0.0), m_dblWidth(0.0), m_nStyle(0) {}

CZaraKnobPointer::CZaraKnobPointer(double dblOffsetFromCenter, double dblWidth, int nStyle)
    : m_dblOffsetFromCenter(dblOffsetFromCenter), m_dblWidth(dblWidth), m_nStyle(nStyle)
{
}

void CZaraKnobPointer::CopyFrom(const CZaraVisualDataObject& src)
{
    CZaraGaugeDataObject::CopyFrom(src);
    // Any other kind of data object passes on only the base part, and the mark keeps its shape.
    const CZaraKnobPointer* pSrc = DYNAMIC_DOWNCAST(CZaraKnobPointer, const_cast<CZaraVisualDataObject*>(&src));
    if (pSrc == NULL)
        return;
    m_dblOffsetFromCenter = pSrc->m_dblOffsetFromCenter;
    m_dblWidth = pSrc->m_dblWidth;
    m_nStyle = pSrc->m_nStyle;
}
