#pragma once
// One cell, a whole row (row, -1), a whole column (-1, column) or all cells
// (-2, -2) of a grid, by row index and column index.

class CZaraGridCellID {
public:
    CZaraGridCellID(int nRow = -1, int nColumn = -1) : m_nRow(nRow), m_nColumn(nColumn) {}

    // Both negative and not (-2, -2).
    bool IsNull() const { return m_nRow < 0 && m_nColumn < 0 && !IsAll(); }
    bool IsAll() const { return m_nRow == -2 && m_nColumn == -2; }
    bool IsRow() const { return m_nRow >= 0 && m_nColumn == -1; }
    bool IsColumn() const { return m_nRow == -1 && m_nColumn >= 0; }
    bool operator==(const CZaraGridCellID& other) const
    {
        return m_nRow == other.m_nRow && m_nColumn == other.m_nColumn;
    }
    bool operator!=(const CZaraGridCellID& other) const { return !(*this == other); }

    int m_nRow;
    int m_nColumn;
};
