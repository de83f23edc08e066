// The tab windows' answers to the looks.

#include "CZaraGlobalData.h"
#include "CZaraTabWnd.h"
#include "ZaraDockingControlsTable.h"
#include "ZaraLookTabsTable.h"

#include <algorithm>

namespace {

// The tests run in order and the first match decides, so a window answering to two styles gets the
// earlier one's code. No match gives 0; 3 and 7 are not produced here.
int TabStyleCode(const CZaraBaseTabWnd* p)
{
    // The static cast is reached only after the dynamic one has succeeded. A flat window gives 2
    // with a shared scroll bar and 1 without; one that is not a CZaraTabWnd also gives 1.
    if (p->IsFlatTab())
        return DYNAMIC_DOWNCAST(CZaraTabWnd, const_cast<CZaraBaseTabWnd*>(p)) != nullptr &&
                       static_cast<const CZaraTabWnd*>(p)->IsSharedScrollBar()
                   ? 2
                   : 1;
    if (p->IsNotebookStyle())
        return 4;
    if (p->IsVS2005Style())
        return 5;
    if (p->IsLeftRightRounded())
        return 6;
    if (p->IsDividerStyle())
        return 8;
    if (p->IsButtonStyle())
        return 9;
    if (p->IsUnderlineStyle())
        return 10;
    return 0;
}

// The lambdas capture nothing: each answer is read from the window passed in at the time of the
// call, so one table serves every tab window.
zara::LookTabsTable MakeTabsLookTable()
{
    zara::LookTabsTable t;
    t.pfnWnd = [](const CZaraBaseTabWnd* p) -> CWnd* { return const_cast<CZaraBaseTabWnd*>(p); };
    t.pfnStyle = TabStyleCode;
    t.pfnLocation = [](const CZaraBaseTabWnd* p) { return p->GetLocation(); };
    t.pfnActiveTab = [](const CZaraBaseTabWnd* p) { return p->GetActiveTab(); };
    t.pfnTab = [](const CZaraBaseTabWnd* p, int iTab, zara::LookTab& tab) -> BOOL {
        // An index without tab info ends here, before anything is written to tab.
        const CZaraTabInfo* pInfo = p->GetTabInfo(iTab);
        if (pInfo == nullptr)
            return FALSE;
        tab.rect = pInfo->m_rect;
        p->GetTabLabel(iTab, tab.strLabel);
        tab.iImage = pInfo->m_iImage;
        tab.hIcon = p->GetTabHicon(iTab);
        tab.clrBack = p->GetTabBkColor(iTab);
        tab.clrText = pInfo->m_clrText;
        tab.rectClose = pInfo->m_rectClose;
        tab.bCloseHighlighted = pInfo->m_bCloseHighlighted;
        tab.bClosePressed = pInfo->m_bClosePressed;
        return TRUE;
    };
    t.pfnActiveTabTextColor = [](const CZaraBaseTabWnd* p) { return p->GetActiveTabTextColor(); };
    t.pfnImageList = [](const CZaraBaseTabWnd* p) { return p->GetImageList(); };
    t.pfnImageSize = [](const CZaraBaseTabWnd* p) { return p->GetImageSize(); };
    t.pfnTabsHeight = [](const CZaraBaseTabWnd* p) { return p->GetTabsHeight(); };
    t.pfnTabsArea = [](const CZaraBaseTabWnd* p) {
        CRect rect;
        p->GetTabsRect(rect);
        return rect;
    };
    t.pfnButtonsWidth = [](const CZaraBaseTabWnd* p) -> int {
        // Only CZaraTabWnd has a button strip to measure; another kind of tab window reports 0.
        const CZaraTabWnd* pTabWnd = DYNAMIC_DOWNCAST(CZaraTabWnd, const_cast<CZaraBaseTabWnd*>(p));
        return pTabWnd != nullptr ? pTabWnd->GetButtonsStripWidth() : 0;
    };
    t.pfnIsDialogColors = [](const CZaraBaseTabWnd* p) -> BOOL {
        // Narrower than pfnIsDialogTabCtrl below: a dialog control in the visual manager style
        // answers FALSE here but TRUE there.
        return p->IsDialogControl() && !p->IsVisualManagerStyle();
    };
    t.pfnIsInactiveDockingTabs = [](const CZaraBaseTabWnd* p) -> BOOL {
        // Tabs count as inactive unless their window is both active in its group and focused, so
        // an active window without focus still answers TRUE. Outside a tabbed bar the answer is
        // FALSE whatever the focus.
        return zara::IsKindOfClassName(p->GetParent(), "CZaraBaseTabbedBar") &&
               !(p->IsActiveInGroup() && p->IsGroupFocused());
    };
    t.pfnIsFirstVisibleTab = [](const CZaraBaseTabWnd* p, int iTab) -> BOOL {
        // Should the call leave it unset, -1 matches no real tab index.
        int iFirst = -1;
        const_cast<CZaraBaseTabWnd*>(p)->GetFirstVisibleTab(iFirst);
        return iFirst == iTab;
    };
    t.pfnHotTab = [](const CZaraBaseTabWnd* p) { return p->GetHighlightedTab(); };
    t.pfnSetTabBkColor = [](const CZaraBaseTabWnd* p, int iTab, COLORREF clr) {
        // The table passes windows as const, but a look may set tab colours, so the change is made
        // on the window itself.
        const_cast<CZaraBaseTabWnd*>(p)->SetTabBkColor(iTab, clr);
    };
    t.pfnSetTabTextColor = [](const CZaraBaseTabWnd* p, int iTab, COLORREF clr) {
        const_cast<CZaraBaseTabWnd*>(p)->SetTabTextColor(iTab, clr);
    };
    t.pfnIsDialogTabCtrl = [](const CZaraBaseTabWnd* p) { return p->IsDialogControl(); };
    t.pfnIsVisualManagerStyle = [](const CZaraBaseTabWnd* p) { return p->IsVisualManagerStyle(); };
    t.pfnIsMDITabs = [](const CZaraBaseTabWnd* p) { return p->IsMDITabMode(); };
    t.pfnIsActiveTabGroup = [](const CZaraBaseTabWnd* p) { return p->IsActiveInGroup(); };
    // The active group is highlighted while the keyboard focus is inside it.
    t.pfnIsHighlightActiveTabGroup = [](const CZaraBaseTabWnd* p) { return p->IsGroupFocused(); };
    t.pfnTabBorderSize = [](const CZaraBaseTabWnd* p) { return p->GetTabBorderSize(); };
    t.pfnIsColored = [](const CZaraBaseTabWnd* p) { return p->IsColored(); };
    t.pfnIsLabelsNoPrefix = [](const CZaraBaseTabWnd* p) { return p->IsLabelsNoPrefix(); };
    t.pfnNextVisibleTab = [](const CZaraBaseTabWnd* p, int iTab) -> int {
        // Searches forward without wrapping and skips hidden tabs. With four tabs and tab 2
        // hidden, 1 gives 3, and 3 gives -1. The clamp makes any negative iTab start at tab 0.
        for (int i = std::max(iTab + 1, 0); i < p->GetTabsNum(); ++i)
            if (p->IsTabVisible(i))
                return i;
        return -1;
    };
    // The strip buttons belong to the controls library, which answers for them.
    t.pfnTabButtonState = zara::TabButtonState;
    return t;
}

}  // namespace

namespace zara {

void RegisterTabsLookTable()
{
    // Static because its address is handed over and must stay valid; it is built on the first
    // call, and later calls register the same table again.
    static const LookTabsTable s_table = MakeTabsLookTable();
    SetLookTabsTable(&s_table);
}

}  // namespace zara

namespace tabs_look_registration {

// Registered at start-up too, so that the table is there before the first
// tab window is made.
const bool s_bRegistered = [] {
    // The table is a function-local static, so it is fully built here whatever the order of the
    // static initialisers.
    zara::RegisterTabsLookTable();
    return true;
}();

}  // namespace tabs_look_registration
