// The Direct2D back end: geometries, clipping and layers.

#include "CZaraGraphicsManagerD2D.h"

#include <cfloat>

#include "CZaraComplexGeometry.h"
#include "CZaraEllipseGeometry.h"
#include "CZaraGeometryGroup.h"
#include "CZaraRectangleGeometry.h"
#include "CZaraRoundedRectangleGeometry.h"
#include "CZaraSplineGeometry.h"
#include "ZaraColorMath.h"
#include "ZaraD2DMath.h"
#include "ZaraGeometrySegments.h"

namespace {

// Direct2D has just two fill modes, so anything that is not FILL_WINDING is filled as alternate.
D2D1_FILL_MODE FillModeOf(const CZaraGeometry& geometry)
{
    return geometry.GetFillMode() == CZaraGeometry::FILL_WINDING ? D2D1_FILL_MODE_WINDING : D2D1_FILL_MODE_ALTERNATE;
}

D2D1_COMBINE_MODE CombineModeOf(int nMode)
{
    // CLIP_UNION has no case of its own: it falls to the default together with any mode not listed
    // here, so an unexpected value adds area instead of failing.
    switch (nMode) {
    case CZaraGraphicsManager::CLIP_INTERSECT: return D2D1_COMBINE_MODE_INTERSECT;
    case CZaraGraphicsManager::CLIP_XOR: return D2D1_COMBINE_MODE_XOR;
    case CZaraGraphicsManager::CLIP_EXCLUDE: return D2D1_COMBINE_MODE_EXCLUDE;
    default: return D2D1_COMBINE_MODE_UNION;
    }
}

// Used as the content bounds of a layer, so that only the mask geometry and the opacity limit what
// is drawn and the bounds cut nothing off.
D2D1_RECT_F InfiniteRect()
{
    D2D1_RECT_F r = {-FLT_MAX, -FLT_MAX, FLT_MAX, FLT_MAX};
    return r;
}

// Opens a path, lets the builder fill the sink and closes it; NULL on failure.
template <class Builder> ID2D1PathGeometry* MakePath(ID2D1Factory* pFactory, Builder build)
{
    // The caller owns the one reference on the returned path. The builder runs exactly once,
    // between Open and Close, and must leave no figure open, or Close fails and the path is thrown
    // away.
    ID2D1PathGeometry* pPath = NULL;
    if (FAILED(pFactory->CreatePathGeometry(&pPath)))
        return NULL;
    ID2D1GeometrySink* pSink = NULL;
    if (FAILED(pPath->Open(&pSink))) {
        pPath->Release();
        return NULL;
    }
    build(pSink);
    // The sink's figure calls return no result, so a mistake made while filling it, such as a
    // BeginFigure without its EndFigure, shows up only here.
    const HRESULT hr = pSink->Close();
    pSink->Release();
    if (FAILED(hr)) {
        pPath->Release();
        return NULL;
    }
    return pPath;
}

// Geometries that are one figure of their own points.
BOOL IsFigureGeometry(const CZaraGeometry& geometry)
{
    // The cast is there because DYNAMIC_DOWNCAST takes a non-const object; the geometry is only
    // inspected.
    CZaraGeometry* p = const_cast<CZaraGeometry*>(&geometry);
    return DYNAMIC_DOWNCAST(CZaraPolygonGeometry, p) != NULL || DYNAMIC_DOWNCAST(CZaraSplineGeometry, p) != NULL ||
           DYNAMIC_DOWNCAST(CZaraComplexGeometry, p) != NULL;
}

}  // namespace

// One figure of a polygon, spline or complex geometry into an open sink.
void CZaraGraphicsManagerD2D::AddFigure(ID2D1GeometrySink* pSink, const CZaraGeometry& geometry) const
{
    // The three kinds are tried in turn and each writes one balanced BeginFigure and EndFigure
    // pair. A geometry of another kind adds nothing, which is why BuildGeometry asks
    // IsFigureGeometry first. The geometry's own transform and fill mode are not applied here;
    // they are left to the caller.
    CZaraGeometry* p = const_cast<CZaraGeometry*>(&geometry);
    if (const CZaraPolygonGeometry* pPolygon = DYNAMIC_DOWNCAST(CZaraPolygonGeometry, p)) {
        const CZaraPointsArray& pts = pPolygon->GetPoints();
        const INT_PTR n = pts.GetSize();
        // An empty polygon still gets a figure, a lone start at the origin without segments, so
        // pts[0] is not read and the EndFigure below has its partner.
        pSink->BeginFigure(n > 0 ? ToPointF(pts[0].x, pts[0].y) : ToPointF(0.0, 0.0), D2D1_FIGURE_BEGIN_FILLED);
        if (pPolygon->IsCurve()) {
            // The points after the first in threes; a short last group
            // repeats the last point.
            INT_PTR i = 1;
            // With n = 6 the first pass takes points 1, 2, 3 and the second takes 4, 5, 5, because
            // i stops at n - 1. The i++ at the end of the pass then takes i to n and ends the
            // loop.
            while (i < n) {
                D2D1_BEZIER_SEGMENT bz;
                bz.point1 = ToPointF(pts[i].x, pts[i].y);
                if (i < n - 1)
                    i++;
                bz.point2 = ToPointF(pts[i].x, pts[i].y);
                if (i < n - 1)
                    i++;
                bz.point3 = ToPointF(pts[i].x, pts[i].y);
                pSink->AddBezier(&bz);
                i++;
            }
        } else {
            for (INT_PTR i = 1; i < n; i++)
                pSink->AddLine(ToPointF(pts[i].x, pts[i].y));
        }
        pSink->EndFigure(pPolygon->IsClosed() ? D2D1_FIGURE_END_CLOSED : D2D1_FIGURE_END_OPEN);
        return;
    }
    if (const CZaraSplineGeometry* pSpline = DYNAMIC_DOWNCAST(CZaraSplineGeometry, p)) {
        const CZaraPointsArray& pts = pSpline->GetPoints();
        // One start point and then three points for each segment: 7 points give 2 segments, and 8
        // also give 2, the last point being left unused. With no points the division is -1 / 3,
        // which C++ truncates to 0, so neither pts[0] nor the loop touches the empty array.
        const INT_PTR nSegments = (pts.GetSize() - 1) / 3;
        // The start goes to its pixel centre so that the curve meets
        // the lines drawn beside it.
        pSink->BeginFigure(nSegments >= 1 ? ToPointF(pts[0].x, pts[0].y, TRUE) : ToPointF(0.0, 0.0),
                           D2D1_FIGURE_BEGIN_FILLED);
        for (INT_PTR k = 0; k < nSegments; k++) {
            // Each segment begins where the one before ended, so k = 1 uses points 4, 5 and 6,
            // with point 3 as its implied start.
            D2D1_BEZIER_SEGMENT bz = {ToPointF(pts[3 * k + 1].x, pts[3 * k + 1].y),
                                      ToPointF(pts[3 * k + 2].x, pts[3 * k + 2].y),
                                      ToPointF(pts[3 * k + 3].x, pts[3 * k + 3].y)};
            pSink->AddBezier(&bz);
        }
        pSink->EndFigure(pSpline->IsClosed() ? D2D1_FIGURE_END_CLOSED : D2D1_FIGURE_END_OPEN);
        return;
    }
    if (const CZaraComplexGeometry* pComplex = DYNAMIC_DOWNCAST(CZaraComplexGeometry, p)) {
        const CZaraPoint& ptStart = pComplex->GetStartPoint();
        pSink->BeginFigure(ToPointF(ptStart.x, ptStart.y), D2D1_FIGURE_BEGIN_FILLED);
        const CObArray& segments = pComplex->GetSegments();
        for (INT_PTR i = 0; i < segments.GetSize(); i++) {
            // A segment stores no start, since the sink continues from the current point; the
            // order of the array is therefore the shape. An entry that is none of the three
            // segment classes is skipped, and the next one joins on to the last point written.
            CObject* pSeg = segments[i];
            if (CZaraLineSegment* pLine = DYNAMIC_DOWNCAST(CZaraLineSegment, pSeg)) {
                pSink->AddLine(ToPointF(pLine->m_ptEnd.x, pLine->m_ptEnd.y));
            } else if (CZaraBezierSegment* pBz = DYNAMIC_DOWNCAST(CZaraBezierSegment, pSeg)) {
                D2D1_BEZIER_SEGMENT bz = {ToPointF(pBz->m_pt1.x, pBz->m_pt1.y), ToPointF(pBz->m_pt2.x, pBz->m_pt2.y),
                                          ToPointF(pBz->m_ptEnd.x, pBz->m_ptEnd.y)};
                pSink->AddBezier(&bz);
            } else if (CZaraArcSegment* pArc = DYNAMIC_DOWNCAST(CZaraArcSegment, pSeg)) {
                // Both flags are needed because two ellipses of the same radii can pass through
                // the two end points, which gives four possible arcs. Direct2D reads the rotation
                // in degrees.
                D2D1_ARC_SEGMENT arc = {
                    ToPointF(pArc->m_ptEnd.x, pArc->m_ptEnd.y),
                    {static_cast<float>(pArc->m_radius.cx), static_cast<float>(pArc->m_radius.cy)},
                    static_cast<float>(pArc->m_dRotation),
                    pArc->m_bClockwise ? D2D1_SWEEP_DIRECTION_CLOCKWISE : D2D1_SWEEP_DIRECTION_COUNTER_CLOCKWISE,
                    pArc->m_bLargeArc ? D2D1_ARC_SIZE_LARGE : D2D1_ARC_SIZE_SMALL};
                pSink->AddArc(&arc);
            }
        }
        pSink->EndFigure(pComplex->IsClosed() ? D2D1_FIGURE_END_CLOSED : D2D1_FIGURE_END_OPEN);
        return;
    }
}

// Makes a new native geometry, or NULL for a kind it does not know or when creation fails. The
// result carries one reference for the caller, and the geometry's own transform is not in it:
// CreateGeometry adds that and stores the handle. Call CreateGeometry instead of this, or each
// call builds another object.
ID2D1Geometry* CZaraGraphicsManagerD2D::BuildGeometry(const CZaraGeometry& geometry)
{
    ID2D1Factory* pFactory = GetD2DFactory();
    if (const CZaraRectangleGeometry* pRect = DYNAMIC_DOWNCAST(CZaraRectangleGeometry, const_cast<CZaraGeometry*>(&geometry))) {
        ID2D1RectangleGeometry* p = NULL;
        const D2D1_RECT_F r = ToRectF(pRect->GetRect());
        return SUCCEEDED(pFactory->CreateRectangleGeometry(&r, &p)) ? p : NULL;
    }
    if (const CZaraEllipseGeometry* pEllipse = DYNAMIC_DOWNCAST(CZaraEllipseGeometry, const_cast<CZaraGeometry*>(&geometry))) {
        ID2D1EllipseGeometry* p = NULL;
        const D2D1_ELLIPSE e = ToEllipseF(pEllipse->GetEllipse());
        return SUCCEEDED(pFactory->CreateEllipseGeometry(&e, &p)) ? p : NULL;
    }
    if (const CZaraRoundedRectangleGeometry* pRounded = DYNAMIC_DOWNCAST(CZaraRoundedRectangleGeometry, const_cast<CZaraGeometry*>(&geometry))) {
        ID2D1RoundedRectangleGeometry* p = NULL;
        const D2D1_ROUNDED_RECT r = ToRoundedRectF(pRounded->GetRoundedRect());
        return SUCCEEDED(pFactory->CreateRoundedRectangleGeometry(&r, &p)) ? p : NULL;
    }
    if (IsFigureGeometry(geometry)) {
        return MakePath(pFactory, [&](ID2D1GeometrySink* pSink) {
            // The fill mode has to be set before the first BeginFigure; Direct2D does not accept
            // it later.
            pSink->SetFillMode(FillModeOf(geometry));
            AddFigure(pSink, geometry);
        });
    }
    if (const CZaraGeometryGroup* pGroup = DYNAMIC_DOWNCAST(CZaraGeometryGroup, const_cast<CZaraGeometry*>(&geometry))) {
        // Null members and members without a native geometry are left out:
        // Direct2D would dereference them.
        const CArray<CZaraGeometry*, CZaraGeometry*>& members = pGroup->GetGeometries();
        // Figures go into one path with the group's fill mode, which fills
        // and strokes as the group does: Wine's geometry groups draw nothing,
        // and an SVG path is a group of figures.
        BOOL bAllFigures = FALSE;
        // bAllFigures turns TRUE only once a usable figure has been seen, so an empty group, or
        // one of NULL entries only, does not become an empty path but ends in the NULL return
        // further down. A member with its own transform rules the single path out, because
        // AddFigure writes bare points and the transform would be lost.
        for (INT_PTR i = 0; i < members.GetSize(); i++) {
            if (members[i] == NULL)
                continue;
            if (!IsFigureGeometry(*members[i]) || members[i]->GetTransform().values.GetSize() > 0) {
                bAllFigures = FALSE;
                break;
            }
            bAllFigures = TRUE;
        }
        if (bAllFigures) {
            return MakePath(pFactory, [&](ID2D1GeometrySink* pSink) {
                // The mode comes from the group; the fill modes of the members play no part in a
                // shared path.
                pSink->SetFillMode(FillModeOf(geometry));
                for (INT_PTR i = 0; i < members.GetSize(); i++)
                    if (members[i] != NULL)
                        AddFigure(pSink, *members[i]);
            });
        }
        CArray<ID2D1Geometry*, ID2D1Geometry*> arNative;
        for (INT_PTR i = 0; i < members.GetSize(); i++) {
            if (members[i] == NULL)
                continue;
            // CreateGeometry keeps each member's handle on the member itself, with its transform
            // applied, so the array only borrows these pointers. The native group takes its own
            // references, and the members can be destroyed separately later.
            if (ID2D1Geometry* pMember = static_cast<ID2D1Geometry*>(CreateGeometry(*members[i])))
                arNative.Add(pMember);
        }
        if (arNative.GetSize() == 0)
            return NULL;
        ID2D1GeometryGroup* p = NULL;
        return SUCCEEDED(pFactory->CreateGeometryGroup(FillModeOf(geometry), arNative.GetData(),
                                                       static_cast<UINT32>(arNative.GetSize()), &p))
                   ? p
                   : NULL;
    }
    return NULL;
}

// Gives the native geometry, built on first use and then kept as the handle on the geometry
// object. The pointer is borrowed: the reference belongs to the geometry until DestroyGeometry, so
// callers that keep it longer, like PushClipArea, must AddRef it.
LPVOID CZaraGraphicsManagerD2D::CreateGeometry(const CZaraGeometry& geometry)
{
    // A manager with a parent leaves the work to it, so the handle is recorded under the parent.
    if (CZaraGraphicsManagerD2D* pParent = GetParentD2D())
        return pParent->CreateGeometry(geometry);
    if (GetD2DFactory() == NULL)
        return NULL;
    // A handle that does not count as our own is not replaced or cast; the caller gets NULL and
    // treats the geometry as having no native form.
    if (geometry.GetHandle() != NULL)
        return IsOwnResource(geometry) ? geometry.GetHandle() : NULL;

    ID2D1Geometry* pNative = BuildGeometry(geometry);
    // The transform is baked into the stored handle, so drawing, bounds and combining all see the
    // transformed shape without handling it themselves.
    if (pNative != NULL && geometry.GetTransform().values.GetSize() > 0) {
        const D2D1_MATRIX_3X2_F m = zara::d2d::RecordMatrix(geometry.GetTransform(), 0.0, 0.0);
        ID2D1TransformedGeometry* pTransformed = NULL;
        if (SUCCEEDED(GetD2DFactory()->CreateTransformedGeometry(pNative, &m, &pTransformed))) {
            // The transformed geometry holds its own reference to its source, so ours can go.
            pNative->Release();
            pNative = pTransformed;
        }
    }
    if (pNative != NULL)
        const_cast<CZaraGeometry&>(geometry).SetHandles(this, pNative);
    return pNative;
}

// Clears both the handle and the manager, which makes the next CreateGeometry build from the
// geometry's data again. The handle is cast to a Direct2D object without a check, so it must come
// from this back end.
void CZaraGraphicsManagerD2D::DestroyGeometry(const CZaraGeometry& geometry)
{
    if (geometry.GetHandle() != NULL && GetD2DFactory() != NULL)
        static_cast<ID2D1Geometry*>(geometry.GetHandle())->Release();
    const_cast<CZaraGeometry&>(geometry).SetHandles(NULL, NULL);
}

void CZaraGraphicsManagerD2D::GetGeometryBoundingRect(const CZaraGeometry& geometry, CZaraRect& rect)
{
    // The result stays the default rectangle if there is no native geometry or its bounds cannot
    // be read. Asking for the bounds also leaves the handle stored on the geometry.
    rect = CZaraRect();
    ID2D1Geometry* pNative = static_cast<ID2D1Geometry*>(CreateGeometry(geometry));
    D2D1_RECT_F b;
    if (pNative != NULL && SUCCEEDED(pNative->GetBounds(NULL, &b)))
        rect = CZaraRect(b.left, b.top, b.right, b.bottom);
}

void CZaraGraphicsManagerD2D::CombineGeometry(CZaraGeometry& geometryDest, const CZaraGeometry& geometrySrc1,
                                              const CZaraGeometry& geometrySrc2, int nCombineMode)
{
    // The result exists only as a native path in the destination's handle; the destination's
    // points are not changed to match it. The destination may also be one of the sources, as
    // SetClipArea does, so the path must be complete before the old handle is destroyed.
    if (m_pTarget == NULL || GetD2DFactory() == NULL)
        return;
    ID2D1Geometry* p1 = static_cast<ID2D1Geometry*>(CreateGeometry(geometrySrc1));
    ID2D1Geometry* p2 = static_cast<ID2D1Geometry*>(CreateGeometry(geometrySrc2));
    if (p1 == NULL || p2 == NULL)
        return;
    ID2D1PathGeometry* pPath = MakePath(GetD2DFactory(), [&](ID2D1GeometrySink* pSink) {
        // 0.25 is Direct2D's default flattening tolerance, the largest distance by which curves
        // may be off when they are approximated.
        p1->CombineWithGeometry(p2, CombineModeOf(nCombineMode), NULL, 0.25f, pSink);
    });
    // A path that could not be built leaves the result as it was (a clip
    // keeps its area rather than losing it).
    if (pPath == NULL)
        return;
    // The handle there may be another back end's: its maker frees it.
    if (geometryDest.GetGraphicsManager() != NULL)
        geometryDest.GetGraphicsManager()->DestroyGeometry(geometryDest);
    geometryDest.SetHandles(this, pPath);
}

void CZaraGraphicsManagerD2D::DrawTemporaryPath(ID2D1PathGeometry* pPath, const CZaraBrush& brush, double dWidth,
                                                const CZaraStrokeStyle* pStyle)
{
    CZaraPolygonGeometry temp;
    // This reference is for temp; the caller's own stays untouched. In shadow mode
    // DrawOrFillGeometry destroys the geometry after drawing, which uses up the reference and
    // clears the handle, so the release below runs only if the handle is still there.
    pPath->AddRef();
    temp.SetHandles(NULL, pPath);
    DrawGeometry(temp, brush, dWidth, pStyle);
    if (temp.GetHandle() != NULL)
        static_cast<ID2D1Geometry*>(temp.GetHandle())->Release();
    temp.SetHandles(NULL, NULL);
}

void CZaraGraphicsManagerD2D::DrawOrFillGeometry(const CZaraGeometry& geometry, const CZaraBrush& brush, BOOL bFill,
                                                 double dLineWidth, const CZaraStrokeStyle* pStrokeStyle)
{
    // An empty brush leaves before CreateGeometry, so nothing is built for it.
    if (m_pTarget == NULL || brush.IsEmpty())
        return;
    ID2D1Geometry* pNative = static_cast<ID2D1Geometry*>(CreateGeometry(geometry));
    if (pNative == NULL)
        return;
    // The bounds place the brush, a gradient for instance, over the shape. They start at zero so
    // that a failed GetBounds still hands PrepareBrush defined values.
    D2D1_RECT_F b = {0.0f, 0.0f, 0.0f, 0.0f};
    pNative->GetBounds(NULL, &b);
    ID2D1Brush* pBrush = PrepareBrush(brush, CZaraRect(b.left, b.top, b.right, b.bottom), brush.GetGradientType());
    if (pBrush != NULL) {
        OpacityScope scope(*this, brush);
        if (bFill)
            m_pTarget->FillGeometry(pNative, pBrush, NULL);
        else
            m_pTarget->DrawGeometry(pNative, pBrush, static_cast<float>(dLineWidth),
                                    GetNativeStrokeStyle(pStrokeStyle, dLineWidth));
    }
    // The cached geometry carries the shadow offset.
    if (IsShadowMode())
        DestroyGeometry(geometry);
}

void CZaraGraphicsManagerD2D::DrawGeometry(const CZaraGeometry& geometry, const CZaraBrush& brush,
                                           double dLineWidth, const CZaraStrokeStyle* pStrokeStyle)
{
    DrawOrFillGeometry(geometry, brush, FALSE, dLineWidth, pStrokeStyle);
}

void CZaraGraphicsManagerD2D::FillGeometry(const CZaraGeometry& geometry, const CZaraBrush& brush)
{
    // The width and stroke style are used only on the stroke path, so the values here have no
    // effect.
    DrawOrFillGeometry(geometry, brush, TRUE, 0.0, NULL);
}

// ---- clipping

void CZaraGraphicsManagerD2D::SetClipRect(const CZaraRect& rect, int nFlags)
{
    if (m_pTarget == NULL)
        return;
    // Direct2D wants each push matched by a pop in reverse order, so the old rectangle clip must
    // come off before anything new goes on.
    if (m_bAxisAlignedClip) {
        m_pTarget->PopAxisAlignedClip();
        m_bAxisAlignedClip = FALSE;
    }
    if (!IsClipReplace(nFlags)) {
        // A combining rectangle goes the general way through SetClipArea. The temporary's handle
        // can be destroyed straight afterwards, because m_clipGeometry holds the combined path and
        // not this rectangle.
        CZaraRectangleGeometry geometry(rect);
        SetClipArea(geometry, nFlags);
        DestroyGeometry(geometry);
        return;
    }
    // Replacing takes off the clip layer and forgets the stored area first, so the rectangle is
    // not nested inside the old clip.
    ReleaseClipArea();
    const D2D1_RECT_F r = ToRectF(rect);
    // An axis-aligned clip is cheaper than a layer, which is why a plain rectangle does not go
    // through SetClipArea.
    m_pTarget->PushAxisAlignedClip(&r, D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
    m_bAxisAlignedClip = TRUE;
}

void CZaraGraphicsManagerD2D::SetClipArea(const CZaraGeometry& geometry, int nFlags)
{
    if (m_pTarget == NULL)
        return;
    // The layer on the target still uses the old mask, so it is popped before m_clipGeometry is
    // changed; a new layer is pushed at the end with the new area.
    if (m_pClipLayer != NULL) {
        m_pTarget->PopLayer();
        m_pClipLayer->Release();
        m_pClipLayer = NULL;
    }
    if (m_bAxisAlignedClip) {
        m_pTarget->PopAxisAlignedClip();
        m_bAxisAlignedClip = FALSE;
    }
    if (m_clipGeometry.GetHandle() == NULL || IsClipReplace(nFlags)) {
        ReleaseClipArea();
        // A geometry that makes nothing is no mask: the clip would be the
        // empty start below and hide all drawing.
        if (CreateGeometry(geometry) == NULL)
            return;
        m_clipGeometry.SetPoints(CZaraPointsArray(), TRUE, FALSE);
        // The first area is united with an empty polygon, which yields the area itself, whatever
        // mode was asked for. Later calls combine with the handle left by the previous call.
        nFlags = CLIP_UNION;
    }
    CombineGeometry(m_clipGeometry, m_clipGeometry, geometry, nFlags);
    PushLayerWith(m_pClipLayer, static_cast<ID2D1Geometry*>(m_clipGeometry.GetHandle()), CZaraTransformMatrices(),
                  1.0, NULL);
}

void CZaraGraphicsManagerD2D::ReleaseClipArea()
{
    // Each pop is guarded by the member that records its push, so calling this with no clip set
    // does nothing on the target. Destroying m_clipGeometry's handle is what tells SetClipArea to
    // start afresh.
    if (m_pClipLayer != NULL) {
        if (m_pTarget != NULL)
            m_pTarget->PopLayer();
        m_pClipLayer->Release();
        m_pClipLayer = NULL;
    }
    if (m_pTarget != NULL && m_bAxisAlignedClip)
        m_pTarget->PopAxisAlignedClip();
    m_bAxisAlignedClip = FALSE;
    DestroyGeometry(m_clipGeometry);
}

// Layers nest: each one narrows what the layers under it let through, and
// popping it gives their clip back.
void CZaraGraphicsManagerD2D::PushClipArea(const CZaraGeometry& geometry)
{
    ID2D1Layer* pLayer = NULL;
    ID2D1Geometry* pNative = m_pTarget != NULL ? static_cast<ID2D1Geometry*>(CreateGeometry(geometry)) : NULL;
    if (pNative != NULL) {
        PushLayerWith(pLayer, pNative, CZaraTransformMatrices(), 1.0, NULL);
        if (pLayer != NULL)
            pNative->AddRef();  // the layer is pushed with it until the pop
        else
            pNative = NULL;
    }
    // An entry is added even when nothing was pushed, with NULL in both arrays. Each PushClipArea
    // thus has its own PopClipArea, and a failed push does not make the later pop remove an outer
    // clip. The two arrays must stay the same length.
    m_arClipLayers.Add(pLayer);
    m_arClipLayerGeometries.Add(pNative);
}

void CZaraGraphicsManagerD2D::PopClipArea()
{
    const INT_PTR nCount = m_arClipLayers.GetSize();
    // With no nested layer left, a pop drops the single clip set by SetClipRect or SetClipArea.
    if (nCount == 0) {
        ReleaseClipArea();
        return;
    }
    ID2D1Layer* pLayer = m_arClipLayers[nCount - 1];
    ID2D1Geometry* pNative = m_arClipLayerGeometries[nCount - 1];
    m_arClipLayers.RemoveAt(nCount - 1);
    m_arClipLayerGeometries.RemoveAt(nCount - 1);
    // A NULL layer marks a push that did not reach the target, so there is nothing to pop there.
    // The mask is released only after the layer that uses it is popped.
    if (pLayer != NULL) {
        if (m_pTarget != NULL)
            m_pTarget->PopLayer();
        pLayer->Release();
    }
    if (pNative != NULL)
        pNative->Release();
}

void CZaraGraphicsManagerD2D::PopClipLayers()
{
    // The count is tested here because PopClipArea on an empty stack would release the base clip
    // as well.
    while (m_arClipLayers.GetSize() > 0)
        PopClipArea();
}

// ---- layers

void CZaraGraphicsManagerD2D::PushLayerWith(ID2D1Layer*& pLayer, ID2D1Geometry* pMask,
                                            const CZaraTransformMatrices& transforms, double dOpacity,
                                            ID2D1Brush* pOpacityBrush)
{
    // The target must not be NULL here; callers check it. If the layer cannot be created, pLayer
    // is left NULL and nothing is pushed, and callers read that as no pop being due.
    if (pLayer == NULL && FAILED(m_pTarget->CreateLayer(NULL, &pLayer))) {
        pLayer = NULL;
        return;
    }
    // The matrices are multiplied up in list order, skipping empty records. The product moves only
    // the mask, not what is drawn into the layer. A NULL mask means no geometric limit, so the
    // layer then applies opacity alone.
    D2D1_MATRIX_3X2_F mMask = zara::d2d::Identity();
    for (INT_PTR i = 0; i < transforms.GetSize(); i++)
        if (transforms[i].values.GetSize() > 0)
            mMask = zara::d2d::Multiply(mMask, zara::d2d::RecordMatrix(transforms[i], 0.0, 0.0));
    D2D1_LAYER_PARAMETERS params = {InfiniteRect(),       pMask, D2D1_ANTIALIAS_MODE_PER_PRIMITIVE, mMask,
                                    static_cast<float>(dOpacity), pOpacityBrush, D2D1_LAYER_OPTIONS_NONE};
    m_pTarget->PushLayer(&params, pLayer);
}

void CZaraGraphicsManagerD2D::PushLayer(const CZaraGeometry& geometry, double dOpacity,
                                        const CZaraTransformMatrices& transforms)
{
    if (m_pTarget == NULL)
        return;
    // There is one user layer at a time: a second push replaces the first instead of nesting in
    // it, unlike PushClipArea.
    PopLayer();
    PushLayerWith(m_pUserLayer, static_cast<ID2D1Geometry*>(CreateGeometry(geometry)), transforms, dOpacity, NULL);
}

void CZaraGraphicsManagerD2D::PushOpacityMaskLayer(const CZaraGeometry& geometry, const CZaraBrush& brushMask,
                                                   const CZaraTransformMatrices& transforms)
{
    if (m_pTarget == NULL)
        return;
    PopLayer();
    // The brush is prepared and destroyed on a copy, so the caller's brush is left as it was.
    CZaraBrush copy(brushMask);
    ID2D1Brush* pOpacityBrush = NULL;
    double dOpacity = 1.0;
    // A gradient varies over the shape and needs an opacity brush fitted to its bounds, while a
    // plain colour comes down to one number for the whole layer.
    if (copy.GetGradientStops().GetSize() > 0) {
        CZaraRect rect;
        GetGeometryBoundingRect(geometry, rect);
        pOpacityBrush = PrepareBrush(copy, rect, copy.GetGradientType());
        if (pOpacityBrush == NULL)
            return;
    } else {
        // White is opaque, black transparent.
        double h = 0.0, s = 0.0, l = 0.0;
        zara::ColorToHls(copy.GetColor().ToColorRef(), h, s, l);
        // Lightness scales the brush's own opacity: l = 0.5 with an opacity of 0.8 gives a layer
        // opacity of 0.4.
        dOpacity = copy.GetOpacity() * l;
    }
    PushLayerWith(m_pUserLayer, static_cast<ID2D1Geometry*>(CreateGeometry(geometry)), transforms, dOpacity,
                  pOpacityBrush);
    copy.Destroy();
}

void CZaraGraphicsManagerD2D::PopLayer()
{
    // Without a user layer this does nothing, so PushLayer can call it unconditionally. The target
    // pops whatever is on top, so clips pushed after the user layer have to be gone by now.
    if (m_pUserLayer == NULL)
        return;
    if (m_pTarget != NULL)
        m_pTarget->PopLayer();
    m_pUserLayer->Release();
    m_pUserLayer = NULL;
}
