#pragma once
// A small rectangular matrix of doubles, one heap block per row, read and
// written as matrix[row][column]. Element values start undefined.

#include <afx.h>

class CZaraMatrix {
public:
    CZaraMatrix() : m_nRows(0), m_nColumns(0), m_ppRows(NULL) {}
    virtual ~CZaraMatrix() { Destroy(); }

    CZaraMatrix(const CZaraMatrix&) = delete;
    CZaraMatrix& operator=(const CZaraMatrix&) = delete;

    // Nothing unless both sizes are positive; the old storage goes first.
    void Create(int nRows, int nColumns);
    // Frees the storage; the sizes keep their values.
    void Destroy();
    // The names the fitting code uses.
    void SetSize(int nRows, int nColumns) { Create(nRows, nColumns); }
    void Free() { Destroy(); }
    void Fill(double dblValue);
    // 0 without storage or for a row outside the matrix.
    double GetRowSum(int nRow) const;

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nColumns; }
    BOOL HasStorage() const { return m_ppRows != NULL; }
    double* operator[](int nRow) { return m_ppRows[nRow]; }
    const double* operator[](int nRow) const { return m_ppRows[nRow]; }

private:
    int m_nRows;
    int m_nColumns;
    double** m_ppRows;
};
