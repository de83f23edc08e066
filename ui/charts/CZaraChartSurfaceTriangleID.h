#pragma once
// A triangle of a surface series in the surface chart's drawing order, with
// the entries that must be drawn before it.

#include <afxtempl.h>

class CZaraChartSurfaceSeries;

class CZaraChartSurfaceTriangleID {
public:
    CZaraChartSurfaceTriangleID() {}
    CZaraChartSurfaceTriangleID(const CZaraChartSurfaceTriangleID& src) { *this = src; }
    CZaraChartSurfaceTriangleID& operator=(const CZaraChartSurfaceTriangleID& src)
    {
        if (this != &src) {
            m_nTriangle = src.m_nTriangle;
            m_pSeries = src.m_pSeries;
            m_nSeries = src.m_nSeries;
            m_arBefore.Copy(src.m_arBefore);
        }
        return *this;
    }

    int m_nTriangle = -1;
    CZaraChartSurfaceSeries* m_pSeries = NULL;
    int m_nSeries = -1;
    // Indexes into the drawing order.
    CArray<int, int> m_arBefore;
};
