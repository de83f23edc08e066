#include "CZaraChartBarSeries.h"

IMPLEMENT_DYNCREATE(CZaraChartBarSeries, CZaraChartSeries)

CZaraChartBarSeries::CZaraChartBarSeries(CZaraChartVisualObject* pChart, int nCategory, int nSeriesType)
    : CZaraChartSeries(pChart, nCategory, nSeriesType)
{
}
