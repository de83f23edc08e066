#pragma once
// Ternary series: three shares (components 0, 3 and 4) placed in a triangle
// as markers; every point has its own colour and legend entry.

#include "CZaraChartLineSeries.h"

class CZaraChartTernarySeries : public CZaraChartLineSeries {
    DECLARE_DYNCREATE(CZaraChartTernarySeries)

public:
    // The category text and the three percentages.
    int GetDefaultDataPointLegendContent() const override { return 0x30A; }
    // The components of A, B and C.
    enum { COMPONENT_A = 0, COMPONENT_B = 3, COMPONENT_C = 4 };

    CZaraChartTernarySeries()
    {
        m_nCategory = 20;
        InitTernary();
    }
    explicit CZaraChartTernarySeries(CZaraChartVisualObject* pChart);

    // Plain widening whatever the type; the last component also widens the
    // percentage ranges.
    void UpdateMinMaxValues(const CZaraChartValue& value, int nComponent, int nIndex) override;
    void CalcScreenPositions(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram) override;
    // Name, category, values and percentages by the content flags (0: 778).
    BOOL FormatDataLabel(int nIndex, int nContent, CString& strText) const override;
    // The three axis titles with the percentages (or values).
    BOOL FormatToolTip(int nIndex, CString& strTitle, CString& strText) const override;
    // The three ternary axes.
    void BindDefaultAxes(BOOL bPrimary) override;
    CZaraPoint ValuesToScreenPoint(const CZaraChartValueArray& values, int nIndex) override;

    // The component's share of the point's sum in percent; 0 for a zero sum.
    double GetPercentage(int nIndex, int nComponent) const;
    void UpdatePercentMinMax(double dblPercent, int nComponent);
    CZaraChartValue GetPercentMin(int nComponent) const { return m_arPercentMin.GetAtOrEmpty(nComponent); }
    CZaraChartValue GetPercentMax(int nComponent) const { return m_arPercentMax.GetAtOrEmpty(nComponent); }

    BOOL m_bPercentToolTip;

protected:
    CZaraChartValueArray m_arPercentMin;
    CZaraChartValueArray m_arPercentMax;

private:
    void InitTernary();
    // The point format's number format, when safe, else "%.9G".
    CString GetValueFormat(int nIndex) const;
};
