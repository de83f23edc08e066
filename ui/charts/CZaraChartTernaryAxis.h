#pragma once
// One of the three axes of ternary charts: a side of the equilateral triangle
// with the scale 0..100 of its component (A: the right side up to the apex,
// B: the left side down, C: the base).

#include "CZaraChartAxis.h"

class CZaraChartValueArray;

class CZaraChartTernaryAxis : public CZaraChartAxis {
    DECLARE_DYNCREATE(CZaraChartTernaryAxis)

public:
    // Position codes by component.
    enum { SIDE_B = 0, SIDE_C = 1, SIDE_A = 2 };
    // Label texts: the base text, "value/rest", or the share of 1.
    enum { LABELS_PLAIN = 0, LABELS_PAIR = 1, LABELS_FRACTION = 2 };

    CZaraChartTernaryAxis() {}
    CZaraChartTernaryAxis(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart);

    void InitializeDefaults() override;
    // Near the side's line (vertically).
    BOOL HitTestAxisLine(const CZaraPoint& pt) const override;
    BOOL HitTestAxisLabels(const CZaraPoint& /*pt*/) const override { return FALSE; }
    BOOL IsVertical() const override { return FALSE; }
    void AdjustDiagramArea(CZaraRect& /*rectPlot*/, const CZaraRect& /*rectOuter*/) override {}
    void CalcMinMaxDisplayedValues(BOOL bNotAnchored, double dblFactor) override;
    BOOL CalcAxisPos(const CZaraRect& /*rectPlot*/) override { return FALSE; }
    // The triangle in the plot rectangle, less the names and labels around it.
    BOOL UpdateAxisPos(const CZaraRect& rectPlot, BOOL bSavePrevious) override;
    BOOL CalcLabelsRect(const CZaraRect& /*rectPlot*/) override { return FALSE; }
    BOOL CalcMinMaxValues() override;
    void CalcNameRect(CZaraGraphicsManager* pGM, CZaraRect& rectPlot, const CZaraRect& rectOuter,
                      BOOL bFinal) override;
    void GetDisplayedLabel(double dblValue, CString& strText) const override;
    double PointFromValue(double /*dblValue*/, BOOL /*bNoHalfShift*/ = FALSE,
                          BOOL /*bValueIsLinear*/ = TRUE) const override
    {
        return 0.0;
    }
    // Never outside 0..100.
    double ValueFromPoint(const CZaraPoint& pt, int nRoundMode = ROUND_NONE) const override;
    // B answers C, C answers A, A answers B.
    CZaraChartAxis* GetPerpendicularAxis() const override;
    void OnDrawTickMarks(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram) override;
    void OnDrawMajorGridLines(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram) override;
    void OnDrawMinorGridLines(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram) override;
    void OnDrawAxisLabels(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram) override;
    void OnFillInterlacedBands(CZaraGraphicsManager* /*pGM*/, const CZaraRect& /*rectDiagram*/) override {}
    CZaraRect GetPlotAreaRect() const override { return m_rectTriangle; }
    // Every side keeps the whole scale 0..100.
    BOOL CanUseScaleBreaks() const override { return FALSE; }
    CZaraRect GetPlotAreaRects(CArray<CZaraRect, const CZaraRect&>& arRects) const override;

    // The side's length.
    virtual double GetAxisLineLength() const { return m_rectTriangle.Width(); }
    // The line of constant value across the triangle.
    virtual void DrawGridLine(CZaraGraphicsManager* pGM, double dblValue, BOOL bMajor);

    // The screen point of A (component 0), B (3) and C (4); the zero point
    // when they sum to 0.
    void ValuesToPoint(CZaraPoint& pt, const CZaraChartValueArray& values) const;
    // The point of a value of this axis on its side.
    CZaraPoint PointOnSide(double dblValue) const;
    const CZaraRect& GetTriangleRect() const { return m_rectTriangle; }

    int m_nLabelFormatMode = LABELS_PLAIN;

protected:
    CZaraRect m_rectTriangle;
    double m_dblOutwardAngle = 0.0;
    double m_dblSlope = 0.0;
    double m_dblIntercept = 0.0;

private:
    CZaraChartTernaryAxis* TernaryAxis(int nAxisID) const;
    // The values of a point of an axis: r for this component, the rest for
    // the one whose corner ends the side (or the given one).
    static void SideValues(int nComponentA, double a, int nComponentB, double b, CZaraChartValueArray& values);
    // From a point outwards along the side's outward angle.
    CZaraPoint Outward(const CZaraPoint& pt, double dblLength) const;
};
