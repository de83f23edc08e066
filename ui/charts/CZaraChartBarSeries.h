#pragma once
// Column and bar series (2-D and 3-D).

#include "CZaraChartSeries.h"

class CZaraChartBarSeries : public CZaraChartSeries {
    DECLARE_DYNCREATE(CZaraChartBarSeries)

public:
    int GetDefaultDataPointLegendContent() const override { return 0x002; }
    // A range bar grows in its size component.
    int GetDefaultAnimatedComponent(int nStyle) const override
    {
        return m_nSeriesType == TYPE_RANGE ? 3 : CZaraChartSeries::GetDefaultAnimatedComponent(nStyle);
    }
    CZaraChartBarSeries() { InitBar(); }
    CZaraChartBarSeries(CZaraChartVisualObject* pChart, int nCategory, int nSeriesType);

    int GetDefaultGradientType() const override;
    // The base copy, then the bar's own width and offset (not the group count,
    // which the chart works out again).
    void CopyFrom(const CZaraChartSeries& src) override;
    using CZaraChartSeries::CopyFrom;
    // The X axis stands upright for horizontal bars, the Y axis for columns.
    void SetRelatedAxis(CZaraChartAxis* pAxis, int nKind) override;
    // 280 on a vertical X axis, else 350.
    int GetDefaultShadowAngle() const override;
    // The number of bars side by side in a category slot: the stack groups of
    // the stacked bar series on this X axis, or its other bar series.
    virtual void RecalcBarGroupCount();
    int GetBarGroupCount() const { return m_nBarGroupCount; }
    // The X axis' gap between groups and overlap of neighbours, in percent.
    int GetGapWidthPercent() const;
    int GetOverlapPercent() const;

    BOOL m_bCustomBarWidth;  // a width of its own, outside the side-by-side order
    int m_nCustomBarWidthPercent;
    BOOL m_bBarOffset;  // an offset of its own, outside the side-by-side order
    int m_nBarOffsetPercent;

protected:
    void InitBar();

    int m_nBarGroupCount;
};
