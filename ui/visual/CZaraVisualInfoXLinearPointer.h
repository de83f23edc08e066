#pragma once
// A pointer of a straight gauge: size share, width, shape and which side
// of the scale it sits on.

#include "CZaraVisualInfoXGaugeData.h"

class CZaraVisualInfo::XLinearPointer : public CZaraVisualInfo::XGaugeData {
public:
    static const LPCWSTR s_szDataName;

    XLinearPointer() : XGaugeData(s_szDataName), m_dblSize(0.0), m_dblWidth(0.0), m_nStyle(0), m_nPosition(0) {}

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;

    double m_dblSize;  // 0..1
    double m_dblWidth;
    int m_nStyle;     // 0..4
    int m_nPosition;  // 0..2
};
