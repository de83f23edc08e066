#pragma once
// Long data series: many points kept without a point object each.

#include "CZaraChartSeries.h"

class CZaraChartLongSeries : public CZaraChartSeries {
    DECLARE_DYNCREATE(CZaraChartLongSeries)

public:
    CZaraChartLongSeries() {}
    CZaraChartLongSeries(CZaraChartVisualObject* pChart, int nInitialCapacity, int nGrowBy);
    int GetInitialCapacity() const { return m_nInitialCapacity; }
    int GetGrowBy() const { return m_nGrowBy; }

protected:
    int m_nInitialCapacity = 0;
    int m_nGrowBy = 0;
};
