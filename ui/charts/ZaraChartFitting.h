#pragma once
// Least-squares polynomial fitting through the normal equations.

#include <afxtempl.h>

#include "CZaraMatrix.h"
#include "DAROVector.h"

namespace zara {
namespace chart {

// Coefficients highest power first; FALSE (and none) for fewer than two
// points or a system that cannot be solved. The degree is the order (1 when
// not positive), at most count - 1 and at most 6.
BOOL FitPolynomial(const double* pX, const double* pY, int nCount, int nOrder, CArray<double, double>& coefficients);
// M[r][c] = sum of x^(r + c), V[r] = sum of x^r y for the degree of the order.
BOOL BuildNormalEquations(const double* pX, const double* pY, int nCount, int nOrder, CZaraMatrix& m, DAROVector& v);
// Gaussian elimination after swapping rows away from zero pivots; FALSE for a
// system that is not square or keeps a zero pivot.
BOOL SolveLinearSystem(CZaraMatrix& m, DAROVector& v, DAROVector& result);

}  // namespace chart
}  // namespace zara
