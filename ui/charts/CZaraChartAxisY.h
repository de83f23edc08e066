#pragma once
// The value axis of cartesian charts.

#include "CZaraChartAxis.h"

class CZaraChartAxisY : public CZaraChartAxis {
    DECLARE_DYNCREATE(CZaraChartAxisY)

public:
    CZaraChartAxisY() {}
    CZaraChartAxisY(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart);

    // Nine intervals of five minor units.
    void InitializeDefaults() override;
};
