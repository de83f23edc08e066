#pragma once
// A series with several values per data point: one child series carries each
// extra value and follows the series in data, axes, scale and state.

#include "CZaraChartSeries.h"

class CZaraBaseChartMultiSeries : public CZaraChartSeries {
    DECLARE_DYNCREATE(CZaraBaseChartMultiSeries)

public:
    CZaraBaseChartMultiSeries() {}
    CZaraBaseChartMultiSeries(CZaraChartVisualObject* pChart, int nCategory, int nSeriesType)
        : CZaraChartSeries(pChart, nCategory, nSeriesType)
    {
    }
    ~CZaraBaseChartMultiSeries() override;

    // The series owns the child; returns its index, -1 for NULL.
    int AddChildSeries(CZaraChartSeries* pChild);
    CZaraChartSeries* GetChildSeries(int nIndex) const;
    int GetChildSeriesCount() const { return static_cast<int>(m_arChildSeries.GetSize()); }

    void RecalcMinMaxValues() override;
    void ResetMinMaxValues() override;
    void CalcScreenPositions(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram) override;
    void SetScaleRatio(const CZaraSize& sizeRatio, const CZaraSize& sizeOld) override;
    void SetRelatedAxis(CZaraChartAxis* pAxis, int nKind) override;
    // The series' own range joined with every visible child's (not along X).
    CZaraChartValue GetMinValue(int nComponent) const override { return CombineWithChildren(nComponent, FALSE); }
    CZaraChartValue GetMaxValue(int nComponent) const override { return CombineWithChildren(nComponent, TRUE); }
    // Non-finite values never widen the range.
    void UpdateMinMaxValues(const CZaraChartValue& value, int nComponent, int nIndex) override;
    // Sets the mode of the series and every child; the series alone recalculates.
    void SetEmptyValueModeAll(int nMode, BOOL bRecalc);

    // TRUE: the range follows the series type; FALSE: it is widened plainly.
    BOOL m_bFullSeriesMode = FALSE;

protected:
    CZaraChartValue CombineWithChildren(int nComponent, BOOL bMaximum) const;

    CArray<CZaraChartSeries*, CZaraChartSeries*> m_arChildSeries;
};
