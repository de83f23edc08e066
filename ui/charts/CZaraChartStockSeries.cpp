#include "CZaraChartStockSeries.h"

IMPLEMENT_DYNCREATE(CZaraChartStockSeries, CZaraChartSeries)

CZaraChartStockSeries::CZaraChartStockSeries(CZaraChartVisualObject* pChart, int nSeriesType)
    : CZaraChartSeries(pChart, 12, nSeriesType)
{
}
