#pragma once
// Polar charts.

#include "CZaraLineChartImpl.h"

class CZaraPolarChartImpl : public CZaraLineChartImpl {
    DECLARE_DYNCREATE(CZaraPolarChartImpl)

public:
    explicit CZaraPolarChartImpl(CZaraChartVisualObject* pChart = NULL) : CZaraLineChartImpl(pChart) {}
    int GetAxesType() const override { return AXES_POLAR; }
};
