#include "CZaraChartErrorBarsSeries.h"

#include <cmath>

#include "CZaraChartTrendFormula.h"
#include "CZaraChartVisualObject.h"
#include "CZaraLineChartImpl.h"

IMPLEMENT_DYNCREATE(CZaraChartErrorBarsSeries, CZaraChartSeries)

CZaraChartErrorBarsSeries::CZaraChartErrorBarsSeries() : m_pParentSeries(NULL), m_nErrorBarFlags(BAR_DEFAULT)
{
    m_nSeriesType = TYPE_RANGE;
}

CZaraChartErrorBarsSeries::CZaraChartErrorBarsSeries(CZaraChartVisualObject* pChart)
    : CZaraChartSeries(pChart, 13, 0), m_pParentSeries(NULL), m_nErrorBarFlags(BAR_DEFAULT)
{
    m_nSeriesType = TYPE_RANGE;
}

CZaraBaseChartImpl* CZaraChartErrorBarsSeries::CreateChartImpl(int /*nCategory*/)
{
    delete m_pChartImpl;
    m_pChartImpl = new CZaraLineChartImpl(m_pChart);
    return m_pChartImpl;
}

CZaraChartValue CZaraChartErrorBarsSeries::GetDataPointValue(int nIndex, int nComponent) const
{
    if (m_pParentSeries == NULL || nIndex < 0 || nIndex >= GetDataPointCount())
        return CZaraChartValue();
    if (nComponent == CZaraChartValue::COMPONENT_Y || nComponent == CZaraChartValue::COMPONENT_SIZE)
        return CZaraChartSeries::GetDataPointValue(nIndex, nComponent);
    return m_pParentSeries->GetErrorBarValue(nIndex, nComponent);
}

void CZaraChartErrorBarsSeries::UpdateMinMaxValues(const CZaraChartValue& value, int nComponent, int nIndex)
{
    if (std::isnan(value.GetValue()) || std::isinf(value.GetValue()) || GetChartImpl() == NULL)
        return;
    if (value.IsEmpty() && m_nEmptyValueMode != 0)
        return;
    const BOOL bEnds = (m_nErrorBarFlags & (BAR_FIRST_END | BAR_SECOND_END)) != 0;
    const CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    if (!bEnds || pPoint == NULL || nComponent != CZaraChartValue::COMPONENT_Y) {
        if (m_pParentSeries != NULL)
            UpdateMinMaxSimple(m_pParentSeries->GetErrorBarValue(nIndex, nComponent).GetValue(), nComponent, nIndex);
        return;
    }
    for (const auto& end : {std::make_pair(BAR_FIRST_END, CZaraChartValue::COMPONENT_Y),
                            std::make_pair(BAR_SECOND_END, CZaraChartValue::COMPONENT_SIZE)}) {
        const CZaraChartValue v = pPoint->GetComponentValue(end.second);
        if ((m_nErrorBarFlags & end.first) != 0 && !v.IsEmpty())
            UpdateMinMaxSimple(v.GetValue(), CZaraChartValue::COMPONENT_Y, nIndex);
    }
}

void CZaraChartErrorBarsSeries::WidenRangeByEnds()
{
    for (int i = 0; i < GetDataPointCount(); i++)
        UpdateMinMaxValues(CZaraChartValue(0.0), CZaraChartValue::COMPONENT_Y, i);
}

void CZaraChartErrorBarsSeries::CalcScreenPositions()
{
    if (m_pParentSeries == NULL || m_pChart == NULL || GetRelatedAxis(AXIS_X) == NULL ||
        GetRelatedAxis(AXIS_Y) == NULL)
        return;
    for (int i = 0; i < GetDataPointCount(); i++) {
        CZaraChartDataPoint* pPoint = GetDataPointAt(i);
        if (pPoint == NULL)
            continue;
        pPoint->m_arScreenPoints.RemoveAll();
        // A point the parent does not show gets no bar.
        if (pPoint->m_arComponentValues.IsAllEmpty() || m_pParentSeries->IsDataPointHidden(i))
            continue;
        const CZaraChartValue x = m_pParentSeries->GetErrorBarDisplayValue(i, CZaraChartValue::COMPONENT_X);
        const auto place = [&](int nFlag, int nComponent, int nScreenPoint) {
            const CZaraChartValue end = pPoint->GetComponentValue(nComponent);
            if ((m_nErrorBarFlags & nFlag) == 0 || end.IsEmpty())
                return;
            CZaraChartValueArray values;
            values.SetAt(end, CZaraChartValue::COMPONENT_Y);
            values.SetAt(x, CZaraChartValue::COMPONENT_X);
            BOOL bEmpty = FALSE;
            pPoint->m_arScreenPoints.SetAtGrow(nScreenPoint,
                                               m_pChart->ChartValuesToScreenPoint(values, i, bEmpty, m_pParentSeries));
        };
        place(BAR_FIRST_END, CZaraChartValue::COMPONENT_Y, 0);
        place(BAR_SECOND_END, CZaraChartValue::COMPONENT_SIZE, 1);
    }
}
