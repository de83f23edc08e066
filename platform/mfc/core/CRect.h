/*
 * Does rectangle arithmetic directly on the four RECT edges, partly inline and partly through the
 * Win32 functions of the same names. Points and sizes move a rectangle, while a rectangle operand
 * is read as four edge amounts that grow or shrink it. The edges are stored as given, so a
 * rectangle may be turned over until NormalizeRect is called. The compound operators change this
 * object; the binary ones work on a copy. The end of the header supplies the CPoint and CSize
 * operators that return a CRect.
 */
#pragma once
#include "AfxDefs.h"
#include "CPoint.h"
#include "CSize.h"

// Rectangle (left, top, right, bottom), right and bottom exclusive; shares its
// layout with RECT. Set operations treat a rectangle with no area as empty.
class CRect : public tagRECT {
public:
    CRect() noexcept { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) noexcept { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& srcRect) noexcept { ::CopyRect(this, &srcRect); }
    // A null pointer gives the all-zero rectangle, so the edges are cleared before the test.
    CRect(LPCRECT lpSrcRect) noexcept
    {
        left = top = right = bottom = 0;
        if (lpSrcRect != nullptr)
            ::CopyRect(this, lpSrcRect);
    }
    // The size is added to the corner: point (10, 20) with size (30, 40) gives (10, 20, 40, 60). A
    // negative extent gives a turned-over rectangle.
    CRect(POINT point, SIZE size) noexcept
    {
        left = point.x; top = point.y;
        right = left + size.cx; bottom = top + size.cy;
    }
    CRect(POINT topLeft, POINT bottomRight) noexcept
    {
        left = topLeft.x; top = topLeft.y;
        right = bottomRight.x; bottom = bottomRight.y;
    }

    // Negative while right is less than left; call NormalizeRect first where a true extent is
    // needed.
    int Width() const noexcept { return right - left; }
    int Height() const noexcept { return bottom - top; }
    CSize Size() const noexcept { return CSize(Width(), Height()); }
    // Views left and top as the x and y of a CPoint, which works because both are pairs of LONG in
    // the same order. The reference points into this rectangle, so writing through it moves the
    // corner and it must not outlive the object.
    CPoint& TopLeft() noexcept { return *reinterpret_cast<CPoint*>(this); }
    // One CPoint further on lie right and bottom. This corner is itself outside the rectangle, as
    // PtInRect sees it.
    CPoint& BottomRight() noexcept { return *(reinterpret_cast<CPoint*>(this) + 1); }
    const CPoint& TopLeft() const noexcept { return *reinterpret_cast<const CPoint*>(this); }
    const CPoint& BottomRight() const noexcept { return *(reinterpret_cast<const CPoint*>(this) + 1); }
    // Integer division drops the fraction toward zero: edges 0 and 5 give 2, edges -5 and 0 give
    // -2.
    CPoint CenterPoint() const noexcept { return CPoint((left + right) / 2, (top + bottom) / 2); }
    void SwapLeftRight() noexcept { SwapLeftRight(this); }
    // Static, so that it also works on a plain RECT; top and bottom are left alone.
    static void SwapLeftRight(LPRECT lpRect) noexcept
    {
        LONG t = lpRect->left; lpRect->left = lpRect->right; lpRect->right = t;
    }

    // These conversions let a CRect be passed straight to functions that take a RECT pointer; the
    // pointer refers to this object, not to a copy.
    operator LPRECT() noexcept { return this; }
    operator LPCRECT() const noexcept { return this; }

    // A turned-over rectangle counts as empty too. (5, 5, 5, 5) is empty but not null, since
    // IsRectNull wants all four edges zero.
    BOOL IsRectEmpty() const noexcept { return left >= right || top >= bottom; }
    BOOL IsRectNull() const noexcept { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    // Left and top edges are inside, right and bottom are not: with edges 0 and 10, 0 and 9 hit
    // but 10 misses. Rectangles that share an edge therefore never both claim a point, and an
    // empty or turned-over one holds none.
    BOOL PtInRect(POINT point) const noexcept
    {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    void SetRect(int x1, int y1, int x2, int y2) noexcept { left = x1; top = y1; right = x2; bottom = y2; }
    void SetRect(POINT topLeft, POINT bottomRight) noexcept
    {
        SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    void SetRectEmpty() noexcept { left = top = right = bottom = 0; }
    void CopyRect(LPCRECT lpSrcRect) noexcept { ::CopyRect(this, lpSrcRect); }
    // Compares edges, not areas, so two empty rectangles at different places are unequal. lpRect
    // must not be null.
    BOOL EqualRect(LPCRECT lpRect) const noexcept
    {
        return left == lpRect->left && top == lpRect->top && right == lpRect->right &&
               bottom == lpRect->bottom;
    }

    // Each side moves outward, so the width grows by 2 * x: (10, 10, 20, 20) inflated by (2, 3)
    // becomes (8, 7, 22, 23). Negative amounts shrink it, which is how DeflateRect works.
    void InflateRect(int x, int y) noexcept { left -= x; top -= y; right += x; bottom += y; }
    void InflateRect(SIZE size) noexcept { InflateRect(size.cx, size.cy); }
    void InflateRect(LPCRECT lpRect) noexcept
    {
        // The edges of lpRect are four separate amounts here, one for each side, not a place on
        // the plane.
        left -= lpRect->left; top -= lpRect->top; right += lpRect->right; bottom += lpRect->bottom;
    }
    void InflateRect(int l, int t, int r, int b) noexcept { left -= l; top -= t; right += r; bottom += b; }
    void DeflateRect(int x, int y) noexcept { InflateRect(-x, -y); }
    void DeflateRect(SIZE size) noexcept { InflateRect(-size.cx, -size.cy); }
    void DeflateRect(LPCRECT lpRect) noexcept
    {
        left += lpRect->left; top += lpRect->top; right -= lpRect->right; bottom -= lpRect->bottom;
    }
    void DeflateRect(int l, int t, int r, int b) noexcept { left += l; top += t; right -= r; bottom -= b; }

    void OffsetRect(int x, int y) noexcept { left += x; right += x; top += y; bottom += y; }
    void OffsetRect(SIZE size) noexcept { OffsetRect(size.cx, size.cy); }
    void OffsetRect(POINT point) noexcept { OffsetRect(point.x, point.y); }
    // Bottom is set first because Height still needs the old top: edges 10 and 30 moved to 5 give
    // bottom 25, then top 5. The other order would lose the height.
    void MoveToY(int y) noexcept { bottom = Height() + y; top = y; }
    void MoveToX(int x) noexcept { right = Width() + x; left = x; }
    void MoveToXY(int x, int y) noexcept { MoveToX(x); MoveToY(y); }
    void MoveToXY(POINT point) noexcept { MoveToXY(point.x, point.y); }
    // Swaps the edges of a turned-over rectangle so that width and height
    // are not negative.
    void NormalizeRect() noexcept
    {
        // Each axis is put right by itself, so one or both pairs may be swapped.
        if (left > right) { LONG t = left; left = right; right = t; }
        if (top > bottom) { LONG t = top; top = bottom; bottom = t; }
    }

    // Overlap of both (empty, all zero, when they do not overlap); FALSE
    // when empty.
    BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept
    {
        return ::IntersectRect(this, lpRect1, lpRect2);
    }
    // Smallest rectangle holding both, empty ones ignored; FALSE when empty.
    BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept
    {
        return ::UnionRect(this, lpRect1, lpRect2);
    }
    // The result must be one rectangle, so something is cut off only where the second spans the
    // first fully in one direction. (0, 0, 10, 10) less (6, 0, 10, 10) leaves (0, 0, 6, 10); less
    // (6, 6, 10, 10) it stays whole.
    BOOL SubtractRect(LPCRECT lpRectSrc1, LPCRECT lpRectSrc2) noexcept
    {
        return ::SubtractRect(this, lpRectSrc1, lpRectSrc2);
    }

    void operator=(const RECT& srcRect) noexcept { ::CopyRect(this, &srcRect); }
    BOOL operator==(const RECT& rect) const noexcept { return EqualRect(&rect); }
    BOOL operator!=(const RECT& rect) const noexcept { return !EqualRect(&rect); }
    void operator+=(POINT point) noexcept { OffsetRect(point.x, point.y); }
    void operator+=(SIZE size) noexcept { OffsetRect(size.cx, size.cy); }
    // With a rectangle operand += inflates; with a point or size it moves. The operand's type
    // alone decides.
    void operator+=(LPCRECT lpRect) noexcept { InflateRect(lpRect); }
    void operator-=(POINT point) noexcept { OffsetRect(-point.x, -point.y); }
    void operator-=(SIZE size) noexcept { OffsetRect(-size.cx, -size.cy); }
    void operator-=(LPCRECT lpRect) noexcept { DeflateRect(lpRect); }
    // This rectangle is both first source and destination; without an overlap it ends up all zero.
    void operator&=(const RECT& rect) noexcept { ::IntersectRect(this, this, &rect); }
    void operator|=(const RECT& rect) noexcept { ::UnionRect(this, this, &rect); }

    CRect operator+(POINT pt) const noexcept { CRect r(*this); r.OffsetRect(pt.x, pt.y); return r; }
    CRect operator-(POINT pt) const noexcept { CRect r(*this); r.OffsetRect(-pt.x, -pt.y); return r; }
    CRect operator+(SIZE size) const noexcept { CRect r(*this); r.OffsetRect(size.cx, size.cy); return r; }
    CRect operator-(SIZE size) const noexcept { CRect r(*this); r.OffsetRect(-size.cx, -size.cy); return r; }
    CRect operator+(LPCRECT lpRect) const noexcept { CRect r(*this); r.InflateRect(lpRect); return r; }
    CRect operator-(LPCRECT lpRect) const noexcept { CRect r(*this); r.DeflateRect(lpRect); return r; }
    // Same set operations as &= and |=, but written to a fresh rectangle so that both operands
    // stay unchanged.
    CRect operator&(const RECT& rect2) const noexcept { CRect r; ::IntersectRect(&r, this, &rect2); return r; }
    CRect operator|(const RECT& rect2) const noexcept { CRect r; ::UnionRect(&r, this, &rect2); return r; }

    // Scales the edges, not the size, so the position is scaled as well. The Win32 function
    // multiplies in 64 bits and rounds to nearest: edge 15 times 3 / 2 gives 23. It returns -1 for
    // a zero divisor or an overflow. The :: is needed because this member hides the global name.
    CRect MulDiv(int nMultiplier, int nDivisor) const noexcept
    {
        return CRect(::MulDiv(left, nMultiplier, nDivisor), ::MulDiv(top, nMultiplier, nDivisor),
                     ::MulDiv(right, nMultiplier, nDivisor), ::MulDiv(bottom, nMultiplier, nDivisor));
    }
};

// These four move a copy of *lpRect by the point or size. A null lpRect counts as the all-zero
// rectangle, by way of the CRect constructor.
inline CRect CPoint::operator+(const RECT* lpRect) const noexcept { CRect r(lpRect); r.OffsetRect(x, y); return r; }
inline CRect CPoint::operator-(const RECT* lpRect) const noexcept { CRect r(lpRect); r.OffsetRect(-x, -y); return r; }
inline CRect CSize::operator+(const RECT* lpRect) const noexcept { CRect r(lpRect); r.OffsetRect(cx, cy); return r; }
inline CRect CSize::operator-(const RECT* lpRect) const noexcept { CRect r(lpRect); r.OffsetRect(-cx, -cy); return r; }
