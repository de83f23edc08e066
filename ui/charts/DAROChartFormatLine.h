#pragma once
// The look of one line of a chart element. The drawn width is the width
// times the smaller scale-ratio component.

#include "CZaraBrush.h"
#include "CZaraSize.h"
#include "CZaraStrokeStyle.h"

struct DAROChartFormatLine {
    double m_dblWidth;
    CZaraStrokeStyle m_strokeStyle;
    CZaraBrush m_brLine;
    CZaraSize m_sizeScaleRatio;

    DAROChartFormatLine();
    DAROChartFormatLine(const DAROChartFormatLine& src);
    DAROChartFormatLine& operator=(const DAROChartFormatLine& src)
    {
        CopyFrom(src);
        return *this;
    }

    void CopyFrom(const DAROChartFormatLine& src);
    // Width 1, no brush, round caps and joins; the scale ratio stays.
    void Reset();
    // The brush and the stroke style give up their native objects.
    void ReleaseResources()
    {
        m_strokeStyle.Destroy(TRUE);
        m_brLine.Destroy(TRUE);
    }
    double GetScaledWidth() const;
    // The width lines are drawn with: times the larger scale component.
    double GetDrawingWidth() const;
};
