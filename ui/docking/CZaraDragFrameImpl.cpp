/*
 * Follows a dragged window and shows where it would land, as an outline or as a preview tab in the
 * target pane. Attach finds the dock manager, without which nothing is tracked; TrackMove asks
 * that manager for the target and switches between the two kinds of feedback. While smart markers
 * are shown, outlines go through the smart docking manager instead of the marker window owned
 * here. EndTracking(TRUE) takes the feedback down, releases the update lock and leaves the result
 * in m_pFinalTargetBar and m_bDockToTab; Reset clears these for another drag.
 */
#include "CZaraDragFrameImpl.h"

#include "CZaraBaseTabWnd.h"
#include "CZaraBaseTabbedBar.h"
#include "CZaraControlBar.h"
#include "CZaraDockManager.h"
#include "CZaraDummyDockingControlBar.h"
#include "CZaraMultiMiniFrameWnd.h"
#include "CZaraSmartDockingManager.h"
#include "CZaraWorkspace.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraSDPlaceMarkerWnd.h"
#include "ZaraDockingCursor.h"

#include <cstdlib>

namespace drag_frame_impl {

// The place marker's transparency and its hollow frame and tab shapes.
const int kMarkerTransparency = 255;
const int kHollowFrame = 1;
const int kTabOutline = 3;

CSize DragDistance()
{
    static const CSize s_size(::GetSystemMetrics(SM_CXDRAG), ::GetSystemMetrics(SM_CYDRAG));
    return s_size;
}

}  // namespace drag_frame_impl

CZaraDragFrameImpl::CZaraDragFrameImpl()
    : m_ptLast(0, 0), m_rectDrag(0, 0, 0, 0), m_rectExpectedDocked(0, 0, 0, 0), m_pFinalTargetBar(nullptr),
      m_bDockToTab(FALSE), m_bDragStarted(FALSE), m_pDockManager(nullptr), m_pDraggedWnd(nullptr),
      m_pTargetBar(nullptr), m_pPlaceMarker(nullptr), m_pPreviewBar(nullptr), m_nPreviewTab(-1),
      m_bMarkerOverPane(FALSE), m_pDummyBar(nullptr)
{
}

CZaraDragFrameImpl::~CZaraDragFrameImpl()
{
    // The window goes while the object is still whole; from the base class destructor, overrides
    // in the derived class would no longer be called.
    if (m_pDummyBar != nullptr && m_pDummyBar->GetSafeHwnd() != nullptr)
        m_pDummyBar->DestroyWindow();
    delete m_pDummyBar;
    delete m_pPlaceMarker;
}

BOOL CZaraDragFrameImpl::AreSmartMarkersShown() const
{
    return m_pDockManager != nullptr && m_pDockManager->AreSmartMarkersShown();
}

BOOL CZaraDragFrameImpl::EnsureDummyBar()
{
    if (m_pDummyBar == nullptr)
        m_pDummyBar = new CZaraDummyDockingControlBar;
    // The object is made once, its window whenever there is no handle, so a failed creation is
    // tried again at the next call.
    if (m_pDummyBar->GetSafeHwnd() != nullptr)
        return TRUE;
    CWnd* pParent = CZaraWorkspace::GetServices().GetTopLevelFrameOverride();
    if (pParent == nullptr && m_pDraggedWnd != nullptr)
        pParent = m_pDraggedWnd->GetTopLevelFrame();
    if (pParent == nullptr && m_pDockManager != nullptr)
        pParent = m_pDockManager->GetDockSiteFrameWnd();
    // Without it a tab target gets no preview; the drag goes on.
    return pParent != nullptr && m_pDummyBar->CreateDummy(pParent);
}

BOOL CZaraDragFrameImpl::TakesTabPreview(CZaraDockingControlBar* pBar)
{
    CZaraBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pBar);
    CZaraBaseTabWnd* pTabWnd = pTabbed != nullptr ? pTabbed->GetUnderlinedWindow() : nullptr;
    if (pTabWnd == nullptr || pTabWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    const int nVisible = pTabWnd->GetVisibleTabsNum();
    // A strip that hides a lone tab needs two visible tabs, another strip needs one. On FALSE the
    // callers outline the whole pane instead of adding a tab.
    return pTabWnd->IsHideSingleTab() ? nVisible > 1 : nVisible > 0;
}

void CZaraDragFrameImpl::Attach(CWnd* pDraggedWnd)
{
    m_pDraggedWnd = pDraggedWnd;
    CWnd* pFrame = nullptr;
    if (CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pDraggedWnd)) {
        pFrame = pMiniFrame->GetDockSite();
    } else if (CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, pDraggedWnd)) {
        CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pBar->GetParentMiniFrame());
        pFrame = pMiniFrame != nullptr ? pMiniFrame->GetDockSite() : pBar->GetDockSite();
    }
    // A window that is neither a mini frame nor a control bar leaves the manager null, and
    // TrackMove and EndTracking then return early.
    m_pDockManager = pFrame != nullptr ? g_globalUtils.DockManagerOfFrame(pFrame) : nullptr;
}

void CZaraDragFrameImpl::TrackMove(BOOL bForce)
{
    m_pFinalTargetBar = nullptr;
    if (m_pDraggedWnd == nullptr || m_pDockManager == nullptr)
        return;
    EnsureDummyBar();
    const CPoint ptCursor = zara::GetDockingCursorPos();
    const CSize sizeDrag = drag_frame_impl::DragDistance();
    // Both axes must stay under the drag size to skip: with a size of 4 by 4, a move of (3, 3) is
    // ignored and (4, 0) is taken. An empty m_rectDrag marks the first move, which is taken
    // whatever its length.
    if (std::abs(ptCursor.x - m_ptLast.x) < sizeDrag.cx && std::abs(ptCursor.y - m_ptLast.y) < sizeDrag.cy &&
        !m_rectDrag.IsRectEmpty() && !bForce)
        return;
    m_bDragStarted = TRUE;
    m_pDockManager->LockUpdate(TRUE);

    BOOL bFirstMove = FALSE;
    if (m_rectDrag.IsRectEmpty()) {
        bFirstMove = TRUE;
        m_pDraggedWnd->GetWindowRect(m_rectDrag);
        CZaraControlBar* pBar = DYNAMIC_DOWNCAST(CZaraControlBar, m_pDraggedWnd);
        if (pBar != nullptr && pBar->GetParentMiniFrame() == nullptr) {
            const CRect rectFloat =
                CZaraRecentDockInfo::HoldToWindowRange(pBar->RecentDockInfo().m_rectRecentFloatingRect);
            m_rectDrag.right = m_rectDrag.left + rectFloat.Width();
            m_rectDrag.bottom = m_rectDrag.top + rectFloat.Height();
        }
        // The floating size may leave the grab point outside. With left 100, width 200 and the
        // grab at x 450 the shift is 345, which puts the left edge at 445, 5 pixels before the
        // grab; the vertical position is kept.
        if (!m_rectDrag.PtInRect(m_ptLast))
            m_rectDrag.OffsetRect(m_ptLast.x - 5 - m_rectDrag.left, 0);
    }

    BOOL bDrawTab = FALSE;
    CZaraBaseControlBar* pTarget = nullptr;
    CRect rectDocked;
    CZaraBaseControlBar* pOldTarget = m_pTargetBar;
    m_pDockManager->CalcExpectedDockedRect(m_pDraggedWnd, ptCursor, rectDocked, bDrawTab, pTarget);
    m_pTargetBar = pTarget;
    // A preview is withdrawn once the target changes or no longer asks for a tab. Counting as a
    // first move then keeps the next preview from calling EndTracking, which would also release
    // the update lock.
    if (pOldTarget != nullptr && IsTabPreviewShown() && (pOldTarget != pTarget || !bDrawTab)) {
        RemoveTabPreview();
        bFirstMove = TRUE;
    }
    CZaraControlBar* pDraggedBar = DYNAMIC_DOWNCAST(CZaraControlBar, m_pDraggedWnd);
    const BOOL bMayTab = pDraggedBar == nullptr || pDraggedBar->CanBeTabbed();
    CZaraDockingControlBar* pTargetPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pTarget);
    if (pTargetPane != nullptr && bMayTab && bDrawTab) {
        if (TakesTabPreview(pTargetPane)) {
            InsertTabPreview(pTargetPane, bFirstMove);
            return;
        }
        if (!IsTabPreviewShown()) {
            // ShowPlaceMarker moves an existing marker and ignores the new shape, so the rectangle
            // marker has to be deleted before the tab outline is made.
            if (!bFirstMove)
                EndTracking(FALSE);
            ShowTabMarker(pTargetPane, FALSE);
            m_pPreviewBar = pTargetPane;
            m_nPreviewTab = 1;
        }
        return;
    }
    // m_ptLast stays put while a tab is previewed, so the first move after it catches up in one
    // step: from (100, 100) to (200, 150) the rectangle shifts by (100, 50).
    m_rectDrag.OffsetRect(ptCursor - m_ptLast);
    m_ptLast = ptCursor;
    m_rectExpectedDocked = rectDocked;
    // A rectangle that has lost the cursor is centred on it, with its top 5 pixels above: cursor y
    // 300 and top 200 shift it by 95, to 295.
    if (m_rectExpectedDocked.IsRectEmpty() && !m_rectDrag.PtInRect(ptCursor))
        m_rectDrag.OffsetRect(ptCursor - CPoint(m_rectDrag.CenterPoint().x, m_rectDrag.top + 5));
    if (AreSmartMarkersShown() && m_rectExpectedDocked.IsRectEmpty())
        return;
    ShowPlaceMarker(m_rectExpectedDocked.IsRectEmpty() ? m_rectDrag : m_rectExpectedDocked,
                    drag_frame_impl::kHollowFrame);
}

void CZaraDragFrameImpl::ShowPlaceMarker(const CRect& rect, int nKind)
{
    if (AreSmartMarkersShown()) {
        m_pDockManager->GetSmartDockingManagerPermanent()->ShowPlaceMarker(rect);
        return;
    }
    if (m_pPlaceMarker != nullptr) {
        if (rect.IsRectEmpty()) {
            delete m_pPlaceMarker;
            m_pPlaceMarker = nullptr;
            return;
        }
        m_pPlaceMarker->SetWindowPos(&CWnd::wndTopMost, rect.left, rect.top, rect.Width(), rect.Height(),
                                     SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        return;
    }
    if (rect.IsRectEmpty())
        return;
    m_pPlaceMarker =
        new CZaraSDPlaceMarkerWnd(nKind, 0xFF000000, drag_frame_impl::kMarkerTransparency);
    m_pPlaceMarker->SetDraggedWnd(m_pDraggedWnd);
    if (!m_pPlaceMarker->Create(rect, m_pDraggedWnd)) {
        // Without the marker the drag goes on without feedback.
        delete m_pPlaceMarker;
        m_pPlaceMarker = nullptr;
    }
}

void CZaraDragFrameImpl::ShowTabMarker(CZaraDockingControlBar* pPane, BOOL bErase)
{
    if (pPane == nullptr)
        return;
    if (AreSmartMarkersShown()) {
        CZaraSmartDockingManager* pSmart = m_pDockManager->GetSmartDockingManagerPermanent();
        if (bErase) {
            pSmart->HidePlaceMarker();
        } else {
            CRect rect;
            pPane->GetWindowRect(rect);
            pSmart->ShowTabbedPlaceMarker(rect);
        }
        return;
    }
    if (bErase) {
        delete m_pPlaceMarker;
        m_pPlaceMarker = nullptr;
        m_bMarkerOverPane = FALSE;
        return;
    }
    CRect rect;
    pPane->GetWindowRect(rect);
    ShowPlaceMarker(rect, drag_frame_impl::kTabOutline);
    // Tells RemoveTabPreview that the pane is outlined, so that it erases the marker even when the
    // pane is a tabbed bar and a dummy window exists.
    m_bMarkerOverPane = TRUE;
}

void CZaraDragFrameImpl::InsertTabPreview(CZaraDockingControlBar* pTabbedBar, BOOL bFirstTime)
{
    if (IsTabPreviewShown() || pTabbedBar == nullptr)
        return;
    if (!bFirstTime)
        EndTracking(FALSE);
    CZaraBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pTabbedBar);
    CZaraBaseTabWnd* pTabWnd = pTabbed != nullptr ? pTabbed->GetUnderlinedWindow() : nullptr;
    if (pTabWnd == nullptr || !EnsureDummyBar())
        return;
    CString strText;
    CWnd* pTextWnd = m_pDraggedWnd;
    // A multi mini frame lends the caption of its visible bar; with no such bar the caption is
    // empty.
    if (CZaraMultiMiniFrameWnd* pMulti = DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, m_pDraggedWnd))
        pTextWnd = pMulti->GetVisibleBar();
    if (pTextWnd != nullptr)
        pTextWnd->GetWindowText(strText);
    pTabWnd->AddTab(m_pDummyBar, strText, (UINT)-1, TRUE);
    // RemoveTabPreview shows the window again, so the preview must not be dropped without it.
    if (AreSmartMarkersShown())
        m_pDraggedWnd->ShowWindow(SW_HIDE);
    m_nPreviewTab = pTabWnd->GetTabFromHwnd(m_pDummyBar->GetSafeHwnd());
    m_pPreviewBar = pTabbedBar;
}

void CZaraDragFrameImpl::ShowTabPreviewAt(CWnd* pWnd)
{
    CZaraDockingControlBar* pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pWnd);
    if (pPane == nullptr)
        return;
    if (TakesTabPreview(pPane)) {
        // TrackMove withdraws a preview only when there was a previous target, so the pane is
        // recorded as one here. EndTracking(TRUE) later hands it on as the final target.
        m_pTargetBar = pPane;
        InsertTabPreview(pPane, TRUE);
        return;
    }
    if (IsTabPreviewShown())
        return;
    ShowTabMarker(pPane, FALSE);
    m_pTargetBar = pPane;
    m_pPreviewBar = pPane;
    m_nPreviewTab = 1;
}

void CZaraDragFrameImpl::RemoveTabPreview(CZaraDockingControlBar* pBar)
{
    if (pBar == nullptr)
        pBar = m_pPreviewBar;
    if (!IsTabPreviewShown())
        return;
    const BOOL bSmart = AreSmartMarkersShown();
    CZaraBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pBar);
    if (pTabbed != nullptr && !m_bMarkerOverPane && m_pDummyBar != nullptr && m_pDummyBar->GetSafeHwnd() != nullptr) {
        m_pDummyBar->ShowWindow(SW_HIDE);
        // The tab strip repaints without the dummy tab; a lock taken for the
        // drag is taken again after, and none is taken that was not held.
        const BOOL bRelock = m_pDockManager != nullptr && m_pDockManager->IsUpdateLocked();
        if (bRelock)
            m_pDockManager->LockUpdate(FALSE);
        CZaraBaseTabWnd* pTabWnd = pTabbed->GetUnderlinedWindow();
        // The index dates from the insertion; comparing the slot with the dummy keeps another
        // pane's tab from being removed if the order has changed since.
        if (pTabWnd != nullptr && pTabWnd->GetStoredTabWnd(m_nPreviewTab) == m_pDummyBar)
            pTabWnd->RemoveTab(m_nPreviewTab, TRUE);
        if (bRelock)
            m_pDockManager->LockUpdate(TRUE);
    } else {
        ShowTabMarker(pBar, TRUE);
    }
    if (bSmart && m_pDraggedWnd != nullptr)
        m_pDraggedWnd->ShowWindow(SW_SHOWNA);
    m_nPreviewTab = -1;
    m_pPreviewBar = nullptr;
}

void CZaraDragFrameImpl::EndTracking(BOOL bClear)
{
    if (m_pDockManager == nullptr)
        return;
    const BOOL bSmart = AreSmartMarkersShown();
    if (bSmart)
        m_pDockManager->GetSmartDockingManagerPermanent()->HidePlaceMarker();
    // This has to come before RemoveTabPreview, which forgets the preview; otherwise a drop on a
    // tab would not be known as one.
    if (IsTabPreviewShown())
        m_bDockToTab = TRUE;
    // Without bClear the target and rectangle survive, so TrackMove can change the feedback in
    // mid-drag and go on. With it the target moves to m_pFinalTargetBar, which the next TrackMove
    // or Reset clears.
    if (bClear) {
        RemoveTabPreview();
        m_rectDrag.SetRectEmpty();
        m_rectExpectedDocked.SetRectEmpty();
        m_pFinalTargetBar = m_pTargetBar;
        m_pTargetBar = nullptr;
    }
    delete m_pPlaceMarker;
    m_pPlaceMarker = nullptr;
    m_bDragStarted = FALSE;
    // Also with the markers shown: the drag may have locked the frame while
    // they were hidden.
    m_pDockManager->LockUpdate(FALSE);
}

void CZaraDragFrameImpl::Reset()
{
    m_ptLast = CPoint(-1, -1);
    // The empty rectangle makes the next TrackMove count as a first move. A preview still on
    // screen has to be taken down by EndTracking(TRUE) beforehand, since the pane and index needed
    // for it are dropped here.
    m_rectDrag.SetRectEmpty();
    m_rectExpectedDocked.SetRectEmpty();
    m_pFinalTargetBar = nullptr;
    m_pPreviewBar = nullptr;
    m_bDockToTab = FALSE;
    m_bDragStarted = FALSE;
    m_nPreviewTab = -1;
}
