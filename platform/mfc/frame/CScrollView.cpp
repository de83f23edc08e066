/*
 * Shows a document larger than the window by moving the drawing origin. The scroll bars themselves
 * hold the current position, in device units; the object keeps only the total, page and line
 * sizes. Bar messages and the wheel become a relative distance that ends in OnScrollBy, which
 * clamps it and moves the window contents. OnPrepareDC then applies the same position to the DC
 * before drawing.
 */
#include "CScrollView.h"
#include "AfxMsgMap.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = {0, 0};

CScrollView::CScrollView()
    : m_nMapMode(MM_TEXT), m_totalLog(0, 0), m_totalDev(0, 0), m_pageDev(0, 0), m_lineDev(0, 0)
{
}

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage,
                                 const SIZE& sizeLine)
{
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;
    m_totalDev = sizeTotal;
    // The conversion needs a window, so with a mapping mode other than MM_TEXT call this once the
    // view has been created.
    if (nMapMode != MM_TEXT && m_hWnd) {
        // Logical to device units through a screen DC in that mapping.
        HDC hDC = ::GetDC(m_hWnd);
        ::SetMapMode(hDC, nMapMode);
        POINT pt = {sizeTotal.cx, sizeTotal.cy};
        ::LPtoDP(hDC, &pt, 1);
        ::ReleaseDC(m_hWnd, hDC);
        // In the metric and English modes y grows upwards, so a positive height converts to a
        // negative device value.
        m_totalDev = CSize(std::abs((int)pt.x), std::abs((int)pt.y));
    }
    // A size counts as missing only if both parts are 0. A total of 1000 by 2000 gives a page of
    // 100 by 200 and a line of 10 by 20.
    m_pageDev = sizePage.cx || sizePage.cy ? CSize(sizePage) : CSize(m_totalDev.cx / 10, m_totalDev.cy / 10);
    m_lineDev = sizeLine.cx || sizeLine.cy ? CSize(sizeLine) : CSize(m_pageDev.cx / 10, m_pageDev.cy / 10);
    if (m_hWnd)
        UpdateBars();
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage,
                                       SIZE& sizeLine) const
{
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

CPoint CScrollView::GetScrollPosition() const
{
    return CPoint(::GetScrollPos(m_hWnd, SB_HORZ), ::GetScrollPos(m_hWnd, SB_VERT));
}

// Turned into a distance so that OnScrollBy's clamping applies here too.
void CScrollView::ScrollToPosition(POINT pt)
{
    CPoint ptOld = GetScrollPosition();
    OnScrollBy(CSize(pt.x - ptOld.x, pt.y - ptOld.y), TRUE);
}

void CScrollView::UpdateBars()
{
    CRect rcClient;
    GetClientRect(&rcClient);
    SCROLLINFO si = {sizeof(si)};
    si.fMask = SIF_PAGE | SIF_RANGE;
    si.nMin = 0;
    // The range is inclusive, hence the -1. With a total of 1000 and a client width of 300 the bar
    // stops at 999 - 300 + 1 = 700, the same limit as in OnScrollBy.
    si.nMax = m_totalDev.cx > 0 ? m_totalDev.cx - 1 : 0;
    si.nPage = (UINT)rcClient.Width();
    ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
    si.nMax = m_totalDev.cy > 0 ? m_totalDev.cy - 1 : 0;
    si.nPage = (UINT)rcClient.Height();
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    CView::OnPrepareDC(pDC, pInfo);
    // Printing and preview keep the printer's own mapping; a preview DC
    // must not have its screen side changed behind its back.
    if (!pDC || pDC->IsPrinting() || pInfo)
        return;
    HDC hDC = pDC->GetSafeHdc();
    ::SetMapMode(hDC, m_nMapMode);
    // The origin is in device units like the bar position: at position (0, 50) the document's top
    // lies 50 pixels above the client area.
    CPoint pt = GetScrollPosition();
    ::SetViewportOrgEx(hDC, -pt.x, -pt.y, nullptr);
}

void CScrollView::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    CView::CalcWindowRect(lpClientRect, nAdjustType);
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    UpdateBars();
}

BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    CPoint pt = GetScrollPosition();
    CSize size(0, 0);
    // Low byte: horizontal code, high byte: vertical code (0xFF none).
    UINT nH = LOBYTE(nScrollCode), nV = HIBYTE(nScrollCode);
    // Gives the distance for one direction. The horizontal codes have the same values as the
    // vertical ones named here, so it serves both bars.
    auto delta = [](UINT nCode, UINT nThumb, int nCur, int nLine, int nPage, int nMax) {
        switch (nCode) {
        case SB_TOP: return -nCur;
        // Overshoots by the client size; OnScrollBy cuts it back to the last valid position.
        case SB_BOTTOM: return nMax - nCur;
        case SB_LINEUP: return -nLine;
        case SB_LINEDOWN: return nLine;
        case SB_PAGEUP: return -nPage;
        case SB_PAGEDOWN: return nPage;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: return (int)nThumb - nCur;
        default: return 0;
        }
    };
    if (nH != 0xFF)
        size.cx = delta(nH, nPos, pt.x, m_lineDev.cx, m_pageDev.cx, m_totalDev.cx);
    if (nV != 0xFF)
        size.cy = delta(nV, nPos, pt.y, m_lineDev.cy, m_pageDev.cy, m_totalDev.cy);
    return OnScrollBy(size, bDoScroll);
}

// Returns whether the position would change. With bDoScroll FALSE it only tests this and moves
// nothing.
BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    CPoint pt = GetScrollPosition();
    CRect rcClient;
    GetClientRect(&rcClient);
    int xMax = std::max(0, (int)m_totalDev.cx - rcClient.Width());
    int yMax = std::max(0, (int)m_totalDev.cy - rcClient.Height());
    int x = std::max(0, std::min((int)(pt.x + sizeScroll.cx), xMax));
    int y = std::max(0, std::min((int)(pt.y + sizeScroll.cy), yMax));
    if (x == pt.x && y == pt.y)
        return FALSE;
    if (bDoScroll) {
        // Old minus new, since the contents move against the scroll direction: from 0 to 50 they
        // go up by 50.
        ScrollWindow(pt.x - x, pt.y - y);
        ::SetScrollPos(m_hWnd, SB_HORZ, x, TRUE);
        ::SetScrollPos(m_hWnd, SB_VERT, y, TRUE);
    }
    return TRUE;
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    OnScroll(MAKEWORD(nSBCode, 0xFF), nPos);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    OnScroll(MAKEWORD(0xFF, nSBCode), nPos);
}

BOOL CScrollView::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // One notch forward, 120, gives -3 lines, which is towards the top.
    int nLines = -zDelta / WHEEL_DELTA * 3;
    return OnScrollBy(CSize(0, nLines * m_lineDev.cy), TRUE);
}
