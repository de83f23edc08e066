#pragma once
// A scale of a round gauge: the scale's settings and its angles; a closed
// scale runs the full circle from its start angle.

#include "CZaraVisualInfoXGaugeScale.h"

class CZaraVisualInfo::XCircularScale : public CZaraVisualInfo::XGaugeScale {
public:
    XCircularScale();

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;

    double m_dblStartAngle;
    double m_dblFinishAngle;
    BOOL m_bRotateLabels;
    BOOL m_bEquidistantLabels;
    BOOL m_bClosed;
    BOOL m_bDrawLastTickMark;
    BOOL m_bAnimationThroughStart;
};
