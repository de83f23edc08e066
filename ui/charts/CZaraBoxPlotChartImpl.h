#pragma once
// Box plot charts.

#include "CZaraBaseChartImpl.h"

class CZaraBoxPlotChartImpl : public CZaraBaseChartImpl {
    DECLARE_DYNCREATE(CZaraBoxPlotChartImpl)

public:
    explicit CZaraBoxPlotChartImpl(CZaraChartVisualObject* pChart = NULL) : CZaraBaseChartImpl(pChart) {}
    int GetAxesType() const override { return AXES_CARTESIAN; }
};
