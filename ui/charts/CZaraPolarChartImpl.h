#pragma once
// Polar charts: a closed line around the pole, or wedges from it.

#include "CZaraLineChartImpl.h"

class CZaraPolarChartImpl : public CZaraLineChartImpl {
    DECLARE_DYNCREATE(CZaraPolarChartImpl)

public:
    explicit CZaraPolarChartImpl(CZaraChartVisualObject* pChart = NULL) : CZaraLineChartImpl(pChart) {}
    int GetAxesType() const override { return AXES_POLAR; }
    // Groups of points per sector draw as wedges; otherwise the line drawing.
    void OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries) override;
};
