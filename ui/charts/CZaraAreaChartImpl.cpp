#include "CZaraAreaChartImpl.h"

IMPLEMENT_DYNCREATE(CZaraAreaChartImpl, CZaraBaseChartImpl)
