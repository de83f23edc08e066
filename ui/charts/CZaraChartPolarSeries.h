#pragma once
// Polar series: angle from X (or the index), distance from Y.

#include "CZaraChartLineSeries.h"

class CZaraChartPolarSeries : public CZaraChartLineSeries {
    DECLARE_DYNCREATE(CZaraChartPolarSeries)

public:
    CZaraChartPolarSeries() {}
    CZaraChartPolarSeries(CZaraChartVisualObject* pChart);
};
