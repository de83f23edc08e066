// The gaps of the axes' scale breaks across the diagram.

#include "CZaraChartAxis.h"
#include "CZaraChartVisualObject.h"
#include "CZaraComplexGeometry.h"
#include "CZaraGraphicsManager.h"
#include "CZaraSplineGeometry.h"

void CZaraChartVisualObject::OnDrawAxesScaleBreaks(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram)
{
    if (!HasSeriesWithAxes())
        return;
    for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
        if (m_axes[i] != NULL)
            m_axes[i]->OnDrawScaleBreaks(pGM, rectDiagram);
    }
}

// The rectangle and the style are copies, so trimming the gap or falling back to another style
// does not reach the caller.
void CZaraChartVisualObject::OnDrawScaleBreak(CZaraGraphicsManager* pGM, CZaraRect G, int nStyle,
                                              const CZaraBrush& brFill, const CZaraBrush& brOutline, double dblWidth,
                                              const CZaraStrokeStyle& style, double /*dblValueBefore*/,
                                              double /*dblValueAfter*/, CZaraChartAxis* pAxis,
                                              const CZaraRect& rectDiagram)
{
    if (pAxis == NULL || pGM == NULL)
        return;
    // Only the top is trimmed. With the diagram starting at 50, a gap from 40 to 60 becomes 50 to
    // 60, and one from 30 to 45 is not drawn.
    if (rectDiagram.top > G.top) {
        G.top = rectDiagram.top;
        if (G.top >= G.bottom)
            return;
    }
    // Tells which side of the rectangle is the gap's thickness: the height on a vertical axis, the
    // width on a horizontal one.
    const BOOL bVertical = pAxis->IsVertical();
    // A wave needs room: a thin gap takes the band between two lines.
    if ((nStyle == 4 || nStyle == 5) && (bVertical ? G.bottom - G.top : G.right - G.left) <= 3.0)
        nStyle = 2;
    // Fills the whole chart rectangle through a clip instead of the strip itself, so a gradient
    // runs across the chart and does not start anew in each gap. A strip without width or height
    // is left out before any clip is set.
    const auto fill = [&](double l, double r, double t, double b) {
        if (r == l || b == t)
            return;
        pGM->SetClipRect(CZaraRect(l, t, r, b), CZaraGraphicsManager::CLIP_REPLACE);
        pGM->FillRectangle(m_rect, brFill);
        pGM->ReleaseClipArea();
    };
    switch (nStyle) {
    case 1:
        // The two fills overlap as a cross and leave the corners out: a gap of 10 to 20 by 30 to
        // 40 is filled as 11 to 19 by 29 to 41, then 9 to 21 by 30 to 40.
        fill(G.left + 1.0, G.right - 1.0, G.top - 1.0, G.bottom + 1.0);
        fill(G.left - 1.0, G.right + 1.0, G.top, G.bottom);
        break;
    case 2:
        if (bVertical) {
            // The fill comes first, since it would paint over the two border lines.
            fill(G.left - 2.0, G.right + 2.0, G.top, G.bottom);
            pGM->DrawLine(CZaraPoint(G.left - 0.5, G.top), CZaraPoint(G.right + 0.5, G.top), brOutline, dblWidth,
                          &style);
            pGM->DrawLine(CZaraPoint(G.left - 0.5, G.bottom), CZaraPoint(G.right + 0.5, G.bottom), brOutline,
                          dblWidth, &style);
        } else {
            fill(G.left, G.right, G.top - 2.0, G.bottom + 2.0);
            pGM->DrawLine(CZaraPoint(G.left, G.top - 0.5), CZaraPoint(G.left, G.bottom + 0.5), brOutline, dblWidth,
                          &style);
            pGM->DrawLine(CZaraPoint(G.right, G.top - 0.5), CZaraPoint(G.right, G.bottom + 0.5), brOutline,
                          dblWidth, &style);
        }
        break;
    case 3:
        fill(G.left, G.right, G.top, G.bottom);
        pGM->DrawRectangle(G, brOutline, dblWidth, &style);
        break;
    case 4:
    case 5:
        DrawScaleBreakWaves(pGM, G, nStyle, brFill, brOutline, dblWidth, style, pAxis);
        break;
    default:
        break;
    }
}

void CZaraChartVisualObject::DrawScaleBreakWaves(CZaraGraphicsManager* pGM, const CZaraRect& G, int nStyle,
                                                 const CZaraBrush& brFill, const CZaraBrush& brOutline,
                                                 double dblWidth, const CZaraStrokeStyle& style,
                                                 CZaraChartAxis* pAxis)
{
    const BOOL bVertical = pAxis->IsVertical();
    const double g = nStyle == 4 ? 8.0 : 2.0;
    // The wave's swing is half the gap less 1, and its period is a multiple of that: a gap of 10
    // swings by 4, with a period of 32 in style 4 and 8 in style 5.
    const double o = (bVertical ? G.bottom - G.top : G.right - G.left) / 2.0 - 1.0;
    const double t = g * o;
    // The period is the step of the loops below, which would not end with a step of 0. The negated
    // test turns away NaN as well.
    if (!(t > 0.0))
        return;
    CZaraPoint S;
    CZaraPoint ptEnd;
    pAxis->GetAxisPoints3D(S, ptEnd);
    // Two wavy edges, generated from the axis' end of the gap outwards; the
    // second list runs backwards so that the two close into one band.
    CZaraPointsArray A, B;
    CZaraRect R;
    if (bVertical) {
        // Room for the outline: the line width on both edges, plus the swing below, where the
        // lower wave dips past the gap. The sides get none, so the ends of the waves are cut
        // there.
        R = CZaraRect(G.left, G.top - dblWidth, G.right, G.bottom + dblWidth + o);
        // The wave starts at the edge the axis stands on; an exact match with its start point
        // means the right one. The step and half step then turn negative.
        const BOOL bFromRight = G.right == S.x;
        const double h = bFromRight ? -t / 2.0 : t / 2.0;
        // Starts 1 outside the gap and runs up to a period past the far edge, so the waves span
        // the full width.
        for (double u = bFromRight ? G.right + 1.0 : G.left - 1.0;
             bFromRight ? G.left - t <= u : G.right + t >= u; u += bFromRight ? -t : t) {
            // With a gap from 100 to 110 and a swing of 4, the upper edge alternates between 100
            // and 104 and the lower between 109 and 113, so the band stays 9 thick.
            A.Add(CZaraPoint(u, G.top, 0.0));
            A.Add(CZaraPoint(u + h, G.top + o, 0.0));
            B.InsertAt(0, CZaraPoint(u, G.bottom - 1.0, 0.0));
            B.InsertAt(0, CZaraPoint(u + h, G.bottom + o - 1.0, 0.0));
        }
    } else {
        R = CZaraRect(G.left - dblWidth, G.top, G.right + dblWidth + o, G.bottom);
        const BOOL bFromBottom = G.bottom == S.y;
        const double h = bFromBottom ? -t / 2.0 : t / 2.0;
        // The same walk turned by a quarter: the wave runs along y and swings to the right.
        for (double v = bFromBottom ? G.bottom + 1.0 : G.top - 1.0;
             bFromBottom ? G.top - t <= v : G.bottom + t >= v; v += bFromBottom ? -t : t) {
            A.Add(CZaraPoint(G.left, v, 0.0));
            A.Add(CZaraPoint(G.left + o, v + h, 0.0));
            B.InsertAt(0, CZaraPoint(G.right, v, 0.0));
            B.InsertAt(0, CZaraPoint(G.right + o - 1.5, v + h, 0.0));
        }
    }
    CZaraComplexGeometry path;
    for (const CZaraPointsArray* pList : {&A, &B}) {
        // Style 4 rounds the points into a spline; style 5 takes them as they are, which gives a
        // zigzag.
        if (nStyle == 4) {
            CZaraSplineGeometry spline;
            spline.SetPoints(*pList, CZaraSplineGeometry::SPLINE_KB, FALSE);
            path.AddPoints(spline.GetPoints(), TRUE);
        } else {
            path.AddPoints(*pList, FALSE);
        }
    }
    pGM->SetClipArea(path, CZaraGraphicsManager::CLIP_REPLACE);
    pGM->FillRectangle(m_rect, brFill);
    pGM->ReleaseClipArea();
    // The outline needs a clip of its own: under the band's clip the outer half of the stroke
    // would be lost.
    pGM->SetClipRect(R, CZaraGraphicsManager::CLIP_REPLACE);
    pGM->DrawGeometry(path, brOutline, dblWidth, &style);
    pGM->ReleaseClipArea();
}
