/*
 * Applies the outcome of a command update to the tasks of one group that carry the command.
 * CCmdUI::DoUpdate runs the owner's update handler, which calls these overrides; each walks the
 * group and repaints just the tasks that change.
 */
#include "CZaraTaskCmdUI.h"

#include "CZaraTasksPane.h"
#include "CZaraTasksPaneGroupItem.h"
#include "CZaraTasksPaneTaskItem.h"

void CZaraTaskCmdUI::Enable(BOOL bOn)
{
    // Tells DoUpdate that a handler has set the state, so it does not disable the command for want
    // of one.
    m_bEnableChanged = TRUE;
    CZaraTasksPane* pPane = static_cast<CZaraTasksPane*>(m_pOther);
    CZaraTasksPaneGroupItem* pGroup = pPane != nullptr ? pPane->GetGroup(static_cast<int>(m_nIndex)) : nullptr;
    if (pGroup == nullptr)
        return;
    int nTask = 0;
    for (POSITION pos = pGroup->m_lstTasks.GetHeadPosition(); pos != nullptr; nTask++) {
        CZaraTasksPaneTaskItem* pTask = pGroup->m_lstTasks.GetNext(pos);
        if (pTask->m_uiCommandID != m_nID)
            continue;
        if (!pPane->IsTaskEnabled(static_cast<int>(m_nIndex), nTask, m_nID, pTask->m_dwUserData))
            bOn = FALSE;
        if (bOn == pTask->m_bEnabled)
            continue;
        pTask->m_bEnabled = bOn;
        pPane->InvalidateRect(pTask->m_rect);
        // A window hosted by the task takes and refuses input along with it.
        if (pTask->m_hwndTask != nullptr)
            ::EnableWindow(pTask->m_hwndTask, bOn);
    }
}

void CZaraTaskCmdUI::SetText(LPCTSTR lpszText)
{
    CZaraTasksPane* pPane = static_cast<CZaraTasksPane*>(m_pOther);
    CZaraTasksPaneGroupItem* pGroup = pPane != nullptr ? pPane->GetGroup(static_cast<int>(m_nIndex)) : nullptr;
    if (pGroup == nullptr || lpszText == nullptr)
        return;
    CString strText(lpszText);
    const int nTab = strText.Find(L'\t');
    // For "Open\tCtrl+O" the tab is at 4, so "Open" is left.
    if (nTab >= 0)
        strText = strText.Left(nTab);
    for (POSITION pos = pGroup->m_lstTasks.GetHeadPosition(); pos != nullptr;) {
        CZaraTasksPaneTaskItem* pTask = pGroup->m_lstTasks.GetNext(pos);
        if (pTask->m_uiCommandID == m_nID && pTask->m_strName != strText) {
            pTask->m_strName = strText;
            pPane->InvalidateRect(pTask->m_rect);
        }
    }
}
