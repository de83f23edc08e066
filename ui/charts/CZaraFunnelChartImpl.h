#pragma once
// Funnel charts.

#include "CZaraPyramidChartImpl.h"

class CZaraFunnelChartImpl : public CZaraPyramidChartImpl {
    DECLARE_DYNCREATE(CZaraFunnelChartImpl)

public:
    explicit CZaraFunnelChartImpl(CZaraChartVisualObject* pChart = NULL, BOOL b3D = FALSE) : CZaraPyramidChartImpl(pChart, b3D) {}
};
