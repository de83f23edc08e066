// Flat composite shapes of the graphics manager, drawn on its primitives so
// that every back end draws them alike.

#include "CZaraGraphicsManager.h"

#include <algorithm>
#include <cmath>

#include "CZaraComplexGeometry.h"
#include "CZaraEllipseGeometry.h"
#include "CZaraGeometry.h"
#include "CZaraRectangleGeometry.h"
#include "CZaraRoundedRectangleGeometry.h"
#include "CZaraStrokeStyle.h"
#include "ZaraGeometryMath.h"
#include "ZaraShapeHelpers.h"

namespace zshp = zara::shapes;

// Composes pies, rings, polygons, beveled boxes, arrow heads, check marks and clip areas from the
// manager's basic fill, line and clip calls. Most shapes compute their points, fill first and then
// draw the outline over the fill's edge; an empty brush leaves out its part. A pie is a doughnut
// without a hole, and the clip helpers turn a shape into a geometry and end in SetClipArea.
// Gradient bounds are shared state: a slice sets them before filling and clears them afterwards.
void CZaraGraphicsManager::DrawPie(const CZaraEllipse& ellipse, double dStartAngle, double dFinishAngle,
                                   const CZaraBrush& brFill, const CZaraBrush& brLine, double dOffsetFromCenter)
{
    DrawDoughnut(ellipse, 0.0, dStartAngle, dFinishAngle, brFill, brLine, dOffsetFromCenter);
}

// XOR of the two ellipses leaves the ring, given that the hole lies inside the outer one. Only the
// hole's outline is drawn here; DrawDoughnut adds the outer one.
void CZaraGraphicsManager::DrawFullRing(const CZaraEllipse& ellipse, const CZaraEllipse& hole,
                                        const CZaraBrush& brFill, const CZaraBrush& brLine)
{
    if (!brFill.IsEmpty()) {
        CZaraGeometry ring;
        CombineGeometry(ring, CZaraEllipseGeometry(ellipse), CZaraEllipseGeometry(hole), CLIP_XOR);
        if (brFill.GetGradientType() == CZaraBrush::GRADIENT_BEVEL) {
            const CZaraEllipse inner96(ellipse.point, ellipse.radiusX * 0.96, ellipse.radiusY * 0.96);
            CZaraGeometry inner;
            // Cutting the smaller ellipse with the ring keeps the bevel's inner fill out of the
            // hole.
            CombineGeometry(inner, ring, CZaraEllipseGeometry(inner96), CLIP_INTERSECT);
            FillGeometry3D(brFill, ring, inner);
        } else {
            FillGeometry(ring, brFill);
        }
    }
    if (!brLine.IsEmpty())
        DrawEllipse(hole, brLine, 1.0);
}

// Radii below one unit draw nothing. The angles choose between a full ring and a slice, and the
// offset moves a slice out from the centre.
void CZaraGraphicsManager::DrawDoughnut(const CZaraEllipse& ellipse, double dHolePerc, double dStartAngle,
                                        double dFinishAngle, const CZaraBrush& brFill,
                                        const CZaraBrush& brLine, double dOffsetFromCenter)
{
    const double rx = ellipse.radiusX;
    const double ry = ellipse.radiusY;
    if (rx < 1.0 || ry < 1.0)
        return;

    // dHolePerc is a fraction, not a percentage: 0.5 on a radius of 100 gives a hole of radius 50.
    const double hrx = rx * dHolePerc;
    const double hry = ry * dHolePerc;
    const BOOL bHole = hrx != 0.0 && hry != 0.0;
    const BOOL bBevel = brFill.GetGradientType() == CZaraBrush::GRADIENT_BEVEL;

    // A full turn is handled apart, because an arc that ends where it starts does not describe a
    // whole ellipse.
    if (zara::IsFullSweep(dStartAngle, dFinishAngle, TRUE, 0.1)) {
        // A full ring is never moved off its centre.
        const CZaraEllipse hole(ellipse.point, hrx, hry);
        if (!bHole) {
            if (!brFill.IsEmpty())
                FillEllipse(ellipse, brFill);
        } else {
            DrawFullRing(ellipse, hole, brFill, brLine);
        }
        if (!brLine.IsEmpty())
            DrawEllipse(ellipse, brLine, 1.0);
        return;
    }

    // Slices thinner than a tenth of a degree are left out, outline included.
    if (std::fabs(dStartAngle - dFinishAngle) < 0.1)
        return;

    CZaraPoint ptCenter = ellipse.point;
    if (dOffsetFromCenter != 0.0)
        ptCenter = zshp::OffsetCenter(ptCenter, dStartAngle, dFinishAngle, dOffsetFromCenter);

    CZaraComplexGeometry slice;
    zshp::BuildSlice(slice, ptCenter, rx, ry, hrx, hry, bHole, dStartAngle, dFinishAngle);

    // A gradient spans the whole pie, not one slice.
    if (brFill.GetImage().IsEmpty())
        SetGradientBounds(ellipse.GetBoundsRect());

    if (!brFill.IsEmpty()) {
        if (bBevel) {
            // The bevel is 4% of the smaller radius, so radii of 100 and 50 give 2. The hole's
            // radii stay as they are, which leaves the hole's edge without a bevel.
            const double d = std::min(rx, ry) * 0.04;
            CZaraComplexGeometry inner;
            zshp::BuildSlice(inner, ptCenter, rx - d, ry - d, hrx, hry, bHole, dStartAngle, dFinishAngle);
            FillGeometry3D(brFill, slice, inner);
        } else {
            FillGeometry(slice, brFill);
        }
    }
    if (!brLine.IsEmpty())
        DrawGeometry(slice, brLine, 1.0);

    // Must be reached once the bounds are set, or later gradient fills would still span this pie;
    // keep early returns out of the part above.
    ClearGradientBounds();
}

// A null array is the same as an empty one.
void CZaraGraphicsManager::FillRects(const RECT* pRects, int nCount, const CZaraBrush& brush)
{
    for (int i = 0; pRects != NULL && i < nCount; ++i)
        FillRectangle(CZaraRect(pRects[i]), brush);
}

// Leaves the RECT unwritten, so a caller must not read it after FALSE.
BOOL CZaraGraphicsManager::GetWholePixelBounds(RECT&) const { return FALSE; }

// Draws nothing; on FALSE the caller has to paint the pixels by other means.
BOOL CZaraGraphicsManager::FillIndexedPixels(const RECT&, const uint16_t*, int, const CZaraBrush* const*, int)
{
    return FALSE;
}

// The outer geometry is filled first with a dark to pale gradient, then the inner one covers its
// middle, so that the bevel remains as a rim. The inner geometry should therefore lie within the
// outer. Both fills keep the brush's opacity.
void CZaraGraphicsManager::FillGeometry3D(const CZaraBrush& brush, const CZaraGeometry& geometryOuter,
                                          const CZaraGeometry& geometryInner)
{
    CZaraColor clrPale;
    CZaraColor clrDark;
    GetBevelColors(brush.GetColor(), clrPale, clrDark);
    FillGeometry(geometryOuter, CZaraBrush(clrDark, clrPale, 3, brush.GetOpacity()));
    FillGeometry(geometryInner, CZaraBrush(brush.GetColor(), clrPale, 1, brush.GetOpacity()));
}

// Fewer than three points draw nothing, not even a line.
void CZaraGraphicsManager::DrawPolygon(const CZaraPointsArray& arPoints, const CZaraBrush& brFill,
                                       const CZaraBrush& brLine)
{
    const INT_PTR n = arPoints.GetSize();
    if (n < 3)
        return;
    if (!brFill.IsEmpty()) {
        CZaraComplexGeometry geometry(arPoints[0], TRUE);
        for (INT_PTR i = 1; i < n; ++i)
            geometry.AddLine(arPoints[i]);
        FillGeometry(geometry, brFill);
    }
    if (!brLine.IsEmpty()) {
        // The modulo joins the last point to the first: with four points, side 3 runs from point 3
        // to point 0.
        for (INT_PTR i = 0; i < n; ++i)
            DrawLine(arPoints[i], arPoints[(i + 1) % n], brLine, 1.0);
    }
}

// The points must be given in order around the shape, since both the fill and the four sides
// follow it.
void CZaraGraphicsManager::DrawQuadrangle(const CZaraPoint& pt1, const CZaraPoint& pt2, const CZaraPoint& pt3,
                                          const CZaraPoint& pt4, const CZaraBrush& brFill,
                                          const CZaraBrush& brLine, double dLineWidth)
{
    if (!brFill.IsEmpty()) {
        CZaraComplexGeometry geometry(pt1, TRUE);
        geometry.AddLine(pt2);
        geometry.AddLine(pt3);
        geometry.AddLine(pt4);
        FillGeometry(geometry, brFill);
    }
    if (!brLine.IsEmpty()) {
        DrawLine(pt1, pt2, brLine, dLineWidth);
        DrawLine(pt2, pt3, brLine, dLineWidth);
        DrawLine(pt3, pt4, brLine, dLineWidth);
        DrawLine(pt4, pt1, brLine, dLineWidth);
    }
}

// Fills a core rectangle and surrounds it with one-unit strips, one set for each step of the
// bevel. A negative nBevelSize has the size worked out from the rectangle.
void CZaraGraphicsManager::DrawBeveledRectangle(const CZaraRect& rect, const CZaraBrush& brush, int nBevelSize,
                                                BOOL bDrawBorder)
{
    if (brush.IsEmpty())
        return;

    // Whole numbers held to the int range, kept as doubles so that the
    // border's and the bevel's steps cannot overflow at its ends.
    double dLeft = CZaraGeometry::TruncToInt(rect.left);
    double dTop = CZaraGeometry::TruncToInt(rect.top);
    double dRight = CZaraGeometry::TruncToInt(rect.right);
    double dBottom = CZaraGeometry::TruncToInt(rect.bottom);

    const double m = std::min(rect.Width(), rect.Height());
    double b;  // whole
    // A fifteenth of the shorter side, held between 3 and 10: a side of 30 gives 2 and so 3, 90
    // gives 6, and 300 gives 20 and so 10.
    if (nBevelSize < 0) {
        b = CZaraGeometry::TruncToInt(m / 15.0);
        if (b <= 2)
            b = 3;
        else if (b > 10)
            b = 10;
    } else {
        // At most half the shorter side, so that the bevels of opposite sides do not cross: 20
        // asked for on a side of 24 becomes 12.
        b = std::min(nBevelSize, CZaraGeometry::TruncToInt(m / 2.0));
    }

    // The border takes the outermost unit, so the bevel loses one step and the core stays where it
    // was. A size of 0 gives b = -1, which cancels the inset and makes the loop below run no
    // passes.
    if (bDrawBorder) {
        dLeft += 1.0;
        dTop += 1.0;
        dRight -= 1.0;
        dBottom -= 1.0;
        b -= 1.0;
    }

    const double dOpacity = brush.GetOpacity();
    // Made opaque because the opacity is passed separately to the brushes; shades are derived from
    // the colour alone.
    const CZaraColor clr(brush.GetColor().ToColorRef(), 1.0);
    const CZaraColor clrLight = zshp::Lighter(clr, 0.23);
    const CZaraColor clrDark = zshp::Darker(clr, 0.2);

    const double L = dLeft + b;
    const double T = dTop + b;
    const double R = dRight - b;
    const double B = dBottom - b;
    FillRectangle(CZaraRect(L, T, R, B), CZaraBrush(clrDark, clrLight, 1, dOpacity));

    const CZaraBrush brTop(zshp::Lighter(clrLight, 0.23), dOpacity);
    const CZaraBrush brBottom(zshp::Darker(clrDark, 0.1), dOpacity);
    const CZaraBrush brSide(zshp::Darker(clrDark, 0.2 / 3.0), zshp::Darker(clrLight, 0.2 / 3.0), 1, dOpacity);

    // The strips start just inside the core's edges, since the loop moves them before it fills.
    CZaraRect rcTop(L, T, R, T + 1);
    CZaraRect rcBottom(L, B - 1, R, B);
    CZaraRect rcLeft(L, T + 1, L + 1, B - 1);
    CZaraRect rcRight(R - 1, T + 1, R, B - 1);
    // Each pass moves the strips one unit outwards and lengthens them by one at both ends. The top
    // and bottom strips own the corners, which gives the slanted joints. After b passes the top
    // strip has reached dTop.
    for (int i = 0; i < b; ++i) {
        rcTop = CZaraRect(rcTop.left - 1, rcTop.top - 1, rcTop.right + 1, rcTop.bottom - 1);
        FillRectangle(rcTop, brTop);
        rcBottom = CZaraRect(rcBottom.left - 1, rcBottom.top + 1, rcBottom.right + 1, rcBottom.bottom + 1);
        FillRectangle(rcBottom, brBottom);
        rcLeft = CZaraRect(rcLeft.left - 1, rcLeft.top - 1, rcLeft.right - 1, rcLeft.bottom + 1);
        FillRectangle(rcLeft, brSide);
        rcRight = CZaraRect(rcRight.left + 1, rcRight.top - 1, rcRight.right + 1, rcRight.bottom + 1);
        FillRectangle(rcRight, brSide);
    }

    if (bDrawBorder) {
        CZaraRect rcBorder = rect;
        if (m_nType == TYPE_D2D) {
            rcBorder.right -= 1.0;
            rcBorder.bottom -= 1.0;
        }
        DrawRectangle(rcBorder, CZaraBrush(zshp::Darker(clrDark, 0.2), dOpacity), 1.0);
    }
}

namespace {

// The tip and the two corners of an arrow head; FALSE when its corners
// would lie at infinity. A head folded onto one line is still drawn.
BOOL GetArrowHeadCorners(const CZaraPoint& pt1, const CZaraPoint& pt2, double dSize, double dAngle,
                         int nTipMode, CZaraPoint& ptTip, CZaraPoint& ptA, CZaraPoint& ptB, double& dPhi)
{
    const double dSin = std::sin(dAngle / 180.0);
    // A zero sine would make the division below fail; the finite check after it also catches NaN
    // input and overflow.
    if (dSin == 0.0)
        return FALSE;
    const double k = dSize / dSin;
    if (!std::isfinite(k))
        return FALSE;

    dPhi = zara::GetLineAngle(pt1, pt2, FALSE);
    ptTip = pt2;
    // Mode 1 shifts the tip by half of dSize along dPhi and mode 2 by all of it, so a size of 10
    // moves it 5 or 10; other modes leave it on pt2.
    if (nTipMode == 1)
        ptTip += CZaraPoint(std::cos(dPhi), std::sin(dPhi)) * (dSize / 2.0);
    else if (nTipMode == 2)
        ptTip += CZaraPoint(std::cos(dPhi), std::sin(dPhi)) * dSize;

    const double theta = dAngle * zshp::kPi / 180.0;
    // The corners lie at distance k from the tip, turned by theta to either side of dPhi, so the
    // head is symmetric about its line.
    ptA = CZaraPoint(ptTip.x + k * std::cos(dPhi - theta), ptTip.y + k * std::sin(dPhi - theta), ptTip.z);
    ptB = CZaraPoint(ptTip.x + k * std::cos(dPhi + theta), ptTip.y + k * std::sin(dPhi + theta), ptTip.z);
    return TRUE;
}

}  // namespace

// Draws the head as a closed triangle; nothing is drawn when the corners cannot be computed.
void CZaraGraphicsManager::DrawArrowHead(const CZaraPoint& pt1, const CZaraPoint& pt2, double dSize,
                                         const CZaraBrush& brFill, const CZaraBrush& brLine, double dAngle,
                                         int nTipMode)
{
    CZaraPoint ptTip, ptA, ptB;
    double dPhi = 0.0;
    if (!GetArrowHeadCorners(pt1, pt2, dSize, dAngle, nTipMode, ptTip, ptA, ptB, dPhi))
        return;
    CZaraComplexGeometry geometry(ptTip, TRUE);
    geometry.AddLine(ptA);
    geometry.AddLine(ptB);
    if (!brFill.IsEmpty())
        FillGeometry(geometry, brFill);
    if (!brLine.IsEmpty())
        DrawGeometry(geometry, brLine, 1.0);
}

void CZaraGraphicsManager::DrawSweptArrowHead(const CZaraPoint& pt1, const CZaraPoint& pt2, double dSize,
                                              const CZaraBrush& brFill, const CZaraBrush& brLine,
                                              double dAngle, int nTipMode)
{
    CZaraPoint ptTip, ptA, ptB;
    double dPhi = 0.0;
    if (!GetArrowHeadCorners(pt1, pt2, dSize, dAngle, nTipMode, ptTip, ptA, ptB, dPhi))
        return;
    // The notch lies on the head's axis, three quarters of dSize from the tip: 9 for a size of 12.
    const CZaraPoint ptNotch = ptTip - CZaraPoint(std::cos(dPhi), std::sin(dPhi)) * (dSize / 2.0 * 1.5);
    CZaraComplexGeometry geometry(ptTip, TRUE);
    // The notch has to come between the two corners, or the outline would cross itself.
    geometry.AddLine(ptA);
    geometry.AddLine(ptNotch);
    geometry.AddLine(ptB);
    if (!brFill.IsEmpty())
        FillGeometry(geometry, brFill);
    if (!brLine.IsEmpty())
        DrawGeometry(geometry, brLine, 1.0);
}

namespace {

// The square of a check box or radio button centred in the rectangle, and
// its line width; FALSE when it is too small to draw.
BOOL GetMarkSquare(const CZaraRect& rect, CZaraRect& rcSquare, double& dLineWidth)
{
    // Whole units keep the mark's edges on the grid. A rectangle of 20.6 by 30 at the origin gives
    // a 20 unit square at (0, 5) with a line width of 2.
    const int s = CZaraGeometry::TruncToInt(std::min(rect.Width(), rect.Height()));
    if (s < 4)
        return FALSE;
    const double dLeft = CZaraGeometry::TruncToInt(rect.left + (rect.Width() - s) * 0.5);
    const double dTop = CZaraGeometry::TruncToInt(rect.top + (rect.Height() - s) * 0.5);
    rcSquare = CZaraRect(dLeft, dTop, dLeft + s, dTop + s);
    dLineWidth = std::max(1.0, s / 10.0);
    return TRUE;
}

CZaraRect ShrunkMarkRect(const CZaraRect& rect, double d)
{
    return CZaraRect(rect.left + d, rect.top + d, rect.right - d, rect.bottom - d);
}

}  // namespace

// State 1 adds the tick; other values draw just the box. The frame comes last, so that it lies
// over the fill.
void CZaraGraphicsManager::DrawCheckBox(const CZaraRect& rect, int nState, const CZaraColor& clrMark,
                                        const CZaraBrush& brFill)
{
    CZaraRect rcSquare;
    double w = 1.0;
    if (!GetMarkSquare(rect, rcSquare, w))
        return;

    if (!brFill.IsEmpty())
        FillRectangle(rcSquare, brFill);

    const CZaraBrush brMark(clrMark, 1.0);
    if (nState == 1) {
        // The inset grows with the line width: a 20 unit square has width 2 and inset 5, which
        // leaves 10 units for the tick.
        const CZaraRect rcInner = ShrunkMarkRect(rcSquare, zshp::RoundToInt(w * 2.5));
        CZaraPointsArray arTick;
        // From the middle of the left side to the middle of the bottom, then up to the top right
        // corner.
        arTick.Add(CZaraPoint(rcInner.left, (rcInner.top + rcInner.bottom) / 2.0));
        arTick.Add(CZaraPoint((rcInner.left + rcInner.right) / 2.0, rcInner.bottom));
        arTick.Add(CZaraPoint(rcInner.right, rcInner.top));
        const CZaraStrokeStyle style(CZaraStrokeStyle::CAP_ROUND, CZaraStrokeStyle::CAP_ROUND,
                                     CZaraStrokeStyle::CAP_ROUND, CZaraStrokeStyle::JOIN_ROUND, 10.0f,
                                     CZaraStrokeStyle::DASH_SOLID);
        DrawLines(arTick, brMark, w, &style);
    }
    DrawRectangle(rcSquare, brMark, w);
}

void CZaraGraphicsManager::DrawRadioButton(const CZaraRect& rect, BOOL bIsChecked, const CZaraColor& clrMark,
                                           const CZaraBrush& brFill)
{
    CZaraRect rcSquare;
    double w = 1.0;
    if (!GetMarkSquare(rect, rcSquare, w))
        return;

    const CZaraEllipse ellipse(rcSquare);
    if (!brFill.IsEmpty())
        FillEllipse(ellipse, brFill);

    const CZaraBrush brMark(clrMark, 1.0);
    // The dot is set in by twice the line width: in a 20 unit square that is 4, so it is 12
    // across.
    if (bIsChecked)
        FillEllipse(CZaraEllipse(ShrunkMarkRect(rcSquare, zshp::RoundToInt(w * 2.0))), brMark);
    DrawEllipse(ellipse, brMark, w);
}

// nFlags goes on unchanged, so this and the two calls below combine areas by the same rules as
// SetClipArea.
void CZaraGraphicsManager::SetClipRect(const CZaraRect& rect, int nFlags)
{
    SetClipArea(CZaraRectangleGeometry(rect), nFlags);
}

void CZaraGraphicsManager::SetClipEllipse(const CZaraEllipse& ellipse, int nFlags)
{
    SetClipArea(CZaraEllipseGeometry(ellipse), nFlags);
}

void CZaraGraphicsManager::SetClipRoundedRect(const CZaraRoundedRect& rect, int nFlags)
{
    SetClipArea(CZaraRoundedRectangleGeometry(rect), nFlags);
}

// Intersecting means that a nested area can narrow the current one but not widen it. Pair the call
// with PopClipArea.
void CZaraGraphicsManager::PushClipArea(const CZaraGeometry& geometry)
{
    SetClipArea(geometry, CLIP_INTERSECT);
}

void CZaraGraphicsManager::PopClipArea()
{
    ReleaseClipArea();
}

void CZaraGraphicsManager::DrawLineXY(double x1, double y1, double x2, double y2, const CZaraBrush& brush,
                                      double dLineWidth, const CZaraStrokeStyle* pStrokeStyle)
{
    DrawLine(CZaraPoint(x1, y1, 0.0), CZaraPoint(x2, y2, 0.0), brush, dLineWidth, pStrokeStyle);
}
