#include "CZaraChartHistoricalLineSeries.h"

IMPLEMENT_DYNCREATE(CZaraChartHistoricalLineSeries, CZaraChartLongSeries)

CZaraChartHistoricalLineSeries::CZaraChartHistoricalLineSeries(CZaraChartVisualObject* pChart, int nCapacity, int nGrowBy)
    : CZaraChartLongSeries(pChart, nCapacity, nGrowBy)
{
    m_nCategory = 15;
}
