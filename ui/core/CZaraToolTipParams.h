#pragma once
// Display parameters of the library's tooltips, filled with the defaults
// and then by the looks' style text.

#include <afx.h>

class CZaraToolTipParams {
public:
    CZaraToolTipParams()
        : m_bBallonTooltip(FALSE), m_bDrawIcon(TRUE), m_bDrawDescription(TRUE), m_nMaxDescrWidth(200),
          m_bRoundedCorners(FALSE), m_bBoldLabel(TRUE), m_clrFill((COLORREF)-1),
          m_clrFillGradient((COLORREF)-1), m_nGradientAngle(-1), m_clrText((COLORREF)-1),
          m_clrBorder((COLORREF)-1), m_bDrawSeparator(FALSE)
    {
        for (int& n : m_nReserved)
            n = 0;
    }

    BOOL m_bBallonTooltip;
    BOOL m_bDrawIcon;
    BOOL m_bDrawDescription;
    int m_nMaxDescrWidth;
    BOOL m_bRoundedCorners;
    BOOL m_bBoldLabel;
    COLORREF m_clrFill;  // -1: the look's own
    COLORREF m_clrFillGradient;
    int m_nGradientAngle;
    COLORREF m_clrText;
    COLORREF m_clrBorder;
    BOOL m_bDrawSeparator;
    // Kept for the looks that extend the record; always 0 here.
    int m_nReserved[8];
};
