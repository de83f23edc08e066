#pragma once
// Bubble series: the size component sets each marker's diameter.

#include "CZaraChartSeries.h"

class CZaraChartBubbleSeries : public CZaraChartSeries {
    DECLARE_DYNCREATE(CZaraChartBubbleSeries)

public:
    // Screen points of a bubble: its centre, then its diameter in x and y.
    enum { SCREEN_CENTER = 0, SCREEN_DIAMETER = 1 };

    CZaraChartBubbleSeries() { InitBubble(); }
    explicit CZaraChartBubbleSeries(CZaraChartVisualObject* pChart);

    // Sizes count by their magnitude; skipped negatives not at all.
    void UpdateMinMaxValues(const CZaraChartValue& value, int nComponent, int nIndex) override;
    // Centres, and diameters up to 0.95 of the smaller axis unit.
    void CalcScreenPositions(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram) override;
    BOOL IsDataPointLegendEntryVisible(int nIndex) const override;
    BOOL IsXRangeFiltered() const override { return FALSE; }
    int GetDefaultGradientType() const override { return 8; }

    double m_dblBubbleScale;
    BOOL m_bSkipNegativeValues;

private:
    void InitBubble();
    BOOL IsSkippedSize(const CZaraChartValue& size) const
    {
        return m_bSkipNegativeValues && !size.IsEmpty() && size.GetValue() < 0.0;
    }
};
