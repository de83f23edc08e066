#include "CZaraChartPercentSeries.h"

IMPLEMENT_DYNAMIC(CZaraChartPercentSeries, CZaraChartSeries)

CZaraChartPercentSeries::CZaraChartPercentSeries(CZaraChartVisualObject* pChart, int nCategory)
    : CZaraChartSeries(pChart, nCategory, 0)
{
}
