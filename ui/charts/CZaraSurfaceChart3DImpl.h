#pragma once
// 3-D surface charts.

#include "CZaraBaseChartImpl.h"

class CZaraSurfaceChart3DImpl : public CZaraBaseChartImpl {
    DECLARE_DYNCREATE(CZaraSurfaceChart3DImpl)

public:
    explicit CZaraSurfaceChart3DImpl(CZaraChartVisualObject* pChart = NULL) : CZaraBaseChartImpl(pChart) {}
    int GetAxesType() const override { return AXES_CARTESIAN; }
};
