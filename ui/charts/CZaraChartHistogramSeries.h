#pragma once
// Histogram series.

#include "CZaraChartSeries.h"

class CZaraChartHistogramSeries : public CZaraChartSeries {
    DECLARE_DYNCREATE(CZaraChartHistogramSeries)

public:
    CZaraChartHistogramSeries()
    {
        m_nCategory = 10;
        InitHistogram();
    }
    CZaraChartHistogramSeries(CZaraChartVisualObject* pChart, int nSeriesType);

    // A base line of its own stays inside the value range.
    void ResetMinMaxValues() override;
    BOOL IsShadowEnabled() const override { return FALSE; }

    // TRUE: the lines start at the X axis' crossing; else at the base value.
    BOOL m_bBaseAtAxisCrossing;
    double m_dblBaseValue;

protected:
    void InitHistogram()
    {
        m_bBaseAtAxisCrossing = TRUE;
        m_dblBaseValue = 0.0;
        m_formatSeries.m_dataLabelFormat.m_options.m_nPosition = m_nSeriesType == TYPE_SIMPLE ? 4 : 3;
    }
};
