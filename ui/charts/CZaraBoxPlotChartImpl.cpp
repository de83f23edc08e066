#include "CZaraBoxPlotChartImpl.h"

IMPLEMENT_DYNCREATE(CZaraBoxPlotChartImpl, CZaraBaseChartImpl)
