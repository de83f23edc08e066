#pragma once
// An analog clock: a round gauge and which of its dial gauges shows the date.

#include "CZaraVisualInfoXElementCircular.h"

class CZaraVisualInfo::XElementAnalogClock : public CZaraVisualInfo::XElementCircular {
public:
    static const LPCWSTR s_szTypeName;

    XElementAnalogClock() : XElementCircular(s_szTypeName), m_nDateIndex(-1) {}

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;

    // The dial gauge showing the date; -1 for none.
    int m_nDateIndex;
};
