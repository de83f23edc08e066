#pragma once
// Area charts.

#include "CZaraBaseChartImpl.h"

class CZaraAreaChartImpl : public CZaraBaseChartImpl {
    DECLARE_DYNCREATE(CZaraAreaChartImpl)

public:
    explicit CZaraAreaChartImpl(CZaraChartVisualObject* pChart = NULL) : CZaraBaseChartImpl(pChart) {}
    int GetAxesType() const override { return AXES_CARTESIAN; }
};
