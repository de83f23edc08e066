#pragma once
// A colour indicator: the lamp's two brushes, its shape and whether it
// stretches over the whole rectangle.

#include "CZaraColorIndicatorColorSet.h"
#include "CZaraVisualInfoXStaticGaugeElement.h"

class CZaraVisualInfo::XElementColor : public CZaraVisualInfo::XStaticGaugeElement {
public:
    static const LPCWSTR s_szTypeName;

    XElementColor();

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;
    BOOL ReadColorsFromTag(const CString& strTag) override;
    void WriteColorsToTag(CString& strTag) const override;

    CZaraColorIndicatorColorSet m_Colors;
    int m_nStyle;  // 0 ellipse, 1 rectangle
    BOOL m_bStretched;
};
