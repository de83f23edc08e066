// Funnel and pyramid slices of the graphics manager. The caller passes the
// bounds of the whole figure and the slice's vertical extent within it, so
// that the slices of one figure line up.

#include "CZaraGraphicsManager.h"

#include <algorithm>
#include <cmath>

#include "CZaraComplexGeometry.h"

// Draws one slice of a funnel or pyramid, flat or with depth. The flat calls forward to the 3D
// ones with a depth of 0, so both share one set of edge formulas. Those formulas work from the
// whole figure's bounds, and dY1 and dY2 are distances from its top, which is why neighbouring
// slices meet exactly. A slice is first collected as a path or as point lists and then painted
// body first, with its top face over it and, for a see-through pyramid, the rear edges last.
void CZaraGraphicsManager::DrawFunnel(const CZaraRect& rect, double dNeckHeight, double dNeckWidth,
                                      const CZaraBrush& brFill, const CZaraBrush& brLine, double dY1, double dY2)
{
    Draw3DFunnel(rect, 0.0, dNeckHeight, dNeckWidth, brFill, brLine, dY1, dY2, TRUE, CZaraBrush());
}

// Builds the slice's outline in one of three ways: wholly in the cone, across the joint of cone
// and neck, or wholly in the neck. An empty rectangle draws nothing. dY1 is expected above dY2, as
// neither is checked or swapped.
void CZaraGraphicsManager::Draw3DFunnel(const CZaraRect& rectIn, double dDepth, double dNeckHeight,
                                        double dNeckWidth, const CZaraBrush& brFill, const CZaraBrush& brLine,
                                        double dY1, double dY2, BOOL /*bIsCircularBase*/,
                                        const CZaraBrush& brTopFill)
{
    CZaraRect rect = rectIn;
    if (rect.Width() == 0.0 || rect.Height() == 0.0)
        return;

    // Below one unit of depth the slice is flat: straight edges and no cap.
    const BOOL b3D = dDepth >= 1.0;
    // A depth that eats the whole height leaves no body to draw.
    if (b3D && dDepth >= rect.Height())
        return;

    // A neck larger than the figure is cut to it, so the cone cannot widen downwards or start
    // above the top.
    dNeckWidth = std::min(dNeckWidth, rect.Width());
    dNeckHeight = std::min(dNeckHeight, rect.Height());
    double ry1 = 5.0;
    double ry2 = 5.0;

    if (b3D) {
        const double dHalf = dDepth / 2.0;
        const double dOldHeight = rect.Height();
        // Half the depth is given up at the top and bottom to make room for the curved ends. Neck
        // height and slice positions shrink by the same ratio, so the slices still line up. With
        // height 100 and depth 20 the body is 80 high, and a dY1 of 50 becomes 40.
        rect.top += dHalf;
        rect.bottom -= dHalf;
        const double dNewHeight = rect.Height();
        const double dRatio = dNewHeight / dOldHeight;
        dNeckHeight *= dRatio;
        dY1 *= dRatio;
        dY2 *= dRatio;
        // The curves flatten towards the top but keep a radius of at least 5. In the same example
        // dY2 at the base gives 10 * 80 / 80 = 10, while a dY1 of 16 would give 2 and is raised to
        // 5.
        ry1 = std::max(5.0, dHalf * dY1 / dNewHeight);
        ry2 = std::max(5.0, dHalf * dY2 / dNewHeight);
    }

    const double Y1 = rect.top + dY1;
    const double Y2 = rect.top + dY2;
    const double cx = rect.CenterPoint().x;
    const double dConeBottom = rect.bottom - dNeckHeight;
    const double hn = dNeckWidth / 2.0;
    const double dHalfWidth = rect.Width() / 2.0;
    const double dConeHeight = dConeBottom - rect.top;
    // Half width of the cone; a funnel that is all neck has no cone.
    const auto w = [&](double y) {
        // Avoids dividing by zero when the neck takes up the whole height.
        if (dConeHeight <= 0.0)
            return hn;
        // Linear from the full half width at the top to the neck's at the joint: with half widths
        // 100 and 20, halfway down gives 20 + 80 * 0.5 = 60.
        return hn + (dHalfWidth - hn) * (dConeBottom - y) / dConeHeight;
    };

    CZaraComplexGeometry geometry;
    geometry.SetClosed(TRUE);
    // Assigned only in the 3D branches; its radii are tested at the end to decide whether a top
    // face is drawn.
    CZaraEllipse cap;

    if (Y1 < dConeBottom) {
        // A slice that reaches into the neck has its slanted sides end at the joint and go
        // straight down from there.
        const double Yb = std::min(Y2, dConeBottom);
        const CZaraPoint TR(cx + w(Y1), Y1);
        const CZaraPoint TL(cx - w(Y1), Y1);
        const CZaraPoint BR(cx + w(Yb), Yb);
        const CZaraPoint BL(cx - w(Yb), Yb);
        if (Y2 <= dConeBottom) {
            if (!b3D) {
                geometry.SetStartPoint(TR);
                geometry.AddLine(BR);
                geometry.AddLine(BL);
                geometry.AddLine(TL);
            } else {
                // The path runs along the bottom curve, up the left side and back along the top
                // curve; closing it supplies the right side. The two arcs are travelled in
                // opposite directions, so their third arguments differ to make both bend the same
                // way.
                geometry.SetStartPoint(BR);
                geometry.AddArc(BL, CZaraSize(w(Yb), ry2), TRUE, FALSE, 0.0);
                geometry.AddLine(TL);
                geometry.AddArc(TR, CZaraSize(w(Y1), ry1), FALSE, FALSE, 0.0);
                cap = CZaraEllipse(CZaraPoint(cx, Y1 + 1.0), w(Y1), ry1);
            }
        } else {
            const CZaraPoint NR(cx + hn, Y2);
            const CZaraPoint NL(cx - hn, Y2);
            if (!b3D) {
                geometry.SetStartPoint(TR);
                geometry.AddLine(BR);
                geometry.AddLine(NR);
                geometry.AddLine(NL);
                geometry.AddLine(BL);
                geometry.AddLine(TL);
            } else {
                // As in the cone case, but with the joint's corners BL and BR added, and the
                // closing line running down the right of the neck.
                geometry.SetStartPoint(NR);
                geometry.AddArc(NL, CZaraSize(hn, ry2), TRUE, FALSE, 0.0);
                geometry.AddLine(BL);
                geometry.AddLine(TL);
                geometry.AddArc(TR, CZaraSize(w(Y1), ry1), FALSE, FALSE, 0.0);
                geometry.AddLine(BR);
                cap = CZaraEllipse(CZaraPoint(cx, Y1 + 1.0), w(Y1), ry1);
            }
        }
    } else if (!b3D) {
        // Both ends lie in the neck, so the width is constant.
        geometry.SetStartPoint(CZaraPoint(cx - hn, Y1));
        geometry.AddLine(CZaraPoint(cx + hn, Y1));
        geometry.AddLine(CZaraPoint(cx + hn, Y2));
        geometry.AddLine(CZaraPoint(cx - hn, Y2));
    } else {
        // GDI draws the top arc level; the others meet it 2 units lower.
        const double s = m_nType == TYPE_GDI ? 0.0 : 2.0;
        geometry.SetStartPoint(CZaraPoint(cx - hn, Y1 + s));
        geometry.AddArc(CZaraPoint(cx + hn, Y1), CZaraSize(hn, ry1), FALSE, FALSE, 0.0);
        geometry.AddLine(CZaraPoint(cx + hn, Y2));
        geometry.AddArc(CZaraPoint(cx - hn, Y2), CZaraSize(hn, ry2), TRUE, FALSE, 0.0);
        cap = CZaraEllipse(CZaraPoint(cx, Y1 + 1.0), hn, ry1);
    }

    if (!brFill.IsEmpty())
        FillGeometry(geometry, brFill);
    if (!brLine.IsEmpty())
        DrawGeometry(geometry, brLine, 1.0);

    // Drawn after the body because it covers the body's upper edge. Without a brush of its own the
    // top takes the body's fill.
    if (cap.radiusX > 0.0 && cap.radiusY > 0.0) {
        const CZaraBrush& brTop = brTopFill.IsEmpty() ? brFill : brTopFill;
        if (!brTop.IsEmpty())
            FillEllipse(cap, brTop);
        if (!brLine.IsEmpty())
            DrawEllipse(cap, brLine, 1.0);
    }
}

// An empty side brush and a non-circular base make the slice a single front polygon.
void CZaraGraphicsManager::DrawPyramid(const CZaraRect& rect, const CZaraBrush& brFill, const CZaraBrush& brLine,
                                       double dY1, double dY2)
{
    Draw3DPyramid(rect, 0.0, brFill, CZaraBrush(), brLine, 0.0, dY1, dY2, FALSE, CZaraBrush());
}

// The base is either a square seen corner on, drawn as polygons, or a circle, drawn as a path with
// arcs. dY1 of 0 or less means the slice holds the tip and has no top face.
void CZaraGraphicsManager::Draw3DPyramid(const CZaraRect& rect, double dDepth, const CZaraBrush& brFill,
                                         const CZaraBrush& brSideFill, const CZaraBrush& brLine,
                                         double dXCenterOffset, double dY1, double dY2, BOOL bIsCircularBase,
                                         const CZaraBrush& brTopFill)
{
    if (rect.Width() == 0.0 || rect.Height() == 0.0)
        return;
    // Judged by the depth asked for, before it is limited below.
    const BOOL bTransparent = brFill.GetOpacity() < 1.0 && dDepth > 0.0;

    // The limit keeps W and H, which are divisors below, above zero: a 100 by 60 rectangle allows
    // at most 29. A result of 4 or less is drawn flat.
    double depth = std::min(dDepth, std::min(rect.Height() / 2.0 - 1.0, rect.Width() / 2.0 - 1.0));
    if (depth <= 4.0)
        depth = 0.0;

    const CZaraRect R(rect.left + depth, rect.top, rect.right - depth, rect.bottom - depth);
    const double W = R.Width();
    const double H = R.Height();
    const double cx = R.CenterPoint().x;

    // The front corner may move no further than the left or right corner.
    const double dOffsetX = std::max(-W / 2.0, std::min(W / 2.0, dXCenterOffset));
    // Turning the base narrows its visible depth: with W 100 and an offset of 25 the depth is
    // halved, and at 50 it is gone. The lambdas below capture depth by reference and so use the
    // reduced value.
    if (dOffsetX != 0.0 && !bIsCircularBase)
        depth = depth * (W / 2.0 - std::fabs(dOffsetX)) / (W / 2.0);

    // Share of the way down, 0 at the tip and 1 at the base. The offset, the width and the depth
    // grow with it, so edges run straight to the tip.
    const auto s = [&](double y) { return (y - R.top) / H; };
    const auto d = [&](double y) { return s(y) * depth; };
    // The four corners of the level at y. The front one lies at y, the side ones half the local
    // depth higher and the back one the full depth higher: with depth 20, the base's sides are 10
    // up and its back is 20 up.
    const auto front = [&](double y) { return CZaraPoint(cx + s(y) * dOffsetX, y); };
    const auto back = [&](double y) { return CZaraPoint(cx - s(y) * dOffsetX, y - d(y)); };
    const auto left = [&](double y) { return CZaraPoint(R.left + (1.0 - s(y)) * W / 2.0, y - d(y) / 2.0); };
    const auto right = [&](double y) { return CZaraPoint(R.right - (1.0 - s(y)) * W / 2.0, y - d(y) / 2.0); };
    const CZaraPoint A(cx, R.top);
    // GDI leaves a gap between the arcs and the sides without this nudge.
    const double g = m_nType == TYPE_GDI ? 1.0 : 0.0;

    // A negative dY2 means down to the base.
    const double Y2 = dY2 >= 0.0 ? R.top + dY2 : R.bottom;
    const CZaraPoint L2 = left(Y2);
    const CZaraPoint R2 = right(Y2);
    const CZaraPoint F2 = front(Y2);
    const BOOL bSide = !brSideFill.IsEmpty();

    // Lists left empty are harmless, because DrawPolygon ignores fewer than three points.
    CZaraPointsArray arFront;
    CZaraPointsArray arSide;
    CZaraPointsArray arTop;
    CZaraPointsArray arHidden;
    CZaraComplexGeometry geometry;
    geometry.SetClosed(TRUE);
    CZaraEllipse ellTop;
    CZaraEllipse ellBottom;

    if (dY1 > 0.0) {
        const double Y1 = R.top + dY1;
        const CZaraPoint F1 = front(Y1);
        const CZaraPoint B1 = back(Y1);
        const CZaraPoint L1 = left(Y1);
        const CZaraPoint R1 = right(Y1);
        if (!bIsCircularBase) {
            if (depth > 0.0) {
                arTop.Add(B1);
                arTop.Add(L1);
                arTop.Add(F1);
                arTop.Add(R1);
            }
            // With a side brush the body is two faces that share the front edge; without one it is
            // a single face from left to right.
            if (bSide) {
                arFront.Add(F1);
                arFront.Add(L1);
                arFront.Add(L2);
                arFront.Add(F2);
                arSide.Add(F1);
                arSide.Add(R1);
                arSide.Add(R2);
                arSide.Add(F2);
            } else {
                arFront.Add(L1);
                arFront.Add(L2);
                arFront.Add(R2);
                arFront.Add(R1);
            }
            // The order matters to the drawing at the end, where the second point is the rear
            // corner from which the three hidden edges start.
            if (bTransparent) {
                arHidden.Add(L2);
                arHidden.Add(back(Y2));
                arHidden.Add(B1);
                arHidden.Add(R2);
            }
        } else {
            // Runs along the bottom curve, up the right side and back along the top curve; closing
            // the path gives the left side.
            geometry.SetStartPoint(L2);
            if (depth > 0.0) {
                geometry.AddArc(R2, CZaraSize(std::fabs(cx - L2.x), d(Y2) / 2.0 + g), FALSE, FALSE, 0.0);
                geometry.AddLine(R1);
                geometry.AddArc(L1, CZaraSize(std::fabs(cx - L1.x), d(Y1) / 2.0 - g), TRUE, FALSE, 0.0);
                // Set in by half a unit, to stay within the body's outline.
                ellTop = CZaraEllipse(CZaraPoint(cx, L1.y + 0.5), std::fabs(cx - L1.x) - 0.5, d(Y1) / 2.0 - 0.5);
            } else {
                geometry.AddLine(R2);
                geometry.AddLine(R1);
                geometry.AddLine(L1);
            }
            if (bTransparent)
                ellBottom = CZaraEllipse(CZaraPoint(cx, L2.y + 0.5), std::fabs(cx - L2.x) - 0.5, d(Y2) / 2.0 - 0.5);
        }
    } else {
        const double d2 = d(Y2);
        if (!bIsCircularBase) {
            arFront.Add(A);
            arFront.Add(L2);
            if (bSide) {
                arFront.Add(F2);
                arSide.Add(A);
                arSide.Add(R2);
                arSide.Add(F2);
            } else {
                arFront.Add(R2);
            }
            if (bTransparent) {
                arHidden.Add(L2);
                arHidden.Add(CZaraPoint(cx, Y2 - d2));
                arHidden.Add(A);
                arHidden.Add(R2);
            }
        } else {
            geometry.SetStartPoint(A);
            geometry.AddLine(L2);
            if (d2 > 0.0)
                geometry.AddArc(R2, CZaraSize(std::fabs(cx - L2.x), d2 / 2.0), FALSE, FALSE, 0.0);
            else
                geometry.AddLine(R2);
            if (bTransparent)
                ellBottom = CZaraEllipse(CZaraPoint(cx, L2.y + 0.5), std::fabs(cx - L2.x) - 0.5, d2 / 2.0 - 0.5);
        }
    }

    const CZaraBrush& brTop = brTopFill.IsEmpty() ? brFill : brTopFill;
    // The path has content only for a circular base; otherwise the point lists do.
    if (!geometry.IsEmpty()) {
        if (!brFill.IsEmpty())
            FillGeometry(geometry, brFill);
        if (!brLine.IsEmpty())
            DrawGeometry(geometry, brLine, 1.0);
        if (ellTop.radiusX > 0.0 && ellTop.radiusY > 0.0) {
            if (!brTop.IsEmpty())
                FillEllipse(ellTop, brTop);
            if (!brLine.IsEmpty())
                DrawEllipse(ellTop, brLine, 1.0);
        }
        // A see-through slice whose depth was cut to 0 gets a vertical radius of -0.5 and is
        // skipped here.
        if (ellBottom.radiusX > 0.0 && ellBottom.radiusY > 0.0 && !brLine.IsEmpty())
            DrawEllipse(ellBottom, brLine, 1.0);
    } else {
        DrawPolygon(arFront, brFill, brLine);
        DrawPolygon(arSide, brSideFill, brLine);
        DrawPolygon(arTop, brTop, brLine);
    }

    // Drawn last and at a fifth of the line's opacity, so that the rear edges show faintly through
    // the faces.
    if (arHidden.GetSize() == 4 && !brLine.IsEmpty()) {
        const CZaraBrush brHidden(brLine.GetColor(), brLine.GetOpacity() / 5.0);
        DrawLine(arHidden[0], arHidden[1], brHidden, 1.0);
        DrawLine(arHidden[1], arHidden[2], brHidden, 1.0);
        DrawLine(arHidden[1], arHidden[3], brHidden, 1.0);
    }
}
