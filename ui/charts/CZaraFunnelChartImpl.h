/*
 * Declares the funnel's drawing on top of the pyramid's: OnDrawDiagram calls the overridable
 * OnDrawFunnelSegment for each segment, and GetDataLabelAnchor uses CalcEdgePoints for outside
 * labels.
 */
#pragma once
// Funnel charts.

#include "CZaraPyramidChartImpl.h"

class CZaraFunnelChartImpl : public CZaraPyramidChartImpl {
    DECLARE_DYNCREATE(CZaraFunnelChartImpl)

public:
    explicit CZaraFunnelChartImpl(CZaraChartVisualObject* pChart = NULL, BOOL b3D = FALSE)
        : CZaraPyramidChartImpl(pChart, b3D)
    {
    }

    // The segments from the bottom of the body up, each a funnel segment.
    void OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries) override;
    CZaraPoint GetDataLabelAnchor(CZaraChartDataPoint* pPoint, CZaraChartSeries* pSeries, int nIndex) override;
    virtual void OnDrawFunnelSegment(CZaraGraphicsManager* pGM, CZaraChartSeries* pSeries, int nIndex);

    // Works from its arguments alone; t and b are measured down from the top of rectBody.
    static void CalcEdgePoints(const CZaraRect& rectBody, double dblDepth, CZaraSize sizeNeck, double t, double b,
                               CZaraPoint& ptLeft, CZaraPoint& ptRight);
};
