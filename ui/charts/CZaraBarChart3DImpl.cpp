/*
 * Extrudes the flat bars of the base class into boxes and takes each drawn point's rectangle from
 * a face of its projected box. The base layout must run first, since the box is built from the
 * rectangle it leaves in the point. All bars share the diagram's depth, which is set by the first
 * bar that finds it at 0.
 */
#include "CZaraBarChart3DImpl.h"

#include "CZaraChartAxis.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartSeries.h"
#include "CZaraChartShape3DCube.h"
#include "CZaraChartVisualObject.h"

IMPLEMENT_DYNCREATE(CZaraBarChart3DImpl, CZaraBarChartImpl)

void CZaraBarChart3DImpl::CalcDataPointScreenRect(CZaraChartDataPoint* pPoint, const CZaraRect& rectDiagram,
                                                  CZaraChartSeries* pSeries, int nIndex)
{
    CZaraBarChartImpl::CalcDataPointScreenRect(pPoint, rectDiagram, pSeries, nIndex);
    CZaraChartDiagram3D* pDiagram = m_pChart != NULL ? m_pChart->GetDiagram3D() : NULL;
    if (pDiagram == NULL || pPoint == NULL || pSeries == NULL)
        return;
    // Cleared before the hidden test, so a point that has become hidden loses its box.
    pPoint->SetShape3D(NULL);
    const CZaraChartAxis* pX = pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    if (pSeries->IsDataPointHidden(nIndex) || pX == NULL)
        return;
    const double dblHalf = pX->GetMajorUnitSize() / 2.0;
    const double r = pDiagram->m_dblBaseDepthRatio;
    const CZaraPoint P = pSeries->GetDataPointScreenPoint(nIndex, 0);
    const CZaraRect rectBar = pPoint->m_rectScreen;
    const BOOL bGrouped = m_pChart->Resolve3DDiagramFlag();
    double s = pDiagram->IsXAxisHorizontal() ? rectBar.Width() : rectBar.Height();
    double dblZ = 0.0;
    // The first bar of a layout sets the box depth; the positions pass cleared it.
    if (pDiagram->GetDepth() == 0.0)
        pDiagram->SetDepth(bGrouped ? (s + s * r) * 0.5 : dblHalf * m_pChart->GetSeriesCountOfKind(NULL));
    // Grouped bars stay at depth 0 and are as deep as they are thick. Others stand at their
    // point's z: with a half unit of 20, a ratio of 2 gives depth 10 and a ratio of 0.25 gives 30.
    if (!bGrouped) {
        dblZ = P.z;
        s = r >= 1.0 ? dblHalf / r : dblHalf * 2.0 * (1.0 - r);
    }
    CZaraChartShape3DCube* pCube = new CZaraChartShape3DCube(rectBar, dblZ, s);
    ProjectPointShape3D(pCube, pSeries, nIndex);
    pPoint->SetShape3D(pCube);
    // Up to 90 degrees either way from 0 side 5 is used, beyond that side 0: 45 and 315 give 5,
    // 180 gives 0.
    const double dblAngle = pDiagram->GetXRotation();
    pPoint->m_rectScreen = pCube->GetSide(dblAngle <= 90.0 || dblAngle >= 270.0 ? 5 : 0).m_rectScreenBounds;
}

CZaraPoint CZaraBarChart3DImpl::GetDataLabelAnchor(CZaraChartDataPoint* pPoint, CZaraChartSeries* pSeries, int nIndex)
{
    const CZaraChartDiagram3D* pDiagram = m_pChart != NULL ? m_pChart->GetDiagram3D() : NULL;
    if (pSeries == NULL || pDiagram == NULL || pPoint == NULL)
        return CZaraPoint();
    return pDiagram->ScreenPointFromValue(pSeries->GetDataPointScreenPoint(nIndex, 0), CZaraPoint(-1.0, -1.0), TRUE);
}
