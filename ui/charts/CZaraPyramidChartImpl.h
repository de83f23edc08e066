#pragma once
// Pyramid charts, flat or with depth: the segments painted from the bottom
// up, labels beside them or inside.

#include "CZaraBaseChartImpl.h"

class CZaraBrush;
class CZaraChartPyramidSeries;

class CZaraPyramidChartImpl : public CZaraBaseChartImpl {
    DECLARE_DYNCREATE(CZaraPyramidChartImpl)

public:
    explicit CZaraPyramidChartImpl(CZaraChartVisualObject* pChart = NULL, BOOL b3D = FALSE)
        : CZaraBaseChartImpl(pChart), m_b3D(b3D)
    {
    }

    int GetAxesType() const override { return AXES_NONE; }
    void CalcDataLabelRect(CZaraGraphicsManager* pGM, CZaraChartDataPoint* pPoint, const CZaraRect& rectDiagram,
                           CZaraChartSeries* pSeries, int nIndex) override;
    // The key rectangle filled and outlined in the point's colours.
    void DrawLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey, const DAROChartFormatSeries& format,
                       CZaraChartSeries* pSeries, int nIndex) override;
    // A format key: the rectangle in the legend cell's key fill and outline.
    void DrawLegendKeyFormat(CZaraGraphicsManager* pGM, const CZaraRect& rectKey, const DAROChartLegendCellFormat& format,
                             CZaraChartSeries* pSeries, int nIndex) override;
    void OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries) override;
    // The full-width band of the segment.
    void CalcDataPointScreenRect(CZaraChartDataPoint* pPoint, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries,
                                 int nIndex) override;
    // Outside labels attach to the side of the segment at its middle height.
    CZaraPoint GetDataLabelAnchor(CZaraChartDataPoint* pPoint, CZaraChartSeries* pSeries, int nIndex) override;
    virtual void OnDrawSegment(CZaraGraphicsManager* pGM, CZaraChartSeries* pSeries, int nIndex);

    // Where the middle height of a segment meets the outline of the front face.
    static void CalcEdgePoints(const CZaraRect& rectBody, double dblDepth, double dblTurn, double t, double b,
                               CZaraPoint& ptLeft, CZaraPoint& ptRight);

    BOOL Is3D() const { return m_b3D; }

    BOOL m_b3D;

protected:
    // The body rectangle and the span of a segment; FALSE without them.
    static BOOL GetSegment(CZaraChartSeries* pSeries, int nIndex, CZaraRect& rectBody, double& t, double& b);
    // The point's fill and outline; FALSE when either is missing.
    static BOOL GetSegmentColors(CZaraChartSeries* pSeries, int nIndex, const CZaraBrush*& pFill,
                                 const CZaraBrush*& pLine);
    // The label anchor from the two edge points by the angle.
    CZaraPoint AnchorFromEdges(CZaraChartDataPoint* pPoint, CZaraChartPyramidSeries* pSeries, int nIndex,
                               double& dblDepth, CZaraRect& rectBody, double& t, double& b, BOOL& bOutside) const;
};
