#include "CZaraBaseChartImpl.h"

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
