/*
 * Switches a frame into and out of full-screen mode. Toggle picks the direction from
 * m_bFullScreenOn. Entering records the window rectangle, the menu bar's visibility and the
 * workspace state before it hides a bar or strips a style, and leaving plays these back. The same
 * leaving code also undoes a half-finished entry when the restore bar cannot be made. The order of
 * steps matters in both directions, because hiding, docking and loading all act on the same bars.
 */
#include "CZaraFullScreenImpl.h"
#include "CZaraAutoHideDockBar.h"
#include "CZaraAutoHideToolBar.h"
#include "CZaraDockBar.h"
#include "CZaraDockManager.h"
#include "CZaraDockingControlBar.h"
#include "CZaraDropDownToolBar.h"
#include "CZaraFrameImpl.h"
#include "CZaraFrameWnd.h"
#include "CZaraFullScreenToolbar.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraLocalResource.h"
#include "CZaraMDIChildWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraMenuBar.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraTabbedControlBar.h"
#include "CZaraToolbarButton.h"
#include "CZaraWorkspace.h"
#include "ZaraFramesResource.h"
#include "ZaraShellAppBar.h"

namespace {

// Where bars float while they are hidden, and where a floating menu bar
// waits above the screen.
const CRect kHiddenFloatRect(300, 200, 500, 500);
const CRect kMenuBarAwayRect(0, -1024, 0, -1024);
const DWORD kBothStyleGroups = 1 | 2;
const UINT kRedrawAll = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW;
const DWORD kRestoreBarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_GRIPPER |
                               CBRS_HIDE_INPLACE;

void HideBar(CZaraBaseControlBar* pBar) { pBar->ShowControlBar(FALSE, FALSE, FALSE); }

// Before Windows 8 a whole-frame relayout flickers unless drawing waits.
void SetRedraw(CWnd* pFrame, BOOL bRedraw)
{
    // From Windows 8 on this does nothing. Before that, a FALSE must be followed by a TRUE on each
    // path, or the frame stays undrawn.
    if (!g_globalData.m_bIsWin8OrLater)
        pFrame->SendMessage(WM_SETREDRAW, bRedraw);
}

CRect MonitorRect(const CRect& rectWindow)
{
    MONITORINFO mi = {sizeof(mi)};
    // A window lying off every screen still gets the nearest monitor, and one that spans two gets
    // the one holding its larger part.
    HMONITOR hMonitor = ::MonitorFromRect(rectWindow, MONITOR_DEFAULTTONEAREST);
    if (hMonitor != nullptr && ::GetMonitorInfoW(hMonitor, &mi))
        return CRect(mi.rcMonitor);
    // Without monitor data the primary screen's work area serves, which leaves out the task bar.
    CRect rectWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    return rectWork;
}

// The bar a tab shows: a wrapper's wrapped bar answers for itself.
CZaraBaseControlBar* TabBar(CZaraTabbedControlBar* pTabbedBar, int nTab)
{
    CZaraBaseTabWnd* pTabWnd = pTabbedBar->GetTabWindow();
    return pTabWnd != nullptr ? DYNAMIC_DOWNCAST(CZaraBaseControlBar, pTabWnd->GetTabWnd(nTab)) : nullptr;
}

}  // namespace

namespace {

CZaraFullScreenToolbar* NewRestoreBar()
{
    return new CZaraFullScreenToolbar;
}

}  // namespace

CZaraFullScreenImpl::RestoreBarFactory CZaraFullScreenImpl::s_pfnNewRestoreBar = &NewRestoreBar;

// Returns the previous factory so that the caller can put it back. The stored pointer is never
// null, so CreateRestoreBar calls it untested.
CZaraFullScreenImpl::RestoreBarFactory CZaraFullScreenImpl::SetRestoreBarFactory(RestoreBarFactory pfn)
{
    const RestoreBarFactory pfnOld = s_pfnNewRestoreBar;
    s_pfnNewRestoreBar = pfn != nullptr ? pfn : &NewRestoreBar;
    return pfnOld;
}

CZaraFullScreenImpl::CZaraFullScreenImpl(CZaraFrameImpl* pFrameImpl)
    : m_rectFullScreen(0, 0, 0, 0), m_pRestoreBar(nullptr), m_bFullScreenOn(FALSE), m_bKeepMenuBar(TRUE),
      m_bShowRestoreBar(TRUE), m_bMenuBarWasVisible(FALSE), m_rectSavedWindow(0, 0, 0, 0), m_pFrameImpl(pFrameImpl),
      m_nRestoreCmd((UINT)-1), m_bDockMenuBar(TRUE), m_bTaskbarGap(FALSE)
{
}

CZaraFullScreenImpl::~CZaraFullScreenImpl() {}

void CZaraFullScreenImpl::Toggle()
{
    CFrameWnd* pFrame = m_pFrameImpl != nullptr ? m_pFrameImpl->m_pFrame : nullptr;
    if (pFrame == nullptr)
        return;
    if (m_bFullScreenOn)
        LeaveFullScreen(pFrame);
    else
        EnterFullScreen(pFrame);
}

// Both the maximised size and the tracking size are set, because Windows also limits a resize by
// the tracking size. Outside full screen the structure is left as it came.
void CZaraFullScreenImpl::LimitMinMaxInfo(MINMAXINFO* lpMMI)
{
    if (!m_bFullScreenOn || lpMMI == nullptr)
        return;
    lpMMI->ptMaxSize.x = lpMMI->ptMaxTrackSize.x = m_rectFullScreen.Width();
    lpMMI->ptMaxSize.y = lpMMI->ptMaxTrackSize.y = m_rectFullScreen.Height();
}

// To be called while full screen is off, as Toggle does: the saved rectangle and the saved state
// are overwritten here. It returns without changing the window for a frame with no restore
// command, in print preview, or of neither known frame class.
void CZaraFullScreenImpl::EnterFullScreen(CFrameWnd* pFrame)
{
    if (m_nRestoreCmd == (UINT)-1 || pFrame == nullptr)
        return;
    // Clears the answer of an earlier round, since it is set again below only if there is a menu
    // bar.
    m_bMenuBarWasVisible = FALSE;

    auto* pMDIFrame = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, pFrame);
    auto* pSDIFrame = DYNAMIC_DOWNCAST(CZaraFrameWnd, pFrame);
    if (pMDIFrame != nullptr) {
        if (pMDIFrame->m_frameImpl.IsPrintPreview())
            return;
        // An empty MDI child (no view, no hosted bar) has nothing to show.
        auto* pChild = DYNAMIC_DOWNCAST(CZaraMDIChildWnd, pMDIFrame->MDIGetActive());
        // Only an active child that is empty stops the mode; with no active child pChild is null
        // and entry goes on.
        if (pChild != nullptr && pChild->GetActiveView() == nullptr && pChild->m_pHostedBar == nullptr)
            return;
    } else if (pSDIFrame != nullptr) {
        if (pSDIFrame->m_frameImpl.IsPrintPreview())
            return;
    } else {
        return;
    }

    // Read before anything moves; leaving puts the window back to exactly this rectangle.
    pFrame->GetWindowRect(m_rectSavedWindow);
    const CRect rectMonitor = MonitorRect(m_rectSavedWindow);

    // Saved before HideAllBars, so that the stored layout is the user's and not the hidden one.
    // The section name is kept because leaving must load from the same place.
    if (CZaraWorkspace* pWorkspace = GetWorkspace()) {
        m_strStateSection = pWorkspace->GetRegistryBase();
        if (pMDIFrame != nullptr)
            pWorkspace->SaveMDIFrameState(pFrame, m_strStateSection, m_pFrameImpl);
        else
            pWorkspace->SaveFrameState(pFrame, m_strStateSection, m_pFrameImpl);
    }

    CZaraMenuBar* pMenuBar = m_pFrameImpl->m_pMenuBar;
    // Has to be asked before HideAllBars, which may hide the menu bar.
    if (pMenuBar != nullptr)
        m_bMenuBarWasVisible = pMenuBar->IsWindowVisible();
    // Remembered now because the window is changed before the value is used.
    const BOOL bZoomed = pFrame->IsZoomed();

    SetRedraw(pFrame, FALSE);
    // The restore bar does not exist yet, so this pass cannot hide it.
    HideAllBars(pFrame);
    m_pFrameImpl->StripFrameStyles(FALSE, kBothStyleGroups);

    CRect rect = rectMonitor;
    if (m_bTaskbarGap)
        ApplyTaskbarGaps(rect);
    m_rectFullScreen = rect;

    // With the restore bar switched off CreateRestoreBar is not called and m_pRestoreBar stays
    // null; entry then goes on without it.
    if (m_bShowRestoreBar && !CreateRestoreBar(pFrame, rectMonitor)) {
        // No way back would be shown: the frame gets its bars and styles
        // back at once, so that the layout saved later is still the user's.
        // A kept menu bar is not among what leaving shows again.
        LeaveFullScreen(pFrame);
        // HideAllBars moves and hides only a menu bar that can float, so only such a bar needs
        // docking again before it is shown.
        if (m_bKeepMenuBar && m_bMenuBarWasVisible && pMenuBar != nullptr && !pMenuBar->IsVisible()) {
            if (pMenuBar->CanFloat()) {
                if (pMDIFrame != nullptr)
                    pMDIFrame->DockControlBar(pMenuBar);
                else
                    pSDIFrame->DockControlBar(pMenuBar);
            }
            pMenuBar->ShowControlBar(TRUE, FALSE, FALSE);
        }
        return;
    }

    // Set together with m_rectFullScreen before the resize, so that LimitMinMaxInfo already allows
    // the new size when the limits are asked for.
    m_bFullScreenOn = TRUE;
    // A maximised window is brought to its normal state first, so that the rectangle below applies
    // to an ordinary window.
    if (bZoomed)
        pFrame->ShowWindow(SW_SHOWNORMAL);
    pFrame->SetWindowPos(nullptr, m_rectFullScreen.left, m_rectFullScreen.top, m_rectFullScreen.Width(),
                         m_rectFullScreen.Height(), SWP_NOZORDER);

    // HideAllBars may have floated the menu bar above the screen, so it is docked again before it
    // is shown. On an MDI frame with m_bDockMenuBar off it is then floated at kHiddenFloatRect,
    // that is from (300, 200) to (500, 500). An SDI frame docks it whatever that option says.
    if (m_bKeepMenuBar && pMenuBar != nullptr) {
        if (pMDIFrame != nullptr) {
            if (m_bDockMenuBar) {
                if (pMenuBar->CanFloat())
                    pMDIFrame->DockControlBar(pMenuBar);
            } else if (pMenuBar->CanFloat()) {
                pMDIFrame->DockControlBar(pMenuBar);
                pMenuBar->FloatControlBar(kHiddenFloatRect, 0, TRUE);
            }
        } else if (pMenuBar->CanFloat()) {
            pSDIFrame->DockControlBar(pMenuBar);
        }
        pMenuBar->ShowControlBar(TRUE, FALSE, FALSE);
    }

    // Turning drawing back on does not repaint what changed meanwhile, hence the full redraw that
    // follows, which paints before it returns.
    SetRedraw(pFrame, TRUE);
    pFrame->RedrawWindow(nullptr, nullptr, kRedrawAll);
    if (pMDIFrame != nullptr && pMDIFrame->m_clientArea.IsGroupedMode())
        pMDIFrame->AdjustClientArea();
}

// Returns FALSE with m_pRestoreBar null when the object or its window cannot be made. After TRUE
// this class owns the bar until LeaveFullScreen deletes it.
BOOL CZaraFullScreenImpl::CreateRestoreBar(CFrameWnd* pFrame, const CRect& rectMonitor)
{
    m_pRestoreBar = s_pfnNewRestoreBar();
    if (m_pRestoreBar == nullptr)
        return FALSE;
    if (!m_pRestoreBar->Create(pFrame, kRestoreBarStyle, AFX_IDW_TOOLBAR)) {
        delete m_pRestoreBar;
        m_pRestoreBar = nullptr;
        return FALSE;
    }
    CString strButton;
    CString strCaption;
    {
        // The block ends the life of localResource as soon as both strings are loaded.
        CZaraLocalResource localResource;
        strButton.LoadString(IDS_ZARA_CLOSE_FULL_SCREEN);
        strCaption.LoadString(IDS_ZARA_FULL_SCREEN);
    }
    const int s = DpiScaleValue(100);
    // The button carries the toggling command itself, so pressing it while full screen is on leads
    // back out.
    m_pRestoreBar->InsertButtonCopy(CZaraToolbarButton(m_nRestoreCmd, -1, strButton, FALSE, TRUE));
    m_pRestoreBar->EnableDocking(0);
    m_pRestoreBar->SetWindowPos(nullptr, s, s, s, s, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_pRestoreBar->SetWindowText(strCaption);
    // Placed relative to the frame's own monitor. With s = 100 and a monitor starting at (1920, 0)
    // the bar floats from (2020, 100) to (2220, 300).
    m_pRestoreBar->FloatControlBar(
        CRect(rectMonitor.left + s, rectMonitor.top + s, rectMonitor.left + 3 * s, rectMonitor.top + 3 * s), 0, TRUE);
    return TRUE;
}

// Works in two passes: first the bars the dock manager lists, then the toolbars from the
// application-wide list. Bars that refuse to hide in full screen stay, and so do toolbars that are
// built into some other window.
void CZaraFullScreenImpl::HideAllBars(CFrameWnd* pFrame)
{
    if (CZaraDockManager* pDockManager = m_pFrameImpl->m_pDockManager) {
        CObList lstBars;
        pDockManager->GetControlBarList(lstBars, TRUE, nullptr, FALSE);
        for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
            auto* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, lstBars.GetNext(pos));
            // The auto-hide containers are passed over here; a bar in auto-hide mode is dealt with
            // through the bar itself.
            if (pBar == nullptr || !::IsWindow(pBar->GetSafeHwnd()) || pBar->IsKindOf(RUNTIME_CLASS(CZaraAutoHideDockBar)) ||
                pBar->IsKindOf(RUNTIME_CLASS(CZaraAutoHideToolBar)))
                continue;
            if (auto* pDocking = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pBar)) {
                if (pDocking->IsMDITabbed())
                    continue;
                auto* pTabbed = DYNAMIC_DOWNCAST(CZaraTabbedControlBar, pDocking);
                // One tab that must stay keeps the whole container in place. Of three tabs with
                // one refusing, the other two are hidden and the container is neither floated nor
                // hidden.
                if (pTabbed != nullptr && HasUnhideableTab(pTabbed)) {
                    HideHideableTabs(pTabbed);
                    continue;
                }
                if (!pDocking->CanHideInFullScreen())
                    continue;
                // The bar is taken out of auto-hide mode and out of its tab group before it
                // floats, so that it moves alone and not as part of a container.
                if (pDocking->IsAutoHideMode())
                    pDocking->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, nullptr, TRUE);
                if (pDocking->IsTabbed()) {
                    // A tabbed bar's parent is the tab window, and the parent of that is the
                    // tabbed bar that owns it; detaching goes through the owner.
                    CWnd* pTabWnd = pDocking->GetParent();
                    if (auto* pOwner = pTabWnd != nullptr ? DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pTabWnd->GetParent())
                                                          : nullptr)
                        pOwner->DetachControlBar(pDocking, FALSE);
                }
                if (pDocking->CanFloat())
                    pDocking->FloatControlBar(kHiddenFloatRect, 0, FALSE);
                HideBar(pDocking);
            } else if (pBar->IsKindOf(RUNTIME_CLASS(CZaraControlBar))) {
                HideBar(pBar);
            }
        }
    }

    const CObList& lstToolbars = CZaraToolBar::GetAllToolbars();
    for (POSITION pos = lstToolbars.GetHeadPosition(); pos != nullptr;) {
        auto* pToolBar = static_cast<CZaraToolBar*>(lstToolbars.GetNext(pos));
        // The list is shared by all frames, hence the parent test. The handle lookup must lead
        // back to this very object, which drops toolbars whose window is gone or not attached to
        // them.
        if (pToolBar == nullptr || CWnd::FromHandlePermanent(pToolBar->GetSafeHwnd()) != pToolBar ||
            pToolBar->GetParentFrame() != pFrame || !pToolBar->CanHideInFullScreen() ||
            pToolBar->IsKindOf(RUNTIME_CLASS(CZaraDropDownToolBar)))
            continue;
        if (pToolBar->IsKindOf(RUNTIME_CLASS(CZaraMenuBar))) {
            // A menu bar that cannot float stays where it is.
            if (pToolBar->CanFloat()) {
                // Floated above the screen before hiding; EnterFullScreen docks it again if the
                // menu bar is to be kept.
                pToolBar->FloatControlBar(kMenuBarAwayRect, 0, TRUE);
                HideBar(pToolBar);
            }
            continue;
        }
        CWnd* pParent = pToolBar->GetParent();
        // A toolbar that sits neither in a dock bar nor in a floating frame belongs to its parent
        // window and is left visible there.
        if (pParent == nullptr ||
            !(pParent->IsKindOf(RUNTIME_CLASS(CZaraDockBar)) || pParent->IsKindOf(RUNTIME_CLASS(CZaraMiniFrameWnd))))
            continue;
        if (pToolBar->CanFloat())
            pToolBar->FloatControlBar(kHiddenFloatRect, 0, TRUE);
        HideBar(pToolBar);
    }
}

// Tabs that show no control bar do not count, and a container without tabs gives FALSE.
BOOL CZaraFullScreenImpl::HasUnhideableTab(CZaraTabbedControlBar* pTabbedBar)
{
    for (int i = 0; i < pTabbedBar->GetTabsNum(); ++i) {
        CZaraBaseControlBar* pBar = TabBar(pTabbedBar, i);
        if (pBar != nullptr && !pBar->CanHideInFullScreen())
            return TRUE;
    }
    return FALSE;
}

void CZaraFullScreenImpl::HideHideableTabs(CZaraTabbedControlBar* pTabbedBar)
{
    for (int i = 0; i < pTabbedBar->GetTabsNum(); ++i) {
        CZaraBaseControlBar* pBar = TabBar(pTabbedBar, i);
        if (pBar != nullptr && pBar->CanHideInFullScreen())
            HideBar(pBar);
    }
}

// Shrinks rect in place. Each edge is asked separately, so several edges can each lose two pixels.
void CZaraFullScreenImpl::ApplyTaskbarGaps(CRect& rect)
{
    if (!m_bTaskbarGap)
        return;
    const UINT edges[] = {ABE_BOTTOM, ABE_TOP, ABE_LEFT, ABE_RIGHT};
    for (UINT nEdge : edges) {
        APPBARDATA abd = {};
        abd.cbSize = sizeof(abd);
        abd.uEdge = nEdge;
        // Zero means that no auto-hide bar is registered at this edge.
        if (zara_shell::AppBarMessage(ABM_GETAUTOHIDEBAR, &abd) == 0)
            continue;
        APPBARDATA abdState = {};
        abdState.cbSize = sizeof(abdState);
        // Only an auto-hide bar that is not also always on top.
        if (zara_shell::AppBarMessage(ABM_GETSTATE, &abdState) != ABS_AUTOHIDE)
            continue;
        // For example, a 1920 by 1080 monitor with the task bar hidden at the bottom ends at 1078,
        // and the other three sides keep their values.
        switch (nEdge) {
        case ABE_BOTTOM:
            rect.bottom -= 2;
            break;
        case ABE_TOP:
            rect.top += 2;
            break;
        case ABE_LEFT:
            rect.left += 2;
            break;
        default:
            rect.right -= 2;
            break;
        }
    }
}

// Also called by EnterFullScreen after a failed entry, when m_bFullScreenOn is still FALSE, so the
// flag is not tested here. The values saved on entry must be in place.
void CZaraFullScreenImpl::LeaveFullScreen(CFrameWnd* pFrame)
{
    if (m_nRestoreCmd == (UINT)-1 || pFrame == nullptr)
        return;

    if (m_pRestoreBar != nullptr) {
        if (::IsWindow(m_pRestoreBar->GetSafeHwnd())) {
            // Destroying the floating frame destroys the bar's window inside it. The window has to
            // go before the C++ object is deleted below.
            CWnd* pMiniFrame = m_pRestoreBar->GetParentMiniFrame(TRUE);
            if (pMiniFrame != nullptr)
                pMiniFrame->DestroyWindow();
            else
                m_pRestoreBar->DestroyWindow();
        }
        delete m_pRestoreBar;
        m_pRestoreBar = nullptr;
    }

    // Cleared before the resize, so that LimitMinMaxInfo no longer imposes the full-screen size on
    // the restored window.
    m_bFullScreenOn = FALSE;
    pFrame->SetWindowPos(nullptr, m_rectSavedWindow.left, m_rectSavedWindow.top, m_rectSavedWindow.Width(),
                         m_rectSavedWindow.Height(), SWP_NOZORDER);
    SetRedraw(pFrame, FALSE);

    CZaraWorkspace* pWorkspace = GetWorkspace();
    if (pWorkspace != nullptr)
        pWorkspace->m_bRestoreUserBars = FALSE;
    auto* pMDIFrame = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, pFrame);
    if (pMDIFrame != nullptr || pFrame->IsKindOf(RUNTIME_CLASS(CZaraFrameWnd))) {
        // The counterpart of the FALSE call on entry, with the same groups. The frame has its
        // styles back before the bars are laid out by the load below.
        m_pFrameImpl->StripFrameStyles(TRUE, kBothStyleGroups);
        if (pWorkspace != nullptr) {
            if (pMDIFrame != nullptr)
                pWorkspace->LoadMDIFrameState(pFrame, m_strStateSection, m_pFrameImpl);
            else
                pWorkspace->LoadFrameState(pFrame, m_strStateSection, m_pFrameImpl);
        }
    }

    SetRedraw(pFrame, TRUE);
    pFrame->RedrawWindow(nullptr, nullptr, kRedrawAll);

    CZaraMenuBar* pMenuBar = m_pFrameImpl->m_pMenuBar;
    // Needed only for a menu bar that was not kept; one that was hidden before full screen stays
    // hidden.
    if (!m_bKeepMenuBar && m_bMenuBarWasVisible && pMenuBar != nullptr) {
        pMenuBar->ShowControlBar(TRUE, FALSE, FALSE);
        // Showing a floating menu bar is followed by giving the focus to the frame itself.
        if (pMenuBar->IsFloating())
            pFrame->SetFocus();
    }
    // Comes after the state load and the step above, since either may have shown a menu bar that
    // should wait for the Alt key.
    if (pMenuBar != nullptr && pMenuBar->IsHiddenUntilAlt())
        pMenuBar->ShowControlBar(FALSE, FALSE, FALSE);
    if (pMDIFrame != nullptr && pMDIFrame->m_clientArea.IsGroupedMode())
        pMDIFrame->AdjustClientArea();
    m_pFrameImpl->OnChangeVisualManager();
}
