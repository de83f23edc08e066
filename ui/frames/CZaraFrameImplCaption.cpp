// The current look applied to the frame's caption, border and region, and
// the maximised geometry of a frame that has lost its standard border.
// Under a look that does not draw frame captions every operation answers
// "not handled" and the frame keeps its default non-client processing.

#include "CZaraDockManager.h"
#include "CZaraAliveCheck.h"
#include "CZaraFrameCaptionButton.h"
#include "CZaraFrameImpl.h"

#include "ZaraFramesRibbonTable.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPopupMenu.h"
#include "CZaraShadowManager.h"
#include "CZaraVisualManager.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Desktop composition's non-client rendering policy.
const DWORD kDwmNcRenderingPolicy = 2;
// Both are values for the policy attribute above; that kDwmPolicyEnabled and the attribute's
// number are both 2 carries no meaning.
const DWORD kDwmPolicyDisabled = 1;
const DWORD kDwmPolicyEnabled = 2;

// The frame's own border beside a look-drawn caption.
const int kOwnBorder = 3;

// Takes the monitor nearest to the window, so a frame lying off every screen still gets one. On
// failure neither rectangle is written, and GetMaximizedRect falls back to the system's work area.
BOOL DefaultMonitorOf(HWND hwnd, RECT* pMonitor, RECT* pWork)
{
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    if (!::GetMonitorInfoW(::MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &mi))
        return FALSE;
    *pMonitor = mi.rcMonitor;
    *pWork = mi.rcWork;
    return TRUE;
}

// Resizes the frame by a pixel and back, so that Windows computes its
// non-client area anew.
void ForceFrameRecalc(CWnd* pFrame)
{
    CRect rect;
    pFrame->GetWindowRect(rect);
    const UINT nFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    // A change of size is what makes Windows ask for the client area again. A frame of 800 by 600
    // goes to 801 by 601 and then back to 800 by 600; SWP_NOMOVE makes the two zeros for the
    // position count for nothing.
    pFrame->SetWindowPos(nullptr, 0, 0, rect.Width() + 1, rect.Height() + 1, nFlags);
    pFrame->SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), nFlags);
}

}  // namespace

// GetMaximizedRect reaches the monitor through this pointer, so a replacement must fill both
// rectangles in screen coordinates whenever it returns TRUE.
BOOL (*CZaraFrameImpl::s_pfnMonitorOf)(HWND hwnd, RECT* pMonitor, RECT* pWork) = DefaultMonitorOf;

// Computed anew on each call from the current look and the frame's state. m_bIsOwnerDrawCaption
// holds the answer from the last time a look was applied, and the two differ while a new look is
// being applied.
BOOL CZaraFrameImpl::IsOwnerDrawCaption() const
{
    return CZaraVisualManager::GetInstance()->IsOwnerDrawFrameCaption() && !m_bIsOleInPlaceActive &&
           !m_bWindowsMenu;
}

// Brings shadow, border, region and geometry in line with the current look, then rebuilds the
// caption. FALSE means that the frame was destroyed on the way; from that point no member may be
// touched, which is why each step that sends messages is followed by a check.
BOOL CZaraFrameImpl::OnChangeVisualManager()
{
    // Every change of the frame's style, size or region may bring a caption
    // notice whose handler closes the frame.
    const CZaraAliveCheck alive(m_pFrame);
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    // While this is set OnStyleChanging ignores style changes, so the border taken off or put back
    // below is not recorded as a new wish for the frame and posts no further look change.
    m_bInApplyLook = TRUE;
    const BOOL bFullScreen = m_FullScreenMgr.IsFullScreen();
    // The style as it was on entry; the tests below rely on this copy even after ModifyStyle has
    // changed the window. Only the maximised case in the second branch reads the style again.
    const DWORD dwStyle = m_pFrame->GetStyle();

    const DWORD dwPolicy = pLook->IsDwmCaptionSupported() ? kDwmPolicyEnabled : kDwmPolicyDisabled;
    g_globalData.DwmSetWindowAttribute(m_pFrame->GetSafeHwnd(), kDwmNcRenderingPolicy, &dwPolicy, sizeof(dwPolicy));

    // Children, MDI child frames, in-place active and full-screen frames get no shadow. The last
    // line also refuses it to a frame whose styles are managed and which has neither a border nor
    // a sizing edge left.
    const BOOL bWantShadow = pLook->IsOwnerDrawCaptionEnabled() && !m_bIsMDIChildFrame && (dwStyle & WS_CHILD) == 0 &&
                             !m_bWindowsMenu && !m_bIsOleInPlaceActive && !bFullScreen &&
                             (m_bHasBorder || (dwStyle & WS_THICKFRAME) != 0 || !m_bStylesManaged);
    if (bWantShadow && g_globalData.m_bIsWin2000OrLater) {
        // The shadow object belongs to this class and is made anew on each change, since its
        // second argument depends on whether the frame has a sizing edge now.
        delete m_pShadow;
        m_pShadow = new CZaraShadowManager(m_pFrame, (dwStyle & WS_THICKFRAME) != 0);
        m_pShadow->Create(CSize(0, 0), -1, -1, 0, 0);
    } else if (bWantShadow) {
        g_globalUtils.SetClassShadow(m_pFrame, TRUE);
    }
    if (!bWantShadow) {
        if (!g_globalData.m_bIsWin2000OrLater)
            g_globalUtils.SetClassShadow(m_pFrame, FALSE);
        delete m_pShadow;
        m_pShadow = nullptr;
    }
    // Cleared only after the shadow test has read it. From here OnStyleChanging stays idle until
    // the flag is set again, as StripFrameStyles does.
    m_bStylesManaged = FALSE;

    // A full-screen frame keeps its style and region as they are and just has its non-client area
    // computed again.
    BOOL bRecalc = bFullScreen;
    if (!bFullScreen) {
        const BOOL bMaximized = m_pFrame->IsZoomed();
        if (IsOwnerDrawCaption()) {
            BOOL bBorderRemoved = FALSE;
            if ((dwStyle & WS_BORDER) != 0 && !m_bIsMDIChildFrame) {
                // Remembers that the frame had a border, since the style bit is about to go; the
                // other branch puts WS_BORDER back only when this is set.
                m_bHasBorder = TRUE;
                // SWP_FRAMECHANGED brings position messages, and UpdateWindowRegion would set a
                // region in the middle of the change. With this flag it returns at once, and the
                // region is set below when the border is gone.
                m_bInUpdateRegion = TRUE;
                m_pFrame->ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
                if (alive.IsGone())
                    return FALSE;
                m_bInUpdateRegion = FALSE;
                bBorderRemoved = TRUE;
            }
            CRect rectWindow;
            m_pFrame->GetWindowRect(rectWindow);
            // The look's region is an application's virtual: it may close the frame.
            const BOOL bWindowRgn = pLook->OnSetWindowRegion(m_pFrame, rectWindow.Size());
            if (alive.IsGone())
                return FALSE;
            // Stored only after the check, because the look's call may have destroyed the frame
            // and writing a member then would touch freed memory.
            m_bIsWindowRgn = bWindowRgn;
            // The frame leaves the maximised state and returns to it only if its geometry changed:
            // the border has just gone, or the last look did not draw the caption. Going from one
            // caption-drawing look to another leaves it maximised.
            if (bMaximized && (bBorderRemoved || !m_bIsOwnerDrawCaption) && !m_bIsMDIChildFrame) {
                // Windows computes the maximised size anew.
                m_pFrame->ShowWindow(pLook->IsOwnerDrawCaption() ? SW_RESTORE : SW_MINIMIZE);
                if (alive.IsGone())
                    return FALSE;
                m_pFrame->ShowWindow(SW_SHOWMAXIMIZED);
            }
        } else {
            BOOL bBorderAdded = FALSE;
            if ((dwStyle & WS_BORDER) == 0 && m_bHasBorder && !m_bIsMDIChildFrame) {
                m_bInUpdateRegion = TRUE;
                m_pFrame->ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
                if (alive.IsGone())
                    return FALSE;
                m_bInUpdateRegion = FALSE;
                bBorderAdded = TRUE;
            }
            if (m_bIsWindowRgn) {
                // Cleared before the call, as SetWindowRgn sends messages that may close the
                // frame. The null region gives the window back its full rectangle.
                m_bIsWindowRgn = FALSE;
                m_pFrame->SetWindowRgn(nullptr, TRUE);
                if (alive.IsGone())
                    return FALSE;
            }
            if (bMaximized && bBorderAdded && !m_bIsMDIChildFrame) {
                CRect rect;
                m_pFrame->GetWindowRect(rect);
                // CalcWindowRect widens the rectangle by the border and also lifts the top by a
                // caption's height, which the next step takes back. With a border of 8 and a
                // caption of 23, a top of 0 becomes -31 and then -8, so the frame overhangs by its
                // border alone.
                m_pFrame->CalcWindowRect(rect);
                if ((m_pFrame->GetStyle() & WS_CAPTION) == WS_CAPTION)
                    rect.top += ::GetSystemMetrics(SM_CYCAPTION);
                m_pFrame->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                       SWP_NOZORDER | SWP_NOACTIVATE);
            } else {
                // Without a new border on a maximised frame the size stays right, and the resize
                // by a pixel is enough.
                bRecalc = TRUE;
            }
        }
    }
    // The recalculation comes before UpdateCaption, so the buttons are laid out and painted on the
    // frame's final geometry.
    if (alive.IsAlive() && bRecalc)
        ForceFrameRecalc(m_pFrame);
    if (alive.IsAlive())
        UpdateCaption();
    if (alive.IsGone())
        return FALSE;
    // Kept for the next change of look, whose maximised case compares against it.
    m_bIsOwnerDrawCaption = IsOwnerDrawCaption();
    m_bLookOwnerDrawCaption = pLook->IsOwnerDrawCaption();
    m_bInApplyLook = FALSE;
    return TRUE;
}

// The rectangle is in window coordinates, with the origin at the frame's top left corner. For a
// window 800 wide, a border of 3 and a caption of 23 it is (3, 3, 797, 26). A frame with no
// caption bits and no remembered caption gets an empty one.
CRect CZaraFrameImpl::GetCaptionRect() const
{
    if ((m_pFrame->GetStyle() & WS_CAPTION) == 0 && !m_bHasCaption)
        return CRect(0, 0, 0, 0);
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    CSize border = g_globalUtils.CalcNcSize(m_pFrame);
    if (m_pFrame->IsIconic() || m_pFrame->IsZoomed())
        border = CSize(0, 0);
    else if (!pLook->IsDwmCaptionSupported() && pLook->IsOwnerDrawCaption() && !m_bIsMDIChildFrame)
        border = CSize(kOwnBorder, kOwnBorder);

    const int nCaptionHeight =
        ::GetSystemMetrics((m_pFrame->GetExStyle() & WS_EX_TOOLWINDOW) != 0 ? SM_CYSMCAPTION : SM_CYCAPTION);
    CRect rectWindow;
    m_pFrame->GetWindowRect(rectWindow);
    CRect rect(border.cx, border.cy, rectWindow.Width() - border.cx, border.cy + nCaptionHeight);
    // In a minimised frame the caption is inset at the sides and centred in height: with a window
    // 31 high and a caption of 23 it moves down by (31 - 23) / 2 = 4.
    if (m_pFrame->IsIconic()) {
        rect.DeflateRect(::GetSystemMetrics(SM_CXDLGFRAME), 0);
        rect.OffsetRect(0, (rectWindow.Height() - rect.Height()) / 2 - rect.top);
    }
    return rect;
}

// FALSE has two meanings here: the look does not draw this caption, or the frame was closed by the
// notice sent below. A caller that goes on to use the frame must check which one it was, as
// OnChangeVisualManager does.
BOOL CZaraFrameImpl::UpdateCaption()
{
    if (!IsOwnerDrawCaption())
        return FALSE;
    const DWORD dwStyle = m_pFrame->GetStyle();
    // The buttons are made once, while the list is empty; later calls just place them again. The
    // order of adding matters: LayoutCaptionButtons goes from right to left, so the close button,
    // at the head, ends up rightmost.
    if (m_lstCaptionSysButtons.IsEmpty() && m_pFrame->GetSystemMenu(FALSE) != nullptr && (dwStyle & WS_SYSMENU) != 0) {
        m_lstCaptionSysButtons.AddTail(new CZaraFrameCaptionButton(kHitClose));
        if (dwStyle & WS_MAXIMIZEBOX)
            m_lstCaptionSysButtons.AddTail(new CZaraFrameCaptionButton(kHitMaximize));
        if (dwStyle & WS_MINIMIZEBOX)
            m_lstCaptionSysButtons.AddTail(new CZaraFrameCaptionButton(kHitMinimize));
    }
    LayoutCaptionButtons();
    // The application hears of the new caption and may close the frame.
    const CZaraAliveCheck alive(m_pFrame);
    m_pFrame->SendMessage(ZARA_ONAFTERUPDATECAPTION);
    if (alive.IsGone())
        return FALSE;
    m_pFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
    return TRUE;
}

// The look may place the buttons itself by returning TRUE; the placing below is for looks that
// leave it to the frame.
void CZaraFrameImpl::LayoutCaptionButtons()
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const CRect rectCaption = GetCaptionRect();
    if (rectCaption.IsRectEmpty() || pLook->OnLayoutCaptionButtons(m_pFrame, m_lstCaptionSysButtons, rectCaption))
        return;
    CSize size = pLook->GetCaptionButtonSize();
    if (size == CSize(0, 0))
        size = g_globalUtils.GetSystemCaptionButtonSize(m_pFrame, SC_CLOSE);
    // Leaves at least two pixels of the caption's height free: a caption of 23 allows a button of
    // 21 at most.
    size.cy = std::min<LONG>(size.cy, rectCaption.Height() - 2);
    if (m_bIsMDIChildFrame && m_pFrame->IsIconic())
        size.cx = size.cy = std::min(size.cx, size.cy);

    const CSize offset = pLook->GetNcFrameOffset(m_pFrame);
    // Starts at the right edge and steps left by one width for each button. With the edge at 797,
    // no offset and a width of 30, close takes 767 to 797, maximise 737 to 767 and minimise 707 to
    // 737.
    int x = rectCaption.right + offset.cx - size.cx;
    int y = rectCaption.top + offset.cy;
    // Centres the buttons in height, 3 pixels down for a button of 17 in a caption of 23. In a
    // maximised frame they stay at the caption's top edge.
    if (!m_pFrame->IsZoomed() && rectCaption.Height() - size.cy >= 0)
        y += (rectCaption.Height() - size.cy) / 2;
    for (POSITION pos = m_lstCaptionSysButtons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CZaraFrameCaptionButton*>(m_lstCaptionSysButtons.GetNext(pos));
        pButton->SetRect(CRect(x, y, x + size.cx, y + size.cy));
        x -= size.cx;
    }
}

// Code 0 stands for "no button" in the hot and pressed members, so it ends the loop at once and
// yields null; callers can pass those members without testing them.
CZaraFrameCaptionButton* CZaraFrameImpl::GetCaptionButton(UINT nHit) const
{
    for (POSITION pos = m_lstCaptionSysButtons.GetHeadPosition(); pos != nullptr && nHit != 0;) {
        auto* pButton = static_cast<CZaraFrameCaptionButton*>(m_lstCaptionSysButtons.GetNext(pos));
        if (pButton->GetHitCode() == nHit)
            return pButton;
    }
    return nullptr;
}

// Null is accepted, so callers can pass the result of GetCaptionButton straight on.
void CZaraFrameImpl::RedrawCaptionButton(CZaraFrameCaptionButton* pButton)
{
    if (pButton == nullptr)
        return;
    // Only the button's part of the caption is painted again.
    m_rectRedraw = pButton->GetRect();
    // SendMessage returns after the painting is done, so OnNcPaint hands the look this rectangle
    // while it is still set. It is emptied afterwards, or later paints would be given a stale
    // button area.
    m_pFrame->SendMessage(WM_NCPAINT);
    m_rectRedraw.SetRectEmpty();
    m_pFrame->UpdateWindow();
}

// Non-client mouse messages carry screen coordinates already, so the point goes on unchanged,
// unlike in OnMouseMove.
void CZaraFrameImpl::OnNcMouseMove(UINT /*nHitTest*/, CPoint point)
{
    if (IsOwnerDrawCaption() && CZaraPopupMenu::GetActive() == nullptr)
        OnTrackCaptionButtons(point);
}

void CZaraFrameImpl::OnMouseMove(CPoint point)
{
    // Client-area moves matter only while the frame holds the capture, which OnTrackCaptionButtons
    // takes when a button becomes hot. They are how the frame learns that the cursor has left the
    // button.
    if (!IsOwnerDrawCaption() || CZaraPopupMenu::GetActive() != nullptr || CWnd::GetCapture() != m_pFrame)
        return;
    m_pFrame->ClientToScreen(&point);
    OnTrackCaptionButtons(point);
}

BOOL CZaraFrameImpl::IsCursorOverFrame(CPoint ptScreen) const
{
    // An MDI child's buttons answer only over the child itself, not over
    // a window that covers it.
    return !m_bIsMDIChildFrame || ::WindowFromPoint(ptScreen) == m_pFrame->GetSafeHwnd();
}

// Keeps the hot button, its highlight and the mouse capture in step with the cursor. Caption and
// icon hit codes match no button and so count as 0, as does a disabled button or one covered by
// another window.
void CZaraFrameImpl::OnTrackCaptionButtons(CPoint ptScreen)
{
    UINT nHot = OnNcHitTest(ptScreen);
    CZaraFrameCaptionButton* pButton = GetCaptionButton(nHot);
    if (pButton == nullptr || !pButton->m_bEnabled || !IsCursorOverFrame(ptScreen))
        nHot = 0;
    if (nHot != static_cast<UINT>(m_nHotSysButton)) {
        // The old button is looked up before the member is overwritten, so that its highlight can
        // be removed and painted away.
        CZaraFrameCaptionButton* pOld = GetCaptionButton(m_nHotSysButton);
        m_nHotSysButton = static_cast<int>(nHot);
        if (pOld != nullptr)
            pOld->m_bFocused = FALSE;
        if (pButton != nullptr && nHot != 0)
            pButton->m_bFocused = TRUE;
        RedrawCaptionButton(pOld);
        RedrawCaptionButton(nHot != 0 ? pButton : nullptr);
    }
    // A pressed button keeps the capture even when the cursor slides off it, so the release still
    // arrives at the frame and OnLButtonUp can end the press.
    if (m_nHitSysButton != 0)
        return;
    // Without the capture no move would arrive once the cursor is outside the frame, and the
    // button would stay highlighted. The capture goes back as soon as no button is hot.
    if (m_nHotSysButton != 0 && CWnd::GetCapture() != m_pFrame)
        m_pFrame->SetCapture();
    else if (m_nHotSysButton == 0 && CWnd::GetCapture() == m_pFrame)
        ::ReleaseCapture();
}

// Ends both hover and press and gives the capture back. FALSE means that the frame was destroyed
// meanwhile, and the caller must return without touching it.
BOOL CZaraFrameImpl::StopCaptionButtonsTracking()
{
    CZaraFrameCaptionButton* pHot = GetCaptionButton(m_nHotSysButton);
    CZaraFrameCaptionButton* pPressed = GetCaptionButton(m_nHitSysButton);
    // Cleared before the capture is released, so whatever the frame runs on losing it finds no hot
    // or pressed button. The two buttons were looked up first because their codes are lost here.
    m_nHotSysButton = m_nHitSysButton = 0;
    if (CWnd::GetCapture() == m_pFrame) {
        // The frame hears it lost the capture, and may close itself there.
        const CZaraAliveCheck alive(m_pFrame);
        ::ReleaseCapture();
        if (alive.IsGone())
            return FALSE;
    }
    for (CZaraFrameCaptionButton* pButton : {pHot, pPressed}) {
        if (pButton != nullptr)
            pButton->m_bFocused = pButton->m_bPushed = FALSE;
    }
    RedrawCaptionButton(pHot);
    // Usually the hot and the pressed button are the same one, which then needs a single repaint.
    if (pPressed != pHot)
        RedrawCaptionButton(pPressed);
    return TRUE;
}

// Marks the hot button as pressed; the command itself waits for OnLButtonUp. FALSE comes back only
// if the frame was destroyed while tracking was being stopped.
BOOL CZaraFrameImpl::OnLButtonDown(CPoint /*point*/)
{
    // An open popup menu has the mouse: the caption's buttons wait.
    if (!IsOwnerDrawCaption() || CZaraPopupMenu::GetActive() != nullptr || m_nHotSysButton == 0)
        return TRUE;
    // The check needs screen coordinates, so the cursor is asked for its position and the
    // message's point is left unused.
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    if (!IsCursorOverFrame(ptCursor))
        return StopCaptionButtonsTracking();
    m_nHitSysButton = m_nHotSysButton;
    CZaraFrameCaptionButton* pButton = GetCaptionButton(m_nHitSysButton);
    if (pButton != nullptr) {
        pButton->m_bPushed = TRUE;
        RedrawCaptionButton(pButton);
    }
    return TRUE;
}

// Carries out a button's command only if the mouse is released over the button that was pressed;
// sliding off before the release cancels it. FALSE means that the frame is gone.
BOOL CZaraFrameImpl::OnLButtonUp(CPoint /*point*/)
{
    // Copied because StopCaptionButtonsTracking sets the member to 0; the comparison with the hot
    // button is made before that call for the same reason.
    const UINT nPressed = static_cast<UINT>(m_nHitSysButton);
    if (!IsOwnerDrawCaption() || CZaraPopupMenu::GetActive() != nullptr ||
        (nPressed != kHitClose && nPressed != kHitMaximize && nPressed != kHitMinimize))
        return TRUE;
    const BOOL bOverPressed = static_cast<UINT>(m_nHotSysButton) == nPressed;
    if (!StopCaptionButtonsTracking())
        return FALSE;
    if (!bOverPressed)
        return TRUE;
    UINT nCommand = SC_CLOSE;
    // The maximise and minimise buttons also undo their own state: on a frame that is already
    // maximised, the maximise button sends SC_RESTORE.
    if (nPressed == kHitMaximize)
        nCommand = m_pFrame->IsZoomed() ? SC_RESTORE : SC_MAXIMIZE;
    else if (nPressed == kHitMinimize)
        nCommand = m_pFrame->IsIconic() ? SC_RESTORE : SC_MINIMIZE;
    else {
        // A window warned of the close may close the frame itself.
        const CZaraAliveCheck alive(m_pFrame);
        m_pFrame->SendMessageToDescendants(ZARA_PRECLOSEFRAME, 0, 0, TRUE, TRUE);
        if (alive.IsGone())
            return FALSE;
    }
    // Posted and not sent, so the command, which may destroy the frame, runs after this handler
    // has returned.
    m_pFrame->PostMessage(WM_SYSCOMMAND, nCommand);
    return TRUE;
}

// Gives the frame the look's region for its new size. TRUE also covers the cases with nothing to
// do; FALSE says that the frame was destroyed.
BOOL CZaraFrameImpl::UpdateWindowRegion(const WINDOWPOS* pPos)
{
    if (m_bInUpdateRegion || m_bIsOleInPlaceActive || pPos == nullptr)
        return TRUE;
    // A plain move leaves the region valid, as it is relative to the window. A frame change may
    // need a new one even at the same size.
    if ((pPos->flags & SWP_NOSIZE) != 0 && (pPos->flags & SWP_FRAMECHANGED) == 0)
        return TRUE;
    if (!IsOwnerDrawCaption())
        return TRUE;
    // Setting a region sends position messages that may lead back here; the flag stops that
    // recursion.
    m_bInUpdateRegion = TRUE;
    // The docking layout is held off while the region changes, and the earlier setting is put
    // back, so a layout that was already disabled stays disabled.
    const BOOL bLayout = m_pDockManager != nullptr && m_pDockManager->IsLayoutEnabled();
    if (m_pDockManager != nullptr)
        m_pDockManager->EnableLayout(FALSE);
    // The look's region is an application's virtual, and setting it sends
    // the frame messages: either may close the frame.
    const CZaraAliveCheck alive(m_pFrame);
    const BOOL bWindowRgn = CZaraVisualManager::GetInstance()->OnSetWindowRegion(m_pFrame, CSize(pPos->cx, pPos->cy));
    if (alive.IsGone())
        return FALSE;
    m_bIsWindowRgn = bWindowRgn;
    if (m_pDockManager != nullptr)
        m_pDockManager->EnableLayout(bLayout);
    m_bInUpdateRegion = FALSE;
    return TRUE;
}

// FALSE leaves the painting to the default processing. The rectangle is empty except while
// RedrawCaptionButton is repainting one button.
BOOL CZaraFrameImpl::OnNcPaint()
{
    if (!IsOwnerDrawCaption())
        return FALSE;
    return CZaraVisualManager::GetInstance()->OnNcPaint(m_pFrame, m_lstCaptionSysButtons, m_rectRedraw);
}

// Turns the window rectangle in rgrc[0] into the client rectangle. TRUE means that the result is
// complete; FALSE means that it has only been corrected beforehand and the standard borders are
// still to be taken off.
BOOL CZaraFrameImpl::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* lpncsp)
{
    if (lpncsp == nullptr)
        return FALSE;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const BOOL bOwnerDraw = IsOwnerDrawCaption();
    RECT& rect = lpncsp->rgrc[0];
    // A forced layout resizes a maximised frame by a pixel and back: its
    // client area keeps the maximised geometry meanwhile.
    const BOOL bMaximized = m_pFrame->IsZoomed() || g_globalUtils.m_bForcedLayoutMaximized;
    // Where the look paints the frame's borders a ribbon status bar runs
    // down over the bottom one.
    const BOOL bLookBorders = bOwnerDraw && !bMaximized && !m_pFrame->IsIconic() && m_bHasBorder;
    auto pfnOverBorder = zara::FramesRibbon().pfnStatusBarOverBottomBorder;
    const BOOL bBarOverBorder = pfnOverBorder != nullptr && pfnOverBorder(m_pFrame, bLookBorders);
    // A ribbon that draws the caption sits at the top of the client area:
    // the frame keeps its borders only, the look's own ones when it draws them.
    auto pfnReplaced = zara::FramesRibbon().pfnIsCaptionReplaced;
    if (pfnReplaced != nullptr && !m_pFrame->IsIconic() && pfnReplaced(m_pFrame)) {
        CSize border = g_globalUtils.CalcNcSize(m_pFrame);
        if (bOwnerDraw && !pLook->IsDwmCaptionSupported() && pLook->IsOwnerDrawCaption() && !bMaximized &&
            m_bHasBorder)
            border = CSize(kOwnBorder, kOwnBorder);
        ::InflateRect(&rect, -border.cx, -border.cy);
        // Cancels the inset at the bottom: with a border of 3 a bottom edge of 600 went to 597 and
        // returns to 600, so the client area covers the bottom border.
        if (bBarOverBorder)
            rect.bottom += border.cy;
        return TRUE;
    }
    // WS_CAPTION consists of WS_BORDER and WS_DLGFRAME. With WS_BORDER taken off by the look
    // Windows no longer reserves room for a caption, so its height is added here.
    if (bOwnerDraw && m_bHasCaption)
        rect.top += ::GetSystemMetrics(SM_CYCAPTION);
    const CSize border = g_globalUtils.CalcNcSize(m_pFrame);
    const BOOL bOwnBorder = pLook->IsOwnerDrawFrameCaption() && !pLook->IsDwmCaptionSupported() &&
                            pLook->IsOwnerDrawCaption() && !bMaximized && !m_bWindowsMenu &&
                            !m_bIsOleInPlaceActive && m_bHasBorder;
    // Corrects for the standard border that the default processing still takes off. With a
    // standard border of 8 the left edge moves by 3 - 8 = -5, and after those 8 it ends 3 pixels
    // in.
    if (bOwnBorder) {
        rect.left += kOwnBorder - border.cx;
        rect.right -= kOwnBorder - border.cx;
        rect.top += kOwnBorder - border.cy;
        rect.bottom -= kOwnBorder - border.cy;
    }
    // The bottom border the bar takes is given back to the client area.
    if (bBarOverBorder)
        rect.bottom += bOwnBorder ? kOwnBorder : border.cy;
    // A maximised frame with a look-drawn caption is held to the work area by OnGetMinMaxInfo and
    // has no overhanging border to remove, so the default processing must not take one off.
    return bMaximized && bOwnerDraw;
}

// Takes a screen point and returns a button's code, HTSYSMENU, HTCAPTION or 0. Zero means "not
// handled" and covers the sizing borders and the client area as well.
UINT CZaraFrameImpl::OnNcHitTest(CPoint point)
{
    if (!IsOwnerDrawCaption())
        return 0;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const BOOL bIconic = m_pFrame->IsIconic(), bZoomed = m_pFrame->IsZoomed();
    CSize border = g_globalUtils.CalcNcSize(m_pFrame);
    if (bIconic)
        border = CSize(0, 0);
    else if (!pLook->IsDwmCaptionSupported() && pLook->IsOwnerDrawCaption())
        border = CSize(kOwnBorder, kOwnBorder);
    const int nCaptionHeight = bIconic ? 0 : ::GetSystemMetrics(SM_CYCAPTION);

    // Moves the point from client to window coordinates, in which the buttons and the caption are
    // kept. With a border of 3 and a caption of 23, client point (10, -15) becomes (13, 11). A
    // maximised frame has no border there, so it is taken off again.
    m_pFrame->ScreenToClient(&point);
    point.Offset(border.cx, border.cy + nCaptionHeight);
    if (bZoomed)
        point.Offset(-border.cx, -border.cy);

    // The buttons lie inside the caption rectangle, so they must be tested before it.
    for (POSITION pos = m_lstCaptionSysButtons.GetHeadPosition(); pos != nullptr;) {
        CZaraFrameCaptionButton* pButton = static_cast<CZaraFrameCaptionButton*>(m_lstCaptionSysButtons.GetNext(pos));
        if (pButton->GetRect().PtInRect(point))
            return pButton->GetHitCode();
    }
    const CRect rectCaption = GetCaptionRect();
    if (!rectCaption.PtInRect(point))
        return 0;
    if ((m_pFrame->GetStyle() & WS_SYSMENU) == 0)
        return HTCAPTION;
    // The left end of the caption counts as the system menu's icon. With the caption starting at 3
    // and a small icon of 16, every x below 21 gives HTSYSMENU.
    const int nIconRight =
        rectCaption.left + ::GetSystemMetrics(SM_CXSMICON) + 2 + (bZoomed ? border.cx : 0);
    return point.x < nIconRight ? HTSYSMENU : HTCAPTION;
}

// TRUE tells the caller that the look has dealt with the activation. When the desktop draws the
// caption the answer is FALSE, even if the look updated its state, so the default processing still
// runs.
BOOL CZaraFrameImpl::OnNcActivate(BOOL bActive)
{
    if (m_bIsOleInPlaceActive)
        return FALSE;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    if (!m_pFrame->IsWindowVisible()) {
        if (!m_bIsLoadingFrame)
            pLook->ResetFrameActiveState(m_pFrame);
        return FALSE;
    }
    // The look records the new state before the redraw below, which paints the caption at once and
    // would otherwise show the old one.
    const BOOL bHandled = pLook->OnUpdateNcActiveState(m_pFrame, bActive);
    if (IsOwnerDrawCaption()) {
        // The empty rectangle keeps the client area out of the repaint; only the frame is meant.
        CRect rectEmpty(0, 0, 0, 0);
        m_pFrame->RedrawWindow(rectEmpty, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
    }
    ShowShadow(bActive);
    return bHandled && !pLook->IsDwmCaptionSupported();
}

void CZaraFrameImpl::OnSetText(LPCTSTR /*lpszText*/)
{
    // Only a ribbon's caption shows the text itself.
}

// Computes the maximised place relative to the monitor's corner, as MINMAXINFO expects it. With a
// monitor starting at 1920 and a work area from 1980 to 3840, left is 60 and right 1920.
void CZaraFrameImpl::GetMaximizedRect(CRect& rect) const
{
    CRect rectMonitor, rectWork;
    if (s_pfnMonitorOf(m_pFrame->GetSafeHwnd(), &rectMonitor, &rectWork)) {
        rect.left = abs(rectWork.left - rectMonitor.left);
        rect.top = abs(rectWork.top - rectMonitor.top);
        rect.right = rect.left + rectWork.Width();
        rect.bottom = rect.top + rectWork.Height();
    } else {
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rect, 0);
    }
    // The search for auto-hide task bars is made once and its result shared through the global
    // data; it runs again only if the flag is cleared.
    if (!g_globalData.m_bAutoHideTaskBarsChecked) {
        g_globalData.DetectAutoHideTaskBars();
        g_globalData.m_bAutoHideTaskBarsChecked = TRUE;
    }
    // An auto-hide task bar stays reachable.
    const int nEdges = g_globalData.m_nAutoHideTaskBarEdges;
    const int kFree = 2;
    // Each bit stands for an edge with a hidden task bar: 1 left, 2 right, 4 top, 8 bottom. Two
    // pixels stay uncovered there, so with a value of 8 a bottom of 1080 becomes 1078.
    if (nEdges & 1)
        rect.left += kFree;
    if (nEdges & 2)
        rect.right -= kFree;
    if (nEdges & 4)
        rect.top += kFree;
    if (nEdges & 8)
        rect.bottom -= kFree;
}

void CZaraFrameImpl::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    // A frame that still has WS_BORDER keeps the maximised geometry Windows computes for it.
    if ((m_pFrame->GetStyle() & WS_BORDER) != 0 || lpMMI == nullptr)
        return;
    CRect rect;
    GetMaximizedRect(rect);
    if (rect != m_rectMaximized)
        SetMaximizedRect(rect);
    lpMMI->ptMaxPosition = rect.TopLeft();
    lpMMI->ptMaxSize = CPoint(rect.Width(), rect.Height());
}

// Limits a proposed size to the maximised one; either pointer may be null. It does not test
// whether the frame is maximised, so the limit applies to any size passed in. FALSE means that the
// frame has its standard border and nothing was changed.
BOOL CZaraFrameImpl::OnWindowPosChanging(int* pcx, int* pcy)
{
    if ((m_pFrame->GetStyle() & WS_BORDER) != 0)
        return FALSE;
    CRect rect;
    GetMaximizedRect(rect);
    if (rect != m_rectMaximized)
        SetMaximizedRect(rect);
    if (pcx != nullptr)
        *pcx = std::min(*pcx, rect.Width());
    if (pcy != nullptr)
        *pcy = std::min(*pcy, rect.Height());
    return TRUE;
}

// Records what a managed style change does to the caption and border, so that later code knows of
// them even when the look has taken WS_BORDER off. TRUE means that one of the two changed.
BOOL CZaraFrameImpl::OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    if (!m_bStylesManaged || m_bInApplyLook || m_bWindowsMenu || m_bIsMDIChildFrame || nStyleType != GWL_STYLE ||
        lpStyleStruct == nullptr)
        return FALSE;
    const DWORD dwOld = lpStyleStruct->styleOld, dwNew = lpStyleStruct->styleNew;
    BOOL bChanged = FALSE;
    // Either bit of WS_CAPTION counts as a caption here, so losing WS_BORDER alone leaves the
    // caption flag as it was while the border flag below changes.
    const BOOL bCaptionOld = (dwOld & WS_CAPTION) != 0, bCaptionNew = (dwNew & WS_CAPTION) != 0;
    if (bCaptionOld != bCaptionNew) {
        m_bHasCaption = bCaptionNew;
        bChanged = TRUE;
    }
    const BOOL bBorderOld = (dwOld & WS_BORDER) != 0, bBorderNew = (dwNew & WS_BORDER) != 0;
    if (bBorderOld != bBorderNew) {
        m_bHasBorder = bBorderNew;
        bChanged = TRUE;
    }
    // Posted because the style is still changing at this point; the look is applied again once the
    // change is complete.
    if (bChanged)
        m_pFrame->PostMessage(ZARA_CHANGEVISUALMANAGER);
    return bChanged;
}

// Takes parts of the frame's styles away or gives them back. In dwWhat, 2 stands for the border
// and sizing edge and 1 for the caption and system menu, so 3 removes both groups; with bRestore
// it is ignored.
void CZaraFrameImpl::StripFrameStyles(BOOL bRestore, DWORD dwWhat)
{
    const UINT nFlags = SWP_FRAMECHANGED | SWP_SHOWWINDOW;
    if (bRestore) {
        if (m_dwStrippedStyles != 0) {
            // Set before ModifyStyle, because OnStyleChanging records the change only while this
            // flag is on.
            m_bStylesManaged = TRUE;
            m_pFrame->ModifyStyle(0, m_dwStrippedStyles, nFlags);
        }
        m_dwStrippedStyles = 0;
        return;
    }
    if (dwWhat == 0)
        return;
    const DWORD dwStyle = m_pFrame->GetStyle();
    m_dwStrippedStyles = 0;
    if (dwWhat & 2) {
        // The remembered border counts as well as the style bit: a look that draws the caption has
        // already removed WS_BORDER, and the restore must still bring it back.
        if ((dwStyle & WS_BORDER) != 0 || m_bHasBorder)
            m_dwStrippedStyles |= WS_BORDER;
        if (dwStyle & WS_THICKFRAME)
            m_dwStrippedStyles |= WS_THICKFRAME;
    }
    if (dwWhat & 1) {
        if ((dwStyle & WS_CAPTION) == WS_CAPTION || m_bHasCaption)
            m_dwStrippedStyles |= WS_CAPTION;
        if (dwStyle & WS_SYSMENU)
            m_dwStrippedStyles |= WS_SYSMENU;
    }
    if (m_dwStrippedStyles != 0) {
        m_bStylesManaged = TRUE;
        m_pFrame->ModifyStyle(m_dwStrippedStyles, 0, nFlags);
    }
}

void CZaraFrameImpl::OnSysCommand(UINT nID, LPARAM /*lParam*/)
{
    // Windows uses the low four bits of the command for itself, so they are masked off before the
    // comparison. The shadow is a separate object and has to be hidden explicitly when the frame
    // is minimised.
    if ((nID & 0xFFF0) == SC_MINIMIZE && m_pShadow != nullptr)
        m_pShadow->UpdateVisibility(FALSE);
}
