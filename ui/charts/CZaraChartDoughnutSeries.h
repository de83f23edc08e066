#pragma once
// Doughnut series: a pie with a hole.

#include "CZaraChartPieSeries.h"

class CZaraChartDoughnutSeries : public CZaraChartPieSeries {
    DECLARE_DYNCREATE(CZaraChartDoughnutSeries)

public:
    CZaraChartDoughnutSeries() {}
    CZaraChartDoughnutSeries(CZaraChartVisualObject* pChart, int nCategory);
    // Radius of the hole in percent of the ring's outer radius.
    int m_nHolePercent = 50;
};
