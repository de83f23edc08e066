// The GDI+ back end's lines, shapes and geometries.

#include "CZaraGraphicsManagerGdiPlus.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "CZaraComplexGeometry.h"
#include "CZaraEllipseGeometry.h"
#include "CZaraGeometryGroup.h"
#include "CZaraPolygonGeometry.h"
#include "CZaraRectangleGeometry.h"
#include "CZaraRoundedRectangleGeometry.h"
#include "CZaraSplineGeometry.h"
#include "GdiPlusCurveFlattening.h"
#include "GdiPlusDashBound.h"
#include "GdiPlusDashPhase.h"
#include "GdiPlusNativeGeometry.h"
#include "GdiPlusTransformGuard.h"
#include "ZaraGdiplusHelpers.h"
#include "ZaraGeometryMath.h"
#include "ZaraGeometrySegments.h"
#include "ZaraGradientRaster.h"
#include "ZaraRenderCoords.h"

namespace gpf = Gdiplus::DllExports;

namespace {

// Larger radii are replaced by a chord in AddGeometryToPath. From 2^24 on neighbouring floats are
// 2 apart, so a box edge such as centre minus radius can no longer fall on each whole unit. The
// test there is for greater than, so a radius of exactly 2^24 is still drawn as an arc.
const double kMaxArcRadius = 16777216.0;  // 2^24

// GDI+ sweeps clockwise from its start angle; the interface turns the
// other way.
// A large arc whose ends nearly meet sweeps nearly the whole ellipse, however
// the rounding of its end angles falls.
void ArcAngles(double dStart, double dFinish, BOOL bClockwise, float& fStart, float& fSweep, BOOL bLarge = FALSE)
{
    // Both angles are brought into one turn first, so that a single correction by 360 is enough to
    // give the sweep its direction. From 270 to 45 counterclockwise the difference is -225, which
    // becomes 135; GDI+ then gets a start of 90 and a sweep of -135.
    const double s = zara::NormalizeAngleDegrees(dStart);
    const double f = zara::NormalizeAngleDegrees(dFinish);
    double sweep = f - s;
    // The sign of the sweep carries the direction: negative for clockwise, positive for
    // counterclockwise. Equal angles leave it at zero in both directions, so without bLarge they
    // give no arc and not a full ellipse.
    if (bClockwise && sweep > 0.0)
        sweep -= 360.0;
    else if (!bClockwise && sweep < 0.0)
        sweep += 360.0;
    // A large arc cannot sweep less than half a turn, so a small value here means that rounding
    // put the end on the wrong side of the start. Counterclockwise from 10 to 10.0001 gives
    // 0.0001, which becomes 360.0001.
    if (bLarge && std::fabs(sweep) < 180.0)
        sweep += bClockwise ? -360.0 : 360.0;
    // Mirroring the start and negating the sweep turns counterclockwise angles into GDI+'s
    // clockwise ones: 30 to 120 counterclockwise becomes a start of 330 and a sweep of -90. A
    // start of 0 comes out as 360, which is the same direction.
    fStart = static_cast<float>(360.0 - s);
    fSweep = static_cast<float>(-sweep);
}

// Frees what a geometry's handle owns, the path and region records first, since their pointers are
// read from the record deleted last. DestroyGeometry passes this function to DeleteNative together
// with ForgetGeometryHandle.
void DeleteGeometryHandle(LPVOID h)
{
    GdiPlusNativeGeometry* pNative = static_cast<GdiPlusNativeGeometry*>(h);
    zara::DeleteGdiplusPath(pNative->pPath);
    zara::DeleteGdiplusRegion(pNative->pRegion);
    delete pNative;
}

// Once GDI+ is shut down only the records go.
void ForgetGeometryHandle(LPVOID h)
{
    GdiPlusNativeGeometry* pNative = static_cast<GdiPlusNativeGeometry*>(h);
    zara::ForgetGdiplusObject(pNative->pPath);
    zara::ForgetGdiplusObject(pNative->pRegion);
    delete pNative;
}

// The record's path, the record freed when it holds none.
zara::GdiplusPath* MadePath(zara::GdiplusPath* pPath)
{
    // A NULL record passes straight through, so callers have one test to make: a result that is
    // not NULL has a native path behind it and is theirs to delete.
    if (pPath != NULL && pPath->pNative == NULL) {
        zara::DeleteGdiplusPath(pPath);
        return NULL;
    }
    return pPath;
}

// A new path of the shape addShape adds, its status kept; NULL when no path
// could be had.
template <class AddShape>
zara::GdiplusPath* ShapePath(AddShape addShape)
{
    // A refusal by addShape does not give NULL: the path comes back as far as it got, with the
    // status kept in its record. The caller owns the result or hands it on to StrokeCutShape or
    // FillCutShape.
    zara::GdiplusPath* pPath = MadePath(zara::NewGdiplusPath());
    if (pPath != NULL)
        zara::KeepStatus(pPath, addShape(pPath->pNative));
    return pPath;
}

}  // namespace

// ---- drawing scopes

CZaraGraphicsManagerGdiPlus::DrawScope::DrawScope(CZaraGraphicsManagerGdiPlus& manager, const CZaraBrush& brush,
                                                  const CZaraRect* pBounds, BOOL bOpacity)
    : m_brush(const_cast<CZaraBrush&>(brush)),
      m_dSavedOpacity(brush.GetOpacity()),
      m_bOpacityChanged(FALSE),
      m_pBrush(NULL),
      m_pOwnedBrush(NULL),
      m_pGuard(NULL)
{
    // A negative global opacity means that none is set. Otherwise the caller's brush itself is
    // changed for the life of the scope, in spite of its const: a global 0.5 on a brush at 0.8
    // paints at 0.4. A second scope on the same brush while this one lives would multiply again.
    const double g = manager.GetGlobalOpacity();
    if (bOpacity && g >= 0.0) {
        m_brush.SetOpacity(g * m_dSavedOpacity);
        m_bOpacityChanged = TRUE;
    }
    // A radial gradient of stops is drawn from a texture of its colours: not
    // every GDI+ draws a path gradient under a transform with a preset blend.
    // The brush's own native gradient serves where no bounds are known.
    const CZaraBrush& paint = manager.PaintBrush(brush);
    // The special paints are tried in turn before the brush's own native one. Each makes a brush
    // owned by this scope and returns at once; when that brush cannot be had, control falls
    // through to the next way. Without bounds none of them applies.
    if (pBounds != NULL && zara::IsRadialStopGradient(paint)) {
        m_pOwnedBrush = manager.CreateStopGradientTexture(manager.PaintBrush(brush), *pBounds);
        if (m_pOwnedBrush != NULL) {
            m_pBrush = m_pOwnedBrush;
            return;
        }
    }
    // Such a gradient is painted as a solid brush in the colour of its last stop; with three stops
    // that is stops[2]. The index relies on IsPointLineGradient accepting only a paint that has
    // stops.
    if (pBounds != NULL && manager.IsPointLineGradient(paint, *pBounds)) {
        const CZaraBrushGradientStops& stops = paint.GetGradientStops();
        m_pOwnedBrush = zara::NewGdiplusSolidBrush(
            ColorToARGB(stops[stops.GetSize() - 1].color, paint.GetOpacity()));
        if (m_pOwnedBrush != NULL && m_pOwnedBrush->pNative != NULL) {
            m_pBrush = m_pOwnedBrush;
            return;
        }
        // A record may exist without a native brush, so it has to be freed even on failure. The
        // pointer is cleared because a later branch may assign it again and the destructor deletes
        // whatever it still holds.
        zara::DeleteGdiplusObject(m_pOwnedBrush);
        m_pOwnedBrush = NULL;
    }
    // A line gradient that keeps its end colours beyond its ends is made for
    // this drawing over the whole run it reaches.
    double dSpanStart = 0.0;
    // 0 and 1 stand for the gradient's own two ends. LinePadSpan receives both by reference, and
    // the span it leaves here is used for making the brush and again for preparing it; the two
    // calls must agree.
    double dSpanEnd = 1.0;
    if (pBounds != NULL && manager.LinePadSpan(paint, *pBounds, dSpanStart, dSpanEnd)) {
        m_pOwnedBrush = manager.CreateGradientBrush(paint, dSpanStart, dSpanEnd);
        if (m_pOwnedBrush != NULL && m_pOwnedBrush->pNative != NULL) {
            m_pBrush = m_pOwnedBrush;
            // No transform guard is needed here: this brush belongs to the scope and is deleted
            // with it, so what PrepareBrush sets on it cannot reach a later drawing.
            manager.PrepareBrush(paint, m_pBrush, *pBounds, dSpanStart, dSpanEnd);
            return;
        }
        zara::DeleteGdiplusObject(m_pOwnedBrush);
        m_pOwnedBrush = NULL;
    }
    // The native brush lives in its record in the brush painted with.
    if (manager.CreateBrush(brush) == NULL)
        return;
    // CreateBrush is called to have the native brush made and to learn whether that worked; the
    // record itself is read from the paint. On failure Brush() stays NULL, which the drawing
    // methods notice by testing it or the pen made from it.
    m_pBrush = const_cast<zara::GdiplusBrush*>(BrushRecord(paint));
    if (m_pBrush != NULL && pBounds != NULL) {
        // This brush stays with the paint after the drawing, so the guard is set up before
        // PrepareBrush touches it and is held until the scope ends. Preparing first would leave
        // the guard with the state already altered.
        m_pGuard = new GdiPlusTransformGuard(m_pBrush);
        manager.PrepareBrush(paint, m_pBrush, *pBounds);
    }
}

// Undoes the constructor. The guard goes first because it refers to the brush, and the opacity is
// put back from the saved value instead of being divided out, which a global opacity of 0 would
// make impossible.
CZaraGraphicsManagerGdiPlus::DrawScope::~DrawScope()
{
    delete m_pGuard;
    zara::DeleteGdiplusObject(m_pOwnedBrush);
    if (m_bOpacityChanged)
        m_brush.SetOpacity(m_dSavedOpacity);
}

// Deletes the pen record handed to the scope, which may be NULL: DrawLine wraps its re-phased pen
// like this even when no such pen was needed.
CZaraGraphicsManagerGdiPlus::PenScope::~PenScope()
{
    zara::DeleteGdiplusPen(m_pPen);
}

// ---- lines

namespace {

// A line from ptStart cut to the range from `from` on: a dashed pen goes on
// where the whole line's pattern got to (pPhased, deleted by the caller;
// NULL for the pen as it is). false when the rest of the line lies in a gap.
bool PhaseCutLine(const CZaraPoint& ptStart, CZaraPoint& from, const CZaraPoint& to, zara::GdiplusPen* pPen,
                  zara::GdiplusPen*& pPhased)
{
    // Cleared at the start so that the caller can wrap or ignore it on each way out, including the
    // early return for a line whose start was not cut.
    pPhased = NULL;
    // The length cut off in front of the visible part, which is how far the dash pattern has
    // already run. A line from (0,0) whose cut start is (300,400) has used up 500 units of it.
    const double dRun = std::hypot(from.x - ptStart.x, from.y - ptStart.y);
    if (!(dRun > 0.0))
        return true;
    double dSkip = 0.0;
    // Besides the re-phased pen this gives dSkip, the distance from the cut start that still lies
    // in a gap. At zero the pattern can be taken up right at the cut start.
    pPhased = zara::gdiplus_dashes::PenAtPhase(pPen, dRun, dSkip);
    if (!(dSkip > 0.0))
        return true;
    const double dLeft = std::hypot(to.x - from.x, to.y - from.y);
    // Written as a negated comparison so that a gap exactly as long as the rest, or a rest of no
    // length, also ends here. The divisions by dLeft below therefore have a positive divisor.
    if (!(dSkip < dLeft)) {
        zara::DeleteGdiplusPen(pPhased);
        pPhased = NULL;
        return false;
    }
    // Moves the start along the line to the end of the gap: with a skip of 5 on the way from (0,0)
    // to (100,0) it becomes (5,0). dLeft was measured before the move, so both coordinates use the
    // same proportion.
    from.x += (to.x - from.x) * dSkip / dLeft;
    from.y += (to.y - from.y) * dSkip / dLeft;
    return true;
}

}  // namespace

// Draws one line in a fixed order: cut it to the range, take up the dash pattern at the cut,
// convert to float, then stroke. Points that are not finite are refused first, since neither the
// cut nor the conversion could give them a place.
void CZaraGraphicsManagerGdiPlus::DrawLine(const CZaraPoint& pt1, const CZaraPoint& pt2, const CZaraBrush& brush,
                                           double dWidth, const CZaraStrokeStyle* pStyle)
{
    if (m_pGraphics == NULL || !zara::IsPaintableBrush(brush) || !zara::IsFinitePoint(pt1) ||
        !zara::IsFinitePoint(pt2))
        return;
    const CZaraRect bounds(pt1.x, pt1.y, pt2.x, pt2.y);
    DrawScope scope(*this, brush, &bounds);
    // Declared after the scope and so destroyed before it: the pen goes while the brush it was
    // made from still exists. The other stroking methods keep the same order.
    PenScope pen(MakePen(scope.Brush(), dWidth, pStyle));
    if (pen.Pen() == NULL)
        return;
    // Snapping is for lines that run almost straight across or down. From (10,5) to (200,5.05) the
    // ends differ by 0.05 in y and are snapped; a diagonal would be bent by it. The test uses the
    // points as given, before the cut changes them.
    const BOOL bSnap = SnapLinesToPixels && (std::fabs(pt1.x - pt2.x) < 0.1 || std::fabs(pt1.y - pt2.y) < 0.1);
    CZaraPoint from = pt1;
    CZaraPoint to = pt2;
    zara::GdiplusPen* pPhased = NULL;
    // The cut has to come first, because PhaseCutLine measures how far `from` has moved away from
    // pt1. When it answers false it has already freed and cleared pPhased, so returning here
    // leaves nothing behind.
    if (!CutToRange(from, to) || !PhaseCutLine(pt1, from, to, pen.Record(), pPhased))
        return;
    const PenScope phased(pPhased);
    const Gdiplus::PointF a = ToPointF(from.x, from.y, bSnap);
    const Gdiplus::PointF b = ToPointF(to.x, to.y, bSnap);
    const Gdiplus::PointF ends[2] = {a, b};
    // Takes the re-phased pen where there is one, else the plain one. Both belong to PenScopes
    // declared earlier and outlive this object. The last argument is false for an open line;
    // DrawRectangle passes true for its four corners.
    const zara::gdiplus_dashes::PenForStroke dashed(m_pGraphics, pPhased != NULL ? pPhased : pen.Record(), ends, 2,
                                                    false);
    KeepGraphics(gpf::GdipDrawLine(GetGraphics(), dashed.Pen(), a.X, a.Y, b.X, b.Y));
}

// Strokes the run as separate lines between neighbouring points. There are thus no joins at the
// corners, and the dash pattern starts afresh at each point. The scope gets no bounds, so a
// gradient is painted with the brush's own native one, unprepared.
void CZaraGraphicsManagerGdiPlus::DrawLines(const CZaraPointsArray& arPoints, const CZaraBrush& brush,
                                            double dWidth, const CZaraStrokeStyle* pStyle)
{
    if (m_pGraphics == NULL || !zara::IsPaintableBrush(brush) || arPoints.GetSize() < 2 ||
        !zara::AreFinitePoints(arPoints))
        return;
    DrawScope scope(*this, brush, NULL);
    PenScope pen(MakePen(scope.Brush(), dWidth, pStyle));
    if (pen.Pen() == NULL)
        return;
    for (INT_PTR i = 0; i + 1 < arPoints.GetSize(); ++i) {
        CZaraPoint from = arPoints[i];
        CZaraPoint to = arPoints[i + 1];
        zara::GdiplusPen* pPhased = NULL;
        // A part that lies out of range or wholly in a gap is passed over with continue, since a
        // later part of the run may still show.
        if (!CutToRange(from, to) || !PhaseCutLine(arPoints[i], from, to, pen.Record(), pPhased))
            continue;
        // Lives for one pass of the loop, so a pen re-phased for this part is freed before the
        // next part makes its own.
        const PenScope phased(pPhased);
        const Gdiplus::PointF a = ToPointF(from.x, from.y);
        const Gdiplus::PointF b = ToPointF(to.x, to.y);
        const Gdiplus::PointF ends[2] = {a, b};
        const zara::gdiplus_dashes::PenForStroke dashed(m_pGraphics, pPhased != NULL ? pPhased : pen.Record(), ends,
                                                        2, false);
        KeepGraphics(gpf::GdipDrawLine(GetGraphics(), dashed.Pen(), a.X, a.Y, b.X, b.Y));
    }
}

// Marks each point with an upright cross. The arms reach dSize to either side, so a size of 10
// gives a cross 20 wide. The stroke style is not used.
void CZaraGraphicsManagerGdiPlus::DrawScatter(const CZaraPointsArray& arPoints, const CZaraBrush& brush,
                                              double dSize, const CZaraStrokeStyle*)
{
    if (m_pGraphics == NULL || !zara::IsPaintableBrush(brush) || arPoints.GetSize() < 1 ||
        !zara::AreFinitePoints(arPoints) || !zara::IsFiniteValue(dSize))
        return;
    DrawScope scope(*this, brush, NULL);
    // The stroke is a quarter of the size but at least 1 unit: size 10 gives 2.5, while size 2
    // would give 0.5 and is raised to 1, so that small marks do not fade away.
    const double dPen = dSize * 0.25;
    PenScope pen(MakePen(scope.Brush(), dPen < 1.0 ? 1.0 : dPen, NULL));
    if (pen.Pen() == NULL)
        return;
    for (INT_PTR i = 0; i < arPoints.GetSize(); ++i) {
        const CZaraPoint& pt = arPoints[i];
        const CZaraPoint arms[2][2] = {{CZaraPoint(pt.x - dSize, pt.y), CZaraPoint(pt.x + dSize, pt.y)},
                                       {CZaraPoint(pt.x, pt.y - dSize), CZaraPoint(pt.x, pt.y + dSize)}};
        for (const auto& arm : arms) {
            // Cut like a line: holding each end alone would turn a far arm.
            CZaraPoint from = arm[0];
            CZaraPoint to = arm[1];
            if (!CutToRange(from, to))
                continue;
            const Gdiplus::PointF a = ToPointF(from.x, from.y);
            const Gdiplus::PointF b = ToPointF(to.x, to.y);
            KeepGraphics(gpf::GdipDrawLine(GetGraphics(), pen.Pen(), a.X, a.Y, b.X, b.Y));
        }
    }
}

// ---- rectangles, ellipses and arcs

zara::GdiplusPath* CZaraGraphicsManagerGdiPlus::RoundedRectPath(const CZaraRoundedRect& rrect, BOOL bHold) const
{
    // NULL tells callers that there is nothing to draw, be it for values that are not finite or
    // for a path that could not be made. A path returned belongs to the caller.
    if (!zara::IsFiniteRect(rrect.rect) || !zara::AreFinite({rrect.radiusX, rrect.radiusY}))
        return NULL;
    const Gdiplus::RectF r = ToRectF(rrect.rect, FALSE, bHold);
    return zara::AddRoundedRectToPath(r.X, r.Y, r.Width, r.Height, static_cast<float>(rrect.radiusX),
                                      static_cast<float>(rrect.radiusY));
}

// Strokes the outline by one of three ways: as a path with its seam in the top side, by GDI+'s own
// rectangle call, or, beyond the device range, as a path handed to StrokeCutShape.
void CZaraGraphicsManagerGdiPlus::DrawRectangle(const CZaraRect& rect, const CZaraBrush& brush, double dWidth,
                                                const CZaraStrokeStyle* pStyle)
{
    if (m_pGraphics == NULL || !zara::IsPaintableBrush(brush) || !zara::IsFiniteRect(rect))
        return;
    DrawScope scope(*this, brush, &rect);
    PenScope pen(MakePen(scope.Brush(), dWidth, pStyle));
    if (pen.Pen() == NULL)
        return;
    const Gdiplus::RectF r = ToRectF(rect, SnapRectanglesToPixels, FALSE);
    const Gdiplus::PointF corners[4] = {{r.X, r.Y}, {r.X + r.Width, r.Y}, {r.X + r.Width, r.Y + r.Height},
                                        {r.X, r.Y + r.Height}};
    // GDI+ under Wine leaves a notch where a figure closes: a solid outline
    // closes half way along its top side, inside a straight stroke, as
    // closed geometries do. A dashed one keeps its pattern's start at the
    // first corner.
    const auto outline = [&](Gdiplus::GpPath* pPath) {
        // For a rectangle at (10,10), 20 wide and 10 high, this runs (20,10), (30,10), (30,20),
        // (10,20), (10,10); closing the figure then draws the left half of the top side back to
        // (20,10).
        const Gdiplus::PointF seamed[5] = {{r.X + r.Width / 2.0f, r.Y}, corners[1], corners[2], corners[3],
                                           corners[0]};
        Gdiplus::DashStyle dash = Gdiplus::DashStyleSolid;
        zara::KeepStatus(pen.Record(), gpf::GdipGetPenDashStyle(pen.Pen(), &dash));
        // With a width of zero the half-way point would coincide with the first corner, so the
        // seam would gain nothing and the plain corners are used.
        const Gdiplus::GpStatus status = dash == Gdiplus::DashStyleSolid && r.Width > 0.0f
                                             ? gpf::GdipAddPathLine2(pPath, seamed, 5)
                                             : gpf::GdipAddPathLine2(pPath, corners, 4);
        // ShapePath keeps the single status returned here, so a failure to add the points is
        // reported as it is and the figure is closed only after they went in.
        return status != Gdiplus::Ok ? status : gpf::GdipClosePathFigure(pPath);
    };
    // The range test has three outcomes, which the other shapes handle in the same way: within
    // range the shape is drawn directly, beyond it but finite it goes as a path to be cut, and
    // where the float conversion gave no finite values nothing is drawn.
    BOOL bFinite = TRUE;
    if (!IsWithinRange(r, bFinite)) {
        if (bFinite)
            StrokeCutShape(ShapePath(outline), pen.Record());
        return;
    }
    // Made after the range test because it serves the direct drawing alone; the cut shape above is
    // given the pen as it came from MakePen.
    const zara::gdiplus_dashes::PenForStroke dashed(m_pGraphics, pen.Record(), corners, 4, true);
    Gdiplus::DashStyle dash = Gdiplus::DashStyleSolid;
    zara::KeepStatus(dashed.Record(), gpf::GdipGetPenDashStyle(dashed.Pen(), &dash));
    // The dash style is asked of the pen really used for the stroke, which need not be the one
    // MakePen returned. pPath stays NULL for a dashed stroke, for a rectangle without width, or
    // when no path can be had.
    zara::GdiplusPath* pPath =
        dash == Gdiplus::DashStyleSolid && r.Width > 0.0f ? MadePath(zara::NewGdiplusPath()) : NULL;
    if (pPath != NULL) {
        const Gdiplus::PointF seamed[5] = {{r.X + r.Width / 2.0f, r.Y}, corners[1], corners[2], corners[3],
                                           corners[0]};
        zara::KeepStatus(pPath, gpf::GdipAddPathLine2(pPath->pNative, seamed, 5));
        zara::KeepStatus(pPath, gpf::GdipClosePathFigure(pPath->pNative));
        KeepGraphics(gpf::GdipDrawPath(GetGraphics(), dashed.Pen(), pPath->pNative));
        zara::DeleteGdiplusPath(pPath);
        return;
    }
    // Reached in those three cases. This call starts at the top left corner, so a dashed pattern
    // begins there.
    KeepGraphics(gpf::GdipDrawRectangle(GetGraphics(), dashed.Pen(), r.X, r.Y, r.Width, r.Height));
}

// Fills the part of the rectangle that can show. The scope gets the whole rectangle as bounds,
// before the cut, so a gradient keeps its place and is not squeezed into the visible part.
void CZaraGraphicsManagerGdiPlus::FillRectangle(const CZaraRect& rect, const CZaraBrush& brush)
{
    if (m_pGraphics == NULL || !zara::IsPaintableBrush(brush) || !zara::IsFiniteRect(rect))
        return;
    // A bevel is painted by other fills, so no scope is opened and the opacity is handled by hand:
    // the global value is multiplied into the brush here and put back together with the global one
    // before returning.
    if (brush.GetGradientType() == CZaraBrush::GRADIENT_BEVEL) {
        const double g = GetGlobalOpacity();
        const double dSaved = brush.GetOpacity();
        if (g >= 0.0)
            const_cast<CZaraBrush&>(brush).SetOpacity(g * dSaved);
        // The bevel's own fills must not apply the global opacity again.
        SetGlobalOpacity(-1.0);
        DrawBeveledRectangle(rect, brush, 3, FALSE);
        // g is restored even when it was negative; the brush is restored under the same condition
        // under which it was changed above.
        SetGlobalOpacity(g);
        if (g >= 0.0)
            const_cast<CZaraBrush&>(brush).SetOpacity(dSaved);
        return;
    }
    DrawScope scope(*this, brush, &rect);
    if (scope.Brush() == NULL)
        return;
    // Cutting comes before the range test, so that a rectangle far larger than the target usually
    // ends up within range and can take the plain fill.
    const Gdiplus::RectF r = CutToVisible(ToRectF(rect, FALSE, FALSE));
    // Catches the empty rectangle that CutToVisible returns when nothing shows, and also one that
    // had no positive size to begin with.
    if (!(r.Width > 0.0f && r.Height > 0.0f))
        return;
    BOOL bFinite = TRUE;
    if (IsWithinRange(r, bFinite))
        KeepGraphics(gpf::GdipFillRectangle(GetGraphics(), scope.Brush(), r.X, r.Y, r.Width, r.Height));
    else if (bFinite)
        FillCutShape(ShapePath([&](Gdiplus::GpPath* p) { return gpf::GdipAddPathRectangle(p, r.X, r.Y, r.Width, r.Height); }),
                     scope.Brush());
}

Gdiplus::RectF CZaraGraphicsManagerGdiPlus::CutToVisible(const Gdiplus::RectF& rect) const
{
    // GDI+ drops a fill whose device coordinates leave the int range (a
    // large scale on coordinates fine by themselves): what lies beyond the
    // DC's clip box never shows, so it is cut off first, two pixels out so
    // that the edges blend as before.
    CDC* pTarget = GetTargetDC();
    // The cut is only an aid: when there is no target DC, the clip box cannot be had or the
    // transform does not suit, the rectangle is returned unchanged and the fill goes ahead with
    // it.
    RECT rcBox = {};
    if (pTarget == NULL || ::GetClipBox(pTarget->GetSafeHdc(), &rcBox) == ERROR)
        return rect;
    zara::GdiplusMatrix* pWorld = zara::NewGdiplusMatrix();
    // The elements are two for x, two for y and then the offset. m[1] and m[2] have to be zero,
    // because under a turn or shear the clip box is no upright rectangle in world coordinates;
    // m[0] and m[3] must not be zero, as they divide below.
    float m[6] = {1, 0, 0, 1, 0, 0};
    const bool bAxes = pWorld != NULL && pWorld->pNative != NULL &&
                       KeepGraphics(gpf::GdipGetWorldTransform(GetGraphics(), pWorld->pNative)) == Gdiplus::Ok &&
                       zara::KeepStatus(pWorld, gpf::GdipGetMatrixElements(pWorld->pNative, m)) == Gdiplus::Ok &&
                       m[1] == 0.0f && m[2] == 0.0f && m[0] != 0.0f && m[3] != 0.0f;
    zara::DeleteGdiplusMatrix(pWorld);
    if (!bAxes)
        return rect;
    // The clip box, two pixels out, in world coordinates.
    const double x0 = (rcBox.left - 2.0 - m[4]) / m[0], x1 = (rcBox.right + 2.0 - m[4]) / m[0];
    // Undoes the transform: with a clip box from 0 to 600, a scale of 2 and an offset of 100, y
    // runs from (0 - 2 - 100) / 2 = -51 to (600 + 2 - 100) / 2 = 251.
    const double y0 = (rcBox.top - 2.0 - m[5]) / m[3], y1 = (rcBox.bottom + 2.0 - m[5]) / m[3];
    // A negative scale mirrors the axis and swaps the two limits, hence the inner min and max. The
    // work is done in double so that adding a large position and size loses less than it would in
    // float.
    const double l = std::max<double>(rect.X, std::min(x0, x1));
    const double t = std::max<double>(rect.Y, std::min(y0, y1));
    const double r = std::min<double>(static_cast<double>(rect.X) + rect.Width, std::max(x0, x1));
    const double b = std::min<double>(static_cast<double>(rect.Y) + rect.Height, std::max(y0, y1));
    // Nothing in common with the clip box: the zero rectangle tells FillRectangle to draw nothing.
    if (!(r > l && b > t))
        return Gdiplus::RectF(0.0f, 0.0f, 0.0f, 0.0f);
    return Gdiplus::RectF(static_cast<float>(l), static_cast<float>(t), static_cast<float>(r - l),
                          static_cast<float>(b - t));
}

// Fills the batch as one path with a single GDI+ fill, for plain colours.
void CZaraGraphicsManagerGdiPlus::FillRects(const RECT* pRects, int nCount, const CZaraBrush& brush)
{
    if (m_pGraphics == NULL || pRects == NULL || nCount <= 0 || !zara::IsPaintableBrush(brush))
        return;
    // Gradients and images are left to the base class: the scope below is opened without bounds
    // and so does not prepare a brush that has to be fitted to its shape.
    if (brush.GetGradientType() != CZaraBrush::GRADIENT_NONE || !brush.GetImage().IsEmpty()) {
        CZaraGraphicsManager::FillRects(pRects, nCount, brush);
        return;
    }
    DrawScope scope(*this, brush, NULL);
    zara::GdiplusPath* pPath = scope.Brush() != NULL ? MadePath(zara::NewGdiplusPath()) : NULL;
    if (pPath == NULL)
        return;
    // GDI+ paths start in alternate mode, where the overlap of two rectangles would be left out as
    // a hole. With winding, rectangles running the same way fill as one area, and a translucent
    // brush covers an overlap once.
    zara::KeepStatus(pPath, gpf::GdipSetPathFillMode(pPath->pNative, Gdiplus::FillModeWinding));
    // World corners: rectangles reaching beyond the device range are cut
    // there as polygons, which keep their outline under any turn.
    std::vector<Gdiplus::RectF> rects(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i)
        rects[static_cast<size_t>(i)] = ToRectF(CZaraRect(pRects[i]), FALSE, FALSE);
    zara::KeepStatus(pPath, gpf::GdipAddPathRectangles(pPath->pNative, rects.data(), nCount));
    // The path is handed over here and is not deleted afterwards by this method.
    FillCutShape(pPath, scope.Brush());
}

// One image of the block, drawn pixel for pixel: GDI+ pays per call about
// as much as for the box it covers, so the colours of a batch go together.
BOOL CZaraGraphicsManagerGdiPlus::FillIndexedPixels(const RECT& rcBlock, const uint16_t* pIndices, int nStride,
                                                    const CZaraBrush* const* ppBrushes, int nBrushes)
{
    // FALSE from this method means that the block still has to be painted some other way; up to
    // the draw call nothing has reached the target.
    const int cx = rcBlock.right - rcBlock.left;
    const int cy = rcBlock.bottom - rcBlock.top;
    if (m_pGraphics == NULL || pIndices == NULL || ppBrushes == NULL || cx <= 0 || cy <= 0 || IsShadowMode())
        return FALSE;
    // Entry 0 stays fully transparent and brush i sits at entry i + 1, so an index of 0 in the
    // block means no paint and an index of 3 means ppBrushes[2].
    std::vector<Gdiplus::ARGB> palette(static_cast<size_t>(nBrushes) + 1, 0);
    for (int i = 0; i < nBrushes; ++i) {
        const CZaraBrush* pBrush = ppBrushes[i];
        if (pBrush == NULL || pBrush->GetGradientType() != CZaraBrush::GRADIENT_NONE || !pBrush->GetImage().IsEmpty())
            return FALSE;
        palette[static_cast<size_t>(i) + 1] = ColorToARGB(pBrush->GetColor(), pBrush->GetOpacity());
        // Opaque colours only: the bitmap below is in premultiplied format, and with an alpha of
        // 255 a colour is the same premultiplied or not. Fully transparent 0 is valid in it as
        // well.
        if ((palette[static_cast<size_t>(i) + 1] >> 24) != 0xFF)
            return FALSE;
    }
    // The buffer is a member, so that repeated blocks reuse its memory. It grows to the largest
    // block and is released below above 2,097,152 pixels: 1920 by 1080 is 2,073,600 and is kept,
    // 2560 by 1440 is not. Old contents do no harm, because the loop writes each pixel of the
    // block.
    std::vector<Gdiplus::ARGB>& pixels = m_arIndexedImage;
    if (pixels.size() < static_cast<size_t>(cx) * cy)
        pixels.resize(static_cast<size_t>(cx) * cy);
    for (int y = 0; y < cy; ++y) {
        // nStride counts indices, not bytes, and may exceed the width of the block. The product is
        // formed in INT_PTR so that it does not overflow an int on 64-bit builds.
        const uint16_t* pRow = pIndices + static_cast<INT_PTR>(y) * nStride;
        Gdiplus::ARGB* pOut = &pixels[static_cast<size_t>(y) * cx];
        // An index beyond the last brush is treated like 0 and leaves its pixel transparent, so
        // the palette is not read past its end.
        for (int x = 0; x < cx; ++x)
            pOut[x] = pRow[x] <= nBrushes ? palette[pRow[x]] : 0;
    }
    // The bitmap is laid over the vector's own memory, at 4 bytes a pixel, so the vector must be
    // neither resized nor released until the bitmap has been deleted below.
    zara::GdiplusImage* pBitmap =
        zara::NewGdiplusBitmap(cx, cy, cx * 4, PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(pixels.data()));
    if (pBitmap == NULL || pBitmap->pNative == NULL) {
        zara::DeleteGdiplusObject(pBitmap);
        return FALSE;
    }
    // The starting values are GDI+'s defaults, so that something sensible is put back even if one
    // of the queries fails.
    Gdiplus::InterpolationMode oldInterpolation = Gdiplus::InterpolationModeDefault;
    Gdiplus::PixelOffsetMode oldOffset = Gdiplus::PixelOffsetModeDefault;
    Gdiplus::CompositingMode oldCompositing = Gdiplus::CompositingModeSourceOver;
    KeepGraphics(gpf::GdipGetInterpolationMode(GetGraphics(), &oldInterpolation));
    KeepGraphics(gpf::GdipGetPixelOffsetMode(GetGraphics(), &oldOffset));
    KeepGraphics(gpf::GdipGetCompositingMode(GetGraphics(), &oldCompositing));
    // Nearest neighbour with the half-pixel offset puts one image pixel on one target pixel,
    // without mixing in neighbours or shifting the block by half a pixel.
    KeepGraphics(gpf::GdipSetInterpolationMode(GetGraphics(), Gdiplus::InterpolationModeNearestNeighbor));
    KeepGraphics(gpf::GdipSetPixelOffsetMode(GetGraphics(), Gdiplus::PixelOffsetModeHalf));
    // Source-over lets the transparent pixels keep what is already on the target; copying would
    // wipe it out.
    KeepGraphics(gpf::GdipSetCompositingMode(GetGraphics(), Gdiplus::CompositingModeSourceOver));
    // The status is held back here because the settings must be restored whether or not the image
    // was drawn.
    const Gdiplus::GpStatus status = KeepGraphics(gpf::GdipDrawImageRectRectI(
        GetGraphics(), pBitmap->pNative, rcBlock.left, rcBlock.top, cx, cy, 0, 0, cx, cy, Gdiplus::UnitPixel, NULL, NULL, NULL));
    KeepGraphics(gpf::GdipSetInterpolationMode(GetGraphics(), oldInterpolation));
    KeepGraphics(gpf::GdipSetPixelOffsetMode(GetGraphics(), oldOffset));
    KeepGraphics(gpf::GdipSetCompositingMode(GetGraphics(), oldCompositing));
    zara::DeleteGdiplusObject(pBitmap);
    // A block of a very large target is not kept.
    if (pixels.size() > 2u * 1024 * 1024)
        std::vector<Gdiplus::ARGB>().swap(pixels);
    return status == Gdiplus::Ok;
}

// Gives the visible area in whole units, and TRUE only when one world unit is exactly one pixel on
// the pixel grid. rcBounds is written on success alone.
BOOL CZaraGraphicsManagerGdiPlus::GetWholePixelBounds(RECT& rcBounds) const
{
    // A scale ratio of zero or less counts as no scaling, like 1.
    if (m_pGraphics == NULL || IsShadowMode() || (GetScaleRatio() > 0.0 && GetScaleRatio() != 1.0))
        return FALSE;
    zara::GdiplusMatrix* pMatrix = zara::NewGdiplusMatrix();
    if (pMatrix == NULL || pMatrix->pNative == NULL) {
        zara::DeleteGdiplusMatrix(pMatrix);
        return FALSE;
    }
    Gdiplus::REAL m[6] = {};
    // The transform may shift but do nothing else, and the shift must be whole: an offset of 12
    // passes, 12.5 does not, as world edges would then fall inside pixels.
    const BOOL bPlain = KeepGraphics(gpf::GdipGetWorldTransform(GetGraphics(), pMatrix->pNative)) == Gdiplus::Ok &&
                        zara::KeepStatus(pMatrix, gpf::GdipGetMatrixElements(pMatrix->pNative, m)) == Gdiplus::Ok &&
                        m[0] == 1.0f && m[1] == 0.0f && m[2] == 0.0f && m[3] == 1.0f && m[4] == std::floor(m[4]) &&
                        m[5] == std::floor(m[5]);
    zara::DeleteGdiplusMatrix(pMatrix);
    Gdiplus::Unit unit = Gdiplus::UnitPixel;
    Gdiplus::REAL scale = 1.0f;
    KeepGraphics(gpf::GdipGetPageUnit(GetGraphics(), &unit));
    KeepGraphics(gpf::GdipGetPageScale(GetGraphics(), &scale));
    Gdiplus::Rect rc;
    if (!bPlain || (unit != Gdiplus::UnitPixel && unit != Gdiplus::UnitDisplay) || scale != 1.0f ||
        KeepGraphics(gpf::GdipGetVisibleClipBoundsI(GetGraphics(), &rc)) != Gdiplus::Ok || rc.Width <= 0 ||
        rc.Height <= 0)
        return FALSE;
    // Turns position and size into a RECT, whose right and bottom lie just outside: an X of 10
    // with a width of 5 gives a right of 15. The values are in world coordinates, thus without the
    // transform's offset.
    rcBounds = {rc.X, rc.Y, rc.X + rc.Width, rc.Y + rc.Height};
    return TRUE;
}

// Builds the path first, which also weeds out values that are not finite before the brush is
// touched.
void CZaraGraphicsManagerGdiPlus::DrawRoundedRectangle(const CZaraRoundedRect& rrect, const CZaraBrush& brush,
                                                       double dWidth, const CZaraStrokeStyle* pStyle)
{
    zara::GdiplusPath* pPath =
        m_pGraphics != NULL && zara::IsPaintableBrush(brush) ? RoundedRectPath(rrect, FALSE) : NULL;
    if (pPath == NULL)
        return;
    DrawScope scope(*this, brush, &rrect.rect);
    PenScope pen(MakePen(scope.Brush(), dWidth, pStyle));
    // Unlike in DrawRectangle there is no early return for a missing pen: the path already exists,
    // and a return here would have to delete it first.
    StrokeCutShape(pPath, pen.Record());
}

void CZaraGraphicsManagerGdiPlus::FillRoundedRectangle(const CZaraRoundedRect& rrect, const CZaraBrush& brush)
{
    zara::GdiplusPath* pPath =
        m_pGraphics != NULL && zara::IsPaintableBrush(brush) ? RoundedRectPath(rrect, FALSE) : NULL;
    if (pPath == NULL)
        return;
    // Leaves before any brush is made for a shape that lies far off the target. The path was not
    // handed on, so it has to be deleted here.
    if (zara::gdiplus_curves::IsFarOffDevice(m_pGraphics, ToRectF(rrect.rect, FALSE, FALSE))) {
        zara::DeleteGdiplusPath(pPath);
        return;
    }
    DrawScope scope(*this, brush, &rrect.rect);
    FillCutShape(pPath, scope.Brush());
}

void CZaraGraphicsManagerGdiPlus::DrawEllipse(const CZaraEllipse& ellipse, const CZaraBrush& brush, double dWidth,
                                              const CZaraStrokeStyle* pStyle)
{
    // The radii are tested as not greater than zero, so an ellipse flattened to a line draws
    // nothing, neither here nor in FillEllipse and DrawArc.
    if (m_pGraphics == NULL || !zara::IsPaintableBrush(brush) || !zara::IsFiniteEllipse(ellipse) ||
        !(ellipse.radiusX > 0.0) || !(ellipse.radiusY > 0.0))
        return;
    const CZaraRect bounds = ellipse.GetBoundsRect();
    DrawScope scope(*this, brush, &bounds);
    PenScope pen(MakePen(scope.Brush(), dWidth, pStyle));
    if (pen.Pen() == NULL)
        return;
    const Gdiplus::RectF r = ToRectF(bounds, FALSE, FALSE);
    BOOL bFinite = TRUE;
    if (IsWithinRange(r, bFinite))
        zara::gdiplus_curves::DrawEllipse(m_pGraphics, pen.Record(), r);
    else if (bFinite)
        StrokeCutShape(ShapePath([&](Gdiplus::GpPath* p) { return gpf::GdipAddPathEllipse(p, r.X, r.Y, r.Width, r.Height); }),
                       pen.Record());
}

void CZaraGraphicsManagerGdiPlus::FillEllipse(const CZaraEllipse& ellipse, const CZaraBrush& brush)
{
    if (m_pGraphics == NULL || !zara::IsPaintableBrush(brush) || !zara::IsFiniteEllipse(ellipse) ||
        !(ellipse.radiusX > 0.0) || !(ellipse.radiusY > 0.0))
        return;
    const CZaraRect bounds = ellipse.GetBoundsRect();
    const Gdiplus::RectF r = ToRectF(bounds, FALSE, FALSE);
    // Tested ahead of the scope, so that an ellipse far off the target costs no native brush.
    if (zara::gdiplus_curves::IsFarOffDevice(m_pGraphics, r))
        return;
    DrawScope scope(*this, brush, &bounds);
    if (scope.Brush() == NULL)
        return;
    // An ellipse reaching beyond the device range is filled as its path cut there.
    const auto fill = [this](Gdiplus::GpBrush* pBrush, const Gdiplus::RectF& e) {
        BOOL bFinite = TRUE;
        if (IsWithinRange(e, bFinite))
            KeepGraphics(gpf::GdipFillEllipse(GetGraphics(), pBrush, e.X, e.Y, e.Width, e.Height));
        else if (bFinite)
            FillCutShape(
                ShapePath([&](Gdiplus::GpPath* p) { return gpf::GdipAddPathEllipse(p, e.X, e.Y, e.Width, e.Height); }),
                pBrush);
    };
    const CZaraBrush& painted = PaintBrush(brush);
    // A bevel is painted as two ellipses, the whole one and over it a smaller one that leaves a
    // rim showing; the order matters. When the first native brush is missing, the plain fill at
    // the end is used.
    if (painted.GetGradientType() == CZaraBrush::GRADIENT_BEVEL && NativeBrush(painted, 3) != NULL) {
        fill(NativeBrush(painted, 3), r);
        // The rim is a twentieth of the smaller radius and the same on both axes: radii of 100 and
        // 40 give 2, so the inner ellipse has 98 and 38.
        const double d = 0.05 * std::min(ellipse.radiusX, ellipse.radiusY);
        fill(NativeBrush(painted, 1),
             ToRectF(CZaraEllipse(ellipse.point, ellipse.radiusX - d, ellipse.radiusY - d).GetBoundsRect(), FALSE,
                     FALSE));
        return;
    }
    fill(scope.Brush(), r);
}

// Strokes part of an ellipse. The bounds are those of the whole ellipse, so a gradient runs across
// all of it and the arc shows its share.
void CZaraGraphicsManagerGdiPlus::DrawArc(const CZaraEllipse& ellipse, double dStartAngle, double dFinishAngle,
                                          BOOL bIsClockwise, const CZaraBrush& brush, double dWidth,
                                          const CZaraStrokeStyle* pStyle)
{
    if (m_pGraphics == NULL || !zara::IsPaintableBrush(brush) || !zara::IsFiniteEllipse(ellipse) ||
        !zara::AreFinite({dStartAngle, dFinishAngle}) || !(ellipse.radiusX > 0.0) || !(ellipse.radiusY > 0.0))
        return;
    const CZaraRect bounds = ellipse.GetBoundsRect();
    DrawScope scope(*this, brush, &bounds, FALSE);
    PenScope pen(MakePen(scope.Brush(), dWidth, pStyle));
    if (pen.Pen() == NULL)
        return;
    float fStart = 0.0f;
    float fSweep = 0.0f;
    // Called without the large-arc flag: the two angles and the direction fix the sweep. From 0 to
    // 90 counterclockwise gives a start of 360 and a sweep of -90; equal angles give a sweep of
    // zero.
    ArcAngles(dStartAngle, dFinishAngle, bIsClockwise, fStart, fSweep);
    const Gdiplus::RectF r = ToRectF(bounds, FALSE, FALSE);
    BOOL bFinite = TRUE;
    if (IsWithinRange(r, bFinite))
        zara::gdiplus_curves::DrawArc(m_pGraphics, pen.Record(), r, fStart, fSweep);
    else if (bFinite)
        StrokeCutShape(ShapePath([&](Gdiplus::GpPath* p) {
                           return gpf::GdipAddPathArc(p, r.X, r.Y, r.Width, r.Height, fStart, fSweep);
                       }),
                       pen.Record());
}

// Finds the ellipse and the two angles from the end points and leaves the stroking to DrawArc,
// which also checks the brush. When ArcBetweenPoints finds no ellipse, nothing is drawn.
void CZaraGraphicsManagerGdiPlus::DrawArcBetweenPoints(const CZaraPoint& ptFrom, const CZaraPoint& ptTo,
                                                       const CZaraSize& radius, BOOL bIsClockwise,
                                                       BOOL bIsLargeArc, const CZaraBrush& brush, double dWidth,
                                                       const CZaraStrokeStyle* pStyle)
{
    if (m_pGraphics == NULL || !zara::IsFinitePoint(ptFrom) || !zara::IsFinitePoint(ptTo) ||
        !zara::AreFinite({radius.cx, radius.cy}))
        return;
    CZaraEllipse ellipse;
    double dStart = 0.0;
    double dFinish = 0.0;
    if (zara::ArcBetweenPoints(ptFrom, ptTo, radius, bIsClockwise, bIsLargeArc, ellipse, dStart, dFinish))
        DrawArc(ellipse, dStart, dFinish, bIsClockwise, brush, dWidth, pStyle);
}

// ---- geometries

void CZaraGraphicsManagerGdiPlus::AddGeometryToPath(zara::GdiplusPath* pRecord, const CZaraGeometry& geometry,
                                                    BOOL bSeamInLine)
{
    // Appends the geometry to the record's path by its runtime class; a class not listed adds
    // nothing. Coordinates go in without being held to the device range, since the path may be
    // kept and drawn later under another transform. HeldPath does the holding when the path is
    // used.
    Gdiplus::GpPath* pPath = pRecord->pNative;
    // Records the status of each step without stopping, so a refused piece does not keep the rest
    // of the shape from being added.
    const auto keep = [pRecord](Gdiplus::GpStatus status) { zara::KeepStatus(pRecord, status); };
    // Used for the classes whose outline can cross itself or hold several figures. The rectangle,
    // ellipse and rounded rectangle branches leave the path's mode as it is.
    const Gdiplus::FillMode fill = geometry.GetFillMode() == CZaraGeometry::FILL_WINDING
                                       ? Gdiplus::FillModeWinding
                                       : Gdiplus::FillModeAlternate;
    if (geometry.IsKindOf(RUNTIME_CLASS(CZaraRectangleGeometry))) {
        const Gdiplus::RectF r = ToRectF(static_cast<const CZaraRectangleGeometry&>(geometry).GetRect(), FALSE, FALSE);
        keep(gpf::GdipAddPathRectangle(pPath, r.X, r.Y, r.Width, r.Height));
    } else if (geometry.IsKindOf(RUNTIME_CLASS(CZaraEllipseGeometry))) {
        const Gdiplus::RectF r =
            ToRectF(static_cast<const CZaraEllipseGeometry&>(geometry).GetEllipse().GetBoundsRect(), FALSE, FALSE);
        keep(gpf::GdipAddPathEllipse(pPath, r.X, r.Y, r.Width, r.Height));
    } else if (geometry.IsKindOf(RUNTIME_CLASS(CZaraRoundedRectangleGeometry))) {
        // The corners' refusals leave the geometry's path short of them too.
        zara::GdiplusPath* pRounded =
            RoundedRectPath(static_cast<const CZaraRoundedRectangleGeometry&>(geometry).GetRoundedRect(), FALSE);
        if (pRounded != NULL) {
            keep(pRounded->status);
            keep(gpf::GdipAddPathPath(pPath, pRounded->pNative, FALSE));
            zara::DeleteGdiplusPath(pRounded);
        }
    } else if (geometry.IsKindOf(RUNTIME_CLASS(CZaraPolygonGeometry))) {
        const CZaraPolygonGeometry& polygon = static_cast<const CZaraPolygonGeometry&>(geometry);
        const CZaraPointsArray& pts = polygon.GetPoints();
        keep(gpf::GdipSetPathFillMode(pPath, fill));
        const INT_PTR n = pts.GetSize();
        // Points are joined by straight lines unless IsCurve is exactly 1; then the first point is
        // the start and each further three make one Bezier curve.
        if (polygon.IsCurve() != 1) {
            CArray<Gdiplus::PointF, const Gdiplus::PointF&> points;
            for (INT_PTR i = 0; i < n; ++i)
                points.Add(ToPointF(pts[i].x, pts[i].y, FALSE, FALSE));
            if (n > 0)
                keep(gpf::GdipAddPathLine2(pPath, points.GetData(), (INT)n));
        } else if (n > 0) {
            Gdiplus::PointF start = ToPointF(pts[0].x, pts[0].y, FALSE, FALSE);
            INT_PTR i = 1;
            // When the points run out inside a curve, the last one stands in for those lacking.
            // With 6 points the first curve takes 0 to 3 and the second starts at 3 with controls
            // 4 and 5 and ends at 5. A single point makes no curve.
            while (i < n) {
                const Gdiplus::PointF c1 = ToPointF(pts[i].x, pts[i].y, FALSE, FALSE);
                if (i < n - 1)
                    ++i;
                const Gdiplus::PointF c2 = ToPointF(pts[i].x, pts[i].y, FALSE, FALSE);
                if (i < n - 1)
                    ++i;
                const Gdiplus::PointF end = ToPointF(pts[i].x, pts[i].y, FALSE, FALSE);
                keep(gpf::GdipAddPathBezier(pPath, start.X, start.Y, c1.X, c1.Y, c2.X, c2.Y, end.X, end.Y));
                start = end;
                ++i;
            }
        }
        if (polygon.IsClosed())
            keep(gpf::GdipClosePathFigure(pPath));
    } else if (geometry.IsKindOf(RUNTIME_CLASS(CZaraSplineGeometry))) {
        const CZaraSplineGeometry& spline = static_cast<const CZaraSplineGeometry&>(geometry);
        const CZaraPointsArray& pts = spline.GetPoints();
        // The first point starts the figure and each curve takes three more: 7 points make 2
        // curves, and an eighth or ninth is ignored. An empty array gives -1 / 3, which is 0 in
        // integer division, so nothing is added.
        const INT_PTR n = (pts.GetSize() - 1) / 3;
        if (n > 0) {
            keep(gpf::GdipSetPathFillMode(pPath, fill));
            keep(gpf::GdipStartPathFigure(pPath));
            for (INT_PTR k = 0; k < n; ++k) {
                // Neighbouring curves share a point: the end of curve k, 3k + 3, is the start of
                // curve k + 1, so GDI+ joins them into one figure.
                const Gdiplus::PointF p0 = ToPointF(pts[3 * k].x, pts[3 * k].y, FALSE, FALSE);
                const Gdiplus::PointF p1 = ToPointF(pts[3 * k + 1].x, pts[3 * k + 1].y, FALSE, FALSE);
                const Gdiplus::PointF p2 = ToPointF(pts[3 * k + 2].x, pts[3 * k + 2].y, FALSE, FALSE);
                const Gdiplus::PointF p3 = ToPointF(pts[3 * k + 3].x, pts[3 * k + 3].y, FALSE, FALSE);
                keep(gpf::GdipAddPathBezier(pPath, p0.X, p0.Y, p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y));
            }
            if (spline.IsClosed())
                keep(gpf::GdipClosePathFigure(pPath));
        }
    } else if (geometry.IsKindOf(RUNTIME_CLASS(CZaraComplexGeometry))) {
        const CZaraComplexGeometry& complex = static_cast<const CZaraComplexGeometry&>(geometry);
        keep(gpf::GdipSetPathFillMode(pPath, fill));
        keep(gpf::GdipStartPathFigure(pPath));
        // Where the pen stands as the segments are walked. A segment stores its end but not its
        // start, so each branch has to leave its own end here for the next one.
        CZaraPoint current = complex.GetStartPoint();
        const CObArray& segments = complex.GetSegments();
        // A closed figure that begins with a line begins half way along it:
        // GDI+ under Wine leaves a notch where a figure closes, and there the
        // seam lies inside a straight stroke. The outline is the same. A
        // dashed stroke is drawn from a path without the seam, so that its
        // pattern starts at the start point.
        const bool bLineFirst = StartsWithLineSeam(complex) != FALSE;
        const bool bSeam = bSeamInLine && bLineFirst;
        if (bSeam) {
            // From (0,0) with a first line to (10,0) the figure begins at (5,0), and the loop
            // below draws just the second half of that line. The cast holds because
            // StartsWithLineSeam has checked that the first segment is a line.
            const CZaraPoint& first = static_cast<const CZaraLineSegment*>(segments[0])->m_ptEnd;
            current = CZaraPoint((current.x + first.x) / 2.0, (current.y + first.y) / 2.0);
        }
        for (INT_PTR i = 0; i < segments.GetSize(); ++i) {
            const CObject* pSegment = segments[i];
            if (pSegment->IsKindOf(RUNTIME_CLASS(CZaraLineSegment))) {
                const CZaraPoint& end = static_cast<const CZaraLineSegment*>(pSegment)->m_ptEnd;
                const Gdiplus::PointF a = ToPointF(current.x, current.y, FALSE, FALSE);
                const Gdiplus::PointF b = ToPointF(end.x, end.y, FALSE, FALSE);
                keep(gpf::GdipAddPathLine(pPath, a.X, a.Y, b.X, b.Y));
                current = end;
            } else if (pSegment->IsKindOf(RUNTIME_CLASS(CZaraBezierSegment))) {
                const CZaraBezierSegment* pBezier = static_cast<const CZaraBezierSegment*>(pSegment);
                const Gdiplus::PointF p0 = ToPointF(current.x, current.y, FALSE, FALSE);
                const Gdiplus::PointF p1 = ToPointF(pBezier->m_pt1.x, pBezier->m_pt1.y, FALSE, FALSE);
                const Gdiplus::PointF p2 = ToPointF(pBezier->m_pt2.x, pBezier->m_pt2.y, FALSE, FALSE);
                const Gdiplus::PointF p3 = ToPointF(pBezier->m_ptEnd.x, pBezier->m_ptEnd.y, FALSE, FALSE);
                keep(gpf::GdipAddPathBezier(pPath, p0.X, p0.Y, p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y));
                current = pBezier->m_ptEnd;
            } else if (pSegment->IsKindOf(RUNTIME_CLASS(CZaraArcSegment))) {
                const CZaraArcSegment* pArc = static_cast<const CZaraArcSegment*>(pSegment);
                // An arc that ends where it starts adds nothing; the figure goes on.
                if (current.x == pArc->m_ptEnd.x && current.y == pArc->m_ptEnd.y)
                    continue;
                CZaraPoint ptCenter;
                BOOL bLarge = pArc->m_bLargeArc;
                double rx = 0.0;
                double ry = 0.0;
                // Works out the ellipse through the current point and the segment's end. The
                // large-arc flag goes in through a local copy, so the segment itself stays as it
                // is.
                pArc->GetCenterAndAngles(current, ptCenter, bLarge, rx, ry);
                // Without a usable ellipse the walk ends: this arc and the segments after it are
                // not added, though the figure may still be closed below.
                if (rx == 0.0 || ry == 0.0 || !zara::AreFinite({rx, ry, ptCenter.x, ptCenter.y}))
                    break;
                if (rx > kMaxArcRadius || ry > kMaxArcRadius) {
                    // Past float's whole-unit precision GDI+ cannot place the
                    // curve anyway, and stroking it takes minutes: its chord.
                    const Gdiplus::PointF a = ToPointF(current.x, current.y, FALSE, FALSE);
                    const Gdiplus::PointF b = ToPointF(pArc->m_ptEnd.x, pArc->m_ptEnd.y, FALSE, FALSE);
                    keep(gpf::GdipAddPathLine(pPath, a.X, a.Y, b.X, b.Y));
                    current = pArc->m_ptEnd;
                    continue;
                }
                double a1 = zara::NormalizeAngleDegrees(zara::PointAngleDegrees(ptCenter, current));
                const double a2 = zara::NormalizeAngleDegrees(zara::PointAngleDegrees(ptCenter, pArc->m_ptEnd));
                float fStart = 0.0f;
                float fSweep = 0.0f;
                // The large-arc flag matters here because both angles come from rounded points: an
                // arc of nearly a full turn could otherwise collapse to almost nothing.
                ArcAngles(a1, a2, pArc->m_bClockwise, fStart, fSweep, bLarge);
                if (pArc->m_dRotation == 0.0) {
                    // GDI+ takes the box around the ellipse: a centre of (50,50) with radii 30 and
                    // 20 gives a box at (20,30), 60 wide and 40 high.
                    keep(gpf::GdipAddPathArc(pPath, (float)(ptCenter.x - rx), (float)(ptCenter.y - ry), (float)(2 * rx),
                                             (float)(2 * ry), fStart, fSweep));
                } else {
                    // Both ends' angles in the rotated ellipse's own frame.
                    a1 += pArc->m_dRotation;
                    // The angles count counterclockwise while GDI+ turns clockwise for a positive
                    // rotation, so the rotation is added: with 30 degrees of rotation, a point
                    // seen at 60 lies at 90 on the ellipse before it is turned.
                    ArcAngles(a1, a2 + pArc->m_dRotation, pArc->m_bClockwise, fStart, fSweep, bLarge);
                    // The turned arc is built in a path of its own, centred on the origin, because
                    // GdipTransformPath moves a whole path and would carry along the segments
                    // already added.
                    zara::GdiplusPath* pArcPath = MadePath(zara::NewGdiplusPath());
                    if (pArcPath != NULL) {
                        const auto arc = [pArcPath](Gdiplus::GpStatus status) { zara::KeepStatus(pArcPath, status); };
                        arc(gpf::GdipAddPathArc(pArcPath->pNative, (float)-rx, (float)-ry, (float)(2 * rx),
                                                (float)(2 * ry), fStart, fSweep));
                        zara::GdiplusMatrix* pMatrix = zara::NewGdiplusMatrix();
                        if (pMatrix != NULL && pMatrix->pNative != NULL) {
                            // Appended steps act in the order written: first the turn about the
                            // origin, then the move to the centre. The other way round the centre
                            // itself would swing about the origin.
                            zara::KeepStatus(pMatrix, gpf::GdipRotateMatrix(pMatrix->pNative, (float)pArc->m_dRotation,
                                                                            Gdiplus::MatrixOrderAppend));
                            zara::KeepStatus(pMatrix,
                                             gpf::GdipTranslateMatrix(pMatrix->pNative, (float)ptCenter.x,
                                                                      (float)ptCenter.y, Gdiplus::MatrixOrderAppend));
                            arc(gpf::GdipTransformPath(pArcPath->pNative, pMatrix->pNative));
                        }
                        zara::DeleteGdiplusMatrix(pMatrix);
                        // TRUE joins the arc to the figure under way. Without it the arc would
                        // start a new figure and the outline would break open here.
                        keep(gpf::GdipAddPathPath(pPath, pArcPath->pNative, TRUE));
                        zara::DeleteGdiplusPath(pArcPath);
                    }
                }
                current = pArc->m_ptEnd;
            }
        }
        if (bLineFirst) {
            // Round the start corner explicitly; the close runs back along
            // the first line to the seam. Without the seam it has no length,
            // so that GDI+ under Wine, which dashes a closed figure from its
            // last point, starts the pattern at the start point too.
            const CZaraPoint& start = complex.GetStartPoint();
            // Skipped when the last segment already ends exactly on the start point. With the seam
            // in the example above, the figure then stands at (0,0) and closing it draws the
            // missing half to (5,0).
            if (current.x != start.x || current.y != start.y) {
                const Gdiplus::PointF a = ToPointF(current.x, current.y, FALSE, FALSE);
                const Gdiplus::PointF b = ToPointF(start.x, start.y, FALSE, FALSE);
                keep(gpf::GdipAddPathLine(pPath, a.X, a.Y, b.X, b.Y));
            }
        }
        if (complex.IsClosed())
            keep(gpf::GdipClosePathFigure(pPath));
    } else if (geometry.IsKindOf(RUNTIME_CLASS(CZaraGeometryGroup))) {
        keep(gpf::GdipSetPathFillMode(pPath, fill));
        const CArray<CZaraGeometry*, CZaraGeometry*>& members =
            static_cast<const CZaraGeometryGroup&>(geometry).GetGeometries();
        for (INT_PTR i = 0; i < members.GetSize(); ++i) {
            if (members[i] == NULL)
                continue;
            // Each member is built in a path of its own, so that its fill mode does not replace
            // the group's. Nested groups come back here through BuildPath, with the seam choice
            // passed down.
            zara::GdiplusPath* pMember = BuildPath(*members[i], bSeamInLine);
            if (pMember != NULL)
                keep(gpf::GdipAddPathPath(pPath, pMember->pNative, FALSE));
            zara::DeleteGdiplusPath(pMember);
        }
    }
}

// Gives a new path that the caller must delete, or NULL when none could be had. Pieces that GDI+
// refused show in the record's status and not in the result.
zara::GdiplusPath* CZaraGraphicsManagerGdiPlus::BuildPath(const CZaraGeometry& geometry, BOOL bSeamInLine)
{
    zara::GdiplusPath* pPath = MadePath(zara::NewGdiplusPath());
    if (pPath != NULL)
        AddGeometryToPath(pPath, geometry, bSeamInLine);
    return pPath;
}

// Tells whether AddGeometryToPath would move the start of some figure into its first line. Open
// figures and those of a single segment do not count; for a group one such member, at whatever
// depth, is enough.
BOOL CZaraGraphicsManagerGdiPlus::StartsWithLineSeam(const CZaraGeometry& geometry)
{
    if (geometry.IsKindOf(RUNTIME_CLASS(CZaraComplexGeometry))) {
        const CZaraComplexGeometry& complex = static_cast<const CZaraComplexGeometry&>(geometry);
        const CObArray& segments = complex.GetSegments();
        return complex.IsClosed() && segments.GetSize() >= 2 &&
               segments[0]->IsKindOf(RUNTIME_CLASS(CZaraLineSegment));
    }
    if (geometry.IsKindOf(RUNTIME_CLASS(CZaraGeometryGroup))) {
        const CArray<CZaraGeometry*, CZaraGeometry*>& members =
            static_cast<const CZaraGeometryGroup&>(geometry).GetGeometries();
        for (INT_PTR i = 0; i < members.GetSize(); ++i)
            if (members[i] != NULL && StartsWithLineSeam(*members[i]))
                return TRUE;
    }
    return FALSE;
}

// Gives the geometry's native handle, building it on first use. The handle stays the geometry's:
// callers borrow it and must not free it.
LPVOID CZaraGraphicsManagerGdiPlus::CreateGeometry(const CZaraGeometry& geometry)
{
    // A manager with a parent leaves the work to it, so the handle is registered with the parent
    // and shared by those under it.
    if (GetParentManager() != NULL)
        return GetParentManager()->CreateGeometry(geometry);
    // An existing handle is reused if it belongs to this manager. One made by another cannot be
    // read as this record type, so the answer is NULL and callers draw nothing.
    if (geometry.GetHandle() != NULL)
        return IsOwnResource(geometry) ? geometry.GetHandle() : NULL;
    if (GetGdiplusStartCount() == 0)
        return NULL;
    zara::GdiplusPath* pPath = BuildPath(geometry);
    if (pPath == NULL)
        return NULL;
    GdiPlusNativeGeometry* pNative = new GdiPlusNativeGeometry(pPath);
    // The handle is stored in the geometry in spite of its const, as a cache. From here on the
    // record owns the path, and DestroyGeometry releases both.
    const_cast<CZaraGeometry&>(geometry).SetHandles(this, pNative);
    return pNative;
}

void CZaraGraphicsManagerGdiPlus::DestroyGeometry(const CZaraGeometry& geometry)
{
    DeleteNative(geometry, DeleteGeometryHandle, ForgetGeometryHandle);
}

// Builds a region from the two geometries and makes it the result's handle. The native geometries
// of both operands are left as they are.
void CZaraGraphicsManagerGdiPlus::CombineGeometry(CZaraGeometry& result, const CZaraGeometry& first,
                                                  const CZaraGeometry& second, int nMode)
{
    const GdiPlusNativeGeometry* p1 = static_cast<const GdiPlusNativeGeometry*>(CreateGeometry(first));
    const GdiPlusNativeGeometry* p2 = static_cast<const GdiPlusNativeGeometry*>(CreateGeometry(second));
    if (p1 == NULL)
        return;
    // The region is made of the paths cut at the device range under the
    // transform in force now.
    zara::GdiplusRegion* pRegion = NULL;
    // A region is cloned because the combining below changes it in place, while the original still
    // belongs to the first geometry.
    if (p1->IsRegion()) {
        pRegion = zara::CloneGdiplusRegion(p1->Region());
    } else {
        // HeldPath may give NULL, in which case the geometry's own path is used. The held copy can
        // go as soon as the region has been made from it.
        zara::GdiplusPath* pHeld = HeldPath(p1->pPath, TRUE);
        pRegion = zara::NewGdiplusRegionFromPath(pHeld != NULL ? pHeld->pNative : p1->Path());
        zara::DeleteGdiplusPath(pHeld);
    }
    if (pRegion != NULL && pRegion->pNative == NULL) {
        zara::DeleteGdiplusRegion(pRegion);
        pRegion = NULL;
    }
    if (pRegion == NULL)
        return;
    const Gdiplus::CombineMode mode = ToCombineMode(nMode);
    // Without a second geometry, or in replace mode, the region stays that of the first.
    if (p2 != NULL && mode != Gdiplus::CombineModeReplace) {
        if (p2->IsRegion()) {
            zara::KeepStatus(pRegion, gpf::GdipCombineRegionRegion(pRegion->pNative, p2->Region(), mode));
        } else {
            zara::GdiplusPath* pHeld = HeldPath(p2->pPath, TRUE);
            zara::KeepStatus(pRegion, gpf::GdipCombineRegionPath(pRegion->pNative,
                                                                 pHeld != NULL ? pHeld->pNative : p2->Path(), mode));
            zara::DeleteGdiplusPath(pHeld);
        }
    }
    // The result may be one of the operands, so its old handle is destroyed only now that the
    // region is finished. That is left to the manager that made it, which need not be this one.
    if (result.GetGraphicsManager() != NULL)
        result.GetGraphicsManager()->DestroyGeometry(result);
    result.SetHandles(this, new GdiPlusNativeGeometry(pRegion));
}

// Leaves an empty rectangle when the geometry has no native handle or there is nothing to measure
// against. The bounds are of the bare outline; the width of a stroke is not included.
void CZaraGraphicsManagerGdiPlus::GetGeometryBoundingRect(const CZaraGeometry& geometry, CZaraRect& rect)
{
    rect = CZaraRect();
    const GdiPlusNativeGeometry* pNative = static_cast<const GdiPlusNativeGeometry*>(CreateGeometry(geometry));
    if (pNative == NULL || m_pGraphics == NULL)
        return;
    if (pNative->IsRegion()) {
        // A region is measured through a GDI region, so its box comes in whole pixels. GDI+ hands
        // that region over to the caller, hence the DeleteObject.
        HRGN hrgn = NULL;
        if (zara::KeepStatus(pNative->pRegion, gpf::GdipGetRegionHRgn(pNative->Region(), GetGraphics(), &hrgn)) ==
                Gdiplus::Ok &&
            hrgn != NULL) {
            RECT rc = {};
            ::GetRgnBox(hrgn, &rc);
            ::DeleteObject(hrgn);
            rect = CZaraRect(rc);
        }
    } else {
        Gdiplus::RectF r;
        // No matrix and no pen are passed, so the bounds are those of the path's own coordinates,
        // with fractions kept.
        if (zara::KeepStatus(pNative->pPath, gpf::GdipGetPathWorldBounds(pNative->Path(), &r, NULL, NULL)) ==
            Gdiplus::Ok)
            rect = CZaraRect(r.X, r.Y, r.X + r.Width, r.Y + r.Height);
    }
}

// The common way for filling and stroking a geometry: get its native form, find the bounds its
// brush needs, open a scope and draw.
void CZaraGraphicsManagerGdiPlus::DrawOrFillGeometry(const CZaraGeometry& geometry, const CZaraBrush& brush,
                                                     BOOL bFill, double dWidth, const CZaraStrokeStyle* pStyle)
{
    if (m_pGraphics == NULL || !zara::IsPaintableBrush(brush) || !zara::IsFiniteValue(dWidth))
        return;
    const GdiPlusNativeGeometry* pNative = static_cast<const GdiPlusNativeGeometry*>(CreateGeometry(geometry));
    if (pNative == NULL)
        return;
    const CZaraBrush& painted = PaintBrush(brush);
    const int t = painted.GetGradientType();
    // A plain colour or a bevel needs no bounds here, which spares measuring the geometry for each
    // of them.
    const BOOL bNeedsBounds = !painted.GetImage().IsEmpty() || (t != 0 && t != CZaraBrush::GRADIENT_BEVEL);
    // Gradient bounds set on the manager take precedence, so that several shapes can share one
    // gradient; the geometry's own are measured when those are empty.
    CZaraRect bounds = GetGradientBounds();
    if (bNeedsBounds && bounds.IsRectEmpty())
        GetGeometryBoundingRect(geometry, bounds);
    {
        // Kept in a block of its own so that the brush is restored and its guard gone before the
        // geometry may be destroyed below.
        DrawScope scope(*this, brush, bNeedsBounds ? &bounds : NULL);
        if (scope.Brush() != NULL) {
            if (bFill) {
                if (pNative->IsRegion()) {
                    KeepGraphics(gpf::GdipFillRegion(GetGraphics(), scope.Brush(), pNative->Region()));
                } else if (!zara::gdiplus_curves::IsPathFarOffDevice(m_pGraphics, pNative->pPath)) {
                    // The path is held to the range for this one fill, under the present
                    // transform; the geometry's own path is left unchanged for the next drawing.
                    zara::GdiplusPath* pHeld = HeldPath(pNative->pPath, TRUE);
                    KeepGraphics(gpf::GdipFillPath(GetGraphics(), scope.Brush(),
                                                   pHeld != NULL ? pHeld->pNative : pNative->Path()));
                    zara::DeleteGdiplusPath(pHeld);
                }
            } else if (!pNative->IsRegion()) {
                // Regions have no outline that a pen could follow, so stroking a combined geometry
                // draws nothing.
                PenScope pen(MakePen(scope.Brush(), dWidth, pStyle));
                Gdiplus::DashStyle dash = Gdiplus::DashStyleSolid;
                if (pen.Pen() != NULL)
                    zara::KeepStatus(pen.Record(), gpf::GdipGetPenDashStyle(pen.Pen(), &dash));
                // A dashed stroke of a geometry whose path has the seam gets a second path without
                // it, built for this drawing alone. A solid stroke uses the stored one.
                zara::GdiplusPath* pFromStart =
                    pen.Pen() != NULL && dash != Gdiplus::DashStyleSolid && StartsWithLineSeam(geometry)
                        ? BuildPath(geometry, FALSE)
                        : NULL;
                zara::GdiplusPath* pStroked = pFromStart != NULL ? pFromStart : pNative->pPath;
                if (pen.Pen() != NULL)
                    StrokeHeldPath(pStroked, pen.Record());
                // Deletes the temporary path only; pStroked may point to the geometry's own, which
                // has to survive.
                zara::DeleteGdiplusPath(pFromStart);
            }
        }
    }
    // Shadow mode moved the path's points: build it afresh next time.
    if (IsShadowMode())
        DestroyGeometry(geometry);
}

void CZaraGraphicsManagerGdiPlus::DrawGeometry(const CZaraGeometry& geometry, const CZaraBrush& brush,
                                               double dWidth, const CZaraStrokeStyle* pStyle)
{
    DrawOrFillGeometry(geometry, brush, FALSE, dWidth, pStyle);
}

// The width of zero and the missing style are placeholders for a fill: the width merely has to
// pass the finite test, and neither is read after that.
void CZaraGraphicsManagerGdiPlus::FillGeometry(const CZaraGeometry& geometry, const CZaraBrush& brush)
{
    DrawOrFillGeometry(geometry, brush, TRUE, 0.0, NULL);
}
