/*
 * Joins the points of a 3-D line series with thin cubes and takes the points' screen rectangles
 * from the projected cubes. It reads the series' screen points and hidden flags, so those must be
 * current. It also sets the chart's 3-D depth from the X axis and leaves a shown cube on its point
 * for the later drawing of the sides.
 */
#include "CZaraLineChart3DImpl.h"

#include "CZaraChartAxis.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartSeries.h"
#include "CZaraChartShape3DCube.h"
#include "CZaraChartVisualObject.h"
#include "DAROChartFormatSeries.h"

IMPLEMENT_DYNCREATE(CZaraLineChart3DImpl, CZaraLineChartImpl)

void CZaraLineChart3DImpl::CalcDataPointScreenRect(CZaraChartDataPoint* pPoint, const CZaraRect& /*rectDiagram*/,
                                                   CZaraChartSeries* pSeries, int nIndex)
{
    CZaraChartDiagram3D* pDiagram = m_pChart != NULL ? m_pChart->GetDiagram3D() : NULL;
    if (pPoint == NULL || pSeries == NULL || pDiagram == NULL)
        return;
    const CZaraChartAxis* pX = pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    const CZaraChartAxis* pZ = pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_Z);
    if (pX == NULL || pZ == NULL)
        return;
    const CZaraRect rectBefore = pPoint->m_rectScreen;
    pPoint->SetShape3D(NULL);
    BOOL bShown = !pSeries->IsDataPointHidden(nIndex);
    const int nCount = pSeries->GetDataPointCount();
    int n = nIndex + 1;
    // Empty value mode 2 ends the line at a hidden neighbour; in other modes the slab bridges the
    // gap, so with points 1 and 2 hidden, point 0 joins point 3.
    if (n < nCount && pSeries->IsDataPointHidden(n)) {
        if (pSeries->GetEmptyValueMode() == 2) {
            bShown = FALSE;
        } else {
            while (n < nCount && pSeries->IsDataPointHidden(n))
                n++;
        }
    }
    if (n >= nCount)
        bShown = FALSE;
    const CZaraPoint A = pSeries->GetDataPointScreenPoint(nIndex, 0);
    // The last point's slab runs from the point to itself and is not kept.
    const CZaraPoint B = n < nCount ? pSeries->GetDataPointScreenPoint(n, 0) : A;
    m_pChart->SetDiagram3DDepth(pX->GetMajorUnitSize() / 2.0);
    const double z0 = m_pChart->Resolve3DDiagramFlag() ? 0.0 : A.z;
    const double d = GetDepthScale(pZ->GetMajorUnitSize() / 2.0);
    const DAROChartFormatSeries* pFormat = pSeries->GetDataPointFormat(nIndex, FALSE);
    const double t = (pFormat != NULL ? pFormat->m_dbl3DLineWidth : 1.0) * -0.01;
    CZaraChartShape3DCube* pSlab = new CZaraChartShape3DCube(A, B, t, z0, d);
    ProjectPointShape3D(pSlab, pSeries, nIndex);
    // The slab is projected even when it will not be shown, because the point's rectangle comes
    // from its side 2.
    CZaraRect R = pSlab->GetSide(2).m_rectScreenBounds;
    const double r = pDiagram->GetXRotation();
    if (r <= 90.0 || r >= 270.0) {
        R.right = rectBefore.left;
        R.bottom = rectBefore.top;
    } else {
        R.left = rectBefore.right;
        R.top = rectBefore.bottom;
    }
    pPoint->m_rectScreen = R;
    // A slab handed to the point must not be deleted here; one that is not kept has to be.
    if (bShown)
        pPoint->SetShape3D(pSlab);
    else
        delete pSlab;
}
