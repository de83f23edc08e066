/*
 * Works out where a box plot point lies on screen and draws it there, in the plot and as a small
 * legend key. CalcDataPointScreenRect must have run before OnDrawDiagram draws: it stores a
 * rectangle that gives the box's thickness across the category and the whiskers' reach along the
 * values. OnDrawDiagram takes that rectangle, adds the box, notch and marker positions from the
 * child series, and leaves the actual painting to the chart object. The X axis decides the
 * orientation throughout: a horizontal X axis gives upright boxes, a vertical one gives lying
 * boxes.
 */
#include "CZaraBoxPlotChartImpl.h"

#include "CZaraChartAxis.h"
#include "CZaraChartBoxPlotSeries.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartVisualObject.h"
#include "CZaraPolygonGeometry.h"
#include "ChartAnimationScope.h"
#include "DAROChartFormatSeries.h"
#include "ZaraChartGlobals.h"

// MFC's run-time creation uses the default constructor, which passes a NULL chart to the base, so
// the methods test m_pChart before they use it.
IMPLEMENT_DYNCREATE(CZaraBoxPlotChartImpl, CZaraBaseChartImpl)

namespace {

const int kBoxLook = zara::chart::ELEMENT_SERIES;

// The order of the tests matters: the child series must exist before it is asked for the point,
// and the point must exist before it is asked whether it is empty.
BOOL HasValues(const CZaraChartSeries* pChild, int nIndex)
{
    return pChild != NULL && pChild->GetDataPointAt(nIndex) != NULL && !pChild->IsDataPointEmpty(nIndex);
}

}  // namespace

void CZaraBoxPlotChartImpl::CalcDataPointScreenRect(CZaraChartDataPoint* pPoint, const CZaraRect& /*rectDiagram*/,
                                                    CZaraChartSeries* pSeries, int nIndex)
{
    CZaraChartBoxPlotSeries* pBox = DYNAMIC_DOWNCAST(CZaraChartBoxPlotSeries, pSeries);
    if (pBox == NULL || pPoint == NULL)
        return;
    // Cleared before the remaining tests, so a hidden point or a missing axis leaves an all-zero
    // rectangle, which OnDrawDiagram takes as nothing to draw.
    pPoint->m_rectScreen = CZaraRect();
    const CZaraChartAxis* pX = pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    const CZaraChartSeries* pWhiskers = pBox->GetChildSeries(CZaraChartBoxPlotSeries::CHILD_WHISKERS);
    if (m_pChart == NULL || m_pChart->GetSeriesCountOfKind(NULL) == 0 || pSeries->IsDataPointHidden(nIndex) ||
        pX == NULL || pWhiskers == NULL)
        return;
    const BOOL bVertical = pX->IsVertical();
    const BOOL bGrouped = m_pChart->Resolve3DDiagramFlag();
    const int nGap = pBox->GetGapWidthPercent();
    const int nOverlap = pBox->GetOverlapPercent();
    const double dblUnit = pX->GetMajorUnit();
    // The width on screen of one category unit: a major unit of 2 drawn 80 wide gives 40. A zero
    // major unit gives zero width instead of a division by zero.
    double W = dblUnit != 0.0 ? pX->GetMajorUnitSize() / dblUnit : 0.0;
    if (pX->m_bFixedIntervalMode)
        W = pX->GetFixedIntervalUnit();
    int n = pBox->GetBarGroupCount();
    int i = pBox->m_nBarGroupPosition;
    // A box with its own width or offset, or one that is not grouped, does not share its slot, so
    // the width below is computed for a single box.
    if (pBox->m_bCustomBarWidth || pBox->m_bBarOffset || !bGrouped || n < 1)
        n = 1;
    const int nType = pSeries->GetSeriesType();
    BOOL bRange = nType == CZaraChartSeries::TYPE_RANGE;
    BOOL bStackedOrRange =
        nType == CZaraChartSeries::TYPE_STACKED || nType == CZaraChartSeries::TYPE_STACKED100 || bRange;
    // The gap is a percentage of one box's thickness, and n boxes plus one gap fill the slot. With
    // W 120, two boxes and a gap of 100, h is 12000 / 300 = 40, which leaves 40 for the gap.
    double h = W * 100.0 / (n * 100.0 + nGap);
    const double m = nOverlap / 100.0 * h / 2.0;
    // A custom width is a percentage of the slot, so 50 of W 120 gives 60. With n at 1 and i at 0
    // the grouped shift below becomes -h / 2, which centres the box.
    if (pBox->m_bCustomBarWidth) {
        n = 1;
        h = pBox->m_nCustomBarWidthPercent * W / 100.0;
        i = 0;
        // A box of its own width keeps out of the stacks and ranges.
        bStackedOrRange = FALSE;
        bRange = FALSE;
    }
    CZaraPoint P = pWhiskers->GetDataPointScreenPoint(nIndex, 0);
    const CZaraPoint Q = pWhiskers->GetDataPointScreenPoint(nIndex, 1);
    const double T = n * h;
    const BOOL bCentred = (bStackedOrRange && nOverlap == 100) || !bGrouped;
    // The offset is a percentage of half the slot: with W 120, an offset of 50 moves the box's
    // middle by 30. For a vertical X axis it is subtracted, so a positive offset moves the box up
    // the screen.
    if (pBox->m_bBarOffset) {
        if (bVertical)
            P.y -= h / 2.0 + W / 2.0 * pBox->m_nBarOffsetPercent / 100.0;
        else
            P.x += W / 2.0 * pBox->m_nBarOffsetPercent / 100.0 - h / 2.0;
    } else if (bCentred) {
        // The same formula as above for one box: W 120 and a gap of 100 give 60. P stays where it
        // is here; the finished rectangle is moved back by half its thickness further down.
        n = 1;
        h = W / (nGap / 100.0 + 1.0);
    } else {
        (bVertical ? P.y : P.x) += i * h - T / 2.0;
    }
    const BOOL bValueAxis = pX->IsValueAxis();
    CZaraRect rect;
    // P and Q are the two whisker ends, so the rectangle spans them along the values and h across.
    // On a value axis the thickness is laid on the other side of P.
    if (!bVertical)
        rect = bValueAxis ? CZaraRect(P.x - h, P.y, P.x, Q.y) : CZaraRect(P.x, P.y, P.x + h, Q.y);
    else
        rect = bValueAxis ? CZaraRect(P.x, P.y - h, Q.x, P.y) : CZaraRect(P.x, P.y, Q.x, P.y + h);
    // The whisker ends can come in either order. The adjustments below take left and top as the
    // smaller edges, so the edges are sorted first.
    rect.Normalize();
    // A range whose two ends fall together would have no extent along the values, so it is given
    // one unit. An edge at exactly 0 is left alone.
    if (bRange && !m_pChart->IsChart3D()) {
        if (bVertical && rect.right == rect.left && rect.left != 0.0)
            rect.right += 1.0;
        else if (!bVertical && rect.bottom == rect.top && rect.bottom != 0.0)
            rect.top -= 1.0;
    }
    // P was not shifted for the centred case, so the rectangle moves back by half its thickness:
    // one from 100 to 160 becomes 70 to 130.
    if ((bCentred && !pBox->m_bBarOffset) || !bGrouped) {
        if (bVertical) {
            rect.top -= h / 2.0;
            rect.bottom -= h / 2.0;
        } else {
            rect.left -= h / 2.0;
            rect.right -= h / 2.0;
        }
    } else if (!pBox->m_bBarOffset && n > 1) {
        // References into rect, so the changes below widen the rectangle itself along the category
        // direction.
        double& dblFar = bVertical ? rect.bottom : rect.right;
        double& dblNear = bVertical ? rect.top : rect.left;
        // The outer boxes grow by m on their inner side only, which keeps the group's outer edges
        // in place, and those between grow by half of m on both sides. With an overlap of 50 and h
        // 40, m is 10: boxes at 60 to 100 and 100 to 140 become 60 to 110 and 90 to 140.
        if (i == 0) {
            dblFar += m;
        } else if (i == n - 1) {
            dblNear -= m;
        } else {
            dblFar += m / 2.0;
            dblNear -= m / 2.0;
        }
    }
    pPoint->m_rectScreen = rect;
}

void CZaraBoxPlotChartImpl::DrawCap(CZaraGraphicsManager* pGM, const CZaraPoint& pt, double c, BOOL bHorizontal,
                                    CZaraChartSeries* pSeries, int nIndex)
{
    // Half the cap as a vector, subtracted and added so that pt is the middle: a horizontal cap of
    // 10 at (50, 20) runs from (45, 20) to (55, 20).
    const CZaraPoint d = bHorizontal ? CZaraPoint(c / 2.0, 0.0) : CZaraPoint(0.0, c / 2.0);
    m_pChart->OnDrawChartSeriesLine(pGM, CZaraPoint(pt.x - d.x, pt.y - d.y), CZaraPoint(pt.x + d.x, pt.y + d.y),
                                    pSeries, nIndex);
}

// Draws in layers, where later calls land on top: the body, the centre line, the whiskers, the
// caps and last the marker.
void CZaraBoxPlotChartImpl::OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram,
                                          CZaraChartSeries* pSeries)
{
    CZaraChartBoxPlotSeries* pBox = DYNAMIC_DOWNCAST(CZaraChartBoxPlotSeries, pSeries);
    const CZaraChartAxis* pX = pSeries != NULL ? pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X) : NULL;
    if (m_pChart == NULL || pBox == NULL || pX == NULL || pGM == NULL)
        return;
    // Must stay a named local, so that it lives until the method returns and spans all the drawing
    // below.
    ChartAnimationScope scope(pGM, pSeries, rectDiagram, m_rectClip);
    const BOOL bVerticalBoxes = !pX->IsVertical();
    const CZaraChartSeries* pBoxChild = pBox->GetChildSeries(CZaraChartBoxPlotSeries::CHILD_BOX);
    const CZaraChartSeries* pMarker = pBox->GetChildSeries(CZaraChartBoxPlotSeries::CHILD_MARKER);
    const CZaraChartSeries* pNotch = pBox->GetChildSeries(CZaraChartBoxPlotSeries::CHILD_NOTCH);
    if (pBoxChild == NULL || pMarker == NULL || pNotch == NULL)
        return;
    // Starts as an empty window, so the loop does not run unless GetVisibleWindow sets a range.
    int nFirst = 0;
    int nLast = -1;
    pSeries->GetVisibleWindow(nFirst, nLast);
    for (int i = nFirst; i <= nLast; i++) {
        const CZaraRect R = pSeries->GetDataPointBounds(i);
        const DAROChartFormatSeries* pFormat = pSeries->GetDataPointFormat(i, FALSE);
        // An all-zero rectangle is what CalcDataPointScreenRect leaves for a point without a
        // place. The format is needed for the marker at the end of the loop.
        if ((R.left == 0.0 && R.right == 0.0 && R.top == 0.0 && R.bottom == 0.0) || pFormat == NULL)
            continue;
        CZaraPoint M = pMarker->GetDataPointScreenPoint(i, 0);
        const CZaraPoint V = pSeries->GetDataPointScreenPoint(i, 0);
        const CZaraPoint B0 = pBoxChild->GetDataPointScreenPoint(i, 0);
        const CZaraPoint B1 = pBoxChild->GetDataPointScreenPoint(i, 1);
        CZaraRect box;
        CZaraPoint L0, L1, E0, E1, F0, F1;
        // Coordinates along the values come from the series and its children, those across from
        // the stored bounds. L0 and L1 end the centre line, E0 and E1 are the outer whisker ends,
        // and F0 and F1 are where the whiskers meet the box.
        if (bVerticalBoxes) {
            const double cx = (R.left + R.right) / 2.0;
            box = CZaraRect(R.left, B1.y, R.right, B0.y);
            L0 = CZaraPoint(R.left, V.y);
            L1 = CZaraPoint(R.right, V.y);
            E0 = CZaraPoint(cx, R.bottom);
            E1 = CZaraPoint(cx, R.top);
            F0 = CZaraPoint(cx, B0.y);
            F1 = CZaraPoint(cx, B1.y);
            M = CZaraPoint(cx, M.y);
        } else {
            const double cy = (R.top + R.bottom) / 2.0;
            box = CZaraRect(B0.x, R.top, B1.x, R.bottom);
            L0 = CZaraPoint(V.x, R.top);
            L1 = CZaraPoint(V.x, R.bottom);
            E0 = CZaraPoint(R.left, cy);
            E1 = CZaraPoint(R.right, cy);
            F0 = CZaraPoint(B0.x, cy);
            F1 = CZaraPoint(B1.x, cy);
            M = CZaraPoint(M.x, cy);
        }
        const double dblBoxWidth = bVerticalBoxes ? box.right - box.left : box.bottom - box.top;
        // Without notch values or a positive depth the body is a plain rectangle. Its edges come
        // from two separate points, so they are sorted for this call.
        if (!HasValues(pNotch, i) || pBox->m_nNotchDepthPercent <= 0) {
            m_pChart->OnDrawSeriesElement(pGM, box.Normalized(), pSeries, i, kBoxLook);
        } else {
            const double d = pBox->m_nNotchDepthPercent * dblBoxWidth / 100.0;
            const CZaraPoint N0 = pNotch->GetDataPointScreenPoint(i, 0);
            const CZaraPoint N1 = pNotch->GetDataPointScreenPoint(i, 1);
            CZaraPointsArray points;
            if (bVerticalBoxes) {
                // Pulls the ends of the centre line inwards by the notch depth: a depth of 25 on a
                // box 40 wide moves both by 10. The line drawn later uses the same points and so
                // ends at the notch tips.
                L0.x += d;
                L1.x -= d;
                // The outline goes down the right side and up the left, and the order has to hold
                // or its edges would cross. N1 and N0 are where the notch opens, L1 and L0 its
                // tips.
                const CZaraPoint corners[] = {{box.right, box.top}, {box.right, N1.y}, L1,
                                              {box.right, N0.y},    {box.right, box.bottom}, {box.left, box.bottom},
                                              {box.left, N0.y},     L0,                      {box.left, N1.y},
                                              {box.left, box.top}};
                for (const CZaraPoint& pt : corners)
                    points.Add(pt);
            } else {
                L0.y += d;
                L1.y -= d;
                // The same outline turned: along the bottom edge from right to left, then back
                // along the top edge.
                const CZaraPoint corners[] = {{box.right, box.bottom}, {N1.x, box.bottom}, L1,
                                              {N0.x, box.bottom},      {box.left, box.bottom}, {box.left, box.top},
                                              {N0.x, box.top},         L0,                     {N1.x, box.top},
                                              {box.right, box.top}};
                for (const CZaraPoint& pt : corners)
                    points.Add(pt);
            }
            const CZaraPolygonGeometry notched(points, TRUE);
            m_pChart->OnDrawSeriesElementGeometry(pGM, notched, pSeries, i, kBoxLook);
        }
        m_pChart->OnDrawChartSeriesLine(pGM, L0, L1, pSeries, i);
        // The whiskers stop at the box's edges, so no line runs through its fill.
        m_pChart->OnDrawChartSeriesLine(pGM, E0, F0, pSeries, i);
        m_pChart->OnDrawChartSeriesLine(pGM, F1, E1, pSeries, i);
        if (pBox->m_nWhiskerCapPercent > 0) {
            // Cap length is a percentage of the box's thickness: 50 on a box 40 wide gives 20, or
            // 10 to either side of the whisker.
            const double c = pBox->m_nWhiskerCapPercent * dblBoxWidth / 100.0;
            DrawCap(pGM, E0, c, bVerticalBoxes, pSeries, i);
            DrawCap(pGM, E1, c, bVerticalBoxes, pSeries, i);
        }
        if (HasValues(pMarker, i))
            m_pChart->OnDrawChartSeriesMarker(pGM, M, pFormat->m_marker, pSeries, i, FALSE);
    }
}

void CZaraBoxPlotChartImpl::DrawLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& R,
                                          const DAROChartFormatSeries& /*format*/, CZaraChartSeries* pSeries,
                                          int nIndex)
{
    CZaraChartBoxPlotSeries* pBox = DYNAMIC_DOWNCAST(CZaraChartBoxPlotSeries, pSeries);
    const CZaraChartAxis* pX = pSeries != NULL ? pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X) : NULL;
    if (pGM == NULL || m_pChart == NULL || pSeries == NULL)
        return;
    // A series of another kind, or one without an X axis, has no orientation to follow, so its key
    // is a plain filled rectangle.
    if (pBox == NULL || pX == NULL) {
        m_pChart->OnDrawSeriesElement(pGM, R, pSeries, nIndex, kBoxLook);
        return;
    }
    const double cx = (R.left + R.right) / 2.0;
    const double cy = (R.top + R.bottom) / 2.0;
    const double w = R.right - R.left;
    const double d = R.bottom - R.top;
    // The box takes the middle half of the key's height and the whiskers a quarter each: in a key
    // from 0 to 16 the box runs from 4 to 12 with its centre line at 8.
    if (!pX->IsVertical()) {
        m_pChart->OnDrawSeriesElement(pGM, CZaraRect(R.left, R.top + d / 4.0, R.right, R.bottom - d / 4.0), pSeries,
                                      nIndex, kBoxLook);
        m_pChart->OnDrawChartSeriesLine(pGM, CZaraPoint(R.left, cy), CZaraPoint(R.right, cy), pSeries, nIndex);
        m_pChart->OnDrawChartSeriesLine(pGM, CZaraPoint(cx, R.bottom), CZaraPoint(cx, R.bottom - d / 4.0), pSeries,
                                        nIndex);
        m_pChart->OnDrawChartSeriesLine(pGM, CZaraPoint(cx, R.top + d / 4.0), CZaraPoint(cx, R.top), pSeries, nIndex);
        const double c = pBox->m_nWhiskerCapPercent * w / 100.0;
        // Tested on the computed length, so a zero or negative cap percentage draws no caps.
        if (c > 0.0) {
            DrawCap(pGM, CZaraPoint(cx, R.bottom), c, TRUE, pSeries, nIndex);
            DrawCap(pGM, CZaraPoint(cx, R.top), c, TRUE, pSeries, nIndex);
        }
    } else {
        // The lying form for a vertical X axis: the quarters are taken from the width, and the cap
        // length from the key's height.
        m_pChart->OnDrawSeriesElement(pGM, CZaraRect(R.left + w / 4.0, R.top, R.right - w / 4.0, R.bottom), pSeries,
                                      nIndex, kBoxLook);
        m_pChart->OnDrawChartSeriesLine(pGM, CZaraPoint(cx, R.bottom), CZaraPoint(cx, R.top), pSeries, nIndex);
        m_pChart->OnDrawChartSeriesLine(pGM, CZaraPoint(R.left, cy), CZaraPoint(R.left + w / 4.0, cy), pSeries, nIndex);
        m_pChart->OnDrawChartSeriesLine(pGM, CZaraPoint(R.right - w / 4.0, cy), CZaraPoint(R.right, cy), pSeries,
                                        nIndex);
        const double c = pBox->m_nWhiskerCapPercent * d / 100.0;
        if (c > 0.0) {
            DrawCap(pGM, CZaraPoint(R.left, cy), c, FALSE, pSeries, nIndex);
            DrawCap(pGM, CZaraPoint(R.right, cy), c, FALSE, pSeries, nIndex);
        }
    }
}

void CZaraBoxPlotChartImpl::DrawLegendKeyFormat(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                                               const DAROChartLegendCellFormat& format, CZaraChartSeries* /*pSeries*/,
                                               int /*nIndex*/)
{
    DrawRectLegendKeyFormat(pGM, rectKey, format);
}
