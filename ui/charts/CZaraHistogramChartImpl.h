#pragma once
// Histograms.

#include "CZaraBarChartImpl.h"

class CZaraHistogramChartImpl : public CZaraBarChartImpl {
    DECLARE_DYNCREATE(CZaraHistogramChartImpl)

public:
    explicit CZaraHistogramChartImpl(CZaraChartVisualObject* pChart = NULL) : CZaraBarChartImpl(pChart) {}
};
