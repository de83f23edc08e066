// The default look of the ribbon and the backstage view.

#include "CZaraVisualManager.h"

#include "CZaraGlobalData.h"

// Answers the ribbon's style questions for the default look, mainly with constants, and leaves
// several optional drawing steps empty. Some answers steer the drawing methods of the same class,
// such as whether a pressed menu arrow turns white. A colour of -1 means that no colour is chosen,
// whereas 0 is a real colour, black. The methods keep no state and can be called in any order.
BOOL CZaraVisualManager::IsRibbon2010Look()
{
    return FALSE;
}

BOOL CZaraVisualManager::IsDialogAeroTheme()
{
    return FALSE;
}

void CZaraVisualManager::OnDrawRibbonExtraArea(CDC* /*pDC*/, CZaraRibbonBar* /*pBar*/, CRect /*rect*/) {}

// The disabled flag makes no difference here: the bar text colour is returned either way.
COLORREF CZaraVisualManager::GetRibbonBarTextColor(BOOL /*bDisabled*/)
{
    return g_globalData.m_clrBarText;
}

void CZaraVisualManager::OnDrawRibbonGalleryItem(CDC* /*pDC*/, CZaraBaseRibbonElement* /*pItem*/,
                                                 CRect /*rect*/)
{
}

BOOL CZaraVisualManager::IsRibbonMainPanelThemed()
{
    return TRUE;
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

// The flag alone decides: 1 when it is set, 3 when it is not.
int CZaraVisualManager::GetQuickAccessToolbarSeparatorCount(BOOL bFlag)
{
    return bFlag ? 1 : 3;
}

CSize CZaraVisualManager::GetRibbonQuickAccessChevronSize()
{
    return CSize(14, 5);
}

// Only the disabled state names a colour, the one toolbars use. An enabled button gets -1, no
// colour.
COLORREF CZaraVisualManager::GetRibbonButtonTextColorDisabled(BOOL bDisabled)
{
    return bDisabled ? GetToolbarDisabledTextColor() : (COLORREF)-1;
}

// Returns 0, which as a COLORREF is black and must not be mistaken for the -1 used elsewhere for
// no colour.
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

int CZaraVisualManager::GetRibbonQATRightMargin() { return 0; }

BOOL CZaraVisualManager::IsBlackStyle() { return FALSE; }

COLORREF CZaraVisualManager::GetRibbonButtonsGroupSeparatorColor()
{
    return (COLORREF)-1;
}

// Although it receives a DC and a rectangle, this overload draws nothing and gives the same -1 as
// the one without arguments.
COLORREF CZaraVisualManager::GetRibbonButtonsGroupSeparatorColor(CDC* /*pDC*/, CZaraRibbonButtonsGroup* /*pGroup*/,
                                                                 CRect /*rect*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnDrawRibbonLabel(CDC* /*pDC*/, CZaraRibbonLabel* /*pLabel*/, CRect /*rect*/) {}

void CZaraVisualManager::OnDrawRibbonSliderExtra(CDC* /*pDC*/, CZaraRibbonSlider* /*pSlider*/, CRect /*rect*/)
{
}

// Follows the gap of popup menus, so changing m_nPopupMenuGap also changes ribbon popups.
int CZaraVisualManager::GetRibbonPopupBorderSize(const CZaraRibbonPanelMenuBar* /*pPopup*/)
{
    return m_nPopupMenuGap;
}

BOOL CZaraVisualManager::IsRibbonSeparatorThemed()
{
    return FALSE;
}

int CZaraVisualManager::GetRibbonCategoryTabMargin()
{
    return 3;
}

BOOL CZaraVisualManager::IsRibbonBackstageMode()
{
    return FALSE;
}

// OnDrawRibbonMenuArrow asks this before it whitens a pressed arrow, so with FALSE a pressed arrow
// stays black.
BOOL CZaraVisualManager::IsRibbonMenuArrowThemed()
{
    return FALSE;
}

BOOL CZaraVisualManager::IsRibbonBackstageFlat()
{
    return TRUE;
}

BOOL CZaraVisualManager::IsRibbonButtonsGroupFlat()
{
    return FALSE;
}

BOOL CZaraVisualManager::IsRibbonPanelCaptionOnTop()
{
    return FALSE;
}

// OnFillRibbonBackground calls this straight after its fill. Being empty, it leaves the plain bar
// face.
void CZaraVisualManager::OnDrawRibbonPanelBackgroundExtra(CDC* /*pDC*/, CRect /*rect*/) {}

BOOL CZaraVisualManager::IsRibbonBackstageSeparatorVisible()
{
    return TRUE;
}

BOOL CZaraVisualManager::IsRibbonBackstageViewOwnerDraw()
{
    return FALSE;
}

BOOL CZaraVisualManager::IsRibbonButtonSimplified()
{
    return FALSE;
}

// Differs from IsRibbonMenuArrowThemed, which is FALSE: the two answers are independent.
BOOL CZaraVisualManager::IsBackstageCommandThemed()
{
    return TRUE;
}

BOOL CZaraVisualManager::IsRibbonButtonCaptionOnRight()
{
    return FALSE;
}

void CZaraVisualManager::OnDrawRibbonBackstageTopLine(CDC* /*pDC*/, CRect /*rectLine*/) {}

void CZaraVisualManager::OnDrawRibbonButtonImageGlow(CDC* /*pDC*/, CZaraBaseRibbonElement* /*pElement*/,
                                                     CRect /*rectImage*/)
{
}

void CZaraVisualManager::OnDrawRibbonAuxiliary(CDC* /*pDC*/, CZaraBaseRibbonElement* /*pElement*/, CRect /*rect*/,
                                               CRect /*rectText*/, CRect /*rectImage*/, int /*nImageIndex*/,
                                               COLORREF /*clrText*/, COLORREF /*clrFill*/, BOOL /*bIsHighlighted*/,
                                               BOOL /*bIsPressed*/, BOOL /*bIsDisabled*/, BOOL /*bIsChecked*/)
{
}

void CZaraVisualManager::OnDrawRibbonAuxiliary2(CDC* /*pDC*/, CRect /*rect*/, CZaraBaseRibbonElement* /*pElement*/,
                                                BOOL /*bIsHighlighted*/, BOOL /*bIsPressed*/)
{
}
