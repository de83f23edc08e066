#pragma once
// A block of cells: left and right column, top and bottom row (row
// indexes); -1 is unset. The columns are column indexes, and the range
// covers every column whose display position lies between theirs, so a
// range stays one block when columns are reordered.

#include <utility>

class CZaraGridRange {
public:
    CZaraGridRange(int nLeft = -1, int nTop = -1, int nRight = -1, int nBottom = -1)
        : m_nLeft(nLeft), m_nTop(nTop), m_nRight(nRight), m_nBottom(nBottom)
    {
    }

    // Left <= right and top <= bottom.
    void Normalize()
    {
        if (m_nLeft > m_nRight)
            std::swap(m_nLeft, m_nRight);
        if (m_nTop > m_nBottom)
            std::swap(m_nTop, m_nBottom);
    }
    bool IsSet() const { return m_nLeft >= 0 && m_nTop >= 0 && m_nRight >= 0 && m_nBottom >= 0; }
    bool operator==(const CZaraGridRange& other) const
    {
        return m_nLeft == other.m_nLeft && m_nTop == other.m_nTop && m_nRight == other.m_nRight &&
               m_nBottom == other.m_nBottom;
    }

    int m_nLeft;
    int m_nTop;
    int m_nRight;
    int m_nBottom;
};
