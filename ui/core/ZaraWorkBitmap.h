#pragma once
// The draw manager's work surface: a 32-bit bottom-up DIB section holding an
// area's pixels, selected into a memory DC compatible with the target, whose
// pixels an operation changes before copying or compositing them back. The
// area lies at the memory DC's top-left corner; its rows may lie further
// apart than its width (see Stride) unless whole rows are asked for.

#include "afxwin.h"

class ZaraWorkBitmap {
public:
    // bCopyBackground: start from the target's pixels under the area.
    // bWholeRows: the rows follow one another, so Bits() holds the area as
    // Width() x Height() pixels in a row.
    ZaraWorkBitmap(CDC& dcTarget, const CRect& rectArea, BOOL bCopyBackground, BOOL bWholeRows = FALSE);
    ~ZaraWorkBitmap();
    ZaraWorkBitmap(const ZaraWorkBitmap&) = delete;
    ZaraWorkBitmap& operator=(const ZaraWorkBitmap&) = delete;

    BOOL IsValid() const { return m_pBits != nullptr; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    // The lowest row of the area; the rows above it follow Stride() pixels apart.
    DWORD* Bits() const { return m_pBits; }
    int Stride() const { return m_nStride; }
    CDC& MemDC() { return m_dcMem; }
    // Row r in memory order (row 0 is the lowest row of the area).
    DWORD* Row(int r) const { return m_pBits + (size_t)r * m_nStride; }
    // Pixel at x, y counted from the top of the area.
    DWORD& AtTop(int x, int y) const { return Row(m_nHeight - 1 - y)[x]; }
    BOOL ContainsTop(int x, int y) const { return x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight; }

    void CopyBack();   // opaque BitBlt to the area's top-left corner
    void Composite();  // AlphaBlendOrStretch at opacity 255

    // Whether AlphaBlend compositing is available; without it primitives
    // start from the background and end with an opaque copy.
    static BOOL CanComposite();

private:
    CDC& m_dcTarget;
    CRect m_rectArea;
    CDC m_dcMem;
    HBITMAP m_hDib;
    HGDIOBJ m_hPrevInMem;
    DWORD* m_pBits;
    int m_nWidth;
    int m_nHeight;
    int m_nStride;
    // The bitmap is the thread's kept one, not this work bitmap's own.
    bool m_bKeptBitmap = false;
};
