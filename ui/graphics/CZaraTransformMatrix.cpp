/*
 * Builds, combines, inverts and applies 2-D affine transforms held as a short list of coefficients
 * plus a centre. Mapping, multiplying and inverting first go through Absolute, which fills in
 * absent translations and folds the centre in, so they work on six plain numbers. Multiply and
 * Invert store such folded results and therefore reset the centre; otherwise it would be applied a
 * second time.
 */
#include "CZaraTransformMatrix.h"

#include <cmath>

namespace transform_matrix_impl {

const double kPi = 3.14159265358979323846;

double Radians(double dDegrees) { return dDegrees * kPi / 180.0; }

bool IsRelativeShift(double d)
{
    const double m = std::fabs(d);
    return m > 0.0 && m <= 1.0;
}

// Coefficients with the centre folded into the translation:
// x' = c + M(x - c) = M x + (c - M c).
void Absolute(const CZaraTransformMatrix& m, double k[6])
{
    m.GetCoefficients(k);
    const double cx = m.center.x, cy = m.center.y;
    k[4] += cx - (k[0] * cx + k[2] * cy);
    k[5] += cy - (k[1] * cx + k[3] * cy);
}

}  // namespace transform_matrix_impl

CZaraTransformMatrix& CZaraTransformMatrix::operator=(const CZaraTransformMatrix& src)
{
    if (this != &src) {
        values.Copy(src.values);
        center = src.center;
        bRelative = src.bRelative;
    }
    return *this;
}

// Compares what is stored, not the effect: four values and the same four followed by a zero
// translation map points alike but count as different.
bool CZaraTransformMatrix::operator==(const CZaraTransformMatrix& other) const
{
    if (values.GetSize() != other.values.GetSize() || center != other.center ||
        bRelative != other.bRelative)
        return false;
    for (INT_PTR i = 0; i < values.GetSize(); i++)
        if (values[i] != other.values[i])
            return false;
    return true;
}

void CZaraTransformMatrix::SetTranslate(double dx, double dy)
{
    values.RemoveAll();
    values.Add(1.0);
    values.Add(0.0);
    values.Add(0.0);
    values.Add(1.0);
    values.Add(dx);
    values.Add(dy);
    // One qualifying shift marks the whole transform as relative, so (0.5, 20) sets the flag as
    // well.
    bRelative = transform_matrix_impl::IsRelativeShift(dx) || transform_matrix_impl::IsRelativeShift(dy);
}

void CZaraTransformMatrix::SetScale(double sx, double sy)
{
    if (sy == 0.0)
        sy = sx;
    values.RemoveAll();
    values.Add(sx);
    values.Add(0.0);
    values.Add(0.0);
    values.Add(sy);
    values.Add(0.0);
    values.Add(0.0);
}

// With y pointing down, a positive angle turns clockwise. 90 degrees about (10, 10) takes (20, 10)
// to (10, 20).
void CZaraTransformMatrix::SetRotate(double dAngle, double dCenterX, double dCenterY)
{
    const double t = transform_matrix_impl::Radians(dAngle);
    const double c = std::cos(t), s = std::sin(t);
    values.RemoveAll();
    values.Add(c);
    values.Add(s);
    values.Add(-s);
    values.Add(c);
    values.Add(0.0);
    values.Add(0.0);
    center = CZaraPoint(dCenterX, dCenterY, 0.0);
}

void CZaraTransformMatrix::SetSkewX(double dAngle)
{
    values.RemoveAll();
    values.Add(1.0);
    values.Add(0.0);
    // The third value is the share of y added to x, so 45 degrees takes (0, 10) to (10, 10).
    values.Add(std::tan(transform_matrix_impl::Radians(dAngle)));
    values.Add(1.0);
}

void CZaraTransformMatrix::SetSkewY(double dAngle)
{
    values.RemoveAll();
    values.Add(1.0);
    values.Add(std::tan(transform_matrix_impl::Radians(dAngle)));
    values.Add(0.0);
    values.Add(1.0);
}

void CZaraTransformMatrix::GetCoefficients(double coeff[6]) const
{
    const double identity[6] = {1.0, 0.0, 0.0, 1.0, 0.0, 0.0};
    const INT_PTR n = values.GetSize();
    // Fewer than four values are ignored as a whole and give the identity; with five, just the
    // last translation is filled in as 0.
    for (int i = 0; i < 6; i++)
        coeff[i] = (n >= 4 && i < n) ? values[i] : identity[i];
}

CZaraPoint CZaraTransformMatrix::Transform(const CZaraPoint& pt) const
{
    double k[6];
    transform_matrix_impl::Absolute(*this, k);
    return CZaraPoint(k[0] * pt.x + k[2] * pt.y + k[4], k[1] * pt.x + k[3] * pt.y + k[5], pt.z);
}

void CZaraTransformMatrix::Multiply(const CZaraTransformMatrix& other)
{
    // Both operands are read into locals before the values are cleared, so a matrix can be
    // multiplied by itself. Scaling by 2 and then shifting x by 10 takes x = 3 to 16; the other
    // order would give 26.
    double m[6], n[6];
    transform_matrix_impl::Absolute(*this, m);
    transform_matrix_impl::Absolute(other, n);
    // p' = N(M p + tm) + tn
    const double r[6] = {
        n[0] * m[0] + n[2] * m[1],
        n[1] * m[0] + n[3] * m[1],
        n[0] * m[2] + n[2] * m[3],
        n[1] * m[2] + n[3] * m[3],
        n[0] * m[4] + n[2] * m[5] + n[4],
        n[1] * m[4] + n[3] * m[5] + n[5],
    };
    values.RemoveAll();
    for (double v : r)
        values.Add(v);
    center = CZaraPoint();
}

BOOL CZaraTransformMatrix::Invert()
{
    double k[6];
    transform_matrix_impl::Absolute(*this, k);
    const double det = k[0] * k[3] - k[1] * k[2];
    if (det == 0.0 || !std::isfinite(det))
        return FALSE;
    const double a = k[3] / det, b = -k[1] / det, c = -k[2] / det, d = k[0] / det;
    // The inverse shift is the old one sent through the inverted 2 x 2 part and negated: for scale
    // 2 and shift 10, a is 0.5 and e is -5, which takes 16 back to 3.
    const double e = -(a * k[4] + c * k[5]);
    const double f = -(b * k[4] + d * k[5]);
    values.RemoveAll();
    values.Add(a);
    values.Add(b);
    values.Add(c);
    values.Add(d);
    values.Add(e);
    values.Add(f);
    center = CZaraPoint();
    return TRUE;
}
