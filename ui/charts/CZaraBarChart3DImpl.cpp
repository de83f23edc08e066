#include "CZaraBarChart3DImpl.h"

IMPLEMENT_DYNCREATE(CZaraBarChart3DImpl, CZaraBarChartImpl)
