#pragma once
// Line series (2-D and 3-D line charts).

#include "CZaraChartSeries.h"

class CZaraChartLineSeries : public CZaraChartSeries {
    DECLARE_DYNCREATE(CZaraChartLineSeries)

public:
    CZaraChartLineSeries() {}
    CZaraChartLineSeries(CZaraChartVisualObject* pChart, int nCategory, int nSeriesType);
};
