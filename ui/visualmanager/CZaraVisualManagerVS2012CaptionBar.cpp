// The Visual Studio 2012 look of the caption bar and its buttons, the
// popup window's caption buttons, the menu's tear-off caption (a row of
// dots) and separators.

#include "CZaraVisualManagerVS2012.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "ZaraLookQueries.h"
#include "ZaraLookState.h"

// Paints the caption bar, its buttons, popup window buttons, the tear-off strip and separators in
// flat theme colours. Every method but one starts by testing whether the colour look applies, and
// otherwise passes its arguments on to an older manager; which base class that is differs from
// method to method. The caption bar methods also step back for the blue theme, while the popup
// button, tear-off and separator methods do not test for it. A caption bar button takes two
// independent calls, one that fills it and returns the text colour and one that frames it. A
// colour of -1 means that no colour is set.
void CZaraVisualManagerVS2012::OnFillCaptionBarBackground(CDC* pDC, CZaraCaptionBar* pBar, CRect rect)
{
    // A bar with a back colour of its own goes to the base too, so the theme brush is used only
    // where that colour is -1.
    if (!IsColorMode() || IsBlue() || zara::look::CaptionBarBackColor(pBar) != (COLORREF)-1 || pDC == nullptr) {
        CZaraVisualManagerXP::OnFillCaptionBarBackground(pDC, pBar, rect);
        return;
    }
    // The frame lies on the outermost pixels of the same rectangle, so it has to follow the fill.
    pDC->FillRect(rect, &m_brMenuBackground);
    pDC->Draw3dRect(rect, m_clrMenuBorder, m_clrMenuBorder);
}

// In the colour look this fills the whole rectangle and draws no lines. An explicit clrBarBorder
// goes to the base, and bFlatBorder matters only there.
void CZaraVisualManagerVS2012::OnDrawCaptionBarBorder(CDC* pDC, CZaraCaptionBar* pBar, CRect rect,
                                                      COLORREF clrBarBorder, BOOL bFlatBorder)
{
    // A caption bar keeping a dialog's system colours keeps the older border.
    // (The caption bar is only declared here; the control bar is its first base.)
    if (!IsColorMode() || IsBlue() || clrBarBorder != (COLORREF)-1 || pBar == nullptr || pDC == nullptr ||
        ZaraLookState::IsInDialogColors(reinterpret_cast<CZaraBaseControlBar*>(pBar))) {
        CZaraVisualManagerVS2010::OnDrawCaptionBarBorder(pDC, pBar, rect, clrBarBorder, bFlatBorder);
        return;
    }
    // A message bar gets the bar face even when it has a back colour of its own; other bars extend
    // their own colour into the border.
    const COLORREF clrOwn = zara::look::CaptionBarBackColor(pBar);
    if (!zara::look::IsCaptionBarMessageBar(pBar) && clrOwn != (COLORREF)-1)
        pDC->FillSolidRect(rect, clrOwn);
    else
        pDC->FillRect(rect, &g_globalData.m_brBarFace);
}

// Fills the button and returns the colour for its text. A disabled button is left unpainted and
// yields -1, as does a null DC.
COLORREF CZaraVisualManagerVS2012::OnFillCaptionBarButton(CDC* pDC, CZaraCaptionBar* pBar, CRect rect,
                                                          BOOL bIsPressed, BOOL bIsHighlighted, BOOL bIsDisabled,
                                                          BOOL bHasDropDownArrow, BOOL bIsSysButton)
{
    if (!IsColorMode() || IsBlue())
        return CZaraVisualManagerXP::OnFillCaptionBarButton(pDC, pBar, rect, bIsPressed, bIsHighlighted,
                                                            bIsDisabled, bHasDropDownArrow, bIsSysButton);
    if (bIsDisabled || pDC == nullptr)
        return (COLORREF)-1;
    // An idle system button keeps whatever is already painted below it, while an idle ordinary
    // button is refilled with the brush used for the bar's background.
    if (!bIsPressed && !bIsHighlighted) {
        if (!bIsSysButton)
            pDC->FillRect(rect, &m_brMenuBackground);
        return g_globalData.m_clrBarText;
    }
    // clrBase and the brush are chosen by the same test, with pressed ahead of highlighted. Change
    // them together, or the text colour will be worked out for a different fill.
    const COLORREF clrBase = bIsPressed ? m_clrHighlightDn : m_clrHighlight;
    OnFillHighlightedArea(pDC, rect, bIsPressed ? &m_brHighlightDn : &m_brHighlight, nullptr);
    // Dark text on a light fill, white on one with any dark channel.
    const BOOL bDarkChannel = GetRValue(clrBase) <= 100 || GetGValue(clrBase) <= 100 || GetBValue(clrBase) <= 100;
    // A channel of exactly 100 still counts as dark: RGB(255, 200, 100) gives white text, RGB(255,
    // 200, 101) gives black.
    return bDarkChannel ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

void CZaraVisualManagerVS2012::OnDrawCaptionBarButtonBorder(CDC* pDC, CZaraCaptionBar* pBar, CRect rect,
                                                            BOOL bIsPressed, BOOL bIsHighlighted, BOOL bIsDisabled,
                                                            BOOL bHasDropDownArrow, BOOL bIsSysButton)
{
    if (!IsColorMode() || IsBlue()) {
        CZaraVisualManagerXP::OnDrawCaptionBarButtonBorder(pDC, pBar, rect, bIsPressed, bIsHighlighted, bIsDisabled,
                                                           bHasDropDownArrow, bIsSysButton);
        return;
    }
    // A system button has a frame only while highlighted; an ordinary button is framed in every
    // state, disabled included.
    if (pDC == nullptr || (!bIsHighlighted && bIsSysButton))
        return;
    COLORREF clr = g_globalData.m_clrBarDkShadow;
    if (bIsHighlighted && bIsSysButton && bIsPressed && m_clrPressedButtonBorder != (COLORREF)-1)
        clr = m_clrPressedButtonBorder;
    pDC->Draw3dRect(rect, clr, clr);
}

// In the colour look the result is FALSE only for a null DC. TRUE is returned even when no branch
// painted, for example when the button has no parent window.
BOOL CZaraVisualManagerVS2012::OnErasePopupWindowButton(CDC* pDC, CRect rect, CZaraPopupWndButton* pButton)
{
    if (!IsColorMode())
        return CZaraVisualManagerXP::OnErasePopupWindowButton(pDC, rect, pButton);
    if (pDC == nullptr)
        return FALSE;
    const BOOL bPushed = zara::look::IsPopupButtonPushed(pButton);
    const BOOL bHot = zara::look::IsPopupButtonHot(pButton);
    // Pushed counts only together with hot. A button that is pushed but not hot falls through to
    // the last branch and is painted like an idle one.
    if (bPushed && bHot) {
        OnFillHighlightedArea(pDC, rect, s_nTheme == ThemeLight ? &m_brHighlightChecked : &m_brHighlightDn, nullptr);
    } else if (bHot) {
        OnFillHighlightedArea(pDC, rect, &m_brHighlight, nullptr);
    } else if (CWnd* pWnd = zara::look::PopupButtonWnd(pButton)) {
        // The popup's own background, as far as it lies under the button.
        CWnd* pParent = pWnd->GetParent();
        if (pParent != nullptr) {
            CRect rectParent;
            pParent->GetClientRect(rectParent);
            // Moves the parent's client area into the button's coordinates, so the background
            // lines up with the rest of the popup. With a 200 by 100 parent and a button at (170,
            // 5), the rectangle becomes (-170, -5, 30, 95).
            pParent->MapWindowPoints(pWnd, rectParent);
            OnFillPopupWindowBackground(pDC, rectParent);
        }
    }
    return TRUE;
}

void CZaraVisualManagerVS2012::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive)
{
    if (!IsColorMode()) {
        CZaraVisualManager2003::OnDrawTearOffCaption(pDC, rect, bIsActive);
        return;
    }
    if (pDC == nullptr)
        return;
    pDC->FillRect(rect, &(CZaraVisualManager2003::m_brBarFace));
    const int dx = ::DpiScaleValue(2), dy = ::DpiScaleValue(3);
    // d is both the width of a dot's cell and the loop's step. It must be positive, because with
    // zero x would never advance and the loop would not end.
    const int d = rect.Height() - dx;
    if (d <= 0)
        return;
    const int cx = (rect.left + rect.right) / 2;
    CZaraDrawManager dm(*pDC);
    // Draws seven cells. With unscaled insets of 2 and 3 and a height of 10, d is 8, and each dot
    // is 8 - 4 = 4 wide and 10 - 6 = 4 high, hence round.
    for (int x = cx - 3 * d; x <= cx + 3 * d; x += d) {
        CRect rectDot(x, rect.top, x + d, rect.bottom);
        rectDot.DeflateRect(dx, dy);
        dm.DrawEllipse(rectDot, bIsActive ? Accent() : g_globalData.m_clrBarText, (COLORREF)-1);
    }
}

void CZaraVisualManagerVS2012::OnDrawSeparator(CDC* pDC, CZaraBaseControlBar* pBar, CRect rect, BOOL bIsHoriz)
{
    CWnd* pWnd = ZaraLookState::BarWindow(pBar);
    // Tested before the colour mode, so a ribbon status bar gets no separator in either case.
    if (zara::IsKindOfClassName(pWnd, "CZaraRibbonStatusBar"))
        return;
    if (!IsColorMode() || !zara::IsKindOfClassName(pWnd, "CZaraRibbonBackstageView")) {
        CZaraVisualManagerXP::OnDrawSeparator(pDC, pBar, rect, bIsHoriz);
        return;
    }
    if (pDC == nullptr)
        return;
    // On a backstage view the line is horizontal at mid-height, whatever bIsHoriz says.
    const int y = (rect.top + rect.bottom) / 2;
    CZaraDrawManager(*pDC).DrawLine(rect.left, y, rect.right, y, CZaraDrawManager::LightenColor(Accent(), 0.2, FALSE));
}
