#include "CZaraAreaChart3DImpl.h"

IMPLEMENT_DYNCREATE(CZaraAreaChart3DImpl, CZaraAreaChartImpl)
