#include "ZaraChartFitting.h"

#include <algorithm>

namespace zara {
namespace chart {

BOOL BuildNormalEquations(const double* pX, const double* pY, int nCount, int nOrder, CZaraMatrix& m, DAROVector& v)
{
    if (nCount < 2 || pX == NULL || pY == NULL)
        return FALSE;
    int d = nOrder > 0 ? std::min(nOrder, nCount - 1) : 1;
    d = std::min(d, 6);
    const int q = d + 1;
    m.Create(q, q);
    m.Fill(0.0);
    v.SetSize(q);
    v.Fill(0.0);
    CZaraMatrix powers;  // powers[r][k] = x_k^r
    powers.Create(q, nCount);
    for (int k = 0; k < nCount; k++)
        powers[0][k] = 1.0;
    for (int r = 1; r < q; r++)
        for (int k = 0; k < nCount; k++)
            powers[r][k] = powers[r - 1][k] * pX[k];
    for (int r = 0; r < q; r++)
        for (int k = 0; k < nCount; k++)
            v[r] += powers[r][k] * pY[k];
    m[0][0] = nCount;
    for (int j = 1; j <= d; j++)
        m[0][j] = powers.GetRowSum(j);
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
    for (int i = q - 1; i >= 0; i--) {
        double dblSum = 0.0;
        for (int j = i; j < q; j++)
            dblSum += m[i][j] * result[j];
        result[i] = (v[i] - dblSum) / m[i][i];
    }
    return TRUE;
}

BOOL FitPolynomial(const double* pX, const double* pY, int nCount, int nOrder, CArray<double, double>& coefficients)
{
    coefficients.RemoveAll();
    CZaraMatrix m;
    DAROVector v;
    if (!BuildNormalEquations(pX, pY, nCount, nOrder, m, v))
        return FALSE;
    DAROVector result;
    if (!SolveLinearSystem(m, v, result) || result.m_nSize == 0)
        return FALSE;
    result.Reverse();
    for (int i = 0; i < result.m_nSize; i++)
        coefficients.Add(result[i]);
    return TRUE;
}

}  // namespace chart
}  // namespace zara
