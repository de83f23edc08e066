// The chart's mouse handling: notifications of the owner, zoom selections,
// panning, scroll-bar clicks and drags, magnifier clicks and the wheel.

#include <climits>
#include <cmath>

#include "CZaraAliveCheck.h"
#include "CZaraChartAxisX.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartSeries.h"
#include "CZaraChartVisualObject.h"
#include "ZaraChartGlobals.h"

namespace {

// A key of 0 needs nothing held.
BOOL IsKeyHeldOrNone(int nKey)
{
    // Key 0 is settled first, so IsKeyHeld is asked only about a real key.
    return nKey == 0 || zara::chart::IsKeyHeld(nKey);
}

// Zoom steps truncated toward zero and held to the int range: the mouse
// configuration's step is the application's to set, and a step near the
// end of the range times a few notches (or negated) would not fit.
int StepsInIntRange(double dblSteps)
{
    // The limits are applied before the cast because converting a double outside the int range is
    // undefined. A step of 5 over half a notch gives 2.5 and becomes 2, and -2.5 becomes -2.
    // INT_MIN negated as a double is 2147483648 and is held to 2147483647.
    return static_cast<int>(std::trunc(std::fmin(std::fmax(dblSteps, static_cast<double>(INT_MIN)), INT_MAX)));
}

}  // namespace

// Sends the message to the owner of the chart's host window and returns TRUE when the answer is
// nonzero, which callers take as handled. The owner gets the chart's ID and a pointer to
// m_mouseHit, a member that the next mouse event overwrites, so the data hold only during the
// message.
BOOL CZaraChartVisualObject::FireMouseMessage(UINT nMessage, int nButton, const CZaraPoint& pt, BOOL bNoHitTest)
{
    CWnd* pHost = GetOwner();
    if (pHost == NULL || pHost->GetSafeHwnd() == NULL)
        return FALSE;
    CWnd* pOwner = pHost->GetOwner();
    if (pOwner == NULL || pOwner->GetSafeHwnd() == NULL)
        return FALSE;
    // Callers pass bNoHitTest TRUE when they have already filled m_mouseHit. OnMouseLeave depends
    // on it: a hit test here would replace its HIT_NONE.
    if (!bNoHitTest)
        OnHitTest(pt, &m_mouseHit);
    // Set after the hit test, so these two fields describe this message whatever the test left in
    // them. The tracking messages pass -1, as no button is involved.
    m_mouseHit.m_nMouseButton = nButton;
    m_mouseHit.m_pt = pt;
    // No member is touched after the send, because the handler may have deleted the chart. Callers
    // need a CZaraAliveCheck before they go on using it.
    return SendOwnerMessage(nMessage, static_cast<WPARAM>(GetID()), reinterpret_cast<LPARAM>(&m_mouseHit)) != 0;
}

// Returns TRUE when the press was taken and the mouse is to be captured. The owner is asked first,
// then come the scroll bar, the axis split edge, the zoom selection and the pan, and the first
// that accepts ends the search.
BOOL CZaraChartVisualObject::OnMouseDown(int nButton, const CZaraPoint& pt)
{
    if (GetOwner() == NULL || GetOwner()->GetSafeHwnd() == NULL)
        return FALSE;
    // Made before the message goes out and kept on the stack, so it can still be asked once the
    // chart and its members are gone.
    CZaraAliveCheck alive(m_lifeline);
    const BOOL bHandled = FireMouseMessage(zara::chart::MsgMouseDown(), nButton, pt, FALSE);
    // FALSE for a chart its owner deleted in the message: nothing to capture.
    if (alive.IsGone() || bHandled || m_thumbnailMode)
        return FALSE;

    if (m_enableScroll && nButton == 0) {
        DAROChartHitResult hit;
        if (HitTest(pt, &hit, 0xFFFF)) {
            if (hit.m_dwHitCode == HIT_SCROLL_BAR) {
                CZaraChartAxis* pAxis = GetChartAxis(hit.m_nIndex1);
                // The scrolled axis tells the owner, who may delete the chart.
                const BOOL bScrolled =
                    pAxis != NULL && pAxis->ScrollTo(pAxis->ValueFromPointByScrollRange(pt, FALSE));
                if (alive.IsGone())
                    return FALSE;
                // The application's recalculation and the redraw may have the
                // owner delete the chart too: nothing to capture then.
                if (bScrolled) {
                    RecalcMinMaxValues();
                    if (alive.IsGone())
                        return FALSE;
                    SetDirty(TRUE, TRUE);
                }
                // TRUE even if the axis did not move, so a click on the bar does not go on to
                // start a selection or a pan.
                return alive.IsAlive();
            }
            if (hit.m_dwHitCode == HIT_SCROLL_THUMB) {
                // An m_nIndex2 of -1 stands for the thumb as a whole, and 0 tells one edge from
                // the other. If whole-thumb tracking cannot begin, the press is offered to the
                // edge tracking, whose answer is final.
                if (hit.m_nIndex2 == -1 && BeginScrollThumbTracking(hit.m_nIndex1))
                    return TRUE;
                return BeginThumbEdgeTracking(hit.m_nIndex1, hit.m_nIndex2 == 0, pt, hit.m_dblValue1);
            }
        }
    }

    if (m_enableAxisResize && nButton == 0) {
        DAROChartHitResult hit;
        // If the resize cannot begin, the press goes on to the zoom and pan checks below.
        if (HitTest(pt, &hit, HIT_SPLIT_EDGE) && hit.m_dwHitCode == HIT_SPLIT_EDGE &&
            BeginAxisResize(hit.m_nIndex1, hit.m_nIndex2, pt))
            return TRUE;
    }

    const DAROChartMouseConfig& config = m_mouseConfig;
    // A magnifier with no key takes plain clicks, which OnMouseUp turns into zoom steps, so no
    // drag may start here. With a key set, selection and pan stay available.
    if (m_isSelecting || (m_enableMagnifier && config.m_nMagnifyInKey == 0))
        return FALSE;
    if (!HasSeriesWithAxes())
        return FALSE;
    if (nButton == config.m_nZoomButton || nButton == config.m_nPanButton || nButton == config.m_nSelectionButton) {
        // A held key is enough to allow the selection. The enable flags are consulted only for a
        // key of 0.
        const BOOL bSelectOK = zara::chart::IsKeyHeld(config.m_nZoomKey) ||
                               zara::chart::IsKeyHeld(config.m_nUnzoomKey) ||
                               zara::chart::IsKeyHeld(config.m_nSelectionKey) ||
                               (config.m_nZoomKey == 0 && m_enableZoom) ||
                               (config.m_nSelectionKey == 0 && m_enableSelection);
        const BOOL bPanOK = IsKeyHeldOrNone(config.m_nPanKey) && m_enablePan;
        // Selection is tried before pan, which matters when both share a button. With button 0 for
        // both, a zoom key of 0 and zoom enabled, a press starts a selection even while the pan
        // key is held.
        if (bSelectOK && (nButton == config.m_nZoomButton || nButton == config.m_nSelectionButton)) {
            BeginZoomSelection(pt);
            return TRUE;
        }
        if (bPanOK && nButton == config.m_nPanButton) {
            BeginPan(pt);
            return TRUE;
        }
    }
    return FALSE;
}

void CZaraChartVisualObject::OnMouseUp(int nButton, const CZaraPoint& pt)
{
    if (GetOwner() == NULL || GetOwner()->GetSafeHwnd() == NULL)
        return;
    CZaraAliveCheck alive(m_lifeline);
    const BOOL bHandled = FireMouseMessage(zara::chart::MsgMouseUp(), nButton, pt, FALSE);
    if (alive.IsGone() || bHandled || m_thumbnailMode)
        return;
    // Read before the tracking is ended below, since the magnifier check at the end must know that
    // this release finished a thumb drag and was not a click.
    const BOOL bWasTrackingThumb = m_isTrackingScrollThumb;
    // Panning stops on the release of any button, not just the pan button.
    m_isPanning = FALSE;
    EndScrollThumbTracking();
    EndThumbEdgeTracking();
    // Ending the tracking redraws the chart at once; its owner may delete
    // the chart on hearing it was drawn.
    if (alive.IsGone())
        return;
    EndAxisResize(FALSE);
    if (!HasSeriesWithAxes())
        return;

    const DAROChartMouseConfig& config = m_mouseConfig;
    if (nButton == config.m_nZoomButton && m_isSelecting) {
        if (::GetCapture() == GetOwner()->GetSafeHwnd()) {
            ::ReleaseCapture();
            EndZoomSelection(pt);
        }
        if (m_enableZoom) {
            // With both keys held the zoom goes out, because only bZoomOut is handed on. With
            // neither condition met, the selection is dropped and the ranges stay as they are.
            const BOOL bZoomIn = IsKeyHeldOrNone(config.m_nZoomKey);
            const BOOL bZoomOut = zara::chart::IsKeyHeld(config.m_nUnzoomKey);
            if (bZoomIn || bZoomOut) {
                // The zoom redraws the chart at once; its owner may delete
                // the chart on hearing it was drawn.
                ZoomBySelection(bZoomOut);
                if (alive.IsGone())
                    return;
                RecalcMinMaxValues();
                if (alive.IsGone())
                    return;
            }
        }
        // Cleared only after the zoom: ZoomBySelection is given no points, so the selection must
        // still be in place when it runs.
        m_isSelecting = FALSE;
        m_selectionStart = m_selectionEnd = CZaraPoint();
        SetDirty(TRUE, TRUE);
        return;
    }

    if (m_isSelecting || !m_enableMagnifier)
        return;
    DAROChartHitResult hit;
    if ((HitTest(pt, &hit, HIT_SCROLL_BAR) && hit.m_dwHitCode == HIT_SCROLL_BAR) || bWasTrackingThumb)
        return;
    // Magnify-in is tested first and wins when both directions share a button and their keys allow
    // it. Magnify-out uses the same step negated, 3 becoming -3.
    if (nButton == config.m_nMagnifyInButton && IsKeyHeldOrNone(config.m_nMagnifyInKey))
        ZoomByStep(config.m_nZoomStep, pt);
    else if (nButton == config.m_nMagnifyOutButton && IsKeyHeldOrNone(config.m_nMagnifyOutKey))
        ZoomByStep(StepsInIntRange(-static_cast<double>(config.m_nZoomStep)), pt);
}

// Sends the hover message first, then advances the one drag in progress, then checks the zoomed
// value axes. A hover message the owner handles ends the call, so the drag does not advance on
// that move.
void CZaraChartVisualObject::OnMouseMove(const CZaraPoint& pt)
{
    if (m_mouseTrackMask != 0) {
        OnHitTest(pt, &m_mouseHit);
        if ((m_mouseHit.m_dwHitCode & m_mouseTrackMask) != 0) {
            CZaraAliveCheck alive(m_lifeline);
            if (FireMouseMessage(zara::chart::MsgMouseTrack(), -1, pt, TRUE) || alive.IsGone())
                return;
        }
    }
    // Only a drag holds the mouse.
    if (GetOwner() == NULL || GetOwner()->GetSafeHwnd() == NULL || ::GetCapture() != GetOwner()->GetSafeHwnd())
        return;

    // A scrolled, zoomed or unzoomed axis tells the owner, who may delete
    // the chart.
    CZaraAliveCheck alive(m_lifeline);
    if (m_isSelecting) {
        UpdateZoomSelection(pt, TRUE);
    } else if (m_isResizingAxis && m_resizeAxis != NULL) {
        // The start point moves on only after a successful step, so the next move is measured from
        // here. The alive test must come before the write to the member.
        if (TrackAxisResize(pt) && alive.IsAlive())
            m_resizeStart = pt;
    } else if (m_isPanning && m_enableScroll) {
        if (IsChart3D()) {
            CZaraChartDiagram3D* pDiagram = GetDiagram3D();
            if (pDiagram == NULL)
                return;
            // The offset grows by the distance since the last move, and m_panStart then follows
            // the pointer. From (100, 50) to (104, 47) it changes by 4 and -3.
            pDiagram->m_ptScrollOffset.x += pt.x - m_panStart.x;
            pDiagram->m_ptScrollOffset.y += pt.y - m_panStart.y;
            m_panStart = pt;
            SetDirty(TRUE, TRUE);
        } else {
            if (!HasSeriesWithAxes())
                return;
            BOOL bChanged = FALSE;
            for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
                CZaraChartAxis* pAxis = m_axes[i];
                if (pAxis == NULL)
                    continue;
                CArray<CZaraRect, const CZaraRect&> arRects;
                pAxis->GetPlotAreaRects(arRects);
                BOOL bInside = FALSE;
                for (INT_PTR k = 0; k < arRects.GetSize() && !bInside; k++)
                    bInside = arRects[k].PtInRect(m_panCurrent);
                // An axis pans only if m_panCurrent, not the present pointer, lies in one of its
                // plot areas. This method leaves that point alone, so dragging out of a plot area
                // does not drop its axis.
                if (!bInside)
                    continue;
                // The value last tracked minus the value now under the pointer. If the tracked
                // point reads 10 and the pointer reads 12, the delta is -2.
                const double dblDelta = pAxis->ValueFromPoint(pAxis->m_ptTracked) - pAxis->ValueFromPoint(pt);
                if (dblDelta == 0.0)
                    continue;
                const BOOL bByUnits = pAxis->IsIndexedMode() || pAxis->m_bFixedIntervalMode;
                // Moves of less than half a unit are skipped without updating m_ptTracked, so they
                // add up: 0.3 does nothing, and a further 0.3 makes 0.6 and scrolls.
                if (bByUnits && std::fabs(dblDelta) < 0.5)
                    continue;
                const BOOL bScrolled = pAxis->HasDisplayedSeries() && pAxis->Scroll(dblDelta, !bByUnits);
                if (alive.IsGone())
                    return;
                if (bScrolled) {
                    // The tracked point advances only after a real scroll, and only along the
                    // axis's own direction. Otherwise the distance is kept for the next move.
                    bChanged = TRUE;
                    (pAxis->IsVertical() ? pAxis->m_ptTracked.y : pAxis->m_ptTracked.x) =
                        pAxis->IsVertical() ? pt.y : pt.x;
                }
            }
            if (bChanged) {
                // Done once after the loop, so the ranges are worked out with all the panned axes
                // in their new places.
                RecalcMinMaxValues();
                if (alive.IsGone())
                    return;
                SetDirty(TRUE, TRUE);
            }
        }
    } else if (m_isTrackingScrollThumb && m_scrollThumbAxis != NULL) {
        const BOOL bScrolled = m_scrollThumbAxis->ScrollTo(m_scrollThumbAxis->ValueFromPointByScrollRange(pt, FALSE));
        if (alive.IsGone())
            return;
        // A thumb that did not move the axis skips the recalculation, but the redraw below still
        // follows.
        if (bScrolled)
            RecalcMinMaxValues();
        if (alive.IsGone())
            return;
        SetDirty(TRUE, TRUE);
    } else if (m_isTrackingThumbEdge && m_thumbEdgeAxis != NULL) {
        const BOOL bDragged = m_thumbEdgeAxis->DragScrollBarThumb(pt, m_thumbEdge, m_thumbEdgeValue);
        if (alive.IsGone())
            return;
        if (bDragged) {
            RecalcMinMaxValues();
            if (alive.IsGone())
                return;
            m_thumbEdgeStart = pt;
            SetDirty(TRUE, TRUE);
        }
    }
    // Each branch redraws the chart at once; its owner may delete the chart
    // on hearing it was drawn.
    if (alive.IsGone())
        return;

    if (IsChart3D())
        return;
    // Zoomed value axes that asked for it unzoom as soon as the data leave their range.
    for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
        CZaraChartAxis* pAxis = m_axes[i];
        if (pAxis == NULL || pAxis->GetComponentIndex() != CZaraChartAxis::COMPONENT_VALUE ||
            !pAxis->IsRangeSaved() || !pAxis->m_bUnzoomWhenDataLeave)
            continue;
        for (int k = 0; k < GetSeriesCount(TRUE); k++) {
            const CZaraChartSeries* pSeries = SeriesInSlot(k);
            const CZaraChartAxis* pBound = pAxis;
            if (pSeries == NULL || (pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X) != pBound &&
                                    pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_Y) != pBound &&
                                    pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_Z) != pBound))
                return;
            const CZaraChartValue low = pSeries->GetMinValue(CZaraChartValue::COMPONENT_Y);
            const CZaraChartValue high = pSeries->GetMaxValue(CZaraChartValue::COMPONENT_Y);
            // Touching an end of the shown range already counts. With 10 to 20 displayed, data
            // from 12 to 20 unzoom the axis, while data from 12 to 19 do not.
            if (low.GetValue() <= pAxis->GetMinDisplayedValue() || high.GetValue() >= pAxis->GetMaxDisplayedValue()) {
                pAxis->UnZoom();
                if (alive.IsGone())
                    return;
            }
        }
    }
}

void CZaraChartVisualObject::OnMouseLeave()
{
    if (m_mouseTrackMask == 0)
        return;
    // Reports that nothing is under the mouse, whatever the track mask holds, so the owner can end
    // its hover state. The point (-1, -1) goes with it in place of a position.
    m_mouseHit.m_dwHitCode = HIT_NONE;
    FireMouseMessage(zara::chart::MsgMouseTrack(), -1, CZaraPoint(-1.0, -1.0), TRUE);
}

// Returns TRUE when the wheel was taken, even if no axis moved. m_enableScroll must be set for the
// zoom action as well as for scrolling.
BOOL CZaraChartVisualObject::OnMouseWheel(const CZaraPoint& pt, short nDelta)
{
    if (!HasSeriesWithAxes() && !IsChart3D())
        return FALSE;
    const DAROChartMouseConfig& config = m_mouseConfig;
    if (GetOwner() == NULL || GetOwner()->GetSafeHwnd() == NULL || !m_enableScroll ||
        config.m_nWheelAction == DAROChartMouseConfig::WHEEL_NONE)
        return FALSE;
    // One wheel notch is 120, so -240 gives -2, and a fine wheel's 60 gives 0.5, which the float
    // keeps.
    const float fNotches = static_cast<float>(nDelta / 120.0);
    const BOOL bWheelKey = zara::chart::IsKeyHeld(config.m_nWheelKey);
    // A scrolled or zoomed axis tells the owner, who may delete the chart:
    // the wheel is then taken.
    CZaraAliveCheck alive(m_lifeline);

    if (config.m_nWheelAction == DAROChartMouseConfig::WHEEL_SCROLL) {
        if (IsChart3D()) {
            // Each notch shifts the 3-D diagram by 10, sideways normally and up or down with the
            // wheel key held.
            if (CZaraChartDiagram3D* pDiagram = GetDiagram3D()) {
                (bWheelKey ? pDiagram->m_ptScrollOffset.y : pDiagram->m_ptScrollOffset.x) += fNotches * 10.0;
                SetDirty(TRUE, TRUE);
            }
        } else {
            BOOL bChanged = FALSE;
            BOOL bChangedX = FALSE;
            for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
                CZaraChartAxis* pAxis = m_axes[i];
                // The negations reduce both BOOLs to 0 or 1 before they are compared. Without the
                // wheel key the horizontal axes scroll, with it the vertical ones, and only those
                // whose plot area holds the pointer.
                if (pAxis == NULL || !pAxis->IsVertical() != !bWheelKey || !pAxis->GetPlotAreaRect().PtInRect(pt))
                    continue;
                const BOOL bScrolled = pAxis->Scroll(fNotches, FALSE);
                if (alive.IsGone())
                    return TRUE;
                if (bScrolled) {
                    bChanged = TRUE;
                    if (pAxis->IsKindOf(RUNTIME_CLASS(CZaraChartAxisX)))
                        bChangedX = TRUE;
                }
            }
            if (bChanged) {
                // Only a scrolled CZaraChartAxisX calls for new minimum and maximum values. Other
                // axes need just the redraw.
                if (bChangedX)
                    RecalcMinMaxValues();
                if (alive.IsGone())
                    return TRUE;
                SetDirty(TRUE, TRUE);
            }
        }
    } else if (config.m_nWheelAction == DAROChartMouseConfig::WHEEL_ZOOM) {
        // The product is cut toward zero: a step of 3 and half a notch give 1.5 and so 1, while a
        // step of 1 gives 0.
        ZoomByStep(StepsInIntRange(config.m_nZoomStep * fNotches), pt);
    }
    // A scroll or zoom redraws the chart at once; its owner may delete the
    // chart on hearing an axis moved or the chart was drawn: the wheel is
    // then taken.
    if (alive.IsGone())
        return TRUE;

    if (m_mouseTrackMask != 0) {
        // Scrolling or zooming may have put something else under a still pointer, so the hit test
        // is run afresh before the owner is told.
        OnHitTest(pt, &m_mouseHit);
        if (m_mouseHit.m_dwHitCode & m_mouseTrackMask)
            FireMouseMessage(zara::chart::MsgMouseTrack(), -1, pt, TRUE);
    }
    return TRUE;
}
