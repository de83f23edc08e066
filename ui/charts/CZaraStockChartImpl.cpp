#include "CZaraStockChartImpl.h"

IMPLEMENT_DYNCREATE(CZaraStockChartImpl, CZaraLineChartImpl)
