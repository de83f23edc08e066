#pragma once
// One pointer of a gauge: its value, scale and brushes. The kinds of
// pointer derive from it and pass their data name.

#include "CZaraBrush.h"
#include "CZaraVisualInfoXData.h"

class CZaraVisualInfo::XGaugeData : public CZaraVisualInfo::XData {
public:
    explicit XGaugeData(const CString& strDataName) : XData(strDataName), m_nScaleID(0) {}

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;

    int m_nScaleID;
    CZaraBrush m_brFill;
    CZaraBrush m_brOutline;
};
