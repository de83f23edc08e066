/*
 * Puts step buttons around a system trackbar and optionally paints the trackbar through the
 * current look. OnNcCalcSize reserves a square at each end, and DrawZoomButtons paints there and
 * records the rectangles that HitTestButton reads, so no button reacts before it has been painted.
 * Hovering over a button captures the mouse, which brings later moves and clicks to the client
 * handlers although the button lies outside the client area. Timer ticks, releases and keypad keys
 * all step through OnClickZoomButton. With m_bVisualManagerStyle set, painting and printing the
 * client area go to DoPaint; without it the system draws.
 */
#include "CZaraSliderCtrl.h"

#include <algorithm>

#include "CZaraDrawManager.h"
#include "CZaraDrawOnGlass.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMemDC.h"
#include "CZaraVisualManager.h"
#include "ZaraLookRibbonTable.h"
#include "ZaraMouseLeaveTimer.h"

#include <climits>

namespace {

// The index of the i-th tick: i, or with automatic ticks i times the step
// factor, worked out in 64 bits (a range as wide as the int type would
// overflow); past the int range no tick is there, and the index says so.
int TicIndex(int i, BOOL bAuto, LONGLONG nFactor)
{
    if (!bAuto)
        return i;
    // With a factor of 10, tick 3 gets index 30. With a factor of 4294967295, the widest int
    // range, tick 1 is clamped to INT_MAX instead of wrapping to a negative index.
    const LONGLONG nIndex = (LONGLONG)i * nFactor;
    return nIndex > INT_MAX ? INT_MAX : (nIndex < INT_MIN ? INT_MIN : (int)nIndex);
}

}  // namespace

IMPLEMENT_DYNAMIC(CZaraSliderCtrl, CSliderCtrl)

BEGIN_MESSAGE_MAP(CZaraSliderCtrl, CSliderCtrl)
    ON_WM_ERASEBKGND()
    ON_WM_CANCELMODE()
    ON_WM_MOUSEMOVE()
    ON_WM_PAINT()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_NCCALCSIZE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
    ON_WM_TIMER()
    ON_WM_CREATE()
    ON_MESSAGE(WM_MOUSELEAVE, &CZaraSliderCtrl::OnMouseLeave)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLVMMODE, &CZaraSliderCtrl::OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLAERO, &CZaraSliderCtrl::OnSetControlAero)
    ON_MESSAGE(WM_PRINTCLIENT, &CZaraSliderCtrl::OnPrintClient)
    ON_MESSAGE(WM_PRINT, &CZaraSliderCtrl::OnPrint)
    ON_MESSAGE(TBM_SETTICFREQ, &CZaraSliderCtrl::OnSetTicFreq)
    ON_MESSAGE(WM_ZARA_SLIDER_RECALC_FRAME, &CZaraSliderCtrl::OnRecalcFrame)
END_MESSAGE_MAP()

CZaraSliderCtrl::CZaraSliderCtrl()
    : m_bOnGlass(FALSE), m_bVisualManagerStyle(FALSE), m_bDrawFocus(TRUE), m_clrSelection((COLORREF)-1),
      m_bIsThumbHighligted(FALSE), m_bIsThumbPressed(FALSE), m_bTracked(FALSE), m_nTicFreq(1),
      m_bZoomButtons(FALSE), m_rectIncrease(0, 0, 0, 0), m_rectDecrease(0, 0, 0, 0), m_nStep(0),
      m_nButtonSize(DpiScaleValue(20)), m_nAutoRepeatDelay(200), m_bRepeatDone(FALSE), m_nPressedButton(-1),
      m_nHighlightedButton(-1), m_nCapturedButton(-1), m_bLayoutPending(FALSE)
{
}

CZaraSliderCtrl::~CZaraSliderCtrl() {}

// ---- buttons and frame

void CZaraSliderCtrl::EnableZoomButtons(BOOL bEnable, UINT nAutoRepeatDelay, int nStep)
{
    m_bZoomButtons = bEnable;
    m_nAutoRepeatDelay = nAutoRepeatDelay;
    m_nStep = nStep;
    // The old rectangles no longer match the layout. Empty ones contain no point, so HitTestButton
    // answers -1 until DrawZoomButtons fills them again.
    m_rectIncrease.SetRectEmpty();
    m_rectDecrease.SetRectEmpty();
    // Without a window there is no frame to recalculate; the flag makes PreSubclassWindow or
    // OnCreate post the request once a handle exists.
    if (GetSafeHwnd() != nullptr)
        RecalcFrame();
    else
        m_bLayoutPending = TRUE;
}

void CZaraSliderCtrl::RecalcFrame()
{
    // Neither size nor position changes, but SWP_FRAMECHANGED still makes the system send
    // WM_NCCALCSIZE. Without it OnNcCalcSize would not run, and the room for the buttons would
    // appear or vanish only at the next resize.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RedrawWithFrame();
}

void CZaraSliderCtrl::RedrawWithFrame()
{
    // RDW_FRAME is what brings WM_NCPAINT, and with it the buttons; invalidating the client area
    // alone would leave their old state on screen. RDW_UPDATENOW paints before the call returns,
    // so the button rectangles are current afterwards.
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}

LRESULT CZaraSliderCtrl::OnRecalcFrame(WPARAM, LPARAM)
{
    RecalcFrame();
    return 0;
}

void CZaraSliderCtrl::PreSubclassWindow()
{
    CSliderCtrl::PreSubclassWindow();
    // Covers a control attached to an existing window, which gets no WM_CREATE. The message is
    // posted, so the frame is recalculated from the message loop and not in the middle of
    // attaching. A second request from OnCreate only repeats the same calculation.
    if (m_bLayoutPending)
        PostMessage(WM_ZARA_SLIDER_RECALC_FRAME);
}

int CZaraSliderCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CSliderCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_bLayoutPending)
        PostMessage(WM_ZARA_SLIDER_RECALC_FRAME);
    return 0;
}

int CZaraSliderCtrl::HitTestButton(CPoint ptClient) const
{
    // Both rectangles are in client coordinates but lie outside the client area, so the decrease
    // button normally has negative coordinates along the bar, such as -20 to 0.
    if (m_rectDecrease.PtInRect(ptClient))
        return 0;
    return m_rectIncrease.PtInRect(ptClient) ? 1 : -1;
}

void CZaraSliderCtrl::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    CSliderCtrl::OnNcCalcSize(bCalcValidRects, lpncsp);
    if (!m_bZoomButtons)
        return;
    // rgrc[0] is the proposed window rectangle for either value of bCalcValidRects, and the base
    // call has already taken any border off it. What is left becomes the client area: with a
    // button size of 20, a borderless bar 200 wide keeps 160 for the trackbar, from 20 to 180.
    RECT& rect = lpncsp->rgrc[0];
    if ((GetStyle() & TBS_VERT) != 0) {
        rect.top += m_nButtonSize;
        rect.bottom -= m_nButtonSize;
    } else {
        rect.left += m_nButtonSize;
        rect.right -= m_nButtonSize;
    }
}

LRESULT CZaraSliderCtrl::OnNcHitTest(CPoint point)
{
    if (m_bZoomButtons) {
        CPoint pt = point;
        ScreenToClient(&pt);
        // HTBORDER turns mouse moves over a button into WM_NCMOUSEMOVE, which OnNcMouseMove needs
        // to start the highlight. The test uses client coordinates, while the message carries a
        // screen point.
        if (HitTestButton(pt) >= 0)
            return HTBORDER;
    }
    return CSliderCtrl::OnNcHitTest(point);
}

void CZaraSliderCtrl::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    if (m_nCapturedButton < 0 && m_bZoomButtons) {
        CPoint pt = point;
        ScreenToClient(&pt);
        const int nButton = HitTestButton(pt);
        if (nButton >= 0) {
            // From here on mouse messages arrive as client messages, with points that may lie
            // outside the client area. That is how OnLButtonDown gets to see a click on a button,
            // and how OnMouseMove notices the cursor leaving it and gives the capture back.
            SetCapture();
            m_nHighlightedButton = nButton;
            RedrawWithFrame();
        }
    }
    CSliderCtrl::OnNcMouseMove(nHitTest, point);
}

void CZaraSliderCtrl::OnNcPaint()
{
    // DrawZoomButtons also draws the border where the styles ask for one, so nothing is left to do
    // after it.
    if (m_bZoomButtons) {
        CWindowDC dc(this);
        DrawZoomButtons(&dc);
        return;
    }
    if ((GetStyle() & WS_BORDER) != 0 || (GetExStyle() & WS_EX_CLIENTEDGE) != 0)
        CZaraVisualManager::GetInstance()->OnDrawControlNcBorder(this);
}

CRect CZaraSliderCtrl::GetAxisChannelRect()
{
    CRect rect;
    // A vertical channel reported as left 8, top 10, right 92, bottom 14 comes back as left 10,
    // top 8, right 14, bottom 92, so callers can use its height as the length along the bar.
    GetChannelRect(rect);
    // The system reports a vertical channel as if it were horizontal.
    if ((GetStyle() & TBS_VERT) != 0)
        rect = CRect(rect.top, rect.left, rect.bottom, rect.right);
    return rect;
}

void CZaraSliderCtrl::DrawZoomButtons(CDC* pDC)
{
    const BOOL bVert = (GetStyle() & TBS_VERT) != 0;
    const BOOL bBorder = (GetStyle() & WS_BORDER) != 0 || (GetExStyle() & WS_EX_CLIENTEDGE) != 0;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    // From here the work is in window coordinates with the window's corner at 0,0, which is what a
    // window DC expects. For a borderless horizontal bar 200 by 30 with 20-pixel buttons, the
    // client area spans 20 to 180.
    const CRect rectClientInWindow = rectClient - rectWindow.TopLeft();
    rectWindow.OffsetRect(-rectWindow.TopLeft());

    CRect rectDecrease(rectWindow.TopLeft(), CSize(m_nButtonSize, m_nButtonSize));
    CRect rectIncrease = rectDecrease;
    if (bVert)
        rectIncrease.OffsetRect(0, rectWindow.bottom - m_nButtonSize);
    else
        rectIncrease.OffsetRect(rectWindow.right - m_nButtonSize, 0);

    const CRect rectChannel = GetAxisChannelRect();
    int nAlong = bVert ? rectClientInWindow.bottom + m_nButtonSize - rectWindow.bottom
                       : rectClientInWindow.right + m_nButtonSize - rectWindow.right;
    // Centres the buttons on the channel across the bar, not going below 0. With a button size of
    // 20, a channel centre at 14 gives an offset of 4, so in the 200-pixel bar the buttons become
    // 0,4 to 20,24 and 180,4 to 200,24.
    const int nCentre = bVert ? rectChannel.CenterPoint().x : rectChannel.CenterPoint().y;
    int nAcross = nCentre < m_nButtonSize / 2 ? 0 : nCentre - m_nButtonSize / 2;
    if (bBorder) {
        nAlong += 2;
        nAcross += 2;
    }
    for (CRect* pRect : {&rectDecrease, &rectIncrease}) {
        if (bVert) {
            pRect->OffsetRect(nAcross, nAlong);
            pRect->left += rectClientInWindow.left - rectWindow.left;
            pRect->right -= rectWindow.right - rectClientInWindow.right;
        } else {
            pRect->OffsetRect(nAlong, nAcross);
            pRect->top += rectClientInWindow.top - rectWindow.top;
            pRect->bottom -= rectWindow.bottom - rectClientInWindow.bottom;
        }
    }

    // Keeps the background fills below off the client area, which the trackbar or DoPaint paints
    // separately.
    pDC->ExcludeClipRect(rectClientInWindow);
    g_globalData.DrawParentBackground(this, pDC, rectWindow);
    if (!CZaraVisualManager::GetInstance()->OnFillParentBackground(this, pDC)) {
        CWnd* pParent = GetParent();
        if (pParent != nullptr) {
            CRect rectInParent;
            GetWindowRect(rectInParent);
            pParent->ScreenToClient(rectInParent);
            // The parent erases in its own coordinates. For a slider at 50,30 in its parent the
            // origin becomes -50,-30, so the piece of background behind the slider lands at the
            // DC's corner. The old origin must be back before the buttons are drawn.
            const CPoint ptOld = pDC->SetViewportOrg(-rectInParent.left, -rectInParent.top);
            pParent->SendMessage(WM_ERASEBKGND, (WPARAM)pDC->GetSafeHdc());
            pDC->SetViewportOrg(ptOld);
        }
    }
    {
        CZaraDrawOnGlass onGlass(m_bOnGlass);
        const BOOL bRtl = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        const int nIncrease = bRtl ? 0 : 1;
        const int nDecrease = bRtl ? 1 : 0;
        OnDrawZoomButton(pDC, rectIncrease, FALSE, m_nPressedButton == nIncrease, m_nHighlightedButton == nIncrease);
        OnDrawZoomButton(pDC, rectDecrease, TRUE, m_nPressedButton == nDecrease, m_nHighlightedButton == nDecrease);
        if (bBorder)
            CZaraVisualManager::GetInstance()->OnDrawControlBorder(pDC, rectWindow, this, m_bOnGlass);
    }

    // Stored in client coordinates for hit testing.
    m_rectDecrease = rectDecrease - rectClientInWindow.TopLeft();
    // The increase button at 180 to 200 in the window is stored as 160 to 180 when the client area
    // starts at 20.
    m_rectIncrease = rectIncrease - rectClientInWindow.TopLeft();
    // Removes the exclusion made above. OnPrint goes on to print the client area into this same
    // DC, and nothing would appear there if the exclusion stayed.
    pDC->SelectClipRgn(nullptr);
}

void CZaraSliderCtrl::OnDrawZoomButton(CDC* pDC, CRect rect, BOOL bIsZoomOut, BOOL bIsPressed, BOOL bIsHighlighted)
{
    // The ribbon's zoom glyphs. The ribbon slider lives in a library above
    // this one: the look reads this slider's orientation from the state
    // handed over here.
    const zara::ScopedSliderState state(GetStyle() & TBS_VERT);
    // The look takes highlighted before pressed, the reverse of this method's own parameters. Both
    // are BOOL, so a mix-up would compile silently.
    CZaraVisualManager::GetInstance()->OnDrawRibbonSliderZoom(pDC, nullptr, rect, bIsZoomOut, bIsHighlighted,
                                                              bIsPressed, !IsWindowEnabled());
}

void CZaraSliderCtrl::OnClickZoomButton(BOOL bIsZoomOut)
{
    // The configured step wins, then the page size; the floor of 1 guarantees that a click asks
    // for some movement.
    int d = m_nStep > 0 ? m_nStep : GetPageSize();
    if (d <= 0)
        d = 1;
    // In 64 bits: a position next to either end of the int range must not
    // wrap round to the other.
    const LONGLONG nPos = GetPos();
    BOOL bDecrease = bIsZoomOut;
    if ((GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        bDecrease = !bDecrease;
    // The last unit goes through the system's key handling, so that the
    // parent gets its usual scroll notification.
    if (bDecrease) {
        // With a line size of 1, position 50 and a step of 10, SetPos goes to 41 and the key takes
        // the last unit to 40. From position 8 with a minimum of 0, 8 - 10 would pass the end, so
        // VK_HOME goes straight to the minimum. A step landing exactly on the minimum takes that
        // branch too.
        if (GetRangeMin() < nPos - d) {
            SetPos(static_cast<int>(nPos - d + 1));
            SendMessage(WM_KEYDOWN, VK_LEFT);
        } else {
            SendMessage(WM_KEYDOWN, VK_HOME);
        }
    } else {
        if (nPos + d < GetRangeMax()) {
            SetPos(static_cast<int>(nPos + d - 1));
            SendMessage(WM_KEYDOWN, VK_RIGHT);
        } else {
            SendMessage(WM_KEYDOWN, VK_END);
        }
    }
}

BOOL CZaraSliderCtrl::PreTranslateMessage(MSG* pMsg)
{
    // The keypad's plus and minus keys act as the buttons, but only while the slider itself has
    // the focus. Returning TRUE ends the handling of the key, so it is not dispatched as well.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ADD || pMsg->wParam == VK_SUBTRACT) && m_bZoomButtons &&
        ::GetFocus() == GetSafeHwnd()) {
        OnClickZoomButton(pMsg->wParam == VK_SUBTRACT);
        return TRUE;
    }
    return CSliderCtrl::PreTranslateMessage(pMsg);
}

// ---- mouse

void CZaraSliderCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_bZoomButtons) {
        const int nButton = HitTestButton(point);
        if (nButton >= 0) {
            SetFocus();
            // m_nCapturedButton stays fixed for the whole press, while m_nPressedButton drops to
            // -1 whenever the cursor is off that button. No step is made yet: it comes from the
            // first timer tick or from the release, whichever is earlier.
            m_nCapturedButton = nButton;
            m_nPressedButton = nButton;
            SetCapture();
            m_bRepeatDone = FALSE;
            if (m_nAutoRepeatDelay != 0)
                SetTimer(TIMER_REPEAT, m_nAutoRepeatDelay, nullptr);
            RedrawWithFrame();
            // The press must not reach the trackbar, whose own mouse handling knows nothing of the
            // buttons.
            return;
        }
    }
    if ((GetStyle() & TBS_NOTHUMB) == 0) {
        CRect rectThumb;
        GetThumbRect(rectThumb);
        // Remembered only for painting; the trackbar does the dragging itself through the base
        // call below.
        m_bIsThumbPressed = rectThumb.PtInRect(point);
        if (m_bIsThumbPressed)
            RedrawWindow();
    }
    CSliderCtrl::OnLButtonDown(nFlags, point);
}

void CZaraSliderCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_nCapturedButton < 0) {
        if (m_bIsThumbPressed) {
            m_bIsThumbPressed = FALSE;
            RedrawWindow();
        }
        CSliderCtrl::OnLButtonUp(nFlags, point);
        return;
    }
    // Read before the state is reset below, since m_nCapturedButton is the only record of which
    // button was pressed.
    const BOOL bDecrease = m_nCapturedButton == 0;
    ReleaseCapture();
    g_globalUtils.NotifyParentClick(this);
    if (m_nAutoRepeatDelay != 0)
        KillTimer(TIMER_REPEAT);
    m_nPressedButton = -1;
    m_nHighlightedButton = -1;
    m_nCapturedButton = -1;
    RedrawWithFrame();
    // A step on release is made only if the cursor is still on the button and the timer has not
    // stepped already. With a delay of 200 ms, a 100 ms click steps once here, while a hold of
    // about 450 ms steps twice from the timer and not again on release. With a delay of 0 each
    // press steps just once, here.
    if ((bDecrease ? m_rectDecrease : m_rectIncrease).PtInRect(point) && !m_bRepeatDone)
        OnClickZoomButton(bDecrease);
}

void CZaraSliderCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    // While a button is held, neither the trackbar nor the thumb highlight sees the move. Sliding
    // off the button suspends the repeat without killing the timer, and sliding back on resumes
    // it.
    if (m_nCapturedButton >= 0) {
        const int nButton = HitTestButton(point);
        if (nButton != m_nPressedButton) {
            // -1 while the cursor is off the pressed button.
            m_nPressedButton = nButton == m_nCapturedButton ? nButton : -1;
            RedrawWithFrame();
        }
        return;
    }
    // Ends a hover that OnNcMouseMove began with no button pressed. Without the release the slider
    // would go on receiving mouse input meant for other windows.
    if (m_nHighlightedButton >= 0 && HitTestButton(point) != m_nHighlightedButton) {
        m_nHighlightedButton = -1;
        ReleaseCapture();
        RedrawWithFrame();
    }
    if ((GetStyle() & TBS_NOTHUMB) != 0) {
        m_bIsThumbHighligted = FALSE;
        CSliderCtrl::OnMouseMove(nFlags, point);
        return;
    }
    CRect rectThumb;
    GetThumbRect(rectThumb);
    const BOOL bWasHot = m_bIsThumbHighligted;
    m_bIsThumbHighligted = rectThumb.PtInRect(point);
    CSliderCtrl::OnMouseMove(nFlags, point);
    if (bWasHot != m_bIsThumbHighligted)
        RedrawWindow();
    // One leave request is enough until OnMouseLeave clears the flag. Without the leave message,
    // the thumb would stay highlighted after the cursor moved straight out of the window.
    if (!m_bTracked) {
        m_bTracked = TRUE;
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, GetSafeHwnd(), HOVER_DEFAULT};
        zara::StartMouseLeaveTimer(&tme);
    }
}

LRESULT CZaraSliderCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTracked = FALSE;
    if (m_bIsThumbHighligted) {
        m_bIsThumbHighligted = FALSE;
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    return 0;
}

void CZaraSliderCtrl::OnCancelMode()
{
    CSliderCtrl::OnCancelMode();
    m_bIsThumbHighligted = FALSE;
    m_bIsThumbPressed = FALSE;
    if (m_bZoomButtons && ::GetCapture() == GetSafeHwnd()) {
        ReleaseCapture();
        if (m_nAutoRepeatDelay != 0) {
            KillTimer(TIMER_REPEAT);
            m_bRepeatDone = FALSE;
        }
    }
    // With these at -1, a repeat tick still in the queue fails the test in OnTimer, and a later
    // button release is handled as an ordinary trackbar release.
    m_nPressedButton = -1;
    m_nCapturedButton = -1;
    m_nHighlightedButton = -1;
    RedrawWithFrame();
}

void CZaraSliderCtrl::OnTimer(UINT_PTR nIDEvent)
{
    // Both conditions are needed: the first rejects ticks with nothing pressed, where both indices
    // are -1 and would compare equal, and the second rejects ticks for any other button than the
    // one held.
    if (nIDEvent == TIMER_REPEAT && m_nPressedButton >= 0 && m_nPressedButton == m_nCapturedButton) {
        OnClickZoomButton(m_nPressedButton == 0);
        m_bRepeatDone = TRUE;
    }
    CSliderCtrl::OnTimer(nIDEvent);
}

// ---- look messages

LRESULT CZaraSliderCtrl::OnSetControlVMMode(WPARAM wp, LPARAM)
{
    m_bVisualManagerStyle = (BOOL)wp;
    RedrawWithFrame();
    return 0;
}

LRESULT CZaraSliderCtrl::OnSetControlAero(WPARAM wp, LPARAM)
{
    // Only stored; the new value shows at the next paint, unlike the look mode above, which
    // redraws at once.
    m_bOnGlass = (BOOL)wp;
    return 0;
}

LRESULT CZaraSliderCtrl::OnSetTicFreq(WPARAM wp, LPARAM)
{
    // A copy is kept because GetDrawRects and DoPaint need the frequency to work out tick indices;
    // Default still passes the message on, so the trackbar sets its ticks.
    m_nTicFreq = (int)wp;
    return Default();
}

// ---- painting

BOOL CZaraSliderCtrl::OnEraseBkgnd(CDC* pDC)
{
    // Answering TRUE without drawing is enough because DoPaint covers the background itself, and
    // skipping the erase avoids flicker.
    return m_bVisualManagerStyle ? TRUE : CSliderCtrl::OnEraseBkgnd(pDC);
}

void CZaraSliderCtrl::OnPaint()
{
    if (!m_bVisualManagerStyle) {
        // Must come before any CPaintDC is made: BeginPaint validates the update region, and the
        // trackbar would then find nothing left to paint.
        Default();
        return;
    }
    CPaintDC dc(this);
    DoPaint(&dc);
}

LRESULT CZaraSliderCtrl::OnPrintClient(WPARAM wp, LPARAM lp)
{
    if ((lp & PRF_CLIENT) == 0)
        return 0;
    if (!m_bVisualManagerStyle)
        return Default();
    DoPaint(CDC::FromHandle((HDC)wp));
    return 0;
}

LRESULT CZaraSliderCtrl::OnPrint(WPARAM wp, LPARAM lp)
{
    CDC* pDC = CDC::FromHandle((HDC)wp);
    if ((lp & PRF_NONCLIENT) != 0 && m_bZoomButtons)
        DrawZoomButtons(pDC);
    // The buttons go first and the border last, so the border ends up on top of whatever the
    // default printing drew. The default handling also asks for the client area with
    // WM_PRINTCLIENT when the flags include it.
    Default();
    if ((lp & PRF_NONCLIENT) != 0 && ((GetStyle() & WS_BORDER) != 0 || (GetExStyle() & WS_EX_CLIENTEDGE) != 0)) {
        CRect rect;
        GetWindowRect(rect);
        rect.OffsetRect(-rect.TopLeft());
        CZaraVisualManager::GetInstance()->OnDrawControlBorder(pDC, rect, this, FALSE);
    }
    return 0;
}

void CZaraSliderCtrl::OnDrawChannel(CDC* pDC, BOOL bVert, CRect rect, BOOL bDrawOnGlass)
{
    CZaraVisualManager::GetInstance()->OnDrawSliderChannel(pDC, this, bVert, rect, bDrawOnGlass);
}

void CZaraSliderCtrl::OnDrawThumb(CDC* pDC, CRect rect, BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled,
                                  BOOL bVert, BOOL bLeftTop, BOOL bRightBottom, BOOL bDrawOnGlass)
{
    CZaraVisualManager::GetInstance()->OnDrawSliderThumb(pDC, this, rect, bIsHighlighted, bIsPressed, bIsDisabled,
                                                         bVert, bLeftTop, bRightBottom, bDrawOnGlass);
}

CRect CZaraSliderCtrl::GetDrawRects()
{
    CRect rectSel(0, 0, 0, 0);
    const DWORD dwStyle = GetStyle();
    const int nMin = GetRangeMin();
    const int nMax = GetRangeMax();
    if ((dwStyle & TBS_ENABLESELRANGE) == 0 || nMin >= nMax)
        return rectSel;
    int nStart = (int)SendMessage(TBM_GETSELSTART);
    int nEnd = (int)SendMessage(TBM_GETSELEND);
    // Selection ends outside the range are pulled to its limits. A selection lying wholly outside
    // therefore collapses to start equal to end and gives the empty rectangle.
    nStart = std::min(std::max(nStart, nMin), nMax);
    nEnd = std::min(std::max(nEnd, nMin), nMax);
    if (nStart >= nEnd)
        return rectSel;

    const BOOL bVert = (dwStyle & TBS_VERT) != 0;
    const CRect rectChannel = GetAxisChannelRect();
    CRect rectThumb(0, 0, 0, 0);
    if ((dwStyle & TBS_NOTHUMB) == 0)
        GetThumbRect(rectThumb);
    const int nThumb = bVert ? rectThumb.Height() : rectThumb.Width();
    const int nLength = bVert ? rectChannel.Height() : rectChannel.Width();
    // In doubles: a range as wide as the int type would overflow.
    const double dblPixels = (nLength - nThumb / 2.0) / ((double)nMax - nMin);
    const int nChannelStart = bVert ? rectChannel.top : rectChannel.left;
    // Half a thumb is added to the start but not to the end. With a channel from 10 to 120, a
    // thumb of 20 and a range of 0 to 100, one unit is (110 - 10) / 100 = 1 pixel, so a selection
    // from 20 to 60 gives 40 and 70 before the snapping.
    int nFrom = nChannelStart + (int)(((double)nStart - nMin) * dblPixels + nThumb / 2.0 + 0.5);
    int nTo = nChannelStart + (int)(((double)nEnd - nMin) * dblPixels + 0.5);

    // Snapped to the ticks.
    const int nTics = GetNumTics();
    const BOOL bAuto = (dwStyle & TBS_AUTOTICKS) != 0;
    int nPrev = -1;
    BOOL bStartFixed = FALSE;
    for (int i = 0; i < nTics; i++) {
        // With just two ticks the factor is the whole range, so automatic ticks use indices 0 and
        // the range width. A negative answer means the trackbar has no position for that index,
        // and the tick is skipped.
        const int nPos = GetTicPos(TicIndex(i, bAuto, nTics == 2 ? (LONGLONG)nMax - nMin : m_nTicFreq));
        if (nPos < 0)
            continue;
        if (!bStartFixed && nPos >= nFrom) {
            // The start moves back to one pixel past the previous tick, and the end moves on to
            // the next tick. With ticks at 20, 35, 50, 65 and 80, the pair 40 and 70 becomes 36
            // and 80. A start exactly on a tick stays put.
            if (nPos > nFrom && nPrev >= 0)
                nFrom = nPrev + 1;
            bStartFixed = TRUE;
        }
        if (nPos > nTo) {
            nTo = nPos;
            break;
        }
        nPrev = nPos;
    }

    if (bVert)
        rectSel = CRect(rectChannel.left + 1, nFrom, rectChannel.right - 1, nTo);
    else
        rectSel = CRect(nFrom, rectChannel.top + 1, nTo, rectChannel.bottom - 1);
    return rectSel;
}

void CZaraSliderCtrl::DoPaint(CDC* pDCPaint)
{
    CZaraMemDC memDC(*pDCPaint, this);
    CDC* pDC = &memDC.GetDC();
    CRect rectClient;
    GetClientRect(rectClient);
    if (!CZaraVisualManager::GetInstance()->OnFillParentBackground(this, pDC))
        g_globalData.DrawParentBackground(this, pDC, rectClient);

    const DWORD dwStyle = GetStyle();
    const BOOL bVert = (dwStyle & TBS_VERT) != 0;
    const BOOL bLeftTop = (dwStyle & (TBS_BOTH | TBS_TOP)) != 0;
    // The bottom or right side is the default and has no style bit of its own: it gets ticks
    // whenever TBS_TOP is absent, or when TBS_BOTH is set.
    const BOOL bRightBottom = (dwStyle & TBS_BOTH) != 0 || (dwStyle & TBS_TOP) == 0;
    const BOOL bAutoTicks = (dwStyle & TBS_AUTOTICKS) != 0;
    const BOOL bFocused = ::GetFocus() == GetSafeHwnd();
    const CRect rectChannel = GetAxisChannelRect();
    const CRect rectSel = GetDrawRects();

    CZaraDrawOnGlass onGlass(m_bOnGlass);
    OnDrawChannel(pDC, bVert, rectChannel, m_bOnGlass);

    CRect rectThumb;
    GetThumbRect(rectThumb);
    const int nThumbAlong = bVert ? rectThumb.Height() : rectThumb.Width();
    // A third of the thumb's size along the bar, but at least 3 pixels: a thumb of 15 gives 5, one
    // of 8 gives 3.
    const int nTicLen = nThumbAlong / 3 > 2 ? nThumbAlong / 3 : 3;
    const int nGap = 1;
    const int nNear = bVert ? rectThumb.left : rectThumb.top;
    const int nFar = bVert ? rectThumb.right : rectThumb.bottom;
    // Builds the one-pixel-thick tick marks at p on either side of the thumb's extent. A side
    // without ticks keeps an empty rectangle, which the callers take as a sign not to draw.
    auto ticRects = [&](int p, CRect& rectNear, CRect& rectFar) {
        rectNear.SetRectEmpty();
        rectFar.SetRectEmpty();
        if (bLeftTop)
            rectNear = bVert ? CRect(nNear - nGap - nTicLen, p, nNear - nGap, p + 1)
                             : CRect(p, nNear - nGap - nTicLen, p + 1, nNear - nGap);
        if (bRightBottom)
            rectFar = bVert ? CRect(nFar + nGap, p, nFar + nGap + nTicLen, p + 1)
                            : CRect(p, nFar + nGap, p + 1, nFar + nGap + nTicLen);
    };

    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const int nTics = GetNumTics();
    const LONGLONG nFactor = nTics == 2 ? (LONGLONG)GetRangeMax() - GetRangeMin() : m_nTicFreq;
    const int nChannelStart = bVert ? rectChannel.top : rectChannel.left;
    const int nChannelEnd = bVert ? rectChannel.bottom : rectChannel.right;
    for (int i = 0; i < nTics; i++) {
        int p = GetTicPos(TicIndex(i, bAutoTicks, nFactor));
        // TBM_GETTICPOS reports no position for the first and last ticks, although GetNumTics
        // counts them. The last two turns of the loop stand in for these, half a thumb in from
        // each end of the channel, where the thumb's centre can reach.
        if (p < 0 && i == nTics - 2)
            p = nChannelStart + nThumbAlong / 2;
        else if (p < 0 && i == nTics - 1)
            p = nChannelEnd - nThumbAlong / 2 - 1;
        if (p < 0)
            continue;
        CRect rectNear, rectFar;
        ticRects(p, rectNear, rectFar);
        if (!rectNear.IsRectEmpty())
            pLook->OnDrawSliderTic(pDC, this, rectNear, bVert, TRUE, m_bOnGlass);
        if (!rectFar.IsRectEmpty())
            pLook->OnDrawSliderTic(pDC, this, rectFar, bVert, FALSE, m_bOnGlass);
    }

    if (!rectSel.IsRectEmpty() && nTics > 1) {
        for (int j = 0; j < 2; j++) {
            const int m = j == 0 ? (bVert ? rectSel.top : rectSel.left) : (bVert ? rectSel.bottom : rectSel.right);
            // On a horizontal bar with a tick length of 5, a start at 36 gives a marker from 32 to
            // 37. An end at 80 gives 76 to 81, which the shift below moves to 81 to 86, so the two
            // markers sit on the outer sides of the selection.
            const int nFrom = bVert ? m : m - nTicLen / 2 - 2;
            const int nTo = bVert ? m + 1 : m + nTicLen / 2 - 1;
            CRect rectNear, rectFar;
            // Only the extent across the bar is wanted from this call; the position 0 along it is
            // overwritten for each rectangle that is not empty.
            ticRects(0, rectNear, rectFar);
            for (CRect* pRect : {&rectNear, &rectFar}) {
                if (pRect->IsRectEmpty())
                    continue;
                if (bVert) {
                    pRect->top = nFrom;
                    pRect->bottom = nTo;
                } else {
                    pRect->left = nFrom;
                    pRect->right = nTo;
                }
                if (j == 1)
                    pRect->OffsetRect(bVert ? 0 : nTicLen, bVert ? nTicLen : 0);
            }
            // The look takes the side first, then whether this is the start marker.
            if (!rectNear.IsRectEmpty())
                pLook->OnDrawSliderThumbArrow(pDC, this, rectNear, TRUE, j == 0, bVert, m_bOnGlass);
            if (!rectFar.IsRectEmpty())
                pLook->OnDrawSliderThumbArrow(pDC, this, rectFar, FALSE, j == 0, bVert, m_bOnGlass);
        }
    }

    // Drawn after the channel, ticks and selection markers so that it covers them. Keyboard focus
    // highlights the thumb just as the cursor does.
    if ((dwStyle & TBS_NOTHUMB) == 0)
        OnDrawThumb(pDC, rectThumb, m_bIsThumbHighligted || bFocused, m_bIsThumbPressed, !IsWindowEnabled(), bVert,
                    bLeftTop, bRightBottom, m_bOnGlass);

    if (bFocused && m_bDrawFocus) {
        if (m_bOnGlass)
            CZaraDrawManager(*pDC).DrawDottedRect(rectClient, RGB(127, 127, 127));
        else
            pDC->DrawFocusRect(rectClient);
    }
}
