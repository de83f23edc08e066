/*
 * Holds one gauge scale as plain data and knows how to duplicate it. CreateCopy makes an object of
 * the same runtime class and fills it through the virtual CopyFrom, so a derived scale with fields
 * of its own has to override CopyFrom to be copied whole. The fields are public and have no
 * setters, so changing one leaves the cached geometry standing until ResetShape runs.
 */
#include "CZaraGaugeScaleObject.h"

IMPLEMENT_DYNCREATE(CZaraGaugeScaleObject, CObject)

CZaraGaugeScaleObject::CZaraGaugeScaleObject()
    : m_dblStart(0.0),
      m_dblFinish(100.0),
      m_dblStep(5.0),
      m_dblOffsetFromFrame(5.0),
      m_strLabelFormat(_T("%.0f")),
      m_dblMinorTickMarkSize(5.0),
      m_dblMajorTickMarkSize(10.0),
      m_dblMajorTickMarkStep(2.0),
      m_nMinorTickMarkStyle(0),
      m_nMajorTickMarkStyle(0),
      m_nMinorTickMarkPosition(0),
      m_pOwner(NULL)
{
}

CZaraGaugeScaleObject::~CZaraGaugeScaleObject() {}

CZaraGaugeScaleObject* CZaraGaugeScaleObject::CreateCopy() const
{
    // GetRuntimeClass is virtual, so a derived scale with its own DYNCREATE support yields its own
    // type here. The caller owns the result and must expect NULL.
    CZaraGaugeScaleObject* pCopy = DYNAMIC_DOWNCAST(CZaraGaugeScaleObject, GetRuntimeClass()->CreateObject());
    if (pCopy != NULL)
        pCopy->CopyFrom(*this);
    return pCopy;
}

void CZaraGaugeScaleObject::CopyFrom(const CZaraGaugeScaleObject& src)
{
    m_dblStart = src.m_dblStart;
    m_dblFinish = src.m_dblFinish;
    m_dblStep = src.m_dblStep;
    m_dblOffsetFromFrame = src.m_dblOffsetFromFrame;
    m_strLabelFormat = src.m_strLabelFormat;
    m_dblMinorTickMarkSize = src.m_dblMinorTickMarkSize;
    m_dblMajorTickMarkSize = src.m_dblMajorTickMarkSize;
    m_dblMajorTickMarkStep = src.m_dblMajorTickMarkStep;
    m_brFill = src.m_brFill;
    m_brOutline = src.m_brOutline;
    m_brText = src.m_brText;
    m_brTickMarkMajor = src.m_brTickMarkMajor;
    m_brTickMarkMinor = src.m_brTickMarkMinor;
    m_brTickMarkMajorOutline = src.m_brTickMarkMajorOutline;
    m_brTickMarkMinorOutline = src.m_brTickMarkMinorOutline;
    m_nMinorTickMarkStyle = src.m_nMinorTickMarkStyle;
    m_nMajorTickMarkStyle = src.m_nMajorTickMarkStyle;
    m_nMinorTickMarkPosition = src.m_nMinorTickMarkPosition;
    // Copied as a bare pointer: a copy meant for another gauge needs its owner set again.
    m_pOwner = src.m_pOwner;
}

void CZaraGaugeScaleObject::ResetShape() { m_shape.Clear(); }
