/*
 * Draws a funnel series segment by segment and finds the points on a segment's sides where outside
 * labels attach. Both start from the body rectangle and the segment's top and bottom offsets,
 * measured down from the body's top. Drawing passes these to the graphics manager, flat or in 3-D,
 * while label placement works out the sloping side and the straight neck itself, so a change to
 * the drawn shape has to be repeated in CalcEdgePoints.
 */
#include "CZaraFunnelChartImpl.h"

#include <cmath>

#include "CZaraChartFunnelSeries.h"
#include "CZaraGraphicsManager.h"
#include "ChartAnimationScope.h"

IMPLEMENT_DYNCREATE(CZaraFunnelChartImpl, CZaraPyramidChartImpl)

namespace {

const double kFunnelPi = 3.14159265358979323846;

}  // namespace

void CZaraFunnelChartImpl::OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram,
                                         CZaraChartSeries* pSeries)
{
    CZaraChartPyramidSeries* pPyramid = DYNAMIC_DOWNCAST(CZaraChartPyramidSeries, pSeries);
    if (pGM == NULL || pPyramid == NULL)
        return;
    ChartAnimationScope scope(pGM, pSeries, rectDiagram, m_rectClip);
    CArray<int, int> order;
    pPyramid->GetSegmentOrder(order);
    for (INT_PTR j = order.GetSize() - 1; j >= 0; j--)
        OnDrawFunnelSegment(pGM, pSeries, order[j]);
}

void CZaraFunnelChartImpl::OnDrawFunnelSegment(CZaraGraphicsManager* pGM, CZaraChartSeries* pSeries, int nIndex)
{
    CZaraChartFunnelSeries* pFunnel = DYNAMIC_DOWNCAST(CZaraChartFunnelSeries, pSeries);
    CZaraRect B;
    double t = 0.0;
    double b = 0.0;
    if (pGM == NULL || pFunnel == NULL || !GetSegment(pSeries, nIndex, B, t, b))
        return;
    const CZaraBrush* pFill = NULL;
    const CZaraBrush* pLine = NULL;
    if (!GetSegmentColors(pSeries, nIndex, pFill, pLine))
        return;
    const CZaraSize N = pFunnel->m_sizeNeck;
    if (!m_b3D) {
        pGM->DrawFunnel(B, N.cy, N.cx, *pFill, *pLine, t, b);
        return;
    }
    CZaraBrush shade(*pFill);
    shade.MakeDarker(0.2);
    // The depth is a percentage of the body's height: 20 percent of 300 gives 60.
    const double d = pFunnel->m_nDepthPercent * B.Height() / 100.0;
    pGM->Draw3DFunnel(B, d, N.cy, N.cx, *pFill, *pLine, t, b, pFunnel->m_bCircularBase, shade);
}

// Gives the left and right side at the segment's middle height. For a body 200 wide and 100 high,
// a neck of 40 by 20, no depth and offsets 20 and 40, the slope ends at 80, its tangent is 1, and
// the points lie 40 + 20 + 10 = 70 from the centre at height 30.
void CZaraFunnelChartImpl::CalcEdgePoints(const CZaraRect& B, double d, CZaraSize N, double t, double b,
                                          CZaraPoint& ptLeft, CZaraPoint& ptRight)
{
    CZaraRect Q = B;
    // In 3-D half the depth is taken off each end and the heights shrink to match: with a height
    // of 100 and a depth of 20, k is 0.8 and an offset of 50 becomes 40. The neck's width stays.
    if (d >= 1.0 && B.Height() != 0.0) {
        Q.top += d / 2.0;
        Q.bottom -= d / 2.0;
        const double k = Q.Height() / B.Height();
        N.cy *= k;
        t *= k;
        b *= k;
    }
    const double y1 = Q.top + t;
    const double y2 = Q.top + b;
    const double z = Q.bottom - N.cy;
    const double m = (y1 + y2) / 2.0;
    const double cx = (Q.left + Q.right) / 2.0;
    // The middle lies in the neck, where the sides are vertical.
    if (z <= m) {
        ptLeft = CZaraPoint(cx - N.cx / 2.0, m, 0.0);
        ptRight = CZaraPoint(cx + N.cx / 2.0, m, 0.0);
        return;
    }
    // The segment runs from the slope into the neck, so the corner between the two is used.
    if (y2 > z) {
        ptLeft = CZaraPoint(cx - N.cx / 2.0, z, 0.0);
        ptRight = CZaraPoint(cx + N.cx / 2.0, z, 0.0);
        return;
    }
    const double hc = z - Q.top;
    const double r = Q.Width() / 2.0 - N.cx / 2.0;
    double a = 0.0;
    if (hc != 0.0)
        a = std::atan2(hc, r);
    else if (r < 0.0)
        a = -kFunnelPi;
    // With a neck as wide as the body r is 0 and the tangent huge, so the slope adds almost
    // nothing and the sides stay at half the neck's width.
    const double tanA = std::tan(a);
    const double s = tanA != 0.0 ? (y2 - y1) / tanA : 0.0;
    // s (z - y2) / (y2 - y1), which stays finite for a segment of no height.
    const double u2 = (tanA != 0.0 ? (z - y2) / tanA : 0.0) + N.cx / 2.0;
    const double u = u2 + s / 2.0;
    ptLeft = CZaraPoint(cx - u, m, 0.0);
    ptRight = CZaraPoint(cx + u, m, 0.0);
}

CZaraPoint CZaraFunnelChartImpl::GetDataLabelAnchor(CZaraChartDataPoint* pPoint, CZaraChartSeries* pSeries,
                                                    int nIndex)
{
    CZaraChartFunnelSeries* pFunnel = DYNAMIC_DOWNCAST(CZaraChartFunnelSeries, pSeries);
    double d = 0.0;
    double t = 0.0;
    double b = 0.0;
    CZaraRect B;
    BOOL bOutside = FALSE;
    const CZaraPoint ptInside = AnchorFromEdges(pPoint, pFunnel, nIndex, d, B, t, b, bOutside);
    if (!bOutside || pFunnel == NULL)
        return ptInside;
    CZaraPoint ptLeft;
    CZaraPoint ptRight;
    CalcEdgePoints(B, d, pFunnel->m_sizeNeck, t, b, ptLeft, ptRight);
    // The format's own angle, not the point's.
    const DAROChartFormatSeries* pFormat = pSeries->GetDataPointFormat(nIndex, FALSE);
    // Angles from 0 to 180, both included, take the right side; 270 or a negative angle takes the
    // left.
    const double a = pFormat->m_dataLabelFormat.m_options.m_dblAngle;
    return a >= 0.0 && a <= 180.0 ? ptRight : ptLeft;
}
