#pragma once
// How a visual control's info tip looks: the popup window that shows the
// hosted object's tip and description together and follows the cursor.

#include <afxwin.h>

class CZaraInfoTipOptions {
public:
    CZaraInfoTipOptions()
        : m_bRounded(TRUE),
          m_bShadow(TRUE),
          m_nOpacity(240),
          m_nHorzMargin(5),
          m_nVertMargin(2),
          m_clrBackground((COLORREF)-1),
          m_clrText((COLORREF)-1),
          m_clrBorder((COLORREF)-1),
          m_nCalloutSize(10),
          m_nCalloutType(0)
    {
    }

    BOOL m_bRounded;  // corners rounded by 7
    BOOL m_bShadow;   // the popup window's shadow
    int m_nOpacity;   // 0-255
    // Spacing of the text (the popup scales them by the DPI).
    int m_nHorzMargin;
    int m_nVertMargin;
    // -1: asked of the hosted thing (OnQuery codes 1, 2, 3).
    COLORREF m_clrBackground;
    COLORREF m_clrText;
    COLORREF m_clrBorder;
    int m_nCalloutSize;
    // 0 none, else the popup window's tail position.
    int m_nCalloutType;
};
