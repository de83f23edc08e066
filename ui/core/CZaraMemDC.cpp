#include "CZaraMemDC.h"

#include "CZaraGlobalData.h"

#include <algorithm>
#include <climits>
#include <cmath>

BOOL CZaraMemDC::s_bUseMemoryDC = TRUE;

namespace {

// An edge moved by a scroll position stays an int: a far scrolled window
// gets the largest rectangle, which no bitmap takes (it is drawn directly).
int AddClamped(int a, int b)
{
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// A stretched width or height at a scale: the product held to an int.
int ScaledExtent(int n, double dblScale)
{
    const double dbl = n * dblScale + 0.5;
    if (dbl >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (dbl <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(dbl);
}

}  // namespace

CZaraMemDC::CZaraMemDC(CDC& dc, CWnd* pWnd, BYTE nAlpha, double dblScale)
    : m_dc(dc), m_bMemDC(FALSE), m_hBufferedPaint(nullptr), m_pOldBmp(nullptr), m_nAlpha(nAlpha),
      m_dblScale(dblScale)
{
    if (pWnd && pWnd->GetSafeHwnd()) {
        pWnd->GetClientRect(m_rect);
        m_rect.right = AddClamped(m_rect.right, pWnd->GetScrollPos(SB_HORZ));
        m_rect.bottom = AddClamped(m_rect.bottom, pWnd->GetScrollPos(SB_VERT));
    }
    Init();
}

CZaraMemDC::CZaraMemDC(CDC& dc, const CRect& rect, BYTE nAlpha, double dblScale)
    : m_dc(dc), m_bMemDC(FALSE), m_hBufferedPaint(nullptr), m_pOldBmp(nullptr), m_rect(rect),
      m_nAlpha(nAlpha), m_dblScale(dblScale)
{
    Init();
}

void CZaraMemDC::Init()
{
    // A scale that is no positive number (NaN and the infinities too) has no
    // picture size to stretch to.
    if (!(m_dblScale > 0.0) || !std::isfinite(m_dblScale))
        m_dblScale = 1.0;

    if (m_dblScale == 1.0 && g_globalData.m_pfBeginBufferedPaint &&
        g_globalData.m_pfEndBufferedPaint && !m_dc.IsPrinting()) {
        HDC hdcPaint = nullptr;
        m_hBufferedPaint = g_globalData.m_pfBeginBufferedPaint(m_dc.GetSafeHdc(), m_rect,
                                                               BPBF_TOPDOWNDIB, nullptr, &hdcPaint);
        if (m_hBufferedPaint && hdcPaint) {
            m_bMemDC = TRUE;
            m_dcMem.Attach(hdcPaint);
            return;
        }
        // A handle without a DC is of no use; let it go without painting.
        if (m_hBufferedPaint)
            g_globalData.m_pfEndBufferedPaint(m_hBufferedPaint, FALSE);
        m_hBufferedPaint = nullptr;
    }

    if (!s_bUseMemoryDC)
        return;
    if (!m_dcMem.CreateCompatibleDC(&m_dc))
        return;
    if (m_rect.Width() > 0 && m_rect.Height() > 0 &&
        m_bmp.CreateCompatibleBitmap(&m_dc, m_rect.Width(), m_rect.Height())) {
        m_bMemDC = TRUE;
        m_pOldBmp = m_dcMem.SelectObject(&m_bmp);
        // Callers draw in the target's coordinates, like on a buffered-paint
        // DC: map the rectangle's corner onto the bitmap's origin.
        m_dcMem.SetViewportOrg(-m_rect.left, -m_rect.top);
    } else {
        m_dcMem.DeleteDC();
    }
}

void CZaraMemDC::Discard()
{
    if (m_hBufferedPaint) {
        m_dcMem.Detach();
        if (g_globalData.m_pfEndBufferedPaint)
            g_globalData.m_pfEndBufferedPaint(m_hBufferedPaint, FALSE);
        m_hBufferedPaint = nullptr;
    } else if (m_bMemDC) {
        m_dcMem.SelectObject(m_pOldBmp);
        m_dcMem.DeleteDC();
        m_bmp.DeleteObject();
    }
    m_bMemDC = FALSE;
}

CZaraMemDC::~CZaraMemDC()
{
    if (m_hBufferedPaint) {
        m_dcMem.Detach();
        if (m_nAlpha != 0 && g_globalData.m_pfBufferedPaintSetAlpha)
            g_globalData.m_pfBufferedPaintSetAlpha(m_hBufferedPaint, nullptr, m_nAlpha);
        if (g_globalData.m_pfEndBufferedPaint)
            g_globalData.m_pfEndBufferedPaint(m_hBufferedPaint, TRUE);
        return;
    }
    if (!m_bMemDC)
        return;

    if (m_dblScale == 1.0) {
        CRect rectClip;
        const int nClip = m_dc.GetClipBox(rectClip);
        if (nClip != NULLREGION) {
            const CRect r = nClip == SIMPLEREGION ? rectClip : m_rect;
            m_dc.BitBlt(r.left, r.top, r.Width(), r.Height(), &m_dcMem, r.left, r.top, SRCCOPY);
        }
    } else {
        const int cx = ScaledExtent(m_rect.Width(), m_dblScale);
        const int cy = ScaledExtent(m_rect.Height(), m_dblScale);
        m_dc.SetStretchBltMode(HALFTONE);
        if (m_dblScale < 1.0) {
            CRect rectRight = m_rect;
            rectRight.left = m_rect.left + cx;
            CRect rectBottom = m_rect;
            rectBottom.top = m_rect.top + cy;
            m_dc.FillRect(rectRight, &g_globalData.m_brWindow);
            m_dc.FillRect(rectBottom, &g_globalData.m_brWindow);
        }
        m_dc.StretchBlt(m_rect.left, m_rect.top, cx, cy, &m_dcMem, m_rect.left, m_rect.top,
                        m_rect.Width(), m_rect.Height(), SRCCOPY);
    }
    m_dcMem.SelectObject(m_pOldBmp);
}
