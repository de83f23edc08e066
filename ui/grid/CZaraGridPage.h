#pragma once
// One printed page slice of a grid: a band of rows and the columns that
// fit across the paper from an x offset.

#include "afx.h"

class CZaraGridPage : public CObject {
public:
    CZaraGridPage() = default;
    CZaraGridPage(const CZaraGridPage& other) : CObject() { CopyFrom(other); }
    CZaraGridPage& operator=(const CZaraGridPage& other)
    {
        CopyFrom(other);
        return *this;
    }

    int m_nFirstRow = 0;      // display position
    int m_nRows = 0;          // ordinary rows
    int m_nGroupRows = 0;
    int m_nTotalRows = 0;     // hidden rows included
    int m_nOffsetX = 0;       // printer pixels
    int m_nWidth = 0;
    int m_nFirstColumn = 0;   // display positions
    int m_nLastColumn = 0;

private:
    void CopyFrom(const CZaraGridPage& other)
    {
        m_nFirstRow = other.m_nFirstRow;
        m_nRows = other.m_nRows;
        m_nGroupRows = other.m_nGroupRows;
        m_nTotalRows = other.m_nTotalRows;
        m_nOffsetX = other.m_nOffsetX;
        m_nWidth = other.m_nWidth;
        m_nFirstColumn = other.m_nFirstColumn;
        m_nLastColumn = other.m_nLastColumn;
    }
};
