/*
 * Turns the pie chart implementation into a torus by answering TRUE from IsTorus; all other
 * behaviour is inherited.
 */
#pragma once
// 3-D torus charts.

#include "CZaraPieChartImpl.h"

class CZaraTorusChartImpl : public CZaraPieChartImpl {
    DECLARE_DYNCREATE(CZaraTorusChartImpl)

public:
    // The default arguments also make this the parameterless constructor that DECLARE_DYNCREATE
    // needs.
    explicit CZaraTorusChartImpl(CZaraChartVisualObject* pChart = NULL, BOOL b3D = FALSE) : CZaraPieChartImpl(pChart, b3D) {}
    BOOL IsTorus() const override { return TRUE; }
};
