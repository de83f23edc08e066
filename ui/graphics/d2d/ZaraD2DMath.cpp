// The Direct2D back end's pure rules.

#include "ZaraD2DMath.h"

#include <cfloat>
#include <cmath>

namespace zara {
namespace d2d {

// Truncation, unlike rounding down, sends 0.7 and -0.7 to the same centre, 0.5, while -1.2 gives
// -0.5.
float SnapCoord(double v) { return static_cast<float>(std::trunc(v) + 0.5); }

D2D1_MATRIX_3X2_F Identity()
{
    D2D1_MATRIX_3X2_F m = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
    return m;
}

D2D1_MATRIX_3X2_F Translation(double dx, double dy)
{
    D2D1_MATRIX_3X2_F m = {1.0f, 0.0f, 0.0f, 1.0f, static_cast<float>(dx), static_cast<float>(dy)};
    return m;
}

D2D1_MATRIX_3X2_F Multiply(const D2D1_MATRIX_3X2_F& a, const D2D1_MATRIX_3X2_F& b)
{
    D2D1_MATRIX_3X2_F m;
    m._11 = a._11 * b._11 + a._12 * b._21;
    m._12 = a._11 * b._12 + a._12 * b._22;
    m._21 = a._21 * b._11 + a._22 * b._21;
    m._22 = a._21 * b._12 + a._22 * b._22;
    // The offset of a passes through the linear part of b before the offset of b is added, so
    // swapping the arguments generally moves the result.
    m._31 = a._31 * b._11 + a._32 * b._21 + b._31;
    m._32 = a._31 * b._12 + a._32 * b._22 + b._32;
    return m;
}

D2D1_POINT_2F Apply(const D2D1_MATRIX_3X2_F& m, float x, float y)
{
    D2D1_POINT_2F pt = {x * m._11 + y * m._21 + m._31, x * m._12 + y * m._22 + m._32};
    return pt;
}

D2D1_MATRIX_3X2_F Rotation(double dAngle, double cx, double cy)
{
    if (cx == DBL_MAX)
        cx = 0.0;
    if (cy == DBL_MAX)
        cy = 0.0;
    // The angle is negated because y grows downwards: at 90 degrees c is 0 and s is -1, so Apply
    // sends (1, 0) to (0, -1), above the origin.
    const double dRad = -dAngle * 3.14159265358979323846 / 180.0;
    double c = std::cos(dRad);
    double s = std::sin(dRad);
    // Cosine and sine of a quarter turn can leave a tiny residue instead of 0, which rounding to
    // the nearest integer removes.
    if (std::fmod(dAngle, 90.0) == 0.0) {
        c = std::floor(c + 0.5);
        s = std::floor(s + 0.5);
    }
    // The last row is the centre minus its rotated position, which keeps the centre where it was.
    D2D1_MATRIX_3X2_F m = {static_cast<float>(c),  static_cast<float>(s),
                           static_cast<float>(-s), static_cast<float>(c),
                           static_cast<float>(cx - (c * cx - s * cy)),
                           static_cast<float>(cy - (s * cx + c * cy))};
    return m;
}

D2D1_MATRIX_3X2_F RecordMatrix(const CZaraTransformMatrix& record, double w, double h)
{
    // Values the record lacks stay 0, so an empty record gives an all-zero matrix, not the
    // identity; values past the sixth are ignored.
    double v[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (INT_PTR i = 0; i < record.values.GetSize() && i < 6; i++)
        v[i] = record.values[i];
    // With w = 200, 0.5 becomes 100 and 1.0 becomes 200, but 1.5 stays an offset of 1.5.
    if (w > 0.0 && std::fabs(v[4]) > 0.0 && std::fabs(v[4]) <= 1.0)
        v[4] *= w;
    if (h > 0.0 && std::fabs(v[5]) > 0.0 && std::fabs(v[5]) <= 1.0)
        v[5] *= h;
    D2D1_MATRIX_3X2_F m = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                           static_cast<float>(v[3]), static_cast<float>(v[4]), static_cast<float>(v[5])};
    return m;
}

BOOL NeedsStrokeStyle(double dWidth, double dScaleX, double dScaleY, int nDashStyle)
{
    const double dScale = dScaleX < dScaleY ? dScaleX : dScaleY;
    return nDashStyle != 0 || dWidth * dScale > 2.5;
}

BOOL IsLargeArc(double dStart, double dFinish, BOOL bClockwise)
{
    // Counter-clockwise from 10 to 350 sweeps 340 and is large; clockwise it is 10 + 360 - 350 =
    // 20 and is not.
    if (dFinish > dStart)
        return bClockwise ? dStart + 360.0 - dFinish > 180.0 : dFinish - dStart > 180.0;
    return bClockwise ? dStart - dFinish > 180.0 : dStart - dFinish < 180.0;
}

CZaraPoint EllipsePoint(const CZaraEllipse& ellipse, double dAngle)
{
    const double dRad = dAngle * 3.14159265358979323846 / 180.0;
    const double rx = ellipse.radiusX;
    const double ry = ellipse.radiusY;
    const double c = std::cos(dRad);
    const double s = std::sin(dRad);
    // Distance from the centre to the outline along the true direction, not the ellipse's
    // parameter: radii 4 and 2 give 8 / 2 = 4 at 0 degrees and 8 / 4 = 2 at 90.
    const double t = rx * ry / std::sqrt(ry * c * ry * c + rx * s * rx * s);
    return CZaraPoint(ellipse.point.x + t * c, ellipse.point.y - t * s);
}

BOOL ToPixelLength(double v, UINT32& n)
{
    // Written so that a NaN fails too.
    if (!(v >= 0.0 && v < 4294967296.0))
        return FALSE;
    n = static_cast<UINT32>(v);
    return TRUE;
}

BOOL ScaledPixelSize(double cx, double cy, UINT32 cxSource, UINT32 cySource, UINT32& w, UINT32& h)
{
    // On FALSE, w and h may already have been written, so they count only after TRUE.
    if (!ToPixelLength(cx, w) || !ToPixelLength(cy, h))
        return FALSE;
    // In 64 bits: a product of two 32-bit sides fits.
    unsigned long long n = 0;
    // For a 400 x 200 source and h = 50, w becomes 400 * 50 / 200 = 100. When both sides are 0,
    // both stay 0 and the result is still TRUE.
    if (w == 0 && cySource != 0) {
        n = static_cast<unsigned long long>(cxSource) * h / cySource;
        if (n > 0xFFFFFFFFull)
            return FALSE;
        w = static_cast<UINT32>(n);
    }
    if (h == 0 && cxSource != 0) {
        n = static_cast<unsigned long long>(cySource) * w / cxSource;
        if (n > 0xFFFFFFFFull)
            return FALSE;
        h = static_cast<UINT32>(n);
    }
    return TRUE;
}

}  // namespace d2d
}  // namespace zara
