#pragma once
// Pie charts, flat or with height.

#include "CZaraBaseChartImpl.h"

class CZaraChartPieSeries;

class CZaraPieChartImpl : public CZaraBaseChartImpl {
    DECLARE_DYNCREATE(CZaraPieChartImpl)

public:
    explicit CZaraPieChartImpl(CZaraChartVisualObject* pChart = NULL, BOOL b3D = FALSE)
        : CZaraBaseChartImpl(pChart), m_b3D(b3D)
    {
    }

    int GetAxesType() const override { return AXES_NONE; }
    // 26 x 26, scaled.
    CZaraSize GetLegendKeySize(CZaraChartSeries* pSeries, int nDataPointIndex) const override;
    // An ellipse in the series' colours.
    void DrawLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey, const DAROChartFormatSeries& format,
                       CZaraChartSeries* pSeries, int nIndex) override;
    // 26 x 26 times the cell's scale; an ellipse in the cell's key brushes.
    CZaraSize GetLegendKeySizeFormat(const DAROChartLegendCellFormat& format, CZaraChartSeries* pSeries) const override;
    void DrawLegendKeyFormat(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                             const DAROChartLegendCellFormat& format, CZaraChartSeries* pSeries, int nIndex) override;
    // Every slice; a 3-D pie in two passes, sides then tops.
    void OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries) override;
    void CalcDataPointScreenRect(CZaraChartDataPoint* pPoint, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries,
                                 int nIndex) override;
    // The middle of the slice's outer edge.
    CZaraPoint GetDataLabelAnchor(CZaraChartDataPoint* pPoint, CZaraChartSeries* pSeries, int nIndex) override;
    // Outside the slice at its middle angle, on the ring, or inside it.
    void CalcDataLabelRect(CZaraGraphicsManager* pGM, CZaraChartDataPoint* pPoint, const CZaraRect& rectDiagram,
                           CZaraChartSeries* pSeries, int nIndex) override;

    // One slice from the layout's screen points; the parts in the mask are left out.
    virtual void OnDrawSlice(CZaraGraphicsManager* pGM, CZaraChartDataPoint* pPoint, CZaraChartSeries* pSeries,
                             int nIndex, BOOL bExploded, int nPartMask);
    virtual BOOL Is3D() const { return m_b3D; }
    virtual int GetHolePercent(CZaraChartSeries* /*pSeries*/) const { return 0; }
    virtual BOOL IsTorus() const { return FALSE; }

    // What the slice covers as laid out: its ellipse with the 3-D side, or the
    // torus tube, which may run past the ellipse. Empty for a slice not drawn.
    CZaraRect GetSliceBounds(CZaraChartSeries* pSeries, int nIndex) const;

    // The slices are drawn with height and sides.
    BOOL m_b3D;

protected:
    // One pass of a 3-D pie: the slice pointing away first, those beside it
    // from the back round to the front, the front slice and a big one last.
    void DrawSlicesBackToFront(CZaraGraphicsManager* pGM, CZaraChartPieSeries* pPie, int nMask);
};
