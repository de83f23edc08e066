/*
 * Registers menu resources by name and id and shows them, or a caller's menu, as library popups.
 * Both ways of showing meet in CreatePopup, which closes an open chain first; TrackPopupMenu then
 * runs its own message loop until the popup window is gone and returns the command left in
 * m_nLastCommandId. Edited rows live in g_menuHash under the handle of a menu's first sub-menu,
 * and SaveState and LoadState move them between that cache and the registry. LoadState therefore
 * reaches only menus that were added before it.
 */
#include "CZaraContextMenuManager.h"

#include "CZaraMenuHash.h"
#include "CZaraPopupMenu.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraToolBar.h"
#include "RegistryAccessor.h"

CZaraContextMenuManager* g_pContextMenuManager = nullptr;

namespace {

const LPCTSTR kStateSection = L"DIZContextMenuManager";

// The stored rows sit apart from the toolbars' and the menu bar's.
CString StatePath(LPCTSTR lpszProfileName)
{
    // The section name is appended directly, so a given path must end in a backslash: "Profile\"
    // gives "Profile\DIZContextMenuManager\".
    if (lpszProfileName != nullptr && *lpszProfileName != 0)
        return CString(lpszProfileName) + kStateSection + L"\\";
    return GetRegistrySectionPath(kStateSection);
}

}  // namespace

void (*CZaraContextMenuManager::s_pfnOnTrackStart)(CZaraPopupMenu* pPopup) = nullptr;

CZaraContextMenuManager::CZaraContextMenuManager() : m_nLastCommandId(0)
{
    g_pContextMenuManager = this;
}

CZaraContextMenuManager::~CZaraContextMenuManager()
{
    for (int i = 0; i < m_menus.GetSize(); i++) {
        // The cache must not hand a later menu with a reused handle these rows.
        const HMENU hMenu = m_menus[i].hMenu;
        // The cache entries go first, while the handles still exist: once the menu is destroyed
        // its sub-menus can no longer be asked for.
        for (int iItem = 0; iItem < ::GetMenuItemCount(hMenu); iItem++) {
            if (const HMENU hSubMenu = ::GetSubMenu(hMenu, iItem))
                g_menuHash.RemoveMenu(hSubMenu);
        }
        ::DestroyMenu(hMenu);
    }
    if (g_pContextMenuManager == this)
        g_pContextMenuManager = nullptr;
}

BOOL CZaraContextMenuManager::AddMenu(LPCTSTR lpszName, UINT uiMenuResId)
{
    // Both the id and the name must be new, as each serves alone as a key for lookups. Checking
    // before the load means a refused call has no menu handle to free.
    if (lpszName == nullptr || *lpszName == 0 || GetMenuById(uiMenuResId) != nullptr ||
        FindMenuByName(lpszName) != nullptr)
        return FALSE;
    const HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(uiMenuResId));
    if (hMenu == nullptr)
        return FALSE;
    m_menus.Add(Entry{lpszName, uiMenuResId, hMenu});
    return TRUE;
}

BOOL CZaraContextMenuManager::AddMenu(UINT uiMenuNameResId, UINT uiMenuResId)
{
    CString strName;
    // A missing string leaves the name empty, which the other form refuses.
    strName.LoadString(uiMenuNameResId);
    return AddMenu(strName, uiMenuResId);
}

HMENU CZaraContextMenuManager::GetMenuById(UINT uiMenuResId) const
{
    for (int i = 0; i < m_menus.GetSize(); i++) {
        if (m_menus[i].uiResId == uiMenuResId)
            return m_menus[i].hMenu;
    }
    return nullptr;
}

HMENU CZaraContextMenuManager::FindMenuByName(LPCTSTR lpszName, UINT* puiMenuResId) const
{
    // Cleared before the search, so it is 0 on each path that finds nothing, a null name included.
    if (puiMenuResId != nullptr)
        *puiMenuResId = 0;
    for (int i = 0; i < m_menus.GetSize() && lpszName != nullptr; i++) {
        // The comparison is case-sensitive: "Edit" and "edit" are two menus.
        if (m_menus[i].strName == lpszName) {
            if (puiMenuResId != nullptr)
                *puiMenuResId = m_menus[i].uiResId;
            return m_menus[i].hMenu;
        }
    }
    return nullptr;
}

void CZaraContextMenuManager::ListMenuNames(CStringList& listNames) const
{
    listNames.RemoveAll();
    for (int i = 0; i < m_menus.GetSize(); i++)
        listNames.AddTail(m_menus[i].strName);
}

BOOL CZaraContextMenuManager::ShowPopupMenu(UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage,
                                            BOOL bRightAlign)
{
    const HMENU hMenu = GetMenuById(uiMenuResId);
    // The rows shown are those of the popup under the first item, not the top level of the
    // resource. SaveState and LoadState use the same sub-menu, so its handle finds the edited rows
    // in the cache.
    const HMENU hSubMenu = hMenu != nullptr ? ::GetSubMenu(hMenu, 0) : nullptr;
    if (hSubMenu == nullptr)
        return FALSE;
    // The registered menu itself: the edits kept for it in the menu cache
    // show, and it stays registered after the popup closes.
    return ShowPopupMenu(hSubMenu, x, y, pWndOwner, bOwnMessage, FALSE, bRightAlign) != nullptr;
}

CZaraPopupMenu* CZaraContextMenuManager::ShowPopupMenu(HMENU hMenuPopup, int x, int y, CWnd* pWndOwner,
                                                       BOOL bOwnMessage, BOOL bAutoDestroy, BOOL bRightAlign)
{
    return CreatePopup(hMenuPopup, x, y, pWndOwner, bOwnMessage, bAutoDestroy, bRightAlign, FALSE);
}

CZaraPopupMenu* CZaraContextMenuManager::CreatePopup(HMENU hMenuPopup, int x, int y, CWnd* pWndOwner,
                                                     BOOL bOwnMessage, BOOL bAutoDestroy, BOOL bRightAlign,
                                                     BOOL bTrackMode)
{
    if (hMenuPopup == nullptr || !::IsMenu(hMenuPopup))
        return nullptr;
    // An owner object without a window counts as no owner, and the main window takes its place.
    if (pWndOwner != nullptr && pWndOwner->GetSafeHwnd() == nullptr)
        pWndOwner = nullptr;
    if (pWndOwner == nullptr)
        pWndOwner = AfxGetMainWnd();
    if (!m_bRibbonPopupOpen && !CZaraToolBar::m_bCustomizeMode) {
        if (CZaraPopupMenu* pOpen = CZaraPopupMenu::GetActive()) {
            // The active popup may be deep in a chain. From C, opened by B, opened by A, the climb
            // ends at A, so the close goes to the top of the chain. In customise mode the open
            // popups stay.
            while (pOpen->GetParentPopupMenu() != nullptr)
                pOpen = pOpen->GetParentPopupMenu();
            pOpen->SendMessage(WM_CLOSE);
        }
    }
    auto* pPopup = new CZaraPopupMenu;
    // These flags are set before Create, because a failed Create disposes of the popup and
    // bAutoDestroy decides what becomes of the menu.
    pPopup->m_bAutoDestroy = bAutoDestroy;
    pPopup->m_bTrackMode = bTrackMode;
    pPopup->SetRightAlign(bRightAlign);
    // A failed Create has disposed of the popup already.
    if (!pPopup->Create(pWndOwner, x, y, hMenuPopup, FALSE, bOwnMessage))
        return nullptr;
    return pPopup;
}

// TRUE means the message is used up and the loop must not dispatch it.
BOOL CZaraContextMenuManager::PreTranslateTrackMessage(const MSG& msg, HWND hwndPopup)
{
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (CZaraPopupMenu* pActive = CZaraPopupMenu::GetActive()) {
            // Keys go to the active popup wherever the focus is, except when a child window of the
            // popup has it: that child then gets them by normal dispatch. System keys are passed
            // on as WM_KEYDOWN too.
            if (!::IsChild(pActive->GetSafeHwnd(), ::GetFocus())) {
                pActive->SendMessage(WM_KEYDOWN, msg.wParam, msg.lParam);
                return TRUE;
            }
        }
        return FALSE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN: {
        // A press outside every popup of the chain closes the chain and
        // goes no further.
        const HWND hwndRoot = msg.hwnd != nullptr ? ::GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
        // The press usually lands on a child window, so its root window is tested.
        // FromHandlePermanent gives null for a window without a lasting CWnd, which then counts as
        // outside.
        if (DYNAMIC_DOWNCAST(CZaraPopupMenu, CWnd::FromHandlePermanent(hwndRoot)) != nullptr)
            return FALSE;
        ::SendMessageW(hwndPopup, WM_CLOSE, 0, 0);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

UINT CZaraContextMenuManager::TrackPopupMenu(HMENU hMenuPopup, int x, int y, CWnd* pWndOwner, BOOL bRightAlign)
{
    // Without this reset, closing the popup with no choice would return the command of an earlier
    // call.
    m_nLastCommandId = 0;
    // The caller keeps its menu: the popup must not destroy it.
    CZaraPopupMenu* pPopup = CreatePopup(hMenuPopup, x, y, pWndOwner, FALSE, FALSE, bRightAlign, TRUE);
    if (pPopup == nullptr)
        return 0;
    // The loop below tests this handle and not pPopup, since the object need not outlive its
    // window.
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    if (s_pfnOnTrackStart != nullptr)
        s_pfnOnTrackStart(pPopup);

    // The chain closes its top popup last, whatever closed it.
    while (::IsWindow(hwndPopup)) {
        MSG msg;
        const BOOL bGot = ::GetMessageW(&msg, nullptr, 0, 0);
        // WM_QUIT was taken from the queue by this inner loop, so it is posted again with its exit
        // code for the loop outside. The popup is closed before leaving.
        if (bGot == 0) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            ::SendMessageW(hwndPopup, WM_CLOSE, 0, 0);
            break;
        }
        // -1 is an error from GetMessage with no valid message in msg, so nothing may be
        // dispatched.
        if (bGot == -1)
            break;
        if (PreTranslateTrackMessage(msg, hwndPopup))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return m_nLastCommandId;
}

BOOL CZaraContextMenuManager::SaveState(LPCTSTR lpszProfileName)
{
    const CString strPath = StatePath(lpszProfileName);
    // In the lambda the save stands left of &&, so the remaining menus are still written after one
    // has failed.
    BOOL bAll = TRUE;
    ForEachShownMenu([&](HMENU hSubMenu, UINT uiResId) {
        CZaraPopupMenuBar bar;
        // A menu nobody edited keeps its resource rows: nothing to store.
        if (g_menuHash.LoadMenuBar(hSubMenu, &bar))
            bAll = bar.SaveState(strPath, 0, uiResId) && bAll;
    });
    return bAll;
}

BOOL CZaraContextMenuManager::LoadState(LPCTSTR lpszProfileName)
{
    const CString strPath = StatePath(lpszProfileName);
    BOOL bAny = FALSE;
    ForEachShownMenu([&](HMENU hSubMenu, UINT uiResId) {
        CZaraPopupMenuBar bar;
        // The tests run in order: rows were read, there is at least one, and the cache took them.
        // An empty stored bar is not cached, so it cannot blank the menu. One menu restored is
        // enough for TRUE.
        if (bar.LoadState(strPath, 0, uiResId) && bar.GetCount() > 0 && g_menuHash.SaveMenuBar(hSubMenu, &bar))
            bAny = TRUE;
    });
    return bAny;
}
