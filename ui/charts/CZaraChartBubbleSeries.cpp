#include "CZaraChartBubbleSeries.h"

IMPLEMENT_DYNCREATE(CZaraChartBubbleSeries, CZaraChartSeries)

CZaraChartBubbleSeries::CZaraChartBubbleSeries(CZaraChartVisualObject* pChart)
    : CZaraChartSeries(pChart, 13, 0)
{
}
