/*
 * Draws a series run by run as straight, stepped or spline lines, and draws its legend key from
 * the live series or from a cell format. Formula curves leave early as one polygon. Straight and
 * stepped runs go through the overridable segment method, which collects the vertices of a filled
 * line in a member array. That array is emptied before a run and read after its closing segment,
 * so the order of the segments decides the outline of the fill.
 */
#include "CZaraLineChartImpl.h"

#include <algorithm>

#include "CZaraChartAxis.h"
#include "CZaraChartBaseFormula.h"
#include "CZaraChartLineSeries.h"
#include "CZaraChartTrendFormula.h"
#include "CZaraChartVisualObject.h"
#include "CZaraGraphicsManager.h"
#include "DAROChartLegendCellFormat.h"
#include "CZaraPolygonGeometry.h"
#include "CZaraSplineGeometry.h"
#include "ChartAnimationScope.h"
#include "ChartLineSnapOff.h"
#include "ZaraChartGlobals.h"

IMPLEMENT_DYNCREATE(CZaraLineChartImpl, CZaraBaseChartImpl)

namespace {

const int kLook = zara::chart::ELEMENT_SERIES;

BOOL IsFilledLine(const CZaraChartSeries* pSeries)
{
    // The cast macro takes a non-const object, hence the const_cast; null or a series of another
    // class yields NULL and counts as not filled.
    const CZaraChartLineSeries* pLine = DYNAMIC_DOWNCAST(CZaraChartLineSeries, const_cast<CZaraChartSeries*>(pSeries));
    return pLine != NULL && pLine->IsFilled();
}

BOOL IsClosedLine(const CZaraChartSeries* pSeries)
{
    const CZaraChartLineSeries* pLine = DYNAMIC_DOWNCAST(CZaraChartLineSeries, const_cast<CZaraChartSeries*>(pSeries));
    return pLine != NULL && pLine->IsClosed();
}

}  // namespace

// The corner keeps one coordinate of each end. With a horizontal X axis, going from (10, 50) to
// (30, 20), type 4 gives (30, 50), along X first, and type 5 gives (10, 20), along the value
// first; a vertical X axis swaps the two.
CZaraPoint CZaraLineChartImpl::GetStepCornerPoint(const CZaraPoint& pt1, const CZaraPoint& pt2, BOOL bVerticalX,
                                                  int nCurveType)
{
    if ((bVerticalX && nCurveType == 4) || (!bVerticalX && nCurveType == 5))
        return CZaraPoint(pt1.x, pt2.y, 0.0);
    return CZaraPoint(pt2.x, pt1.y, 0.0);
}

void CZaraLineChartImpl::OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram,
                                       CZaraChartSeries* pSeries)
{
    if (m_pChart == NULL || pSeries == NULL || pGM == NULL)
        return;
    ChartAnimationScope scope(pGM, pSeries, rectDiagram, m_rectClip);
    const BOOL bClosed = IsClosedLine(pSeries);
    const BOOL bFilled = IsFilledLine(pSeries);

    // A formula is drawn as the polyline of its computed points.
    // Only a trend formula keeps points of its own to draw; another kind
    // that says it has some is drawn as the plain line.
    CZaraChartBaseFormula* pFormula = pSeries->GetTrendFormula();
    const CZaraChartTrendFormula* pTrend =
        pFormula != NULL && pFormula->HasOwnPoints() ? DYNAMIC_DOWNCAST(CZaraChartTrendFormula, pFormula) : NULL;
    if (pTrend != NULL || pSeries->IsFormulaSeries()) {
        // The formula series test comes first here, so the trend formula is dereferenced only when
        // it passed the cast above.
        const CZaraPointsArray& points = pSeries->IsFormulaSeries() ? pSeries->GetVirtualPoints()
                                                                    : pTrend->GetTrendPoints();
        if (points.GetSize() == 0)
            return;
        CZaraPolygonGeometry polygon(points, bClosed);
        m_pChart->OnDrawSeriesElementGeometry(pGM, polygon, pSeries, -1, kLook, !bFilled, FALSE);
        return;
    }

    const ChartLineSnapOff snapOff;
    const int nCurve = pSeries->GetCurveType();
    CArray<int, int> arStarts;
    CArray<int, int> arEnds;
    GetDataPointRanges(pSeries, arStarts, arEnds);
    int nFirstVisible = 0;
    int nLastVisible = -1;
    pSeries->GetVisibleWindow(nFirstVisible, nLastVisible);
    const BOOL bJoin = pSeries->GetEmptyValueMode() == 1;
    for (INT_PTR r = 0; r < arStarts.GetSize(); r++) {
        const int a = arStarts[r];
        const int b = arEnds[r];
        // Segments append to this array, so it starts empty for each run; otherwise a fill would
        // take in the vertices of the run before.
        m_arPoints.RemoveAll();
        // Types 1, 4 and 5 are built from segments, 2 and 3 as one spline per run; another value
        // draws nothing.
        if (nCurve == 1 || nCurve == 4 || nCurve == 5) {
            int nPrev = -1;
            int nFirst = -1;
            int nLast = -1;
            const auto segment = [&](int i, int j) {
                OnDrawLineSegment(pGM, pSeries, i, j, pSeries->GetDataPointAt(i), pSeries->GetDataPointAt(j), nCurve);
            };
            for (int k = a; k <= b; k++) {
                const BOOL bHidden = pSeries->IsDataPointHidden(k);
                // The last visible point starts no segment of its own, so point k + 1 is not
                // looked at; it can still end a bridge over hidden points.
                if (k == nLastVisible) {
                    if (bJoin && !bHidden && nPrev != -1 && nPrev != k) {
                        segment(nPrev, k);
                        nPrev = k;
                    }
                } else if (pSeries->GetDataPointAt(k) != NULL && pSeries->GetDataPointAt(k + 1) != NULL) {
                    // In empty value mode 1 a line bridges hidden points inside a run: with 1
                    // shown, 2 hidden and 3 shown, nPrev is still 1 at k = 3, and a segment from 1
                    // to 3 is drawn.
                    if (bJoin && nPrev != -1 && nPrev != k && !bHidden)
                        segment(nPrev, k);
                    if (!bHidden)
                        nPrev = k;
                    const BOOL bNextHidden = pSeries->IsDataPointHidden(k + 1);
                    if (!bHidden && !bNextHidden)
                        segment(k, k + 1);
                    // nFirst is the first shown point that has a successor, nLast the latest shown
                    // successor; with 0 to 3 shown and 3 last visible they end as 0 and 3, the
                    // ends of the closing segment.
                    if (nFirst == -1 && !bHidden)
                        nFirst = k;
                    if (!bNextHidden)
                        nLast = k + 1;
                }
            }
            if (bClosed && nFirst != -1 && nLast != -1) {
                // For a filled line this call also appends its ends to the array, so it has to
                // come before the fill.
                segment(nLast, nFirst);
                if (bFilled && b > 1) {
                    CZaraPolygonGeometry polygon(m_arPoints, TRUE);
                    m_pChart->OnDrawSeriesElementGeometry(pGM, polygon, pSeries, -1, kLook, FALSE, TRUE);
                }
            }
        } else if (nCurve == 2 || nCurve == 3) {
            CZaraPointsArray points;
            for (int k = a; k <= b; k++) {
                // Hidden points are left out, so the curve passes from the shown point before a
                // gap to the one after it.
                if (!pSeries->IsDataPointHidden(k))
                    points.Add(pSeries->GetDataPointScreenPoint(k, 0));
            }
            if (points.GetSize() == 0)
                continue;
            if (points.GetSize() < 3) {
                CZaraPolygonGeometry polygon(points, bClosed);
                m_pChart->OnDrawSeriesElementGeometry(pGM, polygon, pSeries, -1, kLook, !bFilled, FALSE);
                continue;
            }
            const CZaraPoint& p0 = points[0];
            const CZaraPoint& pn = points[points.GetSize() - 1];
            if (bClosed && (p0.x != pn.x || p0.y != pn.y || p0.z != pn.z))
                points.Add(p0);
            CZaraSplineGeometry spline;
            spline.SetPoints(points, nCurve == 2 ? 0 : 1, bClosed, 0.0, 0.0, 0.0);
            m_pChart->OnDrawSeriesElementGeometry(pGM, spline, pSeries, -1, kLook, !bFilled, FALSE);
        }
    }
}

// Works from the two indices alone; the point arguments are unused. Both halves of a step and the
// straight line take the look of point j. Nothing is drawn when either end is hidden.
void CZaraLineChartImpl::OnDrawLineSegment(CZaraGraphicsManager* pGM, CZaraChartSeries* pSeries, int i, int j,
                                           CZaraChartDataPoint* /*pPoint1*/, CZaraChartDataPoint* /*pPoint2*/,
                                           int nCurveType)
{
    if (m_pChart == NULL || pSeries == NULL || pSeries->IsDataPointHidden(i) || pSeries->IsDataPointHidden(j))
        return;
    const CZaraPoint p1 = pSeries->GetDataPointScreenPoint(i, 0);
    const CZaraPoint p2 = pSeries->GetDataPointScreenPoint(j, 0);
    const BOOL bFilled = IsFilledLine(pSeries);
    if (nCurveType == 4 || nCurveType == 5) {
        const CZaraChartAxis* pX = pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X);
        if (pX == NULL)
            return;
        const CZaraPoint k = GetStepCornerPoint(p1, p2, pX->IsVertical(), nCurveType);
        m_pChart->OnDrawChartSeriesLine(pGM, p1, k, pSeries, j);
        m_pChart->OnDrawChartSeriesLine(pGM, k, p2, pSeries, j);
        if (bFilled) {
            m_arPoints.Add(p1);
            m_arPoints.Add(k);
            m_arPoints.Add(p2);
        }
        return;
    }
    if (pSeries->GetSeriesType() == CZaraChartSeries::TYPE_RANGE) {
        CZaraPoint q1 = pSeries->GetDataPointScreenPoint(i, 1);
        CZaraPoint q2 = pSeries->GetDataPointScreenPoint(j, 1);
        // A second screen point at exactly (0, 0) counts as absent and falls back on the first, so
        // the band narrows to a point at that end.
        if (q1.x == 0.0 && q1.y == 0.0)
            q1 = p1;
        if (q2.x == 0.0 && q2.y == 0.0)
            q2 = p2;
        CZaraPointsArray band;
        // The four corners go round the band in turn. An order of p1, q1, p2, q2 would make its
        // edges cross.
        band.Add(p1);
        band.Add(q1);
        band.Add(q2);
        band.Add(p2);
        CZaraPolygonGeometry polygon(band, TRUE);
        // The band goes first, so that the two border lines are drawn over it.
        m_pChart->OnDrawSeriesElementGeometry(pGM, polygon, pSeries, j, kLook, FALSE, FALSE);
        m_pChart->OnDrawChartSeriesLine(pGM, q1, q2, pSeries, j);
    }
    m_pChart->OnDrawChartSeriesLine(pGM, p1, p2, pSeries, j);
    if (bFilled) {
        m_arPoints.Add(p1);
        m_arPoints.Add(p2);
    }
}

namespace {

// The marker's part of a line key's height: its size, at most 9 either way.
double LineKeyHeight(int nMarkerSize)
{
    // A size of 7 stays 7, 20 becomes 9 and -12 becomes -9; the sign is kept.
    return std::min(std::max(nMarkerSize, -9), 9);
}

// A trend curve of the formula's own points has no markers to show in its
// key; a virtual formula series keeps its markers there.
BOOL DrawsTrendCurve(const CZaraChartSeries* pSeries)
{
    const CZaraChartBaseFormula* pFormula = pSeries != NULL ? pSeries->GetTrendFormula() : NULL;
    return pFormula != NULL && pFormula->HasOwnPoints();
}

// A filled line with more than two points shows its area in the legend.
BOOL HasAreaKey(CZaraChartSeries* pSeries)
{
    const CZaraChartLineSeries* pLine = DYNAMIC_DOWNCAST(CZaraChartLineSeries, pSeries);
    return pLine != NULL && pLine->IsFilled() && pLine->GetDataPointCount() > 2;
}

}  // namespace

CZaraSize CZaraLineChartImpl::GetLegendKeySize(CZaraChartSeries* pSeries, int /*nDataPointIndex*/) const
{
    if (m_pChart == NULL || pSeries == NULL)
        return CZaraSize();
    const CZaraSize& ratio = m_pChart->GetScaleRatio();
    return CZaraSize(28.0 * ratio.cx, LineKeyHeight(pSeries->GetSeriesFormat().m_marker.m_nSize) * ratio.cy);
}

CZaraSize CZaraLineChartImpl::GetLegendKeySizeFormat(const DAROChartLegendCellFormat& format,
                                                  CZaraChartSeries* /*pSeries*/) const
{
    return CZaraSize(28.0 * format.m_sizeScaleRatio.cx, LineKeyHeight(format.m_nMarkerSize) * format.m_sizeScaleRatio.cy);
}

void CZaraLineChartImpl::DrawLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                                       const DAROChartFormatSeries& format, CZaraChartSeries* pSeries, int nIndex)
{
    if (pGM == NULL || m_pChart == NULL || pSeries == NULL)
        return;
    if (HasAreaKey(pSeries)) {
        // The narrowing takes effect on the series, and the returned width is needed to put it
        // back; a return between the two calls would leave the outline narrowed.
        const double dblWidth = NarrowKeyOutline(pSeries, nIndex, rectKey.Height());
        DrawRectLegendKey(pGM, rectKey, pSeries, nIndex);
        RestoreKeyOutline(pSeries, nIndex, dblWidth);
        return;
    }
    DrawLineLegendKey(pGM, rectKey, pSeries, nIndex);
    if (!format.m_marker.m_bShown || DrawsTrendCurve(pSeries) || m_pChart->IsChart3D())
        return;
    // A marker too big for the key shrinks to its height for this key.
    DAROChartFormatMarker marker(format.m_marker);
    const double h = rectKey.Height();
    const CZaraSize size = marker.GetMarkerSize();
    const double o = marker.Outline().GetDrawingWidth();
    // Marker size and outline together must stay below the key's height. m_nSize is unscaled, so
    // the height is divided by the scale: 18 at a scale of 2 gives 9, and a fraction is cut off.
    if (h <= std::max(size.cx, size.cy) + o && marker.m_sizeScaleRatio.cy > 0.0) {
        marker.m_nSize = static_cast<int>(h / marker.m_sizeScaleRatio.cy);
        marker.Outline().m_dblWidth = 1.0;
    }
    const CZaraPoint centre((rectKey.left + rectKey.right) / 2.0, (rectKey.top + rectKey.bottom) / 2.0);
    m_pChart->OnDrawChartSeriesMarker(pGM, centre, marker, pSeries, nIndex, FALSE);
}

void CZaraLineChartImpl::DrawLegendKeyFormat(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                                             const DAROChartLegendCellFormat& format, CZaraChartSeries* pSeries,
                                             int /*nIndex*/)
{
    // The series may be null here: both helpers below accept that and answer FALSE.
    if (pGM == NULL || m_pChart == NULL)
        return;
    const DAROChartFormatLine& line = format.m_keyLine;
    const double dblScale = std::max(line.m_sizeScaleRatio.cx, line.m_sizeScaleRatio.cy);
    const double h = rectKey.Height();
    double w = line.GetDrawingWidth();
    if (h <= w && dblScale > 0.0)
        w = h / dblScale - 2.0;
    if (HasAreaKey(pSeries)) {
        m_pChart->OnDrawChartRect(pGM, rectKey, &format.m_brKeyFill, &line.m_brLine, w, &line.m_strokeStyle);
        return;
    }
    const double y = (rectKey.top + rectKey.bottom) / 2.0;
    pGM->DrawLine(CZaraPoint(rectKey.left, y), CZaraPoint(rectKey.right, y), line.m_brLine, w, &line.m_strokeStyle);
    if (!format.m_bMarkerShown || DrawsTrendCurve(pSeries) || m_pChart->IsChart3D())
        return;
    CZaraSize size(format.m_nMarkerSize * format.m_sizeScaleRatio.cx, format.m_nMarkerSize * format.m_sizeScaleRatio.cy);
    const double o = format.m_markerLine.GetDrawingWidth();
    // Size and outline share the height: at a height of 9 with a size of 10 and an outline of 1
    // the marker becomes 8 by 8.
    if (h <= std::max(size.cx, size.cy) + o)
        size = CZaraSize(h - o, h - o);
    const CZaraPoint centre((rectKey.left + rectKey.right) / 2.0, (rectKey.top + rectKey.bottom) / 2.0);
    m_pChart->OnDrawMarker(pGM, centre, size, format.m_brMarkerFill, format.m_markerLine, format.m_nMarkerShape);
}
