/*
 * Shows one marker in either of two ways. An ordinary window draws its bitmap, frame and separator
 * in Draw, which serves both WM_PAINT and WM_PRINTCLIENT; a layered one gets a finished 32-bit
 * picture from UpdateLayered. SetBitmap and Highlight store the new state and ask only for an
 * ordinary repaint, so a layered marker also needs a call of UpdateLayered afterwards. The bitmap
 * handle is borrowed and is not deleted here.
 */
#include "CZaraMarkerBmpWnd.h"

#include <algorithm>

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraSmartDockingManager.h"
#include "CZaraSmartDockingMarker.h"
#include "CZaraVisualManager.h"

BEGIN_MESSAGE_MAP(CZaraMarkerBmpWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_CLOSE()
ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

CZaraMarkerBmpWnd::CZaraMarkerBmpWnd()
    : m_hbmp(nullptr), m_bOutline(FALSE), m_bHighlighted(FALSE), m_clrOutline(RGB(0, 0, 0)), m_bVertical(FALSE)
{
}

BOOL CZaraMarkerBmpWnd::Create(const CRect& rect, CWnd* pParentWnd, HRGN hrgn, BOOL bOutline, BOOL bVertical)
{
    m_bOutline = bOutline;
    m_bVertical = bVertical;
    COLORREF clrBase = RGB(255, 255, 255);
    // The call fills in both colours, but only the outline is kept.
    CZaraVisualManager::GetInstance()->GetSmartDockingMarkerColors(clrBase, m_clrOutline);
    if (!CWnd::CreateEx(0, CZaraSmartDockingMarker::GetWindowClass(), L"", WS_POPUP, rect, pParentWnd, 0))
        return FALSE;
    // Once SetWindowRgn succeeds the system owns the region, and the caller must neither use nor
    // delete it.
    if (hrgn != nullptr)
        SetWindowRgn(hrgn, FALSE);
    return TRUE;
}

void CZaraMarkerBmpWnd::SetBitmap(HBITMAP hbmp)
{
    m_hbmp = hbmp;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CZaraMarkerBmpWnd::Highlight(BOOL bOn)
{
    m_bHighlighted = bOn;
    // Unlike the Invalidate in SetBitmap, this repaints at once, so the highlight keeps up with
    // the cursor.
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
}

void CZaraMarkerBmpWnd::DrawMarkerSeparator(CDC* pDC, CRect rect, BOOL bVertical)
{
    // A rect of (0, 0, 20, 20) shrinks to (1, 1, 19, 19). The vertical lines then run at x = 1 and
    // x = 2 from y = 1 to y = 18, as LineTo leaves out its end point.
    rect.DeflateRect(1, 1);
    const COLORREF clrs[2] = {RGB(0xC6, 0xC6, 0xC6), RGB(0xCE, 0xCE, 0xCE)};
    for (int i = 0; i < 2; i++) {
        CPen pen(PS_SOLID, 1, clrs[i]);
        CPen* pOld = pDC->SelectObject(&pen);
        if (bVertical) {
            pDC->MoveTo(rect.left + i, rect.top);
            pDC->LineTo(rect.left + i, rect.bottom);
        } else {
            pDC->MoveTo(rect.left, rect.top + i);
            pDC->LineTo(rect.right, rect.top + i);
        }
        // The pen must leave the DC before it is destroyed at the end of this pass.
        pDC->SelectObject(pOld);
    }
}

void CZaraMarkerBmpWnd::UpdateLayered()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    if (rectClient.IsRectEmpty())
        return;
    HBITMAP hbmp = CZaraDrawManager::CreateBitmap32(rectClient.Size());
    if (hbmp == nullptr)
        return;
    CDC dcMem;
    dcMem.CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), hbmp);
    BITMAP bm = {};
    if (m_hbmp != nullptr && ::GetObject(m_hbmp, sizeof(bm), &bm)) {
        // An image without alpha of its own is opaque but for the
        // transparent colour.
        HBITMAP hbmpSrc = bm.bmBitsPixel == 32 ? m_hbmp
                                               : CZaraDrawManager::CreateBitmap32FromBitmap(
                                                     m_hbmp, CZaraSmartDockingManager::GetParams().m_clrTransparent);
        if (hbmpSrc != nullptr) {
            CDC dcSrc;
            dcSrc.CreateCompatibleDC(nullptr);
            HGDIOBJ hOldSrc = ::SelectObject(dcSrc.GetSafeHdc(), hbmpSrc);
            // The image is clipped, not scaled, because source and target use the same rectangle:
            // of a 40 by 40 image in a 32 by 32 window the top left 32 by 32 pixels show.
            const CRect rectImage(0, 0, std::min<int>(bm.bmWidth, rectClient.Width()),
                                  std::min<int>(abs(bm.bmHeight), rectClient.Height()));
            CZaraDrawManager::AlphaBlendOrStretch(&dcMem, rectImage, &dcSrc, rectImage);
            ::SelectObject(dcSrc.GetSafeHdc(), hOldSrc);
            // Only the converted copy is deleted; a 32-bit source is m_hbmp itself.
            if (hbmpSrc != m_hbmp)
                ::DeleteObject(hbmpSrc);
        }
    }
    if (CZaraSmartDockingMarker::GetTheme() == 3) {
        CZaraDrawManager dm(dcMem);
        dm.DrawRect(rectClient, (COLORREF)-1, kBorderColor3);
    }
    CRect rectWnd;
    GetWindowRect(rectWnd);
    POINT ptDst = {rectWnd.left, rectWnd.top};
    POINT ptSrc = {0, 0};
    SIZE sizeWnd = rectClient.Size();
    // The constant alpha multiplies each pixel's own: at 192 a pixel of alpha 255 ends at 192 and
    // one of 128 at about 96.
    BLENDFUNCTION bf = {AC_SRC_OVER, 0, static_cast<BYTE>(m_bHighlighted ? 255 : 192), AC_SRC_ALPHA};
    g_globalData.UpdateLayeredWindow(GetSafeHwnd(), nullptr, &ptDst, &sizeWnd, dcMem.GetSafeHdc(), &ptSrc, 0, &bf,
                                     ULW_ALPHA);
    ::SelectObject(dcMem.GetSafeHdc(), hOld);
    ::DeleteObject(hbmp);
}

void CZaraMarkerBmpWnd::OnPaint()
{
    CPaintDC dc(this);
    Draw(&dc);
}

LRESULT CZaraMarkerBmpWnd::OnPrintClient(WPARAM wp, LPARAM)
{
    Draw(CDC::FromHandle(reinterpret_cast<HDC>(wp)));
    return 0;
}

void CZaraMarkerBmpWnd::Draw(CDC* pDC)
{
    CDC& dc = *pDC;
    CRect rectClient;
    GetClientRect(rectClient);
    if (m_hbmp != nullptr)
        dc.DrawState(CPoint(0, 0), rectClient.Size(), m_hbmp, DST_BITMAP);
    if (m_bOutline && CZaraSmartDockingMarker::GetTheme() == 1) {
        CBrush brush(m_bHighlighted ? kHighlightColor : m_clrOutline);
        dc.FrameRect(rectClient, &brush);
        DrawMarkerSeparator(&dc, rectClient, m_bVertical);
    }
}

BOOL CZaraMarkerBmpWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// WM_CLOSE stops here, since the default handling would destroy the window.
void CZaraMarkerBmpWnd::OnClose()
{
    // The manager alone ends a marker.
}
