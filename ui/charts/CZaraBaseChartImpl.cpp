#include "CZaraBaseChartImpl.h"

#include "ChartAnimationScope.h"
#include "CZaraChartAxis.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartErrorBarsSeries.h"
#include "CZaraChartVisualObject.h"
#include "CZaraGraphicsManager.h"
#include "DAROChartFormatSeries.h"
#include "DAROChartLegendCellFormat.h"

IMPLEMENT_DYNAMIC(CZaraBaseChartImpl, CObject)

CZaraSize CZaraBaseChartImpl::GetLegendKeySize(CZaraChartSeries* /*pSeries*/, int /*nDataPointIndex*/) const
{
    if (m_pChart == NULL)
        return CZaraSize(7.0, 8.0);
    const CZaraSize& ratio = m_pChart->GetScaleRatio();
    return CZaraSize(7.0 * ratio.cx, 8.0 * ratio.cy);
}

void CZaraBaseChartImpl::DrawLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                                       const DAROChartFormatSeries& format, CZaraChartSeries* /*pSeries*/,
                                       int /*nIndex*/)
{
    if (pGM != NULL && m_pChart != NULL)
        pGM->FillRectangle(rectKey, format.m_marker.Fill());
}

CZaraSize CZaraBaseChartImpl::OnCalcLegendKeySize(const DAROChartLegendCellFormat& format,
                                                  CZaraChartSeries* /*pSeries*/) const
{
    return CZaraSize(7.0 * format.m_sizeScaleRatio.cx, 8.0 * format.m_sizeScaleRatio.cy);
}

void CZaraBaseChartImpl::DrawLegendCellKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                                           const DAROChartLegendCellFormat& format, CZaraChartSeries* pSeries,
                                           int nIndex)
{
    DAROChartFormatSeries key;
    key.m_elementFormat.Fill() = format.m_brKeyFill;
    key.m_elementFormat.Outline() = format.m_keyLine;
    key.m_marker.Fill() = format.m_brMarkerFill;
    key.m_marker.Outline() = format.m_markerLine;
    key.m_marker.m_nShape = format.m_nMarkerShape;
    key.m_marker.m_bShown = format.m_bMarkerShown;
    key.m_marker.m_nSize = format.m_nMarkerSize;
    DrawLegendKey(pGM, rectKey, key, pSeries, nIndex);
}

void CZaraBaseChartImpl::DrawErrorBars(CZaraGraphicsManager* pGM, CZaraChartSeries* pSeries)
{
    CZaraChartErrorBarsSeries* pBars = pSeries != NULL ? pSeries->GetErrorBars() : NULL;
    if (pGM == NULL || pBars == NULL)
        return;
    pBars->CalcScreenPositions();
    const int nFlags = pBars->GetErrorBarFlags();
    const CZaraChartAxis* pX = pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    // Caps lie across the bars: horizontal unless the X axis stands upright.
    const BOOL bCapsHorizontal = pX == NULL || !pX->IsVertical();
    for (int i = 0; i < pSeries->GetDataPointCount() && i < pBars->GetDataPointCount(); i++) {
        const CZaraChartDataPoint* pEnds = pBars->GetDataPointAt(i);
        const CZaraChartDataPoint* pPoint = pSeries->GetDataPointAt(i);
        if (pEnds == NULL || pPoint == NULL || !pPoint->m_bVisible || !pEnds->m_bVisible)
            continue;
        DAROSeriesColorsRefs refs;
        const DAROChartFormatSeries* pFormat = pSeries->GetColors(refs, i);
        const CZaraBrush* pLine = refs.m_pBrushes[DAROSeriesColors::OUTLINE];
        if (pFormat == NULL || pLine == NULL)
            continue;
        const DAROChartFormatLine& line = pFormat->m_elementFormat.Outline();
        const CZaraSize cap = pFormat->m_marker.GetMarkerSize();
        const CZaraPoint ptOrigin = pSeries->GetErrorBarScreenPoint(i);
        const auto drawTo = [&](int nFlag, int nComponent, const CZaraPoint& ptEnd) {
            if ((nFlags & nFlag) == 0 || pEnds->GetComponentValue(nComponent).IsEmpty())
                return;
            pGM->DrawLine(ptOrigin, ptEnd, *pLine, line.GetDrawingWidth(), &line.m_strokeStyle);
            const CZaraPoint d = bCapsHorizontal ? CZaraPoint(cap.cx / 2.0, 0.0) : CZaraPoint(0.0, cap.cy / 2.0);
            if ((nFlags & CZaraChartErrorBarsSeries::BAR_CAPS) == 0 || (d.x <= 0.0 && d.y <= 0.0))
                return;
            pGM->DrawLine(CZaraPoint(ptEnd.x - d.x, ptEnd.y - d.y), CZaraPoint(ptEnd.x + d.x, ptEnd.y + d.y), *pLine,
                          line.GetDrawingWidth(), &line.m_strokeStyle);
        };
        drawTo(CZaraChartErrorBarsSeries::BAR_FIRST_END, CZaraChartValue::COMPONENT_Y, pEnds->m_ptScreen1);
        drawTo(CZaraChartErrorBarsSeries::BAR_SECOND_END, CZaraChartValue::COMPONENT_SIZE, pEnds->m_ptScreen2);
    }
}

void CZaraBaseChartImpl::OnCalcScreenPositions(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram,
                                               CZaraChartSeries* pSeries)
{
    if (m_pChart == NULL || pSeries == NULL)
        return;
    pSeries->CalcScreenPositions(pGM, rectDiagram);
    int nFirst = 0;
    int nLast = -1;
    pSeries->GetVisibleWindow(nFirst, nLast);
    for (int i = nFirst; i <= nLast; i++) {
        CZaraChartDataPoint* pPoint = pSeries->GetDataPointAt(i);
        if (pPoint == NULL)
            continue;
        CalcDataPointScreenRect(pPoint, rectDiagram, pSeries, i);
        pPoint->m_rectLabel = CZaraRect();
        pPoint->m_nLabelAngle = -1;
    }
}

void CZaraBaseChartImpl::CalcDataPointScreenRect(CZaraChartDataPoint* pPoint, const CZaraRect& /*rectDiagram*/,
                                                 CZaraChartSeries* pSeries, int nIndex)
{
    if (pPoint == NULL || pSeries == NULL || pSeries->IsDataPointHidden(nIndex))
        return;
    const CZaraPoint pt = pSeries->GetDataPointScreenPoint(nIndex, 0);
    pPoint->m_rectScreen = CZaraRect(pt.x, pt.y, pt.x, pt.y);
}

CZaraPoint CZaraBaseChartImpl::GetDataLabelAnchor(CZaraChartDataPoint* /*pPoint*/, CZaraChartSeries* pSeries,
                                                  int nIndex)
{
    return pSeries == NULL ? CZaraPoint() : pSeries->GetDataPointScreenPoint(nIndex, 0);
}

void CZaraBaseChartImpl::OnDrawMarkers(CZaraGraphicsManager* pGM, CZaraChartSeries* pSeries,
                                       const CZaraRect& rectDiagram)
{
    if (pSeries == NULL || m_pChart == NULL)
        return;
    // Only a fading series changes its markers while it animates.
    ChartAnimationScope scope(pGM, pSeries, CZaraRect(), m_rectClip);
    int nFirst = 0;
    int nLast = -1;
    pSeries->GetVisibleWindow(nFirst, nLast);
    for (int i = nFirst; i <= nLast; i++) {
        CZaraChartDataPoint* pPoint = pSeries->GetDataPointAt(i);
        const DAROChartFormatSeries* pFormat = pSeries->GetDataPointFormat(i, FALSE);
        if (pPoint != NULL && pFormat != NULL && !pSeries->IsDataPointHidden(i) && pFormat->m_marker.m_bShown)
            OnDrawMarker(pGM, pSeries, i, pPoint, *pFormat, rectDiagram);
    }
}

void CZaraBaseChartImpl::OnDrawMarker(CZaraGraphicsManager* pGM, CZaraChartSeries* pSeries, int nIndex,
                                      CZaraChartDataPoint* pPoint, const DAROChartFormatSeries& format,
                                      const CZaraRect& rectDiagram)
{
    if (pPoint == NULL || pSeries == NULL || m_pChart == NULL || !format.m_marker.m_bShown ||
        pSeries->IsDataPointHidden(nIndex))
        return;
    const CZaraPoint pt = GetDataLabelAnchor(pPoint, pSeries, nIndex);
    const CZaraRect D = rectDiagram.Normalized();
    if (D.left <= pt.x && pt.x <= D.right && D.top <= pt.y && pt.y <= D.bottom)
        m_pChart->OnDrawChartSeriesMarker(pGM, pt, format.m_marker, pSeries, nIndex, FALSE);
}

void CZaraBaseChartImpl::GetDataPointRanges(CZaraChartSeries* pSeries, CArray<int, int>& arStarts,
                                            CArray<int, int>& arEnds) const
{
    arStarts.RemoveAll();
    arEnds.RemoveAll();
    if (pSeries == NULL)
        return;
    int nFirst = 0;
    int nLast = -1;
    pSeries->GetVisibleWindow(nFirst, nLast);
    if (pSeries->GetEmptyValueMode() != 2) {
        if (nFirst <= nLast) {
            arStarts.Add(nFirst);
            arEnds.Add(nLast);
        }
        return;
    }
    int nStart = -1;
    for (int i = nFirst; i <= nLast; i++) {
        if (pSeries->IsDataPointHidden(i)) {
            if (nStart >= 0) {
                arStarts.Add(nStart);
                arEnds.Add(i - 1);
            }
            nStart = -1;
        } else if (nStart < 0) {
            nStart = i;
        }
    }
    if (nStart >= 0) {
        arStarts.Add(nStart);
        arEnds.Add(nLast);
    }
}
