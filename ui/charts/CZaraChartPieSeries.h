#pragma once
// Pie series: every point a slice of its own colour and legend entry.

#include "CZaraChartPercentSeries.h"

class CZaraChartPieSeries : public CZaraChartPercentSeries {
    DECLARE_DYNCREATE(CZaraChartPieSeries)

public:
    CZaraChartPieSeries() { InitPie(); }
    CZaraChartPieSeries(CZaraChartVisualObject* pChart, int nCategory);

protected:
    void InitPie()
    {
        m_bLegendPerDataPoint = TRUE;
        m_bColorEachDataPoint = TRUE;
        m_nGradientType = 3;
    }
};
