#include "CZaraChartAreaSeries.h"

IMPLEMENT_DYNCREATE(CZaraChartAreaSeries, CZaraChartSeries)

CZaraChartAreaSeries::CZaraChartAreaSeries(CZaraChartVisualObject* pChart, int nCategory, int nSeriesType)
    : CZaraChartSeries(pChart, nCategory, nSeriesType)
{
}
