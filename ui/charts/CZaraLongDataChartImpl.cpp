#include "CZaraLongDataChartImpl.h"

IMPLEMENT_DYNCREATE(CZaraLongDataChartImpl, CZaraBaseChartImpl)
