#pragma once
// The optional managers that the workspace makes for the application and
// deletes with itself but whose classes live in libraries above it: the
// user tools, the tear-off menus and the context menus (toolbars), and the
// tooltip manager (basic controls), which only an application that sets the
// workspace's ownership flag hands over. Those libraries register how the
// managers are made and deleted; while an entry is null the workspace
// cannot make or delete that manager.

#include <afxwin.h>

namespace zara {

struct WorkspaceManagersTable {
    // A user tools manager for the command range (the placeholder command
    // marks where menus list the tools); FALSE when one exists already.
    BOOL (*pfnCreateUserToolsManager)(UINT uiPlaceholderCmd, UINT uiFirstCmd, UINT uiLastCmd,
                                      CRuntimeClass* pToolClass, UINT uiArgsMenuId, UINT uiInitDirMenuId) = nullptr;
    void (*pfnDeleteUserToolsManager)() = nullptr;
    // A tear-off manager handing out the bar ids of the range; FALSE when
    // one exists already.
    BOOL (*pfnCreateTearOffManager)(UINT uiFirstId, UINT uiLastId) = nullptr;
    void (*pfnDeleteTearOffManager)() = nullptr;
    // The context-menu manager; FALSE when one exists already.
    BOOL (*pfnCreateContextMenuManager)() = nullptr;
    void (*pfnDeleteContextMenuManager)() = nullptr;
    // Deletes the tooltip manager of the basic controls and unplugs it from
    // the tooltip factory; registered by that library.
    void (*pfnDeleteTooltipManager)() = nullptr;
};

// Keeps every entry the table leaves null.
void SetWorkspaceManagersTable(const WorkspaceManagersTable& table);
const WorkspaceManagersTable& GetWorkspaceManagersTable();

}  // namespace zara
