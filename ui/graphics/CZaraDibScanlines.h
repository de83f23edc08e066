#pragma once
// Row access to the bits of a DIB section (8 bits per pixel or more), or to
// raw bits laid out the same way. Rows are walked top to bottom whatever the
// bitmap's orientation: start at GetFirstRow and add GetRowStep. The bits
// are not owned.

#include "afxwin.h"

class CZaraDibScanlines {
public:
    CZaraDibScanlines();

    // The whole bitmap; FALSE for NULL, a bitmap without bits or fewer than
    // 8 bits per pixel.
    BOOL Attach(HBITMAP hBitmap, POINT pt = POINT{0, 0});
    // Raw bits: the area (0, 0, cx, cy) or a given area. A zero stride is the
    // area's width in bytes, a zero height the area's height; FALSE for NULL
    // bits or a stride or height smaller than the area.
    BOOL Attach(LPBYTE pBits, const SIZE& size, int nBitmapHeight, int nStride,
                int nBytesPerPixel, BOOL bBottomUp);
    BOOL Attach(LPBYTE pBits, const RECT& rectArea, int nBitmapHeight, int nStride,
                int nBytesPerPixel, BOOL bBottomUp);
    void Detach();

    BOOL IsAttached() const { return m_pFirst != nullptr; }
    LPBYTE GetCurrentRow() const { return m_pCurrent; }
    // Moves to the next row down and answers it.
    LPBYTE NextRow()
    {
        m_pCurrent += m_nRowStep;
        return m_pCurrent;
    }
    void Reset() { m_pCurrent = m_pFirst; }
    LPBYTE GetFirstRow() const { return m_pFirst; }
    LPBYTE GetLastRow() const { return m_pLast; }
    // Row i of the area counted from its top.
    LPBYTE GetRow(int i) const { return m_pFirst + (INT_PTR)i * m_nRowStep; }

    INT_PTR GetRowStep() const { return m_nRowStep; }
    int GetStride() const { return m_nStride; }
    int GetHeight() const { return m_nHeight; }
    int GetWidth() const { return m_nBytesPerPixel ? m_nWidthBytes / m_nBytesPerPixel : 0; }
    int GetWidthBytes() const { return m_nWidthBytes; }
    int GetBytesPerPixel() const { return m_nBytesPerPixel; }
    int GetBitmapHeight() const { return m_nBitmapHeight; }
    BOOL IsBottomUp() const { return m_nRowStep < 0; }

private:
    BOOL AttachArea(LPBYTE pBits, const RECT& rectArea, int nBitmapHeight, int nStride,
                    int nBytesPerPixel, BOOL bBottomUp);

    LPBYTE m_pCurrent;
    LPBYTE m_pFirst;
    LPBYTE m_pLast;
    int m_nStride;
    int m_nTop;
    int m_nLeft;
    int m_nHeight;
    int m_nWidthBytes;
    INT_PTR m_nRowStep;
    int m_nBytesPerPixel;
    int m_nBitmapHeight;
};
