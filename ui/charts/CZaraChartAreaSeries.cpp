/*
 * Keeps an area's fill origin in step with its values. Negative values pass through LowerOrigin
 * before the base class stores them, and a recalculation applies the lowest value found, so the
 * origin follows downwards but is not raised again by these steps.
 */
#include "CZaraChartAreaSeries.h"

#include <algorithm>

#include "CZaraChartDataPoint.h"

IMPLEMENT_DYNCREATE(CZaraChartAreaSeries, CZaraChartSeries)

CZaraChartAreaSeries::CZaraChartAreaSeries(CZaraChartVisualObject* pChart, int nCategory, int nSeriesType)
    : CZaraChartSeries(pChart, nCategory, nSeriesType)
{
    InitArea();
}

void CZaraChartAreaSeries::ResetMinMaxValues()
{
    CZaraChartSeries::ResetMinMaxValues();
    // Has to follow the base's reset, so that the origin is entered into the fresh range.
    if (m_nSeriesType == TYPE_SIMPLE && !m_origin.IsEmpty()) {
        StoreMinValue(m_origin.GetValue(), CZaraChartValue::COMPONENT_Y);
        StoreMaxValue(m_origin.GetValue(), CZaraChartValue::COMPONENT_Y);
    }
}

void CZaraChartAreaSeries::LowerOrigin(double dblValue)
{
    if (m_nCategory != 24 || m_nSeriesType == TYPE_STACKED || m_nSeriesType == TYPE_STACKED100)
        return;
    // An unset origin starts at 0 or at a lower value: 5 gives 0 and -3 gives -3. After that, -1
    // changes nothing and -7 lowers it.
    if (m_origin.IsEmpty() || dblValue < m_origin.GetValue())
        m_origin = CZaraChartValue(m_origin.IsEmpty() ? std::min(0.0, dblValue) : dblValue);
}

void CZaraChartAreaSeries::RecalcMinMaxValues()
{
    CZaraChartSeries::RecalcMinMaxValues();
    const CZaraChartValue low = GetMinValue(CZaraChartValue::COMPONENT_Y);
    if (!low.IsEmpty() && low.GetValue() < m_origin.GetValue())
        LowerOrigin(low.GetValue());
}

int CZaraChartAreaSeries::AddDataPoint(CZaraChartDataPoint* pDataPoint)
{
    if (pDataPoint != NULL) {
        const CZaraChartValue y = pDataPoint->GetComponentValue(CZaraChartValue::COMPONENT_Y);
        if (!y.IsEmpty() && y.GetValue() < 0.0)
            LowerOrigin(y.GetValue());
    }
    return CZaraChartSeries::AddDataPoint(pDataPoint);
}

BOOL CZaraChartAreaSeries::SetDataPointValue(int nIndex, double dblValue, int nComponent)
{
    if (nComponent == CZaraChartValue::COMPONENT_Y && dblValue < 0.0)
        LowerOrigin(dblValue);
    return CZaraChartSeries::SetDataPointValue(nIndex, dblValue, nComponent);
}
