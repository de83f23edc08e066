/*
 * Holds the common behaviour of the in-place frames as a template over their MFC base class.
 * Messages, commands and layout requests pass to m_Impl, the dock manager or the ole_frame
 * helpers, with TBase called before, after or from within them as each case needs. PreCreateWindow
 * must run before m_Impl can use the dock manager, since it hands over the pointer. The two
 * constructor flags carry differences between the frames into the layout and activation helpers.
 */
#include "CZaraOleInPlaceFrame.h"

#include "CZaraMiniFrameWnd.h"
#include "CZaraPopupMenu.h"
#include "CZaraToolBar.h"
#include "ZaraFrameWndShared.h"
#include "ZaraOleFrameShared.h"
#include "ZaraToolbarMessages.h"

#include <afxres.h>

// Messages without an entry here go on to the map of TBase. The three view commands share one pair
// of handlers, which tell the bars apart by command ID.
BEGIN_TEMPLATE_MESSAGE_MAP(CZaraOleInPlaceFrame, TBase, TBase)
    ON_WM_MENUCHAR()
    ON_WM_ACTIVATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CZaraOleInPlaceFrame::OnIdleUpdateCmdUI)
    ON_REGISTERED_MESSAGE(ZARATOOLBAR_CREATE, &CZaraOleInPlaceFrame::OnToolbarCreateNew)
    ON_REGISTERED_MESSAGE(ZARATOOLBAR_DELETE, &CZaraOleInPlaceFrame::OnToolbarDelete)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CZaraOleInPlaceFrame::OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CZaraOleInPlaceFrame::OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(ID_VIEW_REBAR, &CZaraOleInPlaceFrame::OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CZaraOleInPlaceFrame::OnBarCheck)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CZaraOleInPlaceFrame::OnBarCheck)
    ON_COMMAND_EX(ID_VIEW_REBAR, &CZaraOleInPlaceFrame::OnBarCheck)
    ON_REGISTERED_MESSAGE(ZARATOOLBAR_POPUPMENU, &CZaraOleInPlaceFrame::OnToolbarContextMenu)
END_MESSAGE_MAP()

template <class TBase>
CZaraOleInPlaceFrame<TBase>::CZaraOleInPlaceFrame(BOOL bDockingInLayout, BOOL bActivateInCustomize)
    : m_Impl(this), m_hwndPrevTopLevelFrame(nullptr), m_bDockingInLayout(bDockingInLayout),
      m_bActivateInCustomize(bActivateInCustomize)
{
}

template <class TBase>
CZaraOleInPlaceFrame<TBase>::~CZaraOleInPlaceFrame() = default;

// ---- MFC overrides

template <class TBase>
BOOL CZaraOleInPlaceFrame<TBase>::PreCreateWindow(CREATESTRUCT& cs)
{
    // Bound here at the latest: a dock manager without its frame would take
    // bars it cannot place.
    if (m_dockManager.GetDockSiteFrameWnd() == nullptr)
        m_dockManager.Create(this);
    // Set even if the manager was bound earlier, as in CZaraOleIPFrameWnd's constructor: Create
    // ties the manager to the frame, but m_Impl still needs its own pointer.
    m_Impl.m_pDockManager = &m_dockManager;
    return TBase::PreCreateWindow(cs);
}

template <class TBase>
BOOL CZaraOleInPlaceFrame<TBase>::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                                   CCreateContext* pContext)
{
    // Both steps precede TBase::LoadFrame because that call creates the window, and code running
    // during creation may already need the resource ID and the icon state.
    m_Impl.m_nIDDefaultResource = nIDResource;
    m_Impl.LoadLargeIconsState();
    return TBase::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

template <class TBase>
BOOL CZaraOleInPlaceFrame<TBase>::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The normal command route has first claim; the dock manager sees just what it left unhandled,
    // and its answer becomes the result.
    if (TBase::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_dockManager.ProcessBarsMenuCommand(nID, nCode, pExtra, pHandlerInfo);
}

template <class TBase>
void CZaraOleInPlaceFrame<TBase>::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    // Naming CWnd's version passes over any override in the classes between CWnd and this one.
    // HtmlHelp does the same.
    CWnd::WinHelp(dwData, nCmd);
}

template <class TBase>
void CZaraOleInPlaceFrame<TBase>::HtmlHelp(DWORD_PTR dwData, UINT nCmd)
{
    CWnd::HtmlHelp(dwData, nCmd);
}

template <class TBase>
BOOL CZaraOleInPlaceFrame<TBase>::PreTranslateMessage(MSG* pMsg)
{
    // TRUE from RouteMessage ends the matter: TBase is not asked, and the message is neither
    // translated nor dispatched further.
    return ole_frame::RouteMessage(m_Impl, pMsg) || TBase::PreTranslateMessage(pMsg);
}

template <class TBase>
BOOL CZaraOleInPlaceFrame<TBase>::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Accelerators are tried before the customise test, so one that the helper accepts still
    // counts in customise mode. Other commands then stop with FALSE and do not reach TBase.
    if (ole_frame::RouteAcceleratorCommand(m_Impl, wParam, lParam))
        return TRUE;
    if (CZaraToolBar::m_bCustomizeMode)
        return FALSE;
    return TBase::OnCommand(wParam, lParam);
}

template <class TBase>
void CZaraOleInPlaceFrame<TBase>::RecalcLayout(BOOL bNotify)
{
    // The helper receives TBase's layout as a callback, so it can choose when that runs and with
    // which notify flag. m_bDockingInLayout is TRUE for CZaraOleIPFrameWnd and FALSE for
    // CZaraOleDocIPFrameWnd.
    ole_frame::RecalcLayout(this, m_dockManager, bNotify, m_bDockingInLayout,
                            [this](BOOL bNotifyBase) { TBase::RecalcLayout(bNotifyBase); });
}

template <class TBase>
void CZaraOleInPlaceFrame<TBase>::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    // The callback captures bPreview and pState by reference, so it must run before this method
    // returns and must not be stored.
    ole_frame::OnSetPreviewMode(this, m_dockManager, bPreview, pState,
                                [&] { TBase::OnSetPreviewMode(bPreview, pState); });
}

template <class TBase>
BOOL CZaraOleInPlaceFrame<TBase>::OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* /*pWndDoc*/)
{
    return ole_frame::CreateControlBars(this, pWndFrame);
}

// ---- messages

template <class TBase>
LRESULT CZaraOleInPlaceFrame<TBase>::OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu)
{
    // A key that m_Impl accepts gets its answer here, and TBase's handling is skipped.
    if (m_Impl.OnMenuChar(nChar))
        return static_cast<LRESULT>(0xFFFF0002u);
    return TBase::OnMenuChar(nChar, nFlags, pMenu);
}

template <class TBase>
void CZaraOleInPlaceFrame<TBase>::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    // TBase handles the activation before the helper does. m_hwndPrevTopLevelFrame starts as null
    // and is shared with OnDestroy's helper.
    TBase::OnActivate(nState, pWndOther, bMinimized);
    ole_frame::OnActivate(this, m_Impl, m_hwndPrevTopLevelFrame, nState, m_bActivateInCustomize);
}

template <class TBase>
void CZaraOleInPlaceFrame<TBase>::OnClose()
{
    // m_Impl goes first, because TBase::OnClose can end in the destruction of the window.
    m_Impl.OnClose();
    TBase::OnClose();
}

template <class TBase>
void CZaraOleInPlaceFrame<TBase>::OnDestroy()
{
    // Child windows still exist while WM_DESTROY is handled, so the helper works on them before
    // TBase does its own teardown.
    ole_frame::OnDestroy(this, m_Impl, m_dockManager, m_hwndPrevTopLevelFrame);
    TBase::OnDestroy();
}

template <class TBase>
LRESULT CZaraOleInPlaceFrame<TBase>::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    TBase::OnIdleUpdateCmdUI(wParam, lParam);
    ole_frame::OnIdleUpdate(this, m_dockManager, wParam, lParam);
    return 0;
}

template <class TBase>
LRESULT CZaraOleInPlaceFrame<TBase>::OnToolbarCreateNew(WPARAM /*wParam*/, LPARAM lParam)
{
    // lParam is read as a string pointer and the new toolbar's pointer is the result, so the
    // message has to be sent, not posted. A null pointer reaches the sender as 0.
    return reinterpret_cast<LRESULT>(m_Impl.CreateNewToolbar(reinterpret_cast<LPCTSTR>(lParam)));
}

template <class TBase>
LRESULT CZaraOleInPlaceFrame<TBase>::OnToolbarDelete(WPARAM /*wParam*/, LPARAM lParam)
{
    // The cast makes no run-time check: lParam must hold a CZaraToolBar pointer, not a window
    // handle or a pointer to another type.
    return m_Impl.DeleteToolbar(reinterpret_cast<CZaraToolBar*>(lParam));
}

template <class TBase>
void CZaraOleInPlaceFrame<TBase>::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    frame_wnd::UpdateControlBarMenu(this->GetControlBar(pCmdUI->m_nID), pCmdUI);
}

template <class TBase>
BOOL CZaraOleInPlaceFrame<TBase>::OnBarCheck(UINT nID)
{
    // For an ON_COMMAND_EX handler the result steers routing: FALSE lets the command go on to
    // further handlers, TRUE ends it.
    return frame_wnd::ToggleControlBar(this->GetControlBar(nID));
}

template <class TBase>
LRESULT CZaraOleInPlaceFrame<TBase>::OnToolbarContextMenu(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return TRUE;
}

// ---- bars and the dock manager

template <class TBase>
BOOL CZaraOleInPlaceFrame<TBase>::ShowAllControlBars(BOOL bShow)
{
    m_dockManager.HideInPlaceBars(bShow);
    // The layout follows the change to the bars, so it works from their new state. The result is
    // FALSE for either value of bShow.
    AdjustDockingLayout(nullptr);
    return FALSE;
}

template <class TBase>
void CZaraOleInPlaceFrame<TBase>::AdjustDockingLayout(HDWP hdwp)
{
    // Unlike the method of the same name in CZaraOleCntrFrameWnd, this one passes hdwp on and
    // negotiates no border.
    m_dockManager.AdjustDockingLayout(hdwp);
}

template <class TBase>
BOOL CZaraOleInPlaceFrame<TBase>::OnMiniFrameMoved(CZaraMiniFrameWnd* pMiniFrame)
{
    return m_dockManager.OnMoveMiniFrame(pMiniFrame);
}

template <class TBase>
BOOL CZaraOleInPlaceFrame<TBase>::OnMoveMiniFrame(CWnd* pMiniFrame)
{
    return OnMiniFrameMoved(DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pMiniFrame));
}

template <class TBase>
BOOL CZaraOleInPlaceFrame<TBase>::OnCloseMiniFrame(CWnd* pMiniFrame)
{
    // A window of another type turns into null in the cast. CanCloseMiniFrame ignores its
    // argument, so null gets TRUE as well.
    return CanCloseMiniFrame(DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pMiniFrame));
}

// A menu torn off in the frame is kept, saved and deleted with its bars.
template <class TBase>
void CZaraOleInPlaceFrame<TBase>::AddTearOffBar(CWnd* pBar)
{
    // The cast yields null for anything but a CZaraToolBar, and that null is passed on;
    // RemoveTearOffBar works alike.
    m_Impl.AddTearOffBar(DYNAMIC_DOWNCAST(CZaraToolBar, pBar));
}

template <class TBase>
void CZaraOleInPlaceFrame<TBase>::RemoveTearOffBar(CWnd* pBar)
{
    m_Impl.RemoveTearOffBar(DYNAMIC_DOWNCAST(CZaraToolBar, pBar));
}

template <class TBase>
BOOL CZaraOleInPlaceFrame<TBase>::CanCloseMiniFrame(CZaraMiniFrameWnd* /*pMiniFrame*/)
{
    return TRUE;
}

template <class TBase>
BOOL CZaraOleInPlaceFrame<TBase>::CanCloseDockingBar(CZaraDockingControlBar* /*pBar*/)
{
    return TRUE;
}

// ---- popup menus and the toolbars' hooks

template <class TBase>
BOOL CZaraOleInPlaceFrame<TBase>::ShowPopupMenu(CZaraPopupMenu* pMenuPopup)
{
    // m_Impl can refuse the menu, which ends with FALSE. If the menu is already shown, the result
    // is TRUE and OnShowPopupMenu is not called; otherwise, a null menu included, that hook
    // decides.
    if (!m_Impl.OnShowPopupMenu(pMenuPopup, this))
        return FALSE;
    if (pMenuPopup != nullptr && pMenuPopup->IsShown())
        return TRUE;
    return OnShowPopupMenu(pMenuPopup);
}

template <class TBase>
BOOL CZaraOleInPlaceFrame<TBase>::OnShowPopupMenu(CZaraPopupMenu* /*pMenuPopup*/)
{
    return TRUE;
}

template <class TBase>
BOOL CZaraOleInPlaceFrame<TBase>::OnShowCustomizeMenu(CZaraPopupMenu* pMenuPopup, UINT uiToolbarId)
{
    // The customise entries are added to the menu passed in, and TRUE is returned whatever
    // BuildCustomizeMenu did.
    m_Impl.BuildCustomizeMenu(pMenuPopup, uiToolbarId);
    return TRUE;
}

template <class TBase>
void CZaraOleInPlaceFrame<TBase>::OnClosePopupMenu(CZaraPopupMenu* pMenuPopup)
{
    ole_frame::OnClosePopupMenu(m_dockManager, pMenuPopup);
}

template <class TBase>
BOOL CZaraOleInPlaceFrame<TBase>::DrawMenuItemImage(CDC* /*pDC*/, CZaraToolbarMenuButton* /*pMenuButton*/,
                                           const CRect& /*rectImage*/)
{
    return FALSE;
}

template <class TBase>
void CZaraOleInPlaceFrame<TBase>::OnDrawMenuSideStrip(CDC* /*pDC*/, CZaraPopupMenu* /*pMenuPopup*/,
                                                      CRect /*rectStrip*/)
{
}

template <class TBase>
BOOL CZaraOleInPlaceFrame<TBase>::GetMenuButtonToolInfo(CZaraToolbarButton* /*pButton*/, TOOLINFO* /*pTI*/)
{
    return FALSE;
}

template <class TBase>
BOOL CZaraOleInPlaceFrame<TBase>::GetToolTipTextForButton(CZaraToolbarButton* /*pButton*/, CString& /*strText*/)
{
    return FALSE;
}

template <class TBase>
void CZaraOleInPlaceFrame<TBase>::OnPopupMenuNotify(CZaraMenuBar* /*pMenuBar*/, CZaraPopupMenu* /*pMenuPopup*/,
                                           CZaraPopupMenu* /*pParentPopup*/)
{
}

template <class TBase>
BOOL CZaraOleInPlaceFrame<TBase>::AllowTearOffMenu(CZaraPopupMenu* /*pMenuPopup*/, CZaraPopupMenuBar* /*pMenuBar*/)
{
    return TRUE;
}

// The member bodies are in a source file, so other files can link only against instantiations made
// here. A frame over another base class needs its own line.
template class CZaraOleInPlaceFrame<COleIPFrameWnd>;
template class CZaraOleInPlaceFrame<COleDocIPFrameWnd>;
