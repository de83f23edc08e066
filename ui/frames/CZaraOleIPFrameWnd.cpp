#include "CZaraOleIPFrameWnd.h"

#include "CZaraMiniFrameWnd.h"
#include "CZaraPopupMenu.h"
#include "CZaraToolBar.h"
#include "ZaraFrameWndShared.h"
#include "ZaraOleFrameShared.h"
#include "ZaraToolbarMessages.h"

#include <afxres.h>

IMPLEMENT_DYNCREATE(CZaraOleIPFrameWnd, COleIPFrameWnd)

BEGIN_MESSAGE_MAP(CZaraOleIPFrameWnd, COleIPFrameWnd)
    ON_WM_MENUCHAR()
    ON_WM_ACTIVATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CZaraOleIPFrameWnd::OnIdleUpdateCmdUI)
    ON_REGISTERED_MESSAGE(ZARATOOLBAR_CREATE, &CZaraOleIPFrameWnd::OnToolbarCreateNew)
    ON_REGISTERED_MESSAGE(ZARATOOLBAR_DELETE, &CZaraOleIPFrameWnd::OnToolbarDelete)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CZaraOleIPFrameWnd::OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CZaraOleIPFrameWnd::OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(ID_VIEW_REBAR, &CZaraOleIPFrameWnd::OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CZaraOleIPFrameWnd::OnBarCheck)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CZaraOleIPFrameWnd::OnBarCheck)
    ON_COMMAND_EX(ID_VIEW_REBAR, &CZaraOleIPFrameWnd::OnBarCheck)
    ON_REGISTERED_MESSAGE(ZARATOOLBAR_POPUPMENU, &CZaraOleIPFrameWnd::OnToolbarContextMenu)
END_MESSAGE_MAP()

CZaraOleIPFrameWnd::CZaraOleIPFrameWnd() : m_Impl(this), m_hwndPrevTopLevelFrame(nullptr)
{
    m_dockManager.Create(this);
}

CZaraOleIPFrameWnd::~CZaraOleIPFrameWnd() = default;

// ---- MFC overrides

BOOL CZaraOleIPFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    m_Impl.m_pDockManager = &m_dockManager;
    return COleIPFrameWnd::PreCreateWindow(cs);
}

BOOL CZaraOleIPFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                                   CCreateContext* pContext)
{
    m_Impl.m_nIDDefaultResource = nIDResource;
    m_Impl.LoadLargeIconsState();
    return COleIPFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

BOOL CZaraOleIPFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (COleIPFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_dockManager.ProcessBarsMenuCommand(nID, nCode, pExtra, pHandlerInfo);
}

void CZaraOleIPFrameWnd::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    CWnd::WinHelp(dwData, nCmd);
}

void CZaraOleIPFrameWnd::HtmlHelp(DWORD_PTR dwData, UINT nCmd)
{
    CWnd::HtmlHelp(dwData, nCmd);
}

BOOL CZaraOleIPFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    return ole_frame::RouteMessage(m_Impl, pMsg) || COleIPFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CZaraOleIPFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (ole_frame::RouteAcceleratorCommand(m_Impl, wParam, lParam))
        return TRUE;
    if (CZaraToolBar::m_bCustomizeMode)
        return FALSE;
    return COleIPFrameWnd::OnCommand(wParam, lParam);
}

void CZaraOleIPFrameWnd::RecalcLayout(BOOL bNotify)
{
    ole_frame::RecalcLayout(this, m_dockManager, bNotify, TRUE,
                            [this](BOOL bNotifyBase) { COleIPFrameWnd::RecalcLayout(bNotifyBase); });
}

void CZaraOleIPFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    ole_frame::OnSetPreviewMode(this, m_dockManager, bPreview, pState,
                                [&] { COleIPFrameWnd::OnSetPreviewMode(bPreview, pState); });
}

BOOL CZaraOleIPFrameWnd::OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* /*pWndDoc*/)
{
    return ole_frame::CreateControlBars(this, pWndFrame);
}

// ---- messages

LRESULT CZaraOleIPFrameWnd::OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu)
{
    if (m_Impl.OnMenuChar(nChar))
        return static_cast<LRESULT>(0xFFFF0002u);
    return COleIPFrameWnd::OnMenuChar(nChar, nFlags, pMenu);
}

void CZaraOleIPFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    COleIPFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    ole_frame::OnActivate(this, m_Impl, m_hwndPrevTopLevelFrame, nState, FALSE);
}

void CZaraOleIPFrameWnd::OnClose()
{
    m_Impl.OnClose();
    COleIPFrameWnd::OnClose();
}

void CZaraOleIPFrameWnd::OnDestroy()
{
    ole_frame::OnDestroy(this, m_Impl, m_dockManager, m_hwndPrevTopLevelFrame);
    COleIPFrameWnd::OnDestroy();
}

LRESULT CZaraOleIPFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    COleIPFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
    ole_frame::OnIdleUpdate(this, m_dockManager);
    return 0;
}

LRESULT CZaraOleIPFrameWnd::OnToolbarCreateNew(WPARAM /*wParam*/, LPARAM lParam)
{
    return reinterpret_cast<LRESULT>(m_Impl.CreateNewToolbar(reinterpret_cast<LPCTSTR>(lParam)));
}

LRESULT CZaraOleIPFrameWnd::OnToolbarDelete(WPARAM /*wParam*/, LPARAM lParam)
{
    return m_Impl.DeleteToolbar(reinterpret_cast<CZaraToolBar*>(lParam));
}

void CZaraOleIPFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    frame_wnd::UpdateControlBarMenu(GetControlBar(pCmdUI->m_nID), pCmdUI);
}

BOOL CZaraOleIPFrameWnd::OnBarCheck(UINT nID)
{
    return frame_wnd::ToggleControlBar(GetControlBar(nID));
}

LRESULT CZaraOleIPFrameWnd::OnToolbarContextMenu(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return TRUE;
}

// ---- bars and the dock manager

BOOL CZaraOleIPFrameWnd::ShowAllControlBars(BOOL bShow)
{
    m_dockManager.HideInPlaceBars(bShow);
    AdjustDockingLayout(nullptr);
    return FALSE;
}

void CZaraOleIPFrameWnd::AdjustDockingLayout(HDWP hdwp)
{
    m_dockManager.AdjustDockingLayout(hdwp);
}

BOOL CZaraOleIPFrameWnd::OnMiniFrameMoved(CZaraMiniFrameWnd* pMiniFrame)
{
    return m_dockManager.OnMoveMiniFrame(pMiniFrame);
}

BOOL CZaraOleIPFrameWnd::OnMoveMiniFrame(CWnd* pMiniFrame)
{
    return OnMiniFrameMoved(DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pMiniFrame));
}

BOOL CZaraOleIPFrameWnd::OnCloseMiniFrame(CWnd* pMiniFrame)
{
    return CanCloseMiniFrame(DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pMiniFrame));
}

BOOL CZaraOleIPFrameWnd::CanCloseMiniFrame(CZaraMiniFrameWnd* /*pMiniFrame*/)
{
    return TRUE;
}

BOOL CZaraOleIPFrameWnd::CanCloseDockingBar(CZaraDockingControlBar* /*pBar*/)
{
    return TRUE;
}

// ---- popup menus and the toolbars' hooks

BOOL CZaraOleIPFrameWnd::ShowPopupMenu(CZaraPopupMenu* pMenuPopup)
{
    if (!m_Impl.OnShowPopupMenu(pMenuPopup, this))
        return FALSE;
    if (pMenuPopup != nullptr && pMenuPopup->IsShown())
        return TRUE;
    return OnShowPopupMenu(pMenuPopup);
}

BOOL CZaraOleIPFrameWnd::OnShowPopupMenu(CZaraPopupMenu* /*pMenuPopup*/)
{
    return TRUE;
}

BOOL CZaraOleIPFrameWnd::OnShowCustomizeMenu(CZaraPopupMenu* pMenuPopup, UINT uiToolbarId)
{
    m_Impl.BuildCustomizeMenu(pMenuPopup, uiToolbarId);
    return TRUE;
}

void CZaraOleIPFrameWnd::OnClosePopupMenu(CZaraPopupMenu* pMenuPopup)
{
    ole_frame::OnClosePopupMenu(m_dockManager, pMenuPopup);
}

BOOL CZaraOleIPFrameWnd::DrawMenuItemImage(CDC* /*pDC*/, CZaraToolbarMenuButton* /*pMenuButton*/,
                                           const CRect& /*rectImage*/)
{
    return FALSE;
}

BOOL CZaraOleIPFrameWnd::GetMenuButtonToolInfo(CZaraToolbarButton* /*pButton*/, TOOLINFO* /*pTI*/)
{
    return FALSE;
}

BOOL CZaraOleIPFrameWnd::GetToolTipTextForButton(CZaraToolbarButton* /*pButton*/, CString& /*strText*/)
{
    return FALSE;
}

void CZaraOleIPFrameWnd::OnPopupMenuNotify(CZaraMenuBar* /*pMenuBar*/, CZaraPopupMenu* /*pMenuPopup*/,
                                           CZaraPopupMenu* /*pParentPopup*/)
{
}

BOOL CZaraOleIPFrameWnd::AllowTearOffMenu(CZaraPopupMenu* /*pMenuPopup*/, CZaraPopupMenuBar* /*pMenuBar*/)
{
    return TRUE;
}
