#include "CZaraLineChartImpl.h"

IMPLEMENT_DYNCREATE(CZaraLineChartImpl, CZaraBaseChartImpl)
