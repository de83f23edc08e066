#include "CZaraChartBoxPlotSeries.h"

IMPLEMENT_DYNCREATE(CZaraChartBoxPlotSeries, CZaraChartSeries)

CZaraChartBoxPlotSeries::CZaraChartBoxPlotSeries(CZaraChartVisualObject* pChart)
    : CZaraChartSeries(pChart, 27, 0)
{
}
