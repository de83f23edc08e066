#pragma once
// The horizontal category or value axis of cartesian charts (vertical in bar
// charts). Without X values in its series it counts categories 1..n, one unit
// each, labelled by the category names.

#include <afxcoll.h>

#include "CZaraChartAxis.h"

class CZaraChartAxisX : public CZaraChartAxis {
    DECLARE_DYNCREATE(CZaraChartAxisX)

public:
    // A requested interval count without limit.
    enum { NO_INTERVAL_LIMIT = 0xFFFE };

    CZaraChartAxisX() : m_nCategoryCount(0), m_bValueAxis(FALSE), m_bFormulaOnly(FALSE), m_bThinCategoriesActive(FALSE)
    {
    }
    CZaraChartAxisX(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart);

    void InitializeDefaults() override;
    void ResetState() override;
    BOOL IsLogScale() const override;
    void CalcMajorMinorUnits(CZaraGraphicsManager* pGM, int nRequestedCount = -1) override;
    void CalcMaxLabelSize(CZaraGraphicsManager* pGM) override;
    BOOL CalcMinMaxValues() override;
    void GetDisplayedLabel(double dblValue, CString& strText) const override;
    CZaraChartAxis* GetOppositeAxis() const override;
    CZaraChartAxis* GetPerpendicularAxis() const override;
    void GetPerpendicularAxes(CZaraChartAxis*& pFirst, CZaraChartAxis*& pSecond) const override;
    int GetComponentIndex() const override { return COMPONENT_X; }
    BOOL IsDisplayDataBetweenTickMarks() const override;
    int CalcNumberOfIntervals(int nRequestedCount) override;
    BOOL IsValueAxis() const override { return m_bValueAxis; }
    BOOL CanDisplayDataBetweenTickMarks() const override { return !m_bValueAxis && !m_bFormulaOnly; }

    // Value axis: a bound plain series has values of this axis' component;
    // formula only: no plain series is bound.
    void DetectValueAxis();
    // Category i + 1's text; the array grows as needed.
    void SetCategoryName(int nIndex, const CString& strName);
    int GetCategoryCount() const { return m_nCategoryCount; }
    BOOL IsFormulaOnly() const { return m_bFormulaOnly; }
    BOOL IsThinCategoriesActive() const { return m_bThinCategoriesActive; }

    CStringArray m_arCategoryNames;

protected:
    friend class CZaraChartAxisZ;

    // The series count, the largest stack group and whether any is stacked,
    // over the visible series bound to this axis.
    void ScanBoundSeries(int& nCount, int& nLargestGroup, BOOL& bStacked) const;
    // The count compares as unsigned: negative counts are no small counts.
    static BOOL IsAtMostTwo(int nCount) { return static_cast<unsigned>(nCount) <= 2u; }
    // Value axes start at 0, category axes at 1 (unfixed ends only).
    void SetNeutralRange();
    // Whether a visible series in the chart's slot is bound to this axis.
    BOOL IsBound(const CZaraChartSeries* pSeries) const;

    int m_nCategoryCount;
    BOOL m_bValueAxis;
    BOOL m_bFormulaOnly;
    BOOL m_bThinCategoriesActive;
};
