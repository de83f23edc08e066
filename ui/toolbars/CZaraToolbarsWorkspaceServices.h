#pragma once
// What the toolbars answer the workspace: the shared options, every
// toolbar's saved state and the user images. Registered in place of the
// docking services unless a more derived object (the frames') is already
// registered; the frames' services derive from this class.

#include "CZaraDockingWorkspaceServices.h"

class CZaraToolbarsWorkspaceServices : public CZaraDockingWorkspaceServices {
public:
    void LoadToolbarParameters(LPCTSTR lpszPath) override;
    void SaveToolbarParameters(LPCTSTR lpszPath) override;
    void SetCommandImageRecording(BOOL bOn) override;
    // Docked bars of the toolbar list that own their window (of
    // pFrameOnly's frame only, when given); TRUE when one of them found
    // its resource changed.
    BOOL LoadToolbarStates(LPCTSTR lpszPath, CFrameWnd* pFrameOnly) override;
    void SaveToolbarStates(LPCTSTR lpszPath, CFrameWnd* pFrameOnly) override;
    void ResetToolbarImages() override;
    void SaveUserImages() override;
    CFrameWnd* GetTopLevelFrameOverride() override;
    // The user tools manager (g_pUserToolsManager) when it exists.
    BOOL HasUserToolsManager() override;
    void LoadUserTools(LPCTSTR lpszPath) override;
    void SaveUserTools(LPCTSTR lpszPath) override;
    BOOL InvokeUserTool(UINT uiCmd) override;
    // The context-menu manager (g_pContextMenuManager) when it exists.
    BOOL HasContextMenuManager() override;
    void LoadContextMenuState(LPCTSTR lpszPath) override;
    void SaveContextMenuState(LPCTSTR lpszPath) override;
    BOOL ShowPopupMenu(UINT uiMenuResId, const CPoint& point, CWnd* pWnd) override;
    UINT TrackContextMenu(HMENU hMenu, int x, int y, CWnd* pOwner, BOOL bRightAlign = FALSE) override;
};

namespace zara {
// Registers the toolbars' answers to the workspace; runs from a static
// initialiser of the library and may run again.
void RegisterToolbarsServices();
// Registers how the workspace makes and deletes the user tools, tear-off
// and context-menu managers; RegisterToolbarsServices runs it.
void RegisterToolbarManagers();
}  // namespace zara
