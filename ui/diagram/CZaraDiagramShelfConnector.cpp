/*
 * Lets the base connector work out the points, then places the unanchored middle ones so that each
 * end gets a horizontal stub. RecalcPoints holds the geometry, and SetShelfSize runs it again
 * after a change of length. Hit testing and the trackers leave the middle points out, because they
 * are computed rather than dragged.
 */
#include "CZaraDiagramShelfConnector.h"

IMPLEMENT_DYNCREATE(CZaraDiagramShelfConnector, CZaraDiagramConnector)

CZaraDiagramShelfConnector::CZaraDiagramShelfConnector(double dblShelfSize) : m_dblShelfSize(dblShelfSize)
{
    m_nCurveType = 0;
}

CZaraDiagramShelfConnector::~CZaraDiagramShelfConnector() {}

void CZaraDiagramShelfConnector::CopyFrom(const CZaraBaseVisualObject& src)
{
    CZaraDiagramConnector::CopyFrom(src);
    const CZaraDiagramShelfConnector* pSrc =
        DYNAMIC_DOWNCAST(CZaraDiagramShelfConnector, const_cast<CZaraBaseVisualObject*>(&src));
    if (pSrc != NULL)
        m_dblShelfSize = pSrc->m_dblShelfSize;
}

void CZaraDiagramShelfConnector::SetShelfSize(double dblShelfSize)
{
    m_dblShelfSize = dblShelfSize;
    RecalcPoints();
    SetDirty(TRUE, FALSE);
}

int CZaraDiagramShelfConnector::HitTestPoint(const CZaraPoint& pt, int& nIndex) { return HitTestEndsOnly(pt, nIndex); }

void CZaraDiagramShelfConnector::BuildTrackers(const CZaraRect& rect)
{
    if (IsBelowDefaultSize(rect))
        return;
    CZaraDiagramConnector::BuildTrackers(rect);
    RemoveMiddleHandles();
}

void CZaraDiagramShelfConnector::RecalcPoints()
{
    if (!CanLocatePoints())
        return;
    CZaraDiagramConnector::RecalcPoints();
    CZaraDiagramAnchorPointArray& arPoints = ActivePoints();
    if (arPoints.GetSize() < 4)
        return;
    const CZaraPoint ptFirst = LocationOf(arPoints[0]);
    const CZaraPoint ptLast = LocationOf(arPoints[3]);
    // The stored length is unscaled. With a shelf of 10 at scale 2, ends at x 100 and 300 put the
    // middle points at 120 and 280; with the ends swapped, s is -20 and they land at 280 and 120.
    double s = m_dblShelfSize * GetScaleRatio().cx;
    // The stubs point toward the other end.
    if (ptLast.x < ptFirst.x)
        s = -s;
    // A middle point anchored to an item keeps its place.
    if (arPoints[1].IsNull())
        arPoints[1].m_ptNullAnchor = CZaraPoint(ptFirst.x + s, ptFirst.y, 0.0);
    if (arPoints[2].IsNull())
        arPoints[2].m_ptNullAnchor = CZaraPoint(ptLast.x - s, ptLast.y, 0.0);
}
