/*
 * Turns the points of an area series into extruded prisms for the 3-D view. OnCalcScreenPositions
 * first records which points are the first, second-last and last shown, and
 * CalcDataPointScreenRect then uses those indexes to choose which faces to hide and which point
 * gets no prism. The indexes belong to one series at a time, so they are found again before that
 * series' points are laid out. Points must be laid out in rising order, because the last shown one
 * reads its rectangle from the prism of the second-last.
 */
#include "CZaraAreaChart3DImpl.h"

#include "CZaraChartAreaSeries.h"
#include "CZaraChartAxis.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartSeries.h"
#include "CZaraChartShape3DCube.h"
#include "CZaraChartValueArray.h"
#include "CZaraChartVisualObject.h"

IMPLEMENT_DYNCREATE(CZaraAreaChart3DImpl, CZaraAreaChartImpl)

namespace {

BOOL IsStacked(const CZaraChartSeries* pSeries)
{
    return pSeries->GetSeriesType() == CZaraChartSeries::TYPE_STACKED ||
           pSeries->GetSeriesType() == CZaraChartSeries::TYPE_STACKED100;
}

// A stacked area's point marks a line through the middle of its side.
void CollapseToMiddle(CZaraRect& rect)
{
    // The rectangle becomes flat: top 40 and bottom 100 both turn into 70, while left and right
    // stay.
    const double y = (rect.top + rect.bottom) / 2.0;
    rect.top = y;
    rect.bottom = y;
}

}  // namespace

void CZaraAreaChart3DImpl::OnCalcScreenPositions(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram,
                                                 CZaraChartSeries* pSeries)
{
    if (m_pChart == NULL || pSeries == NULL)
        return;
    // -1 means "none found". Without the reset, indexes of the previously laid out series would
    // survive when this one shows fewer points.
    m_nFirstShown = m_nSecondLastShown = m_nLastShown = -1;
    int nFirst = 0;
    int nLast = -1;
    pSeries->GetVisibleWindow(nFirst, nLast);
    for (int k = nFirst; k <= nLast && m_nFirstShown < 0; k++) {
        if (!pSeries->IsDataPointHidden(k))
            m_nFirstShown = k;
    }
    // Going backwards, the first hit is the last shown point and the next hit the second-last. In
    // a window 0 to 4 with point 3 hidden this gives 4 and 2; with a single shown point the
    // second-last stays -1.
    for (int k = nLast; k >= nFirst && m_nSecondLastShown < 0; k--) {
        if (pSeries->IsDataPointHidden(k))
            continue;
        if (m_nLastShown < 0)
            m_nLastShown = k;
        else
            m_nSecondLastShown = k;
    }
    CZaraAreaChartImpl::OnCalcScreenPositions(pGM, rectDiagram, pSeries);
}

void CZaraAreaChart3DImpl::CalcDataPointScreenRect(CZaraChartDataPoint* pPoint, const CZaraRect& /*rectDiagram*/,
                                                   CZaraChartSeries* pSeries, int nIndex)
{
    if (m_pChart == NULL || pSeries == NULL || pPoint == NULL)
        return;
    // Dropping the old shape first means that none of the early returns below can leave a prism
    // from an earlier layout.
    pPoint->SetShape3D(NULL);
    CZaraChartDiagram3D* pDiagram = m_pChart->GetDiagram3D();
    if (pDiagram == NULL)
        return;
    const BOOL bStacked = IsStacked(pSeries);
    // The last shown point closes the previous prism and has none of its own.
    if (nIndex == m_nLastShown) {
        // Side 3 is the face toward the next point when the X axis is horizontal, so its bounds
        // mark where this point stands. With just one shown point there is no previous prism and
        // the rectangle is left as it was.
        const CZaraChartShape3D* pPrevious =
            m_nSecondLastShown >= 0 ? pSeries->GetDataPointShape3D(m_nSecondLastShown) : NULL;
        if (pPrevious != NULL) {
            CZaraRect R = const_cast<CZaraChartShape3D*>(pPrevious)->GetSide(3).m_rectScreenBounds;
            if (bStacked)
                CollapseToMiddle(R);
            pPoint->m_rectScreen = R;
        }
        return;
    }
    const CZaraChartAxis* pX = pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    const CZaraChartAxis* pY = pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_Y);
    const CZaraChartAxis* pZ = pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_Z);
    CZaraChartAreaSeries* pArea = DYNAMIC_DOWNCAST(CZaraChartAreaSeries, pSeries);
    const int nCount = pSeries->GetDataPointCount();
    // While the cached value is DBL_MAX, the series' final data point gets no prism, since no
    // point follows to span to.
    if (pX == NULL || pArea == NULL || (nIndex == nCount - 1 && m_dblCachedValue == DBL_MAX))
        return;
    BOOL bShown = !pSeries->IsDataPointHidden(nIndex);
    if (nIndex == 0)
        m_dblCachedValue = DBL_MAX;
    const CZaraPoint V = pSeries->GetDataPointScreenPoint(nIndex, 0);
    int n = nIndex + 1;
    const int nMode = pSeries->GetEmptyValueMode();
    // In these two modes the prism bridges hidden points: from point 2 with 3 hidden it reaches to
    // 4. In other modes the neighbour is simply the next index, hidden or not.
    if (nMode == 1 || nMode == 2) {
        while (n < nCount && pSeries->IsDataPointHidden(n))
            n++;
    }
    // With no point left to reach, the index is clamped to stay valid and the prism serves just to
    // measure the rectangle.
    if (n >= nCount) {
        n = nCount - 1;
        bShown = FALSE;
    }
    const CZaraPoint N = pSeries->GetDataPointScreenPoint(n, 0);
    CZaraChartValueArray origin;
    origin.SetAt(CZaraChartValue(pArea->GetOrigin().GetValue()), CZaraChartValue::COMPONENT_Y);
    const CZaraPoint O = pSeries->ValuesToScreenPoint(origin, 0);
    m_pChart->SetDiagram3DDepth(pX->GetMajorUnitSize() / 2.0);
    const double z0 = m_pChart->Resolve3DDiagramFlag() ? 0.0 : V.z;
    const double d = GetDepthScale(pZ != NULL ? pZ->GetMajorUnitSize() / 2.0 : 0.0);

    const BOOL bRange = pSeries->GetSeriesType() == CZaraChartSeries::TYPE_RANGE;
    const CZaraPoint LV = pSeries->GetDataPointScreenPoint(nIndex, 1);
    const CZaraPoint LN = nIndex < nCount - 1 ? pSeries->GetDataPointScreenPoint(nIndex + 1, 1) : LV;
    // The base under the segment is the second screen point for stacked and range series, and the
    // area's origin for the others.
    const CZaraPoint BL = bStacked || bRange ? LV : O;
    const CZaraPoint BR = bStacked || bRange ? LN : O;
    const BOOL bVertical = pX->IsVertical();
    CZaraPoint c0, c1, c2, c3;
    // The corner order depends on the axis. With a horizontal X axis the base pair comes first: V
    // (10, 40), N (30, 20) and a base at y = 100 give (10, 100), (30, 100), (10, 40), (30, 20).
    // With a vertical one the corners go point by point, base before value.
    if (bVertical) {
        c0 = CZaraPoint(BL.x, V.y, BL.z);
        c1 = V;
        c2 = CZaraPoint(BR.x, N.y, BR.z);
        c3 = N;
    } else {
        c0 = CZaraPoint(V.x, BL.y, BL.z);
        c1 = CZaraPoint(N.x, BR.y, BR.z);
        c2 = V;
        c3 = N;
    }
    // No side of the prism may have zero height.
    const double dblLift = 1.1920928955078125e-7;
    if (c3.y == c0.y)
        c3.y += dblLift;
    if (c2.y == c0.y)
        c2.y += dblLift;
    CZaraChartShape3DCube* pPrism = new CZaraChartShape3DCube(c0, c1, c2, c3, z0, d);

    // Neighbouring prisms share the faces between them.
    const BOOL bReversed = (pX->m_bReversed != FALSE) != (pY != NULL && pY->m_bReversed != FALSE);
    // With shown points 0 to 3 there are prisms 0, 1 and 2: the first hides its face toward the
    // next, the middle one both, the last its face toward the previous, so the two outer ends stay
    // visible. A lone prism keeps both ends.
    if (m_nFirstShown != m_nSecondLastShown) {
        const BOOL bFirst = nIndex == m_nFirstShown;
        const BOOL bSecondLast = nIndex == m_nSecondLastShown;
        const int nTowardNext = bVertical ? (bReversed ? 1 : 4) : 3;
        const int nTowardPrevious = bVertical ? (bReversed ? 4 : 1) : 2;
        if (!bSecondLast)
            pPrism->SetSideHidden(nTowardNext, TRUE);
        if (!bFirst)
            pPrism->SetSideHidden(nTowardPrevious, TRUE);
    }
    if (bRange || bReversed)
        pPrism->FlipPoints(TRUE);
    ProjectPointShape3D(pPrism, pSeries, nIndex);
    CZaraRect R = pPrism->GetSide(2).m_rectScreenBounds;
    if (bStacked)
        CollapseToMiddle(R);
    pPoint->m_rectScreen = R;
    // A shown point takes the prism; one built just for its rectangle has no holder and is deleted
    // here.
    if (bShown)
        pPoint->SetShape3D(pPrism);
    else
        delete pPrism;
}
