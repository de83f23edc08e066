#include "CZaraChartPieSeries.h"

IMPLEMENT_DYNCREATE(CZaraChartPieSeries, CZaraChartPercentSeries)

CZaraChartPieSeries::CZaraChartPieSeries(CZaraChartVisualObject* pChart, int nCategory)
    : CZaraChartPercentSeries(pChart, nCategory)
{
    InitPie();
}
