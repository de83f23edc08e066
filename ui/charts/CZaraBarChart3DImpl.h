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
    // The flat bar extruded into a box of the series' depth row; the point's
    // rectangle becomes the screen bounds of the box's face toward the viewer.
    void CalcDataPointScreenRect(CZaraChartDataPoint* pPoint, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries,
                                 int nIndex) override;
    // The value point carried onto the screen.
    CZaraPoint GetDataLabelAnchor(CZaraChartDataPoint* pPoint, CZaraChartSeries* pSeries, int nIndex) override;
};
