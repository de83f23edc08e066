// The Visual Studio 2008 look: its colour rebuild from the explorer bar's
// theme, bars, menu-bar buttons, highlighted menu items, docking captions,
// popup window captions and the grid's colours.

#include "CZaraVisualManagerVS2008.h"

#include "../grid/ZaraGridColorData.h"
#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "MenuGlyphSet.h"
#include "ZaraColorMath.h"
#include "ZaraLookHelpers.h"
#include "ZaraLookQueries.h"
#include "ZaraLookState.h"

#include <vssym32.h>

// Rebuilds the colours from the explorer bar's theme when that theme and high colour are at hand,
// and paints menus, the menu bar, captions and the grid with them. OnUpdateSystemColors settles
// m_bVistaColors and the shared colours, brushes and pens, and the drawing methods then read them.
// Most drawing methods handle one case themselves and pass the rest to a base look, as with a null
// device context or low colour. Menu highlights and the tab buttons row take their gradient from
// GetMenuItemHighlightColors, so both look alike. The rebuild has to run before any drawing, which
// is why the constructor calls it.
IMPLEMENT_DYNCREATE(CZaraVisualManagerVS2008, CZaraVisualManagerVS2005)

namespace look_vs2008 {

// A toolbar menu button sitting in the menu bar.
BOOL IsMenuBarButton(CZaraToolbarButton* pButton)
{
    // The class test comes first, so the parent window is looked up only for menu buttons. Both
    // tests must hold: a menu button on an ordinary toolbar gives FALSE.
    if (!ZaraLookState::IsButtonKindOf(pButton, "CZaraToolbarMenuButton"))
        return FALSE;
    CWnd* pParent = zara::look::Ask(zara::LookToolbars().pfnButtonParentWnd, (CWnd*)nullptr, pButton);
    return zara::IsKindOfClassName(pParent, "CZaraMenuBar");
}

BOOL IsButtonDroppedDown(CZaraToolbarButton* pButton)
{
    return zara::look::Ask(zara::LookToolbars().pfnIsButtonDroppedDown, FALSE, pButton);
}

void FillSolidRect(CDC* pDC, const CRect& rect, COLORREF clr)
{
    CBrush br(clr);
    pDC->FillRect(rect, &br);
}

// The menu's image column: a light grey fill and a separator line down its
// right edge.
void DrawImageColumn(CDC* pDC, const CRect& rect, CPen& penSeparator)
{
    FillSolidRect(pDC, rect, RGB(241, 241, 241));
    CPen* pOldPen = pDC->SelectObject(&penSeparator);
    // FillRect leaves out the right edge, so the line at rect.right falls just beside the grey,
    // not on it. A column from 0 to 20 is grey in 0 to 19 and has its separator at x = 20. LineTo
    // leaves out its end point, so the line stops at bottom - 1.
    pDC->MoveTo(rect.right, rect.top);
    pDC->LineTo(rect.right, rect.bottom);
    // The pen belongs to the caller and must not stay selected, since GDI can't delete a pen that
    // is still in a device context.
    pDC->SelectObject(pOldPen);
}

}  // namespace look_vs2008

CZaraVisualManagerVS2008::CZaraVisualManagerVS2008(BOOL bIsTemporary) : CZaraVisualManagerVS2005(bIsTemporary)
{
    m_bConnectMenuToParent = FALSE;
    m_bShadowDroppedDownButton = FALSE;
    // Only a starting value: the rebuild below sets the flag again from the theme and colour
    // depth.
    m_bVistaColors = FALSE;
    // This class's rebuild: the base classes' constructors ran theirs.
    CZaraVisualManagerVS2008::OnUpdateSystemColors();
}

CZaraVisualManagerVS2008::~CZaraVisualManagerVS2008() = default;

// Runs the VS2005 rebuild first and then replaces part of its result. Without the theme colours it
// stops there, and the VS2005 values stay in force.
void CZaraVisualManagerVS2008::OnUpdateSystemColors()
{
    m_bVistaColors = g_globalData.m_bIsVistaOrLater && m_hThemeExplorerBar != nullptr && IsHighColor();
    CZaraVisualManagerVS2005::OnUpdateSystemColors();
    if (!m_bVistaColors || m_pfGetThemeColor == nullptr)
        return;

    m_clrMenuBackground = ::GetSysColor(COLOR_MENU);
    // Colour and brush change together: bars are filled with the brush, while the grid's odd rows
    // read the colour.
    zara::look::ResetSolidBrush(m_brMenuBackground, m_clrMenuBackground);

    // A failing query leaves the VS2005 colour.
    COLORREF clr = 0;
    if (m_pfGetThemeColor(m_hThemeExplorerBar, 0, 0, TMT_EDGEHIGHLIGHTCOLOR, &clr) == S_OK)
        m_clrToolbarDark = clr;
    if (m_pfGetThemeColor(m_hThemeExplorerBar, 0, 0, TMT_GRADIENTCOLOR2, &clr) == S_OK)
        m_clrToolbarLight = clr;

    // Everything from here on derives from the toolbar light and dark colours, so it must follow
    // both theme queries. If one query fails, the mix uses that colour's VS2005 value.
    m_clrDockGradientStart = CZaraDrawManager::BlendColorsHls(m_clrToolbarLight, m_clrToolbarDark, 1.0, 2, 1);
    m_clrDockGradientEnd = m_clrToolbarDark;
    m_clrToolbarVertStart = m_clrToolbarDark;
    m_clrToolbarVertEnd = ScaleColorPercent(m_clrToolbarLight, 98);
    m_clrCustomizeDark = m_clrToolbarLight;
    m_clrCustomizeLight = m_clrDockGradientStart;
    // The edge colour is set before the three pens below, which are all made from it.
    m_clrToolbarEdge = ScaleColorPercent(m_clrToolbarLight, 85);
    zara::look::ResetSolidBrush(m_brTabBackground, m_clrToolbarDark);
    zara::look::ResetSolidBrush(m_brToolbarLight, m_clrToolbarDark);
    m_clrToolbarDisabled = CZaraDrawManager::BlendColorsHls(m_clrToolbarLight, m_clrToolbarDark, 0.92, 1, 1);
    zara::look::ResetSolidPen(m_penToolbarEdge, m_clrToolbarEdge);
    zara::look::ResetSolidPen(m_penGridLineLight, ScaleColorPercent(m_clrToolbarEdge, 210));
    zara::look::ResetSolidPen(m_penGridLineDark, ScaleColorPercent(m_clrToolbarEdge, 75));
}

// Paints the flat menu background only for true popup menus under the normal colour scheme,
// without the theme colours. Glass and rebar bars are dealt with first, and the gradient look
// paints the rest.
void CZaraVisualManagerVS2008::OnFillBarBackground(CDC* pDC, CZaraBaseControlBar* pBar, CRect rectClient,
                                                   CRect rectClip, BOOL bNCArea)
{
    if (pDC == nullptr)
        return;
    if (FillGlassOrRebarBar(pDC, pBar, rectClient))
        return;
    CWnd* pWnd = ZaraLookState::BarWindow(pBar);
    // The colour bar, calculator and calendar are ruled out by name, so that they keep the
    // ordinary bar background even where they also count as popup menu bars.
    const BOOL bPopupMenu = zara::IsKindOfClassName(pWnd, "CZaraPopupMenuBar") &&
                            !zara::IsKindOfClassName(pWnd, "CZaraColorBar") &&
                            !zara::IsKindOfClassName(pWnd, "CZaraCalculator") &&
                            !zara::IsKindOfClassName(pWnd, "CZaraCalendarBar");
    if (!IsHighColor() || !bPopupMenu || GetStandardWindowsTheme() != ThemeNormalColor || m_bVistaColors) {
        CZaraVisualManager2003::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        return;
    }
    // An empty clip rectangle stands for the whole client area; without this nothing would be
    // filled.
    if (rectClip.IsRectEmpty())
        rectClip = rectClient;
    pDC->FillRect(rectClip, &m_brMenuBackground);
    // A drop-down list's menu has no image gutter.
    const CRect rectGutter = PopupMenuGutter(pBar, rectClient);
    if (!rectGutter.IsRectEmpty())
        look_vs2008::DrawImageColumn(pDC, rectGutter, m_penSeparator);
}

COLORREF CZaraVisualManagerVS2008::OnFillBarCaption(CDC* pDC, CZaraDockingControlBar* pBar, BOOL bActive,
                                                    CRect rectCaption, CRect rectButtons)
{
    if (!m_bVistaColors)
        return CZaraVisualManagerVS2005::OnFillBarCaption(pDC, pBar, bActive, rectCaption, rectButtons);
    // The gradient covers one more row at the bottom. The rectangle is a copy, so the caller's
    // caption keeps its size.
    rectCaption.bottom++;
    if (pDC != nullptr) {
        const COLORREF clrBottom =
            bActive ? g_globalData.m_clrActiveCaptionGradient : g_globalData.m_clrInactiveCaptionGradient;
        const COLORREF clrTop = bActive ? g_globalData.m_clrActiveCaption : g_globalData.m_clrInactiveCaption;
        CZaraDrawManager(*pDC).FillGradient(rectCaption, clrBottom, clrTop, TRUE);
    }
    // The text colour is returned even without a device context, so a caller can ask for it
    // without painting.
    return bActive ? g_globalData.m_clrCaptionText : g_globalData.m_clrInactiveCaptionText;
}

void CZaraVisualManagerVS2008::OnFillButtonInterior(CDC* pDC, CZaraToolbarButton* pButton, CRect rect,
                                                    ButtonState state)
{
    const BOOL bMenuBarButton = look_vs2008::IsMenuBarButton(pButton);
    // Menu-bar buttons end two pixels higher, on the base look's path too. OnDrawButtonBorder
    // takes off the same two pixels; the two must match, or the frame would not sit on the edge of
    // the fill.
    if (bMenuBarButton)
        rect.bottom -= 2;
    if (pDC == nullptr || !bMenuBarButton || !look_vs2008::IsButtonDroppedDown(pButton)) {
        CZaraVisualManager2003::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    if (!m_bVistaColors)
        OnFillHighlightedArea(pDC, rect, &m_brBarBackground, pButton);
    else
        CZaraDrawManager(*pDC).FillGradient(rect, ScaleColorPercent(m_clrHighlight, 85), RGB(255, 255, 255), TRUE);
}

void CZaraVisualManagerVS2008::OnDrawButtonBorder(CDC* pDC, CZaraToolbarButton* pButton, CRect rect,
                                                  ButtonState state)
{
    const BOOL bMenuBarButton = look_vs2008::IsMenuBarButton(pButton);
    if (bMenuBarButton)
        rect.bottom -= 2;
    if (pDC == nullptr || !bMenuBarButton || !look_vs2008::IsButtonDroppedDown(pButton)) {
        CZaraVisualManager2003::OnDrawButtonBorder(pDC, pButton, rect, state);
        return;
    }
    pDC->Draw3dRect(rect, m_clrMenuItemBorder, m_clrMenuItemBorder);
}

// Gives the gradient's two colours and the frame colour, from the theme, from fixed blues for the
// normal scheme, or from the hot colours. In the last case the frame equals the lower colour.
// Callers pass clrLower to FillGradient first.
void CZaraVisualManagerVS2008::GetMenuItemHighlightColors(COLORREF& clrLower, COLORREF& clrUpper,
                                                          COLORREF& clrBorder)
{
    if (m_bVistaColors) {
        clrLower = m_clrHighlight;
        clrUpper = RGB(255, 255, 255);
        clrBorder = m_clrHighlightDn;
    } else if (GetStandardWindowsTheme() == ThemeNormalColor) {
        clrLower = RGB(193, 210, 238);
        clrUpper = RGB(239, 243, 250);
        clrBorder = RGB(152, 181, 226);
    } else {
        clrLower = m_clrHotBottom;
        clrUpper = m_clrHotTop;
        clrBorder = m_clrHotBottom;
    }
}

void CZaraVisualManagerVS2008::OnHighlightMenuItem(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect,
                                                   COLORREF& clrText)
{
    if (pDC == nullptr || !IsHighColor()) {
        CZaraVisualManagerXP::OnHighlightMenuItem(pDC, pButton, rect, clrText);
        return;
    }
    COLORREF clrLower, clrUpper, clrBorder;
    GetMenuItemHighlightColors(clrLower, clrUpper, clrBorder);
    // Other items are drawn two pixels in at each side: a row from 0 to 100 is highlighted from 2
    // to 98. The customize button keeps its full width.
    if (!ZaraLookState::IsButtonKindOf(ZaraLookState::MenuButtonBase(pButton), "CZaraCustomizeMenuButton"))
        rect.DeflateRect(2, 0);

    CRgn rgn;
    rgn.CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom, 3, 3);
    // The device context takes a copy of the region. The clip cuts the gradient's corners round
    // and is lifted again before the border is drawn.
    pDC->SelectClipRgn(&rgn);
    CZaraDrawManager(*pDC).FillGradient(rect, clrLower, clrUpper, TRUE);
    pDC->SelectClipRgn(nullptr);

    CPen pen(PS_SOLID, 1, clrBorder);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // RoundRect also fills its inside with the current brush; the null brush keeps the gradient
    // visible.
    CBrush* pOldBrush = static_cast<CBrush*>(pDC->SelectStockObject(NULL_BRUSH));
    pDC->RoundRect(rect, CPoint(5, 5));
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
    clrText = GetHighlightedMenuItemTextColor(pButton);
}

void CZaraVisualManagerVS2008::OnDrawMenuImageRectBorder(CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !IsHighColor() || GetStandardWindowsTheme() != ThemeNormalColor) {
        CZaraVisualManager2003::OnDrawMenuImageRectBorder(pDC, rect);
        return;
    }
    rect.left--;
    // The right edge passed in is ignored and worked out from the image width. With images 16
    // wide, a margin of 2 and left moved from 10 to 9, right becomes 9 + 16 + 4 + 2 = 31.
    rect.right = rect.left + zara::look::MenuImageSize().cx + 2 * GetMenuImageMarginSize() + 2;
    look_vs2008::FillSolidRect(pDC, rect, RGB(225, 225, 225));
}

COLORREF CZaraVisualManagerVS2008::OnDrawTabButtonsArea(CDC* pDC, CRect rect, BOOL bIsSelected)
{
    if (pDC == nullptr || !IsHighColor())
        return CZaraVisualManager2003::OnDrawTabButtonsArea(pDC, rect, bIsSelected);
    // The row is painted from x = 0, whatever left edge the caller gives.
    rect.left = 0;
    if (bIsSelected) {
        COLORREF clrLower, clrUpper, clrBorder;
        GetMenuItemHighlightColors(clrLower, clrUpper, clrBorder);
        CZaraDrawManager(*pDC).FillGradient(rect, clrLower, clrUpper, TRUE);
        pDC->Draw3dRect(rect, clrBorder, clrBorder);
        // The row stands for a plain menu item.
        return GetHighlightedMenuItemTextColor(nullptr);
    }
    pDC->FillRect(rect, &m_brMenuBackground);
    CRect rectImages = rect;
    // Only one margin counts here, unlike in OnDrawMenuImageRectBorder: images 16 wide with a
    // margin of 2 give a column 20 wide. It is painted over the menu background filled just
    // before.
    rectImages.right = rectImages.left + zara::look::MenuImageSize().cx + GetMenuImageMarginSize() + 2;
    if (GetStandardWindowsTheme() == ThemeNormalColor || m_bVistaColors)
        look_vs2008::DrawImageColumn(pDC, rectImages, m_penSeparator);
    else
        CZaraDrawManager(*pDC).FillGradient(rectImages, m_clrToolbarDark, m_clrToolbarLight, FALSE);
    return g_globalData.m_clrBarText;
}

void CZaraVisualManagerVS2008::GetMenuItemMargins(CRect* pMargins)
{
    // In SetRect's order: 4 left, 2 top, 0 right, 2 bottom.
    if (pMargins != nullptr)
        pMargins->SetRect(4, 2, 0, 2);
}

int CZaraVisualManagerVS2008::GetDockingBarCaptionHeightDelta()
{
    return 4;
}

int CZaraVisualManagerVS2008::GetSmartDockingTheme()
{
    // The function pointer is null where layered windows can't be updated. Theme 2 needs it
    // together with high colour and Vista or later; otherwise the answer is 1.
    const BOOL bLayered = g_globalData.m_pfUpdateLayeredWindow != nullptr;
    return IsHighColor() && bLayered && g_globalData.m_bIsVistaOrLater ? 2 : 1;
}

COLORREF CZaraVisualManagerVS2008::OnDrawPopupWindowCaption(CDC* pDC, CRect rectCaption, CZaraPopupWindow* pPopupWnd)
{
    const zara::LookPopupCaption caption = zara::look::PopupCaption(pPopupWnd);
    if (pDC == nullptr || !IsHighColor() || caption.bCaption)
        return CZaraVisualManager2003::OnDrawPopupWindowCaption(pDC, rectCaption, pPopupWnd);
    // The callout's tail on the left or at the top joins the caption.
    const int nTail = caption.nCaptionSize != -1 ? caption.nCaptionSize : ::DpiScaleValue(15);
    // A caption size of -1 means the default of 15, scaled for the screen's DPI. For style 1 with
    // a tail of 15, a caption starting at x = 100 is filled from 85. Styles 3, 4 and 5 grow upward
    // instead, and others keep their rectangle.
    if (caption.nStyle == 1)
        rectCaption.left -= nTail;
    else if (caption.nStyle == 3 || caption.nStyle == 4 || caption.nStyle == 5)
        rectCaption.top -= nTail;
    CZaraDrawManager(*pDC).FillGradient(rectCaption, m_clrPressedBottom, m_clrPressedTop, TRUE);
    return g_globalData.m_clrBarText;
}

BOOL CZaraVisualManagerVS2008::OnSetGridColorTheme(CZaraGridCtrl* pCtrl, ZaraGridColorData& theme)
{
    if (!IsHighColor())
        return CZaraVisualManagerXP::OnSetGridColorTheme(pCtrl, theme);
    // One colour serves the group rows, the left offset and both kinds of grid line, so they run
    // into one another without a visible seam.
    const COLORREF clrLeftOffset = GetGridLeftOffsetColor(pCtrl);
    theme.m_EvenColors.m_clrBackground = ::GetSysColor(COLOR_WINDOW);
    theme.m_EvenColors.m_clrText = ::GetSysColor(COLOR_WINDOWTEXT);
    theme.m_OddColors.m_clrBackground = m_clrMenuBackground;
    theme.m_OddColors.m_clrText = g_globalData.m_clrBarText;
    theme.m_GroupColors.m_clrBackground = clrLeftOffset;
    theme.m_GroupColors.m_clrText = g_globalData.m_clrBarText;
    theme.m_SelColors.m_clrBackground = m_clrHighlight;
    // One channel below 101 is enough to count as dark. RGB(51, 153, 255) gets white text because
    // of its red, while RGB(193, 210, 238) gets black.
    const BOOL bDark = GetRValue(m_clrHighlight) < 101 || GetGValue(m_clrHighlight) < 101 ||
                       GetBValue(m_clrHighlight) < 101;
    theme.m_SelColors.m_clrText = bDark ? RGB(255, 255, 255) : RGB(0, 0, 0);
    theme.m_SelColors.m_clrBorder = m_clrMenuItemBorder;
    theme.m_clrHorzLine = clrLeftOffset;
    theme.m_clrVertLine = clrLeftOffset;
    return TRUE;
}
