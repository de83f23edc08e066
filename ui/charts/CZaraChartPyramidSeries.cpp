#include "CZaraChartPyramidSeries.h"

IMPLEMENT_DYNCREATE(CZaraChartPyramidSeries, CZaraChartPercentSeries)

CZaraChartPyramidSeries::CZaraChartPyramidSeries(CZaraChartVisualObject* pChart, int nCategory)
    : CZaraChartPercentSeries(pChart, nCategory)
{
    InitPyramid();
}
