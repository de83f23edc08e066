/*
 * Covers a frame with the backstage panel and takes the cover away again. Create measures the
 * area, notes the focus and makes the window; OnCreate then calls OnShowBackstage(TRUE), which
 * hides the frame's other visible children and switches the ribbon over. On the way out
 * OnWindowPosChanging notes whether the view held the focus, OnDestroy calls
 * OnShowBackstage(FALSE) to undo the changes and hands the focus back, and PostNcDestroy frees the
 * object. The list of hidden windows and the clip flag carry the state from the first
 * OnShowBackstage call to the second, so the two calls must stay paired.
 */
#include "CZaraRibbonBackstageView.h"

#include "CZaraFrameWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonMainButton.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonStatusBar.h"
#include "CZaraStatusBar.h"
#include "CZaraPopupMenu.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CZaraRibbonBackstageView, CZaraRibbonPanelMenuBar)

BEGIN_MESSAGE_MAP(CZaraRibbonBackstageView, CZaraRibbonPanelMenuBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_ERASEBKGND()
ON_WM_MOUSEWHEEL()
ON_WM_CANCELMODE()
ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

CZaraRibbonBackstageView::CZaraRibbonBackstageView(CZaraRibbonBar* pRibbonBar, CZaraRibbonPanel* pPanel)
    : CZaraRibbonPanelMenuBar(pPanel), m_lstHiddenWindows(10)
{
    SetParentRibbonBar(pRibbonBar);
}

CZaraRibbonBackstageView::~CZaraRibbonBackstageView() = default;

CZaraRibbonBackstageView* CZaraRibbonBackstageView::FromChild(CWnd* pWnd)
{
    // The walk starts at the parent, so a view passed in does not find itself. Only permanent
    // handles are looked up: a temporary CWnd made for a foreign handle would not carry the view's
    // runtime class.
    for (CWnd* pParent = pWnd != nullptr ? pWnd->GetParent() : nullptr; pParent != nullptr;
         pParent = pParent->GetParent()) {
        if (auto* pView = DYNAMIC_DOWNCAST(CZaraRibbonBackstageView, CWnd::FromHandlePermanent(pParent->GetSafeHwnd())))
            return pView;
    }
    return nullptr;
}

BOOL CZaraRibbonBackstageView::GetViewRect(CRect& rect) const
{
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    CFrameWnd* pFrame = pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? pBar->GetParentFrame() : nullptr;
    if (pFrame == nullptr)
        return FALSE;
    pFrame->GetClientRect(rect);
    CRect rectBar;
    pBar->GetWindowRect(rectBar);
    pFrame->ScreenToClient(rectBar);
    // Only the top is moved; left, right and bottom stay those of the client area. With the bar's
    // top at 30 in frame coordinates and an offset of 25, the view starts at 55.
    rect.top = rectBar.top + pBar->GetBackstageTopOffset();
    return TRUE;
}

BOOL CZaraRibbonBackstageView::Create()
{
    CRect rect;
    if (!GetViewRect(rect))
        return FALSE;
    // No null checks are needed here, because GetViewRect succeeds only with a bar that has a
    // window and a parent frame.
    CFrameWnd* pFrame = GetParentRibbonBar()->GetParentFrame();
    LPCTSTR lpszClass =
        AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1), nullptr);
    // Read before the window is made: OnCreate hides the frame's other children, and the one with
    // the focus may be among them.
    m_hwndPrevFocus = ::GetFocus();
    if (!CWnd::CreateEx(0, lpszClass, L"", WS_CHILD | WS_VISIBLE, rect, pFrame, (UINT)-1))
        return FALSE;
    SetFocus();
    return TRUE;
}

int CZaraRibbonBackstageView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraRibbonPanelMenuBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Set only after the base class has accepted the window. If that fails, the flag stays FALSE
    // and PostNcDestroy does not delete an object its maker still holds.
    m_bOwnsItself = TRUE;
    OnShowBackstage(TRUE);
    ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    return 0;
}

void CZaraRibbonBackstageView::OnDestroy()
{
    // The focus goes back where it was before the view came (the frame when
    // that window is gone or hidden), not into nowhere with the view.
    // Destroying hides the window first, which takes the focus with it.
    const HWND hwndFocus = ::GetFocus();
    const BOOL bHadFocus =
        m_bFocusWhenHidden || (hwndFocus != nullptr && (hwndFocus == m_hWnd || ::IsChild(m_hWnd, hwndFocus)));
    // On FALSE the view may already be deleted, so no member and no base handler may be touched
    // after this. That is also why bHadFocus is a local worked out beforehand.
    if (!OnShowBackstage(FALSE))
        return;
    CZaraRibbonPanelMenuBar::OnDestroy();
    if (!bHadFocus)
        return;
    // The saved handle may have gone stale while the view was up, so it is tested for existence,
    // visibility and being enabled. This runs after OnShowBackstage(FALSE), since until then the
    // previous window may still be hidden and would fail the test.
    if (m_hwndPrevFocus != nullptr && m_hwndPrevFocus != m_hWnd && !::IsChild(m_hWnd, m_hwndPrevFocus) &&
        ::IsWindow(m_hwndPrevFocus) && ::IsWindowVisible(m_hwndPrevFocus) && ::IsWindowEnabled(m_hwndPrevFocus))
        ::SetFocus(m_hwndPrevFocus);
    else if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SetFocus();
}

void CZaraRibbonBackstageView::PostNcDestroy()
{
    // A window that failed to come up leaves the object to its maker.
    if (m_bOwnsItself)
        delete this;
}

BOOL CZaraRibbonBackstageView::OnEraseBkgnd(CDC* /*pDC*/)
{
    // TRUE tells Windows the background is dealt with, so it is not filled with the class brush
    // before painting.
    return TRUE;
}

BOOL CZaraRibbonBackstageView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        // Closing destroys the window and with it this object, so nothing but the constant result
        // follows. Escape is tested before OnKey, which therefore does not get to see it.
        SendMessage(WM_CLOSE);
        return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN && OnKey((UINT)pMsg->wParam))
        return TRUE;
    return CZaraRibbonPanelMenuBar::PreTranslateMessage(pMsg);
}

void CZaraRibbonBackstageView::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    // At this point the hide is only announced and the focus is still in place. OnDestroy comes
    // too late to see it, so it relies on this flag as well as on its own test.
    if ((lpwndpos->flags & SWP_HIDEWINDOW) != 0) {
        const HWND hwndFocus = ::GetFocus();
        m_bFocusWhenHidden = hwndFocus != nullptr && (hwndFocus == m_hWnd || ::IsChild(m_hWnd, hwndFocus));
    }
    CZaraRibbonPanelMenuBar::OnWindowPosChanging(lpwndpos);
}

void CZaraRibbonBackstageView::CancelHighlight()
{
    if (CZaraRibbonBar* pBar = GetParentRibbonBar())
        pBar->SetBackstageFocusReturned(TRUE);
}

BOOL CZaraRibbonBackstageView::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/)
{
    if (m_wndScrollBarVert.GetSafeHwnd() == nullptr || !m_wndScrollBarVert.IsWindowVisible())
        return FALSE;
    // An open popup menu swallows the wheel, so the page does not scroll away beneath it.
    if (CZaraPopupMenu::GetActive() != nullptr)
        return TRUE;
    // One line for each full notch of 120: a delta of -360 scrolls three lines down, while 60
    // gives 0 steps and scrolls nothing.
    const int nSteps = std::abs((int)zDelta) / WHEEL_DELTA;
    for (int i = 0; i < nSteps; ++i)
        OnVScroll(zDelta < 0 ? SB_LINEDOWN : SB_LINEUP, 0, &m_wndScrollBarVert);
    return TRUE;
}

void CZaraRibbonBackstageView::OnCancelMode()
{
    CZaraRibbonPanelMenuBar::OnCancelMode();
    if (m_pPanel != nullptr)
        m_pPanel->OnCancelMode();
}

void CZaraRibbonBackstageView::HideChild(CWnd* pChild)
{
    // Either cast may give null, and then that flag is left alone. ShowWindow sends its messages
    // before it returns, so the flags need to be up only around that call.
    auto* pRibbonStatus = DYNAMIC_DOWNCAST(CZaraRibbonStatusBar, pChild);
    auto* pStatus = DYNAMIC_DOWNCAST(CZaraStatusBar, pChild);
    if (pRibbonStatus != nullptr)
        pRibbonStatus->m_bTemporaryHidden = TRUE;
    if (pStatus != nullptr)
        pStatus->m_bNoLookNotify = TRUE;
    pChild->ShowWindow(SW_HIDE);
    if (pRibbonStatus != nullptr)
        pRibbonStatus->m_bTemporaryHidden = FALSE;
    if (pStatus != nullptr)
        pStatus->m_bNoLookNotify = FALSE;
}

BOOL CZaraRibbonBackstageView::OnShowBackstage(BOOL bShow)
{
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == nullptr)
        return TRUE;
    if (bShow) {
        m_lstHiddenWindows.RemoveAll();
        for (CWnd* pChild = pFrame->GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetNextWindow()) {
            // Windows that are already hidden are not recorded, so they are not brought up by
            // mistake when the view goes.
            if (pChild == this || pChild == pBar || !pChild->IsWindowVisible())
                continue;
            m_lstHiddenWindows.AddTail(pChild->GetSafeHwnd());
            // GetWindow may hand out a temporary CWnd, on which the casts in HideChild would fail
            // for a status bar. The permanent object is therefore preferred when there is one.
            CWnd* pPermanent = CWnd::FromHandlePermanent(pChild->GetSafeHwnd());
            HideChild(pPermanent != nullptr ? pPermanent : pChild);
        }
        // The view lies over the ribbon bar's window: the bar must not paint
        // into it while it shows.
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr && (pBar->GetStyle() & WS_CLIPSIBLINGS) == 0) {
            // A bar that already had the style is left alone and m_bBarClipSet stays FALSE, so
            // closing does not strip a style the view did not add.
            pBar->ModifyStyle(0, WS_CLIPSIBLINGS);
            m_bBarClipSet = TRUE;
        }
        SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        pFrame->RecalcLayout(TRUE);
    }
    if (auto* pZaraFrame = DYNAMIC_DOWNCAST(CZaraFrameWnd, pFrame)) {
        pZaraFrame->m_frameImpl.SetBackstageView(bShow ? this : nullptr);
        pZaraFrame->GetDockManager()->HideAllMiniFrames(!bShow);
    } else if (auto* pMDIFrame = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, pFrame)) {
        pMDIFrame->SetBackstageView(bShow ? this : nullptr);
        pMDIFrame->GetDockManager()->HideAllMiniFrames(!bShow);
        if (pMDIFrame->m_hWndMDIClient != nullptr)
            SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    if (pBar != nullptr) {
        pBar->OnBackstageMode(bShow);
        // The button tells the frame, whose handler may close the frame,
        // this view with it: nothing more is read then.
        if (!bShow && pBar->GetMainButton() != nullptr && !pBar->GetMainButton()->SetDroppedDown(nullptr))
            return FALSE;
    }
    // Position, size and activation stay as they are; SWP_FRAMECHANGED makes Windows work out the
    // frame's non-client area again for the new mode.
    pFrame->SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
        pBar->ForceRecalcLayout(TRUE);
        pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    }
    if (!bShow) {
        // Handles are kept rather than CWnd pointers, because temporary CWnd objects do not
        // outlive idle time. A window destroyed in the meantime is skipped by the IsWindow test.
        for (POSITION pos = m_lstHiddenWindows.GetHeadPosition(); pos != nullptr;) {
            const HWND hwnd = m_lstHiddenWindows.GetNext(pos);
            if (::IsWindow(hwnd))
                ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        }
        m_lstHiddenWindows.RemoveAll();
        if (m_bBarClipSet && pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
            pBar->ModifyStyle(WS_CLIPSIBLINGS, 0);
        m_bBarClipSet = FALSE;
        // Runs after the children are visible again, so that the layout can take them into
        // account.
        pFrame->RecalcLayout(TRUE);
    }
    return TRUE;
}
