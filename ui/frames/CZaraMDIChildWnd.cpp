/*
 * Runs an MDI child window that can be a tabbed, grouped or free captioned child and that lays out
 * docking bars of its own. PreCreateWindow ties the dock manager to the child, OnCreate caches the
 * MDI frame in m_pMDIFrame, and OnDestroy undoes the registrations made there. Sizes pass from
 * OnSize to the dock manager and then to AdjustClientArea, which places either a hosted docking
 * bar or the first pane. The WS_SYSMENU style bit switches the form: without it the child fills
 * the MDI client, with it OnStyleChanged restores m_rectOriginal. Titles, icons and activation are
 * passed on to the frame's tabs and the taskbar preview.
 */
#include "CZaraMDIChildWnd.h"

#include "CZaraDockingControlBar.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraPopupMenu.h"
#include "CZaraPrintPreviewView.h"
#include "CZaraVisualManager.h"
#include "ZaraFrameImplHelpers.h"
#include "ZaraFrameWndShared.h"
#include "ZaraTabWindowIcon.h"

#include <afxext.h>
#include <afxres.h>

namespace {

// One activation at a time does the frame-wide steps.
BOOL s_bInMDIActivate = FALSE;

// The bits OnSize gives a restored child that has a notify hook. They include WS_SYSMENU
// (0x00080000), so adding them to a child without it also runs the captioned branch of
// OnStyleChanged.
const DWORD kOverlappedCaptionBits = 0x00CF0000;

// A child's own tab icon is the one the menu of tabs shows for it.
const bool s_bTabIconRegistered = [] {
    // Registered during static initialisation; the bool is there to give the call an initialiser
    // to run in. A window of another class gets a null icon.
    zara::SetTabWindowIconFn([](CWnd* pWnd) -> HICON {
        auto* pChild = DYNAMIC_DOWNCAST(CZaraMDIChildWnd, pWnd);
        return pChild != nullptr ? pChild->GetIconForTab() : nullptr;
    });
    return true;
}();

}  // namespace

// The runtime class declared here lets a document template create the child by itself, and the
// DYNAMIC_DOWNCAST tests in this code depend on it.
IMPLEMENT_DYNCREATE(CZaraMDIChildWnd, CMDIChildWnd)

// clang-format off
BEGIN_MESSAGE_MAP(CZaraMDIChildWnd, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_MDIACTIVATE()
    ON_WM_SIZE()
    ON_WM_SIZING()
    ON_WM_DESTROY()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_GETMINMAXINFO()
    ON_WM_NCPAINT()
    ON_WM_NCACTIVATE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_NCHITTEST()
    ON_WM_NCCALCSIZE()
    ON_WM_ERASEBKGND()
    ON_WM_SHOWWINDOW()
    ON_WM_SYSCOMMAND()
    ON_WM_CLOSE()
    ON_WM_NCRBUTTONUP()
    ON_WM_PARENTNOTIFY()
    ON_MESSAGE(WM_SETTEXT, &CZaraMDIChildWnd::OnSetText)
    ON_MESSAGE(WM_SETICON, &CZaraMDIChildWnd::OnSetIcon)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CZaraMDIChildWnd::OnIdleUpdateCmdUI)
    ON_WM_STYLECHANGED()
    ON_REGISTERED_MESSAGE(ZARA_CHANGEVISUALMANAGER, &CZaraMDIChildWnd::OnChangeVisualManager)
END_MESSAGE_MAP()
// clang-format on

CZaraMDIChildWnd::CZaraMDIChildWnd()
    : m_pGroup(nullptr),
      m_frameImpl(this),
      m_bRemoving(FALSE),
      m_bLastSizeMaximized(FALSE),
      m_bMinimized(FALSE),
      m_pHostedBar(nullptr),
      m_bTaskbarThumbnailClip(TRUE),
      m_pMDIFrame(nullptr),
      m_bActive(FALSE)
{
}

CZaraMDIChildWnd::~CZaraMDIChildWnd() = default;

// Without a cached frame the answer is FALSE, so a FALSE does not prove that m_pMDIFrame can be
// used: callers that go on to the frame test the pointer as well.
BOOL CZaraMDIChildWnd::IsGroupedMode() const
{
    return m_pMDIFrame != nullptr && m_pMDIFrame->IsGroupedMode();
}

// ---------------------------------------------------------------------------
// Creation and destruction

BOOL CZaraMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Must come before the window exists, since messages sent during creation, such as WM_SIZE,
    // already reach handlers that use the dock manager. MFC can call PreCreateWindow more than
    // once for one window, so anything added here has to bear repeating.
    m_dockMgr.Create(this);
    m_frameImpl.m_pDockManager = &m_dockMgr;
    return CMDIChildWnd::PreCreateWindow(cs);
}

// Sizes the child so that its client area, not its outer frame, covers the MDI client; the borders
// end up outside and are clipped. With a client of 800 x 600 and borders of 8 left, 30 top, 8
// right and 8 bottom, the window rectangle becomes (-8, -30, 808, 608).
void CZaraMDIChildWnd::FillMDIClient(BOOL bSkipEmpty)
{
    const HWND hwndClient = ::GetParent(GetSafeHwnd());
    CRect rectClient;
    ::GetClientRect(hwndClient, rectClient);
    // An MDI client without a size yet gives (0, 0, 0, 0). With bSkipEmpty the child then keeps
    // its size instead of shrinking to its borders.
    if (bSkipEmpty && rectClient.IsRectNull())
        return;
    // Grown by the child's own non-client borders.
    CRect rectWindow, rectInside;
    GetWindowRect(rectWindow);
    GetClientRect(rectInside);
    ClientToScreen(rectInside);
    rectClient.left -= rectInside.left - rectWindow.left;
    rectClient.top -= rectInside.top - rectWindow.top;
    rectClient.right += rectWindow.right - rectInside.right;
    rectClient.bottom += rectWindow.bottom - rectInside.bottom;
    SetWindowPos(nullptr, rectClient.left, rectClient.top, rectClient.Width(), rectClient.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

int CZaraMDIChildWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Cached first, because the IsGroupedMode test below reads it. It stays null under a frame of
    // another class, hence the null tests in the other handlers.
    m_pMDIFrame = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, GetMDIFrame());
    m_frameImpl.m_bHasBorder = (lpCreateStruct->style & WS_BORDER) != 0;
    m_frameImpl.m_bHasCaption = (lpCreateStruct->style & WS_CAPTION) != 0;

    // No system menu marks a tabbed child. It is brought to full size with the client's redraw
    // off, so the size it was created with is not seen.
    if ((lpCreateStruct->style & WS_SYSMENU) == 0) {
        const HWND hwndClient = ::GetParent(GetSafeHwnd());
        ::SendMessageW(hwndClient, WM_SETREDRAW, FALSE, 0);
        // Kept for OnStyleChanged, which puts the child back here when it gains a caption.
        // Position (10, 20) with size 300 x 200 is stored as (10, 20, 310, 220).
        m_rectOriginal.SetRect(lpCreateStruct->x, lpCreateStruct->y, lpCreateStruct->x + lpCreateStruct->cx,
                               lpCreateStruct->y + lpCreateStruct->cy);
        if (m_pMDIFrame != nullptr && !IsGroupedMode())
            FillMDIClient(FALSE);
        ::SendMessageW(hwndClient, WM_SETREDRAW, TRUE, 0);
    }
    if (CMDIChildWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // A new child ends the frame's print preview.
    if (m_pMDIFrame != nullptr && m_pMDIFrame->m_frameImpl.IsPrintPreview())
        m_pMDIFrame->SendMessage(WM_CLOSE);
    CZaraFrameImpl::AddFrame(this);
    RegisterTaskbarTab(nullptr);
    // Posted rather than sent, so it is handled once creation is over and OnChangeVisualManager
    // can pass it to views that exist by then.
    PostMessage(ZARA_CHANGEVISUALMANAGER);
    if (HasTaskbarTab())
        InvalidateTaskbarPreview();
    return 0;
}

void CZaraMDIChildWnd::OnDestroy()
{
    // A frame told of this child's print preview must not send to it later.
    for (CZaraMDIFrameWnd* pFrame : {DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, AfxGetMainWnd()), m_pMDIFrame}) {
        // OnSetPreviewMode records the child in the main frame, which differs from m_pMDIFrame
        // when the child sits in a detached frame, so both are cleared. If they are the same
        // frame, the second pass finds nothing left to do.
        if (pFrame != nullptr && pFrame->m_pPreviewChild == this)
            pFrame->m_pPreviewChild = nullptr;
    }
    UnregisterTaskbarTab(TRUE);
    if (m_pMDIFrame != nullptr) {
        if (m_pMDIFrame->m_frameImpl.IsPrintPreview())
            m_pMDIFrame->SendMessage(WM_CLOSE);
        CloseBackstageView(m_pMDIFrame);
    }
    // Must precede the destruction of the child's windows below: a bar that is still a child
    // window then would be destroyed along with them.
    GiveBackHostedBar();
    CZaraFrameImpl::RemoveFrame(this);
    // The handles are gathered before the first DestroyWindow, because destroying a mini frame can
    // change the list being walked. Handles are kept instead of pointers, as IsWindow can still
    // test them after an object has been deleted.
    CArray<HWND, HWND> miniFrames;
    for (POSITION pos = m_dockMgr.GetMiniFrames().GetHeadPosition(); pos != nullptr;) {
        CWnd* pMiniFrame = DYNAMIC_DOWNCAST(CWnd, m_dockMgr.GetMiniFrames().GetNext(pos));
        if (pMiniFrame != nullptr && pMiniFrame->GetSafeHwnd() != nullptr)
            miniFrames.Add(pMiniFrame->GetSafeHwnd());
    }
    for (INT_PTR i = 0; i < miniFrames.GetSize(); i++) {
        if (::IsWindow(miniFrames[i]))
            ::DestroyWindow(miniFrames[i]);
    }
    frame_wnd::DestroyChildWindows(this);
    m_pGroup = nullptr;
    CMDIChildWnd::OnDestroy();
}

BOOL CZaraMDIChildWnd::CloseBackstageView(CZaraMDIFrameWnd* pMDIFrame)
{
    return pMDIFrame != nullptr && pMDIFrame->CloseBackstageView();
}

// ---------------------------------------------------------------------------
// Activation, keys and commands

BOOL CZaraMDIChildWnd::PreTranslateMessage(MSG* pMsg)
{
    // An open popup menu of the library takes the keys.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_pMDIFrame != nullptr &&
        CZaraPopupMenu::GetActive() != nullptr)
        return FALSE;
    // Escape ends a drag of the child's tab.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_pGroup != nullptr &&
        CWnd::GetCapture() == m_pGroup)
        m_pGroup->PostMessage(WM_CANCELMODE);
    // Escape during a tab drag gets here too, since the cancel is posted and the key itself is not
    // swallowed. A key pressed with a popup menu open has already left with FALSE and skips this
    // child's accelerators.
    return CMDIChildWnd::PreTranslateMessage(pMsg);
}

// Both the child losing activation and the one gaining it receive this message. The mini frames
// and m_bActive are updated before the guard, so they stay right in nested calls as well.
void CZaraMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    m_dockMgr.ShowMiniFrames(bActivate);
    m_bActive = bActivate;
    // The flag is shared by all children. ActivateTab can activate a child in turn, and that
    // nested call must not start the tab, taskbar and layout steps again while the outer one is
    // still in them.
    if (!s_bInMDIActivate) {
        s_bInMDIActivate = TRUE;
        CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
        if (bActivate && m_pMDIFrame != nullptr && pActivateWnd != nullptr &&
            !m_pMDIFrame->m_clientArea.ActivateTab(pActivateWnd->GetSafeHwnd())) {
            // The frame went, and this document with it.
            s_bInMDIActivate = FALSE;
            // The object may be deleted by now, so no member may be touched on the way out. The
            // static flag still has to be cleared first, or later activations of other children
            // would skip the frame-wide steps.
            return;
        }
        if (IsTaskbarTabsEnabled() && HasTaskbarTab()) {
            InvalidateTaskbarPreview();
            if (auto* pOther = DYNAMIC_DOWNCAST(CZaraMDIChildWnd, pDeactivateWnd))
                pOther->InvalidateTaskbarPreview();
            SetTaskbarTabActive();
        }
        // An OLE in-place frame changes the frame's bars: lay them out anew.
        if (bActivate && m_pMDIFrame != nullptr &&
            (m_pMDIFrame->m_pNotifyHook != nullptr || m_pNotifyHook != nullptr)) {
            g_globalUtils.ForceAdjustLayout(&m_pMDIFrame->m_dockMgr, TRUE, FALSE, TRUE);
            if (!m_pMDIFrame->m_frameImpl.OnChangeVisualManager()) {
                // The frame went, and this document with it.
                s_bInMDIActivate = FALSE;
                return;
            }
        }
        s_bInMDIActivate = FALSE;
    }
    if (bActivate && (!IsTaskbarTabsEnabled() || !HasTaskbarTab()))
        SetTaskbarThumbnailClip(CRect());
    // Leaving a previewing child ends its preview.
    if (!bActivate && m_dockMgr.IsPrintPreviewValid())
        PostMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    // The application hears that the user works in a detached frame.
    CZaraMDIFrameWnd* pTearOff = CZaraFrameImpl::GetTearOffMDIFrame();
    CZaraMDIFrameWnd* pMain = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, AfxGetMainWnd());
    // Sent when the child's own frame is the detached one. It is posted, so the main frame handles
    // it after this activation has finished.
    if (bActivate && pTearOff != nullptr && pTearOff == m_pMDIFrame && pMain != nullptr)
        pMain->PostMessage(CZaraMDIFrameWnd::ZARA_ON_ACTIVATE_MDI_TEAR_OFF_FRAME, TRUE,
                           reinterpret_cast<LPARAM>(pTearOff));
}

// Works in two ways. With the redraw lock, the show command goes through unchanged; when
// m_bSkipRedrawLock is set, the command is first adapted to the child's tabbed or grouped state.
void CZaraMDIChildWnd::ActivateFrame(int nCmdShow)
{
    if (!CZaraMDIFrameWnd::m_bSkipRedrawLock) {
        // With the client's redraw off, the steps of the activation are not painted one by one.
        // Switching it on again does not repaint what was missed, so an explicit RedrawWindow has
        // to follow.
        const HWND hwndClient = ::GetParent(GetSafeHwnd());
        ::SendMessageW(hwndClient, WM_SETREDRAW, FALSE, 0);
        CMDIChildWnd::ActivateFrame(nCmdShow);
        ::SendMessageW(hwndClient, WM_SETREDRAW, TRUE, 0);
        ::RedrawWindow(hwndClient, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
        return;
    }
    if (IsTabbedChild())
        nCmdShow = SW_SHOWMAXIMIZED;
    // Tested after the tabbed case on purpose: a child that meets both conditions ends with
    // SW_SHOWNORMAL, as a group does not show its children maximized.
    if (IsGroupedMode())
        nCmdShow = SW_SHOWNORMAL;
    CMDIChildWnd::ActivateFrame(nCmdShow);
}

BOOL CZaraMDIChildWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Commands go first to the detached frame the user works in.
    CZaraMDIFrameWnd* pTearOff = CZaraFrameImpl::GetTearOffMDIFrame();
    // The child's own frame is left out because an MDI frame routes commands to its active child,
    // which would lead straight back here.
    if (pTearOff != nullptr && pTearOff->GetSafeHwnd() != nullptr && pTearOff != m_pMDIFrame &&
        pTearOff->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// The system uses the low four bits of the command itself, so they are masked off before
// comparing: 0xF102 & 0xFFF0 gives 0xF100, which is SC_KEYMENU.
void CZaraMDIChildWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Alt+- has no system menu to open in a tabbed child.
    if ((nID & 0xFFF0) == SC_KEYMENU && (GetSystemMenu(FALSE) == nullptr || IsTabbedChild()))
        return;
    CMDIChildWnd::OnSysCommand(nID, lParam);
}

void CZaraMDIChildWnd::OnClose()
{
    // In a detached frame the document's questions belong to that frame.
    CZaraMDIFrameWnd* pTop = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, GetTopLevelFrame());
    if (pTop != nullptr && pTop->m_bDetached) {
        // Holds for the whole close, including a save prompt. Its destructor puts the former
        // routing frame back and uses nothing of this child, which may be destroyed by then.
        CPushRoutingFrame push(pTop);
        CMDIChildWnd::OnClose();
        return;
    }
    CMDIChildWnd::OnClose();
}

LRESULT CZaraMDIChildWnd::OnIdleUpdateCmdUI(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    m_dockMgr.SendMessageToMiniFrames(WM_IDLEUPDATECMDUI, 0, 0);
    return 0;
}

LRESULT CZaraMDIChildWnd::OnChangeVisualManager(WPARAM wParam, LPARAM lParam)
{
    if (m_pMDIFrame != nullptr && !IsGroupedMode()) {
        // As with the frame in OnMDIActivate, FALSE means the window went, so the views are not
        // told and no member is used afterwards.
        if (!m_frameImpl.OnChangeVisualManager())
            return 0;
        CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
        if (m_frameImpl.IsOwnerDrawCaption() && !pLook->IsDwmCaptionSupported())
            pLook->OnUpdateNcActiveState(this, m_pMDIFrame->MDIGetActive() == this);
    }
    m_frameImpl.SendMessageToViews(ZARA_CHANGEVISUALMANAGER, wParam, lParam);
    return 0;
}

// ---------------------------------------------------------------------------
// Size and layout

void CZaraMDIChildWnd::OnSize(UINT nType, int cx, int cy)
{
    // While m_bRemoving is set, sizes are neither laid out nor recorded: m_bMinimized and
    // m_bLastSizeMaximized keep their earlier values.
    if (m_bRemoving)
        return;
    InvalidateTaskbarPreview();
    m_bMinimized = nType == SIZE_MINIMIZED;
    if (m_frameImpl.IsOwnerDrawCaption()) {
        if (m_pMDIFrame == nullptr || IsGroupedMode()) {
            // A grouped child has no shaped frame, so a region left from its time as a free child
            // is dropped; otherwise it would go on clipping the window.
            if (m_frameImpl.m_bIsWindowRgn) {
                SetWindowRgn(nullptr, TRUE);
                m_frameImpl.m_bIsWindowRgn = FALSE;
            }
        } else {
            if (!frame_wnd::UpdateRegionAfterSize(this, m_frameImpl))
                return;  // the look closed the window as it set its region
        }
    }
    // Going into or out of the maximized state needs a full RecalcLayout. Maximizing sets
    // m_bLastSizeMaximized; the SIZE_RESTORED that follows still finds it set, recalculates once
    // more and clears it; the next plain resize then takes the lighter branch below.
    if (m_bMinimized || nType == SIZE_MAXIMIZED || m_bLastSizeMaximized) {
        CMDIChildWnd::OnSize(nType, cx, cy);
        if (nType == SIZE_MAXIMIZED || (nType == SIZE_RESTORED && m_bLastSizeMaximized))
            RecalcLayout(TRUE);
        const BOOL bTabs = m_pMDIFrame != nullptr && m_pMDIFrame->GetSpecialMode();
        if (m_pNotifyHook != nullptr && nType == SIZE_RESTORED && !bTabs)
            ModifyStyle(0, kOverlappedCaptionBits);
        m_bLastSizeMaximized = nType == SIZE_MAXIMIZED;
    } else {
        // CFrameWnd::OnSize calls RecalcLayout by itself. The dock manager's recalculation is held
        // back around it, and AdjustDockingLayout does the work for the new size. The two
        // SuppressRecalc calls must stay paired.
        m_dockMgr.SuppressRecalc(TRUE);
        CMDIChildWnd::OnSize(nType, cx, cy);
        AdjustDockingLayout(nullptr);
        m_dockMgr.SuppressRecalc(FALSE);
    }
    m_frameImpl.UpdateCaption();
}

void CZaraMDIChildWnd::OnSizing(UINT /*fwSide*/, LPRECT pRect)
{
    Default();
    CRect rectWindow;
    GetWindowRect(rectWindow);
    const CRect rectNew(pRect);
    // The window still has its old size here, as pRect is just the proposal. Going from 400 x 300
    // to 420 x 300 adjusts the bars; a proposal of equal size leaves them alone.
    if (rectNew.Size() != rectWindow.Size())
        AdjustDockingLayout(nullptr);
}

// Normally the dock manager places the bars and AdjustClientArea the content. During a preview or
// with a notify hook, a CZaraPrintPreviewView gets the area left by the bars, and another active
// view fills the client area if this child is the active one. In the remaining cases just the
// content is placed.
void CZaraMDIChildWnd::RecalcLayout(BOOL bNotify)
{
    if (m_bInRecalcLayout || m_bMinimized)
        return;
    // Moving windows below can call for a layout again, and the flag turns such calls away. It is
    // reset at the very end, so a return added in between would stop further layouts.
    m_bInRecalcLayout = TRUE;
    CView* pActiveView = GetActiveView();
    if (!m_dockMgr.IsPrintPreviewValid() && m_pNotifyHook == nullptr) {
        m_dockMgr.RecalcLayout(bNotify);
        AdjustClientArea();
    } else if (pActiveView != nullptr && pActiveView->IsKindOf(RUNTIME_CLASS(CZaraPrintPreviewView))) {
        m_dockMgr.RecalcLayout(bNotify);
        const CRect rect = m_dockMgr.GetClientAreaBounds();
        pActiveView->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                  SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (pActiveView != nullptr) {
        CFrameWnd* pParentFrame = GetParentFrame();
        if (pParentFrame == nullptr || pParentFrame->GetActiveFrame() != this || !m_bActive) {
            AdjustClientArea();
        } else {
            // The active child's pane fills the whole client area, bars or not.
            CWnd* pPane = GetDlgItem(m_dockMgr.IsPrintPreviewValid() ? AFX_IDW_PANE_SAVE : AFX_IDW_PANE_FIRST);
            // A splitter in the pane slot is sized as a whole, since it arranges its own views.
            // During a preview MFC gives the first pane the id AFX_IDW_PANE_SAVE, which is why the
            // lookup depends on the preview state.
            CWnd* pTarget = pPane != nullptr && pPane->IsKindOf(RUNTIME_CLASS(CSplitterWnd)) ? pPane : pActiveView;
            CFrameWnd* pViewFrame = pActiveView->GetParentFrame();
            CRect rectClient;
            (pViewFrame != nullptr ? static_cast<CWnd*>(pViewFrame) : this)->GetClientRect(rectClient);
            pTarget->SetWindowPos(nullptr, 0, 0, rectClient.Width(), rectClient.Height(),
                                  SWP_NOZORDER | SWP_NOACTIVATE);
        }
    } else {
        AdjustClientArea();
    }
    m_bInRecalcLayout = FALSE;
}

void CZaraMDIChildWnd::AdjustDockingLayout(HDWP hdwp)
{
    // With layout switched off, the content stays where it is along with the bars. RecalcLayout
    // does not make this test itself.
    if (!m_dockMgr.IsLayoutEnabled())
        return;
    m_dockMgr.AdjustDockingLayout(hdwp);
    AdjustClientArea();
}

void CZaraMDIChildWnd::AdjustClientArea()
{
    // Without a hosted bar the content is the window with the first pane's id. Before such a
    // window has been created there is nothing to place, and the call does nothing.
    CWnd* pContent = HostsBar() ? m_pHostedBar : GetDlgItem(AFX_IDW_PANE_FIRST);
    if (pContent != nullptr)
        frame_wnd::PlaceContent(pContent, frame_wnd::ContentRect(m_dockMgr, m_rectBorder));
}

// ---------------------------------------------------------------------------
// A docking bar as the child's content

BOOL CZaraMDIChildWnd::HostsBar() const
{
    // The pointer alone is not enough, because it can still be set after the bar has gone to
    // another parent. The bar has to have a window, be marked as tabbed and be a direct child of
    // this one.
    return m_pHostedBar != nullptr && m_pHostedBar->GetSafeHwnd() != nullptr && m_pHostedBar->IsMDITabbed() &&
           m_pHostedBar->GetParent() == this;
}

void CZaraMDIChildWnd::AttachTabbedDocumentBar(CZaraDockingControlBar* pBar)
{
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    m_pHostedBar = pBar;
    // The bar remembers its docking place, leaves it and loses its caption.
    pBar->ReparentBar(this, 0);
    pBar->SetMDITabbed(TRUE);
    // Nothing is moved or resized. SWP_FRAMECHANGED makes the system measure the bar's non-client
    // area again, now that it has no caption.
    pBar->SetWindowPos(nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pBar->ShowWindow(SW_SHOW);
    if (m_pMDIFrame != nullptr)
        m_pMDIFrame->m_dockMgr.RemoveHiddenTabbedDocument(pBar);
    // Comes last because HostsBar needs both the new parent and the tabbed mark. Called earlier,
    // it would place the first pane instead of the bar.
    AdjustClientArea();
}

void CZaraMDIChildWnd::GiveBackHostedBar()
{
    CZaraDockingControlBar* pBar = m_pHostedBar;
    // The handle must lead back to this very object. A bar without a window yields null from the
    // handle map and ends here too, with m_pHostedBar left as it was.
    if (pBar == nullptr || CWnd::FromHandlePermanent(pBar->GetSafeHwnd()) != pBar)
        return;
    // Cleared before the bar is hidden and moved, so that a layout run caused by those steps no
    // longer treats it as this child's content.
    m_pHostedBar = nullptr;
    // Closing with the frame, the bar goes with the child's windows.
    if (pBar->GetParent() != this || m_pMDIFrame == nullptr || m_pMDIFrame->m_bInClose)
        return;
    // Still a tabbed document: the dock manager offers it again.
    pBar->ShowWindow(SW_HIDE);
    // Takes the bar out of the child's window tree, so that it survives the destruction in
    // OnDestroy. It is hidden beforehand and so does not appear in the dock site.
    pBar->SetParent(pBar->GetDockSite());
    m_pMDIFrame->m_dockMgr.AddHiddenTabbedDocument(pBar);
}

// The message word carries the event in its low half and the child's id in its high half, hence
// LOWORD. The system sends it before the window is destroyed, so the bar's handle can still be
// compared.
void CZaraMDIChildWnd::OnParentNotify(UINT message, LPARAM lParam)
{
    // The hosted bar destroyed on its own (it may delete itself with its
    // window): nothing may reach it through this child afterwards.
    if (LOWORD(message) == WM_DESTROY && m_pHostedBar != nullptr &&
        reinterpret_cast<HWND>(lParam) == m_pHostedBar->GetSafeHwnd())
        m_pHostedBar = nullptr;
    CMDIChildWnd::OnParentNotify(message, lParam);
}

void CZaraMDIChildWnd::OnNcRButtonUp(UINT nHitTest, CPoint point)
{
    // The caption offers the hosted bar's own menu.
    if (nHitTest == HTCAPTION && !IsZoomed() && HostsBar() && m_pHostedBar->OnShowControlBarMenu(point))
        return;
    CMDIChildWnd::OnNcRButtonUp(nHitTest, point);
}

void CZaraMDIChildWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    if (CZaraMDIFrameWnd* pMain = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, AfxGetMainWnd()))
        pMain->m_pPreviewChild = bPreview ? this : nullptr;
    // The CFrameWnd version is handed over as a callback, which leaves its timing to the helper.
    // The layout calls come afterwards because RecalcLayout chooses its branch by the dock
    // manager's preview state.
    frame_wnd::SetPreviewMode(m_dockMgr, bPreview, pState, [&] { CFrameWnd::OnSetPreviewMode(bPreview, pState); });
    AdjustDockingLayout(nullptr);
    RecalcLayout(TRUE);
}

void CZaraMDIChildWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    // Full screen of a frame without tabs sets the limits itself.
    if (m_pMDIFrame != nullptr && m_pMDIFrame->m_frameImpl.m_FullScreenMgr.IsFullScreen() &&
        !m_pMDIFrame->GetSpecialMode()) {
        m_pMDIFrame->m_frameImpl.m_FullScreenMgr.LimitMinMaxInfo(lpMMI);
        return;
    }
    Default();
}

void CZaraMDIChildWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    // The region is looked at when the frame itself changed; for a plain change of size OnSize
    // does it.
    if ((lpwndpos->flags & SWP_FRAMECHANGED) != 0) {
        if (m_pMDIFrame != nullptr && !IsGroupedMode()) {
            if (!m_frameImpl.UpdateWindowRegion(lpwndpos))
                return;  // the frame went, and this document with it
        } else if (m_frameImpl.m_bIsWindowRgn) {
            SetWindowRgn(nullptr, TRUE);
            m_frameImpl.m_bIsWindowRgn = FALSE;
        }
    }
    // Must be reached while the window lives: the default handling of this message is what sends
    // WM_SIZE and WM_MOVE, so without it OnSize would not run.
    Default();
}

void CZaraMDIChildWnd::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    Default();
    // Only a tabbed child has a taskbar tab.
    if (IsTaskbarTabsEnabled())
        RegisterTaskbarTab(nullptr);
    else
        UnregisterTaskbarTab(TRUE);
    // The exclusive or leaves the bits that changed. Old 0x00080000 against new 0 leaves
    // WS_SYSMENU set and goes on; a change in other bits alone stops here, after the taskbar tab
    // has been updated.
    if (nStyleType != GWL_STYLE || ((lpStyleStruct->styleOld ^ lpStyleStruct->styleNew) & WS_SYSMENU) == 0)
        return;
    CWnd* pClientArea = m_pMDIFrame != nullptr ? &m_pMDIFrame->m_clientArea : nullptr;
    const BOOL bClientArea = pClientArea != nullptr && pClientArea->GetSafeHwnd() != nullptr;
    if ((lpStyleStruct->styleNew & WS_SYSMENU) == 0) {
        // Becoming a tabbed child: its captioned rectangle is kept.
        if ((lpStyleStruct->styleOld & (WS_MAXIMIZE | WS_MINIMIZE)) == 0) {
            // Turned into the MDI client's coordinates, which SetWindowPos expects for a child
            // window. With the client at screen (100, 80), a window at (150, 130, 450, 330) is
            // stored as (50, 50, 350, 250). A maximized or minimized child skips this and keeps
            // the rectangle stored earlier.
            GetWindowRect(m_rectOriginal);
            ::MapWindowPoints(nullptr, ::GetParent(GetSafeHwnd()), reinterpret_cast<POINT*>(&m_rectOriginal), 2);
        }
        // The sunken edge goes with captioned children: it is removed here and put back below when
        // the system menu returns.
        if (bClientArea && (pClientArea->GetExStyle() & WS_EX_CLIENTEDGE) != 0)
            pClientArea->ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
        if (!IsGroupedMode())
            FillMDIClient(TRUE);
        return;
    }
    // A grouped child's place is not changed by gaining a system menu, so edge, region and
    // rectangle are left alone.
    if (IsGroupedMode())
        return;
    if (bClientArea && (pClientArea->GetExStyle() & WS_EX_CLIENTEDGE) == 0)
        pClientArea->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    if (IsZoomed())
        return;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    if (pLook->IsOwnerDrawFrameCaption()) {
        // The window still has its tabbed size at this point, so the region is made for the
        // rectangle about to be restored. The current size serves when none was stored.
        CRect rectWindow = m_rectOriginal;
        if (rectWindow.IsRectEmpty())
            GetWindowRect(rectWindow);
        if (!rectWindow.IsRectEmpty())
            m_frameImpl.m_bIsWindowRgn = pLook->OnSetWindowRegion(this, rectWindow.Size());
    } else {
        SetWindowRgn(nullptr, TRUE);
        m_frameImpl.m_bIsWindowRgn = FALSE;
    }
    if (!m_rectOriginal.IsRectEmpty())
        SetWindowPos(nullptr, m_rectOriginal.left, m_rectOriginal.top, m_rectOriginal.Width(),
                     m_rectOriginal.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CZaraMDIChildWnd::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CMDIChildWnd::OnShowWindow(bShow, nStatus);
    // One pixel wider and back: the look-drawn non-client area is measured anew.
    if (bShow && !IsGroupedMode() && !IsZoomed() && m_frameImpl.IsOwnerDrawCaption() &&
        (GetStyle() & WS_BORDER) == 0 && GetActiveDocument() == nullptr) {
        CRect rectWindow;
        GetWindowRect(rectWindow);
        const UINT nFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
        // A width of 400 goes to 401 and back to 400. Asking directly for the size the window
        // already has would not make the system measure anything.
        SetWindowPos(nullptr, 0, 0, rectWindow.Width() + 1, rectWindow.Height(), nFlags);
        SetWindowPos(nullptr, 0, 0, rectWindow.Width(), rectWindow.Height(), nFlags);
    }
}

// ---------------------------------------------------------------------------
// Caption and non-client area

void CZaraMDIChildWnd::RefreshClientTabs(BOOL bShowActive)
{
    // A title or icon that changes before OnCreate has cached the frame, or while there is no
    // client area window, refreshes nothing.
    if (m_pMDIFrame != nullptr && m_pMDIFrame->m_clientArea.GetSafeHwnd() != nullptr)
        m_pMDIFrame->m_clientArea.RefreshTabs(bShowActive);
}

LRESULT CZaraMDIChildWnd::OnSetText(WPARAM /*wParam*/, LPARAM lParam)
{
    // Default stores the text, so it must run before the refresh: GetTitleForTab reads the title
    // back from the window.
    const LRESULT lResult = Default();
    RefreshClientTabs(TRUE);
    m_frameImpl.OnSetText(reinterpret_cast<LPCTSTR>(lParam));
    if (IsTaskbarTabsEnabled() && HasTaskbarTab())
        m_wndTaskbarTab.SetWindowText(GetTaskbarTabText());
    return lResult;
}

LRESULT CZaraMDIChildWnd::OnSetIcon(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // Default stores the new icon before the tabs ask for it through GetIconForTab. Its result is
    // the previous icon, which the sender of the message expects back.
    const LRESULT lResult = Default();
    RefreshClientTabs(FALSE);
    return lResult;
}

void CZaraMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (!m_frameImpl.IsOwnerDrawCaption() || !IsWindowVisible() || IsZoomed()) {
        CMDIChildWnd::OnUpdateFrameTitle(bAddToTitle);
        RefreshClientTabs(FALSE);
        return;
    }
    // The base class may leave the title as it was. Comparing the text before and after limits the
    // repaint of the look-drawn caption to real changes.
    CString strBefore, strAfter;
    GetWindowText(strBefore);
    CMDIChildWnd::OnUpdateFrameTitle(bAddToTitle);
    GetWindowText(strAfter);
    if (strBefore != strAfter)
        SendMessage(WM_NCPAINT);
    RefreshClientTabs(FALSE);
}

void CZaraMDIChildWnd::OnNcPaint()
{
    // The helper's OnNcPaint does the painting and therefore stands last, after the cheap tests.
    // When it returns FALSE, the system paints the frame.
    if (!IsGroupedMode() && !IsZoomed() && m_frameImpl.IsOwnerDrawCaption() && m_frameImpl.OnNcPaint())
        return;
    Default();
}

BOOL CZaraMDIChildWnd::OnNcActivate(BOOL bActive)
{
    BOOL bResult = FALSE;
    // The base call is made in both branches, because its result tells the system whether the
    // change of the caption may go ahead.
    if (!m_frameImpl.OnNcActivate(bActive)) {
        bResult = CMDIChildWnd::OnNcActivate(bActive);
    } else {
        // The look paints the caption: the system's own painting stays unseen.
        SetRedraw(FALSE);
        bResult = CMDIChildWnd::OnNcActivate(bActive);
        SetRedraw(TRUE);
        // Switching redraw on does not repaint by itself, and RDW_FRAME is needed to include the
        // caption and borders.
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    }
    InvalidateTaskbarPreview();
    return bResult;
}

void CZaraMDIChildWnd::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    m_frameImpl.OnNcMouseMove(nHitTest, point);
    Default();
}

void CZaraMDIChildWnd::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    m_frameImpl.OnMouseMove(point);
    Default();
}

void CZaraMDIChildWnd::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    // FALSE from the helper keeps the click from the default handling. Mouse moves, by contrast,
    // are passed on whatever the helper does with them.
    if (m_frameImpl.OnLButtonDown(point))
        Default();
}

void CZaraMDIChildWnd::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    if (m_frameImpl.OnLButtonUp(point))
        Default();
}

LRESULT CZaraMDIChildWnd::OnNcHitTest(CPoint point)
{
    const UINT nHit = m_frameImpl.OnNcHitTest(point);
    // Zero is HTNOWHERE and serves here as "no answer", so the system decides in that case.
    return nHit != 0 ? static_cast<LRESULT>(nHit) : Default();
}

void CZaraMDIChildWnd::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* lpncsp)
{
    // A child without WS_BORDER has no system caption, as WS_CAPTION includes that bit, so room
    // for the drawn one is taken from the top. With a caption height of 23, a top of 100 becomes
    // 123. This is done before Default, which works out the client area from the changed
    // rectangle.
    if (!IsGroupedMode() && !IsZoomed() && m_frameImpl.IsOwnerDrawCaption() && (GetStyle() & WS_BORDER) == 0)
        lpncsp->rgrc[0].top += ::GetSystemMetrics(SM_CYCAPTION);
    Default();
}

BOOL CZaraMDIChildWnd::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Reports the background as erased without painting it; the content covers the client area,
    // and erasing first would make it flicker.
    return TRUE;
}

// ---------------------------------------------------------------------------
// Tab, list and navigator answers

CString CZaraMDIChildWnd::GetTitleForTab()
{
    CString strTitle;
    GetWindowText(strTitle);
    return strTitle;
}

HICON CZaraMDIChildWnd::GetIconForTab()
{
    // The window's own small icon wins over that of its class, and the result is null when there
    // is neither. The icon is not a copy, so callers must not destroy it.
    HICON hIcon = reinterpret_cast<HICON>(SendMessage(WM_GETICON, ICON_SMALL, 0));
    if (hIcon == nullptr)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(GetSafeHwnd(), GCLP_HICONSM));
    return hIcon;
}

COLORREF CZaraMDIChildWnd::GetColorForTab()
{
    // All bits set lies outside what RGB can produce (at most 0x00FFFFFF), so the value cannot be
    // mistaken for a real colour.
    return static_cast<COLORREF>(-1);
}

COLORREF CZaraMDIChildWnd::GetTextColorForTab()
{
    return static_cast<COLORREF>(-1);
}

BOOL CZaraMDIChildWnd::WantsTab()
{
    return TRUE;
}

// Tests the pointer and not HostsBar, so the child stays put for as long as a bar is recorded,
// even if that bar has another parent at the moment.
BOOL CZaraMDIChildWnd::CanTearOff()
{
    // A child that hosts a docking bar stays in its frame.
    return m_pHostedBar == nullptr;
}

BOOL CZaraMDIChildWnd::CanShowOnWindowList()
{
    return TRUE;
}

CString CZaraMDIChildWnd::GetRestoreName(CObject** ppState)
{
    // Callers may pass null when they want no state. The name is empty without a document and also
    // for a document that has not been saved yet.
    if (ppState != nullptr)
        *ppState = nullptr;
    CDocument* pDoc = GetActiveDocument();
    return pDoc != nullptr ? pDoc->GetPathName() : CString();
}

HICON CZaraMDIChildWnd::GetNavigatorInfo(CString& strLabel, CString& strDescription, HICON& hIcon,
                                         BOOL& bDestroyIcon)
{
    GetWindowText(strLabel);
    CDocument* pDoc = GetActiveDocument();
    strDescription = pDoc != nullptr ? pDoc->GetPathName() : CString();
    // For C:\docs\report.txt the label becomes report.txt and the description the whole path. An
    // unsaved document has no path, so the window title stays as the label.
    if (!strDescription.IsEmpty()) {
        WCHAR szName[_MAX_FNAME] = {}, szExt[_MAX_EXT] = {};
        _wsplitpath_s(strDescription, nullptr, 0, nullptr, 0, szName, _MAX_FNAME, szExt, _MAX_EXT);
        if (szName[0] != L'\0')
            strLabel = CString(szName) + szExt;
    }
    hIcon = GetIconForTab();
    // The icon belongs to the window or its class, so the caller is told not to destroy it.
    bDestroyIcon = FALSE;
    return hIcon;
}

// ---------------------------------------------------------------------------
// Bars and the dock manager

void CZaraMDIChildWnd::DockControlBar(CZaraBaseControlBar* pBar, UINT nDockBarID, LPCRECT /*lpRect*/)
{
    // As the dock manager does: no bar, nothing to dock.
    if (pBar == nullptr)
        return;
    // The stored word, not a narrowed answer (a tasks pane's "float only"):
    // only the float bit goes, the resize and close bits stay.
    const DWORD dwStyle = pBar->GetStoredControlBarStyleBits();
    if ((dwStyle & DARO_CBRS_FLOAT) != 0)
        pBar->SetControlBarStyle(dwStyle & ~static_cast<DWORD>(DARO_CBRS_FLOAT));
    // The style word was read before the float bit went, but the resize bit is the same in both. A
    // bar that can neither float nor resize is not docked and becomes a plain control bar of the
    // frame.
    if (pBar->CanFloat() || (dwStyle & DARO_CBRS_RESIZE) != 0) {
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        // The null stands in the place of a rectangle: the one passed by the caller is not used.
        m_dockMgr.DockControlBar(pBar, nDockBarID, nullptr);
    } else {
        AddControlBar(pBar, TRUE);
    }
}

BOOL CZaraMDIChildWnd::OnMoveMiniFrame(CWnd* pMiniFrame)
{
    // A window that is not a CZaraMiniFrameWnd reaches the dock manager as null.
    return OnMiniFrameMoved(DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pMiniFrame));
}

BOOL CZaraMDIChildWnd::OnMiniFrameMoved(CZaraMiniFrameWnd* pMiniFrame)
{
    return m_dockMgr.OnMoveMiniFrame(pMiniFrame);
}
