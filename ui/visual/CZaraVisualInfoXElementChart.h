#pragma once
// A chart element: its category, type and colour theme number. Series,
// axes and data are not stored.

#include "CZaraVisualInfoXElement.h"

class CZaraVisualInfo::XElementChart : public CZaraVisualInfo::XElement {
public:
    static const LPCWSTR s_szTypeName;

    XElementChart();

    // A missing value reads as its default, whatever was there before.
    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;

    int m_nCategory;
    int m_nType;
    int m_nTheme;
};
