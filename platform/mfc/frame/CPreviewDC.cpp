/*
 * Keeps two DCs in step so that printing code can draw a reduced page on the screen. Mapping calls
 * change the printer DC, and MirrorMappingMode then derives the screen DC's mapping from it with
 * the ratio and offset applied. Each change of a DC, the ratio, the offset or the mapping has to
 * end in that call, or the screen would go on with an outdated mapping.
 */
#include "CPreviewDC.h"

IMPLEMENT_DYNAMIC(CPreviewDC, CDC)

namespace afxpreviewdc_detail {
// MulDiv rounds to the nearest integer and computes the product in 64 bits; a zero denominator
// leaves the value unscaled.
int Scale(int n, int nNum, int nDen) { return nDen ? ::MulDiv(n, nNum, nDen) : n; }
}  // namespace afxpreviewdc_detail

CPreviewDC::CPreviewDC() : m_nScaleNum(1), m_nScaleDen(1), m_sizeTopLeft(0, 0)
{
    m_bPrinting = TRUE;
}

void CPreviewDC::SetAttribDC(HDC hDC)
{
    CDC::SetAttribDC(hDC);
    MirrorMappingMode();
}

void CPreviewDC::SetOutputDC(HDC hDC)
{
    CDC::SetOutputDC(hDC);
    MirrorMappingMode();
}

void CPreviewDC::ReleaseOutputDC()
{
    // The clip set by ClipToPage belongs to the screen DC and would outlast the page, so it is
    // removed while the handle is still known.
    if (m_hDC)
        ::SelectClipRgn(m_hDC, nullptr);
    CDC::ReleaseOutputDC();
}

void CPreviewDC::SetScaleRatio(int nNumerator, int nDenominator)
{
    // A zero or negative ratio would fold the page away; keep the old one.
    if (nNumerator <= 0 || nDenominator <= 0)
        return;
    m_nScaleNum = nNumerator;
    m_nScaleDen = nDenominator;
    MirrorMappingMode();
}

void CPreviewDC::SetTopLeftOffset(CSize sizeTop)
{
    m_sizeTopLeft = sizeTop;
    MirrorMappingMode();
}

void CPreviewDC::ClipToPage()
{
    if (!m_hDC || !m_hAttribDC)
        return;
    // The page's far corner in printer pixels. With a ratio of 488/4800 and a left offset of 8, a
    // width of 4800 puts the right edge at 488 + 8 = 496. Ratio and offset must therefore be set
    // before this is called.
    CPoint ptBottomRight(::GetDeviceCaps(m_hAttribDC, HORZRES), ::GetDeviceCaps(m_hAttribDC, VERTRES));
    PrinterDPtoScreenDP(&ptBottomRight);
    HRGN hRgn = ::CreateRectRgn(m_sizeTopLeft.cx, m_sizeTopLeft.cy, ptBottomRight.x, ptBottomRight.y);
    ::SelectClipRgn(m_hDC, hRgn);
    ::DeleteObject(hRgn);
}

void CPreviewDC::PrinterDPtoScreenDP(LPPOINT lpPoint) const
{
    lpPoint->x = afxpreviewdc_detail::Scale(lpPoint->x, m_nScaleNum, m_nScaleDen) + m_sizeTopLeft.cx;
    lpPoint->y = afxpreviewdc_detail::Scale(lpPoint->y, m_nScaleNum, m_nScaleDen) + m_sizeTopLeft.cy;
}

void CPreviewDC::MirrorMappingMode()
{
    // With one handle in both roles, the scaled result would be written over its own source and
    // shrink again at each call.
    if (!m_hDC || !m_hAttribDC || m_hDC == m_hAttribDC)
        return;
    using afxpreviewdc_detail::Scale;
    POINT ptWinOrg, ptVpOrg;
    SIZE sizeWinExt, sizeVpExt;
    ::GetWindowOrgEx(m_hAttribDC, &ptWinOrg);
    ::GetWindowExtEx(m_hAttribDC, &sizeWinExt);
    ::GetViewportOrgEx(m_hAttribDC, &ptVpOrg);
    ::GetViewportExtEx(m_hAttribDC, &sizeVpExt);
    // Small extents (MM_TEXT's 1:1) would lose the scale to rounding: both
    // extents of an axis are doubled together, which keeps their ratio,
    // while they stay within the range GDI keeps exact.
    auto widen = [](LONG& nWin, LONG& nVp) {
        // For example 1:1 grows to 16384:16384, and a ratio of 1/10 then gives a viewport extent
        // of 1638 instead of rounding 1 down to 0. A zero extent ends the loop, since doubling
        // would never change it.
        while (nWin > -0x4000 && nWin < 0x4000 && nVp > -0x4000 && nVp < 0x4000 && nWin != 0 && nVp != 0) {
            nWin *= 2;
            nVp *= 2;
        }
    };
    widen(sizeWinExt.cx, sizeVpExt.cx);
    widen(sizeWinExt.cy, sizeVpExt.cy);
    ::SetMapMode(m_hDC, MM_ANISOTROPIC);
    ::SetWindowOrgEx(m_hDC, ptWinOrg.x, ptWinOrg.y, nullptr);
    ::SetWindowExtEx(m_hDC, sizeWinExt.cx, sizeWinExt.cy, nullptr);
    // An extent that still rounds to zero is replaced by 1 below, as GDI takes no zero extent.
    int cx = Scale(sizeVpExt.cx, m_nScaleNum, m_nScaleDen);
    int cy = Scale(sizeVpExt.cy, m_nScaleNum, m_nScaleDen);
    ::SetViewportExtEx(m_hDC, cx ? cx : 1, cy ? cy : 1, nullptr);
    ::SetViewportOrgEx(m_hDC, Scale(ptVpOrg.x, m_nScaleNum, m_nScaleDen) + m_sizeTopLeft.cx,
                       Scale(ptVpOrg.y, m_nScaleNum, m_nScaleDen) + m_sizeTopLeft.cy, nullptr);
}

int CPreviewDC::SaveDC()
{
    // The caller gets the printer DC's save index, the one RestoreDC expects back.
    int nSaved = m_hAttribDC ? ::SaveDC(m_hAttribDC) : 0;
    if (m_hDC && m_hDC != m_hAttribDC)
        ::SaveDC(m_hDC);
    return nSaved;
}

BOOL CPreviewDC::RestoreDC(int nSavedDC)
{
    BOOL bOK = m_hAttribDC ? ::RestoreDC(m_hAttribDC, nSavedDC) : FALSE;
    // The screen DC keeps its own stack; -1 pops the matching save.
    if (m_hDC && m_hDC != m_hAttribDC)
        ::RestoreDC(m_hDC, -1);
    // The restored printer mapping is mirrored again, with the ratio and offset that hold now.
    MirrorMappingMode();
    return bOK;
}

// Like the setters below, this changes the printer DC and returns its former value; the screen DC
// gets only the mirrored result. Without a printer DC the answer is zero.
int CPreviewDC::SetMapMode(int nMapMode)
{
    int nOld = m_hAttribDC ? ::SetMapMode(m_hAttribDC, nMapMode) : 0;
    MirrorMappingMode();
    return nOld;
}

CPoint CPreviewDC::SetViewportOrg(int x, int y)
{
    POINT pt = {0, 0};
    if (m_hAttribDC)
        ::SetViewportOrgEx(m_hAttribDC, x, y, &pt);
    MirrorMappingMode();
    return CPoint(pt);
}

CPoint CPreviewDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    POINT pt = {0, 0};
    if (m_hAttribDC)
        ::OffsetViewportOrgEx(m_hAttribDC, nWidth, nHeight, &pt);
    MirrorMappingMode();
    return CPoint(pt);
}

CSize CPreviewDC::SetViewportExt(int cx, int cy)
{
    SIZE size = {0, 0};
    if (m_hAttribDC)
        ::SetViewportExtEx(m_hAttribDC, cx, cy, &size);
    MirrorMappingMode();
    return CSize(size);
}

CSize CPreviewDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE size = {0, 0};
    if (m_hAttribDC)
        ::ScaleViewportExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, &size);
    MirrorMappingMode();
    return CSize(size);
}

CSize CPreviewDC::SetWindowExt(int cx, int cy)
{
    SIZE size = {0, 0};
    if (m_hAttribDC)
        ::SetWindowExtEx(m_hAttribDC, cx, cy, &size);
    MirrorMappingMode();
    return CSize(size);
}

CSize CPreviewDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE size = {0, 0};
    if (m_hAttribDC)
        ::ScaleWindowExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, &size);
    MirrorMappingMode();
    return CSize(size);
}
