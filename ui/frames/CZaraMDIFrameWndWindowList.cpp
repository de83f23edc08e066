// The MDI frame's list of open windows in its Window popup: the library's
// menu bar shows every menu as a popup of its own, so the list Windows
// keeps in the frame menu never shows; the frame appends its own.

#include "CZaraMDIFrameWnd.h"

#include "CZaraMDIChildWnd.h"
#include "CZaraMenuBar.h"
#include "CZaraPopupMenu.h"
#include "CZaraToolBar.h"
#include "CZaraToolbarMenuButton.h"
#include "ZaraWindowHandles.h"

#include <afxext.h>
#include <afxres.h>

namespace {

// MFC's window commands (new window to split) and the MDI window list.
const UINT kFirstWindowCommand = 0xE130;
const UINT kLastWindowCommand = 0xE13F;
const UINT kFirstWindowListId = 0xFF00;
const UINT kMoreWindowsId = 0xFF09;
// Nine entries take ids 0xFF00 to 0xFF08, so the id of the "More Windows" entry, 0xFF09, stays
// free.
const int kMaxListedWindows = 9;

const UINT kWindowListHashSize = 17;

// A popup is the Window menu when it holds one of MFC's window commands.
BOOL IsWindowMenu(HMENU hMenu)
{
    if (hMenu == nullptr)
        return FALSE;
    // An invalid handle gives -1 here, so the loop does not run and the answer is FALSE.
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        // A submenu reports -1 and a separator normally 0; both fall outside the range, and
        // submenus are not searched.
        const UINT nID = ::GetMenuItemID(hMenu, i);
        if (nID >= kFirstWindowCommand && nID <= kLastWindowCommand)
            return TRUE;
    }
    return FALSE;
}

void AppendEntry(CZaraPopupMenu* pMenuPopup, UINT nID, const CString& strText, BOOL bChecked)
{
    CZaraToolbarMenuButton button(nID, nullptr, -1, strText);
    if (bChecked)
        button.SetStyle(button.m_nStyle | TBBS_CHECKED);
    pMenuPopup->InsertItem(button, -1);
}

}  // namespace

CMap<UINT, UINT, HWND, HWND> CZaraMDIFrameWnd::m_mapWindowMenuIds;

namespace {
// Sized once, after the map above is constructed.
struct WindowMenuIdsSizer {
    // The hash table can only be sized while the map is empty. Objects of one source file are
    // constructed in order of definition, so this object has to stay below the map.
    WindowMenuIdsSizer() { CZaraMDIFrameWnd::m_mapWindowMenuIds.InitHashTable(kWindowListHashSize); }
} s_windowMenuIdsSizer;
}  // namespace

BOOL CZaraMDIFrameWnd::ShowPopupMenu(CZaraPopupMenu* pMenuPopup)
{
    // The map is shared by all MDI frames and describes one list at a time. It is emptied even
    // when the popup is NULL or gets refused below, so ids of an earlier list no longer find a
    // window.
    m_mapWindowMenuIds.RemoveAll();
    if (!m_frameImpl.OnShowPopupMenu(pMenuPopup, this))
        return FALSE;
    if (pMenuPopup != nullptr && !CZaraToolBar::m_bCustomizeMode && m_hWindowMenuPopup != nullptr &&
        IsWindowMenu(pMenuPopup->GetHMenu()))
        AddWindowListToMenu(pMenuPopup);
    // A popup that is already showing is accepted without asking the OnShowPopupMenu hook.
    if (pMenuPopup != nullptr && pMenuPopup->IsShown())
        return TRUE;
    // A detached frame's menus are the main frame's.
    CZaraMDIFrameWnd* pMain = m_bDetached ? DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, AfxGetMainWnd()) : nullptr;
    // Only the main frame's hook is called, not its ShowPopupMenu, which would empty the map again
    // and append a second list.
    if (pMain != nullptr && pMain != this && pMain->GetSafeHwnd() != nullptr)
        return pMain->OnShowPopupMenu(pMenuPopup);
    return OnShowPopupMenu(pMenuPopup);
}

void CZaraMDIFrameWnd::AddWindowListToMenu(CZaraPopupMenu* pMenuPopup)
{
    if (pMenuPopup == nullptr)
        return;
    int nCount = 0;
    BOOL bDialogWanted = FALSE;
    if (m_bWindowListFromMenu) {
        // Windows' own list: its entries go back to the MDI client when chosen.
        const HMENU hWindowMenu = m_hWindowMenuPopup;
        const int nItems = hWindowMenu != nullptr ? ::GetMenuItemCount(hWindowMenu) : 0;
        BOOL bFirst = TRUE;
        for (int i = 0; i < nItems; ++i) {
            const UINT nID = ::GetMenuItemID(hWindowMenu, i);
            // A submenu's -1 is the largest UINT and would pass the range test, so it is excluded
            // by name.
            if (nID == static_cast<UINT>(-1) || nID < kFirstWindowListId)
                continue;
            // The application's dialog replaces this entry; it is appended once, after the loop.
            if (nID == kMoreWindowsId && m_nWindowsDialogCmd != 0) {
                bDialogWanted = TRUE;
                continue;
            }
            if (bFirst) {
                pMenuPopup->InsertSeparator(-1);
                ::SendMessage(m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
                // The separator and the refresh happen once, before the first entry's text and
                // check mark are read.
                bFirst = FALSE;
            }
            wchar_t szText[256] = L"";
            ::GetMenuStringW(hWindowMenu, i, szText, 255, MF_BYPOSITION);
            const BOOL bChecked = (::GetMenuState(hWindowMenu, i, MF_BYPOSITION) & MF_CHECKED) != 0;
            AppendEntry(pMenuPopup, nID, szText, bChecked);
        }
    } else {
        // The torn-off frame, if there is one, comes first: its children lead the list and its
        // active child gets the check mark.
        CZaraMDIFrameWnd* pFirst = CZaraFrameImpl::GetTearOffMDIFrame();
        if (pFirst == nullptr || pFirst->GetSafeHwnd() == nullptr)
            pFirst = this;
        CArray<CZaraMDIFrameWnd*, CZaraMDIFrameWnd*> frames;
        frames.Add(pFirst);
        const CList<CFrameWnd*, CFrameWnd*>& list = CZaraFrameImpl::GetFrameList();
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            CZaraMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, list.GetNext(pos));
            // The first frame is already in the array and would otherwise list its children twice.
            if (pFrame != nullptr && pFrame != pFirst && pFrame->GetSafeHwnd() != nullptr)
                frames.Add(pFrame);
        }
        CMDIChildWnd* pActive = pFirst->MDIGetActive();
        const HWND hwndActive = pActive != nullptr ? pActive->GetSafeHwnd() : nullptr;
        // The active child is always number 1, without the visibility and CanShowOnWindowList
        // tests the others must pass.
        if (hwndActive != nullptr)
            AddWindowMenuItem(pMenuPopup, pActive, nCount, TRUE);
        for (INT_PTR n = 0; n < frames.GetSize() && nCount < kMaxListedWindows; ++n) {
            HWND hwnd = zara::FirstChildWindow(frames[n]->m_hWndMDIClient);
            for (; hwnd != nullptr && nCount < kMaxListedWindows; hwnd = zara::NextSiblingWindow(hwnd)) {
                auto* pChild = DYNAMIC_DOWNCAST(CZaraMDIChildWnd, CWnd::FromHandlePermanent(hwnd));
                // The active child was added above, so it is skipped here.
                if (pChild != nullptr && hwnd != hwndActive && ::IsWindowVisible(hwnd) &&
                    pChild->CanShowOnWindowList())
                    AddWindowMenuItem(pMenuPopup, pChild, nCount, FALSE);
            }
        }
        // With nine windows listed, the list ends with a single entry for the rest: the
        // application's dialog if it has a command, else "More Windows".
        if (nCount == kMaxListedWindows) {
            if (m_nWindowsDialogCmd != 0)
                bDialogWanted = TRUE;
            else
                AppendEntry(pMenuPopup, kMoreWindowsId, m_strMoreWindowsText, FALSE);
        }
    }
    // This serves both ways of building the list. With m_bWindowsDialogAlways the entry appears
    // even when no window was listed.
    if (m_nWindowsDialogCmd != 0 && (bDialogWanted || m_bWindowsDialogAlways)) {
        // Shortened menus never hide the entry.
        if (CZaraMenuBar::IsRecentlyUsedMenus())
            CZaraToolBar::AddBasicCommand(m_nWindowsDialogCmd);
        AppendEntry(pMenuPopup, m_nWindowsDialogCmd, m_strWindowsDialogText, FALSE);
    }
}

void CZaraMDIFrameWnd::AddWindowMenuItem(CZaraPopupMenu* pMenuPopup, CWnd* pChild, int& nCount, BOOL bChecked)
{
    if (pMenuPopup == nullptr || pChild == nullptr)
        return;
    // Only the first entry brings a separator, so an empty list leaves no stray line in the popup.
    if (nCount == 0)
        pMenuPopup->InsertSeparator(-1);
    CString strTitle;
    pChild->GetWindowText(strTitle);
    CString strText;
    // With nCount 2 the entry reads "&3 Title", has the mnemonic 3 and gets id 0xFF02.
    strText.Format(L"&%d %s", nCount + 1, strTitle.GetString());
    const UINT nID = kFirstWindowListId + static_cast<UINT>(nCount);
    // The handle is stored rather than the object, so a child destroyed while the menu is open is
    // not reached through a dangling pointer.
    m_mapWindowMenuIds[nID] = pChild->GetSafeHwnd();
    AppendEntry(pMenuPopup, nID, strText, bChecked);
    ++nCount;
}

BOOL CZaraMDIFrameWnd::ActivateListedWindow(UINT nID)
{
    HWND hwndChild = nullptr;
    // FALSE leaves the command to the caller. That covers lists copied from the Windows menu,
    // which put nothing in the map, and "More Windows".
    if (m_mapWindowMenuIds.IsEmpty() || !m_mapWindowMenuIds.Lookup(nID, hwndChild))
        return FALSE;
    CZaraMDIFrameWnd* pFrame = ActivateChildInItsFrame(CWnd::FromHandlePermanent(hwndChild));
    if (pFrame == nullptr)
        return FALSE;
    // The user chose a window of this frame, so no detached frame may be brought back over it
    // after the command.
    if (pFrame == this) {
        CZaraMDIFrameWnd::m_hwndLastActiveDetached = nullptr;
        CZaraMDIFrameWnd::m_hwndDetachedToReactivate = nullptr;
    }
    return TRUE;
}

CZaraMDIFrameWnd* CZaraMDIFrameWnd::ActivateChildInItsFrame(CWnd* pChild)
{
    if (pChild == nullptr || pChild->GetSafeHwnd() == nullptr)
        return nullptr;
    // The search starts at the child's parent, so a child frame finds the MDI frame around it and
    // not itself.
    auto* pFrame = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, pChild->GetParentFrame());
    if (pFrame == nullptr)
        return nullptr;
    if (pFrame->IsIconic())
        pFrame->ShowWindow(SW_RESTORE);
    pFrame->SetActiveWindow();
    WINDOWPLACEMENT wp = {};
    // GetWindowPlacement needs the length filled in beforehand.
    wp.length = sizeof(wp);
    if (pChild->GetWindowPlacement(&wp) && wp.showCmd == SW_SHOWMINIMIZED)
        pChild->ShowWindow(SW_RESTORE);
    ::SendMessage(pFrame->m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pChild->GetSafeHwnd()), 0);
    return pFrame;
}
