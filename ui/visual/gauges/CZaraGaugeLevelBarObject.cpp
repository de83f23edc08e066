/*
 * Copies a level bar and changes its level, at once or over time: the target is stored
 * immediately, and each animation step redraws the owning gauge.
 */
#include "CZaraGaugeLevelBarObject.h"

#include "CZaraGaugeImpl.h"

IMPLEMENT_DYNCREATE(CZaraGaugeLevelBarObject, CObject)

CZaraGaugeLevelBarObject::CZaraGaugeLevelBarObject()
    : m_nScale(0),
      m_dblValue(0.0),
      m_dblWidth(0.0),
      m_dblOffsetFromFrame(0.0),
      m_nStyle(0),
      m_pOwner(NULL)
{
}

CZaraGaugeLevelBarObject::~CZaraGaugeLevelBarObject() {}

CZaraGaugeLevelBarObject* CZaraGaugeLevelBarObject::CreateCopy() const
{
    // The runtime class gives a derived bar's copy its own type.
    CZaraGaugeLevelBarObject* pCopy = DYNAMIC_DOWNCAST(CZaraGaugeLevelBarObject, GetRuntimeClass()->CreateObject());
    if (pCopy != NULL)
        pCopy->CopyFrom(*this);
    return pCopy;
}

void CZaraGaugeLevelBarObject::CopyFrom(const CZaraGaugeLevelBarObject& src)
{
    m_nScale = src.m_nScale;
    m_dblValue = src.m_dblValue;
    m_brFill = src.m_brFill;
    m_brValue = src.m_brValue;
    m_brOutline = src.m_brOutline;
    m_dblWidth = src.m_dblWidth;
    m_dblOffsetFromFrame = src.m_dblOffsetFromFrame;
    m_nStyle = src.m_nStyle;
    // The copy points at the source's owner until someone sets another.
    m_pOwner = src.m_pOwner;
}

void CZaraGaugeLevelBarObject::SetValue(double dblValue, double dblSeconds)
{
    if (IsAnimating())
        StopAnimation(FALSE);
    // Must precede the store below, while m_dblValue is still the old target: a 20 to 80 run
    // interrupted by 30 restarts from 80.
    if (dblSeconds > 0.0)
        StartAnimation(m_dblValue, dblValue, dblSeconds, 1);
    m_dblValue = dblValue;
}

void CZaraGaugeLevelBarObject::OnAnimationValueChanged(double, double dblNewValue)
{
    m_dblCurrentValue = dblNewValue;
    if (m_pOwner != NULL)
        m_pOwner->Redraw();
}
