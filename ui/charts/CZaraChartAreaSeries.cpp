#include "CZaraChartAreaSeries.h"

IMPLEMENT_DYNCREATE(CZaraChartAreaSeries, CZaraChartSeries)

CZaraChartAreaSeries::CZaraChartAreaSeries(CZaraChartVisualObject* pChart, int nCategory, int nSeriesType)
    : CZaraChartSeries(pChart, nCategory, nSeriesType)
{
    InitArea();
}

void CZaraChartAreaSeries::ResetMinMaxValues()
{
    CZaraChartSeries::ResetMinMaxValues();
    if (m_nSeriesType == TYPE_SIMPLE && !m_origin.IsEmpty()) {
        StoreMinValue(m_origin.GetValue(), CZaraChartValue::COMPONENT_Y);
        StoreMaxValue(m_origin.GetValue(), CZaraChartValue::COMPONENT_Y);
    }
}
