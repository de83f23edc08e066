// Drawing of the chart's own elements: chart area, title, legend, plot area,
// axis names and the zoom-selection rectangle.

#include <cmath>

#include "CZaraAliveCheck.h"
#include "CZaraBaseChartImpl.h"
#include "CZaraChartAxis.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartLegendCell.h"
#include "CZaraChartSeries.h"
#include "CZaraChartSurfaceSeries.h"
#include "CZaraChartShape3DWall.h"
#include "CZaraChartVisualObject.h"
#include "CZaraEngine3D.h"
#include "CZaraGraphicsManager.h"
#include "ZaraChartGlobals.h"

namespace {

// A label format's text in its own brush, else the theme's brush.
void DrawLabelText(CZaraGraphicsManager* pGM, const CString& strText, const CZaraRect& rect,
                   const DAROChartFormatLabel& format, const CZaraBrush& brTheme)
{
    if (pGM == NULL)
        return;
    pGM->DrawText(strText, rect, format.m_textFormat, format.m_brText.IsEmpty() ? brTheme : format.m_brText);
}

// Both sides must reach 2: 2 by 2 passes, 50 by 1.5 does not.
BOOL IsAtLeastTwoByTwo(const CZaraRect& rect)
{
    return rect.Width() >= 2.0 && rect.Height() >= 2.0;
}

// A line of the diagram, none without the diagram or its engine: in a 3-D
// chart through the engine that draws the diagram on this manager, so that a
// depth-buffer engine's picture, put on the manager when the diagram ends,
// holds it instead of covering it. A 2-D chart never ends its engine's
// drawing; its lines go to the manager.
void DrawDiagramLine(const CZaraChartVisualObject& chart, CZaraGraphicsManager* pGM, const CZaraPoint& ptFrom,
                     const CZaraPoint& ptTo, const CZaraBrush& brush, const DAROChartFormatLine& format)
{
    const CZaraChartDiagram3D* pDiagram = chart.GetDiagram3D();
    CZaraEngine3D* pEngine = pDiagram != NULL ? pDiagram->GetEngine() : NULL;
    if (pEngine == NULL)
        return;
    // The engine is used only while it draws on this very manager; with another one the line would
    // end up in that manager's picture, so it goes to pGM directly.
    if (chart.IsChart3D() && pEngine->GetManager() == pGM)
        pEngine->DrawLine(ptFrom, ptTo, brush, format.GetDrawingWidth(), &format.m_strokeStyle);
    else
        pGM->DrawLine(ptFrom, ptTo, brush, format.GetDrawingWidth(), &format.m_strokeStyle);
}

}  // namespace

void CZaraChartVisualObject::OnDrawChartArea(CZaraGraphicsManager* pGM, const CZaraRect& rect)
{
    OnDrawChartElement(pGM, rect, m_chartAreaFormat, ELEMENT_CHART_AREA);
}

void CZaraChartVisualObject::OnDrawChartTitle(CZaraGraphicsManager* pGM, const CString& strTitle,
                                              const CZaraRect& rect, const DAROChartFormatLabel& format)
{
    if (!m_layoutOptions.m_nShowTitle || m_thumbnailMode)
        return;
    OnDrawChartElement(pGM, rect, format, ELEMENT_TITLE);
    DrawLabelText(pGM, strTitle, rect, format, m_colorTheme.GetBrush(CZaraChartColorTheme::TITLE_TEXT));
}

void CZaraChartVisualObject::OnDrawSeriesName(CZaraGraphicsManager* pGM, const CString& strName, const CZaraRect& rect,
                                              const DAROChartFormatLabel& format, CZaraChartSeries* /*pSeries*/)
{
    // Text alone: unlike the title, a series name gets no background or border here, and the
    // thumbnail mode is not asked.
    DrawLabelText(pGM, strName, rect, format, m_colorTheme.GetBrush(CZaraChartColorTheme::TITLE_TEXT));
}

void CZaraChartVisualObject::OnDrawChartLegend(CZaraGraphicsManager* pGM, const CZaraRect& rectIn,
                                               const DAROChartFormatArea& format)
{
    if (m_layoutOptions.m_nLegendPosition == DAROChartLayoutOptions::LEGEND_NONE || GetSeriesCountOfKind(NULL) == 0 ||
        !IsAtLeastTwoByTwo(rectIn) || m_thumbnailMode)
        return;
    // The last two arguments of OnDrawChartElement leave out the fill and the border, as
    // OnDrawPlotArea's two calls show; here one option drives both, so a legend without a
    // background has no border either.
    const BOOL bNoBackground = !m_layoutOptions.m_nLegendBackground;
    OnDrawChartElement(pGM, rectIn, format, ELEMENT_LEGEND, bNoBackground, bNoBackground);
    CZaraRect rect = rectIn;
    // The entries' rectangles are relative to the corner inside the padding. A legend at (100, 50)
    // with a padding of 4 has that corner at (104, 54), and a key stored at (2, 3) is drawn at
    // (106, 57).
    rect.DeflateRect(format.GetContentPadding(TRUE));
    // A surface chart may list its levels in place of its series; the return after the loop keeps
    // the series' entries from being drawn as well. Without a surface series the legend stays
    // empty.
    if (m_showSurfaceLevels && m_chartCategory == zara::chart::CATEGORY_SURFACE) {
        CZaraChartSurfaceSeries* pSurface = GetSurfaceLegendSeries();
        for (int j = 0; pSurface != NULL && j < pSurface->GetLegendEntryCount(); j++) {
            CZaraRect rectKey, rectLabel;
            CString strText;
            pSurface->GetLegendEntryRects(j, rectKey, rectLabel);
            pSurface->GetLegendEntryLabel(j, strText);
            rectKey.Offset(rect.TopLeft());
            rectLabel.Offset(rect.TopLeft());
            const DAROChartFormatSeries& format = pSurface->GetSeriesFormat();
            OnDrawChartLegendKey(pGM, rectKey, format, pSurface, j);
            OnDrawChartLegendLabel(pGM, strText, rectLabel, format.m_legendLabelFormat, pSurface, -1);
        }
        return;
    }
    // RECT holds whole numbers, so a corner such as 104.5 loses its fraction here, while the
    // surface branch above offsets by the exact corner.
    const RECT rectLegend = rect.ToRect();
    for (int i = 0; i < GetSeriesCount(TRUE); i++) {
        CZaraChartSeries* pSeries = SeriesInSlot(i);
        if (pSeries == NULL || !pSeries->IsLegendEntryVisible())
            continue;
        // One entry for the whole series, told by index -1, or one for each data point that shows
        // an entry.
        if (!pSeries->m_bLegendPerDataPoint) {
            OnDrawChartLegendEntry(pGM, rectLegend, pSeries, NULL, -1);
            continue;
        }
        for (int j = 0; j < pSeries->GetLegendEntryCount(); j++) {
            if (pSeries->IsDataPointLegendEntryVisible(j))
                OnDrawChartLegendEntry(pGM, rectLegend, pSeries, pSeries->GetDataPointAt(j), j);
        }
    }
}

void CZaraChartVisualObject::OnDrawChartLegendEntry(CZaraGraphicsManager* pGM, const RECT& rectLegend,
                                                    CZaraChartSeries* pSeries, CZaraChartDataPoint* pPoint, int nIndex)
{
    if (pSeries == NULL)
        return;
    // Starts from the series' own entry and replaces it as a whole when the data point is visible
    // and has a key rectangle. Otherwise the series' key rectangle, name and format are used,
    // though nIndex still names the point.
    CZaraRect rectKey = pSeries->m_rectLegendKey;
    CZaraRect rectLabel = pSeries->m_rectLegendLabel;
    CString strText = pSeries->GetName();
    const DAROChartFormatSeries* pFormat = &pSeries->GetSeriesFormat();
    if (pPoint != NULL && pPoint->m_bVisible && !pPoint->m_rectLegendKey.IsRectEmpty()) {
        rectKey = pPoint->m_rectLegendKey;
        rectLabel = pPoint->m_rectLegendLabel;
        pSeries->GetDataPointLegendLabel(nIndex, strText);
        pFormat = pSeries->GetDataPointFormat(nIndex, FALSE);
    }
    const CZaraPoint ptOrigin(rectLegend.left, rectLegend.top);
    rectKey.Offset(ptOrigin);
    rectLabel.Offset(ptOrigin);
    OnDrawChartLegendKey(pGM, rectKey, *pFormat, pSeries, nIndex);
    OnDrawChartLegendLabel(pGM, strText, rectLabel, pFormat->m_legendLabelFormat, pSeries, nIndex);
}

void CZaraChartVisualObject::OnDrawChartLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                                                  const DAROChartFormatSeries& format, CZaraChartSeries* pSeries,
                                                  int nIndex)
{
    // The key is drawn by the series' chart implementation; without one the entry keeps only its
    // label.
    CZaraBaseChartImpl* pImpl = pSeries != NULL ? pSeries->GetChartImpl() : NULL;
    if (pImpl != NULL)
        pImpl->DrawLegendKey(pGM, rectKey, format, pSeries, nIndex);
}

void CZaraChartVisualObject::OnDrawChartLegendLabel(CZaraGraphicsManager* pGM, const CString& strText,
                                                    const CZaraRect& rect, const DAROChartFormatLabel& format,
                                                    CZaraChartSeries* /*pSeries*/, int /*nIndex*/)
{
    OnDrawChartElement(pGM, rect, format, ELEMENT_FORMAT_ONLY);
    DrawLabelText(pGM, strText, rect, format, m_colorTheme.GetBrush(CZaraChartColorTheme::LEGEND_TEXT));
}

void CZaraChartVisualObject::OnDrawLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rect,
                                             CZaraChartLegendCell* pCell)
{
    if (pGM == NULL || pCell == NULL || pCell->m_pSeries == NULL)
        return;
    CZaraBaseChartImpl* pImpl = pCell->m_pSeries->GetChartImpl();
    if (pImpl != NULL)
        pImpl->DrawLegendCellKey(pGM, rect, pCell->m_format, pCell->m_pSeries, pCell->m_nDataPointIndex);
}

void CZaraChartVisualObject::OnDrawLegendLabel(CZaraGraphicsManager* pGM, const CString& strText,
                                               const CZaraRect& rect, CZaraChartLegendCell* pCell)
{
    // Takes the cell's text brush as it is: there is no fall-back to the theme's brush, as
    // DrawLabelText has.
    if (pGM != NULL && pCell != NULL)
        pGM->DrawText(strText, rect, pCell->m_format.m_textFormat, pCell->m_format.m_brText);
}

void CZaraChartVisualObject::OnDrawPlotArea(CZaraGraphicsManager* pGM, const CZaraRect& rectPlot,
                                            const CZaraRect& /*rectDiagram*/)
{
    if (!IsAtLeastTwoByTwo(rectPlot) || !HasPlotArea())
        return;
    CZaraRect area = rectPlot;
    if (HasSeriesWithAxes() && m_chartCategory != zara::chart::CATEGORY_TERNARY && !IsChart3D()) {
        // With 2-D axes the area is what the axes cover together, which need not be all of
        // rectPlot, so the union starts from an empty rectangle.
        area = CZaraRect();
        for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
            if (m_axes[i] != NULL)
                area |= m_axes[i]->GetPlotAreaRect();
        }
    }
    // Fill only. The border follows at the end, so that neither the bands nor the walls cover it.
    OnDrawChartElement(pGM, area, m_plotAreaFormat, ELEMENT_PLOT_AREA, FALSE, TRUE);
    CZaraChartDiagram3D* pDiagram = IsChart3D() ? GetDiagram3D() : NULL;
    if (pDiagram != NULL) {
        // The clip is set and released only for a 3-D diagram, both under the same test of
        // pDiagram, so a change to one test must be made to the other.
        CZaraRect rectClip = m_plotAreaRect.Normalized();
        rectClip.bottom += 1.0;
        pGM->SetClipRect(rectClip, CZaraGraphicsManager::CLIP_REPLACE);
        // The walls are drawn in two passes with the interlaced bands between them: this pass lies
        // under the bands and the second one over them.
        pDiagram->DrawWallsAndFloor(pGM, TRUE, FALSE);
    }
    // With thick walls the bands are left out here.
    if (pDiagram == NULL || !pDiagram->m_bThickWalls)
        OnDrawAxesInterlacedBands(pGM, m_diagramAreaRect);
    if (pDiagram != NULL) {
        pDiagram->DrawWallsAndFloor(pGM, FALSE, TRUE);
        pGM->ReleaseClipArea();
    }
    OnDrawChartElement(pGM, area, m_plotAreaFormat, ELEMENT_PLOT_AREA, TRUE, FALSE);
}

void CZaraChartVisualObject::OnDrawPlotAreaBorder(CZaraGraphicsManager* pGM, const CZaraRect& rect)
{
    OnDrawChartElement(pGM, rect, m_plotAreaFormat, ELEMENT_PLOT_AREA, TRUE, FALSE);
}

void CZaraChartVisualObject::OnDrawSelectionRect(CZaraGraphicsManager* pGM)
{
    if (!m_isSelecting)
        return;
    CZaraRect rect(m_selectionStart.x, m_selectionStart.y, m_selectionEnd.x, m_selectionEnd.y);
    // A drag up or to the left puts the start beyond the end: from (80, 60) to (20, 10) the
    // rectangle becomes 20, 10, 80, 60.
    rect.Normalize();
    OnDrawChartElement(pGM, rect, m_selectionFormat, ELEMENT_SELECTION);
}

// The result doesn't tell whether a name was drawn: a visible axis gives TRUE even with its name
// switched off, in a thumbnail or with an empty name rectangle. FALSE means no axis, no series
// with axes, a hidden axis, or a horizontal one while a data table is shown; in 3-D the axis gives
// the answer.
BOOL CZaraChartVisualObject::OnDrawAxisName(CZaraGraphicsManager* pGM, CZaraChartAxis* pAxis)
{
    if (!HasSeriesWithAxes() || pAxis == NULL)
        return FALSE;
    const BOOL bVisible = pAxis->IsAxisVisible();
    if (!bVisible || !pAxis->m_bShowName || m_thumbnailMode)
        return bVisible;
    if (!pAxis->IsVertical() && !m_dataTableRect.IsRectEmpty())
        return FALSE;
    // 3-D axes draw their names along the diagram's edges.
    if (IsChart3D())
        return pAxis->OnDrawAxisName3D(pGM);
    CZaraRect rect;
    GetAxisNameRect(pAxis, rect);
    if (rect.IsRectEmpty())
        return TRUE;
    OnDrawChartElement(pGM, rect, pAxis->m_nameFormat, ELEMENT_AXIS_TITLE);
    DrawLabelText(pGM, pAxis->m_strName, rect, pAxis->m_nameFormat,
                  m_colorTheme.GetBrush(CZaraChartColorTheme::AXIS_TITLE_TEXT));
    return TRUE;
}

void CZaraChartVisualObject::OnDrawAxesTickMarks(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram)
{
    if (!HasSeriesWithAxes())
        return;
    for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
        if (m_axes[i] != NULL)
            m_axes[i]->OnDrawTickMarks(pGM, rectDiagram);
    }
}

void CZaraChartVisualObject::OnDrawGridLines(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram)
{
    if (!HasSeriesWithAxes())
        return;
    // The minor lines of all axes go first, so that one axis' minor lines don't cross over
    // another's major ones.
    for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
        if (m_axes[i] != NULL)
            m_axes[i]->OnDrawMinorGridLines(pGM, rectDiagram);
    }
    for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
        if (m_axes[i] != NULL)
            m_axes[i]->OnDrawMajorGridLines(pGM, rectDiagram);
    }
    // The last pass frames the plot area of each visible axis whose split start or end isn't 0,
    // over the grid lines.
    for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
        CZaraChartAxis* pAxis = m_axes[i];
        if (pAxis != NULL && pAxis->IsAxisVisible() &&
            (pAxis->m_dblSplitStartPercent != 0.0 || pAxis->m_dblSplitEndPercent != 0.0))
            OnDrawPlotAreaBorder(pGM, pAxis->GetPlotAreaRect());
    }
}

// Grid lines are diagram lines; the circles of polar grids, which only 2-D
// charts have, go straight to the manager.
void CZaraChartVisualObject::OnDrawGridLine(CZaraGraphicsManager* pGM, const CZaraPoint& ptFrom,
                                            const CZaraPoint& ptTo, CZaraChartAxis* /*pAxis*/, double /*dblValue*/,
                                            const DAROChartFormatLine& format, BOOL bMajor)
{
    if (pGM == NULL)
        return;
    const CZaraBrush& brush = format.m_brLine.IsEmpty() ? m_colorTheme.GetBrush(bMajor ? 16 : 17) : format.m_brLine;
    DrawDiagramLine(*this, pGM, ptFrom, ptTo, brush, format);
}

void CZaraChartVisualObject::OnDrawGridEllipse(CZaraGraphicsManager* pGM, const CZaraEllipse& ellipse,
                                               CZaraChartAxis* /*pAxis*/, double /*dblValue*/,
                                               const DAROChartFormatLine& format, BOOL bMajor)
{
    if (pGM == NULL)
        return;
    const CZaraBrush& brush = format.m_brLine.IsEmpty() ? m_colorTheme.GetBrush(bMajor ? 16 : 17) : format.m_brLine;
    pGM->DrawEllipse(ellipse, brush, format.GetDrawingWidth(), &format.m_strokeStyle);
}

void CZaraChartVisualObject::OnDrawTickMark(CZaraGraphicsManager* pGM, const CZaraPoint& ptFrom,
                                            const CZaraPoint& ptTo, const DAROChartFormatLine& format,
                                            double /*dblValue*/, BOOL /*bMajor*/)
{
    // Ticks belong to the diagram: without it, or without its engine, none.
    if (pGM == NULL || m_pDiagram3D == NULL || m_pDiagram3D->GetEngine() == NULL)
        return;
    const CZaraBrush& brush = format.m_brLine.IsEmpty() ? m_colorTheme.GetBrush(15) : format.m_brLine;
    DrawDiagramLine(*this, pGM, ptFrom, ptTo, brush, format);
}

void CZaraChartVisualObject::OnDrawAxesInterlacedBands(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram)
{
    if (!HasSeriesWithAxes())
        return;
    for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
        if (m_axes[i] != NULL && m_axes[i]->m_bInterlaced)
            m_axes[i]->OnFillInterlacedBands(pGM, rectDiagram);
    }
}

void CZaraChartVisualObject::OnDrawAxesLabels(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram)
{
    if (!HasSeriesWithAxes())
        return;
    for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
        if (m_axes[i] != NULL)
            m_axes[i]->OnDrawAxisLabels(pGM, rectDiagram);
    }
}

void CZaraChartVisualObject::OnFillAxisInterlace(CZaraGraphicsManager* pGM, const CZaraRect& rect,
                                                 const CZaraBrush& brush)
{
    if (pGM != NULL)
        pGM->FillRectangle(rect, brush);
}

void CZaraChartVisualObject::OnFillAxisInterlace3D(CZaraGraphicsManager* /*pGM*/, const CZaraGeometry& geometry,
                                                   const CZaraBrush& brush)
{
    // The fill goes to the engine, so pGM is unused; without a diagram or engine the band is
    // dropped.
    CZaraEngine3D* pEngine = GetDiagram3D() != NULL ? GetDiagram3D()->GetEngine() : NULL;
    if (pEngine != NULL)
        pEngine->FillGeometry(geometry, brush);
}

void CZaraChartVisualObject::OnDrawAxisLabel(CZaraGraphicsManager* pGM, double /*dblValue*/, const CString& strText,
                                             CZaraChartAxis* pAxis, const CZaraRect& rectLabel,
                                             const CZaraRect& /*rectLabels*/, const CZaraRect& /*rectDiagram*/)
{
    if (pGM == NULL || pAxis == NULL)
        return;
    const DAROChartFormatLabel& format = pAxis->m_labelsFormat;
    OnDrawChartElement(pGM, rectLabel, format, ELEMENT_AXIS_LABEL);
    CZaraRect rectText = rectLabel;
    const CZaraSize sizePad = format.GetContentPadding(TRUE);
    // The padding is taken off along the axis only. With a padding of (3, 2), a label of 40 by 20
    // leaves its text 40 by 16 on a vertical axis and 34 by 20 on a horizontal one.
    if (pAxis->IsVertical()) {
        rectText.top += sizePad.cy;
        rectText.bottom -= sizePad.cy;
    } else {
        rectText.left += sizePad.cx;
        rectText.right -= sizePad.cx;
    }
    DrawLabelText(pGM, strText, rectText, format, m_colorTheme.GetBrush(CZaraChartColorTheme::AXIS_LABEL_TEXT));
}

// Draws the grid lines, the ticks that belong behind the series, the series and then the other
// ticks. The engine's drawing is ended next, and labels and names follow it, so that a
// depth-buffer engine's picture, put on the manager at that point, can't cover them.
void CZaraChartVisualObject::OnDrawDiagram3D(CZaraGraphicsManager* pGM)
{
    CZaraChartDiagram3D* pDiagram = GetDiagram3D();
    if (pDiagram == NULL)
        return;
    pGM->SetClipRect(m_plotAreaRect.Normalized(), CZaraGraphicsManager::CLIP_REPLACE);
    // Thick walls drop only the ticks: the labels and names further down ask HasSeriesWithAxes
    // alone.
    const BOOL bAxes = HasSeriesWithAxes() && !pDiagram->m_bThickWalls;
    CZaraChartAxis* pX = GetChartAxis(AXIS_PRIMARY_X);
    CZaraChartAxis* pY = GetChartAxis(AXIS_PRIMARY_Y);
    CZaraChartAxis* pZ = GetChartAxis(AXIS_Z);
    // X and Y can change roles: when the primary X axis is vertical, it becomes pV and Y becomes
    // pH. Each may be NULL, which ticks and the loops below allow for.
    const BOOL bXVertical = pX != NULL && pX->IsVertical();
    CZaraChartAxis* pV = bXVertical ? pX : pY;
    CZaraChartAxis* pH = bXVertical ? pY : pX;
    // Whether the horizontal axis lies at another depth than the vertical one.
    CZaraPoint ptH, ptV, ptEnd;
    // A missing axis, or one without points, counts as not deep.
    const BOOL bDeep = pH != NULL && pV != NULL && pDiagram->GetAxisPoints(pH->GetAxisID(), ptH, ptEnd) &&
                       pDiagram->GetAxisPoints(pV->GetAxisID(), ptV, ptEnd) && ptH.z != ptV.z;
    const auto ticks = [&](CZaraChartAxis* pAxis) {
        if (pAxis != NULL)
            pAxis->OnDrawTickMarks(pGM, m_diagramAreaRect);
    };
    OnDrawGridLines(pGM, m_diagramAreaRect);
    if (bAxes) {
        // At another depth the vertical axis' ticks go before the series, which may then cover
        // them; otherwise they go after it. bDeep is tested both ways, so they are drawn once.
        if (bDeep)
            ticks(pV);
        ticks(pZ);
    }
    // The first visible series' implementation draws every series (and the
    // thick walls, ordered with the series' shapes).
    OnDrawChartSeries(pGM, m_diagramAreaRect);
    if (bAxes) {
        if (!bDeep)
            ticks(pV);
        ticks(pH);
    }
    // The same inset as in the rectangle AdjustLayout gives the engine, so a change to one belongs
    // in the other too.
    CZaraRect rectEnd = m_plotAreaRect;
    rectEnd.left += 1.0;
    rectEnd.top += 1.0;
    rectEnd.right -= 1.0;
    // Made before EndDraw, while the chart and its lifeline surely exist. Once the chart is gone
    // no member may be touched, so the labels, names and data labels are skipped.
    CZaraAliveCheck alive(m_lifeline);
    pDiagram->EndDraw(rectEnd, NULL);
    // The owner hears of the frame's end and may delete the chart.
    if (alive.IsGone())
        return;
    if (HasSeriesWithAxes()) {
        // Axis labels are still clipped to the plot area; the names and data labels come after the
        // release, so they may reach outside it.
        for (CZaraChartAxis* pAxis : {pV, pH, pZ}) {
            if (pAxis != NULL)
                pAxis->OnDrawAxisLabels(pGM, m_diagramAreaRect);
        }
    }
    pGM->ReleaseClipArea();
    if (HasSeriesWithAxes()) {
        for (CZaraChartAxis* pAxis : {pH, pV, pZ}) {
            if (pAxis != NULL)
                OnDrawAxisName(pGM, pAxis);
        }
    }
    OnDrawChartSeriesDataLabels(pGM, m_diagramAreaRect);
}

void CZaraChartVisualObject::OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& /*rectPlot*/,
                                           const CZaraRect& rectDiagram)
{
    if (pGM == NULL)
        return;
    if (IsChart3D()) {
        OnDrawDiagram3D(pGM);
        return;
    }
    OnDrawGridLines(pGM, rectDiagram);
    OnDrawAxesTickMarks(pGM, rectDiagram);
    // Before the series, so that these objects lie under them.
    OnDrawChartObjects(pGM, FALSE);
    CZaraRect rectSeries = rectDiagram.Normalized();
    // One unit more below, so that a line on the bottom edge isn't cut off.
    rectSeries.bottom += 1.0;
    // The series drawn first, then the others, each with its error bars and markers.
    for (m_drawPass = 1; m_drawPass == 1 || m_drawPass == 2;) {
        // The clip is set anew in each pass, because the markers of the pass before were drawn
        // after its release. Markers stay outside this clip, so that one on the edge isn't cut by
        // it.
        pGM->SetClipRect(rectSeries, CZaraGraphicsManager::CLIP_REPLACE);
        OnDrawChartSeries(pGM, rectDiagram);
        OnDrawChartSeriesErrorBars(pGM, rectDiagram);
        pGM->ReleaseClipArea();
        if (!m_thumbnailMode || (m_thumbnailOptions & 1) != 0)
            OnDrawChartSeriesMarkers(pGM, rectDiagram);
        // Code called in the pass can end the loop by setting m_drawPass to 0. Without the break
        // the increment would turn that 0 into 1 and start the first pass again.
        if (m_drawPass == 0)
            break;
        m_drawPass++;
    }
    // After two full passes the counter stands at 3; 0 is restored so that it names no running
    // pass.
    m_drawPass = 0;
    OnDrawAxesScaleBreaks(pGM, rectDiagram);
    if (!m_thumbnailMode)
        OnDrawChartSeriesDataLabels(pGM, rectDiagram);
    OnDrawAxesLabels(pGM, rectDiagram);
    // Not guarded by HasSeriesWithAxes: OnDrawAxisName tests that itself, while DrawScrollBar is
    // called for each axis present.
    for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
        if (m_axes[i] == NULL)
            continue;
        OnDrawAxisName(pGM, m_axes[i]);
        m_axes[i]->DrawScrollBar(pGM);
    }
}
