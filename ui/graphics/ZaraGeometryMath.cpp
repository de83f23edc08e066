/*
 * Answers geometric questions about points, rectangles, polygons and 4x4 matrices, handing results
 * back through return values and reference or array arguments. Segment clipping builds on
 * outcodes, and the split into outside parts builds on clipping, including the exchanged order in
 * which clipped ends come back. The polygon overlap gathers corners by the even-odd test, adds
 * edge crossings and averages them. The sector tests map an ellipse to a circle before comparing
 * angles, and the 3x3 determinant serves both the plane coefficients and the matrix inverse.
 */
#include "ZaraGeometryMath.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "CZaraPointsArray.h"

namespace zara {

namespace zgm {

const double kTwoPi = 6.283185307179586;
const double kPi = 3.141592653589793;
const double kFloatEpsilon = 1.1920928955078125e-07;
const double kHalfDoubleEpsilon = 1.1102230246251565e-16;
const double kDoubleEpsilon = 2.220446049250313e-16;

bool Between(double v, double a, double b)
{
    return (a <= v && v <= b) || (b <= v && v <= a);
}

bool SamePoint3(const CZaraPoint& a, const CZaraPoint& b)
{
    // Compares z too, unlike FindPointIndex, and exactly, without a tolerance.
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Beyond pA, away from pB, in x or in y.
bool IsBeyond(const CZaraPoint& pA, const CZaraPoint& pB, const CZaraPoint& pt)
{
    return (pB.x < pA.x && pA.x < pt.x) || (pB.y < pA.y && pA.y < pt.y) ||
           (pt.x < pA.x && pA.x < pB.x) || (pt.y < pA.y && pA.y < pB.y);
}

// The even-odd crossing test of one edge against the horizontal through pt.
double Det3(double a, double b, double c, double d, double e, double f, double g, double h,
            double i)
{
    // Determinant of the 3x3 matrix with rows (a, b, c), (d, e, f) and (g, h, i).
    return a * e * i + b * f * g + c * d * h - c * e * g - b * d * i - a * f * h;
}

}  // namespace zgm

double NormalizeAngleRadians(double dAngle)
{
    // Truncation drops whole turns toward zero, so the rest keeps its sign and needs at most one
    // turn added. In degrees, -450 becomes -90 and then 270.
    if (std::fabs(dAngle) >= zgm::kTwoPi)
        dAngle -= zgm::kTwoPi * std::trunc(dAngle / zgm::kTwoPi);
    if (dAngle < 0.0)
        dAngle += zgm::kTwoPi;
    return dAngle;
}

double NormalizeAngleDegrees(double dAngle)
{
    // The quotient stays a double: an int would overflow on large angles.
    if (std::fabs(dAngle) >= 360.0)
        dAngle -= 360.0 * std::trunc(dAngle / 360.0);
    if (dAngle < 0.0)
        dAngle += 360.0;
    return dAngle;
}

BOOL IsFullSweep(double dStart, double dFinish, BOOL bClockwise, double dTolerance)
{
    double s = NormalizeAngleDegrees(dStart);
    double f = NormalizeAngleDegrees(dFinish);
    // Angles that differ as given but coincide once normalised lie whole turns apart, such as 0
    // and 360.
    if (std::fabs(s - f) < zgm::kFloatEpsilon && std::fabs(dStart - dFinish) > zgm::kFloatEpsilon)
        return TRUE;
    // One end is lifted a turn so that the difference is measured in the sweep's direction:
    // clockwise from 0 to 359.95 compares 360 with 359.95, which is full at a tolerance of 0.1.
    if (bClockwise && s < f)
        s += 360.0;
    if (!bClockwise && f < s)
        f += 360.0;
    return std::fabs(s - f) <= dTolerance;
}

double GetLineAngle(const CZaraPoint& pt1, const CZaraPoint& pt2, BOOL bFlipY)
{
    const double dy = bFlipY ? pt1.y - pt2.y : pt2.y - pt1.y;
    const double dx = pt2.x - pt1.x;
    // With dy zero, atan2 would choose pi or -pi by the sign of that zero; this fixes -pi for a
    // line running left and 0 for coincident points.
    if (dy == 0.0)
        return dx < 0.0 ? -zgm::kPi : 0.0;
    return std::atan2(dy, dx);
}

double IntPower(double x, int n)
{
    // Unsigned so that INT_MIN has a magnitude.
    unsigned int k = n < 0 ? 0u - (unsigned int)n : (unsigned int)n;
    double dResult = 1.0;
    // Square and multiply: x holds the power for the current bit of k. For n = 5 (binary 101) the
    // result takes x, skips x squared and takes x to the fourth.
    while (k != 0) {
        if (k & 1u)
            dResult *= x;
        k >>= 1;
        if (k != 0)
            x *= x;
    }
    return n < 0 ? 1.0 / dResult : dResult;
}

double RoundToDigits(double dValue, int nDigits)
{
    if (nDigits < 0 || dValue == 0.0 || !std::isfinite(dValue))
        return dValue;
    if (nDigits > 15)
        nDigits = 15;

    // Only the fraction is scaled, so a large integer part costs no digits in the multiplication.
    const double dInt = std::trunc(dValue);
    const double dFrac = dValue - dInt;
    if (std::fabs(dFrac) <= zgm::kHalfDoubleEpsilon)
        return dInt;

    const double dScale = IntPower(10.0, nDigits);
    const double b = dFrac * dScale;
    // The two branches send halves upward for either sign. With 0 digits, 2.5 has b = 0.5, t = 0
    // and r = 1, giving 3; -2.5 has b = -0.5, t = -1 and r = 0, giving -2.
    const double t = std::trunc(b - 0.5);
    const double r = (b - t < 0.5) ? b - 0.5 : b + 0.5;
    const double q = std::trunc(r);
    const double dSign = dFrac < 0.0 ? -1.0 : 1.0;
    return dInt + q / dScale + dSign * zgm::kDoubleEpsilon / 2.0;
}

int IsPointNearSegment(const CZaraPoint& pt1, const CZaraPoint& pt2, const CZaraPoint& pt,
                       double dTolerance)
{
    const double dx = pt2.x - pt1.x;
    const double dy = pt2.y - pt1.y;
    // A segment of no length has no direction, so the plain distance decides and the answers 2 and
    // 3 cannot occur.
    if (dx == 0.0 && dy == 0.0) {
        const double ex = pt1.x - pt.x;
        const double ey = pt1.y - pt.y;
        return ex * ex + ey * ey <= dTolerance * dTolerance ? 1 : 0;
    }

    // The first two cases accept points alongside a nearly vertical or horizontal segment. The
    // third measures the vertical distance to the endless line, so it also accepts points past the
    // ends, which the tests below sort out: for (0,0)-(10,10) the point (12,12) is on the line and
    // beyond pt2, so the answer is 3.
    const bool bNear =
        (std::fabs(dx) <= 2.0 * dTolerance && std::fabs(pt.x - pt1.x) <= dTolerance &&
         zgm::Between(pt.y, pt1.y, pt2.y)) ||
        (std::fabs(dy) <= 2.0 * dTolerance && std::fabs(pt.y - pt1.y) <= dTolerance &&
         zgm::Between(pt.x, pt1.x, pt2.x)) ||
        (dx != 0.0 && std::fabs(dy * (pt.x - pt1.x) / dx - (pt.y - pt1.y)) <= dTolerance);
    if (!bNear)
        return 0;
    if (zgm::IsBeyond(pt1, pt2, pt))
        return 2;
    if (zgm::IsBeyond(pt2, pt1, pt))
        return 3;
    return 1;
}

int GetRectOutcode(const CZaraRect& rect, const CZaraPoint& pt)
{
    // Each axis sets at most one bit, so 0 means inside or on the border, and a bit shared by two
    // points means both lie off the same side.
    int nCode = 0;
    if (pt.x < rect.left)
        nCode |= 1;
    else if (pt.x > rect.right)
        nCode |= 2;
    if (pt.y < rect.top)
        nCode |= 4;
    else if (pt.y > rect.bottom)
        nCode |= 8;
    return nCode;
}

BOOL ClipSegmentToRect(const CZaraRect& rect, CZaraPoint& pt1, CZaraPoint& pt2)
{
    // A rectangle without width or height clips nothing: the ends stay as given, not exchanged.
    if (rect.right == rect.left || rect.bottom == rect.top)
        return TRUE;
    if (zgm::SamePoint3(pt1, pt2))
        return rect.PtInRect(pt1);

    int c1 = GetRectOutcode(rect, pt1);
    int c2 = GetRectOutcode(rect, pt2);
    const double dx = pt2.x - pt1.x;
    const double dy = pt2.y - pt1.y;
    // A zero slope stands in for an undefined one and is never used to move an end: with dx zero
    // both ends share their left or right bit and are rejected first, and likewise for dy.
    const double m = dx != 0.0 ? dy / dx : 0.0;
    const double k = dy != 0.0 ? dx / dy : 0.0;
    if (dx == 0.0 && dy == 0.0)
        return c1 == 0 && c2 == 0;

    // The moves work on copies, so a rejected segment leaves the caller's points alone.
    CZaraPoint a = pt1;
    CZaraPoint b = pt2;
    int nExchanges = 0;
    // Each end needs at most two moves, so four steps always decide; the
    // acceptance test also runs after the fourth, or a segment crossing two
    // opposite corners' sides would be reported as not visible.
    for (int nStep = 0;; ++nStep) {
        if (c1 & c2)
            return FALSE;
        if (c1 == 0 && c2 == 0)
            break;
        if (nStep == 4)
            return FALSE;
        // The end being moved is always a, so an inside a is exchanged with b; the count remembers
        // which original end a descends from.
        if (c1 == 0) {
            std::swap(a, b);
            std::swap(c1, c2);
            ++nExchanges;
        }
        if (c1 & 1) {
            a.y += (rect.left - a.x) * m;
            a.x = rect.left;
        } else if (c1 & 2) {
            a.y += (rect.right - a.x) * m;
            a.x = rect.right;
        } else if (c1 & 4) {
            a.x += (rect.top - a.y) * k;
            a.y = rect.top;
        } else {
            a.x += (rect.bottom - a.y) * k;
            a.y = rect.bottom;
        }
        // An end moved to the left or right side can still be above or below, so its code is taken
        // afresh.
        c1 = GetRectOutcode(rect, a);
    }

    // After an even number of exchanges a still descends from pt1. Both branches return the ends
    // in reverse order, which GetSegmentOutsideRect depends on.
    if (nExchanges % 2 == 0) {
        pt1 = b;
        pt2 = a;
    } else {
        pt1 = a;
        pt2 = b;
    }
    return TRUE;
}

int GetSegmentOutsideRect(const CZaraRect& rect, CZaraPoint& pt1, CZaraPoint& pt2,
                          CZaraPoint* pOutStart, CZaraPoint* pOutEnd)
{
    // Without an area nothing can be inside, so the whole segment is the one outside part.
    if (rect.right == rect.left || rect.bottom == rect.top)
        return 1;
    const BOOL bIn1 = rect.PtInRect(pt1);
    const BOOL bIn2 = rect.PtInRect(pt2);
    if (bIn1 && bIn2)
        return 0;
    if (zgm::SamePoint3(pt1, pt2))
        return 1;

    CZaraPoint a = pt1;
    CZaraPoint b = pt2;
    if (!ClipSegmentToRect(rect, a, b))
        return 1;
    // a: where the segment leaves the rectangle; b: where it enters.
    if (bIn1) {
        pt1 = a;
        return 1;
    }
    if (bIn2) {
        pt2 = b;
        return 1;
    }
    // Both ends are outside here and the segment passes through. With a rectangle from 0 to 10,
    // (-5,5)-(15,5) gives (-5,5)-(0,5) in pt1-pt2 and (10,5)-(15,5) in the out points. The second
    // part must be stored before pt2 is overwritten; without both pointers only the first part is
    // reported.
    int nResult = 1;
    if (pOutStart != NULL && pOutEnd != NULL) {
        *pOutStart = a;
        *pOutEnd = pt2;
        nResult = 2;
    }
    pt2 = b;
    return nResult;
}

BOOL GetOutsidePartEnd(const CZaraRect& rect, const CZaraPoint& pt1, const CZaraPoint& pt2,
                       CZaraPoint& ptOut)
{
    CZaraPoint a = pt1;
    CZaraPoint b = pt2;
    // With NULL for the second part, a segment passing right through also answers 1 and yields the
    // end of its first part; only a segment with both ends inside gives FALSE.
    if (GetSegmentOutsideRect(rect, a, b, NULL, NULL) != 1)
        return FALSE;
    ptOut = b;
    return TRUE;
}

BOOL IsPointInPieSlice(const CZaraRect& rectBounds, double dStart, double dFinish,
                       const CZaraPoint& pt, double dHoleRatio)
{
    if (!rectBounds.PtInRect(pt))
        return FALSE;

    const CZaraPoint ptCenter = rectBounds.CenterPoint();
    const double rx = (rectBounds.right - rectBounds.left) / 2.0;
    const double ry = (rectBounds.bottom - rectBounds.top) / 2.0;
    // The longer axis is squeezed to the shorter so that the angle fits the cosine and sine used
    // for the edge point further down.
    CZaraPoint ptSqueezed = pt;
    if (rx > ry && rx != 0.0)
        ptSqueezed.Scale(ry / rx, 1.0, 1.0, ptCenter);
    else if (ry > rx && ry != 0.0)
        ptSqueezed.Scale(1.0, rx / ry, 1.0, ptCenter);

    const double m = NormalizeAngleRadians(GetLineAngle(ptCenter, ptSqueezed, FALSE));
    const double s = NormalizeAngleRadians(dStart);
    const double f = NormalizeAngleRadians(dFinish);

    // A turn from 0 to 2 pi arrives here as 0 and 0 after normalising, which IsFullSweep accepts;
    // equal start and finish angles therefore also mean the full pie. When s > f the sector passes
    // through angle 0: from 350 to 10 degrees it holds angles from 350 up or to 10 down.
    bool bInSweep;
    if (IsFullSweep(s * 180.0 / zgm::kPi, f * 180.0 / zgm::kPi, TRUE, 0.10000000149011612))
        bInSweep = true;
    else if (s <= f)
        bInSweep = s <= m && m <= f;
    else
        bInSweep = m >= s || m <= f;
    if (!bInSweep)
        return FALSE;

    const double ex = std::cos(m) * (rectBounds.right - rectBounds.left) / 2.0;
    const double ey = std::sin(m) * (rectBounds.bottom - rectBounds.top) / 2.0;
    const double R = std::sqrt(ex * ex + ey * ey);
    const double D = std::sqrt((pt.x - ptCenter.x) * (pt.x - ptCenter.x) +
                               (pt.y - ptCenter.y) * (pt.y - ptCenter.y));
    return D <= R && D > R * dHoleRatio;
}

BOOL IsPointInPolygon(const CZaraPointsArray& arPoints, const CZaraPoint& pt)
{
    const INT_PTR n = arPoints.GetSize();
    if (n < 3)
        return FALSE;
    const CZaraPoint* p = arPoints.GetData();
    int nCrossings = 0;
    for (INT_PTR i = 1; i < n; ++i) {
        if (zgm::EdgeCrosses(p[i - 1], p[i], pt))
            ++nCrossings;
    }
    // The closing edge is added unless the last point repeats the first. If they differ in z
    // alone, the edge has equal y at both ends and EdgeCrosses refuses it.
    if (!zgm::SamePoint3(p[n - 1], p[0]) && zgm::EdgeCrosses(p[n - 1], p[0], pt))
        ++nCrossings;
    return (nCrossings & 1) != 0;
}

int FindPointIndex(const CZaraPointsArray& arPoints, const CZaraPoint& pt)
{
    return FindPointIndex(arPoints.GetData(), (int)arPoints.GetSize(), pt);
}

BOOL AddUniquePoint(CZaraPointsArray& arPoints, const CZaraPoint& pt)
{
    // The match is exact, so points that differ by a rounding error are both kept.
    if (FindPointIndex(arPoints, pt) >= 0)
        return FALSE;
    arPoints.Add(pt);
    return TRUE;
}

BOOL GetPolygonsOverlapCenter(const CZaraPointsArray& arA, const CZaraPointsArray& arB,
                              CZaraPoint& ptOut)
{
    const int nA = (int)arA.GetSize();
    const int nB = (int)arB.GetSize();
    if (nA == 0 || nB == 0)
        return FALSE;

    CZaraPointsArray arCollected;
    arCollected.SetSize(0, nA + nB);
    // Counts the corners of A that lie in B and were not collected before. If all count, A lies
    // within B by this test and its corners alone decide; a repeated corner keeps kA below nA, so
    // the search goes on.
    int kA = 0;
    for (int i = 0; i < nA; ++i) {
        if (IsPointInPolygon(arB, arA[i]) && AddUniquePoint(arCollected, arA[i]))
            ++kA;
    }
    if (kA < nA) {
        int kB = 0;
        for (int j = 0; j < nB; ++j) {
            if (IsPointInPolygon(arA, arB[j]) && AddUniquePoint(arCollected, arB[j]))
                ++kB;
        }
        // Edge crossings are skipped when every corner of B was collected and none of A.
        if (!(kA == 0 && kB == nB)) {
            zgm::AddEdgeCrossings(arA.GetData(), nA, arB.GetData(), nB,
                             [&](const CZaraPoint& pt) { AddUniquePoint(arCollected, pt); });
        }
    }

    const INT_PTR nCollected = arCollected.GetSize();
    if (nCollected < 2)
        return FALSE;
    // The result is the mean of the collected points, not the centroid of the area. Squares from 0
    // to 4 and from 2 to 6 give (4,4), (2,2), (4,2) and (2,4), so (3,3).
    CZaraPoint ptSum;
    for (INT_PTR i = 0; i < nCollected; ++i)
        ptSum += arCollected[i];
    ptOut = ptSum / (double)nCollected;
    return TRUE;
}

void GetPlaneEquation(double out[4], const CZaraPoint& p1, const CZaraPoint& p2,
                      const CZaraPoint& p3)
{
    // The cross product of p1 - p2 and p2 - p3, scaled to unit length. The fourth element stays 0,
    // so this yields a normal and not the plane's offset; collinear points give four zeros.
    out[0] = (p1.y - p2.y) * (p2.z - p3.z) - (p1.z - p2.z) * (p2.y - p3.y);
    out[1] = (p1.z - p2.z) * (p2.x - p3.x) - (p2.z - p3.z) * (p1.x - p2.x);
    out[2] = (p2.y - p3.y) * (p1.x - p2.x) - (p1.y - p2.y) * (p2.x - p3.x);
    out[3] = 0.0;
    NormalizeVector4(out);
}

void NormalizeVector4(double v[4])
{
    double dSum = v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3];
    // A zero vector is divided by 1 and stays zero.
    const double L = dSum == 0.0 ? 1.0 : std::sqrt(dSum);
    for (int i = 0; i < 4; ++i)
        v[i] /= L;
}

void GetPlaneCoefficients(double out[4], const CZaraPoint& p0, const CZaraPoint& p1,
                          const CZaraPoint& p2)
{
    // The four values satisfy out[0] x + out[1] y + out[2] z + out[3] = 0 on the plane and are not
    // normalised. For (0,0,1), (1,0,1) and (0,1,1) they are 0, 0, 1 and -1, the plane z = 1.
    out[0] = zgm::Det3(1.0, p0.y, p0.z, 1.0, p1.y, p1.z, 1.0, p2.y, p2.z);
    out[1] = zgm::Det3(p0.x, 1.0, p0.z, p1.x, 1.0, p1.z, p2.x, 1.0, p2.z);
    out[2] = zgm::Det3(p0.x, p0.y, 1.0, p1.x, p1.y, 1.0, p2.x, p2.y, 1.0);
    out[3] = -zgm::Det3(p0.x, p0.y, p0.z, p1.x, p1.y, p1.z, p2.x, p2.y, p2.z);
}

void GetPlaneCoefficients(double out[4], const CZaraPointsArray& arPoints)
{
    // Fewer than three points would be read past the end.
    if (arPoints.GetSize() < 3)
        return;
    GetPlaneCoefficients(out, arPoints[0], arPoints[1], arPoints[2]);
}

void Matrix4SetIdentity(double m[16])
{
    // Indexes 0, 5, 10 and 15 are the diagonal.
    for (int i = 0; i < 16; ++i)
        m[i] = (i % 5 == 0) ? 1.0 : 0.0;
}

void Matrix4Multiply(double result[16], const double a[16], const double b[16])
{
    // As points are row vectors, the product applies a first and then b.
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            double dSum = 0.0;
            for (int k = 0; k < 4; ++k)
                dSum += a[4 * i + k] * b[4 * k + j];
            result[4 * i + j] = dSum;
        }
    }
}

void Matrix4TransformPoint(const double m[16], const CZaraPoint& ptIn, CZaraPoint& ptOut)
{
    // Copied first so that ptIn and ptOut may be the same point.
    const double x = ptIn.x;
    const double y = ptIn.y;
    const double z = ptIn.z;
    const double w = x * m[3] + y * m[7] + z * m[11] + m[15];
    ptOut.x = (x * m[0] + y * m[4] + z * m[8] + m[12]) / w;
    ptOut.y = (x * m[1] + y * m[5] + z * m[9] + m[13]) / w;
    ptOut.z = (x * m[2] + y * m[6] + z * m[10] + m[14]) / w;
}

double Matrix4Determinant(const double m[16], int n)
{
    switch (n) {
    case 1:
        return m[0];
    // The smaller cases keep the row stride of 4, so element (1,1) is m[5].
    case 2:
        return m[0] * m[5] - m[1] * m[4];
    case 3:
        return zgm::Det3(m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]);
    case 4:
        break;
    default:
        return 0.0;
    }

    // Elimination with row exchanges: a zero on the diagonal (a permutation,
    // say) does not make a regular matrix look singular.
    double a[16];
    for (int i = 0; i < 16; ++i)
        a[i] = m[i];
    double dDet = 1.0;
    for (int col = 0; col < 4; ++col) {
        // The largest value in the column becomes the pivot, which keeps the ratios below at 1 or
        // less in magnitude; if even that is zero, the matrix is singular.
        int nPivot = col;
        for (int row = col + 1; row < 4; ++row) {
            if (std::fabs(a[4 * row + col]) > std::fabs(a[4 * nPivot + col]))
                nPivot = row;
        }
        if (a[4 * nPivot + col] == 0.0)
            return 0.0;
        if (nPivot != col) {
            for (int j = 0; j < 4; ++j)
                std::swap(a[4 * col + j], a[4 * nPivot + j]);
            // Exchanging two rows flips the determinant's sign.
            dDet = -dDet;
        }
        for (int row = col + 1; row < 4; ++row) {
            const double dRatio = a[4 * row + col] / a[4 * col + col];
            for (int j = col; j < 4; ++j)
                a[4 * row + j] -= dRatio * a[4 * col + j];
        }
        // Once the entries below the diagonal are cleared, the determinant is the product of the
        // pivots.
        dDet *= a[4 * col + col];
    }
    return dDet;
}

BOOL Matrix4Invert(double m[16])
{
    const double d = Matrix4Determinant(m, 4);
    if (d == 0.0 || !std::isfinite(d))
        return FALSE;

    // Every cofactor reads the original m, so the inverse is built apart and copied back at the
    // end.
    double inv[16];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // Minor of element (i, j): the 3x3 without row i and column j.
            double sub[9];
            int k = 0;
            for (int r = 0; r < 4; ++r) {
                if (r == i)
                    continue;
                for (int c = 0; c < 4; ++c) {
                    if (c != j)
                        sub[k++] = m[4 * r + c];
                }
            }
            const double dMinor = zgm::Det3(sub[0], sub[1], sub[2], sub[3], sub[4], sub[5], sub[6],
                                       sub[7], sub[8]);
            const double dCofactor = ((i + j) % 2 == 0) ? dMinor : -dMinor;
            inv[4 * j + i] = dCofactor / d;  // transposed: the adjugate
        }
    }
    for (int i = 0; i < 16; ++i)
        m[i] = inv[i];
    return TRUE;
}

double GetSquareCellSize(const double size[2], int n)
{
    const double w = size[0];
    const double h = size[1];
    // Written as !(w > 0.0) so that a NaN size is refused too; an area below one square unit per
    // cell gives 0.
    if (n < 1 || !(w > 0.0) || !(h > 0.0) || w * h < n)
        return 0.0;
    if (n == 1)
        return w < h ? w : h;

    // The ideal grid has the area's proportions: c columns and r rows with c * r = n. For 100 x 50
    // and n = 3, c is about 2.45 and r about 1.22, so the first try is 2 by 1 with side 50.
    const double dRatio = h / w;
    const double c = std::sqrt(n / dRatio);
    const double r = c * dRatio;
    double c1 = std::floor(c);
    double r1 = std::floor(r);
    if (c1 < 1.0)
        c1 = 1.0;
    if (r1 < 1.0)
        r1 = 1.0;
    const double dSide = std::min(std::floor(w / c1), std::floor(h / r1));
    if (dSide <= 0.0)
        return 0.0;
    const double cols = std::floor(w / dSide);
    const double rows = std::floor(h / dSide);
    if (cols * rows >= n)
        return dSide;
    // One more column or row suffices, and the larger of the two sides wins. In the example three
    // columns allow 33 and two rows allow 25, so the result is 33.
    if (n <= (cols + 1.0) * rows || n <= (rows + 1.0) * cols) {
        const double d1 = std::min(std::floor(w / std::ceil(n / rows)), std::floor(h / rows));
        const double d2 = std::min(std::floor(w / cols), std::floor(h / std::ceil(n / cols)));
        return d1 > d2 ? d1 : d2;
    }
    return std::min(std::floor(w / (cols + 1.0)), std::floor(h / (rows + 1.0)));
}

// ---- image placement

void PlaceImageSpan(int nAlign, double dDrawn, double dZoom, double dObject0, double dObject1, double& d0,
                    double& d1, double& s0, double& s1)
{
    switch (nAlign) {
    case 0:
        d1 = d0 + dDrawn;
        break;
    case 1:
        d0 = d0 + (d1 - d0 - dDrawn) / 2.0;
        d1 = d0 + dDrawn;
        break;
    case 2:
        d0 = d1 - dDrawn;
        break;
    default:
        return;
    }
    // The start before clipping tells how much was cut off in front. Far alignment, 150 drawn at
    // zoom 2 in an object from 0 to 100 with source 0 to 75: d0 is -50, then clipped to 0, so s0
    // moves by 50 / 2 to 25 and s1 stays 75.
    const double dUnclipped0 = d0;
    d0 = std::max(d0, dObject0);
    d1 = std::min(d1, dObject1);
    // A span entirely outside the object becomes empty, and its source span is then left as it
    // was.
    if (d1 < d0)
        d1 = d0;
    const double dClipped = d1 - d0;
    if (dClipped > 0.0 && dClipped != s1 - s0) {
        s0 += (d0 - dUnclipped0) / dZoom;
        s1 = s0 + std::min(s1 - s0, dClipped / dZoom);
    }
}

BOOL HitTestEllipseSector(const CZaraRect& rect, double dStart, double dFinish, const CZaraPoint& pt,
                          double dInnerRatio)
{
    const CZaraRect R = rect.Normalized();
    if (pt.x < R.left || pt.x > R.right || pt.y < R.top || pt.y > R.bottom)
        return FALSE;
    const double kTwoPi = 6.283185307179586;
    const auto normalize = [&](double a) {
        a = std::fmod(a, kTwoPi);
        return a < 0.0 ? a + kTwoPi : a;
    };
    const CZaraPoint c = R.CenterPoint();
    const double w = R.Width();
    const double h = R.Height();
    double dx = pt.x - c.x;
    double dy = pt.y - c.y;
    // The ellipse scaled to a circle before the angle is taken.
    if (h < w && w > 0.0)
        dx *= h / w;
    else if (w < h && h > 0.0)
        dy *= w / h;
    const double a = normalize(std::atan2(dy, dx));
    const double s = normalize(dStart);
    const double f = normalize(dFinish);
    const double dSweep = std::fabs(dFinish - dStart);
    // Unlike IsPointInPieSlice, equal angles are not a full turn here: the raw sweep must exceed
    // half a turn while the normalised ends agree within 0.1 degree.
    const BOOL bFull = dSweep > kTwoPi / 2.0 && std::fabs(s - f) * 180.0 / (kTwoPi / 2.0) < 0.1;
    if (!bFull && !(s > f ? (a >= s || a <= f) : (a >= s && a <= f)))
        return FALSE;
    // The edge point lies in the same direction as pt, so the distances compare directly. For 200
    // x 100 and offset (50,25), the scaled offset (25,25) gives 45 degrees and an edge point near
    // (70.7,35.4), about 79 from the centre against 56 for pt.
    const double ex = std::cos(a) * w / 2.0;
    const double ey = std::sin(a) * h / 2.0;
    const double dEdge = std::sqrt(ex * ex + ey * ey);
    const double d = std::sqrt((pt.x - c.x) * (pt.x - c.x) + (pt.y - c.y) * (pt.y - c.y));
    return d <= dEdge && d > dInnerRatio * dEdge;
}

}  // namespace zara
