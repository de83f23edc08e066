/*
 * Sets up, resets, scales and releases the look of a legend. Reset restores everything except the
 * legend's ratio, which the constructor sets first and SetScaleRatio replaces. The margins stay
 * unscaled: 10 at a ratio of 2 is read as 20 through GetContentMargins.
 */
#include "DAROChartFormatLegendTable.h"

DAROChartFormatLegendTable::DAROChartFormatLegendTable() : m_sizeScaleRatio(1.0, 1.0)
{
    Reset();
}

void DAROChartFormatLegendTable::Reset()
{
    m_brBackground.Empty();
    m_brContent.Empty();
    m_lineFormat.Reset();
    m_titleFormat.Reset();
    m_bShowTitle = FALSE;
    m_bDrawBorder = TRUE;
    m_bHorizontalGridLines = TRUE;
    m_bVerticalGridLines = TRUE;
    m_bTitleSeparator = TRUE;
    m_bEqualRowHeights = FALSE;
    m_bChartNameCells = FALSE;
    m_bWidenColumnsForTitle = TRUE;
    m_sizeContentMargins = CZaraSize(10.0, 10.0);
}

void DAROChartFormatLegendTable::SetScaleRatio(const CZaraSize& sizeRatio)
{
    m_lineFormat.m_sizeScaleRatio = sizeRatio;
    // Has to come before m_sizeScaleRatio is overwritten, since it passes the previous ratio as
    // the old one.
    m_titleFormat.SetScaleRatio(sizeRatio, m_sizeScaleRatio);
    m_sizeScaleRatio = sizeRatio;
}

void DAROChartFormatLegendTable::ReleaseResources()
{
    m_brBackground.Destroy(TRUE);
    m_brContent.Destroy(TRUE);
    m_lineFormat.ReleaseResources();
    m_titleFormat.ReleaseResources();
}
