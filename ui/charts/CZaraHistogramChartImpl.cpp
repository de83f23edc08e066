#include "CZaraHistogramChartImpl.h"

IMPLEMENT_DYNCREATE(CZaraHistogramChartImpl, CZaraBarChartImpl)
