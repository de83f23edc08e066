#pragma once
// Bubble series: the size component sets each marker's diameter.

#include "CZaraChartSeries.h"

class CZaraChartBubbleSeries : public CZaraChartSeries {
    DECLARE_DYNCREATE(CZaraChartBubbleSeries)

public:
    CZaraChartBubbleSeries() {}
    CZaraChartBubbleSeries(CZaraChartVisualObject* pChart);
};
