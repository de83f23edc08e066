#pragma once
// Box plot charts: a box with a centre line, whiskers with caps, an optional
// notch and marker, placed side by side in the category slot like bars.

#include "CZaraBaseChartImpl.h"

class CZaraBoxPlotChartImpl : public CZaraBaseChartImpl {
    DECLARE_DYNCREATE(CZaraBoxPlotChartImpl)

public:
    explicit CZaraBoxPlotChartImpl(CZaraChartVisualObject* pChart = NULL) : CZaraBaseChartImpl(pChart) {}
    int GetAxesType() const override { return AXES_CARTESIAN; }

    // A small box plot: box, centre line, whiskers and caps.
    void DrawLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey, const DAROChartFormatSeries& format,
                       CZaraChartSeries* pSeries, int nIndex) override;
    // A format key: the rectangle in the legend cell's key fill and outline.
    void DrawLegendKeyFormat(CZaraGraphicsManager* pGM, const CZaraRect& rectKey, const DAROChartLegendCellFormat& format,
                             CZaraChartSeries* pSeries, int nIndex) override;
    void OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries) override;
    // The box's width across, the whiskers' span along the values.
    void CalcDataPointScreenRect(CZaraChartDataPoint* pPoint, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries,
                                 int nIndex) override;
    CZaraPoint GetDataLabelAnchor(CZaraChartDataPoint* /*pPoint*/, CZaraChartSeries* /*pSeries*/,
                                  int /*nIndex*/) override
    {
        return CZaraPoint();
    }

private:
    // A cap of length c across the whisker at pt.
    void DrawCap(CZaraGraphicsManager* pGM, const CZaraPoint& pt, double c, BOOL bHorizontal,
                 CZaraChartSeries* pSeries, int nIndex);
};
