#pragma once
// Stock series (open, high, low, close).

#include "CZaraChartSeries.h"

class CZaraChartStockSeries : public CZaraChartSeries {
    DECLARE_DYNCREATE(CZaraChartStockSeries)

public:
    CZaraChartStockSeries() {}
    CZaraChartStockSeries(CZaraChartVisualObject* pChart, int nSeriesType);
};
