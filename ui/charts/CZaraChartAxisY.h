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
    CZaraChartAxis* GetOppositeAxis() const override;
    CZaraChartAxis* GetPerpendicularAxis() const override;
    void GetPerpendicularAxes(CZaraChartAxis*& pFirst, CZaraChartAxis*& pSecond) const override;
};
