#pragma once
// Area charts.

#include "CZaraBaseChartImpl.h"

class CZaraAreaChartImpl : public CZaraBaseChartImpl {
    DECLARE_DYNCREATE(CZaraAreaChartImpl)

public:
    explicit CZaraAreaChartImpl(CZaraChartVisualObject* pChart = NULL) : CZaraBaseChartImpl(pChart) {}
    int GetAxesType() const override { return AXES_CARTESIAN; }

    // The region between the points and the base line at the origin (a
    // stacked or range area: between its upper and lower edges), outlined
    // along its upper edge.
    void OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries) override;
    // With exactly two points each spans from its value to its other end.
    void CalcDataPointScreenRect(CZaraChartDataPoint* pPoint, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries,
                                 int nIndex) override;
};
