/*
 * Turns the letters and numbers of path data into subpath geometries and draws them as one group.
 * ReadPathAttribute splits the text into tokens for a PathReader, whose Run takes the commands in
 * order and adds lines, curves and arcs to the current subpath. The reader also notes the points
 * that give the marker angles. GetGeometry wraps the subpaths in a group and keeps it, so
 * RemoveGeometries has to drop that group together with the subpaths.
 */
#include "CZaraSVGPath.h"

#include <cfloat>
#include <cmath>

#include "ZaraGeometryMath.h"
#include "ZaraSvgSyntax.h"

IMPLEMENT_DYNCREATE(CZaraSVGPath, CZaraSVGBase)

namespace {

const double kPi = 3.14159265358979323846;

BOOL IsUnset(const CZaraPoint& pt) { return pt.x == DBL_MAX && pt.y == DBL_MAX; }

class PathReader {
public:
    PathReader(const CStringArray& arTokens, CArray<CZaraComplexGeometry*, CZaraComplexGeometry*>& arTarget,
               CStringArray* pErrors)
        : m_ar(arTokens), m_arTarget(arTarget), m_pErrors(pErrors), m_i(0), m_dblBearing(0.0), m_bRelative(FALSE),
          m_chPrev(0), m_pSub(NULL), m_ptFirst(DBL_MAX, DBL_MAX), m_ptSecond(DBL_MAX, DBL_MAX), m_bHaveEnd(FALSE)
    {
        // A subpath exists before the first command, so data that opens with a drawing command has
        // an m_pSub to add to.
        NewSubPath();
    }

    void Run()
    {
        while (m_i < m_ar.GetSize()) {
            const CString& tok = m_ar[m_i];
            if (tok.GetLength() == 1 && IsAlpha(tok[0])) {
                const TCHAR ch = tok[0];
                ++m_i;
                // The flag outlasts the command, so number pairs read later by ImplicitLines
                // follow it: from (0, 0), "m 5 5 10 0" moves to (5, 5), then draws to (15, 5).
                m_bRelative = ch >= 'a' && ch <= 'z';
                m_strMessage.Empty();
                Command(ch);
                if (m_pErrors != NULL && !m_strMessage.IsEmpty())
                    m_pErrors->Add(m_strMessage);
                m_chPrev = ch;
            } else {
                ImplicitLines();
                // ImplicitLines also stops at a command letter, which must stay for the next turn.
                // Stepping past other tokens keeps the loop from running forever.
                if (m_i < m_ar.GetSize() && !(m_ar[m_i].GetLength() == 1 && IsAlpha(m_ar[m_i][0])))
                    ++m_i;  // an unreadable token: skipped
            }
        }
    }

private:
    static BOOL IsAlpha(TCHAR ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

    void NewSubPath()
    {
        m_pSub = new CZaraComplexGeometry;
        m_pSub->SetClosed(FALSE);
        m_arTarget.Add(m_pSub);
    }

    BOOL Number(double& d) { return zara_svg::ReadNumberToken(m_ar, m_i, d, TRUE); }

    // Leaves pt untouched unless both numbers can be read. Relative pairs count from m_ptCurrent,
    // which moves when a segment is added, so the three points of "c" count from the same place.
    BOOL Point(CZaraPoint& pt)
    {
        double x = 0.0, y = 0.0;
        if (!Number(x) || !Number(y))
            return FALSE;
        pt = m_bRelative ? CZaraPoint(m_ptCurrent.x + x, m_ptCurrent.y + y) : CZaraPoint(x, y);
        return TRUE;
    }

    void Fail(TCHAR ch, int nParam)
    {
        m_strMessage.Format(_T("CZaraSVGPath::ReadPathAttribute[%d]: '%c' - cannot read point %d"), (int)m_i, ch,
                            nParam);
    }

    // Keeps m_ptLast of the first segment as the target of the start marker's direction, so it
    // must run after m_ptLast is updated. Later segments leave it alone.
    void MarkSecond()
    {
        if (IsUnset(m_ptSecond))
            m_ptSecond = m_ptLast;
    }

    // Overwritten by each segment, so after Run it describes the last one. m_ptCurrent must
    // already be the segment's end; the end marker points from ptFrom to it.
    void SetEnd(const CZaraPoint& ptFrom)
    {
        m_ptEnd = m_ptCurrent;
        m_ptEndFrom = ptFrom;
        m_bHaveEnd = TRUE;
    }

    void LineTo(const CZaraPoint& pt)
    {
        const CZaraPoint ptFrom = m_ptCurrent;
        m_ptCurrent = pt;
        m_pSub->AddLine(pt);
        m_ptPrevious = m_ptLast;
        m_ptLast = m_ptCurrent;
        MarkSecond();
        SetEnd(ptFrom);
    }

    void ImplicitLines()
    {
        CZaraPoint pt;
        while (Point(pt))
            LineTo(pt);
    }

    // Turns the target of H and V around m_ptLast by the bearing, keeping the distance. With a
    // bearing of 90 and the last point at (0, 0), "h 10" makes a 270 degrees and gives (0, 10).
    CZaraPoint Bearing(const CZaraPoint& pt) const
    {
        if (m_dblBearing == 0.0)
            return pt;
        const double d = std::hypot(pt.x - m_ptLast.x, pt.y - m_ptLast.y);
        const double a = (360.0 - m_dblBearing) * kPi / 180.0;
        return CZaraPoint(m_ptLast.x + std::cos(a) * d, m_ptLast.y - std::sin(a) * d);
    }

    // ptLast is the control point that a following S or T mirrors: c2 for C and S, the quadratic's
    // own q for Q and T. SetEnd gets c2 because the line from it to the end is the tangent there.
    void Bezier(const CZaraPoint& c1, const CZaraPoint& c2, const CZaraPoint& end, const CZaraPoint& ptLast)
    {
        m_pSub->AddBezier(c1, c2, end);
        m_ptCurrent = end;
        m_ptPrevious = end;
        m_ptLast = ptLast;
        MarkSecond();
        SetEnd(c2);
    }

    void Command(TCHAR chWritten)
    {
        const TCHAR ch = (TCHAR)_totupper(chWritten);
        CZaraPoint pt, c1, c2;
        double d = 0.0;
        switch (ch) {
        case 'M':
            // The first command uses the subpath made by the constructor, and Z makes one when
            // data follows it. Another one here would leave an empty geometry in the target.
            if (m_i > 1 && _totupper(m_chPrev) != 'Z')
                NewSubPath();
            if (Point(pt)) {
                m_ptCurrent = pt;
                // A moveto to exactly (-1, -1) leaves the subpath without a
                // start point, so its segments are dropped.
                if (!(pt == CZaraPoint(-1.0, -1.0, 0.0)))
                    m_pSub->SetStartPoint(pt);
                m_ptLast = m_ptCurrent;
                if (IsUnset(m_ptFirst))
                    m_ptFirst = m_ptCurrent;
            }
            break;
        case 'L':
            while (Point(pt))
                LineTo(pt);
            break;
        case 'H':
        case 'V':
            while (Number(d)) {
                if (ch == 'H')
                    pt = CZaraPoint(m_bRelative ? m_ptCurrent.x + d : d, m_ptCurrent.y);
                else
                    pt = CZaraPoint(m_ptCurrent.x, m_bRelative ? m_ptCurrent.y + d : d);
                LineTo(Bearing(pt));
            }
            break;
        case 'C':
            // Ends without a message when the first point of a further curve cannot be read. A
            // failure at a later point means a half-read curve, which is reported and not added.
            for (;;) {
                if (!Point(c1))
                    break;
                if (!Point(c2)) {
                    Fail(chWritten, 2);
                    break;
                }
                if (!Point(pt)) {
                    Fail(chWritten, 3);
                    break;
                }
                Bezier(c1, c2, pt, c2);
            }
            break;
        case 'S':
            for (;;) {
                // Mirrors m_ptLast about the current point: with (10, 0) current and (8, 4) last,
                // c1 is (12, -4). After a line the two are equal, so c1 is the current point
                // itself.
                c1 = CZaraPoint(2 * m_ptCurrent.x - m_ptLast.x, 2 * m_ptCurrent.y - m_ptLast.y);
                if (!Point(c2))
                    break;
                if (!Point(pt)) {
                    Fail(chWritten, 2);
                    break;
                }
                Bezier(c1, c2, pt, c2);
            }
            break;
        case 'Q':
            for (;;) {
                CZaraPoint q;
                if (!Point(q))
                    break;
                const CZaraPoint cur = m_ptCurrent;
                if (!Point(pt)) {
                    Fail(chWritten, 2);
                    break;
                }
                // Raises the quadratic to the equal cubic, whose control points lie two thirds of
                // the way from each end to q. From (0, 0) by q (3, 3) to (6, 0), c1 is (2, 2) and
                // c2 is (4, 2).
                c1 = CZaraPoint(cur.x + 2.0 / 3.0 * (q.x - cur.x), cur.y + 2.0 / 3.0 * (q.y - cur.y));
                c2 = CZaraPoint(pt.x + 2.0 / 3.0 * (q.x - pt.x), pt.y + 2.0 / 3.0 * (q.y - pt.y));
                Bezier(c1, c2, pt, q);
            }
            break;
        case 'T':
            while (Point(pt)) {
                const CZaraPoint cur = m_ptCurrent;
                const CZaraPoint q(2 * cur.x - m_ptLast.x, 2 * cur.y - m_ptLast.y);
                c1 = CZaraPoint(cur.x + 2.0 / 3.0 * (q.x - cur.x), cur.y + 2.0 / 3.0 * (q.y - cur.y));
                c2 = CZaraPoint(pt.x + 2.0 / 3.0 * (q.x - pt.x), pt.y + 2.0 / 3.0 * (q.y - pt.y));
                Bezier(c1, c2, pt, q);
            }
            break;
        case 'A':
            for (;;) {
                double rx = 0.0, ry = 0.0, rot = 0.0, large = 0.0, sweep = 0.0;
                if (!Number(rx))
                    break;
                if (!Number(ry)) {
                    break;
                }
                if (!Number(rot)) {
                    Fail(chWritten, 2);
                    break;
                }
                if (!Number(large)) {
                    Fail(chWritten, 3);
                    break;
                }
                if (!Number(sweep)) {
                    Fail(chWritten, 4);
                    break;
                }
                if (!Point(pt)) {
                    Fail(chWritten, 5);
                    break;
                }
                const CZaraPoint ptFrom = m_ptCurrent;
                // The two flags are read as numbers and count as set unless zero.
                m_pSub->AddArc(pt, CZaraSize(rx, ry), sweep != 0.0, large != 0.0, rot);
                m_ptCurrent = pt;
                m_ptPrevious = m_ptLast;
                m_ptLast = m_ptCurrent;
                MarkSecond();
                SetEnd(ptFrom);
            }
            break;
        case 'B':
            // A relative bearing adds to the present one, so "B 60" and then "b 30" give 90.
            if (Number(d))
                m_dblBearing = m_bRelative ? m_dblBearing + d : d;
            else
                m_dblBearing = 0.0;
            break;
        case 'Z':
            m_pSub->SetClosed(TRUE);
            m_ptCurrent = m_pSub->GetStartPoint();
            // With fewer than two tokens left no subpath is made, so a Z at the end leaves no
            // empty geometry behind.
            if (m_i + 2 <= m_ar.GetSize())
                NewSubPath();
            break;
        default:
            m_strMessage.Format(_T("CZaraSVGImage: Unsupported command: %c"), chWritten);
            break;
        }
    }

    const CStringArray& m_ar;
    CArray<CZaraComplexGeometry*, CZaraComplexGeometry*>& m_arTarget;
    CStringArray* m_pErrors;
    int m_i;
    // m_ptCurrent is where the pen stands. m_ptLast equals it after a move, line or arc, but holds
    // a control point after a curve.
    CZaraPoint m_ptCurrent, m_ptLast, m_ptPrevious;
    double m_dblBearing;
    BOOL m_bRelative;
    TCHAR m_chPrev;
    CZaraComplexGeometry* m_pSub;
    CString m_strMessage;

public:
    CZaraPoint m_ptFirst, m_ptSecond;
    CZaraPoint m_ptEnd, m_ptEndFrom;
    BOOL m_bHaveEnd;
};

}  // namespace

CZaraSVGPath::CZaraSVGPath(CZaraSVGBase* pParent, const CZaraXmlElement& element)
    : CZaraSVGBase(pParent, element, _T("path")), m_pGeometry(NULL)
{
    ReadPathAttribute(element, _T("d"), m_arSubPaths, pParent != NULL ? pParent->GetErrorList() : NULL);
}

CZaraSVGPath::~CZaraSVGPath() { RemoveGeometries(); }

BOOL CZaraSVGPath::ReadPathAttribute(const CZaraXmlElement& element, LPCTSTR lpszName,
                                     CArray<CZaraComplexGeometry*, CZaraComplexGeometry*>& arTarget,
                                     CStringArray* pErrors)
{
    for (INT_PTR i = 0; i < arTarget.GetSize(); ++i)
        delete arTarget[i];
    arTarget.RemoveAll();
    const CString strText = element.GetAttribute(lpszName);
    if (strText.IsEmpty())
        return FALSE;
    CStringArray arTokens;
    zara_svg::SplitValueList(strText, arTokens, _T(","));

    PathReader reader(arTokens, arTarget, pErrors);
    reader.Run();

    // Marker points are noted while the data is read, so the marker ids must be set before this
    // call. A path that has a first point but no segment gets the angle 0.
    if (!m_strMarkerStartId.IsEmpty() && !IsUnset(reader.m_ptFirst)) {
        m_ptMarkerStart = reader.m_ptFirst;
        m_dblMarkerStartAngle = IsUnset(reader.m_ptSecond)
                                    ? 0.0
                                    : zara_svg::Degrees(zara::GetLineAngle(reader.m_ptFirst, reader.m_ptSecond, FALSE));
    }
    if (!m_strMarkerEndId.IsEmpty() && reader.m_bHaveEnd) {
        m_ptMarkerEnd = reader.m_ptEnd;
        m_dblMarkerEndAngle = zara_svg::Degrees(zara::GetLineAngle(reader.m_ptEndFrom, reader.m_ptEnd, FALSE));
    }
    return TRUE;
}

void CZaraSVGPath::RemoveGeometries()
{
    delete m_pGeometry;
    m_pGeometry = NULL;
    for (INT_PTR i = 0; i < m_arSubPaths.GetSize(); ++i)
        delete m_arSubPaths[i];
    m_arSubPaths.RemoveAll();
}

CZaraGeometry* CZaraSVGPath::CreateGeometry()
{
    if (m_arSubPaths.IsEmpty())
        return NULL;
    // The group is new at each call and belongs to the caller, while the subpaths stay in
    // m_arSubPaths for RemoveGeometries to delete. The fill rule is taken as it stands at this
    // moment.
    CZaraGeometryGroup* pGroup = new CZaraGeometryGroup;
    for (INT_PTR i = 0; i < m_arSubPaths.GetSize(); ++i)
        pGroup->AddGeometry(m_arSubPaths[i]);
    pGroup->SetFillMode(IsFillRuleNonZero() ? CZaraGeometry::FILL_WINDING : CZaraGeometry::FILL_ALTERNATE);
    return pGroup;
}

CZaraGeometry* CZaraSVGPath::GetGeometry()
{
    // Built at first need and kept. The cast holds because CreateGeometry returns either a
    // CZaraGeometryGroup or NULL.
    if (m_pGeometry == NULL)
        m_pGeometry = static_cast<CZaraGeometryGroup*>(CreateGeometry());
    return m_pGeometry;
}

BOOL CZaraSVGPath::Draw(CZaraGraphicsManager* pGM)
{
    CZaraGeometry* pGeometry = GetGeometry();
    if (pGeometry == NULL)
        return FALSE;
    {
        // The block ends the paint context before the markers are drawn. Filling comes first so
        // that the stroke stays on top.
        CZaraSVGPaintContext paint(this);
        pGM->FillGeometry(*pGeometry, paint.Fill());
        pGM->DrawGeometry(*pGeometry, paint.Stroke(), paint.m_dblStrokeWidth, paint.m_pStrokeStyle);
    }
    DrawMarkers(pGM);
    return TRUE;
}

CZaraRect CZaraSVGPath::GetBoundsRect() { return GetCachedPointsBounds(m_rectBounds); }

void CZaraSVGPath::CopyFrom(const CZaraSVGBase& src)
{
    CZaraSVGBase::CopyFrom(src);
    const CZaraSVGPath* p = DYNAMIC_DOWNCAST(CZaraSVGPath, const_cast<CZaraSVGBase*>(&src));
    if (p == NULL)
        return;
    // This clears the kept group too, so the next GetGeometry builds one from the copies. Both
    // paths delete their own subpaths, hence the copy of each object.
    RemoveGeometries();
    for (INT_PTR i = 0; i < p->m_arSubPaths.GetSize(); ++i) {
        CZaraComplexGeometry* pSub = new CZaraComplexGeometry;
        *pSub = *p->m_arSubPaths[i];
        m_arSubPaths.Add(pSub);
    }
    m_rectBounds = p->m_rectBounds;
}
