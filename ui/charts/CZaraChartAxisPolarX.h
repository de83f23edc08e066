#pragma once
// The angular axis of polar charts.

#include "CZaraChartAxisX.h"

class CZaraChartAxisPolarX : public CZaraChartAxisX {
    DECLARE_DYNCREATE(CZaraChartAxisPolarX)

public:
    CZaraChartAxisPolarX() {}
    CZaraChartAxisPolarX(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart);
};
