#pragma once
// One axis of a chart: its place, its scale and displayed range, and the
// fixed-range and zoom state. The chart owns its axes by identifier.

#include <afx.h>
#include <cfloat>

class CZaraChartSeries;
class CZaraChartVisualObject;

class CZaraChartAxis : public CObject {
    DECLARE_DYNCREATE(CZaraChartAxis)

public:
    // Position codes.
    enum {
        POSITION_PRIMARY_VERTICAL = 0,
        POSITION_PRIMARY_HORIZONTAL = 1,
        POSITION_SECONDARY_VERTICAL = 2,
        POSITION_SECONDARY_HORIZONTAL = 3,
        POSITION_DEPTH = 4,
        POSITION_SECONDARY_DEPTH = 5
    };
    // Crossing types.
    enum { CROSS_AUTO = 0, CROSS_MAXIMUM = 1, CROSS_MINIMUM = 2, CROSS_VALUE = 3 };

    CZaraChartAxis();
    CZaraChartAxis(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart);
    ~CZaraChartAxis() override {}

    CZaraChartAxis(const CZaraChartAxis&) = delete;
    CZaraChartAxis& operator=(const CZaraChartAxis&) = delete;

    // Only while no position is set.
    void SetAxisDefaultPosition(int nPositionCode);
    virtual void InitializeDefaults();
    virtual void SetVertical(BOOL bVertical) { m_bIsVertical = bVertical; }
    virtual BOOL IsVertical() const { return m_bIsVertical; }

    virtual BOOL CanZoom() const { return m_bEnableZoom && !m_bLogarithmic; }
    virtual BOOL CanScroll() const { return m_bEnableScroll && !m_bLogarithmic; }
    // TRUE when both ends are fixed afterwards.
    virtual BOOL SetFixedMinimumDisplayValue(double dblValue, BOOL bByZoom = FALSE);
    virtual BOOL SetFixedMaximumDisplayValue(double dblValue, BOOL bByZoom = FALSE);
    virtual BOOL IsFixedDisplayRange() const { return m_bFixedDisplayRange; }
    virtual BOOL IsFixedMinimumDisplayValue() const { return m_bFixedMinimum; }
    virtual BOOL IsFixedMaximumDisplayValue() const { return m_bFixedMaximum; }
    void SaveRangeState();
    void RestoreRangeState();
    BOOL IsRangeSaved() const { return m_bRangeSaved; }

    int GetAxisID() const { return m_nAxisID; }
    void SetAxisID(int nID) { m_nAxisID = nID; }
    int GetPositionCode() const { return m_nPositionCode; }
    CZaraChartVisualObject* GetChart() const { return m_pChart; }
    void SetChart(CZaraChartVisualObject* pChart) { m_pChart = pChart; }
    BOOL IsOppositeSide() const { return m_bOppositeSide; }
    BOOL IsMajorGridVisible() const { return m_bShowMajorGrid; }
    int GetCrossType() const { return m_nCrossType; }
    double GetMinValue() const { return m_dblMinValue; }
    double GetMaxValue() const { return m_dblMaxValue; }
    double GetMinDisplayedValue() const { return m_dblMinDisplayedValue; }
    double GetMaxDisplayedValue() const { return m_dblMaxDisplayedValue; }
    double GetScrollMinimum() const { return m_dblScrollMin; }
    double GetScrollMaximum() const { return m_dblScrollMax; }
    void SetScrollRange(double dblMin, double dblMax)
    {
        m_dblScrollMin = dblMin;
        m_dblScrollMax = dblMax;
    }
    void EnableZoom(BOOL bEnable) { m_bEnableZoom = bEnable; }
    void EnableScroll(BOOL bEnable) { m_bEnableScroll = bEnable; }
    void SetLogarithmic(BOOL bSet) { m_bLogarithmic = bSet; }
    BOOL IsLogarithmic() const { return m_bLogarithmic; }
    CZaraChartSeries* GetIndexedSeries() const { return m_pIndexedSeries; }
    void SetIndexedSeries(CZaraChartSeries* pSeries) { m_pIndexedSeries = pSeries; }

protected:
    // The fixed end; bMaximum picks the maximum variant.
    BOOL SetFixedEnd(double dblValue, BOOL bByZoom, BOOL bMaximum);

    int m_nAxisID;
    int m_nPositionCode;
    int m_nCrossType;
    BOOL m_bShowMajorGrid;
    BOOL m_bLogarithmic;
    double m_dblMaxDisplayedValue;
    double m_dblMinDisplayedValue;
    CZaraChartSeries* m_pIndexedSeries;
    BOOL m_bIsVertical;
    BOOL m_bFixedDisplayRange;
    BOOL m_bFixedMinimum;
    BOOL m_bFixedMaximum;
    int m_nFixedIntervalWidth;
    int m_nLabelStep;
    BOOL m_bOppositeSide;
    double m_dblMinValue;
    double m_dblMaxValue;
    // Saved by SaveRangeState.
    BOOL m_bSavedFixedDisplayRange;
    BOOL m_bSavedFixedMinimum;
    BOOL m_bSavedFixedMaximum;
    double m_dblSavedMinValue;
    double m_dblSavedMaxValue;
    double m_dblSavedMinDisplayedValue;
    double m_dblSavedMaxDisplayedValue;
    int m_nSavedFixedIntervalWidth;
    int m_nSavedLabelStep;
    BOOL m_bRangeSaved;
    BOOL m_bEnableZoom;
    BOOL m_bEnableScroll;
    double m_dblScrollMin;
    double m_dblScrollMax;
    CZaraChartVisualObject* m_pChart;
};
