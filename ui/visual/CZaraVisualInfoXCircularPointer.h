#pragma once
// A needle of a round gauge: length share, width, tail and shape.

#include "CZaraVisualInfoXGaugeData.h"

class CZaraVisualInfo::XCircularPointer : public CZaraVisualInfo::XGaugeData {
public:
    static const LPCWSTR s_szDataName;

    XCircularPointer() : XGaugeData(s_szDataName), m_dblSize(0.0), m_dblWidth(0.0), m_bExtraLen(FALSE), m_nStyle(0) {}

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;

    double m_dblSize;  // 0..1
    double m_dblWidth;
    BOOL m_bExtraLen;
    int m_nStyle;  // 0..7
};
