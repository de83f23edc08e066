#pragma once
// Historical line series: a sliding window of the newest values.

#include "CZaraChartLongSeries.h"

class CZaraChartHistoricalLineSeries : public CZaraChartLongSeries {
    DECLARE_DYNCREATE(CZaraChartHistoricalLineSeries)

public:
    CZaraChartHistoricalLineSeries() {}
    CZaraChartHistoricalLineSeries(CZaraChartVisualObject* pChart, int nCapacity, int nGrowBy);
};
