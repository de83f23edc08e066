/*
 * Picks the DC a frame draws on and tears the frame down afterwards. Bind comes before
 * BeginOnBound, which reads the bound DC and the buffering flag it sets; BeginOffScreen needs
 * neither. Either way the target DC is set for drawing, and EndFrame or AbandonFrame clears it.
 * The state is reached through references, so a frame may begin through one surface object and end
 * through another over the same members.
 */
#include "CZaraRenderSurface.h"

#include "CZaraDrawManager.h"
#include "CZaraMemDC.h"
#include "ZaraRenderCoords.h"

CZaraRenderSurface::CZaraRenderSurface(CDC*& pBoundDC, CDC*& pTargetDC, CZaraMemDC*& pDoubleBufferDC,
                                       BOOL& bDoubleBuffering, CBitmap& bmpOffScreen, HGDIOBJ& hPreviousBitmap,
                                       CDC& dcOffScreen)
    : m_pBoundDC(pBoundDC), m_pTargetDC(pTargetDC), m_pDoubleBufferDC(pDoubleBufferDC),
      m_bDoubleBuffering(bDoubleBuffering), m_bmpOffScreen(bmpOffScreen), m_hPreviousBitmap(hPreviousBitmap),
      m_dcOffScreen(dcOffScreen)
{
}

// Unlike AbandonFrame, this still lets an open double buffer draw, so the bound DC must still be
// usable here.
void CZaraRenderSurface::Release()
{
    HBITMAP hbmp = EndFrame();
    if (hbmp != NULL)
        ::DeleteObject(hbmp);
}

CWnd* CZaraRenderSurface::GetBoundWindow() const
{
    if (m_pBoundDC == NULL || m_pBoundDC->GetSafeHdc() == NULL)
        return NULL;
    HWND hwnd = ::WindowFromDC(m_pBoundDC->GetSafeHdc());
    return hwnd != NULL ? CWnd::FromHandle(hwnd) : NULL;
}

void CZaraRenderSurface::Bind(CDC* pDC, BOOL bDoubleBuffer)
{
    // Stored first because GetBoundWindow reads it.
    m_pBoundDC = pDC;
    CWnd* pWnd = GetBoundWindow();
    m_bDoubleBuffering =
        pDC != NULL && bDoubleBuffer && pWnd != NULL && pWnd->GetSafeHwnd() != NULL && !pDC->IsPrinting();
}

BOOL CZaraRenderSurface::BeginOffScreen(const CZaraRect& rect, COLORREF clrFill, CDC* pParentDC)
{
    if (!zara::IsFiniteRect(rect))
        return FALSE;
    const int cx = zara::GdiTrunc(rect.Width());
    const int cy = zara::GdiTrunc(rect.Height());
    if (cx < 1 || cy < 1)
        return FALSE;
    if (m_dcOffScreen.GetSafeHdc() == NULL && !m_dcOffScreen.Attach(::CreateCompatibleDC(NULL)))
        return FALSE;
    HBITMAP hbmp = CZaraDrawManager::CreateBitmap32(CSize(cx, cy));
    if (hbmp == NULL)
        return FALSE;
    // The wrapper must be empty before it can attach the new bitmap.
    m_bmpOffScreen.DeleteObject();
    m_bmpOffScreen.Attach(hbmp);
    // The earlier bitmap is remembered so that EndFrame can select it back.
    m_hPreviousBitmap = ::SelectObject(m_dcOffScreen.GetSafeHdc(), hbmp);
    m_dcOffScreen.FillSolidRect(0, 0, cx, cy, clrFill);
    if (pParentDC != NULL && pParentDC->GetSafeHdc() != NULL)
        ::BitBlt(m_dcOffScreen.GetSafeHdc(), 0, 0, cx, cy, pParentDC->GetSafeHdc(), zara::GdiTrunc(rect.left),
                 zara::GdiTrunc(rect.top), SRCCOPY);
    m_pTargetDC = &m_dcOffScreen;
    return TRUE;
}

void CZaraRenderSurface::BeginOnBound(double dScale)
{
    if (m_bDoubleBuffering && m_pBoundDC != NULL) {
        m_pDoubleBufferDC = new CZaraMemDC(*m_pBoundDC, GetBoundWindow(), 0, dScale > 0.0 ? dScale : 1.0);
        m_pTargetDC = &m_pDoubleBufferDC->GetDC();
    } else {
        m_pTargetDC = m_pBoundDC;
    }
}

HBITMAP CZaraRenderSurface::EndFrame()
{
    // Its destructor puts the drawing onto the bound DC.
    delete m_pDoubleBufferDC;
    m_pDoubleBufferDC = NULL;
    m_pTargetDC = NULL;
    // Selecting the earlier bitmap back frees ours from the DC, so that the caller can use and
    // delete it; this has to precede DeleteDC.
    if (m_hPreviousBitmap != NULL && m_dcOffScreen.GetSafeHdc() != NULL)
        ::SelectObject(m_dcOffScreen.GetSafeHdc(), m_hPreviousBitmap);
    m_hPreviousBitmap = NULL;
    if (m_dcOffScreen.GetSafeHdc() != NULL)
        m_dcOffScreen.DeleteDC();
    // Detaching hands over ownership, so the wrapper no longer deletes the bitmap.
    return (HBITMAP)m_bmpOffScreen.Detach();
}

void CZaraRenderSurface::AbandonFrame()
{
    // Must come before EndFrame, which deletes the buffer.
    if (m_pDoubleBufferDC != NULL)
        m_pDoubleBufferDC->Discard();
    HBITMAP hbmp = EndFrame();
    if (hbmp != NULL)
        ::DeleteObject(hbmp);
}
