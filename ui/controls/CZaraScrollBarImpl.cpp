/*
 * Measures a scroll bar's parts, paints them through overridable draw methods and turns mouse and
 * timer input into WM_HSCROLL or WM_VSCROLL messages, for a window's built-in bar or a bar
 * control. Painting and hit testing derive the same geometry from m_rectBar and the system's
 * SCROLLINFO, except that a dragged thumb keeps its own rectangle. OnMouseMove sets the hot part
 * and OnLButtonDown the pressed one; arrows and channel scroll just while the two match. Timers
 * repeat the command until StopTracking ends the press. A message handler may destroy the bar, so
 * code after a send must first check the returned flag.
 */
#include "CZaraScrollBarImpl.h"

#include "CZaraAliveCheck.h"

#include "CZaraGlobalUtils.h"
#include "CZaraScrollBar.h"
#include "CZaraVisualManager.h"
#include "ZaraMouseLeaveTimer.h"
#include "ZaraScrollBarDropList.h"

#include <algorithm>
#include <climits>

// The system assigns these numbers at run time, the same for everyone who registers the same
// string, so they cannot serve as case labels.
const UINT ZARA_ON_DRAW_SCROLLBAR = ::RegisterWindowMessageW(L"ZARA_ON_DRAW_SCROLLBAR");
const UINT ZARA_REDRAW_SCROLLBAR = ::RegisterWindowMessageW(L"ZARA_REDRAW_SCROLLBAR");

// OnLButtonDown and OnTimer read the double-click time through this pointer, so assigning another
// function changes both the first delay and the repeat rate.
UINT(WINAPI* CZaraScrollBarImpl::s_pfnGetDoubleClickTime)() = ::GetDoubleClickTime;
BOOL(WINAPI* CZaraScrollBarImpl::s_pfnGetCursorPos)(LPPOINT pt) = ::GetCursorPos;

namespace scroll_bar_impl {

// Start and end of a rectangle along the bar's axis.
LONG& Start(CRect& rect, BOOL bHorz) { return bHorz ? rect.left : rect.top; }
LONG& End(CRect& rect, BOOL bHorz) { return bHorz ? rect.right : rect.bottom; }
int Length(const CRect& rect, BOOL bHorz) { return bHorz ? rect.Width() : rect.Height(); }

// Rectangles that merely share an edge do not overlap, so a thumb may touch an arrow.
BOOL Overlaps(const CRect& a, const CRect& b)
{
    CRect rect;
    return rect.IntersectRect(a, b);
}

// MulDiv's rounding on 64-bit operands: a range as wide as 0 .. INT_MAX
// overflows the 32-bit spans (max - min + 1, max - page + 1).
int MulDivWide(long long a, long long b, long long c)
{
    // As with MulDiv, -1 stands for a zero divisor and for a result that does not fit an int.
    if (c == 0)
        return -1;
    if (c < 0) {
        a = -a;
        c = -c;
    }
    const long long n = a * b;
    // Adding half the divisor with the sign of the product rounds halves away from zero: 7 * 3 / 2
    // gives (21 + 1) / 2 = 11, and -7 * 3 / 2 gives -11.
    const long long q = n >= 0 ? (n + c / 2) / c : (n - c / 2) / c;
    return q < INT_MIN || q > INT_MAX ? -1 : (int)q;
}

}  // namespace scroll_bar_impl

// Starts idle with an empty bar rectangle; until m_rectBar is set, DoPaint draws nothing and hit
// tests find no part.
CZaraScrollBarImpl::CZaraScrollBarImpl(BOOL bInternal, BOOL bHorz)
    : m_bSetPosOnRelease(TRUE), m_bInternal(bInternal), m_rectBar(0, 0, 0, 0), m_bHorz(bHorz), m_nHotPart(0),
      m_nPressedPart(0), m_rectDragThumb(0, 0, 0, 0), m_rectStartThumb(0, 0, 0, 0), m_nDragStartX(0),
      m_nDragStartY(0), m_nTrackPos(-1), m_bLeaveTracked(FALSE), m_nDisabledArrows(0), m_nFirstDelayTimer(0),
      m_nRepeatTimer(0), m_hPrevCapture(nullptr)
{
}

CZaraScrollBarImpl::~CZaraScrollBarImpl() {}

// Hands the look this engine's control, or a stand-in bar that carries the
// engine's hot (else pressed) part.
template <class Draw>
void CZaraScrollBarImpl::WithScrollBar(Draw draw)
{
    if (CZaraScrollBar* pBar = GetScrollBar()) {
        draw(pBar);
        return;
    }
    CZaraScrollBar bar;
    bar.SetHotPart(m_nHotPart != 0 ? m_nHotPart : m_nPressedPart);
    draw(&bar);
}

void CZaraScrollBarImpl::DrawThumb(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed,
                                   BOOL bDisabled)
{
    WithScrollBar([&](CZaraScrollBar* pBar) {
        CZaraVisualManager::GetInstance()->OnScrollBarDrawThumb(pDC, pBar, rect, bHorz, bHighlighted, bPressed,
                                                                bDisabled);
    });
}

void CZaraScrollBarImpl::DrawButton(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                                    BOOL bDisabled)
{
    WithScrollBar([&](CZaraScrollBar* pBar) {
        CZaraVisualManager::GetInstance()->OnScrollBarDrawButton(pDC, pBar, rect, bHorz, bHighlighted, bPressed,
                                                                 bFirst, bDisabled);
    });
}

void CZaraScrollBarImpl::FillBackground(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed,
                                        BOOL bFirst, BOOL bDisabled)
{
    WithScrollBar([&](CZaraScrollBar* pBar) {
        CZaraVisualManager::GetInstance()->OnScrollBarFillBackground(pDC, pBar, rect, bHorz, bHighlighted, bPressed,
                                                                     bFirst, bDisabled);
    });
}

CZaraScrollBar* CZaraScrollBarImpl::GetScrollBar() { return nullptr; }

// Sets the size and mask itself, overwriting what the caller put there. A built-in bar is
// addressed by its orientation, a control as SB_CTL.
BOOL CZaraScrollBarImpl::GetScrollInfo(CWnd* pWnd, SCROLLINFO* pInfo)
{
    pInfo->cbSize = sizeof(SCROLLINFO);
    pInfo->fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
    const int nBar = m_bInternal ? (m_bHorz ? SB_HORZ : SB_VERT) : SB_CTL;
    return ::GetScrollInfo(pWnd->GetSafeHwnd(), nBar, pInfo);
}

int CZaraScrollBarImpl::GetScrollPos(CWnd* pWnd)
{
    return ::GetScrollPos(pWnd->GetSafeHwnd(), m_bInternal ? (m_bHorz ? SB_HORZ : SB_VERT) : SB_CTL);
}

int CZaraScrollBarImpl::SetScrollPos(CWnd* pWnd, int nPos, BOOL bRedraw)
{
    return ::SetScrollPos(pWnd->GetSafeHwnd(), m_bInternal ? (m_bHorz ? SB_HORZ : SB_VERT) : SB_CTL, nPos, bRedraw);
}

void CZaraScrollBarImpl::Redraw(CWnd* pWnd)
{
    if (pWnd->GetSafeHwnd() == nullptr)
        return;
    // A built-in bar has no window of its own to invalidate, so its window is sent the registered
    // message, with 0 for the horizontal and 1 for the vertical bar. Both branches finish before
    // returning.
    if (m_bInternal)
        pWnd->SendMessage(ZARA_REDRAW_SCROLLBAR, m_bHorz ? 0 : 1);
    else
        pWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

int CZaraScrollBarImpl::GetArrowLength() const { return ::GetSystemMetrics(m_bHorz ? SM_CXHSCROLL : SM_CYVSCROLL); }

// On a bar too short for two full arrows, each gets half: with 17-pixel arrows a bar of 21 draws
// two of 10 and leaves one pixel of channel.
int CZaraScrollBarImpl::GetDrawnArrowLength() const
{
    const int nArrow = GetArrowLength();
    const int nLength = scroll_bar_impl::Length(m_rectBar, m_bHorz);
    return nLength < 2 * nArrow ? nLength / 2 : nArrow;
}

CRect CZaraScrollBarImpl::ArrowRect(BOOL bFirst) const
{
    using namespace scroll_bar_impl;
    const int nArrow = GetDrawnArrowLength();
    CRect rect = m_rectBar;
    if (bFirst)
        End(rect, m_bHorz) = Start(rect, m_bHorz) + nArrow;
    else
        Start(rect, m_bHorz) = End(rect, m_bHorz) - nArrow;
    return rect;
}

CRect CZaraScrollBarImpl::ChannelRect() const
{
    using namespace scroll_bar_impl;
    const int nArrow = GetDrawnArrowLength();
    CRect rect = m_rectBar;
    Start(rect, m_bHorz) += nArrow;
    End(rect, m_bHorz) -= nArrow;
    if (Start(rect, m_bHorz) > End(rect, m_bHorz))
        End(rect, m_bHorz) = Start(rect, m_bHorz);
    return rect;
}

// Returns the thumb in the coordinates of m_rectBar, or an empty rectangle when there is none.
// Example: a bar of 200 with arrows of 17 has a channel of 166; range 0..99 with page 10 makes a
// thumb of 166 * 10 / 100, rounded to 17. Position 45 of the last start 90 moves it 149 * 45 / 90,
// rounded to 75, so it begins at 17 + 75 = 92.
CRect CZaraScrollBarImpl::CalcThumbRect(BOOL bEnabled, const SCROLLINFO& info) const
{
    using namespace scroll_bar_impl;
    // During a drag the thumb follows the pointer, not the stored position, even if the owner
    // changes that position meanwhile.
    if (m_nPressedPart == PartThumb)
        return m_rectDragThumb;
    CRect rectEmpty(0, 0, 0, 0);
    if (!bEnabled || m_nDisabledArrows == ESB_DISABLE_BOTH)
        return rectEmpty;

    // Uses the full arrow length, not the drawn one, so a bar whose arrows were shortened gets a
    // negative or zero channel and no thumb.
    const int nArrow = GetArrowLength();
    int nChannel = Length(m_rectBar, m_bHorz) - 2 * nArrow;
    if (nChannel <= DpiScaleValue(4))
        return rectEmpty;

    // Without a page size the thumb is as long as an arrow.
    int nThumb = nArrow;
    int nOffset = nThumb;
    // The page covers the whole range, as 0..99 with page 100. The zero offset puts any thumb
    // computed below on top of the first arrow, where VisibleThumb discards it.
    if ((long long)info.nMax - info.nMin < (long long)info.nPage) {
        nThumb = 0;
        nOffset = 0;
    }
    // The minimum length keeps the thumb large enough to grab on long ranges; if even that exceeds
    // the channel, there is no thumb.
    if (info.nPage != 0)
        nThumb = std::max(MulDivWide(nChannel, info.nPage, (long long)info.nMax - info.nMin + 1), DpiScaleValue(8));
    if (nThumb == 0 || nThumb > nChannel)
        return rectEmpty;

    nChannel -= nThumb;
    // The last position at which a page still fits: 99 - (10 - 1) = 90. The 64-bit casts also keep
    // the unsigned page from turning the subtraction unsigned.
    const long long nLast = (long long)info.nMax - ((long long)info.nPage - 1);
    if (info.nMin < nLast)
        nOffset += MulDivWide(nChannel, (long long)info.nPos - info.nMin, nLast - info.nMin);

    CRect rect = m_rectBar;
    Start(rect, m_bHorz) = Start(rect, m_bHorz) + nOffset;
    End(rect, m_bHorz) = Start(rect, m_bHorz) + nThumb;
    return rect;
}

// The thumb as painted and hit: one that would reach into an arrow counts as absent. CalcThumbRect
// alone does not check this.
CRect CZaraScrollBarImpl::VisibleThumb(BOOL bEnabled, const SCROLLINFO& info) const
{
    CRect rect = CalcThumbRect(bEnabled, info);
    if (rect.IsRectEmpty() || scroll_bar_impl::Overlaps(rect, ArrowRect(TRUE)) ||
        scroll_bar_impl::Overlaps(rect, ArrowRect(FALSE)))
        rect.SetRectEmpty();
    return rect;
}

// Takes a screen point for a control and converts it; for a built-in bar the point must already be
// in the coordinates of m_rectBar.
int CZaraScrollBarImpl::HitTest(CWnd* pWnd, CPoint pt)
{
    if (!m_bInternal && pWnd->GetSafeHwnd() != nullptr)
        pWnd->ScreenToClient(&pt);
    return HitTestLocal(pWnd, pt);
}

// Tests the arrows before the thumb and the channel. When the scroll data cannot be read or no
// thumb shows, the channel is a single part for which SendScrollCommand sends nothing.
int CZaraScrollBarImpl::HitTestLocal(CWnd* pWnd, CPoint pt)
{
    if (!m_rectBar.PtInRect(pt))
        return PartNone;
    if (ArrowRect(TRUE).PtInRect(pt))
        return PartFirstArrow;
    if (ArrowRect(FALSE).PtInRect(pt))
        return PartSecondArrow;
    SCROLLINFO info = {};
    if (pWnd->GetSafeHwnd() == nullptr || !GetScrollInfo(pWnd, &info))
        return PartChannelNoThumb;
    const CRect rectThumb = VisibleThumb(pWnd->IsWindowEnabled(), info);
    if (rectThumb.IsRectEmpty())
        return PartChannelNoThumb;
    if (rectThumb.PtInRect(pt))
        return PartThumb;
    return (m_bHorz ? pt.x < rectThumb.left : pt.y < rectThumb.top) ? PartChannelBefore : PartChannelAfter;
}

void CZaraScrollBarImpl::DoPaint(CDC* pDC, BOOL bEnabled, const SCROLLINFO& info, CPoint ptOffset)
{
    if (m_rectBar.IsRectEmpty())
        return;
    // There is nothing to scroll when the range is empty or fits in one page, so the whole bar is
    // drawn disabled and without a thumb.
    const BOOL bDisabled = !bEnabled || m_nDisabledArrows == ESB_DISABLE_BOTH || info.nMin >= info.nMax ||
                           (long long)info.nMax - info.nMin < (long long)info.nPage;
    CRect rectThumb;
    if (!bDisabled)
        rectThumb = VisibleThumb(bEnabled, info);
    const auto highlighted = [this](int nPart) { return m_nHotPart == nPart || m_nPressedPart == nPart; };
    // An arrow or channel part looks pressed just while the pointer is over it; after sliding off
    // it stays highlighted until release.
    const auto pressed = [this](int nPart) { return m_nPressedPart == nPart && m_nHotPart == m_nPressedPart; };

    CRect rect = ArrowRect(TRUE) + ptOffset;
    DrawButton(pDC, rect, m_bHorz, highlighted(PartFirstArrow), pressed(PartFirstArrow), TRUE,
               bDisabled || (m_nDisabledArrows & ESB_DISABLE_LTUP) != 0);
    rect = ArrowRect(FALSE) + ptOffset;
    DrawButton(pDC, rect, m_bHorz, highlighted(PartSecondArrow), pressed(PartSecondArrow), FALSE,
               bDisabled || (m_nDisabledArrows & ESB_DISABLE_RTDN) != 0);

    using namespace scroll_bar_impl;
    const CRect rectChannel = ChannelRect();
    if (!rectThumb.IsRectEmpty()) {
        // A dragged thumb stays pressed wherever the pointer goes.
        DrawThumb(pDC, rectThumb + ptOffset, m_bHorz, highlighted(PartThumb), m_nPressedPart == PartThumb,
                  bDisabled);
        // The channel is painted in two pieces around the thumb, because each piece has its own
        // hot and pressed state.
        CRect rectBefore = rectChannel;
        End(rectBefore, m_bHorz) = Start(rectThumb, m_bHorz);
        if (!rectBefore.IsRectEmpty())
            FillBackground(pDC, rectBefore + ptOffset, m_bHorz, highlighted(PartChannelBefore),
                           pressed(PartChannelBefore), TRUE, bDisabled);
        CRect rectAfter = rectChannel;
        Start(rectAfter, m_bHorz) = End(rectThumb, m_bHorz);
        if (!rectAfter.IsRectEmpty())
            FillBackground(pDC, rectAfter + ptOffset, m_bHorz, highlighted(PartChannelAfter),
                           pressed(PartChannelAfter), FALSE, bDisabled);
    } else if (!rectChannel.IsRectEmpty()) {
        FillBackground(pDC, rectChannel + ptOffset, m_bHorz, FALSE, FALSE, TRUE, bDisabled);
    }
}

// A built-in bar notifies its own window with a zero lParam; a control notifies its parent and
// passes its own handle, as the standard scroll messages do.
HWND CZaraScrollBarImpl::GetNotifyWindow(CWnd* pWnd, LPARAM& lParam) const
{
    lParam = 0;
    if (pWnd->GetSafeHwnd() == nullptr)
        return nullptr;
    if (m_bInternal)
        return pWnd->GetSafeHwnd();
    lParam = (LPARAM)pWnd->GetSafeHwnd();
    return ::GetParent(pWnd->GetSafeHwnd());
}

// Returns FALSE once the bar or its window is gone; the caller must then touch no member. With
// nobody to notify it returns TRUE. The message carries just the low 16 bits of the position, so
// 70000 arrives as 4464.
BOOL CZaraScrollBarImpl::SendRequest(CWnd* pWnd, int nCode, int nPos)
{
    LPARAM lParam = 0;
    const HWND hwnd = GetNotifyWindow(pWnd, lParam);
    if (hwnd == nullptr)
        return TRUE;
    // The handler may destroy the bar, or the control that carries it.
    const CZaraAliveCheck alive(pWnd, m_lifeline);
    ::SendMessageW(hwnd, m_bHorz ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(nCode, (WORD)nPos), lParam);
    return alive.IsAlive();
}

BOOL CZaraScrollBarImpl::SendScrollCommand(CWnd* pWnd)
{
    // Sliding off the pressed part suspends the scrolling while the timer keeps running, and
    // returning to it resumes the scrolling.
    if (m_nPressedPart != m_nHotPart)
        return TRUE;
    switch (m_nPressedPart) {
    case PartFirstArrow: return SendRequest(pWnd, SB_LINEUP, 0);
    case PartSecondArrow: return SendRequest(pWnd, SB_LINEDOWN, 0);
    case PartChannelBefore: return SendRequest(pWnd, SB_PAGEUP, 0);
    case PartChannelAfter: return SendRequest(pWnd, SB_PAGEDOWN, 0);
    default: return TRUE;
    }
}

BOOL CZaraScrollBarImpl::IsDropDownList(CWnd* pWnd) const { return zara::scroll_bar::FirstPressFlag(pWnd) != nullptr; }

// FALSE leaves the click unhandled. A window with a first-press flag has its first press just
// recorded that way, and capture is not touched for it; for other windows the previous capture is
// remembered for StopTracking to restore.
BOOL CZaraScrollBarImpl::OnLButtonDown(CWnd* pWnd, int x, int y)
{
    m_hPrevCapture = nullptr;
    if (BOOL* pbFirstPress = zara::scroll_bar::FirstPressFlag(pWnd)) {
        if (!*pbFirstPress) {
            *pbFirstPress = TRUE;
            return FALSE;
        }
    } else {
        m_hPrevCapture = ::GetCapture();
        pWnd->SetCapture();
    }

    const int nPart = HitTestLocal(pWnd, CPoint(x, y));
    if (nPart == PartNone)
        return TRUE;
    Redraw(pWnd);

    if (nPart != PartThumb) {
        m_nPressedPart = nPart;
        // The command goes out at once; the delay timer starts only if the bar survived it.
        if (!SendScrollCommand(pWnd))
            return TRUE;
        if (m_nFirstDelayTimer == 0)
            m_nFirstDelayTimer =
                pWnd->SetTimer(TimerFirstDelay, std::max(s_pfnGetDoubleClickTime(), (UINT)200), nullptr);
        return TRUE;
    }

    SCROLLINFO info = {};
    GetScrollInfo(pWnd, &info);
    m_nDragStartX = x;
    m_nDragStartY = y;
    // Must come before the pressed part is set: from then on CalcThumbRect returns
    // m_rectDragThumb, which would still hold the previous drag's rectangle.
    m_rectStartThumb = m_rectDragThumb = CalcThumbRect(pWnd->IsWindowEnabled(), info);
    m_nTrackPos = info.nPos;
    m_nPressedPart = PartThumb;
    SendRequest(pWnd, SB_THUMBTRACK, m_nTrackPos);
    return TRUE;
}

BOOL CZaraScrollBarImpl::OnTimer(CWnd* pWnd, UINT_PTR nIDEvent)
{
    if (nIDEvent == TimerFirstDelay && m_nFirstDelayTimer != 0) {
        // The one-shot timer is stopped before the command goes out, so a handler that pumps
        // messages cannot run the first delay twice.
        pWnd->KillTimer(TimerFirstDelay);
        m_nFirstDelayTimer = 0;
        if (!SendScrollCommand(pWnd))
            return TRUE;
        // A double-click time of 500 ms repeats every 62 ms; a time of 200 ms would give 25 and is
        // raised to 50.
        m_nRepeatTimer = pWnd->SetTimer(TimerRepeat, std::max(s_pfnGetDoubleClickTime() / 8, (UINT)50), nullptr);
        return TRUE;
    }
    if (nIDEvent == TimerRepeat && m_nRepeatTimer != 0) {
        SendScrollCommand(pWnd);
        return TRUE;
    }
    return FALSE;
}

// An id counts as the engine's only while that timer is running.
BOOL CZaraScrollBarImpl::IsEngineTimer(UINT_PTR nIDEvent) const
{
    return (nIDEvent == TimerFirstDelay && m_nFirstDelayTimer != 0) || (nIDEvent == TimerRepeat && m_nRepeatTimer != 0);
}

// The inverse of CalcThumbRect, with nChannelEnd being the last start of the thumb, not the end of
// the channel. In the example there, offset 75 of span 166 - 17 = 149 gives 75 * 90 / 149 + 0.5 =
// 45.8, cut to 45.
int CZaraScrollBarImpl::PosFromThumb(int nOffset, int nChannelStart, int nChannelEnd, const SCROLLINFO& info)
{
    const long long nLast = (long long)info.nMax - info.nPage + 1;
    if (nLast < info.nMin)
        return 0;
    // A thumb that fills its channel cannot move: it stays at the start.
    const int nSpan = nChannelEnd - nChannelStart;
    if (nSpan <= 0)
        return info.nMin;
    const long long nPos = info.nMin + (long long)((double)nOffset * (double)(nLast - info.nMin) / nSpan + 0.5);
    // Without a page the last start would lie one past the maximum.
    return (int)std::min(std::max(nPos, (long long)info.nMin), std::min(nLast, (long long)info.nMax));
}

BOOL CZaraScrollBarImpl::OnMouseMove(CWnd* pWnd, BOOL bButtonDown, int x, int y)
{
    using namespace scroll_bar_impl;
    // Leave tracking is armed once, on a move without the button, and again only after
    // OnMouseLeave has cleared the flag.
    if (!bButtonDown && !m_bLeaveTracked) {
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, pWnd->GetSafeHwnd(), HOVER_DEFAULT};
        zara::StartMouseLeaveTimer(&tme);
        m_bLeaveTracked = TRUE;
    }
    const int nPart = HitTestLocal(pWnd, CPoint(x, y));
    if (nPart != m_nHotPart) {
        m_nHotPart = nPart;
        Redraw(pWnd);
    }
    if (!bButtonDown || m_nPressedPart != PartThumb)
        return TRUE;

    const int nArrow = GetArrowLength();
    const int nThumb = Length(m_rectStartThumb, m_bHorz);
    const int nChannelStart = Start(m_rectBar, m_bHorz) + nArrow;
    // The furthest start at which the thumb still ends before the second arrow.
    const int nChannelEnd = End(m_rectBar, m_bHorz) - nArrow - nThumb;

    CRect rect = m_rectStartThumb;
    const int nAcross = m_bHorz ? abs(y - m_nDragStartY) : abs(x - m_nDragStartX);
    // A pointer that strays too far across the bar puts the thumb back where the drag began;
    // coming closer again resumes the drag from the total travel.
    if (nAcross < SnapBackDistance) {
        const int nTravel = m_bHorz ? x - m_nDragStartX : y - m_nDragStartY;
        const int nStart = std::max(std::min((int)Start(rect, m_bHorz) + nTravel, nChannelEnd), nChannelStart);
        Start(rect, m_bHorz) = nStart;
        End(rect, m_bHorz) = nStart + nThumb;
    }
    if (rect == m_rectDragThumb)
        return TRUE;
    // Stored before the message is sent, so a handler that repaints the bar already shows the
    // thumb at its new place.
    m_rectDragThumb = rect;
    SCROLLINFO info = {};
    GetScrollInfo(pWnd, &info);
    const int nPos = PosFromThumb(Start(rect, m_bHorz) - nChannelStart, nChannelStart, nChannelEnd, info);
    // On a short range several pixels map to one position; the owner hears of changes only, while
    // the thumb still moves pixel by pixel.
    if (nPos != m_nTrackPos) {
        m_nTrackPos = nPos;
        if (!SendRequest(pWnd, SB_THUMBTRACK, nPos))
            return TRUE;
    }
    Redraw(pWnd);
    return TRUE;
}

BOOL CZaraScrollBarImpl::OnLButtonUp(CWnd* pWnd, int x, int y)
{
    if (BOOL* pbFirstPress = zara::scroll_bar::FirstPressFlag(pWnd)) {
        if (!*pbFirstPress)
            return FALSE;
    }
    // Read first, because StopTracking clears the pressed part.
    const int nPressed = m_nPressedPart;
    const int nTrackPos = m_nTrackPos;
    StopTracking(pWnd, x, y);

    LPARAM lParam = 0;
    if (nPressed == PartNone || GetNotifyWindow(pWnd, lParam) == nullptr)
        return TRUE;
    if (nPressed == PartThumb) {
        int nPos = nTrackPos;
        // The position is read back after being set, since the system limits it to the range, and
        // the owner is told the value actually kept.
        if (m_bSetPosOnRelease && nTrackPos != GetScrollPos(pWnd)) {
            SetScrollPos(pWnd, nTrackPos, FALSE);
            nPos = GetScrollPos(pWnd);
        }
        if (!SendRequest(pWnd, SB_THUMBPOSITION, nPos))
            return TRUE;
    }
    // Ends each press, on arrows and channel as well as on the thumb, after the final thumb
    // position.
    SendRequest(pWnd, SB_ENDSCROLL, 0);
    return TRUE;
}

BOOL CZaraScrollBarImpl::StopTracking(CWnd* pWnd, int x, int y)
{
    // Capture is released only if this window still holds it, so another window's capture is left
    // alone.
    if (!IsDropDownList(pWnd) && pWnd->GetSafeHwnd() != nullptr && ::GetCapture() == pWnd->GetSafeHwnd())
        ::ReleaseCapture();
    if (m_hPrevCapture != nullptr && ::IsWindow(m_hPrevCapture))
        ::SetCapture(m_hPrevCapture);
    m_hPrevCapture = nullptr;
    if (m_nFirstDelayTimer != 0) {
        pWnd->KillTimer(TimerFirstDelay);
        m_nFirstDelayTimer = 0;
    }
    if (m_nRepeatTimer != 0) {
        pWnd->KillTimer(TimerRepeat);
        m_nRepeatTimer = 0;
    }
    m_nDragStartX = m_nDragStartY = 0;
    // Runs while the pressed part is still set, so after a drag the pointer is tested against the
    // dragged thumb.
    const int nPart = HitTestLocal(pWnd, CPoint(x, y));
    if (m_nPressedPart != PartNone || nPart != m_nHotPart) {
        m_nHotPart = nPart;
        m_nPressedPart = PartNone;
        Redraw(pWnd);
    }
    return TRUE;
}

// Clears the hot part but not the pressed one, so a press in progress survives until StopTracking.
BOOL CZaraScrollBarImpl::OnMouseLeave(CWnd* pWnd)
{
    if (m_bLeaveTracked) {
        m_bLeaveTracked = FALSE;
        m_nHotPart = PartNone;
        Redraw(pWnd);
    }
    return TRUE;
}
