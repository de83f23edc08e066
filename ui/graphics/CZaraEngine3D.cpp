#include "CZaraEngine3D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "CZaraEngine3DOpenGL.h"
#include "CZaraGraphicsManager.h"
#include "CZaraPolygonGeometry.h"
#include "CZaraRasterBatch.h"

IMPLEMENT_DYNAMIC(CZaraEngine3D, CObject)

namespace {

// CZaraGeometry::RoundHalfUp without its library call where the sum lies
// well within the int range (a dense surface rounds a few hundred thousand
// points a paint); the same value everywhere.
inline LONG RoundHalfUpInline(double d)
{
    const double f = d + 0.5;
    if (f > -2147483648.0 && f < 2147483647.0) {
        const LONG n = static_cast<LONG>(f);  // toward zero
        return static_cast<double>(n) > f ? n - 1 : n;
    }
    return CZaraGeometry::RoundHalfUp(d);
}

// A line's ends as the GDI back end takes them (toward zero, within GDI's range).
POINT TruncatedPoint(const CZaraPoint& pt)
{
    const auto trunc = [](double d) { return static_cast<LONG>(std::clamp(d, -262144.0, 262144.0)); };
    return POINT{trunc(pt.x), trunc(pt.y)};
}

// GDI+ puts a line's end on the pixel nearest to it.
POINT RoundedPoint(const CZaraPoint& pt)
{
    return POINT{RoundHalfUpInline(pt.x), RoundHalfUpInline(pt.y)};
}

// The points rounded as the region of a polygon rounds them; FALSE for a
// point that is not finite.
BOOL RoundFinitePoints(const CZaraPointsArray& arPoints, POINT* pPoints)
{
    const CZaraPoint* pSource = arPoints.GetData();
    for (INT_PTR i = 0; i < arPoints.GetSize(); ++i) {
        const double x = pSource[i].x;
        const double y = pSource[i].y;
        if (!std::isfinite(x) || !std::isfinite(y))
            return FALSE;
        pPoints[i] = {RoundHalfUpInline(x), RoundHalfUpInline(y)};
    }
    return TRUE;
}

}  // namespace

CZaraEngine3D::CZaraEngine3D() : m_bInitialized(FALSE), m_pManager(NULL), m_dblOpacity(-1.0), m_bNoDepthTest(FALSE)
{
}

CZaraEngine3D::~CZaraEngine3D()
{
    m_bInitialized = FALSE;
    delete m_pBatch;
}

BOOL CZaraEngine3D::s_bPixelBatches = TRUE;

void CZaraEngine3D::EnablePixelBatches(BOOL bEnable) { s_bPixelBatches = bEnable; }

void CZaraEngine3D::BeginPixelBatch()
{
    FlushPixelBatch();
    RECT rcBounds;
    if (!s_bPixelBatches || m_pManager == NULL || !IsSoftwareRendering() ||
        !m_pManager->GetWholePixelBounds(rcBounds))
        return;
    if (m_pBatch == NULL)
        m_pBatch = new CZaraRasterBatch;
    m_pBatch->Begin(rcBounds);
}

void CZaraEngine3D::EndPixelBatch()
{
    FlushPixelBatch();
    if (m_pBatch != NULL)
        m_pBatch->End();
}

BOOL CZaraEngine3D::IsPixelBatchActive() const { return m_pBatch != NULL && m_pBatch->IsActive(); }

void CZaraEngine3D::RecordPixelBatch(size_t nCallsHint, size_t nPointsHint)
{
    if (!IsPixelBatchActive())
        return;
    m_pBatch->StartRecord(nCallsHint, nPointsHint);
    m_nRecordManagerType = m_pManager->GetType();
    m_bRecordAntialiased = m_pManager->IsAntialiasingEnabled();
}

BOOL CZaraEngine3D::ReplayPixelBatch()
{
    if (!IsPixelBatchActive() || !m_pBatch->HasRecord() || m_pManager->GetType() != m_nRecordManagerType ||
        m_pManager->IsAntialiasingEnabled() != m_bRecordAntialiased)
        return FALSE;
    for (const CZaraBrush* pBrush : m_pBatch->GetRecordedBrushes()) {
        if (!IsBatchBrush(*pBrush))
            return FALSE;
    }
    return m_pBatch->Replay();
}

void CZaraEngine3D::PaintKeptFirst()
{
    if (!IsPixelBatchActive())
        return;
    m_pBatch->BreakRecord();
    FlushPixelBatch();
}

void CZaraEngine3D::FlushPixelBatch()
{
    if (m_pBatch != NULL && m_pBatch->IsActive())
        m_pBatch->Flush(m_pManager);
}

// A pixel kept in the batch is painted once: only what covers it whole may
// be kept (a see-through colour painted over itself darkens).
BOOL CZaraEngine3D::IsBatchBrush(const CZaraBrush& brush) const
{
    if (m_pManager == NULL || m_pManager->IsShadowMode() || brush.IsEmpty())
        return FALSE;
    const double dGlobal = m_pManager->GetGlobalOpacity();
    return brush.GetGradientType() == CZaraBrush::GRADIENT_NONE && brush.GetImage().IsEmpty() &&
           brush.GetOpacity() == 1.0 && brush.GetColor().a == 1.0 && (dGlobal < 0.0 || dGlobal == 1.0);
}

CZaraEngine3D* CZaraEngine3D::CreateInstance(int nType, BOOL bHardwareMode)
{
    CZaraEngine3D* pEngine = nType == ENGINE_OPENGL ? new CZaraEngine3DOpenGL : new CZaraEngine3D;
    if (pEngine->Initialize(bHardwareMode))
        return pEngine;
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
    if (m_pManager != NULL && m_dblOpacity >= 0.0)
        m_pManager->SetGlobalOpacity(m_dblOpacity);
}

void CZaraEngine3D::EndDraw(const CZaraRect&, CZaraGraphicsManager*)
{
    EndPixelBatch();
    m_pManager = NULL;
}

void CZaraEngine3D::ReleaseManager()
{
    EndPixelBatch();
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
    if (IsPixelBatchActive()) {
        // A one-pixel solid line is kept as the pixels GDI's pen gives it,
        // on GDI+ between the pixels nearest its ends (GDI+ would blend its
        // edges: a kept line is sharp, like the pieces). An antialiased GDI
        // line is not kept.
        const BOOL bGdi = m_pManager->GetType() == CZaraGraphicsManager::TYPE_GDI;
        if (pStyle == NULL && dWidth > 0.0 && dWidth <= 1.0 && IsBatchBrush(brush) &&
            !(bGdi && m_pManager->IsAntialiasingEnabled())) {
            if (!std::isfinite(pt1.x) || !std::isfinite(pt1.y) || !std::isfinite(pt2.x) || !std::isfinite(pt2.y))
                return;
            const POINT p1 = bGdi ? TruncatedPoint(pt1) : RoundedPoint(pt1);
            const POINT p2 = bGdi ? TruncatedPoint(pt2) : RoundedPoint(pt2);
            if (m_pBatch->DrawLine(p1, p2, brush))
                return;
        }
        PaintKeptFirst();
    }
    m_pManager->DrawLine(pt1, pt2, brush, dWidth, pStyle);
}

void CZaraEngine3D::FillGeometry(const CZaraGeometry& geometry, const CZaraBrush& brush)
{
    PaintKeptFirst();
    if (m_pManager != NULL)
        m_pManager->FillGeometry(geometry, brush);
}

namespace {

// The polygon's points, rounded as its region is made, lie on one pixel row or
// one pixel column: the region covers no pixel (a dense surface has many such
// pieces).
BOOL CoversNoPixel(const CZaraPointsArray& arPoints)
{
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

    if (IsPixelBatchActive()) {
        if (IsBatchBrush(brush)) {
            POINT pts[8];
            std::vector<POINT> more;
            POINT* p = n <= 8 ? pts : (more.resize(static_cast<size_t>(n)), more.data());
            if (RoundFinitePoints(arPoints, p) && m_pBatch->FillPolygon(p, static_cast<int>(n), brush))
                return;
        }
        PaintKeptFirst();
    }

    if (m_pManager->GetType() == CZaraGraphicsManager::TYPE_GDI) {
        if (!CoversNoPixel(arPoints))
            m_pManager->FillGeometry(CZaraPolygonGeometry(arPoints, TRUE), brush);
        return;
    }

    std::vector<POINT> pts(static_cast<size_t>(n));
    for (INT_PTR i = 0; i < n; ++i) {
        pts[i].x = static_cast<LONG>(std::floor(arPoints[i].x + 0.5));
        pts[i].y = static_cast<LONG>(std::floor(arPoints[i].y + 0.5));
    }
    HRGN hRgn = ::CreatePolygonRgn(pts.data(), static_cast<int>(n), ALTERNATE);
    if (hRgn == NULL)
        return;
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
    FillPolygon(m_arPolygon, brush);
}

void CZaraEngine3D::DrawLines(const CZaraPointsArray& arPoints, const CZaraBrush& brush, double dWidth)
{
    PaintKeptFirst();
    if (m_pManager != NULL && arPoints.GetSize() > 0)
        m_pManager->DrawLines(arPoints, brush, dWidth);
}

void CZaraEngine3D::DrawQuadrangle(const CZaraPoint& pt1, const CZaraPoint& pt2, const CZaraPoint& pt3,
                                   const CZaraPoint& pt4, const CZaraBrush& brFill, const CZaraBrush& brLine,
                                   double dWidth, BOOL, BOOL)
{
    PaintKeptFirst();
    if (m_pManager != NULL)
        m_pManager->DrawQuadrangle(pt1, pt2, pt3, pt4, brFill, brLine, dWidth);
}
