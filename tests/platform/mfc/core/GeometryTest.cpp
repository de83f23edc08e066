/*
 * Checks the arithmetic of CRect, CPoint and CSize on small coordinates that can be verified by
 * hand. The tests share no state; within a test, one rectangle or point is often changed step by
 * step, so each expected value builds on the previous one. ExpectRect compares the four edges,
 * while the other checks use the classes' own equality.
 */
#include <gtest/gtest.h>

#include "afx.h"
#include "atltypes.h"

namespace {

// Takes a plain RECT, so CRect values and results of operators both fit. rr is the right edge; a
// failure is reported at the lines below, not at the call.
void ExpectRect(const RECT& r, int l, int t, int rr, int b)
{
    EXPECT_EQ(l, r.left);
    EXPECT_EQ(t, r.top);
    EXPECT_EQ(rr, r.right);
    EXPECT_EQ(b, r.bottom);
}

TEST(CRectTest, SizeAndNormalisation)
{
    CRect r(10, 20, 4, 5);  // turned over
    EXPECT_EQ(-6, r.Width());
    EXPECT_EQ(-15, r.Height());
    EXPECT_TRUE(r.IsRectEmpty());
    r.NormalizeRect();
    ExpectRect(r, 4, 5, 10, 20);
    EXPECT_EQ(CSize(6, 15), r.Size());
    EXPECT_FALSE(r.IsRectEmpty());
    // The middle of 5 and 20 is 12.5, and integer division drops the half.
    EXPECT_EQ(CPoint(7, 12), r.CenterPoint());
    EXPECT_EQ(CPoint(4, 5), r.TopLeft());
    EXPECT_EQ(CPoint(10, 20), r.BottomRight());
    // BottomRight gives a reference to the rectangle's own corner, so the assignment moves its
    // right and bottom edges.
    r.BottomRight() = CPoint(12, 22);
    ExpectRect(r, 4, 5, 12, 22);
    EXPECT_TRUE(CRect().IsRectNull());
}

TEST(CRectTest, PointsOnTheRightAndBottomEdgeAreOutside)
{
    CRect r(0, 0, 10, 10);
    EXPECT_TRUE(r.PtInRect(CPoint(0, 0)));
    EXPECT_TRUE(r.PtInRect(CPoint(9, 9)));
    EXPECT_FALSE(r.PtInRect(CPoint(10, 5)));
    EXPECT_FALSE(r.PtInRect(CPoint(5, 10)));
    EXPECT_FALSE(r.PtInRect(CPoint(-1, 5)));
}

TEST(CRectTest, IntersectionAndUnion)
{
    // Touching rectangles share no point, since right and bottom edges are outside, yet their
    // union spans both. A rectangle of zero width is ignored by the union, so the one at x = 50
    // does not stretch the result.
    struct Case {
        CRect a, b;
        bool overlaps;
        CRect intersection;
        CRect unionRect;
    } cases[] = {
        {CRect(0, 0, 10, 10), CRect(5, 5, 15, 15), true, CRect(5, 5, 10, 10), CRect(0, 0, 15, 15)},
        {CRect(0, 0, 10, 10), CRect(10, 0, 20, 10), false, CRect(), CRect(0, 0, 20, 10)},  // touching
        {CRect(0, 0, 10, 10), CRect(2, 2, 4, 4), true, CRect(2, 2, 4, 4), CRect(0, 0, 10, 10)},
        {CRect(0, 0, 10, 10), CRect(50, 50, 50, 60), false, CRect(), CRect(0, 0, 10, 10)},  // empty b
        {CRect(), CRect(), false, CRect(), CRect()},
    };
    for (const Case& c : cases) {
        CRect inter;
        EXPECT_EQ(c.overlaps, inter.IntersectRect(c.a, c.b) != FALSE);
        EXPECT_EQ(c.intersection, inter);
        EXPECT_EQ(c.intersection, c.a & c.b);
        CRect uni;
        uni.UnionRect(c.a, c.b);
        EXPECT_EQ(c.unionRect, uni);
        EXPECT_EQ(c.unionRect, c.a | c.b);
        CRect acc = c.a;
        acc |= c.b;
        EXPECT_EQ(c.unionRect, acc);
        acc = c.a;
        acc &= c.b;
        EXPECT_EQ(c.intersection, acc);
    }
}

TEST(CRectTest, MovingInflatingAndOperators)
{
    CRect r(0, 0, 10, 10);
    r.OffsetRect(5, -5);
    ExpectRect(r, 5, -5, 15, 5);
    r.InflateRect(1, 2);
    ExpectRect(r, 4, -7, 16, 7);
    // Four arguments act on left, top, right and bottom separately: 4 + 1, -7 + 2, 16 - 3 and 7 -
    // 4. The CRect passed next likewise holds four margins, not a position.
    r.DeflateRect(1, 2, 3, 4);
    ExpectRect(r, 5, -5, 13, 3);
    r.InflateRect(CRect(1, 1, 1, 1));
    ExpectRect(r, 4, -6, 14, 4);
    r.MoveToXY(0, 0);
    ExpectRect(r, 0, 0, 10, 10);
    ExpectRect(r + CPoint(1, 2), 1, 2, 11, 12);
    ExpectRect(r - CSize(1, 2), -1, -2, 9, 8);
    r += CPoint(3, 3);
    ExpectRect(r, 3, 3, 13, 13);
    r -= CSize(3, 3);
    ExpectRect(r, 0, 0, 10, 10);
    ExpectRect(r.MulDiv(3, 2), 0, 0, 15, 15);
    CRect fromPoints(CPoint(1, 2), CSize(3, 4));
    ExpectRect(fromPoints, 1, 2, 4, 6);
    RECT raw = {1, 2, 3, 4};
    CRect copy(raw);
    EXPECT_TRUE(copy == raw);
    EXPECT_TRUE(copy != r);
    LPCRECT asPointer = copy;  // CRect passes where a RECT* is wanted
    EXPECT_EQ(3, asPointer->right);
}

TEST(CPointSizeTest, Arithmetic)
{
    CPoint p(3, 4);
    EXPECT_EQ(CPoint(5, 7), p + CSize(2, 3));
    EXPECT_EQ(CSize(2, 2), p - CPoint(1, 2));  // the difference of points is a size
    EXPECT_EQ(CPoint(-3, -4), -p);
    p.Offset(1, 1);
    EXPECT_EQ(CPoint(4, 5), p);
    p += CPoint(1, 1);
    EXPECT_EQ(CPoint(5, 6), p);
    // The low word holds 65531 for -5, so it must be widened as a signed 16-bit value to come back
    // as -5.
    CPoint fromLParam(MAKELPARAM((WORD)-5, 7));  // mouse coordinates are signed
    EXPECT_EQ(CPoint(-5, 7), fromLParam);
    CSize s(10, 20);
    EXPECT_EQ(CSize(11, 22), s + CSize(1, 2));
    EXPECT_EQ(CSize(-10, -20), -s);
    EXPECT_EQ(CPoint(11, 22), s + CPoint(1, 2));
    EXPECT_EQ(CPoint(9, 18), s - CPoint(1, 2));
    s -= CSize(10, 20);
    EXPECT_EQ(CSize(0, 0), s);
}

}  // namespace
