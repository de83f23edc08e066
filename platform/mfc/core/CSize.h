/*
 * Does integer arithmetic on extents: sums and differences of sizes are sizes, while combining one
 * with a point or rectangle gives that other type. The bodies of those mixed operators follow in
 * CPoint.h and CRect.h.
 */
#pragma once
#include "AfxDefs.h"

// Declared only: a return type may be incomplete in a declaration, and CPoint.h itself includes
// this header.
class CPoint;
class CRect;

// Extent (cx, cy); shares its layout with SIZE.
class CSize : public tagSIZE {
public:
    CSize() noexcept { cx = 0; cy = 0; }
    CSize(int initCX, int initCY) noexcept { cx = initCX; cy = initCY; }
    CSize(SIZE initSize) noexcept { cx = initSize.cx; cy = initSize.cy; }
    CSize(POINT initPt) noexcept { cx = initPt.x; cy = initPt.y; }
    // Low word cx, high word cy (signed).
    explicit CSize(DWORD dwSize) noexcept
    {
        // The cast to short keeps the sign: 0xFFFE0003 gives cx = 3 and cy = -2.
        cx = (short)LOWORD(dwSize);
        cy = (short)HIWORD(dwSize);
    }

    BOOL operator==(SIZE size) const noexcept { return cx == size.cx && cy == size.cy; }
    BOOL operator!=(SIZE size) const noexcept { return !(*this == size); }
    void operator+=(SIZE size) noexcept { cx += size.cx; cy += size.cy; }
    void operator-=(SIZE size) noexcept { cx -= size.cx; cy -= size.cy; }
    void SetSize(int CX, int CY) noexcept { cx = CX; cy = CY; }

    CSize operator+(SIZE size) const noexcept { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(SIZE size) const noexcept { return CSize(cx - size.cx, cy - size.cy); }
    CSize operator-() const noexcept { return CSize(-cx, -cy); }
    // Callers of these two need CPoint.h, callers of the next two CRect.h.
    CPoint operator+(POINT point) const noexcept;
    CPoint operator-(POINT point) const noexcept;
    CRect operator+(const RECT* lpRect) const noexcept;
    CRect operator-(const RECT* lpRect) const noexcept;
};
