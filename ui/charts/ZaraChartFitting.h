#pragma once
// Least-squares polynomial fitting through the normal equations.

#include <afxtempl.h>

#include "CZaraMatrix.h"
#include "DAROVector.h"

namespace zara {
namespace chart {

// The fit of a polynomial in u = (x - centre) / scale: terms constant first.
// Far from zero the powers of x itself cancel and lose the fit; those of u
// stay within -1 ... 1.
struct CentredPolynomial {
    double dblCentre = 0.0;
    double dblScale = 1.0;
    CArray<double, double> terms;

    double ValueAt(double x) const;
};

// Coefficients highest power first; FALSE (and none) for fewer than two
// points or a system that cannot be solved. The degree is the order (1 when
// not positive), at most count - 1 and at most 6. The fit runs on X centred
// and scaled; pCentred, when given, receives it.
BOOL FitPolynomial(const double* pX, const double* pY, int nCount, int nOrder, CArray<double, double>& coefficients,
                   CentredPolynomial* pCentred = NULL);
// The coefficients in x, highest power first, of a centred polynomial.
void ExpandCentredPolynomial(const CentredPolynomial& centred, CArray<double, double>& coefficients);
// M[r][c] = sum of x^(r + c), V[r] = sum of x^r y for the degree of the order.
BOOL BuildNormalEquations(const double* pX, const double* pY, int nCount, int nOrder, CZaraMatrix& m, DAROVector& v);
// Gaussian elimination after swapping rows away from zero pivots; FALSE for a
// system that is not square or keeps a zero pivot.
BOOL SolveLinearSystem(CZaraMatrix& m, DAROVector& v, DAROVector& result);

}  // namespace chart
}  // namespace zara
