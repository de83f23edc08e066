// The chart's layout measurements: its own legend (laying out every entry),
// the data table, the title, legend keys and labels, axis names and the
// scaled spacings.

#include <cmath>

#include "CZaraBarChartImpl.h"
#include "CZaraChartBarSeries.h"
#include "CZaraBaseChartImpl.h"
#include "CZaraChartAxis.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartSeries.h"
#include "CZaraChartSurfaceSeries.h"
#include "CZaraChartVisualObject.h"
#include "CZaraGraphicsManager.h"
#include "DAROChartLegendCellFormat.h"
#include "ZaraChartGlobals.h"

namespace {

// Width and height scale separately: 10 by 4 with a ratio of 1.5 by 2 gives 15 by 8. The stored
// spacing is not changed, so repeated layouts do not scale it again.
CZaraSize Scaled(const CZaraSize& size, const CZaraSize& ratio, BOOL bScaled)
{
    return bScaled ? CZaraSize(size.cx * ratio.cx, size.cy * ratio.cy) : size;
}

// The lower of the two rectangles centred on the taller one, both left where they are.
void CentreOnTaller(CZaraRect& rectKey, CZaraRect& rectLabel)
{
    // Equal heights select the label, which then stays put if both share a top. A key from 0 to 10
    // beside a label from 0 to 20 moves to 5 to 15.
    CZaraRect& rectLow = rectKey.Height() < rectLabel.Height() ? rectKey : rectLabel;
    const CZaraRect& rectTall = &rectLow == &rectKey ? rectLabel : rectKey;
    const double dblHeight = rectLow.Height();
    rectLow.top = (rectTall.top + rectTall.bottom) / 2.0 - dblHeight / 2.0;
    rectLow.bottom = rectLow.top + dblHeight;
}

void CentreIn(CZaraRect& rect, double dblHeight)
{
    // Uses only the height and discards the old top, so it suits a single row that starts at 0: a
    // height of 10 in a row of 30 gives 10 to 20.
    const double h = rect.Height();
    rect.top = dblHeight / 2.0 - h / 2.0;
    rect.bottom = rect.top + h;
}

}  // namespace

// Here the rectangle holds four margins, not a position. They are zero for a thumbnail, which
// leaves the plot area all of the padded chart rectangle.
CZaraRect CZaraChartVisualObject::GetPlotAreaPadding(BOOL bScaled) const
{
    if (m_thumbnailMode)
        return CZaraRect();
    if (!bScaled)
        return m_plotAreaPadding;
    const CZaraSize& r = m_sizeScaleRatio;
    CZaraRect rect = m_plotAreaPadding;
    rect.left *= r.cx;
    rect.right *= r.cx;
    rect.top *= r.cy;
    rect.bottom *= r.cy;
    return rect;
}

CZaraSize CZaraChartVisualObject::GetTitlePadding(BOOL bScaled) const
{
    return m_thumbnailMode ? CZaraSize() : Scaled(m_titlePadding, m_sizeScaleRatio, bScaled);
}

CZaraSize CZaraChartVisualObject::GetLegendPadding(BOOL bScaled) const
{
    return m_thumbnailMode ? CZaraSize() : Scaled(m_legendPadding, m_sizeScaleRatio, bScaled);
}

// Unlike the title and legend paddings, this one is not zeroed for thumbnails; OnCalcLegendSize
// returns before using it in that case.
CZaraSize CZaraChartVisualObject::GetLegendEntrySpacing(BOOL bScaled) const
{
    return Scaled(m_legendEntrySpacing, m_sizeScaleRatio, bScaled);
}

CZaraSize CZaraChartVisualObject::GetDataPointSpacing(BOOL bScaled) const
{
    return Scaled(m_dataPointSpacing, m_sizeScaleRatio, bScaled);
}

BOOL CZaraChartVisualObject::IsLegendHorizontal() const
{
    return m_layoutOptions.m_nLegendPosition == DAROChartLayoutOptions::LEGEND_TOP ||
           m_layoutOptions.m_nLegendPosition == DAROChartLayoutOptions::LEGEND_BOTTOM;
}

// All visible series must agree: the first one that is not a bar series, or whose drawing keeps
// the normal order, makes the answer FALSE. Empty slots and hidden series have no say. With a
// single series there is no order to reverse.
BOOL CZaraChartVisualObject::IsBarOrderReversed() const
{
    if ((m_chartCategory != 28 && m_chartCategory != 29) || GetSeriesCount(TRUE) <= 1)
        return FALSE;
    for (int i = 0; i < GetSeriesCount(TRUE); i++) {
        CZaraChartSeries* pSeries = SeriesInSlot(i);
        if (pSeries == NULL || !pSeries->IsVisible())
            continue;
        // Each bar series' own drawing decides (upright X axis not reversed,
        // bars side by side, no range).
        const CZaraBarChartImpl* pBarImpl = DYNAMIC_DOWNCAST(CZaraBarChartImpl, pSeries->GetChartImpl());
        CZaraChartBarSeries* pBar = DYNAMIC_DOWNCAST(CZaraChartBarSeries, pSeries);
        if (pBarImpl == NULL || pBar == NULL || !pBarImpl->IsReversedBarOrder(pBar, -1))
            return FALSE;
    }
    return TRUE;
}

// Starts from the order of the bars and lets m_legendOrderMode flip it. Mode 1 flips it
// regardless, so bars that are already reversed give FALSE. Mode 2 flips it only for the listed
// categories and types on a horizontal X axis, and other modes follow the bars.
BOOL CZaraChartVisualObject::IsLegendOrderReversed() const
{
    const BOOL bReversed = IsBarOrderReversed();
    switch (m_legendOrderMode) {
    case 1:
        return !bReversed;
    case 2: {
        const CZaraChartAxis* pX = GetChartAxis(AXIS_PRIMARY_X);
        const BOOL bStackedColumns = (m_chartCategory == 8 || m_chartCategory == 21) &&
                                     (m_chartType == 2 || m_chartType == 3) && pX != NULL && !pX->IsVertical();
        return bStackedColumns ? !bReversed : bReversed;
    }
    default:
        return bReversed;
    }
}

// The drawing object of the series decides the size. A series without one gets an empty key, so
// its entry still takes part in the layout through its label.
CZaraSize CZaraChartVisualObject::OnCalcLegendEntryKeySize(CZaraChartSeries* pSeries, int nIndex)
{
    if (pSeries == NULL)
        return CZaraSize();
    const CZaraBaseChartImpl* pImpl = pSeries->GetChartImpl();
    return pImpl == NULL ? CZaraSize() : pImpl->GetLegendKeySize(pSeries, nIndex);
}

CZaraSize CZaraChartVisualObject::OnCalcLegendKeySize(const DAROChartLegendCellFormat& format,
                                                     CZaraChartSeries* pSeries)
{
    const CZaraBaseChartImpl* pImpl = pSeries != NULL ? pSeries->GetChartImpl() : NULL;
    return pImpl == NULL ? CZaraSize() : pImpl->GetLegendKeySizeFormat(format, pSeries);
}

CZaraSize CZaraChartVisualObject::OnCalcLegendLabelSize(CZaraGraphicsManager* pGM, const CString& strText,
                                                       const DAROChartLegendCellFormat& format)
{
    if (pGM == NULL)
        return CZaraSize();
    return pGM->GetTextSize(strText, format.m_textFormat, 0.0, FALSE);
}

// Falls back to the series name and its format unless the series lists its points separately and
// nIndex names a visible one. Text and format are switched together, so a point's label is not
// measured in the series' font.
CZaraSize CZaraChartVisualObject::OnCalcLegendEntryLabelSize(CZaraGraphicsManager* pGM, CZaraChartSeries* pSeries,
                                                             int nIndex)
{
    if (pGM == NULL || pSeries == NULL || m_thumbnailMode)
        return CZaraSize();
    CString strText = pSeries->GetName();
    const CZaraTextFormat* pFormat = &pSeries->GetSeriesFormat().m_legendLabelFormat.m_textFormat;
    if (nIndex >= 0 && nIndex < pSeries->GetLegendEntryCount() && pSeries->m_bLegendPerDataPoint &&
        pSeries->IsDataPointLegendEntryVisible(nIndex)) {
        pSeries->GetDataPointLegendLabel(nIndex, strText);
        pFormat = &pSeries->GetDataPointFormat(nIndex, FALSE)->m_legendLabelFormat.m_textFormat;
    }
    return pGM->GetTextSize(strText, *pFormat, 0.0, FALSE);
}

// Does more than measure: it also writes the key and label rectangles into the series or data
// points. The first loop collects the visible entries and the largest key, the second places them,
// and the third aligns them once the final height is known. The rectangles are relative to the
// legend's content, starting at 0, not to the chart.
CZaraSize CZaraChartVisualObject::OnCalcLegendSize(CZaraGraphicsManager* pGM)
{
    if (m_layoutOptions.m_nLegendPosition == DAROChartLayoutOptions::LEGEND_NONE || pGM == NULL || m_thumbnailMode)
        return CZaraSize();
    if (m_showSurfaceLevels && m_chartCategory == zara::chart::CATEGORY_SURFACE)
        return CalcSurfaceLevelLegendSize(pGM);

    const CZaraSize gap = GetLegendEntrySpacing(TRUE);
    const BOOL bHorizontal = IsLegendHorizontal();
    const int nCount = GetSeriesCount(TRUE);
    const BOOL bReversed = IsLegendOrderReversed();

    struct Entry {
        CZaraChartSeries* pSeries;
        int nIndex;
    };
    CArray<Entry, const Entry&> entries;
    CZaraSize keyMax;
    for (int n = 0; n < nCount; n++) {
        // Reversal only changes which slot is read: with three series, n = 0, 1, 2 visits slots 2,
        // 1, 0. The points inside a series keep their own order.
        CZaraChartSeries* pSeries = SeriesInSlot(bReversed ? nCount - 1 - n : n);
        if (pSeries == NULL || !pSeries->IsLegendEntryVisible())
            continue;
        for (int e = 0; e < pSeries->GetLegendEntryCount(); e++) {
            if (pSeries->m_bLegendPerDataPoint && !pSeries->IsDataPointLegendEntryVisible(e))
                continue;
            entries.Add({pSeries, e});
            const CZaraSize key = OnCalcLegendEntryKeySize(pSeries, e);
            // The largest key becomes the cell for every entry, so labels start in line even when
            // key sizes differ. This needs its own loop, as the maximum must be known before the
            // first entry is placed.
            keyMax.cx = std::fmax(keyMax.cx, key.cx);
            keyMax.cy = std::fmax(keyMax.cy, key.cy);
        }
    }

    double W = 0.0;
    double H = 0.0;
    double x = 0.0;
    double y = 0.0;
    for (INT_PTR i = 0; i < entries.GetSize(); i++) {
        CZaraChartSeries* pSeries = entries[i].pSeries;
        const int e = entries[i].nIndex;
        const CZaraSize s = OnCalcLegendEntryLabelSize(pGM, pSeries, e);
        const double dblSpacing = pSeries->m_nLegendKeyGap * m_sizeScaleRatio.cx;
        // A per-point entry stores its rectangles in the data point, any other in the series,
        // which also serves when no point exists at the index. The alignment loop below must
        // choose the same way, or it would move other rectangles than the ones placed here.
        CZaraChartDataPoint* pPoint = pSeries->m_bLegendPerDataPoint ? pSeries->GetDataPointAt(e) : NULL;
        CZaraRect& rectKey = pPoint != NULL ? pPoint->m_rectLegendKey : pSeries->m_rectLegendKey;
        CZaraRect& rectLabel = pPoint != NULL ? pPoint->m_rectLegendLabel : pSeries->m_rectLegendLabel;
        rectKey = CZaraRect(x, y, x + keyMax.cx, y + keyMax.cy);
        rectLabel.left = dblSpacing + x + keyMax.cx;
        rectLabel.top = y;
        rectLabel.right = rectLabel.left + s.cx;
        rectLabel.bottom = y + s.cy;
        const double dblRow = std::fmax(keyMax.cy, s.cy);
        if (bHorizontal) {
            H = std::fmax(H, dblRow);
            // With a key of 10, a key gap of 4, a label of 50 and an entry gap of 8, the step is
            // 72.
            const double dblStep = dblSpacing + keyMax.cx + s.cx + gap.cx;
            W += dblStep;
            x += dblStep;
        } else {
            W = std::fmax(W, dblSpacing + keyMax.cx + s.cx);
            H += dblRow + gap.cy;
            y += gap.cy + dblRow;
        }
    }
    // Each entry added a gap after itself, so the last one is taken off: two steps of 72 with a
    // gap of 8 give 136. Without the test an empty legend would end up with a negative size.
    if (entries.GetSize() > 0) {
        if (bHorizontal)
            W -= gap.cx;
        else
            H -= gap.cy;
    }

    for (INT_PTR i = 0; i < entries.GetSize(); i++) {
        CZaraChartSeries* pSeries = entries[i].pSeries;
        CZaraChartDataPoint* pPoint =
            pSeries->m_bLegendPerDataPoint ? pSeries->GetDataPointAt(entries[i].nIndex) : NULL;
        CZaraRect& rectKey = pPoint != NULL ? pPoint->m_rectLegendKey : pSeries->m_rectLegendKey;
        CZaraRect& rectLabel = pPoint != NULL ? pPoint->m_rectLegendLabel : pSeries->m_rectLegendLabel;
        if (bHorizontal) {
            // All entries share one row, so each is centred in its full height H. This has to wait
            // for the end of the placing loop, since a later, taller label can still raise H.
            CentreIn(rectKey, H);
            CentreIn(rectLabel, H);
            continue;
        }
        // In a column each row has its own top, so key and label are centred on each other instead
        // of within H. Since x stays 0, keys end at keyMax.cx and labels follow after their own
        // series' gap.
        CentreOnTaller(rectKey, rectLabel);
        const double dblKeyWidth = rectKey.Width();
        rectKey.right = keyMax.cx;
        rectKey.left = keyMax.cx - dblKeyWidth;
        const double dblLabelWidth = rectLabel.Width();
        rectLabel.left = pSeries->m_nLegendKeyGap * m_sizeScaleRatio.cx + keyMax.cx;
        rectLabel.right = rectLabel.left + dblLabelWidth;
    }

    // Padding is added to the returned size on both sides but not to the stored rectangles, which
    // stay relative to the content's corner.
    const CZaraSize padding = m_legendAreaFormat.GetContentPadding(TRUE);
    return CZaraSize(W + 2.0 * padding.cx, H + 2.0 * padding.cy);
}

// Takes the first surface series whose legend entry is visible; further ones add no levels to the
// legend.
CZaraChartSurfaceSeries* CZaraChartVisualObject::GetSurfaceLegendSeries() const
{
    for (int i = 0; i < GetSeriesCount(TRUE); i++) {
        CZaraChartSurfaceSeries* pSurface = DYNAMIC_DOWNCAST(CZaraChartSurfaceSeries, SeriesInSlot(i));
        if (pSurface != NULL && pSurface->IsLegendEntryVisible())
            return pSurface;
    }
    return NULL;
}

// Counterpart of OnCalcLegendSize for one surface series, with an entry per level instead of per
// series. The same two stages apply, placing and then aligning, but the rectangles and texts live
// in the series' own entry list.
CZaraSize CZaraChartVisualObject::CalcSurfaceLevelLegendSize(CZaraGraphicsManager* pGM)
{
    CZaraChartSurfaceSeries* pSurface = GetSurfaceLegendSeries();
    if (pSurface == NULL)
        return CZaraSize();
    const CZaraSize gap = GetLegendEntrySpacing(TRUE);
    const BOOL bHorizontal = IsLegendHorizontal();
    // Keys without borders join into one continuous scale.
    const BOOL bBands = pSurface->m_bLegendKeyNoBorder;
    // The list is rebuilt on each layout; without this the levels would be appended to those of
    // the previous pass.
    pSurface->RemoveAllLegendEntries();
    const CZaraSize key = OnCalcLegendEntryKeySize(pSurface, -1);
    const double dblLabelOffset = pSurface->m_nLegendKeyGap * m_sizeScaleRatio.cx + key.cx;
    const CZaraTextFormat& textFormat = pSurface->GetSeriesFormat().m_legendLabelFormat.m_textFormat;
    double W = 0.0, H = 0.0, x = 0.0, y = 0.0;
    // One entry fewer than there are brushes: five brushes give levels 0 to 3.
    for (int i = 0; i < pSurface->GetLevelFillBrushCount() - 1; i++) {
        CString strText;
        pSurface->GetLevelLabel(i, strText);
        const CZaraSize s = pGM->GetTextSize(strText, textFormat, 0.0, FALSE);
        CZaraRect rectKey(x, y, x + key.cx, y + key.cy);
        const CZaraRect rectLabel(x + dblLabelOffset, y, x + dblLabelOffset + s.cx, y + s.cy);
        const double dblRow = std::fmax(s.cy, key.cy);
        if (bHorizontal) {
            H = std::fmax(H, dblRow);
            W += s.cx + dblLabelOffset + gap.cx;
            x += s.cx + dblLabelOffset + gap.cx;
        } else {
            W = std::fmax(W, dblLabelOffset + s.cx);
            H += dblRow + gap.cy;
            // For a continuous scale in a column the key takes the label's height, so the bands
            // can be made to meet in the alignment loop.
            if (bBands)
                rectKey.bottom = rectLabel.bottom;
            y += gap.cy + dblRow;
        }
        pSurface->AddLegendEntry(rectKey, rectLabel, strText);
    }
    if (bHorizontal)
        W -= gap.cx;
    else
        H -= gap.cy;
    for (int i = 0; i < pSurface->GetLegendEntryCount(); i++) {
        CZaraRect rectKey, rectLabel;
        // Works on copies of the rectangles, which is why SetLegendEntryRects must store them
        // again at the end of each round.
        pSurface->GetLegendEntryRects(i, rectKey, rectLabel);
        if (bHorizontal) {
            CentreIn(rectKey, H);
            CentreIn(rectLabel, H);
        } else {
            CentreOnTaller(rectKey, rectLabel);
            const double dblKeyWidth = rectKey.Width();
            rectKey.right = key.cx;
            rectKey.left = key.cx - dblKeyWidth;
            if (bBands) {
                // Half the gap above and half below closes the space between neighbours. With rows
                // 20 high and a gap of 6, keys at 0 to 20 and 26 to 46 become -3 to 23 and 23 to
                // 49. The outermost bands therefore reach half a gap past the content.
                rectKey.top -= gap.cy / 2.0;
                rectKey.bottom += gap.cy / 2.0;
            }
            const double dblLabelWidth = rectLabel.Width();
            rectLabel.left = dblLabelOffset;
            rectLabel.right = rectLabel.left + dblLabelWidth;
        }
        pSurface->SetLegendEntryRects(i, rectKey, rectLabel);
    }
    const CZaraSize padding = m_legendAreaFormat.GetContentPadding(TRUE);
    return CZaraSize(W + 2.0 * padding.cx, H + 2.0 * padding.cy);
}

// Measures one row per listed series and keeps the largest row height and header width, so all
// rows are equally high. FALSE means there is nothing to show, and all sizes are then zero.
BOOL CZaraChartVisualObject::OnCalcDataTableSize(CZaraGraphicsManager* pGM, double& dblHeaderWidth,
                                                 double& dblTableHeight, double& dblRowHeight, double& dblKeyWidth)
{
    dblHeaderWidth = dblTableHeight = dblRowHeight = dblKeyWidth = 0.0;
    if (pGM == NULL)
        return FALSE;
    const CZaraSize pad = m_dataTableFormat.GetContentPadding(TRUE);
    // The header column is dropped only if legend keys are off and no listed series has a name; a
    // single name brings it back for all rows.
    BOOL bNoHeader = !m_dataTableFormat.m_bShowLegendKeys;
    int nRows = 0;
    for (int i = 0; i < GetSeriesCount(TRUE); i++) {
        CZaraChartSeries* pSeries = SeriesInSlot(i);
        // A hidden series still gets a row if m_bDataTableWhenHidden is set, but
        // m_bShowInDataTable is required in either case.
        if (pSeries == NULL || !(pSeries->IsVisible() || pSeries->m_bDataTableWhenHidden) ||
            !pSeries->m_bShowInDataTable)
            continue;
        nRows++;
        const CZaraTextFormat& tableFormat = m_dataTableFormat.m_textFormat.m_textFormat;
        // The table's own text format counts only when both its font family and its size are set;
        // otherwise each series is measured with its data label format, and row heights can differ
        // before the maximum is taken.
        const CZaraTextFormat& format =
            !tableFormat.GetFontFamily().IsEmpty() && tableFormat.GetFontSize() != 0.0f
                ? tableFormat
                : pSeries->GetSeriesFormat().m_dataLabelFormat.m_textFormat;
        double rh = 0.0;
        double hw = 0.0;
        if (!pSeries->GetName().IsEmpty()) {
            bNoHeader = FALSE;
            const CZaraSize ts = pGM->GetTextSize(pSeries->GetName(), format, 0.0, FALSE);
            rh = ts.cy;
            hw = ts.cx + 2.0 * pad.cx;
        }
        if (m_dataTableFormat.m_bShowLegendKeys) {
            const CZaraSize key = OnCalcLegendEntryKeySize(pSeries, -1);
            dblKeyWidth = std::fmax(dblKeyWidth, key.cx);
            rh = std::fmax(rh, key.cy);
            // The key goes in front of the name with one more padding. A name 60 wide with padding
            // 4 takes 68, and a key of 12 makes it 12 + 4 + 68 = 84.
            hw = key.cx + pad.cx + hw;
        }
        // A sample text gives a minimum height including padding, so a series without a name still
        // gets a full row.
        const double th = pGM->GetTextSize(L"XYZ", format, 0.0, FALSE).cy + 2.0 * pad.cy;
        rh = std::fmax(rh, th);
        // The member acts as a floor for the row height, which is why RecalcLayout clears it
        // before calling.
        dblRowHeight = std::fmax(m_dataTableRowHeight, std::fmax(dblRowHeight, rh));
        dblHeaderWidth = std::fmax(dblHeaderWidth, hw);
    }
    if (nRows == 0) {
        dblHeaderWidth = dblTableHeight = dblRowHeight = 0.0;
        return FALSE;
    }
    dblTableHeight = nRows * dblRowHeight;
    // The header may take at most a quarter of the chart's full width, before padding: 200 in a
    // chart 800 wide, however long the names are.
    dblHeaderWidth = bNoHeader ? 0.0 : std::fmin(dblHeaderWidth, m_rect.Width() / 4.0);
    return TRUE;
}

// A hidden title, a thumbnail or a missing graphics manager gives an empty size, so callers need
// no check of their own.
CZaraSize CZaraChartVisualObject::OnCalcTitleSize(CZaraGraphicsManager* pGM)
{
    if (!m_layoutOptions.m_nShowTitle || pGM == NULL || m_thumbnailMode)
        return CZaraSize();
    const CZaraSize s = pGM->GetTextSize(m_title, m_titleFormat.m_textFormat, 0.0, FALSE);
    const CZaraSize padding = m_titleFormat.GetContentPadding(TRUE);
    return CZaraSize(s.cx + padding.cx, s.cy + padding.cy);
}

// The answer is in the rectangle, which is empty for a NULL axis. The return value is FALSE either
// way, and RecalcLayout ignores it and tests the rectangle instead.
BOOL CZaraChartVisualObject::GetAxisNameRect(CZaraChartAxis* pAxis, CZaraRect& rect) const
{
    rect = pAxis != NULL ? pAxis->m_rectName : CZaraRect();
    return FALSE;
}

CZaraSize CZaraChartVisualObject::OnCalcAxisNameSize(CZaraGraphicsManager* pGM, CZaraChartAxis* pAxis)
{
    if (pAxis == NULL || !pAxis->m_bShowName || m_thumbnailMode)
        return CZaraSize();
    // While a data table is shown, horizontal axes give up the room for their name. This depends
    // on m_dataTableRect being set earlier in the same layout.
    if (!pAxis->IsVertical() && !m_dataTableRect.IsRectEmpty())
        return CZaraSize();
    const CZaraSize pad = pAxis->m_nameFormat.GetContentPadding(TRUE);
    // A wrapping name of a horizontal axis breaks at the plot area's width.
    const CZaraTextFormat& format = pAxis->m_nameFormat.m_textFormat;
    // Needs the current plot area, so a wrapping name has to be measured after step 8 of
    // RecalcLayout. A width of 0.0 is passed when the name does not wrap.
    const double dblWrapWidth = format.IsWordWrap() && !pAxis->IsVertical() ? m_plotAreaRect.Width() : 0.0;
    const CZaraSize s = OnGetTextSize(pGM, pAxis->m_strName, format, dblWrapWidth);
    return CZaraSize(s.cx + 2.0 * pad.cx, s.cy + 2.0 * pad.cy);
}

// Looks at the primary X, primary Y and Z axes only, so longer marks on a secondary axis do not
// count. Missing axes are skipped, and the result is 0 if none exists.
double CZaraChartVisualObject::GetMaxMajorTickMarkLen() const
{
    double dblMax = 0.0;
    for (int nID : {AXIS_PRIMARY_Y, AXIS_PRIMARY_X, AXIS_Z}) {
        const CZaraChartAxis* pAxis = GetChartAxis(nID);
        if (pAxis != NULL)
            dblMax = std::fmax(dblMax, pAxis->GetMajorTickMarkLen(TRUE));
    }
    return dblMax;
}

// Passes the call on to the axis and ignores NULL. RecalcLayout does not come through here; it
// calls CalcMinMaxValues on the axes directly.
void CZaraChartVisualObject::OnCalcAxisMinMaxValues(CZaraChartAxis* pAxis)
{
    if (pAxis != NULL)
        pAxis->CalcMinMaxValues();
}
