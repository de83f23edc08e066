#include "CZaraFrameWnd.h"

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMenuBar.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraPopupMenu.h"
#include "CZaraPopupWindow.h"
#include "CZaraPrintPreviewView.h"
#include "CZaraShadowManager.h"
#include "CZaraToolBar.h"
#include "CZaraVisualManager.h"
#include "ZaraFrameImplHelpers.h"
#include "ZaraToolbarFrameTable.h"
#include "ZaraToolbarMessages.h"

#include <afxole.h>
#include <afxres.h>
#include <windowsx.h>

namespace {

const UINT ZARA_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING =
    ::RegisterWindowMessageW(L"ZARA_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING");

BOOL IsSlider(CWnd* pWnd)
{
    return zara::IsKindOfClassName(pWnd, "CZaraSlider");
}

}  // namespace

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
    ON_REGISTERED_MESSAGE(ZARA_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING, &CZaraFrameWnd::OnChangeBackstageHighlighting)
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
    m_frameImpl.m_bIsLoadingFrame = TRUE;
    m_frameImpl.m_nIDDefaultResource = nIDResource;
    m_frameImpl.LoadLargeIconsState();
    BOOL bResult = CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
    if (bResult)
        m_frameImpl.OnLoadFrame();
    m_frameImpl.m_bIsLoadingFrame = FALSE;
    return bResult;
}

BOOL CZaraFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    m_dockMgr.Create(this);
    m_frameImpl.m_pDockManager = &m_dockMgr;
    m_frameImpl.OnPreCreateWindow(cs);
    return CFrameWnd::PreCreateWindow(cs);
}

int CZaraFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_frameImpl.m_bHasBorder = (GetStyle() & WS_BORDER) != 0;
    m_frameImpl.m_bHasCaption = (GetStyle() & WS_CAPTION) != 0;
    CZaraFrameImpl::AddFrame(this);
    OnChangeVisualManager(0, 0);
    return 0;
}

LRESULT CZaraFrameWnd::OnChangeVisualManager(WPARAM wParam, LPARAM lParam)
{
    m_dockMgr.SendMessageToMiniFrames(ZARA_CHANGEVISUALMANAGER, 0, 0);
    m_dockMgr.SendMessageToBars(ZARA_CHANGEVISUALMANAGER, 0, 0);
    m_frameImpl.OnChangeVisualManager();
    m_frameImpl.SendMessageToViews(ZARA_CHANGEVISUALMANAGER, wParam, lParam);
    return 0;
}

// ---------------------------------------------------------------------------
// Keys, mouse and commands

BOOL CZaraFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return ProcessClientClick(pMsg);
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
        if (m_frameImpl.ProcessMouseClick(pMsg->message, GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam),
                                          pMsg->hwnd))
            return TRUE;
        return CFrameWnd::PreTranslateMessage(pMsg);
    case WM_MOUSEMOVE:
        return ProcessMouseMove(pMsg);
    case WM_MOUSEWHEEL:
        return m_frameImpl.ProcessMouseWheel(pMsg->wParam, pMsg->lParam) || CFrameWnd::PreTranslateMessage(pMsg);
    case WM_SYSKEYUP:
        return m_frameImpl.ProcessSysKeyUp(pMsg->wParam, pMsg->lParam) || CFrameWnd::PreTranslateMessage(pMsg);
    case WM_KEYUP:
        return m_frameImpl.EatAltKeyUp(pMsg->wParam) || CFrameWnd::PreTranslateMessage(pMsg);
    case WM_SYSKEYDOWN:
        if (CZaraPopupMenu::GetActive() == nullptr)
            m_frameImpl.CancelToolbarModes();
        return ProcessMenuKey(pMsg, static_cast<int>(pMsg->wParam));
    case WM_CONTEXTMENU:
        return ProcessMenuKey(pMsg, 0);
    case WM_KEYDOWN:
        return ProcessKeyDown(pMsg);
    default:
        return CFrameWnd::PreTranslateMessage(pMsg);
    }
}

BOOL CZaraFrameWnd::ProcessClientClick(MSG* pMsg)
{
    CPoint point(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
    const HWND hwnd = pMsg->hwnd;
    if (CWnd::FromHandlePermanent(hwnd) != nullptr && ::IsWindow(hwnd))
        ::ClientToScreen(hwnd, &point);
    if (m_frameImpl.ProcessMouseClick(pMsg->message, point.x, point.y, hwnd) || !::IsWindow(hwnd))
        return TRUE;
    return CFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CZaraFrameWnd::ProcessMouseMove(MSG* pMsg)
{
    CPoint point(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
    if (CWnd::FromHandlePermanent(pMsg->hwnd) != nullptr)
        ::ClientToScreen(pMsg->hwnd, &point);
    return m_frameImpl.ProcessMouseMove(point.x, point.y) || CFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CZaraFrameWnd::ProcessMenuKey(MSG* pMsg, int nKey)
{
    if (!g_globalData.m_bSysKeyboardCues && !g_globalData.m_bShowKeyboardCues) {
        g_globalData.m_bShowKeyboardCues = TRUE;
        CZaraToolBar::RedrawUnderlines();
    }
    CZaraPopupMenu* pActive = CZaraPopupMenu::GetActive();
    if (pActive != nullptr && (nKey == VK_MENU || nKey == VK_F10)) {
        pActive->SendMessage(WM_CLOSE);
        return TRUE;
    }
    if (m_frameImpl.ProcessKeyboard(nKey, nullptr, pMsg->message))
        return TRUE;
    return CFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CZaraFrameWnd::ProcessKeyDown(MSG* pMsg)
{
    BOOL bProcessed = TRUE;
    if (!CZaraFrameImpl::IsPlainHelpKey(pMsg) &&
        m_frameImpl.ProcessKeyboard(static_cast<int>(pMsg->wParam), &bProcessed))
        return TRUE;
    if (pMsg->wParam == VK_ESCAPE) {
        if (m_frameImpl.m_FullScreenMgr.IsFullScreen() && !m_frameImpl.IsPrintPreview()) {
            m_frameImpl.ExitFullScreen();
            return TRUE;
        }
        CWnd* pCapture = CWnd::GetCapture();
        if (pCapture != nullptr && IsSlider(pCapture)) {
            pCapture->SendMessage(WM_CANCELMODE);
            return TRUE;
        }
    }
    return bProcessed ? CFrameWnd::PreTranslateMessage(pMsg) : FALSE;
}

BOOL CZaraFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == 1 && lParam == 0) {
        const UINT nID = LOWORD(wParam);
        CZaraToolBar::AddCommandUsage(nID);
        if (m_bNextPaneCommands && (nID == ID_PREV_PANE || nID == ID_NEXT_PANE) &&
            m_frameImpl.ProcessNextPaneCommand(nID == ID_PREV_PANE, this))
            return TRUE;
        if (m_frameImpl.ProcessKeyboard(VK_ESCAPE, nullptr))
            return TRUE;
    }
    if (CZaraToolBar::m_bCustomizeMode)
        return FALSE;
    return CFrameWnd::OnCommand(wParam, lParam);
}

BOOL CZaraFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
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
    CZaraBaseControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (pBar == nullptr) {
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0);
}

BOOL CZaraFrameWnd::OnBarCheck(UINT nID)
{
    CZaraBaseControlBar* pBar = GetControlBar(nID);
    if (pBar == nullptr)
        return FALSE;
    ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE, FALSE);
    return TRUE;
}

LRESULT CZaraFrameWnd::OnToolbarCreateNew(WPARAM /*wParam*/, LPARAM lParam)
{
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
    // A desktop popup still being made takes the activation for a moment.
    CZaraPopupWindow* pPopup = DYNAMIC_DOWNCAST(CZaraPopupWindow, pWndOther);
    if (pPopup != nullptr && pPopup->m_bIsCreating)
        return;
    CFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_CLICKACTIVE)
        UpdateWindow();
    else if (nState == WA_INACTIVE && !CZaraToolBar::m_bCustomizeMode)
        m_frameImpl.OnActivateFrame();
    m_frameImpl.ShowShadow(nState != WA_INACTIVE && !bMinimized);
    if (nState != WA_INACTIVE)
        m_frameImpl.RestoreBackstageFocus();
}

void CZaraFrameWnd::OnActivateApp(BOOL bActive, DWORD /*dwThreadID*/)
{
    m_dockMgr.ShowMiniFrames(bActive);
    m_frameImpl.OnActivateApp(bActive);
}

void CZaraFrameWnd::OnClose()
{
    if (m_pPrintPreviewFrame != nullptr) {
        m_pPrintPreviewFrame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
        m_pPrintPreviewFrame = nullptr;
        return;
    }
    if (!m_frameImpl.IsPrintPreview())
        m_bInClose = TRUE;
    m_frameImpl.OnClose();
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
        m_hAccelTable = nullptr;
    }
    m_dockMgr.EnableLayout(FALSE);

    // Sliders go last: the bars they divide ask them while they go.
    CArray<HWND, HWND> children;
    for (int nPass = 0; nPass < 2; nPass++) {
        for (CWnd* pChild = GetTopWindow(); pChild != nullptr; pChild = pChild->GetNextWindow(GW_HWNDNEXT)) {
            if (IsSlider(CWnd::FromHandlePermanent(pChild->GetSafeHwnd())) == (nPass == 1))
                children.Add(pChild->GetSafeHwnd());
        }
    }
    for (INT_PTR i = 0; i < children.GetSize(); i++) {
        const HWND hwndChild = children[i];
        if (::IsWindow(hwndChild) && ::GetParent(hwndChild) == GetSafeHwnd())
            ::DestroyWindow(hwndChild);
    }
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
    m_bMinimized = nType == SIZE_MINIMIZED;
    if (m_frameImpl.IsOwnerDrawCaption()) {
        CRect rectWindow;
        GetWindowRect(rectWindow);
        WINDOWPOS pos = {};
        pos.x = rectWindow.left;
        pos.y = rectWindow.top;
        pos.cx = rectWindow.Width();
        pos.cy = rectWindow.Height();
        pos.flags = SWP_FRAMECHANGED;
        m_frameImpl.UpdateWindowRegion(&pos);
    }
    m_frameImpl.UpdateCaption();
    m_dockMgr.ShowMiniFrames(!m_bMinimized);

    if (!m_bMinimized && nType != SIZE_MAXIMIZED && !m_bLastSizeMaximized) {
        // A drag resize: the dock manager's full relayout waits, one
        // docking layout follows.
        m_dockMgr.SuppressRecalc(TRUE);
        CFrameWnd::OnSize(nType, cx, cy);
        AdjustDockingLayout(nullptr);
        m_dockMgr.SuppressRecalc(FALSE);
        return;
    }
    CFrameWnd::OnSize(nType, cx, cy);
    if (nType == SIZE_MAXIMIZED || (nType == SIZE_RESTORED && m_bLastSizeMaximized))
        RecalcLayout(TRUE);
    m_bLastSizeMaximized = nType == SIZE_MAXIMIZED;
}

void CZaraFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    // Full screen sets its own limits.
    if (m_frameImpl.m_FullScreenMgr.IsFullScreen())
        return;
    m_frameImpl.OnGetMinMaxInfo(lpMMI);
    Default();
}

void CZaraFrameWnd::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    // The nested change below arrives here again and is left alone.
    if (m_frameImpl.m_bInPosChanging)
        return;
    m_frameImpl.m_bInPosChanging = TRUE;
    Default();
    if (IsZoomed()) {
        const CRect rectOld = m_frameImpl.m_rectMaximized;
        if (m_frameImpl.OnWindowPosChanging(&lpwndpos->cx, &lpwndpos->cy) && lpwndpos->cx == 0 &&
            lpwndpos->cy == 0 && !rectOld.IsRectEmpty() && rectOld != m_frameImpl.m_rectMaximized)
            SetWindowPos(nullptr, 0, 0, m_frameImpl.m_rectMaximized.Width(), m_frameImpl.m_rectMaximized.Height(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
    }
    m_frameImpl.m_bInPosChanging = FALSE;
}

void CZaraFrameWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    if ((lpwndpos->flags & SWP_FRAMECHANGED) != 0) {
        m_frameImpl.UpdateWindowRegion(lpwndpos);
    } else if (IsZoomed() && m_frameImpl.IsOwnerDrawCaption()) {
        // A maximised look-drawn frame moved onto an auto-hide task bar's
        // edge would cover it: it is restored.
        if (!g_globalData.m_bAutoHideTaskBarsChecked) {
            g_globalData.DetectAutoHideTaskBars();
            g_globalData.m_bAutoHideTaskBarsChecked = TRUE;
        }
        if (g_globalData.m_nAutoHideTaskBarEdges != 0 && (lpwndpos->flags & SWP_NOMOVE) == 0)
            ShowWindow(SW_RESTORE);
    }
    Default();
    if (m_frameImpl.m_pShadow != nullptr)
        m_frameImpl.m_pShadow->UpdatePosition();
}

void CZaraFrameWnd::OnNcPaint()
{
    if (!m_frameImpl.OnNcPaint())
        Default();
}

BOOL CZaraFrameWnd::OnNcActivate(BOOL bActive)
{
    return m_frameImpl.OnNcActivate(bActive) || CFrameWnd::OnNcActivate(bActive);
}

void CZaraFrameWnd::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    m_frameImpl.OnNcMouseMove(nHitTest, point);
    // Over a maximised look-drawn caption the system would draw its own.
    if (nHitTest == HTCAPTION && (GetStyle() & WS_MAXIMIZE) != 0 &&
        CZaraVisualManager::GetInstance()->IsOwnerDrawFrameCaption())
        return;
    Default();
}

LRESULT CZaraFrameWnd::OnNcHitTest(CPoint point)
{
    const UINT nHit = m_frameImpl.OnNcHitTest(point);
    return nHit != 0 ? static_cast<LRESULT>(nHit) : Default();
}

void CZaraFrameWnd::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    if (!m_frameImpl.OnNcCalcSize(bCalcValidRects, lpncsp))
        Default();
}

void CZaraFrameWnd::OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    const BOOL bApplyLook = m_frameImpl.OnStyleChanging(nStyleType, lpStyleStruct);
    Default();
    if (bApplyLook)
        PostMessage(ZARA_CHANGEVISUALMANAGER);
}

void CZaraFrameWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    m_frameImpl.OnSysCommand(nID, lParam);
    CFrameWnd::OnSysCommand(nID, lParam);
}

void CZaraFrameWnd::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    m_frameImpl.OnMouseMove(point);
    Default();
}

void CZaraFrameWnd::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    m_frameImpl.OnLButtonDown(point);
    Default();
}

void CZaraFrameWnd::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    m_frameImpl.OnLButtonUp(point);
    Default();
}

void CZaraFrameWnd::OnNcLButtonDown(UINT /*nHitTest*/, CPoint /*point*/)
{
    Default();
}

LRESULT CZaraFrameWnd::OnSetText(WPARAM /*wParam*/, LPARAM lParam)
{
    const LRESULT lResult = Default();
    m_frameImpl.OnSetText(reinterpret_cast<LPCTSTR>(lParam));
    return lResult;
}

void CZaraFrameWnd::OnEnterSizeMove()
{
    Default();
}

LRESULT CZaraFrameWnd::OnExitSizeMove(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    RecalcLayout(TRUE);
    m_dockMgr.RecalcDockBars();
    return 0;
}

void CZaraFrameWnd::AdjustDockingLayout(HDWP hdwp)
{
    if (m_dockMgr.IsInAdjustLayout())
        return;
    m_dockMgr.AdjustDockingLayout(hdwp);
    AdjustClientArea();
    CFrameWnd* pSite = m_dockMgr.GetDockSiteFrameWnd();
    if (pSite != nullptr && pSite->GetSafeHwnd() != nullptr && pSite->m_pNotifyHook != nullptr)
        RecalcLayout(TRUE);
}

void CZaraFrameWnd::AdjustClientArea()
{
    CWnd* pPane = GetDlgItem(AFX_IDW_PANE_FIRST);
    if (pPane == nullptr)
        return;
    CRect rect = m_dockMgr.GetClientAreaBounds();
    rect.left += m_rectBorder.left;
    rect.top += m_rectBorder.top;
    rect.right -= m_rectBorder.right;
    rect.bottom -= m_rectBorder.bottom;
    pPane->CalcWindowRect(rect, CWnd::adjustBorder);
    const BOOL bClipSiblingsOnly =
        pPane->IsKindOf(RUNTIME_CLASS(CSplitterWnd)) || pPane->IsKindOf(RUNTIME_CLASS(CFormView));
    pPane->ModifyStyle(0, bClipSiblingsOnly ? WS_CLIPSIBLINGS : WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    pPane->SetWindowPos(&CWnd::wndBottom, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
}

void CZaraFrameWnd::RecalcLayout(BOOL bNotify)
{
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    const BOOL bWasInPlaceActive = m_frameImpl.m_bIsOleInPlaceActive;
    m_frameImpl.m_bIsOleInPlaceActive = FALSE;

    if (!m_bMinimized) {
        CView* pActiveView = GetActiveView();
        if (!m_dockMgr.IsPrintPreviewValid() && m_pNotifyHook == nullptr) {
            m_dockMgr.RecalcLayout(bNotify);
            AdjustClientArea();
        } else if (pActiveView != nullptr && pActiveView->IsKindOf(RUNTIME_CLASS(CZaraPrintPreviewView))) {
            m_dockMgr.RecalcLayout(bNotify);
            const CRect rect = m_dockMgr.GetClientAreaBounds();
            pActiveView->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                      SWP_NOZORDER | SWP_NOACTIVATE);
        } else if (bNotify && m_pNotifyHook != nullptr) {
            AdjustClientArea();
        } else {
            m_bInRecalcLayout = FALSE;
            CFrameWnd::RecalcLayout(bNotify);
            AdjustClientArea();
        }
    }

    if (bWasInPlaceActive != m_frameImpl.m_bIsOleInPlaceActive) {
        if (!m_frameImpl.m_bCaption)
            ModifyStyle(m_frameImpl.m_bIsOleInPlaceActive ? 0 : WS_CAPTION,
                        m_frameImpl.m_bIsOleInPlaceActive ? WS_CAPTION : 0, 0);
        PostMessage(ZARA_CHANGEVISUALMANAGER);
    }
    m_bInRecalcLayout = FALSE;
}

BOOL CZaraFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder)
{
    switch (nBorderCmd) {
    case borderGet:
        CFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
        if (lpRectBorder != nullptr)
            *lpRectBorder = m_dockMgr.GetClientAreaBounds();
        return TRUE;
    case borderSet:
        return CFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
    default:
        return TRUE;
    }
}

void CZaraFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    CWnd* pTop = g_pTopLevelFrameOverride != nullptr ? g_pTopLevelFrameOverride : GetTopLevelFrame();
    if (CZaraFrameWnd* pTopFrame = DYNAMIC_DOWNCAST(CZaraFrameWnd, pTop))
        pTopFrame->m_pPrintPreviewFrame = bPreview ? this : nullptr;
    m_dockMgr.SetPrintPreviewMode(bPreview, pState);
    const DWORD dwSavedStates = pState != nullptr ? pState->dwStates : 0;
    if (m_frameImpl.m_pShadow != nullptr)
        m_frameImpl.m_pShadow->Show(FALSE);
    CFrameWnd::OnSetPreviewMode(bPreview, pState);
    if (m_frameImpl.m_pShadow != nullptr)
        m_frameImpl.m_pShadow->Show(TRUE);
    if (pState != nullptr)
        pState->dwStates = dwSavedStates;
    AdjustDockingLayout(nullptr);
    RecalcLayout(TRUE);
}

// ---------------------------------------------------------------------------
// Title, menu and help

void CZaraFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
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
    if (pMenuBar != nullptr && pMenuBar->GetSafeHwnd() != nullptr && (pMenuBar->GetStyle() & WS_VISIBLE) != 0)
        ::SetMenu(GetSafeHwnd(), nullptr);
}

void CZaraFrameWnd::DelayUpdateFrameMenu(HMENU hMenuAlt)
{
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
    OnChangeVisualManager(0, 0);
    return lResult;
}

LRESULT CZaraFrameWnd::OnThemeChanged(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const LRESULT lResult = Default();
    CZaraVisualManager::GetInstance()->OnUpdateSystemColors();
    OnChangeVisualManager(0, 0);
    return lResult;
}

// ---------------------------------------------------------------------------
// Bars and the dock manager

BOOL CZaraFrameWnd::AddControlBar(CZaraBaseControlBar* pBar, BOOL bTail)
{
    return m_dockMgr.AddControlBar(pBar, bTail, FALSE, FALSE);
}

BOOL CZaraFrameWnd::InsertControlBar(CZaraBaseControlBar* pBar, CZaraBaseControlBar* pTarget, BOOL bAfter)
{
    return m_dockMgr.InsertControlBar(pBar, pTarget, bAfter);
}

void CZaraFrameWnd::RemoveControlBarFromDockManager(CZaraBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout,
                                                    BOOL bAutoHide, CZaraBaseControlBar* pBarReplacement)
{
    m_dockMgr.RemoveControlBar(pBar, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);
}

void CZaraFrameWnd::DockControlBar(CZaraBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    m_dockMgr.DockControlBar(pBar, nDockBarID, lpRect);
}

BOOL CZaraFrameWnd::IsPointNearDockSite(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge)
{
    return m_dockMgr.IsPointNearDockSite(point, dwBarAlignment, bOuterEdge);
}

CZaraBaseControlBar* CZaraFrameWnd::ControlBarFromPoint(CPoint point, int nSensitivity, bool bExactBar,
                                                        CRuntimeClass* pRTCBarType)
{
    return m_dockMgr.FindControlBarAtPoint(point, nSensitivity, bExactBar, pRTCBarType, FALSE, nullptr);
}

BOOL CZaraFrameWnd::OnMoveMiniFrame(CWnd* pMiniFrame)
{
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

CZaraBaseControlBar* CZaraFrameWnd::GetControlBar(UINT nID)
{
    return m_dockMgr.FindBarByID(nID, TRUE);
}

void CZaraFrameWnd::ShowControlBar(CZaraBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate)
{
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
    if (!m_frameImpl.OnShowPopupMenu(pMenuPopup, this))
        return FALSE;
    if (pMenuPopup != nullptr && pMenuPopup->IsShown())
        return TRUE;
    return OnShowPopupMenu(pMenuPopup);
}

BOOL CZaraFrameWnd::OnShowPopupMenu(CZaraPopupMenu* pMenuPopup)
{
    if (g_globalData.m_bEnableAccessibility && pMenuPopup != nullptr)
        g_globalData.NotifyWinEvent(EVENT_SYSTEM_MENUPOPUPSTART, pMenuPopup->GetSafeHwnd(), OBJID_WINDOW,
                                    CHILDID_SELF);
    return TRUE;
}

BOOL CZaraFrameWnd::OnShowCustomizeMenu(CZaraPopupMenu* pMenuPopup, UINT uiToolbarId)
{
    m_frameImpl.BuildCustomizeMenu(pMenuPopup, uiToolbarId);
    return TRUE;
}

void CZaraFrameWnd::OnClosePopupMenu(CZaraPopupMenu* pMenuPopup)
{
    if (g_globalData.m_bEnableAccessibility && pMenuPopup != nullptr) {
        const BOOL bMenuEnd =
            pMenuPopup->GetParentPopupMenu() == nullptr && pMenuPopup->HasParentButton() && !pMenuPopup->IsEscClose();
        g_globalData.NotifyWinEvent(bMenuEnd ? EVENT_SYSTEM_MENUEND : EVENT_SYSTEM_MENUPOPUPEND,
                                    pMenuPopup->GetSafeHwnd(), OBJID_WINDOW, CHILDID_SELF);
        // The focus is back on the menu bar's highlighted item.
        CZaraMenuBar* pMenuBar = m_frameImpl.m_pMenuBar;
        if (pMenuBar != nullptr && pMenuBar->GetSafeHwnd() != nullptr && ::GetFocus() == pMenuBar->GetSafeHwnd())
            pMenuBar->NotifyHotItemFocus();
    }
    if (pMenuPopup != nullptr && CZaraPopupMenu::m_pActivePopupMenu == pMenuPopup)
        CZaraPopupMenu::m_pActivePopupMenu = nullptr;
    m_dockMgr.ResetBarsMenuShown();
}

BOOL CZaraFrameWnd::DrawMenuItemImage(CDC* /*pDC*/, CZaraToolbarMenuButton* /*pMenuButton*/,
                                      const CRect& /*rectImage*/)
{
    return FALSE;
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

COleClientItem* CZaraFrameWnd::GetInPlaceActiveItem()
{
    CFrameWnd* pActiveFrame = GetActiveFrame();
    CView* pView = pActiveFrame != nullptr ? pActiveFrame->GetActiveView() : nullptr;
    if (pView == nullptr || pView->IsKindOf(RUNTIME_CLASS(CZaraPrintPreviewView)))
        return nullptr;
    COleDocument* pDoc = DYNAMIC_DOWNCAST(COleDocument, pView->GetDocument());
    return pDoc != nullptr ? pDoc->GetInPlaceActiveItem(pView) : nullptr;
}
