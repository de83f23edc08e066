#pragma once
// Column and bar series (2-D and 3-D).

#include "CZaraChartSeries.h"

class CZaraChartBarSeries : public CZaraChartSeries {
    DECLARE_DYNCREATE(CZaraChartBarSeries)

public:
    CZaraChartBarSeries() {}
    CZaraChartBarSeries(CZaraChartVisualObject* pChart, int nCategory, int nSeriesType);
};
