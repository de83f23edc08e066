#pragma once
// Area series (2-D and 3-D area charts).

#include "CZaraChartSeries.h"

class CZaraChartAreaSeries : public CZaraChartSeries {
    DECLARE_DYNCREATE(CZaraChartAreaSeries)

public:
    // 3-D areas grow; flat ones are revealed from the left.
    int GetDefaultAnimationStyle() const override { return m_nCategory == 24 ? 2 : 4; }
    CZaraChartAreaSeries() { InitArea(); }
    CZaraChartAreaSeries(CZaraChartVisualObject* pChart, int nCategory, int nSeriesType);

    // A set origin stays inside the value range of a simple area.
    void ResetMinMaxValues() override;
    // A 3-D area that is not stacked is built down to its lowest value: the
    // origin follows the lowest negative value added, set or found.
    void RecalcMinMaxValues() override;
    int AddDataPoint(CZaraChartDataPoint* pDataPoint) override;
    BOOL SetDataPointValue(int nIndex, double dblValue, int nComponent) override;
    int GetDefaultShadowAngle() const override { return 45; }
    // The value down to which a simple area is filled; empty: 0, not in the range.
    void SetOrigin(double dblValue)
    {
        m_origin = CZaraChartValue(dblValue);
        SetChartDirty();
    }
    const CZaraChartValue& GetOrigin() const { return m_origin; }

protected:
    // Lowers the origin of a 3-D area that is not stacked to a value below it.
    void LowerOrigin(double dblValue);
    void InitArea()
    {
        m_origin = CZaraChartValue();
        m_nGradientType = 3;
    }

    CZaraChartValue m_origin;
};
