#include "CZaraBarChartImpl.h"

IMPLEMENT_DYNCREATE(CZaraBarChartImpl, CZaraBaseChartImpl)
