#pragma once
// The error bars of a series: at every index the first end (Y) and the second
// end (size component) that the parent series draws bars to, with caps.

#include "CZaraChartDataPoint.h"
#include "CZaraChartSeries.h"

class CZaraChartErrorBarsSeries : public CZaraChartSeries {
    DECLARE_DYNCREATE(CZaraChartErrorBarsSeries)

public:
    // Flags: which ends are drawn and whether they get caps.
    enum { BAR_SECOND_END = 1, BAR_FIRST_END = 2, BAR_CAPS = 4, BAR_DEFAULT = 7 };

    CZaraChartErrorBarsSeries();
    explicit CZaraChartErrorBarsSeries(CZaraChartVisualObject* pChart);
    BOOL IsShadowEnabled() const override { return FALSE; }

    void SetErrorBarFlags(int nFlags) { m_nErrorBarFlags = nFlags == -1 ? BAR_DEFAULT : nFlags; }
    int GetErrorBarFlags() const { return m_nErrorBarFlags; }

    // With an end flag the Y range holds only the ends.
    void UpdateMinMaxValues(const CZaraChartValue& value, int nComponent, int nIndex) override;
    // The ends are the series' own; other components the parent's.
    CZaraChartValue GetDataPointValue(int nIndex, int nComponent) const override;
    BOOL IsDataPointLegendEntryVisible(int /*nIndex*/) const override { return FALSE; }
    CZaraBaseChartImpl* CreateChartImpl(int nCategory) override;
    // The Y range from the ends again, after the parent's recalculation
    // emptied it.
    void WidenRangeByEnds();
    // The ends' screen points (first end in entry 0, second in entry 1) at the
    // parent's X, for the points the parent shows in the visible window, from
    // the displayed (animated) ends.
    void CalcScreenPositions(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram) override;
    // No end placed: every point's screen points and the common base's go.
    void ClearScreenPositions();
    // A grow step scales the drawn ends (or the animated component) by the progress.
    void ApplyAnimationProgress(double dblProgress, BOOL bFinished) override;

    int m_nErrorBarFlags;
    // When its Y value is set, every bar starts from it.
    CZaraChartDataPoint m_dataPointCommonBase;
};
