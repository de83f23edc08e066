/*
 * Carries the behaviour that several kinds of frame window have in common, acting on the
 * CZaraFrameImpl and dock manager handed in, with the caller's base-class handling passed as
 * callbacks. An input message is offered to the implementation first and reaches the callback only
 * when nothing has consumed it. Position changes and layout are guarded against re-entry by flags
 * kept in the implementation and the frame. Some of the calls made here can destroy the frame, so
 * several functions watch it with CZaraAliveCheck or return FALSE, after which the caller must not
 * touch the frame.
 */
#include "ZaraFrameWndShared.h"

#include "CZaraAliveCheck.h"
#include "CZaraDockManager.h"
#include "CZaraGlobalData.h"
#include "CZaraMenuBar.h"
#include "CZaraPopupMenu.h"
#include "CZaraPopupWindow.h"
#include "CZaraPrintPreviewView.h"
#include "CZaraShadowManager.h"
#include "CZaraSmartDockingManager.h"
#include "CZaraToolBar.h"
#include "CZaraVisualManager.h"
#include "ZaraFramesRibbonTable.h"

#include <afxole.h>

const UINT frame_wnd::ZARA_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING =
    ::RegisterWindowMessageW(L"ZARA_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING");

namespace {

// Signed coordinates of a mouse message.
int XOf(LPARAM lParam)
{
    // LOWORD is unsigned, so the cast keeps positions left of the primary monitor negative: 0xFFF6
    // becomes -10 and not 65526.
    return static_cast<short>(LOWORD(lParam));
}

int YOf(LPARAM lParam)
{
    return static_cast<short>(HIWORD(lParam));
}

BOOL IsSlider(CWnd* pWnd)
{
    return zara::IsKindOfClassName(pWnd, "CZaraSlider");
}

// Clicks in client coordinates of one of our windows.
BOOL RouteClientClick(CZaraFrameImpl& impl, MSG* pMsg, const frame_wnd::BaseFn& base)
{
    CPoint point(XOf(pMsg->lParam), YOf(pMsg->lParam));
    const HWND hwnd = pMsg->hwnd;
    // Only windows with a permanent MFC object have their point converted to screen coordinates;
    // for other windows it goes on as it came.
    if (CWnd::FromHandlePermanent(hwnd) != nullptr && ::IsWindow(hwnd))
        ::ClientToScreen(hwnd, &point);
    // The click may destroy the window it was meant for. The message then counts as consumed,
    // since its handle is no longer valid for the base handling.
    if (impl.ProcessMouseClick(pMsg->message, point.x, point.y, hwnd) || !::IsWindow(hwnd))
        return TRUE;
    return base(pMsg);
}

BOOL RouteMouseMove(CZaraFrameImpl& impl, MSG* pMsg, const frame_wnd::BaseFn& base)
{
    CPoint point(XOf(pMsg->lParam), YOf(pMsg->lParam));
    if (CWnd::FromHandlePermanent(pMsg->hwnd) != nullptr)
        ::ClientToScreen(pMsg->hwnd, &point);
    return impl.ProcessMouseMove(point.x, point.y) || base(pMsg);
}

// A system key pressed or released goes to the frame's ribbon bar first:
// Alt and F10 drive its key tips. TRUE when the bar consumed the key, and
// also when the frame did not outlive the bar's focus moves.
using RibbonSysKeyFn = BOOL (*)(CFrameWnd*, WPARAM, LPARAM);

BOOL RibbonTakesSysKey(CZaraFrameImpl& impl, MSG* pMsg, RibbonSysKeyFn pfnKey)
{
    CFrameWnd* pFrame = impl.m_pFrame;
    if (pfnKey == nullptr || pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return FALSE;
    // The check is set up before the call because pFrame may point to a destroyed object
    // afterwards and could not be asked then.
    CZaraAliveCheck frameAlive(pFrame);
    const BOOL bConsumed = pfnKey(pFrame, pMsg->wParam, pMsg->lParam);
    return bConsumed || frameAlive.IsGone();
}

// WM_SYSKEYDOWN and WM_CONTEXTMENU (key 0).
BOOL RouteMenuKey(CZaraFrameImpl& impl, MSG* pMsg, int nKey, const frame_wnd::BaseFn& base)
{
    // When the system hides keyboard underlines, the first menu key turns them on in the toolbars.
    // The flag keeps later keys from redrawing them again.
    if (!g_globalData.m_bSysKeyboardCues && !g_globalData.m_bShowKeyboardCues) {
        g_globalData.m_bShowKeyboardCues = TRUE;
        CZaraToolBar::RedrawUnderlines();
    }
    if (pMsg->message == WM_SYSKEYDOWN && RibbonTakesSysKey(impl, pMsg, zara::FramesRibbon().pfnRibbonSysKeyDown))
        return TRUE;
    CZaraPopupMenu* pActive = CZaraPopupMenu::GetActive();
    // With a popup open, Alt or F10 closes it and is used up here, so the same key press does not
    // go on to the menu handling below. WM_CONTEXTMENU passes key 0 and so never takes this
    // branch.
    if (pActive != nullptr && (nKey == VK_MENU || nKey == VK_F10)) {
        pActive->SendMessage(WM_CLOSE);
        return TRUE;
    }
    if (impl.ProcessKeyboard(nKey, nullptr, pMsg->message))
        return TRUE;
    return base(pMsg);
}

BOOL RouteKeyDown(CZaraFrameImpl& impl, MSG* pMsg, const frame_wnd::BaseFn& base, const frame_wnd::BaseFn& keyDown,
                  BOOL bKeyDownToBase)
{
    // Stays TRUE when bKeyDownToBase is set, as ProcessKeyboard then gets no pointer to change it,
    // and also for a plain help key, which skips ProcessKeyboard. Otherwise ProcessKeyboard may
    // clear it, and a key that nothing below consumes returns FALSE without reaching base.
    BOOL bProcessed = TRUE;
    if (!CZaraFrameImpl::IsPlainHelpKey(pMsg) &&
        impl.ProcessKeyboard(static_cast<int>(pMsg->wParam), bKeyDownToBase ? nullptr : &bProcessed))
        return TRUE;
    // Escape serves one purpose at a time, in this order: leaving full screen comes first and ends
    // the routing, then docking markers are cancelled, then a slider holding the mouse capture is
    // told to stop. Only the marker step lets the key travel on to keyDown and base.
    if (pMsg->wParam == VK_ESCAPE) {
        if (impl.m_FullScreenMgr.IsFullScreen() && !impl.IsPrintPreview()) {
            impl.ExitFullScreen();
            return TRUE;
        }
        // A pane dragged over the smart-docking markers goes back where it
        // came from; the key goes on.
        CZaraSmartDockingManager* pSmartDocking =
            impl.m_pDockManager != nullptr ? impl.m_pDockManager->GetSmartDockingManagerPermanent() : nullptr;
        if (pSmartDocking != nullptr && pSmartDocking->IsStarted() && pSmartDocking->AreMarkersShown())
            pSmartDocking->CancelMarkers();
        CWnd* pCapture = CWnd::GetCapture();
        if (pCapture != nullptr && IsSlider(pCapture)) {
            pCapture->SendMessage(WM_CANCELMODE);
            return TRUE;
        }
    }
    if (keyDown && keyDown(pMsg))
        return TRUE;
    return bProcessed ? base(pMsg) : FALSE;
}

}  // namespace

// TRUE means the message is used up. In each chained case the order matters, because the first
// handler to return TRUE keeps the later ones from seeing the message.
BOOL frame_wnd::RouteMessage(CZaraFrameImpl& impl, MSG* pMsg, const BaseFn& base, const BaseFn& keyDown,
                             BOOL bKeyDownToBase)
{
    switch (pMsg->message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return RouteClientClick(impl, pMsg, base);
    // Non-client mouse messages already carry screen coordinates, so they skip the conversion that
    // client clicks need.
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
        return impl.ProcessMouseClick(pMsg->message, XOf(pMsg->lParam), YOf(pMsg->lParam),
                                      pMsg->hwnd) ||
               base(pMsg);
    case WM_MOUSEMOVE:
        return RouteMouseMove(impl, pMsg, base);
    case WM_MOUSEWHEEL:
        return impl.ProcessMouseWheel(pMsg->wParam, pMsg->lParam) || base(pMsg);
    case WM_SYSKEYUP:
        return RibbonTakesSysKey(impl, pMsg, zara::FramesRibbon().pfnRibbonSysKeyUp) ||
               impl.ProcessSysKeyUp(pMsg->wParam, pMsg->lParam) || base(pMsg);
    case WM_SYSKEYDOWN:
        // Toolbar modes are cancelled only when no popup is open; an open popup is left for
        // RouteMenuKey, which may close it with this very key.
        if (CZaraPopupMenu::GetActive() == nullptr)
            impl.CancelToolbarModes();
        return RouteMenuKey(impl, pMsg, static_cast<int>(pMsg->wParam), base);
    case WM_CONTEXTMENU:
        return RouteMenuKey(impl, pMsg, 0, base);
    case WM_KEYDOWN:
        return RouteKeyDown(impl, pMsg, base, keyDown, bKeyDownToBase);
    default:
        return base(pMsg);
    }
}

void frame_wnd::OnWindowPosChanging(CFrameWnd* pFrame, CZaraFrameImpl& impl, WINDOWPOS* lpwndpos,
                                    const std::function<void()>& defaultProc)
{
    // The nested change below arrives here again and is left alone.
    if (impl.m_bInPosChanging)
        return;
    impl.m_bInPosChanging = TRUE;
    // The default handling goes first, so the implementation sees the size it has settled on.
    defaultProc();
    if (pFrame->IsZoomed()) {
        // Copied before the call, which may replace m_rectMaximized; the comparison below needs
        // the old value.
        const CRect rectOld = impl.m_rectMaximized;
        // A change of 0 by 0 carries no size of its own, so a new maximised rectangle would not be
        // applied by it. If the rectangle went from 1920 by 1080 to 1920 by 1040, the nested call
        // sets 1920 by 1040. An empty old rectangle means there was nothing to compare with, and
        // no call is made.
        if (impl.OnWindowPosChanging(&lpwndpos->cx, &lpwndpos->cy) && lpwndpos->cx == 0 && lpwndpos->cy == 0 &&
            !rectOld.IsRectEmpty() && rectOld != impl.m_rectMaximized)
            pFrame->SetWindowPos(nullptr, 0, 0, impl.m_rectMaximized.Width(), impl.m_rectMaximized.Height(),
                                 SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
    }
    impl.m_bInPosChanging = FALSE;
}

// Returns FALSE once the frame is gone, either through the region update or through the default
// handling; the caller must then leave without using the frame or its implementation.
BOOL frame_wnd::OnWindowPosChanged(CFrameWnd* pFrame, CZaraFrameImpl& impl, WINDOWPOS* lpwndpos,
                                   const std::function<void()>& defaultProc)
{
    if ((lpwndpos->flags & SWP_FRAMECHANGED) != 0) {
        if (!impl.UpdateWindowRegion(lpwndpos))
            return FALSE;  // the frame went
    } else if (pFrame->IsZoomed() && impl.IsOwnerDrawCaption()) {
        // A maximised look-drawn frame moved onto an auto-hide task bar's
        // edge would cover it: it is restored.
        if (!g_globalData.m_bAutoHideTaskBarsChecked) {
            g_globalData.DetectAutoHideTaskBars();
            g_globalData.m_bAutoHideTaskBarsChecked = TRUE;
        }
        // The task bar edges are looked up once and then remembered in the global data. A change
        // that does not move the frame, marked SWP_NOMOVE, never restores it.
        if (g_globalData.m_nAutoHideTaskBarEdges != 0 && (lpwndpos->flags & SWP_NOMOVE) == 0)
            pFrame->ShowWindow(SW_RESTORE);
    }
    // The size that follows tells the application of the new caption; its
    // handler may close the frame.
    const CZaraAliveCheck alive(pFrame);
    defaultProc();
    if (alive.IsGone())
        return FALSE;
    // The shadow follows only after the default handling, whose size and move handlers may still
    // change the frame.
    if (impl.m_pShadow != nullptr)
        impl.m_pShadow->UpdatePosition();
    impl.OnFrameWindowPosChanged(lpwndpos->flags);
    return TRUE;
}

BOOL frame_wnd::UpdateRegionAfterSize(CWnd* pFrame, CZaraFrameImpl& impl)
{
    if (!impl.IsOwnerDrawCaption())
        return TRUE;
    CRect rectWindow;
    pFrame->GetWindowRect(rectWindow);
    // UpdateWindowRegion works from a WINDOWPOS, and a size message has none, so one is built from
    // the current window rectangle in screen coordinates. A frame whose caption is not drawn by
    // the look returns TRUE above without any of this.
    WINDOWPOS pos = {};
    pos.x = rectWindow.left;
    pos.y = rectWindow.top;
    pos.cx = rectWindow.Width();
    pos.cy = rectWindow.Height();
    pos.flags = SWP_FRAMECHANGED;
    return impl.UpdateWindowRegion(&pos);  // FALSE: the look closed the frame
}

BOOL frame_wnd::SkipNcMouseMoveDefault(CWnd* pFrame, UINT nHitTest)
{
    return nHitTest == HTCAPTION && (pFrame->GetStyle() & WS_MAXIMIZE) != 0 &&
           CZaraVisualManager::GetInstance()->IsOwnerDrawFrameCaption();
}

BOOL frame_wnd::NotifyPopupMenuShown(CZaraPopupMenu* pMenuPopup)
{
    if (g_globalData.m_bEnableAccessibility && pMenuPopup != nullptr)
        g_globalData.NotifyWinEvent(EVENT_SYSTEM_MENUPOPUPSTART, pMenuPopup->GetSafeHwnd(), OBJID_WINDOW,
                                    CHILDID_SELF);
    return TRUE;
}

void frame_wnd::OnClosePopupMenu(CZaraFrameImpl& impl, CZaraDockManager& dockMgr, CZaraPopupMenu* pMenuPopup)
{
    if (g_globalData.m_bEnableAccessibility && pMenuPopup != nullptr) {
        // The end of the whole menu is announced only for a top popup opened from a button and not
        // closed with Escape. A submenu, or a top popup closed with Escape, announces just the end
        // of that popup.
        const BOOL bMenuEnd =
            pMenuPopup->GetParentPopupMenu() == nullptr && pMenuPopup->HasParentButton() && !pMenuPopup->IsEscClose();
        g_globalData.NotifyWinEvent(bMenuEnd ? EVENT_SYSTEM_MENUEND : EVENT_SYSTEM_MENUPOPUPEND,
                                    pMenuPopup->GetSafeHwnd(), OBJID_WINDOW, CHILDID_SELF);
        // The focus is back on the menu bar's highlighted item.
        CZaraMenuBar* pMenuBar = impl.m_pMenuBar;
        if (pMenuBar != nullptr && pMenuBar->GetSafeHwnd() != nullptr && ::GetFocus() == pMenuBar->GetSafeHwnd())
            pMenuBar->NotifyHotItemFocus();
    }
    // Cleared only when it still names this popup, so that closing an older popup does not wipe
    // the record of a newer one.
    if (pMenuPopup != nullptr && CZaraPopupMenu::m_pActivePopupMenu == pMenuPopup)
        CZaraPopupMenu::m_pActivePopupMenu = nullptr;
    dockMgr.ResetBarsMenuShown();
}

void frame_wnd::UpdateControlBarMenu(CZaraBaseControlBar* pBar, CCmdUI* pCmdUI)
{
    // No bar was found for the command, so routing continues and another handler can update the
    // item. ToggleControlBar answers the same case with FALSE.
    if (pBar == nullptr) {
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0);
}

BOOL frame_wnd::ToggleControlBar(CZaraBaseControlBar* pBar)
{
    if (pBar == nullptr)
        return FALSE;
    pBar->ShowControlBar((pBar->GetStyle() & WS_VISIBLE) == 0, FALSE, FALSE);
    return TRUE;
}

void frame_wnd::DestroyChildWindows(CWnd* pFrame, HWND hwndKeep)
{
    // Sliders go last: the bars they divide ask them while they go.
    CArray<HWND, HWND> children;
    // The first pass collects everything but sliders and the second only sliders. Handles are
    // gathered before anything is destroyed, because destroying a child would break the walk along
    // its siblings.
    for (int nPass = 0; nPass < 2; nPass++) {
        for (CWnd* pChild = pFrame->GetTopWindow(); pChild != nullptr; pChild = pChild->GetNextWindow(GW_HWNDNEXT)) {
            const HWND hwndChild = pChild->GetSafeHwnd();
            if (hwndChild != hwndKeep && IsSlider(CWnd::FromHandlePermanent(hwndChild)) == (nPass == 1))
                children.Add(hwndChild);
        }
    }
    for (INT_PTR i = 0; i < children.GetSize(); i++) {
        const HWND hwndChild = children[i];
        // Destroying one child may have taken a later one with it or moved it to another parent,
        // so each handle is checked again just before its turn.
        if (::IsWindow(hwndChild) && ::GetParent(hwndChild) == pFrame->GetSafeHwnd())
            ::DestroyWindow(hwndChild);
    }
}

COleClientItem* frame_wnd::InPlaceActiveItem(CFrameWnd* pFrame)
{
    // In an MDI frame this is the active child frame and in an SDI frame the frame itself, so one
    // lookup serves both. A print preview view, or a document that is not a COleDocument, gives
    // null.
    CFrameWnd* pActiveFrame = pFrame->GetActiveFrame();
    CView* pView = pActiveFrame != nullptr ? pActiveFrame->GetActiveView() : nullptr;
    if (pView == nullptr || pView->IsKindOf(RUNTIME_CLASS(CZaraPrintPreviewView)))
        return nullptr;
    COleDocument* pDoc = DYNAMIC_DOWNCAST(COleDocument, pView->GetDocument());
    return pDoc != nullptr ? pDoc->GetInPlaceActiveItem(pView) : nullptr;
}

BOOL frame_wnd::OnActivate(CFrameWnd* pFrame, CZaraFrameImpl& impl, UINT nState, CWnd* pWndOther, BOOL bMinimized,
                           const std::function<void()>& baseProc)
{
    // A desktop popup still being made takes the activation for a moment.
    CZaraPopupWindow* pPopup = DYNAMIC_DOWNCAST(CZaraPopupWindow, pWndOther);
    // FALSE tells the caller that the activation was ignored: neither the base handling nor the
    // shadow update has run.
    if (pPopup != nullptr && pPopup->m_bIsCreating)
        return FALSE;
    baseProc();
    if (nState == WA_CLICKACTIVE)
        pFrame->UpdateWindow();
    else if (nState == WA_INACTIVE && !CZaraToolBar::m_bCustomizeMode)
        impl.OnActivateFrame();
    impl.ShowShadow(nState != WA_INACTIVE && !bMinimized);
    if (nState != WA_INACTIVE)
        impl.RestoreBackstageFocus();
    return TRUE;
}

void frame_wnd::RecalcLayout(CFrameWnd* pFrame, CZaraFrameImpl& impl, CZaraDockManager& dockMgr, BOOL bNotify,
                             BOOL bMinimized, BOOL bStripCaption,
                             const std::function<COleClientItem*()>& inPlaceItem,
                             const std::function<void()>& adjustClient, const std::function<void(BOOL)>& baseRecalc,
                             const std::function<void()>& inPlaceFrameLayout)
{
    // Laying out moves child windows, which can ask for a layout again; such nested requests are
    // dropped.
    if (pFrame->m_bInRecalcLayout)
        return;
    pFrame->m_bInRecalcLayout = TRUE;
    const BOOL bWasInPlaceActive = impl.m_bIsOleInPlaceActive;
    // Worked out afresh in each layout and compared with the old value at the end, so that the
    // style change and the posted message happen only when in-place editing starts or stops.
    impl.m_bIsOleInPlaceActive = FALSE;
    COleClientItem* pItem = inPlaceItem();
    if (pItem != nullptr && pItem->m_pInPlaceFrame != nullptr &&
        pItem->GetItemState() == COleClientItem::activeUIState) {
        impl.m_bIsOleInPlaceActive = TRUE;
        impl.m_bCaption = (pFrame->GetStyle() & WS_CAPTION) != 0;
    }

    if (!bMinimized) {
        CView* pActiveView = pFrame->GetActiveView();
        // Four cases follow: normal layout, a print preview view filling the client area, a layout
        // led by the in-place notify hook, and MFC's own layout for whatever is left.
        if (!dockMgr.IsPrintPreviewValid() && pFrame->m_pNotifyHook == nullptr) {
            dockMgr.RecalcLayout(bNotify);
            adjustClient();
        } else if (pActiveView != nullptr && pActiveView->IsKindOf(RUNTIME_CLASS(CZaraPrintPreviewView))) {
            dockMgr.RecalcLayout(bNotify);
            const CRect rect = dockMgr.GetClientAreaBounds();
            pActiveView->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                      SWP_NOZORDER | SWP_NOACTIVATE);
        } else if (bNotify && pFrame->m_pNotifyHook != nullptr) {
            if (inPlaceFrameLayout) {
                // The server's frame hook may close the frame.
                const CZaraAliveCheck alive(pFrame);
                inPlaceFrameLayout();
                // The re-entry flag is not reset here, since it lived in the frame that has just
                // gone.
                if (alive.IsGone())
                    return;
            }
            adjustClient();
        } else {
            // MFC's RecalcLayout returns at once while this flag is set, so it is cleared to let
            // the base call do its work.
            pFrame->m_bInRecalcLayout = FALSE;
            baseRecalc(bNotify);
            adjustClient();
        }
    }

    if (bWasInPlaceActive != impl.m_bIsOleInPlaceActive) {
        const BOOL bInPlace = impl.m_bIsOleInPlaceActive;
        if (bStripCaption && impl.m_bCaption)
            pFrame->ModifyStyle(bInPlace ? WS_CAPTION : 0, bInPlace ? 0 : WS_CAPTION, 0);
        else if (!bStripCaption && !impl.m_bCaption)
            pFrame->ModifyStyle(bInPlace ? 0 : WS_CAPTION, bInPlace ? WS_CAPTION : 0, 0);
        // Posted and not sent, so it is handled after this layout has finished and the re-entry
        // flag is clear.
        pFrame->PostMessage(ZARA_CHANGEVISUALMANAGER);
    }
    pFrame->m_bInRecalcLayout = FALSE;
}

CRect frame_wnd::ContentRect(const CZaraDockManager& dockMgr, const CRect& rectBorder)
{
    // rectBorder holds four thicknesses and not a position: a client area from 0,0 to 800,600 with
    // borders of 2 gives 2,2 to 798,598.
    CRect rect = dockMgr.GetClientAreaBounds();
    rect.left += rectBorder.left;
    rect.top += rectBorder.top;
    rect.right -= rectBorder.right;
    rect.bottom -= rectBorder.bottom;
    return rect;
}

void frame_wnd::PlaceContent(CWnd* pContent, const CRect& rect)
{
    const BOOL bClipSiblingsOnly =
        pContent->IsKindOf(RUNTIME_CLASS(CSplitterWnd)) || pContent->IsKindOf(RUNTIME_CLASS(CFormView));
    pContent->ModifyStyle(0, bClipSiblingsOnly ? WS_CLIPSIBLINGS : WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    // Placed at the bottom of the z-order, so the content stays beneath the bars that share the
    // frame.
    pContent->SetWindowPos(&CWnd::wndBottom, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
}

void frame_wnd::SetPreviewMode(CZaraDockManager& dockMgr, BOOL bPreview, CPrintPreviewState* pState,
                               const std::function<void()>& baseProc)
{
    dockMgr.SetPrintPreviewMode(bPreview, pState);
    // Read after the dock manager has had the state, so its changes are kept, while whatever
    // baseProc writes to dwStates is undone below.
    const DWORD dwSavedStates = pState != nullptr ? pState->dwStates : 0;
    baseProc();
    if (pState != nullptr)
        pState->dwStates = dwSavedStates;
}
