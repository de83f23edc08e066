/*
 * Draws flat area series as filled regions, one for each run of points that GetDataPointRanges
 * reports. For every run OnDrawDiagram collects the upper edge forwards and, for stacked and range
 * series, the lower edge backwards, so that the two join into a single outline; other series are
 * closed along a base line at the origin. The curve type decides whether the edges are straight,
 * stepped or splines, and the fill is painted before the outlines. The remaining methods set point
 * bounds and draw rectangular legend keys with the help of the base class.
 */
#include "CZaraAreaChartImpl.h"

#include "CZaraChartAreaSeries.h"
#include "CZaraChartAxis.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartVisualObject.h"
#include "CZaraComplexGeometry.h"
#include "CZaraGraphicsManager.h"
#include "DAROChartLegendCellFormat.h"
#include "CZaraPolygonGeometry.h"
#include "CZaraSplineGeometry.h"
#include "ChartAnimationScope.h"
#include "ZaraChartGlobals.h"

IMPLEMENT_DYNCREATE(CZaraAreaChartImpl, CZaraBaseChartImpl)

namespace {

// The corner of a step between two edge points.
CZaraPoint StepCorner(const CZaraPoint& v, const CZaraPoint& n, BOOL bVerticalX, int nCurve)
{
    // Curve 4 holds the old value until the next position; curve 5 changes the value at once. On a
    // horizontal X axis, v (10, 40) and n (30, 20) give the corner (30, 40) for curve 4 and (10,
    // 20) for curve 5.
    if (nCurve == 4)
        return bVerticalX ? CZaraPoint(v.x, n.y, 0.0) : CZaraPoint(n.x, v.y, 0.0);
    return bVerticalX ? CZaraPoint(n.x, v.y, 0.0) : CZaraPoint(v.x, n.y, 0.0);
}

// The spline's Bezier segments after the path's current end (the spline's start).
void AddSplineSegments(CZaraComplexGeometry& path, const CZaraSplineGeometry& spline)
{
    const CZaraPointsArray& chain = spline.GetPoints();
    // The chain is a start point followed by triples of two control points and an end point. Seven
    // points make segments at 1 and 4; an incomplete triple at the end is not read. Point 0 is
    // skipped because the path must already stand there.
    for (INT_PTR i = 1; i + 2 < chain.GetSize(); i += 3)
        path.AddBezier(chain[i], chain[i + 1], chain[i + 2]);
}

}  // namespace

void CZaraAreaChartImpl::CalcDataPointScreenRect(CZaraChartDataPoint* pPoint, const CZaraRect& rectDiagram,
                                                 CZaraChartSeries* pSeries, int nIndex)
{
    if (pPoint == NULL || pSeries == NULL)
        return;
    // Cleared first, so bounds from an earlier layout cannot outlive a base call that sets none.
    pSeries->SetDataPointBounds(nIndex, CZaraRect());
    CZaraBaseChartImpl::CalcDataPointScreenRect(pPoint, rectDiagram, pSeries, nIndex);
    if (pSeries->GetDataPointCount() == 2) {
        const CZaraPoint pt = pSeries->GetDataPointScreenPoint(nIndex, 1);
        CZaraRect rect = pSeries->GetDataPointBounds(nIndex);
        // Screen point 1 supplies the right and bottom edges as they come; nothing here normalises
        // the rectangle.
        rect.right = pt.x;
        rect.bottom = pt.y;
        pSeries->SetDataPointBounds(nIndex, rect);
    }
}

void CZaraAreaChartImpl::OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram,
                                       CZaraChartSeries* pSeries)
{
    CZaraChartAreaSeries* pArea = DYNAMIC_DOWNCAST(CZaraChartAreaSeries, pSeries);
    if (m_pChart == NULL || pGM == NULL || pArea == NULL)
        return;
    const CZaraChartAxis* pX = pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    if (pX == NULL || pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_Y) == NULL)
        return;
    // Lives until the method returns, so it spans all the drawing below.
    ChartAnimationScope scope(pGM, pSeries, rectDiagram, m_rectClip);
    // Type 1 draws straight edges, 2 and 3 splines, 4 and 5 steps; any other value draws nothing.
    const int nCurve = pSeries->GetCurveType();
    if (nCurve < 1 || nCurve > 5)
        return;
    const BOOL bVertical = pX->IsVertical();
    const int nType = pSeries->GetSeriesType();
    const BOOL bRange = nType == CZaraChartSeries::TYPE_RANGE;
    // These series bring their own lower edge as screen point 1, so they need no base line.
    const BOOL bTwoSided =
        bRange || nType == CZaraChartSeries::TYPE_STACKED || nType == CZaraChartSeries::TYPE_STACKED100;
    const BOOL bSteps = nCurve == 4 || nCurve == 5;

    CZaraChartValueArray origin;
    origin.SetAt(CZaraChartValue(pArea->GetOrigin().GetValue()), CZaraChartValue::COMPONENT_Y);
    CZaraPoint O = pSeries->ValuesToScreenPoint(origin, 0);
    const CZaraPoint XS = pX->m_ptAxisStart;

    CArray<int, int> arStarts;
    CArray<int, int> arEnds;
    GetDataPointRanges(pSeries, arStarts, arEnds);
    for (INT_PTR r = 0; r < arStarts.GetSize(); r++) {
        const int a = arStarts[r];
        const int b = arEnds[r];
        CZaraPointsArray U;
        CZaraPointsArray W;
        CZaraPoint G0;
        CZaraPoint E;
        BOOL bFirst = TRUE;
        for (int k = a; k <= b; k++) {
            if (pSeries->IsDataPointHidden(k))
                continue;
            CZaraPoint V = pSeries->GetDataPointScreenPoint(k, 0);
            if (bFirst && !bTwoSided) {
                // The base line stays on the axis line's side of the plot.
                if (bVertical) {
                    // On a vertical X axis an origin at x = 20 with the axis line at 50 moves to
                    // 50; on a horizontal one, y = 400 with the axis at 300 moves to 300, as
                    // screen y grows downwards. The moved origin also serves the later runs.
                    if (O.x < XS.x)
                        O.x = XS.x;
                    G0 = CZaraPoint(O.x, V.y, 0.0);
                } else {
                    if (O.y > XS.y)
                        O.y = XS.y;
                    G0 = CZaraPoint(V.x, O.y, 0.0);
                }
            }
            bFirst = FALSE;
            U.Add(V);
            // The corner has to lead to the next shown point, so hidden ones are passed over;
            // after the last shown point of the run no corner is added.
            if (bSteps && k != b) {
                int n = k + 1;
                while (n <= b && pSeries->IsDataPointHidden(n))
                    n++;
                if (n <= b)
                    U.Add(StepCorner(V, pSeries->GetDataPointScreenPoint(n, 0), bVertical, nCurve));
            }
            E = V;
        }
        // A run whose points are all hidden has no start point, and U[0] below would not exist.
        if (U.GetSize() == 0)
            continue;
        const CZaraPoint G1 = bVertical ? CZaraPoint(O.x, E.y, 0.0) : CZaraPoint(E.x, O.y, 0.0);
        if (bTwoSided) {
            // Backwards, so that the lower edge starts below the end of the upper one and the
            // outline does not cross itself.
            for (int k = b; k >= a; k--) {
                if (pSeries->IsDataPointHidden(k))
                    continue;
                const CZaraPoint C = pSeries->GetDataPointScreenPoint(k, 1);
                W.Add(C);
                if (bSteps && k > a) {
                    // P is the earlier point although it is visited later, so the corner matches
                    // the one a forward step would make: P (10, 90) and C (30, 80) give (30, 90)
                    // for curve 4 on a horizontal X axis.
                    const CZaraPoint P = pSeries->GetDataPointScreenPoint(k - 1, 1);
                    W.Add(nCurve == 4 ? (bVertical ? CZaraPoint(P.x, C.y, 0.0) : CZaraPoint(C.x, P.y, 0.0))
                                      : (bVertical ? CZaraPoint(C.x, P.y, 0.0) : CZaraPoint(P.x, C.y, 0.0)));
                }
            }
        }

        // The region filled without outline, then its upper edge (and a
        // range's lower edge) outlined.
        const auto paint = [&](CZaraComplexGeometry& region, const CZaraGeometry& upper, const CZaraGeometry* pLower) {
            // The path arrives at the last upper point, so the base corner below it comes first
            // and the one below the first point second; the other order would cross the region.
            if (!bTwoSided) {
                region.AddLine(G1);
                region.AddLine(G0);
            }
            region.SetClosed(TRUE);
            const int nLook = zara::chart::ELEMENT_SERIES;
            m_pChart->OnDrawSeriesElementGeometry(pGM, region, pSeries, -1, nLook, FALSE, TRUE);
            // Outlined after the fill, which would otherwise cover part of the line, and as a
            // separate geometry, so the sides and the base line get no outline.
            m_pChart->OnDrawSeriesElementGeometry(pGM, upper, pSeries, -1, nLook, TRUE, FALSE);
            if (bRange && pLower != NULL)
                m_pChart->OnDrawSeriesElementGeometry(pGM, *pLower, pSeries, -1, nLook, TRUE, FALSE);
        };
        CZaraComplexGeometry region;
        // Curves 2 and 3 also come here when fewer than three points are left to put a spline
        // through.
        if (nCurve == 1 || bSteps || U.GetSize() < 3) {
            region.SetStartPoint(U[0]);
            for (INT_PTR i = 1; i < U.GetSize(); i++)
                region.AddLine(U[i]);
            for (INT_PTR i = 0; bTwoSided && i < W.GetSize(); i++)
                region.AddLine(W[i]);
            const CZaraPolygonGeometry lower(W, FALSE);
            paint(region, CZaraPolygonGeometry(U, FALSE), W.GetSize() > 0 ? &lower : NULL);
            continue;
        }
        CZaraSplineGeometry upper;
        // Curves 2 and 3 differ just in the second argument. The region starts at the spline's own
        // first point, since AddSplineSegments leaves that one out; U[0] stands in if the chain is
        // empty.
        upper.SetPoints(U, nCurve == 2 ? 0 : 1, FALSE, 0.0, 0.0, 0.0);
        region.SetStartPoint(upper.GetPoints().GetSize() > 0 ? upper.GetPoints()[0] : U[0]);
        AddSplineSegments(region, upper);
        CZaraSplineGeometry lower;
        if (bTwoSided && W.GetSize() >= 3) {
            lower.SetPoints(W, nCurve == 2 ? 0 : 1, FALSE, 0.0, 0.0, 0.0);
            // This line joins the end of the upper spline to the start of the lower one, where the
            // next segments must begin.
            region.AddLine(lower.GetPoints().GetSize() > 0 ? lower.GetPoints()[0] : W[0]);
            AddSplineSegments(region, lower);
        } else {
            for (INT_PTR i = 0; bTwoSided && i < W.GetSize(); i++)
                region.AddLine(W[i]);
        }
        // The lower spline is passed on just when it was given points above.
        paint(region, upper, W.GetSize() >= 3 ? &lower : NULL);
    }
}

CZaraSize CZaraAreaChartImpl::GetLegendKeySize(CZaraChartSeries* /*pSeries*/, int /*nDataPointIndex*/) const
{
    if (m_pChart == NULL)
        return CZaraSize();
    // A scale ratio of 1.5 both ways makes the key 42 x 13.5.
    const CZaraSize& ratio = m_pChart->GetScaleRatio();
    return CZaraSize(28.0 * ratio.cx, 9.0 * ratio.cy);
}

CZaraSize CZaraAreaChartImpl::GetLegendKeySizeFormat(const DAROChartLegendCellFormat& format,
                                                  CZaraChartSeries* /*pSeries*/) const
{
    // The ratio comes from the format, so this size needs no chart.
    return CZaraSize(28.0 * format.m_sizeScaleRatio.cx, 9.0 * format.m_sizeScaleRatio.cy);
}

void CZaraAreaChartImpl::DrawLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                                       const DAROChartFormatSeries& /*format*/, CZaraChartSeries* pSeries, int nIndex)
{
    DrawRectLegendKey(pGM, rectKey, pSeries, nIndex);
}

void CZaraAreaChartImpl::DrawLegendKeyFormat(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                                             const DAROChartLegendCellFormat& format, CZaraChartSeries* /*pSeries*/,
                                             int /*nIndex*/)
{
    DrawRectLegendKeyFormat(pGM, rectKey, format);
}
