/*
 * Gives the label options their defaults and a merging assignment. Reset leaves the scale ratio
 * alone, so the constructor sets it. Assignment skips an angle of -1 and a content of 0, so the
 * copy constructor has to fill in the defaults before it assigns.
 */
#include "DAROChartDataLabelOptions.h"

DAROChartDataLabelOptions::DAROChartDataLabelOptions()
{
    m_sizeScaleRatio = CZaraSize();
    Reset();
    m_sizeScaleRatio = CZaraSize(1.0, 1.0);
}

DAROChartDataLabelOptions::DAROChartDataLabelOptions(const DAROChartDataLabelOptions& src)
    : DAROChartDataLabelOptions()
{
    *this = src;
}

DAROChartDataLabelOptions& DAROChartDataLabelOptions::operator=(const DAROChartDataLabelOptions& src)
{
    if (this == &src)
        return *this;
    m_bShown = src.m_bShown;
    m_nPosition = src.m_nPosition;
    // A target at 30 degrees stays at 30 when the source holds -1; a copy-constructed object ends
    // up with the 45 from Reset.
    if (src.m_dblAngle != -1.0)
        m_dblAngle = src.m_dblAngle;
    if (src.m_nContent != 0)
        m_nContent = src.m_nContent;
    m_dblDistance = src.m_dblDistance;
    m_bShowLegendKey = src.m_bShowLegendKey;
    m_nKeyGap = src.m_nKeyGap;
    m_bLeaderLine = src.m_bLeaderLine;
    m_bSecondLeaderSegment = src.m_bSecondLeaderSegment;
    m_bFrame = src.m_bFrame;
    m_bWordWrap = src.m_bWordWrap;
    m_dblWrapAspect = src.m_dblWrapAspect;
    m_dblWrapDivisor = src.m_dblWrapDivisor;
    m_strSeparator = src.m_strSeparator;
    m_strNumberFormat = src.m_strNumberFormat;
    m_nReserved = src.m_nReserved;
    m_sizeScaleRatio = src.m_sizeScaleRatio;
    return *this;
}

void DAROChartDataLabelOptions::Reset()
{
    m_bShown = FALSE;
    m_nPosition = 0;
    m_dblAngle = 45.0;
    // Counts as unset on assignment, unlike the angle above: assigning freshly reset options
    // overwrites the target's angle but keeps its content.
    m_nContent = 0;
    m_dblDistance = 15.0;
    m_bShowLegendKey = FALSE;
    m_nKeyGap = 3;
    m_bLeaderLine = TRUE;
    m_bSecondLeaderSegment = FALSE;
    m_bFrame = TRUE;
    m_bWordWrap = FALSE;
    m_dblWrapAspect = 6.0;
    m_dblWrapDivisor = 1.2;
    m_strSeparator = L", ";
    m_strNumberFormat.Empty();
    m_nReserved = 0;
}
