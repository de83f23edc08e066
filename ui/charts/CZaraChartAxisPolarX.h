#pragma once
// The angular axis of polar charts: the circle. A value axis measures degrees
// clockwise from 12 o'clock; a category axis spreads its categories evenly.

#include "CZaraChartAxisX.h"

class CZaraChartAxisPolarY;

class CZaraChartAxisPolarX : public CZaraChartAxisX {
    DECLARE_DYNCREATE(CZaraChartAxisPolarX)

public:
    CZaraChartAxisPolarX() {}
    CZaraChartAxisPolarX(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart);

    void InitializeDefaults() override;
    // The flag alone: the circle and its name never turn.
    void SwapOrientation(BOOL /*bIgnored*/ = FALSE) override { m_bIsVertical = TRUE; }
    // Inside the tick band around the circle.
    BOOL HitTest(const CZaraPoint& pt, DAROChartHitResult* pResult, DWORD dwFlags) override;
    BOOL IsVertical() const override { return FALSE; }
    BOOL IsLogScale() const override { return FALSE; }
    void CalcMajorMinorUnits(CZaraGraphicsManager* pGM, int nRequestedCount = -1) override;
    void CalcMinMaxDisplayedValues(BOOL bNotAnchored, double dblFactor) override;
    // Degrees clockwise from 12 o'clock, or a category index.
    double ValueFromPoint(const CZaraPoint& pt, int nRoundMode = ROUND_NONE) const override;
    CZaraChartAxis* GetPerpendicularAxis() const override;
    BOOL IsDisplayDataBetweenTickMarks() const override { return !CanCrossAtZero(); }
    void OnDrawTickMarks(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram) override;
    void OnDrawMajorGridLines(CZaraGraphicsManager* pGM, const CZaraRect& /*rectDiagram*/) override
    {
        DrawRadialGridLines(pGM, TRUE);
    }
    void OnDrawMinorGridLines(CZaraGraphicsManager* pGM, const CZaraRect& /*rectDiagram*/) override
    {
        DrawRadialGridLines(pGM, FALSE);
    }
    void OnDrawAxisLabels(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram) override;
    // Sectors whenever the major grid shows.
    void OnFillInterlacedBands(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram) override;
    // The radial axis' square, else the chart's plot area.
    CZaraRect GetPlotAreaRect() const override;
    CZaraRect GetPlotAreaRects(CArray<CZaraRect, const CZaraRect&>& arRects) const override;
    BOOL Zoom(int /*nStep*/, const CZaraPoint& /*pt*/) override { return FALSE; }
    BOOL CanZoom() const override { return FALSE; }
    BOOL IsScrolled() const override { return FALSE; }
    BOOL IsScrollBarVisible() const override { return FALSE; }
    BOOL Scroll(double /*dblDelta*/, BOOL /*bIsValue*/) override { return FALSE; }
    BOOL CanUseScaleBreaks() const override { return FALSE; }
    BOOL IsFixedDisplayRange() const override { return FALSE; }
    BOOL IsFixedMinimumDisplayValue() const override { return FALSE; }
    BOOL IsFixedMaximumDisplayValue() const override { return FALSE; }
    // A value axis takes the unit within 1..360 (15 when not fixed).
    void SetFixedMajorUnit(double dblUnit, BOOL bFixed) override;
    void SetIndexedSeries(CZaraChartSeries* /*pSeries*/) override {}
    // The circle is spaced by angle, never by fixed pixel intervals.
    void SetFixedIntervalWidth(int /*nWidth*/, int /*nLabelStep*/) override {}
    BOOL HasLabelAngles() const override { return m_bRotatedLabels; }
    double GetLabelAngle(double dblValue) const override { return 90.0 - dblValue; }

    // The length of the circle.
    virtual double GetAxisLineLength() const;
    // The radius; the centre into ptCenter (left alone without a radial axis).
    double GetCenterAndRadius(CZaraPoint& ptCenter) const;
    // The angle of the i-th spoke or corner.
    double GetAngleOfIndex(int nIndex) const;
    void DrawTickMark(CZaraGraphicsManager* pGM, double dblAngle, const CZaraPoint& ptCenter, double dblRadius,
                      BOOL bMajor);
    void DrawRadialGridLines(CZaraGraphicsManager* pGM, BOOL bMajor);

    BOOL m_bRotatedLabels = FALSE;
    BOOL m_bGridStyleAxisLine = FALSE;

private:
    CZaraChartAxisPolarY* GetRadialAxis() const;
};
