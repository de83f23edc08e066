#pragma once
// The radial value axis of polar charts: a line from the centre of the circle
// upwards; its grid circles (or polygons) and bands are rings.

#include "CZaraChartAxisY.h"
#include "CZaraPointsArray.h"

class CZaraChartAxisPolarX;

class CZaraChartAxisPolarY : public CZaraChartAxisY {
    DECLARE_DYNCREATE(CZaraChartAxisPolarY)

public:
    CZaraChartAxisPolarY() {}
    CZaraChartAxisPolarY(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart);

    void InitializeDefaults() override;
    BOOL IsVertical() const override { return TRUE; }
    void AdjustDiagramArea(CZaraRect& /*rectPlot*/, const CZaraRect& /*rectOuter*/) override {}
    BOOL CalcAxisPos(const CZaraRect& rectPlot) override { return UpdateAxisPos(rectPlot, FALSE); }
    // From the centre of the plot rectangle up, leaving room outside the
    // circle for the angular axis' labels.
    BOOL UpdateAxisPos(const CZaraRect& rectPlot, BOOL bSavePrevious) override;
    BOOL CalcLabelsRect(const CZaraRect& rectPlot) override;
    void CalcNameRect(CZaraGraphicsManager* /*pGM*/, CZaraRect& /*rectPlot*/, const CZaraRect& /*rectOuter*/,
                      BOOL /*bFinal*/) override
    {
    }
    // 0 outside the circle; else the value at the point's distance from the centre.
    double ValueFromPoint(const CZaraPoint& pt, int nRoundMode = ROUND_NONE) const override;
    CZaraChartAxis* GetPerpendicularAxis() const override;
    BOOL IsDisplayDataBetweenTickMarks() const override { return FALSE; }
    BOOL CanDisplayDataBetweenTickMarks() const override { return FALSE; }
    void OnDrawTickMarks(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram) override;
    void OnDrawMajorGridLines(CZaraGraphicsManager* pGM, const CZaraRect& /*rectDiagram*/) override
    {
        DrawCircularGridLines(pGM, TRUE);
    }
    void OnDrawMinorGridLines(CZaraGraphicsManager* pGM, const CZaraRect& /*rectDiagram*/) override
    {
        if (!IsLogScale())
            DrawCircularGridLines(pGM, FALSE);
    }
    // Rings between every other pair of major values.
    void OnFillInterlacedBands(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram) override;
    // The square around the circle.
    CZaraRect GetPlotAreaRect() const override { return GetPolarPlotRect(); }
    CZaraRect GetPlotAreaRects(CArray<CZaraRect, const CZaraRect&>& arRects) const override;
    BOOL Zoom(int /*nStep*/, const CZaraPoint& /*pt*/) override { return FALSE; }
    BOOL CanZoom() const override { return FALSE; }
    BOOL IsScrolled() const override { return FALSE; }
    BOOL IsScrollBarVisible() const override { return FALSE; }
    BOOL Scroll(double /*dblDelta*/, BOOL /*bIsValue*/) override { return FALSE; }
    // A ring is not cut.
    BOOL CanUseScaleBreaks() const override { return FALSE; }
    // Rings are spaced by value, never by fixed pixel intervals.
    void SetFixedIntervalWidth(int /*nWidth*/, int /*nLabelStep*/) override {}

    void DrawCircularGridLines(CZaraGraphicsManager* pGM, BOOL bMajor);
    // The centre of the circle: the axis' start (its end when reversed).
    CZaraPoint GetCenter() const { return m_bReversed ? m_ptAxisEnd : m_ptAxisStart; }
    // The circle's square.
    CZaraRect GetPolarPlotRect() const;

    // TRUE: circles; FALSE: polygons through the angular axis' corners.
    BOOL m_bCircularGrid = TRUE;

private:
    CZaraChartAxisPolarX* GetAngularAxis() const;
    // The grid polygon at a distance from the centre.
    void GetGridPolygon(double dblRadius, CZaraPointsArray& arPoints) const;
};
