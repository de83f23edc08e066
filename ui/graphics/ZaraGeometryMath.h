#pragma once
// Geometry and matrix maths of the graphics layer: angles, rounding, hit
// tests, segment clipping, polygon overlap, planes and 4x4 matrices.
// Nothing keeps state or throws. Two-dimensional functions read x and y
// only and leave z alone unless said otherwise.
//
// A 4x4 matrix is 16 doubles, row after row (row i, column j at 4 * i + j);
// a point is transformed as the row vector (x, y, z, 1) times the matrix.

#include <windows.h>

#include "CZaraPoint.h"
#include "CZaraRect.h"

class CZaraPointsArray;

namespace zara {

// ---- angles
// In [0, 2 pi) and [0, 360).
double NormalizeAngleRadians(double dAngle);
double NormalizeAngleDegrees(double dAngle);
// Whether the sweep from start to finish (degrees) is a full turn within the
// tolerance: 0 and 360 are; 10 and 10 are.
BOOL IsFullSweep(double dStart, double dFinish, BOOL bClockwise, double dTolerance);
// Angle of the line p1 -> p2 in radians, clockwise on screen (y down) unless
// bFlipY; -pi for a horizontal line running left.
double GetLineAngle(const CZaraPoint& pt1, const CZaraPoint& pt2, BOOL bFlipY);

// ---- image placement
// One axis of an image placed in an object: alignment 0 near, 1 centre,
// 2 far, 3 stretch (nothing changes). The destination span [d0, d1] starts
// as the object's [dObject0, dObject1]; it takes the drawn length where
// the alignment puts it and is clipped to the object; the source span
// [s0, s1] is cropped to what stays visible (dZoom destination units per
// source unit).
void PlaceImageSpan(int nAlign, double dDrawn, double dZoom, double dObject0, double dObject1, double& d0,
                    double& d1, double& s0, double& s1);

// ---- rounding and powers
double IntPower(double x, int n);
// The value rounded to nDigits decimals (halves toward +infinity) plus a
// nudge of half a double epsilon away from zero; nDigits < 0 returns the
// value, nDigits > 15 counts as 15.
double RoundToDigits(double dValue, int nDigits);

// ---- segments and rectangles
// 0 not near; 1 near; 2 near but beyond p1; 3 near but beyond p2.
int IsPointNearSegment(const CZaraPoint& pt1, const CZaraPoint& pt2, const CZaraPoint& pt,
                       double dTolerance);
// 1 left of, 2 right of, plus 4 above, 8 below the rectangle.
int GetRectOutcode(const CZaraRect& rect, const CZaraPoint& pt);
// Cohen-Sutherland. TRUE when visible; then pt1 holds the clipped end that
// started as pt2 and pt2 the one that started as pt1. Unchanged on FALSE.
BOOL ClipSegmentToRect(const CZaraRect& rect, CZaraPoint& pt1, CZaraPoint& pt2);
// The part of pt1-pt2 outside the rectangle: 0 none, 1 one part (in pt1-pt2),
// 2 two parts (the second in *pOutStart-*pOutEnd, both required for it).
int GetSegmentOutsideRect(const CZaraRect& rect, CZaraPoint& pt1, CZaraPoint& pt2,
                          CZaraPoint* pOutStart = NULL, CZaraPoint* pOutEnd = NULL);
// End of the first outside part of pt1-pt2; FALSE when there is not exactly one.
BOOL GetOutsidePartEnd(const CZaraRect& rect, const CZaraPoint& pt1, const CZaraPoint& pt2,
                       CZaraPoint& ptOut);
// Crossing of the segments p1-p2 and p3-p4 (ptOut.z untouched).
inline BOOL GetLinesIntersection(const CZaraPoint& pt1, const CZaraPoint& pt2, const CZaraPoint& pt3,
                                 const CZaraPoint& pt4, CZaraPoint& ptOut);
// Sign of the cross product (b - a) x (c - a): -1, 0 or 1.
inline int GetPointSide(const CZaraPoint& a, const CZaraPoint& b, const CZaraPoint& c);

// ---- pie slices and polygons
// Angles in radians; dHoleRatio 0 is a full pie (its exact centre outside).
BOOL IsPointInPieSlice(const CZaraRect& rectBounds, double dStart, double dFinish,
                       const CZaraPoint& pt, double dHoleRatio);
// Even-odd rule; an explicitly closed polygon answers as the open one.
BOOL IsPointInPolygon(const CZaraPointsArray& arPoints, const CZaraPoint& pt);
inline BOOL IsPointInTriangle(const CZaraPoint* pTriangle, const CZaraPoint& pt);
int FindPointIndex(const CZaraPointsArray& arPoints, const CZaraPoint& pt);
inline int FindPointIndex(const CZaraPoint* pPoints, int nCount, const CZaraPoint& pt);
// Appends unless a point of the same x and y is there; TRUE when appended.
// The buffer form writes at index nCount: the caller's buffer must have room.
BOOL AddUniquePoint(CZaraPointsArray& arPoints, const CZaraPoint& pt);
inline BOOL AddUniquePoint(CZaraPoint* pPoints, int& nCount, const CZaraPoint& pt);
// Centre of the overlap of two polygons.
BOOL GetPolygonsOverlapCenter(const CZaraPointsArray& arA, const CZaraPointsArray& arB,
                              CZaraPoint& ptOut);
// Overlap points of two triangles; pOut must hold 15 points.
inline BOOL GetTrianglesIntersection(const CZaraPoint* pA, const CZaraPoint* pB, CZaraPoint* pOut,
                                     int& nCount);

// ---- planes and matrices
void GetPlaneEquation(double out[4], const CZaraPoint& pt1, const CZaraPoint& pt2,
                      const CZaraPoint& pt3);
void NormalizeVector4(double v[4]);
// Out unchanged when the array has fewer than three points.
void GetPlaneCoefficients(double out[4], const CZaraPointsArray& arPoints);
void GetPlaneCoefficients(double out[4], const CZaraPoint& pt0, const CZaraPoint& pt1,
                          const CZaraPoint& pt2);
void Matrix4SetIdentity(double m[16]);
// result = a x b; result must be a third matrix.
void Matrix4Multiply(double result[16], const double a[16], const double b[16]);
void Matrix4TransformPoint(const double m[16], const CZaraPoint& ptIn, CZaraPoint& ptOut);
// Determinant of the top-left n x n part (n 1 to 4; 0 for other n).
double Matrix4Determinant(const double m[16], int n);
// Inverts in place; a singular matrix stays unchanged (FALSE).
BOOL Matrix4Invert(double m[16]);

// ---- hit tests
// TRUE when pt lies in the elliptic ring of the rectangle's ellipse between
// the inner ratio and the edge, within the sector from dStart to dFinish
// (radians, 0 at 3 o'clock, clockwise on the screen; a full turn is a circle).
BOOL HitTestEllipseSector(const CZaraRect& rect, double dStart, double dFinish, const CZaraPoint& pt,
                          double dInnerRatio);

// ---- layout
// Side of the largest squares of which n fit in the area size[0] x size[1].
double GetSquareCellSize(const double size[2], int n);

// ---- inline definitions: the triangle overlap runs for every pair a
// surface chart's painter's order tests, so it is kept where callers can
// inline it.

namespace zgm {

inline bool EdgeCrosses(const CZaraPoint& pPrev, const CZaraPoint& pCur, const CZaraPoint& pt)
{
    if ((pCur.y <= pt.y) == (pPrev.y <= pt.y))
        return false;
    return (pt.y - pPrev.y) * (pCur.x - pPrev.x) / (pCur.y - pPrev.y) <= pt.x - pPrev.x;
}

// Edge crossings of polygon A with polygon B, each added once.
template <class AddFn>
void AddEdgeCrossings(const CZaraPoint* pA, int nA, const CZaraPoint* pB, int nB, AddFn add)
{
    for (int i = 0; i < nA; ++i) {
        const CZaraPoint& a1 = pA[i];
        const CZaraPoint& a2 = pA[(i + 1) % nA];
        for (int j = 0; j < nB; ++j) {
            const CZaraPoint& b1 = pB[j];
            const CZaraPoint& b2 = pB[(j + 1) % nB];
            if (GetPointSide(a1, a2, b1) == GetPointSide(a1, a2, b2))
                continue;
            CZaraPoint ptCross;
            if (GetLinesIntersection(a1, a2, b1, b2, ptCross)) {
                ptCross.z = 0.0;
                add(ptCross);
            }
        }
    }
}

}  // namespace zgm

inline BOOL GetLinesIntersection(const CZaraPoint& pt1, const CZaraPoint& pt2, const CZaraPoint& pt3,
                                 const CZaraPoint& pt4, CZaraPoint& ptOut)
{
    const double dx1 = pt2.x - pt1.x;
    const double dy1 = pt2.y - pt1.y;
    const double d = dy1 * (pt3.x - pt4.x) - (pt3.y - pt4.y) * dx1;
    if (d == 0.0)
        return FALSE;
    const double t = ((pt3.y - pt1.y) * (pt3.x - pt4.x) - (pt3.y - pt4.y) * (pt3.x - pt1.x)) / d;
    const double u = (dy1 * (pt3.x - pt1.x) - (pt3.y - pt1.y) * dx1) / d;
    if (!(t >= 0.0 && t <= 1.0) || !(u >= 0.0 && u <= 1.0))
        return FALSE;
    ptOut.x = pt1.x + dx1 * t;
    ptOut.y = pt1.y + dy1 * t;
    return TRUE;
}

inline int GetPointSide(const CZaraPoint& a, const CZaraPoint& b, const CZaraPoint& c)
{
    const double v = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (v > 0.0)
        return 1;
    if (v < 0.0)
        return -1;
    return 0;
}

inline BOOL IsPointInTriangle(const CZaraPoint* pTriangle, const CZaraPoint& pt)
{
    int nCrossings = 0;
    for (int i = 1; i < 3; ++i) {
        if (zgm::EdgeCrosses(pTriangle[i - 1], pTriangle[i], pt))
            ++nCrossings;
    }
    if ((pTriangle[2].x != pTriangle[0].x || pTriangle[2].y != pTriangle[0].y) &&
        zgm::EdgeCrosses(pTriangle[2], pTriangle[0], pt))
        ++nCrossings;
    return (nCrossings & 1) != 0;
}

inline int FindPointIndex(const CZaraPoint* pPoints, int nCount, const CZaraPoint& pt)
{
    if (pPoints == NULL)
        return -1;
    for (int i = 0; i < nCount; ++i) {
        if (pPoints[i].x == pt.x && pPoints[i].y == pt.y)
            return i;
    }
    return -1;
}

inline BOOL AddUniquePoint(CZaraPoint* pPoints, int& nCount, const CZaraPoint& pt)
{
    if (FindPointIndex(pPoints, nCount, pt) >= 0)
        return FALSE;
    pPoints[nCount++] = pt;
    return TRUE;
}

inline BOOL GetTrianglesIntersection(const CZaraPoint* pA, const CZaraPoint* pB, CZaraPoint* pOut, int& nCount)
{
    nCount = 0;
    int kA = 0;
    for (int i = 0; i < 3; ++i) {
        if (IsPointInTriangle(pB, pA[i]) && AddUniquePoint(pOut, nCount, pA[i]))
            ++kA;
    }
    if (kA == 3)
        return TRUE;
    int kB = 0;
    for (int j = 0; j < 3; ++j) {
        if (IsPointInTriangle(pA, pB[j]) && AddUniquePoint(pOut, nCount, pB[j]))
            ++kB;
    }
    if (kA == 0 && kB == 3)
        return TRUE;
    zgm::AddEdgeCrossings(pA, 3, pB, 3, [&](const CZaraPoint& pt) { AddUniquePoint(pOut, nCount, pt); });
    if (nCount < 3) {
        nCount = 0;
        return FALSE;
    }
    return TRUE;
}

}  // namespace zara
