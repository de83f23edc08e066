#pragma once
// The records of an axis' scale breaks: the options of automatic breaks, a
// user break, and a computed part of the axis between breaks.

#include <cfloat>

#include "DAROChartFormatArea.h"

struct ScaleBreakOptions {
    BOOL m_bPositiveOnly = TRUE;  // part ends that cross zero are clamped to zero
    BOOL m_bAutomatic = TRUE;     // FALSE: parts from the user breaks
    int m_nMaxBreaks = 2;
    BOOL m_bMergeUpwards = TRUE;
    int m_nGapSize = 8;
    double m_dblThresholdPercent = 25.0;
    double m_dblFirstPartPercent = 70.0;
    int m_nGapStyle = 2;
    DAROChartFormatArea m_format;
};

class CZaraChartAxisScaleBreak {
public:
    CZaraChartAxisScaleBreak() { m_format.Outline().m_dblWidth = -1.0; }

    double m_dblFrom = 0.0;
    double m_dblTo = 0.0;
    double m_dblPositionPercent = 60.0;
    int m_nGapSize = 8;
    int m_nGapStyle = 2;
    DAROChartFormatArea m_format;
};

class CZaraChartAxisScalePart {
public:
    BOOL m_bShown = FALSE;
    double m_dblMinimum = 0.0;
    double m_dblMaximum = 0.0;
    double m_dblStartPercent = 0.0;
    double m_dblEndPercent = 100.0;
    int m_nGapSize = 8;
    int m_nGapStyle = 0;
    DAROChartFormatArea m_format;
    double m_dblMinDisplayed = DBL_MAX;  // DBL_MAX: not set
    double m_dblMaxDisplayed = DBL_MAX;
    double m_dblMajorUnit = 0.0;
    double m_dblMinorUnit = 0.0;
    double m_dblStartCoordinate = 0.0;
    double m_dblEndCoordinate = 0.0;
    int m_nValueCount = 1;
    CZaraSize m_sizeMaxLabel = CZaraSize(16.0, 16.0);

    // The displayed ends, or the value ends where those are not set.
    double GetLow() const { return m_dblMinDisplayed != DBL_MAX ? m_dblMinDisplayed : m_dblMinimum; }
    double GetHigh() const { return m_dblMaxDisplayed != DBL_MAX ? m_dblMaxDisplayed : m_dblMaximum; }
    double GetRange() const { return GetHigh() - GetLow(); }
    // How many labels fit along the part's span.
    int GetLabelCapacity(BOOL bVertical) const
    {
        const double dblLabel = 1.1 * (bVertical ? m_sizeMaxLabel.cy : m_sizeMaxLabel.cx);
        const double dblSpan = m_dblEndCoordinate - m_dblStartCoordinate;
        return dblLabel > 0.0 ? static_cast<int>((dblSpan < 0.0 ? -dblSpan : dblSpan) / dblLabel) : 0;
    }
};
