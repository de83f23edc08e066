#pragma once
// What the workspace asks of the layers above it when it loads and saves
// the UI state: the toolbars and their global list, the docking layout, the
// frame implementation and the optional context-menu and user-tools
// managers. Those layers register one object of a derived class with
// CZaraWorkspace::SetServices; this base stands for a program without any
// of them and does nothing.

#include <afxwin.h>

class CDockState;
class CZaraFrameImpl;

class CZaraWorkspaceServices {
public:
    virtual ~CZaraWorkspaceServices() {}

    // ---- toolbars
    // The global toolbar options under the section path.
    virtual void LoadToolbarParameters(LPCTSTR lpszPath) {}
    virtual void SaveToolbarParameters(LPCTSTR lpszPath) {}
    // The switch by which setting a button's image also records it for the
    // button's command.
    virtual void SetCommandImageRecording(BOOL bOn) {}
    // Every existing docked toolbar of the global list (of pFrameOnly's
    // frame only, when given) loads its state; TRUE when one of them
    // reported an update from its resource layout.
    virtual BOOL LoadToolbarStates(LPCTSTR lpszPath, CFrameWnd* pFrameOnly) { return FALSE; }
    // Every existing toolbar, floating ones too.
    virtual void SaveToolbarStates(LPCTSTR lpszPath, CFrameWnd* pFrameOnly) {}
    virtual void ResetToolbarImages() {}
    // The toolbars' user-image list, saved to its own file when it exists.
    virtual void SaveUserImages() {}

    // ---- docking
    // The process-wide switch that holds layout recalculation back while
    // bars load; returns the old value.
    virtual BOOL SetDockLoading(BOOL bLoading) { return FALSE; }

    // ---- the frame implementation
    virtual CFrameWnd* GetFrame(CZaraFrameImpl* pImpl) { return NULL; }
    virtual void CreateDefaultMenuBar(CZaraFrameImpl* pImpl) {}
    virtual int GetInputMode(CZaraFrameImpl* pImpl) { return 0; }
    virtual void SetInputMode(CZaraFrameImpl* pImpl, int nMode) {}
    // The toolbars of the frame's user-defined id range: loading makes them.
    virtual void LoadBarsOfIdRange(CZaraFrameImpl* pImpl) {}
    virtual void SaveBarsOfIdRange(CZaraFrameImpl* pImpl, BOOL bOwnFrameOnly) {}
    // The bars torn off from menus: loading replaces those that exist.
    virtual void LoadTearOffBars(CZaraFrameImpl* pImpl) {}
    virtual void SaveTearOffBars(CZaraFrameImpl* pImpl, BOOL bOwnFrameOnly) {}
    virtual BOOL IsDockStateValid(CZaraFrameImpl* pImpl, const CDockState& state) { return TRUE; }
    // FALSE when the frame refused the stored docking image (its layout stays).
    virtual BOOL LoadDockState(CZaraFrameImpl* pImpl, LPCTSTR lpszPath) { return TRUE; }
    virtual void SetDockState(CZaraFrameImpl* pImpl, CDockState& state) {}
    virtual void SaveDockState(CZaraFrameImpl* pImpl, LPCTSTR lpszPath) {}
    virtual void StoreWindowPlacement(CZaraFrameImpl* pImpl) {}
    // An MDI frame's tab arrangement under lpszPath; FALSE when it fails.
    virtual BOOL LoadMDILayout(CFrameWnd* pFrame, LPCTSTR lpszPath) { return FALSE; }
    virtual BOOL SaveMDILayout(CFrameWnd* pFrame, LPCTSTR lpszPath) { return FALSE; }
    // After user tools were loaded: the menu bar shows them.
    virtual void RebuildMenuBar(CZaraFrameImpl* pImpl) {}
    // The frame that stands in for a window's top-level frame, or NULL.
    virtual CFrameWnd* GetTopLevelFrameOverride() { return NULL; }

    // ---- optional managers (absent here)
    virtual BOOL HasContextMenuManager() { return FALSE; }
    virtual void LoadContextMenuState(LPCTSTR lpszPath) {}
    virtual void SaveContextMenuState(LPCTSTR lpszPath) {}
    virtual BOOL ShowPopupMenu(UINT uiMenuResId, const CPoint& point, CWnd* pWnd) { return FALSE; }
    // Tracks a popup menu at the screen point for pOwner (its right edge
    // there when bRightAlign); the chosen command, 0 when none.
    virtual UINT TrackContextMenu(HMENU hMenu, int x, int y, CWnd* pOwner, BOOL bRightAlign = FALSE) { return 0; }
    virtual BOOL HasUserToolsManager() { return FALSE; }
    virtual void LoadUserTools(LPCTSTR lpszPath) {}
    virtual void SaveUserTools(LPCTSTR lpszPath) {}
    // TRUE when the command ran a user tool.
    virtual BOOL InvokeUserTool(UINT uiCmd) { return FALSE; }
};
