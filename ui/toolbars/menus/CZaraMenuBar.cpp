#include "CZaraMenuBar.h"

IMPLEMENT_SERIAL(CZaraMenuBar, CZaraToolBar, VERSIONABLE_SCHEMA | 1)

BOOL CZaraMenuBar::m_bRecentlyUsedMenus = TRUE;
BOOL CZaraMenuBar::m_bShowAllMenusAfterDelay = TRUE;
BOOL CZaraMenuBar::m_bMenuShadows = TRUE;
BOOL CZaraMenuBar::m_bShowAllCommands = FALSE;
