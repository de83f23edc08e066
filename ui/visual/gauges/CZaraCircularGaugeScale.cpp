/*
 * Holds the angles and drawing options of a round scale, by default a 270 degree sweep from 225
 * down to -45, and copies or resets them along with the base scale.
 */
#include "CZaraCircularGaugeScale.h"

IMPLEMENT_DYNCREATE(CZaraCircularGaugeScale, CZaraGaugeScaleObject)

CZaraCircularGaugeScale::CZaraCircularGaugeScale()
    : m_dblStartAngle(225.0),
      m_dblFinishAngle(-45.0),
      m_bRotateLabels(FALSE),
      m_bEquidistantLabels(FALSE),
      m_bClosed(FALSE),
      m_bDrawLastTickMark(TRUE),
      m_bAnimationThroughStart(TRUE)
{
}

void CZaraCircularGaugeScale::CopyFrom(const CZaraGaugeScaleObject& src)
{
    CZaraGaugeScaleObject::CopyFrom(src);
    const CZaraCircularGaugeScale* pSrc =
        DYNAMIC_DOWNCAST(CZaraCircularGaugeScale, const_cast<CZaraGaugeScaleObject*>(&src));
    // When the source is a plain scale, the base part is copied and the circular fields stay as
    // they were. The cached tick and label arrays are not copied in either case.
    if (pSrc == NULL)
        return;
    m_dblStartAngle = pSrc->m_dblStartAngle;
    m_dblFinishAngle = pSrc->m_dblFinishAngle;
    m_bRotateLabels = pSrc->m_bRotateLabels;
    m_bEquidistantLabels = pSrc->m_bEquidistantLabels;
    m_bClosed = pSrc->m_bClosed;
    m_bDrawLastTickMark = pSrc->m_bDrawLastTickMark;
    m_bAnimationThroughStart = pSrc->m_bAnimationThroughStart;
}

void CZaraCircularGaugeScale::ResetShape()
{
    CZaraGaugeScaleObject::ResetShape();
    m_arTickMarksOuter.RemoveAll();
    m_arTickMarksInner.RemoveAll();
    m_arLabelRects.RemoveAll();
}
