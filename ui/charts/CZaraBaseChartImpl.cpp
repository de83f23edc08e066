#include "CZaraBaseChartImpl.h"

#include "CZaraChartVisualObject.h"
#include "CZaraGraphicsManager.h"
#include "DAROChartFormatSeries.h"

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
