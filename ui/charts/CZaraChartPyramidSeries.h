#pragma once
// Pyramid series: every point a layer of its own colour and legend entry, its
// height the point's share of the total.

#include "CZaraChartPercentSeries.h"

class CZaraChartPyramidSeries : public CZaraChartPercentSeries {
    DECLARE_DYNCREATE(CZaraChartPyramidSeries)

public:
    BOOL IsSkipNegativeValues() const override { return m_bSkipNegativeValues; }
    int GetDefaultAnimationStyle() const override { return CanAnimate() ? 3 : 1; }
    CZaraChartPyramidSeries() { InitPyramid(); }
    CZaraChartPyramidSeries(CZaraChartVisualObject* pChart, int nCategory);

protected:
    void InitPyramid()
    {
        m_bLegendPerDataPoint = TRUE;
        m_bColorEachDataPoint = TRUE;
        m_formatSeries.m_nDataLabelContent = 0x002;
        InitPyramidOptions();
    }

public:
    // Screen points a segment keeps.
    enum {
        SCREEN_HEIGHT = 0,       // x = y = the segment's height
        SCREEN_SPAN = 1,         // x its top, y its bottom, down from the body's top
        SCREEN_TOP_LEFT = 2,     // the body's left and top
        SCREEN_BOTTOM_RIGHT = 3  // the body's right and bottom
    };
    enum { COMPONENT_PERCENT = 6 };

    // Segment heights, then every segment's span from the top of the body.
    void CalcScreenPositions(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram) override;
    // Component 1 reads as the percentage.
    CZaraChartValue GetDataPointValue(int nIndex, int nComponent) const override;
    BOOL IsDataPointLegendEntryVisible(int nIndex) const override;
    // Only the values pass to a series of another kind.
    void PrepareCategoryChange(int /*nCategory*/) override { CutPointsToTheirValues(); }
    int GetDefaultGradientType() const override { return m_bCircularBase ? 17 : 3; }

    // Shares and heights of the usable points; the body rectangle left after
    // the room for outside labels. FALSE without a chart or a pyramid drawing.
    BOOL CalcSegmentHeights(CZaraGraphicsManager* pGM, const CZaraRect& rect, double& dblTotal, int& nCount,
                            CZaraRect& rectInner);
    // The shown points by ascending screen point nPoint.x; of equal ones the later first.
    void SortDataPointsByHeight(int nPoint, CArray<int, int>& arIndexes) const;
    // Indexes from the top of the body down.
    void GetSegmentOrder(CArray<int, int>& arIndexes) const;
    // The range hint holds the largest data label met since the last reset
    // (a new scale resets it).
    // The point has a value and is not a skipped negative.
    BOOL IsSegment(int nIndex) const;
    virtual BOOL IsFunnel() const { return FALSE; }

    // Outside labels line up at the diagram's edge; the series then places
    // them itself and the chart arranges no data labels.
    int m_bAlignLabelsToEdge;
    int m_nGap;
    int m_nDepthPercent;
    double m_dblRotation;
    int m_bCircularBase;
    int m_bSortByValue;
    int m_bReverseOrder;
    int m_nCalculatedGap;

protected:
    void InitPyramidOptions();
    // The series' cell; a growing animation raises it from the bottom.
    CZaraRect GetBodyCell();
    // Spans from the top of the body in the segment order.
    void LayoutSegments(const CZaraRect& rectInner, double& dblNeckHeight, double dblNeckLimit);
};
