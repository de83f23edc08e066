/*
 * Does integer arithmetic on points, with CSize as the type for distances. Moving a point by a
 * size or another point gives a point, while subtracting two points gives a CSize. The compound
 * operators go through Offset or change x and y in place; the binary ones build a new value.
 * Operators that mix in a type not yet complete are only declared in the class and get their
 * inline bodies in the header that completes it.
 */
#pragma once
#include "AfxDefs.h"
#include "CSize.h"

// Point (x, y); shares its layout with POINT.
class CPoint : public tagPOINT {
public:
    CPoint() noexcept { x = 0; y = 0; }
    CPoint(int initX, int initY) noexcept { x = initX; y = initY; }
    CPoint(POINT initPt) noexcept { x = initPt.x; y = initPt.y; }
    CPoint(SIZE initSize) noexcept { x = initSize.cx; y = initSize.cy; }
    // Low word x, high word y (signed), as in mouse message parameters.
    explicit CPoint(LPARAM dwPoint) noexcept
    {
        // The cast to short restores the sign: 0xFFF60014 gives x = 20 and y = -10, where the bare
        // high word would be 65526.
        x = (short)LOWORD(dwPoint);
        y = (short)HIWORD(dwPoint);
    }

    void Offset(int xOffset, int yOffset) noexcept { x += xOffset; y += yOffset; }
    void Offset(POINT point) noexcept { Offset(point.x, point.y); }
    void Offset(SIZE size) noexcept { Offset(size.cx, size.cy); }
    void SetPoint(int X, int Y) noexcept { x = X; y = Y; }

    BOOL operator==(POINT point) const noexcept { return x == point.x && y == point.y; }
    BOOL operator!=(POINT point) const noexcept { return !(*this == point); }
    void operator+=(SIZE size) noexcept { Offset(size); }
    void operator-=(SIZE size) noexcept { x -= size.cx; y -= size.cy; }
    void operator+=(POINT point) noexcept { Offset(point); }
    void operator-=(POINT point) noexcept { x -= point.x; y -= point.y; }

    CPoint operator+(SIZE size) const noexcept { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const noexcept { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator-() const noexcept { return CPoint(-x, -y); }
    CPoint operator+(POINT point) const noexcept { return CPoint(x + point.x, y + point.y); }
    // The difference of two points is an extent.
    CSize operator-(POINT point) const noexcept { return CSize(x - point.x, y - point.y); }
    // CRect is known here only by the forward declaration in CSize.h, so the bodies are in
    // CRect.h, which a caller must include.
    CRect operator+(const RECT* lpRect) const noexcept;
    CRect operator-(const RECT* lpRect) const noexcept;
};

// These two CSize operators return a CPoint by value and so have to wait until that class is
// complete.
inline CPoint CSize::operator+(POINT point) const noexcept { return CPoint(cx + point.x, cy + point.y); }
inline CPoint CSize::operator-(POINT point) const noexcept { return CPoint(cx - point.x, cy - point.y); }
