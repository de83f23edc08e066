#pragma once
// Funnel series: the largest share on top, narrowing to a neck of fixed width.

#include "CZaraChartPyramidSeries.h"

class CZaraChartFunnelSeries : public CZaraChartPyramidSeries {
    DECLARE_DYNCREATE(CZaraChartFunnelSeries)

public:
    CZaraChartFunnelSeries() { InitFunnel(); }
    CZaraChartFunnelSeries(CZaraChartVisualObject* pChart, int nCategory);

    // The pyramid's layout in the funnel's order, and the neck's size.
    void CalcScreenPositions(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram) override;
    BOOL IsFunnel() const override { return TRUE; }

    double m_dblNeckHeight = 50.0;
    int m_bNeckByValue = 0;
    int m_nNeckWidthPercent = 50;
    CZaraSize m_sizeNeck;

private:
    void InitFunnel();
};
