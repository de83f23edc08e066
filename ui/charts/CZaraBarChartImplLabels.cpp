// Where a bar's data label goes: on the bar, inside its end or base, or
// beyond its end.

#include "CZaraBarChartImpl.h"
#include "CZaraChartAxis.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartSeries.h"
#include "CZaraChartVisualObject.h"
#include "DAROChartFormatSeries.h"

void CZaraBarChartImpl::CalcDataLabelRect(CZaraGraphicsManager* pGM, CZaraChartDataPoint* pPoint,
                                          const CZaraRect& rectDiagram, CZaraChartSeries* pSeries, int nIndex)
{
    const DAROChartFormatSeries* pFormat = NULL;
    CZaraSize size;
    CZaraPoint A;
    CZaraRect R;
    if (!PrepareDataLabel(pGM, rectDiagram, pPoint, pSeries, nIndex, pFormat, size, A, R) ||
        pSeries->IsDataPointHidden(nIndex))
        return;
    const CZaraChartAxis* pX = pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    if (pX == NULL)
        return;
    const BOOL bVertical = pX->IsVertical();
    const BOOL b3D = m_pChart->IsChart3D();
    const double dblLength = bVertical ? R.right - R.left : R.bottom - R.top;
    const BOOL bNegative = dblLength != 0.0 && (bVertical ? R.left == A.x : R.bottom == A.y);
    const int nType = pSeries->GetSeriesType();
    const BOOL bStacked = nType == CZaraChartSeries::TYPE_STACKED || nType == CZaraChartSeries::TYPE_STACKED100;
    // The distance is a share of the bar only where the format itself asks
    // for the inside end or base, not where the default resolves to it.
    const int nFormatPosition = pFormat->m_dataLabelFormat.m_options.m_nPosition;
    double d = pSeries->GetDataPointLabelDistance(nIndex);
    if (nFormatPosition == 2 || nFormatPosition == 3)
        d = d * dblLength * 0.5 / 100.0;
    int p = nFormatPosition;
    if (p == 0)
        p = b3D ? 1 : (bStacked ? 3 : 4);
    if (b3D && bVertical)
        p = 1;
    const double w = size.cx;
    const double h = size.cy;
    const CZaraPoint Q = R.CenterPoint();
    // A rectangle of the label's size centred on Q across the bar, at a start along it.
    CZaraRect L(Q.x - w / 2.0, Q.y - h / 2.0, Q.x + w / 2.0, Q.y + h / 2.0);
    const auto startAt = [&](double dblStart, BOOL bFromLow) {
        if (bVertical) {
            L.left = bFromLow ? dblStart : dblStart - w;
            L.right = L.left + w;
        } else {
            L.top = bFromLow ? dblStart : dblStart - h;
            L.bottom = L.top + h;
        }
    };
    switch (p) {
    case 1:
        A = L.CenterPoint();
        break;
    case 2:
        if (bVertical)
            startAt(bNegative ? R.left + d : R.right - d, bNegative);
        else
            startAt(bNegative ? R.bottom - d : R.top + d, !bNegative);
        KeepRectInside(R, L, !bVertical, bVertical);
        A = L.CenterPoint();
        break;
    case 3:
        if (bVertical)
            startAt(bNegative ? R.right - d : R.left + d, !bNegative);
        else
            startAt(bNegative ? R.top + d : R.bottom - d, bNegative);
        KeepRectInside(R, L, !bVertical, bVertical);
        A = L.CenterPoint();
        break;
    case 4:
        if (bVertical)
            startAt(bNegative ? R.left - d : R.right + d, !bNegative);
        else
            startAt(bNegative ? R.bottom + d : R.top - d, bNegative);
        break;
    default:
        CZaraBaseChartImpl::CalcDataLabelRect(pGM, pPoint, rectDiagram, pSeries, nIndex);
        return;
    }
    FinishDataLabel(pSeries, nIndex, *pFormat, L, A);
}
