// The Visual Studio 2012 look of toolbar and menu-bar buttons and popup
// menu items: a hot button is a flat rectangle of the highlight colour, a
// pressed or checked one takes the accent colours, an open menu-bar button
// joins its popup menu.

#include "CZaraVisualManagerVS2012.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraToolBarImages.h"
#include "MenuGlyphSet.h"
#include "ZaraLookQueries.h"
#include "ZaraLookState.h"

#include <vssym32.h>

namespace look_vs2012_buttons {

// Gives nullptr as the default answer, so callers pass the result on to class tests without
// assuming that there is a parent.
CWnd* ButtonParent(CZaraToolbarButton* pButton)
{
    return zara::look::Ask(zara::LookToolbars().pfnButtonParentWnd, (CWnd*)nullptr, pButton);
}

// The button's parent bar keeps a dialog's system colours.
BOOL IsOnDialogColorsBar(CZaraToolbarButton* pButton)
{
    CWnd* pParent = ButtonParent(pButton);
    // The docking library sits above this one, so the bar is only declared here;
    // CWnd is its first base, so the window's pointer is the bar's.
    return zara::IsKindOfClassName(pParent, "CZaraBaseControlBar") &&
           ZaraLookState::IsInDialogColors(reinterpret_cast<CZaraBaseControlBar*>(pParent));
}

BOOL IsDroppedDown(CZaraToolbarButton* pButton)
{
    // The kind is tested first, so the drop-down query is put only to menu buttons; any other
    // button counts as closed.
    return ZaraLookState::IsButtonKindOf(pButton, "CZaraToolbarMenuButton") &&
           zara::look::Ask(zara::LookToolbars().pfnIsButtonDroppedDown, FALSE, pButton);
}

// The button paints its own interior.
BOOL IsInteriorSkipped(CZaraToolbarButton* pButton)
{
    return zara::look::Ask(zara::LookToolbars().pfnIsButtonInteriorSkipped, FALSE, pButton);
}

BOOL HasStyle(CZaraToolbarButton* pButton, UINT nBit)
{
    return (ZaraLookState::ButtonStyle(pButton) & nBit) != 0;
}

BOOL IsDisabledForText(CZaraToolbarButton* pButton)
{
    // While toolbars are being customized, the label is greyed by whether the button can be
    // edited, and its disabled style is ignored.
    return ZaraLookState::IsCustomizeMode() ? !ZaraLookState::IsButtonEditable(pButton)
                                            : HasStyle(pButton, ZaraLookState::kButtonDisabled);
}

// The brush and the colour must stand for the same shade, as only one of them is used: the colour
// on glass, where the draw manager paints, and the brush elsewhere. The -1 means no border.
void FillGlassAware(CDC* pDC, const CRect& rect, CBrush& br, COLORREF clr)
{
    if (CZaraToolBarImages::s_bIsDrawOnGlass)
        CZaraDrawManager(*pDC).DrawRect(rect, clr, (COLORREF)-1);
    else
        pDC->FillRect(rect, &br);
}

}  // namespace look_vs2012_buttons

// Sorts the button into cases, the first match painting and returning: skipped interiors, dark
// theme on a dialog-coloured bar, blue hot and checked, then everything that is not an open menu
// button. Only open buttons outside popup menus reach the drawing at the end.
void CZaraVisualManagerVS2012::OnFillButtonInterior(CDC* pDC, CZaraToolbarButton* pButton, CRect rect,
                                                    ButtonState state)
{
    using namespace look_vs2012_buttons;
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManagerVS2010::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    if (IsInteriorSkipped(pButton))
        return;
    const BOOL bChecked = HasStyle(pButton, ZaraLookState::kButtonChecked);
    if (IsDarkTheme() && IsOnDialogColorsBar(pButton)) {
        if (state == BtnStateRegular)
            return;
        if (m_hThemeToolBar != nullptr && m_pfDrawThemeBackground != nullptr) {
            // The order sets the priority: disabled first, then pressed while hot, then checked,
            // then hot. A button both checked and hot gets TS_HOTCHECKED, while a pressed and
            // checked one under the mouse shows as TS_PRESSED.
            int nState = TS_NORMAL;
            if (HasStyle(pButton, ZaraLookState::kButtonDisabled))
                nState = TS_DISABLED;
            else if (HasStyle(pButton, ZaraLookState::kButtonPressed) && state == BtnStateHighlighted)
                nState = TS_PRESSED;
            else if (bChecked)
                nState = state == BtnStateHighlighted ? TS_HOTCHECKED : TS_CHECKED;
            else if (state == BtnStateHighlighted)
                nState = TS_HOT;
            m_pfDrawThemeBackground(m_hThemeToolBar, pDC->GetSafeHdc(), TP_BUTTON, nState, &rect, nullptr);
        } else if (state == BtnStateHighlighted) {
            CZaraDrawManager(*pDC).DrawRect(rect, g_globalData.m_clrBtnLight, g_globalData.m_clrBtnShadow);
        } else {
            CZaraDrawManager(*pDC).DrawRect(rect, g_globalData.m_clrBtnFace, g_globalData.m_clrBtnDkShadow);
        }
        return;
    }
    if (IsBlue() && state == BtnStateHighlighted && bChecked) {
        pDC->FillSolidRect(rect, CZaraDrawManager::LightenColor(m_clrHighlight, 0.12, FALSE));
        return;
    }
    // Only lays a base colour: there is no return, so the normal handling below still runs on top
    // of it.
    if (IsBlue() && state == BtnStateRegular && ZaraLookState::IsButtonKindOf(pButton, "CCustomizeButton"))
        pDC->FillSolidRect(rect, RGB(220, 224, 236));

    CWnd* pParent = ButtonParent(pButton);
    if (!IsDroppedDown(pButton) || zara::IsKindOfClassName(pParent, "CZaraPopupMenuBar")) {
        CZaraVisualManagerXP::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    if (!zara::IsKindOfClassName(pParent, "CZaraMenuBar")) {
        // An open button on an ordinary toolbar has no joined side; it is a plain fill, one pixel
        // narrower at the left and right.
        rect.DeflateRect(1, 0);
        FillGlassAware(pDC, rect, m_brHighlightDn, m_clrHighlightDn);
        return;
    }
    // The side that touches the popup stays open.
    CRect rectInner = rect;
    // The inner area starts one pixel inside on all sides, and the switch pushes one side back out
    // to the edge. For a button from (10, 0) to (60, 20) it is (11, 1) to (59, 19), and direction
    // 1 moves the bottom back to 20.
    rectInner.DeflateRect(1, 1);
    switch (zara::look::Ask(zara::LookToolbars().pfnMenuButtonDropDirection, 0, pButton)) {
    case 1:
        rectInner.bottom = rect.bottom;
        break;
    case 2:
        rectInner.top = rect.top;
        break;
    case 3:
        rectInner.right = rect.right;
        break;
    case 4:
        rectInner.left = rect.left;
        break;
    default:
        // With no direction from 1 to 4, a horizontal button opens at the top and a vertical one
        // keeps all four border lines.
        if (zara::look::Ask(zara::LookToolbars().pfnIsButtonHorizontal, TRUE, pButton))
            rectInner.top = rect.top;
        break;
    }
    if (CZaraToolBarImages::s_bIsDrawOnGlass) {
        CZaraDrawManager dm(*pDC);
        dm.DrawRect(rect, (COLORREF)-1, m_clrLightFace);
        dm.DrawRect(rectInner, m_clrMenuBackground, (COLORREF)-1);
    } else {
        // The border must come first: the fill then covers the border line on the open side, which
        // joins the button to its menu. The glass branch keeps the same order.
        pDC->Draw3dRect(rect, m_clrMenuBorder, m_clrMenuBorder);
        pDC->FillRect(rectInner, &m_brMenuBackground);
    }
}

void CZaraVisualManagerVS2012::OnDrawButtonBorder(CDC* pDC, CZaraToolbarButton* pButton, CRect rect,
                                                  ButtonState state)
{
    using namespace look_vs2012_buttons;
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManagerVS2010::OnDrawButtonBorder(pDC, pButton, rect, state);
        return;
    }
    if (IsInteriorSkipped(pButton) || (IsDarkTheme() && IsOnDialogColorsBar(pButton)))
        return;
    // Here -1 means no border and remains so unless a case below picks a colour.
    COLORREF clr = (COLORREF)-1;
    // In the blue theme a hot or pressed button that is not open gets the menu item border. A
    // CCustomizeButton in that state gets none, even if checked, because the checked case is an
    // else branch.
    if (IsBlue() && state != BtnStateRegular && !IsDroppedDown(pButton)) {
        if (!ZaraLookState::IsButtonKindOf(pButton, "CCustomizeButton"))
            clr = m_clrMenuItemBorder;
    } else if (HasStyle(pButton, ZaraLookState::kButtonChecked)) {
        // A checked button that is disabled has a grey shadow border, except in customize mode,
        // where it is drawn like an enabled one.
        if (HasStyle(pButton, ZaraLookState::kButtonDisabled) && !ZaraLookState::IsCustomizeMode())
            clr = g_globalData.m_clrBarShadow;
        else
            clr = IsBlue() ? m_clrMenuItemBorder : m_clrAccentSoft;
    }
    if (clr == (COLORREF)-1)
        return;
    if (CZaraToolBarImages::s_bIsDrawOnGlass)
        CZaraDrawManager(*pDC).DrawRect(rect, (COLORREF)-1, clr);
    else
        pDC->Draw3dRect(rect, clr, clr);
}

// Tells the kind of highlight by the address of the brush, not by its colour. Callers have to pass
// this object's own m_brHighlight or m_brHighlightDn; outside the blue theme any other brush
// paints nothing when a button is given.
void CZaraVisualManagerVS2012::OnFillHighlightedArea(CDC* pDC, CRect rect, CBrush* pBrush,
                                                     CZaraToolbarButton* pButton)
{
    using namespace look_vs2012_buttons;
    if (pDC == nullptr || !IsColorMode() || pButton == nullptr || IsBlue()) {
        CZaraVisualManagerVS2010::OnFillHighlightedArea(pDC, rect, pBrush, pButton);
        return;
    }
    COLORREF clr = (COLORREF)-1;
    // Popup menu items and bar buttons share the brush but not the colour, so the parent's class
    // decides. For the second brush, a checked button takes the ordinary highlight colour.
    if (pBrush == &m_brHighlight)
        clr = zara::IsKindOfClassName(ButtonParent(pButton), "CZaraPopupMenuBar") ? m_clrPressedTop : m_clrHighlight;
    else if (pBrush == &m_brHighlightDn)
        clr = HasStyle(pButton, ZaraLookState::kButtonChecked) ? m_clrHighlight : m_clrHighlightDn;
    if (clr != (COLORREF)-1)
        CZaraDrawManager(*pDC).DrawRect(rect, clr, (COLORREF)-1);
}

void CZaraVisualManagerVS2012::OnHighlightMenuItem(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect,
                                                   COLORREF& clrText)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManagerVS2010::OnHighlightMenuItem(pDC, pButton, rect, clrText);
        return;
    }
    CZaraToolbarButton* pBase = ZaraLookState::MenuButtonBase(pButton);
    if (look_vs2012_buttons::HasStyle(pBase, ZaraLookState::kButtonDisabled)) {
        // A disabled item gets only an outline, and clrText keeps the value the caller gave it.
        rect.DeflateRect(1, 0);
        pDC->Draw3dRect(rect, m_clrSeparatorLight, m_clrSeparatorLight);
        return;
    }
    rect.DeflateRect(2, 0);
    // The member brush itself is passed because OnFillHighlightedArea recognises it by address; a
    // copy of the same colour would leave the item without a highlight.
    OnFillHighlightedArea(pDC, rect, &m_brHighlight, pBase);
    clrText = GetHighlightedMenuItemTextColor(pButton);
}

// Goes from the special cases to the general: earlier looks, dialog-coloured bars, disabled,
// skipped interiors, open, pressed, and last the plain bar text. Disabled is tested before all the
// state colours, so a greyed label cannot take a hot or pressed colour.
COLORREF CZaraVisualManagerVS2012::GetToolbarButtonTextColor(CZaraToolbarButton* pButton, ButtonState state)
{
    using namespace look_vs2012_buttons;
    CWnd* pParent = ButtonParent(pButton);
    const BOOL bSkipped = IsInteriorSkipped(pButton);
    // The blue theme normally leaves the colour to the Visual Studio 2010 look, but not for a
    // button with a skipped interior, whose label is coloured below.
    if (!IsColorMode() || ZaraLookState::IsButtonKindOf(pButton, "CZaraOutlookButton") || (IsBlue() && !bSkipped) ||
        (state == BtnStateRegular && ZaraLookState::IsRebarOrInRebar(pParent)))
        return CZaraVisualManagerVS2010::GetToolbarButtonTextColor(pButton, state);
    const BOOL bDisabled = IsDisabledForText(pButton);
    if (zara::IsKindOfClassName(pParent, "CZaraControlBar") && IsOnDialogColorsBar(pButton))
        return bDisabled ? g_globalData.m_clrGrayedText : g_globalData.m_clrBtnText;
    const COLORREF clrHot = IsDarkTheme() ? g_globalData.m_clrBarText : g_globalData.m_clrBarHilite;
    // An open menu-bar button does not count as open here, since OnFillButtonInterior gives it the
    // menu background and not the dark fill of an open toolbar button.
    const BOOL bOpen = IsDroppedDown(pButton) && !zara::IsKindOfClassName(pParent, "CZaraMenuBar");
    if (bDisabled)
        return m_clrTextDisabled;
    // Unfilled, the label alone shows the state.
    if (bSkipped) {
        if (state == BtnStatePressed)
            return IsDarkTheme() ? m_clrAccentSoft : m_clrAccentStrong;
        if (state == BtnStateHighlighted)
            return IsDarkTheme() ? m_clrAccentStrong : m_clrAccentMedium;
        return g_globalData.m_clrBarText;
    }
    if (bOpen)
        return clrHot;
    // Only buttons that are neither disabled, skipped nor open get here. Pressed and checked gives
    // the strong accent, pressed alone the hot colour.
    if (HasStyle(pButton, ZaraLookState::kButtonPressed))
        return HasStyle(pButton, ZaraLookState::kButtonChecked) ? m_clrAccentStrong : clrHot;
    return g_globalData.m_clrBarText;
}

COLORREF CZaraVisualManagerVS2012::GetToolbarDisabledTextColor()
{
    return IsColorMode() ? m_clrTextDisabled : CZaraVisualManager::GetToolbarDisabledTextColor();
}

COLORREF CZaraVisualManagerVS2012::GetMenuItemTextColor(CZaraToolbarMenuButton* pButton, BOOL bHighlighted,
                                                        BOOL bDisabled)
{
    if (!IsColorMode())
        return CZaraVisualManager::GetMenuItemTextColor(pButton, bHighlighted, bDisabled);
    // The highlight flag makes no difference in colour mode; an item's text changes only when it
    // is disabled.
    return bDisabled ? m_clrTextDisabled : g_globalData.m_clrBarText;
}

int CZaraVisualManagerVS2012::GetMenuGlyphState(CZaraToolbarButton* pButton, BOOL bHighlighted, BOOL bPressed,
                                                BOOL bDisabled)
{
    if (!IsColorMode() || IsBlue() || ZaraLookState::IsOnGlass(look_vs2012_buttons::ButtonParent(pButton)))
        return CZaraVisualManager::GetMenuGlyphState(pButton, bHighlighted, bPressed, bDisabled);
    if (bDisabled)
        return MenuGlyphSet::StateLtGray;
    // The conditional operator binds more loosely than ||, so white is used if the button is open
    // or the theme is dark, and black otherwise.
    return look_vs2012_buttons::IsDroppedDown(pButton) || IsDarkTheme() ? MenuGlyphSet::StateWhite
                                                                        : MenuGlyphSet::StateBlack;
}

void CZaraVisualManagerVS2012::OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bIsScrollDown, BOOL bIsHighlited,
                                                      BOOL bIsPressed)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManagerXP::OnDrawMenuScrollButton(pDC, rect, bIsScrollDown, bIsHighlited, bIsPressed);
        return;
    }
    // Takes in the pixel row above the button as well; the arrow is then placed within this
    // enlarged rectangle.
    rect.top--;
    pDC->FillRect(rect, bIsHighlited ? &m_brHighlight : &g_globalData.m_brBarFace);
    // Repeats the choice of the fill as a colour, because StateForColor picks the arrow's shade
    // from a colour value. The two must be changed together or the arrow may not stand out. The
    // pressed flag is used only by the XP look.
    const COLORREF clrFill = bIsHighlited ? m_clrHighlight : g_globalData.m_clrBarFace;
    MenuGlyphSet::Draw(pDC, bIsScrollDown ? MenuGlyphSet::IdArrowDown : MenuGlyphSet::IdArrowUp, rect,
                       MenuGlyphSet::StateForColor(clrFill, TRUE));
}

void CZaraVisualManagerVS2012::OnDrawMenuCheck(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect,
                                               BOOL bHighlight, BOOL bIsRadio)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManager::OnDrawMenuCheck(pDC, pButton, rect, bHighlight, bIsRadio);
        return;
    }
    rect.DeflateRect(0, 1);
    // An enabled item without highlight has a grey mark. Disabled outranks highlight, and a
    // highlighted mark is light in the dark theme and dark in the others.
    int nState = MenuGlyphSet::StateGray;
    if (look_vs2012_buttons::HasStyle(ZaraLookState::MenuButtonBase(pButton), ZaraLookState::kButtonDisabled))
        nState = MenuGlyphSet::StateLtGray;
    else if (bHighlight)
        nState = IsDarkTheme() ? MenuGlyphSet::StateLtGray : MenuGlyphSet::StateDkGray;
    MenuGlyphSet::Draw(pDC, bIsRadio ? MenuGlyphSet::IdRadio : MenuGlyphSet::IdCheck, rect, nState);
}

COLORREF CZaraVisualManagerVS2012::OnDrawTabButtonsArea(CDC* pDC, CRect rect, BOOL bIsSelected)
{
    if (pDC == nullptr || !IsColorMode())
        return CZaraVisualManagerVS2008::OnDrawTabButtonsArea(pDC, rect, bIsSelected);
    // Extends the area to the left edge of the DC's coordinates, whatever left edge was passed in.
    rect.left = 0;
    if (!bIsSelected) {
        pDC->FillRect(rect, &m_brControlFace);
        return g_globalData.m_clrBarText;
    }
    // Each branch returns the text colour for the fill it has just made: white on the accent, bar
    // text on the blue theme's highlight and on the control face.
    if (!IsBlue()) {
        pDC->FillRect(rect, &m_brAccent);
        pDC->Draw3dRect(rect, RGB(255, 255, 255), RGB(255, 255, 255));
        return RGB(255, 255, 255);
    }
    pDC->FillSolidRect(rect, m_clrHighlightDn);
    pDC->Draw3dRect(rect, m_clrMenuItemBorder, m_clrMenuItemBorder);
    return g_globalData.m_clrBarText;
}

BOOL CZaraVisualManagerVS2012::OnFillStateButton(CDC* pDC, CRect rect, const ZaraLookItemState& button)
{
    if (pDC == nullptr || !IsColorMode() || IsBlue())
        return CZaraVisualManagerVS2010::OnFillStateButton(pDC, rect, button);
    // Pressed wins over highlighted. With neither flag set nothing is painted, yet the result is
    // still TRUE.
    if (button.bPressed)
        pDC->FillRect(rect, &m_brAccentSoft);
    else if (button.bHighlighted)
        pDC->FillRect(rect, &m_brHighlight);
    return TRUE;
}

BOOL CZaraVisualManagerVS2012::OnDrawStateButtonBorder(CDC* pDC, CRect rect, const ZaraLookItemState& button)
{
    if (pDC == nullptr || !IsColorMode())
        return CZaraVisualManagerVS2010::OnDrawStateButtonBorder(pDC, rect, button);
    // Only a pressed button in the blue theme has a border; the others return TRUE with nothing
    // drawn.
    if (IsBlue() && button.bPressed)
        pDC->Draw3dRect(rect, m_clrMenuItemBorder, m_clrMenuItemBorder);
    return TRUE;
}

COLORREF CZaraVisualManagerVS2012::GetStateButtonTextColor(const ZaraLookItemState& button)
{
    if (!IsColorMode())
        return CZaraVisualManager::GetStateButtonTextColor(button);
    // Only a pressed button in the light theme takes the highlight text colour; in the other
    // themes the text stays the same when pressed.
    return button.bPressed && s_nTheme == ThemeLight ? g_globalData.m_clrBarHilite : g_globalData.m_clrBarText;
}
