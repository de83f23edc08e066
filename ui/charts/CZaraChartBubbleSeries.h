#pragma once
// Bubble series: the size component sets each marker's diameter.

#include "CZaraChartSeries.h"

class CZaraChartBubbleSeries : public CZaraChartSeries {
    DECLARE_DYNCREATE(CZaraChartBubbleSeries)

public:
    // Never compact: the values become point objects.
    void AddDataPointsCompact(const CArray<double, double>& arY, const CArray<double, double>* pX = NULL,
                              const CArray<double, double>* pSize = NULL, BOOL bRecalc = TRUE) override
    {
        AddDataPointsAsObjects(arY, pX, pSize, bRecalc);
    }
    // Screen points of a bubble: its centre, then its diameter in x and y.
    enum { SCREEN_CENTER = 0, SCREEN_DIAMETER = 1 };

    CZaraChartBubbleSeries() { InitBubble(); }
    explicit CZaraChartBubbleSeries(CZaraChartVisualObject* pChart);

    // Sizes count by their magnitude; skipped negatives not at all.
    void UpdateMinMaxValues(const CZaraChartValue& value, int nComponent, int nIndex) override;
    // Centres, and diameters up to 0.95 of the smaller axis unit.
    void CalcScreenPositions(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram) override;
    BOOL IsDataPointLegendEntryVisible(int nIndex) const override;
    // The bounds are the bubble; its marker size is its diameter, kept by
    // the drawing, and widens nothing.
    CZaraSize GetDataPointHitMargin(const DAROChartFormatMarker& marker) const override;
    BOOL IsXRangeFiltered() const override { return FALSE; }
    int GetDefaultGradientType() const override { return 8; }
    int GetDefaultDataPointLegendContent() const override { return 0x002; }
    BOOL IsSkipNegativeValues() const override { return m_bSkipNegativeValues; }
    // Revealing moves the bubbles along X; growing swells their sizes.
    int GetDefaultAnimatedComponent(int nStyle) const override
    {
        return nStyle == 4 || nStyle == 5 ? CZaraChartValue::COMPONENT_X : CZaraChartValue::COMPONENT_SIZE;
    }

    double m_dblBubbleScale;

protected:
    // Growing and revealing both scale values, flat or not.
    void OnAnimationValueChanged(double dblOldValue, double dblNewValue) override;

private:
    void InitBubble();
    BOOL IsSkippedSize(const CZaraChartValue& size) const
    {
        return IsSkipNegativeValues() && !size.IsEmpty() && size.GetValue() < 0.0;
    }
};
