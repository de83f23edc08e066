#include "CZaraFunnelChartImpl.h"

IMPLEMENT_DYNCREATE(CZaraFunnelChartImpl, CZaraPyramidChartImpl)
