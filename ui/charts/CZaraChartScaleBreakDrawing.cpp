// The gaps of the axes' scale breaks across the diagram.

#include "CZaraChartAxis.h"
#include "CZaraChartVisualObject.h"
#include "CZaraGraphicsManager.h"

void CZaraChartVisualObject::OnDrawAxesScaleBreaks(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram)
{
    for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
        if (m_axes[i] != NULL)
            m_axes[i]->OnDrawScaleBreaks(pGM, rectDiagram);
    }
}

void CZaraChartVisualObject::OnDrawScaleBreak(CZaraGraphicsManager* pGM, CZaraRect G, int nStyle,
                                              const CZaraBrush& brFill, const CZaraBrush& brOutline, double dblWidth,
                                              const CZaraStrokeStyle& style, double /*dblValueBefore*/,
                                              double /*dblValueAfter*/, CZaraChartAxis* pAxis,
                                              const CZaraRect& rectDiagram)
{
    if (pAxis == NULL || pGM == NULL)
        return;
    if (rectDiagram.top > G.top) {
        G.top = rectDiagram.top;
        if (G.top >= G.bottom)
            return;
    }
    const BOOL bVertical = pAxis->IsVertical();
    // The wave bands are drawn as the plain band between two lines.
    if (nStyle == 4 || nStyle == 5)
        nStyle = 2;
    const auto fill = [&](double l, double r, double t, double b) {
        if (r == l || b == t)
            return;
        pGM->SetClipRect(CZaraRect(l, t, r, b), CZaraGraphicsManager::CLIP_REPLACE);
        pGM->FillRectangle(m_rect, brFill);
        pGM->ReleaseClipArea();
    };
    switch (nStyle) {
    case 1:
        fill(G.left + 1.0, G.right - 1.0, G.top - 1.0, G.bottom + 1.0);
        fill(G.left - 1.0, G.right + 1.0, G.top, G.bottom);
        break;
    case 2:
        if (bVertical) {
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
    default:
        break;
    }
}
