/*
 * Keeps one line's width, stroke and brush, with the scale ratio held apart from the width. The
 * two scaled widths differ only in the ratio component they use, so they part once the horizontal
 * and vertical ratios are unequal. Resetting a line keeps its current ratio.
 */
#include "DAROChartFormatLine.h"

#include <algorithm>

DAROChartFormatLine::DAROChartFormatLine() : m_dblWidth(1.0), m_strokeStyle(0, 0, 0, 0, 10.0f)
{
    Reset();
    // Reset leaves the ratio alone, so it gets its first value here.
    m_sizeScaleRatio = CZaraSize(1.0, 1.0);
}

DAROChartFormatLine::DAROChartFormatLine(const DAROChartFormatLine& src)
    : m_dblWidth(src.m_dblWidth),
      m_strokeStyle(src.m_strokeStyle),
      m_brLine(src.m_brLine),
      m_sizeScaleRatio(src.m_sizeScaleRatio)
{
}

void DAROChartFormatLine::CopyFrom(const DAROChartFormatLine& src)
{
    m_brLine = src.m_brLine;
    m_strokeStyle = src.m_strokeStyle;
    m_sizeScaleRatio = src.m_sizeScaleRatio;
    m_dblWidth = src.m_dblWidth;
}

void DAROChartFormatLine::Reset()
{
    m_dblWidth = 1.0;
    m_brLine.Empty();
    m_strokeStyle = CZaraStrokeStyle(CZaraStrokeStyle::CAP_ROUND, CZaraStrokeStyle::CAP_ROUND,
                                     CZaraStrokeStyle::CAP_ROUND, CZaraStrokeStyle::JOIN_ROUND,
                                     10.0f, CZaraStrokeStyle::DASH_SOLID, 0.0f);
}

double DAROChartFormatLine::GetScaledWidth() const
{
    // Width 2 at a ratio of 1.5 x 3 gives 3.
    return m_dblWidth * std::min(m_sizeScaleRatio.cx, m_sizeScaleRatio.cy);
}

double DAROChartFormatLine::GetDrawingWidth() const
{
    // The same line, width 2 at 1.5 x 3, gives 6 here.
    return m_dblWidth * std::max(m_sizeScaleRatio.cx, m_sizeScaleRatio.cy);
}
