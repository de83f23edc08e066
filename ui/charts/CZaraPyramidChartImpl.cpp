/*
 * Paints the segments of a pyramid series and places their labels. Each data point carries the
 * rectangle of the whole body and the span of its segment; GetSegment unpacks these for painting,
 * bounds and outside labels alike. CalcDataPointScreenRect has to run before the labels are
 * placed, since an inside anchor is the centre of the rectangle it stores. Outside anchors go
 * through AnchorFromEdges and CalcEdgePoints to the sloping side of the body.
 */
#include "CZaraPyramidChartImpl.h"

#include <cmath>

#include "CZaraChartDataPoint.h"
#include "CZaraChartPyramidSeries.h"
#include "CZaraChartVisualObject.h"
#include "CZaraGraphicsManager.h"
#include "ChartAnimationScope.h"
#include "ZaraChartGlobals.h"

IMPLEMENT_DYNCREATE(CZaraPyramidChartImpl, CZaraBaseChartImpl)

namespace {

const double kPyramidPi = 3.14159265358979323846;

// Position 0 is read as 4, beside the segment, so the anchor and the label rectangle work from the
// same choice.
int LabelPosition(const DAROChartFormatSeries& format)
{
    const int nPosition = format.m_dataLabelFormat.m_options.m_nPosition;
    return nPosition == 0 ? 4 : nPosition;
}

}  // namespace

BOOL CZaraPyramidChartImpl::GetSegment(CZaraChartSeries* pSeries, int nIndex, CZaraRect& B, double& t, double& b)
{
    if (pSeries == NULL || nIndex < 0 || nIndex >= pSeries->GetDataPointCount() ||
        pSeries->GetDataPointScreenPointCount(nIndex) < 4)
        return FALSE;
    const CZaraPoint p2 = pSeries->GetDataPointScreenPoint(nIndex, CZaraChartPyramidSeries::SCREEN_TOP_LEFT);
    const CZaraPoint p3 = pSeries->GetDataPointScreenPoint(nIndex, CZaraChartPyramidSeries::SCREEN_BOTTOM_RIGHT);
    // The span is no position: x and y hold the segment's top and bottom as distances below the
    // top of the body.
    const CZaraPoint span = pSeries->GetDataPointScreenPoint(nIndex, CZaraChartPyramidSeries::SCREEN_SPAN);
    B = CZaraRect(p2.x, p2.y, p3.x, p3.y);
    t = span.x;
    b = span.y;
    return TRUE;
}

BOOL CZaraPyramidChartImpl::GetSegmentColors(CZaraChartSeries* pSeries, int nIndex, const CZaraBrush*& pFill,
                                             const CZaraBrush*& pLine)
{
    DAROSeriesColorsRefs refs;
    const DAROChartFormatSeries* pFormat = pSeries->GetColors(refs, nIndex);
    pFill = refs.m_pBrushes[DAROSeriesColors::FILL];
    pLine = refs.m_pBrushes[DAROSeriesColors::OUTLINE];
    return pFormat != NULL && pFill != NULL && pLine != NULL;
}

void CZaraPyramidChartImpl::OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram,
                                          CZaraChartSeries* pSeries)
{
    CZaraChartPyramidSeries* pPyramid = DYNAMIC_DOWNCAST(CZaraChartPyramidSeries, pSeries);
    if (pGM == NULL || pPyramid == NULL)
        return;
    ChartAnimationScope scope(pGM, pSeries, rectDiagram, m_rectClip);
    // From the bottom of the body up.
    CArray<int, int> order;
    pPyramid->GetSegmentOrder(order);
    for (INT_PTR j = order.GetSize() - 1; j >= 0; j--)
        OnDrawSegment(pGM, pSeries, order[j]);
}

void CZaraPyramidChartImpl::OnDrawSegment(CZaraGraphicsManager* pGM, CZaraChartSeries* pSeries, int nIndex)
{
    CZaraChartPyramidSeries* pPyramid = DYNAMIC_DOWNCAST(CZaraChartPyramidSeries, pSeries);
    CZaraRect B;
    double t = 0.0;
    double b = 0.0;
    if (pGM == NULL || pPyramid == NULL || !GetSegment(pSeries, nIndex, B, t, b))
        return;
    const CZaraBrush* pFill = NULL;
    const CZaraBrush* pLine = NULL;
    if (!GetSegmentColors(pSeries, nIndex, pFill, pLine))
        return;
    if (!m_b3D) {
        pGM->DrawPyramid(B, *pFill, *pLine, t, b);
        return;
    }
    CZaraBrush side(*pFill);
    side.MakeDarker(0.3);
    CZaraBrush top(*pFill);
    top.MakeDarker(0.1);
    // The depth is a share of the body's height and the turn a share of half its width: 20 percent
    // of 300 gives 60, and a rotation of 30 degrees on a width of 200 gives 0.5 * 100 = 50.
    const double d = pPyramid->m_nDepthPercent * B.Height() / 100.0;
    const double o = std::sin(pPyramid->m_dblRotation * kPyramidPi / 180.0) * B.Width() / 2.0;
    pGM->Draw3DPyramid(B, d, side, *pFill, *pLine, o, t, b, pPyramid->m_bCircularBase, top);
}

void CZaraPyramidChartImpl::CalcDataPointScreenRect(CZaraChartDataPoint* pPoint, const CZaraRect& /*rectDiagram*/,
                                                    CZaraChartSeries* pSeries, int nIndex)
{
    CZaraRect B;
    double t = 0.0;
    double b = 0.0;
    if (pPoint != NULL && GetSegment(pSeries, nIndex, B, t, b))
        pPoint->m_rectScreen = CZaraRect(B.left, B.top + t, B.right, B.top + b);
}

// Works on the body less the depth at left, right and bottom. By similar triangles the half width
// grows evenly from 0 at the apex to w at the base. With a face 200 wide and 100 high, t = 20 and
// b = 60, tanA is 1, u1 is 20, r is 40 and u is 40, so without depth the points lie 40 to each
// side of the centre, 40 below the top.
void CZaraPyramidChartImpl::CalcEdgePoints(const CZaraRect& B, double d, double o, double t, double b,
                                           CZaraPoint& ptLeft, CZaraPoint& ptRight)
{
    CZaraRect Q(B.left + d, B.top, B.right - d, B.bottom - d);
    const double w = Q.Width() / 2.0;
    // The turn is held within half the width, so for a positive w the depth scales by a factor
    // from 0 to 1: with w = 100 and a turn of 50, a depth of 20 becomes 10.
    if (std::fabs(o) > w)
        o = o < 0.0 ? -w : w;
    if (o != 0.0 && w != 0.0)
        d = d * (w - std::fabs(o)) / w;
    const double y1 = Q.top + std::fmax(t, 0.0);
    // A negative b stands for the base of the front face.
    const double y2 = b < 0.0 ? Q.bottom : Q.top + b;
    double a = 0.0;
    if (Q.Height() != 0.0)
        a = std::atan2(Q.Height(), w);
    else if (w < 0.0)
        a = -kPyramidPi;
    const double dy = y2 - y1;
    const double tanA = std::tan(a);
    const double r = tanA != 0.0 ? std::fabs(dy / tanA) : 0.0;
    // (y1 - top) r / dy, which stays finite for a segment of no height.
    const double u1 = tanA != 0.0 ? std::fabs((y1 - Q.top) / tanA) : 0.0;
    const double u = u1 + r / 2.0;
    double m = (y1 + y2) / 2.0;
    if (y1 > Q.top && Q.Height() != 0.0) {
        // k1 and k2 are the depth shares at the two ends of the segment, and the middle rises by
        // half their mean. With a height of 100, d = 20, t = 20 and b = 60 they are 4 and 12, so m
        // is 36 below the top instead of 40.
        const double k1 = (1.0 - (Q.bottom - y1) / Q.Height()) * d;
        const double k2 = (1.0 - (Q.bottom - y2) / Q.Height()) * d;
        m = (y1 - k1 / 2.0 + y2 - k2 / 2.0) / 2.0;
    }
    const double cx = (Q.left + Q.right) / 2.0;
    ptLeft = CZaraPoint(cx - u, m, 0.0);
    ptRight = CZaraPoint(cx + u, m, 0.0);
}

// Either returns a finished anchor, or sets bOutside and fills d, B, t and b for the caller to
// work out the edge; the returned point then carries no meaning. If the format, the point or the
// segment is lacking, a default point comes back with bOutside FALSE, and the caller takes it as
// final.
CZaraPoint CZaraPyramidChartImpl::AnchorFromEdges(CZaraChartDataPoint* pPoint, CZaraChartPyramidSeries* pSeries,
                                                  int nIndex, double& d, CZaraRect& B, double& t, double& b,
                                                  BOOL& bOutside) const
{
    bOutside = FALSE;
    const DAROChartFormatSeries* pFormat = pSeries != NULL ? pSeries->GetDataPointFormat(nIndex, FALSE) : NULL;
    if (pFormat == NULL || pPoint == NULL)
        return CZaraPoint();
    if (LabelPosition(*pFormat) != 4)
        return pPoint->m_rectScreen.CenterPoint();
    if (!GetSegment(pSeries, nIndex, B, t, b))
        return CZaraPoint();
    d = m_b3D ? pSeries->m_nDepthPercent * B.Height() / 100.0 : 0.0;
    bOutside = TRUE;
    return CZaraPoint();
}

CZaraPoint CZaraPyramidChartImpl::GetDataLabelAnchor(CZaraChartDataPoint* pPoint, CZaraChartSeries* pSeries,
                                                     int nIndex)
{
    CZaraChartPyramidSeries* pPyramid = DYNAMIC_DOWNCAST(CZaraChartPyramidSeries, pSeries);
    double d = 0.0;
    double t = 0.0;
    double b = 0.0;
    CZaraRect B;
    BOOL bOutside = FALSE;
    const CZaraPoint ptInside = AnchorFromEdges(pPoint, pPyramid, nIndex, d, B, t, b, bOutside);
    if (!bOutside)
        return ptInside;
    // bOutside implies a pyramid series, since AnchorFromEdges finds no format without one, so
    // pPyramid needs no test here. A circular base looks the same at any turn, hence the 0.
    const double o = (!m_b3D || pPyramid->m_bCircularBase)
                         ? 0.0
                         : std::sin(pPyramid->m_dblRotation * kPyramidPi / 180.0) * B.Width() / 2.0;
    CZaraPoint ptLeft;
    CZaraPoint ptRight;
    CalcEdgePoints(B, d, o, t, b, ptLeft, ptRight);
    const double a = pSeries->GetDataPointLabelAngle(nIndex);
    return a >= 0.0 && a <= 180.0 ? ptRight : ptLeft;
}

void CZaraPyramidChartImpl::CalcDataLabelRect(CZaraGraphicsManager* pGM, CZaraChartDataPoint* pPoint,
                                              const CZaraRect& D, CZaraChartSeries* pSeries, int nIndex)
{
    CZaraChartPyramidSeries* pPyramid = DYNAMIC_DOWNCAST(CZaraChartPyramidSeries, pSeries);
    if (pPyramid == NULL || pGM == NULL)
        return;
    const DAROChartFormatSeries* pFormat = NULL;
    CZaraSize size;
    CZaraPoint A;
    CZaraRect R;
    if (!PrepareDataLabel(pGM, D, pPoint, pSeries, nIndex, pFormat, size, A, R))
        return;
    const int nPosition = LabelPosition(*pFormat);
    const double r = pSeries->GetDataPointLabelDistance(nIndex);
    const double dblAngle = pSeries->GetDataPointLabelAngle(nIndex);
    const BOOL bRight = dblAngle >= 0.0 && dblAngle < 180.0;
    const double W = pPyramid->GetValueRangeHint().cx;
    const double w = size.cx;
    const double h = size.cy;
    CZaraRect L;
    switch (nPosition) {
    case 2:
    case 3: {
        // The distance is a percentage of the band's height here. In a band from 100 to 200 with r
        // = 10 and a label 20 high, position 2 starts the label at 110 and position 3 at 170.
        const double dblTop = nPosition == 2 ? R.top + R.Height() * r / 100.0 : R.bottom - R.Height() * r / 100.0 - h;
        const double cx = (R.left + R.right) / 2.0;
        L = CZaraRect(cx - w / 2.0, dblTop, cx + w / 2.0, dblTop + h);
        KeepRectInside(R, L, TRUE, TRUE);
        A = L.CenterPoint();
        break;
    }
    case 4: {
        double dblLeft;
        // Aligned labels share one left edge on each side, set by the common width W. Otherwise
        // the gap is measured from the anchor: with A.x = 150, r = 10 and w = 40 a right label
        // spans 160 to 200 and a left one 100 to 140.
        if (pPyramid->m_bAlignLabelsToEdge)
            dblLeft = bRight ? D.right - r - W : D.left + r;
        else
            dblLeft = bRight ? A.x + r : A.x - r - w;
        L = CZaraRect(dblLeft, A.y - h / 2.0, dblLeft + w, A.y + h / 2.0);
        break;
    }
    default:
        // Other positions are left to the base class, and FinishDataLabel below is skipped for
        // them.
        CZaraBaseChartImpl::CalcDataLabelRect(pGM, pPoint, D, pSeries, nIndex);
        return;
    }
    FinishDataLabel(pSeries, nIndex, *pFormat, L, A);
}

void CZaraPyramidChartImpl::DrawLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                                          const DAROChartFormatSeries& /*format*/, CZaraChartSeries* pSeries,
                                          int nIndex)
{
    if (pGM != NULL && m_pChart != NULL && pSeries != NULL)
        m_pChart->OnDrawSeriesElement(pGM, rectKey, pSeries, nIndex, zara::chart::ELEMENT_SERIES);
}

void CZaraPyramidChartImpl::DrawLegendKeyFormat(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                                               const DAROChartLegendCellFormat& format, CZaraChartSeries* /*pSeries*/,
                                               int /*nIndex*/)
{
    DrawRectLegendKeyFormat(pGM, rectKey, format);
}
