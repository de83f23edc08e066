#pragma once
// Ternary series: three shares placed in a triangle; every point has its own
// colour and legend entry.

#include "CZaraChartLineSeries.h"

class CZaraChartTernarySeries : public CZaraChartLineSeries {
    DECLARE_DYNCREATE(CZaraChartTernarySeries)

public:
    CZaraChartTernarySeries() {}
    CZaraChartTernarySeries(CZaraChartVisualObject* pChart);
};
