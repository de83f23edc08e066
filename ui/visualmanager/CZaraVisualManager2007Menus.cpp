// The Office 2007 look: popup menus and their items (border, tear-off
// caption, resize bar, scroll buttons, the MDI buttons on the menu bar,
// highlight, image column, check marks, split lines, pins, show-all item)
// and menu text colours.

#include "CZaraVisualManager2007.h"

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "MenuGlyphSet.h"
#include "ZaraLookQueries.h"
#include "ZaraLookRibbonTable.h"
#include "ZaraLookState.h"

namespace look_2007_menus {

// The menu's outermost owner is a popup menu bar, or none (a context
// menu): the walk goes up through the menus opened from buttons.
BOOL IsOwnedByMenuOrNothing(CZaraPopupMenu* pMenu)
{
    const zara::LookToolbarsTable& toolbars = zara::LookToolbars();
    // Without the toolbar lookup no owner can be found, and the menu counts as unowned, so
    // OnDrawMenuBorder gives it this look's own frame.
    if (toolbars.pfnGetPopupMenu == nullptr)
        return TRUE;
    CWnd* pOwnerBar = nullptr;
    // Each level that has a parent button overwrites pOwnerBar, so the outermost one decides. A
    // submenu of a toolbar button's menu first finds a popup menu bar, then the toolbar, and the
    // answer is FALSE. The limit of 64 ends the walk should the parent links form a loop.
    for (int nDepth = 0; pMenu != nullptr && nDepth < 64; nDepth++) {
        zara::LookPopupMenu menu;
        if (!toolbars.pfnGetPopupMenu(pMenu, menu))
            break;
        if (menu.pParentButton != nullptr) {
            CZaraToolbarButton* pBase = ZaraLookState::MenuButtonBase(menu.pParentButton);
            pOwnerBar = zara::look::Ask(toolbars.pfnButtonParentWnd, (CWnd*)nullptr, pBase);
        }
        pMenu = menu.pParentPopup;
    }
    return pOwnerBar == nullptr || zara::IsKindOfClassName(pOwnerBar, "CZaraPopupMenuBar");
}

// The ribbon panel menu bar a popup menu shows; FALSE for other menus.
BOOL GetRibbonMenuBar(CZaraPopupMenu* pMenu, zara::LookRibbonMenuBar& bar)
{
    const zara::LookToolbarsTable& toolbars = zara::LookToolbars();
    const zara::LookRibbonTable& ribbon = zara::LookRibbon();
    zara::LookPopupMenu menu;
    // The order of the tests matters: the table entries are checked before they are called, and
    // menu.pMenuBar is read after the call that fills menu.
    if (pMenu == nullptr || toolbars.pfnGetPopupMenu == nullptr || ribbon.pfnAsPanelMenuBar == nullptr ||
        ribbon.pfnGetPanelMenuBar == nullptr || !toolbars.pfnGetPopupMenu(pMenu, menu) || menu.pMenuBar == nullptr)
        return FALSE;
    CZaraRibbonPanelMenuBar* pBar = ribbon.pfnAsPanelMenuBar(menu.pMenuBar);
    if (pBar == nullptr)
        return FALSE;
    // bar is filled on this path alone, so callers may read it just when the result is TRUE.
    ribbon.pfnGetPanelMenuBar(pBar, bar);
    return TRUE;
}

}  // namespace look_2007_menus

// The frame is chosen in three steps: a ribbon panel's own frame if GetRibbonMenuBorder settles
// the matter, the base look's border for a menu owned by some other bar, and the popup frame for
// the rest.
void CZaraVisualManager2007::OnDrawMenuBorder(CDC* pDC, CZaraPopupMenu* pMenu, CRect rect)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawMenuBorder(pDC, pMenu, rect);
        return;
    }
    zara::LookRibbonMenuBar bar;
    CZaraControlRenderer* pRenderer = nullptr;
    if (look_2007_menus::GetRibbonMenuBar(pMenu, bar) && GetRibbonMenuBorder(bar, pRenderer)) {
        // A null renderer here is a decision to draw no border, so the method returns without
        // trying the other frames.
        if (pRenderer != nullptr)
            pRenderer->DrawFrame(pDC, rect, 0);
        return;
    }
    if (!look_2007_menus::IsOwnedByMenuOrNothing(pMenu)) {
        CZaraVisualManager2003::OnDrawMenuBorder(pDC, pMenu, rect);
        return;
    }
    m_ctrlPopupBorder.DrawFrame(pDC, rect, 0);
}

// TRUE means the border question is settled, and pRenderer may then still be null for no border at
// all. FALSE sends the caller on to the ordinary menu rules. The tests run from the most specific
// flag down, and a bar can carry several flags, so their order decides the result.
BOOL CZaraVisualManager2007::GetRibbonMenuBorder(const zara::LookRibbonMenuBar& bar,
                                                 CZaraControlRenderer*& pRenderer)
{
    pRenderer = nullptr;
    if (bar.bMainPanel) {
        pRenderer = m_ctrlRibbonMainPanel.IsValid() ? &m_ctrlRibbonMainPanel : &m_ctrlPopupBorder;
        return TRUE;
    }
    // A bar with the menu look is treated as an ordinary menu, even if the flags tested below are
    // set too. The main panel is tested earlier and is not affected.
    if (bar.bMenuLook)
        return FALSE;
    // Without a valid frame of its own the bar is not settled here and falls through to the
    // category, floaty and panel tests.
    if (bar.bQuickAccess && m_ctrlRibbonBorder_QAT.IsValid()) {
        pRenderer = &m_ctrlRibbonBorder_QAT;
        return TRUE;
    }
    // A category's popup has no frame of its own in the newer styles.
    if (bar.bCategory) {
        if (m_nType == 10)
            pRenderer = &m_ctrlRibbonCategoryBack;
        return TRUE;
    }
    if (bar.bFloaty && m_ctrlRibbonBorder_Floaty.IsValid()) {
        pRenderer = &m_ctrlRibbonBorder_Floaty;
        return TRUE;
    }
    // With another type and no valid panel frame, pRenderer stays null and the panel gets no
    // border.
    if (bar.bPanel) {
        if (m_nType == 10)
            pRenderer = &m_ctrlRibbonCategoryBack;
        else if (m_ctrlRibbonBorder_Panel.IsValid())
            pRenderer = &m_ctrlRibbonBorder_Panel;
        return TRUE;
    }
    return FALSE;
}

void CZaraVisualManager2007::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive)
{
    if (pDC == nullptr || !IsStyleActive() || m_ToolBarTear.GetCount() == 0) {
        CZaraVisualManager2003::OnDrawTearOffCaption(pDC, rect, bIsActive);
        return;
    }
    // Background, highlight and grip are painted over one another in this order; filling later
    // would wipe out the other two.
    pDC->FillRect(rect, &m_brBarBackground);
    if (bIsActive)
        m_ctrlMenuHighlighted[0].Draw(pDC, rect, 0);
    m_ToolBarTear.DrawAligned(pDC, rect, 0, ImageAlignHorzCenter, ImageAlignVertCenter);
}

void CZaraVisualManager2007::OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nResizeFlags)
{
    // The icon is picked before the guard because the guard needs its image count. Flag 1 puts the
    // grip in the bottom right corner and flag 3 in the top right; other values use the centred
    // vertical grip.
    CZaraToolBarImages* pIcon = &m_PopupResizeBar_V;
    int nHorz = ImageAlignHorzCenter, nVert = ImageAlignVertCenter;
    if (nResizeFlags == 1) {
        pIcon = &m_PopupResizeBar_HV;
        nHorz = ImageAlignHorzRight;
        nVert = ImageAlignVertBottom;
    } else if (nResizeFlags == 3) {
        pIcon = &m_PopupResizeBar_HVT;
        nHorz = ImageAlignHorzRight;
        nVert = ImageAlignVertTop;
    }
    if (pDC == nullptr || !IsStyleActive() || !m_ctrlPopupResizeBar.IsValid() || pIcon->GetCount() == 0) {
        CZaraVisualManagerXP::OnDrawMenuResizeBar(pDC, rect, nResizeFlags);
        return;
    }
    m_ctrlPopupResizeBar.Draw(pDC, rect, 0);
    pIcon->DrawAligned(pDC, rect, 0, nHorz, nVert);
}

void CZaraVisualManager2007::OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bIsScrollDown, BOOL bIsHighlited,
                                                    BOOL bIsPressed)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManagerXP::OnDrawMenuScrollButton(pDC, rect, bIsScrollDown, bIsHighlited, bIsPressed);
        return;
    }
    // The button grows one pixel upwards. rect is a copy, so the caller's rectangle is unchanged,
    // and the base call above gets it as it came.
    rect.top--;
    // The down button falls back to the first renderer when the second one is not loaded. The
    // pressed state has no picture in this look; bIsPressed reaches just the base class.
    CZaraControlRenderer& renderer =
        bIsScrollDown && m_ctrlMenuScrollBtn[1].IsValid() ? m_ctrlMenuScrollBtn[1] : m_ctrlMenuScrollBtn[0];
    renderer.Draw(pDC, rect, bIsHighlited ? 1 : 0);
    MenuGlyphSet::Draw(pDC, bIsScrollDown ? 0 : 7, rect, 0);
}

void CZaraVisualManager2007::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                                    BOOL bHighlight)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManagerXP::OnDrawMenuSystemButton(pDC, rect, uiSystemCommand, nStyle, bHighlight);
        return;
    }
    // Small glyphs are asked for only if the small close images are loaded; otherwise the normal
    // set is used.
    const BOOL bSmall = IsMenuSystemButtonSmall() && m_SysBtnClose[1].GetCount() > 0;
    // Other system commands draw nothing here, neither a highlight nor a glyph.
    if (uiSystemCommand != SC_MINIMIZE && uiSystemCommand != SC_CLOSE && uiSystemCommand != SC_RESTORE)
        return;
    CZaraToolBarImages* pGlyphs = GetCaptionGlyphs(uiSystemCommand, bSmall);
    int nRow = 0;
    // The glyph states are stacked in rows. A disabled button takes row 3, so with glyphs 10 high
    // the source starts at 30. It also skips the highlight, even when bHighlight is set.
    if ((nStyle & ZaraLookState::kButtonDisabled) != 0) {
        nRow = 3;
    } else if (bHighlight && m_ctrlRibbonBtn[0].IsValid()) {
        m_ctrlRibbonBtn[0].Draw(pDC, rect, (nStyle & ZaraLookState::kButtonPressed) != 0 ? 1 : 0);
    }
    const CSize size = pGlyphs->GetImageSize();
    pGlyphs->DrawAligned(pDC, rect, 0, ImageAlignHorzCenter, ImageAlignVertCenter,
                         CRect(CPoint(0, nRow * size.cy), size));
}

void CZaraVisualManager2007::OnHighlightMenuItem(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect,
                                                 COLORREF& clrText)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManagerXP::OnHighlightMenuItem(pDC, pButton, rect, clrText);
        return;
    }
    const UINT nStyle = ZaraLookState::ButtonStyle(ZaraLookState::MenuButtonBase(pButton));
    // A disabled item still gets a highlight, from the second renderer. clrText is left as the
    // caller passed it.
    m_ctrlMenuHighlighted[(nStyle & ZaraLookState::kButtonDisabled) != 0 ? 1 : 0].Draw(pDC, rect, 0);
}

void CZaraVisualManager2007::OnDrawMenuImageRectBorder(CDC* pDC, CRect rect)
{
    if (pDC == nullptr)
        return;
    if (!IsStyleActive())
        CZaraVisualManager2003::OnDrawMenuImageRectBorder(pDC, rect);
    // The image column in the rarely-used items' colour.
    const CRect rectColumn(rect.left - 1, rect.top,
                           rect.left - 1 + zara::look::MenuImageSize().cx + 2 + 2 * GetMenuImageMarginSize(),
                           rect.bottom);
    // With images 16 wide, a margin of 2 and rect.left at 1, the column runs from 0 to 22. The
    // handle test skips the fill while the brush has not been created.
    if (m_brMenuRarely.GetSafeHandle() != nullptr)
        pDC->FillRect(rectColumn, &m_brMenuRarely);
}

void CZaraVisualManager2007::OnDrawMenuCheck(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect,
                                             BOOL bHighlight, BOOL bIsRadio)
{
    CZaraToolBarImages& images = bIsRadio ? m_MenuItemMarkerR : m_MenuItemMarkerC;
    if (pDC == nullptr || !IsStyleActive() || images.GetCount() == 0) {
        CZaraVisualManager2003::OnDrawMenuCheck(pDC, pButton, rect, bHighlight, bIsRadio);
        return;
    }
    const UINT nStyle = ZaraLookState::ButtonStyle(ZaraLookState::MenuButtonBase(pButton));
    const CSize size = images.GetImageSize();
    CRect rectSrc(CPoint(0, 0), size);
    // The disabled mark lies directly below the normal one in the image, so the source moves down
    // by one mark height.
    if ((nStyle & ZaraLookState::kButtonDisabled) != 0)
        rectSrc.OffsetRect(0, size.cy);
    // The images are a shared member, so the flip must be undone after drawing. A return added
    // between the two MirrorAll calls would leave the marks mirrored for the next item.
    if (g_globalData.m_bIsRTL)
        images.MirrorAll();
    images.DrawAligned(pDC, rect, 0, ImageAlignHorzCenter, ImageAlignVertCenter, rectSrc);
    if (g_globalData.m_bIsRTL)
        images.MirrorAll();
}

void CZaraVisualManager2007::OnDrawMenuItemSplitLine(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect,
                                                     BOOL bFlag)
{
    if (pDC == nullptr || !IsStyleActive() || !m_ctrlMenuButtonBorder.IsValid()) {
        CZaraVisualManager2003::OnDrawMenuItemSplitLine(pDC, pButton, rect, bFlag);
        return;
    }
    // Two pixels wide, straddling rect.left, for the image drawn when bFlag is set. Without it the
    // line is cut to one pixel and shortened by 3 at each end: for left 50, top 0 and bottom 22,
    // the area from 49 to 51 and 1 to 21 becomes 49 to 50 and 4 to 18.
    CRect rectLine(rect.left - 1, rect.top + 1, rect.left + 1, rect.bottom - 1);
    if (bFlag) {
        m_ctrlMenuButtonBorder.Draw(pDC, rectLine, 0);
    } else {
        rectLine.DeflateRect(0, 3, 1, 3);
        CBrush br(g_globalData.m_clrBtnShadow);
        pDC->FillRect(rectLine, &br);
    }
}

BOOL CZaraVisualManager2007::IsOwnerDrawMenuCheck()
{
    // This answer and the one below do not depend on whether the style is active.
    return FALSE;
}

BOOL CZaraVisualManager2007::IsHighlightWholeMenuItem()
{
    return TRUE;
}

COLORREF CZaraVisualManager2007::GetMenuItemTextColor(CZaraToolbarMenuButton* pButton, BOOL bHighlighted,
                                                      BOOL bDisabled)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::GetMenuItemTextColor(pButton, bHighlighted, bDisabled);
    // bHighlighted makes no difference in this look; GetHighlightedMenuItemTextColor supplies the
    // highlighted colour.
    return bDisabled ? m_clrMenuTextDisabled : m_clrMenuText;
}

COLORREF CZaraVisualManager2007::GetHighlightedMenuItemTextColor(CZaraToolbarMenuButton* pButton)
{
    if (!IsStyleActive())
        return CZaraVisualManagerXP::GetHighlightedMenuItemTextColor(pButton);
    return m_clrMenuTextHighlighted;
}

// GetPinSize and OnDrawPin both go through here, so the pins are scaled whichever is called first,
// and the measured size matches what is drawn. FALSE tells them to use the base look.
BOOL CZaraVisualManager2007::PrepareMenuPin()
{
    if (!IsStyleActive() || m_MenuItemPin.GetCount() == 0)
        return FALSE;
    // A scale of zero or below counts as 1.0.
    const double dblScale = g_globalData.m_dblScale > 0.0 ? g_globalData.m_dblScale : 1.0;
    // Images still at scale 1.0 are the ones enlarged, so that repeated calls at a factor of 1.5
    // do not enlarge the pins again and again.
    if (dblScale != 1.0 && m_MenuItemPin.GetScale() == 1.0)
        m_MenuItemPin.ScaleImages(dblScale);
    return TRUE;
}

CSize CZaraVisualManager2007::GetPinSize(BOOL bIsPinned)
{
    if (!PrepareMenuPin())
        return CZaraVisualManager2003::GetPinSize(bIsPinned);
    // Both pin states share one size, so bIsPinned matters to the base class alone.
    return CSize(m_MenuItemPin.GetImageSize());
}

void CZaraVisualManager2007::OnDrawPin(CDC* pDC, CRect rect, BOOL bIsPinned, BOOL bIsDark, BOOL bIsHighlighted,
                                       BOOL bIsPressed, BOOL bDisabled)
{
    if (pDC == nullptr || !PrepareMenuPin()) {
        CZaraVisualManager2003::OnDrawPin(pDC, rect, bIsPinned, bIsDark, bIsHighlighted, bIsPressed, bDisabled);
        return;
    }
    // A disabled item's pin shows faded.
    m_MenuItemPin.DrawAligned(pDC, rect, bIsPinned ? 1 : 0, ImageAlignHorzCenter, ImageAlignVertCenter,
                              CRect(0, 0, 0, 0), bDisabled ? 100 : 255);
}

void CZaraVisualManager2007::OnDrawShowAllMenuItems(CDC* pDC, CRect rect, ButtonState state)
{
    if (pDC == nullptr || !IsStyleActive() || !m_ctrlMenuItemShowAll.IsValid()) {
        CZaraVisualManager2003::OnDrawShowAllMenuItems(pDC, rect, state);
        return;
    }
    // Just the highlighted state has its own picture; the others, pressed included, use image 0.
    m_ctrlMenuItemShowAll.FillInterior(pDC, rect, ImageAlignHorzCenter, ImageAlignVertCenter,
                                       state == BtnStateHighlighted ? 1 : 0);
}

int CZaraVisualManager2007::GetShowAllMenuItemsButtonHeight(CDC* pDC, const CSize& sizeDefault)
{
    if (!IsStyleActive() || !m_ctrlMenuItemShowAll.IsValid())
        return CZaraVisualManager2003::GetShowAllMenuItemsButtonHeight(pDC, sizeDefault);
    // The height is the image plus a scaled margin of 3 above and below: an image 10 high needs 16
    // when DpiScaleValue leaves 3 as it is. sizeDefault is used by the base class alone.
    return m_ctrlMenuItemShowAll.GetParams().ImageRect.Height() + 2 * DpiScaleValue(3);
}
