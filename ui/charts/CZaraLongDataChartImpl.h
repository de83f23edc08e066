#pragma once
// Long data and historical line charts.

#include "CZaraBaseChartImpl.h"

class CZaraLongDataChartImpl : public CZaraBaseChartImpl {
    DECLARE_DYNCREATE(CZaraLongDataChartImpl)

public:
    explicit CZaraLongDataChartImpl(CZaraChartVisualObject* pChart = NULL) : CZaraBaseChartImpl(pChart) {}
    int GetAxesType() const override { return AXES_CARTESIAN; }
};
