// How a desktop alert comes and goes: the show and hide animations, their
// frames, the auto-close and hover timers and the window's opacity.

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraPopupDlg.h"
#include "CZaraPopupWindow.h"
#include "CZaraShadowWnd.h"

#include <afxext.h>

#include <algorithm>

namespace popup_window_anim_impl {

// A bottom-up 32-bit DIB section.
HBITMAP CreateDib(int cx, int cy, COLORREF** ppBits)
{
    return CZaraDrawManager::CreateBitmap32(CSize(cx, cy), reinterpret_cast<void**>(ppBits));
}

}  // namespace popup_window_anim_impl

// ANIM_SYSTEM is resolved on each call: without menu animation it gives ANIM_NONE, with the fade
// effect ANIM_FADE, otherwise ANIM_SLIDE. It does not yield ANIM_UNFOLD.
int CZaraPopupWindow::GetAnimationKind() const
{
    if (m_nAnimationKind != ANIM_SYSTEM)
        return m_nAnimationKind;
    if (!g_globalData.m_bMenuAnimation)
        return ANIM_NONE;
    return g_globalData.m_bMenuFadeEffect ? ANIM_FADE : ANIM_SLIDE;
}

int CZaraPopupWindow::StepInterval() const
{
    // The interval divides the elapsed time: one of 0 or less is the
    // shortest there is.
    return std::max(m_nStepInterval, 1);
}

BOOL CZaraPopupWindow::LayeredConditions() const
{
    // An opacity of 255 needs no layering, so an opaque window keeps its ordinary style.
    return g_globalData.m_bLayeredWindows && g_globalData.m_nBitsPerPixel > 8 && m_nOpacity != 255;
}

void CZaraPopupWindow::ApplyAlpha(BYTE nAlpha, BOOL bToShadow)
{
    // The style comes first: SetLayeredWindowAttributes fails on a window that is not layered.
    ModifyStyleEx(0, WS_EX_LAYERED);
    g_globalData.SetLayeredWindowAttributes(GetSafeHwnd(), 0, nAlpha, LWA_ALPHA);
    if (bToShadow && m_pWndShadow != nullptr && m_pWndShadow->GetSafeHwnd() != nullptr)
        m_pWndShadow->SetAlpha(nAlpha);
}

void CZaraPopupWindow::ShowButtons(int nCmdShow)
{
    for (CZaraPopupWndButton* pButton : {&m_btnClose, &m_btnPin, &m_btnOptions})
        if (pButton->GetSafeHwnd() != nullptr)
            pButton->ShowWindow(nCmdShow);
}

void CZaraPopupWindow::ShowShadow()
{
    if (m_pWndShadow == nullptr || m_pWndShadow->GetSafeHwnd() == nullptr)
        return;
    m_pWndShadow->UpdatePosition();
    // Keeps OnHoverTimer from showing the shadow again.
    m_bShadowShown = TRUE;
}

void CZaraPopupWindow::ShowDialogFinished()
{
    if (m_pDialog == nullptr || m_pDialog->GetSafeHwnd() == nullptr)
        return;
    // SWP_NOREDRAW and the validation show the dialog without a paint of its own. After a show
    // animation, the RedrawWindow that ends OnAnimationStep paints it with the other children.
    m_pDialog->SetWindowPos(nullptr, 0, 0, 0, 0,
                            SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_pDialog->ValidateRect(nullptr);
}

// Sets the start state of a show or a hide and starts the timer; OnAnimationStep does the moving.
// Where nothing can be animated, the end state is reached at once: a hide closes the window, a
// show brings up buttons, shadow and dialog and starts the auto-close delay.
void CZaraPopupWindow::StartAnimation(BOOL bShow)
{
    const int nKind = GetAnimationKind();
    if (nKind == ANIM_NONE || g_globalData.m_bRemoteSession ||
        (nKind == ANIM_FADE && g_globalData.m_nBitsPerPixel <= 8)) {
        if (!bShow) {
            // The object deletes itself with its window, so nothing of it may be used after this
            // call.
            SendMessage(WM_CLOSE);
            return;
        }
        ShowButtons(SW_SHOWNOACTIVATE);
        ShowShadow();
        m_bAnimationFinished = TRUE;
        if (LayeredConditions())
            ModifyStyleEx(0, WS_EX_LAYERED);
        if (m_nAutoCloseDelay > 0)
            StartTimer(kTimerAutoClose, static_cast<UINT>(m_nAutoCloseDelay));
        ShowDialogFinished();
        if (LayeredConditions())
            ApplyAlpha(m_nOpacity, TRUE);
        return;
    }

    m_bAnimationFinished = FALSE;
    m_bClosing = !bShow;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    const CRect rectWork = s_pfnGetWorkArea(nullptr);
    // The half of the work area that holds the top-left corner decides which edges stay put. With
    // a work area from 0 to 1920, a window at left = 1600 is not below 960, so it keeps its right
    // edge and grows to the left.
    m_bAnchorLeft = rectWindow.left < (rectWork.left + rectWork.right) / 2;
    m_bAnchorTop = rectWindow.top < (rectWork.top + rectWork.bottom) / 2;
    m_nFadePercent = m_bClosing ? 100 : 0;
    m_nFadeStep = m_bClosing ? -5 : 5;

    // At least 1, since both are divisors below.
    const int W = std::max(m_nFullWidth, 1);
    const int H = std::max(m_nFullHeight, 1);
    // The shorter side moves 10 pixels a step and the longer one in proportion, so that both
    // arrive at about the same time: 300 by 120 gives steps of 25 and 10, twelve of each.
    if (W > H) {
        m_nHeightStep = 10;
        m_nWidthStep = std::max(1, 10 * W / H);
    } else {
        m_nWidthStep = 10;
        m_nHeightStep = std::max(1, 10 * H / W);
    }
    m_nAnimWidth = m_nFullWidth;
    m_nAnimHeight = m_nFullHeight;
    // Unfolding starts with one step of both sides, sliding with the full width and one step of
    // height. Fading and every hide start from the full size.
    if (bShow && nKind == ANIM_UNFOLD) {
        m_nAnimWidth = m_nWidthStep;
        m_nAnimHeight = m_nHeightStep;
    } else if (bShow && nKind == ANIM_SLIDE) {
        m_nAnimHeight = m_nHeightStep;
    }
    // The frames show a captured picture of the dialog; the real one stays hidden until
    // ShowDialogFinished.
    if (m_pDialog != nullptr && m_pDialog->GetSafeHwnd() != nullptr && m_pDialog->IsWindowVisible())
        m_pDialog->ShowWindow(SW_HIDE);
    StartTimer(kTimerAnimation, static_cast<UINT>(StepInterval()));
    // Lets the first step measure from this start and not from an earlier animation.
    s_nLastAnimTime = s_pfnClock();
}

// Ends a completed show, and also a hide called off by the mouse, which is why the closing flag is
// cleared and the auto-close delay starts afresh.
void CZaraPopupWindow::FinishAnimation()
{
    m_nAnimWidth = m_nFullWidth;
    m_nAnimHeight = m_nFullHeight;
    StopTimer(kTimerAnimation);
    ShowButtons(SW_SHOWNOACTIVATE);
    // Under the mouse the window stays opaque; OnHoverTimer restores m_nOpacity once the mouse has
    // left.
    if (LayeredConditions())
        ApplyAlpha(m_bMouseOver ? 255 : m_nOpacity, TRUE);
    ShowShadow();
    ShowDialogFinished();
    m_bAnimationFinished = TRUE;
    m_bClosing = FALSE;
    for (CZaraPopupWndButton* pButton : {&m_btnClose, &m_btnPin, &m_btnOptions})
        if (pButton->GetSafeHwnd() != nullptr)
            pButton->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (m_nAutoCloseDelay > 0)
        StartTimer(kTimerAutoClose, static_cast<UINT>(m_nAutoCloseDelay));
}

void CZaraPopupWindow::OnAnimationStep()
{
    if (m_bAnimationFinished)
        return;
    const int nKind = GetAnimationKind();
    const clock_t now = s_pfnClock();
    // The size follows the elapsed time, so late timer messages make larger steps instead of a
    // slower animation. With an interval of 30, 47 ticks give 1.57 + 0.5, cut to 2 steps, and 14
    // ticks give none.
    int nSteps = static_cast<int>(static_cast<double>(now - s_nLastAnimTime) / StepInterval() + 0.5);
    if (m_bClosing)
        nSteps = -nSteps;

    if (nKind == ANIM_UNFOLD) {
        m_nAnimWidth += nSteps * m_nWidthStep;
        m_nAnimHeight += nSteps * m_nHeightStep;
    } else if (nKind == ANIM_SLIDE) {
        m_nAnimHeight += nSteps * m_nHeightStep;
    } else if (nKind == ANIM_FADE) {
        // Fading moves 5 points a timer message whatever the time: up from 0 until it passes 100,
        // or down from 100 to 50 in ten messages.
        m_nFadePercent += m_nFadeStep;
        if (m_nFadePercent > nSteps * m_nFadeStep + 100)
            m_nFadePercent = 101;
    }
    // Several steps at once can overshoot, so the size is held between nothing and the full size.
    m_nAnimWidth = std::min(std::max(m_nAnimWidth, 0), m_nFullWidth);
    m_nAnimHeight = std::min(std::max(m_nAnimHeight, 0), m_nFullHeight);

    // A hide is over when one side has shrunk to nothing or the fade is half way. The close may
    // delete the object, hence the immediate return.
    if (m_bClosing && !m_bMouseOver &&
        (m_nAnimWidth == 0 || m_nAnimHeight == 0 || (nKind == ANIM_FADE && m_nFadePercent <= 50))) {
        SendMessage(WM_CLOSE);
        return;
    }
    // The mouse completes either direction at once. Unfolding is also done when the width alone is
    // full, because the height step is rounded down: at 110 by 250 the steps are 10 and 22, so a
    // width of 110 meets a height of 242, and FinishAnimation supplies the rest.
    const BOOL bComplete = (nKind != ANIM_FADE && m_nAnimHeight >= m_nFullHeight && m_nAnimWidth >= m_nFullWidth) ||
                           (nKind == ANIM_UNFOLD && m_nAnimWidth >= m_nFullWidth) ||
                           (nKind == ANIM_FADE && m_nFadePercent > 100) || m_bMouseOver;
    // A closing called off ends the closing flag: the window it shrank still
    // has to grow back to its full size here.
    const BOOL bWasClosing = m_bClosing;
    if (bComplete)
        FinishAnimation();
    // A hide shrinks the window itself, holding the anchored edges in place; a show only repaints
    // a growing picture inside the full-size window.
    if (bWasClosing && nKind != ANIM_FADE) {
        CRect rectWindow;
        GetWindowRect(rectWindow);
        const int x = m_bAnchorLeft ? rectWindow.left : rectWindow.right - m_nAnimWidth;
        const int y = m_bAnchorTop ? rectWindow.top : rectWindow.bottom - m_nAnimHeight;
        SetWindowPos(nullptr, x, y, m_nAnimWidth, m_nAnimHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    s_nLastAnimTime = now;
}

void CZaraPopupWindow::FreeAnimationBitmaps()
{
    m_bmpBack.DeleteObject();
    m_bmpImage.DeleteObject();
    m_bmpBlend.DeleteObject();
    // The pointers lead into the bitmaps just deleted, so they must go with them.
    m_pBitsBack = m_pBitsImage = m_pBitsBlend = nullptr;
}

void CZaraPopupWindow::DrawAnimationFrame(CDC* pDC)
{
    using namespace popup_window_anim_impl;
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(pDC))
        return;
    const int nKind = GetAnimationKind();
    const int W = m_nFullWidth;
    const int H = m_nFullHeight;
    CRect rectClient;
    GetClientRect(rectClient);

    // The first frame captures the pictures; a filled m_bmpImage tells later frames to reuse them.
    if (m_bmpImage.GetSafeHandle() == nullptr) {
        if (nKind == ANIM_FADE || g_globalData.m_nBitsPerPixel > 8) {
            HBITMAP hBack = CreateDib(W, H, &m_pBitsBack);
            HBITMAP hImage = CreateDib(W, H, &m_pBitsImage);
            HBITMAP hBlend = CreateDib(W, H, &m_pBitsBlend);
            if (hBack == nullptr || hImage == nullptr || hBlend == nullptr) {
                for (HBITMAP h : {hBack, hImage, hBlend})
                    if (h != nullptr)
                        ::DeleteObject(h);
                // m_bmpImage is still empty here, so the next frame tries the capture again.
                m_pBitsBack = m_pBitsImage = m_pBitsBlend = nullptr;
                return;
            }
            m_bmpBack.Attach(hBack);
            m_bmpImage.Attach(hImage);
            m_bmpBlend.Attach(hBlend);
            CBitmap* pOld = dcMem.SelectObject(&m_bmpBack);
            dcMem.BitBlt(0, 0, W, H, pDC, rectClient.left, rectClient.top, SRCCOPY);
            dcMem.SelectObject(pOld);
            ::GdiFlush();
            // The image starts as a copy of the background, so pixels that the printing below
            // leaves alone still show what was there. GDI may batch its drawing, hence the flush
            // before the bits are read.
            std::copy(m_pBitsBack, m_pBitsBack + static_cast<size_t>(W) * H, m_pBitsImage);
        } else {
            m_bmpImage.CreateCompatibleBitmap(pDC, W, H);
        }
        if (LayeredConditions())
            ApplyAlpha(m_nOpacity, FALSE);
        CBitmap* pOld = dcMem.SelectObject(&m_bmpImage);
        SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(dcMem.GetSafeHdc()),
                    PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
        // Only after the print, which draws visible children: the buttons are now in the picture
        // and must not stand over the moving frames.
        ShowButtons(SW_HIDE);
        if (m_pDialog != nullptr && m_pDialog->GetSafeHwnd() != nullptr) {
            CRect rectDlg;
            m_pDialog->GetWindowRect(rectDlg);
            ScreenToClient(rectDlg);
            // The hidden dialog is missing from the window's print and is printed separately, with
            // the origin moved to its place: at (4, 20) in the client area, its own (0, 0) lands
            // there.
            const CPoint ptOld = dcMem.SetViewportOrg(rectDlg.TopLeft());
            m_pDialog->SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(dcMem.GetSafeHdc()),
                                   PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
            dcMem.SetViewportOrg(ptOld);
        }
        dcMem.SelectObject(pOld);
    }

    if (nKind == ANIM_UNFOLD || nKind == ANIM_SLIDE) {
        CBitmap* pOld = dcMem.SelectObject(&m_bmpImage);
        // The copy starts at the picture's top-left corner whatever the anchor, so the picture
        // seems to move in from the anchored edge. With a client bottom of 120 and a height of 30,
        // its first 30 rows appear from y = 90.
        const int x = m_bAnchorLeft ? rectClient.left : rectClient.right - m_nAnimWidth;
        const int y = m_bAnchorTop ? rectClient.top : rectClient.bottom - m_nAnimHeight;
        pDC->BitBlt(x, y, m_nAnimWidth, m_nAnimHeight, &dcMem, 0, 0, SRCCOPY);
        dcMem.SelectObject(pOld);
    } else if (nKind == ANIM_FADE && m_pBitsBlend != nullptr) {
        ::GdiFlush();
        const size_t n = static_cast<size_t>(W) * H;
        // Each frame mixes the two untouched captures, not the previous blend, so rounding errors
        // do not add up.
        for (size_t i = 0; i < n; ++i)
            m_pBitsBlend[i] =
                CZaraDrawManager::MixColorsPercent(m_pBitsBack[i], m_pBitsImage[i], 100 - m_nFadePercent);
        CBitmap* pOld = dcMem.SelectObject(&m_bmpBlend);
        pDC->BitBlt(rectClient.left, rectClient.top, W, H, &dcMem, 0, 0, SRCCOPY);
        dcMem.SelectObject(pOld);
    }
}

void CZaraPopupWindow::OnAutoCloseTimer()
{
    // The timer keeps running here, so the closing is tried again one period later.
    if (m_bMouseOver || m_bDragging || m_bPinned)
        return;
    StopTimer(kTimerAutoClose);
    StartAnimation(FALSE);
}

void CZaraPopupWindow::OnHoverTimer()
{
    if (m_bDragging)
        return;
    CPoint ptCursor;
    s_pfnGetCursorPos(&ptCursor);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    // The cursor is compared with the whole window rectangle, child windows included, and focus
    // inside the dialog counts as hovering, so an alert in use stays open.
    const BOOL bOver = rectWindow.PtInRect(ptCursor) || (m_pDialog != nullptr && m_pDialog->HasFocus());
    if (bOver == m_bMouseOver)
        return;
    m_bMouseOver = bOver;
    if (LayeredConditions())
        ApplyAlpha(bOver ? 255 : m_nOpacity, TRUE);
    if (bOver && !m_bShadowShown)
        ShowShadow();
}

void CZaraPopupWindow::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case kTimerAutoClose: OnAutoCloseTimer(); break;
    case kTimerAnimation: OnAnimationStep(); break;
    case kTimerHover: OnHoverTimer(); break;
    default: CWnd::OnTimer(nIDEvent); break;
    }
}
