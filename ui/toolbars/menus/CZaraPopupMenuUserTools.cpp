// A menu's placeholder command of the user tools becomes one row per tool.

#include "CZaraPopupMenu.h"

#include "CZaraCommandManager.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraUserTool.h"
#include "CZaraUserToolsManager.h"

#include <algorithm>

// The index advances only past rows that stay. After a removal it keeps its value, so the row that
// slid into place is examined next. With rows A, placeholder, B and two tools, the result is A,
// separator, tool 1, tool 2, separator, B.
void CZaraPopupMenu::InsertUserTools(CZaraPopupMenuBar* pBar)
{
    if (g_pUserToolsManager == nullptr)
        return;
    const UINT uiPlaceholder = g_pUserToolsManager->GetToolsEntryCmd();
    const CObList& tools = g_pUserToolsManager->GetUserTools();
    BOOL bPrevSeparator = FALSE;
    BOOL bToolsInserted = FALSE;
    for (int i = 0; i < pBar->GetCount();) {
        const CZaraToolbarButton* pButton = pBar->GetButton(i);
        const BOOL bSeparator = (pButton->m_nStyle & TBBS_SEPARATOR) != 0;
        if (pButton->m_nID == uiPlaceholder && !bSeparator) {
            if (m_bAlwaysShowEmptyToolsEntry && tools.IsEmpty())
                ++i;
            else
                pBar->RemoveButton(i);
            // Removing the last row also takes a separator left at the end.
            i = std::min(i, pBar->GetCount());
            // Read again from the bar, because the removal may have taken the separator that the
            // old value described.
            bPrevSeparator = i > 0 && (pBar->GetButton(i - 1)->m_nStyle & TBBS_SEPARATOR) != 0;
            // Only the first placeholder is expanded, so a second one cannot list the tools twice.
            if (bToolsInserted || tools.IsEmpty())
                continue;
            bToolsInserted = TRUE;
            if (i > 0 && !bPrevSeparator)
                pBar->InsertSeparator(i++);
            bPrevSeparator = FALSE;
            for (POSITION pos = tools.GetHeadPosition(); pos != nullptr;) {
                const auto* pTool = static_cast<const CZaraUserTool*>(tools.GetNext(pos));
                CZaraToolbarMenuButton item(pTool->m_nCmdId, nullptr, GetCmdImage(pTool->m_nCmdId), pTool->m_strName);
                pBar->InsertButtonCopy(item, i++);
            }
            // A closing separator is added only when rows follow. Setting bPrevSeparator then
            // makes the loop drop a separator that already stood there.
            if (i < pBar->GetCount()) {
                pBar->InsertSeparator(i++);
                bPrevSeparator = TRUE;
            }
            continue;
        }
        // No separator right after another.
        if (bSeparator && bPrevSeparator) {
            pBar->RemoveButton(i);
            continue;
        }
        bPrevSeparator = bSeparator;
        ++i;
    }
}
