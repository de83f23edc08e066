#pragma once
// Doughnut series: a pie with a hole.

#include "CZaraChartPieSeries.h"

class CZaraChartDoughnutSeries : public CZaraChartPieSeries {
    DECLARE_DYNCREATE(CZaraChartDoughnutSeries)

public:
    CZaraChartDoughnutSeries() {}
    CZaraChartDoughnutSeries(CZaraChartVisualObject* pChart, int nCategory);

    BOOL IsNestedDoughnut() const override;
    // The hole; a nested ring's hole is the ring inside it.
    int GetHolePercent() const override;
    // A nested ring takes its share of the band between the hole and the edge.
    void AdjustRingRadii(double& rx, double& ry) const override;

    // Radius of the hole in percent of the ring's outer radius.
    int m_nHolePercent = 50;
};
