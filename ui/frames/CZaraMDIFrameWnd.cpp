/*
 * Runs an MDI frame whose documents can sit in tab groups and move out into detached frames of the
 * same family. Window messages go largely to a shared frame implementation, a dock manager and the
 * frame_wnd helpers, while tabs and groups belong to m_clientArea, the subclassed MDI client. A
 * child changes frames by being released from one client area, given a new parent and registered
 * again with the taskbar. Static window handles shared by the frames record the detached frame in
 * use and the one to reactivate after a command.
 */
#include "CZaraMDIFrameWnd.h"
#include "CZaraAliveCheck.h"

#include "CZaraGlobalData.h"
#include "CZaraMDIChildWnd.h"
#include "CZaraMenuBar.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraPopupMenu.h"
#include "CZaraUserToolsManager.h"
#include "CZaraToolBar.h"
#include "RegistryAccessor.h"
#include "ZaraDockingCursor.h"
#include "CZaraVisualManager.h"
#include "CZaraWorkspace.h"
#include "ZaraFrameImplHelpers.h"
#include "ZaraFrameWndShared.h"
#include "ZaraTabMessages.h"
#include "ZaraToolbarMessages.h"

#include <afxres.h>

namespace {

// The taskbar asks the children's proxy windows for their previews.
const UINT kDwmSendIconicThumbnail = 0x0323;
const UINT kDwmSendIconicLivePreviewBitmap = 0x0326;

// The registry index of the detached frame after the one at n (0: the
// first); the main frame's own index is left to the main frame.
int NextDetachedStateIndex(int n, int nMainIndex)
{
    // With main index 0 the sequence from 0 is 1, 2, 3. With main index 2 it is 1, 3, 4, so a
    // detached frame does not overwrite the main frame's state.
    ++n;
    return n == nMainIndex ? n + 1 : n;
}

// Works on a copy of the frame list, because f may add or remove frames while it runs. The
// pointers are not checked again before each call, so f must not destroy another frame that is
// still to be visited.
template <class F>
void ForEachDetachedFrame(F f)
{
    CArray<CZaraMDIFrameWnd*, CZaraMDIFrameWnd*> frames;
    const CList<CFrameWnd*, CFrameWnd*>& list = CZaraFrameImpl::GetFrameList();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        CZaraMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, list.GetNext(pos));
        if (pFrame != nullptr && pFrame->m_bDetached && pFrame->GetSafeHwnd() != nullptr)
            frames.Add(pFrame);
    }
    for (INT_PTR n = 0; n < frames.GetSize(); ++n)
        f(frames[n]);
}

}  // namespace

BOOL CZaraMDIFrameWnd::m_bSkipRedrawLock = TRUE;
// Written by OnNcActivate: a detached frame enters its handle here when it becomes active, and a
// frame that is not detached resets it to null. Deactivation alone leaves it set, so a detached
// frame stays on record while, for example, a dialog is in front.
HWND CZaraMDIFrameWnd::m_hwndLastActiveDetached = nullptr;
// Marks the detached frame to bring back once a command started in the main frame is done.
// OnActivate sets it, ReactivateTearOffFrame uses it up, and the idle handler has it dropped when
// no command follows.
HWND CZaraMDIFrameWnd::m_hwndDetachedToReactivate = nullptr;
// RegisterWindowMessage returns the same number for the same string throughout the session, so
// these messages cannot collide with other private message numbers. They are initialised before
// use in the message map below.
const UINT CZaraMDIFrameWnd::ZARA_REACTIVATE_DETACHED_FRAME =
    ::RegisterWindowMessageW(L"ZARA_REACTIVATE_DETACHED_FRAME");
const UINT CZaraMDIFrameWnd::ZARA_ON_ACTIVATE_MDI_TEAR_OFF_FRAME =
    ::RegisterWindowMessageW(L"ZARA_ON_ACTIVATE_MDI_TEAR_OFF_FRAME");
const UINT CZaraMDIFrameWnd::ZARA_SYNC_FRAME_OPTIONS = ::RegisterWindowMessageW(L"ZARA_SYNC_FRAME_OPTIONS");
const UINT CZaraMDIFrameWnd::ZARA_RESET_DETACHED_FRAME = ::RegisterWindowMessageW(L"ZARA_RESET_DETACHED_FRAME");
const UINT CZaraMDIFrameWnd::ZARA_POST_ACTIVATE_MDI_TEAR_OFF_FRAME =
    ::RegisterWindowMessageW(L"ZARA_POST_ACTIVATE_MDI_TEAR_OFF_FRAME");

const UINT CZaraMDIFrameWnd::ZARA_ON_AFTER_TASKBAR_ACTIVATE =
    ::RegisterWindowMessageW(L"ZARA_ON_AFTER_TASKBAR_ACTIVATE");

// The run-time class lets DYNAMIC_DOWNCAST pick the MDI frames out of the mixed frame list, and
// lets TearOffChild create a derived class through m_pDetachedFrameClass.
IMPLEMENT_DYNCREATE(CZaraMDIFrameWnd, CMDIFrameWnd)

// clang-format off
BEGIN_MESSAGE_MAP(CZaraMDIFrameWnd, CMDIFrameWnd)
    ON_WM_MENUCHAR()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_ACTIVATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_WM_NCPAINT()
    ON_WM_NCACTIVATE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCHITTEST()
    ON_WM_NCCALCSIZE()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_STYLECHANGING()
    ON_WM_SYSCOMMAND()
    ON_WM_CONTEXTMENU()
    ON_MESSAGE(WM_SETTEXT, &CZaraMDIFrameWnd::OnSetText)
    ON_MESSAGE(WM_DWMCOMPOSITIONCHANGED, &CZaraMDIFrameWnd::OnDwmCompositionChanged)
    ON_WM_SETTINGCHANGE()
    ON_MESSAGE(WM_POWERBROADCAST, &CZaraMDIFrameWnd::OnPowerBroadcast)
    ON_WM_NCLBUTTONDOWN()
    ON_WM_ACTIVATEAPP()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CZaraMDIFrameWnd::OnIdleUpdateCmdUI)
    ON_REGISTERED_MESSAGE(ZARATOOLBAR_CREATE, &CZaraMDIFrameWnd::OnToolbarCreateNew)
    ON_REGISTERED_MESSAGE(ZARATOOLBAR_DELETE, &CZaraMDIFrameWnd::OnToolbarDelete)
    ON_COMMAND(ID_CONTEXT_HELP, &CZaraMDIFrameWnd::OnContextHelp)
    ON_WM_ENTERSIZEMOVE()
    ON_MESSAGE(WM_EXITSIZEMOVE, &CZaraMDIFrameWnd::OnExitSizeMove)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CZaraMDIFrameWnd::OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CZaraMDIFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CZaraMDIFrameWnd::OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CZaraMDIFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_REBAR, &CZaraMDIFrameWnd::OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_REBAR, &CZaraMDIFrameWnd::OnBarCheck)
    ON_COMMAND(ID_WINDOW_NEW, &CZaraMDIFrameWnd::OnWindowNew)
    ON_REGISTERED_MESSAGE(ZARATOOLBAR_POPUPMENU, &CZaraMDIFrameWnd::OnToolbarContextMenu)
    ON_REGISTERED_MESSAGE(ZARA_CHANGEVISUALMANAGER, &CZaraMDIFrameWnd::OnChangeVisualManager)
    ON_REGISTERED_MESSAGE(CZaraFrameImpl::ZARA_POSTSETPREVIEWFRAME, &CZaraMDIFrameWnd::OnPostPreviewFrame)
    ON_REGISTERED_MESSAGE(frame_wnd::ZARA_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING, &CZaraMDIFrameWnd::OnChangeBackstageHighlighting)
    ON_MESSAGE(WM_DPICHANGED, &CZaraMDIFrameWnd::OnDPIChanged)
    ON_MESSAGE(WM_THEMECHANGED, &CZaraMDIFrameWnd::OnThemeChanged)
    ON_REGISTERED_MESSAGE(ZARA_SYNC_FRAME_OPTIONS, &CZaraMDIFrameWnd::OnSyncFrameOptions)
    ON_REGISTERED_MESSAGE(ZARA_REACTIVATE_DETACHED_FRAME, &CZaraMDIFrameWnd::OnReactivateDetachedFrame)
    ON_REGISTERED_MESSAGE(ZARA_RESET_DETACHED_FRAME, &CZaraMDIFrameWnd::OnResetDetachedFrame)
    ON_REGISTERED_MESSAGE(ZARA_POST_ACTIVATE_MDI_TEAR_OFF_FRAME, &CZaraMDIFrameWnd::OnPostActivateTearOffFrame)
    ON_WM_ENABLE()
    ON_REGISTERED_MESSAGE(ZARA_ON_AFTER_TASKBAR_ACTIVATE, &CZaraMDIFrameWnd::OnAfterTaskbarActivate)
END_MESSAGE_MAP()
// clang-format on

CZaraMDIFrameWnd::CZaraMDIFrameWnd()
    : m_hWindowMenuPopup(nullptr),
      m_bWindowListFromMenu(FALSE),
      m_nWindowsDialogCmd(0),
      m_strMoreWindowsText(L"&More Windows..."),
      m_bWindowsDialogAlways(FALSE),
      m_bNoActiveChildLookup(FALSE),
      m_bTabbedDocumentsAllowed(FALSE),
      m_frameImpl(this),
      m_bInContextHelp(FALSE),
      m_bSubclassClient(TRUE),
      m_bLastSizeMaximized(FALSE),
      m_bMinimized(FALSE),
      m_bInClose(FALSE),
      m_bNextPaneCommands(TRUE),
      m_bInSysKeyUp(FALSE),
      m_bDetached(FALSE),
      m_pDetachedFrameClass(nullptr),
      m_bNoEnablePropagation(FALSE),
      m_nStateFrameIndex(0),
      m_pPreviewChild(nullptr)
{
    // Windows blocks messages from processes of lower integrity. When the program runs elevated,
    // the requests for taskbar pictures would not arrive unless the two messages are let through
    // the filter.
    if (g_globalData.m_bIsWin7OrLater) {
        g_globalData.ChangeWindowMessageFilter(kDwmSendIconicThumbnail, MSGFLT_ADD);
        g_globalData.ChangeWindowMessageFilter(kDwmSendIconicLivePreviewBitmap, MSGFLT_ADD);
    }
}

CZaraMDIFrameWnd::~CZaraMDIFrameWnd() = default;

// ---------------------------------------------------------------------------
// Creation

BOOL CZaraMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // The flag and the resource id are set before the base call, because the base creates the
    // window and thus runs PreCreateWindow, OnCreate and OnCreateClient inside it. The flag is
    // cleared after success and failure alike.
    m_frameImpl.m_bIsLoadingFrame = TRUE;
    m_frameImpl.m_nIDDefaultResource = nIDResource;
    m_frameImpl.LoadLargeIconsState();
    const BOOL bResult = CMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
    if (bResult) {
        m_frameImpl.OnLoadFrame();
        if (m_frameImpl.m_pMenuBar != nullptr)
            m_frameImpl.m_hDefaultMenu = m_hMenuDefault;
    }
    m_frameImpl.m_bIsLoadingFrame = FALSE;
    // Comes after the loading flag is cleared, so the start page opens in a frame that counts as
    // loaded.
    if (bResult)
        m_frameImpl.ShowBackstageAtStart();
    return bResult;
}

BOOL CZaraMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Runs before the window exists, so the dock manager is connected when the first creation
    // messages arrive. TearOffChild must therefore set m_bDetached before it calls Create; setting
    // it afterwards would be too late for the line that copies it.
    m_dockMgr.Create(this);
    m_frameImpl.m_pDockManager = &m_dockMgr;
    // A detached frame saves no state and leaves the navigator to the main one.
    m_frameImpl.m_bIsDetachedFrame = m_bDetached;
    m_frameImpl.OnPreCreateWindow(cs);
    return CMDIFrameWnd::PreCreateWindow(cs);
}

BOOL CZaraMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    // A detached frame keeps no window list.
    const BOOL bCreated = m_bDetached ? CreateClient(lpcs, nullptr) : CMDIFrameWnd::OnCreateClient(lpcs, pContext);
    if (!bCreated)
        return FALSE;
    // Subclassing routes the client's messages through m_clientArea. Without it m_clientArea has
    // no window handle, and AdjustClientArea positions the plain MDI client itself.
    if (m_bSubclassClient)
        m_clientArea.SubclassWindow(m_hWndMDIClient);
    return TRUE;
}

int CZaraMDIFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // OnCreateClient is called inside this base handler, so the MDI client exists once it returns.
    // Returning -1 makes Windows destroy the new window.
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_frameImpl.m_bHasBorder = (GetStyle() & WS_BORDER) != 0;
    m_frameImpl.m_bHasCaption = (GetStyle() & WS_CAPTION) != 0;
    // From here on the loops over the frame list find this frame; OnDestroy takes it out again.
    CZaraFrameImpl::AddFrame(this);
    // The first look is applied through the same handler as a later change of look, so a new frame
    // and a restyled one go through the same steps. The parameters are not used, hence the zeros.
    OnChangeVisualManager(0, 0);
    return 0;
}

HMENU CZaraMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    // The handle is kept as well as returned, so the frame can recognise the window menu later
    // without searching the menu bar again.
    m_hWindowMenuPopup = CMDIFrameWnd::GetWindowMenuPopup(hMenuBar);
    return m_hWindowMenuPopup;
}

LRESULT CZaraMDIFrameWnd::OnChangeVisualManager(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // Floating windows and bars take on the new look before the frame itself does. OnCreate,
    // OnDPIChanged and OnThemeChanged call this handler directly.
    m_dockMgr.SendMessageToMiniFrames(ZARA_CHANGEVISUALMANAGER, 0, 0);
    m_dockMgr.SendMessageToBars(ZARA_CHANGEVISUALMANAGER, 0, 0);
    m_frameImpl.OnChangeVisualManager();
    return 0;
}

// ---------------------------------------------------------------------------
// Keys, mouse and commands

BOOL CZaraMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // A command started here brings the detached frame back afterwards.
    if (pMsg->message == WM_COMMAND && CZaraMDIFrameWnd::m_hwndDetachedToReactivate != nullptr)
        PostMessage(ZARA_REACTIVATE_DETACHED_FRAME);
    // A drag of children out of the frame keeps the keys to itself; Escape
    // ends it at the tab window that holds the mouse, whichever frame that
    // tab window is in.
    const BOOL bDragKey = pMsg->message == WM_SYSKEYUP || pMsg->message == WM_SYSKEYDOWN ||
                          pMsg->message == WM_CONTEXTMENU || pMsg->message == WM_KEYDOWN;
    // While children are being dragged these keys are consumed whatever frame has the focus,
    // because a menu or accelerator started in the middle would run against a layout that is about
    // to change.
    if (bDragKey && CZaraMainClientAreaWnd::IsChildDragActive()) {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
            if (CZaraTabWnd* pCapture = DYNAMIC_DOWNCAST(CZaraTabWnd, CWnd::GetCapture()))
                pCapture->SendMessage(WM_CANCELMODE);
        }
        return TRUE;
    }
    // Hands MFC's own translation to the shared router as a function, so the router decides
    // whether and when the base runs.
    const frame_wnd::BaseFn base = [this](MSG* p) { return CMDIFrameWnd::PreTranslateMessage(p); };
    if (pMsg->message == WM_SYSKEYUP) {
        // OnActivate reads this flag. If releasing Alt or F10 activates the main frame while a
        // detached frame was active, the flag tells it that the keyboard opened the menu. It is
        // raised for just this one routing.
        m_bInSysKeyUp = TRUE;
        const BOOL bResult = frame_wnd::RouteMessage(m_frameImpl, pMsg, base);
        m_bInSysKeyUp = FALSE;
        return bResult;
    }
    // Ctrl+F4 first ends what holds the mouse capture. The accelerators of
    // an MDI frame translate even while a toolbar control has the focus.
    return frame_wnd::RouteMessage(
        m_frameImpl, pMsg, base,
        [this](MSG* p) {
            CWnd* pCapture = CWnd::GetCapture();
            if (p->wParam == VK_F4 && frame_impl::IsKeyDown(VK_CONTROL) && pCapture != nullptr)
                OnCancelCapture(pCapture);
            // The lambda ends the capture but reports the key as not handled.
            return FALSE;
        },
        TRUE);
}

BOOL CZaraMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Entries of the window list come first: their ids are handed out at run time and must not be
    // taken for ordinary commands.
    if (ActivateListedWindow(LOWORD(wParam)))
        return TRUE;
    // A high word of 1 together with a zero lParam is how Windows marks a command that came from
    // an accelerator. Menu commands have 0 there and control notifications carry a window handle,
    // so neither enters this block.
    if (HIWORD(wParam) == 1 && lParam == 0) {
        const UINT nID = LOWORD(wParam);
        // Counted before the tests below, so a key command adds to the usage record even if one of
        // them consumes it.
        CZaraToolBar::AddCommandUsage(nID);
        // Id 0 is excluded, so a navigator command that is left at 0 matches nothing.
        if (m_frameImpl.m_bNavigatorEnabled && nID != 0 &&
            (nID == m_frameImpl.m_uiNavigatorForwardCmd || nID == m_frameImpl.m_uiNavigatorBackwardCmd)) {
            m_frameImpl.ShowWindowsNavigator(nID == m_frameImpl.m_uiNavigatorBackwardCmd);
            return TRUE;
        }
        if (m_bNextPaneCommands && (nID == ID_PREV_PANE || nID == ID_NEXT_PANE) &&
            m_frameImpl.ProcessNextPaneCommand(nID == ID_PREV_PANE, MDIGetActive()))
            return TRUE;
        // A key command offers Escape to the frame implementation first. If something there takes
        // it, the command ends with that and goes no further.
        if (m_frameImpl.ProcessKeyboard(VK_ESCAPE, nullptr))
            return TRUE;
        // User tools are started by key here; an id that belongs to no tool falls through to
        // normal routing.
        if (g_pUserToolsManager != nullptr && g_pUserToolsManager->InvokeTool(nID))
            return TRUE;
    }
    // While toolbars are being customised a command is not carried out. The steps above have
    // already run by then, so the window list and the key commands still work in that mode.
    if (CZaraToolBar::m_bCustomizeMode)
        return FALSE;
    return CMDIFrameWnd::OnCommand(wParam, lParam);
}

BOOL CZaraMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Commands go first to the detached frame the user works in.
    CZaraMDIFrameWnd* pTearOff = CZaraFrameImpl::GetTearOffMDIFrame();
    // The detached frame's own call finds itself as the frame in use and takes the MFC branch, so
    // the forwarding ends after one step.
    const BOOL bHandled = pTearOff != nullptr && pTearOff != this
                              ? pTearOff->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)
                              : CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    // The dock manager is asked last, and only for a command that nobody in the chosen frame has
    // handled.
    return bHandled || m_dockMgr.ProcessBarsMenuCommand(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CZaraMDIFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A detached frame's document tabs show the main frame's tooltips, as
    // its menus are the main frame's.
    if (message == ZARA_ON_GET_TAB_TOOLTIP && m_bDetached) {
        // Requests from tab windows that do not hold MDI tabs stay in this frame, as do those made
        // while there is no usable main frame. The main frame is not detached, so it does not send
        // the message on again.
        const auto* pInfo = reinterpret_cast<const CZaraTabToolTipInfo*>(lParam);
        CZaraMDIFrameWnd* pMain = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, AfxGetMainWnd());
        if (pInfo != nullptr && pInfo->m_pTabWnd != nullptr && pInfo->m_pTabWnd->IsMDITabMode() && pMain != nullptr &&
            pMain != this && pMain->GetSafeHwnd() != nullptr)
            return pMain->SendMessage(message, wParam, lParam);
    }
    return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}

LRESULT CZaraMDIFrameWnd::OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu)
{
    if (m_frameImpl.OnMenuChar(nChar))
        return static_cast<LRESULT>(0xFFFF0002u);
    return CMDIFrameWnd::OnMenuChar(nChar, nFlags, pMenu);
}

void CZaraMDIFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    // Checked only for a bar that can be seen: one in a hidden frame is not.
    CZaraBaseControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    // The id belongs to no bar of this frame. Continued routing lets another command target set
    // the state of the menu item.
    if (pBar == nullptr) {
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck(pBar->IsWindowVisible());
}

BOOL CZaraMDIFrameWnd::OnBarCheck(UINT nID)
{
    // MFC reads the result of an ON_COMMAND_EX handler as handled or not: FALSE sends the command
    // on to the next target.
    return frame_wnd::ToggleControlBar(GetControlBar(nID));
}

LRESULT CZaraMDIFrameWnd::OnToolbarCreateNew(WPARAM /*wParam*/, LPARAM lParam)
{
    // lParam carries a string pointer, which the sender must keep valid until the call returns.
    // The created object goes back through the message result.
    return reinterpret_cast<LRESULT>(m_frameImpl.CreateNewToolbar(reinterpret_cast<LPCTSTR>(lParam)));
}

LRESULT CZaraMDIFrameWnd::OnToolbarDelete(WPARAM /*wParam*/, LPARAM lParam)
{
    return m_frameImpl.DeleteToolbar(reinterpret_cast<CZaraToolBar*>(lParam));
}

LRESULT CZaraMDIFrameWnd::OnToolbarContextMenu(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // OnContextMenu reads this answer: nonzero lets the dock manager show the menu of bars, 0
    // suppresses it. A derived frame that shows a menu of its own answers 0.
    return TRUE;
}

LRESULT CZaraMDIFrameWnd::OnCancelCapture(CWnd* pWnd)
{
    // WM_CANCELMODE asks the window to end its own tracking, so it can tidy up its drag state,
    // which a plain ReleaseCapture would not ensure.
    return pWnd->SendMessage(WM_CANCELMODE);
}

void CZaraMDIFrameWnd::OnWindowNew()
{
    BOOL bMaximized = FALSE;
    CMDIChildWnd* pOld = MDIGetActive(&bMaximized);
    // A maximised child is restored before MFC creates the second window, and the maximised state
    // is applied to the newcomer at the end. The old child then keeps a normal rectangle of its
    // own.
    if (pOld != nullptr && bMaximized)
        pOld->ShowWindow(SW_RESTORE);
    CMDIFrameWnd::OnWindowNew();
    if (pOld != nullptr)
        pOld->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    // If MFC opened no new window, the active child is still the old one, and the code below
    // maximises it again.
    CMDIChildWnd* pNew = MDIGetActive();
    if (bMaximized && pNew != nullptr)
        MDIMaximize(pNew);
}

CZaraMDIChildWnd* CZaraMDIFrameWnd::OpenAnotherView(LPCTSTR lpcszDocName, CObject* /*pObj*/)
{
    // With tabs or groups the new window shows the active document and the name is not looked at.
    // Otherwise the application opens the named document, and the frame of its first view is
    // returned. The result is null when the document, its view or a frame of the right class is
    // lacking.
    if (GetSpecialMode()) {
        OnWindowNew();
        return DYNAMIC_DOWNCAST(CZaraMDIChildWnd, MDIGetActive());
    }
    CWinApp* pApp = AfxGetApp();
    CDocument* pDoc = pApp != nullptr ? pApp->OpenDocumentFile(lpcszDocName) : nullptr;
    POSITION pos = pDoc != nullptr ? pDoc->GetFirstViewPosition() : nullptr;
    CView* pView = pos != nullptr ? pDoc->GetNextView(pos) : nullptr;
    return pView != nullptr ? DYNAMIC_DOWNCAST(CZaraMDIChildWnd, pView->GetParentFrame()) : nullptr;
}

// ---------------------------------------------------------------------------
// Activation, close and destroy

void CZaraMDIFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    if (!m_bDetached) {
        // Dropped at every activation change of the main frame, so a mark set below belongs to
        // this activation and not to an earlier one.
        CZaraMDIFrameWnd::m_hwndDetachedToReactivate = nullptr;
        // A click on a toolbar or the keyboard's menu while a detached frame
        // was active: the command is the detached frame's.
        CZaraMDIFrameWnd* pOther = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, pWndOther);
        const BOOL bOtherDetached = pOther != nullptr && pOther->m_bDetached && pOther->GetSafeHwnd() != nullptr;
        if (bOtherDetached && nState == WA_CLICKACTIVE) {
            // WM_ACTIVATE does not say what was clicked, so the window under the cursor decides. A
            // click elsewhere in the main frame leaves the mark empty, and the main frame then
            // stays in front.
            const CPoint ptCursor = zara::GetDockingCursorPos();
            if (DYNAMIC_DOWNCAST(CZaraToolBar, CWnd::WindowFromPoint(ptCursor)) != nullptr)
                CZaraMDIFrameWnd::m_hwndDetachedToReactivate = pOther->GetSafeHwnd();
        } else if (bOtherDetached && nState == WA_ACTIVE && m_bInSysKeyUp) {
            CZaraMDIFrameWnd::m_hwndDetachedToReactivate = pOther->GetSafeHwnd();
        }
    }
    // On FALSE the handler leaves without touching its members again, since activation code may
    // have ended the frame.
    if (!frame_wnd::OnActivate(this, m_frameImpl, nState, pWndOther, bMinimized,
                               [&] { CFrameWnd::OnActivate(nState, pWndOther, bMinimized); }))
        return;
    // The main frame's menu follows the frame the user works in.
    if (nState != WA_INACTIVE && m_clientArea.m_bAllowTearOff && !CZaraToolBar::m_bCustomizeMode) {
        // Passes the menu of the document in the detached frame in use. When there is none the
        // value is null, and MFC then takes the active child's own menu, or the default menu if no
        // child is active.
        CZaraMDIFrameWnd* pMain = m_bDetached ? DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, AfxGetMainWnd()) : this;
        if (pMain != nullptr && pMain->GetSafeHwnd() != nullptr)
            pMain->OnUpdateFrameMenu(GetDetachedDocumentMenu());
    }
}

void CZaraMDIFrameWnd::ReactivateTearOffFrame()
{
    // Taken as a copy because SetActiveWindow below runs the main frame's OnActivate, which clears
    // the static handle. A frame that has closed in the meantime fails the IsWindow test.
    const HWND hwnd = CZaraMDIFrameWnd::m_hwndDetachedToReactivate;
    if (hwnd == nullptr || !::IsWindow(hwnd))
        return;
    if (CWnd* pWnd = CWnd::FromHandlePermanent(hwnd)) {
        pWnd->BringWindowToTop();
        pWnd->SetActiveWindow();
    }
    CZaraMDIFrameWnd::m_hwndDetachedToReactivate = nullptr;
}

LRESULT CZaraMDIFrameWnd::OnReactivateDetachedFrame(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // The request was posted by PreTranslateMessage, so the command seen there is dispatched
    // before the detached frame comes back to the front.
    ReactivateTearOffFrame();
    return 0;
}

LRESULT CZaraMDIFrameWnd::OnResetDetachedFrame(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // Drops the mark without activating a window: no command came, and the user stays in the main
    // frame.
    CZaraMDIFrameWnd::m_hwndDetachedToReactivate = nullptr;
    return 0;
}

LRESULT CZaraMDIFrameWnd::OnPostActivateTearOffFrame(WPARAM wParam, LPARAM /*lParam*/)
{
    // OnNcActivate posts this message to the detached frame itself, so the main frame is told
    // after the activation has gone through. wParam is passed on unchanged and lParam names the
    // detached frame.
    CZaraMDIFrameWnd* pMain = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, AfxGetMainWnd());
    if (pMain != nullptr && pMain->GetSafeHwnd() != nullptr)
        pMain->SendMessage(ZARA_ON_ACTIVATE_MDI_TEAR_OFF_FRAME, wParam, reinterpret_cast<LPARAM>(this));
    return 0;
}

void CZaraMDIFrameWnd::OnEnable(BOOL bEnable)
{
    CMDIFrameWnd::OnEnable(bEnable);
    // Set when another frame's loop is doing the enabling. Without this test each EnableWindow
    // call below would start a new round over the frames.
    if (m_bNoEnablePropagation)
        return;
    // A modal dialog over one MDI frame holds all of them.
    const CList<CFrameWnd*, CFrameWnd*>& frames = CZaraFrameImpl::GetFrameList();
    for (POSITION pos = frames.GetHeadPosition(); pos != nullptr;) {
        CZaraMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, frames.GetNext(pos));
        // Frames already in the wanted state are skipped, so they get no further enable message.
        if (pFrame != nullptr && pFrame != this && pFrame->GetSafeHwnd() != nullptr &&
            pFrame->IsWindowEnabled() != bEnable) {
            pFrame->m_bNoEnablePropagation = TRUE;
            pFrame->EnableWindow(bEnable);
            pFrame->m_bNoEnablePropagation = FALSE;
        }
    }
}

void CZaraMDIFrameWnd::OnActivateApp(BOOL bActive, DWORD /*dwThreadID*/)
{
    // Floating bars hide while another application is active and come back with this one.
    m_dockMgr.ShowMiniFrames(bActive);
    m_frameImpl.OnActivateApp(bActive);
}

void CZaraMDIFrameWnd::OnClose()
{
    // A child in print preview: only the preview closes.
    if (m_pPreviewChild != nullptr) {
        m_pPreviewChild->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
        // With the pointer cleared, the next close request takes the normal path below.
        m_pPreviewChild = nullptr;
        return;
    }
    // An open overlay page can refuse the close, and it is asked before any save prompt appears.
    if (!m_frameImpl.OverlayPageLetsFrameClose(FALSE))
        return;
    // A detached frame does not end the application, so it must ask about its own documents here.
    // A cancelled prompt leaves the frame and its children as they were.
    if (m_bDetached && !CloseDetachedDocuments())
        return;
    if (!m_dockMgr.IsPrintPreviewValid()) {
        // While this is set OnSize goes straight to MFC and no bar layout is done for a frame that
        // is going away.
        m_bInClose = TRUE;
        m_frameImpl.OnClose();
    }
    // The handle is copied because CFrameWnd::OnClose may delete this object. The test afterwards
    // compares the pointer only as an address, and it touches the member only when the handle
    // still belongs to this very object.
    const HWND hwnd = GetSafeHwnd();
    CFrameWnd::OnClose();
    // The documents may refuse: a frame that stays open is no longer closing.
    if (::IsWindow(hwnd) && CWnd::FromHandlePermanent(hwnd) == this)
        m_bInClose = FALSE;
}

BOOL CZaraMDIFrameWnd::CloseDetachedDocuments()
{
    {
        // The save prompts belong to this frame.
        CPushRoutingFrame push(this);
        // Walks the windows in the MDI client and asks the document of each library child. Nothing
        // is closed in this loop: at the first cancelled prompt it returns FALSE with the children
        // untouched and the frame raised to show where the user still is.
        for (HWND hwnd = ::GetWindow(m_hWndMDIClient, GW_CHILD); hwnd != nullptr;
             hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
            // The permanent map yields null for windows without an MFC object, and the cast does
            // so for other classes. Both are passed over.
            CZaraMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CZaraMDIChildWnd, CWnd::FromHandlePermanent(hwnd));
            CDocument* pDoc = pChild != nullptr ? pChild->GetActiveDocument() : nullptr;
            if (pDoc != nullptr && !pDoc->SaveModified()) {
                BringWindowToTop();
                SetActiveWindow();
                return FALSE;
            }
        }
    }
    CZaraMDIFrameWnd* pMain = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, AfxGetMainWnd());
    // CloseBackstageView posts the close and returns TRUE if there is a backstage window, in which
    // case the main frame comes to the front.
    if (pMain != nullptr && pMain != this && pMain->CloseBackstageView()) {
        pMain->BringWindowToTop();
        pMain->SetActiveWindow();
    }
    return TRUE;
}

void CZaraMDIFrameWnd::OnDestroy()
{
    // The frame owns its table. A detached frame received a copy of its own in TearOffChild, so
    // destroying this one does not affect other frames.
    if (m_hAccelTable != nullptr) {
        ::DestroyAcceleratorTable(m_hAccelTable);
        m_hAccelTable = nullptr;
    }
    // From here AdjustDockingLayout returns at once, so bars that disappear one by one do not set
    // off a new layout of those still left.
    m_dockMgr.EnableLayout(FALSE);
    // The MDI client goes with MFC's own destruction, its children first.
    frame_wnd::DestroyChildWindows(this, m_hWndMDIClient);
    // Taken out before MFC's part, so loops over the list no longer reach a frame that is half
    // gone.
    CZaraFrameImpl::RemoveFrame(this);
    // A window handle outlives nothing: no record may name this frame later.
    if (CZaraMDIFrameWnd::m_hwndLastActiveDetached == m_hWnd)
        CZaraMDIFrameWnd::m_hwndLastActiveDetached = nullptr;
    if (CZaraMDIFrameWnd::m_hwndDetachedToReactivate == m_hWnd)
        CZaraMDIFrameWnd::m_hwndDetachedToReactivate = nullptr;
    CMDIFrameWnd::OnDestroy();
}

// ---------------------------------------------------------------------------
// Size, position and layout

void CZaraMDIFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    // During closing only MFC's part runs; the bars and the caption are left alone.
    if (m_bInClose) {
        CMDIFrameWnd::OnSize(nType, cx, cy);
        return;
    }
    m_bMinimized = nType == SIZE_MINIMIZED;
    if (!frame_wnd::UpdateRegionAfterSize(this, m_frameImpl))
        return;  // the look closed the frame as it set its region
    // Floating bars are windows of their own and would stay on screen, so they are hidden when the
    // frame is minimised.
    m_dockMgr.ShowMiniFrames(!m_bMinimized);

    if (m_bMinimized || nType == SIZE_MAXIMIZED || m_bLastSizeMaximized) {
        CMDIFrameWnd::OnSize(nType, cx, cy);
        // MFC has placed the window by now, and the full layout follows when maximising or coming
        // back from it.
        if (nType == SIZE_MAXIMIZED || (nType == SIZE_RESTORED && m_bLastSizeMaximized))
            RecalcLayout(TRUE);
        // Example: maximising sets this TRUE; the restore that follows still enters this branch,
        // does a full layout and sets it FALSE; a later drag then goes to the branch below.
        // Minimising also clears it.
        m_bLastSizeMaximized = nType == SIZE_MAXIMIZED;
    } else {
        // A drag resize: the docking layout now, the full one on release.
        m_dockMgr.SuppressRecalc(TRUE);
        // The bars are placed before MFC's handler runs, and the recalculations that handler would
        // cause are held back until both are done.
        AdjustDockingLayout(nullptr);
        CMDIFrameWnd::OnSize(nType, cx, cy);
        m_dockMgr.SuppressRecalc(FALSE);
        // Preset to TRUE, so a failed query counts as full-window dragging. When Windows drags
        // just an outline, one size message comes at the end, and the full layout is done here.
        BOOL bDragFullWindows = TRUE;
        ::SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &bDragFullWindows, 0);
        if (!bDragFullWindows)
            RecalcLayout(TRUE);
    }
    m_frameImpl.UpdateCaption();
}

void CZaraMDIFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    // A full-screen frame has limits of its own, so neither the look's limits nor the default
    // processing may change them afterwards.
    if (m_frameImpl.m_FullScreenMgr.IsFullScreen()) {
        m_frameImpl.m_FullScreenMgr.LimitMinMaxInfo(lpMMI);
        return;
    }
    m_frameImpl.OnGetMinMaxInfo(lpMMI);
    // Comes after the frame implementation has filled the structure. Default works on the same
    // structure, since it reprocesses the current message with its original parameters.
    Default();
}

void CZaraMDIFrameWnd::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    // The default processing is handed over as a function, so the helper can place its own changes
    // before or after it.
    frame_wnd::OnWindowPosChanging(this, m_frameImpl, lpwndpos, [this] { Default(); });
}

void CZaraMDIFrameWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    if (!frame_wnd::OnWindowPosChanged(this, m_frameImpl, lpwndpos, [this] { Default(); }))
        return;  // the size that followed closed the frame
    // The menu bar carries a maximised child's system menu and buttons.
    CZaraMenuBar* pMenuBar = m_frameImpl.m_pMenuBar;
    if (pMenuBar == nullptr || pMenuBar->GetSafeHwnd() == nullptr)
        return;
    // Done at each position change, so the menu bar follows a child that was maximised, restored
    // or closed since the last one. Without a maximised child it gets FALSE and a null pointer and
    // drops the child's buttons.
    BOOL bMaximized = FALSE;
    CMDIChildWnd* pChild = MDIGetActive(&bMaximized);
    if (pChild != nullptr && bMaximized)
        pMenuBar->SetMaximizeMode(TRUE, pChild, TRUE);
    else
        pMenuBar->SetMaximizeMode(FALSE, nullptr, TRUE);
}

void CZaraMDIFrameWnd::OnEnterSizeMove()
{
    // The overlay page is a window that must stay above the frame's content, so it is raised when
    // a move or resize starts and again when it ends.
    m_frameImpl.RaiseOverlayPage();
    Default();
}

LRESULT CZaraMDIFrameWnd::OnExitSizeMove(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    Default();
    // The full layout that OnSize leaves out during a drag is made up for here, once the mouse is
    // released.
    RecalcLayout(TRUE);
    m_dockMgr.RecalcDockBars();
    m_frameImpl.RaiseOverlayPage();
    return 0;
}

void CZaraMDIFrameWnd::RecalcLayout(BOOL bNotify)
{
    // The shared routine gets the steps that depend on the frame class as functions: finding the
    // in-place item, placing the MDI client, MFC's own layout and the layout of an in-place
    // server. A minimised frame is reported through m_bMinimized.
    frame_wnd::RecalcLayout(
        this, m_frameImpl, m_dockMgr, bNotify, m_bMinimized, TRUE, [this] { return GetInPlaceActiveItem(); },
        [this] { AdjustClientArea(); }, [this](BOOL bNotifyBase) { CFrameWnd::RecalcLayout(bNotifyBase); },
        [this] { LayOutInPlaceFrame(); });
}

void CZaraMDIFrameWnd::LayOutInPlaceFrame()
{
    COleClientItem* pItem = GetInPlaceActiveItem();
    // Without an active embedded object, or with one that has no in-place frame, there is nothing
    // to negotiate.
    if (pItem == nullptr || pItem->m_pInPlaceFrame == nullptr)
        return;
    // Only the item of the active view (or of any view, when the frame has
    // none) negotiates its border space here.
    CView* pItemView = pItem->GetActiveView();
    CView* pActiveView = GetActiveView();
    if (pActiveView != nullptr && pItemView != pActiveView)
        return;
    COleFrameHook* pInPlaceFrame = pItem->m_pInPlaceFrame;
    // The item's document frame, the active MDI child, takes its border
    // space once more after the frame's own.
    const CZaraMDIChildWnd* pChild =
        pItemView != nullptr ? DYNAMIC_DOWNCAST(CZaraMDIChildWnd, pItemView->GetParentFrame()) : nullptr;
    // Worked out before the first call, because the server's layout code may close the child and
    // leave pChild dangling.
    const BOOL bChildToo = pChild != nullptr && pChild->IsActive();
    // The server's hook may close the frame.
    const CZaraAliveCheck alive(this);
    pInPlaceFrame->OnRecalcLayout();
    if (bChildToo && alive.IsAlive())
        pInPlaceFrame->OnRecalcLayout();
}

void CZaraMDIFrameWnd::AdjustDockingLayout(HDWP hdwp)
{
    // OnDestroy switches the layout off, so calls that arrive while the bars are being destroyed
    // end here.
    if (!m_dockMgr.IsLayoutEnabled())
        return;
    m_dockMgr.AdjustDockingLayout(hdwp);
    // The client follows the bars, since its rectangle is what the dock manager has left over.
    AdjustClientArea();
    // MFC sets this hook while an object is edited in place. The object's server needs its border
    // space worked out again after the bars have moved, which only the full layout does.
    if (m_pNotifyHook != nullptr)
        RecalcLayout(TRUE);
}

void CZaraMDIFrameWnd::AdjustClientArea()
{
    // The rectangle starts from the space left by the bars and also takes in m_rectBorder, the
    // border space granted to an in-place server.
    CRect rect = frame_wnd::ContentRect(m_dockMgr, m_rectBorder);
    if (m_clientArea.GetSafeHwnd() != nullptr)
        m_clientArea.CalcWindowRect(rect, 0);
    else if (m_hWndMDIClient != nullptr)
        // A client left unsubclassed still takes the room the bars leave.
        ::SetWindowPos(m_hWndMDIClient, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CZaraMDIFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder)
{
    switch (nBorderCmd) {
    case borderGet:
        CMDIFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
        // The bars are laid out first, so the rectangle reported to an in-place server is the area
        // they leave and not the whole client area.
        m_dockMgr.AdjustDockingLayout(nullptr);
        if (lpRectBorder != nullptr)
            *lpRectBorder = m_dockMgr.GetClientAreaBounds();
        return TRUE;
    case borderSet:
        return CMDIFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
    default:
        // Requests for border space are accepted without a check, and the space is taken when the
        // server sends borderSet.
        return TRUE;
    }
}

void CZaraMDIFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    // The preview covers the children: their tabs wait hidden.
    if (m_clientArea.IsTabbedMode())
        m_clientArea.ShowTabs(!bPreview);
    // The helper decides when MFC's own switch runs, and the layout follows it because the set of
    // visible bars has changed by then.
    frame_wnd::SetPreviewMode(m_dockMgr, bPreview, pState, [&] { CFrameWnd::OnSetPreviewMode(bPreview, pState); });
    AdjustDockingLayout(nullptr);
    RecalcLayout(TRUE);
    // Posted, so that a derived frame hears of the switch once it is done.
    PostMessage(CZaraFrameImpl::ZARA_POSTSETPREVIEWFRAME);
}

BOOL CZaraMDIFrameWnd::ShowAllControlBars(BOOL bShow)
{
    m_dockMgr.HideInPlaceBars(bShow);
    AdjustDockingLayout(nullptr);
    // AdjustDockingLayout already places the client, but it returns early when the layout is
    // switched off. This call covers that case when bars are hidden for an in-place object.
    if (!bShow)
        AdjustClientArea();
    return FALSE;
}

// ---------------------------------------------------------------------------
// Non-client area and caption: the frame implementation's

void CZaraMDIFrameWnd::OnNcPaint()
{
    // Like the handlers that follow, this one passes the default processing along as a function.
    // The frame implementation runs it where the look does not replace it, so calling Default here
    // too would handle the message twice.
    m_frameImpl.HandleNcPaint(DefaultProcessing());
}

BOOL CZaraMDIFrameWnd::OnNcActivate(BOOL bActive)
{
    // The detached frame the user works in takes the main frame's commands.
    HWND& hwndLast = CZaraMDIFrameWnd::m_hwndLastActiveDetached;
    if (bActive) {
        // Saved before the shared handle is overwritten; the tests below need to know which frame
        // was left.
        const HWND hwndPrevious = hwndLast;
        // The overlay page of the frame the user leaves closes.
        if (hwndPrevious != nullptr && hwndPrevious != GetSafeHwnd())
            if (auto* pPrevious = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, CWnd::FromHandlePermanent(hwndPrevious)))
                pPrevious->m_frameImpl.CloseOverlayPage(1);
        // Activating the main frame writes null here, which ends the preference for a detached
        // frame.
        hwndLast = m_bDetached ? GetSafeHwnd() : nullptr;
        // Posted only on a change. If detached frame A is followed by B, B posts; if A is left for
        // a dialog and entered again, the handle has stayed the same and nothing is posted.
        if (hwndLast != nullptr && hwndLast != hwndPrevious)
            PostMessage(ZARA_POST_ACTIVATE_MDI_TEAR_OFF_FRAME, 1, 0);
    } else if (hwndLast != nullptr && hwndLast == GetSafeHwnd()) {
        CZaraMDIFrameWnd* pMain = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, AfxGetMainWnd());
        // The main frame learns at once that the detached frame is inactive. The handle itself is
        // kept, so commands can still find that frame.
        if (pMain != nullptr && pMain != this && pMain->GetSafeHwnd() != nullptr)
            pMain->SendMessage(ZARA_ON_ACTIVATE_MDI_TEAR_OFF_FRAME, FALSE, reinterpret_cast<LPARAM>(this));
    }
    // MFC's handler is named explicitly here because it returns a value that the frame
    // implementation may need to pass back.
    return m_frameImpl.HandleNcActivate(bActive, [this, bActive] { return CMDIFrameWnd::OnNcActivate(bActive); });
}

void CZaraMDIFrameWnd::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    m_frameImpl.HandleNcMouseMove(nHitTest, point, DefaultProcessing());
}

LRESULT CZaraMDIFrameWnd::OnNcHitTest(CPoint point)
{
    return m_frameImpl.HandleNcHitTest(point, DefaultProcessing());
}

void CZaraMDIFrameWnd::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    m_frameImpl.HandleNcCalcSize(bCalcValidRects, lpncsp, DefaultProcessing());
}

void CZaraMDIFrameWnd::OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    m_frameImpl.HandleStyleChanging(nStyleType, lpStyleStruct, DefaultProcessing());
}

void CZaraMDIFrameWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    // A system command that the caption does not take goes to MFC's own handler through this
    // function.
    m_frameImpl.HandleSysCommand(nID, lParam, [this, nID, lParam] { CMDIFrameWnd::OnSysCommand(nID, lParam); });
}

void CZaraMDIFrameWnd::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    m_frameImpl.HandleMouseMove(point, DefaultProcessing());
}

void CZaraMDIFrameWnd::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    m_frameImpl.HandleLButtonDown(point, DefaultProcessing());
}

void CZaraMDIFrameWnd::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    m_frameImpl.HandleLButtonUp(point, DefaultProcessing());
}

void CZaraMDIFrameWnd::OnNcLButtonDown(UINT /*nHitTest*/, CPoint /*point*/)
{
    m_frameImpl.HandleNcLButtonDown(DefaultProcessing());
}

LRESULT CZaraMDIFrameWnd::OnSetText(WPARAM /*wParam*/, LPARAM lParam)
{
    // lParam is the new text; the frame implementation gets it so that the drawn caption can
    // change along with the window text.
    return m_frameImpl.HandleSetText(reinterpret_cast<LPCTSTR>(lParam), DefaultProcessing());
}

LRESULT CZaraMDIFrameWnd::OnDwmCompositionChanged(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // The message is answered here with 0 and does not reach the default processing.
    m_frameImpl.OnDWMCompositionChanged();
    return 0;
}

// ---------------------------------------------------------------------------
// Menus, help and other messages

void CZaraMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    // MFC attaches a native menu to the window in this call. When the library's menu bar is
    // visible, the native menu is taken off again below, except while an object is edited in place
    // and its merged menu must be shown.
    CMDIFrameWnd::OnUpdateFrameMenu(hMenuAlt);
    if (frame_impl::IsBarVisible(m_frameImpl.m_pMenuBar))
        ::SetMenu(GetSafeHwnd(), GetInPlaceActiveItem() != nullptr ? hMenuAlt : nullptr);
}

HMENU CZaraMDIFrameWnd::GetDetachedDocumentMenu()
{
    // Follows the chain from the detached frame over its active child and document to the
    // template, which holds the menu for that type of document. A gap anywhere gives null, which
    // the callers treat as a request for the usual menu.
    CZaraMDIFrameWnd* pDetached = CZaraFrameImpl::GetTearOffMDIFrame();
    CMDIChildWnd* pChild = pDetached != nullptr ? pDetached->MDIGetActive() : nullptr;
    CDocument* pDoc = pChild != nullptr ? pChild->GetActiveDocument() : nullptr;
    CDocTemplate* pTemplate = pDoc != nullptr ? pDoc->GetDocTemplate() : nullptr;
    return pTemplate != nullptr ? pTemplate->m_hMenuShared : nullptr;
}

BOOL CZaraMDIFrameWnd::HandleMDIMenu(HMENU hmenuAlt)
{
    // The menu bar shows the document of the detached frame in use.
    CZaraMDIFrameWnd* pDetached = CZaraFrameImpl::GetTearOffMDIFrame();
    // Replaces the menu the caller asked for. The new value can be null when the detached frame
    // has no document, and the default menu is used then.
    if (pDetached != nullptr && pDetached != this)
        hmenuAlt = GetDetachedDocumentMenu();
    CZaraMenuBar* pMenuBar = m_frameImpl.m_pMenuBar;
    // FALSE tells the caller that the menu bar did not take the menu. During in-place editing the
    // native menu stays in charge.
    if (GetInPlaceActiveItem() != nullptr || pMenuBar == nullptr || pMenuBar->GetSafeHwnd() == nullptr)
        return FALSE;
    ::SetMenu(GetSafeHwnd(), nullptr);
    pMenuBar->CreateFromMenu(hmenuAlt != nullptr ? hmenuAlt : m_frameImpl.GetDefaultMenu(), FALSE, FALSE);
    return TRUE;
}

void CZaraMDIFrameWnd::OnContextHelp()
{
    // Read by WinHelp and HtmlHelp while the help mode runs; MFC returns from its handler once the
    // mode has ended.
    m_bInContextHelp = TRUE;
    // The hook is installed only on entry from normal mode. A nested call finds m_bHelpMode set
    // and leaves the hook as it is.
    if (!m_bHelpMode)
        CZaraToolBar::InstallMouseHook(TRUE);
    CFrameWnd::OnContextHelp();
    // Tested again after the call: the hook goes away once the help mode is over.
    if (!m_bHelpMode)
        CZaraToolBar::InstallMouseHook(FALSE);
    m_bInContextHelp = FALSE;
}

void CZaraMDIFrameWnd::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    // A request without a topic, made during context help, goes back to context help instead of
    // opening the help at its first page. Other requests go to the base class.
    if (dwData == 0 && m_bInContextHelp)
        OnContextHelp();
    else
        CWnd::WinHelp(dwData, nCmd);
}

void CZaraMDIFrameWnd::HtmlHelp(DWORD_PTR dwData, UINT nCmd)
{
    // The same rule as in WinHelp, for programs that use HTML help.
    if (dwData == 0 && m_bInContextHelp)
        OnContextHelp();
    else
        CWnd::HtmlHelp(dwData, nCmd);
}

void CZaraMDIFrameWnd::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CWnd::OnSettingChange(uFlags, lpszSection);
    g_globalData.OnSettingChange(lpszSection);
}

LRESULT CZaraMDIFrameWnd::OnPowerBroadcast(WPARAM wParam, LPARAM /*lParam*/)
{
    // Default processing comes first and its answer is returned; the refresh after a resume does
    // not change the reply to the system.
    const LRESULT lResult = Default();
    if (wParam == PBT_APMRESUMESUSPEND)
        g_globalData.OnPowerResume();
    return lResult;
}

// An open popup, a focused menu bar, a backstage window or a pressed left button means that a
// command may still be coming, so the mark for reactivation survives until an idle pass finds none
// of them. The toolbar update further down lets a detached frame with the focus drive the main
// frame's toolbars.
LRESULT CZaraMDIFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    // MFC's delayed title and menu updates of the children's activation.
    CMDIFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
    // A command that never came: the detached frame is not brought back.
    if (!m_bDetached && CZaraMDIFrameWnd::m_hwndDetachedToReactivate != nullptr && CZaraPopupMenu::GetActive() == nullptr &&
        !m_frameImpl.IsMenuBarFocused() && frame_impl::BackstageWindow(m_frameImpl.m_pBackstageView) == nullptr &&
        !frame_impl::IsKeyDown(VK_LBUTTON))
        PostMessage(ZARA_RESET_DETACHED_FRAME);
    // The main frame's toolbars show the state of the detached frame in use.
    const HWND hwndFocus = ::GetFocus();
    CWnd* pMain = AfxGetMainWnd();
    // The focus test accepts the detached frame itself or a window inside it. Otherwise two frames
    // would update the same toolbars in one idle pass with different answers.
    if (m_bDetached && pMain != nullptr && pMain != this && hwndFocus != nullptr &&
        (hwndFocus == m_hWnd || ::IsChild(m_hWnd, hwndFocus))) {
        CObList& toolbars = CZaraToolBar::GetAllToolbars();
        for (POSITION pos = toolbars.GetHeadPosition(); pos != nullptr;) {
            CZaraToolBar* pBar = DYNAMIC_DOWNCAST(CZaraToolBar, toolbars.GetNext(pos));
            // Bars that belong to another owner or cannot be seen are left out.
            if (pBar != nullptr && ::IsWindow(pBar->GetSafeHwnd()) && pBar->GetOwner() == pMain &&
                pBar->IsWindowVisible())
                pBar->OnUpdateCmdUI(this, FALSE);
        }
    }
    // Floating windows are not children of the frame, so MFC's idle update does not reach them and
    // the message is passed on.
    m_dockMgr.SendMessageToMiniFrames(WM_IDLEUPDATECMDUI, 0, 0);
    return 0;
}

LRESULT CZaraMDIFrameWnd::OnPostPreviewFrame(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return 0;
}

LRESULT CZaraMDIFrameWnd::OnChangeBackstageHighlighting(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // Cancels whatever the backstage window is tracking, so its highlighting is not left over from
    // the earlier setting.
    if (CWnd* pBackstage = frame_impl::BackstageWindow(m_frameImpl.m_pBackstageView))
        pBackstage->SendMessage(WM_CANCELMODE);
    return 0;
}

LRESULT CZaraMDIFrameWnd::OnDPIChanged(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // Default processing runs first, then the look is applied again to floating windows, bars and
    // frame, as after a change of look.
    const LRESULT lResult = Default();
    OnChangeVisualManager(0, 0);
    return lResult;
}

LRESULT CZaraMDIFrameWnd::OnThemeChanged(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const LRESULT lResult = Default();
    // The visual manager refreshes its colours before the bars and the frame hear of the change,
    // so they do not draw with the old ones.
    CZaraVisualManager::GetInstance()->OnUpdateSystemColors();
    OnChangeVisualManager(0, 0);
    return lResult;
}

void CZaraMDIFrameWnd::SetBackstageView(CZaraRibbonBackstageView* pView)
{
    m_frameImpl.SetBackstageView(pView);
    // A detached frame stops here, and so does a main frame whose children cannot be torn off:
    // there are no other frames to lock.
    if (!m_clientArea.m_bAllowTearOff || m_bDetached)
        return;
    ForEachDetachedFrame([pView](CZaraMDIFrameWnd* pFrame) {
        // With the flag set, the detached frame's OnEnable does not pass the state on. Otherwise
        // disabling it would also disable the main frame, in which the backstage view is shown. A
        // null view enables the detached frames again.
        pFrame->m_bNoEnablePropagation = TRUE;
        pFrame->EnableWindow(pView == nullptr);
        pFrame->m_bNoEnablePropagation = FALSE;
    });
}

BOOL CZaraMDIFrameWnd::IsBackstageViewShown() const
{
    CWnd* pBackstage = frame_impl::BackstageWindow(m_frameImpl.m_pBackstageView);
    return pBackstage != nullptr && pBackstage->GetSafeHwnd() != nullptr && pBackstage->IsWindowVisible();
}

BOOL CZaraMDIFrameWnd::CloseBackstageView()
{
    CWnd* pBackstage = frame_impl::BackstageWindow(m_frameImpl.m_pBackstageView);
    if (pBackstage == nullptr || pBackstage->GetSafeHwnd() == nullptr)
        return FALSE;
    // Posted, so TRUE means that a close was requested. The window still exists when this method
    // returns.
    pBackstage->PostMessage(WM_CLOSE);
    return TRUE;
}

BOOL CZaraMDIFrameWnd::GetSpecialMode(int* pnMode) const
{
    // Groups are tested before plain tabs. The modes are 2 for groups, 1 for tabs and 0 for
    // neither, and the return value is TRUE for 1 and 2. A caller that needs no mode passes null.
    const int nMode = m_clientArea.IsGroupedMode() ? 2 : m_clientArea.IsTabbedMode() ? 1 : 0;
    if (pnMode != nullptr)
        *pnMode = nMode;
    return nMode != 0;
}

// ---------------------------------------------------------------------------
// Bars and the dock manager

BOOL CZaraMDIFrameWnd::OnMoveMiniFrame(CWnd* pMiniFrame)
{
    // A window of another class turns into null in the cast and reaches the hook that way.
    return OnMiniFrameMoved(DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pMiniFrame));
}

BOOL CZaraMDIFrameWnd::OnCloseMiniFrame(CWnd* pMiniFrame)
{
    // The answer comes from the hook CanCloseMiniFrame, so a frame class that wants to keep
    // floating windows open changes it there.
    return CanCloseMiniFrame(DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pMiniFrame));
}

void CZaraMDIFrameWnd::AddTearOffBar(CWnd* pBar)
{
    m_frameImpl.AddTearOffBar(DYNAMIC_DOWNCAST(CZaraToolBar, pBar));
}

void CZaraMDIFrameWnd::RemoveTearOffBar(CWnd* pBar)
{
    m_frameImpl.RemoveTearOffBar(DYNAMIC_DOWNCAST(CZaraToolBar, pBar));
}

void CZaraMDIFrameWnd::ShowControlBar(CZaraBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    if (pBar == nullptr)
        return;
    pBar->ShowControlBar(bShow, bDelay, bActivate);
}

BOOL CZaraMDIFrameWnd::OnMiniFrameMoved(CZaraMiniFrameWnd* pMiniFrame)
{
    return m_dockMgr.OnMoveMiniFrame(pMiniFrame);
}

// ---------------------------------------------------------------------------
// MDI tabs and tab groups

CZaraTabWnd* CZaraMDIFrameWnd::CreateGroupTabObject()
{
    return new CZaraTabWnd;
}

void CZaraMDIFrameWnd::OnContextMenu(CWnd* pWnd, CPoint point)
{
    CZaraTabWnd& tabs = m_clientArea.GetTabWnd();
    // Without a tab window there is no menu of tabs to offer, and the message takes its normal
    // course.
    if (tabs.GetSafeHwnd() == nullptr || pWnd == nullptr) {
        Default();
        return;
    }
    // An open popup or a held left button, as during a drag, suppresses a second menu.
    if (CZaraPopupMenu::GetActive() != nullptr || frame_impl::IsKeyDown(VK_LBUTTON))
        return;
    CZaraTabWnd* pGroup = DYNAMIC_DOWNCAST(CZaraTabWnd, pWnd);
    if (pWnd == &m_clientArea || (pGroup != nullptr && m_clientArea.IsGroupWindow(pGroup))) {
        // The message may name the client area or another group, so the group is looked up again
        // from the cursor position.
        pGroup = DYNAMIC_DOWNCAST(CZaraTabWnd, CWnd::WindowFromPoint(point));
        if (pGroup != nullptr && m_clientArea.IsGroupWindow(pGroup)) {
            if (!ActivateTabAt(pGroup, point))
                return;
            CZaraMDIFrameWnd* pMain = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, AfxGetMainWnd());
            // The menus of a detached frame come from the main frame. It is given 0 as the menu
            // items, not the group commands of this frame.
            if (m_bDetached && pMain != nullptr && pMain != this)
                pMain->OfferGroupMenu(point, 0, FALSE);
            else
                OfferGroupMenu(point, m_clientArea.GetGroupMenuItems(), FALSE);
            return;
        }
        // The application's menu may run a command that closes the frame.
        const CZaraAliveCheck alive(this);
        // MAKELPARAM packs the two screen coordinates into 16 bits each. A nonzero answer, the
        // default of OnToolbarContextMenu, leads to the dock manager's menu.
        if (SendMessage(ZARATOOLBAR_POPUPMENU, reinterpret_cast<WPARAM>(GetSafeHwnd()), MAKELPARAM(point.x, point.y)) != 0 &&
            alive.IsAlive())
            m_dockMgr.OnControlBarContextMenu(point);
        return;
    }
    // The plain tab window of the tabbed mode: a click beside the tabs offers no menu.
    if (pWnd == &tabs) {
        if (ActivateTabAt(&tabs, point))
            OfferGroupMenu(point, m_clientArea.GetGroupMenuItems(), FALSE);
        return;
    }
    Default();
}

BOOL CZaraMDIFrameWnd::ActivateTabAt(CZaraTabWnd* pTabWnd, CPoint ptScreen)
{
    CPoint pt = ptScreen;
    pTabWnd->ScreenToClient(&pt);
    // A negative index means that the point is on no tab.
    const int iTab = pTabWnd->GetTabFromPoint(pt);
    if (iTab < 0)
        return FALSE;
    // The document's activation handlers may close the frame: FALSE then,
    // and the caller offers no menu.
    const CZaraAliveCheck alive(this);
    const CZaraAliveCheck tabsAlive(pTabWnd);
    // In a group the tab is activated even if it is the group's current one, while the plain tab
    // window is asked only for a change of tab.
    if (pTabWnd->IsMDITabGroup())
        pTabWnd->ActivateMDITab(iTab);
    else if (iTab != pTabWnd->GetActiveTab())
        pTabWnd->SetActiveTab(iTab);
    if (alive.IsGone() || tabsAlive.IsGone())
        return FALSE;
    // A click on the tab's close button is the button's.
    CRect rectClose;
    // The tab has been activated by now even if the result is FALSE; the return value only decides
    // whether the caller shows a menu.
    return !(pTabWnd->GetTabCloseButtonRect(iTab, rectClose) && rectClose.PtInRect(pt));
}


// Restores this frame from its own index, then probes the indices of detached frames until a
// stored key is lacking. With main index 0 and keys for 1 and 2, two frames are made and the loop
// ends at 3. The loop relies on the keys being numbered without gaps, as SaveMDILayout writes
// them.
BOOL CZaraMDIFrameWnd::LoadMDILayout(LPCTSTR lpszProfileName)
{
    if (!m_clientArea.LoadState(lpszProfileName, m_nStateFrameIndex, FALSE))
        return FALSE;
    for (int n = NextDetachedStateIndex(0, m_nStateFrameIndex); m_clientArea.m_bAllowTearOff && !m_bDetached;
         n = NextDetachedStateIndex(n, m_nStateFrameIndex)) {
        {
            RegistryAccessor accessor;
            // Only tests that the key exists. The block closes the registry accessor before
            // LoadState opens the same data again.
            if (!accessor.Acquire(FALSE, TRUE).Open(CZaraMainClientAreaWnd::GetStateKey(lpszProfileName, n)))
                break;
        }
        // A null child and an empty rectangle produce an empty detached frame, which is then
        // filled from the stored state. If it cannot be made, the next index is tried.
        CZaraMDIFrameWnd* pFrame = TearOffChild(nullptr, CRect(0, 0, 0, 0));
        if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
            continue;
        pFrame->m_clientArea.LoadState(lpszProfileName, n, TRUE);
        BOOL bTabs = FALSE;
        for (POSITION pos = pFrame->m_clientArea.GetGroups().GetHeadPosition(); pos != nullptr;)
            bTabs = bTabs || pFrame->m_clientArea.GetGroups().GetNext(pos)->GetTabsNum() > 0;
        // None of the stored documents could be opened, so the frame would stay empty. The close
        // is sent, not posted, and is finished before the next frame is restored.
        if (!bTabs)
            pFrame->SendMessage(WM_CLOSE);
    }
    return TRUE;
}

BOOL CZaraMDIFrameWnd::SaveMDILayout(LPCTSTR lpszProfileName)
{
    // Detached frames are saved by the main frame's call, so one that is asked itself reports
    // success and writes nothing.
    if (m_bDetached)
        return TRUE;
    if (!m_clientArea.SaveState(lpszProfileName, m_nStateFrameIndex, FALSE))
        return FALSE;
    {
        RegistryAccessor accessor;
        CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
        // Deletes the old keys until one is not found. If an earlier session stored frames 1 to 3
        // and now one is open, keys 1, 2 and 3 go and 1 is written anew. Otherwise frames closed
        // long ago would return at the next load.
        for (int n = NextDetachedStateIndex(0, m_nStateFrameIndex);
             reg.DeleteKey(CZaraMainClientAreaWnd::GetStateKey(lpszProfileName, n), FALSE);
             n = NextDetachedStateIndex(n, m_nStateFrameIndex)) {
        }
    }
    if (m_clientArea.m_bAllowTearOff) {
        // The counter is moved on before each save, so the first detached frame gets the first
        // free index and the numbers stay without gaps. With tearing off disabled the old keys are
        // still removed and none are written.
        int n = 0;
        ForEachDetachedFrame([&](CZaraMDIFrameWnd* pFrame) {
            n = NextDetachedStateIndex(n, m_nStateFrameIndex);
            pFrame->m_clientArea.SaveState(lpszProfileName, n, TRUE);
        });
    }
    return TRUE;
}

CZaraMDIChildWnd* CZaraMDIFrameWnd::OpenDocumentWindow(LPCTSTR lpcszDocName, CObject* pObj)
{
    // A main frame of this class opens nothing by itself and returns null. A detached frame passes
    // the request on to the main frame, so documents come back only if the main frame's class
    // answers it.
    if (!m_bDetached)
        return nullptr;
    // The main frame opens the document; this frame takes the window.
    CZaraMDIFrameWnd* pMain = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, AfxGetMainWnd());
    if (pMain == nullptr || pMain == this || pMain->GetSafeHwnd() == nullptr)
        return nullptr;
    CZaraMDIChildWnd* pChild = pMain->OpenDocumentWindow(lpcszDocName, pObj);
    if (pChild == nullptr || pChild->GetSafeHwnd() == nullptr)
        return pChild;
    // The main frame's activations while the window moves may close it, and
    // the document with it: no window then.
    const CZaraAliveCheck alive(pChild);
    // If the move is refused, the child stays in the main frame and is still returned, since its
    // window exists.
    AdoptChild(pChild);
    return alive.IsAlive() ? pChild : nullptr;
}

// Makes a detached frame and, when a child is given, moves that child into it. It works in grouped
// mode only and returns null when no frame could be made or the child could not be released.
// Without a child the new frame starts empty, as LoadMDILayout needs it.
CZaraMDIFrameWnd* CZaraMDIFrameWnd::TearOffChild(CZaraMDIChildWnd* pChild, const CRect& rect)
{
    if (!m_clientArea.IsGroupedMode())
        return nullptr;
    // The frame's caption stays on its monitor's work area.
    CRect rectFrame = rect;
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    CRect rectWork;
    // The nearest monitor is used even when the rectangle lies on none; the primary monitor's work
    // area serves if the query fails.
    if (::GetMonitorInfoW(::MonitorFromRect(rectFrame, MONITOR_DEFAULTTONEAREST), &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    // Example: with a work area from 0 to 1040 and a caption of 23, a top of -30 moves to 0, and a
    // top of 1030 lies below the limit of 1017 and moves up to 1007.
    const int nCaption = ::GetSystemMetrics(SM_CYCAPTION);
    if (rectFrame.top < rectWork.top)
        rectFrame.OffsetRect(0, rectWork.top - rectFrame.top);
    else if (rectFrame.top > rectWork.bottom - nCaption)
        rectFrame.OffsetRect(0, -nCaption);

    CCreateContext context;
    const BOOL bChild = pChild != nullptr && pChild->GetSafeHwnd() != nullptr;
    if (bChild) {
        // The creation context names the child's document and view, so client code in a derived
        // frame can see what is coming.
        context.m_pCurrentDoc = pChild->GetActiveDocument();
        context.m_pLastView = pChild->GetActiveView();
    }
    context.m_pCurrentFrame = this;

    CZaraMDIFrameWnd* pFrame = nullptr;
    if (m_pDetachedFrameClass != nullptr) {
        CObject* pObject = m_pDetachedFrameClass->CreateObject();
        pFrame = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, pObject);
        if (pFrame == nullptr) {
            // The configured class does not derive from this one; its object is deleted here
            // because nobody else knows it.
            delete pObject;
            return nullptr;
        }
    } else {
        pFrame = new CZaraMDIFrameWnd;
    }
    // Must precede Create: PreCreateWindow copies the flag and OnCreateClient uses it to leave out
    // the window list, both during creation.
    pFrame->m_bDetached = TRUE;
    pFrame->m_frameImpl.m_bIsDetachedFrame = TRUE;
    // An empty rectangle means that the frame takes the place and size the child has now.
    if (rectFrame.IsRectEmpty() && bChild)
        pChild->GetWindowRect(rectFrame);
    const CString strClass = g_globalData.RegisterWindowClass(L"DARODetachedMDIFrame");
    if (!pFrame->Create(strClass, m_strTitle, WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                        rectFrame, nullptr, nullptr, 0, &context)) {
        // A frame whose creation failed has deleted itself, with a window
        // or without (PostNcDestroy).
        return nullptr;
    }
    // The child leaves its tab only once its new frame stands, so a frame
    // that cannot be made leaves it where it was.
    if (bChild) {
        if (!m_clientArea.ReleaseChild(pChild)) {
            // This frame went, the document with it: the new frame stays empty.
            pFrame->DestroyWindow();
            return nullptr;
        }
        // Must come before SetParent. The taskbar tab is registered under the child's top-level
        // frame, and after the move GetTaskbarFrame would already find the new one.
        pChild->UnregisterTaskbarTab(TRUE);
    }
    HICON hIcon = reinterpret_cast<HICON>(SendMessage(WM_GETICON, ICON_SMALL, 0));
    // The window has no small icon of its own, so the one of its window class is used.
    if (hIcon == nullptr)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(GetSafeHwnd(), GCLP_HICONSM));
    pFrame->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
    // Called with a null buffer, the function returns the number of entries. The new frame gets
    // its own copy because each frame destroys its table in OnDestroy.
    const int nAccel = m_hAccelTable != nullptr ? ::CopyAcceleratorTableW(m_hAccelTable, nullptr, 0) : 0;
    if (nAccel > 0) {
        CArray<ACCEL, ACCEL&> accel;
        accel.SetSize(nAccel);
        ::CopyAcceleratorTableW(m_hAccelTable, accel.GetData(), nAccel);
        pFrame->m_hAccelTable = ::CreateAcceleratorTableW(accel.GetData(), nAccel);
    }
    if (bChild) {
        // The order matters: the parent changes first, then the child's pointer to its frame, then
        // the child is activated in the new client. The taskbar registration comes last, as it
        // looks up the top-level frame through the new parent.
        pChild->SetParent(&pFrame->m_clientArea);
        pChild->SetZaraMDIFrame(pFrame);
        pFrame->m_clientArea.SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pChild->GetSafeHwnd()));
        pChild->RegisterTaskbarTab(nullptr);
    }
    // Sent before the frame is shown, so it appears with the navigator commands and tab settings
    // of this frame. The source travels as a window handle.
    pFrame->SendMessage(ZARA_SYNC_FRAME_OPTIONS, 0, reinterpret_cast<LPARAM>(GetSafeHwnd()));
    pFrame->ShowWindow(SW_SHOW);
    // A detached frame has no menu of its own; the main frame's menu serves it.
    pFrame->SetMenu(nullptr);
    // This frame may have lost its last child and must then look as if that child had been closed.
    ResetEmptyFrame();
    return pFrame;
}

BOOL CZaraMDIFrameWnd::AdoptChild(CZaraMDIChildWnd* pChild)
{
    // Returns FALSE with the child unmoved if this frame has no groups, the child has no window,
    // its parent frame is of another class, or it is here already.
    if (!m_clientArea.IsGroupedMode() || pChild == nullptr || pChild->GetSafeHwnd() == nullptr)
        return FALSE;
    CZaraMDIFrameWnd* pOld = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, pChild->GetParentFrame());
    if (pOld == nullptr || pOld->GetSafeHwnd() == nullptr || pOld == this)
        return FALSE;
    if (!pOld->m_clientArea.ReleaseChild(pChild))
        return FALSE;  // the old frame went, the document with it
    // As in TearOffChild, the old taskbar tab goes before the parent changes, and the new one is
    // registered after it.
    pChild->UnregisterTaskbarTab(TRUE);
    pChild->SetZaraMDIFrame(this);
    pChild->SetParent(&m_clientArea);
    pChild->RegisterTaskbarTab(nullptr);
    // The new child gets its tab in this frame's groups here, and TRUE brings it to the front of
    // them.
    m_clientArea.RefreshGroups(TRUE);
    if (m_bDetached)
        SetMenu(nullptr);
    // Comes last, when the child is safely in its new place and the old frame's groups show what
    // is left.
    pOld->ResetEmptyFrame();
    return TRUE;
}

void CZaraMDIFrameWnd::ResetEmptyFrame()
{
    for (POSITION pos = m_clientArea.GetGroups().GetHeadPosition(); pos != nullptr;) {
        // One group with a tab is enough: the frame is not empty and stays as it is.
        if (m_clientArea.GetGroups().GetNext(pos)->GetTabsNum() > 0)
            return;
    }
    // A dummy child's activation and close leave the frame as after its
    // last child closed.
    auto* pDummy = new CZaraMDIChildWnd;
    const CString strClass = g_globalData.RegisterWindowClass(L"ZaraMDIDummy");
    // Without WS_SYSMENU the dummy counts as a tabbed child. It is not deleted here, because MFC
    // frame windows delete themselves when the window goes or cannot be created.
    if (pDummy->Create(strClass, L"", WS_CHILD | WS_VISIBLE, rectDefault, this, nullptr)) {
        m_clientArea.SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pDummy->GetSafeHwnd()));
        // Sent, so the dummy has handled its close before the menu is set below.
        pDummy->SendMessage(WM_CLOSE);
    }
    // Null asks for the default menu, unless another, detached frame is in use and its document's
    // menu is shown.
    HandleMDIMenu(nullptr);
}

void CZaraMDIFrameWnd::EnableTabGroups(BOOL bEnable, const CZaraMDITabSettings& params)
{
    // The children come home while the client area is still grouped, since AdoptChild refuses to
    // work otherwise. After the mode is switched off they would stay in their detached frames.
    if (!bEnable)
        MergeDetachedFrames();
    m_clientArea.EnableGroupedMode(bEnable, params);
    if (bEnable && m_clientArea.m_bAllowTearOff && !m_bDetached) {
        const HWND hwnd = GetSafeHwnd();
        ForEachDetachedFrame([hwnd](CZaraMDIFrameWnd* pFrame) {
            // Posted with a window handle and not a pointer, so a main frame that has gone by the
            // time the message is read is simply not found.
            pFrame->PostMessage(ZARA_SYNC_FRAME_OPTIONS, 0, reinterpret_cast<LPARAM>(hwnd));
        });
    }
}

int CZaraMDIFrameWnd::CountTaskbarTabs() const
{
    int nTabs = 0;
    for (HWND hwnd = ::GetWindow(m_hWndMDIClient, GW_CHILD); hwnd != nullptr; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        // Windows without a permanent MFC object, or of another class, count as 0.
        // UnregisterTaskbarTab relies on the result reaching 0 to remove the frame's thumbnail
        // clip.
        auto* pChild = DYNAMIC_DOWNCAST(CZaraMDIChildWnd, CWnd::FromHandlePermanent(hwnd));
        nTabs += pChild != nullptr && pChild->HasTaskbarTab() ? 1 : 0;
    }
    return nTabs;
}

LRESULT CZaraMDIFrameWnd::OnAfterTaskbarActivate(WPARAM wParam, LPARAM /*lParam*/)
{
    CZaraWorkspace* pWorkspace = GetWorkspace();
    if (!g_globalData.m_bIsWin7OrLater || pWorkspace == nullptr || !pWorkspace->m_bTaskbarPreviews)
        return 0;
    // Restored from the taskbar: the layout the minimised frame skipped.
    if (wParam != 0) {
        AdjustDockingLayout(nullptr);
        RecalcLayout(TRUE);
    }
    // Moves and sizes nothing; SWP_FRAMECHANGED makes Windows calculate the non-client area again,
    // so the caption is right before the redraw.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    // Floating windows are not children of this frame, so RDW_ALLCHILDREN above does not reach
    // them and the visible ones are redrawn one by one.
    for (POSITION pos = m_dockMgr.GetMiniFrames().GetHeadPosition(); pos != nullptr;) {
        CWnd* pMiniFrame = DYNAMIC_DOWNCAST(CWnd, m_dockMgr.GetMiniFrames().GetNext(pos));
        if (pMiniFrame != nullptr && pMiniFrame->GetSafeHwnd() != nullptr && pMiniFrame->IsWindowVisible())
            pMiniFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
    }
    return 0;
}

// Brings the children of the detached frames back to this one and returns how many were moved. It
// returns 0 for a frame without a window, with tearing off disabled or detached itself. The
// children are collected before the first move, because each move changes the window order that
// the loop walks.
int CZaraMDIFrameWnd::MergeDetachedFrames()
{
    if (GetSafeHwnd() == nullptr || !m_clientArea.m_bAllowTearOff || m_bDetached)
        return 0;
    CArray<CZaraMDIChildWnd*, CZaraMDIChildWnd*> children;
    CArray<HWND, HWND> frames;
    ForEachDetachedFrame([&](CZaraMDIFrameWnd* pFrame) {
        // Kept as handles, because a detached frame may close when its last child has left it.
        frames.Add(pFrame->GetSafeHwnd());
        pFrame->SendMessage(WM_SETREDRAW, FALSE);
        for (HWND hwnd = ::GetWindow(pFrame->m_hWndMDIClient, GW_CHILD); hwnd != nullptr;
             hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
            if (CZaraMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CZaraMDIChildWnd, CWnd::FromHandlePermanent(hwnd)))
                children.Add(pChild);
        }
    });
    // Drawing is held back here too, so the tabs appear together and not one after another.
    SendMessage(WM_SETREDRAW, FALSE);
    int nMoved = 0;
    for (INT_PTR n = 0; n < children.GetSize(); ++n)
        nMoved += AdoptChild(children[n]) ? 1 : 0;
    // A detached frame that kept a child stays open and draws again.
    for (INT_PTR n = 0; n < frames.GetSize(); ++n) {
        // IsWindow and the permanent map together tell whether the handle still belongs to a frame
        // of this class.
        CZaraMDIFrameWnd* pFrame = ::IsWindow(frames[n])
                                       ? DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, CWnd::FromHandlePermanent(frames[n]))
                                       : nullptr;
        if (pFrame != nullptr) {
            pFrame->SendMessage(WM_SETREDRAW, TRUE);
            pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        }
    }
    // Turning drawing on does not repaint what was missed meanwhile, so an explicit redraw
    // follows.
    SendMessage(WM_SETREDRAW, TRUE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return nMoved;
}

LRESULT CZaraMDIFrameWnd::OnSyncFrameOptions(WPARAM /*wParam*/, LPARAM lParam)
{
    CZaraMDIFrameWnd* pSource =
        DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam)));
    // The source may have closed since the message was posted; the options then stay as they are.
    if (pSource == nullptr || pSource->GetSafeHwnd() == nullptr)
        return 0;
    m_frameImpl.m_bNavigatorEnabled = pSource->m_frameImpl.m_bNavigatorEnabled;
    m_frameImpl.m_uiNavigatorForwardCmd = pSource->m_frameImpl.m_uiNavigatorForwardCmd;
    m_frameImpl.m_uiNavigatorBackwardCmd = pSource->m_frameImpl.m_uiNavigatorBackwardCmd;
    m_pDetachedFrameClass = pSource->m_pDetachedFrameClass;
    // Must run before the flag below is copied, as MergeDetachedFrames does nothing once tearing
    // off is disabled here. In a detached frame it returns at once.
    if (!pSource->m_clientArea.m_bAllowTearOff)
        MergeDetachedFrames();
    m_clientArea.m_bAllowTearOff = pSource->m_clientArea.m_bAllowTearOff;
    // TRUE switches groups on even if this frame had none. Since a detached frame does not post
    // the options any further, the synchronisation ends here.
    EnableTabGroups(TRUE, pSource->m_clientArea.GetSettings());
    m_clientArea.RefreshGroups(TRUE);
    return 0;
}

// ---------------------------------------------------------------------------
// Popup menus and the toolbars' hooks

BOOL CZaraMDIFrameWnd::OnShowPopupMenu(CZaraPopupMenu* pMenuPopup)
{
    return frame_wnd::NotifyPopupMenuShown(pMenuPopup);
}

BOOL CZaraMDIFrameWnd::OnShowCustomizeMenu(CZaraPopupMenu* pMenuPopup, UINT uiToolbarId)
{
    m_frameImpl.BuildCustomizeMenu(pMenuPopup, uiToolbarId);
    return TRUE;
}

void CZaraMDIFrameWnd::OnClosePopupMenu(CZaraPopupMenu* pMenuPopup)
{
    frame_wnd::OnClosePopupMenu(m_frameImpl, m_dockMgr, pMenuPopup);
}

BOOL CZaraMDIFrameWnd::DrawMenuItemImage(CDC* pDC, CZaraToolbarMenuButton* pMenuButton, const CRect& rectImage)
{
    // The menus of a detached frame are the main frame's.
    CZaraMDIFrameWnd* pMain = m_bDetached ? DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, AfxGetMainWnd()) : nullptr;
    // The main frame is not detached, so its call gets null for pMain and returns FALSE: the
    // forwarding cannot loop. A derived main frame that draws images thus serves the detached
    // frames too.
    return pMain != nullptr && pMain != this && pMain->DrawMenuItemImage(pDC, pMenuButton, rectImage);
}

void CZaraMDIFrameWnd::OnDrawMenuSideStrip(CDC* /*pDC*/, CZaraPopupMenu* /*pMenuPopup*/, CRect /*rectStrip*/)
{
}

BOOL CZaraMDIFrameWnd::GetMenuButtonToolInfo(CZaraToolbarButton* /*pButton*/, TOOLINFO* /*pTI*/)
{
    // The default leaves both arguments unchanged and reports that no tool information was
    // supplied.
    return FALSE;
}

BOOL CZaraMDIFrameWnd::GetToolTipTextForButton(CZaraToolbarButton* /*pButton*/, CString& /*strText*/)
{
    // The text is left unchanged, and FALSE says that the frame has none for this button.
    return FALSE;
}

BOOL CZaraMDIFrameWnd::OnFillClientBackground(CDC* /*pDC*/)
{
    // FALSE says that nothing was painted, so the background is left to the caller.
    return FALSE;
}

void CZaraMDIFrameWnd::OnClientResized(const CRect& /*rectOld*/, const CRect& /*rectNew*/) {}

void CZaraMDIFrameWnd::OnClientStyleChanging(int /*nStyleType*/, LPSTYLESTRUCT /*lpStyleStruct*/) {}

void CZaraMDIFrameWnd::OnPopupMenuNotify(CZaraMenuBar* /*pMenuBar*/, CZaraPopupMenu* /*pMenuPopup*/,
                                         CZaraPopupMenu* /*pParentPopup*/)
{
}

BOOL CZaraMDIFrameWnd::AllowTearOffMenu(CZaraPopupMenu* /*pMenuPopup*/, CZaraPopupMenuBar* /*pMenuBar*/)
{
    return TRUE;
}

BOOL CZaraMDIFrameWnd::CanCloseMiniFrame(CZaraMiniFrameWnd* /*pMiniFrame*/)
{
    // OnCloseMiniFrame returns this answer. The pointer can be null if the window was not of the
    // library's mini frame class.
    return TRUE;
}

BOOL CZaraMDIFrameWnd::CanCloseDockingBar(CZaraDockingControlBar* /*pBar*/)
{
    return TRUE;
}

HICON CZaraMDIFrameWnd::GetFileMenuIcon(CObject* pElement, const CString& strPath, BOOL bLarge)
{
    return m_frameImpl.GetFileIcon(pElement, strPath, bLarge);
}

COleClientItem* CZaraMDIFrameWnd::GetInPlaceActiveItem()
{
    return frame_wnd::InPlaceActiveItem(this);
}
