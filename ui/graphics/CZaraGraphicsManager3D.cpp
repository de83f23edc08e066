// 3D pie, doughnut and torus slices of the graphics manager, in oblique
// view. The charts call one slice at a time with the surfaces to paint, so
// that the painter's order of the slices hides what lies behind.

#include "CZaraGraphicsManager.h"

#include <algorithm>
#include <cmath>

#include "CZaraComplexGeometry.h"
#include "CZaraEllipseGeometry.h"
#include "ZaraGeometryMath.h"
#include "ZaraShapeHelpers.h"
#include "ZaraSliceGeometry.h"

namespace zs3 = zara::shapes;

namespace zara {

// Outer wall of a slice from one end in front to the side of the ellipse, where the wall turns out
// of sight. Draw3DDoughnut passes the other end's angle first and this end's angle second, so
// their order tells which way the slice runs from ptEndTop.
void AddPieWallSegment(CZaraComplexGeometry& geometry, const CZaraPoint& ptEndTop, double dAngle1,
                       double dAngle2, const CZaraSize& radius, const CZaraPoint& ptCenter, double dHeight)
{
    // An end behind the centre has no visible wall beside it. The geometry then stays as the
    // caller passed it, and Draw3DDoughnut skips a wall that is still empty.
    if (ptCenter.y > ptEndTop.y)
        return;
    const CZaraSize r(std::max(0.0, radius.cx), std::max(0.0, radius.cy));
    // For a slice from 300 to 400 degrees the start end is passed with dAngle1 = 400 and dAngle2 =
    // 300: from 300 the slice runs counter-clockwise to the right, so with centre x 100 and radius
    // 50 the wall ends at x = 150.
    const BOOL bRight = dAngle2 < dAngle1;
    const double xSilhouette = bRight ? ptCenter.x + r.cx : ptCenter.x - r.cx;
    const BOOL bClockwise = bRight;

    // The path runs along the bottom edge to the slice's end, up to the rim and back along the top
    // edge in the opposite sense. Closing it adds the upright edge at the silhouette, which is why
    // no second AddLine is needed.
    geometry.SetClosed(TRUE);
    geometry.SetStartPoint(CZaraPoint(xSilhouette, ptCenter.y + dHeight));
    geometry.AddArc(CZaraPoint(ptEndTop.x, ptEndTop.y + dHeight), r, bClockwise, FALSE, 0.0);
    geometry.AddLine(ptEndTop);
    geometry.AddArc(CZaraPoint(xSilhouette, ptCenter.y), r, !bClockwise, FALSE, 0.0);
}

namespace {

// The cross-section of the tube at one angle (radians).
struct TorusSection {
    CZaraPoint ptCenter;
    // Half-width and half-height of the section. wx shrinks to 0 at 90 and 270 degrees, where the
    // section is seen edge-on.
    double wx;
    double wy;
    CZaraPoint ptOuter;  // tangent point beyond the outer side
    CZaraPoint ptInner;  // tangent point beyond the inner side
};

// The section hangs from the inner ellipse in x and lies midway between both ellipses in y. The
// outline, the end caps and the bounds are built from this one function, so a change here moves
// them together.
TorusSection GetTorusSection(const CZaraEllipse& outer, const CZaraEllipse& inner, double t, double a)
{
    const double c = std::cos(a);
    const double s = std::sin(a);
    // The tube looks thicker in front than behind. With t = 12 the back (90 degrees) gets d = 10,
    // the sides 12 and the front (270 degrees) 14.
    const double d = t - s * t / 6.0;
    const double oy = outer.point.y - s * outer.radiusY;
    const double ix = inner.point.x + c * inner.radiusX;
    const double iy = inner.point.y - s * inner.radiusY;

    TorusSection sec;
    sec.ptCenter = CZaraPoint(ix + d * c / 2.0, (iy + oy) / 2.0);
    sec.wx = std::fabs(c) * d / 2.0;
    // The height is squeezed by up to a quarter towards front and back. With t = 12 the
    // half-height is 6 at 0 degrees, where the section is a circle, and 5.25 at 270 degrees.
    sec.wy = (d - std::fabs(s) * d / 4.0) / 2.0;
    // The extra unit makes the outline lie slightly outside the section. GetTorusBounds adds the
    // same unit, so both must change together.
    sec.ptOuter = CZaraPoint(sec.ptCenter.x + (sec.wx + 1.0) * c, sec.ptCenter.y - (sec.wy + 1.0) * s);
    sec.ptInner = CZaraPoint(sec.ptCenter.x - (sec.wx + 1.0) * c, sec.ptCenter.y + (sec.wy + 1.0) * s);
    return sec;
}

// The tube's outline and bounds sample every 0.01 radians; more than a few
// turns add nothing but time.
const double kTorusStep = 0.01;
const int kMaxTorusSamples = 2000;
// One-degree pieces of the tube: two turns at most.
const int kMaxTorusPieces = 720;

// Samples lo, lo + step, ... up to hi, at most nMax of them. Counted, not
// stepped: on huge angles adding the step changes nothing.
int SampleCount(double lo, double hi, double dStep, int nMax)
{
    const double n = (hi - lo) / dStep;
    // Written as a negated test so that NaN gives 0 samples as well as a reversed range.
    if (!(n >= 0.0))
        return 0;
    // The limit is tested before the cast, because converting a huge or infinite double to int is
    // undefined. A range of 0.035 at step 0.01 gives 3.5 and so 4 samples: 0, 0.01, 0.02 and 0.03.
    return n >= nMax - 1 ? nMax : (int)std::floor(n) + 1;
}

// A sweep longer than the samples reach starts whole turns later, so the
// outline's two edges run over the same angles.
double ShortenedSweepStart(double lo, double hi)
{
    // 1999 steps of 0.01 reach 19.99 radians, a little over three turns. A sweep of 25 radians is
    // 5.01 too long, so it starts one turn (6.283) later and keeps 18.72.
    const double dMaxSpan = (kMaxTorusSamples - 1) * kTorusStep;
    const double dSpan = hi - lo;
    if (!(dSpan > dMaxSpan) || !std::isfinite(dSpan))
        return lo;
    const double dTurn = 2.0 * 3.14159265358979323846;
    const double dStart = lo + dTurn * std::ceil((dSpan - dMaxSpan) / dTurn);
    // On huge angles rounding could carry the new start past the end; the old start is kept then.
    return dStart <= hi ? dStart : lo;
}

}  // namespace

// Builds the outline of a piece of tube and describes its two ends. The caps and arc records are
// optional, and with bBuild FALSE they are still filled in while the geometry stays untouched, so
// a caller can ask for the ends alone.
void BuildTorusSegment(const CZaraEllipse& outer, const CZaraEllipse& inner, double dThickness,
                       double dFromAngle, double dToAngle, CZaraEllipse* pFromCap, CZaraEllipse* pToCap,
                       CZaraComplexGeometry& geometry, ZaraArcRecord* pFromArc, ZaraArcRecord* pToArc,
                       BOOL bBuild)
{
    const double t = dThickness;
    const TorusSection from = GetTorusSection(outer, inner, t, zs3::Radians(dFromAngle));
    const TorusSection to = GetTorusSection(outer, inner, t, zs3::Radians(dToAngle));

    // The starting end of a counter-clockwise piece faces the viewer in the right half and the
    // finishing end in the left half. Within 2 units of the middle the section is too thin to
    // show. A default ellipse stands for a cap that is not seen.
    if (pFromCap != NULL)
        *pFromCap = outer.point.x + 2.0 < from.ptCenter.x ? CZaraEllipse(from.ptCenter, from.wx, from.wy)
                                                          : CZaraEllipse();
    if (pToCap != NULL)
        *pToCap = to.ptCenter.x < outer.point.x - 2.0 ? CZaraEllipse(to.ptCenter, to.wx, to.wy) : CZaraEllipse();

    // The ends bulge in opposite senses in the right and left halves, so the side of the centre
    // picks the arc direction. The arc records below reuse these flags and so follow the outline
    // exactly.
    const BOOL bClockwiseFrom = outer.point.x < from.ptInner.x;
    const BOOL bClockwiseTo = outer.point.x < to.ptInner.x;

    if (bBuild) {
        const double hi = zs3::Radians(std::max(dFromAngle, dToAngle));
        // Shortening by whole turns leaves the start at the same place on the ellipse, so the
        // outline still meets the caps computed from the unshortened angles.
        const double lo = ShortenedSweepStart(zs3::Radians(std::min(dFromAngle, dToAngle)), hi);
        geometry.SetClosed(TRUE);
        const int n = SampleCount(lo, hi, kTorusStep, kMaxTorusSamples);
        // Outer edge forwards, around the finishing end, inner edge backwards, around the starting
        // end: one closed path. Both loops use the same n, so the edges have equally many points.
        for (int i = 0; i < n; ++i) {
            const CZaraPoint pt = GetTorusSection(outer, inner, t, lo + i * kTorusStep).ptOuter;
            if (i == 0)
                geometry.SetStartPoint(pt);
            else
                geometry.AddLine(pt);
        }
        // An end no wider than 2 units is nearly edge-on; the next line, or the closing edge at
        // the start, joins its two sides straight.
        if (2.0 * to.wx > 2.0)
            geometry.AddArc(to.ptInner, CZaraSize(to.wx, to.wy), !bClockwiseTo, FALSE, 0.0);
        for (int i = 0; i < n; ++i)
            geometry.AddLine(GetTorusSection(outer, inner, t, hi - i * kTorusStep).ptInner);
        if (2.0 * from.wx > 2.0)
            geometry.AddArc(from.ptOuter, CZaraSize(from.wx, from.wy), bClockwiseFrom, FALSE, 0.0);
    }

    if (pFromArc != NULL) {
        pFromArc->ptFrom = from.ptInner;
        pFromArc->ptTo = from.ptOuter;
        pFromArc->dRadiusX = from.wx;
        pFromArc->dRadiusY = from.wy;
        pFromArc->bClockwise = bClockwiseFrom;
        pFromArc->bLargeArc = FALSE;
    }
    if (pToArc != NULL) {
        pToArc->ptFrom = to.ptOuter;
        pToArc->ptTo = to.ptInner;
        pToArc->dRadiusX = to.wx;
        pToArc->dRadiusY = to.wy;
        pToArc->bClockwise = !bClockwiseTo;
        pToArc->bLargeArc = FALSE;
    }
}

// Turns the outer size of a ring and its tube height into the two ellipses that GetTorusSection
// works between. Both radii must be above 0, since they are divided by; the callers here turn away
// radii below 1 first.
ZaraTorusShape GetTorusShape(const CZaraEllipse& ellipse, double dTubeHeight, const CZaraPoint& ptCenter)
{
    const double rx = ellipse.radiusX;
    const double ry = ellipse.radiusY;
    const double ry1 = std::min(ry, 0.75 * rx);
    // The tube is capped so that the ring keeps a hole. For radii 100 and 50 and height 20, t
    // stays 20, the middle line gets radii 80 and 35, the outer ellipse 88.75 and 45, and the
    // inner one 71.25 and 25.
    const double t = std::min(dTubeHeight, std::min(0.75 * ry1, 0.5 * rx));
    const double tx = t / ry1 * rx;
    const double mx = rx - (rx - tx) / 3.0;
    const double my = ry1 - (ry1 - t) / 2.0;
    ZaraTorusShape shape;
    shape.outer = CZaraEllipse(ptCenter, mx + t * my / mx, my + t / 2.0);
    shape.inner = CZaraEllipse(ptCenter, mx - t * my / mx, my - t / 2.0);
    shape.dThickness = t;
    return shape;
}

// The bounds are those of a ring centred on ellipse.point. DrawTorus may move the centre by its
// offset, which is not a parameter here, so a caller that uses one must allow for it. The first
// two tests mirror DrawTorus: nothing below radius 1, a flat doughnut up to height 2.
CZaraRect GetTorusBounds(const CZaraEllipse& ellipse, double dTubeHeight, double dStartAngle, double dFinishAngle)
{
    if (ellipse.radiusX < 1.0 || ellipse.radiusY < 1.0)
        return CZaraRect();
    if (dTubeHeight <= 2.0)
        return ellipse.GetBoundsRect();
    const ZaraTorusShape shape = GetTorusShape(ellipse, dTubeHeight, ellipse.point);
    const BOOL bFull = IsFullSweep(dStartAngle, dFinishAngle, TRUE, 0.1);
    // A full ring may be filled between the two ellipses in one piece and
    // outlined along the outer one.
    CZaraRect bounds;
    if (bFull) {
        bounds = shape.outer.GetBoundsRect();
        bounds.InflateRect(CZaraSize(1.0, 1.0));
    }
    const double lo = bFull ? 0.0 : zs3::Radians(std::min(dStartAngle, dFinishAngle));
    const double hi = bFull ? 2.0 * zs3::kPi : zs3::Radians(std::max(dStartAngle, dFinishAngle));
    // The tube is the sweep of its cross-sections; their tangent points lie a
    // unit beyond them.
    const int n = SampleCount(lo, hi, kTorusStep, kMaxTorusSamples);
    // The loop runs one step past the samples to take in the end angle itself, which can lie up to
    // one step beyond the last sample.
    for (int i = 0; i <= n; ++i) {
        const double a = i < n ? std::min(lo + i * kTorusStep, hi) : hi;
        const TorusSection sec = GetTorusSection(shape.outer, shape.inner, shape.dThickness, a);
        const CZaraSize half(sec.wx + 1.0, sec.wy + 1.0);
        bounds |= CZaraRect(sec.ptCenter.x - half.cx, sec.ptCenter.y - half.cy, sec.ptCenter.x + half.cx,
                            sec.ptCenter.y + half.cy);
    }
    return bounds;
}

}  // namespace zara

// A pie is a doughnut with a hole of 0: bHole becomes FALSE there, the radial faces reach the axis
// and no inner wall is drawn.
void CZaraGraphicsManager::Draw3DPie(const CZaraEllipse& ellipse, double dHeight, double dStartAngle,
                                     double dFinishAngle, const CZaraBrush& brFill, const CZaraBrush& brSideFill,
                                     const CZaraBrush& brLine, double dOffsetFromCenter, int nDrawingFlags)
{
    Draw3DDoughnut(ellipse, 0.0, dHeight, dStartAngle, dFinishAngle, brFill, brSideFill, brLine,
                   dOffsetFromCenter, nDrawingFlags);
}

// Paints back to front: radial faces, inner wall, the front faces again, outer wall, then the top.
// Each stage may cover the ones before it, so the order must be kept. nDrawingFlags picks the
// surfaces, except that a wall too low for 3D goes to DrawDoughnut whole.
void CZaraGraphicsManager::Draw3DDoughnut(const CZaraEllipse& ellipse, double dHolePerc, double dHeight,
                                          double dStartAngle, double dFinishAngle, const CZaraBrush& brFill,
                                          const CZaraBrush& brSideFill, const CZaraBrush& brLine,
                                          double dOffsetFromCenter, int nDrawingFlags)
{
    const BOOL bBevel = brFill.GetGradientType() == CZaraBrush::GRADIENT_BEVEL;
    CZaraBrush brRim;
    CZaraBrush brInner;
    // A copy, so that the bevel colours below do not alter the caller's brush. In the bevel case
    // the sides also take the opacity of brFill, not that of brSideFill.
    CZaraBrush brSide(brSideFill);
    if (bBevel) {
        CZaraColor clrPale, clrDark;
        GetBevelColors(brFill.GetColor(), clrPale, clrDark);
        brRim.SetColors(clrDark, clrPale, 3, brFill.GetOpacity());
        brInner.SetColors(brFill.GetColor(), clrPale, 1, brFill.GetOpacity());
        GetBevelColors(brSideFill.GetColor(), clrPale, clrDark);
        brSide.SetColors(clrDark, clrPale, 3, brFill.GetOpacity());
    }

    const double rx = ellipse.radiusX;
    const double ry = ellipse.radiusY;
    if (rx < 1.0 || ry < 1.0)
        return;

    const double hrx = rx * dHolePerc;
    const double hry = ry * dHolePerc;
    const BOOL bHole = hrx != 0.0 && hry != 0.0;
    const BOOL bFull = zara::IsFullSweep(dStartAngle, dFinishAngle, TRUE, 0.1);

    // The wall is drawn half a unit higher than asked; too low a wall is flat.
    const double H = dHeight + 0.5;
    if (H <= 2.0) {
        DrawDoughnut(ellipse, dHolePerc, dStartAngle, dFinishAngle, brFill, brLine, dOffsetFromCenter);
        return;
    }

    CZaraPoint ptCenter = ellipse.point;
    // A full ring has no direction to be pulled out in, so it stays where it is.
    if (dOffsetFromCenter != 0.0 && !bFull)
        ptCenter = zs3::OffsetCenter(ptCenter, dStartAngle, dFinishAngle, dOffsetFromCenter);
    const double cx = ptCenter.x;
    const double cy = ptCenter.y;
    const CZaraPoint ptBottom(cx, cy + H, ptCenter.z);
    const CZaraPoint ptDown(0.0, H);

    const CZaraPoint S = zs3::PointAt(ptCenter, dStartAngle, rx, ry);
    const CZaraPoint F = zs3::PointAt(ptCenter, dFinishAngle, rx, ry);
    const CZaraPoint S2 = S + ptDown;
    const CZaraPoint F2 = F + ptDown;
    const BOOL bLarge = std::fabs(dFinishAngle - dStartAngle) >= 180.0;

    if (!bFull && std::fabs(dStartAngle - dFinishAngle) < 0.1)
        return;

    // Both stay empty for a full ring, whose top is drawn from ellipses at the end. The second,
    // with radii at 96 percent, is the inner shape of the bevel and is built for bevel brushes
    // only.
    CZaraComplexGeometry top;
    CZaraComplexGeometry top3D;
    if (!bFull) {
        zs3::BuildSlice(top, ptCenter, rx, ry, hrx, hry, bHole, dStartAngle, dFinishAngle);
        if (bBevel)
            zs3::BuildSlice(top3D, ptCenter, rx * 0.96, ry * 0.96, hrx, hry, bHole, dStartAngle, dFinishAngle);
    }

    // Outer wall: one piece in front, the whole front half, or up to two
    // pieces from the ends to the silhouette.
    CZaraComplexGeometry wall1;
    CZaraComplexGeometry wall2;
    if ((nDrawingFlags & (SLICE_SIDE1 | SLICE_SIDE2)) != 0) {
        const CZaraSize radius(rx, ry);
        // Both ends in front and less than half a turn, such as 200 to 340 degrees: the wall runs
        // directly from end to end. A wall in one piece belongs to SLICE_SIDE1; SLICE_SIDE2
        // matters only when the wall is split.
        if (cy <= S.y && cy <= F.y && !bLarge && !bFull) {
            if ((nDrawingFlags & SLICE_SIDE1) != 0) {
                wall1.SetStartPoint(S2);
                wall1.AddArc(F2, radius, dFinishAngle < dStartAngle, FALSE, 0.0);
                wall1.AddLine(F);
                wall1.AddArc(S, radius, dStartAngle < dFinishAngle, bLarge, 0.0);
            }
        } else if (bFull || (cy > S.y && cy > F.y && bLarge)) {
            // Both ends behind with the front in between, such as 150 to 390 degrees, or a full
            // ring: the wall spans the front half from the left silhouette to the right one.
            if ((nDrawingFlags & SLICE_SIDE1) != 0) {
                wall1.SetStartPoint(CZaraPoint(cx - rx, cy));
                wall1.AddArc(CZaraPoint(cx + rx, cy), radius, FALSE, bLarge, 0.0);
                wall1.AddLine(CZaraPoint(cx + rx, cy + H));
                wall1.AddArc(CZaraPoint(cx - rx, cy + H), radius, TRUE, bLarge, 0.0);
            }
        } else {
            // What remains is one end in front, or both with the gap between them, such as 300 to
            // 600 degrees. Each front end gets its own piece; two ends behind on a short sweep get
            // none.
            if ((nDrawingFlags & SLICE_SIDE1) != 0)
                zara::AddPieWallSegment(wall1, S, dFinishAngle, dStartAngle, radius, ptCenter, H);
            if ((nDrawingFlags & SLICE_SIDE2) != 0)
                zara::AddPieWallSegment(wall2, F, dStartAngle, dFinishAngle, radius, ptCenter, H);
        }
    }

    // Radial faces.
    const double aS = zs3::Radians(dStartAngle);
    const double aF = zs3::Radians(dFinishAngle);
    // Offsets from the centre to the hole's edge. Without a hole they are zero, so the faces start
    // at the axis.
    const CZaraPoint vS = bHole ? CZaraPoint(std::cos(aS) * hrx, -std::sin(aS) * hry) : CZaraPoint();
    const CZaraPoint vF = bHole ? CZaraPoint(std::cos(aF) * hrx, -std::sin(aF) * hry) : CZaraPoint();
    CZaraPointsArray arStartFace;
    CZaraPointsArray arFinishFace;
    // A face whose rim point lies within 2 units of the centre line is nearly edge-on and is left
    // out.
    if ((nDrawingFlags & SLICE_START_FACE) != 0 && std::fabs(S.x - cx) > 2.0) {
        arStartFace.Add(ptCenter + vS);
        arStartFace.Add(S);
        arStartFace.Add(S2);
        arStartFace.Add(ptBottom + vS);
    }
    if ((nDrawingFlags & SLICE_FINISH_FACE) != 0 && std::fabs(F.x - cx) > 2.0) {
        arFinishFace.Add(ptCenter + vF);
        arFinishFace.Add(F);
        arFinishFace.Add(F2);
        arFinishFace.Add(ptBottom + vF);
    }
    // The end higher on screen is farther back and is painted first, so the nearer face covers it.
    if (S.y < F.y) {
        DrawPolygon(arStartFace, brSide, brLine);
        DrawPolygon(arFinishFace, brSide, brLine);
    } else {
        DrawPolygon(arFinishFace, brSide, brLine);
        DrawPolygon(arStartFace, brSide, brLine);
    }

    // Inner wall: the visible back part of the hole.
    if ((nDrawingFlags & SLICE_INNER) != 0 && bHole && (vS.y < 0.0 || vF.y < 0.0 || bLarge)) {
        CZaraPoint A = vS;
        CZaraPoint B = vF;
        // With both ends in front, or a full ring, the whole back half of the hole shows, so the
        // arc runs from its right end over the back to its left end. Otherwise it runs between the
        // slice's own ends.
        if ((vS.y > 0.0 && vF.y > 0.0) || bFull) {
            A = CZaraPoint(hrx, 0.0);
            B = CZaraPoint(-hrx, 0.0);
        }
        const CZaraSize holeRadius(hrx, hry);
        CZaraComplexGeometry innerWall(ptCenter + A, TRUE);
        innerWall.AddArc(ptCenter + B, holeRadius, FALSE, bLarge, 0.0);
        innerWall.AddLine(ptBottom + B);
        innerWall.AddArc(ptBottom + A, holeRadius, TRUE, bLarge, 0.0);

        // The gradient spans the whole ellipse at its unmoved centre, so slices drawn with the
        // same ellipse share one layout even when they are pulled out. Image brushes get no
        // bounds.
        if (brSide.GetImage().IsEmpty())
            SetGradientBounds(ellipse.GetBoundsRect());
        if (!brSide.IsEmpty())
            FillGeometry(innerWall, brSide);
        if (!brLine.IsEmpty())
            DrawArcBetweenPoints(ptBottom + B, ptBottom + A, holeRadius, TRUE, bLarge, brLine, 1.0);
        ClearGradientBounds();

        // Faces in front cover the inner wall.
        if (arStartFace.GetSize() > 0 && cy <= S.y)
            DrawPolygon(arStartFace, brSide, brLine);
        if (arFinishFace.GetSize() > 0 && cy <= F.y)
            DrawPolygon(arFinishFace, brSide, brLine);
    }

    if (!wall1.IsEmpty() || !wall2.IsEmpty()) {
        // Both pieces of the wall share one gradient band as wide as the ellipse and H high, so
        // the colours run on from one piece to the other.
        if (brSide.GetImage().IsEmpty()) {
            const CZaraRect rcBounds = ellipse.GetBoundsRect();
            SetGradientBounds(CZaraRect(rcBounds.left, ellipse.point.y, rcBounds.right, ellipse.point.y + H));
        }
        CZaraComplexGeometry* walls[2] = {&wall1, &wall2};
        for (CZaraComplexGeometry* pWall : walls) {
            if (pWall->IsEmpty())
                continue;
            if (!brSide.IsEmpty())
                FillGeometry(*pWall, brSide);
            if (!brLine.IsEmpty())
                DrawGeometry(*pWall, brLine, 1.0);
        }
        ClearGradientBounds();
    }

    if ((nDrawingFlags & SLICE_TOP) != 0) {
        if (!bFull) {
            if (brFill.GetImage().IsEmpty())
                SetGradientBounds(ellipse.GetBoundsRect());
            if (!brFill.IsEmpty()) {
                if (bBevel)
                    FillGeometry3D(brFill, top, top3D);
                else
                    FillGeometry(top, brFill);
            }
            if (!brLine.IsEmpty())
                DrawGeometry(top, brLine, 1.0);
        } else {
            const CZaraEllipse inner96(ellipse.point, rx * 0.96, ry * 0.96);
            if (!bHole) {
                if (bBevel) {
                    FillEllipse(ellipse, brRim);
                    FillEllipse(inner96, brInner);
                } else if (!brFill.IsEmpty()) {
                    FillEllipse(ellipse, brFill);
                }
            } else {
                // DrawFullRing outlines the hole; the outer edge is drawn after it, together with
                // that of the full pie.
                DrawFullRing(ellipse, CZaraEllipse(ellipse.point, hrx, hry), brFill, brLine);
            }
            if (!brLine.IsEmpty())
                DrawEllipse(ellipse, brLine, 1.0);
        }
    }

    // Bounds left set would lay out the gradients of whatever is drawn next. Bounds a caller set
    // before the call are dropped too, so it must set them again.
    ClearGradientBounds();
}

void CZaraGraphicsManager::DrawTorus(const CZaraEllipse& ellipse, double dTubeHeight, double dStartAngle,
                                     double dFinishAngle, const CZaraBrush& brFill, const CZaraBrush& brSideFill,
                                     const CZaraBrush& brLine, double dOffsetFromCenter, int nDrawingFlags)
{
    const double rx = ellipse.radiusX;
    const double ry = ellipse.radiusY;
    if (rx < 1.0 || ry < 1.0)
        return;
    if (dTubeHeight <= 2.0) {
        DrawDoughnut(ellipse, 0.5, dStartAngle, dFinishAngle, brFill, brLine, dOffsetFromCenter);
        return;
    }

    // Back ends that blend well draw the tube degree by degree.
    double dStep = 1.0;

    CZaraBrush brTube(brFill);
    // The tube is painted at opacity 1 because its pieces overlap, and a translucent brush would
    // show every overlap as a darker stripe. An image brush keeps its image and is laid over one
    // long piece instead of being repeated for each degree.
    if (brFill.GetImage().IsEmpty())
        brTube.SetColors(zs3::Darker(brFill.GetColor(), 0.1), zs3::Pale(brFill.GetGradientColor(), 0.97), 3, 1.0);
    else
        dStep = 360.0;
    CZaraBrush brSide(brSideFill);
    if (brSideFill.GetImage().IsEmpty())
        brSide.SetColors(zs3::Darker(brSideFill.GetColor(), 0.1), zs3::Pale(brSideFill.GetGradientColor(), 0.97),
                         4, 1.0);
    // The tube's outline; none without a line brush.
    CZaraBrush brOutline;
    if (!brLine.IsEmpty())
        brOutline.SetColor(zs3::Pale(brLine.GetColor(), 0.7), 1.0);

    CZaraPoint ptCenter = ellipse.point;
    if (dOffsetFromCenter != 0.0)
        ptCenter = zs3::OffsetCenter(ptCenter, dStartAngle, dFinishAngle, dOffsetFromCenter);
    const zara::ZaraTorusShape shape = zara::GetTorusShape(ellipse, dTubeHeight, ptCenter);
    const CZaraEllipse& outer = shape.outer;
    const CZaraEllipse& inner = shape.inner;
    const double t = shape.dThickness;
    const BOOL bSegments = HasFeature(FEATURE_OPACITY);

    if (zara::IsFullSweep(dStartAngle, dFinishAngle, TRUE, 0.1)) {
        if (bSegments) {
            // Each piece runs two degrees past its step, for example from 10 to 13, so that
            // neighbours overlap and no seam shows.
            for (double a = 0.0; a <= 360.0; a += dStep) {
                CZaraComplexGeometry segment;
                zara::BuildTorusSegment(outer, inner, t, a, a + dStep + 2.0, NULL, NULL, segment, NULL, NULL, TRUE);
                if (!brTube.IsEmpty())
                    FillGeometry(segment, brTube);
            }
        } else {
            CZaraGeometry ring;
            // The inner ellipse lies within the outer one, so exclusive or leaves just the ring
            // between them.
            CombineGeometry(ring, CZaraEllipseGeometry(outer), CZaraEllipseGeometry(inner), CLIP_XOR);
            if (brFill.GetImage().IsEmpty()) {
                CZaraRect rcBounds = ellipse.GetBoundsRect();
                // The gradient starts half a height above the ring: bounds from 100 to 200 become
                // 50 to 200, so the ring's top edge already lies a third of the way through the
                // colours.
                rcBounds.top -= (rcBounds.bottom - rcBounds.top) / 2.0;
                SetGradientBounds(rcBounds);
            }
            if (!brTube.IsEmpty())
                FillGeometry(ring, brTube);
            if (!brOutline.IsEmpty()) {
                DrawEllipse(outer, brOutline, 1.0);
                DrawEllipse(inner, brOutline, 1.0);
            }
            ClearGradientBounds();
        }
        // A full ring has no ends, so neither caps nor end arcs follow, and nDrawingFlags plays no
        // part in it.
        return;
    }

    CZaraEllipse capStart;
    CZaraEllipse capFinish;
    zara::ZaraArcRecord arcStart;
    zara::ZaraArcRecord arcFinish;
    CZaraComplexGeometry tube;
    // The ends are needed whatever the flags say, the outline only when a side is to be painted.
    zara::BuildTorusSegment(outer, inner, t, dStartAngle, dFinishAngle, &capStart, &capFinish, tube, &arcStart,
                            &arcFinish, (nDrawingFlags & (SLICE_SIDE1 | SLICE_SIDE2)) != 0);

    if ((nDrawingFlags & (SLICE_SIDE1 | SLICE_SIDE2)) != 0 && !brTube.IsEmpty()) {
        if (bSegments) {
            // From 30 to 32.5 degrees gives 3 pieces: 30 to 32, 31 to 32.5 and 32 to 32.5. The
            // last ones are cut at the finish angle so that the tube does not stick out past its
            // cap. A finish below the start gives no pieces, and the limit is applied before the
            // cast to int.
            const double dPieces = std::ceil((dFinishAngle - dStartAngle) / dStep);
            const int nPieces = dPieces >= 1.0 ? (int)std::min(dPieces, (double)zara::kMaxTorusPieces) : 0;
            for (int i = 0; i < nPieces; ++i) {
                const double e = dStartAngle + i * dStep;
                const double dEnd = std::min(e + dStep + 1.0, dFinishAngle);
                // On huge angles adding the step may change nothing, which would leave an empty
                // piece.
                if (dEnd <= e)
                    continue;
                CZaraComplexGeometry segment;
                zara::BuildTorusSegment(outer, inner, t, e, dEnd, NULL, NULL, segment, NULL, NULL, TRUE);
                FillGeometry(segment, brTube);
            }
        } else {
            FillGeometry(tube, brTube);
        }
    }

    // A cap turned away from the viewer has no radii and is skipped.
    const auto drawCap = [&](const CZaraEllipse& cap) {
        if (cap.radiusX <= 0.0 || cap.radiusY <= 0.0)
            return;
        if (!brSide.IsEmpty())
            FillEllipse(cap, brSide);
        if (!brLine.IsEmpty())
            DrawEllipse(cap, brLine, 1.0);
    };
    const auto drawArc = [&](const zara::ZaraArcRecord& arc) {
        if (brOutline.IsEmpty())
            return;
        // The end points lie a unit beyond the section on either side, farther apart than the
        // radii reach. The SVG arc rule then enlarges the radii until they fit, which gives half
        // an ellipse.
        DrawArcBetweenPoints(arc.ptFrom, arc.ptTo, CZaraSize(arc.dRadiusX, arc.dRadiusY), arc.bClockwise,
                             arc.bLargeArc, brOutline, 1.0);
    };
    // Caps come after the tube because they close its open ends. The arcs are drawn whether or not
    // the matching face flag is set, so an end without a cap still gets its edge.
    if ((nDrawingFlags & SLICE_START_FACE) != 0)
        drawCap(capStart);
    drawArc(arcStart);
    if ((nDrawingFlags & SLICE_FINISH_FACE) != 0)
        drawCap(capFinish);
    drawArc(arcFinish);
}
