#pragma once
// One of the three axes of ternary charts.

#include "CZaraChartAxis.h"

class CZaraChartTernaryAxis : public CZaraChartAxis {
    DECLARE_DYNCREATE(CZaraChartTernaryAxis)

public:
    CZaraChartTernaryAxis() {}
    CZaraChartTernaryAxis(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart);
};
