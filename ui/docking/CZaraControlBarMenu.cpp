// A control bar's own context menu: float, dock, tabbed document, auto-hide
// and hide, greyed and checked for the bar's state.

#include "CZaraControlBar.h"

#include "CZaraAliveCheck.h"
#include "CZaraBaseTabWnd.h"
#include "CZaraBaseTabbedBar.h"
#include "CZaraDockSite.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraWorkspace.h"
#include "ZaraDockingResource.h"
#include "ZaraDockingToolbarTable.h"

#include <afxext.h>

namespace control_bar_menu_impl {

// Negative numbers held as UINT: -102 becomes 0xFFFFFF9A. OnShowControlBarMenu casts the chosen
// one back to int for OnAfterShowControlBarMenu, which thus sees the negative value.
const UINT kFloating = static_cast<UINT>(-102);
const UINT kDocking = static_cast<UINT>(-103);
const UINT kAutoHide = static_cast<UINT>(-104);
const UINT kHide = static_cast<UINT>(-105);
const UINT kTabbedDocument = static_cast<UINT>(-106);

struct Item {
    UINT uiCommand;
    UINT uiText;
};
const Item kItems[] = {
    {kFloating, IDS_ZARA_BARMENU_FLOATING},
    {kDocking, IDS_ZARA_BARMENU_DOCKING},
    {kTabbedDocument, IDS_ZARA_BARMENU_TABBED},
    {kAutoHide, IDS_ZARA_BARMENU_AUTOHIDE},
    {kHide, IDS_ZARA_BARMENU_HIDE},
};

BOOL IsPopupMenuOrCustomizing()
{
    return zara::IsPopupMenuActive() || zara::IsToolbarCustomizing();
}

}  // namespace control_bar_menu_impl

// Offers the bar's own menu first. When OnShowControlBarMenu answers FALSE, the menu listing the
// bars is shown instead, for the dock site, else the services' override, else the top-level frame.
void CZaraControlBar::OnContextMenu(CWnd* /*pWnd*/, CPoint point)
{
    if (control_bar_menu_impl::IsPopupMenuOrCustomizing())
        return;
    if (OnShowControlBarMenu(point))
        return;
    CWnd* pFrame = GetDockSite();
    if (pFrame == nullptr)
        pFrame = CZaraWorkspace::GetServices().GetTopLevelFrameOverride();
    if (pFrame == nullptr)
        pFrame = GetTopLevelFrame();
    ShowBarsContextMenu(pFrame, point);
}

BOOL CZaraControlBar::OnShowControlBarMenu(CPoint point)
{
    using namespace control_bar_menu_impl;
    CZaraWorkspaceServices& services = CZaraWorkspace::GetServices();
    if (!services.HasContextMenuManager())
        return FALSE;
    const BOOL bCanDock = (GetEnabledAlignment() & CBRS_ALIGN_ANY) != 0;
    // A bar that can neither dock nor float, and cannot auto-hide from where it is, has nothing to
    // choose here; FALSE lets OnContextMenu go on to the list of bars.
    if (!bCanDock && !CanFloat() && (!CanAutoHide() || GetParentMiniFrame() != nullptr))
        return FALSE;

    CMenu menu;
    menu.CreatePopupMenu();
    for (const Item& item : kItems) {
        CString strText;
        LoadBarString(item.uiText, strText);
        menu.AppendMenu(MF_STRING, item.uiCommand, strText);
    }
    // Items start enabled and unchecked, and the tests below only add grey or a check mark. None
    // takes a mark back, so several may hit the same item in any order.
    auto grey = [&menu](UINT uiCommand) { menu.EnableMenuItem(uiCommand, MF_BYCOMMAND | MF_GRAYED); };
    auto check = [&menu](UINT uiCommand) { menu.CheckMenuItem(uiCommand, MF_BYCOMMAND | MF_CHECKED); };

    CFrameWnd* pDockSite = GetDockSite();
    const BOOL bMDIFrameSite = zara::IsKindOfClassName(pDockSite, "CZaraMDIFrameWnd");
    if (!CanFloat())
        grey(kFloating);
    if (!CanAutoHide())
        grey(kAutoHide);
    if (IsAutoHideMode()) {
        grey(kFloating);
        grey(kDocking);
        grey(kHide);
        check(kAutoHide);
    }
    CZaraDockSite* pSite = CZaraDockSite::FromWnd(pDockSite);
    if (!CanBeTabbedDocument() || (pSite != nullptr && pSite->IsFullScreenMode()))
        grey(kTabbedDocument);
    if (IsMDITabbed()) {
        grey(kFloating);
        grey(kDocking);
        check(kTabbedDocument);
    }
    if (!bCanDock)
        grey(kDocking);
    if (!CanBeClosed())
        grey(kHide);
    if (IsFloating())
        check(kFloating);
    else if (!IsAutoHideMode() && !IsMDITabbed())
        check(kDocking);

    // The hook gets the menu with its states already set, so its own changes have the last word
    // before the menu is tracked.
    if (!OnBeforeShowControlBarMenu(menu))
        return FALSE;
    // The menu's loop and the application's answer after it may close the
    // bar: then nothing of it is read.
    CZaraAliveCheck alive(this);
    const UINT uiCommand = services.TrackContextMenu(menu.GetSafeHmenu(), point.x, point.y, this);
    // The second look at the bar is needed because the hook itself may destroy it. TRUE makes
    // OnContextMenu return at once, without reading a member of a bar that is gone.
    if (alive.IsGone() || !OnAfterShowControlBarMenu(static_cast<int>(uiCommand)) || alive.IsGone())
        return TRUE;

    switch (uiCommand) {
    // DetachActiveTab can fail and still have cost the bar its life, so the bar is checked before
    // its recent rectangle is read.
    case kFloating:
        // From a tabbed bar only its active tab floats away.
        if (!DetachActiveTab() && alive.IsAlive())
            FloatControlBar(m_recentDockInfo.m_rectRecentFloatingRect, 0, TRUE);
        break;
    case kDocking:
        if (CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetParentMiniFrame()))
            pMiniFrame->OnDockToRecentPos();
        break;
    case kTabbedDocument:
        if (IsMDITabbed()) {
            // The site and its kind were noted before the menu opened; only the parent is looked
            // up afresh.
            if (!zara::IsKindOfClassName(GetParent(), "CZaraMDIChildWnd") || !bMDIFrameSite || pSite == nullptr)
                return FALSE;
            pSite->TabbedDocumentToControlBar(GetParent());
        } else {
            ConvertToTabbedDocument(TRUE);
        }
        break;
    case kAutoHide:
        ToggleAutoHide();
        break;
    case kHide:
        OnPressCloseButton();
        break;
    default:
        break;
    }
    return TRUE;
}

// Looks for a tabbed bar in this bar itself, then in its parent, and detaches the active tab.
// FALSE means nothing was detached, and the caller then floats the whole bar.
BOOL CZaraControlBar::DetachActiveTab()
{
    CZaraBaseTabbedBar* pTabbedBar = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, this);
    if (pTabbedBar == nullptr)
        pTabbedBar = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, GetParentTabbedBar());
    CZaraBaseTabWnd* pTabWnd = pTabbedBar != nullptr ? pTabbedBar->GetTabWindow() : nullptr;
    if (pTabWnd == nullptr)
        return FALSE;
    const int iActive = pTabWnd->GetActiveTab();
    if (iActive < 0 || !pTabWnd->IsTabDetachable(iActive))
        return FALSE;
    // The handles are taken beforehand because detaching may destroy either window; afterwards
    // IsWindow on them decides whether the pointers may still be used.
    const HWND hTabbedBar = pTabbedBar->GetSafeHwnd();
    const HWND hTabWnd = pTabWnd->GetSafeHwnd();
    if (!pTabWnd->DetachTab(0, iActive))
        return FALSE;
    // Tabs left, none of them shown: the bar would stand empty.
    if (::IsWindow(hTabbedBar) && ::IsWindow(hTabWnd) && pTabWnd->GetTabsNum() > 0 &&
        pTabWnd->GetVisibleTabsNum() == 0)
        pTabbedBar->ShowControlBar(FALSE, FALSE, FALSE);
    return TRUE;
}
