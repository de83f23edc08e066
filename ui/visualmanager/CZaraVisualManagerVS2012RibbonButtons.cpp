// The Visual Studio 2012 look of single ribbon elements: flat fills of
// buttons (plain, split, in menus, on the status bar), edit boxes, the
// collapsed panel's button, standard glyphs instead of image shadows, the
// slider's channel and thumb, progress bars and hyperlinks.

#include "CZaraVisualManagerVS2012.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraToolBarImages.h"
#include "MenuGlyphSet.h"
#include "ZaraColorMath.h"
#include "ZaraLookRibbonTable.h"

namespace look_vs2012_elements {

// Paints a flat box in two independent steps, where a colour of (COLORREF)-1 skips the fill or the
// border. The GDI branch tests for that value itself, while the glass branch hands both colours on
// unchanged.
void FrameOnGlass(CDC* pDC, const CRect& rect, COLORREF clrFill, COLORREF clrBorder)
{
    // Plain GDI fills don't set the alpha channel that a glass surface is composed with, so this
    // case goes through the draw manager.
    if (CZaraToolBarImages::s_bIsDrawOnGlass) {
        CZaraDrawManager(*pDC).DrawRect(rect, clrFill, clrBorder);
        return;
    }
    if (clrFill != (COLORREF)-1)
        pDC->FillSolidRect(rect, clrFill);
    // The border comes after the fill because it covers the outermost pixels of the same
    // rectangle; equal colours on both sides make the frame flat.
    if (clrBorder != (COLORREF)-1)
        pDC->Draw3dRect(rect, clrBorder, clrBorder);
}

}  // namespace look_vs2012_elements

// Paints the background of one element and returns the text colour to go with it, or (COLORREF)-1
// when it has none to give. The cases are tested from special to general and each returns at once:
// edit boxes, menu items, unlit elements, plain buttons, then hot split buttons. Moving a case
// changes which rule wins.
COLORREF CZaraVisualManagerVS2012::OnFillRibbonButton(CDC* pDC, CZaraBaseRibbonElement* pButton)
{
    if (!IsColorMode())
        return CZaraVisualManagerXP::OnFillRibbonButton(pDC, pButton);
    if (pDC == nullptr)
        return (COLORREF)-1;
    const CZaraGlobalData& g = g_globalData;
    const zara::LookRibbonElement e = zara::look::RibbonState(pButton);
    // Must stay in step with OnDrawRibbonDefaultPaneButton, which calls back here just for the
    // quick access and compact cases that this test lets through.
    if (e.bCollapsedDefault && !e.bQuickAccess && !e.bCompactPlacement)
        return (COLORREF)-1;  // the collapsed panel's own drawing paints it

    const CRect rect = e.rect;
    const BOOL bMenuPanel = e.bInMenu && !e.bPaletteIcon;
    // Hot: under the mouse or open. Lit: hot, or holding the keyboard focus.
    const BOOL bHot = (e.bHighlighted || e.bDroppedDown) && !e.bDisabled;
    // Only bHot is masked by the disabled state, so a disabled element that holds the focus is
    // still lit.
    const BOOL bLit = bHot || e.bFocused;

    if (e.bIsEdit) {
        // Disabled wins over the alternate face. The text colour returned below is the same for
        // all three fills.
        const COLORREF clrFill = e.bDisabled            ? m_clrEditAreaDisabled
                                 : e.bEditAlternateFace ? m_clrRibbonEditBack
                                                        : m_clrEditArea;
        look_vs2012_elements::FrameOnGlass(pDC, rect, clrFill, g.m_clrBarShadow);
        return g.m_clrBarText;
    }
    if (e.bMenuMode && !e.bQuickAccess) {
        // The lit fill hides the checked one. When neither applies the background is left as it
        // is, and only the glyph colour is returned.
        if (bLit)
            pDC->FillSolidRect(rect, IsDarkTheme() ? CZaraDrawManager::DarkenColor(m_clrAccentMedium, 0.1, FALSE)
                                                   : m_clrAccentStrong);
        else if (!e.bDisabled && e.bHasFirstSubItem && e.bChecked)
            pDC->FillSolidRect(rect, m_clrAccentMedium);
        return GetMenuItemGlyphColor(pButton);
    }
    // Nothing is painted for an unlit element, checked or not; only the text colour depends on
    // where it sits. White on the status bar is used only while an accent colour is set.
    if (!bLit) {
        if (e.bOnStatusBar)
            return IsAccentColorSet() ? RGB(255, 255, 255) : (COLORREF)-1;
        if (e.bIsCaptionButton && e.bCaptionOnBar)
            return RGB(255, 255, 255);
        return (COLORREF)-1;
    }
    // With the focus alone, an element on a menu panel gets no fill; it has to be hot as well.
    if (e.bFocused && bMenuPanel && !bHot)
        return (COLORREF)-1;

    // An empty command rectangle marks a button that isn't split. rectMenu then stays empty too,
    // which the text colour choice further down relies on.
    CRect rectCommand = e.rectCommand, rectMenu(0, 0, 0, 0);
    if (!rectCommand.IsRectEmpty()) {
        rectMenu = e.rectMenu;
        // Makes room for the split frame by pulling the parts off the outer edge and away from
        // each other. A command part of (0,0,30,20) becomes (0,1,29,19) and a menu part of
        // (30,0,42,20) becomes (31,1,42,19), leaving columns 29 and 30 clear.
        if (e.bSplitFrame) {
            rectCommand.top++;
            rectCommand.right--;
            rectCommand.bottom--;
            rectMenu.left++;
            rectMenu.top++;
            rectMenu.bottom--;
        }
    }
    COLORREF clrText = (COLORREF)-1;

    // A plain button, or a split button that only holds the focus.
    if (rectCommand.IsRectEmpty() || !bHot) {
        if (e.bOnStatusBar)
            return OnDrawRibbonElementFrame(pDC, pButton);
        // bHot excludes disabled elements, so one gets this far only by holding the focus. It is
        // framed without a fill.
        if (e.bDisabled && e.bChecked) {
            pDC->Draw3dRect(rect, m_clrHighlightDn, m_clrHighlightDn);
            return (COLORREF)-1;
        }
        const BOOL bDown = (e.bPressed || e.bDroppedDown) && !bMenuPanel;
        CBrush* pBrush = bDown ? &m_brHighlightDn : &m_brHighlight;
        CRect rectFill = rect;
        if (e.bPaletteIcon)
            rectFill.DeflateRect(1, 1);
        // Checked: the checked highlight under the mouse; with the focus
        // alone, the pressed highlight (the plain highlight for a palette icon).
        if (e.bChecked && !bMenuPanel) {
            // Replaces the brush picked above, so a checked button under the mouse shows the
            // checked highlight even while it is pressed.
            pBrush = bHot ? &m_brHighlightChecked : e.bPaletteIcon ? &m_brHighlight : &m_brHighlightDn;
            // Only a button without a menu part takes the pressed text colour here; a checked
            // split button with just the focus keeps (COLORREF)-1.
            if (pBrush == &m_brHighlightDn && rectMenu.IsRectEmpty())
                clrText = m_clrTextPressed;
        }
        OnFillHighlightedArea(pDC, rectFill, pBrush, nullptr);
        if (bDown && !e.bFocused)
            clrText = m_clrTextPressed;
        return clrText;
    }

    // A hot split button: one part filled, the other framed.
    CRect rectFramed;
    // The part being worked with is filled and the other one framed. A checked button also fills
    // the command part, so the frame drawn at the end lies over that fill.
    if (e.bMenuAreaPressed) {
        OnFillHighlightedArea(pDC, rectMenu, e.bPressed ? &m_brHighlightDn : &m_brHighlight, nullptr);
        if (e.bChecked)
            OnFillHighlightedArea(pDC, rectCommand, &m_brHighlightDn, nullptr);
        rectFramed = rectCommand;
    } else {
        if (e.bPressed || e.bDroppedDown) {
            // Uses the full rectangle, not the two trimmed parts, so the gap between them is
            // filled as well and the button looks like one piece.
            OnFillHighlightedArea(pDC, rect, &m_brHighlightDn, nullptr);
            return m_clrTextPressed;
        }
        // While the command part is the active one, the checked state shows in the menu part.
        if (e.bChecked)
            OnFillHighlightedArea(pDC, rectMenu, &m_brHighlightDn, nullptr);
        OnFillHighlightedArea(pDC, rectCommand, &m_brHighlight, nullptr);
        rectFramed = rectMenu;
    }
    pDC->Draw3dRect(rectFramed, m_clrHighlightDn, m_clrHighlightDn);
    // Still (COLORREF)-1 here, since clrText is changed only in the plain button branch, which
    // returns by itself.
    return clrText;
}

// Draws the background first, then the content over it. Quick access and compact buttons get the
// ordinary button fill; the others get a flat fill and a framed box behind the image.
void CZaraVisualManagerVS2012::OnDrawRibbonDefaultPaneButton(CDC* pDC, CZaraRibbonButton* pButton)
{
    if (!IsColorMode()) {
        CZaraVisualManager::OnDrawRibbonDefaultPaneButton(pDC, pButton);
        return;
    }
    CZaraBaseRibbonElement* pElement = zara::look::RibbonElement(pButton, zara::RibbonKindButton);
    if (pDC == nullptr || pElement == nullptr)
        return;
    const CZaraGlobalData& g = g_globalData;
    const zara::LookRibbonElement e = zara::look::RibbonState(pElement);
    if (e.bQuickAccess || e.bCompactPlacement) {
        OnFillRibbonButton(pDC, pElement);
    } else {
        CRect rect = e.rect;
        // Leaves the last pixel column unpainted. The image box below is still centred on the full
        // e.rect.
        rect.right--;
        const COLORREF clrBase = IsDarkTheme() ? g.m_clrBarLight : g.m_clrBarShadow;
        if (e.bDroppedDown)
            pDC->FillSolidRect(rect, clrBase);
        else if (e.bHighlighted || e.bFocused)
            pDC->FillSolidRect(rect, zara::ScaleColorPercent(clrBase, 103));

        // The box round the large image.
        const CSize sizeImage = zara::LookRibbon().pfnGetImageSize != nullptr
                                    ? zara::LookRibbon().pfnGetImageSize(pElement, 0)
                                    : CSize(0, 0);
        // Centres the box horizontally and starts the image 10 pixels down. For a button at (0,0)
        // that is 60 wide with a 32 by 32 image, nLeft is 30 - 16 = 14, the image area is
        // (14,10,46,42), and the 5 pixel margin makes it (9,5,51,47). Without the size hook the
        // image counts as 0 by 0 and a 10 by 10 box remains.
        const int nLeft = e.rect.CenterPoint().x - sizeImage.cx / 2;
        CRect rectBox(nLeft, e.rect.top + 10, nLeft + sizeImage.cx, e.rect.top + 10 + sizeImage.cy);
        rectBox.InflateRect(5, 5);
        pDC->FillRect(rectBox, &g_globalData.m_brBarFace);
        const COLORREF clrFrame =
            IsDarkTheme() && (e.bHighlighted || e.bDroppedDown) ? m_clrAccentStrong : m_clrMenuBorder;
        pDC->Draw3dRect(rectBox, clrFrame, clrFrame);
    }
    OnDrawRibbonDefaultPaneButtonContent(pDC, pButton);
}

BOOL CZaraVisualManagerVS2012::OnDrawRibbonButtonImageShadow(CDC* pDC, CZaraBaseRibbonElement* pElement,
                                                            int nImageID, CRect rectImage)
{
    if (!IsColorMode())
        return CZaraVisualManager::OnDrawRibbonButtonImageShadow(pDC, pElement, nImageID, rectImage);
    if (pDC == nullptr)
        return FALSE;
    // The flat look draws the standard glyph itself, not a shadow under it.
    const zara::LookRibbonElement e = zara::look::RibbonState(pElement);
    // An open element always counts as down; a pressed one counts only while bPressedUnderMouse is
    // set.
    const BOOL bDown = e.bPressedUnderMouse ? (e.bPressed || e.bDroppedDown) : e.bDroppedDown;
    int nState = MenuGlyphSet::StateBlack;
    // The first match wins: disabled, then white images, then down. A collapsed panel's button
    // skips the down case and keeps the black glyph even when open.
    if (e.bDisabled)
        nState = IsDarkTheme() ? MenuGlyphSet::StateDkGray : MenuGlyphSet::StateLtGray;
    else if (e.bWhiteImages)
        nState = MenuGlyphSet::StateWhite;
    else if (bDown && !e.bCollapsedDefault)
        nState = MenuGlyphSet::StateForColor(m_clrHighlightDn, TRUE);
    return MenuGlyphSet::Draw(pDC, nImageID, rectImage, nState);
}

// In colour mode the two highlight flags have no effect; they matter only to the base class.
// Disabled is tested before read-only and so wins.
COLORREF CZaraVisualManagerVS2012::GetRibbonEditBackgroundColor(CZaraRibbonEditCtrl* pEdit, BOOL bIsHighlighted,
                                                                BOOL bIsPaneHighlighted, BOOL bIsDisabled)
{
    if (!IsColorMode())
        return CZaraVisualManagerXP::GetRibbonEditBackgroundColor(pEdit, bIsHighlighted, bIsPaneHighlighted,
                                                                  bIsDisabled);
    if (bIsDisabled)
        return m_clrEditAreaDisabled;
    CWnd* pWnd = pEdit != nullptr && zara::LookRibbon().pfnEditWnd != nullptr ? zara::LookRibbon().pfnEditWnd(pEdit)
                                                                               : nullptr;
    // The window may not have been created yet, and GetStyle needs a valid handle, so the handle
    // is tested first. A read-only box gets the same colour as the alternate face in
    // OnFillRibbonButton.
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && (pWnd->GetStyle() & ES_READONLY) != 0)
        return m_clrRibbonEditBack;
    return m_clrEditArea;
}

COLORREF CZaraVisualManagerVS2012::GetRibbonEditTextColorDisabled(CZaraRibbonEditCtrl* pEdit, BOOL bIsHighlighted,
                                                                  BOOL bIsDisabled)
{
    // Despite the name, this also answers for enabled boxes in the dark theme, with the bar text
    // colour. An enabled box in a light theme goes to the base class.
    if (IsColorMode() && (IsDarkTheme() || bIsDisabled))
        return bIsDisabled ? m_clrTextDisabled : g_globalData.m_clrBarText;
    return CZaraVisualManager::GetRibbonEditTextColorDisabled(pEdit, bIsHighlighted, bIsDisabled);
}

void CZaraVisualManagerVS2012::OnDrawRibbonSliderChannel(CDC* pDC, CZaraRibbonSlider* pSlider, CRect rect)
{
    if (!IsColorMode()) {
        CZaraVisualManager::OnDrawRibbonSliderChannel(pDC, pSlider, rect);
        return;
    }
    const zara::LookRibbonElement e =
        zara::look::RibbonState(zara::look::RibbonElement(pSlider, zara::RibbonKindSlider));
    // On the quick access bar a slider is treated as horizontal whatever its style says. The thumb
    // repeats this test, and the two must agree or the thumb won't match its channel.
    const BOOL bVert = (e.dwSliderStyle & 0x2) != 0 && !e.bQuickAccess;
    OnDrawSliderChannel(pDC, nullptr, bVert, rect, CZaraToolBarImages::s_bIsDrawOnGlass);
}

void CZaraVisualManagerVS2012::OnDrawRibbonSliderThumb(CDC* pDC, CZaraRibbonSlider* pSlider, CRect rect,
                                                       BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled)
{
    if (!IsColorMode()) {
        CZaraVisualManager::OnDrawRibbonSliderThumb(pDC, pSlider, rect, bIsHighlighted, bIsPressed, bIsDisabled);
        return;
    }
    CZaraBaseRibbonElement* pElement = zara::look::RibbonElement(pSlider, zara::RibbonKindSlider);
    BOOL bVert = FALSE, bLeftTop = FALSE, bRightBottom = FALSE;
    // Without an element all three flags stay FALSE and the thumb is still drawn, as a horizontal
    // one.
    if (pElement != nullptr) {
        const zara::LookRibbonElement e = zara::look::RibbonState(pElement);
        const DWORD dwStyle = e.dwSliderStyle;
        bVert = (dwStyle & 0x2) != 0 && !e.bQuickAccess;
        // Bit 0x8 sets both sides and overrides 0x4. Without it, 0x4 sets left/top only and a
        // clear 0x4 sets right/bottom only, so a style of 0 gives FALSE and TRUE.
        bLeftTop = (dwStyle & 0x8) != 0 || (dwStyle & 0x4) != 0;
        bRightBottom = (dwStyle & 0x8) != 0 || (dwStyle & 0x4) == 0;
    }
    OnDrawSliderThumb(pDC, nullptr, rect, bIsHighlighted, bIsPressed, bIsDisabled, bVert, bLeftTop, bRightBottom,
                      CZaraToolBarImages::s_bIsDrawOnGlass);
}

// Paints back, done part and border in that order, on glass or with GDI. In colour mode
// bInfiniteMode is not used, so the bar shows just the chunk it is given.
void CZaraVisualManagerVS2012::OnDrawRibbonProgressBar(CDC* pDC, CZaraRibbonProgressBar* pProgress,
                                                       CRect rectProgress, CRect rectChunk, BOOL bInfiniteMode)
{
    if (!IsColorMode()) {
        CZaraVisualManager2003::OnDrawRibbonProgressBar(pDC, pProgress, rectProgress, rectChunk, bInfiniteMode);
        return;
    }
    if (pDC == nullptr)
        return;
    zara::LookRibbonElement e;
    zara::look::ProgressBarState(pProgress, e);
    const BOOL bOnStatusBar = e.bOnStatusBar;
    const COLORREF clrBorder = bOnStatusBar ? g_globalData.m_clrBarHilite : g_globalData.m_clrBtnDkShadow;
    // In a light theme away from the status bar the back isn't filled, and whatever is already
    // there shows through.
    const BOOL bFillBack = bOnStatusBar || IsDarkTheme();
    CRect rectDone = rectChunk;
    // Keeps the done part one pixel inside the chunk, clear of the border: (0,0,50,10) becomes
    // (1,1,49,9).
    rectDone.DeflateRect(1, 1);
    if (CZaraToolBarImages::s_bIsDrawOnGlass) {
        CZaraDrawManager dm(*pDC);
        if (bFillBack)
            dm.DrawRect(rectProgress, m_clrAccentSoft, (COLORREF)-1);
        if (!rectChunk.IsRectEmpty())
            dm.DrawRect(rectDone, Accent(), (COLORREF)-1);
        dm.DrawRect(rectProgress, (COLORREF)-1, clrBorder);
        return;
    }
    if (bFillBack)
        pDC->FillRect(rectProgress, &m_brAccentSoft);
    if (!rectChunk.IsRectEmpty())
        pDC->FillRect(rectDone, &m_brAccent);
    pDC->Draw3dRect(rectProgress, clrBorder, clrBorder);
}

COLORREF CZaraVisualManagerVS2012::GetRibbonHyperlinkTextColor(CZaraRibbonLinkCtrl* pHyperLink)
{
    // Read before the mode test because the disabled flag is part of that test.
    const zara::LookRibbonElement e =
        zara::look::RibbonState(zara::look::RibbonElement(pHyperLink, zara::RibbonKindLink));
    if (!IsColorMode() || e.bDisabled || !IsAccentColorSet())
        return CZaraVisualManagerVS2010::GetRibbonHyperlinkTextColor(pHyperLink);
    const BOOL bDark = IsDarkTheme();
    if (!e.bOnStatusBar) {
        if (bDark)
            return e.bPressed ? Accent() : m_clrAccentStrong;
        return e.bPressed ? m_clrAccentStrong : m_clrAccentMedium;
    }
    // With no status bar colour set, the link takes its colour from the theme's own palette.
    if (s_clrStatusBar == (COLORREF)-1) {
        if (bDark)
            return e.bPressed ? m_clrHighlight : m_clrAccentStrong;
        return e.bPressed ? m_clrAccentSoft : m_clrHighlight;
    }
    // Derives the link colour from the custom status bar colour by raising its lightness to 0.97,
    // a near-white tint; a pressed link is a step darker.
    const COLORREF clrLight = CZaraDrawManager::ColorWithLightness(s_clrStatusBar, 0.97);
    return e.bPressed ? CZaraDrawManager::DarkenColor(clrLight, 0.1, FALSE) : clrLight;
}

int CZaraVisualManagerVS2012::GetRibbonPopupBorderSize(const CZaraRibbonPanelMenuBar* pPopup)
{
    // The hook and the popup are both tested before the call, and if either is null the base class
    // decides the size.
    if (IsColorMode() && pPopup != nullptr && zara::LookRibbon().pfnIsPopupBorderless != nullptr &&
        zara::LookRibbon().pfnIsPopupBorderless(pPopup))
        return 0;
    return CZaraVisualManager::GetRibbonPopupBorderSize(pPopup);
}

// The result is TRUE or FALSE in a COLORREF, the same for every button. It must not be painted
// with: TRUE would read as RGB(1, 0, 0), almost black.
COLORREF CZaraVisualManagerVS2012::GetRibbonButtonHighlightColor(CZaraBaseRibbonElement* /*pButton*/)
{
    // A yes-or-no answer: text on the ribbon background is pale.
    return IsColorMode() && CZaraDrawManager::IsPaleColor(GetRibbonBackgroundTextColor()) ? TRUE : FALSE;
}
