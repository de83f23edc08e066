#pragma once
// One word of a tag cloud: weight, label, fill and colours.

#include "CZaraBrush.h"
#include "CZaraColor.h"
#include "CZaraVisualInfo.h"

class CZaraVisualInfo::XTagCloudData {
public:
    XTagCloudData() : m_dblValue(0.0) {}

    // Always TRUE; missing tags keep their values.
    BOOL ReadFromTag(const CString& strTag);
    void WriteToTag(CString& strTag) const;

    double m_dblValue;
    CString m_strLabel;
    CZaraBrush m_brFill;
    CZaraColor m_clrText;
    CZaraColor m_clrTextHighlighted;
    CZaraColor m_clrBorder;
};
