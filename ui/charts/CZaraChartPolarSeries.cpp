#include "CZaraChartPolarSeries.h"

IMPLEMENT_DYNCREATE(CZaraChartPolarSeries, CZaraChartLineSeries)

CZaraChartPolarSeries::CZaraChartPolarSeries(CZaraChartVisualObject* pChart)
    : CZaraChartLineSeries(pChart, 16, 0)
{
}
