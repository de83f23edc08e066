#pragma once
// Stock charts: price bars and candles drawn item by item from the four price
// series; the line kinds go to the line drawing.

#include "CZaraLineChartImpl.h"

class CZaraBrush;
class CZaraChartStockSeries;
struct DAROChartFormatArea;
struct DAROChartFormatLine;

class CZaraStockChartImpl : public CZaraLineChartImpl {
    DECLARE_DYNCREATE(CZaraStockChartImpl)

public:
    explicit CZaraStockChartImpl(CZaraChartVisualObject* pChart = NULL) : CZaraLineChartImpl(pChart) {}

    // 20 x 20 (scaled) for bars and candles.
    CZaraSize GetLegendKeySize(CZaraChartSeries* pSeries, int nDataPointIndex) const override;
    CZaraSize GetLegendKeySizeFormat(const DAROChartLegendCellFormat& format, CZaraChartSeries* pSeries) const override;
    // A rising item in the key rectangle.
    void DrawLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey, const DAROChartFormatSeries& format,
                       CZaraChartSeries* pSeries, int nIndex) override;
    // A cell's key from its key format: the same rising item in the key's
    // fill and line.
    void DrawLegendKeyFormat(CZaraGraphicsManager* pGM, const CZaraRect& rectKey, const DAROChartLegendCellFormat& format,
                             CZaraChartSeries* pSeries, int nIndex) override;
    void OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries) override;
    // The rectangle of a price bar or candle, from its high to its low; the
    // line kinds' points as a line's.
    void CalcDataPointScreenRect(CZaraChartDataPoint* pPoint, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries,
                                 int nIndex) override;

    // One item from its four points (open, high, low, close), h half its width.
    virtual void OnDrawStockItem(CZaraGraphicsManager* pGM, CZaraChartDataPoint* arPoints[4],
                                 CZaraChartStockSeries* pSeries, int nIndex, double h, BOOL bVerticalX);
    virtual void OnDrawPriceBar(CZaraGraphicsManager* pGM, const CZaraPoint& ptOpen, const CZaraPoint& ptHigh,
                                const CZaraPoint& ptLow, const CZaraPoint& ptClose, const CZaraPoint& ptOpenTick,
                                const CZaraPoint& ptCloseTick, const DAROChartFormatLine& line,
                                CZaraChartStockSeries* pSeries, int nIndex, BOOL bRising);
    virtual void OnDrawCandle(CZaraGraphicsManager* pGM, const CZaraPoint& ptHigh, const CZaraPoint& ptLow,
                              const CZaraRect& rectBody, const DAROChartFormatLine& outline,
                              const DAROChartFormatArea& fill, CZaraChartStockSeries* pSeries, int nIndex,
                              BOOL bRising);
    // The legend-key forms, in a key format's brushes.
    virtual void OnDrawCandleKey(CZaraGraphicsManager* pGM, const CZaraPoint& ptHigh, const CZaraPoint& ptLow,
                                 const CZaraRect& rectBody, const CZaraBrush& fill, const DAROChartFormatLine& line);
    virtual void OnDrawPriceBarKey(CZaraGraphicsManager* pGM, const CZaraPoint& ptOpen, const CZaraPoint& ptHigh,
                                   const CZaraPoint& ptLow, const CZaraPoint& ptClose, const CZaraPoint& ptOpenTick,
                                   const CZaraPoint& ptCloseTick, const DAROChartFormatLine& line);
};
