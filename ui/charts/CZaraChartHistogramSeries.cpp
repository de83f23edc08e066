#include "CZaraChartHistogramSeries.h"

IMPLEMENT_DYNCREATE(CZaraChartHistogramSeries, CZaraChartSeries)

CZaraChartHistogramSeries::CZaraChartHistogramSeries(CZaraChartVisualObject* pChart, int nSeriesType)
    : CZaraChartSeries(pChart, 10, nSeriesType)
{
}
