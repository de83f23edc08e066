#pragma once
// The base of formulas that compute a series from its neighbours' values
// rather than along the whole axis: the series' visible window then ends at
// the last index the axis shows instead of two points beyond it. Not
// creatable by itself; an application derives its own.

#include "CZaraChartBaseFormula.h"

class CZaraChartAdvancedFormula : public CZaraChartBaseFormula {
    DECLARE_DYNAMIC(CZaraChartAdvancedFormula)

public:
    CZaraChartAdvancedFormula() {}
    ~CZaraChartAdvancedFormula() override {}
};
