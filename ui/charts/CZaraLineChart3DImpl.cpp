#include "CZaraLineChart3DImpl.h"

IMPLEMENT_DYNCREATE(CZaraLineChart3DImpl, CZaraLineChartImpl)
