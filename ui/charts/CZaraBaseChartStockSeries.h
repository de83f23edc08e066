#pragma once
// The series of one stock price; the base of the stock series and the class of
// its three children (high, low and close).

#include "CZaraBaseChartMultiSeries.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartStockData.h"

class CZaraChartStockSeries;

class CZaraBaseChartStockSeries : public CZaraBaseChartMultiSeries {
    DECLARE_DYNCREATE(CZaraBaseChartStockSeries)

public:
    // Which price a series carries.
    enum { PRICE_NONE = 0, PRICE_OPEN = 1, PRICE_HIGH = 2, PRICE_LOW = 3, PRICE_CLOSE = 4 };

    CZaraBaseChartStockSeries() : CZaraBaseChartStockSeries(NULL, 0) {}
    CZaraBaseChartStockSeries(CZaraChartVisualObject* pChart, int nStockKind);

    // A copy of the record at the index.
    virtual CZaraChartStockData GetStockData(int nIndex);
    // The main series' records (a child's parent's).
    virtual CArray<CZaraChartStockData, const CZaraChartStockData&>& GetStockDataArray();

    // Record mode: while the main series holds records every series reads
    // its prices from them.
    BOOL IsStockRecordMode() const;
    // Records are the stock series' compact form.
    BOOL IsCompact() const override { return IsStockRecordMode(); }
    int GetDataPointCount() const override;
    CZaraChartValue GetDataPointValue(int nIndex, int nComponent) const override;
    // In record mode a scratch point refilled for the index.
    CZaraChartDataPoint* GetDataPointAt(int nIndex) const override;

    BOOL m_bIsStockMain = FALSE;
    int m_nStockKind;
    int m_nPriceComponent = PRICE_NONE;
    CZaraChartStockSeries* m_pStockParent = NULL;

protected:
    CArray<CZaraChartStockData, const CZaraChartStockData&> m_arStockRecords;
};
