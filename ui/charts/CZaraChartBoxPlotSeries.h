#pragma once
// Box plot series.

#include "CZaraChartSeries.h"

class CZaraChartBoxPlotSeries : public CZaraChartSeries {
    DECLARE_DYNCREATE(CZaraChartBoxPlotSeries)

public:
    CZaraChartBoxPlotSeries() {}
    CZaraChartBoxPlotSeries(CZaraChartVisualObject* pChart);
};
