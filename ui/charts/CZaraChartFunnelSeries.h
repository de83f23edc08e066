#pragma once
// Funnel series: a pyramid upside down with a circular base.

#include "CZaraChartPyramidSeries.h"

class CZaraChartFunnelSeries : public CZaraChartPyramidSeries {
    DECLARE_DYNCREATE(CZaraChartFunnelSeries)

public:
    CZaraChartFunnelSeries() {}
    CZaraChartFunnelSeries(CZaraChartVisualObject* pChart, int nCategory);
};
