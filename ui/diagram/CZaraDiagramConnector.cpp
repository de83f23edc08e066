/*
 * Keeps a line of anchor points, free or attached to other items, and draws it with an optional
 * arrow at each end. The lasting points are in m_arPoints; a selected connector is edited through
 * a copy, m_arTrackingPoints, which CommitTrackingPoints or EndTrackPoint writes back. The
 * container turns anchors into positions and is told through OnConnectAnchor when an edge is
 * joined or released. Geometry changes meet in SetRect, which scales the free points, commits the
 * copy, renews the ports and notifies the owner. A drag runs BeginTrackPoint, then SetTrackedPoint
 * for each move, then EndTrackPoint.
 */
#include "CZaraDiagramConnector.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

#include "CZaraAliveCheck.h"
#include "CZaraComplexGeometry.h"
#include "CZaraDiagramVisualContainer.h"
#include "CZaraEllipse.h"
#include "CZaraEllipseGeometry.h"
#include "CZaraGraphicsManager.h"
#include "CZaraSplineGeometry.h"
#include "ZaraGeometryMath.h"

IMPLEMENT_DYNCREATE(CZaraDiagramConnector, CZaraDiagramVisualObject)

namespace {

// Half the side of the square around a point: with 4.0, a point at (10, 10) is hit from 6 to 14 on
// both axes, borders included.
const double kPointHalf = 4.0;
const double kLineTolerance = 8.0;
const double kSelectedExtraWidth = 2.0;
const UINT kCodeFirst = 13;
const UINT kCodeLast = 17;
const UINT kCodeMiddle = 32;

BOOL InSquare(const CZaraPoint& ptCentre, const CZaraPoint& pt)
{
    return std::fabs(pt.x - ptCentre.x) <= kPointHalf && std::fabs(pt.y - ptCentre.y) <= kPointHalf;
}

// Codes for four points are 13, 33, 34 and 17. Index 0 is tested first, so a single point gets the
// first code, and 32 itself is never returned: a middle point is recognised by a code above 32.
int CodeOfIndex(int i, int nCount)
{
    if (i == 0)
        return kCodeFirst;
    if (i == nCount - 1)
        return kCodeLast;
    return static_cast<int>(kCodeMiddle) + i;
}

// Clears the line offset as well, because DrawArrow returns early for ArrowNone or a zero size and
// leaves the offset alone; a stale one would keep the line short of its end with no head to fill
// the gap.
void SetArrowShape(CZaraDiagramConnector::Arrow& arrow, int nStyle, double dblLength, double dblWidth)
{
    arrow.m_nStyle = nStyle;
    arrow.m_dblLength = dblLength;
    arrow.m_dblWidth = dblWidth;
    arrow.m_ptLineEndOffset = CZaraPoint();
}

// Either pointer may be NULL when the caller doesn't want that size.
int GetArrowShape(const CZaraDiagramConnector::Arrow& arrow, double* pLength, double* pWidth)
{
    if (pLength != NULL)
        *pLength = arrow.m_dblLength;
    if (pWidth != NULL)
        *pWidth = arrow.m_dblWidth;
    return arrow.m_nStyle;
}

// Valid indexes run from 0 to nCount - 1. The -1 that marks "no tracked point" is therefore
// refused too, and an empty list refuses every index.
void ThrowIfOutside(int nIndex, INT_PTR nCount)
{
    if (nIndex < 0 || nIndex >= nCount)
        AfxThrowInvalidArgException();
}

}  // namespace

// The base gets NULL, and the connector joins the container only in the body, after its own
// members are set. A tracked point of -1 means no drag is running.
CZaraDiagramConnector::CZaraDiagramConnector(CZaraVisualContainer* pContainer)
    : CZaraDiagramVisualObject(NULL), m_nTrackedPoint(-1), m_nCurveType(1)
{
    m_brOutline = CZaraBrush(CZaraColor(RGB(128, 128, 128), 1.0), 1.0);
    if (pContainer != NULL)
        pContainer->Add(this, TRUE);
}

CZaraDiagramConnector::~CZaraDiagramConnector()
{
    // Releases the anchors still held, so the container keeps no edge to a connector that is gone.
    // After an earlier OnDetach the point list is empty and no anchor is released twice.
    if (CZaraDiagramVisualContainer* pContainer = GetDiagramContainer())
        OnDetach(pContainer);
}

void CZaraDiagramConnector::CopyFrom(const CZaraBaseVisualObject& src)
{
    CZaraDiagramVisualObject::CopyFrom(src);
    // The copy leaves the connector unselected: a tracking copy of the old
    // points would be taken up again on the next selection and committed.
    m_nTrackedPoint = -1;
    m_arTrackingPoints.RemoveAll();
    // A source of another class gives only what the base copies; this connector then keeps its own
    // points and arrows.
    const CZaraDiagramConnector* pSrc = DYNAMIC_DOWNCAST(CZaraDiagramConnector, const_cast<CZaraBaseVisualObject*>(&src));
    if (pSrc == NULL || pSrc == this)
        return;
    m_nCurveType = pSrc->m_nCurveType;
    m_arrowBegin = pSrc->m_arrowBegin;
    m_arrowEnd = pSrc->m_arrowEnd;
    // The offsets belong to the last drawing of the source; this connector works out its own when
    // it draws its arrows.
    m_arrowBegin.m_ptLineEndOffset = CZaraPoint();
    m_arrowEnd.m_ptLineEndOffset = CZaraPoint();
    // A copy is a new item: its points are free where the source's were.
    CZaraPointsArray arLocations;
    // Positions are taken through the source's own container, so attached points arrive as plain
    // locations.
    pSrc->GetPoints(arLocations);
    // The items the old points were attached to forget this connector.
    if (CZaraDiagramVisualContainer* pContainer = GetDiagramContainer()) {
        for (INT_PTR i = 0; i < m_arPoints.GetSize(); ++i)
            pContainer->OnConnectAnchor(m_arPoints[i], m_idItem, FALSE);
    }
    // Emptied only after the loop above has released each anchor, since the release needs the old
    // item and port.
    m_arPoints.RemoveAll();
    // Each point placed moves the connector, which tells the owner; the
    // owner may delete it there.
    CZaraAliveCheck alive(m_lifeline);
    for (int i = 0; i < arLocations.GetSize(); ++i) {
        InsertPoint(i, arLocations[i]);
        if (alive.IsGone())
            return;
    }
}

// ---- properties

void CZaraDiagramConnector::SetCurveType(int nType)
{
    m_nCurveType = nType;
    Redraw();
}

void CZaraDiagramConnector::SetBeginArrow(int nStyle, double dblLength, double dblWidth)
{
    SetArrowShape(m_arrowBegin, nStyle, dblLength, dblWidth);
    Redraw();
}

void CZaraDiagramConnector::SetEndArrow(int nStyle, double dblLength, double dblWidth)
{
    SetArrowShape(m_arrowEnd, nStyle, dblLength, dblWidth);
    Redraw();
}

int CZaraDiagramConnector::GetBeginArrow(double* pLength, double* pWidth) const
{
    // Returns the style; length and width go out through the pointers.
    return GetArrowShape(m_arrowBegin, pLength, pWidth);
}

int CZaraDiagramConnector::GetEndArrow(double* pLength, double* pWidth) const
{
    return GetArrowShape(m_arrowEnd, pLength, pWidth);
}

void CZaraDiagramConnector::SetBeginArrowFillBrush(const CZaraBrush& brush)
{
    m_arrowBegin.m_brFill = brush;
    SetDirty(TRUE, FALSE);
}

void CZaraDiagramConnector::SetBeginArrowOutlineBrush(const CZaraBrush& brush)
{
    m_arrowBegin.m_brOutline = brush;
    SetDirty(TRUE, FALSE);
}

void CZaraDiagramConnector::SetEndArrowFillBrush(const CZaraBrush& brush)
{
    m_arrowEnd.m_brFill = brush;
    SetDirty(TRUE, FALSE);
}

void CZaraDiagramConnector::SetEndArrowOutlineBrush(const CZaraBrush& brush)
{
    m_arrowEnd.m_brOutline = brush;
    SetDirty(TRUE, FALSE);
}

// ---- points

CZaraDiagramAnchorPoint& CZaraDiagramConnector::GetPoint(int nIndex)
{
    // Gives the point itself, not a copy. Writing through the reference neither moves the edge in
    // the container nor updates the rectangle.
    ThrowIfOutside(nIndex, m_arPoints.GetSize());
    return m_arPoints[nIndex];
}

// An index equal to the point count appends; anything beyond fails and changes nothing. SetRect
// may end in the owner deleting the connector, so no member is touched after it, and a caller that
// goes on using the object needs its own alive check, as CopyFrom has.
BOOL CZaraDiagramConnector::InsertPoint(int nIndex, const CZaraPoint& pt)
{
    if (nIndex < 0 || nIndex > GetPointCount())
        return FALSE;
    m_arPoints.InsertAt(nIndex, CZaraDiagramAnchorPoint::FromPoint(pt));
    // Only when all points are free does the rectangle follow the new point here; with an attached
    // point it stays as it was.
    if (!HasAttachedPoints())
        SetRect(CalcBoundsRect(), FALSE);
    return TRUE;
}

BOOL CZaraDiagramConnector::HasAttachedPoints() const
{
    for (INT_PTR i = 0; i < m_arPoints.GetSize(); ++i) {
        if (!m_arPoints[i].IsNull())
            return TRUE;
    }
    return FALSE;
}

// Returns the first match. Two ends on the same port of the same item compare equal, so the later
// one can't be found this way; BeginTrackPoint takes an index for that reason.
int CZaraDiagramConnector::FindPoint(const CZaraDiagramAnchorPoint& point) const
{
    for (INT_PTR i = 0; i < m_arPoints.GetSize(); ++i) {
        if (m_arPoints[i] == point)
            return static_cast<int>(i);
    }
    return -1;
}

// Output keeps the order and count of the anchors, so index i here is index i in the list. Without
// a container the stored locations are used, also for attached points.
int CZaraDiagramConnector::LocationsOf(const CZaraDiagramAnchorPointArray& arAnchors, CZaraPointsArray& arPoints) const
{
    arPoints.RemoveAll();
    const CZaraDiagramVisualContainer* pContainer = GetDiagramContainer();
    for (INT_PTR i = 0; i < arAnchors.GetSize(); ++i)
        arPoints.Add(pContainer != NULL ? pContainer->GetAnchorPointLocation(arAnchors[i]) : arAnchors[i].m_ptNullAnchor);

    return static_cast<int>(arPoints.GetSize());
}

CZaraPoint CZaraDiagramConnector::LocationOf(const CZaraDiagramAnchorPoint& point) const
{
    const CZaraDiagramVisualContainer* pContainer = GetDiagramContainer();
    return pContainer != NULL ? pContainer->GetAnchorPointLocation(point) : point.m_ptNullAnchor;
}

// Reports only the first and last point; a hit on a middle one is turned into a miss, with the
// index reset to -1 to match.
int CZaraDiagramConnector::HitTestEndsOnly(const CZaraPoint& pt, int& nIndex)
{
    // The qualified name runs this class's own test, so an override of HitTestPoint can call this
    // method without calling itself.
    const int nCode = CZaraDiagramConnector::HitTestPoint(pt, nIndex);
    if (nCode > static_cast<int>(kCodeMiddle)) {
        nIndex = -1;
        return 0;
    }
    return nCode;
}

// Leaves the handles of the two ends. The codes are gathered first and removed afterwards, so the
// map isn't changed while it is being walked.
void CZaraDiagramConnector::RemoveMiddleHandles()
{
    CArray<UINT, UINT> arCodes;
    POSITION pos = m_mapTrackers.GetStartPosition();
    while (pos != NULL) {
        UINT nCode = 0;
        CZaraRect rect;
        m_mapTrackers.GetNextAssoc(pos, nCode, rect);
        if (nCode > kCodeMiddle)
            arCodes.Add(nCode);
    }
    for (INT_PTR i = 0; i < arCodes.GetSize(); ++i)
        m_mapTrackers.RemoveKey(arCodes[i]);
}

// Turns each anchor on the given item into a free point at its present position, so the line keeps
// its shape. The container isn't told of the released edges here.
void CZaraDiagramConnector::FreePointsAttachedTo(const CZaraDiagramItemID& idObject)
{
    // A selected connector draws its tracking copy and a SetRect commits it
    // back: left attached, it would bring the item back.
    for (CZaraDiagramAnchorPointArray* pList : {&m_arPoints, &m_arTrackingPoints}) {
        for (INT_PTR i = 0; i < pList->GetSize(); ++i) {
            CZaraDiagramAnchorPoint& point = pList->ElementAt(i);
            // LocationOf reads the old anchor before the assignment replaces it; afterwards the
            // item and port are lost.
            if (point.m_idObject == idObject)
                point = CZaraDiagramAnchorPoint::FromPoint(LocationOf(point));
        }
    }
}

int CZaraDiagramConnector::GetPoints(CZaraPointsArray& arPoints) const { return LocationsOf(m_arPoints, arPoints); }

int CZaraDiagramConnector::GetTrackingPoints(CZaraPointsArray& arPoints) const
{
    // Without a container the result is empty, unlike GetPoints. Drawing and hit testing check for
    // a container before they choose the tracking list.
    if (GetDiagramContainer() == NULL) {
        arPoints.RemoveAll();
        return 0;
    }
    return LocationsOf(m_arTrackingPoints, arPoints);
}

// Measures the list in use, tracking copy or lasting points. No points give a default rectangle.
CZaraRect CZaraDiagramConnector::CalcBoundsRect() const
{
    CZaraPointsArray arPoints;
    LocationsOf(IsUsingTrackingPoints() ? m_arTrackingPoints : m_arPoints, arPoints);
    if (arPoints.GetSize() == 0)
        return CZaraRect();
    CZaraRect rect(arPoints[0].x, arPoints[0].y, arPoints[0].x, arPoints[0].y);
    for (INT_PTR i = 1; i < arPoints.GetSize(); ++i) {
        rect.left = std::min(rect.left, arPoints[i].x);
        rect.right = std::max(rect.right, arPoints[i].x);
        rect.top = std::min(rect.top, arPoints[i].y);
        rect.bottom = std::max(rect.bottom, arPoints[i].y);
    }
    // A straight line still has an area to hit.
    if (rect.Height() == 0.0) {
        // Points from (10, 20) to (50, 20) give a top of 19 and a bottom of 21. RecalcPoints
        // measures with the same widening, so its division has a height to work with.
        rect.top -= 1.0;
        rect.bottom += 1.0;
    }
    if (rect.Width() == 0.0) {
        rect.left -= 1.0;
        rect.right += 1.0;
    }
    return rect;
}

// ---- rectangle

void CZaraDiagramConnector::SetRect(const CZaraRect& rect, BOOL bRedraw)
{
    // Kept for OnRectChanged and for the owner's notice, which both need the rectangle from before
    // the change.
    const CZaraRect rectPrev = m_rect;
    if (rect != m_rect) {
        m_rect = rect;
        if (!m_bIsScaling && m_sizeScaleRatio == CZaraSize(1.0, 1.0))
            m_rectUnscaled = CZaraRect(-1.0, -1.0, 0.0, 0.0);
        OnRectChanged(rectPrev);
        // RecalcPoints fits the tracking points to m_rectTrackers, so it must hold the new
        // rectangle before that call.
        if (IsSelected())
            m_rectTrackers = rect;
        SetDirty(TRUE, FALSE);
    }
    // Runs even when the rectangle is unchanged, since the points may no longer fit it. The commit
    // follows the scaling, and the ports come after both because they are read from the committed
    // points.
    RecalcPoints();
    if (IsSelected())
        CommitTrackingPoints(TRUE);
    UpdateConnectionPorts();
    // Connectors joined to this one and the connector itself tell the owner
    // they moved; the owner may delete the connector there.
    CZaraAliveCheck alive(m_lifeline);
    UpdateIncidentEdges(FALSE);
    if (alive.IsGone())
        return;
    if (CZaraDiagramVisualContainer* pContainer = GetDiagramContainer()) {
        const RECT rc = rectPrev.ToRect();
        pContainer->FirePosSizeChanged(this, CRect(rc));
    }
    if (alive.IsGone())
        return;
    // Selecting again measures m_rect from the points. Attached points don't follow the scaling,
    // so their true bounds can differ from the rectangle asked for.
    if (IsSelected())
        SetSelected(TRUE);
    if (bRedraw)
        Redraw();
}

// Scales and shifts the free points so that their bounds fill the target rectangle. Attached
// points stay put, as their items decide where they are. Nothing happens when the bounds already
// match.
void CZaraDiagramConnector::RecalcPoints()
{
    const CZaraRect rectTarget = IsUsingTrackingPoints() ? m_rectTrackers : m_rect;
    CZaraDiagramAnchorPointArray& arList = ActivePoints();
    if (arList.GetSize() == 0 || !CanLocatePoints())
        return;
    const CZaraRect b = CalcBoundsRect();
    if (b == rectTarget)
        return;
    // With bounds from 0 to 100 and a target from 50 to 250, sx is 2 and dx is 50, so a point at x
    // = 25 goes to 0 + 25 * 2 + 50 = 100.
    const double sx = b.Width() != 0.0 ? rectTarget.Width() / b.Width() : 1.0;
    const double sy = b.Height() != 0.0 ? rectTarget.Height() / b.Height() : 1.0;
    const double dx = rectTarget.left - b.left;
    const double dy = rectTarget.top - b.top;
    for (INT_PTR i = 0; i < arList.GetSize(); ++i) {
        CZaraDiagramAnchorPoint& point = arList[i];
        if (!point.IsNull())
            continue;
        CZaraPoint& p = point.m_ptNullAnchor;
        p = CZaraPoint(b.left + (p.x - b.left) * sx + dx, b.top + (p.y - b.top) * sy + dy, 0.0);
    }
}

// Writes the tracking copy over the lasting points. Differing counts mean the copy is missing or
// doesn't match, and then nothing is written. The copy itself is kept.
void CZaraDiagramConnector::CommitTrackingPoints(BOOL bCommit)
{
    if (!bCommit || m_arPoints.GetSize() != m_arTrackingPoints.GetSize())
        return;
    CZaraDiagramVisualContainer* pContainer = GetDiagramContainer();
    for (INT_PTR i = 0; i < m_arPoints.GetSize(); ++i) {
        if (m_arPoints[i] == m_arTrackingPoints[i])
            continue;
        // An end that changes item moves its edge along, as a finished drag does.
        const CZaraDiagramAnchorPoint pointOld = m_arPoints[i];
        m_arPoints[i] = m_arTrackingPoints[i];
        // Moving a free point changes neither item nor port, so the container hears only of real
        // changes of attachment. The old anchor was saved above because the release needs it after
        // the overwrite.
        if (pContainer != NULL && (pointOld.m_idObject != m_arPoints[i].m_idObject ||
                                   pointOld.m_nConnectionPort != m_arPoints[i].m_nConnectionPort)) {
            pContainer->OnConnectAnchor(pointOld, m_idItem, FALSE);
            pContainer->OnConnectAnchor(m_arPoints[i], m_idItem, TRUE);
        }
    }
}

// ---- ports

void CZaraDiagramConnector::UpdateConnectionPorts()
{
    // A connector offers its two ends as ports of its own, so others can join it there. They come
    // from the lasting points, not from the tracking copy, and a connector with fewer than two
    // points keeps its ports as they are.
    if (IsBelowDefaultSize(GetRect()))
        return;
    if (GetDiagramContainer() == NULL || GetPointCount() < 2)
        return;
    CZaraPointsArray arPoints;
    GetPoints(arPoints);
    m_mapConnectionPorts.SetAt(PortTopLeft, arPoints[0]);
    m_mapConnectionPorts.SetAt(PortBottomRight, arPoints[arPoints.GetSize() - 1]);
}

UINT CZaraDiagramConnector::HitTestConnectionPort(const CZaraPoint& pt) { return ConnectionPortFromPoint(pt); }

// Registers each point's edge with the container; OnDetach is its counterpart.
int CZaraDiagramConnector::OnAttach(CZaraDiagramVisualContainer* pContainer)
{
    if (pContainer != NULL) {
        for (INT_PTR i = 0; i < m_arPoints.GetSize(); ++i)
            pContainer->OnConnectAnchor(m_arPoints[i], m_idItem, TRUE);
    }
    return GetPointCount();
}

void CZaraDiagramConnector::OnDetach(CZaraDiagramVisualContainer* pContainer)
{
    CZaraDiagramVisualObject::OnDetach(pContainer);
    if (pContainer != NULL) {
        // Anchors must be released before the list is emptied, or their items would keep edges to
        // this connector.
        for (INT_PTR i = 0; i < m_arPoints.GetSize(); ++i)
            pContainer->OnConnectAnchor(m_arPoints[i], m_idItem, FALSE);
    }
    m_arPoints.RemoveAll();
}

// ---- hit testing

int CZaraDiagramConnector::EditHitCode(int nCode) const
{
    // Outside edit mode, or when moving is barred, a hit still counts but comes back as HTCLIENT,
    // so nothing starts a drag or asks for a move cursor.
    return !IsEditMode() || (GetEditFlags() & EDIT_NO_MOVE) != 0 ? HTCLIENT : nCode;
}

// Points are tried from the first on, and the first square that holds pt wins when several
// overlap. A miss leaves nIndex at -1 and returns 0.
int CZaraDiagramConnector::HitTestPoint(const CZaraPoint& pt, int& nIndex)
{
    nIndex = -1;
    if (GetDiagramContainer() == NULL)
        return 0;
    CZaraPointsArray arPoints;
    const int nCount = GetPoints(arPoints);
    for (int i = 0; i < nCount; ++i) {
        if (InSquare(arPoints[i] - GetScrollOffset(), pt)) {
            nIndex = i;
            return CodeOfIndex(i, nCount);
        }
    }
    return 0;
}

int CZaraDiagramConnector::HitTest(const CZaraPoint& pt)
{
    // The base test goes first and ends the search early. Points are then tried before segments,
    // so near a bend its handle wins over moving the whole line.
    if (CZaraBaseVisualObject::HitTest(pt) == 0)
        return 0;
    int nIndex = -1;
    const int nCode = HitTestPoint(pt, nIndex);
    if (nCode != 0)
        return EditHitCode(nCode);

    CZaraPointsArray arPoints;
    const BOOL bTracking = IsUsingTrackingPoints() && GetDiagramContainer() != NULL;
    const int nCount = bTracking ? GetTrackingPoints(arPoints) : GetPoints(arPoints);
    for (int i = 1; i < nCount; ++i) {
        const CZaraPoint p1 = arPoints[i - 1] - GetScrollOffset();
        const CZaraPoint p2 = arPoints[i] - GetScrollOffset();
        // A segment from (0, 0) to (100, 50) gets a box from (-8, -8) to (108, 58). Normalize is
        // needed because a segment may run left or upwards. Only inside the box is the distance
        // worked out.
        CZaraRect box(p1.x, p1.y, p2.x, p2.y);
        box.Normalize();
        box = CZaraRect(box.left - kLineTolerance, box.top - kLineTolerance, box.right + kLineTolerance,
                        box.bottom + kLineTolerance);
        if (box.PtInRect(pt) && zara::IsPointNearSegment(p1, p2, pt, kLineTolerance) != 0)
            return EditHitCode(HTCAPTION);
    }
    return 0;
}

BOOL CZaraDiagramConnector::OnSetMouseCursor(const CZaraPoint& pt)
{
    // HTCLIENT matches no case below, so a connector that can't be moved leaves the cursor to the
    // caller through FALSE.
    const int nCode = HitTest(pt);
    LPCTSTR id = NULL;
    if (nCode == HTCAPTION)
        id = IDC_SIZEALL;
    else if (nCode == static_cast<int>(kCodeFirst) || nCode == static_cast<int>(kCodeLast) ||
             nCode > static_cast<int>(kCodeMiddle))
        id = IDC_CROSS;
    if (id == NULL)
        return FALSE;
    ::SetCursor(::LoadCursor(NULL, id));
    return TRUE;
}

// ---- selection and tracking

void CZaraDiagramConnector::SetSelected(BOOL bSet)
{
    // Measured before the base class handles the selection, so that it works with the rectangle of
    // the current points.
    if (bSet)
        m_rect = CalcBoundsRect();
    CZaraDiagramVisualObject::SetSelected(bSet);
    if (!bSet) {
        // Deselecting drops the tracking copy without committing it; the next selection starts
        // from the lasting points.
        m_nTrackedPoint = -1;
        m_arTrackingPoints.RemoveAll();
    }
}

void CZaraDiagramConnector::BuildTrackers(const CZaraRect& rect)
{
    m_mapTrackers.RemoveAll();
    if (IsBelowDefaultSize(rect))
        return;
    // Set before RecalcPoints below, which takes it as the target for the tracking points.
    m_rectTrackers = rect;
    if ((GetEditFlags() & EDIT_NO_RESIZE) != 0 || GetDiagramContainer() == NULL)
        return;
    // Copied only when empty: during a drag this method runs again, and a fresh copy would undo
    // the tracked move.
    if (m_arTrackingPoints.GetSize() == 0)
        m_arTrackingPoints.Copy(m_arPoints);
    RecalcPoints();
    CZaraPointsArray arPoints;
    const int nCount = LocationsOf(m_arTrackingPoints, arPoints);
    if (nCount < 2)
        return;
    for (int i = 0; i < nCount; ++i)
        m_mapTrackers.SetAt(static_cast<UINT>(CodeOfIndex(i, nCount)), MakeTrackerRect(arPoints[i]));
}

// The index is trusted only if it really holds the given point; otherwise the first equal point is
// used. If none is found, m_nTrackedPoint is -1, and EndTrackPoint then does nothing while
// GetTrackedPoint and SetTrackedPoint throw.
int CZaraDiagramConnector::BeginTrackPoint(const CZaraDiagramAnchorPoint& point, int nIndex)
{
    const BOOL bHit = nIndex >= 0 && nIndex < GetPointCount() && m_arPoints[nIndex] == point;
    m_nTrackedPoint = bHit ? nIndex : FindPoint(point);
    m_arTrackingPoints.Copy(m_arPoints);
    return 0;
}

CZaraDiagramAnchorPoint CZaraDiagramConnector::GetTrackedPoint() const
{
    ThrowIfOutside(m_nTrackedPoint, m_arTrackingPoints.GetSize());
    return m_arTrackingPoints[m_nTrackedPoint];
}

BOOL CZaraDiagramConnector::SetTrackedPoint(const CZaraDiagramAnchorPoint& point)
{
    ThrowIfOutside(m_nTrackedPoint, m_arTrackingPoints.GetSize());
    // An unchanged point needs no new handles; FALSE tells the caller that nothing moved.
    if (m_arTrackingPoints[m_nTrackedPoint] == point)
        return FALSE;
    m_arTrackingPoints[m_nTrackedPoint] = point;
    // The handles are rebuilt on the bounds of the moved points, so the target already fits and
    // the other free points aren't scaled by the drag.
    BuildTrackers(CalcBoundsRect());
    return TRUE;
}

// Ends a drag. A commit stores the tracked point and moves its edge, then passes the new bounds to
// SetRect; a cancel puts the old point back in the tracking copy.
void CZaraDiagramConnector::EndTrackPoint(BOOL bCommit)
{
    if (m_nTrackedPoint == -1)
        return;
    if (bCommit && m_nTrackedPoint < m_arTrackingPoints.GetSize() && m_nTrackedPoint < m_arPoints.GetSize()) {
        // Both anchors are copied first: the old one has to be released and the new one joined on
        // either side of the overwrite.
        const CZaraDiagramAnchorPoint pointOld = m_arPoints[m_nTrackedPoint];
        const CZaraDiagramAnchorPoint pointNew = m_arTrackingPoints[m_nTrackedPoint];
        if (pointNew != pointOld) {
            CZaraDiagramVisualContainer* pContainer = GetDiagramContainer();
            if (pContainer != NULL)
                pContainer->OnConnectAnchor(pointOld, m_idItem, FALSE);
            m_arPoints[m_nTrackedPoint] = pointNew;
            if (pContainer != NULL)
                pContainer->OnConnectAnchor(pointNew, m_idItem, TRUE);
        }
    }
    if (!bCommit && m_nTrackedPoint < m_arTrackingPoints.GetSize() && m_nTrackedPoint < m_arPoints.GetSize() &&
        m_arTrackingPoints[m_nTrackedPoint] != m_arPoints[m_nTrackedPoint]) {
        // The working list stays while selected and is committed by the next
        // re-route: a cancelled drag must leave nothing there to commit.
        m_arTrackingPoints[m_nTrackedPoint] = m_arPoints[m_nTrackedPoint];
        BuildTrackers(CalcBoundsRect());
    }
    if (bCommit && m_rectTrackers.Width() != 0.0 && m_rectTrackers.Height() != 0.0) {
        // The connector tells the owner it moved; the owner may delete it.
        CZaraAliveCheck alive(m_lifeline);
        SetRect(m_rectTrackers, FALSE);
        if (alive.IsGone())
            return;
    }
    // Reached only while the connector still exists; after a deletion inside SetRect even this
    // write would touch freed memory.
    m_nTrackedPoint = -1;
}

void CZaraDiagramConnector::DrawTracker(CZaraGraphicsManager* pGM, const CZaraBrush& brOutline, const CZaraBrush& brFill)
{
    CZaraDiagramVisualContainer* pContainer = GetDiagramContainer();
    if (pGM == NULL || pContainer == NULL)
        return;
    const double dblWidth = GetScaleFactor();
    const CZaraStrokeStyle style;
    const int nCount = static_cast<int>(m_arTrackingPoints.GetSize());
    POSITION pos = m_mapTrackers.GetStartPosition();
    while (pos != NULL) {
        UINT nCode = 0;
        CZaraRect rect;
        m_mapTrackers.GetNextAssoc(pos, nCode, rect);
        rect = rect - GetScrollOffset();
        // Reverses CodeOfIndex: 34 becomes index 2, while the two end codes are mapped on their
        // own. The range check below guards against handles without a matching point.
        int nIndex = static_cast<int>(nCode) - static_cast<int>(kCodeMiddle);
        if (nCode == kCodeFirst)
            nIndex = 0;
        else if (nCode == kCodeLast)
            nIndex = nCount - 1;
        const BOOL bAttached = nIndex >= 0 && nIndex < nCount && !m_arTrackingPoints[nIndex].IsNull();
        // Handles of attached points take the container's brushes, which shows which ends are
        // joined to an item.
        const CZaraBrush& brF = bAttached ? pContainer->m_brConnectedHandleFill : brFill;
        const CZaraBrush& brO = bAttached ? pContainer->m_brConnectedHandleOutline : brOutline;
        if (nCode == kCodeFirst || nCode == 14 || nCode == 16 || nCode == kCodeLast) {
            const CZaraEllipse disc(rect);
            pGM->FillEllipse(disc, brF);
            pGM->DrawEllipse(disc, brO, dblWidth, &style);
        } else {
            pGM->FillRectangle(rect, brF);
            pGM->DrawRectangle(rect, brO, dblWidth, &style);
        }
    }
}

// ---- drawing

void CZaraDiagramConnector::OnDraw(CZaraGraphicsManager* pGM, const CZaraRect&, DWORD dwFlags)
{
    if (pGM == NULL || (dwFlags & 1) == 0)
        return;
    // The heads first: they set where the line stops.
    DrawBeginArrow(pGM, m_arrowBegin.m_brOutline.IsEmpty() ? m_brOutline : m_arrowBegin.m_brOutline,
                   m_arrowBegin.m_brFill.IsEmpty() ? m_brOutline : m_arrowBegin.m_brFill);
    // An arrow with an empty brush takes the connector's outline brush, for its fill as well as
    // its outline.
    DrawEndArrow(pGM, m_arrowEnd.m_brOutline.IsEmpty() ? m_brOutline : m_arrowEnd.m_brOutline,
                 m_arrowEnd.m_brFill.IsEmpty() ? m_brOutline : m_arrowEnd.m_brFill);
    DrawConnectorLine(pGM, m_brOutline);
}

BOOL CZaraDiagramConnector::DrawConnectorLine(CZaraGraphicsManager* pGM, const CZaraBrush& brush)
{
    if (pGM == NULL)
        return FALSE;
    CZaraPointsArray arPoints;
    const BOOL bTracking = IsUsingTrackingPoints() && GetDiagramContainer() != NULL;
    const int nCount = bTracking ? GetTrackingPoints(arPoints) : GetPoints(arPoints);
    if (nCount == 0)
        return FALSE;
    for (int i = 0; i < nCount; ++i)
        arPoints[i] = arPoints[i] - GetScrollOffset();
    // Pulls each end back to where its arrow wants the line to stop. With a single point both
    // offsets would land on the same point, so they are skipped.
    if (nCount > 1) {
        arPoints[0] += m_arrowBegin.m_ptLineEndOffset;
        arPoints[nCount - 1] += m_arrowEnd.m_ptLineEndOffset;
    }
    // A thickness of 1 on a selected connector at a scale factor of 1.5 gives (1 + 2) * 1.5 = 4.5.
    const double dblWidth = (m_dblThickness + (IsSelected() ? kSelectedExtraWidth : 0.0)) * GetScaleFactor();
    // Two points are a plain line whatever the curve type; from three on, a nonzero type draws a
    // spline and zero draws straight segments.
    if (nCount <= 2) {
        pGM->DrawLines(arPoints, brush, dblWidth, &m_strokeStyle);
    } else if (m_nCurveType != 0) {
        const CZaraSplineGeometry spline(arPoints, 1, FALSE, 0.0, 0.0, 0.0);
        pGM->DrawGeometry(spline, brush, dblWidth, &m_strokeStyle);
    } else {
        CZaraComplexGeometry path(arPoints[0], FALSE);
        for (int i = 1; i < nCount; ++i)
            path.AddLine(arPoints[i]);
        pGM->DrawGeometry(path, brush, dblWidth, &m_strokeStyle);
    }
    return TRUE;
}

void CZaraDiagramConnector::DrawBeginArrow(CZaraGraphicsManager* pGM, const CZaraBrush& brOutline, const CZaraBrush& brFill)
{
    DrawArrow(pGM, m_arrowBegin, TRUE, brOutline, brFill);
}

void CZaraDiagramConnector::DrawEndArrow(CZaraGraphicsManager* pGM, const CZaraBrush& brOutline, const CZaraBrush& brFill)
{
    DrawArrow(pGM, m_arrowEnd, FALSE, brOutline, brFill);
}

// Builds one head from the end point and its neighbour, draws it, and leaves in the arrow the
// offset that DrawConnectorLine adds to that end.
void CZaraDiagramConnector::DrawArrow(CZaraGraphicsManager* pGM, Arrow& arrow, BOOL bBegin, const CZaraBrush& brOutline,
                                      const CZaraBrush& brFill)
{
    if (pGM == NULL || arrow.m_nStyle == ArrowNone || arrow.m_dblLength <= 0.0 || arrow.m_dblWidth <= 0.0)
        return;
    CZaraPointsArray arLocations;
    const BOOL bTracking = IsUsingTrackingPoints() && GetDiagramContainer() != NULL;
    const int nCount = bTracking ? GetTrackingPoints(arLocations) : GetPoints(arLocations);
    if (nCount < 2)
        return;
    const CZaraPoint ptTip = arLocations[bBegin ? 0 : nCount - 1] - GetScrollOffset();
    // The neighbour gives the direction: with three points the end arrow has its tip at index 2
    // and looks towards index 1.
    const CZaraPoint ptNeighbour = arLocations[bBegin ? 1 : nCount - 2] - GetScrollOffset();

    CZaraPoint ptOffset;
    CZaraPointsArray arKeys;
    CalcArrowPoints(ptTip, ptNeighbour, arrow, arKeys);
    // CreateArrowGeometry hands over a new object, or NULL for a style it doesn't know; the
    // pointer frees it here.
    std::unique_ptr<CZaraGeometry> pGeometry(CreateArrowGeometry(arrow, arKeys, ptOffset));
    if (pGeometry) {
        // Even style numbers are filled, odd ones only outlined, so a new style's number decides
        // this as well.
        if (arrow.m_nStyle % 2 == 0)
            pGM->FillGeometry(*pGeometry, brFill);
        const CZaraStrokeStyle style(1, 1, 0, 0, 10.0f, 0, 0.0f);
        pGM->DrawGeometry(*pGeometry, brOutline, m_dblThickness * GetScaleFactor(), &style);
    }
    arrow.m_ptLineEndOffset = ptOffset;
}

// Computes ten fixed points around the arrow in a frame whose x axis runs from the tip back along
// the line. CreateArrowGeometry picks from them by index, so the order of the table must not
// change.
BOOL CZaraDiagramConnector::CalcArrowPoints(const CZaraPoint& ptTip, const CZaraPoint& ptNeighbour, const Arrow& arrow,
                                            CZaraPointsArray& arPoints) const
{
    arPoints.RemoveAll();
    if (arrow.m_nStyle == ArrowNone || arrow.m_dblLength <= 0.0 || arrow.m_dblWidth <= 0.0)
        return FALSE;
    const double dx = ptNeighbour.x - ptTip.x;
    const double dy = ptNeighbour.y - ptTip.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    // When tip and neighbour coincide there is no direction, and the arrow is laid along the x
    // axis instead of dividing by zero.
    double c = 1.0;
    double s = 0.0;
    if (len > DBL_EPSILON) {
        c = std::max(-1.0, std::min(1.0, dx / len));
        s = std::max(-1.0, std::min(1.0, dy / len));
    }
    c *= GetScaleRatio().cx;
    s *= GetScaleRatio().cy;
    const double L = arrow.m_dblLength;
    const double W = arrow.m_dblWidth;
    // At ratio 1, with the tip at (0, 0), the line going right, a length of 12 and a width of 6,
    // points 7 and 8 are (12, -6) and (12, 6), point 6 is (12, 0) and point 9 is (4, 0). The full
    // breadth is thus twice the width.
    const double frame[10][2] = {{0, 0},         {0, -W},     {0, W},      {L / 2, 0}, {L / 2, -W},
                                 {L / 2, W},     {L, 0},      {L, -W},     {L, W},     {2 * W / 3, 0}};
    for (const auto& p : frame) {
        const double x = p[0];
        const double y = p[1];
        arPoints.Add(CZaraPoint(ptTip.x + x * c - y * s, ptTip.y + y * c + x * s, 0.0));
    }
    // The tip is stored again to keep its z, which the loop sets to 0.
    arPoints[0] = CZaraPoint(ptTip.x, ptTip.y, ptTip.z);
    return TRUE;
}

// The caller owns the result. ptOffset tells how far the line must stop before the tip.
CZaraGeometry* CZaraDiagramConnector::CreateArrowGeometry(const Arrow& arrow, const CZaraPointsArray& P,
                                                          CZaraPoint& ptOffset) const
{
    if (P.GetSize() < 10)
        return NULL;
    // By default the line ends at the middle of the arrow's back, so it doesn't show through an
    // unfilled head.
    ptOffset = P[6] - P[0];
    // Joins the points named by the indexes, in that order; the list must hold at least one.
    auto path = [&P](std::initializer_list<int> indexes, BOOL bClosed) {
        auto it = indexes.begin();
        CZaraComplexGeometry* pPath = new CZaraComplexGeometry(P[*it], bClosed);
        for (++it; it != indexes.end(); ++it)
            pPath->AddLine(P[*it]);
        return pPath;
    };
    switch (arrow.m_nStyle) {
    case ArrowOpen:
        // An open head has no inside to keep clear, so the line runs on to the tip.
        ptOffset = CZaraPoint();
        return path({7, 0, 8}, FALSE);
    case ArrowBarbed:
        // The notch at point 9 lies nearer the tip than the back corners when 2 * W / 3 is less
        // than the length, and the line ends there.
        ptOffset = P[9] - P[0];
        return path({0, 7, 9, 8}, TRUE);
    case ArrowTriangle:
    case ArrowFilledTriangle: return path({0, 7, 8}, TRUE);
    case ArrowCircle:
    case ArrowFilledCircle: {
        // The circle is centred half a length behind the tip and uses the length alone; the width
        // only has to be above zero.
        const double rx = arrow.m_dblLength / 2.0 * GetScaleRatio().cx;
        const double ry = arrow.m_dblLength / 2.0 * GetScaleRatio().cy;
        return new CZaraEllipseGeometry(CZaraEllipse(CZaraRect(P[3].x - rx, P[3].y - ry, P[3].x + rx, P[3].y + ry)));
    }
    case ArrowDiamond:
    case ArrowFilledDiamond: return path({0, 4, 6, 5}, TRUE);
    default: ptOffset = CZaraPoint(); return NULL;
    }
}
