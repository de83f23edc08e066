#pragma once
// Bubble charts.

#include "CZaraBaseChartImpl.h"

class CZaraBubbleChartImpl : public CZaraBaseChartImpl {
    DECLARE_DYNCREATE(CZaraBubbleChartImpl)

public:
    explicit CZaraBubbleChartImpl(CZaraChartVisualObject* pChart = NULL) : CZaraBaseChartImpl(pChart) {}
    int GetAxesType() const override { return AXES_CARTESIAN; }
};
