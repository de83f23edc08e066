#pragma once
// The buttons of every menu a bar has shown, as the user last left them:
// one archive image per menu handle, each in a temporary file of its own
// that the system deletes when its handle closes (at the latest when the
// process ends). One cache in the process, g_menuHash; UI thread only.

#include <afxwin.h>
#include <afxtempl.h>

class CZaraToolBar;

class CZaraMenuHash {
public:
    CZaraMenuHash();
    // Forgets the handles without closing them: the process's end closes
    // (and so deletes) the files.
    virtual ~CZaraMenuHash();
    CZaraMenuHash(const CZaraMenuHash&) = delete;
    CZaraMenuHash& operator=(const CZaraMenuHash&) = delete;

    // Stores the bar's buttons as the menu's image. A bar without buttons
    // is not stored (an earlier image stays); FALSE then and when no file
    // can be written (the menu is no longer cached).
    BOOL SaveMenuBar(HMENU hMenu, CZaraToolBar* pBar);
    // Replaces the bar's buttons by the menu's image; FALSE (the bar
    // unchanged) when the menu is not cached or the image is refused.
    BOOL LoadMenuBar(HMENU hMenu, CZaraToolBar* pBar);
    // Forgets the menu and deletes its file; FALSE when it was not cached.
    BOOL RemoveMenu(HMENU hMenu);
    BOOL IsMenuCached(HMENU hMenu) const;

    // TRUE exactly while a bar is written to or read from a cache file:
    // buttons then carry every field, whatever data version the
    // workspace loaded.
    BOOL IsSerializing() const { return m_bSerializing; }

    // Seam for the directory the files are made in (GetTempPathW).
    static DWORD(WINAPI* s_pfnGetTempPath)(DWORD nBufferLength, LPWSTR lpBuffer);

protected:
    CMap<HMENU, HMENU, HANDLE, HANDLE> m_StoredMenus;
    BOOL m_bSerializing;
};

extern CZaraMenuHash g_menuHash;
