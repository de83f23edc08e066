/*
 * Draws a soft shadow in a layered window of its own. Create makes the window hidden and empty and
 * sets up the renderer; UpdatePosition derives the rectangle from the owner's, and a change of
 * size reaches OnSize, which has Repaint render a 32-bit bitmap and hand it to the system.
 * SetAlpha repaints by itself, while SetShadowRegion only stores a region for the next Repaint.
 * The reading direction is read once in Create, so Create must come before ShadowRect or
 * SetShadowRegion for a right-to-left owner.
 */
#include "CZaraShadowWnd.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraVisualManager.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CZaraShadowWnd, CMiniFrameWnd)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CZaraShadowWnd::CZaraShadowWnd(CWnd* pOwner, int nDepth, int nRendererDepth, const CSize& sizeCorner,
                               const CRect& rectDeflate)
    : m_pOwner(pOwner),
      m_nDepth(std::abs(nDepth)),
      m_nRendererDepth(nRendererDepth != 0 ? std::abs(nRendererDepth) : std::abs(nDepth)),
      m_sizeCorner(sizeCorner),
      m_rectDeflate(rectDeflate),
      m_bIsRTL(FALSE),
      m_nAlpha(255)
{
}

CZaraShadowWnd::~CZaraShadowWnd() = default;

void CZaraShadowWnd::PostNcDestroy()
{
    // Cleared only while it still points here, so a pointer that already names another shadow is
    // left alone.
    if (m_ppKeeper != nullptr && *m_ppKeeper == this)
        *m_ppKeeper = nullptr;
    m_ppKeeper = nullptr;
    // The base call deletes this object, so no member may be touched after it.
    CMiniFrameWnd::PostNcDestroy();
}

BOOL CZaraShadowWnd::Create()
{
    if (!g_globalData.m_bLayeredWindows || g_globalData.m_nBitsPerPixel <= 8 || m_pOwner == NULL)
        return FALSE;

    const CString strClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(NULL, IDC_ARROW),
                                                 (HBRUSH)(COLOR_BTNFACE + 1), NULL);
    m_bIsRTL = (m_pOwner->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    if (!CMiniFrameWnd::CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW, strClass, _T(""), WS_POPUP, CRect(0, 0, 0, 0),
                                 m_pOwner->GetParent()))
        return FALSE;

    m_nAlpha = 255;
    m_Renderer.Create(m_nRendererDepth, CZaraVisualManager::GetInstance()->GetMenuShadowDepth(), 0, 35, FALSE,
                      1.0, 0.25);
    return TRUE;
}

CRect CZaraShadowWnd::ShadowRect(const CRect& rectOwner) const
{
    CRect rect = rectOwner;
    rect.DeflateRect(m_rectDeflate.left, m_rectDeflate.top, m_rectDeflate.right, m_rectDeflate.bottom);
    // With depth 4 and no deflation, an owner at (100,100)-(300,200) gives (104,104)-(304,204), or
    // (96,104)-(296,204) when mirrored.
    rect.OffsetRect(m_bIsRTL ? -m_nDepth : m_nDepth, m_nDepth);
    return rect;
}

void CZaraShadowWnd::UpdatePosition()
{
    if (GetSafeHwnd() == NULL || m_pOwner->GetSafeHwnd() == NULL)
        return;
    CRect rectOwner;
    m_pOwner->GetWindowRect(rectOwner);
    const CRect rect = ShadowRect(rectOwner);

    SetRedraw(FALSE);
    if (IsWindowVisible()) {
        SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
    } else {
        ShowWindow(SW_SHOWNOACTIVATE);
        SetWindowPos(&CWnd::wndTop, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
        // Raising the owner straight after the shadow puts the shadow just beneath it again.
        m_pOwner->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0,
                               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    SetRedraw(TRUE);
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZaraShadowWnd::Repaint()
{
    if (GetSafeHwnd() == NULL)
        return;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    const int w = rectWindow.Width();
    const int h = rectWindow.Height();
    if (w == 0 || h == 0)
        return;

    HBITMAP hbmp = CZaraDrawManager::CreateBitmap32(CSize(w, h));
    if (hbmp == NULL)
        return;
    CClientDC dcClient(this);
    CDC dcMem;
    dcMem.CreateCompatibleDC(&dcClient);
    HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), hbmp);

    const BOOL bRounded = m_sizeCorner.cx != 0 || m_sizeCorner.cy != 0;
    const BOOL bExclude = m_rgnExclude.GetSafeHandle() != NULL;
    if (bRounded || bExclude) {
        CRgn rgnClip;
        rgnClip.CreateRectRgn(0, 0, w, h);
        if (bRounded) {
            // The owner's own area stays clear.
            CRgn rgnOwner;
            rgnOwner.CreateRoundRectRgn(0, 0, w, h, m_sizeCorner.cx, m_sizeCorner.cy);
            // The region is built in the shadow's client coordinates, where the owner starts at
            // minus the depth: at (-4,-4) for depth 4, or at (4,-4) when mirrored.
            rgnOwner.OffsetRgn(m_bIsRTL ? m_nDepth : -m_nDepth, -m_nDepth);
            rgnClip.CombineRgn(&rgnClip, &rgnOwner, RGN_DIFF);
        }
        if (bExclude)
            rgnClip.CombineRgn(&rgnClip, &m_rgnExclude, RGN_DIFF);
        dcMem.SelectClipRgn(&rgnClip);
    }
    m_Renderer.Draw(&dcMem, CRect(0, 0, w, h), 0, m_nAlpha);
    dcMem.SelectClipRgn(NULL);

    SIZE size = {w, h};
    POINT ptSrc = {0, 0};
    // The constant alpha stays 255 because m_nAlpha was already given to Draw; applying it here
    // too would fade the shadow twice.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // The null destination point keeps the window where it is; only its size and content are
    // replaced.
    g_globalData.UpdateLayeredWindow(GetSafeHwnd(), NULL, NULL, &size, dcMem.GetSafeHdc(), &ptSrc, 0, &blend,
                                     ULW_ALPHA);
    ::SelectObject(dcMem.GetSafeHdc(), hOld);
    ::DeleteObject(hbmp);
}

void CZaraShadowWnd::SetAlpha(BYTE nAlpha)
{
    if (nAlpha == m_nAlpha)
        return;
    m_nAlpha = nAlpha;
    Repaint();
}

void CZaraShadowWnd::SetShadowRegion(const POINT* pts, int nCount)
{
    m_rgnExclude.DeleteObject();
    if (pts == NULL || nCount <= 0)
        return;
    m_rgnExclude.CreatePolygonRgn(pts, nCount, WINDING);
    // Shifts owner coordinates into shadow coordinates, two pixels further up: with depth 4 the
    // point (10,10) becomes (6,4).
    m_rgnExclude.OffsetRgn(m_bIsRTL ? m_nDepth : -m_nDepth, -(m_nDepth + 2));
}

// Nothing is to be erased, since the picture comes only from UpdateLayeredWindow.
BOOL CZaraShadowWnd::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

void CZaraShadowWnd::OnSize(UINT nType, int cx, int cy)
{
    CMiniFrameWnd::OnSize(nType, cx, cy);
    if (cx != 0 && cy != 0)
        Repaint();
}

int CZaraShadowWnd::OnMouseActivate(CWnd* /*pDesktopWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    return MA_NOACTIVATE;
}
