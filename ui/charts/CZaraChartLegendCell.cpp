/*
 * Formats, measures and draws a single legend cell. UpdateFormat fills m_format, and for some
 * kinds m_strText, from the series or the chart; CalcSize turns them into m_sizeContent and
 * m_size, and Draw paints the background and then the content. CalcSize has to run before Draw,
 * because GetContentRect places the content by the m_sizeContent it left behind. Keys, labels and
 * chart names are measured and drawn by hooks of m_pChart, custom cells by the cell's own virtual
 * methods. Draw ends by recording its rectangle in m_rect, which the row's hit test reads.
 */
#include "CZaraChartLegendCell.h"

#include "CZaraChartLegendEntry.h"
#include "CZaraChartLegendVisualObject.h"
#include "CZaraChartSeries.h"
#include "CZaraChartVisualObject.h"
#include "CZaraGraphicsManager.h"

IMPLEMENT_DYNCREATE(CZaraChartLegendCell, CObject)

CZaraChartLegendCell::CZaraChartLegendCell()
{
    Init();
}

CZaraChartLegendCell::CZaraChartLegendCell(CZaraChartVisualObject* pChart, CZaraChartSeries* pSeries,
                                           int nDataPointIndex, int nKind)
{
    // Init goes first so that fields the arguments don't cover, such as m_pEntry, have a value
    // before UpdateFormat reads them.
    Init();
    m_pChart = pChart;
    m_pSeries = pSeries;
    m_nDataPointIndex = nDataPointIndex;
    m_nKind = nKind;
    // A virtual call in a constructor runs this class's version, so an override of UpdateFormat in
    // a derived class is not reached from here.
    UpdateFormat();
}

void CZaraChartLegendCell::Init()
{
    m_nKind = KIND_CUSTOM;
    m_pChart = NULL;
    m_pSeries = NULL;
    m_nDataPointIndex = -1;
    m_pEntry = NULL;
    m_format.m_sizeContentMargins = CZaraSize(6.0, 3.0);
}

void CZaraChartLegendCell::SetScaleRatio(const CZaraSize& sizeRatio, const CZaraSize& /*sizeOld*/)
{
    m_format.m_keyLine.m_sizeScaleRatio = sizeRatio;
    m_format.m_markerLine.m_sizeScaleRatio = sizeRatio;
    // The font follows the vertical ratio alone: a ratio of 1.5 by 2.0 scales the text by 2.0.
    m_format.m_textFormat.Scale(sizeRatio.cy);
    m_format.m_sizeScaleRatio = sizeRatio;
}

void CZaraChartLegendCell::UpdateFormat()
{
    // A chart name cell goes to the chart even when it has a series; the series then supplies just
    // the font.
    if (m_pSeries != NULL && m_nKind != KIND_CHART_NAME)
        UpdateFromSeries();
    else
        UpdateFromChart();
    m_format.ReleaseResources();
}

void CZaraChartLegendCell::UpdateFromSeries()
{
    DAROSeriesColorsRefs refs;
    const DAROChartFormatSeries* pFormat = m_pSeries->GetColors(refs, m_nDataPointIndex);
    if (pFormat == NULL)
        return;
    // A part without a brush yields an empty one, so an update also clears a colour left by the
    // previous update.
    const auto brush = [&refs](int nIndex) {
        const CZaraBrush* pBrush = refs.m_pBrushes[nIndex];
        return pBrush != NULL ? *pBrush : CZaraBrush();
    };
    m_format.m_brKeyFill = brush(DAROSeriesColors::FILL);
    m_format.m_keyLine = pFormat->m_elementFormat.Outline();
    // Copying the outline brings the outline's own brush along, so the resolved brush must be
    // written after the copy. The marker line below keeps the same order.
    m_format.m_keyLine.m_brLine = brush(DAROSeriesColors::OUTLINE);
    m_format.m_markerLine = pFormat->m_marker.Outline();
    m_format.m_brMarkerFill = brush(DAROSeriesColors::MARKER_FILL);
    m_format.m_markerLine.m_brLine = brush(DAROSeriesColors::MARKER_OUTLINE);
    m_format.m_nMarkerShape = pFormat->m_marker.m_nShape;
    m_format.m_bMarkerShown = pFormat->m_marker.m_bShown;
    m_format.m_nMarkerSize = pFormat->m_marker.m_nSize;

    const DAROChartFormatLabel& label = pFormat->m_legendLabelFormat;
    m_format.m_brText = label.m_brText;
    // The label's own text brush wins; the theme's legend colour fills in when it is empty.
    if (m_format.m_brText.IsEmpty() && m_pChart != NULL)
        m_format.m_brText = m_pChart->GetColors().GetBrush(CZaraChartColorTheme::LEGEND_TEXT);
    // Unlike the text brush, the fill is taken only while it is empty, so a fill that is already
    // set survives later updates.
    if (m_format.m_brFill.IsEmpty() && m_nKind == KIND_LABEL)
        m_format.m_brFill = label.Fill();
    m_format.m_textFormat = label.m_textFormat;

    // A key or custom cell with a series keeps its m_strText; the text below is for labels.
    if (m_nKind != KIND_LABEL)
        return;
    m_strText.Empty();
    // The point's own label needs a real point index, per-point legends switched on, a visible
    // entry and an existing point. If one of these fails, or the label comes back empty, the
    // series name is used.
    if (m_nDataPointIndex != -1 && m_pSeries->m_bLegendPerDataPoint &&
        m_pSeries->IsDataPointLegendEntryVisible(m_nDataPointIndex) &&
        m_pSeries->GetDataPointAt(m_nDataPointIndex) != NULL)
        m_pSeries->GetDataPointLegendLabel(m_nDataPointIndex, m_strText);
    if (m_strText.IsEmpty())
        m_strText = m_pSeries->GetName();
}

void CZaraChartLegendCell::UpdateFromChart()
{
    CZaraChartVisualObject* pChart = m_pChart;
    // A cell without its own chart borrows the legend's first related chart through its row, so
    // m_pEntry must be set for this to work. m_pChart itself stays NULL.
    if (pChart == NULL && m_pEntry != NULL && m_pEntry->GetLegend() != NULL)
        pChart = m_pEntry->GetLegend()->GetRelatedChart(0);
    if (pChart == NULL)
        return;
    if (m_nKind == KIND_CHART_NAME)
        m_strText = pChart->GetTitle();
    // Text and fill brushes are set as a pair, and only while the text brush is empty: a cell with
    // its own text colour keeps its fill too, even an empty one.
    if (m_format.m_brText.IsEmpty()) {
        const CZaraChartColorTheme& theme = pChart->GetColors();
        const DAROChartFormatLabel& title = pChart->m_titleFormat;
        m_format.m_brText =
            title.m_brText.IsEmpty() ? theme.GetBrush(CZaraChartColorTheme::TITLE_TEXT) : title.m_brText;
        m_format.m_brFill = title.Fill().IsEmpty() ? theme.GetBrush(CZaraChartColorTheme::TITLE_FILL) : title.Fill();
    }
    if (m_pSeries != NULL)
        m_format.m_textFormat = m_pSeries->GetSeriesFormat().m_legendLabelFormat.m_textFormat;
}

CZaraSize CZaraChartLegendCell::CalcSize(CZaraGraphicsManager* pGM)
{
    CZaraSize content;
    switch (m_nKind) {
    case KIND_KEY:
        if (m_pChart != NULL)
            content = m_pChart->OnCalcLegendKeySize(m_format, m_pSeries);
        break;
    case KIND_CUSTOM:
        content = CalcCustomContentSize(pGM);
        break;
    case KIND_LABEL:
    case KIND_CHART_NAME:
        m_format.m_textFormat.Destroy(TRUE);
        if (m_pChart != NULL)
            content = m_pChart->OnCalcLegendLabelSize(pGM, m_strText, m_format);
        break;
    default:
        break;
    }
    // Content of 40 by 10 with margins of 6 by 3 gives a cell of 52 by 16. When no case produced a
    // size, the cell is just its margins.
    const CZaraSize margins = m_format.GetContentMargins();
    // Kept apart from m_size because the row later stretches m_size to the column, while alignment
    // still needs the natural content size.
    m_sizeContent = content;
    m_size = CZaraSize(content.cx + 2.0 * margins.cx, content.cy + 2.0 * margins.cy);
    return m_size;
}

CZaraSize CZaraChartLegendCell::CalcCustomContentSize(CZaraGraphicsManager* pGM)
{
    m_format.m_textFormat.Destroy(TRUE);
    if (pGM == NULL)
        return CZaraSize();
    return pGM->GetTextSize(m_strText, m_format.m_textFormat, 0.0, FALSE);
}

CZaraRect CZaraChartLegendCell::GetContentRect(const CZaraRect& rect) const
{
    CZaraRect content = rect;
    content.DeflateRect(m_format.GetContentMargins());
    const CZaraPoint center = content.CenterPoint();
    // The content is centred vertically whatever the horizontal alignment. In a cell from 0,0 to
    // 100,20 with margins of 6 by 3, content of 40 by 10 gets top 5 and bottom 15; horizontally it
    // runs from 6 to 46 on the left, 54 to 94 on the right and 30 to 70 in the centre.
    content.top = center.y - m_sizeContent.cy / 2.0;
    content.bottom = content.top + m_sizeContent.cy;
    switch (m_format.m_nContentAlignment) {
    case DAROChartLegendCellFormat::ALIGN_LEFT:
        content.right = content.left + m_sizeContent.cx;
        break;
    case DAROChartLegendCellFormat::ALIGN_RIGHT:
        content.left = content.right - m_sizeContent.cx;
        break;
    default:
        content.left = center.x - m_sizeContent.cx / 2.0;
        content.right = content.left + m_sizeContent.cx;
        break;
    }
    return content;
}

void CZaraChartLegendCell::Draw(CZaraGraphicsManager* pGM, const CZaraRect& rect)
{
    OnFillBackground(pGM, rect);
    const CZaraRect content = GetContentRect(rect);
    switch (m_nKind) {
    case KIND_KEY:
        if (m_pChart != NULL)
            m_pChart->OnDrawLegendKey(pGM, content, this);
        break;
    case KIND_CUSTOM:
        OnDrawCustomContent(pGM, content);
        break;
    case KIND_LABEL:
    case KIND_CHART_NAME:
        if (m_pChart != NULL)
            m_pChart->OnDrawLegendLabel(pGM, m_strText, content, this);
        break;
    default:
        break;
    }
    // Stored even when nothing was painted, and already scrolled, so hit tests compare the mouse
    // with what is on screen.
    m_rect = rect;
}

void CZaraChartLegendCell::OnFillBackground(CZaraGraphicsManager* pGM, const CZaraRect& rect)
{
    if (pGM != NULL && !m_format.m_brFill.IsEmpty())
        pGM->FillRectangle(rect, m_format.m_brFill);
}

void CZaraChartLegendCell::OnDrawCustomContent(CZaraGraphicsManager* pGM, const CZaraRect& rect)
{
    if (pGM != NULL)
        pGM->DrawText(m_strText, rect, m_format.m_textFormat, m_format.m_brText);
}
