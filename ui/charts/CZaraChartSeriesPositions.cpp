// Where a series' data points lie on the screen, the window of indexes the
// layout and the drawing work on, and which point lies under the mouse.

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "CZaraBarChartImpl.h"
#include "CZaraBoxPlotChartImpl.h"
#include "CZaraChartAdvancedFormula.h"
#include "CZaraChartAxis.h"
#include "CZaraChartAxisX.h"
#include "CZaraChartBaseFormula.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartErrorBarsSeries.h"
#include "CZaraChartSeries.h"
#include "CZaraChartVisualObject.h"
#include "CZaraLineChartImpl.h"
#include "CZaraLocalResource.h"
#include "DAROChartHitResult.h"
#include "ZaraChartsResource.h"
#include "ZaraGeometryMath.h"
#include "ZaraChartGlobals.h"

namespace {

// Values of the point: its animated display copy while that holds a value.
const CZaraChartValueArray& ShownValues(const CZaraChartDataPoint& point)
{
    // One filled component is enough to choose the display copy as a whole. The two arrays are not
    // mixed, so a component missing from the copy reads as empty even if the stored values have
    // it. The result refers into the point and lives no longer than it.
    const CZaraChartValueArray& display = point.m_arDisplayedValues;
    for (INT_PTR i = 0; i < display.GetSize(); i++) {
        if (!display[i].IsEmpty())
            return display;
    }
    return point.m_arComponentValues;
}

}  // namespace

// The kind of storage decides which array is counted. Indexes run from 0 to this count less one
// for all three kinds.
int CZaraChartSeries::GetDataPointCount() const
{
    if (IsFormulaSeries())
        return static_cast<int>(GetVirtualPoints().GetSize());
    if (IsCompactStorage())
        return static_cast<int>(m_arCompactY.GetSize());
    return static_cast<int>(m_arDataPoints.GetSize());
}

// Yields an inclusive index range, starting from the whole series and narrowed only when the X
// axis allows it. An empty window has nFirst above nLast: a series without points gives 0 and -1,
// and a range wholly to the right of ten points gives 10 and 9. Callers must loop with nFirst <=
// nLast.
void CZaraChartSeries::GetVisibleWindow(int& nFirst, int& nLast) const
{
    const int nCount = GetDataPointCount();
    nFirst = 0;
    nLast = nCount - 1;
    const CZaraChartAxis* pX = m_pAxisX;
    if (pX == NULL || m_pChart == NULL)
        return;
    if (pX->IsIndexedMode() && m_bIndexMode) {
        // Only a range within the points is cast: a zoomed-out or unset range
        // would pass the range of int.
        const double dblMin = pX->GetMinDisplayedValue() - 1.0;
        const double dblMax = pX->GetMaxDisplayedValue();
        if (!std::isfinite(dblMin) || !std::isfinite(dblMax))
            return;
        // A shown range of 5 to 20 over 100 points gives indexes 4 to 20. The caps at nCount and
        // -1 keep a range that misses the points altogether an empty window.
        nFirst = dblMin > 0.0 ? static_cast<int>(std::min(dblMin, static_cast<double>(nCount))) : 0;
        nLast = dblMax < nCount - 1 ? static_cast<int>(std::max(dblMax, -1.0)) : nCount - 1;
        return;
    }
    // A vertical value axis in the X slot is scanned whole.
    if (!pX->IsKindOf(RUNTIME_CLASS(CZaraChartAxisX)) || !pX->IsScaleValid())
        return;
    // X values of their own do not follow the index.
    if (HasXValues())
        return;
    // Here a point without an X stands at its index plus one. Non-finite limits, or a span too
    // wide for an int, leave the whole series selected.
    const double dblMin = pX->GetMinDisplayedValue();
    const double dblMax = pX->GetMaxDisplayedValue();
    if (!std::isfinite(dblMin) || !std::isfinite(dblMax) || dblMax - dblMin > 2147483000.0)
        return;
    // Cut to the indexes before the cast: a range may lie beyond int (time
    // stamps in milliseconds) even where it is narrow.
    const double dblFirst = std::trunc(dblMin) - 2.0;
    // A formula over neighbouring values needs no points beyond the last shown.
    const BOOL bAdvanced = m_pFormula != NULL && m_pFormula->IsKindOf(RUNTIME_CLASS(CZaraChartAdvancedFormula));
    const double dblLast = std::trunc(dblMax) + (bAdvanced ? 0.0 : 2.0);
    // A shown range of 5 to 20 over 100 points becomes indexes 3 to 22, or 3 to 20 under an
    // advanced formula. The spare indexes bring in neighbours just outside the range.
    nFirst = dblFirst > 0.0 ? static_cast<int>(std::min(dblFirst, static_cast<double>(nCount))) : 0;
    nLast = dblLast < nCount - 1.0 ? static_cast<int>(std::max(dblLast, -1.0)) : nCount - 1;
}

// Formula points have one position each, so nPoint is ignored for them. Compact positions are
// worked out on each read, while point objects return what the last layout pass stored. A default
// point stands for no position.
CZaraPoint CZaraChartSeries::GetDataPointScreenPoint(int nIndex, int nPoint) const
{
    if (IsFormulaSeries()) {
        const CZaraPointsArray& points = GetVirtualPoints();
        return nIndex >= 0 && nIndex < points.GetSize() ? points[nIndex] : CZaraPoint();
    }
    const CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    if (pPoint == NULL)
        return CZaraPoint();
    if (IsCompactStorage()) {
        // Compact indexes below m_nCompactFirstIndex have no position. The position count and
        // IsDataPointHidden apply the same limit, and the three must agree.
        if (nIndex < m_nCompactFirstIndex)
            return CZaraPoint();
        if (m_pChart != NULL)
            return GetCompactScreenPoint(nIndex, nPoint);
    }
    if (nPoint < 0 || nPoint >= pPoint->m_arScreenPoints.GetSize())
        return CZaraPoint();
    return pPoint->m_arScreenPoints[nPoint];
}

// The list grows to fit nPoint, so positions may be set in any order. A negative nPoint is
// ignored.
void CZaraChartSeries::SetDataPointScreenPoint(int nIndex, int nPoint, const CZaraPoint& pt)
{
    CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    if (pPoint != NULL && nPoint >= 0)
        pPoint->m_arScreenPoints.SetAtGrow(nPoint, pt);
}

// An object point with an empty list counts as hidden until a layout pass or
// SetDataPointScreenPoint fills it again.
void CZaraChartSeries::ClearDataPointScreenPoints(int nIndex)
{
    CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    if (pPoint != NULL)
        pPoint->m_arScreenPoints.RemoveAll();
}

int CZaraChartSeries::GetDataPointScreenPointCount(int nIndex) const
{
    // Compact storage keeps no position list, so the count is derived: one position for the value
    // and a second when sizes are stored as well.
    if (IsCompactStorage()) {
        if (nIndex < m_nCompactFirstIndex || nIndex >= m_arCompactY.GetSize() || IsCompactYEmpty(nIndex))
            return 0;
        return m_arCompactSize.IsEmpty() ? 1 : 2;
    }
    const CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    return pPoint == NULL ? 1 : static_cast<int>(pPoint->m_arScreenPoints.GetSize());
}

// Hidden means without a screen position, whereas IsDataPointEmpty asks about values. A point
// whose value could not be converted to the screen is hidden but not empty.
BOOL CZaraChartSeries::IsDataPointHidden(int nIndex) const
{
    if (IsFormulaSeries())
        return nIndex < 0 || nIndex >= GetVirtualPoints().GetSize();
    if (IsCompactStorage())
        return nIndex < m_nCompactFirstIndex || nIndex >= m_arCompactY.GetSize() || IsCompactYEmpty(nIndex);
    const CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    return pPoint == NULL || pPoint->m_arScreenPoints.GetSize() == 0;
}

BOOL CZaraChartSeries::IsDataPointEmpty(int nIndex) const
{
    const CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    if (pPoint == NULL)
        return TRUE;
    // Looks at the stored values, not at the animated display copy, so a running animation does
    // not change the answer. A point with no components at all counts as empty.
    for (INT_PTR i = 0; i < pPoint->m_arComponentValues.GetSize(); i++) {
        if (!pPoint->m_arComponentValues[i].IsEmpty())
            return FALSE;
    }
    return TRUE;
}

CZaraChartValue CZaraChartSeries::GetDataPointDisplayValue(int nIndex, int nComponent) const
{
    const CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    return pPoint == NULL ? CZaraChartValue() : ShownValues(*pPoint).GetAtOrEmpty(nComponent);
}

// When the layout is kept by index, the rectangle comes from a map and not from the point.
// SetDataPointBounds makes the same choice, and the two must stay in step or stored bounds would
// not be found again.
CZaraRect CZaraChartSeries::GetDataPointBounds(int nIndex) const
{
    if (KeepsLayoutByIndex()) {
        CZaraRect rect;
        return m_mapBounds.Lookup(nIndex, rect) ? rect : CZaraRect();
    }
    const CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    return pPoint == NULL ? CZaraRect() : pPoint->m_rectScreen;
}

void CZaraChartSeries::SetDataPointBounds(int nIndex, const CZaraRect& rect)
{
    if (KeepsLayoutByIndex()) {
        m_mapBounds.SetAt(nIndex, rect);
        return;
    }
    CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    if (pPoint != NULL)
        pPoint->m_rectScreen = rect;
}

// Both axes must be bound. Otherwise a default rectangle is returned, and that is what
// HitTestDataPoint then tests against.
CZaraRect CZaraChartSeries::GetAxesRect() const
{
    if (m_pAxisX == NULL || m_pAxisY == NULL)
        return CZaraRect();
    return (m_pAxisY->GetAxisID() >= 11 ? m_pAxisY : m_pAxisX)->GetPlotAreaRect();
}

// Returns FALSE for an empty value or a coordinate that is not finite, but writes pt either way.
// It uses m_pChart unchecked, so callers make sure that there is a chart.
BOOL CZaraChartSeries::ToScreen(const CZaraChartValueArray& values, int nIndex, CZaraPoint& pt)
{
    BOOL bEmpty = FALSE;
    pt = m_pChart->ChartValuesToScreenPoint(values, nIndex, bEmpty, this);
    return !bEmpty && std::isfinite(pt.x) && std::isfinite(pt.y);
}

// Picks the window of indexes, runs the pass for the series type over it and then places the error
// bars. The passes store their results in each point's m_arScreenPoints, which the drawing and the
// hit test read afterwards.
void CZaraChartSeries::CalcScreenPositions(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram)
{
    if (m_pChart == NULL)
        return;
    // A formula with points of its own does its own calculation, and neither the passes nor the
    // error bars below are run for it.
    if (m_pFormula != NULL && m_pFormula->HasOwnPoints()) {
        m_pFormula->Calculate();
        return;
    }
    int nFirst = 0;
    int nLast = -1;
    GetVisibleWindow(nFirst, nLast);
    // Compact values and stock records are placed when they are read.
    if (IsCompact())
        nLast = nFirst - 1;
    // For compact data the window is empty by now, so the passes that take it have nothing to loop
    // over. A type without a case places no points, yet its error bars are still handled.
    switch (m_nSeriesType) {
    case TYPE_SIMPLE:
        CalcScreenPositionsSimple(nFirst, nLast);
        break;
    case TYPE_RANGE:
        CalcScreenPositionsRange(nFirst, nLast);
        break;
    case TYPE_STACKED:
        CalcScreenPositionsStacked(nFirst, nLast, FALSE);
        break;
    case TYPE_STACKED100:
        // Percentages need every column, not only the shown ones.
        CalcScreenPositionsStacked(0, GetDataPointCount() - 1, TRUE);
        break;
    default:
        break;
    }
    if (m_pErrorBars == NULL)
        return;
    // A range already spans its two values: its bars are not placed.
    if (m_nSeriesType == TYPE_RANGE)
        m_pErrorBars->ClearScreenPositions();
    else
        m_pErrorBars->CalcScreenPositions(pGM, rectDiagram);
}

// Finds the window itself, for callers that have none. The chart must be checked here too, as
// CalcScreenPositions is not on this path.
void CZaraChartSeries::CalcScreenPositionsSimple(CZaraGraphicsManager* /*pGM*/, const CZaraRect& /*rectDiagram*/)
{
    if (m_pChart == NULL)
        return;
    int nFirst = 0;
    int nLast = -1;
    GetVisibleWindow(nFirst, nLast);
    CalcScreenPositionsSimple(nFirst, nLast);
}

void CZaraChartSeries::CalcScreenPositionsSimple(int nFirst, int nLast)
{
    for (int i = nFirst; i <= nLast; i++) {
        CZaraChartDataPoint* pPoint = GetDataPointAt(i);
        if (pPoint == NULL)
            continue;
        // The old position goes first, so a point whose conversion now fails ends up hidden and
        // does not stay at its former place.
        pPoint->m_arScreenPoints.RemoveAll();
        CZaraPoint pt;
        if (ToScreen(ShownValues(*pPoint), i, pt))
            pPoint->m_arScreenPoints.Add(pt);
    }
}

// Each point gets two positions: its Y value at index 0 and the far end of the range, Y plus size,
// at index 1.
void CZaraChartSeries::CalcScreenPositionsRange(int nFirst, int nLast)
{
    for (int i = nFirst; i <= nLast; i++) {
        CZaraChartDataPoint* pPoint = GetDataPointAt(i);
        if (pPoint == NULL || IsDataPointEmpty(i))
            continue;
        pPoint->m_arScreenPoints.RemoveAll();
        const CZaraChartValue y = GetDataPointDisplayValue(i, CZaraChartValue::COMPONENT_Y);
        const CZaraChartValue x = GetDataPointDisplayValue(i, CZaraChartValue::COMPONENT_X);
        CZaraChartValue s = GetDataPointDisplayValue(i, CZaraChartValue::COMPONENT_SIZE);
        // Without a size the X value serves as the extent: Y 3 and X 5 span 3 to 8. In a 3D area a
        // negative size is turned round, so Y 10 with size -4 reaches 14 there and 6 elsewhere.
        if (s.IsEmpty())
            s = x;
        else if (m_nCategory == zara::chart::CATEGORY_AREA_3D && s.GetValue() < 0.0)
            s = CZaraChartValue(-s.GetValue());
        CZaraChartValueArray values;
        values.SetAt(CZaraChartValue(y.GetValue() + s.GetValue()), CZaraChartValue::COMPONENT_Y);
        values.SetAt(x, CZaraChartValue::COMPONENT_X);
        CZaraPoint ptTop;
        ToScreen(values, i, ptTop);
        values.SetAt(y, CZaraChartValue::COMPONENT_Y);
        CZaraPoint ptValue;
        ToScreen(values, i, ptValue);
        // Index 1 is written first because SetAtGrow makes the list two long. SetAt does not grow
        // an array and would fail on index 0 of the list just cleared.
        pPoint->m_arScreenPoints.SetAtGrow(1, ptTop);
        pPoint->m_arScreenPoints.SetAt(0, ptValue);
    }
}

// Each point gets the top of its part of the stack at index 0 and the base it stands on at index
// 1. The chart's drawing class decides what counts as the base.
void CZaraChartSeries::CalcScreenPositionsStacked(int nFirst, int nLast, BOOL bPercent)
{
    const CZaraBaseChartImpl* pImpl = GetChartImpl();
    const BOOL bBars = pImpl != NULL && (pImpl->IsKindOf(RUNTIME_CLASS(CZaraBarChartImpl)) ||
                                         pImpl->IsKindOf(RUNTIME_CLASS(CZaraBoxPlotChartImpl)));
    const BOOL bLine = pImpl != NULL && pImpl->IsKindOf(RUNTIME_CLASS(CZaraLineChartImpl));
    for (int i = nFirst; i <= nLast; i++) {
        CZaraChartDataPoint* pPoint = GetDataPointAt(i);
        if (pPoint == NULL)
            continue;
        pPoint->m_arScreenPoints.RemoveAll();
        const CZaraChartValue y = GetDataPointDisplayValue(i, CZaraChartValue::COMPONENT_Y);
        // With a non-zero m_nEmptyValueMode an empty Y is left without positions, and since the
        // list was cleared above the point is hidden. With mode 0 it takes its part in the stack.
        if (y.IsEmpty() && m_nEmptyValueMode != 0)
            continue;
        // A stack grows with the series below it; percentages keep the
        // column's whole total while this series grows into it.
        double dblBefore, dblPositive, dblNegative, dblTotal, dblAll;
        SumStacked(i, dblBefore, dblPositive, dblNegative, dblTotal, dblAll, !bPercent);
        double v = y.GetValue();
        if (m_nCategory == zara::chart::CATEGORY_AREA_3D && v < 0.0)
            v = -v;
        double dblBase, dblTop;
        if (!bPercent) {
            // Bars stack negative and positive values apart: -5 on a negative sum of -10 runs from
            // -10 to -15, whatever the positive sum is. Other charts start from the plain running
            // sum below.
            dblBase = bBars ? (v < 0.0 ? dblNegative : dblPositive) : dblBefore;
            dblTop = dblBase + v;
        } else if (dblTotal == 0.0) {
            // A column whose total is zero has no percentages. Both ends are put at 0, which also
            // avoids the division.
            dblBase = dblTop = 0.0;
        } else {
            // The negative part is divided by the size of the total, without its sign, so it stays
            // below zero even where the column's total is negative.
            const double t = std::fabs(dblTotal);
            if (bBars) {
                // A bar of 30 on a positive sum of 20, in a column totalling 200, runs from 20 *
                // 100 / 200 = 10 to 50 * 100 / 200 = 25.
                dblBase = v < 0.0 ? dblNegative * 100.0 / t : dblPositive * 100.0 / dblTotal;
                dblTop = v < 0.0 ? (v + dblNegative) * 100.0 / t : (v + dblPositive) * 100.0 / dblTotal;
            } else {
                // A line has no body to fill, so its base equals its top. For the others the base
                // is the share reached by the series below.
                dblBase = (bLine ? dblBefore + v : dblBefore) * 100.0 / dblTotal;
                dblTop = (dblBefore + v) * 100.0 / dblTotal;
            }
            // With mixed signs the total can be smaller than one of its parts, and a share would
            // pass 100. A sum of 150 against a total of 120 gives 125 and is cut to 100.
            const auto clamp = [](double d) { return d < -100.0 ? -100.0 : (d > 100.0 ? 100.0 : d); };
            dblBase = clamp(dblBase);
            dblTop = clamp(dblTop);
        }
        CZaraChartValueArray values;
        // Works on a copy of the shown values, so X and the other components still take part in
        // the conversion while only Y is swapped for the base and then the top. The point's own
        // values stay as they are.
        values.Copy(ShownValues(*pPoint));
        values.SetAt(CZaraChartValue(dblBase), CZaraChartValue::COMPONENT_Y);
        CZaraPoint ptBase;
        ToScreen(values, i, ptBase);
        values.SetAt(CZaraChartValue(dblTop), CZaraChartValue::COMPONENT_Y);
        CZaraPoint ptTop;
        ToScreen(values, i, ptTop);
        pPoint->m_arScreenPoints.SetAtGrow(1, ptBase);
        pPoint->m_arScreenPoints.SetAt(0, ptTop);
    }
}

CZaraSize CZaraChartSeries::GetDataPointHitMargin(const DAROChartFormatMarker& marker) const
{
    // Without a marker (none shown, or the plain drawing, which shows none)
    // the chart's spacing keeps thin lines and points reachable.
    return marker.m_bShown && !m_pChart->m_thumbnailMode ? marker.GetMarkerSize()
                                                         : m_pChart->GetDataPointSpacing(TRUE);
}

// A position outside the plot area is turned down before any point is looked at. On a hit only the
// hit code and m_nIndex2 are written, and on a miss pHit is left as it came.
BOOL CZaraChartSeries::HitTestDataPoint(const CZaraPoint& pt, DAROChartHitResult* pHit)
{
    if (m_pChart == NULL || pHit == NULL || !GetAxesRect().Normalized().PtInRect(pt))
        return FALSE;
    int nFirst = 0;
    int nLast = -1;
    GetVisibleWindow(nFirst, nLast);
    // Runs from the last point to the first, so where two points overlap the one with the higher
    // index is reported.
    for (int i = nLast; i >= nFirst; i--) {
        const DAROChartFormatSeries* pFormat = GetDataPointFormat(i, FALSE);
        // Empty and hidden points may still have bounds from an earlier layout, so they are passed
        // over before the rectangle is read.
        if (GetDataPointAt(i) == NULL || IsDataPointEmpty(i) || pFormat == NULL || IsDataPointHidden(i))
            continue;
        CZaraRect rect = GetDataPointBounds(i).Normalized();
        rect.InflateRect(GetDataPointHitMargin(pFormat->m_marker));
        rect.Normalize();
        if (rect.PtInRect(pt)) {
            pHit->m_dwHitCode = CZaraChartVisualObject::HIT_DATA_POINT;
            pHit->m_nIndex2 = i;
            return TRUE;
        }
    }
    return FALSE;
}

// An angle of -1 on the point means that it has none of its own, and the format decides. So -1
// itself cannot be set as an angle for a single point.
double CZaraChartSeries::GetDataPointLabelAngle(int nIndex) const
{
    const CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    if (pPoint == NULL)
        return 0.0;
    if (pPoint->m_nLabelAngle != -1)
        return pPoint->m_nLabelAngle;
    return GetDataPointFormatConst(nIndex)->m_dataLabelFormat.m_options.m_dblAngle;
}

// DBL_MAX on the point marks a distance that was not set, and the format's own is used. The larger
// scale counts: distance 12 with scales 1.5 and 2 gives 24.
double CZaraChartSeries::GetDataPointLabelDistance(int nIndex) const
{
    const CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    if (pPoint == NULL)
        return 0.0;
    const DAROChartFormatSeries* pFormat = pPoint->GetFormat() != NULL ? pPoint->GetFormat() : &m_formatSeries;
    const DAROChartDataLabelOptions& options = pFormat->m_dataLabelFormat.m_options;
    // Distances are kept unscaled (the label arrangement stores its finds
    // divided by the scale) and grow with the labels.
    const double d = pPoint->m_dblLabelDistance != DBL_MAX ? pPoint->m_dblLabelDistance : options.m_dblDistance;
    const CZaraSize& scale = options.m_sizeScaleRatio;
    return d * std::max(scale.cx, scale.cy);
}

BOOL CZaraChartSeries::SetDataPointLabelRect(int nIndex, const CZaraRect& rect)
{
    if (KeepsLayoutByIndex()) {
        m_mapLabelRects.SetAt(nIndex, rect);
        return TRUE;
    }
    CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    if (pPoint == NULL)
        return FALSE;
    pPoint->m_rectLabel = rect;
    return TRUE;
}

// A point object gives its rectangle only while its label is marked as placed. A rectangle left
// from an earlier arrangement is therefore not returned after SetDataPointLabelPlaced with FALSE.
CZaraRect CZaraChartSeries::GetDataPointLabelRect(int nIndex) const
{
    if (KeepsLayoutByIndex()) {
        CZaraRect rect;
        return m_mapLabelRects.Lookup(nIndex, rect) ? rect : CZaraRect();
    }
    const CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    return pPoint != NULL && pPoint->m_bLabelPlaced ? pPoint->m_rectLabel : CZaraRect();
}

// The map records only the labels that are not placed. Placing one removes its key, so an index
// that was never mentioned counts as placed.
void CZaraChartSeries::SetDataPointLabelPlaced(int nIndex, BOOL bPlaced)
{
    if (KeepsLayoutByIndex()) {
        if (bPlaced)
            m_mapLabelsUnplaced.RemoveKey(nIndex);
        else
            m_mapLabelsUnplaced.SetAt(nIndex, TRUE);
        return;
    }
    if (CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex))
        pPoint->m_bLabelPlaced = bPlaced;
}

BOOL CZaraChartSeries::IsDataPointLabelPlaced(int nIndex) const
{
    if (KeepsLayoutByIndex()) {
        BOOL bUnplaced = FALSE;
        // The key alone decides. The value found with it is not looked at.
        return !m_mapLabelsUnplaced.Lookup(nIndex, bUnplaced);
    }
    const CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    return pPoint != NULL && pPoint->m_bLabelPlaced;
}

// By index, the first two points are packed into one rectangle as opposite corners, and the third
// has its own map. That rectangle must not be normalised, since swapping its edges would mix up
// the two points. Only x and y of the first two are kept.
BOOL CZaraChartSeries::SetDataPointLabelLine(int nIndex, const CZaraPoint& pt1, const CZaraPoint& pt2,
                                             const CZaraPoint& pt3)
{
    if (KeepsLayoutByIndex()) {
        m_mapLabelLines.SetAt(nIndex, CZaraRect(pt1.x, pt1.y, pt2.x, pt2.y));
        m_mapLabelLineEnds.SetAt(nIndex, pt3);
        return TRUE;
    }
    CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    if (pPoint == NULL)
        return FALSE;
    pPoint->m_ptScreen1 = pt1;
    pPoint->m_ptScreen2 = pt2;
    pPoint->m_ptScreen3 = pt3;
    return TRUE;
}

// The order of the parameters differs from the setter: ptNear receives its pt1, ptPoint its pt2
// and ptFar its pt3. By index the answer is TRUE even if no line was stored, with default points
// as the result.
BOOL CZaraChartSeries::GetDataLabelLinePoints(int nIndex, CZaraPoint& ptPoint, CZaraPoint& ptNear,
                                              CZaraPoint& ptFar) const
{
    if (KeepsLayoutByIndex()) {
        CZaraRect rect;
        m_mapLabelLines.Lookup(nIndex, rect);
        ptNear = CZaraPoint(rect.left, rect.top, 0.0);
        ptPoint = CZaraPoint(rect.right, rect.bottom, 0.0);
        ptFar = CZaraPoint();
        m_mapLabelLineEnds.Lookup(nIndex, ptFar);
        return TRUE;
    }
    const CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    if (pPoint == NULL)
        return FALSE;
    ptNear = pPoint->m_ptScreen1;
    ptPoint = pPoint->m_ptScreen2;
    ptFar = pPoint->m_ptScreen3;
    return TRUE;
}

CString CZaraChartSeries::GetDataPointCategory(int nIndex) const
{
    const CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    return pPoint != NULL ? pPoint->GetCategoryName() : CString();
}

// Appends to strText without clearing it, so the caller decides what stands before the label. The
// bits of nContent choose the parts, and their order is fixed by the code below. With 0x407, index
// 2, name A, category B, Y shown as 5 and a comma separator, the text added is "3: A,B,5".
BOOL CZaraChartSeries::FormatDataLabel(int nIndex, int nContent, CString& strText) const
{
    if (m_pAxisX == NULL)
        return FALSE;
    const DAROChartFormatSeries* pFormat = const_cast<CZaraChartSeries*>(this)->GetDataPointFormat(nIndex, FALSE);
    const DAROChartDataLabelOptions& options =
        (pFormat != NULL ? pFormat : &m_formatSeries)->m_dataLabelFormat.m_options;
    const CString strFormat = zara::chart::ValueFormatOrDefault(options.m_strNumberFormat);
    const int n = nIndex + 1;
    BOOL bSeparator = FALSE;
    // Writes the separator before a part and only once an earlier part was written, so an empty
    // part leaves no doubled or trailing separator.
    const auto append = [&](const CString& strPart) {
        if (strPart.IsEmpty())
            return;
        if (bSeparator)
            strText += options.m_strSeparator;
        strText += strPart;
        bSeparator = TRUE;
    };
    CString strPart;
    // The number brings its own colon and does not set bSeparator, so the part after it follows
    // without a separator. When the number is the only content, the colon is left out too.
    if (nContent & 0x400) {
        strPart.Format(L"%d", n);
        strText += strPart;
        if (nContent != 0x400)
            strText += L": ";
    }
    if ((nContent & 0x001) && !GetName().IsEmpty()) {
        strText += GetName();
        bSeparator = TRUE;
    }
    // A point without a category gets the axis label for its one-based number.
    if (nContent & 0x002) {
        strPart = GetDataPointCategory(nIndex);
        if (strPart.IsEmpty())
            m_pAxisX->GetDisplayedLabel(n, strPart);
        append(strPart);
    }
    if (nContent & 0x010) {
        // A date axis writes its own text, even for a point without an X.
        const CZaraChartValue x = GetDataPointValue(nIndex, CZaraChartValue::COMPONENT_X);
        if (m_pAxisX->m_bDateValues)
            m_pAxisX->GetDisplayedLabel(x.GetValue(), strPart);
        else if (x.IsEmpty())
            strPart.Format(L"%d", n);
        else
            strPart.Format(strFormat, x.GetValue());
        append(strPart);
    }
    // Content 0 means that nothing was chosen, and the label then shows the Y value.
    if ((nContent & 0x004) || nContent == 0) {
        strPart.Format(strFormat, GetDataPointValue(nIndex, CZaraChartValue::COMPONENT_Y).GetValue());
        append(strPart);
    }
    // This percentage is read from the X component and printed as it stands, not multiplied by
    // 100: 12.34 becomes "12.3%".
    if (nContent & 0x008) {
        const CZaraChartValue p = GetDataPointValue(nIndex, CZaraChartValue::COMPONENT_X);
        if (p.IsEmpty())
            strPart = L"0%";
        else
            strPart.Format(L"%.1f%%", p.GetValue());
        append(strPart);
    }
    // The size is written by the X axis, in that axis's own label style. Without a size the part
    // is left out, separator included.
    if (nContent & 0x020) {
        const CZaraChartValue size = GetDataPointValue(nIndex, CZaraChartValue::COMPONENT_SIZE);
        if (!size.IsEmpty()) {
            m_pAxisX->GetDisplayedLabel(size.GetValue(), strPart);
            append(strPart);
        }
    }
    return TRUE;
}

// Unlike FormatDataLabel this clears strText first. It also reads the content bits from the text
// options, where 0x002 stands for the point number and 0x001 for the value.
BOOL CZaraChartSeries::FormatValueLabel(int nIndex, CString& strText, int nDecimals) const
{
    strText.Empty();
    const DAROChartFormatSeries* pFormat = const_cast<CZaraChartSeries*>(this)->GetDataPointFormat(nIndex, FALSE);
    const DAROChartDataPointTextOptions& options = (pFormat != NULL ? pFormat : &m_formatSeries)->m_textOptions;
    const CString strFormat = zara::chart::ValueFormatOrDefault(options.m_strNumberFormat);
    if (options.m_nContent & 0x002) {
        strText.Format(L"%d", nIndex + 1);
        if (options.m_nContent != 0x002)
            strText += L": ";
    }
    // Content 0 falls back to the value. An empty Y under a non-zero m_nEmptyValueMode ends here,
    // and a number written before it stays, as "5: " for index 4.
    if ((options.m_nContent & 0x001) || options.m_nContent == 0) {
        const CZaraChartValue y = GetDataPointValue(nIndex, CZaraChartValue::COMPONENT_Y);
        if (y.IsEmpty() && m_nEmptyValueMode != 0)
            return TRUE;
        // Rounds the fraction alone: halves go up, and a huge value cannot
        // overflow on its way to the decimals.
        const double v = zara::RoundToDigits(y.GetValue(), nDecimals);
        CString strValue;
        strValue.Format(strFormat, v);
        strText += strValue;
    }
    return TRUE;
}

// The return value is TRUE on every path, so it does not tell whether there is a text. Without
// axes, a chart or a Y value both strings are left as they came in.
BOOL CZaraChartSeries::FormatToolTip(int nIndex, CString& strTitle, CString& strText) const
{
    const CZaraChartValue y = GetDataPointValue(nIndex, CZaraChartValue::COMPONENT_Y);
    if (m_pAxisX == NULL || m_pAxisY == NULL || m_pChart == NULL || y.IsEmpty())
        return TRUE;
    CZaraChartSeries* pThis = const_cast<CZaraChartSeries*>(this);
    const CZaraChartValue x = GetDataPointValue(nIndex, CZaraChartValue::COMPONENT_X);
    // An indexed axis is asked with the zero-based index, any other with the point's X or, failing
    // that, its number: index 4 gives 4 or 5.
    const double dblX = m_pAxisX->IsIndexedMode() ? nIndex : (x.IsEmpty() ? nIndex + 1.0 : x.GetValue());
    // The chart is asked for a title first, and the series name or a fixed word is used only if it
    // gives none. The title is settled before the description, so it stands even when the chart
    // supplies its own text below.
    if (!m_pChart->OnQueryDataPointTooltip(strTitle, pThis, nIndex))
        strTitle = GetName().IsEmpty() ? CString(L"Series") : GetName();
    CString strX;
    CString strY;
    m_pAxisY->GetDisplayedLabel(y.GetValue(), strY);
    m_pAxisX->GetDisplayedLabel(dblX, strX);
    if (m_pChart->OnQueryDataPointDescription(strText, pThis, nIndex, m_pAxisX, m_pAxisY, strX, strY))
        return TRUE;
    CZaraLocalResource local;
    CString strFormat;
    // With a size the text lists X, Y and size. Without one the X component is the second value of
    // the range, as in CalcScreenPositionsRange, so it is written by the Y axis and comes before
    // Y.
    if (m_nSeriesType == TYPE_RANGE || m_nCategory == 13) {
        strFormat.LoadString(IDS_ZARA_CHART_TOOLTIP_XY_SIZE);
        const CZaraChartValue size = GetDataPointValue(nIndex, CZaraChartValue::COMPONENT_SIZE);
        CString strSize;
        if (!size.IsEmpty()) {
            m_pAxisY->GetDisplayedLabel(size.GetValue(), strSize);
            strText.Format(strFormat, static_cast<LPCWSTR>(strX), static_cast<LPCWSTR>(strY),
                           static_cast<LPCWSTR>(strSize));
        } else {
            m_pAxisY->GetDisplayedLabel(x.GetValue(), strSize);
            strText.Format(strFormat, static_cast<LPCWSTR>(strX), static_cast<LPCWSTR>(strSize),
                           static_cast<LPCWSTR>(strY));
        }
        return TRUE;
    }
    strFormat.LoadString(IDS_ZARA_CHART_TOOLTIP_XY);
    strText.Format(strFormat, static_cast<LPCWSTR>(strX), static_cast<LPCWSTR>(strY));
    return TRUE;
}
