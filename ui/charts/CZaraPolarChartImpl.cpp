#include "CZaraPolarChartImpl.h"

IMPLEMENT_DYNCREATE(CZaraPolarChartImpl, CZaraLineChartImpl)
