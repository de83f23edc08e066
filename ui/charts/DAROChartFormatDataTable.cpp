/*
 * Sets up, resets and scales the look of a data table. SetScaleRatio hands a new ratio to the
 * three lines and the text format as well as the table; writing m_sizeScaleRatio directly would
 * leave those parts behind. The padding stays unscaled and is multiplied on request.
 */
#include "DAROChartFormatDataTable.h"

DAROChartFormatDataTable::DAROChartFormatDataTable()
    : m_bInterlacedRows(FALSE),
      m_bShowHorizontalLines(TRUE),
      m_bShowVerticalLines(TRUE),
      m_bShowOutline(TRUE),
      m_bShowLegendKeys(FALSE),
      m_bCustomInterlaceBrush(FALSE),
      m_bShrinkNumbers(TRUE),
      m_sizeScaleRatio(1.0, 1.0)
{
    // Does not touch the ratio, which is why the initialiser list has to set it.
    Reset();
}

void DAROChartFormatDataTable::Reset()
{
    m_brBackground.Empty();
    m_outline.Reset();
    m_verticalLines.Reset();
    m_horizontalLines.Reset();
    // Puts the label's own ratio back to 1 as well; the ratios of the table and its lines stay.
    m_textFormat.Reset();
    m_bInterlacedRows = FALSE;
    m_bShowHorizontalLines = TRUE;
    m_bShowVerticalLines = TRUE;
    m_bShowOutline = TRUE;
    m_bShowLegendKeys = FALSE;
    m_bCustomInterlaceBrush = FALSE;
    m_bShrinkNumbers = TRUE;
    m_sizeContentPadding = CZaraSize(3.0, 2.0);
}

void DAROChartFormatDataTable::SetScaleRatio(const CZaraSize& sizeRatio, const CZaraSize& sizeOld)
{
    m_outline.m_sizeScaleRatio = sizeRatio;
    m_verticalLines.m_sizeScaleRatio = sizeRatio;
    m_horizontalLines.m_sizeScaleRatio = sizeRatio;
    m_textFormat.SetScaleRatio(sizeRatio, sizeOld);
    m_sizeScaleRatio = sizeRatio;
}

CZaraSize DAROChartFormatDataTable::GetContentPadding(BOOL bScaled) const
{
    if (!bScaled)
        return m_sizeContentPadding;
    // The default 3 x 2 at a ratio of 2 x 2 gives 6 x 4.
    return CZaraSize(m_sizeContentPadding.cx * m_sizeScaleRatio.cx,
                     m_sizeContentPadding.cy * m_sizeScaleRatio.cy);
}
