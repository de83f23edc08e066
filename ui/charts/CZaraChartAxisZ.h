#pragma once
// The depth axis of 3-D charts. Its class record names the axis base, so a
// kind-of test for the X axis is FALSE for it.

#include "CZaraChartAxisX.h"

class CZaraChartAxisZ : public CZaraChartAxisX {
    DECLARE_DYNCREATE(CZaraChartAxisZ)

public:
    CZaraChartAxisZ() {}
    CZaraChartAxisZ(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart);

    int GetComponentIndex() const override { return COMPONENT_Z; }
    // The depth axis keeps its state.
    void ResetState() override {}
    CZaraChartAxis* GetPerpendicularAxis() const override;
};
