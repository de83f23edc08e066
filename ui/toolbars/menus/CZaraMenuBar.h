#pragma once
// The frame's menu bar. For now only the options every menu reads live
// here: shortened menus, their expansion after a delay, menu shadows and
// the show-all state of the menus being opened.

#include "CZaraToolBar.h"

class CZaraMenuBar : public CZaraToolBar {
    DECLARE_SERIAL(CZaraMenuBar)
public:
    CZaraMenuBar() : m_bShowMenuArrows(FALSE) {}
    ~CZaraMenuBar() override {}

    static void SetShowAllCommands(BOOL bShowAll = TRUE) { m_bShowAllCommands = bShowAll; }
    static void SetRecentlyUsedMenus(BOOL bOn = TRUE) { m_bRecentlyUsedMenus = bOn; }
    static BOOL IsShowAllCommands() { return m_bShowAllCommands; }
    static BOOL IsRecentlyUsedMenus() { return m_bRecentlyUsedMenus; }
    static BOOL IsShowAllMenusAfterDelay() { return m_bShowAllMenusAfterDelay; }
    static BOOL IsMenuShadows() { return m_bMenuShadows; }

    static BOOL m_bRecentlyUsedMenus;
    static BOOL m_bShowAllMenusAfterDelay;
    static BOOL m_bMenuShadows;
    static BOOL m_bShowAllCommands;

    // Every top-level item shows a drop-down arrow.
    BOOL m_bShowMenuArrows;
};
