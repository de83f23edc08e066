#pragma once
// Column and bar charts.

#include "CZaraBaseChartImpl.h"

class CZaraChartAxis;
class CZaraChartBarSeries;

class CZaraBarChartImpl : public CZaraBaseChartImpl {
    DECLARE_DYNCREATE(CZaraBarChartImpl)

public:
    explicit CZaraBarChartImpl(CZaraChartVisualObject* pChart = NULL) : CZaraBaseChartImpl(pChart) {}
    int GetAxesType() const override { return AXES_CARTESIAN; }
    // Legend keys: rectangles in the bar look.
    void DrawLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey, const DAROChartFormatSeries& format,
                       CZaraChartSeries* pSeries, int nIndex) override;
    void DrawLegendKeyFormat(CZaraGraphicsManager* pGM, const CZaraRect& rectKey, const DAROChartLegendCellFormat& format,
                             CZaraChartSeries* pSeries, int nIndex) override;

    // Every bar with its area look.
    void OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries) override;
    // The bar from the base line to the value, in its place among the bars
    // side by side in the category slot.
    void CalcDataPointScreenRect(CZaraChartDataPoint* pPoint, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries,
                                 int nIndex) override;
    // Centred, inside the end, inside the base or outside the end of the bar.
    void CalcDataLabelRect(CZaraGraphicsManager* pGM, CZaraChartDataPoint* pPoint, const CZaraRect& rectDiagram,
                           CZaraChartSeries* pSeries, int nIndex) override;
    // The middle of the bar's end.
    CZaraPoint GetDataLabelAnchor(CZaraChartDataPoint* pPoint, CZaraChartSeries* pSeries, int nIndex) override;
    // Onto the bar's centre line, where the bars of a cluster stand apart.
    CZaraPoint AlignToDataPoint(const CZaraPoint& pt, CZaraChartSeries* pSeries, int nIndex, BOOL bErrorBar) override;
    // The rectangle of a bar of thickness t at position k of c from the base f.
    virtual CZaraRect CalcBarRect(const CZaraPoint& pt, double t, int k, int c, double f, BOOL bVerticalX) const;
    // Series of categories 28 and 29 stand in reversed order.
    BOOL IsReversedBarOrder(CZaraChartBarSeries* pSeries, int nCount) const;

protected:
    // Pixels of one category slot along the X axis.
    static double GetSlotWidth(const CZaraChartAxis* pX);
};
