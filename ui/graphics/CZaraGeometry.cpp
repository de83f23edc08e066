/*
 * Holds what the geometry kinds share: the tie to the manager that owns the native object, and the
 * arithmetic that turns curves into integer polygons. A change of shape goes through
 * DestroyKeepLink, which frees the native object but stays linked, while Destroy can also leave
 * the manager's list. Flattening builds on RoundHalfUp and AppendDistinct, and EndFigure then
 * closes the run of points with its count.
 */
#include "CZaraGeometry.h"

#include <cmath>

#include "CZaraGraphicsManager.h"

IMPLEMENT_DYNAMIC(CZaraGeometry, CZaraGraphicsResource)

namespace {

// A hostile coordinate (1e300, say) must not make flattening run for ever.
const double kMaxFlattenSteps = 100000.0;

// Length in the x-y plane; z plays no part.
double GeometryLength(const CZaraPoint& a, const CZaraPoint& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

CZaraGeometry::CZaraGeometry() : m_nFillMode(FILL_WINDING)
{
}

CZaraGeometry::~CZaraGeometry()
{
    Destroy(TRUE);
}

void CZaraGeometry::Destroy(BOOL bDetach)
{
    if (m_pManager == NULL)
        return;
    if (bDetach)
        m_pManager->DetachResource(this);
    m_pManager->DestroyGeometry(*this);
}

void CZaraGeometry::DestroyKeepLink()
{
    // Copied first so that the link can be restored whatever DestroyGeometry does to m_pManager.
    CZaraGraphicsManager* pManager = m_pManager;
    if (pManager == NULL)
        return;
    pManager->DestroyGeometry(*this);
    RestoreManagerLink(pManager);
}

CZaraRect CZaraGeometry::GetBoundsRect() const
{
    CZaraRect rect;
    if (m_pManager != NULL)
        m_pManager->GetGeometryBoundingRect(*this, rect);
    return rect;
}

void CZaraGeometry::Scale(double /*sx*/, double /*sy*/, const CZaraPoint& /*ptCenter*/)
{
}

void CZaraGeometry::GetPolygonPoints(CZaraPolygonPoints& arPoints, CZaraPolygonCounts& arCounts,
                                     BOOL /*bToDevice*/, CDC* /*pDC*/) const
{
    arPoints.RemoveAll();
    arCounts.RemoveAll();
}

void CZaraGeometry::SetFillMode(int nMode)
{
    if (nMode == m_nFillMode)
        return;
    // A native object built with the old mode would keep filling the old way, so it is dropped;
    // setting the same mode again keeps it.
    DestroyKeepLink();
    m_nFillMode = nMode;
}

int CZaraGeometry::RoundHalfUp(double d)
{
    // 2.5 gives 3 and -2.5 gives -2, so halves move the same way on both sides of zero.
    return TruncToInt(std::floor(d + 0.5));
}

int CZaraGeometry::TruncToInt(double d)
{
    // Only NaN differs from itself. It and the range limits are handled before the cast, because
    // converting a value outside the int range is undefined.
    if (!(d == d))
        return 0;
    if (d >= 2147483647.0)
        return 2147483647;
    if (d <= -2147483648.0)
        return (-2147483647 - 1);
    return (int)d;
}

void CZaraGeometry::AppendDistinct(CZaraPolygonPoints& arPoints, const POINT& pt)
{
    const INT_PTR n = arPoints.GetSize();
    if (n > 0 && arPoints[n - 1].x == pt.x && arPoints[n - 1].y == pt.y)
        return;
    arPoints.Add(pt);
}

void CZaraGeometry::FlattenBezier(const CZaraPoint& s, const CZaraPoint& c1, const CZaraPoint& c2,
                                  const CZaraPoint& e, CZaraPolygonPoints& arPoints)
{
    arPoints.RemoveAll();
    const POINT ptStart = {RoundHalfUp(s.x), RoundHalfUp(s.y)};
    arPoints.Add(ptStart);

    double dSteps = GeometryLength(s, c1) + GeometryLength(c1, c2) + GeometryLength(c2, e);
    if (!(dSteps <= kMaxFlattenSteps))  // NaN too
        dSteps = std::isnan(dSteps) ? 0.0 : kMaxFlattenSteps;
    if (dSteps > 1.0) {
        const double dStep = 1.0 / dSteps;
        // About one step per unit of length. A control polygon of length 10.7 gives nine inner
        // points, the last at t = 9 / 10.7, and the end point is added separately so that it is
        // exact. At length 1 or less only the two ends remain.
        const int nSteps = (int)dSteps;
        const double ax = 3.0 * (c1.x - s.x);
        const double bx = 3.0 * (s.x - 2.0 * c1.x + c2.x);
        const double cx = e.x - s.x + 3.0 * (c1.x - c2.x);
        const double ay = 3.0 * (c1.y - s.y);
        const double by = 3.0 * (s.y - 2.0 * c1.y + c2.y);
        const double cy = e.y - s.y + 3.0 * (c1.y - c2.y);
        double t = 0.0;
        for (int i = 1; i < nSteps; ++i) {
            t += dStep;
            const double x = s.x + ax * t + bx * t * t + cx * t * t * t;
            const double y = s.y + ay * t + by * t * t + cy * t * t * t;
            const POINT pt = {RoundHalfUp(x), RoundHalfUp(y)};
            AppendDistinct(arPoints, pt);
        }
    }
    const POINT ptEnd = {RoundHalfUp(e.x), RoundHalfUp(e.y)};
    AppendDistinct(arPoints, ptEnd);
}

void CZaraGeometry::EndFigure(CZaraPolygonPoints& arPoints, CZaraPolygonCounts& arCounts,
                              INT_PTR nFirst, BOOL bToDevice, CDC* pDC)
{
    const INT_PTR nCount = arPoints.GetSize() - nFirst;
    if (nCount <= 0)
        return;
    // Converts in place, starting at nFirst, so figures finished earlier are not converted twice.
    if (bToDevice && pDC != NULL && pDC->GetSafeHdc() != NULL)
        pDC->LPtoDP(arPoints.GetData() + nFirst, (int)nCount);
    arCounts.Add((int)nCount);
}
