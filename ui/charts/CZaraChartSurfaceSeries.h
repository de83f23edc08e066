#pragma once
// Surface series of 3-D surface charts.

#include "CZaraChartSeries.h"

class CZaraChartSurfaceSeries : public CZaraChartSeries {
    DECLARE_DYNCREATE(CZaraChartSurfaceSeries)

public:
    CZaraChartSurfaceSeries() {}
    CZaraChartSurfaceSeries(CZaraChartVisualObject* pChart);
};
