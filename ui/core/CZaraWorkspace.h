#pragma once
// The second base of the application object: where the user's UI state
// lives in the registry and the one order in which it is restored and
// saved (library version, pinned paths, toolbars, docking layout, rebars,
// window placement, the optional managers). One per process, reached
// through GetWorkspace.
//
// Base key B: "SOFTWARE\<registry key>\<profile>\<base section>\" under
// HKEY_CURRENT_USER, with the sub-keys "DIZControlBarVersion" (Major,
// Minor), "Pinned" (PinnedFiles, PinnedFolders), "WindowPlacement"
// (MainWindowRect, Flags, ShowCmd) and the value "InputMode" on B itself.

#include <afxwin.h>

#include "CZaraWorkspaceServices.h"

class CZaraFrameImpl;

class CZaraFolderBrowser;
class CZaraWorkspace {
public:
    // The library version written with the state.
    enum { kVersionMajor = 27, kVersionMinor = 20 };

    explicit CZaraWorkspace(BOOL bKeepResourceBars = FALSE);
    virtual ~CZaraWorkspace();

    CZaraWorkspace(const CZaraWorkspace&) = delete;
    CZaraWorkspace& operator=(const CZaraWorkspace&) = delete;

    // The layers above register what the workspace asks of them; NULL
    // restores the do-nothing services. The object is not owned.
    static void SetServices(CZaraWorkspaceServices* pServices);
    static CZaraWorkspaceServices& GetServices();

    virtual void OnReserved(int /*nUnused*/) {}
    // Both TRUE unless the saving switch is off or a registry key of the
    // workspace's own cannot be created (saving), whatever else failed.
    virtual BOOL LoadState(LPCTSTR lpszSectionName = NULL, CZaraFrameImpl* pFrameImpl = NULL);
    // Removes the base key and all below it.
    virtual BOOL CleanState(LPCTSTR lpszSectionName = NULL);
    virtual BOOL SaveState(LPCTSTR lpszSectionName = NULL, CZaraFrameImpl* pFrameImpl = NULL);
    // Sends the command mapped to the view's double click to its frame.
    virtual BOOL OnViewDoubleClick(CWnd* pWnd, int iViewId);
    virtual BOOL ShowPopupMenu(UINT uiMenuResId, const CPoint& point, CWnd* pWnd);
    // B, or B followed by the sub-section and a backslash.
    virtual CString GetRegSectionPath(LPCTSTR szSectionAdd = L"");
    virtual BOOL OnWinHelp(CWnd* pWnd, const DWORD* pHelpIdTable);
    virtual BOOL OnReservedQuery(int /*nUnused*/) { return FALSE; }
    virtual BOOL OnClosingMainFrame(CZaraFrameImpl* pFrameImpl);
    virtual void OnBeforeLoadState() {}
    virtual void OnAfterLoadState() {}
    virtual void OnBeforeSaveState() {}
    virtual void OnAfterSaveState() {}
    // FALSE, the arguments untouched, without a stored placement or when its
    // rectangle is no window's: of no size, upside down, or a side longer
    // than kMaxPlacementSide.
    virtual BOOL LoadWindowPlacement(CRect& rectNormalPosition, int& nFlags, int& nShowCmd);
    static constexpr long long kMaxPlacementSide = 65535;
    virtual BOOL StoreWindowPlacement(const CRect& rectNormalPosition, int nFlags, int nShowCmd);
    // FALSE when running embedded or automated, or nothing is stored.
    virtual BOOL ReloadWindowPlacement(CFrameWnd* pFrame);

    // The user tools of the command range, loaded and saved with the state
    // and deleted with the workspace; FALSE when they are on already or
    // the toolbars library is not linked.
    BOOL EnableUserTools(UINT uiPlaceholderCmd, UINT uiFirstCmd, UINT uiLastCmd, CRuntimeClass* pToolClass = NULL,
                         UINT uiArgsMenuId = 0, UINT uiInitDirMenuId = 0);
    // Tear-off menus with the control-bar ids of the range; FALSE as above.
    BOOL EnableTearOffMenus(UINT uiFirstId, UINT uiLastId);
    // The context-menu manager (its menus registered by the application);
    // FALSE as above.
    BOOL InitContextMenuManager();

    // NULL keeps an empty name.
    void SetRegistryBase(LPCTSTR lpszSectionName = NULL);
    const CString& GetRegistryBase() const { return m_strBaseSection; }

    BOOL LoadMDIFrameState(CFrameWnd* pFrame, LPCTSTR lpszSectionName, CZaraFrameImpl* pFrameImpl);
    BOOL LoadFrameState(CFrameWnd* pFrame, LPCTSTR lpszSectionName, CZaraFrameImpl* pFrameImpl);
    BOOL SaveMDIFrameState(CFrameWnd* pFrame, LPCTSTR lpszSectionName, CZaraFrameImpl* pFrameImpl);
    BOOL SaveFrameState(CFrameWnd* pFrame, LPCTSTR lpszSectionName, CZaraFrameImpl* pFrameImpl);

    int GetInt(LPCTSTR lpszEntry, int nDefault = 0);
    BOOL WriteInt(LPCTSTR lpszEntry, int nValue);
    int GetSectionInt(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, int nDefault = 0);
    BOOL WriteSectionInt(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, int nValue);

    // The version of the data last read, as 0xMMmm?0 (27.20 gives
    // 0x1B0200); -1 before anything was loaded.
    int GetDataVersion() const;
    int GetDataVersionMajor() const { return m_nStoredMajor; }
    int GetDataVersionMinor() const { return m_nStoredMinor; }

    CStringArray& GetPinnedPaths(BOOL bFiles) { return bFiles ? m_aPinnedFiles : m_aPinnedFolders; }
    // Letter case is ignored.
    BOOL IsPathPinned(BOOL bFiles, LPCTSTR lpszPath);
    void PinPath(BOOL bFiles, LPCTSTR lpszPath, BOOL bPin);

    BOOL CreateWindowSnapshot(CBitmap& bitmap, CWnd* pWnd);

    // On: a bar that scrolled on a mouse wheel keeps the message instead of
    // passing it on to its parent. Off by default.
    void EnableBarsConsumeMouseWheel(BOOL bEnable = TRUE) { m_bBarsConsumeMouseWheel = bEnable; }
    BOOL IsBarsConsumeMouseWheel() const { return m_bBarsConsumeMouseWheel; }

    // Seams for tests: the work area used by the window placement and the
    // beep of an unmapped double click.
    typedef BOOL (*WorkAreaFn)(RECT* pRect);
    static WorkAreaFn SetWorkAreaFn(WorkAreaFn pfn);
    typedef void (*BeepFn)();
    static BeepFn SetBeepFn(BeepFn pfn);

    BOOL m_bRestoreUserBars;
    BOOL m_bPlacementFromWindowRect;
    CString m_strBaseSection;
    // Ownership of the optional global managers (only the user tools,
    // tear-off and context-menu managers are made here, by the calls above).
    BOOL m_bKeyboardManagerOwned;
    BOOL m_bContextMenuManagerOwned;
    BOOL m_bMouseManagerOwned;
    BOOL m_bUserToolsManagerOwned;
    BOOL m_bTearOffManagerOwned;
    BOOL m_bSpareManagerOwned;
    BOOL m_bShellManagerOwned;
    // The folder browser the edit controls ask (none unless the program
    // makes one); deleted with the workspace when m_bShellManagerOwned.
    CZaraFolderBrowser* m_pFolderBrowser;
    BOOL m_bTooltipManagerOwned;
    int m_nStoredMajor;
    int m_nStoredMinor;
    BOOL m_bApplyDockStateAlways;
    BOOL m_bOwnFrameBarsOnly;
    BOOL m_bStateSavingOn;
    BOOL m_bKeepFrameworkDockState;
    BOOL m_bKeepResourceBars;
    BOOL m_bResetBarImagesAfterLoad;
    BOOL m_bPlacementAfterBars;
    BOOL m_bPlacementBeforeBars;
    BOOL m_bTaskbarPreviews;
    BOOL m_bWheelUnderCursor;
    CStringArray m_aPinnedFiles;
    CStringArray m_aPinnedFolders;
    BOOL m_bMakeMenuBar;

private:
    BOOL m_bBarsConsumeMouseWheel;

    // The profile section of MFC's dock state.
    CString GetDockStateSection() const;
    // The user tools, tear-off and context-menu managers the workspace
    // made, and a tooltip manager handed to it, deleted.
    void DeleteOwnedToolbarManagers();
};

// The one workspace of the process, or NULL.
// Registered at start-up for a shell manager: sent after a shell command
// has run. The library itself neither sends nor handles it.
extern const UINT ZARAM_ON_AFTER_SHELL_COMMAND;

CZaraWorkspace* GetWorkspace();

// The application's recent-file list; 0, empty and FALSE without one.
int GetRecentFileCount();
CString GetRecentFileName(int nIndex);
BOOL GetRecentFileDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                              BOOL bAtLeastName = TRUE);
