// The value ranges of a series: widened point by point and recalculated
// over the points the X axis shows.

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "CZaraAliveCheck.h"
#include "CZaraBarChartImpl.h"
#include "CZaraBoxPlotChartImpl.h"
#include "CZaraChartAxis.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartErrorBarsSeries.h"
#include "CZaraChartSeries.h"
#include "CZaraChartVisualObject.h"
#include "CZaraLifeline.h"
#include "ZaraChartGlobals.h"

namespace {

// A plain stacked series and a 100 % one count as the same kind here, so SumStacked adds both into
// one stack when their group and axis match.
BOOL IsStackedType(int nType)
{
    return nType == CZaraChartSeries::TYPE_STACKED || nType == CZaraChartSeries::TYPE_STACKED100;
}

}  // namespace

// The entries are only flagged empty, not removed: the arrays keep their sizes and GetValue still
// gives the old numbers. BarsHaveExtent and the two Store methods rely on this for the error bars,
// whose ranges are reset here too.
void CZaraChartSeries::ResetMinMaxValues()
{
    for (int i = 0; i < m_arMinValues.GetSize(); i++)
        m_arMinValues[i].m_bEmpty = TRUE;
    for (int i = 0; i < m_arMaxValues.GetSize(); i++)
        m_arMaxValues[i].m_bEmpty = TRUE;
    // An inverted window, so that the first point taken sets both ends by plain comparison: with
    // 10 points, 10 and 0 become 4 and 4 once point 4 is taken.
    m_nFirstVisibleIndex = GetDataPointCount();
    m_nLastVisibleIndex = 0;
    m_bHasXValues = FALSE;
    if (m_pErrorBars != NULL)
        m_pErrorBars->ResetMinMaxValues();
}

// The sizes of the arrays tell whether a Y end was ever stored, because a reset leaves them as
// they are. The Store methods ask this before they read the bars' ends.
BOOL CZaraChartSeries::BarsHaveExtent() const
{
    // Bars that never held an end (set before any value, or from a formula
    // that gives none) have no extent: their unset zero is not an end.
    const CZaraChartSeries* pBars = m_pErrorBars;
    return pBars != NULL && pBars->GetDataPointCount() > 0 &&
           pBars->m_arMinValues.GetSize() > CZaraChartValue::COMPONENT_Y &&
           pBars->m_arMaxValues.GetSize() > CZaraChartValue::COMPONENT_Y;
}

// Writes the lower end outright; the comparison with the stored end is the caller's work. Only Y
// looks at the error bars: a value of 3 with bars reaching down to 1.5 is stored as 1.5.
void CZaraChartSeries::StoreMinValue(double dblValue, int nComponent)
{
    // The Y range takes in the error bars' ends. Their numbers count even
    // when a reset has marked them empty: the bars keep their extent.
    if (BarsHaveExtent() && nComponent == CZaraChartValue::COMPONENT_Y) {
        const double dblBars = m_pErrorBars->GetMinValue(CZaraChartValue::COMPONENT_Y).GetValue();
        if (dblBars < dblValue)
            dblValue = dblBars;
    }
    m_arMinValues.SetAt(CZaraChartValue(dblValue), nComponent);
}

void CZaraChartSeries::StoreMaxValue(double dblValue, int nComponent)
{
    if (BarsHaveExtent() && nComponent == CZaraChartValue::COMPONENT_Y) {
        const double dblBars = m_pErrorBars->GetMaxValue(CZaraChartValue::COMPONENT_Y).GetValue();
        if (dblBars > dblValue)
            dblValue = dblBars;
    }
    m_arMaxValues.SetAt(CZaraChartValue(dblValue), nComponent);
}

// Widens one component's range to hold the value, and never narrows it: 2 to 5 becomes 2 to 7 for
// a 7 and stays for a 4. An end still empty takes the value as it is.
void CZaraChartSeries::UpdateMinMaxSimple(double dblValue, int nComponent, int nIndex)
{
    // In index mode a point stands at its index, so whatever X was passed in gives way to it.
    if (m_bIndexMode && nComponent == CZaraChartValue::COMPONENT_X)
        dblValue = nIndex;
    const CZaraChartValue storedMin = GetMinValue(nComponent);
    const CZaraChartValue storedMax = GetMaxValue(nComponent);
    // Both ends are written even when the value lies inside the range, since storing is also what
    // takes in the error bars' ends.
    StoreMinValue(storedMin.IsEmpty() || storedMin.GetValue() >= dblValue ? dblValue : storedMin.GetValue(),
                  nComponent);
    StoreMaxValue(storedMax.IsEmpty() || storedMax.GetValue() <= dblValue ? dblValue : storedMax.GetValue(),
                  nComponent);
    if (nComponent == CZaraChartValue::COMPONENT_X)
        m_bHasXValues = TRUE;
    else if (nComponent == CZaraChartValue::COMPONENT_Z)
        m_bHasZValues = TRUE;
}

// Adds up the stack at one point, in the chart's series order. The three "before" sums stop ahead
// of this series, while dblMagnitudes and dblAll run over the whole stack. For 10, -4 and 6 with
// this series third, they are 6, 10 and -4, then 20 and 12. The series must belong to a chart,
// which UpdateMinMaxValues checks through bValueOfPoint.
void CZaraChartSeries::SumStacked(int nIndex, double& dblBefore, double& dblBeforePositive,
                                  double& dblBeforeNegative, double& dblMagnitudes, double& dblAll,
                                  BOOL bShown) const
{
    dblBefore = dblBeforePositive = dblBeforeNegative = dblMagnitudes = dblAll = 0.0;
    BOOL bBefore = TRUE;
    for (int i = 0; i < m_pChart->GetSeriesCount(TRUE); i++) {
        const CZaraChartSeries* pSeries = m_pChart->GetSeriesAt(i);
        // Cleared ahead of the filters below, so a hidden series, itself left out of the sums,
        // still marks where the part before it ends.
        if (pSeries == this)
            bBefore = FALSE;
        if (pSeries == NULL || !pSeries->IsVisible() || !IsStackedType(pSeries->GetSeriesType()) ||
            pSeries->m_nStackGroup != m_nStackGroup)
            continue;
        // The stack is shared when this series' Y axis serves the other one in any of its three
        // axis slots, not just as its Y axis.
        if (pSeries->m_pAxisX != m_pAxisY && pSeries->m_pAxisY != m_pAxisY && pSeries->m_pAxisZ != m_pAxisY)
            continue;
        const CZaraChartValue value = bShown ? pSeries->GetDataPointDisplayValue(nIndex, CZaraChartValue::COMPONENT_Y)
                                             : pSeries->GetDataPointValue(nIndex, CZaraChartValue::COMPONENT_Y);
        if (value.IsEmpty())
            continue;
        double v = value.GetValue();
        // 3D areas stack by size: a -4 raises the stack by 4, and the negative sum stays 0.
        if (m_nCategory == zara::chart::CATEGORY_AREA_3D)
            v = std::fabs(v);
        dblAll += v;
        dblMagnitudes += std::fabs(v);
        if (bBefore && pSeries != this) {
            dblBefore += v;
            (v >= 0.0 ? dblBeforePositive : dblBeforeNegative) += v;
        }
    }
}

// Takes one component of a point into the ranges, in the way the series type asks for. Ranges only
// grow here, so replacing a point's 100 by 5 leaves the 100 in until RecalcMinMaxValues starts
// afresh.
void CZaraChartSeries::UpdateMinMaxValues(const CZaraChartValue& value, int nComponent, int nIndex)
{
    double v = value.GetValue();
    // A NaN stored as an end would stay there, as each later comparison with it fails, and an
    // infinite end could never be widened past.
    if (std::isnan(v) || std::isinf(v))
        return;
    // The 100 % case below uses the chart implementation without testing it again.
    if (GetChartImpl() == NULL)
        return;
    // In mode 0 an empty value goes on and counts with the number it holds; in the other modes it
    // leaves the ranges alone.
    if (value.IsEmpty() && m_nEmptyValueMode != 0)
        return;

    // Stack sums make sense just for the Y of an existing point in a chart. Anything else given to
    // a stacked series widens its own component directly.
    const BOOL bValueOfPoint = nComponent == CZaraChartValue::COMPONENT_Y && nIndex >= 0 &&
                               nIndex < GetDataPointCount() && m_pChart != NULL;
    switch (m_nSeriesType) {
    case TYPE_SIMPLE:
        UpdateMinMaxSimple(v, nComponent, nIndex);
        break;
    case TYPE_RANGE: {
        const CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
        if (nComponent == CZaraChartValue::COMPONENT_Y || pPoint == NULL) {
            UpdateMinMaxSimple(v, nComponent, nIndex);
            break;
        }
        // The size is a length measured from the point's own Y: Y 10 with size 5 takes the Y range
        // to 15. Y itself is widened when it is passed in.
        const double y = pPoint->GetComponentValue(CZaraChartValue::COMPONENT_Y).GetValue();
        if (nComponent == CZaraChartValue::COMPONENT_SIZE) {
            UpdateMinMaxSimple(y + v, CZaraChartValue::COMPONENT_Y, nIndex);
        } else if (nComponent == CZaraChartValue::COMPONENT_X) {
            // Without a size, the X component serves as the length. It then widens Y instead of X,
            // and the series is marked as having no X values.
            if (pPoint->GetComponentValue(CZaraChartValue::COMPONENT_SIZE).IsEmpty()) {
                UpdateMinMaxSimple(y + v, CZaraChartValue::COMPONENT_Y, nIndex);
                m_bHasXValues = FALSE;
            } else {
                UpdateMinMaxSimple(v, nComponent, nIndex);
            }
        }
        break;
    }
    case TYPE_STACKED: {
        if (m_pAxisY == NULL)
            break;
        if (!bValueOfPoint) {
            UpdateMinMaxSimple(v, nComponent, nIndex);
            break;
        }
        double dblBefore, dblPositive, dblNegative, dblMagnitudes, dblAll;
        SumStacked(nIndex, dblBefore, dblPositive, dblNegative, dblMagnitudes, dblAll);
        // The value is taken in beside the stack's total, as the total alone can miss it: with 10
        // and -4 the total is 6, and the 10 lies outside it.
        UpdateMinMaxSimple(v, nComponent, nIndex);
        UpdateMinMaxSimple(dblAll, nComponent, nIndex);
        break;
    }
    case TYPE_STACKED100: {
        if (m_pAxisY == NULL)
            break;
        if (!bValueOfPoint) {
            UpdateMinMaxSimple(v, nComponent, nIndex);
            break;
        }
        double dblBefore, dblPositive, dblNegative, dblTotal, dblAll;
        // The fourth sum, that of the magnitudes, is the 100 %, so values of opposite sign do not
        // cancel out in it.
        SumStacked(nIndex, dblBefore, dblPositive, dblNegative, dblTotal, dblAll);
        double dblPercent = 0.0;
        // A stack of zeros has no shares; its percentage stays 0 and nothing is divided by zero.
        if (dblTotal != 0.0) {
            const CZaraBaseChartImpl* pImpl = GetChartImpl();
            // Bars and box plots pile positive and negative values apart, other charts pile them
            // in one run. For 30, -10 and 60 the total is 100: the third bar ends at (60 + 30) =
            // 90 %, but the third line at (20 + 60) = 80 %.
            if (pImpl->IsKindOf(RUNTIME_CLASS(CZaraBarChartImpl)) ||
                pImpl->IsKindOf(RUNTIME_CLASS(CZaraBoxPlotChartImpl))) {
                dblPercent = v < 0.0 ? (v + dblNegative) * 100.0 / std::fabs(dblTotal)
                                     : (v + dblPositive) * 100.0 / dblTotal;
            } else {
                if (m_nCategory == zara::chart::CATEGORY_AREA_3D)
                    v = std::fabs(v);
                dblPercent = (dblBefore + v) * 100.0 / dblTotal;
            }
        }
        // The base line belongs to the range as well, even when the shares all lie on one side of
        // it.
        UpdateMinMaxSimple(0.0, nComponent, nIndex);
        UpdateMinMaxSimple(dblPercent, nComponent, nIndex);
        break;
    }
    default:
        break;
    }
}

CZaraChartValue CZaraChartSeries::GetDataPointValue(int nIndex, int nComponent) const
{
    const CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    return pPoint == NULL ? CZaraChartValue() : pPoint->GetComponentValue(nComponent);
}

// FALSE means an index out of range, or whatever the compact storage answers. An index in range
// without a point object gives TRUE and changes nothing.
BOOL CZaraChartSeries::SetDataPointValue(int nIndex, double dblValue, int nComponent)
{
    if (nIndex < 0 || nIndex >= GetDataPointCount())
        return FALSE;
    if (IsCompactStorage())
        return SetCompactDataPointValue(nIndex, dblValue, nComponent);
    CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    if (pPoint == NULL)
        return TRUE;
    pPoint->SetComponentValue(dblValue, nComponent);
    UpdateMinMaxValues(CZaraChartValue(dblValue), nComponent, nIndex);
    // Set here as well, because UpdateMinMaxValues can return before it reaches these flags, for
    // instance when there is no chart implementation.
    if (nComponent == CZaraChartValue::COMPONENT_X)
        m_bHasXValues = TRUE;
    else if (nComponent == CZaraChartValue::COMPONENT_Z)
        m_bHasZValues = TRUE;
    return TRUE;
}

// With bRecalc FALSE the stored ranges stay as the old mode left them. The new mode is stored
// before the recalculation, which reads it for each empty value.
BOOL CZaraChartSeries::SetEmptyValueMode(int nMode, BOOL bRecalc)
{
    if (nMode == m_nEmptyValueMode)
        return TRUE;
    m_nEmptyValueMode = nMode;
    if (bRecalc)
        RecalcMinMaxValues();
    // Values left out or counted as 0 move the gaps the axes break at. Each
    // axis's update redraws the chart at once, and its owner may delete the
    // chart there, this series and its axes with it (FALSE then). A series
    // of no chart has nothing of it to watch.
    CZaraLifeline noChart;
    CZaraAliveCheck alive(m_pChart != NULL ? m_pChart->GetLifeline() : noChart);
    CZaraChartAxis* const axes[] = {m_pAxisX, m_pAxisY};
    for (CZaraChartAxis* pAxis : axes) {
        if (pAxis != NULL && pAxis->CanUseScaleBreaks())
            pAxis->UpdateScaleBreaks();
        // Asked before the next axis or m_pChart is touched, since either may be gone by now.
        if (alive.IsGone())
            return FALSE;
    }
    if (m_pChart != NULL)
        m_pChart->SetDirty(TRUE, TRUE);
    return alive.IsAlive();
}

// Rebuilds the ranges and the visible index window from nothing: reset, error bars, choice of the
// points, then one pass that hands each value to UpdateMinMaxValues.
void CZaraChartSeries::RecalcMinMaxValues()
{
    // A trend line's range is its curve's, which the formula keeps.
    if (HasTrendFormula())
        return;
    const CZaraChartAxis* pX = m_pAxisX;
    if (pX == NULL || !pX->m_bFixedIntervalMode) {
        // When the display range of each axis is fixed and the series has no X values, the old
        // ranges and window are kept. An X axis in fixed interval mode does not take this way out.
        const BOOL bAllFixed = pX != NULL && pX->IsFixedDisplayRange() && m_pAxisY != NULL &&
                               m_pAxisY->IsFixedDisplayRange() &&
                               (m_pAxisZ == NULL || m_pAxisZ->IsFixedDisplayRange());
        if (bAllFixed && !HasXValues())
            return;
    }

    ResetMinMaxValues();
    // The reset marked the error bars' range empty; a bar added after it
    // would start that range afresh and drop the other ends. Rebuilt from
    // every end now, the range the values below widen to is the bars' whole.
    if (m_pErrorBars != NULL)
        m_pErrorBars->WidenRangeByEnds();
    const int nCount = GetDataPointCount();
    m_nFirstVisibleIndex = nCount;
    m_nLastVisibleIndex = 0;

    // Each end filters on its own: an axis with just its minimum fixed still takes points up to
    // the last.
    BOOL bMinBound = pX != NULL && pX->IsFixedMinimumDisplayValue() && IsXRangeFiltered();
    BOOL bMaxBound = pX != NULL && pX->IsFixedMaximumDisplayValue() && IsXRangeFiltered();
    double dblXMin = bMinBound ? pX->GetMinDisplayedValue() : 0.0;
    double dblXMax = bMaxBound ? pX->GetMaxDisplayedValue() : 0.0;
    // A range narrower than one major unit is widened by a unit on both sides, so near neighbours
    // count: 10 to 12 with a unit of 5 takes X from 5 to 17.
    if (bMinBound && bMaxBound && pX->GetMajorUnit() > dblXMax - dblXMin) {
        dblXMin -= pX->GetMajorUnit();
        dblXMax += pX->GetMajorUnit();
    }

    int nFirst = 0;
    int nLast = nCount - 1;
    const BOOL bIndexWindow = pX != NULL && pX->IsIndexedMode() && IsXRangeFiltered();
    if (bIndexWindow) {
        // A fixed range may lie beyond the range of int: only a window
        // within the points is cast.
        const double dblFirst = pX->GetMinDisplayedValue();
        // One point past the displayed maximum is included: 2 to 5 takes points 2 to 6. A window
        // starting past the points gives nFirst = nCount, and one ending at -2 or lower gives
        // nLast = -1; the loop then has nothing to visit.
        const double dblLast = pX->GetMaxDisplayedValue() + 1.0;
        nFirst = dblFirst > 0.0 ? static_cast<int>(std::min(dblFirst, static_cast<double>(nCount))) : 0;
        nLast = dblLast < nCount - 1 ? static_cast<int>(std::max(dblLast, -1.0)) : nCount - 1;
        // A displayed range of 0 to 0 takes all the points, where the cast above would stop at
        // point 1.
        if (nFirst == 0 && pX->GetMinDisplayedValue() == 0.0 && pX->GetMaxDisplayedValue() == 0.0)
            nLast = nCount - 1;
        if (nFirst < 0)
            nFirst = 0;
        // The indexes have already chosen the points, so X is not compared as well.
        bMinBound = bMaxBound = FALSE;
        m_nFirstVisibleIndex = nFirst;
        m_nLastVisibleIndex = nLast;
    }

    BOOL bTaken = FALSE;
    int nStopIndex = 0;
    BOOL bStopped = FALSE;
    for (int i = nFirst; i <= nLast; i++) {
        const CZaraChartDataPoint* pPoint = GetDataPointAt(i);
        if (pPoint == NULL)
            continue;
        const CZaraChartValueArray& values = pPoint->m_arComponentValues;
        CZaraChartValue x = values.GetAtOrEmpty(CZaraChartValue::COMPONENT_X);
        if (m_bIndexMode)
            x = CZaraChartValue(i);
        if (!x.IsEmpty()) {
            m_bHasXValues = TRUE;
            if (bMinBound && x.GetValue() < dblXMin)
                continue;
            // The walk ends at the first X above the maximum, which relies on the points being in
            // ascending X order.
            if (bMaxBound && x.GetValue() > dblXMax) {
                nStopIndex = i;
                bStopped = TRUE;
                break;
            }
        }
        // A point holding no components counts as a Y of 0 in mode 0 and adds no value otherwise.
        // In both cases it still belongs to the visible window.
        if (values.GetSize() == 0) {
            if (m_nEmptyValueMode == 0)
                UpdateMinMaxValues(CZaraChartValue(0.0), CZaraChartValue::COMPONENT_Y, i);
        } else {
            if (values.GetSize() > 1 && !x.IsEmpty())
                UpdateMinMaxValues(x, CZaraChartValue::COMPONENT_X, i);
            for (int c = 0; c < values.GetSize(); c++) {
                if (c == CZaraChartValue::COMPONENT_X)
                    continue;
                if (!values[c].IsEmpty() || m_nEmptyValueMode == 0)
                    UpdateMinMaxValues(values[c], c, i);
            }
        }
        bTaken = TRUE;
        if (!bIndexWindow) {
            if (i < m_nFirstVisibleIndex)
                m_nFirstVisibleIndex = i;
            if (i > m_nLastVisibleIndex)
                m_nLastVisibleIndex = i;
        }
    }

    if (bMaxBound) {
        if (!bTaken) {
            m_nFirstVisibleIndex = m_nLastVisibleIndex = bStopped ? nStopIndex : 0;
        } else {
            // One neighbour on each side joins the window, within the array: 4 to 8 becomes 3 to
            // 9. With no point taken, it shrinks to the first point past the maximum, or to 0.
            m_nFirstVisibleIndex = m_nFirstVisibleIndex > 0 ? m_nFirstVisibleIndex - 1 : 0;
            m_nLastVisibleIndex = m_nLastVisibleIndex + 1 < nCount ? m_nLastVisibleIndex + 1 : nCount - 1;
        }
    }
    m_bStacked100Valid = FALSE;
}

// A share depends on the other series of the stack, so a range widened point by point goes stale:
// a 30 is 100 % while alone and 30 % once a 70 joins it. The recalculation waits until the range
// is asked for.
void CZaraChartSeries::EnsureStacked100MinMax()
{
    if (m_nSeriesType != TYPE_STACKED100 || m_bStacked100Valid)
        return;
    RecalcMinMaxValues();
    // Set after the call, because RecalcMinMaxValues clears the flag when it runs to its end.
    m_bStacked100Valid = TRUE;
}
