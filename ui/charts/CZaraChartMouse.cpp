// The chart's mouse handling: notifications of the owner, zoom selections,
// panning, scroll-bar clicks and drags, magnifier clicks and the wheel.

#include <cmath>

#include "CZaraChartAxisX.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartVisualObject.h"
#include "ZaraChartGlobals.h"

namespace {

// A key of 0 needs nothing held.
BOOL IsKeyHeldOrNone(int nKey)
{
    return nKey == 0 || zara::chart::IsKeyHeld(nKey);
}

}  // namespace

BOOL CZaraChartVisualObject::FireMouseMessage(UINT nMessage, int nButton, const CZaraPoint& pt, BOOL bNoHitTest)
{
    CWnd* pHost = GetOwner();
    if (pHost == NULL || pHost->GetSafeHwnd() == NULL)
        return FALSE;
    CWnd* pOwner = pHost->GetOwner();
    if (pOwner == NULL || pOwner->GetSafeHwnd() == NULL)
        return FALSE;
    if (!bNoHitTest)
        OnHitTest(pt, &m_mouseHit);
    m_mouseHit.m_nMouseButton = nButton;
    m_mouseHit.m_pt = pt;
    return SendOwnerMessage(nMessage, static_cast<WPARAM>(GetID()), reinterpret_cast<LPARAM>(&m_mouseHit)) != 0;
}

BOOL CZaraChartVisualObject::OnMouseDown(int nButton, const CZaraPoint& pt)
{
    if (GetOwner() == NULL || GetOwner()->GetSafeHwnd() == NULL)
        return FALSE;
    if (FireMouseMessage(zara::chart::MsgMouseDown(), nButton, pt, FALSE) || m_thumbnailMode)
        return FALSE;

    if (m_enableScroll && nButton == 0) {
        DAROChartHitResult hit;
        if (HitTest(pt, &hit, 0xFFFF)) {
            if (hit.m_dwHitCode == HIT_SCROLL_BAR) {
                CZaraChartAxis* pAxis = GetChartAxis(hit.m_nIndex1);
                if (pAxis != NULL && pAxis->ScrollTo(pAxis->ValueFromPointByScrollRange(pt, FALSE))) {
                    RecalcMinMaxValues();
                    SetDirty(TRUE, TRUE);
                }
                return TRUE;
            }
            if (hit.m_dwHitCode == HIT_SCROLL_THUMB) {
                if (hit.m_nIndex2 == -1 && BeginScrollThumbTracking(hit.m_nIndex1))
                    return TRUE;
                return BeginThumbEdgeTracking(hit.m_nIndex1, hit.m_nIndex2 == 0, pt, hit.m_dblValue1);
            }
        }
    }

    const DAROChartMouseConfig& config = m_mouseConfig;
    if (m_isSelecting || (m_enableMagnifier && config.m_nMagnifyInKey == 0))
        return FALSE;
    if (!HasSeriesWithAxes())
        return FALSE;
    if (nButton == config.m_nZoomButton || nButton == config.m_nPanButton || nButton == config.m_nSelectionButton) {
        const BOOL bSelectOK = zara::chart::IsKeyHeld(config.m_nZoomKey) ||
                               zara::chart::IsKeyHeld(config.m_nUnzoomKey) ||
                               zara::chart::IsKeyHeld(config.m_nSelectionKey) ||
                               (config.m_nZoomKey == 0 && m_enableZoom) ||
                               (config.m_nSelectionKey == 0 && m_enableSelection);
        const BOOL bPanOK = IsKeyHeldOrNone(config.m_nPanKey) && m_enablePan;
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
    if (FireMouseMessage(zara::chart::MsgMouseUp(), nButton, pt, FALSE) || m_thumbnailMode)
        return;
    const BOOL bWasTrackingThumb = m_isTrackingScrollThumb;
    m_isPanning = FALSE;
    EndScrollThumbTracking();
    EndThumbEdgeTracking();
    if (!HasSeriesWithAxes())
        return;

    const DAROChartMouseConfig& config = m_mouseConfig;
    if (nButton == config.m_nZoomButton && m_isSelecting) {
        if (::GetCapture() == GetOwner()->GetSafeHwnd()) {
            ::ReleaseCapture();
            EndZoomSelection(pt);
        }
        if (m_enableZoom) {
            const BOOL bZoomIn = IsKeyHeldOrNone(config.m_nZoomKey);
            const BOOL bZoomOut = zara::chart::IsKeyHeld(config.m_nUnzoomKey);
            if (bZoomIn || bZoomOut) {
                ZoomBySelection(bZoomOut);
                RecalcMinMaxValues();
            }
        }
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
    if (nButton == config.m_nMagnifyInButton && IsKeyHeldOrNone(config.m_nMagnifyInKey))
        ZoomByStep(config.m_nZoomStep, pt);
    else if (nButton == config.m_nMagnifyOutButton && IsKeyHeldOrNone(config.m_nMagnifyOutKey))
        ZoomByStep(-config.m_nZoomStep, pt);
}

void CZaraChartVisualObject::OnMouseLeave()
{
    if (m_mouseTrackMask == 0)
        return;
    m_mouseHit.m_dwHitCode = HIT_NONE;
    FireMouseMessage(zara::chart::MsgMouseTrack(), -1, CZaraPoint(-1.0, -1.0), TRUE);
}

BOOL CZaraChartVisualObject::OnMouseWheel(const CZaraPoint& pt, short nDelta)
{
    if (!HasSeriesWithAxes() && !IsChart3D())
        return FALSE;
    const DAROChartMouseConfig& config = m_mouseConfig;
    if (GetOwner() == NULL || GetOwner()->GetSafeHwnd() == NULL || !m_enableScroll ||
        config.m_nWheelAction == DAROChartMouseConfig::WHEEL_NONE)
        return FALSE;
    const float fNotches = static_cast<float>(nDelta / 120.0);
    const BOOL bWheelKey = zara::chart::IsKeyHeld(config.m_nWheelKey);

    if (config.m_nWheelAction == DAROChartMouseConfig::WHEEL_SCROLL) {
        if (IsChart3D()) {
            if (CZaraChartDiagram3D* pDiagram = GetDiagram3D()) {
                (bWheelKey ? pDiagram->m_ptScrollOffset.y : pDiagram->m_ptScrollOffset.x) += fNotches * 10.0;
                SetDirty(TRUE, TRUE);
            }
        } else {
            BOOL bChanged = FALSE;
            BOOL bChangedX = FALSE;
            for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
                CZaraChartAxis* pAxis = m_axes[i];
                if (pAxis == NULL || !pAxis->IsVertical() != !bWheelKey || !pAxis->GetPlotAreaRect().PtInRect(pt))
                    continue;
                if (pAxis->Scroll(fNotches, FALSE)) {
                    bChanged = TRUE;
                    if (pAxis->IsKindOf(RUNTIME_CLASS(CZaraChartAxisX)))
                        bChangedX = TRUE;
                }
            }
            if (bChanged) {
                if (bChangedX)
                    RecalcMinMaxValues();
                SetDirty(TRUE, TRUE);
            }
        }
    } else if (config.m_nWheelAction == DAROChartMouseConfig::WHEEL_ZOOM) {
        ZoomByStep(static_cast<int>(config.m_nZoomStep * fNotches), pt);
    }

    if (m_mouseTrackMask != 0) {
        OnHitTest(pt, &m_mouseHit);
        if (m_mouseHit.m_dwHitCode & m_mouseTrackMask)
            FireMouseMessage(zara::chart::MsgMouseTrack(), -1, pt, TRUE);
    }
    return TRUE;
}
