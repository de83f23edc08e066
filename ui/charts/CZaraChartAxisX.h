#pragma once
// The horizontal category or value axis of cartesian charts (vertical in bar charts).

#include "CZaraChartAxis.h"

class CZaraChartAxisX : public CZaraChartAxis {
    DECLARE_DYNCREATE(CZaraChartAxisX)

public:
    CZaraChartAxisX() {}
    CZaraChartAxisX(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart);

    int GetComponentIndex() const override { return COMPONENT_X; }
    CZaraChartAxis* GetOppositeAxis() const override;
    CZaraChartAxis* GetPerpendicularAxis() const override;
    void GetPerpendicularAxes(CZaraChartAxis*& pFirst, CZaraChartAxis*& pSecond) const override;
};
