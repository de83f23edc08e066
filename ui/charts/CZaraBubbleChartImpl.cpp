/*
 * Sizes, places and draws the bubbles of a chart, their legend keys and their data labels.
 * CalcDataPointScreenRect turns a point's centre and diameter into bounds, and OnDrawDiagram later
 * draws a marker in the middle of those bounds, so the bounds must be up to date first. The
 * diameter travels in the x coordinate of a screen point. Both the plot and the legend key write
 * their size into the series' own marker format just before drawing, so the size left there is
 * that of the last marker drawn.
 */
#include "CZaraBubbleChartImpl.h"

#include <cmath>

#include "CZaraChartBubbleSeries.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartVisualObject.h"
#include "ChartAnimationScope.h"
#include "DAROChartFormatSeries.h"
#include "DAROChartLegendCellFormat.h"

IMPLEMENT_DYNCREATE(CZaraBubbleChartImpl, CZaraBaseChartImpl)

namespace {

const double kBubbleDegrees = 3.14159265358979323846 / 180.0;

// The diameter grows with the pixels per value unit, which a tiny value span
// makes huge. A circle reaching the diagram's farthest corner covers all of
// the diagram a larger one would, and its size stays an int however it is
// scaled; the back ends draw a bubble through a picture of its size.
const double kMaxBubbleDiameter = 32767.0;

double ClampedBubbleDiameter(double S, const CZaraPoint& C, const CZaraRect& rectDiagram)
{
    // Written as a negated comparison so that a NaN diameter ends up as 0 too, along with zero and
    // negative ones.
    if (!(S > 0.0))
        return 0.0;
    double dblFarthest = 0.0;
    for (double x : {rectDiagram.left, rectDiagram.right}) {
        for (double y : {rectDiagram.top, rectDiagram.bottom})
            dblFarthest = std::fmax(dblFarthest, std::hypot(x - C.x, y - C.y));
    }
    // The extra 2 keeps the circle past the corner after the caller rounds down. For a diagram of
    // 300 by 400 with the centre in a corner, the farthest corner is 500 away, the limit is 1002
    // and a diameter of 5000 is cut to that.
    const double dblLimit = std::fmin(2.0 * dblFarthest + 2.0, kMaxBubbleDiameter);
    return S < dblLimit ? S : dblLimit;
}

}  // namespace

void CZaraBubbleChartImpl::CalcDataPointScreenRect(CZaraChartDataPoint* pPoint, const CZaraRect& rectDiagram,
                                                   CZaraChartSeries* pSeries, int nIndex)
{
    // A hidden point keeps the rectangle it had, which is why OnDrawDiagram tests for hidden
    // points itself.
    if (pPoint == NULL || pSeries == NULL || pSeries->IsDataPointHidden(nIndex))
        return;
    const CZaraPoint C = pSeries->GetDataPointScreenPoint(nIndex, CZaraChartBubbleSeries::SCREEN_CENTER);
    const double S = ClampedBubbleDiameter(
        pSeries->GetDataPointScreenPoint(nIndex, CZaraChartBubbleSeries::SCREEN_DIAMETER).x, C, rectDiagram);
    // Both steps round down to whole numbers: a diameter of 25.9 becomes 25, half of it 12, and
    // the bounds are 24 wide. Below 2 the bounds are empty and the bubble is not drawn.
    const double h = static_cast<double>(static_cast<int>(S) / 2);
    pPoint->m_rectScreen = CZaraRect(C.x - h, C.y - h, C.x + h, C.y + h);
}

void CZaraBubbleChartImpl::OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& /*rectDiagram*/,
                                         CZaraChartSeries* pSeries)
{
    if (m_pChart == NULL || pSeries == NULL || pGM == NULL)
        return;
    ChartAnimationScope scope(pGM, pSeries, CZaraRect(), m_rectClip);
    int nFirst = 0;
    int nLast = -1;
    pSeries->GetVisibleWindow(nFirst, nLast);
    // Takes in one more point on either side, since a bubble centred just outside the window can
    // still reach into it, and stays within the valid indices.
    const int nFrom = nFirst > 0 ? nFirst - 1 : 0;
    const int nTo = nLast + 1 < pSeries->GetDataPointCount() ? nLast + 1 : pSeries->GetDataPointCount() - 1;
    const double dblScaleY = m_pChart->GetScaleRatio().cy;
    for (int i = nFrom; i <= nTo; i++) {
        const CZaraRect rect = pSeries->GetDataPointBounds(i);
        DAROChartFormatSeries* pFormat = pSeries->GetDataPointFormat(i, FALSE);
        if (pSeries->GetDataPointAt(i) == NULL || pFormat == NULL || rect.Width() == 0.0 || rect.Height() == 0.0 ||
            pSeries->IsDataPointHidden(i))
            continue;
        // No wider than the bounds, which hold the limited diameter.
        const double S = std::fmin(pSeries->GetDataPointScreenPoint(i, CZaraChartBubbleSeries::SCREEN_DIAMETER).x,
                                   std::fabs(rect.Width()) + 1.0);
        // The allowance of 1 above gives back what halving took from an odd diameter: 25.9 with
        // bounds 24 wide yields 25. The vertical scale ratio is then divided out, so 48 at a ratio
        // of 2 is stored as 24.
        const double dblSize = dblScaleY != 0.0 ? static_cast<int>(S) / dblScaleY : S;
        // Limited before the cast, because a small ratio can make the value huge and converting a
        // double outside the range of int is undefined.
        pFormat->m_marker.m_nSize =
            static_cast<int>(std::fmax(-kMaxBubbleDiameter, std::fmin(kMaxBubbleDiameter, dblSize)));
        m_pChart->OnDrawChartSeriesMarker(pGM, rect.CenterPoint(), pFormat->m_marker, pSeries, i, FALSE);
    }
}

void CZaraBubbleChartImpl::DrawLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                                         const DAROChartFormatSeries& /*format*/, CZaraChartSeries* pSeries,
                                         int nIndex)
{
    DAROChartFormatSeries* pFormat = pSeries != NULL ? pSeries->GetDataPointFormat(nIndex, FALSE) : NULL;
    if (pGM == NULL || m_pChart == NULL || pFormat == NULL)
        return;
    const double dblScaleY = m_pChart->GetScaleRatio().cy;
    const double h = rectKey.Height();
    // Replaces the point's bubble size with the key's height. OnDrawDiagram sets the size again
    // for the points it draws, so the plot does not depend on this value.
    pFormat->m_marker.m_nSize = static_cast<int>(dblScaleY != 0.0 ? h / dblScaleY : h);
    m_pChart->OnDrawChartSeriesMarker(pGM, rectKey.CenterPoint(), pFormat->m_marker, pSeries, nIndex, FALSE);
}

void CZaraBubbleChartImpl::DrawLegendKeyFormat(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                                               const DAROChartLegendCellFormat& format, CZaraChartSeries* /*pSeries*/,
                                               int /*nIndex*/)
{
    if (pGM == NULL || m_pChart == NULL)
        return;
    const double h = rectKey.Height();
    m_pChart->OnDrawMarker(pGM, rectKey.CenterPoint(), CZaraSize(h, h), format.m_brMarkerFill, format.m_markerLine,
                           format.m_nMarkerShape);
}

// The base's PrepareDataLabel supplies the format, the text size and the anchor P, or reports that
// there is no label to place; FinishDataLabel takes the resulting rectangle.
void CZaraBubbleChartImpl::CalcDataLabelRect(CZaraGraphicsManager* pGM, CZaraChartDataPoint* pPoint,
                                             const CZaraRect& rectDiagram, CZaraChartSeries* pSeries, int nIndex)
{
    const DAROChartFormatSeries* pFormat = NULL;
    CZaraSize size;
    CZaraPoint P;
    CZaraRect R;
    if (!PrepareDataLabel(pGM, rectDiagram, pPoint, pSeries, nIndex, pFormat, size, P, R))
        return;
    const double w = size.cx;
    const double h = size.cy;
    CZaraRect L;
    // This position centres the label on P; otherwise it goes outside the bubble.
    if (pFormat->m_dataLabelFormat.m_options.m_nPosition == 1) {
        L = CZaraRect(P.x - w / 2.0, P.y - h / 2.0, P.x + w / 2.0, P.y + h / 2.0);
    } else {
        const double a = pSeries->GetDataPointLabelAngle(nIndex) * kBubbleDegrees;
        const double dblRadius = pSeries->GetDataPointScreenPoint(nIndex, CZaraChartBubbleSeries::SCREEN_DIAMETER).x / 2.0;
        const CZaraSize& ratio = m_pChart->GetScaleRatio();
        const double dblMean = (ratio.cx + ratio.cy) / 2.0;
        double d = pSeries->GetDataPointLabelDistance(nIndex);
        if (dblMean != 0.0)
            d /= dblMean;
        // The distance is a share of the radius, so a radius of 40 and a distance of 25 give 50
        // from P.
        const double g = dblRadius + d * dblRadius / 100.0;
        // Angle 0 points straight up and 90 to the right. Half the label's size is added along the
        // same direction so that its near edge, not its middle, lies at distance g: at 90 degrees
        // the left edge is at P.x + g.
        const CZaraPoint c(P.x + g * std::sin(a) + w / 2.0 * std::sin(a), P.y - g * std::cos(a) - h / 2.0 * std::cos(a));
        L = CZaraRect(c.x - w / 2.0, c.y - h / 2.0, c.x + w / 2.0, c.y + h / 2.0);
    }
    FinishDataLabel(pSeries, nIndex, *pFormat, L, P);
}
