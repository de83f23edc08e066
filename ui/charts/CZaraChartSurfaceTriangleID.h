#pragma once
// A triangle of a surface series in the surface chart's drawing order, with
// the entries that must be drawn before it.

#include <vector>

class CZaraChartSurfaceSeries;

class CZaraChartSurfaceTriangleID {
public:
    int m_nTriangle = -1;
    CZaraChartSurfaceSeries* m_pSeries = NULL;
    int m_nSeries = -1;
    // Indexes into the drawing order; emptied, not freed, when the order is
    // built again (a large surface has one list for each of its triangles).
    std::vector<int> m_arBefore;
};
