#pragma once
// A scale of a circular gauge: the angles of its start and finish values
// (degrees counter-clockwise from 3 o'clock), label options, and the tick
// and label positions cached by the drawing gauge.

#include <afxtempl.h>

#include "CZaraGaugeScaleObject.h"
#include "CZaraPointsArray.h"
#include "CZaraRect.h"

class CZaraCircularGaugeScale : public CZaraGaugeScaleObject {
    DECLARE_DYNCREATE(CZaraCircularGaugeScale)

public:
    CZaraCircularGaugeScale();

    void CopyFrom(const CZaraGaugeScaleObject& src) override;
    void ResetShape() override;

    double m_dblStartAngle;
    double m_dblFinishAngle;
    BOOL m_bRotateLabels;
    BOOL m_bEquidistantLabels;
    BOOL m_bClosed;
    BOOL m_bDrawLastTickMark;
    BOOL m_bAnimationThroughStart;

    // Caches: outer and inner tick end points in tick order, and one label
    // rectangle per major tick (empty where the label text is empty).
    CZaraPointsArray m_arTickMarksOuter;
    CZaraPointsArray m_arTickMarksInner;
    CArray<CZaraRect, const CZaraRect&> m_arLabelRects;
};
