#include "CZaraPieChartImpl.h"

IMPLEMENT_DYNCREATE(CZaraPieChartImpl, CZaraBaseChartImpl)
