#pragma once
// A numeric indicator: its colours, font (classic style only), cells,
// decimals, sign, point, leading zeros and the value shown.

#include "CZaraNumericIndicatorColors.h"
#include "CZaraTextFormat.h"
#include "CZaraVisualInfoXGaugeElement.h"

class CZaraVisualInfo::XElementNumeric : public CZaraVisualInfo::XGaugeElement {
public:
    static const LPCWSTR s_szTypeName;

    XElementNumeric();

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;
    BOOL ReadColorsFromTag(const CString& strTag) override;
    void WriteColorsToTag(CString& strTag) const override;

    CZaraNumericIndicatorColors m_Colors;
    CZaraTextFormat m_TextFormat;
    int m_nStyle;  // 0 classic, 1 digital
    int m_nCells;
    int m_nDecimals;
    int m_nSeparatorWidth;
    BOOL m_bSign;
    BOOL m_bDecimalPoint;
    BOOL m_bLeadingZeros;
    double m_dblValue;
};
