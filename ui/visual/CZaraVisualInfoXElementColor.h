#pragma once
// A colour indicator: the lamp's two brushes, its shape and whether it
// stretches over the whole rectangle.

#include "CZaraColorIndicatorColorSet.h"
#include "CZaraVisualInfoXStaticGaugeElement.h"

class CZaraVisualInfo::XElementColor : public CZaraVisualInfo::XStaticGaugeElement {
public:
    static const LPCWSTR s_szTypeName;

    XElementColor();

    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;
    BOOL ReadColors(const CString& strTag) override;
    void WriteColors(CString& strTag) const override;

    CZaraColorIndicatorColorSet m_Colors;
    int m_nStyle;  // 0 ellipse, 1 rectangle
    BOOL m_bStretched;
};
