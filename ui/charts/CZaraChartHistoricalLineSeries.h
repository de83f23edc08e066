#pragma once
// Historical line series: a sliding window of the newest values; every new
// value enters at the right and the oldest leaves at the left, the X values
// staying 0 .. window - 1.

#include "CZaraChartLongSeries.h"

class CZaraChartHistoricalLineSeries : public CZaraChartLongSeries {
    DECLARE_DYNCREATE(CZaraChartHistoricalLineSeries)

public:
    CZaraChartHistoricalLineSeries() { CommonInit(); }
    CZaraChartHistoricalLineSeries(CZaraChartVisualObject* pChart, int nWindow, double dblValue);

    int AddDataPoint(CZaraChartDataPoint* pDataPoint) override;
    int AddDataPointY(double dblY, const DAROChartFormatSeries* pFormat = NULL, int nUserData = 0) override;
    // The value enters at the right end; X is the window's own.
    int AddDataPointXY(double dblY, double dblX, const DAROChartFormatSeries* pFormat = NULL,
                       int nUserData = 0) override;
    void AddDataPoints(const CArray<double, double>& arY, const CArray<double, double>* pX = NULL,
                       const CArray<double, double>* pSize = NULL, BOOL bRecalc = TRUE) override;
    // Refills the window.
    void RemoveAllDataPoints() override;
    // The window and its reset settings come with the values.
    void CopyFrom(const CZaraChartSeries& src) override;
    using CZaraChartLongSeries::CopyFrom;
    // The window stays whole: the places left free at its end take the reset
    // value, and values moved past its end are dropped.
    void RemoveDataPoints(int nStart, int nCount, BOOL bFreeExtra = FALSE) override;
    void MoveDataPoints(int nSource, int nTarget, int nCount) override;
    // An X axis shows the window 0 .. window - 1 at the bottom of the plot;
    // the axes follow the window.
    void SetRelatedAxis(CZaraChartAxis* pAxis, int nKind) override;
    // Bound as a whole, an X axis also steps through the window in intervals
    // of a fixed width, unless it already has fixed-width intervals.
    void SetRelatedAxes(CZaraChartAxis* pAxisX, CZaraChartAxis* pAxisY, CZaraChartAxis* pAxisZ) override;
    // A window given this way is filled afresh.
    void EnableHistoryMode(BOOL bEnable, int nSize, BOOL bFillFirst = FALSE, BOOL bCreatePoints = FALSE,
                           double dblInitialValue = 0.0) override;
    // Shifts the value in (X and the index are not used).
    void SetDataPoint(double dblY, double dblX, int nIndex) override;
    BOOL IsHistorical() const override { return TRUE; }
    virtual void AddValue(double dblValue, BOOL bRedraw = FALSE);
    double GetXStep() const override { return m_dblXStep; }

    // Sizes the window; with bFill every place takes the value.
    void ResetWindow(int nWindow, BOOL bFill, double dblValue);
    int GetWindowSize() const { return m_nWindowSize; }

    double m_dblXStep;
    double m_dblResetValue;
    BOOL m_bResetFill;

private:
    void CommonInit();
    void ShowWindowOnAxis();
    void KeepWindowWhole();

    int m_nWindowSize = 0;
};
