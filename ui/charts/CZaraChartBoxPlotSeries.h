#pragma once
// Box plot series: the centre line's values; four children carry the box,
// the whiskers (ranges), a marker value and the notch (a range).

#include "CZaraBaseChartMultiSeries.h"

class CZaraChartBoxPlotSeries : public CZaraBaseChartMultiSeries {
    DECLARE_DYNCREATE(CZaraChartBoxPlotSeries)

public:
    int GetDefaultDataPointLegendContent() const override { return 0x002; }
    // As the bar series: 280 on a vertical X axis, else 350.
    int GetDefaultShadowAngle() const override
    {
        return m_pAxisX != NULL && m_pAxisX->IsVertical() ? 280 : 350;
    }
    enum { CHILD_BOX = 0, CHILD_WHISKERS = 1, CHILD_MARKER = 2, CHILD_NOTCH = 3 };

    CZaraChartBoxPlotSeries() { InitBoxPlot(); }
    explicit CZaraChartBoxPlotSeries(CZaraChartVisualObject* pChart);

    // Box plot series standing side by side in a slot, counted like bars.
    virtual void RecalcBarGroupCount();
    int GetBarGroupCount() const { return m_nBarGroupCount; }
    // The group count is fresh for every layout.
    void OnCalcLayout(CZaraGraphicsManager* /*pGM*/) override { RecalcBarGroupCount(); }
    int GetGapWidthPercent() const;
    int GetOverlapPercent() const;
    // One item: the centre value here, the box, whisker and notch ranges from
    // low to high and the marker value in the children (empty values skip
    // the marker and the notch).
    int AddBoxPlotData(double dblCentre, double dblBoxLow, double dblBoxHigh, double dblWhiskerLow,
                       double dblWhiskerHigh, const CZaraChartValue& marker = CZaraChartValue(),
                       const CZaraChartValue& notchLow = CZaraChartValue(),
                       const CZaraChartValue& notchHigh = CZaraChartValue());

    BOOL m_bCustomBarWidth;
    int m_nCustomBarWidthPercent;
    BOOL m_bBarOffset;
    int m_nBarOffsetPercent;
    int m_nWhiskerCapPercent;
    int m_nNotchDepthPercent;

protected:
    int m_nBarGroupCount;

private:
    void InitBoxPlot();
};
