// The chart's series passes: screen positions before drawing, the series
// bodies, error bars and markers in two passes, and the small figures the
// chart types draw through the chart (series lines and markers).

#include <algorithm>
#include <cmath>

#include "CZaraAliveCheck.h"
#include "CZaraBarChartImpl.h"
#include "CZaraBaseChartImpl.h"
#include "CZaraBoxPlotChartImpl.h"
#include "CZaraChartAxis.h"
#include "CZaraChartBarSeries.h"
#include "CZaraChartBoxPlotSeries.h"
#include "CZaraChartBaseEffect.h"
#include "CZaraChartColorTheme.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartSeries.h"
#include "CZaraChartVisualObject.h"
#include "CZaraGraphicsManager.h"
#include "CZaraGraphicsManagerGDI.h"
#include "CZaraPolygonGeometry.h"
#include "ChartAnimationScope.h"
#include "ZaraChartGlobals.h"

namespace {

// A series that takes part in the pass: 1 the series drawn first, 2 the
// others, 0 every visible one.
BOOL TakesPart(const CZaraChartSeries* pSeries, int nPass)
{
    if (pSeries == NULL || !pSeries->IsVisible())
        return FALSE;
    if (nPass == 1)
        return pSeries->m_bDrawFirst != 0;
    // Passes 1 and 2 split the visible series without overlap, so running both draws each of them
    // once.
    if (nPass == 2)
        return pSeries->m_bDrawFirst == 0;
    return TRUE;
}

// A shadow is drawn outside thumbnails and fades, for markers in 3-D too.
BOOL IsShadowShown(const CZaraChartVisualObject& chart, const CZaraChartSeries* pSeries, BOOL bMarkers)
{
    if (!pSeries->IsShadowEnabled() || chart.m_thumbnailMode)
        return FALSE;
    if (pSeries->IsAnimating() && pSeries->m_nAnimationStyle == 3)
        return FALSE;
    return bMarkers || !chart.IsChart3D();
}

// A series whose X or Y axis wants it clipped to the plot area exactly.
BOOL AsksExactClipping(const CZaraChartSeries* pSeries)
{
    // One of the two axes is enough; DrawSeriesPass then leaves out the margin it otherwise adds
    // around the clip rectangle.
    for (int nKind : {CZaraChartSeries::AXIS_X, CZaraChartSeries::AXIS_Y}) {
        const CZaraChartAxis* pAxis = pSeries->GetRelatedAxis(nKind);
        if (pAxis != NULL && pAxis->m_bExactClipping)
            return TRUE;
    }
    return FALSE;
}

// Draws a series part twice when its shadow shows: with the manager's shadow
// on, then plainly.
template <class TDraw>
void DrawWithShadow(CZaraGraphicsManager* pGM, const CZaraChartVisualObject& chart, CZaraChartSeries* pSeries,
                    BOOL bMarkers, TDraw draw)
{
    // The callback runs twice when the shadow shows, so it must be repeatable and leave no state
    // that changes the second run.
    if (IsShadowShown(chart, pSeries, bMarkers)) {
        const DAROChartShadow& shadow = pSeries->GetSeriesFormat().m_shadow;
        const CZaraColor background =
            chart.GetColors().GetBrush(CZaraChartColorTheme::CHART_AREA_FILL).GetColor();
        const CZaraSize& ratio = chart.GetScaleRatio();
        // Unequal scale ratios are averaged: 1.5 and 2.0 give 1.75, and a shadow depth of 4
        // becomes 7.
        const double s = ratio.cx != ratio.cy ? (ratio.cx + ratio.cy) / 2.0 : ratio.cx;
        pGM->EnableShadow(TRUE, background.IsDark() ? shadow.m_colorOnDark : shadow.m_color,
                          pSeries->GetShadowTransparency(), pSeries->GetShadowAngle(),
                          static_cast<int>(shadow.m_nDepth * s));
        draw();
        // The shadow is a state of the manager; left on, it would also apply to the plain drawing
        // below and to whatever is drawn next.
        pGM->EnableShadow(FALSE, CZaraPoint(2.0, 2.0, 0.0));
    }
    draw();
}

}  // namespace

// Lays out the visible series one after another. The result is TRUE when a series changed the
// depth of the 3-D diagram, which tells the caller that positions computed with the old depth no
// longer fit. Without bRecalc only the group counts are refreshed and the result is FALSE.
BOOL CZaraChartVisualObject::CalcSeriesScreenPositions(CZaraGraphicsManager* pGM, BOOL bRecalc)
{
    BOOL bChanged = FALSE;
    CZaraChartDiagram3D* pDiagram = IsChart3D() ? GetDiagram3D() : NULL;
    for (int i = 0; i < GetSeriesCount(TRUE); i++) {
        CZaraChartSeries* pSeries = SeriesInSlot(i);
        if (pSeries == NULL || !pSeries->IsVisible())
            continue;
        // The group counts are brought up to date before the layout of the series, and also when
        // no layout is asked for.
        if (CZaraChartBarSeries* pBar = DYNAMIC_DOWNCAST(CZaraChartBarSeries, pSeries))
            pBar->RecalcBarGroupCount();
        else if (CZaraChartBoxPlotSeries* pBox = DYNAMIC_DOWNCAST(CZaraChartBoxPlotSeries, pSeries))
            pBox->RecalcBarGroupCount();
        CZaraBaseChartImpl* pImpl = pSeries->GetChartImpl();
        if (pImpl == NULL || !bRecalc)
            continue;
        // A 3-D layout sets the depth its shapes need; another depth means
        // the layout must run again.
        const double dblOldDepth = pDiagram != NULL ? pDiagram->GetDepth() : 0.0;
        if (pDiagram != NULL)
            pDiagram->BeginDepthLayout();
        // Rectangles kept by index from the last layout would outlive points
        // that this one no longer places.
        pSeries->ClearScreenPositionCache();
        pImpl->OnCalcScreenPositions(pGM, m_diagramAreaRect, pSeries);
        if (pDiagram != NULL) {
            pDiagram->EndDepthLayout();
            // The tolerance only absorbs rounding in the last digits; a real change of depth,
            // however small, counts.
            if (std::fabs(dblOldDepth - pDiagram->GetDepth()) > 4.440892098500626e-16)
                bChanged = TRUE;
        }
    }
    // Labels are arranged once, after the loop, when the visible series have been given their new
    // positions.
    if (m_arrangeDataLabels && !IsChart3D() && bRecalc)
        ArrangeDataLabels(pGM);
    return bChanged;
}

void CZaraChartVisualObject::OnDrawEffects(CZaraGraphicsManager* pGM)
{
    // An effect's update or drawing may take effects out of the list or
    // delete the chart: walk a copy and call only those still in the list.
    CZaraAliveCheck alive(GetLifeline());
    // The copy holds bare pointers, so finding an effect in the live list is the only sign that it
    // may still be called.
    CArray<CZaraChartBaseEffect*, CZaraChartBaseEffect*> arEffects;
    for (POSITION pos = m_effects.GetHeadPosition(); pos != NULL;)
        arEffects.Add(m_effects.GetNext(pos));
    for (INT_PTR i = 0; i < arEffects.GetSize(); i++) {
        CZaraChartBaseEffect* pEffect = arEffects[i];
        if (m_effects.Find(pEffect) == NULL)
            continue;
        pEffect->OnUpdate(pGM);
        // This test must come before the list is looked at again, since the list is a member and
        // goes with the chart.
        if (alive.IsGone())
            return;
        // The update may have taken out this very effect, so it is looked up a second time before
        // drawing.
        if (m_effects.Find(pEffect) == NULL)
            continue;
        pEffect->OnDraw(pGM);
        if (alive.IsGone())
            return;
    }
}

// Visibility is not considered: a hidden series that is still animating also holds back the
// effects and the error bars.
BOOL CZaraChartVisualObject::IsAnySeriesAnimating() const
{
    for (int i = 0; i < GetSeriesCount(TRUE); i++) {
        const CZaraChartSeries* pSeries = SeriesInSlot(i);
        if (pSeries != NULL && pSeries->IsAnimating())
            return TRUE;
    }
    return FALSE;
}

// Shared by the series bodies and the error bars. Effects come first, then either one call for a
// whole 3-D chart or, in 2-D, a walk over the series in passes, each with its own clip, shadow and
// caption.
void CZaraChartVisualObject::DrawSeriesPass(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram, BOOL bErrorBars)
{
    if (pGM == NULL)
        return;
    // Fills that are not opaque blend on the GDI back end while the series draw.
    struct AlphaFillsScope {
        // The member initializer reads the old setting before the constructor body switches it on.
        // The destructor restores it on each way out, and as it uses only static calls it also
        // works when an effect has deleted the chart.
        const BOOL bSaved = CZaraGraphicsManagerGDI::IsAlphaFillsEnabled();
        AlphaFillsScope() { CZaraGraphicsManagerGDI::EnableAlphaFills(TRUE); }
        ~AlphaFillsScope() { CZaraGraphicsManagerGDI::EnableAlphaFills(bSaved); }
    } alphaFills;
    // Effects are drawn before the series and so lie beneath them. Either call may delete the
    // chart, hence a check after each one, before another member is touched.
    if (!IsAnySeriesAnimating()) {
        CZaraAliveCheck alive(GetLifeline());
        OnCalcEffects(pGM);
        if (alive.IsGone())
            return;
        OnDrawEffects(pGM);
        if (alive.IsGone())
            return;
    }
    const int nCount = GetSeriesCount(TRUE);
    // Only the bodies follow the reversed order: three slots are then visited as 2, 1, 0. Error
    // bars keep the slot order.
    const BOOL bReverse = !bErrorBars && IsBarOrderReversed();
    if (IsChart3D()) {
        for (int k = 0; k < nCount; k++) {
            CZaraChartSeries* pSeries = SeriesInSlot(bReverse ? nCount - 1 - k : k);
            if (pSeries == NULL || !pSeries->IsVisible() || (bErrorBars && pSeries->GetErrorBars() == NULL))
                continue;
            if (CZaraBaseChartImpl* pImpl = pSeries->GetChartImpl()) {
                // In 3-D the first suitable series draws for the whole diagram, which is why no
                // series is passed and the loop ends here; going on would draw the diagram once
                // per series.
                pImpl->OnDrawDiagram(pGM, rectDiagram, NULL);
                return;
            }
        }
        return;
    }
    // Outside the diagram drawing a call runs both passes itself.
    const int nFirstPass = m_drawPass == 0 ? 1 : m_drawPass;
    // With m_drawPass 0 the passes run from 1 to 2; with 1 or 2 only that pass runs.
    const int nLastPass = m_drawPass == 0 ? 2 : m_drawPass;
    for (int nPass = nFirstPass; nPass <= nLastPass; nPass++) {
        // The pass is the outer loop, so series marked to be drawn first end up beneath the others
        // whatever their slots.
        for (int k = 0; k < nCount; k++) {
            CZaraChartSeries* pSeries = SeriesInSlot(bReverse ? nCount - 1 - k : k);
            if (!TakesPart(pSeries, nPass) || (bErrorBars && pSeries->GetErrorBars() == NULL))
                continue;
            CZaraBaseChartImpl* pImpl = pSeries->GetChartImpl();
            if (pImpl == NULL)
                continue;
            BOOL bClip = FALSE;
            // Category 25 is left unclipped even when the chart clips its series.
            if (m_clipSeries && pSeries->GetCategory() != 25) {
                // Normalizing orders the edges, which the comparisons of top and bottom below
                // depend on.
                CZaraRect r = pSeries->GetAxesRect().Normalized();
                if (!r.IsRectEmpty()) {
                    // A figure series may reach above or below its cell.
                    const CZaraRect b = pSeries->GetBoundsRect().Normalized();
                    // Only the vertical extent may grow. Axes from 100 to 300 and bounds from 90
                    // to 280 give a clip from 90 to 300; left and right stay with the axes.
                    if (!b.IsRectEmpty()) {
                        r.top = std::min(r.top, b.top);
                        r.bottom = std::max(r.bottom, b.bottom);
                    }
                    // The extra unit on each side keeps shapes that lie on the very edge from
                    // being shaved, unless an axis asks for the exact area.
                    if (!AsksExactClipping(pSeries))
                        r.InflateRect(CZaraSize(1.0, 1.0));
                    pGM->SetClipRect(r, CZaraGraphicsManager::CLIP_REPLACE);
                    // The implementation gets the same rectangle for the time of its drawing; it
                    // is emptied again below together with the clip.
                    pImpl->m_rectClip = r;
                    bClip = TRUE;
                }
            }
            if (bErrorBars) {
                DrawWithShadow(pGM, *this, pSeries, FALSE,
                               [&]() { pImpl->OnDrawErrorBars(pGM, rectDiagram, pSeries); });
            } else {
                DrawWithShadow(pGM, *this, pSeries, FALSE,
                               [&]() { pImpl->OnDrawDiagram(pGM, rectDiagram, pSeries); });
            }
            // A figure's caption stays within its series' clip: a long name
            // must not run over the neighbouring figures.
            const CZaraRect rectTitle =
                !bErrorBars && pSeries->ShowsSeriesTitle() ? pSeries->GetTitleRect() : CZaraRect();
            if (!rectTitle.IsRectEmpty())
                OnDrawSeriesName(pGM, pSeries->GetName(), rectTitle, m_titleFormat, pSeries);
            // Released only after the caption, which has to share the clip. A rectangle left in
            // the implementation would describe a clip that is no longer set.
            if (bClip) {
                pGM->ReleaseClipArea();
                pImpl->m_rectClip = CZaraRect();
            }
        }
    }
}

void CZaraChartVisualObject::OnDrawChartSeries(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram)
{
    DrawSeriesPass(pGM, rectDiagram, FALSE);
}

// Error bars wait until no series is animating, even if the animated one has none itself.
void CZaraChartVisualObject::OnDrawChartSeriesErrorBars(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram)
{
    if (!IsAnySeriesAnimating())
        DrawSeriesPass(pGM, rectDiagram, TRUE);
}

void CZaraChartVisualObject::OnDrawChartSeriesMarkers(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram)
{
    if (pGM == NULL)
        return;
    for (int i = 0; i < GetSeriesCount(TRUE); i++) {
        CZaraChartSeries* pSeries = SeriesInSlot(i);
        // With m_drawPass 0 all visible series take part in this single walk, in slot order,
        // unlike DrawSeriesPass, which then makes two passes.
        if (!TakesPart(pSeries, m_drawPass))
            continue;
        CZaraBaseChartImpl* pImpl = pSeries->GetChartImpl();
        if (pImpl == NULL)
            continue;
        ChartAnimationScope scope(pGM, pSeries, rectDiagram, CZaraRect());
        // Style 5 takes the left edge from the animation's clip, the other styles the right edge.
        const BOOL bFromRight = pSeries->m_nAnimationStyle == 5;
        // If none of the cases below applies there is no clip, so a marker centred on the edge of
        // the plot is drawn whole.
        BOOL bClip = FALSE;
        CZaraRect r;
        // With its own axes a series is held to the overlap of both areas: axes from 100 to 300
        // and an animation clip ending at 180 give 100 to 180.
        if (pSeries->UsesCustomAxes() && !IsChart3D()) {
            r = pSeries->GetAxesRect().Normalized();
            if (scope.IsClipApplied()) {
                if (bFromRight)
                    r.left = std::max(r.left, scope.GetClipRect().left);
                else
                    r.right = std::min(r.right, scope.GetClipRect().right);
            }
            bClip = TRUE;
        } else if (IsChart3D()) {
            r = m_plotAreaRect.Normalized();
            // The margin of 10 leaves room for markers that reach over the edge of the 3-D plot
            // area.
            r.InflateRect(CZaraSize(10.0, 10.0));
            bClip = TRUE;
        } else if (scope.IsClipApplied()) {
            // Here one side comes straight from the animation's clip, while the other three stay
            // those of the diagram.
            r = rectDiagram.Normalized();
            if (bFromRight)
                r.left = scope.GetClipRect().left;
            else
                r.right = scope.GetClipRect().right;
            bClip = TRUE;
        }
        if (bClip) {
            pGM->SetClipRect(r, CZaraGraphicsManager::CLIP_REPLACE);
            pImpl->m_rectClip = r;
        }
        DrawWithShadow(pGM, *this, pSeries, TRUE, [&]() { pImpl->OnDrawMarkers(pGM, pSeries, rectDiagram); });
        if (bClip) {
            // Emptied so that later drawing by this implementation does not go by a clip that has
            // ended.
            pImpl->m_rectClip = CZaraRect();
            pGM->ReleaseClipArea();
        }
    }
}

void CZaraChartVisualObject::OnDrawChartSeriesLine(CZaraGraphicsManager* pGM, const CZaraPoint& pt1,
                                                   const CZaraPoint& pt2, CZaraChartSeries* pSeries, int nIndex)
{
    if (pGM == NULL || pSeries == NULL)
        return;
    DAROSeriesColorsRefs refs;
    // A point's own colours are asked for only when segments are coloured one by one; otherwise -1
    // stands in for the index, so all segments share one look.
    pSeries->GetColors(refs, pSeries->IsColorEachSegment() ? nIndex : -1);
    const DAROChartFormatSeries* pFormat = pSeries->GetDataPointFormat(nIndex, FALSE);
    if (pFormat == NULL)
        return;
    const DAROChartFormatLine& line = pFormat->m_elementFormat.Outline();
    // The line's own brush wins, and the outline brush of the series colours steps in only when it
    // is empty.
    const CZaraBrush* pBrush = &line.m_brLine;
    if (pBrush->IsEmpty() && refs.m_pBrushes[DAROSeriesColors::OUTLINE] != NULL)
        pBrush = refs.m_pBrushes[DAROSeriesColors::OUTLINE];
    // Curve type 0 means that the points are not joined, so no segment is drawn.
    if (pFormat->m_nCurveType == 0)
        return;
    double w = IsChart3D() ? pFormat->m_dbl3DLineWidth : line.GetDrawingWidth();
    const CZaraSize& ratio = GetScaleRatio();
    // The width is held between 1 and 7 times the larger scale ratio. At ratio 1 a width of 0.3
    // becomes 1 and 10 becomes 7; at ratio 2 the upper limit is 14.
    if (w < 1.0)
        w = 1.0;
    else
        w = std::min(w, 7.0 * std::max(ratio.cx, ratio.cy));
    pGM->DrawLine(pt1, pt2, *pBrush, w, &line.m_strokeStyle);
}

// Both marker drawing methods get size, radius and centre from here, so a marker with the same
// settings has the same geometry in either. Size 7 with a line of 1.5 gives 8.5, rounded up to 9
// and then to the even 10, with radius 5.
void CZaraChartVisualObject::CalcMarkerGeometry(CZaraGraphicsManager* pGM, double dblMarkerSize, const CZaraPoint& pt,
                                                double dblLineWidth, int& nSize, double& dblRadius,
                                                CZaraPoint& ptCenter)
{
    nSize = zara::chart::ClampedInt(std::ceil(dblMarkerSize + dblLineWidth));
    // An even size makes the radius a whole number, so both edges of the marker fall on the same
    // fraction of a pixel as its centre.
    if (nSize % 2 != 0)
        nSize++;
    // The centre moves to the middle of its pixel: 20.7 becomes 20.5, and with radius 5 the edges
    // lie at 15.5 and 25.5.
    ptCenter = CZaraPoint(std::trunc(pt.x) + 0.5, std::trunc(pt.y) + 0.5, 0.0);
    dblRadius = nSize / 2.0;
    // The GDI back end takes the point as given. The integer division loses nothing, because the
    // size is even by now.
    if (pGM != NULL && pGM->GetType() == CZaraGraphicsManager::TYPE_GDI) {
        dblRadius = nSize / 2;
        ptCenter = pt;
    }
}

// Shape 1 is a triangle with its tip up and shape 3 a diamond. Other shapes leave the geometry as
// it was, so callers pass only these two.
void CZaraChartVisualObject::BuildMarkerPolygon(const CZaraPoint& ptCenter, int nSize, double dblRadius, int nShape,
                                                CZaraPolygonGeometry& geometry)
{
    const double cx = ptCenter.x;
    const double cy = ptCenter.y;
    const double r = dblRadius;
    CZaraPointsArray points;
    if (nShape == 1) {
        // Size 10 and radius 5 around (50, 50) give the corners (45, 55), (50, 45) and (55, 55),
        // as y grows downwards.
        const double d = nSize / 2.0;
        points.Add(CZaraPoint(cx - d, cy - r + nSize, 0.0));
        points.Add(CZaraPoint(cx, cy - r, 0.0));
        points.Add(CZaraPoint(cx + d, cy - r + nSize, 0.0));
    } else if (nShape == 3) {
        points.Add(CZaraPoint(cx, cy - r, 0.0));
        points.Add(CZaraPoint(cx + r, cy, 0.0));
        points.Add(CZaraPoint(cx, cy + r, 0.0));
        points.Add(CZaraPoint(cx - r, cy, 0.0));
    } else {
        return;
    }
    geometry.SetPoints(points, TRUE, FALSE);
}

// Draws a marker that belongs to a series point. Series, index and element kind go on to the
// element methods in place of brushes, whereas OnDrawMarker is given its fill and line directly.
void CZaraChartVisualObject::OnDrawChartSeriesMarker(CZaraGraphicsManager* pGM, const CZaraPoint& pt,
                                                     const DAROChartFormatMarker& marker, CZaraChartSeries* pSeries,
                                                     int nIndex, BOOL bSeriesLook)
{
    if (pGM == NULL)
        return;
    int nSize = 0;
    double r = 0.0;
    CZaraPoint c;
    // The outline's width is part of the size, so a thicker outline makes the whole marker larger.
    // Only the height of the marker size is used.
    CalcMarkerGeometry(pGM, marker.GetMarkerSize().cy, pt, marker.Outline().GetDrawingWidth(), nSize, r, c);
    const int nKind = bSeriesLook ? 8 : 9;
    switch (marker.m_nShape) {
    case 0:
        OnDrawSeriesElementEllipse(pGM, CZaraEllipse(c, r, r), pSeries, nIndex, nKind);
        break;
    case 2:
        // The far edges are counted from the near ones by the whole size, so the square is exactly
        // nSize wide and high.
        OnDrawSeriesElement(pGM, CZaraRect(c.x - r, c.y - r, c.x - r + nSize, c.y - r + nSize), pSeries, nIndex,
                            nKind);
        break;
    case 1:
    case 3: {
        CZaraPolygonGeometry polygon;
        BuildMarkerPolygon(c, nSize, r, marker.m_nShape, polygon);
        OnDrawSeriesElementGeometry(pGM, polygon, pSeries, nIndex, nKind);
        break;
    }
    // An unknown shape number draws nothing.
    default:
        break;
    }
}

// Draws a marker with the given brushes and no series. The shape numbers match
// OnDrawChartSeriesMarker: 0 ellipse, 1 triangle, 2 square, 3 diamond.
void CZaraChartVisualObject::OnDrawMarker(CZaraGraphicsManager* pGM, const CZaraPoint& pt, const CZaraSize& size,
                                          const CZaraBrush& fill, const DAROChartFormatLine& line, int nShape)
{
    if (pGM == NULL)
        return;
    const double w = line.GetDrawingWidth();
    int nSize = 0;
    double r = 0.0;
    CZaraPoint c;
    // Only the height counts; a size whose width differs still gives a marker as wide as it is
    // high.
    CalcMarkerGeometry(pGM, size.cy, pt, w, nSize, r, c);
    switch (nShape) {
    case 0:
        OnDrawChartEllipse(pGM, CZaraEllipse(c, r, r), &fill, &line.m_brLine, w, &line.m_strokeStyle);
        break;
    case 2:
        OnDrawChartRect(pGM, CZaraRect(c.x - r, c.y - r, c.x - r + nSize, c.y - r + nSize), &fill, &line.m_brLine, w,
                        &line.m_strokeStyle);
        break;
    case 1:
    case 3: {
        CZaraPolygonGeometry polygon;
        BuildMarkerPolygon(c, nSize, r, nShape, polygon);
        OnDrawChartGeometry(pGM, polygon, &fill, &line.m_brLine, w, &line.m_strokeStyle);
        break;
    }
    default:
        break;
    }
}

// Draws the labels series by series, each with its own opacity and clip, both of which are put
// back before the next series.
void CZaraChartVisualObject::OnDrawChartSeriesDataLabels(CZaraGraphicsManager* pGM, const CZaraRect& /*rectDiagram*/)
{
    if (pGM == NULL)
        return;
    for (int i = 0; i < GetSeriesCount(TRUE); i++) {
        CZaraChartSeries* pSeries = SeriesInSlot(i);
        if (pSeries == NULL || !pSeries->IsVisible())
            continue;
        if (pSeries->IsAnimating()) {
            // While a series animates, its labels appear only for style 3, where they can fade in
            // along with it; for other styles they wait until the animation ends.
            if (pSeries->m_nAnimationStyle != 3)
                continue;
            // The animation started by StartAnimation runs from 0 to 1, so its current value
            // serves directly as the opacity.
            pGM->SetGlobalOpacity(pSeries->GetCurrentValue());
        }
        CZaraBaseChartImpl* pImpl = pSeries->GetChartImpl();
        if (pImpl != NULL) {
            BOOL bClip = FALSE;
            // A value other than 0 switches label clipping off, in 2-D and 3-D alike.
            if (m_dataLabelDefaults.m_nReserved == 0) {
                if (pSeries->UsesCustomAxes() && !IsChart3D()) {
                    pGM->SetClipRect(pSeries->GetAxesRect().Normalized(), CZaraGraphicsManager::CLIP_REPLACE);
                    bClip = TRUE;
                } else if (IsChart3D()) {
                    CZaraRect r = m_plotAreaRect.Normalized();
                    r.InflateRect(CZaraSize(10.0, 10.0));
                    pGM->SetClipRect(r, CZaraGraphicsManager::CLIP_REPLACE);
                    bClip = TRUE;
                }
            }
            pImpl->OnDrawDataLabels(pGM, pSeries);
            if (bClip)
                pGM->ReleaseClipArea();
        }
        // Reset even when nothing was drawn; otherwise the opacity of a fading series would carry
        // over to the labels of the next one.
        pGM->SetGlobalOpacity(-1.0);
    }
}

// The order matters because later parts cover earlier ones: leader lines, then the frame, the
// legend key and at last the text.
void CZaraChartVisualObject::OnDrawChartDataLabel(CZaraGraphicsManager* pGM, const CZaraRect& rectLabel,
                                                  const CString& strText, CZaraChartSeries* pSeries, int nIndex)
{
    if (pGM == NULL || pSeries == NULL || m_thumbnailMode)
        return;
    DAROSeriesColorsRefs refs;
    const DAROChartFormatSeries* pFormat = pSeries->GetColors(refs, nIndex);
    CZaraChartDataPoint* pPoint = pSeries->GetDataPointAt(nIndex);
    if (pFormat == NULL || pPoint == NULL)
        return;
    // An empty Y still has a point object, so it has to be tested separately for its label to be
    // hidden.
    if (pSeries->m_bHideEmptyDataLabels && pPoint->GetComponentValue(CZaraChartValue::COMPONENT_Y).IsEmpty())
        return;
    const DAROChartFormatDataLabel& label = pFormat->m_dataLabelFormat;
    const DAROChartDataLabelOptions& options = label.m_options;
    const CZaraBrush* pFill = refs.m_pBrushes[DAROSeriesColors::LABEL_FILL];
    const CZaraBrush* pOutline = refs.m_pBrushes[DAROSeriesColors::LABEL_OUTLINE];
    const CZaraBrush* pText = refs.m_pBrushes[DAROSeriesColors::LABEL_TEXT];
    const DAROChartFormatLine& line = label.Outline();
    const double w = line.GetDrawingWidth();

    CZaraPoint ptPoint;
    CZaraPoint ptNear;
    CZaraPoint ptFar;
    // An x of 0 counts as a position that was not set, and the line to it is left out.
    if (!IsChart3D() && (options.m_bLeaderLine || options.m_bSecondLeaderSegment) && pOutline != NULL &&
        pSeries->GetDataLabelLinePoints(nIndex, ptPoint, ptNear, ptFar) && ptPoint.x != 0.0 && ptNear.x != 0.0) {
        // The second segment needs the first one to start from, so this part is also drawn when
        // only the second is asked for. With a frame the second segment is dropped, and then only
        // the leader line option draws this part.
        if (options.m_bLeaderLine || (options.m_bSecondLeaderSegment && !options.m_bFrame))
            pGM->DrawLine(ptPoint, ptNear, *pOutline, w, &line.m_strokeStyle);
        if (options.m_bSecondLeaderSegment && !options.m_bFrame && ptFar.x != 0.0)
            pGM->DrawLine(ptNear, ptFar, *pOutline, w, &line.m_strokeStyle);
    }
    // The frame needs both brushes; if one is missing, the key and the text are still drawn
    // without it.
    if (pFill != NULL && pOutline != NULL && options.m_bFrame)
        OnDrawChartRect(pGM, rectLabel, pFill, pOutline, w, &line.m_strokeStyle, FALSE, FALSE);

    // The text area starts as the label without its padding and loses more on the left if a key is
    // shown.
    CZaraRect rectText = rectLabel;
    rectText.DeflateRect(label.GetContentPadding(TRUE));
    if (options.m_bShowLegendKey) {
        const CZaraSize size = OnCalcLegendEntryKeySize(pSeries, nIndex);
        CZaraRect rectKey;
        rectKey.left = rectText.left;
        rectKey.right = rectKey.left + size.cx;
        // The key is centred on the full label, not on the padded area: top 100, height 20 and a
        // key 8 high give 106 to 114.
        rectKey.top = rectLabel.top + rectLabel.Height() / 2.0 - size.cy / 2.0;
        rectKey.bottom = rectKey.top + size.cy;
        OnDrawChartLegendKey(pGM, rectKey, *pFormat, pSeries, nIndex);
        // With the padded area starting at 50, a key 12 wide and a gap of 4, the text starts at
        // 66.
        rectText.left = rectKey.right + label.GetKeyGap();
    }
    if (pText == NULL)
        return;
    if (pSeries->GetDataPointLabelOption(nIndex) != 0) {
        // Wrapping is set on a copy, because the label's own format is shared with labels that do
        // not wrap.
        CZaraTextFormat wrapped(label.m_textFormat);
        wrapped.SetWordWrap(TRUE);
        pGM->DrawText(strText, rectText, wrapped, *pText);
    } else {
        pGM->DrawText(strText, rectText, label.m_textFormat, *pText);
    }
}
