// The Visual Studio 2012 look of popup menu borders and image columns, the
// frame of a checked menu item's image, link buttons, the marks of coloured
// tabs and the frame of a grid's column button.

#include "CZaraVisualManagerVS2012.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "MenuGlyphSet.h"
#include "ZaraLookControlsTable.h"
#include "ZaraLookFlatTabs.h"
#include "ZaraLookHelpers.h"
#include "ZaraLookQueries.h"
#include "ZaraLookState.h"
#include "ZaraLookTabQueries.h"
#include "ZaraLookToolbarsTable.h"

namespace look_vs2012_menu_parts {

// The style bit that asks for the strong frame around a checked item's mark.
const UINT kButtonStrongCheckFrame = 0x00800000;

BOOL HasStyle(CZaraToolbarButton* pButton, UINT nBit)
{
    return (ZaraLookState::ButtonStyle(pButton) & nBit) != 0;
}

int ButtonImage(CZaraToolbarButton* pButton)
{
    // The default of -1 lies below the image numbers that ShowsOwnImage accepts, so such a button
    // counts as having no image of its own.
    return zara::look::Ask(zara::LookToolbars().pfnButtonImage, -1, pButton);
}

// A checked item whose mark is an image of its own (not a check glyph).
BOOL ShowsOwnImage(CZaraToolbarButton* pButton)
{
    return ButtonImage(pButton) >= 0 && !ZaraLookState::IsButtonKindOf(pButton, "CZaraCustomizeMenuButton");
}

}  // namespace look_vs2012_menu_parts

void CZaraVisualManagerVS2012::OnDrawMenuBorder(CDC* pDC, CZaraPopupMenu* pMenu, CRect rect)
{
    // A menu joins only a menu-bar or menu button it hangs from, never a
    // toolbar button.
    const BOOL bConnect = m_bConnectMenuToParent;
    // The setting is copied because the member itself is changed for the length of one drawing
    // call. If the look does not connect menus at all, the search for a parent is skipped.
    if (bConnect) {
        zara::LookPopupMenu menu;
        CWnd* pParentBar = nullptr;
        const zara::LookToolbarsTable& toolbars = zara::LookToolbars();
        if (pMenu != nullptr && toolbars.pfnGetPopupMenu != nullptr && toolbars.pfnGetPopupMenu(pMenu, menu) &&
            menu.pParentButton != nullptr)
            pParentBar = zara::look::Ask(toolbars.pfnButtonParentWnd, (CWnd*)nullptr,
                                         ZaraLookState::MenuButtonBase(menu.pParentButton));
        // The parent bar stays null when the menu has no parent button or the query for the menu
        // fails, so the test is not limited to menus that hang from something.
        if (!zara::IsKindOfClassName(pParentBar, "CZaraMenuBar") &&
            !zara::IsKindOfClassName(pParentBar, "CZaraPopupMenuBar"))
            m_bConnectMenuToParent = FALSE;
    }
    // The XP drawing is not given the decision as an argument, so the member has to hold the right
    // value before this call.
    CZaraVisualManagerXP::OnDrawMenuBorder(pDC, pMenu, rect);
    // Without this line, one menu opened from a toolbar button would leave the connection switched
    // off for the menus drawn after it.
    m_bConnectMenuToParent = bConnect;
}

void CZaraVisualManagerVS2012::OnFillMenuImageRect(CDC* pDC, CZaraToolbarButton* pButton, CRect rect,
                                                   ButtonState state)
{
    using namespace look_vs2012_menu_parts;
    // Outside colour mode the image area is filled like the inside of a button.
    if (!IsColorMode()) {
        OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    // In colour mode only the blue theme fills anything, and only behind a checked item with its
    // own image. In the other themes the frame from OnDrawMenuImageBorder has to show the checked
    // state by itself.
    if (IsBlue() && HasStyle(pButton, ZaraLookState::kButtonChecked) && ShowsOwnImage(pButton))
        OnFillButtonInterior(pDC, pButton, rect, state);
}

void CZaraVisualManagerVS2012::OnDrawMenuImageBorder(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect,
                                                     ButtonState state)
{
    using namespace look_vs2012_menu_parts;
    CZaraToolbarButton* pBase = ZaraLookState::MenuButtonBase(pButton);
    if (pDC == nullptr || !IsColorMode()) {
        OnDrawButtonBorder(pDC, pBase, rect, state);
        return;
    }
    // From here on only checked items get a frame; an unchecked one leaves without any drawing.
    if (!HasStyle(pBase, ZaraLookState::kButtonChecked))
        return;
    // This test precedes the choice of frame, so a disabled item gets the plain shadow frame
    // whichever mark it has. In customize mode a disabled item is framed like an enabled one.
    if (HasStyle(pBase, ZaraLookState::kButtonDisabled) && !ZaraLookState::IsCustomizeMode()) {
        pDC->Draw3dRect(rect, g_globalData.m_clrBarShadow, g_globalData.m_clrBarShadow);
        return;
    }
    if (!ShowsOwnImage(pBase)) {
        // A two-pixel frame around the check glyph.
        const BOOL bDark = IsDarkTheme();
        COLORREF clr = bDark ? RGB(153, 153, 153) : RGB(113, 113, 113);
        if (HasStyle(pBase, kButtonStrongCheckFrame))
            clr = bDark ? RGB(241, 241, 241) : RGB(30, 30, 30);
        // The frame is made one pixel taller at the bottom before it is drawn. A mark area of 16
        // by 16 gets an outer frame of 16 by 17 and an inner one of 14 by 15.
        rect.bottom++;
        pDC->Draw3dRect(rect, clr, clr);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, clr, clr);
        return;
    }
    // This last case is the checked item with an image of its own, which gets a frame one pixel
    // wide.
    const COLORREF clr = IsBlue() ? m_clrMenuItemBorder : m_clrHighlightDn;
    pDC->Draw3dRect(rect, clr, clr);
}

void CZaraVisualManagerVS2012::OnDrawMenuImageRectBorder(CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !IsColorMode() || IsBlue()) {
        CZaraVisualManagerVS2008::OnDrawMenuImageRectBorder(pDC, rect);
        return;
    }
    rect.left--;
    // The right edge is computed afresh from the moved left edge, so the width passed in has no
    // effect. With images 16 wide, a margin of 2 and a left edge of 10, left becomes 9 and right
    // becomes 9 + 16 + 4 + 2 = 31.
    rect.right = rect.left + zara::look::MenuImageSize().cx + 2 * GetMenuImageMarginSize() + 2;
    pDC->FillRect(rect, &m_brHighlight);
}

int CZaraVisualManagerVS2012::GetShowAllMenuItemsButtonHeight(CDC* pDC, const CSize& sizeDefault)
{
    // Flat: no extra room around the glyph, in any mode.
    return CZaraVisualManager::GetShowAllMenuItemsButtonHeight(pDC, sizeDefault);
}

COLORREF CZaraVisualManagerVS2012::GetURLLinkColor(CWnd* pLinkButton, BOOL bHover)
{
    // A link on glass keeps the base colours.
    if (!IsColorMode() || IsBlue() ||
        !zara::look::Ask(zara::LookControls().pfnIsButtonLookStyled, FALSE, pLinkButton) ||
        zara::look::Ask(zara::LookControls().pfnIsControlOnGlass, FALSE, pLinkButton))
        return CZaraVisualManagerVS2010::GetURLLinkColor(pLinkButton, bHover);
    // This follows the test above, so a disabled link on glass or without the look's style still
    // gets its colour from the base. For the remaining links, disabled goes before hover.
    if (zara::look::IsDisabledWindow(pLinkButton))
        return m_clrTextDisabled;
    return bHover ? m_clrAccentStrong : Accent();
}

CSize CZaraVisualManagerVS2012::GetCommandLinkImageSize()
{
    if (!IsColorMode())
        return CZaraVisualManagerVS2010::GetCommandLinkImageSize();
    // The size follows the menu glyphs, doubled both ways: a glyph of 9 by 9 gives an image of 18
    // by 18.
    const CSize sizeGlyph = MenuGlyphSet::GetSize();
    return CSize(sizeGlyph.cx * 2, sizeGlyph.cy * 2);
}

void CZaraVisualManagerVS2012::OnDrawTabBackground(CDC* pDC, CZaraTabWnd* pTabWnd, int nShape, CRect rect, int iTab,
                                                   BOOL bIsHighlighted, BOOL bIsSelected)
{
    const CZaraBaseTabWnd* pBase = reinterpret_cast<const CZaraBaseTabWnd*>(pTabWnd);
    if (pDC == nullptr || !IsColorMode() || IsBlue() || zara::look::flat_tabs::IsPlainDialogTabs(pBase)) {
        CZaraVisualManagerVS2010::OnDrawTabBackground(pDC, pTabWnd, nShape, rect, iTab, bIsHighlighted,
                                                      bIsSelected);
        return;
    }
    // This is the colour for a tab without a colour of its own: the accent when it is highlighted
    // or selected, the dark shadow otherwise.
    COLORREF clr = bIsHighlighted || bIsSelected ? Accent() : g_globalData.m_clrBarDkShadow;
    const COLORREF clrTab = zara::look::Tab(pBase, iTab).clrBack;
    // The tab's own colour is used only if it has one and the mark is more than 7 pixels wide. The
    // colour then no longer shows the state, so the size does: a mark 12 wide shrinks to 8 unless
    // its tab is highlighted or selected. A mark 7 wide keeps the colour chosen above.
    if (rect.Width() > 7 && clrTab != (COLORREF)-1) {
        clr = clrTab;
        if (!bIsHighlighted && !bIsSelected)
            rect.DeflateRect(2, 2);
    }
    CZaraDrawManager dm(*pDC);
    // Shape 0 is an ellipse and shape 1 a rectangle; for any other number nothing is drawn here.
    if (nShape == 0)
        dm.DrawEllipse(rect, clr, (COLORREF)-1);
    else if (nShape == 1)
        dm.DrawRect(rect, clr, (COLORREF)-1);
}

void CZaraVisualManagerVS2012::OnDrawGridItemFocusRect(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bFocused,
                                                       BOOL bSelected)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManagerXP::OnDrawGridItemFocusRect(pCtrl, pDC, rect, bFocused, bSelected);
        return;
    }
    // An item that is neither focused nor selected gets no drawing at all, so what is already
    // there stays.
    if (!bFocused && !bSelected)
        return;
    rect.DeflateRect(1, 1);
    // Focus decides the brush when both flags are set. The fill and the frame use the same
    // rectangle, drawn in by one pixel, and the frame comes second so that the fill does not cover
    // it.
    OnFillHighlightedArea(pDC, rect, bFocused ? &m_brHighlight : &m_brHighlightDn, nullptr);
    pDC->Draw3dRect(rect, m_clrMenuItemBorder, m_clrMenuItemBorder);
}
