#include "CZaraChartLongSeries.h"

IMPLEMENT_DYNCREATE(CZaraChartLongSeries, CZaraChartSeries)

CZaraChartLongSeries::CZaraChartLongSeries(CZaraChartVisualObject* pChart, int nInitialCapacity, int nGrowBy)
    : CZaraChartSeries(pChart, 14, 0)
{
    m_nInitialCapacity = nInitialCapacity;
    m_nGrowBy = nGrowBy;
}
