// What a change of look walks in this library: every live control bar (to
// redraw it, and toolbars to adapt), every tabbed bar (to take the new
// look's docking-tab settings), and the class-wide switches a new default
// look resets.

#include "CZaraAutoHideButton.h"
#include "CZaraBaseControlBar.h"
#include "CZaraDockingControlBar.h"
#include "CZaraGlobalData.h"
#include "CZaraTabWnd.h"
#include "CZaraTabbedControlBar.h"
#include "ZaraDockingLookTable.h"

namespace docking_look_lists {

BOOL CALLBACK AddIfBar(HWND hWnd, LPARAM lParam)
{
    auto& bars = *reinterpret_cast<CArray<CWnd*, CWnd*>*>(lParam);
    if (CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, CWnd::FromHandlePermanent(hWnd)))
        bars.Add(pBar);
    return TRUE;
}

BOOL CALLBACK AddBarsOfTopLevel(HWND hWnd, LPARAM lParam)
{
    AddIfBar(hWnd, lParam);
    ::EnumChildWindows(hWnd, AddIfBar, lParam);
    return TRUE;
}

// A bar's window object is permanent only in the thread that made it, so
// the bars of this thread's windows are all the bars a look can reach.
void GetControlBars(CArray<CWnd*, CWnd*>& bars)
{
    ::EnumThreadWindows(::GetCurrentThreadId(), AddBarsOfTopLevel, reinterpret_cast<LPARAM>(&bars));
}

void GetTabbedBars(CArray<HWND, HWND>& bars)
{
    const CList<HWND, HWND>& list = CZaraTabbedControlBar::GetTabbedBars();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        bars.Add(list.GetNext(pos));
}

// A style of -1 keeps the tabbed bars' own.
void ApplyTabbedBarLook(CWnd* pWnd, int nTabsStyle, BOOL bFrameMode, BOOL bFlag)
{
    const CZaraTabbedControlBar* pBar = DYNAMIC_DOWNCAST(CZaraTabbedControlBar, pWnd);
    CZaraTabWnd* pTabWnd = pBar != nullptr ? DYNAMIC_DOWNCAST(CZaraTabWnd, pBar->GetTabWindow()) : nullptr;
    if (pTabWnd == nullptr || pTabWnd->GetSafeHwnd() == nullptr)
        return;
    pTabWnd->SetFrame3D(bFrameMode);
    pTabWnd->SetUpperCaseLabels(bFlag);
    pTabWnd->SetTabStyle(nTabsStyle != -1 ? nTabsStyle : CZaraTabbedControlBar::s_nTabStyle, FALSE);
    pTabWnd->RecalcLayout();
}

void ResetLookSwitches()
{
    g_bRebuildSmartDocking = TRUE;
    CZaraDockingControlBar::m_bShowMenuButton = FALSE;
    CZaraAutoHideButton::m_bShowActiveTextOnly = TRUE;
}

void SetLookDockingSwitches(BOOL bShowMenuButton, BOOL bShowActiveTextOnly, DWORD dwDefaultDockMode,
                            int nSmartDockingTheme)
{
    CZaraDockingControlBar::m_bShowMenuButton = bShowMenuButton;
    CZaraAutoHideButton::m_bShowActiveTextOnly = bShowActiveTextOnly;
    CZaraBaseControlBar::SetDefaultControlBarStyle(dwDefaultDockMode, nSmartDockingTheme);
}

const bool s_bRegistered = [] {
    zara::LookDockingTable& t = zara::DockingLookTable();
    t.pfnGetControlBars = GetControlBars;
    t.pfnGetTabbedBars = GetTabbedBars;
    t.pfnApplyTabbedBarLook = ApplyTabbedBarLook;
    t.pfnResetLookSwitches = ResetLookSwitches;
    t.pfnSetLookDockingSwitches = SetLookDockingSwitches;
    return true;
}();

}  // namespace docking_look_lists
