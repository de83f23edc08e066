#include "CZaraChartFunnelSeries.h"

IMPLEMENT_DYNCREATE(CZaraChartFunnelSeries, CZaraChartPyramidSeries)

CZaraChartFunnelSeries::CZaraChartFunnelSeries(CZaraChartVisualObject* pChart, int nCategory)
    : CZaraChartPyramidSeries(pChart, nCategory)
{
}
