#pragma once
// Line charts, and every category without an implementation of its own.

#include "CZaraBaseChartImpl.h"

class CZaraLineChartImpl : public CZaraBaseChartImpl {
    DECLARE_DYNCREATE(CZaraLineChartImpl)

public:
    explicit CZaraLineChartImpl(CZaraChartVisualObject* pChart = NULL) : CZaraBaseChartImpl(pChart) {}
    int GetAxesType() const override { return AXES_CARTESIAN; }
};
