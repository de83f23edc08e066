#pragma once
// Bubble charts: every point a marker as large as its size value asks.

#include "CZaraBaseChartImpl.h"

class CZaraBubbleChartImpl : public CZaraBaseChartImpl {
    DECLARE_DYNCREATE(CZaraBubbleChartImpl)

public:
    explicit CZaraBubbleChartImpl(CZaraChartVisualObject* pChart = NULL) : CZaraBaseChartImpl(pChart) {}
    int GetAxesType() const override { return AXES_CARTESIAN; }

    // Around the bubble on a ray at the label's angle; the distance is a
    // percentage of the radius.
    void CalcDataLabelRect(CZaraGraphicsManager* pGM, CZaraChartDataPoint* pPoint, const CZaraRect& rectDiagram,
                           CZaraChartSeries* pSeries, int nIndex) override;
    // The bubbles are the markers.
    void OnDrawMarker(CZaraGraphicsManager* /*pGM*/, CZaraChartSeries* /*pSeries*/, int /*nIndex*/,
                      CZaraChartDataPoint* /*pPoint*/, const DAROChartFormatSeries& /*format*/,
                      const CZaraRect& /*rectDiagram*/) override
    {
    }
    void DrawLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey, const DAROChartFormatSeries& format,
                       CZaraChartSeries* pSeries, int nIndex) override;
    // A marker of the cell's shape, as wide and high as the key is high.
    void DrawLegendKeyFormat(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                             const DAROChartLegendCellFormat& format, CZaraChartSeries* pSeries, int nIndex) override;
    void OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries) override;
    // The centre plus and minus half the whole diameter.
    void CalcDataPointScreenRect(CZaraChartDataPoint* pPoint, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries,
                                 int nIndex) override;
};
