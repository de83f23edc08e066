#include "CZaraMultiMiniFrameWnd.h"

#include "CZaraAliveCheck.h"
#include "CZaraBaseTabbedBar.h"

#include "CZaraBarContainer.h"
#include "CZaraDockManager.h"
#include "CZaraDockingControlBar.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraSlider.h"
#include "CZaraVisualManager.h"
#include "ZaraDockingCursor.h"
#include "ZaraDockingMessages.h"

#include <algorithm>
#include <vector>

IMPLEMENT_SERIAL(CZaraMultiMiniFrameWnd, CZaraMiniFrameWnd, VERSIONABLE_SCHEMA | 2)

namespace multi_mini_frame_impl {

const UINT kFrameChanged = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;

CZaraDockingControlBar* AsPane(CObject* pObject)
{
    return DYNAMIC_DOWNCAST(CZaraDockingControlBar, pObject);
}

// Windows that may go while the frame docks its group.
std::vector<HWND> HandlesOf(const CObList& lst)
{
    std::vector<HWND> handles;
    for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
        handles.push_back(static_cast<CWnd*>(lst.GetNext(pos))->GetSafeHwnd());
    return handles;
}

void AfterDock(const std::vector<HWND>& handles)
{
    for (HWND hWnd : handles) {
        if (CZaraDockingControlBar* pPane = AsPane(CWnd::FromHandlePermanent(hWnd)))
            pPane->OnAfterDockFromMiniFrame();
    }
}

}  // namespace multi_mini_frame_impl

BEGIN_MESSAGE_MAP(CZaraMultiMiniFrameWnd, CZaraMiniFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SIZING()
ON_WM_GETMINMAXINFO()
ON_WM_LBUTTONDBLCLK()
ON_WM_SETFOCUS()
ON_REGISTERED_MESSAGE(ZARAMSG_CHECKEMPTYMINIFRAME, &CZaraMultiMiniFrameWnd::OnCheckEmptyState)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CZaraMultiMiniFrameWnd::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CZaraMultiMiniFrameWnd::CZaraMultiMiniFrameWnd() : m_hWndLastFocused(nullptr)
{
    m_bIsToolbarFrame = FALSE;
}

CZaraMultiMiniFrameWnd::~CZaraMultiMiniFrameWnd() {}

template <typename Fn>
void CZaraMultiMiniFrameWnd::ForEachPane(Fn fn) const
{
    // A copy: the operations may change the group.
    CObList lst;
    lst.AddTail(const_cast<CObList*>(&m_barContainerManager.GetBars()));
    for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;) {
        if (CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, lst.GetNext(pos)))
            fn(pBar);
    }
}

int CZaraMultiMiniFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraMiniFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_barContainerManager.Create(this, nullptr, nullptr);
    return 0;
}

// ---------------------------------------------------------------------------
// The panes

BOOL CZaraMultiMiniFrameWnd::CanBeDockedToBar(const CZaraBaseControlBar* pDockingBar) const
{
    if (pDockingBar == nullptr)
        return FALSE;
    BOOL bAccepted = FALSE;
    ForEachPane([&](CZaraBaseControlBar* pBar) {
        bAccepted = bAccepted || (pBar->CanAcceptBar(pDockingBar) && pDockingBar->CanAcceptBar(pBar));
    });
    return bAccepted;
}

BOOL CZaraMultiMiniFrameWnd::CanBeAttached() const
{
    return m_barContainerManager.CanBeTabbed();
}

void CZaraMultiMiniFrameWnd::AddControlBar(CZaraBaseControlBar* pBar)
{
    if (m_barContainerManager.IsEmpty()) {
        m_barContainerManager.AddControlBar(pBar);
        CZaraMiniFrameWnd::AddControlBar(pBar);
    }
    OnSetRollUpTimer();
}

void CZaraMultiMiniFrameWnd::RemoveControlBar(CZaraBaseControlBar* pBar, BOOL bDestroy, BOOL /*bNoDelayedDestroy*/)
{
    if (multi_mini_frame_impl::AsPane(pBar) != nullptr) {
        m_barContainerManager.RemoveControlBar(pBar);
        if (m_barContainerManager.IsEmpty()) {
            // The base frame posts its emptiness check, which this frame
            // answers by its tree.
            CZaraMiniFrameWnd::RemoveControlBar(pBar, FALSE, FALSE);
            if (!::IsWindow(m_hEmbeddedBar)) {
                CZaraBaseControlBar* pFirst = m_barContainerManager.GetFirstBar();
                m_hEmbeddedBar = pFirst != nullptr ? pFirst->GetSafeHwnd() : nullptr;
            }
        } else {
            CZaraMiniFrameWnd::ReplaceControlBar(pBar, m_barContainerManager.GetFirstBar());
        }
        if (!bDestroy || !m_barContainerManager.IsEmpty()) {
            pBar->EnableGripper(TRUE);
            AdjustLayout();
            SendMessage(WM_NCPAINT);
        }
        // A frame left with hidden panes only, or none, does not stay on
        // the screen empty.
        if (m_barContainerManager.GetVisibleBarCount() == 0)
            PostMessage(ZARAMSG_CHECKEMPTYMINIFRAME);
    }
    OnKillRollUpTimer();
}

void CZaraMultiMiniFrameWnd::ReplaceControlBar(CZaraBaseControlBar* pBarOrg, CZaraBaseControlBar* pBarReplaceWith)
{
    m_barContainerManager.ReplaceControlBar(pBarOrg, pBarReplaceWith);
    OnSetRollUpTimer();
}

void CZaraMultiMiniFrameWnd::CheckGripperVisibility()
{
    if (GetSafeHwnd() == nullptr || !IsWindowVisible())
        return;
    // One pane shows through the frame's caption.
    if (m_barContainerManager.GetVisibleBarCount() == 1) {
        if (CZaraBaseControlBar* pBar = m_barContainerManager.GetFirstVisibleBar())
            pBar->EnableGripper(FALSE);
    } else {
        m_barContainerManager.EnableGrippers(TRUE);
    }
}

CWnd* CZaraMultiMiniFrameWnd::GetControlBar() const
{
    if (CWnd* pBar = CZaraMiniFrameWnd::GetControlBar())
        return pBar;
    if (CWnd* pVisible = GetVisibleBar())
        return pVisible;
    return m_barContainerManager.GetFirstBar();
}

CString CZaraMultiMiniFrameWnd::GetCaptionText() const
{
    CString strText;
    if (m_barContainerManager.GetVisibleBarCount() == 1) {
        if (CWnd* pBar = GetVisibleBar())
            pBar->GetWindowText(strText);
        return strText;
    }
    if (CWinApp* pApp = AfxGetApp(); pApp != nullptr && pApp->m_pszAppName != nullptr)
        strText = pApp->m_pszAppName;
    return strText;
}

CZaraControlBar* CZaraMultiMiniFrameWnd::ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bCheckVisibility)
{
    if (bCheckVisibility && !IsWindowVisible())
        return nullptr;
    BOOL bTabArea = FALSE;
    BOOL bCaption = FALSE;
    return DYNAMIC_DOWNCAST(CZaraControlBar, m_barContainerManager.ControlBarFromPoint(point, nSensitivity, TRUE,
                                                                                       bTabArea, bCaption));
}

void CZaraMultiMiniFrameWnd::AdjustLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    HDWP hdwp = ::BeginDeferWindowPos(20);
    m_barContainerManager.ResizeBarContainers(rectClient, hdwp);
    if (hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);
    if (!CZaraBarContainer::m_bKeepMinSize)
        return;
    // Panes kept at their minimum may come out larger than the frame: the
    // frame grows to hold them, never shrinks.
    CRect rectGroup;
    m_barContainerManager.GetWindowRect(rectGroup);
    const int dx = std::max(0, static_cast<int>(rectGroup.Width() - rectClient.Width()));
    const int dy = std::max(0, static_cast<int>(rectGroup.Height() - rectClient.Height()));
    if (dx == 0 && dy == 0)
        return;
    CRect rectWnd;
    GetWindowRect(rectWnd);
    SetWindowPos(nullptr, 0, 0, rectWnd.Width() + dx, rectWnd.Height() + dy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CZaraMultiMiniFrameWnd::SaveState(LPCTSTR lpszProfileName, UINT uiID)
{
    ForEachPane([&](CZaraBaseControlBar* pBar) { pBar->SaveState(lpszProfileName, static_cast<int>(uiID), (UINT)-1); });
    return TRUE;
}

BOOL CZaraMultiMiniFrameWnd::LoadState(LPCTSTR lpszProfileName, UINT uiID)
{
    ForEachPane([&](CZaraBaseControlBar* pBar) { pBar->LoadState(lpszProfileName, static_cast<int>(uiID), (UINT)-1); });
    return TRUE;
}

void CZaraMultiMiniFrameWnd::OnSetRollUpTimer()
{
    BOOL bRollUp = FALSE;
    ForEachPane([&](CZaraBaseControlBar* pBar) { bRollUp = bRollUp || (pBar->GetControlBarStyleBits() & 0x10); });
    if (bRollUp)
        StartRollUpTimer();
}

void CZaraMultiMiniFrameWnd::OnKillRollUpTimer()
{
    BOOL bRollUp = FALSE;
    ForEachPane([&](CZaraBaseControlBar* pBar) { bRollUp = bRollUp || (pBar->GetControlBarStyleBits() & 0x10); });
    if (!bRollUp)
        StopRollUpTimer();
}

void CZaraMultiMiniFrameWnd::SaveRecentFloatingState()
{
    if (IsMaximized() && !m_rectRestore.IsRectEmpty())
        m_rectRecentFloatingRect = m_rectRestore;
    else
        GetWindowRect(m_rectRecentFloatingRect);
    ForEachPane([&](CZaraBaseControlBar* pBar) {
        if (CZaraControlBar* pControlBar = DYNAMIC_DOWNCAST(CZaraControlBar, pBar))
            pControlBar->RecentDockInfo().m_rectRecentFloatingRect = m_rectRecentFloatingRect;
    });
}

void CZaraMultiMiniFrameWnd::CloseMiniFrame()
{
    if (!CanCloseFrame())
        return;
    ShowWindow(SW_HIDE);
    m_barContainerManager.HideAll();
}

void CZaraMultiMiniFrameWnd::StoreRecentDockInfo(CZaraBaseControlBar* pBar)
{
    CZaraDockingControlBar* pPane = multi_mini_frame_impl::AsPane(pBar);
    BOOL bLeftBar = FALSE;
    if (pPane != nullptr)
        pPane->RecentDockInfo().StoreDockInfo(m_barContainerManager.FindContainer(pBar, bLeftBar));
}

void CZaraMultiMiniFrameWnd::StoreRecentTabRelatedInfo(CZaraDockingControlBar* pBar, CZaraDockingControlBar* pTabbedBar)
{
    BOOL bLeftBar = FALSE;
    if (pBar != nullptr)
        pBar->RecentDockInfo().StoreDockInfo(m_barContainerManager.FindContainer(pTabbedBar, bLeftBar), pTabbedBar);
}

void CZaraMultiMiniFrameWnd::ConvertToTabbedDocument()
{
    ForEachPane([](CZaraBaseControlBar* pBar) {
        if (CZaraDockingControlBar* pPane = multi_mini_frame_impl::AsPane(pBar))
            pPane->ConvertToTabbedDocument(TRUE);
    });
    PostMessage(ZARAMSG_CHECKEMPTYMINIFRAME);
}

void CZaraMultiMiniFrameWnd::OnShowControlBar(CZaraBaseControlBar* /*pBar*/, BOOL bShow)
{
    m_barContainerManager.CheckForVisibility();
    if (bShow) {
        ShowWindow(SW_SHOWNOACTIVATE);
        OnSetRollUpTimer();
    } else if (!m_barContainerManager.IsRootContainerVisible()) {
        ShowWindow(SW_HIDE);
        OnKillRollUpTimer();
    }
    CheckGripperVisibility();
    AdjustLayout();
    SetWindowPos(nullptr, 0, 0, 0, 0, multi_mini_frame_impl::kFrameChanged);
}

void CZaraMultiMiniFrameWnd::RecalcBarFrames()
{
    ForEachPane([](CZaraBaseControlBar* pBar) {
        pBar->CWnd::SetWindowPos(nullptr, 0, 0, 0, 0, multi_mini_frame_impl::kFrameChanged);
    });
}

BOOL CZaraMultiMiniFrameWnd::ClearMaximizedBars()
{
    BOOL bCleared = FALSE;
    auto clear = [&bCleared](CObject* pObject) {
        if (CZaraControlBar* pControlBar = DYNAMIC_DOWNCAST(CZaraControlBar, pObject))
            bCleared = pControlBar->ClearMaximizedState() || bCleared;
    };
    ForEachPane([&](CZaraBaseControlBar* pBar) {
        clear(pBar);
        // The panes shown as tabs carry their own flags.
        if (CZaraBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pBar)) {
            CObList lstTabs;
            pTabbed->GetTabPanes(lstTabs);
            for (POSITION pos = lstTabs.GetHeadPosition(); pos != nullptr;)
                clear(lstTabs.GetNext(pos));
        }
    });
    return bCleared;
}

// ---------------------------------------------------------------------------
// Messages

void CZaraMultiMiniFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    AdjustLayout();
    ArrangeCaptionButtons();
    SendMessage(WM_NCPAINT);
}

void CZaraMultiMiniFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CSize sizeMin;
    m_barContainerManager.GetMinSize(sizeMin);
    CalcMinTrackSize(sizeMin, lpMMI);
    CWnd::OnGetMinMaxInfo(lpMMI);
}

void CZaraMultiMiniFrameWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CZaraDockManager* pManager = GetDockManager();
    if (pManager != nullptr && pManager->AreFloatingBarsCanBeMaximized() && pManager->IsMaximizeByDblClick()) {
        if (IsMaximized())
            RestoreFrame();
        else
            MaximizeFrame();
        return;
    }
    const HWND hSelf = GetSafeHwnd();
    OnDockToRecentPos();
    if (::IsWindow(hSelf))
        CWnd::OnLButtonDblClk(nFlags, point);
}

void CZaraMultiMiniFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    CWnd* pVisible = GetVisibleBar();
    if (m_hWndLastFocused != nullptr) {
        CWnd* pLast = CWnd::FromHandlePermanent(m_hWndLastFocused);
        if (::IsWindow(m_hWndLastFocused) && m_barContainerManager.GetBars().Find(pLast) != nullptr &&
            multi_mini_frame_impl::AsPane(pLast) != nullptr)
            pLast->SetFocus();
        else if (pVisible != nullptr)
            pVisible->SetFocus();
    } else if (CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, pVisible)) {
        if (pBar->TakesFocusOnFloat())
            pBar->SetFocus();
    }
    if (CWnd* pParentFrame = GetParentFrame())
        pParentFrame->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

LRESULT CZaraMultiMiniFrameWnd::OnCheckEmptyState(WPARAM, LPARAM)
{
    CZaraBarContainer* pRoot = m_barContainerManager.GetRootContainer();
    if (pRoot != nullptr)
        pRoot->CollapseEmptyNodes();
    // The root's direct children never collapse, so a tree that held two
    // panes keeps a node: what counts is that no pane and no recent place
    // is left in the tree.
    if (pRoot == nullptr || (pRoot->IsEmpty() && pRoot->GetTotalRefCount() == 0)) {
        if (IsMoving())
            EndMove();
        DestroyWindow();
        return 0;
    }
    // Hidden panes keep the frame so that they can come back.
    if (m_barContainerManager.GetVisibleBarCount() == 0) {
        ShowWindow(SW_HIDE);
        if (IsMoving())
            EndMove();
    }
    return 0;
}

void CZaraMultiMiniFrameWnd::OnSizing(UINT fwSide, LPRECT pRect)
{
    CWnd::OnSizing(fwSide, pRect);
}

LRESULT CZaraMultiMiniFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM /*lParam*/)
{
    CZaraMiniFrameWnd::OnIdleUpdateCmdUI(wParam, 0);
    return 0;
}

LRESULT CZaraMultiMiniFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == ZARA_CHANGEVISUALMANAGER)
        return OnChangeVisualManager(wParam, lParam);
    return CZaraMiniFrameWnd::WindowProc(message, wParam, lParam);
}

LRESULT CZaraMultiMiniFrameWnd::OnChangeVisualManager(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = CZaraMiniFrameWnd::WindowProc(ZARA_CHANGEVISUALMANAGER, wParam, lParam);
    ForEachPane([&](CZaraBaseControlBar* pBar) {
        pBar->SendMessageToDescendants(ZARA_CHANGEVISUALMANAGER, wParam, lParam, TRUE, FALSE);
    });
    return lResult;
}

// ---------------------------------------------------------------------------
// Docking the group, merging and taking panes

CZaraBaseControlBar* CZaraMultiMiniFrameWnd::TargetAtCursor(DWORD& dwAlignment, BOOL& bTabArea, BOOL& bCaption)
{
    CWnd* pBar = nullptr;
    dwAlignment = 0;
    g_globalUtils.FindBarAtPoint(&m_barContainerManager, zara::GetDockingCursorPos(), pBar, dwAlignment, bTabArea,
                                 bCaption);
    return DYNAMIC_DOWNCAST(CZaraBaseControlBar, pBar);
}

void CZaraMultiMiniFrameWnd::ReturnToFloatingRect()
{
    if (GetSafeHwnd() == nullptr || m_rectRecentFloatingRect.IsRectEmpty())
        return;
    SetWindowPos(nullptr, m_rectRecentFloatingRect.left, m_rectRecentFloatingRect.top,
                 m_rectRecentFloatingRect.Width(), m_rectRecentFloatingRect.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CZaraMultiMiniFrameWnd::DockToTarget(int nKind, CZaraBaseControlBar* pTarget, int nMethod)
{
    if (nKind == 2)
        return DockAsTabs(pTarget, nMethod);
    if (nKind != 1)
        return TRUE;
    CZaraDockManager* pDockManager = GetDockManager();
    if (pDockManager == nullptr)
        return TRUE;
    CWnd* pDockSite = GetDockSite();
    CZaraBaseControlBar* pFirstVisible = m_barContainerManager.GetFirstVisibleBar();
    const CPoint ptCursor = zara::GetDockingCursorPos();
    ForEachPane([this](CZaraBaseControlBar* pBar) { StoreRecentDockInfo(pBar); });
    const std::vector<HWND> panes = multi_mini_frame_impl::HandlesOf(m_barContainerManager.GetBars());

    if (pTarget != nullptr) {
        CZaraDockingControlBar* pTargetPane = multi_mini_frame_impl::AsPane(pTarget);
        CZaraBaseControlBar* pFirst = m_barContainerManager.GetFirstBar();
        if (pTargetPane == nullptr || pFirst == nullptr || !pTargetPane->CanAcceptBar(pFirst))
            return TRUE;
        // A lone auto-hide pane hidden in the frame docks shown.
        if (m_barContainerManager.GetBars().GetCount() == 1 && !(pFirst->GetStyle() & WS_VISIBLE) &&
            (pFirst->GetControlBarStyleBits() & DARO_CBRS_AUTOHIDE))
            pFirst->ModifyStyle(0, WS_VISIBLE);
        DWORD dwAlignment = 0;
        if (!g_globalUtils.CheckAlignment(ptCursor, pTargetPane, CZaraDockManager::s_nDockSensitivity,
                                          pDockManager, FALSE, dwAlignment, CBRS_ALIGN_ANY))
            return TRUE;
        if (!pTargetPane->DockContainer(m_barContainerManager, dwAlignment, nMethod))
            return TRUE;
    } else {
        DWORD dwAlignment = 0;
        BOOL bOuterEdge = FALSE;
        if (!pDockManager->IsPointNearDockSite(ptCursor, dwAlignment, bOuterEdge))
            return TRUE;
        CZaraSlider* pSlider = CZaraDockingControlBar::CreateDefaultSlider(dwAlignment, pDockSite);
        if (pSlider == nullptr)
            return TRUE;
        pSlider->SetBarAlignment(dwAlignment);
        CRect rectGroup;
        m_barContainerManager.GetWindowRect(rectGroup);
        pDockManager->LimitDockedRect(rectGroup, dwAlignment);
        HDWP hdwp = nullptr;
        m_barContainerManager.ResizeBarContainers(CRect(CPoint(0, 0), rectGroup.Size()), hdwp);
        // At the outer edge the slider is listed first so that the panes
        // can go before it, as a lone pane docked there does.
        if (bOuterEdge)
            pDockManager->AddControlBar(pSlider, FALSE, FALSE, TRUE);
        if (!pSlider->AddContainerManager(&m_barContainerManager, bOuterEdge)) {
            // The group stays floating here; an empty slider goes.
            pDockManager->RemoveControlBar(pSlider, FALSE, FALSE, FALSE, nullptr);
            pSlider->DestroyWindow();
            return TRUE;
        }
        if (!bOuterEdge)
            pDockManager->AddControlBar(pSlider, TRUE, FALSE, FALSE);
    }

    const HWND hSelf = GetSafeHwnd();
    SendMessage(ZARAMSG_CHECKEMPTYMINIFRAME);
    if (::IsWindow(hSelf))
        ReturnToFloatingRect();
    if (nMethod == 1 && pFirstVisible != nullptr && ::IsWindow(pFirstVisible->GetSafeHwnd())) {
        if (CZaraControlBar* pDragged = DYNAMIC_DOWNCAST(CZaraControlBar, pFirstVisible))
            pDragged->EnterDragMode(FALSE);
    }
    if (pTarget != nullptr) {
        if (CZaraControlBar* pTargetBar = DYNAMIC_DOWNCAST(CZaraControlBar, pTarget))
            pTargetBar->AdjustParentLayout();
    } else if (pFirstVisible != nullptr && ::IsWindow(pFirstVisible->GetSafeHwnd())) {
        pFirstVisible->AdjustDockingLayout();
    }
    if (::IsWindow(hSelf))
        OnSetRollUpTimer();
    multi_mini_frame_impl::AfterDock(panes);
    return FALSE;
}

BOOL CZaraMultiMiniFrameWnd::DockAsTabs(CZaraBaseControlBar* pTarget, int nMethod)
{
    CZaraDockingControlBar* pTargetPane = multi_mini_frame_impl::AsPane(pTarget);
    if (pTargetPane == nullptr || !pTargetPane->CanBeTabbed() || GetDockManager() == nullptr)
        return TRUE;
    ForEachPane([this](CZaraBaseControlBar* pBar) { StoreRecentDockInfo(pBar); });
    const std::vector<HWND> panes = multi_mini_frame_impl::HandlesOf(m_barContainerManager.GetBars());
    CZaraBaseControlBar* pFirst = m_barContainerManager.GetFirstBar();
    if (pFirst == nullptr || !pTargetPane->CanAcceptBar(pFirst))
        return TRUE;
    // A lone auto-hide pane hidden in the frame becomes a tab shown.
    if (panes.size() == 1 && !(pFirst->GetStyle() & WS_VISIBLE) &&
        (pFirst->GetControlBarStyleBits() & DARO_CBRS_AUTOHIDE))
        pFirst->ModifyStyle(0, WS_VISIBLE);
    for (HWND hPane : panes) {
        CZaraDockingControlBar* pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, CWnd::FromHandlePermanent(hPane));
        if (pPane == nullptr)
            continue;
        AddRemoveBarFromGlobalList(pPane, FALSE);
        // A pane's answer after docking may delete the target: the rest
        // of the group then stays here.
        CZaraAliveCheck targetAlive(pTargetPane);
        pPane->AttachToTabWnd(pTargetPane, nMethod, TRUE);
        if (targetAlive.IsGone())
            break;
    }
    // The frame hides, and goes when no record keeps a place in it; every
    // caller looks whether it still exists before going on with it.
    ShowWindow(SW_HIDE);
    ReturnToFloatingRect();
    EndMove();
    SendMessage(ZARAMSG_CHECKEMPTYMINIFRAME);
    return TRUE;
}

int CZaraMultiMiniFrameWnd::FindDropTargetBar(CWnd* pDragged, CPoint pt, CRect& rectDrop, BOOL& bDrawTab,
                                              CWnd*& pTargetBar)
{
    rectDrop.SetRectEmpty();
    bDrawTab = FALSE;
    pTargetBar = nullptr;
    if (IsRolledUp())
        return 0;
    return g_globalUtils.FindDropTargetBar(&m_barContainerManager, pDragged, pt, rectDrop, bDrawTab, pTargetBar);
}

CZaraBaseControlBar* CZaraMultiMiniFrameWnd::DockBarAtCursor(BOOL& bDocked)
{
    bDocked = FALSE;
    CZaraDockManager* pDockManager = GetDockManager();
    if (pDockManager == nullptr || !CanDockAtCursor())
        return nullptr;
    const std::vector<HWND> panes = multi_mini_frame_impl::HandlesOf(m_barContainerManager.GetBars());
    const HWND hFocus = ::GetFocus();
    CRect rect;
    BOOL bDrawTab = FALSE;
    CZaraBaseControlBar* pTarget = nullptr;
    // Only an immediate docking leaves a pending target; a release in the
    // standard or smart mode lands where the drag rectangle showed it, so
    // the target is the one the dock manager points to under the cursor.
    pDockManager->CalcExpectedDockedRect(this, zara::GetDockingCursorPos(), rect, bDrawTab, pTarget);
    CZaraMultiMiniFrameWnd* pTargetFrame =
        pTarget != nullptr ? DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, pTarget->GetParentMiniFrame()) : nullptr;
    if (pTargetFrame != nullptr && pTargetFrame != this)
        bDocked = !pTargetFrame->DockMultiMiniFrame(this, 5);
    else
        bDocked = !DockToTarget(bDrawTab ? 2 : 1, pTarget, 5);
    if (::IsWindow(hFocus))
        ::SetFocus(hFocus);
    if (bDocked)
        multi_mini_frame_impl::AfterDock(panes);
    return nullptr;
}

BOOL CZaraMultiMiniFrameWnd::DockMultiMiniFrame(CWnd* pOtherWnd, int nMethod)
{
    CZaraMultiMiniFrameWnd* pOther = DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, pOtherWnd);
    if (pOther == nullptr || pOther == this)
        return TRUE;
    CZaraBaseControlBar* pVisible = DYNAMIC_DOWNCAST(CZaraBaseControlBar, pOther->GetVisibleBar());
    if (pVisible == nullptr || !(pVisible->GetEnabledAlignment() & CBRS_ALIGN_ANY))
        return TRUE;
    if (nMethod != 1 && nMethod != 5)
        return TRUE;
    DWORD dwAlignment = 0;
    BOOL bTabArea = FALSE;
    BOOL bCaption = FALSE;
    CZaraBaseControlBar* pTarget = TargetAtCursor(dwAlignment, bTabArea, bCaption);
    // Onto a caption or tab area the other group's panes become tabs.
    const BOOL bAsTabs = bTabArea || bCaption;
    if (pTarget == nullptr || (dwAlignment == 0 && !bAsTabs))
        return TRUE;
    CZaraBaseControlBar* pFirstVisible = pOther->m_barContainerManager.GetFirstVisibleBar();
    if (CZaraBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pFirstVisible); pTabbed && bAsTabs) {
        int iTab = -1;
        pFirstVisible = DYNAMIC_DOWNCAST(CZaraBaseControlBar, pTabbed->GetFirstVisibleTab(iTab));
    }
    const BOOL bMerged =
        bAsTabs ? m_barContainerManager.AddContainerManagerToTabbedBar(pTarget, pOther->m_barContainerManager)
                : m_barContainerManager.AddContainerManager(pTarget, dwAlignment, &pOther->m_barContainerManager, TRUE);
    if (!bMerged)
        return TRUE;
    const HWND hOther = pOther->GetSafeHwnd();
    pOther->SendMessage(ZARAMSG_CHECKEMPTYMINIFRAME);
    if (::IsWindow(hOther))
        pOther->ReturnToFloatingRect();
    AdjustLayout();
    if (nMethod == 1 && pFirstVisible != nullptr && ::IsWindow(pFirstVisible->GetSafeHwnd())) {
        if (CZaraControlBar* pDragged = DYNAMIC_DOWNCAST(CZaraControlBar, pFirstVisible))
            pDragged->EnterDragMode(FALSE);
    }
    OnSetRollUpTimer();
    return FALSE;
}

BOOL CZaraMultiMiniFrameWnd::DockBarAtTarget(CZaraBaseControlBar* pBar)
{
    DWORD dwAlignment = 0;
    BOOL bTabArea = FALSE;
    BOOL bCaption = FALSE;
    CZaraBaseControlBar* pTarget = TargetAtCursor(dwAlignment, bTabArea, bCaption);
    if (pBar == nullptr || pTarget == nullptr || dwAlignment == 0)
        return TRUE;
    pBar->UndockControlBar(TRUE);
    pBar->SetParent(this);
    const BOOL bInserted = m_barContainerManager.InsertControlBar(pBar, pTarget, dwAlignment);
    if (bInserted) {
        AddRemoveBarFromGlobalList(pBar, TRUE);
        CheckGripperVisibility();
        AdjustLayout();
        SendMessage(WM_NCPAINT);
    }
    OnSetRollUpTimer();
    if (pBar->TakesFocusOnFloat())
        pBar->SetFocus();
    AdjustLayout();
    return !bInserted;
}

BOOL CZaraMultiMiniFrameWnd::AddRecentControlBar(CZaraBaseControlBar* pBar)
{
    CZaraControlBar* pControlBar = DYNAMIC_DOWNCAST(CZaraControlBar, pBar);
    if (pControlBar == nullptr)
        return FALSE;
    CZaraRecentDockInfo& info = pControlBar->RecentDockInfo();
    CZaraBarContainer* pContainer = info.GetRecentContainer(FALSE);
    // Without its own place the node of the tabbed bar it was a tab of
    // takes it.
    const BOOL bTabPlace = pContainer == nullptr;
    if (bTabPlace)
        pContainer = info.GetRecentTabContainer(FALSE);
    // A node of another frame's tree, or one parked since, is no place
    // here: the pane is not taken in to sit outside the tree.
    CZaraBarContainer* pRoot = m_barContainerManager.GetRootContainer();
    if (pContainer == nullptr || pRoot == nullptr || pRoot->FindSubContainer(pContainer, 3) == nullptr)
        return FALSE;
    pBar->SetParent(this);
    AddRemoveBarFromGlobalList(pBar, TRUE);
    // The tabbed bar still on the remembered side takes the pane straight
    // back as its active tab, and shows.
    CZaraBaseTabbedBar* pTabbed =
        bTabPlace ? DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, info.IsRecentLeftBar(FALSE) ? pContainer->GetLeftBar()
                                                                                      : pContainer->GetRightBar())
                  : nullptr;
    CZaraDockingControlBar* pPane = multi_mini_frame_impl::AsPane(pBar);
    if (pTabbed != nullptr && pTabbed->GetSafeHwnd() != nullptr && pPane != nullptr) {
        // The answer after docking may delete the pane or the tabbed bar
        // (and the node with it): neither is read then.
        CZaraAliveCheck paneAlive(pPane);
        CZaraAliveCheck tabbedAlive(pTabbed);
        if (pPane->AttachToTabWnd(pTabbed, 2, TRUE) != nullptr) {
            pTabbed->ShowControlBar(TRUE, FALSE, TRUE);
            OnSetRollUpTimer();
            return TRUE;
        }
        if (paneAlive.IsGone() || tabbedAlive.IsGone())
            return FALSE;
    }
    CZaraBaseControlBar* pResult = m_barContainerManager.AddControlBarToRecentContainer(pBar, pContainer);
    if (pResult != nullptr && !::IsWindow(m_hEmbeddedBar))
        m_hEmbeddedBar = pResult->GetSafeHwnd();
    if (m_barContainerManager.GetVisibleBarCount() == 1 && GetVisibleBar() == pBar)
        ReturnToFloatingRect();
    OnShowControlBar(pBar, TRUE);
    OnSetRollUpTimer();
    return TRUE;
}

BOOL CZaraMultiMiniFrameWnd::DockRecentControlBarToMainFrame(CZaraBaseControlBar* pBar)
{
    if (pBar == nullptr)
        return FALSE;
    AddRemoveBarFromGlobalList(pBar, FALSE);
    return pBar->DockControlBar(nullptr, nullptr, 2);
}

BOOL CZaraMultiMiniFrameWnd::RegisterFloatingBar(CZaraBaseControlBar* pBar, BOOL /*bReserved1*/, BOOL /*bReserved2*/)
{
    AddRemoveBarFromGlobalList(pBar, TRUE);
    return TRUE;
}

BOOL CZaraMultiMiniFrameWnd::OnDockToRecentPos()
{
    if (IsMaximized())
        RestoreFrame();
    ForEachPane([this](CZaraBaseControlBar* pBar) { StoreRecentDockInfo(pBar); });
    CZaraDockManager* pDockManager = GetDockManager();
    const HWND hSelf = GetSafeHwnd();
    ForEachPane([](CZaraBaseControlBar* pBar) {
        AddRemoveBarFromGlobalList(pBar, FALSE);
        pBar->DockControlBar(nullptr, nullptr, 2);
    });
    g_globalUtils.ForceAdjustLayout(pDockManager);
    if (::IsWindow(hSelf))
        SendMessage(ZARAMSG_CHECKEMPTYMINIFRAME);
    return TRUE;
}

// ---------------------------------------------------------------------------
// After loading and the archive record

BOOL CZaraMultiMiniFrameWnd::FillRestoredTabbedBar(CZaraDockManager* pDockManager, CZaraBaseTabbedBar* pTabbed)
{
    BOOL bLeft = FALSE;
    CZaraBarContainer* pContainer = m_barContainerManager.FindContainer(pTabbed, bLeft);
    if (pContainer == nullptr || pDockManager == nullptr)
        return TRUE;
    // Taking a pane back calls out (its leaving auto-hide or its old tabbed
    // bar, its answer after docking): a callee that deletes the bar stops
    // the loop, and the caller hears of it.
    CZaraAliveCheck alive(pTabbed);
    // A copy: attaching a pane may change the group's records.
    CList<UINT, UINT> lstIDs;
    lstIDs.AddTail(const_cast<CList<UINT, UINT>*>(&pContainer->GetTabIds(bLeft)));
    for (POSITION pos = lstIDs.GetHeadPosition(); pos != nullptr;) {
        auto* pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pDockManager->FindBarByID(lstIDs.GetNext(pos), TRUE));
        if (pPane == nullptr || pPane == pTabbed || pPane->GetSafeHwnd() == nullptr ||
            pPane->GetParentTabbedBar() == pTabbed)
            continue;
        // The pane's own overrides may delete it: the next one is taken then.
        CZaraAliveCheck alivePane(pPane);
        if (pPane->IsAutoHideMode())
            pPane->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, nullptr, TRUE);
        if (alive.IsGone())
            return FALSE;
        if (alivePane.IsGone())
            continue;
        if (!pPane->IsTabbed()) {
            // The pane's own floating may delete it.
            CZaraAliveCheck paneAlive(pPane);
            pPane->FloatControlBar(CRect(0, 0, 10, 10), 3, FALSE);
            if (paneAlive.IsGone()) {
                if (alive.IsGone())
                    return FALSE;
                continue;
            }
        } else {
            // Out of its tabbed bar first: emptied, it must not take the
            // pane with it.
            auto* pOld = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pPane->GetParentTabbedBar());
            pPane->SetParent(this);
            if (pOld != nullptr)
                pOld->RemoveControlBar(pPane);
        }
        // The old tabbed bar's owners hear of its active tab change; the
        // floating frame's layout runs.
        if (alive.IsGone())
            return FALSE;
        if (alivePane.IsGone())
            continue;
        CZaraMiniFrameWnd* pOldFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pPane->GetParentMiniFrame());
        if (pOldFrame != nullptr && pOldFrame != this)
            pOldFrame->RemoveControlBar(pPane, FALSE, FALSE);
        if (alive.IsGone())
            return FALSE;
        if (alivePane.IsGone())
            continue;
        pPane->AttachToTabWnd(pTabbed, 0, FALSE);
        // The frame the pane came from goes once it is empty.
        if (pOldFrame != nullptr && pOldFrame != this && ::IsWindow(pOldFrame->GetSafeHwnd()))
            pOldFrame->PostMessage(ZARAMSG_CHECKEMPTYMINIFRAME);
        if (alive.IsGone())
            return FALSE;
    }
    return TRUE;
}

void CZaraMultiMiniFrameWnd::SetDockState(CZaraDockManager* pDockManager)
{
    if (m_barContainerManager.IsEmpty()) {
        PostMessage(ZARAMSG_CHECKEMPTYMINIFRAME);
        return;
    }
    if (pDockManager == nullptr)
        pDockManager = GetDockManager();
    std::vector<HWND> emptied;
    const auto restore = [this, pDockManager, &emptied](CZaraBaseControlBar* pBar) {
        // A tabbed bar the group's record made (it has no id of its own)
        // takes back the panes its tabs name; one with its own id was bound
        // by it from wherever it is and comes into the frame as a pane does.
        if (auto* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pBar); pTabbed != nullptr && pBar->GetDlgCtrlID() == -1) {
            // The owners hear of the tabs it takes back and of its restored
            // active tab, and may delete the bar: then nothing more of it is read.
            if (!FillRestoredTabbedBar(pDockManager, pTabbed))
                return;
            if (pTabbed->GetTabsNum() == 0)
                emptied.push_back(pTabbed->GetSafeHwnd());
            else if (pTabbed->ApplyRestoredTabInfo(TRUE))
                pTabbed->AdjustParentLayout();
            return;
        }
        // A pane of the group leaves a tabbed bar or auto-hide first.
        if (auto* pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pBar)) {
            if (pPane->IsTabbed()) {
                auto* pOld = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pPane->GetParentTabbedBar());
                pPane->SetParent(pPane->GetDockSite());
                if (pOld != nullptr)
                    pOld->RemoveControlBar(pPane);
                pPane->EnableGripper(TRUE);
                pPane->ShowWindow(SW_SHOW);
            }
            if (pPane->IsAutoHideMode()) {
                // An application's override of leaving auto-hide may delete the pane.
                CZaraAliveCheck alive(pPane);
                CZaraAliveCheck selfAlive(this);
                pPane->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, nullptr, TRUE);
                if (alive.IsGone()) {
                    if (selfAlive.IsAlive())
                        m_barContainerManager.ForgetDeletedBar(pPane);
                    return;
                }
            }
        }
        CWnd* pOldFrame = pBar->GetParentMiniFrame();
        if (pOldFrame != this) {
            CRect rect;
            pBar->GetWindowRect(rect);
            if (pOldFrame == nullptr) {
                // The pane's own floating may delete it.
                CZaraAliveCheck barAlive(pBar);
                CZaraAliveCheck selfAlive(this);
                pBar->FloatControlBar(rect, 3, FALSE);
                if (barAlive.IsGone()) {
                    // It was never this frame's child, so its end did not
                    // take it out of the group loaded here.
                    if (selfAlive.IsAlive())
                        m_barContainerManager.ForgetDeletedBar(pBar);
                    return;
                }
                pOldFrame = pBar->GetParentMiniFrame();
            }
            if (CZaraMiniFrameWnd* pOld = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pOldFrame); pOld != nullptr && pOld != this) {
                pBar->SetParent(this);
                pOld->RemoveControlBar(pBar, FALSE, FALSE);
            }
        }
        if (CZaraControlBar* pControlBar = DYNAMIC_DOWNCAST(CZaraControlBar, pBar)) {
            const CRect& rectStored = pControlBar->GetStoredRect();
            if (!rectStored.IsRectEmpty())
                pBar->CWnd::SetWindowPos(nullptr, rectStored.left, rectStored.top, rectStored.Width(),
                                         rectStored.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        }
    };
    // The group's bars are kept by handle and looked up again: an owner
    // that hears of a restored active tab may delete a bar of the group, or
    // this frame, whose state then is not applied further.
    std::vector<HWND> bars;
    for (POSITION pos = m_barContainerManager.GetBars().GetHeadPosition(); pos != nullptr;)
        if (auto* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, m_barContainerManager.GetBars().GetNext(pos)))
            bars.push_back(pBar->GetSafeHwnd());
    const auto lookUp = [](HWND hBar) {
        return ::IsWindow(hBar) ? DYNAMIC_DOWNCAST(CZaraBaseControlBar, CWnd::FromHandlePermanent(hBar)) : nullptr;
    };
    CZaraAliveCheck alive(this);
    for (HWND hBar : bars) {
        if (CZaraBaseControlBar* pBar = lookUp(hBar))
            restore(pBar);
        if (alive.IsGone())
            return;
    }
    // A tabbed bar none of whose panes came back leaves the group.
    for (HWND hTabbed : emptied) {
        if (CZaraBaseControlBar* pTabbed = lookUp(hTabbed)) {
            RemoveControlBar(pTabbed, FALSE, FALSE);
            pTabbed->DestroyWindow();
        }
    }
    if (m_barContainerManager.IsEmpty()) {
        SendMessage(ZARAMSG_CHECKEMPTYMINIFRAME);
        return;
    }
    ForEachPane([](CZaraBaseControlBar* pBar) {
        pBar->ShowControlBar(pBar->GetRecentVisibleState(), FALSE, FALSE);
        AddRemoveBarFromGlobalList(pBar, TRUE);
    });
    CZaraBaseControlBar* pFirst = m_barContainerManager.GetFirstBar();
    if (m_barContainerManager.GetBars().GetCount() < 2) {
        CString strText;
        pFirst->GetWindowText(strText);
        SetWindowText(strText);
        SendMessage(WM_SETICON, ICON_SMALL, pFirst->SendMessage(WM_GETICON, ICON_SMALL));
        SendMessage(WM_SETICON, ICON_BIG, pFirst->SendMessage(WM_GETICON, ICON_BIG));
    } else {
        m_hEmbeddedBar = pFirst->GetSafeHwnd();
    }
    OnSetRollUpTimer();
    SetCaptionButtons(m_dwCaptionButtons);
    AdjustLayout();
}

void CZaraMultiMiniFrameWnd::Serialize(CArchive& ar)
{
    CZaraMiniFrameWnd::Serialize(ar);
    if (ar.IsStoring()) {
        m_barContainerManager.Serialize(ar);
        return;
    }
    // The window is made before the group's record is read. A record that
    // fails takes the window down here, while the frame is whole and leaves
    // its dock manager's list: the reader then deletes the object, and a
    // window left to that would go without telling the manager.
    try {
        m_barContainerManager.Serialize(ar);
    } catch (...) {
        if (GetSafeHwnd() != nullptr) {
            m_bKeepObjectOnDestroy = true;
            DestroyWindow();
            m_bKeepObjectOnDestroy = false;
        }
        throw;
    }
}
