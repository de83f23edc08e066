/*
 * Keeps the base value of a simple histogram inside its Y range each time that range is reset,
 * unless the lines start at the axis crossing.
 */
#include "CZaraChartHistogramSeries.h"

IMPLEMENT_DYNCREATE(CZaraChartHistogramSeries, CZaraChartSeries)

CZaraChartHistogramSeries::CZaraChartHistogramSeries(CZaraChartVisualObject* pChart, int nSeriesType)
    : CZaraChartSeries(pChart, 10, nSeriesType)
{
    InitHistogram();
}

void CZaraChartHistogramSeries::ResetMinMaxValues()
{
    CZaraChartSeries::ResetMinMaxValues();
    if (m_nSeriesType == TYPE_SIMPLE && !m_bBaseAtAxisCrossing) {
        // With a base of 5, values of 7 to 9 then give a range of 5 to 9.
        StoreMinValue(m_dblBaseValue, CZaraChartValue::COMPONENT_Y);
        StoreMaxValue(m_dblBaseValue, CZaraChartValue::COMPONENT_Y);
    }
}
