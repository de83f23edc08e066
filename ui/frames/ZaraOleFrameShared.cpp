/*
 * Carries the steps that an OLE server's in-place frames take around MFC's own handling. The
 * functions keep no state here: each frame passes in its implementation, its dock manager and the
 * handle of the frame it displaced. What they share is g_pTopLevelFrameOverride, which OnActivate
 * takes over and RestoreTopLevelOverride gives back, both on deactivation and from OnDestroy.
 * Layout runs MFC's part first, then the dock manager's, then places a preview view.
 */
#include "ZaraOleFrameShared.h"

#include "CZaraMiniFrameWnd.h"
#include "CZaraOleCntrFrameWnd.h"
#include "CZaraPopupMenu.h"
#include "CZaraPrintPreviewView.h"
#include "CZaraUserToolsManager.h"
#include "CZaraToolBar.h"
#include "ZaraFrameWndShared.h"
#include "ZaraToolbarFrameTable.h"

namespace {

// The signed coordinates of a mouse message.
CPoint MessagePoint(LPARAM lParam)
{
    // The casts to short keep the sign. Left of the primary monitor a low word of 0xFFF6 means
    // -10; without the cast it would read as 65526.
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

void CloseActivePopup()
{
    if (CZaraPopupMenu* pActive = CZaraPopupMenu::GetActive())
        pActive->SendMessage(WM_CLOSE);
}

}  // namespace

BOOL ole_frame::RouteMessage(CZaraFrameImpl& impl, MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_KEYDOWN:
        return !CZaraFrameImpl::IsPlainHelpKey(pMsg) && impl.ProcessKeyboard(static_cast<int>(pMsg->wParam), nullptr);
    case WM_MOUSEMOVE: {
        // Client messages carry coordinates relative to their window, while the implementation is
        // given screen coordinates.
        CPoint point = MessagePoint(pMsg->lParam);
        ::ClientToScreen(pMsg->hwnd, &point);
        return impl.ProcessMouseMove(point.x, point.y);
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: {
        CPoint point = MessagePoint(pMsg->lParam);
        const HWND hwnd = pMsg->hwnd;
        if (::IsWindow(hwnd))
            ::ClientToScreen(hwnd, &point);
        // Handling the click may destroy the window it was meant for. The message then counts as
        // consumed, so that it is not sent on to a dead handle.
        return impl.ProcessMouseClick(pMsg->message, point.x, point.y, hwnd) || !::IsWindow(hwnd);
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP: {
        // Non-client messages already carry screen coordinates, so nothing is converted here.
        const CPoint point = MessagePoint(pMsg->lParam);
        return impl.ProcessMouseClick(pMsg->message, point.x, point.y, pMsg->hwnd);
    }
    default:
        return FALSE;
    }
}

BOOL ole_frame::RouteAcceleratorCommand(CZaraFrameImpl& impl, WPARAM wParam, LPARAM lParam)
{
    // An accelerator's WM_COMMAND has 1 in the high word and a zero lParam. A menu command has 0
    // there, and a control's notification carries its window handle in lParam.
    if (HIWORD(wParam) != 1 || lParam != 0)
        return FALSE;
    CZaraToolBar::AddCommandUsage(LOWORD(wParam));
    // An Escape goes to the implementation first. If something takes it, the command ends here and
    // no user tool starts, though its usage has been counted.
    if (impl.ProcessKeyboard(VK_ESCAPE, nullptr))
        return TRUE;
    return g_pUserToolsManager != nullptr && g_pUserToolsManager->InvokeTool(LOWORD(wParam));
}

void ole_frame::RestoreTopLevelOverride(CFrameWnd* pFrame, HWND& hwndPrev)
{
    // Another frame may have taken the override since; it must not be pushed out by this one.
    if (g_pTopLevelFrameOverride != pFrame)
        return;
    // The previous frame is kept as a handle because it may be gone by now. A lookup in the
    // permanent map then finds nothing and the override becomes null, where a stored pointer would
    // dangle.
    CWnd* pPrev = hwndPrev != nullptr ? CWnd::FromHandlePermanent(hwndPrev) : nullptr;
    g_pTopLevelFrameOverride = DYNAMIC_DOWNCAST(CFrameWnd, pPrev);
}

void ole_frame::OnActivate(CFrameWnd* pFrame, CZaraFrameImpl& impl, HWND& hwndPrev, UINT nState,
                           BOOL bActivateInCustomize)
{
    if (nState == WA_INACTIVE) {
        if (bActivateInCustomize || !CZaraToolBar::m_bCustomizeMode)
            impl.OnActivateFrame();
        CloseActivePopup();
        RestoreTopLevelOverride(pFrame, hwndPrev);
        return;
    }
    if (nState == WA_CLICKACTIVE)
        pFrame->UpdateWindow();
    // A second activation in a row must not record the frame as its own predecessor. With the
    // handle cleared, the next deactivation sets the override to null.
    if (g_pTopLevelFrameOverride == pFrame) {
        hwndPrev = nullptr;
        return;
    }
    hwndPrev = g_pTopLevelFrameOverride != nullptr ? g_pTopLevelFrameOverride->GetSafeHwnd() : nullptr;
    g_pTopLevelFrameOverride = pFrame;
}

void ole_frame::OnDestroy(CFrameWnd* pFrame, CZaraFrameImpl& impl, CZaraDockManager& dockMgr, HWND& hwndPrev)
{
    CloseActivePopup();
    RestoreTopLevelOverride(pFrame, hwndPrev);
    impl.OnActivateFrame();
    if (pFrame->m_hAccelTable != nullptr) {
        ::DestroyAcceleratorTable(pFrame->m_hAccelTable);
        pFrame->m_hAccelTable = nullptr;
    }
    dockMgr.EnableLayout(FALSE);
    // The handles are collected before anything is destroyed, since destroying a child would break
    // the walk along the sibling chain.
    CArray<HWND, HWND> children;
    for (CWnd* pChild = pFrame->GetTopWindow(); pChild != nullptr; pChild = pChild->GetNextWindow(GW_HWNDNEXT))
        children.Add(pChild->GetSafeHwnd());
    // Destroying one child may destroy or re-parent another, so each handle is checked again just
    // before its turn.
    for (INT_PTR i = 0; i < children.GetSize(); i++)
        if (::IsWindow(children[i]) && ::GetParent(children[i]) == pFrame->GetSafeHwnd())
            ::DestroyWindow(children[i]);
}

void ole_frame::PlacePreviewView(CFrameWnd* pFrame, CZaraDockManager& dockMgr)
{
    CView* pView = pFrame->GetActiveView();
    if (pView == nullptr || !pView->IsKindOf(RUNTIME_CLASS(CZaraPrintPreviewView)) || !dockMgr.IsPrintPreviewValid())
        return;
    const CRect rect = dockMgr.GetClientAreaBounds();
    pView->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void ole_frame::RecalcLayout(CFrameWnd* pFrame, CZaraDockManager& dockMgr, BOOL bNotify, BOOL bAdjustDocking,
                             const std::function<void(BOOL)>& baseRecalc)
{
    // MFC's layout runs before the flag is looked at, thus also in a nested call. The flag keeps
    // only the dock manager's steps and the preview placement from re-entering.
    baseRecalc(bNotify);
    if (pFrame->m_bInRecalcLayout)
        return;
    pFrame->m_bInRecalcLayout = TRUE;
    if (bAdjustDocking)
        dockMgr.AdjustDockingLayout(nullptr);
    dockMgr.RecalcLayout(bNotify);
    // This comes after the dock manager's layout because the view is placed on the client area
    // that the layout leaves.
    PlacePreviewView(pFrame, dockMgr);
    pFrame->m_bInRecalcLayout = FALSE;
}

void ole_frame::OnSetPreviewMode(CFrameWnd* pFrame, CZaraDockManager& dockMgr, BOOL bPreview,
                                 CPrintPreviewState* pState, const std::function<void()>& baseProc)
{
    frame_wnd::SetPreviewMode(dockMgr, bPreview, pState, baseProc);
    pFrame->RecalcLayout(TRUE);
}

BOOL ole_frame::CreateControlBars(COleIPFrameWnd* pFrame, CFrameWnd* pWndFrame)
{
    if (pWndFrame != nullptr && pWndFrame->IsKindOf(RUNTIME_CLASS(CZaraOleCntrFrameWnd)))
        return TRUE;
    CZaraOleCntrFrameWnd* pNew = new CZaraOleCntrFrameWnd(pFrame);
    HWND hwnd = nullptr;
    if (pFrame->m_pMainFrame != nullptr) {
        // Detach has to come before delete: the destructor of a CWnd that still holds its handle
        // would destroy the container's window. The new object then takes over the same handle.
        hwnd = pFrame->m_pMainFrame->Detach();
        delete pFrame->m_pMainFrame;
    }
    pFrame->m_pMainFrame = pNew;
    if (hwnd != nullptr)
        pNew->Attach(hwnd);
    // The dock manager is created after Attach, so that a window handed over is already in place.
    pNew->GetDockManager()->Create(pNew);
    return TRUE;
}

void ole_frame::OnIdleUpdate(COleIPFrameWnd* pFrame, CZaraDockManager& dockMgr, WPARAM wParam, LPARAM lParam)
{
    dockMgr.SendMessageToMiniFrames(WM_IDLEUPDATECMDUI, 0, 0);
    if (CZaraOleCntrFrameWnd* pContainer = DYNAMIC_DOWNCAST(CZaraOleCntrFrameWnd, pFrame->m_pMainFrame))
        pContainer->OnIdleUpdateCmdUI(wParam, lParam);
}

void ole_frame::OnClosePopupMenu(CZaraDockManager& dockMgr, CZaraPopupMenu* pMenuPopup)
{
    if (pMenuPopup != nullptr && CZaraPopupMenu::m_pActivePopupMenu == pMenuPopup)
        CZaraPopupMenu::m_pActivePopupMenu = nullptr;
    // This runs for each popup that closes, even when it is null or not the active one.
    dockMgr.ResetBarsMenuShown();
}
