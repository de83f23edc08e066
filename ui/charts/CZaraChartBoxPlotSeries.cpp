/*
 * Builds a box plot out of one parent series and four child series that are filled in step. One
 * call to AddBoxPlotData adds a point to each child and then one to the parent, so the same index
 * finds all parts of an item. Each layout recounts the box plots that share this series' X axis,
 * and the count is kept for GetBarGroupCount. Gap and overlap come from the X axis, with fixed
 * values when there is none.
 */
#include "CZaraChartBoxPlotSeries.h"

#include "CZaraChartAxis.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartLineSeries.h"
#include "CZaraChartVisualObject.h"

IMPLEMENT_DYNCREATE(CZaraChartBoxPlotSeries, CZaraBaseChartMultiSeries)

namespace {

BOOL IsStackedBoxType(int nType)
{
    return nType == CZaraChartSeries::TYPE_STACKED || nType == CZaraChartSeries::TYPE_STACKED100;
}

// A range value from low to high: Y the low end, the size the extent.
CZaraChartDataPoint* NewRangePoint(const CZaraChartValue& low, const CZaraChartValue& high)
{
    CZaraChartDataPoint* pPoint = new CZaraChartDataPoint();
    // With either end missing the point is still made but carries no values. For low 10 and high
    // 25 it gets Y 10 and size 15.
    if (!low.IsEmpty() && !high.IsEmpty()) {
        pPoint->SetComponentValue(low.GetValue(), CZaraChartValue::COMPONENT_Y);
        pPoint->SetComponentValue(high.GetValue() - low.GetValue(), CZaraChartValue::COMPONENT_SIZE);
    }
    return pPoint;
}

}  // namespace

CZaraChartBoxPlotSeries::CZaraChartBoxPlotSeries(CZaraChartVisualObject* pChart)
    : CZaraBaseChartMultiSeries(pChart, 27, 0)
{
    InitBoxPlot();
    // The order must match the CHILD_ constants, since children are fetched by index: box,
    // whiskers and notch are ranges, and the marker at index 2 is a plain line of type 0.
    const int anTypes[] = {TYPE_RANGE, TYPE_RANGE, 0, TYPE_RANGE};
    for (int nType : anTypes)
        AddChildSeries(new CZaraChartLineSeries(pChart, 1, nType));
}

void CZaraChartBoxPlotSeries::InitBoxPlot()
{
    m_bFullSeriesMode = TRUE;
    m_bCustomBarWidth = FALSE;
    m_nCustomBarWidthPercent = 50;
    m_bBarOffset = FALSE;
    m_nBarOffsetPercent = 0;
    m_nWhiskerCapPercent = 50;
    m_nNotchDepthPercent = 25;
    m_nBarGroupCount = 0;
    // This runs from the constructors, where a virtual call does not reach an override in a
    // further derived class.
    m_nGradientType = GetDefaultGradientType();
    m_formatSeries.m_nDataLabelContent = 0x002;
    m_formatSeries.m_dataLabelFormat.m_options.m_nPosition = m_nSeriesType == TYPE_SIMPLE ? 4 : 3;
}

int CZaraChartBoxPlotSeries::GetGapWidthPercent() const
{
    return m_pAxisX != NULL ? m_pAxisX->m_nColumnGapPercent : 150;
}

int CZaraChartBoxPlotSeries::GetOverlapPercent() const
{
    return m_pAxisX != NULL ? m_pAxisX->m_nColumnOverlapPercent : 0;
}

void CZaraChartBoxPlotSeries::RecalcBarGroupCount()
{
    // Without an axis or a chart the previous count stays as it was.
    if (m_pAxisX == NULL || m_pChart == NULL)
        return;
    m_nBarGroupCount = 0;
    const BOOL bStacked = IsStackedBoxType(m_nSeriesType);
    CArray<int, int> arGroups;
    for (int i = 0; i < m_pChart->GetSeriesCount(TRUE); i++) {
        const CZaraChartBoxPlotSeries* pBox = DYNAMIC_DOWNCAST(CZaraChartBoxPlotSeries, m_pChart->GetSeriesAt(i));
        // The negations reduce both flags to 0 or 1 before they are compared, so stacked series
        // count only stacked ones and the others only their own kind. Series with a custom width
        // or an offset take no shared place.
        if (pBox == NULL || !pBox->IsVisible() || !IsStackedBoxType(pBox->GetSeriesType()) != !bStacked ||
            pBox->m_bCustomBarWidth || pBox->m_bBarOffset)
            continue;
        if (pBox->m_pAxisX != m_pAxisX && pBox->m_pAxisY != m_pAxisX && pBox->m_pAxisZ != m_pAxisX)
            continue;
        // Stacked series of one stack group share a place, so groups 0, 0 and 1 count as two.
        if (bStacked) {
            BOOL bSeen = FALSE;
            for (INT_PTR g = 0; g < arGroups.GetSize(); g++)
                bSeen = bSeen || arGroups[g] == pBox->m_nStackGroup;
            if (bSeen)
                continue;
            arGroups.Add(pBox->m_nStackGroup);
        }
        m_nBarGroupCount++;
    }
}

int CZaraChartBoxPlotSeries::AddBoxPlotData(double dblCentre, double dblBoxLow, double dblBoxHigh,
                                            double dblWhiskerLow, double dblWhiskerHigh,
                                            const CZaraChartValue& marker, const CZaraChartValue& notchLow,
                                            const CZaraChartValue& notchHigh)
{
    // The default constructor adds no children, so such a series takes no data until it has all
    // four.
    if (GetChildSeriesCount() < 4)
        return -1;
    GetChildSeries(CHILD_BOX)->AddDataPoint(NewRangePoint(dblBoxLow, dblBoxHigh));
    GetChildSeries(CHILD_WHISKERS)->AddDataPoint(NewRangePoint(dblWhiskerLow, dblWhiskerHigh));
    // The marker point is added even without a value; leaving it out would shift the indices of
    // later markers against their boxes.
    CZaraChartDataPoint* pMarker = new CZaraChartDataPoint();
    if (!marker.IsEmpty())
        pMarker->SetComponentValue(marker.GetValue(), CZaraChartValue::COMPONENT_Y);
    GetChildSeries(CHILD_MARKER)->AddDataPoint(pMarker);
    GetChildSeries(CHILD_NOTCH)->AddDataPoint(NewRangePoint(notchLow, notchHigh));
    return AddDataPoint(new CZaraChartDataPoint(dblCentre));
}
