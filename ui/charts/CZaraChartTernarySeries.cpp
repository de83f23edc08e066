#include "CZaraChartTernarySeries.h"

IMPLEMENT_DYNCREATE(CZaraChartTernarySeries, CZaraChartLineSeries)

CZaraChartTernarySeries::CZaraChartTernarySeries(CZaraChartVisualObject* pChart)
    : CZaraChartLineSeries(pChart, 1, 0)
{
    m_nCategory = 20;
    m_bColorEachDataPoint = TRUE;
    m_bLegendPerDataPoint = TRUE;
}
