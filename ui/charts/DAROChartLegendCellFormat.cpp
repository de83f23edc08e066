/*
 * Starts a legend cell with a hidden marker and centred content at scale 1, and releases the
 * resources of its brushes, lines and text format together.
 */
#include "DAROChartLegendCellFormat.h"

#include "ZaraChartGlobals.h"

DAROChartLegendCellFormat::DAROChartLegendCellFormat()
    : m_nMarkerShape(0),
      m_bMarkerShown(FALSE),
      m_nMarkerSize(7),
      m_textFormat(zara::chart::DefaultFontFamily(), zara::chart::LabelFontSize(FALSE), FW_NORMAL),
      m_nContentAlignment(ALIGN_CENTER),
      m_sizeScaleRatio(1.0, 1.0)
{
}

// A resource-holding member added to the struct needs its own release here.
void DAROChartLegendCellFormat::ReleaseResources()
{
    m_brFill.Destroy(TRUE);
    m_brKeyFill.Destroy(TRUE);
    m_keyLine.ReleaseResources();
    m_brMarkerFill.Destroy(TRUE);
    m_markerLine.ReleaseResources();
    m_brText.Destroy(TRUE);
    m_textFormat.Destroy(TRUE);
}
