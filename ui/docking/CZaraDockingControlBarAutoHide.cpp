// Docking panes in auto-hide mode: pinned to a frame edge behind a button,
// sliding out over the client area and back on window timers.

#include "CZaraDockingControlBar.h"

#include "CZaraAliveCheck.h"
#include "CZaraAutoHideButton.h"
#include "CZaraAutoHideDockBar.h"
#include "CZaraAutoHideToolBar.h"
#include "CZaraBarContainerManager.h"
#include "CZaraDockManager.h"
#include "CZaraDockSite.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraSlider.h"
#include "ZaraDockingCursor.h"

#include <afxcmn.h>

#include <algorithm>
#include <vector>

// Pins a pane to a frame edge and slides it in and out of view. SetAutoHideMode records the docked
// place, undocks the pane, gives it a private slider and a toolbar button and starts a slide;
// UnSetAutoHideMode drops those parts first and then docks the pane again. Slide sets the step
// size and the timer, OnSlide moves pane and slider by one step, and CheckStopSlideCondition tells
// whether the slide has arrived. They share m_rectFull, the extent to come back to, and
// m_nSlideMode, where 1 moves the whole pane and other values resize it.
int CZaraDockingControlBar::m_nAutoHideCheckInterval = 700;
// In milliseconds. Windows raises so small a value to its own minimum timer period, so the real
// pace of a slide is set by the system.
int CZaraDockingControlBar::m_nSlideTimerInterval = 1;
// Divides the extent in whole pixels, so a slide can take a tick more than this: a pane 250 wide
// moves 20 per tick and needs a 13th tick for the last 10.
int CZaraDockingControlBar::m_nSlideSteps = 12;

namespace pane_auto_hide_impl {

// Timer ids on the pane's own window. The members that hold a running timer's id use 0 for "no
// timer", so none of these may be 0.
const UINT_PTR kHideTimer = 1;
const UINT_PTR kShowTimer = 2;
const UINT_PTR kCheckTimer = 3;
const UINT kNoMove = SWP_NOZORDER | SWP_NOACTIVATE;

// TRUE for a pane at the top or bottom edge: it slides vertically, so its height is the extent
// that counts. At the left or right edge it is the width.
BOOL IsAcross(DWORD dwAlignment)
{
    return (dwAlignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
}

// The window's rectangle in pSite's client coordinates, or in screen coordinates when pSite is
// null. In a mirrored site MFC's rectangle conversion also swaps left and right, so the width
// stays positive.
CRect RectIn(const CWnd* pWnd, const CWnd* pSite)
{
    CRect rect;
    pWnd->GetWindowRect(rect);
    if (pSite != nullptr)
        pSite->ScreenToClient(rect);
    return rect;
}

// The slider moved against the pane's inner edge, its size kept.
CRect AtInnerEdge(const CRect& rectPane, CRect rectSlider, DWORD dwAlignment)
{
    // Only the axis of the slide changes. With a left pane ending at x = 200 and a slider at 0 to
    // 4, the slider goes to 200 to 204. Whatever is not left, right or top is treated as bottom.
    switch (dwAlignment & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_LEFT:
        rectSlider.OffsetRect(rectPane.right - rectSlider.left, 0);
        break;
    case CBRS_ALIGN_RIGHT:
        rectSlider.OffsetRect(rectPane.left - rectSlider.right, 0);
        break;
    case CBRS_ALIGN_TOP:
        rectSlider.OffsetRect(0, rectPane.bottom - rectSlider.top);
        break;
    default:
        rectSlider.OffsetRect(0, rectPane.top - rectSlider.bottom);
        break;
    }
    return rectSlider;
}

}  // namespace pane_auto_hide_impl

using pane_auto_hide_impl::IsAcross;
using pane_auto_hide_impl::RectIn;

// In auto-hide mode the answer does not depend on whether the pane is slid out at the moment:
// outside the in-place hiding pass it is FALSE even while the pane can be seen on screen.
BOOL CZaraDockingControlBar::IsVisible() const
{
    if (!m_bAutoHideMode)
        return CZaraControlBar::IsVisible();
    // While bars are hidden in place an auto-hidden pane goes and comes with
    // its toolbar.
    return IsHideInPlaceActive() && m_pAutoHideToolBar != nullptr && m_pAutoHideToolBar->IsVisible();
}

void CZaraDockingControlBar::ToggleAutoHide()
{
    // Either way only while the pane may auto-hide: its caption offers no
    // pin otherwise. The dock manager's auto-hide sides are its auto-hide
    // dock bars.
    if (!CanAutoHide())
        return;
    // The side comes from the slider that holds the pane now: the docked one on the way into
    // auto-hide mode, the private one made by SetAutoHideMode on the way back.
    if (CZaraSlider* pSlider = GetDefaultSlider())
        SetAutoHideMode(!m_bAutoHideMode, pSlider->GetCurrentAlignment(), nullptr, TRUE);
}

BOOL CZaraDockingControlBar::CanAutoHide() const
{
    if (!CZaraControlBar::CanAutoHide())
        return FALSE;
    // A floating pane asks the dock manager of its mini frame, a docked one that of its dock site.
    // With no manager from either, the answer is FALSE.
    CZaraDockManager* pManager = nullptr;
    if (auto* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetParentMiniFrame(TRUE)))
        pManager = pMiniFrame->GetDockManager();
    else if (CZaraDockSite* pSite = CZaraDockSite::FromWnd(GetDockSite()))
        pManager = pSite->GetDockManager();
    // The three masks are combined, so one common side bit is enough. If the manager hides at left
    // and right and the slider is at the top, nothing is left and the pane cannot auto-hide.
    const CZaraSlider* pSlider = GetDefaultSlider();
    return pManager != nullptr && pSlider != nullptr &&
           (pManager->GetAutoHideAlignment() & pSlider->GetCurrentAlignment() & CBRS_ALIGN_ANY) != 0;
}

// Without Control, or when this pane opts out of "hide all", the pin acts on this pane alone.
// Otherwise the direction follows this pane's current mode: an auto-hidden one brings its whole
// dock bar back, a docked one sends the panes of its slider away.
void CZaraDockingControlBar::OnPressPin(BOOL bControl)
{
    if (!bControl || !IsAutoHideAllEnabled()) {
        ToggleAutoHide();
        return;
    }
    CZaraSlider* pSlider = GetDefaultSlider();
    if (!m_bAutoHideMode && (pSlider == nullptr || !CanAutoHide()))
        return;
    // The whole edge changes at once: one repaint at the end.
    CFrameWnd* pSite = GetDockSite();
    if (pSite != nullptr)
        pSite->SetRedraw(FALSE);
    // The frame's layout, which an application may override, can close the
    // frame, this pane with it: then nothing of either is read. Past the
    // mode changes only the frame is read.
    CZaraAliveCheck aliveSite(pSite);
    if (m_bAutoHideMode) {
        // A null toolbar stands for all groups of the dock bar; SetAutoHideMode passes the pane's
        // own toolbar instead, to bring back a single group.
        if (CZaraAutoHideDockBar* pDockBar = DYNAMIC_DOWNCAST(CZaraAutoHideDockBar, GetAutoHideDockBar()))
            pDockBar->UnSetAutoHideMode(nullptr);
    } else {
        // Read before the loop, because each pane that hides is undocked from this slider's group;
        // the loop itself no longer touches the slider.
        const DWORD dwAlignment = pSlider->GetCurrentAlignment();
        // By handle, looked up again: a pane's auto-hide, which an
        // application may override, can delete another pane of the group.
        CObList lstPanes;
        pSlider->AddBarsToList(&lstPanes);
        std::vector<HWND> panes;
        for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr;)
            if (CZaraDockingControlBar* pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, lstPanes.GetNext(pos)))
                panes.push_back(pPane->GetSafeHwnd());
        for (HWND hPane : panes) {
            CZaraDockingControlBar* pPane =
                ::IsWindow(hPane) ? DYNAMIC_DOWNCAST(CZaraDockingControlBar, CWnd::FromHandlePermanent(hPane)) : nullptr;
            // Panes that opt out stay docked. The others hide without a timer, so no row of
            // animations runs while the frame's painting is switched off.
            if (pPane != nullptr && pPane->IsAutoHideAllEnabled())
                pPane->SetAutoHideMode(TRUE, dwAlignment, nullptr, FALSE);
            if (aliveSite.IsGone())
                return;
        }
    }
    if (pSite != nullptr && aliveSite.IsAlive()) {
        pSite->SetRedraw(TRUE);
        pSite->RecalcLayout();
        // The layout just run may have closed the frame, so it is checked again before the
        // repaint.
        if (aliveSite.IsAlive())
            pSite->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
}

// Null outside auto-hide mode, and also when the toolbar object exists without a window. Callers
// use the null answer to choose their fallback.
CZaraBaseControlBar* CZaraDockingControlBar::GetAutoHideDockBar() const
{
    return m_pAutoHideToolBar != nullptr && m_pAutoHideToolBar->GetSafeHwnd() != nullptr
               ? m_pAutoHideToolBar->GetParentDockBar()
               : nullptr;
}

// The two pointers belong together: both are set once the pane has its toolbar, and
// DropAutoHideParts clears both. The pane does not own either through them.
void CZaraDockingControlBar::SetAutoHideParents(CZaraAutoHideToolBar* pToolBar, CZaraAutoHideButton* pBtn)
{
    m_pAutoHideToolBar = pToolBar;
    m_pAutoHideButton = pBtn;
}

// Entering the mode returns the toolbar that took the pane, or null when the pane stayed docked or
// was destroyed on the way. Leaving it always returns null. When the mode is already as asked, the
// caller's toolbar comes back unchanged.
CZaraAutoHideToolBar* CZaraDockingControlBar::SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                                              CZaraAutoHideToolBar* pCurrAutoHideBar, BOOL bUseTimer)
{
    // The two values are compared as integers, so callers must pass exactly TRUE or FALSE.
    if (bMode == m_bAutoHideMode)
        return pCurrAutoHideBar;
    if (!bMode) {
        // The dock bar is asked first so that the pane's whole group returns together. Without a
        // dock bar the pane docks back on its own, as a group of one.
        if (CZaraAutoHideDockBar* pDockBar = DYNAMIC_DOWNCAST(CZaraAutoHideDockBar, GetAutoHideDockBar()))
            pDockBar->UnSetAutoHideMode(m_pAutoHideToolBar);
        else
            UnSetAutoHideMode(nullptr);
        return nullptr;
    }
    CFrameWnd* pFrame = GetDockSite();
    CZaraDockManager* pManager = g_globalUtils.DockManagerOfFrame(pFrame);
    // Without an auto-hide dock bar on that side the pane stays docked.
    if (pFrame == nullptr || pManager == nullptr || pManager->FindAutoHideDockBar(dwAlignment) == nullptr)
        return nullptr;

    // The frame's layout, which an application may override, can close the
    // frame and this pane with it: then nothing of either is read.
    CZaraAliveCheck alive(this, Lifeline());
    // Set before the undocking, so the calls below already see an auto-hidden pane. It has to be
    // taken back if no slider can be made.
    m_bAutoHideMode = TRUE;
    // Kept in frame coordinates before undocking, which may move the window. It is put back
    // further down, so the first slide starts from where the pane stood.
    const CRect rectKept = RectIn(this, pFrame);
    // Must come before UndockControlBar: a docked pane records its place through its default
    // slider, which it is about to leave. This record is what docking method 2 later returns to.
    StoreRecentDockInfo();
    UndockControlBar(FALSE);
    if (alive.IsGone())
        return nullptr;
    CZaraSlider* pSlider = CreateDefaultSlider(dwAlignment, pFrame);
    if (alive.IsGone())
        return nullptr;
    // Without a slider the pane cannot hide, so it goes back to the place recorded a moment ago
    // and the caller gets null.
    if (pSlider == nullptr) {
        m_bAutoHideMode = FALSE;
        DockControlBar(this, nullptr, 2);
        return nullptr;
    }
    SetDefaultSlider(pSlider->GetSafeHwnd());
    pSlider->SetAutoHideMode(TRUE);
    pSlider->AddControlBar(this);
    SetBarAlignment(dwAlignment);
    pSlider->SetBarAlignment(dwAlignment);
    // The qualified call goes straight to the window, so no version in the bar classes takes part
    // in this move.
    CWnd::SetWindowPos(nullptr, rectKept.left, rectKept.top, rectKept.Width(), rectKept.Height(),
                       pane_auto_hide_impl::kNoMove);

    CZaraAutoHideToolBar* pToolBar = pManager->AutoHideBar(this, pCurrAutoHideBar);
    if (alive.IsGone())
        return nullptr;
    SetAutoHideParents(pToolBar, pToolBar != nullptr ? pToolBar->FindButton(this) : nullptr);
    if (GetStyle() & WS_VISIBLE) {
        const UINT nRedraw = RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW;
        pSlider->RedrawWindow(nullptr, nullptr, nRedraw);
        if (alive.IsAlive())
            RedrawWindow(nullptr, nullptr, nRedraw);
        if (alive.IsAlive())
            pFrame->RedrawWindow(rectKept, nullptr, nRedraw);
    } else {
        // A pane that was hidden is shown first, so that the slide below has a visible window to
        // move away.
        ShowWindow(SW_SHOW);
    }
    if (alive.IsGone())
        return nullptr;
    if (bUseTimer) {
        m_nAutoHideTimerId = SetTimer(pane_auto_hide_impl::kCheckTimer,
                                               static_cast<UINT>(m_nAutoHideCheckInterval), nullptr);
        Slide(FALSE, TRUE);
        // The focus goes to the frame, so that keyboard input does not stay in a pane that is
        // sliding out of sight.
        if (alive.IsAlive())
            pFrame->SetFocus();
    } else {
        Slide(FALSE, FALSE);
    }
    if (alive.IsGone())
        return nullptr;
    // Nothing moves or changes size here. SWP_FRAMECHANGED makes Windows calculate the non-client
    // area again, so the caption band fits the new mode.
    CWnd::SetWindowPos(nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_FRAMECHANGED | SWP_NOACTIVATE);
    return pToolBar;
}

// With a null argument, or with itself, the pane docks at its remembered place. A group therefore
// has to bring back its first pane before the others, which attach to that one as tabs. The pane
// is activated only if its toolbar was the active one of its group.
void CZaraDockingControlBar::UnSetAutoHideMode(CZaraDockingControlBar* pFirstBarInGroup)
{
    // The frame's layout, which an application may override, can close the
    // frame and this pane with it: then nothing of either is read.
    CZaraAliveCheck alive(this, Lifeline());
    const BOOL bActive = DropAutoHideParts();
    if (alive.IsGone())
        return;
    // A later pane of a group becomes a tab of the group's first pane.
    if (pFirstBarInGroup != nullptr && pFirstBarInGroup != this) {
        if (AttachToTabWnd(pFirstBarInGroup, 3, bActive) == nullptr || alive.IsGone())
            return;
    } else if (!DockControlBar(this, nullptr, 2) || alive.IsGone()) {
        return;
    }
    // Marks the time in which the pane is shown and laid out again. If the pane is destroyed
    // meanwhile, the early returns leave the flag alone, since writing it would touch a freed
    // object.
    m_bUnsettingAutoHide = TRUE;
    ShowControlBar(TRUE, FALSE, bActive);
    if (alive.IsGone())
        return;
    AdjustDockingLayout();
    if (alive.IsGone())
        return;
    m_bUnsettingAutoHide = FALSE;
}

BOOL CZaraDockingControlBar::DropAutoHideParts()
{
    // Cleared first, because KillTimer does not take back a WM_TIMER message already in the queue.
    // With the mode off, a late OnSlide does nothing and CheckStopSlideCondition answers TRUE.
    m_bAutoHideMode = FALSE;
    if (m_nAutoHideTimerId != 0)
        KillTimer(m_nAutoHideTimerId);
    if (m_nSlideTimerId != 0)
        KillTimer(m_nSlideTimerId);
    m_nAutoHideTimerId = m_nSlideTimerId = 0;
    m_bSliding = FALSE;
    BOOL bActive = FALSE;
    if (m_pAutoHideToolBar != nullptr && m_pAutoHideToolBar->GetSafeHwnd() != nullptr) {
        // Has to be asked before the button is removed, while the pane still belongs to the
        // toolbar's group.
        bActive = m_pAutoHideToolBar->IsActiveInGroup();
        m_pAutoHideToolBar->RemoveAutoHideButton(this);
    }
    SetAutoHideParents(nullptr, nullptr);
    // The private slider leaves the auto-hide list and goes.
    if (CZaraSlider* pSlider = GetDefaultSlider()) {
        pSlider->SetAutoHideMode(FALSE);
        // The pane forgets its slider before the slider is removed, so that no handle to a
        // destroyed window stays behind. The local pointer serves for the remaining steps.
        ResetDefaultSlider();
        if (CZaraBarContainerManager* pManager = pSlider->GetContainerManager())
            pManager->RemoveControlBar(this);
        RemoveControlBarFromDockManager(pSlider, TRUE, FALSE, TRUE);
    }
    return bActive;
}

// Starts a slide and returns; the movement itself comes in OnSlide steps. Any running slide or
// hide check is stopped first, so a slide can be reversed halfway. Without a timer bSlideOut is
// not used to choose the direction: the pane is hidden at once.
void CZaraDockingControlBar::Slide(BOOL bSlideOut, BOOL bUseTimer)
{
    if (!m_bAutoHideMode)
        return;
    if (m_nSlideTimerId != 0)
        KillTimer(m_nSlideTimerId);
    if (m_nAutoHideTimerId != 0)
        KillTimer(m_nAutoHideTimerId);
    m_nSlideTimerId = m_nAutoHideTimerId = 0;
    CZaraSlider* pSlider = GetDefaultSlider();
    CFrameWnd* pFrame = GetDockSite();
    const BOOL bAcross = IsAcross(GetCurrentAlignment());
    CRect rectWnd;
    GetWindowRect(rectWnd);
    const BOOL bOneStep = !bUseTimer || m_bDisableAnimation || g_globalData.m_bRemoteSession;
    if (bOneStep) {
        // A resizing pane has no extent while hidden: it comes out by its
        // full one. A step of at least a pixel lets every slide end.
        const CRect rectExtent = (m_nSlideMode != 1 && bSlideOut) ? m_rectFull : rectWnd;
        // A hidden resizing pane that is 0 wide now but 250 in m_rectFull gets a step of 250,
        // which brings it out in a single tick.
        m_nSlideStep = std::max(1, static_cast<int>(bAcross ? rectExtent.Height() : rectExtent.Width()));
    }
    if (!bUseTimer) {
        // Stored before OnSlide shrinks the window, because a later slide out takes its target
        // extent from here.
        m_rectFull = RectIn(this, pFrame);
        OnSlide(FALSE);
        ShowWindow(SW_HIDE);
        if (pSlider != nullptr)
            pSlider->ShowWindow(SW_HIDE);
        return;
    }
    if (bSlideOut) {
        // This comes before the pane is shown, since the alignment moves the slider and the code
        // below then has to put it back beside the pane.
        if (CZaraDockManager* pManager = g_globalUtils.DockManagerOfFrame(pFrame)) {
            pManager->HideAutoHidePanes(this);
            pManager->AlignAutoHideBar(pSlider, TRUE);
        }
        // The group's area counts the hidden pane, so aligning it put the
        // slider where the pane ends up; the slide starts from where the pane
        // was hidden, its slider beside it (screen coordinates keep the
        // layout's sides in a mirrored frame too).
        if (pSlider != nullptr && pSlider->GetSafeHwnd() != nullptr) {
            CRect rectPane;
            CRect rectSlider;
            GetWindowRect(rectPane);
            pSlider->GetWindowRect(rectSlider);
            rectSlider = pane_auto_hide_impl::AtInnerEdge(rectPane, rectSlider, GetCurrentAlignment());
            if (CWnd* pParent = pSlider->GetParent())
                pParent->ScreenToClient(rectSlider);
            pSlider->CWnd::SetWindowPos(nullptr, rectSlider.left, rectSlider.top, rectSlider.Width(),
                                        rectSlider.Height(), pane_auto_hide_impl::kNoMove);
        }
        // Shown without activation, so that sliding out does not by itself take the focus from the
        // window the user works in.
        ShowWindow(SW_SHOWNOACTIVATE);
        if (pSlider != nullptr)
            pSlider->ShowWindow(SW_SHOWNOACTIVATE);
        // The pane is raised first and the slider after it, so the slider ends up above the pane.
        // Raising the bars has to come last, or a moving pane would cover the strips it should
        // emerge from.
        CWnd::SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (pSlider != nullptr)
            pSlider->CWnd::SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // A moving pane comes out from under the auto-hide strips.
        if (m_nSlideMode == 1)
            if (CZaraDockManager* pManager = g_globalUtils.DockManagerOfFrame(pFrame))
                pManager->BringBarsToTop();
    }
    // The step may be set after the timer starts, because WM_TIMER arrives only when messages are
    // fetched again, after this method has returned.
    m_nSlideTimerId = SetTimer(bSlideOut ? pane_auto_hide_impl::kShowTimer : pane_auto_hide_impl::kHideTimer,
                             static_cast<UINT>(m_nSlideTimerInterval), nullptr);
    if (!bOneStep) {
        if (m_nSlideMode == 1) {
            m_nSlideStep = std::max(1, static_cast<int>(bAcross ? rectWnd.Height() : rectWnd.Width()) / m_nSlideSteps);
        } else {
            // Recorded only when a slide in starts from rest. When a slide out is reversed at 80
            // of 250 pixels, the window is just 80 wide, and storing that would lose the full
            // extent.
            if (!bSlideOut && !m_bSliding)
                m_rectFull = RectIn(this, pFrame);
            // Integer division gives 0 for a pane under 12 pixels, for instance 10 / 12, and a
            // step of 0 would never finish; hence the minimum of 1.
            m_nSlideStep = std::max(1, static_cast<int>(bAcross ? m_rectFull.Height() : m_rectFull.Width()) / m_nSlideSteps);
        }
    }
    m_nSlideStepCount = 0;
    m_bSliding = TRUE;
}

// Moves pane and slider by one step in frame coordinates. It does not decide when to stop: that is
// left to CheckStopSlideCondition, whose conditions match the limits applied here.
void CZaraDockingControlBar::OnSlide(BOOL bSlideOut)
{
    CZaraSlider* pSlider = GetDefaultSlider();
    CFrameWnd* pFrame = GetDockSite();
    if (!m_bAutoHideMode || pFrame == nullptr)
        return;
    // Without its slider the pane still slides, so that the slide ends.
    if (pSlider != nullptr && pSlider->GetSafeHwnd() == nullptr)
        pSlider = nullptr;
    ++m_nSlideStepCount;
    CRect rectPane = RectIn(this, pFrame);
    CRect rectSlider = pSlider != nullptr ? RectIn(pSlider, pFrame) : CRect();
    DWORD dwAlignment = GetCurrentAlignment();
    const int d = m_nSlideStep;
    if (m_nSlideMode == 1) {
        // In a mirrored frame client x grows toward the left of the screen, so a pane at the left
        // edge has to move as a right one does, and the other way round. Top and bottom are not
        // affected.
        if ((pFrame->GetExStyle() & WS_EX_LAYOUTRTL) && !IsAcross(dwAlignment))
            dwAlignment = dwAlignment == CBRS_ALIGN_LEFT ? CBRS_ALIGN_RIGHT : CBRS_ALIGN_LEFT;
        const int nSign = bSlideOut ? 1 : -1;
        CSize offset(0, 0);
        switch (dwAlignment) {
        case CBRS_ALIGN_LEFT:
            offset.cx = nSign * d;
            break;
        case CBRS_ALIGN_RIGHT:
            offset.cx = -nSign * d;
            break;
        case CBRS_ALIGN_TOP:
            offset.cy = nSign * d;
            break;
        default:
            offset.cy = -nSign * d;
            break;
        }
        rectPane.OffsetRect(offset);
        rectSlider.OffsetRect(offset);
        // Out no further than flush with the auto-hide dock bar.
        CZaraBaseControlBar* pDockBar = GetAutoHideDockBar();
        if (bSlideOut && pDockBar != nullptr) {
            // The last step may overshoot, so it is pulled back. For a left pane with the dock bar
            // ending at 24, a pane moved to 30 is corrected by 24 - 30 = -6; at 10 the difference
            // is positive and the correction stays 0. Sliding in has no such limit.
            const CRect rectDockBar = RectIn(pDockBar, pFrame);
            CSize correction(0, 0);
            switch (dwAlignment) {
            case CBRS_ALIGN_LEFT:
                correction.cx = std::min(0, static_cast<int>(rectDockBar.right - rectPane.left));
                break;
            case CBRS_ALIGN_RIGHT:
                correction.cx = std::max(0, static_cast<int>(rectDockBar.left - rectPane.right));
                break;
            case CBRS_ALIGN_TOP:
                correction.cy = std::min(0, static_cast<int>(rectDockBar.bottom - rectPane.top));
                break;
            default:
                correction.cy = std::max(0, static_cast<int>(rectDockBar.top - rectPane.bottom));
                break;
            }
            rectPane.OffsetRect(correction);
            rectSlider.OffsetRect(correction);
        }
    } else {
        // The outer edge stays put and only the inner one moves, held between no extent and the
        // full one. A left pane at 24 with a full width of 250, now ending at 264, would go to 284
        // with a step of 20 and is held at 274.
        const int nSign = bSlideOut ? 1 : -1;
        switch (dwAlignment) {
        case CBRS_ALIGN_LEFT:
            rectPane.right = std::clamp(static_cast<int>(rectPane.right + nSign * d), static_cast<int>(rectPane.left),
                                        static_cast<int>(rectPane.left + m_rectFull.Width()));
            break;
        case CBRS_ALIGN_RIGHT:
            rectPane.left = std::clamp(static_cast<int>(rectPane.left - nSign * d),
                                       static_cast<int>(rectPane.right - m_rectFull.Width()),
                                       static_cast<int>(rectPane.right));
            break;
        case CBRS_ALIGN_TOP:
            rectPane.bottom = std::clamp(static_cast<int>(rectPane.bottom + nSign * d), static_cast<int>(rectPane.top),
                                         static_cast<int>(rectPane.top + m_rectFull.Height()));
            break;
        default:
            rectPane.top = std::clamp(static_cast<int>(rectPane.top - nSign * d),
                                      static_cast<int>(rectPane.bottom - m_rectFull.Height()),
                                      static_cast<int>(rectPane.bottom));
            break;
        }
        // The slider follows the edge just calculated instead of adding the step itself, so the
        // limits above apply to it as well.
        rectSlider = pane_auto_hide_impl::AtInnerEdge(rectPane, rectSlider, dwAlignment);
    }
    CWnd::SetWindowPos(nullptr, rectPane.left, rectPane.top, rectPane.Width(), rectPane.Height(),
                       pane_auto_hide_impl::kNoMove);
    if (pSlider != nullptr)
        pSlider->CWnd::SetWindowPos(nullptr, rectSlider.left, rectSlider.top, rectSlider.Width(),
                                    rectSlider.Height(), pane_auto_hide_impl::kNoMove);
}

// bDirection is TRUE for sliding out. Outside auto-hide mode or without a frame the answer is
// TRUE, so that a slide that can no longer move ends.
BOOL CZaraDockingControlBar::CheckStopSlideCondition(BOOL bDirection)
{
    CFrameWnd* pFrame = GetDockSite();
    CZaraBaseControlBar* pDockBar = GetAutoHideDockBar();
    if (!m_bAutoHideMode || pFrame == nullptr)
        return TRUE;
    const CRect rectPane = RectIn(this, pFrame);
    const DWORD dwAlignment = GetCurrentAlignment();
    if (m_nSlideMode != 1) {
        // A resizing pane has arrived at its full extent on the way out and at less than one pixel
        // on the way in; OnSlide's limits let it reach both values exactly.
        const int nExtent = IsAcross(dwAlignment) ? rectPane.Height() : rectPane.Width();
        const int nFull = IsAcross(dwAlignment) ? m_rectFull.Height() : m_rectFull.Width();
        return bDirection ? nExtent >= nFull : nExtent < 1;
    }
    // A moving pane is measured against the dock bar. Without one there is nothing to reach, so
    // the slide counts as finished.
    if (pDockBar == nullptr)
        return TRUE;
    const CRect d = RectIn(pDockBar, pFrame);
    const CRect& p = rectPane;
    const BOOL bRTL = (pFrame->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    // Out is done when the pane's outer edge has cleared the bar, in when the whole pane lies
    // behind the bar's inner edge. For a left bar from 0 to 24 that means p.left at 24 or more,
    // and p.right at 24 or less. A mirrored frame swaps the left and right tests, as in OnSlide.
    switch (dwAlignment) {
    case CBRS_ALIGN_LEFT:
        if (bRTL)
            return bDirection ? d.left >= p.right : p.left >= d.left;
        return bDirection ? p.left >= d.right : d.right >= p.right;
    case CBRS_ALIGN_RIGHT:
        if (bRTL)
            return bDirection ? p.left >= d.right : d.right >= p.right;
        return bDirection ? d.left >= p.right : p.left >= d.left;
    case CBRS_ALIGN_TOP:
        return bDirection ? p.top >= d.bottom : d.bottom >= p.bottom;
    default:
        return bDirection ? d.top >= p.bottom : p.top >= d.top;
    }
}

// Each test that finds the pane in use returns FALSE and leaves it out; the slide back starts only
// after all of them have passed.
BOOL CZaraDockingControlBar::CheckAutoHideCondition()
{
    if (!m_bAutoHideMode || m_bResizing || m_bIsActive)
        return FALSE;
    // GetFocus knows only the calling thread's windows, so it is null while another program has
    // the focus. The decision then falls to the later tests.
    const HWND hFocus = ::GetFocus();
    if (hFocus != nullptr && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus)))
        return FALSE;
    const zara::GlobalUtilsServices& services = zara::GetGlobalUtilsServices();
    if (services.pfnActivePopupMenuWnd != nullptr && services.pfnActivePopupMenuWnd() != nullptr)
        return FALSE;
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr && m_pToolTip->IsWindowVisible())
        return FALSE;
    const CPoint pt = zara::GetDockingCursorPos();
    CZaraSlider* pSlider = GetDefaultSlider();
    // Climbing the parents lets a cursor over a control inside the pane count as being on the
    // pane. For a popup GetParent returns its owner, so a popup owned by the pane keeps it out
    // too.
    for (HWND hWnd = ::WindowFromPoint(pt); hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        if (hWnd == m_hWnd || (pSlider != nullptr && hWnd == pSlider->GetSafeHwnd()) ||
            zara::IsKindOfClassName(CWnd::FromHandlePermanent(hWnd), "CZaraInplaceToolTipCtrl"))
            return FALSE;
    }
    // Catches what the window walk does not: a cursor inside the area of pane and slider while
    // some other window lies on top there. All of it is in screen coordinates.
    CRect rectOut;
    GetWindowRect(rectOut);
    if (pSlider != nullptr) {
        CRect rectSlider;
        pSlider->GetWindowRect(rectSlider);
        rectOut.UnionRect(rectOut, rectSlider);
    }
    if (rectOut.PtInRect(pt))
        return FALSE;
    if (m_pAutoHideButton != nullptr && m_pAutoHideToolBar != nullptr && m_pAutoHideToolBar->GetSafeHwnd() != nullptr) {
        // The button's rectangle is relative to its toolbar, so it is converted before the
        // comparison with the screen position. Resting on the button keeps the pane out.
        CRect rectButton = m_pAutoHideButton->GetRect();
        m_pAutoHideToolBar->ClientToScreen(rectButton);
        if (rectButton.PtInRect(pt))
            return FALSE;
    }
    Slide(FALSE, TRUE);
    return TRUE;
}
