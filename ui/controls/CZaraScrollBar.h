#pragma once
// The library's scroll-bar control: a standard "ScrollBar" child that keeps
// the SBM_* protocol and carries a drawing style and a colour theme of its
// own. Styles: 0 the plain system bar; 1 (the default), 2 and unlisted
// values drawn through the current look while the look draws scroll bars;
// 3 drawn by the owner; 4 drawn with the bar's own colour theme.
//
// So far the control keeps its style and theme; its own drawing and mouse
// handling come with the rest of the basic controls, and until then every
// style behaves as the system bar.

#include "afxwin.h"

// The 13 values of a bar's own colours; -1 colours are unset.
struct ZaraScrollBarColorTheme {
    COLORREF m_clrChannel = (COLORREF)-1;
    COLORREF m_clrChannelPressed = (COLORREF)-1;
    COLORREF m_clrChannelBorder = (COLORREF)-1;
    COLORREF m_clrThumb = (COLORREF)-1;
    COLORREF m_clrThumbPressed = (COLORREF)-1;
    COLORREF m_clrThumbBorder = (COLORREF)-1;
    COLORREF m_clrThumbPressedBorder = (COLORREF)-1;
    BOOL m_bHotThumb = FALSE;
    BOOL m_bGradient = FALSE;
    COLORREF m_clrThumbHot = (COLORREF)-1;
    COLORREF m_clrThumbGradient = (COLORREF)-1;
    COLORREF m_clrThumbHotGradient = (COLORREF)-1;
    COLORREF m_clrThumbPressedGradient = (COLORREF)-1;

    // Fills the colours that follow from the channel colour and the two
    // switches (the thumb colour only when unset).
    void DeriveColors();
};

class CZaraScrollBar : public CScrollBar {
    DECLARE_DYNAMIC(CZaraScrollBar)
public:
    enum { ScrollBarStyleSystem = 0, ScrollBarStyleVisualManager = 1, ScrollBarStyleOwnerDraw = 3,
           ScrollBarStyleCustom = 4 };

    CZaraScrollBar();
    ~CZaraScrollBar() override;

    int GetVisualStyle() const { return m_nVisualStyle; }
    // Stores the style; redraws when asked and the window exists.
    void SetVisualStyle(int nStyle, BOOL bRedraw = TRUE);
    // Nothing while the channel colour is unset; else style 4, the 13 values
    // with the derived ones filled in, and a redraw when asked.
    void SetColorTheme(const ZaraScrollBarColorTheme& theme, BOOL bRedraw = TRUE);
    // The same, under the name the grid's colour code uses.
    void ApplyColors(const ZaraScrollBarColorTheme& theme, BOOL bRedraw = TRUE) { SetColorTheme(theme, bRedraw); }
    const ZaraScrollBarColorTheme& GetColorTheme() const { return m_ColorTheme; }

    BOOL m_bAutoDestroy;
    BOOL m_bOnGlass;

protected:
    void RedrawBar();

    int m_nVisualStyle;
    ZaraScrollBarColorTheme m_ColorTheme;
};
