/*
 * Lays out and draws flat columns and bars. CalcDataPointScreenRect takes the width of one slot on
 * the X axis, divides it among the bars that share it by gap and overlap percent, and stores the
 * resulting rectangle as the point's bounds. Drawing, label anchors and point alignment all read
 * those bounds back, so the layout has to come first. The same code serves both directions: a
 * vertical X axis swaps the roles of x and y.
 */
#include "CZaraBarChartImpl.h"

#include <cmath>

#include "CZaraChartAxis.h"
#include "CZaraChartBarSeries.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartVisualObject.h"
#include "CZaraGraphicsManager.h"
#include "ChartAnimationScope.h"
#include "ZaraChartGlobals.h"

IMPLEMENT_DYNCREATE(CZaraBarChartImpl, CZaraBaseChartImpl)

namespace {

BOOL IsStacked(int nType)
{
    return nType == CZaraChartSeries::TYPE_STACKED || nType == CZaraChartSeries::TYPE_STACKED100;
}

}  // namespace

// Gives the screen length of one axis unit: a major unit of 2 that is 120 long yields 60. A major
// unit of 0 yields 0 instead of a division by zero. The axis must not be null.
double CZaraBarChartImpl::GetSlotWidth(const CZaraChartAxis* pX)
{
    // Fixed-width intervals give every value its share of one interval.
    if (pX->m_bFixedIntervalMode)
        return pX->GetFixedIntervalUnit();
    const double dblUnit = pX->GetMajorUnit();
    return dblUnit != 0.0 ? pX->GetMajorUnitSize() / dblUnit : 0.0;
}

// Tells whether bars side by side on a vertical X axis run in the opposite order. Pass -1 as the
// count to use the series' own group count; range series and reversed axes answer FALSE.
BOOL CZaraBarChartImpl::IsReversedBarOrder(CZaraChartBarSeries* pSeries, int nCount) const
{
    if (pSeries == NULL || !pSeries->IsVisible() || m_pChart == NULL)
        return FALSE;
    const int nCategory = m_pChart->GetChartCategory();
    const CZaraChartAxis* pX = pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    if ((nCategory != 28 && nCategory != 29) || pX == NULL || !pX->IsVertical() || !m_pChart->Resolve3DDiagramFlag())
        return FALSE;
    const int nType = pSeries->GetSeriesType();
    const BOOL bRange = nType == CZaraChartSeries::TYPE_RANGE;
    if ((IsStacked(nType) || bRange) && pSeries->GetOverlapPercent() == 100)
        return FALSE;
    if (pSeries->m_bBarOffset) {
        nCount = 1;
    } else if (nCount == -1) {
        // A count of 0 is taken as not yet worked out, so it is recalculated before use.
        if (pSeries->GetBarGroupCount() == 0)
            pSeries->RecalcBarGroupCount();
        nCount = pSeries->GetBarGroupCount();
    }
    // A single bar has no order to turn round, except when the series uses a bar offset.
    return !pX->m_bReversed && (nCount > 1 || (pSeries->m_bBarOffset && nCount == 1)) && !bRange;
}

// Places bar k of c bars, each t thick, in a row centred on the point and reaching to the base f.
// With t = 10 and c = 3 the bars start at -15, -5 and 5 from the point. The minimum and maximum
// let the value lie on either side of the base.
CZaraRect CZaraBarChartImpl::CalcBarRect(const CZaraPoint& pt, double t, int k, int c, double f,
                                         BOOL bVerticalX) const
{
    CZaraPoint p = pt;
    const double d = k * t - c * t / 2.0;
    CZaraRect rect;
    if (bVerticalX) {
        p.y += d;
        rect = CZaraRect(std::fmin(f, p.x), p.y, std::fmax(f, p.x), p.y + t);
    } else {
        p.x += d;
        rect = CZaraRect(p.x, std::fmin(f, p.y), p.x + t, std::fmax(f, p.y));
    }
    rect.Normalize();
    return rect;
}

void CZaraBarChartImpl::CalcDataPointScreenRect(CZaraChartDataPoint* pPoint, const CZaraRect& rectDiagram,
                                                CZaraChartSeries* pSeries, int nIndex)
{
    CZaraChartBarSeries* pBar = DYNAMIC_DOWNCAST(CZaraChartBarSeries, pSeries);
    if (pPoint == NULL || pBar == NULL || m_pChart == NULL || m_pChart->GetSeriesCountOfKind(NULL) == 0 ||
        pSeries->IsDataPointHidden(nIndex))
        return;
    const CZaraChartAxis* pX = pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    if (pX == NULL)
        return;
    const BOOL bVertical = pX->IsVertical();
    const BOOL bGrouped = m_pChart->Resolve3DDiagramFlag();
    const int nGap = pBar->GetGapWidthPercent();
    const int nOverlap = pBar->GetOverlapPercent();
    const double W = GetSlotWidth(pX);
    int n = pBar->GetBarGroupCount();
    int i = pBar->m_nBarGroupPosition;
    // In these cases the bar has the slot to itself. Raising n to at least 1 also keeps the
    // divisor below from becoming 0 when the gap is 0.
    if (pBar->m_bCustomBarWidth || pBar->m_bBarOffset || !bGrouped || n < 1)
        n = 1;
    BOOL bStacked = IsStacked(pSeries->GetSeriesType());
    BOOL bRange = pSeries->GetSeriesType() == CZaraChartSeries::TYPE_RANGE;

    // The gap is a percentage of one bar's thickness: a slot of 100 with three bars and a gap of
    // 100 gives bars of 25 and leaves 25 free. An overlap of 20 then makes the margin m 2.5.
    double h = W * 100.0 / (n * 100.0 + nGap);
    const double m = nOverlap / 100.0 * h / 2.0;
    // A custom width is a percentage of the slot, 50 of 100 giving 50. Clearing the stacked and
    // range flags makes the bar start from the base line rather than from screen point 1.
    if (pBar->m_bCustomBarWidth) {
        h = pBar->m_nCustomBarWidthPercent * W / 100.0;
        i = 0;
        bStacked = bRange = FALSE;
    }

    // The base line: the crossing value on the perpendicular axis, or the
    // other end of a stacked segment or range.
    const CZaraChartAxis* pPerpendicular = pX->GetPerpendicularAxis();
    const double C = pPerpendicular != NULL ? pPerpendicular->PointFromValue(pX->GetCrossingValue(), FALSE, TRUE) : 0.0;
    CZaraPoint B = bVertical ? CZaraPoint(C, 0.0) : CZaraPoint(0.0, C);
    if ((bStacked || bRange) && pSeries->GetDataPointScreenPointCount(nIndex) > 1)
        B = pSeries->GetDataPointScreenPoint(nIndex, 1);

    CZaraPoint P = pSeries->GetDataPointScreenPoint(nIndex, 0);
    const double T = n * h;
    // A reference into P: each change to it moves the point from which the rectangle is built
    // further down.
    double& along = bVertical ? P.y : P.x;
    const BOOL bCentred = ((bStacked || bRange) && nOverlap == 100) || !bGrouped;
    if (pBar->m_bBarOffset) {
        // With a slot of 100, an offset of 50 percent and a bar of 40, the bar starts 25 - 20 = 5
        // before the point.
        along -= W / 2.0 * pBar->m_nBarOffsetPercent / 100.0 - h / 2.0;
    } else if (bCentred) {
        // Thickness is worked out again for one bar, so a slot of 100 with a gap of 100 gives 50.
        // P stays on the centre here; the shift by half the thickness follows once the rectangle
        // exists.
        n = 1;
        h = W / (nGap / 100.0 + 1.0);
    } else {
        // The position is mirrored when exactly one of IsChart3D and IsReversedBarOrder holds:
        // with three bars, 0 becomes 2. Three bars of 25 then start at -37.5, -12.5 and 12.5 from
        // the point.
        int j = i;
        if (bVertical && n > 1 && !bRange && (!m_pChart->IsChart3D() != !IsReversedBarOrder(pBar, n)))
            j = n - i - 1;
        along += j * h - T / 2.0;
    }

    CZaraRect rect = bVertical ? CZaraRect(P.x, P.y, B.x, P.y + h) : CZaraRect(P.x, P.y, P.x + h, B.y);
    rect.Normalize();
    // A range whose two ends meet would have no extent to draw, so it is widened to one unit. An
    // edge at 0 is left alone.
    if (bRange && !m_pChart->IsChart3D()) {
        if (bVertical && rect.right == rect.left && rect.left != 0.0)
            rect.right += 1.0;
        else if (!bVertical && rect.bottom == rect.top && rect.bottom != 0.0)
            rect.top -= 1.0;
    }
    // Moves the centred bar back by half its thickness: a bar from 100 to 150 becomes 75 to 125.
    if ((((bStacked || bRange) && nOverlap == 100) && !pBar->m_bBarOffset) || !bGrouped) {
        if (bVertical) {
            rect.top -= h / 2.0;
            rect.bottom -= h / 2.0;
        } else {
            rect.left -= h / 2.0;
            rect.right -= h / 2.0;
        }
    } else if (!pBar->m_bBarOffset && n > 1) {
        // Neighbours overlap (or stand apart) by the overlap margin.
        double& dblFar = bVertical ? rect.bottom : rect.right;
        double& dblNear = bVertical ? rect.top : rect.left;
        // Every bar's thickness changes by m in all: with m = 2.5 the first takes it on its far
        // edge, the last on its near edge and the inner ones 1.25 on both. A negative overlap
        // makes m negative and so opens gaps.
        if (i == 0) {
            dblFar += m;
        } else if (i == n - 1) {
            dblNear -= m;
        } else {
            dblFar += m / 2.0;
            dblNear -= m / 2.0;
        }
    }
    // Clipping applies to flat charts; a 3-D bar keeps its full rectangle. A copy is passed
    // because rect is source and target at once.
    if (!m_pChart->IsChart3D() && rect.Width() != 0.0 && rect.Height() != 0.0) {
        rect.IntersectRect(CZaraRect(rect), rectDiagram.Normalized());
        // The bar leaves the axis line uncovered.
        const double v = pSeries->GetDataPointDisplayValue(nIndex, CZaraChartValue::COMPONENT_Y).GetValue();
        // Trimmed only where an edge still lies exactly on the base line: with C = 300 a positive
        // column's bottom goes from 300 to 299. A stacked segment that starts further out keeps
        // its full length.
        if (bVertical) {
            if (rect.right == C && v < 0.0)
                rect.right -= 1.0;
            else if (rect.left == C && v > 0.0)
                rect.left += 1.0;
        } else {
            if (rect.bottom == C && v > 0.0)
                rect.bottom -= 1.0;
            else if (rect.top == C && v < 0.0)
                rect.top += 1.0;
        }
    }
    pSeries->SetDataPointBounds(nIndex, rect);
}

CZaraPoint CZaraBarChartImpl::GetDataLabelAnchor(CZaraChartDataPoint* pPoint, CZaraChartSeries* pSeries, int nIndex)
{
    const CZaraChartAxis* pX = pSeries != NULL ? pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X) : NULL;
    if (pPoint == NULL || pX == NULL)
        return CZaraPoint();
    const CZaraRect R = pSeries->GetDataPointBounds(nIndex);
    // The label belongs at the middle of the bar's value end, which is the left or bottom edge for
    // a negative value. Zero counts as positive.
    const BOOL bNegative = pSeries->GetDataPointDisplayValue(nIndex, CZaraChartValue::COMPONENT_Y).GetValue() < 0.0;
    if (pX->IsVertical())
        return CZaraPoint(bNegative ? R.left : R.right, (R.top + R.bottom) / 2.0, 0.0);
    return CZaraPoint((R.left + R.right) / 2.0, bNegative ? R.bottom : R.top, 0.0);
}

CZaraPoint CZaraBarChartImpl::AlignToDataPoint(const CZaraPoint& pt, CZaraChartSeries* pSeries, int nIndex,
                                               BOOL /*bErrorBar*/)
{
    const CZaraChartAxis* pX = pSeries != NULL ? pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X) : NULL;
    if (pX == NULL)
        return CZaraPoint();
    // Just the coordinate along the X axis moves to the bar's middle; the value coordinate and z
    // are kept, so something placed at a value stays at it.
    const CZaraRect R = pSeries->GetDataPointBounds(nIndex);
    if (pX->IsVertical())
        return CZaraPoint(pt.x, (R.top + R.bottom) / 2.0, pt.z);
    return CZaraPoint((R.left + R.right) / 2.0, pt.y, pt.z);
}

void CZaraBarChartImpl::OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram,
                                      CZaraChartSeries* pSeries)
{
    if (m_pChart == NULL || pSeries == NULL || pGM == NULL)
        return;
    ChartAnimationScope scope(pGM, pSeries, rectDiagram, m_rectClip);
    int nFirst = 0;
    int nLast = -1;
    pSeries->GetVisibleWindow(nFirst, nLast);
    for (int i = nFirst; i <= nLast; i++) {
        const CZaraRect rect = pSeries->GetDataPointBounds(i);
        // An all-zero rectangle stands for a point without a bar, so nothing is drawn for it.
        if (rect.left == 0.0 && rect.right == 0.0 && rect.top == 0.0 && rect.bottom == 0.0)
            continue;
        m_pChart->OnDrawSeriesElement(pGM, rect, pSeries, i, zara::chart::ELEMENT_SERIES);
    }
}

void CZaraBarChartImpl::DrawLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                                      const DAROChartFormatSeries& /*format*/, CZaraChartSeries* pSeries, int nIndex)
{
    DrawRectLegendKey(pGM, rectKey, pSeries, nIndex);
}

void CZaraBarChartImpl::DrawLegendKeyFormat(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                                            const DAROChartLegendCellFormat& format, CZaraChartSeries* /*pSeries*/,
                                            int /*nIndex*/)
{
    DrawRectLegendKeyFormat(pGM, rectKey, format);
}
