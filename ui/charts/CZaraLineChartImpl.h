#pragma once
// Line charts, and every category without an implementation of its own.

#include "CZaraBaseChartImpl.h"
#include "CZaraPointsArray.h"

class CZaraChartDataPoint;

class CZaraLineChartImpl : public CZaraBaseChartImpl {
    DECLARE_DYNCREATE(CZaraLineChartImpl)

public:
    explicit CZaraLineChartImpl(CZaraChartVisualObject* pChart = NULL) : CZaraBaseChartImpl(pChart) {}
    int GetAxesType() const override { return AXES_CARTESIAN; }
    // Legend keys: a stretch of the line (28 wide, as high as
    // the marker up to 9) with the marker in its middle; a filled line's key
    // is a rectangle in its area look.

    CZaraSize GetLegendKeySize(CZaraChartSeries* pSeries, int nDataPointIndex) const override;
    CZaraSize GetLegendKeySizeFormat(const DAROChartLegendCellFormat& format, CZaraChartSeries* pSeries) const override;
    void DrawLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey, const DAROChartFormatSeries& format,
                       CZaraChartSeries* pSeries, int nIndex) override;
    void DrawLegendKeyFormat(CZaraGraphicsManager* pGM, const CZaraRect& rectKey, const DAROChartLegendCellFormat& format,
                             CZaraChartSeries* pSeries, int nIndex) override;

    // Segments between the points of every run: straight, stepped or a
    // spline; closed and filled for a line series that asks for it.
    void OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries) override;
    // No error bar stands in a break of the series.
    void OnDrawErrorBars(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries) override
    {
        DrawErrorBarsByRuns(pGM, rectDiagram, pSeries);
    }
    // One segment from point i to point j in the look of point j.
    virtual void OnDrawLineSegment(CZaraGraphicsManager* pGM, CZaraChartSeries* pSeries, int i, int j,
                                   CZaraChartDataPoint* pPoint1, CZaraChartDataPoint* pPoint2, int nCurveType);
    // The corner of a step from pt1 to pt2.
    static CZaraPoint GetStepCornerPoint(const CZaraPoint& pt1, const CZaraPoint& pt2, BOOL bVerticalX,
                                         int nCurveType);

protected:
    // The points of the segments drawn, for the fill of a closed line.
    CZaraPointsArray m_arPoints;
};
