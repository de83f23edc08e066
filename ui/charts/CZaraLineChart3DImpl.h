#pragma once
// 3-D line charts: every shown point carries a thin slab to the next shown point.

#include "CZaraLineChartImpl.h"

class CZaraLineChart3DImpl : public CZaraLineChartImpl {
    DECLARE_DYNCREATE(CZaraLineChart3DImpl)

public:
    explicit CZaraLineChart3DImpl(CZaraChartVisualObject* pChart = NULL) : CZaraLineChartImpl(pChart) {}
    // Every series' slabs at once, with the walls.
    void OnDrawDiagram(CZaraGraphicsManager* /*pGM*/, const CZaraRect& /*rectDiagram*/,
                       CZaraChartSeries* /*pSeries*/) override
    {
        DrawSides3D();
    }
    void CalcDataPointScreenRect(CZaraChartDataPoint* pPoint, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries,
                                 int nIndex) override;
};
