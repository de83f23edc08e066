/*
 * Routes a four-point connector at right angles by placing its two middle points from the end
 * points and an elbow point. RecalcPoints does the work, and the orientation and elbow setters
 * call it before marking the connector dirty. While the tracking copy is in use, RecalcPoints
 * works on a second elbow, which CommitTrackingPoints copies over the stored one when the changes
 * are applied.
 */
#include "CZaraDiagramElbowConnector.h"

#include <cmath>

IMPLEMENT_DYNCREATE(CZaraDiagramElbowConnector, CZaraDiagramConnector)

CZaraDiagramElbowConnector::CZaraDiagramElbowConnector(int nOrientation) : m_nOrientation(nOrientation) {}

CZaraDiagramElbowConnector::~CZaraDiagramElbowConnector() {}

void CZaraDiagramElbowConnector::CopyFrom(const CZaraBaseVisualObject& src)
{
    CZaraDiagramConnector::CopyFrom(src);
    const CZaraDiagramElbowConnector* pSrc =
        DYNAMIC_DOWNCAST(CZaraDiagramElbowConnector, const_cast<CZaraBaseVisualObject*>(&src));
    if (pSrc == NULL || pSrc == this)
        return;
    m_nOrientation = pSrc->m_nOrientation;
    m_ptElbow = pSrc->m_ptElbow;
}

void CZaraDiagramElbowConnector::SetOrientation(int nOrientation)
{
    m_nOrientation = nOrientation;
    RecalcPoints();
    SetDirty(TRUE, FALSE);
}

void CZaraDiagramElbowConnector::SetElbowPoint(const CZaraPoint& pt)
{
    m_ptElbow = pt;
    RecalcPoints();
    SetDirty(TRUE, FALSE);
}

int CZaraDiagramElbowConnector::HitTestPoint(const CZaraPoint& pt, int& nIndex) { return HitTestEndsOnly(pt, nIndex); }

void CZaraDiagramElbowConnector::CommitTrackingPoints(BOOL bApply)
{
    CZaraDiagramConnector::CommitTrackingPoints(bApply);
    // Without handles the elbow itself followed the rectangle.
    if (bApply && IsUsingTrackingPoints())
        m_ptElbow = m_ptElbowTracking;
}

void CZaraDiagramElbowConnector::BuildTrackers(const CZaraRect& rect)
{
    if (IsBelowDefaultSize(rect))
        return;
    CZaraDiagramConnector::BuildTrackers(rect);
    m_ptElbowTracking = m_rectTrackers.CenterPoint();
    RemoveMiddleHandles();
    m_mapTrackers.SetAt(HandleElbow, MakeTrackerRect(m_ptElbowTracking));
}

void CZaraDiagramElbowConnector::RecalcPoints()
{
    // A connector being loaded keeps its elbow until it joins its diagram.
    if (!CanLocatePoints())
        return;
    // Read before the base recalculation, because the elbow below is mapped from these bounds to
    // the rectangle.
    const CZaraRect b = CalcBoundsRect();
    CZaraDiagramConnector::RecalcPoints();

    const BOOL bTracking = IsUsingTrackingPoints();
    const CZaraRect r = bTracking ? m_rectTrackers : m_rect;
    if (bTracking)
        m_ptElbowTracking = r.CenterPoint();
    CZaraPoint& e = bTracking ? m_ptElbowTracking : m_ptElbow;
    // The elbow moves with the rectangle like a free point.
    if (b != r) {
        // A side without extent cannot be divided by, so its scale stays 1 and the elbow only
        // shifts. Otherwise the relative place is kept: bounds 0 to 100, a rectangle from 50 to
        // 250 and an elbow at 25 give a scale of 2 and 50 + 25 * 2 = 100.
        const double sx = b.Width() != 0.0 ? r.Width() / b.Width() : 1.0;
        const double sy = b.Height() != 0.0 ? r.Height() / b.Height() : 1.0;
        e = CZaraPoint(b.left + (e.x - b.left) * sx + (r.left - b.left), b.top + (e.y - b.top) * sy + (r.top - b.top),
                       e.z);
    }

    CZaraDiagramAnchorPointArray& arPoints = ActivePoints();
    if (arPoints.GetSize() < 4)
        return;
    const CZaraPoint ptFirst = LocationOf(arPoints[0]);
    const CZaraPoint ptLast = LocationOf(arPoints[3]);
    int nOrientation = m_nOrientation;
    // The outer segments run along the longer distance, a tie going to horizontal. Ends (0, 0) and
    // (100, 40) with the elbow at x = 50 are joined through (50, 0) and (50, 40).
    if (nOrientation == ElbowAuto)
        nOrientation = std::fabs(ptFirst.y - ptLast.y) <= std::fabs(ptFirst.x - ptLast.x) ? ElbowHorizontal : ElbowVertical;
    if (nOrientation == ElbowHorizontal) {
        // Only free middle points are placed; an attached one stays with its port.
        if (arPoints[1].IsNull())
            arPoints[1].m_ptNullAnchor = CZaraPoint(e.x, ptFirst.y, 0.0);
        if (arPoints[2].IsNull())
            arPoints[2].m_ptNullAnchor = CZaraPoint(e.x, ptLast.y, 0.0);
    } else if (nOrientation == ElbowVertical) {
        if (arPoints[1].IsNull())
            arPoints[1].m_ptNullAnchor = CZaraPoint(ptFirst.x, e.y, 0.0);
        if (arPoints[2].IsNull())
            arPoints[2].m_ptNullAnchor = CZaraPoint(ptLast.x, e.y, 0.0);
    }
}
