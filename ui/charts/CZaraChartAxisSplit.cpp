// Split axes: axes of one direction sharing the plot extent in bands.

#include <cmath>

#include "CZaraAliveCheck.h"
#include "CZaraChartAxis.h"
#include "CZaraChartVisualObject.h"

// Gives up part of this axis's band to a new axis and links the two as neighbours. The start and
// end offsets are percentages of the plot counted inwards from its two ends, so a band covers 100
// minus their sum. Returns NULL without a chart, or when the created object is not a
// CZaraChartAxis.
CZaraChartAxis* CZaraChartAxis::Split(double dblPercent, int nGap, CRuntimeClass* pClass, BOOL bAtEnd)
{
    if (m_pChart == NULL)
        return NULL;
    const double p = std::fmin(std::fmax(dblPercent, 1.0), 99.0);
    m_nSplitGap = nGap;
    const int nID = m_pChart->GetNextAxisID();
    CObject* pObject = (pClass != NULL ? pClass : GetRuntimeClass())->CreateObject();
    CZaraChartAxis* pAxis = DYNAMIC_DOWNCAST(CZaraChartAxis, pObject);
    if (pAxis == NULL) {
        delete pObject;
        return NULL;
    }
    pAxis->m_bEnableZoom = FALSE;
    pAxis->m_pChart = m_pChart;
    pAxis->SetAxisDefaultPosition(m_nPositionCode);
    pAxis->m_nAxisID = nID;
    pAxis->InitializeDefaults();
    m_pChart->AddAxis(pAxis);

    const double s = m_dblSplitStartPercent;
    const double e = m_dblSplitEndPercent;
    const double L = 100.0 - (s + e);
    if (bAtEnd) {
        // c is the part of the band this axis keeps. With s = 0, e = 20 and p = 25, L is 80 and c
        // is 60, so the end offset becomes 40 and the new axis spans 60 to 80.
        const double c = (100.0 - p) * L / 100.0;
        m_dblSplitEndPercent = 100.0 - c - s;
        pAxis->SetSplitOffsets(s + c, e, nGap);
        pAxis->m_pPrevSplitAxis = this;
        pAxis->m_pNextSplitAxis = m_pNextSplitAxis;
        // The old neighbour is reached through m_pNextSplitAxis, so it is relinked before that
        // pointer changes. In the other order the new axis would end up pointing at itself.
        if (m_pNextSplitAxis != NULL)
            m_pNextSplitAxis->m_pPrevSplitAxis = pAxis;
        m_pNextSplitAxis = pAxis;
    } else {
        // b is where the two bands meet: the new axis runs from s to b and this one starts at b.
        const double b = s + (100.0 - p) * L / 100.0;
        m_dblSplitStartPercent = b;
        pAxis->SetSplitOffsets(s, 100.0 - b, nGap);
        pAxis->m_pNextSplitAxis = this;
        pAxis->m_pPrevSplitAxis = m_pPrevSplitAxis;
        if (m_pPrevSplitAxis != NULL)
            m_pPrevSplitAxis->m_pNextSplitAxis = pAxis;
        m_pPrevSplitAxis = pAxis;
    }
    return pAxis;
}

// Tells whether the axis stays longer than 10 units after the drag. The end edge is the top of a
// vertical axis and the right of a horizontal one, hence the opposite signs. At length 50, moving
// the top down by 39 passes and by 40 does not.
BOOL CZaraChartAxis::CanResize(const CZaraSize& sizeOffset, BOOL bEndEdge) const
{
    const double l = std::fabs(GetAxisSize(FALSE));
    if (bEndEdge)
        return IsVertical() ? l - sizeOffset.cy > 10.0 : l + sizeOffset.cx > 10.0;
    return IsVertical() ? l + sizeOffset.cy > 10.0 : l - sizeOffset.cx > 10.0;
}

BOOL CZaraChartAxis::CalcSplitOffsetFromDrag(const CZaraSize& sizeOffset, BOOL bEndEdge, const CZaraRect& rectPlot)
{
    const BOOL bVertical = IsVertical();
    if ((bVertical ? sizeOffset.cy : sizeOffset.cx) == 0.0)
        return FALSE;
    const double dblExtent = bVertical ? rectPlot.Height() : rectPlot.Width();
    // A plot of no extent has no share to give: the percentages stay.
    if (dblExtent == 0.0)
        return FALSE;
    const CZaraRect r = GetBoundingRect(FALSE, TRUE, TRUE).Normalized();
    // The gap counts only when another band may follow, that is when the end offset is not zero.
    // It is read here, before that offset is overwritten below.
    const double g = m_dblSplitEndPercent != 0.0 ? std::trunc(GetSplitGapScaled()) : 0.0;
    if (bEndEdge) {
        // The distance from the dragged edge to the plot's end becomes a percentage. With the plot
        // top at 0, height 200, r.top 50, a drag of 10 and a gap of 4, d is 56 and the offset 28.
        const double d = bVertical ? (r.top + sizeOffset.cy - g) - rectPlot.top
                                   : rectPlot.right - (r.right + sizeOffset.cx + g);
        m_dblSplitEndPercent = d * 100.0 / dblExtent;
    } else {
        const double d = bVertical ? rectPlot.bottom - (r.bottom + sizeOffset.cy) : (r.left + sizeOffset.cx) - rectPlot.left;
        m_dblSplitStartPercent = d * 100.0 / dblExtent;
    }
    return TRUE;
}

BOOL CZaraChartVisualObject::BeginAxisResize(int nAxisID, int nEdge, const CZaraPoint& pt)
{
    m_resizeAxis = GetChartAxis(nAxisID);
    if (m_resizeAxis == NULL || !m_enableAxisResize)
        return FALSE;
    // The edge is later passed on as the BOOL bEndEdge, so it has to be 1 for the end edge and 0
    // for the start edge to agree with the neighbour picked below.
    m_resizeEdge = nEdge;
    m_isResizingAxis = TRUE;
    m_resizeNeighbourAxis = nEdge == 1 ? m_resizeAxis->m_pNextSplitAxis : m_resizeAxis->m_pPrevSplitAxis;
    m_resizeStart = pt;
    // Saved in the order end, start, while SetSplitOffsets takes the start first; EndAxisResize
    // therefore reads the pairs backwards.
    m_resizeSavedValues[0] = m_resizeAxis->m_dblSplitEndPercent;
    m_resizeSavedValues[1] = m_resizeAxis->m_dblSplitStartPercent;
    m_resizeSavedValues[2] = m_resizeNeighbourAxis != NULL ? m_resizeNeighbourAxis->m_dblSplitEndPercent : 0.0;
    m_resizeSavedValues[3] = m_resizeNeighbourAxis != NULL ? m_resizeNeighbourAxis->m_dblSplitStartPercent : 0.0;
    return TRUE;
}

BOOL CZaraChartVisualObject::TrackAxisResize(const CZaraPoint& pt)
{
    if (!m_enableAxisResize || m_resizeAxis == NULL)
        return FALSE;
    const CZaraSize offset(pt.x - m_resizeStart.x, pt.y - m_resizeStart.y);
    // Both axes must accept the move before either is changed, so a refusal leaves the pair as it
    // was. The neighbour is tested on its opposite edge, the one it shares with the dragged axis.
    if (!m_resizeAxis->CanResize(offset, m_resizeEdge) ||
        (m_resizeNeighbourAxis != NULL && !m_resizeNeighbourAxis->CanResize(offset, !m_resizeEdge)))
        return FALSE;
    m_resizeAxis->CalcSplitOffsetFromDrag(offset, m_resizeEdge, m_diagramAreaRect);
    if (m_resizeNeighbourAxis != NULL)
        m_resizeNeighbourAxis->CalcSplitOffsetFromDrag(offset, !m_resizeEdge, m_diagramAreaRect);
    SetDirty(TRUE, TRUE);
    return TRUE;
}

// Without bCancel the dragged percentages stay and only the drag state is cleared.
void CZaraChartVisualObject::EndAxisResize(BOOL bCancel)
{
    if (bCancel) {
        if (m_resizeAxis != NULL)
            m_resizeAxis->SetSplitOffsets(m_resizeSavedValues[1], m_resizeSavedValues[0], m_resizeAxis->m_nSplitGap);
        if (m_resizeNeighbourAxis != NULL)
            m_resizeNeighbourAxis->SetSplitOffsets(m_resizeSavedValues[3], m_resizeSavedValues[2],
                                                   m_resizeNeighbourAxis->m_nSplitGap);
        // Redrawn at once: the owner may delete the chart on hearing so.
        CZaraAliveCheck alive(m_lifeline);
        SetDirty(TRUE, TRUE);
        if (alive.IsGone())
            return;
    }
    m_resizeAxis = m_resizeNeighbourAxis = NULL;
    m_isResizingAxis = FALSE;
}

BOOL CZaraChartVisualObject::OnKeyboardDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    if (nChar != VK_ESCAPE || !m_isResizingAxis || m_resizeAxis == NULL)
        return FALSE;
    // The redraw inside this call may destroy the chart, so no member may be touched after it.
    EndAxisResize(TRUE);
    ::SetCursor(::LoadCursorW(NULL, MAKEINTRESOURCEW(32512)));  // IDC_ARROW
    return TRUE;
}
