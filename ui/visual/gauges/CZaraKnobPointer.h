#pragma once
// The mark of a knob: its distance from the centre, width and shape (a
// circle for style 0).

#include "CZaraGaugeDataObject.h"

class CZaraKnobPointer : public CZaraGaugeDataObject {
    DECLARE_DYNCREATE(CZaraKnobPointer)

public:
    CZaraKnobPointer();
    CZaraKnobPointer(double dblOffsetFromCenter, double dblWidth, int nStyle);

    void CopyFrom(const CZaraVisualDataObject& src) override;
    BOOL IsCirclePointer() const override { return m_nStyle == 0; }

    double m_dblOffsetFromCenter;
    double m_dblWidth;
    int m_nStyle;
};
