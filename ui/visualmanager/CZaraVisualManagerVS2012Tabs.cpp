// The Visual Studio 2012 look of tab windows: flat tab areas, an accent band
// for the active document tab, a soft accent for a hot one, separators
// between inactive tabs and a colour band along a coloured tab's edge.

#include "CZaraVisualManagerVS2012.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "MenuGlyphSet.h"
#include "ZaraLookFlatTabs.h"
#include "ZaraLookHelpers.h"

namespace look_vs2012_tabs {

using namespace zara::look::flat_tabs;

// Not plain dialog tabs: the look's own drawing.
BOOL IsOwnPath(const CZaraBaseTabWnd* p)
{
    // The drawing methods below use this as a gate: where it is FALSE, they leave the tab to a
    // base class or return a neutral value.
    return !IsPlainDialogTabs(p);
}

BOOL IsColoredTab(const CZaraBaseTabWnd* p, int iTab)
{
    // A tab's own back colour counts as a colour band in styles 0 and 3 alone. In another style
    // the same colour gives FALSE here, which makes OnDrawTab hand the tab to the 2010 look.
    const int nStyle = zara::look::TabStyle(p);
    return zara::look::Tab(p, iTab).clrBack != (COLORREF)-1 && (nStyle == 0 || nStyle == 3);
}

BOOL IsActiveHighlightedGroup(const CZaraBaseTabWnd* p)
{
    // Both answers are needed: the window must want its active group highlighted and must also be
    // that group.
    return AskTabs(zara::LookTabs().pfnIsHighlightActiveTabGroup, p) && AskTabs(zara::LookTabs().pfnIsActiveTabGroup, p);
}

}  // namespace look_vs2012_tabs

void CZaraVisualManagerVS2012::OnFillTabsAreaGradient(CDC* pDC, CRect rect, CWnd* pWnd)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManagerVS2010::OnFillTabsAreaGradient(pDC, rect, pWnd);
        return;
    }
    // Despite the method's name, this is one brush over the whole area, with no gradient.
    pDC->FillRect(rect, &m_brTabsAreaPattern);
}

void CZaraVisualManagerVS2012::OnEraseTabsArea(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd)
{
    // The blue theme keeps the 2010 background; the others bypass that class and use the XP one
    // directly.
    if (IsBlue())
        CZaraVisualManagerVS2010::OnEraseTabsArea(pDC, rect, pTabWnd);
    else
        CZaraVisualManagerXP::OnEraseTabsArea(pDC, rect, pTabWnd);
}

// Sorts out the tabs that a base class draws, then paints the rest in layers: separator, fill,
// colour band, label. Each layer may trim rectTab for the next one, so the order matters: the
// label is laid out in what the separator and the band have left over.
void CZaraVisualManagerVS2012::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                         const CZaraBaseTabWnd* pTabWnd)
{
    using namespace look_vs2012_tabs;
    if (pDC == nullptr)
        return;
    const int nStyle = zara::look::TabStyle(pTabWnd);
    if (nStyle == zara::look::kTabStyleVS2005) {
        CZaraVisualManagerXP::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        return;
    }
    const BOOL bHot = iTab == zara::look::HotTab(pTabWnd);
    const COLORREF clrOwn = zara::look::Tab(pTabWnd, iTab).clrBack;
    const BOOL bColored = IsColoredTab(pTabWnd, iTab);
    // Under the blue theme or high contrast, only a tab with a colour band is drawn here. A style
    // 0 tab without its own colour therefore goes to the 2010 look in the blue theme, and is drawn
    // below in the others if the remaining tests pass.
    const BOOL bOwnDrawing = g_globalData.m_nBitsPerPixel > 8 && (!zara::look::IsHighContrast() || bColored) &&
                             (!IsBlue() || bColored) && IsOwnPath(pTabWnd) && !zara::look::IsFlatTabStyle(nStyle) &&
                             nStyle != 4 && nStyle != 6 && nStyle != 7 && !IsLineStyle(nStyle) &&
                             (clrOwn == (COLORREF)-1 || bColored);
    if (!bOwnDrawing) {
        // A hot notebook tab shows white (the face in the dark theme).
        const COLORREF clrSaved = m_clrPressedTop;
        // The base class takes no colour argument, so the member is changed for the length of one
        // call. It must be put back before returning, since OnDrawTab itself reads m_clrPressedTop
        // for coloured tabs further down. In the dark theme a hot tab that is not active keeps the
        // usual colour.
        if (bHot && nStyle == 4 && (!IsDarkTheme() || bIsActive))
            m_clrPressedTop = IsDarkTheme() ? g_globalData.m_clrBarFace : RGB(255, 255, 255);
        CZaraVisualManagerVS2010::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        m_clrPressedTop = clrSaved;
        return;
    }
    const BOOL bMDI = IsMDITabs(pTabWnd);
    const BOOL bBottom = zara::look::TabLocation(pTabWnd) == 0;

    if (!bIsActive && iTab != 0 && !bMDI && clrOwn == (COLORREF)-1) {
        // No line is drawn next to the active tab. With tab 2 active, tabs 1 and 4 get a line on
        // their left, tab 3 does not, and tab 0 is excluded above.
        if (zara::look::ActiveTab(pTabWnd) != iTab - 1) {
            CPen penWhite(PS_SOLID, 1, g_globalData.m_clrBarHilite);
            CPen* pOldPen = pDC->SelectObject(IsDarkTheme() ? &penWhite : &m_penSeparator);
            pDC->MoveTo(rectTab.left, rectTab.top + 1);
            pDC->LineTo(rectTab.left, rectTab.bottom - 1);
            // The old pen must go back before penWhite leaves its scope, as a GDI pen may not be
            // destroyed while it is selected.
            pDC->SelectObject(pOldPen);
        }
        // Moves past the separator's column even when no line was drawn, so a hot fill does not
        // cover the line and labels keep the same inset.
        rectTab.left++;
    }

    BOOL bGroup = AskTabs(zara::LookTabs().pfnIsActiveTabGroup, pTabWnd);
    // A tab may be drawn as active without being the window's current one. With marking switched
    // on, such a tab loses the group highlight and takes the colours of an inactive group.
    if (AskTabs(zara::LookTabs().pfnIsActiveTabMarked, pTabWnd) && bIsActive &&
        zara::look::ActiveTab(pTabWnd) != iTab)
        bGroup = FALSE;
    const BOOL bHighlightGroup = AskTabs(zara::LookTabs().pfnIsHighlightActiveTabGroup, pTabWnd) && bGroup;

    if (bIsActive || bHot) {
        COLORREF clr;
        // Active is tested before hot, so hovering over the active tab does not change its fill.
        // MDI tabs tell the highlighted group from other groups by the accent; elsewhere the
        // active tab takes the plain highlight colour.
        if (bIsActive && bMDI)
            clr = bHighlightGroup ? (bColored && IsBlue() ? m_clrPressedTop : s_clrAccent)
                                  : (IsDarkTheme() ? g_globalData.m_clrBarLight : g_globalData.m_clrBarShadow);
        else if (bIsActive)
            clr = m_clrHighlight;
        else if (bMDI)
            clr = bColored && IsBlue() ? g_globalData.m_clrBarDkShadow : m_clrAccentSoft;
        else
            clr = g_globalData.m_clrBarLight;
        CRect rectFill = rectTab;
        // Stretches the fill by one pixel on the side away from the tab's outer edge: upwards for
        // bottom tabs, downwards for top ones.
        if (bBottom)
            rectFill.top--;
        else
            rectFill.bottom++;
        // Matches the inset of the colour band below, so fill and band have the same width.
        if (bColored)
            rectFill.DeflateRect(1, 0);
        pDC->FillSolidRect(rectFill, clr);
    }

    COLORREF clrText = zara::look::Tab(pTabWnd, iTab).clrText;
    if (bColored) {
        // The band takes a sixth of the height but at least 3 pixels: a tab 24 high gets 4, one 17
        // high gets 3 instead of 2.
        const int h = std::max(3, (int)rectTab.Height() / 6);
        CRect rectBand = rectTab;
        // The band lies along the outer edge, and rectTab gives up the same height so that the
        // label does not run into it.
        if (bBottom) {
            rectBand.top = rectBand.bottom - h;
            rectTab.bottom -= h;
        } else {
            rectBand.bottom = rectBand.top + h;
            rectTab.top += h;
        }
        rectBand.DeflateRect(1, 0);
        CBrush br(clrOwn);
        pDC->FillRect(rectBand, &br);
        // For these tabs the label is black or white whatever text colour the tab itself asks for.
        if (IsBlue() && bMDI)
            clrText = bIsActive ? RGB(0, 0, 0) : RGB(255, 255, 255);
    }
    // Only a tab without its own text colour gets here. An active MDI tab has white text on the
    // accent fill of a highlighted group and the normal bar text otherwise.
    if (clrText == (COLORREF)-1) {
        if (bMDI)
            clrText = (bIsActive ? bHighlightGroup : bHot) ? RGB(255, 255, 255) : g_globalData.m_clrBarText;
        else
            clrText = bIsActive || bHot ? m_clrAccentStrong : g_globalData.m_clrBarText;
    }
    OnDrawTabContent(pDC, rectTab, iTab, bIsActive, pTabWnd, clrText);
}

// Settles the label colour and leaves the drawing to the 2010 look. OnDrawTab's own path arrives
// with a colour already chosen, so the first branch serves callers that pass -1.
void CZaraVisualManagerVS2012::OnDrawTabContent(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                                const CZaraBaseTabWnd* pTabWnd, COLORREF clrText)
{
    using namespace look_vs2012_tabs;
    const int nStyle = zara::look::TabStyle(pTabWnd);
    const BOOL bHot = iTab == zara::look::HotTab(pTabWnd);
    const BOOL bOwnColor = zara::look::Tab(pTabWnd, iTab).clrBack != (COLORREF)-1;
    if (IsColorMode()) {
        // A colour the caller passes is kept except where the style recolours the label.
        const BOOL bOwnPath = IsOwnPath(pTabWnd) && (!bOwnColor || nStyle == 0 || nStyle == 3);
        if (clrText == (COLORREF)-1 && !IsBlue() && bOwnPath) {
            // An active tab outside the line styles and the dark theme keeps -1, which leaves the
            // choice to the base class.
            if (bIsActive)
                clrText = IsLineStyle(nStyle) || IsDarkTheme() ? m_clrAccentStrong : (COLORREF)-1;
            else
                clrText = IsLineStyle(nStyle) && bHot ? m_clrAccentStrong : g_globalData.m_clrBarText;
        } else if (IsLineStyle(nStyle)) {
            // Line styles override even a colour that the caller passed, so active and hot labels
            // show the accent there.
            clrText = bIsActive || bHot ? m_clrAccentStrong : g_globalData.m_clrBarText;
        } else if (IsDarkTheme() && bHot && nStyle == zara::look::kTabStyleNotebook && bOwnColor) {
            clrText = g_globalData.m_clrBarText;
        }
    }
    CZaraVisualManagerVS2010::OnDrawTabContent(pDC, rectTab, iTab, bIsActive, pTabWnd, clrText);
}

void CZaraVisualManagerVS2012::OnDrawTabCloseButton(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd, int nImage,
                                                    BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled)
{
    using namespace look_vs2012_tabs;
    const int nStyle = zara::look::TabStyle(pTabWnd);
    if (nStyle == zara::look::kTabStyleVS2005) {
        CZaraVisualManagerXP::OnDrawTabCloseButton(pDC, rect, pTabWnd, nImage, bIsHighlighted, bIsPressed,
                                                   bIsDisabled);
        return;
    }
    // No parameter tells which tab the button belongs to: the index comes from this member, which
    // must be set before the call. It is compared with the active and the hot tab below.
    const int b = m_nTabCloseButtonState;
    const BOOL bActiveTab = zara::look::ActiveTab(pTabWnd) == b;
    const BOOL bOwnColor = zara::look::Tab(pTabWnd, b).clrBack != (COLORREF)-1;
    // The 2010 look also takes resting buttons on tabs with their own colour outside styles 0 and
    // 3, and the unhighlighted button of the active tab in the styles listed last.
    if (pDC == nullptr || !IsColorMode() || IsBlue() ||
        (bOwnColor && nStyle != 0 && nStyle != 3 && !bIsHighlighted && !bIsPressed) ||
        ((nStyle == 4 || nStyle == 6 || nStyle == 7 || IsLineStyle(nStyle)) && bActiveTab && !bIsHighlighted)) {
        CZaraVisualManagerVS2010::OnDrawTabCloseButton(pDC, rect, pTabWnd, nImage, bIsHighlighted, bIsPressed,
                                                       bIsDisabled);
        return;
    }
    rect.DeflateRect(1, 0);
    int nState = (bIsPressed && bIsHighlighted) || IsDarkTheme() ? MenuGlyphSet::StateWhite : MenuGlyphSet::StateBlack;
    const BOOL bMDI = IsMDITabs(pTabWnd);
    if (bMDI) {
        const BOOL bActiveGroup = bActiveTab && IsActiveHighlightedGroup(pTabWnd);
        if (bActiveGroup || (zara::look::HotTab(pTabWnd) == b && (nStyle == 0 || nStyle == 3)))
            nState = MenuGlyphSet::StateWhite;
        // Pressed and highlighted together is the full pressed look. Just one of them, such as a
        // button held down with the pointer moved off it, gets the softer hot fill. Each fill here
        // is paired with a white glyph.
        if (bIsPressed && bIsHighlighted) {
            if (bActiveGroup)
                pDC->FillSolidRect(rect, m_clrAccentStrong);
            else
                pDC->FillRect(rect, &m_brAccent);
            nState = MenuGlyphSet::StateWhite;
        } else if (bIsPressed || bIsHighlighted) {
            pDC->FillRect(rect, bActiveGroup ? &m_brAccentSoft : &m_brAccentMedium);
            nState = MenuGlyphSet::StateWhite;
        }
    } else if (bIsHighlighted) {
        pDC->FillSolidRect(rect, bIsPressed ? s_clrAccent : g_globalData.m_clrBarShadow);
    } else if (zara::look::IsFlatTabStyle(nStyle) && bActiveTab) {
        // Overrides the white that the dark theme chose above.
        nState = MenuGlyphSet::StateBlack;
    }
    MenuGlyphSet::Draw(pDC, nImage, rect, nState);
    // Drawn after fill and glyph so that it stays on top; MDI tabs show their hot state by the
    // fill alone.
    if (bIsHighlighted && !bMDI)
        pDC->Draw3dRect(rect, m_clrMenuItemBorder, m_clrMenuItemBorder);
}

void CZaraVisualManagerVS2012::OnEraseTabsButton(CDC* pDC, CRect rect, CWnd* pButton, CZaraBaseTabWnd* pWndTab)
{
    using namespace look_vs2012_tabs;
    if (pDC == nullptr || !IsColorMode() || IsBlue()) {
        CZaraVisualManagerVS2010::OnEraseTabsButton(pDC, rect, pButton, pWndTab);
        return;
    }
    BOOL bPushed = FALSE, bHighlighted = FALSE;
    zara::look::TabButtonState(pButton, bPushed, bHighlighted);
    const int nStyle = zara::look::TabStyle(pWndTab);
    // Line styles outside MDI windows skip this block and pick a brush below. In both parts a
    // button that is pushed but not highlighted is erased like one at rest.
    if (!IsLineStyle(nStyle) || IsMDITabs(pWndTab)) {
        if (bHighlighted)
            pDC->FillRect(rect, bPushed ? &m_brHighlightDn : &m_brHighlight);
        else
            CZaraVisualManagerXP::OnEraseTabsButton(pDC, rect, pButton, pWndTab);
        return;
    }
    CBrush* pBrush;
    if (bHighlighted)
        pBrush = bPushed ? &m_brHighlight : &m_brPopupButtonPressed;
    else if (IsDialogTabCtrl(pWndTab))
        pBrush = GetDialogBackgroundBrush(ParentOf(pWndTab));
    else
        pBrush = &g_globalData.m_brBarFace;
    pDC->FillRect(rect, pBrush);
}

void CZaraVisualManagerVS2012::OnEraseTabsFrame(CDC* pDC, const CZaraBaseTabWnd* pTabWnd, BOOL bVertical, CRect rect,
                                                CBrush* pBrush, CPen* pPen)
{
    if (pDC == nullptr || !IsColorMode() || zara::look::IsFlatTabStyle(zara::look::TabStyle(pTabWnd))) {
        CZaraVisualManagerVS2010::OnEraseTabsFrame(pDC, pTabWnd, bVertical, rect, pBrush, pPen);
        return;
    }
    // The brush, pen and direction that were passed in have no effect on this path.
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
}

BOOL CZaraVisualManagerVS2012::OnFillTabBorder(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd)
{
    using namespace look_vs2012_tabs;
    const int nStyle = zara::look::TabStyle(pTabWnd);
    // These cases return the 2008 look's answer, with the 2010 class bypassed; otherwise the
    // border is filled here and TRUE is returned.
    if (pDC == nullptr || !IsColorMode() || IsPlainDialogTabs(pTabWnd) || IsOldStyle(nStyle) ||
        IsLineStyle(nStyle))
        return CZaraVisualManagerVS2008::OnFillTabBorder(pDC, rect, pTabWnd);
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    return TRUE;
}

void CZaraVisualManagerVS2012::OnDrawTabsAreaBorder(CDC* pDC, const CZaraBaseTabWnd* pTabWnd, CRect rect,
                                                    COLORREF clrLine, CPen* pPen)
{
    using namespace look_vs2012_tabs;
    if (pDC == nullptr || !IsColorMode() || !IsOwnPath(pTabWnd) || !IsMDITabs(pTabWnd) ||
        IsOldStyle(zara::look::TabStyle(pTabWnd))) {
        CZaraVisualManagerVS2010::OnDrawTabsAreaBorder(pDC, pTabWnd, rect, clrLine, pPen);
        return;
    }
    // The active tab's own colour comes first, so the strip continues that tab; only without one
    // does the group's state decide.
    COLORREF clr = zara::look::Tab(pTabWnd, zara::look::ActiveTab(pTabWnd)).clrBack;
    if (clr == (COLORREF)-1) {
        if (IsActiveHighlightedGroup(pTabWnd))
            clr = IsBlue() ? m_clrHighlight : s_clrAccent;
        else
            clr = IsBlue() ? m_clrMenuBackground : g_globalData.m_clrBarShadow;
    }
    const int s = TabBorderSize(pTabWnd);
    // Both strips stay one pixel inside the border on each side. For a 200 by 100 rectangle and a
    // border size of 4 they are (5, 1, 195, 4) and (5, 96, 195, 99), each 3 pixels high.
    const CRect rectTop(rect.left + s + 1, rect.top + 1, rect.right - s - 1, rect.top + s);
    const CRect rectBottom(rect.left + s + 1, rect.bottom - s, rect.right - s - 1, rect.bottom - 1);
    const BOOL bBottom = zara::look::TabLocation(pTabWnd) == 0;
    // The strip on the side of the tabs carries the colour and the opposite one takes the bar
    // face.
    pDC->FillSolidRect(rectTop, bBottom ? g_globalData.m_clrBarFace : clr);
    pDC->FillSolidRect(rectBottom, bBottom ? clr : g_globalData.m_clrBarFace);
}

void CZaraVisualManagerVS2012::OnFillDockingTabsArea(CDC* pDC, const CZaraBaseTabWnd* pTabWnd, CRect rect)
{
    using namespace look_vs2012_tabs;
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManagerXP::OnFillDockingTabsArea(pDC, pTabWnd, rect);
        return;
    }
    COLORREF clr = m_clrAccentMedium;
    // The gray applies only to tabs whose parent is the main client area and whose group is not
    // the highlighted active one; other docking tabs keep the accent.
    if (zara::IsKindOfClassName(ParentOf(pTabWnd), "CZaraMainClientAreaWnd") && !IsActiveHighlightedGroup(pTabWnd))
        clr = g_globalData.m_clrBarShadow;
    CBrush br(clr);
    pDC->FillRect(rect, &br);
}

void CZaraVisualManagerVS2012::GetTabFrameColors(const CZaraBaseTabWnd* pTabWnd, COLORREF& clrDark,
                                                 COLORREF& clrBlack, COLORREF& clrHighlight, COLORREF& clrFace,
                                                 COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace,
                                                 CBrush*& pbrBlack)
{
    using namespace look_vs2012_tabs;
    if (IsBlue()) {
        CZaraVisualManagerVS2010::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow,
                                                    clrLight, pbrFace, pbrBlack);
        return;
    }
    // The base class must run first: it fills all the outputs, and the lines below replace some of
    // them, partly from its values.
    CZaraVisualManager::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight,
                                          pbrFace, pbrBlack);
    if (!IsColorMode() || IsPlainDialogTabs(pTabWnd) || zara::look::IsFlatTabStyle(zara::look::TabStyle(pTabWnd)))
        return;
    // Has to come before clrBlack is replaced, because the face takes the base class's value of
    // it. The brush handed out belongs to the manager, so a caller must not delete it.
    clrFace = clrBlack;
    pbrFace = &m_brTabsAreaPattern;
    clrBlack = IsDarkTheme() ? g_globalData.m_clrBarShadow : g_globalData.m_clrBarDkShadow;
}

COLORREF CZaraVisualManagerVS2012::GetTabActiveTextColor(const CZaraBaseTabWnd* pTabWnd)
{
    // A result of -1 means that this look sets no colour of its own, which is so everywhere but in
    // the dark theme's own tabs.
    if (!IsColorMode() || !IsDarkTheme() || !look_vs2012_tabs::IsOwnPath(pTabWnd))
        return (COLORREF)-1;
    return zara::look::IsFlatTabStyle(zara::look::TabStyle(pTabWnd)) ? g_globalData.m_clrBarLight : m_clrDialogBack;
}

int CZaraVisualManagerVS2012::GetTabFlatStyleColor(const CZaraBaseTabWnd* pTabWnd, CWnd* pButton)
{
    BOOL bPushed = FALSE, bHighlighted = FALSE;
    zara::look::TabButtonState(pButton, bPushed, bHighlighted);
    const BOOL bPushedHot = bPushed && bHighlighted;
    // The blue theme stays on this path only for a flat style whose button is not both pushed and
    // highlighted.
    if (!IsColorMode() ||
        (IsBlue() && !(zara::look::IsFlatTabStyle(zara::look::TabStyle(pTabWnd)) && !bPushedHot)))
        return CZaraVisualManagerVS2010::GetTabFlatStyleColor(pTabWnd, pButton);
    return IsDarkTheme() || bPushedHot ? MenuGlyphSet::StateWhite : MenuGlyphSet::StateBlack;
}

int CZaraVisualManagerVS2012::GetTabHighlightColor(const CZaraBaseTabWnd* pTabWnd)
{
    using namespace look_vs2012_tabs;
    if (IsColorMode() && IsOwnPath(pTabWnd) && IsMDITabs(pTabWnd) && !IsOldStyle(zara::look::TabStyle(pTabWnd)))
        return 0;
    return CZaraVisualManagerVS2010::GetTabHighlightColor(pTabWnd);
}

BOOL CZaraVisualManagerVS2012::IsTabActive(const CZaraBaseTabWnd* pTabWnd, int iTab)
{
    if (!IsColorMode() || IsBlue())
        return CZaraVisualManager::IsTabActive(pTabWnd, iTab);
    const int nStyle = zara::look::TabStyle(pTabWnd);
    // Outside the blue theme the answer rests on the style and on the tab having its own back
    // colour; iTab is not compared with the selected tab.
    return (nStyle == 8 || nStyle == 10 || nStyle == 0 || nStyle == 3) &&
           zara::look::Tab(pTabWnd, iTab).clrBack != (COLORREF)-1;
}
