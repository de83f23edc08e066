/*
 * Makes a child window take its place along a frame's edge. On creation the bar registers itself
 * with its parent frame and keeps that frame in m_pDockSite until destruction. Layout arrives as
 * WM_SIZEPARENT with a shared rectangle: the bar cuts its strip from it and leaves the rest to
 * whoever is asked next. Idle updates and painting run through virtual hooks that are empty here
 * and left to derived bars.
 */
#include "CControlBar.h"
#include "CDockState.h"
#include "AfxMsgMap.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_SIZEPARENT, &CControlBar::OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CControlBar::CControlBar()
    : m_dwStyle(0), m_pDockSite(nullptr), m_pDockBar(nullptr),
      m_bAutoDelete(FALSE), m_cxLeftBorder(6), m_cxRightBorder(6), m_cyTopBorder(2),
      m_cyBottomBorder(2), m_nMRUWidth(32767), m_nCount(0)
{
}

CControlBar::~CControlBar()
{
    // Still set only when OnDestroy did not run; the frame must not keep a pointer to a dead bar.
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
}

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    // An unchanged style causes no repaint. A new alignment is only stored here; the bar moves
    // when the next WM_SIZEPARENT reads m_dwStyle.
    if (m_dwStyle == dwStyle)
        return;
    m_dwStyle = dwStyle;
    if (m_hWnd)
        Invalidate();
}

BOOL CControlBar::IsVisible() const { return (GetStyle() & WS_VISIBLE) != 0; }

CFrameWnd* CControlBar::GetDockingFrame() const
{
    // Before OnCreate and after OnDestroy there is no dock site, so the parent chain is searched
    // instead.
    return m_pDockSite ? m_pDockSite : GetParentFrame();
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size(0, 0);
    if (bStretch) {
        // 32767 stands for as long as possible; OnSizeParent cuts it down to the space that is
        // left.
        if (bHorz)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    // Deflating an empty rectangle turns it inside out by the total border width. With the
    // constructor's borders and no CBRS_BORDER_* bits, a horizontal bar gets top 2 and bottom -2,
    // so the sum is -4 and the height becomes 4.
    CRect rect(0, 0, 0, 0);
    CalcInsideRect(rect, bHorz);
    // The borders the inside rectangle lost.
    size.cy += bHorz ? -rect.top + rect.bottom : 0;
    size.cx += bHorz ? 0 : -rect.left + rect.right;
    if (size.cy < 0)
        size.cy = -size.cy;
    if (size.cx < 0)
        size.cx = -size.cx;
    return size;
}

CSize CControlBar::CalcDynamicLayout(int, DWORD nMode)
{
    return CalcFixedLayout((nMode & 0x01) != 0, (nMode & 0x04) != 0);  // LM_STRETCH, LM_HORZ
}

void AfxDeflateBarRect(CRect& rect, DWORD dwBorderStyle, BOOL bHorz, int cxLeft, int cyTop, int cxRight,
                       int cyBottom)
{
    if (dwBorderStyle & CBRS_BORDER_LEFT)
        rect.left += 1;
    if (dwBorderStyle & CBRS_BORDER_TOP)
        rect.top += 1;
    if (dwBorderStyle & CBRS_BORDER_RIGHT)
        rect.right -= 1;
    if (dwBorderStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= 1;
    if (bHorz) {
        rect.left += cxLeft;
        rect.top += cyTop;
        rect.right -= cxRight;
        rect.bottom -= cyBottom;
    } else {
        // With widths left 6, top 2, right 6, bottom 2, a vertical bar loses 2 at left and right
        // and 6 at top and bottom.
        rect.left += cyTop;
        rect.top += cxLeft;
        rect.right -= cyBottom;
        rect.bottom -= cxRight;
    }
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    AfxDeflateBarRect(rect, m_dwStyle, bHorz, m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder);
}

void CControlBar::DoPaint(CDC*) {}

void CControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

void CControlBar::DelayShow(BOOL bShow)
{
    // The window changes at once; only the frame's new layout is put off.
    ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (CFrameWnd* pFrame = GetDockingFrame())
        pFrame->DelayRecalcLayout();
}

int CControlBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The frame lays out and updates the bars it knows.
    if (CFrameWnd* pFrame = GetParentFrame()) {
        m_pDockSite = pFrame;
        pFrame->AddControlBar(this);
    }
    return 0;
}

void CControlBar::OnDestroy()
{
    // Clearing the pointer keeps the destructor from removing the bar a second time.
    if (m_pDockSite) {
        m_pDockSite->RemoveControlBar(this);
        m_pDockSite = nullptr;
    }
    CWnd::OnDestroy();
}

void CControlBar::PostNcDestroy()
{
    // This is the window's last notification, so the object may go now. Nothing may touch members
    // after the delete.
    if (m_bAutoDelete)
        delete this;
}

BOOL CControlBar::OnEraseBkgnd(CDC* pDC) { return CWnd::OnEraseBkgnd(pDC); }

void CControlBar::OnPaint()
{
    // BeginPaint and EndPaint validate the update region; without them Windows would keep sending
    // WM_PAINT.
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    if (hDC)
        DoPaint(CDC::FromHandle(hDC));
    ::EndPaint(m_hWnd, &ps);
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    AFX_SIZEPARENTPARAMS* lpLayout = (AFX_SIZEPARENTPARAMS*)lParam;
    DWORD dwStyle = m_dwStyle;
    // Hidden, floating and unaligned bars leave the shared rectangle untouched and so take no
    // space.
    if (!(GetStyle() & WS_VISIBLE) || (dwStyle & CBRS_FLOATING) || !(dwStyle & CBRS_ALIGN_ANY))
        return 0;
    CRect rect(lpLayout->rect);
    BOOL bHorz = (dwStyle & CBRS_ORIENT_HORZ) != 0;
    CSize size = CalcFixedLayout(lpLayout->bStretch, bHorz);
    size.cx = std::min((LONG)size.cx, (LONG)rect.Width());
    size.cy = std::min((LONG)size.cy, (LONG)rect.Height());
    // Take the space off the edge the bar is aligned to.
    if (dwStyle & CBRS_ALIGN_TOP) {
        // With 0,0,800,600 free, a top bar 28 high gets 0,0,800,28 and leaves 0,28,800,600.
        lpLayout->rect.top += size.cy;
        rect.bottom = rect.top + size.cy;
    } else if (dwStyle & CBRS_ALIGN_BOTTOM) {
        lpLayout->rect.bottom -= size.cy;
        rect.top = rect.bottom - size.cy;
    } else if (dwStyle & CBRS_ALIGN_LEFT) {
        lpLayout->rect.left += size.cx;
        rect.right = rect.left + size.cx;
    } else if (dwStyle & CBRS_ALIGN_RIGHT) {
        lpLayout->rect.right -= size.cx;
        rect.left = rect.right - size.cx;
    }
    // Thickness adds up across bars while length keeps the largest value: two horizontal bars 28
    // and 30 high give a cy of 58 and the wider cx.
    if (bHorz)
        lpLayout->sizeTotal.cy += size.cy;
    else
        lpLayout->sizeTotal.cx += size.cx;
    lpLayout->sizeTotal.cx = std::max(lpLayout->sizeTotal.cx, size.cx);
    lpLayout->sizeTotal.cy = std::max(lpLayout->sizeTotal.cy, size.cy);
    // A null hDWP makes this a measuring pass: the rectangle and total are updated but no window
    // moves.
    if (lpLayout->hDWP) {
        CRect rcOld;
        GetWindowRect(&rcOld);
        ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), (LPPOINT)&rcOld, 2);
        // Both rectangles are in parent coordinates by now. A bar already in place is left out of
        // the batch, and the handle is stored back because DeferWindowPos may return a different
        // one.
        if (rcOld != rect)
            lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, m_hWnd, nullptr, rect.left,
                                              rect.top, rect.Width(), rect.Height(),
                                              SWP_NOACTIVATE | SWP_NOZORDER);
    }
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // Hidden bars skip the update; wParam carries the bDisableIfNoHndler flag.
    if (GetStyle() & WS_VISIBLE) {
        CFrameWnd* pTarget = GetDockingFrame();
        if (pTarget)
            OnUpdateCmdUI(pTarget, (BOOL)wParam);
    }
    return 0;
}

void CControlBar::GetBarInfo(CControlBarInfo* pInfo)
{
    pInfo->m_nBarID = (UINT)GetDlgCtrlID();
    pInfo->m_bVisible = IsVisible();
    pInfo->m_bFloating = IsFloating();
    pInfo->m_bHorz = IsHorizontal();
    pInfo->m_nMRUWidth = m_nMRUWidth;
    CRect rect;
    GetWindowRect(&rect);
    // The position is in screen coordinates.
    pInfo->m_pointPos = rect.TopLeft();
}

void CControlBar::SetBarInfo(CControlBarInfo* pInfo, CFrameWnd* pFrameWnd)
{
    m_nMRUWidth = pInfo->m_nMRUWidth;
    ShowWindow(pInfo->m_bVisible ? SW_SHOWNOACTIVATE : SW_HIDE);
    (void)pFrameWnd;
}
