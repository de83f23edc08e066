#pragma once
// The brushes of a numeric indicator, made for its classic (text) or
// digital (seven-segment) style.

#include "CZaraBrush.h"

class CZaraNumericIndicatorColors {
public:
    // Style 0 gives the classic set, any other the digital one.
    explicit CZaraNumericIndicatorColors(int nStyle = 0);

    CZaraBrush m_brFill;
    CZaraBrush m_brOutline;
    CZaraBrush m_brSeparator;
    CZaraBrush m_brDigit;
    CZaraBrush m_brDecimal;
    CZaraBrush m_brSign;
    CZaraBrush m_brDot;
};
