#pragma once
// Doughnut charts; nested doughnuts draw the chart's series as rings of one
// doughnut instead of side by side.

#include "CZaraPieChartImpl.h"

class CZaraDoughnutChartImpl : public CZaraPieChartImpl {
    DECLARE_DYNCREATE(CZaraDoughnutChartImpl)

public:
    explicit CZaraDoughnutChartImpl(CZaraChartVisualObject* pChart = NULL, BOOL b3D = FALSE, BOOL bNested = FALSE)
        : CZaraPieChartImpl(pChart, b3D), m_bNested(bNested)
    {
    }

    int GetHolePercent(CZaraChartSeries* pSeries) const override;
    virtual BOOL IsNested() const { return m_bNested; }

    BOOL m_bNested;
};
