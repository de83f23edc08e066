/*
 * Fits a polynomial to points by least squares. FitPolynomial maps X onto u in -1 ... 1, has
 * BuildNormalEquations sum the powers of u, and passes the system to SolveLinearSystem. The
 * solution is the list of terms in u, constant first, which ExpandCentredPolynomial turns into
 * coefficients in x, highest power first. The solver works in place, so the matrix and vector are
 * used up by one solution.
 */
#include "ZaraChartFitting.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zara {
namespace chart {

BOOL BuildNormalEquations(const double* pX, const double* pY, int nCount, int nOrder, CZaraMatrix& m, DAROVector& v)
{
    if (nCount < 2 || pX == NULL || pY == NULL)
        return FALSE;
    // Three points with order 5 give degree 2 and a 3 by 3 system: a higher degree than count - 1
    // would have no unique fit.
    int d = nOrder > 0 ? std::min(nOrder, nCount - 1) : 1;
    d = std::min(d, 6);
    const int q = d + 1;
    m.SetSize(q, q);
    m.Fill(0.0);
    v.SetSize(q);
    v.Fill(0.0);
    CZaraMatrix powers;  // powers[r][k] = x_k^r
    powers.SetSize(q, nCount);
    for (int k = 0; k < nCount; k++)
        powers[0][k] = 1.0;
    for (int r = 1; r < q; r++)
        for (int k = 0; k < nCount; k++)
            powers[r][k] = powers[r - 1][k] * pX[k];
    // Must come before the matrix loop below, which overwrites the last row of the powers.
    for (int r = 0; r < q; r++)
        for (int k = 0; k < nCount; k++)
            v[r] += powers[r][k] * pY[k];
    m[0][0] = nCount;
    for (int j = 1; j <= d; j++)
        m[0][j] = powers.GetRowSum(j);
    // Entries depend only on r + c, so each row is the one above shifted left by one, and just its
    // last column needs a new sum. The last row of powers is multiplied by x each round to supply
    // it: for degree 2 it holds x^3 at r = 1 and x^4 at r = 2.
    for (int r = 1; r <= d; r++) {
        for (int c = 0; c < d; c++)
            m[r][c] = m[r - 1][c + 1];
        for (int k = 0; k < nCount; k++)
            powers[d][k] *= pX[k];
        m[r][d] = powers.GetRowSum(d);
    }
    return TRUE;
}

BOOL SolveLinearSystem(CZaraMatrix& m, DAROVector& v, DAROVector& result)
{
    const int q = m.GetRowCount();
    if (!m.HasStorage() || q != m.GetColumnCount() || v.m_nSize != q)
        return FALSE;
    for (int i = 0; i < q; i++) {
        if (m[i][i] != 0.0)
            continue;
        for (int j = 0; j < q; j++) {
            // Both entries must be nonzero: m[j][i] becomes the new pivot of row i, and m[i][j]
            // lands on the diagonal of row j, which would otherwise get a zero pivot in exchange.
            if (j != i && m[j][i] != 0.0 && m[i][j] != 0.0) {
                for (int c = 0; c < q; c++)
                    std::swap(m[i][c], m[j][c]);
                std::swap(v[i], v[j]);
                break;
            }
        }
    }
    for (int i = 0; i < q; i++) {
        for (int j = i + 1; j < q; j++) {
            // Elimination can itself bring a pivot to 0 after the swaps above. On this failure m
            // and v stay partly reduced.
            if (m[i][i] == 0.0)
                return FALSE;
            const double f = m[j][i] / m[i][i];
            for (int k = i; k < q; k++)
                m[j][k] -= f * m[i][k];
            v[j] -= f * v[i];
        }
    }
    // A last pivot of 0 (a singular system) has no solution either.
    if (m[q - 1][q - 1] == 0.0)
        return FALSE;
    result.SetSize(q);
    result.Fill(0.0);
    // Back substitution from the last row up. The sum includes the diagonal term, which adds
    // nothing because result[i] is still the 0 filled in above.
    for (int i = q - 1; i >= 0; i--) {
        double dblSum = 0.0;
        for (int j = i; j < q; j++)
            dblSum += m[i][j] * result[j];
        result[i] = (v[i] - dblSum) / m[i][i];
    }
    return TRUE;
}

double CentredPolynomial::ValueAt(double x) const
{
    const double u = (x - dblCentre) / dblScale;
    double dblSum = 0.0;
    // Horner's scheme from the highest term down; with no terms the value is 0.
    for (INT_PTR i = terms.GetSize() - 1; i >= 0; i--)
        dblSum = dblSum * u + terms[i];
    return dblSum;
}

void ExpandCentredPolynomial(const CentredPolynomial& centred, CArray<double, double>& coefficients)
{
    // sum b_j ((x - c) / s)^j: the powers of (x - c) expanded by their binomials.
    const int q = static_cast<int>(centred.terms.GetSize());
    std::vector<double> raw(static_cast<size_t>(q), 0.0);
    std::vector<double> shifted(static_cast<size_t>(q), 0.0);  // coefficients of (x - c)^j / s^j, constant first
    shifted[0] = 1.0;
    for (int j = 0; j < q; j++) {
        if (j > 0) {
            // Runs downwards so that shifted[k - 1] still belongs to the previous power. With
            // centre 2 and scale 1, the constant-first list goes from 1 to -2, 1 and then to 4,
            // -4, 1, which is (x - 2)^2.
            for (int k = j; k >= 0; k--) {
                const double dblLower = k > 0 ? shifted[static_cast<size_t>(k - 1)] : 0.0;
                shifted[static_cast<size_t>(k)] =
                    (dblLower - centred.dblCentre * shifted[static_cast<size_t>(k)]) / centred.dblScale;
            }
        }
        for (int k = 0; k <= j; k++)
            raw[static_cast<size_t>(k)] += centred.terms[j] * shifted[static_cast<size_t>(k)];
    }
    coefficients.RemoveAll();
    for (int k = q - 1; k >= 0; k--)
        coefficients.Add(raw[static_cast<size_t>(k)]);
}

BOOL FitPolynomial(const double* pX, const double* pY, int nCount, int nOrder, CArray<double, double>& coefficients,
                   CentredPolynomial* pCentred)
{
    // Emptied first, so a failed fit leaves no old coefficients; pCentred is written only on
    // success.
    coefficients.RemoveAll();
    if (nCount < 2 || pX == NULL || pY == NULL)
        return FALSE;
    CentredPolynomial centred;
    double dblLow = pX[0];
    double dblHigh = pX[0];
    for (int k = 1; k < nCount; k++) {
        dblLow = std::min(dblLow, pX[k]);
        dblHigh = std::max(dblHigh, pX[k]);
    }
    // X from 10 to 20 gives centre 15 and scale 5, so 10 maps to -1 and 20 to 1.
    centred.dblCentre = dblLow + (dblHigh - dblLow) / 2.0;
    centred.dblScale = (dblHigh - dblLow) / 2.0;
    // Equal X values would divide by 0. With scale 1 every u is 0, and the solver then rejects the
    // singular system. The negated test also catches NaN.
    if (!(centred.dblScale > 0.0) || !std::isfinite(centred.dblScale))
        centred.dblScale = 1.0;
    std::vector<double> u(static_cast<size_t>(nCount));
    for (int k = 0; k < nCount; k++)
        u[static_cast<size_t>(k)] = (pX[k] - centred.dblCentre) / centred.dblScale;
    CZaraMatrix m;
    DAROVector v;
    if (!BuildNormalEquations(u.data(), pY, nCount, nOrder, m, v))
        return FALSE;
    DAROVector result;
    if (!SolveLinearSystem(m, v, result) || result.m_nSize == 0)
        return FALSE;
    for (int i = 0; i < result.m_nSize; i++)
        centred.terms.Add(result[i]);
    ExpandCentredPolynomial(centred, coefficients);
    if (pCentred != NULL) {
        pCentred->dblCentre = centred.dblCentre;
        pCentred->dblScale = centred.dblScale;
        // Copied member by member, since CArray cannot be assigned.
        pCentred->terms.RemoveAll();
        pCentred->terms.Append(centred.terms);
    }
    return TRUE;
}

}  // namespace chart
}  // namespace zara
