#pragma once
// 3-D line charts.

#include "CZaraLineChartImpl.h"

class CZaraLineChart3DImpl : public CZaraLineChartImpl {
    DECLARE_DYNCREATE(CZaraLineChart3DImpl)

public:
    explicit CZaraLineChart3DImpl(CZaraChartVisualObject* pChart = NULL) : CZaraLineChartImpl(pChart) {}
};
