/*
 * Draws each data point as a single line from a base to its value. CalcDataPointScreenRect stores
 * that line in the series as a rectangle without thickness, and OnDrawDiagram later reads it back,
 * so the bounds must be calculated before drawing.
 */
#include "CZaraHistogramChartImpl.h"

#include "CZaraChartAxis.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartHistogramSeries.h"
#include "CZaraChartVisualObject.h"

IMPLEMENT_DYNCREATE(CZaraHistogramChartImpl, CZaraBarChartImpl)

void CZaraHistogramChartImpl::CalcDataPointScreenRect(CZaraChartDataPoint* pPoint, const CZaraRect& /*rectDiagram*/,
                                                      CZaraChartSeries* pSeries, int nIndex)
{
    CZaraChartHistogramSeries* pHistogram = DYNAMIC_DOWNCAST(CZaraChartHistogramSeries, pSeries);
    if (pPoint == NULL || pHistogram == NULL || m_pChart == NULL || m_pChart->GetSeriesCountOfKind(NULL) == 0 ||
        pSeries->IsDataPointHidden(nIndex))
        return;
    const CZaraChartAxis* pX = pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    const CZaraChartAxis* pY = pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_Y);
    if (pX == NULL || pY == NULL)
        return;
    const CZaraChartAxis* pPerpendicular = pX->GetPerpendicularAxis();
    // The base is where the X axis crosses only if the series asks for it, its Y axis is the one X
    // crosses, and the cross type is not 5. Otherwise it is the series' base value.
    double F;
    if (pPerpendicular == pY && pX->GetCrossType() != 5 && pHistogram->m_bBaseAtAxisCrossing)
        F = pPerpendicular->PointFromValue(pX->GetCrossingValue(), FALSE, TRUE);
    else
        F = pY->PointFromValue(pHistogram->m_dblBaseValue, FALSE, TRUE);
    const BOOL bVertical = pX->IsVertical();
    CZaraPoint B = bVertical ? CZaraPoint(F, 0.0) : CZaraPoint(0.0, F);
    const int nType = pSeries->GetSeriesType();
    // For types other than simple, a second stored screen point replaces the base, so the line
    // starts there.
    if (nType != CZaraChartSeries::TYPE_SIMPLE && pSeries->GetDataPointScreenPointCount(nIndex) > 1)
        B = pSeries->GetDataPointScreenPoint(nIndex, 1);
    const CZaraPoint P = pSeries->GetDataPointScreenPoint(nIndex, 0);
    // With a horizontal X axis, a point at (50, 30) and a base at 200 give left and right 50, top
    // 200 and bottom 30.
    pSeries->SetDataPointBounds(nIndex, bVertical ? CZaraRect(B.x, P.y, P.x, P.y) : CZaraRect(P.x, B.y, P.x, P.y));
}

void CZaraHistogramChartImpl::OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& /*rectDiagram*/,
                                            CZaraChartSeries* pSeries)
{
    if (pGM == NULL || pSeries == NULL || m_pChart == NULL)
        return;
    int nFirst = 0;
    int nLast = -1;
    pSeries->GetVisibleWindow(nFirst, nLast);
    for (int i = nFirst; i <= nLast; i++) {
        const CZaraRect r = pSeries->GetDataPointBounds(i);
        // Bounds of all zeros count as not calculated.
        if ((r.left == 0.0 && r.right == 0.0 && r.top == 0.0 && r.bottom == 0.0) || pSeries->IsDataPointHidden(i))
            continue;
        // Differing left and right mean a horizontal line; otherwise it runs from top to bottom.
        const CZaraPoint ptEnd = r.right != r.left ? CZaraPoint(r.right, r.top) : CZaraPoint(r.left, r.bottom);
        m_pChart->OnDrawChartSeriesLine(pGM, CZaraPoint(r.left, r.top), ptEnd, pSeries, i);
    }
}

void CZaraHistogramChartImpl::DrawLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                                            const DAROChartFormatSeries& /*format*/, CZaraChartSeries* pSeries,
                                            int nIndex)
{
    DrawLineLegendKey(pGM, rectKey, pSeries, nIndex);
}
