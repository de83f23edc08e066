#pragma once
// Stock series: the open prices, with three children for the high, low and
// close prices; drawn as price bars, candles or a line through one price.

#include "CZaraBaseChartStockSeries.h"
#include "DAROChartFormatArea.h"
#include "DAROChartFormatLine.h"

class CZaraChartStockSeries : public CZaraBaseChartStockSeries {
    DECLARE_DYNCREATE(CZaraChartStockSeries)

public:
    int GetDefaultAnimationStyle() const override { return CanAnimate() ? 4 : 1; }
    // Revealing moves the items along X; other styles scale the prices.
    int GetDefaultAnimatedComponent(int nStyle) const override
    {
        return nStyle == 4 || nStyle == 5 ? CZaraChartValue::COMPONENT_X : CZaraChartValue::COMPONENT_Y;
    }
    // Kinds of drawing.
    enum {
        KIND_BAR = 0,
        KIND_CANDLE = 1,
        KIND_LINE_OPEN = 2,
        KIND_LINE_HIGH = 3,
        KIND_LINE_LOW = 4,
        KIND_LINE_CLOSE = 5,
        KIND_LINE_CUSTOM = 6
    };
    // Children by price, and the places of the prices in an item.
    enum { CHILD_HIGH = 0, CHILD_LOW = 1, CHILD_CLOSE = 2 };
    enum { ITEM_OPEN = 0, ITEM_HIGH = 1, ITEM_LOW = 2, ITEM_CLOSE = 3 };

    typedef CZaraChartValue (*CustomValueCallback)(int nIndex, CZaraChartStockSeries* pSeries);

    CZaraChartStockSeries();
    CZaraChartStockSeries(CZaraChartVisualObject* pChart, int nStockKind);

    // NULL outside the children or for a child of another class.
    CZaraBaseChartStockSeries* GetChildStockSeries(int nIndex) const;
    // Adds one item: open here, the other prices to the children.
    int AddStockData(const CZaraChartStockData& data);
    // In the main series without records: assembled from the four series.
    CZaraChartStockData GetStockData(int nIndex) override;
    virtual CZaraChartValue GetCustomValue(int nIndex);
    // Positions of the four prices afresh, outside a layout: records are
    // placed when they are read and need nothing; points get their simple
    // positions, the children's with them. TRUE when the positions can be read.
    virtual BOOL CalcScreenPositionsIfNeeded(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram);

    BOOL HasXValues() const override { return TRUE; }
    // The range spans the low and high prices of the shown items; the
    // children's ranges are recalculated with it.
    void RecalcMinMaxValues() override;
    // X: index mode with fixed-width intervals; Y: no zero anchoring, no scrolling.
    void SetRelatedAxis(CZaraChartAxis* pAxis, int nKind) override;
    // The line kinds take their points from the series of their price.
    CZaraPoint GetDataPointScreenPoint(int nIndex, int nPoint) const override;
    BOOL FormatToolTip(int nIndex, CString& strTitle, CString& strText) const override;
    void SetScaleRatio(const CZaraSize& sizeRatio, const CZaraSize& sizeOld) override;
    // A stock item has no empty form: nothing is added (-1).
    int AddEmptyDataPointText(const CString& /*strCategory*/, int /*nUserData*/ = 0,
                              const DAROChartFormatSeries* /*pFormat*/ = NULL) override
    {
        return -1;
    }
    // In record mode an all-zero record at the X value.
    int AddDataPointXOnly(double dblX, int nUserData = 0, const DAROChartFormatSeries* pFormat = NULL) override;
    // In record mode the records are what is sized.
    void SetDataPointArraySize(int nCount) override;
    // The window never starts filled: prices arrive as whole items.
    void EnableHistoryMode(BOOL bEnable, int nSize, BOOL bFillFirst = FALSE, BOOL /*bCreatePoints*/ = FALSE,
                           double dblInitialValue = 0.0) override
    {
        CZaraBaseChartStockSeries::EnableHistoryMode(bEnable, nSize, bFillFirst, FALSE, dblInitialValue);
    }
    // The mode reaches every child; the range is not recalculated here.
    BOOL SetEmptyValueMode(int nMode, BOOL /*bRecalc*/ = TRUE) override
    {
        return CZaraBaseChartStockSeries::SetEmptyValueMode(nMode, FALSE);
    }

    int m_nBodyWidthPercent = 50;
    DAROChartFormatArea m_formatDown;
    DAROChartFormatLine m_formatDownBarLine;
    CustomValueCallback m_pfnCustomValue = NULL;

private:
    void InitStock();
};
