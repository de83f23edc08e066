/*
 * Draws one polar series per call, as the inherited line or as separate wedges. A wedge starts at
 * the pole taken from the polar Y axis, runs through one group of the series' screen points and
 * becomes a polygon or a spline. The points must therefore be laid out before drawing.
 */
#include "CZaraPolarChartImpl.h"

#include "CZaraChartAxisPolarY.h"
#include "CZaraChartPolarSeries.h"
#include "CZaraChartVisualObject.h"
#include "CZaraGraphicsManager.h"
#include "CZaraPolygonGeometry.h"
#include "CZaraSplineGeometry.h"
#include "ZaraChartGlobals.h"

IMPLEMENT_DYNCREATE(CZaraPolarChartImpl, CZaraLineChartImpl)

void CZaraPolarChartImpl::OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram,
                                        CZaraChartSeries* pSeries)
{
    CZaraChartPolarSeries* pPolar = DYNAMIC_DOWNCAST(CZaraChartPolarSeries, pSeries);
    if (pPolar == NULL || m_pChart == NULL || pGM == NULL)
        return;
    const int t = pSeries->GetCurveType();
    const int g = pPolar->m_nPointsPerSector;
    const int n = pSeries->GetDataPointCount();
    // Curve types 0, 4 and 5 have no wedge form here, and a group of one point or of the whole
    // series gives no division into sectors.
    if (t == 0 || t == 4 || t == 5 || g <= 1 || g >= n) {
        if (!pPolar->m_bClipToCircle) {
            CZaraLineChartImpl::OnDrawDiagram(pGM, rectDiagram, pSeries);
            return;
        }
        const CZaraRect C = m_rectClip.Normalized();
        pGM->SetClipEllipse(CZaraEllipse(C.CenterPoint(), C.Width() / 2.0, C.Height() / 2.0));
        CZaraLineChartImpl::OnDrawDiagram(pGM, rectDiagram, pSeries);
        pGM->ReleaseClipArea();
        return;
    }
    const CZaraChartAxisPolarY* pY =
        DYNAMIC_DOWNCAST(CZaraChartAxisPolarY, m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_POLAR_Y));
    if (pY == NULL)
        return;
    CZaraPoint ptPole;
    CZaraPoint ptEnd;
    pY->GetAxisPoints3D(ptPole, ptEnd);
    const BOOL bFilled = pPolar->IsFilled();
    // With 10 points in groups of 4 the wedges start at 0, 4 and 8, and the last one holds just
    // two points.
    for (int nStart = 0; nStart < n; nStart += g) {
        CZaraPointsArray points;
        points.Add(ptPole);
        for (int i = nStart; i < nStart + g && i < n; i++) {
            if (!pSeries->IsDataPointHidden(i))
                points.Add(pSeries->GetDataPointScreenPoint(i, 0));
        }
        // The pole counts as a point, so a spline needs at least two visible points in the group;
        // with fewer the polygon is used.
        if (points.GetSize() < 3 || t == 1) {
            const CZaraPolygonGeometry wedge(points, TRUE);
            m_pChart->OnDrawSeriesElementGeometry(pGM, wedge, pSeries, -1, zara::chart::ELEMENT_SERIES, !bFilled, FALSE);
        } else {
            CZaraSplineGeometry wedge;
            wedge.SetPoints(points, t == 2 ? CZaraSplineGeometry::SPLINE_KB : CZaraSplineGeometry::SPLINE_CHORD, t == 3);
            m_pChart->OnDrawSeriesElementGeometry(pGM, wedge, pSeries, -1, zara::chart::ELEMENT_SERIES, !bFilled, FALSE);
        }
    }
}
