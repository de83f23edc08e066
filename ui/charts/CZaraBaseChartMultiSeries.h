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
    // Sets the mode of the series and every child; the series alone
    // recalculates. FALSE when the chart was deleted as it was redrawn.
    BOOL SetEmptyValueModeAll(int nMode, BOOL bRecalc);
    BOOL SetEmptyValueMode(int nMode, BOOL bRecalc = TRUE) override { return SetEmptyValueModeAll(nMode, bRecalc); }
    // The children take the X value alone, or an empty point.
    int AddDataPointXOnly(double dblX, int nUserData = 0, const DAROChartFormatSeries* pFormat = NULL) override;
    int AddEmptyDataPointText(const CString& strCategory, int nUserData = 0,
                              const DAROChartFormatSeries* pFormat = NULL) override;
    // The children only take the flag; the series binds its X axis when its
    // range follows the series type.
    void SetIndexMode(BOOL bIndexMode) override;
    // The children follow the window without points of their own created.
    void EnableHistoryMode(BOOL bEnable, int nSize, BOOL bFillFirst = FALSE, BOOL bCreatePoints = FALSE,
                           double dblInitialValue = 0.0) override;
    // The children first, then the series.
    void SetDataPointArraySize(int nCount) override;
    // Every child first; one that declines stops the series from starting.
    BOOL StartAnimation(double dblDuration, int nStyle, int nTransition, int nComponent) override;

    // TRUE: the range follows the series type; FALSE: it is widened plainly.
    BOOL m_bFullSeriesMode = FALSE;

protected:
    CZaraChartValue CombineWithChildren(int nComponent, BOOL bMaximum) const;

    CArray<CZaraChartSeries*, CZaraChartSeries*> m_arChildSeries;
};
