#pragma once
// Pie series: every point a slice of its own colour and legend entry.

#include "CZaraChartPercentSeries.h"

class CZaraChartPieSeries : public CZaraChartPercentSeries {
    DECLARE_DYNCREATE(CZaraChartPieSeries)

public:
    BOOL IsSkipNegativeValues() const override { return m_bSkipNegativeValues; }
    // Slices sweep round from the start angle.
    int GetDefaultAnimationStyle() const override { return 4; }
    // Slices have no shadow pass.
    BOOL IsShadowEnabled() const override { return FALSE; }
    // Screen points a slice keeps.
    enum {
        SCREEN_START = 0,   // the outer edge at the start angle
        SCREEN_END = 1,     // the outer edge at the end angle
        SCREEN_ANGLES = 2,  // x start, y finish, radians clockwise from 12 o'clock
        SCREEN_RADII = 3,
        SCREEN_CENTER = 4,  // the slice's centre, moved out by its offset
        SCREEN_HEIGHT = 5,
        SCREEN_PIE_CENTER = 6
    };
    // Value components the layout writes into each point.
    enum { COMPONENT_PERCENT = 6, COMPONENT_GROUP_SUM = 8, COMPONENT_GROUP_PERCENT = 9 };

    CZaraChartPieSeries() { InitPie(); }
    CZaraChartPieSeries(CZaraChartVisualObject* pChart, int nCategory);

    // The pie layout: percentages, the pie rectangle in the cell, radii and
    // every slice's angles, stored as the points' screen points.
    void CalcScreenPositions(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram) override;
    // Component 1 reads as the percentage.
    CZaraChartValue GetDataPointValue(int nIndex, int nComponent) const override;
    // The grouped slice's label and category: the group's texts.
    BOOL FormatDataLabel(int nIndex, int nContent, CString& strText) const override;
    CString GetDataPointCategory(int nIndex) const override;
    // The grouped slice's tooltip title is the group's text.
    BOOL GetOwnToolTipTitle(int nIndex, CString& strTitle) const override;
    LPCWSTR GetDefaultToolTipTitle() const override { return L"Pie Series"; }
    // The slice (ring, for a doughnut) under the point.
    BOOL HitTestDataPoint(const CZaraPoint& pt, DAROChartHitResult* pHit) override;
    // The cell and title, widened by every slice as laid out (moved out, with
    // its 3-D side or torus tube).
    CZaraRect GetBoundsRect() override;
    int GetDefaultGradientType() const override { return 3; }
    // A skipped negative value has no slice and no legend entry.
    BOOL IsDataPointLegendEntryVisible(int nIndex) const override;
    // Only the values pass to a series of another kind; merged small points
    // get their legend entries back.
    void PrepareCategoryChange(int nCategory) override;

    virtual double GetPieOffset() const { return IsNestedDoughnut() ? 0.0 : m_dblPieOffset; }
    // Value component 3 of the point: how far its slice moves out.
    virtual double GetDataPointOffset(int nIndex) const;
    virtual int GetHolePercent() const { return 0; }
    virtual void AdjustRingRadii(double& /*rx*/, double& /*ry*/) const {}
    // The room of the pie in the cell: less the outside labels, or a margin.
    virtual void GetPieRect(CZaraRect& rectPie, const CZaraRect& rect, BOOL bOutsideLabels, double dblLabels) const;

    double m_dblPieOffset;
    int m_nStartAngle;  // degrees clockwise from 12 o'clock
    double m_dblTiltAngle;
    int m_nHeightPercent;
    int m_bStretch;
    // Values below the threshold (percent of the total) drawn as one slice.
    int m_bGroupSmallValues;
    // The grouped slice stands for the small points in the legend too.
    int m_bMergeGroupedPoints;
    double m_dblGroupThreshold;
    CString m_strGroupLabel;
    CString m_strGroupCategory;
    int m_nGroupIndex;  // the point carrying the grouped slice; -1: none

protected:
    void InitPie()
    {
        m_bLegendPerDataPoint = TRUE;
        m_bColorEachDataPoint = TRUE;
        m_formatSeries.m_nDataLabelContent = 0x002;
        m_nGradientType = 3;
        m_dblPieOffset = 0.0;
        m_nStartAngle = 0;
        m_dblTiltAngle = 45.0;
        m_nHeightPercent = 100;
        m_bStretch = 0;
        m_bGroupSmallValues = 0;
        m_bMergeGroupedPoints = 0;
        m_dblGroupThreshold = 0.0;
        m_nGroupIndex = -1;
        // Outside the slice, with the category and the share.
        DAROChartDataLabelOptions& options = m_formatSeries.m_dataLabelFormat.m_options;
        options.m_nPosition = 4;
        options.m_nContent = 0x00A;
        options.m_dblDistance = 20.0;
        options.m_bLeaderLine = FALSE;
    }
    BOOL IsGroupingOn() const { return m_bGroupSmallValues && m_dblGroupThreshold > 0.0; }
    // The grouped slice's own text: its label, else "(< n%)" without a category.
    CString GetGroupText() const;
    // The point's own value (no remapping) where it has one.
    BOOL IsUsable(int nIndex) const;

    // Growing, sweeping and sliding pies read the progress in their layout,
    // so every step lays the chart out again.
    void OnAnimationValueChanged(double dblOldValue, double dblNewValue) override;
    void OnAnimationFinished() override;
};
