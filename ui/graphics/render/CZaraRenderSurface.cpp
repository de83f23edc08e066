#include "CZaraRenderSurface.h"

#include "CZaraDrawManager.h"
#include "CZaraMemDC.h"
#include "ZaraRenderCoords.h"

CZaraRenderSurface::CZaraRenderSurface()
    : m_pBoundDC(NULL), m_pTargetDC(NULL), m_pMemDC(NULL), m_bDoubleBuffer(FALSE), m_hOldBitmap(NULL)
{
}

CZaraRenderSurface::~CZaraRenderSurface()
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
    m_pBoundDC = pDC;
    CWnd* pWnd = GetBoundWindow();
    m_bDoubleBuffer =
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
    m_bmpOffScreen.DeleteObject();
    m_bmpOffScreen.Attach(hbmp);
    m_hOldBitmap = ::SelectObject(m_dcOffScreen.GetSafeHdc(), hbmp);
    m_dcOffScreen.FillSolidRect(0, 0, cx, cy, clrFill);
    if (pParentDC != NULL && pParentDC->GetSafeHdc() != NULL)
        ::BitBlt(m_dcOffScreen.GetSafeHdc(), 0, 0, cx, cy, pParentDC->GetSafeHdc(), zara::GdiTrunc(rect.left),
                 zara::GdiTrunc(rect.top), SRCCOPY);
    m_pTargetDC = &m_dcOffScreen;
    return TRUE;
}

void CZaraRenderSurface::BeginOnBound(double dScale)
{
    if (m_bDoubleBuffer && m_pBoundDC != NULL) {
        m_pMemDC = new CZaraMemDC(*m_pBoundDC, GetBoundWindow(), 0, dScale > 0.0 ? dScale : 1.0);
        m_pTargetDC = &m_pMemDC->GetDC();
    } else {
        m_pTargetDC = m_pBoundDC;
    }
}

HBITMAP CZaraRenderSurface::EndFrame()
{
    // Its destructor puts the drawing onto the bound DC.
    delete m_pMemDC;
    m_pMemDC = NULL;
    m_pTargetDC = NULL;
    if (m_hOldBitmap != NULL && m_dcOffScreen.GetSafeHdc() != NULL)
        ::SelectObject(m_dcOffScreen.GetSafeHdc(), m_hOldBitmap);
    m_hOldBitmap = NULL;
    if (m_dcOffScreen.GetSafeHdc() != NULL)
        m_dcOffScreen.DeleteDC();
    return (HBITMAP)m_bmpOffScreen.Detach();
}

void CZaraRenderSurface::AbandonFrame()
{
    if (m_pMemDC != NULL)
        m_pMemDC->Discard();
    HBITMAP hbmp = EndFrame();
    if (hbmp != NULL)
        ::DeleteObject(hbmp);
}
