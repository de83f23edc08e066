#pragma once

#include <vector>
// Long data series: many points kept as two arrays of doubles, reduced to at
// most two screen points per pixel column before they are drawn.

#include "CZaraChartDataPoint.h"
#include "CZaraChartSeries.h"

class CZaraChartLongSeries : public CZaraChartSeries {
    DECLARE_DYNCREATE(CZaraChartLongSeries)

public:
    // Long data is drawn once, plain.
    BOOL IsShadowEnabled() const override { return FALSE; }
    BOOL CanAnimate() const override { return FALSE; }
    CZaraChartLongSeries() : m_bMidPoints(TRUE) {}
    CZaraChartLongSeries(CZaraChartVisualObject* pChart, int nInitialCapacity, int nGrowBy);
    int GetInitialCapacity() const { return m_nInitialCapacity; }
    int GetGrowBy() const { return m_nGrowBy; }

    // The reduction of the shown points to the pixel columns they cover.
    void CalcScreenPositions(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram) override;
    void GetDataPointLegendLabel(int /*nIndex*/, CString& /*strText*/) const override {}
    // Reads the point's X (else the count) and Y; the point is deleted.
    int AddDataPoint(CZaraChartDataPoint* pDataPoint) override;
    int AddDataPointY(double dblY, const DAROChartFormatSeries* pFormat = NULL, int nUserData = 0) override;
    // The text has no place here: the value is added as AddDataPointY adds it.
    int AddDataPointText(const CString& strCategory, double dblY, const DAROChartFormatSeries* pFormat = NULL,
                         int nUserData = 0) override;
    // Only the point's X (else the count) and Y are read; no copy is made.
    // They go through the value adds, which a kind of its own (the
    // historical window) takes its own way.
    int AddDataPointCopy(const CZaraChartDataPoint& point) override;
    // Every point is an X and Y pair: a point without its Y value is refused.
    int AddDataPointXOnly(double /*dblX*/, int /*nUserData*/ = 0,
                          const DAROChartFormatSeries* /*pFormat*/ = NULL) override
    {
        return -1;
    }
    int AddEmptyDataPointText(const CString& /*strCategory*/, int /*nUserData*/ = 0,
                              const DAROChartFormatSeries* /*pFormat*/ = NULL) override
    {
        return -1;
    }
    // The points have no formats of their own.
    void SetScaleRatio(const CZaraSize& sizeRatio, const CZaraSize& sizeOld) override
    {
        m_formatSeries.SetScaleRatio(sizeRatio, sizeOld);
    }
    // Y values with their X values (NULL: the running count).
    void AddDataPoints(const CArray<double, double>& arY, const CArray<double, double>* pX = NULL,
                       const CArray<double, double>* pSize = NULL, BOOL bRecalc = TRUE) override;
    // The long series keeps its own arrays: compact values are added here.
    void AddDataPointsCompact(const CArray<double, double>& arY, const CArray<double, double>* pX = NULL,
                              const CArray<double, double>* /*pSize*/ = NULL, BOOL /*bRecalc*/ = TRUE) override
    {
        AddDataPoints(arY, pX);
    }
    CZaraChartValue GetDataPointValue(int nIndex, int nComponent) const override;
    BOOL SetDataPointValue(int nIndex, double dblValue, int nComponent) override;
    int GetDataPointCount() const override { return m_nLongCount; }
    // A scratch point refilled for the index, overwritten by the next call.
    CZaraChartDataPoint* GetDataPointAt(int nIndex) const override;
    BOOL HasXValues() const override { return TRUE; }
    BOOL IsColorEachDataPoint() const override { return FALSE; }
    // There are no point objects to find, colour or name on the axis: the
    // point GetDataPointAt hands out is one scratch point for every index.
    int FindDataPointIndex(const CZaraChartDataPoint* /*pPoint*/) const override { return -1; }
    void SetColorEachDataPoint(BOOL /*bSet*/, BOOL /*bRedraw*/ = FALSE) override {}
    void FillAxisCategoryLabels() override {}
    // Values go only this way: RemoveAllDataPoints (the base's) resets the
    // ranges and leaves the pairs and their count.
    void RemoveDataPoints(int nStart, int nCount, BOOL bFreeExtra = FALSE) override;
    // The values come too: another long series' arrays, or the values of
    // the points of another kind of series.
    void CopyFrom(const CZaraChartSeries& src) override;
    using CZaraChartSeries::CopyFrom;
    // Copies the pairs aside first, so overlapping ranges are safe.
    void MoveDataPoints(int nSource, int nTarget, int nCount) override;

    virtual void SetDataPoint(double dblY, double dblX, int nIndex);
    virtual const CZaraPointsArray& GetReducedPoints() const { return m_arReducedPoints; }
    // The reduced point nearest to pt (by its column, or by distance when
    // scattered) and the axis values there.
    virtual BOOL FindNearestPoint(const CZaraPoint& pt, CZaraPoint& ptNearest, double& dblX, double& dblY) const;
    virtual BOOL IsHistorical() const { return FALSE; }

    BOOL m_bMidPoints;
    BOOL m_bScatter = FALSE;
    double m_dblPointSize = 0.0;

protected:
    // Writes the pair at the index (growing the arrays) and widens the ranges.
    void StorePair(int nIndex, double dblX, double dblY);
    void EnsureSize(int nSize);

    int m_nInitialCapacity = 0;
    int m_nGrowBy = 0;
    int m_nLongCount = 0;
    CArray<double, double> m_arLongX;
    CArray<double, double> m_arLongY;
    CZaraPointsArray m_arReducedPoints;
    std::vector<CZaraPoint> m_reducedScratch;
    mutable CZaraChartDataPoint m_scratchLongPoint;
};
