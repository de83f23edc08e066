#include "CZaraPyramidChartImpl.h"

IMPLEMENT_DYNCREATE(CZaraPyramidChartImpl, CZaraBaseChartImpl)
