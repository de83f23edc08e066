// The MDI child's own taskbar tab: a tabbed child on Windows 7 and later is
// a tab of its top-level MDI frame on the taskbar, through a hidden proxy
// window that the shell accepts as a tab.

#include "CZaraMDIChildWnd.h"
#include "CZaraAliveCheck.h"

#include "CZaraGlobalData.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraWorkspace.h"

#include <afxext.h>

namespace child_taskbar_impl {

// The taskbar shows the frame itself for the active tab, the proxy's
// pictures for the others.
const DWORD kUseAppPreviewsWhenActive = 0x0A;
// Numbers of two DWM window attributes, passed as they are to the wrapper in g_globalData when a
// proxy window is set up.
const DWORD kDwmwaForceIconicRepresentation = 7;
const DWORD kDwmwaHasIconicBitmap = 10;

}  // namespace child_taskbar_impl

CZaraMDIFrameWnd* CZaraMDIChildWnd::GetTaskbarFrame() const
{
    return DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, GetTopLevelFrame());
}

BOOL CZaraMDIChildWnd::IsTaskbarTabsEnabled()
{
    if (!IsTaskbarTabAllowed() || !g_globalData.m_bIsWin7OrLater || (GetStyle() & WS_SYSMENU) != 0)
        return FALSE;
    CZaraWorkspace* pWorkspace = GetWorkspace();
    // A program without a workspace object counts as having previews switched on; with one, its
    // m_bTaskbarPreviews decides.
    return pWorkspace == nullptr || pWorkspace->m_bTaskbarPreviews;
}

// Builds the text as MFC builds a frame title. With child "Doc1" and frame title "App" the result
// is "Doc1 - App" under FWS_PREFIXTITLE, "App - Doc1" without it, and plain "Doc1" when the frame
// lacks FWS_ADDTOTITLE.
CString CZaraMDIChildWnd::GetTaskbarTabText()
{
    CString strChild;
    GetWindowText(strChild);
    CFrameWnd* pTop = GetTopLevelFrame();
    if (pTop == nullptr || (pTop->GetStyle() & FWS_ADDTOTITLE) == 0)
        return strChild;
    const CString strFrame = pTop->GetTitle();
    if ((pTop->GetStyle() & FWS_PREFIXTITLE) != 0)
        return strChild + L" - " + strFrame;
    return strFrame + L" - " + strChild;
}

void CZaraMDIChildWnd::RegisterTaskbarTab(CZaraMDIChildWnd* pInsertBefore)
{
    if (!IsTaskbarTabsEnabled() || HasTaskbarTab())
        return;
    // Set before CreateEx, so messages that arrive during creation already find the child.
    m_wndTaskbarTab.m_pChild = this;
    const CString strClass = g_globalData.RegisterWindowClass(L"DARO_TASKBAR_TAB");
    // The proxy is created without WS_VISIBLE, ten by ten pixels, far outside the usual screen
    // area.
    if (!m_wndTaskbarTab.CreateEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, strClass, GetTaskbarTabText(),
                                  WS_POPUP | WS_OVERLAPPEDWINDOW, CRect(-32000, -32000, -31990, -31990), nullptr, 0))
        return;
    CZaraMDIFrameWnd* pFrame = GetTaskbarFrame();
    const HWND hwndProxy = m_wndTaskbarTab.GetSafeHwnd();
    if (pFrame == nullptr || !g_globalData.TaskbarRegisterTab(hwndProxy, pFrame->GetSafeHwnd()))
        return;
    // Without a given neighbour the client area names the next child that has a taskbar tab. A
    // null handle puts the tab at the end. The shell shows a registered tab only after its order
    // has been set, so this follows the registration.
    if (pInsertBefore == nullptr && m_pMDIFrame != nullptr)
        pInsertBefore = m_pMDIFrame->m_clientArea.GetNextTaskbarChild(this);
    const HWND hwndBefore = pInsertBefore != nullptr ? pInsertBefore->m_wndTaskbarTab.GetSafeHwnd() : nullptr;
    if (!g_globalData.TaskbarSetTabOrder(hwndProxy, hwndBefore))
        return;
    using namespace child_taskbar_impl;
    const BOOL bTrue = TRUE;
    // These two attributes make DWM ask the proxy for bitmaps instead of capturing its window,
    // which has no document picture of its own.
    g_globalData.DwmSetWindowAttribute(hwndProxy, kDwmwaHasIconicBitmap, &bTrue, sizeof(bTrue));
    g_globalData.DwmSetWindowAttribute(hwndProxy, kDwmwaForceIconicRepresentation, &bTrue, sizeof(bTrue));
    SetTaskbarTabProperties(kUseAppPreviewsWhenActive, FALSE);
}

void CZaraMDIChildWnd::UnregisterTaskbarTab(BOOL bResetClip)
{
    if (!HasTaskbarTab())
        return;
    // The shell is told first, while the proxy's handle still names a window. Destroying the proxy
    // next makes HasTaskbarTab false, so the count below no longer includes this child.
    g_globalData.TaskbarUnregisterTab(m_wndTaskbarTab.GetSafeHwnd());
    m_wndTaskbarTab.DestroyWindow();
    CZaraMDIFrameWnd* pFrame = GetTaskbarFrame();
    // The frame's own thumbnail is whole again once no child has a tab.
    if (bResetClip && pFrame != nullptr && pFrame->CountTaskbarTabs() == 0)
        g_globalData.TaskbarSetThumbnailClip(pFrame->GetSafeHwnd(), nullptr);
}

BOOL CZaraMDIChildWnd::InvalidateTaskbarPreview()
{
    if (!IsTaskbarTabsEnabled() || !HasTaskbarTab())
        return FALSE;
    // An empty rectangle removes the clip, so switching m_bTaskbarThumbnailClip off takes effect
    // at the next invalidation.
    SetTaskbarThumbnailClip(m_bTaskbarThumbnailClip ? GetTaskbarThumbnailClipRect() : CRect());
    return g_globalData.DwmInvalidateIconicBitmaps(m_wndTaskbarTab.GetSafeHwnd());
}

CRect CZaraMDIChildWnd::GetTaskbarThumbnailClipRect()
{
    CRect rect;
    GetWindowRect(rect);
    return rect;
}

BOOL CZaraMDIChildWnd::SetTaskbarThumbnailClip(CRect rect)
{
    CZaraMDIFrameWnd* pFrame = GetTaskbarFrame();
    // The clip belongs to the frame's single thumbnail, so a child that is not the active one must
    // not change it.
    if (!g_globalData.m_bIsWin7OrLater || pFrame == nullptr || pFrame->MDIGetActive() != this)
        return FALSE;
    if (!rect.IsRectNull())
        pFrame->ScreenToClient(rect);
    // The shell expects client coordinates of the frame, hence the conversion above; a null
    // pointer shows the whole window again.
    return g_globalData.TaskbarSetThumbnailClip(pFrame->GetSafeHwnd(), rect.IsRectEmpty() ? nullptr : &rect);
}

void CZaraMDIChildWnd::SetTaskbarTabOrder(CZaraMDIChildWnd* pInsertBefore)
{
    if (!IsTaskbarTabsEnabled() || !HasTaskbarTab())
        return;
    const HWND hwndBefore = pInsertBefore != nullptr ? pInsertBefore->m_wndTaskbarTab.GetSafeHwnd() : nullptr;
    g_globalData.TaskbarSetTabOrder(m_wndTaskbarTab.GetSafeHwnd(), hwndBefore);
}

void CZaraMDIChildWnd::SetTaskbarTabProperties(DWORD dwFlags, BOOL bInvalidate)
{
    if (!IsTaskbarTabsEnabled() || !HasTaskbarTab())
        return;
    g_globalData.TaskbarSetTabProperties(m_wndTaskbarTab.GetSafeHwnd(), dwFlags);
    if (bInvalidate)
        InvalidateTaskbarPreview();
}

void CZaraMDIChildWnd::SetTaskbarTabActive()
{
    if (!IsTaskbarTabsEnabled())
        return;
    CFrameWnd* pTop = GetTopLevelFrame();
    g_globalData.TaskbarSetTabActive(m_wndTaskbarTab.GetSafeHwnd(), pTop != nullptr ? pTop->GetSafeHwnd() : nullptr,
                                     0);
}

void CZaraMDIChildWnd::SetTaskbarIcon(HICON hIcon)
{
    if (HasTaskbarTab())
        m_wndTaskbarTab.SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
}

CWnd* CZaraMDIChildWnd::GetTaskbarPreviewWnd()
{
    // TRUE limits the search to windows with a permanent MFC object. Without a pane the first
    // child window stands in.
    CWnd* pPane = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
    if (pPane == nullptr)
        pPane = GetWindow(GW_CHILD);
    if (pPane == nullptr)
        return nullptr;
    // A pane of a splitter: the splitter is the picture.
    CWnd* pParent = pPane->GetParent();
    if (pParent != this && DYNAMIC_DOWNCAST(CSplitterWnd, pParent) != nullptr)
        return pParent;
    return pPane;
}

void CZaraMDIChildWnd::ActivateFromTaskbar()
{
    CZaraMDIFrameWnd* pFrame = GetTaskbarFrame();
    if (pFrame == nullptr)
        return;
    // The activation handlers may close this document, or the frame.
    const CZaraAliveCheck alive(this);
    const CZaraAliveCheck frameAlive(pFrame);
    ActivateFrame(-1);
    if (frameAlive.IsGone())
        return;
    ::SetForegroundWindow(pFrame->GetSafeHwnd());
    // Read before ShowWindow, which would end the iconic state. The value picks the show command
    // and also travels as wParam to the frame's OnAfterTaskbarActivate.
    const BOOL bMinimized = pFrame->IsIconic();
    pFrame->ShowWindow(bMinimized ? SW_RESTORE : SW_SHOW);
    if (frameAlive.IsGone())
        return;
    pFrame->PostMessage(CZaraMDIFrameWnd::ZARA_ON_AFTER_TASKBAR_ACTIVATE, bMinimized, 0);
    if (alive.IsAlive())
        SetFocus();
}

void CZaraMDIChildWnd::OnTaskbarTabActivate(UINT nState, CWnd* /*pWndOther*/, BOOL /*bMinimized*/)
{
    // WA_CLICKACTIVE is not acted on here; a mouse click activates through
    // OnTaskbarTabMouseActivate when the button is released.
    if (nState == WA_ACTIVE)
        ActivateFromTaskbar();
}

int CZaraMDIChildWnd::OnTaskbarTabMouseActivate(CWnd* /*pDesktopWnd*/, UINT /*nHitTest*/, UINT message)
{
    if (message == WM_LBUTTONUP)
        ActivateFromTaskbar();
    return MA_ACTIVATE;
}

void CZaraMDIChildWnd::OnTaskbarTabClose()
{
    CFrameWnd* pTop = GetTopLevelFrame();
    // A modal dialog keeps the frame disabled: nothing closes under it.
    if (pTop == nullptr || !pTop->IsWindowEnabled())
        return;
    // The save question comes up over the document.
    CDocument* pDoc = GetActiveDocument();
    const CZaraAliveCheck alive(this);
    if (pDoc != nullptr && pDoc->IsModified())
        ActivateFromTaskbar();
    // Posted, so the proxy's handler has returned before the child, which owns the proxy, is
    // destroyed. The activation above may already have closed the child.
    if (alive.IsAlive())
        PostMessage(WM_CLOSE);
}
