#pragma once
// The grid's colour record, DARO_GRID_COLOR_DATA: every colour the grid
// paints with where it is not left to the look. A value of -1 is "not set":
// the painting code then asks the current look or takes a system colour.
// The looks fill one record for a grid (OnSetGridColorTheme) and include
// this header without linking the grid library: it needs only windows.h.
// Draw, the one operation that paints, lives in ZaraGridColorData.cpp.

#include <windows.h>

class CDC;

struct ZaraGridColorData {
    // One colour entry: a fill, its text, an optional gradient and a border.
    struct ColorData {
        COLORREF m_clrBackground = (COLORREF)-1;  // fill; -1: the entry is not set
        COLORREF m_clrText = (COLORREF)-1;
        COLORREF m_clrGradient = (COLORREF)-1;    // -1: a plain fill
        int m_nGradientAngle = 90;
        COLORREF m_clrBorder = (COLORREF)-1;      // -1: no border

        // Fills the rectangle (and frames it unless bNoBorder); FALSE, and
        // nothing drawn, while the fill is not set.
        BOOL Draw(CDC* pDC, const RECT& rect, BOOL bNoBorder = FALSE) const;
    };

    // The scroll bars' own colours: the first is the main one (-1: the
    // bars keep their own drawing); unset colours derive from it.
    struct ScrollBarColors {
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
    };

    // The first fourteen items are the ones a look's style document sets.
    COLORREF m_clrBackground = (COLORREF)-1;
    COLORREF m_clrText = (COLORREF)-1;
    COLORREF m_clrHeader = (COLORREF)-1;
    ColorData m_EvenColors;
    ColorData m_OddColors;
    ColorData m_GroupColors;
    ColorData m_GroupSelColors;
    ColorData m_SelColors;
    ColorData m_HeaderColors;
    ColorData m_HeaderSelColors;
    ColorData m_LeftOffsetColors;
    COLORREF m_clrHorzLine = (COLORREF)-1;
    COLORREF m_clrVertLine = (COLORREF)-1;
    COLORREF m_clrPreviewText = (COLORREF)-1;

    ColorData m_SelColorsInactive;       // unset: m_SelColors
    ColorData m_GroupSelColorsInactive;  // unset: m_GroupSelColors
    ColorData m_DataBarColors;
    ColorData m_Reserved[5];
    BOOL m_bThemed = TRUE;               // column chooser drawn by the look
    COLORREF m_clrScaleLow = (COLORREF)-1;
    COLORREF m_clrScaleMiddle = (COLORREF)-1;
    COLORREF m_clrScaleHigh = (COLORREF)-1;
    COLORREF m_clrBorder = (COLORREF)-1;
    COLORREF m_clrTreeLine = (COLORREF)-1;  // -1: the look's colour
    ScrollBarColors m_ScrollBarColors;

    // The first fourteen items of src; every later item back to its
    // default, except the tree line, which takes src's vertical line.
    void ResetExtended(const ZaraGridColorData& src)
    {
        const ZaraGridColorData defaults;
        *this = defaults;
        m_clrBackground = src.m_clrBackground;
        m_clrText = src.m_clrText;
        m_clrHeader = src.m_clrHeader;
        m_EvenColors = src.m_EvenColors;
        m_OddColors = src.m_OddColors;
        m_GroupColors = src.m_GroupColors;
        m_GroupSelColors = src.m_GroupSelColors;
        m_SelColors = src.m_SelColors;
        m_HeaderColors = src.m_HeaderColors;
        m_HeaderSelColors = src.m_HeaderSelColors;
        m_LeftOffsetColors = src.m_LeftOffsetColors;
        m_clrHorzLine = src.m_clrHorzLine;
        m_clrVertLine = src.m_clrVertLine;
        m_clrPreviewText = src.m_clrPreviewText;
        m_clrTreeLine = src.m_clrVertLine;
    }

    // Every item of src.
    void CopyFrom(const ZaraGridColorData& src)
    {
        ResetExtended(src);
        m_SelColorsInactive = src.m_SelColorsInactive;
        m_GroupSelColorsInactive = src.m_GroupSelColorsInactive;
        m_DataBarColors = src.m_DataBarColors;
        for (int i = 0; i < 5; i++)
            m_Reserved[i] = src.m_Reserved[i];
        m_bThemed = src.m_bThemed;
        m_clrScaleLow = src.m_clrScaleLow;
        m_clrScaleMiddle = src.m_clrScaleMiddle;
        m_clrScaleHigh = src.m_clrScaleHigh;
        m_clrBorder = src.m_clrBorder;
        m_clrTreeLine = src.m_clrTreeLine;
        m_ScrollBarColors = src.m_ScrollBarColors;
    }
};

typedef ZaraGridColorData DARO_GRID_COLOR_DATA;
