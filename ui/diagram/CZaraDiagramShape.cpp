/*
 * Draws a shape with an optional shadow, puts its texts on top and then refreshes its connection
 * ports. Star, diamond, parallelogram, trapezoid and cloud are drawn from geometries that OnDraw
 * builds while the shape is dirty and keeps for later draws; the other kinds are drawn directly
 * from the rectangle. A NULL geometry is what sends OnDraw down the direct path. Whatever changes
 * the outline must mark the shape dirty, or the kept geometry is drawn again.
 */
#include "CZaraDiagramShape.h"

#include <algorithm>
#include <cmath>

#include "CZaraComplexGeometry.h"
#include "CZaraDiagramTextDataObject.h"
#include "CZaraEllipse.h"
#include "CZaraGraphicsManager.h"
#include "CZaraPolygonGeometry.h"
#include "CZaraRectangleGeometry.h"
#include "CZaraRoundedRect.h"

IMPLEMENT_DYNCREATE(CZaraDiagramShape, CZaraDiagramVisualObject)

namespace {

const double kShadowDepth = 3.0;
const double kShapeCornerRadius = 5.0;
const double kTextInset = 2.0;
const double kShapePi = 3.14159265358979323846;

// Angles run counterclockwise from the right, the sine being subtracted because y grows downwards:
// a quarter turn gives the top point (c.x, c.y - ry).
CZaraPoint OnEllipse(const CZaraPoint& c, double rx, double ry, double a)
{
    return CZaraPoint(c.x + rx * std::cos(a), c.y - ry * std::sin(a), 0.0);
}

}  // namespace

CZaraDiagramShape::CZaraDiagramShape()
    : CZaraDiagramVisualObject(NULL), m_shapeType(ShapeRoundedRectangle), m_pGeometry(NULL), m_pShadowGeometry(NULL)
{
}

CZaraDiagramShape::~CZaraDiagramShape() { ClearShapeGeometry(); }

void CZaraDiagramShape::ClearShapeGeometry()
{
    for (CZaraGeometry** ppGeometry : {&m_pGeometry, &m_pShadowGeometry}) {
        if (*ppGeometry == NULL)
            continue;
        (*ppGeometry)->Destroy(TRUE);
        delete *ppGeometry;
        *ppGeometry = NULL;
    }
}

void CZaraDiagramShape::CopyFrom(const CZaraBaseVisualObject& src)
{
    CZaraDiagramVisualObject::CopyFrom(src);
    const CZaraDiagramShape* pSrc = DYNAMIC_DOWNCAST(CZaraDiagramShape, const_cast<CZaraBaseVisualObject*>(&src));
    if (pSrc == NULL || pSrc == this)
        return;
    // The geometries stay behind: each shape deletes its own, and a shared pointer would be
    // deleted twice.
    m_brOutline = pSrc->m_brOutline;
    m_brFill = pSrc->m_brFill;
    m_shapeType = pSrc->m_shapeType;
    m_brShadow = pSrc->m_brShadow;
}

// Zero unless the graphics manager reports feature bit 1, and a zero offset switches the shadow
// off in OnDraw. At a scale ratio of 2 the depth of 3 gives (6, 6).
CZaraPoint CZaraDiagramShape::GetShadowOffset(const CZaraGraphicsManager* pGM) const
{
    const double d = pGM != NULL && (pGM->GetFeatures() & 1) != 0 ? kShadowDepth : 0.0;
    return CZaraPoint(d * GetScaleRatio().cx, d * GetScaleRatio().cy, 0.0);
}

void CZaraDiagramShape::OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags)
{
    if (pGM == NULL || (dwFlags & 1) == 0)
        return;
    const CZaraPoint ptShadow = GetShadowOffset(pGM);
    const BOOL bShadow = ptShadow.x > 0.0 || ptShadow.y > 0.0;
    const CZaraRect rect = GetRect();
    CZaraRect rectShadow = rect;
    rectShadow.Offset(ptShadow);

    if (IsDirty()) {
        ClearShapeGeometry();
        m_pGeometry = CreateShapeGeometry(pGM, FALSE);
        if (bShadow)
            m_pShadowGeometry = CreateShapeGeometry(pGM, TRUE);
        SetDirty(FALSE, FALSE);
    }

    const double dblWidth = m_dblThickness * GetScaleFactor();
    // bShadow is tested again because the geometry may be kept from a draw whose graphics manager
    // had shadows.
    if (m_pShadowGeometry != NULL && bShadow)
        pGM->FillGeometry(*m_pShadowGeometry, m_brShadow);
    if (m_pGeometry != NULL) {
        pGM->FillGeometry(*m_pGeometry, m_brFill);
        pGM->DrawGeometry(*m_pGeometry, m_brOutline, dblWidth, &m_strokeStyle);
    } else {
        // A star or other built outline without width or height also arrives here and matches no
        // case, so only its texts are drawn.
        switch (m_shapeType) {
        case ShapeRoundedRectangle:
        case ShapeCapsule: {
            double rx = kShapeCornerRadius * GetScaleRatio().cx;
            double ry = kShapeCornerRadius * GetScaleRatio().cy;
            // Half the shorter side rounds the short ends into half circles: 100 x 40 gives a
            // radius of 20.
            if (m_shapeType == ShapeCapsule)
                rx = ry = std::min(std::fabs(rect.Width()), std::fabs(rect.Height())) / 2.0;
            if (bShadow)
                pGM->FillRoundedRectangle(CZaraRoundedRect(rectShadow, rx, ry), m_brShadow);
            pGM->FillRoundedRectangle(CZaraRoundedRect(rect, rx, ry), m_brFill);
            pGM->DrawRoundedRectangle(CZaraRoundedRect(rect, rx, ry), m_brOutline, dblWidth, &m_strokeStyle);
            break;
        }
        case ShapeEllipse:
            if (bShadow)
                pGM->FillEllipse(CZaraEllipse(rectShadow), m_brShadow);
            pGM->FillEllipse(CZaraEllipse(rect), m_brFill);
            pGM->DrawEllipse(CZaraEllipse(rect), m_brOutline, dblWidth, &m_strokeStyle);
            break;
        case ShapeRectangle:
            if (bShadow)
                pGM->FillRectangle(rectShadow, m_brShadow);
            pGM->FillRectangle(rect, m_brFill);
            pGM->DrawRectangle(rect, m_brOutline, dblWidth, &m_strokeStyle);
            break;
        default: break;
        }
    }
    DrawShapeTexts(pGM, rectClip);
    UpdateConnectionPorts();
}

void CZaraDiagramShape::DrawShapeTexts(CZaraGraphicsManager* pGM, const CZaraRect& rectClip)
{
    if (pGM == NULL)
        return;
    const CZaraRect rect = GetRect();
    const CZaraRect rectText(rect.left + kTextInset, rect.top + kTextInset, rect.right - kTextInset,
                             rect.bottom - kTextInset);
    CZaraRect rectTextClip;
    if (GetDataCount() == 0 || !rectTextClip.IntersectRect(rectText, rectClip))
        return;
    // The texts place themselves in the whole text rectangle; the clip keeps
    // them inside the part of the shape that is to be drawn. It narrows the
    // host's clip and gives it back: what is drawn next stays clipped too.
    pGM->PushClipArea(CZaraRectangleGeometry(rectTextClip));
    for (int i = 0; i < GetDataCount(); ++i) {
        CZaraDiagramTextDataObject* pText = GetTextData(i);
        if (pText == NULL)
            continue;
        pText->SetTextSize(pText->CalcTextSize(pGM, this));
        pText->OnDraw(pGM, rectText, rectTextClip);
    }
    pGM->PopClipArea();
}

// The caller owns the result. NULL means there is no outline to build: the kind is drawn directly,
// or the rectangle has no width or height.
CZaraGeometry* CZaraDiagramShape::CreateShapeGeometry(CZaraGraphicsManager* pGM, BOOL bShadow)
{
    switch (m_shapeType) {
    case ShapeStar:
    case ShapeDiamond:
    case ShapeParallelogram:
    case ShapeTrapezoid:
    case ShapeCloud: break;
    default: return NULL;
    }
    const CZaraRect n = GetRect().Normalized();
    const double w = n.Width();
    const double h = n.Height();
    if (w == 0.0 || h == 0.0)
        return NULL;
    const CZaraPoint c = n.CenterPoint();
    const double t = GetRect().top;
    const CZaraPoint ptShadow = bShadow ? GetShadowOffset(pGM) : CZaraPoint();

    CZaraPointsArray points;
    switch (m_shapeType) {
    case ShapeStar:
        // Five tips at steps of 72 degrees from the top, each followed by a notch 36 degrees on at
        // half the radius. In a 100 x 100 rectangle at the origin the first tip is (50, 0) and the
        // first notch about (35.3, 29.8).
        for (int k = 0; k < 5; ++k) {
            const double a = kShapePi / 2.0 + k * 2.0 * kShapePi / 5.0;
            points.Add(OnEllipse(c, w / 2.0, h / 2.0, a));
            points.Add(OnEllipse(c, w / 4.0, h / 4.0, a + kShapePi / 5.0));
        }
        break;
    case ShapeDiamond:
        points.Add(CZaraPoint(n.left, c.y));
        points.Add(CZaraPoint(c.x, n.top));
        points.Add(CZaraPoint(n.right, c.y));
        points.Add(CZaraPoint(c.x, n.bottom));
        break;
    case ShapeParallelogram: {
        // Capped at the width so that the slant stays inside the rectangle. 100 x 60 at the origin
        // gives s = 30 and corners (30, 0), (100, 0), (70, 60) and (0, 60).
        const double s = std::min(w, h / 2.0);
        points.Add(CZaraPoint(n.left + s, t));
        points.Add(CZaraPoint(n.right, n.top));
        points.Add(CZaraPoint(n.right - s, n.bottom));
        points.Add(CZaraPoint(n.left, n.bottom));
        break;
    }
    case ShapeTrapezoid: {
        // The quarter-width cap leaves the top edge at least half as wide as the bottom: 100 x 60
        // gives min(30, 25) = 25 and a top from 25 to 75.
        const double s = std::min(h / 2.0, w / 4.0);
        points.Add(CZaraPoint(n.left + s, t));
        points.Add(CZaraPoint(n.right - s, n.top));
        points.Add(CZaraPoint(n.right, n.bottom));
        points.Add(CZaraPoint(n.left, n.bottom));
        break;
    }
    case ShapeCloud: {
        const double rx = w / 2.0;
        const double ry = h / 2.0;
        const double step = kShapePi / 4.0;
        const double e = kShapePi / 32.0;
        double a = 5.0 * kShapePi / 8.0;
        // Curve ends lie on an inner ellipse and control points on the outer one, so each curve
        // bulges outwards. The shadow offset is added here because the cloud returns before the
        // common shift below.
        auto* pCloud = new CZaraComplexGeometry(OnEllipse(c, rx / 1.4, ry / 1.4, a) + ptShadow, TRUE);
        for (int i = 0; i < 8; ++i) {
            const CZaraPoint pt1 = OnEllipse(c, rx, ry, a + e);
            // Curves 1 and 5 span 67.5 degrees and the other six 37.5. The shares must add up to a
            // full turn, 2 * 67.5 + 6 * 37.5 = 360, for the last curve to end where the first
            // began.
            a += i % 4 == 1 ? step + step / 2.0 : step - step / 6.0;
            const CZaraPoint pt2 = OnEllipse(c, rx, ry, a - e);
            const CZaraPoint ptEnd = OnEllipse(c, rx / 1.4, ry / 1.4, a);
            pCloud->AddBezier(pt1 + ptShadow, pt2 + ptShadow, ptEnd + ptShadow);
        }
        return pCloud;
    }
    default: break;
    }
    for (INT_PTR i = 0; i < points.GetSize(); ++i)
        points[i] += ptShadow;
    return new CZaraPolygonGeometry(points, TRUE, FALSE);
}

void CZaraDiagramShape::UpdateConnectionPorts()
{
    if (m_shapeType != ShapeDiamond) {
        CZaraDiagramVisualObject::UpdateConnectionPorts();
        return;
    }
    // The diamond's corners are the middles of the rectangle's sides, so the four side ports sit
    // on its outline. Below the default size the ports keep their last places.
    const CZaraRect n = GetRect().Normalized();
    if (IsBelowDefaultSize(n))
        return;
    const CZaraRect r = n - GetDrawOffset();
    const CZaraPoint c = r.CenterPoint();
    m_mapConnectionPorts.SetAt(PortCenter, c);
    m_mapConnectionPorts.SetAt(PortLeft, CZaraPoint(r.left, c.y));
    m_mapConnectionPorts.SetAt(PortRight, CZaraPoint(r.right, c.y));
    m_mapConnectionPorts.SetAt(PortTop, CZaraPoint(c.x, r.top));
    m_mapConnectionPorts.SetAt(PortBottom, CZaraPoint(c.x, r.bottom));
}
