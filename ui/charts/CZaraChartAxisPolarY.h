#pragma once
// The radial value axis of polar charts.

#include "CZaraChartAxisY.h"

class CZaraChartAxisPolarY : public CZaraChartAxisY {
    DECLARE_DYNCREATE(CZaraChartAxisPolarY)

public:
    CZaraChartAxisPolarY() {}
    CZaraChartAxisPolarY(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart);
};
