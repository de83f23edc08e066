// The toolbars' answers to the workspace about the user tools, tear-off and
// context-menu managers: made and deleted on the workspace's request, the
// tools loaded, saved and run and the context menus shown through the
// workspace services.

#include "CZaraContextMenuManager.h"
#include "CZaraToolbarsWorkspaceServices.h"
#include "CZaraUserToolsManager.h"
#include "TearOffManager.h"
#include "ZaraWorkspaceManagersTable.h"

namespace {

BOOL CreateUserToolsManager(UINT uiPlaceholderCmd, UINT uiFirstCmd, UINT uiLastCmd, CRuntimeClass* pToolClass,
                            UINT uiArgsMenuId, UINT uiInitDirMenuId)
{
    // An existing manager keeps its tools and id range. A second constructor would overwrite the
    // global pointer, leaving the first manager with nothing through which to delete it.
    if (g_pUserToolsManager != nullptr)
        return FALSE;
    // The constructor publishes the manager through g_pUserToolsManager.
    new CZaraUserToolsManager(uiPlaceholderCmd, uiFirstCmd, uiLastCmd, pToolClass, uiArgsMenuId, uiInitDirMenuId);
    return TRUE;
}

void DeleteUserToolsManager()
{
    // Deleting a null pointer does nothing, so this may be called when no manager was made. The
    // destructor deletes the tools without saving them: SaveUserTools has to run before.
    delete g_pUserToolsManager;
    g_pUserToolsManager = nullptr;
}

BOOL CreateTearOffManager(UINT uiFirstId, UINT uiLastId)
{
    if (g_pTearOffMenuManager != nullptr)
        return FALSE;
    new TearOffManager(uiFirstId, uiLastId);
    return TRUE;
}

void DeleteTearOffManager()
{
    delete g_pTearOffMenuManager;
    g_pTearOffMenuManager = nullptr;
}

BOOL CreateContextMenuManager()
{
    if (g_pContextMenuManager != nullptr)
        return FALSE;
    // As with the user tools, the constructor stores the object in its global pointer, so the
    // result of new is not kept here.
    new CZaraContextMenuManager;
    return TRUE;
}

void DeleteContextMenuManager()
{
    // This also destroys the registered menu handles, so a handle got from GetMenuById must not be
    // used afterwards.
    delete g_pContextMenuManager;
    g_pContextMenuManager = nullptr;
}

}  // namespace

// Only hands over the functions: no manager exists until one of the create entries is called.
void zara::RegisterToolbarManagers()
{
    WorkspaceManagersTable table;
    table.pfnCreateUserToolsManager = CreateUserToolsManager;
    table.pfnDeleteUserToolsManager = DeleteUserToolsManager;
    table.pfnCreateTearOffManager = CreateTearOffManager;
    table.pfnDeleteTearOffManager = DeleteTearOffManager;
    table.pfnCreateContextMenuManager = CreateContextMenuManager;
    table.pfnDeleteContextMenuManager = DeleteContextMenuManager;
    SetWorkspaceManagersTable(table);
}

BOOL CZaraToolbarsWorkspaceServices::HasUserToolsManager()
{
    return g_pUserToolsManager != nullptr;
}

void CZaraToolbarsWorkspaceServices::LoadUserTools(LPCTSTR lpszPath)
{
    // The result is dropped: after a failed load the list is empty and the program goes on without
    // user tools.
    if (g_pUserToolsManager != nullptr)
        g_pUserToolsManager->LoadState(lpszPath);
}

void CZaraToolbarsWorkspaceServices::SaveUserTools(LPCTSTR lpszPath)
{
    if (g_pUserToolsManager != nullptr)
        g_pUserToolsManager->SaveState(lpszPath);
}

BOOL CZaraToolbarsWorkspaceServices::InvokeUserTool(UINT uiCmd)
{
    // FALSE stands for no manager, an id without a tool, or a tool that did not start.
    return g_pUserToolsManager != nullptr && g_pUserToolsManager->InvokeTool(uiCmd);
}

BOOL CZaraToolbarsWorkspaceServices::HasContextMenuManager()
{
    return g_pContextMenuManager != nullptr;
}

void CZaraToolbarsWorkspaceServices::LoadContextMenuState(LPCTSTR lpszPath)
{
    // The result is dropped, as FALSE also comes back when no rows were stored, which leaves the
    // menus as they are.
    if (g_pContextMenuManager != nullptr)
        g_pContextMenuManager->LoadState(lpszPath);
}

void CZaraToolbarsWorkspaceServices::SaveContextMenuState(LPCTSTR lpszPath)
{
    if (g_pContextMenuManager != nullptr)
        g_pContextMenuManager->SaveState(lpszPath);
}

BOOL CZaraToolbarsWorkspaceServices::ShowPopupMenu(UINT uiMenuResId, const CPoint& point, CWnd* pWnd)
{
    // The UINT id picks the overload for registered resources, so the menu must have been added
    // with AddMenu first. The two FALSE arguments are bOwnMessage and bRightAlign.
    return g_pContextMenuManager != nullptr &&
           g_pContextMenuManager->ShowPopupMenu(uiMenuResId, point.x, point.y, pWnd, FALSE, FALSE);
}

UINT CZaraToolbarsWorkspaceServices::TrackContextMenu(HMENU hMenu, int x, int y, CWnd* pOwner, BOOL bRightAlign)
{
    // Returns only after the popup chain has closed. 0 means no manager, no popup or no command
    // chosen.
    return g_pContextMenuManager != nullptr ? g_pContextMenuManager->TrackPopupMenu(hMenu, x, y, pOwner, bRightAlign)
                                            : 0;
}
