// The default look of toolbars, menus and the toolbar controls.

#include "CZaraVisualManager.h"

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"

void CZaraVisualManager::OnDrawMenuBorder(CDC* /*pDC*/, CZaraPopupMenu* /*pMenu*/, CRect /*rect*/) {}

void CZaraVisualManager::OnDrawMenuShadow(CDC* /*pDC*/, const CRect& /*rectClient*/,
                                          const CRect& /*rectExclude*/, int /*nDepth*/,
                                          int /*iMinBrightness*/, int /*iMaxBrightness*/,
                                          CBitmap* /*pBmpSaveBottom*/, CBitmap* /*pBmpSaveRight*/,
                                          BOOL /*bRTL*/)
{
}

void CZaraVisualManager::OnDrawSeparator(CDC* /*pDC*/, CZaraBaseControlBar* /*pBar*/, CRect /*rect*/,
                                         BOOL /*bIsHoriz*/)
{
}

COLORREF CZaraVisualManager::GetSeparatorColor()
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::OnDrawMenuLabel(CDC* /*pDC*/, CRect /*rect*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnDrawMenuSystemButton(CDC* /*pDC*/, CRect /*rect*/, UINT /*uiSystemCommand*/,
                                                UINT /*nStyle*/, BOOL /*bHighlight*/)
{
}

void CZaraVisualManager::OnDrawComboDropButton(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bDisabled*/,
                                               BOOL /*bIsDropped*/, BOOL /*bIsHighlighted*/,
                                               CZaraToolbarComboBoxButton* /*pButton*/)
{
}

void CZaraVisualManager::OnDrawComboBorder(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bDisabled*/,
                                           BOOL /*bIsDropped*/, BOOL /*bIsHighlighted*/,
                                           CZaraToolbarComboBoxButton* /*pButton*/)
{
}

void CZaraVisualManager::OnFillComboBoxEditArea(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bDisabled*/,
                                                BOOL /*bIsDropped*/, BOOL /*bIsHighlighted*/,
                                                CZaraToolbarComboBoxButton* /*pButton*/)
{
}

COLORREF CZaraVisualManager::GetComboboxTextColor(CZaraToolbarComboBoxButton* /*pButton*/, BOOL /*bDisabled*/,
                                                  BOOL /*bIsHighlighted*/, BOOL /*bIsDropped*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnDrawEditBorder(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bDisabled*/,
                                          BOOL /*bIsHighlighted*/, CZaraToolbarEditBoxButton* /*pButton*/)
{
}

void CZaraVisualManager::OnDrawTearOffCaption(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bIsActive*/) {}

void CZaraVisualManager::OnDrawMenuResizeBar(CDC* /*pDC*/, CRect /*rect*/, int /*nResizeFlags*/) {}

void CZaraVisualManager::OnDrawMenuResizeGripper(CDC* /*pDC*/, CRect /*rect*/, int /*nResizeFlags*/,
                                                 COLORREF /*clrGripper*/)
{
}

void CZaraVisualManager::OnDrawMenuScrollButton(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bIsScrollDown*/,
                                                BOOL /*bIsHighlited*/, BOOL /*bIsPressed*/)
{
}

HBRUSH CZaraVisualManager::GetToolbarEditColors(CZaraToolbarButton* /*pButton*/, COLORREF& /*clrText*/,
                                                COLORREF& /*clrBk*/)
{
    return nullptr;
}

BOOL CZaraVisualManager::IsToolbarEditCtlColorOwned()
{
    return FALSE;
}

void CZaraVisualManager::OnFillButtonInterior(CDC* /*pDC*/, CZaraToolbarButton* /*pButton*/, CRect /*rect*/,
                                              ButtonState /*state*/)
{
}

void CZaraVisualManager::OnDrawButtonBorder(CDC* /*pDC*/, CZaraToolbarButton* /*pButton*/, CRect /*rect*/,
                                            ButtonState /*state*/)
{
}

void CZaraVisualManager::OnDrawMenuButtonBorder(CDC* /*pDC*/, CZaraToolbarMenuButton* /*pButton*/,
                                                CRect /*rect*/, ButtonState /*state*/)
{
}

void CZaraVisualManager::OnHighlightMenuItem(CDC* /*pDC*/, CZaraToolbarMenuButton* /*pButton*/,
                                             CRect /*rect*/, COLORREF& /*clrText*/)
{
}

COLORREF CZaraVisualManager::GetHighlightedMenuItemTextColor(CZaraToolbarMenuButton* /*pButton*/)
{
    return (COLORREF)-1;
}

BOOL CZaraVisualManager::IsHighlightWholeMenuItem()
{
    return FALSE;
}

COLORREF CZaraVisualManager::GetMenuItemTextColor(CZaraToolbarMenuButton* /*pButton*/, BOOL /*bHighlighted*/,
                                                  BOOL /*bDisabled*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetPopupDialogBackgroundColor()
{
    return g_globalData.m_clrBarFace;
}

int CZaraVisualManager::GetMenuGlyphState(CZaraToolbarButton* /*pButton*/, BOOL /*bHighlighted*/,
                                          BOOL /*bPressed*/, BOOL /*bDisabled*/)
{
    return 0;
}

void CZaraVisualManager::OnDrawMenuImageRectBorder(CDC* /*pDC*/, CRect /*rect*/) {}

void CZaraVisualManager::OnFillMenuImageRect(CDC* /*pDC*/, CZaraToolbarButton* /*pButton*/, CRect /*rect*/,
                                             ButtonState /*state*/)
{
}

void CZaraVisualManager::OnDrawMenuImageBorder(CDC* /*pDC*/, CZaraToolbarMenuButton* /*pButton*/,
                                               CRect /*rect*/, ButtonState /*state*/)
{
}

void CZaraVisualManager::OnDrawMenuArrow(CDC* /*pDC*/, CZaraToolbarMenuButton* /*pButton*/, CRect /*rect*/,
                                         BOOL /*bIsRadio*/)
{
}

void CZaraVisualManager::OnDrawMenuItemSplitLine(CDC* /*pDC*/, CZaraToolbarMenuButton* /*pButton*/,
                                                 CRect /*rect*/, BOOL /*bFlag*/)
{
}

BOOL CZaraVisualManager::IsOwnerDrawMenuCheck()
{
    return FALSE;
}

COLORREF CZaraVisualManager::GetToolbarButtonTextColor(CZaraToolbarButton* /*pButton*/, ButtonState /*state*/)
{
    return (COLORREF)-1;
}

BOOL CZaraVisualManager::IsButtonGlyphWhite(CZaraToolbarButton* /*pButton*/)
{
    return FALSE;
}

COLORREF CZaraVisualManager::GetToolbarDisabledColor() const
{
    return (COLORREF)-1;
}

BOOL CZaraVisualManager::IsToolbarRoundShape(CZaraToolBar* /*pToolBar*/)
{
    return FALSE;
}

BOOL CZaraVisualManager::IsMonochromeImages()
{
    return FALSE;
}

double CZaraVisualManager::GetImageScaleFactor() const
{
    return m_dblImageScale;
}

COLORREF CZaraVisualManager::GetToolbarBackgroundColor() const
{
    return g_globalData.m_clrBarFace;
}

COLORREF CZaraVisualManager::GetEditPromptColor()
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetActiveCaptionGradientColor(BOOL /*bActive*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::OnDrawTabButtonsArea(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bIsSelected*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnDrawMenuItemBorder(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bIsHighlighted*/) {}

CSize CZaraVisualManager::GetButtonExtraBorder()
{
    return CSize(0, 0);
}

void CZaraVisualManager::OnDrawExpandButton(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bIsExpanded*/,
                                            BOOL /*bIsHot*/, BOOL /*bIsPressed*/, BOOL /*bIsHighlighted*/)
{
}

void CZaraVisualManager::OnDrawControlBorder(CDC* /*pDC*/, CRect /*rect*/, CWnd* /*pWndCtrl*/,
                                             BOOL /*bDrawOnGlass*/)
{
}

void CZaraVisualManager::OnDrawControlNcBorder(CWnd* /*pWndCtrl*/) {}

void CZaraVisualManager::OnDrawControlText(CDC* /*pDC*/, const CString& /*strText*/, CRect /*rect*/,
                                           UINT /*uiFormat*/, int /*nGlowSize*/, COLORREF /*clrText*/)
{
}

int CZaraVisualManager::GetMenuImageMarginSize()
{
    return 2;
}

COLORREF CZaraVisualManager::GetMenuShadowDepth()
{
    return m_clrMenuShadowBase;
}

int CZaraVisualManager::GetFrameBorderSize(BOOL bActive)
{
    return bActive ? m_nFrameBorderSizeActive : m_nFrameBorderSizeInactive;
}

void CZaraVisualManager::GetMenuItemMargins(CRect* pMargins)
{
    if (pMargins)
        pMargins->SetRect(2, 1, 0, 2);
}

BOOL CZaraVisualManager::IsMenuItemTextAfterImage()
{
    return TRUE;
}

BOOL CZaraVisualManager::IsPropertySheetThemed()
{
    return TRUE;
}

int CZaraVisualManager::GetCustomizeButtonOffset()
{
    return DpiScaleValue(2);
}

BOOL CZaraVisualManager::IsToolbarTextMargin()
{
    return TRUE;
}

int CZaraVisualManager::GetPopupMenuBorderSize()
{
    return m_nPopupMenuBorderSize;
}

int CZaraVisualManager::GetPopupMenuGap()
{
    return m_nPopupMenuGap;
}

int CZaraVisualManager::GetShowAllMenuItemsButtonHeight(CDC* /*pDC*/, const CSize& /*sizeDefault*/)
{
    return 0;
}

void CZaraVisualManager::OnDrawShowAllMenuItems(CDC* /*pDC*/, CRect /*rect*/, ButtonState /*state*/) {}
