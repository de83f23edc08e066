#pragma once
// One cell of a colour bar: a colour cell, the automatic-colour row, the
// other-colour row, a caption row, or the cell that repeats the current
// colour, told apart by flags. It draws itself instead of an image and
// names its colour in its tooltip.

#include "CZaraToolbarButton.h"

class CZaraColorBar;

class CZaraToolBarColorButton : public CZaraToolbarButton {
    DECLARE_SERIAL(CZaraToolBarColorButton)
public:
    CZaraToolBarColorButton(COLORREF color = RGB(0, 0, 0), BOOL bIsAutomatic = FALSE, BOOL bIsOther = FALSE,
                            LPCTSTR lpszColorName = nullptr, BOOL bHighlight = FALSE, BOOL bIsDocument = FALSE,
                            BOOL bIsOtherColor = FALSE);
    // A caption row.
    CZaraToolBarColorButton(LPCTSTR lpszColorName, BOOL bIsDocument);
    ~CZaraToolBarColorButton() override;

    void OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    void AttachToParent(CWnd* pWndParent) override;
    BOOL OnToolHitTest(const CWnd* pWnd, TOOLINFO* pTI) override;

    // The tooltip text of a colour: its name, else "Hex={RR,GG,BB}".
    static CString ColorText(COLORREF color);
    BOOL IsTextRow() const { return m_bIsAutomatic || m_bIsOther || m_bIsLabel; }

    COLORREF m_Color;
    BOOL m_bHighlight;
    BOOL m_bIsAutomatic;
    BOOL m_bIsOther;
    BOOL m_bIsLabel;
    BOOL m_bIsDocument;
    BOOL m_bIsOtherColor;
    CZaraColorBar* m_pParentBar;
};
