/*
 * Constructs line series; InitLine follows the base constructor because its gradient default reads
 * m_nCategory.
 */
#include "CZaraChartLineSeries.h"

IMPLEMENT_DYNCREATE(CZaraChartLineSeries, CZaraChartSeries)

CZaraChartLineSeries::CZaraChartLineSeries(CZaraChartVisualObject* pChart, int nCategory, int nSeriesType)
    : CZaraChartSeries(pChart, nCategory, nSeriesType)
{
    InitLine();
}
