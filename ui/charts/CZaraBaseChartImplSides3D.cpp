// The painter's order of the 3-D sides of a chart's walls and point shapes.

#include <cmath>

#include "CZaraBaseChartImpl.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartSeries.h"
#include "CZaraChartShape3D.h"
#include "CZaraChartSide3D.h"
#include "CZaraChartVisualObject.h"
#include "CZaraEngine3D.h"
#include "CZaraGraphicsManager.h"

namespace {

typedef CList<CZaraChartSide3D*, CZaraChartSide3D*> SideList;

void DrawAll(const SideList& lst, CZaraEngine3D* pEngine, BOOL bFill, BOOL bOutline)
{
    for (POSITION pos = lst.GetHeadPosition(); pos != NULL;)
        lst.GetNext(pos)->Draw(pEngine, bFill, bOutline);
}

}  // namespace

// Ties the shape to its series, index and chart before projecting it, so that ProjectShape meets a
// shape that already knows its data point. Without a 3-D diagram the shape is left untouched.
void CZaraBaseChartImpl::ProjectPointShape3D(CZaraChartShape3D* pShape, CZaraChartSeries* pSeries, int nIndex) const
{
    CZaraChartDiagram3D* pDiagram = m_pChart != NULL ? m_pChart->GetDiagram3D() : NULL;
    if (pShape == NULL || pDiagram == NULL)
        return;
    pShape->m_pSeries = pSeries;
    pShape->m_nDataPointIndex = nIndex;
    pShape->SetChart(m_pChart);
    pDiagram->ProjectShape(pShape, TRUE);
}

double CZaraBaseChartImpl::GetDepthScale(double dblValue) const
{
    const CZaraChartDiagram3D* pDiagram = m_pChart != NULL ? m_pChart->GetDiagram3D() : NULL;
    if (pDiagram == NULL)
        return 0.0;
    const double r = pDiagram->m_dblBaseDepthRatio;
    // For a value of 10, a ratio of 2 gives 10 / 2 = 5, and a ratio of 0.25 gives 10 * 2 * 0.75 =
    // 15.
    return r >= 1.0 ? dblValue / r : dblValue * 2.0 * (1.0 - r);
}

void CZaraBaseChartImpl::CollectShapes3D(CList<CZaraChartShape3D*, CZaraChartShape3D*>& lstShapes)
{
    if (m_pChart == NULL)
        return;
    for (int i = 0; i < m_pChart->GetSeriesCount(TRUE); i++) {
        CZaraChartSeries* pSeries = m_pChart->GetSeries(i, FALSE);
        if (pSeries == NULL || !pSeries->IsVisible())
            continue;
        for (int j = 0; j < pSeries->GetDataPointCount(); j++) {
            const CZaraChartDataPoint* pPoint = pSeries->GetDataPointAt(j);
            // Points without a shape are passed over, so the list can be shorter than the number
            // of data points.
            CZaraChartShape3D* pShape = pPoint != NULL ? pPoint->GetShape3D() : NULL;
            if (pShape != NULL)
                lstShapes.AddTail(pShape);
        }
    }
}

// Appends to both lists without clearing them, so the caller must empty them first. Wall sides go
// in ahead of shape sides, and only when the walls are thick.
void CZaraBaseChartImpl::CollectSides3D(SideList& lstBack, SideList& lstFront)
{
    CZaraChartDiagram3D* pDiagram = m_pChart != NULL ? m_pChart->GetDiagram3D() : NULL;
    if (pDiagram == NULL)
        return;
    if (pDiagram->m_bThickWalls)
        pDiagram->CollectWallSides(lstBack, lstFront);
    CList<CZaraChartShape3D*, CZaraChartShape3D*> lstShapes;
    CollectShapes3D(lstShapes);
    for (POSITION pos = lstShapes.GetHeadPosition(); pos != NULL;) {
        CZaraChartShape3D* pShape = lstShapes.GetNext(pos);
        // The same shape is asked twice: FALSE gathers its sides for the back list, TRUE those for
        // the front list.
        pShape->CollectSides(lstBack, FALSE);
        pShape->CollectSides(lstFront, TRUE);
    }
}

// Leaves the list order as it is and records the painting order as dependencies between sides that
// overlap on the screen. Sides that do not meet, or meet at the same depth, get no dependency and
// keep their list order between them.
void CZaraBaseChartImpl::OrderSides3D(SideList& lstSides)
{
    const CZaraChartDiagram3D* pDiagram = m_pChart != NULL ? m_pChart->GetDiagram3D() : NULL;
    const double dblY = pDiagram != NULL ? pDiagram->GetYRotation() : 0.0;
    // Beyond a quarter turn either way the depth comparison is reversed; at exactly 90 or -90
    // degrees it is not.
    const BOOL bFlip = dblY < -90.0 || dblY > 90.0;
    const double dblTolerance = 2.384185791015625e-7;  // 2^-22
    for (POSITION pos1 = lstSides.GetHeadPosition(); pos1 != NULL;) {
        CZaraChartSide3D* pSide1 = lstSides.GetNext(pos1);
        // The reset has a loop of its own because the pair loop below adds dependencies to either
        // side of a pair. Resetting there would come after earlier pairs had already touched the
        // side.
        pSide1->ResetDrawState(FALSE);
    }
    for (POSITION pos1 = lstSides.GetHeadPosition(); pos1 != NULL;) {
        CZaraChartSide3D* pSide1 = lstSides.GetNext(pos1);
        // Starting behind the first side tests a pair once and never a side against itself: four
        // sides make six tests.
        for (POSITION pos2 = pos1; pos2 != NULL;) {
            CZaraChartSide3D* pSide2 = lstSides.GetNext(pos2);
            CZaraPoint pt;
            if (!pSide1->GetIntersectionPoint(*pSide2, pt))
                continue;
            const float d1 = static_cast<float>(pSide1->GetZAtPoint(pt));
            const float d2 = static_cast<float>(pSide2->GetZAtPoint(pt));
            // The depths are compared as floats, so differences finer than float precision vanish.
            // The tolerance matters for small depths: once both are 2 or more, neighbouring floats
            // already lie at least 2^-22 apart.
            if (d1 == d2 || std::fabs(static_cast<float>(d1 - d2)) < dblTolerance)
                continue;
            const BOOL bFirstFarther = d1 > d2;
            // With depths 0.8 and 0.3 and a rotation of 30 degrees, the second side comes to
            // depend on the first; at 120 degrees the flip turns this round and the first depends
            // on the second.
            if (bFirstFarther != bFlip)
                pSide2->AddDependency(pSide1);
            else
                pSide1->AddDependency(pSide2);
        }
    }
}

// Rebuilds both side lists, then draws the front list in one of three ways: ordered side by side
// for software rendering, ordered for translucent themes or thick walls, and otherwise unordered
// in two passes.
void CZaraBaseChartImpl::DrawSides3D()
{
    CZaraChartDiagram3D* pDiagram = m_pChart != NULL ? m_pChart->GetDiagram3D() : NULL;
    CZaraEngine3D* pEngine = pDiagram != NULL ? pDiagram->GetEngine() : NULL;
    if (pEngine == NULL)
        return;
    const double o = m_pChart->GetThemeOpacity();
    double v = -1.0;
    const CZaraChartSeries* pFirst = m_pChart->GetSeries(0, FALSE);
    // Only the first series is asked about the fade. A value of -1 means no fade, and a fade that
    // has reached 1 is treated the same way, which skips the opacity calls below.
    if (pFirst != NULL && pFirst->IsAnimating() && pFirst->m_nAnimationStyle == 3) {
        v = pFirst->GetCurrentValue();
        if (v == 1.0)
            v = -1.0;
    }
    m_lstBackSides.RemoveAll();
    m_lstFrontSides.RemoveAll();
    CollectSides3D(m_lstBackSides, m_lstFrontSides);
    // The back sides join the front list before any ordering, so that both kinds are sorted
    // against one another. AddTail copies the pointers and leaves the back list filled.
    if ((o < 1.0 && pDiagram->m_bDrawBackSides) || IsBackSidesDrawn())
        m_lstFrontSides.AddTail(&m_lstBackSides);

    if (pEngine->IsSoftwareRendering()) {
        OrderSides3D(m_lstFrontSides);
        CZaraGraphicsManager* pGM = pEngine->GetManager();
        for (POSITION pos = m_lstFrontSides.GetHeadPosition(); pos != NULL;) {
            CZaraChartSide3D* pSide = m_lstFrontSides.GetNext(pos);
            if (v >= 0.0) {
                // Walls get -1 even during the fade, so only the sides of the point shapes take
                // the animated opacity.
                const double dblOpacity = pSide->m_bWallSide ? -1.0 : v;
                pEngine->SetOpacity(dblOpacity);
                if (pGM != NULL)
                    pGM->SetGlobalOpacity(dblOpacity);
            }
            pSide->Draw(pEngine, TRUE, TRUE);
            // The opacity is put back after each side, so a faded value does not carry over to
            // whatever is drawn next.
            if (v >= 0.0) {
                pEngine->SetOpacity(-1.0);
                if (pGM != NULL)
                    pGM->SetGlobalOpacity(-1.0);
            }
        }
    } else if (o < 1.0 || pDiagram->m_bThickWalls) {
        OrderSides3D(m_lstFrontSides);
        DrawAll(m_lstFrontSides, pEngine, TRUE, TRUE);
    } else {
        // Fills come first and outlines second, so no fill is issued after an outline. The draw
        // state is reset between the passes so that the sides can be drawn again, and once more at
        // the end.
        DrawAll(m_lstFrontSides, pEngine, TRUE, FALSE);
        for (POSITION pos = m_lstFrontSides.GetHeadPosition(); pos != NULL;)
            m_lstFrontSides.GetNext(pos)->ResetDrawState(TRUE);
        DrawAll(m_lstFrontSides, pEngine, FALSE, TRUE);
        for (POSITION pos = m_lstFrontSides.GetHeadPosition(); pos != NULL;)
            m_lstFrontSides.GetNext(pos)->ResetDrawState(FALSE);
    }
}
