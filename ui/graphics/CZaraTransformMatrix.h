#pragma once
// One 2-D affine transform of a brush or geometry: the coefficients
// a, b, c, d[, e, f] of x' = a*x + c*y + e, y' = b*x + d*y + f, applied about
// a centre point. Four values mean no translation.

#include "afx.h"
#include "afxtempl.h"

#include "CZaraPoint.h"

class CZaraTransformMatrix {
public:
    CArray<double, double> values;
    CZaraPoint center;
    // Translations of magnitude in (0, 1] are fractions of the filled area.
    BOOL bRelative;

    CZaraTransformMatrix() : bRelative(FALSE) {}
    CZaraTransformMatrix(const CZaraTransformMatrix& src) : bRelative(FALSE) { *this = src; }
    CZaraTransformMatrix& operator=(const CZaraTransformMatrix& src);
    bool operator==(const CZaraTransformMatrix& other) const;
    bool operator!=(const CZaraTransformMatrix& other) const { return !(*this == other); }

    // Each setter first empties the values. Angles in degrees.
    void SetTranslate(double dx, double dy);
    // sy 0 means sy = sx.
    void SetScale(double sx, double sy = 0.0);
    void SetRotate(double dAngle, double dCenterX = 0.0, double dCenterY = 0.0);
    void SetSkewX(double dAngle);
    void SetSkewY(double dAngle);

    // Six coefficients, translation 0 when only four are held; the identity
    // when the matrix is empty.
    void GetCoefficients(double coeff[6]) const;
    // The point mapped about the centre: centre + M(point - centre).
    CZaraPoint Transform(const CZaraPoint& pt) const;
    // this = this then other (a point goes through this matrix first).
    // Centres are folded into the translation; the result has centre (0, 0).
    void Multiply(const CZaraTransformMatrix& other);
    // Inverts in place; FALSE (matrix unchanged) when it is singular.
    BOOL Invert();
};
