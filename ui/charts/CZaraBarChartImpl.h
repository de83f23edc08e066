#pragma once
// Column and bar charts.

#include "CZaraBaseChartImpl.h"

class CZaraBarChartImpl : public CZaraBaseChartImpl {
    DECLARE_DYNCREATE(CZaraBarChartImpl)

public:
    explicit CZaraBarChartImpl(CZaraChartVisualObject* pChart = NULL) : CZaraBaseChartImpl(pChart) {}
    int GetAxesType() const override { return AXES_CARTESIAN; }
};
