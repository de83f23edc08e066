#pragma once
// 3-D area charts: every shown point but the last carries a prism from its
// segment of the area down to the base, extruded over the series' depth.

#include <cfloat>

#include "CZaraAreaChartImpl.h"

class CZaraAreaChart3DImpl : public CZaraAreaChartImpl {
    DECLARE_DYNCREATE(CZaraAreaChart3DImpl)

public:
    explicit CZaraAreaChart3DImpl(CZaraChartVisualObject* pChart = NULL)
        : CZaraAreaChartImpl(pChart), m_dblCachedValue(DBL_MAX), m_nFirstShown(0), m_nSecondLastShown(0),
          m_nLastShown(0)
    {
    }
    // Finds the first, second-last and last shown points before the base layout.
    void OnCalcScreenPositions(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram,
                               CZaraChartSeries* pSeries) override;
    // Every series' prisms at once, with the walls.
    void OnDrawDiagram(CZaraGraphicsManager* /*pGM*/, const CZaraRect& /*rectDiagram*/,
                       CZaraChartSeries* /*pSeries*/) override
    {
        DrawSides3D();
    }
    void CalcDataPointScreenRect(CZaraChartDataPoint* pPoint, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries,
                                 int nIndex) override;
    // The inside of a prism shows through its open ends.
    BOOL IsBackSidesDrawn() const override { return TRUE; }

    int GetFirstShown() const { return m_nFirstShown; }
    int GetSecondLastShown() const { return m_nSecondLastShown; }
    int GetLastShown() const { return m_nLastShown; }

protected:
    double m_dblCachedValue;
    int m_nFirstShown;
    int m_nSecondLastShown;
    int m_nLastShown;
};
