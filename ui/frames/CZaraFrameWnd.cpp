/*
 * Turns the window messages and MFC virtual calls of a frame window into calls on its frame
 * implementation, its dock manager and the shared frame_wnd helpers. Many of those calls receive
 * the standard processing as a callback, so the helper decides when it runs. Creation passes
 * through LoadFrame, PreCreateWindow and OnCreate, and OnDestroy undoes the registration. Size
 * changes lead to AdjustDockingLayout for the bars and content pane, or to the wider RecalcLayout.
 * OnSize keeps the minimized and last-maximized flags that steer those paths, while
 * OnSetPreviewMode and OnClose share the pointer to the previewing frame.
 */
#include "CZaraFrameWnd.h"
#include "CZaraAliveCheck.h"

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMenuBar.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraPopupMenu.h"
#include "CZaraPopupWindow.h"
#include "CZaraPrintPreviewView.h"
#include "CZaraShadowManager.h"
#include "CZaraUserToolsManager.h"
#include "CZaraToolBar.h"
#include "CZaraVisualManager.h"
#include "ZaraFrameImplHelpers.h"
#include "ZaraFrameWndShared.h"
#include "ZaraToolbarFrameTable.h"
#include "ZaraToolbarMessages.h"

#include <afxole.h>
#include <afxres.h>

// Dynamic creation lets a document template build the frame from its runtime class, which needs
// the default constructor. The runtime class also makes the DYNAMIC_DOWNCAST in OnSetPreviewMode
// work.
IMPLEMENT_DYNCREATE(CZaraFrameWnd, CFrameWnd)

// clang-format off
BEGIN_MESSAGE_MAP(CZaraFrameWnd, CFrameWnd)
    ON_WM_MENUCHAR()
    ON_WM_ACTIVATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SIZING()
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_NCPAINT()
    ON_WM_NCACTIVATE()
    ON_WM_CREATE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCHITTEST()
    ON_WM_NCCALCSIZE()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_STYLECHANGING()
    ON_WM_SYSCOMMAND()
    ON_WM_SETTINGCHANGE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_ACTIVATEAPP()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CZaraFrameWnd::OnIdleUpdateCmdUI)
    ON_REGISTERED_MESSAGE(ZARATOOLBAR_CREATE, &CZaraFrameWnd::OnToolbarCreateNew)
    ON_REGISTERED_MESSAGE(ZARATOOLBAR_DELETE, &CZaraFrameWnd::OnToolbarDelete)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CZaraFrameWnd::OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CZaraFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CZaraFrameWnd::OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CZaraFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_REBAR, &CZaraFrameWnd::OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_REBAR, &CZaraFrameWnd::OnBarCheck)
    ON_REGISTERED_MESSAGE(ZARATOOLBAR_POPUPMENU, &CZaraFrameWnd::OnToolbarContextMenu)
    ON_MESSAGE(WM_SETTEXT, &CZaraFrameWnd::OnSetText)
    ON_WM_ENTERSIZEMOVE()
    ON_MESSAGE(WM_EXITSIZEMOVE, &CZaraFrameWnd::OnExitSizeMove)
    ON_REGISTERED_MESSAGE(ZARA_CHANGEVISUALMANAGER, &CZaraFrameWnd::OnChangeVisualManager)
    ON_REGISTERED_MESSAGE(CZaraFrameImpl::ZARA_POSTSETPREVIEWFRAME, &CZaraFrameWnd::OnPostPreviewFrame)
    ON_MESSAGE(WM_DWMCOMPOSITIONCHANGED, &CZaraFrameWnd::OnDwmCompositionChanged)
    ON_MESSAGE(WM_POWERBROADCAST, &CZaraFrameWnd::OnPowerBroadcast)
    ON_REGISTERED_MESSAGE(frame_wnd::ZARA_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING, &CZaraFrameWnd::OnChangeBackstageHighlighting)
    ON_MESSAGE(WM_DPICHANGED, &CZaraFrameWnd::OnDPIChanged)
    ON_MESSAGE(WM_THEMECHANGED, &CZaraFrameWnd::OnThemeChanged)
END_MESSAGE_MAP()
// clang-format on

CZaraFrameWnd::CZaraFrameWnd()
    : m_frameImpl(this),
      m_bLastSizeMaximized(FALSE),
      m_bMinimized(FALSE),
      m_bInClose(FALSE),
      m_bNextPaneCommands(TRUE),
      m_pPrintPreviewFrame(nullptr)
{
}

CZaraFrameWnd::~CZaraFrameWnd() = default;

// ---------------------------------------------------------------------------
// Creation

BOOL CZaraFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // The base call creates the window, so PreCreateWindow and OnCreate run inside it. The loading
    // flag, resource ID and icon state must therefore be set first.
    m_frameImpl.m_bIsLoadingFrame = TRUE;
    m_frameImpl.m_nIDDefaultResource = nIDResource;
    m_frameImpl.LoadLargeIconsState();
    BOOL bResult = CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
    // OnLoadFrame still runs under the loading flag. The backstage start waits until the flag is
    // cleared, and both steps need a successful load.
    if (bResult)
        m_frameImpl.OnLoadFrame();
    m_frameImpl.m_bIsLoadingFrame = FALSE;
    if (bResult)
        m_frameImpl.ShowBackstageAtStart();
    return bResult;
}

BOOL CZaraFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // The dock manager is set up and linked before the window exists, because OnCreate and the
    // first size messages already use it. MFC can call this method more than once while loading a
    // frame, so anything added here has to tolerate a repeat and a null window handle.
    m_dockMgr.Create(this);
    m_frameImpl.m_pDockManager = &m_dockMgr;
    m_frameImpl.OnPreCreateWindow(cs);
    return CFrameWnd::PreCreateWindow(cs);
}

int CZaraFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 makes Windows abandon the creation, so a frame whose base setup failed is not
    // registered.
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_frameImpl.m_bHasBorder = (GetStyle() & WS_BORDER) != 0;
    m_frameImpl.m_bHasCaption = (GetStyle() & WS_CAPTION) != 0;
    // Paired with RemoveFrame in OnDestroy, so the list holds the frame only while its window
    // lives.
    CZaraFrameImpl::AddFrame(this);
    // Called directly, so a new frame takes on the current look by the same path as a later
    // change.
    OnChangeVisualManager(0, 0);
    return 0;
}

// Passes a look change down in order: floating mini frames, docked bars, the frame itself, then
// the views. The views hear of it only when the frame implementation returns nonzero. OnCreate,
// OnDPIChanged and OnThemeChanged call it directly with zero parameters.
LRESULT CZaraFrameWnd::OnChangeVisualManager(WPARAM wParam, LPARAM lParam)
{
    m_dockMgr.SendMessageToMiniFrames(ZARA_CHANGEVISUALMANAGER, 0, 0);
    m_dockMgr.SendMessageToBars(ZARA_CHANGEVISUALMANAGER, 0, 0);
    if (m_frameImpl.OnChangeVisualManager())
        m_frameImpl.SendMessageToViews(ZARA_CHANGEVISUALMANAGER, wParam, lParam);
    return 0;
}

// ---------------------------------------------------------------------------
// Keys, mouse and commands

BOOL CZaraFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // The base translation travels as a callback, so the shared router chooses whether its own key
    // and mouse handling comes before it or replaces it.
    return frame_wnd::RouteMessage(m_frameImpl, pMsg, [this](MSG* p) { return CFrameWnd::PreTranslateMessage(p); });
}

BOOL CZaraFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A high word of 1 with a zero lParam marks a command from an accelerator key. A menu pick has
    // a high word of 0, and a control's notification carries its window handle in lParam, so both
    // skip this block.
    if (HIWORD(wParam) == 1 && lParam == 0) {
        const UINT nID = LOWORD(wParam);
        // Counted before any of the steps below can consume the command, so a pane switch or a
        // user tool counts as used too.
        CZaraToolBar::AddCommandUsage(nID);
        // With m_bNextPaneCommands cleared, the two pane commands skip this step and go on like
        // other accelerators. ID_PREV_PANE passes TRUE as the direction and ID_NEXT_PANE passes
        // FALSE.
        if (m_bNextPaneCommands && (nID == ID_PREV_PANE || nID == ID_NEXT_PANE) &&
            m_frameImpl.ProcessNextPaneCommand(nID == ID_PREV_PANE, this))
            return TRUE;
        // The frame implementation is offered an Escape key press before the accelerator's command
        // runs. If it takes the key, the command goes no further.
        if (m_frameImpl.ProcessKeyboard(VK_ESCAPE, nullptr))
            return TRUE;
        if (g_pUserToolsManager != nullptr && g_pUserToolsManager->InvokeTool(nID))
            return TRUE;
    }
    // While toolbars are being customized, commands are not routed, so a click on a button does
    // not run it. The accelerator steps above come first and still apply in this mode.
    if (CZaraToolBar::m_bCustomizeMode)
        return FALSE;
    return CFrameWnd::OnCommand(wParam, lParam);
}

BOOL CZaraFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The standard MFC route of view, document, frame and application goes first. The bars see a
    // command only if none of those handled it.
    if (CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_dockMgr.ProcessBarsMenuCommand(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CZaraFrameWnd::OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu)
{
    // Taken: close the (absent) Windows menu without a beep.
    if (m_frameImpl.OnMenuChar(nChar))
        return static_cast<LRESULT>(0xFFFF0002u);
    return CFrameWnd::OnMenuChar(nChar, nFlags, pMenu);
}

void CZaraFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    // The command ID doubles as the bar's control ID, so one handler pair serves the status bar,
    // toolbar and rebar entries of the message map.
    frame_wnd::UpdateControlBarMenu(GetControlBar(pCmdUI->m_nID), pCmdUI);
}

BOOL CZaraFrameWnd::OnBarCheck(UINT nID)
{
    // For an ON_COMMAND_EX handler the result matters: TRUE ends the routing, FALSE lets the
    // command go on to other handlers.
    return frame_wnd::ToggleControlBar(GetControlBar(nID));
}

LRESULT CZaraFrameWnd::OnToolbarCreateNew(WPARAM /*wParam*/, LPARAM lParam)
{
    // The text pointer comes in through lParam and the new toolbar's pointer goes back as the
    // result. The message therefore has to be sent, not posted: a posted one loses the result and
    // may outlive the text.
    return reinterpret_cast<LRESULT>(m_frameImpl.CreateNewToolbar(reinterpret_cast<LPCTSTR>(lParam)));
}

LRESULT CZaraFrameWnd::OnToolbarDelete(WPARAM /*wParam*/, LPARAM lParam)
{
    return m_frameImpl.DeleteToolbar(reinterpret_cast<CZaraToolBar*>(lParam));
}

LRESULT CZaraFrameWnd::OnToolbarContextMenu(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return TRUE;
}

// ---------------------------------------------------------------------------
// Activation, close and destroy

void CZaraFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    frame_wnd::OnActivate(this, m_frameImpl, nState, pWndOther, bMinimized,
                          [&] { CFrameWnd::OnActivate(nState, pWndOther, bMinimized); });
}

void CZaraFrameWnd::OnActivateApp(BOOL bActive, DWORD /*dwThreadID*/)
{
    // Floating mini frames follow the application: shown when it becomes active, hidden when it
    // loses activation.
    m_dockMgr.ShowMiniFrames(bActive);
    m_frameImpl.OnActivateApp(bActive);
}

void CZaraFrameWnd::OnClose()
{
    // A close during print preview only ends the preview; the frame stays open and a second close
    // is needed to shut it. The pointer is set by OnSetPreviewMode in the top-level frame.
    if (m_pPrintPreviewFrame != nullptr) {
        m_pPrintPreviewFrame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
        m_pPrintPreviewFrame = nullptr;
        return;
    }
    // An open overlay page can keep the frame open. It is asked before m_bInClose is set, so a
    // refusal leaves no state to undo.
    if (!m_frameImpl.OverlayPageLetsFrameClose(TRUE))
        return;
    if (!m_frameImpl.IsPrintPreview())
        m_bInClose = TRUE;
    m_frameImpl.OnClose();
    // The base handler may destroy the window and delete this object, so the handle is saved
    // first. The test afterwards looks it up and only compares pointers, and touches a member just
    // when the handle still maps to this object.
    const HWND hwnd = GetSafeHwnd();
    CFrameWnd::OnClose();
    // The documents may refuse: a frame that stays open is no longer closing.
    if (::IsWindow(hwnd) && CWnd::FromHandlePermanent(hwnd) == this)
        m_bInClose = FALSE;
}

void CZaraFrameWnd::OnDestroy()
{
    if (m_hAccelTable != nullptr) {
        ::DestroyAcceleratorTable(m_hAccelTable);
        // Nulled so that later code does not use the destroyed table.
        m_hAccelTable = nullptr;
    }
    // Layout is switched off before the children go, so that their removal does not set off new
    // layouts over half-destroyed bars. The base handler comes last, once the frame has left the
    // frame list.
    m_dockMgr.EnableLayout(FALSE);
    frame_wnd::DestroyChildWindows(this);
    CZaraFrameImpl::RemoveFrame(this);
    CFrameWnd::OnDestroy();
}

// ---------------------------------------------------------------------------
// Size and position

void CZaraFrameWnd::OnSizing(UINT /*fwSide*/, LPRECT /*pRect*/)
{
    Default();
    AdjustDockingLayout(nullptr);
}

void CZaraFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    // Set before anything else, because the mini frames below and RecalcLayout depend on the new
    // state.
    m_bMinimized = nType == SIZE_MINIMIZED;
    if (!frame_wnd::UpdateRegionAfterSize(this, m_frameImpl))
        return;  // the look closed the frame as it set its region
    // The caption notice may close the frame.
    const CZaraAliveCheck alive(this);
    // The alive check is made before this call and asked after it. If the window is gone, no
    // member may be touched, so the method leaves at once.
    m_frameImpl.UpdateCaption();
    if (alive.IsGone())
        return;
    m_dockMgr.ShowMiniFrames(!m_bMinimized);

    if (!m_bMinimized && nType != SIZE_MAXIMIZED && !m_bLastSizeMaximized) {
        // A drag resize: the dock manager's full relayout waits, one
        // docking layout follows.
        m_dockMgr.SuppressRecalc(TRUE);
        // The base handler runs its own layout for the new size, so it is bracketed by the
        // suppression. Both SuppressRecalc calls must stay paired around it, or the dock manager
        // would go on skipping its relayouts.
        CFrameWnd::OnSize(nType, cx, cy);
        AdjustDockingLayout(nullptr);
        m_dockMgr.SuppressRecalc(FALSE);
        return;
    }
    CFrameWnd::OnSize(nType, cx, cy);
    // Maximizing, and restoring from maximized, need the full layout with notification. For
    // example, maximizing sets the flag; the restore then finds it set, skips the drag branch,
    // lays out fully and clears it. The next drag resize takes the short branch again.
    if (nType == SIZE_MAXIMIZED || (nType == SIZE_RESTORED && m_bLastSizeMaximized))
        RecalcLayout(TRUE);
    m_bLastSizeMaximized = nType == SIZE_MAXIMIZED;
}

void CZaraFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    // Full screen sets its own limits.
    if (m_frameImpl.m_FullScreenMgr.IsFullScreen()) {
        // Default processing is skipped here, so the full-screen limits are final.
        m_frameImpl.m_FullScreenMgr.LimitMinMaxInfo(lpMMI);
        return;
    }
    // The frame implementation fills in the limits before Default() passes the same structure on.
    m_frameImpl.OnGetMinMaxInfo(lpMMI);
    Default();
}

void CZaraFrameWnd::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    frame_wnd::OnWindowPosChanging(this, m_frameImpl, lpwndpos, [this] { Default(); });
}

void CZaraFrameWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    frame_wnd::OnWindowPosChanged(this, m_frameImpl, lpwndpos, [this] { Default(); });
}

void CZaraFrameWnd::OnNcPaint()
{
    // Default() works on the message currently being handled, with its original parameters. The
    // callback is therefore valid only during this call and must not be stored for later; the same
    // holds for the other handlers that pass DefaultProcessing().
    m_frameImpl.HandleNcPaint(DefaultProcessing());
}

BOOL CZaraFrameWnd::OnNcActivate(BOOL bActive)
{
    // Here the callback is the base class handler rather than plain default processing, so
    // CFrameWnd's own activation work is kept.
    return m_frameImpl.HandleNcActivate(bActive, [this, bActive] { return CFrameWnd::OnNcActivate(bActive); });
}

void CZaraFrameWnd::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    m_frameImpl.HandleNcMouseMove(nHitTest, point, DefaultProcessing());
}

LRESULT CZaraFrameWnd::OnNcHitTest(CPoint point)
{
    return m_frameImpl.HandleNcHitTest(point, DefaultProcessing());
}

void CZaraFrameWnd::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    m_frameImpl.HandleNcCalcSize(bCalcValidRects, lpncsp, DefaultProcessing());
}

void CZaraFrameWnd::OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    m_frameImpl.HandleStyleChanging(nStyleType, lpStyleStruct, DefaultProcessing());
}

void CZaraFrameWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    // CFrameWnd does work of its own on system commands, such as help mode, so its handler is
    // passed on instead of Default().
    m_frameImpl.HandleSysCommand(nID, lParam, [this, nID, lParam] { CFrameWnd::OnSysCommand(nID, lParam); });
}

void CZaraFrameWnd::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    m_frameImpl.HandleMouseMove(point, DefaultProcessing());
}

void CZaraFrameWnd::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    m_frameImpl.HandleLButtonDown(point, DefaultProcessing());
}

void CZaraFrameWnd::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    m_frameImpl.HandleLButtonUp(point, DefaultProcessing());
}

void CZaraFrameWnd::OnNcLButtonDown(UINT /*nHitTest*/, CPoint /*point*/)
{
    m_frameImpl.HandleNcLButtonDown(DefaultProcessing());
}

LRESULT CZaraFrameWnd::OnSetText(WPARAM /*wParam*/, LPARAM lParam)
{
    return m_frameImpl.HandleSetText(reinterpret_cast<LPCTSTR>(lParam), DefaultProcessing());
}

void CZaraFrameWnd::OnEnterSizeMove()
{
    m_frameImpl.RaiseOverlayPage();
    Default();
}

LRESULT CZaraFrameWnd::OnExitSizeMove(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // While dragging, OnSize and OnSizing do only the docking layout, so the full layout with
    // notification is made up here once the drag ends. The overlay page is raised last, above
    // whatever the layout moved.
    RecalcLayout(TRUE);
    m_dockMgr.RecalcDockBars();
    m_frameImpl.RaiseOverlayPage();
    return 0;
}

void CZaraFrameWnd::AdjustDockingLayout(HDWP hdwp)
{
    // Laying out bars moves windows, and their size messages can lead back here. The guard stops
    // such a nested call.
    if (m_dockMgr.IsInAdjustLayout())
        return;
    // Bars come first: the content pane takes the space they leave, so AdjustClientArea needs
    // their final places.
    m_dockMgr.AdjustDockingLayout(hdwp);
    AdjustClientArea();
    CFrameWnd* pSite = m_dockMgr.GetDockSiteFrameWnd();
    // MFC sets m_pNotifyHook on a frame while an OLE item is active in place. The item then has to
    // learn of the changed space, which the full layout with notification does.
    if (pSite != nullptr && pSite->GetSafeHwnd() != nullptr && pSite->m_pNotifyHook != nullptr)
        RecalcLayout(TRUE);
}

void CZaraFrameWnd::AdjustClientArea()
{
    // The pane may not exist yet, as size messages arrive before the view is created. There is
    // then nothing to place.
    CWnd* pPane = GetDlgItem(AFX_IDW_PANE_FIRST);
    if (pPane == nullptr)
        return;
    CRect rect = frame_wnd::ContentRect(m_dockMgr, m_rectBorder);
    // CalcWindowRect is virtual, so a view class can adjust the rectangle for its own frame or
    // scroll bars before it is placed.
    pPane->CalcWindowRect(rect, CWnd::adjustBorder);
    frame_wnd::PlaceContent(pPane, rect);
}

void CZaraFrameWnd::RecalcLayout(BOOL bNotify)
{
    // The shared routine receives this frame's steps as callbacks. GetInPlaceActiveItem and
    // AdjustClientArea are virtual, so a derived frame's versions take part in the layout.
    frame_wnd::RecalcLayout(
        this, m_frameImpl, m_dockMgr, bNotify, m_bMinimized, FALSE, [this] { return GetInPlaceActiveItem(); },
        [this] { AdjustClientArea(); }, [this](BOOL bNotifyBase) { CFrameWnd::RecalcLayout(bNotifyBase); },
        [this] {
            // The item's in-place frame negotiates its border space again.
            COleClientItem* pItem = GetInPlaceActiveItem();
            if (pItem != nullptr && pItem->m_pInPlaceFrame != nullptr)
                pItem->m_pInPlaceFrame->OnRecalcLayout();
        });
}

BOOL CZaraFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder)
{
    switch (nBorderCmd) {
    case borderGet:
        // The base result is then overwritten: the space offered to an in-place server is the area
        // inside the docked bars, not the whole client area.
        CFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
        if (lpRectBorder != nullptr)
            *lpRectBorder = m_dockMgr.GetClientAreaBounds();
        return TRUE;
    case borderSet:
        return CFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
    default:
        // A request for border space is granted as it stands, without asking the base class. Only
        // borderSet changes the frame's borders.
        return TRUE;
    }
}

void CZaraFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    // The pointer is kept in the top-level frame, since that is the window the user closes.
    // Entering preview stores this frame there and leaving it stores null, which lets OnClose
    // close the frame normally again.
    CWnd* pTop = g_pTopLevelFrameOverride != nullptr ? g_pTopLevelFrameOverride : GetTopLevelFrame();
    if (CZaraFrameWnd* pTopFrame = DYNAMIC_DOWNCAST(CZaraFrameWnd, pTop))
        pTopFrame->m_pPrintPreviewFrame = bPreview ? this : nullptr;
    frame_wnd::SetPreviewMode(m_dockMgr, bPreview, pState, [&] {
        // The shadow is hidden while the base class swaps the windows and shown again after. The
        // pointer is tested anew because the mode change runs other code in between.
        if (m_frameImpl.m_pShadow != nullptr)
            m_frameImpl.m_pShadow->Show(FALSE);
        CFrameWnd::OnSetPreviewMode(bPreview, pState);
        if (m_frameImpl.m_pShadow != nullptr)
            m_frameImpl.m_pShadow->Show(TRUE);
    });
    // Preview changes which bars are visible, so the docking layout and then the full layout are
    // redone for both directions.
    AdjustDockingLayout(nullptr);
    RecalcLayout(TRUE);
}

// ---------------------------------------------------------------------------
// Title, menu and help

void CZaraFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // With a system-drawn caption Windows repaints the text itself, and a hidden frame has nothing
    // to repaint, so both take the plain base path.
    if (!m_frameImpl.IsOwnerDrawCaption() || !IsWindowVisible()) {
        CFrameWnd::OnUpdateFrameTitle(bAddToTitle);
        return;
    }
    // The look paints the caption: repaint it when the text changed.
    CString strBefore, strAfter;
    GetWindowText(strBefore);
    CFrameWnd::OnUpdateFrameTitle(bAddToTitle);
    GetWindowText(strAfter);
    if (strBefore != strAfter)
        SendMessage(WM_NCPAINT);
}

void CZaraFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    CFrameWnd::OnUpdateFrameMenu(hMenuAlt);
    CZaraMenuBar* pMenuBar = m_frameImpl.m_pMenuBar;
    if (pMenuBar == nullptr || pMenuBar->GetSafeHwnd() == nullptr || (pMenuBar->GetStyle() & WS_VISIBLE) == 0)
        return;
    // The menu bar shows the menu; only an item active in place in its own
    // window puts its server's menu on the window.
    COleClientItem* pItem = GetInPlaceActiveItem();
    ::SetMenu(GetSafeHwnd(), pItem != nullptr && pItem->m_pInPlaceFrame != nullptr ? hMenuAlt : nullptr);
}

void CZaraFrameWnd::DelayUpdateFrameMenu(HMENU hMenuAlt)
{
    // Applies the menu at once instead of waiting for the deferred update that the base call only
    // schedules.
    OnUpdateFrameMenu(hMenuAlt);
    CFrameWnd::DelayUpdateFrameMenu(hMenuAlt);
}

void CZaraFrameWnd::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    CWnd::WinHelp(dwData, nCmd);
}

void CZaraFrameWnd::HtmlHelp(DWORD_PTR dwData, UINT nCmd)
{
    CWnd::HtmlHelp(dwData, nCmd);
}

// ---------------------------------------------------------------------------
// Other messages

void CZaraFrameWnd::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CWnd::OnSettingChange(uFlags, lpszSection);
    g_globalData.OnSettingChange(lpszSection);
}

LRESULT CZaraFrameWnd::OnIdleUpdateCmdUI(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    m_dockMgr.SendMessageToMiniFrames(WM_IDLEUPDATECMDUI, 0, 0);
    return 0;
}

LRESULT CZaraFrameWnd::OnPostPreviewFrame(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return 0;
}

LRESULT CZaraFrameWnd::OnDwmCompositionChanged(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    m_frameImpl.OnDWMCompositionChanged();
    return 0;
}

LRESULT CZaraFrameWnd::OnPowerBroadcast(WPARAM wParam, LPARAM /*lParam*/)
{
    const LRESULT lResult = Default();
    // Only a resume from suspend reaches the global data; other power events get default
    // processing alone. The default result is returned in both cases.
    if (wParam == PBT_APMRESUMESUSPEND)
        g_globalData.OnPowerResume();
    return lResult;
}

LRESULT CZaraFrameWnd::OnChangeBackstageHighlighting(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (CWnd* pBackstage = frame_impl::BackstageWindow(m_frameImpl.m_pBackstageView))
        pBackstage->SendMessage(WM_CANCELMODE);
    return 0;
}

LRESULT CZaraFrameWnd::OnDPIChanged(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const LRESULT lResult = Default();
    // Default processing comes first, then the whole look is refreshed, as bars and views hold
    // sizes that depend on the DPI.
    OnChangeVisualManager(0, 0);
    return lResult;
}

LRESULT CZaraFrameWnd::OnThemeChanged(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const LRESULT lResult = Default();
    // The visual manager must take in the new system colors before the bars and views are told, or
    // they would redraw with the old ones.
    CZaraVisualManager::GetInstance()->OnUpdateSystemColors();
    OnChangeVisualManager(0, 0);
    return lResult;
}

// ---------------------------------------------------------------------------
// Bars and the dock manager

BOOL CZaraFrameWnd::OnMoveMiniFrame(CWnd* pMiniFrame)
{
    // The dock-site interface knows only CWnd, so the pointer is narrowed here. A window of
    // another class becomes null, and an override of OnMiniFrameMoved or CanCloseMiniFrame must
    // expect that.
    return OnMiniFrameMoved(DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pMiniFrame));
}

BOOL CZaraFrameWnd::OnCloseMiniFrame(CWnd* pMiniFrame)
{
    return CanCloseMiniFrame(DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pMiniFrame));
}

void CZaraFrameWnd::AddTearOffBar(CWnd* pBar)
{
    m_frameImpl.AddTearOffBar(DYNAMIC_DOWNCAST(CZaraToolBar, pBar));
}

void CZaraFrameWnd::RemoveTearOffBar(CWnd* pBar)
{
    m_frameImpl.RemoveTearOffBar(DYNAMIC_DOWNCAST(CZaraToolBar, pBar));
}

void CZaraFrameWnd::ShowControlBar(CZaraBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    if (pBar == nullptr)
        return;
    pBar->ShowControlBar(bShow, bDelay, bActivate);
}

BOOL CZaraFrameWnd::OnMiniFrameMoved(CZaraMiniFrameWnd* pMiniFrame)
{
    return m_dockMgr.OnMoveMiniFrame(pMiniFrame);
}

BOOL CZaraFrameWnd::ShowAllControlBars(BOOL bShow)
{
    m_dockMgr.HideInPlaceBars(bShow);
    AdjustDockingLayout(nullptr);
    return FALSE;
}

// ---------------------------------------------------------------------------
// Popup menus and the toolbars' hooks

BOOL CZaraFrameWnd::ShowPopupMenu(CZaraPopupMenu* pMenuPopup)
{
    // The frame implementation can refuse the menu first. A menu that is already shown is accepted
    // without a second notice, while a new menu, or null for none, goes on to the OnShowPopupMenu
    // hook, whose answer decides.
    if (!m_frameImpl.OnShowPopupMenu(pMenuPopup, this))
        return FALSE;
    if (pMenuPopup != nullptr && pMenuPopup->IsShown())
        return TRUE;
    return OnShowPopupMenu(pMenuPopup);
}

BOOL CZaraFrameWnd::OnShowPopupMenu(CZaraPopupMenu* pMenuPopup)
{
    return frame_wnd::NotifyPopupMenuShown(pMenuPopup);
}

BOOL CZaraFrameWnd::OnShowCustomizeMenu(CZaraPopupMenu* pMenuPopup, UINT uiToolbarId)
{
    m_frameImpl.BuildCustomizeMenu(pMenuPopup, uiToolbarId);
    return TRUE;
}

void CZaraFrameWnd::OnClosePopupMenu(CZaraPopupMenu* pMenuPopup)
{
    frame_wnd::OnClosePopupMenu(m_frameImpl, m_dockMgr, pMenuPopup);
}

// Does nothing and returns FALSE to say so. The tooltip hooks below work the same way and leave
// their output arguments untouched.
BOOL CZaraFrameWnd::DrawMenuItemImage(CDC* /*pDC*/, CZaraToolbarMenuButton* /*pMenuButton*/,
                                      const CRect& /*rectImage*/)
{
    return FALSE;
}

void CZaraFrameWnd::OnDrawMenuSideStrip(CDC* /*pDC*/, CZaraPopupMenu* /*pMenuPopup*/, CRect /*rectStrip*/)
{
}

BOOL CZaraFrameWnd::GetMenuButtonToolInfo(CZaraToolbarButton* /*pButton*/, TOOLINFO* /*pTI*/)
{
    return FALSE;
}

BOOL CZaraFrameWnd::GetToolTipTextForButton(CZaraToolbarButton* /*pButton*/, CString& /*strText*/)
{
    return FALSE;
}

void CZaraFrameWnd::OnPopupMenuNotify(CZaraMenuBar* /*pMenuBar*/, CZaraPopupMenu* /*pMenuPopup*/,
                                      CZaraPopupMenu* /*pParentPopup*/)
{
}

// This hook and the next three agree without looking at their arguments, so the frame itself
// forbids no tear-off or close. A derived frame overrides them to refuse.
BOOL CZaraFrameWnd::AllowTearOffMenu(CZaraPopupMenu* /*pMenuPopup*/, CZaraPopupMenuBar* /*pMenuBar*/)
{
    return TRUE;
}

BOOL CZaraFrameWnd::OnTearOffMenu(CZaraPopupMenu* /*pMenuPopup*/, CZaraControlBar* /*pBar*/)
{
    return TRUE;
}

BOOL CZaraFrameWnd::CanCloseMiniFrame(CZaraMiniFrameWnd* /*pMiniFrame*/)
{
    return TRUE;
}

BOOL CZaraFrameWnd::CanCloseDockingBar(CZaraDockingControlBar* /*pBar*/)
{
    return TRUE;
}

HICON CZaraFrameWnd::GetFileMenuIcon(CObject* pElement, const CString& strPath, BOOL bLarge)
{
    return m_frameImpl.GetFileIcon(pElement, strPath, bLarge);
}

// RecalcLayout and OnUpdateFrameMenu both ask here for the active OLE item and accept null for
// none, so an override changes layout and menu together.
COleClientItem* CZaraFrameWnd::GetInPlaceActiveItem()
{
    return frame_wnd::InPlaceActiveItem(this);
}
