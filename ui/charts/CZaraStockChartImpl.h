#pragma once
// Stock charts; the stock series makes it.

#include "CZaraLineChartImpl.h"

class CZaraStockChartImpl : public CZaraLineChartImpl {
    DECLARE_DYNCREATE(CZaraStockChartImpl)

public:
    explicit CZaraStockChartImpl(CZaraChartVisualObject* pChart = NULL) : CZaraLineChartImpl(pChart) {}
};
