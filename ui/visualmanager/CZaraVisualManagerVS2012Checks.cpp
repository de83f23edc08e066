// The Visual Studio 2012 look of check boxes and radio buttons: a flat
// square or circle with a one-pixel border, a check glyph or a dot.

#include "CZaraVisualManagerVS2012.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "MenuGlyphSet.h"

#include <algorithm>

namespace look_vs2012_checks {

// Gives the border colour shared by check boxes and radio buttons. Highlighted and pressed look
// the same here, and only the blue theme takes the menu item border. It knows nothing of the
// disabled state, so callers choose that colour themselves.
COLORREF BorderColor(CZaraVisualManagerVS2012& vm, BOOL bHighlighted, BOOL bPressed)
{
    if (bHighlighted || bPressed)
        return CZaraVisualManagerVS2012::GetTheme() == CZaraVisualManagerVS2012::ThemeBlue ? vm.m_clrMenuItemBorder
                                                                                           : vm.m_clrHighlightDn;
    return g_globalData.m_clrBarDkShadow;
}

}  // namespace look_vs2012_checks

// Returns the centred square that fits the rectangle after one pixel is taken off each side. For
// (0, 0, 20, 14) the inset leaves (1, 1, 19, 13), and the 12-pixel height gives (4, 1, 16, 13).
CRect CZaraVisualManagerVS2012::CheckSquare(CRect rect)
{
    rect.DeflateRect(1, 1);
    // Deflating a tiny rectangle can turn it inside out; the zero rectangle makes the callers'
    // empty test stop the drawing.
    if (rect.Width() < 1 || rect.Height() < 1)
        return CRect(0, 0, 0, 0);
    if (rect.Height() < rect.Width()) {
        rect.left = (rect.left + rect.right) / 2 - rect.Height() / 2;
        // The far edge is derived from the near one, so halving an odd size cannot make the result
        // a pixel off square.
        rect.right = rect.left + rect.Height();
    } else if (rect.Width() < rect.Height()) {
        rect.top = (rect.top + rect.bottom) / 2 - rect.Width() / 2;
        rect.bottom = rect.top + rect.Width();
    }
    return rect;
}

// State 1 draws a check mark, state 2 the checkerboard, and other values leave a bare box. TRUE is
// returned even if the rectangle is too small to draw in.
BOOL CZaraVisualManagerVS2012::DrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, int nState, BOOL bEnabled,
                                            BOOL bPressed)
{
    if (pDC == nullptr || !IsColorMode())
        return CZaraWinXPThemeManager::DrawCheckBox(pDC, rect, bHighlighted, nState, bEnabled, bPressed);
    rect = CheckSquare(rect);
    if (rect.IsRectEmpty())
        return TRUE;
    // Pressed goes ahead of highlighted. An idle box in the dark theme is not filled, so what lies
    // behind it shows through.
    if (bPressed)
        pDC->FillRect(rect, &m_brHighlightDn);
    else if (bHighlighted)
        pDC->FillRect(rect, &m_brHighlight);
    else if (!IsDarkTheme())
        pDC->FillRect(rect, &m_brWhite);
    const COLORREF clrBorder = bEnabled ? look_vs2012_checks::BorderColor(*this, bHighlighted, bPressed)
                                        : g_globalData.m_clrBarShadow;
    pDC->Draw3dRect(rect, clrBorder, clrBorder);

    if (nState == 1) {
        if (m_bOwnCheckMark) {
            COLORREF clr = m_clrGlyphGray;
            // Disabled goes first, then pressed, then highlighted; the glyph states further down
            // follow the same order. Over a dark pressed fill the mark turns white to stay
            // visible.
            if (!bEnabled)
                clr = g_globalData.m_clrBarShadow;
            else if (bPressed)
                clr = CZaraDrawManager::IsDarkColor(m_clrHighlightDn) ? RGB(255, 255, 255) : s_clrAccent;
            else if (bHighlighted)
                clr = s_clrAccent;
            CRect rectMark = rect;
            // Whole-number quarters: a 13-pixel box loses 3 on each side, leaving 7 for the mark.
            rectMark.DeflateRect(rect.Width() / 4, rect.Height() / 4);
            // Adding 0.5 before the cast rounds a positive scale to the nearest whole number, so
            // 1.4 gives 1 and 1.5 gives 2.
            CZaraDrawManager(*pDC).DrawCheckMark(rectMark, clr, (int)(m_dblCheckMarkScale + 0.5));
            return TRUE;
        }
        int nGlyphState = MenuGlyphSet::StateGray;
        if (!bEnabled)
            nGlyphState = IsDarkTheme() ? MenuGlyphSet::StateDkGray : MenuGlyphSet::StateLtGray;
        else if (bPressed)
            nGlyphState =
                CZaraDrawManager::IsDarkColor(m_clrHighlightDn) ? MenuGlyphSet::StateWhite : MenuGlyphSet::StateBlack2;
        else if (bHighlighted)
            nGlyphState = MenuGlyphSet::StateBlack2;
        const CSize sizeGlyph = MenuGlyphSet::GetSize();
        // If the glyph is larger than the box in either direction, the box's own size is passed as
        // the drawing size.
        const BOOL bSmall = rect.Width() < sizeGlyph.cx || rect.Height() < sizeGlyph.cy;
        CRect rectGlyph = rect;
        if (!bSmall)
            rectGlyph.bottom--;
        MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdCheck, rectGlyph, nGlyphState, bSmall ? rect.Size() : CSize(0, 0));
    } else if (nState == 2) {
        // A checkerboard of the face and the DC's background colour.
        static const WORD kRows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
        CBitmap bmp;
        CBrush br;
        // If either GDI object cannot be created, the box keeps its fill and border without a
        // pattern.
        if (bmp.CreateBitmap(8, 8, 1, 1, kRows) && br.CreatePatternBrush(&bmp)) {
            CRect rectFill = rect;
            rectFill.DeflateRect(1, 1);
            // A monochrome pattern brush takes its two colours from the DC when it paints, so the
            // text colour must be set before the fill and put back after it.
            const COLORREF clrOld = pDC->SetTextColor(g_globalData.m_clrBarFace);
            pDC->FillRect(rectFill, &br);
            pDC->SetTextColor(clrOld);
        }
    }
    return TRUE;
}

// Paints in layers: the filled circle, the ring, then the dot. Like the check box, it returns TRUE
// when there is no room to draw.
BOOL CZaraVisualManagerVS2012::DrawRadioButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked,
                                               BOOL bEnabled, BOOL bPressed)
{
    if (pDC == nullptr || !IsColorMode())
        return CZaraWinXPThemeManager::DrawRadioButton(pDC, rect, bHighlighted, bChecked, bEnabled, bPressed);
    rect = CheckSquare(rect);
    if (rect.IsRectEmpty())
        return TRUE;
    CZaraDrawManager dm(*pDC);
    // Here -1 means no fill, which happens only for an idle button in the dark theme.
    COLORREF clrFill = IsDarkTheme() ? (COLORREF)-1 : RGB(255, 255, 255);
    if (bPressed)
        clrFill = m_clrHighlightDn;
    else if (bHighlighted)
        clrFill = m_clrHighlight;
    if (clrFill != (COLORREF)-1)
        dm.DrawEllipse(rect, clrFill, (COLORREF)-1);
    COLORREF clrBorder = look_vs2012_checks::BorderColor(*this, bHighlighted, bPressed);
    if (!bEnabled)
        clrBorder = IsDarkTheme() ? CZaraDrawManager::LightenColor(g_globalData.m_clrBarShadow, 0.7, FALSE)
                                  : CZaraDrawManager::DarkenColor(g_globalData.m_clrBarShadow, 0.1, FALSE);
    dm.DrawEllipse(rect, (COLORREF)-1, clrBorder);
    if (bChecked) {
        CRect rectDot = rect;
        // A third is taken off each side: a 13-pixel circle loses 4 and 4, leaving a dot of 5.
        rectDot.DeflateRect(rect.Width() / 3, rect.Height() / 3);
        COLORREF clrDot = bHighlighted ? m_clrAccentStrong : g_globalData.m_clrBarText;
        // Outside the dark theme the disabled dot reuses the ring's colour, so clrBorder must have
        // its final value by now.
        if (!bEnabled)
            clrDot = IsDarkTheme() ? g_globalData.m_clrBarShadow : clrBorder;
        dm.DrawEllipse(rectDot, clrDot, (COLORREF)-1);
    }
    return TRUE;
}
