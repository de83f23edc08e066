// The Visual Studio 2012 look of spin buttons: flat control-face buttons
// with a light inner frame, highlight fills for the hot and pressed one.

#include "CZaraVisualManagerVS2012.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraToolBarImages.h"
#include "MenuGlyphSet.h"
#include "ZaraLookControlsTable.h"
#include "ZaraLookQueries.h"

// Draws the two halves of a spin control, each as a face with an arrow glyph over it. The state
// bits are first turned into the index of the pressed and of the hot button, and one loop then
// paints both halves by comparing its counter with these. Controls that report the look's own
// style get flat faces here; for the others a pressed or hot half goes to OnFillHighlightedArea
// and a resting one to OnFillSpinButton. The frame of the hot button follows after the loop.
void CZaraVisualManagerVS2012::OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                                                 CZaraSpinButtonCtrl* pSpinCtrl)
{
    if (!IsColorMode()) {
        CZaraVisualManagerVS2010::OnDrawSpinButtons(pDC, rectSpin, nState, bOrientation, pSpinCtrl);
        return;
    }
    if (pDC == nullptr)
        return;
    // Button 0 is the upper one, or the right one of a horizontal control.
    CRect rects[2] = {rectSpin, rectSpin};
    int nGlyphs[2];
    if (bOrientation) {
        // The halves share one edge, so an odd size leaves no gap: a width of 17 gives the right
        // button 8 pixels and the left one 9.
        rects[0].left = rectSpin.right - rectSpin.Width() / 2;
        rects[1].right = rects[0].left;
        nGlyphs[0] = MenuGlyphSet::IdArrowRight;
        nGlyphs[1] = MenuGlyphSet::IdArrowLeft;
    } else {
        rects[0].bottom = rectSpin.bottom - rectSpin.Height() / 2;
        rects[1].top = rects[0].bottom;
        nGlyphs[0] = MenuGlyphSet::IdArrowUp;
        nGlyphs[1] = MenuGlyphSet::IdArrowDown;
    }
    const BOOL bDisabled = (nState & 0x10) != 0;
    // The low two bits hold the pressed button plus one, so 0 gives -1, which matches no button. A
    // state of 6 means button 1 pressed and button 0 hot.
    const int nPressed = bDisabled ? -1 : (nState & 3) - 1;
    // Bit 4 is tested before bit 8, so button 0 wins if both are set. A disabled control has
    // neither a hot nor a pressed button.
    const int nHot = bDisabled ? -1 : (nState & 4) != 0 ? 0 : (nState & 8) != 0 ? 1 : -1;
    CWnd* pSpinWnd = zara::look::Ask(zara::LookControls().pfnSpinWnd, (CWnd*)nullptr, pSpinCtrl);
    const BOOL bOwnStyle = pSpinWnd != nullptr && zara::look::Ask(zara::LookControls().pfnIsSpinLookStyled, FALSE, pSpinWnd);
    for (int i = 0; i < 2; ++i) {
        int nGlyphState = MenuGlyphSet::StateForColor(m_clrControlFace, TRUE);
        if (bOwnStyle) {
            // The control's own style: flat faces, its pressed or hot button
            // framed in the focused border colour.
            CBrush* pBrush = &m_brControlFace;
            COLORREF clrFace = m_clrControlFace;
            if (i == nPressed) {
                pBrush = &m_brHighlightDn;
                clrFace = m_clrHighlightDn;
            } else if (i == nHot) {
                pBrush = IsBlue() ? &m_brHighlight : &m_brAccentSoft;
                clrFace = IsBlue() ? m_clrHighlight : m_clrAccentSoft;
            }
            pDC->FillRect(rects[i], pBrush);
            if (i == nPressed || i == nHot)
                pDC->Draw3dRect(rects[i], m_clrFocusedBorder, m_clrFocusedBorder);
            // The arrow's shade is derived from the face just painted, so a new face colour must
            // be passed on here as well to keep the arrow readable.
            nGlyphState = MenuGlyphSet::StateForColor(clrFace, TRUE);
        } else if (i == nPressed || i == nHot) {
            const BOOL bPressed = i == nPressed;
            OnFillHighlightedArea(pDC, rects[i], bPressed ? &m_brHighlightDn : &m_brHighlight, nullptr);
            nGlyphState = MenuGlyphSet::StateForColor(bPressed ? m_clrHighlightDn : m_clrHighlight, TRUE);
        } else {
            OnFillSpinButton(pDC, pSpinWnd, rects[i], bDisabled);
        }
        MenuGlyphSet::Draw(pDC, nGlyphs[i], rects[i], bDisabled ? MenuGlyphSet::StateLtGray : nGlyphState);
    }
    if (nHot < 0)
        return;
    if (CZaraToolBarImages::s_bIsDrawOnGlass)
        CZaraDrawManager(*pDC).DrawRect(rects[nHot], (COLORREF)-1, m_clrMenuItemBorder);
    else
        pDC->Draw3dRect(rects[nHot], m_clrMenuItemBorder, m_clrMenuItemBorder);
}

void CZaraVisualManagerVS2012::OnFillSpinButton(CDC* pDC, CWnd* pSpin, CRect rect, BOOL bDisabled)
{
    if (pDC == nullptr)
        return;
    if (!IsColorMode() || CZaraToolBarImages::s_bIsDrawOnGlass) {
        OnFillBarGradient(pDC, pSpin, rect, bDisabled);
        return;
    }
    // OnDrawSpinButtons comes here with controls that are not look-styled, so its disabled buttons
    // take the bar face. A look-styled control keeps the control face even when disabled.
    const BOOL bOwnStyle = pSpin != nullptr && zara::look::Ask(zara::LookControls().pfnIsSpinLookStyled, FALSE, pSpin);
    pDC->FillRect(rect, bDisabled && !bOwnStyle ? &g_globalData.m_brBarFace : &m_brControlFace);
    // The light inner frame marks an enabled button; a disabled one stays a plain fill.
    if (!bDisabled)
        pDC->Draw3dRect(rect, g_globalData.m_clrBarHilite, g_globalData.m_clrBarHilite);
}
