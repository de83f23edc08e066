// Painting of the linear gauge: the static layer (frame, bands, scales,
// labels, level-bar backgrounds) cached in an image, and the dynamic layer
// (pointers and level-bar fills) painted over it.

#include "CZaraLinearGaugeImpl.h"

#include <algorithm>
#include <cmath>

#include "CZaraEllipse.h"
#include "CZaraGraphicsManager.h"
#include "CZaraPolygonGeometry.h"

namespace {

// Absolute tolerance in scale units. DrawLevelBarValue uses it to treat a displayed value as lying
// exactly on the start or the finish of its scale, so tiny rounding differences do not matter
// there.
const double kLinearEpsilon = 1.1920928955078125e-7;

CZaraRect LinearDeflated(const CZaraRect& rect, double d)
{
    CZaraRect r = rect;
    r.DeflateRect(CZaraSize(d, d));
    return r;
}

}  // namespace

// Paints in two passes picked by bits of dwFlags: bit 1 is the static layer, drawn to the cache
// image when one is open, and bit 2 is the pointers and level-bar fills, which go straight to pGM.
// The static pass also builds the level-bar shapes that the second pass fills.
void CZaraLinearGaugeImpl::OnDraw(CZaraGraphicsManager* pGM, const CZaraRect&, DWORD dwFlags)
{
    if (pGM == NULL || m_rect.left == m_rect.right || m_rect.top == m_rect.bottom || !m_bIsVisible)
        return;
    const double r = GetDrawRatio();
    // A manager that already targets an off-screen image is painted directly, without going
    // through the cache image.
    const BOOL bCache = m_bCacheImage && pGM->GetOffScreenImage() == NULL;
    const CZaraRect rectReal = m_rect;
    BOOL bNoCache = FALSE;
    CZaraGraphicsManager* pGMOffScreen = bCache ? BeginCachedPaint(pGM, m_ImageCache, dwFlags, bNoCache) : NULL;
    // The test comes after BeginCachedPaint, which is handed dwFlags as well. With no bit set the
    // paint ends here, before the shapes or the dirty flag are touched.
    if (dwFlags == 0)
        return;
    CZaraGraphicsManager* pGMDraw = pGMOffScreen != NULL ? pGMOffScreen : pGM;

    // Shapes built for an earlier layout are dropped before anything is drawn. A level bar whose
    // shape is empty is skipped further down, so its shape has to come from the static pass.
    if (m_bIsDirty) {
        for (INT_PTR i = 0; i < m_arLevelBars.GetSize(); ++i)
            m_arLevelBars[i]->m_shape.Clear();
        for (INT_PTR i = 0; i < m_arScales.GetSize(); ++i)
            m_arScales[i]->ResetShape();
        SetDirty(FALSE, FALSE);
    }

    // Painting order is stacking order: frame, coloured bands, scales with ticks and labels, then
    // level-bar backgrounds. The label size and the scale padding are stored before the first band
    // or scale is laid out.
    if ((dwFlags & 1) != 0) {
        DrawFrame(pGMDraw);
        m_sizeMaxLabel = GetMaxLabelSize(pGMDraw);
        m_ScalePadding = GetScalePadding();
        m_dblMaxRangeWidth = 0.0;
        for (INT_PTR i = 0; i < m_arRanges.GetSize(); ++i) {
            const CZaraGaugeColoredRangeObject* pRange = m_arRanges[i];
            CZaraRect rect;
            CZaraPointsArray polygon;
            if (CreateRangeShape(rect, polygon, pRange->m_dblStartValue, pRange->m_dblFinishValue,
                                 pRange->m_dblStartWidth, pRange->m_dblFinishWidth, pRange->m_dblOffsetFromFrame,
                                 pRange->m_nScale))
                DrawRangeShape(pGMDraw, rect, polygon, pRange->m_brFill, pRange->m_brOutline);
            // The widest band is collected even when its shape could not be built, and must be
            // complete before OnDrawScale runs, which uses it to place labels. Widths of 5 and 10
            // at a draw ratio of 2 give 20.
            m_dblMaxRangeWidth =
                std::max(m_dblMaxRangeWidth, r * std::max(pRange->m_dblStartWidth, pRange->m_dblFinishWidth));
        }
        for (int i = 0; i < GetScalesCount(); ++i)
            OnDrawScale(pGMDraw, i);
        for (INT_PTR i = 0; i < m_arLevelBars.GetSize(); ++i) {
            CZaraGaugeLevelBarObject* pBar = m_arLevelBars[i];
            if (CreateLevelBarShape(pBar->m_shape, pBar->m_dblWidth, pBar->m_dblOffsetFromFrame, pBar->m_nScale,
                                    pBar->m_nStyle)) {
                pGMDraw->FillGeometry(pBar->m_shape, pBar->m_brFill);
                pGMDraw->DrawGeometry(pBar->m_shape, pBar->m_brOutline, r);
            }
        }
    }

    // The off-screen manager is owned here: drawing is ended and the object deleted before the
    // image is used. The real rectangle is then put back, and each level-bar shape that exists is
    // built again from it, because DrawLevelBarValue fills these shapes on pGM and not in the
    // cache image.
    if (pGMOffScreen != NULL) {
        pGMOffScreen->EndDraw();
        delete pGMOffScreen;
        m_rect = rectReal;
        for (INT_PTR i = 0; i < m_arLevelBars.GetSize(); ++i) {
            CZaraGaugeLevelBarObject* pBar = m_arLevelBars[i];
            if (!pBar->m_shape.IsEmpty())
                CreateLevelBarShape(pBar->m_shape, pBar->m_dblWidth, pBar->m_dblOffsetFromFrame, pBar->m_nScale,
                                    pBar->m_nStyle);
        }
        pGM->DrawImage(m_ImageCache, m_rect.TopLeft());
    }

    if ((dwFlags & 2) == 0)
        return;
    // A sub-gauge draws its dynamic layer with m_rect moved back by the scroll offset. The same
    // shift is added again at the end, so any new exit from this part must also restore m_rect.
    const CZaraPoint ptShift = m_bIsSubGauge ? GetScrollOffset() : CZaraPoint();
    m_rect.Offset(CZaraPoint(-ptShift.x, -ptShift.y));
    for (int i = 0; i < GetDataCount(); ++i) {
        CZaraPointsArray points;
        CZaraPointsArray shadow;
        CreatePointerPoints(points, i, FALSE);
        // Without shadow support the array stays empty and OnDrawPointer receives no shadow
        // points.
        if (pGM->HasFeature(FEATURE_POINTER_SHADOWS))
            CreatePointerPoints(shadow, i, TRUE);
        OnDrawPointer(pGM, points, shadow, i);
    }
    for (INT_PTR i = 0; i < m_arLevelBars.GetSize(); ++i)
        DrawLevelBarValue(pGM, *m_arLevelBars[i]);
    m_rect.Offset(ptShift);
}

// Fills the whole frame first and lays the face over it. A frame size of 2 or less has no separate
// face, so the outer rectangle takes the face brush at once. With a size of 6 and a draw ratio of
// 2 the face is the frame rectangle deflated by 12.
void CZaraLinearGaugeImpl::DrawFrame(CZaraGraphicsManager* pGM)
{
    const double r = GetDrawRatio();
    const CZaraRect rectFrame = LinearDeflated(m_rect, 1.0);
    pGM->FillRectangle(rectFrame, m_nFrameSize <= 2 ? m_Colors.m_brFill : m_Colors.m_brFrame);
    pGM->DrawRectangle(rectFrame, m_Colors.m_brFrameOutline, r);
    // At a ratio of exactly 1 on a manager without opacity, a second outline is added one unit
    // inside the first.
    if (r == 1.0 && !pGM->HasFeature(CZaraGraphicsManager::FEATURE_OPACITY))
        pGM->DrawRectangle(LinearDeflated(rectFrame, 1.0), m_Colors.m_brFrameOutline, 1.0);
    if (m_nFrameSize > 2) {
        const CZaraRect rectFace = LinearDeflated(rectFrame, m_nFrameSize * r);
        pGM->FillRectangle(rectFace, m_Colors.m_brFill);
        pGM->DrawRectangle(rectFace, m_Colors.m_brFrameOutline, r);
    }
}

void CZaraLinearGaugeImpl::DrawRangeShape(CZaraGraphicsManager* pGM, const CZaraRect& rect,
                                          const CZaraPointsArray& polygon, const CZaraBrush& brFill,
                                          const CZaraBrush& brOutline)
{
    const double r = GetDrawRatio();
    // CreateRangeShape hands back either a rectangle or a polygon; an empty rectangle means that
    // the polygon holds the shape.
    if (rect.IsRectEmpty()) {
        const CZaraPolygonGeometry shape(polygon, TRUE, FALSE);
        pGM->FillGeometry(shape, brFill);
        pGM->DrawGeometry(shape, brOutline, r);
    } else {
        pGM->FillRectangle(rect, brFill);
        pGM->DrawRectangle(rect, brOutline, r);
    }
}

// Draws the band of one scale, then walks its ticks from start to finish, turning each value into
// a point with ValueToPoint and labelling the major ones. An unknown scale index draws nothing.
void CZaraLinearGaugeImpl::OnDrawScale(CZaraGraphicsManager* pGM, int nScale)
{
    const CZaraGaugeScaleObject* pScale = GetScale(nScale);
    if (pScale == NULL)
        return;
    const CZaraGaugeScaleObject& s = *pScale;
    const double r = GetDrawRatio();

    const CZaraBrush& brBand = s.m_brFill.IsEmpty() ? m_Colors.m_brScale : s.m_brFill;
    const CZaraBrush& brBandOutline = s.m_brOutline.IsEmpty() ? m_Colors.m_brScaleOutline : s.m_brOutline;
    if (!brBand.IsEmpty() || !brBandOutline.IsEmpty()) {
        CZaraRect rect;
        CZaraPointsArray polygon;
        // The band is a range over the whole scale with the same width at both ends, the major
        // tick size, so the major ticks span it.
        if (CreateRangeShape(rect, polygon, s.m_dblStart, s.m_dblFinish, s.m_dblMajorTickMarkSize,
                             s.m_dblMajorTickMarkSize, 0.0, nScale))
            DrawRangeShape(pGM, rect, polygon, brBand, brBandOutline);
    }

    // The walk runs on multiplied values to keep fractional steps exact. For 0 to 1 by 0.1, m is
    // 10, so a is 0, b is 10 and st is 1; tick 3 is v = 3 and is divided back to 0.3. The step is
    // negated when the finish is not above the start.
    const double m = GetStepMultiplier(s.m_dblStep);
    const double a = s.m_dblStart * m;
    const double b = s.m_dblFinish * m;
    const double st = (b > a ? s.m_dblStep : -s.m_dblStep) * m;
    const int nTicks = CountTicks(a, b, st);
    const double dblMajor = s.m_dblMajorTickMarkSize * r;
    const double dblMinor = s.m_dblMinorTickMarkSize * r;
    const int nMajorStep = RoundMajorTickStep(s.m_dblMajorTickMarkStep);
    const BOOL bVertical = m_bVertical;
    // Moves a point at right angles to the scale: along x for a vertical gauge, along y for a
    // horizontal one.
    const auto across = [bVertical](CZaraPoint& pt, double d) { (bVertical ? pt.x : pt.y) += d; };
    const CZaraBrush& brText = s.m_brText.IsEmpty() ? m_Colors.m_brText : s.m_brText;

    for (int i = 0; i < nTicks; ++i) {
        const double v = a + i * st;
        const BOOL bLast = b > a && v + st > b;
        // The first tick is major whatever the step, and a major step of 0 adds none in between.
        // On a scale from 0 to 100 by 30, the tick at 90 is major too, since 120 would pass the
        // finish.
        const BOOL bMajor = i == 0 || bLast || (nMajorStep != 0 && i % nMajorStep == 0);
        const double len = bMajor ? dblMajor : dblMinor;
        const double dblValue = v / m;
        CZaraPoint pt1;
        if (!ValueToPoint(dblValue, pt1, nScale))
            continue;
        // Shifts a shorter minor tick within the depth of the major ones. With sizes 10 and 4 the
        // slack is 6: position 1 moves it by 3 to centre it, other nonzero positions by 6 so that
        // the far ends line up.
        if (!bMajor && s.m_nMinorTickMarkPosition != 0 && len < dblMajor) {
            double d = dblMajor - len;
            if (s.m_nMinorTickMarkPosition == 1)
                d /= 2.0;
            across(pt1, d);
        }
        CZaraPoint pt2 = pt1;
        across(pt2, len);
        // A tick of zero length is not drawn, but a major one still gets its label, placed from
        // pt2, which then equals pt1.
        if (len > 0.0)
            OnDrawTickMark(pGM, pt1, pt2, bMajor ? s.m_nMajorTickMarkStyle : s.m_nMinorTickMarkStyle, bMajor, dblValue,
                           nScale, bMajor ? s.m_brTickMarkMajor : s.m_brTickMarkMinor,
                           bMajor ? s.m_brTickMarkMajorOutline : s.m_brTickMarkMinorOutline);
        if (!bMajor)
            continue;
        CString strLabel;
        FormatLabel(strLabel, s.m_strLabelFormat, dblValue, nScale);
        if (strLabel.IsEmpty())
            continue;
        const CZaraSize size = GetTextSize(pGM, strLabel, m_textFormat);
        // With no major tick marks to hold the labels off, they are pushed out by the widest band
        // instead. Vertical gauges put the label to the right, centred on the tick's y; horizontal
        // ones put it below, centred on its x.
        const double e = s.m_dblMajorTickMarkSize == 0.0 ? m_dblMaxRangeWidth : 0.0;
        const CZaraPoint ptLabel = bVertical ? CZaraPoint(pt2.x + 2.0 + e, pt2.y - size.cy / 2.0)
                                             : CZaraPoint(pt2.x - size.cx / 2.0, pt2.y + e);
        DrawTickMarkLabel(pGM, m_textFormat, CZaraRect(ptLabel, size), strLabel, dblValue, nScale, brText);
    }
}

// Polygon marks are built backwards from pt2, the far end of the tick, over the full tick size T.
// The plain triangle has its tip at pt2 and the inverted one at the opposite end. An unknown style
// draws nothing.
void CZaraLinearGaugeImpl::OnDrawTickMark(CZaraGraphicsManager* pGM, const CZaraPoint& pt1, const CZaraPoint& pt2,
                                          int nStyle, BOOL bMajor, double dblValue, int nScale,
                                          const CZaraBrush& brFillIn, const CZaraBrush& brOutlineIn)
{
    const CZaraGaugeScaleObject* pScale = GetScale(nScale);
    if (pScale == NULL)
        return;
    const double r = GetDrawRatio();
    const double T = (bMajor ? pScale->m_dblMajorTickMarkSize : pScale->m_dblMinorTickMarkSize) * r;
    const CZaraBrush* pFill = NULL;
    const CZaraBrush* pOutline = NULL;
    // Both pointers are dereferenced right after this call, so ChooseTickMarkBrushes has to set
    // each of them.
    ChooseTickMarkBrushes(dblValue, nScale, brFillIn, brOutlineIn, m_Colors.m_brTickMark, m_Colors.m_brTickMarkOutline,
                          pFill, pOutline);
    const CZaraBrush& brFill = *pFill;
    const CZaraBrush& brOutline = *pOutline;
    // q is the breadth of the mark along the scale and h half of it, but at least 3. A major
    // triangle with T = 12 gets q = 8 and h = 4; with T = 6 the half breadth of 2 is raised to 3.
    const double q = nStyle == TickMarkBox ? T / 4.0 : (bMajor ? 2.0 * T / 3.0 : T / 2.0);
    const double h = std::max(q / 2.0, 3.0);
    const double x = pt2.x;
    const double y = pt2.y;
    const BOOL v = m_bVertical;
    CZaraPointsArray points;
    switch (nStyle) {
    case TickMarkLine: pGM->DrawLine(pt1, pt2, brOutline, r); return;
    case TickMarkTriangle:
        points.Add(v ? CZaraPoint(x - T, y - h) : CZaraPoint(x + h, y - T));
        points.Add(v ? CZaraPoint(x - T, y + h) : CZaraPoint(x - h, y - T));
        points.Add(CZaraPoint(x, y));
        break;
    case TickMarkBox:
        points.Add(v ? CZaraPoint(x - T, y - h) : CZaraPoint(x + h, y - T));
        points.Add(v ? CZaraPoint(x - T, y + h) : CZaraPoint(x - h, y - T));
        points.Add(v ? CZaraPoint(x, y + h) : CZaraPoint(x - h, y));
        points.Add(v ? CZaraPoint(x, y - h) : CZaraPoint(x + h, y));
        break;
    case TickMarkCircle: {
        const double radius = bMajor ? T / 2.0 : T / 4.0;
        DrawTickMarkCircle(pGM, pt1, pt2, radius, brFill, brOutline);
        return;
    }
    case TickMarkTriangleInv:
        points.Add(v ? CZaraPoint(x, y - h) : CZaraPoint(x + h, y));
        points.Add(v ? CZaraPoint(x, y + h) : CZaraPoint(x - h, y));
        points.Add(v ? CZaraPoint(x - T, y) : CZaraPoint(x, y - T));
        break;
    default: return;
    }
    const CZaraPolygonGeometry polygon(points, TRUE, FALSE);
    pGM->FillGeometry(polygon, brFill);
    pGM->DrawGeometry(polygon, brOutline, r);
}

// Fills the complete bar shape and lets a clip rectangle cut it at the value, so the ends keep the
// form of the background.
void CZaraLinearGaugeImpl::DrawLevelBarValue(CZaraGraphicsManager* pGM, CZaraGaugeLevelBarObject& bar)
{
    const CZaraGaugeScaleObject* pScale = GetScale(bar.m_nScale);
    const double dblValue = bar.GetDisplayedValue();
    CZaraPoint pt;
    if (pScale == NULL || bar.m_shape.IsEmpty() || !ValueToPoint(dblValue, pt, bar.m_nScale))
        return;
    // At the start of the scale there is nothing to fill, except in the bulb style, which is still
    // drawn.
    if (std::fabs(dblValue - pScale->m_dblStart) <= kLinearEpsilon && bar.m_nStyle != LevelBarBulb)
        return;
    const BOOL bClip = std::fabs(dblValue - pScale->m_dblFinish) > kLinearEpsilon;
    // At the finish the whole shape shows and no clip is set. Otherwise the clip keeps what lies
    // below the value's point on a vertical gauge, or left of it on a horizontal one. The release
    // below depends on the same flag, so set and release stay paired.
    if (bClip) {
        CZaraRect rectClip = m_rect;
        (m_bVertical ? rectClip.top : rectClip.right) = m_bVertical ? pt.y : pt.x;
        pGM->SetClipRect(rectClip, CZaraGraphicsManager::CLIP_INTERSECT);
    }
    pGM->FillGeometry(bar.m_shape, bar.m_brValue.IsEmpty() ? m_Colors.m_brText : bar.m_brValue);
    pGM->DrawGeometry(bar.m_shape, bar.m_brOutline, GetDrawRatio());
    if (bClip)
        pGM->ReleaseClipArea();
}

void CZaraLinearGaugeImpl::OnDrawPointer(CZaraGraphicsManager* pGM, const CZaraPointsArray& points,
                                         const CZaraPointsArray& shadowPoints, int nPointer)
{
    const CZaraLinearGaugePointer* p = GetLinearPointer(nPointer);
    if (p == NULL)
        return;
    const CZaraBrush& brFill = p->m_brFill.IsEmpty() ? m_Colors.m_brPointer : p->m_brFill;
    const CZaraBrush& brOutline = p->m_brOutline.IsEmpty() ? m_Colors.m_brPointerOutline : p->m_brOutline;
    const double r = GetDrawRatio();
    const BOOL bShadow = pGM->HasFeature(FEATURE_POINTER_SHADOWS);
    const int n = static_cast<int>(points.GetSize());
    // A circle is the ellipse inside the bounds of its points, and its shadow is drawn first, only
    // when exactly four shadow points came in. The other styles go to DrawPolygonPointer.
    if (p->m_nStyle == CZaraLinearGaugePointer::PointerCircle) {
        if (bShadow && shadowPoints.GetSize() == 4)
            pGM->FillEllipse(CZaraEllipse(shadowPoints.GetBoundsRect()), m_brShadow);
        if (n == 0)
            return;
        const CZaraEllipse ellipse(points.GetBoundsRect());
        pGM->FillEllipse(ellipse, brFill);
        pGM->DrawEllipse(ellipse, brOutline, r);
        return;
    }
    DrawPolygonPointer(pGM, points, shadowPoints, brFill, brOutline);
}
