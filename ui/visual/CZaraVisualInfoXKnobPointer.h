#pragma once
// The mark of a knob: where a bar starts, its width and its shape.

#include "CZaraVisualInfoXGaugeData.h"

class CZaraVisualInfo::XKnobPointer : public CZaraVisualInfo::XGaugeData {
public:
    static const LPCWSTR s_szDataName;

    XKnobPointer() : XGaugeData(s_szDataName), m_dblOffsetCenter(0.0), m_dblWidth(0.0), m_nStyle(0) {}

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;

    double m_dblOffsetCenter;
    double m_dblWidth;
    int m_nStyle;  // 0..2
};
