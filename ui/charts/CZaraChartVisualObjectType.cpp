// The chart's category and type, its plot area, undoing zoom, and mapping
// data points to the screen through their series' axes.

#include <algorithm>

#include "CZaraAliveCheck.h"
#include "CZaraChartAxis.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartSeries.h"
#include "CZaraChartVisualObject.h"
#include "ZaraChartGlobals.h"

namespace {

// Pies, pyramids, funnels, polar, doughnut and ternary charts: no 2-D plot area.
BOOL IsFigureCategory(int nCategory)
{
    // Both ends of each range count, so 2 and 7 are figures while 8 to 15 are not.
    return (nCategory >= 2 && nCategory <= 7) || (nCategory >= 16 && nCategory <= 20) || nCategory == 26;
}

}  // namespace

// TRUE means only that the chart still exists: it is also the answer when nothing changes and when
// a series refuses the new category. After FALSE the chart is gone and the caller must not touch
// it.
BOOL CZaraChartVisualObject::SetChartType(int nCategory, int nType, BOOL bRedraw, BOOL bResetAxes)
{
    if (nCategory == m_chartCategory && nType == m_chartType)
        return TRUE;
    // Every series is asked before anything is changed, so a refusal leaves the chart exactly as
    // it was rather than half converted. Slots may be NULL and are passed over.
    for (int i = 0; i < GetSeriesCount(TRUE); i++) {
        const CZaraChartSeries* pSeries = SeriesInSlot(i);
        if (pSeries != NULL && !pSeries->IsChartCategoryCompatible(nCategory))
            return TRUE;
    }
    // Each unzoomed axis tells the owner, who may delete the chart there; so
    // may the application's overrides of the virtuals below, and the redraw
    // at the end, which may paint at once and tell it again.
    CZaraAliveCheck alive(m_lifeline);
    // The result of UnZoom is not used, because it is also FALSE when zooming is disabled or a 3-D
    // chart has no diagram. Only the alive check tells whether the chart was deleted.
    UnZoom(FALSE);
    if (alive.IsGone())
        return FALSE;
    m_chartCategory = nCategory;
    m_chartType = nType;
    m_nextColorIndex = 0;
    if (bResetAxes)
        ResetAxesZoom(FALSE, FALSE);
    RemoveAllEffects();
    // For the long-data category the series keep their own type. Otherwise each takes the new one
    // without redrawing, and the chart is checked after each call because the next pass reads its
    // members again.
    if (nCategory != zara::chart::CATEGORY_LONG_DATA) {
        for (int i = 0; i < GetSeriesCount(TRUE); i++) {
            CZaraChartSeries* pSeries = SeriesInSlot(i);
            if (pSeries != NULL)
                pSeries->SetChartType(nCategory, nType, FALSE, FALSE);
            if (alive.IsGone())
                return FALSE;
        }
    }
    UpdateSeriesColorIndexes(FALSE);
    if (alive.IsGone())
        return FALSE;
    // The flag is lowered just for this recalculation and must be raised again afterwards. When
    // the chart is gone the method returns before that write, which would land in freed memory.
    if (nCategory != zara::chart::CATEGORY_STOCK) {
        m_recalcLongSeries = FALSE;
        RecalcMinMaxValues();
        if (alive.IsGone())
            return FALSE;
        m_recalcLongSeries = TRUE;
    }
    if (bRedraw) {
        SetDirty(TRUE, FALSE);
        Redraw();
    }
    return alive.IsAlive();
}

// The order of the tests decides: a forced plot area or the surface category wins even in 3-D, any
// other 3-D chart has none, and only then does the category count.
BOOL CZaraChartVisualObject::HasPlotArea() const
{
    if (m_forcePlotArea || m_chartCategory == zara::chart::CATEGORY_SURFACE)
        return TRUE;
    if (IsChart3D())
        return FALSE;
    return !IsFigureCategory(m_chartCategory);
}

// FALSE can also mean that zooming is disabled in 2-D or that the 3-D diagram is missing, so it
// does not prove the chart was deleted. The 3-D branch does not ask m_enableZoom.
BOOL CZaraChartVisualObject::UnZoom(BOOL bRedraw)
{
    // Each axis tells the owner it was unzoomed, the application's override
    // may recalculate and tell it too, and the redraw may paint at once: an
    // owner that deletes the chart there gets FALSE back.
    CZaraAliveCheck alive(m_lifeline);
    if (IsChart3D()) {
        CZaraChartDiagram3D* pDiagram = GetDiagram3D();
        if (pDiagram == NULL)
            return FALSE;
        pDiagram->SetZoom(1.0);
        // ZoomDiagramBySelection moves the scroll offset along with the factor, so both have to be
        // reset.
        pDiagram->m_ptScrollOffset = CZaraPoint();
    } else {
        if (!m_enableZoom)
            return FALSE;
        for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
            CZaraChartAxis* pAxis = m_axes[i];
            if (pAxis != NULL && pAxis->IsScaleValid()) {
                pAxis->UnZoom();
                if (alive.IsGone())
                    return FALSE;
            }
        }
        m_recalcLongSeries = FALSE;
        RecalcMinMaxValues();
        if (alive.IsGone())
            return FALSE;
        m_recalcLongSeries = TRUE;
    }
    SetDirty(TRUE, bRedraw);
    return alive.IsAlive();
}

// Changes the caller's value in place, and only against limits that are fixed. With a fixed
// maximum of 100, a value of 120 becomes 100; with an automatic maximum it stays 120.
void CZaraChartVisualObject::ClampValueTo3DAxisRange(CZaraChartAxis* pAxis, CZaraChartValue& value) const
{
    if (pAxis == NULL || !IsChart3D() || !pAxis->m_bClamp3DValues)
        return;
    if (pAxis->IsFixedMinimumDisplayValue() && value.GetValue() < pAxis->GetMinDisplayedValue())
        value = CZaraChartValue(pAxis->GetMinDisplayedValue());
    if (pAxis->IsFixedMaximumDisplayValue() && value.GetValue() > pAxis->GetMaxDisplayedValue())
        value = CZaraChartValue(pAxis->GetMaxDisplayedValue());
}

// Picks x and y, maps them through the series' own axes and adds z in 3-D. When the series or one
// of its two axes is missing, bIsEmpty is not written, so the caller must set it beforehand.
CZaraPoint CZaraChartVisualObject::ChartValuesToScreenPoint(const CZaraChartValueArray& values, int nDataPointIndex,
                                                           BOOL& bIsEmpty, CZaraChartSeries* pSeries)
{
    if (pSeries == NULL)
        return CZaraPoint();
    CZaraChartAxis* pX = pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    CZaraChartAxis* pY = pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_Y);
    if (pX == NULL || pY == NULL)
        return CZaraPoint();

    bIsEmpty = FALSE;
    CZaraChartValue y = values.GetAtOrEmpty(CZaraChartValue::COMPONENT_Y);
    // An empty y ends the mapping only when the series has a mode for empty values. With mode 0 it
    // is mapped like any other value.
    if (y.IsEmpty() && pSeries->GetEmptyValueMode() != 0) {
        bIsEmpty = TRUE;
        return CZaraPoint();
    }
    CZaraChartValue x = values.GetAtOrEmpty(CZaraChartValue::COMPONENT_X);
    // Noted before x is filled in, since x is no longer empty afterwards. The animation below
    // moves only positions that came from the index: at a current value of 0.5, an x of 8 is drawn
    // at 4, but never below the axis' displayed minimum.
    const BOOL bFromIndex = x.IsEmpty() || pX->IsIndexedMode();
    // Without an x, the point with index 4 stands at 5, counting from one. An indexed axis counts
    // from zero and overrides even a given x, so there the same point stands at 4.
    if (x.IsEmpty())
        x = CZaraChartValue(nDataPointIndex + 1.0);
    if (pX->IsIndexedMode())
        x = CZaraChartValue(static_cast<double>(nDataPointIndex));
    // A revealed 3-D series grows out of the axis' start.
    if (bFromIndex && IsChart3D() && pSeries->IsAnimating() &&
        (pSeries->m_nAnimationStyle == 4 || pSeries->m_nAnimationStyle == 5))
        x = CZaraChartValue(std::max(pSeries->GetCurrentValue() * x.GetValue(), pX->GetMinDisplayedValue()));
    ClampValueTo3DAxisRange(pY, y);

    CZaraPoint pt;
    // A vertical X axis turns the chart on its side: x values then give the screen's y and y
    // values its x.
    if (pX->IsVertical()) {
        pt.y = pX->PointFromValue(x.GetValue(), FALSE, TRUE);
        pt.x = pY->PointFromValue(y.GetValue(), FALSE, TRUE);
    } else {
        pt.x = pX->PointFromValue(x.GetValue(), FALSE, TRUE);
        pt.y = pY->PointFromValue(y.GetValue(), FALSE, TRUE);
    }

    CZaraChartAxis* pZ = pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_Z);
    if (IsChart3D() && pZ != NULL) {
        CZaraChartValue z = values.GetAtOrEmpty(CZaraChartValue::COMPONENT_Z);
        // A point without its own z takes its depth from its series, counted from one. Stacked
        // series of one stack group share a depth, group 0 giving 1, unless the 3-D diagram flag
        // is set; then each series has its own.
        if (z.IsEmpty()) {
            const int nType = pSeries->GetSeriesType();
            const BOOL bStacked = nType == CZaraChartSeries::TYPE_STACKED || nType == CZaraChartSeries::TYPE_STACKED100;
            z = CZaraChartValue(!Resolve3DDiagramFlag() && bStacked ? pSeries->m_nStackGroup + 1.0
                                                                     : FindSeries(pSeries) + 1.0);
        }
        pt.z = pZ->PointFromValue(z.GetValue(), FALSE, TRUE);
    }
    return pt;
}

// Each value is stored under its axis ID, not in the order found, so the results of two calls can
// be paired by index, as ZoomBySelection does.
void CZaraChartVisualObject::GetAxisValuesAtPoint(CZaraChartValueArray& result, const CZaraPoint& pt, int nRounding,
                                                  BOOL bUseSelection, BOOL bFirstPoint) const
{
    result.RemoveAll();
    for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
        CZaraChartAxis* pAxis = m_axes[i];
        if (pAxis == NULL || !pAxis->IsScaleValid())
            continue;
        // The selection may have been dragged in any direction, so it is normalised before it is
        // intersected. An axis whose plot area it misses gives no value, nor does a vertical axis
        // in mode 0 or a horizontal one in mode 1.
        if (bUseSelection) {
            CZaraRect rectSelection(m_selectionStart.x, m_selectionStart.y, m_selectionEnd.x, m_selectionEnd.y);
            rectSelection.Normalize();
            CArray<CZaraRect, const CZaraRect&> arRects;
            CZaraRect rect = pAxis->GetPlotAreaRects(arRects);
            rect &= rectSelection;
            if (rect.IsRectEmpty())
                continue;
            const int nMode = m_selectionFormat.m_nSelectionMode;
            if ((nMode == 0 && pAxis->IsVertical()) || (nMode == 1 && !pAxis->IsVertical()))
                continue;
        }
        // On a reversed axis any requested rounding is replaced: up for the first point, down for
        // the second. A date axis asked for no rounding gets down for the first and up for the
        // second, so a range picked along ascending dates widens to whole steps.
        int nRound = nRounding;
        if (pAxis->m_bReversed && nRound != CZaraChartAxis::ROUND_NONE)
            nRound = bFirstPoint ? CZaraChartAxis::ROUND_UP : CZaraChartAxis::ROUND_DOWN;
        else if (nRound == CZaraChartAxis::ROUND_NONE && pAxis->m_bDateValues)
            nRound = bFirstPoint ? CZaraChartAxis::ROUND_DOWN : CZaraChartAxis::ROUND_UP;
        CZaraChartValue value(pAxis->ValueFromPoint(pt, nRound));
        // ZoomBySelection finds the axis to zoom through this pointer.
        value.m_pAxis = pAxis;
        result.SetAt(value, pAxis->GetAxisID());
    }
}
