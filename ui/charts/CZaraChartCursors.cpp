// The mouse cursor over a chart: the magnifier where clicks zoom, the hand
// where a drag pans, grip and split cursors over the parts they drag.

#include "CZaraChartAxis.h"
#include "CZaraChartVisualObject.h"
#include "CZaraGlobalData.h"
#include "CZaraLocalResource.h"
#include "ZaraChartsResource.h"
#include "ZaraCoreResource.h"

namespace {

// Loaded once, as the chart's resources do not change while it runs.
HCURSOR g_hcurZoom = NULL;

HCURSOR LoadChartCursor(UINT nID)
{
    CZaraLocalResource local;
    return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nID));
}

// Returns FALSE and leaves the cursor as it is when the resource cannot be loaded, so the caller
// does not report a cursor that was not set.
BOOL SetChartCursor(UINT nID)
{
    const HCURSOR hCursor = LoadChartCursor(nID);
    if (hCursor == NULL)
        return FALSE;
    ::SetCursor(hCursor);
    return TRUE;
}

}  // namespace

// TRUE means a cursor was set here; the base class is called first and its result is not used. The
// axes are tried in turn, and the first that yields an answer ends the search.
BOOL CZaraChartVisualObject::OnSetMouseCursor(const CZaraPoint& pt)
{
    CZaraBaseVisualObject::OnSetMouseCursor(pt);
    if (!m_enableMagnifier && !m_enableZoom && !m_enablePan && !m_enableAxisResize)
        return FALSE;
    if (GetOwner() == NULL || GetOwner()->GetSafeHwnd() == NULL)
        return FALSE;

    const BOOL b3D = IsChart3D();
    for (int nID = 0; nID < GetAxisCount(); nID++) {
        // A 3-D chart gets one turn only: at nID 0 any point counts as inside the area, and nID 1
        // gives up.
        if (b3D && nID > 0)
            return FALSE;
        CZaraChartAxis* pAxis = GetChartAxis(nID);
        if (!b3D && (pAxis == NULL || !pAxis->HasDisplayedSeries()))
            continue;
        CZaraRect rectArea;
        // pAxis can be NULL here only for a 3-D chart, where the point is not tested against the
        // rectangle.
        if (pAxis != NULL) {
            rectArea = pAxis->GetPlotAreaRect();
            if (pAxis->IsScrollBarVisible())
                rectArea.UnionRect(rectArea, pAxis->m_rectScrollBar);
        }
        rectArea.Normalize();
        // Outside this area, or with the magnifier, zoom and pan all off, control falls to the
        // split-edge test.
        if ((b3D || rectArea.PtInRect(pt)) && (m_enableMagnifier || m_enableZoom || m_enablePan)) {
            DAROChartHitResult hit;
            HitTest(pt, &hit, HIT_SCROLL_BAR | HIT_SCROLL_THUMB);
            if (hit.m_dwHitCode == HIT_SCROLL_THUMB && !b3D && hit.m_nIndex2 != -1) {
                const CZaraChartAxis* pThumbAxis = GetChartAxis(hit.m_nIndex1);
                if (pThumbAxis != NULL && pThumbAxis->m_bThumbGrips)
                    return SetChartCursor(pThumbAxis->IsVertical() ? IDC_ZARA_CHART_GRIP_VERT
                                                                   : IDC_ZARA_CHART_GRIP_HORZ);
            }
            // Keeps the magnifier off the scroll bar, which was joined to the area above.
            if (m_enableMagnifier && (hit.m_dwHitCode == HIT_SCROLL_BAR || hit.m_dwHitCode == HIT_SCROLL_THUMB))
                return FALSE;
            if (g_hcurZoom == NULL)
                g_hcurZoom = LoadChartCursor(IDC_ZARA_CHART_ZOOM);
            if (m_enableMagnifier) {
                ::SetCursor(g_hcurZoom);
                return TRUE;
            }
            // A 2-D axis offers the hand only while it is scrolled; otherwise the loop goes on,
            // since another axis's area may hold the same point.
            if (m_enablePan && (b3D || (pAxis != NULL && pAxis->IsScrolled()))) {
                ::SetCursor(g_globalData.GetHandCursor());
                return TRUE;
            }
        } else if (m_enableAxisResize) {
            DAROChartHitResult hit;
            HitTest(pt, &hit, 0xB884);
            const CZaraChartAxis* pSplitAxis = hit.m_dwHitCode == HIT_SPLIT_EDGE ? GetChartAxis(hit.m_nIndex1) : NULL;
            if (pSplitAxis != NULL)
                return SetChartCursor(pSplitAxis->IsVertical() ? IDC_ZARA_SPLIT_VERT : IDC_ZARA_SPLIT_HORZ);
        }
    }
    return FALSE;
}
