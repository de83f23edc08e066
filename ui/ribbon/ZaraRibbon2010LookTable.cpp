// The ribbon's answers to what the 2010 look asks beyond the common ribbon
// table: the state of backstage commands and split buttons, the bar's
// glass, caption and quick access toolbar, keyboard navigation and shown
// category, a panel's collapsed form, a category's bar, layout and place
// in the backstage view, and the backstage flags of the controls that the
// backstage pages hold. What the ribbon does not keep (a panel's band,
// second rectangle and caption element, a panel menu bar's shown flag) is
// left at the table's defaults.

#include "CZaraBaseRibbonElement.h"
#include "CZaraButton.h"
#include "CZaraListBox.h"
#include "CZaraRibbonBackstageView.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonEdit.h"
#include "CZaraRibbonEditCtrl.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraRibbonQuickAccessToolbar.h"
#include "CZaraStatic.h"
#include "ZaraLook2010Table.h"

#include <algorithm>

namespace {

void GetElement2010(CZaraBaseRibbonElement* p, zara::LookRibbon2010Element& e)
{
    e.bIsRibbonEdit = p->IsKindOf(RUNTIME_CLASS(CZaraRibbonEdit));
    e.bInBackstageView = p->IsBackstageViewMode();
    e.bHasBackstageSubItem = p->GetBackstageView() != nullptr;
    e.bMenuPanel = p->GetMenuPanelFlag();
    e.bMenuMode = e.bMenuPanel;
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

BOOL IsWndBackstageMode(CWnd* pWnd)
{
    const auto* pLabel = DYNAMIC_DOWNCAST(CZaraStatic, pWnd);
    return pLabel != nullptr && pLabel->m_bBackstageMode;
}

BOOL IsBackstageList(CWnd* pList)
{
    const auto* pListBox = DYNAMIC_DOWNCAST(CZaraListBox, pList);
    return pListBox != nullptr && pListBox->IsBackstagePageList();
}

BOOL IsButtonBackstage(CZaraButton* pButton)
{
    return pButton->m_bBackstageMode;
}

zara::Look2010Table MakeTable2010()
{
    zara::Look2010Table t;
    t.pfnGetElement = GetElement2010;
    t.pfnGetBar = GetBar2010;
    t.pfnCategoryBar = [](CZaraRibbonCategory* p) { return p->GetParentRibbonBar(); };
    t.pfnCategoryInBackstage = CategoryInBackstage;
    t.pfnGetPanel = GetPanel2010;
    t.pfnCategory2010Layout = [](CZaraRibbonCategory* p) { return p->Is2010Look(); };
    t.pfnEditPanelLayout = EditPanelLayout;
    t.pfnIsWndBackstageMode = IsWndBackstageMode;
    t.pfnIsBackstageList = IsBackstageList;
    t.pfnIsButtonBackstage = IsButtonBackstage;
    return t;
}

const zara::Look2010Table kLook2010 = MakeTable2010();
const bool kLook2010Registered = (zara::SetLook2010Table(&kLook2010), true);

}  // namespace
