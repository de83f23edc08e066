#pragma once
// Area series (2-D and 3-D area charts).

#include "CZaraChartSeries.h"

class CZaraChartAreaSeries : public CZaraChartSeries {
    DECLARE_DYNCREATE(CZaraChartAreaSeries)

public:
    CZaraChartAreaSeries() {}
    CZaraChartAreaSeries(CZaraChartVisualObject* pChart, int nCategory, int nSeriesType);
};
