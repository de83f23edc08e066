// The data table under the plot area: a row per series with its name (and
// key) and a cell per category holding the point's value.

#include <cmath>

#include "CZaraChartAxis.h"
#include "CZaraChartSeries.h"
#include "CZaraChartVisualObject.h"
#include "CZaraGraphicsManager.h"

namespace {

// The centre of a grid rectangle serves as a column border, in whole pixels: 101 and 104 give 102.
int CentreX(const CRect& rect)
{
    return (rect.left + rect.right) / 2;
}

// The table's own text format when it has a font, else the series' label one.
const CZaraTextFormat& TableTextFormat(const DAROChartFormatDataTable& table, const CZaraChartSeries* pSeries)
{
    const CZaraTextFormat& format = table.m_textFormat.m_textFormat;
    if (!format.GetFontFamily().IsEmpty() && format.GetFontSize() != 0.0f)
        return format;
    return pSeries->GetSeriesFormat().m_dataLabelFormat.m_textFormat;
}

// The table's text brush, else the theme's axis label text.
const CZaraBrush& TableTextBrush(const DAROChartFormatDataTable& table, const CZaraChartColorTheme& theme)
{
    return table.m_textFormat.m_brText.IsEmpty() ? theme.GetBrush(36) : table.m_textFormat.m_brText;
}

}  // namespace

// Lays out one row for each series that qualifies, from R.top down, with columns between
// neighbouring major grid rectangles of the primary X axis: five rectangles make four cells. The
// vertical lines and the outline come after the rows, because they need the final y and must lie
// over the fills.
void CZaraChartVisualObject::OnDrawDataTable(CZaraGraphicsManager* pGM, const CZaraRect& R, double dblHeaderWidth)
{
    CZaraChartAxis* pX = GetChartAxis(AXIS_PRIMARY_X);
    if (pGM == NULL || pX == NULL)
        return;
    DAROChartFormatDataTable& table = m_dataTableFormat;
    const auto brushOf = [&](const DAROChartFormatLine& line, int nTheme) -> const CZaraBrush& {
        return line.m_brLine.IsEmpty() ? m_colorTheme.GetBrush(nTheme) : line.m_brLine;
    };
    const CZaraBrush& brOutline = brushOf(table.m_outline, 15);
    const CZaraBrush& brVertical = brushOf(table.m_verticalLines, 16);
    const CZaraBrush& brHorizontal = brushOf(table.m_horizontalLines, 16);
    const auto line = [&](const CZaraPoint& pt1, const CZaraPoint& pt2, const DAROChartFormatLine& format,
                          const CZaraBrush& brush) {
        pGM->DrawLine(pt1, pt2, brush, format.GetDrawingWidth(), &format.m_strokeStyle);
    };

    // table refers to the member, so the derived brush is stored in the chart's format and later
    // draws skip this step. A pale base is darkened and any other lightened, so the bands differ
    // from the background in both cases.
    if (table.m_bInterlacedRows && table.m_brInterlace.IsEmpty()) {
        table.m_brInterlace = table.m_brBackground.IsEmpty() ? m_colorTheme.GetBrush(0) : table.m_brBackground;
        if (table.m_brInterlace.GetColor().IsPale())
            table.m_brInterlace.MakeDarker(0.02);
        else
            table.m_brInterlace.MakeLighter(0.1);
    }
    if (!table.m_brBackground.IsEmpty())
        pGM->FillRectangle(R, table.m_brBackground);

    const CArray<CRect, const CRect&>& rects = pX->m_arMajorGridHitRects;
    const int nRects = static_cast<int>(rects.GetSize());
    const BOOL bReversed = pX->m_bReversed;
    double right = R.right;
    // The table ends at the rightmost grid rectangle's centre, or at R.right if that comes first.
    // On a reversed axis the rectangles run from right to left, so the rightmost is entry 0.
    if (nRects > 0)
        right = std::fmin(R.right, CentreX(rects[bReversed ? 0 : nRects - 1]));
    const CZaraRect rectAxis = pX->GetBoundingRect(FALSE, FALSE, FALSE);
    const double dblGridTop = !rectAxis.IsRectEmpty() ? rectAxis.bottom : m_diagramAreaRect.bottom;
    const int nLabelStep = pX->m_nLabelStep > 0 ? pX->m_nLabelStep : 1;

    double y = R.top;
    // Counts drawn rows, while i counts slots: a skipped series must not upset the alternating
    // bands.
    int n = 0;
    const int nSeries = GetSeriesCount(TRUE);
    for (int i = 0; i < nSeries; i++) {
        CZaraChartSeries* pSeries = SeriesInSlot(i);
        if (pSeries == NULL || !(pSeries->IsVisible() || pSeries->m_bDataTableWhenHidden) ||
            !pSeries->m_bShowInDataTable)
            continue;
        const CZaraRect row(R.left, y, right, y + m_dataTableRowHeight);
        if (table.m_bInterlacedRows && n % 2 == 0 && !table.m_brInterlace.IsEmpty())
            pGM->FillRectangle(row, table.m_brInterlace);
        if (dblHeaderWidth > 0.0) {
            const CZaraRect header(row.left, row.top, row.left + dblHeaderWidth, row.bottom);
            pGM->SetClipRect(header, CZaraGraphicsManager::CLIP_REPLACE);
            OnDrawDataTableSeriesName(pGM, header, pSeries, n);
            pGM->ReleaseClipArea();
        }
        double dblFirstX = 0.0;
        const int nFirst = FindFirstDataTablePoint(pSeries, dblFirstX);
        int d = -1;
        // Only the first cell around the first point starts the row: a walk
        // back that steps to -1 must not start it again in the next cell.
        BOOL bStarted = FALSE;
        for (int k = 0; k < nRects - 1; k++) {
            // The cells are walked from left to right on screen whichever way the axis runs. With
            // five rectangles on a reversed axis the pairs are (4,3), (3,2), (2,1), (1,0).
            const int g = bReversed ? nRects - 1 - k : k;
            const int g2 = bReversed ? g - 1 : g + 1;
            // The window spans both rectangles in full, so neighbouring windows overlap around a
            // grid line: with rectangles 97 to 103, 197 to 203 and 297 to 303, a point at 199 lies
            // in both windows and the left cell takes it.
            if (!bStarted && nFirst != -1 && rects[g].left < dblFirstX && dblFirstX < rects[g2].right) {
                d = nFirst;
                bStarted = TRUE;
            }
            // Cells before the first point or past either end of the data stay blank. The step at
            // the foot of the loop is skipped too, so d stays where it is.
            if (d < 0 || d >= pSeries->GetDataPointCount())
                continue;
            CZaraRect cell(CentreX(rects[g]), y, CentreX(rects[g2]), y + m_dataTableRowHeight);
            cell.Normalize();
            pGM->SetClipRect(cell, CZaraGraphicsManager::CLIP_REPLACE);
            OnDrawDataTableValue(pGM, cell, pSeries, d, n);
            pGM->ReleaseClipArea();
            d += bReversed ? -nLabelStep : nLabelStep;
        }
        y += m_dataTableRowHeight;
        // y is already the row's bottom. With the outline on, the last slot gets no line here,
        // since the outline closes the table: of three slots, only 0 and 1 can get one.
        if (table.m_bShowHorizontalLines && i <= nSeries - (table.m_bShowOutline ? 2 : 1))
            line(CZaraPoint(R.left, y), CZaraPoint(right, y), table.m_horizontalLines, brHorizontal);
        n++;
    }
    for (int e = 0; e < nRects; e++) {
        const double x = CentreX(rects[e]);
        // The two end lines belong to the outline: with it off they are not drawn, even when
        // vertical lines are on.
        const BOOL bEnd = e == 0 || e == nRects - 1;
        if (!bEnd && table.m_bShowVerticalLines)
            line(CZaraPoint(x, dblGridTop), CZaraPoint(x, y), table.m_verticalLines, brVertical);
        else if (bEnd && table.m_bShowOutline)
            line(CZaraPoint(x, dblGridTop), CZaraPoint(x, y), table.m_outline, brOutline);
    }
    // Three sides are enough, as the right one was drawn as an end line in the loop above.
    if (table.m_bShowOutline) {
        line(CZaraPoint(R.left, R.top), CZaraPoint(right, R.top), table.m_outline, brOutline);
        line(CZaraPoint(R.left, R.top), CZaraPoint(R.left, y), table.m_outline, brOutline);
        line(CZaraPoint(R.left, y), CZaraPoint(right, y), table.m_outline, brOutline);
    }
}

void CZaraChartVisualObject::OnDrawDataTableSeriesName(CZaraGraphicsManager* pGM, const CZaraRect& rectHeader,
                                                       CZaraChartSeries* pSeries, int /*nRow*/)
{
    if (pGM == NULL || pSeries == NULL)
        return;
    const DAROChartFormatDataTable& table = m_dataTableFormat;
    const CZaraBrush& brText = TableTextBrush(table, m_colorTheme);
    const CZaraTextFormat& format = TableTextFormat(table, pSeries);
    double x = rectHeader.left;
    const double p = table.GetContentPadding(TRUE).cx;
    if (table.m_bShowLegendKeys) {
        CZaraSize key = OnCalcLegendEntryKeySize(pSeries, -1);
        if (key.cx != 0.0 && key.cy != 0.0)
            key.cx = m_dataTableKeyWidth;
        // A key taller than the row starts at the row's top instead of above it: in a row of 20, a
        // key of 8 is moved down by 6 and a key of 26 by 0.
        const double dblTop = rectHeader.top + std::fmax(0.0, (m_dataTableRowHeight - key.cy) / 2.0);
        const CZaraRect rectKey(x + p, dblTop, x + p + key.cx, dblTop + key.cy);
        OnDrawChartLegendKey(pGM, rectKey, pSeries->GetSeriesFormat(), pSeries, -1);
        x = rectKey.right;
    }
    const double dblHeight = pGM->GetTextSize(pSeries->GetName(), format).cy;
    const CZaraRect rectText(x + p, rectHeader.top + std::fmax(0.0, (m_dataTableRowHeight - dblHeight) / 2.0),
                             rectHeader.right - p, rectHeader.bottom);
    pGM->DrawText(pSeries->GetName(), rectText, format, brText);
}

void CZaraChartVisualObject::OnDrawDataTableValue(CZaraGraphicsManager* pGM, const CZaraRect& rectCell,
                                                  CZaraChartSeries* pSeries, int nDataPointIndex, int /*nRow*/)
{
    if (pGM == NULL || pSeries == NULL)
        return;
    const DAROChartFormatDataTable& table = m_dataTableFormat;
    const CZaraBrush& brText = TableTextBrush(table, m_colorTheme);
    const CZaraTextFormat& format = TableTextFormat(table, pSeries);
    CZaraRect rect = rectCell;
    rect.DeflateRect(table.GetContentPadding(TRUE));
    // Numbers too wide lose decimals when the table may shrink them.
    CString strText;
    BOOL bFits = FALSE;
    // The first try, -1, takes the label text as it comes; then, if shrinking is allowed, 5 down
    // to 0 decimals are tried until the text fits. If even 0 is too wide, strText keeps that last
    // text and bFits stays FALSE.
    for (int p = -1;;) {
        if (!pSeries->GetDataPointLabelText(nDataPointIndex, p, strText))
            return;
        bFits = pGM->GetTextSize(strText, format).cx <= rect.Width();
        if (bFits)
            break;
        if (p == -1) {
            if (!table.m_bShrinkNumbers)
                break;
            p = 5;
        } else if (--p < 0) {
            break;
        }
    }
    // Text that is still too wide is drawn with leading alignment, so its start stays visible and
    // the caller's clip cuts the end. The change is made on a copy, because format refers to the
    // table's or the series' own settings.
    if (!bFits && format.GetTextAlignment() != 0) {
        CZaraTextFormat leading(format);
        leading.SetTextAlignment(0);
        if (m_dataTableTextFormat != leading)
            m_dataTableTextFormat = leading;
        pGM->DrawText(strText, rect, m_dataTableTextFormat, brText);
        return;
    }
    pGM->DrawText(strText, rect, format, brText);
}
