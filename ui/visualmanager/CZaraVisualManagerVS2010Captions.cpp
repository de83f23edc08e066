// The Visual Studio 2010 look of docking captions, mini frames, floating
// toolbar borders, auto-hide buttons, popup window, outlook bar and caption
// bar captions: active captions in the pale yellow highlight, inactive ones
// in a dark blue gradient with white text.

#include "CZaraVisualManagerVS2010.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "ZaraLookQueries.h"
#include "ZaraLookState.h"
#include "ZaraLookTabQueries.h"

#include <afxres.h>

// Paints the caption and returns the text colour that suits the fill. The colour is returned even
// for a null DC, so a caller can ask for it without drawing. rectButtons is used only by the base
// class path.
COLORREF CZaraVisualManagerVS2010::OnFillBarCaption(CDC* pDC, CZaraDockingControlBar* pBar, BOOL bActive,
                                                    CRect rectCaption, CRect rectButtons)
{
    if (!IsColorMode())
        return CZaraVisualManagerVS2008::OnFillBarCaption(pDC, pBar, bActive, rectCaption, rectButtons);
    // FillRect-style drawing leaves out the bottom row, so this takes in one more: a caption from
    // 0 to 20 is filled through row 20. The rectangle is a copy, so the caller's stays as it was.
    rectCaption.bottom++;
    if (pDC != nullptr) {
        if (bActive)
            FillActiveCaption(pDC, rectCaption);
        else
            FillInactiveCaption(pDC, rectCaption);
    }
    // The text colour must follow the same bActive test as the fill above, or white text could
    // land on the pale active caption.
    return bActive ? g_globalData.m_clrBarText : RGB(255, 255, 255);
}

// Works like OnFillBarCaption but leaves the rectangle's height alone, and falls back to the 2005
// look rather than the 2008 one. It also returns the text colour when there is no DC.
COLORREF CZaraVisualManagerVS2010::OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CZaraMiniFrameWnd* pFrameWnd,
                                                          BOOL bActive)
{
    if (!IsColorMode())
        return CZaraVisualManagerVS2005::OnFillMiniFrameCaption(pDC, rectCaption, pFrameWnd, bActive);
    // A floating toolbar's caption never shows as active.
    const BOOL bToolBar = zara::IsKindOfClassName(ZaraLookState::MiniFrameBarWindow(pFrameWnd), "CZaraBaseToolBar");
    // The bar's class overrides bActive: an active frame that holds a toolbar still takes the
    // inactive fill and white text.
    if (bToolBar || !bActive) {
        if (pDC != nullptr)
            FillInactiveCaption(pDC, rectCaption);
        return RGB(255, 255, 255);
    }
    if (pDC != nullptr)
        FillActiveCaption(pDC, rectCaption);
    return g_globalData.m_clrBarText;
}

// Paints only the ring between the outer rectangle and the inner area. rectBorderSize is not a
// position: its four members are the border widths on the four sides.
void CZaraVisualManagerVS2010::OnDrawMiniFrameBorder(CDC* pDC, CZaraMiniFrameWnd* pFrameWnd, CRect rectBorder,
                                                     CRect rectBorderSize)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManagerXP::OnDrawMiniFrameBorder(pDC, pFrameWnd, rectBorder, rectBorderSize);
        return;
    }
    CRect rectInner = rectBorder;
    // With a border of (0, 0, 200, 100) and widths of 3 on each side, the inner area is (3, 3,
    // 197, 97).
    rectInner.DeflateRect(rectBorderSize.left, rectBorderSize.top, rectBorderSize.right, rectBorderSize.bottom);
    // Excluding the inside lets one gradient run over the whole rectangle, so the four sides match
    // in colour while the content area stays untouched.
    pDC->ExcludeClipRect(rectInner);
    CZaraDrawManager(*pDC).FillGradient(rectBorder, m_clrCaptionDark, m_clrCaptionLight, TRUE);
    // Without this the inner area would stay closed to whatever is drawn next on the DC.
    pDC->SelectClipRgn(nullptr);
}

void CZaraVisualManagerVS2010::OnDrawFloatingToolbarBorder(CDC* pDC, CZaraBaseToolBar* pToolBar, CRect rectBorder,
                                                           CRect rectBorderSize)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManagerXP::OnDrawFloatingToolbarBorder(pDC, pToolBar, rectBorder, rectBorderSize);
        return;
    }
    // The null frame window is fine because OnDrawMiniFrameBorder passes it on only for a null DC
    // or outside colour mode, and both were ruled out above. The qualified name also keeps the
    // call in this class, past any override in a derived one.
    CZaraVisualManagerVS2010::OnDrawMiniFrameBorder(pDC, nullptr, rectBorder, rectBorderSize);
}

// Fills the button, as a gradient when active and in a flat colour when idle, and then lets the
// 2005 look draw the border on top. The border gets the shortened rectangle, so both agree on the
// button's size.
void CZaraVisualManagerVS2010::OnDrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect rectBorderSize,
                                                          CZaraAutoHideButton* pButton)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManagerVS2008::OnDrawAutoHideButtonBorder(pDC, rect, rectBorderSize, pButton);
        return;
    }
    const zara::LookAutoHideButton button = zara::look::AutoHideButton(pButton);
    // Keeps just the four CBRS_ALIGN bits, so other style bits in the value cannot spoil the
    // comparisons below.
    const DWORD dwAlign = button.dwAlignment & 0xF000;
    BOOL bHorz = FALSE;
    if (dwAlign == CBRS_ALIGN_LEFT || dwAlign == CBRS_ALIGN_RIGHT) {
        // Buttons on a left or right bar are stacked, so the pixel is given up at the bottom; on a
        // top or bottom bar it is given up at the right.
        rect.bottom--;
    } else if (dwAlign == CBRS_ALIGN_TOP || dwAlign == CBRS_ALIGN_BOTTOM) {
        rect.right--;
        bHorz = TRUE;
    }
    if (button.bActive) {
        // The light colour lies on the bar's outer edge.
        const BOOL bLightFirst = dwAlign == CBRS_ALIGN_LEFT || dwAlign == CBRS_ALIGN_BOTTOM;
        // FillGradient's first colour lands at the left or the bottom. A left or bottom bar
        // therefore passes the light colour first, while a right or top bar passes it second,
        // which puts it at the right or the top.
        CZaraDrawManager(*pDC).FillGradient(rect, bLightFirst ? m_clrTabGradientLight : m_clrTabGradientDark,
                                            bLightFirst ? m_clrTabGradientDark : m_clrTabGradientLight, bHorz);
    } else {
        CRect rectFill = rect;
        // Stays one pixel inside on each side, leaving that edge to the border drawn below.
        rectFill.DeflateRect(1, 1);
        pDC->FillRect(rectFill, &m_brAutoHideButton);
    }
    CZaraVisualManagerVS2005::OnDrawAutoHideButtonBorder(pDC, rect, rectBorderSize, pButton);
}

COLORREF CZaraVisualManagerVS2010::GetAutoHideButtonTextColor(CZaraAutoHideButton* pButton)
{
    return IsColorMode() ? RGB(255, 255, 255) : CZaraVisualManagerXP::GetAutoHideButtonTextColor(pButton);
}

COLORREF CZaraVisualManagerVS2010::GetAutoHideButtonBorderColor(CZaraAutoHideButton* pButton)
{
    if (!IsColorMode())
        return CZaraVisualManager::GetAutoHideButtonBorderColor(pButton);
    // Light grey frames the active button and dark blue an idle one, following the same bActive
    // flag that picks the fill in OnDrawAutoHideButtonBorder.
    return zara::look::AutoHideButton(pButton).bActive ? RGB(209, 209, 209) : RGB(54, 78, 111);
}

int CZaraVisualManagerVS2010::GetSmartDockingTheme()
{
    // The VS2010 markers need layered windows.
    if (IsColorMode() && g_globalData.m_pfUpdateLayeredWindow != nullptr)
        return 3;
    return CZaraVisualManagerVS2008::GetSmartDockingTheme();
}

int CZaraVisualManagerVS2010::GetDockingBarCaptionExtraHeight()
{
    // The extra height is the same in every colour mode.
    return 3;
}

// Handles only popups whose bCaption flag is off; the others keep the 2008 drawing. The text
// colour is returned even when the DC is null.
COLORREF CZaraVisualManagerVS2010::OnDrawPopupWindowCaption(CDC* pDC, CRect rectCaption,
                                                            CZaraPopupWindow* pPopupWnd)
{
    const zara::LookPopupCaption caption = zara::look::PopupCaption(pPopupWnd);
    if (!IsColorMode() || caption.bCaption)
        return CZaraVisualManagerVS2008::OnDrawPopupWindowCaption(pDC, rectCaption, pPopupWnd);
    // The callout's tail on the left or at the top joins the caption.
    const int nOffset = caption.nCaptionSize != -1 ? caption.nCaptionSize : ::DpiScaleValue(15);
    if (caption.nStyle == 1)
        rectCaption.left -= nOffset;
    else if (caption.nStyle >= 3 && caption.nStyle <= 5)
        rectCaption.top -= nOffset;
    if (pDC != nullptr)
        CZaraDrawManager(*pDC).FillGradient(rectCaption, m_clrMenuBackground, m_clrLightFace2, TRUE);
    return g_globalData.m_clrBarText;
}

void CZaraVisualManagerVS2010::OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManagerVS2008::OnFillOutlookBarCaption(pDC, rectCaption, clrText);
        return;
    }
    // Takes in one more column at the right, since a fill stops short of the right edge.
    rectCaption.right++;
    FillInactiveCaption(pDC, rectCaption);
    clrText = RGB(255, 255, 255);
}

void CZaraVisualManagerVS2010::OnFillOutlookPageButton(CDC* pDC, const CRect& rect, BOOL bIsHighlighted,
                                                       BOOL bIsPressed, COLORREF& clrText)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManagerVS2008::OnFillOutlookPageButton(pDC, rect, bIsHighlighted, bIsPressed, clrText);
        return;
    }
    // Pressed wins over highlighted. The null button makes OnFillHighlightedArea hand the brush to
    // the 2005 drawing, so the gradient and glass paths there are not used. An idle button is not
    // filled at all.
    if (bIsHighlighted || bIsPressed)
        OnFillHighlightedArea(pDC, rect, bIsPressed ? &m_brHighlightDn : &m_brHighlight, nullptr);
    clrText = g_globalData.m_clrBarText;
}

COLORREF CZaraVisualManagerVS2010::OnFillOutlookBarButton(CDC* pDC, CRect rect, BOOL bIsPressed,
                                                          BOOL bIsHighlighted, BOOL bOnCaption)
{
    // The base class does all the painting, so it must run in every mode; in colour mode only its
    // returned text colour is replaced.
    const COLORREF clr =
        CZaraVisualManagerVS2008::OnFillOutlookBarButton(pDC, rect, bIsPressed, bIsHighlighted, bOnCaption);
    if (!IsColorMode())
        return clr;
    // An idle button on the dark caption is written white.
    return bIsPressed || bIsHighlighted || !bOnCaption ? g_globalData.m_clrBarText : RGB(255, 255, 255);
}

void CZaraVisualManagerVS2010::OnDrawCaptionBarBorder(CDC* pDC, CZaraCaptionBar* pBar, CRect rect,
                                                      COLORREF clrBarBorder, BOOL bFlatBorder)
{
    // The frames library sits above this one, so the caption bar is only declared
    // here; the control bar is its first base, so the pointer is the bar's.
    CZaraBaseControlBar* pControlBar = reinterpret_cast<CZaraBaseControlBar*>(pBar);
    // True when the caption bar has a background colour of its own or is shown in dialog colours.
    // The null test comes first so that neither question is put to a missing bar.
    const BOOL bOwnLook = pBar != nullptr && (zara::look::CaptionBarBackColor(pBar) != (COLORREF)-1 ||
                                              ZaraLookState::IsInDialogColors(pControlBar));
    // A border colour passed by the caller counts like the bar's own look: the gradient appears
    // only when nobody has chosen a colour.
    if (pDC == nullptr || !IsColorMode() || clrBarBorder != (COLORREF)-1 || bOwnLook) {
        CZaraVisualManagerVS2008::OnDrawCaptionBarBorder(pDC, pBar, rect, clrBarBorder, bFlatBorder);
        return;
    }
    CZaraDrawManager(*pDC).FillGradient(rect, m_clrCaptionBarBottom, m_clrCaptionBarTop, TRUE);
    // The raised edge uses the first colour for the left and top and the second for the right and
    // bottom. A flat border gets the gradient alone.
    if (!bFlatBorder)
        pDC->Draw3dRect(rect, m_clrDockGradientEnd, m_clrToolbarEdge);
}
