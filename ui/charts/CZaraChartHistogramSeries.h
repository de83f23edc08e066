#pragma once
// Histogram series.

#include "CZaraChartSeries.h"

class CZaraChartHistogramSeries : public CZaraChartSeries {
    DECLARE_DYNCREATE(CZaraChartHistogramSeries)

public:
    CZaraChartHistogramSeries() {}
    CZaraChartHistogramSeries(CZaraChartVisualObject* pChart, int nSeriesType);
};
