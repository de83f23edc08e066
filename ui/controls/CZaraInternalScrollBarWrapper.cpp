/*
 * Draws and operates a standard control's own scroll bars while the control keeps its scroll
 * state. ProcessMessage gets a window message first and consumes it, wraps the control's handling
 * of it, or leaves it for the caller to pass on. WM_NCCALCSIZE reserves strips beside the client
 * area, DoNcPaint paints the two engines into them, and hit testing sends mouse input there to the
 * engines. These paths share the bar styles last read, the engine rectangles that painting sets,
 * and a busy flag raised while the bar styles are off the window.
 */
#include "CZaraInternalScrollBarWrapper.h"

#include "CZaraAliveCheck.h"

#include "CZaraVisualManager.h"

#include <cstring>

// Zero switches the wrapper off altogether, since ProcessMessage tests it first. A control may
// also test its own bit: with the starting value 4, the list box's test of 0x8 fails until that
// bit is added.
DWORD InternalScrollBarControlMask = 4;

namespace scroll_wrapper_impl {

const DWORD BarStyles = WS_HSCROLL | WS_VSCROLL;
const DWORD BarExStyles = WS_EX_LAYOUTRTL | WS_EX_LEFTSCROLLBAR;

// Asked again at each use instead of being cached, so a change of look takes effect with the next
// message.
BOOL OwnerDrawsBars() { return CZaraVisualManager::GetInstance()->IsOwnerDrawScrollBar(); }

// The bar is on the left with exactly one of the two ex-styles.
BOOL IsVertBarOnLeft(DWORD dwExStyle)
{
    // The two styles cancel each other: with both set the test is TRUE != TRUE, which is FALSE,
    // and the bar goes on the right.
    return ((dwExStyle & WS_EX_LEFTSCROLLBAR) != 0) != ((dwExStyle & WS_EX_LAYOUTRTL) != 0);
}

BOOL IsClientPress(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL SameInfo(const SCROLLINFO& a, const SCROLLINFO& b)
{
    // Compares only the five scroll values. cbSize and fMask are left out, so a bar whose values
    // are all zero equals the cleared cache and causes no repaint.
    return a.nMin == b.nMin && a.nMax == b.nMax && a.nPage == b.nPage && a.nPos == b.nPos &&
           a.nTrackPos == b.nTrackPos;
}

// The casts to short keep negative coordinates, which occur on a monitor left of or above the
// primary one: a low word of 0xFFF6 becomes -10, not 65526.
CPoint PointOf(LPARAM lParam) { return CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)); }

}  // namespace scroll_wrapper_impl

CZaraInternalScrollBarWrapper::CZaraInternalScrollBarWrapper(CWnd* pWnd)
    : m_pWnd(pWnd), m_dwBarStyles(0), m_dwBarExStyles(0), m_bBusy(FALSE), m_VertBar(TRUE, FALSE),
      m_HorzBar(TRUE, TRUE), m_rectSizeBox(0, 0, 0, 0)
{
    // With a cleared cache, the first RefreshCache reports a change as soon as a bar has a value
    // other than zero.
    std::memset(m_Cache, 0, sizeof(m_Cache));
}

CZaraInternalScrollBarWrapper::~CZaraInternalScrollBarWrapper() {}

BOOL CZaraInternalScrollBarWrapper::IsScrollInfoChangingMessage(UINT message, WPARAM, LPARAM)
{
    // Being listed here costs a comparison of scroll states, not a repaint: ProcessMessage
    // repaints only when RefreshCache finds a difference.
    return message == WM_PAINT || message == WM_MOUSEWHEEL;
}

void CZaraInternalScrollBarWrapper::ScreenToWindowRelative(CWnd* pWnd, POINT* pt)
{
    // In a mirrored window x runs from the right edge. For a window from 100 to 300 on the screen,
    // a point at 290 gives 190 normally and 10 with WS_EX_LAYOUTRTL.
    CRect rect;
    pWnd->GetWindowRect(rect);
    pt->y -= rect.top;
    pt->x = (pWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0 ? rect.right - pt->x : pt->x - rect.left;
}

DWORD CZaraInternalScrollBarWrapper::GetNoScrollClassStyle(CWnd* pWnd)
{
    wchar_t szClass[256] = {};
    ::GetClassNameW(pWnd->GetSafeHwnd(), szClass, 255);
    if (::lstrcmpiW(szClass, L"SysTreeView32") == 0 || ::lstrcmpiW(szClass, L"SysListView32") == 0)
        return 0x2000;
    if (::lstrcmpiW(szClass, L"Edit") == 0)
        return ES_AUTOVSCROLL | ES_AUTOHSCROLL;
    // For other classes nothing is added, and CallHidingBars only takes the bar styles off.
    return 0;
}

BOOL CZaraInternalScrollBarWrapper::IsActive()
{
    return InternalScrollBarControlMask != 0 && IsInternalScrollBarThemed() && scroll_wrapper_impl::OwnerDrawsBars();
}

void CZaraInternalScrollBarWrapper::ReadStyles()
{
    m_dwBarStyles = m_pWnd->GetStyle() & scroll_wrapper_impl::BarStyles;
    m_dwBarExStyles = m_pWnd->GetExStyle() & scroll_wrapper_impl::BarExStyles;
}

CRect CZaraInternalScrollBarWrapper::ClientInWindow() const
{
    // Both rectangles are taken to screen coordinates and then moved by the window's corner. A
    // window at (100, 100) whose client area starts at (102, 130) gives a result that starts at
    // (2, 30).
    CRect rectWindow, rectClient;
    m_pWnd->GetWindowRect(rectWindow);
    m_pWnd->GetClientRect(rectClient);
    m_pWnd->ClientToScreen(rectClient);
    rectClient.OffsetRect(-rectWindow.TopLeft());
    return rectClient;
}

LRESULT CZaraInternalScrollBarWrapper::CallHidingBars(UINT message, WPARAM wParam, LPARAM lParam, BOOL& bAlive)
{
    // The handle and the full style are copied to locals, because the control's handling may
    // destroy the window, and this object with it, before they are needed again.
    const HWND hwnd = m_pWnd->GetSafeHwnd();
    const LONG_PTR lStyle = ::GetWindowLongPtrW(hwnd, GWL_STYLE);
    // Raised before the style is touched: setting it sends WM_STYLECHANGING and WM_STYLECHANGED,
    // and ProcessMessage would otherwise record the hidden bars as no bars.
    m_bBusy = TRUE;
    ::SetWindowLongPtrW(hwnd, GWL_STYLE, (lStyle & ~(LONG_PTR)m_dwBarStyles) | GetNoScrollClassStyle(m_pWnd));
    const LRESULT lResult = CallBaseWindowProc(message, wParam, lParam);
    bAlive = ::IsWindow(hwnd);
    // Members may be written only if the window survived. The flag drops after the style is put
    // back, because that step sends the style messages too.
    if (bAlive) {
        ::SetWindowLongPtrW(hwnd, GWL_STYLE, lStyle);
        m_bBusy = FALSE;
    }
    return lResult;
}

BOOL CZaraInternalScrollBarWrapper::RefreshCache()
{
    // SB_HORZ is 0 and SB_VERT is 1, so the bar code is also the cache index. The loop ends at the
    // first bar that changed; if both did, the second is noticed at the next call, which costs one
    // more repaint but shows nothing stale, since the caller repaints both bars.
    for (int nBar = SB_HORZ; nBar <= SB_VERT; ++nBar) {
        SCROLLINFO info = {};
        info.cbSize = sizeof(info);
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
        ::GetScrollInfo(m_pWnd->GetSafeHwnd(), nBar, &info);
        if (!scroll_wrapper_impl::SameInfo(info, m_Cache[nBar])) {
            m_Cache[nBar] = info;
            return TRUE;
        }
    }
    return FALSE;
}

UINT CZaraInternalScrollBarWrapper::NonClientTwin(UINT message, LPARAM lParam, WPARAM& wParamNc, LPARAM& lParamNc)
{
    CPoint pt = scroll_wrapper_impl::PointOf(lParam);
    m_pWnd->ClientToScreen(&pt);
    CRect rectWindow, rectClient;
    m_pWnd->GetWindowRect(rectWindow);
    m_pWnd->GetClientRect(rectClient);
    m_pWnd->ClientToScreen(rectClient);
    // A press inside the client area is an ordinary one and one outside the window belongs to
    // nobody here; both return 0 and keep their message.
    if (!rectWindow.PtInRect(pt) || rectClient.PtInRect(pt))
        return 0;
    // A separate copy, since pt has to stay in screen coordinates for the hit test message and for
    // lParamNc.
    CPoint ptWindow = pt;
    ScreenToWindowRelative(m_pWnd, &ptWindow);
    LRESULT nHit;
    if (m_VertBar.HitTest(m_pWnd, ptWindow) != 0)
        nHit = HTVSCROLL;
    else if (m_HorzBar.HitTest(m_pWnd, ptWindow) != 0)
        nHit = HTHSCROLL;
    else
        nHit = m_pWnd->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    if (nHit != HTHSCROLL && nHit != HTVSCROLL)
        return 0;
    wParamNc = (WPARAM)nHit;
    lParamNc = MAKELPARAM(pt.x, pt.y);
    // The client and non-client button messages run in the same order at a fixed distance of
    // 0x160: WM_LBUTTONDOWN 0x201 becomes 0xA1, and WM_LBUTTONDBLCLK 0x203 becomes 0xA3.
    return message - (WM_LBUTTONDOWN - WM_NCLBUTTONDOWN);
}

LRESULT CZaraInternalScrollBarWrapper::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL* pbHandled)
{
    using namespace scroll_wrapper_impl;
    *pbHandled = FALSE;
    if (InternalScrollBarControlMask == 0 || !IsInternalScrollBarThemed())
        return 0;

    // Handled before the test of the current look, because a change to a look that does not draw
    // bars has work to do as well: the styles and rectangles are cleared so that nothing acts on
    // the old strips.
    if (message == ZARA_CHANGEVISUALMANAGER && !m_bBusy) {
        const DWORD dwOld = m_dwBarStyles;
        if (OwnerDrawsBars()) {
            ReadStyles();
        } else {
            m_dwBarStyles = m_dwBarExStyles = 0;
            m_VertBar.SetBarRect(CRect(0, 0, 0, 0));
            m_HorzBar.SetBarRect(CRect(0, 0, 0, 0));
            m_rectSizeBox.SetRectEmpty();
            std::memset(m_Cache, 0, sizeof(m_Cache));
        }
        // SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE, so the strips are reserved or
        // given back. A change between two looks that both draw bars leaves the styles equal and
        // skips this.
        if (m_dwBarStyles != dwOld)
            m_pWnd->SetWindowPos(nullptr, 0, 0, 0, 0,
                                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
        return 0;
    }
    if (!OwnerDrawsBars())
        return 0;

    // Only the local copies change. If no branch below handles the twin, the caller still passes
    // the original message to the control.
    if (IsClientPress(message)) {
        WPARAM wParamNc = 0;
        LPARAM lParamNc = 0;
        if (const UINT nTwin = NonClientTwin(message, lParam, wParamNc, lParamNc)) {
            message = nTwin;
            wParam = wParamNc;
            lParam = lParamNc;
        }
    }

    const HWND hwnd = m_pWnd->GetSafeHwnd();
    if (message == WM_CREATE) {
        *pbHandled = TRUE;
        const LRESULT lResult = CallBaseWindowProc(message, wParam, lParam);
        if (lResult != -1)
            ReadStyles();
        return lResult;
    }
    // The control handles the message first, so that RefreshCache compares its new scroll state
    // with the one last seen. The saved handle tells whether there is still a window to ask.
    if (m_dwBarStyles != 0 && IsScrollInfoChangingMessage(message, wParam, lParam)) {
        *pbHandled = TRUE;
        const LRESULT lResult = CallBaseWindowProc(message, wParam, lParam);
        if (::IsWindow(hwnd) && RefreshCache())
            DoNcPaint(nullptr, -1);
        return lResult;
    }
    if (message == ZARA_REDRAW_SCROLLBAR) {
        DoNcPaint(nullptr, (int)(INT_PTR)wParam);
        return 0;
    }
    if (message == WM_PRINT && !m_bBusy && m_dwBarStyles != 0) {
        *pbHandled = TRUE;
        return OnPrint(wParam, lParam);
    }
    if (message == WM_NCPAINT && !m_bBusy && m_dwBarStyles != 0) {
        *pbHandled = TRUE;
        BOOL bAlive = FALSE;
        // The control paints its frame without bars, then the strips are painted over it. A wParam
        // of 1 means the whole frame and is no region handle, so only larger values are used as
        // one.
        const LRESULT lResult = CallHidingBars(message, wParam, lParam, bAlive);
        if (bAlive)
            DoNcPaint(wParam > 1 ? CRgn::FromHandle((HRGN)wParam) : nullptr, -1);
        return lResult;
    }
    if ((message == WM_NCLBUTTONDOWN || message == WM_NCLBUTTONUP || message == WM_NCLBUTTONDBLCLK ||
         message == WM_NCMOUSEMOVE) &&
        (wParam == HTHSCROLL || wParam == HTVSCROLL)) {
        *pbHandled = OnNcMouse(message, wParam, lParam);
        return 0;
    }
    // The release of a press that began on a bar can arrive as a client message, so the engine is
    // chosen by its pressed part and not by the pointer's position.
    if (message == WM_LBUTTONUP) {
        CZaraScrollBarImpl* pEngine = m_VertBar.GetPressedPart() != 0   ? &m_VertBar
                                      : m_HorzBar.GetPressedPart() != 0 ? &m_HorzBar
                                                                        : nullptr;
        if (pEngine == nullptr)
            return 0;
        CPoint pt = PointOf(lParam);
        m_pWnd->ClientToScreen(&pt);
        ScreenToWindowRelative(m_pWnd, &pt);
        pEngine->OnLButtonUp(m_pWnd, pt.x, pt.y);
        *pbHandled = TRUE;
        return 0;
    }
    if (message == WM_NCHITTEST && !m_bBusy) {
        *pbHandled = TRUE;
        return OnNcHitTest(lParam);
    }
    if (message == WM_SIZE) {
        *pbHandled = TRUE;
        const LRESULT lResult = CallBaseWindowProc(message, wParam, lParam);
        if (::IsWindow(hwnd)) {
            const DWORD dwOld = m_dwBarStyles;
            ReadStyles();
            // The repaint is posted, so it runs after the current size handling has returned.
            if (m_dwBarStyles != dwOld)
                m_pWnd->PostMessage(ZARA_REDRAW_SCROLLBAR, (WPARAM)-1);
        }
        return lResult;
    }
    // The coming style is read from the message, since at WM_STYLECHANGING the window still has
    // the old one. Changes made by CallHidingBars are kept out by the busy flag.
    if ((message == WM_STYLECHANGING || message == WM_STYLECHANGED) && !m_bBusy) {
        const STYLESTRUCT* pss = (const STYLESTRUCT*)lParam;
        if (wParam == (WPARAM)GWL_STYLE)
            m_dwBarStyles = pss->styleNew & BarStyles;
        else if (wParam == (WPARAM)GWL_EXSTYLE)
            m_dwBarExStyles = pss->styleNew & BarExStyles;
        return 0;
    }
    if (message == WM_NCCALCSIZE)
        return OnNcCalcSize(wParam, lParam, pbHandled);
    if (message == WM_TIMER && (m_HorzBar.IsEngineTimer(wParam) || m_VertBar.IsEngineTimer(wParam))) {
        OnEngineTimer(m_HorzBar.IsEngineTimer(wParam) ? m_HorzBar : m_VertBar, wParam);
        *pbHandled = TRUE;
        return 0;
    }
    if (message == WM_CANCELMODE) {
        POINT pt = {};
        CZaraScrollBarImpl::s_pfnGetCursorPos(&pt);
        m_VertBar.StopTracking(m_pWnd, pt.x, pt.y);
        m_HorzBar.StopTracking(m_pWnd, pt.x, pt.y);
        return 0;
    }
    // An lParam of 0 marks the window's own bar, not a scroll bar control. The position comes from
    // the engine because the message holds only 16 bits of it: 70000 would arrive as 4464.
    if ((message == WM_HSCROLL || message == WM_VSCROLL) && lParam == 0 && LOWORD(wParam) == SB_THUMBTRACK) {
        const BOOL bVert = message == WM_VSCROLL;
        *pbHandled = OnThumbTrack(bVert, (bVert ? m_VertBar : m_HorzBar).GetTrackPos());
        return 0;
    }
    if (message == WM_MOUSEMOVE) {
        OnClientMouseMove(lParam);
        return 0;
    }
    if (message == WM_MOUSELEAVE) {
        m_VertBar.OnMouseLeave(m_pWnd);
        m_HorzBar.OnMouseLeave(m_pWnd);
        return 0;
    }
    // Right clicks are swallowed while the pointer is tracked over a bar or a bar part is pressed.
    if ((message == WM_RBUTTONDOWN || message == WM_RBUTTONUP) &&
        (m_VertBar.IsLeaveTracked() || m_HorzBar.IsLeaveTracked() || m_VertBar.GetPressedPart() != 0 ||
         m_HorzBar.GetPressedPart() != 0)) {
        *pbHandled = TRUE;
        return 0;
    }
    return 0;
}

LRESULT CZaraInternalScrollBarWrapper::OnPrint(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = CallBaseWindowProc(WM_PRINT, wParam, lParam);
    if ((lParam & PRF_NONCLIENT) == 0)
        return lResult;
    CDC* pDC = CDC::FromHandle((HDC)wParam);
    if (!m_rectSizeBox.IsRectEmpty())
        pDC->FillRect(m_rectSizeBox, CZaraVisualManager::GetInstance()->GetDialogBackgroundBrush(m_pWnd));
    const BOOL bEnabled = m_pWnd->IsWindowEnabled();
    // The engine rectangles are in window coordinates already, so the offset is zero here, unlike
    // in DoNcPaint, which paints into a bitmap of the bar's size.
    for (CZaraScrollBarImpl* pEngine : {&m_HorzBar, &m_VertBar}) {
        SCROLLINFO info = {};
        pEngine->GetScrollInfo(m_pWnd, &info);
        pEngine->DoPaint(pDC, bEnabled, info, CPoint(0, 0));
    }
    return lResult;
}

LRESULT CZaraInternalScrollBarWrapper::OnNcHitTest(LPARAM lParam)
{
    const LRESULT lResult = CallBaseWindowProc(WM_NCHITTEST, 0, lParam);
    // An answer from the control stands; only points it places nowhere are matched against the
    // strips.
    if (lResult != HTNOWHERE)
        return lResult;
    const CPoint pt = scroll_wrapper_impl::PointOf(lParam);
    CRect rectWindow, rectClient;
    m_pWnd->GetWindowRect(rectWindow);
    m_pWnd->GetClientRect(rectClient);
    m_pWnd->ClientToScreen(rectClient);
    LRESULT nHit = HTNOWHERE;
    if ((m_dwBarStyles & WS_VSCROLL) != 0) {
        const BOOL bLeft = (m_dwBarExStyles & (WS_EX_LEFTSCROLLBAR | WS_EX_LAYOUTRTL)) != 0;
        if ((bLeft && pt.x >= rectWindow.left && pt.x < rectClient.left) ||
            (pt.x > rectClient.right && pt.x <= rectWindow.right))
            nHit = HTVSCROLL;
    }
    // Tested last, so below the client area HTHSCROLL replaces an HTVSCROLL found above.
    if ((m_dwBarStyles & WS_HSCROLL) != 0 && pt.y > rectClient.bottom && pt.y <= rectWindow.bottom)
        nHit = HTHSCROLL;
    return nHit;
}

LRESULT CZaraInternalScrollBarWrapper::OnNcCalcSize(WPARAM wParam, LPARAM lParam, BOOL* pbHandled)
{
    // While the bars are hidden the window's style lacks them, and reading it would lose the bars.
    if (!m_bBusy)
        ReadStyles();
    if (m_dwBarStyles == 0)
        return 0;
    *pbHandled = TRUE;
    BOOL bAlive = FALSE;
    const LRESULT lResult = CallHidingBars(WM_NCCALCSIZE, wParam, lParam, bAlive);
    if (!bAlive || lParam == 0)
        return lResult;
    // lParam points to a RECT or to NCCALCSIZE_PARAMS, whose first member is the proposed
    // rectangle, so one cast serves both forms. With a bar 17 wide, a client area from 0 to 200
    // shrinks to 0 to 183, or to 17 to 200 with the bar on the left.
    RECT& rect = *(RECT*)lParam;
    if ((m_dwBarStyles & WS_VSCROLL) != 0) {
        if (scroll_wrapper_impl::IsVertBarOnLeft(m_dwBarExStyles))
            rect.left += ::GetSystemMetrics(SM_CXVSCROLL);
        else
            rect.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    }
    if ((m_dwBarStyles & WS_HSCROLL) != 0)
        rect.bottom -= ::GetSystemMetrics(SM_CYHSCROLL);
    return lResult;
}

BOOL CZaraInternalScrollBarWrapper::OnNcMouse(UINT message, WPARAM wParam, LPARAM lParam)
{
    CZaraScrollBarImpl& engine = wParam == HTHSCROLL ? m_HorzBar : m_VertBar;
    POINT pt = scroll_wrapper_impl::PointOf(lParam);
    ScreenToWindowRelative(m_pWnd, &pt);
    switch (message) {
    // For a press or release the engine's answer decides whether the control also sees the
    // message; double clicks and moves end here.
    case WM_NCLBUTTONDOWN: return engine.OnLButtonDown(m_pWnd, pt.x, pt.y);
    case WM_NCLBUTTONUP: return engine.OnLButtonUp(m_pWnd, pt.x, pt.y);
    case WM_NCLBUTTONDBLCLK: engine.OnLButtonDblClk(m_pWnd, pt.x, pt.y); return TRUE;
    default: engine.OnMouseMove(m_pWnd, engine.GetPressedPart() != 0, pt.x, pt.y); return TRUE;
    }
}

void CZaraInternalScrollBarWrapper::OnEngineTimer(CZaraScrollBarImpl& engine, UINT_PTR nIDEvent)
{
    BOOL bHotChanged = FALSE;
    // While a press repeats, the bar can move under a resting pointer without any mouse message,
    // so the hot part is found again from the cursor position.
    if (engine.IsRepeatTimerRunning()) {
        POINT pt = {};
        CZaraScrollBarImpl::s_pfnGetCursorPos(&pt);
        ScreenToWindowRelative(m_pWnd, &pt);
        const int nPart = engine.HitTest(m_pWnd, pt);
        if (nPart != engine.GetHotPart()) {
            engine.SetHotPart(nPart);
            bHotChanged = TRUE;
        }
    }
    // A tick sends a request whose handler may destroy the window.
    const CZaraAliveCheck alive(m_pWnd, engine.m_lifeline);
    engine.OnTimer(m_pWnd, nIDEvent);
    if (alive.IsGone())
        return;
    if (bHotChanged)
        DoNcPaint(nullptr, engine.IsHorizontal() ? SB_HORZ : SB_VERT);
}

void CZaraInternalScrollBarWrapper::OnClientMouseMove(LPARAM lParam)
{
    CPoint pt = scroll_wrapper_impl::PointOf(lParam);
    m_pWnd->ClientToScreen(&pt);
    ScreenToWindowRelative(m_pWnd, &pt);
    // A pressed engine keeps getting moves wherever the pointer is, so a drag goes on outside the
    // strip. Otherwise an engine that the pointer is not over is told that the mouse left.
    for (CZaraScrollBarImpl* pEngine : {&m_VertBar, &m_HorzBar}) {
        const BOOL bPressed = pEngine->GetPressedPart() != 0;
        if (bPressed || pEngine->GetBarRect().PtInRect(pt))
            pEngine->OnMouseMove(m_pWnd, bPressed, pt.x, pt.y);
        else
            pEngine->OnMouseLeave(m_pWnd);
    }
}

void CZaraInternalScrollBarWrapper::DoNcPaint(CRgn* pRgnUpdate, int nWhich)
{
    // Cleared first, so a bar whose style is gone keeps no rectangle from an earlier paint.
    // Painting one bar leaves the other's rectangle alone.
    const CRect rectEmpty(0, 0, 0, 0);
    if (nWhich == -1) {
        m_HorzBar.SetBarRect(rectEmpty);
        m_VertBar.SetBarRect(rectEmpty);
        m_rectSizeBox.SetRectEmpty();
    } else if (nWhich == SB_HORZ) {
        m_HorzBar.SetBarRect(rectEmpty);
    } else if (nWhich == SB_VERT) {
        m_VertBar.SetBarRect(rectEmpty);
    }
    const HWND hwnd = m_pWnd->GetSafeHwnd();
    if (hwnd == nullptr)
        return;

    // The strips lie just outside the client area, where OnNcCalcSize made room. With a client
    // area of (2, 2)-(183, 133) and bars of 17, the vertical bar is (183, 2)-(200, 133), the
    // horizontal one (2, 133)-(183, 150) and the box (183, 133)-(200, 150).
    const CRect rectClient = ClientInWindow();
    const BOOL bLeft = (m_dwBarExStyles & WS_EX_LEFTSCROLLBAR) != 0;
    const int cxVert = ::GetSystemMetrics(SM_CXVSCROLL);
    const int cyHorz = ::GetSystemMetrics(SM_CYHSCROLL);
    CRect rectHorz, rectVert, rectBox;
    if ((m_dwBarStyles & WS_HSCROLL) != 0 && nWhich != SB_VERT)
        rectHorz.SetRect(rectClient.left, rectClient.bottom, rectClient.right, rectClient.bottom + cyHorz);
    if ((m_dwBarStyles & WS_VSCROLL) != 0 && nWhich != SB_HORZ)
        rectVert = bLeft ? CRect(rectClient.left - cxVert, rectClient.top, rectClient.left, rectClient.bottom)
                         : CRect(rectClient.right, rectClient.top, rectClient.right + cxVert, rectClient.bottom);
    if ((m_dwBarStyles & scroll_wrapper_impl::BarStyles) == scroll_wrapper_impl::BarStyles && nWhich == -1)
        rectBox = bLeft ? CRect(rectClient.left - cxVert, rectClient.bottom, rectClient.left, rectClient.bottom + cyHorz)
                        : CRect(rectClient.right, rectClient.bottom, rectClient.right + cxVert,
                                rectClient.bottom + cyHorz);
    // Kept also when this update misses the bars: a print fills it later.
    if (nWhich == -1)
        m_rectSizeBox = rectBox;

    CRect rectWindow;
    m_pWnd->GetWindowRect(rectWindow);
    // The region is built in screen coordinates, because the update region of WM_NCPAINT uses
    // them. Only after the two are intersected does it move to window coordinates, which the
    // window DC needs for clipping.
    CRgn rgn;
    rgn.CreateRectRgn(0, 0, 0, 0);
    for (const CRect& rect : {rectHorz, rectVert, rectBox}) {
        if (rect.IsRectEmpty())
            continue;
        CRgn rgnPart;
        rgnPart.CreateRectRgnIndirect(rect + rectWindow.TopLeft());
        ::CombineRgn((HRGN)rgn.GetSafeHandle(), (HRGN)rgn.GetSafeHandle(), (HRGN)rgnPart.GetSafeHandle(), RGN_OR);
    }
    if (pRgnUpdate != nullptr && pRgnUpdate->GetSafeHandle() != nullptr)
        ::CombineRgn((HRGN)rgn.GetSafeHandle(), (HRGN)rgn.GetSafeHandle(), (HRGN)pRgnUpdate->GetSafeHandle(),
                     RGN_AND);
    RECT rectBound;
    const int nRgn = ::GetRgnBox((HRGN)rgn.GetSafeHandle(), &rectBound);
    if (nRgn == NULLREGION || nRgn == ERROR)
        return;
    ::OffsetRgn((HRGN)rgn.GetSafeHandle(), -rectWindow.left, -rectWindow.top);

    CWindowDC dc(m_pWnd);
    dc.SelectClipRgn(&rgn);
    const BOOL bEnabled = m_pWnd->IsWindowEnabled();
    const struct {
        CZaraScrollBarImpl* pEngine;
        CRect rect;
    } bars[] = {{&m_HorzBar, rectHorz}, {&m_VertBar, rectVert}};
    for (const auto& bar : bars) {
        if (bar.rect.IsRectEmpty())
            continue;
        SCROLLINFO info = {};
        bar.pEngine->GetScrollInfo(m_pWnd, &info);
        bar.pEngine->SetBarRect(bar.rect);
        // Each bar is drawn into a bitmap and copied in one step, which avoids flicker. The
        // negative offset brings the bar's corner, say (183, 2), to (0, 0) of the bitmap.
        CDC dcMem;
        dcMem.CreateCompatibleDC(&dc);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&dc, bar.rect.Width(), bar.rect.Height());
        CBitmap* pOld = dcMem.SelectObject(&bmp);
        bar.pEngine->DoPaint(&dcMem, bEnabled, info, -bar.rect.TopLeft());
        dc.BitBlt(bar.rect.left, bar.rect.top, bar.rect.Width(), bar.rect.Height(), &dcMem, 0, 0, SRCCOPY);
        // The old bitmap goes back before bmp is destroyed, since a bitmap cannot be deleted while
        // it is selected into a DC.
        dcMem.SelectObject(pOld);
    }
    // When one bar is painted alone this may still hold the box of an earlier full paint; the clip
    // region then covers only that bar and the fill does not show.
    if (!m_rectSizeBox.IsRectEmpty())
        dc.FillRect(m_rectSizeBox, CZaraVisualManager::GetInstance()->GetDialogBackgroundBrush(m_pWnd));
    dc.SelectClipRgn(nullptr);
}
