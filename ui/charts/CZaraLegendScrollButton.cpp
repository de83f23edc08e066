/*
 * Places and paints a button that scrolls a legend too large for its space. Reposition leaves the
 * rectangle empty when everything fits, and Draw paints nothing for an empty one, so Reposition
 * has to run first. m_bBackward chooses both the end of the legend where the button sits and the
 * way its arrow points.
 */
#include "CZaraLegendScrollButton.h"

#include "CZaraAliveCheck.h"
#include "CZaraChartLegendVisualObject.h"
#include "CZaraGraphicsManager.h"
#include "CZaraPolygonGeometry.h"
#include "ZaraChartGlobals.h"

void CZaraLegendScrollButton::Reposition(CZaraGraphicsManager* pGM, CZaraChartLegendVisualObject* pLegend)
{
    // Cleared first, so that each early return below leaves the button hidden.
    m_rect.SetRectEmpty();
    if (pLegend == NULL)
        return;
    // The button lives in the legend, which its owner may delete while the
    // legend's rows are built.
    CZaraAliveCheck alive(pLegend->GetLifeline());
    const CZaraSize size = pLegend->GetLegendSize(FALSE, pGM);
    if (alive.IsGone())
        return;
    const CZaraRect& c = pLegend->GetContentRect();
    const CZaraSize button = zara::chart::LegendScrollButtonSize();
    CZaraPoint pt;
    if (pLegend->IsVerticalLayout()) {
        // With 200 available, rows needing 260 bring the button up, while rows needing 200 or less
        // do not.
        if (c.Height() >= size.cy)
            return;
        const DAROChartFormatLegendTable& table = pLegend->GetTableFormat();
        const double dblTitle = pLegend->GetTitleSize().cy;
        // Below the line that closes the top of the rows.
        const BOOL bLine = dblTitle > 0.0 ? table.m_bTitleSeparator : table.m_bDrawBorder;
        // Half the line's width, so 1 for a line of 2. The title's separator counts if there is a
        // title, otherwise the border.
        const double d = bLine ? table.m_lineFormat.m_dblWidth / 2.0 : 0.0;
        pt = m_bBackward ? CZaraPoint(c.right - button.cx, c.top + dblTitle + d)
                         : CZaraPoint(c.right - button.cx, c.bottom - button.cy);
    } else {
        if (c.Width() >= size.cx)
            return;
        pt = m_bBackward ? CZaraPoint(c.left, c.bottom - button.cy)
                         : CZaraPoint(c.right - button.cx, c.bottom - button.cy);
    }
    m_rect = CZaraRect(pt, button);
}

void CZaraLegendScrollButton::Draw(CZaraGraphicsManager* pGM, CZaraChartLegendVisualObject* pLegend)
{
    // Printed pages get no button, since nothing can be scrolled there.
    if (pGM == NULL || pLegend == NULL || pGM->GetPrintInfo() != NULL || m_rect.IsRectEmpty())
        return;
    const DAROChartFormatLegendTable& table = pLegend->GetTableFormat();
    CZaraBrush brFace(table.m_titleFormat.m_brText);
    if (brFace.GetColor().IsDark())
        brFace.MakeLighter(0.4);
    CZaraBrush brEdge(brFace);
    // Derived from the face after any lightening, so the edge is darker than the face in either
    // case.
    brEdge.MakeDarker(0.15);
    pGM->FillRectangle(m_rect, brFace);
    pGM->DrawRectangle(m_rect, brEdge, 1.0, NULL);

    const BOOL bVertical = pLegend->IsVerticalLayout();
    CZaraRect r = m_rect;
    // The larger inset lies along the scrolling direction, which makes the arrow flatter that way.
    r.DeflateRect(bVertical ? CZaraSize(3.0, 5.0) : CZaraSize(5.0, 3.0));
    const CZaraPoint center = r.CenterPoint();
    CZaraPointsArray points;
    // In each case the first point is the arrow's tip: up or left for backward, down or right for
    // forward.
    if (bVertical && m_bBackward) {
        points.Add(CZaraPoint(center.x, r.top));
        points.Add(CZaraPoint(r.right, r.bottom));
        points.Add(CZaraPoint(r.left, r.bottom));
    } else if (bVertical) {
        points.Add(CZaraPoint(center.x, r.bottom));
        points.Add(CZaraPoint(r.left, r.top));
        points.Add(CZaraPoint(r.right, r.top));
    } else if (m_bBackward) {
        points.Add(CZaraPoint(r.left, center.y));
        points.Add(CZaraPoint(r.right, r.top));
        points.Add(CZaraPoint(r.right, r.bottom));
    } else {
        points.Add(CZaraPoint(r.right, center.y));
        points.Add(CZaraPoint(r.left, r.bottom));
        points.Add(CZaraPoint(r.left, r.top));
    }
    const CZaraPolygonGeometry arrow(points, TRUE);
    const CZaraBrush brArrow(table.m_brContent);
    pGM->FillGeometry(arrow, brArrow);
}
