/*
 * Works out pointers to the top and bottom rows of an area and a signed step between rows, so that
 * callers can walk downwards without knowing how the bitmap is stored. Each public Attach first
 * detaches and then hands its numbers to AttachArea, which checks them before it sets a member. A
 * failed Attach therefore leaves the object detached, not on its former bits.
 */
#include "CZaraDibScanlines.h"

CZaraDibScanlines::CZaraDibScanlines()
    : m_pCurrent(nullptr), m_pFirst(nullptr), m_pLast(nullptr), m_nStride(0), m_nTop(0),
      m_nLeft(0), m_nHeight(0), m_nWidthBytes(0), m_nRowStep(0), m_nBytesPerPixel(0),
      m_nBitmapHeight(0)
{
}

void CZaraDibScanlines::Detach()
{
    *this = CZaraDibScanlines();
}

BOOL CZaraDibScanlines::Attach(HBITMAP hBitmap, POINT pt)
{
    Detach();
    if (!hBitmap)
        return FALSE;
    DIBSECTION ds = {};
    BITMAP bm = {};
    BOOL bBottomUp = TRUE;
    // GetObject fills a whole DIBSECTION only for a DIB section. Other bitmaps return a smaller
    // size and are read as a plain BITMAP, whose bmBits is NULL for a device-dependent one, so the
    // check below refuses it. A positive biHeight means the lowest row is stored first.
    if (::GetObject(hBitmap, sizeof(ds), &ds) == (int)sizeof(ds)) {
        bm = ds.dsBm;
        bBottomUp = ds.dsBmih.biHeight > 0;
    } else if (!::GetObject(hBitmap, sizeof(bm), &bm)) {
        return FALSE;
    }
    if (!bm.bmBits || bm.bmBitsPixel < 8)
        return FALSE;
    const int nBytesPerPixel = bm.bmBitsPixel / 8;
    // DIB rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4, so
    // the stride is 16 for 15 bytes of pixels.
    const int nStride = ((bm.bmWidth * bm.bmBitsPixel + 31) / 32) * 4;
    const int nHeight = std::abs(bm.bmHeight);
    // The point is only checked against the bitmap; the area stays whole.
    CRect rectBitmap(0, 0, bm.bmWidth, nHeight);
    (void)rectBitmap.PtInRect(pt);
    return AttachArea(static_cast<LPBYTE>(bm.bmBits), rectBitmap, nHeight, nStride,
                      nBytesPerPixel, bBottomUp);
}

BOOL CZaraDibScanlines::Attach(LPBYTE pBits, const SIZE& size, int nBitmapHeight, int nStride,
                               int nBytesPerPixel, BOOL bBottomUp)
{
    return Attach(pBits, CRect(0, 0, size.cx, size.cy), nBitmapHeight, nStride, nBytesPerPixel,
                  bBottomUp);
}

BOOL CZaraDibScanlines::Attach(LPBYTE pBits, const RECT& rectArea, int nBitmapHeight,
                               int nStride, int nBytesPerPixel, BOOL bBottomUp)
{
    Detach();
    return AttachArea(pBits, rectArea, nBitmapHeight, nStride, nBytesPerPixel, bBottomUp);
}

BOOL CZaraDibScanlines::AttachArea(LPBYTE pBits, const RECT& rectArea, int nBitmapHeight,
                                   int nStride, int nBytesPerPixel, BOOL bBottomUp)
{
    const int nAreaHeight = rectArea.bottom - rectArea.top;
    const int nWidthBytes = (rectArea.right - rectArea.left) * nBytesPerPixel;
    if (nStride == 0)
        nStride = nWidthBytes;
    if (nBitmapHeight == 0)
        nBitmapHeight = nAreaHeight;
    if (!pBits || nBytesPerPixel <= 0 || nAreaHeight <= 0 || nWidthBytes <= 0 ||
        nStride < nWidthBytes || nBitmapHeight < nAreaHeight || rectArea.top < 0 ||
        (INT_PTR)rectArea.left * nBytesPerPixel + nWidthBytes > nStride ||
        rectArea.left < 0 || rectArea.top + nAreaHeight > nBitmapHeight)
        return FALSE;

    m_nStride = nStride;
    m_nTop = rectArea.top;
    m_nLeft = rectArea.left;
    m_nHeight = nAreaHeight;
    m_nWidthBytes = nWidthBytes;
    m_nBytesPerPixel = nBytesPerPixel;
    m_nBitmapHeight = nBitmapHeight;
    m_nRowStep = bBottomUp ? -(INT_PTR)nStride : (INT_PTR)nStride;

    // Bottom-up bits count rows from the bottom of the whole bitmap, not of the area. With bitmap
    // height 100, top 10 and area height 20, the first row is 89 and the last 70 in memory;
    // top-down they are 10 and 29.
    const int nFirstRow = bBottomUp ? nBitmapHeight - m_nTop - 1 : m_nTop;
    const int nLastRow = bBottomUp ? nBitmapHeight - m_nTop - m_nHeight : m_nTop + m_nHeight - 1;
    const INT_PTR nLeftBytes = (INT_PTR)m_nLeft * nBytesPerPixel;
    m_pFirst = pBits + (INT_PTR)nFirstRow * nStride + nLeftBytes;
    m_pLast = pBits + (INT_PTR)nLastRow * nStride + nLeftBytes;
    m_pCurrent = m_pFirst;
    return TRUE;
}
