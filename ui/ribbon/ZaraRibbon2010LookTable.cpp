// The ribbon's answers to what the 2010 look asks beyond the common ribbon
// table: the state of backstage commands and split buttons, the bar's
// keyboard navigation and shown category, a category's bar and layout.
// What the ribbon does not keep (a command's backstage sub-item, the bar's
// glass flags, a split button's pressed parts, the panels' drawing flags)
// is left at the table's defaults.

#include "CZaraBaseRibbonElement.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonEdit.h"
#include "ZaraLook2010Table.h"

namespace {

void GetElement2010(CZaraBaseRibbonElement* p, zara::LookRibbon2010Element& e)
{
    e.bIsRibbonEdit = p->IsKindOf(RUNTIME_CLASS(CZaraRibbonEdit));
    e.bInBackstageView = p->IsBackstageViewMode();
    e.bMenuPanel = p->GetMenuPanelFlag();
    e.bHasParentMenu = p->GetParentMenuBar() != nullptr;
    CZaraRibbonButton* pButton = DYNAMIC_DOWNCAST(CZaraRibbonButton, p);
    if (pButton != nullptr) {
        e.bDefaultPanelButton = pButton->IsDefaultPanelButton();
        e.bVerticalMenu = pButton->IsMenuOnBottom();
    }
}

void GetBar2010(CZaraRibbonBar* pBar, zara::LookRibbon2010Bar& bar)
{
    bar.nNavigationLevel = pBar->GetKeyboardNavLevel();
    if (!pBar->IsQuickAccessToolbarOnTop())
        bar.dwOptions |= 2;
    CZaraRibbonCategory* pCategory = pBar->GetActiveCategory();
    bar.bHasCategory = pCategory != nullptr;
    if (pCategory != nullptr)
        bar.rectCategory = pCategory->GetRect();
}

zara::Look2010Table MakeTable2010()
{
    zara::Look2010Table t;
    t.pfnGetElement = GetElement2010;
    t.pfnGetBar = GetBar2010;
    t.pfnCategoryBar = [](CZaraRibbonCategory* p) { return p->GetParentRibbonBar(); };
    t.pfnCategory2010Layout = [](CZaraRibbonCategory* p) { return p->Is2010Look(); };
    return t;
}

const zara::Look2010Table kLook2010 = MakeTable2010();
const bool kLook2010Registered = (zara::SetLook2010Table(&kLook2010), true);

}  // namespace
