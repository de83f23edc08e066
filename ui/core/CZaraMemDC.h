#pragma once
// Flicker-free painting: construct over the paint DC, draw into GetDC(),
// and the destructor puts the picture onto the target in one operation.
// Uses buffered painting where UxTheme offers it (scale 1.0, not printing;
// allows a constant alpha), else a compatible memory bitmap copied back
// (stretched with halftone at other scales); with neither, GetDC() is the
// target itself.

#include "afxwin.h"

#include <uxtheme.h>

class CZaraMemDC {
public:
    // The window's client area, widened by its scroll positions.
    CZaraMemDC(CDC& dc, CWnd* pWnd, BYTE nAlpha = 0, double dblScale = 1.0);
    CZaraMemDC(CDC& dc, const CRect& rect, BYTE nAlpha = 0, double dblScale = 1.0);
    virtual ~CZaraMemDC();
    CZaraMemDC(const CZaraMemDC&) = delete;
    CZaraMemDC& operator=(const CZaraMemDC&) = delete;

    CDC& GetDC() { return m_bMemDC ? m_dcMem : m_dc; }
    BOOL IsMemDC() const { return m_bMemDC; }
    BOOL IsBufferedPaint() const { return m_hBufferedPaint != nullptr; }
    // Lets the buffer go without putting it onto the target: for a paint
    // that could not be made. GetDC() is the target afterwards.
    void Discard();

    static BOOL s_bUseMemoryDC;  // allows the memory-bitmap mode (TRUE)

protected:
    void Init();

    CDC& m_dc;
    BOOL m_bMemDC;
    HPAINTBUFFER m_hBufferedPaint;
    CDC m_dcMem;
    CBitmap m_bmp;
    CBitmap* m_pOldBmp;
    CRect m_rect;
    BYTE m_nAlpha;
    double m_dblScale;
};
