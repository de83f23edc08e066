#pragma once
// The application's context menus: menu resources registered under a name,
// shown as library popup menus at a screen point. A popup can be shown on
// its own (its commands go to the owner as usual) or tracked: the call then
// waits until the popup chain has closed and answers the chosen command,
// which the item bar stores here instead of posting it.
//
// One manager per process, published through g_pContextMenuManager by the
// constructor (NULL when the application keeps none); the workspace makes
// it on request and deletes it with itself. UI thread only.

#include <afxwin.h>
#include <afxtempl.h>

class CZaraPopupMenu;

class CZaraContextMenuManager : public CObject {
public:
    CZaraContextMenuManager();
    // Destroys the registered menus and clears the global pointer.
    ~CZaraContextMenuManager() override;
    CZaraContextMenuManager(const CZaraContextMenuManager&) = delete;
    CZaraContextMenuManager& operator=(const CZaraContextMenuManager&) = delete;

    // Loads the menu resource and registers it under the name (the name
    // from a string resource in the second form); FALSE for an empty name,
    // a name or resource registered already, or a menu that does not load.
    BOOL AddMenu(LPCTSTR lpszName, UINT uiMenuResId);
    BOOL AddMenu(UINT uiMenuNameResId, UINT uiMenuResId);

    // The menu registered for the resource, NULL when none.
    HMENU GetMenuById(UINT uiMenuResId) const;
    // The menu registered under the name, NULL when none; *puiMenuResId
    // receives its resource id (0 when none).
    HMENU FindMenuByName(LPCTSTR lpszName, UINT* puiMenuResId = nullptr) const;
    // Empties the list, then the names in registration order.
    void ListMenuNames(CStringList& listNames) const;

    // The first sub-menu of the registered resource as a popup at the
    // point for pWndOwner; its commands go to the owner. FALSE when the
    // resource is not registered or the popup cannot be made.
    virtual BOOL ShowPopupMenu(UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage = FALSE,
                               BOOL bRightAlign = FALSE);
    // The menu as a popup at the point; bAutoDestroy: the popup destroys
    // the menu when it closes. NULL when the popup cannot be made (the
    // menu is then gone when bAutoDestroy).
    virtual CZaraPopupMenu* ShowPopupMenu(HMENU hMenuPopup, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage,
                                          BOOL bAutoDestroy, BOOL bRightAlign);
    // Shows the menu in track mode and waits until the chain closes; the
    // chosen command, 0 when none. The caller keeps its menu.
    virtual UINT TrackPopupMenu(HMENU hMenuPopup, int x, int y, CWnd* pWndOwner, BOOL bRightAlign = FALSE);

    // The registered menus' edited rows (as the menu cache holds them),
    // under "DIZContextMenuManager" of the profile path (the application's
    // section when none). Loading puts the stored rows into the cache;
    // FALSE when a menu's rows could not be written, or none was read.
    virtual BOOL SaveState(LPCTSTR lpszProfileName = nullptr);
    virtual BOOL LoadState(LPCTSTR lpszProfileName = nullptr);

    // A context menu closes the popup menus left open, unless a ribbon
    // popup is open: its edits show their context menu over it and keep it.
    void SetRibbonPopupOpen(BOOL bOpen) { m_bRibbonPopupOpen = bOpen; }
    BOOL IsRibbonPopupOpen() const { return m_bRibbonPopupOpen; }

    // The item bar of a tracked popup hands the chosen command here.
    void SetChosenCommand(UINT uiCmd) { m_nLastCommandId = uiCmd; }
    UINT GetChosenCommand() const { return m_nLastCommandId; }

    // Seam for tests: called with the tracked popup once it is shown,
    // before the wait begins (the wait ends only when the chain closes).
    static void (*s_pfnOnTrackStart)(CZaraPopupMenu* pPopup);

protected:
    CZaraPopupMenu* CreatePopup(HMENU hMenuPopup, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage,
                                BOOL bAutoDestroy, BOOL bRightAlign, BOOL bTrackMode);
    // fn(first sub-menu, resource id) for every registered menu that has
    // a sub-menu to show.
    template <class Fn>
    void ForEachShownMenu(Fn fn) const
    {
        for (int i = 0; i < m_menus.GetSize(); i++) {
            if (const HMENU hSubMenu = ::GetSubMenu(m_menus[i].hMenu, 0))
                fn(hSubMenu, m_menus[i].uiResId);
        }
    }
    // A message of the tracking loop that the loop handles itself.
    BOOL PreTranslateTrackMessage(const MSG& msg, HWND hwndPopup);

    struct Entry {
        CString strName;
        UINT uiResId;
        HMENU hMenu;
    };
    CArray<Entry, const Entry&> m_menus;
    UINT m_nLastCommandId;
    BOOL m_bRibbonPopupOpen = FALSE;
};

extern CZaraContextMenuManager* g_pContextMenuManager;
