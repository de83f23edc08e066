#pragma once
// 3-D area charts.

#include "CZaraAreaChartImpl.h"

class CZaraAreaChart3DImpl : public CZaraAreaChartImpl {
    DECLARE_DYNCREATE(CZaraAreaChart3DImpl)

public:
    explicit CZaraAreaChart3DImpl(CZaraChartVisualObject* pChart = NULL) : CZaraAreaChartImpl(pChart) {}
};
