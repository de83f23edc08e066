#pragma once
// Long data and historical line charts: the reduced points as one polyline,
// or as a scatter of small markers.

#include "CZaraBaseChartImpl.h"

class CZaraLongDataChartImpl : public CZaraBaseChartImpl {
    DECLARE_DYNCREATE(CZaraLongDataChartImpl)

public:
    explicit CZaraLongDataChartImpl(CZaraChartVisualObject* pChart = NULL) : CZaraBaseChartImpl(pChart) {}
    int GetAxesType() const override { return AXES_CARTESIAN; }

    // 28 x 9 (scaled).
    CZaraSize GetLegendKeySize(CZaraChartSeries* pSeries, int nDataPointIndex) const override;
    CZaraSize GetLegendKeySizeFormat(const DAROChartLegendCellFormat& format, CZaraChartSeries* pSeries) const override;
    // The reduction only; no work per point.
    void OnCalcScreenPositions(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram,
                               CZaraChartSeries* pSeries) override;
    void OnDrawMarkers(CZaraGraphicsManager* /*pGM*/, CZaraChartSeries* /*pSeries*/,
                       const CZaraRect& /*rectDiagram*/) override
    {
    }
    // A line through the key's middle, no wider than the key.
    void DrawLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey, const DAROChartFormatSeries& format,
                       CZaraChartSeries* pSeries, int nIndex) override;
    // A format key: the line key in the legend cell's key line.
    void DrawLegendKeyFormat(CZaraGraphicsManager* pGM, const CZaraRect& rectKey, const DAROChartLegendCellFormat& format,
                             CZaraChartSeries* /*pSeries*/, int /*nIndex*/) override
    {
        DrawLineLegendKeyFormat(pGM, rectKey, format);
    }
    void OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries) override;
    void OnDrawDataLabels(CZaraGraphicsManager* /*pGM*/, CZaraChartSeries* /*pSeries*/) override {}
};
