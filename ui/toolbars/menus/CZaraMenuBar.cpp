#include "CZaraMenuBar.h"

IMPLEMENT_SERIAL(CZaraMenuBar, CZaraToolBar, VERSIONABLE_SCHEMA | 1)

BOOL CZaraMenuBar::m_bRecentlyUsedMenus = TRUE;
BOOL CZaraMenuBar::m_bShowAllMenusAfterDelay = TRUE;
BOOL CZaraMenuBar::m_bMenuShadows = TRUE;
BOOL CZaraMenuBar::m_bShowAllCommands = FALSE;

void CZaraMenuBar::SetAutoHide(BOOL bAutoHide)
{
    m_bAutoHide = bAutoHide;
    if (GetSafeHwnd() != nullptr)
        ShowControlBar(!bAutoHide, FALSE, TRUE);
}

void CZaraMenuBar::HideTemporarilyShown()
{
    if (!m_bAutoHide || !m_bShownTemporarily || m_bTracked)
        return;
    ShowControlBar(FALSE, FALSE, FALSE);
    m_bShownTemporarily = FALSE;
}
