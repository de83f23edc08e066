/*
 * Extends the filled area with a font and a text brush. Copying, reset and scaling deal with the
 * area part through the base class first, then with the label's own members. CopyFrom and Reset
 * are not virtual, so a call through a DAROChartFormatArea reference reaches the area part only.
 */
#include "DAROChartFormatLabel.h"

#include "ZaraChartGlobals.h"

// m_bSmall has to be set before Reset runs, because Reset picks the font size by it.
DAROChartFormatLabel::DAROChartFormatLabel() : m_bSmall(FALSE)
{
    Reset();
}

DAROChartFormatLabel::DAROChartFormatLabel(const DAROChartFormatLabel& src)
    : DAROChartFormatArea(src), m_textFormat(src.m_textFormat), m_brText(src.m_brText), m_bSmall(src.m_bSmall)
{
}

void DAROChartFormatLabel::CopyFrom(const DAROChartFormatLabel& src)
{
    if (this == &src)
        return;
    DAROChartFormatArea::CopyFrom(src);
    m_textFormat = src.m_textFormat;
    m_brText = src.m_brText;
    m_bSmall = src.m_bSmall;
}

void DAROChartFormatLabel::Reset()
{
    DAROChartFormatArea::Reset();
    m_brText.Empty();
    Fill().Empty();
    m_textFormat.Create(zara::chart::DefaultFontFamily(), zara::chart::LabelFontSize(m_bSmall), FW_NORMAL, 0,
                        NULL, 1.0);
    m_textFormat.SetTextAlignment(2);
    m_textFormat.SetTextVerticalAlignment(2);
}

void DAROChartFormatLabel::SetScaleRatio(const CZaraSize& sizeRatio, const CZaraSize& sizeOld)
{
    DAROChartFormatArea::SetScaleRatio(sizeRatio, sizeOld);
    // Text follows the height alone: a ratio of 2 x 1.5 scales it by 1.5.
    m_textFormat.Scale(sizeRatio.cy);
}
