// Docking bars of an MDI frame shown as tabbed documents: a bar becomes the
// whole content of a new MDI child, with a tab like any document, and goes
// back to its docking place when the user asks.

#include "CZaraMDIFrameWnd.h"

#include "CZaraDockingControlBar.h"
#include "CZaraMDIChildWnd.h"
#include "CZaraWorkspace.h"
#include "ZaraDockingResource.h"

#include <afxext.h>

namespace {

// The "Tabbed Document" entry of the bar and tab menus.
const UINT kTabbedDocumentCmd = static_cast<UINT>(-106);
// The client area's group-menu item that gives a tabbed document back.
const DWORD kGroupItemTabbedDocument = 0x10;

}  // namespace

CZaraMDIChildWnd* CZaraMDIFrameWnd::BarToTabbedDocument(CZaraDockingControlBar* pBar)
{
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return nullptr;
    CMDIChildWnd* pMade = pBar->CreateMDIChildFrame();
    CZaraMDIChildWnd* pChild = pMade != nullptr ? DYNAMIC_DOWNCAST(CZaraMDIChildWnd, pMade) : new CZaraMDIChildWnd;
    if (pChild == nullptr) {
        // Not a child of this library: it could not host the bar.
        delete pMade;
        return nullptr;
    }
    // Without a client area the child's Create fails before it has a window,
    // and only a window's end deletes the object.
    if (m_hWndMDIClient == nullptr) {
        delete pChild;
        return nullptr;
    }
    CString strLabel;
    pBar->GetWindowText(strLabel);
    const HICON hIcon = reinterpret_cast<HICON>(pBar->SendMessage(WM_GETICON, ICON_SMALL, 0));
    const HBRUSH hbrFace = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr, hbrFace, hIcon);
    if (!pChild->Create(lpszClass, strLabel, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                        CFrameWnd::rectDefault, this, nullptr)) {
        return nullptr;
    }
    pChild->m_strTitle = strLabel;
    pChild->SetWindowText(strLabel);
    pChild->AttachTabbedDocumentBar(pBar);
    return pChild;
}

BOOL CZaraMDIFrameWnd::TabbedDocumentToBar(CZaraMDIChildWnd* pChild)
{
    if (pChild == nullptr || pChild->m_pHostedBar == nullptr)
        return FALSE;
    CZaraDockingControlBar* pBar = pChild->m_pHostedBar;
    if (CWnd::FromHandlePermanent(pBar->GetSafeHwnd()) == pBar) {
        pBar->ShowWindow(SW_HIDE);
        pBar->SetParent(this);
        pBar->SetMDITabbed(FALSE);
        // Its caption comes back.
        pBar->SetWindowPos(nullptr, 0, 0, 0, 0,
                           SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        pBar->DockToRecentPos();
    }
    pChild->SendMessage(WM_CLOSE);
    return TRUE;
}

CMDIChildWnd* CZaraMDIFrameWnd::ControlBarToTabbedDocument(CZaraDockingControlBar* pBar)
{
    return BarToTabbedDocument(pBar);
}

BOOL CZaraMDIFrameWnd::TabbedDocumentToControlBar(CWnd* pHost)
{
    return TabbedDocumentToBar(DYNAMIC_DOWNCAST(CZaraMDIChildWnd, pHost));
}

BOOL CZaraMDIFrameWnd::OfferGroupMenu(CPoint point, DWORD dwAllowedItems, BOOL /*bTabDrop*/)
{
    CZaraWorkspaceServices& services = CZaraWorkspace::GetServices();
    if ((dwAllowedItems & kGroupItemTabbedDocument) == 0 || !services.HasContextMenuManager())
        return FALSE;
    CMenu menu;
    menu.CreatePopupMenu();
    CString strText;
    strText.LoadString(IDS_ZARA_BARMENU_TABBED);
    menu.AppendMenu(MF_STRING | MF_CHECKED, kTabbedDocumentCmd, strText);
    const HWND hwnd = GetSafeHwnd();
    const UINT uiCommand = services.TrackContextMenu(menu.GetSafeHmenu(), point.x, point.y, this);
    if (::IsWindow(hwnd) && uiCommand == kTabbedDocumentCmd)
        TabbedDocumentToBar(DYNAMIC_DOWNCAST(CZaraMDIChildWnd, MDIGetActive()));
    return TRUE;
}
