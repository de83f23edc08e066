// The Direct2D back end: brushes, stroke styles and shapes.

#include "CZaraGraphicsManagerD2D.h"

#include <cfloat>
#include <cmath>

#include "CZaraStrokeStyle.h"
#include "ZaraD2DMath.h"
#include "ZaraGeometryMath.h"

namespace {

// 0 is solid and 16 lies in neither this set nor the radial one, so MakeNativeBrush gives NULL for
// 16.
BOOL IsLinearType(int nType) { return (nType >= 1 && nType <= 6) || nType == 17 || nType == 18; }
// The bounds must match kOffsets in FitGradient, which is indexed by nType - 7: 7 to 15 give rows
// 0 to 8.
BOOL IsRadialType(int nType) { return nType >= 7 && nType <= 15; }

// An unchecked cast: the caller must already know from the gradient type that the brush is of kind
// T. Where an image may have replaced the gradient, use AsKind, which asks the object itself.
template <class T> T* As(ID2D1Brush* p) { return static_cast<T*>(p); }

// The native brush as that kind, or NULL when it is another: a brush with
// stops and an image that loads is a bitmap brush. No reference is kept.
template <class T> T* AsKind(ID2D1Brush* p)
{
    T* pGradient = NULL;
    if (p == NULL || FAILED(p->QueryInterface(__uuidof(T), reinterpret_cast<void**>(&pGradient))) ||
        pGradient == NULL)
        return NULL;
    // A successful QueryInterface adds a reference, so it is given back here. The pointer stays
    // valid only while the caller's own brush is held.
    pGradient->Release();
    return pGradient;
}

}  // namespace

// In shadow mode the shadow brush stands in for whatever brush the caller passed. CreateBrush
// stores its handles in the brush returned here, so code that reads GetHandle or GetHandle3 after
// it must come through here too, or it would look at a brush that was not prepared.
const CZaraBrush& CZaraGraphicsManagerD2D::PaintBrush(const CZaraBrush& brush) const
{
    return IsShadowMode() ? GetShadowBrush() : brush;
}

// Turns the colours of a brush into a native stop collection. Explicit stops win over the two
// colours; without them the gradient type picks a layout of two or three stops. The caller owns
// the returned reference; a failure gives NULL.
ID2D1GradientStopCollection* CZaraGraphicsManagerD2D::MakeStops(const CZaraBrush& brush)
{
    CArray<D2D1_GRADIENT_STOP, const D2D1_GRADIENT_STOP&> arStops;
    const CZaraBrushGradientStops& stops = brush.GetGradientStops();
    auto add = [&arStops](const CZaraColor& color, double dOffset) {
        D2D1_GRADIENT_STOP stop = {static_cast<float>(dOffset), ToColorF(color)};
        arStops.Add(stop);
    };
    const int nType = brush.GetGradientType();
    const CZaraColor& c1 = brush.GetColor();
    const CZaraColor& c2 = brush.GetGradientColor();
    if (stops.GetSize() > 0) {
        // Stops come in any order, as Direct2D takes them; only a stop that
        // is not a number has no place and sits at the start.
        for (INT_PTR i = 0; i < stops.GetSize(); i++)
            add(stops[i].color, std::isnan(stops[i].dOffset) ? 0.0 : stops[i].dOffset);
    } else if (nType == 5 || nType == 6) {
        // The mirrored types: the second colour at both ends, the first in the middle.
        add(c2, 0.0);
        add(c1, 0.5);
        add(c2, 1.0);
    } else if (nType == 17 || nType == 18) {
        CZaraColor clrMiddle = c2;
        // A white second colour is not used as it is: the middle then becomes a lightened copy of
        // the first colour. Other second colours go in unchanged.
        if (c2.ToColorRef() == RGB(255, 255, 255)) {
            clrMiddle = c1;
            clrMiddle.MakeLighter(0.5);
        }
        add(c1, 0.0);
        // FitGradient runs 17 from right to left and 18 from top to bottom. On a shape 100 wide,
        // 0.7 from the right edge is x = 30, and on one 100 high, 0.3 is y = 30, so the highlight
        // lies 30% from the left or from the top.
        add(clrMiddle, nType == 17 ? 0.7 : 0.3);
        add(c1, 1.0);
    } else {
        // The second colour comes first: it is at the top for type 1 and at the gradient origin
        // for the radial types, and the first colour ends the run.
        add(c2, 0.0);
        add(c1, 1.0);
    }
    ID2D1GradientStopCollection* pStops = NULL;
    // The spread method is cast straight to the Direct2D enumeration, so its numbers must stay
    // equal to the D2D1_EXTEND_MODE values.
    if (FAILED(GetRenderTarget()->CreateGradientStopCollection(arStops.GetData(),
                                                                static_cast<UINT32>(arStops.GetSize()),
                                                                D2D1_GAMMA_2_2,
                                                                static_cast<D2D1_EXTEND_MODE>(brush.GetSpreadMethod()),
                                                                &pStops)))
        return NULL;
    return pStops;
}

// Makes a solid, linear or radial brush from the colours alone; the image and the cached handles
// are CreateBrush's business. The render target is used unchecked, so the caller must have tested
// it. The new reference belongs to the caller.
ID2D1Brush* CZaraGraphicsManagerD2D::MakeNativeBrush(const CZaraBrush& brush)
{
    ID2D1DCRenderTarget* pTarget = GetRenderTarget();
    // The opacity is fixed into the native brush here; a later change reaches a cached brush
    // through SetBrushOpacity.
    D2D1_BRUSH_PROPERTIES props = {static_cast<float>(brush.GetOpacity()), zara::d2d::Identity()};
    const int nType = brush.GetGradientType();
    if (nType == 0) {
        ID2D1SolidColorBrush* pSolid = NULL;
        const D2D1_COLOR_F c = ToColorF(brush.GetColor());
        return SUCCEEDED(pTarget->CreateSolidColorBrush(&c, &props, &pSolid)) ? pSolid : NULL;
    }
    if (!IsLinearType(nType) && !IsRadialType(nType))
        return NULL;
    ID2D1GradientStopCollection* pStops = MakeStops(brush);
    if (pStops == NULL)
        return NULL;
    ID2D1Brush* pNative = NULL;
    if (IsLinearType(nType)) {
        // The points are placeholders. FitGradient, FitStops or PrepareLineBrush moves them before
        // a draw, which lets one cached brush serve shapes of different sizes.
        D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES lin = {{0.0f, 0.0f}, {0.0f, 0.0f}};
        ID2D1LinearGradientBrush* pLinear = NULL;
        if (SUCCEEDED(pTarget->CreateLinearGradientBrush(&lin, &props, pStops, &pLinear)))
            pNative = pLinear;
    } else {
        D2D1_RADIAL_GRADIENT_BRUSH_PROPERTIES rad = {{0.0f, 0.0f}, {0.0f, 0.0f}, 10.0f, 10.0f};
        ID2D1RadialGradientBrush* pRadial = NULL;
        if (SUCCEEDED(pTarget->CreateRadialGradientBrush(&rad, &props, pStops, &pRadial)))
            pNative = pRadial;
    }
    // A gradient brush holds its own reference to the stops, so this one is dropped whether or not
    // the brush was made.
    pStops->Release();
    return pNative;
}

// Returns the cached native brush, or makes it on first use and stores it in the brush. The result
// is borrowed: the reference lives in the brush's handle until DestroyBrush releases it, so
// callers must not release it themselves.
LPVOID CZaraGraphicsManagerD2D::CreateBrush(const CZaraBrush& brushIn)
{
    // With a parent, the parent makes and owns the brush, so handles are recorded under the parent
    // and not under this manager.
    if (CZaraGraphicsManagerD2D* pParent = GetParentD2D())
        return pParent->CreateBrush(brushIn);
    if (GetRenderTarget() == NULL)
        return NULL;
    // The handles are a cache kept inside a brush that callers see as const. In shadow mode it is
    // the shadow brush that receives them.
    CZaraBrush& brush = const_cast<CZaraBrush&>(PaintBrush(brushIn));
    // A native brush that does not belong here cannot be used on this target. NULL makes the
    // drawing methods return without painting.
    if (brush.GetHandle() != NULL)
        return IsOwnResource(brush) ? brush.GetHandle() : NULL;

    if (brush.GetGradientType() == CZaraBrush::GRADIENT_BEVEL) {
        CZaraColor clrPale;
        CZaraColor clrDark;
        GetBevelColors(brush.GetColor(), clrPale, clrDark);
        // Each helper brush puts its second colour at the start: the first runs from white to the
        // brush colour, the second from the brush colour to the dark one, the third from pale to
        // dark. They are all linear types, which the unchecked cast in FitGradient relies on when
        // the first and third are refitted for a shape.
        const CZaraBrush brA(brush.GetColor(), CZaraColor(1.0, 1.0, 1.0, 1.0), 1, brush.GetOpacity());
        const CZaraBrush brB(clrDark, brush.GetColor(), 1, brush.GetOpacity());
        const CZaraBrush brC(clrDark, clrPale, 3, brush.GetOpacity());
        ID2D1Brush* h[3] = {MakeNativeBrush(brA), MakeNativeBrush(brB), MakeNativeBrush(brC)};
        // Only the first brush is required. The others may be NULL, so code that uses the third
        // handle tests it first. When the first fails, the ones that were made are released here,
        // since no handle will hold them.
        if (h[0] == NULL) {
            for (ID2D1Brush* p : h)
                if (p != NULL)
                    p->Release();
            return NULL;
        }
        brush.SetHandles(this, h[0], h[1], h[2]);
        return h[0];
    }
    ID2D1Brush* pNative = NULL;
    if (!brush.GetImage().IsEmpty()) {
        // Without a bitmap the brush paints its colours.
        ID2D1Bitmap* pBitmap = static_cast<ID2D1Bitmap*>(CreateImage(brush.GetImage()));
        // Wrapping both ways repeats the image as tiles over a shape larger than itself.
        D2D1_BITMAP_BRUSH_PROPERTIES bitmapProps = {D2D1_EXTEND_MODE_WRAP, D2D1_EXTEND_MODE_WRAP,
                                                    D2D1_BITMAP_INTERPOLATION_MODE_LINEAR};
        D2D1_BRUSH_PROPERTIES props = {static_cast<float>(brush.GetOpacity()), zara::d2d::Identity()};
        ID2D1BitmapBrush* pBitmapBrush = NULL;
        if (pBitmap != NULL &&
            SUCCEEDED(GetRenderTarget()->CreateBitmapBrush(pBitmap, &bitmapProps, &props, &pBitmapBrush)))
            pNative = pBitmapBrush;
    }
    // Reached with no image, and also when the image or its bitmap brush could not be made. AsKind
    // later tells the two kinds apart.
    if (pNative == NULL)
        pNative = MakeNativeBrush(brush);
    // A failure is not remembered, so the next call tries again.
    if (pNative != NULL)
        brush.SetHandles(this, pNative);
    return pNative;
}

// Releases the native brushes and clears the handles, so the next CreateBrush builds new ones.
// With no factory the pointers are forgotten without being called. It acts on the given brush
// itself, without the shadow replacement.
void CZaraGraphicsManagerD2D::DestroyBrush(const CZaraBrush& brush)
{
    CZaraBrush& br = const_cast<CZaraBrush&>(brush);
    if (GetD2DFactory() != NULL) {
        LPVOID h[3] = {br.GetHandle(), br.GetHandle2(), br.GetHandle3()};
        for (LPVOID p : h)
            if (p != NULL)
                static_cast<ID2D1Brush*>(p)->Release();
    }
    br.SetHandles(NULL, NULL);
}

// Passes the current opacity to the native brushes that exist, up to three for a bevel, so they
// need not be rebuilt. A brush not yet created needs nothing, as MakeNativeBrush reads the opacity
// itself.
BOOL CZaraGraphicsManagerD2D::SetBrushOpacity(const CZaraBrush& brush)
{
    if (GetD2DFactory() == NULL)
        return TRUE;
    LPVOID h[3] = {brush.GetHandle(), brush.GetHandle2(), brush.GetHandle3()};
    for (LPVOID p : h)
        if (p != NULL)
            static_cast<ID2D1Brush*>(p)->SetOpacity(static_cast<float>(brush.GetOpacity()));
    return TRUE;
}

// Moves the end points or the ellipse of a cached gradient brush onto a shape. The type is a
// parameter and not read from a brush, because the bevel code fits its helper brushes with type 1.
// pNative must really be of the kind nType stands for; types that are neither linear nor radial
// leave it untouched.
void CZaraGraphicsManagerD2D::FitGradient(ID2D1Brush* pNative, const CZaraRect& rectBounds, int nType)
{
    // The shadow brush need not be of the kind nType names, so the casts below would not hold for
    // it.
    if (IsShadowMode() || pNative == NULL)
        return;
    const CZaraRect& rectFill = GetGradientBounds();
    // Gradient bounds set on the manager win over the shape when both their sides are non-zero.
    // Several shapes can then share one continuous gradient.
    const CZaraRect& r = rectFill.Width() != 0.0 && rectFill.Height() != 0.0 ? rectFill : rectBounds;
    const double cx = (r.left + r.right) / 2.0;
    const double cy = (r.top + r.bottom) / 2.0;
    const double w = r.Width();
    const double h = r.Height();
    if (IsLinearType(nType)) {
        double x1 = cx, y1 = r.top, x2 = cx, y2 = r.bottom;  // 1, 5, 18: top to bottom
        switch (nType) {
        // Types 2, 6 and 17 run from right to left at mid-height.
        case 2: case 6: case 17: x1 = r.right; y1 = cy; x2 = r.left; y2 = cy; break;
        case 3: x1 = r.left; y1 = r.top; x2 = r.right; y2 = r.bottom; break;
        case 4: x1 = r.right; y1 = r.top; x2 = r.left; y2 = r.bottom; break;
        default: break;
        }
        As<ID2D1LinearGradientBrush>(pNative)->SetStartPoint(ToPointF(x1, y1));
        As<ID2D1LinearGradientBrush>(pNative)->SetEndPoint(ToPointF(x2, y2));
    } else if (IsRadialType(nType)) {
        // The direction in which the gradient origin leaves the centre, in quarters of the size.
        // Type 7 is up, 8 central, 9 down, 10 left, 11 right, and 12 to 15 are the corners, from
        // top left to bottom right.
        static const double kOffsets[9][2] = {{0, -1}, {0, 0}, {0, 1}, {-1, 0}, {1, 0},
                                              {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        ID2D1RadialGradientBrush* pRadial = As<ID2D1RadialGradientBrush>(pNative);
        pRadial->SetCenter(ToPointF(cx, cy));
        // Two thirds of the full side, not of half of it: a width of 300 gives a radius of 200
        // against a half-width of 150. With a central origin the middle of each side is at 0.75 of
        // the gradient, and the corners are just past its end at about 1.06.
        pRadial->SetRadiusX(static_cast<float>(w * 2.0 / 3.0));
        pRadial->SetRadiusY(static_cast<float>(h * 2.0 / 3.0));
        // The offset is relative to the centre. Type 12 on a shape of 200 by 100 gives (-50, -25),
        // halfway to the top-left corner.
        D2D1_POINT_2F off = {static_cast<float>(kOffsets[nType - 7][0] * w / 4.0),
                             static_cast<float>(kOffsets[nType - 7][1] * h / 4.0)};
        pRadial->SetGradientOriginOffset(off);
    }
}

// Places a brush with explicit stops by its own gradient points instead of by the fixed directions
// of FitGradient, then applies the brush's transform records to the native brush.
void CZaraGraphicsManagerD2D::FitStops(const CZaraBrush& brush, ID2D1Brush* pNative, const CZaraRect& r)
{
    const double w = r.Width();
    const double h = r.Height();
    // An absolute point is used as it stands; otherwise its numbers are percentages of the
    // rectangle. With left = 50 and a width of 200, x = 25 gives 50 + 200 * 25 / 100 = 100.
    auto resolve = [&](const CZaraBrushGradientPoint& pt) {
        return pt.bAbsolute ? CZaraPoint(pt.x, pt.y) : CZaraPoint(r.left + w * pt.x / 100.0, r.top + h * pt.y / 100.0);
    };
    const CZaraPoint ptStart = resolve(brush.GetGradientPoint1());
    const CZaraPoint ptEnd = resolve(brush.GetGradientPoint2());
    if (brush.GetGradientType() == 8) {
        ID2D1RadialGradientBrush* pRadial = AsKind<ID2D1RadialGradientBrush>(pNative);
        // Leaving here skips the transform records as well.
        if (pRadial == NULL)
            return;
        // The third point holds radii, not a position, so a percentage is taken of the size
        // without adding left or top: 50 with a width of 200 gives a radius of 100.
        const CZaraBrushGradientPoint& ptR = brush.GetGradientPoint3();
        double rx = ptR.bAbsolute ? ptR.x : ptR.x * w / 100.0;
        double ry = ptR.bAbsolute ? ptR.y : ptR.y * h / 100.0;
        // A radius of zero means that none was given; half the side makes the ellipse as wide as
        // the rectangle. Each axis is filled in on its own.
        if (rx == 0.0)
            rx = w / 2.0;
        if (ry == 0.0)
            ry = h / 2.0;
        pRadial->SetCenter(ToPointF(ptStart.x, ptStart.y));
        pRadial->SetRadiusX(static_cast<float>(rx));
        pRadial->SetRadiusY(static_cast<float>(ry));
        // Direct2D wants the origin as a distance from the centre. The first point is the centre
        // and the second the origin: (100, 50) and (120, 50) give (20, 0).
        D2D1_POINT_2F off = {static_cast<float>(ptEnd.x - ptStart.x), static_cast<float>(ptEnd.y - ptStart.y)};
        pRadial->SetGradientOriginOffset(off);
    } else if (IsLinearType(brush.GetGradientType())) {
        ID2D1LinearGradientBrush* pLinear = AsKind<ID2D1LinearGradientBrush>(pNative);
        if (pLinear == NULL)
            return;
        pLinear->SetStartPoint(ToPointF(ptStart.x, ptStart.y));
        pLinear->SetEndPoint(ToPointF(ptEnd.x, ptEnd.y));
    }

    // The records act about their centres after the fitting, once: they
    // stay in the cached native brush.
    if (brush.AreTransformsApplied())
        return;
    const CZaraTransformMatrices& records = brush.GetTransforms();
    for (INT_PTR i = 0; i < records.GetSize(); i++) {
        const CZaraTransformMatrix& record = records[i];
        // The centre is coded in several ways. DBL_MAX in x and y stands for the middle of the
        // rectangle. Two values strictly between 0 and 1 in magnitude are fractions of the size:
        // (0.25, 0.5) with 200 by 100 gives (50, 50). Both axes must qualify, otherwise the values
        // are kept as coordinates.
        CZaraPoint p = record.center;
        if (p.x == DBL_MAX && p.y == DBL_MAX)
            p = CZaraPoint((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
        else if (std::fabs(p.x) > 0.0 && std::fabs(p.x) < 1.0 && std::fabs(p.y) > 0.0 && std::fabs(p.y) < 1.0)
            p = CZaraPoint(w * p.x, h * p.y);
        // -DBL_MAX in x and y with z = 0 means no centre at all: the record's matrix is used
        // without the two moves around it.
        const BOOL bCentre = !(p.x == -DBL_MAX && p.y == -DBL_MAX && p.z == 0.0);
        D2D1_MATRIX_3X2_F m;
        // Start from what the brush already holds, so that several records add up instead of the
        // last one replacing the others.
        pNative->GetTransform(&m);
        // The product is built from its right end, each new factor going on the left: move by -p,
        // the record, move by p, then what was there before. Direct2D applies the left factor
        // first, so the centre goes to the origin, the record acts there, and the centre returns.
        // Changing the order of these steps would turn or scale about another point.
        if (bCentre)
            m = zara::d2d::Multiply(zara::d2d::Translation(p.x, p.y), m);
        // Only a relative record gets the width and height; the others get zeros in their place.
        m = zara::d2d::Multiply(zara::d2d::RecordMatrix(record, record.bRelative ? w : 0.0, record.bRelative ? h : 0.0), m);
        if (bCentre)
            m = zara::d2d::Multiply(zara::d2d::Translation(-p.x, -p.y), m);
        pNative->SetTransform(&m);
        // Setting the flag inside the loop does not stop later records, because it is read once,
        // before the loop. An empty list leaves it unset.
        brush.SetTransformsApplied(TRUE);
    }
}

ID2D1Brush* CZaraGraphicsManagerD2D::PrepareBrush(const CZaraBrush& brush, const CZaraRect& rectBounds,
                                                  int nGradientType)
{
    // Fetches the native brush and fits it to one shape. The position is kept in the cached native
    // brush, which other shapes share, so this must run again before each shape is drawn.
    ID2D1Brush* pNative = static_cast<ID2D1Brush*>(CreateBrush(brush));
    if (pNative == NULL || IsShadowMode())
        return pNative;
    const CZaraRect& rectFill = GetGradientBounds();
    const CZaraRect& r = rectFill.Width() != 0.0 && rectFill.Height() != 0.0 ? rectFill : rectBounds;
    // A brush can have both stops and an image. If the bitmap loaded, the native brush has no
    // stops to place and is treated as a texture; if not, it is a gradient and the stops are
    // fitted.
    const BOOL bBitmap = AsKind<ID2D1BitmapBrush>(pNative) != NULL;
    if (brush.GetGradientStops().GetSize() > 0 && !bBitmap) {
        FitStops(brush, pNative, r);
    } else if (brush.GetImage().IsEmpty()) {
        // FitGradient repeats the choice of bounds and arrives at the same rectangle. A solid
        // brush passes through unchanged.
        FitGradient(pNative, r, nGradientType);
    } else if (!brush.IsImageAnchored()) {
        // The tiles start at each shape's top-left corner; an anchored
        // texture stays where it lies on the surface.
        const D2D1_MATRIX_3X2_F m = zara::d2d::Translation(r.left, r.top);
        // SetTransform replaces the old matrix, so the offset of the previous shape does not add
        // to this one.
        pNative->SetTransform(&m);
    }
    return pNative;
}

ID2D1Brush* CZaraGraphicsManagerD2D::PrepareLineBrush(const CZaraBrush& brush, const CZaraPoint& ptFrom,
                                                      const CZaraPoint& ptTo, int nGradientType)
{
    // The counterpart of PrepareBrush for a single line: the gradient runs along the line, and the
    // manager's gradient bounds are not consulted.
    ID2D1Brush* pNative = static_cast<ID2D1Brush*>(CreateBrush(brush));
    if (pNative == NULL || IsShadowMode())
        return pNative;
    const BOOL bBitmap = AsKind<ID2D1BitmapBrush>(pNative) != NULL;
    if (brush.GetGradientStops().GetSize() > 0 && !bBitmap) {
        // The rectangle is filled from the end points without sorting them, so left may exceed
        // right. A gradient point at 0% therefore falls on the start of the line, whichever way
        // the line runs.
        CZaraRect r;
        r.left = ptFrom.x;
        r.right = ptTo.x;
        r.top = ptFrom.y;
        r.bottom = ptTo.y;
        FitStops(brush, pNative, r);
    } else if (!brush.GetImage().IsEmpty()) {
        if (!brush.IsImageAnchored()) {
            // The tiles start at the first point of the line.
            const D2D1_MATRIX_3X2_F m = zara::d2d::Translation(ptFrom.x, ptFrom.y);
            pNative->SetTransform(&m);
        }
    } else if (IsLinearType(nGradientType) || nGradientType == 16) {
        // The type's own direction is ignored: the first stop lies at the start of the line and
        // the last at its end. Type 16 is let in next to the linear types, so its first handle has
        // to be a linear brush for these casts to hold.
        As<ID2D1LinearGradientBrush>(pNative)->SetStartPoint(ToPointF(ptFrom.x, ptFrom.y));
        As<ID2D1LinearGradientBrush>(pNative)->SetEndPoint(ToPointF(ptTo.x, ptTo.y));
    }
    return pNative;
}

// ---- stroke styles

ID2D1StrokeStyle* CZaraGraphicsManagerD2D::GetNativeStrokeStyle(const CZaraStrokeStyle* pStyle, double dWidth)
{
    // Direct2D takes a NULL style as a plain solid stroke, so a default style costs no native
    // object.
    if (pStyle == NULL || pStyle->IsDefault())
        return NULL;
    // The answer depends on the line width and the current scale, so it is asked for each draw and
    // not stored with the style.
    if (!zara::d2d::NeedsStrokeStyle(dWidth, m_dScaleX, m_dScaleY, pStyle->GetDashStyle()))
        return NULL;
    return static_cast<ID2D1StrokeStyle*>(CreateStrokeStyle(*pStyle));
}

// Follows the pattern of CreateBrush: the parent first, then the cached handle, then a new object
// stored in the style. A stroke style comes from the factory and not from the render target, so it
// needs no target. The result is borrowed.
LPVOID CZaraGraphicsManagerD2D::CreateStrokeStyle(const CZaraStrokeStyle& style)
{
    if (CZaraGraphicsManagerD2D* pParent = GetParentD2D())
        return pParent->CreateStrokeStyle(style);
    if (GetD2DFactory() == NULL)
        return NULL;
    if (style.GetHandle() != NULL)
        return IsOwnResource(style) ? style.GetHandle() : NULL;
    // A number that names no cap, join or dash style goes to Direct2D as the default.
    D2D1_STROKE_STYLE_PROPERTIES props = {
        static_cast<D2D1_CAP_STYLE>(CZaraStrokeStyle::CapOrFlat(style.GetStartCap())),
        static_cast<D2D1_CAP_STYLE>(CZaraStrokeStyle::CapOrFlat(style.GetEndCap())),
        static_cast<D2D1_CAP_STYLE>(CZaraStrokeStyle::CapOrFlat(style.GetDashCap())),
        static_cast<D2D1_LINE_JOIN>(CZaraStrokeStyle::JoinOrMiter(style.GetLineJoin())),
        style.GetMiterLimit(),
        static_cast<D2D1_DASH_STYLE>(CZaraStrokeStyle::DashStyleOrSolid(style.GetDashStyle())),
        style.GetDashOffset()};
    const CZaraDashArray& dashes = style.GetCustomDashes();
    ID2D1StrokeStyle* pNative = NULL;
    // An empty dash list goes in as NULL with a count of 0, as the built-in dash styles require.
    // On failure the handle stays empty, and the line is drawn with a plain stroke.
    if (FAILED(GetD2DFactory()->CreateStrokeStyle(&props, dashes.GetSize() > 0 ? dashes.GetData() : NULL,
                                                  static_cast<UINT32>(dashes.GetSize()), &pNative)))
        pNative = NULL;
    if (pNative != NULL)
        const_cast<CZaraStrokeStyle&>(style).SetHandles(this, pNative);
    return pNative;
}

// Releases the native style and clears the handle; with no factory the pointer is only forgotten.
void CZaraGraphicsManagerD2D::DestroyStrokeStyle(const CZaraStrokeStyle& style)
{
    if (GetD2DFactory() != NULL && style.GetHandle() != NULL)
        static_cast<ID2D1StrokeStyle*>(style.GetHandle())->Release();
    const_cast<CZaraStrokeStyle&>(style).SetHandles(NULL, NULL);
}

// ---- shapes

void CZaraGraphicsManagerD2D::DrawLine(const CZaraPoint& pt1, const CZaraPoint& pt2, const CZaraBrush& brush,
                                       double dLineWidth, const CZaraStrokeStyle* pStrokeStyle)
{
    if (m_pTarget == NULL || brush.IsEmpty())
        return;
    ID2D1Brush* pNative = PrepareLineBrush(brush, pt1, pt2, brush.GetGradientType());
    if (pNative == NULL)
        return;
    // Only lines that are nearly horizontal or vertical are snapped, such as one from y = 5.02 to
    // y = 5.07. Rounding the ends of a slanted line would change its slope.
    const BOOL bSnap = SnapLinesToPixels && (std::fabs(pt1.x - pt2.x) < 0.1 || std::fabs(pt1.y - pt2.y) < 0.1);
    // The scope is a named local so that it lasts until the draw call below is done; the same
    // holds in the other drawing methods.
    OpacityScope scope(*this, brush);
    m_pTarget->DrawLine(ToPointF(pt1.x, pt1.y, bSnap), ToPointF(pt2.x, pt2.y, bSnap), pNative,
                        static_cast<float>(dLineWidth), GetNativeStrokeStyle(pStrokeStyle, dLineWidth));
}

// Draws n points as n - 1 separate lines: three points give two lines. Since they do not form one
// path, the line join of the style has no effect at the corners and a dash pattern starts anew at
// each point.
void CZaraGraphicsManagerD2D::DrawLines(const CZaraPointsArray& arPoints, const CZaraBrush& brush,
                                        double dLineWidth, const CZaraStrokeStyle* pStrokeStyle)
{
    if (m_pTarget == NULL || brush.IsEmpty() || arPoints.GetSize() < 2)
        return;
    ID2D1Brush* pNative = static_cast<ID2D1Brush*>(CreateBrush(brush));
    if (pNative == NULL)
        return;
    OpacityScope scope(*this, brush);
    ID2D1StrokeStyle* pStyle = GetNativeStrokeStyle(pStrokeStyle, dLineWidth);
    for (INT_PTR i = 0; i + 1 < arPoints.GetSize(); i++)
        m_pTarget->DrawLine(ToPointF(arPoints[i].x, arPoints[i].y), ToPointF(arPoints[i + 1].x, arPoints[i + 1].y),
                            pNative, static_cast<float>(dLineWidth), pStyle);
}

// Marks each point with a plus sign made of two lines. The stroke style is not used.
void CZaraGraphicsManagerD2D::DrawScatter(const CZaraPointsArray& arPoints, const CZaraBrush& brush,
                                          double dPointSize, const CZaraStrokeStyle* /*pStrokeStyle*/)
{
    if (m_pTarget == NULL || brush.IsEmpty() || arPoints.GetSize() == 0)
        return;
    ID2D1Brush* pNative = static_cast<ID2D1Brush*>(CreateBrush(brush));
    if (pNative == NULL)
        return;
    // The thickness is a quarter of the point size but at least 1. A size of 8 gives arms reaching
    // 8 to each side with a thickness of 2; from size 4 downwards the thickness stays 1.
    const float fWidth = static_cast<float>(dPointSize * 0.25 < 1.0 ? 1.0 : dPointSize * 0.25);
    OpacityScope scope(*this, brush);
    for (INT_PTR i = 0; i < arPoints.GetSize(); i++) {
        const double x = arPoints[i].x;
        const double y = arPoints[i].y;
        m_pTarget->DrawLine(ToPointF(x - dPointSize, y), ToPointF(x + dPointSize, y), pNative, fWidth, NULL);
        m_pTarget->DrawLine(ToPointF(x, y - dPointSize), ToPointF(x, y + dPointSize), pNative, fWidth, NULL);
    }
}

void CZaraGraphicsManagerD2D::DrawRectangle(const CZaraRect& rect, const CZaraBrush& brush, double dLineWidth,
                                            const CZaraStrokeStyle* pStrokeStyle)
{
    if (m_pTarget == NULL || brush.IsEmpty())
        return;
    // The gradient is fitted to the rectangle as given, before any snapping to pixels.
    ID2D1Brush* pNative = PrepareBrush(brush, rect, brush.GetGradientType());
    if (pNative == NULL)
        return;
    OpacityScope scope(*this, brush);
    const D2D1_RECT_F r = ToRectF(rect, SnapRectanglesToPixels);
    m_pTarget->DrawRectangle(&r, pNative, static_cast<float>(dLineWidth),
                             GetNativeStrokeStyle(pStrokeStyle, dLineWidth));
}

void CZaraGraphicsManagerD2D::FillRectangle(const CZaraRect& rect, const CZaraBrush& brush)
{
    if (m_pTarget == NULL || brush.IsEmpty())
        return;
    // Opened ahead of the bevel branch so that the opacity covers both ways of filling.
    OpacityScope scope(*this, brush);
    if (brush.GetGradientType() == CZaraBrush::GRADIENT_BEVEL) {
        DrawBeveledRectangle(rect, brush, brush.GetBevelSize(), FALSE);
        return;
    }
    ID2D1Brush* pNative = PrepareBrush(brush, rect, brush.GetGradientType());
    if (pNative == NULL)
        return;
    const D2D1_RECT_F r = ToRectF(rect);
    m_pTarget->FillRectangle(&r, pNative);
}

void CZaraGraphicsManagerD2D::DrawRoundedRectangle(const CZaraRoundedRect& rect, const CZaraBrush& brush,
                                                   double dLineWidth, const CZaraStrokeStyle* pStrokeStyle)
{
    if (m_pTarget == NULL || brush.IsEmpty())
        return;
    // The gradient follows the plain rectangle; the corner radii play no part in it.
    ID2D1Brush* pNative = PrepareBrush(brush, rect.rect, brush.GetGradientType());
    if (pNative == NULL)
        return;
    OpacityScope scope(*this, brush);
    const D2D1_ROUNDED_RECT r = ToRoundedRectF(rect);
    m_pTarget->DrawRoundedRectangle(&r, pNative, static_cast<float>(dLineWidth),
                                    GetNativeStrokeStyle(pStrokeStyle, dLineWidth));
}

void CZaraGraphicsManagerD2D::FillRoundedRectangle(const CZaraRoundedRect& rect, const CZaraBrush& brush)
{
    if (m_pTarget == NULL || brush.IsEmpty())
        return;
    ID2D1Brush* pNative = PrepareBrush(brush, rect.rect, brush.GetGradientType());
    if (pNative == NULL)
        return;
    OpacityScope scope(*this, brush);
    const D2D1_ROUNDED_RECT r = ToRoundedRectF(rect);
    m_pTarget->FillRoundedRectangle(&r, pNative);
    // The handles exist only after PrepareBrush has created them, so this must not move above it.
    // Going through PaintBrush reads the shadow brush in shadow mode.
    ID2D1Brush* pInnerBrush = static_cast<ID2D1Brush*>(PaintBrush(brush).GetHandle3());
    if (brush.GetGradientType() == CZaraBrush::GRADIENT_BEVEL && pInnerBrush != NULL) {
        // The second, smaller fill leaves a rim of the first one 3 units wide. A rectangle from
        // (0, 0) to (100, 40) with radii of 8 gets an inner one from (3, 3) to (97, 37) with radii
        // of 6.5.
        CZaraRoundedRect inner(CZaraRect(rect.rect.left + 3.0, rect.rect.top + 3.0, rect.rect.right - 3.0,
                                         rect.rect.bottom - 3.0),
                               rect.radiusX - 1.5, rect.radiusY - 1.5);
        FitGradient(pInnerBrush, inner.rect, 1);
        const D2D1_ROUNDED_RECT ri = ToRoundedRectF(inner);
        m_pTarget->FillRoundedRectangle(&ri, pInnerBrush);
    }
}

void CZaraGraphicsManagerD2D::DrawEllipse(const CZaraEllipse& ellipse, const CZaraBrush& brush, double dLineWidth,
                                          const CZaraStrokeStyle* pStrokeStyle)
{
    // An ellipse with a zero or negative radius draws nothing.
    if (m_pTarget == NULL || brush.IsEmpty() || ellipse.radiusX <= 0.0 || ellipse.radiusY <= 0.0)
        return;
    ID2D1Brush* pNative = PrepareBrush(brush, ellipse.GetBoundsRect(), brush.GetGradientType());
    if (pNative == NULL)
        return;
    OpacityScope scope(*this, brush);
    const D2D1_ELLIPSE e = ToEllipseF(ellipse);
    m_pTarget->DrawEllipse(&e, pNative, static_cast<float>(dLineWidth), GetNativeStrokeStyle(pStrokeStyle, dLineWidth));
}

void CZaraGraphicsManagerD2D::FillEllipse(const CZaraEllipse& ellipse, const CZaraBrush& brush)
{
    if (m_pTarget == NULL || brush.IsEmpty() || ellipse.radiusX <= 0.0 || ellipse.radiusY <= 0.0)
        return;
    // Called for its side effect: the handles read below are made here. Its success also means
    // that the later PrepareBrush finds a cached brush, which is why that result is not tested
    // again.
    if (CreateBrush(brush) == NULL)
        return;
    OpacityScope scope(*this, brush);
    const CZaraBrush& paint = PaintBrush(brush);
    ID2D1Brush* pOuter = static_cast<ID2D1Brush*>(paint.GetHandle3());
    if (brush.GetGradientType() == CZaraBrush::GRADIENT_BEVEL && pOuter != NULL) {
        // The third brush was made as type 3 but is fitted as type 1, from top to bottom. Both are
        // linear, so the cast holds, and only the end points differ.
        FitGradient(pOuter, ellipse.GetBoundsRect(), 1);
        const D2D1_ELLIPSE e = ToEllipseF(ellipse);
        m_pTarget->FillEllipse(&e, pOuter);
        // The rim is 5% of the smaller radius, equally wide on both axes: radii of 100 and 40 give
        // 2, so the inner ellipse has 98 and 38.
        const double dInset = 0.05 * (ellipse.radiusX < ellipse.radiusY ? ellipse.radiusX : ellipse.radiusY);
        const CZaraEllipse inner(ellipse.point, ellipse.radiusX - dInset, ellipse.radiusY - dInset);
        ID2D1Brush* pInner = static_cast<ID2D1Brush*>(paint.GetHandle());
        FitGradient(pInner, inner.GetBoundsRect(), 1);
        const D2D1_ELLIPSE ei = ToEllipseF(inner);
        m_pTarget->FillEllipse(&ei, pInner);
        return;
    }
    ID2D1Brush* pNative = PrepareBrush(brush, ellipse.GetBoundsRect(), brush.GetGradientType());
    const D2D1_ELLIPSE e = ToEllipseF(ellipse);
    m_pTarget->FillEllipse(&e, pNative);
}

void CZaraGraphicsManagerD2D::DrawArc(const CZaraEllipse& ellipse, double dStartAngle, double dFinishAngle,
                                      BOOL bIsClockwise, const CZaraBrush& brush, double dLineWidth,
                                      const CZaraStrokeStyle* pStrokeStyle)
{
    if (ellipse.radiusX <= 0.0 || ellipse.radiusY <= 0.0)
        return;
    // The end points and the large-arc test must use the same normalised angles, or the arc could
    // take the wrong way round between its ends.
    const double s = zara::NormalizeAngleDegrees(dStartAngle);
    const double f = zara::NormalizeAngleDegrees(dFinishAngle);
    const CZaraPoint ptFrom = zara::d2d::EllipsePoint(ellipse, s);
    const CZaraPoint ptTo = zara::d2d::EllipsePoint(ellipse, f);
    DrawArcBetweenPoints(ptFrom, ptTo, CZaraSize(ellipse.radiusX, ellipse.radiusY), bIsClockwise,
                         zara::d2d::IsLargeArc(s, f, bIsClockwise), brush, dLineWidth, pStrokeStyle);
}

void CZaraGraphicsManagerD2D::DrawArcBetweenPoints(const CZaraPoint& ptFrom, const CZaraPoint& ptTo,
                                                   const CZaraSize& radius, BOOL bIsClockwise, BOOL bIsLargeArc,
                                                   const CZaraBrush& brush, double dLineWidth,
                                                   const CZaraStrokeStyle* pStrokeStyle)
{
    if (m_pTarget == NULL || brush.IsEmpty() || GetD2DFactory() == NULL)
        return;
    // The path is built for this one draw and released at the end; nothing is cached.
    ID2D1PathGeometry* pPath = NULL;
    if (FAILED(GetD2DFactory()->CreatePathGeometry(&pPath)))
        return;
    ID2D1GeometrySink* pSink = NULL;
    if (SUCCEEDED(pPath->Open(&pSink))) {
        pSink->BeginFigure(ToPointF(ptFrom.x, ptFrom.y), D2D1_FIGURE_BEGIN_FILLED);
        // Two points and two radii still allow up to four arcs; the sweep direction and the size
        // flag pick one. The 0 leaves the ellipse unrotated.
        D2D1_ARC_SEGMENT arc = {ToPointF(ptTo.x, ptTo.y),
                                {static_cast<float>(radius.cx), static_cast<float>(radius.cy)},
                                0.0f,
                                bIsClockwise ? D2D1_SWEEP_DIRECTION_CLOCKWISE : D2D1_SWEEP_DIRECTION_COUNTER_CLOCKWISE,
                                bIsLargeArc ? D2D1_ARC_SIZE_LARGE : D2D1_ARC_SIZE_SMALL};
        pSink->AddArc(&arc);
        // An open end keeps the stroke to the arc itself, without a chord back to the start.
        pSink->EndFigure(D2D1_FIGURE_END_OPEN);
        // The path cannot be drawn until its sink is closed, so this comes before
        // DrawTemporaryPath.
        pSink->Close();
        pSink->Release();
        DrawTemporaryPath(pPath, brush, dLineWidth, pStrokeStyle);
    }
    pPath->Release();
}

void CZaraGraphicsManagerD2D::FillGeometry3D(const CZaraBrush& brush, const CZaraGeometry& geometryOuter,
                                             const CZaraGeometry& geometryInner)
{
    // CreateBrush has to come first: it fills the handles that are read below.
    if (m_pTarget == NULL || CreateBrush(brush) == NULL)
        return;
    const CZaraBrush& paint = PaintBrush(brush);
    // The order matters: the third brush paints the outer geometry first, and the first brush then
    // covers it with the inner one. A brush without a third handle paints nothing here.
    ID2D1Brush* pBrushes[2] = {static_cast<ID2D1Brush*>(paint.GetHandle3()), static_cast<ID2D1Brush*>(paint.GetHandle())};
    if (pBrushes[0] == NULL)
        return;
    const CZaraGeometry* pGeometries[2] = {&geometryOuter, &geometryInner};
    for (int i = 0; i < 2; i++) {
        ID2D1Geometry* pNative = static_cast<ID2D1Geometry*>(CreateGeometry(*pGeometries[i]));
        // One geometry that fails does not keep the other from being painted.
        if (pNative == NULL)
            continue;
        D2D1_RECT_F b;
        if (FAILED(pNative->GetBounds(NULL, &b)))
            continue;
        // Each geometry gets the gradient over its own bounds, from top to bottom.
        FitGradient(pBrushes[i], CZaraRect(b.left, b.top, b.right, b.bottom), 1);
        m_pTarget->FillGeometry(pNative, pBrushes[i], NULL);
    }
}
