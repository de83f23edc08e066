/*
 * Allocates, frees, fills and sums a matrix held as an array of row pointers. A null array means
 * no storage, and filling then does nothing while a row sum is 0.
 */
#include "CZaraMatrix.h"

void CZaraMatrix::Create(int nRows, int nColumns)
{
    if (nRows <= 0 || nColumns <= 0)
        return;
    Destroy();
    m_nRows = nRows;
    m_nColumns = nColumns;
    m_ppRows = new double*[nRows];
    // Cleared first so that Destroy can run over the whole array when a row allocation throws.
    for (int i = 0; i < nRows; i++)
        m_ppRows[i] = NULL;
    try {
        for (int i = 0; i < nRows; i++)
            m_ppRows[i] = new double[nColumns];
    } catch (...) {
        Destroy();
        throw;
    }
}

void CZaraMatrix::Destroy()
{
    if (m_ppRows == NULL)
        return;
    for (int i = 0; i < m_nRows; i++)
        delete[] m_ppRows[i];
    delete[] m_ppRows;
    m_ppRows = NULL;
}

void CZaraMatrix::Fill(double dblValue)
{
    if (m_ppRows == NULL)
        return;
    for (int i = 0; i < m_nRows; i++)
        for (int j = 0; j < m_nColumns; j++)
            m_ppRows[i][j] = dblValue;
}

double CZaraMatrix::GetRowSum(int nRow) const
{
    if (m_ppRows == NULL || nRow < 0 || nRow >= m_nRows)
        return 0.0;
    double dblSum = 0.0;
    for (int j = 0; j < m_nColumns; j++)
        dblSum += m_ppRows[nRow][j];
    return dblSum;
}
