/*
 * Draws a long series from its reduced points with a single call to the graphics manager: a
 * polyline, or a scatter when the series asks for it. The series prepares those points when screen
 * positions are calculated, so that step has to come before the drawing. Colours are fetched with
 * point index -1, so no point has a look of its own.
 */
#include "CZaraLongDataChartImpl.h"

#include <cmath>

#include "CZaraChartLongSeries.h"
#include "CZaraChartVisualObject.h"
#include "CZaraGraphicsManager.h"
#include "DAROChartFormatSeries.h"
#include "DAROChartLegendCellFormat.h"
#include "ChartLineSnapOff.h"

IMPLEMENT_DYNCREATE(CZaraLongDataChartImpl, CZaraBaseChartImpl)

CZaraSize CZaraLongDataChartImpl::GetLegendKeySize(CZaraChartSeries* /*pSeries*/, int /*nDataPointIndex*/) const
{
    if (m_pChart == NULL)
        return CZaraSize(28.0, 9.0);
    const CZaraSize& ratio = m_pChart->GetScaleRatio();
    return CZaraSize(28.0 * ratio.cx, 9.0 * ratio.cy);
}

CZaraSize CZaraLongDataChartImpl::GetLegendKeySizeFormat(const DAROChartLegendCellFormat& format,
                                                      CZaraChartSeries* /*pSeries*/) const
{
    return CZaraSize(28.0 * format.m_sizeScaleRatio.cx, 9.0 * format.m_sizeScaleRatio.cy);
}

void CZaraLongDataChartImpl::OnCalcScreenPositions(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram,
                                                   CZaraChartSeries* pSeries)
{
    if (pSeries != NULL)
        pSeries->CalcScreenPositions(pGM, rectDiagram);
}

void CZaraLongDataChartImpl::OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& /*rectDiagram*/,
                                           CZaraChartSeries* pSeries)
{
    // A series of another class fails the cast and nothing is drawn.
    CZaraChartLongSeries* pLong = DYNAMIC_DOWNCAST(CZaraChartLongSeries, pSeries);
    if (pGM == NULL || pLong == NULL)
        return;
    DAROSeriesColorsRefs refs;
    const DAROChartFormatSeries* pFormat = pLong->GetColors(refs, -1);
    if (pFormat == NULL)
        return;
    if (pLong->m_bScatter) {
        const CZaraBrush* pFill = refs.m_pBrushes[DAROSeriesColors::FILL];
        if (pFill == NULL)
            return;
        // The point size grows by the larger of the two scale ratios: 1 and 1.5 turn a size of 4
        // into 6. Without a chart it stays unscaled.
        double dblSize = pLong->m_dblPointSize;
        if (m_pChart != NULL)
            dblSize *= std::fmax(m_pChart->GetScaleRatio().cx, m_pChart->GetScaleRatio().cy);
        pGM->DrawScatter(pLong->GetReducedPoints(), *pFill, dblSize);
        return;
    }
    const CZaraBrush* pLine = refs.m_pBrushes[DAROSeriesColors::OUTLINE];
    if (pLine == NULL)
        return;
    const DAROChartFormatLine& line = pFormat->m_elementFormat.Outline();
    const double w = line.m_dblWidth * std::fmax(line.m_sizeScaleRatio.cx, line.m_sizeScaleRatio.cy);
    // Lives until the function returns and so covers the call below.
    const ChartLineSnapOff snapOff;
    pGM->DrawLines(pLong->GetReducedPoints(), *pLine, w, &line.m_strokeStyle);
}

// The key is a line for a scatter series too, in the series' outline brush.
void CZaraLongDataChartImpl::DrawLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& R,
                                           const DAROChartFormatSeries& /*format*/, CZaraChartSeries* pSeries,
                                           int /*nIndex*/)
{
    if (pGM == NULL || pSeries == NULL)
        return;
    DAROSeriesColorsRefs refs;
    const DAROChartFormatSeries* pFormat = pSeries->GetColors(refs, -1);
    const CZaraBrush* pLine = refs.m_pBrushes[DAROSeriesColors::OUTLINE];
    if (pFormat == NULL || pLine == NULL)
        return;
    const DAROChartFormatLine& line = pFormat->m_elementFormat.Outline();
    const double s = std::fmax(line.m_sizeScaleRatio.cx, line.m_sizeScaleRatio.cy);
    // At a scale of 2 a width of 10 becomes 20; in a key 18 high it is cut to 18 - 4 = 14, and a
    // key 3 high gives 0 instead of a negative width.
    double w = line.m_dblWidth * s;
    // A line wider than the key keeps a pixel of the key on either side.
    if (R.Height() <= w)
        w = std::fmax(0.0, R.Height() - 2.0 * s);
    const double y = (R.top + R.bottom) / 2.0;
    pGM->DrawLine(CZaraPoint(R.left, y), CZaraPoint(R.right, y), *pLine, w, &line.m_strokeStyle);
}
