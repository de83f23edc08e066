// The GDI+ back end's brushes and pens: native brushes per gradient type,
// fitted to each shape's bounds, and pens from stroke styles.

#include "CZaraGraphicsManagerGdiPlus.h"

#include <cfloat>
#include <cmath>

#include "CZaraImage.h"
#include "CZaraStrokeStyle.h"
#include "GdiPlusTransformGuard.h"
#include "ZaraGdiplusHelpers.h"
#include "ZaraGradientRaster.h"
#include "ZaraRenderCoords.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace gpf = Gdiplus::DllExports;

namespace {

// Focus of the radial types 7 to 15 in unit-ellipse coordinates.
const Gdiplus::PointF kRadialFocus[9] = {{0.0f, -0.5f},  {0.0f, 0.0f},  {0.0f, 0.5f},  {-0.5f, 0.0f}, {0.5f, 0.0f},
                                         {-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};

// DestroyBrush hands these two to DeleteNative as callbacks. They cast the untyped handle straight
// to zara::GdiplusBrush, so a handle stored on a brush by SetHandles must be such a record and not
// the bare GpBrush that CreateBrush returns.
void DeleteBrushHandle(LPVOID h) { zara::DeleteGdiplusObject(static_cast<zara::GdiplusBrush*>(h)); }
void ForgetBrushHandle(LPVOID h) { zara::ForgetGdiplusObject(static_cast<zara::GdiplusBrush*>(h)); }

// The record's brush, the record freed when it holds none.
Gdiplus::GpBrush* MadeBrush(zara::GdiplusBrush*& pRecord)
{
    // The record comes in by reference so that the caller's own pointer turns NULL together with
    // the freed record. After this call the pointer can be stored or deleted again without a
    // second free.
    if (pRecord != NULL && pRecord->pNative == NULL) {
        zara::DeleteGdiplusObject(pRecord);
        pRecord = NULL;
    }
    return pRecord != NULL ? pRecord->pNative : NULL;
}

// These types become native line gradients. Type 0 is a solid colour and 7 to 15 are path
// gradients, so a type added here also needs its ends in TwoColourLineEnds and its colours in
// CreateGradientBrush.
bool IsLinearType(int t) { return (t >= 1 && t <= 6) || t == 17 || t == 18; }

// Two colours that run one way, from colour 2 to colour 1; the others come
// back to the colour they start with.
bool IsOneWayType(int t) { return t >= 1 && t <= 4; }

// Beyond this many runs across, the blend can no longer tell its stops
// apart: the run is then far narrower than a pixel.
const double kWidestSpan = 1e6;

// Where a two-colour line gradient of the type starts and ends over R.
void TwoColourLineEnds(int t, const CZaraRect& R, CZaraPoint& ptStart, CZaraPoint& ptEnd)
{
    // The start takes colour 2 and the end colour 1, as CreateGradientBrush lays them out. Over a
    // box from (0, 0) to (100, 50), type 2 starts at (100, 25) and ends at (0, 25), so colour 2 is
    // at the right edge. Other types keep both points at the origin; PrepareBrush calls this for
    // radial types too and then does not use the points.
    const CZaraPoint C = R.CenterPoint();
    ptStart = CZaraPoint(0, 0);
    ptEnd = CZaraPoint(0, 0);
    if (t == 1 || t == 5 || t == 18) {
        ptStart = CZaraPoint(C.x, R.top);
        ptEnd = CZaraPoint(C.x, R.bottom);
    } else if (t == 2 || t == 6 || t == 17) {
        ptStart = CZaraPoint(R.right, C.y);
        ptEnd = CZaraPoint(R.left, C.y);
    } else if (t == 3) {
        ptStart = CZaraPoint(R.left, R.top);
        ptEnd = CZaraPoint(R.right, R.bottom);
    } else if (t == 4) {
        ptStart = CZaraPoint(R.right, R.top);
        ptEnd = CZaraPoint(R.left, R.bottom);
    }
}

// Where a line gradient's unit run from (0, 0) to (1, 0) goes: its part from
// t0 to t1 stretched over the unit, laid from start to end (in the unit
// square of pBox when the ends are fractions of it, so that the box's shape
// slants the bands), then the brush's own transforms.
zara::GradientAffine LineGradientFit(const CZaraPoint& ptStart, const CZaraPoint& ptEnd, const CZaraRect* pBox,
                                     const zara::GradientAffine& transforms, double t0, double t1)
{
    // Four steps are chained with Then, the first applied first: unit to span, span to run, run
    // out of the box's unit square, and last the brush's transforms. Swapping two of them changes
    // the result, because scaling and turning do not commute with the shifts.
    CZaraPoint p1 = ptStart;
    CZaraPoint p2 = ptEnd;
    if (pBox != NULL) {
        p1 = CZaraPoint((p1.x - pBox->left) / pBox->Width(), (p1.y - pBox->top) / pBox->Height());
        p2 = CZaraPoint((p2.x - pBox->left) / pBox->Width(), (p2.y - pBox->top) / pBox->Height());
    }
    // Across the run the colour does not change: the span scales that way
    // too, so that a very short run over a wide span stays invertible.
    zara::GradientAffine span;
    // Unit x lands on t0 + x * (t1 - t0). With t0 = -1 and t1 = 3, x = 0.25 lands on 0, the start
    // of the run, and x = 0.5 on 1, its end. CreateGradientBrush places the colours by the inverse
    // of this, so both need the same span.
    span.m11 = t1 - t0;
    span.m22 = t1 - t0;
    span.dx = t0;
    // Turned onto the line and scaled by its length.
    zara::GradientAffine run;
    // The first row is the line's vector and the second the same vector turned by a right angle.
    // From (10, 20) to (10, 60) the rows are (0, 40) and (-40, 0), so (1, 0) goes to (10, 60), the
    // end point.
    run.m11 = p2.x - p1.x;
    run.m12 = p2.y - p1.y;
    run.m21 = -(p2.y - p1.y);
    run.m22 = p2.x - p1.x;
    run.dx = p1.x;
    run.dy = p1.y;
    zara::GradientAffine fit = span.Then(run);
    if (pBox != NULL) {
        // Back from the unit square to user space. In a 200 by 100 box the diagonal (1, 1) becomes
        // (200, 100) and its perpendicular (-1, 1) becomes (-200, 100), which is no longer at a
        // right angle to it: this is the slant.
        zara::GradientAffine box;
        box.m11 = pBox->Width();
        box.m22 = pBox->Height();
        box.dx = pBox->left;
        box.dy = pBox->top;
        fit = fit.Then(box);
    }
    return fit.Then(transforms);
}

}  // namespace

// The result is a reference, so in shadow mode CreateBrush stores its handles on m_brShadow and
// leaves the brush it was given untouched.
const CZaraBrush& CZaraGraphicsManagerGdiPlus::PaintBrush(const CZaraBrush& brush) const
{
    return IsShadowMode() ? m_brShadow : brush;
}

LPVOID CZaraGraphicsManagerGdiPlus::CreateBrush(const CZaraBrush& brushIn)
{
    if (GetParentManager() != NULL) {
        // Shadow mode is this manager's: the parent paints the brush it is given.
        return GetParentManager()->CreateBrush(PaintBrush(brushIn));
    }
    const CZaraBrush& brush = PaintBrush(brushIn);
    // A cached handle is reused only when this manager made it. For a brush that holds another
    // manager's handle the answer is NULL; its handles are not replaced here.
    if (brush.GetHandle() != NULL)
        return IsOwnResource(brush) ? NativeBrush(brush) : NULL;
    if (GetGdiplusStartCount() == 0)
        return NULL;
    // The native brush is cached on the brush object itself, so the const has to go even though
    // nothing the caller set is changed.
    CZaraBrush& br = const_cast<CZaraBrush&>(brush);

    if (!brush.GetImage().IsEmpty()) {
        // An image that cannot be created lets the code run on to the gradient or solid colour. A
        // texture that fails after the image was made ends in NULL instead. The texture starts at
        // the origin here, and PrepareBrush moves it to the shape.
        if (CreateImage(brush.GetImage()) != NULL) {
            zara::GdiplusBrush* pRecord = zara::NewGdiplusTextureBrush(
                ImageRecord(brush.GetImage()), Gdiplus::WrapModeTile, static_cast<float>(brush.GetOpacity()));
            Gdiplus::GpBrush* pTexture = MadeBrush(pRecord);
            if (pTexture == NULL)
                return NULL;
            // The brush keeps the record while the caller gets the native pointer inside it. That
            // pointer is valid only as long as the record, so until DestroyBrush or
            // SetBrushOpacity is called for this brush.
            br.SetHandles(this, pRecord);
            return pTexture;
        }
    }

    // A bevel takes three separate gradients, kept in the brush's three handles. The temporary
    // brushes only carry colours and types into CreateGradientBrush; the records it returns are
    // not attached to them, so they outlive this block.
    if (brush.GetGradientType() == CZaraBrush::GRADIENT_BEVEL) {
        CZaraColor clrPale;
        CZaraColor clrDark;
        GetBevelColors(brush.GetColor(), clrPale, clrDark);
        CZaraBrush brA(brush.GetColor(), CZaraColor(1.0, 1.0, 1.0, 1.0), 1, brush.GetOpacity());
        CZaraBrush brB(clrDark, brush.GetColor(), 1, brush.GetOpacity());
        CZaraBrush brC(clrDark, clrPale, 3, brush.GetOpacity());
        zara::GdiplusBrush* h[3] = {NULL, NULL, NULL};
        CZaraBrush* parts[3] = {&brA, &brB, &brC};
        for (int i = 0; i < 3; ++i) {
            h[i] = CreateGradientBrush(*parts[i]);
            // Called for its side effect: a record without a native brush is freed and its slot
            // set to NULL, so the test of h[0] below covers both kinds of failure.
            MadeBrush(h[i]);
        }
        // Only the first part is required. Without it the other two are freed here, since no brush
        // has taken them over yet; if just the second or third is missing, its handle is stored as
        // NULL.
        if (h[0] == NULL) {
            for (zara::GdiplusBrush* p : h)
                zara::DeleteGdiplusObject(p);
            return NULL;
        }
        br.SetHandles(this, h[0], h[1], h[2]);
        return h[0]->pNative;
    }

    zara::GdiplusBrush* pRecord = CreateGradientBrush(brush);
    Gdiplus::GpBrush* pNative = MadeBrush(pRecord);
    if (pNative != NULL)
        br.SetHandles(this, pRecord);
    return pNative;
}

// Builds the brush in unit space: line gradients run from (0, 0) to (1, 0), radial ones fill the
// unit circle, and PrepareBrush stretches them over the shape. The span says which part of the run
// the unit covers, so PrepareBrush must get the same values. The record belongs to the caller and
// may hold no native brush, which is why CreateBrush passes it through MadeBrush.
zara::GdiplusBrush* CZaraGraphicsManagerGdiPlus::CreateGradientBrush(const CZaraBrush& brush, double dSpanStart,
                                                                     double dSpanEnd)
{
    const double dOpacity = brush.GetOpacity();
    // Opacity is worked into the colours here, so a later change of opacity needs a new native
    // brush, as SetBrushOpacity makes.
    Gdiplus::ARGB c1 = ColorToARGB(brush.GetColor(), dOpacity);
    Gdiplus::ARGB c2 = ColorToARGB(brush.GetGradientColor(), dOpacity);
    const int t = brush.GetGradientType();
    const CZaraBrushGradientStops& stops = brush.GetGradientStops();

    if (t == 0)
        return zara::NewGdiplusSolidBrush(c1);
    if (IsLinearType(t)) {
        // With stops, c2 becomes the first stop's colour and c1 the last one's. The code below can
        // then use c2 for whatever lies before the run and c1 for whatever lies after it, with or
        // without stops.
        if (!stops.IsEmpty()) {
            c2 = ColorToARGB(stops[0].color, dOpacity);
            c1 = ColorToARGB(stops[stops.GetSize() - 1].color, dOpacity);
        }
        const Gdiplus::PointF pt0(0.0f, 0.0f);
        const Gdiplus::PointF pt1(1.0f, 0.0f);
        zara::GdiplusBrush* pRecord = zara::NewGdiplusLinearGradientBrush(pt0, pt1, c2, c1);
        if (pRecord == NULL || pRecord->pNative == NULL)
            return pRecord;
        Gdiplus::GpLineGradient* pLine = static_cast<Gdiplus::GpLineGradient*>(pRecord->pNative);
        CArray<Gdiplus::ARGB, Gdiplus::ARGB> colors;
        CArray<float, float> positions;
        const bool bSpan = dSpanStart != 0.0 || dSpanEnd != 1.0;
        const double dSpan = dSpanEnd - dSpanStart;
        if ((!stops.IsEmpty() || IsOneWayType(t)) && bSpan && dSpan > kWidestSpan) {
            // A run this short is narrower than a pixel: its first colour
            // on the one side, its last on the other.
            const double dGap = 1.0 / kWidestSpan;
            // The split sits where the middle of the run, 0.5, falls in the span. For a span from
            // -1000000 to 3000000 that is about 0.25. The clamp keeps half a gap free at either
            // end, so the four positions still rise from 0 to 1.
            const double dSplit = std::clamp((0.5 - dSpanStart) / dSpan, dGap, 1.0 - dGap);
            const float a = static_cast<float>(dSplit - dGap / 2.0);
            const float b = static_cast<float>(dSplit + dGap / 2.0);
            const Gdiplus::ARGB split[4] = {c2, c2, c1, c1};
            const float at[4] = {0.0f, a, b, 1.0f};
            for (int i = 0; i < 4; ++i) {
                colors.Add(split[i]);
                positions.Add(at[i]);
            }
        } else if (!stops.IsEmpty() || (IsOneWayType(t) && bSpan)) {
            // GDI+ takes a blend only from 0 to 1 in order: offsets are held
            // there, and the end colours fill the ends the stops leave. A
            // span wider than 0 to 1 moves them in, its ends the end colours.
            // Two colours are stops at the ends of the run.
            std::vector<std::pair<Gdiplus::ARGB, double>> ends;
            // Two-colour brushes go through the same loop as stops, which gives them the padding
            // at both ends without a path of their own.
            if (stops.IsEmpty())
                ends = {{c2, 0.0}, {c1, 1.0}};
            for (INT_PTR i = 0; i < stops.GetSize(); ++i)
                ends.emplace_back(ColorToARGB(stops[i].color, dOpacity), stops[i].dOffset);
            // Turns an offset along the run into a blend position within the span. With a span
            // from -1 to 3, offset 0 goes to 0.25 and offset 1 to 0.5, leaving a quarter before
            // the run and half after it for the end colours.
            const auto position = [&](double dOffset) {
                return static_cast<float>(std::clamp((dOffset - dSpanStart) / dSpan, 0.0, 1.0));
            };
            double dPrevious = 0.0;
            for (size_t i = 0; i < ends.size(); ++i) {
                // An offset that steps back is raised to the one before it and one above 1 is
                // lowered. Offsets 0.5, 0.2 and 1.4 become 0.5, 0.5 and 1.0; with the plain span a
                // c2 entry at 0 goes in front, so four entries result. An offset that is not a
                // number takes its predecessor's, or 0 if it is the first.
                const double dOffset =
                    std::isnan(ends[i].second) ? dPrevious : std::clamp(ends[i].second, dPrevious, 1.0);
                if (i == 0 && position(dOffset) > 0.0f) {
                    colors.Add(c2);
                    positions.Add(0.0f);
                }
                colors.Add(ends[i].first);
                positions.Add(position(dOffset));
                dPrevious = dOffset;
            }
            // Closes the blend at 1. A lone stop at offset 0 has given one entry so far; c1 is
            // that same stop's colour, so the result is an even fill with the two entries a blend
            // needs.
            if (position(dPrevious) < 1.0f || colors.GetSize() < 2) {
                colors.Add(c1);
                positions.Add(1.0f);
            }
        } else if (t == 5 || t == 6) {
            // Colour 2 at both ends and colour 1 in the middle. The span is not used for these
            // types, and LinePadSpan reports none for them unless they have stops.
            colors.Add(c2);
            colors.Add(c1);
            colors.Add(c2);
            positions.Add(0.0f);
            positions.Add(0.5f);
            positions.Add(1.0f);
        } else if (t == 17 || t == 18) {
            CZaraColor clrMiddle = brush.GetGradientColor();
            // A white gradient colour is taken as no choice of middle colour: the band then gets a
            // lighter shade of the brush's own colour.
            if (clrMiddle.ToColorRef() == RGB(255, 255, 255)) {
                clrMiddle = brush.GetColor();
                clrMiddle.MakeLighter(0.5);
            }
            colors.Add(c1);
            colors.Add(ColorToARGB(clrMiddle, dOpacity));
            colors.Add(c1);
            positions.Add(0.0f);
            // Type 17 runs from right to left and 18 from top to bottom. At 0.7 from the right the
            // middle colour lies 0.3 from the left, so both types have it at the same fraction
            // from the left or top: x = 30 in a box 100 wide.
            positions.Add(t == 17 ? 0.7f : 0.3f);
            positions.Add(1.0f);
        }
        // Types 1 to 4 without stops and with the plain span add nothing above. They keep the two
        // colours the native brush was made with.
        if (colors.GetSize() >= 2)
            zara::KeepStatus(pRecord, gpf::GdipSetLinePresetBlend(pLine, colors.GetData(), positions.GetData(),
                                                                  (INT)colors.GetSize()));
        // GDI+ does not accept the clamp mode for line gradients. Pad spread is therefore reached
        // by widening the span (LinePadSpan) until the repeats fall outside the visible clip, and
        // the wrap mode only tells mirrored repeats from plain ones.
        zara::KeepStatus(pRecord, gpf::GdipSetLineWrapMode(pLine, brush.GetSpreadMethod() == CZaraBrush::SPREAD_REFLECT
                                                                      ? Gdiplus::WrapModeTileFlipXY
                                                                      : Gdiplus::WrapModeTile));
        return pRecord;
    }
    if (t >= 7 && t <= 15) {
        zara::GdiplusPath* pPath = zara::NewGdiplusPath();
        if (pPath == NULL || pPath->pNative == NULL) {
            zara::DeleteGdiplusPath(pPath);
            return NULL;
        }
        // A circle of radius 1 about the origin. PrepareBrush can then scale by the radii and
        // shift by the centre. The ellipse must be in the path before the brush is made from it,
        // and the path can go right afterwards.
        zara::KeepStatus(pPath, gpf::GdipAddPathEllipse(pPath->pNative, -1.0f, -1.0f, 2.0f, 2.0f));
        zara::GdiplusBrush* pRecord = zara::NewGdiplusPathGradientBrush(pPath->pNative);
        zara::DeleteGdiplusPath(pPath);
        if (pRecord == NULL || pRecord->pNative == NULL)
            return pRecord;
        Gdiplus::GpPathGradient* pGradient = static_cast<Gdiplus::GpPathGradient*>(pRecord->pNative);
        const auto keep = [pRecord](Gdiplus::GpStatus status) { zara::KeepStatus(pRecord, status); };
        Gdiplus::PointF ptFocus = kRadialFocus[t - 7];
        if (!stops.IsEmpty()) {
            CArray<Gdiplus::ARGB, Gdiplus::ARGB> colors;
            CArray<float, float> positions;
            // GDI+ takes a blend only from 0 to 1 in order: each offset is
            // held between its predecessor's and 1 (not a number: on it).
            CArray<double, double> offsets;
            double dPrevious = 0.0;
            for (INT_PTR i = 0; i < stops.GetSize(); ++i) {
                dPrevious = std::isnan(stops[i].dOffset) ? dPrevious : std::clamp(stops[i].dOffset, dPrevious, 1.0);
                offsets.Add(dPrevious);
            }
            // A path gradient counts its blend from the rim (0) to the centre (1), the other way
            // round from the stops. They are therefore read from last to first and their offsets
            // turned over: 0, 0.3 and 1 become positions 0, 0.7 and 1. Without this the gradient
            // would be drawn inside out.
            for (INT_PTR i = stops.GetSize() - 1; i >= 0; --i) {
                colors.Add(ColorToARGB(stops[i].color, dOpacity));
                positions.Add(static_cast<float>(1.0 - offsets[i]));
            }
            keep(gpf::GdipSetPathGradientPresetBlend(pGradient, colors.GetData(), positions.GetData(),
                                                     (INT)colors.GetSize()));
            // The table's focus is for the two-colour types only. With stops the focus depends on
            // the brush's points and the box, so it stays at the centre until PrepareBrush sets
            // it.
            ptFocus = Gdiplus::PointF(0.0f, 0.0f);
        } else {
            INT nCount = 1;
            // Without stops colour 2 lies at the focus and colour 1 around the rim; a single
            // surround colour serves for the whole outline.
            keep(gpf::GdipSetPathGradientCenterColor(pGradient, c2));
            keep(gpf::GdipSetPathGradientSurroundColorsWithCount(pGradient, &c1, &nCount));
        }
        keep(gpf::GdipSetPathGradientCenterPoint(pGradient, &ptFocus));
        keep(gpf::GdipSetPathGradientWrapMode(pGradient, Gdiplus::WrapModeClamp));
        return pRecord;
    }
    return NULL;
}

zara::GdiplusBrush* CZaraGraphicsManagerGdiPlus::CreateStopGradientTexture(const CZaraBrush& brush,
                                                                           const CZaraRect& rectBounds)
{
    // Paints the gradient into a bitmap and wraps it in a texture brush that is already scaled and
    // placed in user space. The result is NULL or a record with a native brush, which the caller
    // then owns.
    CZaraRect rectArea = rectBounds;
    rectArea.Normalize();
    if (!zara::IsFiniteRect(rectArea))
        return NULL;
    // Two rectangles with different jobs: rectBox sets where the gradient runs, rectArea which
    // part of it is painted. When gradient bounds are set, several shapes can thus share one
    // gradient while each texture covers only its own shape.
    const CZaraRect rectBox = GetGradientBounds().IsRectEmpty() ? rectArea : GetGradientBounds();
    // Strokes reach past the bounds: the texture covers a margin, and mirrors
    // its edges beyond that.
    const double dMargin = 2.0 + 0.25 * std::max(rectArea.Width(), rectArea.Height());
    rectArea.InflateRect(CZaraSize(dMargin, dMargin));

    // As many texels as the area has device pixels, within reason.
    double sx = 1.0, sy = 1.0;
    WorldUnitLengths(sx, sy);
    // The count stays from 1 to 1024, so the bitmap has no empty side and at most 1024 by 1024
    // texels. A larger area gets coarser texels, and a size that is not finite gets a single one.
    const auto texels = [](double d) {
        return std::isfinite(d) ? static_cast<int>(std::clamp(std::ceil(d), 1.0, 1024.0)) : 1;
    };
    const int cx = texels(rectArea.Width() * sx);
    const int cy = texels(rectArea.Height() * sy);

    zara::GdiplusImage* pBitmap = zara::NewGdiplusBitmap(cx, cy, 0, PixelFormat32bppPARGB, NULL);
    if (pBitmap == NULL || pBitmap->pNative == NULL) {
        zara::DeleteGdiplusObject(pBitmap);
        return NULL;
    }
    zara::GdiplusBrush* pTexture = NULL;
    Gdiplus::Rect rectLock(0, 0, cx, cy);
    Gdiplus::BitmapData data = {};
    if (zara::KeepStatus(pBitmap, gpf::GdipBitmapLockBits(static_cast<Gdiplus::GpBitmap*>(pBitmap->pNative), &rectLock,
                                                          Gdiplus::ImageLockModeWrite, PixelFormat32bppPARGB,
                                                          &data)) == Gdiplus::Ok) {
        // The gradient is painted into a packed buffer and copied row by row, because the locked
        // bitmap's rows are Stride bytes apart, which need not be cx * 4. The signed row offset
        // also holds for a negative stride.
        std::vector<DWORD> bits(static_cast<size_t>(cx) * cy);
        const BOOL bDone = zara::RasterizeStopGradient(brush, rectBox, rectArea, cx, cy, bits.data());
        if (bDone) {
            for (int y = 0; y < cy; ++y)
                std::memcpy(static_cast<BYTE*>(data.Scan0) + static_cast<INT_PTR>(y) * data.Stride,
                            bits.data() + static_cast<size_t>(y) * cx, cx * sizeof(DWORD));
        }
        // The lock is released whether or not the painting worked, and before the texture is made,
        // since GDI+ cannot use a bitmap that is still locked.
        zara::KeepStatus(pBitmap,
                         gpf::GdipBitmapUnlockBits(static_cast<Gdiplus::GpBitmap*>(pBitmap->pNative), &data));
        if (bDone) {
            pTexture = zara::NewGdiplusTexture(pBitmap, Gdiplus::WrapModeTileFlipXY);
            if (MadeBrush(pTexture) != NULL) {
                Gdiplus::GpTexture* pNative = static_cast<Gdiplus::GpTexture*>(pTexture->pNative);
                // Scale first, then shift, both appended: texel (0, 0) lands on the area's left
                // top corner and (cx, cy) on its right bottom one. In the other order the shift
                // would be scaled as well.
                zara::KeepStatus(pTexture, gpf::GdipScaleTextureTransform(
                                               pNative, static_cast<float>(rectArea.Width() / cx),
                                               static_cast<float>(rectArea.Height() / cy), Gdiplus::MatrixOrderAppend));
                zara::KeepStatus(pTexture, gpf::GdipTranslateTextureTransform(
                                               pNative, static_cast<float>(rectArea.left),
                                               static_cast<float>(rectArea.top), Gdiplus::MatrixOrderAppend));
            }
        }
    }
    zara::DeleteGdiplusObject(pBitmap);
    return pTexture;
}

void CZaraGraphicsManagerGdiPlus::WorldUnitLengths(double& sx, double& sy) const
{
    // On failure sx and sy are left as they came in, so callers set them to 1.0 beforehand and
    // then go on as if the world were unscaled.
    if (m_pGraphics == NULL)
        return;
    zara::GdiplusMatrix* pWorld = zara::NewGdiplusMatrix();
    if (pWorld != NULL && pWorld->pNative != NULL &&
        KeepGraphics(gpf::GdipGetWorldTransform(GetGraphics(), pWorld->pNative)) == Gdiplus::Ok) {
        // The origin goes through the matrix along with the two unit points, and taking it off
        // removes the shift. The length of what remains does not depend on rotation: a world
        // scaled by 2 and turned by 90 degrees gives 2 and 2.
        Gdiplus::PointF pts[3] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
        if (zara::KeepStatus(pWorld, gpf::GdipTransformMatrixPoints(pWorld->pNative, pts, 3)) == Gdiplus::Ok) {
            sx = std::hypot(pts[1].X - pts[0].X, pts[1].Y - pts[0].Y);
            sy = std::hypot(pts[2].X - pts[0].X, pts[2].Y - pts[0].Y);
        }
    }
    zara::DeleteGdiplusMatrix(pWorld);
}

void CZaraGraphicsManagerGdiPlus::DestroyBrush(const CZaraBrush& brush)
{
    DeleteNative(brush, DeleteBrushHandle, ForgetBrushHandle);
}

BOOL CZaraGraphicsManagerGdiPlus::SetBrushOpacity(const CZaraBrush& brush)
{
    // A brush without a handle needs nothing here, as CreateBrush reads the opacity when it first
    // builds the native brush. One with a handle is rebuilt, so native pointers obtained for it
    // earlier are no longer valid.
    if (brush.GetHandle() != NULL) {
        DestroyBrush(brush);
        CreateBrush(brush);
    }
    return TRUE;
}

void CZaraGraphicsManagerGdiPlus::PrepareBrush(const CZaraBrush& brushIn, zara::GdiplusBrush* pRecord,
                                               const CZaraRect& rectBounds, double dSpanStart, double dSpanEnd)
{
    // Fits a brush from CreateBrush or CreateGradientBrush to a shape. The transforms are appended
    // to what the native brush already holds, so it must come in without an earlier shape's fit,
    // or the two would add up.
    Gdiplus::GpBrush* pNative = pRecord != NULL ? pRecord->pNative : NULL;
    // In shadow mode the painting is done with m_brShadow, while brushIn still describes the brush
    // it replaces, whose geometry must not be applied.
    if (pNative == NULL || IsShadowMode())
        return;
    const auto keep = [pRecord](Gdiplus::GpStatus status) { zara::KeepStatus(pRecord, status); };
    const CZaraBrush& brush = brushIn;
    const int t = brush.GetGradientType();
    const BOOL bImage = !brush.GetImage().IsEmpty();
    // An image counts before the gradient type, so an image brush of type 0 still goes on to be
    // placed.
    if (!bImage && (t == 0 || t == CZaraBrush::GRADIENT_BEVEL))
        return;

    const CZaraRect R = GetGradientBounds().IsRectEmpty() ? rectBounds : GetGradientBounds();
    if (!zara::IsFiniteRect(R))
        return;
    const double W = R.Width();
    const double H = R.Height();
    const CZaraPoint C = R.CenterPoint();

    // The casts below follow the native brush's real type, not the gradient type: CreateBrush can
    // give an image brush a plain colour when its image fails. The solid starting value means that
    // a failed query leads into none of the casts.
    Gdiplus::BrushType type = Gdiplus::BrushTypeSolidColor;
    keep(gpf::GdipGetBrushType(pNative, &type));
    if (bImage) {
        if (type == Gdiplus::BrushTypeTextureFill)
            keep(gpf::GdipTranslateTextureTransform(static_cast<Gdiplus::GpTexture*>(pNative),
                                                    static_cast<float>(R.left), static_cast<float>(R.top),
                                                    Gdiplus::MatrixOrderAppend));
        return;
    }

    CZaraPoint ptStart(0, 0);
    CZaraPoint ptEnd(0, 0);
    // Half the side times the square root of 2, the ellipse that just passes through the box's
    // corners. For 100 by 50 the radii are about 70.7 and 35.4, and the corner at (50, 25) from
    // the centre gives 0.5 + 0.5 = 1. Smaller radii would leave the corners unpainted, since the
    // path gradient is clamped.
    double rx = W * 0.7071067811865476;
    double ry = H * 0.7071067811865476;
    CZaraPoint ptCentre = C;
    bool bFocus = false;
    bool bBoxUnits = false;
    Gdiplus::PointF ptFocus;
    const CZaraBrushGradientStops& stops = brush.GetGradientStops();
    if (stops.IsEmpty()) {
        TwoColourLineEnds(t, R, ptStart, ptEnd);
    } else {
        const zara::StopGradientGeometry g = zara::GetStopGradientGeometry(brush, R);
        ptStart = g.ptStart;
        ptEnd = g.ptEnd;
        bBoxUnits = g.bBoxUnits;
        if (type == Gdiplus::BrushTypePathGradient) {
            rx = g.rx;
            ry = g.ry;
            ptCentre = ptStart;
            // The focus is given in the unit circle's coordinates, hence the division by the
            // radii, which must not be zero. With the start at (50, 50), the end at (70, 50) and
            // both radii 40, it is (0.5, 0).
            if (rx != 0.0 && ry != 0.0) {
                bFocus = true;
                ptFocus = Gdiplus::PointF(static_cast<float>((ptEnd.x - ptStart.x) / rx),
                                          static_cast<float>((ptEnd.y - ptStart.y) / ry));
            }
        }
    }

    // The brush's own transforms, about their centres.
    const zara::GradientAffine m = zara::GradientTransform(brush, R);
    zara::GdiplusMatrix* pM =
        zara::NewGdiplusMatrix(static_cast<float>(m.m11), static_cast<float>(m.m12), static_cast<float>(m.m21),
                               static_cast<float>(m.m22), static_cast<float>(m.dx), static_cast<float>(m.dy));
    if (pM == NULL || pM->pNative == NULL) {
        zara::DeleteGdiplusMatrix(pM);
        return;
    }

    if (type == Gdiplus::BrushTypeLinearGradient) {
        // Built as one matrix: not every GDI+ rotates line transforms itself.
        const zara::GradientAffine fit =
            LineGradientFit(ptStart, ptEnd, bBoxUnits ? &R : NULL, m, dSpanStart, dSpanEnd);
        zara::GdiplusMatrix* pFit =
            zara::NewGdiplusMatrix(static_cast<float>(fit.m11), static_cast<float>(fit.m12),
                                   static_cast<float>(fit.m21), static_cast<float>(fit.m22),
                                   static_cast<float>(fit.dx), static_cast<float>(fit.dy));
        if (pFit != NULL && pFit->pNative != NULL)
            keep(gpf::GdipMultiplyLineTransform(static_cast<Gdiplus::GpLineGradient*>(pNative), pFit->pNative,
                                                Gdiplus::MatrixOrderAppend));
        zara::DeleteGdiplusMatrix(pFit);
    } else if (type == Gdiplus::BrushTypePathGradient) {
        Gdiplus::GpPathGradient* pGradient = static_cast<Gdiplus::GpPathGradient*>(pNative);
        // The centre point is in the brush's own coordinates, before its transform. Without stops
        // the focus set by CreateGradientBrush stays in place.
        if (bFocus)
            keep(gpf::GdipSetPathGradientCenterPoint(pGradient, &ptFocus));
        double sx = 1.0;
        double sy = 1.0;
        WorldUnitLengths(sx, sy);
        sx = std::min(1.0, sx);
        sy = std::min(1.0, sy);
        keep(gpf::GdipScalePathGradientTransform(pGradient, static_cast<float>(rx), static_cast<float>(ry),
                                                 Gdiplus::MatrixOrderAppend));
        keep(gpf::GdipTranslatePathGradientTransform(pGradient, static_cast<float>(sx * ptCentre.x),
                                                     static_cast<float>(sy * ptCentre.y), Gdiplus::MatrixOrderAppend));
        float e[6] = {1, 0, 0, 1, 0, 0};
        zara::KeepStatus(pM, gpf::GdipGetMatrixElements(pM->pNative, e));
        zara::GdiplusMatrix* pScaled = zara::NewGdiplusMatrix(e[0], e[1], e[2], e[3], static_cast<float>(e[4] * sx),
                                                              static_cast<float>(e[5] * sy));
        if (pScaled != NULL && pScaled->pNative != NULL)
            keep(gpf::GdipMultiplyPathGradientTransform(pGradient, pScaled->pNative, Gdiplus::MatrixOrderAppend));
        zara::DeleteGdiplusMatrix(pScaled);
    }
    zara::DeleteGdiplusMatrix(pM);
}

BOOL CZaraGraphicsManagerGdiPlus::IsPointLineGradient(const CZaraBrush& brush, const CZaraRect& rectBounds) const
{
    // Tells whether a line gradient with stops has both ends on one point, so that it has no
    // direction to run in. Two-colour and radial gradients give FALSE, as does shadow mode.
    if (IsShadowMode() || !zara::IsStopGradient(brush) || zara::IsRadialStopGradient(brush))
        return FALSE;
    const CZaraRect R = GetGradientBounds().IsRectEmpty() ? rectBounds : GetGradientBounds();
    if (!zara::IsFiniteRect(R))
        return FALSE;
    // Ends in fractions of the box are compared as written: on a box with
    // no width or height distinct fractions still meet in user space.
    const CZaraBrushGradientPoint& p1 = brush.GetGradientPoint1();
    const CZaraBrushGradientPoint& p2 = brush.GetGradientPoint2();
    if (!p1.bAbsolute && !p2.bAbsolute)
        return p1.x == p2.x && p1.y == p2.y;
    // At least one end is absolute here, so the two can only be compared once both are resolved
    // against the box.
    const zara::StopGradientGeometry g = zara::GetStopGradientGeometry(brush, R);
    return g.ptStart.x == g.ptEnd.x && g.ptStart.y == g.ptEnd.y;
}

BOOL CZaraGraphicsManagerGdiPlus::LinePadSpan(const CZaraBrush& brush, const CZaraRect& rectBounds, double& dStart,
                                              double& dEnd) const
{
    // Set before the checks, so that the early returns leave the plain run from 0 to 1 in place.
    // TRUE means that the visible clip reaches past the run, and the span should then go to both
    // CreateGradientBrush and PrepareBrush.
    dStart = 0.0;
    dEnd = 1.0;
    const int t = brush.GetGradientType();
    const BOOL bStops = zara::IsStopGradient(brush) && !zara::IsRadialStopGradient(brush);
    const BOOL bTwoColours = brush.GetGradientStops().IsEmpty() && IsOneWayType(t) && brush.GetImage().IsEmpty();
    if (m_pGraphics == NULL || IsShadowMode() || !(bStops || bTwoColours) ||
        brush.GetSpreadMethod() != CZaraBrush::SPREAD_PAD)
        return FALSE;
    const CZaraRect R = GetGradientBounds().IsRectEmpty() ? rectBounds : GetGradientBounds();
    if (!zara::IsFiniteRect(R))
        return FALSE;
    CZaraPoint p1;
    CZaraPoint p2;
    bool bBoxUnits = false;
    if (bStops) {
        const zara::StopGradientGeometry g = zara::GetStopGradientGeometry(brush, R);
        p1 = g.ptStart;
        p2 = g.ptEnd;
        bBoxUnits = g.bBoxUnits;
    } else {
        TwoColourLineEnds(t, R, p1, p2);
    }
    // Where a point lies along the run: back through the brush's own
    // transforms (and into the box's unit square), then onto the run. Not
    // the whole fit inverted: a run far shorter than a pixel leaves that
    // too near to singular.
    zara::GradientAffine toOwn;
    // Transforms that flatten the plane have no inverse, so the clip's corners cannot be brought
    // back to the run.
    if (!zara::GradientTransform(brush, R).Invert(toOwn))
        return FALSE;
    const auto inBox = [&](const CZaraPoint& pt) {
        return bBoxUnits ? CZaraPoint((pt.x - R.left) / R.Width(), (pt.y - R.top) / R.Height()) : pt;
    };
    p1 = inBox(p1);
    p2 = inBox(p2);
    const double vx = p2.x - p1.x;
    const double vy = p2.y - p1.y;
    const double dLength2 = vx * vx + vy * vy;
    // Written as a negated comparison so that a length that is not a number is turned away along
    // with zero; dAlong is divided by this value.
    if (!(dLength2 > 0.0) || !std::isfinite(dLength2))
        return FALSE;
    // Nothing is drawn beyond the visible clip: the run across it is all
    // the gradient must hold.
    Gdiplus::RectF rc;
    if (KeepGraphics(gpf::GdipGetVisibleClipBounds(GetGraphics(), &rc)) != Gdiplus::Ok || !(rc.Width > 0.0f) ||
        !(rc.Height > 0.0f))
        return FALSE;
    // Starting from 0 and 1 makes the span contain the whole run, even when the clip shows just a
    // part of it.
    double tMin = 0.0;
    double tMax = 1.0;
    // The position along the run changes linearly over the plane, so its extremes over the clip
    // rectangle lie at corners and the four of them are enough.
    for (const CZaraPoint& pt : {CZaraPoint(rc.X, rc.Y), CZaraPoint(rc.X + rc.Width, rc.Y),
                                 CZaraPoint(rc.X, rc.Y + rc.Height), CZaraPoint(rc.X + rc.Width, rc.Y + rc.Height)}) {
        const CZaraPoint u = inBox(toOwn.Apply(pt));
        // The point is projected onto the run: 0 at its start, 1 at its end, negative before it.
        // For a run from x = 100 to x = 200, a corner at x = 400 gives 3.
        const double dAlong = ((u.x - p1.x) * vx + (u.y - p1.y) * vy) / dLength2;
        if (!std::isfinite(dAlong))
            return FALSE;
        tMin = std::min(tMin, dAlong);
        tMax = std::max(tMax, dAlong);
    }
    if (tMin >= 0.0 && tMax <= 1.0)
        return FALSE;
    // A little more for the edge pixels' antialiasing. A span too wide for
    // the blend to hold the stops apart is drawn as a split between the
    // end colours (CreateGradientBrush).
    const double dMargin = 0.01 * (tMax - tMin);
    dStart = tMin < 0.0 ? tMin - dMargin : 0.0;
    dEnd = tMax > 1.0 ? tMax + dMargin : 1.0;
    // Two finite ends can still lie so far apart that their difference overflows, and the other
    // methods divide by that difference.
    return std::isfinite(dEnd - dStart);
}

zara::GdiplusPen* CZaraGraphicsManagerGdiPlus::MakePen(Gdiplus::GpBrush* pBrush, double dWidth,
                                                       const CZaraStrokeStyle* pStyle)
{
    // NULL comes back for a missing brush or a width that is not finite, but a pen GDI+ fails to
    // make can come back as a record without a native pen. The caller owns the record and has to
    // check both.
    if (pBrush == NULL || !std::isfinite(dWidth))
        return NULL;
    zara::GdiplusPen* pRecord = zara::NewGdiplusPen(pBrush, static_cast<float>(dWidth));
    Gdiplus::GpPen* pPen = pRecord != NULL ? pRecord->pNative : NULL;
    if (pPen == NULL)
        return pRecord;
    const auto keep = [pRecord](Gdiplus::GpStatus status) { zara::KeepStatus(pRecord, status); };
    // Without a style, or with the default one, the pen keeps the settings GDI+ gave it.
    if (pStyle != NULL && !pStyle->IsDefault()) {
        // A number that names no cap, join or dash style goes to GDI+ as the default.
        const int nDashStyle = CZaraStrokeStyle::DashStyleOrSolid(pStyle->GetDashStyle());
        const int nDashCap = CZaraStrokeStyle::CapOrFlat(pStyle->GetDashCap());
        keep(gpf::GdipSetPenDashStyle(pPen, (Gdiplus::DashStyle)nDashStyle));
        const CZaraDashArray& dashes = pStyle->GetCustomDashes();
        float fOffset = pStyle->GetDashOffset();
        if (nDashStyle == CZaraStrokeStyle::DASH_CUSTOM && dashes.GetSize() > 0) {
            // Not every GDI+ honours a pen's dash offset: where it can, the
            // offset goes into the pattern itself.
            CZaraDashArray shifted;
            if (zara::DashPatternFromOffset(dashes, fOffset, nDashCap == CZaraStrokeStyle::CAP_FLAT, shifted)) {
                keep(gpf::GdipSetPenDashArray(pPen, shifted.GetData(), (INT)shifted.GetSize()));
                // The offset is now part of the pattern. Passing it on below as well would shift
                // the dashes twice.
                fOffset = 0.0f;
            } else {
                keep(gpf::GdipSetPenDashArray(pPen, dashes.GetData(), (INT)dashes.GetSize()));
            }
        }
        // The caps, joins and dash styles are cast straight across, so the numbers in
        // CZaraStrokeStyle have to match those of the GDI+ enumerations.
        keep(gpf::GdipSetPenDashCap197819(pPen, (Gdiplus::DashCap)nDashCap));
        keep(gpf::GdipSetPenDashOffset(pPen, fOffset));
        keep(gpf::GdipSetPenStartCap(pPen, (Gdiplus::LineCap)CZaraStrokeStyle::CapOrFlat(pStyle->GetStartCap())));
        keep(gpf::GdipSetPenEndCap(pPen, (Gdiplus::LineCap)CZaraStrokeStyle::CapOrFlat(pStyle->GetEndCap())));
        keep(gpf::GdipSetPenLineJoin(pPen, (Gdiplus::LineJoin)CZaraStrokeStyle::JoinOrMiter(pStyle->GetLineJoin())));
        keep(gpf::GdipSetPenMiterLimit(pPen, pStyle->GetMiterLimit()));
    }
    return pRecord;
}
