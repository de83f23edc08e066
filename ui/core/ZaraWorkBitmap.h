#pragma once
// The draw manager's work surface: a 32-bit bottom-up DIB section of an
// area's size, selected into a memory DC compatible with the target, whose
// pixels an operation changes before copying or compositing them back.

#include "afxwin.h"

class ZaraWorkBitmap {
public:
    // bCopyBackground: start from the target's pixels under the area.
    ZaraWorkBitmap(CDC& dcTarget, const CRect& rectArea, BOOL bCopyBackground);
    ~ZaraWorkBitmap();
    ZaraWorkBitmap(const ZaraWorkBitmap&) = delete;
    ZaraWorkBitmap& operator=(const ZaraWorkBitmap&) = delete;

    BOOL IsValid() const { return m_pBits != nullptr; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    DWORD* Bits() const { return m_pBits; }
    CDC& MemDC() { return m_dcMem; }
    // Row r in memory order (row 0 is the lowest row of the area).
    DWORD* Row(int r) const { return m_pBits + (size_t)r * m_nWidth; }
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
    // The bits lie in the thread's kept work memory.
    bool m_bKeptMemory = false;
};
