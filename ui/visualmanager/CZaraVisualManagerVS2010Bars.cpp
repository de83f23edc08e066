// The Visual Studio 2010 look of bar backgrounds, highlighted menu items and
// toolbar and menu-bar buttons.

#include "CZaraVisualManagerVS2010.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraToolBarImages.h"
#include "ZaraLookQueries.h"
#include "ZaraLookState.h"

namespace look_vs2010_bars {

// Puts the parent question to the toolbar query table, with a null window as the default answer.
// The callers here hand the result straight to a class-name test, which decides whether the button
// sits on a menu bar, in a popup menu or elsewhere.
CWnd* ButtonParent(CZaraToolbarButton* pButton)
{
    return zara::look::Ask(zara::LookToolbars().pfnButtonParentWnd, (CWnd*)nullptr, pButton);
}

// Fills through the draw manager on glass, which keeps the alpha channel.
void FillGlassAware(CDC* pDC, const CRect& rect, CBrush& br, COLORREF clr)
{
    // Only one of br and clr is used on each path, so a caller must pass a brush and a colour that
    // match, as in m_brHighlightDn with m_clrHighlightDn. GDI's FillRect does not write a usable
    // alpha value, hence the separate glass path. The (COLORREF)-1 asks for no border.
    if (CZaraToolBarImages::s_bIsDrawOnGlass)
        CZaraDrawManager(*pDC).DrawRect(rect, clr, (COLORREF)-1);
    else
        pDC->FillRect(rect, &br);
}

// Draws a rounded outline in one colour over a rectangle.
void RoundFrame(CDC* pDC, const CRect& rect, COLORREF clr)
{
    CPen pen(PS_SOLID, 1, clr);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // The null brush keeps RoundRect from painting over the fill that the caller has just laid
    // down.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->RoundRect(rect, CPoint(5, 5));
    // The pen is a local object, so it has to leave the DC before it is destroyed at the end of
    // the function.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

// Limits later drawing to the rectangle with its corners cut off, so that a square fill comes out
// rounded. The DC keeps its own copy of the region, which is why the local one may go out of
// scope. Regions are measured in device units, and the clip stays until the caller selects a null
// region, as both callers do before they draw the outline.
void ClipRounded(CDC* pDC, const CRect& rect)
{
    CRgn rgn;
    rgn.CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom, 3, 3);
    pDC->SelectClipRgn(&rgn);
}

// Widens a menu-bar button toward its open popup so that the two join.
void ReachTowardPopup(CRect& rect, int nDirection)
{
    // Each case pushes one edge out by two pixels: 1 down, 2 up, 3 right, 4 left. With direction
    // 1, a button at (10, 0, 60, 20) becomes (11, 1, 60, 22). The inset on the left and top is
    // taken back by OnFillButtonInterior before it draws the frame.
    switch (nDirection) {
    case 1:
        rect.left++, rect.top++, rect.bottom += 2;
        break;
    case 2:
        rect.left++, rect.top -= 2, rect.bottom--;
        break;
    case 3:
        rect.left++, rect.top++, rect.right += 2, rect.bottom--;
        break;
    case 4:
        rect.left -= 2, rect.top++, rect.right--, rect.bottom--;
        break;
    default:
        break;
    }
}

}  // namespace look_vs2010_bars

// Chooses the fill by the class name of the bar's window, and the first match wins. Glass and
// rebar cases are settled first by FillGlassOrRebarBar, even outside colour mode. Gradients cover
// rectClient, so their colours do not shift with the part being repainted, while the status bar
// and toolbox fills need only rectClip.
void CZaraVisualManagerVS2010::OnFillBarBackground(CDC* pDC, CZaraBaseControlBar* pBar, CRect rectClient,
                                                   CRect rectClip, BOOL bNCArea)
{
    if (pDC == nullptr)
        return;
    if (FillGlassOrRebarBar(pDC, pBar, rectClient))
        return;
    CWnd* pWnd = ZaraLookState::BarWindow(pBar);
    if (!IsColorMode() || zara::IsKindOfClassName(pWnd, "CZaraColorBar") ||
        zara::IsKindOfClassName(pWnd, "CZaraCalculator") || zara::IsKindOfClassName(pWnd, "CZaraCalendarBar")) {
        CZaraVisualManagerVS2008::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        return;
    }
    // The solid fills below use rectClip, so an empty one is taken to mean the whole client area;
    // otherwise they would paint nothing.
    if (rectClip.IsRectEmpty())
        rectClip = rectClient;

    if (zara::IsKindOfClassName(pWnd, "CZaraMenuBar")) {
        CZaraDrawManager(*pDC).FillGradient(rectClient, m_clrMenuBarGradientBottom, m_clrMenuBarGradientTop, TRUE);
    } else if (zara::IsKindOfClassName(pWnd, "CZaraAutoHideDockBar") ||
               zara::IsKindOfClassName(pWnd, "CZaraAutoHideToolBar")) {
        OnFillTabsAreaGradient(pDC, rectClient, pWnd);
    } else if (zara::IsKindOfClassName(pWnd, "CZaraStatusBar") ||
               zara::IsKindOfClassName(pWnd, "CZaraRibbonStatusBar")) {
        pDC->FillRect(rectClip, &m_brDarkFace);
    } else if (zara::IsKindOfClassName(pWnd, "CZaraToolBoxPage") || zara::IsKindOfClassName(pWnd, "CZaraToolBox") ||
               zara::IsKindOfClassName(pWnd, "CZaraToolBoxEx")) {
        pDC->FillRect(rectClip, &m_brWhite);
    } else if (zara::IsKindOfClassName(pWnd, "CZaraPopupMenuBar")) {
        CZaraDrawManager(*pDC).FillGradient(rectClient, m_clrMenuBackground, m_clrLightFace2, TRUE);
        // A drop-down list's menu has no image column.
        const CRect rectGutter = PopupMenuGutter(pBar, rectClient);
        // The gutter goes over the gradient, so it must be filled second. An empty rectangle
        // leaves the gradient visible across the full width.
        if (!rectGutter.IsRectEmpty())
            pDC->FillRect(rectGutter, &m_brLightFace);
    } else {
        CZaraVisualManagerVS2008::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
    }
}

// Fills the item inside a rounded clip, removes the clip and then draws the outline. The text
// colour goes back through clrText, so a caller has to read it after this call.
void CZaraVisualManagerVS2010::OnHighlightMenuItem(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect,
                                                   COLORREF& clrText)
{
    // A null DC is passed on as well, so the base class decides what happens to clrText in that
    // case.
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManagerVS2008::OnHighlightMenuItem(pDC, pButton, rect, clrText);
        return;
    }
    // Other items are pulled in by two pixels on each side, so (0, 0, 100, 22) is drawn as (2, 0,
    // 98, 22). The customize button keeps its full width.
    if (!ZaraLookState::IsButtonKindOf(ZaraLookState::MenuButtonBase(pButton), "CZaraCustomizeMenuButton"))
        rect.DeflateRect(2, 0);
    look_vs2010_bars::ClipRounded(pDC, rect);
    CZaraDrawManager(*pDC).FillTwoPartGradient(rect, m_clrHighlightMiddle, m_clrHighlightTop, m_clrHighlightBottom,
                                               m_clrHighlightBottom, TRUE, 50);
    // The clip must go before the outline is drawn, or it would cut into the frame's corners. A
    // null region removes clipping altogether, so the DC is left without a clip region.
    pDC->SelectClipRgn(nullptr);
    look_vs2010_bars::RoundFrame(pDC, rect, m_clrMenuItemBorder);
    clrText = CZaraVisualManager::GetHighlightedMenuItemTextColor(pButton);
}

// Handles menu buttons that sit outside popup menus; all others go to the 2008 look. On a menu bar
// it paints both interior and outline. On other bars it paints only a dropped-down button itself
// and leaves the rest to the base class.
void CZaraVisualManagerVS2010::OnFillButtonInterior(CDC* pDC, CZaraToolbarButton* pButton, CRect rect,
                                                    ButtonState state)
{
    CWnd* pParent = look_vs2010_bars::ButtonParent(pButton);
    if (pDC == nullptr || !IsColorMode() || !ZaraLookState::IsButtonKindOf(pButton, "CZaraToolbarMenuButton") ||
        ZaraLookState::IsButtonKindOf(pButton, "CCustomizeButton") ||
        zara::IsKindOfClassName(pParent, "CZaraPopupMenuBar")) {
        CZaraVisualManagerVS2008::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    // In any other state nothing is painted, so the bar's background shows through.
    if (state != BtnStatePressed && state != BtnStateHighlighted)
        return;
    const BOOL bDropped = zara::look::Ask(zara::LookToolbars().pfnIsButtonDroppedDown, FALSE, pButton);
    if (zara::IsKindOfClassName(pParent, "CZaraMenuBar")) {
        const int nDirection = zara::look::Ask(zara::LookToolbars().pfnMenuButtonDropDirection, 0, pButton);
        // Reaching toward the popup needs all three: the setting, an open menu and a known
        // direction. Otherwise the button shrinks by one pixel on each side.
        if (m_bConnectMenuToParent && bDropped && nDirection != 0)
            look_vs2010_bars::ReachTowardPopup(rect, nDirection);
        else
            rect.DeflateRect(1, 1);
        look_vs2010_bars::ClipRounded(pDC, rect);
        if (!bDropped)
            CZaraDrawManager(*pDC).FillTwoPartGradient(rect, m_clrHotTop, m_clrHotTop, m_clrHotBottom, m_clrHotBottom,
                                                       TRUE, 50);
        else
            look_vs2010_bars::FillGlassAware(pDC, rect, m_brLightFace, m_clrLightFace);
        pDC->SelectClipRgn(nullptr);
        // Moves the frame's left and top back over the one-pixel inset made above. A closed button
        // at (10, 0, 60, 20) is filled at (11, 1, 59, 19) and framed at (10, 0, 59, 19).
        rect.left--;
        rect.top--;
        look_vs2010_bars::RoundFrame(pDC, rect, bDropped ? m_clrMenuBorder : m_clrMenuItemBorder);
        return;
    }
    if (bDropped) {
        // The button reaches into its open popup.
        if (CZaraToolbarMenuButton* pMenuButton = ZaraLookState::AsMenuButton(pButton))
            ExtendMenuButtonRect(pMenuButton, rect);
        // The address of m_brHighlightDn matters here, because OnFillHighlightedArea recognises
        // the pressed look by comparing brush pointers.
        OnFillHighlightedArea(pDC, rect, &m_brHighlightDn, pButton);
        return;
    }
    CZaraVisualManagerVS2008::OnFillButtonInterior(pDC, pButton, rect, state);
}

// The brush serves as a key: its address, not its colour, selects the gradient, pressed or checked
// look. A copy of a member brush would therefore fall through to the 2005 drawing, as do popup
// menu items and calls without a button.
void CZaraVisualManagerVS2010::OnFillHighlightedArea(CDC* pDC, CRect rect, CBrush* pBrush,
                                                     CZaraToolbarButton* pButton)
{
    const BOOL bPopupItem = ZaraLookState::IsButtonKindOf(pButton, "CZaraToolbarMenuButton") &&
                            zara::IsKindOfClassName(look_vs2010_bars::ButtonParent(pButton), "CZaraPopupMenuBar");
    if (pDC == nullptr || !IsColorMode() || pButton == nullptr || bPopupItem) {
        CZaraVisualManagerVS2005::OnFillHighlightedArea(pDC, rect, pBrush, pButton);
        return;
    }
    if (pBrush == &m_brHighlight)
        CZaraDrawManager(*pDC).FillTwoPartGradient(rect, m_clrHotTop, m_clrHotTop, m_clrHotBottom, m_clrHotBottom,
                                                   TRUE, 50);
    else if (pBrush == &m_brHighlightDn)
        look_vs2010_bars::FillGlassAware(pDC, rect, m_brHighlightDn, m_clrHighlightDn);
    else if (pBrush == &m_brHighlightChecked)
        look_vs2010_bars::FillGlassAware(pDC, rect, m_brHighlightChecked, m_clrHighlightChecked);
    else
        CZaraVisualManagerVS2005::OnFillHighlightedArea(pDC, rect, pBrush, pButton);
}

void CZaraVisualManagerVS2010::OnDrawButtonBorder(CDC* pDC, CZaraToolbarButton* pButton, CRect rect,
                                                  ButtonState state)
{
    // A menu-bar button's outline comes with its interior.
    if (IsColorMode() && ZaraLookState::IsButtonKindOf(pButton, "CZaraToolbarMenuButton") &&
        zara::IsKindOfClassName(look_vs2010_bars::ButtonParent(pButton), "CZaraMenuBar"))
        return;
    // Buttons on toolbars and in popup menus still get their border from the base class.
    CZaraVisualManagerVS2008::OnDrawButtonBorder(pDC, pButton, rect, state);
}

COLORREF CZaraVisualManagerVS2010::GetToolbarButtonTextColor(CZaraToolbarButton* pButton, ButtonState state)
{
    if (!IsColorMode() || ZaraLookState::IsButtonKindOf(pButton, "CZaraOutlookButton"))
        return CZaraVisualManagerXP::GetToolbarButtonTextColor(pButton, state);
    // While toolbars are being customised, grey means that the button cannot be edited, whatever
    // its disabled style says. A disabled but editable button is thus written in the normal text
    // colour. The state argument plays no part in colour mode.
    const BOOL bDisabled = ZaraLookState::IsCustomizeMode()
                               ? !ZaraLookState::IsButtonEditable(pButton)
                               : (ZaraLookState::ButtonStyle(pButton) & ZaraLookState::kButtonDisabled) != 0;
    return bDisabled ? g_globalData.m_clrGrayedText : g_globalData.m_clrBtnText;
}

COLORREF CZaraVisualManagerVS2010::GetToolbarDisabledTextColor()
{
    return IsColorMode() ? RGB(140, 140, 140) : CZaraVisualManager::GetToolbarDisabledTextColor();
}

CSize CZaraVisualManagerVS2010::GetButtonExtraBorder()
{
    // Two extra pixels of height and none of width, in every colour mode.
    return CSize(0, 2);
}

void CZaraVisualManagerVS2010::GetMenuItemMargins(CRect* pMargins)
{
    // The values are left 4, top 2, right 0 and bottom 3. A null pointer is accepted and ignored.
    if (pMargins != nullptr)
        pMargins->SetRect(4, 2, 0, 3);
}
