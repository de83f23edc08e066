// The default look of the ribbon and the backstage view.

#include "CZaraVisualManager.h"

#include "CZaraGlobalData.h"

BOOL CZaraVisualManager::IsRibbon2010Look()
{
    return FALSE;
}

BOOL CZaraVisualManager::IsDialogAeroTheme()
{
    return FALSE;
}

void CZaraVisualManager::OnDrawRibbonExtraArea(CDC* /*pDC*/, CZaraRibbonBar* /*pBar*/, CRect /*rect*/) {}

COLORREF CZaraVisualManager::OnDrawRibbonCaptionLine(CDC* /*pDC*/, CZaraRibbonBar* /*pBar*/, CRect /*rect*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnDrawRibbonApplicationButton(CDC* /*pDC*/, CZaraRibbonMainButton* /*pButton*/) {}

void CZaraVisualManager::OnDrawRibbonMainButtonIcon(CDC* /*pDC*/, CZaraRibbonMainButton* /*pButton*/,
                                                    const CString& /*strText*/, CRect /*rect*/)
{
}

void CZaraVisualManager::OnDrawRibbonCategoryBackground(CDC* /*pDC*/, CZaraRibbonCategory* /*pCategory*/,
                                                        CRect /*rect*/)
{
}

void CZaraVisualManager::OnDrawRibbonPanelMenuBar(CDC* /*pDC*/, CZaraRibbonPanelMenuBar* /*pBar*/,
                                                  CRect /*rect*/)
{
}

void CZaraVisualManager::OnDrawRibbonCategoryScroll(CDC* /*pDC*/, CZaraRibbonCategoryScroll* /*pScroll*/) {}

COLORREF CZaraVisualManager::OnDrawRibbonCategoryTab(CDC* /*pDC*/, CZaraRibbonTab* /*pTab*/,
                                                     BOOL /*bIsActive*/)
{
    return (COLORREF)-1;
}

BOOL CZaraVisualManager::OnFillRibbonBackground(CDC* /*pDC*/, CRect /*rect*/)
{
    return FALSE;
}

COLORREF CZaraVisualManager::GetRibbonBarTextColor(BOOL /*bDisabled*/)
{
    return g_globalData.m_clrBarText;
}

COLORREF CZaraVisualManager::OnDrawRibbonPanel(CDC* /*pDC*/, CZaraRibbonPanel* /*pPanel*/,
                                               CRect /*rectPanel*/, CRect /*rectCaption*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnDrawRibbonPanelCaption(CDC* /*pDC*/, CZaraRibbonPanel* /*pPanel*/,
                                                  CRect /*rectCaption*/)
{
}

COLORREF CZaraVisualManager::OnFillRibbonPanelCaption(CDC* /*pDC*/, CZaraRibbonPanel* /*pPanel*/,
                                                      CRect /*rectCaption*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnDrawRibbonLaunchButton(CDC* /*pDC*/, CZaraRibbonLaunchButton* /*pButton*/,
                                                  CZaraRibbonPanel* /*pPanel*/)
{
}

void CZaraVisualManager::OnDrawRibbonDefaultPaneButton(CDC* /*pDC*/, CZaraRibbonButton* /*pButton*/) {}

void CZaraVisualManager::OnDrawRibbonDefaultPaneButtonContent(CDC* /*pDC*/, CZaraRibbonButton* /*pButton*/) {}

BOOL CZaraVisualManager::OnDrawRibbonDefaultPaneButtonIndicator(CDC* /*pDC*/, CZaraRibbonButton* /*pButton*/,
                                                                CRect /*rect*/, BOOL /*bIsSelected*/,
                                                                BOOL /*bHighlighted*/)
{
    return FALSE;
}

COLORREF CZaraVisualManager::OnFillRibbonButton(CDC* /*pDC*/, CZaraBaseRibbonElement* /*pButton*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::OnFillRibbonRecentFileButton(CDC* /*pDC*/,
                                                          CZaraRibbonRecentFileButton* /*pButton*/,
                                                          BOOL& /*bDarkPinGlyph*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnDrawRibbonGalleryItem(CDC* /*pDC*/, CZaraBaseRibbonElement* /*pItem*/,
                                                 CRect /*rect*/)
{
}

COLORREF CZaraVisualManager::GetRibbonEditBackgroundColor(CZaraRibbonEditCtrl* /*pEdit*/,
                                                          BOOL /*bIsHighlighted*/,
                                                          BOOL /*bIsPaneHighlighted*/, BOOL /*bIsDisabled*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetRibbonEditTextColorDisabled(CZaraRibbonEditCtrl* /*pEdit*/,
                                                            BOOL /*bIsHighlighted*/, BOOL /*bIsDisabled*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetRibbonEditPromptColor(CZaraRibbonEditCtrl* /*pEdit*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnDrawRibbonButtonBorder(CDC* /*pDC*/, CZaraBaseRibbonElement* /*pButton*/) {}

void CZaraVisualManager::OnDrawRibbonRecentFileButtonBorder(CDC* /*pDC*/,
                                                            CZaraRibbonRecentFileButton* /*pButton*/)
{
}

BOOL CZaraVisualManager::OnFillRibbonMenuArrow(CDC* /*pDC*/, CZaraRibbonButton* /*pButton*/,
                                               CRect /*rectMenuArrow*/)
{
    return FALSE;
}

COLORREF CZaraVisualManager::OnFillRibbonSecondaryButton(CDC* /*pDC*/, CZaraRibbonButton* /*pButton*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnDrawRibbonSecondaryButtonBorder(CDC* /*pDC*/, CZaraRibbonButton* /*pButton*/) {}

void CZaraVisualManager::OnDrawRibbonCaption(CDC* /*pDC*/, CZaraRibbonBar* /*pBar*/, CRect /*rectCaption*/,
                                             CRect /*rectText*/)
{
}

BOOL CZaraVisualManager::IsRibbonMainPanelThemed()
{
    return TRUE;
}

COLORREF CZaraVisualManager::GetRibbonCaptionTextColor(CZaraRibbonBar* /*pBar*/, BOOL /*bActive*/)
{
    return (COLORREF)-1;
}

BOOL CZaraVisualManager::IsQuickAccessToolbarOnTop(CZaraRibbonBar* /*pBar*/)
{
    return FALSE;
}

CSize CZaraVisualManager::GetRibbonButtonsGroupExtraSize()
{
    return CSize(0, 0);
}

BOOL CZaraVisualManager::IsQuickAccessToolbarOwnerDraw()
{
    return FALSE;
}

int CZaraVisualManager::GetQuickAccessToolbarSeparatorCount(BOOL bFlag)
{
    return bFlag ? 1 : 3;
}

CSize CZaraVisualManager::GetRibbonQuickAccessChevronSize()
{
    return CSize(14, 5);
}

COLORREF CZaraVisualManager::GetRibbonButtonTextColorDisabled(BOOL bDisabled)
{
    return bDisabled ? GetToolbarDisabledTextColor() : (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetRibbonButtonImageColor(CZaraBaseRibbonElement* /*pButton*/)
{
    return 0;
}

COLORREF CZaraVisualManager::GetRibbonButtonBorderColor(CZaraBaseRibbonElement* /*pButton*/)
{
    return 0;
}

COLORREF CZaraVisualManager::GetRibbonButtonHighlightColor(CZaraBaseRibbonElement* /*pButton*/)
{
    return 0;
}

COLORREF CZaraVisualManager::GetRibbonGalleryTextColorDisabled(BOOL bDisabled)
{
    return bDisabled ? GetToolbarDisabledTextColor() : (COLORREF)-1;
}

void CZaraVisualManager::OnDrawRibbonCaptionButton(CDC* /*pDC*/, CZaraRibbonCaptionButton* /*pButton*/) {}

COLORREF CZaraVisualManager::GetRibbonButtonsGroupSeparatorColor()
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnDrawRibbonMainPanelFrame(CDC* /*pDC*/, CZaraRibbonMainPanel* /*pPanel*/,
                                                    CRect /*rect*/)
{
}

void CZaraVisualManager::OnFillRibbonMainPanel(CDC* /*pDC*/, CZaraRibbonMainPanel* /*pPanel*/, CRect /*rect*/)
{
}

BOOL CZaraVisualManager::OnFillRibbonMainPanelButton(CDC* /*pDC*/, CZaraRibbonMainPanel* /*pPanel*/,
                                                     CRect /*rect*/)
{
    return FALSE;
}

void CZaraVisualManager::OnDrawRibbonLabel(CDC* /*pDC*/, CZaraRibbonLabel* /*pLabel*/, CRect /*rect*/) {}

void CZaraVisualManager::OnDrawRibbonPaletteButton(CDC* /*pDC*/, CZaraRibbonPaletteIcon* /*pButton*/) {}

BOOL CZaraVisualManager::OnDrawRibbonPaletteIconBorder(CDC* /*pDC*/, CZaraRibbonPaletteIcon* /*pIcon*/,
                                                       CRect /*rect*/, CRect /*rectImage*/,
                                                       BOOL /*bIsSelected*/, BOOL /*bIsHighlighted*/)
{
    return FALSE;
}

BOOL CZaraVisualManager::OnDrawRibbonPaletteBorder(CDC* /*pDC*/, CZaraRibbonPaletteButton* /*pButton*/,
                                                   CRect /*rectBorder*/)
{
    return FALSE;
}

COLORREF CZaraVisualManager::GetRibbonContextCategoryColor(int /*nColorIndex*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::OnDrawRibbonContextCategoryTab(CDC* /*pDC*/, CZaraRibbonTab* /*pTab*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnDrawRibbonContextCategoryCaption(CDC* /*pDC*/,
                                                            CZaraRibbonContextCaption* /*pContextCaption*/,
                                                            CRect /*rectCaption*/, const CString& /*strText*/,
                                                            BOOL /*bActive*/, BOOL /*bOnGlass*/)
{
}

COLORREF CZaraVisualManager::OnDrawRibbonStatusBarPaneBorder(CDC* /*pDC*/, CZaraRibbonStatusBar* /*pBar*/,
                                                             CZaraRibbonStatusBarPane* /*pPane*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::GetRibbonSliderColors(CZaraRibbonSlider* /*pSlider*/, BOOL /*bIsHighlighted*/,
                                               BOOL /*bIsPressed*/, BOOL /*bIsDisabled*/,
                                               COLORREF& /*clrLine*/, COLORREF& /*clrFill*/)
{
}

void CZaraVisualManager::OnDrawRibbonSliderZoom(CDC* /*pDC*/, CZaraRibbonSlider* /*pSlider*/, CRect /*rect*/,
                                                BOOL /*bIsZoomOut*/, BOOL /*bIsHighlighted*/,
                                                BOOL /*bIsPressed*/, BOOL /*bIsDisabled*/)
{
}

void CZaraVisualManager::OnDrawRibbonSliderChannel(CDC* /*pDC*/, CZaraRibbonSlider* /*pSlider*/,
                                                   CRect /*rect*/)
{
}

void CZaraVisualManager::OnDrawRibbonSliderThumb(CDC* /*pDC*/, CZaraRibbonSlider* /*pSlider*/, CRect /*rect*/,
                                                 BOOL /*bIsHighlighted*/, BOOL /*bIsPressed*/,
                                                 BOOL /*bIsDisabled*/)
{
}

void CZaraVisualManager::OnDrawRibbonProgressBar(CDC* /*pDC*/, CZaraRibbonProgressBar* /*pProgress*/,
                                                 CRect /*rectProgress*/, CRect /*rectChunk*/,
                                                 BOOL /*bInfiniteMode*/)
{
}

void CZaraVisualManager::OnDrawRibbonSliderExtra(CDC* /*pDC*/, CZaraRibbonSlider* /*pSlider*/, CRect /*rect*/)
{
}

void CZaraVisualManager::OnFillRibbonPanelMenuBar(CDC* /*pDC*/, CZaraRibbonPanelMenuBar* /*pBar*/,
                                                  CRect /*rect*/)
{
}

void CZaraVisualManager::OnFillRibbonPanelMenuBarEx(CDC* /*pDC*/, CZaraRibbonPanelMenuBar* /*pBar*/,
                                                    CRect /*rect*/)
{
}

int CZaraVisualManager::GetRibbonPopupBorderSize(const CZaraRibbonPanelMenuBar* /*pPopup*/)
{
    return m_nPopupMenuGap;
}

void CZaraVisualManager::OnDrawRibbonSeparator(CDC* /*pDC*/, CZaraBaseRibbonElement* /*pElement*/,
                                               CRect /*rect*/)
{
}

BOOL CZaraVisualManager::IsRibbonSeparatorThemed()
{
    return FALSE;
}

void CZaraVisualManager::OnDrawRibbonKeyTip(CDC* /*pDC*/, CZaraBaseRibbonElement* /*pElement*/,
                                            CRect /*rect*/, const CString& /*strText*/)
{
}

BOOL CZaraVisualManager::OnDrawRibbonCheckBoxOnList(CDC* /*pDC*/, CZaraBaseRibbonElement* /*pElement*/,
                                                    CRect /*rect*/, BOOL /*bIsSelected*/,
                                                    BOOL /*bHighlighted*/)
{
    return FALSE;
}

BOOL CZaraVisualManager::OnDrawRibbonRadioButtonOnList(CDC* /*pDC*/, CZaraBaseRibbonElement* /*pElement*/,
                                                       CRect /*rect*/, BOOL /*bIsSelected*/,
                                                       BOOL /*bHighlighted*/)
{
    return FALSE;
}

COLORREF CZaraVisualManager::GetRibbonHyperlinkTextColor(CZaraRibbonLinkCtrl* /*pHyperLink*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnDrawRibbonColorPaletteBox(CDC* /*pDC*/, CZaraRibbonColorButton* /*pColorButton*/,
                                                     CZaraRibbonPaletteIcon* /*pIcon*/, COLORREF /*color*/,
                                                     CRect /*rect*/, BOOL /*bDrawTopEdge*/,
                                                     BOOL /*bDrawBottomEdge*/, BOOL /*bIsHighlighted*/,
                                                     BOOL /*bIsChecked*/, BOOL /*bIsDisabled*/)
{
}

void CZaraVisualManager::OnDrawRibbonColorPaletteBoxBorder(CDC* /*pDC*/,
                                                           CZaraRibbonColorButton* /*pColorButton*/,
                                                           CZaraRibbonPaletteIcon* /*pIcon*/, CRect /*rect*/,
                                                           BOOL /*bIsHighlighted*/, BOOL /*bIsChecked*/)
{
}

int CZaraVisualManager::GetRibbonPanelMargin(CZaraRibbonCategory* /*pCategory*/)
{
    return 0;
}

int CZaraVisualManager::GetRibbonCategoryTabMargin()
{
    return 3;
}

BOOL CZaraVisualManager::IsRibbonBackstageMode()
{
    return FALSE;
}

BOOL CZaraVisualManager::IsRibbonMenuArrowThemed()
{
    return FALSE;
}

BOOL CZaraVisualManager::IsRibbonBackstageFlat()
{
    return TRUE;
}

BOOL CZaraVisualManager::OnDrawRibbonMenuArrow(CDC* /*pDC*/, CZaraBaseRibbonElement* /*pElement*/,
                                               CRect /*rect*/, BOOL /*bRightArrow*/)
{
    return FALSE;
}

CSize CZaraVisualManager::GetRibbonMenuArrowSize()
{
    return CSize(0, 0);
}

BOOL CZaraVisualManager::IsRibbonButtonsGroupFlat()
{
    return FALSE;
}

BOOL CZaraVisualManager::IsRibbonPanelCaptionOnTop()
{
    return FALSE;
}

void CZaraVisualManager::OnDrawRibbonPanelBackgroundExtra(CDC* /*pDC*/, CRect /*rect*/) {}

BOOL CZaraVisualManager::IsRibbonBackstageSeparatorVisible()
{
    return TRUE;
}

void CZaraVisualManager::OnFillRibbonShadowRect(CDC* /*pDC*/, CRect /*rect*/) {}

BOOL CZaraVisualManager::IsRibbonBackstageViewOwnerDraw()
{
    return FALSE;
}

BOOL CZaraVisualManager::IsRibbonButtonSimplified()
{
    return FALSE;
}

COLORREF CZaraVisualManager::GetBackstageTextColor()
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetBackstagePageTextColor()
{
    return (COLORREF)-1;
}

BOOL CZaraVisualManager::IsBackstageCommandThemed()
{
    return TRUE;
}

BOOL CZaraVisualManager::IsRibbonButtonCaptionOnRight()
{
    return FALSE;
}

void CZaraVisualManager::SetRibbonMainButtonColor(COLORREF /*clr*/) {}

void CZaraVisualManager::OnDrawRibbonBackstageTopLine(CDC* /*pDC*/, CRect /*rectLine*/) {}

BOOL CZaraVisualManager::OnDrawRibbonButtonImageShadow(CDC* /*pDC*/, CZaraBaseRibbonElement* /*pElement*/,
                                                       int /*nImageID*/, CRect /*rectImage*/)
{
    return FALSE;
}

void CZaraVisualManager::OnDrawRibbonButtonImageGlow(CDC* /*pDC*/, CZaraBaseRibbonElement* /*pElement*/,
                                                     CRect /*rectImage*/)
{
}
