/*
 * Turns the mouse over a frame edge into panes sliding out, and owns the buttons that stand for
 * these panes. Moving over a button highlights it and starts a one-shot timer; when it fires, the
 * button under the cursor slides its pane out, unless clicks are set to do that. Activating a
 * toolbar deactivates the others of its group and arranges the row again, since button sizes can
 * depend on that state. Removing the last button destroys the window, and PostNcDestroy then
 * deletes the object, so callers must not touch it afterwards.
 */
#include "CZaraAutoHideToolBar.h"

#include "CZaraAliveCheck.h"
#include "CZaraAutoHideButton.h"
#include "CZaraDockBar.h"
#include "CZaraDockBarRow.h"
#include "CZaraDockManager.h"
#include "CZaraDockingControlBar.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMemDC.h"
#include "CZaraVisualManager.h"
#include "ZaraDockingCursor.h"
#include "ZaraMouseLeaveTimer.h"

#include <vector>

IMPLEMENT_DYNCREATE(CZaraAutoHideToolBar, CZaraControlBar)

CRuntimeClass* CZaraAutoHideToolBar::m_pButtonRTC = RUNTIME_CLASS(CZaraAutoHideButton);
// Milliseconds, read each time the hover timer is started.
int CZaraAutoHideToolBar::m_nHoverDelay = 400;

namespace auto_hide_toolbar_impl {

const UINT_PTR kHoverTimer = 1;

// The unchecked cast holds because AddAutoHideWindow, the one place here that fills the list, has
// already checked the class.
CZaraAutoHideButton* AsButton(CObject* pObject)
{
    return static_cast<CZaraAutoHideButton*>(pObject);
}

}  // namespace auto_hide_toolbar_impl

BEGIN_MESSAGE_MAP(CZaraAutoHideToolBar, CZaraControlBar)
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_MOUSELEAVE, &CZaraAutoHideToolBar::OnMouseLeave)
ON_WM_NCDESTROY()
ON_REGISTERED_MESSAGE(ZARA_CHANGEVISUALMANAGER, &CZaraAutoHideToolBar::OnChangeVisualManager)
END_MESSAGE_MAP()

CZaraAutoHideToolBar::CZaraAutoHideToolBar()
    : m_pLastButton(nullptr), m_pHighlightedButton(nullptr), m_bHoverTimerPending(FALSE),
      m_nHoverTimerId(0), m_bRecalcSize(FALSE), m_bTrackingLeave(FALSE)
{
}

CZaraAutoHideToolBar::~CZaraAutoHideToolBar()
{
    // A frame closing may take this toolbar before the panes it serves:
    // they forget it and their buttons, which go with it.
    while (!m_lstButtons.IsEmpty()) {
        CZaraAutoHideButton* pButton = auto_hide_toolbar_impl::AsButton(m_lstButtons.RemoveHead());
        CZaraDockingControlBar* pPane = pButton->GetAutoHideWindow();
        // A pane that has meanwhile moved to another toolbar keeps its new parents.
        if (pPane != nullptr && pPane->GetAutoHideToolBar() == this)
            pPane->SetAutoHideParents(nullptr, nullptr);
        delete pButton;
    }
}

void CZaraAutoHideToolBar::PostNcDestroy()
{
    delete this;
}

// ---------------------------------------------------------------------------
// Buttons

CZaraAutoHideButton* CZaraAutoHideToolBar::AddAutoHideWindow(CZaraDockingControlBar* pAutoHideWnd,
                                                             DWORD dwAlignment)
{
    if (pAutoHideWnd == nullptr || m_pButtonRTC == nullptr)
        return nullptr;
    CZaraAutoHideButton* pButton = DYNAMIC_DOWNCAST(CZaraAutoHideButton, m_pButtonRTC->CreateObject());
    if (pButton == nullptr)
        return nullptr;
    if (!pButton->Create(this, pAutoHideWnd, dwAlignment)) {
        delete pButton;
        return nullptr;
    }
    // Only the first button sizes the window, because CalcFixedLayout merely reports the window's
    // rectangle and the auto-hide dock bar takes a new row's thickness from that. A window of 0 by
    // 0 gets exactly the button's size.
    if (m_lstButtons.IsEmpty() && GetSafeHwnd() != nullptr) {
        CRect rect;
        GetWindowRect(rect);
        const CSize size = pButton->GetSize();
        CWnd::SetWindowPos(nullptr, 0, 0, rect.Width() + size.cx, rect.Height() + size.cy,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_lstButtons.AddTail(pButton);
    return pButton;
}

BOOL CZaraAutoHideToolBar::RemoveAutoHideButton(CZaraDockingControlBar* pAutoHideWnd)
{
    // A pending hover is dropped whichever pane is named, even one without a button here.
    if (m_nHoverTimerId != 0) {
        KillTimer(m_nHoverTimerId);
        m_nHoverTimerId = 0;
        m_bHoverTimerPending = FALSE;
    }
    CZaraAutoHideButton* pButton = FindButton(pAutoHideWnd);
    if (pButton == nullptr)
        return FALSE;
    m_lstButtons.RemoveAt(m_lstButtons.Find(pButton));
    if (m_pLastButton == pButton)
        m_pLastButton = nullptr;
    if (m_pHighlightedButton == pButton)
        m_pHighlightedButton = nullptr;
    delete pButton;
    if (!m_lstButtons.IsEmpty())
        return TRUE;
    // The toolbar goes with its last button.
    if (CZaraDockBar* pDockBar = DYNAMIC_DOWNCAST(CZaraDockBar, GetParentDockBar())) {
        // The dock bar lets go of the toolbar and arranges the rest while the object still exists;
        // DestroyWindow then leads to PostNcDestroy, which deletes it, so only the return may
        // follow.
        pDockBar->RemoveControlBar(this);
        CRect rectClient;
        pDockBar->GetClientRect(rectClient);
        pDockBar->RepositionBars(rectClient);
    }
    DestroyWindow();
    return TRUE;
}

CZaraAutoHideButton* CZaraAutoHideToolBar::FindButton(CZaraDockingControlBar* pAutoHideWnd) const
{
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;) {
        CZaraAutoHideButton* pButton = auto_hide_toolbar_impl::AsButton(m_lstButtons.GetNext(pos));
        if (pButton->GetAutoHideWindow() == pAutoHideWnd)
            return pButton;
    }
    return nullptr;
}

int CZaraAutoHideToolBar::GetVisibleCount() const
{
    int nCount = 0;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
        nCount += auto_hide_toolbar_impl::AsButton(m_lstButtons.GetNext(pos))->IsVisible() ? 1 : 0;
    return nCount;
}

// Shows or hides the pane's button, not the pane itself; the toolbar's own visibility is brought
// in line even when no button is found.
void CZaraAutoHideToolBar::ShowAutoHideWindow(CZaraDockingControlBar* pAutoHideWnd, BOOL bShow, BOOL /*bDelay*/)
{
    if (CZaraAutoHideButton* pButton = FindButton(pAutoHideWnd))
        pButton->ShowButton(bShow);
    UpdateVisibility();
}

void CZaraAutoHideToolBar::UpdateVisibility()
{
    CZaraDockBar* pDockBar = DYNAMIC_DOWNCAST(CZaraDockBar, GetParentDockBar());
    if (pDockBar == nullptr || GetSafeHwnd() == nullptr)
        return;
    // IsWindowVisible also looks at the parents, so a toolbar in a hidden dock bar counts as
    // hidden and is asked to show again.
    const BOOL bAny = GetVisibleCount() > 0;
    if (!bAny && IsWindowVisible())
        pDockBar->ShowControlBar(this, FALSE, FALSE, FALSE);
    else if (bAny && !IsWindowVisible())
        pDockBar->ShowControlBar(this, TRUE, FALSE, TRUE);
}

void CZaraAutoHideToolBar::UnSetAutoHideMode(CZaraDockingControlBar* pFirstBarInGroup)
{
    // Each pane leaving removes its button, and with the last one this
    // toolbar goes; a pane's leaving may also take another pane (and its
    // button) away. So the panes are kept by handle and each one's button
    // is looked up again while this toolbar stands.
    std::vector<HWND> panes;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
        if (CZaraDockingControlBar* pPane = auto_hide_toolbar_impl::AsButton(m_lstButtons.GetNext(pos))->GetAutoHideWindow())
            panes.push_back(pPane->GetSafeHwnd());
    CZaraAliveCheck alive(this);
    for (HWND hPane : panes) {
        if (alive.IsGone())
            return;
        // A destroyed pane fails IsWindow, and a handle that now belongs to another kind of window
        // fails the downcast. FindButton then skips a pane that has left this toolbar.
        auto* pPane = ::IsWindow(hPane) ? DYNAMIC_DOWNCAST(CZaraDockingControlBar, CWnd::FromHandlePermanent(hPane))
                                        : nullptr;
        if (CZaraAutoHideButton* pButton = pPane != nullptr ? FindButton(pPane) : nullptr)
            pButton->UnSetAutoHideMode(pFirstBarInGroup);
    }
}

CZaraDockingControlBar* CZaraAutoHideToolBar::GetFirstAutoHideWindow() const
{
    return m_lstButtons.IsEmpty()
               ? nullptr
               : auto_hide_toolbar_impl::AsButton(m_lstButtons.GetHead())->GetAutoHideWindow();
}

CZaraAutoHideButton* CZaraAutoHideToolBar::ButtonFromPoint(CPoint pt) const
{
    // Top buttons are tried first, matching DoPaint, which draws them over the others. The
    // rectangles start at 0,0 and so overlap; the first hit wins.
    for (BOOL bTop : {TRUE, FALSE}) {
        for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;) {
            CZaraAutoHideButton* pButton = auto_hide_toolbar_impl::AsButton(m_lstButtons.GetNext(pos));
            if (pButton->IsVisible() && pButton->IsTop() == bTop && pButton->GetRect().PtInRect(pt))
                return pButton;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Layout and painting

CSize CZaraAutoHideToolBar::CalcLengthLayout(int /*nLength*/, BOOL /*bVert*/)
{
    CSize size(0, 0);
    // The last button gives the size. After a change of look the row is ignored once, since its
    // thickness may still follow the old look: a button now 18 thick in a row of 24 would stay at
    // 24.
    if (!m_lstButtons.IsEmpty())
        size = auto_hide_toolbar_impl::AsButton(m_lstButtons.GetTail())->GetSize(m_bRecalcSize);
    if (GetSafeHwnd() != nullptr)
        CWnd::SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_bRecalcSize = FALSE;
    return size;
}

// Nothing is calculated: the window got its size in AddAutoHideWindow or CalcLengthLayout.
CSize CZaraAutoHideToolBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    CRect rect;
    GetWindowRect(rect);
    return rect.Size();
}

void CZaraAutoHideToolBar::DoPaint(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CZaraMemDC memDC(*pDC, rectClient);
    CDC* pDraw = &memDC.GetDC();
    CZaraBaseControlBar::DoPaint(pDraw);
    CZaraAutoHideButton* pTop = nullptr;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;) {
        CZaraAutoHideButton* pButton = auto_hide_toolbar_impl::AsButton(m_lstButtons.GetNext(pos));
        if (!pButton->IsVisible())
            continue;
        if (pButton->IsTop())
            pTop = pButton;
        else
            pButton->OnDraw(pDraw);
    }
    if (pTop != nullptr)
        pTop->OnDraw(pDraw);
}

void CZaraAutoHideToolBar::SetActiveInGroup(BOOL bActive)
{
    CZaraControlBar::SetActiveInGroup(bActive);
    if (!bActive)
        return;
    CZaraDockBar* pDockBar = DYNAMIC_DOWNCAST(CZaraDockBar, GetParentDockBar());
    CZaraDockBarRow* pRow = GetDockBarRow();
    if (pDockBar == nullptr || pRow == nullptr)
        return;
    // The other toolbars of the row's group fall back to their icons.
    const std::vector<CZaraBaseControlBar*>& bars = pDockBar->GetBars();
    auto it = std::find(bars.begin(), bars.end(), this);
    if (it == bars.end())
        return;
    // Walks back to the group's first toolbar, then forward until the next first of a group or
    // another row. For A (first), B, C and D (first) with C activated, the walk back ends at A, A
    // and B become inactive, and D stops the loop.
    auto first = it;
    while (first != bars.begin()) {
        CZaraAutoHideToolBar* pBar = DYNAMIC_DOWNCAST(CZaraAutoHideToolBar, *first);
        if (pBar == nullptr || pBar->m_bFirstInGroup || pDockBar->FindRowOfBar(*(first - 1)) != pRow)
            break;
        --first;
    }
    for (auto i = first; i != bars.end(); ++i) {
        CZaraAutoHideToolBar* pBar = DYNAMIC_DOWNCAST(CZaraAutoHideToolBar, *i);
        if (pBar == nullptr || pDockBar->FindRowOfBar(pBar) != pRow || (i != first && pBar->m_bFirstInGroup))
            break;
        if (pBar != this)
            pBar->CZaraControlBar::SetActiveInGroup(FALSE);
    }
    // The row is arranged only now, with the flags settled, as an inactive button may give up the
    // length of its title.
    CRect rectClient;
    pDockBar->GetClientRect(rectClient);
    pDockBar->RepositionBars(rectClient);
}

// ---------------------------------------------------------------------------
// The mouse

void CZaraAutoHideToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    // One leave request serves until OnMouseLeave clears the flag; a failed one is tried again on
    // the next move.
    if (!m_bTrackingLeave) {
        TRACKMOUSEEVENT track = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetSafeHwnd(), 0};
        m_bTrackingLeave = zara::StartMouseLeaveTimer(&track) != 0;
    }
    CZaraAutoHideButton* pButton = ButtonFromPoint(point);
    // A pending timer is not restarted, so the delay counts from the first move over a button, not
    // from when the mouse rests. No timer starts for a pane already shown or when a click does the
    // sliding.
    if (pButton != nullptr && !m_bHoverTimerPending && pButton->GetAutoHideWindow() != nullptr &&
        !(pButton->GetAutoHideWindow()->GetStyle() & WS_VISIBLE) && !CZaraDockManager::s_bActivateAutoHideOnClick) {
        m_nHoverTimerId = SetTimer(auto_hide_toolbar_impl::kHoverTimer, static_cast<UINT>(m_nHoverDelay),
                                          nullptr);
        m_bHoverTimerPending = TRUE;
    }
    if (pButton != m_pHighlightedButton) {
        if (m_pHighlightedButton != nullptr)
            m_pHighlightedButton->HighlightButton(FALSE);
        m_pHighlightedButton = pButton;
        if (pButton != nullptr)
            pButton->HighlightButton(TRUE);
        Invalidate();
        UpdateWindow();
    }
    CZaraControlBar::OnMouseMove(nFlags, point);
}

void CZaraAutoHideToolBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != auto_hide_toolbar_impl::kHoverTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    // SetTimer repeats, so the timer is stopped on its first tick, and the fields are reset before
    // the slide, which may delete this toolbar.
    KillTimer(m_nHoverTimerId);
    m_nHoverTimerId = 0;
    const BOOL bPending = m_bHoverTimerPending;
    m_bHoverTimerPending = FALSE;
    // Leaving the toolbar does not stop the timer, so the cursor is looked up afresh: if it has
    // gone elsewhere, nothing slides.
    CPoint pt = zara::GetDockingCursorPos();
    ScreenToClient(&pt);
    CZaraAutoHideButton* pButton = ButtonFromPoint(pt);
    if (bPending && pButton != nullptr && pButton->GetAutoHideWindow() != nullptr &&
        !(pButton->GetAutoHideWindow()->GetStyle() & WS_VISIBLE))
        pButton->ShowAttachedWindow(TRUE);
}

void CZaraAutoHideToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    CZaraAutoHideButton* pButton = ButtonFromPoint(point);
    CZaraDockingControlBar* pPane = pButton != nullptr ? pButton->GetAutoHideWindow() : nullptr;
    if (pPane != nullptr) {
        // The pane's slide and its answer to the focus may take it out of
        // auto-hide or delete it, and this toolbar with its last button:
        // nothing of either is read then.
        CZaraAliveCheck alive(this);
        CZaraAliveCheck alivePane(pPane);
        // In click mode a click toggles the pane; otherwise the hover does the sliding and a click
        // only gives the pane the focus.
        if (CZaraDockManager::s_bActivateAutoHideOnClick)
            pButton->ShowAttachedWindow(!(pPane->GetStyle() & WS_VISIBLE));
        if (alivePane.IsAlive())
            pPane->SetFocus();
        // The base handler would run on a deleted object.
        if (alive.IsGone())
            return;
    }
    CZaraControlBar::OnLButtonDown(nFlags, point);
}

LRESULT CZaraAutoHideToolBar::OnMouseLeave(WPARAM, LPARAM)
{
    if (m_pHighlightedButton != nullptr) {
        m_pHighlightedButton->HighlightButton(FALSE);
        m_pHighlightedButton = nullptr;
        Invalidate();
        UpdateWindow();
    }
    // Lets the next mouse move ask for the leave message again.
    m_bTrackingLeave = FALSE;
    return 0;
}

void CZaraAutoHideToolBar::OnNcDestroy()
{
    if (m_nHoverTimerId != 0) {
        // KillTimer needs the window handle, and the base call below leads to PostNcDestroy, which
        // deletes the object.
        KillTimer(m_nHoverTimerId);
        m_nHoverTimerId = 0;
    }
    CZaraControlBar::OnNcDestroy();
}

LRESULT CZaraAutoHideToolBar::OnChangeVisualManager(WPARAM, LPARAM)
{
    // Only noted here; the next CalcLengthLayout measures without the row and clears the flag.
    m_bRecalcSize = TRUE;
    return 0;
}
