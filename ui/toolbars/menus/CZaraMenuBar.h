#pragma once
// The frame's menu bar. For now only the options every menu reads live
// here: shortened menus, their expansion after a delay, menu shadows and
// the show-all state of the menus being opened.

#include "CZaraToolBar.h"

class CZaraMenuBar : public CZaraToolBar {
    DECLARE_SERIAL(CZaraMenuBar)
public:
    CZaraMenuBar() : m_bShowMenuArrows(FALSE), m_bAutoHide(FALSE), m_bShownTemporarily(FALSE) {}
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

    // The bar stays hidden until Alt or F10 shows it.
    void SetAutoHide(BOOL bAutoHide);
    BOOL IsAutoHide() const { return m_bAutoHide; }
    BOOL IsShownTemporarily() const { return m_bShownTemporarily; }
    void SetShownTemporarily(BOOL bShown) { m_bShownTemporarily = bShown; }
    // Hides the bar again when the keyboard showed it and the mouse is not
    // over it.
    void HideTemporarilyShown();

    // Every top-level item shows a drop-down arrow.
    BOOL m_bShowMenuArrows;
    BOOL m_bAutoHide;
    // The hidden bar is on screen because the keyboard asked for it.
    BOOL m_bShownTemporarily;
};
