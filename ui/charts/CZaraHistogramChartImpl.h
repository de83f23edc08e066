#pragma once
// Histograms.

#include "CZaraBarChartImpl.h"

class CZaraHistogramChartImpl : public CZaraBarChartImpl {
    DECLARE_DYNCREATE(CZaraHistogramChartImpl)

public:
    explicit CZaraHistogramChartImpl(CZaraChartVisualObject* pChart = NULL) : CZaraBarChartImpl(pChart) {}
    // A line through the middle of the key, in the series' line look.
    void DrawLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey, const DAROChartFormatSeries& format,
                       CZaraChartSeries* pSeries, int nIndex) override;

    // A format key: the line key in the legend cell's key line.
    void DrawLegendKeyFormat(CZaraGraphicsManager* pGM, const CZaraRect& rectKey, const DAROChartLegendCellFormat& format,
                             CZaraChartSeries* /*pSeries*/, int /*nIndex*/) override
    {
        DrawLineLegendKeyFormat(pGM, rectKey, format);
    }
    // One line per point from the base line to the value.
    void OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries) override;
    // From the base line (the X axis' crossing or the series' base value) to
    // the point, not normalised.
    void CalcDataPointScreenRect(CZaraChartDataPoint* pPoint, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries,
                                 int nIndex) override;
};
