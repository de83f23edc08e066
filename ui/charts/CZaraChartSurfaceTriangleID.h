#pragma once
// A triangle of a surface series in the surface chart's drawing order, with
// the entries that must be drawn before it.

#include <cstddef>

class CZaraChartSurfaceSeries;

// A run of indexes into the drawing order, held in one list the chart keeps
// for all entries (a large surface has tens of thousands of entries: a list
// of their own each made the first paint slow).
class CZaraSurfaceEntryLinks {
public:
    size_t size() const { return m_nCount; }
    bool empty() const { return m_nCount == 0; }
    int operator[](size_t nIndex) const { return m_pFirst[nIndex]; }
    const int* begin() const { return m_pFirst; }
    const int* end() const { return m_pFirst + m_nCount; }
    void clear()
    {
        m_pFirst = nullptr;
        m_nCount = 0;
    }
    void Set(const int* pFirst, size_t nCount)
    {
        m_pFirst = pFirst;
        m_nCount = nCount;
    }

private:
    const int* m_pFirst = nullptr;
    size_t m_nCount = 0;
};

class CZaraChartSurfaceTriangleID {
public:
    int m_nTriangle = -1;
    CZaraChartSurfaceSeries* m_pSeries = NULL;
    int m_nSeries = -1;
    // Indexes into the drawing order, valid until the order is built again.
    CZaraSurfaceEntryLinks m_arBefore;
};
