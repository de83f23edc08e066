#include "CZaraBaseChartImpl.h"

#include "CZaraChartVisualObject.h"

IMPLEMENT_DYNAMIC(CZaraBaseChartImpl, CObject)

CZaraSize CZaraBaseChartImpl::GetLegendKeySize(CZaraChartSeries* /*pSeries*/, int /*nDataPointIndex*/) const
{
    if (m_pChart == NULL)
        return CZaraSize(7.0, 8.0);
    const CZaraSize& ratio = m_pChart->GetScaleRatio();
    return CZaraSize(7.0 * ratio.cx, 8.0 * ratio.cy);
}
