// The menu bar after the user tools were loaded or changed.

#include "CZaraMenuBar.h"

#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"
#include "CZaraMenuHash.h"
#include "CZaraUserTool.h"
#include "CZaraUserToolsManager.h"

void CZaraMenuBar::RebuildItems(BOOL bRecalcFonts)
{
    if (bRecalcFonts)
        g_globalData.UpdateFonts();
    BOOL bRenamed = FALSE;
    for (int i = 0; i < GetCount() && g_pUserToolsManager != nullptr; i++) {
        CZaraToolbarButton* pButton = GetButton(i);
        const CZaraUserTool* pTool = pButton != nullptr ? g_pUserToolsManager->FindTool(pButton->m_nID) : nullptr;
        if (pTool != nullptr && pButton->m_strText != pTool->m_strName) {
            pButton->m_strText = pTool->m_strName;
            bRenamed = TRUE;
        }
    }
    // The cache keeps the menu as the bar now shows it.
    if (bRenamed && m_hMenu != nullptr)
        g_menuHash.SaveMenuBar(m_hMenu, this);
    if (GetSafeHwnd() == nullptr)
        return;
    // An application's layout of the frame may take the bar with it.
    CZaraAliveCheck alive(this);
    AdjustLayout();
    if (alive.IsGone())
        return;
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->RecalcLayout();
    if (alive.IsGone())
        return;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
