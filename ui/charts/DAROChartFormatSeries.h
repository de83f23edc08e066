#pragma once
// Everything a series, and a data point with a format of its own, looks like.

#include "DAROChartDataPointTextOptions.h"
#include "DAROChartFormatDataLabel.h"
#include "DAROChartFormatMarker.h"

struct DAROChartFormatSeries {
    DAROChartFormatMarker m_marker;
    // Fill and outline of bars, areas, slices and lines.
    DAROChartFormatArea m_elementFormat;
    DAROChartShadow m_shadow;
    int m_nSettings[DAROChartFormatArea::SETTING_COUNT];
    DAROChartFormatLabel m_legendLabelFormat;
    // What a per-point legend entry shows (label content bits); 0: the
    // series kind's default.
    int m_nDataLabelContent;
    DAROChartFormatDataLabel m_dataLabelFormat;
    DAROChartDataPointTextOptions m_textOptions;
    int m_nCurveType;  // -1 not set; 0 no line
    double m_dbl3DLineWidth;
    double m_dblOpacity;  // outside 0..1: the theme's

    // The fill a series is drawn with, at the given opacity. The fill may be
    // the theme's brush, which every series of its colour shares, so the
    // opacity goes on a copy of it kept here.
    const CZaraBrush& FillAtOpacity(const CZaraBrush& brFill, double dblOpacity);
    BOOL HasOwnOpacity() const { return m_dblOpacity >= 0.0 && m_dblOpacity <= 1.0; }

    DAROChartFormatSeries();
    DAROChartFormatSeries(const DAROChartFormatSeries& src);
    virtual ~DAROChartFormatSeries() {}
    DAROChartFormatSeries& operator=(const DAROChartFormatSeries& src)
    {
        CopyFrom(src);
        return *this;
    }

    void CopyFrom(const DAROChartFormatSeries& src);
    // The marker's shape, shown flag and size and the shadow stay.
    void Reset();
    virtual void SetScaleRatio(const CZaraSize& sizeRatio, const CZaraSize& sizeOld);

private:
    // Made again from the fill whenever it differs; never copied.
    CZaraBrush m_brOwnOpacityFill;
};
