// Painting of the circular gauge: the static layer (frame, ranges, scales,
// labels, level-bar backgrounds, sub-gauges) cached in an image, and the
// dynamic layer (level-bar fills, needles, cap) painted over it.

#include "CZaraAliveCheck.h"
#include "CZaraCircularGaugeImpl.h"

#include <algorithm>
#include <cmath>

#include "CZaraEllipse.h"
#include "CZaraGraphicsManager.h"
#include "CZaraPolygonGeometry.h"
#include "ZaraGeometryMath.h"
#include "ZaraShapeHelpers.h"

namespace {

// Below this a level-bar span counts as none.
const double kTolerance = 1.1920928955078125e-7;
// More ticks than this on one scale are not drawn (a tiny step would hang the paint).
const int kMaxTicks = 10000;
// In degrees. A sweep of at least this much is passed to the geometry as a large arc, and a frame
// shape this wide gets no hub corner.
const double kLargeArc = 175.0;

double Rad(double dblDegrees) { return zara::shapes::Radians(dblDegrees); }

// The point at angle a (radians, counter-clockwise, y down) and distance d.
CZaraPoint Polar(const CZaraPoint& c, double a, double d) { return CZaraPoint(c.x + d * std::cos(a), c.y - d * std::sin(a)); }

// Goes d along direction a, then sideways to the clockwise side, or to the other side when across
// is negative. With a at 90 degrees, d = 10 and across = 3, the result is 3 to the right of the
// base and 10 above it.
CZaraPoint Along(const CZaraPoint& base, double a, double d, double across)
{
    const double n = a - zara::shapes::kPi / 2.0;
    return CZaraPoint(base.x + d * std::cos(a) + across * std::cos(n), base.y - d * std::sin(a) - across * std::sin(n));
}

CZaraRect Deflated(const CZaraRect& rect, double dx, double dy)
{
    CZaraRect r = rect;
    r.DeflateRect(CZaraSize(dx, dy));
    return r;
}

// A full circle as two half arcs from its leftmost point.
void AddCircle(CZaraComplexGeometry& shape, const CZaraPoint& c, double radius, BOOL bStart)
{
    const CZaraPoint ptLeft(c.x - radius, c.y);
    // A second circle in the same figure is reached by a line from the current point, which is how
    // the inner edge of a closed level bar follows the outer one.
    if (bStart)
        shape.SetStartPoint(ptLeft);
    else
        shape.AddLine(ptLeft);
    // One arc that ends where it starts would have no definite sweep, so the circle is split at
    // its rightmost point and both halves run the same way.
    shape.AddArc(CZaraPoint(c.x + radius, c.y), CZaraSize(radius, radius), TRUE, FALSE);
    shape.AddArc(ptLeft, CZaraSize(radius, radius), TRUE, FALSE);
}

}  // namespace

// Counts both ends: 0 to 100 by 10 gives 11 ticks. OnDrawScale and GetMaxLabelSize both take their
// loop limit from here, so they walk the same ticks, and a result of 0 makes both skip the walk.
int CZaraCircularGaugeImpl::CountScaleTicks(const CZaraGaugeScaleObject& scale)
{
    if (scale.m_dblStep <= 0.0)
        return 0;
    // The small addend makes up for rounding in the division. A range of 0.3 with a step of 0.1
    // divides to just under 3, and without the addend the last tick would be lost.
    const double dblCount = std::floor(std::fabs(scale.m_dblFinish - scale.m_dblStart) / scale.m_dblStep + 1e-9) + 1.0;
    // A NaN step, or both ends at the same infinity, gives a NaN count, which
    // no comparison with the cap catches: refused like a count over it.
    return !(dblCount <= kMaxTicks) ? 0 : static_cast<int>(dblCount);
}

// The Create...Shape methods return at once when their shape is not empty, so emptying the shapes
// here is what makes the next paint build them from the current sizes and angles.
void CZaraCircularGaugeImpl::ResetShapes()
{
    m_shapeFrameOuter.Clear();
    m_shapeFrameInner.Clear();
    for (INT_PTR i = 0; i < m_arRanges.GetSize(); ++i)
        m_arRanges[i]->m_shape.Clear();
    for (INT_PTR i = 0; i < m_arLevelBars.GetSize(); ++i)
        m_arLevelBars[i]->m_shape.Clear();
    for (INT_PTR i = 0; i < m_arScales.GetSize(); ++i)
        m_arScales[i]->ResetShape();
}

// Bit 1 of dwFlags asks for the static layer and bit 2 for the dynamic one. The static pass also
// fixes the radius and the level-bar rings that the dynamic pass goes on to use.
void CZaraCircularGaugeImpl::OnDraw(CZaraGraphicsManager* pGM, const CZaraRect&, DWORD dwFlags)
{
    if (pGM == NULL || m_rect.IsRectEmpty() || !m_bIsVisible)
        return;
    const double r = GetDrawRatio();
    const double fw = m_nFrameSize * r;
    // When the target already paints into an off-screen image, as it does for a sub-gauge drawn
    // into its parent's cache, the gauge draws straight into it and uses no cache of its own.
    const BOOL bCache = m_bCacheImage && pGM->GetOffScreenImage() == NULL;
    // UpdateLayout stands first in the condition so that it runs on uncached paints too. A changed
    // layout makes the cached picture stale, hence the dirty mark.
    if (UpdateLayout(pGM) && bCache)
        SetDirty(TRUE, FALSE);

    // The reversed frame brush swaps the two gradient colours, and a frame brush without a
    // gradient is taken as it is. It is built only while empty, so it follows a changed m_brFrame
    // only once it has been emptied.
    if (m_Colors.m_brFrameInv.IsEmpty()) {
        const CZaraBrush& brFrame = m_Colors.m_brFrame;
        m_Colors.m_brFrameInv = brFrame.GetGradientColor().IsEmpty()
                                    ? brFrame
                                    : CZaraBrush(brFrame.GetGradientColor(), brFrame.GetColor(),
                                                 brFrame.GetGradientType(), brFrame.GetOpacity());
    }

    // While the cache image is painted m_rect may be in the image's coordinates. This copy keeps
    // the real place, for the sub-gauge shift and for putting m_rect back afterwards.
    const CZaraRect rectReal = m_rect;
    BOOL bSkipSubGauges = FALSE;
    CZaraGraphicsManager* pGMOffScreen = bCache ? BeginCachedPaint(pGM, m_ImageCache, dwFlags, bSkipSubGauges) : NULL;
    if (dwFlags == 0)
        return;
    CZaraGraphicsManager* pGMDraw = pGMOffScreen != NULL ? pGMOffScreen : pGM;

    // Has to come before any shape is built in this paint, or the old geometry would be reused.
    // The dirty mark is taken off here because the shapes are rebuilt further down.
    if (m_bIsDirty) {
        ResetShapes();
        SetDirty(FALSE, FALSE);
    }

    // The horizontal ratio is used for both margins so that the layout stays square.
    CZaraRect rectLayout = Deflated(MakeSquare(m_rect), GetScaleRatio().cx, GetScaleRatio().cx);
    // The outer frame shape is drawn one frame width beyond the radius, so the layout gives up
    // that width first to keep the shape inside the square.
    if (m_bShapeArea)
        rectLayout = Deflated(rectLayout, fw, fw);
    CZaraPoint ptCenter = rectLayout.CenterPoint();
    double dblRadius = rectLayout.Height() / 2.0;
    const CZaraGaugeScaleObject* pScale0 = GetScale(0);

    if ((dwFlags & 1) != 0) {
        // Comes first because it paints underneath the rest, takes the frame off dblRadius and,
        // for a scale outside the frame, sets m_dblLabelBand, which the range and level-bar shapes
        // read.
        DrawFrame(pGMDraw, rectLayout, dblRadius);
        for (INT_PTR i = 0; i < m_arRanges.GetSize(); ++i) {
            CZaraGaugeColoredRangeObject* pRange = m_arRanges[i];
            if (CreateRangeShape(ptCenter, dblRadius, pRange->m_shape, pRange->m_dblStartValue,
                                 pRange->m_dblFinishValue, pRange->m_dblStartWidth, pRange->m_dblFinishWidth,
                                 pRange->m_dblOffsetFromFrame, pRange->m_nScale))
                OnDrawShape(pGMDraw, pRange->m_shape, pRange->m_brFill, pRange->m_brOutline, r, FALSE);
        }
        // Scales follow the coloured ranges so that tick marks and labels lie on top of them.
        for (int i = 0; i < GetScalesCount(); ++i)
            OnDrawScale(pGMDraw, i, ptCenter, dblRadius);
        // Remembers the radius the rings were built with, since they are built once more at the
        // gauge's real position after the cache image is finished.
        m_dblLevelBarRadius = dblRadius;
        for (INT_PTR i = 0; i < m_arLevelBars.GetSize(); ++i) {
            CZaraGaugeLevelBarObject* pBar = m_arLevelBars[i];
            if (CreateLevelBarShape(ptCenter, dblRadius, FALSE, pBar->m_shape, pBar->m_dblWidth,
                                    pBar->m_dblOffsetFromFrame, pBar->m_nScale, 0.0))
                OnDrawShape(pGMDraw, pBar->m_shape, pBar->m_brFill, pBar->m_brOutline, r, FALSE);
        }
        for (INT_PTR i = 0; i < m_arSubGauges.GetSize() && !bSkipSubGauges; ++i) {
            CZaraGaugeImpl* pSub = m_arSubGauges[i];
            if (!pSub->IsVisible() || pSub->GetRect().IsRectEmpty())
                continue;
            // The distance from the gauge's real place to its place in the image. A sub-gauge
            // keeps its rectangle in real coordinates, so it is moved for the draw and moved back
            // afterwards. Without a cache image the distance is zero.
            const double dx = m_rect.left - rectReal.left;
            const double dy = m_rect.top - rectReal.top;
            pSub->ShiftRect(dx, dy);
            // A sub-gauge of the application's may tell the owner it was
            // drawn; the owner may close the view, this gauge with it.
            CZaraAliveCheck alive(m_lifeline);
            // Static layer only. The moving parts of a sub-gauge are drawn in the dynamic pass
            // below, so a new value there does not need a new cache image.
            pSub->OnDraw(pGMDraw, pSub->GetRect(), 1);
            if (alive.IsGone()) {
                // The cache image went with the gauge.
                if (pGMOffScreen != NULL) {
                    // The off-screen manager was set up on m_ImageCache, which no longer exists,
                    // so it has to let go of the image before it is deleted.
                    pGMOffScreen->DetachOffScreenImage();
                    delete pGMOffScreen;
                }
                // No member may be touched from here on, not even to put m_rect or the sub-gauge's
                // rectangle back.
                return;
            }
            pSub->ShiftRect(-dx, -dy);
        }
    } else {
        const double dblTicks =
            pScale0 != NULL ? pScale0->m_dblMajorTickMarkSize + pScale0->m_dblOffsetFromFrame : 0.0;
        dblRadius -= dblTicks * r + fw;
    }

    if (pGMOffScreen != NULL) {
        // Drawing has to end and the manager has to go before the image is used as a source for
        // DrawImage below.
        pGMOffScreen->EndDraw();
        delete pGMOffScreen;
        m_rect = rectReal;
        // The layout was worked out in image coordinates. Adding the real top left corner moves
        // it, and the centre taken from it, to where the dynamic layer is drawn.
        rectLayout.Offset(rectReal.TopLeft());
        ptCenter = rectLayout.CenterPoint();
        // The rings were built around the centre inside the image, but the dynamic pass fills the
        // same shapes directly on the target, so they are made again around the real centre. Range
        // and scale shapes are used in the static pass alone and can stay.
        for (INT_PTR i = 0; i < m_arLevelBars.GetSize(); ++i) {
            CZaraGaugeLevelBarObject* pBar = m_arLevelBars[i];
            if (pBar->m_shape.IsEmpty())
                continue;
            // Without this CreateLevelBarShape would see a filled shape and keep the one in image
            // coordinates.
            pBar->m_shape.Clear();
            CreateLevelBarShape(ptCenter, m_dblLevelBarRadius, FALSE, pBar->m_shape, pBar->m_dblWidth,
                                pBar->m_dblOffsetFromFrame, pBar->m_nScale, 0.0);
        }
        pGM->DrawImage(m_ImageCache, m_rect.TopLeft());
    }

    if ((dwFlags & 2) == 0)
        return;

    const CZaraPoint ptScroll = m_bIsSubGauge ? GetScrollOffset() : CZaraPoint();
    // CreatePointerPoints takes the hub from m_rect and not from a parameter, so the rectangle
    // itself is scrolled until the needles are done.
    m_rect.Offset(ptScroll);
    for (INT_PTR i = 0; i < m_arSubGauges.GetSize(); ++i) {
        CZaraGaugeImpl* pSub = m_arSubGauges[i];
        if (!pSub->IsVisible() || pSub->GetRect().IsRectEmpty())
            continue;
        CZaraRect rectClip = pSub->GetRect();
        rectClip.Offset(GetScrollOffset());
        CZaraAliveCheck alive(m_lifeline);
        pSub->OnDraw(pGM, rectClip, 2);
        // The gauge may have been destroyed during the call, so the scroll shift of m_rect is not
        // undone on this path.
        if (alive.IsGone())
            return;
    }
    // With the scale outside, DrawFrame leaves the radius at its full size. Needles and fills are
    // shortened here by the label band and the frame, less the major tick length: with a radius of
    // 100, a band of 30, a frame of 6 and ticks of 10, the radius becomes 74.
    if (m_bScaleOutsideFrame)
        dblRadius -= (m_dblLabelBand + fw) - (pScale0 != NULL ? pScale0->m_dblMajorTickMarkSize * r : 0.0);

    const CZaraPoint ptDynCenter(ptCenter.x + ptScroll.x, ptCenter.y + ptScroll.y);
    for (INT_PTR i = 0; i < m_arLevelBars.GetSize(); ++i) {
        CZaraGaugeLevelBarObject* pBar = m_arLevelBars[i];
        CZaraComplexGeometry shapeValue;
        // FALSE also covers a value at the start of the scale, where there is nothing to fill.
        if (!CreateLevelBarShape(ptDynCenter, dblRadius, TRUE, shapeValue, pBar->m_dblWidth,
                                 pBar->m_dblOffsetFromFrame, pBar->m_nScale, pBar->GetDisplayedValue()))
            continue;
        // A derived gauge may draw the fill itself without shapes.
        const BOOL bClip = !shapeValue.IsEmpty();
        // The fill is the whole ring painted through a sector that reaches from the start of the
        // scale to the value, so only the part up to the value shows.
        if (bClip)
            pGM->SetClipArea(shapeValue, CZaraGraphicsManager::CLIP_INTERSECT);
        OnDrawShape(pGM, pBar->m_shape, pBar->m_brValue.IsEmpty() ? m_Colors.m_brText : pBar->m_brValue, CZaraBrush(),
                    0.0, TRUE);
        // Released under the same condition as it was set, so that clip areas stay paired.
        if (bClip)
            pGM->ReleaseClipArea();
    }
    for (int i = 0; i < GetDataCount(); ++i) {
        CZaraPointsArray points;
        CZaraPointsArray shadow;
        CreatePointerPoints(dblRadius, points, i, FALSE);
        // Without shadow support the array stays empty, and OnDrawPointer receives it that way.
        if (pGM->HasFeature(FEATURE_POINTER_SHADOWS))
            CreatePointerPoints(dblRadius, shadow, i, TRUE);
        OnDrawPointer(pGM, points, shadow, i);
    }
    // Undoes the shift made before the sub-gauges. From here on the scroll offset has to be added
    // by hand, as the cap does.
    m_rect.Offset(CZaraPoint(-ptScroll.x, -ptScroll.y));

    // Drawn last so that it covers the inner ends of the needles. The cap size acts as a radius: a
    // size of 10 at ratio 1 gives a cap 20 wide. Sizes up to 2 draw no cap.
    if (m_dblCapSize > 2.0) {
        const double h = m_dblCapSize * r;
        const CZaraPoint c(rectLayout.CenterPoint().x + ptScroll.x, rectLayout.CenterPoint().y + ptScroll.y);
        OnDrawPointerCap(pGM, CZaraRect(c.x - h, c.y - h, c.x + h, c.y + h));
    }
}

// The room kept between the edge of the layout and the frame when the scale lies outside. It is
// the largest label of the first scale plus the widest of its major tick and the coloured ranges:
// a label of 20, a tick of 10 and a range of 14 give 34 at ratio 1.
double CZaraCircularGaugeImpl::GetLabelBand(CZaraGraphicsManager* pGM)
{
    const CZaraGaugeScaleObject* pScale0 = GetScale(0);
    double dblWidest = pScale0 != NULL ? pScale0->m_dblMajorTickMarkSize : 0.0;
    for (INT_PTR i = 0; i < m_arRanges.GetSize(); ++i)
        dblWidest = std::max(dblWidest, std::max(m_arRanges[i]->m_dblStartWidth, m_arRanges[i]->m_dblFinishWidth));
    return GetMaxLabelSize(pGM, 0) + GetDrawRatio() * dblWidest;
}

// Takes dblRadius as half the layout square and hands it back as the radius left for the scales.
// With a frame size of 6 at ratio 1 a radius of 100 becomes 88; with the scale outside the frame
// it is not changed.
void CZaraCircularGaugeImpl::DrawFrame(CZaraGraphicsManager* pGM, const CZaraRect& rectLayout, double& dblRadius)
{
    const double r = GetDrawRatio();
    const double fw = m_nFrameSize * r;
    const BOOL bNoOpacity = !pGM->HasFeature(CZaraGraphicsManager::FEATURE_OPACITY);
    // A frame of 2 or less has no separate rim: the one shape is painted with the face brush and
    // the steps for the inner face are skipped.
    const CZaraBrush& brFill = m_nFrameSize > 2 ? m_Colors.m_brFrame : m_Colors.m_brFill;
    const BOOL bInverse = m_nFrameSize > 2 && !m_bShapeArea && !bNoOpacity;
    const CZaraPoint ptCenter = rectLayout.CenterPoint();

    CZaraRect rectFrame = rectLayout;
    if (m_bIsSubGauge)
        rectFrame.Offset(GetScrollOffset());
    if (m_bScaleOutsideFrame) {
        m_dblLabelBand = GetLabelBand(pGM);
        // The frame shrinks by the label band and a further margin, which leaves the outer part of
        // the square to ticks and labels.
        rectFrame = Deflated(rectFrame, 10.0 * GetScaleRatio().cx + m_dblLabelBand,
                             10.0 * GetScaleRatio().cy + m_dblLabelBand);
    }

    if (m_bShapeArea) {
        if (CreateFrameShape(ptCenter, dblRadius, m_shapeFrameOuter, FALSE))
            OnDrawShape(pGM, m_shapeFrameOuter, brFill, m_Colors.m_brFrameOutline, r, FALSE);
        if (m_nFrameSize > 2 && CreateFrameShape(ptCenter, dblRadius, m_shapeFrameInner, TRUE))
            OnDrawShape(pGM, m_shapeFrameInner, m_Colors.m_brFill, m_Colors.m_brFrameOutline, r, FALSE);
    } else {
        pGM->FillEllipse(CZaraEllipse(rectFrame), brFill);
        pGM->DrawEllipse(CZaraEllipse(rectFrame), m_Colors.m_brFrameOutline, r);
        // Without opacity support at ratio 1 a second outline one unit further in thickens the
        // rim.
        if (r == 1.0 && bNoOpacity)
            pGM->DrawEllipse(CZaraEllipse(Deflated(rectFrame, 1.0, 1.0)), m_Colors.m_brFrameOutline, 1.0);
        if (m_nFrameSize > 2) {
            CZaraRect rectFace = Deflated(rectFrame, fw, fw);
            // The rim is built from nested ellipses, each covering the middle of the one before:
            // the frame brush, then the reversed brush one frame width in, then the face another
            // width in. For a frame size of 6 the face starts 12 in, or 6 in without the reversed
            // ring.
            if (bInverse) {
                pGM->FillEllipse(CZaraEllipse(rectFace), m_Colors.m_brFrameInv);
                rectFace = Deflated(rectFace, fw, fw);
                pGM->DrawEllipse(CZaraEllipse(rectFace), m_Colors.m_brFrameOutline, 1.0);
            }
            pGM->FillEllipse(CZaraEllipse(rectFace), m_Colors.m_brFill);
            if (r == 1.0 && bNoOpacity) {
                pGM->DrawEllipse(CZaraEllipse(rectFace), m_Colors.m_brFill, 1.0);
                pGM->DrawEllipse(CZaraEllipse(Deflated(rectFace, 1.0, 1.0)), m_Colors.m_brFrameOutline, 1.0);
            }
        }
    }
    // With the scale outside, the range and level-bar shapes take m_dblLabelBand off the radius
    // themselves, so nothing is subtracted here.
    if (!m_bScaleOutsideFrame) {
        dblRadius -= fw;
        if (m_nFrameSize > 2)
            dblRadius -= fw;
    }
}

// Builds an arc that spans the scales with some margin at both ends. A narrow span is closed
// through a corner behind the hub, a wide one by a straight line between the ends of the arc. A
// shape that is not empty is kept, so new angles take effect after ResetShapes.
BOOL CZaraCircularGaugeImpl::CreateFrameShape(const CZaraPoint& c, double dblRadius, CZaraComplexGeometry& shape,
                                              BOOL bInner)
{
    if (!shape.IsEmpty())
        return TRUE;
    if (dblRadius <= 0.0)
        return FALSE;
    // For scales that run clockwise, with the start angle above the finish, this finds the
    // outermost ends. A single scale from 225 to -45 gives lo = -45 and hi = 225 after the
    // ordering below.
    double dblMaxStart = -2147483647.0;
    double dblMinFinish = 2147483647.0;
    for (int i = 0; i < GetScalesCount(); ++i) {
        const CZaraCircularGaugeScale* p = GetCircularScale(i);
        if (p == NULL)
            continue;
        dblMaxStart = std::max(dblMaxStart, p->m_dblStartAngle);
        dblMinFinish = std::min(dblMinFinish, p->m_dblFinishAngle);
    }
    const double lo = std::min(dblMaxStart, dblMinFinish);
    const double hi = std::max(dblMaxStart, dblMinFinish);
    const double r = GetDrawRatio();
    const double fw = m_nFrameSize * r;

    // The margin beyond the scale's ends, wide enough for the cap and half the frame, is turned
    // into an angle at the radius. A cap of 10 and a frame of 6 give 13, which at a radius of 100
    // is about 7.4 degrees on either side.
    double e = m_dblCapSize * r + fw / 2.0;
    const double delta = e / dblRadius * 180.0 / zara::shapes::kPi;
    double a1 = lo - delta;
    double a2 = hi + delta;
    const double mid = (lo + hi) / 2.0;
    const double s = std::sin(Rad(hi - mid));
    // Places the corner so that the straight sides pass the hub at about the distance e. For a
    // span of 90 degrees the half angle is 45, k is about 1.41, and an e of 13 puts the corner
    // some 18.4 behind the hub. A span of zero would divide by zero.
    const double k = s != 0.0 ? 1.0 / s : 0.0;
    double radius = dblRadius;
    // The outer outline is the inner one grown by the frame width in radius, at both ends and at
    // the corner, so the rim is about equally wide all round.
    if (!bInner) {
        radius += fw;
        a1 -= fw / dblRadius * 180.0 / zara::shapes::kPi;
        a2 += fw / dblRadius * 180.0 / zara::shapes::kPi;
        e += fw;
    }
    const double dblSpan = hi - lo + 2.0 * delta;
    shape.SetStartPoint(Polar(c, Rad(a1), radius));
    shape.AddArc(Polar(c, Rad(a2), radius), CZaraSize(radius, radius), FALSE, dblSpan >= kLargeArc);
    // Past this span the corner would fall inside the dial, so closing the figure joins the two
    // ends of the arc directly.
    if (dblSpan < kLargeArc)
        shape.AddLine(CZaraPoint(c.x - e * k * std::cos(Rad(mid)), c.y + e * k * std::sin(Rad(mid))));
    shape.SetClosed(TRUE);
    return TRUE;
}

// Makes a ring sector between two values whose width may change from one end to the other. It
// serves the coloured ranges and also the band behind a scale. A value that has no angle on the
// scale gives FALSE and no shape.
BOOL CZaraCircularGaugeImpl::CreateRangeShape(const CZaraPoint& c, double dblRadius, CZaraComplexGeometry& shape,
                                              double dblStartValue, double dblFinishValue, double dblStartWidth,
                                              double dblFinishWidth, double dblOffsetFromFrame, int nScale)
{
    if (!shape.IsEmpty())
        return TRUE;
    double a1 = 0.0;
    double a2 = 0.0;
    if (!ValueToAngle(dblStartValue, a1, nScale) || !ValueToAngle(dblFinishValue, a2, nScale))
        return FALSE;
    const CZaraGaugeScaleObject* pScale = GetScale(nScale);
    const double r = GetDrawRatio();
    // A width of 0 stands for the default. The start width is settled first because a missing
    // finish width copies it.
    if (dblStartWidth == 0.0)
        dblStartWidth = pScale->m_dblMajorTickMarkSize + pScale->m_dblOffsetFromFrame;
    if (dblFinishWidth == 0.0)
        dblFinishWidth = dblStartWidth;
    if (m_bScaleOutsideFrame)
        dblRadius -= m_dblLabelBand;

    const double ro = dblRadius - r * (dblOffsetFromFrame + 1.0);
    // Keeps the inner edge just outside the cap, however wide the range is. For a radius of 100,
    // an offset of 5 and widths of 10 and 20 at ratio 1, the outer edge is at 94 and the inner one
    // runs from 84 to 74.
    const double dblMinInner = m_dblCapSize * r + 0.5;
    const double ri1 = std::max(ro - dblStartWidth * r, dblMinInner);
    const double ri2 = std::max(ro - dblFinishWidth * r, dblMinInner);
    const double rm = (ri1 + ri2) / 2.0;
    const BOOL bLarge = std::fabs(a2 - a1) >= kLargeArc;

    shape.SetStartPoint(Polar(c, Rad(a1), ro));
    // Angles grow counter-clockwise, so a falling angle means a clockwise arc. The inner arc
    // returns the opposite way, with the mean of the two inner radii because its ends may lie at
    // different distances.
    shape.AddArc(Polar(c, Rad(a2), ro), CZaraSize(ro, ro), a2 < a1, bLarge);
    shape.AddLine(Polar(c, Rad(a2), ri2));
    shape.AddArc(Polar(c, Rad(a1), ri1), CZaraSize(rm, rm), a2 > a1, bLarge);
    shape.SetClosed(TRUE);
    return TRUE;
}

void CZaraCircularGaugeImpl::OnDrawShape(CZaraGraphicsManager* pGM, const CZaraGeometry& shape,
                                         const CZaraBrush& brFill, const CZaraBrush& brOutline, double dblLineWidth,
                                         BOOL bNoOutline)
{
    // The fill goes first so that it does not cover the inner half of the outline.
    pGM->FillGeometry(shape, brFill);
    if (!bNoOutline)
        pGM->DrawGeometry(shape, brOutline, dblLineWidth);
}

// On the first paint after a reset the tick and label positions are computed and stored in the
// scale; later paints reuse them. The label position arrays depend on the same order of ticks, so
// both kinds of paint walk the loop alike.
void CZaraCircularGaugeImpl::OnDrawScale(CZaraGraphicsManager* pGM, int nScale, const CZaraPoint& c, double dblRadius)
{
    CZaraCircularGaugeScale* pScale = GetCircularScale(nScale);
    if (pScale == NULL)
        return;
    CZaraCircularGaugeScale& s = *pScale;
    const double r = GetDrawRatio();

    const CZaraBrush& brBand = s.m_brFill.IsEmpty() ? m_Colors.m_brScale : s.m_brFill;
    const CZaraBrush& brBandOutline = s.m_brOutline.IsEmpty() ? m_Colors.m_brScaleOutline : s.m_brOutline;
    if ((!brBand.IsEmpty() || !brBandOutline.IsEmpty()) &&
        CreateRangeShape(c, dblRadius, s.m_shape, s.m_dblStart, s.m_dblFinish, s.m_dblMajorTickMarkSize,
                         s.m_dblMajorTickMarkSize, s.m_dblOffsetFromFrame, nScale))
        OnDrawShape(pGM, s.m_shape, brBand, brBandOutline, r, FALSE);

    // Counts major ticks, not all ticks, and indexes m_arLabelRects, which holds one entry for
    // each of them.
    m_nLabelIndex = 0;
    const int nTicks = CountScaleTicks(s);
    if (nTicks == 0)
        return;
    const BOOL bRebuild = s.m_arTickMarksOuter.IsEmpty();
    // The step is stored as a positive number and gets its sign from the direction of the scale.
    // For 0 to 100 by 10 between 225 and -45 degrees, the angle step below comes to 27 degrees a
    // tick.
    const double dblStep = s.m_dblStart < s.m_dblFinish ? s.m_dblStep : -s.m_dblStep;
    // A scale of one value has its one tick at the start angle.
    const double dblAngleStep = s.m_dblFinish == s.m_dblStart ? 0.0
                                                               : Rad(s.m_dblStartAngle - s.m_dblFinishAngle) /
                                                                     ((s.m_dblFinish - s.m_dblStart) / dblStep);
    const int nMajorStep = RoundMajorTickStep(s.m_dblMajorTickMarkStep);
    // Frame sizes reach the int range's end: added in doubles.
    const double dblFrameBand = (static_cast<double>(m_nFrameSize) + 1.0) * r;
    const BOOL bKnob = m_bScaleOutsideFrame;

    double dblTickRadius = dblRadius - (s.m_dblOffsetFromFrame + 1.0) * r;
    // Measuring formats and sizes the label of each major tick, so it is done only for the layouts
    // that need the largest size.
    const BOOL bMeasure = m_bLabelsOutside || s.m_bEquidistantLabels || s.m_bRotateLabels;
    const double dblLabelSize = bMeasure ? GetMaxLabelSize(pGM, nScale) : 0.0;
    if (m_bLabelsOutside)
        dblTickRadius -= dblFrameBand + dblLabelSize;

    // A copy, because rotated labels change the drawing angle from tick to tick and m_textFormat
    // must keep its own.
    CZaraTextFormat format(m_textFormat);
    if (s.m_bRotateLabels || s.m_bEquidistantLabels || format.GetDrawingAngle() != 0.0) {
        format.SetTextAlignment(2);
        format.SetTextVerticalAlignment(2);
    }
    const CZaraBrush& brText = s.m_brText.IsEmpty() ? m_Colors.m_brText : s.m_brText;

    for (int i = 0; i < nTicks; ++i) {
        const double v = s.m_dblStart + i * dblStep;
        const double a = Rad(s.m_dblStartAngle) - i * dblAngleStep;
        // On a rising scale the last tick is major even if it falls between major steps. For 0 to
        // 95 by 10 the last tick is 90, since the next one, 100, would pass the finish.
        const BOOL bLast = s.m_dblFinish > s.m_dblStart && s.m_dblFinish < v + dblStep;
        const BOOL bMajor = i == 0 || bLast || (nMajorStep != 0 && i % nMajorStep == 0);
        const double len = (bMajor ? s.m_dblMajorTickMarkSize : s.m_dblMinorTickMarkSize) * r;

        CZaraPoint pt1, pt2;
        if (bRebuild) {
            double ro = dblTickRadius;
            if (!bMajor) {
                // Shifts the shorter minor ticks against the major ones. With lengths of 10 and 4,
                // position 0 lines up the outer ends, 1 moves the tick in by 3 to centre it, and
                // other values by 6 to line up the inner ends. With the scale outside the frame it
                // starts from the inner ends and shifts outwards.
                double d = (s.m_dblMajorTickMarkSize - s.m_dblMinorTickMarkSize) * r;
                if (bKnob)
                    ro -= d;
                if (s.m_nMinorTickMarkPosition != 0 && d > 0.0) {
                    if (bKnob)
                        d = -d;
                    if (s.m_nMinorTickMarkPosition == 1)
                        d /= 2.0;
                    ro -= d;
                }
            }
            pt1 = Polar(c, a, ro);
            pt2 = Polar(c, a, ro - len);
            // Both arrays get an entry for each tick, even one that is not drawn, so that index i
            // fits on later paints.
            s.m_arTickMarksOuter.Add(pt1);
            s.m_arTickMarksInner.Add(pt2);
        } else if (i < s.m_arTickMarksOuter.GetSize()) {
            pt1 = s.m_arTickMarksOuter[i];
            pt2 = s.m_arTickMarksInner[i];
        }

        // On a closed scale the first and last ticks fall on the same spot. One of the two is left
        // out, tick and label, so that 0 and 360, say, are not printed over each other.
        const BOOL bSkip = s.m_bClosed && ((i == 0 && s.m_bDrawLastTickMark) || (bLast && !s.m_bDrawLastTickMark));
        if (len > 0.0 && !bSkip)
            OnDrawTickMark(pGM, pt1, pt2, bMajor ? s.m_nMajorTickMarkStyle : s.m_nMinorTickMarkStyle, bMajor, v, a,
                           nScale, bMajor ? s.m_brTickMarkMajor : s.m_brTickMarkMinor,
                           bMajor ? s.m_brTickMarkMajorOutline : s.m_brTickMarkMinorOutline);
        if (!bMajor)
            continue;

        CString strLabel;
        FormatLabel(strLabel, s.m_strLabelFormat, v, nScale);
        CZaraRect rectLabel;
        if (!strLabel.IsEmpty()) {
            if (s.m_bRotateLabels)
                format.SetDrawingAngle(a * 180.0 / zara::shapes::kPi - 90.0);
            if (bRebuild) {
                const CZaraSize size = GetTextSize(pGM, strLabel, format);
                // The label starts out centred on the end of the tick it belongs to and is then
                // moved by t along the radius, outwards when t is positive.
                const CZaraPoint ptAnchor = m_bLabelsOutside ? pt1 : pt2;
                rectLabel = CZaraRect(ptAnchor.x - size.cx / 2.0, ptAnchor.y - size.cy / 2.0, ptAnchor.x + size.cx / 2.0,
                                      ptAnchor.y + size.cy / 2.0);
                double t = 0.0;
                if (s.m_bRotateLabels || s.m_bEquidistantLabels || m_bLabelsOutside != m_bScaleOutsideFrame) {
                    // Half of the frame band plus the largest label, the same for the whole scale,
                    // so the label centres lie on one circle whatever their own sizes.
                    t = std::fabs(dblFrameBand + dblLabelSize) / 2.0;
                    if ((m_bScaleOutsideFrame && !m_bLabelsOutside) ||
                        ((s.m_bRotateLabels || s.m_bEquidistantLabels) && !bKnob))
                        t = -t;
                } else {
                    // Distance from the label's centre to its border along the
                    // line from the dial centre.
                    const CZaraPoint lc = rectLabel.CenterPoint();
                    const double dx = lc.x - c.x;
                    const double dy = lc.y - c.y;
                    const double hw = size.cx / 2.0;
                    const double hh = size.cy / 2.0;
                    const double dblLen = std::hypot(dx, dy);
                    double dblInside = 0.0;
                    if (dblLen > 0.0) {
                        const double ux = std::fabs(dx) / dblLen;
                        const double uy = std::fabs(dy) / dblLen;
                        // The nearer of the two borders the line meets. A label 30 wide and 10
                        // high gives 15 beside the hub and 5 above it. The huge number takes a
                        // side out of the choice when the line runs parallel to it.
                        dblInside = std::min(ux > 0.0 ? hw / ux : 1e300, uy > 0.0 ? hh / uy : 1e300);
                    }
                    t = dblInside + 5.0 * r;
                    if (!m_bLabelsOutside)
                        t = -t;
                }
                rectLabel.OffsetRect(t * std::cos(a), -t * std::sin(a));
                // Stored for a skipped tick too, as m_nLabelIndex moves on for it all the same.
                s.m_arLabelRects.Add(rectLabel);
            } else if (m_nLabelIndex < s.m_arLabelRects.GetSize()) {
                rectLabel = s.m_arLabelRects[m_nLabelIndex];
            }
            if (!bSkip && !rectLabel.IsRectEmpty())
                DrawTickMarkLabel(pGM, format, rectLabel, strLabel, v, nScale, brText);
        } else if (bRebuild) {
            // An empty rectangle holds the place of a tick without text. Leaving it out would give
            // later labels the position of their neighbour.
            s.m_arLabelRects.Add(CZaraRect());
        }
        ++m_nLabelIndex;
    }
}

// Returns the larger of width and height over the major labels, so a label of 30 by 12 counts as
// 30 and has room however it is turned.
double CZaraCircularGaugeImpl::GetMaxLabelSize(CZaraGraphicsManager* pGM, int nScale)
{
    const CZaraGaugeScaleObject* pScale = GetScale(nScale);
    if (pScale == NULL || pGM == NULL)
        return 0.0;
    const int nMajorStep = RoundMajorTickStep(pScale->m_dblMajorTickMarkStep);
    const int nTicks = CountScaleTicks(*pScale);
    // Also keeps the modulo below from dividing by zero.
    if (nMajorStep == 0 || nTicks == 0)
        return 0.0;
    const double dblStep = pScale->m_dblStart < pScale->m_dblFinish ? pScale->m_dblStep : -pScale->m_dblStep;
    double dblMax = 0.0;
    for (int i = 0; i < nTicks; ++i) {
        const double v = pScale->m_dblStart + i * dblStep;
        const BOOL bLast = pScale->m_dblFinish > pScale->m_dblStart && pScale->m_dblFinish < v + dblStep;
        // The same choice of major ticks as in OnDrawScale. The two have to change together, or
        // the space kept would not match the labels drawn.
        if (!(i == 0 || bLast || i % nMajorStep == 0))
            continue;
        CString strLabel;
        FormatLabel(strLabel, pScale->m_strLabelFormat, v, nScale);
        if (strLabel.IsEmpty())
            continue;
        const CZaraSize size = GetTextSize(pGM, strLabel, m_textFormat);
        dblMax = std::max(dblMax, std::max(size.cx, size.cy));
    }
    return dblMax;
}

void CZaraCircularGaugeImpl::OnDrawTickMark(CZaraGraphicsManager* pGM, const CZaraPoint& pt1, const CZaraPoint& pt2,
                                            int nStyle, BOOL bMajor, double dblValue, double a, int nScale,
                                            const CZaraBrush& brFillIn, const CZaraBrush& brOutlineIn)
{
    const CZaraGaugeScaleObject* pScale = GetScale(nScale);
    if (pScale == NULL)
        return;
    const double r = GetDrawRatio();
    // Widths and radii follow the major tick size, for minor marks as well; the length comes from
    // the two points.
    const double T = pScale->m_dblMajorTickMarkSize * r;
    const CZaraBrush* pFill = NULL;
    const CZaraBrush* pOutline = NULL;
    // Picks from the tick's own brushes and those of the colour set. Both pointers must be set on
    // return, as they are dereferenced right away.
    ChooseTickMarkBrushes(dblValue, nScale, brFillIn, brOutlineIn, m_Colors.m_brTickMark, m_Colors.m_brTickMarkOutline,
                          pFill, pOutline);
    const CZaraBrush& brFill = *pFill;
    const CZaraBrush& brOutline = *pOutline;
    // A unit vector across the tick, towards its clockwise side. For a tick at the top it points
    // right.
    const double nx = std::cos(a - zara::shapes::kPi / 2.0);
    const double ny = -std::sin(a - zara::shapes::kPi / 2.0);
    const auto across = [nx, ny](const CZaraPoint& pt, double d) { return CZaraPoint(pt.x + nx * d, pt.y + ny * d); };

    CZaraPointsArray points;
    switch (nStyle) {
    // A line has no area, so it takes the outline brush and the fill is not used.
    case TickMarkLine: pGM->DrawLine(pt1, pt2, brOutline, r); return;
    case TickMarkTriangle:
    case TickMarkTriangleInv: {
        // For a major size of 12 a major triangle is 8 wide and a minor one 6. The plain style
        // points to the hub and the inverted one away from it.
        const double w = bMajor ? 2.0 * T / 3.0 : T / 2.0;
        if (nStyle == TickMarkTriangle) {
            points.Add(pt2);
            points.Add(across(pt1, -w / 2.0));
            points.Add(across(pt1, w / 2.0));
        } else {
            points.Add(across(pt2, -w / 2.0));
            points.Add(across(pt2, w / 2.0));
            points.Add(pt1);
        }
        break;
    }
    case TickMarkBox: {
        const double w = T / 4.0;
        points.Add(across(pt2, w / 2.0));
        points.Add(across(pt2, -w / 2.0));
        points.Add(across(pt1, -w / 2.0));
        points.Add(across(pt1, w / 2.0));
        break;
    }
    case TickMarkCircle: {
        const double radius = bMajor ? T / 2.0 : T / 4.0;
        DrawTickMarkCircle(pGM, pt1, pt2, radius, brFill, brOutline);
        return;
    }
    // An unknown style draws nothing.
    default: return;
    }
    const CZaraPolygonGeometry polygon(points, TRUE, FALSE);
    OnDrawShape(pGM, polygon, brFill, brOutline, r, FALSE);
}

// Builds one of two shapes: the ring sector of the whole bar, or, with bValuePart, the sector from
// the hub that OnDraw uses as a clip area for the fill. The width and offset matter to the ring
// alone.
BOOL CZaraCircularGaugeImpl::CreateLevelBarShape(const CZaraPoint& c, double dblRadius, BOOL bValuePart,
                                                 CZaraComplexGeometry& shape, double dblWidth,
                                                 double dblOffsetFromFrame, int nScale, double dblValue)
{
    const CZaraCircularGaugeScale* pScale = GetCircularScale(nScale);
    if (pScale == NULL)
        return FALSE;
    if (!shape.IsEmpty())
        return TRUE;
    if (dblWidth == 0.0)
        dblWidth = std::max(pScale->m_dblMajorTickMarkSize, pScale->m_dblMinorTickMarkSize);
    const double dblEnd = bValuePart ? dblValue : pScale->m_dblFinish;
    if (std::fabs(dblEnd - pScale->m_dblStart) <= kTolerance)
        return FALSE;
    double a1 = 0.0;
    double a2 = 0.0;
    if (!ValueToAngle(pScale->m_dblStart, a1, nScale) || !ValueToAngle(dblEnd, a2, nScale))
        return FALSE;
    const BOOL bLarge = std::fabs(a2 - a1) >= kLargeArc;
    const double r = GetDrawRatio();

    if (bValuePart) {
        // At the finish of a closed scale both ends of the arc meet, and the sector would collapse
        // to nothing. A full circle takes its place, so that the whole ring is filled.
        if (pScale->m_bClosed && std::fabs(dblValue - pScale->m_dblFinish) <= kTolerance) {
            AddCircle(shape, c, dblRadius, TRUE);
        } else {
            shape.SetStartPoint(c);
            shape.AddLine(Polar(c, Rad(a1), dblRadius));
            shape.AddArc(Polar(c, Rad(a2), dblRadius), CZaraSize(dblRadius, dblRadius), a2 < a1, bLarge);
            shape.SetClosed(TRUE);
        }
        return TRUE;
    }

    if (m_bScaleOutsideFrame)
        dblRadius -= m_dblLabelBand;
    const double ro = dblRadius - r * (dblOffsetFromFrame + 1.0);
    // The bar may reach the edge of the cap but not go under it. With a radius of 88, an offset of
    // 5, a width of 10 and a small cap at ratio 1, the ring runs from 82 in to 72.
    const double ri = std::max(ro - r * dblWidth, m_dblCapSize * r);
    // A bar that goes all the way round has no ends to join, so it is made of an outer and an
    // inner circle instead of two arcs.
    if (pScale->m_bClosed) {
        AddCircle(shape, c, ro, TRUE);
        AddCircle(shape, c, ri, FALSE);
        shape.SetClosed(FALSE);
        return TRUE;
    }
    shape.SetStartPoint(Polar(c, Rad(a1), ro));
    shape.AddArc(Polar(c, Rad(a2), ro), CZaraSize(ro, ro), a2 < a1, bLarge);
    shape.AddLine(Polar(c, Rad(a2), ri));
    shape.AddArc(Polar(c, Rad(a1), ri), CZaraSize(ri, ri), a2 > a1, bLarge);
    shape.SetClosed(TRUE);
    return TRUE;
}

// Works out the outline of a needle or marker for the value shown at this moment of the animation.
// The array stays empty when there is nothing to draw. The hub is the centre of m_rect, so the
// caller has to have scrolled it already.
void CZaraCircularGaugeImpl::CreatePointerPoints(double dblRadius, CZaraPointsArray& points, int nPointer, BOOL bShadow)
{
    points.RemoveAll();
    const CZaraCircularGaugePointer* p = GetCircularPointer(nPointer);
    const CZaraCircularGaugeScale* pScale = p != NULL ? GetCircularScale(p->m_nScale) : NULL;
    // A scale of one value is refused here because its range is a divisor below.
    if (m_rect.IsRectEmpty() || pScale == NULL || pScale->m_dblFinish == pScale->m_dblStart)
        return;
    const double r = GetDrawRatio();
    const double dblValue = p->GetAnimatedValue();
    // Straight proportion along the scale: on 0 to 100 between 225 and -45 degrees, the value 50
    // gives 90 degrees, straight up. The value is not limited to the range here.
    double a = zara::NormalizeAngleRadians(Rad(pScale->m_dblStartAngle - (dblValue - pScale->m_dblStart) *
                                                                      (pScale->m_dblStartAngle - pScale->m_dblFinishAngle) /
                                                                      (pScale->m_dblFinish - pScale->m_dblStart)));
    // The shadow is turned slightly downwards on both sides of the dial: clockwise on the right,
    // counter-clockwise on the left. A needle that stands exactly upright or points straight down
    // gets no turn.
    if (bShadow) {
        if (a < zara::shapes::kPi / 2.0 || a > 3.0 * zara::shapes::kPi / 2.0)
            a -= 0.05;
        else if (a != zara::shapes::kPi / 2.0 && a != 3.0 * zara::shapes::kPi / 2.0)
            a += 0.05;
    }

    const double dblSize = std::min(std::max(p->m_dblSize, 0.0), 1.0);
    // A size is a share of the radius and counts as at least one half, so 0.2 acts like 0.5. Size
    // 0 lets the needle end at the inner edge of outer-aligned minor ticks: 78 for a radius of 88
    // with a tick and an offset of 5 each.
    const double L0 = dblSize != 0.0
                          ? dblRadius * std::max(dblSize, 0.5)
                          : dblRadius - (pScale->m_dblMinorTickMarkSize + pScale->m_dblOffsetFromFrame) * r;
    // The tail behind the hub is one and a half cap sizes, or a quarter of the needle without a
    // cap, and at most half the needle.
    const double t =
        p->m_bExtraLen ? std::min(std::max(m_dblCapSize > 0.0 ? 1.5 * m_dblCapSize * r : L0 / 4.0, 0.0), L0 / 2.0) : 0.0;
    const CZaraPoint c = m_rect.CenterPoint();
    const CZaraPoint base = Along(c, a, -t, 0.0);
    // The length is measured from the end of the tail, so the tip stays L0 away from the hub with
    // or without one.
    const double L = L0 + t;
    // At most a tenth of the radius. Width 0 selects a default instead, 9 for the triangle needle
    // and 5 for the other styles, times the ratio.
    const double W = std::min(std::max(p->m_dblWidth * r, 0.0), dblRadius / 10.0);
    const double E = W > 0.0 ? W : 5.0 * r;
    const double W9 = W > 0.0 ? W : 9.0 * r;
    // Length of the pointed head, which is kept at least as long as the width used for the shaft.
    const double m = std::max(10.0 * r, E);
    const CZaraPoint tip = Along(base, a, L, 0.0);

    switch (p->m_nStyle) {
    case CZaraCircularGaugePointer::NeedleTriangle:
        points.Add(Along(base, a, 0.0, W9 / 2.0));
        points.Add(Along(base, a, 0.0, -W9 / 2.0));
        points.Add(tip);
        break;
    case CZaraCircularGaugePointer::NeedleBar:
        // A bar less than two units thick at ratio 1 is reduced to its two end points.
        if (E / 2.0 < r) {
            points.Add(base);
            points.Add(tip);
            break;
        }
        points.Add(Along(base, a, 0.0, E / 2.0));
        points.Add(Along(base, a, L, E / 2.0));
        points.Add(Along(base, a, L, -E / 2.0));
        points.Add(Along(base, a, 0.0, -E / 2.0));
        break;
    case CZaraCircularGaugePointer::NeedlePointedBar:
        if (E / 2.0 < r) {
            points.Add(base);
            points.Add(tip);
            break;
        }
        points.Add(Along(base, a, 0.0, E / 2.0));
        points.Add(Along(base, a, 0.0, -E / 2.0));
        points.Add(Along(base, a, L - m, -E / 2.0));
        points.Add(tip);
        points.Add(Along(base, a, L - m, E / 2.0));
        break;
    case CZaraCircularGaugePointer::NeedleArrow:
        if (E / 2.0 < r) {
            points.Add(base);
            points.Add(tip);
            break;
        }
        points.Add(Along(base, a, 0.0, E / 2.0));
        points.Add(Along(base, a, 0.0, -E / 2.0));
        points.Add(Along(base, a, L - m, -E / 2.0));
        // The head reaches E to either side while the shaft reaches half of that, so the arrow
        // head is twice as wide as its shaft.
        points.Add(Along(base, a, L - m, -E));
        points.Add(tip);
        points.Add(Along(base, a, L - m, E));
        points.Add(Along(base, a, L - m, E / 2.0));
        break;
    case CZaraCircularGaugePointer::MarkerTriangle:
        // Markers have no shaft. They sit around the point where a needle would end, and the
        // triangle points towards the hub.
        points.Add(Along(base, a, L - E, 0.0));
        points.Add(Along(base, a, L + E, E));
        points.Add(Along(base, a, L + E, -E));
        break;
    case CZaraCircularGaugePointer::MarkerSquare:
        points.Add(Along(base, a, L - E, E));
        points.Add(Along(base, a, L + E, E));
        points.Add(Along(base, a, L + E, -E));
        points.Add(Along(base, a, L - E, -E));
        break;
    case CZaraCircularGaugePointer::MarkerCircle:
        points.Add(Along(base, a, L - 2.0 * r, 0.0));
        // Not a position: the second entry carries the two radii of the circle, and OnDrawPointer
        // reads it that way.
        points.Add(CZaraPoint(E, E));
        break;
    case CZaraCircularGaugePointer::MarkerDiamond:
        points.Add(Along(base, a, L - E, 0.0));
        points.Add(Along(base, a, L, -E));
        points.Add(Along(base, a, L + E, 0.0));
        points.Add(Along(base, a, L, E));
        break;
    default: break;
    }
}

// A brush set on the pointer goes before the one from the colour set. If both the fill and the
// outline end up empty, nothing is drawn, not even the shadow.
void CZaraCircularGaugeImpl::OnDrawPointer(CZaraGraphicsManager* pGM, const CZaraPointsArray& points,
                                           const CZaraPointsArray& shadowPoints, int nPointer)
{
    const CZaraGaugeDataObject* p = GetPointer(nPointer);
    if (p == NULL)
        return;
    const CZaraBrush& brFill = p->m_brFill.IsEmpty() ? m_Colors.m_brPointer : p->m_brFill;
    const CZaraBrush& brOutline = p->m_brOutline.IsEmpty() ? m_Colors.m_brPointerOutline : p->m_brOutline;
    if (brFill.IsEmpty() && brOutline.IsEmpty())
        return;
    const double r = GetDrawRatio();
    const BOOL bShadow = pGM->HasFeature(FEATURE_POINTER_SHADOWS);
    const int n = static_cast<int>(points.GetSize());

    if (p->IsCirclePointer()) {
        // The array is empty when CreatePointerPoints found nothing to draw, and a circle needs
        // both its centre and its radii.
        if (n < 2)
            return;
        // The shadow is painted before the marker so that it lies underneath.
        if (bShadow && shadowPoints.GetSize() >= 2)
            pGM->FillEllipse(CZaraEllipse(shadowPoints[0], shadowPoints[1].x, shadowPoints[1].y), m_brShadow);
        const CZaraEllipse ellipse(points[0], points[1].x, points[1].y);
        pGM->FillEllipse(ellipse, brFill);
        pGM->DrawEllipse(ellipse, brOutline, r);
        return;
    }
    DrawPolygonPointer(pGM, points, shadowPoints, brFill, brOutline);
}

void CZaraCircularGaugeImpl::OnDrawPointerCap(CZaraGraphicsManager* pGM, const CZaraRect& rectCap)
{
    const double r = GetDrawRatio();
    pGM->FillEllipse(CZaraEllipse(rectCap), m_Colors.m_brCap);
    pGM->DrawEllipse(CZaraEllipse(rectCap), m_Colors.m_brCapOutline, r);
    // A second line one unit further in, under the same condition as for the round frame, so that
    // cap and rim match.
    if (r == 1.0 && !pGM->HasFeature(CZaraGraphicsManager::FEATURE_OPACITY))
        pGM->DrawEllipse(CZaraEllipse(Deflated(rectCap, 1.0, 1.0)), m_Colors.m_brCapOutline, 1.0);
}
