/*
 * Builds a path from segment objects and turns it into polygon points on demand. The public Add
 * methods append a segment only once a start point exists, and changes to the path drop the native
 * geometry through DestroyKeepLink so that it cannot show an older shape. GetPolygonPoints walks
 * the segments in order and carries the current point along, because a segment stores its end and
 * control points but not its start. Reordering or skipping segments therefore changes the shape of
 * the ones that follow.
 */
#include "CZaraComplexGeometry.h"

#include <cmath>

#include "ZaraGeometryMath.h"

IMPLEMENT_DYNAMIC(CZaraComplexGeometry, CZaraGeometry)

namespace {

const double kComplexPi = 3.141592653589793;
// What GetStartPoint reports while no start point is set.
const CZaraPoint kNoStart(-1.0, -1.0, 0.0);
// A hostile radius must not make flattening run for ever.
const double kMaxArcSteps = 100000.0;

// A zero dy is handled apart so that the sign of the zero cannot choose the result: with dx < 0
// both 0.0 and -0.0 give -pi, where atan2 would give pi for one and -pi for the other. Two zero
// arguments give 0.
double ComplexAngle(double dy, double dx)
{
    if (dy == 0.0)
        return dx < 0.0 ? -kComplexPi : 0.0;
    return std::atan2(dy, dx);
}

// Appends the flattened arc from ptStart; FALSE when it cannot be built.
bool FlattenArc(const CZaraArcSegment& arc, const CZaraPoint& ptStart,
                CZaraPolygonPoints& arPoints)
{
    // An arc that ends where it starts adds nothing; the figure goes on.
    if (ptStart.x == arc.m_ptEnd.x && ptStart.y == arc.m_ptEnd.y)
        return true;
    CZaraPoint c;
    BOOL bLarge = FALSE;
    double rx = 0.0;
    double ry = 0.0;
    // The radii used from here on are the ones returned by this call, not arc.m_radius.
    arc.GetCenterAndAngles(ptStart, c, bLarge, rx, ry);
    // Without two finite, non-zero radii there is no ellipse to follow; the false makes
    // GetPolygonPoints discard the whole figure, not just this arc.
    if (rx == 0.0 || ry == 0.0 || !std::isfinite(rx) || !std::isfinite(ry))
        return false;

    // y is taken to grow downwards, so dy is centre minus point and angles grow counter-clockwise
    // as seen. With the centre at (0, 0) the point (0, -10) lies above it and gives pi / 2.
    double a0 = zara::NormalizeAngleRadians(ComplexAngle(c.y - ptStart.y, ptStart.x - c.x));
    double a1 = zara::NormalizeAngleRadians(ComplexAngle(c.y - arc.m_ptEnd.y, arc.m_ptEnd.x - c.x));
    // Counter-clockwise the angle has to rise from a0 to a1, clockwise it has to fall; a full turn
    // is added to the side that is too small. With a0 at 350 degrees and a1 at 10, the
    // counter-clockwise arc runs from 350 to 370, a sweep of 20.
    if (!arc.m_bClockwise) {
        if (a0 > a1)
            a1 += 2.0 * kComplexPi;
    } else if (a0 < a1) {
        a0 += 2.0 * kComplexPi;
    }
    // Ends that nearly meet on a large arc: nearly the whole ellipse.
    if (bLarge && std::fabs(a1 - a0) < kComplexPi) {
        if (!arc.m_bClockwise)
            a1 += 2.0 * kComplexPi;
        else
            a0 += 2.0 * kComplexPi;
    }

    // For a circle of radius 10 this is 62 steps, about one for each pixel of a full turn; a
    // shorter sweep uses the same number and so gets finer steps. The cap is applied while the
    // value is still a double, so a huge radius cannot overflow the int.
    double dSteps = std::trunc((rx + ry) * kComplexPi);
    if (dSteps > kMaxArcSteps)
        dSteps = kMaxArcSteps;
    const int n = (int)dSteps;
    const double dStep = n != 0 ? (a1 - a0) / n : 0.0;
    // The last samples are left out and the exact end point is added after the loop, so the error
    // gathered in a0 cannot move the joint with the next segment. With n below 3 the loop adds
    // nothing and the arc becomes a straight line to its end.
    for (int j = 1; j < n - 1; ++j) {
        a0 += dStep;
        const double sx = rx * std::sin(a0);
        const double cy = ry * std::cos(a0);
        // Distance from the centre to the ellipse at the polar angle a0. With rx = 20 and ry = 10,
        // angle 0 gives 200 / 10 = 20 and angle pi / 2 gives 200 / 20 = 10.
        const double r = rx * ry / std::sqrt(sx * sx + cy * cy);
        const POINT pt = {CZaraGeometry::RoundHalfUp(c.x + r * std::cos(a0)),
                          CZaraGeometry::RoundHalfUp(c.y - r * std::sin(a0))};
        // Steps can be shorter than a pixel, so a sample that rounds to the same pixel as the
        // previous point is dropped.
        if (arPoints.IsEmpty() || arPoints[arPoints.GetSize() - 1].x != pt.x ||
            arPoints[arPoints.GetSize() - 1].y != pt.y)
            arPoints.Add(pt);
    }
    const POINT ptEnd = {CZaraGeometry::RoundHalfUp(arc.m_ptEnd.x),
                         CZaraGeometry::RoundHalfUp(arc.m_ptEnd.y)};
    if (arPoints.IsEmpty() || arPoints[arPoints.GetSize() - 1].x != ptEnd.x ||
        arPoints[arPoints.GetSize() - 1].y != ptEnd.y)
        arPoints.Add(ptEnd);
    return true;
}

}  // namespace

CZaraComplexGeometry::CZaraComplexGeometry()
    : m_ptStart(kNoStart), m_bClosed(TRUE), m_bStartSet(FALSE)
{
}

CZaraComplexGeometry::CZaraComplexGeometry(const CZaraPoint& ptStart, BOOL bClosed)
    : m_ptStart(ptStart), m_bClosed(bClosed), m_bStartSet(TRUE)
{
}

// The base is built afresh instead of copied, so the source's native geometry is not carried over.
// The members are set first because the assignment starts with Clear.
CZaraComplexGeometry::CZaraComplexGeometry(const CZaraComplexGeometry& src)
    : CZaraGeometry(), m_ptStart(kNoStart), m_bClosed(TRUE), m_bStartSet(FALSE)
{
    *this = src;
}

CZaraComplexGeometry::~CZaraComplexGeometry()
{
    Clear();
}

CZaraComplexGeometry& CZaraComplexGeometry::operator=(const CZaraComplexGeometry& src)
{
    // Without this return, Clear would delete the very segments that are about to be copied.
    if (this == &src)
        return *this;
    Clear();
    m_ptStart = src.m_ptStart;
    m_bStartSet = src.m_bStartSet;
    m_bClosed = src.m_bClosed;
    // Each segment is copied into a new object, since both geometries delete their own. NULL
    // entries and objects of other classes are skipped, so the copy can hold fewer entries than
    // the source.
    for (INT_PTR i = 0; i < src.m_arSegments.GetSize(); ++i) {
        const CObject* pSegment = src.m_arSegments[i];
        if (pSegment == NULL)
            continue;
        if (pSegment->IsKindOf(RUNTIME_CLASS(CZaraLineSegment))) {
            const CZaraLineSegment* p = static_cast<const CZaraLineSegment*>(pSegment);
            m_arSegments.Add(new CZaraLineSegment(p->m_ptEnd));
        } else if (pSegment->IsKindOf(RUNTIME_CLASS(CZaraBezierSegment))) {
            const CZaraBezierSegment* p = static_cast<const CZaraBezierSegment*>(pSegment);
            m_arSegments.Add(new CZaraBezierSegment(p->m_pt1, p->m_pt2, p->m_ptEnd));
        } else if (pSegment->IsKindOf(RUNTIME_CLASS(CZaraArcSegment))) {
            const CZaraArcSegment* p = static_cast<const CZaraArcSegment*>(pSegment);
            m_arSegments.Add(new CZaraArcSegment(p->m_ptEnd, p->m_radius, p->m_bClockwise,
                                                 p->m_bLargeArc, p->m_dRotation));
        }
    }
    return *this;
}

BOOL CZaraComplexGeometry::IsNull() const
{
    // A start point alone still counts as null, while a native handle without segments does not.
    return m_arSegments.IsEmpty() && m_pHandle == NULL;
}

void CZaraComplexGeometry::SetStartPoint(const CZaraPoint& pt)
{
    // The flag is tested as well because a caller may set (-1, -1, 0), which equals the
    // placeholder but still has to count as a start point.
    if (m_bStartSet && pt == m_ptStart)
        return;
    DestroyKeepLink();
    m_ptStart = pt;
    m_bStartSet = TRUE;
}

void CZaraComplexGeometry::SetClosed(BOOL bClosed)
{
    if (bClosed == m_bClosed)
        return;
    DestroyKeepLink();
    m_bClosed = bClosed;
}

// Takes ownership: pSegment has to come from new, as Clear deletes it. The start point is not
// checked here, so callers do that first.
void CZaraComplexGeometry::AddSegment(CObject* pSegment)
{
    // The native path shows the old segments: make it again.
    DestroyKeepLink();
    m_arSegments.Add(pSegment);
}

void CZaraComplexGeometry::AddLine(const CZaraPoint& ptEnd)
{
    if (IsStartPointSet())
        AddSegment(new CZaraLineSegment(ptEnd));
}

void CZaraComplexGeometry::AddBezier(const CZaraPoint& pt1, const CZaraPoint& pt2,
                                     const CZaraPoint& ptEnd)
{
    if (IsStartPointSet())
        AddSegment(new CZaraBezierSegment(pt1, pt2, ptEnd));
}

void CZaraComplexGeometry::AddArc(const CZaraPoint& ptEnd, CZaraSize radius, BOOL bClockwise,
                                  BOOL bLargeArc, double dRotation)
{
    if (!IsStartPointSet())
        return;
    if (radius.cx < 0.0)
        radius.cx = 0.0;
    if (radius.cy < 0.0)
        radius.cy = 0.0;
    AddSegment(new CZaraArcSegment(ptEnd, radius, bClockwise, bLargeArc, dRotation));
}

void CZaraComplexGeometry::AddPoints(const CZaraPointsArray& arPoints, BOOL bCurve)
{
    const INT_PTR n = arPoints.GetSize();
    if (n == 0)
        return;

    INT_PTR nFirst = 0;
    const BOOL bWasSet = IsStartPointSet();
    if (!bWasSet) {
        SetStartPoint(arPoints[0]);
        nFirst = 1;
    }

    if (!bCurve) {
        for (INT_PTR i = nFirst; i < n; ++i)
            AddLine(arPoints[i]);
        return;
    }

    // The curve begins at arPoints[0], so an existing path is first joined to it by a line;
    // otherwise that point has just become the start.
    if (bWasSet)
        AddLine(arPoints[0]);
    // Two points leave nothing for control points, so they are joined by a straight line.
    if (n == 2) {
        AddLine(arPoints[1]);
        return;
    }
    const INT_PTR nLast = n - 1;
    INT_PTR i = 1;
    // Takes the points after the first in threes: two control points and an end. When they run
    // out, the last one is repeated: with n = 6 the segments use indices 1, 2, 3 and then 4, 5, 5;
    // with n = 5 the second uses 4, 4, 4. A single point adds no curve.
    while (i <= nLast) {
        const CZaraPoint& pt1 = arPoints[i];
        INT_PTR j = i;
        if (j < nLast)
            ++j;
        const CZaraPoint& pt2 = arPoints[j];
        if (j < nLast)
            ++j;
        AddBezier(pt1, pt2, arPoints[j]);
        i = j + 1;
    }
}

void CZaraComplexGeometry::Clear()
{
    m_ptStart = kNoStart;
    m_bStartSet = FALSE;
    m_bClosed = TRUE;
    for (INT_PTR i = 0; i < m_arSegments.GetSize(); ++i)
        delete m_arSegments[i];
    m_arSegments.RemoveAll();
    DestroyKeepLink();
}

void CZaraComplexGeometry::GetPolygonPoints(CZaraPolygonPoints& arPoints,
                                            CZaraPolygonCounts& arCounts, BOOL bToDevice,
                                            CDC* pDC) const
{
    CZaraGeometry::GetPolygonPoints(arPoints, arCounts, bToDevice, pDC);
    if (m_arSegments.IsEmpty())
        return;

    const POINT ptStart = {TruncToInt(m_ptStart.x), TruncToInt(m_ptStart.y)};
    arPoints.Add(ptStart);
    // Holds the exact coordinates, not the truncated ones put into arPoints, so that a curve after
    // a line starts from its true position.
    CZaraPoint ptCurrent = m_ptStart;
    CZaraPolygonPoints arBezier;
    for (INT_PTR i = 0; i < m_arSegments.GetSize(); ++i) {
        const CObject* pSegment = m_arSegments[i];
        if (pSegment == NULL)
            continue;
        if (pSegment->IsKindOf(RUNTIME_CLASS(CZaraLineSegment))) {
            const CZaraLineSegment* pLine = static_cast<const CZaraLineSegment*>(pSegment);
            const POINT pt = {TruncToInt(pLine->m_ptEnd.x), TruncToInt(pLine->m_ptEnd.y)};
            arPoints.Add(pt);
            ptCurrent = pLine->m_ptEnd;
        } else if (pSegment->IsKindOf(RUNTIME_CLASS(CZaraBezierSegment))) {
            const CZaraBezierSegment* pBezier = static_cast<const CZaraBezierSegment*>(pSegment);
            FlattenBezier(ptCurrent, pBezier->m_pt1, pBezier->m_pt2, pBezier->m_ptEnd, arBezier);
            arPoints.Append(arBezier);
            ptCurrent = pBezier->m_ptEnd;
        } else if (pSegment->IsKindOf(RUNTIME_CLASS(CZaraArcSegment))) {
            const CZaraArcSegment* pArc = static_cast<const CZaraArcSegment*>(pSegment);
            // FlattenArc may follow segments that already added points, so both arrays are emptied
            // and the caller gets no half-built figure.
            if (!FlattenArc(*pArc, ptCurrent, arPoints)) {
                arPoints.RemoveAll();
                arCounts.RemoveAll();
                return;
            }
            ptCurrent = pArc->m_ptEnd;
        }
    }
    EndFigure(arPoints, arCounts, 0, bToDevice, pDC);
}
