// The Visual Studio 2010 look of themed items (flat highlight fills with a
// one-pixel frame), ribbon element colours and ribbon status bar panes.

#include "CZaraVisualManagerVS2010.h"

#include "CZaraGlobalData.h"
#include "CZaraWnd.h"
#include "ZaraLookHelpers.h"
#include "ZaraLookRibbonTable.h"

namespace look_vs2010_items {

// These values are compared with the whole state and not tested as bits. A state of 0x41, selected
// and hot together, equals none of them.
const UINT kSelected = 0x1;
const UINT kHot = 0x40;
const UINT kHotOtherSide = 0x800;

// The window asks for the look's items: a library window in its style.
BOOL IsThemedItemWindow(CWnd* pWnd)
{
    // DYNAMIC_DOWNCAST gives null for a null window or one of another class, so both count as not
    // themed.
    const CZaraWnd* pZaraWnd = DYNAMIC_DOWNCAST(CZaraWnd, pWnd);
    return pZaraWnd != nullptr && pZaraWnd->IsVisualManagerStyle();
}

}  // namespace look_vs2010_items

// Fills and frames an item one pixel inside its rectangle. A window that does not ask for the
// look's items goes to the base; a disabled one, or a state that matches none of the three
// constants, gets no drawing at all.
void CZaraVisualManagerVS2010::OnDrawItemThemed(CDC* pDC, CWnd* pWnd, CRect rect, UINT uiState)
{
    using namespace look_vs2010_items;
    if (!IsColorMode() || !IsThemedItemWindow(pWnd)) {
        CZaraVisualManagerVS2008::OnDrawItemThemed(pDC, pWnd, rect, uiState);
        return;
    }
    if (pDC == nullptr || zara::look::IsDisabledWindow(pWnd))
        return;
    rect.DeflateRect(1, 1);
    if (uiState == kSelected)
        OnFillHighlightedArea(pDC, rect, &m_brHighlightDn, nullptr);
    else if (uiState == kHot || uiState == kHotOtherSide)
        OnFillHighlightedArea(pDC, rect, &m_brHighlight, nullptr);
    else
        return;
    // Reached only after one of the fills; the frame is drawn last so that the highlight does not
    // cover it.
    pDC->Draw3dRect(rect, m_clrMenuItemBorder, m_clrMenuItemBorder);
}

void CZaraVisualManagerVS2010::GetRibbonSliderColors(CZaraRibbonSlider* pSlider, BOOL bIsHighlighted,
                                                     BOOL bIsPressed, BOOL bIsDisabled, COLORREF& clrLine,
                                                     COLORREF& clrFill)
{
    if (!IsColorMode()) {
        CZaraVisualManagerVS2008::GetRibbonSliderColors(pSlider, bIsHighlighted, bIsPressed, bIsDisabled, clrLine,
                                                        clrFill);
        return;
    }
    // clrFill is left as the caller passed it when the slider is disabled, so the caller must have
    // given it a value beforehand.
    if (bIsDisabled) {
        clrLine = g_globalData.m_clrBarShadow;
        return;
    }
    clrLine = g_globalData.m_clrBarDkShadow;
    // A press counts only together with the highlight. A slider that is pressed but not
    // highlighted gets the plain bar face.
    if (bIsHighlighted && bIsPressed)
        clrFill = m_clrHighlightDn;
    else if (bIsHighlighted)
        clrFill = m_clrHighlight;
    else
        clrFill = g_globalData.m_clrBarFace;
}

COLORREF CZaraVisualManagerVS2010::OnDrawRibbonStatusBarPaneBorder(CDC* pDC, CZaraRibbonStatusBar* pBar,
                                                                   CZaraRibbonStatusBarPane* pPane)
{
    // The element's state is read once into e, and the tests and the drawing below all work on
    // that copy.
    const zara::LookRibbonElement e =
        zara::look::RibbonState(zara::look::RibbonElement(pPane, zara::RibbonKindStatusBarPane));
    if (!IsColorMode() || e.bDisabled)
        return CZaraVisualManagerVS2008::OnDrawRibbonStatusBarPaneBorder(pDC, pBar, pPane);
    // Nothing is painted for a pane at rest; white is its returned colour. A highlighted pane
    // returns -1 instead, even when pDC is null and the drawing is skipped.
    if (!e.bHighlighted)
        return RGB(255, 255, 255);
    if (pDC != nullptr) {
        CRect rect = e.rect;
        rect.DeflateRect(1, 1);
        OnFillHighlightedArea(pDC, rect, e.bPressed ? &m_brHighlightDn : &m_brHighlight, nullptr);
        pDC->Draw3dRect(rect, m_clrMenuItemBorder, m_clrMenuItemBorder);
    }
    return (COLORREF)-1;
}

COLORREF CZaraVisualManagerVS2010::GetRibbonHyperlinkTextColor(CZaraRibbonLinkCtrl* pHyperLink)
{
    const zara::LookRibbonElement e =
        zara::look::RibbonState(zara::look::RibbonElement(pHyperLink, zara::RibbonKindLink));
    // The fixed blues apply only to an enabled link on a status bar; elsewhere the base colour is
    // used.
    if (!IsColorMode() || e.bDisabled || !e.bOnStatusBar)
        return CZaraVisualManagerVS2008::GetRibbonHyperlinkTextColor(pHyperLink);
    // Light blue on the dark status bar.
    return e.bHighlighted ? RGB(174, 222, 241) : RGB(135, 206, 235);
}
