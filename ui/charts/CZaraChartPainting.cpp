// Painting of chart elements: shapes with two brushes, area formats with
// the colour theme's brushes where they have none, and series colours.

#include <cmath>
#include <functional>

#include "CZaraChartSeries.h"
#include "CZaraChartVisualObject.h"
#include "CZaraGeometry.h"
#include "CZaraGraphicsManager.h"
#include "CZaraStrokeStyle.h"
#include "ZaraChartGlobals.h"

namespace {

// Asked only after a fill was drawn, because the extra stroke it decides on uses the fill brush.
const int kFeatureFilledEllipseEdge = 0x8;
// Treats a missing and an empty brush alike, so a format that leaves a brush out simply leaves out
// that part of the shape.
BOOL IsUsable(const CZaraBrush* pBrush)
{
    return pBrush != NULL && !pBrush->IsEmpty();
}

}  // namespace

// Fills first and strokes over the fill, so the outline stays whole. The fill brush also steers
// the outline: a bevel darkens it, and in a shadow pass a drawn fill suppresses it.
void CZaraChartVisualObject::OnDrawChartRect(CZaraGraphicsManager* pGM, const CZaraRect& rect, const CZaraBrush* pFill,
                                             const CZaraBrush* pOutline, double dblWidth,
                                             const CZaraStrokeStyle* pStyle, BOOL bNoFill, BOOL bNoOutline)
{
    if (pGM == NULL)
        return;
    BOOL bBevel = FALSE;
    if (!bNoFill && IsUsable(pFill)) {
        // Set only when the fill is really drawn; with bNoFill a bevel brush leaves the outline in
        // its own colour.
        bBevel = pFill->GetGradientType() == CZaraBrush::GRADIENT_BEVEL;
        const CZaraSize& s = m_sizeScaleRatio;
        // Unequal scales are averaged, as the bevel has a single depth: 2.0 by 1.0 gives 1.5.
        const double r = s.cx != s.cy ? (s.cx + s.cy) / 2.0 : s.cx;
        if (bBevel && r != 1.0) {
            // The bevel grows with the chart; an automatic one follows the rectangle.
            int nDepth = zara::chart::ClampedInt(r * pFill->GetBevelSize() + 0.5);
            // A negative depth is replaced by a fifteenth of the shorter side: 300 by 90 gives 90
            // / 15 = 6. This reads the rectangle as passed in, so the scale ratio is not applied
            // again.
            if (nDepth < 0)
                nDepth = zara::chart::ClampedInt(std::fmin(rect.Width(), rect.Height()) / 15.0 + 0.5);
            // The scaled depth goes into a copy because the caller keeps pFill; stored in the
            // original, it would be multiplied again at the next paint.
            CZaraBrush brScaled(*pFill);
            brScaled.SetBevelSize(nDepth);
            pGM->FillRectangle(rect, brScaled);
        } else {
            pGM->FillRectangle(rect, *pFill);
        }
        // The filled area already gives the whole shadow. A shape without a fill goes on, so that
        // its outline can cast one.
        if (pGM->IsShadowMode())
            return;
    }
    if (bNoOutline || !IsUsable(pOutline))
        return;
    // Declared at function level because pLine may point to it until the last line is drawn.
    CZaraBrush brDarker;
    const CZaraBrush* pLine = pOutline;
    if (bBevel) {
        brDarker = *pOutline;
        brDarker.MakeDarker(0.2);
        pLine = &brDarker;
    }
    const BOOL bStyled = pStyle != NULL && !pStyle->IsDefault();
    // A gradient, a style or a width other than 1 needs the rectangle drawn as one figure. What
    // remains is a plain line of width 1, for which four separate lines are enough.
    if (bStyled || pLine->GetGradientType() != 0 || dblWidth != 1.0) {
        pGM->DrawRectangle(rect, *pLine, dblWidth, pStyle);
        return;
    }
    // Runs clockwise from the top left corner, each side starting where the last one ended, so the
    // frame closes. The width and style are constants because the test above has settled both.
    pGM->DrawLineXY(rect.left, rect.top, rect.right, rect.top, *pLine, 1.0, NULL);
    pGM->DrawLineXY(rect.right, rect.top, rect.right, rect.bottom, *pLine, 1.0, NULL);
    pGM->DrawLineXY(rect.right, rect.bottom, rect.left, rect.bottom, *pLine, 1.0, NULL);
    pGM->DrawLineXY(rect.left, rect.bottom, rect.left, rect.top, *pLine, 1.0, NULL);
}

// Same order as the rectangle, fill and then outline, but the brushes are used as given: a bevel
// gets no scaling here and does not darken the outline.
void CZaraChartVisualObject::OnDrawChartEllipse(CZaraGraphicsManager* pGM, const CZaraEllipse& ellipse,
                                                const CZaraBrush* pFill, const CZaraBrush* pOutline, double dblWidth,
                                                const CZaraStrokeStyle* pStyle, BOOL bNoFill, BOOL bNoOutline)
{
    if (pGM == NULL)
        return;
    BOOL bFilled = FALSE;
    if (!bNoFill && IsUsable(pFill)) {
        pGM->FillEllipse(ellipse, *pFill);
        bFilled = TRUE;
        // Leaves only when a fill was drawn; an unfilled ellipse still casts the shadow of its
        // outline.
        if (pGM->IsShadowMode())
            return;
    }
    if (bNoOutline || !IsUsable(pOutline))
        return;
    pGM->DrawEllipse(ellipse, *pOutline, dblWidth, pStyle);
    // Back ends without the feature leave a gap between fill and outline.
    if (bFilled && !pGM->HasFeature(kFeatureFilledEllipseEdge)) {
        // The second stroke lies one unit inside the outline, with the same width and style: radii
        // 40 and 25 become 39 and 24. bFilled ensures that pFill can be dereferenced here.
        CZaraEllipse inner = ellipse;
        inner.radiusX -= 1.0;
        inner.radiusY -= 1.0;
        pGM->DrawEllipse(inner, *pFill, dblWidth, pStyle);
    }
}

void CZaraChartVisualObject::OnDrawChartGeometry(CZaraGraphicsManager* pGM, const CZaraGeometry& geometry,
                                                 const CZaraBrush* pFill, const CZaraBrush* pOutline, double dblWidth,
                                                 const CZaraStrokeStyle* pStyle, BOOL bNoFill, BOOL bNoOutline)
{
    if (pGM == NULL)
        return;
    if (!bNoFill && pFill != NULL)
        pGM->FillGeometry(geometry, *pFill);
    // In a shadow pass the outline is drawn only if the caller turned the fill off, since the
    // filled geometry otherwise makes the shadow.
    if (!bNoOutline && IsUsable(pOutline) && (!pGM->IsShadowMode() || bNoFill))
        pGM->DrawGeometry(geometry, *pOutline, dblWidth, pStyle);
}

namespace {

// The bottom-layer drawing of one shape with two brushes, a width and a style.
using DrawShape = std::function<void(const CZaraBrush*, const CZaraBrush*, double, const CZaraStrokeStyle*)>;

// The element's brushes from the format or the theme, its outline's width and style.
void DrawInElementLook(const CZaraChartVisualObject& chart, const DAROChartFormatArea& format, int nElement,
                       const DrawShape& draw)
{
    DAROSeriesColorsRefs refs;
    // GetElementColors fills refs with pointers, which go on to draw untested; the shape methods
    // deal with missing brushes.
    chart.GetElementColors(&format, nElement, &refs);
    // The width and style come from the format even when the brush comes from the theme, so a
    // format can set the line without choosing a colour.
    draw(refs.m_pBrushes[DAROSeriesColors::FILL], refs.m_pBrushes[DAROSeriesColors::OUTLINE],
         format.Outline().GetDrawingWidth(), &format.Outline().m_strokeStyle);
}

}  // namespace

void CZaraChartVisualObject::OnDrawChartElement(CZaraGraphicsManager* pGM, const CZaraRect& rect,
                                                const DAROChartFormatArea& format, int nElement, BOOL bNoFill,
                                                BOOL bNoOutline)
{
    // The lambda captures by reference, which holds because DrawInElementLook calls it before
    // returning and does not keep it.
    DrawInElementLook(*this, format, nElement, [&](const CZaraBrush* pFill, const CZaraBrush* pOutline,
                                                   double dblWidth, const CZaraStrokeStyle* pStyle) {
        OnDrawChartRect(pGM, rect, pFill, pOutline, dblWidth, pStyle, bNoFill, bNoOutline);
    });
}

void CZaraChartVisualObject::OnDrawChartElementEllipse(CZaraGraphicsManager* pGM, const CZaraEllipse& ellipse,
                                                       const DAROChartFormatArea& format, int nElement, BOOL bNoFill,
                                                       BOOL bNoOutline)
{
    // Only the shape differs from the rectangle version; brush choice stays in the helper, so
    // elements of any shape get the same look.
    DrawInElementLook(*this, format, nElement, [&](const CZaraBrush* pFill, const CZaraBrush* pOutline,
                                                   double dblWidth, const CZaraStrokeStyle* pStyle) {
        OnDrawChartEllipse(pGM, ellipse, pFill, pOutline, dblWidth, pStyle, bNoFill, bNoOutline);
    });
}

void CZaraChartVisualObject::OnDrawChartElementGeometry(CZaraGraphicsManager* pGM, const CZaraGeometry& geometry,
                                                        const DAROChartFormatArea& format, int nElement, BOOL bNoFill,
                                                        BOOL bNoOutline)
{
    DrawInElementLook(*this, format, nElement, [&](const CZaraBrush* pFill, const CZaraBrush* pOutline,
                                                   double dblWidth, const CZaraStrokeStyle* pStyle) {
        // pGM is tested in OnDrawChartGeometry, not here, so the brushes are looked up even when
        // there is nothing to draw on.
        OnDrawChartGeometry(pGM, geometry, pFill, pOutline, dblWidth, pStyle, bNoFill, bNoOutline);
    });
}

namespace {

// Draws in the brushes and the line format of a series element of a kind;
// nothing when the series gives no format.
void DrawInSeriesLook(CZaraChartSeries* pSeries, int nIndex, int nKind, const DrawShape& draw)
{
    if (pSeries == NULL)
        return;
    DAROSeriesColorsRefs refs;
    // One call does two things: it fills refs with the brushes for this index and returns the
    // format that holds the line settings. refs is not read when the format is NULL.
    const DAROChartFormatSeries* pFormat = pSeries->GetColors(refs, nIndex);
    if (pFormat == NULL)
        return;
    // Any kind other than ELEMENT_SERIES takes the marker's look.
    const BOOL bSeries = nKind == zara::chart::ELEMENT_SERIES;
    const DAROChartFormatLine& line = bSeries ? pFormat->m_elementFormat.Outline() : pFormat->m_marker.Outline();
    // The same flag picks both brushes and the line, so a marker's fill is not paired with the
    // outline of the series.
    draw(refs.m_pBrushes[bSeries ? DAROSeriesColors::FILL : DAROSeriesColors::MARKER_FILL],
         refs.m_pBrushes[bSeries ? DAROSeriesColors::OUTLINE : DAROSeriesColors::MARKER_OUTLINE],
         line.GetDrawingWidth(), &line.m_strokeStyle);
}

}  // namespace

void CZaraChartVisualObject::OnDrawSeriesElement(CZaraGraphicsManager* pGM, const CZaraRect& rect,
                                                 CZaraChartSeries* pSeries, int nIndex, int nKind, BOOL bNoFill,
                                                 BOOL bNoOutline)
{
    // A NULL series or one without a format never reaches the lambda, so the rectangle is left
    // unpainted.
    DrawInSeriesLook(pSeries, nIndex, nKind, [&](const CZaraBrush* pFill, const CZaraBrush* pOutline, double dblWidth,
                                                 const CZaraStrokeStyle* pStyle) {
        OnDrawChartRect(pGM, rect, pFill, pOutline, dblWidth, pStyle, bNoFill, bNoOutline);
    });
}

void CZaraChartVisualObject::OnDrawSeriesElementEllipse(CZaraGraphicsManager* pGM, const CZaraEllipse& ellipse,
                                                        CZaraChartSeries* pSeries, int nIndex, int nKind,
                                                        BOOL bNoFill, BOOL bNoOutline)
{
    // nIndex and nKind are used up in choosing the look; the ellipse method sees only the
    // resulting brushes, width and style.
    DrawInSeriesLook(pSeries, nIndex, nKind, [&](const CZaraBrush* pFill, const CZaraBrush* pOutline, double dblWidth,
                                                 const CZaraStrokeStyle* pStyle) {
        OnDrawChartEllipse(pGM, ellipse, pFill, pOutline, dblWidth, pStyle, bNoFill, bNoOutline);
    });
}

void CZaraChartVisualObject::OnDrawSeriesElementGeometry(CZaraGraphicsManager* pGM, const CZaraGeometry& geometry,
                                                         CZaraChartSeries* pSeries, int nIndex, int nKind,
                                                         BOOL bNoFill, BOOL bNoOutline)
{
    // bNoFill and bNoOutline bypass the helper and act last, so they switch off a part whatever
    // brushes the series supplies.
    DrawInSeriesLook(pSeries, nIndex, nKind, [&](const CZaraBrush* pFill, const CZaraBrush* pOutline, double dblWidth,
                                                 const CZaraStrokeStyle* pStyle) {
        OnDrawChartGeometry(pGM, geometry, pFill, pOutline, dblWidth, pStyle, bNoFill, bNoOutline);
    });
}
