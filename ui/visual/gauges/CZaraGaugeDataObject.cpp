/*
 * Copies a gauge pointer together with its scale index and its brushes.
 */
#include "CZaraGaugeDataObject.h"

IMPLEMENT_DYNCREATE(CZaraGaugeDataObject, CZaraVisualDataObject)

CZaraGaugeDataObject::CZaraGaugeDataObject() : m_nScale(0) {}

CZaraGaugeDataObject::~CZaraGaugeDataObject() {}

CZaraVisualDataObject* CZaraGaugeDataObject::CreateCopy() const
{
    // The runtime class gives the copy the type of the actual object, and the virtual CopyFrom
    // then fills it.
    CZaraVisualDataObject* pCopy = DYNAMIC_DOWNCAST(CZaraVisualDataObject, GetRuntimeClass()->CreateObject());
    if (pCopy != NULL)
        pCopy->CopyFrom(*this);
    return pCopy;
}

void CZaraGaugeDataObject::CopyFrom(const CZaraVisualDataObject& src)
{
    CZaraVisualDataObject::CopyFrom(src);
    const CZaraGaugeDataObject* pSrc = DYNAMIC_DOWNCAST(CZaraGaugeDataObject, const_cast<CZaraVisualDataObject*>(&src));
    // A source of another class has given only its base part; scale and brushes stay as they were.
    if (pSrc == NULL)
        return;
    m_nScale = pSrc->m_nScale;
    m_brFill = pSrc->m_brFill;
    m_brOutline = pSrc->m_brOutline;
}
