#pragma once
// Pyramid series: every point a layer of its own colour and legend entry.

#include "CZaraChartPercentSeries.h"

class CZaraChartPyramidSeries : public CZaraChartPercentSeries {
    DECLARE_DYNCREATE(CZaraChartPyramidSeries)

public:
    CZaraChartPyramidSeries() { InitPyramid(); }
    CZaraChartPyramidSeries(CZaraChartVisualObject* pChart, int nCategory);

    // Set: the series places its labels itself and the chart arranges none.
    BOOL m_bOwnLabelArrangement = FALSE;

protected:
    void InitPyramid()
    {
        m_bLegendPerDataPoint = TRUE;
        m_bColorEachDataPoint = TRUE;
    }
};
