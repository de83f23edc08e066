#pragma once
// Which command a double click runs, per kind of view. The customisation
// sheet edits the choice and the workspace carries it out; the mapping is
// kept in the registry value "Mouse" as an MFC archive image.

#include <afx.h>
#include <afxtempl.h>

class CZaraMouseManager : public CObject {
    DECLARE_SERIAL(CZaraMouseManager)
public:
    // One per process: the constructor publishes the object through
    // g_pMouseManager, the destructor withdraws it.
    CZaraMouseManager();
    ~CZaraMouseManager() override;

    // Registers a kind of view that can be configured; FALSE when the id or
    // the name is taken.
    BOOL AddView(int iViewId, LPCTSTR lpszViewName, UINT uiIconId = 0);
    // 0 when the view has no command.
    UINT GetViewCommand(int iViewId) const;
    // A command of 0 removes the view's entry.
    void SetViewCommand(int iViewId, UINT uiCmd);
    // -1 when the name is not registered.
    int GetViewIdByName(LPCTSTR lpszViewName) const;
    void GetViewNames(CStringList& listOfNames) const;
    UINT GetViewIconId(int iViewId) const;

    // The value lies in lpszPath or, when that is empty, in the section
    // "DIZMouseManager" of the application's key. A value that cannot be
    // read leaves the commands as they were.
    BOOL LoadState(LPCTSTR lpszPath = nullptr);
    BOOL SaveState(LPCTSTR lpszPath = nullptr);

    // A 32-bit count, then (view id, command) pairs of 32 bits each.
    void Serialize(CArchive& ar) override;

protected:
    CMap<CString, LPCTSTR, int, int> m_ViewsNames;
    CMap<int, int, UINT, UINT> m_ViewsToCommands;
    CMap<int, int, UINT, UINT> m_ViewIconsIds;
};

extern CZaraMouseManager* g_pMouseManager;
