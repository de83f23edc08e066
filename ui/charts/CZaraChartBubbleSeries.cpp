/*
 * Turns the size values of a bubble series into screen diameters and leaves out negative sizes
 * when the series skips them. UpdateMinMaxValues feeds the size range with magnitudes, and
 * CalcScreenPositions later divides by the greatest of these, so the two must agree on which sizes
 * count. The layout stores a centre and a diameter for each point it can place and clears the
 * points of the others. The legend applies the same test for skipped sizes.
 */
#include "CZaraChartBubbleSeries.h"

#include <cmath>

#include "CZaraChartAxis.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartVisualObject.h"

IMPLEMENT_DYNCREATE(CZaraChartBubbleSeries, CZaraChartSeries)

CZaraChartBubbleSeries::CZaraChartBubbleSeries(CZaraChartVisualObject* pChart) : CZaraChartSeries(pChart, 13, 0)
{
    InitBubble();
}

void CZaraChartBubbleSeries::InitBubble()
{
    m_dblBubbleScale = 100.0;
    m_formatSeries.m_nDataLabelContent = 0x002;
    DAROChartDataLabelOptions& options = m_formatSeries.m_dataLabelFormat.m_options;
    options.m_nPosition = 0;
    options.m_nContent = 0x020;
    options.m_dblDistance = 40.0;
    // A label on its ray out of the bubble needs no line back to the centre.
    options.m_bLeaderLine = FALSE;
}

void CZaraChartBubbleSeries::UpdateMinMaxValues(const CZaraChartValue& value, int nComponent, int nIndex)
{
    // Other components, and indices outside the data, take the base handling with the value
    // unchanged.
    if (nComponent != CZaraChartValue::COMPONENT_SIZE || nIndex < 0 || nIndex >= GetDataPointCount()) {
        CZaraChartSeries::UpdateMinMaxValues(value, nComponent, nIndex);
        return;
    }
    // An infinite or NaN size would spoil the maximum that all diameters are scaled by.
    if (IsSkippedSize(value) || !std::isfinite(value.GetValue()))
        return;
    // Only the number in the copy changes. Sizes -8 and 5 enter as 8 and 5, or as 5 alone when
    // negatives are skipped.
    CZaraChartValue magnitude = value;
    magnitude.m_dblValue = std::fabs(value.GetValue());
    CZaraChartSeries::UpdateMinMaxValues(magnitude, nComponent, nIndex);
}

BOOL CZaraChartBubbleSeries::IsDataPointLegendEntryVisible(int nIndex) const
{
    if (IsSkippedSize(GetDataPointValue(nIndex, CZaraChartValue::COMPONENT_SIZE)))
        return FALSE;
    return CZaraChartSeries::IsDataPointLegendEntryVisible(nIndex);
}

void CZaraChartBubbleSeries::CalcScreenPositions(CZaraGraphicsManager* /*pGM*/, const CZaraRect& /*rectDiagram*/)
{
    const CZaraChartValue M = GetMaxValue(CZaraChartValue::COMPONENT_SIZE);
    const CZaraChartAxis* pX = GetRelatedAxis(AXIS_X);
    const CZaraChartAxis* pY = GetRelatedAxis(AXIS_Y);
    if (m_pChart == NULL || pX == NULL || pY == NULL)
        return;
    const double dblUnitX = pX->GetMajorUnit();
    const double dblUnitY = pY->GetMajorUnit();
    double ux = pX->GetMajorUnitSize();
    if (pX->m_bDateValues)
        ux *= dblUnitX;
    else if (dblUnitX != 0.0)
        ux /= dblUnitX;
    const double uy = dblUnitY != 0.0 ? pY->GetMajorUnitSize() / dblUnitY : pY->GetMajorUnitSize();
    // One scale serves both directions so that bubbles stay round, and the smaller one keeps them
    // within the tighter axis.
    const double u = uy <= ux ? uy : ux;
    // With a major unit of 10 drawn 400 long on the tighter axis, u is 40 and D is 76 at a scale
    // of 100.
    const double D = u * 2.0 * 0.95 * m_dblBubbleScale / 100.0;
    // A zero greatest size would divide by zero: such bubbles get no size.
    const double A = M.IsEmpty() ? 1.0 : M.GetValue();
    for (int i = 0; i < GetDataPointCount(); i++) {
        // Clearing comes before the tests, so a point skipped below keeps no position from an
        // earlier layout.
        ClearDataPointScreenPoints(i);
        CZaraChartDataPoint* pPoint = GetDataPointAt(i);
        if (pPoint == NULL || IsDataPointEmpty(i))
            continue;
        const CZaraChartValue s = GetDataPointDisplayValue(i, CZaraChartValue::COMPONENT_SIZE);
        if (IsSkippedSize(s) || !std::isfinite(s.GetValue()))
            continue;
        double r;
        // If no point has a size, all bubbles are drawn at full size; if others do have one, a
        // point without a size shrinks to zero.
        if (s.IsEmpty())
            r = M.IsEmpty() ? 1.0 : 0.0;
        else
            r = A != 0.0 ? std::fabs(s.GetValue()) / A : 0.0;
        CZaraChartValueArray values;
        values.SetAt(GetDataPointDisplayValue(i, CZaraChartValue::COMPONENT_Y), CZaraChartValue::COMPONENT_Y);
        values.SetAt(GetDataPointDisplayValue(i, CZaraChartValue::COMPONENT_X), CZaraChartValue::COMPONENT_X);
        BOOL bEmpty = FALSE;
        const CZaraPoint C = m_pChart->ChartValuesToScreenPoint(values, i, bEmpty, this);
        if (bEmpty || !std::isfinite(C.x) || !std::isfinite(C.y))
            continue;
        // The diameter, not the area, grows in proportion to the size. With D 76 and a greatest
        // size of 10, size 10 gives 38 and size 5 gives 19.
        const double S = r * D / 2.0;
        SetDataPointScreenPoint(i, SCREEN_CENTER, C);
        SetDataPointScreenPoint(i, SCREEN_DIAMETER, CZaraPoint(S, S, 0.0));
    }
}

void CZaraChartBubbleSeries::OnAnimationValueChanged(double dblOldValue, double dblNewValue)
{
    // These styles scale the values directly; the others keep the base behaviour.
    if (m_nAnimationStyle == 2 || m_nAnimationStyle == 4 || m_nAnimationStyle == 5)
        ApplyAnimationProgress(dblNewValue, FALSE);
    else
        CZaraChartSeries::OnAnimationValueChanged(dblOldValue, dblNewValue);
}

CZaraSize CZaraChartBubbleSeries::GetDataPointHitMargin(const DAROChartFormatMarker& marker) const
{
    return marker.m_bShown && !m_pChart->m_thumbnailMode ? CZaraSize(0.0, 0.0)
                                                         : CZaraChartSeries::GetDataPointHitMargin(marker);
}
