/*
 * Wraps a standalone scroll bar control, with SBM_ messages for position, range and page data.
 * That state stays in the control window. GetScrollLimit builds on GetScrollInfo to work out how
 * far the thumb can travel.
 */
#include "CScrollBar.h"

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

CScrollBar::CScrollBar() = default;
CScrollBar::~CScrollBar() = default;

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"SCROLLBAR", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CScrollBar::GetScrollPos() const
{
    return static_cast<int>(::SendMessageW(m_hWnd, SBM_GETPOS, 0, 0));
}

int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw)
{
    return static_cast<int>(::SendMessageW(m_hWnd, SBM_SETPOS, static_cast<WPARAM>(nPos), bRedraw));
}

void CScrollBar::GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const
{
    // Local variables receive the limits, so a caller may pass null for one it does not need.
    INT lo = 0, hi = 0;
    ::SendMessageW(m_hWnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
    if (lpMinPos)
        *lpMinPos = lo;
    if (lpMaxPos)
        *lpMaxPos = hi;
}

void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw)
{
    ::SendMessageW(m_hWnd, bRedraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE,
                   static_cast<WPARAM>(nMinPos), nMaxPos);
}

void CScrollBar::ShowScrollBar(BOOL bShow)
{
    ::ShowScrollBar(m_hWnd, SB_CTL, bShow);
}

BOOL CScrollBar::EnableScrollBar(UINT nArrowFlags)
{
    return static_cast<BOOL>(::SendMessageW(m_hWnd, SBM_ENABLE_ARROWS, nArrowFlags, 0));
}

// The caller's fMask decides which fields are applied. TRUE means the message was sent; the
// position it returns is discarded.
BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    if (!lpScrollInfo)
        return FALSE;
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SendMessageW(m_hWnd, SBM_SETSCROLLINFO, bRedraw, reinterpret_cast<LPARAM>(lpScrollInfo));
    return TRUE;
}

// Overwrites cbSize and fMask, so the caller need not set them; nMask picks the fields to fill.
BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    if (!lpScrollInfo)
        return FALSE;
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return static_cast<BOOL>(
        ::SendMessageW(m_hWnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(lpScrollInfo)));
}

int CScrollBar::GetScrollLimit()
{
    SCROLLINFO info = {};
    if (!GetScrollInfo(&info, SIF_RANGE | SIF_PAGE))
        return 0;
    // The thumb covers a whole page, so its top position stops short of nMax. For a range of 0 to
    // 99 and a page of 10 the limit is 99 - 9 = 90.
    int limit = info.nMax;
    if (info.nPage > 1)
        limit -= static_cast<int>(info.nPage) - 1;
    // A page larger than the range would push the limit below the minimum: 0 to 99 with a page of
    // 200 gives -100, returned as 0.
    return limit < info.nMin ? info.nMin : limit;
}

BOOL CScrollBar::GetScrollBarInfo(PSCROLLBARINFO pScrollInfo) const
{
    if (!pScrollInfo)
        return FALSE;
    pScrollInfo->cbSize = sizeof(SCROLLBARINFO);
    return static_cast<BOOL>(
        ::SendMessageW(m_hWnd, SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(pScrollInfo)));
}
