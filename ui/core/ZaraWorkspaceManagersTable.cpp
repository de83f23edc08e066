/*
 * Keeps one table of function pointers for the whole module and implements the CZaraWorkspace
 * methods that make and delete managers through it. Registered entries come first; an Enable or
 * Init call then makes a manager and sets its owned flag only if the registered function succeeds.
 * DeleteOwnedToolbarManagers reads the same flags, so a manager the workspace does not own is left
 * alone.
 */
#include "ZaraWorkspaceManagersTable.h"

#include "CZaraWorkspace.h"

namespace {

zara::WorkspaceManagersTable& Table()
{
    // Built on first use, so a registration made from another file's static initialiser finds a
    // ready table whatever the initialisation order.
    static zara::WorkspaceManagersTable s_table;
    return s_table;
}

}  // namespace

void zara::SetWorkspaceManagersTable(const WorkspaceManagersTable& table)
{
    WorkspaceManagersTable& current = Table();
    // Entries merge one by one, so a library can register just its own pair without wiping those
    // of others.
    if (table.pfnCreateUserToolsManager != nullptr)
        current.pfnCreateUserToolsManager = table.pfnCreateUserToolsManager;
    if (table.pfnDeleteUserToolsManager != nullptr)
        current.pfnDeleteUserToolsManager = table.pfnDeleteUserToolsManager;
    if (table.pfnCreateTearOffManager != nullptr)
        current.pfnCreateTearOffManager = table.pfnCreateTearOffManager;
    if (table.pfnDeleteTearOffManager != nullptr)
        current.pfnDeleteTearOffManager = table.pfnDeleteTearOffManager;
    if (table.pfnCreateContextMenuManager != nullptr)
        current.pfnCreateContextMenuManager = table.pfnCreateContextMenuManager;
    if (table.pfnDeleteContextMenuManager != nullptr)
        current.pfnDeleteContextMenuManager = table.pfnDeleteContextMenuManager;
    if (table.pfnDeleteTooltipManager != nullptr)
        current.pfnDeleteTooltipManager = table.pfnDeleteTooltipManager;
}

const zara::WorkspaceManagersTable& zara::GetWorkspaceManagersTable()
{
    return Table();
}

BOOL CZaraWorkspace::EnableUserTools(UINT uiPlaceholderCmd, UINT uiFirstCmd, UINT uiLastCmd, CRuntimeClass* pToolClass,
                                     UINT uiArgsMenuId, UINT uiInitDirMenuId)
{
    const auto pfnCreate = Table().pfnCreateUserToolsManager;
    // A range of one id (first equal to last) passes, while 100 to 99 is refused. A second call
    // after a success also returns FALSE.
    if (m_bUserToolsManagerOwned || pfnCreate == nullptr || uiFirstCmd == 0 || uiLastCmd < uiFirstCmd)
        return FALSE;
    if (!pfnCreate(uiPlaceholderCmd, uiFirstCmd, uiLastCmd, pToolClass, uiArgsMenuId, uiInitDirMenuId))
        return FALSE;
    // Set only after success: when a manager exists already the call above fails, and the
    // workspace must not delete what it did not make.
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

BOOL CZaraWorkspace::InitContextMenuManager()
{
    const auto pfnCreate = Table().pfnCreateContextMenuManager;
    if (m_bContextMenuManagerOwned || pfnCreate == nullptr || !pfnCreate())
        return FALSE;
    m_bContextMenuManagerOwned = TRUE;
    return TRUE;
}

void CZaraWorkspace::DeleteOwnedToolbarManagers()
{
    if (m_bUserToolsManagerOwned && Table().pfnDeleteUserToolsManager != nullptr)
        Table().pfnDeleteUserToolsManager();
    if (m_bTearOffManagerOwned && Table().pfnDeleteTearOffManager != nullptr)
        Table().pfnDeleteTearOffManager();
    if (m_bContextMenuManagerOwned && Table().pfnDeleteContextMenuManager != nullptr)
        Table().pfnDeleteContextMenuManager();
    if (m_bTooltipManagerOwned && Table().pfnDeleteTooltipManager != nullptr)
        Table().pfnDeleteTooltipManager();
    // Clearing the flags makes a repeated call do nothing and lets the Enable methods succeed
    // again.
    m_bUserToolsManagerOwned = FALSE;
    m_bTearOffManagerOwned = FALSE;
    m_bContextMenuManagerOwned = FALSE;
    m_bTooltipManagerOwned = FALSE;
}
