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
          m_clrBorder((COLORREF)-1), m_bDrawSeparator(FALSE), m_bVislManagerTheme(FALSE), m_nPaddingX(0),
          m_nPaddingY(0), m_nDelayAutoPop(0), m_nDelayInitial(0), m_nDelayReshow(0), m_nDelayAutomatic(0),
          m_hIconFooter(nullptr)
    {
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
    // Take the look's parameters at every show.
    BOOL m_bVislManagerTheme;
    // Extra text margins.
    int m_nPaddingX;
    int m_nPaddingY;
    // Delay times in milliseconds; 0 keeps the system's.
    int m_nDelayAutoPop;
    int m_nDelayInitial;
    int m_nDelayReshow;
    int m_nDelayAutomatic;
    // Shown left of the footer text; not owned.
    HICON m_hIconFooter;

    BOOL HasDelayTimes() const
    {
        return m_nDelayAutoPop != 0 || m_nDelayInitial != 0 || m_nDelayReshow != 0 || m_nDelayAutomatic != 0;
    }
};
