#include "CZaraOleDocIPFrameWnd.h"

#include "CZaraMiniFrameWnd.h"
#include "CZaraPopupMenu.h"
#include "CZaraToolBar.h"
#include "ZaraFrameWndShared.h"
#include "ZaraOleFrameShared.h"
#include "ZaraToolbarMessages.h"

#include <afxres.h>

IMPLEMENT_DYNCREATE(CZaraOleDocIPFrameWnd, COleDocIPFrameWnd)

BEGIN_MESSAGE_MAP(CZaraOleDocIPFrameWnd, COleDocIPFrameWnd)
    ON_WM_MENUCHAR()
    ON_WM_ACTIVATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CZaraOleDocIPFrameWnd::OnIdleUpdateCmdUI)
    ON_REGISTERED_MESSAGE(ZARATOOLBAR_CREATE, &CZaraOleDocIPFrameWnd::OnToolbarCreateNew)
    ON_REGISTERED_MESSAGE(ZARATOOLBAR_DELETE, &CZaraOleDocIPFrameWnd::OnToolbarDelete)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CZaraOleDocIPFrameWnd::OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CZaraOleDocIPFrameWnd::OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(ID_VIEW_REBAR, &CZaraOleDocIPFrameWnd::OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CZaraOleDocIPFrameWnd::OnBarCheck)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CZaraOleDocIPFrameWnd::OnBarCheck)
    ON_COMMAND_EX(ID_VIEW_REBAR, &CZaraOleDocIPFrameWnd::OnBarCheck)
    ON_REGISTERED_MESSAGE(ZARATOOLBAR_POPUPMENU, &CZaraOleDocIPFrameWnd::OnToolbarContextMenu)
END_MESSAGE_MAP()

CZaraOleDocIPFrameWnd::CZaraOleDocIPFrameWnd() : m_Impl(this), m_hwndPrevTopLevelFrame(nullptr) {}

CZaraOleDocIPFrameWnd::~CZaraOleDocIPFrameWnd() = default;

// ---- MFC overrides

BOOL CZaraOleDocIPFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Bound here, not in the constructor: a dock manager without its frame
    // would take bars it cannot place.
    if (m_dockManager.GetDockSiteFrameWnd() == nullptr)
        m_dockManager.Create(this);
    m_Impl.m_pDockManager = &m_dockManager;
    return COleDocIPFrameWnd::PreCreateWindow(cs);
}

BOOL CZaraOleDocIPFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                                   CCreateContext* pContext)
{
    m_Impl.m_nIDDefaultResource = nIDResource;
    m_Impl.LoadLargeIconsState();
    return COleDocIPFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

BOOL CZaraOleDocIPFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (COleDocIPFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_dockManager.ProcessBarsMenuCommand(nID, nCode, pExtra, pHandlerInfo);
}

void CZaraOleDocIPFrameWnd::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    CWnd::WinHelp(dwData, nCmd);
}

void CZaraOleDocIPFrameWnd::HtmlHelp(DWORD_PTR dwData, UINT nCmd)
{
    CWnd::HtmlHelp(dwData, nCmd);
}

BOOL CZaraOleDocIPFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    return ole_frame::RouteMessage(m_Impl, pMsg) || COleDocIPFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CZaraOleDocIPFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (ole_frame::RouteAcceleratorCommand(m_Impl, wParam, lParam))
        return TRUE;
    if (CZaraToolBar::m_bCustomizeMode)
        return FALSE;
    return COleDocIPFrameWnd::OnCommand(wParam, lParam);
}

void CZaraOleDocIPFrameWnd::RecalcLayout(BOOL bNotify)
{
    ole_frame::RecalcLayout(this, m_dockManager, bNotify, FALSE,
                            [this](BOOL bNotifyBase) { COleDocIPFrameWnd::RecalcLayout(bNotifyBase); });
}

void CZaraOleDocIPFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    ole_frame::OnSetPreviewMode(this, m_dockManager, bPreview, pState,
                                [&] { COleDocIPFrameWnd::OnSetPreviewMode(bPreview, pState); });
}

BOOL CZaraOleDocIPFrameWnd::OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* /*pWndDoc*/)
{
    return ole_frame::CreateControlBars(this, pWndFrame);
}

// ---- messages

LRESULT CZaraOleDocIPFrameWnd::OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu)
{
    if (m_Impl.OnMenuChar(nChar))
        return static_cast<LRESULT>(0xFFFF0002u);
    return COleDocIPFrameWnd::OnMenuChar(nChar, nFlags, pMenu);
}

void CZaraOleDocIPFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    COleDocIPFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    ole_frame::OnActivate(this, m_Impl, m_hwndPrevTopLevelFrame, nState, TRUE);
}

void CZaraOleDocIPFrameWnd::OnClose()
{
    m_Impl.OnClose();
    COleDocIPFrameWnd::OnClose();
}

void CZaraOleDocIPFrameWnd::OnDestroy()
{
    ole_frame::OnDestroy(this, m_Impl, m_dockManager, m_hwndPrevTopLevelFrame);
    COleDocIPFrameWnd::OnDestroy();
}

LRESULT CZaraOleDocIPFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    COleDocIPFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
    ole_frame::OnIdleUpdate(this, m_dockManager);
    return 0;
}

LRESULT CZaraOleDocIPFrameWnd::OnToolbarCreateNew(WPARAM /*wParam*/, LPARAM lParam)
{
    return reinterpret_cast<LRESULT>(m_Impl.CreateNewToolbar(reinterpret_cast<LPCTSTR>(lParam)));
}

LRESULT CZaraOleDocIPFrameWnd::OnToolbarDelete(WPARAM /*wParam*/, LPARAM lParam)
{
    return m_Impl.DeleteToolbar(reinterpret_cast<CZaraToolBar*>(lParam));
}

void CZaraOleDocIPFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    frame_wnd::UpdateControlBarMenu(GetControlBar(pCmdUI->m_nID), pCmdUI);
}

BOOL CZaraOleDocIPFrameWnd::OnBarCheck(UINT nID)
{
    return frame_wnd::ToggleControlBar(GetControlBar(nID));
}

LRESULT CZaraOleDocIPFrameWnd::OnToolbarContextMenu(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return TRUE;
}

// ---- bars and the dock manager

BOOL CZaraOleDocIPFrameWnd::ShowAllControlBars(BOOL bShow)
{
    m_dockManager.HideInPlaceBars(bShow);
    AdjustDockingLayout(nullptr);
    return FALSE;
}

void CZaraOleDocIPFrameWnd::AdjustDockingLayout(HDWP hdwp)
{
    m_dockManager.AdjustDockingLayout(hdwp);
}

BOOL CZaraOleDocIPFrameWnd::OnMiniFrameMoved(CZaraMiniFrameWnd* pMiniFrame)
{
    return m_dockManager.OnMoveMiniFrame(pMiniFrame);
}

BOOL CZaraOleDocIPFrameWnd::OnMoveMiniFrame(CWnd* pMiniFrame)
{
    return OnMiniFrameMoved(DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pMiniFrame));
}

BOOL CZaraOleDocIPFrameWnd::OnCloseMiniFrame(CWnd* pMiniFrame)
{
    return CanCloseMiniFrame(DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pMiniFrame));
}

BOOL CZaraOleDocIPFrameWnd::CanCloseMiniFrame(CZaraMiniFrameWnd* /*pMiniFrame*/)
{
    return TRUE;
}

BOOL CZaraOleDocIPFrameWnd::CanCloseDockingBar(CZaraDockingControlBar* /*pBar*/)
{
    return TRUE;
}

// ---- popup menus and the toolbars' hooks

BOOL CZaraOleDocIPFrameWnd::ShowPopupMenu(CZaraPopupMenu* pMenuPopup)
{
    if (!m_Impl.OnShowPopupMenu(pMenuPopup, this))
        return FALSE;
    if (pMenuPopup != nullptr && pMenuPopup->IsShown())
        return TRUE;
    return OnShowPopupMenu(pMenuPopup);
}

BOOL CZaraOleDocIPFrameWnd::OnShowPopupMenu(CZaraPopupMenu* /*pMenuPopup*/)
{
    return TRUE;
}

BOOL CZaraOleDocIPFrameWnd::OnShowCustomizeMenu(CZaraPopupMenu* pMenuPopup, UINT uiToolbarId)
{
    m_Impl.BuildCustomizeMenu(pMenuPopup, uiToolbarId);
    return TRUE;
}

void CZaraOleDocIPFrameWnd::OnClosePopupMenu(CZaraPopupMenu* pMenuPopup)
{
    ole_frame::OnClosePopupMenu(m_dockManager, pMenuPopup);
}

BOOL CZaraOleDocIPFrameWnd::DrawMenuItemImage(CDC* /*pDC*/, CZaraToolbarMenuButton* /*pMenuButton*/,
                                           const CRect& /*rectImage*/)
{
    return FALSE;
}

BOOL CZaraOleDocIPFrameWnd::GetMenuButtonToolInfo(CZaraToolbarButton* /*pButton*/, TOOLINFO* /*pTI*/)
{
    return FALSE;
}

BOOL CZaraOleDocIPFrameWnd::GetToolTipTextForButton(CZaraToolbarButton* /*pButton*/, CString& /*strText*/)
{
    return FALSE;
}

void CZaraOleDocIPFrameWnd::OnPopupMenuNotify(CZaraMenuBar* /*pMenuBar*/, CZaraPopupMenu* /*pMenuPopup*/,
                                           CZaraPopupMenu* /*pParentPopup*/)
{
}

BOOL CZaraOleDocIPFrameWnd::AllowTearOffMenu(CZaraPopupMenu* /*pMenuPopup*/, CZaraPopupMenuBar* /*pMenuBar*/)
{
    return TRUE;
}
