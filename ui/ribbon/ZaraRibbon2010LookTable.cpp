// The ribbon's answers to what the 2010 look asks beyond the looks' common
// questions: the state of backstage commands and split buttons, the bar's
// glass, caption and quick access toolbar, keyboard navigation and shown
// category, a panel's form and the popup it is shown in, a category's bar,
// layout and place in the backstage view.

#include "CZaraBaseRibbonElement.h"
#include "CZaraPopupMenu.h"
#include "CZaraRibbonBackstageView.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonEdit.h"
#include "CZaraRibbonEditCtrl.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraRibbonQuickAccessToolbar.h"
#include "ZaraRibbon2010Queries.h"

#include <algorithm>

namespace {

void GetElement2010(CZaraBaseRibbonElement* p, zara::LookRibbon2010Element& e)
{
    e.bIsRibbonEdit = p->IsKindOf(RUNTIME_CLASS(CZaraRibbonEdit));
    e.bInBackstageView = p->IsBackstageViewMode();
    e.bHasBackstageSubItem = p->GetBackstageView() != nullptr;
    e.bMenuPanel = p->GetMenuPanelFlag();
    e.bMenuMode = p->IsDefaultMenuLook();
    e.bHasParentMenu = p->GetParentMenuBar() != nullptr;
    e.bPanelLayout = p->m_bToolbarMode;
    CZaraRibbonButton* pButton = DYNAMIC_DOWNCAST(CZaraRibbonButton, p);
    if (pButton != nullptr) {
        e.bDefaultPanelButton = pButton->IsDefaultPanelButton();
        e.bVerticalMenu = pButton->IsMenuOnBottom();
        e.bCommandPressed = pButton->IsCommandAreaPressed();
        e.bMenuPressed = pButton->IsMenuAreaPressed();
    }
}

void GetBar2010(CZaraRibbonBar* pBar, zara::LookRibbon2010Bar& bar)
{
    bar.nNavigationLevel = pBar->GetKeyboardNavLevel();
    if ((pBar->GetHideFlags() & 1) != 0)
        bar.dwOptions |= 1;
    if (!pBar->IsQuickAccessToolbarOnTop())
        bar.dwOptions |= 2;
    bar.bCaptionOnGlass = pBar->IsCaptionOnGlass();
    bar.bGlass = pBar->IsTabsOnGlass();
    CZaraRibbonCategory* pCategory = pBar->GetActiveCategory();
    bar.bHasCategory = pCategory != nullptr;
    if (pCategory != nullptr)
        bar.rectCategory = pCategory->GetRect();
    // The toolbar keeps one rectangle, its customise button included.
    CZaraRibbonQuickAccessToolbar& qat = pBar->GetQuickAccessToolbar();
    bar.rectQAT = qat.GetRect();
    bar.rectQATArea = qat.GetRect();
    bar.nQATItems = qat.GetCount();
    bar.bQATShown = bar.nQATItems > 0 && !bar.rectQAT.IsRectEmpty();
    // Drawing the frame's caption, the bar keeps a square left of its row
    // for the frame's icon; the width is what that square leaves beside it.
    bar.bShowIcon = pBar->IsReplaceFrameCaption();
    if (bar.bShowIcon)
        bar.nCaptionLeftWidth = std::max(0, pBar->GetCaptionHeight() + 1 - ::GetSystemMetrics(SM_CXSMICON));
}

void GetPanel2010(CZaraRibbonPanel* pPanel, zara::LookRibbon2010Panel& panel)
{
    panel.bCollapsed = pPanel->IsShownCollapsed();
    panel.bHasSecondaryRect = pPanel->HasSecondaryRect();
    const CZaraRibbonPanelMenuBar* pBar = pPanel->GetParentMenuBar();
    // In a category laid out in one column each panel is a band across it.
    const CZaraRibbonCategory* pCategory = pPanel->GetParentCategory();
    panel.bBand = pBar == nullptr && pCategory != nullptr && pCategory->IsColumnLayout();
    const auto* pPopup =
        pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? DYNAMIC_DOWNCAST(CZaraPopupMenu, pBar->GetParent()) : nullptr;
    if (pPopup == nullptr)
        return;
    // A popup not on the screen yet.
    panel.bMenuBarHidden = !pPopup->IsShown();
    // Opened from the quick access toolbar: the panel keeps the plain look
    // even in a contextual category.
    const CZaraBaseRibbonElement* pOwner = pPopup->GetParentRibbonElement();
    panel.bCaptionFlag = pOwner != nullptr && pOwner->IsQATMode();
}

BOOL CategoryInBackstage(CZaraRibbonCategory* pCategory)
{
    const CZaraRibbonPanelMenuBar* pBar = pCategory->GetParentMenuBar();
    return pBar != nullptr && pBar->IsKindOf(RUNTIME_CLASS(CZaraRibbonBackstageView));
}

BOOL EditPanelLayout(CZaraRibbonEditCtrl* pEdit)
{
    return pEdit->GetOwnerRibbonEdit().m_bToolbarMode;
}

}  // namespace

namespace zara {

void AddRibbon2010Queries(LookRibbonTable& t)
{
    t.pfnGetElement2010 = GetElement2010;
    t.pfnGetBar2010 = GetBar2010;
    t.pfnCategoryBar = [](CZaraRibbonCategory* p) { return p->GetParentRibbonBar(); };
    t.pfnCategoryInBackstage = CategoryInBackstage;
    t.pfnGetPanel2010 = GetPanel2010;
    t.pfnCategoryPanel = [](CZaraRibbonCategory* p) { return p->GetMainPanel(); };
    t.pfnEditPanelLayout = EditPanelLayout;
}

}  // namespace zara
