#pragma once
// 3-D column and bar charts.

#include "CZaraBarChartImpl.h"

class CZaraBarChart3DImpl : public CZaraBarChartImpl {
    DECLARE_DYNCREATE(CZaraBarChart3DImpl)

public:
    explicit CZaraBarChart3DImpl(CZaraChartVisualObject* pChart = NULL) : CZaraBarChartImpl(pChart) {}
    // Every series' sides at once, with the walls.
    void OnDrawDiagram(CZaraGraphicsManager* /*pGM*/, const CZaraRect& /*rectDiagram*/,
                       CZaraChartSeries* /*pSeries*/) override
    {
        DrawSides3D();
    }
};
