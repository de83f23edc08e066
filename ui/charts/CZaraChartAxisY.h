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
    int GetDefaultIntervalCount() const override;
    BOOL CanDisplayDataBetweenTickMarks() const override { return FALSE; }
    int CalcNumberOfIntervals(int nRequestedCount) override;
    // A percent chart whose columns reach past 80 shows exactly 0..100 (or -100..100).
    BOOL CalcMinMaxValues() override;
    void GetDisplayedLabel(double dblValue, CString& strText) const override;
    CZaraChartAxis* GetOppositeAxis() const override;
    CZaraChartAxis* GetPerpendicularAxis() const override;
    void GetPerpendicularAxes(CZaraChartAxis*& pFirst, CZaraChartAxis*& pSecond) const override;
};
