#pragma once
// The plot space of a 3-D chart: a box whose depth the chart's series decide,
// and how the chart's series share the depth.

#include <afx.h>

#include "CZaraPoint.h"

class CZaraChartVisualObject;

class CZaraChartDiagram3D {
public:
    // Series grouping settings.
    enum { GROUPING_AUTO = 0, GROUPING_ONE_ROW = 1, GROUPING_ROW_PER_SERIES = 2 };

    CZaraChartDiagram3D();
    virtual ~CZaraChartDiagram3D() {}

    CZaraChartDiagram3D(const CZaraChartDiagram3D&) = delete;
    CZaraChartDiagram3D& operator=(const CZaraChartDiagram3D&) = delete;

    virtual void SetChart(CZaraChartVisualObject* pChart) { m_pChart = pChart; }
    CZaraChartVisualObject* GetChart() const { return m_pChart; }

    // Clamped to [0.01, 1]; a change too small to matter is ignored.
    void SetDepth(double dblDepth);
    double GetDepth() const { return m_dblDepth; }
    // Whether the X axis runs horizontally; a change marks the chart dirty.
    void SetXAxisHorizontal(BOOL bHorizontal);
    BOOL IsXAxisHorizontal() const { return m_bXAxisHorizontal; }

    // Zoom of the projected box, clamped to [0.1, 10]; a change marks the chart dirty.
    void SetZoom(double dblZoom);
    double GetZoom() const { return m_dblZoom; }
    CZaraPoint m_ptScrollOffset;

    // Answer of the grouping rule when the setting is automatic and the
    // series decide nothing; TRUE: all series in one depth row.
    BOOL m_bGroupingDefault;
    int m_nGrouping;

protected:
    double m_dblZoom;
    double m_dblDepth;
    BOOL m_bXAxisHorizontal;
    CZaraChartVisualObject* m_pChart;
};
