#pragma once
// Pyramid charts, flat or with depth.

#include "CZaraBaseChartImpl.h"

class CZaraPyramidChartImpl : public CZaraBaseChartImpl {
    DECLARE_DYNCREATE(CZaraPyramidChartImpl)

public:
    explicit CZaraPyramidChartImpl(CZaraChartVisualObject* pChart = NULL, BOOL b3D = FALSE)
        : CZaraBaseChartImpl(pChart), m_b3D(b3D)
    {
    }

    int GetAxesType() const override { return AXES_NONE; }

    BOOL m_b3D;
};
