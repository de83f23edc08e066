#pragma once
// The user tools of the program: their list in menu order, the range of
// command ids they take, and their place in the registry (value "Tools").
// One manager at most, reached through g_pUserToolsManager; none unless
// the application enables user tools.

#include <afxwin.h>

class CZaraUserTool;

class CZaraUserToolsManager {
public:
    CZaraUserToolsManager(UINT uiPlaceholderCmd, UINT uiFirstToolCmd, UINT uiLastToolCmd,
                          CRuntimeClass* pToolClass = nullptr, UINT uArgsMenuID = 0, UINT uInitDirMenuID = 0);
    virtual ~CZaraUserToolsManager();
    CZaraUserToolsManager(const CZaraUserToolsManager&) = delete;
    CZaraUserToolsManager& operator=(const CZaraUserToolsManager&) = delete;

    // An empty path: "SOFTWARE\<application key>\<profile>\DIZUserToolsManager".
    // The tools there were go first; a missing or damaged value leaves none.
    BOOL LoadState(LPCTSTR lpszPath = nullptr);
    BOOL SaveState(LPCTSTR lpszPath = nullptr);

    // A tool with the lowest free id, at the tail; NULL when the range is full.
    CZaraUserTool* CreateNewTool();
    // Deletes the tool and (unless kept) its buttons on every toolbar.
    BOOL RemoveTool(CZaraUserTool* pTool);
    BOOL MoveToolUp(CZaraUserTool* pTool) { return MoveTool(pTool, TRUE); }
    BOOL MoveToolDown(CZaraUserTool* pTool) { return MoveTool(pTool, FALSE); }
    CZaraUserTool* FindTool(UINT uiCmdId) const;
    BOOL InvokeTool(UINT uiCmdId);
    BOOL IsUserToolCmd(UINT uiCmdId) const { return uiCmdId >= m_nFirstToolCmd && uiCmdId <= m_nLastToolCmd; }

    const CObList& GetUserTools() const { return m_Tools; }
    // The number of ids in the range: 0 for a reversed range, at most INT_MAX.
    int GetMaxTools() const;
    UINT GetToolsEntryCmd() const { return m_nPlaceholderCmd; }
    CRuntimeClass* GetToolClass() const { return m_pToolClass; }
    UINT GetArgsMenuID() const { return m_nArgsMenuId; }
    UINT GetInitDirMenuID() const { return m_nInitDirMenuId; }
    void SetFilter(const CString& strFilter) { m_strBrowseFilter = strFilter; }
    const CString& GetFilter() const { return m_strBrowseFilter; }
    void SetDefExt(const CString& strDefExt) { m_strBrowseDefExt = strDefExt; }
    const CString& GetDefExt() const { return m_strBrowseDefExt; }
    void KeepButtonsOnRemove(BOOL bKeep = TRUE) { m_bKeepButtonsOnRemove = bKeep; }

protected:
    CString KeyPath(LPCTSTR lpszPath) const;
    // Exchanges the tool with its neighbour before (bUp) or after it.
    BOOL MoveTool(CZaraUserTool* pTool, BOOL bUp);
    // No entry of a loaded list is empty.
    static BOOL HasNoEmptyEntry(const CObList& tools);
    // Every tool of a loaded list has an id of the range, no two the same.
    BOOL HasOwnIdsOnly(const CObList& tools) const;

    CObList m_Tools;
    UINT m_nPlaceholderCmd;
    UINT m_nFirstToolCmd;
    UINT m_nLastToolCmd;
    CRuntimeClass* m_pToolClass;
    CString m_strBrowseFilter;
    CString m_strBrowseDefExt;
    UINT m_nArgsMenuId;
    UINT m_nInitDirMenuId;
    BOOL m_bKeepButtonsOnRemove;
};

extern CZaraUserToolsManager* g_pUserToolsManager;
