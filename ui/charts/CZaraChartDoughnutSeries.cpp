#include "CZaraChartDoughnutSeries.h"

IMPLEMENT_DYNCREATE(CZaraChartDoughnutSeries, CZaraChartPieSeries)

CZaraChartDoughnutSeries::CZaraChartDoughnutSeries(CZaraChartVisualObject* pChart, int nCategory)
    : CZaraChartPieSeries(pChart, nCategory)
{
}
