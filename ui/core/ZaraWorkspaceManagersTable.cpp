#include "ZaraWorkspaceManagersTable.h"

#include "CZaraWorkspace.h"

namespace {

zara::WorkspaceManagersTable& Table()
{
    static zara::WorkspaceManagersTable s_table;
    return s_table;
}

}  // namespace

void zara::SetWorkspaceManagersTable(const WorkspaceManagersTable& table)
{
    WorkspaceManagersTable& current = Table();
    if (table.pfnCreateUserToolsManager != nullptr)
        current.pfnCreateUserToolsManager = table.pfnCreateUserToolsManager;
    if (table.pfnDeleteUserToolsManager != nullptr)
        current.pfnDeleteUserToolsManager = table.pfnDeleteUserToolsManager;
    if (table.pfnCreateTearOffManager != nullptr)
        current.pfnCreateTearOffManager = table.pfnCreateTearOffManager;
    if (table.pfnDeleteTearOffManager != nullptr)
        current.pfnDeleteTearOffManager = table.pfnDeleteTearOffManager;
}

const zara::WorkspaceManagersTable& zara::GetWorkspaceManagersTable()
{
    return Table();
}

BOOL CZaraWorkspace::EnableUserTools(UINT uiPlaceholderCmd, UINT uiFirstCmd, UINT uiLastCmd, CRuntimeClass* pToolClass,
                                     UINT uiArgsMenuId, UINT uiInitDirMenuId)
{
    const auto pfnCreate = Table().pfnCreateUserToolsManager;
    if (m_bUserToolsManagerOwned || pfnCreate == nullptr || uiFirstCmd == 0 || uiLastCmd < uiFirstCmd)
        return FALSE;
    if (!pfnCreate(uiPlaceholderCmd, uiFirstCmd, uiLastCmd, pToolClass, uiArgsMenuId, uiInitDirMenuId))
        return FALSE;
    m_bUserToolsManagerOwned = TRUE;
    return TRUE;
}

BOOL CZaraWorkspace::EnableTearOffMenus(UINT uiFirstId, UINT uiLastId)
{
    const auto pfnCreate = Table().pfnCreateTearOffManager;
    if (m_bTearOffManagerOwned || pfnCreate == nullptr || uiFirstId == 0 || uiLastId < uiFirstId)
        return FALSE;
    if (!pfnCreate(uiFirstId, uiLastId))
        return FALSE;
    m_bTearOffManagerOwned = TRUE;
    return TRUE;
}

void CZaraWorkspace::DeleteOwnedToolbarManagers()
{
    if (m_bUserToolsManagerOwned && Table().pfnDeleteUserToolsManager != nullptr)
        Table().pfnDeleteUserToolsManager();
    if (m_bTearOffManagerOwned && Table().pfnDeleteTearOffManager != nullptr)
        Table().pfnDeleteTearOffManager();
    m_bUserToolsManagerOwned = FALSE;
    m_bTearOffManagerOwned = FALSE;
}
