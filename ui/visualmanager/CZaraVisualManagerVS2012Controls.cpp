// The Visual Studio 2012 look of edit and combo boxes (a border that turns
// to the focused colour), combo drop buttons, rectangular push buttons, the
// status bar and its panes, print preview frames and header controls.

#include "CZaraVisualManagerVS2012.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraToolBarImages.h"
#include "MenuGlyphSet.h"
#include "ZaraLookQueries.h"

namespace look_vs2012_controls {

// The keyboard focus is on the window or on one of its children.
BOOL HasFocusWithin(CWnd* pWnd, HWND hwndFocus)
{
    // The null test comes first because a window without a handle would otherwise equal a null
    // focus and count as focused.
    return hwndFocus != nullptr && (hwndFocus == pWnd->GetSafeHwnd() || ::IsChild(pWnd->GetSafeHwnd(), hwndFocus));
}

// Tells an MDI main frame by a direct child window of class MDIClient; deeper descendants are not
// searched.
BOOL IsMDIMainFrame()
{
    CWnd* pMainWnd = AfxGetMainWnd();
    // The handle must be checked before the search, since FindWindowEx with a null parent looks
    // among the desktop's children instead.
    return pMainWnd != nullptr && pMainWnd->GetSafeHwnd() != nullptr &&
           ::FindWindowEx(pMainWnd->GetSafeHwnd(), nullptr, _T("MDIClient"), nullptr) != nullptr;
}

// A null header counts as following the look, so drawing without a control still gets the theme's
// colours.
BOOL IsHeaderInStyle(CZaraHeaderCtrl* pCtrl)
{
    return pCtrl == nullptr || zara::look::Ask(zara::LookControls().pfnIsHeaderBarStyled, FALSE, pCtrl);
}

}  // namespace look_vs2012_controls

// Draws two nested one-pixel frames: the outer one shows the control's state, the inner one
// depends only on the theme. The rectangle is a copy, so shrinking it does not reach the caller.
void CZaraVisualManagerVS2012::OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManagerVS2010::OnDrawControlBorder(pDC, rect, pWndCtrl, bDrawOnGlass);
        return;
    }
    const COLORREF clrInner = IsDarkTheme() ? g_globalData.m_clrBarLight : g_globalData.m_clrBarHilite;
    COLORREF clrOuter = m_clrSeparator;
    // Only edit and combo boxes have state colours; other controls, and a null window, keep the
    // separator colour.
    if (pWndCtrl != nullptr && pWndCtrl->GetSafeHwnd() != nullptr &&
        (zara::IsKindOfClassName(pWndCtrl, "CZaraEdit") || zara::IsKindOfClassName(pWndCtrl, "CZaraComboBox"))) {
        const HWND hwndFocus = ::GetFocus();
        // The class test short-circuits, so the combo box message is not sent to an edit box.
        const BOOL bDropped = zara::IsKindOfClassName(pWndCtrl, "CZaraComboBox") &&
                              pWndCtrl->SendMessage(CB_GETDROPPEDSTATE) != 0;
        // An open list or the focus outranks the disabled colour. Children are included because in
        // an editable combo box the focus sits on the inner edit window, not on the combo itself.
        if (bDropped || look_vs2012_controls::HasFocusWithin(pWndCtrl, hwndFocus))
            clrOuter = m_clrFocusedBorder;
        else if (!pWndCtrl->IsWindowEnabled())
            clrOuter = m_clrTextDisabled;
    }
    // On glass the same two frames are drawn through the draw manager, with -1 as the fill so that
    // the inside stays untouched.
    if (bDrawOnGlass) {
        CZaraDrawManager dm(*pDC);
        dm.DrawRect(rect, (COLORREF)-1, clrOuter);
        rect.DeflateRect(1, 1);
        dm.DrawRect(rect, (COLORREF)-1, clrInner);
        return;
    }
    pDC->Draw3dRect(rect, clrOuter, clrOuter);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, clrInner, clrInner);
}

// The cases are tried in order: disabled, flat, dropped or highlighted, idle. Each sets nState for
// the arrow drawn at the end, except the flat one, which draws its own arrow and returns.
void CZaraVisualManagerVS2012::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                     BOOL bIsHighlighted, CZaraToolbarComboBoxButton* pButton)
{
    if (pDC == nullptr || !IsColorMode() || CZaraToolBarImages::s_bIsDrawOnGlass || IsBlue()) {
        CZaraVisualManagerVS2010::OnDrawComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    int nState;
    if (bDisabled) {
        pDC->FillRect(rect, &g_globalData.m_brBarFace);
        nState = MenuGlyphSet::StateLtGray;
    } else if (zara::look::Ask(zara::LookToolbars().pfnIsComboButtonFlat, FALSE, pButton)) {
        // clrBack follows the fill chosen below, because the arrow's state is worked out from it.
        // A new fill needs its matching colour here.
        COLORREF clrBack = g_globalData.m_clrBarFace;
        if (bIsDropped) {
            pDC->FillRect(rect, &m_brHighlightDn);
            clrBack = m_clrHighlightDn;
        } else if (bIsHighlighted) {
            pDC->FillRect(rect, &m_brAccentSoft);
            clrBack = m_clrAccentSoft;
        } else {
            pDC->FillRect(rect, &g_globalData.m_brBarFace);
        }
        MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdArrowDown, rect, MenuGlyphSet::StateForColor(clrBack, TRUE));
        // Drawn last, so that neither the fill nor the arrow covers the frame.
        if (bIsDropped || bIsHighlighted)
            pDC->Draw3dRect(rect, m_clrFocusedBorder, m_clrFocusedBorder);
        return;
    } else if (bIsDropped || bIsHighlighted) {
        // Outside the dark theme the button grows by a pixel at the top, right and bottom, while
        // the left edge stays: (80, 2, 95, 18) becomes (80, 1, 96, 19).
        if (s_nTheme != ThemeDark) {
            rect.top--;
            rect.right++;
            rect.bottom++;
        }
        if (bIsDropped) {
            pDC->FillRect(rect, &m_brHighlightDn);
            nState = MenuGlyphSet::StateWhite;
        } else {
            pDC->FillSolidRect(rect, m_clrComboButtonFace);
            // A one-pixel accent line on the left edge divides the button from the edit area. It
            // must follow the fill, which covers the same column.
            pDC->FillSolidRect(CRect(rect.left, rect.top, rect.left + 1, rect.bottom), s_clrAccent);
            nState = MenuGlyphSet::StateBlack2;
        }
    } else {
        pDC->FillSolidRect(rect, m_clrEditArea);
        nState = MenuGlyphSet::StateGray;
    }
    MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdArrowDown, rect, nState);
}

// Only the disabled state changes this border; dropped and highlighted are passed on to the base
// but play no part here.
void CZaraVisualManagerVS2012::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                 BOOL bIsHighlighted, CZaraToolbarComboBoxButton* pButton)
{
    if (pDC == nullptr || !IsColorMode() || CZaraToolBarImages::s_bIsDrawOnGlass || IsBlue()) {
        CZaraVisualManagerVS2010::OnDrawComboBorder(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    const COLORREF clr = !bDisabled     ? m_clrEditBorder
                         : IsDarkTheme() ? g_globalData.m_clrBarLight
                                         : g_globalData.m_clrBarShadow;
    pDC->Draw3dRect(rect, clr, clr);
}

void CZaraVisualManagerVS2012::OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                                                CZaraToolbarEditBoxButton* pButton)
{
    // Flat edit boxes draw their own border through the control.
    if (IsColorMode() && zara::look::Ask(zara::LookToolbars().pfnIsEditBoxFlatStyle, FALSE) &&
        !CZaraToolBarImages::s_bIsDrawOnGlass && !IsBlue())
        return;
    // Reached when any one of the conditions above fails, so the blue theme and drawing on glass
    // still get the older border.
    CZaraVisualManagerVS2010::OnDrawEditBorder(pDC, rect, bDisabled, bIsHighlighted, pButton);
}

// Unlike the combo border and drop button, this does not hand the blue theme to the base. Blue is
// handled below and keeps the plain edit colour even when dropped or highlighted.
void CZaraVisualManagerVS2012::OnFillComboBoxEditArea(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                      BOOL bIsHighlighted, CZaraToolbarComboBoxButton* pButton)
{
    if (pDC == nullptr || !IsColorMode() || CZaraToolBarImages::s_bIsDrawOnGlass) {
        CZaraVisualManager::OnFillComboBoxEditArea(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    // This starting value survives only for an enabled box that is dropped or highlighted, outside
    // the blue theme.
    COLORREF clr = g_globalData.m_clrBarHilite;
    if (bDisabled)
        clr = m_clrEditAreaDisabled;
    else if ((!bIsHighlighted && !bIsDropped) || IsBlue())
        clr = m_clrEditArea;
    pDC->FillSolidRect(rect, clr);
}

// The text colour depends on the disabled state alone, although the edit area's fill also changes
// when dropped or highlighted.
COLORREF CZaraVisualManagerVS2012::GetComboboxTextColor(CZaraToolbarComboBoxButton* pButton, BOOL bDisabled,
                                                        BOOL bIsHighlighted, BOOL bIsDropped)
{
    if (!IsColorMode())
        return CZaraVisualManager::GetComboboxTextColor(pButton, bDisabled, bIsHighlighted, bIsDropped);
    return bDisabled ? g_globalData.m_clrGrayedText : g_globalData.m_clrBarText;
}

// Draws the button's face and border and hands the text colour back through clrText. The text
// itself is not drawn here.
BOOL CZaraVisualManagerVS2012::OnDrawPushButton(CDC* pDC, CRect rect, CZaraButton* pButton, COLORREF& clrText)
{
    CWnd* pWnd = zara::look::ButtonWnd(pButton);
    const BOOL bOnGlass =
        pButton != nullptr && zara::look::Ask(zara::LookControls().pfnIsButtonOnGlass, FALSE, pButton);
    // A dialog background brush without a GDI handle also sends the button to the older look, as
    // does a button on glass.
    if (pDC == nullptr || !IsColorMode() || bOnGlass || m_brDialogBackground.GetSafeHandle() == nullptr)
        return CZaraVisualManagerVS2010::OnDrawPushButton(pDC, rect, pButton, clrText);

    clrText = g_globalData.m_clrBarText;
    const BOOL bWindow = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr;
    // bEnabled implies an existing window, which is why the block below uses pWnd without testing
    // it again.
    const BOOL bEnabled = bWindow && !zara::look::IsButtonDisabled(pButton);
    const BOOL bDefault = bEnabled && zara::look::IsDefaultButton(pButton, TRUE);
    // The default button is marked by its border colour only. bDefault is false for a disabled
    // button, so that one gets the ordinary border.
    CPen pen(PS_SOLID, 1, bDefault        ? m_clrAccentStrong
                          : IsDarkTheme() ? g_globalData.m_clrBarShadow
                                          : g_globalData.m_clrBarDkShadow);
    CPen penAccent(PS_SOLID, 1, s_clrAccent);
    CPen* pPen = &pen;
    CBrush* pBrush = IsBlue() ? &g_globalData.m_brBarFace : &m_brControlFace;
    if (bEnabled) {
        const BOOL bFocused = ::GetFocus() == pWnd->GetSafeHwnd();
        const BOOL bHot = zara::look::IsButtonHot(pButton);
        const BOOL bPushedHot = zara::look::IsButtonPressed(pButton) && bHot;
        // Any nonzero check state counts, so an indeterminate button is treated like a checked
        // one.
        const BOOL bChecked = pWnd->SendMessage(BM_GETCHECK, 0, 0) != 0;
        // The checked look is for a button at rest. Once it is hot or focused, the highlight fill
        // takes over and the border goes back to the ordinary or default pen.
        if (bChecked && !bFocused && !bHot && !bPushedHot) {
            pBrush = &m_brHighlightChecked;
            pPen = &penAccent;
        } else if (!bPushedHot) {
            if (bHot || bFocused)
                pBrush = &m_brHighlight;
        } else if (!bChecked) {
            // The pressed text colour is set together with the pressed fill, as the two have to
            // suit each other.
            pBrush = &m_brHighlightDn;
            clrText = m_clrTextPressed;
        }
    }
    CPen* pOldPen = pDC->SelectObject(pPen);
    CBrush* pOldBrush = pDC->SelectObject(pBrush);
    pDC->Rectangle(rect);
    // The pens are local, so the old objects must be back in the DC before the pens are destroyed
    // on return; GDI does not delete a pen that is still selected.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
    return TRUE;
}

// Only the status bar of an MDI main frame is filled with the bar face; in other frames the older
// manager paints it.
BOOL CZaraVisualManagerVS2012::OnDrawStatusBarBackground(CDC* pDC, CZaraStatusBar* pBar, CRect rect)
{
    if (pDC == nullptr || !IsColorMode() || IsBlue() || !look_vs2012_controls::IsMDIMainFrame())
        return CZaraVisualManagerVS2010::OnDrawStatusBarBackground(pDC, pBar, rect);
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    return TRUE;
}

// Calls the CZaraVisualManager version by name, so an override in a class between the two is
// bypassed.
COLORREF CZaraVisualManagerVS2012::GetStatusBarBackgroundColor(CZaraStatusBar* pBar)
{
    return CZaraVisualManager::GetStatusBarBackgroundColor(pBar);
}

// Panes have no border in the colour look, so nothing is drawn then.
void CZaraVisualManagerVS2012::OnDrawStatusBarPaneBorder(CDC* pDC, CZaraStatusBar* pBar, CRect rectPane, UINT uiID,
                                                         UINT nStyle)
{
    if (!IsColorMode())
        CZaraVisualManager2003::OnDrawStatusBarPaneBorder(pDC, pBar, rectPane, uiID, nStyle);
}

// Picks a text colour that can be read on the status bar's background. A pane with a text colour
// of its own is left to the base.
COLORREF CZaraVisualManagerVS2012::GetStatusBarPaneTextColor(CZaraStatusBar* pBar, CZaraStatusBarPaneInfo* pPane)
{
    if (!IsColorMode() || zara::look::StatusPaneTextColor(pBar, pPane) != (COLORREF)-1)
        return CZaraVisualManagerVS2010::GetStatusBarPaneTextColor(pBar, pPane);
    // The accent stands in for the background while no status bar colour is set.
    const COLORREF clrBack = s_clrStatusBar != (COLORREF)-1 ? s_clrStatusBar : s_clrAccent;
    // Weighted brightness from 0 to 255, with green counting most. RGB(0, 122, 204) gives 71.6 +
    // 23.3, about 95, which is below 165 and so takes light text; RGB(200, 200, 200) gives 200 and
    // takes black.
    const double dBrightness = GetRValue(clrBack) * 0.299 + GetGValue(clrBack) * 0.587 + GetBValue(clrBack) * 0.114;
    const UINT kPaneDisabled = 0x04000000;
    const BOOL bDisabled = (zara::look::StatusPaneStyle(pBar, pPane) & kPaneDisabled) != 0;
    if (dBrightness >= 165)
        return bDisabled ? m_clrTextDisabled : RGB(0, 0, 0);
    if (!bDisabled)
        return RGB(255, 255, 255);
    // Disabled text on a dark bar is a lightened form of the background. If lightening by 0.5
    // already counts as a light colour, it would look too much like enabled white text, so the
    // weaker step of 0.2 is used.
    const COLORREF clrHalf = CZaraDrawManager::LightenColor(clrBack, 0.5, FALSE);
    return CZaraDrawManager::IsLightColor(clrHalf) ? CZaraDrawManager::LightenColor(clrBack, 0.2, FALSE) : clrHalf;
}

COLORREF CZaraVisualManagerVS2012::GetPrintPreviewFrameColor(BOOL bActive)
{
    if (!IsColorMode())
        return CZaraVisualManager::GetPrintPreviewFrameColor(bActive);
    return bActive ? s_clrAccent : g_globalData.m_clrBarDkShadow;
}

// Fills the header item as well as framing it, with pressed ahead of highlighted. The rectangle
// comes in by reference but is not changed in the colour look.
void CZaraVisualManagerVS2012::OnDrawHeaderCtrlBorder(CZaraHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsPressed,
                                                      BOOL bIsHighlighted)
{
    if (pDC == nullptr || !IsColorMode() || !look_vs2012_controls::IsHeaderInStyle(pCtrl)) {
        CZaraVisualManager2003::OnDrawHeaderCtrlBorder(pCtrl, pDC, rect, bIsPressed, bIsHighlighted);
        return;
    }
    pDC->FillRect(rect, bIsPressed ? &m_brHighlightDn : bIsHighlighted ? &m_brHighlight : &m_brDialogBackground);
    pDC->Draw3dRect(rect, g_globalData.m_clrBarShadow, g_globalData.m_clrBarShadow);
}

// The arrow is drawn in the same black state whether or not the item is pressed or highlighted,
// since neither is passed in.
void CZaraVisualManagerVS2012::OnDrawHeaderCtrlSortArrow(CZaraHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsUp)
{
    if (pDC == nullptr || !IsColorMode() || !look_vs2012_controls::IsHeaderInStyle(pCtrl)) {
        CZaraVisualManager2003::OnDrawHeaderCtrlSortArrow(pCtrl, pDC, rect, bIsUp);
        return;
    }
    MenuGlyphSet::Draw(pDC, bIsUp ? MenuGlyphSet::IdArrowUpLarge : MenuGlyphSet::IdArrowDownLarge, rect,
                       MenuGlyphSet::StateBlack);
}

// Outside the look this returns -1 instead of calling a base class, so no colour is imposed on the
// header's text. Highlighting alone does not change the colour.
COLORREF CZaraVisualManagerVS2012::GetHeaderCtrlTextColor(CZaraHeaderCtrl* pCtrl, BOOL bIsPressed,
                                                          BOOL bIsHighlighted)
{
    if (!IsColorMode() || !look_vs2012_controls::IsHeaderInStyle(pCtrl))
        return (COLORREF)-1;
    return bIsPressed ? m_clrTextPressed : g_globalData.m_clrBarText;
}
