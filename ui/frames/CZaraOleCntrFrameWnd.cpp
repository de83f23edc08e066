/*
 * Keeps room on the container's border for an in-place server's bars. Sizing, docking, removal and
 * layout requests lead to AdjustDockingLayout, which has the active server document negotiate the
 * border again, while the dock manager lays out the bars themselves. The destructor closes the
 * windows still there and prunes the toolbar list shared through CZaraToolBar.
 */
#include "CZaraOleCntrFrameWnd.h"

#include "CZaraMiniFrameWnd.h"
#include "CZaraToolBar.h"
#include "ZaraOleFrameShared.h"

IMPLEMENT_DYNAMIC(CZaraOleCntrFrameWnd, COleCntrFrameWnd)

BEGIN_MESSAGE_MAP(CZaraOleCntrFrameWnd, COleCntrFrameWnd)
    ON_WM_SIZE()
    ON_WM_SIZING()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CZaraOleCntrFrameWnd::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CZaraOleCntrFrameWnd::CZaraOleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame) : COleCntrFrameWnd(pInPlaceFrame) {}

// In-place activation ends: the server's bars leave the container's window,
// which stays.
CZaraOleCntrFrameWnd::~CZaraOleCntrFrameWnd()
{
    CObList lstMiniFrames;
    // This overload appends the elements of the manager's list, not the list itself. Walking a
    // copy keeps pos valid even if destroying a mini frame changes the manager's list.
    lstMiniFrames.AddTail(const_cast<CObList*>(&m_dockManager.GetMiniFrames()));
    for (POSITION pos = lstMiniFrames.GetHeadPosition(); pos != nullptr;) {
        CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, lstMiniFrames.GetNext(pos));
        if (pMiniFrame != nullptr && pMiniFrame->GetSafeHwnd() != nullptr)
            pMiniFrame->DestroyWindow();
    }
    const HWND hwndContainer = GetSafeHwnd();
    if (hwndContainer != nullptr) {
        // Handles are collected first, because GW_HWNDNEXT cannot continue from a destroyed
        // window. Each is tested again before its turn, as destroying one window may take others
        // with it.
        CArray<HWND, HWND> children;
        for (HWND hwnd = ::GetWindow(hwndContainer, GW_CHILD); hwnd != nullptr; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
            children.Add(hwnd);
        for (INT_PTR i = 0; i < children.GetSize(); i++)
            if (::IsWindow(children[i]) && ::GetParent(children[i]) == hwndContainer)
                ::DestroyWindow(children[i]);
    }
    CObList& lstToolbars = CZaraToolBar::GetAllToolbars();
    for (POSITION pos = lstToolbars.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on before RemoveAt frees the node at posCur. Only the list entry goes;
        // the toolbar object is not deleted here.
        const POSITION posCur = pos;
        CWnd* pToolbar = DYNAMIC_DOWNCAST(CWnd, lstToolbars.GetNext(pos));
        if (pToolbar == nullptr || CWnd::FromHandlePermanent(pToolbar->m_hWnd) == nullptr)
            lstToolbars.RemoveAt(posCur);
    }
}

BOOL CZaraOleCntrFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    m_dockManager.Create(this);
    return COleCntrFrameWnd::PreCreateWindow(cs);
}

BOOL CZaraOleCntrFrameWnd::ShowAllControlBars(BOOL bShow)
{
    m_dockManager.HideInPlaceBars(bShow);
    AdjustDockingLayout(nullptr);
    return FALSE;
}

// Does nothing without an in-place frame or when its active document is no COleServerDoc. The null
// rectangle makes OnResizeBorder ask the container for its border; TRUE means the frame window,
// not a document window.
void CZaraOleCntrFrameWnd::AdjustDockingLayout(HDWP /*hdwp*/)
{
    if (m_pInPlaceFrame == nullptr)
        return;
    if (COleServerDoc* pDoc = DYNAMIC_DOWNCAST(COleServerDoc, m_pInPlaceFrame->GetActiveDocument()))
        pDoc->OnResizeBorder(nullptr, m_pInPlaceFrame->m_lpFrame, TRUE);
}

BOOL CZaraOleCntrFrameWnd::OnMiniFrameMoved(CZaraMiniFrameWnd* pMiniFrame)
{
    return m_dockManager.OnMoveMiniFrame(pMiniFrame);
}

BOOL CZaraOleCntrFrameWnd::OnMoveMiniFrame(CWnd* pMiniFrame)
{
    return OnMiniFrameMoved(DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pMiniFrame));
}

void CZaraOleCntrFrameWnd::RecalcLayout(BOOL bNotify)
{
    // Border space is settled before the manager places bars in it; the in-place frame follows
    // last, when the room left is known.
    AdjustDockingLayout(nullptr);
    m_dockManager.AdjustDockingLayout(nullptr);
    m_dockManager.RecalcLayout(bNotify);
    ole_frame::PlacePreviewView(this, m_dockManager);
    if (m_pInPlaceFrame != nullptr)
        m_pInPlaceFrame->RecalcLayout(bNotify);
}

void CZaraOleCntrFrameWnd::RemoveControlBarFromDockManager(CZaraBaseControlBar* pBar, BOOL bDestroy,
                                                           BOOL bAdjustLayout, BOOL bAutoHide,
                                                           CZaraBaseControlBar* pBarReplacement)
{
    CZaraFrameDockSite::RemoveControlBarFromDockManager(pBar, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);
    // Runs after the base has removed the bar, whatever bAdjustLayout says, so the negotiation no
    // longer counts it.
    AdjustDockingLayout(nullptr);
}

void CZaraOleCntrFrameWnd::DockControlBar(CZaraBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    CZaraFrameDockSite::DockControlBar(pBar, nDockBarID, lpRect);
    AdjustDockingLayout(nullptr);
}

void CZaraOleCntrFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    COleCntrFrameWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        AdjustDockingLayout(nullptr);
}

void CZaraOleCntrFrameWnd::OnSizing(UINT /*fwSide*/, LPRECT pRect)
{
    // Default handling may alter the proposed rectangle, so it runs before the comparison. A 400
    // by 300 window dragged to 420 by 300 renegotiates; one merely moved keeps both measures and
    // does not.
    Default();
    CRect rectWindow;
    GetWindowRect(rectWindow);
    const CRect rectNew(pRect);
    if (rectNew.Width() != rectWindow.Width() || rectNew.Height() != rectWindow.Height())
        AdjustDockingLayout(nullptr);
}

LRESULT CZaraOleCntrFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    COleCntrFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
    m_dockManager.SendMessageToMiniFrames(WM_IDLEUPDATECMDUI, 0, 0);
    const CObList& lstMiniFrames = m_dockManager.GetMiniFrames();
    // The manager's call addresses the mini frames; this loop reaches the windows inside them,
    // including those without a permanent CWnd.
    for (POSITION pos = lstMiniFrames.GetHeadPosition(); pos != nullptr;)
        if (CWnd* pMiniFrame = DYNAMIC_DOWNCAST(CWnd, lstMiniFrames.GetNext(pos)))
            pMiniFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, FALSE);
    return 0;
}
