#include "CZaraChartSurfaceSeries.h"

IMPLEMENT_DYNCREATE(CZaraChartSurfaceSeries, CZaraChartSeries)

CZaraChartSurfaceSeries::CZaraChartSurfaceSeries(CZaraChartVisualObject* pChart)
    : CZaraChartSeries(pChart, 25, 0)
{
}
