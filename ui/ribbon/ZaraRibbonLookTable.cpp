// The ribbon's answers to what the looks ask of its elements, categories,
// tabs and panels.

#include "CZaraBaseRibbonElement.h"
#include "CZaraRecentFileButton.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCaptionButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonCategoryScroll.h"
#include "CZaraRibbonContextCaption.h"
#include "CZaraRibbonEdit.h"
#include "CZaraRibbonEditCtrl.h"
#include "CZaraRibbonLaunchButton.h"
#include "CZaraRibbonMainButton.h"
#include "CZaraRibbonMainPanel.h"
#include "CZaraRibbonPaletteButton.h"
#include "CZaraRibbonPaletteIcon.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraRibbonPanelMenu.h"
#include "CZaraRibbonProgressBar.h"
#include "CZaraRibbonQuickAccessToolbar.h"
#include "CZaraRibbonSlider.h"
#include "CZaraRibbonStatusBar.h"
#include "CZaraRibbonTab.h"
#include "CZaraVisualManager.h"
#include "ZaraLookRibbonTable.h"
#include "ZaraRibbon2010Queries.h"
#include "ZaraRibbonFrameQueries.h"

#include <algorithm>

namespace {

// The static_cast from void* checks nothing, so kind must name the very class the pointer was made
// from. Casting to that class first lets the compiler adjust the pointer to its base; going
// straight from void* to CZaraBaseRibbonElement is right only for RibbonKindElement. An unlisted
// kind gives null, which callers must expect.
CZaraBaseRibbonElement* AsElement(void* p, zara::LookRibbonKind kind)
{
    switch (kind) {
    case zara::RibbonKindMainButton: return static_cast<CZaraRibbonMainButton*>(p);
    case zara::RibbonKindRecentFileButton: return static_cast<CZaraRecentFileButton*>(p);
    case zara::RibbonKindCaptionButton: return static_cast<CZaraRibbonCaptionButton*>(p);
    case zara::RibbonKindCategoryScroll: return static_cast<CZaraRibbonCategoryScroll*>(p);
    case zara::RibbonKindTab: return static_cast<CZaraRibbonTab*>(p);
    case zara::RibbonKindLaunchButton: return static_cast<CZaraRibbonLaunchButton*>(p);
    case zara::RibbonKindButton: return static_cast<CZaraRibbonButton*>(p);
    case zara::RibbonKindPaletteIcon: return static_cast<CZaraRibbonPaletteIcon*>(p);
    case zara::RibbonKindPaletteButton: return static_cast<CZaraRibbonPaletteButton*>(p);
    case zara::RibbonKindSlider: return static_cast<CZaraRibbonSlider*>(p);
    case zara::RibbonKindProgressBar: return static_cast<CZaraRibbonProgressBar*>(p);
    case zara::RibbonKindElement: return static_cast<CZaraBaseRibbonElement*>(p);
    default: return nullptr;
    }
}

// No category and a category of colour 0 look the same to the caller: both give 0.
int ContextColor(const CZaraRibbonCategory* pCategory)
{
    return pCategory != nullptr ? pCategory->GetContextColor() : 0;
}

// A popup bar opened from an element on the quick access toolbar.
BOOL IsOwnerOnQuickAccess(const CZaraRibbonPanelMenuBar* pBar)
{
    // The parent can be asked for only while the bar has a window, so a bar not yet created counts
    // as not being on the toolbar.
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return FALSE;
    const auto* pPopup = DYNAMIC_DOWNCAST(CZaraPopupMenu, pBar->GetParent());
    const CZaraBaseRibbonElement* pOwner = pPopup != nullptr ? pPopup->GetParentRibbonElement() : nullptr;
    return pOwner != nullptr && pOwner->IsQATMode();
}

// Fills the fields common to all elements first, then adds those of each class the element turns
// out to be. The class tests are not exclusive: an object may pass several of them, and a later
// block may overwrite what an earlier one set. Fields of classes that do not match keep what the
// caller put there, so e should arrive with its defaults.
void GetElement(CZaraBaseRibbonElement* p, zara::LookRibbonElement& e)
{
    e.rect = p->GetRect();
    e.bPressed = p->IsPressed();
    e.bHighlighted = p->IsHighlighted();
    e.bFocused = p->IsFocused();
    e.bDisabled = p->IsDisabled();
    e.bChecked = p->IsChecked() != 0;
    e.bDroppedDown = p->IsDroppedDown();
    e.bInMenu = p->GetMenuPanelFlag();
    e.bCheckable = TRUE;
    CZaraRibbonBar* pBar = p->GetParentRibbonBar();
    // The window is checked before its style is read; without a bar, or before the bar has a
    // window, the element counts as left to right.
    e.bRTL = pBar != nullptr && pBar->GetSafeHwnd() != nullptr && (pBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    e.nGroupPosition = p->GetGroupPosition();
    e.bInGroup = p->GetParentGroup() != nullptr;
    e.bHasMenu = p->HasMenu();
    e.bQuickAccess = p->IsQATMode();
    e.bOnStatusBar = p->IsOnStatusBar();
    // Null for an element without a bar as well as for one on an ordinary ribbon bar; bExtended is
    // then false, and pStatusBar tells the two kinds of bar apart.
    auto* pStatusBar = DYNAMIC_DOWNCAST(CZaraRibbonStatusBar, pBar);
    e.bExtended = pStatusBar != nullptr && pStatusBar->IsExtendedElement(p);
    e.pStatusBar = pStatusBar;
    e.nContextColor = ContextColor(p->GetParentCategory());
    // An item of a popup menu by its own style, apart from the panel's
    // menu layout that bInMenu tells.
    e.bMenuMode = p->IsDefaultMenuLook();
    e.bHasFirstSubItem = p->HasSubItems();
    e.bCompactPlacement = p->IsCompactMode();

    // These fields are meaningful only for buttons, and the block reads bInMenu and pBar from
    // above, so it has to stay after them.
    if (CZaraRibbonButton* pButton = dynamic_cast<CZaraRibbonButton*>(p)) {
        e.rectMenu = pButton->GetMenuRect();
        e.bMenuOnBottom = pButton->IsMenuOnBottom();
        e.bCollapsedDefault = pButton->IsDefaultPanelButton();
        e.bMenuLayout = e.bInMenu;
        // A button in a menu never counts as small, even when it is not in large mode: the menu
        // layout takes precedence, so bMenuLayout and bSmallLayout are never both true.
        e.bSmallLayout = !e.bInMenu && !pButton->IsLargeMode();
        e.b2010Look = pBar != nullptr && pBar->Is2010Look();
        e.rectCommand = pButton->GetCommandRect();
        e.bCommandHot = pButton->IsCommandAreaHighlighted();
        e.bMenuHot = pButton->IsMenuAreaHighlighted();
        e.bMenuAreaPressed = pButton->IsMenuAreaPressed();
        e.bPressedUnderMouse = pButton->IsPressedUnderMouse();
        e.bFirstItem = pButton->IsFirstItem();
        e.bKeepChecked = pButton->IsKeepChecked();
        e.bSplitFrame = pButton->IsSplitFrame();
        e.bWhiteImages = pButton->UsesWhiteImages();
    }
    if (CZaraRibbonCaptionButton* pCaption = dynamic_cast<CZaraRibbonCaptionButton*>(p)) {
        e.bIsCaptionButton = TRUE;
        e.nSysCommand = pCaption->GetID();
        e.bFrameActive = pCaption->IsFrameActive();
        e.bLightGlyph = pCaption->UsesWhiteImages();
        // The frame's own buttons sit in the bar's caption row; a maximised
        // MDI child's sit on the tab row.
        e.bCaptionOnBar = pCaption->GetMDIChild() == nullptr;
    }
    // bVertical is shared by scroll buttons, sliders and progress bars; each of their blocks
    // writes it from its own class.
    if (CZaraRibbonCategoryScroll* pScroll = dynamic_cast<CZaraRibbonCategoryScroll*>(p)) {
        e.bScrollLeft = pScroll->IsLeftScroll();
        e.bVertical = pScroll->IsVertical();
    }
    if (CZaraRibbonEdit* pEdit = dynamic_cast<CZaraRibbonEdit*>(p)) {
        // For an element whose right edge is 200 and whose edit asks for a box 60 wide, nEditLeft
        // becomes 140; what lies left of that is outside the box.
        e.bIsEdit = TRUE;
        // The box is the right end of the element, as wide as the edit asks.
        e.nEditLeft = e.rect.right - pEdit->GetEditBoxWidth();
        e.pEditCtrl = pEdit->m_pWndEdit;
        e.bEditAlternateFace = pEdit->IsAlternateFace();
        e.bSearchMode = pEdit->IsSearchMode();
    }
    // Only a file button with a pin replaces the bHighlighted set at the top, so this must run
    // after the common fields. Without a pin the whole element's highlight stands.
    if (CZaraRecentFileButton* pFile = dynamic_cast<CZaraRecentFileButton*>(p); pFile != nullptr && pFile->HasPin()) {
        // The file part and the pin part light up apart.
        e.bHighlighted = pFile->IsCommandAreaHighlighted();
        e.bPinHot = pFile->IsMenuAreaHighlighted();
        e.rectPin = pFile->GetPinRect();
    }
    // nGlyph is filled for palette icons only, so bPaletteIcon has to be looked at before it.
    if (CZaraRibbonPaletteIcon* pIcon = dynamic_cast<CZaraRibbonPaletteIcon*>(p)) {
        e.bPaletteIcon = TRUE;
        e.nGlyph = pIcon->GetNavigationGlyph();
    }
    if (CZaraRibbonSlider* pSlider = dynamic_cast<CZaraRibbonSlider*>(p)) {
        e.bVertical = pSlider->IsVertical();
        e.dwSliderStyle = pSlider->GetSliderStyle();
    }
    // The range and the position are passed on as they are; nothing here checks that nPos lies
    // between the limits or that the range is not empty, so drawing code that divides by the range
    // must do so itself.
    if (CZaraRibbonProgressBar* pProgress = dynamic_cast<CZaraRibbonProgressBar*>(p)) {
        e.bVertical = pProgress->IsVertical();
        e.nRangeMin = pProgress->GetRangeMin();
        e.nRangeMax = pProgress->GetRangeMax();
        e.nPos = pProgress->GetPos();
    }
}

int DrawText(CZaraBaseRibbonElement* p, CDC* pDC, const CString& strText, CRect rect, UINT uiFormat)
{
    return p->DoDrawText(pDC, strText, rect, uiFormat);
}

void DrawImage(CZaraBaseRibbonElement* p, CDC* pDC, int nType, CRect rect)
{
    p->DrawImage(pDC, nType, rect);
}

CSize ImageSize(CZaraBaseRibbonElement* p, int nType)
{
    return p->GetImageSize(nType);
}

// An element that is not a button draws nothing here.
void DrawBottomText(CZaraBaseRibbonElement* p, CDC* pDC)
{
    if (CZaraRibbonButton* pButton = dynamic_cast<CZaraRibbonButton*>(p))
        pButton->DrawBottomText(pDC, FALSE);
}

void GetCategory(CZaraRibbonCategory* pCategory, zara::LookRibbonCategory& category)
{
    // Only the active category reports its tab; any other gets an empty rectangle, which a look
    // can test to tell that there is no tab to join.
    category.rectTab = pCategory->IsActive() ? pCategory->GetTab().GetRect() : CRect(0, 0, 0, 0);
    category.nColor = ContextColor(pCategory);
    category.bVertical = pCategory->IsColumnLayout();
    category.rectClonedTab = pCategory->GetCopiedTabRect();
    const CZaraRibbonPanelMenuBar* pBar = pCategory->GetParentMenuBar();
    category.bInPopup = pBar != nullptr;
    // The remaining fields describe the popup and keep the caller's values when there is none, so
    // bInPopup must be read first.
    if (pBar == nullptr)
        return;
    category.bCategoryPopup = pBar->GetCategory() != nullptr;
    category.bPanelPopup = pBar->GetSourcePanel() != nullptr;
    category.bOwnerQuickAccess = IsOwnerOnQuickAccess(pBar);
}

CZaraRibbonCategory* MenuBarCategory(CZaraRibbonPanelMenuBar* pBar, int& nColor)
{
    // A bar that shows a panel of a category draws that category's background.
    CZaraRibbonCategory* pCategory = pBar->GetCategory();
    // The bar's own category wins, and the panel's is only a fallback. With neither, the result is
    // null and nColor is 0.
    if (pCategory == nullptr && pBar->GetPanel() != nullptr)
        pCategory = pBar->GetPanel()->GetParentCategory();
    nColor = ContextColor(pCategory);
    return pCategory;
}

void GetTab(CZaraRibbonTab* pTab, zara::LookRibbonTab& tab)
{
    CZaraRibbonCategory* pCategory = pTab->GetParentCategory();
    tab.pCategory = pCategory;
    tab.nColor = ContextColor(pCategory);
    CZaraRibbonBar* pBar = pCategory != nullptr ? pCategory->GetParentRibbonBar() : nullptr;
    // Bit 1 of the hide flags means minimised; the test masks it out because other bits may be set
    // with it.
    tab.bBarMinimized = pBar != nullptr && (pBar->GetHideFlags() & 1) != 0;
    // Without a bar the separator level keeps the caller's value.
    if (pBar != nullptr)
        tab.nTabSeparator = pBar->GetTabSeparatorLevel();
}

void GetContextCaption(CZaraRibbonContextCaption* pCaption, zara::LookRibbonContextCaption& caption)
{
    caption.rect = pCaption->GetRect();
    caption.nColor = pCaption->GetColor();
    // A caption with an empty rectangle is not shown, so its separator is left as it came. For a
    // shown one a negative position is raised to 0, for example -1 becomes 0.
    if (!caption.rect.IsRectEmpty())
        caption.nSeparator = std::max(0, pCaption->GetRightTabX());
    CZaraRibbonBar* pBar = pCaption->GetParentRibbonBar();
    if (pBar == nullptr)
        return;
    caption.nContextTabExtraHeight = pBar->GetContextTabExtraHeight();
    // A context's frame runs down the category the bar shows.
    const CZaraRibbonCategory* pShown = pBar->GetActiveCategory();
    // The mask 3 covers both hide bits, 1 for minimised and 2 for hidden: either one means there
    // is no category area for the frame to run down. With flags 2, 2 & 3 is 2, so bHasArea is
    // false and rectArea is not written.
    caption.bHasArea = pShown != nullptr && (pBar->GetHideFlags() & 3) == 0 && !pShown->GetRect().IsRectEmpty();
    if (caption.bHasArea)
        caption.rectArea = pShown->GetRect();
}

// Gathers what a look needs to draw a panel, from the panel itself, its category and that
// category's bar. Category and bar may both be missing, so each value taken from them has its own
// fallback.
void GetPanel(CZaraRibbonPanel* pPanel, zara::LookRibbonPanel& panel)
{
    panel.bIsMainPanel = pPanel->IsMainPanel();
    // Only a main panel has a commands area; for other panels rectCommands keeps the caller's
    // value.
    if (auto* pMain = DYNAMIC_DOWNCAST(CZaraRibbonMainPanel, pPanel))
        panel.rectCommands = pMain->GetCommandsRect();
    // A collapsed panel whose popup is open shows as selected; a hot one is
    // lightened.
    panel.bHighlight = pPanel->IsShownCollapsed() && pPanel->GetDefaultButton().IsDroppedDown();
    panel.bSecondState = pPanel->IsHighlighted();
    panel.strName = pPanel->GetDisplayName();
    panel.rectLaunch = pPanel->GetLaunchButton().GetRect();
    panel.nLaunchId = pPanel->GetLaunchButton().GetID();
    CZaraRibbonCategory* pCategory = pPanel->m_pCategory;
    CZaraRibbonBar* pBar = pCategory != nullptr ? pCategory->GetParentRibbonBar() : nullptr;
    // A panel without a bar counts as active, so it is not drawn as if its frame had lost the
    // focus; the 2010 look, by contrast, needs a bar to say yes.
    panel.bBarActive = pBar == nullptr || pBar->IsFrameActive();
    panel.nContextColor = ContextColor(pCategory);
    panel.b2010Look = pBar != nullptr && pBar->Is2010Look();
    // Stacked in a category's column, not the body of a popup.
    panel.bVertical = pCategory != nullptr && pCategory->IsColumnLayout() && pPanel->GetParentMenuBar() == nullptr;
    panel.bOwnerQuickAccess = IsOwnerOnQuickAccess(pPanel->GetParentMenuBar());
    panel.bNoSeparator = pPanel->IsNoSeparator();
    panel.bHasSecondaryRect = pPanel->HasSecondaryRect();
    panel.bLaunchHighlighted = pPanel->GetDefaultButton().IsHighlighted();
    panel.bLaunchDroppedDown = pPanel->GetDefaultButton().IsDroppedDown();
}

// bDroppedDown tells that the category has a panel menu bar, that is, that it is shown in a popup;
// bWide is simply the category's 2010 look.
void GetCategoryLayout(CZaraRibbonCategory* pCategory, BOOL& bDroppedDown, BOOL& bWide)
{
    bDroppedDown = pCategory->GetParentMenuBar() != nullptr;
    bWide = pCategory->Is2010Look();
}

CString ElementText(CZaraBaseRibbonElement* p)
{
    return p->GetText();
}

CWnd* BarFrame(CZaraRibbonBar* pBar)
{
    return pBar->GetParentFrame();
}

BOOL BarFrameActive(CZaraRibbonBar* pBar)
{
    return pBar->IsFrameActive();
}

// What the quick access toolbar adds to its height, where it has buttons.
int BarQATExtraHeight(CZaraRibbonBar* pBar)
{
    // Taken by reference because the toolbar is a part of the bar. The current look decides the
    // height, and its answer depends on whether the toolbar sits in the frame's caption; an empty
    // toolbar or no look adds nothing.
    CZaraRibbonQuickAccessToolbar& qat = pBar->GetQuickAccessToolbar();
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    if (qat.GetCount() == 0 || pLook == nullptr)
        return 0;
    return pLook->GetQuickAccessToolbarExtraHeight(qat.IsInFrameCaption());
}

CWnd* EditWnd(CZaraRibbonEditCtrl* pEdit)
{
    return pEdit;
}

BOOL GroupFramed(CZaraRibbonButtonsGroup* pGroup)
{
    return pGroup->IsFramed();
}

// The bar's option bits: 1 minimised, 2 quick access toolbar below.
int MainButtonBarState(CZaraBaseRibbonElement* pButton)
{
    const CZaraRibbonBar* pBar = pButton->GetParentRibbonBar();
    // -1 has every bit set, so a caller must test for it before reading single bits.
    if (pBar == nullptr)
        return -1;
    // A minimised bar with the toolbar below gives 1 | 2 = 3; a full bar with the toolbar on top
    // gives 0.
    return ((pBar->GetHideFlags() & 1) != 0 ? 1 : 0) | (pBar->IsQuickAccessToolbarOnTop() ? 0 : 2);
}

// Null for a null window or one of another class, so callers can use this as a test as well as a
// cast.
CZaraRibbonPanelMenuBar* AsPanelMenuBar(CWnd* pWnd)
{
    return DYNAMIC_DOWNCAST(CZaraRibbonPanelMenuBar, pWnd);
}

void GetPanelMenuBar(const CZaraRibbonPanelMenuBar* pBar, zara::LookRibbonMenuBar& bar)
{
    const CZaraRibbonPanel* pPanel = pBar->GetPanel();
    const CZaraRibbonBar* pRibbon = pBar->GetParentRibbonBar();
    // Worked out before bMenuLook and bPanel, which both leave out the main panel.
    bar.bMainPanel = pPanel != nullptr && pPanel->IsMainPanel();
    bar.b2010Look = pRibbon != nullptr && pRibbon->Is2010Look();
    bar.bMenuLook = pBar->m_bButtonMenuMode && !bar.bMainPanel;
    bar.bCategory = pBar->GetCategory() != nullptr;
    bar.bFloaty = pBar->m_bFloatyMode;
    // The quick access toolbar's overflow: a popup opened by its customise button.
    const auto* pPopup = pBar->GetSafeHwnd() != nullptr ? DYNAMIC_DOWNCAST(CZaraPopupMenu, pBar->GetParent()) : nullptr;
    const CZaraBaseRibbonElement* pOwner = pPopup != nullptr ? pPopup->GetParentRibbonElement() : nullptr;
    // A popup opened by any other element, even one on the toolbar, does not count as the
    // overflow; IsOwnerOnQuickAccess answers that wider question.
    bar.bQuickAccess = pOwner != nullptr && pOwner->IsKindOf(RUNTIME_CLASS(CZaraRibbonQuickAccessCustomizeButton));
    bar.bPanel = pBar->GetSourcePanel() != nullptr && !bar.bMainPanel;
}

void GetCaption(CZaraRibbonBar* pBar, zara::LookRibbonCaption& caption)
{
    caption.bOnGlass = pBar->IsCaptionOnGlass();
    caption.bQuickAccessBelow = !pBar->IsQuickAccessToolbarOnTop();
    caption.bDrawsFrameCaption = pBar->IsReplaceFrameCaption();
    // The toolbar keeps one rectangle, its customise button included.
    CZaraRibbonQuickAccessToolbar& qat = pBar->GetQuickAccessToolbar();
    caption.rectQuickAccess = qat.GetRect();
    caption.rectQuickAccessOuter = qat.GetRect();
    caption.nQuickAccessItems = qat.GetCount();
    // Drawing the frame's caption, the bar keeps a square left of its row
    // for the frame's icon; the margin is what that square leaves beside
    // the icon.
    caption.bCaptionIcon = caption.bDrawsFrameCaption;
    // With a caption height of 30 and an icon 16 wide the margin is 30 + 1 - 16 = 15; an icon
    // wider than the square gives 0 instead of a negative margin. When the bar does not draw the
    // caption, the margin keeps the caller's value.
    if (caption.bCaptionIcon)
        caption.nCaptionMargin = std::max(0, pBar->GetCaptionHeight() + 1 - ::GetSystemMetrics(SM_CXSMICON));
    caption.b2010Look = pBar->Is2010Look();
}

BOOL IsStatusBarBottomBorder(CWnd* pWnd)
{
    const auto* pStatusBar = DYNAMIC_DOWNCAST(CZaraRibbonStatusBar, pWnd);
    return pStatusBar != nullptr && pStatusBar->m_bBottomBorder;
}

// FALSE also for a null window, a window of another class and a bar that shows no panel.
BOOL IsPanelMenuBarMenuLayout(CWnd* pWnd)
{
    const auto* pBar = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenuBar, pWnd);
    return pBar != nullptr && pBar->GetPanel() != nullptr && pBar->GetPanel()->IsMenuMode();
}

BOOL IsPopupBorderless(const CZaraRibbonPanelMenuBar* pBar)
{
    return pBar->m_bNoBorder;
}

// Null has two meanings here: the group is not the quick access toolbar, or it is but has no bar.
CZaraRibbonBar* QuickAccessBar(CZaraRibbonButtonsGroup* pGroup)
{
    return pGroup->IsQuickAccessToolbar() ? pGroup->GetParentRibbonBar() : nullptr;
}

// Collects the functions above into the one table through which the looks reach the ribbon. A new
// query needs its entry set here or in one of the two functions called at the end.
zara::LookRibbonTable MakeTable()
{
    zara::LookRibbonTable t;
    t.pfnAsElement = AsElement;
    t.pfnGetElement = GetElement;
    t.pfnDrawText = DrawText;
    t.pfnDrawImage = DrawImage;
    t.pfnGetImageSize = ImageSize;
    t.pfnDrawBottomText = DrawBottomText;
    t.pfnGetCategory = GetCategory;
    t.pfnMenuBarCategory = MenuBarCategory;
    t.pfnGetTab = GetTab;
    t.pfnGetContextCaption = GetContextCaption;
    t.pfnGetPanel = GetPanel;
    t.pfnGetCategoryLayout = GetCategoryLayout;
    t.pfnElementText = ElementText;
    t.pfnBarFrame = BarFrame;
    t.pfnBarFrameActive = BarFrameActive;
    t.pfnBarQATExtraHeight = BarQATExtraHeight;
    t.pfnEditWnd = EditWnd;
    t.pfnGroupFramed = GroupFramed;
    t.pfnMainButtonBarState = MainButtonBarState;
    t.pfnAsPanelMenuBar = AsPanelMenuBar;
    t.pfnGetPanelMenuBar = GetPanelMenuBar;
    t.pfnGetCaption = GetCaption;
    t.pfnQuickAccessBar = QuickAccessBar;
    t.pfnIsStatusBarBottomBorder = IsStatusBarBottomBorder;
    t.pfnIsPanelMenuBarMenuLayout = IsPanelMenuBarMenuLayout;
    t.pfnIsPopupBorderless = IsPopupBorderless;
    // This runs during static initialisation, possibly before the other file's own statics are
    // built. That does no harm, since the function only stores function addresses in the table.
    zara::AddRibbonFrameQueries(t);
    zara::AddRibbon2010Queries(t);
    return t;
}

// Must stay above the registration below: statics of one file are initialised in order of
// definition, so the table is filled before its address is handed out. It has static storage
// because SetLookRibbonTable is given a pointer to it.
const zara::LookRibbonTable kLookRibbon = MakeTable();
// The constant exists for its initialiser, which makes the call at start-up; the comma drops the
// call's result and yields true.
const bool kLookRibbonRegistered = (zara::SetLookRibbonTable(&kLookRibbon), true);

}  // namespace
