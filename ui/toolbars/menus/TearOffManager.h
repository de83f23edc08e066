#pragma once
// Tear-off menus: one manager hands out the control-bar ids of a reserved
// range to the sub-menus marked tear-off (MF_MENUBARBREAK in a resource
// menu) and records each id in the item's text as a tag: U+0001, the id in
// decimal, U+0001, then the visible text. None unless an application
// enables tear-off menus (g_pTearOffMenuManager).

#include <afxwin.h>
#include <afxtempl.h>

class TearOffManager {
public:
    TearOffManager(UINT uiFirstID, UINT uiLastID);
    virtual ~TearOffManager();
    TearOffManager(const TearOffManager&) = delete;
    TearOffManager& operator=(const TearOffManager&) = delete;

    // NULL: every id free; a menu: the ids tagged in it (sub-menus too).
    void Reset(HMENU hMenu);
    // The first free id, now taken; 0 when none is free.
    UINT GetFreeTearOffID();
    // Tags every tear-off sub-menu without a tag (stops when the range is
    // used up).
    void SetupTearOffMenus(HMENU hMenu);
    void SetInUse(UINT uiCmdId, BOOL bUse = TRUE);
    // The tagged id (the tag cut from the text); 0 and the text as it was
    // without a whole tag.
    static UINT GetMenuID(CString& str);
    static void AddTag(UINT uiID, CString& str);

    int GetUseCount(UINT uiID) const;
    UINT GetFirstID() const { return m_uiTearOffMenuFirst; }
    UINT GetLastID() const { return m_uiTearOffMenuLast; }

protected:
    BOOL IsInRange(UINT uiID) const
    {
        return m_uiTearOffMenuFirst != 0 && uiID >= m_uiTearOffMenuFirst && uiID <= m_uiTearOffMenuLast;
    }
    // FALSE when the range ran out.
    BOOL SetupMenu(HMENU hMenu);

    UINT m_uiTearOffMenuFirst;
    UINT m_uiTearOffMenuLast;
    CArray<int, int> m_arTearOffIDsUsage;
};

extern TearOffManager* g_pTearOffMenuManager;
