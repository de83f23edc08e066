/*
 * Shows one edge of the shadow as a layered popup and turns mouse input on it into sizing of the
 * owner. Reposition moves the window; the resulting WM_WINDOWPOSCHANGED leads to UpdateLayered,
 * which redraws the bitmap through RebuildBitmap when the size has changed and hands it to the
 * system. m_sizeLast is the size the bitmap was last drawn for and ties these steps together.
 * Mouse messages go through HitTest, whose code picks the cursor and is posted to the owner with a
 * press.
 */
#include "CZaraShadowSideWnd.h"
#include "ZaraSizingCursor.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraShadowManager.h"

// clang-format off
BEGIN_MESSAGE_MAP(CZaraShadowSideWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_MOUSEACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_ACTIVATE()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()
// clang-format on

CZaraShadowSideWnd::CZaraShadowSideWnd(CZaraShadowManager* pManager, int nSide)
    : m_pManager(pManager), m_nSide(nSide), m_sizeLast(0, 0)
{
}

CZaraShadowSideWnd::~CZaraShadowSideWnd() = default;

BOOL CZaraShadowSideWnd::Create()
{
    // Layered drawing needs the system function and more than 256 colours; without them no window
    // is made and the manager's Create reports failure.
    if (g_globalData.m_pfSetLayeredWindowAttributes == nullptr || g_globalData.m_nBitsPerPixel <= 8)
        return FALSE;
    const CString strClass = g_globalData.RegisterWindowClass(L"DAROShadowSideWnd");
    CWnd* pOwner = m_pManager->GetOwner();
    if (!CreateEx(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_LAYERED, strClass, L"",
                  WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pOwner, 0))
        return FALSE;
    m_sizeLast = CSize(0, 0);
    return TRUE;
}

void CZaraShadowSideWnd::Reposition(HDWP hdwp)
{
    CWnd* pOwner = m_pManager->GetOwner();
    CRect r;
    pOwner->GetWindowRect(r);
    const CSize size = m_pManager->GetShadowSize();
    CRect rect;
    switch (m_nSide) {
    // The left and right pieces span just the owner's height, while the top and bottom ones reach
    // past both ends and so cover the corners. An owner at (100, 100)-(500, 400) with thickness 8
    // gets a left piece of (92, 100)-(100, 400) and a top piece of (92, 92)-(508, 100).
    case 0:
        rect.SetRect(r.left - size.cx, r.top, r.left, r.bottom);
        break;
    case 1:
        rect.SetRect(r.left - size.cx, r.top - size.cy, r.right + size.cx, r.top);
        break;
    case 2:
        rect.SetRect(r.right, r.top, r.right + size.cx, r.bottom);
        break;
    default:
        rect.SetRect(r.left - size.cx, r.bottom, r.right + size.cx, r.bottom + size.cy);
        break;
    }
    UINT nFlags = SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    if (!IsWindowVisible())
        nFlags |= SWP_SHOWWINDOW;
    // The owner is passed as the window to insert after, which puts the shadow directly beneath
    // it.
    if (hdwp != nullptr)
        ::DeferWindowPos(hdwp, GetSafeHwnd(), pOwner->GetSafeHwnd(), rect.left, rect.top, rect.Width(),
                         rect.Height(), nFlags);
    else
        SetWindowPos(pOwner, rect.left, rect.top, rect.Width(), rect.Height(), nFlags);
}

void CZaraShadowSideWnd::RebuildBitmap()
{
    if (m_sizeLast.cx == 0 || m_sizeLast.cy == 0)
        return;
    BITMAP bm = {};
    // The bitmap only grows: one at least as large as needed is used again, and UpdateLayered
    // takes just the top-left m_sizeLast part of it.
    if (m_bmpShadow.GetSafeHandle() == nullptr || m_bmpShadow.GetBitmap(&bm) == 0 || bm.bmWidth < m_sizeLast.cx ||
        bm.bmHeight < m_sizeLast.cy) {
        HBITMAP hbmp = CZaraDrawManager::CreateBitmap32(m_sizeLast);
        if (hbmp == nullptr)
            return;
        m_bmpShadow.DeleteObject();
        m_bmpShadow.Attach(hbmp);
    }
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return;
    CBitmap* pOld = dc.SelectObject(&m_bmpShadow);
    CRect rect(0, 0, m_sizeLast.cx, m_sizeLast.cy);
    // A reused bitmap still holds the previous image, which must be wiped before the new one is
    // blended in.
    dc.FillRect(rect, CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH))));

    const CSize size = m_pManager->GetShadowSize();
    switch (m_nSide) {
    case 0:
        // The whole shadow image is larger than this window, so its rectangle is stretched past
        // the bitmap and GDI clips the rest. With thickness 8 the left piece draws an image 8 + 17
        // = 25 wide and keeps the outer 8 columns. Moving top and bottom out by size.cy leaves the
        // corners to the top and bottom windows.
        rect.right += 2 * size.cx + 1;
        rect.top -= size.cy;
        rect.bottom += size.cy;
        break;
    case 1:
        rect.bottom += 2 * size.cy + 1;
        break;
    case 2:
        rect.left -= 2 * size.cx + 1;
        rect.top -= size.cy;
        rect.bottom += size.cy;
        break;
    default:
        rect.top -= 2 * size.cy + 1;
        break;
    }
    m_pManager->GetRenderer().Draw(&dc, rect, 0, 255);
    dc.SelectObject(pOld);
}

void CZaraShadowSideWnd::UpdateLayered(BOOL bForce)
{
    CRect rectWindow;
    GetWindowRect(rectWindow);
    const CSize size = rectWindow.Size();
    // An empty window never counts as a new size, so m_sizeLast keeps the last drawable one.
    const BOOL bRebuild = size != m_sizeLast && size.cx != 0 && size.cy != 0;
    if (!bRebuild && !bForce)
        return;
    if (bRebuild) {
        m_sizeLast = size;
        RebuildBitmap();
    }
    if (m_sizeLast.cx == 0 || m_sizeLast.cy == 0 || m_bmpShadow.GetSafeHandle() == nullptr)
        return;
    CClientDC dcClient(this);
    CDC dc;
    if (!dc.CreateCompatibleDC(&dcClient))
        return;
    CBitmap* pOld = dc.SelectObject(&m_bmpShadow);
    SIZE sizeLayer = m_sizeLast;
    POINT ptSrc = {0, 0};
    // AC_SRC_ALPHA uses the bitmap's alpha per pixel, and the manager's alpha scales it as a
    // whole. The null positions below leave the window where it is.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, static_cast<BYTE>(m_pManager->GetAlpha()), AC_SRC_ALPHA};
    g_globalData.UpdateLayeredWindow(GetSafeHwnd(), nullptr, nullptr, &sizeLayer, dc.GetSafeHdc(), &ptSrc, 0, &blend,
                                     ULW_ALPHA);
    dc.SelectObject(pOld);
}

int CZaraShadowSideWnd::HitTest(CPoint ptScreen)
{
    CRect w;
    GetWindowRect(w);
    if (!IsWindowVisible() || ptScreen.x < w.left || ptScreen.x > w.right || ptScreen.y < w.top ||
        ptScreen.y > w.bottom)
        return 0;
    // HTBORDER is the code of a border that cannot be sized, so a press on the shadow of a fixed
    // owner starts no sizing.
    if (!m_pManager->CanResize())
        return HTBORDER;
    const CSize size = m_pManager->GetShadowSize();
    switch (m_nSide) {
    case 1:
    case 3: {
        const BOOL bTop = m_nSide == 1;
        // Corner zones are wider than the shadow so that they are easy to catch. With thickness 8
        // and a top piece from 92 to 508, x up to 132 sizes the top left corner and x from 468 the
        // top right one.
        if (ptScreen.x <= w.left + 5 * size.cx)
            return bTop ? HTTOPLEFT : HTBOTTOMLEFT;
        if (ptScreen.x >= w.right - 5 * size.cx)
            return bTop ? HTTOPRIGHT : HTBOTTOMRIGHT;
        return bTop ? HTTOP : HTBOTTOM;
    }
    default: {
        const BOOL bLeft = m_nSide == 0;
        if (ptScreen.y <= w.top + 4 * size.cy)
            return bLeft ? HTTOPLEFT : HTTOPRIGHT;
        if (ptScreen.y >= w.bottom - 4 * size.cy)
            return bLeft ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
        return bLeft ? HTLEFT : HTRIGHT;
    }
    }
}

LRESULT CZaraShadowSideWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        // A press on the shadow starts the owner's own sizing loop.
        CPoint point(lParam);
        ClientToScreen(&point);
        // Posted rather than sent, so this handler returns before the owner enters its modal
        // sizing loop.
        m_pManager->GetOwner()->PostMessage(message == WM_LBUTTONDOWN ? WM_NCLBUTTONDOWN : WM_NCLBUTTONDBLCLK,
                                            static_cast<WPARAM>(HitTest(point)), MAKELPARAM(point.x, point.y));
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CZaraShadowSideWnd::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

void CZaraShadowSideWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    Default();
    // A pure move hands the current image over again; a resize redraws it.
    UpdateLayered((lpwndpos->flags & SWP_NOSIZE) != 0);
}

int CZaraShadowSideWnd::OnMouseActivate(CWnd* /*pDesktopWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    // The press is still delivered, so WindowProc can pass it on without the shadow becoming
    // active.
    return MA_NOACTIVATE;
}

BOOL CZaraShadowSideWnd::OnNcActivate(BOOL /*bActive*/)
{
    // Never drawn active.
    return static_cast<BOOL>(DefWindowProc(WM_NCACTIVATE, FALSE, 0));
}

void CZaraShadowSideWnd::OnActivate(UINT nState, CWnd* /*pWndOther*/, BOOL bMinimized)
{
    // Activation that reaches the shadow anyway is passed to a dialog owner, unless the shadow or
    // its owner is minimized.
    Default();
    CWnd* pOwner = m_pManager->GetOwner();
    if (nState != WA_INACTIVE && !bMinimized && pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr &&
        !pOwner->IsIconic() && CZaraShadowManager::IsDialogOwner(pOwner))
        pOwner->SetActiveWindow();
}

BOOL CZaraShadowSideWnd::OnSetCursor(CWnd* /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    // HitTest works in screen coordinates, so the cursor position is used as it comes.
    CPoint point;
    ::GetCursorPos(&point);
    if (zara::SetSizingCursor(HitTest(point)))
        return TRUE;
    return static_cast<BOOL>(Default());
}
