/*
 * Passes drawing calls on to a borrowed graphics manager. BeginDraw stores the manager and EndDraw
 * or ReleaseManager lets go of it without deleting it; outside that span the drawing calls do
 * nothing. Most calls are handed over as they come, but FillPolygon first picks a form that suits
 * the manager's back end. The state set by SetRect and SetClearColor is only stored here, for
 * derived engines and callers to read.
 */
#include "CZaraEngine3D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "CZaraEngine3DOpenGL.h"
#include "CZaraGeometry.h"
#include "CZaraGraphicsManager.h"
#include "CZaraPolygonGeometry.h"

IMPLEMENT_DYNAMIC(CZaraEngine3D, CObject)

CZaraEngine3D::CZaraEngine3D() : m_bInitialized(FALSE), m_pManager(NULL), m_dblOpacity(-1.0), m_bNoDepthTest(FALSE)
{
}

CZaraEngine3D::~CZaraEngine3D()
{
    m_bInitialized = FALSE;
}

CZaraEngine3D* CZaraEngine3D::CreateInstance(int nType, BOOL bHardwareMode)
{
    CZaraEngine3D* pEngine = nType == ENGINE_OPENGL ? new CZaraEngine3DOpenGL : new CZaraEngine3D;
    if (pEngine->Initialize(bHardwareMode))
        return pEngine;
    // The software engine's Initialize always returns TRUE, so only an OpenGL engine gets here,
    // and the second Initialize needs no check.
    delete pEngine;
    pEngine = new CZaraEngine3D;
    pEngine->Initialize(bHardwareMode);
    return pEngine;
}

void CZaraEngine3D::Shutdown()
{
    m_bInitialized = FALSE;
}

BOOL CZaraEngine3D::Initialize(BOOL)
{
    m_bInitialized = TRUE;
    return TRUE;
}

void CZaraEngine3D::SetRect(const CZaraRect& rect, double, double)
{
    m_rect = rect;
}

void CZaraEngine3D::SetClearColor(const CZaraColor& color)
{
    m_clrClear = color;
}

void CZaraEngine3D::BeginDraw(CZaraGraphicsManager* pManager)
{
    m_pManager = pManager;
    // A negative opacity, the default, leaves the manager's own setting alone; 0 is a real value
    // and is passed on.
    if (m_pManager != NULL && m_dblOpacity >= 0.0)
        m_pManager->SetGlobalOpacity(m_dblOpacity);
}

void CZaraEngine3D::EndDraw(const CZaraRect&, CZaraGraphicsManager*)
{
    m_pManager = NULL;
}

void CZaraEngine3D::ReleaseManager()
{
    m_pManager = NULL;
}

BOOL CZaraEngine3D::EnableAntialiasing(BOOL bEnable)
{
    if (m_pManager == NULL)
        return FALSE;
    const BOOL bPrevious = m_pManager->IsAntialiasingEnabled();
    m_pManager->EnableAntialiasing(bEnable);
    return bPrevious;
}

void CZaraEngine3D::DrawLine(const CZaraPoint& pt1, const CZaraPoint& pt2, const CZaraBrush& brush, double dWidth,
                             const CZaraStrokeStyle* pStyle)
{
    if (m_pManager == NULL)
        return;
    m_pManager->DrawLine(pt1, pt2, brush, dWidth, pStyle);
}

void CZaraEngine3D::FillGeometry(const CZaraGeometry& geometry, const CZaraBrush& brush)
{
    if (m_pManager != NULL)
        m_pManager->FillGeometry(geometry, brush);
}

namespace {

// The polygon's points, rounded as its region is made, lie on one pixel row or
// one pixel column: the region covers no pixel (a dense surface has many such
// pieces).
BOOL CoversNoPixel(const CZaraPointsArray& arPoints)
{
    // The first point is read without a check, so arPoints must not be empty; FillPolygon returns
    // earlier in that case. Points with x of 9.8, 10.2 and 10.4 all round to 10 and count as one
    // column, whatever their y. The loop ends as soon as both flags have fallen.
    BOOL bOneColumn = TRUE;
    BOOL bOneRow = TRUE;
    const int x0 = CZaraGeometry::RoundHalfUp(arPoints[0].x);
    const int y0 = CZaraGeometry::RoundHalfUp(arPoints[0].y);
    for (INT_PTR i = 1; i < arPoints.GetSize() && (bOneColumn || bOneRow); ++i) {
        bOneColumn = bOneColumn && CZaraGeometry::RoundHalfUp(arPoints[i].x) == x0;
        bOneRow = bOneRow && CZaraGeometry::RoundHalfUp(arPoints[i].y) == y0;
    }
    return bOneColumn || bOneRow;
}

}  // namespace

void CZaraEngine3D::FillPolygon(const CZaraPointsArray& arPoints, const CZaraBrush& brush)
{
    const INT_PTR n = arPoints.GetSize();
    if (m_pManager == NULL || n == 0)
        return;

    // Polygons that cover no pixel are dropped before a geometry is built for them.
    if (m_pManager->GetType() == CZaraGraphicsManager::TYPE_GDI) {
        if (!CoversNoPixel(arPoints))
            m_pManager->FillGeometry(CZaraPolygonGeometry(arPoints, TRUE), brush);
        return;
    }

    std::vector<POINT> pts(static_cast<size_t>(n));
    for (INT_PTR i = 0; i < n; ++i) {
        pts[i].x = CZaraGeometry::RoundHalfUp(arPoints[i].x);
        pts[i].y = CZaraGeometry::RoundHalfUp(arPoints[i].y);
    }
    // ALTERNATE leaves parts that the outline encloses an even number of times unfilled, which
    // shows when a polygon crosses itself.
    HRGN hRgn = ::CreatePolygonRgn(pts.data(), static_cast<int>(n), ALTERNATE);
    if (hRgn == NULL)
        return;
    // The call without a buffer answers the size needed, and the second call fills a buffer of
    // that size. A result smaller than the header means failure; an empty region has a header with
    // nCount 0, so nothing is drawn.
    const DWORD cbData = ::GetRegionData(hRgn, 0, NULL);
    if (cbData >= sizeof(RGNDATAHEADER)) {
        std::vector<BYTE> buffer(cbData);
        RGNDATA* pData = reinterpret_cast<RGNDATA*>(buffer.data());
        if (::GetRegionData(hRgn, cbData, pData) == cbData) {
            const RECT* pRects = reinterpret_cast<const RECT*>(pData->Buffer);
            for (DWORD i = 0; i < pData->rdh.nCount; ++i)
                m_pManager->FillRectangle(CZaraRect(pRects[i]), brush);
        }
    }
    ::DeleteObject(hRgn);
}

void CZaraEngine3D::FillPolygon(const CZaraPoint* pPoints, INT_PTR nCount, const CZaraBrush& brush)
{
    if (pPoints == NULL || nCount <= 0)
        return;
    m_arPolygon.SetSize(nCount);
    std::copy(pPoints, pPoints + nCount, m_arPolygon.GetData());
    // This calls the virtual overload, so a derived engine that overrides it receives these points
    // too.
    FillPolygon(m_arPolygon, brush);
}

void CZaraEngine3D::DrawLines(const CZaraPointsArray& arPoints, const CZaraBrush& brush, double dWidth)
{
    if (m_pManager != NULL && arPoints.GetSize() > 0)
        m_pManager->DrawLines(arPoints, brush, dWidth);
}

void CZaraEngine3D::DrawQuadrangle(const CZaraPoint& pt1, const CZaraPoint& pt2, const CZaraPoint& pt3,
                                   const CZaraPoint& pt4, const CZaraBrush& brFill, const CZaraBrush& brLine,
                                   double dWidth, BOOL, BOOL)
{
    if (m_pManager != NULL)
        m_pManager->DrawQuadrangle(pt1, pt2, pt3, pt4, brFill, brLine, dWidth);
}
