#pragma once
// Polar series: angle from X (or the index), distance from Y; a closed line,
// or wedges from the pole when the points form sectors.

#include "CZaraChartLineSeries.h"

class CZaraChartAxis;

class CZaraChartPolarSeries : public CZaraChartLineSeries {
    DECLARE_DYNCREATE(CZaraChartPolarSeries)

public:
    // Never compact: the values become point objects.
    void AddDataPointsCompact(const CArray<double, double>& arY, const CArray<double, double>* pX = NULL,
                              const CArray<double, double>* pSize = NULL, BOOL bRecalc = TRUE) override
    {
        AddDataPointsAsObjects(arY, pX, pSize, bRecalc);
    }
    int GetDefaultAnimationStyle() const override { return 2; }
    // With angles of their own the points sweep round; else they grow outward.
    int GetDefaultAnimatedComponent(int /*nStyle*/) const override
    {
        return HasXValues() ? CZaraChartValue::COMPONENT_X : CZaraChartValue::COMPONENT_Y;
    }
    CZaraChartPolarSeries() { InitPolar(); }
    explicit CZaraChartPolarSeries(CZaraChartVisualObject* pChart);

    // Every shown point at its angle and distance from the pole.
    void CalcScreenPositions(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram) override;
    // The angular axis (7) and the radial axis (6).
    void BindDefaultAxes(BOOL bPrimary) override;
    BOOL IsIndexMode() const override { return FALSE; }
    CZaraPoint ValuesToScreenPoint(const CZaraChartValueArray& values, int nIndex) override;
    // With a common base value the bar starts at that distance, at the
    // point's own angle.
    CZaraPoint GetErrorBarScreenPoint(int nIndex) override;

    // The point at a Y value and an angle (degrees clockwise from 12 o'clock),
    // around the pole; FALSE without polar axes.
    BOOL PolarPoint(const CZaraChartValue& y, const CZaraChartValue& angle, int nIndex, const CZaraPoint& ptPole,
                    CZaraPoint& pt) const;

    int m_nPointsPerSector;
    BOOL m_bClipToCircle;

private:
    void InitPolar();
    // The pole the points are placed round: the radial axis' far end when it
    // runs reversed.
    BOOL GetPlacementPole(CZaraPoint& ptPole) const;
    // The error bars' ends of a point at its angle.
    void PlaceErrorBarEnds(int nIndex, const CZaraChartValue& angle, const CZaraPoint& ptPole);
};
