#pragma once
// The depth axis of 3-D charts: a category axis over the series (or the
// stack groups) of a chart that gives each series a depth row. Its class
// record names the axis base, so a kind-of test for the X axis is FALSE for it.

#include "CZaraChartAxisX.h"

class CZaraChartAxisZ : public CZaraChartAxisX {
    DECLARE_DYNCREATE(CZaraChartAxisZ)

public:
    CZaraChartAxisZ() : m_bSeriesNamesAsLabels(FALSE) {}
    CZaraChartAxisZ(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart);

    // Only the depth settings: the X settings are in place already.
    void InitializeDefaults() override;
    BOOL IsAxisVisible() const override;
    // The depth axis keeps its state.
    void ResetState() override {}
    BOOL CalcMinMaxValues() override;
    void CalcMaxLabelSize(CZaraGraphicsManager* pGM) override;
    void GetDisplayedLabel(double dblValue, CString& strText) const override;
    CZaraChartAxis* GetPerpendicularAxis() const override;
    int GetComponentIndex() const override { return COMPONENT_Z; }
    // A depth row per series: no value range to cut.
    BOOL CanUseScaleBreaks() const override { return FALSE; }

    // On a category axis each label names the series at its position.
    BOOL m_bSeriesNamesAsLabels;
};
