#pragma once
// Area charts.

#include "CZaraBaseChartImpl.h"

class CZaraAreaChartImpl : public CZaraBaseChartImpl {
    DECLARE_DYNCREATE(CZaraAreaChartImpl)

public:
    explicit CZaraAreaChartImpl(CZaraChartVisualObject* pChart = NULL) : CZaraBaseChartImpl(pChart) {}
    int GetAxesType() const override { return AXES_CARTESIAN; }
    // Legend keys: 28 x 9 rectangles in the area look.

    CZaraSize GetLegendKeySize(CZaraChartSeries* pSeries, int nDataPointIndex) const override;
    CZaraSize GetLegendKeySizeFormat(const DAROChartLegendCellFormat& format, CZaraChartSeries* pSeries) const override;
    void DrawLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey, const DAROChartFormatSeries& format,
                       CZaraChartSeries* pSeries, int nIndex) override;
    void DrawLegendKeyFormat(CZaraGraphicsManager* pGM, const CZaraRect& rectKey, const DAROChartLegendCellFormat& format,
                             CZaraChartSeries* pSeries, int nIndex) override;

    // The region between the points and the base line at the origin (a
    // stacked or range area: between its upper and lower edges), outlined
    // along its upper edge.
    void OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries) override;
    // No error bar stands in a break of the series.
    void OnDrawErrorBars(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries) override
    {
        DrawErrorBarsByRuns(pGM, rectDiagram, pSeries);
    }
    // With exactly two points each spans from its value to its other end.
    void CalcDataPointScreenRect(CZaraChartDataPoint* pPoint, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries,
                                 int nIndex) override;
};
