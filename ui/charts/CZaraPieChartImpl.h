#pragma once
// Pie charts, flat or with height.

#include "CZaraBaseChartImpl.h"

class CZaraPieChartImpl : public CZaraBaseChartImpl {
    DECLARE_DYNCREATE(CZaraPieChartImpl)

public:
    explicit CZaraPieChartImpl(CZaraChartVisualObject* pChart = NULL, BOOL b3D = FALSE)
        : CZaraBaseChartImpl(pChart), m_b3D(b3D)
    {
    }

    int GetAxesType() const override { return AXES_NONE; }

    // The slices are drawn with height and sides.
    BOOL m_b3D;
};
