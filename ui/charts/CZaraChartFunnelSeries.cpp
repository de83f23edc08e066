/*
 * Lays out a funnel with the pyramid's segment code and works out the size of its neck, which
 * stays zero when there is nothing to lay out.
 */
#include "CZaraChartFunnelSeries.h"

#include <cmath>

IMPLEMENT_DYNCREATE(CZaraChartFunnelSeries, CZaraChartPyramidSeries)

CZaraChartFunnelSeries::CZaraChartFunnelSeries(CZaraChartVisualObject* pChart, int nCategory)
    : CZaraChartPyramidSeries(pChart, nCategory)
{
    InitFunnel();
}

void CZaraChartFunnelSeries::InitFunnel()
{
    // The pyramid's settings come first, so that the funnel's own values below replace them.
    InitPyramid();
    m_bCircularBase = 1;
    m_nGradientType = GetDefaultGradientType();
    m_nGap = 0;
    m_nDepthPercent = 10;
}

void CZaraChartFunnelSeries::CalcScreenPositions(CZaraGraphicsManager* pGM, const CZaraRect& /*rectDiagram*/)
{
    m_sizeNeck = CZaraSize();
    if (m_pChart == NULL || pGM == NULL)
        return;
    const CZaraRect R = GetBodyCell();
    double S = 0.0;
    int n = 0;
    CZaraRect I;
    if (!CalcSegmentHeights(pGM, R, S, n, I))
        return;
    // A neck of 50 percent in an area 200 high is 100 high. A neck given by value has height 0
    // here and goes to LayoutSegments as the last argument, which is -1.0 otherwise.
    m_sizeNeck.cy = m_bNeckByValue ? 0.0 : I.Height() * m_dblNeckHeight / 100.0;
    // The percentage is of half the width: 50 in an area 200 wide gives 50, and the result is at
    // least 10.
    m_sizeNeck.cx = std::fmax(10.0, I.Width() / 2.0 * m_nNeckWidthPercent / 100.0);
    LayoutSegments(I, m_sizeNeck.cy, m_bNeckByValue ? m_dblNeckHeight : -1.0);
}
