// The chart's zoom selection and zoom to it, zoom by steps, panning, drags of
// axis scroll-bar thumbs and the zoom and pan gestures.

#include <cmath>

#include "CZaraAliveCheck.h"
#include "CZaraChartAxisX.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartVisualObject.h"
#include "CZaraGestureConfig.h"

namespace {

// GetAxisValuesAtPoint tests the same mode against plain 0 and 1, so these values must stay in
// step with it. Any other mode leaves the selection free in both directions.
enum { SELECT_X_RANGE = 0, SELECT_Y_RANGE = 1 };

}  // namespace

// In a range mode the selection spans the whole diagram in the other direction. With the diagram
// from 20 to 220 vertically, a start at (50, 90) in X mode gives the ends (50, 20) and (50, 220).
void CZaraChartVisualObject::BeginZoomSelection(const CZaraPoint& pt)
{
    m_selectionStart = m_selectionEnd = pt;
    if (m_selectionFormat.m_nSelectionMode == SELECT_X_RANGE) {
        m_selectionStart.y = m_diagramAreaRect.top;
        m_selectionEnd.y = m_diagramAreaRect.bottom;
    } else if (m_selectionFormat.m_nSelectionMode == SELECT_Y_RANGE) {
        m_selectionStart.x = m_diagramAreaRect.left;
        m_selectionEnd.x = m_diagramAreaRect.right;
    }
    m_isSelecting = TRUE;
}

// The first call only opens the selection at the point and returns without redrawing, whatever
// bRedraw says. Later calls move the end and leave the start alone.
void CZaraChartVisualObject::UpdateZoomSelection(const CZaraPoint& pt, BOOL bRedraw)
{
    if (!m_isSelecting) {
        BeginZoomSelection(pt);
        return;
    }
    // The new point brings its own coordinate in the spanned direction, so that one is pinned to
    // the diagram's edge again.
    m_selectionEnd = pt;
    if (m_selectionFormat.m_nSelectionMode == SELECT_X_RANGE)
        m_selectionEnd.y = m_diagramAreaRect.bottom;
    else if (m_selectionFormat.m_nSelectionMode == SELECT_Y_RANGE)
        m_selectionEnd.x = m_diagramAreaRect.right;
    if (bRedraw)
        Redraw();
}

// Stores the point as it is, without pinning it to the diagram's edge, and does not zoom. The ends
// stay in the members for ZoomBySelection, which sets the spanned direction itself in 2-D.
void CZaraChartVisualObject::EndZoomSelection(const CZaraPoint& pt)
{
    m_selectionEnd = pt;
    m_isSelecting = FALSE;
}

// Only the centre of the selection matters here, not its size: the factor changes by the divisor
// alone. From a zoom of 1 and a divisor of 2, zooming in gives 2 and zooming out 0.5. The caller
// must pass a diagram.
void CZaraChartVisualObject::ZoomDiagramBySelection(CZaraChartDiagram3D* pDiagram, BOOL bZoomOut)
{
    const CZaraRect rectSelection =
        CZaraRect(m_selectionStart.x, m_selectionStart.y, m_selectionEnd.x, m_selectionEnd.y).Normalized();
    // The divisor is the application's to set; one that is not positive
    // gives no factor to zoom by (an infinite one, or one turned round).
    const double dblDivisor = m_mouseConfig.m_nZoom3DDivisor;
    if (!(dblDivisor > 0.0))
        return;
    const double dblZoom = bZoomOut ? pDiagram->GetZoom() / dblDivisor : pDiagram->GetZoom() * dblDivisor;
    // Zooming in sets the factor before the conversions below and zooming out sets it after them,
    // so with a divisor above 1 both convert at the larger of the two factors.
    if (!bZoomOut)
        pDiagram->SetZoom(dblZoom);
    // The scroll offset that brings the selection's centre to the middle.
    const CZaraPoint ptMiddle = pDiagram->GetPlotRect().CenterPoint();
    CZaraPoint ptCenter = rectSelection.CenterPoint();
    CZaraPoint ptTarget = ptMiddle;
    pDiagram->ScreenToDiagram(ptCenter, ptMiddle);
    pDiagram->ScreenToDiagram(ptTarget, ptMiddle);
    // The shift is measured in the diagram's own space and then turned back into a screen point.
    // That point is relative to the screen's origin, so the middle is subtracted to leave a plain
    // offset.
    CZaraPoint ptOffset = ptTarget - ptCenter;
    pDiagram->DiagramToScreen(ptOffset, ptMiddle);
    pDiagram->m_ptScrollOffset = ptOffset - ptMiddle;
    if (bZoomOut)
        pDiagram->SetZoom(dblZoom);
    SetDirty(TRUE, TRUE);
}

// Turns the selection into a low and a high value for each axis, adjusts them and hands both lists
// to ZoomAxes. A selection without width or height is ignored, so a plain click does not zoom.
void CZaraChartVisualObject::ZoomBySelection(BOOL bZoomOut)
{
    if (!m_enableZoom || m_selectionStart.x == m_selectionEnd.x || m_selectionStart.y == m_selectionEnd.y)
        return;
    if (IsChart3D()) {
        if (CZaraChartDiagram3D* pDiagram = GetDiagram3D())
            ZoomDiagramBySelection(pDiagram, bZoomOut);
        return;
    }

    if (m_selectionFormat.m_nSelectionMode == SELECT_X_RANGE) {
        m_selectionStart.y = m_diagramAreaRect.bottom;
        m_selectionEnd.y = m_diagramAreaRect.top;
    } else if (m_selectionFormat.m_nSelectionMode == SELECT_Y_RANGE) {
        m_selectionStart.x = m_diagramAreaRect.left;
        m_selectionEnd.x = m_diagramAreaRect.right;
    }
    // Screen y grows downwards while values grow upwards, so the y ends are exchanged to read the
    // low value at the lower edge. A drag from (10, 20) to (60, 80) is read at (10, 80) and then
    // at (60, 20).
    const double dblY = m_selectionStart.y;
    m_selectionStart.y = m_selectionEnd.y;
    m_selectionEnd.y = dblY;

    CZaraChartValueArray lows;
    CZaraChartValueArray highs;
    GetAxisValuesAtPoint(lows, m_selectionStart, 0, TRUE, TRUE);
    GetAxisValuesAtPoint(highs, m_selectionEnd, 0, TRUE, FALSE);
    // Both lists are indexed by axis ID, so entry i belongs to the same axis in each. Entries that
    // name no axis are left alone.
    for (INT_PTR i = 0; i < lows.GetSize(); i++) {
        CZaraChartAxis* pAxis = lows[i].GetAxis();
        if (pAxis == NULL)
            continue;
        const double a = lows[i].GetValue();
        const double d = std::fabs(highs.GetAtOrEmpty(i).GetValue() - a);
        if (bZoomOut) {
            const double dblRange = pAxis->GetMaxDisplayedValue() - pAxis->GetMinDisplayedValue();
            if (!(dblRange > 0.0)) {
                // Nothing shown to scale from: the axis keeps its range
                // rather than take an infinite or undefined one.
                lows.SetAt(CZaraChartValue(pAxis->GetMinDisplayedValue()), i);
                highs.SetAt(CZaraChartValue(pAxis->GetMaxDisplayedValue()), i);
                continue;
            }
            // The new range is m_nZoomStep times the shown one plus the selection's width, centred
            // on the selection. With 0 to 100 shown, 40 to 60 selected and a step of 2, k is 2.2,
            // low is 40 + 10 - 110 = -60 and high is 160.
            const double k = m_mouseConfig.m_nZoomStep + d / dblRange;
            CZaraChartValue low(a + d / 2.0 - dblRange * k / 2.0);
            low.m_pAxis = pAxis;
            CZaraChartValue high(low.GetValue() + dblRange * k);
            high.m_pAxis = pAxis;
            lows.SetAt(low, i);
            highs.SetAt(high, i);
        } else {
            // The ratio compares the axis' whole scroll range with the selected part: 1000 against
            // 5 gives 200, which a limit of 100 refuses. A selected distance of zero gives an
            // infinite ratio, and so is refused too.
            const double e = pAxis->GetScrollMaximum() - pAxis->GetScrollMinimum();
            if (e > d && e / d > pAxis->m_dblMaxZoomRatio) {
                // Too deep: the axis keeps its range.
                lows.SetAt(CZaraChartValue(pAxis->GetMinDisplayedValue()), i);
                highs.SetAt(CZaraChartValue(pAxis->GetMaxDisplayedValue()), i);
            }
        }
    }
    ZoomAxes(lows, highs, TRUE, TRUE, TRUE);
}

// In 3-D the whole diagram zooms and the point is not used; in 2-D only the axes whose area holds
// the point do.
void CZaraChartVisualObject::ZoomByStep(int nStep, const CZaraPoint& pt)
{
    if (!m_enableZoom)
        return;
    if (IsChart3D()) {
        // A divisor that is not positive gives no step size (see
        // ZoomDiagramBySelection): the zoom stays.
        CZaraChartDiagram3D* pDiagram = GetDiagram3D();
        // The step is added to the factor, not multiplied: with a divisor of 2, one step adds 1 /
        // 10 = 0.1. The 5.0 keeps the division in floating point, as whole numbers would give 0.
        if (pDiagram != NULL && m_mouseConfig.m_nZoom3DDivisor > 0)
            pDiagram->SetZoom(pDiagram->GetZoom() + nStep / (m_mouseConfig.m_nZoom3DDivisor * 5.0));
        SetDirty(TRUE, TRUE);
        return;
    }
    BOOL bFixedIntervals = FALSE;
    // Each zoomed axis tells the owner, who may delete the chart.
    CZaraAliveCheck alive(m_lifeline);
    for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
        CZaraChartAxis* pAxis = m_axes[i];
        if (pAxis == NULL || !pAxis->IsScaleValid())
            continue;
        // Noted before the hit test, so one axis in this mode anywhere in the chart, even away
        // from the point, holds back the recalculation after the loop.
        if (pAxis->m_bFixedIntervalMode)
            bFixedIntervals = TRUE;
        // A stock value axis is hit by its own bounding rectangle instead of the plot area. The
        // rectangle is normalised first, because a point test fails on one whose edges are
        // reversed.
        if (!pAxis->IsStockValueAxis()) {
            if (pAxis->GetPlotAreaRect().PtInRect(pt))
                pAxis->Zoom(nStep, pt);
        } else if (pAxis->GetBoundingRect(TRUE, TRUE, TRUE).Normalized().PtInRect(pt)) {
            pAxis->Zoom(nStep, pt);
        }
        if (alive.IsGone())
            return;
    }
    if (!bFixedIntervals) {
        RecalcMinMaxValues();
        if (alive.IsGone())
            return;
    }
    SetDirty(TRUE, TRUE);
}

// The point is given to each axis as well as to the chart, so that all start the pan from the same
// place. With panning disabled nothing is recorded.
void CZaraChartVisualObject::BeginPan(const CZaraPoint& pt)
{
    if (!m_enablePan)
        return;
    for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
        if (m_axes[i] != NULL)
            m_axes[i]->m_ptTracked = pt;
    }
    m_panStart = m_panCurrent = pt;
    m_isPanning = TRUE;
}

// While a thumb is being dragged, a further call answers TRUE and keeps the first axis, even if
// another ID is passed. EndScrollThumbTracking must come before a different axis can be taken.
BOOL CZaraChartVisualObject::BeginScrollThumbTracking(int nAxisID)
{
    if (m_isTrackingScrollThumb)
        return TRUE;
    m_scrollThumbAxis = GetChartAxis(nAxisID);
    if (m_scrollThumbAxis == NULL)
        return FALSE;
    if (m_enableScroll && m_scrollThumbAxis->IsScrollBarVisible()) {
        m_isTrackingScrollThumb = TRUE;
        return TRUE;
    }
    // A refused axis is dropped again, so the pointer does not stay set without a drag.
    m_scrollThumbAxis = NULL;
    return FALSE;
}

void CZaraChartVisualObject::EndScrollThumbTracking()
{
    m_isTrackingScrollThumb = FALSE;
    m_scrollThumbAxis = NULL;
}

// Dragging a thumb's edge depends on zooming being enabled, not scrolling, and the axis must show
// both its scroll bar and the grips. The edge, point and value are stored only once the axis is
// accepted; a drag already running is left unchanged.
BOOL CZaraChartVisualObject::BeginThumbEdgeTracking(int nAxisID, int nEdge, const CZaraPoint& pt, double dblValue)
{
    if (m_isTrackingThumbEdge)
        return TRUE;
    m_thumbEdgeAxis = GetChartAxis(nAxisID);
    if (m_thumbEdgeAxis == NULL)
        return FALSE;
    if (!m_enableZoom || !m_thumbEdgeAxis->IsScrollBarVisible() || !m_thumbEdgeAxis->m_bThumbGrips) {
        m_thumbEdgeAxis = NULL;
        return FALSE;
    }
    m_isTrackingThumbEdge = TRUE;
    m_thumbEdge = nEdge;
    m_thumbEdgeStart = pt;
    m_thumbEdgeValue = dblValue;
    return TRUE;
}

// Ends the drag and redraws, which EndScrollThumbTracking does not do. The edge and start point
// keep their old values until the next accepted drag overwrites them.
void CZaraChartVisualObject::EndThumbEdgeTracking()
{
    m_isTrackingThumbEdge = FALSE;
    m_thumbEdgeAxis = NULL;
    m_thumbEdgeValue = 0.0;
    SetDirty(TRUE, TRUE);
}

// For each gesture either of two settings is enough. With only the magnifier enabled zoom gestures
// still arrive, and ZoomByStep ignores them by its own test of m_enableZoom.
BOOL CZaraChartVisualObject::GetGestureConfig(CZaraGestureConfig& config)
{
    config.EnableZoom(m_enableZoom || m_enableMagnifier);
    // Both single-finger directions, with gutter and inertia.
    config.EnablePan(m_enablePan || m_enableScroll,
                     GC_PAN_WITH_SINGLE_FINGER_VERTICALLY | GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY | GC_PAN_WITH_GUTTER |
                         GC_PAN_WITH_INERTIA);
    return TRUE;
}

BOOL CZaraChartVisualObject::OnGestureEventZoom(const CZaraPoint& ptCenter, double dblZoomFactor)
{
    // A factor no gesture gives (not finite, or hundreds of steps) does nothing.
    if (dblZoomFactor != 1.0 && std::isfinite(dblZoomFactor) && std::fabs(dblZoomFactor) < 100.0) {
        // The cast drops the fraction: a factor of 2.0 gives 2 steps, 1.25 gives 0 and 0.5 gives
        // -3. The limit of 100 above also keeps the result well within an int.
        const int nStep = dblZoomFactor < 1.0 ? static_cast<int>((dblZoomFactor + 1.0) * -2.0)
                                              : static_cast<int>((dblZoomFactor - 1.0) * 2.0);
        ZoomByStep(nStep, ptCenter);
    }
    return TRUE;
}

// Up to 2-D charts scroll in one direction per event, and vertical wins as soon as it exceeds one
// unit: a move from (100, 50) to (90, 48) scrolls vertically by 2, although the horizontal part is
// larger.
BOOL CZaraChartVisualObject::OnGestureEventPan(const CZaraPoint& ptFrom, const CZaraPoint& ptTo,
                                               CZaraSize& sizeOverPan)
{
    const BOOL bVertical = std::fabs(ptFrom.y - ptTo.y) > 1.0;
    const double dblDelta = bVertical ? ptFrom.y - ptTo.y : ptFrom.x - ptTo.x;
    BOOL bMoved = FALSE;
    if (IsChart3D()) {
        CZaraChartDiagram3D* pDiagram = GetDiagram3D();
        if (pDiagram != NULL) {
            CZaraPoint& offset = pDiagram->m_ptScrollOffset;
            // A 3-D diagram follows the finger in all directions at once. The reference writes
            // straight into the diagram, so the redraw below already uses the new offset.
            offset = CZaraPoint(offset.x + ptTo.x - ptFrom.x, offset.y + ptTo.y - ptFrom.y,
                                offset.z + ptTo.z - ptFrom.z);
            const CZaraPoint written = offset;
            // Redrawn at once: the owner may delete the chart, and the
            // diagram with it, on hearing it was drawn. The gesture is taken.
            CZaraAliveCheck alive(m_lifeline);
            SetDirty(TRUE, TRUE);
            if (alive.IsGone())
                return TRUE;
            bMoved = !(pDiagram->m_ptScrollOffset == written);
        }
    } else {
        BOOL bMovedX = FALSE;
        // Each scrolled axis tells the owner, who may delete the chart: the
        // gesture is then taken.
        CZaraAliveCheck alive(m_lifeline);
        for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
            CZaraChartAxis* pAxis = m_axes[i];
            // The negations turn both flags into plain 0 or 1 before they are compared, as two
            // true BOOLs may differ in value. Axes across the drag are passed over.
            if (pAxis == NULL || !pAxis->IsVertical() != !bVertical)
                continue;
            const BOOL bScrolled = pAxis->Scroll(dblDelta, TRUE);
            if (alive.IsGone())
                return TRUE;
            if (bScrolled) {
                bMoved = TRUE;
                // Only a scrolled X axis calls for new minimum and maximum values afterwards;
                // scrolling other axes just redraws.
                if (pAxis->IsKindOf(RUNTIME_CLASS(CZaraChartAxisX)))
                    bMovedX = TRUE;
            }
        }
        if (bMovedX) {
            RecalcMinMaxValues();
            if (alive.IsGone())
                return TRUE;
        }
        if (bMoved)
            SetDirty(TRUE, TRUE);
    }
    // When nothing moved, the whole distance is reported as over-pan, in the finger's direction:
    // from y 100 to 130 the delta is -30 and the over-pan 30. Otherwise the caller's value is left
    // as it was.
    if (!bMoved)
        sizeOverPan = bVertical ? CZaraSize(0.0, -dblDelta) : CZaraSize(-dblDelta, 0.0);
    return TRUE;
}
