// A mini frame on the move: the mouse moves it and the dock manager may
// dock its bar back; it is resized within the work area; a torn-off popup
// menu is dragged in a loop of its own; and it is saved and loaded as one
// record of the docking state.

#include "CZaraMiniFrameWnd.h"

#include "CZaraAliveCheck.h"
#include "CZaraControlBar.h"
#include "CZaraDockManager.h"
#include "CZaraDockSite.h"
#include "CZaraDockingControlBar.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraSmartDockingManager.h"
#include "CZaraWorkspace.h"
#include "ZaraDockingCursor.h"
#include "ZaraDockingMessages.h"
#include "ZaraDockingToolbarTable.h"

#include <afxext.h>

#include <algorithm>
#include <climits>

namespace mini_frame_move_impl {

const UINT_PTR kDockTimer = 4;
const UINT_PTR kRollUpTimer = 5;

CWnd*& LoadingDockSite()
{
    static CWnd* s_pSite = nullptr;
    return s_pSite;
}

BOOL CtrlDown()
{
    return (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

// An MDI frame in a special layout that lets panes become tabbed documents.
BOOL TakesDocuments(CWnd* pSite)
{
    CZaraDockSite* pDockSite = CZaraDockSite::FromWnd(pSite);
    return pDockSite != nullptr && pDockSite->IsInSpecialLayoutMode() && pDockSite->CanConvertPanesToDocuments();
}

DWORD SidesOf(const CZaraBaseControlBar* pBar)
{
    return pBar->GetEnabledAlignment() & CBRS_ALIGN_ANY;
}

}  // namespace mini_frame_move_impl

// ---------------------------------------------------------------------------
// Starting and ending a move

void CZaraMiniFrameWnd::EnterDragMode(HWND hWndToDestroyOnRelease)
{
    if (m_bCaptured)
        return;
    SetCapture();
    if (m_hWndToDestroyOnRelease == nullptr)
        m_hWndToDestroyOnRelease = hWndToDestroyOnRelease;
    m_bCaptured = true;
    OnMoveModeChanged(TRUE);
    m_ptHot = zara::GetDockingCursorPos();
    m_dragFrame.m_ptLast = m_ptHot;
    if ((GetDockingMode() & DARO_DT_IMMEDIATE) && static_cast<int>(GetDockingMode()) >= 0)
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
    m_ptDragStart = m_ptHot;
    if (CZaraDockManager* pManager = GetDockManager())
        pManager->SortMiniFramesByZOrder();
}

void CZaraMiniFrameWnd::MoveDragFrame()
{
    m_dragFrame.TrackMove(TRUE);
}

void CZaraMiniFrameWnd::OnMoveModeChanged(BOOL bStart)
{
    CZaraControlBar* pBar = Bar();
    if (pBar != nullptr)
        pBar->SetDragMode(bStart);
    if (bStart)
        return;
    if (CZaraDockManager* pManager = GetDockManager())
        pManager->ForgetDockingDelay();
    if (m_hWndToDestroyOnRelease != nullptr && ::IsWindow(m_hWndToDestroyOnRelease))
        ::DestroyWindow(m_hWndToDestroyOnRelease);
    m_hWndToDestroyOnRelease = nullptr;
    // A frame the bar was docked out of earlier in this drag goes now: the
    // bar floats in this one.
    if (pBar != nullptr && ::IsWindow(pBar->GetSafeHwnd()))
        pBar->DestroyPendingMiniFrame(GetSafeHwnd());
}

void CZaraMiniFrameWnd::EndMove()
{
    const bool bWasMoving = m_bCaptured;
    m_bCaptured = false;
    if (GetCapture() == this)
        ::ReleaseCapture();
    if (bWasMoving) {
        OnMoveModeChanged(FALSE);
        // A frame emptied while it moved was only hidden until now.
        if (m_bHideWhenEmpty && !::IsWindow(m_hEmbeddedBar) && !IsWindowVisible())
            PostMessage(ZARAMSG_CHECKEMPTYMINIFRAME);
    }
}

CZaraSmartDockingManager* CZaraMiniFrameWnd::GetActiveSmartDocking() const
{
    CZaraDockManager* pManager = GetDockManager();
    CZaraSmartDockingManager* pSmart = pManager != nullptr ? pManager->GetSmartDockingManagerPermanent() : nullptr;
    return pSmart != nullptr && pSmart->IsActive() ? pSmart : nullptr;
}

void CZaraMiniFrameWnd::StartSmartDocking()
{
    if (!(GetDockingMode() & DARO_DT_SMART))
        return;
    CZaraDockingControlBar* pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, GetVisibleBar());
    CZaraDockManager* pManager = GetDockManager();
    if (pPane == nullptr || pManager == nullptr || (pPane->GetEnabledAlignment() & CBRS_ALIGN_ANY) == 0)
        return;
    if (CZaraSmartDockingManager* pSmart = pManager->GetSmartDockingManager()) {
        pSmart->SetOuterRect(pManager->GetOuterEdgeBounds());
        pSmart->Start(this);
    }
}

CZaraDockingControlBar* CZaraMiniFrameWnd::FindSmartTabTarget(CPoint ptCursor, CZaraDockingControlBar*& pUnder) const
{
    using mini_frame_move_impl::SidesOf;
    pUnder = nullptr;
    CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, GetVisibleBar());
    CZaraDockManager* pManager = GetDockManager();
    if (pBar == nullptr || pManager == nullptr)
        return nullptr;
    // Another floating frame: its caption takes the pane as a tab.
    if (CZaraMiniFrameWnd* pOther = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pManager->FindMiniFrameAtPoint(ptCursor, this))) {
        CZaraDockingControlBar* pOtherBar = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pOther->GetVisibleBar());
        if (pOtherBar == nullptr || !pBar->CanBeTabbed() || !pOtherBar->CanBeTabbed() || !CanBeDockedToBar(pOtherBar) ||
            !g_globalUtils.CanFloatMulti(pBar) || SidesOf(pBar) != SidesOf(pOtherBar))
            return nullptr;
        CRect rectCaption;
        pOther->GetCaptionRect(rectCaption);
        CRect rectWnd;
        pOther->GetWindowRect(rectWnd);
        rectCaption.OffsetRect(rectWnd.TopLeft());
        return rectCaption.PtInRect(ptCursor) ? pOtherBar : nullptr;
    }
    pUnder = DYNAMIC_DOWNCAST(CZaraDockingControlBar,
                              pManager->FindControlBarAtPoint(ptCursor, CZaraDockManager::s_nDockSensitivity, TRUE,
                                                              nullptr, TRUE, pBar));
    if (pUnder == nullptr)
        return nullptr;
    CRect rectUnder;
    pUnder->GetWindowRect(rectUnder);
    CRect rectTabTop;
    CRect rectTabBottom;
    pUnder->GetTabArea(rectTabTop, rectTabBottom);
    const BOOL bOnCaption = rectUnder.PtInRect(ptCursor) && ptCursor.y < rectUnder.top + pUnder->GetCaptionHeight();
    if (!bOnCaption && !rectTabTop.PtInRect(ptCursor) && !rectTabBottom.PtInRect(ptCursor))
        return nullptr;
    const BOOL bQualifies = (pUnder->GetParentMiniFrame(TRUE) == nullptr || g_globalUtils.CanFloatMulti(pBar)) &&
                            SidesOf(pBar) == SidesOf(pUnder) && pBar->CanBeTabbed() && pUnder->CanBeTabbed() &&
                            pUnder->CanAcceptBar(pBar);
    return bQualifies ? pUnder : nullptr;
}

void CZaraMiniFrameWnd::PlaceCentralGroup(CZaraSmartDockingManager& smart, CPoint ptCursor,
                                          CZaraDockingControlBar* pUnder)
{
    using mini_frame_move_impl::SidesOf;
    CZaraDockManager* pManager = GetDockManager();
    CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, GetVisibleBar());
    // Over a docked pane (or one floating with others) the group offers
    // its four sides and, for a pane that takes tabs, the centre.
    if (pUnder != nullptr && pBar != nullptr && (!pUnder->IsInMultiMiniFrame() || g_globalUtils.CanFloatMulti(pBar)) &&
        pUnder->CanAcceptBar(pBar) &&
        (((SidesOf(pBar) & pUnder->GetCurrentAlignment()) != 0 && pUnder->GetDefaultSlider() != nullptr) ||
         (pUnder->GetParentMiniFrame(TRUE) != nullptr && SidesOf(pBar) == SidesOf(pUnder)))) {
        const BOOL bCentre = CanBeAttached() && pUnder->CanBeTabbed() && SidesOf(pBar) == SidesOf(pUnder);
        CRect rectUnder;
        pUnder->GetWindowRect(rectUnder);
        smart.MoveCentralGroup(rectUnder, bCentre, SidesOf(pBar));
        smart.ShowCentralGroup(TRUE, CBRS_ALIGN_ANY);
        return;
    }
    // Over the free client area the group offers the pane's sides; the
    // centre (a tabbed document) is the frame's to allow.
    CWnd* pSite = smart.GetDockSite();
    if (pManager != nullptr && pBar != nullptr && pSite != nullptr && pSite->GetSafeHwnd() != nullptr) {
        CRect rectClient = pManager->GetClientAreaBounds();
        pSite->ClientToScreen(rectClient);
        if (rectClient.PtInRect(ptCursor)) {
            const DWORD dwSides = pBar->GetEnabledAlignment() & CBRS_ALIGN_ANY;
            const BOOL bCentre = mini_frame_move_impl::TakesDocuments(pSite) && pBar->CanBeTabbedDocument();
            smart.MoveCentralGroup(rectClient, bCentre, dwSides);
            smart.ShowCentralGroup(TRUE, dwSides);
            return;
        }
    }
    const int nHot = smart.GetHighlightedMarker();
    if (nHot < CZaraSmartDockingMarker::sdLeft || nHot > CZaraSmartDockingMarker::sdBottom)
        smart.ShowCentralGroup(FALSE, 0);
}

void CZaraMiniFrameWnd::StopSmartDocking()
{
    if (CZaraSmartDockingManager* pSmart = GetActiveSmartDocking())
        pSmart->Stop();
}

void CZaraMiniFrameWnd::SaveRecentFloatingState()
{
    if (!m_rectRestore.IsRectEmpty())
        m_rectRecentFloatingRect = m_rectRestore;
    else
        GetWindowRect(m_rectRecentFloatingRect);
    if (CZaraControlBar* pBar = Bar()) {
        pBar->RecentDockInfo().m_rectRecentFloatingRect = m_rectRecentFloatingRect;
        // Floated again in this drag, the bar's new frame comes back under
        // the cursor where this one was held.
        CPoint ptGrab = zara::GetDockingCursorPos();
        pBar->ScreenToClient(&ptGrab);
        pBar->SetGrabPoint(ptGrab);
    }
}

void CZaraMiniFrameWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (CWnd* pMenu = CWnd::FromHandle(zara::GetGlobalUtilsServices().pfnActivePopupMenuWnd != nullptr
                                           ? zara::GetGlobalUtilsServices().pfnActivePopupMenuWnd()
                                           : nullptr)) {
        // The popup's close tells the frame, whose answer may close this one.
        CZaraAliveCheck alive(this);
        pMenu->SendMessage(WM_CLOSE);
        if (alive.IsGone())
            return;
    }
    m_bMovedSinceDown = FALSE;
    if (m_nHotHit != 0) {
        m_nHitPressed = m_nHotHit;
        if (CZaraCaptionButton* pButton = FindCaptionButton(m_nHitPressed)) {
            pButton->m_bPushed = TRUE;
            RedrawCaptionButton(pButton);
        }
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    EnterDragMode(nullptr);
    SaveRecentFloatingState();
    if (!IsToolbarFrame())
        SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CWnd::OnLButtonDown(nFlags, point);
}

void CZaraMiniFrameWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bNoMouseMove) {
        m_bNoMouseMove = false;
        return;
    }
    if (!m_bCaptured) {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        OnTrackCaptionButtons(ptScreen);
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    const CPoint ptCursor = zara::GetDockingCursorPos();
    const BOOL bMoved = ptCursor != m_ptDragStart;
    if (!m_rectRestore.IsRectEmpty() && bMoved) {
        const CPoint ptCaption(m_rectRestore.CenterPoint().x, m_rectRestore.top + m_nCaptionHeight / 2);
        RestoreFrame();
        zara::SetDockingCursorPos(ptCaption);
        m_ptHot = m_ptDragStart = zara::GetDockingCursorPos();
        m_dragFrame.m_ptLast = m_ptHot;
        return;
    }
    if (!m_bMovedSinceDown) {
        if (!bMoved)
            return;
        m_bMovedSinceDown = TRUE;
        StartSmartDocking();
    }
    const DWORD dwMode = GetDockingMode();
    CZaraSmartDockingManager* pSmart = (dwMode & DARO_DT_SMART) ? GetActiveSmartDocking() : nullptr;
    if (pSmart != nullptr)
        pSmart->OnMouseMove(ptCursor);
    // Smart-docking markers come with smart docking; standard mode's drag
    // rectangle and its place marker with the drag frame.
    if (dwMode & DARO_DT_STANDARD) {
        m_dragFrame.TrackMove(FALSE);
        return;
    }
    if (dwMode & DARO_DT_IMMEDIATE) {
        // With Control held the markers go away and nothing docks; a hot
        // marker, or a pane whose tabs the dragged pane would join, keeps
        // the frame where it is while the drag frame shows the landing.
        const BOOL bCtrl = pSmart != nullptr && CZaraDockManager::IsCtrlDown();
        if (pSmart != nullptr) {
            CZaraDockingControlBar* pTabTarget = nullptr;
            if (bCtrl) {
                pSmart->ShowMarkers(FALSE);
            } else {
                CZaraDockingControlBar* pUnder = nullptr;
                pTabTarget = FindSmartTabTarget(ptCursor, pUnder);
                pSmart->ShowMarkers(pTabTarget == nullptr);
                if (pTabTarget == nullptr)
                    PlaceCentralGroup(*pSmart, ptCursor, pUnder);
            }
            if (!bCtrl && pTabTarget != nullptr) {
                if (m_dragFrame.GetPreviewBar() != pTabTarget)
                    m_dragFrame.RemoveTabPreview();
                m_dragFrame.ShowTabPreviewAt(pTabTarget);
                return;
            }
            if (!bCtrl && pSmart->GetHighlightedMarker() != -1) {
                m_dragFrame.TrackMove(TRUE);
                return;
            }
            m_dragFrame.RemoveTabPreview();
            pSmart->HidePlaceMarker();
        }
        const HWND hSelf = GetSafeHwnd();
        const CPoint ptHot = m_ptHot;
        if (NotifyFrameOfMove() && ::IsWindow(hSelf) && m_bCaptured) {
            CRect rect;
            GetWindowRect(rect);
            rect.OffsetRect(ptCursor - ptHot);
            SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
            m_ptHot = ptCursor;
            m_dragFrame.m_ptLast = ptCursor;
            GetWindowRect(m_dragFrame.m_rectDrag);
        }
    }
    if (!(dwMode & DARO_DT_SMART))
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
}

void CZaraMiniFrameWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bMovedSinceDown = FALSE;
    if (m_nHitPressed != 0) {
        const UINT nHit = m_nHitPressed;
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        CZaraCaptionButton* pButton = FindCaptionButtonAtPoint(ptScreen);
        StopCaptionButtonsTracking();
        // A button's action may close the frame: closing it, or the pane's
        // handlers a pressed button reaches.
        const CZaraAliveCheck alive(this);
        if (pButton != nullptr && pButton->GetHitCode() == nHit) {
            switch (nHit) {
            case HTMAXBUTTON:
                m_bPinned = !m_bPinned;
                SendMessage(WM_NCPAINT);
                break;
            case HTCLOSE:
                if (CanCloseFrame())
                    CloseMiniFrame();
                break;
            case 26:
                MaximizeFrame();
                break;
            case 27:
                RestoreFrame();
                break;
            default:
                OnPressButton(nHit);
                break;
            }
        }
        if (alive.IsAlive())
            CWnd::OnLButtonUp(nFlags, point);
        return;
    }
    if (!m_bCaptured) {
        CWnd::OnLButtonUp(nFlags, point);
        return;
    }
    EndMove();
    const HWND hSelf = GetSafeHwnd();
    if (DropAsTabbedDocument())
        return;
    // Taken before the docking: a frame emptied by it is destroyed and
    // deleted before DockFrame returns.
    CZaraDockManager* pManager = GetDockManager();
    BOOL bDocked = FALSE;
    CZaraBaseControlBar* pBar = DockFrame(bDocked);
    if (::IsWindow(hSelf))
        StopSmartDocking();
    if (bDocked) {
        g_globalUtils.ForceAdjustLayout(pManager);
        return;
    }
    if (pBar != nullptr || !::IsWindow(hSelf))
        return;
    m_dragFrame.Reset();
    CWnd::OnLButtonUp(nFlags, point);
}

BOOL CZaraMiniFrameWnd::DropAsTabbedDocument()
{
    // Released on the centre marker over the free client area of a frame
    // that takes documents: the pane becomes a tabbed document.
    CZaraSmartDockingManager* pSmart = GetActiveSmartDocking();
    CZaraDockManager* pManager = GetDockManager();
    if (pSmart == nullptr || pManager == nullptr || mini_frame_move_impl::CtrlDown() ||
        pSmart->GetHighlightedMarker() != CZaraSmartDockingMarker::sdCMiddle ||
        !mini_frame_move_impl::TakesDocuments(pSmart->GetDockSite()))
        return FALSE;
    CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraDockingControlBar, GetVisibleBar());
    const CPoint ptCursor = zara::GetDockingCursorPos();
    if (pBar == nullptr || pManager->FindMiniFrameAtPoint(ptCursor, this) != nullptr ||
        pManager->FindControlBarAtPoint(ptCursor, CZaraDockManager::s_nDockSensitivity, TRUE, nullptr, TRUE, pBar) !=
            nullptr)
        return FALSE;
    ConvertToTabbedDocument();
    m_dragFrame.Reset();
    pSmart->Stop();
    return TRUE;
}

CZaraBaseControlBar* CZaraMiniFrameWnd::DockFrame(BOOL& bWasDocked)
{
    bWasDocked = FALSE;
    CZaraDockManager* pManager = GetDockManager();
    if (pManager == nullptr)
        return nullptr;
    const DWORD dwMode = GetDockingMode();
    CZaraControlBar* pBar = Bar();
    // Smart docking runs in immediate mode too: then the marker released
    // over decides, as the drag rectangle does in standard mode.
    if ((dwMode & DARO_DT_IMMEDIATE) && GetActiveSmartDocking() == nullptr) {
        // A pending docking asked for by the dock manager; tabs come with
        // the tabbed bars.
        CZaraBaseControlBar* pTarget = DYNAMIC_DOWNCAST(CZaraBaseControlBar, CWnd::FromHandlePermanent(m_hDockTarget));
        if (m_nDockKind == 1 && pBar != nullptr && (m_hDockTarget == nullptr || pTarget != nullptr))
            bWasDocked = pBar->DockByMouse(pTarget);
        CZaraDockingControlBar* pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pBar);
        CZaraDockingControlBar* pTargetPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pTarget);
        if (m_nDockKind == 2 && pPane != nullptr && pTargetPane != nullptr) {
            m_nDockKind = 0;
            m_hDockTarget = nullptr;
            CZaraBaseControlBar* pResult = pPane->AttachToTabWnd(pTargetPane, 1, TRUE);
            bWasDocked = TRUE;
            return pResult;
        }
        m_nDockKind = 0;
        m_hDockTarget = nullptr;
        return pBar;
    }
    if (!(dwMode & (DARO_DT_STANDARD | DARO_DT_SMART)))
        return nullptr;
    // Standard mode: the frame lands where the drag rectangle was; a
    // docking pane docks at the cursor.
    const CRect rect = m_dragFrame.m_rectDrag;
    if (DYNAMIC_DOWNCAST(CZaraDockingControlBar, pBar) != nullptr)
        m_dragFrame.EndTracking(TRUE);
    const HWND hSelf = GetSafeHwnd();
    CWnd* pSiteFrame = GetParentFrameWindow(this);
    const HWND hSiteFrame = pSiteFrame != nullptr ? pSiteFrame->GetSafeHwnd() : nullptr;
    CZaraBaseControlBar* pDocked = nullptr;
    {
        const BOOL bSuspended = CZaraDockManager::s_bLayoutSuspended;
        CZaraDockManager::s_bLayoutSuspended = TRUE;
        pDocked = DockBarAtCursor(bWasDocked);
        CZaraDockManager::s_bLayoutSuspended = bSuspended;
    }
    if (CZaraSmartDockingManager* pSmart = pManager->GetSmartDockingManagerPermanent())
        if (pSmart->IsActive())
            pSmart->Stop();
    // The layout held back during the drop: the frame places its view
    // beside what docked, then the docking area is laid out.
    if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(hSiteFrame))) {
        // Its layout, which an application may override, can close the
        // frame, its manager and this frame with it: nothing docked then.
        CZaraAliveCheck aliveSite(pFrame);
        pFrame->RecalcLayout(TRUE);
        if (aliveSite.IsGone()) {
            bWasDocked = FALSE;
            return nullptr;
        }
    }
    pManager->AdjustDockingLayout();
    if (bWasDocked || !::IsWindow(hSelf))
        return pDocked;
    if (!rect.IsRectEmpty()) {
        // Taken into another floating frame: the bar is that frame's now,
        // and this one is left to its emptiness check.
        if (pDocked != nullptr) {
            CWnd* pOtherFrame = pDocked->GetParentMiniFrame();
            if (pOtherFrame != nullptr && pOtherFrame != this)
                return pDocked;
        }
        SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOCOPYBITS);
        if (!IsWindowVisible() && GetVisibleBarCount() > 0)
            ShowWindow(SW_SHOWNA);
        // The moved bar ends its caller's release.
        return pBar;
    }
    return nullptr;
}

CZaraBaseControlBar* CZaraMiniFrameWnd::DockBarAtCursor(BOOL& bDocked)
{
    bDocked = FALSE;
    CZaraDockingControlBar* pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, Bar());
    if (pPane == nullptr || !CanDockAtCursor())
        return nullptr;
    if (!pPane->IsWindowVisible() && (GetDockingMode() & DARO_DT_STANDARD))
        pPane->ShowWindow(SW_SHOW);
    return pPane->DockAtCursor(bDocked);
}

BOOL CZaraMiniFrameWnd::DockToTarget(int nKind, CZaraBaseControlBar* pTarget, int /*nMethod*/)
{
    if (nKind == 0 || (nKind == 2 && (pTarget == nullptr || !pTarget->CanBeTabbed())) ||
        (pTarget != nullptr && pTarget->GetParentMiniFrame(TRUE) != nullptr))
        return TRUE;
    CZaraControlBar* pBar = Bar();
    if (pBar == nullptr || (pTarget != nullptr && !pTarget->CanAcceptBar(pBar)))
        return FALSE;
    const BOOL bWasMoving = m_bCaptured;
    EndMove();
    m_nDockKind = nKind;
    m_hDockTarget = pTarget != nullptr ? pTarget->GetSafeHwnd() : nullptr;
    BOOL bDocked = FALSE;
    const HWND hBar = pBar->GetSafeHwnd();
    CZaraBaseControlBar* pResult = DockFrame(bDocked);
    if (pResult != nullptr && ::IsWindow(hBar)) {
        pResult->AdjustDockingLayout();
        // The docked pane goes on following the mouse.
        if (bWasMoving)
            if (CZaraControlBar* pDragged = DYNAMIC_DOWNCAST(CZaraControlBar, pResult))
                pDragged->EnterDragMode(FALSE);
    }
    return FALSE;
}

BOOL CZaraMiniFrameWnd::CanDockAtCursor() const
{
    if (mini_frame_move_impl::CtrlDown())
        return FALSE;
    CZaraDockManager* pManager = GetDockManager();
    if (pManager == nullptr)
        return TRUE;
    CRect rect;
    BOOL bDrawTab = FALSE;
    CZaraBaseControlBar* pTarget = nullptr;
    pManager->CalcExpectedDockedRect(const_cast<CZaraMiniFrameWnd*>(this), zara::GetDockingCursorPos(), rect,
                                     bDrawTab, pTarget);
    return !rect.IsRectEmpty() || bDrawTab;
}

BOOL CZaraMiniFrameWnd::NotifyFrameOfMove()
{
    CZaraDockSite* pSite = CZaraDockSite::FromWnd(CWnd::FromHandlePermanent(m_hParentWnd));
    return pSite != nullptr ? pSite->OnMoveMiniFrame(this) : FALSE;
}

void CZaraMiniFrameWnd::SetDockingTimer(UINT nTimeOut)
{
    KillDockingTimer();
    m_nDockTimerId = SetTimer(mini_frame_move_impl::kDockTimer, nTimeOut, nullptr);
}

void CZaraMiniFrameWnd::KillDockingTimer()
{
    if (m_nDockTimerId != 0 && GetSafeHwnd() != nullptr)
        KillTimer(m_nDockTimerId);
    m_nDockTimerId = 0;
}

void CZaraMiniFrameWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == mini_frame_move_impl::kDockTimer) {
        if (CZaraDockManager* pManager = GetDockManager())
            pManager->OnMoveMiniFrame(this);
        return;
    }
    if (nIDEvent == mini_frame_move_impl::kRollUpTimer)
        OnCheckRollState();
    CWnd::OnTimer(nIDEvent);
}

void CZaraMiniFrameWnd::OffsetFrame(int /*x*/, int dx, int dy)
{
    CRect rect;
    GetWindowRect(rect);
    rect.OffsetRect(dx, dy);
    MoveWindow(rect, TRUE);
}

// ---------------------------------------------------------------------------
// Cancelling

void CZaraMiniFrameWnd::CancelMove(BOOL bEscape)
{
    const BOOL bHidden = !IsWindowVisible();
    CZaraControlBar* pBar = Bar();
    if (m_dragFrame.m_bDragStarted)
        m_dragFrame.EndTracking(TRUE);
    // A tab target's dummy tab or marker goes with the smart drag.
    if (GetActiveSmartDocking() != nullptr)
        m_dragFrame.RemoveTabPreview();
    // The move ends first, as on a capture loss: a bar that cannot dock
    // back must not leave the frame following the cursor.
    EndMove();
    StopSmartDocking();
    if (pBar == nullptr)
        return;
    const BOOL bCanDock = (pBar->GetEnabledAlignment() & CBRS_ALIGN_ANY) != 0;
    const BOOL bJustTornOff = bHidden && pBar->GetParent() == this;
    if (bEscape && bCanDock)
        pBar->RecentDockInfo().m_rectRecentFloatingRect = m_rectRecentFloatingRect;
    if (!(bJustTornOff || (bEscape && bCanDock)))
        return;
    // The emptied frame answers its own emptiness check later, hidden.
    if (!pBar->DockControlBar(nullptr, nullptr, 2))
        return;
    if (bJustTornOff)
        pBar->ShowControlBar(TRUE, FALSE, TRUE);
}

void CZaraMiniFrameWnd::OnCancelMode()
{
    StopCaptionButtonsTracking();
    const HWND hSelf = GetSafeHwnd();
    if (m_bCaptured)
        CancelMove(FALSE);
    // A frame emptied by the dock-back is destroyed (and deleted) by now.
    if (hSelf != nullptr && ::IsWindow(hSelf))
        CWnd::OnCancelMode();
}

void CZaraMiniFrameWnd::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_ESCAPE && m_bCaptured) {
        const HWND hSelf = GetSafeHwnd();
        CancelMove((GetDockingMode() & DARO_DT_IMMEDIATE) != 0);
        if (!::IsWindow(hSelf))
            return;
    }
    CWnd::OnChar(nChar, nRepCnt, nFlags);
}

// ---------------------------------------------------------------------------
// Size and position

void CZaraMiniFrameWnd::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    lpwndpos->flags |= SWP_NOACTIVATE;
    if (!(lpwndpos->flags & SWP_NOMOVE)) {
        CRect rectWnd;
        GetWindowRect(rectWnd);
        CRect rect(CPoint(lpwndpos->x, lpwndpos->y),
                   (lpwndpos->flags & SWP_NOSIZE) ? rectWnd.Size() : CSize(lpwndpos->cx, lpwndpos->cy));
        CRect rectMargins(m_nCaptionHeight, m_nCaptionHeight, m_nCaptionHeight, m_nCaptionHeight);
        g_globalUtils.AdjustRectToWorkArea(rect, &rectMargins);
        lpwndpos->x = rect.left;
        lpwndpos->y = rect.top;
    }
    CWnd::OnWindowPosChanging(lpwndpos);
}

void CZaraMiniFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A control bar lays itself over the client area through its frame.
    if (CZaraControlBar* pBar = Bar())
        pBar->AdjustParentLayout();
    else
        AdjustLayout();
    CRect rectWnd;
    GetWindowRect(rectWnd);
    CRect rect = rectWnd;
    g_globalUtils.AdjustRectToWorkArea(rect);
    if (rect.TopLeft() != rectWnd.TopLeft())
        SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ArrangeCaptionButtons();
    SendMessage(WM_NCPAINT);
}

void CZaraMiniFrameWnd::OnSizing(UINT fwSide, LPRECT pRect)
{
    CWnd::OnSizing(fwSide, pRect);
    if (m_bRolledUp)
        return;
    CRect rectWnd;
    GetWindowRect(rectWnd);
    CZaraControlBar* pBar = DYNAMIC_DOWNCAST(CZaraControlBar, GetControlBar());
    // A tabbed toolbar keeps the size of its pages.
    if (zara::IsKindOfClassName(pBar, "CZaraTabbedToolbar")) {
        *pRect = rectWnd;
        return;
    }
    CRect rect(pRect);
    const BOOL bSideEdge = fwSide == WMSZ_LEFT || fwSide == WMSZ_RIGHT;
    if (bSideEdge ? rect.Width() == rectWnd.Width() : rect.Height() == rectWnd.Height())
        return;
    if (pBar == nullptr || !zara::IsKindOfClassName(pBar, "CZaraToolBar"))
        return;
    // A toolbar takes the sizes of its own layouts: the change its layout
    // for the room the user offers makes to the present one.
    CRect rectBorder;
    CalcBorderSize(rectBorder);
    const int cxAvail = rect.Width() - rectBorder.left - rectBorder.right;
    const int cyAvail = rect.Height() - rectBorder.top - rectBorder.bottom - m_nCaptionHeight;
    const CSize sizeOld = pBar->CalcSize(FALSE);
    // The length layout wraps the buttons for the room; a floating bar
    // answers its recorded width along with it, so the new size is read
    // from the layout it made.
    pBar->CalcLengthLayout(bSideEdge ? cxAvail : cyAvail, !bSideEdge);
    const CSize sizeNew = pBar->CalcSize(FALSE);
    const int dx = sizeNew.cx - sizeOld.cx;
    const int dy = sizeNew.cy - sizeOld.cy;
    const BOOL bBaseToolBar = zara::IsKindOfClassName(pBar, "CZaraBaseToolBar");
    if (dx == 0 && dy == 0 && bBaseToolBar) {
        *pRect = rectWnd;
        return;
    }
    const BOOL bRight = fwSide == WMSZ_RIGHT || fwSide == WMSZ_TOPRIGHT || fwSide == WMSZ_BOTTOMRIGHT;
    const BOOL bBottom = fwSide == WMSZ_BOTTOM || fwSide == WMSZ_BOTTOMLEFT || fwSide == WMSZ_BOTTOMRIGHT;
    if (dx != 0) {
        if (bRight)
            rect.right = rect.left + rectWnd.Width() + dx;
        else
            rect.left = rect.right - (rectWnd.Width() + dx);
    } else if (bRight) {
        rect.right = rectWnd.right;
    } else {
        rect.left = rectWnd.left;
    }
    if (dy != 0) {
        if (bSideEdge || bBottom)
            rect.bottom = rect.top + rectWnd.Height() + dy;
        else
            rect.top = rect.bottom - (rectWnd.Height() + dy);
    } else if (bBottom) {
        rect.bottom = rectWnd.bottom;
    } else {
        rect.top = rectWnd.top;
    }
    *pRect = rect;
    pBar->AdjustParentLayout();
    BOOL bFullDrag = TRUE;
    ::SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &bFullDrag, 0);
    if (!bFullDrag && bBaseToolBar)
        SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---------------------------------------------------------------------------
// The tear-off loop

BOOL CZaraMiniFrameWnd::TearOffMenu(CWnd* pMenuPopup)
{
    // Without a bar, or with the mouse held by another window, nothing
    // changes at all.
    CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, GetControlBar());
    if (pBar == nullptr || ::GetCapture() != nullptr)
        return FALSE;
    const HWND hMenu = pMenuPopup != nullptr ? pMenuPopup->GetSafeHwnd() : nullptr;
    if (hMenu != nullptr)
        ::ShowWindow(hMenu, SW_HIDE);
    const zara::DockingToolbarTable& toolbars = zara::DockingToolbars();
    CWnd* pParentBar = nullptr;
    CRect rectButton;
    if (hMenu != nullptr && toolbars.pfnPopupParentButton != nullptr &&
        toolbars.pfnPopupParentButton(pMenuPopup, pParentBar, rectButton) && pParentBar != nullptr) {
        rectButton.InflateRect(4, 4);
        pParentBar->InvalidateRect(rectButton);
        pParentBar->UpdateWindow();
    }
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE)) {
        const BOOL bGot = ::GetMessageW(&msg, nullptr, WM_PAINT, WM_PAINT);
        if (bGot == 0) {
            // The program ends: its loop must see the quit too, and the
            // menu comes back as it was.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            if (::IsWindow(hMenu))
                ::ShowWindow(hMenu, SW_SHOWNOACTIVATE);
            return FALSE;
        }
        if (bGot == -1)
            break;
        ::DispatchMessageW(&msg);
    }

    pBar->SetCapture();
    CRect rectFrame;
    GetWindowRect(rectFrame);
    const CPoint ptStart(rectFrame.CenterPoint().x, rectFrame.top + 5);
    zara::SetDockingCursorPos(ptStart);
    const CSize offset(ptStart.x - rectFrame.left, 5);

    bool bDone = false;
    bool bAccepted = false;
    m_bInTearOffLoop = true;
    // The messages dispatched below may close the bar or this frame.
    const HWND hwndBar = pBar->GetSafeHwnd();
    CZaraAliveCheck barAlive(pBar);
    CZaraAliveCheck barObjectAlive(pBar->Lifeline());
    CZaraAliveCheck frameAlive(this);
    while (!bDone && barAlive.IsAlive() && frameAlive.IsAlive() && ::GetCapture() == hwndBar) {
        const BOOL bGot = s_pfnGetMessage(&msg, nullptr, 0, 0);
        if (bGot == -1)
            break;  // no message to be had: the loop ends, the program goes on
        if (!bGot) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        switch (msg.message) {
        case WM_MOUSEMOVE: {
            const CPoint pt = zara::GetDockingCursorPos();
            SetWindowPos(nullptr, pt.x - offset.cx, pt.y - offset.cy, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        }
        case WM_LBUTTONUP:
            bDone = bAccepted = true;
            break;
        case WM_RBUTTONDOWN:
            bDone = true;
            break;
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE)
                bDone = true;
            break;
        default:
            ::DispatchMessageW(&msg);
            break;
        }
    }
    const bool bFrameStands = frameAlive.IsAlive() != FALSE;
    if (bFrameStands) {
        m_bInTearOffLoop = false;
        if (m_bHideWhenEmpty && !::IsWindow(m_hEmbeddedBar) && !IsWindowVisible())
            PostMessage(ZARAMSG_CHECKEMPTYMINIFRAME);
    }
    ::ReleaseCapture();

    // Acceptance comes from the release itself, with nothing dispatched
    // since the loop's last check: bar and frame still stand then.
    if (::IsWindow(hMenu)) {
        if (bAccepted) {
            ::SendMessageW(hMenu, WM_CLOSE, 0, 0);
            CWnd* pTop = CZaraWorkspace::GetServices().GetTopLevelFrameOverride();
            if (pTop == nullptr && frameAlive.IsAlive())
                pTop = GetTopLevelFrame();
            if (pTop != nullptr)
                pTop->SetFocus();
        } else {
            ::ShowWindow(hMenu, SW_SHOWNOACTIVATE);
        }
    }
    if (bAccepted)
        return TRUE;
    CWnd* pTop = CZaraWorkspace::GetServices().GetTopLevelFrameOverride();
    if (pTop == nullptr && bFrameStands)
        pTop = GetTopLevelFrame();
    if (CZaraDockSite* pSite = CZaraDockSite::FromWnd(pTop))
        pSite->RemoveTearOffBar(pBar);
    // A bar deleted meanwhile is not touched; one whose window went while
    // its object stands is ended all the same.
    if (barObjectAlive.IsAlive()) {
        if (barAlive.IsAlive())
            pBar->DestroyWindow();
        if (barObjectAlive.IsAlive())
            delete pBar;
    }
    return FALSE;
}

// ---------------------------------------------------------------------------
// The archive record

void CZaraMiniFrameWnd::SetLoadingDockSite(CWnd* pDockSite)
{
    mini_frame_move_impl::LoadingDockSite() = pDockSite;
}

void CZaraMiniFrameWnd::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CRect rect;
        if (!m_rectRestore.IsRectEmpty())
            rect = m_rectRestore;
        else
            GetWindowRect(rect);
        if (m_bRolledUp)
            rect.bottom = rect.top + m_nHeightBeforeRollUp;
        CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, GetControlBar());
        ar << static_cast<DWORD>(GetStyle());
        ar.Write(static_cast<RECT*>(&rect), sizeof(RECT));
        ar << static_cast<BOOL>(IsWindowVisible());
        ar << static_cast<UINT>(pBar != nullptr ? pBar->GetDlgCtrlID() : 0);
        ar << m_dwCaptionButtons;
        ar << m_bPinned;
        return;
    }
    DWORD dwStyle = 0;
    ar >> dwStyle;
    RECT rcRead = {};
    if (ar.Read(&rcRead, sizeof(RECT)) != sizeof(RECT))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    BOOL bVisible = FALSE;
    ar >> bVisible;
    ar >> m_nRestoredEmbeddedBarID;
    ar >> m_dwCaptionButtons;
    ar >> m_bPinned;

    // A rectangle whose width or height does not fit an int cannot be
    // measured, let alone given to a window.
    const LONGLONG nWidth = static_cast<LONGLONG>(rcRead.right) - rcRead.left;
    const LONGLONG nHeight = static_cast<LONGLONG>(rcRead.bottom) - rcRead.top;
    if (nWidth < INT_MIN || nWidth > INT_MAX || nHeight < INT_MIN || nHeight > INT_MAX)
        AfxThrowArchiveException(CArchiveException::badIndex);
    const CRect rect(rcRead);
    const DWORD dwButtons = m_dwCaptionButtons;
    if (!Create(L"", dwStyle, rect, mini_frame_move_impl::LoadingDockSite())) {
        // A frame that found no dock manager to join is not kept half made.
        if (GetSafeHwnd() != nullptr) {
            m_bKeepObjectOnDestroy = true;
            DestroyWindow();
            m_bKeepObjectOnDestroy = false;
        }
        AfxThrowArchiveException(CArchiveException::none);
    }
    m_dwCaptionButtons = dwButtons;
    // A frame stored where no monitor is now comes back through its own
    // placement, which the system keeps on a monitor.
    CRect rectCommon;
    if (!rectCommon.IntersectRect(rect, zara::WorkAreaNear(rect.TopLeft()))) {
        WINDOWPLACEMENT wp = {};
        wp.length = sizeof(wp);
        if (GetWindowPlacement(&wp))
            SetWindowPlacement(&wp);
        if (!bVisible && IsWindowVisible())
            ShowWindow(SW_HIDE);
    }
}

BOOL CZaraMiniFrameWnd::LoadFrames(CArchive& ar, CWnd* pDockSite, int nCount, CObList& lstLoaded)
{
    SetLoadingDockSite(pDockSite);
    BOOL bResult = TRUE;
    try {
        for (int i = 0; i < nCount; ++i) {
            CZaraMiniFrameWnd* pFrame = new CZaraMiniFrameWnd;
            try {
                pFrame->Serialize(ar);
            } catch (...) {
                if (pFrame->GetSafeHwnd() != nullptr)
                    pFrame->DestroyWindow();
                else
                    delete pFrame;
                throw;
            }
            lstLoaded.AddTail(pFrame);
        }
    } catch (CException* e) {
        e->Delete();
        bResult = FALSE;
    }
    SetLoadingDockSite(nullptr);
    if (!bResult) {
        // A failed load leaves no frame behind.
        while (!lstLoaded.IsEmpty())
            static_cast<CZaraMiniFrameWnd*>(lstLoaded.RemoveHead())->DestroyWindow();
    }
    return bResult;
}
