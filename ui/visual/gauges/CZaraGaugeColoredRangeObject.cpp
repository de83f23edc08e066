/*
 * Stores one interval of a scale with its brushes and band widths, tests values against it and
 * copies it.
 */
#include "CZaraGaugeColoredRangeObject.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CZaraGaugeColoredRangeObject, CObject)

CZaraGaugeColoredRangeObject::CZaraGaugeColoredRangeObject()
    : m_nScale(0),
      m_dblStartValue(0.0),
      m_dblFinishValue(0.0),
      m_dblStartWidth(0.0),
      m_dblFinishWidth(0.0),
      m_dblOffsetFromFrame(0.0),
      m_pOwner(NULL)
{
}

CZaraGaugeColoredRangeObject::~CZaraGaugeColoredRangeObject() {}

CZaraGaugeColoredRangeObject* CZaraGaugeColoredRangeObject::CreateCopy() const
{
    // Created through the runtime class, so a derived range is copied as its own type. The caller
    // owns the result.
    CZaraGaugeColoredRangeObject* pCopy =
        DYNAMIC_DOWNCAST(CZaraGaugeColoredRangeObject, GetRuntimeClass()->CreateObject());
    if (pCopy != NULL)
        pCopy->CopyFrom(*this);
    return pCopy;
}

void CZaraGaugeColoredRangeObject::CopyFrom(const CZaraGaugeColoredRangeObject& src)
{
    m_nScale = src.m_nScale;
    m_dblStartValue = src.m_dblStartValue;
    m_dblFinishValue = src.m_dblFinishValue;
    m_brFill = src.m_brFill;
    m_brOutline = src.m_brOutline;
    m_brTickMark = src.m_brTickMark;
    m_brTickMarkOutline = src.m_brTickMarkOutline;
    m_brText = src.m_brText;
    m_dblStartWidth = src.m_dblStartWidth;
    m_dblFinishWidth = src.m_dblFinishWidth;
    m_dblOffsetFromFrame = src.m_dblOffsetFromFrame;
    // The copy still refers to the source's gauge here. A gauge that takes the copy in sets itself
    // as owner afterwards.
    m_pOwner = src.m_pOwner;
}

BOOL CZaraGaugeColoredRangeObject::Contains(double dblValue) const
{
    // Start and finish may be in either order: with start 80 and finish 20, the value 50 is
    // inside.
    return dblValue >= std::min(m_dblStartValue, m_dblFinishValue) &&
           dblValue <= std::max(m_dblStartValue, m_dblFinishValue);
}
